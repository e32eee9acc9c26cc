// The hole clock of an internet game on two machines: the host's process also runs the online
// server on 127.0.0.1 (with its own list of logins), the client is a second process of this
// executable. The host's human golfer has par x seconds per stroke on the hole; the clock counts
// down on his turn, stops at his swing, and when he waits past the limit it warns him, until at
// the maximum the server is told. The other machine is asked whether to disqualify him, answers
// yes, and the host's machine is put out of the game.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/ScreenIds.h"
#include "ingame/HoleClockShell.h"
#include "ingame/InterfaceControlShell.h"
#include "interfaces/AIAbility.h"
#include "interfaces/Body.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "common/TestCertificates.h"
#include "common/TestSupport.h"
#include "libs/engine/NetworkServer.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "program/ScreenDriver.h"
#include "program/TwoMachines.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/InternetSessionShell.h"
#include "round/PlayerControlShell.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

constexpr int ClockSecondsPerStroke = 15;
constexpr int ClockMaxViolations = 3;
constexpr int ClockAnswerYes = 6;

class TwoMachineClockTest : public ScreenTest {
protected:
    void TearDown() override {
        NetworkSessionShell::SetDrainWatcher({});
        AIValues::SetAcceleratePlay(false);
        NetworkCommand::ClearShotClockReports();
        ScreenTest::TearDown();
    }

    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }
    InternetSessionShell* Session() { return dynamic_cast<InternetSessionShell*>(Root()->GetSessionShell()); }
    InterfaceControlShell* Hud() {
        GameLevelShell* level = Session() ? Session()->GetLevelShell() : nullptr;
        InterfaceControlShell* hud = level ? level->GetInterfaceControl() : nullptr;
        return hud && hud->IsEntered() ? hud : nullptr;
    }
    HoleClockShell* Clock() { return Hud() ? Hud()->GetHoleClock() : nullptr; }

    // This machine's golfer on one hole of our course, an internet game logged in over TLS to the
    // server at the port, whose certificate the authority's file vouches for; up to the lobby.
    bool OpenSession(const RoundGolfer& golfer, const char* password, DWORD port, const std::string& authority) {
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {golfer});
        SetHubAuthority(authority);
        Settings()->GameType(PlayGolf_Internet);
        Settings()->Login(golfer.Name);
        Settings()->Password(password);
        Settings()->QVNTClockTimePerStroke(ClockSecondsPerStroke);
        Settings()->QVNTClockMaxViolations(ClockMaxViolations);
        AIValues::SetAcceleratePlay(true);
        Root()->StartSession();
        if (!Session())
            return false;
        Session()->GetNetwork().SetServerAddress("127.0.0.1");
        Session()->GetNetwork().SetServerPort(port);
        NetworkSessionShell::SetDrainWatcher([this](const MessageInput& message) {
            ++m_Received[message.Code];
            const auto* packet = reinterpret_cast<const NetworkPacket*>(message.Param);
            if (message.Code == GM_NET_INTERNET1141 && packet && packet->GetDataSize() >= 4)
                std::memcpy(&m_Disqualified, packet->GetData(), sizeof(std::int32_t));
        });
        return RunNetworkUntil([&] { return Session() && Session()->GetState() == NETSESSION_LOBBY; }, 20s);
    }
    // Network frames; the server, in the host's process, is polled after each, and the clock may
    // run on by extra milliseconds a frame.
    bool RunNetworkUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                         std::uint64_t extraMilliseconds = 0) {
        return ProgramTest::RunNetworkUntil(done, limit, [this, extraMilliseconds] {
            if (extraMilliseconds)
                platform::AdvanceClock(extraMilliseconds);
            if (m_Server)
                m_Server->Poll();
        });
    }
    // The seconds left that the clock shows ("Time M:SS"), -1 when it shows none.
    int SecondsLeft() {
        HoleClockShell* clock = Clock();
        const std::string text = clock ? clock->GetClockText() : "";
        const std::size_t colon = text.rfind(':');
        const std::size_t blank = text.rfind(' ', colon);
        if (colon == std::string::npos || blank == std::string::npos)
            return -1;
        return std::stoi(text.substr(blank + 1, colon - blank - 1)) * 60 + std::stoi(text.substr(colon + 1));
    }

    // The client: Cy, a computer golfer, joins the host's game; it answers the shot clock's
    // question and reports what it was asked and whether the host's golfer left its game.
    void RunClient() {
        ASSERT_TRUE(OpenSession({PlayerType_AI, "Cy"}, "bunker", static_cast<DWORD>(TwoMachines::IntValue("port")),
                                TwoMachines::Value("authority")));
        Answer = [this](const ShownBox& box) {
            if (box.Text == TextOfId(25546) || box.Text == TextOfId(25547)) {
                m_Question = box.Text;
                m_QuestionTitle = box.Title;
                return ClockAnswerYes;
            }
            return 1;
        };
        Root()->DeliverSessionMessage(GM_PLAYERLISTSENT, 0);
        ASSERT_TRUE(RunNetworkUntil(
            [&] { return m_Received[GM_NET_GAMESETTINGS] > 0 && Settings()->GetSelectedPlayers()->size() == 2; }, 20s));
        Root()->AddState(Screen_BeginRound);
        bool gone = false;
        // The report is written either way; a failure here fails the client's exit code too.
        EXPECT_TRUE(RunNetworkUntil([&] {
            PlayerCommand host;
            gone = m_Disqualified >= 0 && host.SelectRemotePlayer(m_Disqualified) && host.IsGone();
            return gone && m_Received[GM_NET_PLAYERLEFTGAME] > 0;
        }, 90s)) << "the host's golfer was not voted out and gone";
        TwoMachines::WriteReport({{"question", m_Question},
                                  {"title", m_QuestionTitle},
                                  {"disqualified", std::to_string(m_Disqualified)},
                                  {"left", std::to_string(m_Received[GM_NET_PLAYERLEFTGAME])},
                                  {"gone", gone ? "1" : "0"}});
    }

    std::map<int, int> m_Received;
    std::string m_Question, m_QuestionTitle;
    std::vector<std::string> m_JoinQuestions; // the join questions the host was asked
    int m_OwnDisqualifications = -1; // the session clock's stamps 3 when the lost connection showed
    std::int32_t m_Disqualified = -1; // the machine id the last 1141 named
    CNetworkServer* m_Server = nullptr;
};

TEST_F(TwoMachineClockTest, TheClockRunsOutOnTheHostAndTheOtherMachineDisqualifies) {
    if (TwoMachines::IsClient()) {
        RunClient();
        return;
    }
    const TestHubCertificates certificates(MakeTempDir("clockhub"));
    CNetworkServer server;
    ASSERT_TRUE(server.SetCertificate(certificates.Certificate.c_str(), certificates.Key.c_str()));
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    server.SetHashIterations(1); // a slow hash per account is not what these tests look at
    server.AddAccount("Hal", "fairway");
    server.AddAccount("Cy", "bunker");
    m_Server = &server;
    AddProbe();
    ASSERT_TRUE(OpenSession({PlayerType_Human, "Hal", 0, ControlMethod256}, "fairway", server.GetPort(), certificates.AuthorityPath));
    NetworkCommand& network = Session()->GetNetwork();
    Root()->DeliverSessionMessage(GM_COURSESETTINGSDONE, 0);
    ASSERT_TRUE(RunNetworkUntil([&] { return network.IsGameHost(); }, 10s));
    const int halsMachine = network.GetClientId(-1);
    // The other machine asks to join Hal's game: Hal says Yes to the question.
    Answer = [this](const ShownBox& box) {
        if (box.Title != TextOfId(32100) || box.Style != 4)
            return 1;
        m_JoinQuestions.push_back(box.Text);
        return 6;
    };
    TwoMachines client;
    ASSERT_TRUE(client.StartClient({{"port", std::to_string(server.GetPort())}, {"authority", certificates.AuthorityPath}}));
    ASSERT_TRUE(RunNetworkUntil([&] { return Session()->GetPlayersReceived() >= 1; }, 60s));
    EXPECT_EQ(m_JoinQuestions, std::vector<std::string>{"Cy would like to join your game."});
    Answer = {};
    ASSERT_EQ(Settings()->GetSelectedPlayers()->size(), 2u);
    network.SendGameSettings(-1);
    network.SendPlayerList(-1);
    Root()->AddState(Screen_BeginRound);

    // Hal's turn on the tee: his clock shows the whole budget, par x seconds per stroke.
    ASSERT_TRUE(RunNetworkUntil([&] { return Clock() && Clock()->IsTicking() && SecondsLeft() >= 0; }, 60s));
    HoleClockShell* clock = Clock();
    GameLevelShell* level = Session()->GetLevelShell();
    PlayerControlShell* control = level->GetGameList().front()->GetPlayerControl(0);
    ASSERT_NE(control, nullptr);
    CPlayer* hal = control->GetPlayerCommand().GetPlayer();
    ASSERT_TRUE(hal && hal->IsLocalHuman());
    ASSERT_NE(hal->GetCurrentHole(), nullptr);
    const int limit = hal->GetCurrentHole()->Par() * ClockSecondsPerStroke;
    EXPECT_EQ(clock->GetTimeLimit(), limit);
    EXPECT_TRUE(clock->IsShown());
    EXPECT_EQ(SecondsLeft(), limit);

    // It counts down while he stands at his ball.
    ASSERT_TRUE(RunNetworkUntil([&] { return IsReadyToSwingOnScreen(level, control); }, 20s));
    const int before = SecondsLeft();
    platform::AdvanceClock(5000);
    RunFrames(1);
    EXPECT_GE(before - SecondsLeft(), 5);
    EXPECT_LE(before - SecondsLeft(), 6);

    // His swing stops it; the flight and the other golfer's turn take nothing from his budget.
    const POINT on = hal->GetBody()->GetMainDirtyRect().CenterPoint();
    MoveMouse(on);
    RunFrames(1);
    Click(on);
    ASSERT_TRUE(RunNetworkUntil([&] { return control->GetPlayerCommand().IsBallInFlight(); }, 5s));
    EXPECT_FALSE(clock->IsTicking());
    EXPECT_FALSE(clock->IsShown());
    const std::int64_t usedAtSwing = clock->GetTimeUsed(0);
    EXPECT_GE(usedAtSwing, 5000);
    ASSERT_TRUE(RunNetworkUntil([&] { return hal->GetStrokesThisHole() == 1 && clock->IsTicking(); }, 60s))
        << "Hal's second turn";
    RunFrames(2);
    EXPECT_NEAR(SecondsLeft(), limit - usedAtSwing / 1000, 1) << "the clock goes on from where the swing left it";

    // He waits: each budget that runs out is a violation with its warning, until the maximum,
    // which the server hears of. The virtual clock runs a second a frame meanwhile.
    struct Step {
        int violations;
        DWORD text;
    };
    const Step steps[] = {{1, 25537}, {2, 25543}, {3, 25544}};
    // What the session's clock says when the shot clock's lost connection is shown.
    const std::string closedForTime = TextOfId(25545);
    Answer = [this, closedForTime](const ShownBox& box) {
        if (box.Text == closedForTime && Session())
            m_OwnDisqualifications = Session()->GetClock().NumStamps(3);
        return 1;
    };
    NetworkCommand::ClearShotClockReports();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.violations);
        ASSERT_TRUE(RunNetworkUntil([&] { return clock->GetViolationBox() != nullptr; }, 30s, 1000));
        HoleClockViolationShell* box = clock->GetViolationBox();
        EXPECT_EQ(clock->GetViolations(0), step.violations);
        EXPECT_EQ(box->GetMessageId(), step.text);
        RunFrames(2);
        if (step.violations == 1) {
            if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
                platform::SaveScreenshot((std::filesystem::path(shots) / "shot-clock-warning.png").string());
        }
        if (step.violations < ClockMaxViolations) {
            EXPECT_TRUE(NetworkCommand::ShotClockReports().empty()) << "a warning tells nobody";
            // The player closes the warning and waits on.
            ASSERT_TRUE(ClickButton(HoleClockViolationShell::CommandOk));
            ASSERT_TRUE(RunNetworkUntil([&] { return clock->GetViolationBox() == nullptr; }, 5s));
        }
    }
    EXPECT_EQ(NetworkCommand::ShotClockReports(), std::vector<int>{0});

    // The server tells every player (1141, naming Hal's machine); this machine notes its own
    // disqualification, the other asks its player, who votes him out; the server closes Hal's
    // connection and his machine says why and ends the round.
    ASSERT_TRUE(RunNetworkUntil([&] { return BoxShown(closedForTime); }, 30s)) << "the shot clock's lost connection";
    EXPECT_EQ(m_Disqualified, halsMachine);
    EXPECT_EQ(m_OwnDisqualifications, 1) << "its own 1141 marked the session's clock";
    ASSERT_TRUE(RunNetworkUntil([&] { return Took(Screen_RoundFinished); }, 10s));

    ASSERT_TRUE(client.WaitClient([&] {
        RunFrames(1);
        server.Poll();
    }, 60s)) << "the client overran and was ended";
    EXPECT_EQ(client.ClientExitCode(), 0);
    TwoMachines::Values theirs = client.ReadReport();
    ASSERT_FALSE(theirs.empty()) << "the client wrote no report";
    EXPECT_EQ(theirs["question"], TextOfId(25546)) << "the other machine is asked about Hal";
    EXPECT_EQ(theirs["title"], TextOfId(25535));
    EXPECT_EQ(theirs["disqualified"], std::to_string(halsMachine));
    EXPECT_EQ(theirs["gone"], "1") << "its yes took Hal out of its game";
    m_Server = nullptr;
}

} // namespace
} // namespace vxtest
