// The inactive loop: dimmed, paused and silent while another application is in front, a
// heartbeat at most once a second, and the checks made on re-activation.
#include <cstdio>

#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/SoundCommand.h"
#include "program/ProgramFixture.h"

namespace vxtest {
namespace {

class InactiveTest : public ProgramTest {
protected:
    // Deactivates the program and has the idle hook re-activate it after the given virtual
    // time (with prepare run just before); returns once a frame ran again.
    void StayInactiveFor(DWORD ms, const std::function<void()>& whileInactive = nullptr,
                         const std::function<void()>& prepare = nullptr) {
        const DWORD start = GetTickCount();
        platform::SetIdleHook([=] {
            if (whileInactive)
                whileInactive();
            if (static_cast<DWORD>(GetTickCount() - start) >= ms) {
                if (prepare)
                    prepare();
                platform::InjectActivateApp(true);
            }
        });
        platform::InjectActivateApp(false);
    }

    static void Gamma(float levels[4]) { gpDisplay->Get3DDevice8()->GetGamma(levels); }
};

TEST_F(InactiveTest, DeactivationDimsPausesAndSilencesUntilReactivationRestoresIt) {
    ASSERT_TRUE(Start());
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    ASSERT_NE(render, nullptr);
    render->SetGammaLevels(0.6f, 0.7f, 0.8f, 0.9f);
    CProbeShell* probe = AddProbe();
    ASSERT_TRUE(RunFrames(2));

    float inactive[4] = {};
    int pauseCount = -1;
    bool soundOn = true;
    std::uint64_t framesWhileInactive = 0;
    const std::uint64_t framesBefore = platform::GetPresentedFrames();
    StayInactiveFor(5000, [&] {
        Gamma(inactive);
        pauseCount = Root()->GetPauseCount();
        soundOn = CGolfKernel::GetKernel()->SoundManager()->SoundEnabled();
        framesWhileInactive = platform::GetPresentedFrames() - framesBefore;
    });
    ASSERT_FALSE(Frame()->IsActive());
    const DWORD start = GetTickCount();
    ASSERT_TRUE(RunFrames(1));
    EXPECT_GE(GetTickCount() - start, 5000u);

    for (float level : inactive)
        EXPECT_FLOAT_EQ(level, 0.25f);
    EXPECT_EQ(pauseCount, 1);
    EXPECT_FALSE(soundOn);
    EXPECT_EQ(framesWhileInactive, 0u); // the tree stands still

    // Heartbeats: about one a second, never two within 1000 ms.
    const std::vector<DWORD> beats = probe->Ticks(GM_INACTIVEHEARTBEAT);
    EXPECT_GE(beats.size(), 4u);
    EXPECT_LE(beats.size(), 6u);
    for (std::size_t i = 1; i < beats.size(); ++i)
        EXPECT_GT(beats[i] - beats[i - 1], 1000u);

    // Re-activated: the root hears of it once, runs, plays sound and has the settings' gamma.
    EXPECT_EQ(probe->Count(GM_APPACTIVATED), 1);
    EXPECT_EQ(Root()->GetPauseCount(), 0);
    EXPECT_TRUE(CGolfKernel::GetKernel()->SoundManager()->SoundEnabled());
    float restored[4] = {};
    Gamma(restored);
    EXPECT_FLOAT_EQ(restored[0], 0.6f);
    EXPECT_FLOAT_EQ(restored[1], 0.7f);
    EXPECT_FLOAT_EQ(restored[2], 0.8f);
    EXPECT_FLOAT_EQ(restored[3], 0.9f);
    EXPECT_TRUE(RunFrames(3));
}

TEST_F(InactiveTest, TimersKeepRunningWhileInactive) {
    ASSERT_TRUE(Start());
    struct TimerShell : CGolfShell {
        int Fired = 0;
        bool OnTimer(int) override {
            ++Fired;
            return true;
        }
    };
    auto* shell = new TimerShell;
    Root()->AddChild(shell);
    AddShellTimer(shell, 1, 200);
    StayInactiveFor(2000);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_GE(shell->Fired, 5);
}

TEST_F(InactiveTest, LostDeviceInTheFrontEndIsNotFatal) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Root()->IsInFrontEnd());
    StayInactiveFor(300, nullptr, [] { gpDisplay->LoseDevice(false); });
    EXPECT_TRUE(RunFrames(3));
    EXPECT_TRUE(Boxes.empty());
}

using InactiveDeathTest = InactiveTest;

TEST_F(InactiveDeathTest, LostDeviceOnReactivationDuringARoundEndsWithExitCode1) {
    EXPECT_EXIT(
        {
            if (!Start())
                std::_Exit(5);
            Root()->LeaveFrontEnd();
            Answer = [](const ShownBox& box) {
                std::fprintf(stderr, "box %s / %s\n", box.Text.c_str(), box.Title.c_str());
                return 1;
            };
            StayInactiveFor(300, nullptr, [] { gpDisplay->LoseDevice(false); });
            RunFrames(3);
            std::_Exit(7);
        },
        testing::ExitedWithCode(1), "box " + TextOfId(25294) + " / Verdanix");
}

} // namespace
} // namespace vxtest
