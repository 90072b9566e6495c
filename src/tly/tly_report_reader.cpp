// Reading the print settings sections of a ".tly" file: the tape print settings with the main
// tape's title and heading, and the settings shared by all tables.

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/tape/calculator.h"
#include "foundation/numbers/format_settings.h"
#include "output/page_model.h"
#include "settings/tape_page_layout.h"
#include "tly/tly_file_format.h"
#include "tly/tly_file_reader.h"

namespace tally {

namespace {

using namespace tly;

// A margin is at most a metre, in the unit in force.
constexpr long double kMaxMarginMillimetres = 1000;
// Turns the metre limit into inches: 1000 / 25.4 is about 39.37.
constexpr long double kMillimetresPerInch = 25.4L;
// Upper bound for a group count read from a file; the lower bound is 1.
constexpr int kMaxColumnGroups = 1000;
// Upper bound for table lines per group read from a file; the lower bound is 1.
constexpr int kMaxLinesPerGroup = 1'000'000;

// A number written with the current decimal separator; nullopt when it is none or negative.
// A larger margin than a metre is taken as a metre, so that a value read in one unit and
// written in the other reads again as the same.
std::optional<long double> ParseMargin(std::string_view text, TPageUnits units) {
    // from_chars reads only '.', so the current decimal separator is replaced first; with ',' in
    // force, "1,25" becomes "1.25".
    std::string plain(text);
    for (char& c : plain) {
        if (c == FormatSettings().DecimalSeparator) c = '.';
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // The whole text must be a number; !(value >= 0) rejects negatives and also NaN.
    if (error != std::errc{} || end != plain.data() + plain.size() || !(value >= 0)) return std::nullopt;
    const long double limit =
        units == TPageUnits::Millimetres ? kMaxMarginMillimetres : kMaxMarginMillimetres / kMillimetresPerInch;
    return std::min<long double>(value, limit);
}

std::optional<std::uint32_t> ParseColor(std::string_view text) {
    // A colour is read only from 0 to 0xFFFFFF.
    const std::optional<int> value = ParseBoundedInteger(text, 0, 0xFFFFFF);
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// Sets the flag when the key is the flag's; answers whether it was.
bool ReadFlag(std::string_view key, std::string_view value, std::string_view flagKey, bool& flag) {
    if (key != flagKey) return false;
    flag = IsYes(value);
    return true;
}

bool ReadColumnGroups(std::string_view key, std::string_view value, TColumnGroups& groups) {
    if (key == Key::kColGroupAutocalc) {
        groups.AutoCalc = IsYes(value);
    } else if (key == Key::kNumOfColGroups) {
        // A count that is missing, below 1 or above the limit leaves the previous count; "0" and
        // "5000" both leave it.
        groups.Count = ParseBoundedInteger(value, 1, kMaxColumnGroups).value_or(groups.Count);
    } else {
        return false;
    }
    return true;
}

bool ReadColor(std::string_view key, std::string_view value, std::string_view colorKey, std::uint32_t& color) {
    if (key != colorKey) return false;
    // A bad colour value still counts as its key, so it is consumed but changes nothing.
    if (const std::optional<std::uint32_t> parsed = ParseColor(value)) color = *parsed;
    return true;
}

}  // namespace

// Answers true for every page-setting key, even when its value is rejected, so callers stop
// looking.
bool TTlyReader::ReadPageSetting(TWyn_ReportProperties& report, std::string_view key, std::string_view value) {
    if (key == Key::kFontName) {
        report.Font.Name = Unescape(value);
    } else if (key == Key::kFontSize) {
        if (const std::optional<int> size = ParseBoundedInteger(value, 1, kMaxPrintFontSize)) report.Font.Size = *size;
    } else if (key == Key::kMarginUnits) {
        // Any value other than kMillimetres means inches. The margin limit depends on the units in
        // force, so the units line must come before the margins; the writer writes them in that
        // order.
        report.SetUnits(value == kMillimetres ? TPageUnits::Millimetres : TPageUnits::Inches);
    } else if (key == Key::kLeftMargin || key == Key::kTopMargin || key == Key::kRightMargin ||
               key == Key::kBottomMargin) {
        // With convertNumbers_ set, the margin text is converted by ConvertNumberText before it is
        // parsed.
        const std::string text = convertNumbers_ ? ConvertNumberText(value) : std::string(value);
        const std::optional<long double> margin = ParseMargin(text, report.Units());
        if (!margin) return true;
        if (key == Key::kLeftMargin) report.SetLeftMargin(*margin);
        if (key == Key::kTopMargin) report.SetTopMargin(*margin);
        if (key == Key::kRightMargin) report.SetRightMargin(*margin);
        if (key == Key::kBottomMargin) report.SetBottomMargin(*margin);
    } else if (key == Key::kPageOrientation) {
        report.SetOrientation(value);
    } else {
        return false;
    }
    return true;
}

void TTlyReader::ReadMainReport(std::string_view key, std::string_view value) {
    TTapePageLayout& layout = document_.PageLayout();
    if (key == Key::kTitle) return tape_->SetTitle(Unescape(value));
    if (key == Key::kPageHeading) return tape_->SetPageHeader(Unescape(value));
    if (ReadPageSetting(document_.TapeReportProps(), key, value)) return;
    // columnGroups_ keeps its values from line to line, so automatic calculation and a count that
    // arrive on separate lines combine; each of the two keys sets both values in the layout.
    if (ReadColumnGroups(key, value, columnGroups_)) {
        return layout.SetTapeColumnGroups(columnGroups_.AutoCalc, columnGroups_.Count);
    }
    // The flags are copied, changed and set back only for a known key; unknown keys leave the
    // layout untouched.
    TTapePrintFlags flags = layout.TapeFlags();
    const bool known = ReadFlag(key, value, Key::kShowPageNumbers, flags.ShowPageNumbers) ||
                       ReadFlag(key, value, Key::kShowColHeadings, flags.ShowColHeadings) ||
                       ReadFlag(key, value, Key::kShowColLines, flags.ShowColLines) ||
                       ReadFlag(key, value, Key::kShowRowLines, flags.ShowRowLines) ||
                       ReadFlag(key, value, Key::kShowFilenameFooter, flags.ShowFilenameFooter) ||
                       ReadFlag(key, value, Key::kShowTapeBorderLines, flags.ShowTapeBorderLines) ||
                       ReadFlag(key, value, Key::kPrintEmbedDashedLine, flags.PrintEmbedDashedLine) ||
                       ReadFlag(key, value, Key::kPrintEmbedHiliteColor, flags.PrintEmbedHiliteColor) ||
                       ReadFlag(key, value, Key::kPrintGrandTotalHiliteColor, flags.PrintGrandTotalHiliteColor) ||
                       ReadFlag(key, value, Key::kPrintGroupTotalHiliteColor, flags.PrintGroupTotalHiliteColor) ||
                       ReadColor(key, value, Key::kEmbedPrintHiliteColor, flags.EmbedPrintHiliteColor) ||
                       ReadColor(key, value, Key::kGrandTotalPrintHiliteColor, flags.GrandTotalPrintHiliteColor) ||
                       ReadColor(key, value, Key::kGroupTotalPrintHiliteColor, flags.GroupTotalPrintHiliteColor);
    if (known) layout.SetTapeFlags(flags);
}

void TTlyReader::ReadAllTablesReport(std::string_view key, std::string_view value) {
    TTapePageLayout& layout = document_.PageLayout();
    if (ReadPageSetting(document_.TableReportProps(), key, value)) return;
    if (key == Key::kLinesPerGroup) {
        // A lines-per-group value outside 1 to 1,000,000 is ignored, and the key is still
        // consumed.
        if (const std::optional<int> lines = ParseBoundedInteger(value, 1, kMaxLinesPerGroup)) {
            layout.SetTableLinesPerGroup(*lines);
        }
        return;
    }
    if (ReadColumnGroups(key, value, columnGroups_)) {
        return layout.SetTableColumnGroups(columnGroups_.AutoCalc, columnGroups_.Count);
    }
    TTablePrintFlags flags = layout.TableFlags();
    const bool known = ReadFlag(key, value, Key::kShowPageNumbers, flags.ShowPageNumbers) ||
                       ReadFlag(key, value, Key::kShowColHeadings, flags.ShowColHeadings) ||
                       ReadFlag(key, value, Key::kShowColLines, flags.ShowColLines) ||
                       ReadFlag(key, value, Key::kShowRowLines, flags.ShowRowLines) ||
                       ReadFlag(key, value, Key::kShowBlankLines, flags.ShowBlankLines) ||
                       ReadFlag(key, value, Key::kShowFilenameFooter, flags.ShowFilenameFooter) ||
                       ReadFlag(key, value, Key::kShowTapeBorderLines, flags.ShowBorderLines);
    if (known) layout.SetTableFlags(flags);
}

}  // namespace tally
