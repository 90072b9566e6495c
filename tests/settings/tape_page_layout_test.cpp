/*
 * Exercises the tape page layout, which asks the document bus for the main tape calculator and
 * builds its tape fields from the columns that tape shows. Walking the print fields yields every
 * shown column in tape order while no print field is chosen. Otherwise it yields only the chosen
 * fields the tape still shows, renumbered from 0. Further tests cover how a print fields list
 * orders added items, how setters reject counts below 1, and what Reset clears and keeps.
 */
#include "settings/tape_page_layout.h"

#include <gtest/gtest.h>

#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"

namespace tally {
namespace {

using Col = TTapeColumn;

// A document bus that answers with its main tape, as a document does.
class TapePageLayoutTest : public ::testing::Test {
protected:
    // The handler is added in the body, after every member is built, and stands in for the
    // document answering with its main tape.
    TapePageLayoutTest() {
        bus_.Add(events::FileObj_GetMainTapeCalcObject, [this](TMedObjectReference* out) {
            out->ObjRef = &tape_;
        });
    }
    // Every optional column is hidden first, so only the listed ones show. Entries and Indicator
    // are not in the list and appear in every walk.
    void Show(std::initializer_list<Col> columns) {
        for (Col column : {Col::Line, Col::Links, Col::RunningTotal, Col::TableColumns, Col::Annotations}) {
            tape_.SetColumnShown(column, false);
        }
        for (Col column : columns) tape_.SetColumnShown(column, true);
    }
    // The print column walk as (kind, print column number) pairs.
    std::vector<std::pair<Col, int>> Walk() {
        std::vector<std::pair<Col, int>> walk;
        TPrintFieldsListItem item;
        // A walk past 20 items stops, so a walk that never ends fails the comparison instead of
        // hanging the test.
        for (bool more = layout_.FirstPrintField(item); more; more = layout_.NextPrintField(item)) {
            walk.emplace_back(item.Kind, item.PrintColNum);
            if (walk.size() > 20) break;  // a walk that does not end
        }
        return walk;
    }

    TStMediator bus_;
    TCalculator tape_{'t'};
    TTapePageLayout layout_{&bus_};
};

// With no chosen field, the print columns are the tape's shown columns in order. Entries and
// Indicator are included, though not asked for.
TEST_F(TapePageLayoutTest, WithoutChosenColumnsTheShownColumnsArePrintedInTapeOrder) {
    Show({Col::Line, Col::Annotations});
    EXPECT_TRUE(layout_.PrintsAllColumns());
    EXPECT_EQ(Walk(), (std::vector<std::pair<Col, int>>{
                          {Col::Line, 0}, {Col::Entries, 1}, {Col::Indicator, 2}, {Col::Annotations, 3}}));
    TPrintFieldsListItem annotations;
    layout_.FirstPrintField(annotations);
    for (int i = 0; i < 3; ++i) layout_.NextPrintField(annotations);
    EXPECT_EQ(annotations.Heading, "Annotations");
    EXPECT_EQ(annotations.Position, 3);
    EXPECT_TRUE(annotations.Wrap);
    EXPECT_EQ(annotations.Alignment, TFieldAlignment::Left);
}

// No RefreshTapeFields is called after the second Show, yet the walk drops Links, so walking reads
// the tape's current columns. Annotations, now after Line, Entries and Indicator, sits at position
// 3.
TEST_F(TapePageLayoutTest, AChosenColumnTheTapeNoLongerShowsLeavesThePrintColumns) {
    Show({Col::Links, Col::Annotations});
    layout_.RefreshTapeFields();
    layout_.AddPrintField(Col::Annotations, 0);
    layout_.AddPrintField(Col::Links, 1);
    EXPECT_EQ(Walk(), (std::vector<std::pair<Col, int>>{{Col::Annotations, 0}, {Col::Links, 1}}));

    Show({Col::Annotations, Col::Line});
    EXPECT_EQ(Walk(), (std::vector<std::pair<Col, int>>{{Col::Annotations, 0}}));
    ASSERT_EQ(layout_.PrintFields().size(), 1u);
    EXPECT_EQ(layout_.PrintFields()[0].Position, 3);  // moved right by the Line column
}

// With RunningTotal gone from the tape, the remaining chosen fields shift down: Line goes from 1
// to 0 and Entries from 2 to 1.
TEST_F(TapePageLayoutTest, RemovedColumnsRenumberTheRest) {
    Show({Col::Line, Col::RunningTotal});
    layout_.RefreshTapeFields();
    layout_.AddPrintField(Col::RunningTotal, 0);
    layout_.AddPrintField(Col::Line, 1);
    layout_.AddPrintField(Col::Entries, 2);
    Show({Col::Line});
    EXPECT_EQ(Walk(), (std::vector<std::pair<Col, int>>{{Col::Line, 0}, {Col::Entries, 1}}));
}

// The add is ignored, so the layout still prints all columns.
TEST_F(TapePageLayoutTest, AddingAKindTheTapeDoesNotShowDoesNothing) {
    layout_.RefreshTapeFields();
    layout_.AddPrintField(Col::Annotations, 0);
    EXPECT_TRUE(layout_.PrintsAllColumns());
}

// Only the first item is compared with a new key: an equal key replaces it, a smaller key goes in
// front, and any other key is appended. For example, keys 2, 3, 1 give 2, then 2 3, then 1 2 3 (1
// is below 2). But 0, 3, 2 stays in that order, because 2 is compared only with 0.
TEST(PrintFieldsListTest, AddingComparesWithTheFirstItemOnly) {
    struct Case {
        const char* name;
        std::vector<int> keys;   // print column numbers added in order
        std::vector<int> order;  // the resulting keys
    };
    const Case cases[] = {
        {"Increasing", {0, 1, 2}, {0, 1, 2}},
        {"SameAsFirstReplacesIt", {0, 1, 0}, {0, 1}},
        {"SmallerGoesInFront", {2, 3, 1}, {1, 2, 3}},
        {"OthersAppendedEvenOutOfOrder", {0, 3, 2}, {0, 3, 2}},
        {"DuplicateOfALaterItemIsAppended", {0, 1, 1}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPrintFieldsList list;
        for (int key : c.keys) AddPrintField(list, {.Heading = std::to_string(key), .PrintColNum = key});
        std::vector<int> order;
        for (const TPrintFieldsListItem& item : list) order.push_back(item.PrintColNum);
        EXPECT_EQ(order, c.order);
    }
    // Replacing the first item takes the new item's contents, not just its key.
    TPrintFieldsList list;
    AddPrintField(list, {.Heading = "old", .PrintColNum = 0});
    AddPrintField(list, {.Heading = "new", .PrintColNum = 0});
    EXPECT_EQ(list.front().Heading, "new");
}

// Seven columns are shown, so positions run from 0 to 6, and 7 has no kind. Index 3 is the Links
// column, which carries the Links flag.
TEST_F(TapePageLayoutTest, TapeFieldsComeInColumnOrderWithTheirLayout) {
    Show({Col::Line, Col::Links, Col::RunningTotal, Col::TableColumns, Col::Annotations});
    std::vector<Col> kinds;
    for (auto kind = layout_.FirstTapeFieldKind(); kind; kind = layout_.NextTapeFieldKind()) kinds.push_back(*kind);
    EXPECT_EQ(kinds, (std::vector<Col>{Col::Line, Col::Entries, Col::Indicator, Col::Links, Col::RunningTotal,
                                       Col::TableColumns, Col::Annotations}));
    for (std::size_t position = 0; position < layout_.TapeFields().size(); ++position) {
        EXPECT_EQ(layout_.TapeFields()[position].Position, static_cast<int>(position));
    }
    EXPECT_EQ(layout_.HeadingOf(Col::RunningTotal), "Running Total");
    EXPECT_TRUE(layout_.TapeFields()[3].Links);
    EXPECT_EQ(layout_.KindAtPosition(4), Col::RunningTotal);
    EXPECT_EQ(layout_.KindAtPosition(7), std::nullopt);
}

// No handler answers FileObj_GetMainTapeCalcObject, so there is no tape. Every walk ends at once
// and every heading is empty.
TEST(TapePageLayoutNoTapeTest, WithoutAnAnswerTheWalkEndsAtOnce) {
    TStMediator bus;
    TTapePageLayout layout(&bus);
    TPrintFieldsListItem item;
    EXPECT_FALSE(layout.FirstPrintField(item));
    EXPECT_FALSE(layout.NextPrintField(item));
    EXPECT_EQ(layout.FirstTapeFieldKind(), std::nullopt);
    EXPECT_EQ(layout.HeadingOf(Col::Entries), "");
}

// Column group counts below 1 become 1. A lines-per-group value of 0 is ignored, keeping 7. Reset
// restores the default flags, groups and five lines per group, and clears the chosen print fields,
// but keeps the tape fields.
TEST_F(TapePageLayoutTest, SettersAndReset) {
    layout_.SetTapeColumnGroups(false, 0);
    EXPECT_EQ(layout_.TapeColumnGroups(), (TColumnGroups{false, 1}));
    layout_.SetTableColumnGroups(false, -3);
    EXPECT_EQ(layout_.TableColumnGroups().Count, 1);
    layout_.SetTableLinesPerGroup(7);
    layout_.SetTableLinesPerGroup(0);
    EXPECT_EQ(layout_.TableLinesPerGroup(), 7);

    layout_.RefreshTapeFields();
    layout_.AddPrintField(Col::Entries, 0);
    layout_.SetTapeFlags({.ShowPageNumbers = false});
    layout_.Reset();
    EXPECT_EQ(layout_.TapeFlags(), TTapePrintFlags{});
    EXPECT_EQ(layout_.TableLinesPerGroup(), 5);
    EXPECT_EQ(layout_.TapeColumnGroups(), TColumnGroups{});
    EXPECT_TRUE(layout_.PrintsAllColumns());
    EXPECT_FALSE(layout_.TapeFields().empty());  // the tape fields stay
}

}  // namespace
}  // namespace tally
