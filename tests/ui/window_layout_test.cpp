// The window's layout switches (Options > Hide Keypad, Hide Nonessential Menus, Hide Bottom
// Panels, Stay On Top): each menu item turns its part, shows its check mark and is kept in the
// settings, which the next window starts with. A maximized window gives its room to the Entries
// column on screen only.

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "engine/tape/calculator.h"
#include "ui/keypad_panel.h"
#include "ui/status_panel.h"
#include "ui/tape_grid.h"
#include "ui/tape_table_model.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

using test::Program;

QStringList ShownMenus(QMenuBar& bar) {
    QStringList shown;
    for (const QAction* menu : bar.actions()) {
        if (menu->isVisible()) shown << menu->text();
    }
    return shown;
}

void Choose(TfrmCalc& window, const char* name) {
    emit window.CommandMenu("Options")->aboutToShow();
    QAction* item = window.CommandAction(name);
    QVERIFY2(item != nullptr && item->isEnabled(), name);
    item->trigger();
}

}  // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void switchesTurnTheirPartsAndAreKeptForTheNextRun() {
        {
            Program program;
            TfrmCalc& window = program.window;
            Choose(window, "HideKeypad");
            Choose(window, "HideBottomPanels");
            Choose(window, "HideNonessentialMenus");
            QVERIFY(window.Keypad().isHidden());
            QVERIFY(window.StatusPanel().isHidden());
            QCOMPARE(ShownMenus(*window.menuBar()), (QStringList{"&File", "&Edit", "&View", "&Options"}));
            emit window.CommandMenu("Options")->aboutToShow();
            for (const char* name : {"HideKeypad", "HideBottomPanels", "HideNonessentialMenus"}) {
                QVERIFY2(window.CommandAction(name)->isChecked(), name);
            }
            QVERIFY(!window.CommandAction("StayOnTop")->isChecked());
            // The table's menus stay hidden with the nonessential ones when the table shows.
            window.RunCommandByName("EnableTable", "on", true);
            QCOMPARE(ShownMenus(*window.menuBar()), (QStringList{"&File", "&Edit", "&View", "&Options"}));
            QVERIFY(program.settings.HideKeypad && program.settings.HideBottomPanel &&
                    program.settings.HideNonessentialMenus);
        }
        // The next run starts as this one was left; turned back, everything shows again.
        Program next([](TApplControlData& settings) {
            settings.HideKeypad = settings.HideBottomPanel = settings.HideNonessentialMenus = true;
        });
        QVERIFY(next.window.Keypad().isHidden());
        QVERIFY(next.window.StatusPanel().isHidden());
        QVERIFY(!ShownMenus(*next.window.menuBar()).contains(QStringLiteral("&Memory")));
        Choose(next.window, "HideKeypad");
        Choose(next.window, "HideBottomPanels");
        Choose(next.window, "HideNonessentialMenus");
        QVERIFY(!next.window.Keypad().isHidden());
        QVERIFY(!next.window.StatusPanel().isHidden());
        QCOMPARE(ShownMenus(*next.window.menuBar()),
                 (QStringList{"&File", "&Edit", "&View", "&Configure Tape", "&Options", "&Memory", "&Toolbox", "&Help"}));
        QVERIFY(!next.settings.HideKeypad && !next.settings.HideBottomPanel && !next.settings.HideNonessentialMenus);
    }

    void stayOnTopKeepsTheWindowShownAndIsKept() {
        Program program;
        Choose(program.window, "StayOnTop");
        QVERIFY((program.window.windowFlags() & Qt::WindowStaysOnTopHint) != 0);
        QVERIFY(program.window.isVisible());
        QVERIFY(program.settings.StayOnTop);
        Choose(program.window, "StayOnTop");
        QVERIFY((program.window.windowFlags() & Qt::WindowStaysOnTopHint) == 0);
        QVERIFY(!program.settings.StayOnTop);
    }

    // A maximized window gives the room beyond the columns to the Entries column on screen, so
    // the columns fill the grid; the tape keeps its width, and the restored window takes the room
    // back (an ordinary window wider than its columns shows paper there).
    void aMaximizedWindowWidensTheEntriesColumnOnScreenOnly() {
        Program program;
        TfrmCalc& window = program.window;
        const TCalculator& tape = window.Tape();
        TTapeGrid& grid = window.Grid();
        const QHeaderView& heading = *grid.horizontalHeader();
        const int entries = grid.TapeModel()->PositionOf(TTapeColumn::Entries);
        const int stored = tape.ColumnWidth(TTapeColumn::Entries);
        const int required = grid.RequiredWidth();
        QCOMPARE(heading.sectionSize(entries), stored);

        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        QTRY_VERIFY(grid.viewport()->width() > required);
        QCOMPARE(heading.length(), grid.viewport()->width());
        QVERIFY(heading.sectionSize(entries) > stored);
        QCOMPARE(tape.ColumnWidth(TTapeColumn::Entries), stored);
        // What the window asks for its tape is still the tape's own widths.
        QCOMPARE(grid.RequiredWidth(), required);

        window.showNormal();
        QTRY_VERIFY(!window.isMaximized());
        QTRY_COMPARE(heading.sectionSize(entries), stored);
    }
};

TALLY_REGISTER_UI_TEST(TestWindowLayout);

}  // namespace tally

#include "window_layout_test.moc"
