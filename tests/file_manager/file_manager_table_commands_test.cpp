// The table's Edit and Configure Table commands and their menu records, sent on the application
// bus as the window sends them.

#include "engine/lines/calc_params.h"
#include "events/file_manager_command_records.h"
#include "events/file_manager_table_records.h"
#include "file_manager/file_manager_fixture.h"
#include "foundation/message_records.h"
#include "table/results_table.h"
#include "table/table_manager.h"

namespace tally::test {
namespace {

namespace ev = events;

// Fixture for the table command tests: it logs the two shown-state events, sends edit and
// configure actions as the window does, reads menu records, and builds a two-row table to act on.
class FileManagerTableCommandsTest : public FileManagerTest {
protected:
    // The handlers are added in the constructor, before any test body runs, so every annotations
    // or line-number toggle a test sends is logged in send order.
    FileManagerTableCommandsTest() {
        for (const auto& event : {ev::gstrUI_ShowTableAnnotationsState, ev::gstrUI_ShowTableLineNumbersState}) {
            // The name is copied into the capture because `event` refers into the initializer
            // list, which no longer exists once the loop ends.
            appBus_.Add(event, [this, name = event.Name](const TMedBoolean* shown) {
                // Each entry reads like "EventName=on", which lets a test compare the whole
                // sequence at once.
                shownStates_.push_back(std::string(name) + "=" + (shown->Value ? "on" : "off"));
            });
        }
    }

    // ASSERT_TRUE fails if no handler serves the edit event; in a void helper a failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void EditAction(std::string action) {
        TMedString in;
        in.Value = std::move(action);
        ASSERT_TRUE(appBus_.HandleIfExists(ev::FileMgr_PerformEditTableAction, &in, nullptr));
    }
    // Checked defaults to true, so a toggle is turned off only when a test passes false.
    void Configure(std::string action, bool checked = true) {
        TMedFileMgr_MenuItemToggleAction_DataIn in;
        in.Action = std::move(action);
        in.Checked = checked;
        ASSERT_TRUE(appBus_.HandleIfExists(ev::FileMgr_PerformConfigureTableAction, &in, nullptr));
    }
    // EXPECT rather than ASSERT: a missing handler is reported with the event's name, and the
    // default-constructed record is still returned.
    template <class Record>
    Record Read(const TEvent<TNoRecord, Record>& event) {
        Record record;
        EXPECT_TRUE(appBus_.HandleIfExists(event, nullptr, &record)) << event.Name;
        return record;
    }

    // A table fed by the main tape's lines 0 (5) and 1 (+7), copied twice with line 1 changed
    // to +9.00 the second time: rows 5.00|7.00 and 5.00|9.00. The focus is on column 2, row 1.
    TTlyFile& DocumentWithTable() {
        TTlyFile& document = Manager().Visible();
        Type(document, "5+7\n");
        // The Table Columns column is shown before any cell is set, so the lines can be given
        // column numbers.
        document.ShowColumn(TTapeColumn::TableColumns, true);
        document.AddTableNamed();
        TCalculator& tape = document.MainTape();
        for (const LineIndex line : {0, 1}) {
            tape.Lines().SetCell(line, TLineColumn::TableColumns, std::to_string(line + 1));
            document.TableManager().ApplyTableColumnCell(tape, line);
        }
        document.TableManager().CopyEntriesToTable();
        tape.Lines().SetEntries(1, "+9.00");
        document.TableManager().CopyEntriesToTable();
        Table().SetCurrentCell(2, 1);
        return document;
    }
    // Dereferences CurrentTable with no check, so it may be called only after a table has been
    // added.
    TResultsTable& Table() { return *Manager().Visible().TableManager().CurrentTable(); }
    // Starts at row 1 and stops before FirstTotalRow; if FirstTotalRow were 3, it would return
    // rows 1 and 2.
    std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        for (int row = 1; row < Table().FirstTotalRow(); ++row) cells.push_back(Table().Cell(column, row));
        return cells;
    }

    // Filled only by the constructor's handlers.
    std::vector<std::string> shownStates_;
};

using Texts = std::vector<std::string>;

// Without a table every command is served and does nothing; every query answers its default.
TEST_F(FileManagerTableCommandsTest, WithoutATableNothingHappensAndDefaultsAreAnswered) {
    TTlyFile& document = Manager().Visible();
    Type(document, "5\n");
    // Every action here would change a table if one existed; with none, each must still be served
    // (EditAction asserts this) and change nothing.
    for (const char* action : {"TableDeleteLine", "ResetTable", "EditColHeading", "SortSmallToLarge"}) EditAction(action);
    for (const char* action : {"EnableAnnots", "ShowLineNums", "ShowColTotal", "SetColTotalTypeHM"}) Configure(action);
    TMedInteger decimals;
    decimals.Value = 3;
    // Both decimal-place events must be served even when no table exists.
    EXPECT_TRUE(appBus_.HandleIfExists(ev::FileMgr_SpecifyTableColTotDecPlaces, &decimals, nullptr));
    EXPECT_TRUE(appBus_.HandleIfExists(ev::FileMgr_SetNumberOfTableDecimalPlaces, &decimals, nullptr));
    // No command may mark the structure modified or raise a shown-state event while there is no
    // table.
    EXPECT_FALSE(document.StructureModified());
    EXPECT_TRUE(shownStates_.empty());

    EXPECT_EQ(Read<TMedString>(ev::FileMgr_GetCurrTableColTotalType).Value, "");
    EXPECT_FALSE(Read<TMedBoolean>(ev::FileMgr_IsCurrTableColsTotalShowing).Value);
    const auto edit = Read<TMedFileMgr_EditTableMenuDecisionInfo>(ev::FileMgr_GetEditTableMenuDecisionInfo);
    EXPECT_FALSE(edit.FocusInAnnotationColumn || edit.FocusInDataColumnOfFilledTable || edit.ColumnHasColumnId);
    const auto config = Read<TMedFileMgr_ConfigTableMenuDecisionInfo>(ev::FileMgr_GetConfigTableMenuDecisionInfo);
    EXPECT_TRUE(config.TableUndefined);
    EXPECT_FALSE(config.ColumnShowsTotal || config.HasAnnotationColumn || config.HasLineNumberColumn);
    EXPECT_EQ(config.ColumnTotalType, "");
    // An empty table (no data column yet) reads the same.
    document.AddTableNamed();
    EXPECT_TRUE(Read<TMedFileMgr_ConfigTableMenuDecisionInfo>(ev::FileMgr_GetConfigTableMenuDecisionInfo).TableUndefined);
}

TEST_F(FileManagerTableCommandsTest, EditActionsRunOnTheCurrentTable) {
    struct Case {
        std::string Action;
        Texts SecondColumn;
        int DataColumns;
    };
    // Each case gives the action, the expected contents of data column 2, and the number of data
    // columns left.
    const Case cases[] = {
        {"SortLargeToSmall", {"9.00", "7.00"}, 2},
        {"SortSmallToLarge", {"7.00", "9.00"}, 2},
        {"TableDeleteLine", {"9.00"}, 2},
        {"EmptyTable", {""}, 2},
        {"TableDeleteCol", {}, 1},
        {"ResetTable", {}, 0},
        // Names of other menus are not edit actions.
        {"CopyToTable", {"7.00", "9.00"}, 2},
        {"ShowColTotal", {"7.00", "9.00"}, 2},
        {"NoSuchAction", {"7.00", "9.00"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        // The previous case's manager is dropped so each action starts from a freshly built
        // two-row table.
        manager_.reset();
        TTlyFile& document = DocumentWithTable();
        EditAction(c.Action);
        EXPECT_EQ(Table().DataColumnCount(), c.DataColumns);
        // Column 2 is checked only while both data columns remain.
        if (c.DataColumns == 2) {
            EXPECT_EQ(Column(2), c.SecondColumn);
        }
        // No edit action may switch on a column total.
        EXPECT_FALSE(Table().ShowsTotal(2));
        // Deleting or resetting columns takes the lines' assignments with them.
        const bool assigned = !document.MainTape().Lines().Property(1, LineKey::kTableColumnId).empty();
        EXPECT_EQ(assigned, c.DataColumns == 2);
    }
}

// "EditColHeading" leaves the table for the tape line that feeds the current column, with its
// Table Columns cell selected.
TEST_F(FileManagerTableCommandsTest, EditColumnHeadingShowsTheFeedingLine) {
    TTlyFile& document = DocumentWithTable();
    document.ShowColumn(TTapeColumn::Annotations, true);
    // The current cell is set again after the table is shown, so the command starts from column 2.
    ASSERT_TRUE(document.ShowByName("Table A"));
    Table().SetCurrentCell(2, 1);
    EditAction("EditColHeading");
    EXPECT_EQ(document.VisibleKind(), TVisibleKind::MainTape);
    EXPECT_EQ(document.MainTape().FocusLine(), 1);
    EXPECT_EQ(document.MainTape().FocusColumn(), TTapeColumn::TableColumns);

    // A column no line feeds (the line-number column) leaves everything as it was.
    ASSERT_TRUE(document.ShowByName("Table A"));
    // Line numbers become column 1, a column no tape line feeds.
    Configure("ShowLineNums");
    Table().SetCurrentCell(1, 1);
    EditAction("EditColHeading");
    EXPECT_EQ(document.VisibleKind(), TVisibleKind::Table);
}

TEST_F(FileManagerTableCommandsTest, ConfigureActionsChangeTheTableAndMarkTheStructure) {
    TTlyFile& document = DocumentWithTable();
    // Turning annotations on is a structural change of the table.
    Configure("EnableAnnots", true);
    EXPECT_TRUE(document.StructureModified());
    Configure("ShowLineNums", true);
    Configure("ShowLineNums", false);
    // The line-number column is switched on and then off, so the configuration record reports
    // annotations but no line numbers.
    EXPECT_EQ(shownStates_, (Texts{std::string(ev::gstrUI_ShowTableAnnotationsState.Name) + "=on",
                                   std::string(ev::gstrUI_ShowTableLineNumbersState.Name) + "=on",
                                   std::string(ev::gstrUI_ShowTableLineNumbersState.Name) + "=off"}));
    auto config = Read<TMedFileMgr_ConfigTableMenuDecisionInfo>(ev::FileMgr_GetConfigTableMenuDecisionInfo);
    EXPECT_TRUE(config.HasAnnotationColumn);
    EXPECT_FALSE(config.HasLineNumberColumn);
    EXPECT_FALSE(config.TableUndefined);
    EXPECT_FALSE(config.ColumnShowsTotal);
    EXPECT_FALSE(Read<TMedBoolean>(ev::FileMgr_IsCurrTableColsTotalShowing).Value);

    Table().SetCurrentCell(2, 1);
    Configure("ShowColTotal", true);
    EXPECT_TRUE(Read<TMedBoolean>(ev::FileMgr_IsCurrTableColsTotalShowing).Value);
    EXPECT_EQ(Read<TMedString>(ev::FileMgr_GetCurrTableColTotalType).Value, "DE");
    // The total is 7.00 + 9.00, shown with the column's two decimals.
    EXPECT_EQ(Table().ColumnTotalText(2), "16.00");
    struct TypeCase {
        const char* Action;
        const char* TotalType;
    };
    // Ends with the decimal type, so the configuration record read afterwards reports "DE".
    for (const TypeCase c : {TypeCase{"SetColTotalTypeHM", "T2"}, TypeCase{"SetColTotalTypeHMS", "T3"},
                             TypeCase{"SetColTotalTypeDec", "DE"}}) {
        Configure(c.Action);
        EXPECT_EQ(Read<TMedString>(ev::FileMgr_GetCurrTableColTotalType).Value, c.TotalType);
    }
    config = Read<TMedFileMgr_ConfigTableMenuDecisionInfo>(ev::FileMgr_GetConfigTableMenuDecisionInfo);
    EXPECT_TRUE(config.ColumnShowsTotal);
    EXPECT_EQ(config.ColumnTotalType, "DE");

    // The total's decimal places: numbers a total cannot have change nothing.
    for (const int decimals : {3, -1, 16}) {
        TMedInteger in;
        in.Value = decimals;
        appBus_.Handle(ev::FileMgr_SpecifyTableColTotDecPlaces, &in, nullptr);
    }
    EXPECT_EQ(Table().ColumnDecimals(2), 3);
    EXPECT_TRUE(Table().ColumnDecimalsUserSet(2));
    EXPECT_EQ(Table().ColumnTotalText(2), "16.000");

    // Once the total is hidden, the total-type query answers empty.
    Configure("ShowColTotal", false);
    EXPECT_FALSE(Read<TMedBoolean>(ev::FileMgr_IsCurrTableColsTotalShowing).Value);
    EXPECT_EQ(Read<TMedString>(ev::FileMgr_GetCurrTableColTotalType).Value, "");
    // An edit action's name is not a configure action.
    Configure("ResetTable");
    EXPECT_EQ(Table().DataColumnCount(), 2);
}

TEST_F(FileManagerTableCommandsTest, EditMenuDecisionInfoFollowsTheCurrentColumn) {
    DocumentWithTable();
    Configure("EnableAnnots", true);
    Configure("ShowLineNums", true);
    struct Case {
        int Column;
        bool InAnnotations;
        bool InFilledDataColumn;
        bool HasColumnId;
    };
    // Columns: line numbers, the two data columns, annotations.
    for (const Case& c : {Case{1, false, false, false}, Case{2, false, true, true}, Case{3, false, true, true},
                          Case{4, true, false, false}}) {
        SCOPED_TRACE(c.Column);
        Table().SetCurrentCell(c.Column, 1);
        const auto info = Read<TMedFileMgr_EditTableMenuDecisionInfo>(ev::FileMgr_GetEditTableMenuDecisionInfo);
        EXPECT_EQ(info.FocusInAnnotationColumn, c.InAnnotations);
        EXPECT_EQ(info.FocusInDataColumnOfFilledTable, c.InFilledDataColumn);
        EXPECT_EQ(info.ColumnHasColumnId, c.HasColumnId);
    }
    // An emptied table still has its column ids, but no data.
    EditAction("EmptyTable");
    Table().SetCurrentCell(2, 1);
    const auto info = Read<TMedFileMgr_EditTableMenuDecisionInfo>(ev::FileMgr_GetEditTableMenuDecisionInfo);
    EXPECT_FALSE(info.FocusInDataColumnOfFilledTable);
    EXPECT_TRUE(info.ColumnHasColumnId);
}

}  // namespace
}  // namespace tally::test
