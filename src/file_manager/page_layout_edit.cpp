/*
 * Reads the print settings that the form's params record points to into one TPageLayoutValues, and
 * writes them back through the same record; read and write each touch only the pointers the record
 * has set. Apply needs values that Read produced, because it writes through the Tape pointers and
 * Changed flags that Read filled in. The margin helpers turn field text into numbers and back,
 * convert between inches and millimetres, and test margins against a paper size that PaperSizeIn
 * gives in the same unit.
 */
#include "file_manager/page_layout_edit.h"

#include <utility>

#include "engine/tape/calculator.h"
#include "events/file_manager_print_records.h"
#include "foundation/numbers/format_settings.h"
#include "foundation/numbers/number_format.h"
#include "output/page_model.h"
#include "settings/tape_page_layout.h"
#include "table/table_manager.h"
#include "tapes/auxiliary_calculator_manager.h"

namespace tally {

namespace {

constexpr long double kMillimetresPerInch = 25.4L;
// More digits than any margin needs; longer texts are no margin.
constexpr std::size_t kMaxMarginDigits = 12;

// Changed starts false, and Apply writes back only the texts the dialog has marked as changed;
// Name is read but never written back.
TTapeTexts TextsOf(TCalculator& tape) {
    return {&tape, tape.TapeName(), tape.Title(), tape.PageHeader(), tape.NoteLines(), false};
}

}  // namespace

TPageLayoutValues ReadPageLayoutValues(const TMedPageLayoutFormParams& params) {
    TPageLayoutValues values;
    // The tapes come in a fixed order: main, memory and side first, then the auxiliary tapes in
    // the order Names lists them. A name that FindByName does not resolve is skipped.
    for (TCalculator* tape : {params.MainTape, params.MemoryTape, params.SideTape}) {
        if (tape != nullptr) values.Tapes.push_back(TextsOf(*tape));
    }
    if (params.AuxManager != nullptr) {
        for (const std::string& name : params.AuxManager->Names()) {
            if (TCalculator* tape = params.AuxManager->FindByName(name)) values.Tapes.push_back(TextsOf(*tape));
        }
    }
    // Without a page layout, PrintOrder stays empty and the flags and column groups keep their
    // default values.
    if (TTapePageLayout* layout = params.PageLayout) {
        for (const TPrintFieldsListItem& field : layout->PrintFields()) values.PrintOrder.push_back(field.Kind);
        values.TapeFlags = layout->TapeFlags();
        values.TapeGroups = layout->TapeColumnGroups();
        values.TableFlags = layout->TableFlags();
        values.TableGroups = layout->TableColumnGroups();
        values.TableLinesPerGroup = layout->TableLinesPerGroup();
    }
    if (params.TapeReportProps != nullptr) values.TapeReport = params.TapeReportProps->Settings();
    if (params.TableReportProps != nullptr) values.TableReport = params.TableReportProps->Settings();
    // Without a current table, HasTable stays false and the table values keep their defaults,
    // which Apply then ignores.
    const TResultsTable* table = params.TableManager != nullptr ? params.TableManager->CurrentTable() : nullptr;
    if (table != nullptr) {
        values.HasTable = true;
        values.TableTexts = {table->Title(), table->PageHeading(), table->NoteLines()};
        values.TablePrint = table->PrintSelectionList();
    }
    return values;
}

void ApplyPageLayoutValues(const TMedPageLayoutFormParams& params, const TPageLayoutValues& values) {
    // The print fields are built again from nothing: first cleared, then the tape fields
    // refreshed, then each chosen column added at the next position, 0, 1, 2 and on.
    if (TTapePageLayout* layout = params.PageLayout) {
        layout->ClearPrintFields();
        layout->RefreshTapeFields();
        std::int32_t printColumn = 0;
        for (const TTapeColumn kind : values.PrintOrder) layout->AddPrintField(kind, printColumn++);
    }
    for (const TTapeTexts& texts : values.Tapes) {
        if (!texts.Changed || texts.Tape == nullptr) continue;
        texts.Tape->SetTitle(texts.Title);
        texts.Tape->SetPageHeader(texts.PageHeader);
        texts.Tape->SetNoteLines(texts.NoteLines);
    }
    if (TTapePageLayout* layout = params.PageLayout) {
        layout->SetTapeFlags(values.TapeFlags);
        layout->SetTapeColumnGroups(values.TapeGroups.AutoCalc, values.TapeGroups.Count);
    }
    if (params.TapeReportProps != nullptr) params.TapeReportProps->Assign(values.TapeReport);

    // Apply stops here when Read found no table or the document has none now, so the table's
    // flags, groups and report settings are not written.
    TResultsTable* table = params.TableManager != nullptr ? params.TableManager->CurrentTable() : nullptr;
    if (!values.HasTable || table == nullptr) return;
    if (TTapePageLayout* layout = params.PageLayout) {
        layout->SetTableFlags(values.TableFlags);
        layout->SetTableColumnGroups(values.TableGroups.AutoCalc, values.TableGroups.Count);
        layout->SetTableLinesPerGroup(values.TableLinesPerGroup);
    }
    if (params.TableReportProps != nullptr) params.TableReportProps->Assign(values.TableReport);
    table->SetTitle(values.TableTexts.Title);
    table->SetPageHeading(values.TableTexts.PageHeading);
    table->NoteLines() = values.TableTexts.NoteLines;
    table->ApplyPrintChecks(values.TablePrint);
}

// Any unit other than kMillimetres is shown as inches. For example, 1 in inches gives "1.00  in."
// and 25.4 in millimetres gives "25.4  mm".
std::string MarginFieldText(long double margin, std::string_view unit) {
    const bool millimetres = unit == kMillimetres;
    return FormatDecimal(margin, millimetres ? 1 : 2, false) + (millimetres ? "  mm" : "  in.");
}

// Worked example with '.' as the separator: "12.5  mm" has its blank at 4, leaving "12.5", which
// reads as 1, then 12, then scale 0.1, then 12.5. A second separator, a leading blank or a sign is
// not a digit and returns nothing.
std::optional<long double> MarginFieldValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::size_t blank = text.find(' ', 1);
    const std::string_view number = text.substr(0, blank);
    const char separator = FormatSettings().DecimalSeparator;
    if (number.size() > kMaxMarginDigits) return std::nullopt;
    long double value = 0;
    long double scale = 0;  // 0 before the separator, then the place of the next digit
    bool digits = false;
    for (const char c : number) {
        if (c == separator && scale == 0) {
            scale = 0.1L;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return value;
}

// Equal units pass through unchanged. A target of kMillimetres multiplies by 25.4; any other
// target divides, so 25.4 mm gives 1 in.
long double ConvertMargin(long double margin, std::string_view from, std::string_view to) {
    if (from == to) return margin;
    return to == kMillimetres ? margin * kMillimetresPerInch : margin / kMillimetresPerInch;
}

// Physical size in device units divided by dots per inch gives inches, so 5100 units at 600 dpi is
// 8.5 in. A resolution that is not positive returns nothing before any division. When the
// orientation differs from the printer's, width and height are swapped.
std::optional<TPaperSize> PaperSizeIn(const TWyn_ReportProperties& report, std::string_view unit,
                                      std::string_view orientation) {
    if (!report.HasPage() || report.ResolutionX() <= 0 || report.ResolutionY() <= 0) return std::nullopt;
    TPaperSize paper{static_cast<long double>(report.PhysicalWidth()) / report.ResolutionX(),
                     static_cast<long double>(report.PhysicalHeight()) / report.ResolutionY()};
    if (orientation != report.Orientation()) std::swap(paper.Width, paper.Height);
    paper.Width = ConvertMargin(paper.Width, kInches, unit);
    paper.Height = ConvertMargin(paper.Height, kInches, unit);
    return paper;
}

// room follows the TMargins order of left, right, top, bottom, which is also the order of
// TMarginSide that the cast relies on. Example: on paper 8.5 wide, a left margin of 5 and a right
// of 4 each fit alone, but together they make 9, so Right is returned.
std::optional<TMarginSide> ImpossibleMargin(const TMargins& margins, const TPaperSize& paper) {
    const std::array<long double, 4> room = {paper.Width, paper.Width, paper.Height, paper.Height};
    for (std::size_t side = 0; side < margins.size(); ++side) {
        if (margins[side] >= room[side]) return static_cast<TMarginSide>(side);
    }
    if (margins[0] + margins[1] >= paper.Width) return TMarginSide::Right;
    if (margins[2] + margins[3] >= paper.Height) return TMarginSide::Bottom;
    return std::nullopt;
}

}  // namespace tally
