// What the menus offer, set when each opens: a fresh start offers no memory, only the main
// tape to view and nothing to export or reopen; enabling memory opens the Memory menu, which
// closes again while the table shows.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

using test::Program;

// The captions of a menu's shown items (separators and hidden items left out), after it opened.
QStringList ShownItems(TfrmCalc& window, std::string_view path) {
    QMenu* menu = window.CommandMenu(path);
    emit menu->aboutToShow();
    QStringList shown;
    for (const QAction* item : menu->actions()) {
        if (item->isVisible() && !item->isSeparator()) shown << item->text();
    }
    return shown;
}

bool Enabled(TfrmCalc& window, std::string_view menuPath, std::string_view name) {
    emit window.CommandMenu(menuPath)->aboutToShow();
    return window.CommandAction(name)->isEnabled();
}

}  // namespace

class TestMenuStates : public QObject {
    Q_OBJECT

private slots:
    void aFreshStartOffersOnlyWhatCanRun() {
        Program program;
        TfrmCalc& window = program.window;
        QVERIFY(!window.CommandMenu("Memory")->menuAction()->isEnabled());
        const QStringList view = ShownItems(window, "View");
        QVERIFY2(view.contains(QStringLiteral("&Tape")) || view.contains(QStringLiteral("Tape")), qPrintable(view.join('|')));
        for (const char* absent : {"Memory", "Side Tape", "Table A"}) {
            QVERIFY2(!view.join('|').remove('&').contains(QLatin1String(absent)), absent);
        }
        QVERIFY(!window.CommandMenu("View/File")->menuAction()->isVisible());
        QVERIFY(!Enabled(window, "File", "ExportTable"));
        QVERIFY(!window.CommandMenu("File/Reopen")->menuAction()->isEnabled());

        window.RunCommandByName("EnableMemory", "on", true);
        QVERIFY(window.CommandMenu("Memory")->menuAction()->isEnabled());
        QVERIFY(ShownItems(window, "View").join('|').remove('&').contains(QLatin1String("Memory")));
        window.RunCommandByName("EnableTable", "on", true);
        window.RunCommandByName("View", "Table A", true);
        QVERIFY(!window.CommandMenu("Memory")->menuAction()->isEnabled());
        emit window.CommandMenu("File")->aboutToShow();
        QCOMPARE(window.CommandMenu("File/Print")->menuAction()->text(), QStringLiteral("&Print Table"));
        QCOMPARE(window.CommandAction("PrintPreview")->text(), QStringLiteral("Print Pre&view Table..."));
        window.RunCommandByName("View", "Tape", true);
        emit window.CommandMenu("File")->aboutToShow();
        QCOMPARE(window.CommandMenu("File/Print")->menuAction()->text(), QStringLiteral("&Print Tape"));
        QCOMPARE(window.CommandAction("PrintPreview")->text(), QStringLiteral("Print Pre&view Tape..."));
        QVERIFY(window.CommandMenu("Memory")->menuAction()->isEnabled());
        // An empty table has nothing to export.
        QVERIFY(!Enabled(window, "File", "ExportTable"));
    }
};

TALLY_REGISTER_UI_TEST(TestMenuStates);

}  // namespace tally

#include "menu_states_test.moc"
