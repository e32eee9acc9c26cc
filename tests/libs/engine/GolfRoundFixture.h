#pragma once
// The fixture of the rounds played through the command objects alone (GolfRoundTest.cpp and
// GolfRoundTeamTest.cpp): a kernel on the virtual clock, the game settings, golfers and the
// helpers that play holes, swings and flights to their end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"
#include "interfaces/TriClickMeter.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"
#include "common/CourseTestSupport.h"

// A named namespace: both test files must use the one fixture class.
namespace golfroundtest {

// Keeps the swing records a golfer's swing hands to its callback.
class RecordingCallback : public SwingMessageCallBackC {
public:
    void SendRemoteSwing(SWINGINFO_MSG* swing) override { Records.push_back(*swing); }
    std::vector<SWINGINFO_MSG> Records;
};

class GolfRound : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UseVirtualClock(true, 5000);
        m_Kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        m_Settings = system.GetGameSettings();
        m_Settings->CourseGuid(QuillonHeath);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(18);
        m_Settings->TypeOfPlay(TypeOfPlay_1);
        m_Settings->WindSpeed(static_cast<WINDSPEED>(0));
        // Rounds of earlier tests in this process counted into the course's statistics file.
        char path[MAX_PATH];
        CourseInfoC::GetStatsFile(path, &QuillonHeath);
        std::filesystem::remove(path);
    }
    void TearDown() override {
        m_Settings->FlushSelectedPlayers();
        m_Kernel.reset();
        platform::UseVirtualClock(false);
    }

    // A golfer of the kind joins the pairing.
    // The watched game of the golfers added so far, started on hole skipHoles + 1.
    void StartWatchedGame(CGameCommand& game, int skipHoles = 0) {
        m_Settings->WatchGroup(0);
        game.Create(0);
        ASSERT_EQ(game.StartGame(), 1);
        if (skipHoles > 0)
            game.SetHoleNumber(skipHoles, false);
        ASSERT_EQ(game.StartHole(), 1);
    }
    CPlayer* AddGolfer(BYTE type, const char* name, int pairing = 0) {
        auto* ref = new PlayerReference(type);
        CPlayer* golfer = ref->GetPlayer();
        golfer->SetName(name);
        golfer->Pairing(pairing);
        m_Settings->GetSelectedPlayers()->push_back(ref);
        return golfer;
    }

    // Four computer golfers of the default ability, on the tee of the model's calibration.
    void AddFoursome() {
        for (const char* name : {"Ash", "Birch", "Cedar", "Douglas"})
            AddGolfer(PlayerType_AI, name)->GetPlayerTraits()->m_Tee = static_cast<BYTE>(engine::CalibrationTee);
    }

    // One hole as the player controls play it for golfers that the user watches. With
    // checkOrder, every turn is checked: tee shots in the order of the honours, then always
    // the golfer farthest from the pin, never a golfer who has finished the hole.
    void PlayWatchedHole(CGameCommand& game, bool checkOrder) {
        std::vector<int> teed;
        for (int guard = 0; game.PlayHole(); ++guard) {
            ASSERT_LT(guard, 400) << "the hole does not end";
            const int next = game.GetPlayerId();
            ASSERT_GE(next, 0);
            PlayerCommand golfer;
            ASSERT_TRUE(golfer.Select(game.GetGameID(), next));
            ASSERT_FALSE(golfer.IsHoledOut()) << "a golfer who finished the hole plays again";
            if (checkOrder)
                CheckTurn(game, next, teed);
            golfer.StartTurn();
            if (golfer.IsDropRequired()) {
                TakeDrop(golfer);
                continue;
            }
            for (int step = 0; !golfer.AtBallPosition(); ++step) {
                ASSERT_LT(step, 40) << "the walk to the ball does not end";
                platform::AdvanceClock(100);
            }
            ASSERT_TRUE(golfer.Swing(nullptr));
            for (int step = 0; golfer.IsBallInFlight(); ++step) {
                ASSERT_LT(step, 61) << "the flight does not end";
                platform::AdvanceClock(100);
            }
            golfer.WaitForBall();
            golfer.EndTurn();
            golfer.FinishTurn();
            if (golfer.IsBallInCup())
                golfer.PickupBall();
        }
    }

    void CheckTurn(CGameCommand& game, int next, std::vector<int>& teed) {
        PlayerCommand golfer;
        golfer.Select(game.GetGameID(), next);
        const int players = game.GetNumPlayers();
        if (static_cast<int>(teed.size()) < players) {
            if (game.GetHoleNumber() == 1) {
                EXPECT_EQ(next, static_cast<int>(teed.size())) << "tee shots in the order of the golfers";
            }
            EXPECT_TRUE(golfer.IsBallOnTee());
            teed.push_back(next);
            return;
        }
        const APosition pin = *game.GetHole(0)->PinPosition();
        const float own = engine::GroundDistance(game.GetPlayer(next)->GetBallPosition()->GetLocation(), pin);
        for (int i = 0; i < players; ++i) {
            PlayerCommand other;
            other.Select(game.GetGameID(), i);
            if (other.IsHoledOut())
                continue;
            EXPECT_LE(engine::GroundDistance(game.GetPlayer(i)->GetBallPosition()->GetLocation(), pin), own + 0.02f)
                << "golfer " << next << " plays before golfer " << i << ", who is farther";
        }
    }

    // A drop as the player control takes it: the ball lifted, the golfer placed where it
    // lies, the ball dropped, the drop finished.
    static void TakeDrop(PlayerCommand& golfer) {
        golfer.BeginDrop();
        golfer.PickupBall();
        APosition ball;
        golfer.GetBallPosition(ball);
        Position at(ball);
        golfer.MoveBodyDirect(&at);
        golfer.DropBall();
        golfer.FinishDrop();
        golfer.FinishTurn();
    }

    // One hole of a game nobody watches: every golfer holes out at once.
    static void PlayUnseenHole(CGameCommand& game) {
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            PlayerCommand golfer;
            golfer.Select(game.GetGameID(), i);
            golfer.PickupBall();
        }
        EXPECT_EQ(game.PlayHole(), 0);
    }

    // Plays a whole round of game 0; the card of each golfer (strokes of holes 1 to 18).
    std::vector<std::vector<int>> PlayRound(unsigned seed, bool watched, bool checkOrder = false) {
        randomize(seed);
        m_Settings->WatchGroup(watched ? 0 : -1);
        CGameCommand game;
        EXPECT_EQ(game.Create(0), 0);
        EXPECT_EQ(game.StartGame(), 1);
        EXPECT_EQ(game.GetNumPlayers(), 4);
        EXPECT_EQ(game.IsViewed(), watched);
        int holes = 0;
        while (!game.IsEndOfRound()) {
            if (holes++ >= 18) {
                ADD_FAILURE() << "the round does not end";
                break;
            }
            EXPECT_EQ(game.StartHole(), 1);
            EXPECT_EQ(game.GetHoleNumber(), holes);
            EXPECT_EQ(game.IsLastHole(), holes == 18);
            if (watched)
                PlayWatchedHole(game, checkOrder);
            else
                PlayUnseenHole(game);
            EXPECT_EQ(game.FinishHole(), 1);
        }
        EXPECT_EQ(holes, 18);
        EXPECT_EQ(game.EndGame(), 1);
        std::vector<std::vector<int>> cards;
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            std::vector<int> card;
            for (int hole = 1; hole <= 18; ++hole)
                card.push_back(static_cast<int>(game.GetPlayer(i)->GetStrokesEntry(hole)));
            cards.push_back(card);
        }
        return cards;
    }

    int Par(int hole) { return m_Kernel->CourseManager()->GetCourse(-1)->GetHoleLayout(hole)->Par; }

    // The cards as their golden file holds them: a line a golfer, the strokes of holes 1 to 18
    // and the total.
    static std::string CardsText(const std::vector<std::vector<int>>& cards) {
        std::string text;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            text += "golfer " + std::to_string(i + 1) + ":";
            int total = 0;
            for (int strokes : cards[i]) {
                text += " " + std::to_string(strokes);
                total += strokes;
            }
            text += " = " + std::to_string(total) + "\n";
        }
        return text;
    }

    // Cards of golfers of the default ability: every round near what that ability averages.
    void ExpectSaneCards(const std::vector<std::vector<int>>& cards) {
        CGameCommand game(0);
        double sum = 0;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const std::vector<int>& card = cards[i];
            int total = 0, overPar = 0;
            for (int hole = 1; hole <= 18; ++hole) {
                const int strokes = card[static_cast<std::size_t>(hole - 1)];
                EXPECT_GE(strokes, 1) << "golfer " << i << " hole " << hole;
                EXPECT_LE(strokes, 12) << "golfer " << i << " hole " << hole;
                total += strokes;
                overPar += strokes - Par(hole);
            }
            EXPECT_GE(total, engine::DefaultScoringAbility - 12) << "golfer " << i;
            EXPECT_LE(total, engine::DefaultScoringAbility + 12) << "golfer " << i;
            sum += total;
            CPlayer* golfer = game.GetPlayer(static_cast<int>(i));
            EXPECT_EQ(golfer->GetAdjustedRoundTotal(1), total);
            EXPECT_EQ(golfer->TotalScore(), overPar);
            // The round's statistics count every hole and stroke of the card.
            PlayerStats* round = golfer->GetRoundStats();
            ASSERT_NE(round, nullptr);
            EXPECT_EQ(round->NumHoles(), 18);
            EXPECT_EQ(round->NumStrokes(), total);
            EXPECT_EQ(round->NumRounds(), 1);
            EXPECT_EQ(round->NumHolesInOne() + round->NumDoubleEagles() + round->NumEagles() + round->NumBirdies() +
                          round->NumPars() + round->NumberBogeys() + round->NumberDoubleBogeys() + round->NumberOther(),
                      18);
            int holeSum = 0;
            for (int hole = 1; hole <= 18; ++hole)
                holeSum += golfer->GetHoleStats(hole)->NumStrokes();
            EXPECT_EQ(holeSum, total);
        }
        if (!cards.empty()) {
            EXPECT_NEAR(sum / static_cast<double>(cards.size()), engine::DefaultScoringAbility, 7.0);
        }
    }

    std::unique_ptr<CGolfKernel> m_Kernel;
    CGameSettings* m_Settings = nullptr;
};

} // namespace golfroundtest

using golfroundtest::GolfRound;
using golfroundtest::RecordingCallback;
