/*
 * Checks progress reports while loading and the clock that drives animations. Reports reach a
 * receiver only between BeginLoadStatus and EndLoadStatus and return false outside that span. The
 * animation clock adds up the platform clock's advances and does not follow it backwards.
 */
#include "libs/animator/AnimatorTestSupport.h"

#include <string>
#include <vector>

#include "interfaces/LoadStatus.h"
#include "interfaces/UtilFunctions.h"

namespace {

class RecordingStatus : public LoadStatus {
public:
    bool Update(float fraction, const char* sourceFile, int sourceLine) override {
        // Five characters are kept, so 0.5 becomes "0.500" and -0.02 becomes "-0.02".
        Reports.push_back(std::to_string(fraction).substr(0, 5) + " " + sourceFile + ":" + std::to_string(sourceLine));
        return !Aborted;
    }
    void SetMessage(int) override {}
    void SetRange(float, float) override {}
    bool IsAborted() override { return Aborted; }
    BYTE GetFlag() override { return m_Flag; }
    void SetFlag(BYTE flag) override { m_Flag = flag; }

    std::vector<std::string> Reports;
    bool Aborted = false;
};

} // namespace

TEST(LoadStatusReports, GoToTheInstalledReceiverUntilTheyEnd) {
    RecordingStatus status;
    EXPECT_FALSE(UpdateStatus(0.5f, ".\\GameShell.cpp", 1));  // none installed
    BeginLoadStatus(&status);
    EXPECT_TRUE(UpdateStatus(-0.02f, ".\\SessionShell", 96));
    status.Aborted = true;
    // The false comes from the aborted receiver, which still records the report.
    EXPECT_FALSE(UpdateStatus(0.5f, ".\\GameShell.cpp", 1196));
    EndLoadStatus();
    EndLoadStatus();  // harmless when already ended
    EXPECT_FALSE(UpdateStatus(1.0f, ".\\AppShell", 7));
    EXPECT_EQ(status.Reports, (std::vector<std::string>{"-0.02 .\\SessionShell:96", "0.500 .\\GameShell.cpp:1196"}));
}

TEST_F(AnimationTest, TheAnimationClockFollowsThePlatformClockForwardOnly) {
    UpdateGlobalClock();
    const std::uint64_t start = animator::ClockNow();
    EXPECT_EQ(GetGlobalFrameTickCount(), GetTickCount());
    platform::AdvanceClock(40);
    UpdateGlobalClock();
    EXPECT_EQ(animator::ClockNow(), start + 40);
    EXPECT_EQ(GetGlobalFrameTickCount(), GetTickCount());
    // A platform clock that starts again lower does not take the animations back.
    platform::UseVirtualClock(true, 10);
    EXPECT_EQ(animator::ClockNow(), start + 40);
    platform::AdvanceClock(5);
    EXPECT_EQ(animator::ClockNow(), start + 45);
}
