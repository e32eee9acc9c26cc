/*
 * Encodes golfers to bytes in memory, reads them back and compares the two, then breaks chosen
 * bytes and checks which result the decoder gives. The layout the tests rely on is a 20-byte
 * header (tag at 0, version at 4, kind at 8, body size at 12, checksum at 16), then the body, then
 * a statistics part with a check of its own. A damaged body refuses the whole file, while a
 * damaged statistics part costs just the statistics. Damage meant for the checks behind the
 * checksum has to be resealed after the last edit, or the decoder stops at BadChecksum.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/GolferLook.h"
#include "interfaces/Stats.h"
#include "libs/engine/PlayerFile.h"
#include "common/TestSupport.h"

namespace {

constexpr std::size_t HeaderSize = 20;

// Gives a golfer distinctive traits, positions and scores.
void FillBase(CPlayer& p) {
    p.SetName("Morgan Quill");
    CopyNameToField(p.m_Alias, sizeof(p.m_Alias), "MQ");
    p.SetMugShot("data\\players\\mq.dds");
    p.SetControlMethod(ControlMethod2048);
    p.SetNationality(static_cast<NATIONALITY>(1));
    p.SetModelScale(1.05f);
    p.SetSpecialAbility(0x14);
    p.MarkClubExists(3, true);
    // Club 40 lies past the 32 bits of a single DWORD, so the human round trip, which asks for it
    // again, also covers clubs beyond the first 32.
    p.MarkClubExists(40, true);
    p.GetBodyTable().Flags = tagGolferBody::MaleFlag | 0x3;
    p.m_Position = Position(10.0f, 1.0f, -5.0f);
    p.m_Position.SetAttribute(Lie_InRough);
    p.SetTotalScore(-6);
    p.SetWinnings(4200);
    // The entries repeat 0 to 6 (entry 9 holds 2, entry 72 holds 2), so a shift by one entry would
    // change the values, which a constant fill would hide.
    for (int i = 0; i < 73; ++i)
        p.m_StrokesEntries[i] = static_cast<WORD>(i % 7);
    // Index 17 is the eighteenth hole, so a value lands behind seventeen other records and not
    // just in the first one.
    p.m_HoleRecords[17].m_Block[133] = 0x5A;
    p.m_HoleRecords[17].m_Positions[6] = Position(1.0f, 2.0f, 3.0f);
    p.m_Violations = 2;
}

// Uses EXPECT because gtest's ASSERT macros need a void function. A failed encode or decode
// therefore still returns, with a null golfer, and callers have to test the pointer before using
// it.
std::unique_ptr<CPlayer> RoundTrip(const CPlayer& player) {
    std::vector<BYTE> bytes;
    EXPECT_TRUE(EncodePlayerFile(player, bytes));
    std::unique_ptr<CPlayer> loaded;
    EXPECT_EQ(DecodePlayerFile(bytes.data(), bytes.size(), loaded), PlayerFileResult::Ok);
    return loaded;
}

// Compares raw bytes, so a float must come back bit for bit and padding counts as well. It covers
// BasePlayer alone; what a human, career or computer golfer adds is checked separately in the
// tests.
void ExpectSameBase(const CPlayer& a, const CPlayer& b) {
    EXPECT_EQ(std::memcmp(a.GetBase(), b.GetBase(), sizeof(BasePlayer)), 0);
}

// Standard CRC-32 of the first 16 header bytes and the body (the statistics part after it has
// its own check).
DWORD FileCrc(const std::vector<BYTE>& file) {
    DWORD crc = 0xFFFFFFFFu;
    DWORD body = 0;
    // Needs at least 16 bytes in the file, because the body size is read from offset 12 without a
    // length check.
    std::memcpy(&body, file.data() + 12, 4);
    // The smaller of the two ends is taken so that a size field larger than the file cannot run
    // the loop past the vector.
    const std::size_t end = std::min<std::size_t>(file.size(), HeaderSize + body);
    for (std::size_t i = 0; i < end; ++i) {
        // Bytes 16 to 19 hold the checksum itself. Leaving them out lets the same function serve
        // both to verify a file and to seal one.
        if (i >= 16 && i < HeaderSize)
            continue;
        crc ^= file[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// Fixes the checksum of a damaged file, so that only the damage itself is found.
void Reseal(std::vector<BYTE>& file) {
    // The sum covers the version, kind and size fields too, so this has to come after edits to the
    // header as well as to the body. The statistics part lies outside the sum and needs no
    // resealing.
    DWORD crc = FileCrc(file);
    std::memcpy(file.data() + 16, &crc, 4);
}

using vxtest::PutDword;

// Where the checked body ends (the golfer's statistics part follows it).
std::size_t BodyEnd(const std::vector<BYTE>& file) {
    DWORD size = 0;
    std::memcpy(&size, file.data() + 12, 4);
    return HeaderSize + size;
}

} // namespace

// Fields are set on the concrete kinds and read back mostly through their getters, so both the
// stored bytes and the way the loaded golfer interprets them are checked.
TEST(PlayerFile, HumanAndCareerGolfersRoundTrip) {
    PlayerReference human(PlayerType_Human);
    FillBase(*human.GetPlayer());
    auto* h = dynamic_cast<HumanPlayer*>(human.GetPlayer());
    h->m_HumanRecord.Clubs.Data[119] = 0x77;
    h->m_MagnetSwingPower = 0.75f;
    auto loadedHuman = RoundTrip(*h);
    ASSERT_NE(loadedHuman, nullptr);
    EXPECT_EQ(loadedHuman->GetPlayerType(), PlayerType_Human);
    ExpectSameBase(*loadedHuman, *h);
    auto* lh = dynamic_cast<HumanPlayer*>(loadedHuman.get());
    EXPECT_EQ(lh->GetClubStats()->Data[119], 0x77);
    EXPECT_FLOAT_EQ(lh->GetMagnetSwingPower(), 0.75f);
    EXPECT_TRUE(lh->IsMale());
    EXPECT_EQ(lh->GetControlMethod(false), DWORD(ControlMethod2048));
    EXPECT_TRUE(lh->ClubExists(40));
    EXPECT_STREQ(lh->GetAlias(), "MQ");

    PlayerReference careerRef(PlayerType_Career);
    auto* c = dynamic_cast<CareerPlayer*>(careerRef.GetPlayer());
    FillBase(*c);
    c->Sponsor(12);
    c->IsCreatedPro(true);
    c->SetBestCupRank(-1);
    c->HasShotType(static_cast<LESSONTYPE>(9), true);
    c->InformedAboutFlop(true);
    c->TTWonFirstEvent(true);
    c->SetTrophyJustWon(static_cast<TROPHIES>(4));
    c->m_TrophyBallsJustWon = {static_cast<TROPHYBALLS>(2), static_cast<TROPHYBALLS>(5)};
    c->KeepEarned(Achievement_Drive350, 362);
    // 70000 does not fit in 16 bits, and the loaded golfer is expected to report 65535, the
    // largest such value, where a plain cut to 16 bits would give 4464.
    c->KeepEarned(Achievement_Putt50, 70000); // held to what the file keeps
    // An empty text between two others shows that a zero length does not end the list. The last
    // one is UTF-8 with 5 bytes for 4 characters, so a length counted in characters would lose a
    // byte.
    c->m_CareerTexts8 = {"first", "", std::string("caf\xC3\xA9")};
    c->m_CareerList7 = {1, 0xFFFFFFFF};
    c->m_CareerList10.push_back({});
    c->m_CareerList10.back()[15] = 9;
    auto loadedCareer = RoundTrip(*c);
    ASSERT_NE(loadedCareer, nullptr);
    auto* lc = dynamic_cast<CareerPlayer*>(loadedCareer.get());
    ASSERT_NE(lc, nullptr);
    ExpectSameBase(*lc, *c);
    EXPECT_EQ(lc->Sponsor(), 12);
    EXPECT_TRUE(lc->IsCreatedPro());
    EXPECT_EQ(lc->BestCupRank(), -1);
    EXPECT_TRUE(lc->InformedAboutPowerTee()); // through the owned shot type 9
    EXPECT_TRUE(lc->InformedAboutFlop());
    EXPECT_TRUE(lc->TTWonFirstEvent());
    EXPECT_EQ(lc->GetTrophyJustWon(), 4);
    EXPECT_EQ(lc->NumTrophyBallsJustWon(), 2);
    EXPECT_EQ(lc->m_TrophyBallsJustWon[1], 5);
    EXPECT_EQ(lc->EarnedDrive350(), 362) << "the figure an achievement was earned with stays";
    EXPECT_EQ(lc->EarnedPutt50(), 65535);
    // An achievement that was not earned reads as 0, which also shows that the two figures above
    // did not spill into a neighbouring one.
    EXPECT_EQ(lc->EarnedPutt20(), 0);
    EXPECT_EQ(lc->m_CareerTexts8, c->m_CareerTexts8);
    EXPECT_EQ(lc->m_CareerList7, c->m_CareerList7);
    EXPECT_EQ(lc->m_CareerList10, c->m_CareerList10);
}

TEST(PlayerFile, ComputerGolfersAndGroupsRoundTrip) {
    PlayerReference aiRef(PlayerType_AI);
    auto* ai = dynamic_cast<AIGolfer*>(aiRef.GetPlayer());
    FillBase(*ai);
    ai->SetGroup("Quorvane Tour");
    ai->GetAIAbility()->m_Values.Ability.AverageDistance = 10080.0f;
    ai->GetAIAbility()->m_Values.Ability.Learning = 1;
    ai->GetAIAbility()->m_Values.Engine[51] = 0x42;
    auto loaded = RoundTrip(*ai);
    // The cast of a null pointer gives null, so the assertion below catches a failed load as well
    // as a golfer of the wrong kind.
    auto* la = dynamic_cast<AIGolfer*>(loaded.get());
    ASSERT_NE(la, nullptr);
    ExpectSameBase(*la, *ai);
    EXPECT_STREQ(la->GetGroup(), "Quorvane Tour");
    EXPECT_FLOAT_EQ(la->GetAverageDistance(), 10080.0f);
    EXPECT_TRUE(la->IsLearning());
    EXPECT_EQ(la->GetAIAbility()->m_Values.Engine[51], 0x42);

    // The group gets just a name, without FillBase, so this also covers a record left mostly as it
    // was constructed.
    PlayerReference group(PlayerType_AIGroup);
    group->SetName("Pros");
    auto loadedGroup = RoundTrip(*group.GetPlayer());
    ASSERT_NE(loadedGroup, nullptr);
    EXPECT_TRUE(loadedGroup->IsAIGroup());
    EXPECT_STREQ(loadedGroup->GetName(), "Pros");
}

TEST(PlayerFile, RemoteGolfersAreNeverSaved) {
    for (BYTE type : {PlayerType_RemoteHuman, PlayerType_RemoteAI, PlayerType_RemoteAIGroup}) {
        PlayerReference remote(type);
        // The buffer starts with three bytes so that the empty check below proves the encoder
        // clears it on refusal; an empty one would pass either way.
        std::vector<BYTE> bytes{1, 2, 3};
        EXPECT_FALSE(EncodePlayerFile(*remote.GetPlayer(), bytes)) << int(type);
        EXPECT_TRUE(bytes.empty());
    }
}

// Each case changes one thing in a valid career file and names the result expected. Together they
// fix the order of the checks: size, tag and version are judged before the checksum, and the kind
// and the records after it.
TEST(PlayerFile, DamagedFilesAreRefused) {
    PlayerReference careerRef(PlayerType_Career);
    FillBase(*careerRef.GetPlayer());
    dynamic_cast<CareerPlayer*>(careerRef.GetPlayer())->m_CareerTexts8 = {"text"};
    std::vector<BYTE> good;
    ASSERT_TRUE(EncodePlayerFile(*careerRef.GetPlayer(), good));
    const std::size_t body = HeaderSize;
    const std::size_t name = body + 4;
    // Body: BasePlayer, the human section (512 bytes) and the career section (253 bytes), each
    // after its size; then the career lists, the first being the trophy balls.
    const std::size_t humanSize = body + 4 + sizeof(BasePlayer);
    // The lists start 4 + 512 + 4 + 253 = 773 bytes after the human section's size field. A change
    // to either section's size moves this offset, and the list cases below would then damage other
    // bytes.
    const std::size_t trophyCount = humanSize + 4 + 512 + 4 + 253;

    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        PlayerFileResult expected;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, PlayerFileResult::Truncated});
    // 19 bytes is one short of the 20-byte header.
    cases.push_back({"header cut short", std::vector<BYTE>(good.begin(), good.begin() + 19), PlayerFileResult::Truncated});
    const std::ptrdiff_t bodyEnd = static_cast<std::ptrdiff_t>(BodyEnd(good));
    // The cut is made one byte before the end of the body and not of the file, because a file that
    // loses bytes from its statistics part alone still loads.
    cases.push_back({"body cut short", std::vector<BYTE>(good.begin(), good.begin() + bodyEnd - 1), PlayerFileResult::Truncated});
    // Before the statistics part nothing may follow the body.
    std::vector<BYTE> extra(good.begin(), good.begin() + bodyEnd);
    // Under version 3 bytes after the body are read as statistics, so the version has to go down
    // to 2 for the extra byte to count as an error. That byte lies beyond the summed range, so the
    // length rule has to find it.
    PutDword(extra, 4, 2);
    extra.push_back(0);
    Reseal(extra);
    cases.push_back({"bytes after the body of a version 2 file", extra, PlayerFileResult::BadRecord});
    std::vector<BYTE> magic = good;
    magic[0] = 'Z';
    cases.push_back({"not a golfer file", magic, PlayerFileResult::BadMagic});
    std::vector<BYTE> version = good;
    // Not resealed on purpose: the version is part of the checksum, so getting BadVersion and not
    // BadChecksum shows that the version is looked at first.
    PutDword(version, 4, 4);
    cases.push_back({"later version", version, PlayerFileResult::BadVersion});
    DWORD stored = 0;
    std::memcpy(&stored, good.data() + 16, 4);
    // Ties the test's own checksum to the encoder's. If they differed, the resealed cases would
    // stop at BadChecksum and never reach the check they are meant for.
    ASSERT_EQ(FileCrc(good), stored);
    std::vector<BYTE> flipped = good;
    // Turns the 'g' of "Morgan" into 'G'. The name is still valid text, so nothing but the
    // checksum can notice.
    flipped[name + 3] ^= 0x20;
    cases.push_back({"damaged byte", flipped, PlayerFileResult::BadChecksum});
    std::vector<BYTE> kindByte = good;
    kindByte[8] = PlayerType_AI;
    cases.push_back({"damaged kind", kindByte, PlayerFileResult::BadChecksum});
    std::vector<BYTE> kind = good;
    kind[8] = PlayerType_RemoteHuman;
    Reseal(kind);
    cases.push_back({"remote kind", kind, PlayerFileResult::BadKind});
    std::vector<BYTE> unterminated = good;
    // Fills the 33 bytes of the name field, which holds at most 32 characters and a terminator, so
    // no zero is left inside it.
    std::memset(unterminated.data() + name, 'A', 33);
    Reseal(unterminated);
    cases.push_back({"unterminated name", unterminated, PlayerFileResult::BadRecord});
    std::vector<BYTE> recordSize = good;
    // A size off by one is enough: the stored size has to match BasePlayer exactly, which stops a
    // record of another layout from being read field by field.
    PutDword(recordSize, body, sizeof(BasePlayer) - 1);
    Reseal(recordSize);
    cases.push_back({"record of another layout", recordSize, PlayerFileResult::BadRecord});
    std::vector<BYTE> count = good;
    // The count must be held against the bytes left in the file before it is used; taken at its
    // word it would ask for about two billion entries.
    PutDword(count, trophyCount, 0x7FFFFFFF);
    Reseal(count);
    cases.push_back({"list count beyond the file", count, PlayerFileResult::BadRecord});
    std::vector<BYTE> text = good;
    // With no trophy balls, three DWORDs come before this length. The value is close to the 32-bit
    // limit, so a bounds check that adds in 32 bits would wrap: 0xFFFFFF00 + 0x200 gives 0x100.
    PutDword(text, trophyCount + 4 + 4 + 4, 0xFFFFFF00); // the length of the one text
    Reseal(text);
    cases.push_back({"text length beyond the file", text, PlayerFileResult::BadRecord});
    std::vector<BYTE> wrongKind = good;
    wrongKind[8] = PlayerType_AI; // a career body read as a computer golfer
    Reseal(wrongKind);
    cases.push_back({"body of another kind", wrongKind, PlayerFileResult::BadRecord});
    // The zero bytes have no valid tag either, so TooLarge shows that the size is tested before
    // the content.
    std::vector<BYTE> huge(MaxPlayerFileSize + 1, 0);
    cases.push_back({"too large", huge, PlayerFileResult::TooLarge});

    for (const Case& c : cases) {
        // The pointer starts with a golfer in it, so the null check below proves that a refusal
        // clears it and does not just leave it untouched.
        std::unique_ptr<CPlayer> out(new HumanPlayer());
        EXPECT_EQ(DecodePlayerFile(c.bytes.data(), c.bytes.size(), out), c.expected) << c.name;
        EXPECT_EQ(out, nullptr) << c.name;
    }
    // The undamaged file must still load, or the refusals above would prove nothing about the
    // damage.
    std::unique_ptr<CPlayer> out;
    EXPECT_EQ(DecodePlayerFile(good.data(), good.size(), out), PlayerFileResult::Ok);
}

namespace {

// The look part ends the body: features (a count and 129 words), the worn slots, the glove flag
// and the model textures.
constexpr std::size_t LookDefaultSize = 4 + 129 * 2 + 4 + 1 + 4;

} // namespace

// The look is saved with the golfer; a file of version 1 (before the look) reads with the
// default look, and a damaged look part refuses the whole file.
TEST(PlayerFile, TheLookRoundTripsAndOlderFilesGetTheDefault) {
    // The feature, slot and asset lookups below depend on these tables, so the test stops here
    // when they are not loaded.
    ASSERT_TRUE(LookTablesLoaded());
    PlayerReference ref(PlayerType_Career);
    FillBase(*ref.GetPlayer());
    GolferLookData& look = GetGolferLookData(ref.GetPlayer());
    // Features are stored as 16-bit words, yet the comparison below is for equality, so the values
    // are ones with few decimals that survive the conversion.
    look.Features[LookFeatureIndex(1004)] = 0.73f;
    look.Features[LookFeatureIndex(LookClubFeature)] = 0.2f;
    const int shirt = GetAssetIndexFromCategoryAndSubCategoryIndexAndEntryNum(1, 1, 2);
    ASSERT_GT(shirt, 0);
    look.Worn[GetSlotFromCatSubCatIndexEntryNum(1, 1, 2)] = shirt;
    look.CanSwapGlove = true;
    // The texture's parts matter for the offsets further down: a five-letter name, three numbers
    // of 4 bytes each and a one-byte flag.
    look.Textures.push_back({"irons", {0, 1, 0}, false});
    std::unique_ptr<CPlayer> loaded = RoundTrip(*ref.GetPlayer());
    ASSERT_NE(loaded, nullptr);
    const GolferLookData* back = FindGolferLookData(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(*back == look);

    // Version 1: the same golfer without the look part.
    PlayerReference plain(PlayerType_Career);
    FillBase(*plain.GetPlayer());
    std::vector<BYTE> bytes;
    ASSERT_TRUE(EncodePlayerFile(*plain.GetPlayer(), bytes));
    // A golfer with an untouched look still gets a look part, of 4 + 258 + 4 + 1 + 4 = 271 bytes,
    // at the end of the body. Cutting there also drops the statistics part behind it.
    std::vector<BYTE> older(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(BodyEnd(bytes) - LookDefaultSize));
    PutDword(older, 4, 1);
    // The size has to be corrected before resealing, because the checksum uses it to find where
    // the body ends.
    PutDword(older, 12, static_cast<DWORD>(older.size() - HeaderSize));
    Reseal(older);
    std::unique_ptr<CPlayer> old;
    ASSERT_EQ(DecodePlayerFile(older.data(), older.size(), old), PlayerFileResult::Ok);
    // The default look shows as no look data at all, so code that looks it up must be ready for
    // null.
    EXPECT_EQ(FindGolferLookData(old.get()), nullptr);
    ExpectSameBase(*old, *plain.GetPlayer());

    // Damaged look parts: each refuses the file.
    std::vector<BYTE> good;
    ASSERT_TRUE(EncodePlayerFile(*ref.GetPlayer(), good));
    // This look is longer than the default by one worn entry (a 2-byte slot and a 4-byte asset)
    // and one texture (length byte, 5 letters, 12 bytes of numbers, flag): 271 + 25 = 296 bytes
    // before the end of the body.
    const std::size_t lookAt = BodyEnd(good) - (LookDefaultSize + 6 + 1 + 5 + 12 + 1);
    // Skips the feature count, the 129 words and the worn count to reach the first worn entry.
    // From there the asset is at +2, the glove flag at +6, the texture count at +7 and the name
    // length at +11.
    const std::size_t wornAt = lookAt + 4 + 129 * 2 + 4;
    struct Case {
        const char* Name;
        std::size_t At;
        std::vector<BYTE> Bytes;
    } cases[] = {
        {"feature count", lookAt, {128, 0, 0, 0}},
        {"feature above 1", lookAt + 4, {0x11, 0x27}},
        {"worn count beyond the bytes", wornAt - 4, {200, 0, 0, 0}},
        {"slot out of range", wornAt, {200, 0}},
        {"asset the catalogue does not know", wornAt + 2, {0x0F, 0x27, 0, 0}},
        {"glove flag", wornAt + 6, {2}},
        {"texture count", wornAt + 7, {9, 0, 0, 0}},
        {"texture name length", wornAt + 11, {0}},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bad = good;
        // Guards the copy below, which would write past the vector if an offset were wrong.
        ASSERT_LE(c.At + c.Bytes.size(), bad.size()) << c.Name;
        std::copy(c.Bytes.begin(), c.Bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(c.At));
        Reseal(bad);
        std::unique_ptr<CPlayer> out;
        EXPECT_EQ(DecodePlayerFile(bad.data(), bad.size(), out), PlayerFileResult::BadRecord) << c.Name;
        EXPECT_EQ(out, nullptr) << c.Name;
    }
}

// A golfer read again from its file takes the file's records; a damaged file or one of another
// kind leaves the golfer in memory as it was.
TEST(PlayerFile, ReloadIntoAGolferKeepsItOnABadFile) {
    PlayerReference saved(PlayerType_Career);
    FillBase(*saved.GetPlayer());
    auto* savedCareer = dynamic_cast<CareerPlayer*>(saved.GetPlayer());
    // The saved golfer has one flag set and the one in memory another. A refused reload must leave
    // the second alone, and a good one must swap them, which tells replacing apart from merging.
    savedCareer->ViewedTTWelcome(true);
    std::vector<BYTE> file;
    ASSERT_TRUE(EncodePlayerFile(*saved.GetPlayer(), file));

    PlayerReference memory(PlayerType_Career);
    memory->SetName("Morgan Quill");
    auto* career = dynamic_cast<CareerPlayer*>(memory.GetPlayer());
    career->ViewedTTMap(true);
    std::vector<BYTE> damaged = file;
    damaged[HeaderSize + 10] ^= 0x40;
    EXPECT_EQ(ReloadPlayerFile(damaged.data(), damaged.size(), *memory.GetPlayer()), PlayerFileResult::BadChecksum);
    PlayerReference human(PlayerType_Human);
    std::vector<BYTE> humanFile;
    ASSERT_TRUE(EncodePlayerFile(*human.GetPlayer(), humanFile));
    // The human file is valid in itself; it is refused because its kind differs from that of the
    // golfer being filled.
    EXPECT_EQ(ReloadPlayerFile(humanFile.data(), humanFile.size(), *memory.GetPlayer()), PlayerFileResult::BadKind);
    EXPECT_TRUE(career->ViewedTTMap());
    EXPECT_FALSE(career->ViewedTTWelcome());

    EXPECT_EQ(ReloadPlayerFile(file.data(), file.size(), *memory.GetPlayer()), PlayerFileResult::Ok);
    // The pointer taken before the reload is still used here, since the records are written into
    // the same object.
    EXPECT_TRUE(career->ViewedTTWelcome());
    EXPECT_FALSE(career->ViewedTTMap());
    ExpectSameBase(*memory.GetPlayer(), *saved.GetPlayer());
}

namespace {

// A golfer with lifetime statistics of two par-4 holes, a birdie and a bogey, and money.
void FillLifetimeStats(CPlayer& golfer) {
    // A failed assertion leaves just this function, and the calling test goes on without the
    // figures.
    PlayerStats* stats = golfer.GetStats();
    ASSERT_NE(stats, nullptr) << "every golfer is made with its statistics";
    StatsRecord& r = *stats->GetRecord();
    r.Holes = 2;
    // A birdie and a bogey on par 4 are 3 + 5 = 8 strokes, so the par-4 average checked later is 8
    // / 2 = 4.
    r.Strokes = 8;
    r.Birdies = 1;
    r.Bogeys = 1;
    r.ParHoles[1] = 2;
    r.ParStrokes[1] = 8;
    r.Rounds = 1;
    // Distances are kept in inches: 540 * 36 = 19440 over 2 drives is 9720, and divided by 36 that
    // gives the 270 yards expected later.
    r.DriveDistance = 540.0f * 36.0f;
    r.Drives = 2;
    r.SkinsWinnings = 1500;
    r.SkillsWinnings = -200;
}

} // namespace

// The lifetime statistics are saved with the golfer. A file from before them reads with empty
// statistics; a damaged statistics part reads as empty statistics and costs nothing else.
TEST(PlayerFile, LifetimeStatisticsRoundTripAndADamagedPartReadsEmpty) {
    PlayerReference ref(PlayerType_Career);
    FillBase(*ref.GetPlayer());
    FillLifetimeStats(*ref.GetPlayer());
    PlayerStats& saved = *ref.GetPlayer()->GetStats();
    std::unique_ptr<CPlayer> loaded = RoundTrip(*ref.GetPlayer());
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->GetStats(), nullptr);
    EXPECT_EQ(loaded->GetStats()->SaveCounts(), saved.SaveCounts());
    EXPECT_EQ(loaded->GetStats()->NumHoles(), 2);
    EXPECT_NEAR(loaded->GetStats()->Par4(), 4.0f, 1e-5f);
    EXPECT_NEAR(loaded->GetStats()->AverageDistance(), 270.0f, 1e-3f);
    EXPECT_EQ(loaded->GetStats()->SkillsWinnings(), -200);

    std::vector<BYTE> good;
    ASSERT_TRUE(EncodePlayerFile(*ref.GetPlayer(), good));
    const std::size_t part = BodyEnd(good);
    // Confirms that the part begins where the body ends, since the offsets used for the damage
    // below are counted from there.
    ASSERT_EQ(std::string(good.begin() + static_cast<std::ptrdiff_t>(part), good.begin() + static_cast<std::ptrdiff_t>(part) + 4), "VXST");
    std::vector<BYTE> older(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(part));
    PutDword(older, 4, 2);
    Reseal(older);
    // This and the other damaged parts need no Reseal, because the file checksum stops at the end
    // of the body.
    std::vector<BYTE> cut(good.begin(), good.end() - 1);
    std::vector<BYTE> flipped = good;
    flipped.back() ^= 0x01;
    std::vector<BYTE> magic = good;
    magic[part] = 'Z';
    std::vector<BYTE> longer = good;
    longer.push_back(0);
    // Keeps the four-letter tag and one more byte, so the tag matches but the rest of the part's
    // header is absent.
    std::vector<BYTE> header(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(part) + 5);
    // A negative count with a matching check is still refused.
    std::vector<BYTE> negative = good;
    PutDword(negative, part + 12, 0xFFFFFFFFu); // the holes
    DWORD crc = 0xFFFFFFFFu;
    // The part's own check sits at offset 8 and covers everything from offset 12 on. It is worked
    // out anew so that the count of -1 is met by the range check and not by the checksum.
    for (std::size_t i = part + 12; i < negative.size(); ++i) {
        crc ^= negative[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    PutDword(negative, part + 8, ~crc);
    struct Case {
        const char* name;
        // Holds references, so the vectors above have to outlive the table.
        const std::vector<BYTE>& bytes;
    } cases[] = {
        {"a file from before the statistics", older},
        {"the part cut short", cut},
        {"a damaged count", flipped},
        {"not a statistics part", magic},
        {"bytes after the part", longer},
        {"only part of its header", header},
        {"a negative count", negative},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CPlayer> out;
        ASSERT_EQ(DecodePlayerFile(c.bytes.data(), c.bytes.size(), out), PlayerFileResult::Ok);
        ASSERT_NE(out->GetStats(), nullptr);
        EXPECT_EQ(out->GetStats()->NumHoles(), 0);
        EXPECT_EQ(out->GetStats()->SkinsWinnings(), 0);
        ExpectSameBase(*out, *ref.GetPlayer());
        // The career record lies outside BasePlayer, so it is compared separately to show that the
        // lost statistics did not take it along.
        EXPECT_EQ(std::memcmp(&dynamic_cast<CareerPlayer*>(out.get())->m_CareerRecord,
                              &dynamic_cast<CareerPlayer*>(ref.GetPlayer())->m_CareerRecord, sizeof(CareerRecord)),
                  0);
        // Read again into a golfer with statistics of its own: they are replaced, not kept.
        PlayerReference into(PlayerType_Career);
        // The target starts with 2 holes, so reading 0 afterwards proves that the old figures were
        // emptied even though the part could not be read.
        FillLifetimeStats(*into.GetPlayer());
        EXPECT_EQ(ReloadPlayerFile(c.bytes.data(), c.bytes.size(), *into.GetPlayer()), PlayerFileResult::Ok);
        EXPECT_EQ(into.GetPlayer()->GetStats()->NumHoles(), 0);
    }
}
