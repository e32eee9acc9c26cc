// Rounds played from the root through the session, the level, the game shells and the golfers'
// controls: unwatched rounds of computer golfers (stroke play, a shootout, a skills competition)
// played out at the level's end of round, a watched round of two human golfers on the real level
// who swing by the player's click on them (the test takes any drop where the engine puts it), and
// a match decided with holes to spare.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenFactory.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Body.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RemoteMessage.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Signals.h"
#include "program/ProgramFixture.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

constexpr const char* RoadCourse = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";

// Notes the types of the packets handed to the session (into a list that outlives it).
class SessionProbe : public CProbeShell {
public:
    explicit SessionProbe(std::vector<int>& types) : m_Types(types) {}
    // At the head of the session's children, so it is offered every message first.
    unsigned GetLayer() override { return 0; }
    bool OnMessage(MessageInput* input) override {
        if ((input->Code == GM_SENDPACKET || input->Code == GM_SENDPACKET2) && input->Param)
            m_Types.push_back(static_cast<int>(reinterpret_cast<NetworkPacket*>(input->Param)->GetType()));
        return CProbeShell::OnMessage(input);
    }

private:
    std::vector<int>& m_Types;
};

class GameRoadTest : public ProgramTest {
protected:
    CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

    void SetUpGame(TYPEOFPLAY type, int lastHole, int golfers, BYTE kind, int watchGroup) {
        CGameSettings* settings = Settings();
        ASSERT_NE(settings, nullptr);
        GUID course{};
        ASSERT_EQ(CGUIDUtils::GUIDFromString(RoadCourse, &course), S_OK);
        settings->GameType(PlayGolf_Local);
        settings->TypeOfPlay(type);
        settings->CourseGuid(course);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(lastHole);
        settings->WatchGroup(watchGroup);
        settings->FlushSelectedPlayers();
        const char* names[] = {"Ash", "Birch", "Cedar"};
        for (int i = 0; i < golfers; ++i) {
            auto* golfer = new PlayerReference(kind);
            golfer->GetPlayer()->SetName(names[i]);
            golfer->GetPlayer()->Pairing(0);
            // Humans swing with a click on them.
            if (kind == PlayerType_Human)
                golfer->GetPlayer()->SetControlMethod(ControlMethod256);
            settings->GetSelectedPlayers()->push_back(golfer);
        }
    }

    bool Took(int screen) const { return std::find(ScreenIds.begin(), ScreenIds.end(), screen) != ScreenIds.end(); }

    // From the main menu to the round's start, as the quick start and the pairing screen do;
    // the session with a probe of its own.
    SessionShell* BeginRound() {
        ScreenIds.clear();
        Root()->AddState(Screen_StartRound);
        if (!RunUntil([&] { return Took(Screen_Pairings); }))
            return nullptr;
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        if (!session)
            return nullptr;
        // The pairing step accepts by itself where it can; 131 is queued only if it did not.
        if (!RunUntil([&] { return Took(Screen_BeginRound); }, 20))
            Root()->AddState(Screen_BeginRound);
        return session;
    }

    // The session's probe joins once the round's level exists (the round's start clears the
    // session's children).
    void WatchSession(SessionShell* session) {
        if (!m_SessionWatched && session->GetLevelShell()) {
            session->AddChild(new SessionProbe(m_PacketTypes));
            m_SessionWatched = true;
        }
    }

    // The debug log's lines of a channel that start with the tag.
    std::vector<std::string> LogLines(int channel, const std::string& tag) {
        TypedDebugStrings::GetInstance()->Flush(); // as the frame's end does
        std::ifstream file(Home / "debug.log");
        std::vector<std::string> lines;
        const std::string prefix = (channel < 10 ? "[ " : "[") + std::to_string(channel) + "] " + tag;
        for (std::string line; std::getline(file, line);)
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line.substr(prefix.size() - tag.size()));
        return lines;
    }

    int MessageCount(int code, std::intptr_t param) const {
        int count = 0;
        for (std::size_t i = 0; i < m_RootCodes.size(); ++i)
            if (m_RootCodes[i] == code && m_RootParams[i] == param)
                ++count;
        return count;
    }

    std::vector<int> m_PacketTypes;
    bool m_SessionWatched = false;
    std::vector<int> m_RootCodes;
    std::vector<std::intptr_t> m_RootParams;
};

// A golfer waiting to drop takes the drop where the engine puts it, as the player would accept it.
void DropWhereTheRulesSay(PlayerControlShell* control) {
    if (control->GetState() == PCSHELL_WAITDROP && control->FindState(PCSHELL_DROPBALL, false) < 0)
        control->AddStateFront(PCSHELL_DROPBALL);
}

// A probe below the root that keeps each message's code and parameter.
class ParamProbe : public CProbeShell {
public:
    ParamProbe(std::vector<int>& codes, std::vector<std::intptr_t>& params) : m_Codes(codes), m_Params(params) {}
    bool OnMessage(MessageInput* input) override {
        m_Codes.push_back(input->Code);
        m_Params.push_back(input->Param);
        return CProbeShell::OnMessage(input);
    }

private:
    std::vector<int>& m_Codes;
    std::vector<std::intptr_t>& m_Params;
};

} // namespace

TEST_F(GameRoadTest, UnwatchedComputerRoundsArePlayedOutByTheLevel) {
    struct Case {
        const char* name;
        TYPEOFPLAY type;
        int holes;
    };
    const Case cases[] = {
        {"stroke play", TypeOfPlay_1, 2},
        {"shootout", TypeOfPlay_Shootout, 2},
        {"skills competition", TypeOfPlay_SkillsCompetition, 3},
    };
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpGame(c.type, c.holes, 3, PlayerType_AI, -1);
        const std::size_t scoresBefore = LogLines(23, "SCORE:::").size();
        m_RootCodes.clear();
        m_RootParams.clear();
        Root()->AddChild(new ParamProbe(m_RootCodes, m_RootParams));

        // The cards and the golfers still in, read when the end of the game comes.
        std::vector<std::vector<DWORD>> cards;
        std::vector<bool> out;
        int gameId = -1;
        CProbeShell* watcher = AddProbe();
        watcher->OnProcess = [&] {
            if (!cards.empty() || !Took(Screen_EndOfGame))
                return;
            for (PlayerReference* golfer : *Settings()->GetSelectedPlayers()) {
                std::vector<DWORD> card;
                for (int hole = 1; hole <= c.holes; ++hole)
                    card.push_back(golfer->GetPlayer()->GetStrokesEntry(hole));
                cards.push_back(card);
                out.push_back(golfer->GetPlayer()->GetBaseFlags().GetFlag(4));
            }
        };
        SessionShell* session = BeginRound();
        ASSERT_NE(session, nullptr);
        ASSERT_TRUE(RunUntil([&] {
            if (GameLevelShell* level = session->GetLevelShell())
                if (!level->GetGameList().empty())
                    gameId = level->GetGameList().front()->GetGameId();
            return Took(Screen_EndGameDisplay);
        }));

        ASSERT_EQ(cards.size(), 3u);
        for (int hole = 0; hole < c.holes; ++hole) {
            // Every golfer still in plays and books the hole: in a shootout one fewer each hole.
            int booked = 0;
            for (const std::vector<DWORD>& card : cards)
                booked += card[static_cast<std::size_t>(hole)] > 0 ? 1 : 0;
            EXPECT_EQ(booked, c.type == TypeOfPlay_Shootout ? 3 - hole : 3) << "hole " << hole + 1;
        }
        if (c.type == TypeOfPlay_Shootout) {
            EXPECT_EQ(std::count(out.begin(), out.end(), true), 2);
        } else {
            EXPECT_EQ(std::count(out.begin(), out.end(), true), 0);
        }
        const std::vector<std::string> scores = LogLines(23, "SCORE:::");
        ASSERT_EQ(scores.size() - scoresBefore, 3u) << "one SCORE line per golfer, once";
        for (std::size_t i = scoresBefore; i < scores.size(); ++i)
            EXPECT_EQ(std::count(scores[i].begin(), scores[i].end(), ':'), 3 * (2 + c.holes)) << scores[i];
        EXPECT_EQ(MessageCount(GM_GAMESCORED, gameId), 1);

        // Nobody watched: the end-of-round screen closes unseen and the root goes back to the
        // main menu for the next round.
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Root()->GetSessionShell() == nullptr; }));
    }
}

TEST_F(GameRoadTest, WatchedRoundOfTwoHumansRunsTheirTurnsThroughTheControls) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpGame(TypeOfPlay_1, 2, 2, PlayerType_Human, 0);
    m_RootCodes.clear();
    m_RootParams.clear();
    Root()->AddChild(new ParamProbe(m_RootCodes, m_RootParams));

    // Each step of the main loop (each message and each frame): the game's and each control's
    // state, from the frame the round starts in; the player's mouse onto the golfer the camera
    // lets swing and his click there.
    std::vector<int> gameTrace;
    std::vector<DWORD> gameTicks;
    std::map<int, std::vector<int>> controlTrace;
    DWORD fadeOutTick = 0;
    std::size_t codesSeen = 0;
    int gameId = -1;
    std::map<int, int> holedOut;
    bool mouseOnGolfer = false;
    std::uint64_t lastFrame = 0;
    auto step = [&] {
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
        if (!level || level->GetGameList().empty())
            return;
        WatchSession(session);
        GameShell* game = level->GetGameList().front();
        gameId = game->GetGameId();
        const bool newFrame = platform::GetPresentedFrames() != lastFrame;
        lastFrame = platform::GetPresentedFrames();
        if (newFrame) {
            gameTrace.push_back(game->GetState());
            gameTicks.push_back(GetTickCount());
            // At each hole's end every golfer has holed out (131 run or waiting to run).
            if (game->GetState() == GAMESHELL_FINISHHOLE)
                for (PlayerControlShell* control : game->GetControls())
                    if (control->GetState() == PCSHELL_HOLEDOUT || control->FindState(PCSHELL_HOLEDOUT, false) >= 0)
                        ++holedOut[control->GetPlayerIndex()];
        }
        for (; codesSeen < m_RootCodes.size(); ++codesSeen)
            if (m_RootCodes[codesSeen] == GM_FADEOUT && fadeOutTick == 0)
                fadeOutTick = GetTickCount();
        for (PlayerControlShell* control : game->GetControls()) {
            std::vector<int>& trace = controlTrace[control->GetPlayerIndex()];
            const int state = control->GetState();
            if (state != 0 && (trace.empty() || trace.back() != state))
                trace.push_back(state);
        }
        for (PlayerControlShell* control : game->GetControls())
            DropWhereTheRulesSay(control);
        CameraShell* camera = level->GetCamera();
        if (!newFrame || !camera || !camera->CanStartSwing())
            return;
        for (PlayerControlShell* control : game->GetControls()) {
            CPlayer* golfer = control->GetPlayerCommand().GetPlayer();
            BodyC* body = golfer ? golfer->GetBody() : nullptr;
            if (control->GetState() != PCSHELL_PRESHOT || !body || body->GetMainDirtyRect().IsRectEmpty())
                continue;
            const POINT on = body->GetMainDirtyRect().CenterPoint();
            if (!mouseOnGolfer) {
                platform::InjectMouse(WM_MOUSEMOVE, on.x, on.y);
                mouseOnGolfer = true;
            } else {
                platform::InjectMouse(WM_LBUTTONDOWN, on.x, on.y);
                platform::InjectMouse(WM_LBUTTONUP, on.x, on.y);
                mouseOnGolfer = false;
            }
            break;
        }
    };
    ASSERT_NE(BeginRound(), nullptr);
    ASSERT_TRUE(RunUntil(
        [&] {
            step();
            return Took(Screen_EndOfGame);
        },
        200000));
    OnFrame = nullptr;
    // A shot: the golfer's first turn on the first hole.
    const std::vector<int>& ash = controlTrace[0];
    // The level hands the turn on in the frame the golfer starts waiting.
    const std::vector<int> shot = {129, 169, 109, 107, 103, 118, 167, 126, 108, 110};
    ASSERT_GE(ash.size(), shot.size());
    EXPECT_EQ(std::vector<int>(ash.begin(), ash.begin() + static_cast<long>(shot.size())), shot);
    // Each hole ends with every golfer holed out.
    EXPECT_EQ(holedOut, (std::map<int, int>{{0, 2}, {1, 2}}));

    // The game: 101, 102 ..., 104, ten idle passes, 105 held more than 1500 ms after the fade,
    // the results board, 101; at the end 106.
    std::vector<int> compact;
    std::vector<DWORD> compactTicks;
    for (std::size_t i = 0; i < gameTrace.size(); ++i)
        if (compact.empty() || compact.back() != gameTrace[i] || gameTrace[i] == 0) {
            compact.push_back(gameTrace[i]);
            compactTicks.push_back(gameTicks[i]);
        }
    auto finish = std::find(compact.begin(), compact.end(), GAMESHELL_FINISHHOLE);
    ASSERT_NE(finish, compact.end());
    ASSERT_GE(compact.end() - finish, 13);
    EXPECT_EQ(std::vector<int>(finish, finish + 12), (std::vector<int>{104, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 105}));
    EXPECT_GE(std::count(compact.begin(), compact.end(), GAMESHELL_STARTHOLE), 1);
    EXPECT_GT(fadeOutTick, 0u);
    const auto second = std::find(finish, compact.end(), GAMESHELL_STARTHOLE);
    ASSERT_NE(second, compact.end());
    EXPECT_GT(compactTicks[static_cast<std::size_t>(second - compact.begin())] - fadeOutTick, 1500u);
    EXPECT_TRUE(Took(182)) << "the results board after the first hole";
    EXPECT_EQ(std::find(compact.begin(), compact.end(), GAMESHELL_ENDROUND) != compact.end(), true);
    EXPECT_EQ(LogLines(23, "SCORE:::").size(), 2u);
    EXPECT_EQ(MessageCount(GM_GAMESCORED, gameId), 1);

    // The packets the common steps hand to the session: a new turn and a turn's end per shot.
    const std::vector<int>& packets = m_PacketTypes;
    const long newTurns = std::count(packets.begin(), packets.end(), static_cast<int>(PKT_NEWTURN));
    const long turnEnds = std::count(packets.begin(), packets.end(), static_cast<int>(PKT_FINISHTURN));
    EXPECT_GT(newTurns, 4);
    EXPECT_EQ(newTurns, turnEnds);
    // The golfers played here tell the others: the swing during each shot, the state after it,
    // and each hole-out (its notice, then the record).
    const auto count = [&](DWORD type) { return std::count(packets.begin(), packets.end(), static_cast<int>(type)); };
    EXPECT_EQ(count(PKT_SWING), newTurns);
    EXPECT_EQ(count(PKT_SYNCHRONIZE), newTurns);
    EXPECT_EQ(count(PKT_HOLEOUT_NOTICE), 4);
    EXPECT_EQ(count(PKT_HOLEOUT), 4);
    for (std::size_t i = 0; i < packets.size(); ++i)
        if (packets[i] == static_cast<int>(PKT_HOLEOUT_NOTICE)) {
            ASSERT_LT(i + 1, packets.size());
            EXPECT_EQ(packets[i + 1], static_cast<int>(PKT_HOLEOUT));
        }
}

TEST_F(GameRoadTest, MatchDecidedWithHolesLeftAsksToPlayOn) {
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer == 6 ? "yes" : "no");
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        SetUpGame(TypeOfPlay_2, 3, 2, PlayerType_Human, 0);
        SessionShell* session = BeginRound();
        ASSERT_NE(session, nullptr);
        Answer = [&](const ShownBox& box) { return box.Style == 4 ? answer : 1; };
        std::vector<int> holesPlayed;
        OnFrame = [&](std::uint64_t) {
            GameLevelShell* level = session->GetLevelShell();
            if (!level || level->GetGameList().empty())
                return;
            GameShell* game = level->GetGameList().front();
            CGameCommand command(game->GetGameId());
            const int hole = command.GetHoleNumber();
            if (game->GetState() == GAMESHELL_PLAYHOLE && (holesPlayed.empty() || holesPlayed.back() != hole))
                holesPlayed.push_back(hole);
            // Ash wins every hole he plays: Birch's ball goes in after Ash's, with more strokes.
            for (PlayerControlShell* control : game->GetControls()) {
                DropWhereTheRulesSay(control);
                if (control->GetState() != PCSHELL_PRESHOT)
                    continue;
                PlayerCommand& golfer = control->GetPlayerCommand();
                if (control->GetPlayerIndex() == 0) {
                    golfer.GetPlayer()->SetStrokesThisHole(1);
                    Position cup(*golfer.GetPlayer()->GetBallPosition());
                    cup.SetAttribute(Lie_InTheHole);
                    golfer.MoveBall(&cup);
                    control->AddStateFront(PCSHELL_HOLEOUT);
                } else {
                    control->RunState(PCSHELL_SWING); // the swing camera's click
                }
            }
            if (PlayerControlShell* next = game->GetPlayerControl(command.GetPlayerId()))
                if (next->GetState() == PCSHELL_WAITTURN) {
                    while (next->FindState(PCSHELL_NEXTTURN, true) >= 0) {
                    }
                    next->AddStateFront(PCSHELL_NEXTTURN);
                }
        };
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_EndOfGame); }, 200000));
        OnFrame = nullptr;
        const auto asked = std::count_if(Boxes.begin(), Boxes.end(), [](const ShownBox& b) { return b.Style == 4; });
        EXPECT_EQ(asked, 1);
        std::string question;
        GetString(28205, question);
        if (asked == 1) {
            const ShownBox& box = *std::find_if(Boxes.begin(), Boxes.end(), [](const ShownBox& b) { return b.Style == 4; });
            EXPECT_NE(box.Text.find(question + "?"), std::string::npos) << box.Text;
        }
        // No ends the round at the second hole; yes plays the third.
        EXPECT_EQ(holesPlayed, answer == 6 ? (std::vector<int>{1, 2, 3}) : (std::vector<int>{1, 2}));
        Root()->AddState(Screen_RoundFinished);
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Root()->GetSessionShell() == nullptr; }));
        ScreenIds.clear();
        Boxes.clear();
    }
}

// The window closed during a round: the round's start saved its backup, so a program that dies
// can be resumed; No to the close question keeps it, Yes quits and removes it with the round, so
// the next start offers nothing to resume.
TEST_F(GameRoadTest, ClosingTheWindowMidRoundKeepsTheBackupOnNoAndRemovesItOnYes) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpGame(TypeOfPlay_1, 2, 1, PlayerType_Human, 0);
    SessionShell* session = BeginRound();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(RunUntil([&] { return session->GetLevelShell() && !session->GetLevelShell()->GetGameList().empty(); }));
    auto backupOnDisk = [&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Home))
            if (entry.path().filename() == "GameBackup.dat")
                return true;
        return false;
    };
    ASSERT_TRUE(backupOnDisk()) << "the round's start saved the backup";

    Answer = [](const ShownBox&) { return MessageBoxResult_No; };
    PostMessage(Window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(RunFrames(20));
    EXPECT_EQ(Boxes.size(), 1u) << "the close question";
    EXPECT_TRUE(backupOnDisk());
    EXPECT_NE(Root()->GetSessionShell(), nullptr) << "the round goes on";

    Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
    PostMessage(Window(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(RunUntil([] { return false; }, 5000));
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(backupOnDisk()) << "a quit the player confirmed leaves nothing to resume";
}

// SIGTERM or Ctrl+C mid-round (a desktop's log-out, the terminal that started the game): the
// program closes in order without a question, writes the round's backup anew, and
// the next start offers the round to go on, as after a crash.
TEST_F(GameRoadTest, ASignalMidRoundClosesWithoutAQuestionAndTheNextStartOffersTheRound) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpGame(TypeOfPlay_1, 2, 1, PlayerType_Human, 0);
    ASSERT_NE(BeginRound(), nullptr);
    const std::filesystem::path backup = Home / "Settings" / "GameBackup.dat";
    // SIGTERM in the round, then Ctrl+C in the round taken up again at the next start.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        ASSERT_TRUE(RunUntil([&] {
            auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
            return session && session->GetLevelShell() && !session->GetLevelShell()->GetGameList().empty();
        }));
        ASSERT_TRUE(std::filesystem::exists(backup)) << "the round's start saved the backup";
        // Dated back, so that a new write shows whatever the file system's clock grain.
        const auto saved = std::filesystem::last_write_time(backup) - std::chrono::hours(1);
        std::filesystem::last_write_time(backup, saved);

        InstallCloseSignalHandlers();
        Boxes.clear();
        raise(signal);
        const int result = RunToEnd(2000);
        platform::RemoveCloseSignals();
        platform::SetCloseRequestHandler({});
        EXPECT_EQ(result, 1) << "a normal shutdown";
        EXPECT_TRUE(Boxes.empty()) << "asked: " << (Boxes.empty() ? "" : Boxes.front().Text);
        ASSERT_TRUE(std::filesystem::exists(backup)) << "the round's backup went with the close";
        EXPECT_GT(std::filesystem::last_write_time(backup), saved) << "the backup was not written again";

        // The next start offers the round; Yes takes it up.
        Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
        ScreenIds.clear();
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_ResumeRound); }, 300));
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes.front().Text, TextOfId(24127));
        Answer = nullptr;
    }
}

TEST_F(GameRoadTest, QuittingTheRoundAsksRemovesTheBackupAndGoesToTheRoundsEnd) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpGame(TypeOfPlay_1, 2, 1, PlayerType_Human, 0);
    m_RootCodes.clear();
    m_RootParams.clear();
    Root()->AddChild(new ParamProbe(m_RootCodes, m_RootParams));
    SessionShell* session = BeginRound();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(RunUntil([&] { return session->GetLevelShell() && !session->GetLevelShell()->GetGameList().empty(); }));
    GameLevelShell* level = session->GetLevelShell();
    Settings()->GameOver(false);
    Settings()->SaveBackUp();
    ASSERT_TRUE(Settings()->BackUpExists());

    // No: nothing happens.
    Answer = [](const ShownBox&) { return 7; };
    EXPECT_FALSE(level->QuitRound(true));
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Settings()->BackUpExists());
    EXPECT_EQ(std::count(m_RootCodes.begin(), m_RootCodes.end(), GM_QUITCONFIRMED), 0);
    EXPECT_EQ(Root()->FindState(Screen_RoundFinished, false), -1);

    // Yes, and a second quit without asking: the round's end is queued once.
    Answer = [](const ShownBox&) { return 6; };
    EXPECT_TRUE(level->QuitRound(true));
    EXPECT_TRUE(level->QuitRound(false));
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_FALSE(Settings()->BackUpExists());
    EXPECT_EQ(std::count(m_RootCodes.begin(), m_RootCodes.end(), GM_QUITCONFIRMED), 2);
    EXPECT_GE(Root()->FindState(Screen_RoundFinished, false), 0);
    EXPECT_EQ(Root()->FindStateFromBack(Screen_RoundFinished, false), Root()->FindState(Screen_RoundFinished, false));
}

#ifdef VERDANIX_HAVE_SDL

namespace {

// The text runs of the frame's drawing list that hold the text.
std::vector<platform::DrawItem> DrawnTexts(const std::string& text) {
    std::vector<platform::DrawItem> found;
    for (const platform::DrawItem& item : platform::GetDrawList().Items)
        if (item.Kind == platform::DrawItemKind::Text && item.Text.find(text) != std::string::npos && item.Alpha > 0.0f)
            found.push_back(item);
    return found;
}

} // namespace

// A watched shootout of three computer golfers: the box that names the golfer out, on screen.
TEST_F(GameRoadTest, ScreenshotOfTheEliminatedGolfersBox) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpGame(TypeOfPlay_Shootout, 2, 3, PlayerType_AI, 0);
    SessionShell* session = BeginRound();
    ASSERT_NE(session, nullptr);
    const std::filesystem::path png = Scratch / "shootout-box.png";
    std::string boxText;
    std::vector<platform::DrawItem> drawn;
    int passes = 0;
    Answer = [&](const ShownBox& box) {
        std::string out;
        GetString(30047, out);
        if (box.Title != out || box.Text.find("out") == std::string::npos)
            return 1;
        // Let the box be drawn a few times, then take the picture and close it.
        if (++passes < 4)
            return 0;
        boxText = box.Text;
        drawn = DrawnTexts(box.Text);
        EXPECT_TRUE(platform::SaveScreenshot(png.string()));
        return 1;
    };
    OnFrame = [&](std::uint64_t) {
        GameLevelShell* level = session->GetLevelShell();
        if (!level || level->GetGameList().empty())
            return;
        GameShell* game = level->GetGameList().front();
        CGameCommand command(game->GetGameId());
        if (PlayerControlShell* next = game->GetPlayerControl(command.GetPlayerId()))
            if (next->GetState() == PCSHELL_WAITTURN) {
                while (next->FindState(PCSHELL_NEXTTURN, true) >= 0) {
                }
                next->AddStateFront(PCSHELL_NEXTTURN);
            }
        for (PlayerControlShell* control : game->GetControls())
            if (control->GetState() == PCSHELL_PRESHOT)
                control->RunState(PCSHELL_SWING); // the swing camera's click
    };
    const bool shown = RunUntil([&] { return !boxText.empty(); }, 200000);
    OnFrame = nullptr;
    ASSERT_TRUE(shown);
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_FALSE(drawn.empty()) << "the box's text is drawn: " << boxText;
}

// A notice over a watched round: one line of text across the top of the screen.
TEST_F(GameRoadTest, ScreenshotOfANoticeAtTheTopOfTheScreen) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpGame(TypeOfPlay_1, 1, 1, PlayerType_Human, 0);
    SessionShell* session = BeginRound();
    ASSERT_NE(session, nullptr);
    PlayerControlShell* ash = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        GameLevelShell* level = session->GetLevelShell();
        if (level && !level->GetGameList().empty())
            ash = level->GetGameList().front()->GetPlayerControl(0);
        return ash && (ash->GetState() == PCSHELL_WAITTURN || ash->GetState() == PCSHELL_PRESHOT);
    }));
    // The practice swing is toggled only in pre-shot; the concession notice comes at once.
    ash->RunState(PCSHELL_CONCEDESHOLE);
    std::string notice;
    FormatTextId(notice, 24278, ash->GetPlayerCommand().GetAlias());
    ASSERT_TRUE(RunFrames(3));
    const std::vector<platform::DrawItem> drawn = DrawnTexts(notice);
    ASSERT_EQ(drawn.size(), 1u) << notice;
    EXPECT_LT(drawn[0].Rect.top, 60);
    // Between the top-left panels and the hole clock.
    EXPECT_EQ(drawn[0].Rect.left, 72);
    const std::filesystem::path png = Scratch / "notice.png";
    ASSERT_TRUE(platform::SaveScreenshot(png.string()));
    EXPECT_TRUE(std::filesystem::exists(png));
    // Its 5,000 ms over, the notice leaves the screen.
    ASSERT_TRUE(RunFrames(static_cast<int>(RemoteMessage::DisplayMilliseconds / 16) + 5));
    EXPECT_TRUE(DrawnTexts(notice).empty());
}

#endif

} // namespace vxtest
