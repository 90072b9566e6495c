// Printing with Qt: the PDF printer's metrics, the canvas's highlighted text and a tape
// printed into a PDF file.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "engine/tape/calculator.h"
#include "events/event_catalogue.h"
#include "foundation/message_records.h"
#include "foundation/notifications/notifier.h"
#include "platform/headless_notification_platform.h"
#include "platform/headless_printer.h"
#include "settings/print_settings.h"
#include "settings/tape_page_layout.h"
#include "ui/print/print_to_files.h"
#include "ui/print/qt_canvas.h"
#include "ui/print/qt_printer.h"
#include "ui/print/threaded_pdf_printer.h"
#include "ui_test_registry.h"

namespace tally {

namespace {

// A main tape of three lines (after as many numbered entries as asked for) with its page layout
// and its document's report properties.
struct TPrintedTape {
    // Lays down the three lines first; when numbered entries are asked for, it inserts that many
    // lines before them at index 0 and fills each with "+n.00". With 2, the tape reads +1.00,
    // +2.00, +12.00, +5.00, 17.00 T, so the last numbered entry always sits just above +12.00.
    explicit TPrintedTape(int numberedEntries = 0) {
        // Answers the bus's request for the main tape object with this struct's own tape, so code
        // that asks this bus for the main tape gets the one built here.
        bus.Add(events::FileObj_GetMainTapeCalcObject, [this](TMedObjectReference* out) {
            out->ObjRef = &tape;
        });
        // Starts from default report settings; a test can assign other settings later, as the
        // refused-job test does with narrow margins.
        report.Assign(TReportSettings{});
        TLineStore& lines = tape.Lines();
        lines.InsertLines(0, 3);
        lines.SetEntries(0, "+12.00");
        lines.SetEntries(1, "+5.00");
        lines.SetEntries(2, "17.00");
        lines.SetIndicator(2, "T");
        if (numberedEntries == 0) return;
        lines.InsertLines(0, numberedEntries);
        for (int i = 0; i < numberedEntries; ++i) lines.SetEntries(i, "+" + std::to_string(i + 1) + ".00");
    }
    // Every pointer here points into this struct, so a source is only usable while the
    // TPrintedTape it came from is alive.
    TPrintSource Source() { return {false, &tape, nullptr, &layout, &report, {}, nullptr}; }

    // Members are initialised in declaration order: the bus must come before tape and layout,
    // which take its address, and documentPrinter before report, which is built from it.
    TStMediator bus;
    TCalculator tape{'t', &bus};
    TTapePageLayout layout{&bus};
    HeadlessPrinter documentPrinter;
    TWyn_ReportProperties report{documentPrinter};
};

// An unopenable file gives empty bytes, so a missing PDF makes the comparisons fail rather than
// throw.
QByteArray FileBytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page-by-page comparison needs the pdftotext tool on the PATH; without it that test is
// skipped.
bool HavePdfText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

QByteArray PdfText(const QString& pdf) {
    QProcess process;
    // "-layout" keeps the columns as printed, and "-" sends the text to standard output, read back
    // below; pdftotext separates pages with form feeds.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished();
    return process.readAllStandardOutput();
}

}  // namespace

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void pdfPrinterHasRealMetricsInBothOrientations() {
        // The checks below hold only if portrait is the printer's starting orientation: height
        // above width, and printable width plus its offset filling the page width.
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer, QStringLiteral("unused.pdf"));
        QtPrinter qtPrinter(printer);
        const TPrinterMetrics portrait = qtPrinter.Metrics();
        QVERIFY(portrait.DpiX > 0 && portrait.DpiY > 0);
        QVERIFY(portrait.PhysicalHeight > portrait.PhysicalWidth);
        QCOMPARE(portrait.PrintableWidth + portrait.OffsetX, portrait.PhysicalWidth);
        QVERIFY(qtPrinter.Measurer().TextWidth({"Arial", 10}, "MMMM") > 0);
        // Turning the page must swap the physical width and height exactly.
        qtPrinter.SetOrientation(TPageOrientation::Landscape);
        const TPrinterMetrics landscape = qtPrinter.Metrics();
        QCOMPARE(landscape.PhysicalWidth, portrait.PhysicalHeight);
        QCOMPARE(landscape.PhysicalHeight, portrait.PhysicalWidth);
    }

    void highlightedTextGetsItsBackground() {
        // Draws right-aligned text over a white image with the given brush and counts the pure
        // green pixels. A 0x00FF00 brush should colour the text's background, giving well over 100
        // such pixels, while a white brush gives none.
        const auto greenPixels = [](std::uint32_t brush) {
            QImage image(200, 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QtCanvas canvas(painter, image);
            canvas.SetFont({"Arial", 10});
            canvas.SetBrushColor(brush);
            canvas.DrawText({0, 0, 200, 40}, "+1,234.50", TTextAlign::Right);
            painter.end();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(0, 255, 0) ? 1 : 0;
            }
            return count;
        };
        QVERIFY(greenPixels(0x00FF00) > 100);
        QCOMPARE(greenPixels(kWhite), 0);
    }

    void tapePrintsIntoAPdfFileAndAMissingFolderFails() {
        TPrintedTape printed;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("tape.pdf"));
        // The temporary folder exists, so the job prints and the file starts with the PDF
        // signature "%PDF"; the "missing" subfolder is never created, so the second job fails.
        QCOMPARE(PrintToPdf(printed.Source(), pdf.toStdString()), TPrintJobResult::Printed);
        QCOMPARE(FileBytes(pdf).left(4), QByteArray("%PDF"));
        const QString missing = folder.filePath(QStringLiteral("missing/tape.pdf"));
        QCOMPARE(PrintToPdf(printed.Source(), missing.toStdString()), TPrintJobResult::Failed);
    }

    // The PDF printer writes into a file of its own beside the old one, which only a complete
    // job replaces: the old file's bytes are never written over (a second name of it keeps
    // them), and a job that is refused leaves it as it was, with no other file.
    void aNewPdfReplacesTheOldFileOnlyWhenComplete() {
        TPrintedTape printed;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("tape.pdf"));
        const QString secondName = folder.filePath(QStringLiteral("old.pdf"));
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
        old.close();
        // The hard link gives the old file's bytes a second name. Had the printer written over
        // tape.pdf in place, old.pdf would show the new bytes too.
        QVERIFY(::link(QFile::encodeName(pdf).constData(), QFile::encodeName(secondName).constData()) == 0);
        QCOMPARE(PrintToPdf(printed.Source(), pdf.toStdString()), TPrintJobResult::Printed);
        QCOMPARE(FileBytes(pdf).left(4), QByteArray("%PDF"));
        QCOMPARE(FileBytes(secondName), QByteArray("the old file"));
    }

    // Pages written on several threads and joined come out as the pages printed on one: the
    // same text page by page, in the same order; the writers' own files are gone.
    void pagesWrittenOnThreadsAreThePagesPrintedOnOne() {
        if (!HavePdfText()) QSKIP("pdftotext is not installed");
        // Two thousand numbered entries make a job of many pages, at least five form feeds below,
        // whose last numbered entry prints as +2000.00.
        TPrintedTape printed(2000);
        QTemporaryDir folder;
        const QString one = folder.filePath(QStringLiteral("one.pdf"));
        const QString threaded = folder.filePath(QStringLiteral("threaded.pdf"));
        {
            // This block's printer objects are destroyed before the threaded runs begin.
            QPrinter printer(QPrinter::HighResolution);
            MakePdfPrinter(printer, one);
            QtPrinter qtPrinter(printer);
            QCOMPARE(PrintSource(printed.Source(), qtPrinter), TPrintJobResult::Printed);
        }
        // One writer and three writers both print into threaded.pdf, and each run must match the
        // one-thread file.
        for (const int writers : {1, 3}) {
            QPrinter printer(QPrinter::HighResolution);
            MakePdfPrinter(printer, threaded);
            TThreadedPdfPrinter pdfPrinter(printer, writers);
            QCOMPARE(PrintSource(printed.Source(), pdfPrinter), TPrintJobResult::Printed);
            QVERIFY(pdfPrinter.Written());
            const QByteArray text = PdfText(one);
            QVERIFY(text.count('\f') >= 5);
            QVERIFY(text.contains("+2000.00"));
            QCOMPARE(PdfText(threaded), text);
            // Hidden files are listed too, so any file a writer left behind would make this list
            // longer than the two outputs.
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                     (QStringList{QStringLiteral("one.pdf"), QStringLiteral("threaded.pdf")}));
        }
    }

    // Writers that cannot make their files take their pages all the same (the composer never
    // waits for them), and the job is not reported as written.
    void writersWithoutTheirFilesFailTheJob() {
        // The target's folder does not exist, so the two writers cannot make their files. The job
        // still reports Printed, but not Written.
        TPrintedTape printed(300);
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer, folder.filePath(QStringLiteral("missing/tape.pdf")));
        TThreadedPdfPrinter pdfPrinter(printer, 2);
        QCOMPARE(PrintSource(printed.Source(), pdfPrinter), TPrintJobResult::Printed);
        QVERIFY(!pdfPrinter.Written());
        // With NoDotAndDotDot, even a leftover directory such as "missing" would make the list
        // non-empty.
        QVERIFY(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }

    void aRefusedJobKeepsTheOldPdfAndLeavesNoOtherFile() {
        // Installs a headless notifier, so the refusal's message box is recorded rather than
        // shown, and can be counted at the end.
        HeadlessNotificationPlatform platform;
        TInstalledNotifier notifier(platform);
        TPrintedTape printed;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("tape.pdf"));
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
        old.close();
        TReportSettings narrow;
        // These margins are what the job is expected to refuse below.
        narrow.LeftMargin = 4.5L;
        narrow.RightMargin = 4.5L;
        printed.report.Assign(narrow);
        QCOMPARE(PrintToPdf(printed.Source(), pdf.toStdString()), TPrintJobResult::Refused);
        QCOMPARE(FileBytes(pdf), QByteArray("the old file"));
        // The refusal leaves only the old file, with no partly written file beside it, and raises
        // exactly one message box.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tape.pdf")});
        QCOMPARE(platform.MessageBoxes().size(), std::size_t{1});
    }
};

// Registers this test class with the UI test runner, like the other test files.
TALLY_REGISTER_UI_TEST(TestPrint);

}  // namespace tally

#include "print_test.moc"
