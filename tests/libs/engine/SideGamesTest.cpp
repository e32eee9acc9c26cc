// What the card decides, replayed from the stroke entries: each hole's match result and skins,
// the side games' settlement into the winnings, and the team status query.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "common/ScoredHoleSupport.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Team.h"
#include "platform/Clock.h"

namespace {

class SideGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UseVirtualClock(true, 5000);
        m_Kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        m_Settings = system.GetGameSettings();
        GUID course{};
        CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course);
        m_Settings->CourseGuid(course);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(18);
        m_Settings->TypeOfPlay(TypeOfPlay_1);
        m_Kernel->CourseManager()->LoadCourse(course);
    }
    void TearDown() override {
        m_Teams.clear();
        m_Settings->FlushSelectedPlayers();
        m_Kernel.reset();
        platform::UseVirtualClock(false);
    }

    // A game of golfers on the teams given by number from 1; 0 puts a golfer on no team, as
    // singles play does.
    CGameCommand Game(const std::vector<int>& teams) {
        for (std::size_t i = 0; i < teams.size(); ++i) {
            auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_AI));
            std::string name = "G";
            name += std::to_string(i);
            ref->GetPlayer()->SetName(name.c_str());
            m_Settings->GetSelectedPlayers()->push_back(ref);
            if (teams[i] == 0)
                continue;
            while (static_cast<int>(m_Teams.size()) < teams[i])
                m_Teams.push_back(std::make_unique<CTeam>());
            m_Teams[static_cast<std::size_t>(teams[i] - 1)]->AddPlayer(ref->GetPlayer());
        }
        CGameCommand game;
        EXPECT_EQ(game.Create(0), 0);
        EXPECT_EQ(game.StartGame(), 1);
        return game;
    }
    // Stroke entries of holes 1.. for each golfer.
    static void Card(CGameCommand& game, const std::vector<std::vector<int>>& strokes) {
        for (std::size_t g = 0; g < strokes.size(); ++g)
            for (std::size_t h = 0; h < strokes[g].size(); ++h)
                game.GetPlayer(static_cast<int>(g))->SetStrokesEntry(static_cast<int>(h) + 1, strokes[g][h]);
    }
    int Par(int hole) { return m_Kernel->CourseManager()->GetCourse(-1)->GetHoleLayout(hole)->Par; }

    std::unique_ptr<CGolfKernel> m_Kernel;
    CGameSettings* m_Settings = nullptr;
    std::vector<std::unique_ptr<CTeam>> m_Teams;
};

TEST_F(SideGamesTest, EachHoleOfTheCardGivesItsMatchResultAndItsSkins) {
    CGameCommand game = Game({1, 2});
    // G0 wins hole 1, halves 2, loses 3; hole 4 not played yet.
    Card(game, {{4, 4, 6}, {5, 4, 4}});
    const std::vector<int> g0 = {game.GetMatchScore(game.GetPlayer(0), 1), game.GetMatchScore(game.GetPlayer(0), 2),
                                 game.GetMatchScore(game.GetPlayer(0), 3), game.GetMatchScore(game.GetPlayer(0), 4)};
    const std::vector<int> g1 = {game.GetMatchScore(game.GetPlayer(1), 1), game.GetMatchScore(game.GetPlayer(1), 2),
                                 game.GetMatchScore(game.GetPlayer(1), 3), game.GetMatchScore(game.GetPlayer(1), 4)};
    EXPECT_EQ(g0, (std::vector<int>{1, 0, -1, 0}));
    EXPECT_EQ(g1, (std::vector<int>{-1, 0, 1, 0}));
    // Skins: hole 1 to G0, hole 2 carries, hole 3 takes two skins to G1.
    const std::vector<int> skins0 = {game.GetSkinsScore(game.GetPlayer(0), 1), game.GetSkinsScore(game.GetPlayer(0), 2),
                                     game.GetSkinsScore(game.GetPlayer(0), 3)};
    const std::vector<int> skins1 = {game.GetSkinsScore(game.GetPlayer(1), 1), game.GetSkinsScore(game.GetPlayer(1), 2),
                                     game.GetSkinsScore(game.GetPlayer(1), 3)};
    EXPECT_EQ(skins0, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(skins1, (std::vector<int>{0, 0, 2}));
}

// Rounds that do not start at hole 1: the holes nobody played are passed over, a tie carries its
// skin to the next hole played, and each golfer's skins add up to what he won.
TEST_F(SideGamesTest, SkinsOnTheCardFollowTheHolesPlayed) {
    struct RoundCase {
        const char* Name;
        std::vector<int> Holes;                 // the holes played, in order
        std::vector<std::vector<int>> Strokes;  // per golfer, one entry per hole played
        std::vector<std::vector<int>> Skins;    // per golfer, the skins of each hole played
    };
    const RoundCase cases[] = {
        {"front nine", {1, 2, 3}, {{4, 4, 6}, {5, 4, 4}}, {{1, 0, 0}, {0, 0, 2}}},
        // G1 wins three skins on hole 12 after two ties; G0 blows up hole 12 and still takes 13.
        {"back nine", {10, 11, 12, 13}, {{4, 3, 9, 3}, {4, 3, 3, 4}}, {{0, 0, 0, 1}, {0, 0, 3, 0}}},
        // The carry runs across the holes left out.
        {"random holes", {2, 7, 11, 16}, {{5, 4, 4, 3}, {4, 4, 5, 5}}, {{0, 0, 2, 1}, {1, 0, 0, 0}}},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Settings->FlushSelectedPlayers();
        m_Teams.clear();
        m_Settings->TypeOfPlay(TypeOfPlay_Skins);
        CGameCommand game = Game({1, 2});
        for (std::size_t g = 0; g < c.Strokes.size(); ++g)
            for (std::size_t i = 0; i < c.Holes.size(); ++i)
                game.GetPlayer(static_cast<int>(g))->SetStrokesEntry(c.Holes[i], c.Strokes[g][i]);
        for (std::size_t g = 0; g < c.Skins.size(); ++g) {
            CPlayer* golfer = game.GetPlayer(static_cast<int>(g));
            std::vector<int> skins;
            int card = 0;
            for (int hole = 1; hole <= 18; ++hole) {
                const int won = game.GetSkinsScore(golfer, hole);
                card += won;
                if (std::find(c.Holes.begin(), c.Holes.end(), hole) != c.Holes.end())
                    skins.push_back(won);
                else
                    EXPECT_EQ(won, 0) << "hole " << hole << " was not played";
            }
            EXPECT_EQ(skins, c.Skins[g]) << "golfer " << g;
            int expected = 0;
            for (int won : c.Skins[g])
                expected += won;
            EXPECT_EQ(card, expected) << "golfer " << g;
        }
    }
}

TEST_F(SideGamesTest, SideGamesAreSettledByTheirRules) {
    m_Settings->AllowSideBets(true);
    m_Settings->SideGameFlags.Set(0x1FFF);
    // A stake of its own for every bet, so a win paid from the wrong slot shows.
    const BET_TYPES stakeOrder[] = {BetType_LowBall,  BetType_LowPutt,  BetType_Ace,       BetType_Greenies, BetType_Birdies,
                                    BetType_UpAndDowns, BetType_Sandies, BetType_Splashies, BetType_LongDrive, BetType_ChipIns,
                                    BetType_Front9,   BetType_Back9,    BetType_FullRound};
    for (int i = 0; i < BetType_NumTypes; ++i)
        m_Settings->BetAmount(stakeOrder[i], 10 + i);
    CGameCommand game = Game({1, 2, 3});
    std::vector<std::vector<int>> strokes(3);
    for (int hole = 1; hole <= 9; ++hole) {
        strokes[0].push_back(Par(hole) - 1); // birdies everywhere
        strokes[1].push_back(Par(hole));
        strokes[2].push_back(Par(hole) + 1);
    }
    strokes[1][0] = 1; // an ace on hole 1 for G1
    Card(game, strokes);
    struct BetCase {
        BET_TYPES Bet;
        std::vector<int> Amounts;
    };
    // Low ball: G0 wins 8 holes (hole 1 to G1's ace); birdies: G0 on 9 holes, G1 on hole 1.
    const BetCase cases[] = {
        {BetType_LowBall, {8 * 2 * 10 - 1 * 10, 2 * 10 - 8 * 10, -9 * 10}},
        {BetType_Ace, {-12, 2 * 12, -12}},
        {BetType_Birdies, {9 * 2 * 14 - 14, 2 * 14 - 9 * 14, -10 * 14}},
        {BetType_Front9, {2 * 20, -20, -20}},
        {BetType_Back9, {0, 0, 0}},
        {BetType_FullRound, {0, 0, 0}},
    };
    for (const BetCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Bet));
        std::vector<int> amounts;
        for (int g = 0; g < 3; ++g)
            amounts.push_back(game.PlayerWinBetAmount(g, c.Bet));
        EXPECT_EQ(amounts, c.Amounts);
        EXPECT_EQ(amounts[0] + amounts[1] + amounts[2], 0) << "what one wins the others pay";
    }
    // Off when the bet is not on, side bets are not allowed, or for a golfer not in the game.
    m_Settings->UseAce(false);
    EXPECT_EQ(game.PlayerWinBetAmount(1, BetType_Ace), 0);
    EXPECT_EQ(game.PlayerWinBetAmount(7, BetType_LowBall), 0);
    EXPECT_EQ(game.PlayerWinBetAmount(0, static_cast<BET_TYPES>(13)), 0);
    m_Settings->AllowSideBets(false);
    EXPECT_EQ(game.PlayerWinBetAmount(0, BetType_LowBall), 0);
}

TEST_F(SideGamesTest, FinishingAHoleAddsTheSettledBetsToTheWinningsOnce) {
    m_Settings->AllowSideBets(true);
    m_Settings->UseLowBall(true);
    m_Settings->BetAmount(BetType_LowBall, 5);
    CGameCommand game = Game({1, 2});
    game.GetPlayer(0)->SetWinnings(100);
    ASSERT_EQ(game.StartHole(), 1);
    ASSERT_EQ(game.FinishHole(), 1);
    // Whatever the hole came to is in the winnings.
    EXPECT_EQ(game.GetPlayer(0)->GetWinnings(), 100 + game.PlayerWinBetAmount(0, BetType_LowBall));
    EXPECT_EQ(game.GetPlayer(1)->GetWinnings(), game.PlayerWinBetAmount(1, BetType_LowBall));
    // The card as booked: G0 in three, G1 in five.
    Card(game, {{3}, {5}});
    ASSERT_EQ(game.FinishHole(), 1);
    EXPECT_EQ(game.GetPlayer(0)->GetWinnings(), 105);
    EXPECT_EQ(game.GetPlayer(1)->GetWinnings(), -5);
    ASSERT_EQ(game.FinishHole(), 1);
    EXPECT_EQ(game.GetPlayer(0)->GetWinnings(), 105) << "a bet is settled once";
}

TEST_F(SideGamesTest, ATeamIsOutOfTheGameOnceAllItsGolfersQuitOrLeft) {
    CGameCommand game = Game({1, 1});
    CTeam* team = game.GetPlayer(0)->GetTeam();
    ASSERT_NE(team, nullptr);
    EXPECT_FALSE(team->IsOutOfGame());
    game.GetPlayer(0)->MarkQuitter(true);
    EXPECT_FALSE(team->IsOutOfGame());
    game.GetPlayer(1)->SetGoneFromGame(true);
    EXPECT_TRUE(team->IsOutOfGame());
    CTeam empty;
    EXPECT_FALSE(empty.IsOutOfGame());
}

// A golfer who leaves mid-hole after a stroke is a quitter: the hole he left is not on his card
// (neither the stroke he had played nor a play-out of it), his total stays that of the holes he
// finished, and his side is out of the game. A golfer who stays and picks up has his hole played
// out and booked.
TEST_F(SideGamesTest, AGolferWhoLeavesMidHoleHasNoScoreForIt) {
    struct Case {
        const char* Name;
        bool Leaves;
        bool PicksUp; // else the hole is finished for everybody
    };
    const Case cases[] = {
        {"leaves, then his ball is picked up", true, true},
        {"leaves, then the hole is finished", true, false},
        {"stays and picks up", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CGameCommand game = Game({1, 2});
        ASSERT_EQ(game.StartHole(), 1);
        CPlayer* golfer = game.GetPlayer(1);
        golfer->SetStrokesThisHole(1); // his tee shot
        if (c.Leaves) {
            PlayerCommand leaver;
            ASSERT_TRUE(leaver.Select(game.GetGameID(), 1));
            leaver.LeaveGame();
            EXPECT_TRUE(golfer->IsQuitter());
        }
        if (c.PicksUp) {
            PlayerCommand player;
            ASSERT_TRUE(player.Select(game.GetGameID(), 1));
            EXPECT_EQ(player.PickupBall(), 1);
        }
        ASSERT_EQ(game.FinishHole(), 1);
        const int entry = static_cast<int>(golfer->GetStrokesEntry(1));
        if (c.Leaves) {
            EXPECT_EQ(entry, 0) << "the hole he left is on his card";
            EXPECT_EQ(golfer->TotalScore(), 0);
            EXPECT_TRUE(golfer->GetTeam()->IsOutOfGame());
        } else {
            EXPECT_GE(entry, 1) << "the hole he picked up is played out";
            EXPECT_FALSE(golfer->GetTeam()->IsOutOfGame());
        }
        EXPECT_GE(game.GetPlayer(0)->GetStrokesEntry(1), 1) << "the golfer who stayed keeps his hole";
        m_Teams.clear();
        m_Settings->FlushSelectedPlayers();
    }
}

} // namespace

// A skins round whose last hole carries its skins into a play-off, four golfers on no team: a
// tied play-off hole adds no skin, the winner of the next takes the skins of the holes carried
// and their money, and the card puts them on the last hole, so that the card, the skins won and
// the purse paid all agree.
TEST_F(SideGamesTest, APlayOffDecidesTheLastHolesCarriedSkinsOnTheCard) {
    m_Settings->TypeOfPlay(TypeOfPlay_Skins);
    m_Settings->LastHoleNumber(4);
    const int values[] = {100, 200, 300, 400};
    for (int hole = 1; hole <= 4; ++hole)
        m_Settings->SkinValue(hole, values[hole - 1]);
    CGameCommand game = Game({0, 0, 0, 0});
    // G0 takes hole 1; holes 2 to 4 are tied, so three skins go on to the play-off.
    PlayScoredHole(game, 1, {4, 5, 5, 5});
    PlayScoredHole(game, 2, {4, 4, 5, 5});
    PlayScoredHole(game, 3, {3, 4, 3, 4});
    PlayScoredHole(game, 4, {5, 4, 4, 6});
    ASSERT_TRUE(game.IsLastHoleSkinsCarry());
    ASSERT_TRUE(game.IsEndOfRound());
    game.SetGameExtended(true);
    game.SetSuddenDeath(true);
    // The play-off holes: a tie, then G2 wins.
    PlayScoredHole(game, 0, {4, 4, 5, 5});
    EXPECT_EQ(game.GetSkinsThisHole(), 3) << "the tied play-off hole added no skin";
    EXPECT_EQ(game.GetSkinsValueThisHole(), 200 + 300 + 400);
    EXPECT_FALSE(game.IsEndOfRound());
    PlayScoredHole(game, 0, {5, 4, 3, 4});
    ASSERT_TRUE(game.IsEndOfRound());

    const std::vector<std::vector<int>> card = {{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 3}, {0, 0, 0, 0}};
    const int won[] = {1, 0, 3, 0};
    const int paid[] = {100, 0, 900, 0};
    int skins = 0, money = 0;
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        CPlayer* golfer = game.GetPlayer(g);
        std::vector<int> holes;
        for (int hole = 1; hole <= 4; ++hole)
            holes.push_back(game.GetSkinsScore(golfer, hole));
        EXPECT_EQ(holes, card[static_cast<std::size_t>(g)]);
        EXPECT_EQ(game.GetSkinsScore(golfer, 0), won[g]);
        EXPECT_EQ(golfer->GetWinnings(), paid[g]);
        skins += game.GetSkinsScore(golfer, 0);
        money += golfer->GetWinnings();
    }
    EXPECT_EQ(skins, 4) << "one skin a hole";
    EXPECT_EQ(money, 100 + 200 + 300 + 400) << "the purse, no more";
}
