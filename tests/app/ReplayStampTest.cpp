// The automatic replay's time stamp: twelve-hour time with AM/PM on an English install,
// twenty-four-hour time otherwise; the hours around midnight and noon are where the two differ.
#include <gtest/gtest.h>

#include "app/ReplaySaves.h"

namespace {

TEST(ReplayStamp, TwelveHourOnAnEnglishInstallElseTwentyFour) {
    struct Case {
        int Hour, Minute, Second;
        bool English;
        const char* Stamp;
    };
    const Case cases[] = {
        {14, 7, 9, true, "2011-03-05 02_07_09PM"},
        {14, 7, 9, false, "2011-03-05 14_07_09"},
        {0, 0, 0, true, "2011-03-05 12_00_00AM"},
        {0, 0, 0, false, "2011-03-05 00_00_00"},
        {12, 30, 59, true, "2011-03-05 12_30_59PM"},
        {23, 59, 59, false, "2011-03-05 23_59_59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplayTimeStamp(2011, 3, 5, c.Hour, c.Minute, c.Second, c.English), c.Stamp);
}

} // namespace
