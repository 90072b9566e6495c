// A tape written as a Word document (.docx) by tape length, the whole write timed: the model
// built (every cell measured), the XML parts, the compression and the file's temporary copy
// synced and renamed into place. The texts are measured as the window and tallyroll-cli measure
// them, with Qt's font metrics on the PDF printer at 1200 dots per inch; for comparison also
// with the headless printer's fixed metrics. The print benchmarks' tape: closed series of ten
// entries with Line and Annotations shown (every tenth line annotated), default page layout.
//
// Counters: the longest time between two checkpoints of the progress (the progress window
// handles its events there), and the file's bytes per line.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench_print_document.h"
#include "output/word_document.h"
#include "platform/temp_folder.h"
#include "ui/print/print_to_files.h"

namespace tally {
namespace {

// Keeps the longest gap between two checkpoints (or step changes).
class TGapProgress final : public IWordProgress {
public:
    void ShowStep(const std::string&, int) override { Tick(); }
    void SetBar(int) override {}
    bool CancelRequested() override {
        Tick();
        return false;
    }
    double LongestGapMs() const { return longest_.count(); }

private:
    void Tick() {
        const auto now = std::chrono::steady_clock::now();
        if (started_) longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_));
        started_ = true;
        last_ = now;
    }
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
    std::chrono::duration<double, std::milli> longest_{0};
};

void RunWordBenchmark(benchmark::State& state, bool qtMetrics) {
    const auto lineCount = static_cast<int>(state.range(0));
    bench::TBenchDocument document(lineCount);
    const TPrintSource source = document.Source();
    test::TTempFolder folder;
    const std::string file = folder.File("tape.docx");
    double longestGapMs = 0;
    const auto write = [&](const TWyn_ReportProperties& report) {
        for (auto _ : state) {
            TGapProgress progress;
            const TWordResult result = WriteWordDocument(source, TWordTarget::File, file, report, progress);
            if (result.Status != TWordStatus::Written) state.SkipWithError(result.Reason.c_str());
            longestGapMs = std::max(longestGapMs, progress.LongestGapMs());
        }
    };
    if (qtMetrics) {
        WithPdfPrinterReport(*source.ReportProps, write);
    } else {
        write(*source.ReportProps);
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
    state.counters["longest_checkpoint_gap_ms"] = longestGapMs;
    state.counters["file_bytes_per_line"] = static_cast<double>(std::filesystem::file_size(file)) / lineCount;
}

void BM_TapeWordFile(benchmark::State& state) { RunWordBenchmark(state, true); }
BENCHMARK(BM_TapeWordFile)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapeWordFile)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_TapeWordFileFixedMetrics(benchmark::State& state) { RunWordBenchmark(state, false); }
BENCHMARK(BM_TapeWordFileFixedMetrics)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapeWordFileFixedMetrics)->Arg(100'000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tally
