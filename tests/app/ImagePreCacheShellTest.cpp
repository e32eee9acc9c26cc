// The image pre-cache: one picture per frame through the display library's texture cache,
// common list first, and the rest of the common list at once when it is removed early.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ImagePreCacheShell.h"
#include "common/TestSupport.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Texture.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace {

constexpr DWORD FrameMs = 10;

class ImagePreCacheTest : public testing::Test {
protected:
    void SetUp() override {
        platform::UseVirtualClock(true, 5000);
        TypedDebugStrings::GetInstance()->Init();
        // No picture exists: every request reaches the image library and finds nothing.
        SetTexturePictureSource([this](DWORD id, HINSTANCE, UINT&, UINT&) {
            Requests.push_back(static_cast<int>(id));
            return false;
        });
        Shell = new ImagePreCacheShell;
        Shell->AddState(ImagePreCache_Start);
        Shell->Enter();
    }
    void TearDown() override {
        delete Shell;
        SetTexturePictureSource(TexturePictureSource());
        DeleteTextureCache();
        platform::UseVirtualClock(false);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            platform::AdvanceClock(FrameMs);
            Shell->PopState();
            ASSERT_NE(Shell->Process(), 0u); // it never ends by itself
        }
    }
    // The lines logged on channel 0 since the test began, without the channel prefix.
    // Channel 0 of the log as the frame's end leaves it on disk.
    static std::vector<std::string> Channel0() {
        TypedDebugStrings::GetInstance()->Flush();
        std::istringstream log(vxtest::ReadFile(std::filesystem::path(platform::UserDataFolder()) / "debug.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            if (line.rfind("[ 0] ", 0) == 0)
                lines.push_back(line.substr(5));
        return lines;
    }
    static std::vector<int> Joined(std::vector<int> first, const std::vector<int>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }

    ImagePreCacheShell* Shell = nullptr;
    std::vector<int> Requests;
};

TEST_F(ImagePreCacheTest, RemovedEarlyLoadsTheRestOfTheCommonListAtOnce) {
    RunFrames(10);
    const std::vector<int>& common = ImagePreCacheShell::CommonPictures();
    ASSERT_EQ(Requests, std::vector<int>(common.begin(), common.begin() + 10));

    platform::AdvanceClock(7);
    Shell->Exit();
    // Everything of the common list, once each (1261 twice), and nothing of the other list.
    EXPECT_EQ(Requests, common);
    EXPECT_EQ(Channel0(), (std::vector<std::string>{"Finishing PreCache of common took: 0",
                                                    "Quitting precache... took: 107"}));
    // Each picture has its slot in the cache, even when the image library lacks it.
    EXPECT_EQ(GetTextureCache()->GetCount(), 45);
}

TEST_F(ImagePreCacheTest, KeptLongEnoughRequestsBothListsOnceAndThenOnlyReports) {
    const std::vector<int>& common = ImagePreCacheShell::CommonPictures();
    const std::vector<int>& semiCommon = ImagePreCacheShell::SemiCommonPictures();
    ASSERT_EQ(common.size(), 46u);
    ASSERT_EQ(semiCommon.size(), 89u);

    RunFrames(46);
    EXPECT_EQ(Requests, common);
    EXPECT_FALSE(Shell->IsCommonDone());
    EXPECT_TRUE(Channel0().empty());

    // The frame that finds the common list done reports it and goes on with the next list.
    RunFrames(1);
    EXPECT_TRUE(Shell->IsCommonDone());
    EXPECT_EQ(Channel0(), std::vector<std::string>{"Doing PreCache of common took: 470"});
    EXPECT_EQ(Requests.back(), semiCommon.front());

    RunFrames(88);
    EXPECT_EQ(Requests, Joined(common, semiCommon));
    // From then on every frame reports the time both lists took and loads nothing; the log
    // keeps the unchanged line once.
    RunFrames(3);
    EXPECT_EQ(Requests.size(), 135u);
    const std::vector<std::string> lines = Channel0();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Doing PreCache of semi-common took: 1360");
    EXPECT_EQ(TypedDebugStrings::GetInstance()->LastLine(0), "Doing PreCache of semi-common took: 1360\n");

    Shell->Exit();
    EXPECT_EQ(Requests.size(), 135u);
    EXPECT_EQ(Channel0().back(), "Quitting precache... took: 1380");
}

} // namespace
