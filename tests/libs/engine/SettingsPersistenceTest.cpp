// Settings files: a save and load round trip of every settings object, and damaged, foreign
// or missing files giving the defaults without harm.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/GameSettings.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/RenderSettings.h"

namespace {

// Runs the game, machine and render settings through real files on disk and checks what comes
// back. The damage tests save one good file, keep its bytes, then write each altered copy over it
// and expect the load to return false and the object to hold the defaults. Saved games and ini
// files get explicit paths in temporary directories instead, and a refused saved game must leave
// the receiving object as it was. Loads are mostly done into a second object, so a value can only
// have come through the file.
std::filesystem::path SettingsDir() { return vxtest::HomeDir() / "Settings"; }

// The directory is removed before each test as well as after, so files left by an aborted run
// cannot satisfy a load. remove_all accepts a path that does not exist. The directory is not
// created again here, so the first save of a test has to succeed without it.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove_all(SettingsDir()); }
    void TearDown() override { std::filesystem::remove_all(SettingsDir()); }
};

// Ways a settings file gets damaged.
struct Damage {
    // Streamed into the failure message, since all damages share the same expectations inside one
    // loop.
    const char* Name;
    // Takes the bytes by value, so each damage edits its own copy and the good bytes stay intact
    // for the next entry.
    std::string (*Apply)(std::string bytes);
};

// The edits assume a file longer than five bytes: with fewer, b.size() - 5 would wrap round and
// substr would return the whole string, undamaged. Flipping with ^= 0x40 changes exactly one bit,
// so that byte is certain to differ while the length stays the same. The magic and version entries
// work only while a good file does not already hold 'Z' at offset 0 or 9 at offset 4.
const Damage kDamages[] = {
    {"empty", [](std::string) { return std::string(); }},
    {"truncated header", [](std::string b) { return b.substr(0, 10); }},
    {"truncated payload", [](std::string b) { return b.substr(0, b.size() - 5); }},
    {"one byte longer", [](std::string b) { return b + "x"; }},
    {"flipped payload byte", [](std::string b) { b[b.size() / 2] ^= 0x40; return b; }},
    {"foreign magic", [](std::string b) { b[0] = 'Z'; return b; }},
    {"newer version", [](std::string b) { b[4] = 9; return b; }},
    {"text file", [](std::string) { return std::string("[Settings]\nVolume=3\n"); }},
};

// Fills an object before a save, and also dirties one before a damaged load. The round trip test
// repeats these values as literals, so change both together.
void SetGameChoices(CGameSettings& s) {
    s.GameType(PlayGolf_Practice);
    s.TypeOfPlay(TypeOfPlay_Skins);
    s.GimmieDistance(12);
    s.WatchGroup(-1);
    s.TourName("Winter Tour");
    s.BetAmount(BetType_Birdies, 250);
    s.SetTotalSkinPurse(90000);
    s.FirstHoleNumber(10);
    s.LastHoleNumber(18);
    s.SkinValue(5, 123456);
    s.GameOptionFlags.Set(0x20 | 0x2000);
    s.SideGameFlags.Set(0x10);
    s.TournamentRound(3);
    s.Login("player one");
    s.Password("secret-word");
    s.QVNTResumeState("hole=4");
    s.QVNTSwingEdgePercent(35);
    s.CareerLessonType(static_cast<LESSONTYPE>(7));
    // Set to true so that the round trip can show this state is not carried over: the loaded
    // object must report false.
    s.SetReplayRunning(true);
}

} // namespace

TEST_F(SettingsFiles, GameSettingsRoundTripTheChoicesButNotThePassword) {
    CGameSettings saved;
    SetGameChoices(saved);
    ASSERT_TRUE(saved.SaveDefaultSettings());

    const std::string file = vxtest::ReadFile(SettingsDir() / "GameSettings.dat");
    // std::string::find searches the whole file, past any zero bytes, where a C string search
    // would stop at the first one.
    EXPECT_EQ(file.find("secret-word"), std::string::npos);
    // A finished save must not leave its temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(SettingsDir() / "GameSettings.dat.tmp"));

    CGameSettings loaded;
    ASSERT_TRUE(loaded.LoadDefaultSettings());
    EXPECT_EQ(loaded.GameType(), PlayGolf_Practice);
    EXPECT_EQ(loaded.TypeOfPlay(), TypeOfPlay_Skins);
    EXPECT_EQ(loaded.GimmieDistance(), 12);
    EXPECT_EQ(loaded.WatchGroup(), -1);
    EXPECT_STREQ(loaded.TourName(), "Winter Tour");
    EXPECT_EQ(loaded.ActualBetAmount(BetType_Birdies), 250);
    EXPECT_EQ(loaded.GetTotalSkinPurse(), 90000);
    EXPECT_EQ(loaded.FirstHoleNumber(), 10);
    EXPECT_EQ(loaded.LastHoleNumber(), 18);
    EXPECT_EQ(loaded.SkinValue(5), 123456);
    // Asking for all 32 bits catches stray flags as well as lost ones: 0x20 | 0x2000 gives exactly
    // 0x2020.
    EXPECT_EQ(loaded.GameOptionFlags.GetMask(0xFFFFFFFFu), 0x2020u);
    EXPECT_EQ(loaded.SideGameFlags.GetMask(0xFFFFFFFFu), 0x10u);
    EXPECT_EQ(loaded.TournamentRound(), 3);
    EXPECT_STREQ(loaded.Login(), "player one");
    EXPECT_STREQ(loaded.Password(), "");
    EXPECT_STREQ(loaded.QVNTResumeState(), "hole=4");
    EXPECT_EQ(loaded.QVNTSwingEdgePercent(), 35);
    EXPECT_EQ(loaded.CareerLessonType(), static_cast<LESSONTYPE>(7));
    EXPECT_FALSE(loaded.IsReplayRunning());
}

TEST_F(SettingsFiles, DamagedGameSettingsGiveTheDefaults) {
    CGameSettings saved;
    SetGameChoices(saved);
    ASSERT_TRUE(saved.SaveDefaultSettings());
    const std::filesystem::path path = SettingsDir() / "GameSettings.dat";
    const std::string good = vxtest::ReadFile(path);
    const CGameSettings defaults;
    for (const Damage& damage : kDamages) {
        vxtest::WriteFile(path, damage.Apply(good));
        CGameSettings loaded;
        // Dirtied first, so a failed load that merely left the members alone would not pass: the
        // defaults have to be put back.
        SetGameChoices(loaded);
        EXPECT_FALSE(loaded.LoadDefaultSettings()) << damage.Name;
        EXPECT_EQ(loaded.TypeOfPlay(), defaults.TypeOfPlay()) << damage.Name;
        EXPECT_EQ(loaded.GameType(), defaults.GameType()) << damage.Name;
        EXPECT_STREQ(loaded.TourName(), "") << damage.Name;
        EXPECT_EQ(loaded.GameOptionFlags.GetMask(0xFFFFFFFFu), 0u) << damage.Name;
    }
    // With the file gone, the load must report failure just as it does for damaged contents.
    std::filesystem::remove(path);
    CGameSettings missing;
    EXPECT_FALSE(missing.LoadDefaultSettings());
}

TEST_F(SettingsFiles, ASavedGameThatCannotBeReadLeavesTheSettingsAlone) {
    const std::filesystem::path dir = vxtest::MakeTempDir("saves");
    const std::string path = (dir / "round.zsg").string();
    CGameSettings saved;
    SetGameChoices(saved);
    ASSERT_TRUE(saved.SaveToFile(path.c_str(), true));
    EXPECT_FALSE(saved.SaveToFile(path.c_str(), false)); // no overwrite asked

    CGameSettings current;
    // Differs from the Skins value in the file, so the checks below can tell an untouched object
    // from a loaded one.
    current.TypeOfPlay(TypeOfPlay_Shootout);
    // The file is read completely before it is written again, because the argument is evaluated
    // before the call. Only its first 40 bytes remain.
    vxtest::WriteFile(path, vxtest::ReadFile(path).substr(0, 40));
    EXPECT_FALSE(current.LoadFromFile(path.c_str(), true));
    EXPECT_EQ(current.TypeOfPlay(), TypeOfPlay_Shootout);
    EXPECT_FALSE(current.IsLoadedGame());

    // The truncated file still exists, so overwriting has to be allowed. The same object that
    // refused the short file must then accept the good one.
    ASSERT_TRUE(saved.SaveToFile(path.c_str(), true));
    ASSERT_TRUE(current.LoadFromFile(path.c_str(), true));
    EXPECT_EQ(current.TypeOfPlay(), TypeOfPlay_Skins);
    EXPECT_TRUE(current.IsLoadedGame());
}

TEST_F(SettingsFiles, TheResumeBackupComesAndGoes) {
    CGameSettings s;
    EXPECT_FALSE(s.BackUpExists());
    SetGameChoices(s);
    ASSERT_TRUE(s.SaveBackUp());
    EXPECT_TRUE(s.BackUpExists());
    // A different object loads and removes the backup, which shows that it lives outside the
    // object that saved it.
    CGameSettings resumed;
    ASSERT_TRUE(resumed.LoadBackUp());
    EXPECT_STREQ(resumed.TourName(), "Winter Tour");
    resumed.RemoveBackup();
    EXPECT_FALSE(resumed.BackUpExists());
    EXPECT_FALSE(resumed.LoadBackUp());
}

TEST_F(SettingsFiles, MachineSettingsRoundTripAndSurviveDamage) {
    CMachineSettings saved;
    saved.MusicVolume(33);
    saved.SwapFileSizeMB(200);
    saved.ShowShotRisk(false);
    saved.SetMotionFrequency(8, 0);
    saved.MachineOptionFlags.Set(0x20000 | 0x10);
    ASSERT_TRUE(saved.SaveToRegistry());

    CMachineSettings loaded;
    ASSERT_TRUE(loaded.LoadFromRegistry());
    EXPECT_EQ(loaded.MusicVolume(), 33);
    EXPECT_EQ(loaded.SwapFileSizeMB(), 200u);
    EXPECT_FALSE(loaded.ShowShotRisk());
    EXPECT_EQ(loaded.GetMotionFrequency(8, true), 0);
    EXPECT_EQ(loaded.MachineOptionFlags.GetMask(0xFFFFFFFFu), 0x20010u);

    const std::filesystem::path path = SettingsDir() / "MachineSettings.dat";
    const std::string good = vxtest::ReadFile(path);
    const CMachineSettings defaults;
    for (const Damage& damage : kDamages) {
        vxtest::WriteFile(path, damage.Apply(good));
        CMachineSettings damaged;
        // Set before the load, so the check below sees a reset and not just the constructor's
        // value.
        damaged.MusicVolume(1);
        EXPECT_FALSE(damaged.LoadFromRegistry()) << damage.Name;
        EXPECT_EQ(damaged.MusicVolume(), defaults.MusicVolume()) << damage.Name;
        // Compared with a fresh object's flags and not with zero, so the test makes no assumption
        // about which machine options start switched on.
        EXPECT_EQ(damaged.MachineOptionFlags.GetMask(0xFFFFFFFFu), defaults.MachineOptionFlags.GetMask(0xFFFFFFFFu))
            << damage.Name;
    }
}

TEST_F(SettingsFiles, RenderSettingsRoundTripAndSurviveDamage) {
    CRenderSettings saved;
    saved.SetVideoMode(static_cast<ScreenModeE>(7));
    saved.SetTargetFrameRate(60);
    saved.GalleryDensity(0.3f);
    saved.SetGammaLevels(0.7f, 0.4f, 0.5f, 0.6f);
    saved.RenderFlags.Set(0x40000000 | 0x100000);
    saved.SettingsLevel(4);
    saved.SetInGameSettingsLevel(1);
    ASSERT_TRUE(saved.SaveToRegistry());

    CRenderSettings loaded;
    ASSERT_TRUE(loaded.LoadFromRegistry());
    EXPECT_EQ(static_cast<int>(loaded.VideoMode()), 7);
    EXPECT_EQ(loaded.TargetFrameRate(), 60u);
    // Compared with what the saved object reports, not with 0.3f, so the test does not depend on
    // how the setter stores the value.
    EXPECT_FLOAT_EQ(loaded.GalleryDensity(), saved.GalleryDensity());
    float r = 0, g = 0, b = 0, o = 0;
    loaded.GetGammaLevels(r, g, b, o);
    EXPECT_FLOAT_EQ(r, 0.7f);
    EXPECT_FLOAT_EQ(o, 0.6f);
    EXPECT_TRUE(loaded.ShowDepthOfField());
    EXPECT_EQ(loaded.SettingsLevel(), 4);
    EXPECT_EQ(loaded.InGameSettingsLevel(), 1);

    const std::filesystem::path path = SettingsDir() / "RenderSettings.dat";
    const std::string good = vxtest::ReadFile(path);
    const CRenderSettings defaults;
    for (const Damage& damage : kDamages) {
        vxtest::WriteFile(path, damage.Apply(good));
        CRenderSettings damaged;
        damaged.SetTargetFrameRate(5);
        EXPECT_FALSE(damaged.LoadFromRegistry()) << damage.Name;
        EXPECT_EQ(damaged.TargetFrameRate(), defaults.TargetFrameRate()) << damage.Name;
        EXPECT_EQ(damaged.VideoMode(), defaults.VideoMode()) << damage.Name;
    }
}

// The level is stored at every hole's end; the settings file is rewritten (a new file renamed
// into place, so a new inode) only when what it holds would change.
TEST_F(SettingsFiles, StoringTheHolesLevelWritesTheRenderFileOnlyOnChange) {
    const std::filesystem::path path = SettingsDir() / "RenderSettings.dat";
    // Gives -1 when stat fails, so a missing file compares as different from any file written
    // afterwards.
    auto inode = [&] {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_ino) : -1LL;
    };
    // This one object goes through every case, so changes add up: the density of 0.4 set in the
    // second case is still expected in the last.
    CRenderSettings settings;
    settings.SetTargetFrameRate(60);
    settings.SaveSettingsLevelToRegistry(nullptr, 3);
    ASSERT_NE(inode(), -1) << "a missing file is written";

    struct Case {
        const char* Name;
        void (*Change)(CRenderSettings&, const std::filesystem::path&);
        bool Rewritten;
    };
    // Order matters, since each case starts from the file and settings the previous one left. The
    // first case needs the file written above to be up to date already.
    const Case cases[] = {
        {"only the hole's level changed", [](CRenderSettings&, const std::filesystem::path&) {}, false},
        {"a changed option", [](CRenderSettings& s, const std::filesystem::path&) { s.GalleryDensity(0.4f); }, true},
        {"a changed in-game level", [](CRenderSettings& s, const std::filesystem::path&) { s.SetInGameSettingsLevel(2); },
         true},
        {"a damaged file", [](CRenderSettings&, const std::filesystem::path& p) {
             std::string bytes = vxtest::ReadFile(p);
             bytes[bytes.size() / 2] ^= 0x40;
             vxtest::WriteFile(p, bytes);
         }, true},
        {"a deleted file", [](CRenderSettings&, const std::filesystem::path& p) { std::filesystem::remove(p); }, true},
    };
    // Increased before use, so the cases store 4, 5, 6, 7 and then 8 % 8 = 0. The level is new
    // each time, yet the first case must keep its inode.
    int level = 3;
    for (const Case& c : cases) {
        c.Change(settings, path);
        // Taken after Change, so the test's own write or removal is not mistaken for a rewrite by
        // the save. For the deleted file this is -1, and any new inode counts as rewritten.
        const long long before = inode();
        settings.SaveSettingsLevelToRegistry(nullptr, ++level % 8);
        const long long after = inode();
        ASSERT_NE(after, -1) << c.Name;
        EXPECT_EQ(after != before, c.Rewritten) << c.Name;
        CRenderSettings loaded;
        ASSERT_TRUE(loaded.LoadFromRegistry()) << c.Name;
        EXPECT_EQ(loaded.GalleryDensity(), settings.GalleryDensity()) << c.Name;
        EXPECT_EQ(loaded.InGameSettingsLevel(), settings.InGameSettingsLevel()) << c.Name;
        EXPECT_EQ(CRenderSettings::LoadSettingsLevelFromRegistry(nullptr, 0), level % 8) << c.Name;
    }
}

TEST_F(SettingsFiles, RenderIniFileRoundTripsAndSkipsBadValues) {
    const std::filesystem::path dir = vxtest::MakeTempDir("ini");
    // Not const, because the path is passed through data() as a writable char pointer.
    std::string path = (dir / "Demo.ini").string();
    CRenderSettings written;
    written.SetVideoMode(static_cast<ScreenModeE>(6));
    written.SetTargetFrameRate(45);
    written.RenderFlags.Set(0x1234);
    // The flag picks the direction: true writes the object to the file, false reads the file into
    // the object.
    written.SerializeIniFile(path.data(), true);

    CRenderSettings read;
    read.SerializeIniFile(path.data(), false);
    EXPECT_EQ(static_cast<int>(read.VideoMode()), 6);
    EXPECT_EQ(read.TargetFrameRate(), 45u);
    EXPECT_EQ(read.RenderFlags.GetMask(0xFFFFFFFFu), 0x1234u);

    // Read over the values loaded above, so a skipped line shows as the old value. The 99 stands
    // before the [Render] section and -4 is out of range, so the rate stays 45; "12abc" is not a
    // whole number, so the mode stays 6. Density 250 and level 77 are instead brought to their
    // limits, 1.0 and 54. The unknown key and the oversized BitDepth must not disturb the rest.
    vxtest::WriteFile(dir / "Bad.ini",
                      "TargetFrameRate=99\n[Render]\nTargetFrameRate=-4\nVideoMode=12abc\nGalleryDensity=250\n"
                      "SettingsLevel=77\nUnknown=1\nBitDepth=99999999999\n");
    std::string bad = (dir / "Bad.ini").string();
    read.SerializeIniFile(bad.data(), false);
    EXPECT_EQ(read.TargetFrameRate(), 45u);
    EXPECT_EQ(static_cast<int>(read.VideoMode()), 6);
    EXPECT_FLOAT_EQ(read.GalleryDensity(), 1.0f);
    EXPECT_EQ(read.SettingsLevel(), 54); // the cheapest of the 55 levels
}

TEST_F(SettingsFiles, ASavedTournamentRoundOutOfRangeIsBroughtIntoRange) {
    const std::string path = (vxtest::MakeTempDir("rounds") / "round.zsg").string();
    // Each pair is the round set and the round expected after loading: below 0 becomes 0, above 4
    // becomes 4, and 3 passes unchanged. Out of range does not make the load fail, unlike an
    // out-of-range skin value.
    for (auto [written, read] : {std::pair{INT_MIN, 0}, std::pair{-1, 0}, std::pair{3, 3}, std::pair{5, 4},
                                 std::pair{INT_MAX, 4}}) {
        CGameSettings saved;
        // 72 holes are four rounds of 18, which agrees with the upper limit of 4 expected here.
        saved.NumHolesType(NumHoles_72);
        saved.TournamentRound(written);
        ASSERT_TRUE(saved.SaveToFile(path.c_str(), true));
        CGameSettings loaded;
        ASSERT_TRUE(loaded.LoadFromFile(path.c_str(), true)) << written;
        EXPECT_EQ(loaded.TournamentRound(), read) << written;
    }
}

// A hole's skins in a settings file or saved game are worth nothing up to the most the settings
// allow; a file that says more (or less), check sum and all, is refused and changes nothing, so
// that a round never adds up to more than an int holds.
TEST_F(SettingsFiles, ASavedGameWhoseSkinsAreWorthMoreThanTheGameAllowsIsRefused) {
    const std::string path = (vxtest::MakeTempDir("skins") / "skins.zsg").string();
    // Both ends are tested from each side: 0 and MaxSkinValue load, -1 and MaxSkinValue + 1 do
    // not. 0x91919191 has its top bit set, so as an int it is the negative -1852730991.
    const struct {
        int Value;
        bool Read;
    } cases[] = {{INT_MIN, false}, {-1, false}, {0, true}, {CGameSettings::MaxSkinValue, true},
                 {CGameSettings::MaxSkinValue + 1, false}, {static_cast<int>(0x91919191u), false}, {INT_MAX, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        CGameSettings saved;
        saved.TypeOfPlay(TypeOfPlay_Skins);
        // A valid value on another hole shows that a refusal drops the whole file, not just the
        // bad entry: hole 1 must then read 0, not 2500.
        saved.SkinValue(1, 2500);
        saved.SkinValue(18, c.Value);
        // Saving succeeds even with a value that will be refused, so the range is enforced when
        // loading.
        ASSERT_TRUE(saved.SaveToFile(path.c_str(), true));
        CGameSettings current;
        current.TypeOfPlay(TypeOfPlay_Shootout);
        EXPECT_EQ(current.LoadFromFile(path.c_str(), true), c.Read);
        EXPECT_EQ(current.TypeOfPlay(), c.Read ? TypeOfPlay_Skins : TypeOfPlay_Shootout);
        EXPECT_EQ(current.SkinValue(18), c.Read ? c.Value : 0);
        EXPECT_EQ(current.SkinValue(1), c.Read ? 2500 : 0);
    }
}
