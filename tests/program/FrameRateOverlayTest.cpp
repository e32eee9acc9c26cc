// The hardware settings test at the root and its switches in "Bin\KZ.ini": "DisableHST" leaves it
// out at start-up (every session's end brings it back); with "FrameRate" set, R cycles the test's
// lines (the hole average, then all four, then none) and the level's (the frame rate, then all
// seven, then none) over a watched round; without it R shows nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/AnimationCommand.h"
#include "interfaces/Animator.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "program/ProgramFixture.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/RenderSettingsShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

class FrameRateOverlayTest : public ProgramTest {
protected:
    void TearDown() override {
        ProgramTest::TearDown();
        m_InstallEnv.reset();
    }

    // The install folder with its own "Bin\KZ.ini" giving the key its value (the rest shared).
    void UseKZ(const std::string& key, const std::string& value) {
        m_InstallEnv.reset();
        const fs::path real = platform::InstallFolder();
        const fs::path copy = Scratch / ("install-" + key + "-" + std::to_string(++m_Installs));
        fs::create_directories(copy / "Bin");
        for (const fs::directory_entry& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "Bin")
                fs::create_symlink(entry.path(), copy / entry.path().filename());
        std::string ini = ReadFile(real / "Bin" / "KZ.ini");
        const std::string name = key + "=";
        const std::size_t at = ini.find(name);
        if (at != std::string::npos)
            ini.replace(at, ini.find_first_of("\r\n", at) - at, name + value);
        else
            ini = "[KZ]\n" + name + value + "\n";
        WriteFile(copy / "Bin" / "KZ.ini", ini);
        m_InstallEnv = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", copy.string());
    }

    void SetUpWatchedGame() { SetUpLocalRound(TypeOfPlay_1, 1, 2, 0, {{PlayerType_Human, "Ash"}}); }

    // How many drawn texts begin with the prefix.
    static int Shown(const std::string& prefix) {
        int count = 0;
        for (const animator::Drawable& drawable : animator::GetDrawables())
            if (drawable.Text.rfind(prefix, 0) == 0)
                ++count;
        return count;
    }

    std::unique_ptr<ScopedEnv> m_InstallEnv;
    int m_Installs = 0;
};

TEST_F(FrameRateOverlayTest, DisableHSTLeavesTheTestOutAtStartUntilASessionEnds) {
    struct Case {
        const char* value;
        bool atStart;
    };
    for (const Case& c : {Case{"0", true}, Case{"1", false}, Case{"abc", true}}) {
        SCOPED_TRACE(c.value);
        UseKZ("DisableHST", c.value);
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        EXPECT_EQ(Root()->GetRenderSettingsShell() != nullptr, c.atStart);
        SetUpWatchedGame();
        Root()->AddState(Screen_StartRound);
        ASSERT_TRUE(RunUntil([&] { return Root()->GetSessionShell() != nullptr; }));
        Root()->EndSession(nullptr);
        EXPECT_NE(Root()->GetRenderSettingsShell(), nullptr);
    }
}

TEST_F(FrameRateOverlayTest, RCyclesBothOverlaysOnlyWithFrameRateSet) {
    struct Lines {
        int testAverage, testAll, levelFirst, levelAll;
    };
    struct Case {
        int frameRate;
        std::vector<Lines> afterPress;
    };
    const Case cases[] = {
        {1, {{1, 0, 1, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}}},
        {0, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameRate);
        UseKZ("FrameRate", std::to_string(c.frameRate));
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        SetUpWatchedGame();
        ASSERT_TRUE(StartRoundFromRoot());
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        ASSERT_NE(session, nullptr);
        ASSERT_TRUE(RunUntil([&] { return session->GetLevelShell() && session->GetLevelShell()->GetFrameRateDisplay(); }));
        ASSERT_TRUE(RunFrames(5));
        EXPECT_EQ(Shown("Hole Avg FPS: "), 0);
        EXPECT_EQ(Shown("Average Frame Rate: "), 0);
        for (std::size_t press = 0; press < c.afterPress.size(); ++press) {
            SCOPED_TRACE(press + 1);
            platform::InjectKey('R', true);
            platform::InjectKey('R', false);
            ASSERT_TRUE(RunFrames(3));
            const Lines& expected = c.afterPress[press];
            EXPECT_EQ(Shown("Hole Avg FPS: "), expected.testAverage);
            EXPECT_EQ(Shown("Hole Low FPS: ") + Shown("Hole High FPS: ") + Shown("Settings Level: "),
                      3 * expected.testAll);
            EXPECT_EQ(Shown("Average Frame Rate: "), expected.levelFirst);
            EXPECT_EQ(Shown("Highest Frame Rate: ") + Shown("SIT:  ") + Shown("ACT:  ") + Shown("RES:  "),
                      4 * expected.levelAll);
            if (c.frameRate && press == 1) {
                const fs::path png = Scratch / "frame-rate-overlays.png";
                EXPECT_TRUE(platform::SaveScreenshot(png.string()));
                EXPECT_TRUE(fs::exists(png));
            }
        }
    }
}

} // namespace
// The first hole loads behind the hardware settings test: its frames are rendered unseen, its
// search ends at the richest level the modeled machine keeps above the target, the level is kept
// for the course and hole, and then the camera turns on at the tee and the golfer may swing. With
// "DisableHST" the round reaches the tee without a test.
TEST_F(FrameRateOverlayTest, TheFirstHoleLoadsBehindTheTestOrWithoutIt) {
    struct Case {
        const char* name;
        const char* disable;
        double machineSpeed;
        int chosen; // -1: no test
    };
    const Case cases[] = {
        {"fast modeled machine", "0", 100.0, 0},
        {"slow modeled machine", "0", 0.02, 7},
        {"DisableHST", "1", 100.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseKZ("DisableHST", c.disable);
        CAnimationCommand::SetMachineSpeed(c.machineSpeed);
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        auto* test = dynamic_cast<RenderSettingsShell*>(Root()->GetRenderSettingsShell());
        EXPECT_EQ(test != nullptr, c.chosen >= 0);
        SetUpWatchedGame();
        AddProbe();
        RootMessages.clear();
        ASSERT_TRUE(StartRoundFromRoot());
        bool testedUnseen = false;
        ASSERT_TRUE(RunUntil([&] {
            if (test && test->IsTesting() && !CAnimationCommand().GetAnimator()->GetPresent())
                testedUnseen = true;
            auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
            GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
            return level && level->GetCamera() && level->GetCamera()->CanStartSwing();
        }));
        EXPECT_GE(RootMessageCount(GM_HOLELOADED), 1);
        EXPECT_TRUE(CAnimationCommand().GetAnimator()->GetPresent()) << "frames are shown again";
        if (c.chosen >= 0) {
            EXPECT_TRUE(testedUnseen);
            EXPECT_EQ(CSystemCommand().GetRenderSettings()->SettingsLevel(), c.chosen);
            CCourse* course = CGolfKernel::GetKernel()->CourseManager()->GetCourse(-1);
            EXPECT_EQ(CRenderSettings::LoadSettingsLevelFromRegistry(course, 1), c.chosen)
                << "the level is kept for the course and hole";
        }
    }
    CAnimationCommand::SetMachineSpeed(0.0);
}

} // namespace vxtest
