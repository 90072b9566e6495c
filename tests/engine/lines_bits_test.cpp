// The per-line bits move word by word: every insert, removal and search must give what a plain
// list of booleans gives, at word boundaries and across them, and across the summary's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/lines/line_bits.h"

namespace tally {
namespace {

void ExpectSame(const TLineBits& bits, const std::vector<bool>& model, const std::string& step) {
    ASSERT_EQ(bits.Size(), static_cast<LineIndex>(model.size())) << step;
    for (LineIndex i = 0; i < bits.Size(); ++i) {
        ASSERT_EQ(bits.Test(i), model[static_cast<std::size_t>(i)]) << step << ", bit " << i;
    }
    EXPECT_FALSE(bits.Test(-1));
    EXPECT_FALSE(bits.Test(bits.Size()));
}

LineIndex ModelFindFirst(const std::vector<bool>& model, LineIndex first, LineIndex last) {
    for (LineIndex i = std::max(first, 0); i <= last && i < static_cast<LineIndex>(model.size()); ++i) {
        if (model[static_cast<std::size_t>(i)]) return i;
    }
    return kNoLine;
}

LineIndex ModelFindLast(const std::vector<bool>& model, LineIndex first, LineIndex last) {
    for (LineIndex i = std::min(last, static_cast<LineIndex>(model.size()) - 1); i >= std::max(first, 0); --i) {
        if (model[static_cast<std::size_t>(i)]) return i;
    }
    return kNoLine;
}

// Random edits of a short table with blocks around a word, so that blocks land on and across
// word boundaries, and of a long sparse one with blocks and searches of thousands of lines, so
// that they cross the summary's words too.
struct RandomEdits {
    const char* name;
    unsigned seed;
    LineIndex size;
    LineIndex maxBlock;
    LineIndex maxSpan;
    int steps;
    int setOneIn;  // a Set step sets the bit once in so many
};

TEST(LineBits, InsertsRemovalsAndSearchesMatchAPlainList) {
    const RandomEdits cases[] = {
        {"short", 29, 300, 140, 200, 3000, 3},
        {"long and sparse", 30, 20000, 9000, 30000, 600, 40},
    };
    for (const RandomEdits& test : cases) {
        SCOPED_TRACE(test.name);
        std::mt19937 random(test.seed);
        const auto below = [&random](int n) { return static_cast<LineIndex>(random() % static_cast<unsigned>(n)); };
        TLineBits bits;
        std::vector<bool> model;
        bits.Reset(test.size);
        model.assign(static_cast<std::size_t>(test.size), false);
        for (int step = 0; step < test.steps; ++step) {
            const LineIndex size = bits.Size();
            switch (below(5)) {
            case 0:
            case 1: {
                const LineIndex line = below(size + 1);
                const bool value = below(test.setOneIn) == 0;
                bits.Set(line, value);
                if (line < size) model[static_cast<std::size_t>(line)] = value;
                break;
            }
            case 2: {
                const LineIndex at = below(size + 1);
                const LineIndex count = 1 + below(test.maxBlock);
                bits.Insert(at, count);
                model.insert(model.begin() + at, static_cast<std::size_t>(count), false);
                break;
            }
            case 3: {
                if (size == 0) break;
                const LineIndex first = below(size);
                const LineIndex count = 1 + below(test.maxBlock);
                bits.Erase(first, count);
                model.erase(model.begin() + first, model.begin() + std::min(first + count, size));
                break;
            }
            default: {
                const LineIndex first = below(size + 10) - 5;
                const LineIndex last = first + below(test.maxSpan);
                ASSERT_EQ(bits.FindFirst(first, last), ModelFindFirst(model, first, last))
                    << "step " << step << ", " << first << ".." << last;
                ASSERT_EQ(bits.FindLast(first, last), ModelFindLast(model, first, last))
                    << "step " << step << ", " << first << ".." << last;
            }
            }
            ExpectSame(bits, model, "step " + std::to_string(step));
        }
    }
}

TEST(LineBits, EdgesOfTheTable) {
    TLineBits bits;
    EXPECT_EQ(bits.FindFirst(0, 10), kNoLine);
    EXPECT_EQ(bits.FindLast(0, 10), kNoLine);
    bits.Insert(0, 64);
    bits.Set(63, true);
    bits.Set(64, true);  // outside: ignored
    EXPECT_EQ(bits.Size(), 64);
    EXPECT_EQ(bits.FindFirst(0, 63), 63);
    EXPECT_EQ(bits.FindFirst(63, 63), 63);
    EXPECT_EQ(bits.FindLast(0, 200), 63);
    EXPECT_EQ(bits.FindLast(0, 62), kNoLine);
    EXPECT_EQ(bits.FindFirst(64, 100), kNoLine);
    EXPECT_EQ(bits.FindFirst(10, 5), kNoLine);
    bits.Insert(65, 3);  // past the end: refused
    bits.Insert(-1, 3);
    EXPECT_EQ(bits.Size(), 64);
    bits.Insert(64, 1);  // appended, clear
    EXPECT_FALSE(bits.Test(64));
    bits.Erase(0, 63);
    EXPECT_EQ(bits.Size(), 2);
    EXPECT_TRUE(bits.Test(0));
    EXPECT_FALSE(bits.Test(1));
    bits.Erase(1, 100);  // cut to the end
    EXPECT_EQ(bits.Size(), 1);
    bits.Erase(1, 1);  // outside: refused
    EXPECT_EQ(bits.Size(), 1);
    EXPECT_EQ(bits.FindFirst(-5, 5), 0);
}

}  // namespace
}  // namespace tally
