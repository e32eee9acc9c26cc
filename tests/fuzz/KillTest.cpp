// A process killed while it saves leaves every store whole: each file reads back as a version
// that was written completely, never empty or cut.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// A store: how the program saves it (with a generation in it), and how a whole one reads back.
struct Store {
    const char* Name;
    std::function<void(int generation)> Save;
    std::function<void()> ExpectWhole;
};

// The lambdas run after this function has returned, so each one that needs a path captures its
// string by value. The registry, golfer and settings saves name no path and depend on the home
// folder that the test sets first.
std::vector<Store> Stores(const fs::path& home) {
    const std::string ini = (home / "kill.ini").string();
    const std::string career = (home / "Career" / "Kill.gcf").string();
    const std::string saved = (home / "kill.zsg").string();
    const std::string renderIni = (home / "render.ini").string();
    const std::string golfer = (home / "Career" / "Players" / "Kill.plr").string();
    return {
        {"registry",
         [](int generation) {
             HKEY key = nullptr;
             // The letter follows the generation: 1000 % 26 is 12, which gives 'm', and 1001 gives
             // 'n'. The whole block therefore changes with each save.
             const std::string bulk(4096, static_cast<char>('a' + generation % 26));
             if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Verdanix\\Kill", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &key, nullptr) != ERROR_SUCCESS)
                 return;
             RegSetValueEx(key, "Generation", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&generation), 4);
             RegSetValueEx(key, "Bulk", 0, REG_BINARY, reinterpret_cast<const BYTE*>(bulk.data()), DWORD(bulk.size()));
             RegCloseKey(key);
             platform::FlushRegistry(); // as at a frame's end

         },
         [] {
             // After the first save the saving is done in a child process, whose changes never
             // reach this process's memory. The stored registry has to be read again before the
             // key is opened.
             platform::ReloadRegistry();
             HKEY key = nullptr;
             // Zero is below FirstGeneration, so a value that was not read fails the range check
             // too.
             DWORD generation = 0, size = 4;
             ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Verdanix\\Kill", 0, KEY_READ, &key), ERROR_SUCCESS);
             EXPECT_EQ(RegQueryValueEx(key, "Generation", nullptr, nullptr, reinterpret_cast<BYTE*>(&generation), &size),
                       ERROR_SUCCESS);
             EXPECT_GE(generation, DWORD(FirstGeneration));
             RegCloseKey(key);
         }},
        {"ini",
         [ini](int generation) {
             // These are two separate writes. A kill between them may leave a new Generation
             // beside an older Bulk, which the check accepts because it reads only Generation.
             WritePrivateProfileString("Kill", "Generation", std::to_string(generation).c_str(), ini.c_str());
             WritePrivateProfileString("Kill", "Bulk", std::string(2048, 'b').c_str(), ini.c_str());
         },
         [ini] { EXPECT_GE(GetPrivateProfileInt("Kill", "Generation", -1, ini.c_str()), UINT(FirstGeneration)); }},
        {"golfer",
         [](int generation) {
             PlayerReference ref(PlayerType_Human);
             ref->SetName("Kill");
             ref->SetTotalScore(generation);
             ref.SaveFile();
         },
         [golfer] {
             // The result of LoadFile is the whole check; the score is not compared.
             PlayerReference ref;
             EXPECT_TRUE(ref.LoadFile(golfer.c_str()));
         }},
        {"career",
         [career](int generation) {
             engine::CareerData data;
             data.Name = "Kill " + std::to_string(generation);
             data.Valid = true;
             engine::SaveCareerFile(career, data);
         },
         [career] {
             engine::CareerData data;
             EXPECT_TRUE(engine::LoadCareerFile(career, data));
         }},
        {"settings",
         [](int generation) {
             CMachineSettings machine;
             // Generation 1000 saves true and 1001 saves false, so each save differs from the one
             // before.
             machine.SoundIsEnabled(generation % 2 == 0);
             machine.SaveToRegistry();
         },
         [] { EXPECT_TRUE(CMachineSettings().LoadFromRegistry()); }},
        {"saved game",
         [saved](int generation) {
             CGameSettings game;
             game.TournamentEvent(generation);
             // A kill may fall between the game and its backup, so the two can hold different
             // generations. The check loads each by itself and does not compare them.
             game.SaveToFile(saved.c_str(), true);
             game.SaveBackUp();
         },
         [saved] {
             CGameSettings game;
             EXPECT_TRUE(game.LoadFromFile(saved.c_str(), false));
             EXPECT_GE(game.TournamentEvent(), FirstGeneration);
             EXPECT_TRUE(game.LoadBackUp());
         }},
        {"render ini",
         [renderIni](int generation) {
             CRenderSettings render;
             render.SetTargetFrameRate(static_cast<unsigned>(generation));
             // SerializeIniFile takes a writable char pointer, so it gets a local copy of the
             // captured path. True writes the file and false reads it.
             std::string path = renderIni;
             render.SerializeIniFile(path.data(), true);
         },
         [renderIni] {
             CRenderSettings render;
             // With the rate at 0, only a value read from the file can reach 1000.
             render.SetTargetFrameRate(0);
             std::string path = renderIni;
             render.SerializeIniFile(path.data(), false);
             EXPECT_GE(render.TargetFrameRate(), DWORD(FirstGeneration));
         }},
    };
}

} // namespace

// Each store is saved and checked once, then goes through up to 25 kills. HasFailure covers the
// whole test, so after one failure the later stores get only their first save and check.
TEST(SaveKill, EveryStoreIsWholeAfterAKillDuringRepeatedSaves) {
    const fs::path home = vxtest::MakeTempDir("kill");
    vxtest::ScopedEnv env("VERDANIX_HOME", home.string());
    fs::create_directories(home / "Career");
    platform::ReloadRegistry();
    for (const Store& store : Stores(home)) {
        SCOPED_TRACE(store.Name);
        // This save runs to its end, so a whole version exists before the first kill. Without it,
        // a child killed during its first save could leave nothing to read.
        store.Save(FirstGeneration);
        store.ExpectWhole();
        // A child saves this store over and over; the kills fall at spread moments.
        for (int round = 0; round < 25 && !HasFailure(); ++round) {
            SCOPED_TRACE("kill " + std::to_string(round));
            // The child lives for 1000 to 9999 microseconds before the kill: 1000 in round 0, 8919
            // in round 1, 7838 in round 2.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The count starts again at 1001 in each round and stops after 100999, so a child
                // ends even without the kill. It leaves through _exit, which skips the destructors
                // and exit handlers it inherited from the test process.
                for (int generation = FirstGeneration + 1; generation < FirstGeneration + 100000; ++generation)
                    store.Save(generation);
                ::_exit(0);
            }
            ::usleep(static_cast<useconds_t>(1000 + (round * 7919) % 9000));
            ::kill(child, SIGKILL);
            int status = 0;
            // Once the child is reaped, none of its writes can still be running, so the check sees
            // just what the kill left. The exit status is not judged.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            store.ExpectWhole();
        }
    }
    platform::ReloadRegistry();
}
