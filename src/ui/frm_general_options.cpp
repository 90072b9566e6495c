/*
 * Edits a TApplControlData held by reference. The constructor builds five tab pages, names the
 * widgets and loads every control from the settings. Apply writes the controls back only once
 * every field check passes, then calls the applied callback and closes. Cancel closes without
 * storing anything, except that custom colours are written to the settings as soon as a colour is
 * chosen. Rows driven by tables (confirmations, item counts, total display states, colours) are
 * matched to settings by index through the general_options tables. The colour and font pickers go
 * through chooseColor_ and chooseFont_, which answer nothing when the user cancels.
 */
#include "ui/frm_general_options.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

#include "settings/custom_colors.h"
#include "settings/print_settings.h"
#include "ui/checked_fields.h"
#include "ui/control_hints.h"
#include "ui/frm_general_options_tables.h"
#include "ui/qt_colors.h"
#include "ui/qt_text.h"
#include "ui/qt_text_measurer.h"

namespace tally {

namespace {

using namespace general_options;

// Button ids are positions in the states table. The button whose code matches is checked. A code
// with no match leaves the group as it was; with duplicate codes, the last match stays checked in
// an exclusive group.
template <std::size_t N>
void CheckState(QButtonGroup& group, const TDisplayState (&states)[N], std::string_view code) {
    for (std::size_t place = 0; place < N; ++place) {
        if (code == states[place].Code) group.button(static_cast<int>(place))->setChecked(true);
    }
}

// The checked id indexes the table, so the third button gives states[2].Code. No checked button
// (id -1) or an id outside the table gives an empty code.
template <std::size_t N>
std::string_view CheckedState(const QButtonGroup& group, const TDisplayState (&states)[N]) {
    const int place = group.checkedId();
    return place >= 0 && place < static_cast<int>(N) ? states[place].Code : "";
}

// A widget not yet placed on a screen has no screen; 24 bits is then assumed.
int ScreenColorDepth(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    return screen != nullptr ? screen->depth() : 24;
}

}  // namespace

TfrmGeneralOptions::TfrmGeneralOptions(TApplControlData& settings, int dataColumnsInUse, std::function<void()> applied,
                                       std::function<void(int topic)> showHelp, QWidget* parent)
    : QDialog(parent),
      tabs(new QTabWidget(this)),
      btnApply(new QPushButton(QStringLiteral("&Apply"), this)),
      btnCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      btnHelp(new QPushButton(QStringLiteral("&Help"), this)),
      settings_(settings),
      colorDepth_(ScreenColorDepth(*this)),
      spnMaxTableDataColsMinimum_(std::max(TApplControlData::kMaxTableDataColsRange.Min, dataColumnsInUse)),
      applied_(std::move(applied)),
      checks_(new TFieldChecks(this)),
      chooseColor_([this](const QColor& initial) -> std::optional<QColor> {
          // An invalid colour is what the dialog returns on cancel, so it becomes no choice.
          const QColor chosen = QColorDialog::getColor(initial, this, QStringLiteral("Tallyroll - Color"));
          return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
      }),
      chooseFont_([this](const QFont& initial) -> std::optional<QFont> {
          bool ok = false;
          // ok is false when the font dialog is cancelled; the returned font is then ignored.
          const QFont chosen = QFontDialog::getFont(&ok, initial, this, QStringLiteral("Tallyroll - Tape Screen Font"));
          return ok ? std::optional<QFont>(chosen) : std::nullopt;
      }) {
    setObjectName(QStringLiteral("frmGeneralOptions"));
    setWindowTitle(QStringLiteral("Tallyroll - General Options"));
    // The pages must stay in the order of kTabs, because the caption, the help topic and
    // ShownHelpTopic all index kTabs by tab position.
    QWidget* const pages[] = {MiscellaneousTab(), FontTab(), ConfirmationsTab(), DataEntryTab(), ColorsTab()};
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        // F1 opens the tab's topic, as Help does.
        pages[i]->setProperty("helpTopic", kTabs[i].HelpTopic);
        tabs->addTab(pages[i], QString::fromUtf8(kTabs[i].Caption));
    }
    // Named as their members, for tests and the accessibility tree.
    const std::pair<QObject*, const char*> named[] = {
        {tabs, "tabs"}, {spnMaxReopenFiles, "spnMaxReopenFiles"}, {spnDecimalPlaces, "spnDecimalPlaces"},
        {spnMaxTableDataCols, "spnMaxTableDataCols"}, {edtFontName, "edtFontName"}, {spnFontSize, "spnFontSize"},
        {btnApply, "btnApply"}, {btnCancel, "btnCancel"}, {btnHelp, "btnHelp"}};
    for (const auto& [object, name] : named) object->setObjectName(QString::fromLatin1(name));
    GiveHint(*btnApply, QStringLiteral("Apply"),
             QStringLiteral("Store the options and apply them to every open document."));
    GiveHint(*btnCancel, QStringLiteral("Cancel"), QStringLiteral("Close the window and forget every change."));
    GiveHint(*btnHelp, QStringLiteral("Help"), QStringLiteral("Open the manual's page on the tab shown."));
    // Clicking Cancel or Help leaves a field without taking the focus, so an unchecked value
    // there does not stand in the way.
    btnCancel->setFocusPolicy(Qt::TabFocus);
    btnHelp->setFocusPolicy(Qt::TabFocus);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnApply, btnCancel, btnHelp}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);

    btnApply->setDefault(true);
    connect(btnApply, &QPushButton::clicked, this, &TfrmGeneralOptions::Apply);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    btnHelp->setEnabled(static_cast<bool>(showHelp));
    connect(btnHelp, &QPushButton::clicked, this, [this, showHelp = std::move(showHelp)] {
        // The topic is read at the moment of the click, so it follows the tab shown then.
        if (showHelp) showHelp(ShownHelpTopic());
    });
    // Called last, after every page has created the widgets it fills.
    LoadFromSettings();
}

TfrmGeneralOptions::~TfrmGeneralOptions() = default;

void TfrmGeneralOptions::LoadFromSettings() {
    spnMaxReopenFiles->ShowWithin(settings_.MaxMRUFiles());
    spnDecimalPlaces->ShowWithin(settings_.StartupDecimals());
    spnMaxTableDataCols->ShowWithin(settings_.MaxTableDataCols());
    (settings_.StartupRoundingMethod() == 1 ? rbRoundEven : rbRoundUp)->setChecked(true);
    cbAutoSetTotalType->setChecked(settings_.AutosetTotalType);
    cbAutoIncreaseDecimals->setChecked(settings_.AutoIncreaseDecimalPlaces);
    CheckState(*grpGroupTotals, kGroupTotalStates, settings_.GroupTotalCreationDisplayState());
    CheckState(*grpGrandTotals, kGrandTotalStates, settings_.GrandTotalCreationDisplayState());
    // Each table row names a bool member of the settings through a pointer to member, paired by
    // index with its check box.
    for (std::size_t i = 0; i < cbItemCounts.size(); ++i) cbItemCounts[i]->setChecked(settings_.*kItemCounts[i].Field);

    const TFontDescription& font = settings_.TapeScreenFont();
    edtFontName->setText(ToQString(font.Name));
    spnFontSize->ShowWithin(font.Size);
    cbBold->setChecked(font.Bold);
    cbItalic->setChecked(font.Italic);

    for (std::size_t i = 0; i < cbConfirmations.size(); ++i) {
        cbConfirmations[i]->setChecked(settings_.*kConfirmations[i].Field);
    }
    const int option = settings_.DefaultDataEntry();
    // The stored option is 1-based: 2 checks rbDataEntry[1]. A value out of range leaves every
    // button unchecked.
    if (option >= 1 && option <= static_cast<int>(rbDataEntry.size())) rbDataEntry[option - 1]->setChecked(true);
    for (std::size_t i = 0; i < colorRows.size(); ++i) {
        const auto which = static_cast<TOptionColor>(i);
        ShowColor(which, settings_.Color(which));
    }
}

void TfrmGeneralOptions::Apply() {
    // A failed check returns with the dialog open and nothing stored.
    if (!checks_->CheckAll()) return;
    StoreIntoSettings();
    // The callback runs after the settings are stored, so it sees the new values.
    if (applied_) applied_();
    accept();
}

void TfrmGeneralOptions::StoreIntoSettings() {
    for (std::size_t i = 0; i < cbConfirmations.size(); ++i) {
        settings_.*kConfirmations[i].Field = cbConfirmations[i]->isChecked();
    }
    for (std::size_t i = 0; i < colorRows.size(); ++i) settings_.SetColor(static_cast<TOptionColor>(i), colorRows[i].Color);
    // Starting from the stored font keeps any font fields this dialog does not edit.
    TFontDescription font = settings_.TapeScreenFont();
    font.Name = FromQString(edtFontName->text());
    font.Size = spnFontSize->value();
    font.Bold = cbBold->isChecked();
    font.Italic = cbItalic->isChecked();
    settings_.SetTapeScreenFont(font);
    settings_.SetMaxTableDataCols(spnMaxTableDataCols->value());
    settings_.SetMaxMRUFiles(spnMaxReopenFiles->value());
    settings_.SetStartupDecimals(spnDecimalPlaces->value());
    settings_.SetStartupRoundingMethod(rbRoundEven->isChecked() ? 1 : 0);
    settings_.SetGrandTotalCreationDisplayState(CheckedState(*grpGrandTotals, kGrandTotalStates));
    settings_.SetGroupTotalCreationDisplayState(CheckedState(*grpGroupTotals, kGroupTotalStates));
    // With no button checked, the stored default data entry is kept.
    for (std::size_t i = 0; i < rbDataEntry.size(); ++i) {
        if (!rbDataEntry[i]->isChecked()) continue;
        settings_.SetDefaultDataEntry(static_cast<int>(i) + 1);
        break;
    }
    for (std::size_t i = 0; i < cbItemCounts.size(); ++i) settings_.*kItemCounts[i].Field = cbItemCounts[i]->isChecked();
    settings_.AutoIncreaseDecimalPlaces = cbAutoIncreaseDecimals->isChecked();
    settings_.AutosetTotalType = cbAutoSetTotalType->isChecked();
}

bool TfrmGeneralOptions::IsTypedFontName() const {
    bool ok = false;
    // A name that FromQString cannot convert is never taken as a font name.
    const std::string name = FromQString(edtFontName->text(), &ok);
    return ok && IsFontName(name);
}

void TfrmGeneralOptions::ChooseFont() {
    TFontDescription shown;
    shown.Name = FromQString(edtFontName->text());
    shown.Size = spnFontSize->value();
    const std::optional<QFont> chosen = chooseFont_(ToQFont(shown));
    // A cancelled picker leaves every font field unchanged.
    if (!chosen) return;
    edtFontName->setText(chosen->family());
    // pointSize is -1 for a font sized in pixels; the shown size is then kept.
    if (chosen->pointSize() > 0) spnFontSize->ShowWithin(chosen->pointSize());
    cbBold->setChecked(chosen->bold());
    cbItalic->setChecked(chosen->italic());
}

// The picker shows the custom colours of the settings, and they keep what the user made of them
// once a colour was chosen, Apply or not.
void TfrmGeneralOptions::ChooseColor(TOptionColor which) {
    const TCustomColors custom = ParseCustomColors(settings_.CustomColors);
    for (std::size_t place = 0; place < custom.size(); ++place) {
        // Empty custom slots are shown as white.
        QColorDialog::setCustomColor(static_cast<int>(place), custom[place] ? ToQColor(*custom[place]) : QColor(Qt::white));
    }
    const std::optional<QColor> chosen = chooseColor_(ToQColor(colorRows[static_cast<std::size_t>(which)].Color));
    if (!chosen) return;
    TCustomColors kept;
    for (std::size_t place = 0; place < kept.size(); ++place) {
        kept[place] = FromQColor(QColorDialog::customColor(static_cast<int>(place)));
    }
    settings_.CustomColors = CustomColorsText(kept);
    ShowColor(which, FromQColor(*chosen));
}

void TfrmGeneralOptions::ShowColor(TOptionColor which, std::uint32_t color) {
    TColorRow& row = colorRows[static_cast<std::size_t>(which)];
    // The colour is kept in the row for StoreIntoSettings to write on Apply. The sample's text is
    // set to black whatever the colour.
    row.Color = color;
    QPalette sample = row.Sample->palette();
    sample.setColor(QPalette::Window, ToQColor(color));
    sample.setColor(QPalette::WindowText, Qt::black);
    row.Sample->setPalette(sample);
}

// Indexes kTabs by the current tab, relying on the page order set in the constructor.
int TfrmGeneralOptions::ShownHelpTopic() const { return kTabs[tabs->currentIndex()].HelpTopic; }

}  // namespace tally
