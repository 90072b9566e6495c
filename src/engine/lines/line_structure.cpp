#include "engine/lines/line_structure.h"

#include <string_view>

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

}  // namespace

bool IsKnownLineKind(char kind) { return KindInGroup(kind, kKnownKinds); }

TStructureFault TLineStructureCheck::Accept(char kind, char nextKind) {
    if (!IsKnownLineKind(kind)) return TStructureFault::UnknownKind;
    if (kind == kEmbeddedLeading) {
        if (inEmbedded_) return TStructureFault::EmbeddedInsideEmbedded;
        if (RangeOpen()) return TStructureFault::EmbeddedInsideRange;
        inEmbedded_ = true;
    } else if (kind == kEmbeddedTrailing) {
        if (!inEmbedded_) return TStructureFault::EmbeddedEndWithoutStart;
        if (nextKind != '\0' && !KindInGroup(nextKind, LineGroup::kEntryLine)) {
            return TStructureFault::EmbeddedEndWithoutTotalLine;
        }
        inEmbedded_ = false;
    } else if (KindInGroup(kind, LineGroup::kLeadingRangeBoundary)) {
        if (inEmbedded_ || RangeOpen()) return TStructureFault::RangeInsideSeries;
        openRange_ = kind;
    } else if (kind == kGroupTrailing || kind == kGrandTrailing || kind == kReadTrailing) {
        if (inEmbedded_) return TStructureFault::RangeEndInsideEmbedded;
        if (!RangeOpen() || RangeCloserOf(openRange_) != kind) return TStructureFault::RangeEndWithoutStart;
        openRange_ = '\0';
    } else if (KindInGroup(kind, LineGroup::kZeroTotal)) {
        if (inEmbedded_) return TStructureFault::SeriesEndInsideEmbedded;
        if (RangeOpen()) return TStructureFault::SeriesEndInsideRange;
    }
    return TStructureFault::None;
}

}  // namespace tally
