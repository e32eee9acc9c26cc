// The game settings record: its wire layout, the one- and two-byte field rules, the option
// flags against the kind of game, and the peer copy of the base record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "interfaces/GameSettings.h"
#include "interfaces/PlayerReference.h"

namespace {

// The byte image of the base record, as a peer receives it.
std::vector<std::uint8_t> Bytes(const CBaseGameSettings& base) {
    // The size comes from the parameter's type, so passing a CGameSettings yields the base record
    // alone. Two images can then be compared byte for byte.
    std::vector<std::uint8_t> bytes(sizeof(base));
    std::memcpy(bytes.data(), &base, sizeof(base));
    return bytes;
}

// Reads four bytes, lowest first, so 0D 0C 0B 0A gives 0x0A0B0C0D. Going byte by byte avoids an
// unaligned read, and the top byte is made unsigned before the shift so that a value of 0x80 or
// more does not overflow a signed int.
std::int32_t I32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::int32_t>(bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
                                     (static_cast<std::uint32_t>(bytes[offset + 3]) << 24));
}

// The cast to a signed 16-bit value restores the sign: FF FF is first 65535 and then -1.
std::int16_t I16At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

} // namespace

TEST(GameSettingsLayout, AccessorsWriteTheWireOffsets) {
    CGameSettings settings;
    // The last field checked below starts at 0x163 and ends at byte 359, so the five bytes after
    // it are covered only by this size check.
    EXPECT_EQ(sizeof(CBaseGameSettings), 364u);
    // This refers to the record inside the settings, not to a copy. GameType is therefore set
    // through the settings object further down and still appears in the same byte image.
    CBaseGameSettings& base = *settings.GetBase();
    // Neighbouring fields get different values, so two swapped offsets would show. The seven
    // fields from PracticeHole to TypeOfPlay get 0x13 to 0x19 in their order in the record, which
    // lets one loop check them all.
    base.GimmieDistance(0x11);
    base.MulligansAllowed(0x12);
    base.PracticeHole(static_cast<PRACTICEHOLE>(0x13));
    base.RoughLength(static_cast<ROUGHLENGTH>(0x14));
    base.WindSpeed(static_cast<WINDSPEED>(0x15));
    base.GreenCond(static_cast<GREENCOND>(0x16));
    base.SkyType(static_cast<SKYTYPE>(0x17));
    base.UserMode(static_cast<USERMODE>(0x18));
    base.TypeOfPlay(static_cast<TYPEOFPLAY>(0x19));
    base.SetTotalSkinPurse(0x01020304);
    base.SetTotalSkillsPurse(0x05060708);
    GUID game{0xA1A2A3A4, 0xB1B2, 0xC1C2, {1, 2, 3, 4, 5, 6, 7, 8}};
    GUID course{0xD1D2D3D4, 0xE1E2, 0xF1F2, {9, 10, 11, 12, 13, 14, 15, 16}};
    base.GameGUID(&game);
    base.CourseGuid(course);
    base.LibraryCRC(0x0A0B0C0D);
    base.CourseCRC(0x1A1B1C1D);
    base.TourName("Tour");
    base.TournamentEvent(77);
    base.BetAmount(BetType_Front9, 1000);
    // The amounts are four bytes each and this type is slot 12, at 0x0E5 + 48 = 0x115. It is the
    // last slot, as the watch group follows directly at 0x119.
    base.BetAmount(BetType_ChipIns, 2000);
    base.WatchGroup(-1);
    base.ShotClockTime(90);
    base.SetBestShotVal(1.5f);
    base.SetBestPuttVal(2.5f);
    base.WeatherSelection(static_cast<WEATHERTYPE>(0x21));
    base.TimeOfDay(static_cast<TIMEOFDAY>(0x22));
    base.SetHoleNumber(7);
    base.SetReplayPlayerID(3);
    base.SetShotClockRunning(true);
    base.AllowSideBets(true);
    base.SingleSkillType(SkillType_All);
    base.NumSkillAttempts(3);
    base.Tee(Tee_3);
    base.ControlMethod(0x400);
    base.DifficultySetting(Difficulty_3);
    settings.GameType(PlayGolf_DirectIP);

    const std::vector<std::uint8_t> bytes = Bytes(base);
    EXPECT_EQ(bytes[0x008], 14);
    EXPECT_EQ(bytes[0x009], 0x11);
    EXPECT_EQ(bytes[0x00A], 0x12);
    // The expected value rises with the offset: byte 0x010 must hold 0x13 + 3 = 0x16, the value
    // given to GreenCond.
    for (std::size_t offset = 0x00D; offset <= 0x013; ++offset)
        EXPECT_EQ(bytes[offset], 0x13 + (offset - 0x00D)) << "offset " << offset;
    EXPECT_EQ(I32At(bytes, 0x029), 0x01020304);
    EXPECT_EQ(I32At(bytes, 0x02D), 0x05060708);
    EXPECT_EQ(0, std::memcmp(&bytes[0x079], &game, 16));
    EXPECT_EQ(0, std::memcmp(&bytes[0x089], &course, 16));
    EXPECT_EQ(static_cast<std::uint32_t>(I32At(bytes, 0x099)), 0x0A0B0C0Du);
    EXPECT_EQ(static_cast<std::uint32_t>(I32At(bytes, 0x09D)), 0x1A1B1C1Du);
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[0x0A1]), "Tour");
    EXPECT_EQ(I32At(bytes, 0x0E1), 77);
    EXPECT_EQ(I32At(bytes, 0x0E5), 1000);
    EXPECT_EQ(I32At(bytes, 0x0E5 + 12 * 4), 2000);
    EXPECT_EQ(I16At(bytes, 0x119), -1);
    EXPECT_EQ(I16At(bytes, 0x11B), 90);
    // The floats lie at odd offsets, so they are copied out with memcpy rather than read through a
    // float pointer.
    float shot = 0, putt = 0;
    std::memcpy(&shot, &bytes[0x11D], 4);
    std::memcpy(&putt, &bytes[0x121], 4);
    EXPECT_EQ(shot, 1.5f);
    EXPECT_EQ(putt, 2.5f);
    EXPECT_EQ(bytes[0x125], 0x21);
    EXPECT_EQ(bytes[0x126], 0x22);
    EXPECT_EQ(I32At(bytes, 0x127), 7);
    EXPECT_EQ(I32At(bytes, 0x12B), 3);
    EXPECT_EQ(bytes[0x133], 1);
    EXPECT_EQ(bytes[0x134], 1);
    // SkillType_All is stored as -2 in a signed four-byte field, so its bytes are FE FF FF FF.
    EXPECT_EQ(I32At(bytes, 0x135), -2);
    EXPECT_EQ(bytes[0x139], 3);
    EXPECT_EQ(I32At(bytes, 0x15B), 3);
    EXPECT_EQ(I32At(bytes, 0x15F), 0x400);
    EXPECT_EQ(I32At(bytes, 0x163), 3);
}

TEST(GameSettingsFields, OneByteFieldsKeepTheLowBitsAndReadBackZeroExtended) {
    CGameSettings s;
    // The lambdas capture nothing and so convert to plain function pointers. Each hides the casts
    // of its field, which lets int and enum fields share one table.
    struct Case {
        const char* Name;
        void (*Set)(CGameSettings&, int);
        int (*Get)(const CGameSettings&);
    };
    const Case cases[] = {
        {"GimmieDistance", [](CGameSettings& g, int v) { g.GimmieDistance(v); },
         [](const CGameSettings& g) { return g.GimmieDistance(); }},
        {"MulligansAllowed", [](CGameSettings& g, int v) { g.MulligansAllowed(v); },
         [](const CGameSettings& g) { return g.MulligansAllowed(); }},
        {"NumSkillAttempts", [](CGameSettings& g, int v) { g.NumSkillAttempts(v); },
         [](const CGameSettings& g) { return g.NumSkillAttempts(); }},
        {"TypeOfPlay", [](CGameSettings& g, int v) { g.TypeOfPlay(static_cast<TYPEOFPLAY>(v)); },
         [](const CGameSettings& g) { return static_cast<int>(g.TypeOfPlay()); }},
        {"UserMode", [](CGameSettings& g, int v) { g.UserMode(static_cast<USERMODE>(v)); },
         [](const CGameSettings& g) { return static_cast<int>(g.UserMode()); }},
        {"TimeOfDay", [](CGameSettings& g, int v) { g.TimeOfDay(static_cast<TIMEOFDAY>(v)); },
         [](const CGameSettings& g) { return static_cast<int>(g.TimeOfDay()); }},
        {"GameType", [](CGameSettings& g, int v) { g.GameType(static_cast<PLAYGOLFTYPE>(v)); },
         [](const CGameSettings& g) { return static_cast<int>(g.GameType()); }},
    };
    // Only the low eight bits survive: 300 is 256 + 44 and reads back as 44, and 256 reads back as
    // 0. A stored -1 comes back as 255, so a caller cannot use a negative number as a marker in
    // these fields.
    const std::pair<int, int> values[] = {{300, 44}, {255, 255}, {-1, 255}, {256, 0}, {7, 7}};
    for (const Case& c : cases)
        for (const auto& [stored, read] : values) {
            c.Set(s, stored);
            EXPECT_EQ(c.Get(s), read) << c.Name << "(" << stored << ")";
        }
}

TEST(GameSettingsFields, TwoByteFieldsKeepTheLowBitsAndReadBackSignExtended) {
    CGameSettings s;
    // Values wrap at 65536 and the top bit becomes the sign: 40000 - 65536 = -25536, while 70000 -
    // 65536 = 4464. A -1 survives here, unlike in the one-byte fields.
    const std::pair<int, int> values[] = {{40000, -25536}, {-1, -1}, {32767, 32767}, {65536, 0}, {70000, 4464}};
    for (const auto& [stored, read] : values) {
        s.WatchGroup(stored);
        EXPECT_EQ(s.WatchGroup(), read) << "WatchGroup(" << stored << ")";
        s.ShotClockTime(stored);
        EXPECT_EQ(s.ShotClockTime(), read) << "ShotClockTime(" << stored << ")";
    }
}

TEST(GameSettingsFields, BetAmountsKeepSixteenBitsAndIgnoreUnknownTypes) {
    CGameSettings s;
    s.BetAmount(static_cast<BET_TYPES>(2), 70000);
    EXPECT_EQ(s.ActualBetAmount(static_cast<BET_TYPES>(2)), 4464);
    // Bet amounts also keep 16 bits but are read back unsigned, so -1 becomes 65535 and not -1 as
    // it does for the watch group.
    s.BetAmount(static_cast<BET_TYPES>(3), -1);
    EXPECT_EQ(s.ActualBetAmount(static_cast<BET_TYPES>(3)), 65535);

    // The whole record is compared, not just the bet slots. Slot 13 would begin at 0x0E5 + 52 =
    // 0x119, so an unchecked write there would overwrite the watch group and the shot clock time.
    const std::vector<std::uint8_t> before = Bytes(s);
    s.BetAmount(static_cast<BET_TYPES>(13), 5);
    s.BetAmount(static_cast<BET_TYPES>(-1), 5);
    EXPECT_EQ(Bytes(s), before);
    // Reading an unknown type gives 0, the same answer as a bet of nothing.
    EXPECT_EQ(s.ActualBetAmount(static_cast<BET_TYPES>(13)), 0);
    EXPECT_EQ(s.ActualBetAmount(static_cast<BET_TYPES>(-1)), 0);
}

TEST(GameSettingsFields, TourNameKeepsSixtyThreeCharacters) {
    CGameSettings s;
    // The name has 64 bytes, from 0x0A1 up to the tournament event at 0x0E1. One is kept for the
    // terminator, so 63 of these 70 characters remain.
    const std::string longName(70, 'x');
    s.TourName(longName.c_str());
    EXPECT_EQ(std::string(s.TourName()), longName.substr(0, 63));
    // A null name is accepted and clears the one stored before.
    s.TourName(nullptr);
    EXPECT_STREQ(s.TourName(), "");
}

// One combination of game type and type of play, with the two answers expected for it. The kinds
// are plain ints so that they can be listed by number and cast when they are stored.
struct KindCase {
    int GameType;
    int TypeOfPlay;
    bool Remote;
    bool PracticeType;
};

TEST(GameSettingsKinds, RemoteAndPracticeKinds) {
    // Game types 9, 10, 11 and 14 are remote. Types 2 and 15 are practice even with play type 1,
    // and play type 16 makes the local game type 1 a practice game as well. Type 13 is listed only
    // together with play type 16.
    const KindCase cases[] = {
        {1, 1, false, false},  {2, 1, false, true},   {9, 1, true, false},  {10, 1, true, false},
        {11, 1, true, false},  {13, 16, false, true}, {14, 1, true, false}, {15, 1, false, true},
        {1, 16, false, true},  {1, 7, false, false},  {0, 1, false, false},
    };
    for (const KindCase& c : cases) {
        CGameSettings s;
        s.GameType(static_cast<PLAYGOLFTYPE>(c.GameType));
        s.TypeOfPlay(static_cast<TYPEOFPLAY>(c.TypeOfPlay));
        EXPECT_EQ(s.IsRemoteGame(), c.Remote) << "kind " << c.GameType << " play " << c.TypeOfPlay;
        EXPECT_EQ(s.IsPracticeTypeGame(), c.PracticeType) << "kind " << c.GameType << " play " << c.TypeOfPlay;
    }
}

TEST(GameSettingsFlags, PracticeGamesReadMostRuleOptionsAsOff) {
    CGameSettings s;
    // With every bit set, an option that reads as false below can only have been turned off by the
    // kind of game.
    s.GameOptionFlags.Set(0xFFFFFFFFu);
    s.GameType(PlayGolf_Local);
    EXPECT_TRUE(s.UseHandicap());
    EXPECT_TRUE(s.AllowPickup());
    EXPECT_TRUE(s.Tournament());

    // Only the game type changes and the bits stay set, so the answers below come from the getters
    // and not from cleared flags.
    s.GameType(PlayGolf_Practice);
    EXPECT_FALSE(s.UseHandicap());
    EXPECT_FALSE(s.AllowPickup());
    EXPECT_FALSE(s.CountMiss());
    EXPECT_FALSE(s.InSuddenDeath());
    EXPECT_FALSE(s.FourRounds());
    EXPECT_FALSE(s.CutPlayers());
    EXPECT_FALSE(s.Tournament());
    EXPECT_FALSE(s.TournamentAmbience());
    EXPECT_FALSE(s.TournamentAudio());
    // These three are the exceptions: they follow their bit in practice games too.
    EXPECT_TRUE(s.NewGame());
    EXPECT_TRUE(s.GameOver());
    EXPECT_TRUE(s.UseResumePosition());
}

TEST(GameSettingsFlags, SuddenDeathNeedsAStrokeGameWithoutPeers) {
    CGameSettings s;
    // The flag is set once and stays set through the changes of kind that follow. The getter
    // combines it with the game type and the type of play each time it is asked.
    s.SuddenDeath(true);
    s.GameType(PlayGolf_Local);
    s.TypeOfPlay(TypeOfPlay_1);
    EXPECT_TRUE(s.SuddenDeath());
    s.TypeOfPlay(TypeOfPlay_Skins);
    EXPECT_FALSE(s.SuddenDeath());
    s.TypeOfPlay(TypeOfPlay_1);
    s.GameType(PlayGolf_LAN);
    EXPECT_FALSE(s.SuddenDeath());
    s.GameType(PlayGolf_Practice);
    EXPECT_FALSE(s.SuddenDeath());
    // Back to a kind in which sudden death is possible, so that the last check depends on the
    // cleared flag alone.
    s.GameType(PlayGolf_Local);
    s.SuddenDeath(false);
    EXPECT_FALSE(s.SuddenDeath());
}

TEST(GameSettingsFlags, SettersTouchOnlyTheirBit) {
    CGameSettings s;
    // Starting from zero makes the mask below show exactly the bits the setters touched: 0x20 and
    // 0x800 together give 0x820.
    s.GameOptionFlags.Set(0);
    s.AllowPickup(true);
    s.FourRounds(true);
    EXPECT_EQ(s.GameOptionFlags.GetMask(0xFFFFFFFFu), 0x20u | 0x800u);
    s.AllowPickup(false);
    // Clearing the pickup option takes away 0x20 and leaves the four-rounds bit alone.
    EXPECT_EQ(s.GameOptionFlags.GetMask(0xFFFFFFFFu), 0x800u);

    // The side games have a flag word of their own, so it is cleared and checked separately from
    // the game options.
    s.SideGameFlags.Set(0);
    s.UseSandies(true);
    s.UseFullRound(true);
    EXPECT_EQ(s.SideGameFlags.GetMask(0xFFFFFFFFu), 0x40u | 0x1000u);
    EXPECT_TRUE(s.UseSandies());
    EXPECT_FALSE(s.UseBirdies());
}

TEST(GameSettingsPeerCopy, OnlyAWholeRecordFromTheHostIsTaken) {
    CGameSettings host;
    host.TypeOfPlay(TypeOfPlay_Skins);
    host.SetTotalSkinPurse(5000);
    host.TourName("Peer Tour");
    const std::vector<std::uint8_t> payload = Bytes(host);

    CGameSettings peer;
    // One byte too few, one too many, a null pointer and a sender that is not the host are each
    // refused. The size must match the record exactly.
    EXPECT_FALSE(peer.CopyBase(payload.data(), payload.size() - 1));
    std::vector<std::uint8_t> longer = payload;
    longer.push_back(0);
    EXPECT_FALSE(peer.CopyBase(longer.data(), longer.size()));
    EXPECT_FALSE(peer.CopyBase(nullptr, payload.size()));
    EXPECT_FALSE(peer.CopyBase(payload.data(), payload.size(), /*sender*/ 3, /*host*/ 1));
    // The peer still has its default type of play after four refusals, so none of them copied part
    // of the payload before giving up.
    EXPECT_EQ(peer.TypeOfPlay(), TypeOfPlay_1);

    // Here the sender and the host are the same player, so the record is taken. The first calls
    // show that both arguments can be left out.
    EXPECT_TRUE(peer.CopyBase(payload.data(), payload.size(), 1, 1));
    EXPECT_EQ(peer.TypeOfPlay(), TypeOfPlay_Skins);
    EXPECT_EQ(peer.GetTotalSkinPurse(), 5000);
    EXPECT_STREQ(peer.TourName(), "Peer Tour");
}

TEST(GameSettingsPeerCopy, AnUnterminatedTourNameIsCutAtSixtyThree) {
    CGameSettings host;
    std::vector<std::uint8_t> payload = Bytes(host);
    // All 64 bytes of the name are filled, so the payload has no terminator. Without a cut on
    // arrival, reading the name would run on into the tournament event.
    std::memset(&payload[0x0A1], 'z', 64);
    CGameSettings peer;
    ASSERT_TRUE(peer.CopyBase(payload.data(), payload.size()));
    EXPECT_EQ(std::string(peer.TourName()), std::string(63, 'z'));
}

// The golfer lists own their handles: a reset lets go of the golfers (the leak check of the
// sanitizer build sees a handle that was dropped without being deleted).
TEST(GameSettingsReset, ResetLetsGoOfBothGolferLists) {
    CGameSettings settings;
    // The list takes over the new reference. No pointer is kept here, so this test could not
    // delete it itself.
    settings.GetSelectedPlayers()->push_back(new PlayerReference(PlayerType_Human));
    settings.GetAvailablePlayers()->push_back(new PlayerReference(PlayerType_Human));
    settings.ResetToDefaults();
    EXPECT_TRUE(settings.GetSelectedPlayers()->empty());
    EXPECT_TRUE(settings.GetAvailablePlayers()->empty());
}
