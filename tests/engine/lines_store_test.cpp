/*
 * Checks the inline and heap storage of the compact text type, including assigning a view of its
 * own text, and then the line store. The store tests cover whole lines moving with their cells,
 * properties and heights, and edits on tables long enough to span row blocks, checked against a
 * std::vector. They also cover refused ranges, empty reads outside the table, and the order and
 * arguments of observer notices. The last test holds the store to moving its change count by
 * exactly one per real change, before any observer is told.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/lines/compact_text.h"
#include "engine/lines/line_store.h"

namespace tally {
namespace {

using testing::ElementsAre;

TEST(CompactText, KeepsShortAndLongTextsThroughCopyMoveAndSelfAssignment) {
    const std::string longText(40, 'x');
    // The lengths run from empty to 40 characters, so both the inline storage and the heap storage
    // named at the self-assignments below are covered by the copy, move and assignment checks.
    for (const std::string& text : {std::string(), std::string("T(12)"), std::string(15, 'a'),
                                    std::string(16, 'b'), longText}) {
        TCompactText original(text);
        TCompactText copy(original);
        TCompactText moved(std::move(original));
        EXPECT_EQ(copy.View(), text);
        EXPECT_EQ(moved.View(), text);
        EXPECT_TRUE(original.IsEmpty());  // NOLINT(bugprone-use-after-move): moved-from is empty
        // Copy assignment onto an object that already holds the same text must leave it unchanged.
        copy = moved;
        EXPECT_EQ(copy.View(), text);
    }
    TCompactText aliased(longText);
    aliased.Assign(aliased.View().substr(30));  // shrinks from the heap to inline storage
    EXPECT_EQ(aliased.View(), std::string(10, 'x'));
    aliased.Assign(longText);
    aliased.Assign(aliased.View().substr(1));  // stays on the heap
    EXPECT_EQ(aliased.View(), std::string(39, 'x'));
    TCompactText inlineAliased("abcdefghij");
    inlineAliased.Assign(inlineAliased.View().substr(3));  // overlaps itself in inline storage
    EXPECT_EQ(inlineAliased.View(), "defghij");
    // A slice taken from the middle of the current text is moved to the front of the same inline
    // buffer.
    inlineAliased.Assign(inlineAliased.View().substr(1, 2));
    EXPECT_EQ(inlineAliased.View(), "ef");
}

// Lines "L0".."Ln" in Entries, each with the annotation "A<i>", SDP i and height 10 + i.
TLineStore NumberedLines(int count) {
    TLineStore lines;
    lines.InsertLines(0, count);
    for (LineIndex i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        lines.SetEntries(i, "L" + n);
        lines.SetCell(i, TLineColumn::Annotations, "A" + n);
        lines.SetProperty(i, "SDP", n);
        lines.SetRowHeight(i, 10 + i);
    }
    return lines;
}

// Checks that each line carries its own annotation, property and height along.
std::vector<std::string> Order(const TLineStore& lines) {
    std::vector<std::string> order;
    for (LineIndex i = 0; i < lines.LineCount(); ++i) {
        const std::string entries(lines.Entries(i));
        const std::string n = entries.substr(1);
        EXPECT_EQ(lines.Annotations(i), "A" + n);
        EXPECT_EQ(lines.Property(i, "SDP"), n);
        EXPECT_EQ(lines.RowHeight(i), 10 + std::stoi(n));
        order.push_back(entries);
    }
    return order;
}

TEST(LineStore, WholeLinesMoveWithTheirCellsPropertiesAndHeights) {
    TLineStore lines = NumberedLines(5);
    lines.MoveLines(3, 2, 0);
    EXPECT_THAT(Order(lines), ElementsAre("L3", "L4", "L0", "L1", "L2"));
    lines.MoveLines(0, 1, 4);
    EXPECT_THAT(Order(lines), ElementsAre("L4", "L0", "L1", "L2", "L3"));
    lines.SwapLines(0, 4);
    EXPECT_THAT(Order(lines), ElementsAre("L3", "L0", "L1", "L2", "L4"));
    // Two lines starting at 1 (L0 and L1) are removed from L3, L0, L1, L2, L4.
    lines.RemoveLines(1, 2);
    EXPECT_THAT(Order(lines), ElementsAre("L3", "L2", "L4"));
    // The table becomes L3, blank, blank, L2, L4. Order is not used here because a blank line has
    // no number after its "L" to read, so the new lines are checked directly: no text, no property
    // list and height 0. L4 keeps its height of 14.
    lines.InsertLines(1, 2);
    EXPECT_EQ(lines.LineCount(), 5);
    EXPECT_EQ(lines.Entries(1), "");
    EXPECT_EQ(lines.Params(2), nullptr);
    EXPECT_EQ(lines.RowHeight(2), 0);
    EXPECT_EQ(lines.Entries(3), "L2");
    EXPECT_EQ(lines.RowHeight(4), 14);
}

// Long tables are stored in blocks of rows: edits that cross block boundaries, and lines
// appended after a table shrank, must behave as on a plain list.
TEST(LineStore, EditsAcrossRowBlocksMatchAPlainList) {
    TLineStore lines;
    std::vector<std::string> model;
    const auto expectSame = [&](const char* step) {
        ASSERT_EQ(lines.LineCount(), static_cast<LineIndex>(model.size())) << step;
        for (LineIndex i = 0; i < lines.LineCount(); ++i) {
            ASSERT_EQ(lines.Entries(i), model[static_cast<std::size_t>(i)]) << step << ", line " << i;
        }
    };
    // Long enough that the inserts, removals and moves below reach more than one row block.
    lines.InsertLines(0, 1300);
    for (LineIndex i = 0; i < 1300; ++i) {
        model.push_back("L" + std::to_string(i));
        lines.SetEntries(i, model.back());
    }
    lines.InsertLines(500, 30);
    model.insert(model.begin() + 500, 30, "");
    expectSame("insert across a block end");
    lines.RemoveLines(1000, 40);
    model.erase(model.begin() + 1000, model.begin() + 1040);
    expectSame("remove across a block end");
    lines.MoveLines(10, 20, 1200);
    std::rotate(model.begin() + 10, model.begin() + 30, model.begin() + 1220);
    expectSame("move forward into another block");
    lines.MoveLines(1100, 50, 3);
    std::rotate(model.begin() + 3, model.begin() + 1100, model.begin() + 1150);
    expectSame("move backward into another block");
    // The count runs past the end and is cut to it, leaving 400 lines. The 700 lines then appended
    // must read blank even where the blocks held text before.
    lines.RemoveLines(400, 2000);
    model.resize(400);
    lines.InsertLines(400, 700);
    model.resize(1100);
    expectSame("lines appended after shrinking are blank");
}

TEST(LineStore, RefusesRangesOutsideTheTable) {
    TLineStore lines = NumberedLines(3);
    // With three lines, 3 is the last place an insert may go; 4 and -1 are refused.
    lines.InsertLines(4, 1);
    lines.InsertLines(-1, 1);
    lines.MoveLines(2, 2, 0);
    lines.MoveLines(0, 1, 3);
    lines.SwapLines(0, 3);
    lines.RemoveLines(3, 1);
    EXPECT_THAT(Order(lines), ElementsAre("L0", "L1", "L2"));
    lines.RemoveLines(1, 100);  // cut to the table's end
    EXPECT_THAT(Order(lines), ElementsAre("L0"));
}

TEST(LineStore, CellsReadEmptyOutsideTheTableAndKeepLongTexts) {
    TLineStore lines;
    lines.InsertLines(0, 1);
    const std::string annotation(200, 'n');
    lines.SetCell(0, TLineColumn::Annotations, annotation);
    lines.SetCell(0, TLineColumn::Links, "<- T3");
    lines.SetCell(0, TLineColumn::TableColumns, "4");
    lines.SetCell(0, TLineColumn::RunningTotal, "1,234,567,890.12");
    lines.SetIndicator(0, "T(12)");
    EXPECT_EQ(lines.Annotations(0), annotation);
    EXPECT_EQ(lines.Links(0), "<- T3");
    EXPECT_EQ(lines.TableColumns(0), "4");
    EXPECT_EQ(lines.RunningTotal(0), "1,234,567,890.12");
    EXPECT_EQ(lines.Indicator(0), "T(12)");
    // Both -1 and 1 lie outside a one-line table, so every read falls back to an empty or zero
    // value.
    for (LineIndex outside : {-1, 1}) {
        EXPECT_EQ(lines.Entries(outside), "");
        EXPECT_EQ(lines.Annotations(outside), "");
        EXPECT_EQ(lines.KindOf(outside), '\0');
        EXPECT_FALSE(lines.InGroup(outside, LineGroup::kEntryLine));
        EXPECT_EQ(lines.RowHeight(outside), 0);
    }
}

// Each notice is stored as its name and two numbers. Columns appear as their enum values, and a
// height notice uses 0 as its second number.
struct RecordingObserver : TLineObserver {
    std::vector<std::string> events;
    void BeforeLinesInserted(LineIndex first, LineIndex count) override { Add("before insert", first, count); }
    void LinesInserted(LineIndex first, LineIndex count) override { Add("insert", first, count); }
    void BeforeLinesRemoved(LineIndex first, LineIndex count) override { Add("before remove", first, count); }
    void LinesRemoved(LineIndex first, LineIndex count) override { Add("remove", first, count); }
    void CellChanged(LineIndex line, TLineColumn column) override {
        Add("cell", line, static_cast<int>(column));
    }
    void LinesChanged(LineIndex first, LineIndex last) override { Add("lines", first, last); }
    void RowHeightChanged(LineIndex line) override { Add("height", line, 0); }
    void Add(const char* what, int a, int b) {
        events.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
    }
};

TEST(LineStore, TellsObserversWhatChanged) {
    TLineStore lines;
    RecordingObserver observer;
    lines.AddObserver(&observer);
    lines.InsertLines(0, 3);
    lines.SetEntries(1, "+5");
    lines.SetCell(2, TLineColumn::Annotations, "note");
    lines.SetProperty(0, "TT", "DE");
    lines.SetRowHeight(2, 30);
    lines.SetRowHeight(2, 30);  // unchanged: no event
    lines.MoveLines(2, 1, 0);
    lines.RemoveLines(1, 5);
    lines.RemoveObserver(&observer);
    lines.InsertLines(0, 1);
    // The expected list shows Entries as column 0 and Annotations as column 4. A property change
    // and a move each give a single lines notice (0 to 0, then 0 to 2) with no insert or remove
    // notice. Removing 5 lines from 1 is cut to the 2 that exist. The repeated height and the
    // insert made after the observer was removed give no notice.
    EXPECT_THAT(observer.events,
                ElementsAre("before insert 0 3", "insert 0 3", "cell 1 0", "cell 2 4", "lines 0 0", "height 2 0",
                            "lines 0 2", "before remove 1 2", "remove 1 2"));
}

// What is derived from the lines is kept until the change count moves: every change moves it
// by exactly one before the observers hear of it, refused and unchanged edits leave it, and
// lines moved in from another store move it past both stores' counts.
TEST(LineStore, EveryChangeMovesTheChangeCountByOne) {
    struct Step {
        const char* name;
        std::function<void(TLineStore&)> change;
        // The amount by which the change count must rise for this step, 0 or 1.
        int moves;
    };
    const Step steps[] = {
        {"insert", [](TLineStore& l) { l.InsertLines(1, 2); }, 1},
        {"entries", [](TLineStore& l) { l.SetEntries(0, "+1"); }, 1},
        {"indicator", [](TLineStore& l) { l.SetIndicator(1, "T"); }, 1},
        {"annotation", [](TLineStore& l) { l.SetCell(2, TLineColumn::Annotations, "note"); }, 1},
        {"property", [](TLineStore& l) { l.SetProperty(0, LineKey::kSeriesType, "gro"); }, 1},
        {"property list", [](TLineStore& l) { l.SetParamsText(1, "TT=DE,SDP=2"); }, 1},
        {"row height", [](TLineStore& l) { l.SetRowHeight(2, 30); }, 1},
        {"move", [](TLineStore& l) { l.MoveLines(0, 1, 2); }, 1},
        {"swap", [](TLineStore& l) { l.SwapLines(0, 1); }, 1},
        {"remove", [](TLineStore& l) { l.RemoveLines(2, 5); }, 1},
        {"unchanged row height", [](TLineStore& l) { l.SetRowHeight(0, l.RowHeight(0)); }, 0},
        {"outside the table", [](TLineStore& l) { l.SetEntries(9, "+1"); }, 0},
        {"nothing to insert", [](TLineStore& l) { l.InsertLines(0, 0); }, 0},
        {"reads", [](TLineStore& l) { (void)l.Entries(0), (void)l.Property(0, LineKey::kSeriesType); }, 0},
    };
    TLineStore lines;
    lines.InsertLines(0, 3);
    // The observer reads the count while it is being notified, proving the count has already
    // moved. Only notices sent after a change are overridden; notices sent before a change are
    // left out.
    struct CountAtNotice : TLineObserver {
        const TLineStore* lines = nullptr;
        std::vector<std::uint64_t> seen;
        void LinesInserted(LineIndex, LineIndex) override { seen.push_back(lines->ChangeCount()); }
        void LinesRemoved(LineIndex, LineIndex) override { seen.push_back(lines->ChangeCount()); }
        void CellChanged(LineIndex, TLineColumn) override { seen.push_back(lines->ChangeCount()); }
        void LinesChanged(LineIndex, LineIndex) override { seen.push_back(lines->ChangeCount()); }
        void RowHeightChanged(LineIndex) override { seen.push_back(lines->ChangeCount()); }
    } observer;
    observer.lines = &lines;
    lines.AddObserver(&observer);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::uint64_t before = lines.ChangeCount();
        observer.seen.clear();
        step.change(lines);
        EXPECT_EQ(lines.ChangeCount(), before + step.moves);
        for (const std::uint64_t seen : observer.seen) EXPECT_EQ(seen, before + step.moves);
    }
    lines.RemoveObserver(&observer);

    TLineStore other;
    for (int i = 0; i < 10; ++i) other.InsertLines(0, 1);
    // The highest count is taken before the move, since other is left moved-from afterwards.
    const std::uint64_t highest = std::max(lines.ChangeCount(), other.ChangeCount());
    // After taking other's lines, the count must pass both old counts, so anything derived under
    // either store's earlier count is not taken as current.
    lines = std::move(other);
    EXPECT_GT(lines.ChangeCount(), highest);
}

}  // namespace
}  // namespace tally
