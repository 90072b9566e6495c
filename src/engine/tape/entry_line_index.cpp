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
namespace {

constexpr std::string_view kEmbeddedSeriesType = "e";

}  // namespace

TEntryLineIndex::TEntryLineIndex(TLineStore& lines, const TCalculator& tape) : lines_(lines), tape_(tape) {
    lines_.AddObserver(this);
}

TEntryLineIndex::~TEntryLineIndex() { lines_.RemoveObserver(this); }

void TEntryLineIndex::Reflag(LineIndex first, LineIndex last) const {
    last = std::min(last, lines_.LastLine());
    const auto namesNoSeries = [this](std::string_view type) { return tape_.SeriesByKind(type) == nullptr; };
    for (LineIndex line = std::max(first, 0); line <= last; ++line) {
        const bool entryLine = lines_.InGroup(line, LineGroup::kEntryLine);
        const std::string_view entry = lines_.Entries(line);
        const std::string_view type = lines_.Property(line, LineKey::kSeriesType);
        const bool embedded = type == kEmbeddedSeriesType;
        const bool strayAfterClosing = lines_.HasKind(line - 1, LineKind::kEmbeddedTrailing) && namesNoSeries(type);
        const bool strayBeforeOpening =
            lines_.HasKind(line + 1, LineKind::kEmbeddedLeading) && !embedded && namesNoSeries(type);
        Bits(TEntryFlag::NotEntry).Set(line, !entryLine);
        Bits(TEntryFlag::Blank).Set(line, entryLine && entry.empty());
        Bits(TEntryFlag::NotANumber).Set(line, entryLine && !entry.empty() && !IsValidEntryNumber(entry));
        Bits(TEntryFlag::UnknownSeries).Set(line, entryLine && !embedded && namesNoSeries(type));
        Bits(TEntryFlag::Embedded).Set(line, entryLine && embedded);
        Bits(TEntryFlag::StrayOwner).Set(line, strayAfterClosing || strayBeforeOpening);
        Bits(TEntryFlag::Unsortable).Set(line, entryLine && !IsSortableEntry(entry));
        Bits(TEntryFlag::OpenMultiplication)
            .Set(line, entryLine && IsMultiplicativeEntry(entry) && !lines_.HasKind(line + 1, LineKind::kSeparator));
    }
}

bool TEntryLineIndex::IsCurrent() const {
    return current_ && lines_.ChangeCount() == linesChangeCount_ && FormatSettingsGeneration() == settingsGeneration_;
}

void TEntryLineIndex::Follow() const {
    if (IsCurrent()) return;
    for (TLineBits& bits : bits_) bits.Reset(lines_.LineCount());
    Reflag(0, lines_.LastLine());
    current_ = true;
    linesChangeCount_ = lines_.ChangeCount();
    settingsGeneration_ = FormatSettingsGeneration();
}

bool TEntryLineIndex::CanFollow() {
    // Each change of the lines moves the count by one before it is reported (a swap reports
    // its two lines after one move); a larger step means a change went unseen.
    current_ = current_ && lines_.ChangeCount() - linesChangeCount_ <= 1;
    return current_;
}

void TEntryLineIndex::Followed() { linesChangeCount_ = lines_.ChangeCount(); }

// A line's OpenMultiplication and StrayOwner flags depend on the line after it, and its
// StrayOwner flag on the line before it, so the lines around a change are flagged again too.

void TEntryLineIndex::LinesInserted(LineIndex first, LineIndex count) {
    if (!CanFollow()) return;
    for (TLineBits& bits : bits_) bits.Insert(first, count);
    Reflag(first - 1, first + count);
    Followed();
}

void TEntryLineIndex::LinesRemoved(LineIndex first, LineIndex count) {
    if (!CanFollow()) return;
    for (TLineBits& bits : bits_) bits.Erase(first, count);
    Reflag(first - 1, first);
    Followed();
}

void TEntryLineIndex::CellChanged(LineIndex line, TLineColumn column) {
    if (!CanFollow()) return;
    if (column == TLineColumn::Entries || column == TLineColumn::Indicator) Reflag(line - 1, line + 1);
    Followed();
}

void TEntryLineIndex::LinesChanged(LineIndex first, LineIndex last) {
    if (!CanFollow()) return;
    Reflag(first - 1, last + 1);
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
    const auto invalid = [this](LineIndex line) {
        const bool openLastLine = line == lines_.LastLine() && lines_.Entries(line).empty();
        return !openLastLine && !tape_.IsValidEntryAt(line);
    };
    for (const TEntryFlag flag : {TEntryFlag::Blank, TEntryFlag::NotANumber, TEntryFlag::UnknownSeries}) {
        if (AnyFlagged(flag, first, last, invalid)) return false;
    }
    // The entries of embedded series are numbers by now; they belong to a series of the tape
    // unless the line their series is taken from is a StrayOwner: the line after its ")", or
    // without one the line before its "(". Such an entry is the first or the last embedded
    // entry of the stretch (its series reaches past an end of the stretch), or shares its
    // series with the embedded entry next to a StrayOwner inside the stretch.
    if (FirstFlagged(TEntryFlag::StrayOwner, 0, lines_.LastLine()) == kNoLine) return true;
    const auto invalidAt = [&](LineIndex line) { return line != kNoLine && invalid(line); };
    if (invalidAt(FirstFlagged(TEntryFlag::Embedded, first, last)) ||
        invalidAt(LastFlagged(TEntryFlag::Embedded, first, last))) {
        return false;
    }
    for (LineIndex stray = FirstFlagged(TEntryFlag::StrayOwner, first + 1, last); stray != kNoLine;
         stray = FirstFlagged(TEntryFlag::StrayOwner, stray + 1, last)) {
        if (lines_.HasKind(stray - 1, LineKind::kEmbeddedTrailing) &&
            invalidAt(LastFlagged(TEntryFlag::Embedded, first, stray - 1))) {
            return false;
        }
        if (lines_.HasKind(stray + 1, LineKind::kEmbeddedLeading) &&
            invalidAt(FirstFlagged(TEntryFlag::Embedded, stray + 1, last))) {
            return false;
        }
    }
    return true;
}

}  // namespace tally
