// A golfer's state in a game: the turn state a record from another machine may change, the
// strokes per hole and the scores built from them, the hole being played and concessions.
#include <gtest/gtest.h>

#include <cstring>

#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/PlayerKinds.h"

namespace {

// A full record as another machine would send it. Every position has its own z value, so a test
// can tell which part was taken and that none landed in the wrong place.
PlayerInformation PeerRecord() {
    PlayerInformation info;
    info.State = 131;
    info.BaseFlags = PlayerFlag_Quitter | PlayerFlag_GoneFromGame | PlayerFlag_FinishedTurn;
    info.HoleNumber = 5;
    info.Strokes = 3;
    info.Engine08 = 0xA1;
    info.Engine10 = 0xB2;
    info.Engine12 = 0xC3;
    info.Engine16 = 0xD4;
    info.PlayerPosition = Position(1.0f, 0.0f, 2.0f);
    info.BodyPosition = Position(3.0f, 0.0f, 4.0f);
    info.WaitPosition = Position(5.0f, 0.0f, 6.0f);
    info.FourthPosition = Position(7.0f, 0.0f, 8.0f);
    // The fourth position is the ball's: its lie comes back through GetBallPosition, where
    // InTheHole reads it.
    info.FourthPosition.SetAttribute(Lie_InTheHole);
    return info;
}

// Flags that differ from those in the peer record, so that a kept set and a replaced set cannot be
// mistaken for each other.
constexpr DWORD LocalFlags = PlayerFlag_Preshot | PlayerFlag_MoveToBall;

} // namespace

TEST(PlayerState, RecordNeverChangesALocalGolfersFlags) {
    const PlayerInformation info = PeerRecord();
    struct Case {
        BYTE type;
        bool takesFlags;
    };
    const Case cases[] = {
        {PlayerType_Human, false},       {PlayerType_Career, false},     {PlayerType_AI, false},
        {PlayerType_AIGroup, false},     {PlayerType_RemoteHuman, true}, {PlayerType_RemoteAI, true},
        {PlayerType_RemoteAIGroup, true},
    };
    for (const Case& c : cases) {
        PlayerReference ref(c.type);
        // Given to remote golfers as well, which shows that the record replaces their flags
        // outright and does not add to them.
        ref->SetBaseFlags(LocalFlags);
        ref->SetCurrentInformation(&info, 0xFFFF);
        DWORD flags = ref->GetBaseFlags().GetMask(0xFFFFFFFFu);
        EXPECT_EQ(flags, c.takesFlags ? info.BaseFlags : LocalFlags) << int(c.type);
        // Everything else of the record is taken either way.
        EXPECT_EQ(ref->GetStrokesThisHole(), 3) << int(c.type);
        EXPECT_EQ(ref->CurrentHoleNumber(), 5) << int(c.type);
        EXPECT_FLOAT_EQ(ref->GetPosition()->z, 2.0f) << int(c.type);
        EXPECT_TRUE(ref->GetBallPosition()->InTheHole()) << int(c.type);
    }
}

TEST(PlayerState, MaskPicksTheParts) {
    const PlayerInformation info = PeerRecord();
    struct Case {
        WORD mask;
        bool flags, strokes, position, body, wait, ball;
    };
    // The mask 0x5F leaves out bit 5 and everything from bit 7 up, and of the parts listed only
    // the wait position then stays behind. A mask of 0 takes nothing.
    const Case cases[] = {
        {0xFFFF, true, true, true, true, true, true},
        {0x5F, true, true, true, true, false, true},
        {PlayerInfo_Position, false, false, true, false, false, false},
        {0, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        PlayerReference ref(PlayerType_RemoteHuman);
        ref->SetCurrentInformation(&info, c.mask);
        EXPECT_EQ(ref->IsQuitter(), c.flags) << c.mask;
        // Each golfer is new, so a value from the record can only be there if the mask let it in.
        EXPECT_EQ(ref->GetStrokesThisHole() == 3, c.strokes) << c.mask;
        EXPECT_EQ(ref->GetPosition()->z == 2.0f, c.position) << c.mask;
        EXPECT_EQ(ref->GetBodyPosition()->z == 4.0f, c.body) << c.mask;
        EXPECT_EQ(ref->GetWaitPosition()->z == 6.0f, c.wait) << c.mask;
        EXPECT_EQ(ref->GetBallPosition()->InTheHole(), c.ball) << c.mask;
    }
    PlayerReference ref(PlayerType_RemoteHuman);
    // A null record is ignored, even with every part asked for.
    ref->SetCurrentInformation(nullptr, 0xFFFF);
}

TEST(PlayerState, HoleAndStrokesOutOfRangeAreNotTaken) {
    struct Case {
        SHORT hole, strokes;
        bool taken;
    };
    // Holes 1 to 19 fit, where 19 stands for the round being over, so 0 and 20 fall just outside.
    // Strokes may be 0 but not negative, and 30000 is too many.
    const Case cases[] = {{5, 3, true}, {0, 3, false}, {20, 3, false}, {-4, 3, false},
                          {5, -1, false}, {5, 30000, false}, {19, 0, true}};
    for (const Case& c : cases) {
        PlayerInformation info = PeerRecord();
        info.HoleNumber = c.hole;
        info.Strokes = c.strokes;
        PlayerReference ref(PlayerType_RemoteHuman);
        ref->SetCurrentInformation(&info, 0xFFFF);
        // Both values have to match for a case to count as taken, so a refused case shows that the
        // pair did not arrive as sent.
        EXPECT_EQ(ref->GetStrokesThisHole() == c.strokes && ref->CurrentHoleNumber() == c.hole, c.taken)
            << c.hole << "/" << c.strokes;
        // The rest of the record is taken anyway.
        EXPECT_FLOAT_EQ(ref->GetPosition()->z, 2.0f);
    }
}

TEST(PlayerState, CommandsCarryTheRecordBetweenGolfers) {
    CGolfKernel kernel;
    CSystemCommand system;
    // The commands find their golfers through this list of selected players, so both handles must
    // be in it before any Select call.
    PlayerReferenceArray* selected = system.GetGameSettings()->GetSelectedPlayers();
    PlayerReference local(PlayerType_Human);
    PlayerReference remote(PlayerType_RemoteHuman);
    local->Pairing(0);
    remote->Pairing(0);
    remote->SetRemoteID(42);
    selected->push_back(&local);
    selected->push_back(&remote);

    // The local golfer's state, read on its machine...
    local->SetBaseFlags(PlayerFlag_Preshot | PlayerFlag_ShotSelection);
    local->SetStrokesThisHole(2);
    local->RunningHoleNumber(9);
    Position spot(11.0f, 0.5f, 12.0f);
    local->UpdatePosition(&spot);
    PlayerCommand reader;
    // Picks the golfer by position in the list; the writer further down finds its golfer by the
    // remote ID instead.
    ASSERT_TRUE(reader.Select(0, 0));
    PlayerInformation info;
    info.State = 77;
    reader.GetCurrentInformation(&info);
    EXPECT_EQ(info.State, 77); // the state is the caller's
    EXPECT_EQ(info.BaseFlags, DWORD(PlayerFlag_Preshot | PlayerFlag_ShotSelection));
    EXPECT_EQ(info.Strokes, 2);
    EXPECT_EQ(info.HoleNumber, 9);

    // ...applied to the golfer that stands for it on the other machine...
    PlayerCommand writer;
    ASSERT_TRUE(writer.SelectRemotePlayer(42));
    // Returns 1 when the record went to a golfer and 0 when the command has none selected, as the
    // last command here shows.
    EXPECT_EQ(writer.SetInformation(&info, 0xFFFF), 1);
    EXPECT_TRUE(remote->ShotSelection());
    EXPECT_EQ(remote->GetStrokesThisHole(), 2);
    EXPECT_FLOAT_EQ(remote->GetPosition()->x, 11.0f);

    // ...but never to a local golfer's flags.
    PlayerInformation peer = PeerRecord();
    // The reader still has the local golfer selected. The call counts as done although his flags
    // are left out of it.
    EXPECT_EQ(reader.SetInformation(&peer, 0xFFFF), 1);
    EXPECT_FALSE(local->IsQuitter());
    EXPECT_TRUE(local->ShotSelection());
    PlayerCommand nobody;
    nobody.SelectRemotePlayer(7);
    EXPECT_EQ(nobody.SetInformation(&peer, 0xFFFF), 0);
    // The list points at handles on the stack, which are destroyed before the kernel is. Emptying
    // it here keeps the kernel from being left with dangling pointers.
    selected->clear();
}

TEST(PlayerState, ScoresFromTheStrokesPerHole) {
    PlayerReference ref(PlayerType_Human);
    CPlayer* p = ref.GetPlayer();
    // Indexed by hole number, with entry 0 unused. Holes 1 to 9 add up to 38 and holes 10 to 18 to
    // 36, so the first round is 74.
    const int strokes[19] = {0, 4, 5, 3, 4, 4, 6, 3, 5, 4, 4, 4, 3, 5, 4, 5, 2, 4, 5};
    for (int hole = 1; hole <= 18; ++hole)
        p->SetStrokesEntry(hole, strokes[hole]);
    // Entries run on from round to round, eighteen to each: hole 20 is the second hole of round 2,
    // whose total is then 7. The writes to 0 and 73 lie outside the four rounds and show up in no
    // total.
    p->SetStrokesEntry(20, 7);
    p->SetStrokesEntry(0, 9);
    p->SetStrokesEntry(73, 9);
    EXPECT_EQ(p->OutScore(), 38);
    EXPECT_EQ(p->InScore(), 36);
    EXPECT_EQ(p->GetAdjustedRoundTotal(1), 74);
    EXPECT_EQ(p->GetAdjustedRoundTotal(2), 7);
    EXPECT_EQ(p->GetAdjustedRoundTotal(0), 0);
    // Rounds count from 1 to 4; a number outside that gives a total of 0.
    EXPECT_EQ(p->GetAdjustedRoundTotal(5), 0);
    EXPECT_EQ(p->GetStrokesEntry(0), 0u);
    p->SetStrokesEntry(5, 70000); // sixteen bits kept
    // 70000 comes back as 4464, the low sixteen bits.
    EXPECT_EQ(p->GetStrokesEntry(5), 70000u & 0xFFFF);

    // The hole being played counts its strokes so far only when asked to.
    p->RunningHoleNumber(19);
    EXPECT_EQ(p->CurrentHoleNumber(), 19);
    // Hole numbers outside the range are dropped and not clamped, so the golfer stays on hole 19.
    p->RunningHoleNumber(20);
    p->RunningHoleNumber(-1);
    EXPECT_EQ(p->CurrentHoleNumber(), 19);
    p->SetStrokesThisHole(2);
    EXPECT_EQ(p->GetAdjustedStrokes(19, false), 0u);
    // Nothing is entered for hole 19 yet, so the 2 comes from the strokes of the hole in play.
    // Hole 3 is not in play and gives its entry even with the same flag.
    EXPECT_EQ(p->GetAdjustedStrokes(19, true), 2u);
    EXPECT_EQ(p->GetAdjustedStrokes(3, true), 3u);
    EXPECT_EQ(p->GetAdjustedStrokes(74, true), 0u);

    // Clears the entries and also the count for the hole in play; without the latter, old strokes
    // would carry over into the next game.
    p->ResetStrokes();
    EXPECT_EQ(p->OutScore() + p->InScore(), 0);
    EXPECT_EQ(p->GetStrokesThisHole(), 0);
}

TEST(PlayerState, ConcessionsPerHole) {
    PlayerReference ref(PlayerType_Human);
    CPlayer* p = ref.GetPlayer();
    EXPECT_FALSE(p->ConcededHoleInRound());
    // ConcedesHole takes no number: it marks the hole the golfer is on, so the running hole has to
    // be set before each call.
    p->RunningHoleNumber(4);
    p->ConcedesHole();
    p->RunningHoleNumber(18);
    p->ConcedesHole();
    p->RunningHoleNumber(19);
    p->ConcedesHole(); // past the last hole: nothing to concede
    EXPECT_TRUE(p->WasHoleConceded(4));
    EXPECT_TRUE(p->WasHoleConceded(18));
    EXPECT_FALSE(p->WasHoleConceded(5));
    // Hole numbers start at 1, so 0 and 40 have no bit of their own and must answer false.
    EXPECT_FALSE(p->WasHoleConceded(0));
    EXPECT_FALSE(p->WasHoleConceded(40));
    EXPECT_TRUE(p->IsConcededHoleOut(4));
    EXPECT_FALSE(p->WasCurrentHoleConceded());
    EXPECT_TRUE(p->ConcededHoleInRound());
    // Hole n is kept in bit n - 1: hole 4 gives 8 and hole 18 gives 131072, together 131080. Hole
    // 19 has added nothing.
    EXPECT_EQ(p->GetConcededValues(), (1 << 3) | (1 << 17));
    // Starting afresh wipes the concessions and puts the golfer back on hole 1.
    p->Initialize();
    EXPECT_FALSE(p->ConcededHoleInRound());
    EXPECT_EQ(p->CurrentHoleNumber(), 1);
}

TEST(PlayerState, ComputerHoleOut) {
    PlayerReference ref(PlayerType_AI);
    auto* ai = dynamic_cast<AIGolfer*>(ref.GetPlayer());
    ai->RunningHoleNumber(6);
    ai->SetStrokesThisHole(4);
    // With true the holing stroke is added first, so 4 becomes 5, and that count is entered for
    // the hole. The ball then lies in the cup and the turn is over.
    ai->ForceHoleOut(true);
    EXPECT_EQ(ai->GetStrokesThisHole(), 5);
    EXPECT_EQ(ai->GetStrokesEntry(6), 5u);
    EXPECT_TRUE(ai->GetBallPosition()->InTheHole());
    EXPECT_TRUE(ai->FinishedTurn());
    ai->RunningHoleNumber(7);
    ai->SetStrokesThisHole(2);
    // With false no stroke is added, and the 2 already played are entered as they stand.
    ai->ForceHoleOut(false);
    EXPECT_EQ(ai->GetStrokesEntry(7), 2u);
}
