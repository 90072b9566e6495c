// When copies are due, on a clock of the test's own: 2 s after the last change, and every 30 s
// while changes go on.

#include <gtest/gtest.h>

#include "recovery/recovery_schedule.h"

namespace tally {
namespace {

using namespace std::chrono_literals;

const TRecoveryClock::time_point kStart{};

TEST(RecoverySchedule, ACopyIsDueTwoSecondsAfterTheLastChange) {
    TRecoverySchedule schedule;
    EXPECT_FALSE(schedule.Due(kStart + 1h)) << "nothing changed";
    schedule.Changed(kStart);
    EXPECT_FALSE(schedule.Due(kStart + 1999ms));
    EXPECT_TRUE(schedule.Due(kStart + 2s));
    // Another change before the copy was taken moves it on.
    schedule.Changed(kStart + 1500ms);
    EXPECT_FALSE(schedule.Due(kStart + 3s));
    EXPECT_TRUE(schedule.Due(kStart + 3500ms));
    schedule.Taken();
    EXPECT_FALSE(schedule.Due(kStart + 1h)) << "nothing changed since the copy";
}

TEST(RecoverySchedule, ChangesThatGoOnAreWrittenEveryThirtySeconds) {
    TRecoverySchedule schedule;
    std::vector<int> copies;
    // A change every second for two minutes; a copy is taken whenever one is due.
    for (int second = 0; second < 120; ++second) {
        const TRecoveryClock::time_point now = kStart + std::chrono::seconds(second);
        if (schedule.Due(now)) {
            schedule.Taken();
            copies.push_back(second);
        }
        schedule.Changed(now);
    }
    EXPECT_EQ(copies, (std::vector<int>{30, 60, 90}));
    EXPECT_TRUE(schedule.Due(kStart + 121s)) << "the last changes, once quiet";
}

}  // namespace
}  // namespace tally
