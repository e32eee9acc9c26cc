// The scorecard: golfer lines per game type, the colours against par, the nine on display and
// its flip, the auto-close, the conceded-hole sums and the side-bet messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "common/ScoredHoleSupport.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/RemoteMessage.h"
#include "platform/Clock.h"
#include "results/ResultsFixture.h"
#include "results/scorecard/ScoreShell.h"
#include "shell/ShellInput.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

namespace {

using resultstest::ResultsFixture;
using resultstest::TextOf;

// Tests the scorecard at two levels. Some tests hand a row from MakeRow to FormatPlayerLine, or a
// text to ColumnColor; the others add golfers or play holes with CGameCommand, add a card to the
// root and read the rows and lines it built. Lines are tab-separated, and Columns splits them so
// that a cell has an index: 0 is the name, 1 the score, 2 to 10 the holes, 11 and 12 the sums.
// Settings and golfers come before the card; after a later change RefreshRows and then
// FillPlayerList bring it up to date.
PlayerScoreData MakeRow(const char* name, int totalScore) {
    PlayerScoreData row;
    ResetPlayerScoreData(row);
    std::strncpy(row.name, name, 32);
    row.totalScore = totalScore;
    return row;
}

// Splits at each tab and keeps empty pieces, so a column's index never shifts: "a", tab, tab, "b"
// gives three columns with an empty one in the middle. Text without a tab comes back as a single
// column.
std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        columns.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return columns;
        start = tab + 1;
    }
}

class ScoreCardTest : public ResultsFixture {
protected:
    // round counts from 0, so 2 is the third round, and back selects holes 10 to 18 of it.
    std::string Line(CScoreShell& card, const PlayerScoreData& row, int round = 0, bool back = false) {
        std::string out;
        card.FormatPlayerLine(&row, out, round, ScoreLine_WithNameAndScore | (back ? ScoreLine_BackNine : 0));
        return out;
    }
};

TEST_F(ScoreCardTest, GolferLinesFollowTheGameType) {
    CScoreShell card(nullptr, nullptr, false);
    std::string even, plusTwo;
    settings->GetScoreText(even, 0, true);

    // Stroke play: strokes, "-" for a conceded hole, a blank for one not played yet (not a red
    // "0"), the nine and round sums, handicap columns.
    PlayerScoreData stroke = MakeRow("Ash", 2);
    // 150 marks the conceded fourth hole and 0 the ninth, not played yet; they must read "-" and "
    // ".
    const int strokes[9] = {4, 5, 3, 150, 4, 4, 6, 3, 0};
    for (int i = 0; i < 9; ++i)
        stroke.holes[i] = strokes[i];
    // The sums are printed as stored, not added up from the holes: the seven holes with strokes
    // make 29, yet the line must show 38.
    stroke.nineSums[0] = 38;
    stroke.nineSums[1] = 36;
    stroke.roundSums[0] = 74;
    stroke.total = 74;
    // With handicaps on, the last column is the total less the handicap, 74 - 10 = 64, and the 10
    // itself stands in column 13; with them off both read "-".
    stroke.handicap = 10;
    settings->GetScoreText(plusTwo, 2, true);
    EXPECT_EQ(Columns(Line(card, stroke)), (std::vector<std::string>{"Ash", plusTwo, "4", "5", "3", "-", "4", "4", "6",
                                                                       "3", " ", "38", "74", "-", "-"}));
    settings->UseHandicap(true);
    EXPECT_EQ(Columns(Line(card, stroke)).back(), "64");
    EXPECT_EQ(Columns(Line(card, stroke))[13], "10");
    settings->UseHandicap(false);
    // Winnings without side bets replace the score.
    stroke.winnings = 500;
    std::string money;
    PrintAmericanMoney(money, 500);
    EXPECT_EQ(Columns(Line(card, stroke))[1], money);

    // Skins: markers and holes not played yet (0) blank, the nine's skins and the total.
    settings->TypeOfPlay(TypeOfPlay_Skins);
    PlayerScoreData skins = MakeRow("Birch", 3);
    skins.holes[0] = 200;
    skins.holes[1] = 2;
    skins.holes[2] = 100;
    skins.holes[3] = 150;
    skins.nineSums[0] = 2;
    skins.total = 3;
    // Skins show the money even when it is 0, so the 3 in the score field must not appear in
    // column 1.
    skins.winnings = 0;
    PrintAmericanMoney(money, 0);
    const std::vector<std::string> skinsLine = Columns(Line(card, skins));
    EXPECT_EQ(skinsLine.size(), 13u) << "no handicap columns in skins";
    EXPECT_EQ(skinsLine[1], money);
    EXPECT_EQ((std::vector<std::string>(skinsLine.begin() + 2, skinsLine.begin() + 7)),
              (std::vector<std::string>{" ", "2", " ", " ", " "}));
    EXPECT_EQ(skinsLine[11], "2");
    EXPECT_EQ(skinsLine[12], "3");

    // Skills competition: 1 and blank marks and the count of ones twice.
    settings->TypeOfPlay(TypeOfPlay_SkillsCompetition);
    PlayerScoreData skills = MakeRow("Cedar", 0);
    // Of the marks 1, 5, 1, 3 just the 5 turns blank. Both sum columns count the ones, which makes
    // 2.
    skills.holes[0] = 1;
    skills.holes[1] = 5;
    skills.holes[2] = 1;
    skills.holes[3] = 3;
    const std::vector<std::string> skillsLine = Columns(Line(card, skills));
    EXPECT_EQ(skillsLine.size(), 13u);
    EXPECT_EQ((std::vector<std::string>(skillsLine.begin() + 2, skillsLine.begin() + 6)),
              (std::vector<std::string>{"1", " ", "1", "3"}));
    EXPECT_EQ(skillsLine[11], "2");
    EXPECT_EQ(skillsLine[12], "2");

    // Match play: up as "+n", all square as its text, down and unplayed blank, no sums.
    settings->TypeOfPlay(TypeOfPlay_2);
    PlayerScoreData match = MakeRow("Douglas", 2);
    // The hole values are the state of the match after the hole: 1 reads "+1", 0 the all-square
    // text, 2 "+2" and -1 a blank.
    match.holes[0] = 1;
    match.holes[1] = 0;
    match.holes[2] = 2;
    match.holes[3] = -1;
    const std::vector<std::string> matchLine = Columns(Line(card, match));
    EXPECT_EQ((std::vector<std::string>(matchLine.begin() + 2, matchLine.begin() + 6)),
              (std::vector<std::string>{"+1", TextOf(24252), "+2", " "}));
    EXPECT_EQ((std::vector<std::string>(matchLine.begin() + 11, matchLine.end())),
              (std::vector<std::string>{"-", "-", "-", "-"}));
}

TEST_F(ScoreCardTest, TheBackNineOfALaterRoundReadsItsOwnHoles) {
    CScoreShell card(nullptr, nullptr, false);
    PlayerScoreData row = MakeRow("Ash", 0);
    for (int i = 0; i < 72; ++i)
        row.holes[i] = i + 1 > 9 ? (i + 1) % 10 : i + 1;
    // Round 3 starts at index 2 * 18 = 36 and its back nine at 45, which is hole 46; index 53 is
    // hole 54. In the same way nineSums[5] is the second nine of the third round, 2 * 2 + 1.
    row.holes[45] = 7;
    row.holes[53] = 8;
    row.nineSums[5] = 41;
    row.roundSums[2] = 80;
    const std::vector<std::string> line = Columns(Line(card, row, 2, true));
    EXPECT_EQ(line[2], "7") << "hole 46";
    EXPECT_EQ(line[10], "8") << "hole 54";
    EXPECT_EQ(line[11], "41");
    EXPECT_EQ(line[12], "80");
}

TEST_F(ScoreCardTest, ScoresAreColouredAgainstPar) {
    CCourse* course = LoadCourse();
    ASSERT_NE(course, nullptr);
    const int par1 = course->GetHoleLayout(1)->Par;
    const int par10 = course->GetHoleLayout(10)->Par;
    // layout is given the address of this flag, so setting it in the loop below switches the nine
    // whose pars it compares with, without a new layout.
    bool back = false;
    ScoreTextInfo layout(CRect(0, 0, 900, 30), 12, course, &back);
    struct ColourCase {
        const char* Name;
        TYPEOFPLAY Play;
        bool Back;
        int Column;
        std::string Text;
        DWORD Colour;
    };
    // Column 2 is the first hole of the nine on display, so its par is that of hole 1 or hole 10.
    // In the points games more is better, so +4 in the score column takes the under-par colour,
    // but the hole cells are still judged as strokes. Text that is no number, such as "-", a blank
    // or "$500", gets the par colour.
    const ColourCase cases[] = {
        {"birdie", TypeOfPlay_1, false, 2, std::to_string(par1 - 1), ScoreColor_UnderPar},
        {"bogey", TypeOfPlay_1, false, 2, std::to_string(par1 + 1), ScoreColor_OverPar},
        {"par", TypeOfPlay_1, false, 2, std::to_string(par1), ScoreColor_Par},
        {"a conceded hole", TypeOfPlay_1, false, 2, "-", ScoreColor_Par},
        {"the back nine's own par", TypeOfPlay_1, true, 2, std::to_string(par10 - 1), ScoreColor_UnderPar},
        {"score under par", TypeOfPlay_1, false, 1, "-2", ScoreColor_UnderPar},
        {"score over par", TypeOfPlay_1, false, 1, "+4", ScoreColor_OverPar},
        {"money reads as 0", TypeOfPlay_1, false, 1, "$500", ScoreColor_Par},
        {"points game: plus four is good", TypeOfPlay_3, false, 1, "+4", ScoreColor_UnderPar},
        {"points game: minus two is bad", TypeOfPlay_6, false, 1, "-2", ScoreColor_OverPar},
        {"points game: holes keep their colours", TypeOfPlay_3, false, 2, std::to_string(par1 - 1),
         ScoreColor_UnderPar},
        {"match play is white", TypeOfPlay_2, false, 2, "1", ScoreColor_Par},
        {"shot lessons are white", TypeOfPlay_ShotLesson, false, 1, "-3", ScoreColor_Par},
        {"the name is white", TypeOfPlay_1, false, 0, "-3", ScoreColor_Par},
        {"sum columns are white", TypeOfPlay_1, false, 11, "1", ScoreColor_Par},
        {"a hole not played yet is blank and white", TypeOfPlay_1, false, 2, " ", ScoreColor_Par},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings->TypeOfPlay(c.Play);
        back = c.Back;
        EXPECT_EQ(layout.ColumnColor(c.Column, c.Text.c_str()), c.Colour);
    }
}

TEST_F(ScoreCardTest, TheCardOpensOnTheNineOfTheCurrentHoleAndFlips) {
    LoadCourse();
    struct NineCase {
        const char* Name;
        int CurrentHole;
        TYPEOFPLAY Play;
        bool Back;
    };
    const NineCase cases[] = {
        {"hole 9", 9, TypeOfPlay_1, false},
        {"hole 12", 12, TypeOfPlay_1, true},
        {"skills competition always front", 12, TypeOfPlay_SkillsCompetition, false},
    };
    for (const NineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings->FlushSelectedPlayers();
        settings->TypeOfPlay(c.Play);
        CPlayer* golfer = AddGolfer("Ash", 0, 1);
        golfer->RunningHoleNumber(c.CurrentHole);
        auto* card = new CScoreShell(golfer->CurrentCourse(), golfer, true);
        root->AddChild(card);
        EXPECT_EQ(card->IsBackNine(), c.Back);
        // The card builds no back-nine button in a skills competition, and its list 0 stays empty.
        EXPECT_EQ(card->GetBackNineButton() == nullptr, c.Play == TypeOfPlay_SkillsCompetition);
        std::string header;
        card->GetText(2)->GetText(header);
        // The header line has no score column, so the first hole number is at index 1 and the Out
        // heading at 10, one less than in a golfer line.
        EXPECT_EQ(Columns(header)[1], c.Back ? "10" : "1");
        EXPECT_EQ(card->GetList(0)->GetNumLines(), c.Play == TypeOfPlay_SkillsCompetition ? 0 : 4);
        if (c.CurrentHole == 12 && c.Play == TypeOfPlay_1) {
            // The button shown is the one that leads to the other nine; the flip has to change the
            // header and both buttons together.
            EXPECT_TRUE(card->GetFrontNineButton()->IsControlShown());
            EXPECT_FALSE(card->GetBackNineButton()->IsControlShown());
            card->RunState(ScoreCmd_FlipNine);
            EXPECT_FALSE(card->IsBackNine());
            card->GetText(2)->GetText(header);
            EXPECT_EQ(Columns(header)[1], "1");
            EXPECT_EQ(Columns(header)[10], TextOf(24063));
            EXPECT_TRUE(card->GetBackNineButton()->IsControlShown());
            EXPECT_FALSE(card->GetFrontNineButton()->IsControlShown());
        }
        card->OnCancel();
        // The card slides out over half a second, then ends.
        for (int i = 0; i < 30 && root->GetChildCount() > 0; ++i) {
            // At most 30 steps of 50 ms, which is 1.5 seconds, so a card that does not end fails
            // the check below instead of looping forever.
            platform::AdvanceClock(50);
            CAnimationCommand().UpdateAnimations();
            Frame();
        }
        EXPECT_EQ(root->GetChildCount(), 0);
    }
}

TEST_F(ScoreCardTest, TheResultsCardClosesAfterTenSecondsOrOneSecondAfterTheHoleStarts) {
    struct CloseCase {
        const char* Name;
        // How far the clock runs before the message could arrive; HoleStarted alone decides
        // whether one is sent.
        DWORD BeforeMessageMs; // -1: no message
        bool HoleStarted;
        DWORD OpenUntilMs;     // since shown
    };
    // Times count from when the card is shown. A message after 200 ms leaves it open until 1000 ms
    // in all; one after 5000 ms finds that second long past, and the card closes at once, not a
    // second later.
    const CloseCase cases[] = {
        {"auto-close", 0, false, 10000},
        {"hole started soon after showing", 200, true, 1000},
        {"hole started after a long time closes at once", 5000, true, 5000},
    };
    AddGolfer("Ash", 0, 1);
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* card = new CScoreShell(nullptr, nullptr, false);
        card->SetAutoCloseSeconds(10);
        root->AddChild(card);
        EXPECT_FALSE(card->IsModal());
        EXPECT_FALSE(card->GetCloseButton()->IsControlShown());
        platform::AdvanceClock(c.BeforeMessageMs);
        if (c.HoleStarted) {
            MessageInput message;
            message.Code = GM_HOLESTARTED;
            card->OnMessage(&message);
        }
        if (c.OpenUntilMs > c.BeforeMessageMs) {
            platform::AdvanceClock(c.OpenUntilMs - c.BeforeMessageMs);
            Frame();
            EXPECT_EQ(root->GetChildCount(), 1) << "still open";
        }
        // The card is still open at the limit itself and closes only past it: at 10000 ms it
        // stands, at 10001 ms it goes.
        platform::AdvanceClock(1);
        Frame();
        Frame();
        EXPECT_EQ(root->GetChildCount(), 0) << "closed";
    }
}

TEST_F(ScoreCardTest, ConcededHolesAddWhatTheEngineScoredAndTheRoundIsClamped) {
    settings->FourRounds(true);
    settings->TournamentRound(9);
    CPlayer* golfer = AddGolfer("Ash", 0, 1);
    golfer->SetStrokesEntry(1, 5);
    golfer->SetStrokesEntry(2, 4);
    auto* card = new CScoreShell(nullptr, golfer, false);
    root->AddChild(card);
    EXPECT_EQ(card->GetRoundNumber(), 4);
    ASSERT_EQ(card->GetRows().size(), 1u);
    const PlayerScoreData* row = card->GetRows().front();
    EXPECT_EQ(row->holes[0], 5);
    EXPECT_EQ(row->nineSums[0], 9);
    EXPECT_EQ(row->total, 9);
    // The conceded marker is 150, so one that slipped into a sum would lift it to at least that.
    for (const PlayerScoreData* r : card->GetRows())
        for (int sum : r->nineSums)
            EXPECT_LT(sum, 150) << "no marker counts into a sum";
}

// Mid-hole: the hole in play shows its strokes so far, never coloured against par, and counts
// into the nine and the total only once it is finished. The rating line reads a course rating
// and the slope beside it.
TEST_F(ScoreCardTest, TheHoleInPlayCountsOnceFinishedAndTheRatingReadsAsACourseRating) {
    CCourse* course = LoadCourse();
    ASSERT_NE(course, nullptr);
    const int par1 = course->GetHoleLayout(1)->Par;
    CPlayer* golfer = AddGolfer("Ash", 0, 1);
    golfer->SetStrokesEntry(1, par1 + 1);
    golfer->RunningHoleNumber(2);
    // Hole 2 is under way with two strokes, while hole 1 is finished and one over par. The hole
    // cell shows the 2, but the nine and the total stay at par + 1.
    golfer->SetStrokesThisHole(2);
    auto* card = new CScoreShell(golfer->CurrentCourse(), golfer, false);
    root->AddChild(card);
    ASSERT_EQ(card->GetRows().size(), 1u);
    const PlayerScoreData* row = card->GetRows().front();
    EXPECT_EQ(row->holes[1], 2) << "the hole as it stands";
    EXPECT_EQ(row->inPlayHole, 2);
    EXPECT_EQ(row->nineSums[0], par1 + 1) << "Out counts finished holes only";
    EXPECT_EQ(row->total, par1 + 1);
    ASSERT_EQ(card->GetLines().size(), 1u);
    const std::string line = card->GetLines().front();
    EXPECT_EQ(Columns(line)[3], "2");
    ASSERT_NE(card->GetScoreInfo(), nullptr);
    EXPECT_EQ(card->GetScoreInfo()->InPlayColumn(line), 3) << "drawn uncoloured";

    // Finished: it counts, and nothing is in play any more.
    golfer->SetStrokesEntry(2, 2);
    // Both calls are needed, in this order: RefreshRows reads the golfers again and FillPlayerList
    // makes the lines from the rows. The row is fetched anew afterwards, as the old pointer may
    // belong to a row that was replaced. The sum is now par + 1 + 2.
    card->RefreshRows();
    card->FillPlayerList();
    row = card->GetRows().front();
    EXPECT_EQ(row->inPlayHole, 0);
    EXPECT_EQ(row->nineSums[0], par1 + 3);
    EXPECT_EQ(card->GetScoreInfo()->InPlayColumn(card->GetLines().front()), -1);

    std::string rating;
    card->GetText(3)->GetText(rating);
    // The course rating follows the first space and the slope the slash; atof and atoi stop at the
    // first character that is no longer part of the number.
    const std::size_t space = rating.find(' '), slash = rating.find('/');
    ASSERT_NE(space, std::string::npos) << rating;
    ASSERT_NE(slash, std::string::npos) << rating;
    const double courseRating = std::atof(rating.substr(space + 1).c_str());
    const int slope = std::atoi(rating.substr(slash + 1).c_str());
    EXPECT_GT(courseRating, 55.0) << rating;
    EXPECT_LT(courseRating, 80.0) << rating;
    EXPECT_GE(slope, 55) << rating;
    EXPECT_LE(slope, 155) << rating;
    EXPECT_NE(rating[slash + 1], '+') << "a slope carries no sign: " << rating;
    card->OnCancel();
    Frame();
}

TEST_F(ScoreCardTest, SideBetMessagesListTotalsThenEveryWin) {
    LoadCourse();
    settings->AllowSideBets(true);
    settings->UseLowBall(true);
    settings->BetAmount(BetType_LowBall, 5);
    AddGolfer("Ash", 0, 1);
    AddGolfer("Birch", 0, 2);
    CGameCommand game;
    ASSERT_EQ(game.Create(0), 0);
    ASSERT_EQ(game.StartGame(), 1);
    // Ash has the low ball on hole 1 with 3 against 5, so he wins the bet of 5 and Birch pays it.
    game.GetPlayer(0)->SetStrokesEntry(1, 3);
    game.GetPlayer(1)->SetStrokesEntry(1, 5);
    auto* card = new CScoreShell(nullptr, nullptr, false);
    root->AddChild(card);
    const std::vector<std::string> lines = card->GetSideBetMessages();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], TextOf(30022));
    std::string amount, expected;
    PrintSideBetAmount(amount, game.GetPlayer(0)->GetWinnings());
    FormatTextId(expected, 30024, "Ash", amount.c_str());
    EXPECT_EQ(lines[1], expected);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], TextOf(30023));
    std::string ashWins, birchPays;
    // The text of a bet is found by adding its type to 30001, and the sign of the amount tells the
    // winner from the payer.
    PrintSideBet(ashWins, "Ash", 30001 + BetType_LowBall, 5);
    PrintSideBet(birchPays, "Birch", 30001 + BetType_LowBall, -5);
    EXPECT_EQ(lines[5], ashWins);
    EXPECT_EQ(lines[6], birchPays);

    // Closing the card turns each line into an on-screen notice.
    const std::size_t before = RemoteMessage::Count();
    card->OnCancel();
    EXPECT_EQ(RemoteMessage::Count(), before + lines.size());
    EXPECT_TRUE(card->GetSideBetMessages().empty());
    // The notices outlive the card that made them, so they are cleared here and do not reach later
    // tests.
    RemoteMessage::Flush(0);

    settings->AllowSideBets(false);
    card->BuildSideBetMessages();
    EXPECT_TRUE(card->GetSideBetMessages().empty()) << "no side bets, no messages";
    settings->FlushSelectedPlayers();
}

} // namespace

namespace {

// A golfer who quit the round or whose machine left the game shows the quitter's mark where his
// score stands; the others their scores. Winnings stand where they replace the score.
TEST_F(ScoreCardTest, AGolferWhoLeftShowsTheQuitMarkForHisScore) {
    AddGolfer("Ash", 7, 1);
    AddGolfer("Birch", 3, 2)->MarkQuitter(true);
    AddGolfer("Cedar", 2, 3)->SetGoneFromGame(true);
    auto* card = new CScoreShell(nullptr, nullptr, false);
    root->AddChild(card);
    std::map<std::string, std::string> scores;
    for (const std::string& line : card->GetLines())
        scores[Columns(line)[0]] = Columns(line)[1];
    std::string plusSeven;
    settings->GetScoreText(plusSeven, 7, true);
    EXPECT_EQ(scores, (std::map<std::string, std::string>{{"Ash", plusSeven}, {"Birch", TextOf(25312)}, {"Cedar", TextOf(25312)}}));

    PlayerScoreData won = MakeRow("Birch", 3);
    // Winnings come before the quit mark when the score column is filled.
    won.quit = true;
    won.winnings = 500;
    std::string money;
    PrintAmericanMoney(money, 500);
    EXPECT_EQ(Columns(Line(*card, won))[1], money);
}

// A golfer who left in the middle of a hole never finishes it: his card leaves that hole blank
// as his sums leave it out; the golfer still playing shows his strokes there so far.
TEST_F(ScoreCardTest, TheHoleALeaverLeftIsBlankOnHisCardAsInHisTotal) {
    LoadCourse();
    for (const char* name : {"Ash", "Birch", "Cedar"}) {
        CPlayer* golfer = AddGolfer(name, 0, 0, 1);
        golfer->SetStrokesEntry(1, 4);
        golfer->SetStrokesEntry(2, 2);
        // All three have holes 1 and 2 finished with 4 + 2 = 6 strokes and one stroke on hole 3.
        // Birch quits and Cedar's machine goes, so only Ash still has a hole in play.
        golfer->RunningHoleNumber(3);
        golfer->SetStrokesThisHole(1);
        golfer->MarkQuitter(std::string(name) == "Birch");
        golfer->SetGoneFromGame(std::string(name) == "Cedar");
    }
    auto* card = new CScoreShell(nullptr, nullptr, false);
    root->AddChild(card);
    ASSERT_EQ(card->GetRows().size(), 3u);
    std::map<std::string, std::vector<std::string>> lines;
    for (const std::string& line : card->GetLines())
        lines[Columns(line)[0]] = Columns(line);
    for (const PlayerScoreData* row : card->GetRows()) {
        const std::string name = row->name;
        SCOPED_TRACE(name);
        const bool left = name != "Ash";
        EXPECT_EQ(row->holes[2], left ? 0 : 1);
        EXPECT_EQ(row->inPlayHole, left ? 0 : 3);
        EXPECT_EQ(row->nineSums[0], 6);
        EXPECT_EQ(row->total, 6);
        const std::vector<std::string>& columns = lines[name];
        ASSERT_GE(columns.size(), 12u);
        EXPECT_EQ(columns[2], "4");
        EXPECT_EQ(columns[3], "2");
        EXPECT_EQ(columns[4], left ? " " : "1") << "the hole in play";
        EXPECT_EQ(columns[11], "6") << "Out: the finished holes";
    }
    card->OnCancel();
    Frame();
}

TEST_F(ScoreCardTest, SortColumnsKeepArrivalOrderOnEqualKeysAndNamesSortByBytes) {
    AddGolfer("ash", 3, 2);
    AddGolfer("Birch", 1, 1);
    AddGolfer("Cedar", 1, 1);
    auto* card = new CScoreShell(nullptr, nullptr, false);
    root->AddChild(card);
    // Reads the rows on every call, so it shows the order after the latest sort command.
    auto names = [card] {
        std::vector<std::string> out;
        for (const PlayerScoreData* row : card->GetRows())
            out.push_back(row->name);
        return out;
    };
    // 202 sorts by team, 203 by score and 201 by name. Birch was added before Cedar and ties with
    // him on team and score, so he must stay ahead of him both times.
    EXPECT_EQ(card->GetSortColumn(), 202);
    EXPECT_EQ(names(), (std::vector<std::string>{"Birch", "Cedar", "ash"})) << "by team, equal teams as added";
    card->RunState(203);
    EXPECT_EQ(names(), (std::vector<std::string>{"Birch", "Cedar", "ash"})) << "by score";
    // Bytes are compared, not letters: 'a' is 97 and 'C' is 67, so the small ash comes after
    // Cedar.
    card->RunState(201);
    EXPECT_EQ(names(), (std::vector<std::string>{"Birch", "Cedar", "ash"})) << "names by bytes: capitals first";
    const std::vector<std::string> shown = card->GetList(1)->GetListInfo()->Lines();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(Columns(shown[2])[0], "ash");
}

} // namespace

// Singles skins put their golfers on no team: the card still shows each hole a golfer's side
// played, his skins there or the no-skin marker, the Out and his skins won, the skins of a last
// hole carried into a play-off on that hole for the golfer who won it.
TEST_F(ScoreCardTest, ASkinsCardOfGolfersOnNoTeamShowsTheirSkinsAndThePlayOffs) {
    LoadCourse();
    settings->TypeOfPlay(TypeOfPlay_Skins);
    settings->LastHoleNumber(3);
    for (int hole = 1; hole <= 3; ++hole)
        settings->SkinValue(hole, 100 * hole);
    const char* names[] = {"Ash", "Birch", "Cedar", "Douglas"};
    for (const char* name : names)
        ASSERT_EQ(AddGolfer(name, 0)->GetTeam(), nullptr);
    CGameCommand game;
    ASSERT_EQ(game.Create(0), 0);
    ASSERT_EQ(game.StartGame(), 1);
    // Ash takes hole 1 alone and with it 100. Holes 2 and 3 are each shared by two golfers, so
    // their 200 and 300 carry on past the last hole.
    PlayScoredHole(game, 1, {4, 5, 5, 5});
    PlayScoredHole(game, 2, {4, 4, 5, 5});
    PlayScoredHole(game, 3, {5, 4, 4, 6});
    ASSERT_TRUE(game.IsLastHoleSkinsCarry());
    game.SetGameExtended(true);
    game.SetSuddenDeath(true);
    // Hole 0 stands for the play-off hole here. Birch wins it with 3 and collects both carried
    // skins, 200 + 300 = 500; the card books them on hole 3, the last regular one.
    PlayScoredHole(game, 0, {5, 3, 4, 4});
    ASSERT_TRUE(game.IsEndOfRound());
    game.EndGame();

    auto* card = new CScoreShell(nullptr, nullptr, false);
    root->AddChild(card);
    card->SetEndOfRoundMode();
    constexpr int none = ScoreMarker_NoSkin;
    const std::map<std::string, std::vector<int>> holes = {
        {"Ash", {1, none, none}}, {"Birch", {none, none, 2}}, {"Cedar", {none, none, none}}, {"Douglas", {none, none, none}}};
    const std::map<std::string, int> skins = {{"Ash", 1}, {"Birch", 2}, {"Cedar", 0}, {"Douglas", 0}};
    const std::map<std::string, int> money = {{"Ash", 100}, {"Birch", 500}, {"Cedar", 0}, {"Douglas", 0}};
    ASSERT_EQ(card->GetRows().size(), 4u);
    for (const PlayerScoreData* row : card->GetRows()) {
        const std::string name = row->name;
        SCOPED_TRACE(name);
        EXPECT_EQ(std::vector<int>(row->holes, row->holes + 3), holes.at(name));
        EXPECT_EQ(row->holes[3], 0) << "a hole not played stays blank";
        EXPECT_EQ(row->nineSums[0], skins.at(name)) << "Out";
        EXPECT_EQ(row->total, skins.at(name));
        EXPECT_EQ(row->winnings, money.at(name));
    }
    card->OnCancel();
    Frame();
}

// A match's card from the played game: a hole counts up to the one that decides the match, a
// halved last hole among them; holes after it stay blank.
TEST_F(ScoreCardTest, AMatchCardShowsEveryHoleUpToTheOneThatDecidesIt) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> strokes; // Ash's and Birch's, hole by hole
        // How many holes Ash is up after each one; -1 is what a hole not played holds, and it
        // reads blank.
        std::vector<int> ashHoles;             // the card's first three holes
        int total;
    };
    // In the first case Ash stays 1 up to the end, so 1, 1, 1. In the second he is 2 up after two
    // holes with one left, so the match is over and the third hole is not played.
    const Case cases[] = {
        {"won on the first, the last halved", {{3, 4}, {4, 4}, {4, 4}}, {1, 1, 1}, 1},
        {"decided with a hole to spare", {{3, 4}, {3, 4}}, {1, 2, -1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the fixture's own cycle by hand, so that each case starts with a fresh engine round
        // and nothing of the game ended before.
        TearDown();
        SetUp();
        LoadCourse();
        settings->TypeOfPlay(TypeOfPlay_2);
        settings->LastHoleNumber(3);
        AddGolfer("Ash", 0);
        AddGolfer("Birch", 0);
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_EQ(game.StartGame(), 1);
        for (std::size_t h = 0; h < c.strokes.size(); ++h)
            PlayScoredHole(game, static_cast<int>(h) + 1, c.strokes[h]);
        ASSERT_TRUE(game.IsEndOfRound());
        game.EndGame();

        auto* card = new CScoreShell(nullptr, nullptr, false);
        root->AddChild(card);
        card->SetEndOfRoundMode();
        // A copy, so begin and end belong to one container and the search result stays valid while
        // it is compared.
        const auto rows = card->GetRows();
        const auto ash = std::find_if(rows.begin(), rows.end(),
                                      [](const PlayerScoreData* row) { return std::string(row->name) == "Ash"; });
        ASSERT_NE(ash, rows.end());
        EXPECT_EQ(std::vector<int>((*ash)->holes, (*ash)->holes + 3), c.ashHoles);
        EXPECT_EQ((*ash)->total, c.total);
        card->OnCancel();
        Frame();
    }
}
