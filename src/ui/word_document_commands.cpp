#include "ui/word_document_commands.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include "document/file_document.h"
#include "document/visible_print_source.h"
#include "foundation/notifications/notifier.h"
#include "foundation/text_encoding.h"
#include "output/word_document.h"
#include "ui/file_name_chooser.h"
#include "ui/frm_progress_dialog.h"
#include "ui/print/print_to_files.h"

namespace tally {

namespace {

const QString kWordDocumentFilter = QStringLiteral("Word documents (*.docx);;All files (*)");

bool OpenWithDesktop(const QString& fileName) { return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)); }

TDocumentOpener& Opener() {
    static TDocumentOpener opener = OpenWithDesktop;
    return opener;
}

void Explain(const std::string& text) {
    Notifier().ExplainAndBeep(text);
    Notifier().ShowLastExplanation();
}

// Runs the writer with the progress window; the texts are measured on the PDF printer, as the
// command-line tool measures them.
TWordResult WriteWithProgress(QWidget* window, const TPrintSource& source, TWordTarget target,
                              const std::string& fileName) {
    TWordResult result{TWordStatus::Failed, "there is no document to write"};
    if (source.ReportProps == nullptr) return result;
    // Modal to the whole program, so the main window takes no input (a close request included)
    // and its documents stay as they are until the writer is done. (Disabling the main window
    // would disable this window too on X11, Cancel with it.)
    TfrmProgressDialog progress(window);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.show();
    WithPdfPrinterReport(*source.ReportProps, [&](const TWyn_ReportProperties& report) {
        result = WriteWordDocument(source, target, fileName, report, progress);
    });
    progress.hide();
    return result;
}

}  // namespace

void SetDocumentOpener(TDocumentOpener opener) { Opener() = opener ? std::move(opener) : OpenWithDesktop; }

void PrintVisibleToWordFile(QWidget* window, TStMediator& applicationBus, IFileNameChooser& chooser,
                            const QString& startFolder) {
    const QString chosen = chooser.SaveFileName(window, QStringLiteral("Tallyroll - Specify Word Document Filename"),
                                                startFolder, kWordDocumentFilter, QStringLiteral("docx"));
    if (chosen.isEmpty()) return;
    const std::string fileName = QFile::encodeName(QFileInfo(chosen).absoluteFilePath()).toStdString();
    const TWordResult result = WriteWithProgress(window, VisiblePrintSource(applicationBus), TWordTarget::File, fileName);
    if (result.Status == TWordStatus::Failed) Explain(CannotWriteWordDocumentMessage(fileName, result.Reason));
}

void PrintVisibleToWordActive(QWidget* window, TStMediator& applicationBus) {
    const TPrintSource source = VisiblePrintSource(applicationBus);
    // A folder of its own, left for the program that opens the file.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tallyroll-word-XXXXXX"));
    folder.setAutoRemove(false);
    const QString path = folder.filePath(source.IsTable ? QStringLiteral("Tallyroll Table.docx")
                                                        : QStringLiteral("Tallyroll Tape.docx"));
    const std::string fileName = QFile::encodeName(path).toStdString();
    if (!folder.isValid()) {
        Explain(CannotWriteWordDocumentMessage(fileName, "the temporary folder cannot be made"));
        return;
    }
    const TWordResult result = WriteWithProgress(window, source, TWordTarget::Active, fileName);
    if (result.Status == TWordStatus::Failed) {
        Explain(CannotWriteWordDocumentMessage(fileName, result.Reason));
    } else if (result.Status == TWordStatus::Written && !Opener()(path)) {
        Explain("Cannot open the Word document \"" + FileNameText(fileName) +
                "\".  No program on this desktop opens Word documents.");
    }
    if (result.Status != TWordStatus::Written) QDir(folder.path()).removeRecursively();
}

}  // namespace tally
