#pragma once
// The order of lines a tape can hold, checked line by line in tape order: every kind is one the
// tape knows; embedded series do not nest, lie outside total ranges, hold no line that ends a
// series, and are followed by their external total line (an entry line); a total range starts
// outside every other series, holds no embedded series and no zero total line, and ends with
// its total line ("g", "G") and its own closing kind ("[" with "]", "{" with "}", "<" with
// ">"). Each line's series type
// (STYP) fits where it stands, since it chooses the series handler that reads the line: "gro"
// from "[" through "]", "gra" from "{" through "}", "e" only from "(" through ")", and neither
// range type anywhere else (the older ranges "<" ... ">" are left as they are). A file and a
// clipboard record are held to the same order, so whatever a paste takes, a save writes and
// the next open reads again to the same tape.

#include <cstdint>
#include <string_view>

namespace tally {

enum class TStructureFault : std::uint8_t {
    None,
    UnknownKind,
    EmbeddedInsideEmbedded,
    EmbeddedInsideRange,
    EmbeddedEndWithoutStart,
    EmbeddedEndWithoutTotalLine,
    RangeInsideSeries,
    RangeEndWithoutStart,
    RangeEndInsideEmbedded,
    RangeEndWithoutTotalLine,
    SeriesEndInsideEmbedded,
    SeriesEndInsideRange,
    SeriesTypeOutOfPlace,
};

// Every kind a tape may hold, those that are only read included.
bool IsKnownLineKind(char kind);

class TLineStructureCheck {
public:
    // The next line, by its kind, its series type and the kind of the line after it ('\0' when
    // none follows).
    TStructureFault Accept(char kind, std::string_view seriesType, char nextKind);
    bool EmbeddedOpen() const { return inEmbedded_; }
    bool RangeOpen() const { return openRange_ != '\0'; }

private:
    TStructureFault AcceptKind(char kind, char previousKind, char nextKind);

    bool inEmbedded_ = false;
    char previousKind_ = '\0';
    char openRange_ = '\0';  // the leading kind of the range that is open
};

}  // namespace tally
