// The structure check of a loaded tape: every line kind is known, embedded series and total
// ranges are closed in order, each line's series type fits where it stands, and the last line
// is an entry line.

#include <string>

#include "engine/lines/line_structure.h"
#include "engine/tape/calculator.h"
#include "tly/tly_file_reader.h"

namespace tally {

namespace {

std::string FaultText(TStructureFault fault) {
    switch (fault) {
    case TStructureFault::UnknownKind: return "has an unknown line indicator";
    case TStructureFault::EmbeddedInsideEmbedded: return "starts an embedded series inside another one";
    case TStructureFault::EmbeddedInsideRange: return "starts an embedded series inside a total range";
    case TStructureFault::EmbeddedEndWithoutStart: return "ends an embedded series that was not started";
    case TStructureFault::EmbeddedEndWithoutTotalLine: return "ends an embedded series that no entry line follows";
    case TStructureFault::RangeInsideSeries: return "starts a total range inside another series";
    case TStructureFault::RangeEndWithoutStart: return "ends a total range that was not started";
    case TStructureFault::RangeEndInsideEmbedded: return "ends a total range inside an embedded series";
    case TStructureFault::RangeEndWithoutTotalLine: return "ends a total range whose total line is missing";
    case TStructureFault::SeriesEndInsideEmbedded: return "ends a series inside an embedded series";
    case TStructureFault::SeriesEndInsideRange: return "ends a series inside a total range";
    case TStructureFault::SeriesTypeOutOfPlace: return "is marked as a line of another kind of series";
    case TStructureFault::None: break;
    }
    return {};
}

}  // namespace

std::string CheckTapeStructure(TCalculator& tape) {
    TLineStore& lines = tape.Lines();
    TLineStructureCheck structure;
    LineIndex openEmbedded = kNoLine;
    LineIndex openRange = kNoLine;
    for (LineIndex line = 0; line < lines.LineCount(); ++line) {
        const char kind = lines.KindOf(line);
        const TStructureFault fault =
            structure.Accept(kind, lines.Property(line, LineKey::kSeriesType), lines.KindOf(line + 1));
        if (fault != TStructureFault::None) return "line " + tape.LineName(line) + " " + FaultText(fault);
        if (kind == LineKind::kEmbeddedLeading) openEmbedded = line;
        if (KindInGroup(kind, LineGroup::kLeadingRangeBoundary)) openRange = line;
    }
    if (structure.EmbeddedOpen()) {
        return "the embedded series at line " + tape.LineName(openEmbedded) + " is not ended";
    }
    if (structure.RangeOpen()) return "the total range at line " + tape.LineName(openRange) + " is not ended";
    // New entries are typed on the last line, so a tape always ends with an entry line.
    if (lines.LineCount() == 0 || !lines.InGroup(lines.LastLine(), LineGroup::kEntryLine)) {
        lines.InsertLines(lines.LineCount());
    }
    return {};
}

}  // namespace tally
