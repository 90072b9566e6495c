// The help: the Help menu's commands open their pages of the build's manual, F1 opens the topic
// of the focused control, every topic a control of the window carries has its anchor in the
// manual, "What's This?" shows a control's long hint, and About names version, licence and
// libraries.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "ui/frm_help.h"
#include "ui/help_system.h"
#include "ui/help_topics.h"
#include "ui/tape_grid.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

// The open help window's page with its anchor: "numbers.html#topic-7900".
QString ShownPlace(const TfrmCalc& window) {
    const TfrmHelp* help = window.Help().HelpWindow();
    if (help == nullptr || !help->isVisible()) return QStringLiteral("(no help window)");
    const QString anchor = help->Browser()->source().fragment();
    return help->ShownPage() + (anchor.isEmpty() ? QString() : QLatin1Char('#') + anchor);
}

// The popup menu a context menu event on the widget opens; null when none.
QMenu* ContextMenuOf(QWidget* widget) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(top); menu != nullptr && menu->isVisible()) return menu;
    }
    return nullptr;
}

QAction* ActionCaptioned(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) return action;
    }
    return nullptr;
}

class TestHelpSystem : public QObject {
    Q_OBJECT

private slots:
    void theBuildFindsItsManual() {
        const QString folder = THelpSystem::ManualFolder();
        QVERIFY(!folder.isEmpty());
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("commands/index.html"))));
    }

    void helpMenuItemsOpenTheirPages_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("place");
        QTest::newRow("contents") << QStringLiteral("HelpContents") << QStringLiteral("index.html");
        QTest::newRow("index") << QStringLiteral("HelpIndex") << QStringLiteral("terms.html");
        QTest::newRow("tutorial") << QStringLiteral("HelpTutorial") << QStringLiteral("tutorial.html#topic-100");
    }
    void helpMenuItemsOpenTheirPages() {
        QFETCH(QString, command);
        QFETCH(QString, place);
        test::Program program;
        QAction* item = program.window.CommandAction(command.toStdString());
        QVERIFY(item != nullptr);
        // The Help menu's states are set as it opens.
        emit program.window.CommandMenu("Help")->aboutToShow();
        QVERIFY(item->isEnabled());
        item->trigger();
        QCOMPARE(ShownPlace(program.window), place);
    }

    void f1OpensTheTopicOfTheFocusedControl() {
        test::Program program;
        // The tape: by its class.
        program.window.Grid().setFocus();
        QTest::keyClick(&program.window.Grid(), Qt::Key_F1);
        QCOMPARE(ShownPlace(program.window), QStringLiteral("tape.html#topic-1000"));
        QCOMPARE(program.window.Help().HelpWindow()->windowTitle(), QStringLiteral("Tallyroll Help - The tape and its series"));
        // The decimal places box, by its name: a stand-in until the status panel has it.
        auto* decimals = new QSpinBox(program.window.statusBar());
        decimals->setObjectName(QStringLiteral("spnDecimals"));
        QTest::keyClick(decimals, Qt::Key_F1);
        QCOMPARE(ShownPlace(program.window), QStringLiteral("numbers.html#topic-7900"));
        // The page is shown at its anchor, below its start.
        QTRY_VERIFY(program.window.Help().HelpWindow()->Browser()->verticalScrollBar()->value() > 0);
        // A control with a topic of its own; F1 in its line edit finds the spin box's.
        auto* toolbox = new QSpinBox(program.window.statusBar());
        toolbox->setProperty("helpTopic", 8100);
        QTest::keyClick(toolbox->findChild<QLineEdit*>(), Qt::Key_F1);
        QCOMPARE(ShownPlace(program.window), QStringLiteral("toolbox.html#topic-8100"));
        // Without a topic: the contents.
        auto* plain = new QLineEdit(program.window.statusBar());
        QTest::keyClick(plain, Qt::Key_F1);
        QCOMPARE(ShownPlace(program.window), QStringLiteral("index.html"));
        // A topic the manual does not have: the contents too.
        plain->setProperty("helpTopic", 4242);
        program.window.Help().HelpWindow()->hide();
        QTest::keyClick(plain, Qt::Key_F1);
        QCOMPARE(ShownPlace(program.window), QStringLiteral("index.html"));
    }

    // F1 in a modal dialog of the window (the General Options' tabs) opens the help window over
    // the dialog, where it can be used while the dialog waits; closing the dialog takes it back.
    void f1InAModalDialogOpensHelpOverIt() {
        test::Program program;
        QDialog dialog(&program.window);
        auto* colors = new QWidget(&dialog);
        colors->setProperty("helpTopic", 11100);
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            QTest::keyClick(colors, Qt::Key_F1);
            owner = program.window.Help().HelpWindow()->parentWidget();
            dialog.accept();
        });
        dialog.exec();
        QCOMPARE(owner, &dialog);
        QCOMPARE(ShownPlace(program.window), QStringLiteral("options.html#topic-11100"));
        program.window.Help().ShowContents();
        QCOMPARE(program.window.Help().HelpWindow()->parentWidget(), &program.window);
    }

    // Every control of the window that names a topic names one with an anchor in the manual.
    void everyTopicOfTheWindowHasItsAnchor() {
        test::Program program;
        program.window.RunCommandByName("EnableTable", "on", true);
        program.window.RunCommandByName("View", "Table A", true);
        const QDir manual(THelpSystem::ManualFolder());
        int withTopic = 0;
        for (const QWidget* widget : program.window.findChildren<QWidget*>()) {
            const int topic = THelpSystem::TopicOf(widget);
            if (topic == 0) continue;
            ++withTopic;
            const THelpTopic* found = FindHelpTopic(topic);
            QVERIFY2(found != nullptr, qPrintable(QStringLiteral("topic %1 of %2").arg(topic).arg(widget->metaObject()->className())));
            QFile page(manual.filePath(QString::fromUtf8(found->Page.data(), static_cast<qsizetype>(found->Page.size()))));
            QVERIFY(page.open(QIODevice::ReadOnly));
            QVERIFY2(page.readAll().contains(QByteArray("id=\"") + HelpTopicAnchor(topic).c_str() + '"'),
                     qPrintable(page.fileName()));
        }
        // The tape's grid and the table's view at least.
        QVERIFY(withTopic >= 2);
        for (const TControlHelpTopic& control : kControlHelpTopics) QVERIFY(FindHelpTopic(control.Topic) != nullptr);
    }

    void whatsThisShowsTheLongHint() {
        test::Program program;
        auto* total = new QLabel(QStringLiteral("12.00"), program.window.statusBar());
        total->setToolTip(QStringLiteral("Memory total.  Type m in entries cell to recall."));
        total->show();
        QMenu* menu = ContextMenuOf(total);
        QVERIFY(menu != nullptr);
        QAction* whatsThis = ActionCaptioned(menu, QStringLiteral("&What's This?"));
        QVERIFY(whatsThis != nullptr);
        whatsThis->trigger();
        menu->close();
        bool shown = false;
        for (QWidget* top : QApplication::topLevelWidgets()) shown |= top->isVisible() && top->inherits("QWhatsThat");
        QVERIFY(shown);
        // A text field keeps its own menu and gets the item too.
        auto* field = new QLineEdit(program.window.statusBar());
        field->setWhatsThis(QStringLiteral("Current line number."));
        field->show();
        menu = ContextMenuOf(field);
        QVERIFY(menu != nullptr);
        QVERIFY(ActionCaptioned(menu, QStringLiteral("&What's This?")) != nullptr);
        QVERIFY(menu->actions().size() > 2);
        menu->close();
        // A control without a hint keeps what it had: no menu of ours.
        auto* bare = new QLabel(QStringLiteral("x"), program.window.statusBar());
        bare->show();
        QVERIFY(ContextMenuOf(bare) == nullptr);
    }

    void aboutNamesVersionLicenceAndLibraries() {
        test::Program program;
        QString text;
        QTimer::singleShot(0, [&text] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->accept();
            }
        });
        program.window.RunCommandByName("About");
        QVERIFY2(text.contains(QStringLiteral("Tallyroll " TALLYROLL_TEST_VERSION)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Licence:")));
        QVERIFY(text.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
        QVERIFY(text.contains(QStringLiteral("libzip")));
    }

    void withoutAManualTheWindowSaysSo() {
        TfrmHelp help(QString(), nullptr);
        help.ShowPage(QStringLiteral("tutorial.html"), QStringLiteral("topic-100"));
        QVERIFY(help.Browser()->toPlainText().contains(QStringLiteral("The user manual is not installed")));
    }
};

TALLY_REGISTER_UI_TEST(TestHelpSystem);

}  // namespace

}  // namespace tally

#include "help_system_test.moc"
