/*
 * Prints jobs into files with Qt's PDF printer, outside any window. Each entry function holds a
 * TOffscreenApplication for the length of the call, so a QApplication exists while printers and
 * images are used. PrintToPdf prints through a threaded PDF printer into a temporary file beside
 * the target, then syncs it and renames it over the target. WritePngPages goes through the preview
 * path instead: TPngPagesPreview draws each page and writes it as a PNG, recording files and
 * failures in the caller's TPngPages. WithPdfPrinterReport hands a caller the report settings as
 * converted for a PDF printer.
 */
#include "ui/print/print_to_files.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryFile>

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/atomic_file.h"
#include "ui/print/preview_page_image.h"
#include "ui/print/qt_printer.h"
#include "ui/print/threaded_pdf_printer.h"

namespace tally {

namespace {

// Qt's own notes (such as a missing runtime folder of the offscreen platform) would mix into
// the command-line tool's messages on standard error; only its critical messages go there.
void CriticalOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, info and warning messages are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// A Qt application without a display, for as long as the files are written; nothing when one
// runs.
class TOffscreenApplication {
public:
    TOffscreenApplication() {
        // When an application already runs, nothing is changed and the destructor leaves
        // everything as it was, since application_ stays empty.
        if (QCoreApplication::instance()) return;
        previousHandler_ = qInstallMessageHandler(CriticalOnly);
        // Set before the application is constructed, because the platform is chosen while it is
        // being built.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    ~TOffscreenApplication() {
        if (!application_) return;
        // The application is destroyed first so that messages issued during its shutdown are still
        // filtered.
        application_.reset();
        qInstallMessageHandler(previousHandler_);
    }
    TOffscreenApplication(const TOffscreenApplication&) = delete;
    TOffscreenApplication& operator=(const TOffscreenApplication&) = delete;

private:
    // Static, because QApplication keeps references to argc and argv, which must stay valid for
    // its whole lifetime.
    static inline int argc_ = 1;
    static inline char name_[] = "tallyroll-cli";
    static inline char* argv_[] = {name_, nullptr};
    QtMessageHandler previousHandler_ = nullptr;
    std::unique_ptr<QApplication> application_;
};

// Reopens the file by name and flushes it to disk; false if it cannot be opened or fsync fails.
bool SyncFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite)) return false;
    return ::fsync(file.handle()) == 0;
}

// Draws every page as the zoomed preview shows it and writes it as a PNG file.
class TPngPagesPreview final : public IPrintPreview {
public:
    TPngPagesPreview(IPrinter& printer, QDir folder, TPngPages& result)
        : printer_(printer), folder_(std::move(folder)), result_(result) {}

    void ShowPreview(IPageComposer& composer, TWyn_ReportProperties&) override {
        // Toggling the zoom draws the pages as the zoomed preview shows them.
        TPrintPreviewPages pages(composer, printer_, kPngPagesDpi);
        pages.ToggleZoom();
        const TSize size = pages.BitmapSize({});
        QImage image = PreviewPageImage(pages, size, kPngPagesDpi, true);
        // The composer refused the job: Refused is set and no page is written.
        if (!pages.Prepared()) {
            result_.Result = TPrintJobResult::Refused;
            return;
        }
        for (;;) {
            // Stops at the first page that cannot be written, keeping the pages already written,
            // or after the last page.
            if (!WritePage(pages.CurrentPage(), image)) return;
            if (!pages.NextPage()) return;
            image = PreviewPageImage(pages, size, kPngPagesDpi, false);
        }
    }

private:
    // The PNG is encoded in memory first and then written atomically, so each file is either
    // written whole or not at all.
    bool WritePage(int number, const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const QString path = folder_.filePath(QStringLiteral("page-%1.png").arg(number));
        const std::string target = QFile::encodeName(path).toStdString();
        if (!image.save(&buffer, "PNG")) {
            Fail(target, "the image could not be encoded");
            return false;
        }
        if (const TFileResult written = WriteFileAtomically(target, std::string_view(bytes.constData(), bytes.size()));
            !written) {
            Fail(target, written.Reason);
            return false;
        }
        result_.Files.push_back(path.toStdString());
        return true;
    }
    void Fail(const std::string& target, const std::string& reason) {
        result_.Result = TPrintJobResult::Failed;
        // For example: Cannot write file "out/page-3.png": followed by the reason.
        result_.Failure = "Cannot write file \"" + target + "\": " + reason;
    }

    IPrinter& printer_;
    QDir folder_;
    TPngPages& result_;
};

}  // namespace

TPrintJobResult PrintToPdf(const TPrintSource& source, const std::string& pdfPathUtf8) {
    const TOffscreenApplication application;
    const QFileInfo target(QString::fromStdString(pdfPathUtf8));
    // The pages go into a new file beside the old one, which is replaced only by a complete PDF.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.%1.XXXXXX").arg(target.fileName()));
    if (!temporary.open()) return TPrintJobResult::Failed;
    // Closed so the printer can open the file by name, while the object keeps the name reserved
    // and still removes the file when the function returns early.
    temporary.close();
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, temporary.fileName());
    TPrintJobResult result = TPrintJobResult::Failed;
    {
        // Scoped, so the threaded printer is gone before the file is synced and renamed.
        TThreadedPdfPrinter pdfPrinter(printer, PdfWriterThreads());
        result = PrintSource(source, pdfPrinter);
        // A job reported as printed whose PDF was not written counts as failed.
        if (result == TPrintJobResult::Printed && !pdfPrinter.Written()) result = TPrintJobResult::Failed;
    }
    if (result != TPrintJobResult::Printed) return result;
    // The target keeps its permissions if it already exists; otherwise it gets read-write for the
    // owner and read-only for the group and others.
    const QFile::Permissions permissions =
        target.exists() ? target.permissions()
                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    temporary.setPermissions(permissions);
    // Synced before the rename, so the file that replaces the target already has its contents on
    // disk.
    if (!SyncFile(temporary.fileName()) ||
        std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        return TPrintJobResult::Failed;
    }
    // After the rename the temporary name is gone, so removing it on destruction is turned off.
    temporary.setAutoRemove(false);
    return TPrintJobResult::Printed;
}

TPngPages WritePngPages(const TPrintSource& source, const std::string& folderUtf8) {
    const TOffscreenApplication application;
    TPngPages result;
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, QString());
    QtPrinter qtPrinter(printer);
    TPngPagesPreview preview(qtPrinter, QDir(QString::fromStdString(folderUtf8)), result);
    // A refusal or a write failure is already recorded by the preview; this covers PreviewSource
    // itself failing.
    if (!PreviewSource(source, qtPrinter, preview)) result.Result = TPrintJobResult::Failed;
    return result;
}

void WithPdfPrinterReport(const TWyn_ReportProperties& document,
                          const std::function<void(const TWyn_ReportProperties&)>& use) {
    const TOffscreenApplication application;
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer, QString());
    QtPrinter qtPrinter(printer);
    // The converted report is used inside the call, while the application and printer still exist.
    use(ReportOnPrinter(document, qtPrinter));
}

}  // namespace tally
