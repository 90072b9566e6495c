// Keeping the copies: the documents looked at every tick, copies written and removed.

#include "recovery/recovery_manager.h"

#include <unistd.h>

#include "document/file_document.h"
#include "file_manager/file_manager.h"
#include "foundation/notifications/notifier.h"
#include "foundation/text_encoding.h"
#include "platform/settings_locations.h"

namespace tally {

namespace {

// Whole seconds of the system clock since 1970; the default WallTime, stamped into each copy's
// header as the time it was written.
std::int64_t SecondsSince1970() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// None when the platform gives no user state directory; otherwise its "recovery" subfolder.
std::optional<std::filesystem::path> SystemRecoveryFolder() {
    const std::optional<std::filesystem::path> state = SystemSettingsLocations().UserStateDir();
    if (!state) return std::nullopt;
    return *state / "recovery";
}

// folder_ is built from setup_.Folder, which holds the moved-in setup because setup_ is declared
// before folder_.
TRecoveryManager::TRecoveryManager(TFileManager& files, TRecoverySetup setup)
    : files_(files), setup_(std::move(setup)), folder_(setup_.Folder) {
    // Filled in before any Watch can run, so Watch calls WallTime without checking it.
    if (!setup_.WallTime) setup_.WallTime = SecondsSince1970;
    // When the claim fails, failure_ keeps the reason and Active stays false, so Tick, Leave and
    // OfferLeftCopies do nothing.
    failure_ = folder_.Claim(setup_.Run.empty() ? ThisRun() : setup_.Run);
}

TRecoveryManager::~TRecoveryManager() = default;

std::filesystem::path TRecoveryManager::CopyFile(const TTlyFile& document) const {
    return folder_.CopyFile(document.Serial());
}

void TRecoveryManager::Tick() {
    if (!Active()) return;
    // Writer results are taken first, so a write that has just ended clears Writing before Watch
    // decides again on this tick.
    TakeDone();
    const TRecoveryClock::time_point now = setup_.Now();
    // Every mark is cleared and then set again for each open document; an entry still unmarked
    // after the loop belongs to a document that is no longer open.
    for (auto& [serial, watched] : watched_) watched.Seen = false;
    for (const TOpenFileInfo& file : files_.OpenFiles()) {
        TTlyFile* document = files_.DocumentByNumber(file.FileNumber);
        // operator[] makes a fresh entry for a document seen for the first time.
        TWatched& watched = watched_[document->Serial()];
        watched.Seen = true;
        Watch(*document, file, watched, now);
    }
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (it->second.Seen) {
            ++it;
            continue;
        }
        // Drop queues the removal of a closed document's copy before the entry itself is erased.
        Drop(it->first, it->second);
        it = watched_.erase(it);
    }
}

void TRecoveryManager::Watch(TTlyFile& document, const TOpenFileInfo& file, TWatched& watched,
                             TRecoveryClock::time_point now) {
    // What Close would not ask about has nothing to recover: no change, or an untitled
    // document emptied again.
    if (!file.Modified || (file.Untitled && file.Empty)) {
        Drop(document.Serial(), watched);
        return;
    }
    const std::uint64_t stamp = document.ChangeStamp();
    // A new change stamp restarts the quiet time: stamp 7 on the last tick and 8 now calls
    // Changed(now), while an unchanged 8 leaves the schedule running.
    if (!watched.Watching || stamp != watched.Stamp) {
        watched.Watching = true;
        watched.Stamp = stamp;
        watched.Schedule.Changed(now);
    }
    // At most one write per document is in flight. A due copy found while one is writing waits,
    // still due, until TakeDone clears Writing.
    if (watched.Writing || !watched.Schedule.Due(now)) return;
    watched.Name = file.Untitled ? "Untitled" : file.ShortName;
    // An untitled document's header gets an empty file name, which the start-up offer shows as
    // "Untitled".
    TRecoveryCopyHeader header{file.Untitled ? std::string() : file.FileName, setup_.WallTime(), ::getpid()};
    writer_.Write(document.Serial(), folder_.CopyFile(document.Serial()), std::move(header),
                  TlyDocumentSnapshot(document));
    // Taken clears the first unwritten change, so Due stays false until the next new stamp.
    watched.Schedule.Taken();
    watched.Writing = true;
    watched.CopyKept = true;
}

void TRecoveryManager::Drop(std::uint64_t document, TWatched& watched) {
    // A removal is queued only when a copy was written or is pending; since the writer keeps
    // order, it runs after that pending write. The reset clears Watching, so the next change
    // starts a new schedule.
    if (watched.CopyKept) writer_.Remove(document, folder_.CopyFile(document));
    watched = TWatched{};
}

void TRecoveryManager::TakeDone() {
    for (const TRecoveryWriter::TDone& done : writer_.TakeDone()) {
        const auto found = watched_.find(done.Document);
        // Removals, and results for documents no longer watched, change nothing here.
        if (!done.Written || found == watched_.end()) continue;
        TWatched& watched = found->second;
        watched.Writing = false;
        // A success allows the next failure to be explained again; within a run of failures only
        // the first is shown.
        if (done.Result) {
            watched.FailureShown = false;
        } else if (!watched.FailureShown) {
            watched.FailureShown = true;
            Notifier().ExplainAndBeep("Cannot write the recovery copy of \"" + FileNameText(watched.Name) + "\" (" +
                                      done.Result.Reason + ").  Until one is written, the unsaved changes would " +
                                      "be lost if Tallyroll or the computer stopped.");
            Notifier().ShowLastExplanation();
        }
    }
}

void TRecoveryManager::Settle() {
    // Waiting first means TakeDone sees every job given so far.
    writer_.WaitUntilIdle();
    TakeDone();
}

void TRecoveryManager::Leave() {
    if (!Active()) return;
    for (auto& [serial, watched] : watched_) Drop(serial, watched);
    watched_.clear();
    // Every removal has run before the lock file goes; the results are not needed any more and are
    // discarded.
    writer_.WaitUntilIdle();
    writer_.TakeDone();
    folder_.Leave();
}

}  // namespace tally
