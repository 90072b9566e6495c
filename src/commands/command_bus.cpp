/*
 * Connects the registry's commands to the application bus. For every event that some command names
 * as its BusEvent or BusEventOff, a handler turns the event's In record into a command and a
 * value, runs it through RunCommand and writes the command's answer into the Out record. The BusIn
 * overloads reduce each record kind to TBusIn, and the WriteAnswer overloads fill the Out record.
 * Events carrying action names are resolved by ActionCommand among the commands sharing the event;
 * other events take the command FindBusCommand gives, with the value PlainValue checks. A separate
 * handler fills the Edit Tape menu's decision record from the same command tests.
 */
#include "commands/command_bus.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_context.h"
#include "commands/command_registry.h"
#include "commands/tape_clipboard_state.h"
#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "events/file_manager_command_records.h"
#include "events/file_manager_edit_records.h"
#include "file_manager/file_manager.h"
#include "foundation/message_records.h"
#include "links/selection_commands.h"

namespace tally {
namespace {

// What an event's In record gives the command it carries: its text (an action name, a value
// text), its number, its switch (a menu item's checked state).
struct TBusIn {
    // Each field stays empty when the record has no such value or the record is null, so
    // PlainValue can tell a missing value.
    std::optional<std::string> Text;
    std::optional<std::int32_t> Number;
    std::optional<bool> On;
};

TBusIn BusIn(const TNoRecord*) { return {}; }
TBusIn BusIn(const TMedString* in) { return in != nullptr ? TBusIn{.Text = in->Value} : TBusIn(); }
TBusIn BusIn(const TMedInteger* in) { return in != nullptr ? TBusIn{.Number = in->Value} : TBusIn(); }
TBusIn BusIn(const TMedBoolean* in) { return in != nullptr ? TBusIn{.On = in->Value} : TBusIn(); }
TBusIn BusIn(const TMedFileMgr_MenuItemToggleAction_DataIn* in) {
    return in != nullptr ? TBusIn{.Text = in->Action, .On = in->Checked} : TBusIn();
}
// "NAME=LABEL", the value of the command that labels an auxiliary tape.
TBusIn BusIn(const TMedFileMgr_SetTapeLabel_DataIn* in) {
    // For example tape name "A" and label "B" give the text "A=B".
    return in != nullptr ? TBusIn{.Text = in->TapeName + "=" + in->Label} : TBusIn();
}

// A record without an Out value is left alone.
void WriteAnswer(const TCommandValue&, TNoRecord*) {}
void WriteAnswer(const TCommandValue& answer, TMedString* out) { out->Value = answer.Text; }
void WriteAnswer(const TCommandValue& answer, TMedInteger* out) { out->Value = answer.Number; }
void WriteAnswer(const TCommandValue& answer, TMedBoolean* out) { out->Value = answer.On; }

// The commands an event carries, with the value its In record gives each; empty when the
// record does not fit.
struct TBusCommand {
    const TCommand* Command = nullptr;
    TCommandValue Value;
};

// Null when the record lacks a value the command needs or ParseCommandValue rejects it; the reason
// in `why` is not used.
std::optional<TCommandValue> PlainValue(const TCommand& command, TEventRef event, const TBusIn& in) {
    TCommandValue value;
    std::string why;
    switch (command.Value) {
    case TValueKind::None: return value;
    case TValueKind::Switch:
        // The off event means off whatever its record holds; a Switch with no state in its record
        // stays on, since TCommandValue starts with On true.
        if (event == command.BusEventOff) {
            value.On = false;
        } else if (in.On) {
            value.On = *in.On;
        }
        return value;
    case TValueKind::Number:
        // The number goes through ParseCommandValue as text, like a command-line value.
        if (in.Number) return ParseCommandValue(command, std::to_string(*in.Number), true, why);
        return std::nullopt;
    case TValueKind::Text:
        if (in.Text) return ParseCommandValue(command, *in.Text, true, why);
        // A Text command with no text is passed as not given, so an Optional command can still
        // run.
        return ParseCommandValue(command, {}, false, why);
    case TValueKind::Choice:
        if (in.Text) return ParseCommandValue(command, *in.Text, true, why);
        if (in.Number) {
            for (const TCommandChoice& choice : command.Choices) {
                // An integer record picks the choice whose BusNumber matches and passes that
                // choice's Value text; no match gives null.
                if (choice.BusNumber == *in.Number) return ParseCommandValue(command, choice.Value, true, why);
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The command of an event that carries action names: several commands may share one action
// (both Reset To Auto Decimals items), and the one whose test holds runs.
TBusCommand ActionCommand(const TCommandContext& context, TEventRef event, const TBusIn& in) {
    TBusCommand found;
    if (!in.Text) return found;
    const std::string& action = *in.Text;
    // A record without a checked state counts as checked.
    const bool checked = in.On.value_or(true);
    for (const TCommand& command : Commands()) {
        if (command.BusEvent != event) continue;
        // The command also matches when the action sent is its BusActionOff.
        const bool off = !command.BusActionOff.empty() && command.BusActionOff == action;
        if (command.ActionOnBus() != action && !off) continue;
        // Once a command matched, a later one replaces it only if it can run, and the loop stops
        // at the first match that can run. With A unable and B able to run, A is taken and then
        // replaced by B; when neither can run, A is kept.
        if (found.Command != nullptr && !CanRunCommand(context, command)) continue;
        found.Command = &command;
        // ActionToggle takes the record's checked state; ActionName gives on unless the off action
        // was sent.
        found.Value.On = command.BusForm == TBusForm::ActionToggle ? checked : !off;
        if (CanRunCommand(context, command)) break;
    }
    return found;
}

}  // namespace

TCommandBus::TCommandBus(TStMediator& applicationBus, TFileManager& files, const TApplControlData* settings)
    : bus_(applicationBus), files_(files), settings_(settings), events_(&applicationBus) {
    // Each event is collected once, so an event shared by several commands gets a single handler.
    std::vector<TEventRef> carried;
    for (const TCommand& command : Commands()) {
        for (const TEventRef event : {command.BusEvent, command.BusEventOff}) {
            if (!event.IsNone() && std::ranges::find(carried, event) == carried.end()) carried.push_back(event);
        }
    }
    // Only events whose records satisfy CCommandRecords are compiled into the handler, and of
    // these only the collected ones are served.
    ForEachEvent([this, &carried]<class In, class Out>(const TEvent<In, Out>& event) {
        if constexpr (CCommandRecords<In, Out>) {
            if (std::ranges::find(carried, TEventRef(event)) != carried.end()) Serve(event);
        }
    });
    ServeEditTapeMenu();
}

template <class In, class Out>
void TCommandBus::Serve(const TEvent<In, Out>& event) {
    events_.Add(event, [this, event](In* in, Out* out) {
        // A fresh context for each event, so it sees the document as it is when the event arrives.
        TCommandContext context(files_, &bus_, settings_);
        const TBusIn value = BusIn(in);
        TBusCommand carried;
        const TCommand* first = FindBusCommand(event);
        // The command FindBusCommand gives decides whether the record is read as an action name or
        // as a plain value for that command.
        if (first->BusForm == TBusForm::ActionName || first->BusForm == TBusForm::ActionToggle) {
            carried = ActionCommand(context, event, value);
        } else if (std::optional<TCommandValue> given = PlainValue(*first, event, value)) {
            carried = {first, std::move(*given)};
        }
        // With no command or no acceptable value the event does nothing, and Out stays as the
        // sender made it.
        if (carried.Command == nullptr) return;
        const TCommandOutcome outcome = RunCommand(context, *carried.Command, carried.Value);
        // An answer is written only after a Done outcome, for a command with BusAnswer and an Out
        // record.
        if (outcome != TCommandOutcome::Done || carried.Command->BusAnswer == nullptr || out == nullptr) return;
        if (const std::optional<TCommandValue> answer = carried.Command->BusAnswer(context, carried.Value)) {
            WriteAnswer(*answer, out);
        }
    });
}

void TCommandBus::ServeEditTapeMenu() {
    events_.Add(events::FileMgr_GetEditTapeMenuDecisionInfo, [this](TMedFileMgr_EditTapeMenuDecisionInfo* info) {
        if (info == nullptr) return;
        // A record asked twice starts afresh.
        *info = TMedFileMgr_EditTapeMenuDecisionInfo();
        const TCommandContext context(files_, &bus_, settings_);
        // Each flag asks CanRunCommand for the named command, the test RunCommand asks too, so the
        // menu agrees with what would run.
        const auto can = [&context](std::string_view name) { return CanRunCommand(context, *FindCommand(name)); };
        const TTlyFile& document = context.Document();
        const TCalculator& tape = document.CurrentTape();
        info->FocusInEntries = tape.FocusColumn() == TTapeColumn::Entries;
        info->MemoryTapeVisible = document.VisibleKind() == TVisibleKind::MemoryTape;
        // Focus in the annotations counts only while that column is shown.
        info->FocusInAnnotations =
            tape.FocusColumn() == TTapeColumn::Annotations && tape.IsColumnShown(TTapeColumn::Annotations);
        info->CanDeleteSelection = can("SelDelete");
        info->CanCutSelection = can("SelCut");
        info->CanCopySelection = can("SelCopy");
        // Pasting a selection is tested on the tape directly, not through a command.
        info->CanPasteSelection = CanPasteSelection(tape);

        // The clipboard is read once; at most one of the four kind flags below is set, since all
        // four compare the same Kind.
        const TTapeClipboardState clip = TapeClipboardState(document);
        info->ClipboardHoldsCalcSeries = clip.Kind == TRecordKind::CalcSeries;
        info->ClipboardHoldsEmbeddedSeries = clip.Kind == TRecordKind::EmbeddedSeries;
        info->ClipboardHoldsEntireTape = clip.Kind == TRecordKind::EntireTape;
        info->ClipboardHoldsTapeLine = clip.Kind == TRecordKind::TapeLine;
        info->ClipboardIsEntryText = clip.IsEntryText;

        info->CanInsertNewSeries = can("InsertNewSeries");
        info->CanSortTapeSegment = can("SortSmallToLarge");
        info->CanCutLine = can("LineCut");
        info->CanCopyLine = can("LineCopy");
        info->CanPasteLine = can("LinePaste");
        info->CanCutSeries = can("SeriesCut");
        info->CanCopySeries = can("SeriesCopy");
        info->CanPasteSeries = can("SeriesPaste");
        info->CanCutEmbeddedSeries = can("EmbeddedSeriesCut");
        info->CanCopyEmbeddedSeries = can("EmbeddedSeriesCopy");
        info->CanPasteEmbeddedSeries = can("EmbeddedSeriesPaste");
        info->CanDeleteEmbeddedSeries = can("DeleteEmbeddedSeries");
        info->CanEmptyEmbeddedSeries = can("EmptyEmbeddedSeries");
        info->CanInsertNewEmbeddedSeries = can("InsertNewEmbeddedSeries");
        info->CanInsertGroupTotal = can("InsertGroupTotal");
        info->CanDeleteGroupTotal = can("DeleteGroupTotal");
        info->CanShowGroupTotalAs = can("GroupTotalAsSingleLine");
        info->CanCutGroupTotalRange = can("GroupTotalRangeCut");
        info->CanCopyGroupTotalRange = can("GroupTotalRangeCopy");
        info->CanPasteGroupTotalRange = can("GroupTotalRangePaste");
        info->CanResetGroupTotalDecimals = can("GroupTotalResetToAutoDecimals");
        info->GroupTotalDisplayState = tape.FocusRangeDisplayState("gro");
        info->CanInsertGrandTotal = can("InsertGrandTotal");
        info->CanDeleteGrandTotal = can("DeleteGrandTotal");
        info->CanShowGrandTotalAs = can("GrandTotalAsSingleLine");
        info->CanCutGrandTotalRange = can("GrandTotalRangeCut");
        info->CanCopyGrandTotalRange = can("GrandTotalRangeCopy");
        info->CanPasteGrandTotalRange = can("GrandTotalRangePaste");
        info->CanResetGrandTotalDecimals = can("GrandTotalResetToAutoDecimals");
        info->GrandTotalDisplayState = tape.FocusRangeDisplayState("gra");
        info->CanCopyTape = can("TapeCopy");
        info->CanCutTape = can("TapeCut");
        info->CanPasteTape = can("TapePaste");
    });
}

}  // namespace tally
