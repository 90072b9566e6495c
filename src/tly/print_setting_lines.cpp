/*
 * Checks and applies print settings given as KEY=VALUE lines. Each side, tape or table, takes the
 * shared page keys plus its own, and each key carries a value kind that decides which values it
 * takes. The same key lists also give the public key names, with the "=" dropped.
 * CheckPrintSettingLine finds the key in its side's list and tests the value against that kind.
 * ApplyPrintSettingLines sorts the lines into three groups and feeds them to a file reader, with a
 * section header line before each group, so the reader takes them as it would take lines of a
 * file.
 */
#include "tly/print_setting_lines.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/lines/calc_params.h"
#include "foundation/numbers/format_settings.h"
#include "settings/print_settings.h"
#include "tly/tly_file_format.h"
#include "tly/tly_file_reader.h"

namespace tally {

namespace {

using namespace tly;

// Each kind has its own test in ValueFits.
enum class TValueKind { Text, Flag, Color, FontSize, ColumnGroups, LinesPerGroup, Margin, Units, Orientation, PrintColumn };

struct TKeyKind {
    // The key keeps its "=", so a line's key is compared with the "=" included, and a public name
    // is the key without its last character.
    std::string_view Key;  // with its "="
    TValueKind Kind;
};

// The keys both sides take.
constexpr TKeyKind kPageKeys[] = {
    {Key::kShowPageNumbers, TValueKind::Flag},    {Key::kShowColHeadings, TValueKind::Flag},
    {Key::kShowColLines, TValueKind::Flag},       {Key::kShowRowLines, TValueKind::Flag},
    {Key::kShowFilenameFooter, TValueKind::Flag}, {Key::kShowTapeBorderLines, TValueKind::Flag},
    {Key::kFontName, TValueKind::Text},           {Key::kFontSize, TValueKind::FontSize},
    {Key::kMarginUnits, TValueKind::Units},       {Key::kLeftMargin, TValueKind::Margin},
    {Key::kTopMargin, TValueKind::Margin},        {Key::kRightMargin, TValueKind::Margin},
    {Key::kBottomMargin, TValueKind::Margin},     {Key::kPageOrientation, TValueKind::Orientation},
    {Key::kColGroupAutocalc, TValueKind::Flag},   {Key::kNumOfColGroups, TValueKind::ColumnGroups},
};
// When applied, PrintColumn lines are split off into their own section.
constexpr TKeyKind kTapeOnlyKeys[] = {
    {Key::kTitle, TValueKind::Text},
    {Key::kPageHeading, TValueKind::Text},
    {Key::kPrintEmbedDashedLine, TValueKind::Flag},
    {Key::kPrintEmbedHiliteColor, TValueKind::Flag},
    {Key::kPrintGrandTotalHiliteColor, TValueKind::Flag},
    {Key::kPrintGroupTotalHiliteColor, TValueKind::Flag},
    {Key::kEmbedPrintHiliteColor, TValueKind::Color},
    {Key::kGrandTotalPrintHiliteColor, TValueKind::Color},
    {Key::kGroupTotalPrintHiliteColor, TValueKind::Color},
    {Key::kPrintColNumTapeColNum, TValueKind::PrintColumn},
};
constexpr TKeyKind kTableOnlyKeys[] = {
    {Key::kShowBlankLines, TValueKind::Flag},
    {Key::kLinesPerGroup, TValueKind::LinesPerGroup},
};

// Margins from 0 up to this value are taken, in the units the margin keys use.
constexpr long double kMaxMargin = 1000;

// Returns a new vector on each call, with the page keys first and the side's own keys after them.
std::vector<TKeyKind> KeysOf(bool table) {
    std::vector<TKeyKind> keys(std::begin(kPageKeys), std::end(kPageKeys));
    if (table) {
        keys.insert(keys.end(), std::begin(kTableOnlyKeys), std::end(kTableOnlyKeys));
    } else {
        keys.insert(keys.end(), std::begin(kTapeOnlyKeys), std::end(kTapeOnlyKeys));
    }
    return keys;
}

std::vector<std::string_view> KeyNames(bool table) {
    std::vector<std::string_view> names;
    for (const TKeyKind& key : KeysOf(table)) names.push_back(key.Key.substr(0, key.Key.size() - 1));
    return names;
}

// The decimal separator of the format settings is turned into '.', because from_chars reads only
// '.'. With ',' as the separator, "2,5" becomes "2.5" and is taken. The whole text must be read as
// a number, so "2.5cm" and "" fail, and a negative number fails the range test.
bool IsMarginText(std::string_view text) {
    std::string plain(text);
    std::replace(plain.begin(), plain.end(), FormatSettings().DecimalSeparator, '.');
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return error == std::errc{} && end == plain.data() + plain.size() && value >= 0 && value <= kMaxMargin;
}

// The number before the first blank must lie from 0 to kTapeColumnKinds. After the blank must come
// exactly one character, and ColumnOfLetter must map it to a column. Text with nothing or two
// characters after the blank is refused.
bool IsPrintColumn(std::string_view value) {
    const std::size_t blank = value.find(' ');
    if (blank == std::string_view::npos || value.size() != blank + 2) return false;
    return ParseBoundedInteger(value.substr(0, blank), 0, kTapeColumnKinds) &&
           ColumnOfLetter(value[blank + 1]).has_value();
}

bool ValueFits(TValueKind kind, std::string_view value) {
    switch (kind) {
        // No test is needed here, because CheckPrintSettingLine has already refused empty values
        // and values holding line ends.
        case TValueKind::Text: return true;
        case TValueKind::Flag: return value == kYes || value == kNo;
        case TValueKind::Color: return ParseBoundedInteger(value, 0, 0xFFFFFF).has_value();
        case TValueKind::FontSize: return ParseBoundedInteger(value, 1, kMaxPrintFontSize).has_value();
        case TValueKind::ColumnGroups: return ParseBoundedInteger(value, 1, 1000).has_value();
        case TValueKind::LinesPerGroup: return ParseBoundedInteger(value, 1, 1'000'000).has_value();
        case TValueKind::Margin: return IsMarginText(value);
        case TValueKind::Units: return IsMarginUnit(value);
        case TValueKind::Orientation: return IsPageOrientation(value);
        case TValueKind::PrintColumn: return IsPrintColumn(value);
    }
    // This is reached only for a kind value outside the enumerators.
    return false;
}

// 0 the tape keys, 1 the print columns, 2 the table keys.
int GroupOf(const TPrintSettingLine& line) {
    // The order of these numbers is the order in which ApplyPrintSettingLines reads the groups.
    if (line.Table) return 2;
    return line.Line.starts_with(Key::kPrintColNumTapeColNum) ? 1 : 0;
}

}  // namespace

const std::vector<std::string_view>& TapePrintSettingKeys() {
    // The list is built on the first call and kept for the rest of the run.
    static const std::vector<std::string_view> keys = KeyNames(false);
    return keys;
}

const std::vector<std::string_view>& TablePrintSettingKeys() {
    static const std::vector<std::string_view> keys = KeyNames(true);
    return keys;
}

std::string CheckPrintSettingLine(const TPrintSettingLine& line) {
    // The line is split at the first '='. Any later '=' belongs to the value.
    const std::size_t equals = line.Line.find('=');
    if (equals == std::string::npos) return "'" + line.Line + "' is no KEY=VALUE";
    const std::string_view key = std::string_view(line.Line).substr(0, equals + 1);
    const std::string_view value = std::string_view(line.Line).substr(equals + 1);
    const std::vector<TKeyKind> keys = KeysOf(line.Table);
    const auto found = std::find_if(keys.begin(), keys.end(), [key](const TKeyKind& k) { return k.Key == key; });
    const std::string name(key.substr(0, key.size() - 1));
    // The message names the side whose list was searched.
    if (found == keys.end()) return "'" + name + "' is no " + (line.Table ? "table" : "tape") + " page layout key";
    // A CR or LF in the value is refused for every kind, Text included, because each setting must
    // stay one line of the file.
    if (value.empty() || value.find_first_of("\r\n") != std::string_view::npos || !ValueFits(found->Kind, value)) {
        return "'" + std::string(value) + "' is no value of " + name;
    }
    return {};
}

void ApplyPrintSettingLines(ITlyDocumentParts& document, const std::vector<TPrintSettingLine>& lines) {
    // The lines are copied so the caller's order is left alone. stable_sort keeps the order given
    // within each group.
    std::vector<TPrintSettingLine> ordered = lines;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TPrintSettingLine& a, const TPrintSettingLine& b) { return GroupOf(a) < GroupOf(b); });
    TTlyReader reader(document, 0);
    int group = -1;
    for (const TPrintSettingLine& line : ordered) {
        // A header line is read only when the group changes. For example, lines given as tape,
        // table, print column, tape are read as tape, tape, print column, table, with three
        // headers.
        if (GroupOf(line) != group) {
            group = GroupOf(line);
            reader.ReadLine(group == 0 ? Section::kReport : group == 1 ? Section::kPrintColumns : Section::kAllTablesReport);
        }
        reader.ReadLine(line.Line);
    }
}

}  // namespace tally
