#pragma once
// The recovery folder ($XDG_STATE_HOME/tallyroll/recovery), which only its user may enter.
// Every run of the program holds a lock (flock) on a file of its own there, "<run>.lock", for as
// long as it runs; its copies are "<run>-<n>.recovery", n the serial of their document. <run> is
// "<process id>-<start time in ms>". The system lets go of a lock when its process ends, however
// it ends, so a copy whose run's lock can be taken was left by a run that is gone. Whoever takes
// that lock deals with the run's copies: two programs starting at once never both offer one,
// and a running program's copies are never offered.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tally {

class TRecoveryFolder {
public:
    explicit TRecoveryFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // Lets go of every lock it holds; this run's lock file stays unless Leave ran.
    ~TRecoveryFolder();
    TRecoveryFolder(const TRecoveryFolder&) = delete;
    TRecoveryFolder& operator=(const TRecoveryFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_; }
    // Makes the folder and takes this run's lock; answers why that failed, empty when it did not.
    std::string Claim(std::string run);
    bool Claimed() const { return ownLock_ >= 0; }
    const std::string& Run() const { return run_; }
    // Where this run keeps the copy of a document.
    std::filesystem::path CopyFile(std::uint64_t document) const;
    // This run ends normally (its copies are gone): its lock file goes.
    void Leave();

    // A run that is gone and left copies; this folder holds its lock until released.
    struct TLeftRun {
        std::string Run;
        std::vector<std::filesystem::path> Copies;
    };
    // The runs that are gone and left copies, their copies in name order; the lock files of
    // runs gone without copies are removed on the way.
    std::vector<TLeftRun> TakeLeftRuns();
    // Done with a left run: its lock is let go, and its lock file removed when none of its
    // copies is left.
    void ReleaseLeftRun(const TLeftRun& run);

    // The run a file of the folder belongs to, and whether it is a copy or a lock file; an
    // empty run for any other file.
    struct TFileOfRun {
        std::string Run;
        bool Copy = false;
    };
    static TFileOfRun RunOfFile(const std::string& fileName);

private:
    std::filesystem::path LockFile(const std::string& run) const;
    // Opens (or makes) a run's lock file and takes its lock; -1 when another process holds it.
    int TakeLock(const std::string& run, bool create) const;

    std::filesystem::path folder_;
    std::string run_;
    int ownLock_ = -1;
    std::map<std::string, int> leftLocks_;
};

// "<process id>-<start time in ms>" of this process.
std::string ThisRun();

}  // namespace tally
