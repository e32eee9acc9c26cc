// Rounds played through the command objects alone, as the round's shells drive them: a game
// per pairing, holes started, turns taken by who plays next, swings, flights on the virtual
// clock, drops and hole-outs, holes finished until the end of the round.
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
#include "libs/engine/ReplayChoice.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"
#include "common/CourseTestSupport.h"

namespace {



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

} // namespace

TEST_F(GolfRound, AWatchedComputerFoursomePlaysEighteenHolesToAPlausibleCard) {
    AddFoursome();
    const auto cards = PlayRound(1234, true, true);
    ExpectSaneCards(cards);
    // The finished round went into the course's statistics file, once per golfer.
    EXPECT_EQ(m_Kernel->StatsManager()->GetRoundsRecorded(), 4);
    char path[MAX_PATH];
    CourseInfoC::GetStatsFile(path, &QuillonHeath);
    CourseStatsData data;
    CourseStats stats(&data);
    ASSERT_TRUE(stats.Load(path));
    EXPECT_EQ(stats.NumRounds(), 4);
    EXPECT_EQ(stats.NumHoles(), 72);
    EXPECT_EQ(stats.TotalPar(), 72);
    int best = 1000;
    for (const auto& card : cards)
        best = std::min(best, std::accumulate(card.begin(), card.end(), 0));
    EXPECT_EQ(stats.BestRound(), best);
}

TEST_F(GolfRound, AGameNobodyWatchesIsPlayedOutHoleByHole) {
    AddFoursome();
    ExpectSaneCards(PlayRound(77, false));
}

TEST_F(GolfRound, TheSameSeedPlaysTheSameRound) {
    AddFoursome();
    const auto first = PlayRound(4242, true);
    const auto again = PlayRound(4242, true);
    EXPECT_EQ(first, again);
    const auto other = PlayRound(4243, true);
    EXPECT_NE(first, other);
    // A round nobody watches replays the same way too.
    EXPECT_EQ(PlayRound(99, false), PlayRound(99, false));
}

TEST_F(GolfRound, AGameWithoutGolfersEndsEachHoleAtOnce) {
    CGameCommand game;
    game.Create(1);
    ASSERT_EQ(game.StartGame(), 1);
    ASSERT_EQ(game.StartHole(), 1);
    EXPECT_EQ(game.PlayHole(), 0);
    EXPECT_EQ(game.GetPlayerId(), -1);
    EXPECT_EQ(game.FinishHole(), 1);
}

TEST_F(GolfRound, AGameWithoutACourseDoesNotStart) {
    m_Settings->CourseGuid(Guid(NotShippedGuid));
    AddGolfer(PlayerType_AI, "Ash");
    CGameCommand game;
    game.Create(0);
    EXPECT_EQ(game.StartGame(), 0);
}

TEST_F(GolfRound, SelectedGolfersFormOneGamePerPairingAndTheViewedGame) {
    AddGolfer(PlayerType_AI, "Ash", 0);
    AddGolfer(PlayerType_AI, "Birch", 1);
    AddGolfer(PlayerType_Human, "Casey", 1);
    AddGolfer(PlayerType_AI, "Dale", 0);
    m_Settings->WatchGroup(0);
    CGameCommand first, second;
    first.Create(0);
    second.Create(1);
    ASSERT_EQ(first.StartGame(), 1);
    ASSERT_EQ(second.StartGame(), 1);
    EXPECT_EQ(first.GetNumPlayers(), 2);
    EXPECT_STREQ(first.GetPlayer(1)->GetName(), "Dale");
    EXPECT_EQ(second.GetNumPlayers(), 2);
    EXPECT_EQ(second.GetNumLocalHumans(), 1);
    EXPECT_EQ(first.GetNumTotalGames(), 2);
    // The local human's game is the one the user watches, whatever the watch group says.
    EXPECT_FALSE(first.IsViewed());
    EXPECT_TRUE(second.IsViewed());
    CGameCommand current;
    EXPECT_EQ(current.GetGameID(), 1);
    // The player command reaches a golfer of a game by its place there.
    PlayerCommand casey;
    ASSERT_TRUE(casey.Select(1, 1));
    EXPECT_STREQ(casey.GetName(), "Casey");
    EXPECT_TRUE(casey.IsLocalHuman());
}

TEST_F(GolfRound, ADropFromWaterCostsOneStrokeAndOutOfBoundsReplaysTheShot) {
    CPlayer* casey = AddGolfer(PlayerType_Human, "Casey");
    TriClickMeter meter(nullptr, 100.0f, CPoint(0, 0));
    casey->ClickMeter(&meter);
    CGameCommand game;
    StartWatchedGame(game, 2); // hole 3 and its pond
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(game.GetHoleNumber(), 3);
    const APosition pond(-738.0f * Yard, 0.0f, 474.0f * Yard);
    const float pondRadius = 20.5f * Yard;

    PlayerCommand golfer;
    ASSERT_TRUE(golfer.Select(0, 0));
    Position spot(pond.x + 38.0f * Yard, 0.0f, pond.z);
    golfer.MoveBall(&spot);
    const Position start = *casey->GetBallPosition();
    ASSERT_TRUE(start.InRough());

    // A wedge at the pond's middle with just the power to carry there.
    golfer.StartTurn();
    casey->SetLastClub(engine::Club_PitchingWedge);
    casey->SetAimAngleDontRotateBody(engine::HeadingTo(start.GetLocation(), pond));
    const float carry = engine::FullCarry(casey, engine::Club_PitchingWedge) *
                        engine::LieDistanceFactor(Lie_InRough, engine::Club_PitchingWedge);
    meter.SetSwingOverride(38.0f * Yard / carry, 0.0f);
    ASSERT_TRUE(golfer.Swing(nullptr));
    golfer.WaitForBall();
    EXPECT_TRUE(casey->GetBallPosition()->InWater());
    EXPECT_EQ(casey->GetStrokesThisHole(), 2); // the stroke and the penalty
    EXPECT_TRUE(golfer.IsDropRequired());
    EXPECT_FALSE(golfer.Swing(nullptr)) << "no stroke from the water";

    TakeDrop(golfer);
    EXPECT_FALSE(golfer.IsDropRequired());
    EXPECT_EQ(casey->GetStrokesThisHole(), 2) << "the drop itself costs nothing more";
    const Position dropped = *casey->GetBallPosition();
    EXPECT_TRUE(dropped.Playable());
    EXPECT_FALSE(dropped.InWater());
    EXPECT_GT(engine::GroundDistance(dropped.GetLocation(), pond), pondRadius);
    // Dropped on the side the shot came from.
    EXPECT_LT(engine::GroundDistance(dropped.GetLocation(), start.GetLocation()),
              engine::GroundDistance(pond, start.GetLocation()));

    // A driver far off the hole: out of bounds, one stroke more and back to the same spot.
    golfer.StartTurn();
    casey->SetLastClub(engine::Club_Driver);
    casey->SetAimAngleDontRotateBody(0.0f);
    meter.SetSwingOverride(1.0f, 0.0f);
    ASSERT_TRUE(golfer.Swing(nullptr));
    golfer.WaitForBall();
    EXPECT_TRUE(casey->GetBallPosition()->OutOfBounds());
    EXPECT_EQ(casey->GetStrokesThisHole(), 4);
    TakeDrop(golfer);
    EXPECT_EQ(casey->GetStrokesThisHole(), 4);
    EXPECT_NEAR(engine::GroundDistance(casey->GetBallPosition()->GetLocation(), dropped.GetLocation()), 0.0f, 0.01f);

    // The hole still ends: the rest is played out when the ball is picked up.
    golfer.PickupBall();
    EXPECT_EQ(game.PlayHole(), 0);
    EXPECT_GE(casey->GetStrokesEntry(3), 5u);
    casey->ClickMeter(nullptr);
}

TEST_F(GolfRound, ADropIsTakenWhereTheGolferWalkedWhenThatPlaceIsLegal) {
    CPlayer* casey = AddGolfer(PlayerType_Human, "Casey");
    TriClickMeter meter(nullptr, 100.0f, CPoint(0, 0));
    casey->ClickMeter(&meter);
    CGameCommand game;
    StartWatchedGame(game, 2); // hole 3 and its pond
    ASSERT_FALSE(HasFatalFailure());
    const APosition pond(-738.0f * Yard, 0.0f, 474.0f * Yard);
    PlayerCommand golfer;
    golfer.Select(0, 0);
    Position spot(pond.x + 38.0f * Yard, 0.0f, pond.z);
    golfer.MoveBall(&spot);
    golfer.StartTurn();
    casey->SetLastClub(engine::Club_PitchingWedge);
    casey->SetAimAngleDontRotateBody(engine::HeadingTo(spot.GetLocation(), pond));
    meter.SetSwingOverride(38.0f * Yard / (engine::FullCarry(casey, engine::Club_PitchingWedge) * 0.85f), 0.0f);
    ASSERT_TRUE(golfer.Swing(nullptr));
    golfer.WaitForBall();
    ASSERT_TRUE(golfer.IsDropRequired());

    // The golfer (a peer's drop packet, or a human dragging) walks to a dry place and drops:
    // the ball is dropped there, even before the walk has ended.
    golfer.BeginDrop();
    Position dry(pond.x + 30.0f * Yard, 0.0f, pond.z + 10.0f * Yard);
    golfer.MoveBody(&dry, true);
    golfer.DropBall();
    golfer.FinishDrop();
    EXPECT_NEAR(engine::GroundDistance(casey->GetBallPosition()->GetLocation(), dry.GetLocation()), 0.0f, 0.01f);
    EXPECT_FALSE(casey->GetBallPosition()->InWater());
    EXPECT_EQ(casey->GetStrokesThisHole(), 2);
    casey->ClickMeter(nullptr);
}

TEST_F(GolfRound, TheGolfersPositionKeepsTheShotsStartUntilHisNextTurn) {
    CPlayer* casey = AddGolfer(PlayerType_Human, "Casey");
    TriClickMeter meter(nullptr, 100.0f, CPoint(0, 0));
    casey->ClickMeter(&meter);
    CGameCommand game;
    StartWatchedGame(game);
    ASSERT_FALSE(HasFatalFailure());
    PlayerCommand golfer;
    golfer.Select(0, 0);
    for (int shot = 0; shot < 2; ++shot) {
        golfer.StartTurn();
        const Position from = *casey->GetBallPosition();
        EXPECT_NEAR(engine::GroundDistance(casey->GetPosition()->GetLocation(), from.GetLocation()), 0.0f, 0.01f);
        meter.SetSwingOverride(0.8f, 0.0f);
        ASSERT_TRUE(golfer.Swing(nullptr));
        golfer.WaitForBall();
        // At rest the shot's length is measured from where it was played.
        const APosition rest = casey->GetBallPosition()->GetLocation();
        EXPECT_GT(engine::GroundDistance(from.GetLocation(), rest), 10.0f * Yard) << shot;
        EXPECT_NEAR(engine::GroundDistance(casey->GetPosition()->GetLocation(), from.GetLocation()), 0.0f, 0.01f)
            << shot;
    }
    casey->ClickMeter(nullptr);
}

TEST_F(GolfRound, AHumanMissingThePowerClickMakesNoSwing) {
    CPlayer* casey = AddGolfer(PlayerType_Human, "Casey");
    TriClickMeter meter(nullptr, 100.0f, CPoint(0, 0));
    casey->ClickMeter(&meter);
    CGameCommand game;
    StartWatchedGame(game);
    ASSERT_FALSE(HasFatalFailure());
    PlayerCommand golfer;
    golfer.Select(0, 0);
    golfer.StartTurn();
    ASSERT_TRUE(meter.Click());
    platform::AdvanceClock(3000); // the bar comes back without a second click
    EXPECT_TRUE(meter.MissedPower());
    EXPECT_FALSE(golfer.Swing(nullptr));
    EXPECT_EQ(casey->GetStrokesThisHole(), 0);
    EXPECT_TRUE(golfer.IsBallOnTee());

    // A good swing: 100 percent power, right on the mark.
    meter.ResetMeter();
    ASSERT_TRUE(meter.Click());
    platform::AdvanceClock(1000);
    ASSERT_TRUE(meter.Click());
    platform::AdvanceClock(1000);
    ASSERT_TRUE(meter.Click());
    ASSERT_TRUE(meter.IsFinished());
    ASSERT_TRUE(golfer.Swing(nullptr));
    EXPECT_EQ(casey->GetStrokesThisHole(), 1);
    ASSERT_NE(casey->GetLastSwing(), nullptr);
    EXPECT_NEAR(casey->GetLastSwing()->Telemetry[3], 1.0f, 1e-5f);
    casey->ClickMeter(nullptr);
}

TEST_F(GolfRound, ARemoteGolfersSwingIsPlayedFromItsRecord) {
    // On this machine a computer golfer swings; its record goes to the callback.
    AddGolfer(PlayerType_AI, "Ash");
    m_Settings->WatchGroup(0);
    randomize(31);
    RecordingCallback callback;
    Position rest;
    {
        CGameCommand game;
        game.Create(0);
        ASSERT_EQ(game.StartGame(), 1);
        ASSERT_EQ(game.StartHole(), 1);
        PlayerCommand golfer;
        golfer.Select(0, 0);
        golfer.StartTurn();
        ASSERT_TRUE(golfer.Swing(&callback));
        golfer.WaitForBall();
        rest = *golfer.GetPlayer()->GetBallPosition();
    }
    ASSERT_EQ(callback.Records.size(), 1u);

    // On the other machine the same golfer is remote: its swing comes from the record, and
    // the ball comes to rest at the same place whatever that machine's generator says.
    m_Settings->FlushSelectedPlayers();
    CPlayer* remote = AddGolfer(PlayerType_RemoteAI, "Ash");
    remote->SetRemoteID(7);
    randomize(999);
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    ASSERT_EQ(game.StartHole(), 1);
    PlayerCommand golfer;
    ASSERT_TRUE(golfer.SelectRemotePlayer(7));
    EXPECT_EQ(golfer.GetPlayerId(), 0);
    // Before its record arrives the golfer does not swing: no shot of this machine's making.
    const Position tee = *remote->GetBallPosition();
    EXPECT_FALSE(golfer.Swing(nullptr));
    EXPECT_EQ(remote->GetBallPosition()->GetLocation(), tee.GetLocation());
    EXPECT_EQ(remote->GetStrokesThisHole(), 0);
    remote->SetSwing(&callback.Records.front());
    ASSERT_TRUE(golfer.Swing(nullptr));
    golfer.WaitForBall();
    const Position replayed = *remote->GetBallPosition();
    EXPECT_EQ(replayed.GetLocation(), rest.GetLocation());
    EXPECT_EQ(DWORD{replayed.m_LieFlags}, DWORD{rest.m_LieFlags});
    // The record is used up: the golfer keeps the shot as its last swing, and its next shot
    // is not the same record played again.
    EXPECT_EQ(remote->GetSwing(), nullptr);
    ASSERT_NE(remote->GetLastSwing(), nullptr);
    EXPECT_EQ(remote->GetLastSwing()->Club, callback.Records.front().Club);
}

TEST_F(GolfRound, APlayedAndASimulatedCareerFieldScoreAlike) {
    // A career event of four rounds on our course for a field of sixteen golfers of every
    // strength, simulated as career events nobody plays are.
    engine::CareerData& career = *m_Kernel->CareerManager()->Career(0);
    career.Name = "Field Test";
    career.Valid = true;
    for (int i = 0; i < 16; ++i) {
        engine::CareerGolfer golfer;
        golfer.Name = "Golfer " + std::to_string(i);
        golfer.Attributes = static_cast<std::uint32_t>(25 + 5 * i);
        career.Players.push_back(golfer);
    }
    engine::CareerEvent event;
    event.Name = "Field Open";
    event.Year = 2007;
    for (int r = 0; r < 4; ++r) {
        engine::CareerRound round;
        round.Course = QuillonHeath;
        round.NumHoles = NumHoles_18;
        event.Rounds.push_back(round);
    }
    career.Events.push_back(event);
    CareerCommand simulation(0);
    simulation.SelectEvent(0);
    ASSERT_EQ(simulation.EventFinishSimulated(), 1);
    double simulated = 0;
    int simulatedRounds = 0;
    for (const engine::CareerResult& result : career.Events[0].Results)
        for (int strokes : result.Strokes) {
            simulated += strokes;
            ++simulatedRounds;
        }
    ASSERT_EQ(simulatedRounds, 64);
    simulated /= simulatedRounds;

    // The same field played: computer golfers of the scoring their strength gives, in
    // foursomes nobody watches, four rounds.
    double played = 0;
    int playedRounds = 0;
    for (int round = 0; round < 4; ++round) {
        m_Settings->FlushSelectedPlayers();
        int index = 0;
        for (const engine::CareerGolfer& member : career.Players) {
            CPlayer* golfer = AddGolfer(PlayerType_AI, member.Name.c_str(), index++ / 4);
            ++playedRounds;
            golfer->GetPlayerTraits()->m_Tee = static_cast<BYTE>(engine::CalibrationTee);
            dynamic_cast<AIGolfer*>(golfer)->GetAIAbility()->m_Values.Ability.Scoring =
                engine::ScoringForStrength(static_cast<float>(member.Attributes));
        }
        for (int pairing = 0; pairing < 4; ++pairing) {
            randomize(static_cast<unsigned>(500 + round * 4 + pairing));
            CGameCommand game;
            game.Create(pairing);
            ASSERT_EQ(game.StartGame(), 1);
            ASSERT_EQ(game.GetNumPlayers(), 4);
            while (!game.IsEndOfRound()) {
                ASSERT_EQ(game.StartHole(), 1);
                PlayUnseenHole(game);
                game.FinishHole();
            }
            game.EndGame();
            for (int i = 0; i < 4; ++i)
                played += game.GetPlayer(i)->GetAdjustedRoundTotal(1);
        }
    }
    played /= playedRounds;
    EXPECT_NEAR(played, simulated, 1.0);
}

TEST_F(GolfRound, WindIsTheGamesAndChangesOnlyWithTime) {
    AddGolfer(PlayerType_AI, "Ash");
    m_Settings->WindSpeed(static_cast<WINDSPEED>(3));
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    float direction = -1.0f, speed = -1.0f;
    game.GetWind(direction, speed);
    EXPECT_GE(speed, 8.0f);
    EXPECT_LE(speed, 16.0f);
    EXPECT_GE(direction, 0.0f);
    EXPECT_LT(direction, 6.2832f);

    game.SetWind(1.0f, 12.0f, 0.0f);
    game.GetWind(direction, speed);
    EXPECT_FLOAT_EQ(direction, 1.0f);
    EXPECT_FLOAT_EQ(speed, 12.0f);
    EXPECT_FALSE(game.UpdateWind());
    platform::AdvanceClock(14000);
    EXPECT_FALSE(game.UpdateWind());
    platform::AdvanceClock(2000);
    EXPECT_TRUE(game.UpdateWind());
    game.GetWind(direction, speed);
    EXPECT_GE(speed, 8.0f);
    EXPECT_LE(speed, 16.0f);
}

TEST_F(GolfRound, MatchPlayEndsTiedMatchesBySuddenDeath) {
    AddGolfer(PlayerType_AI, "Ash");
    AddGolfer(PlayerType_AI, "Birch");
    m_Settings->TypeOfPlay(TypeOfPlay_2);
    m_Settings->FirstHoleNumber(18);
    m_Settings->LastHoleNumber(18);
    m_Settings->WatchGroup(-1);
    randomize(5);
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    ASSERT_EQ(game.StartHole(), 1);
    PlayUnseenHole(game);
    ASSERT_EQ(game.FinishHole(), 1);
    ASSERT_TRUE(game.IsLastHole());
    // Whoever won the hole leads by one; a halved hole leaves the match tied.
    const int lead = game.GetMatchWinnerScore();
    const int ash = game.GetPlayer(0)->TotalScore(), birch = game.GetPlayer(1)->TotalScore();
    EXPECT_EQ(lead, std::abs(ash));
    EXPECT_EQ(ash, -birch);
    if (lead != 0) {
        EXPECT_TRUE(game.IsEndOfRound());
        EXPECT_STRNE(game.GetMatchWinnerName(), "");
        return;
    }
    // Extended: the last hole again until it is won.
    game.SetGameExtended(true);
    game.SetSuddenDeath(true);
    EXPECT_FALSE(game.IsEndOfRound());
    int extra = 0;
    while (!game.IsEndOfRound()) {
        ASSERT_LT(extra++, 19);
        ASSERT_EQ(game.StartHole(), 1);
        EXPECT_EQ(game.GetHoleNumber(), 18);
        PlayUnseenHole(game);
        game.FinishHole();
    }
    EXPECT_GT(game.GetMatchWinnerScore(), 0);
}

TEST_F(GolfRound, AHumansClickGoesWhereClubAndAimSayAndMissesGrowWithTheClick) {
    // A drive from the tee: its side miss from the line of the aim and its carry.
    auto drive = [this](int difficulty, float direction, float& side, float& carry) {
        m_Settings->FlushSelectedPlayers();
        m_Settings->DifficultySetting(static_cast<DifficultyLevel>(difficulty));
        CPlayer* casey = AddGolfer(PlayerType_Human, "Casey");
        TriClickMeter meter(nullptr, 100.0f, CPoint(0, 0));
        casey->ClickMeter(&meter);
        randomize(5);
        CGameCommand game;
        StartWatchedGame(game);
        ASSERT_FALSE(HasFatalFailure());
        PlayerCommand golfer;
        golfer.Select(0, 0);
        golfer.StartTurn();
        casey->SetLastClub(engine::Club_Driver);
        const APosition tee = casey->GetBallPosition()->GetLocation();
        const float aim = casey->AimAngle();
        meter.SetSwingOverride(1.0f, direction);
        ASSERT_TRUE(golfer.Swing(nullptr));
        golfer.WaitForBall();
        const APosition rest = casey->GetBallPosition()->GetLocation();
        const float dx = rest.x - tee.x, dz = rest.z - tee.z;
        side = std::fabs(dx * std::cos(aim) - dz * std::sin(aim)) / Yard;
        carry = casey->GetGolfBall()->GetSwingTraceInfo()->Carry;
        EXPECT_NEAR(carry, engine::FullCarry(casey, engine::Club_Driver), 0.01f * carry);
        casey->ClickMeter(nullptr);
    };
    struct Click {
        int Difficulty;
        float Direction;
    };
    const Click clicks[] = {{0, 0.0f}, {3, 0.0f}, {0, 0.1f}, {3, 0.1f}, {0, 0.3f}, {3, 0.3f}};
    float sides[6] = {};
    for (std::size_t i = 0; i < std::size(clicks); ++i) {
        float carry = 0.0f;
        drive(clicks[i].Difficulty, clicks[i].Direction, sides[i], carry);
    }
    // On the mark: on the line of the aim at every difficulty.
    EXPECT_LT(sides[0], 0.5f);
    EXPECT_LT(sides[1], 0.5f);
    // Off the mark: the farther, the wider; a harder difficulty widens the same click.
    EXPECT_GT(sides[2], 2.0f);
    EXPECT_GT(sides[4], 2.5f * sides[2]);
    EXPECT_GT(sides[3], 1.2f * sides[2]);
    EXPECT_GT(sides[5], 1.2f * sides[4]);
}

// A shot lesson plays the first hole it opens, from its start when that lies on the hole's
// areas and from the tee otherwise; with every hole skipped the hole stays.
TEST_F(GolfRound, ALessonStartsOnItsFirstOpenHoleFromItsStartOrTheTee) {
    m_Settings->GameType(PlayGolf_ShotLesson);
    m_Settings->TypeOfPlay(TypeOfPlay_ShotLesson);
    CPlayer* golfer = AddGolfer(PlayerType_AI, "Ash");
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    const CCourseHole* five = m_Kernel->CourseManager()->GetCourse(-1)->GetHoleLayout(5);
    ASSERT_NE(five, nullptr);
    struct Case {
        const char* name;
        int open; // 0: none
        float x, z;
        int hole;
        bool teed;
    };
    const APosition green = five->GreenCentre;
    const Case cases[] = {
        {"a start on the green", 5, green.x, green.z, 5, false},
        {"a start off the hole", 5, 1.0e7f, 1.0e7f, 5, true},
        {"the tee (0, 0)", 5, 0.0f, 0.0f, 5, true},
        {"every hole skipped", 0, green.x, green.z, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool skipped[18];
        float x[18] = {}, z[18] = {};
        for (int i = 0; i < 18; ++i)
            skipped[i] = i + 1 != c.open;
        if (c.open) {
            x[c.open - 1] = c.x;
            z[c.open - 1] = c.z;
        }
        game.SetSkippedHoles(skipped);
        game.SetLCStartLocations(x, z);
        float readX = -1.0f, readZ = -1.0f;
        game.GetLCStartLocation(readX, readZ, c.open ? c.open : 1);
        EXPECT_EQ(readX, c.open ? c.x : 0.0f);
        game.SetHoleNumber(1, true); // hole 2, skipped unless every hole is
        ASSERT_EQ(game.StartHole(), 1);
        EXPECT_EQ(game.GetHoleNumber(), c.hole);
        EXPECT_EQ(golfer->GetBallPosition()->OnTheTee(), c.teed);
        if (!c.teed) {
            EXPECT_FLOAT_EQ(golfer->GetBallPosition()->x, c.x);
            EXPECT_TRUE(golfer->GetBallPosition()->OnGreen());
        }
    }
    // Past the 18 holes there is no start.
    float x = 1.0f, z = 1.0f;
    game.GetLCStartLocation(x, z, 19);
    EXPECT_EQ(x, 0.0f);
}

namespace {

// A ball put down the given yards short of the pin of the game's current hole, on its line from the tee.
void PlaceTeamBall(CGameCommand& game, int index, float yardsShort) {
    const APosition pin = *game.GetHole(0)->PinPosition();
    const APosition tee = game.GetPlayer(index)->GetBallPosition()->GetLocation();
    const float along = engine::GroundDistance(tee, pin);
    const float t = along > 0.0f ? (yardsShort * Yard) / along : 0.0f;
    Position spot(APosition(pin.x + (tee.x - pin.x) * t, 0.0f, pin.z + (tee.z - pin.z) * t));
    PlayerCommand golfer;
    golfer.Select(game.GetGameID(), index);
    golfer.MoveBall(&spot);
}

void FinishTeamTurn(CGameCommand& game, int index) {
    PlayerCommand golfer;
    golfer.Select(game.GetGameID(), index);
    golfer.FinishTurn();
}

bool ShotSelected(CGameCommand& game, int index) {
    PlayerCommand golfer;
    golfer.Select(game.GetGameID(), index);
    return golfer.IsShotSelected();
}

// What the level does with a team-choice packet: the golfer of the header's player id
// selects the shot of that id.
void SelectTeamShot(CGameCommand& game, int id) {
    PlayerCommand golfer;
    golfer.Select(game.GetGameID(), id);
    golfer.SelectShot(id);
}

float ApartInches(CGameCommand& game, int a, int b) {
    return engine::GroundDistance(game.GetPlayer(a)->GetBallPosition()->GetLocation(),
                                  game.GetPlayer(b)->GetBallPosition()->GetLocation());
}

} // namespace

TEST_F(GolfRound, AScramblePairChoosesItsBallOnceBothHavePlayedAndPlaysOnFromIt) {
    m_Settings->TypeOfPlay(TypeOfPlay_12);
    AddGolfer(PlayerType_Human, "Ada");
    AddGolfer(PlayerType_Human, "Bo");
    AddGolfer(PlayerType_AI, "Cy");
    AddGolfer(PlayerType_AI, "Di");
    m_Settings->WatchGroup(0);
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    ASSERT_EQ(game.StartHole(), 1);
    CTeam* humans = game.GetPlayer(0)->GetTeam();
    CTeam* computers = game.GetPlayer(2)->GetTeam();
    ASSERT_NE(humans, nullptr);
    ASSERT_EQ(game.GetPlayer(1)->GetTeam(), humans);
    ASSERT_NE(computers, humans);

    // The first of the pair has played: nothing to choose yet, he waits for his partner.
    PlaceTeamBall(game, 0, 10.0f);
    FinishTeamTurn(game, 0);
    EXPECT_TRUE(ShotSelected(game, 0));
    EXPECT_FALSE(game.IsShotSelection(0));
    EXPECT_FALSE(humans->IsShotChoicePending());

    // Both have: the choice opens on this machine, the partner waits for it.
    PlaceTeamBall(game, 1, 60.0f);
    FinishTeamTurn(game, 1);
    EXPECT_TRUE(game.IsShotSelection(1));
    EXPECT_FALSE(game.IsWaitShotSelection(1));
    EXPECT_FALSE(ShotSelected(game, 1));
    EXPECT_TRUE(humans->IsShotChoicePending());
    EXPECT_FALSE(humans->IsShotChoiceMade());
    EXPECT_EQ(game.GetTeamWithHonors(), humans) << "the choosing screens show the choosing team";

    // The player takes the farther ball (his choice, not the rule's): both play on from it, and
    // the first, who already stands at his own ball for the next stroke, steps to it.
    PlayerCommand first;
    ASSERT_TRUE(first.Select(0, 0));
    Position own = *game.GetPlayer(0)->GetBallPosition();
    first.MoveBody(&own, false);
    const Position chosen = *game.GetPlayer(1)->GetBallPosition();
    SelectTeamShot(game, 1);
    EXPECT_LT(engine::GroundDistance(game.GetPlayer(0)->GetBodyPosition()->GetLocation(), chosen.GetLocation()), 1.0f);
    EXPECT_TRUE(humans->IsShotChoiceMade());
    EXPECT_EQ(humans->PeekShotSelection(), 1);
    EXPECT_NEAR(ApartInches(game, 0, 1), 0.0f, 0.01f);
    EXPECT_EQ(DWORD{game.GetPlayer(0)->GetBallPosition()->m_LieFlags}, DWORD{chosen.m_LieFlags});
    EXPECT_TRUE(ShotSelected(game, 1));
    EXPECT_FALSE(game.IsShotSelection(1));
    // A second packet for the same stroke changes nothing.
    PlaceTeamBall(game, 0, 5.0f);
    SelectTeamShot(game, 0);
    EXPECT_EQ(humans->PeekShotSelection(), 1);
    EXPECT_GT(ApartInches(game, 0, 1), 40.0f * Yard);

    // A team without a human decides at once: the ball nearest the pin.
    PlaceTeamBall(game, 2, 80.0f);
    PlaceTeamBall(game, 3, 20.0f);
    FinishTeamTurn(game, 2);
    FinishTeamTurn(game, 3);
    EXPECT_TRUE(computers->IsShotChoiceMade());
    EXPECT_EQ(computers->PeekShotSelection(), 1);
    EXPECT_FALSE(computers->IsShotChoicePending());
    EXPECT_FALSE(game.IsShotSelection(3));
    EXPECT_FALSE(game.IsWaitShotSelection(3));
    EXPECT_TRUE(ShotSelected(game, 3));
    EXPECT_NEAR(ApartInches(game, 2, 3), 0.0f, 0.01f);

    // A ball in the hole ends the hole for the whole pair.
    Position cup(*game.GetHole(0)->PinPosition());
    cup.SetAttributes(Lie_OnGreen | Lie_InTheHole);
    PlayerCommand holer;
    holer.Select(0, 2);
    holer.MoveBall(&cup);
    PlaceTeamBall(game, 3, 1.0f);
    FinishTeamTurn(game, 3);
    FinishTeamTurn(game, 2);
    EXPECT_EQ(computers->PeekShotSelection(), 0);
    for (int i : {2, 3}) {
        PlayerCommand member;
        member.Select(0, i);
        EXPECT_TRUE(member.IsHoledOut()) << "golfer " << i;
    }

    // The pair's next stroke opens a new choice.
    FinishTeamTurn(game, 0);
    EXPECT_FALSE(humans->IsShotChoicePending());
    FinishTeamTurn(game, 1);
    EXPECT_TRUE(humans->IsShotChoicePending());
    EXPECT_FALSE(humans->IsShotChoiceMade());
    EXPECT_TRUE(game.IsShotSelection(0));
}

TEST_F(GolfRound, APairPlayedOnAnotherMachineIsWaitedForAndOtherFormatsNeverChoose) {
    struct Case {
        TYPEOFPLAY play;
        BYTE kind;
        bool choiceHere, choiceElsewhere;
    };
    const Case cases[] = {
        {TypeOfPlay_12, PlayerType_RemoteHuman, false, true},
        {TypeOfPlay_12, PlayerType_Human, true, false},
        {TypeOfPlay_12, PlayerType_RemoteAI, false, false}, // computers: decided at once, here too
        {TypeOfPlay_10, PlayerType_Human, false, false}, // best ball: each his own ball
        {TypeOfPlay_11, PlayerType_Human, false, false}, // alternate shot: one ball, turns
        {TypeOfPlay_17, PlayerType_Human, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type of play " << c.play << ", kind " << int{c.kind});
        m_Settings->FlushSelectedPlayers();
        m_Settings->TypeOfPlay(c.play);
        AddGolfer(c.kind, "Ed")->SetRemoteID(11);
        AddGolfer(c.kind, "Flo")->SetRemoteID(12);
        m_Settings->WatchGroup(0);
        CGameCommand game;
        game.Create(0);
        ASSERT_EQ(game.StartGame(), 1);
        ASSERT_EQ(game.StartHole(), 1);
        PlaceTeamBall(game, 0, 30.0f);
        PlaceTeamBall(game, 1, 50.0f);
        FinishTeamTurn(game, 0);
        FinishTeamTurn(game, 1);
        EXPECT_EQ(game.IsShotSelection(1), c.choiceHere);
        EXPECT_EQ(game.IsWaitShotSelection(1), c.choiceElsewhere);
        EXPECT_EQ(ShotSelected(game, 1), !c.choiceHere && !c.choiceElsewhere);
        if (!c.choiceElsewhere)
            continue;
        // The other machine's packet decides: the partner plays on from the first ball.
        SelectTeamShot(game, 0);
        EXPECT_FALSE(game.IsWaitShotSelection(1));
        EXPECT_EQ(game.GetPlayer(0)->GetTeam()->PeekShotSelection(), 0);
        EXPECT_NEAR(ApartInches(game, 0, 1), 0.0f, 0.01f);
    }
}

// The other machine may choose before the pair's stroke has ended here (the partner's ball still
// flying on this machine): the choice is kept and made as the choice opens. A late copy of a
// choice already made is dropped and the next stroke is chosen afresh.
TEST_F(GolfRound, AChoiceFromAnotherMachineBeforeTheStrokeEndsHereIsKept) {
    m_Settings->TypeOfPlay(TypeOfPlay_12);
    AddGolfer(PlayerType_RemoteHuman, "Ed")->SetRemoteID(11);
    AddGolfer(PlayerType_RemoteHuman, "Flo")->SetRemoteID(11);
    m_Settings->WatchGroup(0);
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    ASSERT_EQ(game.StartHole(), 1);
    CTeam* team = game.GetPlayer(0)->GetTeam();
    ASSERT_NE(team, nullptr);

    PlaceTeamBall(game, 0, 30.0f);
    PlaceTeamBall(game, 1, 50.0f);
    FinishTeamTurn(game, 0);
    SelectTeamShot(game, 1);
    EXPECT_FALSE(team->IsShotChoiceMade()) << "not before the stroke has ended here";
    FinishTeamTurn(game, 1);
    EXPECT_TRUE(team->IsShotChoiceMade());
    EXPECT_EQ(team->PeekShotSelection(), 1);
    EXPECT_FALSE(game.IsWaitShotSelection(1)) << "nothing left to wait for";
    EXPECT_NEAR(ApartInches(game, 0, 1), 0.0f, 0.01f);

    SelectTeamShot(game, 0);
    PlaceTeamBall(game, 0, 20.0f);
    PlaceTeamBall(game, 1, 10.0f);
    FinishTeamTurn(game, 0);
    FinishTeamTurn(game, 1);
    EXPECT_TRUE(game.IsWaitShotSelection(1)) << "the late copy decided nothing";
    EXPECT_FALSE(team->IsShotChoiceMade());
}

TEST_F(GolfRound, ATeamMateTakesAShotAtMostThreeTimesAndTheSwingUsesItUp) {
    m_Settings->TypeOfPlay(TypeOfPlay_17);
    CPlayer* gil = AddGolfer(PlayerType_Human, "Gil");
    CPlayer* hal = AddGolfer(PlayerType_Human, "Hal");
    m_Settings->WatchGroup(0);
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    ASSERT_EQ(game.StartHole(), 1);
    ASSERT_EQ(game.GetPlayerId(), 0) << "Gil tees off first";
    CTeam* team = gil->GetTeam();
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(hal->GetTeam(), team);
    auto attempts = [](CPlayer* golfer) {
        PlayerStats* stats = golfer->GetRoundStats() ? golfer->GetRoundStats() : golfer->GetStats();
        return stats ? static_cast<int>(stats->GetNumShotAttempts()) : -1;
    };
    ASSERT_EQ(attempts(hal), 0);

    // The level hands the team position as the packet's player id.
    struct Step {
        int position;
        bool handed;
        int halAttempts;
    };
    const Step steps[] = {
        {1, true, 1}, {1, true, 2}, {1, true, 3},
        {1, false, 3},  // out of uses
        {0, false, 3},  // the golfer himself
        {5, false, 3},  // no such team-mate
        {-1, false, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "position " << step.position << ", Hal had " << attempts(hal));
        team->SetShotSelection(-1);
        PlayerCommand command;
        command.Select(0, step.position);
        command.SelectShot(step.position);
        EXPECT_EQ(team->IsShotChoiceMade(), step.handed);
        EXPECT_EQ(attempts(hal), step.halAttempts);
    }

    // The same shot handed again before it is played counts once.
    PlayerStats* halStats = hal->GetRoundStats() ? hal->GetRoundStats() : hal->GetStats();
    halStats->SetNumShotAttempts(1);
    team->SetShotSelection(-1);
    for (int again = 0; again < 2; ++again) {
        PlayerCommand command;
        command.Select(0, 1);
        command.SelectShot(1);
    }
    EXPECT_TRUE(team->IsShotChoiceMade());
    EXPECT_EQ(attempts(hal), 2);

    // Handed over, the shot is Gil's stroke; the swing uses the hand-over up.
    team->SetShotSelection(1);
    PlayerCommand golfer;
    ASSERT_TRUE(golfer.Select(0, 0));
    golfer.StartTurn();
    ASSERT_TRUE(golfer.Swing(nullptr));
    golfer.WaitForBall();
    EXPECT_FALSE(team->IsShotChoiceMade());
    EXPECT_EQ(gil->GetStrokesThisHole(), 1);
    EXPECT_EQ(hal->GetStrokesThisHole(), 0);
}

namespace {

// The engine's automatic replays: the shots a player wants to see again, and no others.
TEST(ReplayChoice, MemorableShotsAreReplayedAndOrdinaryOnesAreNot) {
    using engine::ReplayReason;
    constexpr float Foot = 12.0f, Yards = 36.0f;
    struct Case {
        const char* Name;
        engine::ReplayShotFacts Shot;
        ReplayReason Expected;
    };
    // Holed, putt, from the green, from the tee, strokes before, from the pin, to the pin, penalty.
    const Case cases[] = {
        {"an ace", {true, false, false, true, 0, 160 * Yards, 0, false}, ReplayReason::HoleInOne},
        {"a chip-in from the fringe", {true, false, false, false, 2, 12 * Yards, 0, false}, ReplayReason::HoledFromOffGreen},
        {"a holed bunker shot", {true, false, false, false, 1, 25 * Yards, 0, false}, ReplayReason::HoledFromOffGreen},
        {"a 35-foot putt holed", {true, true, true, false, 2, 35 * Foot, 0, false}, ReplayReason::LongPutt},
        {"a 40-foot putt from the fringe", {true, true, false, false, 2, 40 * Foot, 0, false}, ReplayReason::LongPutt},
        {"a 29-foot putt holed", {true, true, true, false, 2, 29 * Foot, 0, false}, ReplayReason::None},
        {"a first putt of a lesson on the green", {true, true, true, false, 0, 10 * Foot, 0, false}, ReplayReason::None},
        {"150 yards to 2 feet", {false, false, false, false, 1, 150 * Yards, 2 * Foot, false}, ReplayReason::CloseFromFarOut},
        {"150 yards to 4 feet", {false, false, false, false, 1, 150 * Yards, 4 * Foot, false}, ReplayReason::None},
        {"80 yards to a foot", {false, false, false, false, 1, 80 * Yards, 1 * Foot, false}, ReplayReason::None},
        {"a long putt stopping an inch short", {false, true, true, false, 1, 40 * Foot, 1, false}, ReplayReason::None},
        {"near the pin after a penalty", {false, false, false, false, 1, 150 * Yards, 2 * Foot, true}, ReplayReason::None},
        {"an ordinary drive", {false, false, false, true, 0, 400 * Yards, 150 * Yards, false}, ReplayReason::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(engine::ChooseReplay(c.Shot), c.Expected);
    }
}

} // namespace
