// Recovery copies in the window: its timer keeps a copy of unsaved changes and a normal close
// removes it; a window killed with SIGKILL gives its work back at the next start, and a damaged
// copy gets its message there.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <string>

#include "document/file_document.h"
#include "file_manager/file_manager.h"
#include "platform/temp_folder.h"
#include "recovery/recovery_manager.h"
#include "tly/tly_file.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().string());
    return files;
}

}  // namespace

class TestRecoveryWindow : public QObject {
    Q_OBJECT

private slots:
    void aCopyIsKeptWhileChangesAreUnsavedAndGoesWithANormalClose() {
        QTemporaryDir state;
        const fs::path folder = state.path().toStdString() + "/recovery";
        test::Program program;
        TfrmCalc& window = program.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.StartRecovery(folder);
        test::TypeIntoGrid(window, QStringLiteral("12+5\n"));
        const fs::path copy = window.Recovery()->CopyFile(window.Document());
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(copy), 5000);
        QCOMPARE(ReadRecoveryCopy(copy).DocumentText, TlyDocumentText(window.Document(), true));

        // Closing, the changes are dropped: nothing is left to recover.
        program.notifications.Replies = {TMessageBoxAnswer::No};
        QVERIFY(window.close());
        QCOMPARE(FilesIn(folder), std::vector<std::string>{});
    }

    void aKilledWindowGivesItsWorkBackAtTheNextStart() {
        QTemporaryDir state;
        QTemporaryDir work;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(TALLYROLL_RECOVERY_CHILD), {work.path()});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        while (!said.contains("typed") && child.waitForReadyRead(30000)) said += child.readAllStandardOutput();
        QVERIFY2(said.contains("typed"), child.readAllStandardError().constData());
        // Past the 2 s after the last key, then killed as by `kill -9`.
        QTest::qWait(3000);
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // A damaged copy of a run gone long ago lies beside the killed run's.
        const fs::path folder = state.path().toStdString() + "/tallyroll/recovery";
        const fs::path damaged = folder / "1-1-1.recovery";
        test::WriteBytes(damaged.string(), "not a copy");

        test::Program program;
        TfrmCalc& window = program.window;
        QVERIFY(QTest::qWaitForWindowActive(&window));
        program.notifications.Replies = {TMessageBoxAnswer::Yes, TMessageBoxAnswer::Yes, TMessageBoxAnswer::Yes};
        window.StartRecovery(folder);
        const std::vector<std::string>& asked = program.notifications.Questions;
        QCOMPARE(asked.size(), std::size_t{3});
        QCOMPARE(asked[0], "The recovery copy\r\n\"" + damaged.string() + "\"\r\ncannot be restored: it is not a "
                           "Tallyroll recovery copy.\r\n\r\nDo you want to discard it?\r\nNo keeps it for the next "
                           "start.");
        QVERIFY(!fs::exists(damaged));

        TFileManager& files = window.Files();
        QCOMPARE(files.Count(), 2);
        const std::string saved = work.path().toStdString() + "/budget.tly";
        TTlyFile* titled = files.FindFile(saved);
        QVERIFY(titled != nullptr);
        TTlyFile* untitled = files.DocumentByNumber(titled->FileNumber() == 1 ? 2 : 1);
        QCOMPARE(TlyDocumentText(*titled, true), test::ReadBytes(work.filePath("saved.expected").toStdString()));
        QCOMPARE(TlyDocumentText(*untitled, true), test::ReadBytes(work.filePath("untitled.expected").toStdString()));
        QVERIFY(titled->IsModified());
        QVERIFY(untitled->IsModified());
        QVERIFY(files.IsUntitled(*untitled));
        // The file as saved before the last entries: restoring did not write it.
        QVERIFY(test::ReadBytes(saved) != TlyDocumentText(*titled, true));
    }
};

TALLY_REGISTER_UI_TEST(TestRecoveryWindow);

}  // namespace tally

#include "recovery_window_test.moc"
