#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "platform/Clock.h"

TEST(Clock, VirtualClockMovesOnlyWhenAdvancedOrSlept) {
    const vxtest::VirtualClock virtualTime(1000);
    EXPECT_EQ(GetTickCount(), 1000u);
    platform::AdvanceClock(250);
    EXPECT_EQ(timeGetTime(), 1250u);
    Sleep(50);
    EXPECT_EQ(GetTickCount(), 1300u);
    LARGE_INTEGER c{}, f{};
    ASSERT_TRUE(QueryPerformanceCounter(&c));
    ASSERT_TRUE(QueryPerformanceFrequency(&f));
    EXPECT_EQ(c.QuadPart / (f.QuadPart / 1000), 1300);
    platform::UseVirtualClock(false); // the switch back itself, which the guard makes again at the end
    EXPECT_FALSE(platform::IsVirtualClock());
}
