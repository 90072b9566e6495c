/*
 * Feeds a calculator tape to the shared line composer: TTapePageComposer answers columns,
 * furniture, cell texts, highlights and band sizes from the tape, its line store and the layout's
 * tape settings. Lines count from 0, and the open line is measured but not printed. The rules
 * under a line depend on its kind and on the line before it; BandBottom reserves their room and
 * DrawRules draws them upward from the band's bottom, so the two must change together. PrintTape
 * and PreviewTape build a composer, apply the orientation and run the job or open the preview.
 */
#include "output/tape_page_composer.h"

#include <algorithm>

#include "engine/tape/calculator.h"
#include "foundation/numbers/format_settings.h"
#include "output/tape_print_texts.h"
#include "settings/tape_page_layout.h"

namespace tally {

namespace {

// Appended to each Links prefix to size the Links column.
constexpr std::string_view kLinksSample = " M999-,";

}  // namespace

TTapePageComposer::TTapePageComposer(const TCalculator& tape, TTapePageLayout& layout, TWyn_ReportProperties& report,
                                     TLinkPrefixes prefixes, const TStMediator* fileNameBus)
    : TLinesPageComposer(report, fileNameBus),
      tape_(tape),
      layout_(layout),
      prefixes_(std::move(prefixes)),
      lines_(tape.Lines()) {}

// ---- Columns

void TTapePageComposer::FillPrintColumns(TPrintColPropList& columns) { columns = TapePrintColumns(layout_); }

long double TTapePageComposer::MeasureColumn(const TPrintColPropListItem& column, TTly_PrinterPage& page) const {
    const long double heading = page.TextWidth(column.Heading);
    // A Links column showing links is sized from its prefixes and its heading, not from its cells.
    if (column.Links && column.Kind == TTapeColumn::Links) {
        return std::max({heading, page.TextWidth(prefixes_.UsedAtLine + std::string(kLinksSample)),
                         page.TextWidth(prefixes_.FromLine + std::string(kLinksSample))});
    }
    // Every line, the open line included.
    return std::max(heading, WidestCell(column, 0, lines_.LineCount(), page));
}

int TTapePageComposer::AlignHeadings(TPrintColPropList& columns, TTly_PrinterPage&) const {
    // Headings are padded by counting their line breaks, so the page is not needed.
    return AlignHeadingsAtBottom(columns);
}

// ---- Furniture

TPageFurnitureFlags TTapePageComposer::FurnitureFlags() const {
    const TTapePrintFlags& flags = layout_.TapeFlags();
    return {flags.ShowColHeadings, flags.ShowFilenameFooter, flags.ShowRowLines,
            flags.ShowPageNumbers, flags.ShowTapeBorderLines, flags.ShowColLines};
}

TColumnGroups TTapePageComposer::ColumnGroups() const { return layout_.TapeColumnGroups(); }

std::string TTapePageComposer::PageHeader() const { return tape_.PageHeader(); }

std::string TTapePageComposer::Title() const { return tape_.Title(); }

std::vector<std::string> TTapePageComposer::NoteLines() const { return tape_.NoteLines(); }

std::string TTapePageComposer::FooterText(const std::string& fileName) const {
    return tape_.TapeName() + " in " + fileName;
}

// ---- Lines

// The open line is never printed.
TPrintLine TTapePageComposer::EndLine() const { return lines_.LastLine(); }

std::string TTapePageComposer::CellText(TPrintLine line, const TPrintColPropListItem& column) const {
    return TapeCellText(lines_, line, column.Kind);
}

TPrintedCell TTapePageComposer::PrintedCell(TPrintLine line, const TPrintColPropListItem& column) const {
    TPrintedCell cell{CellText(line, column)};
    std::replace(cell.Text.begin(), cell.Text.end(), TFormatSettings::kNoBreakSpace, ' ');
    // Only the Entries column has its fraction leaders blanked and a highlight chosen from the
    // line's series type; other columns come back with just their no-break spaces replaced.
    if (column.Kind != TTapeColumn::Entries) return cell;
    BlankFractionLeaders(cell.Text);
    const std::optional<std::uint32_t> highlight =
        EntriesHighlight(lines_.Property(line, LineKey::kSeriesType), layout_.TapeFlags());
    if (highlight) cell.Background = *highlight;
    return cell;
}

int TTapePageComposer::BandBottom(TPrintLine line, int top, int rowHeight) const {
    const TTapePrintFlags& flags = layout_.TapeFlags();
    // With top 100, V_ 2, rowHeight 20, pw_ 1 and P_ 2, base is 122, and a group trailing line
    // without row rules ends at 122 + 2 + 6 - 1 = 129.
    const int base = top + V_ + rowHeight;
    const char kind = lines_.KindOf(line);
    if (flags.ShowRowLines) {
        // With row rules every line gets one rule, and a series-ending line a second plus the gap
        // between them.
        if (KindInGroup(kind, LineGroup::kSeriesEnding)) return base + 2 * pw_ + 4 * P_ + hM_ + 2 * V_ - 1;
        return base + pw_ + 2 * P_ - 1;
    }
    if (KindInGroup(kind, LineGroup::kZeroTotal)) return base + pw_ + 2 * P_ - 1;
    // The line after an embedded trailing line gets a rule's room only when the dashed rule is
    // printed.
    if (line > 0 && lines_.HasKind(line - 1, LineKind::kEmbeddedTrailing)) {
        return flags.PrintEmbedDashedLine ? base + pw_ + 2 * P_ - 1 : base - 1;
    }
    // Group and grand trailing lines reserve room for two and three rules.
    if (kind == LineKind::kGroupTrailing) return base + 2 * pw_ + 3 * P_ - 1;
    if (kind == LineKind::kGrandTrailing) return base + 3 * pw_ + 4 * P_ - 1;
    return base - 1;
}

void TTapePageComposer::DrawRules(TPrintLine line, int x, int c, TTly_PrinterPage& page) const {
    const TTapePrintFlags& flags = layout_.TapeFlags();
    const char kind = lines_.KindOf(line);
    if (flags.ShowRowLines) {
        HorizontalRule(x, c - P_ - pw_ + 1, page);
        // The second rule for a series end sits above the gap, just under the line, as BandBottom
        // reserves it.
        if (KindInGroup(kind, LineGroup::kSeriesEnding)) HorizontalRule(x, c - 3 * P_ - hM_ - 2 * V_ - pw_ + 1, page);
        return;
    }
    if (KindInGroup(kind, LineGroup::kZeroTotal)) {
        HorizontalRule(x, c - P_ - pw_ + 1, page);
    } else if (line > 0 && lines_.HasKind(line - 1, LineKind::kEmbeddedTrailing)) {
        if (flags.PrintEmbedDashedLine) HorizontalRule(x, c - P_ - pw_ + 1, page, TPenStyle::DashDot);
    } else if (kind == LineKind::kGroupTrailing || kind == LineKind::kGrandTrailing) {
        const int count = kind == LineKind::kGroupTrailing ? 2 : 3;
        // The rules stack upward, pw_ + P_ apart: with c 129, P_ 2 and pw_ 1 a group trailing
        // line's two rules start at 124 and 127.
        const int first = c - count * P_ - count * pw_ + 1;
        for (int i = 0; i < count; ++i) HorizontalRule(x, first + i * (pw_ + P_), page);
    }
}

std::string TTapePageComposer::NeverFitsText(TPrintLine line) const {
    // Lines count from 0, so the message shows line + 1, as the Line column does.
    return "**********************\r\nTape line " + std::to_string(line + 1) +
           " will not fit in the printable area of any page.  " + "Either (1) decrease the page margin sizes, " +
           "(2) set the number of printed column groups to 1, " +
           "or (3) decrease the length of the tape line's annotation.  " + "Printing of tape aborted." + "\r\n" +
           "**********************";
}

// ---- Jobs

TPrintJobResult PrintTape(const TCalculator& tape, TTapePageLayout& layout, TWyn_ReportProperties& report,
                          const TLinkPrefixes& prefixes, const TStMediator* fileNameBus) {
    TTapePageComposer composer(tape, layout, report, prefixes, fileNameBus);
    // Orientation is applied after the composer is built and before the job reads the report.
    report.ApplyOrientation();
    return PrintJob(composer, report);
}

void PreviewTape(const TCalculator& tape, TTapePageLayout& layout, TWyn_ReportProperties& report,
                 const TLinkPrefixes& prefixes, const TStMediator* fileNameBus, IPrintPreview& preview) {
    TTapePageComposer composer(tape, layout, report, prefixes, fileNameBus);
    report.ApplyOrientation();
    preview.ShowPreview(composer, report);
}

}  // namespace tally
