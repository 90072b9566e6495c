/*
 * Free helpers that turn tape data and layout settings into the texts, column lists and colours
 * tape printing needs. They read the layout's print fields, a line store's fields, the format
 * settings' fraction leader and the file manager through the mediator, and keep no state between
 * calls.
 */
#include "output/tape_print_texts.h"

#include <algorithm>

#include "engine/lines/line_store.h"
#include "events/event_catalogue.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "foundation/numbers/format_settings.h"
#include "settings/tape_page_layout.h"

namespace tally {

namespace {

TTextAlign ToTextAlign(TFieldAlignment alignment) {
    switch (alignment) {
        case TFieldAlignment::Right: return TTextAlign::Right;
        case TFieldAlignment::Centred: return TTextAlign::Centre;
        // Left, and any value not listed, prints left aligned.
        case TFieldAlignment::Left: break;
    }
    return TTextAlign::Left;
}

// Only '\r' is counted, so "A\r\nB" has 2 lines and text without breaks has 1.
int LineCountOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\r')) + 1; }

}  // namespace

TPrintColPropList TapePrintColumns(TTapePageLayout& layout) {
    TPrintColPropList columns;
    TPrintFieldsListItem field;
    // Fields are read from FirstPrintField until NextPrintField answers false.
    for (bool more = layout.FirstPrintField(field); more; more = layout.NextPrintField(field)) {
        columns.Add({field.PrintColNum, field.Position, field.Kind, field.Heading, ToTextAlign(field.Alignment),
                     field.Wrap, field.Links});
    }
    return columns;
}

std::string TapeCellText(const TLineStore& lines, LineIndex line, TTapeColumn kind) {
    switch (kind) {
        // Line numbers are shown from 1.
        case TTapeColumn::Line: return std::to_string(line + 1);
        case TTapeColumn::Entries: return std::string(lines.Entries(line));
        case TTapeColumn::Indicator: return std::string(lines.Indicator(line));
        case TTapeColumn::Links: return std::string(lines.Links(line));
        case TTapeColumn::RunningTotal: return std::string(lines.RunningTotal(line));
        case TTapeColumn::Annotations: return std::string(lines.Annotations(line));
        case TTapeColumn::TableColumns: return std::string(lines.TableColumns(line));
    }
    // A kind not listed gives an empty cell.
    return {};
}

std::string JoinNoteLines(const std::vector<std::string>& noteLines) {
    std::string text;
    for (const std::string& line : noteLines) {
        // An empty note line adds a break, a line ending in a blank runs on into the next, and any
        // other ends with a break: ["Net ", "sum", ""] gives "Net sum\r\n\r\n".
        if (line.empty()) {
            text += "\r\n";
        } else if (line.back() == ' ') {
            text += line;
        } else {
            text += line + "\r\n";
        }
    }
    return text;
}

int AlignHeadingsAtBottom(TPrintColPropList& columns) {
    // Starting at 1 makes a list without columns answer one line.
    int lines = 1;
    for (const auto& column : columns.Items()) lines = std::max(lines, LineCountOf(column.Heading));
    for (auto& column : columns.Items()) {
        for (int missing = lines - LineCountOf(column.Heading); missing > 0; --missing) {
            // Breaks go in at the top so all headings end on the same bottom line.
            column.Heading.insert(0, "\r\n");
        }
    }
    return lines;
}

std::vector<std::string_view> TextPieces(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    // Every separator splits, so "a,,b" on "," gives "a", "" and "b", and a text without one gives
    // itself.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + separator.size();
    }
}

std::optional<std::uint32_t> EntriesHighlight(std::string_view seriesType, const TTapePrintFlags& flags) {
    // Series types must match exactly, and a highlight needs its print flag set.
    if (seriesType == "e" && flags.PrintEmbedHiliteColor) return flags.EmbedPrintHiliteColor;
    if (seriesType == "gro" && flags.PrintGroupTotalHiliteColor) return flags.GroupTotalPrintHiliteColor;
    if (seriesType == "gra" && flags.PrintGrandTotalHiliteColor) return flags.GrandTotalPrintHiliteColor;
    return std::nullopt;
}

std::string HexColour(std::uint32_t colour) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // The low byte is written first: 0x00112233 gives "332211"; the top byte is left out.
    for (const int shift : {0, 8, 16}) {
        const unsigned part = (colour >> shift) & 0xFF;
        hex += kDigits[part >> 4];
        hex += kDigits[part & 0xF];
    }
    return hex;
}

void BlankFractionLeaders(std::string& text) {
    if (FormatSettings().FractionLeader == '_') std::replace(text.begin(), text.end(), '_', ' ');
}

std::string VisibleFileName(const TStMediator* fileNameBus) {
    TMedString name;
    // Without a bus, or if no handler answers, the name keeps its default Value.
    if (fileNameBus != nullptr) fileNameBus->HandleIfExists(events::FileMgr_GetVisibleFileName, nullptr, &name);
    return name.Value;
}

}  // namespace tally
