#include <gtest/gtest.h>

#include "platform/Clock.h"

TEST(Clock, VirtualClockMovesOnlyWhenAdvancedOrSlept) {
    platform::UseVirtualClock(true, 1000);
    EXPECT_EQ(GetTickCount(), 1000u);
    platform::AdvanceClock(250);
    EXPECT_EQ(timeGetTime(), 1250u);
    Sleep(50);
    EXPECT_EQ(GetTickCount(), 1300u);
    LARGE_INTEGER c{}, f{};
    ASSERT_TRUE(QueryPerformanceCounter(&c));
    ASSERT_TRUE(QueryPerformanceFrequency(&f));
    EXPECT_EQ(c.QuadPart / (f.QuadPart / 1000), 1300);
    platform::UseVirtualClock(false);
    EXPECT_FALSE(platform::IsVirtualClock());
}
