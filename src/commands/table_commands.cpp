// The results table's Edit and Configure Table menus, on the visible document's current table.
// Their names carry "Table:" (several of their actions share names with the tape's).

#include <charconv>
#include <optional>
#include <string>

#include "commands/command_context.h"
#include "commands/command_lists.h"
#include "commands/confirmations.h"
#include "document/file_document.h"
#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "table/column_total.h"
#include "table/results_table.h"
#include "table/row_col_params.h"
#include "table/table_manager.h"

namespace tally {
namespace {

using namespace CommandAfter;
using Ctx = TCommandContext;
using Value = TCommandValue;

// The .Menu paths of the commands below: Edit items sit under kTableEdit or kTableSort,
// configuration items under kConfigure or kTotalType, and Decimals and Cell name no menu.
constexpr std::string_view kTableEdit = "TableEdit";
constexpr std::string_view kTableSort = "TableEdit/Sort";
constexpr std::string_view kConfigure = "ConfigureTable";
constexpr std::string_view kTotalType = "ConfigureTable/TotalType";
// Every Edit entry sends kEditEvent and every configuration switch sends kConfigureEvent; Decimals
// sends its own decimal-places event in the Value form, and Cell sets no bus event.
constexpr TCommandEvent kEditEvent = events::FileMgr_PerformEditTableAction;
constexpr TCommandEvent kConfigureEvent = events::FileMgr_PerformConfigureTableAction;

// "C,R": a column and a row of the table, as whole numbers.
struct TTableCellPlace {
    // Filled only by ParseTableCellPlace; neither number is checked against the table's size here,
    // and a negative number is kept as typed.
    int Column = 0;
    int Row = 0;
};
// Reads the whole text as a base-10 int with std::from_chars: "12" gives 12 and "-3" gives -3,
// while "+3", " 12", "12a", an empty text and a number beyond int's range all give nullopt.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partial read such as "3x" stops with end before the text's end, so it fails here even
    // though from_chars reports no error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}
// Splits at the first comma only: "3,7" gives column 3 and row 7, "3,7,9" fails because "7,9" is
// not a whole number, and ",7" or "3," fails on the empty side.
std::optional<TTableCellPlace> ParseTableCellPlace(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<int> column = WholeNumber(text.substr(0, comma));
    const std::optional<int> row = WholeNumber(text.substr(comma + 1));
    if (!column || !row) return std::nullopt;
    return TTableCellPlace{*column, *row};
}

// The current table of the visible document's table manager; it may be null, so every test below
// checks for null before reading it.
const TResultsTable* Table(const Ctx& c) { return c.Document().TableManager().CurrentTable(); }
// Ignores the context: the refusal of every command whose only test is HasTable.
std::string_view WhyNoTable(const Ctx&) { return kNoTableText; }

bool HasTable(const Ctx& c) { return Table(c) != nullptr; }
// Enables Paste: the current column must be the annotation column, as the table itself judges it.
bool FocusInAnnotationColumn(const Ctx& c) {
    const TResultsTable* table = Table(c);
    return table != nullptr && table->IsAnnotationColumn(table->CurrentColumn());
}
// Enables both sort commands: the current column must be a data column and the table must hold
// data, so an empty table refuses even when it has a data column.
bool FocusInDataColumnOfFilledTable(const Ctx& c) {
    const TResultsTable* table = Table(c);
    return table != nullptr && table->IsDataColumn(table->CurrentColumn()) && table->HasData();
}
// Enables Edit Column's Heading: the current column's parameters must carry a kColumnId value, and
// an empty value refuses.
bool ColumnHasColumnId(const Ctx& c) {
    const TResultsTable* table = Table(c);
    return table != nullptr && !table->ColumnParams(table->CurrentColumn()).Value(TableKey::kColumnId).empty();
}
// The column total's commands need a data column.
bool HasDataColumn(const Ctx& c) { return Table(c) != nullptr && Table(c)->DataColumnCount() > 0; }

// Each refusal below gives its own reason only while a table exists and otherwise falls back to
// kNoTableText, so a missing table is reported before any other cause.
std::string_view WhyNoPaste(const Ctx& c) {
    return HasTable(c) ? "Only the table's annotation column takes pasted text." : kNoTableText;
}
std::string_view WhyNoSort(const Ctx& c) {
    return HasTable(c) ? "Put the focus in a data column of a table that holds data to sort it." : kNoTableText;
}
std::string_view WhyNoHeading(const Ctx& c) {
    return HasTable(c) ? "The current column is not fed by a tape line, so it has no heading to edit." : kNoTableText;
}
std::string_view WhyNoDataColumn(const Ctx& c) {
    return HasTable(c) ? "The table has no data column." : kNoTableText;
}

// The action name is a reference template argument, which a string literal cannot be, hence the
// namespace-scope constants below; each instantiation is a separate function that fits in the
// constexpr command array.
template <const std::string_view& Action>
void RunTableAction(Ctx& c, const Value& value) {
    // The value's On flag goes with the name, and PerformAction's result is dropped: unlike
    // ConfigureTable, nothing here marks the document modified.
    c.Document().TableManager().PerformAction(Action, value.On);
}

// Edit Column's Heading shows the tape line that feeds the current column, with its annotation
// (the heading) or its Table Columns cell selected.
void EditColumnHeading(Ctx& c, const Value&) {
    TTlyFile& document = c.Document();
    // Asks the table manager for the tape line that feeds the current column; nullopt means there
    // is none, and then nothing is shown.
    const std::optional<TTapeLineRef> line = document.TableManager().EditColumnHeading();
    if (!line) return;
    document.ShowTape(*line->Tape);
    // The Table Columns cell is selected only when that column is shown on the tape; otherwise the
    // tape is shown and no cell is selected here.
    if (line->Tape->IsColumnShown(TTapeColumn::TableColumns)) {
        line->Tape->SelectCell(TTapeColumn::TableColumns, line->Line);
    }
}

// A configuration switch of the table: the file keeps it, and the window's check mark follows
// the state the table ended in.
template <const std::string_view& Action>
void ConfigureTable(Ctx& c, const Value& value) {
    TTlyFile& document = c.Document();
    TTableManager& tables = document.TableManager();
    // A false result from PerformAction leaves the document unmarked and sends nothing to the
    // window.
    if (!tables.PerformAction(Action, value.On)) return;
    document.SetStructureModified();
    TStMediator* bus = c.ApplicationBus();
    const TResultsTable& table = *tables.CurrentTable();
    TMedBoolean shown;
    // Only the annotations and line number switches report a state; the column total switch and
    // the total type actions match neither name and end after marking the structure modified.
    if (Action == "EnableAnnots") {
        // A column index of 0 counts as no annotation column, so shown is true only while one
        // exists; the line number check below works the same way.
        shown.Value = table.AnnotationColumn() != 0;
        // With no bus, the change still stands but no state event is sent.
        if (bus != nullptr) bus->HandleIfExists(events::gstrUI_ShowTableAnnotationsState, &shown, nullptr);
    } else if (Action == "ShowLineNums") {
        shown.Value = table.LineNumberColumn() != 0;
        if (bus != nullptr) bus->HandleIfExists(events::gstrUI_ShowTableLineNumbersState, &shown, nullptr);
    }
}

// Drives the check marks of the three total type items: the current column's total type is mapped
// by SeriesTotalTypeFor and compared with kDE, kT2 or kT3; with no table, no item is checked.
template <const std::string_view& Type>
bool ColumnTotalTypeIs(const Ctx& c) {
    const TResultsTable* table = Table(c);
    return table != nullptr && SeriesTotalTypeFor(table->ColumnTotalType(table->CurrentColumn())) == Type;
}

// Each name serves both as the template argument of its Run and as the entry's BusAction, so what
// the table manager performs and what the bus carries are the same text.
constexpr std::string_view kDeleteLine = "TableDeleteLine";
constexpr std::string_view kDeleteCol = "TableDeleteCol";
constexpr std::string_view kEmpty = "EmptyTable";
constexpr std::string_view kReset = "ResetTable";
constexpr std::string_view kSortLarge = "SortLargeToSmall";
constexpr std::string_view kSortSmall = "SortSmallToLarge";
constexpr std::string_view kCopyCell = "CopyCellToClip";
constexpr std::string_view kPaste = "Paste";
constexpr std::string_view kAnnots = "EnableAnnots";
constexpr std::string_view kLineNums = "ShowLineNums";
constexpr std::string_view kColTotal = "ShowColTotal";
constexpr std::string_view kTypeDec = "SetColTotalTypeDec";
constexpr std::string_view kTypeHM = "SetColTotalTypeHM";
constexpr std::string_view kTypeHMS = "SetColTotalTypeHMS";
// Compared with SeriesTotalTypeFor's result by ColumnTotalTypeIs, one constant for each total type
// item.
constexpr std::string_view kDE = "DE";
constexpr std::string_view kT2 = "T2";
constexpr std::string_view kT3 = "T3";

// Each entry's Can test enables it, and its Refusal explains why it is disabled. Confirm is set
// only on the delete, empty, reset and annotation entries. Switch entries report their check mark
// through IsOn. Decimals accepts 0 to 15 and shows an empty Current value without a table. Cell
// takes "C,R" text checked by ValueForm.
constexpr TCommand kCommands[] = {
    {.Name = "Table:TableDeleteLine", .Group = TCommandGroup::EditTable, .Menu = kTableEdit,
     .Caption = "&Delete Line", .Can = HasTable, .Refusal = WhyNoTable, .Confirm = ConfirmDeleteTableLine, .Run = RunTableAction<kDeleteLine>,
     .BusEvent = kEditEvent, .BusForm = TBusForm::ActionName, .BusAction = kDeleteLine,
     .Hint = "Delete the table's current line."},
    {.Name = "Table:TableDeleteCol", .Group = TCommandGroup::EditTable, .Menu = kTableEdit,
     .Caption = "Delete &Column", .Can = HasTable, .Refusal = WhyNoTable, .Confirm = ConfirmDeleteTableColumn, .Run = RunTableAction<kDeleteCol>,
     .BusEvent = kEditEvent, .BusForm = TBusForm::ActionName, .BusAction = kDeleteCol,
     .Hint = "Delete the table's current column."},
    {.Name = "Table:EmptyTable", .Group = TCommandGroup::EditTable, .Menu = kTableEdit, .Caption = "&Empty Table",
     .Can = HasTable, .Refusal = WhyNoTable, .Confirm = ConfirmEmptyTable, .Run = RunTableAction<kEmpty>, .BusEvent = kEditEvent,
     .BusForm = TBusForm::ActionName, .BusAction = kEmpty,
     .Hint = "Remove every row of data; the columns stay assigned to their tape lines."},
    {.Name = "Table:ResetTable", .Group = TCommandGroup::EditTable, .Menu = kTableEdit, .Caption = "&Reset Table",
     .Can = HasTable, .Refusal = WhyNoTable, .Confirm = ConfirmResetTable, .Run = RunTableAction<kReset>, .BusEvent = kEditEvent,
     .BusForm = TBusForm::ActionName, .BusAction = kReset,
     .Hint = "Remove every row of data and every column assignment."},
    {.Name = "Table:SortLargeToSmall", .Group = TCommandGroup::EditTable, .Menu = kTableSort,
     .Caption = "&Largest To Smallest", .Can = FocusInDataColumnOfFilledTable, .Refusal = WhyNoSort,
     .Run = RunTableAction<kSortLarge>, .BusEvent = kEditEvent, .BusForm = TBusForm::ActionName,
     .BusAction = kSortLarge, .Hint = "Sort the table's rows by the current column, largest first."},
    {.Name = "Table:SortSmallToLarge", .Group = TCommandGroup::EditTable, .Menu = kTableSort,
     .Caption = "&Smallest To Largest", .Can = FocusInDataColumnOfFilledTable, .Refusal = WhyNoSort,
     .Run = RunTableAction<kSortSmall>, .BusEvent = kEditEvent, .BusForm = TBusForm::ActionName,
     .BusAction = kSortSmall, .Hint = "Sort the table's rows by the current column, smallest first."},
    {.Name = "Table:EditColHeading", .Group = TCommandGroup::EditTable, .Menu = kTableEdit,
     .Caption = "Edit Column's &Heading...", .Can = ColumnHasColumnId, .Refusal = WhyNoHeading,
     .Run = EditColumnHeading, .BusEvent = kEditEvent, .BusForm = TBusForm::ActionName,
     .BusAction = "EditColHeading",
     .Hint = "Show the tape line that feeds the current column, to edit its annotation, the heading."},
    {.Name = "Table:CopyCellToClip", .Group = TCommandGroup::EditTable, .Menu = kTableEdit,
     .Caption = "C&opy Cell To Clipboard", .Can = HasTable, .Refusal = WhyNoTable, .Run = RunTableAction<kCopyCell>,
     .BusEvent = kEditEvent, .BusForm = TBusForm::ActionName, .BusAction = kCopyCell, .SeparatorBefore = true,
     .Hint = "Copy the current cell's text to the clipboard."},
    {.Name = "Table:Paste", .Group = TCommandGroup::EditTable, .Menu = kTableEdit, .Caption = "&Paste",
     .Can = FocusInAnnotationColumn, .Refusal = WhyNoPaste, .Run = RunTableAction<kPaste>, .BusEvent = kEditEvent,
     .BusForm = TBusForm::ActionName, .BusAction = kPaste,
     .Hint = "Paste the clipboard's text into the current annotation cell."},

    {.Name = "Table:EnableAnnots", .Group = TCommandGroup::ConfigureTable, .Menu = kConfigure,
     .Caption = "Enable &Annotations", .Value = TValueKind::Switch, .Can = HasTable, .Refusal = WhyNoTable,
     .Confirm = ConfirmDisableTableAnnotations, .IsOn = [](const Ctx& c) { return HasTable(c) && Table(c)->AnnotationColumn() != 0; },
     .Run = ConfigureTable<kAnnots>, .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .BusAction = kAnnots, .Hint = "Show an annotation column in the table."},
    {.Name = "Table:ShowLineNums", .Group = TCommandGroup::ConfigureTable, .Menu = kConfigure,
     .Caption = "Show &Line Numbers", .Value = TValueKind::Switch, .Can = HasTable, .Refusal = WhyNoTable,
     .IsOn = [](const Ctx& c) { return HasTable(c) && Table(c)->LineNumberColumn() != 0; },
     .Run = ConfigureTable<kLineNums>, .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .BusAction = kLineNums, .Hint = "Show a line number column in the table."},
    {.Name = "Table:ShowColTotal", .Group = TCommandGroup::ConfigureTable, .Menu = kConfigure,
     .Caption = "Show Column &Total", .Value = TValueKind::Switch, .Can = HasDataColumn, .Refusal = WhyNoDataColumn,
     .IsOn = [](const Ctx& c) { return HasDataColumn(c) && Table(c)->ShowsTotal(Table(c)->CurrentColumn()); },
     .Run = ConfigureTable<kColTotal>, .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .BusAction = kColTotal, .Hint = "Show the current column's total."},
    {.Name = "Table:SetColTotalTypeDec", .Group = TCommandGroup::ConfigureTable, .Menu = kTotalType,
     .Caption = "&Decimal", .Can = HasDataColumn, .Refusal = WhyNoDataColumn, .IsOn = ColumnTotalTypeIs<kDE>,
     .Run = ConfigureTable<kTypeDec>, .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .BusAction = kTypeDec, .Hint = "Total the current column as decimal numbers."},
    {.Name = "Table:SetColTotalTypeHM", .Group = TCommandGroup::ConfigureTable, .Menu = kTotalType,
     .Caption = "&hh:mm", .Can = HasDataColumn, .Refusal = WhyNoDataColumn, .IsOn = ColumnTotalTypeIs<kT2>,
     .Run = ConfigureTable<kTypeHM>, .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .BusAction = kTypeHM, .Hint = "Total the current column as hours and minutes."},
    {.Name = "Table:SetColTotalTypeHMS", .Group = TCommandGroup::ConfigureTable, .Menu = kTotalType,
     .Caption = "hh:mm:&ss", .Can = HasDataColumn, .Refusal = WhyNoDataColumn, .IsOn = ColumnTotalTypeIs<kT3>,
     .Run = ConfigureTable<kTypeHMS>, .BusEvent = kConfigureEvent, .BusForm = TBusForm::ActionToggle,
     .BusAction = kTypeHMS, .Hint = "Total the current column as hours, minutes and seconds."},
    {.Name = "Table:Decimals", .Group = TCommandGroup::ConfigureTable, .Value = TValueKind::Number, .Min = 0,
     .Max = 15, .Can = HasTable, .Refusal = WhyNoTable,
     .Current = [](const Ctx& c) { return HasTable(c) ? std::to_string(Table(c)->ColumnDecimals(Table(c)->CurrentColumn())) : std::string(); },
     .Run = [](Ctx& c, const Value& v) { c.Document().TableManager().SetCurrentColumnDecimals(v.Number); },
     .BusEvent = events::FileMgr_SpecifyTableColTotDecPlaces, .BusForm = TBusForm::Value,
     .Hint = "Decimal places of the current column's total."},
    {.Name = "Table:Cell", .Group = TCommandGroup::EditTable, .Value = TValueKind::Text,
     .ValueForm = [](std::string_view text) { return ParseTableCellPlace(text).has_value(); }, .ValueHint = "C,R",
     .Can = HasTable, .Refusal = WhyNoTable,
     .Run =
         [](Ctx& c, const Value& v) {
             // Parses the text again and dereferences the result, so it relies on the text having
             // passed ValueForm's check; "4,2" makes column 4, row 2 the current cell.
             const TTableCellPlace place = *ParseTableCellPlace(v.Text);
             // Relies on the HasTable test for a non-null table; the two numbers go to
             // SetCurrentCell without a range check here.
             c.Document().TableManager().CurrentTable()->SetCurrentCell(place.Column, place.Row);
         },
     .Hint = "Make the cell in column C and row R the table's current cell."},
};

}  // namespace

// A view of the static array, valid for the whole run of the program.
std::span<const TCommand> TableCommands() { return kCommands; }

}  // namespace tally
