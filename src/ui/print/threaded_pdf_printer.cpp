#include "ui/print/threaded_pdf_printer.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryFile>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "output/pdf_page_merge.h"
#include "ui/print/qt_canvas.h"

namespace tally {

int PdfWriterThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)); }

// The composed pages on their way to the writers; a few are kept waiting, so a composer that
// runs ahead waits for the writers and the pages in memory stay few.
class TRecordedPageQueue {
public:
    explicit TRecordedPageQueue(std::size_t capacity) : capacity_(capacity) {}

    void Push(TRecordedPage page) {
        std::unique_lock lock(mutex_);
        hasRoom_.wait(lock, [&] { return pages_.size() < capacity_; });
        pages_.push_back(std::move(page));
        hasPage_.notify_one();
    }
    // The next page; nothing once the queue is closed and empty.
    std::optional<TRecordedPage> Pop() {
        std::unique_lock lock(mutex_);
        hasPage_.wait(lock, [&] { return !pages_.empty() || closed_; });
        if (pages_.empty()) return std::nullopt;
        TRecordedPage page = std::move(pages_.front());
        pages_.pop_front();
        hasRoom_.notify_one();
        return page;
    }
    void Close() {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        hasPage_.notify_all();
    }

private:
    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable hasPage_;
    std::condition_variable hasRoom_;
    std::deque<TRecordedPage> pages_;
    bool closed_ = false;
};

// One writer thread: draws the pages it takes, in the order it takes them, into a PDF file of
// its own. Its printer and file are made on the composing thread; Qt draws on a QPrinter from
// any one thread at a time.
class TPdfPageWriter {
public:
    TPdfPageWriter(const QPrinter& target, const QString& folder)
        : file_(folder + QStringLiteral("/.tallyroll-pages.XXXXXX")), printer_(QPrinter::HighResolution) {
        if (!file_.open()) return;
        file_.close();
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(file_.fileName());
        printer_.setResolution(target.resolution());
        printer_.setFullPage(target.fullPage());
        printer_.setPageLayout(target.pageLayout());
        usable_ = true;
    }
    TPdfPageWriter(const TPdfPageWriter&) = delete;
    TPdfPageWriter& operator=(const TPdfPageWriter&) = delete;
    ~TPdfPageWriter() { Join(); }

    void Start(TRecordedPageQueue& queue) {
        thread_ = std::thread([this, &queue] { Run(queue); });
    }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    // After Join: whether every page taken was written, and their numbers in the file's order.
    bool Failed() const { return failed_; }
    const std::vector<int>& PageNumbers() const { return pageNumbers_; }
    QString FileName() const { return file_.fileName(); }

private:
    // A writer that cannot draw still takes its share of pages, so the composer never waits for
    // it; the job then fails.
    void Run(TRecordedPageQueue& queue) {
        try {
            QPainter painter;
            std::optional<QtCanvas> canvas;
            while (std::optional<TRecordedPage> page = queue.Pop()) {
                if (failed_) continue;
                // The document begins with the first page, so a writer that gets none writes no
                // empty page.
                if (!canvas) {
                    if (!usable_ || !painter.begin(&printer_)) {
                        failed_ = true;
                        continue;
                    }
                    canvas.emplace(painter, printer_, TTextDrawing::FontGlyphs);
                } else {
                    printer_.newPage();
                }
                page->DrawOn(*canvas);
                pageNumbers_.push_back(page->Number());
            }
            if (painter.isActive() && !painter.end()) failed_ = true;
        } catch (...) {
            failed_ = true;
            while (queue.Pop()) {
            }
        }
    }

    QTemporaryFile file_;
    QPrinter printer_;
    bool usable_ = false;
    std::thread thread_;
    bool failed_ = false;
    std::vector<int> pageNumbers_;
};

TThreadedPdfPrinter::TThreadedPdfPrinter(QPrinter& printer, int writerThreads)
    : target_(printer), printer_(printer), writerThreads_(std::max(writerThreads, 1)) {}

TThreadedPdfPrinter::~TThreadedPdfPrinter() { StopWriters(); }

ICanvas* TThreadedPdfPrinter::BeginDocument() {
    if (canvas_) return nullptr;
    written_ = false;
    const QString folder = QFileInfo(target_.outputFileName()).absolutePath();
    queue_ = std::make_unique<TRecordedPageQueue>(4 * static_cast<std::size_t>(writerThreads_));
    for (int i = 0; i < writerThreads_; ++i) writers_.push_back(std::make_unique<TPdfPageWriter>(target_, folder));
    for (const auto& writer : writers_) writer->Start(*queue_);
    canvas_ = std::make_unique<TRecordingCanvas>(printer_.Measurer(), TRect{0, 0, target_.width(), target_.height()});
    return canvas_.get();
}

void TThreadedPdfPrinter::NewPage() {
    if (canvas_) queue_->Push(canvas_->TakePage());
}

void TThreadedPdfPrinter::EndDocument() {
    if (!canvas_) return;
    // An error escaping the job leaves the document unfinished: nothing is joined.
    const bool complete = std::uncaught_exceptions() == 0;
    if (complete) queue_->Push(canvas_->TakePage());
    queue_->Close();
    for (const auto& writer : writers_) writer->Join();
    // Ending runs from a destructor when the job is left early: a failure to join (memory
    // running out) fails the job instead of escaping.
    try {
        written_ = complete && JoinFiles();
    } catch (const std::exception&) {
        written_ = false;
    }
    StopWriters();
}

void TThreadedPdfPrinter::StopWriters() {
    if (queue_) queue_->Close();
    writers_.clear();
    queue_.reset();
    canvas_.reset();
}

bool TThreadedPdfPrinter::JoinFiles() {
    std::vector<std::unique_ptr<QFile>> files;
    std::vector<std::string_view> parts;
    std::vector<const TPdfPageWriter*> partWriters;
    std::size_t pageCount = 0;
    for (const auto& writer : writers_) {
        if (writer->Failed()) return false;
        if (writer->PageNumbers().empty()) continue;
        auto& file = files.emplace_back(std::make_unique<QFile>(writer->FileName()));
        if (!file->open(QIODevice::ReadOnly)) return false;
        const uchar* bytes = file->size() > 0 ? file->map(0, file->size()) : nullptr;
        if (bytes == nullptr) return false;
        parts.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(file->size()));
        partWriters.push_back(writer.get());
        pageCount += writer->PageNumbers().size();
    }
    // Page n of the job is the page of the writer that took it, at its place in that file.
    std::vector<TPdfPageRef> order(pageCount);
    for (std::size_t part = 0; part < partWriters.size(); ++part) {
        const std::vector<int>& numbers = partWriters[part]->PageNumbers();
        for (std::size_t page = 0; page < numbers.size(); ++page) {
            const auto number = static_cast<std::size_t>(numbers[page]);
            if (number < 1 || number > pageCount) return false;
            order[number - 1] = {part, page};
        }
    }
    QFile target(target_.outputFileName());
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    bool writeFailed = false;
    const std::string error = MergePdfPages(parts, order, [&](std::string_view bytes) {
        const auto size = static_cast<qint64>(bytes.size());
        if (!writeFailed && target.write(bytes.data(), size) != size) writeFailed = true;
    });
    if (!target.flush()) writeFailed = true;
    return error.empty() && !writeFailed;
}

}  // namespace tally
