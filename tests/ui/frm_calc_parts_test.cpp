// The window's View menu and the memory and side totals in its status bar.

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>

#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "tapes/auxiliary_calculator_manager.h"
#include "ui/qt_document_pages.h"
#include "ui/tape_grid.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

using test::Program;
using test::TypeOn;

// The View menu's item with this caption; fails the test when there is none.
// The View menu's item as it shows when the menu opens.
QAction* ViewMenuItem(const TfrmCalc& window, const QString& caption) {
    QMenu* view = window.CommandMenu("View");
    emit view->aboutToShow();
    for (QAction* item : view->actions()) {
        if (item->text() == caption) return item;
    }
    qFatal("no View menu item %s", qPrintable(caption));
}

}  // namespace

class TestFrmCalcParts : public QObject {
    Q_OBJECT

private slots:
    void memoryTotalShowsInTheStatusBar() {
        Program program;
        QLabel& memory = *program.window.MemoryTotalLabel();
        QLabel& side = *program.window.SideTotalLabel();
        QVERIFY(!memory.isVisible());
        QVERIFY(!side.isVisible());

        program.window.RunCommandByName("EnableMemory");
        QVERIFY(memory.isVisible());
        TypeOn(program.window.Tape(), "12+5\n");
        program.window.RunCommandByName("MemPlusTotal");
        QCOMPARE(memory.text(), QStringLiteral("Mem: 17.00"));
        program.window.RunCommandByName("MemPlusTotal");
        QCOMPARE(memory.text(), QStringLiteral("Mem: 34.00"));

        program.window.RunCommandByName("EnableSideTape");
        QVERIFY(side.isVisible());
        QCOMPARE(side.text(), QStringLiteral("Side: 0.00"));
        program.window.RunCommandByName("EnableMemory", "off", true);
        QVERIFY(!memory.isVisible());
    }

    // After the recall is set up, Enter on a memory line brings its entry into the tape the
    // recall came from, and Escape goes back to it with the entry left empty.
    void enterOrEscapeOnTheMemoryTapeEndsARecall() {
        const std::pair<Qt::Key, std::string> cases[] = {
            {Qt::Key_Return, "+17.00"}, {Qt::Key_Enter, "+17.00"}, {Qt::Key_Escape, ""}};
        for (const auto& [key, recalled] : cases) {
            Program program;
            TfrmCalc& window = program.window;
            window.RunCommandByName("EnableMemory");
            TypeOn(window.Tape(), "12+5\n");
            window.RunCommandByName("MemPlusTotal");
            TCalculator& main = window.Document().MainTape();
            const LineIndex focus = main.FocusLine();
            window.RunCommandByName("SetupForMemEntryToEntry");
            QCOMPARE(&window.Tape(), window.Document().MemoryTape());
            QTest::keyClick(window.Grid().CellEditor(), key);
            QVERIFY(!window.Document().MemoryRecallActive());
            QCOMPARE(&window.Tape(), &main);
            QCOMPARE(window.Document().VisibleName(), std::string("Tape"));
            QCOMPARE(std::string(main.Lines().Entries(focus)), recalled);
            // The memory tape kept its entry.
            QCOMPARE(window.MemoryTotalLabel()->text(), QStringLiteral("Mem: 17.00"));
        }
    }

    // Options > Enable New Auxiliary Tape asks for the label of the tape it is about to add;
    // Cancel adds none.
    void newAuxiliaryTapeAsksForItsLabel() {
        const std::pair<bool, std::size_t> cases[] = {{true, 1}, {false, 0}};
        for (const auto& [ok, tapes] : cases) {
            Program program;
            std::string asked;
            program.window.SetAuxTapeLabelAsker([&asked, ok](const std::string& tapeName, std::string& label) {
                asked = tapeName;
                label = "Rent";
                return ok;
            });
            program.window.CommandAction("NewAuxTape")->trigger();
            QCOMPARE(asked, std::string("Aux A"));
            TTlyFile& document = program.window.Document();
            QCOMPARE(document.AuxiliaryTapes().size(), tapes);
            if (tapes == 0) continue;
            const TCalculator& tape = *document.AuxManager().FindByName("Aux A");
            QCOMPARE(document.TapeLabel(tape), std::string("Rent"));
            QCOMPARE(&program.window.Tape(), &tape);
        }
    }

    void viewMenuEnablesAndShowsEachPart() {
        Program program;
        program.window.SetAuxTapeLabelAsker([](const std::string&, std::string&) { return true; });
        auto& pages = dynamic_cast<QtDocumentPages&>(program.window.Document().Pages());
        for (const char* name : {"EnableMemory", "EnableSideTape", "NewAuxTape", "EnableTable"}) {
            program.window.RunCommandByName(name);
        }
        QCOMPARE(pages.count(), 5);
        const std::pair<QString, std::string> shows[] = {{"Memory", "Memory"},
                                                         {"Side Tape", "Side Tape"},
                                                         {"Aux A", "Aux A"},
                                                         {"Table A", "Table A"},
                                                         {"Tape", "Tape"}};
        for (const auto& [item, shown] : shows) {
            ViewMenuItem(program.window, item)->trigger();
            QCOMPARE(program.window.Document().VisibleName(), shown);
        }
    }
};

TALLY_REGISTER_UI_TEST(TestFrmCalcParts);

}  // namespace tally

#include "frm_calc_parts_test.moc"
