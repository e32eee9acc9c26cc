// The end of a round in the real program: a one-hole round set up and played through the
// engine's command objects, the scorecard after the hole, the end-of-round screen with the
// watched group and the final card, Continue to the end of the round; in a tournament the
// leaderboard. The screens come from the factory as the root's rows ask for them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "ingame/SideBetDisplayShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Stats.h"
#include "platform/Backend.h"
#include "program/ScreenDriver.h"
#include "results/boards/LeaderBoardShell.h"
#include "results/endgame/CareerEndGameShell.h"
#include "results/endgame/GenericEndGameShell.h"
#include "results/endgame/TeamTourEndGameShell.h"
#include "results/scorecard/ScoreShell.h"
#include "shell/controls/ListBoxShell.h"

namespace {

using vxtest::ScreenTest;

std::string Shown(AnimatedText* text) {
    std::string out;
    if (text)
        text->GetText(out);
    return out;
}

class ResultsRoundTest : public ScreenTest {
protected:
    void TearDown() override {
        if (CGameSettings* settings = Settings())
            settings->FlushSelectedPlayers();
        ScreenTest::TearDown();
    }
    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

    // A one-hole round of the profile golfer and a computer golfer (and, in a tournament, a
    // second group), played to its end.
    void PlayOneHoleRound(bool tournament) {
        // The round is on: the root has left the front end.
        Root()->LeaveFrontEnd();
        CGameSettings* settings = Settings();
        GUID course{};
        CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course);
        settings->CourseGuid(course);
        settings->TypeOfPlay(TypeOfPlay_1);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(1);
        settings->Tournament(tournament);
        settings->WatchGroup(0);
        auto add = [settings](const char* name, BYTE type, int pairing) {
            auto* ref = new PlayerReference(type);
            ref->GetPlayer()->SetName(name);
            ref->GetPlayer()->Pairing(pairing);
            settings->GetSelectedPlayers()->push_back(ref);
        };
        add("Profile", PlayerType_Human, 0);
        add("Ash", PlayerType_AI, 0);
        if (tournament) {
            add("Birch", PlayerType_AI, 1);
            add("Cedar", PlayerType_AI, 1);
        }
        for (int g = 0; g < (tournament ? 2 : 1); ++g) {
            CGameCommand game;
            ASSERT_EQ(game.Create(static_cast<DWORD>(g)), g);
            ASSERT_EQ(game.StartGame(), 1);
            ASSERT_EQ(game.StartHole(), 1);
            ASSERT_EQ(game.FinishHole(), 1);
            game.EndGame();
        }
    }
    template <class T>
    T* Make(int id, int variant) {
        CShell* made = GetScreenFactory().MakeScreen(*Root(), id, CScreenArgs(), variant);
        auto* screen = dynamic_cast<T*>(made);
        EXPECT_NE(screen, nullptr) << id;
        return screen ? Open(screen) : nullptr;
    }
    bool OnRoot(CShell* shell) {
        for (int i = 0; i < Root()->GetChildCount(); ++i)
            if (Root()->GetChildAt(i) == shell)
                return true;
        return false;
    }
};

TEST_F(ResultsRoundTest, ARoundEndsWithTheCardTheEndScreenAndContinue) {
    PlayOneHoleRound(false);

    // The card after the hole slides in and closes with Escape.
    CScoreShell* card = Make<CScoreShell>(Screen_HoleScore, 1);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ButtonRect(24081).has_value()) << "the close button shows";
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return CScoreShell::Current == nullptr; }, 200));

    // The end-of-round screen lists the watched group with the first golfer's round.
    GenericEndGameShell* screen = Make<GenericEndGameShell>(Screen_EndGameDisplay, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunFrames(5));
    ASSERT_NE(screen->GetGolferList(), nullptr);
    EXPECT_EQ(screen->GetGolferList()->GetListInfo()->Lines(), (std::vector<std::string>{"Profile", "Ash"}));
    CPlayer* first = screen->GetGroup().front();
    std::string score;
    Settings()->GetScoreText(score, first->TotalScore(), true);
    EXPECT_EQ(Shown(screen->GetRowValue(0)), score);
    PlayerStats* round = first->GetHoleStats(0);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(Shown(screen->GetRowValue(3)), std::to_string(std::max(0, round->NumBirdies())));
    EXPECT_EQ(Shown(screen->GetRowValue(4)), std::to_string(std::max(0, round->NumPars())));
    EXPECT_EQ(Shown(screen->GetRowValue(2)), std::to_string(std::max(0, round->NumEagles())));
    EXPECT_EQ(Shown(screen->GetWinnerText()), screen->GetWinnerLine());
    EXPECT_FALSE(ButtonRect(25472).has_value()) << "no leaderboard outside tournaments";

    // Scorecard opens the final card; closing it returns to the screen.
    ASSERT_TRUE(ClickButton(25471));
    ASSERT_TRUE(RunUntil([] { return CScoreShell::Current != nullptr; }, 50));
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ClickButton(24081));
    ASSERT_TRUE(RunUntil([] { return CScoreShell::Current == nullptr; }, 200));
    EXPECT_TRUE(OnRoot(screen));

    // Continue ends the round: the root takes 103 and nothing of the round stays.
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(25467));
    ASSERT_TRUE(RunFrames(4));
    EXPECT_NE(std::find(ScreenIds.begin(), ScreenIds.end(), Screen_RoundFinished), ScreenIds.end());
    EXPECT_FALSE(OnRoot(screen));
    EXPECT_EQ(Root()->GetSessionShell(), nullptr);
}

TEST_F(ResultsRoundTest, ATournamentShowsTheLeaderboardOfTheWholeField) {
    PlayOneHoleRound(true);
    GenericEndGameShell* screen = Make<GenericEndGameShell>(Screen_EndGameDisplay, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunFrames(5));
    ASSERT_TRUE(ClickButton(25472));
    ASSERT_TRUE(RunFrames(5));
    CLeaderBoardShell* board = nullptr;
    for (int i = 0; i < screen->GetChildCount(); ++i)
        if (auto* found = dynamic_cast<CLeaderBoardShell*>(screen->GetChildAt(i)))
            board = found;
    ASSERT_NE(board, nullptr);
    ListBoxInfo* list = board->GetList()->GetListInfo();
    ASSERT_EQ(list->GetNumLines(), 4) << "the whole field";
    // In order of score, ties sharing a position.
    int previousScore = -1000;
    std::string previousPosition;
    for (int i = 0; i < 4; ++i) {
        const std::string& line = list->Line(i);
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
        CPlayer* golfer = nullptr;
        for (PlayerReference* ref : *Settings()->GetSelectedPlayers())
            if (line.substr(a + 1, b - a - 1) == ref->GetPlayer()->GetName())
                golfer = ref->GetPlayer();
        ASSERT_NE(golfer, nullptr) << line;
        EXPECT_GE(golfer->TotalScore(), previousScore);
        const std::string position = line.substr(0, a);
        if (golfer->TotalScore() == previousScore) {
            EXPECT_EQ(position, previousPosition) << "a tie shares its position";
        } else {
            EXPECT_EQ(position.find(std::to_string(i + 1)) != std::string::npos, true) << position;
        }
        previousScore = golfer->TotalScore();
        previousPosition = position;
    }
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunFrames(4));
    for (int i = 0; i < screen->GetChildCount(); ++i)
        EXPECT_EQ(dynamic_cast<CLeaderBoardShell*>(screen->GetChildAt(i)), nullptr) << "the board closed";
    EXPECT_TRUE(OnRoot(screen));
}

// The root asks for the end screen of a career or team-tour round by its variant: the factory
// has one for each.
TEST_F(ResultsRoundTest, CareerAndTeamTourRoundsHaveTheirEndScreens) {
    for (int variant : {EndGameVariant_Career, EndGameVariant_TeamTour}) {
        SCOPED_TRACE(variant);
        CShell* made = GetScreenFactory().MakeScreen(*Root(), Screen_EndGameDisplay, CScreenArgs(), variant);
        ASSERT_NE(made, nullptr);
        if (variant == EndGameVariant_Career) {
            EXPECT_NE(dynamic_cast<CareerEndGameShell*>(made), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<TeamTourEndGameShell*>(made), nullptr);
        }
        delete made;
    }
}

} // namespace

namespace {

class SideBetRoundTest : public ResultsRoundTest {
protected:
    SideBetDisplayShell* SideBets(CShell* owner) {
        auto* golf = dynamic_cast<CGolfShell*>(owner);
        for (int i = 0; golf && i < golf->GetChildCount(); ++i)
            if (auto* bets = dynamic_cast<SideBetDisplayShell*>(golf->GetChildAt(i)))
                return bets;
        return nullptr;
    }
};

} // namespace

// The end of a two-golfer round with side bets on: the side-bets button lists the results.
TEST_F(SideBetRoundTest, TheSideBetsButtonListsTheResultsAndTabClosesThem) {
    CGameSettings* settings = Settings();
    settings->AllowSideBets(true);
    for (BET_TYPES bet : {Bet_LowBall, Bet_Ace, Bet_Birdies}) {
        settings->SideGameFlags.SetFlag(SideGameFlagOf(bet), true);
        settings->BetAmount(bet, 25);
    }
    PlayOneHoleRound(false);
    GenericEndGameShell* screen = Make<GenericEndGameShell>(Screen_EndGameDisplay, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunFrames(5));
    ASSERT_TRUE(ClickButton(25474));
    SideBetDisplayShell* bets = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (bets = SideBets(screen)) != nullptr; }, 20));
    ASSERT_TRUE(RunFrames(10));
    if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
        platform::SaveScreenshot((std::filesystem::path(shots) / "side-bets.png").string());

    // Heading, one total per golfer, a blank line; then the wins only when somebody won.
    CGameCommand game;
    std::vector<std::string> expected = {TextOfId(30022)};
    for (int i = 0; i < 2; ++i) {
        std::string money, line;
        PrintSideBetAmount(money, game.GetPlayer(i)->GetWinnings());
        ASSERT_TRUE(FormatTextId(line, 30024, game.GetPlayer(i)->GetAlias(), money));
        expected.push_back(line);
    }
    expected.push_back(" ");
    std::vector<std::string> wins;
    for (int i = 0; i < 2; ++i)
        for (int bet = 0; bet < 13; ++bet)
            if (const int amount = game.PlayerWinBetAmount(i, static_cast<BET_TYPES>(bet)); amount != 0) {
                std::string line;
                PrintSideBet(line, game.GetPlayer(i)->GetAlias(), 30001 + static_cast<DWORD>(bet), amount);
                wins.push_back("\t" + line);
            }
    if (!wins.empty())
        expected.push_back(TextOfId(30023));
    expected.insert(expected.end(), wins.begin(), wins.end());
    EXPECT_EQ(bets->GetList()->GetListInfo()->Lines(), expected);

    PressKey(VK_TAB);
    ASSERT_TRUE(RunUntil([&] { return SideBets(screen) == nullptr; }, 20));
    EXPECT_TRUE(OnRoot(screen)) << "the end-of-round screen stays";
}
