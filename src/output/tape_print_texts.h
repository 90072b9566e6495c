#pragma once
// What a tape's printed pages and its written documents (HTML, word processor) take from the
// tape alike: the print columns the page layout walks, a line's text in a column, the notes as
// one text, and headings that line up at the bottom.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/print_lists.h"

namespace tally {

class TLineStore;
class TStMediator;
class TTapePageLayout;
struct TTapePrintFlags;

// The page layout's print columns in print order, each with its heading, alignment, wrap and
// links flags; width and offset are left for the page to measure.
TPrintColPropList TapePrintColumns(TTapePageLayout& layout);

// The text of the line in the column of that kind; the Line column numbers lines from 1.
std::string TapeCellText(const TLineStore& lines, LineIndex line, TTapeColumn kind);

// The note lines as one text: an empty note line gives a line break, a note line that ends with
// a blank runs on into the next, any other is followed by a line break.
std::string JoinNoteLines(const std::vector<std::string>& noteLines);

// Puts line breaks in front of every heading with fewer lines than the tallest, so that all
// have as many lines and line up at the bottom; answers that number of lines.
int AlignHeadingsAtBottom(TPrintColPropList& columns);

// The pieces of a text between its separators, in order, the empty ones included.
std::vector<std::string_view> TextPieces(std::string_view text, std::string_view separator);

// The background of an Entries cell of a line of that series type ("STYP"): the highlight of
// its embedded series, group or grand total range when that highlight is on; none otherwise.
std::optional<std::uint32_t> EntriesHighlight(std::string_view seriesType, const TTapePrintFlags& flags);

// A colour 0x00BBGGRR as six upper-case hexadecimal digits "RRGGBB".
std::string HexColour(std::uint32_t colour);

// A fraction prints with a blank in place of its "_" leader when "_" is the leader.
void BlankFractionLeaders(std::string& text);

// The file name the footers give: what "FileMgr_GetVisibleFileName" answers on the bus, empty
// without a bus or an answer.
std::string VisibleFileName(const TStMediator* fileNameBus);

}  // namespace tally
