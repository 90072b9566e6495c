#pragma once
// What the keypad and the memory, side tape and table button panels show: which buttons are
// enabled, shown and held down, from a snapshot of the open documents. Plain functions over
// plain facts, so each panel's rules read (and are tested) on their own.

#include <span>
#include <string_view>
#include <vector>

#include "document/file_document.h"

namespace tally {

class TCommandContext;
class TFileManager;

// The state of the open documents the panels follow.
struct TPanelFacts {
    TVisibleKind Visible = TVisibleKind::MainTape;
    // Enabled in the visible document / in another open document.
    bool MemoryHere = false;
    bool MemoryElsewhere = false;
    bool SideHere = false;
    bool SideElsewhere = false;
    bool TableHere = false;
    bool TableElsewhere = false;
    // In the visible document.
    bool SideCalcActive = false;
    bool MemoryRecallActive = false;
    // The lock modes of the visible document, by their commands' states.
    bool MemPlusTotalLock = false;
    bool MemMinusTotalLock = false;
    bool CopyToSideLock = false;
    bool CopyToTableLock = false;
    bool KeypadHidden = false;
};

// The facts of the file manager's open documents; `context` gives the commands' lock states.
TPanelFacts PanelFactsOf(const TFileManager& files, const TCommandContext& context, bool keypadHidden);

// One button of a panel: the registry command it runs, its caption and the name a screen
// reader gives it. A lock button stays down while its command's switch is on; a link or lock
// button stands beside the button it goes with.
struct TPanelButton {
    std::string_view Command;
    std::string_view Caption;
    std::string_view AccessibleName;
    bool Lock = false;
    bool Beside = false;
};
std::span<const TPanelButton> MemoryPanelButtons();
std::span<const TPanelButton> SidePanelButtons();
std::span<const TPanelButton> TablePanelButtons();

struct TButtonState {
    std::string_view Command;
    bool Enabled = false;
    bool Shown = true;
    bool Down = false;
};

struct TButtonPanelState {
    bool Shown = false;
    // In the order of the panel's buttons.
    std::vector<TButtonState> Buttons;
    // The memory panel: the "Mem:" total and the line-number panel of a memory recall. The side
    // panel: the "Side:" total. The table panel: the column total decimal places controls.
    bool TotalShown = false;
    bool RecallPanelShown = false;
    bool TableControlsShown = false;

    const TButtonState* Button(std::string_view command) const;
};

TButtonPanelState MemoryPanelState(const TPanelFacts& facts);
TButtonPanelState SidePanelState(const TPanelFacts& facts);
TButtonPanelState TablePanelState(const TPanelFacts& facts);

// Every keypad key on a main, side or auxiliary tape; only Delete Line on the memory tape;
// none on the table.
bool KeypadKeyEnabled(TVisibleKind visible, bool deleteLineKey);

}  // namespace tally
