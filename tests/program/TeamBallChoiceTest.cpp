// The team's choices in a real round, played with clicks: in the pairs' one-ball format the
// choosing screen opens once both have played the stroke, lists each ball with its distance and
// lie, shows the highlighted ball, and its OK sends the choice that both then play on from; with
// team-mate hand-offs the HUD's button opens the team-mate screen, whose OK is refused for a
// member who has had his three shots; where the choosing team plays on another machine, this one
// shows the waiting screen, which follows that machine's choice and closes 2000 ms later.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "app/ScreenIds.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/ShotShells.h"
#include "interfaces/AIAbility.h"
#include "interfaces/Body.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Hole.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"
#include "interfaces/TextInfo.h"
#include "platform/Backend.h"
#include "program/ScreenDriver.h"
#include "program/TwoMachines.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/NetworkSessionShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

namespace vxtest {
namespace {

constexpr const char* TeamChoiceCourse = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";

// A team choice as it leaves this machine: the packet's player id and payload.
struct SentChoice {
    int Game;
    int Player;
    std::int32_t Payload;
};

// Notes the team-choice packets handed to the session (hung below it).
class ChoicePacketProbe : public CProbeShell {
public:
    explicit ChoicePacketProbe(std::vector<SentChoice>& sent) : m_Sent(sent) {}
    unsigned GetLayer() override { return 0; }
    bool OnMessage(MessageInput* input) override {
        if (input->Code == GM_SENDPACKET && input->Param) {
            auto* packet = reinterpret_cast<NetworkPacket*>(input->Param);
            std::int32_t payload = -99;
            if (packet->GetType() == PKT_PLAYER && packet->GetSubType() == SUB_SHOT_SELECTION) {
                packet->GetPayload(payload);
                m_Sent.push_back({static_cast<int>(packet->GetGameID()), static_cast<int>(packet->GetPlayerID()), payload});
            }
        }
        return CProbeShell::OnMessage(input);
    }

private:
    std::vector<SentChoice>& m_Sent;
};

using namespace std::chrono_literals;

class TeamBallChoiceTest : public ScreenTest {
protected:
    void TearDown() override {
        NetworkSessionShell::SetDrainWatcher({});
        AIValues::SetAcceleratePlay(false);
        ScreenTest::TearDown();
    }

    SessionShell* Session() { return Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr; }
    GameLevelShell* Level() { return Session() ? Session()->GetLevelShell() : nullptr; }
    InterfaceControlShell* Hud() { return Level() ? Level()->GetInterfaceControl() : nullptr; }
    GameShell* Game() {
        GameLevelShell* level = Level();
        return level && !level->GetGameList().empty() ? level->GetGameList().front() : nullptr;
    }

    // The screen of exactly this kind open under the root (the three derive from each other).
    template <class T>
    T* Screen() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i) {
            CShell* child = Root()->GetChildAt(i);
            if (child && typeid(*child) == typeid(T))
                return static_cast<T*>(child);
        }
        return nullptr;
    }

    void StartTeamRound(TYPEOFPLAY type, std::initializer_list<RoundGolfer> golfers, int lastHole) {
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 5000));
        SetUpLocalRound(type, 1, lastHole, 0, golfers, TeamChoiceCourse);
        ASSERT_TRUE(StartRoundFromRoot());
        ASSERT_TRUE(RunUntil([&] { return Hud() && Game() && Level()->AreCommandsAllowed(); }, 8000));
        Session()->AddChild(new ChoicePacketProbe(Sent));
    }

    // The local human in focus when he can swing: at his ball, the camera letting him.
    PlayerControlShell* ReadyHuman() {
        InterfaceControlShell* hud = Hud();
        GameShell* game = Game();
        if (!hud || !game || !Level()->GetCamera() || !Level()->GetCamera()->CanStartSwing() || !hud->CanLocalPlayerAim())
            return nullptr;
        PlayerControlShell* control = game->GetPlayerControl(hud->GetPlayer());
        CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
        if (!golfer || !golfer->IsLocalHuman() || control->GetState() != PCSHELL_PRESHOT || !golfer->GetBody() ||
            golfer->GetBody()->GetMainDirtyRect().IsRectEmpty())
            return nullptr;
        return control;
    }
    // The golfer swings as the one-click control method does: a click on him.
    void SwingByClick(PlayerControlShell* control) {
        const POINT on = control->GetPlayerCommand().GetPlayer()->GetBody()->GetMainDirtyRect().CenterPoint();
        MoveMouse(on);
        RunFrames(1);
        Click(on);
        ASSERT_TRUE(RunUntil([&] { return control->GetState() != PCSHELL_PRESHOT; }, 400)) << "the click swung nothing";
    }
    // Runs the round, swinging for every local human who comes to his ball, until done holds;
    // in a network round each frame leaves the sockets a little real time.
    bool PlayUntil(const std::function<bool()>& done, int maxSteps, bool network = false) {
        for (int step = 0; step < maxSteps; ++step) {
            if (done())
                return true;
            if (PlayerControlShell* human = ReadyHuman()) {
                SwingByClick(human);
                if (testing::Test::HasFatalFailure())
                    return false;
            }
            if (!RunFrames(1))
                return false;
            if (network)
                std::this_thread::sleep_for(1ms);
        }
        return done();
    }

    // A direct-IP session of the pairs' one-ball format, one hole, with this machine's golfers,
    // hosting or pointed at the host, up to its lobby.
    bool OpenNetworkRound(bool host, DWORD port, std::initializer_list<RoundGolfer> golfers) {
        SetUpLocalRound(TypeOfPlay_12, 1, 1, 0, golfers, TeamChoiceCourse);
        CGameSettings* settings = CSystemCommand().GetGameSettings();
        settings->GameType(PlayGolf_DirectIP);
        settings->Login(golfers.begin()->Name);
        AIValues::SetAcceleratePlay(true);
        Root()->StartSession();
        auto* session = dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell());
        if (!session)
            return false;
        session->GetNetwork().SetHostMode(host ? 1 : 0);
        session->GetNetwork().SetServerAddress("127.0.0.1");
        session->GetNetwork().SetServerPort(port);
        NetworkSessionShell::SetDrainWatcher([this](const MessageInput& message) { ++Received[message.Code]; });
        // The other machine's program answers in real time: a count of frames would end the
        // wait after a second or so, however busy the machine.
        return RunNetworkUntil([&] {
            auto* now = dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell());
            return now && now->GetState() == NETSESSION_LOBBY;
        }, 20s);
    }
    NetworkSessionShell* NetSession() { return dynamic_cast<NetworkSessionShell*>(Session()); }
    static std::size_t SelectedGolfers() { return CSystemCommand().GetGameSettings()->GetSelectedPlayers()->size(); }

    // The other machine: a human and a computer golfer, the team that chooses. It plays to the
    // choosing screen, picks the second line by a click once the host waits, sends it with OK,
    // runs on while the host follows, and reports what it chose.
    void RunChoosingClient() {
        ASSERT_TRUE(OpenNetworkRound(false, static_cast<DWORD>(TwoMachines::IntValue("port")),
                                     {{PlayerType_Human, "Cy", 0, ControlMethod256}, {PlayerType_AI, "Dee"}}));
        Root()->DeliverSessionMessage(GM_PLAYERLISTSENT, 0);
        ASSERT_TRUE(RunNetworkUntil([&] { return Received[GM_NET_GAMESETTINGS] > 0 && SelectedGolfers() == 4; }, 20s));
        Root()->AddState(Screen_BeginRound);
        ASSERT_TRUE(RunNetworkUntil([&] { return Hud() && Game() && NetSession()->GetLevelShell()->AreCommandsAllowed(); }, 30s));
        Session()->AddChild(new ChoicePacketProbe(Sent));
        ASSERT_TRUE(PlayUntil([&] { return Screen<ShotShell>() != nullptr; }, 60000, true)) << "no choosing screen";
        ShotShell* choice = Screen<ShotShell>();
        // The player takes his time: the host shows its waiting screen meanwhile.
        const std::filesystem::path waiting = TwoMachines::Value("waiting");
        ASSERT_TRUE(RunNetworkUntil([&] { return std::filesystem::exists(waiting); }, 30s)) << "the host never waited";
        const std::vector<std::string> lines = Lines(choice);
        ASSERT_EQ(lines.size(), 2u);
        const POINT second = RowPoint(choice->GetList(), 1);
        MoveMouse(second);
        Click(second);
        RunFrames(2);
        ASSERT_TRUE(ClickButton(ShotShell::Cmd_Ok));
        ASSERT_TRUE(RunNetworkUntil([&] { return Screen<ShotShell>() == nullptr; }, 5s));
        // The host's waiting screen follows and closes on its own clock meanwhile; the host says
        // when its pair plays on.
        const std::filesystem::path followed = TwoMachines::Value("followed");
        EXPECT_TRUE(RunNetworkUntil([&] { return std::filesystem::exists(followed); }, 30s)) << "the host never followed";
        TwoMachines::WriteReport({{"chosen", Column(lines[1], 0)},
                                  {"sent", std::to_string(Sent.size())},
                                  {"player", Sent.empty() ? "" : std::to_string(Sent.front().Player)}});
    }

    std::map<int, int> Received;

    static std::string Column(const std::string& line, int column) {
        std::size_t start = 0;
        for (int i = 0; i < column && start != std::string::npos; ++i) {
            start = line.find('\t', start);
            start = start == std::string::npos ? start : start + 1;
        }
        if (start == std::string::npos)
            return "";
        return line.substr(start, line.find('\t', start) - start);
    }
    static std::vector<std::string> Lines(ShotShell* screen) { return screen->GetList()->GetListInfo()->Lines(); }
    // A point on the list's row.
    static POINT RowPoint(CListBoxShell* list, int row) {
        const RECT box = *list->GetRect();
        for (int y = box.top; y < box.bottom; ++y)
            if (list->LineAtY(y) == row && list->LineAtY(y + 4) == row)
                return POINT{box.left + 30, y + 4};
        return POINT{-1, -1};
    }
    static int GameIndex(CGameCommand& game, const CPlayer* golfer) {
        for (int i = 0; i < game.GetNumPlayers(); ++i)
            if (game.GetPlayer(i) == golfer)
                return i;
        return -1;
    }
    static float Apart(const CPlayer* a, const APosition& b) {
        const APosition at = a->GetBallPosition()->GetLocation();
        return at.DistanceFrom(&b);
    }
    static void Screenshot(const char* name) {
        if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots) {
            EXPECT_TRUE(platform::SaveScreenshot((std::filesystem::path(shots) / name).string()));
        }
    }

    std::vector<SentChoice> Sent;
};

// A human and a computer golfer share one ball on one machine: once both have teed off the
// choosing screen lists both balls, shows the one clicked, and OK has both play on from it.
TEST_F(TeamBallChoiceTest, OneBallPairChoosesByClickAndBothPlayOnFromTheChosenBall) {
    StartTeamRound(TypeOfPlay_12, {{PlayerType_Human, "Ash", 0, ControlMethod256}, {PlayerType_AI, "Birch"}}, 1);
    ASSERT_FALSE(HasFatalFailure());
    CGameCommand game(Hud()->GetGame());
    ASSERT_EQ(game.GetNumPlayers(), 2);
    CTeam* team = game.GetPlayer(0)->GetTeam();
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(game.GetPlayer(1)->GetTeam(), team);

    ASSERT_TRUE(PlayUntil([&] { return Screen<ShotShell>() != nullptr; }, 20000)) << "no choosing screen after the tee shots";
    ShotShell* choice = Screen<ShotShell>();
    EXPECT_EQ(Screen<ShotWaitShell>(), nullptr);
    EXPECT_EQ(game.GetPlayer(0)->GetStrokesThisHole(), 1);
    EXPECT_EQ(game.GetPlayer(1)->GetStrokesThisHole(), 1);
    RunFrames(2);
    EXPECT_EQ(GetFocusShell(), choice) << "the screen is modal";
    std::string title;
    choice->GetTitle()->GetText(title);
    EXPECT_EQ(title, TextOfId(24225));

    // One line per ball: the golfer, his ball's distance to the pin and its lie.
    const std::vector<std::string> lines = Lines(choice);
    ASSERT_EQ(lines.size(), 2u);
    CPlayer* rows[2] = {};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(lines[static_cast<std::size_t>(row)]);
        const std::string& line = lines[static_cast<std::size_t>(row)];
        for (int i = 0; i < 2; ++i)
            if (Column(line, 0) == game.GetPlayer(i)->GetAlias())
                rows[row] = game.GetPlayer(i);
        ASSERT_NE(rows[row], nullptr);
        const Position* ball = rows[row]->GetBallPosition();
        const APosition at = ball->GetLocation();
        const float toPin = at.DistanceFrom(rows[row]->GetCurrentHole()->PinPosition());
        EXPECT_EQ(Column(line, 1), ConvertDistance(toPin, InMetric(), false) + " " + GetLongUnits(toPin, InMetric()));
        EXPECT_EQ(Column(line, 2), ball->GetLieText());
        EXPECT_FALSE(Column(line, 2).empty());
    }
    ASSERT_NE(rows[0], rows[1]);
    const APosition ball0 = rows[0]->GetBallPosition()->GetLocation();
    const APosition ball1 = rows[1]->GetBallPosition()->GetLocation();
    ASSERT_GT(ball0.DistanceFrom(&ball1), 36.0f) << "the two tee shots came to rest apart";

    // The first line's ball is shown as the screen opens; a click on the second shows that one.
    CCameraCommand camera;
    camera.Select(0);
    EXPECT_EQ(choice->GetList()->GetSelection(0), 0) << "the ball shown is the line highlighted";
    EXPECT_EQ(choice->GetPreviewed(), rows[0]);
    EXPECT_EQ(camera.GetFollowingPlayerId(), GameIndex(game, rows[0]));
    // The player looks a moment (the round's turns go on meanwhile).
    RunFrames(10);
    EXPECT_EQ(camera.GetFollowingPlayerId(), GameIndex(game, rows[0])) << "the ball shown stays in view";
    Screenshot("team-ball-choice.png");
    const POINT second = RowPoint(choice->GetList(), 1);
    ASSERT_GE(second.x, 0);
    MoveMouse(second);
    Click(second);
    RunFrames(3);
    EXPECT_EQ(choice->GetList()->GetSelection(0), 1);
    EXPECT_EQ(choice->GetPreviewed(), rows[1]);
    EXPECT_EQ(camera.GetFollowingPlayerId(), GameIndex(game, rows[1]));
    const APosition* eye = camera.GetPosition();
    ASSERT_NE(eye, nullptr);
    EXPECT_LT(eye->DistanceFrom(&ball1), eye->DistanceFrom(&ball0)) << "the camera looks at the highlighted ball";

    // OK: one packet names the chosen golfer, and both balls lie where his did.
    ASSERT_TRUE(ClickButton(ShotShell::Cmd_Ok));
    ASSERT_TRUE(RunUntil([&] { return Screen<ShotShell>() == nullptr; }, 200));
    ASSERT_EQ(Sent.size(), 1u);
    const int chosen = GameIndex(game, rows[1]);
    EXPECT_EQ(Sent[0].Game, game.GetGameID());
    EXPECT_EQ(Sent[0].Player, chosen);
    EXPECT_EQ(Sent[0].Payload, chosen);
    EXPECT_TRUE(team->IsShotChoiceMade());
    EXPECT_EQ(team->GetPlayerArray()[team->PeekShotSelection()], rows[1]);
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(Apart(game.GetPlayer(i), ball1), 0.5f) << "golfer " << i << " plays on from the chosen ball";

    // The second stroke: each plays it from the chosen ball.
    const DWORD chosenAt = GetTickCount();
    APosition resting[2], from[2];
    bool hit[2] = {false, false};
    ASSERT_TRUE(PlayUntil([&] {
        for (int i = 0; i < 2; ++i) {
            PlayerCommand golfer;
            golfer.Select(game.GetGameID(), i);
            if (hit[i])
                continue;
            if (golfer.IsBallInFlight() || game.GetPlayer(i)->GetStrokesThisHole() >= 2) {
                hit[i] = true;
                from[i] = resting[i];
            } else {
                resting[i] = game.GetPlayer(i)->GetBallPosition()->GetLocation();
            }
        }
        return hit[0] && hit[1];
    }, 20000)) << "the pair did not play its second stroke";
    EXPECT_LT(GetTickCount() - chosenAt, 60000u) << "the pair plays on at once, the golfer at his ball too";
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(from[i].DistanceFrom(&ball1), 0.5f) << "golfer " << i << "'s second stroke";
}

// Two humans with hand-offs: three times the first hands his shot to his partner through the
// HUD's button and the team-mate screen; the fourth time the screen shows none left and its OK
// is refused, and its close button leaves without a choice.
TEST_F(TeamBallChoiceTest, TeamMateScreenRefusesAMemberWhoHasHadHisThreeShots) {
    StartTeamRound(TypeOfPlay_17, {{PlayerType_Human, "Ash", 0, ControlMethod256},
                                   {PlayerType_Human, "Birch", 0, ControlMethod256}}, 2);
    ASSERT_FALSE(HasFatalFailure());
    CGameCommand game(Hud()->GetGame());
    CPlayer* ash = game.GetPlayer(0);
    CPlayer* birch = game.GetPlayer(1);
    CTeam* team = ash->GetTeam();
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(team->GetPlayerArray()[0], ash);
    ASSERT_EQ(team->GetPlayerArray()[1], birch);
    auto attempts = [&] { return static_cast<int>(birch->GetRoundStats()->GetNumShotAttempts()); };
    ASSERT_NE(birch->GetRoundStats(), nullptr);

    // Ash at his ball without a hand-off for this shot yet.
    auto ashToChoose = [&]() -> PlayerControlShell* {
        PlayerControlShell* ready = ReadyHuman();
        return ready && ready->GetPlayerCommand().GetPlayer() == ash && !team->IsShotChoiceMade() ? ready : nullptr;
    };
    auto openMates = [&]() -> PlayerSelectShell* {
        if (!ClickButton(InterfaceControlShell::State_TeamMate) ||
            !RunUntil([&] { return Screen<PlayerSelectShell>() != nullptr; }, 100))
            return nullptr;
        RunFrames(2);
        return Screen<PlayerSelectShell>();
    };
    for (int handed = 0; handed < 3; ++handed) {
        SCOPED_TRACE(testing::Message() << "hand-off " << handed + 1);
        ASSERT_TRUE(PlayUntil([&] { return ashToChoose() != nullptr; }, 20000)) << "Ash never came to his ball";
        PlayerSelectShell* mates = openMates();
        ASSERT_NE(mates, nullptr) << "the team-mate button opened no screen";
        const std::vector<std::string> lines = Lines(mates);
        ASSERT_EQ(lines.size(), 1u) << "Ash himself has no line";
        EXPECT_EQ(Column(lines[0], 0), birch->GetAlias());
        EXPECT_EQ(Column(lines[0], 2), std::to_string(3 - handed));
        EXPECT_FALSE(mates->GetOkButton()->IsDisabled());
        ASSERT_TRUE(ClickButton(ShotShell::Cmd_Ok));
        ASSERT_TRUE(RunUntil([&] { return Screen<PlayerSelectShell>() == nullptr; }, 200));
        ASSERT_EQ(Sent.size(), static_cast<std::size_t>(handed + 1));
        EXPECT_EQ(Sent.back().Player, 1) << "the team position goes out";
        EXPECT_EQ(Sent.back().Payload, 1);
        EXPECT_EQ(attempts(), handed + 1);
        EXPECT_TRUE(team->IsShotChoiceMade());
        // Ash swings the handed shot; that uses the hand-off up.
        ASSERT_TRUE(PlayUntil([&] { return !team->IsShotChoiceMade(); }, 20000)) << "the handed shot was not played";
    }

    ASSERT_TRUE(PlayUntil([&] { return ashToChoose() != nullptr; }, 20000)) << "Ash never came to his ball again";
    PlayerSelectShell* mates = openMates();
    ASSERT_NE(mates, nullptr);
    const std::vector<std::string> lines = Lines(mates);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Column(lines[0], 2), "0");
    EXPECT_TRUE(mates->GetOkButton()->IsDisabled()) << "Birch has had his three shots";
    Screenshot("team-mate-choice.png");
    ASSERT_TRUE(ClickButton(ShotShell::Cmd_Ok));
    PressKey(VK_RETURN);
    RunFrames(3);
    EXPECT_EQ(Screen<PlayerSelectShell>(), mates) << "neither OK nor Enter hands the shot over";
    EXPECT_EQ(Sent.size(), 3u);
    EXPECT_EQ(attempts(), 3);
    ASSERT_TRUE(ClickButton(PlayerSelectShell::Cmd_Close));
    ASSERT_TRUE(RunUntil([&] { return Screen<PlayerSelectShell>() == nullptr; }, 200));
    EXPECT_FALSE(team->IsShotChoiceMade());
    EXPECT_EQ(Sent.size(), 3u);
}

// The choosing team plays on the other machine (a human and a computer golfer there; two
// computer golfers here, whose own choice the engine makes at once): this machine shows the
// waiting screen with that team's balls (a click on one shows it), which takes the choice when
// its packet arrives (the other machine's line, not the one clicked here), sends
// none of its own, and closes 2000 ms later; the pair here plays on from the chosen ball.
TEST_F(TeamBallChoiceTest, WaitingScreenFollowsTheChoiceOfTheOtherMachine) {
    if (TwoMachines::IsClient()) {
        RunChoosingClient();
        return;
    }
    TwoMachines client;
    ASSERT_TRUE(OpenNetworkRound(true, 0, {{PlayerType_AI, "Hal"}, {PlayerType_AI, "Hew"}}));
    Root()->DeliverSessionMessage(GM_COURSESETTINGSDONE, 0);
    NetworkCommand& network = NetSession()->GetNetwork();
    const DWORD port = network.GetListeningPort();
    ASSERT_NE(port, 0u);
    const std::filesystem::path waiting = Scratch / "host-waiting";
    const std::filesystem::path followed = Scratch / "host-followed";
    ASSERT_TRUE(client.StartClient(
        {{"port", std::to_string(port)}, {"waiting", waiting.string()}, {"followed", followed.string()}}));
    ASSERT_TRUE(RunNetworkUntil([&] { return NetSession()->GetPlayersReceived() >= 1; }, 60s));
    ASSERT_EQ(SelectedGolfers(), 4u);
    network.SendGameSettings(-1);
    network.SendPlayerList(-1);
    Root()->AddState(Screen_BeginRound);
    ASSERT_TRUE(RunNetworkUntil([&] { return Game() != nullptr; }, 30s));
    Session()->AddChild(new ChoicePacketProbe(Sent));

    ShotWaitShell* wait = nullptr;
    ASSERT_TRUE(RunNetworkUntil([&] { return (wait = Screen<ShotWaitShell>()) != nullptr; }, 60s)) << "no waiting screen";
    EXPECT_EQ(Screen<ShotShell>(), nullptr);
    CGameCommand game(Hud()->GetGame());
    ASSERT_EQ(game.GetNumPlayers(), 4);
    CTeam* theirs = game.GetTeamWithHonors();
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs, game.GetPlayer(2)->GetTeam()) << "the other machine's pair chooses";
    std::string title;
    wait->GetTitle()->GetText(title);
    EXPECT_EQ(title, TextOfId(24227));
    const std::vector<std::string> lines = Lines(wait);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Column(lines[0], 0), game.GetPlayer(2)->GetAlias());
    EXPECT_EQ(Column(lines[1], 0), game.GetPlayer(3)->GetAlias());
    EXPECT_FALSE(wait->HasChoiceArrived());
    // Before the choice a click on a line shows that ball.
    for (int row : {1, 0}) {
        const POINT at = RowPoint(wait->GetList(), row);
        MoveMouse(at);
        Click(at);
        RunFrames(2);
        EXPECT_EQ(wait->GetPreviewed(), game.GetPlayer(2 + row)) << "line " << row;
    }
    std::ofstream(waiting).put('1');

    ASSERT_TRUE(RunNetworkUntil([&] { return Screen<ShotWaitShell>() != wait || wait->HasChoiceArrived(); }, 60s));
    ASSERT_EQ(Screen<ShotWaitShell>(), wait) << "the screen closed before the choice arrived";
    const DWORD arrived = GetTickCount();
    // The other machine may play on from the chosen ball before this screen closes (a loaded
    // machine sees its strokes soon after): a golfer who has played since stands elsewhere.
    const int strokesAtChoice[] = {game.GetPlayer(2)->GetStrokesThisHole(), game.GetPlayer(3)->GetStrokesThisHole()};
    const int row = wait->GetList()->GetSelection(0);
    ASSERT_GE(row, 0);
    const std::string shown = Column(lines[static_cast<std::size_t>(row)], 0);
    EXPECT_TRUE(wait->GetList()->IsDisabled());
    ASSERT_TRUE(RunNetworkUntil([&] { return Screen<ShotWaitShell>() == nullptr; }, 20s));
    const DWORD closed = GetTickCount();
    EXPECT_GE(closed - arrived, 2000u);
    EXPECT_LT(closed - arrived, 2500u);
    EXPECT_TRUE(Sent.empty()) << "the waiting machine sends no choice of its own";

    // The pair here plays on from the chosen ball.
    ASSERT_TRUE(theirs->IsShotChoiceMade());
    CPlayer* chosen = theirs->GetPlayerArray()[theirs->PeekShotSelection()];
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(shown, chosen->GetAlias());
    const APosition ball = chosen->GetBallPosition()->GetLocation();
    auto atTheChosenBall = [&](int i) {
        return game.GetPlayer(i)->GetStrokesThisHole() != strokesAtChoice[i - 2] ||
               Apart(game.GetPlayer(i), ball) < 0.5f;
    };
    // The move reaches this machine with the other's next packets.
    EXPECT_TRUE(RunNetworkUntil([&] { return atTheChosenBall(2) && atTheChosenBall(3); }, 20s));
    for (int i : {2, 3})
        EXPECT_TRUE(atTheChosenBall(i)) << "golfer " << i << " stands " << Apart(game.GetPlayer(i), ball)
                                        << " inches from the chosen ball";
    std::ofstream(followed).put('1');

    ASSERT_TRUE(client.WaitClient([&] {
        RunFrames(1);
    }, 60s)) << "the client overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    const TwoMachines::Values report = client.ReadReport();
    ASSERT_FALSE(report.empty()) << "the client wrote no report";
    EXPECT_EQ(report.count("chosen") ? report.at("chosen") : "", shown) << "the line the other machine chose";
    EXPECT_EQ(report.count("sent") ? report.at("sent") : "", "1");
    EXPECT_EQ(report.count("player") ? report.at("player") : "", std::to_string(GameIndex(game, chosen)));
}

} // namespace
} // namespace vxtest
