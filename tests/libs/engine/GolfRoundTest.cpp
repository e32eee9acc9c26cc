// Rounds played through the command objects alone, as the round's shells drive them: a game
// per pairing, holes started, turns taken by who plays next, swings, flights on the virtual
// clock, drops and hole-outs, holes finished until the end of the round.
#include "libs/engine/GolfRoundFixture.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#include "platform/Files.h"
#include "libs/engine/PlayerAccess.h"
#include "libs/engine/ReplayChoice.h"

TEST_F(GolfRound, AWatchedComputerFoursomePlaysEighteenHolesToAPlausibleCard) {
    AddFoursome();
    const auto cards = PlayRound(1234, true, true);
    ExpectSaneCards(cards);
    vxtest::ExpectGolden("cards/watched-foursome-1234.txt", CardsText(cards));
    // A course's records are the local players' rounds: computer golfers book nothing.
    EXPECT_EQ(m_Kernel->StatsManager()->GetRoundsRecorded(), 0);
}

// Which finished rounds go into the course's statistics file: an 18-hole round of a local
// human, not a computer golfer's, a nine-hole round, a practice round or a replay. The golfer's
// lifetime statistics take every finished round of a local human, nine holes too, and no
// practice or replay.
TEST_F(GolfRound, OnlyALocalHumansFullRoundIsBookedIntoTheCourseRecords) {
    struct Case {
        const char* name;
        BYTE kind;
        int lastHole;
        PLAYGOLFTYPE type;
        bool replay;
        int booked;
        int lifetimeHoles;
    };
    const Case cases[] = {
        {"a local human's 18 holes", PlayerType_Human, 18, PlayGolf_Local, false, 1, 18},
        {"a computer golfer's 18 holes", PlayerType_AI, 18, PlayGolf_Local, false, 0, 0},
        {"nine holes", PlayerType_Human, 9, PlayGolf_Local, false, 0, 9},
        {"a practice round", PlayerType_Human, 18, PlayGolf_Practice, false, 0, 0},
        {"a replay", PlayerType_Human, 18, PlayGolf_Local, true, 0, 0},
    };
    char path[MAX_PATH];
    CourseInfoC::GetStatsFile(path, &QuillonHeath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Settings->FlushSelectedPlayers();
        m_Settings->GameType(c.type);
        m_Settings->LastHoleNumber(c.lastHole);
        m_Settings->SetIsLoadedReplay(c.replay);
        CPlayer* golfer = AddGolfer(c.kind, "Ash");
        ASSERT_NE(golfer->GetStats(), nullptr);
        const int before = m_Kernel->StatsManager()->GetRoundsRecorded();
        randomize(5);
        m_Settings->WatchGroup(-1);
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_EQ(game.StartGame(), 1);
        for (int hole = 0; !game.IsEndOfRound() && hole < 18; ++hole) {
            ASSERT_EQ(game.StartHole(), 1);
            PlayUnseenHole(game);
            ASSERT_EQ(game.FinishHole(), 1);
        }
        ASSERT_EQ(game.EndGame(), 1);
        EXPECT_EQ(m_Kernel->StatsManager()->GetRoundsRecorded() - before, c.booked);
        // The lifetime totals are the round's own figures.
        PlayerStats& lifetime = *golfer->GetStats();
        EXPECT_EQ(lifetime.NumHoles(), c.lifetimeHoles);
        EXPECT_EQ(lifetime.NumRounds(), c.lifetimeHoles > 0 ? 1 : 0);
        if (c.lifetimeHoles > 0) {
            const PlayerStats& round = *golfer->GetRoundStats();
            EXPECT_EQ(lifetime.SaveCounts(), round.SaveCounts());
            int card = 0;
            for (int hole = 1; hole <= c.lastHole; ++hole)
                card += static_cast<int>(golfer->GetStrokesEntry(hole));
            EXPECT_EQ(lifetime.NumStrokes(), card) << "strokes against the card";
        }
    }
    // Only the booked round wrote the file, once, at its end.
    EXPECT_EQ(m_Kernel->StatsManager()->GetFilesWritten(), 1);
    m_Settings->SetIsLoadedReplay(false);
    m_Settings->GameType(PlayGolf_Local);
    CourseStatsData data;
    CourseStats stats(&data);
    ASSERT_TRUE(stats.Load(path));
    EXPECT_EQ(stats.NumRounds(), 1);
    EXPECT_EQ(stats.NumHoles(), 18);
    EXPECT_EQ(stats.TotalPar(), 72);
}

// A statistics file that does not read is kept aside before the next round is booked, never
// written over.
TEST_F(GolfRound, ADamagedCourseStatisticsFileIsKeptAsideBeforeTheNextBooking) {
    char path[MAX_PATH];
    CourseInfoC::GetStatsFile(path, &QuillonHeath);
    std::string native;
    ASSERT_TRUE(platform::ToNativePath(path, native));
    std::filesystem::create_directories(std::filesystem::path(native).parent_path());
    std::filesystem::remove(native + ".damaged");
    { std::ofstream(native, std::ios::binary) << "not statistics"; }
    PlayerStats round;
    ASSERT_TRUE(m_Kernel->StatsManager()->RecordRound(QuillonHeath, round, 72, 7000));
    ASSERT_TRUE(m_Kernel->StatsManager()->SaveRecorded()); // the round's end
    std::ifstream kept(native + ".damaged", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not statistics");
    CourseStatsData data;
    CourseStats stats(&data);
    EXPECT_TRUE(stats.Load(path)) << "the new file holds the booked round";
}

// A career golfer's round achievements come as his holes end, counted over the round's card so
// far: with twelve birdies, four of them eagles, on the holes before, the thirteenth hole earns
// the twelve birdies and the four eagles with their counts, and gives their balls as just won;
// six birdies in a row only when the thirteenth is a birdie too. A practice round earns nothing.
TEST_F(GolfRound, ACareerGolfersRoundAchievementsComeAsHisHolesEnd) {
    for (const bool practice : {false, true}) {
        SCOPED_TRACE(practice ? "practice" : "a local round");
        m_Settings->FlushSelectedPlayers();
        m_Settings->GameType(practice ? PlayGolf_Practice : PlayGolf_Local);
        auto* casey = dynamic_cast<CareerPlayer*>(AddGolfer(PlayerType_Career, "Casey"));
        ASSERT_NE(casey, nullptr);
        randomize(7);
        m_Settings->WatchGroup(-1);
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_EQ(game.StartGame(), 1);
        game.SetHoleNumber(12, false);
        ASSERT_EQ(game.StartHole(), 1);
        ASSERT_EQ(game.GetHoleNumber(), 13);
        CCourse* course = m_Kernel->CourseManager()->GetCourse(-1);
        for (int hole = 1; hole <= 12; ++hole)
            casey->SetStrokesEntry(hole, course->GetHoleLayout(hole)->Par - (hole <= 4 ? 2 : 1));
        PlayUnseenHole(game);
        const int last = static_cast<int>(casey->GetStrokesEntry(13)) - course->GetHoleLayout(13)->Par;
        if (practice) {
            EXPECT_EQ(casey->Earned12BirdiesInRound(), 0);
            EXPECT_EQ(casey->NumTrophyBallsJustWon(), 0);
            continue;
        }
        EXPECT_EQ(casey->Earned12BirdiesInRound(), last <= -1 ? 13 : 12);
        EXPECT_EQ(casey->Earned4EaglesInRound(), last <= -2 ? 5 : 4);
        EXPECT_EQ(casey->Earned6BirdiesInRow(), last <= -1 ? 13 : 0) << "the thirteenth scored " << last;
        EXPECT_EQ(casey->Earned2EaglesInRow(), 0) << "the eagles were on holes 1 to 4";
        ASSERT_GE(casey->NumTrophyBallsJustWon(), 2);
        EXPECT_EQ(casey->GetTrophyBallJustWon(0), 0);
        EXPECT_EQ(casey->GetTrophyBallJustWon(1), 2);
    }
}

TEST_F(GolfRound, AGameNobodyWatchesIsPlayedOutHoleByHole) {
    AddFoursome();
    const auto cards = PlayRound(77, false);
    ExpectSaneCards(cards);
    vxtest::ExpectGolden("cards/unwatched-foursome-77.txt", CardsText(cards));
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

// A ball in the water played again from where its shot was played: the penalty counted once, the
// golfer standing there. A drop the golfer chooses on a ball in play refuses every swing until it
// ends; cancelled it costs nothing, taken it costs a stroke and leaves him by the dropped ball.
TEST_F(GolfRound, AReHitPlaysAgainFromTheShotsSpotAndAChosenDropCostsAStroke) {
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
    const Position start = *casey->GetBallPosition();
    golfer.StartTurn();
    casey->SetLastClub(engine::Club_PitchingWedge);
    casey->SetAimAngleDontRotateBody(engine::HeadingTo(start.GetLocation(), pond));
    meter.SetSwingOverride(38.0f * Yard / (engine::FullCarry(casey, engine::Club_PitchingWedge) * 0.85f), 0.0f);
    ASSERT_TRUE(golfer.Swing(nullptr));
    golfer.WaitForBall();
    ASSERT_TRUE(golfer.IsDropRequired());
    EXPECT_FALSE(golfer.AtBallPosition()) << "a ball in the water is not walked to";

    EXPECT_TRUE(casey->UseReHit());
    EXPECT_FALSE(golfer.IsDropRequired());
    EXPECT_EQ(casey->GetStrokesThisHole(), 2) << "the stroke and its penalty, no more";
    EXPECT_NEAR(engine::GroundDistance(casey->GetBallPosition()->GetLocation(), start.GetLocation()), 0.0f, 0.01f);
    EXPECT_TRUE(golfer.AtBallPosition()) << "the golfer stands at the ball";
    EXPECT_FALSE(casey->UseReHit()) << "no drop is due: nothing to play again";

    golfer.StartTurn();
    ASSERT_EQ(golfer.BeginDrop(), 1);
    EXPECT_TRUE(golfer.IsDropBegun());
    EXPECT_FALSE(golfer.IsDropRequired());
    EXPECT_FALSE(golfer.Swing(nullptr)) << "no swing while a drop is under way";
    golfer.CancelDrop();
    EXPECT_FALSE(golfer.IsDropBegun());
    EXPECT_EQ(casey->GetStrokesThisHole(), 2);

    ASSERT_EQ(golfer.BeginDrop(), 1);
    golfer.PickupBall();
    Position here(start.x + 3.0f * Yard, 0.0f, start.z);
    golfer.MoveBodyDirect(&here);
    golfer.DropBall();
    golfer.FinishDrop();
    EXPECT_FALSE(golfer.IsDropBegun());
    EXPECT_EQ(casey->GetStrokesThisHole(), 3) << "relief the golfer chose costs a stroke";
    EXPECT_TRUE(casey->GetBallPosition()->Playable());
    EXPECT_TRUE(golfer.AtBallPosition()) << "the golfer stands by the dropped ball";
    casey->ClickMeter(nullptr);
}

// A game saved while a drop is due, read back by a new kernel (the next run of the program), goes
// on with the lost stroke as the round knew it: a re-hit plays again from where the stroke was
// played and a drop goes where the rules put it, for a ball in the pond and one out of bounds. A
// golfer whose file could not say where his stroke was played (a file of the second version
// leaves it unknown, SavedGameGolfersTest) gets no re-hit, and his drop is still taken.
TEST_F(GolfRound, AGameSavedWithADropDueGoesOnWithItsLostStroke) {
    struct Case {
        const char* Name;
        bool OutOfBounds;
        bool StrokeKnown;
        bool ReHit; // else the drop by the rules
    };
    const Case cases[] = {
        {"pond, re-hit", false, true, true},
        {"pond, drop", false, true, false},
        {"out of bounds, drop", true, true, false},
        {"pond, stroke unknown", false, false, false},
    };
    const APosition pond(-738.0f * Yard, 0.0f, 474.0f * Yard);
    const std::string file = (vxtest::MakeTempDir("drop-due") / "drop.zsg").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh kernel for each case, as a program starts.
        m_Settings->FlushSelectedPlayers();
        m_Kernel.reset();
        m_Kernel = std::make_unique<CGolfKernel>();
        m_Settings = CSystemCommand().GetGameSettings();
        m_Settings->CourseGuid(QuillonHeath);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(18);
        m_Settings->WindSpeed(static_cast<WINDSPEED>(0));
        CPlayer* casey = AddGolfer(PlayerType_Human, "Casey");
        TriClickMeter meter(nullptr, 100.0f, CPoint(0, 0));
        casey->ClickMeter(&meter);
        CGameCommand game;
        StartWatchedGame(game, 2); // hole 3 and its pond
        ASSERT_FALSE(HasFatalFailure());
        PlayerCommand golfer;
        ASSERT_TRUE(golfer.Select(0, 0));
        Position spot(pond.x + 38.0f * Yard, 0.0f, pond.z);
        golfer.MoveBall(&spot);
        const Position start = *casey->GetBallPosition();
        golfer.StartTurn();
        if (c.OutOfBounds) {
            casey->SetLastClub(engine::Club_Driver);
            casey->SetAimAngleDontRotateBody(0.0f);
            meter.SetSwingOverride(1.0f, 0.0f);
        } else {
            casey->SetLastClub(engine::Club_PitchingWedge);
            casey->SetAimAngleDontRotateBody(engine::HeadingTo(start.GetLocation(), pond));
            meter.SetSwingOverride(38.0f * Yard / (engine::FullCarry(casey, engine::Club_PitchingWedge) * 0.85f), 0.0f);
        }
        ASSERT_TRUE(golfer.Swing(nullptr));
        golfer.WaitForBall();
        ASSERT_TRUE(golfer.IsDropRequired());
        ASSERT_EQ(casey->GetBallPosition()->OutOfBounds(), c.OutOfBounds);
        ASSERT_EQ(casey->GetBallPosition()->InWater(), !c.OutOfBounds);
        ASSERT_TRUE(m_Settings->SaveToFile(file.c_str(), true));
        casey->ClickMeter(nullptr);

        // The next run: the saved game is loaded and its hole taken up.
        m_Settings->FlushSelectedPlayers();
        m_Kernel.reset();
        m_Kernel = std::make_unique<CGolfKernel>();
        m_Settings = CSystemCommand().GetGameSettings();
        ASSERT_TRUE(m_Settings->LoadFromFile(file.c_str(), false));
        ASSERT_EQ(m_Settings->GetSelectedPlayers()->size(), 1u);
        casey = m_Settings->GetSelectedPlayers()->front()->GetPlayer();
        ASSERT_TRUE(PlayerAccess::SavedStrokeFrom(*casey).IsValid()) << "the file keeps where the stroke was played";
        if (!c.StrokeKnown)
            PlayerAccess::SetSavedStroke(*casey, Position(), Position(), 0);
        CGameCommand resumed;
        ASSERT_EQ(resumed.Create(0), 0);
        ASSERT_EQ(resumed.StartGame(), 1);
        ASSERT_EQ(resumed.ResumeHole(), 1);
        ASSERT_EQ(resumed.GetHoleNumber(), 3);
        PlayerCommand restored;
        ASSERT_TRUE(restored.Select(0, 0));
        restored.StartTurn();
        ASSERT_TRUE(restored.IsDropRequired());
        EXPECT_EQ(casey->GetStrokesThisHole(), 2) << "the stroke and its penalty";
        EXPECT_EQ(casey->CanReHit(), c.StrokeKnown);

        if (c.ReHit) {
            ASSERT_TRUE(casey->UseReHit());
            EXPECT_NEAR(engine::GroundDistance(casey->GetBallPosition()->GetLocation(), start.GetLocation()), 0.0f,
                        0.01f)
                << "played again from where the stroke was played, not from the water";
            EXPECT_TRUE(restored.AtBallPosition());
        } else {
            if (!c.StrokeKnown) {
                EXPECT_FALSE(casey->UseReHit()) << "no re-hit from a spot nobody knows";
            }
            TakeDrop(restored);
            const Position dropped = *casey->GetBallPosition();
            EXPECT_TRUE(dropped.Playable());
            if (c.OutOfBounds) {
                EXPECT_NEAR(engine::GroundDistance(dropped.GetLocation(), start.GetLocation()), 0.0f, 0.01f)
                    << "out of bounds goes back where the stroke was played";
            } else if (c.StrokeKnown) {
                EXPECT_LT(engine::GroundDistance(dropped.GetLocation(), start.GetLocation()),
                          engine::GroundDistance(pond, start.GetLocation()))
                    << "dropped on the side the shot came from";
            }
        }
        EXPECT_FALSE(restored.IsDropRequired());
        EXPECT_EQ(casey->GetStrokesThisHole(), 2) << "nothing more than the penalty";
    }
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

// A skins hole won adds its worth, and the worth carried to it, to the winner's winnings. Neither
// sum wraps: the holes at the most a hole may be worth, and winnings near the most an int holds
// (a golfer's file may say so), stop at that most.
TEST_F(GolfRound, SkinsWonAreAddedToTheWinningsWithoutWrappingAround) {
    AddGolfer(PlayerType_AI, "Ash");
    AddGolfer(PlayerType_AI, "Birch");
    m_Settings->TypeOfPlay(TypeOfPlay_Skins);
    m_Settings->WatchGroup(-1);
    for (int hole = 1; hole <= 18; ++hole)
        m_Settings->SkinValue(hole, CGameSettings::MaxSkinValue);
    randomize(5);
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    const int rich = INT_MAX - 10;
    for (int i = 0; i < 2; ++i)
        game.GetPlayer(i)->SetWinnings(rich);
    int winner = -1;
    for (int hole = 1; hole <= 18 && winner < 0; ++hole) {
        ASSERT_EQ(game.StartHole(), 1);
        const int carried = game.GetSkinsThisHole();
        EXPECT_EQ(game.GetSkinsValueThisHole(), carried * CGameSettings::MaxSkinValue) << "the hole's worth and the worth carried to it";
        PlayUnseenHole(game);
        ASSERT_EQ(game.FinishHole(), 1);
        for (int i = 0; i < 2; ++i)
            if (game.GetPlayer(i)->GetWinnings() != rich)
                winner = i;
    }
    ASSERT_GE(winner, 0) << "a hole of the round was won";
    EXPECT_EQ(game.GetPlayer(winner)->GetWinnings(), INT_MAX);
    EXPECT_EQ(game.GetPlayer(1 - winner)->GetWinnings(), rich);
}

// A points game totals points by each hole against par (two for a par, none for a double bogey
// or worse), so that the higher total, which wins it, is the better round; stroke play totals the
// strokes to par.
TEST_F(GolfRound, APointsGameTotalsPointsAndStrokePlayStrokesToPar) {
    AddGolfer(PlayerType_AI, "Ash");
    AddGolfer(PlayerType_AI, "Birch");
    struct Case {
        TYPEOFPLAY play;
        int (*expected)(int toPar);
    };
    const Case cases[] = {
        {TypeOfPlay_1, [](int toPar) { return toPar; }},
        {TypeOfPlay_3, [](int toPar) { return std::max(0, 2 - toPar); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        m_Settings->TypeOfPlay(c.play);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(2);
        m_Settings->WatchGroup(-1);
        randomize(7);
        CGameCommand game;
        game.Create(0);
        ASSERT_EQ(game.StartGame(), 1);
        CCourse* course = m_Kernel->CourseManager()->GetCourse(-1);
        ASSERT_NE(course, nullptr);
        for (int hole = 1; hole <= 2; ++hole) {
            ASSERT_EQ(game.StartHole(), 1);
            PlayUnseenHole(game);
            game.FinishHole();
        }
        for (int i = 0; i < 2; ++i) {
            CPlayer* golfer = game.GetPlayer(i);
            int expected = 0;
            for (int hole = 1; hole <= 2; ++hole)
                expected += c.expected(static_cast<int>(golfer->GetStrokesEntry(hole)) -
                                       course->GetHoleLayout(hole)->Par);
            EXPECT_EQ(golfer->TotalScore(), expected) << golfer->GetName();
        }
    }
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
