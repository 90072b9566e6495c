#pragma once
// A word processor document as the Word outputs build it, before it becomes a file: the page
// set-up, the header and footer, the paragraphs above the table, and the table with its title
// rows, heading row, one row per tape line or table row, alignments, shading, borders and
// column widths. Texts are UTF-8; lengths are twips (1/1440 inch); font sizes are points.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace tally {

inline constexpr int kTwipsPerInch = 1440;
// The cells' margins at their left and right (Word's own), which the styles give every table.
inline constexpr int kWordCellMargin = 108;

enum class TWordBorder : std::uint8_t { None, Single, DashDot, Double, Triple };

struct TWordPageSetup {
    bool Landscape = false;
    int PageWidth = 12240;  // in the orientation chosen
    int PageHeight = 15840;
    int LeftMargin = 1440;
    int RightMargin = 1440;
    int TopMargin = 1440;
    int BottomMargin = 1440;
    int HeaderDistance = 720;
    int FooterDistance = 720;
    int TextWidth() const { return PageWidth - LeftMargin - RightMargin; }
    friend bool operator==(const TWordPageSetup&, const TWordPageSetup&) = default;
};

// The page header: its paragraphs, with "\tPage " and the page number at the end of the first
// one when page numbers are on; the tab is a right tab at the text width.
struct TWordHeader {
    std::vector<std::string> Paragraphs;  // none: the document has no header
    bool PageNumber = false;
    int RightTab = 0;
};

// A cell's paragraphs (a heading of several lines has several) and its background.
struct TWordCell {
    std::vector<std::string> Paragraphs;
    std::optional<std::uint32_t> Shading;  // 0x00BBGGRR
};

enum class TWordRowKind : std::uint8_t {
    Title,         // the title, in one cell across the table
    TitleSpacer,   // the empty row under the title, in one cell across the table
    Headings,      // the column headings
    Line,          // a tape line or a table row
    Rule,          // the empty row after a line that closes a series (with row lines)
    Spacer,        // the empty row after every group of table rows (with blank lines)
};

// Borders a row sets for itself; unset ones are the table's.
struct TWordRowBorders {
    std::optional<TWordBorder> Top;
    std::optional<TWordBorder> Left;
    std::optional<TWordBorder> Bottom;
    std::optional<TWordBorder> Right;
    std::optional<TWordBorder> Between;  // between its cells
};

struct TWordRow {
    TWordRowKind Kind = TWordRowKind::Line;
    // One a column; the title rows have one cell across all columns.
    std::vector<TWordCell> Cells;
    TWordRowBorders Borders;
    // The row's own alignment (centred titles and table headings); unset: the columns'.
    std::optional<TTextAlign> Alignment;
    // Repeated at the top of every page.
    bool Heading = false;
};

struct TWordColumn {
    TTextAlign Alignment = TTextAlign::Left;
    int Width = 0;
};

struct TWordTable {
    std::vector<TWordColumn> Columns;
    std::vector<TWordRow> Rows;
    bool OuterBorders = false;      // top, left, bottom and right
    bool InsideVertical = false;    // between the columns
    bool InsideHorizontal = false;  // between the rows
    int TitleFontSize = 12;
    int Width() const {
        int width = 0;
        for (const TWordColumn& column : Columns) width += column.Width;
        return width;
    }
};

struct TWordDocument {
    // False for the document opened at once in the word processor: no page set-up, no header
    // or footer part; its footer text is a paragraph after the table.
    bool PageLayout = true;
    TWordPageSetup Page;
    std::string FontName = "Arial";
    int FontSize = 10;
    // Header, footer and the footer paragraph after the table.
    int SmallFontSize = 8;
    TWordHeader Header;
    std::vector<std::string> Footer;  // none: no footer
    // The notes and the two empty paragraphs above the table.
    std::vector<std::string> Paragraphs;
    // None when it would have no rows or no columns and there is no title.
    std::optional<TWordTable> Table;
    // After the table: the footer of a document without page layout.
    std::vector<std::string> ClosingParagraphs;
};

}  // namespace tally
