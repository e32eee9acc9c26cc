// The in-round HUD as a player sees it in a quick-start round: the panels at their default
// places at two screen sizes, their texts from the engine, the menu panel's picture and its tool
// bar, the places the player drags the panels to kept from one start of the program to the next,
// damaged stored layouts that fall back to the defaults, and the HUD in a running round: the aim
// keys and commands, the aim arrow turned with the mouse, a flying ball or a golfer away from his
// ball leaving the tool bar and the aim alone, the skins notice as a hole starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <cstring>
#include <string>

#include "ingame/DistanceIndicatorShell.h"
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/LieIndicatorShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "ingame/RotateBtnShell.h"
#include "ingame/WindIndicatorShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "app/ScreenIds.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Body.h"
#include "interfaces/Display.h"
#include "interfaces/Hole.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Render3D.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/Position.h"
#include "interfaces/RegEntry.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/TerrainSlopeAnimate.h"
#include "interfaces/ToolBarCommandId.h"
#include "libs/engine/Scene3D.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif
#include "platform/HeadlessBackend.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif
#include "program/ScreenDriver.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

constexpr const char* HudCourse = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";

// Notes the packets handed to the session: type, subtype and the 4-byte payload.
struct SentPacket {
    DWORD Type;
    DWORD SubType;
    DWORD Game;
    DWORD Player;
    BYTE Payload[4];
    float Float() const {
        float value;
        std::memcpy(&value, Payload, 4);
        return value;
    }
    LONG Long() const {
        LONG value;
        std::memcpy(&value, Payload, 4);
        return value;
    }
};

class PacketProbe : public CProbeShell {
public:
    explicit PacketProbe(std::vector<SentPacket>& sent) : m_Sent(sent) {}
    unsigned GetLayer() override { return 0; }
    bool OnMessage(MessageInput* input) override {
        if (input->Code == GM_SENDPACKET && input->Param) {
            auto* packet = reinterpret_cast<NetworkPacket*>(input->Param);
            SentPacket sent{packet->GetType(), packet->GetSubType(), packet->GetGameID(), packet->GetPlayerID(), {}};
            packet->CopyData(sent.Payload, 4);
            m_Sent.push_back(sent);
        }
        return CProbeShell::OnMessage(input);
    }

private:
    std::vector<SentPacket>& m_Sent;
};

class HudTest : public ScreenTest {
protected:
    void TearDown() override {
        ScreenTest::TearDown();
        platform::SetScreenSize(1024, 768);
    }

    InterfaceControlShell* Hud() {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
        InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr;
        return hud && hud->IsEntered() ? hud : nullptr;
    }

    // A round as the quick start begins it, at the screen size: one local human on a stock
    // course, up to the HUD entered.
    InterfaceControlShell* StartRound(int width, int height, TYPEOFPLAY type = TypeOfPlay_1) {
        platform::SetScreenSize(width, height);
        if (!Start("/NOINTRO") || !RunUntil([&] { return Took(Screen_MainMenu); }, 5000))
            return nullptr;
        // The round takes the screen mode of the render settings.
        CRenderSettings* render = CSystemCommand().GetRenderSettings();
        if (!render)
            return nullptr;
        for (int mode = 0; mode < ScreenMode_Count; ++mode) {
            UINT w = 0, h = 0;
            if (CDisplay::GetModeSize(static_cast<ScreenModeE>(mode), w, h) && static_cast<int>(w) == width &&
                static_cast<int>(h) == height)
                render->SetVideoMode(static_cast<ScreenModeE>(mode));
        }
        SetUpLocalRound(type, 1, 2, 0, {{PlayerType_Human, "Ash"}}, HudCourse);
        if (!StartRoundFromRoot())
            return nullptr;
        if (!RunUntil([&] { return Hud() != nullptr; }, 5000)) {
            std::string ids;
            for (int id : ScreenIds)
                ids += std::to_string(id) + " ";
            ADD_FAILURE() << "screens: " << ids;
            return nullptr;
        }
        RunFrames(3);
        // What the golfer's turn does once it runs here: the HUD fades in and refreshes.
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


    static std::string TextOf(AnimatedText* text) {
        std::string out;
        text->GetText(out);
        return out;
    }

    // The on-screen rectangles of the pictures with the id.
    static std::vector<CRect> PictureRects(DWORD pictureId) {
        std::vector<CRect> rects;
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.PictureId == pictureId && d.IsOnScreen())
                rects.push_back(d.Rect);
        return rects;
    }

    static void PutBytes(const char* name, int index, const std::vector<BYTE>& bytes) {
        CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
        if (index >= 0)
            entry.SetValue(name, index, bytes.data(), static_cast<DWORD>(bytes.size()), REG_BINARY);
        else
            entry.SetValue(name, bytes.data(), static_cast<DWORD>(bytes.size()), REG_BINARY);
    }
    static std::vector<BYTE> GetBytes(const char* name, int index) {
        BYTE bytes[64] = {};
        RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
        const DWORD read = index >= 0 ? entry.GetValue(name, index, bytes, sizeof bytes)
                                      : entry.GetValue(name, bytes, sizeof bytes);
        return std::vector<BYTE>(bytes, bytes + read);
    }
    static std::vector<BYTE> Long(LONG value) {
        std::vector<BYTE> bytes(4);
        std::memcpy(bytes.data(), &value, 4);
        return bytes;
    }
    static std::vector<BYTE> Point(LONG x, LONG y) {
        std::vector<BYTE> bytes = Long(x);
        const std::vector<BYTE> second = Long(y);
        bytes.insert(bytes.end(), second.begin(), second.end());
        return bytes;
    }
};

TEST_F(HudTest, PanelsStandAtTheirDefaultPlacesWithTheEnginesTexts) {
    struct Case {
        int width, height;
        CPoint menu, distance, lie, wind;
    };
    const Case cases[] = {
        {1024, 768, CPoint(3, 730), CPoint(599, 730), CPoint(925, 730), CPoint(815, 730)},
        {800, 600, CPoint(2, 570), CPoint(467, 570), CPoint(722, 570), CPoint(636, 570)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        InterfaceControlShell* hud = StartRound(c.width, c.height);
        ASSERT_NE(hud, nullptr);
        const struct {
            int id;
            CPoint at;
            DWORD picture;
        } panels[] = {{IndicatorId_Menu, c.menu, MenuIndicatorShell::Bitmap_MenuNormal},
                      {IndicatorId_Distance, c.distance, 11999},
                      {IndicatorId_Lie, c.lie, 12970},
                      {IndicatorId_Wind, c.wind, 12974}};
        for (const auto& panel : panels) {
            IndicatorShell* shown = hud->FindIndicator(panel.id);
            ASSERT_NE(shown, nullptr) << panel.id;
            EXPECT_TRUE(shown->IsShown()) << panel.id;
            EXPECT_EQ(CRect(*shown->GetRect()).TopLeft(), panel.at) << panel.id;
            const std::vector<CRect> rects = PictureRects(panel.picture);
            ASSERT_EQ(rects.size(), 1u) << panel.id;
            EXPECT_EQ(rects[0].TopLeft(), panel.at) << panel.id;
        }
        const float sx = c.width / 1024.0f;
        EXPECT_EQ(CRect(*hud->GetDistance()->GetRect()).Width(), static_cast<int>(213 * sx));
        EXPECT_EQ(CRect(*hud->GetDistance()->GetRect()).Height(), static_cast<int>(30 * (c.height / 768.0f)));
        EXPECT_EQ(GetBytes("ScreenWidth", -1), Long(c.width));
        EXPECT_EQ(GetBytes("ScreenHeight", -1), Long(c.height));

        // The focus golfer's ball against the pin, as the engine and the language library give them.
        ASSERT_GE(hud->GetPlayer(), 0);
        CGameCommand game(hud->GetGame());
        CPlayer* golfer = game.GetPlayer(hud->GetPlayer());
        ASSERT_NE(golfer, nullptr);
        ASSERT_TRUE(RunUntil([&] { return !TextOf(hud->GetLie()->GetLieText()).empty(); }, 2000));
        EXPECT_EQ(TextOf(hud->GetLie()->GetLieText()), golfer->GetBallPosition()->GetLieText());
        std::string distance;
        const APosition ball = golfer->GetBallPosition()->GetLocation();
        PrintDistance(distance, ball.DistanceFrom(golfer->GetCurrentHole()->PinPosition()), false);
        EXPECT_EQ(TextOf(hud->GetDistance()->GetDistanceText()), distance);
        EXPECT_FALSE(animator::FindTexts(distance).empty());
        // The wind arrow for the engine's wind and the view.
        float direction = 0.0f, speed = 0.0f;
        CGameCommand(0).GetWind(direction, speed);
        const DWORD arrow = WindIndicatorShell::ArrowBitmap(WindIndicatorShell::NormalizeAngle(
            direction - (gpRenderer ? gpRenderer->GetHeading() : 0.0f)));
        EXPECT_EQ(hud->GetWind()->GetArrowBitmap(), arrow);
        EXPECT_EQ(PictureRects(arrow).size(), 1u);
        std::string wind;
        EXPECT_EQ(TextOf(hud->GetWind()->GetSpeedText()), PrintSpeed(wind, std::fabs(speed)));
        std::string menu;
        GetString(28299, menu);
        EXPECT_FALSE(animator::FindTexts(menu).empty());
    }
}

TEST_F(HudTest, TheMenuPanelLightsUnderTheCursorAndOpensTheToolBar) {
    InterfaceControlShell* hud = StartRound(1024, 768);
    ASSERT_NE(hud, nullptr);
    MenuIndicatorShell* menu = hud->GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(gpToolBar, menu->GetToolBar());
    // The level fills the bar; a few buttons stand for it here.
    gpToolBar->RemoveButton(0, -1);
    for (int id : {28217, 28209, 28216})
        gpToolBar->AddButton(id, 0, -1);
    const POINT onMenu{20, 745};
    MoveMouse(onMenu);
    RunFrames(1);
    EXPECT_EQ(menu->GetPicture(), MenuIndicatorShell::Bitmap_MenuLit);
    EXPECT_EQ(PictureRects(MenuIndicatorShell::Bitmap_MenuLit).size(), 1u);
    MoveMouse(POINT{500, 300});
    RunFrames(1);
    EXPECT_EQ(menu->GetPicture(), MenuIndicatorShell::Bitmap_MenuNormal);

    Click(onMenu);
    RunFrames(1);
    EXPECT_TRUE(gpToolBar->IsAnyLevelShown());
    // The column rises from the panel's top, buttons shown.
    const std::optional<CRect> bottom = ButtonRect(28216);
    ASSERT_TRUE(bottom.has_value());
    EXPECT_EQ(bottom->TopLeft(), CPoint(3, 730 - 2 - 30));
    EXPECT_EQ(ButtonRect(28217)->TopLeft(), CPoint(3, 730 - 2 - 90));
    // Fading the HUD out closes the bar and takes the panels' input; fading in gives it back.
    Offer(GM_FADEOUT, 0);
    RunFrames(1);
    EXPECT_FALSE(gpToolBar->IsAnyLevelShown());
    EXPECT_TRUE(menu->IsDisabled());
    EXPECT_TRUE(hud->GetDistance()->IsDisabled());
    EXPECT_TRUE(PictureRects(11999).empty()) << "faded out";
    Click(onMenu);
    RunFrames(1);
    EXPECT_FALSE(gpToolBar->IsAnyLevelShown());
    Offer(GM_FADEIN, 0);
    RunFrames(1);
    EXPECT_FALSE(menu->IsDisabled());
    EXPECT_EQ(PictureRects(11999).size(), 1u);
    Click(onMenu);
    RunFrames(1);
    EXPECT_TRUE(gpToolBar->IsAnyLevelShown());
    // A click elsewhere closes it; Alt opens and closes it.
    Click(POINT{500, 300});
    RunFrames(1);
    EXPECT_FALSE(gpToolBar->IsAnyLevelShown());
    PressKey(VK_MENU);
    RunFrames(1);
    EXPECT_TRUE(gpToolBar->IsAnyLevelShown());
    PressKey(VK_MENU);
    RunFrames(1);
    EXPECT_FALSE(gpToolBar->IsAnyLevelShown());
}

// The round's view is framed alike at 800x600 and at 1024x768: the golfer at his ball, the view
// at rest, has his feet above the panels of the tool bar's row, at the same share of the height.
TEST_F(HudTest, TheRoundsViewIsFramedAlikeAtEveryScreenSize) {
    float feetShare[2] = {0.0f, 0.0f};
    const SIZE sizes[2] = {{1024, 768}, {800, 600}};
    for (int i = 0; i < 2; ++i) {
        const SIZE size = sizes[i];
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        InterfaceControlShell* hud = StartRound(size.cx, size.cy);
        ASSERT_NE(hud, nullptr);
        CPlayer* golfer = CGameCommand(hud->GetGame()).GetPlayer(hud->GetPlayer());
        ASSERT_TRUE(golfer && golfer->GetBody());
        // The view at rest: the renderer's matrices the same for a few frames.
        CMatrix4 last;
        int still = 0;
        ASSERT_TRUE(RunUntil([&] {
            const std::optional<engine::CSceneCamera> camera = engine::CSceneCamera::FromRenderer();
            if (!camera)
                return false;
            still = std::memcmp(&last, &camera->ViewProjection(), sizeof(CMatrix4)) == 0 ? still + 1 : 0;
            last = camera->ViewProjection();
            return still >= 3;
        }, 600));
        const std::optional<engine::CSceneCamera> camera = engine::CSceneCamera::FromRenderer();
        ASSERT_TRUE(camera.has_value());
        EXPECT_EQ(camera->Screen().cx, size.cx);
        EXPECT_EQ(camera->Screen().cy, size.cy);
        platform::DrawPoint feet;
        ASSERT_TRUE(camera->ToScreen(golfer->GetBody()->GetPosition()->GetLocation(), feet)) << "the golfer is in view";
        const LONG toolBarTop = hud->GetMenu()->GetRect()->top;
        EXPECT_GT(feet.Y, size.cy / 2.0f) << "the golfer stands in the lower half";
        EXPECT_LT(feet.Y, static_cast<float>(toolBarTop)) << "his feet above the tool bar's row at " << toolBarTop;
        EXPECT_GT(feet.X, 0.0f);
        EXPECT_LT(feet.X, static_cast<float>(size.cx));
        feetShare[i] = feet.Y / static_cast<float>(size.cy);
    }
    EXPECT_NEAR(feetShare[0], feetShare[1], 0.01f) << "the same framing";
}

TEST_F(HudTest, ADraggedPanelIsWhereItWasLeftAtTheNextStart) {
    InterfaceControlShell* hud = StartRound(1024, 768);
    ASSERT_NE(hud, nullptr);
    // Picked up inside the distance panel and dropped 101 left, 47 up: snapped to an odd x and a
    // row line (679 = 730 - 3 x 17).
    RightDrag(POINT{610, 740}, POINT{509, 693}, 5);
    RunFrames(2);
    const CPoint snapped(499, 679);
    EXPECT_EQ(CRect(*hud->GetDistance()->GetRect()).TopLeft(), snapped);
    EXPECT_EQ(GetBytes("IndicatorPos", IndicatorId_Distance), Point(snapped.x, snapped.y));

    // The program again, on the same user folder, and a new round.
    hud = StartRound(1024, 768);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(CRect(*hud->GetDistance()->GetRect()).TopLeft(), snapped);
    EXPECT_EQ(PictureRects(11999).front().TopLeft(), snapped);

    // Another screen size: every panel back at its default, the size written anew.
    hud = StartRound(800, 600);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(CRect(*hud->GetDistance()->GetRect()).TopLeft(), CPoint(467, 570));
    EXPECT_EQ(GetBytes("IndicatorPos", IndicatorId_Distance), Point(467, 570));
    EXPECT_EQ(GetBytes("ScreenWidth", -1), Long(800));
}

TEST_F(HudTest, DamagedStoredLayoutsGiveTheDefaults) {
    struct Case {
        const char* name;
        const char* value;
        int index;
        std::vector<BYTE> bytes;
        CPoint distance;
    };
    const CPoint fallback(599, 730);
    const Case cases[] = {
        {"position of 0 bytes", "IndicatorPos", IndicatorId_Distance, {}, fallback},
        {"position of 4 bytes", "IndicatorPos", IndicatorId_Distance, Long(100), fallback},
        {"position of 7 bytes", "IndicatorPos", IndicatorId_Distance, std::vector<BYTE>(7, 1), fallback},
        {"position of 9 bytes", "IndicatorPos", IndicatorId_Distance, std::vector<BYTE>(9, 1), fallback},
        {"position off the screen", "IndicatorPos", IndicatorId_Distance, Point(-4000, 9000), fallback},
        {"screen width of 2 bytes", "ScreenWidth", -1, {0, 4}, fallback},
        {"hidden flag of 2 bytes", "Indicator", IndicatorId_Lie, {1, 1}, CPoint(101, 203)},
        {"shade colour of 3 bytes", "ShadeColor", -1, {1, 2, 3}, CPoint(101, 203)},
        // The stored position's line damaged in the registry file, and a line of junk.
        {"damaged lines in the registry file", nullptr, IndicatorId_Distance, {}, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegEntry(HKEY_CURRENT_USER, VERDANIX_REGISTRY_ROOT).DeleteKey("Interface");
        // A layout saved at this size, then the damaged value.
        PutBytes("ScreenWidth", -1, Long(1024));
        PutBytes("ScreenHeight", -1, Long(768));
        PutBytes("IndicatorPos", IndicatorId_Distance, Point(101, 203));
        PutBytes("IndicatorPos", IndicatorId_Wind, Point(301, 101));
        PutBytes("Users", -1, Long(7));
        if (c.value) {
            PutBytes(c.value, c.index, c.bytes);
        } else {
            platform::FlushRegistry(); // on disk, as after the last run
            const std::string path = platform::RegistryStorePath(HKEY_CURRENT_USER);
            std::string store = ReadFile(path);
            const std::size_t at = store.find("IndicatorPos#1");
            ASSERT_NE(at, std::string::npos);
            store.insert(store.find('\n', at), "Z");
            store += "V\tjunk\n\x01\x02 not a line\n";
            WriteFile(path, store);
            platform::ReloadRegistry();
        }
        InterfaceControlShell* hud = StartRound(1024, 768);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(CRect(*hud->GetDistance()->GetRect()).TopLeft(), c.distance);
        EXPECT_TRUE(hud->GetDistance()->IsShown());
        EXPECT_TRUE(hud->GetLie()->IsShown());
        EXPECT_EQ(hud->LoadShadeColor(), 0x00400000u);
        // The other values stay as they were.
        const std::string value = c.value ? c.value : "";
        if (value != "ScreenWidth") {
            EXPECT_EQ(CRect(*hud->GetWind()->GetRect()).TopLeft(), CPoint(301, 101));
        }
        EXPECT_EQ(GetBytes("Users", -1), Long(7));
        if (!value.empty() && value != "IndicatorPos" && value != "ScreenWidth") {
            EXPECT_EQ(GetBytes(c.value, c.index), c.bytes);
        }
    }
}

// The golfer at his ball in his pre-shot state: the arrow keys hand the aim packet to the session, Ctrl+A the aim of the turn's start,
// 'G' the grid command; a declined concession sends nothing.
TEST_F(HudTest, AimKeysAndCommandsHandTheirPacketsToTheSession) {
    InterfaceControlShell* hud = StartRound(1024, 768);
    ASSERT_NE(hud, nullptr);
    auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
    GameLevelShell* level = session->GetLevelShell();
    GameShell* game = level->GetGameList().front();
    // The level brings the golfer to his pre-shot.
    PlayerControlShell* control = game->GetPlayerControl(0);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(RunUntil([&] { return control->GetState() == PCSHELL_PRESHOT && hud->CanLocalPlayerAim(); }, 5000));
    CPlayer* golfer = CGameCommand(hud->GetGame()).GetPlayer(hud->GetPlayer());
    ASSERT_NE(golfer, nullptr);
    // The turn's start stores the aim.
    hud->QueueState(InterfaceControlShell::State_TurnStart);
    RunFrames(1);
    const float aim = golfer->AimAngle();
    EXPECT_FLOAT_EQ(hud->GetStoredAimAngle(), aim);

    std::vector<SentPacket> sent;
    session->AddChild(new PacketProbe(sent));
    PressKey(VK_LEFT);
    PressKey(VK_RIGHT);
    RunFrames(1);
    // The modifier is read when the key is handled, in the frame.
    platform::InjectKey(VK_SHIFT, true);
    PressKey(VK_LEFT);
    RunFrames(1);
    platform::InjectKey(VK_SHIFT, false);
    RunFrames(1);
    // The level applies the packets; here they only go out.
    struct Expected {
        DWORD subType;
        float angle;
    };
    const Expected keys[] = {{129, aim - 0.0087266f}, {28, aim + 0.0087266f}, {129, aim - 0.17453f}};
    ASSERT_EQ(sent.size(), 3u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].Type, static_cast<DWORD>(PKT_PLAYER)) << i;
        EXPECT_EQ(sent[i].SubType, keys[i].subType) << i;
        EXPECT_NEAR(sent[i].Float(), keys[i].angle, 1e-5f) << i;
        EXPECT_EQ(sent[i].Game, static_cast<DWORD>(hud->GetGame())) << i;
        EXPECT_EQ(sent[i].Player, static_cast<DWORD>(hud->GetPlayer())) << i;
    }

    // Ctrl+A: the aim of the turn's start, once the engine took it.
    sent.clear();
    platform::InjectKey(VK_CONTROL, true);
    PressKey('A');
    RunFrames(1);
    platform::InjectKey(VK_CONTROL, false);
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].SubType, aim < 0.0f ? 129u : 28u);
    EXPECT_FLOAT_EQ(sent[0].Float(), aim);

    // 'G' sends the grid command.
    sent.clear();
    PressKey('G');
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Type, static_cast<DWORD>(PKT_COMMAND));
    EXPECT_EQ(sent[0].Long(), 28203);

    // A joystick golfer's hat: left and right ranges turn by half a degree, straight up sends the
    // aim unchanged with subtype 0.
    sent.clear();
    golfer->SetControlMethod(4096);
    struct Hat {
        DWORD pov;
        DWORD subType;
        float angle;
    };
    const Hat hats[] = {{27000, 129, aim - 0.0087266f}, {9000, 129, aim + 0.0087266f}, {0, 0, aim}};
    for (const Hat& hat : hats) {
        JoystickInput input;
        input.Kind = JoystickInput_Pov;
        input.State.dwPOV = hat.pov;
        EXPECT_TRUE(hud->OnJoystick(&input)) << hat.pov;
    }
    RunFrames(1);
    ASSERT_EQ(sent.size(), 3u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].SubType, hats[i].subType) << i;
        EXPECT_NEAR(sent[i].Float(), hats[i].angle, 1e-5f) << i;
    }
    golfer->SetControlMethod(512);
    // The level applies the aims sent and refreshes the HUD once they are in.
    RunFrames(3);

    // A refresh for another golfer leaves the HUD as it is; one for the focus golfer refreshes it.
    hud->GetLie()->GetLieText()->SetText("stale");
    static const int other = 5;
    Offer(GM_REFRESHINDICATORS, reinterpret_cast<std::intptr_t>(&other));
    RunFrames(2);
    EXPECT_EQ(TextOf(hud->GetLie()->GetLieText()), "stale");
    const int focus = hud->GetPlayer();
    Offer(GM_REFRESHINDICATORS, reinterpret_cast<std::intptr_t>(&focus));
    RunFrames(2);
    EXPECT_EQ(TextOf(hud->GetLie()->GetLieText()), golfer->GetBallPosition()->GetLieText());

    // A golfer who must drop cannot aim: the arrow keys do nothing and go no further.
    sent.clear();
    golfer->SetMustDrop(true);
    EXPECT_FALSE(hud->CanLocalPlayerAim());
    KeyboardInput left;
    left.Message = WM_KEYDOWN;
    left.Key = VK_LEFT;
    EXPECT_FALSE(hud->OnKey(&left));
    RunFrames(1);
    EXPECT_TRUE(sent.empty());
    golfer->SetMustDrop(false);

    // The concession asks first and No drops it; Yes sends it (and the level concedes the hole,
    // so it comes last).
    sent.clear();
    Answer = [](const ShownBox&) { return 7; };
    hud->QueueState(ToolBarCommand_ConcedeHole);
    RunFrames(1);
    EXPECT_TRUE(sent.empty());
    std::string question;
    GetString(23275, question);
    EXPECT_TRUE(BoxShown(question));
    Answer = [](const ShownBox&) { return 6; };
    hud->QueueState(ToolBarCommand_ConcedeHole);
    RunFrames(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Long(), ToolBarCommand_ConcedeHole);
}

// A golfer's shot as he plays it (the mouse onto him, a click): while his ball flies, Alt and a
// click on the menu panel leave the tool bar as it is and the aim keys send nothing; at his next
// turn the keys send nothing either until he stands at his ball, and then they aim.
TEST_F(HudTest, WhileTheBallFliesOrTheGolferIsAwayTheToolBarAndTheAimKeysAreLeftAlone) {
    InterfaceControlShell* hud = StartRound(1024, 768);
    ASSERT_NE(hud, nullptr);
    auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
    GameLevelShell* level = session->GetLevelShell();
    PlayerControlShell* control = level->GetGameList().front()->GetPlayerControl(0);
    ASSERT_NE(control, nullptr);
    CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
    ASSERT_NE(golfer, nullptr);
    golfer->SetControlMethod(ControlMethod256);
    ASSERT_TRUE(RunUntil([&] { return IsReadyToSwingOnScreen(level, control); }, 5000));
    std::vector<SentPacket> sent;
    session->AddChild(new PacketProbe(sent));
    auto aimPackets = [&] {
        return std::count_if(sent.begin(), sent.end(),
                             [](const SentPacket& p) { return p.Type == static_cast<DWORD>(PKT_PLAYER); });
    };
    auto aimKeys = [&] {
        PressKey(VK_LEFT);
        PressKey(VK_RIGHT);
        platform::InjectKey(VK_SHIFT, true);
        PressKey(VK_LEFT);
        RunFrames(1);
        platform::InjectKey(VK_SHIFT, false);
        RunFrames(1);
    };
    const POINT onMenu{20, 745};

    // The swing: the mouse onto him, then the click.
    const POINT on = golfer->GetBody()->GetMainDirtyRect().CenterPoint();
    MoveMouse(on);
    RunFrames(1);
    ASSERT_EQ(GetCursor(), CameraShell::GetSwingCursor());
    Click(on);
    ASSERT_TRUE(RunUntil([&] { return control->GetPlayerCommand().IsBallInFlight(); }, 50));
    PressKey(VK_MENU);
    RunFrames(1);
    EXPECT_FALSE(gpToolBar->IsAnyLevelShown()) << "Alt while the ball flies";
    Click(onMenu);
    RunFrames(1);
    EXPECT_FALSE(gpToolBar->IsAnyLevelShown()) << "a click on the menu panel while the ball flies";
    aimKeys();
    ASSERT_TRUE(control->GetPlayerCommand().IsBallInFlight()) << "all of it in the flight";
    EXPECT_EQ(aimPackets(), 0);

    // His next turn: the keys do nothing until he stands at his ball.
    int awayPresses = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (control->GetPlayerCommand().IsBallInFlight() || golfer->GetStrokesThisHole() != 1)
                return false;
            if (hud->CanLocalPlayerAim())
                return true;
            APosition body, ball;
            control->GetPlayerCommand().GetBodyPosition(body);
            control->GetPlayerCommand().GetBallPosition(ball);
            if (body.DistanceFrom(&ball) > 36.0f && awayPresses < 3) {
                ++awayPresses;
                PressKey(VK_LEFT);
            }
            return false;
        },
        20000));
    EXPECT_GT(awayPresses, 0) << "he stood away from his ball for a while";
    RunFrames(1);
    EXPECT_EQ(aimPackets(), 0);
    // At his ball the keys aim again, and Alt opens the bar.
    PressKey(VK_LEFT);
    RunFrames(1);
    EXPECT_EQ(aimPackets(), 1);
}

// The aim with the mouse in a running round: with the cursor on the golfer at his ball the aim
// arrow shows; a drag on it turns the aim (the aim packet goes out) with the cursor hidden and
// pinned, and the cursor shows again at the release.
TEST_F(HudTest, TheAimArrowDraggedWithTheMouseTurnsTheAim) {
    InterfaceControlShell* hud = StartRound(1024, 768);
    ASSERT_NE(hud, nullptr);
    auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
    GameLevelShell* level = session->GetLevelShell();
    PlayerControlShell* control = level->GetGameList().front()->GetPlayerControl(0);
    ASSERT_NE(control, nullptr);
    CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
    ASSERT_NE(golfer, nullptr);
    ASSERT_TRUE(RunUntil([&] { return IsReadyToSwingOnScreen(level, control); }, 5000));
    MoveMouse(golfer->GetBody()->GetMainDirtyRect().CenterPoint());
    RunFrames(2);
    RotateBtnShell* aim = hud->GetAimButton();
    ASSERT_NE(aim, nullptr);
    ASSERT_TRUE(aim->IsArrowShown()) << "the arrow shows with the swing cursor";
    const CRect arrow = aim->GetArrow()->GetBoundingRect();
    ASSERT_FALSE(arrow.IsRectEmpty());
    std::vector<SentPacket> sent;
    session->AddChild(new PacketProbe(sent));
    const float before = golfer->AimAngle();

    // The press away from the golfer's middle, on the arrow.
    POINT on = arrow.CenterPoint();
    const CRect body = golfer->GetBody()->GetMainDirtyRect();
    for (int y = arrow.top; y < arrow.bottom && body.PtInRect(on); y += 2)
        on.y = y;
    MoveMouse(on);
    platform::InjectMouse(WM_LBUTTONDOWN, on.x, on.y);
    RunFrames(1);
    ASSERT_TRUE(aim->IsRotating());
    const int hiddenCount = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    EXPECT_LT(hiddenCount, 0) << "hidden while the aim turns";
    // The hand moves right in small steps, the cursor pinned back after each.
    for (int step = 0; step < 10; ++step) {
        platform::InjectMouse(WM_MOUSEMOVE, on.x + 4, on.y, MK_LBUTTON);
        RunFrames(1);
    }
    POINT pinned{};
    GetCursorPos(&pinned);
    EXPECT_EQ(pinned.x, on.x) << "pinned where the turn began";
    platform::InjectMouse(WM_LBUTTONUP, on.x, on.y);
    RunFrames(2);
    EXPECT_FALSE(aim->IsRotating());
    const int shownCount = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    EXPECT_GE(shownCount, 0) << "shown again";
    EXPECT_EQ(golfer->GetStrokesThisHole(), 0) << "no swing";
    // One aim packet, at the release: 40 pixels to the right turn the aim the negative way.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Type, static_cast<DWORD>(PKT_PLAYER));
    EXPECT_LT(sent[0].Float(), before - 0.1f);
    EXPECT_FLOAT_EQ(golfer->AimAngle(), sent[0].Float());
}

// In a skins game the start of a hole puts up the notice of the skins it is worth: the round's
// first hole as it starts, and again when a hole starts.
TEST_F(HudTest, TheSkinsNoticeAtTheStartOfAHole) {
    InterfaceControlShell* hud = StartRound(1024, 768, TypeOfPlay_Skins);
    ASSERT_NE(hud, nullptr);
    CGameCommand game(hud->GetGame());
    const int skins = game.GetSkinsThisHole();
    std::string money, notice;
    PrintAmericanMoney(money, game.GetSkinsValueThisHole());
    ASSERT_TRUE(FormatTextId(notice, skins > 1 ? 24268 : 24267, skins, money.c_str()));
    EXPECT_NE(notice.find(money), std::string::npos);
    auto shown = [&] {
        int count = 0;
        for (std::size_t i = 0; i < RemoteMessage::Count(); ++i)
            count += RemoteMessage::Get(i)->GetText() == notice ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shown(), 1) << "the first hole's start";
    RemoteMessage::Flush(0);
    Offer(GM_HOLESTARTED, 0);
    ASSERT_EQ(RemoteMessage::Count(), 1u);
    EXPECT_EQ(shown(), 1);
}

#ifdef VERDANIX_HAVE_SDL

// The frame as drawn (the off-screen renderer): the panels' pictures at their places with their
// texts over them, then the tool bar's column open above the menu panel.
TEST_F(HudTest, ScreenshotsOfThePanelsAndTheOpenToolBar) {
    InterfaceControlShell* hud = StartRound(1024, 768);
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !TextOf(hud->GetDistance()->GetDistanceText()).empty(); }, 2000));
    RunFrames(2);
    auto drawnImage = [](DWORD id) {
        std::vector<CRect> rects;
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Image && item.ImageId == id && item.Alpha > 0.0f)
                rects.push_back(CRect(item.Rect));
        return rects;
    };
    auto drawnText = [](const std::string& text) {
        int count = 0;
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Text == text && item.Alpha > 0.0f)
                ++count;
        return count;
    };
    const struct {
        DWORD id;
        CPoint at;
    } pictures[] = {{11999, CPoint(599, 730)}, {12970, CPoint(925, 730)}, {12974, CPoint(815, 730)},
                    {MenuIndicatorShell::Bitmap_MenuNormal, CPoint(3, 730)}};
    for (const auto& picture : pictures) {
        const std::vector<CRect> rects = drawnImage(picture.id);
        ASSERT_EQ(rects.size(), 1u) << picture.id;
        EXPECT_EQ(rects[0].TopLeft(), picture.at) << picture.id;
    }
    EXPECT_EQ(drawnText(TextOf(hud->GetDistance()->GetDistanceText())), 1);
    EXPECT_EQ(drawnText(TextOf(hud->GetLie()->GetLieText())), 1);
    EXPECT_EQ(drawnText(TextOf(hud->GetWind()->GetSpeedText())), 1);
    // Every text of the panels reads at 4.5:1 or more against what it is drawn on.
    ExpectTextsReadable();
    const std::filesystem::path panels = Scratch / "hud-panels.png";
    ASSERT_TRUE(platform::SaveScreenshot(panels.string()));
    EXPECT_TRUE(std::filesystem::exists(panels));

    // The level filled the bar for the golfer at his tee; a click on the menu panel opens it.
    ASSERT_TRUE(RunUntil([] { return gpToolBar->GetButtonCount(0) > 0; }, 5000));
    RunFrames(2);
    const int buttons = gpToolBar->GetButtonCount(0);
    Click(POINT{20, 745});
    RunFrames(2);
    EXPECT_EQ(drawnImage(12020).size() + drawnImage(12021).size(), static_cast<std::size_t>(buttons));
    std::string gameMenu;
    GetString(28285, gameMenu);
    EXPECT_EQ(drawnText(gameMenu), 1);
    const std::filesystem::path open = Scratch / "hud-toolbar.png";
    ASSERT_TRUE(platform::SaveScreenshot(open.string()));
    EXPECT_TRUE(std::filesystem::exists(open));
    if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep) {
        std::filesystem::copy_file(panels, std::filesystem::path(keep) / "hud-panels.png",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(open, std::filesystem::path(keep) / "hud-toolbar.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}


// The round's pop-ups over their dark panels: the scorecard's and the tips' titles read.
TEST_F(HudTest, TheRoundsPopUpTitlesStandOutFromTheirPanels) {
    ASSERT_NE(StartRound(1024, 768), nullptr);
    RunFrames(30);
    struct Case {
        int Screen;
        DWORD Title;
    };
    for (const Case& c : {Case{Screen_HoleScore, 24060}, Case{Screen_ShotRiskTip, 25830}}) {
        SCOPED_TRACE(c.Screen);
        std::string title;
        ASSERT_TRUE(GetString(c.Title, title));
        Root()->AddState(c.Screen);
        ASSERT_TRUE(RunUntil([&] { return !animator::FindTexts(title).empty(); }, 300));
        RunFrames(30);
        bool measured = false;
        const platform::DrawList& list = platform::GetDrawList();
        for (const platform::sdl::TextContrast& m : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768}))
            if (list.Items[m.Item].Text == title) {
                measured = true;
                EXPECT_GE(m.Ratio, 4.5) << "colour 0x" << std::hex << list.Items[m.Item].Color;
            }
        EXPECT_TRUE(measured) << title << " not drawn";
        PressKey(VK_ESCAPE);
        RunFrames(30);
    }
}

#endif

} // namespace
} // namespace vxtest
