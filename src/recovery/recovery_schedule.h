#pragma once
// When a document's recovery copy is written: shortly after the user stops changing it, and at
// least every so often while the changes go on. Driven by the time the caller gives, so a test
// can give its own.

#include <chrono>
#include <optional>

namespace tally {

using TRecoveryClock = std::chrono::steady_clock;

class TRecoverySchedule {
public:
    // Quiet this long after the last change, the changes are written.
    static constexpr std::chrono::seconds kQuietTime{2};
    // A change waits no longer than this for its copy, however long the changes go on.
    static constexpr std::chrono::seconds kLongestWait{30};

    // The document was seen changed at `now`.
    void Changed(TRecoveryClock::time_point now);
    // Whether a copy of the changes is due at `now`.
    bool Due(TRecoveryClock::time_point now) const;
    // A copy of every change so far was taken.
    void Taken() { firstUnwritten_.reset(); }

private:
    // The first change no copy holds yet, and the last one.
    std::optional<TRecoveryClock::time_point> firstUnwritten_;
    TRecoveryClock::time_point lastChange_{};
};

}  // namespace tally
