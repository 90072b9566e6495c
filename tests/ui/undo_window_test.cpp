// Undo and Redo in the window: the Edit menus' first items (the tape's and the table's) name the
// step, their shortcuts act from the tape's cell editor and from the table, and a document
// undone back to its saved state is no longer changed (Close then has nothing to ask).

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "document/file_document.h"
#include "engine/tape/calculator.h"
#include "file_manager/file_manager.h"
#include "table/results_table.h"
#include "table/table_manager.h"
#include "ui/results_table_view.h"
#include "ui/tape_grid.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

// Each slot builds its own test::Program and window, so no undo history carries from one slot to
// the next; TALLY_REGISTER_UI_TEST adds the class to the runner's list.
class TestUndoWindow : public QObject {
    Q_OBJECT

private slots:
    // Typing "12+5+\n" gives the tape several lines, and erasing it leaves exactly one, so a line
    // count of 1 shows the erase happened and the later undo is what brings the entries back.
    void erasedTapeComesBackWithTheShortcutsAndTheMenuNamesTheStep() {
        test::Program program;
        TfrmCalc& window = program.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        test::TypeOn(window.Document().MainTape(), "12+5+\n");
        window.RunCommandByName("EraseTape", {}, false);
        QCOMPARE(window.Document().MainTape().Lines().LineCount(), 1);

        QMenu* edit = window.CommandMenu("Edit");
        // The menu is never opened here, so aboutToShow is emitted by hand before each look at its
        // items, and whatever the menu does on showing has run first.
        emit edit->aboutToShow();
        QCOMPARE(edit->actions().at(0)->text(), QStringLiteral("Undo Erase Tape"));
        QVERIFY(edit->actions().at(0)->isEnabled());
        // Nothing has been undone yet, so the second item, Redo, must still be disabled.
        QVERIFY(!edit->actions().at(1)->isEnabled());

        // The key goes to the tape's cell editor, not the window, to show that the undo shortcut
        // still acts while the editor has the keys; processEvents lets posted events be handled
        // before the tape is read.
        QTest::keyClick(window.Grid().CellEditor(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
        QCoreApplication::processEvents();
        QCOMPARE(window.Document().MainTape().Lines().Entries(1), "+5.00");
        emit edit->aboutToShow();
        QCOMPARE(edit->actions().at(1)->text(), QStringLiteral("Redo Erase Tape"));

        // Ctrl+Y redoes the erase, which leaves one line again.
        QTest::keyClick(window.Grid().CellEditor(), Qt::Key_Y, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(window.Document().MainTape().Lines().LineCount(), 1);
    }

    // The table's own Edit menu, "TableEdit", must carry the Table:Undo and Table:Redo actions
    // with the same Ctrl+Alt+Z and Ctrl+Y as the tape's; showing line numbers is the step undone
    // and redone.
    void theTablesEditMenuHasThemWithTheSameShortcuts() {
        test::Program program;
        TfrmCalc& window = program.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        test::TypeOn(window.Document().MainTape(), "12+5+\n");
        window.RunCommandByName("EnableTable");
        window.RunCommandByName("View", "Table A", true);
        window.RunCommandByName("Table:ShowLineNums", "on", true);
        // Taking a step of the table back rebuilds the table: it is looked up each time.
        const auto lineNumbersShown = [&window] {
            // A LineNumberColumn of 0 counts as no line number column.
            return window.Document().TableManager().CurrentTable()->LineNumberColumn() != 0;
        };
        QVERIFY(lineNumbersShown());

        QMenu* edit = window.CommandMenu("TableEdit");
        emit edit->aboutToShow();
        // Comparing pointers shows the menu item is the very action registered as Table:Undo, not
        // another action with the same text.
        QCOMPARE(edit->actions().at(0), window.CommandAction("Table:Undo"));
        QCOMPARE(edit->actions().at(0)->text(), QStringLiteral("Undo Show Line Numbers"));
        QCOMPARE(edit->actions().at(0)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Z")));
        QCOMPARE(edit->actions().at(1), window.CommandAction("Table:Redo"));
        QCOMPARE(edit->actions().at(1)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
        QVERIFY(!edit->actions().at(1)->isEnabled());

        // Exactly one results table view must exist, so the keys are sure to reach the table's
        // view rather than the tape.
        const QList<TResultsTableView*> views = window.findChildren<TResultsTableView*>();
        QCOMPARE(views.size(), 1);
        QTest::keyClick(views.front(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
        QCoreApplication::processEvents();
        QVERIFY(!lineNumbersShown());
        emit edit->aboutToShow();
        QCOMPARE(edit->actions().at(1)->text(), QStringLiteral("Redo Show Line Numbers"));
        QVERIFY(edit->actions().at(1)->isEnabled());

        // The view is found anew rather than taken from the list made before the undo, since
        // taking the step back rebuilt the table.
        QTest::keyClick(window.findChildren<TResultsTableView*>().front(), Qt::Key_Y, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QVERIFY(lineNumbersShown());
    }

    // Saving marks the document unchanged; typing "8+" changes it, undoing that step returns it to
    // the saved state so IsModified turns false, and redoing makes it changed again.
    void undoneToTheSavedStateTheDocumentIsNoLongerChanged() {
        test::Program program;
        TfrmCalc& window = program.window;
        QTemporaryDir folder;
        test::TypeOn(window.Document().MainTape(), "12+5+\n");
        // The file is saved inside a QTemporaryDir that is removed with it when the slot returns.
        window.RunCommandByName("SaveAs", (folder.path() + "/saved.tly").toStdString(), true);
        test::TypeOn(window.Document().MainTape(), "8+");
        QVERIFY(window.Document().IsModified());
        window.RunCommandByName("Undo", {}, false);
        QVERIFY(!window.Document().IsModified());
        window.RunCommandByName("Redo", {}, false);
        QVERIFY(window.Document().IsModified());
    }
};

// Registers the class so the UI test runner creates and runs it.
TALLY_REGISTER_UI_TEST(TestUndoWindow);

}  // namespace tally

#include "undo_window_test.moc"
