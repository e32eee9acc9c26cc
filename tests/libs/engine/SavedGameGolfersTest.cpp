// Saved games, backups and replays keep their golfers: a round trip gives back each golfer's
// identity, kind, pairing, running hole, card, ball and lie, mulligans, winnings, round
// statistics and last stroke of the hole with the round's shots; a damaged file, or golfer
// records whose counts do not match the bytes, change nothing; a file of the first version
// (settings only) and of the second (golfers without their last strokes) still reads.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "common/CourseTestSupport.h"
#include "common/TestSupport.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Stats.h"
#include "libs/engine/BenchmarkGame.h"
#include "libs/engine/EngineFiles.h"
#include "libs/engine/PlayerAccess.h"
#include "libs/engine/SavedGolfers.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t SettingsMagic = engine::MakeMagic('V', 'X', 'G', 'S');
// The version saved games are written in, and the one before the golfers kept their last strokes.
constexpr std::uint32_t SavedGameVersion = 3;
constexpr std::uint32_t GolfersWithoutStrokesVersion = 2;

// Where the test golfer of the seed played his last stroke, and the drop point due after it.
Position StrokeFrom(int seed) {
    Position from(900.0f + seed, 11.0f, -1900.0f);
    from.SetAttributes(Lie_InRough | (seed == 0 ? Lie_OnTheTee : 0u));
    return from;
}
Position DropPoint(int seed) {
    Position drop(950.0f + seed, 10.0f, -1950.0f);
    drop.SetAttributes(Lie_InFairway);
    return drop;
}

// A golfer in the middle of hole 3: holes 1 and 2 on the card, two strokes played on the third.
CPlayer* AddGolfer(CGameSettings& game, BYTE kind, const char* name, int pairing, int seed) {
    auto* ref = new PlayerReference(kind);
    CPlayer* golfer = ref->GetPlayer();
    golfer->SetName(name);
    golfer->Pairing(pairing);
    golfer->RunningHoleNumber(3);
    golfer->SetStrokesEntry(1, 4 + seed);
    golfer->SetStrokesEntry(2, 5 + seed);
    golfer->SetStrokesThisHole(2);
    Position ball(1000.0f + seed, 12.0f, -2000.0f);
    ball.SetAttributes(Lie_InFairway);
    golfer->UpdateBallPosition(&ball);
    golfer->SetMulligansLeft(1 + seed);
    golfer->SetWinnings(1500 * (seed + 1));
    golfer->GetBaseFlags().Set(0x40u << seed);
    auto* stats = new PlayerStats(golfer);
    stats->GetRecord()->Strokes = 11 + seed;
    stats->GetRecord()->Birdies = seed;
    stats->GetRecord()->PendingDrive = true;
    PlayerAccess::SetRoundStats(*golfer, stats);
    PlayerAccess::SetSavedStroke(*golfer, StrokeFrom(seed), DropPoint(seed), 1);
    game.GetSelectedPlayers()->push_back(ref);
    return golfer;
}

class SavedGameGolfers : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = vxtest::MakeTempDir("saved-golfers");
        m_Path = (m_Dir / "round.zsg").string();
        engine::RoundShots().clear();
    }
    void TearDown() override { engine::RoundShots().clear(); }

    // A game of two golfers in two pairings, with two shots played.
    void MakeGame(CGameSettings& game) {
        game.TypeOfPlay(TypeOfPlay_Skins);
        game.FirstHoleNumber(1);
        game.LastHoleNumber(9);
        AddGolfer(game, PlayerType_Human, "Ash Lowe", 0, 0);
        AddGolfer(game, PlayerType_AI, "Birch", 1, 1);
        for (int i = 0; i < 2; ++i) {
            engine::RoundShot shot;
            shot.Game = i;
            shot.Hole = 3;
            shot.Golfer = 0;
            shot.Swing.Club = 4 + i;
            engine::RoundShots().push_back(shot);
        }
    }
    // The saved payload rewritten (framed and checked again, in the version given) by the edit.
    void Rewrite(const std::function<void(std::vector<std::uint8_t>&)>& edit,
                 std::uint32_t version = SavedGameVersion) {
        std::vector<std::uint8_t> payload;
        ASSERT_TRUE(engine::ReadRecordFile(m_Path, SettingsMagic, SavedGameVersion, payload));
        edit(payload);
        ASSERT_TRUE(engine::WriteRecordFile(m_Path, SettingsMagic, version, payload));
    }

    // Where each part of a golfer's record begins in the saved payload of MakeGame's game: his
    // golfer file, what follows it, his statistics' size, his last stroke; and where it ends.
    struct GolferParts {
        std::size_t File = 0, AfterFile = 0, StatsSize = 0, Stroke = 0, End = 0;
    };
    std::vector<GolferParts> PartsOfMadeGame() {
        std::vector<std::uint8_t> payload;
        EXPECT_TRUE(engine::ReadRecordFile(m_Path, SettingsMagic, SavedGameVersion, payload));
        // Where the golfer section starts: the settings alone, as the first version wrote them.
        CGameSettings settingsOnly;
        settingsOnly.TypeOfPlay(TypeOfPlay_Skins);
        settingsOnly.FirstHoleNumber(1);
        settingsOnly.LastHoleNumber(9);
        EXPECT_TRUE(settingsOnly.SaveDefaultSettings());
        std::vector<std::uint8_t> settingsPayload;
        EXPECT_TRUE(engine::ReadRecordFile(vxtest::HomeDir() / "Settings" / "GameSettings.dat", SettingsMagic, 1,
                                           settingsPayload));
        std::vector<GolferParts> parts;
        std::size_t at = settingsPayload.size() + 4;
        for (int golfer = 0; golfer < 2; ++golfer) {
            if (at + 4 > payload.size()) {
                ADD_FAILURE() << "golfer " << golfer << " past the payload";
                return parts;
            }
            GolferParts part;
            part.File = at;
            part.AfterFile = at + 4 + Word(payload, at);
            // After the golfer's file: in-round byte, pairing, team, running hole, flags, two counts.
            part.StatsSize = part.AfterFile + 1 + 4 * 6;
            part.Stroke = part.StatsSize + 4 + Word(payload, part.StatsSize);
            // The last stroke: its mark, then where it was played, the drop point, the strokes before.
            part.End = part.Stroke + 1 + (payload[part.Stroke] ? 2 * sizeof(Position) + 4 : 0);
            parts.push_back(part);
            at = part.End;
        }
        return parts;
    }
    static std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
        return value;
    }

    fs::path m_Dir;
    std::string m_Path;
};

TEST_F(SavedGameGolfers, ASavedGameGivesBackItsGolfersAndShots) {
    CGameSettings saved;
    MakeGame(saved);
    ASSERT_TRUE(saved.SaveToFile(m_Path.c_str(), true));
    engine::RoundShots().clear();

    CGameSettings loaded;
    ASSERT_TRUE(loaded.LoadFromFile(m_Path.c_str(), false));
    EXPECT_EQ(loaded.TypeOfPlay(), TypeOfPlay_Skins);
    EXPECT_TRUE(loaded.IsLoadedGame());
    ASSERT_EQ(loaded.GetSelectedPlayers()->size(), 2u);
    const struct {
        const char* Name;
        BYTE Kind;
        int Seed;
    } expected[] = {{"Ash Lowe", PlayerType_Human, 0}, {"Birch", PlayerType_AI, 1}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].Name);
        CPlayer* golfer = (*loaded.GetSelectedPlayers())[i]->GetPlayer();
        ASSERT_NE(golfer, nullptr);
        const int seed = expected[i].Seed;
        EXPECT_STREQ(golfer->GetName(), expected[i].Name);
        EXPECT_EQ(golfer->GetPlayerType(), expected[i].Kind);
        EXPECT_EQ(golfer->Pairing(), i);
        EXPECT_EQ(golfer->RunningHoleNumber(-1), 3);
        EXPECT_EQ(golfer->GetStrokesEntry(1), DWORD(4 + seed));
        EXPECT_EQ(golfer->GetAdjustedStrokes(2, false), DWORD(5 + seed));
        EXPECT_EQ(golfer->GetStrokesThisHole(), 2);
        EXPECT_FLOAT_EQ(golfer->GetBallPosition()->x, 1000.0f + seed);
        EXPECT_TRUE(golfer->GetBallPosition()->IsThis(Lie_InFairway));
        EXPECT_EQ(golfer->GetMulligansLeft(), 1 + seed);
        EXPECT_EQ(golfer->GetWinnings(), 1500 * (seed + 1));
        EXPECT_EQ(golfer->GetBaseFlags().GetMask(0xFFFFFFFFu), 0x40u << seed);
        ASSERT_NE(golfer->GetRoundStats(), nullptr);
        EXPECT_EQ(golfer->GetRoundStats()->GetRecord()->Strokes, 11 + seed);
        EXPECT_EQ(golfer->GetRoundStats()->GetRecord()->Birdies, seed);
        // The last stroke of the hole: where it was played from (lie and tee mark kept), the
        // drop point due and the strokes before it.
        const Position& from = PlayerAccess::SavedStrokeFrom(*golfer);
        ASSERT_TRUE(from.IsValid());
        EXPECT_FLOAT_EQ(from.x, 900.0f + seed);
        EXPECT_EQ(from.m_LieFlags, StrokeFrom(seed).m_LieFlags);
        EXPECT_FLOAT_EQ(PlayerAccess::SavedDropPoint(*golfer).z, -1950.0f);
        EXPECT_EQ(PlayerAccess::SavedStrokesBefore(*golfer), 1);
    }
    ASSERT_EQ(engine::RoundShots().size(), 2u);
    EXPECT_EQ(engine::RoundShots()[1].Game, 1);
    EXPECT_EQ(engine::RoundShots()[1].Swing.Club, 5);

    // The backup keeps them the same way.
    ASSERT_TRUE(saved.SaveBackUp());
    CGameSettings resumed;
    ASSERT_TRUE(resumed.LoadBackUp());
    ASSERT_EQ(resumed.GetSelectedPlayers()->size(), 2u);
    EXPECT_EQ((*resumed.GetSelectedPlayers())[1]->GetPlayer()->GetStrokesEntry(2), 6u);
    resumed.RemoveBackup();
}

// A computer group is kept as its members, in the group's pairing.
TEST_F(SavedGameGolfers, AComputerGroupIsSavedAsItsMembers) {
    CGameSettings saved;
    auto* group = new PlayerReference(PlayerType_AIGroup);
    group->GetPlayer()->SetName("Club Four");
    group->GetPlayer()->Pairing(2);
    for (const char* name : {"Cedar", "Dale"}) {
        auto* member = new PlayerReference(PlayerType_AI);
        member->GetPlayer()->SetName(name);
        dynamic_cast<AIGroup*>(group->GetPlayer())->GetGroupList().push_back(member);
    }
    saved.GetSelectedPlayers()->push_back(group);
    ASSERT_TRUE(saved.SaveToFile(m_Path.c_str(), true));
    CGameSettings loaded;
    ASSERT_TRUE(loaded.LoadFromFile(m_Path.c_str(), false));
    ASSERT_EQ(loaded.GetSelectedPlayers()->size(), 2u);
    EXPECT_STREQ((*loaded.GetSelectedPlayers())[1]->GetPlayer()->GetName(), "Dale");
    EXPECT_EQ((*loaded.GetSelectedPlayers())[1]->GetPlayer()->Pairing(), 2);
}

// Whatever is wrong, the load is refused whole: the settings, the golfers and the round's shots
// stay as they were, and the file on disk is not touched.
TEST_F(SavedGameGolfers, ADamagedFileOrMismatchedGolferRecordsChangeNothing) {
    CGameSettings saved;
    MakeGame(saved);
    ASSERT_TRUE(saved.SaveToFile(m_Path.c_str(), true));
    const std::string good = vxtest::ReadFile(m_Path);
    std::vector<GolferParts> parts;
    ASSERT_NO_FATAL_FAILURE(parts = PartsOfMadeGame());
    const std::size_t golfers = parts[0].File - 4;
    const std::size_t firstFile = parts[0].File;
    const std::size_t afterFile = parts[0].AfterFile;
    const std::size_t statsSize = parts[0].StatsSize;
    const std::size_t statsBytes = statsSize + 4;
    const std::size_t stroke = parts[0].Stroke;
    const std::size_t strokeFrom = stroke + 1;
    const std::size_t strokesBefore = strokeFrom + 2 * sizeof(Position);
    auto setWord = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };

    struct Case {
        const char* Name;
        std::function<void()> Damage;
    };
    const Case cases[] = {
        {"truncated", [&] { vxtest::WriteFile(m_Path, good.substr(0, good.size() - 7)); }},
        {"flipped byte", [&] { std::string b = good; b[b.size() / 2] ^= 0x20; vxtest::WriteFile(m_Path, b); }},
        {"foreign file", [&] { vxtest::WriteFile(m_Path, "PK\x03\x04 not a saved game"); }},
        {"one golfer more than the bytes hold", [&] { Rewrite([&](auto& b) { setWord(b, golfers, 3); }); }},
        {"a golfer count far too large", [&] { Rewrite([&](auto& b) { setWord(b, golfers, 0xFFFFFFFFu); }); }},
        {"a golfer file longer than the bytes", [&] { Rewrite([&](auto& b) { setWord(b, firstFile, 1u << 30); }); }},
        {"a damaged golfer file", [&] { Rewrite([&](auto& b) { b[firstFile + 12] ^= 0x01; }); }},
        {"a running hole out of range", [&] { Rewrite([&](auto& b) { setWord(b, afterFile + 9, 40); }); }},
        {"statistics of another size", [&] { Rewrite([&](auto& b) { setWord(b, statsSize, 12); }); }},
        {"a statistics flag that is no bool",
         [&] { Rewrite([&](auto& b) { b[statsBytes + offsetof(StatsRecord, PendingDrive)] = 7; }); }},
        {"a last stroke mark that is no bool", [&] { Rewrite([&](auto& b) { b[stroke] = 2; }); }},
        {"a last stroke played from no place",
         [&] { Rewrite([&](auto& b) { b[strokeFrom + offsetof(Position, m_Placed)] = 0; }); }},
        {"a last stroke played from no number",
         [&] { Rewrite([&](auto& b) { setWord(b, strokeFrom + offsetof(Position, x), 0x7FC00000u); }); }},
        {"strokes before the last stroke out of range", [&] { Rewrite([&](auto& b) { setWord(b, strokesBefore, 300); }); }},
        {"the second version's records in a file of the third",
         [&] { Rewrite([&](auto& b) { b.erase(b.begin() + stroke, b.begin() + strokesBefore + 4); }); }},
        {"more shots than the bytes hold", [&] { Rewrite([&](auto& b) { setWord(b, b.size() - 2 * (12 + sizeof(SWINGINFO_MSG)) - 4, 9); }); }},
        {"bytes left over", [&] { Rewrite([&](auto& b) { b.push_back(0); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        vxtest::WriteFile(m_Path, good);
        c.Damage();
        const std::string damaged = vxtest::ReadFile(m_Path);
        CGameSettings current;
        current.TypeOfPlay(TypeOfPlay_Shootout);
        AddGolfer(current, PlayerType_Human, "Elm", 0, 2);
        engine::RoundShots().assign(1, engine::RoundShot{});
        EXPECT_FALSE(current.LoadFromFile(m_Path.c_str(), false));
        EXPECT_EQ(current.TypeOfPlay(), TypeOfPlay_Shootout);
        EXPECT_FALSE(current.IsLoadedGame());
        EXPECT_FALSE(current.GolfersRestored());
        ASSERT_EQ(current.GetSelectedPlayers()->size(), 1u);
        EXPECT_STREQ((*current.GetSelectedPlayers())[0]->GetPlayer()->GetName(), "Elm");
        EXPECT_EQ(engine::RoundShots().size(), 1u);
        EXPECT_EQ(vxtest::ReadFile(m_Path), damaged) << "the file on disk is left as it was";
    }
}

// A file of the first version keeps the settings alone: it still reads, and the golfers chosen
// stay as they are.
TEST_F(SavedGameGolfers, AFileWithoutGolfersStillReadsAndKeepsTheChosenGolfers) {
    CGameSettings saved;
    saved.TypeOfPlay(TypeOfPlay_Shootout);
    ASSERT_TRUE(saved.SaveDefaultSettings());
    std::vector<std::uint8_t> payload;
    ASSERT_TRUE(engine::ReadRecordFile(vxtest::HomeDir() / "Settings" / "GameSettings.dat", SettingsMagic, 1, payload));
    ASSERT_TRUE(engine::WriteRecordFile(m_Path, SettingsMagic, 1, payload));

    CGameSettings current;
    AddGolfer(current, PlayerType_Human, "Elm", 0, 2);
    ASSERT_TRUE(current.LoadFromFile(m_Path.c_str(), false));
    EXPECT_EQ(current.TypeOfPlay(), TypeOfPlay_Shootout);
    EXPECT_FALSE(current.GolfersRestored());
    ASSERT_EQ(current.GetSelectedPlayers()->size(), 1u);
    EXPECT_STREQ((*current.GetSelectedPlayers())[0]->GetPlayer()->GetName(), "Elm");
}

// A file of the second version has its golfers without their last strokes: it still reads whole,
// and where each golfer played his last stroke stays unknown.
TEST_F(SavedGameGolfers, AFileOfTheSecondVersionReadsWithoutTheGolfersLastStrokes) {
    CGameSettings saved;
    MakeGame(saved);
    ASSERT_TRUE(saved.SaveToFile(m_Path.c_str(), true));
    std::vector<GolferParts> parts;
    ASSERT_NO_FATAL_FAILURE(parts = PartsOfMadeGame());
    Rewrite(
        [&](std::vector<std::uint8_t>& bytes) {
            for (auto part = parts.rbegin(); part != parts.rend(); ++part)
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(part->Stroke),
                            bytes.begin() + static_cast<std::ptrdiff_t>(part->End));
        },
        GolfersWithoutStrokesVersion);
    engine::RoundShots().clear();

    CGameSettings loaded;
    ASSERT_TRUE(loaded.LoadFromFile(m_Path.c_str(), false));
    ASSERT_EQ(loaded.GetSelectedPlayers()->size(), 2u);
    for (int i = 0; i < 2; ++i) {
        CPlayer* golfer = (*loaded.GetSelectedPlayers())[i]->GetPlayer();
        EXPECT_EQ(golfer->GetStrokesThisHole(), 2);
        EXPECT_FALSE(PlayerAccess::SavedStrokeFrom(*golfer).IsValid()) << i;
    }
    EXPECT_EQ(engine::RoundShots().size(), 2u);
}

// The speed test's game as shipped is what the generator writes, and it is one computer golfer
// in the watched group on one of our courses.
TEST_F(SavedGameGolfers, TheShippedBenchmarkGameIsTheGeneratorsAndLoads) {
    const std::string made = (m_Dir / "speedtest.bench").string();
    ASSERT_TRUE(engine::WriteBenchmarkGame(made));
    const std::string bytes = vxtest::ReadFile(made);
    ASSERT_EQ(vxtest::ReadFile(fs::path(platform::InstallFolder()) / engine::BenchmarkGameFile), bytes)
        << "run make_benchmark_game <source>/install to bring the shipped benchmark up to date";
    CGameSettings benchmark;
    ASSERT_TRUE(benchmark.LoadBenchmarkFromFile(made.c_str()));
    EXPECT_TRUE(benchmark.DoingBenchmark());
    EXPECT_STREQ(benchmark.getBenchmarkName(), "speedtest");
    EXPECT_EQ(benchmark.WatchGroup(), 0);
    ASSERT_EQ(benchmark.GetSelectedPlayers()->size(), 1u);
    CPlayer* golfer = (*benchmark.GetSelectedPlayers())[0]->GetPlayer();
    EXPECT_TRUE(golfer->IsAIGolfer());
    EXPECT_EQ(golfer->Pairing(), 0);
    EXPECT_TRUE(benchmark.CourseGuid() == QuillonHeath);
}

} // namespace
