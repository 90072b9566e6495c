// The clipboard adapter reads the system clipboard only after it changed.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "ui/qt_clipboard.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

class QtClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void ownTextIsServedFromTheCache() {
        QtClipboard clipboard;
        clipboard.SetText("[Tape Line]\r\nEntry=+1\xF7" "2\r\n");
        const int reads = clipboard.SystemReads();
        for (int i = 0; i < 100; ++i) QCOMPARE(clipboard.GetText(), std::string("[Tape Line]\r\nEntry=+1\xF7" "2\r\n"));
        QCOMPARE(clipboard.SystemReads(), reads);
    }

    void anotherProgramsTextIsReadOnceAfterTheChange() {
        QtClipboard clipboard;
        clipboard.SetText("ours");
        QGuiApplication::clipboard()->setText(QStringLiteral("theirs \u00E9"));
        QCoreApplication::processEvents();
        QCOMPARE(clipboard.GetText(), std::string("theirs \xE9"));
        const int reads = clipboard.SystemReads();
        QCOMPARE(clipboard.GetText(), std::string("theirs \xE9"));
        QCOMPARE(clipboard.SystemReads(), reads);
        // Text outside Windows-1252 reads as no text.
        QGuiApplication::clipboard()->setText(QStringLiteral("\u4E2D"));
        QCoreApplication::processEvents();
        QCOMPARE(clipboard.GetText(), std::string());
    }

    // What was read from the text is kept until the change count moves: this program's writes
    // and another program's move it, reading does not.
    void theChangeCountFollowsEveryWrite() {
        QtClipboard clipboard;
        const std::uint64_t start = clipboard.ChangeCount();
        clipboard.SetText("ours");
        QCoreApplication::processEvents();
        const std::uint64_t afterOurs = clipboard.ChangeCount();
        QVERIFY(afterOurs > start);
        QCOMPARE(clipboard.GetText(), std::string("ours"));
        QCOMPARE(clipboard.ChangeCount(), afterOurs);
        // The count right after our own write holds through the events that write causes, so
        // what a copy command tells the menus of its record stays in force.
        clipboard.SetText("ours again");
        const std::uint64_t rightAfter = clipboard.ChangeCount();
        QTest::qWait(100);
        QCOMPARE(clipboard.ChangeCount(), rightAfter);
        QCOMPARE(clipboard.GetText(), std::string("ours again"));
        QGuiApplication::clipboard()->setText(QStringLiteral("theirs"));
        QCoreApplication::processEvents();
        QVERIFY(clipboard.ChangeCount() > afterOurs);
        QCOMPARE(clipboard.GetText(), std::string("theirs"));
    }
};

}  // namespace

TALLY_REGISTER_UI_TEST(QtClipboardTest);

}  // namespace tally

#include "qt_clipboard_test.moc"
