// The club and shot set-up panels in a round as a player uses them: the bag slides open under a
// click, lights the club under the cursor with one sound, and a click on a club closes it and
// hands the shot type and club packets to the session, which gives the golfer the club; the
// keys step the clubs carried; choosing the shown club sends nothing; the shot-type button opens
// the golfer's types and a pick changes his shot type.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "app/ScreenIds.h"
#include "ingame/ClubIndicatorShell.h"
#include "ingame/DistanceIndicatorShell.h"
#include "ingame/LieIndicatorShell.h"
#include "ingame/RotateBtnShell.h"
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/OverheadInfoShell.h"
#include "ingame/OverheadViewShell.h"
#include "ingame/ShotRiskMeterShell.h"
#include "ingame/ShotSetupIndicatorShell.h"
#include "ingame/SwingToggleIndicator.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animation.h"
#include "interfaces/Animator.h"
#include "interfaces/Body.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Hole.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/RenderCommand.h"
#include "interfaces/Texture.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/HeadlessBackend.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif
#include "program/ScreenDriver.h"
#include "libs/engine/SceneDraw.h"
#include "libs/engine/SwingModel.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "interfaces/AnimatedText.h"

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

    // Every text on screen at 4.5:1 or more against what it is drawn on.
    static void ExpectReadable(const std::string& where) {
        SCOPED_TRACE(where);
        ExpectTextsReadable();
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

    Click(POINT{club->GetPoint().x + 20, club->GetPoint().y + 10});
    RunFrames(1);
    ASSERT_TRUE(club->IsBagOpen());
    // Open again: the bag's name line names the club under the cursor, readable over the bag, for the
    // driver (the first club on the first tee) as for every other one carried.
    for (int pictureClub = 0; pictureClub <= 20; ++pictureClub) {
        ShowAnimate* picture = club->GetClubPicture(pictureClub);
        if (!picture)
            continue;
        std::optional<animator::Drawable> drawn;
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == picture && d.IsOnScreen())
                drawn = d;
        if (!drawn)
            continue;
        MoveMouse(drawn->Rect.CenterPoint());
        RunFrames(1);
        ExpectReadable("bag, cursor on club " + std::to_string(pictureClub));
    }
    // The bag closed and '.' stepped down to the driver: the closed panel names it, readable
    // too.
    Click(POINT{club->GetPoint().x + 284, club->GetPoint().y + 20});
    RunFrames(2);
    ASSERT_FALSE(club->IsBagOpen());
    std::string driverName;
    GetString(29330, driverName);
    for (int step = 0; step < 20 && animator::FindTexts(driverName).empty(); ++step) {
        PressKey(190);
        RunFrames(2);
    }
    if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
        platform::SaveScreenshot((std::filesystem::path(keep) / "hud-driver.png").string());
    EXPECT_FALSE(animator::FindTexts(driverName).empty()) << "the panel names the driver";
    ExpectReadable("the driver in hand");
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

namespace vxtest {
namespace {

// Whether an animation of the panel is drawn now.
bool OverheadDrawn(const Animate* animation) {
    for (const animator::Drawable& d : animator::GetDrawables())
        if (d.Animation == animation)
            return d.IsOnScreen();
    return false;
}

} // namespace

// The overhead view during a round: it shows the hole's picture, one marker per golfer's ball
// (the golfer in focus has the ball marker instead), 'O' hides and shows it, holding the left
// button on the drawn hole fills the info panel with the point's distances and lie, and a press
// on a transparent corner neither drags the panel nor looks.
TEST_F(HudPanelsTest, TheOverheadViewShowsTheHoleItsBallsAndThePointUnderTheButton) {
    InterfaceControlShell* hud = StartRound(true);
    ASSERT_NE(hud, nullptr);
    OverheadViewShell* view = hud->GetOverheadView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(hud->FindIndicator(IndicatorId_OverheadView), view);
    OverheadInfoShell* info = view->GetInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetParent(), hud);
    CGameCommand game(hud->GetGame());
    ASSERT_TRUE(RunUntil([&] { return view->GetPictureHole() == game.GetHoleNumber(); }, 5000));
    ASSERT_TRUE(view->IsShown());
    EXPECT_TRUE(OverheadDrawn(view->GetPicture()));

    // The picture is the renderer's texture, drawn at 1.5 times the screen scale.
    RenderCommand render;
    CachableTextureC* texture = render.GetTexture();
    ASSERT_NE(texture, nullptr);
    const float scale = 1.5f * hud::FullScreen().Width() / 1024.0f;
    const CPoint origin = view->GetPictureOrigin();
    render.SetPictureScale(scale, scale);
    const int left = render.GetOverheadLeftBuffer(), right = render.GetOverheadRightBuffer();
    ASSERT_LT(left, right);
    // The drawn hole's right edge is the panel's right edge.
    EXPECT_EQ(origin.x + right, view->GetPoint().x + view->GetPanelWidth());

    // Both balls off the tee, on the drawn hole: golfer 1's marker sits on his ball, golfer 0
    // (in focus) has the ball marker on his.
    ASSERT_EQ(view->GetMarkerCount(), 2);
    ASSERT_EQ(hud->GetPlayer(), 0);
    const POINT texels[2] = {{128, 150}, {128, 100}};
    APosition balls[2];
    for (int i = 0; i < 2; ++i) {
        render.GetWorldCoordinate(texels[i].x, texels[i].y, balls[i]);
        Position spot(balls[i]);
        spot.UpdatePositionDC(balls[i].x, balls[i].z, 0x70000000);
        balls[i] = spot.GetLocation();
        PlayerCommand golfer;
        ASSERT_TRUE(golfer.Select(hud->GetGame(), i));
        golfer.MoveBall(&spot);
        ASSERT_FALSE(golfer.IsBallOnTee());
    }
    ASSERT_TRUE(RunUntil([&] { return view->IsMarkerShown(1) && !(view->GetMarkerPlace(1) == CPoint(0, 0)); }, 2000));
    RunFrames(40);
    int px = 0, py = 0;
    render.GetXYCoordinate(balls[1], scale, scale, px, py);
    EXPECT_EQ(view->GetMarkerPlace(1), CPoint(px, py));
    EXPECT_NEAR(px / scale, texels[1].x, 1.0f);
    EXPECT_NEAR(py / scale, texels[1].y, 1.0f);
    EXPECT_FALSE(view->IsMarkerShown(0));
    const APosition ballMarker = view->GetBallMarker()->CPos();
    render.GetXYCoordinate(balls[0], scale, scale, px, py);
    EXPECT_NEAR(ballMarker.x, origin.x + px - scale, 2.0f);
    EXPECT_NEAR(ballMarker.y, origin.y + py - scale, 2.0f);
    // The markers blink: shown 1000 ms, gone 300 ms.
    ASSERT_TRUE(RunUntil([&] { return !OverheadDrawn(view->GetMarkerPicture(1)); }, 1500));
    ASSERT_TRUE(RunUntil([&] { return OverheadDrawn(view->GetMarkerPicture(1)); }, 500));

    // With the bag open and the view shown, for the eye.
    ClubIndicatorShell* club = hud->GetClub();
    ASSERT_NE(club, nullptr);
    Click(POINT{club->GetPoint().x + 20, club->GetPoint().y + 10});
    RunFrames(2);
    ASSERT_TRUE(club->IsBagOpen());
#ifdef VERDANIX_HAVE_SDL
    const std::filesystem::path shot = Scratch / "hud-overhead-bag.png";
    ASSERT_TRUE(platform::SaveScreenshot(shot.string()));
    if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "hud-overhead-bag.png",
                                   std::filesystem::copy_options::overwrite_existing);
#endif
    Click(POINT{club->GetPoint().x + 284, club->GetPoint().y + 20});
    RunFrames(2);
    ASSERT_FALSE(club->IsBagOpen());

    // 'O' hides the view and the setting follows; again shows it.
    CSystemCommand system;
    PressKey('O');
    RunFrames(2);
    EXPECT_FALSE(view->IsShown());
    EXPECT_FALSE(system.GetMachineSettings()->ShowOverhead());
    EXPECT_FALSE(OverheadDrawn(view->GetPicture()));
    PressKey('O');
    RunFrames(2);
    EXPECT_TRUE(view->IsShown());
    EXPECT_TRUE(system.GetMachineSettings()->ShowOverhead());
    ASSERT_TRUE(RunUntil([&] { return OverheadDrawn(view->GetPicture()); }, 1000));

    // Holding the left button on the drawn hole: the info panel shows that point.
    const POINT onHole{origin.x + static_cast<int>((texels[1].x + 0.5f) * scale),
                       origin.y + static_cast<int>((texels[1].y + 10.5f) * scale)};
    ASSERT_TRUE(view->IsOpaqueAt(onHole));
    platform::InjectMouse(WM_MOUSEMOVE, onHole.x, onHole.y);
    platform::InjectMouse(WM_LBUTTONDOWN, onHole.x, onHole.y);
    RunFrames(2);
    EXPECT_TRUE(view->IsLooking());
    EXPECT_TRUE(info->IsShown());
    int tx = 0, ty = 0;
    ASSERT_TRUE(view->TexelAt(onHole, tx, ty));
    APosition point;
    render.GetWorldCoordinate(tx, ty, point);
    Position lie(point);
    lie.UpdatePositionDC(point.x, point.z, 0x70000000);
    EXPECT_EQ(info->GetSlotText(OverheadInfoShell::Slot_Lie), lie.GetLieText());
    EXPECT_FALSE(info->GetSlotText(OverheadInfoShell::Slot_Lie).empty());
    CPlayer* focus = game.GetPlayer();
    ASSERT_NE(focus, nullptr);
    const APosition from = focus->GetPosition()->GetLocation();
    std::string distance, height;
    PrintShortDistance(distance, lie.GetLocation().DistanceFrom(&from), false);
    PrintShortDistance(height, lie.y - from.y, true);
    EXPECT_EQ(info->GetSlotText(OverheadInfoShell::Slot_GolferDistance), distance);
    EXPECT_EQ(info->GetSlotText(OverheadInfoShell::Slot_GolferHeight), height);
    const APosition* pin = game.GetHole(0)->PinPosition();
    PrintShortDistance(distance, lie.GetLocation().DistanceFrom(pin), false);
    EXPECT_EQ(info->GetSlotText(OverheadInfoShell::Slot_PinDistance), distance);
    // A point beyond the limits from the golfer shows "---" for his two values.
    info->SetTarget(APosition(from.x + 40000.0f, from.y, from.z));
    EXPECT_EQ(info->GetSlotText(OverheadInfoShell::Slot_GolferDistance), "---");
    EXPECT_EQ(info->GetSlotText(OverheadInfoShell::Slot_GolferHeight), "---");
    platform::InjectMouse(WM_LBUTTONUP, onHole.x, onHole.y);
    RunFrames(2);
    EXPECT_FALSE(view->IsLooking());
    EXPECT_FALSE(info->IsShown());

    // A transparent corner of the picture: no drag with the right button, no look with the left.
    const POINT corner{origin.x + 2, origin.y + 2};
    ASSERT_FALSE(view->IsOpaqueAt(corner));
    const CPoint before = view->GetPoint();
    RightDrag(corner, POINT{corner.x - 40, corner.y + 30}, 4);
    RunFrames(2);
    EXPECT_EQ(view->GetPoint(), before);
    platform::InjectMouse(WM_MOUSEMOVE, corner.x, corner.y);
    platform::InjectMouse(WM_LBUTTONDOWN, corner.x, corner.y);
    RunFrames(2);
    EXPECT_FALSE(view->IsLooking());
    EXPECT_FALSE(info->IsShown());
    platform::InjectMouse(WM_LBUTTONUP, corner.x, corner.y);
    RunFrames(1);

    // A right drag on the drawn hole moves the panel (and its info panel with it).
    RightDrag(onHole, POINT{onHole.x - 40, onHole.y + 30}, 4);
    RunFrames(2);
    EXPECT_EQ(view->GetPoint(), CPoint(before.x - 40, before.y + 30));
    EXPECT_EQ(info->GetPoint(), CPoint(view->GetPoint().x + view->GetPanelWidth() - info->GetPanelWidth(),
                                       view->GetPoint().y + view->GetPanelHeight() + 5));
}

// On the green, turn after turn with the ball put down at a distance from the hole: the golfer's
// aim (which the last stroke left elsewhere) starts at the hole and the aim line points there;
// the distance panel shows the ball's real distance and the lie panel its lie, "In the hole" only
// when it is holed; the green grid draws over the green and G takes it away.
TEST_F(HudPanelsTest, OnTheGreenTheAimStartsAtTheHoleThePanelsTellTheBallAndTheGridDraws) {
    InterfaceControlShell* hud = StartRound();
    ASSERT_NE(hud, nullptr);
    auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
    ASSERT_NE(session, nullptr);
    GameLevelShell* level = session->GetLevelShell();
    ASSERT_FALSE(level->GetGameList().empty());
    PlayerControlShell* ash = level->GetGameList().front()->GetPlayerControl(0);
    ASSERT_NE(ash, nullptr);
    PlayerCommand& golfer = ash->GetPlayerCommand();
    CPlayer* player = golfer.GetPlayer();
    ASSERT_NE(player, nullptr);
    CGameCommand game(hud->GetGame());
    const APosition pin = *game.GetHole(0)->PinPosition();
    std::string onGreen;
    GetString(29367, onGreen);

    struct GreenCase {
        const char* Name;
        float Inches;   // from the hole
        float Bearing;  // radians, the side of the hole the ball lies on
        const char* Distance;
    };
    const GreenCase cases[] = {
        {"three inches out", 3.0f, 0.4f, "3 in"},
        {"a yard short of it", 35.6f, 2.0f, "3 ft"},
        {"four feet to the side", 48.0f, -1.3f, "4 ft"},
        {"twenty feet", 240.0f, 3.0f, "20 ft"},
    };
    for (const GreenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Position ball(APosition(pin.x + std::sin(c.Bearing) * c.Inches, pin.y, pin.z + std::cos(c.Bearing) * c.Inches));
        ball.UpdatePositionDC(ball.x, ball.z, 0x70000000);
        ASSERT_TRUE(ball.OnGreen());
        ASSERT_FALSE(ball.InTheHole());
        golfer.MoveBall(&ball);
        // The last stroke left the aim turned well away from the hole.
        player->AimAngle(engine::HeadingTo(ball.GetLocation(), pin) + 1.2f, 0);
        // His next turn.
        ASSERT_TRUE(RunUntil([&] { return ash->GetState() == PCSHELL_PRESHOT || ash->GetState() == PCSHELL_WAITTURN; }, 3000));
        while (ash->FindState(PCSHELL_NEXTTURN, true) >= 0) {
        }
        ash->AddStateFront(PCSHELL_NEXTTURN);
        ASSERT_TRUE(RunUntil([&] { return ash->GetState() == PCSHELL_PRESHOT; }, 3000));
        RunFrames(4);

        const float toHole = engine::HeadingTo(ball.GetLocation(), pin);
        EXPECT_NEAR(std::remainder(player->AimAngle() - toHole, 6.2831853f), 0.0f, 0.01f);
        ASSERT_NE(hud->GetAimButton(), nullptr);
        EXPECT_NEAR(std::remainder(hud->GetAimButton()->GetAimAngle() - toHole, 6.2831853f), 0.0f, 0.01f);
        engine::SceneContent scene;
        ASSERT_TRUE(engine::GetSceneContent(hud->GetGame(), 0, scene));
        EXPECT_TRUE(scene.ShowAim);
        EXPECT_NEAR(std::remainder(scene.AimHeading - toHole, 6.2831853f), 0.0f, 0.01f);

        std::string text;
        ASSERT_NE(hud->GetDistance(), nullptr);
        ASSERT_NE(hud->GetLie(), nullptr);
        EXPECT_EQ(std::string(hud->GetDistance()->GetDistanceText()->GetText(text)), c.Distance);
        EXPECT_EQ(std::string(hud->GetLie()->GetLieText()->GetText(text)), onGreen);

        // A click on the aim button that turns nothing leaves the aim at the hole.
        ASSERT_TRUE(ClickButton(InterfaceControlShell::State_AimButton));
        RunFrames(4);
        EXPECT_NEAR(std::remainder(player->AimAngle() - toHole, 6.2831853f), 0.0f, 0.01f);
    }

    // The green grid: drawn over the green while the ball is on it, gone after G, back after G.
    // (Its lines are the grid's colour shaded lighter or darker by the green's slope.)
    std::set<COLORREF> shades;
    for (int step = -100; step <= 100; ++step) {
        const float shade = std::fabs(static_cast<float>(step) / 100.0f) * 0.6f;
        const float target = step >= 0 ? 255.0f : 0.0f;
        auto channel = [&](int shift) {
            const float v = static_cast<float>((engine::SceneGridColour >> shift) & 0xFF);
            return static_cast<COLORREF>(std::lround(v + (target - v) * shade)) << shift;
        };
        shades.insert(channel(0) | channel(8) | channel(16));
    }
    auto gridShade = [&](COLORREF colour) { return shades.count(colour & 0xFFFFFF) > 0; };
    // Lines of the map from above, or, in the round's 3D scene, the grid's pieces (two
    // triangles a piece of a line), in the same shades.
    auto gridLines = [&] {
        int lines = 0, corners = 0;
        for (const platform::DrawItem& item : platform::GetDrawList().Items) {
            if (item.Kind == platform::DrawItemKind::Line && gridShade(item.Fill))
                ++lines;
            if (item.Kind == platform::DrawItemKind::Triangles)
                for (const platform::DrawVertex& corner : item.Corners())
                    corners += gridShade(corner.Color) ? 1 : 0;
        }
        return lines + corners / 6;
    };
    RunFrames(2);
    EXPECT_GE(gridLines(), 6);
#ifdef VERDANIX_HAVE_SDL
    const std::filesystem::path shot = Scratch / "hud-green-grid.png";
    ASSERT_TRUE(platform::SaveScreenshot(shot.string()));
    if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "hud-green-grid.png",
                                   std::filesystem::copy_options::overwrite_existing);
#endif
    PressKey('G');
    RunFrames(2);
    EXPECT_EQ(gridLines(), 0);
    PressKey('G');
    RunFrames(2);
    EXPECT_GE(gridLines(), 6);
}

} // namespace vxtest
