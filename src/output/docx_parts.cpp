// The XML parts of a .docx package: the document body with its table, the styles that carry
// the fonts, the header and footer, and the content types and relationships that name them.

#include <algorithm>
#include <string_view>

#include "foundation/text_encoding.h"
#include "output/docx_package.h"
#include "output/tape_print_texts.h"

namespace tally {

namespace {

// Every part begins with this declaration, so each part is self-describing UTF-8 XML with no byte
// order mark.
constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
// Each root element (document, styles, header, footer) appends these; the r prefix is what the
// section's header and footer references use for their relationship ids.
constexpr std::string_view kNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
// Relationship appends the short type to this prefix, so "styles" becomes the full styles
// relationship type.
constexpr std::string_view kRelationshipTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Override appends the short type, so "header+xml" becomes the full header content type.
constexpr std::string_view kContentTypes = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
// Used whole as the part's name, with a leading "/" as its content-type part name, and with
// "word/" cut off as the relationship target, which is relative to word/document.xml.
constexpr std::string_view kHeaderPart = "word/header1.xml";
constexpr std::string_view kFooterPart = "word/footer1.xml";
// These ids are both defined in styles.xml and referenced by pStyle in the body, header and
// footer, so a change must reach both.
constexpr std::string_view kHeaderStyle = "Header";
constexpr std::string_view kFooterStyle = "Footer";
constexpr std::string_view kTitleStyle = "TableTitle";

// Appends UTF-8 text escaped for XML 1.0, without the control characters it has no place for
// (C0, DEL and C1); a malformed sequence becomes U+FFFD. Quotes are escaped for attributes.
void AppendXml(std::string& out, std::string_view utf8) {
    // After validation, a 0xC2 byte can only be the lead byte of a two-byte sequence, which lets
    // the byte loop below spot C1 characters without decoding.
    const std::string valid = ValidUtf8(utf8);
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        const auto byte = static_cast<unsigned char>(c);
        // The apostrophe passes through unescaped; every attribute written here is double-quoted.
        switch (c) {
            case '&': out += "&amp;"; continue;
            case '<': out += "&lt;"; continue;
            case '>': out += "&gt;"; continue;
            case '"': out += "&quot;"; continue;
            default: break;
        }
        // This drops tab, CR and LF as well, so a line break inside a text vanishes rather than
        // becoming a break.
        if (byte < 0x20 || byte == 0x7F) continue;
        // U+0080..U+009F are 0xC2 0x80..0x9F.
        if (byte == 0xC2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) < 0xA0) {
            ++i;
            continue;
        }
        // Lead and continuation bytes of other multi-byte characters are copied unchanged.
        out += c;
    }
}

// ` name="value"`
void Attribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendXml(out, value);
    out += '"';
}
// Numbers need no escaping; callers pass widths, sizes and counts in as long long.
void Attribute(std::string& out, std::string_view name, long long value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += std::to_string(value);
    out += '"';
}

// None and any value not listed give "nil", which switches the border off rather than inheriting
// one.
std::string_view BorderValue(TWordBorder border) {
    switch (border) {
        case TWordBorder::Single: return "single";
        case TWordBorder::DashDot: return "dotDash";
        case TWordBorder::Double: return "double";
        case TWordBorder::Triple: return "triple";
        case TWordBorder::None: break;
    }
    return "nil";
}

// <w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>, or w:val="nil".
void Border(std::string& out, std::string_view side, TWordBorder border) {
    out += "<w:";
    out += side;
    Attribute(out, "w:val", BorderValue(border));
    if (border != TWordBorder::None) out += " w:sz=\"4\" w:space=\"0\" w:color=\"auto\"";
    out += "/>";
}

// Any value but Right or Centre, Left included, gives "left".
std::string_view JustificationValue(TTextAlign alignment) {
    return alignment == TTextAlign::Right ? "right" : alignment == TTextAlign::Centre ? "center" : "left";
}

// A run of text; nothing for empty text.
void Run(std::string& out, std::string_view text) {
    if (text.empty()) return;
    out += "<w:r><w:t xml:space=\"preserve\">";
    AppendXml(out, text);
    out += "</w:t></w:r>";
}

// Unlike Paragraph, the style is written even for empty text, so an empty closing or footer line
// keeps the small font's height.
void StyledParagraph(std::string& out, std::string_view style, std::string_view text) {
    out += "<w:p><w:pPr><w:pStyle";
    Attribute(out, "w:val", style);
    out += "/></w:pPr>";
    Run(out, text);
    out += "</w:p>";
}

void Paragraph(std::string& out, std::string_view text) {
    if (text.empty()) {
        out += "<w:p/>";
        return;
    }
    out += "<w:p>";
    Run(out, text);
    out += "</w:p>";
}

// The font is set for all four script slots so every character class uses it; sizes are in
// half-points, so size 10 is written as 20, and 2LL picks the numeric Attribute overload.
std::string RunProperties(const std::string& fontName, int size) {
    std::string out = "<w:rPr><w:rFonts";
    for (const std::string_view slot : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"}) Attribute(out, slot, fontName);
    out += "/><w:sz";
    Attribute(out, "w:val", 2LL * size);
    out += "/><w:szCs";
    Attribute(out, "w:val", 2LL * size);
    out += "/></w:rPr>";
    return out;
}

// `paragraph` is raw XML inserted unescaped; an empty one writes no pPr. Every style is based on
// Normal, so only what is given here differs from it.
void ParagraphStyle(std::string& out, std::string_view id, std::string_view name, std::string_view paragraph,
                    const std::string& fontName, int size) {
    out += "<w:style w:type=\"paragraph\"";
    Attribute(out, "w:styleId", id);
    out += "><w:name";
    Attribute(out, "w:val", name);
    out += "/><w:basedOn w:val=\"Normal\"/>";
    if (!paragraph.empty()) {
        out += "<w:pPr>";
        out += paragraph;
        out += "</w:pPr>";
    }
    out += RunProperties(fontName, size);
    out += "</w:style>";
}

std::string Styles(const TWordDocument& document) {
    std::string out(kXmlDeclaration);
    out += "<w:styles";
    out += kNamespaces;
    out += "><w:docDefaults><w:rPrDefault>";
    out += RunProperties(document.FontName, document.FontSize);
    out += "</w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
           "</w:pPr></w:pPrDefault></w:docDefaults>";
    out += "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/>";
    out += RunProperties(document.FontName, document.FontSize);
    out += "</w:style>";
    // The right tab stop is where Header places its "Page n" text after a tab.
    std::string tabs = "<w:tabs><w:tab w:val=\"right\"";
    Attribute(tabs, "w:pos", document.Header.RightTab);
    tabs += "/></w:tabs>";
    ParagraphStyle(out, kHeaderStyle, "header", tabs, document.FontName, document.SmallFontSize);
    ParagraphStyle(out, kFooterStyle, "footer", {}, document.FontName, document.SmallFontSize);
    // Without a table, the title style falls back to the body size.
    const int titleSize = document.Table ? document.Table->TitleFontSize : document.FontSize;
    ParagraphStyle(out, kTitleStyle, "Table Title", "<w:jc w:val=\"center\"/>", document.FontName, titleSize);
    // The default table style sets only left and right cell margins of kWordCellMargin and no
    // indent; top and bottom margins are zero.
    out += "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
           "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/>"
           "<w:left w:w=\"" +
           std::to_string(kWordCellMargin) +
           "\" w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"" + std::to_string(kWordCellMargin) +
           "\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>";
    out += "</w:styles>";
    return out;
}

// The borders a row sets for itself, on each of its cells: its top and bottom on all, its left
// on the first, its right on the last, and those between its cells on the inner sides.
void CellBorders(std::string& out, const TWordRowBorders& borders, bool first, bool last) {
    // For three cells, the first takes Left and Between, the middle takes Between twice, and the
    // last takes Between and Right; a single cell takes Left and Right.
    const std::optional<TWordBorder> left = first ? borders.Left : borders.Between;
    const std::optional<TWordBorder> right = last ? borders.Right : borders.Between;
    // With none set, no tcBorders is written and the table-level borders show.
    if (!borders.Top && !left && !borders.Bottom && !right) return;
    out += "<w:tcBorders>";
    if (borders.Top) Border(out, "top", *borders.Top);
    if (left) Border(out, "left", *left);
    if (borders.Bottom) Border(out, "bottom", *borders.Bottom);
    if (right) Border(out, "right", *right);
    out += "</w:tcBorders>";
}

// Widths are in twentieths of a point (dxa); gridSpan is written only for spans over 1.
void Cell(std::string& out, const TWordCell& cell, const TWordRow& row, int width, std::size_t span, bool first,
          bool last, TTextAlign alignment, bool title) {
    out += "<w:tc><w:tcPr><w:tcW";
    Attribute(out, "w:w", width);
    out += " w:type=\"dxa\"/>";
    if (span > 1) {
        out += "<w:gridSpan";
        Attribute(out, "w:val", static_cast<long long>(span));
        out += "/>";
    }
    CellBorders(out, row.Borders, first, last);
    if (cell.Shading) {
        out += "<w:shd w:val=\"clear\" w:color=\"auto\"";
        Attribute(out, "w:fill", HexColour(*cell.Shading));
        out += "/>";
    }
    out += "</w:tcPr>";
    // Left is the paragraphs' own alignment.
    std::string properties;
    // The title style centres, so a title row ignores `alignment`.
    if (title) {
        properties = "<w:pPr><w:pStyle w:val=\"" + std::string(kTitleStyle) + "\"/></w:pPr>";
    } else if (alignment != TTextAlign::Left) {
        properties = "<w:pPr><w:jc w:val=\"" + std::string(JustificationValue(alignment)) + "\"/></w:pPr>";
    }
    // A cell holds at least one paragraph.
    const std::size_t paragraphs = std::max<std::size_t>(cell.Paragraphs.size(), 1);
    // The same properties go on every paragraph of the cell, including the single empty one an
    // empty cell gets.
    for (std::size_t i = 0; i < paragraphs; ++i) {
        out += "<w:p>";
        out += properties;
        if (i < cell.Paragraphs.size()) Run(out, cell.Paragraphs[i]);
        out += "</w:p>";
    }
    out += "</w:tc>";
}

void Row(std::string& out, const TWordTable& table, const TWordRow& row) {
    out += "<w:tr>";
    // A heading row repeats at the top of each page and is never split across pages.
    if (row.Heading) out += "<w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>";
    const bool title = row.Kind == TWordRowKind::Title;
    // For example, in a four-column table a lone cell gets the whole table's width and gridSpan 4;
    // in a one-column table it takes the normal path.
    if (row.Cells.size() == 1 && table.Columns.size() != 1) {
        // One cell across the table.
        Cell(out, row.Cells.front(), row, table.Width(), table.Columns.size(), true, true,
             row.Alignment.value_or(TTextAlign::Left), title);
    } else {
        // Cells beyond the column count are left out; the row's alignment, when set, overrides the
        // column's.
        for (std::size_t i = 0; i < row.Cells.size() && i < table.Columns.size(); ++i) {
            const TWordColumn& column = table.Columns[i];
            Cell(out, row.Cells[i], row, column.Width, 1, i == 0, i + 1 == row.Cells.size(),
                 row.Alignment.value_or(column.Alignment), title);
        }
    }
    out += "</w:tr>";
}

// False when cancelled.
bool Table(std::string& out, const TWordTable& table, IWordProgress& progress) {
    out += "<w:tbl><w:tblPr><w:tblW";
    Attribute(out, "w:w", table.Width());
    out += " w:type=\"dxa\"/><w:tblBorders>";
    // The table borders are single lines or "nil" by three switches; a row's own cell borders
    // override them.
    const auto outer = table.OuterBorders ? TWordBorder::Single : TWordBorder::None;
    Border(out, "top", outer);
    Border(out, "left", outer);
    Border(out, "bottom", outer);
    Border(out, "right", outer);
    Border(out, "insideH", table.InsideHorizontal ? TWordBorder::Single : TWordBorder::None);
    Border(out, "insideV", table.InsideVertical ? TWordBorder::Single : TWordBorder::None);
    // The fixed layout keeps the grid's column widths instead of letting the word processor fit
    // them to the contents.
    out += "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
    for (const TWordColumn& column : table.Columns) {
        out += "<w:gridCol";
        Attribute(out, "w:w", column.Width);
        out += "/>";
    }
    out += "</w:tblGrid>";
    for (const TWordRow& row : table.Rows) {
        Row(out, table, row);
        // Cancellation is checked after each row; the partly written output is then abandoned by
        // Body.
        if (progress.CancelRequested()) return false;
    }
    out += "</w:tbl>";
    return true;
}

void SectionProperties(std::string& out, const TWordDocument& document) {
    out += "<w:sectPr>";
    // Without a page layout, nothing is written inside the section, so neither page size, margins,
    // header nor footer is set.
    if (!document.PageLayout) {
        out += "</w:sectPr>";
        return;
    }
    const TWordPageSetup& page = document.Page;
    // These tests match DocxParts' header and footer flags once PageLayout is known, so a
    // reference is written only when its part and relationship exist.
    if (!document.Header.Paragraphs.empty()) out += "<w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>";
    if (!document.Footer.empty()) out += "<w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>";
    out += "<w:pgSz";
    Attribute(out, "w:w", page.PageWidth);
    Attribute(out, "w:h", page.PageHeight);
    // Width and height are written as given; the orientation attribute only marks the page.
    if (page.Landscape) out += " w:orient=\"landscape\"";
    out += "/><w:pgMar";
    Attribute(out, "w:top", page.TopMargin);
    Attribute(out, "w:right", page.RightMargin);
    Attribute(out, "w:bottom", page.BottomMargin);
    Attribute(out, "w:left", page.LeftMargin);
    Attribute(out, "w:header", page.HeaderDistance);
    Attribute(out, "w:footer", page.FooterDistance);
    out += " w:gutter=\"0\"/></w:sectPr>";
}

// Empty when cancelled.
std::string Body(const TWordDocument& document, IWordProgress& progress) {
    std::string out(kXmlDeclaration);
    out += "<w:document";
    out += kNamespaces;
    out += "><w:body>";
    for (const std::string& paragraph : document.Paragraphs) Paragraph(out, paragraph);
    if (document.Table) {
        if (!Table(out, *document.Table, progress)) return {};
        // A table is followed by a paragraph.
        if (document.ClosingParagraphs.empty()) out += "<w:p/>";
    }
    // Closing paragraphs take the footer style's small font.
    for (const std::string& paragraph : document.ClosingParagraphs) StyledParagraph(out, kFooterStyle, paragraph);
    // The section properties come last in the body, as WordprocessingML requires.
    SectionProperties(out, document);
    out += "</w:body></w:document>";
    return out;
}

std::string Header(const TWordHeader& header) {
    std::string out(kXmlDeclaration);
    out += "<w:hdr";
    out += kNamespaces;
    out += '>';
    for (std::size_t i = 0; i < header.Paragraphs.size(); ++i) {
        out += "<w:p><w:pPr><w:pStyle w:val=\"";
        out += kHeaderStyle;
        out += "\"/></w:pPr>";
        Run(out, header.Paragraphs[i]);
        // Only the first header paragraph gets the page number, tabbed to the style's right tab
        // stop; the field's "1" is the shown value until the word processor updates the field.
        if (i == 0 && header.PageNumber) {
            out += "<w:r><w:tab/><w:t xml:space=\"preserve\">Page </w:t></w:r>"
                   "<w:fldSimple w:instr=\" PAGE \"><w:r><w:t>1</w:t></w:r></w:fldSimple>";
        }
        out += "</w:p>";
    }
    out += "</w:hdr>";
    return out;
}

std::string Footer(const std::vector<std::string>& paragraphs) {
    std::string out(kXmlDeclaration);
    out += "<w:ftr";
    out += kNamespaces;
    out += '>';
    for (const std::string& paragraph : paragraphs) StyledParagraph(out, kFooterStyle, paragraph);
    out += "</w:ftr>";
    return out;
}

void Relationship(std::string& out, std::string_view id, std::string_view type, std::string_view target) {
    out += "<Relationship";
    Attribute(out, "Id", id);
    Attribute(out, "Type", std::string(kRelationshipTypes) + std::string(type));
    Attribute(out, "Target", target);
    out += "/>";
}

constexpr std::string_view kRelationshipsOpen =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";

// The targets are relative to word/, so substr(5) strips "word/" and gives "header1.xml".
std::string DocumentRelationships(bool header, bool footer) {
    std::string out(kXmlDeclaration);
    out += kRelationshipsOpen;
    Relationship(out, "rIdStyles", "styles", "styles.xml");
    if (header) Relationship(out, "rIdHeader", "header", kHeaderPart.substr(5));
    if (footer) Relationship(out, "rIdFooter", "footer", kFooterPart.substr(5));
    out += "</Relationships>";
    return out;
}

// The package's root relationship names the main document that the reader opens first.
std::string PackageRelationships() {
    std::string out(kXmlDeclaration);
    out += kRelationshipsOpen;
    Relationship(out, "rIdDocument", "officeDocument", "word/document.xml");
    out += "</Relationships>";
    return out;
}

void Override(std::string& out, std::string_view part, std::string_view type) {
    out += "<Override";
    // Part names in content types are absolute within the package, hence the leading "/".
    Attribute(out, "PartName", "/" + std::string(part));
    Attribute(out, "ContentType", std::string(kContentTypes) + std::string(type));
    out += "/>";
}

// Files ending .rels and .xml get defaults by extension; the main parts get overrides, and the
// header and footer only when those parts are written.
std::string ContentTypes(bool header, bool footer) {
    std::string out(kXmlDeclaration);
    out += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    Override(out, "word/document.xml", "document.main+xml");
    Override(out, "word/styles.xml", "styles+xml");
    if (header) Override(out, kHeaderPart, "header+xml");
    if (footer) Override(out, kFooterPart, "footer+xml");
    out += "</Types>";
    return out;
}

}  // namespace

std::vector<TDocxPart> DocxParts(const TWordDocument& document, IWordProgress& progress) {
    // These flags are computed once and shared by the content types, the relationships and the
    // part list, so all three agree on which parts exist.
    const bool header = document.PageLayout && !document.Header.Paragraphs.empty();
    const bool footer = document.PageLayout && !document.Footer.empty();
    // The body is built first so that a cancel returns before any other part is made.
    std::string body = Body(document, progress);
    if (body.empty()) return {};
    std::vector<TDocxPart> parts;
    parts.push_back({"[Content_Types].xml", ContentTypes(header, footer)});
    parts.push_back({"_rels/.rels", PackageRelationships()});
    parts.push_back({"word/document.xml", std::move(body)});
    parts.push_back({"word/styles.xml", Styles(document)});
    parts.push_back({"word/_rels/document.xml.rels", DocumentRelationships(header, footer)});
    if (header) parts.push_back({std::string(kHeaderPart), Header(document.Header)});
    if (footer) parts.push_back({std::string(kFooterPart), Footer(document.Footer)});
    return parts;
}

}  // namespace tally
