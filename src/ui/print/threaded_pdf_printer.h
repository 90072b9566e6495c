#pragma once
// A PDF printer that composes the pages on the calling thread and writes them on others. Most
// of a long job's time is Qt's PDF engine writing each glyph and compressing each page, on one
// thread; here each writer thread draws the pages it takes into a PDF file of its own beside
// the target, and the files are joined into the target once the job ends.

#include <QPrinter>

#include <memory>
#include <vector>

#include "output/recorded_page.h"
#include "ui/print/qt_printer.h"

namespace tally {

class TPdfPageWriter;
class TRecordedPageQueue;

class TThreadedPdfPrinter final : public IPrinter {
public:
    // The printer is a PDF printer writing to the target file: it gives the page metrics and
    // measures the texts; the writers take over its page layout and resolution.
    TThreadedPdfPrinter(QPrinter& printer, int writerThreads);
    ~TThreadedPdfPrinter() override;
    TThreadedPdfPrinter(const TThreadedPdfPrinter&) = delete;
    TThreadedPdfPrinter& operator=(const TThreadedPdfPrinter&) = delete;

    TPrinterMetrics Metrics() const override { return printer_.Metrics(); }
    void SetOrientation(TPageOrientation orientation) override { printer_.SetOrientation(orientation); }
    const ITextMeasurer& Measurer() const override { return printer_.Measurer(); }
    ICanvas* BeginDocument() override;
    void NewPage() override;
    // Waits for the writers and joins their files into the target file.
    void EndDocument() override;

    // Whether the last document ended was written whole into the target file.
    bool Written() const { return written_; }

private:
    // Stops the writers; their files are removed with them.
    void StopWriters();
    bool JoinFiles();

    QPrinter& target_;
    QtPrinter printer_;
    int writerThreads_;
    std::unique_ptr<TRecordingCanvas> canvas_;
    std::unique_ptr<TRecordedPageQueue> queue_;
    std::vector<std::unique_ptr<TPdfPageWriter>> writers_;
    bool written_ = false;
};

// The writer threads a PDF job gets on this machine.
int PdfWriterThreads();

}  // namespace tally
