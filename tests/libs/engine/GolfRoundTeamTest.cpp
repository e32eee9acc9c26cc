// Team play in rounds played through the command objects alone: a pair's choice of its ball
// (here or on another machine) and a team mate's shots; the fixture is GolfRoundTest's.
#include "libs/engine/GolfRoundFixture.h"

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
