/*
 * Edits the print layout of the file the bus reports: per-tape titles, headings and notes, the
 * tape page settings, the printed column order, and table tabs when the file has a table. The
 * constructor fetches params_ over the bus and works on the copy values_ taken from it. Apply
 * collects the widgets into values_, writes them back through ApplyPageLayoutValues and announces
 * the change on the bus. A page settings panel whose Check() reports true blocks both leaving its
 * tab and applying. Save-as-default buttons write to the TPageLayoutDefaults object found on the
 * bus and are enabled only when one exists. The free functions convert note and plain text.
 */
#include "ui/frm_page_layout.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "settings/page_layout_defaults.h"
#include "settings/tape_page_layout.h"
#include "tapes/auxiliary_calculator_manager.h"
#include "ui/page_settings_panel.h"
#include "ui/print_order_strip.h"
#include "ui/qt_text.h"

namespace tally {

namespace {

// The array order is the order of the column check boxes, and also the index into chkColumns.
struct TColumnChoice {
    TTapeColumn Kind;
    const char* Caption;
};
constexpr std::array<TColumnChoice, 7> kColumnChoices = {{
    {TTapeColumn::Line, "&Line Numbers"},
    {TTapeColumn::Entries, "&Entries"},
    {TTapeColumn::Indicator, "S&ymbols (T, Z, =, g, G)"},
    {TTapeColumn::RunningTotal, "&Running Total"},
    {TTapeColumn::Links, "Lin&ks"},
    {TTapeColumn::TableColumns, "&Table Columns"},
    {TTapeColumn::Annotations, "A&nnotations"},
}};

}  // namespace

// An empty editor gives no lines rather than one empty line. For example, "a\nb" gives {"a", "b"},
// and text ending in a newline gives a final empty line.
std::vector<std::string> NoteLinesOf(const QPlainTextEdit& edit) {
    std::vector<std::string> lines;
    const QString text = edit.toPlainText();
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(PlainText(line));
    return lines;
}

// This is the reverse of NoteLinesOf: no lines give empty text, so an empty note round-trips
// unchanged.
QString NoteText(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines) shown << ToQString(line);
    return shown.join(QLatin1Char('\n'));
}

// Each QChar is converted on its own, and any character FromQString reports as not convertible
// becomes "?". One bad character therefore costs only itself, not the whole text.
std::string PlainText(const QString& text) {
    std::string plain;
    plain.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        bool ok = false;
        const std::string one = FromQString(QString(c), &ok);
        plain += ok ? one : std::string("?");
    }
    return plain;
}

TfrmPageLayout::TfrmPageLayout(TStMediator& applicationBus, TPageLayoutDefaults* defaults, QWidget* parent)
    : QDialog(parent), bus_(applicationBus), defaults_(defaults) {
    // Everything the dialog shows comes from params_, so this event must run before values_ is
    // read and before any tab is built.
    bus_.HandleIfExists(events::FileMgr_GetPageLayoutFormParams, nullptr, &params_);
    values_ = ReadPageLayoutValues(params_);
    const std::string& file = params_.FileName;
    // Only the part after the last '/' is shown. For example, "/home/u/sums.tal" becomes
    // "sums.tal", and a name without a slash is shown whole.
    const std::size_t slash = file.find_last_of('/');
    setWindowTitle(QStringLiteral("Tallyroll - Printed Page Layout - ") +
                   ToQString(slash == std::string::npos ? file : file.substr(slash + 1)));

    tabs = new QTabWidget(this);
    tabs->addTab(MakeTapeTextTab(), QStringLiteral("&1 Tape Text"));
    tapePage = new TPageSettingsPanel(false, params_.TapeReportProps, tabs);
    tapePage->SetTapeFlags(values_.TapeFlags);
    tapePage->SetGroups(values_.TapeGroups);
    tapePage->SetReport(values_.TapeReport);
    tabs->addTab(tapePage, QStringLiteral("&2 Tape Page Layout"));
    tabs->addTab(MakeTapeColumnsTab(), QStringLiteral("&3 Tape Columns"));
    if (values_.HasTable) AddTableTabs();

    btnApply = new QPushButton(QStringLiteral("Apply"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnApply->setDefault(true);
    tapePage->SetCancelButton(btnCancel);
    // The table panel is wired only when the table tabs exist.
    if (tablePage != nullptr) tablePage->SetCancelButton(btnCancel);
    connect(btnApply, &QPushButton::clicked, this, &TfrmPageLayout::Apply);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);

    // The dialog opens on the table text tab only when a table is the visible view and the file
    // has one; otherwise it opens on the tape text tab.
    const bool table = params_.VisibleKind == TVisibleKind::Table && values_.HasTable;
    tabs->setCurrentIndex(table ? TableTextTab : TapeTextTab);
    // currentTab_ is recorded before currentChanged is connected, so choosing the opening tab does
    // not run TabChanged.
    currentTab_ = tabs->currentIndex();
    connect(tabs, &QTabWidget::currentChanged, this, &TfrmPageLayout::TabChanged);
    (table ? edtTableTitle : edtTitle)->setFocus(Qt::OtherFocusReason);

    // SaveDefault also returns early without defaults, but disabling the buttons shows the user
    // that saving is unavailable.
    for (QPushButton* save : {btnSaveTapeTitle, tapePage->btnSaveLayout, tapePage->btnSaveGroups}) {
        save->setEnabled(defaults_ != nullptr);
    }
    connect(btnSaveTapeTitle, &QPushButton::clicked, this, [this] {
        SaveDefault([this](TPageLayoutDefaults& d) {
            return d.SaveTapeTitleAsDefault(PlainText(edtTitle->text()), PlainText(edtPageHeading->text()));
        });
    });
    connect(tapePage->btnSaveLayout, &QPushButton::clicked, this, [this] {
        // Nothing is saved while the panel's check fails; CheckAndFocus reports the failure and
        // focuses the field.
        if (!tapePage->CheckAndFocus()) return;
        SaveDefault([this](TPageLayoutDefaults& d) {
            return d.SaveTapePageLayoutAsDefault(tapePage->TapeFlags(), tapePage->Report());
        });
    });
    connect(tapePage->btnSaveGroups, &QPushButton::clicked, this, [this] {
        if (!tapePage->CheckAndFocus()) return;
        // The groups are read now and captured by value, so the saving lambda does not depend on
        // the panel.
        const TColumnGroups groups = tapePage->Groups();
        SaveDefault([groups](TPageLayoutDefaults& d) { return d.SaveTapeColumnGroupsAsDefault(groups.AutoCalc, groups.Count); });
    });
}

// The caller treats a null result as "no defaults", which disables the save buttons.
TPageLayoutDefaults* TfrmPageLayout::DefaultsOn(TStMediator& applicationBus) {
    TMedObjectReference defaults;
    applicationBus.HandleIfExists(events::PLDefaults_GetPageLayoutDefaultsObject, nullptr, &defaults);
    return static_cast<TPageLayoutDefaults*>(defaults.ObjRef);
}

// The dialog lives only for the modal exec(); the file changes only if Apply runs before it
// closes.
void TfrmPageLayout::Edit(QWidget* owner, TStMediator& applicationBus) {
    TfrmPageLayout dialog(applicationBus, DefaultsOn(applicationBus), owner);
    dialog.exec();
}

QWidget* TfrmPageLayout::MakeTapeTextTab() {
    auto* page = new QWidget(this);
    tabTapes = new QTabBar(page);
    // Tab positions match indexes into values_.Tapes, which StoreTapeTexts and ShowTapeTexts rely
    // on.
    for (const TTapeTexts& tape : values_.Tapes) tabTapes->addTab(ToQString(tape.Name));
    edtTitle = new QLineEdit(page);
    edtTitle->setToolTip(QStringLiteral("Enter a title to be printed at the top of each page of a printed tape.  "
                                        "Separate lines in a multi-line title with a semi-colon (;)."));
    edtPageHeading = new QLineEdit(page);
    edtPageHeading->setToolTip(QStringLiteral("Enter a page heading to print in the upper left corner of each page "
                                              "of a printed tape.  Separate lines in a multi-line page heading with a "
                                              "semi-colon (;)."));
    memNote = new QPlainTextEdit(page);
    memNote->setToolTip(QStringLiteral("Enter a note to be printed at the top of the first page of a printed tape."));
    // This makes Tab move the focus instead of typing a tab character into the note.
    memNote->setTabChangesFocus(true);
    lstLabelledAuxTapes = new QListWidget(page);
    lstLabelledAuxTapes->setToolTip(QStringLiteral("Contains a list of all Auxiliary Tapes that have a label."));
    if (params_.AuxManager != nullptr) {
        // Only tapes with a non-empty label are listed, as "name:  label".
        for (const std::string& name : params_.AuxManager->Names()) {
            const std::string label = params_.AuxManager->Label(params_.AuxManager->FindByName(name));
            if (!label.empty()) lstLabelledAuxTapes->addItem(ToQString(name + ":  " + label));
        }
    }
    btnSaveTapeTitle = new QPushButton(QStringLiteral("Sa&ve Tape Title - Page Heading As Default"), page);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Title:"), edtTitle);
    form->addRow(QStringLiteral("&Page  Heading:"), edtPageHeading);
    form->addRow(QStringLiteral("&Note Text:"), memNote);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(tabTapes);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Labeled Auxiliary Tapes:"), page));
    layout->addWidget(lstLabelledAuxTapes);
    layout->addWidget(btnSaveTapeTitle, 0, Qt::AlignLeft);

    const auto current = std::find_if(values_.Tapes.begin(), values_.Tapes.end(),
                                      [this](const TTapeTexts& t) { return t.Tape == params_.CurrentTape; });
    // If the current tape is not among the tapes, the first tab is used.
    const int first = current == values_.Tapes.end() ? 0 : static_cast<int>(current - values_.Tapes.begin());
    tabTapes->setCurrentIndex(first);
    // The tab bar's signal is not connected yet, so the first tape's texts are shown by this
    // explicit call.
    ShowTapeTexts(first);
    connect(tabTapes, &QTabBar::currentChanged, this, [this](int index) {
        // The texts must be stored first, while shownTape_ still names the tape being left;
        // otherwise its edits would be lost or written to the new tape.
        StoreTapeTexts();
        ShowTapeTexts(index);
    });
    return page;
}

void TfrmPageLayout::StoreTapeTexts() {
    // shownTape_ can be out of range, for example -1 from a tab bar with no tabs, or 0 when there
    // are no tapes; nothing is stored then.
    if (shownTape_ < 0 || shownTape_ >= static_cast<int>(values_.Tapes.size())) return;
    TTapeTexts& texts = values_.Tapes[static_cast<std::size_t>(shownTape_)];
    // A tape whose editors were not touched keeps Changed false, so its texts are not written
    // back.
    if (!edtTitle->isModified() && !edtPageHeading->isModified() && !memNote->document()->isModified()) return;
    texts.Title = PlainText(edtTitle->text());
    texts.PageHeader = PlainText(edtPageHeading->text());
    texts.NoteLines = NoteLinesOf(*memNote);
    texts.Changed = true;
}

void TfrmPageLayout::ShowTapeTexts(int index) {
    // The index is recorded even when it is invalid, so that StoreTapeTexts later skips it.
    shownTape_ = index;
    if (index < 0 || index >= static_cast<int>(values_.Tapes.size())) return;
    const TTapeTexts& texts = values_.Tapes[static_cast<std::size_t>(index)];
    edtTitle->setText(ToQString(texts.Title));
    edtPageHeading->setText(ToQString(texts.PageHeader));
    memNote->setPlainText(NoteText(texts.NoteLines));
    // The modified flags are cleared after the texts are filled in, so only user edits count as
    // changes.
    edtTitle->setModified(false);
    edtPageHeading->setModified(false);
    memNote->document()->setModified(false);
}

QWidget* TfrmPageLayout::MakeTapeColumnsTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    strip = new TPrintOrderStrip(page);
    TTapePageLayout* printLayout = params_.PageLayout;
    std::vector<TTapeColumn> shown;
    if (printLayout != nullptr) {
        // Only columns the layout actually has get an enabled check box.
        for (auto kind = printLayout->FirstTapeFieldKind(); kind; kind = printLayout->NextTapeFieldKind()) {
            shown.push_back(*kind);
        }
    }
    const auto heading = [printLayout](const TColumnChoice& choice) {
        const std::string text = printLayout != nullptr ? printLayout->HeadingOf(choice.Kind) : std::string();
        // Without a layout heading, the caption without its '&' is used. For example, "S&ymbols
        // (T, Z, =, g, G)" gives "Symbols (T, Z, =, g, G)".
        return text.empty() ? QString::fromLatin1(choice.Caption).remove(QLatin1Char('&')) : ToQString(text);
    };
    // The strip is filled in the saved print order; kinds missing from kColumnChoices are skipped.
    for (const TTapeColumn kind : values_.PrintOrder) {
        const auto choice = std::find_if(kColumnChoices.begin(), kColumnChoices.end(),
                                         [kind](const TColumnChoice& c) { return c.Kind == kind; });
        if (choice != kColumnChoices.end()) strip->Append(kind, heading(*choice));
    }
    auto* checks = new QVBoxLayout;
    for (std::size_t index = 0; index < kColumnChoices.size(); ++index) {
        const TColumnChoice& choice = kColumnChoices[index];
        QCheckBox* check = chkColumns[index] = new QCheckBox(QString::fromLatin1(choice.Caption), page);
        check->setEnabled(std::find(shown.begin(), shown.end(), choice.Kind) != shown.end());
        // The initial check state is set before the toggled handler is connected, so it does not
        // append a second copy to the strip.
        check->setChecked(std::find(values_.PrintOrder.begin(), values_.PrintOrder.end(), choice.Kind) !=
                          values_.PrintOrder.end());
        // Checking appends the column at the end of the strip, and unchecking removes it.
        connect(check, &QCheckBox::toggled, this, [this, choice, heading](bool on) {
            if (on) {
                strip->Append(choice.Kind, heading(choice));
            } else {
                strip->Remove(choice.Kind);
            }
        });
        checks->addWidget(check);
    }
    layout->addLayout(checks);
    layout->addWidget(new QLabel(QStringLiteral("Column position within Print-Column-Group"), page));
    layout->addWidget(strip);
    layout->addWidget(new QLabel(QStringLiteral("(Drag column to desired position)"), page));
    layout->addStretch();
    return page;
}

TPageSettingsPanel* TfrmPageLayout::PanelOf(int tab) const {
    if (tab == TapePageTab) return tapePage;
    if (tab == TablePageTab) return tablePage;
    // Other tabs have no panel and are never held back by a check.
    return nullptr;
}

void TfrmPageLayout::TabChanged(int index) {
    TPageSettingsPanel* left = PanelOf(currentTab_);
    // When the panel being left reports a problem through Check(), the user is sent back to it.
    // The signal blocker stops this revert from calling TabChanged again, and currentTab_ keeps
    // its old value.
    if (left != nullptr && left->Check()) {
        const QSignalBlocker blocker(tabs);
        tabs->setCurrentIndex(currentTab_);
        left->CheckAndFocus();
        return;
    }
    currentTab_ = index;
}

bool TfrmPageLayout::Apply() {
    // The texts of the tape being shown are stored first; otherwise edits not yet switched away
    // from would be lost.
    StoreTapeTexts();
    for (TPageSettingsPanel* panel : {tapePage, tablePage}) {
        // The first panel whose Check() reports true is brought forward and focused, and nothing
        // is applied. currentTab_ is set by hand because the blocked tab widget sends no signal.
        if (panel == nullptr || !panel->Check()) continue;
        const QSignalBlocker blocker(tabs);
        tabs->setCurrentWidget(panel);
        currentTab_ = tabs->currentIndex();
        panel->CheckAndFocus();
        return false;
    }
    values_.PrintOrder = strip->Kinds();
    values_.TapeFlags = tapePage->TapeFlags();
    values_.TapeGroups = tapePage->Groups();
    values_.TapeReport = tapePage->Report();
    if (values_.HasTable) CollectTableValues();
    // params_ is updated only after every value has been collected; the bus is told afterwards,
    // and then the dialog closes.
    ApplyPageLayoutValues(params_, values_);
    bus_.HandleIfExists(events::FileMgr_PageLayoutSettingsApplied, nullptr, nullptr);
    accept();
    return true;
}

void TfrmPageLayout::SaveDefault(const std::function<TSaveResult(TPageLayoutDefaults&)>& save) {
    if (defaults_ == nullptr) return;
    const TSaveResult saved = save(*defaults_);
    // A failed save shows its message in an error box; a successful save shows nothing.
    if (!saved) Notifier().MessageBox(saved.Message(), "Tallyroll", TMessageBoxButtons::Ok, TMessageBoxIcon::Error);
}

}  // namespace tally
