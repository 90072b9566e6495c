/*
 * Works out what the keypad and the memory, side tape and table panels show, from a snapshot of
 * the open documents. PanelFactsOf walks the file manager's open files once: the visible document
 * fills the "Here" fields, every other one is ORed into the "Elsewhere" fields, and the lock
 * switches are read from the command registry. Each panel function then turns those facts into a
 * TButtonPanelState through Buttons, which makes one state per entry of the panel's constant
 * table, in table order. Beyond those tables nothing is shared, so the facts only need gathering
 * before any panel state is asked for.
 */
#include "ui/panel_states.h"

#include <algorithm>

#include "commands/command_context.h"
#include "commands/command_registry.h"
#include "file_manager/file_manager.h"

namespace tally {
namespace {

// The panel's buttons in the order they appear. The trailing flags are Lock and Beside: "true,
// true" marks a lock button, "false, true" a link button, both placed beside the button before
// them.
constexpr TPanelButton kMemoryButtons[] = {
    {"MemClear", "clear mem", "clear mem"},
    {"MemPlusEntry", "mem + entry", "mem + entry"},
    {"MemPlusEntryLink", "with link", "mem + entry with link", false, true},
    {"MemMinusEntry", "mem - entry", "mem - entry"},
    {"MemMinusEntryLink", "with link", "mem - entry with link", false, true},
    {"MemPlusTotal", "mem + total", "mem + total"},
    {"MemPlusTotalLock", "lock", "mem + total locked", true, true},
    {"MemMinusTotal", "mem - total", "mem - total"},
    {"MemMinusTotalLock", "lock", "mem - total locked", true, true},
    {"MemTotalToEntry", "mem to entry", "mem to entry"},
    {"MemTotalToEntryLink", "with link", "mem to entry with link", false, true},
};

constexpr TPanelButton kSideButtons[] = {
    {"BeginSide", "begin side", "begin side"},
    {"EndSide", "end side", "end side"},
    {"EndSideLink", "with link", "end side with link", false, true},
    {"CancelSide", "cancel side", "cancel side"},
    {"SideToEntry", "side to entry", "side to entry"},
    {"SideToEntryLink", "with link", "side to entry with link", false, true},
    {"CopyToSide", "copy series to side", "copy series to side"},
    {"CopyToSideLock", "lock", "copy series to side locked", true, true},
};

constexpr TPanelButton kTableButtons[] = {
    {"Table:CopyToTable", "copy entries to table", "copy entries to table"},
    {"Table:CopyToTableLock", "lock", "copy entries to table locked", true, true},
};

// The memory tape and the table are not working tapes, so the keypad and most memory buttons go
// dark on them.
bool IsWorkingTape(TVisibleKind kind) {
    return kind == TVisibleKind::MainTape || kind == TVisibleKind::SideTape || kind == TVisibleKind::AuxTape;
}

// A name missing from the registry counts as switched off rather than being dereferenced.
bool SwitchOn(const TCommandContext& context, std::string_view name) {
    const TCommand* command = FindCommand(name);
    return command != nullptr && IsCommandChecked(context, *command);
}

// Each button of the panel, enabled as `enabled` says, its lock down as `down` says.
template <class Enabled, class Down>
std::vector<TButtonState> Buttons(std::span<const TPanelButton> buttons, Enabled enabled, Down down) {
    std::vector<TButtonState> states;
    states.reserve(buttons.size());
    for (const TPanelButton& button : buttons) {
        // Every button starts shown; SidePanelState hides some afterwards. Thanks to the
        // short-circuit, `down` is asked only for lock buttons, so a link or plain button is never
        // down.
        states.push_back({button.Command, enabled(button.Command), true, button.Lock && down(button.Command)});
    }
    return states;
}

// The command must be one of the panel's buttons, since the search result is dereferenced without
// checking for the end.
TButtonState& StateOf(TButtonPanelState& panel, std::string_view command) {
    return *std::find_if(panel.Buttons.begin(), panel.Buttons.end(),
                         [command](const TButtonState& state) { return state.Command == command; });
}

}  // namespace

TPanelFacts PanelFactsOf(const TFileManager& files, const TCommandContext& context, bool keypadHidden) {
    TPanelFacts facts;
    for (const TOpenFileInfo& file : files.OpenFiles()) {
        // Each open file's number must name a document, as the result is dereferenced directly.
        TTlyFile& document = *files.DocumentByNumber(file.FileNumber);
        const bool memory = document.MemoryTape() != nullptr;
        const bool side = document.SideTape() != nullptr;
        const bool table = !document.Tables().empty();
        // Each visible file overwrites these fields, so if several were visible the last one's
        // facts would remain.
        if (file.Visible) {
            facts.Visible = document.VisibleKind();
            facts.MemoryHere = memory;
            facts.SideHere = side;
            facts.TableHere = table;
            facts.SideCalcActive = document.SideCalcActive();
            facts.MemoryRecallActive = document.MemoryRecallActive();
        } else {
            // ORed, so a single hidden document with a memory tape is enough.
            facts.MemoryElsewhere |= memory;
            facts.SideElsewhere |= side;
            facts.TableElsewhere |= table;
        }
    }
    // The lock states come from the command context, not from any one document in the loop.
    facts.MemPlusTotalLock = SwitchOn(context, "MemPlusTotalLock");
    facts.MemMinusTotalLock = SwitchOn(context, "MemMinusTotalLock");
    facts.CopyToSideLock = SwitchOn(context, "CopyToSideLock");
    facts.CopyToTableLock = SwitchOn(context, "Table:CopyToTableLock");
    facts.KeypadHidden = keypadHidden;
    return facts;
}

std::span<const TPanelButton> MemoryPanelButtons() { return kMemoryButtons; }
std::span<const TPanelButton> SidePanelButtons() { return kSideButtons; }
std::span<const TPanelButton> TablePanelButtons() { return kTableButtons; }

const TButtonState* TButtonPanelState::Button(std::string_view command) const {
    const auto found = std::find_if(Buttons.begin(), Buttons.end(),
                                    [command](const TButtonState& state) { return state.Command == command; });
    // Unlike StateOf, an unknown command gives nullptr here.
    return found != Buttons.end() ? &*found : nullptr;
}

// Memory enabled here: every button on a working tape, only "clear mem" on the memory tape,
// none on the table; memory only in another document: none.
TButtonPanelState MemoryPanelState(const TPanelFacts& facts) {
    TButtonPanelState panel;
    // Only the memory panel hides with the keypad; the side and table panels ignore KeypadHidden.
    panel.Shown = (facts.MemoryHere || facts.MemoryElsewhere) && !facts.KeypadHidden;
    panel.TotalShown = facts.MemoryHere;
    panel.RecallPanelShown =
        facts.MemoryHere && facts.Visible == TVisibleKind::MemoryTape && facts.MemoryRecallActive;
    panel.Buttons = Buttons(
        kMemoryButtons,
        [&](std::string_view command) {
            if (!facts.MemoryHere) return false;
            if (facts.Visible == TVisibleKind::MemoryTape) return command == "MemClear";
            return IsWorkingTape(facts.Visible);
        },
        [&](std::string_view command) {
            if (!facts.MemoryHere) return false;
            // Called only for lock buttons, so every lock other than MemPlusTotalLock is
            // MemMinusTotalLock.
            return command == "MemPlusTotalLock" ? facts.MemPlusTotalLock : facts.MemMinusTotalLock;
        });
    return panel;
}

// Side tape enabled here: a side calculation begins from the main or an auxiliary tape, and
// ends or is cancelled on the side tape while one runs; the buttons of the other half are
// hidden. Otherwise every button is disabled.
TButtonPanelState SidePanelState(const TPanelFacts& facts) {
    TButtonPanelState panel;
    panel.Shown = facts.SideHere || facts.SideElsewhere;
    panel.TotalShown = facts.SideHere;
    // Beginning needs the main or an auxiliary tape in view; the side and memory tapes do not
    // count.
    const bool fromTape = facts.SideHere && (facts.Visible == TVisibleKind::MainTape || facts.Visible == TVisibleKind::AuxTape);
    const bool ending = facts.SideHere && facts.Visible == TVisibleKind::SideTape && facts.SideCalcActive;
    panel.Buttons = Buttons(
        kSideButtons,
        [&](std::string_view command) {
            // The three ending buttons follow `ending`; all others, including the copy and
            // side-to-entry buttons, follow `fromTape`.
            const bool endButton = command == "EndSide" || command == "EndSideLink" || command == "CancelSide";
            return endButton ? ending : fromTape;
        },
        [&](std::string_view) { return facts.SideHere && facts.CopyToSideLock; });
    // Beginning and ending a side calculation share the panel's place: while one runs on the
    // side tape its ending buttons show, otherwise its beginning ones.
    const bool endingShown = facts.SideHere && facts.SideCalcActive && !fromTape;
    // Example: the side tape in view with a calculation running gives fromTape false and
    // endingShown true, so End and Cancel show and Begin and SideToEntry hide. With the main tape
    // in view, fromTape is true, so the beginning buttons show. CopyToSide and its lock always
    // stay shown.
    for (std::string_view command : {"EndSide", "EndSideLink", "CancelSide"}) StateOf(panel, command).Shown = endingShown;
    for (std::string_view command : {"BeginSide", "SideToEntry", "SideToEntryLink"}) {
        StateOf(panel, command).Shown = !endingShown;
    }
    return panel;
}

// A table in the visible document: the copies go from a tape, unless a side calculation or a
// memory recall runs; with the table shown, its column total controls show instead.
TButtonPanelState TablePanelState(const TPanelFacts& facts) {
    TButtonPanelState panel;
    panel.Shown = facts.TableHere || facts.TableElsewhere;
    const bool tableShown = facts.TableHere && facts.Visible == TVisibleKind::Table;
    panel.TableControlsShown = tableShown;
    // Example: the main tape in view in a document with a table, and no side calculation or recall
    // running, enables both buttons; bringing the table itself into view disables them.
    const bool enabled = facts.TableHere && !tableShown && !facts.SideCalcActive && !facts.MemoryRecallActive;
    panel.Buttons = Buttons(
        kTableButtons, [&](std::string_view) { return enabled; },
        [&](std::string_view) { return facts.TableHere && facts.CopyToTableLock; });
    return panel;
}

// Delete Line is the only key left working on the memory tape.
bool KeypadKeyEnabled(TVisibleKind visible, bool deleteLineKey) {
    if (visible == TVisibleKind::MemoryTape) return deleteLineKey;
    return IsWorkingTape(visible);
}

}  // namespace tally
