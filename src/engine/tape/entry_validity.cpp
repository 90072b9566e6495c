/*
 * Keeps one bit per tape line, set for an entry line unless its series type names a series that
 * takes its entry, so validity queries only visit set bits. Each observer callback first checks
 * through CanFollow that the store's change count moved at most one past the recorded one, shifts
 * or refreshes the bits, then records the count. Once a report cannot be followed, current_ stays
 * false and the next AreEntriesValid rebuilds every bit in Follow.
 */
#include "engine/tape/entry_validity.h"

#include <algorithm>

#include "engine/lines/calc_params.h"
#include "engine/series/series_base.h"
#include "engine/tape/calculator.h"
#include "foundation/numbers/format_settings.h"

namespace tally {

TEntryValidity::TEntryValidity(TLineStore& lines, const TCalculator& tape) : lines_(lines), tape_(tape) {
    lines_.AddObserver(this);
}

TEntryValidity::~TEntryValidity() { lines_.RemoveObserver(this); }

bool TEntryValidity::IsFlagged(LineIndex line) const {
    const TLineStore& lines = lines_;
    // A line outside the entry group is never flagged.
    if (!lines.InGroup(line, LineGroup::kEntryLine)) return false;
    // A series type other than the embedded one names the series that claims the line.
    const TSeriesBase* series = tape_.SeriesByKind(lines.Property(line, LineKey::kSeriesType));
    return series == nullptr || !series->IsValidEntry(lines.Entries(line));
}

void TEntryValidity::Reflag(LineIndex first, LineIndex last) const {
    // A negative first starts at line zero, and lines past the bit set's size are skipped.
    for (LineIndex line = std::max(first, 0); line <= last && line < flagged_.Size(); ++line) {
        flagged_.Set(line, IsFlagged(line));
    }
}

void TEntryValidity::Follow() const {
    const TLineStore& lines = lines_;
    const std::uint64_t settings = FormatSettingsGeneration();
    if (current_ && lines.ChangeCount() == linesChangeCount_ && settings == settingsGeneration_) return;
    // Sizes the bits to the store before any line is flagged.
    flagged_.Reset(lines.LineCount());
    Reflag(0, lines.LastLine());
    current_ = true;
    linesChangeCount_ = lines.ChangeCount();
    settingsGeneration_ = settings;
}

bool TEntryValidity::CanFollow() {
    // Each change of the lines moves the count by one before it is reported (a swap reports
    // its two lines after one move); a larger step means a change went unseen.
    current_ = current_ && lines_.ChangeCount() - linesChangeCount_ <= 1;
    // A false result stays false until Follow rebuilds the bits.
    return current_;
}

void TEntryValidity::Followed() { linesChangeCount_ = lines_.ChangeCount(); }

void TEntryValidity::LinesInserted(LineIndex first, LineIndex count) {
    if (!CanFollow()) return;
    // Later bits shift first, so the new lines are then flagged at their own places.
    flagged_.Insert(first, count);
    Reflag(first, first + count - 1);
    Followed();
}

void TEntryValidity::LinesRemoved(LineIndex first, LineIndex count) {
    if (!CanFollow()) return;
    // A line's flag reads only that line, so its neighbours need no reflag.
    flagged_.Erase(first, count);
    Followed();
}

void TEntryValidity::CellChanged(LineIndex line, TLineColumn column) {
    if (!CanFollow()) return;
    if (column == TLineColumn::Entries || column == TLineColumn::Indicator) Reflag(line, line);
    Followed();
}

void TEntryValidity::LinesChanged(LineIndex first, LineIndex last) {
    if (!CanFollow()) return;
    Reflag(first, last);
    Followed();
}

void TEntryValidity::RowHeightChanged(LineIndex) {
    if (!CanFollow()) return;
    // The count is still recorded, or the next change would look like a missed step.
    Followed();
}

bool TEntryValidity::AreEntriesValid(LineIndex first, LineIndex last) const {
    Follow();
    const TLineStore& lines = lines_;
    last = std::min(last, lines.LastLine());
    for (LineIndex line = flagged_.FindFirst(first, last); line != kNoLine; line = flagged_.FindFirst(line + 1, last)) {
        // An empty final line is not checked.
        const bool openLastLine = line == lines.LastLine() && lines.Entries(line).empty();
        if (!openLastLine && !tape_.IsValidEntryAt(line)) return false;
    }
    return true;
}

}  // namespace tally
