/*
 * Carries out recovery jobs on one worker thread. Write and Remove put jobs on queue_ under
 * mutex_. Work takes them in the order given and carries each with the lock released, then moves
 * it to done_ for TakeDone to collect. busy_ and an empty queue together tell WaitUntilIdle that
 * nothing is under way. The destructor sets stopping_ and joins, and Work returns only once the
 * queue is empty, so jobs already given still run.
 */
#include "recovery/recovery_writer.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace tally {

// The thread starts at once, so it relies on the mutex, condition variables and queue being built
// before it; thread_ is declared after all of them.
TRecoveryWriter::TRecoveryWriter() : thread_([this] { Work(); }) {}

TRecoveryWriter::~TRecoveryWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void TRecoveryWriter::Write(std::uint64_t document, std::filesystem::path file, TRecoveryCopyHeader header,
                            TTlyDocumentSnapshot snapshot) {
    Give({{document, true, {}}, std::move(file), std::move(header), std::move(snapshot)});
}

void TRecoveryWriter::Remove(std::uint64_t document, std::filesystem::path file) {
    Give({{document, false, {}}, std::move(file), std::nullopt, std::nullopt});
}

void TRecoveryWriter::Give(TJob job) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::vector<TRecoveryWriter::TDone> TRecoveryWriter::TakeDone() {
    std::vector<TJob> jobs;
    {
        const std::lock_guard lock(mutex_);
        // The swap takes every finished job in one short lock; the jobs, with their snapshots, are
        // destroyed here on the caller's thread when the local vector goes.
        jobs.swap(done_);
    }
    std::vector<TDone> done;
    done.reserve(jobs.size());
    for (TJob& job : jobs) done.push_back(std::move(job.Done));
    return done;
}

void TRecoveryWriter::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

TFileResult TRecoveryWriter::Carry(const TJob& job) {
    if (job.Snapshot) return WriteFileAtomically(job.File, RecoveryCopyText(*job.Header, job.Snapshot->Text()));
    // A copy that is already gone (ENOENT) counts as removed; any other unlink error becomes a
    // failure with the system's text.
    if (::unlink(job.File.c_str()) != 0 && errno != ENOENT) {
        return TFileResult::Failure(std::generic_category().message(errno));
    }
    return {};
}

void TRecoveryWriter::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Woken with an empty queue can only mean stopping_, so the thread ends only after every
        // queued job is carried out.
        if (queue_.empty()) return;
        TJob job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // The lock is released while the file is built and written, so Give and TakeDone are not
        // held up by a long write.
        lock.unlock();
        job.Done.Result = Carry(job);
        lock.lock();
        done_.push_back(std::move(job));
        busy_ = false;
        // idle_ is notified only when the queue is empty and busy_ has been cleared, which is
        // exactly what WaitUntilIdle's predicate checks.
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace tally
