// Recovery copies by tape length: what a copy costs the window's thread (the tick that finds it
// due takes the document's snapshot and hands it to the writer), what the first key after it
// costs while the writer still holds the snapshot (the store copies the block of 512 rows it
// changes), and, for comparison, the writer's own time to build and write the copy. Each is
// timed by hand around what it measures, 20 times: the writer's work between two would make
// the usual number of rounds take hours.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

#include "bench_tapes.h"
#include "document/file_document.h"
#include "file_manager/file_manager.h"
#include "recovery/recovery_manager.h"

namespace tally {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A run of the program with one document of `lineCount` lines of closed series, changed, and
// its recovery manager on a clock of its own, in a folder of its own.
class TRecoveryRun {
public:
    explicit TRecoveryRun(int lineCount) {
        std::string pattern = (fs::temp_directory_path() / "bench_recovery_XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        bench::FillClosedSeries(Lines(), lineCount);
        files_.Visible().SetStructureModified();
        TRecoverySetup setup;
        setup.Folder = folder_ / "recovery";
        setup.Now = [this] { return now_; };
        manager_ = std::make_unique<TRecoveryManager>(files_, std::move(setup));
    }
    ~TRecoveryRun() {
        manager_.reset();
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    TLineStore& Lines() { return files_.Visible().MainTape().Lines(); }
    TRecoveryManager& Manager() { return *manager_; }
    // A change, then quiet long enough for its copy: the tick that writes it, timed.
    double TickThatWrites(int round) {
        Lines().SetEntries(Lines().LastLine() - 1, bench::EntryText(round));
        manager_->Tick();
        now_ += TRecoverySchedule::kQuietTime;
        const Clock::time_point start = Clock::now();
        manager_->Tick();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    fs::path folder_;
    TFileManager files_{TFileManagerSetup{}};
    TRecoveryClock::time_point now_{};
    std::unique_ptr<TRecoveryManager> manager_;
};

void BM_RecoveryTickThatWritesACopy(benchmark::State& state) {
    TRecoveryRun run(static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        state.SetIterationTime(run.TickThatWrites(++round));
        run.Manager().Settle();
    }
}
BENCHMARK(BM_RecoveryTickThatWritesACopy)
    ->RangeMultiplier(10)->Range(1000, 1000000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Rounds of a copy handed over by the tick, then `timed` (timed by hand) while the writer
// holds the snapshot, then the writer waited for.
template <class Timed>
void AfterTheTick(benchmark::State& state, Timed timed) {
    TRecoveryRun run(static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        run.TickThatWrites(++round);
        const Clock::time_point start = Clock::now();
        timed(run, round);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        run.Manager().Settle();
    }
}

// The key typed right after the tick.
void BM_RecoveryKeyWhileTheCopyIsWritten(benchmark::State& state) {
    AfterTheTick(state, [](TRecoveryRun& run, int round) {
        run.Lines().SetEntries(run.Lines().LastLine(), bench::EntryText(round));
    });
}
BENCHMARK(BM_RecoveryKeyWhileTheCopyIsWritten)
    ->RangeMultiplier(10)->Range(1000, 1000000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The worst case of a command meanwhile: a line removed in the middle moves every row behind
// it, so every block behind it is copied first.
void BM_RecoveryMiddleLineRemovedWhileTheCopyIsWritten(benchmark::State& state) {
    AfterTheTick(state, [](TRecoveryRun& run, int) { run.Lines().RemoveLines(run.Lines().LineCount() / 2); });
}
BENCHMARK(BM_RecoveryMiddleLineRemovedWhileTheCopyIsWritten)
    ->RangeMultiplier(10)->Range(1000, 1000000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with no copy being written, for comparison.
void BM_RecoveryMiddleLineRemovedWithNoCopy(benchmark::State& state) {
    TRecoveryRun run(static_cast<int>(state.range(0)));
    for (auto _ : state) run.Lines().RemoveLines(run.Lines().LineCount() / 2);
}
BENCHMARK(BM_RecoveryMiddleLineRemovedWithNoCopy)
    ->RangeMultiplier(10)->Range(1000, 1000000)->Iterations(20)->Unit(benchmark::kMillisecond);

// The writer's thread: the copy's text built from the snapshot and written through a temporary
// file (synced), while the window's thread waits here only to time it.
void BM_RecoveryWriterBuildsAndWritesTheCopy(benchmark::State& state) {
    AfterTheTick(state, [](TRecoveryRun& run, int) { run.Manager().Settle(); });
}
BENCHMARK(BM_RecoveryWriterBuildsAndWritesTheCopy)
    ->RangeMultiplier(10)->Range(1000, 1000000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tally
