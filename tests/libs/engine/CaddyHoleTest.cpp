// Holes (tees, pins, par, hazards, the nearest fairway) and the caddies that choose clubs
// from them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "interfaces/Caddy.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/PlayerAccess.h"

namespace {

constexpr float Yards = 36.0f;

// A par 4 running up the z axis: tee 0 at the origin, pins 380 and 400 yards away, a
// fairway from 200 to 350 yards, water to its right.
std::unique_ptr<CHole> MakeHole() {
    auto hole = std::make_unique<CHole>(7, 4, 11);
    hole->SetTeePosition(static_cast<TeeType>(0), APosition(0.0f, 0.0f, 0.0f));
    hole->SetTeePosition(static_cast<TeeType>(2), APosition(0.0f, 0.0f, 30.0f * Yards));
    hole->AddPinPosition(APosition(0.0f, 0.0f, 400.0f * Yards));
    hole->AddPinPosition(APosition(0.0f, 0.0f, 380.0f * Yards));
    hole->AddArea({-20.0f * Yards, 200.0f * Yards, 20.0f * Yards, 350.0f * Yards, Lie_InFairway});
    hole->AddArea({25.0f * Yards, 150.0f * Yards, 60.0f * Yards, 300.0f * Yards, Lie_InWater});
    return hole;
}

} // namespace

TEST(Hole, TeesPinsAndLengths) {
    auto hole = MakeHole();
    EXPECT_EQ(hole->GetHoleNumber(), 7);
    EXPECT_EQ(hole->Par(), 4u);
    EXPECT_EQ(hole->Handicaps(), 11u);
    EXPECT_EQ(hole->TotalYards(static_cast<TeeType>(0)), 400u);
    EXPECT_EQ(hole->TotalYards(static_cast<TeeType>(2)), 370u);
    EXPECT_EQ(hole->TeePosition(static_cast<TeeType>(1)), nullptr);
    EXPECT_EQ(hole->TotalYards(static_cast<TeeType>(1)), 0u);
    EXPECT_EQ(hole->TeePosition(static_cast<TeeType>(9)), nullptr);

    hole->SetPinInHole(false);
    EXPECT_FALSE(hole->PinInHole());
    hole->SetPin(1);
    EXPECT_EQ(hole->PinNumber(), 1u);
    EXPECT_TRUE(hole->PinInHole());
    EXPECT_EQ(hole->TotalYards(static_cast<TeeType>(0)), 380u);
    hole->SetPin(2); // a place the hole does not have
    EXPECT_EQ(hole->PinNumber(), 1u);

    // Placements go through every place in turn.
    hole->PinPlacement();
    EXPECT_EQ(hole->PinNumber(), 0u);
    hole->PinPlacement();
    EXPECT_EQ(hole->PinNumber(), 1u);
    hole->PinPlacement();
    EXPECT_EQ(hole->PinNumber(), 0u);

    CHole bare;
    EXPECT_EQ(bare.PinPosition(), nullptr);
    bare.PinPlacement();
    EXPECT_EQ(bare.TotalYards(static_cast<TeeType>(0)), 0u);

    // A copy keeps everything, containers included.
    CHole copy(*hole);
    EXPECT_EQ(copy.TotalYards(static_cast<TeeType>(2)), hole->TotalYards(static_cast<TeeType>(2)));
    EXPECT_EQ(*copy.PinPosition(), *hole->PinPosition());
}

TEST(Hole, HazardsAndTheNearestFairway) {
    auto hole = MakeHole();
    struct Case {
        const char* name;
        float x, z;
        DWORD lie;
        bool hazard;
        float fairwayX, fairwayZ;
    };
    const Case cases[] = {
        {"in the water area", 40, 250, Lie_InRough, true, 20, 250},
        {"water lie anywhere", 0, 50, Lie_InWater, true, 0, 200},
        {"out of bounds", -80, 260, Lie_OutOfBounds, true, -20, 260},
        {"in the rough", -30, 100, Lie_InRough, false, -20, 200},
        {"on the fairway", 5, 300, Lie_InFairway, false, 5, 300},
    };
    for (const Case& c : cases) {
        Position p(c.x * Yards, 1.0f, c.z * Yards);
        p.SetAttribute(c.lie);
        EXPECT_EQ(hole->CheckHazard(&p), c.hazard) << c.name;
        Position moved = hole->MovePositionToFairway(p);
        EXPECT_FLOAT_EQ(moved.x, c.fairwayX * Yards) << c.name;
        EXPECT_FLOAT_EQ(moved.z, c.fairwayZ * Yards) << c.name;
        EXPECT_FLOAT_EQ(moved.y, 1.0f) << c.name;
        EXPECT_TRUE(moved.InFairway()) << c.name;
        EXPECT_FALSE(moved.IsThis(Lie_InWater | Lie_InRough | Lie_OutOfBounds)) << c.name;
    }
    EXPECT_FALSE(hole->CheckHazard(nullptr));

    // A hole without a fairway leaves the position as it is.
    CHole bare(1, 3, 1);
    Position rough(1.0f, 2.0f, 3.0f);
    rough.SetAttribute(Lie_InRough);
    Position same = bare.MovePositionToFairway(rough);
    EXPECT_TRUE(same.InRough());
    EXPECT_FLOAT_EQ(same.z, 3.0f);
}

TEST(Caddy, ChoosesTheShortestClubThatReaches) {
    auto hole = MakeHole();
    PlayerReference ref(PlayerType_Human);
    CPlayer* golfer = ref.GetPlayer();
    for (int club : {0, 4, 8, 12, 14, 16, 18})
        golfer->MarkClubExists(club, true);
    PlayerAccess::SetCurrentHole(*golfer, hole.get());
    golfer->Initialize();
    ClubCaddie* caddie = golfer->GetCaddie();
    ASSERT_NE(caddie, nullptr);
    EXPECT_EQ(caddie->GetPlayer(), golfer);

    // Carries of an average golfer: 0 driver 250, 4 wood 200, 8 iron 175, 12 iron 135,
    // 14 pitching wedge 115, 16 sand wedge 85; 18 the putter.
    struct Case {
        float yardsToPin;
        DWORD lie;
        int club;
    };
    const Case cases[] = {
        {390, Lie_OnTheTee, 0}, // beyond every club: the longest
        {240, Lie_InFairway, 0},
        {190, Lie_InFairway, 4},
        {175, Lie_InFairway, 8},
        {120, Lie_InFairway, 12},
        {60, Lie_InRough, 16},
        {5, Lie_OnGreen, 18},
    };
    for (const Case& c : cases) {
        Position ball(0.0f, 0.0f, 400.0f * Yards - c.yardsToPin * Yards);
        ball.SetAttribute(c.lie);
        golfer->UpdateBallPosition(&ball);
        EXPECT_EQ(caddie->ChooseClub(), c.club) << c.yardsToPin;
        EXPECT_EQ(caddie->GetSuggestedShotType(), ShotType_Full) << c.yardsToPin;
    }

    EXPECT_EQ(caddie->GetMaxClubDistance(8), 175);
    EXPECT_EQ(caddie->GetMaxClubDistance(9), 0); // not in the bag
    EXPECT_EQ(caddie->ChooseShotType(9), ShotType_None);
    EXPECT_EQ(caddie->ChooseShotClub(static_cast<ShotTypeE>(ShotType_Spin)), 16);
    caddie->ChangeClub(9);
    EXPECT_NE(golfer->GetLastClub(), 9);
    caddie->ChangeClub(12);
    EXPECT_EQ(golfer->GetLastClub(), 12);

    // A copied caddie suggests the same shot type for the same golfer.
    ClubCaddie copy(*caddie);
    EXPECT_EQ(copy.GetSuggestedShotType(), caddie->GetSuggestedShotType());
    EXPECT_EQ(copy.GetPlayer(), golfer);
    PlayerAccess::SetCurrentHole(*golfer, nullptr);
}

TEST(Caddy, ProfessionalsAndGolfersWithoutClubs) {
    PlayerReference ai(PlayerType_AI);
    ai->MarkClubExists(0, true);
    ai->Initialize();
    auto* pro = dynamic_cast<ProCaddie*>(ai->GetCaddie());
    ASSERT_NE(pro, nullptr);
    // The golfer's own carry (250 yards times its ability's factor), a professional's at most.
    EXPECT_EQ(pro->GetMaxClubDistance(0), static_cast<int>(std::lround(250.0f * ai->GetAbilityFactor())));
    EXPECT_FLOAT_EQ(pro->GetMaxProDistance(), 250.0f * 1.15f);
    EXPECT_FLOAT_EQ(pro->GetMaxClubPower(0), 1.0f);

    Caddy none;
    EXPECT_EQ(none.GetPlayer(), nullptr);
    EXPECT_EQ(none.ChooseClub(), -1);
    EXPECT_EQ(none.GetMaxClubDistance(0), 0);
    // A bag that names no club holds them all, as the shot model plays it: the caddie gives
    // their carries and chooses among them.
    PlayerReference empty(PlayerType_Human);
    ASSERT_EQ(empty->NumClubs(), 0);
    Caddy bagless(empty.GetPlayer());
    EXPECT_GT(bagless.GetMaxClubDistance(0), 0);
    EXPECT_GT(bagless.GetMaxClubDistance(17), 0);
    EXPECT_GE(bagless.ChooseClub(), 0);
}
