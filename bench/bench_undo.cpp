// Undo and Redo by tape length: what recording a step adds to a command that changes a few
// lines, Undo and Redo of such a step, the memory 200 such steps hold, and for comparison a
// step that changes a setting (taken back by reloading the document).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_tapes.h"
#include "document/file_document.h"

namespace tally {
namespace {

// A headless document whose main tape holds `lineCount` lines of closed series, with its
// history started.
std::unique_ptr<TTlyFile> Document(int lineCount) {
    auto document = std::make_unique<TTlyFile>();
    bench::FillClosedSeries(document->MainTape().Lines(), lineCount);
    document->MainTape().SetFocusLine(lineCount / 2);
    document->History().BeginStep("Start");
    return document;
}

// What a small edit does to the lines: three entries changed and a line's properties. (The
// store's own insertion in the middle of a million lines moves the rows behind it, whatever
// the history does, so it would hide what recording costs.)
void ChangeFewLines(TLineStore& lines, LineIndex at, int round) {
    for (LineIndex line = at; line < at + 3; ++line) lines.SetEntries(line, bench::EntryText(round + line));
    lines.SetProperty(at, LineKey::kTableColumnId, round % 2 == 0 ? "A1" : "");
}

void BM_UndoRecordStep(benchmark::State& state) {
    const auto document = Document(static_cast<int>(state.range(0)));
    TLineStore& lines = document->MainTape().Lines();
    const LineIndex middle = lines.LineCount() / 2;
    int round = 0;
    for (auto _ : state) {
        document->History().BeginStep("Edit");
        ChangeFewLines(lines, middle, ++round);
    }
    state.counters["steps"] = static_cast<double>(document->History().StepCount());
}
BENCHMARK(BM_UndoRecordStep)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond);

// One Undo and one Redo per iteration.
void BM_UndoAndRedoStep(benchmark::State& state) {
    const auto document = Document(static_cast<int>(state.range(0)));
    TLineStore& lines = document->MainTape().Lines();
    ChangeFewLines(lines, lines.LineCount() / 2, 1);
    for (auto _ : state) {
        document->History().Undo();
        document->History().Redo();
    }
}
BENCHMARK(BM_UndoAndRedoStep)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// The history's memory after 200 small steps, beyond the document.
void BM_UndoMemoryOf200Steps(benchmark::State& state) {
    const auto document = Document(static_cast<int>(state.range(0)));
    TLineStore& lines = document->MainTape().Lines();
    for (auto _ : state) {
        for (int step = 0; step < 200; ++step) {
            document->History().BeginStep("Edit");
            ChangeFewLines(lines, lines.LineCount() / 2, step);
        }
        document->History().BeginStep("End");
    }
    state.counters["history_kB"] = static_cast<double>(document->History().Bytes()) / 1024.0;
}
BENCHMARK(BM_UndoMemoryOf200Steps)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A setting changed (the thousands separator): Undo and Redo reload the document.
void BM_UndoAndRedoSettingStep(benchmark::State& state) {
    const auto document = Document(static_cast<int>(state.range(0)));
    document->ShowThousands(!document->MainTape().ShowThousands());
    for (auto _ : state) {
        document->History().Undo();
        document->History().Redo();
    }
}
BENCHMARK(BM_UndoAndRedoSettingStep)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tally
