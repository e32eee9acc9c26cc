// The online board merges the engine's online table with this game's live golfers; the
// front-end board lists a career event's results in its places with the format's scores.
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

// The front-end board lists an event's golfers in the places its format gave them, each with
// the format's score: the most points first, the most skins, the match's winner, a play-off
// winner level on strokes; an event booked before the formats were scored shows its strokes.
TEST_F(OnlineLeaderBoardTest, TheFrontEndBoardListsTheEventInItsPlacesWithTheFormatsScore) {
    using Printer = std::string& (*)(std::string&, int);
    struct Golfer {
        const char* Name;
        int Position, Score, Money;
    };
    struct Case {
        const char* What;
        int Format, TypeOfPlay;
        bool StrokeScores;
        std::vector<Golfer> Golfers;
        Printer Print;
        std::vector<std::string> Shown; // position and name of each line, best first
    };
    const Case cases[] = {
        {"stroke play, the play-off winner first", 0, 1, false,
         {{"Ash", 2, -3, 50000}, {"Birch", 1, -3, 90000}, {"Cedar", 3, -1, 20000}, {"Dale", 0, 0, 0}},
         PrintStrokeScore, {"1 Birch", "2 Ash", "3 Cedar"}},
        {"points, the most first", 0, 3, false,
         {{"Ash", 2, 36, 500}, {"Birch", 1, 38, 900}, {"Cedar", 3, 9, 200}}, PrintStablefordScore,
         {"1 Birch", "2 Ash", "3 Cedar"}},
        {"skins", 0, 7, false, {{"Ash", 3, 0, 0}, {"Birch", 2, 1, 300}, {"Cedar", 1, 3, 900}}, PrintSkinsScore,
         {"1 Cedar", "2 Birch", "3 Ash"}},
        {"a match over two rounds", 2, 2, false, {{"Ash", 2, -2, 400}, {"Birch", 1, 2, 900}}, PrintMatchScore,
         {"1 Birch", "2 Ash"}},
        {"booked before: strokes", 0, 3, true, {{"Ash", 1, -4, 900}, {"Birch", 2, 1, 500}}, PrintStrokeScore,
         {"1 Ash", "2 Birch"}},
    };
    App.InFrontEnd = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        engine::CareerData& career = *kernel->CareerManager()->Career(0);
        career = engine::CareerData();
        career.Valid = true;
        engine::CareerEvent event;
        event.Name = "Quorvane Open";
        event.Status = TournamentStatus_Completed;
        event.Format = c.Format;
        event.StrokeScores = c.StrokeScores;
        event.Rounds.resize(1);
        event.Rounds[0].TypeOfPlay = c.TypeOfPlay;
        for (const Golfer& g : c.Golfers) {
            engine::CareerGolfer golfer;
            golfer.Name = g.Name;
            career.Players.push_back(golfer);
            engine::CareerResult result;
            result.Player = static_cast<int>(career.Players.size()) - 1;
            result.Position = g.Position;
            result.Money = g.Money;
            result.Scores = {g.Score};
            event.Results.push_back(result);
        }
        career.Events.push_back(event);
        auto* board = new CFrontEndLeaderBoardShell(0, true);
        root->AddChild(board);
        std::vector<std::string> shown;
        ListBoxInfo* list = board->GetList()->GetListInfo();
        for (int i = 0; i < list->GetNumLines(); ++i) {
            const std::string& line = list->Line(i);
            const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
            const std::string name = line.substr(a + 1, b - a - 1);
            shown.push_back(line.substr(0, a) + " " + name);
            // The last column is the golfer's score as the format prints it.
            for (const Golfer& g : c.Golfers) {
                std::string score;
                if (name == g.Name) {
                    EXPECT_EQ(line.substr(line.rfind('\t') + 1), c.Print(score, g.Score)) << name;
                }
            }
        }
        EXPECT_EQ(shown, c.Shown) << "a golfer without a result is left out";
        EXPECT_TRUE(board->IsShowingMoney());
        EXPECT_EQ(board->GetCourseName(), "Quorvane Open");
        // Money in the third column, the strokes column empty.
        const std::string& first = board->GetList()->GetListInfo()->Line(0);
        std::string money;
        for (const Golfer& g : c.Golfers)
            if (g.Position == 1) {
                PrintAmericanMoney(money, g.Money);
            }
        EXPECT_NE(first.find("\t" + money + "\t\t"), std::string::npos) << first;
        std::string header;
        board->GetText(6)->GetText(header);
        EXPECT_EQ(header, "") << "no strokes header";
        root->RemoveChild(board);
    }
    App.InFrontEnd = false;
}

} // namespace
