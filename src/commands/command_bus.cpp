#include "commands/command_bus.h"

#include <set>
#include <string>
#include <vector>

#include "commands/command_context.h"
#include "commands/command_registry.h"
#include "commands/tape_clipboard_state.h"
#include "documents/file_document.h"
#include "documents/file_manager.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "events/file_manager_command_records.h"
#include "events/file_manager_edit_records.h"
#include "foundation/message_records.h"
#include "links/selection_commands.h"

namespace tally {
namespace {

// The commands an event carries, with the value its In record gives each; empty when the
// record does not fit.
struct TBusCommand {
    const TCommand* Command = nullptr;
    TCommandValue Value;
};

std::optional<TCommandValue> PlainValue(const TCommand& command, std::string_view event, TMedRecord* in) {
    TCommandValue value;
    if (command.BusValue != nullptr) {
        if (!command.BusValue(in, value)) return std::nullopt;
        value.Given = true;
        return value;
    }
    std::string why;
    switch (command.Value) {
    case TValueKind::None: return value;
    case TValueKind::Switch:
        if (event == command.BusEventOff) {
            value.On = false;
        } else if (const auto* on = RecordAs<TMedBoolean>(in)) {
            value.On = on->Value;
        }
        return value;
    case TValueKind::Number:
        if (const auto* number = RecordAs<TMedInteger>(in)) {
            return ParseCommandValue(command, std::to_string(number->Value), true, why);
        }
        return std::nullopt;
    case TValueKind::Text:
        if (const auto* text = RecordAs<TMedString>(in)) return ParseCommandValue(command, text->Value, true, why);
        return ParseCommandValue(command, {}, false, why);
    case TValueKind::Choice:
        if (const auto* text = RecordAs<TMedString>(in)) return ParseCommandValue(command, text->Value, true, why);
        if (const auto* number = RecordAs<TMedInteger>(in)) {
            for (const TCommandChoice& choice : command.Choices) {
                if (choice.BusNumber == number->Value) return ParseCommandValue(command, choice.Value, true, why);
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The command of an event that carries action names: several commands may share one action
// (both Reset To Auto Decimals items), and the one whose test holds runs.
TBusCommand ActionCommand(const TCommandContext& context, std::string_view event, TMedRecord* in) {
    TBusCommand found;
    std::string action;
    bool checked = true;
    if (const auto* toggle = RecordAs<TMedFileMgr_MenuItemToggleAction_DataIn>(in)) {
        action = toggle->Action;
        checked = toggle->Checked;
    } else if (const auto* name = RecordAs<TMedString>(in)) {
        action = name->Value;
    } else {
        return found;
    }
    for (const TCommand& command : Commands()) {
        if (command.BusEvent != event) continue;
        const bool off = !command.BusActionOff.empty() && command.BusActionOff == action;
        if (command.ActionOnBus() != action && !off) continue;
        if (found.Command != nullptr && !CanRunCommand(context, command)) continue;
        found.Command = &command;
        found.Value.On = command.BusForm == TBusForm::ActionToggle ? checked : !off;
        if (CanRunCommand(context, command)) break;
    }
    return found;
}

}  // namespace

TCommandBus::TCommandBus(TStMediator& applicationBus, TFileManager& files, const TApplControlData* settings)
    : bus_(applicationBus), files_(files), settings_(settings), events_(&applicationBus) {
    std::set<std::string_view> served;
    for (const TCommand& command : Commands()) {
        for (const std::string_view event : {command.BusEvent, command.BusEventOff}) {
            if (!event.empty() && served.insert(event).second) Serve(event);
        }
    }
    ServeEditTapeMenu();
}

void TCommandBus::Serve(std::string_view event) {
    events_.Add(event, [this, event](TMedRecord* in, TMedRecord* out) {
        TCommandContext context(files_, &bus_, settings_);
        TBusCommand carried;
        const TCommand* first = FindBusCommand(event);
        if (first->BusForm == TBusForm::ActionName || first->BusForm == TBusForm::ActionToggle) {
            carried = ActionCommand(context, event, in);
        } else if (std::optional<TCommandValue> value = PlainValue(*first, event, in)) {
            carried = {first, std::move(*value)};
        }
        if (carried.Command == nullptr) return;
        const TCommandOutcome outcome = RunCommand(context, *carried.Command, carried.Value);
        if (outcome == TCommandOutcome::Done && carried.Command->BusAnswer != nullptr) {
            carried.Command->BusAnswer(context, carried.Value, out);
        }
    });
}

void TCommandBus::ServeEditTapeMenu() {
    events_.Add(events::FileMgr_GetEditTapeMenuDecisionInfo, [this](TMedFileMgr_EditTapeMenuDecisionInfo* info) {
        if (info == nullptr) return;
        // A record asked twice starts afresh.
        *info = TMedFileMgr_EditTapeMenuDecisionInfo();
        const TCommandContext context(files_, &bus_, settings_);
        const auto can = [&context](std::string_view name) { return CanRunCommand(context, *FindCommand(name)); };
        const TTlyFile& document = context.Document();
        const TCalculator& tape = document.CurrentTape();
        info->FocusInEntries = tape.FocusColumn() == TTapeColumn::Entries;
        info->MemoryTapeVisible = document.VisibleKind() == TVisibleKind::MemoryTape;
        info->FocusInAnnotations =
            tape.FocusColumn() == TTapeColumn::Annotations && tape.IsColumnShown(TTapeColumn::Annotations);
        info->CanDeleteSelection = can("SelDelete");
        info->CanCutSelection = can("SelCut");
        info->CanCopySelection = can("SelCopy");
        info->CanPasteSelection = CanPasteSelection(tape);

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
