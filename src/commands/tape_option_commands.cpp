// The Configure Tape menu, the Options menu (data entry, item counts, rounding, the document's
// parts) and the status panel's series settings (decimal places and total type of the focus
// series).

#include <string>

#include "commands/command_context.h"
#include "commands/command_lists.h"
#include "commands/confirmations.h"
#include "document/cross_tape_commands.h"
#include "document/file_document.h"
#include "engine/decimals/tape_decimals.h"
#include "engine/series/series_base.h"
#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "events/file_manager_command_records.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "tapes/auxiliary_calculator_manager.h"

namespace tally {
namespace {

// Refusal reason for NewAuxTape once the auxiliary manager reports that no more tapes are
// available.
constexpr std::string_view kNoMoreAuxTapesText = "No more auxiliary tapes can be added to this file.";
// Refusal reason for DisableAuxTape and LabelAuxTape. WhyNoAuxTapes returns it only when the
// auxiliary manager's count is zero.
constexpr std::string_view kNoAuxTapeText = "This file has no auxiliary tape.";

using namespace CommandAfter;
using Ctx = TCommandContext;
using Value = TCommandValue;

// Menu paths shared by the entries below. Submenus are spelled as paths such as
// "Options/DataEntry".
constexpr std::string_view kConfigure = "ConfigureTape";
constexpr std::string_view kOptions = "Options";
// Every Configure Tape entry reports on this one bus event, in the ActionToggle form.
constexpr TCommandEvent kConfigureEvent = events::FileMgr_PerformConfigureTapeAction;

// ---- Configure Tape: the columns every tape of the document shows.
template <TTapeColumn Column>
void ShowColumn(Ctx& c, const Value& v) {
    // The switch is set on the document, so every tape changes together. The state is read back
    // from the main tape only (see ColumnShown).
    c.Document().ShowColumn(Column, v.On);
}
template <TTapeColumn Column>
bool ColumnShown(const Ctx& c) {
    // The main tape stands for the whole document here, whichever tape has the focus.
    return c.Document().MainTape().IsColumnShown(Column);
}
// The reason ignores the context: ShowTableCols refuses only when TableEnabled is false, so the
// text is always the no-table one.
std::string_view WhyNoTableColumns(const Ctx&) { return kNoTableText; }

// ---- Options
bool TapeShown(const Ctx& c) { return !TableShown(c); }
// Reason given by the item-count and series-setting entries whenever the results table is shown
// instead of a tape.
std::string_view NeedsTape(const Ctx&) { return kNeedsTapeText; }
bool CanSetDataEntry(const Ctx& c) {
    // Data entry needs a tape in view, and that tape must not be the memory tape. The table case
    // is tested first.
    return TapeShown(c) && c.Document().VisibleKind() != TVisibleKind::MemoryTape;
}
// This mirrors CanSetDataEntry's order. With the table shown the reason is "needs tape", and
// otherwise the only remaining refusal is the memory tape.
std::string_view WhyNoDataEntry(const Ctx& c) { return TableShown(c) ? kNeedsTapeText : kNotOnMemoryTapeText; }
// While a side calculation or a memory recall runs, the menu offers no part to enable or
// disable. Run anyway, a new part is refused; disabling one is the document's to decide: it
// refuses a tape the calculation or the recall needs, and ends what it may.
bool NotBusy(const Ctx& c) { return !SideCalcOrRecallActive(c); }
// Builds a Refusal from a part's enabled query. An enabled part gets an empty reason, so only an
// attempt to enable a part while busy is explained with kBusyText.
template <bool (*Enabled)(const Ctx&)>
std::string_view WhyBusyUnlessEnabled(const Ctx& c) {
    return Enabled(c) ? std::string_view() : kBusyText;
}

// Each key is the digit text of its number. No Run is given, because the window owns this mode.
constexpr TCommandChoice kDecimalKeyChoices[] = {
    {"0", "Decimal Key Is &Normal", 0},
    {"1", "Decimal Key Is &Fraction Leader", 1},
    {"2", "Decimal Key Is &Time Separator", 2},
};

// Current reports the tape's option through std::to_string, so each key is the decimal text of its
// option number. Run takes the number, not the key.
constexpr TCommandChoice kDataEntryChoices[] = {
    {"1", "&Manually Start New Calc", DataEntryOption::kManualStart},
    {"2", "&Auto Start New Calc", DataEntryOption::kAutoStart},
    {"3", "&Enter Key Starts New Calc", DataEntryOption::kEnterKeyStart},
    {"4", "A&uto Embed Calc", DataEntryOption::kAutoEmbed},
    {"5", "&Simulate Adding Machine", DataEntryOption::kAddingMachine},
};
// The keys "up" and "even" are the same strings SetRounding tests and the rounding Current
// returns.
constexpr TCommandChoice kRoundingChoices[] = {
    {"up", "Round &Up", static_cast<int>(TRoundingMethod::Up)},
    {"even", "Round &Even", static_cast<int>(TRoundingMethod::Even)},
};
// Run and Current work on the key text ("DE", "T2", "T3"), not on the number. SpecifyTapeTotalType
// receives the key, and Current returns the series' TotalType string.
constexpr TCommandChoice kTotalTypeChoices[] = {
    {"DE", "Decimal", 0},
    {"T2", "hh:mm", 0},
    {"T3", "hh:mm:ss", 0},
};

// One template serves all three item-count switches, bound to a getter/setter pair of TCalculator
// member pointers.
template <bool (TCalculator::*Get)() const, void (TCalculator::*Set)(bool)>
void SetItemCount(Ctx& c, const Value& v) {
    TCalculator& tape = c.Tape();
    // An unchanged setting returns before any refresh, so re-sending the same value neither
    // redraws the tape nor marks it modified.
    if ((tape.*Get)() == v.On) return;
    (tape.*Set)(v.On);
    // The total lines already on the tape show or drop their counts now.
    tape.RefreshAll();
    // The count setting belongs to the focus tape, so that tape is the one marked modified.
    tape.SetModified(true);
}
template <bool (TCalculator::*Get)() const>
bool ItemCountShown(const Ctx& c) {
    // Reads the tape in focus, matching SetItemCount, unlike the Configure Tape columns, which
    // read the main tape.
    return (c.Tape().*Get)();
}

// The rounding method is the document's: every tape and the table re-round. A changed entry
// is committed first and refused while it is not valid.
void SetRounding(Ctx& c, const Value& v) {
    // The focus entry is committed before the method changes. If the commit fails, the rounding
    // stays as it was and nothing re-rounds.
    if (!c.Tape().CommitFocusEntryEdit()) return;
    // Only the exact text "even" selects Even. Any other text, including an empty one, selects Up.
    c.Document().SetRoundingMethod(v.Text == "even" ? TRoundingMethod::Even : TRoundingMethod::Up);
}

void EnableTable(Ctx& c, const Value& v) {
    TTlyFile& document = c.Document();
    // The first element of each entry in Tables() identifies a table. RemoveTable and the
    // EnableTable bus answer both use it.
    const auto tables = document.Tables();
    // A document holds one results table at most.
    if (v.On && tables.empty()) document.AddTableNamed();
    // Switching off with no table does nothing. Otherwise the first table is removed by its
    // identifier.
    if (!v.On && !tables.empty()) document.RemoveTable(tables.front().first);
}

// The new auxiliary tape (shown), labelled with the value when one is given.
void NewAuxTape(Ctx& c, const Value& v) {
    TTlyFile& document = c.Document();
    // AddAuxTape returns the new tape's name. An empty name is treated as no tape added, and
    // labelling is skipped.
    const std::string name = document.AddAuxTape();
    // The value is optional. An empty label leaves the new tape with whatever label AddAuxTape
    // gave it.
    if (!name.empty() && !v.Text.empty()) document.SetTapeLabel(*document.TapeByName(name), v.Text);
}

// "Aux A=Rent": the tape's name, "=", its new label.
bool IsTapeLabelForm(std::string_view text) { return text.find('=') != std::string_view::npos; }
void LabelAuxTape(Ctx& c, const Value& v) {
    // The split is at the first '='. "Aux A=Rent" gives the name "Aux A" and the label "Rent";
    // "Aux A=x=y" gives the label "x=y". The command's ValueForm, IsTapeLabelForm, checks that an
    // '=' is present.
    const std::size_t equals = v.Text.find('=');
    TTlyFile& document = c.Document();
    // Only auxiliary tapes are searched, through the auxiliary manager, so the main, side or
    // memory tape cannot be relabelled this way.
    TCalculator* tape = document.AuxManager().FindByName(v.Text.substr(0, equals));
    if (tape == nullptr) {
        // The unknown name is quoted back as typed, and the command ends without changing
        // anything.
        Notifier().ExplainAndBeep("This file has no auxiliary tape called \"" + v.Text.substr(0, equals) + "\".");
        return;
    }
    document.SetTapeLabel(*tape, v.Text.substr(equals + 1));
    // The label is set through the document, and the tape itself is then flagged as modified.
    tape->SetModified(true);
}

// The new auxiliary tape comes forward: its name answers the bus event.
std::optional<Value> AnswerNewAuxTape(const Ctx& c, const Value&) {
    // The answer assumes the new tape became the visible one. When an auxiliary tape is not in
    // view, no name is returned.
    if (c.Document().VisibleKind() != TVisibleKind::AuxTape) return std::nullopt;
    Value name;
    name.Text = c.Document().VisibleName();
    return name;
}

// Gates both DisableAuxTape and LabelAuxTape. Labelling is gated on this alone, so it stays
// available during a side calculation or recall.
bool HasAuxTapes(const Ctx& c) { return c.Document().AuxManager().Count() > 0; }
std::string_view WhyNoAuxTapes(const Ctx& c) { return HasAuxTapes(c) ? std::string_view() : kNoAuxTapeText; }

// Each entry names its state query (IsOn for switches, Current for values), its Run, optional
// Can/Refusal/Confirm gates, and the bus event and form it uses. Switches receive v.On, choices
// and text v.Text, and numbers v.Number.
constexpr TCommand kCommands[] = {
    {.Name = "ShowThousSep", .Group = TCommandGroup::ConfigureTape, .Menu = kConfigure,
     .Caption = "Show &Thousands Separator", .Value = TValueKind::Switch,
     .IsOn = [](const Ctx& c) { return c.Document().MainTape().ShowThousands(); },
     .Run = [](Ctx& c, const Value& v) { c.Document().ShowThousands(v.On); }, .BusEvent = kConfigureEvent,
     .BusForm = TBusForm::ActionToggle, .Hint = "Show numbers with thousand separators."},
    {.Name = "ShowRunningTotal", .Group = TCommandGroup::ConfigureTape, .Menu = kConfigure,
     .Caption = "Show &Running Total", .Value = TValueKind::Switch, .IsOn = ColumnShown<TTapeColumn::RunningTotal>,
     .Run = ShowColumn<TTapeColumn::RunningTotal>, .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .Hint = "Show the Running Total column."},
    {.Name = "EnableAnnots", .Group = TCommandGroup::ConfigureTape, .Menu = kConfigure,
     .Caption = "Enable &Annotations", .Value = TValueKind::Switch, .Confirm = ConfirmDisableTapeAnnotations, .IsOn = ColumnShown<TTapeColumn::Annotations>,
     .Run = ShowColumn<TTapeColumn::Annotations>, .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .Hint = "Show the Annotations column, for a note on each line."},
    {.Name = "ShowLineNums", .Group = TCommandGroup::ConfigureTape, .Menu = kConfigure,
     .Caption = "Show &Line Numbers", .Value = TValueKind::Switch, .IsOn = ColumnShown<TTapeColumn::Line>,
     .Run = ShowColumn<TTapeColumn::Line>, .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .Hint = "Show the Line column."},
    {.Name = "ShowLinks", .Group = TCommandGroup::ConfigureTape, .Menu = kConfigure, .Caption = "Show Lin&ks",
     .Value = TValueKind::Switch, .IsOn = ColumnShown<TTapeColumn::Links>, .Run = ShowColumn<TTapeColumn::Links>,
     .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .Hint = "Show the Links column: the lines each line is linked with."},
    {.Name = "ShowTableCols", .Group = TCommandGroup::ConfigureTape, .Menu = kConfigure,
     .Caption = "Show Table &Columns", .Value = TValueKind::Switch, .Can = TableEnabled, .Refusal = WhyNoTableColumns,
     .IsOn = ColumnShown<TTapeColumn::TableColumns>, .Run = ShowColumn<TTapeColumn::TableColumns>,
     .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .Hint = "Show the Table Columns column, which assigns lines to the table's columns."},
    {.Name = "SetColWidthsToFit", .Group = TCommandGroup::ConfigureTape, .Menu = kConfigure,
     .Caption = "Set Column &Widths To Fit", .Run = [](Ctx& c, const Value&) { c.Tape().FitColumnWidths(); },
     .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle, .SeparatorBefore = true,
     .Hint = "Make every column as wide as its widest cell."},
    {.Name = "RestoreColWidth", .Group = TCommandGroup::ConfigureTape, .Menu = kConfigure,
     .Caption = "Restore Column Wi&dth", .Run = [](Ctx& c, const Value&) { c.Tape().RestoreFocusColumnWidth(); },
     .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .Hint = "Give the focus column its default width."},
    {.Name = "RestoreLineHeight", .Group = TCommandGroup::ConfigureTape, .Menu = kConfigure,
     .Caption = "Restore Line &Height", .Run = [](Ctx& c, const Value&) { c.Tape().RestoreFocusRowHeight(); },
     .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .Hint = "Give the focus line its default height."},

    // The decimal key's mode is the window's own: it decides what the key types.
    {.Name = "DecimalKeyMode", .Group = TCommandGroup::Window, .Menu = kOptions, .Value = TValueKind::Choice,
     .Choices = kDecimalKeyChoices,
     .Hint = "Shows the character, to the right of the equals sign, that the decimal key is set to emit."},
    {.Name = "SetDataEntryOption", .Group = TCommandGroup::Options, .Menu = "Options/DataEntry",
     .Value = TValueKind::Choice, .Choices = kDataEntryChoices, .Can = CanSetDataEntry, .Refusal = WhyNoDataEntry,
     .Current = [](const Ctx& c) { return std::to_string(c.Tape().DataEntryOption()); },
     .Run = [](Ctx& c, const Value& v) { c.Tape().SetDataEntryOption(v.Number); },
     .BusEvent = events::FileMgr_SetCurrentTapeDataEntryOption, .BusForm = TBusForm::Value,
     .Hint = "How a new calculation series starts on the current tape."},
    {.Name = "ShowSeriesTotalItemCount", .Group = TCommandGroup::Options, .Menu = "Options/ItemCount",
     .Caption = "&Series Totals", .Value = TValueKind::Switch, .Can = TapeShown, .Refusal = NeedsTape,
     .IsOn = ItemCountShown<&TCalculator::ShowSeriesTotalItemCount>,
     .Run = SetItemCount<&TCalculator::ShowSeriesTotalItemCount, &TCalculator::SetShowSeriesTotalItemCount>,
     .BusEvent = events::FileMgr_SetCurrentTapeSeriesTotalItemCountState, .BusForm = TBusForm::Value,
     .Hint = "Show how many entries each series total adds up."},
    {.Name = "ShowGroupTotalItemCount", .Group = TCommandGroup::Options, .Menu = "Options/ItemCount",
     .Caption = "&Group Totals", .Value = TValueKind::Switch, .Can = TapeShown, .Refusal = NeedsTape,
     .IsOn = ItemCountShown<&TCalculator::ShowGroupTotalItemCount>,
     .Run = SetItemCount<&TCalculator::ShowGroupTotalItemCount, &TCalculator::SetShowGroupTotalItemCount>,
     .BusEvent = events::FileMgr_SetCurrentTapeGroupTotalItemCountState, .BusForm = TBusForm::Value,
     .Hint = "Show how many series totals each group total adds up."},
    {.Name = "ShowGrandTotalItemCount", .Group = TCommandGroup::Options, .Menu = "Options/ItemCount",
     .Caption = "G&rand Totals", .Value = TValueKind::Switch, .Can = TapeShown, .Refusal = NeedsTape,
     .IsOn = ItemCountShown<&TCalculator::ShowGrandTotalItemCount>,
     .Run = SetItemCount<&TCalculator::ShowGrandTotalItemCount, &TCalculator::SetShowGrandTotalItemCount>,
     .BusEvent = events::FileMgr_SetCurrentTapeGrandTotalItemCountState, .BusForm = TBusForm::Value,
     .Hint = "Show how many totals each grand total adds up."},
    {.Name = "SetRoundingMethod", .Group = TCommandGroup::Options, .Menu = kOptions, .Value = TValueKind::Choice,
     .Choices = kRoundingChoices,
     .Current = [](const Ctx& c) {
         // Any method other than Even is reported as "up", matching the two keys in
         // kRoundingChoices.
         return std::string(c.Document().RoundingMethod() == TRoundingMethod::Even ? "even" : "up");
     },
     .Run = SetRounding, .BusEvent = events::FileMgr_SetRoundingMethod, .BusForm = TBusForm::Value,
     .SeparatorBefore = true, .Hint = "How numbers are rounded to the decimal places of their series."},

    {.Name = "EnableMemory", .Group = TCommandGroup::Options, .Menu = kOptions, .Caption = "Enable &Memory",
     .Value = TValueKind::Switch, .Can = NotBusy, .Refusal = WhyBusyUnlessEnabled<MemoryEnabled>, .Confirm = ConfirmDisableMemory, .IsOn = MemoryEnabled,
     .Run = [](Ctx& c, const Value& v) { c.Document().EnableMemory(v.On); }, .After = kRemovesLines,
     .BusEvent = events::FileMgr_EnableMemory, .BusForm = TBusForm::Value, .SeparatorBefore = true,
     .Hint = "Enable or disable the memory tape."},
    {.Name = "EnableSideTape", .Group = TCommandGroup::Options, .Menu = kOptions, .Caption = "Enable &Side Tape",
     .Value = TValueKind::Switch, .Can = NotBusy, .Refusal = WhyBusyUnlessEnabled<SideTapeEnabled>, .Confirm = ConfirmDisableSideTape, .IsOn = SideTapeEnabled,
     .Run = [](Ctx& c, const Value& v) { c.Document().EnableSide(v.On); }, .After = kRemovesLines,
     .BusEvent = events::FileMgr_EnableSideTape, .BusForm = TBusForm::Value,
     .Hint = "Enable or disable the side tape for side calculations."},
    {.Name = "NewAuxTape", .Group = TCommandGroup::Options, .Menu = kOptions,
     .Caption = "Enable New &Auxiliary Tape...", .Value = TValueKind::Text, .Optional = true,
     .Prompt = TCommandPrompt::AuxTapeLabel, .ValueHint = "LABEL",
     .Can = [](const Ctx& c) { return NotBusy(c) && c.Document().AuxManager().MoreAvailable(); },
     .Refusal = [](const Ctx& c) -> std::string_view {
         // The busy check comes first, so kBusyText wins when the document is also out of
         // auxiliary tapes.
         if (!NotBusy(c)) return kBusyText;
         // An empty reason is returned when another tape can still be added.
         return c.Document().AuxManager().MoreAvailable() ? std::string_view() : kNoMoreAuxTapesText;
     },
     .Run = NewAuxTape, .BusEvent = events::FileMgr_EnableNewAuxTape, .BusForm = TBusForm::Value,
     .BusAnswer = AnswerNewAuxTape,
     .Hint = "Add an auxiliary tape with a label of your choice."},
    {.Name = "DisableAuxTape", .Group = TCommandGroup::Options, .Menu = "Options/DisableAux",
     .Value = TValueKind::Text, .ValueHint = "NAME",
     .Can = [](const Ctx& c) { return NotBusy(c) && HasAuxTapes(c); }, .Refusal = WhyNoAuxTapes,
     .Confirm = ConfirmDisableAuxTape, .Run = [](Ctx& c, const Value& v) { c.Document().RemoveAuxTape(v.Text); }, .After = kRemovesLines,
     .BusEvent = events::FileMgr_DisableAuxTape, .BusForm = TBusForm::Value,
     .Hint = "Remove an auxiliary tape and its lines."},
    {.Name = "LabelAuxTape", .Group = TCommandGroup::Options, .Menu = "Options/LabelAux", .Value = TValueKind::Text,
     .Prompt = TCommandPrompt::AuxTapeLabel, .ValueForm = IsTapeLabelForm, .ValueHint = "NAME=LABEL",
     .Can = HasAuxTapes, .Refusal = WhyNoAuxTapes, .Run = LabelAuxTape,
     .BusEvent = events::FileMgr_SetTapeLabelByTapeName, .BusForm = TBusForm::Value,
     .Hint = "Give an auxiliary tape another label."},
    {.Name = "EnableTable", .Group = TCommandGroup::Options, .Menu = kOptions, .Caption = "Enable Results Ta&ble",
     .Value = TValueKind::Switch, .Can = NotBusy, .Refusal = WhyBusyUnlessEnabled<TableEnabled>, .Confirm = ConfirmDisableTable, .IsOn = TableEnabled, .Run = EnableTable,
     .BusEvent = events::FileMgr_EnableNewTable, .BusForm = TBusForm::Value,
     .BusEventOff = events::FileMgr_DisableTable,
     .BusAnswer =
         [](const Ctx& c, const Value& v) -> std::optional<Value> {
             // The table is looked up after Run, so the answer reflects the table just added.
             const auto tables = c.Document().Tables();
             // No name is returned when the switch was turned off, or when no table exists after
             // Run.
             if (!v.On || tables.empty()) return std::nullopt;
             Value name;
             // The name is the first table's identifier, the same key EnableTable uses to remove
             // it.
             name.Text = tables.front().first;
             return name;
         },
     .Hint = "Enable or disable the results table."},

    {.Name = "SpecifyTapeDecimalPlaces", .Group = TCommandGroup::SeriesSettings, .Value = TValueKind::Number,
     .Min = 0, .Max = 15, .Can = TapeShown, .Refusal = NeedsTape,
     .Current = [](const Ctx& c) {
         // With no current series the field shows an empty string. Run still passes the number,
         // bounded 0 to 15 by Min and Max, to SpecifyTapeDecimalPlaces.
         const TSeriesBase* series = c.Tape().CurrentSeries();
         return series != nullptr ? std::to_string(series->DecimalPlaces()) : std::string();
     },
     .Run = [](Ctx& c, const Value& v) { SpecifyTapeDecimalPlaces(c.Tape(), v.Number); },
     .BusEvent = events::FileMgr_SpecifyTapeDecimalPlaces, .BusForm = TBusForm::Value,
     .Hint = "Number of decimal places in current series.  Enter new number, then press ENTER key or TAB key.  Or "
             "use mouse on Up and Down arrows."},
    {.Name = "SpecifyTapeTotalType", .Group = TCommandGroup::SeriesSettings, .Value = TValueKind::Choice,
     .Choices = kTotalTypeChoices, .Can = TapeShown, .Refusal = NeedsTape,
     .Current = [](const Ctx& c) {
         // As with decimal places, no current series gives an empty string rather than a default
         // total type.
         const TSeriesBase* series = c.Tape().CurrentSeries();
         return series != nullptr ? series->TotalType() : std::string();
     },
     .Run = [](Ctx& c, const Value& v) { SpecifyTapeTotalType(c.Tape(), v.Text); },
     .BusEvent = events::FileMgr_SpecifyTapeTotalType, .BusForm = TBusForm::Value,
     .Hint = "Total type of the current series: decimal, hours and minutes, or hours, minutes and seconds."},
};

}  // namespace

// The span views a namespace-scope constant array, so it stays valid for the whole run of the
// program.
std::span<const TCommand> TapeOptionCommands() { return kCommands; }

}  // namespace tally
