/*
 * Holds the program's application options, answers the mediator's requests for them, and loads and
 * saves them in either a settings file with sections or a registry-style store, as SettingsStore
 * chooses. Fields lists most options once, as TSettingField entries bound to the members'
 * addresses, and the generic load and save helpers use that list for both stores. The reopen list
 * and its length, the rounding method and the data entry option are read and written by hand.
 * Setters ignore values outside their allowed range and keep the old one. Load reads, then
 * replaces zero colours and an unset data entry option with defaults, then reports the reopen list
 * changed.
 */
#include "settings/appl_control_data.h"

#include <array>

#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "settings/print_settings.h"
#include "settings/setting_values.h"

namespace tally {

namespace {

constexpr std::string_view kConfirmSection = "Confirmation Options";
constexpr std::string_view kMiscSection = "Miscellaneous Options";
constexpr std::string_view kFontSection = "Tape Screen Font";
constexpr std::string_view kMruSection = "Most Recently Used Files";
constexpr std::string_view kMainKey = "Software\\Orvanta\\Tallyroll";
constexpr std::string_view kFontKey = "Software\\Orvanta\\Tallyroll\\TapeScreenFont";
constexpr std::string_view kMruKey = "Software\\Orvanta\\Tallyroll\\MRUFiles";
constexpr std::string_view kMruPrefix = "MruFile";

// The index is the option number. Entry 0 is the empty code for "not set", so DataEntryOptionOf
// starts at 1 and uses 0 for "no match".
constexpr std::array<std::string_view, 6> kDataEntryCodes = {"", "Manual", "AutoStart", "EnterKey",
                                                             "AutoEmbed", "AddingMachine"};

// Grand totals accept "SL", "GT" and "ST"; group totals accept only "SL" and "ST". Comparison is
// exact and case-sensitive.
bool IsGrandTotalDisplayState(std::string_view state) { return state == "SL" || state == "GT" || state == "ST"; }
bool IsGroupTotalDisplayState(std::string_view state) { return state == "SL" || state == "ST"; }
// kMaxColor is the inclusive upper bound; every value from 0 up to it counts as a colour.
bool IsColor(std::uint32_t color) { return color <= kMaxColor; }

// "up" 0, "even" 1, other texts none.
std::optional<int> RoundingMethodOf(std::string_view text) {
    if (EqualNoCase(text, "up")) return 0;
    if (EqualNoCase(text, "even")) return 1;
    return std::nullopt;
}

// A colour above kMaxColor leaves the field as it was.
void SetColorIfValid(std::uint32_t& field, std::uint32_t color) {
    if (IsColor(color)) field = color;
}

// Positions start at 1: MruName(1) gives "MruFile1".
std::string MruName(std::size_t position) { return std::string(kMruPrefix) + std::to_string(position); }

}  // namespace

// Depth 16 or more takes the first set, 8 to 15 the second, anything lower the third; a depth of
// 24 gives the first set.
TScreenColorDefaults ScreenColorDefaults(int colorDepth) {
    if (colorDepth >= 16) return {0xCCFFCC, 0xFDCF9D, 0xFEE4C2};
    if (colorDepth >= 8) return {0xC0DCC0, 0xC0C0C0, 0xF0CAA6};
    return {0x00FF00, 0xC0C0C0, 0x00FFFF};
}

std::string_view DataEntryOptionCode(int option) {
    // Out-of-range numbers give the empty code, the same as option 0: both -1 and 6 yield "".
    return (option >= 0 && option < static_cast<int>(kDataEntryCodes.size())) ? kDataEntryCodes[option] : "";
}

int DataEntryOptionOf(std::string_view code) {
    // The match ignores case, so "enterkey" gives 3; an empty or unknown code gives 0, which
    // ApplyPostLoadFixes later replaces.
    for (std::size_t option = 1; option < kDataEntryCodes.size(); ++option) {
        if (EqualNoCase(code, kDataEntryCodes[option])) return static_cast<int>(option);
    }
    return 0;
}

TApplControlData::TApplControlData(TStMediator* bus, const TSettingsStorage& storage, int colorDepth)
    : answers_(bus),
      storage_(storage),
      screenDefaults_(ScreenColorDefaults(colorDepth)),
      embeddedSeriesColor_(screenDefaults_.EmbeddedSeries),
      grandTotalColor_(screenDefaults_.GrandTotal),
      groupTotalColor_(screenDefaults_.GroupTotal) {
    // Registered at construction, so requests are answered as soon as the object exists.
    RegisterEvents();
}

TApplControlData::~TApplControlData() = default;

// Each answer reads the member when it is asked, so a later Load or setter shows in the next
// request.
void TApplControlData::RegisterEvents() {
    namespace ev = events;
    answers_.Answer<TMedBoolean>(ev::ApplCtl_ConfirmDeleteTableCol, [this] { return ConfirmDeleteTableColumn; });
    answers_.Answer<TMedBoolean>(ev::ApplCtl_GetAutoIncreaseDecimalPlacesOption,
                                 [this] { return AutoIncreaseDecimalPlaces; });
    answers_.Answer<TMedBoolean>(ev::ApplCtl_GetAutoSetTotalTypeOption, [this] { return AutosetTotalType; });
    answers_.Answer<TMedInteger>(ev::ApplCtl_GetDefaultDataEntryOption, [this] { return defaultDataEntry_; });
    answers_.Answer<TMedColor>(ev::ApplCtl_GetEmbeddedSeriesColor, [this] { return embeddedSeriesColor_; });
    // Handlers that receive a pointer do nothing when it is null.
    answers_.Add(ev::ApplCtl_GetFileShutdownConfig, [this](TFileShutdownConfig* config) {
        if (config != nullptr) *config = FileShutdownConfig();
    });
    answers_.Answer<TMedColor>(ev::ApplCtl_GetGrandTotalColor, [this] { return grandTotalColor_; });
    answers_.Answer<TMedString>(ev::ApplCtl_GetGrandTotalCreationDisplayState,
                                [this] { return grandTotalDisplayState_; });
    answers_.Answer<TMedColor>(ev::ApplCtl_GetGroupTotalColor, [this] { return groupTotalColor_; });
    answers_.Answer<TMedString>(ev::ApplCtl_GetGroupTotalCreationDisplayState,
                                [this] { return groupTotalDisplayState_; });
    answers_.Answer<TMedInteger>(ev::ApplCtl_GetMaxTableDataCols, [this] { return maxTableDataCols_; });
    answers_.Answer<TMedBoolean>(ev::ApplCtl_GetShowGrandTotalItemCount, [this] { return ShowGrandTotalItemCount; });
    answers_.Answer<TMedBoolean>(ev::ApplCtl_GetShowGroupTotalItemCount, [this] { return ShowGroupTotalItemCount; });
    answers_.Answer<TMedBoolean>(ev::ApplCtl_GetShowSeriesTotalItemCount,
                                 [this] { return ShowSeriesTotalItemCount; });
    answers_.Answer<TMedInteger>(ev::ApplCtl_GetStartupDecimalPlaces, [this] { return startupDecimals_; });
    answers_.Answer<TMedInteger>(ev::ApplCtl_GetStartupRoundingMethod, [this] { return startupRoundingMethod_; });
    answers_.Answer<TMedColor>(ev::ApplCtl_GetTapeFocusHighlightColor, [this] { return focusHLColor_; });
    answers_.Add(ev::ApplCtl_GetTapeScreenFont, [this](TMedFont* font) {
        if (font != nullptr) font->Font = tapeScreenFont_;
    });
    answers_.Answer<TMedColor>(ev::ApplCtl_GetZeroTotalLineColor, [this] { return ztlColor_; });
    answers_.Add(ev::ApplCtl_SetMaxTableDataCols, [this](const TMedInteger* columns) {
        // Setting goes through SetMaxTableDataCols, so a count outside kMaxTableDataColsRange is
        // ignored.
        if (columns != nullptr) SetMaxTableDataCols(columns->Value);
    });
}

void TApplControlData::SetDefaultDataEntry(int option) {
    // Accepts 0 to 5, the indices of kDataEntryCodes; 0 marks the option as unset.
    if (option >= 0 && option < static_cast<int>(kDataEntryCodes.size())) defaultDataEntry_ = option;
}

void TApplControlData::SetMaxTableDataCols(std::int32_t columns) {
    if (kMaxTableDataColsRange.Contains(columns)) maxTableDataCols_ = columns;
}

void TApplControlData::SetStartupDecimals(int places) {
    if (kStartupDecimalsRange.Contains(places)) startupDecimals_ = places;
}

void TApplControlData::SetStartupRoundingMethod(int method) {
    // Only 0 ("up") and 1 ("even") are taken; anything else keeps the current method.
    if (method == 0 || method == 1) startupRoundingMethod_ = method;
}

void TApplControlData::SetFocusHLColor(std::uint32_t color) { SetColorIfValid(focusHLColor_, color); }
void TApplControlData::SetZTLColor(std::uint32_t color) { SetColorIfValid(ztlColor_, color); }
void TApplControlData::SetEmbeddedSeriesColor(std::uint32_t color) { SetColorIfValid(embeddedSeriesColor_, color); }
void TApplControlData::SetGrandTotalColor(std::uint32_t color) { SetColorIfValid(grandTotalColor_, color); }
void TApplControlData::SetGroupTotalColor(std::uint32_t color) { SetColorIfValid(groupTotalColor_, color); }

// Templated on Self so that one switch serves both: a const *this gives a const reference for
// Color, and a non-const one a writable reference for SetColor. Any value not listed falls through
// to the embedded series colour.
template <class Self>
auto& TApplControlData::ColorField(Self& self, TOptionColor which) {
    switch (which) {
    case TOptionColor::FocusHighlight: return self.focusHLColor_;
    case TOptionColor::ZeroTotalLine: return self.ztlColor_;
    case TOptionColor::GroupTotal: return self.groupTotalColor_;
    case TOptionColor::GrandTotal: return self.grandTotalColor_;
    case TOptionColor::EmbeddedSeries: break;
    }
    return self.embeddedSeriesColor_;
}

std::uint32_t TApplControlData::Color(TOptionColor which) const { return ColorField(*this, which); }

void TApplControlData::SetColor(TOptionColor which, std::uint32_t color) {
    SetColorIfValid(ColorField(*this, which), color);
}

// Static, so it works without an instance: the focus highlight and zero-total line defaults are
// fixed, and the other three depend on the colour depth.
std::uint32_t TApplControlData::DefaultColor(TOptionColor which, int colorDepth) {
    const TScreenColorDefaults depthDefaults = ScreenColorDefaults(colorDepth);
    switch (which) {
    case TOptionColor::FocusHighlight: return 0xFFFF00;
    case TOptionColor::ZeroTotalLine: return 0xC0C0C0;
    case TOptionColor::GroupTotal: return depthDefaults.GroupTotal;
    case TOptionColor::GrandTotal: return depthDefaults.GrandTotal;
    case TOptionColor::EmbeddedSeries: break;
    }
    return depthDefaults.EmbeddedSeries;
}

void TApplControlData::SetGrandTotalCreationDisplayState(std::string_view state) {
    if (IsGrandTotalDisplayState(state)) grandTotalDisplayState_ = state;
}

void TApplControlData::SetGroupTotalCreationDisplayState(std::string_view state) {
    if (IsGroupTotalDisplayState(state)) groupTotalDisplayState_ = state;
}

void TApplControlData::SetTapeScreenFont(const TFontDescription& font) {
    // The whole description is taken first, then an invalid name or an out-of-range size is put
    // back alone. A valid name with a bad size keeps the new name and the old size; Bold and
    // Italic are always taken.
    const TFontDescription old = tapeScreenFont_;
    tapeScreenFont_ = font;
    if (!IsFontName(font.Name)) tapeScreenFont_.Name = old.Name;
    if (!kFontSizeRange.Contains(font.Size)) tapeScreenFont_.Size = old.Size;
}

// Copies only the options that file shutdown needs; everything else stays out.
TFileShutdownConfig TApplControlData::FileShutdownConfig() const {
    TFileShutdownConfig config;
    config.AuxTapeIds = AuxTapeIds;
    config.TableIds = TableIds;
    config.AnnotationsEnabled = AnnotationsEnabled;
    config.MemoryEnabled = MemoryEnabled;
    config.ShowingLineNumbers = ShowingLineNumbers;
    config.ShowingLinks = ShowingLinks;
    config.ShowingRunningTotal = ShowingRunningTotal;
    config.ShowingTableColumns = ShowingTableColumns;
    config.ShowingThousandSeparator = ShowingThousandSeparator;
    config.SideTapeEnabled = SideTapeEnabled;
    return config;
}

// Gathers the general-options values into one structure; the confirmation and window options are
// not part of it.
TGenlOptionsVariables TApplControlData::GenlOptionsVariables() const {
    TGenlOptionsVariables options;
    options.AutoIncreaseDecimalPlaces = AutoIncreaseDecimalPlaces;
    options.AutoSetTotalType = AutosetTotalType;
    options.EmbeddedSeriesColor = embeddedSeriesColor_;
    options.GrandTotalColor = grandTotalColor_;
    options.GroupTotalColor = groupTotalColor_;
    options.GrandTotalCreationDisplayState = grandTotalDisplayState_;
    options.GroupTotalCreationDisplayState = groupTotalDisplayState_;
    options.FocusHighlightColor = focusHLColor_;
    options.TapeScreenFont = tapeScreenFont_;
    options.ZeroTotalLineColor = ztlColor_;
    options.DefaultDataEntry = defaultDataEntry_;
    options.ShowGrandTotalItemCount = ShowGrandTotalItemCount;
    options.ShowGroupTotalItemCount = ShowGroupTotalItemCount;
    options.ShowSeriesTotalItemCount = ShowSeriesTotalItemCount;
    return options;
}

// Every stored value but the reopen list and its length, the rounding method and the data
// entry option, whose texts need their own rules.
std::vector<TSettingField> TApplControlData::Fields() {
    // Each confirmation flag is stored in the confirmation section under the main key, with its
    // own load default.
    const auto confirm = [](std::string_view name, bool* target, bool loadDefault) {
        return TSettingField{kConfirmSection, kMainKey, name, target, loadDefault};
    };
    const auto misc = [](std::string_view name, TFieldTarget target, TFieldDefault loadDefault) {
        return TSettingField{kMiscSection, kMainKey, name, target, loadDefault};
    };
    // Colours are wrapped in TColorField so the helpers treat them as colours, not as plain
    // integers.
    const auto color = [&misc](std::string_view name, std::uint32_t* target, std::uint32_t loadDefault) {
        return misc(name, TColorField{target}, loadDefault);
    };
    const auto state = [](std::string_view name, std::string* target, bool (*valid)(std::string_view)) {
        // Both display states load "SL" when absent, because it is valid under both checks;
        // ValidText lets the helpers reject other texts.
        TSettingField field{kMiscSection, kMainKey, name, target, std::string_view("SL")};
        field.ValidText = valid;
        return field;
    };
    TSettingField maxTableDataCols = misc("MaxTableDataCols", &maxTableDataCols_, std::int32_t{20});
    // Min and Max hold the same ranges that SetMaxTableDataCols, SetStartupDecimals and
    // SetTapeScreenFont check.
    maxTableDataCols.Min = kMaxTableDataColsRange.Min;
    maxTableDataCols.Max = kMaxTableDataColsRange.Max;
    TSettingField startupDecimals = misc("StartupDecimals", &startupDecimals_, std::int32_t{2});
    startupDecimals.Min = kStartupDecimalsRange.Min;
    startupDecimals.Max = kStartupDecimalsRange.Max;
    TSettingField fontName{kFontSection, kFontKey, "Name", &tapeScreenFont_.Name, std::string_view("System")};
    // Uses the same IsFontName check as SetTapeScreenFont.
    fontName.ValidText = IsFontName;
    TSettingField fontSize{kFontSection, kFontKey, "Size", &tapeScreenFont_.Size, std::int32_t{10}};
    fontSize.Min = kFontSizeRange.Min;
    fontSize.Max = kFontSizeRange.Max;

    // The three total colours load 0 when absent. ApplyPostLoadFixes turns 0 into the default for
    // this colour depth, so that default can change with the display instead of being fixed when
    // the file is written.
    return {
        confirm("ConfirmDeleteLine", &ConfirmDeleteLine, false),
        confirm("ConfirmDeleteSeries", &ConfirmDeleteSeries, true),
        confirm("ConfirmDisableAnnot", &ConfirmDisableAnnot, true),
        confirm("ConfirmEraseTape", &ConfirmEraseTape, true),
        confirm("ConfirmDeleteTableLine", &ConfirmDeleteTableLine, false),
        confirm("ConfirmDeleteTableColumn", &ConfirmDeleteTableColumn, true),
        confirm("ConfirmEmptyResetTable", &ConfirmEmptyResetTable, true),
        misc("CustomColors", &CustomColors, std::string_view("ColorA=C0C0C0,ColorB=CCFFCC,ColorC=FEE4C2,ColorD=FDCF9D")),
        color("FocusHLColor", &focusHLColor_, 0xFFFF00),
        color("ZTLColor", &ztlColor_, 0xC0C0C0),
        color("EmbeddedSeriesColor", &embeddedSeriesColor_, 0),
        color("GrandTotalColor", &grandTotalColor_, 0),
        color("GroupTotalColor", &groupTotalColor_, 0),
        state("GrandTotalCreationDisplayState", &grandTotalDisplayState_, IsGrandTotalDisplayState),
        state("GroupTotalCreationDisplayState", &groupTotalDisplayState_, IsGroupTotalDisplayState),
        misc("FormHeight", &FormHeight, std::int32_t{-1}),
        misc("FormLeft", &FormLeft, std::int32_t{-1}),
        misc("FormTop", &FormTop, std::int32_t{-1}),
        misc("HideBottomPanel", &HideBottomPanel, false),
        misc("HideKeypad", &HideKeypad, false),
        misc("HideNonessentialMenus", &HideNonessentialMenus, false),
        misc("StayOnTop", &StayOnTop, false),
        misc("MemoryEnabled", &MemoryEnabled, false),
        misc("SideTapeEnabled", &SideTapeEnabled, false),
        misc("AnnotationsEnabled", &AnnotationsEnabled, false),
        misc("ShowingLineNumbers", &ShowingLineNumbers, false),
        misc("ShowingLinks", &ShowingLinks, false),
        misc("ShowingRunningTotal", &ShowingRunningTotal, false),
        misc("ShowingTableAnnotations", &ShowingTableAnnotations, false),
        misc("ShowingTableColumns", &ShowingTableColumns, false),
        misc("ShowingTableLineNumbers", &ShowingTableLineNumbers, false),
        misc("ShowingThousandSeparator", &ShowingThousandSeparator, true),
        maxTableDataCols,
        startupDecimals,
        misc("ShowGrandTotalItemCount", &ShowGrandTotalItemCount, false),
        misc("ShowGroupTotalItemCount", &ShowGroupTotalItemCount, false),
        misc("ShowSeriesTotalItemCount", &ShowSeriesTotalItemCount, false),
        misc("AutoIncreaseDecimalPlaces", &AutoIncreaseDecimalPlaces, false),
        misc("AutoStartNewCalc", &AutoStartNewCalc, false),
        misc("AutosetTotalType", &AutosetTotalType, true),
        misc("AuxTapeIds", &AuxTapeIds, std::string_view()),
        misc("TableIds", &TableIds, std::string_view()),
        fontName,
        fontSize,
        TSettingField{kFontSection, kFontKey, "Bold", &tapeScreenFont_.Bold, true},
        // A file without the entry gives the upright font a new program starts with.
        TSettingField{kFontSection, kFontKey, "Italic", &tapeScreenFont_.Italic, false},
    };
}

void TApplControlData::Load() {
    TIniRead read = storage_.Read(SettingsStore);
    // With no stored settings, the members keep their current values and only the fixes below
    // apply.
    if (read.Exists) {
        if (SettingsStore == TSettingsStore::SettingsFile) {
            LoadFromIni(read.File);
        } else if (const TRegistryStore store(read.File); store.KeyExists(kMainKey)) {
            LoadFromRegistry(store);
        }
    }
    // The fixes must run after loading, since they replace the zero colours and unset option that
    // loading can leave.
    ApplyPostLoadFixes();
    ReopenListChanged();
}

void TApplControlData::LoadFromIni(const TIniFile& file) {
    LoadFieldsFromIni(file, Fields());
    // A missing or non-numeric length gives TReopenList::kDefaultLength.
    SetMaxMRUFiles(ParseInteger(file.Read(kMiscSection, "MaxMRUFiles").value_or("")).value_or(TReopenList::kDefaultLength));
    // A missing entry reads as "up", giving 0; text that is present but unknown keeps the current
    // method.
    startupRoundingMethod_ = RoundingMethodOf(file.Read(kMiscSection, "StartupRoundingMethod").value_or("up"))
                                 .value_or(startupRoundingMethod_);
    // A missing or unknown code gives 0, which ApplyPostLoadFixes replaces.
    defaultDataEntry_ = DataEntryOptionOf(file.Read(kMiscSection, "DefaultDataEntry").value_or(""));

    // The list ends at the first empty or missing name; reading stops once the list is full.
    reopenList_.Clear();
    // The loop is bounded by the section's key count and by MaxMRUFiles. With 3 keys and a length
    // of 4, at most MruFile1 to MruFile3 are read. Names whose file does not exist are skipped
    // without ending the list.
    const std::size_t keyCount = file.Keys(kMruSection).size();
    for (std::size_t position = 1; position <= keyCount && static_cast<int>(ReopenList().size()) < MaxMRUFiles();
         ++position) {
        const std::string name = file.Read(kMruSection, MruName(position)).value_or("");
        if (name.empty()) break;
        if (ReopenFileExists(name)) reopenList_.Append(name);
    }
}

void TApplControlData::LoadFromRegistry(const TRegistryStore& store) {
    LoadFieldsFromRegistry(store, Fields());
    // Unlike the settings file, a missing length here keeps the current one, and a missing
    // rounding method keeps the current method.
    if (auto length = store.ReadInteger(kMainKey, "MaxMRUFiles")) SetMaxMRUFiles(*length);
    if (auto method = store.ReadString(kMainKey, "StartupRoundingMethod")) {
        startupRoundingMethod_ = RoundingMethodOf(*method).value_or(startupRoundingMethod_);
    }
    defaultDataEntry_ = DataEntryOptionOf(store.ReadString(kMainKey, "DefaultDataEntry").value_or(""));

    // Without the reopen-list key, the list loaded before is kept as it is.
    if (!store.KeyExists(kMruKey)) return;
    reopenList_.Clear();
    const int valueCount = store.ValueCount(kMruKey);
    for (int position = 1; position <= valueCount && static_cast<int>(ReopenList().size()) < MaxMRUFiles();
         ++position) {
        const std::string name = store.ReadString(kMruKey, MruName(static_cast<std::size_t>(position))).value_or("");
        if (ReopenFileExists(name)) reopenList_.Append(name);
    }
}

void TApplControlData::ApplyPostLoadFixes() {
    // An unset option becomes 2 ("AutoStart") when AutoStartNewCalc is set, and 1 ("Manual")
    // otherwise.
    if (defaultDataEntry_ == 0) defaultDataEntry_ = AutoStartNewCalc ? 2 : 1;
    if (embeddedSeriesColor_ == 0) embeddedSeriesColor_ = screenDefaults_.EmbeddedSeries;
    if (grandTotalColor_ == 0) grandTotalColor_ = screenDefaults_.GrandTotal;
    if (groupTotalColor_ == 0) groupTotalColor_ = screenDefaults_.GroupTotal;
}

TSaveResult TApplControlData::Save() {
    // Missing files are dropped before saving, so the list written holds only existing files.
    DropMissingReopenFiles();
    return storage_.Update(SettingsStore, [this](TIniFile& file) {
        // Both stores are written through the same settings file handle; the registry form wraps
        // it in TRegistryStore.
        if (SettingsStore == TSettingsStore::SettingsFile) {
            SaveToIni(file);
        } else {
            TRegistryStore store(file);
            SaveToRegistry(store);
        }
    });
}

void TApplControlData::SaveToIni(TIniFile& file) {
    SaveFieldsToIni(file, Fields());
    file.Write(kMiscSection, "MaxMRUFiles", std::to_string(MaxMRUFiles()));
    // Any method other than 1 is written as "up".
    file.Write(kMiscSection, "StartupRoundingMethod", startupRoundingMethod_ == 1 ? "even" : "up");
    // An unset option erases the key, so the next load reads an empty code, gets 0, and the fix
    // chooses again.
    if (defaultDataEntry_ == 0) {
        file.EraseKey(kMiscSection, "DefaultDataEntry");
    } else {
        file.Write(kMiscSection, "DefaultDataEntry", DataEntryOptionCode(defaultDataEntry_));
    }
    // The section is emptied before writing, so entries from a longer earlier list do not remain;
    // names are written from MruFile1 in list order.
    file.EraseSection(kMruSection);
    file.AddSection(kMruSection);
    for (std::size_t position = 0; position < ReopenList().size(); ++position) {
        file.Write(kMruSection, MruName(position + 1), ReopenList()[position]);
    }
}

void TApplControlData::SaveToRegistry(TRegistryStore& store) {
    store.CreateKey(kMainKey);
    SaveFieldsToRegistry(store, Fields());
    store.WriteInteger(kMainKey, "MaxMRUFiles", MaxMRUFiles());
    store.WriteString(kMainKey, "StartupRoundingMethod", startupRoundingMethod_ == 1 ? "even" : "up");
    // An unset option writes nothing, so a value already stored under the key stays.
    if (defaultDataEntry_ != 0) store.WriteString(kMainKey, "DefaultDataEntry", DataEntryOptionCode(defaultDataEntry_));
    // The key is deleted and made again for the same reason as the section in SaveToIni: no stale
    // positions survive.
    store.DeleteKey(kMruKey);
    store.CreateKey(kMruKey);
    for (std::size_t position = 0; position < ReopenList().size(); ++position) {
        store.WriteString(kMruKey, MruName(position + 1), ReopenList()[position]);
    }
}

}  // namespace tally
