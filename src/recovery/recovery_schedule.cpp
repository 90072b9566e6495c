/*
 * Decides when a document's copy is due: Changed records the first and last unwritten change, Due
 * compares them with both limits, Taken resets.
 */
#include "recovery/recovery_schedule.h"

namespace tally {

void TRecoverySchedule::Changed(TRecoveryClock::time_point now) {
    if (!firstUnwritten_) firstUnwritten_ = now;
    lastChange_ = now;
}

bool TRecoverySchedule::Due(TRecoveryClock::time_point now) const {
    return firstUnwritten_ && (now - lastChange_ >= kQuietTime || now - *firstUnwritten_ >= kLongestWait);
}

}  // namespace tally
