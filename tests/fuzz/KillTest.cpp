// A process killed while it saves leaves every store whole: each file reads back as one of the
// versions that was written completely, never empty or cut.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "common/TestSupport.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RenderSettings.h"
#include "libs/engine/CareerKernel.h"
#include "platform/Profile.h"
#include "platform/Registry.h"

namespace fs = std::filesystem;

namespace {

// Generations start here so that a default value is never taken for a written one.
constexpr int FirstGeneration = 1000;

struct Stores {
    fs::path Home;
    std::string Ini() const { return (Home / "kill.ini").string(); }
    std::string Career() const { return (Home / "Career" / "Kill.gcf").string(); }
    std::string SavedGame() const { return (Home / "kill.zsg").string(); }
    std::string RenderIni() const { return (Home / "render.ini").string(); }

    // Writes every store once, each with the generation in it (and some bulk, so that a
    // write takes long enough to be cut).
    void SaveAll(int generation) const {
        HKEY key = nullptr;
        const std::string bulk(4096, static_cast<char>('a' + generation % 26));
        if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Verdanix\\Kill", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr) == ERROR_SUCCESS) {
            RegSetValueEx(key, "Generation", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&generation), 4);
            RegSetValueEx(key, "Bulk", 0, REG_BINARY, reinterpret_cast<const BYTE*>(bulk.data()), DWORD(bulk.size()));
            RegCloseKey(key);
        }
        WritePrivateProfileString("Kill", "Generation", std::to_string(generation).c_str(), Ini().c_str());
        PlayerReference golfer(PlayerType_Human);
        golfer->SetName("Kill");
        golfer->SetTotalScore(generation);
        golfer.SaveFile();
        engine::CareerData career;
        career.Name = "Kill " + std::to_string(generation);
        career.Valid = true;
        engine::SaveCareerFile(Career(), career);
        CMachineSettings machine;
        machine.SoundIsEnabled(generation % 2 == 0);
        machine.SaveToRegistry();
        CGameSettings game;
        game.TournamentEvent(generation);
        game.SaveToFile(SavedGame().c_str(), true);
        game.SaveBackUp();
        CRenderSettings render;
        render.SetTargetFrameRate(static_cast<unsigned>(generation));
        std::string renderIni = RenderIni();
        render.SerializeIniFile(renderIni.data(), true);
    }

    // Every store reads back with a generation written whole.
    void ExpectWhole() const {
        platform::ReloadRegistry();
        HKEY key = nullptr;
        DWORD generation = 0, size = 4;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Verdanix\\Kill", 0, KEY_READ, &key), ERROR_SUCCESS);
        EXPECT_EQ(RegQueryValueEx(key, "Generation", nullptr, nullptr, reinterpret_cast<BYTE*>(&generation), &size),
                  ERROR_SUCCESS);
        EXPECT_GE(generation, DWORD(FirstGeneration)) << "registry";
        RegCloseKey(key);
        EXPECT_GE(GetPrivateProfileInt("Kill", "Generation", -1, Ini().c_str()), UINT(FirstGeneration)) << "ini";
        std::string golferPath = (Home / "Career" / "Players" / "Kill.plr").string();
        PlayerReference golfer;
        EXPECT_TRUE(golfer.LoadFile(golferPath.c_str())) << "golfer";
        engine::CareerData career;
        EXPECT_TRUE(engine::LoadCareerFile(Career(), career)) << "career";
        CMachineSettings machine;
        EXPECT_TRUE(machine.LoadFromRegistry()) << "settings";
        CGameSettings game;
        EXPECT_TRUE(game.LoadFromFile(SavedGame().c_str(), false)) << "saved game";
        EXPECT_GE(game.TournamentEvent(), FirstGeneration) << "saved game";
        EXPECT_TRUE(game.LoadBackUp()) << "backup";
        CRenderSettings render;
        render.SetTargetFrameRate(0);
        std::string renderIni = RenderIni();
        render.SerializeIniFile(renderIni.data(), false);
        EXPECT_GE(render.TargetFrameRate(), DWORD(FirstGeneration)) << "render ini";
    }
};

} // namespace

TEST(SaveKill, EveryStoreIsWholeAfterAKillDuringRepeatedSaves) {
    Stores stores{vxtest::MakeTempDir("kill")};
    vxtest::ScopedEnv home("VERDANIX_HOME", stores.Home.string());
    fs::create_directories(stores.Home / "Career");
    platform::ReloadRegistry();
    stores.SaveAll(FirstGeneration);
    stores.ExpectWhole();

    // The kills fall at spread moments of the child's saves.
    for (int round = 0; round < 12 && !HasFailure(); ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int generation = FirstGeneration + 1; generation < FirstGeneration + 100000; ++generation)
                stores.SaveAll(generation);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(3000 + (round * 7919) % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        stores.ExpectWhole();
    }
    platform::ReloadRegistry();
}
