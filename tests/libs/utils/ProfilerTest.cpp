/*
 * Drives the frame profiler on a virtual clock, which makes the frame times exact, and checks its
 * median and longest frame.
 */
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "interfaces/Profiler.h"
#include "platform/Clock.h"

TEST(Profiler, ReportsTheMedianAndTheLongestOfTheLastFrames) {
    const vxtest::VirtualClock virtualTime(1000);
    Profiler profiler;
    EXPECT_FLOAT_EQ(profiler.GetMedian(), 0.0f);
    profiler.SetNextFrame();  // the first call only starts the count
    for (int ms : {10, 30, 20, 50})
        platform::AdvanceClock(ms), profiler.SetNextFrame();
    // Sorted, the frames are 10, 20, 30 and 50, so the median is the mean of the middle two: (20 +
    // 30) / 2 = 25.
    EXPECT_FLOAT_EQ(profiler.GetMedian(), 25.0f);
    EXPECT_FLOAT_EQ(profiler.GetHigh(), 50.0f);
    // Only the last 40 frames count.
    for (int i = 0; i < Profiler::Samples; ++i)
        platform::AdvanceClock(16), profiler.SetNextFrame();
    EXPECT_FLOAT_EQ(profiler.GetHigh(), 16.0f);
    Profiler copy;
    copy = profiler;
    EXPECT_FLOAT_EQ(copy.GetMedian(), 16.0f);
}
