/*
 * Checks the records a golfer is made of: statistics, shot state, flags, counters with narrow
 * storage, text fields, clubs and swings, together with the plain position record and the player
 * kinds. The cases concentrate on the edges, such as the first and last valid index, values too
 * wide for their field, text that does not fit and null arguments. Most tests build a golfer, set
 * one aspect and read it back; engine-owned fields are reached through a derived class that makes
 * them public.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "interfaces/GolferKinds.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerRecords.h"

namespace {

// A human golfer whose engine-owned fields a test may set.
class TestGolfer : public HumanPlayer {
public:
    using CPlayer::m_FoundMM;
    using CPlayer::m_HoleStats;
    using CPlayer::m_LastShotType;
    using CPlayer::m_Primed;
    using CPlayer::m_RoundStats;
};

// Makes distinct, non-null addresses that are only ever compared and never dereferenced. They must
// be out of the golfer again before it is destroyed.
PlayerStats* FakeStats(std::uintptr_t n) {
    return reinterpret_cast<PlayerStats*>(n * 16);
}

} // namespace

TEST(PlayerRecords, HoleStatsCountFromTheRoundStatistics) {
    TestGolfer golfer;
    golfer.m_RoundStats = FakeStats(100);
    for (int i = 0; i < 18; ++i)
        golfer.m_HoleStats[i] = FakeStats(i + 1);
    // Number 0 means the whole round and 1 to 18 the holes, so hole n is stored at index n - 1.
    // Anything outside 0 to 18 gives null.
    EXPECT_EQ(golfer.GetHoleStats(0), FakeStats(100));
    EXPECT_EQ(golfer.GetHoleStats(1), FakeStats(1));
    EXPECT_EQ(golfer.GetHoleStats(18), FakeStats(18));
    EXPECT_EQ(golfer.GetHoleStats(19), nullptr);
    EXPECT_EQ(golfer.GetHoleStats(-1), nullptr);
    // A golfer deletes its statistics views: the fakes are taken back first.
    golfer.m_RoundStats = nullptr;
    for (PlayerStats*& hole : golfer.m_HoleStats)
        hole = nullptr;
}

TEST(PlayerRecords, ShotTypesAndShotPhase) {
    TestGolfer golfer;
    golfer.m_LastShotType = static_cast<ShotTypeE>(2);
    // Sets the current and the next shot type together but leaves the last one alone: it stays 2.
    golfer.SetShotType(static_cast<ShotTypeE>(5));
    EXPECT_EQ(golfer.GetShotType(), 5);
    EXPECT_EQ(golfer.GetNextShotType(), 5);
    EXPECT_EQ(golfer.GetLastShotType(), 2);

    // A new golfer starts in the phase after a shot.
    EXPECT_TRUE(golfer.Postshot());
    golfer.SetPreshot();
    EXPECT_TRUE(golfer.Preshot());
    EXPECT_FALSE(golfer.Postshot());
    golfer.SetPostshot();
    EXPECT_TRUE(golfer.Postshot());
}

TEST(PlayerRecords, BaseFlagsKeepTheirNeighbours) {
    TestGolfer golfer;
    golfer.SetBaseFlags(PlayerFlag_Quitter | PlayerFlag_FinishedTurn | PlayerFlag_SuddenDeath);
    EXPECT_TRUE(golfer.IsQuitter());
    EXPECT_TRUE(golfer.FinishedTurn());
    EXPECT_TRUE(golfer.SuddenDeath());
    EXPECT_FALSE(golfer.MustDrop());
    golfer.SetFinishedTurn(false);
    golfer.SetMustDrop(true);
    // The mask keeps all 32 bits, so a flag that was wrongly set or lost anywhere would show.
    EXPECT_EQ(golfer.GetBaseFlags().GetMask(0xFFFFFFFF),
              DWORD(PlayerFlag_Quitter | PlayerFlag_MustDrop | PlayerFlag_SuddenDeath));
}

TEST(PlayerRecords, Primed) {
    struct Case {
        bool found;
        unsigned strokesToPrime;
        bool primed;
        bool expected;
    };
    // Without the find nothing counts as primed. With it, either zero required strokes or the
    // primed mark is enough.
    const Case cases[] = {
        {false, 0, true, false}, {false, 3, true, false}, {true, 0, false, true},
        {true, 3, false, false}, {true, 3, true, true},
    };
    for (const Case& c : cases) {
        TestGolfer golfer;
        golfer.m_FoundMM = c.found;
        golfer.m_Primed = c.primed;
        golfer.SetNumStrokesToPrimedState(c.strokesToPrime);
        EXPECT_EQ(golfer.Primed(), c.expected) << c.found << c.strokesToPrime << c.primed;
    }
}

TEST(PlayerRecords, NarrowFieldsKeepTheirLowBits) {
    TestGolfer golfer;
    golfer.SetStrokesThisHole(70000);
    // The field keeps 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(golfer.GetStrokesThisHole(), 70000 & 0xFFFF);
    golfer.SetTotalScore(-3);
    EXPECT_EQ(golfer.TotalScore(), -3);
    golfer.SetPuttsThisHole(0x1FFFF);
    // Reads as 65535 rather than -1, unlike the total score above, which keeps its sign.
    EXPECT_EQ(golfer.GetPuttsThisHole(), 0xFFFF); // widened without sign
    golfer.SetMulligansLeft(258);
    // This counter is a single byte: 258 - 256 = 2.
    EXPECT_EQ(golfer.GetMulligansLeft(), 2);
    golfer.SetNumStrokesToPrimedState(0x10005);
    // Copied to a local first, because EXPECT_EQ takes its arguments by reference and a packed
    // field cannot be bound that way.
    WORD strokesToPrime = golfer.GetPlayerTraits()->m_NumStrokesToPrimedState; // packed field
    EXPECT_EQ(strokesToPrime, 5);

    golfer.m_StrokesEntries[72] = 0xFFFF;
    // Index 72 is the last one that can be read; beyond either end the accessor answers 0.
    EXPECT_EQ(golfer.GetStrokesEntry(72), 0xFFFFu);
    EXPECT_EQ(golfer.GetStrokesEntry(73), 0u);
    EXPECT_EQ(golfer.GetStrokesEntry(-1), 0u);
}

TEST(PlayerRecords, TextFieldsAreCutAtWholeCharacters) {
    TestGolfer golfer;
    golfer.SetName("A golfer with a name far longer than the field");
    EXPECT_EQ(std::string(golfer.GetName()), std::string("A golfer with a name far longer ").substr(0, 32));
    EXPECT_EQ(std::strlen(golfer.GetName()), 32u);

    // 31 ASCII bytes, then a two-byte character that would end one byte past the field.
    std::string accented = std::string(31, 'x') + "\xC3\xA9";
    // A plain cut after 32 bytes would leave the first half of the two-byte character behind, so
    // the whole character has to go.
    golfer.SetName(accented.c_str());
    EXPECT_EQ(std::string(golfer.GetName()), std::string(31, 'x'));

    // A shorter name leaves nothing of the longer one behind in the field.
    golfer.SetName("Bo");
    EXPECT_STREQ(golfer.GetName(), "Bo");
    // Checks the rest of the field byte by byte, since comparing strings stops at the first zero.
    for (std::size_t i = 2; i < sizeof(golfer.m_Name); ++i)
        EXPECT_EQ(golfer.m_Name[i], 0) << i;

    golfer.SetName(nullptr);
    EXPECT_STREQ(golfer.GetName(), "");
    // The alias falls back on the name, which is empty here as well.
    EXPECT_STREQ(golfer.GetAlias(), "");
    golfer.SetName("Name");
    EXPECT_STREQ(golfer.GetAlias(), "Name"); // no alias: the name shows
    CopyNameToField(golfer.m_Alias, sizeof(golfer.m_Alias), "Ace");
    EXPECT_STREQ(golfer.GetAlias(), "Ace");

    std::string longPath(300, 'p');
    golfer.SetMugShot(longPath.c_str());
    // The path is cut as well, here to 259 characters.
    EXPECT_EQ(std::strlen(golfer.GetMugShot()), 259u);
}

// Clubs are numbered 0 to 63, and marking one outside that range is ignored. Numbers 44 and 63
// would be lost if only 32 bits were kept.
TEST(PlayerRecords, ClubSet) {
    TestGolfer golfer;
    golfer.MarkClubExists(0, true);
    golfer.MarkClubExists(44, true);
    golfer.MarkClubExists(63, true);
    golfer.MarkClubExists(64, true); // no such club
    golfer.MarkClubExists(-1, true);
    EXPECT_EQ(golfer.NumClubs(), 3);
    EXPECT_TRUE(golfer.ClubExists(44));
    EXPECT_FALSE(golfer.ClubExists(43));
    EXPECT_FALSE(golfer.ClubExists(64));
    golfer.MarkClubExists(44, false);
    EXPECT_FALSE(golfer.ClubExists(44));
    EXPECT_EQ(golfer.NumClubs(), 2);
}

TEST(PlayerRecords, GolferKeepsItsOwnSwingCopies) {
    TestGolfer golfer;
    auto swing = std::make_unique<SWINGINFO_MSG>();
    swing->Club = 4;
    golfer.SetSwing(swing.get());
    swing->Club = 9;
    swing.reset(); // the golfer's copy outlives the caller's record
    ASSERT_NE(golfer.GetSwing(), nullptr);
    EXPECT_EQ(golfer.GetSwing()->Club, 4);

    SWINGINFO_MSG next;
    next.Club = 2;
    golfer.SetSwing(&next);
    EXPECT_EQ(golfer.GetSwing()->Club, 2);
    // The source is the record the golfer already owns, so its contents must survive being
    // replaced by themselves.
    golfer.SetSwing(golfer.GetSwing()); // its own record again
    EXPECT_EQ(golfer.GetSwing()->Club, 2);
    golfer.SetLastSwing(&next);
    // Null clears the current swing only; the last swing is a separate copy and stays.
    golfer.SetSwing(nullptr);
    EXPECT_EQ(golfer.GetSwing(), nullptr);
    EXPECT_NE(golfer.GetLastSwing(), nullptr);
}

TEST(PlayerRecords, BaseOfNoGolferIsNull) {
    EXPECT_EQ(GetBase(static_cast<CPlayer*>(nullptr)), nullptr);
    TestGolfer golfer;
    CPlayer* player = &golfer;
    // Compared with a cast of the golfer, because a base class need not start at the same address
    // as the whole object.
    EXPECT_EQ(GetBase(player), static_cast<BasePlayer*>(&golfer));
    // The traits accessor works on the golfer's own traits record.
    EXPECT_EQ(golfer.GetPlayerTraits(), static_cast<PlayerTraits*>(&golfer));
}

// Only the lie stored in FourthPosition decides whether the ball is in the hole; the same
// attribute on PlayerPosition changes nothing. Copies are compared as whole blocks of memory, so
// every byte must be carried over.
TEST(PlayerInformation, CopiesAreExactAndTheHoleTestReadsTheFourthPosition) {
    PlayerInformation info;
    info.State = 143;
    info.Strokes = -2;
    info.Engine12 = 0x12345678;
    info.WaitPosition = Position(1.0f, 2.0f, 3.0f);
    EXPECT_FALSE(info.IsInTheHole());
    info.PlayerPosition.SetAttribute(Lie_InTheHole);
    EXPECT_FALSE(info.IsInTheHole());
    info.FourthPosition.SetAttribute(Lie_InTheHole);
    EXPECT_TRUE(info.IsInTheHole());

    PlayerInformation assigned;
    assigned = info;
    EXPECT_EQ(std::memcmp(&assigned, &info, sizeof(info)), 0);
    PlayerInformation fromPointer(&info);
    EXPECT_EQ(std::memcmp(&fromPointer, &info, sizeof(info)), 0);
    // Building from a null pointer must give exactly the bytes of a default record.
    PlayerInformation empty(static_cast<const PlayerInformation*>(nullptr));
    PlayerInformation fresh;
    EXPECT_EQ(std::memcmp(&empty, &fresh, sizeof(fresh)), 0);
}

TEST(PlayerType, RemoteKindsAreTheLocalKindPlusTen) {
    EXPECT_FALSE(IsRemotePlayerType(PlayerType_Human));
    EXPECT_FALSE(IsRemotePlayerType(PlayerType_Career));
    EXPECT_TRUE(IsRemotePlayerType(PlayerType_RemoteHuman));
    EXPECT_TRUE(IsRemotePlayerType(PlayerType_RemoteAIGroup));
    // The remote range has an upper end: 23 no longer counts as remote.
    EXPECT_FALSE(IsRemotePlayerType(23));
    EXPECT_EQ(LocalPlayerType(PlayerType_RemoteAI), PlayerType_AI);
    EXPECT_EQ(LocalPlayerType(PlayerType_RemoteAIGroup), PlayerType_AIGroup);
    // A kind that is already local is returned unchanged, so callers may convert without testing
    // first.
    EXPECT_EQ(LocalPlayerType(PlayerType_Career), PlayerType_Career);
}
