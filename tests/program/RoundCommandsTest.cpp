// The round's commands as a player reaches them in a round the quick start begins (a local human
// at his ball): the level's buttons on the HUD's tool bar for his situation, the bar opened and
// its buttons clicked, the shortcut keys of the window and the level's own keys, the commands that
// become states of a golfer's control, the round's own and other machines' game packets, and the
// tool-tip box at the resting cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <memory>
#include <vector>

#include "app/ScreenFactory.h"
#include "frontend/options/OptionShell.h"
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "ingame/ToolTipShell.h"
#include "interfaces/Display.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/Position.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/WavingFlag.h"
#include "records/SaveRestoreShell.h"
#include "results/scorecard/ScoreShell.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

constexpr const char* CommandsCourse = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";

// Notes the command packets handed to the session (their command ids).
class CommandProbe : public CProbeShell {
public:
    explicit CommandProbe(std::vector<int>& commands) : m_Commands(commands) {}
    unsigned GetLayer() override { return 0; }
    bool OnMessage(MessageInput* input) override {
        if (input->Code == GM_SENDPACKET && input->Param) {
            auto* packet = reinterpret_cast<NetworkPacket*>(input->Param);
            LONG id = 0;
            if (packet->GetType() == PKT_COMMAND && packet->GetPayload(id))
                m_Commands.push_back(static_cast<int>(id));
        }
        return CProbeShell::OnMessage(input);
    }

private:
    std::vector<int>& m_Commands;
};

std::unique_ptr<NetworkPacket> MakePacket(DWORD type, DWORD subType, int game, int player, DWORD size,
                                          const void* data) {
    auto packet = std::make_unique<NetworkPacket>(type, PacketFlags_Event, size, static_cast<const unsigned char*>(data));
    packet->SetSubType(subType);
    packet->SetGameID(static_cast<DWORD>(game));
    packet->SetPlayerID(static_cast<DWORD>(player));
    return packet;
}

std::unique_ptr<NetworkPacket> MakeCommand(int command, int game, int player) {
    const LONG id = command;
    return MakePacket(PKT_COMMAND, 0, game, player, sizeof id, &id);
}

class RoundCommandsTest : public ScreenTest {
protected:
    void TearDown() override {
        ScreenTest::TearDown();
        platform::SetScreenSize(1024, 768);
    }

    SessionShell* Session() { return Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr; }
    GameLevelShell* Level() { return Session() ? Session()->GetLevelShell() : nullptr; }
    InterfaceControlShell* Hud() { return Level() ? Level()->GetInterfaceControl() : nullptr; }
    GolfToolBar* Bar() { return Hud() && Hud()->GetMenu() ? Hud()->GetMenu()->GetToolBar() : nullptr; }
    PlayerControlShell* Control(int player) {
        GameLevelShell* level = Level();
        return level && !level->GetGameList().empty() ? level->GetGameList().front()->GetPlayerControl(player) : nullptr;
    }
    CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

    // The quick start's round with the golfers, up to the first golfer at his ball with the bar
    // built for his turn and the camera showing him.
    bool StartAtBall(std::initializer_list<RoundGolfer> golfers) {
        SetUpLocalRound(TypeOfPlay_1, 1, 2, 0, golfers, CommandsCourse);
        if (!StartRoundFromRoot())
            return false;
        return RunUntil([&] { return Bar() && Bar()->FindButton(28285) && Level()->AreCommandsAllowed(); }, 8000);
    }

    std::vector<int> Buttons(int level) {
        std::vector<int> ids;
        for (int i = 0; Bar() && i < Bar()->GetButtonCount(level); ++i)
            ids.push_back(Bar()->GetButton(level, i)->GetCommandId());
        return ids;
    }

    int CountTook(int screen) const { return static_cast<int>(std::count(ScreenIds.begin(), ScreenIds.end(), screen)); }

    // Hands a packet to the session as this machine's own event, or as the network session
    // offers another machine's (the message code is the packet type).
    void Own(std::unique_ptr<NetworkPacket> packet) {
        Root()->DeliverSessionMessage(GM_SENDPACKET, reinterpret_cast<std::intptr_t>(packet.release()));
    }
    void FromPeer(const std::unique_ptr<NetworkPacket>& packet) {
        MessageInput message;
        message.Code = static_cast<int>(packet->GetType());
        message.Param = reinterpret_cast<std::intptr_t>(packet.get());
        Session()->OnMessage(&message);
    }

    void PressWith(int modifier, int key) {
        platform::InjectKey(modifier, true);
        PressKey(key);
        platform::InjectKey(modifier, false);
    }

    // The questions of quitting the round ("Quit Round") and the program ("Quit Game").
    int QuitBoxes() const {
        return static_cast<int>(std::count_if(Boxes.begin(), Boxes.end(), [](const ShownBox& box) {
            return box.Title == "Quit Round" || box.Title == "Quit Game";
        }));
    }
};

} // namespace

// The bar after the new turn, by situation: the level's buttons in their order and page, all
// hidden until the player opens the bar.
TEST_F(RoundCommandsTest, TheBarHoldsTheButtonsOfTheGolfersSituation) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}, {PlayerType_AI, "Birch"}}));
    GameLevelShell* level = Level();
    CPlayer* ash = Control(0)->GetPlayerCommand().GetPlayer();
    ASSERT_NE(ash, nullptr);
    const Position tee = *ash->GetBallPosition();
    PlayerCommand command;
    command.Select(Hud()->GetGame(), 0);

    // The ball put down ahead with the lie given; the golfer beside it or left at the tee.
    auto place = [&](DWORD lie, bool golferThere) {
        Position ball = tee;
        APosition at = ball.GetLocation();
        at.z += (golferThere ? 150.0f : 250.0f) * 36.0f;
        ball.SetLocation(at);
        ball.SetAttributes(lie);
        command.MoveBall(&ball);
        if (golferThere)
            command.MoveBody(&ball, false);
    };
    const bool shotTarget = ash->AllowShotTarget();
    const bool mulligan = command.IsMulliganAvailable();
    auto human = [&](bool practiceSwing, bool onTee) {
        std::vector<int> ids = {28285};
        if (practiceSwing)
            ids.push_back(28217);
        ids.push_back(28255);
        if (shotTarget)
            ids.push_back(28294);
        for (int id : {28248, 28202, 28203})
            ids.push_back(id);
        if (mulligan)
            ids.push_back(28207);
        if (onTee)
            ids.push_back(28226);
        return ids;
    };

    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        std::vector<int> Expected;
        int Page;
    };
    const std::vector<Case> cases = {
        {"at his ball on the tee", [] {}, human(true, true), 1},
        {"at his ball on the fairway", [&] { place(Lie_InFairway, true); }, human(true, false), 1},
        {"at his ball in a bunker", [&] { place(Lie_InBunker, true); }, human(false, false), 1},
        {"away from his ball", [&] { place(Lie_InFairway, false); }, human(true, false), 5},
        {"a computer golfer's turn (away from his ball)", [&] { Hud()->SelectPlayer(1); }, {28254, 28286}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Arrange();
        level->UpdateToolbar();
        EXPECT_EQ(Buttons(0), c.Expected);
        EXPECT_EQ(Bar()->SetPage(6), c.Page);
        EXPECT_FALSE(Bar()->IsAnyLevelShown());
    }

    // The replay page: its buttons once however often it is asked for, the bar shown each time.
    Hud()->SelectPlayer(0);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    settings->SetReplayPlayerID(0);
    level->UpdateToolbar();
    ASSERT_NE(Bar()->FindButton(28209), nullptr) << "a replay is offered";
    for (int ask = 0; ask < 2; ++ask) {
        SCOPED_TRACE(ask);
        Bar()->HideAll();
        level->ShowReplayButtons();
        const std::vector<int> replay = Buttons(1);
        ASSERT_FALSE(replay.empty());
        EXPECT_EQ(replay.front(), 28221);
        EXPECT_EQ(replay.back(), 28210) << "the shot can be saved";
        EXPECT_EQ(std::count(replay.begin(), replay.end(), 28221), 1);
        EXPECT_TRUE(Bar()->IsLevelShown(1));
    }
    settings->SetReplayPlayerID(-1);
}

// The player opens the bar by the menu panel or Alt, opens its menu page to the right and runs
// the options from it; the quit-round button asks first, and the quit-program button asks as the
// window's close does.
TEST_F(RoundCommandsTest, TheBarOpensItsMenuAndItsButtonsRunTheirCommands) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}}));
    RunFrames(2);
    ASSERT_FALSE(Bar()->IsAnyLevelShown());

    platform::InjectKey(VK_MENU, true);
    platform::InjectKey(VK_MENU, false);
    ASSERT_TRUE(RunUntil([&] { return Bar()->IsAnyLevelShown(); }, 200));
    platform::InjectKey(VK_MENU, true);
    platform::InjectKey(VK_MENU, false);
    ASSERT_TRUE(RunUntil([&] { return !Bar()->IsAnyLevelShown(); }, 200));
    const CRect panel(*Hud()->GetMenu()->GetRect());
    Click(panel.CenterPoint());
    ASSERT_TRUE(RunUntil([&] { return Bar()->IsLevelShown(0); }, 200));

    // The menu page opens as a second column to the right of the first.
    ASSERT_TRUE(ClickButton(28285));
    ASSERT_TRUE(RunUntil([&] { return Bar()->IsLevelShown(1); }, 200));
    EXPECT_TRUE(Bar()->IsLevelShown(0));
    const std::vector<int> menu = Buttons(1);
    ASSERT_GE(menu.size(), 4u);
    EXPECT_EQ(std::vector<int>(menu.begin(), menu.begin() + 4), (std::vector<int>{28252, 28257, 28295, 28300}));
    EXPECT_EQ(std::vector<int>(menu.end() - 2, menu.end()), (std::vector<int>{28254, 28286}));
    EXPECT_GT(ButtonRect(28252)->left, ButtonRect(28285)->right);
    RunFrames(12);
#ifdef VERDANIX_HAVE_SDL
    // Saved under VERDANIX_TEST_SHOTS when that is set, to be looked at.
    const char* shots = std::getenv("VERDANIX_TEST_SHOTS");
    const std::filesystem::path folder = shots && *shots ? std::filesystem::path(shots) : Scratch;
    EXPECT_TRUE(platform::SaveScreenshot((folder / "toolbar-two-levels.png").string()));
#endif

    // Quit the round: No keeps the round and asks nothing more.
    Answer = [](const ShownBox& box) { return box.Title == "Quit Round" ? 7 : 1; };
    ASSERT_TRUE(ClickButton(28254));
    ASSERT_TRUE(RunUntil([&] { return QuitBoxes() == 1; }, 200));
    RunFrames(5);
    EXPECT_EQ(QuitBoxes(), 1);
    EXPECT_FALSE(Took(Screen_RoundFinished));
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Bar()->GetButtonCount(1), 0) << "the menu page closes";

    // Quit the program: the window asks at its next tick; No keeps the round and its backup.
    Frame()->SendToolBarCommand(28286);
    ASSERT_TRUE(RunUntil([&] { return QuitBoxes() == 2; }, 400));
    RunFrames(5);
    EXPECT_FALSE(Ended());
    ASSERT_NE(Level(), nullptr);
    EXPECT_TRUE(Settings()->BackUpExists());

    // Options from the menu page: screen 118 once, the menu page closed.
    platform::InjectKey(VK_MENU, true);
    platform::InjectKey(VK_MENU, false);
    ASSERT_TRUE(RunUntil([&] { return Bar()->IsLevelShown(0); }, 200));
    ASSERT_TRUE(ClickButton(28285));
    ASSERT_TRUE(RunUntil([&] { return Bar()->IsLevelShown(1); }, 200));
    ASSERT_TRUE(ClickButton(28252));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Options); }, 200));
    RunFrames(5);
    EXPECT_EQ(CountTook(Screen_Options), 1);
    EXPECT_EQ(Bar()->GetButtonCount(1), 0);
    EXPECT_FALSE(Bar()->IsAnyLevelShown());
    // The options dialog stands over the round, modal, with its cancel button; cancel closes it
    // and the round goes on.
    auto optionsOpen = [&] {
        for (int i = 0; i < Root()->GetChildCount(); ++i)
            if (auto* options = dynamic_cast<OptionShell*>(Root()->GetChildAt(i)))
                return options->IsModal();
        return false;
    };
    ASSERT_TRUE(optionsOpen());
    ASSERT_TRUE(ClickButton(OptionsCmd_Cancel));
    ASSERT_TRUE(RunUntil([&] { return !optionsOpen(); }, 200));
    ASSERT_NE(Level(), nullptr);
    EXPECT_FALSE(Ended());
}

TEST_F(RoundCommandsTest, QuitRoundAsksUnlessTheGameIsOverAndReachesTheRoundsEndOnce) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}}));
    Answer = [](const ShownBox& box) { return box.Title == "Quit Round" ? 6 : 1; };
    // Quit to the menu twice before the round ends: one question each, one round's end.
    Settings()->GameOver(true);
    Frame()->SendToolBarCommand(28254);
    Settings()->GameOver(false);
    Frame()->SendToolBarCommand(28254);
    EXPECT_EQ(QuitBoxes(), 1) << "no question once the game is over";
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_RoundFinished); }, 400));
    RunFrames(10);
    EXPECT_EQ(CountTook(Screen_RoundFinished), 1);
}

// The flag button makes the course's flag stand out: scaled up and down by 8 at once without
// dynamic cameras, by 11 as the dynamic camera takes its view of the flag.
TEST_F(RoundCommandsTest, TheFlagButtonScalesTheCoursesFlag) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}}));
    WavingFlag2* flag = GameLevelShell::GetCourseFlag();
    ASSERT_NE(flag, nullptr);
    struct Case {
        bool Dynamic;
        float Scale;
    };
    for (const Case c : {Case{false, 8.0f}, Case{true, 11.0f}}) {
        SCOPED_TRACE(c.Dynamic ? "dynamic cameras" : "no dynamic cameras");
        CSystemCommand().GetRenderSettings()->DynamicCameras(c.Dynamic);
        flag->ScaleUpAndDown(1.0f);
        ASSERT_TRUE(RunUntil([&] { return Level()->AreCommandsAllowed(); }, 2000));
        if (!Bar()->IsLevelShown(0)) // the flag button alone leaves the bar open
            Click(CRect(*Hud()->GetMenu()->GetRect()).CenterPoint());
        ASSERT_TRUE(RunUntil([&] { return Bar()->IsLevelShown(0); }, 200));
        ASSERT_TRUE(ClickButton(28202));
        ASSERT_TRUE(RunUntil([&] { return flag->GetScale() != 1.0f; }, 200));
        EXPECT_FLOAT_EQ(flag->GetScale(), c.Scale);
    }
}

// The window's shortcut keys: save game only in a round and once however often it is pressed;
// the mulligan key only while the bar offers the mulligan, with the button's sound.
TEST_F(RoundCommandsTest, ShortcutKeysActOnlyWhereTheirCommandIsOffered) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_NE(Frame()->GetAccelerators(), nullptr);
    ScreenIds.clear();
    PressWith(VK_CONTROL, 'S');
    RunFrames(5);
    EXPECT_FALSE(Took(Screen_SaveGame)) << "no saving in the front end";

    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}}));
    std::vector<int> commands;
    Session()->AddChild(new CommandProbe(commands));
    ClearSounds();

    // Only the tool-bar command ids become command packets.
    for (int id : {28199, 28200, 28301, 28302})
        SendMessage(Window(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    EXPECT_EQ(commands, (std::vector<int>{28200, 28301}));
    EXPECT_FALSE(Took(Screen_RoundFinished)) << "28301 asked first";
    commands.clear();

    ASSERT_EQ(Bar()->FindButton(28207), nullptr);
    PressWith(VK_CONTROL, 'M');
    RunFrames(3);
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(InterfaceSoundsPlayed().empty());
    Bar()->AddButton(28207, 0, -1);
    PressWith(VK_CONTROL, 'M');
    ASSERT_TRUE(RunUntil([&] { return !commands.empty(); }, 200));
    EXPECT_EQ(commands, std::vector<int>{28207});
    EXPECT_EQ(InterfaceSoundsPlayed(), std::vector<int>{5});

    // Quit to the menu asks as the round's own quit does; No keeps the round.
    Answer = [](const ShownBox& box) { return box.Title == "Quit Round" ? 7 : 1; };
    PressWith(VK_CONTROL, 'Q');
    ASSERT_TRUE(RunUntil([&] { return QuitBoxes() == 1; }, 200));
    RunFrames(3);
    EXPECT_FALSE(Took(Screen_RoundFinished));

    platform::InjectKey(VK_CONTROL, true);
    PressKey('S');
    PressKey('S');
    platform::InjectKey(VK_CONTROL, false);
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_SaveGame); }, 200));
    RunFrames(10);
    EXPECT_EQ(CountTook(Screen_SaveGame), 1);
    // One save panel over the round; Escape closes it and the round goes on.
    auto panels = [&] {
        int count = 0;
        for (int i = 0; i < Root()->GetChildCount(); ++i)
            count += dynamic_cast<SaveGameShell*>(Root()->GetChildAt(i)) != nullptr;
        return count;
    };
    EXPECT_EQ(panels(), 1);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return panels() == 0; }, 200));
    EXPECT_FALSE(Took(Screen_RoundFinished));
}

// Other golfers' turns and the shots' flights and landings, where the menu commands are not
// allowed: the quit key is kept (a notice says so) and asks as soon as a camera shows the next
// golfer; the menu panel opens on the watcher's buttons, and a press while a ball flies keeps
// the panel lit and opens the bar once the ball is down.
TEST_F(RoundCommandsTest, TheQuitKeyAndTheMenuAreHeardDuringOtherGolfersShots) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}, {PlayerType_AI, "Bea"}, {PlayerType_AI, "Cal"}}));
    Answer = [](const ShownBox& box) { return box.Title == "Quit Round" ? 7 : 1; };
    MenuIndicatorShell* menu = Hud()->GetMenu();
    auto otherBallFlying = [&] {
        const int shown = Hud()->GetPlayer();
        return shown != 0 && Control(shown) && Control(shown)->GetPlayerCommand().IsBallInFlight();
    };
    auto notices = [] {
        int count = 0;
        for (std::size_t i = 0; i < RemoteMessage::Count(); ++i)
            count += RemoteMessage::Get(i)->GetText() == TextOfId(47310);
        return count;
    };
    Control(0)->RunState(PCSHELL_SWING);

    // The quit key while another golfer's ball flies: no question yet, a notice once however
    // often it is pressed; the question as soon as the next golfer is shown.
    ASSERT_TRUE(RunUntil(otherBallFlying, 4000));
    ASSERT_FALSE(Level()->AreCommandsAllowed());
    PressWith(VK_CONTROL, 'Q');
    RunFrames(3);
    PressWith(VK_CONTROL, 'Q');
    RunFrames(3);
    EXPECT_EQ(QuitBoxes(), 0);
    EXPECT_TRUE(Level()->IsQuitWaiting());
    EXPECT_EQ(notices(), 1);
    ASSERT_TRUE(RunUntil([&] { return QuitBoxes() == 1; }, 4000)) << "the kept key never asked";
    EXPECT_TRUE(Level()->AreCommandsAllowed());
    RunFrames(5);
    EXPECT_FALSE(Level()->IsQuitWaiting());
    EXPECT_FALSE(Took(Screen_RoundFinished)) << "No keeps the round";
    EXPECT_EQ(QuitBoxes(), 1);

    // The menu pressed while a ball flies: lit, then open on the watcher's buttons once the
    // ball is down (the bar was emptied by the swing).
    ASSERT_TRUE(RunUntil(otherBallFlying, 4000));
    EXPECT_EQ(Bar()->GetButtonCount(0), 0);
    Click(CRect(*menu->GetRect()).CenterPoint());
    RunFrames(2);
    EXPECT_FALSE(Bar()->IsLevelShown(0));
    EXPECT_TRUE(menu->IsOpenWaiting());
    EXPECT_EQ(menu->GetPicture(), MenuIndicatorShell::Bitmap_MenuLit);
    ASSERT_TRUE(RunUntil([&] { return Bar()->IsLevelShown(0); }, 4000)) << "the kept press never opened the bar";
    EXPECT_FALSE(otherBallFlying());
    EXPECT_EQ(Buttons(0), (std::vector<int>{28254, 28286}));

    // Its Quit Round asks at once; Yes ends the round.
    Answer = [](const ShownBox& box) { return box.Title == "Quit Round" ? 6 : 1; };
    ASSERT_TRUE(ClickButton(28254));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_RoundFinished); }, 400));
    EXPECT_EQ(QuitBoxes(), 2);
}

// A command of the round that names a screen which is not there leaves the round as it was, in
// the first hole too, where the last screen built is the pairing step that begins the round:
// one box says so, and the golfer stays at his ball in the same level.
TEST_F(RoundCommandsTest, AScreenThatIsNotThereLeavesTheRoundAsItWas) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}}));
    Settings()->Tournament(true); // the leader board is offered only in tournaments
    GameLevelShell* level = Level();
    CPlayer* ash = Control(0)->GetPlayerCommand().GetPlayer();
    std::string notThere;
    GetString(47000, notThere);
    struct Case {
        const char* name;
        int key;     // with Ctrl; 0: the tool-bar command
        int command;
        int screen;
    };
    const Case cases[] = {
        {"Ctrl+O", 'O', 0, Screen_Options},
        {"Ctrl+S", 'S', 0, Screen_SaveGame},
        {"Options", 0, 28252, Screen_Options},
        {"Save Game", 0, 28258, Screen_SaveGame},
        {"Save Shot", 0, 28210, Screen_SaveShot},
        {"Caddie Book", 0, 28248, Screen_CaddieBook},
        {"Ctrl+B", 'B', 0, Screen_CaddieBook},
        {"Scorecard", 0, 28255, Screen_HoleScore},
        {"Ctrl+K", 'K', 0, Screen_HoleScore},
        {"Leader Board", 0, 28256, Screen_LeaderBoard},
        {"Camera Editor", 0, 28257, Screen_CameraEdit},
        {"Ctrl+E", 'E', 0, Screen_CameraEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int variant = 0; variant < 4; ++variant)
            GetScreenFactory().RemoveScreen(c.screen, variant);
        Boxes.clear();
        ScreenIds.clear();
        if (c.key) {
            platform::InjectKey(VK_CONTROL, true);
            PressKey(c.key);
            RunFrames(1); // the level reads Ctrl as it takes the key
            platform::InjectKey(VK_CONTROL, false);
        } else {
            Frame()->SendToolBarCommand(c.command);
        }
        ASSERT_TRUE(RunUntil([&] { return !Boxes.empty(); }, 300));
        RunFrames(20);
        EXPECT_TRUE(Took(c.screen));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, notThere);
        EXPECT_FALSE(Took(Screen_Pairings));
        EXPECT_FALSE(Took(Screen_BeginRound)) << "the round is not begun again";
        ASSERT_EQ(Level(), level);
        EXPECT_EQ(Control(0)->GetPlayerCommand().GetPlayer(), ash);
        EXPECT_TRUE(Level()->AreCommandsAllowed()) << "the golfer is still at his ball";
    }
}

// The level's own keys: Esc hurries the golfer and cancels a drop on offer; Enter drops the ball
// on offer and opens no chat in a game on this machine; Ctrl+E and Ctrl+K queue their screens once.
TEST_F(RoundCommandsTest, TheLevelsKeysSendTheirCommandsAndQueueTheirScreens) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}}));
    std::vector<int> commands;
    Session()->AddChild(new CommandProbe(commands));
    CPlayer* ash = Control(0)->GetPlayerCommand().GetPlayer();

    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    RunFrames(3);
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(Took(Screen_Chat));
    EXPECT_TRUE(ash->GetBaseFlags().GetFlag(PlayerFlag_FastForward)) << "Esc hurries the golfer";

    // A drop on offer: Enter drops (and the bar is set back), Esc cancels.
    Bar()->AddButton(28211, 0, -1);
    PressKey(VK_RETURN);
    ASSERT_TRUE(RunUntil([&] { return commands.size() == 1; }, 200));
    EXPECT_EQ(Bar()->FindButton(28211), nullptr);
    Bar()->AddButton(28245, 0, -1);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return commands.size() == 2; }, 200));
    EXPECT_EQ(commands, (std::vector<int>{28211, 28245}));

    // The joystick: button 2 types Esc, button 9 let go flies over the hole.
    ash->GetBaseFlags().SetFlag(PlayerFlag_FastForward, false);
    JoystickInput pad;
    pad.Kind = JoystickInput_Buttons;
    pad.State.dwButtons = 0x2;
    Level()->OnJoystick(&pad);
    ASSERT_TRUE(RunUntil([&] { return ash->GetBaseFlags().GetFlag(PlayerFlag_FastForward); }, 100));
    pad.Kind = JoystickInput_ButtonsUp;
    pad.State.dwButtons = 0x100;
    EXPECT_TRUE(Level()->OnJoystick(&pad));
    EXPECT_GE(Level()->GetCamera()->FindState(CAMERA_VIEWFLYBY, false), 0);

    // The level reads Ctrl as it is held while the keys are handled.
    ScreenIds.clear();
    platform::InjectKey(VK_CONTROL, true);
    PressKey('K');
    PressKey('K');
    PressKey('E');
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_HoleScore) && Took(Screen_CameraEdit); }, 300));
    platform::InjectKey(VK_CONTROL, false);
    RunFrames(5);
    EXPECT_EQ(CountTook(Screen_HoleScore), 1);
    EXPECT_EQ(CountTook(Screen_CameraEdit), 1);
}

// Ctrl+K with the tool bar closed, as the golfer stands at his ball: the scorecard shows over
// the round with his name on it; its Close gives the round back, the golfer still at his ball.
TEST_F(RoundCommandsTest, CtrlKShowsTheScorecardWhileTheToolBarIsClosed) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}}));
    RunFrames(30);
    ASSERT_FALSE(Bar()->IsLevelShown(0)) << "the tool bar is open";
    PressWithControl('K');
    CScoreShell* card = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (card = FindChild<CScoreShell>(Root())) != nullptr; }, 300))
        << "no scorecard after Ctrl+K";
    RunFrames(60);
    EXPECT_FALSE(Bar()->IsLevelShown(0)) << "Ctrl+K opened the tool bar";
    EXPECT_TRUE(DrawnText("Ash").has_value()) << "the golfer's line is not on the card";
    const std::optional<CRect> close = ButtonRect(ScoreCmd_Close);
    ASSERT_TRUE(close.has_value());
    EXPECT_TRUE(CRect(0, 0, 1024, 768).PtInRect(close->CenterPoint()));
    ASSERT_TRUE(ClickButton(ScoreCmd_Close));
    ASSERT_TRUE(RunUntil([&] { return FindChild<CScoreShell>(Root()) == nullptr; }, 300));
    ASSERT_TRUE(RunUntil([&] { return Level()->AreCommandsAllowed(); }, 600)) << "the golfer left without his ball";
}

// Commands that become states of the golfer's control.
TEST_F(RoundCommandsTest, CommandsPostTheirStatesOnTheGolfersControl) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}}));
    PlayerControlShell* control = Control(0);
    const int game = Hud()->GetGame();
    auto queued = [&](int state) {
        int count = 0;
        while (control->FindState(state, true) >= 0)
            ++count;
        for (int i = 0; i < count; ++i)
            control->AddState(state);
        return count;
    };

    // The mulligan is refused while a ball flies or rests after the shot.
    for (int busy : {PCSHELL_WAITBALL, PCSHELL_STARTDROP, PCSHELL_BALLATREST, PCSHELL_POSTSHOT}) {
        SCOPED_TRACE(busy);
        control->ClearStates();
        control->AddState(busy);
        Own(MakeCommand(28207, game, 0));
        EXPECT_EQ(queued(PCSHELL_MULLIGAN), 0);
    }
    control->ClearStates();
    Own(MakeCommand(28207, game, 0));
    EXPECT_EQ(queued(PCSHELL_MULLIGAN), 1);

    // Conceding goes first.
    control->ClearStates();
    control->AddState(PCSHELL_WAITTURN);
    Own(MakeCommand(28216, game, 0));
    EXPECT_EQ(control->FindState(PCSHELL_CONCEDESHOLE, false), 0);

    // Two finish-turn commands after one swing finish the turn once.
    control->ClearStates();
    control->AddState(PCSHELL_WAITSWING);
    Own(MakeCommand(28205, game, 0));
    Own(MakeCommand(28205, game, 0));
    EXPECT_EQ(queued(PCSHELL_FINISHTURN), 1);

    // A replay with no replay golfer: the camera chosen, the replay on the packet's golfer.
    control->ClearStates();
    ASSERT_EQ(Settings()->GetReplayPlayerID(), -1);
    Own(MakeCommand(28221, game, 0));
    EXPECT_EQ(queued(PCSHELL_REPLAYSHOT), 1);
    EXPECT_FALSE(Settings()->IsReplayRunning());
    control->ClearStates();
}

// The round's own golfer packets reach the level once; other machines' change the golfer once
// (the golfer's control applies them); a peer's command acts only on its own golfer.
TEST_F(RoundCommandsTest, PacketsOfThisMachineAndOfPeersChangeTheGolferOnce) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}, {PlayerType_RemoteHuman, "Cedar"}}));
    const int game = Hud()->GetGame();
    PlayerControlShell* ash = Control(0);
    PlayerControlShell* cedar = Control(1);
    ASSERT_NE(cedar, nullptr);
    ASSERT_EQ(cedar->GetControlType(), ControlType_Remote);
    AddProbe();

    const float angle = 0.25f;
    const std::size_t aims = ash->GetNumQueuedAims();
    Own(MakePacket(PKT_PLAYER, SUB_AIM_ANGLE_A, game, 0, sizeof angle, &angle));
    EXPECT_EQ(ash->GetNumQueuedAims(), aims + 1) << "own aim";

    const std::size_t cedarAims = cedar->GetNumQueuedAims();
    const std::size_t motions = cedar->GetNumQueuedMotions();
    FromPeer(MakePacket(PKT_PLAYER, SUB_AIM_ANGLE_B, game, 1, sizeof angle, &angle));
    const std::int32_t motion = 3;
    FromPeer(MakePacket(PKT_PLAYER, SUB_MOTION, game, 1, sizeof motion, &motion));
    EXPECT_EQ(cedar->GetNumQueuedAims(), cedarAims + 1);
    EXPECT_EQ(cedar->GetNumQueuedMotions(), motions + 1);
    const std::int32_t club = 5;
    const int refreshes = RootMessageCount(GM_REFRESHINDICATORS);
    FromPeer(MakePacket(PKT_PLAYER, SUB_CHANGE_CLUB, game, 1, sizeof club, &club));
    EXPECT_EQ(RootMessageCount(GM_REFRESHINDICATORS), refreshes + 1) << "one club change";

    // Peers' commands: only a remote golfer's own, never this machine's view or session.
    struct Case {
        const char* Name;
        std::unique_ptr<NetworkPacket> Packet;
        int State;      // the state expected on the golfer's control (0: none)
        int Player;
    };
    const BYTE shortPayload[2] = {0x5B, 0x6E};
    std::vector<Case> cases;
    cases.push_back({"options for our golfer", MakeCommand(28252, game, 0), 0, 0});
    cases.push_back({"mulligan for our golfer", MakeCommand(28207, game, 0), 0, 0});
    cases.push_back({"quit the round", MakeCommand(28254, game, 1), 0, 1});
    cases.push_back({"quit the program", MakeCommand(28286, game, 1), 0, 1});
    cases.push_back({"a replay camera", MakeCommand(28222, game, 1), 0, 1});
    cases.push_back({"a game not of this round", MakeCommand(28217, game + 7, 1), 0, 1});
    cases.push_back({"a golfer not in the game", MakeCommand(28217, game, 9), 0, 1});
    cases.push_back({"a short payload", MakePacket(PKT_COMMAND, 0, game, 1, sizeof shortPayload, shortPayload), 0, 1});
    cases.push_back({"the remote golfer's practice swing", MakeCommand(28217, game, 1), PCSHELL_PRACTICESWING, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlayerControlShell* control = Control(c.Player);
        control->ClearStates();
        const std::size_t boxes = Boxes.size();
        FromPeer(c.Packet);
        if (c.State != 0) {
            EXPECT_GE(control->FindState(c.State, false), 0);
        } else {
            EXPECT_EQ(control->PeekState(), 0);
        }
        EXPECT_EQ(Boxes.size(), boxes) << "no question on this machine";
        EXPECT_EQ(Root()->FindState(Screen_Options, false), -1);
        EXPECT_FALSE(Frame()->IsClosePending());
        control->ClearStates();
    }

    // Wind counts only from the host (this machine's network has the host id -1).
    float wind[3] = {1.0f, 2.0f, 3.0f};
    auto gust = MakePacket(PKT_WIND, 0, game, 1, sizeof wind, wind);
    gust->SetSender(4);
    FromPeer(gust);
    EXPECT_FALSE(Level()->IsWindReceived());
    gust->SetSender(-1);
    FromPeer(gust);
    EXPECT_TRUE(Level()->IsWindReceived());

    // A hole outside the round moves no game.
    GameShell* shell = Level()->GetGameList().front();
    const int before = CGameCommand(game).GetHoleNumber();
    const std::int32_t hole = 9;
    FromPeer(MakePacket(PKT_HOLEOUT, SUB_GOTOHOLE, game, 1, sizeof hole, &hole));
    EXPECT_EQ(CGameCommand(game).GetHoleNumber(), before);
    EXPECT_EQ(shell->FindState(GAMESHELL_STARTHOLE, false), -1);
}

// A user-situation request raises the voice script's situations and answers with the script's
// responses, once: the answer coming back makes the golfer step back and nothing else.
TEST_F(RoundCommandsTest, AUserSituationRequestIsAnsweredByTheVoiceScript) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}}));
    const int game = Hud()->GetGame();
    std::vector<BYTE> answer;
    DWORD answerSubType = 0;
    int answers = 0;
    class AnswerProbe : public CProbeShell {
    public:
        std::function<void(NetworkPacket*)> Seen;
        unsigned GetLayer() override { return 0; }
        bool OnMessage(MessageInput* input) override {
            if (input->Code == GM_SENDPACKET && input->Param)
                Seen(reinterpret_cast<NetworkPacket*>(input->Param));
            return CProbeShell::OnMessage(input);
        }
    };
    auto* probe = new AnswerProbe;
    probe->Seen = [&](NetworkPacket* packet) {
        if (packet->GetType() != PKT_USER_SITUATION || packet->GetSubType() != SUB_SITUATION_ANSWER)
            return;
        ++answers;
        answerSubType = packet->GetSubType();
        answer.assign(packet->GetData(), packet->GetData() + packet->GetDataSize());
    };
    Session()->AddChild(probe);
    CScriptManager* scripts = CGolfKernel::GetKernel()->ScriptManager();
    scripts->ClearEvents();

    struct Case {
        std::int16_t First, Second;
        std::vector<int> Raised;
        std::int16_t SecondField, FirstAnswer, SecondAnswer;
    };
    const bool male = Control(0)->GetPlayerCommand().GetPlayer()->IsMale();
    const std::int16_t base = male ? 100 : 200;
    const std::vector<Case> cases = {
        {3, 2, {2, 14}, 14, static_cast<std::int16_t>(base + 2), static_cast<std::int16_t>(base + 14)},
        {0, 0, {}, 0, 0, 0},
        {40, 30, {}, 42, 0, 0}, // situations the script does not have
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.First);
        scripts->ClearEvents();
        answers = 0;
        BYTE record[123];
        for (int i = 0; i < 123; ++i)
            record[i] = static_cast<BYTE>(i * 7);
        std::memcpy(record + 115, &c.Second, 2);
        std::memcpy(record + 117, &c.First, 2);
        std::memset(record + 119, 0, 4);
        Own(MakePacket(PKT_USER_SITUATION, SUB_SITUATION_REQUEST, game, 0, sizeof record, record));
        std::vector<int> raised;
        for (const ScriptEvent& event : scripts->GetEvents())
            if (event.Situation == "UserSituationOccurs")
                raised.push_back(event.Argument);
        EXPECT_EQ(raised, c.Raised);
        ASSERT_EQ(answers, 1);
        EXPECT_EQ(answerSubType, SUB_SITUATION_ANSWER);
        ASSERT_EQ(answer.size(), 123u);
        EXPECT_EQ(0, std::memcmp(answer.data(), record, 115)) << "the rest passes through";
        std::int16_t second, firstAnswer, secondAnswer;
        std::memcpy(&second, answer.data() + 115, 2);
        std::memcpy(&secondAnswer, answer.data() + 119, 2);
        std::memcpy(&firstAnswer, answer.data() + 121, 2);
        EXPECT_EQ(second, c.SecondField);
        EXPECT_EQ(firstAnswer, c.FirstAnswer);
        EXPECT_EQ(secondAnswer, c.SecondAnswer);
    }
}

// The tool-tip box: at the resting cursor after half a second, its size by the screen width,
// hidden by a move and while tips are off; a restarted round keeps one box under the root.
TEST_F(RoundCommandsTest, TheToolTipBoxShowsAtTheRestingCursor) {
    struct Size {
        int Width, Height, BoxWidth, BoxHeight;
    };
    for (const Size& size : {Size{1024, 768, 90, 30}, Size{800, 600, 70, 23}}) {
        SCOPED_TRACE(size.Width);
        platform::SetScreenSize(size.Width, size.Height);
        Start("/NOINTRO");
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        // The round takes the screen mode of the render settings.
        CRenderSettings* render = CSystemCommand().GetRenderSettings();
        for (int mode = 0; mode < ScreenMode_Count; ++mode) {
            UINT w = 0, h = 0;
            if (CDisplay::GetModeSize(static_cast<ScreenModeE>(mode), w, h) && static_cast<int>(w) == size.Width &&
                static_cast<int>(h) == size.Height)
                render->SetVideoMode(static_cast<ScreenModeE>(mode));
        }
        ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}}));
        auto* tip = dynamic_cast<ToolTipShell*>(Root()->GetToolTipShell());
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->GetWidth(), size.BoxWidth);
        EXPECT_EQ(tip->GetHeight(), size.BoxHeight);

        // A shell with a tip under the cursor, ahead of the round.
        class TipShell : public CProbeShell {
        public:
            unsigned GetLayer() override { return 0; }
        };
        auto* probe = new TipShell;
        probe->ToolTip = "Aim here";
        Root()->AddChild(probe);
        MoveMouse(POINT{300, 400});
        RunFrames(10);
        EXPECT_FALSE(ToolTipShell::IsTipShown()) << "not before half a second";
        ASSERT_TRUE(RunUntil([&] { return ToolTipShell::IsTipShown(); }, 400));
        EXPECT_EQ(tip->GetX(), 300);
        EXPECT_EQ(tip->GetY(), 400 - size.BoxHeight);
        EXPECT_STREQ(tip->GetTipText(), "Aim here");
#ifdef VERDANIX_HAVE_SDL
        if (size.Width == 1024) {
            RunFrames(20); // the fade-in
            const char* shots = std::getenv("VERDANIX_TEST_SHOTS");
            const std::filesystem::path folder = shots && *shots ? std::filesystem::path(shots) : Scratch;
            EXPECT_TRUE(platform::SaveScreenshot((folder / "tooltip.png").string()));
        }
#endif

        MoveMouse(POINT{320, 400});
        ASSERT_TRUE(RunUntil([&] { return !ToolTipShell::IsTipShown(); }, 100));

        MessageInput off;
        off.Code = GM_TOOLTIPSOFF;
        Root()->OnMessage(&off);
        RunFrames(60);
        EXPECT_FALSE(ToolTipShell::IsTipShown()) << "tips are off";
        MessageInput on;
        on.Code = GM_TOOLTIPSON;
        Root()->OnMessage(&on);
        MoveMouse(POINT{330, 410});
        ASSERT_TRUE(RunUntil([&] { return ToolTipShell::IsTipShown(); }, 400));

        // A request whose text fills its buffer without an end is cut at 255 characters.
        ToolTipRequest request;
        std::memset(request.Text, 'x', sizeof request.Text);
        request.X = 10;
        request.Y = 50;
        MessageInput text;
        text.Code = GM_TOOLTIPTEXT;
        text.Param = reinterpret_cast<std::intptr_t>(&request);
        Root()->OnMessage(&text);
        EXPECT_EQ(std::strlen(tip->GetTipText()), 255u);
        EXPECT_EQ(tip->GetX(), 10);
        EXPECT_EQ(tip->GetY(), 50 - size.BoxHeight);

        // The box's messages stop at the box, shown or not.
        MessageInput moved;
        moved.Code = GM_MOUSEMOVED;
        EXPECT_TRUE(tip->OnMessage(&moved));
        EXPECT_FALSE(ToolTipShell::IsTipShown());
        EXPECT_TRUE(tip->OnMessage(&moved));

        // The round starts again: one box under the root.
        Root()->RestartRound(false);
        int boxes = 0;
        for (int i = 0; i < Root()->GetChildCount(); ++i)
            boxes += dynamic_cast<ToolTipShell*>(Root()->GetChildAt(i)) ? 1 : 0;
        EXPECT_EQ(boxes, 1);
        EXPECT_FALSE(ToolTipShell::IsTipShown());
        Root()->RemoveChild(probe);
    }
}

// Ctrl+Q during a computer golfer's flight: the notice says when the question will come, and it
// comes once that shot is over, before the next is played. However long it stays open nobody
// plays behind it: no ball flies and no stroke is added, though the next golfer is a computer.
// No goes on with the round where it stood; Yes, asked the same way, ends it.
TEST_F(RoundCommandsTest, TheKeptQuitQuestionComesBetweenShotsAndNobodyPlaysWhileItIsOpen) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(StartAtBall({{PlayerType_Human, "Ash"}, {PlayerType_AI, "Bea"}, {PlayerType_AI, "Cal"}}));
    auto strokes = [&] {
        int total = 0;
        for (int i = 0; i < 3; ++i)
            if (CPlayer* player = Control(i) ? Control(i)->GetPlayerCommand().GetPlayer() : nullptr)
                total += player->GetStrokesThisHole();
        return total;
    };
    auto anyBallFlying = [&] {
        for (int i = 0; i < 3; ++i)
            if (Control(i) && Control(i)->GetPlayerCommand().IsBallInFlight())
                return true;
        return false;
    };
    auto computerBallFlying = [&] {
        const int shown = Hud()->GetPlayer();
        return shown != 0 && Control(shown) && Control(shown)->GetPlayerCommand().IsBallInFlight();
    };
    auto notices = [] {
        int count = 0;
        for (std::size_t i = 0; i < RemoteMessage::Count(); ++i)
            count += RemoteMessage::Get(i)->GetText() == TextOfId(47310);
        return count;
    };
    // The question, kept open for 8 s of the round's clock before it is answered; what it saw.
    struct Open {
        int Passes = 0;
        DWORD Since = 0;
        int Strokes = 0;
        bool Played = false; // a ball flew or a stroke was added while it was open
        bool Held = true;    // the round knew the question was open
        int ShownGolfer = -1;
    } open;
    int answer = MessageBoxResult_No;
    Answer = [&](const ShownBox& box) -> int {
        if (box.Title != "Quit Round")
            return 1;
        if (open.Passes++ == 0) {
            open.Since = GetTickCount();
            open.Strokes = strokes();
            open.ShownGolfer = Hud()->GetPlayer();
        }
        open.Played = open.Played || anyBallFlying() || strokes() != open.Strokes;
        open.Held = open.Held && GameLevelShell::IsQuitQuestionOpen();
        return GetTickCount() - open.Since < 8000 ? 0 : answer;
    };
    Control(0)->RunState(PCSHELL_SWING);

    // Pressed while a computer golfer's ball flies: a notice, no question yet.
    ASSERT_TRUE(RunUntil(computerBallFlying, 4000));
    PressWith(VK_CONTROL, 'Q');
    RunFrames(3);
    EXPECT_EQ(open.Passes, 0) << "asked while the ball flies";
    EXPECT_TRUE(Level()->IsQuitWaiting());
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(TextOfId(47310), "Quit Round: you will be asked once this shot is over, before the next one is played.");

    // Once the shot is over: the question, over a computer golfer's turn, with nothing played.
    ASSERT_TRUE(RunUntil([&] { return open.Passes > 0 && !GameLevelShell::IsQuitQuestionOpen(); }, 4000))
        << "the kept key never asked";
    EXPECT_GT(open.Passes, 100);
    EXPECT_GT(open.ShownGolfer, 0) << "a computer golfer is next";
    EXPECT_FALSE(open.Played) << "a shot was played behind the question";
    EXPECT_TRUE(open.Held);
    EXPECT_FALSE(Took(Screen_RoundFinished));
    EXPECT_FALSE(Level()->IsQuitWaiting());

    // No: the computer golfer plays his shot.
    const int answeredAt = strokes();
    ASSERT_TRUE(RunUntil([&] { return strokes() > answeredAt; }, 4000)) << "the round did not go on";
    EXPECT_FALSE(Took(Screen_RoundFinished));

    // Yes, asked the same way during the next computer golfer's flight, ends the round.
    open = Open();
    answer = MessageBoxResult_Yes;
    ASSERT_TRUE(RunUntil(computerBallFlying, 4000));
    PressWith(VK_CONTROL, 'Q');
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_RoundFinished); }, 4000));
    EXPECT_GT(open.Passes, 0);
    EXPECT_FALSE(open.Played);
}

} // namespace vxtest
