// Saving and opening ".tly" documents by tape length: tape lines per second each way, and the
// heap bytes an opened document takes per tape line.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "bench_tapes.h"
#include "document/file_document.h"
#include "platform/temp_folder.h"
#include "tly/tly_file.h"
#include "tly/tly_test_document.h"

namespace tally {
namespace {

std::size_t HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A document whose main tape holds closed series of ten entries, saved once.
struct TSavedDocument {
    explicit TSavedDocument(int lineCount) {
        bench::FillClosedSeries(document.MainTape().Lines(), lineCount);
        SaveTlyFile(document, file);
    }
    test::TTempFolder folder;
    std::string file = folder.File("bench.tly");
    test::TTestDocument document;
};

void BM_TlySave(benchmark::State& state) {
    const auto lineCount = static_cast<int>(state.range(0));
    TSavedDocument saved(lineCount);
    for (auto _ : state) {
        const TTlyFileResult result = SaveTlyFile(saved.document, saved.file);
        if (!result.Ok) state.SkipWithError(result.Reason.c_str());
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
    state.counters["file_bytes_per_line"] = static_cast<double>(test::ReadBytes(saved.file).size()) / lineCount;
}

// Reading alone, or reading and recalculating every series as opening a document does.
void Open(benchmark::State& state, bool recalculate) {
    const auto lineCount = static_cast<int>(state.range(0));
    std::string file;
    test::TTempFolder folder;
    {
        TSavedDocument saved(lineCount);
        file = folder.File("open.tly");
        SaveTlyFile(saved.document, file);
    }
    double bytesPerLine = 0;
    for (auto _ : state) {
        const std::size_t before = HeapBytesInUse();
        auto document = std::make_unique<test::TTestDocument>();
        document->recalculateOnFinish_ = recalculate;
        const TTlyFileResult result = LoadTlyFile(*document, file);
        if (!result.Ok) state.SkipWithError(result.Reason.c_str());
        bytesPerLine = static_cast<double>(HeapBytesInUse() - before) / lineCount;
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
    state.counters["bytes_per_line"] = bytesPerLine;
}

void BM_TlyOpen(benchmark::State& state) { Open(state, false); }
void BM_TlyOpenAndRecalculate(benchmark::State& state) { Open(state, true); }

// Opening as the window and tallyroll-cli do: a fresh document with its managers and headless
// pages, the file read into it, every tape recalculated and its links and tables refreshed.
void BM_DocumentOpen(benchmark::State& state) {
    const auto lineCount = static_cast<int>(state.range(0));
    test::TTempFolder folder;
    const std::string file = folder.File("open.tly");
    {
        TSavedDocument saved(lineCount);
        SaveTlyFile(saved.document, file);
    }
    double bytesPerLine = 0;
    for (auto _ : state) {
        const std::size_t before = HeapBytesInUse();
        TOpenedTlyFile opened = OpenTlyFile({}, file);
        if (!opened.Document) state.SkipWithError(opened.Reason.c_str());
        bytesPerLine = static_cast<double>(HeapBytesInUse() - before) / lineCount;
        state.PauseTiming();
        opened.Document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
    state.counters["bytes_per_line"] = bytesPerLine;
}

// One open series of `count` embedded series without a total line, every other one empty (a
// "(" and a ")" line only), each followed by its external total line, under a link source and
// its destination: the embedded series pass their values on through their ")" lines, which
// the document's link check and refresh follow.
void FillEmbeddedSeriesWithLink(TLineStore& lines, int count) {
    lines.RemoveLines(0, lines.LineCount());
    constexpr int kLinkLines = 2;
    lines.InsertLines(0, kLinkLines + count / 2 * 7 + 1);
    const std::string link = "0000000000000001";
    auto write = [&lines](LineIndex line, std::string_view indicator, std::string_view entry,
                          std::string_view params) {
        lines.SetIndicator(line, indicator);
        lines.SetEntries(line, entry);
        lines.SetParamsText(line, params);
    };
    write(0, " ", "+5.00", "LID=AS+" + link);
    write(1, " ", "+5.00", "LID=AD+" + link);
    LineIndex line = kLinkLines;
    for (int i = 0; i + 1 < count; i += 2) {
        write(line++, "(", "", "STYP=e");
        write(line++, " ", "+1.00", "STYP=e");
        write(line++, ")", "", "STYP=e,TT=DE,SDP=2");
        write(line++, " ", "+1.00", "");
        write(line++, "(", "", "STYP=e");
        write(line++, ")", "", "STYP=e,TT=DE,SDP=2");
        write(line++, " ", "+0.00", "");
    }
    lines.SetIndicator(line, " ");
}

// Opening a document whose tape holds many embedded series and a link: what runs per embedded
// series on the link path (the circle check, the refresh) must not walk the others.
void BM_DocumentOpenEmbeddedSeriesWithLink(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    test::TTempFolder folder;
    const std::string file = folder.File("embedded.tly");
    {
        test::TTestDocument document;
        FillEmbeddedSeriesWithLink(document.MainTape().Lines(), count);
        SaveTlyFile(document, file);
    }
    for (auto _ : state) {
        TOpenedTlyFile opened = OpenTlyFile({}, file);
        if (!opened.Document) state.SkipWithError(opened.Reason.c_str());
        state.PauseTiming();
        opened.Document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The million-line case runs once: the machine is shared.
BENCHMARK(BM_TlySave)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TlySave)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TlyOpen)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TlyOpen)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TlyOpenAndRecalculate)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TlyOpenAndRecalculate)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentOpen)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentOpen)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentOpenEmbeddedSeriesWithLink)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tally
