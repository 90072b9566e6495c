// Recording a line store's changes and taking them back: every kind of change, the indexes
// the store keeps, and taking back what taking back recorded (Redo).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/lines/line_store.h"

namespace tally {
namespace {

// Every cell, property list and height of every line, and the indexes, as one text.
std::string Dump(const TLineStore& lines) {
    // Comparing two dumps catches any difference in a cell, a property list, a height or one of
    // the indexes. Taking back must therefore restore the indexes the store keeps as well as the
    // cells.
    std::string text;
    for (LineIndex line = 0; line < lines.LineCount(); ++line) {
        for (const TLineColumn column : {TLineColumn::Entries, TLineColumn::Indicator, TLineColumn::Links,
                                         TLineColumn::RunningTotal, TLineColumn::Annotations,
                                         TLineColumn::TableColumns}) {
            text += std::string(lines.Cell(line, column)) + "|";
        }
        text += lines.ParamsText(line) + "|" + std::to_string(lines.RowHeight(line)) + "\n";
    }
    const auto list = [&text](const char* name, const std::vector<LineIndex>& indexed) {
        text += name;
        for (const LineIndex line : indexed) text += " " + std::to_string(line);
        text += "\n";
    };
    list("linked", lines.LinkedLines());
    list("flagged", lines.FlaggedLines());
    list("assigned", lines.AssignedLines());
    text += "structural " + std::to_string(lines.StructuralLineAtOrAfter(0)) + "\n";
    return text;
}

// Six lines: a series with a subtotal, a group total flag, a link and a table column.
void Fill(TLineStore& lines) {
    // The lines are inserted first, since edits to lines outside the table are refused.
    lines.InsertLines(0, 6);
    const char* entries[] = {"1", "2", "", "3", "4", ""};
    const char* kinds[] = {"+", "+", "*", "+", "+", " "};
    for (LineIndex line = 0; line < 6; ++line) {
        lines.SetEntries(line, entries[line]);
        lines.SetIndicator(line, kinds[line]);
        lines.SetCell(line, TLineColumn::RunningTotal, std::to_string(line * 10));
    }
    lines.SetIndicator(2, "(");
    lines.SetParamsText(1, "LID=t5,TCID=A2");
    lines.SetCell(1, TLineColumn::Links, "->B");
    lines.SetProperty(3, LineKey::kTotalStatusFlag, "1");
    lines.SetCell(4, TLineColumn::Annotations, "note");
    lines.SetRowHeight(4, 30);
}

struct TChangeCase {
    const char* Name;
    std::function<void(TLineStore&)> Change;
};

// The changes `change` makes to the lines, recorded.
TLineChanges Recorded(TLineStore& lines, const std::function<void(TLineStore&)>& change) {
    // Recording is switched off before the list is returned, so the store does not keep a pointer
    // to this local object.
    TLineChanges changes;
    lines.RecordChangesInto(&changes);
    change(lines);
    lines.RecordChangesInto(nullptr);
    return changes;
}

class LineStoreChangesTest : public ::testing::TestWithParam<TChangeCase> {};

TEST_P(LineStoreChangesTest, TakingBackRestoresAndTakingThatBackRedoes) {
    TLineStore lines;
    Fill(lines);
    const std::string before = Dump(lines);
    TLineChanges changes = Recorded(lines, GetParam().Change);
    const std::string after = Dump(lines);
    // Both checks make sure each case really changes something, so an empty list cannot pass the
    // round trip by default.
    ASSERT_NE(after, before);
    ASSERT_FALSE(changes.Empty());

    // Taking back is itself recorded: redo holds what undoes the undo, and the list that was taken
    // back is left empty.
    TLineChanges redo = Recorded(lines, [&changes](TLineStore& l) { l.TakeBack(changes); });
    EXPECT_EQ(Dump(lines), before);
    EXPECT_TRUE(changes.Empty());

    // Taking back redo reapplies the original change. What that records is taken back once more,
    // so the store goes through before, after and before again.
    TLineChanges undoAgain = Recorded(lines, [&redo](TLineStore& l) { l.TakeBack(redo); });
    EXPECT_EQ(Dump(lines), after);
    lines.TakeBack(undoAgain);
    EXPECT_EQ(Dump(lines), before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, LineStoreChangesTest,
    ::testing::Values(
        TChangeCase{"Cells", [](TLineStore& l) {
                        l.SetEntries(0, "99");
                        l.SetIndicator(3, "[");
                        l.SetCell(5, TLineColumn::Annotations, "new");
                    }},
        TChangeCase{"InsertAndFill", [](TLineStore& l) {
                        l.InsertLines(2, 3);
                        l.SetEntries(3, "7");
                        l.SetIndicator(4, "{");
                    }},
        TChangeCase{"RemoveLinkedFlaggedLines", [](TLineStore& l) { l.RemoveLines(1, 3); }},
        TChangeCase{"RemoveAll", [](TLineStore& l) { l.RemoveLines(0, l.LineCount()); }},
        TChangeCase{"MoveAndSwap", [](TLineStore& l) {
                        // The two lines from 0 end up starting at index 3, and then the first and
                        // last lines trade places.
                        l.MoveLines(0, 2, 3);
                        l.SwapLines(0, 5);
                    }},
        TChangeCase{"PropertiesDropLink", [](TLineStore& l) {
                        // Losing the link data takes the Links cell with it.
                        l.SetProperty(1, LineKey::kLinkId, "");
                        l.SetParamsText(4, "TCID=B1");
                        l.SetParams(3, TCalcParams{});
                    }},
        TChangeCase{"Heights", [](TLineStore& l) {
                        l.SetRowHeight(4, 0);
                        l.SetRowHeight(0, 44);
                    }},
        TChangeCase{"EditThenRemoveSameLines", [](TLineStore& l) {
                        l.SetEntries(4, "8");
                        l.RemoveLines(3, 2);
                        l.InsertLines(0, 1);
                        l.SetEntries(0, "first");
                    }}),
    [](const ::testing::TestParamInfo<TChangeCase>& info) { return std::string(info.param.Name); });

TEST(LineStoreChanges, StoreFreedWhileRecordingRecordsItsLinesRemoved) {
    TLineChanges changes;
    std::string before;
    {
        TLineStore lines;
        Fill(lines);
        before = Dump(lines);
        // Recording begins after Fill, so the list holds only the edit and what the store records
        // when it is freed at the end of the block.
        lines.RecordChangesInto(&changes);
        lines.SetEntries(0, "5");
    }
    // Rebuilt from nothing: what the store held before it was changed and freed.
    TLineStore rebuilt;
    // The list alone carries the lines into an empty store and undoes the edit.
    rebuilt.TakeBack(changes);
    EXPECT_EQ(Dump(rebuilt), before);
}

TEST(LineStoreChanges, OnlyOneCellWhileTextIsTypedIntoOneCell) {
    TLineStore lines;
    Fill(lines);
    TLineChanges changes;
    lines.RecordChangesInto(&changes);
    lines.SetEntries(5, "1");
    lines.SetEntries(5, "12");
    // Setting the text a cell has already changes nothing and records nothing.
    lines.SetEntries(5, "12");
    // Three edits of the same cell, the last of which records nothing, still count as touching
    // only one cell.
    EXPECT_TRUE(changes.OnlyOneCell());
    lines.SetIndicator(5, "+");
    EXPECT_FALSE(changes.OnlyOneCell());
    // Recording is switched off before changes goes out of scope.
    lines.RecordChangesInto(nullptr);
}

}  // namespace
}  // namespace tally
