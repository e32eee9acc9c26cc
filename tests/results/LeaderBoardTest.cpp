// The leaderboard: rows in order with the local-name tie rule, positions with ties on the
// printed score, the front end's first line, the auto-close and the close messages.
#include <gtest/gtest.h>

#include "interfaces/AnimatedText.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/Language.h"
#include "platform/Clock.h"
#include "results/ResultsFixture.h"
#include "results/boards/LeaderBoardShell.h"
#include "shell/ShellInput.h"
#include "shell/controls/ListBoxShell.h"

namespace {

using resultstest::ResultsFixture;

// Cases list their rows in arrival order, the order in which OpenBoard adds them, so a case can
// show where the board moves a row.
struct Row {
    const char* Name;
    int Score;
};

class LeaderBoardTest : public ResultsFixture {
protected:
    // A board over the root filled with rows of its own (not from the running games).
    CLeaderBoardShell* OpenBoard(const std::vector<Row>& rows, bool enter = true) {
        // The false argument keeps the running game's golfers out, so the board's rows are those
        // of the loop below. With enter false the board never reaches the root and the caller must
        // delete it; otherwise the tests leave it to the root and close it.
        auto* board = new CLeaderBoardShell(false);
        for (const Row& r : rows) {
            auto* row = new LeaderboardData{};
            CLeaderBoardShell::SetRowName(*row, r.Name);
            row->totalScore = r.Score;
            // Strokes rise with the score, so the two agree on who is ahead: a row of -2 gets 68
            // strokes and a row of 3 gets 73.
            row->strokes = 70 + r.Score;
            row->holeOrMoney = 18;
            board->AddEntry(row);
        }
        if (enter)
            root->AddChild(board);
        return board;
    }
    // Takes the text between the first and second tab of each line, the name column. It works on
    // the board's own lines and not on the list box, so it also serves a board that was never
    // entered.
    static std::vector<std::string> Names(const std::list<std::string>& lines) {
        std::vector<std::string> names;
        for (const std::string& line : lines) {
            const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
            names.push_back(line.substr(a + 1, b - a - 1));
        }
        return names;
    }
    // Position column and name of each shown line.
    static std::vector<std::string> Shown(CLeaderBoardShell* board) {
        // Reads the list box, so the board must have been entered and must have a list; a board
        // that closes at once has none and would be a null dereference here.
        std::vector<std::string> shown;
        ListBoxInfo* list = board->GetList()->GetListInfo();
        for (int i = 0; i < list->GetNumLines(); ++i) {
            const std::string& line = list->Line(i);
            const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
            // Everything before the first tab is the position, so a line starting "T2", tab, "B",
            // tab gives "T2 B".
            shown.push_back(line.substr(0, a) + " " + line.substr(a + 1, b - a - 1));
        }
        return shown;
    }
};

TEST_F(LeaderBoardTest, RowsKeepScoreOrderAndALocalGolferGoesAheadOfEqualScores) {
    // This golfer is what makes a row local: OpenBoard puts no such mark on a row, so the board
    // can only match by name. The third case spells it "local" to show that letter case does not
    // count.
    AddGolfer("Local", 0, 1, 0, PlayerType_Human);
    struct OrderCase {
        const char* Name;
        std::vector<Row> Rows;
        std::vector<std::string> Order;
    };
    // In the last case Local (2) passes B (2) but stops behind A (0). In the fourth, B arrives
    // after Local with the same score and stays behind.
    const OrderCase cases[] = {
        {"ascending keys", {{"C", 3}, {"A", -2}, {"B", 0}}, {"A", "B", "C"}},
        {"equal keys keep arrival order", {{"A", 1}, {"B", 1}, {"C", 1}}, {"A", "B", "C"}},
        {"a local golfer goes ahead of equal rows", {{"A", 1}, {"B", 1}, {"local", 1}}, {"local", "A", "B"}},
        {"a remote golfer after a local one", {{"Local", 1}, {"B", 1}}, {"Local", "B"}},
        {"local ahead of equals only", {{"A", 0}, {"B", 2}, {"Local", 2}}, {"A", "Local", "B"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The order is already there without entering the root, so no frame is needed and the test
        // frees the board itself.
        CLeaderBoardShell* board = OpenBoard(c.Rows, false);
        EXPECT_EQ(Names(board->GetLines()), c.Order);
        delete board;
    }
}

TEST_F(LeaderBoardTest, PositionsTieOnThePrintedScore) {
    struct PositionCase {
        const char* Name;
        bool FrontEnd;
        std::vector<Row> Rows;
        std::vector<std::string> Shown;
    };
    // After a tie the count goes on from the number of golfers ahead: three at T2 follow one
    // leader, so E is 5. In the front end the first line is a plain 1 and takes no part in a tie,
    // which leaves B at 2 though it equals A's 0.
    const PositionCase cases[] = {
        {"three alike after the first", false, {{"A", -3}, {"B", 0}, {"C", 0}, {"D", 0}, {"E", 2}},
         {"1 A", "T2 B", "T2 C", "T2 D", "5 E"}},
        {"no ties", false, {{"A", -1}, {"B", 0}, {"C", 1}}, {"1 A", "2 B", "3 C"}},
        {"front end first line", true, {{"A", 0}, {"B", 0}, {"C", 1}}, {"1 A", "2 B", "3 C"}},
        {"front end tie after the first line", true, {{"A", 0}, {"B", 1}, {"C", 1}}, {"1 A", "T2 B", "T2 C"}},
        {"empty board", false, {}, {}},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        App.InFrontEnd = c.FrontEnd;
        CLeaderBoardShell* board = OpenBoard(c.Rows);
        // Holds for the empty board too: it has a list with no lines, not a null list.
        ASSERT_NE(board->GetList(), nullptr);
        EXPECT_EQ(Shown(board), c.Shown);
        // Cancel and a frame take this board off the root before the next case opens its own.
        board->OnCancel();
        Frame();
    }
    App.InFrontEnd = false;
}

TEST_F(LeaderBoardTest, PointGamesListTheHighestScoreFirstAndLocalLinesAreSelected) {
    // Set before the rows are added, since it turns the order round: 36, 33, 30, where stroke play
    // would put 30 first.
    settings->TypeOfPlay(TypeOfPlay_3);
    AddGolfer("Mine", 0, 1, 0, PlayerType_Human);
    CLeaderBoardShell* board = OpenBoard({{"A", 30}, {"Mine", 36}, {"C", 33}});
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"1 Mine", "2 C", "3 A"}));
    // The score column shows the points, not a score against par.
    const std::string& first = board->GetList()->GetListInfo()->Line(0);
    std::string points;
    // The score is the last column, found from the last tab so that the number of columns between
    // does not matter.
    EXPECT_EQ(first.substr(first.rfind('\t') + 1), PrintStablefordScore(points, 36));
    ListBoxInfo* list = board->GetList()->GetListInfo();
    EXPECT_TRUE(list->IsSelected(0));
    EXPECT_EQ(list->TotalSelected(), 1);
}

TEST_F(LeaderBoardTest, RowsAddedAfterEnterShowOnlyAfterARefresh) {
    CLeaderBoardShell* board = OpenBoard({{"A", 0}});
    auto* late = new LeaderboardData{};
    CLeaderBoardShell::SetRowName(*late, "B");
    late->totalScore = -1;
    board->AddEntry(late);
    EXPECT_EQ(Shown(board).size(), 1u);
    // The list box keeps the lines it was given on entry. The state only asks for a refill, which
    // the next frame carries out; B with -1 then moves ahead of A.
    board->AddState(LeaderBoardCmd_Refresh);
    Frame();
    EXPECT_EQ(Shown(board), (std::vector<std::string>{"1 B", "2 A"}));
}

TEST_F(LeaderBoardTest, NamesAreCutAt32Characters) {
    LeaderboardData row{};
    CLeaderBoardShell::SetRowName(row, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij");
    // The input has 36 letters; 26 capitals and 6 small ones make the 32 that stay. Reading the
    // name back as a C string also needs its terminating zero to be in place.
    EXPECT_EQ(std::string(row.name), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef");
}

TEST_F(LeaderBoardTest, TheBoardClosesByAutoCloseAndByTheCloseMessages) {
    struct CloseCase {
        const char* Name;
        int Seconds;          // -1: no auto-close
        int Message;          // 0 none
        DWORD OpenAfterMs;    // still open this long after showing
        DWORD ClosedAfterMs;  // closed by then
    };
    // The limit itself still counts as open: at 10000 ms the board stands, at 10001 it goes. The
    // close message has equal times, so its case skips the check that the board is still open.
    const CloseCase cases[] = {
        {"auto-close after 10 s", 10, 0, 10000, 10001},
        {"hole started closes on the next frame", -1, GM_HOLESTARTED, 0, 1},
        {"close message closes as the close button", -1, GM_CLOSESCOREBOARD, 0, 0},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* board = new CLeaderBoardShell(false);
        // Must come before AddChild, because the board has already decided about its close button
        // when the next check runs.
        if (c.Seconds >= 0)
            board->SetAutoCloseSeconds(c.Seconds);
        root->AddChild(board);
        EXPECT_EQ(board->GetCloseButton() == nullptr, c.Seconds >= 0) << "no close button with an auto-close";
        if (c.Message) {
            MessageInput message;
            message.Code = c.Message;
            // The message is acted on although the result is false, so false does not mean it was
            // ignored.
            EXPECT_FALSE(board->OnMessage(&message));
            EXPECT_FALSE(board->OnMessage(&message)) << "a second message does nothing more";
        }
        platform::AdvanceClock(c.OpenAfterMs);
        if (c.ClosedAfterMs > c.OpenAfterMs) {
            Frame();
            EXPECT_EQ(root->GetChildCount(), 1) << "still open";
            platform::AdvanceClock(c.ClosedAfterMs - c.OpenAfterMs);
        }
        // The root is checked after two frames, so the test does not fix in which of them the
        // board goes.
        Frame();
        Frame();
        EXPECT_EQ(root->GetChildCount(), 0) << "closed";
    }
}

TEST_F(LeaderBoardTest, ASecondCloseDoesNothing) {
    CLeaderBoardShell* board = OpenBoard({{"A", 0}});
    EXPECT_TRUE(board->OnCancel());
    // No frame runs between the two calls, so the second one reaches a board that is still there
    // but already closing.
    EXPECT_FALSE(board->OnCancel());
}

TEST_F(LeaderBoardTest, ABoardWithoutAWatchedRoundClosesAtOnce) {
    settings->WatchGroup(-1);
    CLeaderBoardShell* board = OpenBoard({{"A", 0}});
    // The board gives up before making its controls, so callers must expect a null list when no
    // group is watched.
    EXPECT_EQ(board->GetList(), nullptr);
    Frame();
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST_F(LeaderBoardTest, RoundTitleOnlyForTournamentRoundsOneToSix) {
    const std::pair<int, std::string> cases[] = {{0, ""}, {3, resultstest::TextOf(24051) + " 3"}, {7, ""}, {-1, ""}};
    for (const auto& [round, title] : cases) {
        SCOPED_TRACE(round);
        settings->TournamentRound(round);
        CLeaderBoardShell* board = OpenBoard({});
        std::string shown;
        board->GetText(2)->GetText(shown);
        EXPECT_EQ(shown, title);
        // The setting itself refuses 7 and -1 and reads back as 0. Round 0 is accepted but has no
        // title, so all three show an empty text.
        EXPECT_EQ(settings->TournamentRound(), round >= 0 && round <= 6 ? round : 0);
        board->OnCancel();
        Frame();
    }
}

} // namespace

// The board of the running game keeps a golfer who left it (his machine gone), as his card
// does: last, without a place, his score "Quit"; a golfer who quit otherwise stays off it.
namespace {
// Adds nothing to the fixture; it gives the test below a suite name of its own.
class RunningGameBoardTest : public ResultsFixture {};
} // namespace

TEST_F(RunningGameBoardTest, AGolferWhoLeftTheGameStaysOnTheBoardAsQuit) {
    LoadCourse();
    AddGolfer("Hal", 0, 0, 0, PlayerType_Human);
    AddGolfer("Cy", 0, 0, 0, PlayerType_RemoteHuman);
    AddGolfer("Ola", 0, 0, 0, PlayerType_RemoteHuman);
    AddGolfer("Ike", 0, 0, 0, PlayerType_AI);
    CGameCommand game;
    ASSERT_EQ(game.Create(0), 0);
    ASSERT_EQ(game.StartGame(), 1);
    game.GetPlayer(0)->SetTotalScore(1);
    game.GetPlayer(1)->SetTotalScore(-3);
    // Cy is both gone and a quitter, Ike below only a quitter, and that difference decides who
    // stays listed. Cy's -3 would lead the board if his score still counted.
    game.GetPlayer(1)->SetGoneFromGame(true);
    game.GetPlayer(1)->MarkQuitter(true);
    game.GetPlayer(2)->SetTotalScore(-1);
    game.GetPlayer(3)->MarkQuitter(true);
    // True fills the board from the running game, unlike the boards of OpenBoard.
    auto* board = new CLeaderBoardShell(true);
    root->AddChild(board);
    ListBoxInfo* list = board->GetList()->GetListInfo();
    std::vector<std::string> shown;
    for (int i = 0; i < list->GetNumLines(); ++i) {
        const std::string& line = list->Line(i);
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
        shown.push_back(line.substr(0, a) + " " + line.substr(a + 1, b - a - 1) + " " + line.substr(line.rfind('\t') + 1));
    }
    std::string under, over;
    settings->GetScoreText(under, -1, true);
    settings->GetScoreText(over, 1, true);
    // Ola (-1) and Hal (+1) take places 1 and 2 as if Cy were not there. Cy's position column is
    // empty, so his entry starts with the joining space; Ike has no line.
    EXPECT_EQ(shown, (std::vector<std::string>{"1 Ola " + under, "2 Hal " + over, " Cy " + resultstest::TextOf(25312)}));
}
