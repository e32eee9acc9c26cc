// The end of a round in the real program: a one-hole round set up and played through the
// engine's command objects, the scorecard after the hole, the end-of-round screen with the
// watched group and the final card, Continue to the end of the round; in a tournament the
// leaderboard. The screens come from the factory as the root's rows ask for them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "ingame/DistanceIndicatorShell.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "ingame/SideBetDisplayShell.h"
#include "interfaces/Animate.h"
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
#include "results/boards/MatchLeaderBoardShell.h"
#include "results/endgame/CareerEndGameShell.h"
#include "results/endgame/GenericEndGameShell.h"
#include "results/endgame/TeamTourEndGameShell.h"
#include "results/scorecard/ScoreShell.h"
#include "round/GameLevelShell.h"
#include "round/SessionShell.h"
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
    // The winner line names the one lower total of the two, in capitals; a tie names nobody.
    const int profile = first->TotalScore(), ash = screen->GetGroup().back()->TotalScore();
    EXPECT_EQ(Shown(screen->GetWinnerText()), profile == ash ? "" : profile < ash ? "PROFILE WINS" : "ASH WINS");
    EXPECT_FALSE(ButtonRect(25472).has_value()) << "no leaderboard outside tournaments";
    // Every word of the screen reads against its dark panel: the golfer's name and his round's
    // lines too.
    RunFrames(30);
    vxtest::ExpectTextsReadable();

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

// The boards over a round begun from the root, as the player meets them: the tool bar's leader
// board and the match board hide the HUD under them and give it back when they close; the card
// between holes stands still without a scroll bar and fades the HUD out and in.
class ResultsOverRoundTest : public ResultsRoundTest {
protected:
    SessionShell* Session() { return Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr; }
    GameLevelShell* Level() { return Session() ? Session()->GetLevelShell() : nullptr; }
    InterfaceControlShell* Hud() { return Level() ? Level()->GetInterfaceControl() : nullptr; }
    // How much of a panel shows: its first faded drawable's alpha.
    static float Alpha(IndicatorShell* panel) {
        const std::vector<Animate*>& faded = panel->GetFadedDrawables();
        return faded.empty() ? -1.0f : faded.front()->GetAlpha();
    }
    bool HudHidden() { return Alpha(Hud()->GetMenu()) < 0.1f && Alpha(Hud()->GetDistance()) < 0.1f; }
    bool HudShown() { return Alpha(Hud()->GetMenu()) == 1.0f && Alpha(Hud()->GetDistance()) == 1.0f; }
    template <class T>
    T* OnRootOf() {
        for (int i = 0; i < Root()->GetChildCount(); ++i)
            if (auto* found = dynamic_cast<T*>(Root()->GetChildAt(i)))
                return found;
        return nullptr;
    }
    // A tournament round of a human and a computer golfer, up to the human at his ball.
    bool StartAtBall() {
        if (!RunUntil([&] { return Took(Screen_MainMenu); }))
            return false;
        SetUpLocalRound(TypeOfPlay_1, 1, 2, 0, {{PlayerType_Human, "Ash"}, {PlayerType_AI, "Birch"}});
        Settings()->Tournament(true);
        if (!StartRoundFromRoot())
            return false;
        return RunUntil([&] { return Hud() && Hud()->GetMenu() && Hud()->GetDistance() && Level()->AreCommandsAllowed(); },
                        8000) &&
               RunFrames(5);
    }
};

TEST_F(ResultsOverRoundTest, BoardsOverTheRoundHideTheHudAndGiveItBack) {
    ASSERT_TRUE(StartAtBall());
    ASSERT_TRUE(HudShown());

    // The tool bar's leader board.
    Frame()->SendToolBarCommand(28256);
    ASSERT_TRUE(RunUntil([&] { return OnRootOf<CLeaderBoardShell>() != nullptr; }, 100));
    RunFrames(3);
    EXPECT_TRUE(HudHidden()) << "the menu and distance panels go under the board";
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return OnRootOf<CLeaderBoardShell>() == nullptr; }, 100));
    RunFrames(2);
    EXPECT_TRUE(HudShown()) << "the board gives the HUD back";

    // The match board fades the HUD out through the root and gives it back on Done.
    auto* probe = AddProbe();
    CScreenArgs args;
    args.Values = {0, 0, 0};
    auto* match = Open(GetScreenFactory().MakeScreen(*Root(), Screen_LeaderBoard, args, LeaderBoardVariant_Match));
    ASSERT_NE(dynamic_cast<CMatchLeaderBoardShell*>(match), nullptr);
    RunFrames(2);
    EXPECT_EQ(probe->Count(GM_FADEOUT), 1);
    EXPECT_TRUE(RunUntil([&] { return HudHidden(); }, 100));
    RunFrames(40);
    ASSERT_TRUE(ClickButton(24057));
    ASSERT_TRUE(RunUntil([&] { return OnRootOf<CMatchLeaderBoardShell>() == nullptr; }, 200));
    RunFrames(2);
    EXPECT_TRUE(HudShown());

    // Between holes outside a tournament: the card of 182, still and without a scroll bar.
    Settings()->Tournament(false);
    Root()->AddState(Screen_ResultsBoard);
    ASSERT_TRUE(RunUntil([] { return CScoreShell::Current != nullptr; }, 100));
    RunFrames(2);
    CScoreShell* card = CScoreShell::Current;
    EXPECT_EQ(card->GetAutoCloseMs(), 10000);
    ASSERT_NE(card->GetList(1), nullptr);
    EXPECT_FALSE(card->GetList(1)->IsScrollBarEnabled());
    animator::Drawable label;
    card->GetText(0)->Describe(label);
    EXPECT_EQ(label.Rect.TopLeft(), CPoint(550, 64)) << "the card stands in its place at once";
    EXPECT_TRUE(RunUntil([&] { return HudHidden(); }, 100)) << "the HUD fades out under the card";
    MessageInput close;
    close.Code = GM_CLOSESCOREBOARD;
    Root()->OnMessage(&close);
    ASSERT_TRUE(RunUntil([] { return CScoreShell::Current == nullptr; }, 100));
    EXPECT_TRUE(RunUntil([&] { return HudShown(); }, 100)) << "and back in when it closes";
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
    for (BET_TYPES bet : {BetType_LowBall, BetType_Ace, BetType_Birdies}) {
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
