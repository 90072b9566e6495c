#pragma once
// One bit per tape line, kept in 64-bit words, that moves with the lines as they are inserted
// and removed: inserting or removing shifts the bits after the place a word at a time. A second
// level holds a bit per word that has a bit set, so finding the first set bit of a stretch reads
// a summary word per 4,096 lines and then the one word that holds it. For flags most lines do
// not carry, where a walk over the rows would cost too much and a sorted list of lines would be
// rewritten line by line when a block of flagged lines is inserted and then filled.

#include <cstdint>
#include <vector>

#include "engine/lines/sorted_line_set.h"

namespace tally {

class TLineBits {
public:
    LineIndex Size() const { return size_; }
    // False outside 0..Size()-1.
    bool Test(LineIndex line) const;
    // Ignored outside 0..Size()-1.
    void Set(LineIndex line, bool value);
    // Size() clear bits, every one.
    void Reset(LineIndex size);
    // count clear bits so that the first has index at (0..Size()); the bits from at move up.
    void Insert(LineIndex at, LineIndex count);
    // Removes count bits from first (cut to the end); the bits after them move down.
    void Erase(LineIndex first, LineIndex count);
    // The first (last) set bit in first..last (cut to 0..Size()-1); kNoLine when none.
    LineIndex FindFirst(LineIndex first, LineIndex last) const;
    LineIndex FindLast(LineIndex first, LineIndex last) const;

private:
    // Up to 64 bits from pos, the first in the lowest bit; they must lie within Size().
    std::uint64_t Read(LineIndex pos, int count) const;
    void Write(LineIndex pos, int count, std::uint64_t bits);
    // Keeps the bits past Size() clear, so Read and FindFirst never see them set.
    void ClearTail();
    // Sets the summary bits of the words from `word` on afresh.
    void Summarize(std::size_t word);
    // The first (last) word in from..to (to..from) with a bit set; the largest size_t when none.
    std::size_t NextSetWord(std::size_t from, std::size_t to) const;
    std::size_t PreviousSetWord(std::size_t from, std::size_t to) const;

    std::vector<std::uint64_t> words_;
    // Bit w of the summary is set when words_[w] has a bit set.
    std::vector<std::uint64_t> summary_;
    LineIndex size_ = 0;
};

}  // namespace tally
