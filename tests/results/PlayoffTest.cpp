// The one tie and play-off routine: the lead test, the Continue decision, the play-off set-up,
// and the paths through the end-of-round screen and the final scorecard.
#include <gtest/gtest.h>

#include <algorithm>

#include "interfaces/GolferKinds.h"
#include "results/endgame/GenericEndGameShell.h"
#include "results/endgame/PlayoffRoutine.h"
#include "results/scorecard/ScoreShell.h"
#include "results/ResultsFixture.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

using resultstest::ResultsFixture;
using resultstest::TextOf;

// Tests the play-off rules first as direct calls on CPlayoffRoutine, then through the end screen
// and the final card. The table-driven tests build a field of golfers per case, so they flush the
// selected players and clear the teams each time. The screen tests prepare settings and golfers
// first, because adding a screen to the root already runs its tie decision. After that they read
// the exit code, the message boxes and the golfers still selected, and call Frame to see an ended
// screen leave the root.
struct Entry {
    int Score;
    // 0 puts the golfer on no team, so he counts as a side of his own; equal positive numbers make
    // teammates.
    int Team;
};

struct TieCase {
    const char* Name;
    std::vector<Entry> Field;
    TYPEOFPLAY Play; // 1 lower is better, 3 higher is better, 2 match play
    bool Tied;
    // The value the lead variable must hold after the call. 12345 means the routine must leave the
    // caller's variable alone, as for match play or an empty field.
    int Lead;
};

class PlayoffTest : public ResultsFixture {
protected:
    void AddField(const std::vector<Entry>& field) {
        int i = 0;
        for (const Entry& e : field) {
            const std::string name = "G" + std::to_string(i++);
            AddGolfer(name.c_str(), e.Score, e.Team);
        }
    }
    // The end screen over the root, entered; null when it ended unseen.
    GenericEndGameShell* OpenEndScreen() {
        // The caller gets this pointer even if the screen ends while it is being added. Tests read
        // the exit code and the null Continue button from it before they call Frame, which takes
        // an ended screen off the root.
        auto* screen = new GenericEndGameShell(root);
        root->AddChild(screen);
        return screen;
    }
};

TEST_F(PlayoffTest, TheLeadIsTiedOnlyAcrossTeams) {
    // A tie needs the best score on two sides. In the second case G0 and G2 both have -2 on teams
    // 1 and 2, so it is tied; in the first both -2 scores belong to team 1.
    const TieCase cases[] = {
        {"one team shares the lead", {{-2, 1}, {-2, 1}, {0, 2}}, TypeOfPlay_1, false, -2},
        {"two teams share the lead", {{-2, 1}, {0, 1}, {-2, 2}}, TypeOfPlay_1, true, -2},
        {"a better score after a tie ends it", {{-3, 1}, {-2, 2}, {-2, 1}}, TypeOfPlay_1, false, -3},
        {"a tie below the lead does not count", {{-4, 1}, {-2, 2}, {-2, 1}}, TypeOfPlay_1, false, -4},
        {"three golfers, two teams", {{1, 1}, {1, 1}, {1, 2}}, TypeOfPlay_1, true, 1},
        {"higher is better", {{30, 1}, {36, 2}, {36, 3}}, TypeOfPlay_3, true, 36},
        {"higher is better, no tie", {{36, 1}, {30, 2}, {30, 3}}, TypeOfPlay_3, false, 36},
        {"match play is never tied", {{2, 1}, {2, 2}}, TypeOfPlay_2, false, 12345},
        {"golfers without teams are sides of their own", {{0, 0}, {0, 0}}, TypeOfPlay_1, true, 0},
        {"golfers without teams, one better", {{0, 0}, {-1, 0}}, TypeOfPlay_1, false, -1},
        {"no golfers, no leader", {}, TypeOfPlay_1, false, 12345},
    };
    for (const TieCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings->FlushSelectedPlayers();
        teams.clear();
        settings->TypeOfPlay(c.Play);
        AddField(c.Field);
        // No case has this as a score, and it is set anew each time, so a lead left over from the
        // case before can't pass for a result.
        int lead = 12345;
        EXPECT_EQ(CPlayoffRoutine::IsTiedForLead(*settings, lead), c.Tied);
        EXPECT_EQ(lead, c.Lead);
    }
}

TEST_F(PlayoffTest, TheDrawIsBetweenTheLeaderAndTheTiedGolfersOfOtherTeams) {
    struct DrawCase {
        const char* Name;
        std::vector<Entry> Field;
        // In the order the routine returns them. The expected lists fit a walk from the last
        // golfer to the first: with equal scores on teams 2, 1, 1, G2 leads, G1 is skipped as his
        // teammate and G0 joins. A better score found on the way drops those collected so far.
        std::vector<std::string> Candidates;
    };
    const DrawCase cases[] = {
        {"leader of team A draws against the B golfer", {{1, 2}, {1, 1}, {1, 1}}, {"G2", "G0"}},
        {"leader of team B draws against both A golfers", {{1, 1}, {1, 1}, {1, 2}}, {"G2", "G1", "G0"}},
        {"a better golfer starts the draw again", {{0, 1}, {1, 2}, {1, 1}}, {"G0"}},
        {"golfers without teams draw against each other", {{1, 0}, {1, 0}}, {"G1", "G0"}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings->FlushSelectedPlayers();
        teams.clear();
        AddField(c.Field);
        const CPlayoffRoutine::Leaders leaders = CPlayoffRoutine::FindSuddenDeathLeaders(*settings);
        std::vector<std::string> names;
        for (CPlayer* golfer : leaders.Candidates)
            names.push_back(golfer->GetName());
        EXPECT_EQ(names, c.Candidates);
        EXPECT_EQ(leaders.CrossTeamTie, c.Candidates.size() > 1);
        EXPECT_FALSE(leaders.LocalHumanTied);
    }
}

TEST_F(PlayoffTest, ContinueLeadsToTheNextRoundAPlayoffOrTheEnd) {
    struct ContinueCase {
        const char* Name;
        int Round;       // Holes72 (0 for a single round)
        bool Tied;
        bool SuddenDeath;
        bool Simulated;
        // 103 ends the round, 136 starts a play-off and 138 leads on to the next round.
        int Exit;
    };
    // Remaining rounds outrank a tie: round 1 of 4 gives 138 although it is tied with sudden death
    // on. Only when no round is left do the tie, the sudden death option and the simulated flag
    // count, and all three have to be right for 136.
    const ContinueCase cases[] = {
        {"not tied", 0, false, true, false, 103},
        {"tied with sudden death", 0, true, true, false, 136},
        {"tied without sudden death", 0, true, false, false, 103},
        {"tied, play-off simulated", 0, true, true, true, 103},
        {"round 1 of 4 goes on before any tie", 1, true, true, false, 138},
        {"round 3 of 4", 3, false, false, false, 138},
        {"round 4 of 4 ends normally", 4, false, true, false, 103},
    };
    for (const ContinueCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings->FourRounds(c.Round != 0);
        settings->TournamentRound(c.Round);
        settings->SuddenDeath(c.SuddenDeath);
        settings->SuddenDeathWasSimulated(c.Simulated);
        EXPECT_EQ(CPlayoffRoutine::ContinueDecision(*settings, c.Tied), c.Exit);
    }
    // The next round's holes: the engine numbers each round's holes 1 to 18.
    settings->FourRounds(true);
    settings->TournamentRound(2);
    // Starts from 5 to 9, so that the expected 1 to 18 can only come from MoveToNextRound.
    settings->FirstHoleNumber(5);
    settings->LastHoleNumber(9);
    EXPECT_TRUE(CPlayoffRoutine::MoveToNextRound(*settings));
    EXPECT_EQ(settings->FirstHoleNumber(), 1);
    EXPECT_EQ(settings->LastHoleNumber(), 18);
    settings->TournamentRound(4);
    EXPECT_FALSE(CPlayoffRoutine::MoveToNextRound(*settings));
}

TEST_F(PlayoffTest, ThePlayoffKeepsTheTiedGolfersInItsPairingsAndWatchGroup) {
    struct SetUpCase {
        const char* Name;
        std::vector<int> Pairings; // of G0 to G3, scores -1, 2, -1, -1
        std::vector<std::string> Left;
        std::vector<int> NewPairings;
        int WatchGroup;
    };
    // The group watched before the call is 0. In the second case G0 and G3 were in it and G2 was
    // not, so the watched two become pairing 1, G2 becomes 0 and the watch group follows to 1. In
    // the third no tied golfer was in group 0, so they share pairing 0 and -1 says that none is
    // watched.
    const SetUpCase cases[] = {
        {"all tied golfers watched", {0, 0, 0, 0}, {"G0", "G2", "G3"}, {0, 0, 0}, 0},
        {"tied golfers split", {0, 0, 3, 0}, {"G0", "G2", "G3"}, {1, 0, 1}, 1},
        {"no tied golfer watched", {2, 0, 3, 2}, {"G0", "G2", "G3"}, {0, 0, 0}, -1},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings->FlushSelectedPlayers();
        teams.clear();
        settings->WatchGroup(0);
        settings->GameOver(true);
        // G1 is three strokes behind the lead of -1 and is the one who must leave; the golfers
        // stand on a team each, so the tie of the others crosses teams.
        const int scores[4] = {-1, 2, -1, -1};
        for (int i = 0; i < 4; ++i) {
            const std::string name = "G" + std::to_string(i);
            CPlayer* golfer = AddGolfer(name.c_str(), scores[i], i + 1, c.Pairings[static_cast<std::size_t>(i)]);
            golfer->SetStrokesEntry(1, 4);
        }
        CPlayoffRoutine::SetUpPlayoffHole(*settings, -1);
        EXPECT_EQ(SelectedNames(), c.Left);
        std::vector<int> pairings;
        for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
            pairings.push_back(ref->GetPlayer()->Pairing());
            EXPECT_EQ(ref->GetPlayer()->GetStrokesEntry(1), 0u) << "strokes are reset";
        }
        EXPECT_EQ(pairings, c.NewPairings);
        EXPECT_EQ(settings->WatchGroup(), c.WatchGroup);
        EXPECT_TRUE(settings->InSuddenDeath());
        EXPECT_FALSE(settings->GameOver());
    }
}

TEST_F(PlayoffTest, ATieWithoutALocalHumanIsDrawnAndAnnounced) {
    struct DrawnCase {
        const char* Name;
        bool AfterPlayoffHole;
        unsigned Text;
    };
    const DrawnCase cases[] = {
        {"before any play-off hole", false, 24117},
        {"after a play-off hole", true, 24116},
    };
    for (const DrawnCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings->FlushSelectedPlayers();
        teams.clear();
        Boxes.clear();
        settings->SuddenDeath(true);
        settings->InSuddenDeath(c.AfterPlayoffHole);
        AddGolfer("Ash", -2, 1);
        AddGolfer("Birch", -2, 2);
        AddGolfer("Cedar", 3, 1);
        GenericEndGameShell* screen = OpenEndScreen();
        ASSERT_TRUE(screen->HasRandomWinner());
        // With this flag set ContinueDecision answers 103 for a tie instead of 136, so the drawn
        // tie does not start a play-off as well.
        EXPECT_TRUE(settings->SuddenDeathWasSimulated());
        ASSERT_EQ(Boxes.size(), 1u);
        std::string expected;
        // The winner is drawn at random, so the expected text is built from the name the screen
        // reports; the check further down limits that name to the two tied golfers.
        FormatTextId(expected, c.Text, screen->GetWinnerName().c_str());
        EXPECT_EQ(Boxes[0].Text, expected);
        EXPECT_TRUE(screen->GetWinnerName() == "Ash" || screen->GetWinnerName() == "Birch");
        ASSERT_NE(screen->GetContinueButton(), nullptr);
        EXPECT_EQ(screen->GetLeaderboardButton(), nullptr) << "only tournaments have a leaderboard button";
        if (!c.AfterPlayoffHole)
            screen->RunState(EndGameCmd_Continue);
        // After a play-off hole a still-tied screen hides its results and continues by itself.
        Frame();
        Frame();
        EXPECT_EQ(root->GetChildCount(), 0);
        EXPECT_NE(root->FindState(103, true), -1) << "the root goes on to the end of the round";
        EXPECT_EQ(SelectedNames().size(), 3u) << "nobody leaves the finished game";
    }
}

TEST_F(PlayoffTest, ATieWithALocalHumanEndsTheScreenUnseenAndStartsThePlayoff) {
    settings->SuddenDeath(true);
    // Ash is in pairing 0, the watched one, and Birch in pairing 1. The set-up therefore gives Ash
    // pairing 1, Birch 0 and moves the watch group to 1.
    AddGolfer("Ash", -2, 1, 0, PlayerType_Human);
    AddGolfer("Birch", -2, 2, 1);
    AddGolfer("Cedar", 3, 3, 0);
    GenericEndGameShell* screen = OpenEndScreen();
    EXPECT_FALSE(screen->HasRandomWinner());
    EXPECT_EQ(screen->GetContinueButton(), nullptr) << "nothing is built";
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOf(24125));
    EXPECT_EQ(screen->GetExitCode(), 136);
    EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"Ash", "Birch"}));
    EXPECT_EQ(settings->GetSelectedPlayers()->at(0)->GetPlayer()->Pairing(), 1);
    EXPECT_EQ(settings->GetSelectedPlayers()->at(1)->GetPlayer()->Pairing(), 0);
    EXPECT_EQ(settings->WatchGroup(), 1);
    Frame();
    EXPECT_EQ(root->GetChildCount(), 0) << "the screen ends";
}

TEST_F(PlayoffTest, AWatchGroupOfNoneEndsTheScreenAtOnce) {
    settings->WatchGroup(-1);
    AddGolfer("Ash", 0, 1);
    GenericEndGameShell* screen = OpenEndScreen();
    EXPECT_EQ(screen->GetContinueButton(), nullptr);
    EXPECT_EQ(screen->GetExitCode(), 103);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(PlayoffTest, TheFinalCardOfATiedMatchRoundChangesNothing) {
    // A match-based round with equal totals across teams: the card must neither remove golfers
    // nor start a play-off the end screen never plays.
    settings->TypeOfPlay(TypeOfPlay_2);
    settings->SuddenDeath(true);
    AddGolfer("Ash", 0, 1);
    AddGolfer("Birch", 0, 2);
    AddGolfer("Cedar", -3, 3, 1);
    auto* card = new CScoreShell(nullptr, nullptr, false);
    // In this mode closing the card answers with the code of the Continue decision. Match play is
    // never tied, so that is 103 here even with sudden death on.
    card->SetEndOfRoundMode();
    root->AddChild(card);
    EXPECT_FALSE(card->IsTiedLead());
    card->RunState(ScoreCmd_Close);
    EXPECT_EQ(card->GetExitCode(), 103);
    EXPECT_EQ(SelectedNames().size(), 3u);
    EXPECT_FALSE(settings->InSuddenDeath());
    EXPECT_EQ(settings->WatchGroup(), 0);
}

TEST_F(PlayoffTest, TheFinalCardReadsTheDecisionWithoutPlayingIt) {
    settings->SuddenDeath(true);
    AddGolfer("Ash", -1, 1);
    AddGolfer("Birch", -1, 2);
    AddGolfer("Cedar", 2, 3);
    auto* card = new CScoreShell(nullptr, nullptr, false);
    card->SetEndOfRoundMode();
    root->AddChild(card);
    EXPECT_TRUE(card->IsTiedLead());
    EXPECT_EQ(card->GetLeadScore(), -1);
    // The card gives the same 136 as the end screen but only reports it: Cedar at 2 stays selected
    // and InSuddenDeath stays false, both of which SetUpPlayoffHole would have changed.
    card->RunState(ScoreCmd_Close);
    EXPECT_EQ(card->GetExitCode(), 136);
    EXPECT_EQ(SelectedNames().size(), 3u) << "the end screen's Continue sets the play-off up";
    EXPECT_FALSE(settings->InSuddenDeath());
}

} // namespace
