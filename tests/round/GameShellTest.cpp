// The game shell: its holes state by state, the telemetry lines, the hole results of the viewed
// game, a cancelled game, a resumed game, and the match-play and skins outcomes at the last hole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/GameCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/RoundTestFixture.h"

using namespace roundtest;

namespace {

// The game shell is tested as a queue of states: Frame runs one pass and returns the state it ran,
// and PeekState shows what that pass left next. Some tests run a game from its start to the end of
// the round, others clear the queue and enter a single state directly. The outcome tests skip the
// queue: they play holes through the game command with StartHole, set strokes and FinishHole, in
// that order, and then call CheckMatchOutcome. Boxes, messages and run states recorded by the
// fixture show what the user and the parent shells would receive.
class GameShellTest : public RoundTest {};

std::string TextOf(DWORD id) {
    std::string text;
    GetString(id, text);
    return text;
}

} // namespace

TEST_F(GameShellTest, UnwatchedComputerGamePlaysEachHoleInOnePassWithTenIdlePasses) {
    UseGame(TypeOfPlay_1, 1, 2);
    AddGolfer(PlayerType_AI, "Ash");
    AddGolfer(PlayerType_AI, "Birch");
    GameShell* game = StartGameShell(new GameShell(0));
    EXPECT_EQ(game->GetComputerCount(), 2);
    EXPECT_FALSE(game->HasHumanPlayers());
    EXPECT_EQ(m_Root->Count(GM_RENDERCHECK), 1);

    std::vector<int> trace;
    for (int frame = 0; frame < 60 && game->GetState() != GAMESHELL_ENDROUND; ++frame)
        trace.push_back(Frame(game));
    // The ten zeros are passes in which no hole state runs. One hole takes 13 passes, so the two
    // holes with 105 between them and 106 at the end make 28, well below the limit of 60 frames.
    const std::vector<int> hole = {101, 102, 104, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<int> expected = hole;
    expected.push_back(105);
    expected.insert(expected.end(), hole.begin(), hole.end());
    expected.push_back(106);
    EXPECT_EQ(trace, expected);
    // Golfers count from 0 but stroke entries from 1, so entry 1 belongs to the first hole.
    for (int i = 0; i < 2; ++i)
        for (int h = 1; h <= 2; ++h)
            EXPECT_GT(game->GetGameCommand().GetPlayer(i)->GetStrokesEntry(h), 0u) << "golfer " << i << " hole " << h;
    EXPECT_EQ(m_Root->Count(GM_HOLEFINISHED), 2);
    EXPECT_EQ(m_Root->Count(GM_GAMESCORED), 1);
    EXPECT_EQ(m_Root->Params.back(), game->GetGameId());
    EXPECT_EQ(m_Root->Count(GM_FIRSTHOLESTARTED), 0) << "only the viewed game announces its holes";
    // Every control ends each hole holed out.
    for (PlayerControlShell* control : game->GetControls())
        EXPECT_GE(control->FindState(PCSHELL_HOLEDOUT, false), 0);
}

TEST_F(GameShellTest, TelemetryLinesOfTheGame) {
    UseGame(TypeOfPlay_1, 1, 9);
    // The game line prints these settings, so they are fixed before the shell starts. In the
    // expected text, 1, 1, 9 match the UseGame arguments, and the 1 near the end is the pin
    // placement, the only one of these four settings that is not zero.
    m_Settings->MulligansAllowed(0);
    m_Settings->GimmieDistance(0);
    m_Settings->SetPinPlacementDifficulty(static_cast<PinType>(1));
    m_Settings->UseHandicap(false);
    AddGolfer(PlayerType_AI, "Ash");
    GameShell* game = StartGameShell(new GameShell(0));
    EXPECT_EQ(game->MakeGameLine(), "GAME:::1:::1:::9:::0:::0:::1:::0\n");

    DWORD first = 0, second = 0;
    game->GetGameCommand().GetCourseCRC(&m_Settings->CourseGuid(), &first, &second);
    // Without this check, a checksum that was never computed could still match the tail of the
    // course line as a plain 0.
    EXPECT_NE(first, 0u);
    const std::string course = game->MakeCourseLine();
    const std::string tail = ":::" + std::to_string(first) + ":::" + std::to_string(second) + "\n";
    // The subtraction below is unsigned: for a line shorter than the tail it would wrap round and
    // make substr throw, so the test stops here first.
    ASSERT_GE(course.size(), tail.size());
    EXPECT_EQ(course.substr(0, 9), "COURSE:::");
    EXPECT_EQ(course.substr(course.size() - tail.size()), tail) << course;

    const std::vector<std::string> players = game->MakePlayerLines();
    ASSERT_EQ(players.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test; the rest of the line is left open.
    EXPECT_EQ(players[0].rfind("PLAYER:::Ash:::", 0), 0u) << players[0];

    CPlayer* ash = game->GetGameCommand().GetPlayer(0);
    // Holes 1 to 9 get 3 to 11 strokes, all different, so a missing or swapped hole shows up in
    // the score line.
    for (int hole = 1; hole <= 9; ++hole)
        ash->SetStrokesEntry(hole, hole + 2);
    // The total does not follow from the entries, which add up to 63, so the line must print the
    // stored total instead of adding up the holes.
    ash->SetTotalScore(-3);
    const std::vector<std::string> scores = game->MakeScoreLines();
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0], "SCORE:::Ash:::-3:::3:::4:::5:::6:::7:::8:::9:::10:::11\n");
}

TEST_F(GameShellTest, ViewedGameHoldsItsHoleResultsMoreThanFifteenHundredMilliseconds) {
    m_Settings->WatchGroup(0);
    AddGolfer(PlayerType_AI, "Ash");
    GameShell* game = StartGameShell(new GameShell(0));
    ASSERT_TRUE(game->GetGameCommand().IsViewed());
    game->ClearStates();
    game->AddState(GAMESHELL_HOLERESULTS);
    // ShowCursor changes a display counter and returns the new value. Raising it, subtracting 1
    // and lowering it again reads the counter without changing it; the cursor is hidden while it
    // is below 0.
    const int cursorBefore = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);

    EXPECT_EQ(Frame(game), GAMESHELL_HOLERESULTS);
    EXPECT_EQ(m_Root->Count(GM_FADEOUT), 1);
    EXPECT_LT(ShowCursor(TRUE) - 1, 0) << "the cursor is hidden";
    ShowCursor(FALSE);
    // Exactly 1500 ms is still too early. One more millisecond ends the wait, so the shell needs
    // strictly more than 1500.
    platform::AdvanceClock(1500);
    EXPECT_EQ(Frame(game), GAMESHELL_HOLERESULTS);
    EXPECT_TRUE(m_Root->RunStates.empty());
    platform::AdvanceClock(1);
    EXPECT_EQ(Frame(game), GAMESHELL_HOLERESULTS);
    EXPECT_EQ(m_Root->RunStates, std::vector<int>{182});
    EXPECT_EQ(game->PeekState(), GAMESHELL_STARTHOLE);
    // The state ran three times, but the fade-out belongs to its first pass only.
    EXPECT_EQ(m_Root->Count(GM_FADEOUT), 1);
    // The display counter outlives the fixture, so it is raised back to its earlier value.
    // Starting from 0 and now at -1, the first call returns 0 and the loop ends.
    while (ShowCursor(TRUE) < cursorBefore) {
    }
}

TEST_F(GameShellTest, CancelledGameEndsWhileTheOtherGamePlaysOn) {
    // The last argument puts each golfer in a different game, matching the numbers given to the
    // two shells.
    AddGolfer(PlayerType_AI, "Ash", 0);
    AddGolfer(PlayerType_AI, "Birch", 1);
    GameShell* leaving = new GameShell(0);
    GameShell* staying = new GameShell(1);
    StartGameShell(leaving);
    StartGameShell(staying);
    EXPECT_EQ(Frame(leaving), GAMESHELL_STARTHOLE);
    EXPECT_EQ(Frame(staying), GAMESHELL_STARTHOLE);
    // Ash is the only golfer of this game, so once he has gone nobody is left and the game counts
    // as cancelled.
    leaving->GetGameCommand().GetPlayer(0)->SetGoneFromGame(true);
    EXPECT_EQ(Frame(leaving), GAMESHELL_PLAYHOLE);
    EXPECT_EQ(leaving->PeekState(), GAMESHELL_FINISHHOLE);
    // Run through the parent without asking for the state afterwards: the shell is taken out of
    // its parent during this call, and the test does not use it again.
    m_Parent->ProcessChild(leaving); // the hole's end finds the game cancelled
    EXPECT_EQ(m_Parent->GetChildCount(), 1) << "the cancelled game is gone";
    EXPECT_EQ(m_Parent->GetFirstChild(), staying);
    EXPECT_EQ(m_Root->Count(GM_GAMESCORED), 0);
    EXPECT_EQ(Frame(staying), GAMESHELL_PLAYHOLE);
}

TEST_F(GameShellTest, ResumedGameOutsideTheRoundStartsANewHole) {
    UseGame(TypeOfPlay_1, 3, 5);
    AddGolfer(PlayerType_AI, "Ash");
    GameShell* game = new GameShell(0);
    m_Parent->AddChild(game);
    // True starts the game as a resumed one, so its first state is GAMESHELL_RESUMEHOLE and not a
    // hole start.
    ASSERT_EQ(game->StartGame(true), 0);
    // The hole number passed here counts from 0. With a round of holes 3 to 5, the test resumes at
    // 0 (hole 1, too early), 3 (hole 4, inside) and 7 (hole 8, too late), which lead to a new
    // hole, continued play and the end of the round.
    game->GetGameCommand().SetHoleNumber(0, false); // hole 1, before the round's first
    EXPECT_EQ(Frame(game), GAMESHELL_RESUMEHOLE);
    EXPECT_EQ(game->PeekState(), GAMESHELL_STARTHOLE);
    EXPECT_EQ(m_Root->Count(GM_FIRSTHOLESTARTED), 0);
    for (PlayerControlShell* control : game->GetControls())
        EXPECT_EQ(control->PeekState(), PCSHELL_APPLYSYNC);

    game->ClearStates();
    game->GetGameCommand().SetHoleNumber(3, false); // hole 4
    game->AddState(GAMESHELL_RESUMEHOLE);
    EXPECT_EQ(Frame(game), GAMESHELL_RESUMEHOLE);
    EXPECT_EQ(game->PeekState(), GAMESHELL_PLAYHOLE);
    // The count was still 0 after the first resume: the message comes only when the resumed hole
    // is actually played on.
    EXPECT_EQ(m_Root->Count(GM_FIRSTHOLESTARTED), 1);

    // An unwatched game whose round has ended goes to its end at once.
    game->ClearStates();
    game->GetGameCommand().SetHoleNumber(7, false); // past the last hole
    game->AddState(GAMESHELL_RESUMEHOLE);
    EXPECT_EQ(Frame(game), GAMESHELL_RESUMEHOLE);
    EXPECT_EQ(game->PeekState(), GAMESHELL_ENDROUND);
}

// The outcome at the last hole, by type of play and the state of the match.
TEST_F(GameShellTest, MatchOutcomeAtTheLastHole) {
    struct Case {
        const char* name;
        TYPEOFPLAY type;
        int ashWins;       // holes Ash wins from the first; the others are halved
        bool suddenDeath;  // the settings' sudden-death option
        int gameType;      // 10: a LAN game (remote)
        int userMode;      // 4 career, 7 team tour
        bool viewed;
        int holesPlayed;   // of three
        int answer;        // to a yes/no box
        std::string box;   // "" none; else the text's start
        DWORD boxStyle;
        bool extended;
        bool suddenDeathSet;
        bool endsNow;      // the round ends with this hole
    };
    // The numbers are the lead and, for an early win, the holes left. One win in three played
    // holes gives 1 and no remainder; two wins after two of three holes give 2 with 1 to play.
    const std::string winText = "Ash " + TextOf(24253) + " 1 " + TextOf(24250) + ".";
    const std::string earlyText = "Ash " + TextOf(24253) + " 2 " + TextOf(24256) + " 1.";
    // Each row changes what decides the outcome. A tied LAN game goes to sudden death even with
    // the option off, stroke play ignores the option, and an unviewed game reaches the same
    // decision without a box. For a match won early, answer 6 extends it and 7 ends it.
    const Case cases[] = {
        {"tie with sudden death", TypeOfPlay_17, 0, true, 1, 0, true, 3, 1, TextOf(24266), 0, true, true, false},
        {"tie, unviewed sudden death", TypeOfPlay_11, 0, true, 1, 0, false, 3, 1, "", 0, true, true, false},
        {"tie in a LAN game", TypeOfPlay_10, 0, false, 10, 0, true, 3, 1, TextOf(24266), 0, true, true, false},
        {"tie without sudden death", TypeOfPlay_12, 0, false, 1, 0, true, 3, 1, TextOf(24249), 0, false, false, false},
        {"won at the last", TypeOfPlay_2, 1, false, 1, 0, true, 3, 1, winText, 0, false, false, false},
        {"won early, play on", TypeOfPlay_2, 2, false, 1, 0, true, 2, 6, earlyText, 4, true, false, false},
        {"won early, stop", TypeOfPlay_5, 2, false, 1, 0, true, 2, 7, earlyText, 4, false, false, true},
        // Nobody is asked: the decided match ends at its deciding hole, the last unplayed.
        {"won early, career", TypeOfPlay_5, 2, false, 1, 4, true, 2, 1, earlyText, 0, false, false, true},
        {"won early, unviewed", TypeOfPlay_2, 2, false, 1, 0, false, 2, 1, "", 0, false, false, true},
        {"stroke play", TypeOfPlay_1, 0, true, 1, 0, true, 3, 1, "", 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The box count below must cover this case alone.
        m_Boxes.clear();
        UseGame(c.type, 1, 3);
        m_Settings->SuddenDeath(c.suddenDeath);
        m_Settings->GameType(static_cast<PLAYGOLFTYPE>(c.gameType));
        m_Settings->UserMode(static_cast<USERMODE>(c.userMode));
        m_Settings->WatchGroup(c.viewed ? 0 : -1);
        AddGolfer(PlayerType_AI, "Ash");
        AddGolfer(PlayerType_AI, "Birch");
        GameShell* game = StartGameShell(new GameShell(0));
        CGameCommand& command = game->GetGameCommand();
        for (int hole = 1; hole <= c.holesPlayed; ++hole) {
            ASSERT_EQ(command.StartHole(), 1);
            HoleOutAll(command);
            // Ash wins the first holes by 3 to 4 and the others are halved at 4 each, so the match
            // stands at exactly ashWins holes up.
            const bool ashWins = hole <= c.ashWins;
            command.GetPlayer(0)->SetStrokesThisHole(ashWins ? 3 : 4);
            command.GetPlayer(1)->SetStrokesThisHole(4);
            ASSERT_EQ(command.FinishHole(), 1);
        }
        // This also holds after two of three holes: with a lead of 2 and 1 hole left the match is
        // decided, and its deciding hole counts as the last.
        ASSERT_TRUE(command.IsLastHole());
        // The lambda refers to the loop's case, so it is valid only within this pass; the next
        // case installs its own.
        m_Answer = [&](const Box&) { return c.answer; };
        game->CheckMatchOutcome();
        if (c.box.empty()) {
            // The text after << is evaluated only when the check fails, so front() is never called
            // on an empty list.
            EXPECT_TRUE(m_Boxes.empty()) << m_Boxes.front().Text;
        } else {
            ASSERT_EQ(m_Boxes.size(), 1u);
            EXPECT_EQ(m_Boxes[0].Text.rfind(c.box, 0), 0u) << m_Boxes[0].Text;
            EXPECT_EQ(m_Boxes[0].Style, c.boxStyle);
            if (c.boxStyle == 4) {
                // Only the box that asks something carries the question after the result. The
                // prefix check above would not notice if it were missing.
                EXPECT_EQ(m_Boxes[0].Text, c.box + "\n\n" + TextOf(28205) + "?");
            }
        }
        // Extended and sudden death are separate: a match won early and played on is extended, but
        // its golfers are not in sudden death and the scoreboard and hole clock messages are not
        // sent.
        EXPECT_EQ(command.IsGameExtended(), c.extended);
        EXPECT_EQ(command.GetPlayer(0)->SuddenDeath(), c.suddenDeathSet);
        EXPECT_EQ(m_Root->Count(GM_CLOSESCOREBOARD), c.suddenDeathSet ? 1 : 0);
        EXPECT_EQ(m_Root->Count(GM_HOLECLOCKRESET), c.suddenDeathSet ? 1 : 0);
        // The round is over either because the match was stopped early or because all three holes
        // were played without an extension. A tie that goes to sudden death has played three holes
        // and still does not end.
        EXPECT_EQ(command.IsEndOfRound(), c.endsNow || (!c.extended && c.holesPlayed == 3));
        // Once extended, a second check changes nothing.
        const std::size_t boxes = m_Boxes.size();
        // The check may run again in an extended game, so it must not show the same box twice.
        if (c.extended) {
            game->CheckMatchOutcome();
            EXPECT_EQ(m_Boxes.size(), boxes);
        }
    }
}

TEST_F(GameShellTest, UnwatchedTiedTeamTourMatchIsDecidedByACoinToss) {
    int heads = 0, tails = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        TearDown();
        SetUp();
        UseGame(TypeOfPlay_2, 1, 1);
        m_Settings->UserMode(UserMode_TeamTour);
        AddGolfer(PlayerType_AI, "Ash");
        AddGolfer(PlayerType_AI, "Birch");
        GameShell* game = StartGameShell(new GameShell(0));
        CGameCommand& command = game->GetGameCommand();
        ASSERT_EQ(command.StartHole(), 1);
        HoleOutAll(command);
        command.GetPlayer(0)->SetStrokesThisHole(4);
        command.GetPlayer(1)->SetStrokesThisHole(4);
        ASSERT_EQ(command.FinishHole(), 1);
        // A score of 0 means that neither golfer leads, which is the precondition for the toss.
        ASSERT_EQ(command.GetMatchWinnerScore(), 0);
        // Seeded right before the check, so the toss depends on this seed and gives the same
        // result on each run.
        randomize(seed);
        game->CheckMatchOutcome();
        const int v = command.GetPlayer(0)->TotalScore();
        ASSERT_TRUE(v == 1 || v == -1);
        // The toss is stored as opposite totals, 1 and -1, so one golfer always comes out ahead
        // and no extra hole is needed.
        EXPECT_EQ(command.GetPlayer(1)->TotalScore(), -v);
        (v == 1 ? heads : tails)++;
        EXPECT_TRUE(m_Boxes.empty());
        EXPECT_FALSE(command.IsGameExtended());
    }
    // Eight seeds must produce both results, otherwise a toss that always favoured the same golfer
    // would pass.
    EXPECT_GT(heads, 0);
    EXPECT_GT(tails, 0);
}

TEST_F(GameShellTest, SkinsCarriedOverAtTheLastHoleGoOnToSuddenDeath) {
    // The round is a single hole, so halving it at 4 strokes each leaves its skin unwon with no
    // later hole to carry it to. That is why the game is extended, although this test does not
    // turn the sudden-death option on.
    UseGame(TypeOfPlay_Skins, 1, 1);
    m_Settings->WatchGroup(0);
    AddGolfer(PlayerType_AI, "Ash");
    AddGolfer(PlayerType_AI, "Birch");
    GameShell* game = StartGameShell(new GameShell(0));
    CGameCommand& command = game->GetGameCommand();
    ASSERT_EQ(command.StartHole(), 1);
    HoleOutAll(command);
    command.GetPlayer(0)->SetStrokesThisHole(4);
    command.GetPlayer(1)->SetStrokesThisHole(4);
    ASSERT_EQ(command.FinishHole(), 1);
    ASSERT_TRUE(command.IsLastHoleSkinsCarry());
    game->CheckMatchOutcome();
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].Text, TextOf(24264));
    EXPECT_EQ(m_Boxes[0].Title, TextOf(24263));
    EXPECT_TRUE(command.IsGameExtended());
    EXPECT_TRUE(command.GetPlayer(0)->SuddenDeath());
}
