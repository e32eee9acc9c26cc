// Golfers kept in the user data folder: created, saved, listed, loaded and deleted by name
// through the kernel's player manager and PlayerReference; damaged files refused without harm
// to the others; names that are no plain file name kept out of every path.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/PlayerKernel.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own user data folder and kernel.
class GolferFiles : public ::testing::Test {
protected:
    GolferFiles() : m_Home(vxtest::MakeTempDir("golfers")), m_Env("VERDANIX_HOME", m_Home.string()) {}

    fs::path PlayersDir() const { return m_Home / "Career" / "Players"; }
    // A folder outside the user data folder (as the install folder is).
    fs::path Outside(const std::string& name) const {
        fs::path dir = m_Home.parent_path() / (m_Home.filename().string() + "-" + name);
        fs::create_directories(dir);
        return dir;
    }
    PlayerKernel& Players() { return *m_Kernel.PlayerManager(); }

    fs::path m_Home;
    vxtest::ScopedEnv m_Env;
    CGolfKernel m_Kernel;
};

void Distinguish(CPlayer& p, int seed) {
    p.SetNationality(static_cast<NATIONALITY>(seed));
    p.SetControlMethod(ControlMethod1024);
    p.MarkClubExists(seed % 19, true);
    p.SetTotalScore(-seed);
    p.GetBodyTable().Flags = seed % 2 ? tagGolferBody::MaleFlag : 0;
    p.m_HoleRecords[seed % 18].m_Block[7] = static_cast<BYTE>(seed);
}

} // namespace

TEST_F(GolferFiles, CreatedGolfersSaveListLoadAndDelete) {
    std::unique_ptr<PlayerReference> casey(Players().CreatePlayer(PlayerType_Career, "Casey Vance"));
    ASSERT_NE(casey, nullptr);
    EXPECT_TRUE(fs::exists(PlayersDir() / "Casey Vance.plr"));
    std::unique_ptr<PlayerReference> robin(Players().CreatePlayer(PlayerType_AI, "robin"));
    ASSERT_NE(robin, nullptr);
    std::unique_ptr<PlayerReference> ann(Players().CreatePlayer(PlayerType_Human, "Ann"));
    ASSERT_NE(ann, nullptr);

    // A name already taken is refused and the golfer there stays as it was.
    EXPECT_EQ(Players().CreatePlayer(PlayerType_Human, "casey vance"), nullptr);

    // Changes reach the file through SaveFile and SavePlayer alike.
    Distinguish(*casey->GetPlayer(), 7);
    auto* career = dynamic_cast<CareerPlayer*>(casey->GetPlayer());
    career->AddToWinnings(25000);
    career->SetAttributeVal(static_cast<AttributeType>(2), 64);
    ASSERT_TRUE(casey->SaveFile());
    Distinguish(*ann->GetPlayer(), 4);
    ASSERT_TRUE(PlayerReference::SavePlayer(ann->GetPlayer()));

    EXPECT_EQ(Players().ListPlayers(), (std::vector<std::string>{"Ann", "Casey Vance", "robin"}));

    std::unique_ptr<PlayerReference> loaded(Players().LoadPlayer("Casey Vance"));
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->GetPlayer()->IsCareerPlayer());
    EXPECT_NE(loaded->GetPlayer(), casey->GetPlayer());
    EXPECT_EQ(std::memcmp(loaded->GetPlayer()->GetBase(), casey->GetPlayer()->GetBase(), sizeof(BasePlayer)), 0);
    auto* loadedCareer = dynamic_cast<CareerPlayer*>(loaded->GetPlayer());
    EXPECT_EQ(loadedCareer->GetCurrentPurse(), 25000u);
    EXPECT_EQ(loadedCareer->GetAttributeVal(static_cast<AttributeType>(2)), 64);

    PlayerReferenceArray all;
    EXPECT_EQ(Players().LoadAll(all), 3);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_STREQ(all[0]->GetPlayer()->GetName(), "Ann");
    EXPECT_TRUE(all[2]->GetPlayer()->IsAIGolfer());
    for (PlayerReference* ref : all)
        delete ref;

    EXPECT_TRUE(Players().DeletePlayer("robin"));
    EXPECT_FALSE(Players().DeletePlayer("robin"));
    EXPECT_EQ(Players().ListPlayers(), (std::vector<std::string>{"Ann", "Casey Vance"}));
    EXPECT_EQ(Players().LoadPlayer("robin"), nullptr);
}

TEST_F(GolferFiles, DamagedFileIsRefusedAndTheOthersStay) {
    for (const char* name : {"Alpha", "Bravo", "Charlie"})
        delete Players().CreatePlayer(PlayerType_Human, name);
    std::string good = vxtest::ReadFile(PlayersDir() / "Bravo.plr");
    ASSERT_FALSE(good.empty());
    std::string damaged = good;
    damaged[damaged.size() / 2] ^= 0x5A;
    vxtest::WriteFile(PlayersDir() / "Bravo.plr", damaged);
    vxtest::WriteFile(PlayersDir() / "Notes.plr", "not a golfer");
    vxtest::WriteFile(PlayersDir() / "Empty.plr", "");

    std::vector<std::string> refused;
    EXPECT_EQ(Players().ListPlayers(&refused), (std::vector<std::string>{"Alpha", "Charlie"}));
    EXPECT_EQ(refused, (std::vector<std::string>{"Bravo.plr", "Empty.plr", "Notes.plr"}));

    PlayerReference ref(PlayerType_AI);
    CPlayer* before = ref.GetPlayer();
    EXPECT_FALSE(ref.LoadFile((PlayersDir() / "Bravo.plr").string().c_str()));
    EXPECT_EQ(ref.GetPlayer(), before); // the handle keeps what it held
    EXPECT_FALSE(ref.LoadFile((PlayersDir() / "Missing.plr").string().c_str()));
    EXPECT_FALSE(ref.LoadFile(nullptr));

    // Nothing was deleted or rewritten: the damaged file is still there as it was.
    EXPECT_EQ(vxtest::ReadFile(PlayersDir() / "Bravo.plr"), damaged);
    PlayerReferenceArray all;
    EXPECT_EQ(Players().LoadAll(all), 2);
    for (PlayerReference* p : all)
        delete p;
}

TEST_F(GolferFiles, NamesThatAreNoPlainFileNameNeverBecomePaths) {
    const char* bad[] = {"", "..", ".", "..\\..\\evil", "a/b", "C:evil", "tab\there", "wild*", "a\"b",
                         "123456789012345678901234567890123"};
    for (const char* name : bad) {
        EXPECT_EQ(Players().CreatePlayer(PlayerType_Human, name), nullptr) << name;
        EXPECT_EQ(Players().LoadPlayer(name), nullptr) << name;
        EXPECT_FALSE(Players().DeletePlayer(name)) << name;
        EXPECT_FALSE(PlayerReference::CopyCareerFiles(name)) << name;
        if (std::strlen(name) > 32)
            continue; // a golfer's name field could not hold it
        PlayerReference ref(PlayerType_Career);
        CopyNameToField(ref->m_Name, sizeof(ref->m_Name), name);
        std::string path = "unchanged";
        ref->MakeFileName(path);
        EXPECT_EQ(path, "") << name;
        EXPECT_FALSE(ref.SaveFile()) << name;
    }
    // Nothing was written outside the golfers' folder.
    for (const auto& entry : fs::recursive_directory_iterator(m_Home))
        EXPECT_TRUE(entry.is_directory() || entry.path().parent_path() == PlayersDir()) << entry.path();
}

TEST_F(GolferFiles, GolfersOfTheInstallAreReadButNeverWritten) {
    fs::path install = Outside("install");
    vxtest::ScopedEnv env("VERDANIX_INSTALL_DIR", install.string());
    fs::create_directories(install / "Players" / "Hacks");
    PlayerReference pro(PlayerType_AI);
    pro->SetName("Dale Kerr");
    dynamic_cast<AIGolfer*>(pro.GetPlayer())->SetGroup("Hacks");
    std::string path;
    pro->MakeFileName(path);
    EXPECT_EQ(path, "Players\\Hacks\\Dale Kerr.plr");
    EXPECT_FALSE(pro.SaveFile());
    EXPECT_FALSE(fs::exists(install / "Players" / "Hacks" / "Dale Kerr.plr"));

    // A golfer file put into the install is found by its relative path.
    PlayerReference made(PlayerType_AI);
    made->SetName("Dale Kerr");
    dynamic_cast<AIGolfer*>(made.GetPlayer())->SetGroup("");
    ASSERT_TRUE(made.SaveFile());
    fs::copy_file(PlayersDir() / "Dale Kerr.plr", install / "Players" / "Hacks" / "Dale Kerr.plr");
    PlayerReference read;
    ASSERT_TRUE(read.LoadFile(path.c_str()));
    EXPECT_STREQ(read->GetName(), "Dale Kerr");
}

TEST_F(GolferFiles, CareerFilesAreCopiedOnceAndNeverReplaced) {
    fs::path gcfs = m_Home / "Career" / "gcfs";
    fs::create_directories(gcfs);
    vxtest::WriteFile(gcfs / "ZOR.gcf", "tour template");
    vxtest::WriteFile(gcfs / "Hack.gcf", "hack template");
    vxtest::WriteFile(gcfs / "readme.txt", "not a career");

    ASSERT_TRUE(PlayerReference::CopyCareerFiles("Casey"));
    fs::path own = PlayersDir() / "Casey";
    EXPECT_EQ(vxtest::ReadFile(own / "ZOR.gcf"), "tour template");
    EXPECT_EQ(vxtest::ReadFile(own / "Hack.gcf"), "hack template");
    EXPECT_FALSE(fs::exists(own / "readme.txt"));

    vxtest::WriteFile(own / "ZOR.gcf", "the golfer's own tour");
    vxtest::WriteFile(gcfs / "TeamTour.gcf", "team template");
    ASSERT_TRUE(PlayerReference::CopyCareerFiles("Casey"));
    EXPECT_EQ(vxtest::ReadFile(own / "ZOR.gcf"), "the golfer's own tour");
    EXPECT_EQ(vxtest::ReadFile(own / "TeamTour.gcf"), "team template");
}

TEST_F(GolferFiles, FrontEndGolferIsTheProfilesAndJoinsTheSelection) {
    delete Players().CreatePlayer(PlayerType_Career, "Morgan");
    PlayerCommand player;
    EXPECT_FALSE(player.InitFEGolfer()); // no profile yet
    ASSERT_TRUE(SetCurrentProfile("Morgan"));
    ASSERT_TRUE(player.InitFEGolfer());
    EXPECT_STREQ(player.GetName(), "Morgan");
    EXPECT_TRUE(player.IsCareerPlayer());
    ASSERT_NE(player.GetCareerPlayer(), nullptr);
    ASSERT_NE(player.GetPlayerRefFromKernel(0), nullptr);

    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    ASSERT_TRUE(player.AddFEGolferToSelList(true));
    ASSERT_EQ(settings->GetSelectedPlayers()->size(), 1u);
    PlayerReference* selected = settings->GetSelectedPlayers()->front();
    EXPECT_EQ(selected->GetPlayer(), player.GetPlayer());

    // The selection's handle keeps the golfer after the front end lets go of it.
    ASSERT_TRUE(player.CleanupFEGolfer());
    EXPECT_EQ(player.GetPlayer(), nullptr);
    EXPECT_STREQ(selected->GetPlayer()->GetName(), "Morgan");

    // The selected golfer is reached by game (its pairing) and place.
    selected->GetPlayer()->Pairing(0);
    PlayerCommand inGame;
    ASSERT_TRUE(inGame.Select(0, 0));
    EXPECT_STREQ(inGame.GetName(), "Morgan");
    EXPECT_FALSE(inGame.Select(1, 0));
    EXPECT_FALSE(inGame.Select(0, 1));

    settings->GetSelectedPlayers()->clear();
    delete selected;
}

// The game settings' available list is every saved golfer; its handles belong to the list, so
// reloading and flushing free them (the sanitizer build reports a leak otherwise).
TEST_F(GolferFiles, AvailableGolfersLoadFromTheUserDataFolderAndFlushFreesThem) {
    for (const char* name : {"Avery", "Blake", "Casey"})
        delete Players().CreatePlayer(PlayerType_Human, name);
    CGameSettings settings;
    settings.LoadAvailablePlayers();
    ASSERT_EQ(settings.GetAvailablePlayers()->size(), 3u);
    settings.LoadAvailablePlayers();
    EXPECT_EQ(settings.GetAvailablePlayers()->size(), 3u);
    settings.GetSelectedPlayers()->push_back(new PlayerReference(*settings.GetAvailablePlayers()->front()));
    settings.FlushAvailablePlayers();
    EXPECT_TRUE(settings.GetAvailablePlayers()->empty());
    ASSERT_EQ(settings.GetSelectedPlayers()->size(), 1u);
    EXPECT_NE(settings.GetSelectedPlayers()->front()->GetPlayer(), nullptr);
}

TEST_F(GolferFiles, GolfersAreKnownByTheirStoredNameSoACopiedFileNeverOverwritesTheOriginal) {
    std::unique_ptr<PlayerReference> bob(Players().CreatePlayer(PlayerType_Human, "Bob"));
    ASSERT_NE(bob, nullptr);
    // A file manager's copy of Bob's file, then Bob plays on.
    fs::copy_file(PlayersDir() / "Bob.plr", PlayersDir() / "Bob - Copy.plr");
    Distinguish(*bob->GetPlayer(), 5);
    ASSERT_TRUE(bob->SaveFile());
    const std::string newer = vxtest::ReadFile(PlayersDir() / "Bob.plr");

    // Bob is listed once, under his stored name, and loads from his own file.
    std::vector<std::string> refused;
    EXPECT_EQ(Players().ListPlayers(&refused), std::vector<std::string>{"Bob"});
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(Players().LoadPlayer("Bob - Copy"), nullptr);
    std::unique_ptr<PlayerReference> listed(Players().LoadPlayer("Bob"));
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(std::memcmp(listed->GetPlayer()->GetBase(), bob->GetPlayer()->GetBase(), sizeof(BasePlayer)), 0);
    ASSERT_TRUE(listed->SaveFile());
    EXPECT_EQ(vxtest::ReadFile(PlayersDir() / "Bob.plr"), newer);

    // A golfer whose only file was renamed is still found by the name it holds.
    fs::remove(PlayersDir() / "Bob - Copy.plr");
    fs::rename(PlayersDir() / "Bob.plr", PlayersDir() / "Robert.plr");
    EXPECT_EQ(Players().ListPlayers(), std::vector<std::string>{"Bob"});
    std::unique_ptr<PlayerReference> renamed(Players().LoadPlayer("Bob"));
    ASSERT_NE(renamed, nullptr);
    EXPECT_STREQ(renamed->GetPlayer()->GetName(), "Bob");
    EXPECT_EQ(Players().LoadPlayer("Robert"), nullptr);

    // A file named for one golfer that holds another is never saved over.
    std::unique_ptr<PlayerReference> carol(Players().CreatePlayer(PlayerType_Human, "Carol"));
    ASSERT_NE(carol, nullptr);
    const std::string carolFile = vxtest::ReadFile(PlayersDir() / "Carol.plr");
    vxtest::WriteFile(PlayersDir() / "Bob.plr", carolFile);
    EXPECT_FALSE(renamed->SaveFile());
    EXPECT_EQ(vxtest::ReadFile(PlayersDir() / "Bob.plr"), carolFile);
    EXPECT_EQ(Players().ListPlayers(), (std::vector<std::string>{"Bob", "Carol"}));
}

// A golfer read again from its file takes what the file holds; a file that does not load leaves
// the golfer in memory as it was, and says so in the log.
TEST_F(GolferFiles, AGolferIsReadAgainFromItsFileOrKeptInMemory) {
    std::unique_ptr<PlayerReference> casey(Players().CreatePlayer(PlayerType_Career, "Casey Vance"));
    ASSERT_NE(casey, nullptr);
    auto* golfer = dynamic_cast<CareerPlayer*>(casey->GetPlayer());
    golfer->AddToWinnings(25000);
    ASSERT_TRUE(casey->SaveFile());
    const std::string good = vxtest::ReadFile(PlayersDir() / "Casey Vance.plr");
    std::string damaged = good;
    damaged[damaged.size() / 2] ^= 0x5A;
    struct Case {
        const char* What;
        const std::string* File; // null: no file
        bool Loads;
        unsigned Purse;
    };
    const Case cases[] = {
        {"the file as saved", &good, true, 25000u},
        {"a damaged file", &damaged, false, 25700u},
        {"no file", nullptr, false, 26400u},
    };
    for (const Case& c : cases) {
        if (c.File)
            vxtest::WriteFile(PlayersDir() / "Casey Vance.plr", *c.File);
        else
            fs::remove(PlayersDir() / "Casey Vance.plr");
        TypedDebugStrings::GetInstance()->Log(30, "test: next case\n");
        golfer->AddToWinnings(700);
        EXPECT_EQ(golfer->LoadProfileFromDisk(true), c.Loads) << c.What;
        EXPECT_EQ(golfer->GetCurrentPurse(), c.Purse) << c.What;
        EXPECT_STREQ(golfer->GetName(), "Casey Vance") << c.What;
        const std::string logged = TypedDebugStrings::GetInstance()->LastLine(30);
        EXPECT_EQ(logged.find("kept in memory") != std::string::npos, !c.Loads) << c.What << ": " << logged;
    }
}
