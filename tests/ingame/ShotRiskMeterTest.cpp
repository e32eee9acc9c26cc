// The shot risk meter: the glide's values, and the machine setting that allows the meter at all
// with the option screen's message that follows it.
#include <gtest/gtest.h>

#include <memory>

#include "HudFixture.h"
#include "ingame/ShotRiskMeterShell.h"
#include "interfaces/Animation.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/MachineSettings.h"
#include "shell/controls/HighlightBtnShell.h"

namespace hudtest {
namespace {

TEST(ShotRiskGlide, GoesFromThePreviousValueToTheEnginesIn750Milliseconds) {
    const struct {
        float previous, current;
        DWORD elapsed;
        // Expected values lie on a straight line from previous to current, reached at 750: 0.9 to
        // 0.3 at 375 is halfway, so 0.9 - 0.6 x 0.5 = 0.6.
        float shown;
    } cases[] = {{0.2f, 0.8f, 0, 0.2f},   {0.2f, 0.8f, 375, 0.5f}, {0.2f, 0.8f, 749, 0.7992f},
                 {0.2f, 0.8f, 750, 0.8f}, {0.9f, 0.3f, 375, 0.6f}, {0.5f, 0.5f, 10000, 0.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(ShotRiskMeterShell::GlideValue(c.previous, c.current, c.elapsed), c.shown, 1e-3f) << c.elapsed;
}

class ShotRiskMeterTest : public HudFixture {
protected:
    // The pointer is used after the temporary CSystemCommand is gone, so the settings must outlive
    // that object.
    CMachineSettings* Machine() { return CSystemCommand().GetMachineSettings(); }
};

TEST_F(ShotRiskMeterTest, TheSettingAllowsTheMeterAndTheOptionMessageFollowsIt) {
    UseDisplay(1024, 768);
    // Switched off before the meter is built, so that it starts out disallowed.
    Machine()->ShowShotRisk(false);
    auto* meter = new ShotRiskMeterShell(screen, CPoint(1, 35));
    screen->AddChild(meter);
    EXPECT_FALSE(meter->IsShown());
    EXPECT_FALSE(meter->Show());
    // A fade-in must not get round the setting either. The tips button hangs on the screen, not on
    // the meter, so its parent shows whether it is up.
    meter->FadeIn(0);
    EXPECT_EQ(meter->GetTipsButton()->GetParent(), nullptr) << "no button while the meter is off";

    Machine()->ShowShotRisk(true);
    MessageInput setting;
    setting.Code = GM_RISKMETERSETTING;
    // The message only carries its code; the meter takes on or off from the machine setting, which
    // therefore has to change first. The same message serves both ways.
    meter->OnMessage(&setting);
    EXPECT_TRUE(meter->IsShown());
    EXPECT_EQ(meter->GetTipsButton()->GetParent(), screen);
    Machine()->ShowShotRisk(false);
    meter->OnMessage(&setting);
    EXPECT_FALSE(meter->IsShown());
    EXPECT_EQ(meter->GetTipsButton()->GetParent(), nullptr);
    screen->RemoveChild(meter);
}

} // namespace
} // namespace hudtest
