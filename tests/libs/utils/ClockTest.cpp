#include <gtest/gtest.h>

#include "interfaces/Clock.h"
#include "platform/Clock.h"

namespace {

// Every case runs on the virtual clock, from a start of 0 so that "time 0" is covered too.
class VirtualTime : public testing::Test {
protected:
    void SetUp() override { platform::UseVirtualClock(true, 0); }
    void TearDown() override { platform::UseVirtualClock(false); }
};

using ClockCTest = VirtualTime;
using StampClockTest = VirtualTime;

} // namespace

TEST_F(ClockCTest, StartsOnlyWhenStartedAndRunsAtItsSpeed) {
    ClockC clock;
    EXPECT_FALSE(clock.HasStarted());
    EXPECT_EQ(clock.GetAbsoluteTime(), 0);
    clock.Start(); // at virtual time 0
    EXPECT_TRUE(clock.HasStarted());
    platform::AdvanceClock(400);
    EXPECT_EQ(clock.GetAbsoluteTime(), 400);

    ClockC fast(2.0f);
    fast.Speedup(1.5f);
    fast.Start();
    platform::AdvanceClock(100);
    EXPECT_EQ(fast.GetAbsoluteTime(), 300);
    ClockC copy = fast;
    EXPECT_TRUE(copy.HasStarted());
    EXPECT_EQ(copy.GetAbsoluteTime(), 300);
}

TEST_F(StampClockTest, CountsStampsAndTimesTheLastOne) {
    platform::AdvanceClock(1000);
    StampClock clock;
    EXPECT_EQ(clock.NumStamps(3), 0);
    clock.Stamp(3);
    platform::AdvanceClock(120);
    clock.Stamp(3);
    platform::AdvanceClock(30);
    EXPECT_EQ(clock.NumStamps(3), 2);
    EXPECT_EQ(clock.LastStamp(3), 30u);
    EXPECT_EQ(clock.NumStamps(4), 0);
    clock.Stamp(16);
    EXPECT_EQ(clock.NumStamps(16), 1);

    // Outside the table nothing is kept and nothing breaks.
    clock.Stamp(-1);
    clock.Stamp(StampClock::MaxIds);
    EXPECT_EQ(clock.NumStamps(StampClock::MaxIds), 0);
    EXPECT_GT(clock.LastStamp(-1), 500u);
}

TEST_F(StampClockTest, AClearedIdOpensAFiveHundredMillisecondGateHalfASecondLater) {
    platform::AdvanceClock(70000);
    StampClock clock;
    clock.Stamp(0);
    platform::AdvanceClock(10000);
    clock.ClearStamps(0);
    EXPECT_EQ(clock.NumStamps(0), 0);
    EXPECT_LE(clock.LastStamp(0), 500u); // closed right after the clear
    platform::AdvanceClock(500);
    EXPECT_LE(clock.LastStamp(0), 500u);
    platform::AdvanceClock(1);
    EXPECT_GT(clock.LastStamp(0), 500u);

    // A fresh clock behaves as if cleared when it was made.
    StampClock fresh;
    EXPECT_LE(fresh.LastStamp(0), 500u);
    platform::AdvanceClock(501);
    EXPECT_GT(fresh.LastStamp(0), 500u);
}

TEST_F(StampClockTest, SurvivesTheTickCountWrapping) {
    platform::UseVirtualClock(true, 0xFFFFFFFFull - 100);
    StampClock clock;
    clock.Stamp(1);
    platform::AdvanceClock(300);
    EXPECT_EQ(clock.LastStamp(1), 300u);
}
