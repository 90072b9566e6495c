/*
 * Keeps the default print layout for tapes and tables: flags, report settings, column groups,
 * lines per group, titles and page headers. The constructor puts the object and its default titles
 * and headers on the bus. Fields describes every stored value by section, key, name and member
 * address, and both loading and saving walk that one list. Each SaveXAsDefault method copies one
 * part into the members and then saves the whole object. ApplyTo pushes the stored defaults into a
 * page layout and two report settings objects.
 */
#include "settings/page_layout_defaults.h"

#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "settings/tape_page_layout.h"

namespace tally {

namespace {

constexpr std::string_view kSection = "PageLayoutDefaults";
constexpr std::string_view kKey = "Software\\Orvanta\\Tallyroll\\PageLayoutDefaults";

// Example: (true, 7) gives {true, 1} and (false, 0) gives {false, 1}. A stored count is never
// below 1, which matches the field's Min of 1.
TColumnGroups ColumnGroupsToSave(bool autoCalc, std::int32_t count) {
    return {autoCalc, autoCalc ? 1 : std::max(count, 1)};
}

}  // namespace

// With a null bus, answers_ registers nothing. Whatever it does register is removed when answers_
// is destroyed.
TPageLayoutDefaults::TPageLayoutDefaults(TStMediator* bus, const TSettingsStorage& storage)
    : answers_(bus), storage_(storage) {
    namespace ev = events;
    // The caller gets a raw pointer to this object. The pointer is only usable while this object
    // lives, and the event is removed together with it.
    answers_.Add(ev::PLDefaults_GetPageLayoutDefaultsObject, [this](TMedObjectReference* reference) {
        if (reference != nullptr) reference->ObjRef = this;
    });
    // Each lambda reads the member when the event arrives, so callers always see the current title
    // or header rather than the value at construction.
    answers_.Answer<TMedString>(ev::PLDefaults_GetDefaultTapeTitle, [this] { return TapeTitle; });
    answers_.Answer<TMedString>(ev::PLDefaults_GetDefaultTapePageHeader, [this] { return TapePageHeader; });
    answers_.Answer<TMedString>(ev::PLDefaults_GetDefaultTableTitle, [this] { return TableTitle; });
    answers_.Answer<TMedString>(ev::PLDefaults_GetDefaultTablePageHeader, [this] { return TablePageHeader; });
}

// The list is rebuilt on every call because each field holds the address of a member of this
// object.
std::vector<TSettingField> TPageLayoutDefaults::Fields() {
    const auto field = [](std::string_view name, TFieldTarget target, TFieldDefault loadDefault) {
        return TSettingField{kSection, kKey, name, target, loadDefault};
    };
    const auto color = [&field](std::string_view name, std::uint32_t* target) {
        return field(name, TColorField{target}, std::uint32_t{0xC0C0C0});
    };
    const auto text = [&field](std::string_view name, std::string* target, std::string_view loadDefault,
                               bool (*valid)(std::string_view)) {
        TSettingField result = field(name, target, loadDefault);
        result.ValidText = valid;
        return result;
    };
    // Clamp is set for the two column-group counts but not for TableLinesPerGroup. The loaders
    // decide what that difference does.
    const auto atLeastOne = [&field](std::string_view name, std::int32_t* target, std::int32_t loadDefault,
                                     bool clamp) {
        TSettingField result = field(name, target, loadDefault);
        result.Min = 1;
        result.Clamp = clamp;
        return result;
    };
    // Print font sizes are bounded from 1 to kMaxPrintFontSize, with a default of 10.
    const auto fontSize = [&field](std::string_view name, std::int32_t* target) {
        TSettingField result = field(name, target, std::int32_t{10});
        result.Min = 1;
        result.Max = kMaxPrintFontSize;
        return result;
    };
    // The key names are what existing stores hold, and several differ from the member names. For
    // example, "ShowHorzLines" fills ShowRowLines. Renaming a key leaves a value that was saved
    // earlier unread.
    return {
        field("AutoCalcColGroups", &TapeColumnGroups.AutoCalc, true),
        field("PrintEmbedDashedLine", &Tape.PrintEmbedDashedLine, false),
        field("PrintEmbedHiliteColor", &Tape.PrintEmbedHiliteColor, true),
        field("PrintGroupTotalHiliteColor", &Tape.PrintGroupTotalHiliteColor, false),
        field("PrintGrandTotalHiliteColor", &Tape.PrintGrandTotalHiliteColor, false),
        field("ShowColumnHeadings", &Tape.ShowColHeadings, true),
        field("ShowFilenameFooter", &Tape.ShowFilenameFooter, true),
        field("ShowHorzLines", &Tape.ShowRowLines, false),
        field("ShowPageNumbers", &Tape.ShowPageNumbers, true),
        field("ShowTapeBorderLines", &Tape.ShowTapeBorderLines, true),
        field("ShowVertLines", &Tape.ShowColLines, true),
        color("EmbedPrintHiliteColor", &Tape.EmbedPrintHiliteColor),
        color("GroupTotalPrintHiliteColor", &Tape.GroupTotalPrintHiliteColor),
        color("GrandTotalPrintHiliteColor", &Tape.GrandTotalPrintHiliteColor),
        field("BottomMargin", &TapeReport.BottomMargin, 1.0L),
        field("LeftMargin", &TapeReport.LeftMargin, 1.0L),
        field("RightMargin", &TapeReport.RightMargin, 1.0L),
        field("TopMargin", &TapeReport.TopMargin, 1.0L),
        fontSize("FontSize", &TapeReport.FontSize),
        atLeastOne("NumberOfColGroups", &TapeColumnGroups.Count, 1, true),
        text("FontName", &TapeReport.FontName, "Arial", IsFontName),
        text("MarginUnits", &TapeReport.MarginUnits, kInches, IsMarginUnit),
        field("PageHeader", &TapePageHeader, std::string_view()),
        text("PageOrientation", &TapeReport.PageOrientation, "Portrait", IsPageOrientation),
        field("Title", &TapeTitle, std::string_view()),
        field("ShowTableBorderLines", &Table.ShowBorderLines, true),
        field("AutoCalcTableColGroups", &TableColumnGroups.AutoCalc, true),
        field("ShowTableBlankLines", &Table.ShowBlankLines, false),
        field("ShowTableColumnHeadings", &Table.ShowColHeadings, true),
        field("ShowTableFilenameFooter", &Table.ShowFilenameFooter, true),
        field("ShowTableHorzLines", &Table.ShowRowLines, false),
        field("ShowTablePageNumbers", &Table.ShowPageNumbers, true),
        field("ShowTableVertLines", &Table.ShowColLines, true),
        field("TableBottomMargin", &TableReport.BottomMargin, 1.0L),
        field("TableLeftMargin", &TableReport.LeftMargin, 1.0L),
        field("TableRightMargin", &TableReport.RightMargin, 1.0L),
        field("TableTopMargin", &TableReport.TopMargin, 1.0L),
        fontSize("TableFontSize", &TableReport.FontSize),
        atLeastOne("TableLinesPerGroup", &TableLinesPerGroup, 5, false),
        atLeastOne("TableNumberOfColGroups", &TableColumnGroups.Count, 1, true),
        text("TableFontName", &TableReport.FontName, "Arial", IsFontName),
        text("TableMarginUnits", &TableReport.MarginUnits, kInches, IsMarginUnit),
        field("TablePageHeader", &TablePageHeader, std::string_view()),
        text("TablePageOrientation", &TableReport.PageOrientation, "Portrait", IsPageOrientation),
        field("TableTitle", &TableTitle, std::string_view()),
    };
}

void TPageLayoutDefaults::Load() {
    TIniRead read = storage_.Read(SettingsStore);
    // A missing or unreadable file leaves every member as it is.
    if (!read.Exists) return;
    if (SettingsStore == TSettingsStore::SettingsFile) {
        LoadFieldsFromIni(read.File, Fields());
        return;
    }
    // The registry store is read from the same file contents. When kKey is absent, nothing is
    // loaded and the members keep their values.
    if (const TRegistryStore store(read.File); store.KeyExists(kKey)) LoadFieldsFromRegistry(store, Fields());
}

TSaveResult TPageLayoutDefaults::Save() {
    // Update writes the whole file back, so sections that belong to other objects survive. A
    // failure is returned, and the members keep whatever the caller changed.
    return storage_.Update(SettingsStore, [this](TIniFile& file) {
        if (SettingsStore == TSettingsStore::SettingsFile) {
            SaveFieldsToIni(file, Fields());
        } else {
            TRegistryStore store(file);
            // Creating the key makes the next Load's KeyExists check find it.
            store.CreateKey(kKey);
            SaveFieldsToRegistry(store, Fields());
        }
    });
}

TSaveResult TPageLayoutDefaults::SaveTapeTitleAsDefault(const std::string& title, const std::string& pageHeader) {
    // The members change before Save runs. A failed save still leaves the new title and header in
    // memory.
    TapeTitle = title;
    TapePageHeader = pageHeader;
    return Save();
}

TSaveResult TPageLayoutDefaults::SaveTapePageLayoutAsDefault(const TTapePrintFlags& flags,
                                                             const TReportSettings& report) {
    Tape = flags;
    TapeReport.AssignValid(report);
    return Save();
}

TSaveResult TPageLayoutDefaults::SaveTapeColumnGroupsAsDefault(bool autoCalc, std::int32_t count) {
    TapeColumnGroups = ColumnGroupsToSave(autoCalc, count);
    return Save();
}

TSaveResult TPageLayoutDefaults::SaveTableTitleAsDefault(const std::string& title, const std::string& pageHeader) {
    TableTitle = title;
    TablePageHeader = pageHeader;
    return Save();
}

TSaveResult TPageLayoutDefaults::SaveTablePageLayoutAsDefault(const TTablePrintFlags& flags,
                                                              std::int32_t linesPerGroup,
                                                              const TReportSettings& report) {
    Table = flags;
    // A count below 1 keeps the old value; for example, 0 leaves the default of 5.
    if (linesPerGroup >= 1) TableLinesPerGroup = linesPerGroup;
    TableReport.AssignValid(report);
    return Save();
}

TSaveResult TPageLayoutDefaults::SaveTableColumnGroupsAsDefault(bool autoCalc, std::int32_t count) {
    TableColumnGroups = ColumnGroupsToSave(autoCalc, count);
    return Save();
}

// Titles and page headers are not applied here; callers get them through the bus events instead.
// Report settings go through AssignValid rather than plain assignment.
void TPageLayoutDefaults::ApplyTo(TTapePageLayout& layout, TReportSettings& tapeReport,
                                  TReportSettings& tableReport) const {
    layout.SetTapeFlags(Tape);
    layout.SetTapeColumnGroups(TapeColumnGroups.AutoCalc, TapeColumnGroups.Count);
    tapeReport.AssignValid(TapeReport);
    layout.SetTableFlags(Table);
    layout.SetTableColumnGroups(TableColumnGroups.AutoCalc, TableColumnGroups.Count);
    layout.SetTableLinesPerGroup(TableLinesPerGroup);
    tableReport.AssignValid(TableReport);
}

}  // namespace tally
