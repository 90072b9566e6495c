/*
 * Exercises the page layout defaults: loading them from a settings file or from a registry-style
 * text file, saving each group through its own command, replacing bad values with defaults,
 * answering events on a bus, copying into a document's layout, and turning margins into printer
 * pixels. The fixture writes a file's text and then builds and loads a fresh defaults object from
 * it. The helpers build flag sets and report settings that differ from the defaults in every
 * value. A round trip that loses any field then fails the field-by-field comparison.
 */
#include "settings/page_layout_defaults.h"

#include <gtest/gtest.h>

#include "events/event_catalogue.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "settings/tape_page_layout.h"
#include "settings_test_folder.h"

namespace tally {
namespace {

namespace ev = events;

class PageLayoutDefaultsTest : public test::SettingsFolderTest {
protected:
    // The registry store reads a separate text file of "[key]" sections with typed values such as
    // "sz:", "dword:" and "double:". So the text goes to whichever file the chosen store reads.
    // The old object is destroyed before the new one is built. Its handlers on bus_ go away with
    // it (see the events test), so they cannot outlive it. SettingsStore must be set before Load,
    // because Load reads only the chosen store.
    TPageLayoutDefaults& LoadedFrom(const std::string& text, TSettingsStore store = TSettingsStore::SettingsFile) {
        WriteText(store == TSettingsStore::Registry ? RegistryFile() : SettingsFile(), text);
        defaults_.reset();
        defaults_ = std::make_unique<TPageLayoutDefaults>(&bus_, storage_);
        defaults_->SettingsStore = store;
        defaults_->Load();
        return *defaults_;
    }

    // Declared before defaults_ so that, by reverse destruction order, defaults_ is destroyed and
    // drops its handlers while the bus still exists.
    TStMediator bus_;
    std::unique_ptr<TPageLayoutDefaults> defaults_;
};

// Each flag is the opposite of the default written in the first test's expected text, and each
// colour differs from the default. A round trip that drops any one flag therefore shows up.
TTapePrintFlags ChangedTapeFlags() {
    TTapePrintFlags flags;
    flags.PrintEmbedDashedLine = true;
    flags.PrintEmbedHiliteColor = false;
    flags.PrintGroupTotalHiliteColor = flags.PrintGrandTotalHiliteColor = true;
    flags.ShowColHeadings = flags.ShowFilenameFooter = flags.ShowPageNumbers = false;
    flags.ShowTapeBorderLines = flags.ShowColLines = false;
    flags.ShowRowLines = true;
    flags.EmbedPrintHiliteColor = 0x111111;
    flags.GroupTotalPrintHiliteColor = 0x222222;
    flags.GrandTotalPrintHiliteColor = 0x333333;
    return flags;
}

// As with the tape flags, every table flag is flipped from its default in the saved text, so no
// single flag can silently keep its default.
TTablePrintFlags ChangedTableFlags() {
    TTablePrintFlags flags;
    flags.ShowBlankLines = flags.ShowRowLines = true;
    flags.ShowColHeadings = flags.ShowFilenameFooter = flags.ShowPageNumbers = false;
    flags.ShowBorderLines = flags.ShowColLines = false;
    return flags;
}

// The four margins are spaced a quarter apart so a swapped pair is caught. For example,
// Report("mm", 12.7L, ...) gives 12.7, 12.95, 13.2 and 13.45, and the round-trip test reads the
// first as LeftMargin. The font size 12 differs from the default 10.
TReportSettings Report(std::string unit, long double margin, std::string font, std::string orientation) {
    return {std::move(unit), margin, margin + 0.25L, margin + 0.5L, margin + 0.75L, std::move(font), 12,
            std::move(orientation)};
}

// Every group set through its "Save ... As Default" command.
void SaveEveryGroup(TPageLayoutDefaults& d) {
    // The title holds a ";" and a byte above 0x7F to show that both stores keep such text.
    // ASSERT_TRUE here returns only from this helper, so callers go on after a failed save.
    ASSERT_TRUE(d.SaveTapeTitleAsDefault("Weekly;Totals", "Page \xA7"));
    ASSERT_TRUE(d.SaveTapePageLayoutAsDefault(ChangedTapeFlags(), Report("mm", 12.7L, "Courier", "Landscape")));
    ASSERT_TRUE(d.SaveTapeColumnGroupsAsDefault(false, 3));
    ASSERT_TRUE(d.SaveTableTitleAsDefault("Table", "Heading"));
    ASSERT_TRUE(d.SaveTablePageLayoutAsDefault(ChangedTableFlags(), 9, Report("inches", 0.1L, "Mono", "Landscape")));
    ASSERT_TRUE(d.SaveTableColumnGroupsAsDefault(false, 4));
}

// Compares every stored group, including titles and headers, which the flag and report comparisons
// do not cover.
void ExpectSameDefaults(const TPageLayoutDefaults& a, const TPageLayoutDefaults& b) {
    EXPECT_EQ(a.Tape, b.Tape);
    EXPECT_EQ(a.TapeColumnGroups, b.TapeColumnGroups);
    EXPECT_EQ(a.TapeReport, b.TapeReport);
    EXPECT_EQ(a.TapeTitle, b.TapeTitle);
    EXPECT_EQ(a.TapePageHeader, b.TapePageHeader);
    EXPECT_EQ(a.Table, b.Table);
    EXPECT_EQ(a.TableColumnGroups, b.TableColumnGroups);
    EXPECT_EQ(a.TableLinesPerGroup, b.TableLinesPerGroup);
    EXPECT_EQ(a.TableReport, b.TableReport);
    EXPECT_EQ(a.TableTitle, b.TableTitle);
    EXPECT_EQ(a.TablePageHeader, b.TablePageHeader);
}

// The other section must survive both Load and Save. A missing section must leave every field
// equal to a freshly constructed object's.
TEST_F(PageLayoutDefaultsTest, AFileWithoutTheSectionGivesEveryValueItsDefault) {
    TPageLayoutDefaults& defaults = LoadedFrom("[Miscellaneous Options]\nStayOnTop=1\n");
    ExpectSameDefaults(defaults, TPageLayoutDefaults(nullptr, storage_));
    ASSERT_TRUE(defaults.Save());
    // The untouched section stays first and the new section follows one blank line later. Every
    // key is written even though none was read, in this fixed order, with defaults such as five
    // lines per group, Arial, inches and Portrait.
    EXPECT_EQ(ReadText(SettingsFile()),
              "[Miscellaneous Options]\n"
              "StayOnTop=1\n"
              "\n"
              "[PageLayoutDefaults]\n"
              "AutoCalcColGroups=1\n"
              "PrintEmbedDashedLine=0\n"
              "PrintEmbedHiliteColor=1\n"
              "PrintGroupTotalHiliteColor=0\n"
              "PrintGrandTotalHiliteColor=0\n"
              "ShowColumnHeadings=1\n"
              "ShowFilenameFooter=1\n"
              "ShowHorzLines=0\n"
              "ShowPageNumbers=1\n"
              "ShowTapeBorderLines=1\n"
              "ShowVertLines=1\n"
              "EmbedPrintHiliteColor=12632256\n"
              "GroupTotalPrintHiliteColor=12632256\n"
              "GrandTotalPrintHiliteColor=12632256\n"
              "BottomMargin=1\n"
              "LeftMargin=1\n"
              "RightMargin=1\n"
              "TopMargin=1\n"
              "FontSize=10\n"
              "NumberOfColGroups=1\n"
              "FontName=Arial\n"
              "MarginUnits=inches\n"
              "PageHeader=\n"
              "PageOrientation=Portrait\n"
              "Title=\n"
              "ShowTableBorderLines=1\n"
              "AutoCalcTableColGroups=1\n"
              "ShowTableBlankLines=0\n"
              "ShowTableColumnHeadings=1\n"
              "ShowTableFilenameFooter=1\n"
              "ShowTableHorzLines=0\n"
              "ShowTablePageNumbers=1\n"
              "ShowTableVertLines=1\n"
              "TableBottomMargin=1\n"
              "TableLeftMargin=1\n"
              "TableRightMargin=1\n"
              "TableTopMargin=1\n"
              "TableFontSize=10\n"
              "TableLinesPerGroup=5\n"
              "TableNumberOfColGroups=1\n"
              "TableFontName=Arial\n"
              "TableMarginUnits=inches\n"
              "TablePageHeader=\n"
              "TablePageOrientation=Portrait\n"
              "TableTitle=\n");
}

// Both stores share storage_ but write to different files, so each iteration reads back only what
// it saved itself.
TEST_F(PageLayoutDefaultsTest, EveryValueRoundTripsThroughBothStores) {
    for (TSettingsStore store : {TSettingsStore::SettingsFile, TSettingsStore::Registry}) {
        SCOPED_TRACE(static_cast<int>(store));
        TPageLayoutDefaults saved(nullptr, storage_);
        saved.SettingsStore = store;
        SaveEveryGroup(saved);
        TPageLayoutDefaults loaded(nullptr, storage_);
        loaded.SettingsStore = store;
        loaded.Load();
        ExpectSameDefaults(loaded, saved);
        // Compared exactly, so the text written for 12.7 must read back as the very same long
        // double.
        EXPECT_EQ(loaded.TapeReport.LeftMargin, 12.7L);
        EXPECT_EQ(loaded.TapeReport.MarginUnits, "mm");
    }
    // The registry file holds each value with its type prefix: strings as "sz:", counts as
    // "dword:" and margins as "double:".
    const std::string registry = ReadText(RegistryFile());
    EXPECT_NE(registry.find("[Software\\Orvanta\\Tallyroll\\PageLayoutDefaults]"), std::string::npos);
    EXPECT_NE(registry.find("\nTableTitle=sz:Table\n"), std::string::npos);
    EXPECT_NE(registry.find("\nTitle=sz:Weekly;Totals\n"), std::string::npos);
    EXPECT_NE(registry.find("\nTableNumberOfColGroups=dword:4\n"), std::string::npos);
    EXPECT_NE(registry.find("\nNumberOfColGroups=dword:3\n"), std::string::npos);
    EXPECT_NE(registry.find("\nLeftMargin=double:12.7\n"), std::string::npos);
}

// Margins are written with "." whatever the locale, and a file written elsewhere with ","
// still reads as written instead of falling back to 1.
TEST_F(PageLayoutDefaultsTest, MarginsReadWithPointOrCommaAndAreWrittenWithPoint) {
    // "1,5" reads as 1.5. "two", "-1" and an empty value each fall back to the default 1, so a
    // negative margin is refused.
    TPageLayoutDefaults& defaults = LoadedFrom(
        "[PageLayoutDefaults]\nLeftMargin=1,5\nRightMargin=0.75\nTopMargin=two\nBottomMargin=-1\nTableLeftMargin=\n");
    EXPECT_EQ(defaults.TapeReport.LeftMargin, 1.5L);
    EXPECT_EQ(defaults.TapeReport.RightMargin, 0.75L);
    EXPECT_EQ(defaults.TapeReport.TopMargin, 1.0L);
    EXPECT_EQ(defaults.TapeReport.BottomMargin, 1.0L);
    EXPECT_EQ(defaults.TableReport.LeftMargin, 1.0L);
    ASSERT_TRUE(defaults.Save());
    // The comma-read margin is written back with a point.
    EXPECT_NE(ReadText(SettingsFile()).find("\nLeftMargin=1.5\nRightMargin=0.75\n"), std::string::npos);
}

TEST_F(PageLayoutDefaultsTest, InvalidLoadedValuesKeepTheirRanges) {
    // Each out-of-range value falls back to its default rather than to a nearby valid value.
    // Column group counts of 0 and -7 become 1, lines per group 0 becomes 5, and font sizes 0 and
    // 100000 become 10. An empty font, an unknown unit or orientation, and the colour -1 also take
    // their defaults.
    TPageLayoutDefaults& defaults = LoadedFrom(
        "[PageLayoutDefaults]\nNumberOfColGroups=0\nTableNumberOfColGroups=-7\nTableLinesPerGroup=0\n"
        "FontSize=0\nTableFontSize=100000\nFontName=\nMarginUnits=furlongs\nPageOrientation=Sideways\n"
        "EmbedPrintHiliteColor=-1\n");
    EXPECT_EQ(defaults.TapeColumnGroups.Count, 1);
    EXPECT_EQ(defaults.TableColumnGroups.Count, 1);
    EXPECT_EQ(defaults.TableLinesPerGroup, 5);
    EXPECT_EQ(defaults.TapeReport.FontSize, 10);
    EXPECT_EQ(defaults.TableReport.FontSize, 10);
    EXPECT_EQ(defaults.TapeReport.FontName, "Arial");
    EXPECT_EQ(defaults.TapeReport.MarginUnits, "inches");
    EXPECT_EQ(defaults.TapeReport.PageOrientation, "Portrait");
    EXPECT_EQ(defaults.Tape.EmbedPrintHiliteColor, 0xC0C0C0u);
}

// A value stored with the wrong type is ignored and the field keeps its default. A margin as "sz:"
// or a title as "dword:" is skipped, while "double:" for a margin and "dword:" for a flag are
// read.
TEST_F(PageLayoutDefaultsTest, ARegistryValueOfAnotherTypeLeavesTheField) {
    TPageLayoutDefaults& defaults = LoadedFrom(
        "[Software\\Orvanta\\Tallyroll\\PageLayoutDefaults]\nLeftMargin=sz:2\nTopMargin=double:0.5\n"
        "Title=dword:3\nShowPageNumbers=dword:0\n",
        TSettingsStore::Registry);
    EXPECT_EQ(defaults.TapeReport.LeftMargin, 1.0L);
    EXPECT_EQ(defaults.TapeReport.TopMargin, 0.5L);
    EXPECT_EQ(defaults.TapeTitle, "");
    EXPECT_FALSE(defaults.Tape.ShowPageNumbers);
}

// On the first run there is no settings file yet; saving a default creates the folder and
// the file instead of dropping the default without a word.
TEST_F(PageLayoutDefaultsTest, SavingADefaultOnTheFirstRunCreatesTheFile) {
    // The settings folder does not exist yet, so the save must create both the folder and the
    // file.
    ASSERT_FALSE(std::filesystem::exists(SettingsFile().parent_path()));
    TPageLayoutDefaults defaults(nullptr, storage_);
    ASSERT_TRUE(defaults.SaveTapeTitleAsDefault("Budget", ""));
    EXPECT_NE(ReadText(SettingsFile()).find("[PageLayoutDefaults]\n"), std::string::npos);
    TPageLayoutDefaults loaded(nullptr, storage_);
    loaded.Load();
    EXPECT_EQ(loaded.TapeTitle, "Budget");
}

// Each command changes only its own group. Asking for automatic column groups stores the count as
// 1 whatever count is passed. A refused unit, font name or orientation leaves the default in place
// while the margins are still taken.
TEST_F(PageLayoutDefaultsTest, EachCommandSetsOnlyItsGroup) {
    TPageLayoutDefaults defaults(nullptr, storage_);
    const TPageLayoutDefaults untouched(nullptr, storage_);
    ASSERT_TRUE(defaults.SaveTableColumnGroupsAsDefault(false, 6));
    EXPECT_EQ(defaults.TableColumnGroups, (TColumnGroups{false, 6}));
    ASSERT_TRUE(defaults.SaveTapeColumnGroupsAsDefault(true, 6));
    EXPECT_EQ(defaults.TapeColumnGroups, (TColumnGroups{true, 1}));  // automatic: stored as 1
    ASSERT_TRUE(defaults.SaveTapePageLayoutAsDefault(ChangedTapeFlags(), Report("cubits", 2, "", "Upside")));
    EXPECT_EQ(defaults.Tape, ChangedTapeFlags());
    EXPECT_EQ(defaults.TapeReport.LeftMargin, 2.0L);
    EXPECT_EQ(defaults.TapeReport.MarginUnits, "inches");      // invalid unit refused
    EXPECT_EQ(defaults.TapeReport.FontName, "Arial");          // empty name refused
    EXPECT_EQ(defaults.TapeReport.PageOrientation, "Portrait");
    EXPECT_EQ(defaults.Table, untouched.Table);
    EXPECT_EQ(defaults.TableReport, untouched.TableReport);
    EXPECT_EQ(defaults.TapeTitle, "");
}

// A plain file named "tallyroll" sits where the settings folder must be created, so the save
// cannot create the file. The failure message names the settings file's path.
TEST_F(PageLayoutDefaultsTest, AFailedSaveIsReported) {
    WriteText(root_ / "tallyroll", "a file where the folder belongs");
    TPageLayoutDefaults defaults(nullptr, storage_);
    const TSaveResult result = defaults.SaveTableTitleAsDefault("T", "H");
    EXPECT_FALSE(result);
    EXPECT_NE(result.Message().find(SettingsFile().string()), std::string::npos);
}

// The inner scope ends the defaults object's life, and the last check shows its handlers leave the
// bus with it.
TEST_F(PageLayoutDefaultsTest, EventsAnswerWithTheDefaults) {
    {
        TPageLayoutDefaults defaults(&bus_, storage_);
        defaults.TapeTitle = "tape title";
        defaults.TapePageHeader = "tape heading";
        defaults.TableTitle = "table title";
        defaults.TablePageHeader = "table heading";
        // Each title event carries no input record and answers through a TMedString filled by the
        // handler.
        const auto text = [this](const TEvent<TNoRecord, TMedString>& event) {
            TMedString out;
            bus_.Handle(event, nullptr, &out);
            return out.Value;
        };
        EXPECT_EQ(text(ev::PLDefaults_GetDefaultTapeTitle), "tape title");
        EXPECT_EQ(text(ev::PLDefaults_GetDefaultTapePageHeader), "tape heading");
        EXPECT_EQ(text(ev::PLDefaults_GetDefaultTableTitle), "table title");
        EXPECT_EQ(text(ev::PLDefaults_GetDefaultTablePageHeader), "table heading");
        TMedObjectReference object;
        bus_.Handle(ev::PLDefaults_GetPageLayoutDefaultsObject, nullptr, &object);
        EXPECT_EQ(object.ObjRef, &defaults);
    }
    EXPECT_FALSE(bus_.Exists(ev::PLDefaults_GetDefaultTapeTitle));
}

// ApplyTo copies the flags, column groups and lines per group into the layout, and each report
// setting into the matching report.
TEST_F(PageLayoutDefaultsTest, ApplyingTheDefaultsToADocument) {
    TPageLayoutDefaults defaults(nullptr, storage_);
    defaults.Tape = ChangedTapeFlags();
    defaults.TapeColumnGroups = {false, 3};
    defaults.TapeReport = Report("mm", 20, "Courier", "Landscape");
    defaults.Table = ChangedTableFlags();
    defaults.TableColumnGroups = {false, 2};
    defaults.TableLinesPerGroup = 8;
    defaults.TableReport = Report("inches", 0.5L, "Mono", "Portrait");

    TTapePageLayout layout(nullptr);
    TReportSettings tapeReport, tableReport;
    defaults.ApplyTo(layout, tapeReport, tableReport);
    EXPECT_EQ(layout.TapeFlags(), ChangedTapeFlags());
    EXPECT_EQ(layout.TapeColumnGroups(), (TColumnGroups{false, 3}));
    EXPECT_EQ(layout.TableFlags(), ChangedTableFlags());
    EXPECT_EQ(layout.TableColumnGroups(), (TColumnGroups{false, 2}));
    EXPECT_EQ(layout.TableLinesPerGroup(), 8);
    EXPECT_EQ(tapeReport, defaults.TapeReport);
    EXPECT_EQ(tableReport, defaults.TableReport);

    // A report keeps a unit it cannot take.
    defaults.TapeReport.MarginUnits = "points";
    // "points" is not a unit the report accepts, so the report keeps the "mm" from the previous
    // ApplyTo.
    defaults.ApplyTo(layout, tapeReport, tableReport);
    EXPECT_EQ(tapeReport.MarginUnits, "mm");
}

// A margin is kept in its unit and becomes pixels only for the printer at hand, so printing
// on a printer of another resolution keeps its size on paper.
TEST(MarginPixelsTest, ConvertsAtThePrintersResolution) {
    // The margin is first turned into inches (millimetres divided by 25.4), then multiplied by the
    // dpi and rounded to the nearest pixel. For example, 0.5 inch at 203 dpi is 101.5, which gives
    // 102, and 10 mm at 600 dpi is about 236.2, which gives 236.
    struct Case {
        long double margin;
        const char* unit;
        int dpi;
        std::int32_t pixels;
    };
    const Case cases[] = {
        {1.0L, "inches", 600, 600}, {1.0L, "inches", 300, 300}, {0.5L, "inches", 203, 102},
        {25.4L, "mm", 300, 300},    {10.0L, "mm", 600, 236},    {0.0L, "mm", 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + c.unit);
        EXPECT_EQ(MarginPixels(c.margin, c.unit, c.dpi), c.pixels);
    }
}

}  // namespace
}  // namespace tally
