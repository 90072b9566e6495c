// The page layout dialog on the program's visible document: its tabs with and without a table,
// each refused field, Apply and Cancel seen through the document's saved file, the
// save-as-default buttons seen through the settings file, and a dragged print column order
// seen on the printed page.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "file_manager/file_manager.h"
#include "output/page_model.h"
#include "output/tape_page_composer.h"
#include "platform/headless_printer.h"
#include "settings/page_layout_defaults.h"
#include "settings/tape_page_layout.h"
#include "ui/frm_page_layout.h"
#include "ui/page_settings_panel.h"
#include "ui/print_order_strip.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

using test::Program;

// Reads the whole file in binary mode so the text matches the saved bytes exactly; a file that
// cannot be opened yields an empty string.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The document as its saved file holds it.
std::string SavedDocument(Program& program, const QTemporaryDir& folder, const char* name) {
    // The name is placed inside the temporary folder, so each test's files vanish with the folder.
    const std::string file = QDir(folder.path()).filePath(QString::fromLatin1(name)).toStdString();
    TFileManager& files = program.window.Files();
    // SaveFileAs reports failure through a non-empty return, so a failed save gives a marker text
    // in place of the file contents.
    if (!files.SaveFileAs(files.Visible(), file).empty()) return "not saved";
    return FileText(file);
}

// The dialog on the program's document, shown without a modal loop.
std::unique_ptr<TfrmPageLayout> ShowDialog(Program& program, TPageLayoutDefaults* defaults = nullptr) {
    // A null defaults pointer is passed through as it stands, which is how most tests here open
    // the dialog.
    auto dialog = std::make_unique<TfrmPageLayout>(program.window.ApplicationBus(), defaults, &program.window);
    dialog->show();
    dialog->activateWindow();
    // The wait lets the dialog become active before the tests read focusWidget, which depends on
    // activation.
    QTest::qWaitForWindowActive(dialog.get());
    return dialog;
}

// Each slot builds its own Program, so no document or settings state carries over between tests.
class TestFrmPageLayout : public QObject {
    Q_OBJECT

private slots:
    // The tape alone gives 3 tabs and a table adds 3 more, making 6; the dialog opens on the text
    // tab of whichever view is shown.
    void opensWithAndWithoutATable_data() {
        QTest::addColumn<bool>("table");
        QTest::addColumn<bool>("tableShown");
        QTest::addColumn<int>("tabCount");
        QTest::addColumn<int>("openTab");
        QTest::newRow("no table: the tape tabs") << false << false << 3 << int(TfrmPageLayout::TapeTextTab);
        QTest::newRow("a table, a tape shown") << true << false << 6 << int(TfrmPageLayout::TapeTextTab);
        QTest::newRow("the table shown") << true << true << 6 << int(TfrmPageLayout::TableTextTab);
    }
    void opensWithAndWithoutATable() {
        QFETCH(bool, table);
        QFETCH(bool, tableShown);
        QFETCH(int, tabCount);
        QFETCH(int, openTab);
        Program program;
        program.window.Tape().SetTitle("Costs");
        // The table is enabled before the view is switched, so the "Table A" view exists to be
        // shown.
        if (table) program.window.RunCommandByName("EnableTable", "on", true);
        program.window.RunCommandByName("View", tableShown ? "Table A" : "Tape", true);
        const auto dialog = ShowDialog(program);
        // The title must not contain '/'.
        QVERIFY(dialog->windowTitle().startsWith(QStringLiteral("Tallyroll - Printed Page Layout - ")));
        QVERIFY(!dialog->windowTitle().contains(QLatin1Char('/')));
        QCOMPARE(dialog->tabs->count(), tabCount);
        QCOMPARE(dialog->tabs->currentIndex(), openTab);
        // The focus starts in the title field of the tab that opens, the table's or the tape's.
        QCOMPARE(dialog->focusWidget(), tableShown ? dialog->edtTableTitle : dialog->edtTitle);
        QCOMPARE(dialog->edtTitle->text(), QStringLiteral("Costs"));
        // A table page exists only when the document has a table.
        QCOMPARE(dialog->tablePage != nullptr, table);
        // The margins in their unit, converted when the unit changes.
        QCOMPARE(dialog->tapePage->edtMargins[0]->text(), QStringLiteral("1.00  in."));
        // Changing the unit rewrites the field: 1.00 in. times 25.4 gives 25.4 mm, and switching
        // back to inches gives 1.00 in. again.
        dialog->tapePage->rbMillimetres->setChecked(true);
        QCOMPARE(dialog->tapePage->edtMargins[0]->text(), QStringLiteral("25.4  mm"));
        dialog->tapePage->rbInches->setChecked(true);
        QCOMPARE(dialog->tapePage->edtMargins[0]->text(), QStringLiteral("1.00  in."));
    }

    // Each rule refuses Apply with a beep and the focus in the field; nothing is taken over.
    void refusedFields_data() {
        // Fields 0 to 3 index edtMargins; field 4 selects the column-group edit.
        QTest::addColumn<int>("field");  // 0-3 the margins, 4 the column groups
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("other");  // the opposite margin's text, when given
        QTest::addColumn<bool>("landscape");
        QTest::newRow("no number") << 0 << QStringLiteral("one") << QString() << false;
        QTest::newRow("a comma when the separator is a full stop") << 0 << QStringLiteral("1,5") << QString() << false;
        QTest::newRow("empty") << 2 << QString() << QString() << false;
        QTest::newRow("wider than the page") << 0 << QStringLiteral("9  in.") << QString() << false;
        QTest::newRow("left and right take the width") << 1 << QStringLiteral("4") << QStringLiteral("4.5") << false;
        QTest::newRow("top and bottom take the height") << 3 << QStringLiteral("5.5") << QStringLiteral("5.5") << false;
        // The same two margins that would fit in portrait are refused in landscape, where the page
        // is shorter.
        QTest::newRow("landscape leaves less height") << 3 << QStringLiteral("4") << QStringLiteral("4.5") << true;
        QTest::newRow("no number of column groups") << 4 << QString() << QString() << false;
    }
    void refusedFields() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, other);
        QFETCH(bool, landscape);
        Program program;
        QTemporaryDir folder;
        // The document is saved before the dialog opens, so the file saved at the end shows
        // whether anything was taken over.
        const std::string before = SavedDocument(program, folder, "before.tly");
        const auto dialog = ShowDialog(program);
        TPageSettingsPanel& page = *dialog->tapePage;
        page.rbLandscape->setChecked(landscape);
        QLineEdit* edit = field == 4 ? page.edtGroups : page.edtMargins[static_cast<std::size_t>(field)];
        // Manual groups are turned on so that the group count field is checked.
        if (field == 4) page.rbManualGroups->setChecked(true);
        // field ^ 1 pairs margins 0 with 1 and 2 with 3; for example, field 3 sets the text of
        // margin 2.
        if (!other.isEmpty()) page.edtMargins[static_cast<std::size_t>(field ^ 1)]->setText(other);
        edit->setText(text);
        // A valid, modified title goes along with the refused field; it must not reach the
        // document when Apply is refused.
        dialog->edtTitle->setText(QStringLiteral("Not taken"));
        dialog->edtTitle->setModified(true);
        // Beeps are counted from here, so only the beep from Apply counts.
        const std::size_t beeps = program.notifications.Beeps().size();
        QVERIFY(!dialog->Apply());
        QCOMPARE(program.notifications.Beeps().size(), beeps + 1);
        // The refusal switches to the page tab even when another tab is open.
        QCOMPARE(dialog->tabs->currentIndex(), int(TfrmPageLayout::TapePageTab));
        QCOMPARE(dialog->focusWidget(), edit);
        QVERIFY(dialog->isVisible());
        // An unchanged saved file shows that neither the bad field nor the title was applied.
        QCOMPARE(SavedDocument(program, folder, "after.tly"), before);
    }

    // A margin text up to its first blank counts; a refused field is refused as it is left,
    // and so is the tab that holds it.
    void leavingARefusedFieldOrItsTab() {
        Program program;
        const auto dialog = ShowDialog(program);
        TPageSettingsPanel& page = *dialog->tapePage;
        dialog->tabs->setCurrentIndex(TfrmPageLayout::TapePageTab);
        page.edtMargins[0]->setFocus();
        // "1.5  in." is read up to its first blank, giving 1.5.
        page.edtMargins[0]->setText(QStringLiteral("1.5  in."));
        page.edtMargins[1]->setFocus();
        // The short wait lets focus-change events run, since leaving a field is checked on those
        // events.
        QTest::qWait(20);
        QCOMPARE(dialog->focusWidget(), page.edtMargins[1]);
        // Check returns no refusal once the margin holds a valid number.
        QVERIFY(page.Check() == std::nullopt);
        QCOMPARE(page.Report().LeftMargin, 1.5L);

        const std::size_t beeps = program.notifications.Beeps().size();
        // "x" is not a number, so leaving this field beeps and takes the focus back to it.
        page.edtMargins[1]->setText(QStringLiteral("x"));
        page.edtMargins[2]->setFocus();
        QTest::qWait(20);
        QCOMPARE(dialog->focusWidget(), page.edtMargins[1]);
        QCOMPARE(program.notifications.Beeps().size(), beeps + 1);
        // Changing tabs is refused as well: the tab index springs back and a second beep sounds.
        dialog->tabs->setCurrentIndex(TfrmPageLayout::TapeColumnsTab);
        QCOMPARE(dialog->tabs->currentIndex(), int(TfrmPageLayout::TapePageTab));
        QCOMPARE(dialog->focusWidget(), page.edtMargins[1]);
        QCOMPARE(program.notifications.Beeps().size(), beeps + 2);
    }

    void applyChangesTheDocumentCancelDoesNot_data() {
        QTest::addColumn<bool>("apply");
        QTest::newRow("apply") << true;
        QTest::newRow("cancel") << false;
    }
    // One setup runs for both rows; only the final click differs.
    void applyChangesTheDocumentCancelDoesNot() {
        QFETCH(bool, apply);
        Program program;
        program.window.RunCommandByName("EnableTable", "on", true);
        QTemporaryDir folder;
        const std::string before = SavedDocument(program, folder, "before.tly");
        const auto dialog = ShowDialog(program);
        // The semicolon in the title must come through into the saved file unchanged.
        dialog->edtTitle->setText(QStringLiteral("Quarterly;Costs"));
        dialog->edtTitle->setModified(true);
        TPageSettingsPanel& page = *dialog->tapePage;
        page.rbLandscape->setChecked(true);
        page.rbManualGroups->setChecked(true);
        page.edtGroups->setText(QStringLiteral("2"));
        page.edtMargins[0]->setText(QStringLiteral("1.5  in."));
        page.chkPageNumbers->setChecked(false);
        dialog->edtTableTitle->setText(QStringLiteral("Summary"));
        dialog->tablePage->rbMillimetres->setChecked(true);
        if (apply) {
            QTest::mouseClick(dialog->btnApply, Qt::LeftButton);
        } else {
            QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
        }
        // Apply and Cancel both close the dialog.
        QVERIFY(!dialog->isVisible());
        // Only Apply marks the document as modified.
        QCOMPARE(program.window.Document().IsModified(), apply);
        const std::string after = SavedDocument(program, folder, "after.tly");
        if (!apply) {
            QCOMPARE(after, before);
            return;
        }
        // "Title=" is searched once for the tape title and once for the table's "Summary"; each
        // line is found anywhere in the file.
        for (const char* line : {"Title=Quarterly;Costs", "PageOrientation=Landscape", "NumOfColGroups=2",
                                 "LeftMargin=1.50", "ShowPageNumbers=No", "Title=Summary", "MarginUnits=mm"}) {
            QVERIFY2(after.find(line) != std::string::npos, line);
        }
    }

    // The settings file and its folder are made when missing; the document stays as it was.
    void saveAsDefaultChangesTheSettingsFileOnly() {
        Program program;
        QTemporaryDir home;
        TSettingsPaths paths;
        // The settings folder sits under a fresh temporary home and does not exist yet.
        paths.Folder = std::filesystem::path(home.path().toStdString()) / "tallyroll";
        paths.SettingsFile = paths.Folder / "tallyroll.ini";
        paths.RegistryFile = paths.Folder / "registry.ini";
        const TSettingsStorage storage(paths);
        TPageLayoutDefaults defaults(&program.settingsBus, storage);
        QTemporaryDir folder;
        const std::string before = SavedDocument(program, folder, "before.tly");
        // The defaults looked up through the application bus must be the object built just above.
        TPageLayoutDefaults* served = TfrmPageLayout::DefaultsOn(program.window.ApplicationBus());
        QCOMPARE(served, &defaults);
        const auto dialog = ShowDialog(program, served);
        // The folder is created only when a save-as-default button is pressed.
        QVERIFY(!std::filesystem::exists(paths.Folder));
        dialog->tapePage->rbLandscape->setChecked(true);
        dialog->tapePage->edtMargins[2]->setText(QStringLiteral("0.75"));
        dialog->edtTitle->setText(QStringLiteral("Budget"));
        // The layout button stores orientation and margins; the title button stores the title.
        QTest::mouseClick(dialog->tapePage->btnSaveLayout, Qt::LeftButton);
        QTest::mouseClick(dialog->btnSaveTapeTitle, Qt::LeftButton);
        const std::string settings = FileText(paths.SettingsFile);
        QVERIFY(settings.find("[PageLayoutDefaults]") != std::string::npos);
        for (const char* line : {"PageOrientation=Landscape", "TopMargin=0.75", "Title=Budget"}) {
            QVERIFY2(settings.find(line) != std::string::npos, line);
        }
        // The in-memory defaults change along with the file.
        QCOMPARE(defaults.TapeReport.PageOrientation, std::string("Landscape"));
        QVERIFY(!program.window.Document().IsModified());
        // The document's saved file stays byte-for-byte the same, and the dialog stays open.
        QCOMPARE(SavedDocument(program, folder, "after.tly"), before);
        QVERIFY(dialog->isVisible());
    }

    // Columns checked in one order and dragged into another print in the dragged order;
    // unchecking every column empties the strip, so the tape prints its shown columns.
    void aDraggedColumnOrderPrintsInThatOrder() {
        Program program;
        // Showing line numbers and annotations enables their check boxes on the columns tab.
        program.window.RunCommandByName("ShowLineNums", "on", true);
        program.window.RunCommandByName("EnableAnnots", "on", true);
        // A typed line gives the printed page some content.
        test::TypeOn(program.window.Tape(), "12\n");
        auto dialog = ShowDialog(program);
        dialog->tabs->setCurrentIndex(TfrmPageLayout::TapeColumnsTab);
        const auto check = [&dialog](int index, bool on) { dialog->chkColumns[static_cast<std::size_t>(index)]->setChecked(on); };
        check(0, true);  // Line Numbers
        check(1, true);  // Entries
        check(6, true);  // Annotations
        // The Running Total's box is disabled because that column is not shown on the tape.
        QVERIFY(!dialog->chkColumns[3]->isEnabled());  // the Running Total is not shown
        // The strip lists columns in the order they were checked.
        QVERIFY(dialog->strip->Kinds() ==
                (std::vector{TTapeColumn::Line, TTapeColumn::Entries, TTapeColumn::Annotations}));
        // Unchecking and then rechecking Entries moves it to the end: Line, Annotations, Entries.
        check(1, false);
        check(1, true);
        QVERIFY(dialog->strip->Kinds() ==
                (std::vector{TTapeColumn::Line, TTapeColumn::Annotations, TTapeColumn::Entries}));
        // Annotations dragged to the front.
        TPrintOrderStrip& strip = *dialog->strip;
        // Pressing on cell 1 and releasing on cell 0 moves Annotations to the front.
        QTest::mousePress(&strip, Qt::LeftButton, {}, strip.CellRect(1).center());
        QTest::mouseMove(&strip, strip.CellRect(0).center());
        QTest::mouseRelease(&strip, Qt::LeftButton, {}, strip.CellRect(0).center());
        QVERIFY(strip.Kinds() == (std::vector{TTapeColumn::Annotations, TTapeColumn::Line, TTapeColumn::Entries}));
        QVERIFY(dialog->Apply());

        TTlyFile& document = program.window.Document();
        TWyn_ReportProperties& report = document.TapeReportProps();
        // The report's printer must be a HeadlessPrinter so that the printed pages can be read
        // back.
        auto* printer = dynamic_cast<HeadlessPrinter*>(&report.Printer());
        QVERIFY(printer != nullptr);
        QVERIFY(PrintTape(document.MainTape(), document.PageLayout(), report, {}, nullptr) == TPrintJobResult::Printed);
        // Returns the left edge of the first text on page 1 that equals the column's heading, or
        // -1 when no such text is printed.
        const auto headingAt = [&printer](TTapeColumn column) {
            const std::string heading(TCalculator::ColumnHeading(column));
            for (const TCanvasOperation& op : printer->Pages().at(0)) {
                if (op.Kind == TCanvasOperationKind::Text && op.Text == heading) return op.Area.Left;
            }
            return -1;
        };
        const int annotations = headingAt(TTapeColumn::Annotations);
        const int line = headingAt(TTapeColumn::Line);
        const int entries = headingAt(TTapeColumn::Entries);
        // Left edges in increasing order show the dragged order: Annotations, then Line, then
        // Entries.
        QVERIFY(annotations >= 0 && annotations < line && line < entries);
        // The Indicator column was never checked, so its heading is not printed.
        QCOMPARE(headingAt(TTapeColumn::Indicator), -1);

        // A new dialog reads the applied order back from the document.
        dialog = ShowDialog(program);
        QVERIFY(dialog->strip->Kinds() ==
                (std::vector{TTapeColumn::Annotations, TTapeColumn::Line, TTapeColumn::Entries}));
        QVERIFY(dialog->chkColumns[6]->isChecked() && !dialog->chkColumns[2]->isChecked());
        // Clearing all seven boxes empties the strip.
        for (int index = 0; index < 7; ++index) dialog->chkColumns[static_cast<std::size_t>(index)]->setChecked(false);
        QVERIFY(dialog->strip->Kinds().empty());
        QVERIFY(dialog->Apply());
        // An empty order is stored as printing all columns.
        QVERIFY(document.PageLayout().PrintsAllColumns());
    }
};

// Registration adds this class to the UI test run.
TALLY_REGISTER_UI_TEST(TestFrmPageLayout);

}  // namespace

}  // namespace tally

#include "frm_page_layout_test.moc"
