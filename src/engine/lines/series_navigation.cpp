/*
 * Finds where the series holding a line begins and ends, its normal lines, and the format stored
 * on its ending line. The searches run on the store's structural index, not over the rows. An
 * embedded series runs from the line after its "(" to the line before the next structural line.
 * Any other series is bounded by the nearest series end or range start around it and passes over
 * embedded series inside it. Most functions give kNoLine, false or nullopt for a line outside the
 * table.
 */
#include "engine/lines/series_navigation.h"

#include <algorithm>

namespace tally {

namespace {

using namespace LineKind;

bool IsRangeStart(const TLineStore& lines, LineIndex line) {
    return lines.InGroup(line, LineGroup::kLeadingRangeBoundary);
}

bool EndsSeries(const TLineStore& lines, LineIndex line) {
    return lines.InGroup(line, LineGroup::kSeriesEnding);
}

// The kinds that end a standard series or start a range: the bounds of a series that is not an
// embedded one.
constexpr std::string_view kSeriesBounds = "Zz]}>[{<";

// The "(" that opens the embedded series holding the line after `line - 1`: the nearest
// structural line before `line` when it is a "("; kNoLine when a ")", a series end or a range
// start comes first.
LineIndex OpeningBoundaryBefore(const TLineStore& lines, LineIndex line) {
    // The search starts at line - 1 so that the line itself, if structural, is not found. When
    // nothing is found, HasKind on kNoLine sees '\0', so the answer is kNoLine. Example: "(" at 0,
    // entries at 1 and 2: asking for 2 finds 0; with a "Z" at 1 it finds 1 and gives kNoLine.
    const LineIndex nearest = lines.StructuralLineAtOrBefore(line - 1);
    return lines.HasKind(nearest, kEmbeddedLeading) ? nearest : kNoLine;
}

// The first line after an opening "(" that ends its embedded series: its ")", or for a broken
// series the line that stops it (another "(", a series end, a range start) or LineCount().
// Every one of those is structural, so it is the next structural line.
LineIndex EmbeddedStop(const TLineStore& lines, LineIndex opening) {
    // With no structural line after the "(", the series runs to the table's end, and LineCount()
    // lets callers take stop - 1 as the last line.
    const LineIndex stop = lines.StructuralLineAtOrAfter(opening + 1);
    return stop == kNoLine ? lines.LineCount() : stop;
}

// The "(" of the embedded series that holds `line` as one of its own lines (not one of its
// boundaries); kNoLine outside embedded series. One search, asked once by the callers below.
LineIndex EnclosingOpening(const TLineStore& lines, LineIndex line) {
    const char kind = lines.KindOf(line);
    // The "(" and ")" lines are the series' boundaries, not its lines, and '\0' means the line is
    // outside the table.
    if (kind == '\0' || kind == kEmbeddedLeading || kind == kEmbeddedTrailing) return kNoLine;
    return OpeningBoundaryBefore(lines, line);
}

// The bounds of the series holding a line of the tape that lies in no embedded series.
LineIndex OrdinarySeriesFirstLine(const TLineStore& lines, LineIndex line) {
    if (IsRangeStart(lines, line)) return line;
    const LineIndex bound = lines.StructuralLineAtOrBefore(line - 1, kSeriesBounds);
    if (bound == kNoLine) return 0;
    return EndsSeries(lines, bound) ? bound + 1 : bound;
}

LineIndex OrdinarySeriesLastLine(const TLineStore& lines, LineIndex line) {
    if (EndsSeries(lines, line)) return line;
    // The mirror of the search above: a series end after the line is the series' last line, while
    // a range start after it opens the next series, so the last line is the one before it.
    const LineIndex bound = lines.StructuralLineAtOrAfter(line + 1, kSeriesBounds);
    if (bound == kNoLine) return lines.LastLine();
    return EndsSeries(lines, bound) ? bound : bound - 1;
}

}  // namespace

LineIndex EmbeddedLeadingBoundary(const TLineStore& lines, LineIndex line) {
    if (!lines.IsLine(line)) return kNoLine;
    if (lines.HasKind(line, kEmbeddedLeading)) return line;
    return OpeningBoundaryBefore(lines, line);
}

LineIndex EmbeddedTrailingBoundary(const TLineStore& lines, LineIndex line) {
    // A trailing boundary exists only when the next structural line after the "(" is a ")". When
    // another "(", a series end or a range start comes first, the series is broken and has none.
    const LineIndex opening = EmbeddedLeadingBoundary(lines, line);
    if (opening == kNoLine) return kNoLine;
    const LineIndex stop = EmbeddedStop(lines, opening);
    return lines.HasKind(stop, kEmbeddedTrailing) ? stop : kNoLine;
}

bool IsInsideEmbeddedSeries(const TLineStore& lines, LineIndex line) {
    return EnclosingOpening(lines, line) != kNoLine;
}

LineIndex SeriesFirstLine(const TLineStore& lines, LineIndex line) {
    if (!lines.IsLine(line)) return kNoLine;
    if (const LineIndex opening = EnclosingOpening(lines, line); opening != kNoLine) return opening + 1;
    return OrdinarySeriesFirstLine(lines, line);
}

LineIndex SeriesLastLine(const TLineStore& lines, LineIndex line) {
    if (!lines.IsLine(line)) return kNoLine;
    if (const LineIndex opening = EnclosingOpening(lines, line); opening != kNoLine) {
        return EmbeddedStop(lines, opening) - 1;
    }
    return OrdinarySeriesLastLine(lines, line);
}

TSeriesBounds SeriesBoundsOf(const TLineStore& lines, LineIndex line) {
    if (!lines.IsLine(line)) return {};
    if (const LineIndex opening = EnclosingOpening(lines, line); opening != kNoLine) {
        // The third member marks the bounds as those of an embedded series.
        return {opening + 1, EmbeddedStop(lines, opening) - 1, true};
    }
    return {OrdinarySeriesFirstLine(lines, line), OrdinarySeriesLastLine(lines, line), false};
}

LineIndex FirstNormalLine(const TLineStore& lines, LineIndex line) {
    if (!lines.IsLine(line)) return kNoLine;
    if (const LineIndex opening = EnclosingOpening(lines, line); opening != kNoLine) return opening + 1;
    const LineIndex first = OrdinarySeriesFirstLine(lines, line);
    const LineIndex last = OrdinarySeriesLastLine(lines, line);
    for (LineIndex i = first; i <= last; ++i) {
        if (lines.HasKind(i, kEmbeddedLeading)) {
            // Skip the embedded series; the loop steps past its ")" (or onto the line that
            // stops a series whose ")" is missing).
            const LineIndex stop = EmbeddedStop(lines, i);
            i = lines.HasKind(stop, kEmbeddedTrailing) ? stop : stop - 1;
            continue;
        }
        // Boundary lines are passed over; the first other line of the series is the answer.
        if (!lines.InGroup(i, LineGroup::kBoundary)) return i;
    }
    return kNoLine;
}

LineIndex LastNormalLine(const TLineStore& lines, LineIndex line) {
    if (!lines.IsLine(line)) return kNoLine;
    if (const LineIndex opening = EnclosingOpening(lines, line); opening != kNoLine) {
        return EmbeddedStop(lines, opening) - 1;
    }
    const LineIndex last = OrdinarySeriesLastLine(lines, line);
    const LineIndex first = OrdinarySeriesFirstLine(lines, line);
    // Walking back, a ")" sets i to its "(" and the loop's step goes before it. A ")" with no "("
    // found is passed over like a single line.
    for (LineIndex i = last; i >= first; --i) {
        if (lines.HasKind(i, kEmbeddedTrailing)) {
            const LineIndex opening = OpeningBoundaryBefore(lines, i);
            if (opening != kNoLine) i = opening;  // the loop steps before its "("
            continue;
        }
        if (!lines.InGroup(i, LineGroup::kBoundary)) return i;
    }
    return kNoLine;
}

LineIndex PreviousNormalLine(const TLineStore& lines, LineIndex line) {
    if (!lines.IsLine(line)) return kNoLine;
    if (EnclosingOpening(lines, line) != kNoLine) {
        // Inside an embedded series the previous line is the previous normal line, except that the
        // first line after the "(" has none.
        return lines.HasKind(line - 1, kEmbeddedLeading) ? kNoLine : line - 1;
    }
    LineIndex i = line - 1;
    // Starting on a ")", the walk jumps over the whole embedded series that it closes.
    if (lines.HasKind(line, kEmbeddedTrailing)) {
        const LineIndex opening = OpeningBoundaryBefore(lines, line);
        if (opening != kNoLine) i = opening - 1;
    }
    while (i >= 0) {
        const char kind = lines.KindOf(i);
        // A series end belongs to the series before, and a ")" whose "(" is not found or any other
        // boundary also ends the walk with no line. A ")" with its "(" found sends the walk before
        // that "(".
        if (KindInGroup(kind, LineGroup::kSeriesEnding)) return kNoLine;
        if (kind == kEmbeddedTrailing) {
            const LineIndex opening = OpeningBoundaryBefore(lines, i);
            if (opening == kNoLine) return kNoLine;
            i = opening - 1;
            continue;
        }
        if (KindInGroup(kind, LineGroup::kBoundary)) return kNoLine;
        return i;
    }
    return kNoLine;
}

LineIndex NextNormalLine(const TLineStore& lines, LineIndex line) {
    if (!lines.IsLine(line)) return kNoLine;
    if (IsInsideEmbeddedSeries(lines, line)) {
        // Inside an embedded series the next normal line is line + 1 only while that line is still
        // inside; a ")" or a line past the series gives none.
        return IsInsideEmbeddedSeries(lines, line + 1) ? line + 1 : kNoLine;
    }
    if (EndsSeries(lines, line)) return kNoLine;
    // On a "(", the scan starts at the line itself so that the embedded series it opens is
    // skipped. An embedded series whose ")" is missing ends the search.
    LineIndex i = lines.HasKind(line, kEmbeddedLeading) ? line : line + 1;
    while (lines.IsLine(i)) {
        if (lines.HasKind(i, kEmbeddedLeading)) {
            const LineIndex stop = EmbeddedStop(lines, i);
            if (!lines.HasKind(stop, kEmbeddedTrailing)) return kNoLine;
            i = stop + 1;
            continue;
        }
        // A zero total line is tested before the boundary group, so it is returned whether or not
        // that group holds it.
        if (lines.InGroup(i, LineGroup::kZeroTotal)) return i;
        if (lines.InGroup(i, LineGroup::kBoundary)) return kNoLine;
        return i;
    }
    return kNoLine;
}

LineIndex NextLineOfKind(const TLineStore& lines, LineIndex start, char kind) {
    if (KindInGroup(kind, TLineStore::kStructuralKinds)) {
        // A structural kind is found through the index, with a group of that one kind. Any other
        // kind is found by walking the rows from start, raised to 0.
        return lines.StructuralLineAtOrAfter(start, std::string_view(&kind, 1));
    }
    for (LineIndex i = std::max(start, 0); i < lines.LineCount(); ++i) {
        if (lines.HasKind(i, kind)) return i;
    }
    return kNoLine;
}

LineIndex PreviousLineOfKind(const TLineStore& lines, LineIndex start, char kind) {
    if (KindInGroup(kind, TLineStore::kStructuralKinds)) {
        return lines.StructuralLineAtOrBefore(start, std::string_view(&kind, 1));
    }
    // The walk starts at start, lowered to the last line.
    for (LineIndex i = std::min(start, lines.LastLine()); i >= 0; --i) {
        if (lines.HasKind(i, kind)) return i;
    }
    return kNoLine;
}

bool IsStandardZeroTotalLine(const TLineStore& lines, LineIndex line) {
    // A zero total line is standard only while it has no series type property.
    return lines.HasKind(line, kZeroTotal) && lines.Property(line, LineKey::kSeriesType).empty();
}

bool ClosesStandardSeriesOrRange(const TLineStore& lines, LineIndex line) {
    const char kind = lines.KindOf(line);
    return IsStandardZeroTotalLine(lines, line) || kind == kGroupTrailing || kind == kGrandTrailing ||
           kind == kReadZeroTotal;
}

LineIndex SeriesEndingLine(const TLineStore& lines, LineIndex line) {
    if (!lines.IsLine(line)) return kNoLine;
    // The line is a "(" or lies in an embedded series, so the ending is that series' ")", or
    // kNoLine when the series is broken.
    if (EmbeddedLeadingBoundary(lines, line) != kNoLine) return EmbeddedTrailingBoundary(lines, line);
    // Neither a "(" nor inside an embedded series.
    const LineIndex last = OrdinarySeriesLastLine(lines, line);
    // An ordinary series that runs to a range start or to the table's end has no ending line.
    return EndsSeries(lines, last) ? last : kNoLine;
}

namespace {

std::optional<std::string> TotalTypeOn(const TLineStore& lines, LineIndex ending) {
    if (ending == kNoLine) return std::nullopt;
    const std::string_view totalType = lines.Property(ending, LineKey::kTotalType);
    // An ending line without a total type property gives kDecimalTotalType.
    return std::string(totalType.empty() ? kDecimalTotalType : totalType);
}

std::optional<int> DecimalPlacesOn(const TLineStore& lines, LineIndex ending, char decimalSeparator) {
    if (ending == kNoLine) return std::nullopt;
    // Decimal places in the property list win. Otherwise an ending that is not a zero total gets
    // the series default. A zero total counts the digits after the first decimal separator in its
    // Entries, up to kMaxSeriesDecimalPlaces. Example: "12.345" with '.' gives 3, "1.5x" gives 1,
    // and "12" gives 0.
    if (const TCalcParams* params = lines.Params(ending)) {
        if (const std::optional<int> places = params->DecimalPlaces()) return places;
    }
    if (!lines.InGroup(ending, LineGroup::kZeroTotal)) return kDefaultSeriesDecimalPlaces;
    const std::string_view entries = lines.Entries(ending);
    const std::size_t separator = entries.find(decimalSeparator);
    if (separator == std::string_view::npos) return 0;
    int digits = 0;
    for (std::size_t i = separator + 1; i < entries.size() && entries[i] >= '0' && entries[i] <= '9'; ++i) {
        ++digits;
    }
    return std::min(digits, kMaxSeriesDecimalPlaces);
}

}  // namespace

std::optional<std::string> SeriesTotalType(const TLineStore& lines, LineIndex line) {
    return TotalTypeOn(lines, SeriesEndingLine(lines, line));
}

std::optional<int> SeriesDecimalPlaces(const TLineStore& lines, LineIndex line, char decimalSeparator) {
    return DecimalPlacesOn(lines, SeriesEndingLine(lines, line), decimalSeparator);
}

TStoredSeriesFormat StoredSeriesFormat(const TLineStore& lines, LineIndex line, char decimalSeparator) {
    // The ending line is found once and read for both parts of the format.
    const LineIndex ending = SeriesEndingLine(lines, line);
    return {TotalTypeOn(lines, ending), DecimalPlacesOn(lines, ending, decimalSeparator)};
}

}  // namespace tally
