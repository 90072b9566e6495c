#include "engine/lines/line_structure.h"

#include "engine/lines/line_kinds.h"

namespace tally {

namespace {

using namespace LineKind;

constexpr std::string_view kKnownKinds = " STZ=()[]g{}Gz<>HBDhbd";

// The closing kind of a range's leading kind.
char RangeCloserOf(char leading) {
    switch (leading) {
    case kGroupLeading: return kGroupTrailing;
    case kGrandLeading: return kGrandTrailing;
    default: return kReadTrailing;
    }
}

// The total line that stands last in a range of the leading kind; '\0' where none is asked for.
char RangeTotalOf(char leading) {
    switch (leading) {
    case kGroupLeading: return kGroupTotal;
    case kGrandLeading: return kGrandTotal;
    default: return '\0';
    }
}

// Whether a line may have the series type where it stands: in an embedded series (boundaries
// included), in a range of the given leading kind, or ('\0') outside both.
bool SeriesTypeFits(std::string_view seriesType, bool embedded, char range) {
    if (range == kGroupLeading) return seriesType == "gro";
    if (range == kGrandLeading) return seriesType == "gra";
    if (range == kReadLeading) return true;
    // A line inserted at the end of an embedded series may lack "e": it is read as a line of
    // the series around, as the embedded lines are.
    return seriesType != "gro" && seriesType != "gra" && (embedded || seriesType != "e");
}

}  // namespace

bool IsKnownLineKind(char kind) { return KindInGroup(kind, kKnownKinds); }

TStructureFault TLineStructureCheck::Accept(char kind, std::string_view seriesType, char nextKind) {
    // Boundary lines belong to what they start or end.
    const bool embeddedLine = inEmbedded_ || kind == kEmbeddedLeading;
    const char range = RangeOpen() || !KindInGroup(kind, LineGroup::kLeadingRangeBoundary) ? openRange_ : kind;
    const char previousKind = previousKind_;
    previousKind_ = kind;
    if (const TStructureFault fault = AcceptKind(kind, previousKind, nextKind); fault != TStructureFault::None) {
        return fault;
    }
    return SeriesTypeFits(seriesType, embeddedLine, range) ? TStructureFault::None
                                                           : TStructureFault::SeriesTypeOutOfPlace;
}

TStructureFault TLineStructureCheck::AcceptKind(char kind, char previousKind, char nextKind) {
    if (!IsKnownLineKind(kind)) return TStructureFault::UnknownKind;
    if (kind == kEmbeddedLeading) {
        if (inEmbedded_) return TStructureFault::EmbeddedInsideEmbedded;
        if (RangeOpen()) return TStructureFault::EmbeddedInsideRange;
        inEmbedded_ = true;
    } else if (kind == kEmbeddedTrailing) {
        if (!inEmbedded_) return TStructureFault::EmbeddedEndWithoutStart;
        if (!KindInGroup(nextKind, LineGroup::kEntryLine)) return TStructureFault::EmbeddedEndWithoutTotalLine;
        inEmbedded_ = false;
    } else if (KindInGroup(kind, LineGroup::kLeadingRangeBoundary)) {
        if (inEmbedded_ || RangeOpen()) return TStructureFault::RangeInsideSeries;
        openRange_ = kind;
    } else if (kind == kGroupTrailing || kind == kGrandTrailing || kind == kReadTrailing) {
        if (inEmbedded_) return TStructureFault::RangeEndInsideEmbedded;
        if (!RangeOpen() || RangeCloserOf(openRange_) != kind) return TStructureFault::RangeEndWithoutStart;
        // The range writes its total on the line before its end, whatever that line is.
        const char total = RangeTotalOf(openRange_);
        if (total != '\0' && previousKind != total) return TStructureFault::RangeEndWithoutTotalLine;
        openRange_ = '\0';
    } else if (KindInGroup(kind, LineGroup::kZeroTotal)) {
        if (inEmbedded_) return TStructureFault::SeriesEndInsideEmbedded;
        if (RangeOpen()) return TStructureFault::SeriesEndInsideRange;
    }
    return TStructureFault::None;
}

}  // namespace tally
