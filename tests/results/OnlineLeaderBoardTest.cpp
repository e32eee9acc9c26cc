// The online board merges the engine's online table with this game's live golfers; the
// front-end board lists a career event's results with the winner first.
#include <gtest/gtest.h>

#include <string>

#include "interfaces/CareerCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/NetworkCommand.h"
#include "libs/engine/CareerKernel.h"
#include "results/ResultsFixture.h"
#include "results/boards/FrontEndLeaderBoardShell.h"
#include "results/boards/OnlineLeaderBoardShell.h"
#include "shell/ShellInput.h"
#include "shell/controls/ListBoxShell.h"

namespace {

using resultstest::ResultsFixture;

// Position and name of each shown line, then its last column.
std::vector<std::string> OnlineShown(CLeaderBoardShell* board) {
    std::vector<std::string> shown;
    ListBoxInfo* list = board->GetList()->GetListInfo();
    for (int i = 0; i < list->GetNumLines(); ++i) {
        const std::string& line = list->Line(i);
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
        shown.push_back(line.substr(0, a) + " " + line.substr(a + 1, b - a - 1) + " " + line.substr(line.rfind('\t') + 1));
    }
    return shown;
}

std::string Score(int score) {
    std::string text;
    PrintStrokeScore(text, score);
    return text;
}

class OnlineLeaderBoardTest : public ResultsFixture {
protected:
    void TearDown() override {
        NetworkCommand::SetLeaderboard({});
        ResultsFixture::TearDown();
    }
};

TEST_F(OnlineLeaderBoardTest, OnlineNamesAreCheckedCutAndListedOnceBesideTheLiveGolfers) {
    LoadCourse();
    AddGolfer("Ash", 0);
    CGameCommand game;
    ASSERT_EQ(game.Create(0), 0);
    ASSERT_EQ(game.StartGame(), 1);
    game.GetPlayer(0)->SetTotalScore(-2); // live: two under
    const std::u16string longName(40, u'w');
    NetworkCommand::SetLeaderboard({
        {u"ASH", 3, 30, 5, u"Hal"},          // this game's golfer, stale: the live row stands
        {longName, 9, 36, 1, u"Wu"},
        {u"Bo\xD800z", 4, 16, -1, u"Bo"},    // a lone surrogate
        {u"Z\xD83D\xDE00", 5, 20, 0, u"Zed"}, // a surrogate pair (an emoji)
    });
    auto* board = new COnlineLeaderBoardShell(true);
    root->AddChild(board);
    EXPECT_EQ(OnlineShown(board), (std::vector<std::string>{"1 Ash " + Score(-2), "2 Bo\xEF\xBF\xBDz " + Score(-1),
                                                            "3 Z\xF0\x9F\x98\x80 " + Score(0),
                                                            "4 " + std::string(32, 'w') + " " + Score(1)}));

    // New data from the network refreshes the board.
    NetworkCommand::SetLeaderboard({{u"Cy", 2, 8, -4, u"Cy"}});
    MessageInput message;
    message.Code = GM_NET_LEADERBOARDDATA;
    board->OnMessage(&message);
    EXPECT_EQ(OnlineShown(board), (std::vector<std::string>{"1 Cy " + Score(-4), "2 Ash " + Score(-2)}));
}

TEST(OnlineNames, SixteenBitNamesBecomeUtf8CutAtAWholeCharacter) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"Ash", "Ash"},
        {u"\xDC00" u"a", "\xEF\xBF\xBD" "a"}, // a lone low surrogate
        {u"a\xD800", "a\xEF\xBF\xBD"},         // a high surrogate at the end
    };
    for (const auto& [name, utf8] : cases)
        EXPECT_EQ(COnlineLeaderBoardShell::NetworkName(name), utf8);
    std::string sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen += "\xC3\xBC";
    EXPECT_EQ(COnlineLeaderBoardShell::NetworkName(std::u16string(20, u'\x00FC')), sixteen);
    EXPECT_EQ(COnlineLeaderBoardShell::NetworkName(u"x" + std::u16string(20, u'\x00FC')).size(), 31u)
        << "the 32nd byte would split a character";
}

TEST_F(OnlineLeaderBoardTest, TheFrontEndBoardListsTheWinnerFirstAndLeavesOutGolfersWithoutAResult) {
    engine::CareerData& career = *kernel->CareerManager()->Career(0);
    career = engine::CareerData();
    career.Valid = true;
    engine::CareerEvent event;
    event.Name = "Quorvane Open";
    event.Status = TournamentStatus_Completed;
    const struct {
        const char* Name;
        int Position, Score, Money;
    } results[] = {{"Ash", 2, -3, 50000}, {"Birch", 1, -3, 90000}, {"Cedar", 3, -1, 20000}, {"Dale", 0, 0, 0}};
    for (const auto& r : results) {
        engine::CareerGolfer golfer;
        golfer.Name = r.Name;
        career.Players.push_back(golfer);
        engine::CareerResult result;
        result.Player = static_cast<int>(career.Players.size()) - 1;
        result.Position = r.Position;
        result.Money = r.Money;
        result.Scores = {r.Score};
        event.Results.push_back(result);
    }
    career.Events.push_back(event);
    App.InFrontEnd = true;
    auto* board = new CFrontEndLeaderBoardShell(0, true);
    root->AddChild(board);
    const std::vector<std::string> shown = OnlineShown(board);
    ASSERT_EQ(shown.size(), 3u) << "a golfer without a result is left out";
    EXPECT_EQ(shown[0], "1 Birch " + Score(-3));
    EXPECT_EQ(shown[1].substr(shown[1].find(' ')), " Ash " + Score(-3));
    EXPECT_EQ(shown[2], "3 Cedar " + Score(-1));
    EXPECT_TRUE(board->IsShowingMoney());
    EXPECT_EQ(board->GetCourseName(), "Quorvane Open");
    // Money in the third column, the strokes column empty.
    const std::string& first = board->GetList()->GetListInfo()->Line(0);
    std::string money;
    PrintAmericanMoney(money, 90000);
    EXPECT_NE(first.find("\t" + money + "\t\t"), std::string::npos) << first;
    std::string header;
    board->GetText(6)->GetText(header);
    EXPECT_EQ(header, "") << "no strokes header";
    App.InFrontEnd = false;
}

} // namespace
