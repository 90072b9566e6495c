#include "recovery/recovery_folder.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tally {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCopySuffix = ".recovery";
constexpr std::string_view kLockSuffix = ".lock";
// More files than any number of runs leaves; the rest are not looked at.
constexpr int kMaxFilesLookedAt = 10000;

// Twenty digits bound the length, so a run or document number is never longer than the largest
// 64-bit value.
bool IsDigits(std::string_view text) {
    return !text.empty() && text.size() <= 20 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "<process id>-<start time in ms>".
bool IsRun(std::string_view text) {
    const std::size_t dash = text.find('-');
    // The first dash splits the text, so "12-34-5" is no run: its second part "34-5" is not all
    // digits.
    return dash != std::string_view::npos && IsDigits(text.substr(0, dash)) && IsDigits(text.substr(dash + 1));
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a symbolic link named like a copy or lock is
    // skipped.
    return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

}  // namespace

std::string ThisRun() {
    const auto started = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return std::to_string(::getpid()) + "-" + std::to_string(started.count());
}

TRecoveryFolder::~TRecoveryFolder() {
    if (ownLock_ >= 0) ::close(ownLock_);
    // Closing a descriptor drops its flock, so runs that were taken over become free again without
    // their files being deleted.
    for (const auto& [run, fd] : leftLocks_) ::close(fd);
}

TRecoveryFolder::TFileOfRun TRecoveryFolder::RunOfFile(const std::string& fileName) {
    const std::string_view name = fileName;
    if (name.ends_with(kLockSuffix)) {
        const std::string_view run = name.substr(0, name.size() - kLockSuffix.size());
        return IsRun(run) ? TFileOfRun{std::string(run), false} : TFileOfRun{};
    }
    if (!name.ends_with(kCopySuffix)) return {};
    const std::string_view stem = name.substr(0, name.size() - kCopySuffix.size());
    const std::size_t dash = stem.rfind('-');
    // rfind splits off the document number, since the run itself holds a dash:
    // "123-456-7.recovery" gives run "123-456".
    if (dash == std::string_view::npos || !IsRun(stem.substr(0, dash)) || !IsDigits(stem.substr(dash + 1))) return {};
    return {std::string(stem.substr(0, dash)), true};
}

fs::path TRecoveryFolder::LockFile(const std::string& run) const { return folder_ / (run + std::string(kLockSuffix)); }

fs::path TRecoveryFolder::CopyFile(std::uint64_t document) const {
    return folder_ / (run_ + "-" + std::to_string(document) + std::string(kCopySuffix));
}

int TRecoveryFolder::TakeLock(const std::string& run, bool create) const {
    const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0);
    const int fd = ::open(LockFile(run).c_str(), flags, 0600);
    if (fd < 0) return -1;
    struct stat status {};
    // LOCK_NB makes flock fail at once on a lock held by a live run, so that run is never taken
    // over.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string TRecoveryFolder::Claim(std::string run) {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) return "the folder cannot be made: " + error.message();
    // The copies hold the user's documents: nobody else may look into the folder.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, error);
    // O_EXCL makes Claim fail when a lock file with this run's name already exists, so two
    // processes never share one run's lock.
    const int fd = ::open(LockFile(run).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return "the lock file cannot be made: " + std::generic_category().message(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return "the lock file cannot be locked: " + std::generic_category().message(errno);
    }
    ownLock_ = fd;
    run_ = std::move(run);
    return {};
}

void TRecoveryFolder::Leave() {
    if (ownLock_ < 0) return;
    ::unlink(LockFile(run_).c_str());
    ::close(ownLock_);
    ownLock_ = -1;
}

std::vector<TRecoveryFolder::TLeftRun> TRecoveryFolder::TakeLeftRuns() {
    std::map<std::string, std::vector<fs::path>> copies;
    std::vector<std::string> lockFiles;
    std::error_code error;
    int looked = 0;
    // The scan stops at kMaxFilesLookedAt entries or at an iterator error, keeping what was
    // gathered by then.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end && looked < kMaxFilesLookedAt;
         it.increment(error), ++looked) {
        const TFileOfRun file = RunOfFile(it->path().filename().string());
        // This run's own files, runs already taken over and anything that is not a plain file are
        // skipped.
        if (file.Run.empty() || file.Run == run_ || leftLocks_.contains(file.Run) || !IsRegularFile(it->path())) {
            continue;
        }
        if (file.Copy) {
            copies[file.Run].push_back(it->path());
        } else {
            lockFiles.push_back(file.Run);
        }
    }
    std::vector<TLeftRun> left;
    for (auto& [run, files] : copies) {
        // create is true because a run may have left copies without its lock file; making it here
        // holds those copies until they are released.
        const int fd = TakeLock(run, true);
        if (fd < 0) continue;
        leftLocks_[run] = fd;
        // Paths sort as text, so document 10 of a run comes before document 2.
        std::sort(files.begin(), files.end());
        left.push_back({run, std::move(files)});
    }
    for (const std::string& run : lockFiles) {
        // A lock file of a run with copies is either held now or belongs to a live run, so only
        // runs without copies are cleaned up.
        if (copies.contains(run)) continue;
        if (const int fd = TakeLock(run, false); fd >= 0) {
            ::unlink(LockFile(run).c_str());
            ::close(fd);
        }
    }
    return left;
}

void TRecoveryFolder::ReleaseLeftRun(const TLeftRun& run) {
    const auto lock = leftLocks_.find(run.Run);
    if (lock == leftLocks_.end()) return;
    // The lock file goes only once none of the run's copies is still a regular file, so a run with
    // copies left stays visible to a later scan.
    if (std::none_of(run.Copies.begin(), run.Copies.end(), IsRegularFile)) ::unlink(LockFile(run.Run).c_str());
    ::close(lock->second);
    leftLocks_.erase(lock);
}

}  // namespace tally
