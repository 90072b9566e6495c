/*
 * Checks that a TLineStore's structural-line index gives the same answers to
 * StructuralLineAtOrBefore and StructuralLineAtOrAfter as a plain scan of the rows. It checks this
 * after every step of a list of edits, and again after the store is moved. Tables are built from a
 * string of one-character indicators, and each edit is a Step that Apply turns into one store
 * call. After each step, ExpectIndexMatchesRows works out the expected answers by scanning with
 * InGroup. KindsOf then reads the kinds back so the final table can be compared with the expected
 * string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lines/line_store.h"

namespace tally {
namespace {

// A table whose line i has the indicator kinds[i] (a blank is an entry line).
TLineStore LinesOfKinds(std::string_view kinds) {
    TLineStore lines;
    // InsertLines(0, n) on the empty store adds all n lines, and the indicators are set
    // afterwards, one character each, so "( Z" gives lines "(", " " and "Z".
    lines.InsertLines(0, static_cast<LineIndex>(kinds.size()));
    for (LineIndex i = 0; i < lines.LineCount(); ++i) {
        lines.SetIndicator(i, std::string(1, kinds[static_cast<std::size_t>(i)]));
    }
    return lines;
}

std::string KindsOf(const TLineStore& lines) {
    std::string kinds;
    // Each line adds KindOf(i); the re-kind case expects an indicator of "T(3)" to read back as T
    // and "Zz" as Z, so only the first character of an indicator shows in this string.
    for (LineIndex i = 0; i < lines.LineCount(); ++i) kinds += lines.KindOf(i);
    return kinds;
}

// A line counts only if it is in the asked group and is also structural, so a group that names a
// kind outside kStructuralKinds, as "Z " may, is never expected to find lines of that kind.
bool IsFound(const TLineStore& lines, LineIndex line, std::string_view group) {
    return lines.InGroup(line, group) && lines.InGroup(line, TLineStore::kStructuralKinds);
}

// Compares the index's answers with a scan of the rows, from every line and just outside
// the table, for the whole structural group and narrower ones, which are answered from the
// lines of their own kinds when the nearest structural line is of another kind.
void ExpectIndexMatchesRows(const TLineStore& lines, const std::string& context) {
    for (std::string_view group : {TLineStore::kStructuralKinds, std::string_view("("), std::string_view(")"),
                                   std::string_view("Zz]}>[{<"), std::string_view(")Z"), std::string_view("]}"),
                                   std::string_view("[{"), std::string_view("{"), std::string_view("z>"),
                                   std::string_view("Z ")}) {
        for (LineIndex from = -1; from <= lines.LineCount(); ++from) {
            LineIndex before = kNoLine;
            for (LineIndex i = std::min(from, lines.LastLine()); i >= 0; --i) {
                if (IsFound(lines, i, group)) {
                    before = i;
                    break;
                }
            }
            LineIndex after = kNoLine;
            for (LineIndex i = std::max(from, 0); i < lines.LineCount(); ++i) {
                if (IsFound(lines, i, group)) {
                    after = i;
                    break;
                }
            }
            const std::string where = context + ", group \"" + std::string(group) + "\", from " + std::to_string(from);
            EXPECT_EQ(lines.StructuralLineAtOrBefore(from, group), before) << where;
            EXPECT_EQ(lines.StructuralLineAtOrAfter(from, group), after) << where;
        }
    }
}

enum class Op { Kind, Insert, Remove, Move, Swap };

// One edit: a, b and c hold the store call's arguments in the order Apply passes them, and
// indicator is read only for Op::Kind.
struct Step {
    Op op;
    LineIndex a = 0;
    LineIndex b = 0;
    LineIndex c = 0;
    std::string indicator = {};
};

void Apply(TLineStore& lines, const Step& step) {
    switch (step.op) {
        case Op::Kind: lines.SetIndicator(step.a, step.indicator); break;
        case Op::Insert: lines.InsertLines(step.a, step.b); break;
        case Op::Remove: lines.RemoveLines(step.a, step.b); break;
        case Op::Move: lines.MoveLines(step.a, step.b, step.c); break;
        case Op::Swap: lines.SwapLines(step.a, step.b); break;
    }
}

Step Kind(LineIndex line, std::string indicator) { return {Op::Kind, line, 0, 0, std::move(indicator)}; }
Step Insert(LineIndex at, LineIndex count) { return {Op::Insert, at, count}; }
Step Remove(LineIndex first, LineIndex count) { return {Op::Remove, first, count}; }
Step Move(LineIndex first, LineIndex count, LineIndex to) { return {Op::Move, first, count, to}; }
Step Swap(LineIndex a, LineIndex b) { return {Op::Swap, a, b}; }

struct IndexCase {
    const char* name;
    std::string start;
    std::vector<Step> steps;
    std::string end;
};

TEST(StructuralIndex, FollowsEveryKindOfEditAtTheEndsAndInTheMiddle) {
    const IndexCase cases[] = {
        {"append at the end", "  Z",
         {Insert(3, 1), Kind(3, "("), Insert(4, 2), Kind(5, ")"), Insert(6, 1), Kind(6, "Z")},
         "  Z( )Z"},
        {"insert at the start, in the middle and at the end", "(  )Z",
         {Insert(0, 2), Insert(4, 1), Insert(8, 1), Kind(8, "[")},
         "  (   )Z["},
        {"remove at the start, across structural lines and past the end", "Z ( ) z [ ]",
         {Remove(0, 1), Remove(3, 3), Remove(5, 100), Remove(0, 1)},
         "(  ["},
        {"move forward, backward, to the start and to the end", "(Z ) [ ]",
         {Move(0, 2, 4), Move(5, 2, 1), Move(6, 2, 0), Move(0, 1, 7)},
         "] Z ) [("},
        {"swap structural with entry, structural with structural, entry with entry", "( Z )",
         {Swap(0, 1), Swap(0, 4), Swap(1, 3), Swap(2, 2)},
         ") Z( "},
        {"re-kind between structural kinds, to and from entries, empty and long indicators", " Z( )",
         {Kind(1, ")"), Kind(2, " "), Kind(0, "<"), Kind(4, ""), Kind(3, "T(3)"), Kind(1, "Zz"), Kind(4, "z")},
         "<Z Tz"},
        {"range openings and closings among zero totals, re-kinded, moved and removed", "Z[Z]Z{Z}Z",
         {Kind(1, "Z"), Kind(2, "{"), Move(0, 3, 5), Swap(0, 8), Kind(3, "["), Remove(4, 2), Insert(0, 1)},
         " ZZ{[Z{]"},
        {"runs of one kind between the kinds searched for", "(ZZZ)zz[ZZ]",
         {Kind(2, ")"), Insert(5, 2), Kind(5, "("), Remove(0, 1), Move(0, 3, 7), Swap(1, 9), Kind(3, "")},
         ")Z  z[ZZ)(Z]"},
        {"edits outside the table change nothing", "( Z",
         {Insert(-1, 1), Insert(4, 1), Remove(3, 1), Remove(-1, 2), Move(0, 2, 2), Move(-1, 1, 0), Swap(0, 3),
          Kind(3, "Z"), Kind(-1, "(")},
         "( Z"},
    };
    for (const IndexCase& test : cases) {
        TLineStore lines = LinesOfKinds(test.start);
        ExpectIndexMatchesRows(lines, std::string(test.name) + ", start");
        for (std::size_t i = 0; i < test.steps.size(); ++i) {
            Apply(lines, test.steps[i]);
            ExpectIndexMatchesRows(lines, std::string(test.name) + ", after step " + std::to_string(i + 1));
        }
        EXPECT_EQ(KindsOf(lines), test.end) << test.name;
    }
}

TEST(StructuralIndex, MovesWithTheStore) {
    TLineStore source = LinesOfKinds(" ( )Z");
    TLineStore moved(std::move(source));
    ExpectIndexMatchesRows(moved, "move-constructed");
    TLineStore assigned = LinesOfKinds("Z");
    assigned = std::move(moved);
    ExpectIndexMatchesRows(assigned, "move-assigned");
    EXPECT_EQ(assigned.StructuralLineAtOrBefore(10, "Z"), 4);
}

}  // namespace
}  // namespace tally
