#pragma once
// The page layout dialog of File > Page Layout: the printed texts of every enabled tape and of
// the table, the page layout of tapes and of the table, the tape columns printed and their
// order, the table columns printed. Apply checks every field and takes everything over;
// Cancel or closing takes nothing over. The save-as-default buttons write one group of the
// shown values into the page layout defaults and change nothing in the document.

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "events/file_manager_print_records.h"
#include "file_manager/page_layout_edit.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;

namespace tally {

class TPageLayoutDefaults;
class TPageSettingsPanel;
class TPrintOrderStrip;
class TStMediator;
struct TSaveResult;

class TfrmPageLayout : public QDialog {
    Q_OBJECT

public:
    // Edits the visible document of the bus's file manager; without defaults (none on the
    // bus) the save-as-default buttons are disabled.
    TfrmPageLayout(TStMediator& applicationBus, TPageLayoutDefaults* defaults, QWidget* parent = nullptr);
    // Shows the dialog modally for the visible document, with the defaults the bus answers.
    static void Edit(QWidget* owner, TStMediator& applicationBus);
    // The page layout defaults the bus answers; null when none do.
    static TPageLayoutDefaults* DefaultsOn(TStMediator& applicationBus);

    // Checks every field (the first refused beeps and gets the focus), then writes the values
    // into the document, tells the file manager and closes; false when a field was refused.
    bool Apply();

    // The tab order: the three tape tabs, then the table's when the document has a table.
    enum TTab { TapeTextTab, TapePageTab, TapeColumnsTab, TableTextTab, TablePageTab, TableColumnsTab };

    // Public so that tests can reach them.
    QTabWidget* tabs;
    QTabBar* tabTapes;
    QLineEdit* edtTitle;
    QLineEdit* edtPageHeading;
    QPlainTextEdit* memNote;
    QListWidget* lstLabelledAuxTapes;
    QPushButton* btnSaveTapeTitle;
    TPageSettingsPanel* tapePage;
    // Line Numbers, Entries, Symbols, Running Total, Links, Table Columns, Annotations.
    std::array<QCheckBox*, 7> chkColumns;
    TPrintOrderStrip* strip;
    QLineEdit* edtTableTitle = nullptr;
    QLineEdit* edtTablePageHeading = nullptr;
    QPlainTextEdit* memTableNote = nullptr;
    QPushButton* btnSaveTableTitle = nullptr;
    TPageSettingsPanel* tablePage = nullptr;
    QListWidget* lstTablePrint = nullptr;
    QPushButton* btnCheckAll = nullptr;
    QPushButton* btnUncheckAll = nullptr;
    QPushButton* btnApply;
    QPushButton* btnCancel;

private:
    QWidget* MakeTapeTextTab();
    QWidget* MakeTapeColumnsTab();
    // frm_page_layout_table.cpp
    void AddTableTabs();
    void CollectTableValues();

    // The shown tape's edited texts go into its item (marked changed) when any was changed.
    void StoreTapeTexts();
    void ShowTapeTexts(int index);
    void TabChanged(int index);
    // The page tab's panel of a tab, null for the others.
    TPageSettingsPanel* PanelOf(int tab) const;
    // Tells a save that did not go through.
    void SaveDefault(const std::function<TSaveResult(TPageLayoutDefaults&)>& save);

    TStMediator& bus_;
    TPageLayoutDefaults* defaults_;
    TMedPageLayoutFormParams params_;
    TPageLayoutValues values_;
    int shownTape_ = -1;
    int currentTab_ = 0;
};

// The text of a text box as the program keeps it (Windows-1252); a character without a
// Windows-1252 form becomes "?".
std::string PlainText(const QString& text);
// A note box's lines, and the lines shown in one.
std::vector<std::string> NoteLinesOf(const QPlainTextEdit& edit);
QString NoteText(const std::vector<std::string>& lines);

}  // namespace tally
