// The headless loop's pace and the size of its log: left idle on the menu, the program runs
// about 60 frames a second, each at or after its time, and the lines said every frame go to
// the debug log once.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ImagePreCacheShell.h"
#include "app/ScreenFactory.h"
#include "frontend/FrontendScreens.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/MoviePlayback.h"
#include "program/ProgramFixture.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

class PacingTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        AddFrontendScreens(GetScreenFactory());
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
        // No step of the test's own: the backend keeps the pace.
        platform::SetFrameStep(0);
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        ProgramTest::TearDown();
    }
};

TEST_F(PacingTest, AnIdleMinuteRunsFramesAtTheirTimeAndLogsLittle) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    // The pre-cache beside the idle menu: once its lists are loaded it speaks every frame.
    Root()->StartImagePreCache();
    ASSERT_TRUE(RunFrames(200));
    ASSERT_NE(Root()->GetImagePreCacheShell(), nullptr);

    const fs::path log = Home / "debug.log";
    const std::uintmax_t logBefore = fs::file_size(log);
    std::vector<std::uint64_t> frameTimes;
    OnFrame = [&](std::uint64_t) { frameTimes.push_back(platform::ClockMicros()); };
    constexpr int Minute = 60 * 60;
    ASSERT_TRUE(RunFrames(Minute));
    OnFrame = nullptr;

    ASSERT_EQ(frameTimes.size(), static_cast<std::size_t>(Minute));
    int early = 0;
    for (std::size_t i = 1; i < frameTimes.size(); ++i)
        early += frameTimes[i] - frameTimes[i - 1] < platform::HeadlessFrameMicros ? 1 : 0;
    EXPECT_EQ(early, 0);
    const std::uint64_t span = frameTimes.back() - frameTimes.front();
    EXPECT_GE(span, (Minute - 1) * platform::HeadlessFrameMicros);
    // Timers and messages may take a frame's time now and then, but not many.
    EXPECT_LT(span, 62'000'000u);

    const std::uintmax_t added = fs::file_size(log) - logBefore;
    EXPECT_LT(added, 100u * 1024u);
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("Doing PreCache of semi-common took: "), std::string::npos);
}

} // namespace
} // namespace vxtest
