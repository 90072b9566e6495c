// Snapshots of a line store: what a snapshot reads stays as it was taken while the store goes
// on changing (each block of rows the store shares with it is copied before it changes), and
// the store changes as it would without a snapshot.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/lines/line_store.h"

namespace tally {
namespace {

// Three blocks of rows and a bit: changes reach the first, a middle and the last block.
constexpr LineIndex kLineCount = 1300;

void Fill(TLineStore& lines) {
    lines.InsertLines(0, kLineCount);
    for (LineIndex line = 0; line < kLineCount; ++line) {
        lines.SetEntries(line, std::to_string(line));
        lines.SetIndicator(line, "+");
        if (line % 97 == 0) lines.SetCell(line, TLineColumn::Annotations, "note " + std::to_string(line));
        if (line % 89 == 0) lines.SetParamsText(line, "TCID=A" + std::to_string(line));
    }
}

// What the file writer reads of every line, from a store or a snapshot.
template <class Lines>
std::string Written(const Lines& lines) {
    std::string text;
    for (LineIndex line = 0; line < lines.LineCount(); ++line) {
        const TCalcParams* params = lines.Params(line);
        text += std::string(lines.Entries(line)) + "|" + std::string(lines.Indicator(line)) + "|" +
                (params ? params->Text() : "") + "|" + std::string(lines.Annotations(line)) + "\n";
    }
    return text;
}

struct TSnapshotCase {
    const char* Name;
    std::function<void(TLineStore&)> Change;
};

class LineSnapshotTest : public ::testing::TestWithParam<TSnapshotCase> {};

TEST_P(LineSnapshotTest, KeepsTheLinesAsTakenAndTheStoreChangesAsWithoutOne) {
    TLineStore lines;
    TLineStore twin;
    Fill(lines);
    Fill(twin);
    const std::string before = Written(lines);
    const TLineSnapshot snapshot = lines.Snapshot();
    GetParam().Change(lines);
    GetParam().Change(twin);
    const std::string after = Written(lines);
    ASSERT_NE(after, before);
    EXPECT_EQ(after, Written(twin));
    EXPECT_EQ(Written(snapshot), before);
    EXPECT_EQ(Written(lines.Snapshot()), after);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, LineSnapshotTest,
    ::testing::Values(
        TSnapshotCase{"CellsInFirstAndLastBlocks", [](TLineStore& l) {
                          l.SetEntries(0, "first");
                          l.SetCell(kLineCount - 1, TLineColumn::Annotations, "last note");
                          // A row's rare cells are its own after the copy.
                          l.SetCell(97, TLineColumn::Annotations, "changed note");
                          l.SetProperty(89, LineKey::kTableColumnId, "B9");
                      }},
        TSnapshotCase{"InsertInTheMiddle", [](TLineStore& l) {
                          l.InsertLines(600, 3);
                          l.SetEntries(601, "inserted");
                      }},
        TSnapshotCase{"RemoveAcrossBlocks", [](TLineStore& l) { l.RemoveLines(500, 30); }},
        TSnapshotCase{"AppendIntoNewBlock", [](TLineStore& l) {
                          l.InsertLines(l.LineCount(), 600);
                          l.SetEntries(l.LastLine(), "end");
                      }},
        TSnapshotCase{"MoveAndSwapAcrossBlocks", [](TLineStore& l) {
                          l.MoveLines(10, 5, 1100);
                          l.SwapLines(0, 1200);
                      }},
        TSnapshotCase{"RemoveAll", [](TLineStore& l) { l.RemoveLines(0, l.LineCount()); }}),
    [](const ::testing::TestParamInfo<TSnapshotCase>& info) { return std::string(info.param.Name); });

TEST(LineSnapshot, OutlivesItsStore) {
    std::string before;
    const TLineSnapshot snapshot = [&before] {
        TLineStore lines;
        Fill(lines);
        before = Written(lines);
        return lines.Snapshot();
    }();
    EXPECT_EQ(Written(snapshot), before);
}

}  // namespace
}  // namespace tally
