#include "engine/tape/entry_line_index.h"

#include <algorithm>

#include "engine/entry/typing_checks.h"
#include "engine/lines/calc_params.h"
#include "engine/series/series_base.h"
#include "engine/sorting/segment_sort.h"
#include "engine/tape/calculator.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/numbers/number_texts.h"

namespace tally {

TEntryLineIndex::TEntryLineIndex(TLineStore& lines, const TCalculator& tape) : lines_(lines), tape_(tape) {
    lines_.AddObserver(this);
}

TEntryLineIndex::~TEntryLineIndex() { lines_.RemoveObserver(this); }

void TEntryLineIndex::Reflag(LineIndex first, LineIndex last) const {
    last = std::min(last, lines_.LastLine());
    for (LineIndex line = std::max(first, 0); line <= last; ++line) {
        const bool entryLine = lines_.InGroup(line, LineGroup::kEntryLine);
        const std::string_view entry = lines_.Entries(line);
        bool maybeInvalid = false;
        if (entryLine) {
            // A series type other than the embedded one names the series that claims the line.
            const TSeriesBase* series = tape_.SeriesByKind(lines_.Property(line, LineKey::kSeriesType));
            maybeInvalid = series == nullptr || !series->IsValidEntry(entry) || !IsValidEntryNumber(entry);
        }
        Bits(TEntryFlag::NotEntry).Set(line, !entryLine);
        Bits(TEntryFlag::MaybeInvalid).Set(line, maybeInvalid);
        Bits(TEntryFlag::Unsortable).Set(line, entryLine && !IsSortableEntry(entry));
        Bits(TEntryFlag::OpenMultiplication)
            .Set(line, entryLine && IsMultiplicativeEntry(entry) && !lines_.HasKind(line + 1, LineKind::kSeparator));
    }
}

void TEntryLineIndex::Follow() const {
    const std::uint64_t settings = FormatSettingsGeneration();
    if (current_ && lines_.ChangeCount() == linesChangeCount_ && settings == settingsGeneration_) return;
    for (TLineBits& bits : bits_) bits.Reset(lines_.LineCount());
    Reflag(0, lines_.LastLine());
    current_ = true;
    linesChangeCount_ = lines_.ChangeCount();
    settingsGeneration_ = settings;
}

bool TEntryLineIndex::CanFollow() {
    // Each change of the lines moves the count by one before it is reported (a swap reports
    // its two lines after one move); a larger step means a change went unseen.
    current_ = current_ && lines_.ChangeCount() - linesChangeCount_ <= 1;
    return current_;
}

void TEntryLineIndex::Followed() { linesChangeCount_ = lines_.ChangeCount(); }

// A line's OpenMultiplication flag depends on the line after it, so the line before a change
// is flagged again too.

void TEntryLineIndex::LinesInserted(LineIndex first, LineIndex count) {
    if (!CanFollow()) return;
    for (TLineBits& bits : bits_) bits.Insert(first, count);
    Reflag(first - 1, first + count - 1);
    Followed();
}

void TEntryLineIndex::LinesRemoved(LineIndex first, LineIndex count) {
    if (!CanFollow()) return;
    for (TLineBits& bits : bits_) bits.Erase(first, count);
    Reflag(first - 1, first - 1);
    Followed();
}

void TEntryLineIndex::CellChanged(LineIndex line, TLineColumn column) {
    if (!CanFollow()) return;
    if (column == TLineColumn::Entries || column == TLineColumn::Indicator) Reflag(line - 1, line);
    Followed();
}

void TEntryLineIndex::LinesChanged(LineIndex first, LineIndex last) {
    if (!CanFollow()) return;
    Reflag(first - 1, last);
    Followed();
}

void TEntryLineIndex::RowHeightChanged(LineIndex) {
    if (!CanFollow()) return;
    Followed();
}

LineIndex TEntryLineIndex::FirstFlagged(TEntryFlag flag, LineIndex first, LineIndex last) const {
    Follow();
    return Bits(flag).FindFirst(first, last);
}

LineIndex TEntryLineIndex::LastFlagged(TEntryFlag flag, LineIndex first, LineIndex last) const {
    Follow();
    return Bits(flag).FindLast(first, last);
}

bool TEntryLineIndex::AreEntriesValid(LineIndex first, LineIndex last) const {
    return !AnyFlagged(TEntryFlag::MaybeInvalid, first, last, [this](LineIndex line) {
        const bool openLastLine = line == lines_.LastLine() && lines_.Entries(line).empty();
        return !openLastLine && !tape_.IsValidEntryAt(line);
    });
}

}  // namespace tally
