// Group and grand totals kept current: Enter at the end of a tape that holds up to 1,000
// single-line group totals and 10 grand totals above the open series, and committing a changed
// entry in the tape's first series, which reaches the first group and grand total: once with
// those ranges, which grow with the tape, and once with ranges of a fixed size. Also Enter after
// a zero total at the end, which inserts a group total.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "bench_tapes.h"
#include "engine/lines/calc_params.h"
#include "engine/series/standard_series.h"
#include "engine/tape/calculator.h"
#include "engine/totals/total_manager.h"
#include "foundation/mediator.h"

namespace tally {
namespace {

// Up to 1,000 group totals spread over the whole tape, a grand total after every 100: the
// ranges grow with the tape.
bench::TRangeLayout SpreadRanges(int lineCount) {
    constexpr int kGroupTotals = 1000;
    const int seriesCount = std::max(1, (lineCount - 1) / bench::kSeriesLength);
    return {std::max(1, seriesCount / std::min(kGroupTotals, seriesCount)), 100, kGroupTotals};
}

// A group total after every 5 series and a grand total after every 4 group totals, however
// long the tape: the ranges keep their size.
constexpr bench::TRangeLayout kSmallRanges{5, 4, std::numeric_limits<int>::max()};

struct TTotalsDocument : ITotalTapes {
    TTotalsDocument(int lineCount, const bench::TRangeLayout& layout) {
        bench::FillSeriesWithTotals(tape.Lines(), lineCount, layout);
        tape.Hooks().ProcessPendingTotals = [this](TCalculator&) { totals.ProcessPendingTotals(); };
        tape.SetFocusLine(tape.LastLine());
    }
    TCalculator* TapeById(char id) override { return id == tape.TapeId() ? &tape : nullptr; }

    TStMediator bus;
    TCalculator tape{'t', &bus};
    TTotalManager totals{bus, *this};
};

void BM_EnterAtEndOfTapeWithTotals(benchmark::State& state) {
    const int lineCount = static_cast<int>(state.range(0));
    TTotalsDocument document(lineCount, SpreadRanges(lineCount));
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        document.tape.KeyPress('1');
        document.tape.KeyPress('2');
        const auto typed = Clock::now();
        document.tape.KeyPress(TapeChar::kEnter);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - typed).count());
    }
    state.counters["lines"] = static_cast<double>(document.tape.Lines().LineCount());
}

// Enter on the empty last line after a zero total inserts a group total of the series before
// it (typed and closed untimed just before).
void BM_EnterInsertsGroupTotalAtEnd(benchmark::State& state) {
    const int lineCount = static_cast<int>(state.range(0));
    TTotalsDocument document(lineCount, SpreadRanges(lineCount));
    using Clock = std::chrono::steady_clock;
    // "5", Enter, Zero Total, then the timed Enter that inserts the group total; its seconds.
    const auto insertGroupTotal = [&document] {
        document.tape.KeyPress('5');
        document.tape.KeyPress(TapeChar::kEnter);
        document.tape.ZeroTotal();
        const auto closed = Clock::now();
        document.tape.KeyPress(TapeChar::kEnter);
        return std::chrono::duration<double>(Clock::now() - closed).count();
    };
    // The first one asks the tape's index of entry lines, which is built then, once for the
    // whole tape (see docs/performance.md): it is reported apart.
    state.counters["first_ms"] = insertGroupTotal() * 1e3;
    for (auto _ : state) state.SetIterationTime(insertGroupTotal());
    if (!document.tape.Lines().HasKind(document.tape.LastLine() - 1, LineKind::kGroupTrailing)) {
        state.SkipWithError("Enter inserted no group total");
    }
    state.counters["lines"] = static_cast<double>(document.tape.Lines().LineCount());
}

// Commits a changed entry in the tape's first series; the post-edit pass recalculates the first
// group and grand total, which hold it.
void CommitEntriesInFirstSeries(benchmark::State& state, const bench::TRangeLayout& layout) {
    TTotalsDocument document(static_cast<int>(state.range(0)), layout);
    document.tape.SetFocusLine(0);
    int value = 100;
    for (auto _ : state) {
        const std::string entry = "+" + std::to_string(value++ % 900 + 100) + ".00";
        document.tape.StandardSeries().CommitEntry(0, entry);
        document.tape.PostEditPass();
    }
    state.counters["lines"] = static_cast<double>(document.tape.Lines().LineCount());
}

void BM_CommitEntryInFirstSeries(benchmark::State& state) {
    CommitEntriesInFirstSeries(state, SpreadRanges(static_cast<int>(state.range(0))));
}

void BM_CommitEntryInFirstSeriesSmallRanges(benchmark::State& state) { CommitEntriesInFirstSeries(state, kSmallRanges); }

BENCHMARK(BM_EnterAtEndOfTapeWithTotals)->Arg(1000)->Arg(100000)->Arg(1000000)->Iterations(200)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnterInsertsGroupTotalAtEnd)->Arg(1000)->Arg(100000)->Arg(1000000)->Iterations(200)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitEntryInFirstSeries)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitEntryInFirstSeriesSmallRanges)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tally
