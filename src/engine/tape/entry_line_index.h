#pragma once
// Flags of a tape's lines that the tests over a series, a segment or the whole tape look for,
// kept current as the lines change, so that such a test (the copy, sort, insert and range
// tests of the menus, the series state the status panel shows after every key) costs a
// search among the flagged lines instead of a walk over the rows:
//
//   NotEntry            the line is no entry line;
//   Blank               an entry line with an empty entry;
//   NotANumber          an entry line whose entry is a text that is no entry number (operators
//                       alone included);
//   UnknownSeries       an entry line outside the embedded series type whose series type names
//                       no series of the tape;
//   Embedded            an entry line of the embedded series type: the series it belongs to
//                       comes from the lines around it;
//   StrayOwner          a line an embedded series would take a series type from that names no
//                       series of the tape: after a ")", any such type (the embedded one too);
//                       before a "(", any such type but the embedded one;
//   Unsortable          an entry line whose operator is other than "+" or "-", or that holds
//                       no number after its operators;
//   OpenMultiplication  an entry line with a multiplicative operator whose next line is no
//                       separator line.
//
// Every line with the property is flagged; a search confirms the lines it finds with the exact
// test where a flag is wider than it. While no line of the tape is a StrayOwner, every entry of
// an embedded series belongs to a series of the tape, so that the validity of a stretch needs
// no look at its embedded entries beyond their texts; otherwise it looks at the embedded series
// next to the StrayOwner lines of the stretch and at its ends. The flags follow each change the lines
// report; a change they do not report (another store's lines moved in) or new number format
// settings make the next search set them afresh.

#include <array>
#include <cstdint>

#include "engine/lines/line_bits.h"
#include "engine/lines/line_store.h"

namespace tally {

class TCalculator;

enum class TEntryFlag {
    NotEntry,
    Blank,
    NotANumber,
    UnknownSeries,
    Embedded,
    StrayOwner,
    Unsortable,
    OpenMultiplication,
};

class TEntryLineIndex final : public TLineObserver {
public:
    // Follows the tape's lines from now on; the flags are first set by the first search.
    TEntryLineIndex(TLineStore& lines, const TCalculator& tape);
    ~TEntryLineIndex() override;
    TEntryLineIndex(const TEntryLineIndex&) = delete;
    TEntryLineIndex& operator=(const TEntryLineIndex&) = delete;

    // The first (last) flagged line in first..last; kNoLine when none.
    LineIndex FirstFlagged(TEntryFlag flag, LineIndex first, LineIndex last) const;
    LineIndex LastFlagged(TEntryFlag flag, LineIndex first, LineIndex last) const;
    // Some flagged line in first..last passes the test.
    template <class Test>
    bool AnyFlagged(TEntryFlag flag, LineIndex first, LineIndex last, Test test) const {
        for (LineIndex line = FirstFlagged(flag, first, last); line != kNoLine;
             line = FirstFlagged(flag, line + 1, last)) {
            if (test(line)) return true;
        }
        return false;
    }
    // Every entry line from first to last, the open last line excepted, holds an entry that
    // the series claiming it takes (TCalculator::IsValidEntryAt).
    bool AreEntriesValid(LineIndex first, LineIndex last) const;
    // Whether the flags stand for the lines as they are, so that no search sets them afresh.
    bool IsCurrent() const;
    // Sets the flags now unless they are current: a load does it, so that the first key or
    // menu opening after it does not walk the tape.
    void Prepare() const { Follow(); }

    void LinesInserted(LineIndex first, LineIndex count) override;
    void LinesRemoved(LineIndex first, LineIndex count) override;
    void CellChanged(LineIndex line, TLineColumn column) override;
    void LinesChanged(LineIndex first, LineIndex last) override;
    void RowHeightChanged(LineIndex line) override;

private:
    static constexpr std::size_t kFlags = 8;

    TLineBits& Bits(TEntryFlag flag) const { return bits_[static_cast<std::size_t>(flag)]; }
    void Reflag(LineIndex first, LineIndex last) const;
    // Brings the flags up to date before a search: every line afresh unless they followed
    // every change and the number format settings are those they were set under.
    void Follow() const;
    // Whether the flags can follow the change just reported; if not, the next search sets
    // them afresh.
    bool CanFollow();
    // After a change the flags followed.
    void Followed();

    TLineStore& lines_;
    const TCalculator& tape_;
    mutable std::array<TLineBits, kFlags> bits_;
    mutable bool current_ = false;
    mutable std::uint64_t linesChangeCount_ = 0;
    mutable std::uint64_t settingsGeneration_ = 0;
};

}  // namespace tally
