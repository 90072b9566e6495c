// The general options dialog: it shows the settings and Apply writes them back unchanged; Apply
// reaches every open document and the settings file, Cancel changes neither; typed values pass
// the settings' own checks or are refused where they were typed; the colour picker's custom
// colours; the table column limit; Help by tab.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "file_manager/file_manager.h"
#include "table/results_table.h"
#include "table/table_manager.h"
#include "ui/checked_fields.h"
#include "ui/desktop_settings.h"
#include "ui/frm_calc.h"
#include "ui/frm_general_options.h"
#include "ui/help_system.h"
#include "ui/tape_grid.h"
#include "ui_program.h"
#include "ui_settings_folder.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

// The program as main() puts it together, over a settings file in a temporary folder.
struct OptionsProgram {
    explicit OptionsProgram(const QByteArray& settingsText = {}) {
        if (!settingsText.isEmpty()) folder.WriteSettings(settingsText);
        settings.Load();
        window = std::make_unique<TfrmCalc>(requests, &settings.Application(), &settings.ApplicationBus());
        notifications.SetMainWindow(window.get());
        window->show();
    }
    // The dialog the Options menu opens, shown without a modal loop of its own.
    TfrmGeneralOptions& OpenDialog() {
        dialog.reset(window->CreateGeneralOptionsDialog());
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        return *dialog;
    }
    // The settings file's bytes, saved as the program would save them now.
    QByteArray SavedFile() {
        SaveApplicationSettings(settings.Application());
        return test::TSettingsFolder::Read(folder.SettingsFile());
    }
    // The grids of every open document's main tape.
    std::vector<TTapeGrid*> MainTapeGrids() const {
        std::vector<TTapeGrid*> grids;
        for (const TOpenFileInfo& file : window->Files().OpenFiles()) {
            const TCalculator* tape = &window->Files().DocumentByNumber(file.FileNumber)->MainTape();
            for (TTapeGrid* grid : window->findChildren<TTapeGrid*>()) {
                if (grid->Tape() == tape) grids.push_back(grid);
            }
        }
        return grids;
    }

    test::TSettingsFolder folder;
    TDeferredRequestQueue requests;
    test::TBeepRecordingQtPlatform notifications{requests};
    TInstalledNotifier notifier{notifications};
    TDesktopSettings settings;
    std::unique_ptr<TfrmCalc> window;
    std::unique_ptr<TfrmGeneralOptions> dialog;
};

// Settings unlike the defaults in every option the dialog shows.
const QByteArray kChangedSettings =
    "[Confirmation Options]\nConfirmDeleteLine=1\nConfirmDeleteSeries=0\nConfirmEraseTape=0\n"
    "ConfirmDisableAnnot=0\nConfirmDeleteTableLine=1\nConfirmDeleteTableColumn=0\nConfirmEmptyResetTable=0\n"
    "[Miscellaneous Options]\nFocusHLColor=255\nZTLColor=65280\nEmbeddedSeriesColor=1\nGrandTotalColor=2\n"
    "GroupTotalColor=3\nGrandTotalCreationDisplayState=GT\nGroupTotalCreationDisplayState=ST\nMaxMRUFiles=9\n"
    "MaxTableDataCols=33\nStartupDecimals=5\nStartupRoundingMethod=even\nDefaultDataEntry=EnterKey\n"
    "ShowGrandTotalItemCount=1\nShowGroupTotalItemCount=1\nShowSeriesTotalItemCount=1\n"
    "AutoIncreaseDecimalPlaces=1\nAutosetTotalType=0\n"
    "[Tape Screen Font]\nName=DejaVu Sans Mono\nSize=13\nBold=0\nItalic=1\n";

// Types over the field's text; a line edit gets its text as typed through an input method.
void TypeInto(QWidget& field, const QString& text) {
    field.setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(&field)) {
        edit->selectAll();
        edit->insert(text);
        return;
    }
    static_cast<QAbstractSpinBox&>(field).selectAll();
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClicks(&field, text);
}

}  // namespace

class TestFrmGeneralOptions : public QObject {
    Q_OBJECT

private slots:
    // Every option shown is the stored one: Apply without a change saves the same file.
    void applyWritesBackWhatItShowed() {
        OptionsProgram program(kChangedSettings);
        const QByteArray before = program.SavedFile();
        TfrmGeneralOptions& dialog = program.OpenDialog();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tallyroll - General Options"));
        QCOMPARE(dialog.rbDataEntry[2]->isChecked(), true);
        QCOMPARE(dialog.edtFontName->text(), QStringLiteral("DejaVu Sans Mono"));
        dialog.btnApply->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(test::TSettingsFolder::Read(program.folder.SettingsFile()), before);
    }

    // Apply stores the options, saves the settings file at once, and every open document's
    // tapes take them: the font and the colours, and the new data entry option and item count
    // where a tape still held the former defaults.
    void applyReachesEveryOpenDocumentAndTheFile() {
        OptionsProgram program;
        program.window->RunCommandByName("New");
        TfrmGeneralOptions& dialog = program.OpenDialog();
        dialog.SetFontChooser([](const QFont& shown) -> std::optional<QFont> {
            QFont chosen(QStringLiteral("DejaVu Serif"), shown.pointSize() + 4);
            chosen.setItalic(true);
            return chosen;
        });
        dialog.SetColorChooser([](const QColor&) -> std::optional<QColor> { return QColor(0x12, 0x34, 0x56); });
        dialog.btnChooseFont->click();
        dialog.colorRows[static_cast<int>(TOptionColor::GrandTotal)].Choose->click();
        dialog.rbDataEntry[1]->setChecked(true);
        dialog.cbItemCounts[2]->setChecked(true);
        dialog.btnApply->click();
        QCoreApplication::processEvents();

        const std::vector<TTapeGrid*> grids = program.MainTapeGrids();
        QCOMPARE(grids.size(), std::size_t{2});
        for (const TTapeGrid* grid : grids) {
            QCOMPARE(grid->font().family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(grid->font().pointSize(), 14);
            QVERIFY(grid->font().italic());
            QCOMPARE(grid->Tape()->DataEntryOption(), 2);
            QVERIFY(grid->Tape()->ShowSeriesTotalItemCount());
            QCOMPARE(grid->Tape()->Colors().GrandTotal, 0x563412U);
        }
        const QByteArray saved = test::TSettingsFolder::Read(program.folder.SettingsFile());
        for (const char* line : {"Name=DejaVu Serif\n", "Size=14\n", "Italic=1\n", "DefaultDataEntry=AutoStart\n",
                                 "ShowSeriesTotalItemCount=1\n", "GrandTotalColor=5649426\n"}) {
            QVERIFY2(saved.contains(line), line);
        }
        QVERIFY(program.notifications.Beeps().empty());
    }

    // Cancel leaves the settings, the file and the tapes as they were, whatever was changed in
    // the dialog, a colour reset to its default among them.
    void cancelChangesNothing() {
        OptionsProgram program(kChangedSettings);
        const QByteArray before = program.SavedFile();
        const TGenlOptionsVariables options = program.settings.Application().GenlOptionsVariables();
        TfrmGeneralOptions& dialog = program.OpenDialog();
        dialog.colorRows[static_cast<int>(TOptionColor::ZeroTotalLine)].Reset->click();
        QCOMPARE(dialog.colorRows[static_cast<int>(TOptionColor::ZeroTotalLine)].Color, 0xC0C0C0U);
        TypeInto(*dialog.edtFontName, QStringLiteral("Serif"));
        dialog.rbDataEntry[4]->setChecked(true);
        dialog.cbConfirmations[0]->setChecked(false);
        dialog.btnCancel->click();
        QCoreApplication::processEvents();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(program.requests.Count(), std::size_t{0});
        QCOMPARE(program.settings.Application().ZTLColor(), options.ZeroTotalLineColor);
        QCOMPARE(program.window->Tape().DataEntryOption(), 3);
        QCOMPARE(program.MainTapeGrids().front()->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(test::TSettingsFolder::Read(program.folder.SettingsFile()), before);
    }

    // A typed value goes through the check the settings file's values pass (and the dialog's
    // own bounds): out of range it is refused with a beep where it was typed, on leaving the
    // field, on switching tabs, on Enter and on Apply, and nothing is stored.
    void typedValuesPassTheSettingsChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("decimal places 16") << "spnDecimalPlaces" << "16" << false;
        QTest::newRow("decimal places 15") << "spnDecimalPlaces" << "15" << true;
        QTest::newRow("table columns below those in use") << "spnMaxTableDataCols" << "11" << false;
        QTest::newRow("table columns 101") << "spnMaxTableDataCols" << "101" << false;
        QTest::newRow("table columns 12") << "spnMaxTableDataCols" << "12" << true;
        QTest::newRow("font size 0") << "spnFontSize" << "0" << false;
        QTest::newRow("font size 401") << "spnFontSize" << "401" << false;
        QTest::newRow("font size 72") << "spnFontSize" << "72" << true;
        QTest::newRow("reopen list 36") << "spnMaxReopenFiles" << "36" << false;
        QTest::newRow("reopen list 0") << "spnMaxReopenFiles" << "0" << false;
        QTest::newRow("no font name") << "edtFontName" << "" << false;
        QTest::newRow("a font name beyond Windows-1252") << "edtFontName" << QStringLiteral("Mono \u4E2D") << false;
    }
    void typedValuesPassTheSettingsChecks() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        TDeferredRequestQueue requests;
        test::TBeepRecordingQtPlatform notifications{requests};
        TInstalledNotifier notifier{notifications};
        TSettingsStorage storage{std::nullopt};
        TApplControlData settings{nullptr, storage};
        int applied = 0;
        TfrmGeneralOptions dialog(settings, 12, [&applied] { ++applied; }, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QWidget* edited = dialog.findChild<QWidget*>(field);
        QVERIFY(edited != nullptr);
        const int page = dialog.tabs->indexOf(edited->parentWidget());
        dialog.tabs->setCurrentIndex(page);
        TypeInto(*edited, typed);
        QTest::keyClick(edited, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(notifications.Beeps().size(), std::size_t{taken ? 0U : 1U});
        QCOMPARE(QApplication::focusWidget() == edited || edited->isAncestorOf(QApplication::focusWidget()), !taken);
        if (!taken) {
            QVERIFY2(notifications.Beeps().back().find(" must ") != std::string::npos, notifications.Beeps().back().c_str());
            dialog.tabs->setCurrentIndex((page + 1) % dialog.tabs->count());
            QCoreApplication::processEvents();
            QCOMPARE(dialog.tabs->currentIndex(), page);
            QTest::keyClick(edited, Qt::Key_Return);
            QCOMPARE(notifications.Beeps().size(), std::size_t{3});
        }
        const std::string before = std::to_string(settings.StartupDecimals()) + settings.TapeScreenFont().Name;
        dialog.btnApply->click();
        QCOMPARE(applied, taken ? 1 : 0);
        QCOMPARE(dialog.isVisible(), !taken);
        if (!taken) {
            QCOMPARE(std::to_string(settings.StartupDecimals()) + settings.TapeScreenFont().Name, before);
        } else if (field == "spnDecimalPlaces") {
            QCOMPARE(settings.StartupDecimals(), 15);
        }
    }

    // The picker shows the settings' custom colours; after a colour was chosen the settings keep
    // the picker's, Apply or not. A cancelled picker changes nothing.
    void customColoursAreKeptAfterEveryChoice() {
        TSettingsStorage storage{std::nullopt};
        TApplControlData settings{nullptr, storage};
        settings.CustomColors = "ColorB=FEE4C2";
        TfrmGeneralOptions dialog(settings, 0, nullptr, nullptr);
        QColor shownSecond;
        std::optional<QColor> answer;
        dialog.SetColorChooser([&](const QColor&) {
            shownSecond = QColorDialog::customColor(1);
            QColorDialog::setCustomColor(2, QColor(0x11, 0x22, 0x33));
            return answer;
        });
        QPushButton* choose = dialog.colorRows[static_cast<int>(TOptionColor::FocusHighlight)].Choose;
        choose->click();
        QCOMPARE(shownSecond, QColor(0xC2, 0xE4, 0xFE));
        QCOMPARE(settings.CustomColors, std::string("ColorB=FEE4C2"));
        answer = QColor(Qt::red);
        choose->click();
        QVERIFY(settings.CustomColors.find("ColorB=FEE4C2,ColorC=332211,") != std::string::npos);
        dialog.btnCancel->click();
        QVERIFY(settings.CustomColors.find("ColorC=332211") != std::string::npos);
        QCOMPARE(settings.FocusHLColor(), 0xFFFF00U);
    }

    // The table column limit never goes below the data columns an open table has.
    void theTableColumnLimitStaysAboveTheColumnsInUse() {
        OptionsProgram program;
        QCOMPARE(program.OpenDialog().spnMaxTableDataCols->Lowest(), 1);
        program.window->Document().AddTableNamed();
        TResultsTable& table = *program.window->Document().TableManager().CurrentTable();
        for (int column = 1; column <= 12; ++column) {
            table.AddDataColumn("id" + std::to_string(column), column, "C" + std::to_string(column));
        }
        QCOMPARE(program.OpenDialog().spnMaxTableDataCols->Lowest(), 12);
        QCOMPARE(program.dialog->spnMaxTableDataCols->Highest(), 100);
    }

    // Help, and F1 on a control of the tab, open the tab's topic.
    void helpOpensTheTopicOfTheTabShown() {
        TSettingsStorage storage{std::nullopt};
        TApplControlData settings{nullptr, storage};
        std::vector<int> topics;
        std::vector<int> byF1;
        TfrmGeneralOptions dialog(settings, 0, nullptr, [&topics](int topic) { topics.push_back(topic); });
        for (int tab = 0; tab < dialog.tabs->count(); ++tab) {
            dialog.tabs->setCurrentIndex(tab);
            dialog.btnHelp->click();
            byF1.push_back(THelpSystem::TopicOf(dialog.tabs->widget(tab)->findChild<QWidget*>()));
        }
        const std::vector<int> expected{11700, 11900, 11300, 11500, 11100};
        QCOMPARE(topics, expected);
        QCOMPARE(byF1, expected);
    }
};

TALLY_REGISTER_UI_TEST(TestFrmGeneralOptions);

}  // namespace tally

#include "frm_general_options_test.moc"
