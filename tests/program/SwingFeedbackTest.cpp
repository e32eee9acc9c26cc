// The swing feedback panel in a round: a swing-control golfer's shot slides it in with the
// engine's trace of that swing rated, and F1 over it queues the text display screen once while
// the key still reaches the other shells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ScreenIds.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/PopupTextShells.h"
#include "ingame/TCSFeedbackShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Body.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/controls/ListBoxShell.h"

namespace vxtest {
namespace {

// Plays one local round from the main menu to the first shot and checks the feedback panel against
// values worked out a second time from the same swing. The order matters: the feedback setting
// goes on before the round starts, and the golfer's control method changes before he swings. The
// panel's texts are then compared with a fresh evaluation of the engine's trace, so the test
// covers what is displayed, not whether the rating formula is right. The F1 part relies on the
// panel being visible by then.
class SwingFeedbackTest : public ScreenTest {
protected:
    // Walks from the root through session and level on every call, giving null if a link is absent
    // or the HUD is not yet entered. That lets the test poll it while the round is still coming
    // up.
    InterfaceControlShell* Hud() {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
        InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr;
        return hud && hud->IsEntered() ? hud : nullptr;
    }
    static std::string Shown(AnimatedText* text) {
        std::string out;
        text->GetText(out);
        return out;
    }
};

TEST_F(SwingFeedbackTest, ASwingControlShotSlidesThePanelInWithTheTraceRatedAndF1OpensTheTextScreenOnce) {
    CSystemCommand().GetMachineSettings()->ShowSwingFeedback(true);
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 5000));
    SetUpLocalRound(TypeOfPlay_1, 1, 2, 0, {{PlayerType_Human, "Ash"}}, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}");
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(RunUntil([&] { return Hud() != nullptr; }, 5000));
    RunFrames(3);
    InterfaceControlShell* hud = Hud();
    TCSFeedbackShell* panel = hud->GetSwingFeedback();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsVisible());

    CGameCommand game(hud->GetGame());
    // A negative player number becomes 0, so one index serves the game, the player command and the
    // player control below.
    const int index = std::max(0, hud->GetPlayer());
    CPlayer* golfer = game.GetPlayer(index);
    ASSERT_NE(golfer, nullptr);
    golfer->SetControlMethod(ControlMethod256);
    PlayerCommand command;
    command.Select(hud->GetGame(), index);
    ASSERT_TRUE(command.IsSwingTracePlayer(false));

    // The shot, a click on the ball: the panel comes in while the ball flies, with the engine's
    // record of the swing.
    auto* probe = new CProbeShell;
    dynamic_cast<SessionShell*>(Root()->GetSessionShell())->AddChild(probe);
    GameLevelShell* level = dynamic_cast<SessionShell*>(Root()->GetSessionShell())->GetLevelShell();
    PlayerControlShell* control = level->GetGameList().front()->GetPlayerControl(index);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(RunUntil([&] { return IsReadyToSwingOnScreen(level, control); }, 5000));
    // The point is the centre of the golfer's body rectangle, read only after the wait for
    // readiness so that it matches where he is drawn when clicked.
    const POINT on = golfer->GetBody()->GetMainDirtyRect().CenterPoint();
    MoveMouse(on);
    RunFrames(1);
    Click(on);
    ASSERT_TRUE(RunUntil([&] { return panel->IsVisible(); }, 3000));
    SwingTraceInfo* trace = command.GetSwingTraceInfo();
    ASSERT_NE(trace, nullptr);
    // Pointer equality: the panel must hold the engine's own record, not a copy of it.
    EXPECT_EQ(panel->GetSwingInfo(), trace);
    EXPECT_GT(trace->PathForward, 0.0f);
    EXPECT_GT(trace->Ratio, 0.0f);
    // Evaluate receives these by position, so the order of the six values must stay as it is.
    const float f[6] = {trace->PathSideways, trace->PathForward, trace->Face,
                        trace->Height,       trace->Ratio,       trace->Third};
    const float turns[2] = {golfer->GetGolfBall()->GetFaceDirection(0).Rotate(),
                            golfer->GetGolfBall()->GetFaceDirection(1).Rotate()};
    // Woods are tested first, then irons; every other club falls through to 2.
    const int kind = command.IsUsingWood() ? 0 : command.IsUsingIronTypeClub() ? 1 : 2;
    // The scales come from the panel itself because the angle is later compared for exact
    // equality.
    const TCSFeedbackShell::Evaluation ev =
        TCSFeedbackShell::Evaluate(f, kind, command.IsLeftHanded(), golfer->GetShotType(), turns,
                                   panel->GetScaleX(), panel->GetScaleY());
    std::string band, percent;
    // The band is a text id, looked up here to get the words the panel should show.
    GetString(static_cast<DWORD>(ev.PathBand), band);
    EXPECT_EQ(Shown(panel->GetPathValue()), band);
    ASSERT_TRUE(FormatTextId(percent, 25241, ev.Percent));
    EXPECT_EQ(Shown(panel->GetPercentValue()), percent);
    EXPECT_EQ(panel->GetPathAngle(), ev.PathAngle);

    // F1 released twice before the root takes it: one text display; the key goes on.
    const size_t keysBefore = probe->Keys.size();
    // Handing the key straight to the panel, with no frame run in between, keeps the root from
    // taking the queued screen before it is counted. The false results mean the panel does not
    // consume the key.
    KeyboardInput up{WM_KEYUP, 0, VK_F1};
    EXPECT_FALSE(panel->OnKey(&up));
    EXPECT_FALSE(panel->OnKey(&up));
    int queued = 0;
    // Passing true has to remove the state found, or this loop would not end. Two releases should
    // give one pass and then a negative index, so the count is 1. The queue is then empty of this
    // screen, which is why F1 is pressed again below.
    while (Root()->FindState(Screen_TextDisplay, true) >= 0)
        ++queued;
    EXPECT_EQ(queued, 1);
    PressKey(VK_F1);
    RunFrames(2);
    EXPECT_GT(probe->Keys.size(), keysBefore) << "other shells still get the key";
    EXPECT_TRUE(RunUntil([&] { return Took(Screen_TextDisplay); }, 1000));

    // The help lists its 46 lines over the round; Up on the first line keeps it.
    TextDisplayShell* help = nullptr;
    for (int i = 0; i < Root()->GetChildCount() && !help; ++i)
        help = dynamic_cast<TextDisplayShell*>(Root()->GetChildAt(i));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetList()->GetListInfo()->Lines().size(), 46u);
    PressKey(VK_DOWN);
    PressKey(VK_UP);
    RunFrames(2);
    EXPECT_EQ(help->GetList()->GetSelection(0), 0);
}

} // namespace
} // namespace vxtest
