#pragma once
// What the page layout dialog edits, apart from its controls: the visible document's print
// settings read into one set of values, the margin field texts with their checks, and the
// values written back in one go when the user applies them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/print_settings.h"
#include "table/results_table.h"

namespace tally {

class TCalculator;
class TMedPageLayoutFormParams;
class TWyn_ReportProperties;
enum class TTapeColumn : std::uint8_t;

// One enabled tape's printed texts.
struct TTapeTexts {
    TCalculator* Tape = nullptr;
    std::string Name;
    std::string Title;
    std::string PageHeader;
    std::vector<std::string> NoteLines;
    bool Changed = false;
};

// The printed texts of the table.
struct TTableTexts {
    std::string Title;
    std::string PageHeading;
    std::vector<std::string> NoteLines;
};

struct TPageLayoutValues {
    // The main, memory and side tapes when present, then the auxiliary tapes, by name.
    std::vector<TTapeTexts> Tapes;
    // The chosen print columns left to right; empty: the tape's shown columns.
    std::vector<TTapeColumn> PrintOrder;
    TTapePrintFlags TapeFlags;
    TColumnGroups TapeGroups;
    TReportSettings TapeReport;

    // The table's values, meaningful only when the document has a current table.
    bool HasTable = false;
    TTableTexts TableTexts;
    TTablePrintFlags TableFlags;
    TColumnGroups TableGroups;
    std::int32_t TableLinesPerGroup = 5;
    TReportSettings TableReport;
    std::vector<TTablePrintSelection> TablePrint;
};

// Reads every value the dialog shows from the document the record names.
TPageLayoutValues ReadPageLayoutValues(const TMedPageLayoutFormParams& params);
// Writes the values into that document: the print columns, the changed tape texts, the tape
// flags and column groups, the tape report settings, then the table's in the same way.
void ApplyPageLayoutValues(const TMedPageLayoutFormParams& params, const TPageLayoutValues& values);

// A margin as its field shows it: "1.00  in." in inches, "25.4  mm" in millimetres, with the
// current decimal separator.
std::string MarginFieldText(long double margin, std::string_view unit);
// The number a margin field holds: its text up to the first blank after the first character,
// digits and the current decimal separator only (at most one). Nothing when it holds none.
std::optional<long double> MarginFieldValue(std::string_view text);
// A margin in the other unit.
long double ConvertMargin(long double margin, std::string_view from, std::string_view to);

// The paper of the report properties' printer in the unit and orientation; nothing when the
// printer reports no page.
struct TPaperSize {
    long double Width = 0;
    long double Height = 0;
};
std::optional<TPaperSize> PaperSizeIn(const TWyn_ReportProperties& report, std::string_view unit,
                                      std::string_view orientation);

enum class TMarginSide : std::uint8_t { Left, Right, Top, Bottom };
// Left, right, top, bottom.
using TMargins = std::array<long double, 4>;
// The first margin that leaves no room on the paper: one wider than the page, or the second
// of a pair that together take the whole width or height. Nothing when they fit.
std::optional<TMarginSide> ImpossibleMargin(const TMargins& margins, const TPaperSize& paper);

}  // namespace tally
