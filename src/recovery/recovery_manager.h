#pragma once
// TRecoveryManager: keeps a recovery copy of every open document that has unsaved changes, and
// offers at start-up the copies that runs which ended without removing them left behind.
//
// The window only calls Tick every kTickInterval; the manager decides what is written when
// (TRecoverySchedule): a copy about 2 s after the user stops changing a document, and at least
// every 30 s while the changes go on. Writing takes a snapshot of the document (a pointer per 512
// lines and the few kB besides them) and the writer's thread builds the text and writes it. A
// document saved, closed, or undone back to its saved state loses its copy at the next tick;
// Leave, as the program ends normally, removes every copy of the run.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "recovery/recovery_folder.h"
#include "recovery/recovery_schedule.h"
#include "recovery/recovery_writer.h"

namespace tally {

class TFileManager;
class TTlyFile;
struct TOpenFileInfo;

struct TRecoverySetup {
    // The recovery folder: $XDG_STATE_HOME/tallyroll/recovery.
    std::filesystem::path Folder;
    // The clock of the schedule, and the time a copy says it was written (seconds since 1970);
    // tests give their own.
    std::function<TRecoveryClock::time_point()> Now = [] { return TRecoveryClock::now(); };
    std::function<std::int64_t()> WallTime;
    // This run's name in the folder; ThisRun() when empty.
    std::string Run;
};

inline constexpr std::string_view kRecoveryCaption = "Tallyroll - Recover Unsaved Changes";

// This user's recovery folder, $XDG_STATE_HOME/tallyroll/recovery (default
// ~/.local/state/tallyroll/recovery); none without a usable home.
std::optional<std::filesystem::path> SystemRecoveryFolder();

class TRecoveryManager {
public:
    static constexpr std::chrono::milliseconds kTickInterval{250};

    // Claims the folder for this run; when that fails no copy is kept (Failure says why).
    TRecoveryManager(TFileManager& files, TRecoverySetup setup);
    // Waits for the writes under way; the copies stay, as after a crash, unless Leave ran.
    ~TRecoveryManager();
    TRecoveryManager(const TRecoveryManager&) = delete;
    TRecoveryManager& operator=(const TRecoveryManager&) = delete;

    bool Active() const { return folder_.Claimed(); }
    const std::string& Failure() const { return failure_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    // Where the copy of an open document is kept.
    std::filesystem::path CopyFile(const TTlyFile& document) const;

    // Looks at every open document: writes the copies due, removes those of documents saved,
    // closed or back at their saved state, and explains a copy that could not be written.
    void Tick();
    // The program ends normally: every copy of this run goes, and its lock file with them.
    void Leave();
    // Waits for the writer and takes in what it did (tests, the benchmark).
    void Settle();

    // Start-up: names each copy that a run gone before left (the document's file name or
    // "Untitled", and when it was written) and asks: Yes restores it as a changed document
    // (its file untouched until saved), No discards it, Cancel keeps it for the next start. A
    // damaged copy is explained, never opened, and the user may discard it.
    void OfferLeftCopies();

private:
    struct TWatched {
        // Seen changed since it was last seen unchanged (or first seen), with this stamp.
        bool Watching = false;
        std::uint64_t Stamp = 0;
        TRecoverySchedule Schedule;
        // A copy is (or is being) written.
        bool CopyKept = false;
        bool Writing = false;
        // A failed write was explained; the next failure is not, until a write succeeds.
        bool FailureShown = false;
        bool Seen = false;
        // The document's name as the user knows it, for a failure the writer reports later.
        std::string Name;
    };

    void Watch(TTlyFile& document, const TOpenFileInfo& file, TWatched& watched, TRecoveryClock::time_point now);
    void Drop(std::uint64_t document, TWatched& watched);
    void TakeDone();
    void Offer(const std::filesystem::path& copy);

    TFileManager& files_;
    TRecoverySetup setup_;
    TRecoveryFolder folder_;
    std::string failure_;
    TRecoveryWriter writer_;
    // By document serial.
    std::map<std::uint64_t, TWatched> watched_;
};

}  // namespace tally
