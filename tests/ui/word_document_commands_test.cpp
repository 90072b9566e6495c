// File > Print To Word Document File... and Print To Word Active Document: the save dialog's
// caption and filter, every part of the written package well-formed as Qt's XML reader reads
// it, the progress window modal to the program meanwhile, Cancel writing nothing, a file
// that cannot be written explained, and the document opened by the desktop (or the lack of a
// program said).

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <string>

#include "document/file_document.h"
#include "output/docx_package_reader.h"
#include "table/results_table.h"
#include "table/table_manager.h"
#include "ui/frm_progress_dialog.h"
#include "ui/word_document_commands.h"
#include "ui_program.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

class TWordNameChooser : public IFileNameChooser {
public:
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(QWidget*, const QString& caption, const QString&, const QString& filter,
                         const QString& suffix) override {
        captions << caption;
        filters << filter;
        suffixes << suffix;
        return name;
    }
    QString name;
    QStringList captions;
    QStringList filters;
    QStringList suffixes;
};

struct WordProgram : test::Program {
    WordProgram() {
        auto owned = std::make_unique<TWordNameChooser>();
        chooser = owned.get();
        window.SetFileNameChooser(std::move(owned));
    }
    ~WordProgram() { SetDocumentOpener(nullptr); }
    QString File(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    TWordNameChooser* chooser = nullptr;
    QTemporaryDir folder;
};

TfrmProgressDialog* ShownProgressDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<TfrmProgressDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Empty when every part parses; else the first part that does not, with the reader's error.
QString MalformedPart(const std::map<std::string, TZipEntry>& package) {
    for (const auto& [name, entry] : package) {
        QXmlStreamReader reader(QByteArray::fromStdString(entry.Content));
        while (!reader.atEnd()) reader.readNext();
        if (reader.hasError()) return QString::fromStdString(name) + ": " + reader.errorString();
    }
    return {};
}

}  // namespace

class TestWordDocumentCommands : public QObject {
    Q_OBJECT

private slots:
    // The tape, then the table, each into the file named; the progress window shows, modal to
    // the whole program, and is gone after.
    void wordFileOfTheVisibleTapeOrTable() {
        WordProgram program;
        test::TypeOn(program.window.Tape(), "7+8+\n\n");
        program.chooser->name = program.File("tape.docx");
        bool modalMeanwhile = false;
        QString label;
        QTimer::singleShot(0, [&] {
            TfrmProgressDialog* dialog = ShownProgressDialog();
            if (dialog == nullptr) return;
            modalMeanwhile = QApplication::activeModalWidget() == dialog && dialog->btnCancel->isEnabled();
            label = dialog->lblProgressLabel->text();
        });
        program.window.CommandAction("PrintToWordDocument")->trigger();
        QCOMPARE(program.chooser->captions, QStringList{"Tallyroll - Specify Word Document Filename"});
        QVERIFY(program.chooser->filters.front().contains("*.docx"));
        QCOMPARE(program.chooser->suffixes, QStringList{"docx"});
        QVERIFY(modalMeanwhile);
        QVERIFY2(label.startsWith("Printing tape to Word Document file: \n" + program.chooser->name + "\n"),
                 qPrintable(label));
        QVERIFY(program.window.isEnabled());
        QCOMPARE(ShownProgressDialog(), nullptr);
        auto package = ReadPackage(program.chooser->name.toStdString());
        QCOMPARE(package.size(), std::size_t{7});
        QCOMPARE(MalformedPart(package), QString());
        const std::string& body = package.at("word/document.xml").Content;
        QVERIFY(body.find(">+7.00<") != std::string::npos);
        QVERIFY(body.find(">15.00<") != std::string::npos);

        TTlyFile& document = program.window.Document();
        document.AddTableNamed();
        TResultsTable& table = *document.TableManager().CurrentTable();
        table.AddDataColumn("id1", 1, "Amount");
        table.PutValue(1, 1, "5");
        document.ShowTable(table);
        program.chooser->name = program.File("table.docx");
        program.window.CommandAction("PrintToWordDocument")->trigger();
        package = ReadPackage(program.chooser->name.toStdString());
        QCOMPARE(MalformedPart(package), QString());
        QVERIFY(package.at("word/document.xml").Content.find(">Amount<") != std::string::npos);
        QVERIFY(package.at("word/footer1.xml").Content.find(">Table in Untitled(1)<") != std::string::npos);
        QVERIFY(program.notifications.Beeps().empty());
    }

    // Closing the progress window leaves it there; Cancel while it runs: the status bar says
    // so, no file is written and nothing is reported.
    void cancelWritesNothing() {
        WordProgram program;
        test::TypeOn(program.window.Tape(), "7+8+\n\n");
        program.chooser->name = program.File("cancelled.docx");
        QString status;
        bool stayedOpen = false;
        QTimer::singleShot(0, [&] {
            if (TfrmProgressDialog* dialog = ShownProgressDialog()) {
                dialog->close();
                stayedOpen = dialog->isVisible();
                dialog->btnCancel->click();
                status = dialog->StatusBar->currentMessage();
            }
        });
        program.window.CommandAction("PrintToWordDocument")->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(status, QStringLiteral("Cancel command accepted. Cancel in process."));
        QVERIFY(!QFile::exists(program.chooser->name));
        QVERIFY(program.notifications.Beeps().empty());
    }

    // A folder of that name is not replaced: the failure is explained.
    void fileThatCannotBeWrittenIsExplained() {
        WordProgram program;
        program.chooser->name = program.folder.path();
        program.window.CommandAction("PrintToWordDocument")->trigger();
        QCOMPARE(program.notifications.Beeps().size(), std::size_t{1});
        const std::string expected = "Cannot write the Word document \"" + program.folder.path().toStdString() + "\".";
        QVERIFY(program.notifications.Beeps().front().starts_with(expected));
        QVERIFY(QFileInfo(program.folder.path()).isDir());
    }

    // The active document: a temporary file the desktop opens; without a program to open it,
    // that is said.
    void activeDocumentIsOpenedByTheDesktop() {
        WordProgram program;
        test::TypeOn(program.window.Tape(), "7+\n");
        QString opened;
        SetDocumentOpener([&opened](const QString& fileName) {
            opened = fileName;
            return true;
        });
        program.window.CommandAction("PrintToWordActive")->trigger();
        QVERIFY(opened.endsWith("/Tallyroll Tape.docx"));
        const auto package = ReadPackage(opened.toStdString());
        QCOMPARE(MalformedPart(package), QString());
        QVERIFY(!package.contains("word/header1.xml"));
        QVERIFY(package.at("word/document.xml").Content.find(">Tape in Untitled(1)<") != std::string::npos);
        QVERIFY(program.notifications.Beeps().empty());
        QDir(QFileInfo(opened).path()).removeRecursively();

        SetDocumentOpener([&opened](const QString& fileName) {
            opened = fileName;
            return false;
        });
        program.window.CommandAction("PrintToWordActive")->trigger();
        QCOMPARE(program.notifications.Beeps().size(), std::size_t{1});
        QVERIFY(program.notifications.Beeps().front().starts_with("Cannot open the Word document \""));
        QDir(QFileInfo(opened).path()).removeRecursively();
    }
};

TALLY_REGISTER_UI_TEST(TestWordDocumentCommands);

}  // namespace tally

#include "word_document_commands_test.moc"
