#pragma once
// Which entry lines of a tape may hold an entry their series does not take, kept current as the
// lines change, so that asking whether every entry of a stretch is valid (the copy tests, the
// series state the status panel shows after every key) costs a search among the flagged lines
// instead of a walk over the rows.
//
// A line is flagged when it is an entry line and the series its own series type names does not
// take its entry. A line of an embedded series, or one whose series type no series has, is
// always flagged: which series it belongs to depends on the lines around it, so a query asks
// the tape about it. Every line not flagged is valid. The flags follow each change the lines
// report; a change they do not report (another store's lines moved in) or new number format
// settings make the next query flag every line afresh.

#include <cstdint>

#include "engine/lines/line_bits.h"
#include "engine/lines/line_store.h"

namespace tally {

class TCalculator;

class TEntryValidity final : public TLineObserver {
public:
    // Follows the tape's lines from now on; the flags are first set by the first query.
    TEntryValidity(TLineStore& lines, const TCalculator& tape);
    ~TEntryValidity() override;
    TEntryValidity(const TEntryValidity&) = delete;
    TEntryValidity& operator=(const TEntryValidity&) = delete;

    // Every entry line from first to last, the open last line excepted, holds an entry that
    // the series claiming it takes (TCalculator::IsValidEntryAt).
    bool AreEntriesValid(LineIndex first, LineIndex last) const;

    void LinesInserted(LineIndex first, LineIndex count) override;
    void LinesRemoved(LineIndex first, LineIndex count) override;
    void CellChanged(LineIndex line, TLineColumn column) override;
    void LinesChanged(LineIndex first, LineIndex last) override;
    void RowHeightChanged(LineIndex line) override;

private:
    bool IsFlagged(LineIndex line) const;
    void Reflag(LineIndex first, LineIndex last) const;
    // Brings the flags up to date before a query: every line afresh unless they followed every
    // change and the number format settings are those they were set under.
    void Follow() const;
    // Whether the flags can follow the change just reported; if not, the next query sets them
    // afresh.
    bool CanFollow();
    // After a change the flags followed.
    void Followed();

    TLineStore& lines_;
    const TCalculator& tape_;
    mutable TLineBits flagged_;
    mutable bool current_ = false;
    mutable std::uint64_t linesChangeCount_ = 0;
    mutable std::uint64_t settingsGeneration_ = 0;
};

}  // namespace tally
