// The window opens each sample document of examples/ with its parts: a tab each for its tapes
// and table.

#include <QTest>

#include "document/file_document.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

class TestExamplesWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs opensEachSampleDocument once per row added here, and QFETCH there reads each
    // row's cells by the column names "file" and "parts".
    void opensEachSampleDocument_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("budget") << QStringLiteral("household-budget.tly") << QStringList{"Tape", "Table A"};
        QTest::newRow("timesheet") << QStringLiteral("timesheet.tly") << QStringList{"Tape", "Side Tape"};
        QTest::newRow("invoice") << QStringLiteral("invoice.tly") << QStringList{"Tape", "Aux A"};
    }
    void opensEachSampleDocument() {
        QFETCH(QString, file);
        QFETCH(QStringList, parts);
        test::Program program;
        // The sample's path is the build-time source folder macro joined with "/examples/" and the
        // row's file name.
        QVERIFY(program.window.OpenFile(QStringLiteral(TALLYROLL_TEST_SOURCE_DIR "/examples/") + file));
        QCOMPARE(program.window.windowTitle(), QStringLiteral("Tallyroll - ") + file);
        for (const QString& part : parts) {
            // Each part is shown by name through the View command. Beeps accumulate, so the empty
            // check after each part stops at the first part that beeped, and QVERIFY2 reports that
            // part's name.
            program.window.RunCommandByName("View", part.toStdString(), true);
            QVERIFY2(program.notifications.Beeps().empty(), qPrintable(part));
        }
    }
};

TALLY_REGISTER_UI_TEST(TestExamplesWindow);

}  // namespace

}  // namespace tally

#include "examples_window_test.moc"
