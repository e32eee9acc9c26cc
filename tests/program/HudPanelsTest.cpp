// The club and shot set-up panels in a round as a player uses them: the bag slides open under a
// click, lights the club under the cursor with one sound, and a click on a club closes it and
// hands the shot type and club packets to the session, which gives the golfer the club; the
// keys step the clubs carried; choosing the shown club sends nothing; the shot-type button opens
// the golfer's types and a pick changes his shot type.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/ScreenIds.h"
#include "ingame/ClubIndicatorShell.h"
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/ShotRiskMeterShell.h"
#include "ingame/ShotSetupIndicatorShell.h"
#include "ingame/SwingToggleIndicator.h"
#include "interfaces/Animation.h"
#include "interfaces/Animator.h"
#include "interfaces/Body.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/HeadlessBackend.h"
#include "program/ScreenDriver.h"
#include "round/GameLevelShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

constexpr const char* PanelsCourse = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";

struct PanelPacket {
    DWORD SubType;
    LONG Value;
};

class PanelPacketProbe : public CProbeShell {
public:
    explicit PanelPacketProbe(std::vector<PanelPacket>& sent) : m_Sent(sent) {}
    unsigned GetLayer() override { return 0; }
    bool OnMessage(MessageInput* input) override {
        if (input->Code == GM_SENDPACKET && input->Param) {
            auto* packet = reinterpret_cast<NetworkPacket*>(input->Param);
            BYTE bytes[4] = {};
            packet->CopyData(bytes, 4);
            LONG value;
            std::memcpy(&value, bytes, 4);
            if (packet->GetType() == PKT_PLAYER)
                m_Sent.push_back(PanelPacket{packet->GetSubType(), value});
        }
        return CProbeShell::OnMessage(input);
    }

private:
    std::vector<PanelPacket>& m_Sent;
};

class HudPanelsTest : public ScreenTest {
protected:
    InterfaceControlShell* Hud() {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
        InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr;
        return hud && hud->IsEntered() ? hud : nullptr;
    }

    // A quick round of one local human, up to the HUD entered and refreshed for his turn.
    InterfaceControlShell* StartRound(bool withComputer = false) {
        if (!RunUntil([&] { return Took(Screen_MainMenu); }, 5000))
            return nullptr;
        if (withComputer)
            SetUpLocalRound(TypeOfPlay_1, 1, 2, 0, {{PlayerType_Human, "Ash"}, {PlayerType_AI, "Birch"}}, PanelsCourse);
        else
            SetUpLocalRound(TypeOfPlay_1, 1, 2, 0, {{PlayerType_Human, "Ash"}}, PanelsCourse);
        if (!StartRoundFromRoot())
            return nullptr;
        OnFrame = [this](std::uint64_t) {
            auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
            GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
            if (level && Hud())
                level->ProcessChild(Hud());
        };
        if (!RunUntil([&] { return Hud() != nullptr; }, 5000))
            return nullptr;
        RunFrames(3);
        Offer(GM_FADEIN, 0);
        static const int anyone = -1;
        Offer(GM_REFRESHINDICATORS, reinterpret_cast<std::intptr_t>(&anyone));
        RunFrames(2);
        return Hud();
    }

    void Offer(int code, std::intptr_t param) {
        MessageInput message;
        message.Code = code;
        message.Param = param;
        Root()->OnMessage(&message);
    }

    std::vector<PanelPacket> Packets(DWORD subType) const {
        std::vector<PanelPacket> out;
        for (const PanelPacket& p : sent)
            if (p.SubType == subType)
                out.push_back(p);
        return out;
    }

    std::vector<PanelPacket> sent;
};

TEST_F(HudPanelsTest, TheBagOpensLightsAClubAndItsChoiceReachesTheGolfer) {
    InterfaceControlShell* hud = StartRound();
    ASSERT_NE(hud, nullptr);
    ClubIndicatorShell* club = hud->GetClub();
    ASSERT_NE(club, nullptr);
    CGameCommand game(hud->GetGame());
    CPlayer* golfer = game.GetPlayer(hud->GetPlayer());
    ASSERT_NE(golfer, nullptr);
    ASSERT_TRUE(golfer->IsLocalHuman());
    dynamic_cast<SessionShell*>(Root()->GetSessionShell())->AddChild(new PanelPacketProbe(sent));
    ASSERT_TRUE(RunUntil([&] { return club->GetListCount() > 0; }, 2000));

    // A click on the closed panel: the bag slides up in its 200 ms and stands at the bottom.
    const CPoint closed = club->GetPoint();
    const std::uint64_t before = platform::ClockMicros();
    Click(POINT{closed.x + 20, closed.y + 10});
    RunFrames(1);
    ASSERT_TRUE(club->IsBagOpen());
    // The slide is synchronous; on the test's still clock it ends without waiting for time.
    EXPECT_LT(platform::ClockMicros() - before, 1000000u);
    const CPoint bag = club->GetPoint();
    EXPECT_EQ(bag, CPoint(510, 768 - 339));
    bool putterShown = false;
    for (const animator::Drawable& d : animator::GetDrawables())
        putterShown = putterShown || (d.PictureId == 12944 && d.IsOnScreen());
    EXPECT_TRUE(putterShown);

    // Over the putter: it lights with sound 4, once while the cursor stays on it.
    ClearSounds();
    MoveMouse(POINT{bag.x + 250, bag.y + 250});
    RunFrames(1);
    MoveMouse(POINT{bag.x + 252, bag.y + 252});
    RunFrames(1);
    EXPECT_EQ(club->GetLitPicture(), club->GetClubPicture(20));
    std::vector<int> fours;
    for (int s : InterfaceSoundsPlayed())
        if (s == 4)
            fours.push_back(s);
    EXPECT_EQ(fours.size(), 1u);

#ifdef VERDANIX_HAVE_SDL
    const std::filesystem::path shot = Scratch / "hud-club-bag.png";
    ASSERT_TRUE(platform::SaveScreenshot(shot.string()));
    if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "hud-club-bag.png",
                                   std::filesystem::copy_options::overwrite_existing);
#endif

    // The click chooses it: the bag closes and the session gets the shot type the golfer now
    // has and the club (the putter is the engine's club 18).
    sent.clear();
    Click(POINT{bag.x + 250, bag.y + 250});
    RunFrames(1);
    EXPECT_FALSE(club->IsBagOpen());
    EXPECT_EQ(club->GetPoint(), closed);
    ASSERT_EQ(Packets(SUB_HUD_331).size(), 1u);
    EXPECT_EQ(Packets(SUB_HUD_331)[0].Value, static_cast<LONG>(golfer->GetShotType()));
    ASSERT_EQ(Packets(SUB_CHANGE_CLUB).size(), 1u);
    EXPECT_EQ(Packets(SUB_CHANGE_CLUB)[0].Value, 18);
    // The level applies the choice: the golfer holds the putter and the panel shows it.
    RunFrames(2);
    EXPECT_EQ(golfer->GetLastClub(), 18);
    EXPECT_EQ(club->GetCurrentClub(), ClubIndicatorShell::FromEngineClub(golfer->GetLastClub()));

    // ',' steps up to the next club carried and '.' down, one club packet each; above the
    // putter there is none.
    sent.clear();
    PressKey(188);
    RunFrames(1);
    EXPECT_TRUE(Packets(SUB_CHANGE_CLUB).empty());
    PressKey(190);
    RunFrames(1);
    ASSERT_EQ(Packets(SUB_CHANGE_CLUB).size(), 1u);
    const int lower = Packets(SUB_CHANGE_CLUB)[0].Value;
    EXPECT_LT(lower, 18);
    RunFrames(2);
    EXPECT_EQ(golfer->GetLastClub(), lower);
    sent.clear();
    PressKey(188);
    RunFrames(1);
    ASSERT_EQ(Packets(SUB_CHANGE_CLUB).size(), 1u);
    EXPECT_EQ(Packets(SUB_CHANGE_CLUB)[0].Value, 18);

    // Choosing the shown club again only closes the bag: nothing is sent.
    RunFrames(2);
    sent.clear();
    Click(POINT{club->GetPoint().x + 20, club->GetPoint().y + 10});
    RunFrames(1);
    ASSERT_TRUE(club->IsBagOpen());
    // A click away from every club takes the shown one.
    Click(POINT{club->GetPoint().x + 284, club->GetPoint().y + 20});
    RunFrames(1);
    EXPECT_FALSE(club->IsBagOpen());
    RunFrames(2);
    EXPECT_TRUE(Packets(SUB_CHANGE_CLUB).empty());
    EXPECT_TRUE(Packets(SUB_HUD_331).empty());
}

TEST_F(HudPanelsTest, TheShotTypeBarListsTheGolfersTypesAndAPickChangesHisType) {
    InterfaceControlShell* hud = StartRound();
    ASSERT_NE(hud, nullptr);
    ShotSetupIndicatorShell* setup = hud->GetShotSetup();
    ASSERT_NE(setup, nullptr);
    CGameCommand game(hud->GetGame());
    CPlayer* golfer = game.GetPlayer(hud->GetPlayer());
    ASSERT_NE(golfer, nullptr);
    dynamic_cast<SessionShell*>(Root()->GetSessionShell())->AddChild(new PanelPacketProbe(sent));

    const CPoint at = setup->GetPoint();
    Click(POINT{at.x + 30, at.y + 10});
    RunFrames(1);
    ASSERT_TRUE(setup->GetButtonBar()->IsAnyLevelShown());
    const int mask = ShotSetupIndicatorShell::AvailableTypes(golfer, 1, 0);
    int listed = 0;
    for (int i = 0; i <= 8; ++i)
        if (mask & (1 << i)) {
            ASSERT_NE(setup->GetButtonBar()->FindButton(25000 + i), nullptr) << i;
            ++listed;
        }
    EXPECT_EQ(setup->GetButtonBar()->GetButtonCount(0), listed);

    // The chip: the golfer's engine type 3, the panel's index 3, and his club packet.
    ASSERT_TRUE(ClickButton(25003));
    RunFrames(2);
    EXPECT_EQ(static_cast<int>(golfer->GetShotType()), 3);
    EXPECT_EQ(setup->GetShotType(), 3);
    EXPECT_FALSE(Packets(SUB_CHANGE_CLUB).empty());
    // The slider's value went to the golfer's swing with the chip's release.
    EXPECT_FLOAT_EQ(golfer->GetBody()->GetSkeleton()->GetShot().Get(ShotSetup_Release), 3.0f);
    const CRect track = setup->GetTrackRect();
    Click(POINT{track.right - 2, track.top + 3});
    RunFrames(1);
    EXPECT_GT(golfer->GetBody()->GetSkeleton()->GetShot().Get(ShotSetup_CarryTrim), 0.2f);
}

TEST_F(HudPanelsTest, TheRiskMeterIsTheLocalHumansAndGlidesToTheEnginesRisk) {
    CSystemCommand().GetMachineSettings()->ShowShotRisk(true);
    InterfaceControlShell* hud = StartRound(true);
    ASSERT_NE(hud, nullptr);
    ShotRiskMeterShell* meter = hud->GetShotRisk();
    ASSERT_NE(meter, nullptr);
    CGameCommand game(hud->GetGame());
    int human = -1, computer = -1;
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        if (golfer && golfer->IsLocalHuman())
            human = i;
        else if (golfer && golfer->IsAIGolfer())
            computer = i;
    }
    ASSERT_GE(human, 0);
    ASSERT_GE(computer, 0);
    auto refreshFor = [&](int player) {
        hud->SelectPlayer(player);
        static const int anyone = -1;
        Offer(GM_REFRESHINDICATORS, reinterpret_cast<std::intptr_t>(&anyone));
        RunFrames(1);
    };
    refreshFor(computer);
    EXPECT_FALSE(meter->IsShown());
    refreshFor(human);
    EXPECT_TRUE(meter->IsShown());
    // 750 ms later the bar stands at the risk the engine computed.
    const std::uint64_t start = platform::ClockMicros();
    ASSERT_TRUE(RunUntil([&] { return platform::ClockMicros() - start >= 800000u; }, 2000));
    PlayerCommand command;
    command.Select(hud->GetGame(), human);
    EXPECT_FLOAT_EQ(meter->GetBar()->GetValue(), command.GetShotRisk());

    // Its button opens the shot risk tips.
    ASSERT_TRUE(ClickButton(ShotRiskMeterShell::CommandTips));
    EXPECT_TRUE(RunUntil([&] { return Took(245); }, 1000));
}

TEST_F(HudPanelsTest, TheSwingToggleCyclesTheGolfersControlAndIsRemovedOnDemand) {
    InterfaceControlShell* hud = StartRound();
    ASSERT_NE(hud, nullptr);
    CGameCommand game(hud->GetGame());
    CPlayer* golfer = game.GetPlayer(hud->GetPlayer());
    ASSERT_NE(golfer, nullptr);
    golfer->SetControlMethod(512);
    hud->AddSwingToggle();
    SwingToggleIndicator* toggle = hud->GetSwingToggle();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetShownMethod(), 512u);
    const CPoint at = toggle->GetPoint() + CPoint(40, 15);
    for (DWORD expected : {1024u, 256u, 4096u, 512u}) {
        // Apart by more than the double-click time: each press is a press of its own.
        const std::uint64_t start = platform::ClockMicros();
        ASSERT_TRUE(RunUntil([&] { return platform::ClockMicros() - start >= 700000u; }, 2000));
        Click(POINT{at.x, at.y});
        RunFrames(1);
        EXPECT_EQ(golfer->GetControlMethod(true), expected);
        EXPECT_EQ(toggle->GetShownMethod(), expected);
    }
    hud->RemoveSwingToggle();
    EXPECT_EQ(hud->GetSwingToggle(), nullptr);
    RunFrames(1);
}

} // namespace
} // namespace vxtest
