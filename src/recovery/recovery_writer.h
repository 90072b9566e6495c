#pragma once
// Writes recovery copies on a thread of its own: a large document's text is built from its
// snapshot and written there while the user goes on typing. Jobs are done in the order given,
// so a copy removed after it was written is not written again afterwards. The snapshots are
// freed on the thread that gave them, in TakeDone (TLineSnapshot).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/atomic_file.h"
#include "recovery/recovery_copy.h"
#include "tly/tly_file.h"

namespace tally {

class TRecoveryWriter {
public:
    TRecoveryWriter();
    // Does the jobs given first.
    ~TRecoveryWriter();
    TRecoveryWriter(const TRecoveryWriter&) = delete;
    TRecoveryWriter& operator=(const TRecoveryWriter&) = delete;

    // Writes the copy of the document (by its serial) into the file, through a temporary file.
    void Write(std::uint64_t document, std::filesystem::path file, TRecoveryCopyHeader header,
               TTlyDocumentSnapshot snapshot);
    // Removes the document's copy; a copy that is not there is no failure.
    void Remove(std::uint64_t document, std::filesystem::path file);

    struct TDone {
        std::uint64_t Document = 0;
        // False for a removal.
        bool Written = false;
        TFileResult Result;
    };
    // The jobs done since the last call.
    std::vector<TDone> TakeDone();
    // Waits until every job given is done.
    void WaitUntilIdle();

private:
    struct TJob {
        TDone Done;
        std::filesystem::path File;
        std::optional<TRecoveryCopyHeader> Header;
        std::optional<TTlyDocumentSnapshot> Snapshot;
    };
    void Give(TJob job);
    void Work();
    static TFileResult Carry(const TJob& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<TJob> queue_;
    std::vector<TJob> done_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tally
