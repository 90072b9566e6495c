// The page layout dialog's table tabs: the current table's printed texts, its page layout and
// the columns it prints.

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "settings/page_layout_defaults.h"
#include "ui/frm_page_layout.h"
#include "ui/page_settings_panel.h"
#include "ui/qt_text.h"

namespace tally {

namespace {

void CheckEvery(QListWidget& list, Qt::CheckState state) {
    for (int row = 0; row < list.count(); ++row) list.item(row)->setCheckState(state);
}

}  // namespace

void TfrmPageLayout::AddTableTabs() {
    auto* text = new QWidget(tabs);
    edtTableTitle = new QLineEdit(ToQString(values_.TableTexts.Title), text);
    edtTableTitle->setToolTip(QStringLiteral("Enter a title to be printed at the top of each page of a printed table.  "
                                             "Separate lines in a multi-line title with a semi-colon (;)."));
    edtTablePageHeading = new QLineEdit(ToQString(values_.TableTexts.PageHeading), text);
    edtTablePageHeading->setToolTip(QStringLiteral("Enter a page heading to print in the upper left corner of each page "
                                                   "of a printed table.  Separate lines in a multi-line page heading "
                                                   "with a semi-colon (;)."));
    memTableNote = new QPlainTextEdit(text);
    memTableNote->setTabChangesFocus(true);
    memTableNote->setToolTip(QStringLiteral("Enter a note to be printed at the top of the first page of a printed table."));
    memTableNote->setPlainText(NoteText(values_.TableTexts.NoteLines));
    btnSaveTableTitle = new QPushButton(QStringLiteral("Sa&ve Table Title - Page Heading As Default"), text);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Title:"), edtTableTitle);
    form->addRow(QStringLiteral("&Page  Heading:"), edtTablePageHeading);
    form->addRow(QStringLiteral("&Note Text:"), memTableNote);
    auto* textLayout = new QVBoxLayout(text);
    textLayout->addLayout(form);
    textLayout->addWidget(btnSaveTableTitle, 0, Qt::AlignLeft);
    tabs->addTab(text, QStringLiteral("&4 Table Text"));

    tablePage = new TPageSettingsPanel(true, params_.TableReportProps, tabs);
    tablePage->SetTableFlags(values_.TableFlags, values_.TableLinesPerGroup);
    tablePage->SetGroups(values_.TableGroups);
    tablePage->SetReport(values_.TableReport);
    tabs->addTab(tablePage, QStringLiteral("&5 Table Page Layout"));

    auto* columns = new QWidget(tabs);
    lstTablePrint = new QListWidget(columns);
    for (const TTablePrintSelection& column : values_.TablePrint) {
        auto* item = new QListWidgetItem(ToQString(column.Heading), lstTablePrint);
        item->setCheckState(column.Selected ? Qt::Checked : Qt::Unchecked);
    }
    btnCheckAll = new QPushButton(QStringLiteral("Check All"), columns);
    btnUncheckAll = new QPushButton(QStringLiteral("Uncheck All"), columns);
    connect(btnCheckAll, &QPushButton::clicked, this, [this] { CheckEvery(*lstTablePrint, Qt::Checked); });
    connect(btnUncheckAll, &QPushButton::clicked, this, [this] { CheckEvery(*lstTablePrint, Qt::Unchecked); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCheckAll);
    buttons->addWidget(btnUncheckAll);
    buttons->addStretch();
    auto* columnsLayout = new QVBoxLayout(columns);
    columnsLayout->addWidget(lstTablePrint);
    columnsLayout->addLayout(buttons);
    tabs->addTab(columns, QStringLiteral("&6 Table Columns"));

    for (QPushButton* save : {btnSaveTableTitle, tablePage->btnSaveLayout, tablePage->btnSaveGroups}) {
        save->setEnabled(defaults_ != nullptr);
    }
    connect(btnSaveTableTitle, &QPushButton::clicked, this, [this] {
        SaveDefault([this](TPageLayoutDefaults& d) {
            return d.SaveTableTitleAsDefault(PlainText(edtTableTitle->text()), PlainText(edtTablePageHeading->text()));
        });
    });
    connect(tablePage->btnSaveLayout, &QPushButton::clicked, this, [this] {
        if (!tablePage->CheckAndFocus()) return;
        SaveDefault([this](TPageLayoutDefaults& d) {
            return d.SaveTablePageLayoutAsDefault(tablePage->TableFlags(), tablePage->LinesPerGroup(), tablePage->Report());
        });
    });
    connect(tablePage->btnSaveGroups, &QPushButton::clicked, this, [this] {
        if (!tablePage->CheckAndFocus()) return;
        const TColumnGroups groups = tablePage->Groups();
        SaveDefault([groups](TPageLayoutDefaults& d) { return d.SaveTableColumnGroupsAsDefault(groups.AutoCalc, groups.Count); });
    });
}

void TfrmPageLayout::CollectTableValues() {
    values_.TableTexts.Title = PlainText(edtTableTitle->text());
    values_.TableTexts.PageHeading = PlainText(edtTablePageHeading->text());
    values_.TableTexts.NoteLines = NoteLinesOf(*memTableNote);
    values_.TableFlags = tablePage->TableFlags();
    values_.TableLinesPerGroup = tablePage->LinesPerGroup();
    values_.TableGroups = tablePage->Groups();
    values_.TableReport = tablePage->Report();
    for (int row = 0; row < lstTablePrint->count() && row < static_cast<int>(values_.TablePrint.size()); ++row) {
        values_.TablePrint[static_cast<std::size_t>(row)].Selected = lstTablePrint->item(row)->checkState() == Qt::Checked;
    }
}

}  // namespace tally
