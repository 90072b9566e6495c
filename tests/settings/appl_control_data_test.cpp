/*
 * Tests how TApplControlData loads, checks, keeps and saves the program's options, in a settings
 * file or in a registry file, and how it answers mediator events from them. Most tests write a
 * file through the SettingsFolderTest helpers and load it into fresh settings with LoadedFrom.
 * They then read values back through getters, through Snapshot or through the text that Save
 * writes. Values from a file and values from setters pass the same range checks, and a post-load
 * step settles the default data entry and a black grand total colour. The events exist only while
 * a settings object lives, and TReopenList keeps the most recently used file names, newest first.
 */
#include "settings/appl_control_data.h"

#include <gtest/gtest.h>

#include "events/event_catalogue.h"
#include "foundation/mediator.h"
#include "foundation/message_records.h"
#include "platform/failing_file_calls.h"
#include "settings_test_folder.h"

namespace tally {
namespace {

namespace ev = events;

class ApplControlDataTest : public test::SettingsFolderTest {
protected:
    // Loads a settings file with the text into fresh settings.
    TApplControlData& LoadedFrom(const std::string& text, TSettingsStore store = TSettingsStore::SettingsFile) {
        // The Registry store is read from RegistryFile. Its sections are key paths, and its values
        // carry a type, as in dword:30 or sz:Mono.
        WriteText(store == TSettingsStore::Registry ? RegistryFile() : SettingsFile(), text);
        settings_.reset();  // its events go before the new settings register theirs
        settings_ = std::make_unique<TApplControlData>(&bus_, storage_);
        settings_->SettingsStore = store;
        // SettingsStore is set before Load, so Load reads the chosen store.
        settings_->Load();
        return *settings_;
    }

    // The settings register their events on bus_, so a second object alive at the same time uses
    // its own mediator, as the round-trip test does.
    TStMediator bus_;
    std::unique_ptr<TApplControlData> settings_;
};

TEST_F(ApplControlDataTest, AnEmptySettingsFileGivesEveryKeyItsDefault) {
    TApplControlData& settings = LoadedFrom("");
    ASSERT_TRUE(settings.Save());
    // Save writes every key in this order, even when the file held none. Colours go out as decimal
    // numbers: GrandTotalColor=16633757 is 0xFDCF9D, the depth-16 default in the option colour
    // test. The reopen section is written as a header with no entries.
    EXPECT_EQ(ReadText(SettingsFile()),
              "[Confirmation Options]\n"
              "ConfirmDeleteLine=0\n"
              "ConfirmDeleteSeries=1\n"
              "ConfirmDisableAnnot=1\n"
              "ConfirmEraseTape=1\n"
              "ConfirmDeleteTableLine=0\n"
              "ConfirmDeleteTableColumn=1\n"
              "ConfirmEmptyResetTable=1\n"
              "\n"
              "[Miscellaneous Options]\n"
              "CustomColors=ColorA=C0C0C0,ColorB=CCFFCC,ColorC=FEE4C2,ColorD=FDCF9D\n"
              "FocusHLColor=16776960\n"
              "ZTLColor=12632256\n"
              "EmbeddedSeriesColor=13434828\n"
              "GrandTotalColor=16633757\n"
              "GroupTotalColor=16704706\n"
              "GrandTotalCreationDisplayState=SL\n"
              "GroupTotalCreationDisplayState=SL\n"
              "FormHeight=-1\n"
              "FormLeft=-1\n"
              "FormTop=-1\n"
              "HideBottomPanel=0\n"
              "HideKeypad=0\n"
              "HideNonessentialMenus=0\n"
              "StayOnTop=0\n"
              "MemoryEnabled=0\n"
              "SideTapeEnabled=0\n"
              "AnnotationsEnabled=0\n"
              "ShowingLineNumbers=0\n"
              "ShowingLinks=0\n"
              "ShowingRunningTotal=0\n"
              "ShowingTableAnnotations=0\n"
              "ShowingTableColumns=0\n"
              "ShowingTableLineNumbers=0\n"
              "ShowingThousandSeparator=1\n"
              "MaxTableDataCols=20\n"
              "StartupDecimals=2\n"
              "ShowGrandTotalItemCount=0\n"
              "ShowGroupTotalItemCount=0\n"
              "ShowSeriesTotalItemCount=0\n"
              "AutoIncreaseDecimalPlaces=0\n"
              "AutoStartNewCalc=0\n"
              "AutosetTotalType=1\n"
              "AuxTapeIds=\n"
              "TableIds=\n"
              "MaxMRUFiles=5\n"
              "StartupRoundingMethod=up\n"
              "DefaultDataEntry=Manual\n"
              "\n"
              "[Tape Screen Font]\n"
              "Name=System\n"
              "Size=10\n"
              "Bold=1\n"
              "Italic=0\n"
              "\n"
              "[Most Recently Used Files]\n");
}

// Every value set away from its default, so a round trip that drops one shows.
void SetEveryValue(TApplControlData& s, const std::vector<std::string>& reopen) {
    // Each flag takes the opposite of the value the empty-file test shows for it, so a flag that
    // fails the round trip comes back at its default and differs.
    s.AnnotationsEnabled = s.AutoIncreaseDecimalPlaces = s.AutoStartNewCalc = true;
    s.AutosetTotalType = false;
    s.ShowGrandTotalItemCount = s.ShowGroupTotalItemCount = s.ShowSeriesTotalItemCount = true;
    s.CustomColors = "ColorA=123456";
    s.ConfirmDeleteLine = s.ConfirmDeleteTableLine = true;
    s.ConfirmEraseTape = s.ConfirmDisableAnnot = s.ConfirmDeleteSeries = false;
    s.ConfirmDeleteTableColumn = s.ConfirmEmptyResetTable = false;
    s.AuxTapeIds = "AB";
    s.TableIds = "t";
    s.FormHeight = 600;
    s.FormLeft = -20;
    s.FormTop = 40;
    s.HideBottomPanel = s.HideKeypad = s.HideNonessentialMenus = s.MemoryEnabled = true;
    s.ShowingLineNumbers = s.ShowingLinks = s.ShowingRunningTotal = s.ShowingTableAnnotations = true;
    s.ShowingTableColumns = s.ShowingTableLineNumbers = s.SideTapeEnabled = s.StayOnTop = true;
    s.ShowingThousandSeparator = false;
    // 5 is in range for the data entry and is also what AddingMachine loads as; 6 would be out of
    // range.
    s.SetDefaultDataEntry(5);
    s.SetMaxTableDataCols(33);
    // 15 is the highest startup decimal count that is kept; 16 falls back to 2.
    s.SetStartupDecimals(15);
    s.SetStartupRoundingMethod(1);
    s.SetFocusHLColor(0x010203);
    s.SetZTLColor(0x040506);
    s.SetEmbeddedSeriesColor(0x070809);
    s.SetGrandTotalColor(0x0A0B0C);
    s.SetGroupTotalColor(0x0D0E0F);
    s.SetGrandTotalCreationDisplayState("GT");
    s.SetGroupTotalCreationDisplayState("ST");
    // The name holds the single byte 0xE9, which the round-trip test expects in the settings file
    // as the UTF-8 bytes C3 A9. Bold false also differs from the default of 1.
    s.SetTapeScreenFont({.Name = "Caf\xE9 Mono", .Size = 14, .Bold = false, .Italic = true});
    s.SetMaxMRUFiles(7);
    // Add puts a name on top, so adding in reverse leaves the list in the order given, with the
    // first name the most recent.
    for (auto name = reopen.rbegin(); name != reopen.rend(); ++name) s.AddToReopenList(*name);
}

// Every value as text, for comparing two settings objects.
std::vector<std::string> Snapshot(const TApplControlData& s) {
    // Bools become "1" or "0", so every value is text in one vector.
    const auto b = [](bool value) { return std::string(value ? "1" : "0"); };
    // The order is fixed, so two snapshots compare position by position, and a value that changes
    // on the way shows as a mismatch at its place.
    std::vector<std::string> values = {
        b(s.AnnotationsEnabled), b(s.AutoIncreaseDecimalPlaces), b(s.AutoStartNewCalc), b(s.AutosetTotalType),
        b(s.ShowGrandTotalItemCount), b(s.ShowGroupTotalItemCount), b(s.ShowSeriesTotalItemCount), s.CustomColors,
        b(s.ConfirmDeleteLine), b(s.ConfirmEraseTape), b(s.ConfirmDisableAnnot), b(s.ConfirmDeleteSeries),
        b(s.ConfirmDeleteTableLine), b(s.ConfirmDeleteTableColumn), b(s.ConfirmEmptyResetTable), s.AuxTapeIds,
        s.TableIds, std::to_string(s.FormHeight), std::to_string(s.FormLeft), std::to_string(s.FormTop),
        b(s.HideBottomPanel), b(s.HideKeypad), b(s.HideNonessentialMenus), b(s.MemoryEnabled),
        b(s.ShowingLineNumbers), b(s.ShowingLinks), b(s.ShowingRunningTotal), b(s.ShowingTableAnnotations),
        b(s.ShowingTableColumns), b(s.ShowingTableLineNumbers), b(s.ShowingThousandSeparator),
        b(s.SideTapeEnabled), b(s.StayOnTop), std::to_string(s.DefaultDataEntry()),
        std::to_string(s.MaxTableDataCols()), std::to_string(s.StartupDecimals()),
        std::to_string(s.StartupRoundingMethod()), std::to_string(s.FocusHLColor()), std::to_string(s.ZTLColor()),
        std::to_string(s.EmbeddedSeriesColor()), std::to_string(s.GrandTotalColor()),
        std::to_string(s.GroupTotalColor()), s.GrandTotalCreationDisplayState(), s.GroupTotalCreationDisplayState(),
        s.TapeScreenFont().Name, std::to_string(s.TapeScreenFont().Size), b(s.TapeScreenFont().Bold),
        b(s.TapeScreenFont().Italic), std::to_string(s.MaxMRUFiles()),
    };
    // The reopen names go last, so a dropped name also changes the length.
    values.insert(values.end(), s.ReopenList().begin(), s.ReopenList().end());
    return values;
}

TEST_F(ApplControlDataTest, EveryValueRoundTripsThroughBothStores) {
    // The names are made as real files, because loading keeps only names of files that exist; the
    // first holds non-ASCII UTF-8 bytes.
    const std::vector<std::string> reopen = {ExistingFile("b\xC3\xA4r.tly"), ExistingFile("two.tly")};
    for (TSettingsStore store : {TSettingsStore::SettingsFile, TSettingsStore::Registry}) {
        // The store's number in the trace tells which of the two passes a failure came from.
        SCOPED_TRACE(static_cast<int>(store));
        // saved and loaded are alive at once, and a second mediator keeps their events from
        // meeting on bus_.
        TStMediator otherBus;
        TApplControlData saved(&otherBus, storage_);
        saved.SettingsStore = store;
        SetEveryValue(saved, reopen);
        // If saving fails, the pass stops here, since the load would then only compare defaults.
        ASSERT_TRUE(saved.Save());

        TApplControlData loaded(&bus_, storage_);
        loaded.SettingsStore = store;
        loaded.Load();
        EXPECT_EQ(Snapshot(loaded), Snapshot(saved));
        EXPECT_EQ(loaded.ReopenList(), reopen);
    }
    // Each store went to its own file, and the settings file keeps its font name in UTF-8.
    EXPECT_NE(ReadText(SettingsFile()).find("Name=Caf\xC3\xA9 Mono\n"), std::string::npos);
    // The Registry pass keeps the reopen list under its own MRUFiles section of the registry file.
    EXPECT_NE(ReadText(RegistryFile()).find("[Software\\Orvanta\\Tallyroll\\MRUFiles]"), std::string::npos);
}

TEST_F(ApplControlDataTest, EventsAnswerFromTheSettingsAndGoAwayWithThem) {
    {
        // The settings register their events on bus_ here and unregister them when the block ends.
        TApplControlData settings(&bus_, storage_);
        SetEveryValue(settings, {});
        // There is one helper for each result record: each sends an event with no input and
        // returns the value the handler wrote.
        const auto integer = [this](const TEvent<TNoRecord, TMedInteger>& event) {
            TMedInteger out;
            bus_.Handle(event, nullptr, &out);
            return out.Value;
        };
        const auto boolean = [this](const TEvent<TNoRecord, TMedBoolean>& event) {
            TMedBoolean out{};
            // Because the value starts at true, the false expectations below can pass only when a
            // handler wrote it.
            out.Value = true;
            bus_.Handle(event, nullptr, &out);
            return out.Value;
        };
        const auto color = [this](const TEvent<TNoRecord, TMedColor>& event) {
            TMedColor out;
            bus_.Handle(event, nullptr, &out);
            return out.Value;
        };
        const auto text = [this](const TEvent<TNoRecord, TMedString>& event) {
            TMedString out;
            bus_.Handle(event, nullptr, &out);
            return out.Value;
        };
        // The expected values are the ones SetEveryValue set, such as false for the table column
        // confirmation and 5, 33 and 15 for data entry, columns and decimals.
        EXPECT_FALSE(boolean(ev::ApplCtl_ConfirmDeleteTableCol));
        EXPECT_TRUE(boolean(ev::ApplCtl_GetAutoIncreaseDecimalPlacesOption));
        EXPECT_FALSE(boolean(ev::ApplCtl_GetAutoSetTotalTypeOption));
        EXPECT_EQ(integer(ev::ApplCtl_GetDefaultDataEntryOption), 5);
        EXPECT_EQ(color(ev::ApplCtl_GetEmbeddedSeriesColor), 0x070809u);
        EXPECT_EQ(color(ev::ApplCtl_GetGrandTotalColor), 0x0A0B0Cu);
        EXPECT_EQ(text(ev::ApplCtl_GetGrandTotalCreationDisplayState), "GT");
        EXPECT_EQ(color(ev::ApplCtl_GetGroupTotalColor), 0x0D0E0Fu);
        EXPECT_EQ(text(ev::ApplCtl_GetGroupTotalCreationDisplayState), "ST");
        EXPECT_EQ(integer(ev::ApplCtl_GetMaxTableDataCols), 33);
        EXPECT_TRUE(boolean(ev::ApplCtl_GetShowGrandTotalItemCount));
        EXPECT_TRUE(boolean(ev::ApplCtl_GetShowGroupTotalItemCount));
        EXPECT_TRUE(boolean(ev::ApplCtl_GetShowSeriesTotalItemCount));
        EXPECT_EQ(integer(ev::ApplCtl_GetStartupDecimalPlaces), 15);
        EXPECT_EQ(integer(ev::ApplCtl_GetStartupRoundingMethod), 1);
        EXPECT_EQ(color(ev::ApplCtl_GetTapeFocusHighlightColor), 0x010203u);
        EXPECT_EQ(color(ev::ApplCtl_GetZeroTotalLineColor), 0x040506u);
        TMedFont font;
        bus_.Handle(ev::ApplCtl_GetTapeScreenFont, nullptr, &font);
        EXPECT_EQ(font.Font, settings.TapeScreenFont());
        // One event fills a record with several settings at once.
        TFileShutdownConfig config;
        bus_.Handle(ev::ApplCtl_GetFileShutdownConfig, nullptr, &config);
        EXPECT_EQ(config.AuxTapeIds, "AB");
        EXPECT_TRUE(config.ShowingRunningTotal);
        EXPECT_FALSE(config.ShowingThousandSeparator);

        TMedInteger columns;
        columns.Value = 40;
        // A set event goes through the setter: 40 is taken, while 0 is refused and leaves 40.
        bus_.Handle(ev::ApplCtl_SetMaxTableDataCols, &columns, nullptr);
        EXPECT_EQ(settings.MaxTableDataCols(), 40);
        columns.Value = 0;
        bus_.Handle(ev::ApplCtl_SetMaxTableDataCols, &columns, nullptr);
        EXPECT_EQ(settings.MaxTableDataCols(), 40);
    }
    // Both the get and the set events are gone once the settings are destroyed.
    EXPECT_FALSE(bus_.Exists(ev::ApplCtl_GetStartupDecimalPlaces));
    EXPECT_FALSE(bus_.Exists(ev::ApplCtl_SetMaxTableDataCols));
}

TEST_F(ApplControlDataTest, PostLoadFixes) {
    struct Case {
        const char* name;
        std::string misc;
        int dataEntry;
        std::uint32_t grandTotalColor;
    };
    // Worked: with no DefaultDataEntry key, AutoStartNewCalc=1 gives 2 instead of 1, but a key
    // that is present wins, as EnterKey giving 3 shows. A grand total colour of 0 becomes
    // 0xFDCF9D, while 255 is kept as 0x0000FF.
    const Case cases[] = {
        {"NoOptionNoAutoStart", "", 1, 0xFDCF9D},
        {"NoOptionAutoStart", "AutoStartNewCalc=1\n", 2, 0xFDCF9D},
        {"OptionWinsOverAutoStart", "AutoStartNewCalc=1\nDefaultDataEntry=EnterKey\n", 3, 0xFDCF9D},
        {"BlackGrandTotalGetsTheDefault", "GrandTotalColor=0\n", 1, 0xFDCF9D},
        {"OtherColourStays", "GrandTotalColor=255\n", 1, 0x0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads fresh settings, so one case's values cannot carry into the next.
        TApplControlData& settings = LoadedFrom("[Miscellaneous Options]\n" + c.misc);
        EXPECT_EQ(settings.DefaultDataEntry(), c.dataEntry);
        EXPECT_EQ(settings.GrandTotalColor(), c.grandTotalColor);
    }
}

TEST_F(ApplControlDataTest, ScreenDepthGivesTheColourDefaults) {
    // Zero colours are replaced after loading by the defaults for the depth given to the
    // constructor.
    WriteText(SettingsFile(), "[Miscellaneous Options]\nEmbeddedSeriesColor=0\nGroupTotalColor=0\n");
    // With a null mediator no events are registered; the 8 is the screen depth.
    TApplControlData settings(nullptr, storage_, 8);
    settings.Load();
    // Depth 8 gets the same values as depth 15 in the next test, and depth 4 the same group total
    // as depth 7.
    EXPECT_EQ(settings.EmbeddedSeriesColor(), 0xC0DCC0u);
    EXPECT_EQ(settings.GroupTotalColor(), 0xF0CAA6u);
    EXPECT_EQ(ScreenColorDefaults(4).GroupTotal, 0x00FFFFu);
}

// The colours by their place in the general options are the named ones, each refusing what is
// no colour; Reset To Default gives a new program's colour for the display's depth.
TEST_F(ApplControlDataTest, OptionColoursByPlaceAndTheirDefaults) {
    struct Case {
        TOptionColor which;
        // The named getter is held as a member pointer, so each case can check that Color(which)
        // and the getter of the same colour agree.
        std::uint32_t (TApplControlData::*named)() const;
        std::uint32_t deep, mid, low;  // depth 16, 15 and 7
    };
    const Case cases[] = {
        {TOptionColor::FocusHighlight, &TApplControlData::FocusHLColor, 0xFFFF00, 0xFFFF00, 0xFFFF00},
        {TOptionColor::ZeroTotalLine, &TApplControlData::ZTLColor, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0},
        {TOptionColor::GroupTotal, &TApplControlData::GroupTotalColor, 0xFEE4C2, 0xF0CAA6, 0x00FFFF},
        {TOptionColor::GrandTotal, &TApplControlData::GrandTotalColor, 0xFDCF9D, 0xC0C0C0, 0xC0C0C0},
        {TOptionColor::EmbeddedSeries, &TApplControlData::EmbeddedSeriesColor, 0xCCFFCC, 0xC0DCC0, 0x00FF00},
    };
    TApplControlData settings(nullptr, storage_);
    // The value is increased before each use, so the five colours get five different values,
    // 0x010204 to 0x010208.
    std::uint32_t chosen = 0x010203;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.which));
        EXPECT_EQ(TApplControlData::DefaultColor(c.which, 16), c.deep);
        EXPECT_EQ(TApplControlData::DefaultColor(c.which, 15), c.mid);
        EXPECT_EQ(TApplControlData::DefaultColor(c.which, 7), c.low);
        settings.SetColor(c.which, ++chosen);
        // 0x1000000 is one past 0xFFFFFF: SetColor refuses it, and the colour stays at chosen.
        settings.SetColor(c.which, 0x1000000);
        EXPECT_EQ((settings.*c.named)(), chosen);
        EXPECT_EQ(settings.Color(c.which), chosen);
    }
}

// A value out of range or of the wrong form passes through the setter's check: the length and
// the font size can never leave their ranges, whatever the file says.
TEST_F(ApplControlDataTest, InvalidLoadedValuesAreClampedOrIgnored) {
    struct Case {
        std::string line;
        std::function<std::string(const TApplControlData&)> value;
        std::string expected;
    };
    const auto maxMru = [](const TApplControlData& s) { return std::to_string(s.MaxMRUFiles()); };
    const auto decimals = [](const TApplControlData& s) { return std::to_string(s.StartupDecimals()); };
    const auto entry = [](const TApplControlData& s) { return std::to_string(s.DefaultDataEntry()); };
    const auto size = [](const TApplControlData& s) { return std::to_string(s.TapeScreenFont().Size); };
    const auto name = [](const TApplControlData& s) { return s.TapeScreenFont().Name; };
    const auto grand = [](const TApplControlData& s) { return std::to_string(s.GrandTotalColor()); };
    const auto rounding = [](const TApplControlData& s) { return std::to_string(s.StartupRoundingMethod()); };
    const auto state = [](const TApplControlData& s) { return s.GroupTotalCreationDisplayState(); };
    const auto columns = [](const TApplControlData& s) { return std::to_string(s.MaxTableDataCols()); };
    // Worked: MaxMRUFiles is clamped to 1..35, so 40 gives 35, and 0 or the smallest int gives 1,
    // while a non-number keeps the default 5. StartupDecimals is not clamped: 16 and -1 both fall
    // back to 2. A font size out of range or an empty name keeps 10 or System. A negative colour,
    // or 16777216, keeps the default 16633757.
    const Case cases[] = {
        {"[Miscellaneous Options]\nMaxMRUFiles=40", maxMru, "35"},
        {"[Miscellaneous Options]\nMaxMRUFiles=0", maxMru, "1"},
        {"[Miscellaneous Options]\nMaxMRUFiles=-2147483648", maxMru, "1"},
        {"[Miscellaneous Options]\nMaxMRUFiles=many", maxMru, "5"},
        {"[Miscellaneous Options]\nStartupDecimals=16", decimals, "2"},
        {"[Miscellaneous Options]\nStartupDecimals=-1", decimals, "2"},
        {"[Miscellaneous Options]\nStartupDecimals=15", decimals, "15"},
        {"[Miscellaneous Options]\nDefaultDataEntry=Sometimes", entry, "1"},
        {"[Miscellaneous Options]\nDefaultDataEntry=AddingMachine", entry, "5"},
        {"[Tape Screen Font]\nSize=0", size, "10"},
        {"[Tape Screen Font]\nSize=-4", size, "10"},
        {"[Tape Screen Font]\nSize=99999", size, "10"},
        {"[Tape Screen Font]\nName=", name, "System"},
        {"[Miscellaneous Options]\nGrandTotalColor=-16777201", grand, "16633757"},
        {"[Miscellaneous Options]\nGrandTotalColor=16777216", grand, "16633757"},
        {"[Miscellaneous Options]\nStartupRoundingMethod=sideways", rounding, "0"},
        {"[Miscellaneous Options]\nStartupRoundingMethod=even", rounding, "1"},
        {"[Miscellaneous Options]\nGroupTotalCreationDisplayState=GT", state, "SL"},
        {"[Miscellaneous Options]\nMaxTableDataCols=0", columns, "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The added newline ends the case's last line, as in a written file.
        EXPECT_EQ(c.value(LoadedFrom(c.line + "\n")), c.expected);
    }
}

TEST_F(ApplControlDataTest, SettersKeepTheirRanges) {
    TApplControlData settings(nullptr, storage_);
    settings.SetStartupDecimals(16);
    // From a setter, 6 gives 0; from a file, an unknown entry gives 1, because the post-load step
    // then runs.
    settings.SetDefaultDataEntry(6);
    settings.SetStartupRoundingMethod(2);
    settings.SetZTLColor(0xFF000000);
    settings.SetGrandTotalCreationDisplayState("XX");
    // An empty name and size 0 are both refused, so System and 10 remain.
    settings.SetTapeScreenFont({.Name = "", .Size = 0});
    EXPECT_EQ(settings.StartupDecimals(), 2);
    EXPECT_EQ(settings.DefaultDataEntry(), 0);
    EXPECT_EQ(settings.StartupRoundingMethod(), 0);
    // The refused colour leaves 0xC0C0C0, the depth-16 default for the zero total line.
    EXPECT_EQ(settings.ZTLColor(), 0xC0C0C0u);
    EXPECT_EQ(settings.GrandTotalCreationDisplayState(), "SL");
    EXPECT_EQ(settings.TapeScreenFont().Name, "System");
    EXPECT_EQ(settings.TapeScreenFont().Size, 10);
}

TEST_F(ApplControlDataTest, RegistryValuesOfAnotherTypeCountAsMissing) {
    // Each value carries a type, and a value whose type does not match its key's is skipped as if
    // it were absent.
    TApplControlData& settings = LoadedFrom(
        "[Software\\Orvanta\\Tallyroll]\n"
        "StartupDecimals=sz:4\n"
        "MaxTableDataCols=dword:30\n"
        "StayOnTop=dword:1\n"
        "DefaultDataEntry=dword:3\n"
        "[Software\\Orvanta\\Tallyroll\\TapeScreenFont]\n"
        "Size=dword:0\n"
        "Name=sz:Mono\n",
        TSettingsStore::Registry);
    EXPECT_EQ(settings.StartupDecimals(), 2);      // wrong type: unchanged
    // A dword value of the right type loads as usual.
    EXPECT_EQ(settings.MaxTableDataCols(), 30);
    EXPECT_TRUE(settings.StayOnTop);
    EXPECT_EQ(settings.DefaultDataEntry(), 1);     // not a text: 0, then the post-load fix
    EXPECT_EQ(settings.TapeScreenFont().Size, 10);  // refused by the range
    EXPECT_EQ(settings.TapeScreenFont().Name, "Mono");
    // Without an MRUFiles section the list stays empty.
    EXPECT_TRUE(settings.ReopenList().empty());    // no MRUFiles key
}

TEST_F(ApplControlDataTest, WithoutTheMainRegistryKeyNothingLoads) {
    // Subkeys are read only with the main key present, so without its section the dword:20 size is
    // never loaded.
    TApplControlData& settings = LoadedFrom("[Software\\Orvanta\\Tallyroll\\TapeScreenFont]\nSize=dword:20\n",
                                            TSettingsStore::Registry);
    EXPECT_EQ(settings.TapeScreenFont().Size, 10);
}

TEST_F(ApplControlDataTest, TheReopenListLoadsExistingFilesUpToTheFirstGapAndTheMaximum) {
    const std::string a = ExistingFile("a.tly"), b = ExistingFile("b.tly"), c = ExistingFile("c.tly");
    // Worked with a maximum of 2: MruFile1 gives a, the missing file of MruFile2 is passed over,
    // MruFile3 repeats a and takes no second place, MruFile4 gives b, and the list is full before
    // MruFile5.
    TApplControlData& settings = LoadedFrom(
        "[Miscellaneous Options]\nMaxMRUFiles=2\n"
        "[Most Recently Used Files]\n"
        "MruFile1=" + a + "\nMruFile2=/no/such/file.tly\nMruFile3=" + a + "\nMruFile4=" + b +
        "\nMruFile5=" + c + "\n");
    EXPECT_EQ(settings.ReopenList(), (std::vector<std::string>{a, b}));

    // An empty MruFile2 is a gap: reading stops there, and b after it is not loaded.
    TApplControlData& gap = LoadedFrom("[Most Recently Used Files]\nMruFile1=" + a + "\nMruFile2=\nMruFile3=" + b + "\n");
    EXPECT_EQ(gap.ReopenList(), std::vector<std::string>{a});
}

TEST_F(ApplControlDataTest, SavingDropsMissingFilesFromTheReopenList) {
    const std::string kept = ExistingFile("kept.tly");
    const std::string gone = ExistingFile("gone.tly");
    TApplControlData settings(nullptr, storage_);
    settings.AddToReopenList(kept);
    settings.AddToReopenList(gone);
    // gone is removed only after it was added, so it is Save that finds it missing.
    std::filesystem::remove(gone);
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(settings.ReopenList(), std::vector<std::string>{kept});
    // The kept name is numbered from 1, and no MruFile2 line is written.
    EXPECT_NE(ReadText(SettingsFile()).find("[Most Recently Used Files]\nMruFile1=" + kept + "\n"), std::string::npos);
    EXPECT_EQ(ReadText(SettingsFile()).find("MruFile2"), std::string::npos);
}

TEST_F(ApplControlDataTest, SavingKeepsWhatOthersWroteIntoTheFile) {
    // An unknown section and an unknown key in a known section are both in the file before saving.
    WriteText(SettingsFile(), "[PageLayoutDefaults]\nTitle=Mine\n[Miscellaneous Options]\nFutureOption=3\n");
    TApplControlData settings(nullptr, storage_);
    ASSERT_TRUE(settings.Save());
    const std::string text = ReadText(SettingsFile());
    // The unknown section stays at the top, and the unknown key stays too.
    EXPECT_EQ(text.find("[PageLayoutDefaults]\nTitle=Mine\n"), 0u);
    EXPECT_NE(text.find("FutureOption=3\n"), std::string::npos);
}

TEST_F(ApplControlDataTest, AFailedSaveIsReportedWithTheFileAndReasonAndTheOldFileStays) {
    WriteText(SettingsFile(), "[Miscellaneous Options]\nStartupDecimals=4\n");
    // FailingCalls makes the write step fail, and the result's message carries the system's text
    // for a full disk.
    const test::FailingCalls fullDisk(test::FailingStep::Write);
    const TSettingsStorage failing(paths_, fullDisk);
    TApplControlData settings(nullptr, failing);
    const TSaveResult result = settings.Save();
    EXPECT_FALSE(result);
    EXPECT_EQ(result.File, SettingsFile());
    EXPECT_EQ(result.Message(),
              "The settings could not be saved to " + SettingsFile().string() + ".  No space left on device.");
    // The old file keeps its bytes after the failed save.
    EXPECT_EQ(ReadText(SettingsFile()), "[Miscellaneous Options]\nStartupDecimals=4\n");
}

// Permission bits do not stop root, so a settings folder whose place is taken by a file
// stands in for a folder nobody may write into.
TEST_F(ApplControlDataTest, ASaveWhereTheFolderCannotBeMadeIsReported) {
    WriteText(root_ / "tallyroll", "not a folder");
    TApplControlData settings(nullptr, storage_);
    const TSaveResult result = settings.Save();
    EXPECT_FALSE(result);
    EXPECT_NE(result.Message().find(SettingsFile().string()), std::string::npos);
    EXPECT_NE(result.Reason.find("cannot be created"), std::string::npos);
    // The file in the folder's place is left as it was.
    EXPECT_EQ(ReadText(root_ / "tallyroll"), "not a folder");
}

// A settings file kept elsewhere and linked into the settings folder stays linked: the save
// goes into the file the link points at.
TEST_F(ApplControlDataTest, ASettingsFileThatIsALinkStaysOne) {
    const std::filesystem::path kept = root_ / "dotfiles" / "tallyroll.ini";
    WriteText(kept, "[Miscellaneous Options]\nStartupDecimals=4\n");
    std::filesystem::create_directories(SettingsFile().parent_path());
    // SettingsFile becomes a symbolic link to a file outside the settings folder.
    std::filesystem::create_symlink(kept, SettingsFile());
    TApplControlData settings(nullptr, storage_);
    settings.Load();
    EXPECT_EQ(settings.StartupDecimals(), 4);
    settings.SetStartupDecimals(6);
    ASSERT_TRUE(settings.Save());
    // After Save the path is still a link, and the new value is in the file it points at.
    EXPECT_TRUE(std::filesystem::is_symlink(SettingsFile()));
    EXPECT_NE(ReadText(kept).find("StartupDecimals=6\n"), std::string::npos);
}

TEST(ApplControlDataNoHomeTest, WithoutASettingsFolderNothingLoadsAndSavingSaysWhy) {
    // Storage built from nullopt has no settings folder.
    const TSettingsStorage nowhere(std::nullopt);
    TApplControlData settings(nullptr, nowhere);
    settings.Load();
    // Nothing loads, so the default entry 1 stays; an empty settings file is saved with it as
    // Manual.
    EXPECT_EQ(settings.DefaultDataEntry(), 1);
    const TSaveResult result = settings.Save();
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Message(),
              "The settings could not be saved.  There is no settings folder: neither XDG_CONFIG_HOME nor HOME is set.");
}

TEST_F(ApplControlDataTest, AnUnreadableSettingsFileIsNotOverwritten) {
    // One byte over kMaxSettingsFileSize makes the file unreadable for Load, which keeps the
    // defaults.
    const std::string huge(kMaxSettingsFileSize + 1, ';');
    WriteText(SettingsFile(), huge);
    TApplControlData settings(nullptr, storage_);
    settings.Load();
    EXPECT_EQ(settings.StartupDecimals(), 2);
    // Save refuses, so the defaults do not replace the file that could not be read, and its size
    // is unchanged.
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(ReadText(SettingsFile()).size(), huge.size());
}

// Each case builds a list from start, changes it once and compares Names with expected.
struct ReopenCase {
    const char* name;
    int max;
    std::vector<std::string> start;  // most recent first
    std::function<void(TReopenList&)> change;
    std::vector<std::string> expected;
};

TEST(ReopenListTest, Rules) {
    const std::vector<std::string> five = {"e", "d", "c", "b", "a"};
    const ReopenCase cases[] = {
        {"AddToEmpty", 5, {}, [](TReopenList& l) { l.Add("a"); }, {"a"}},
        {"SixthDropsTheOldest", 5, five, [](TReopenList& l) { l.Add("f"); }, {"f", "e", "d", "c", "b"}},
        {"KnownNameMovesToTop", 5, five, [](TReopenList& l) { l.Add("b"); }, {"b", "e", "d", "c", "a"}},
        {"TopStaysTop", 5, five, [](TReopenList& l) { l.Add("e"); }, five},
        {"EmptyNameIgnored", 5, five, [](TReopenList& l) { l.Add(""); }, five},
        {"ShrinkingDropsTheOldest", 5, five, [](TReopenList& l) { l.SetMaxLength(2); }, {"e", "d"}},
        {"ZeroMeansOne", 5, five, [](TReopenList& l) { l.SetMaxLength(0); }, {"e"}},
        {"GrowingKeepsAll", 5, five, [](TReopenList& l) { l.SetMaxLength(40); }, five},
    };
    for (const ReopenCase& c : cases) {
        SCOPED_TRACE(c.name);
        TReopenList list;
        list.SetMaxLength(c.max);
        // Adding start in reverse makes its first name the most recent.
        for (auto name = c.start.rbegin(); name != c.start.rend(); ++name) list.Add(*name);
        c.change(list);
        EXPECT_EQ(list.Names(), c.expected);
    }
    TReopenList list;
    list.SetMaxLength(40);
    // Worked: lengths are clamped to 1..35, so 40 gives 35 and -3 gives 1, just as the zero case
    // above keeps one name.
    EXPECT_EQ(list.MaxLength(), 35);
    list.SetMaxLength(-3);
    EXPECT_EQ(list.MaxLength(), 1);
    // MostRecentFolder is empty for an empty list; otherwise it is the newest name's folder,
    // without a trailing slash.
    EXPECT_EQ(list.MostRecentFolder(), "");
    list.Add("/home/ann/sums/week.tly");
    EXPECT_EQ(list.MostRecentFolder(), "/home/ann/sums");
}

}  // namespace
}  // namespace tally
