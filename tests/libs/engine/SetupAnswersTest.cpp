// What the engine answers the game set-up pages: the saved options of the next set-up without
// touching the golfer lists, the text of a hole range, computer groups opened into their
// golfers, the golfer count a type of play takes, and the front-end golfer added once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Team.h"
#include "libs/engine/PlayerKernel.h"

namespace {

// Turns a golfer list into its names, in list order, so one comparison checks length, order and
// members together. A null entry, or one with no player behind it, becomes "-" and shows up as a
// mismatch instead of being dereferenced.
std::vector<std::string> SetupNames(const PlayerReferenceArray& players) {
    std::vector<std::string> names;
    for (PlayerReference* entry : players)
        names.push_back(entry && entry->GetPlayer() ? entry->GetPlayer()->GetName() : "-");
    return names;
}

// The name is set on the player behind the reference, which is where SetupNames reads it back. The
// reference is made with new and goes straight into a settings list; the tests never delete one
// themselves.
PlayerReference* NewSetupGolfer(BYTE kind, const char* name) {
    auto* golfer = new PlayerReference(kind);
    (*golfer)->SetName(name);
    return golfer;
}

class SetupAnswers : public ::testing::Test {
protected:
    // Runs before each test, after m_Kernel is built. Defaults saved by an earlier test or run
    // would otherwise be found by the first load, which has to fail.
    void SetUp() override { std::filesystem::remove_all(vxtest::HomeDir() / "Settings"); }
    CGolfKernel m_Kernel;
    // The command object is gone when this returns, so the pointer relies on the settings living
    // longer than the command that fetched them.
    CGameSettings* Settings() {
        CSystemCommand system;
        return system.GetGameSettings();
    }
};

TEST_F(SetupAnswers, DefaultOptionsComeBackAndTheGolferListsStay) {
    CGameSettings* settings = Settings();
    settings->GetSelectedPlayers()->push_back(NewSetupGolfer(PlayerType_Human, "Ann"));
    settings->GetAvailablePlayers()->push_back(NewSetupGolfer(PlayerType_AI, "Bo"));

    // No saved defaults: the built-in options, the golfers kept, a new game.
    settings->TypeOfPlay(TypeOfPlay_Skins);
    // Both options are moved off their built-in values first, so the checks below prove the failed
    // load resets them.
    settings->GimmieDistance(12);
    EXPECT_FALSE(settings->LoadDefaultGameSettings());
    EXPECT_EQ(settings->TypeOfPlay(), TypeOfPlay_1);
    EXPECT_EQ(settings->GimmieDistance(), 0);
    EXPECT_TRUE(settings->NewGame());
    EXPECT_EQ(SetupNames(*settings->GetSelectedPlayers()), std::vector<std::string>{"Ann"});
    EXPECT_EQ(SetupNames(*settings->GetAvailablePlayers()), std::vector<std::string>{"Bo"});

    // Saved defaults come back.
    settings->TypeOfPlay(TypeOfPlay_Shootout);
    settings->GimmieDistance(9);
    ASSERT_TRUE(settings->SaveDefaultSettings());
    // Overwrites what was just saved; Shootout and 9 can then come only from the stored defaults.
    settings->TypeOfPlay(TypeOfPlay_2);
    settings->GimmieDistance(0);
    EXPECT_TRUE(settings->LoadDefaultGameSettings());
    EXPECT_EQ(settings->TypeOfPlay(), TypeOfPlay_Shootout);
    EXPECT_EQ(settings->GimmieDistance(), 9);
    EXPECT_EQ(SetupNames(*settings->GetSelectedPlayers()), std::vector<std::string>{"Ann"});

    // Damaged defaults give the built-in ones, the golfers still kept.
    for (const auto& entry : std::filesystem::directory_iterator(vxtest::HomeDir() / "Settings"))
        vxtest::WriteFile(entry.path(), "damaged");
    // The type of play is still Shootout from the good load, so finding TypeOfPlay_1 next shows
    // the failed load really reset it.
    EXPECT_FALSE(settings->LoadDefaultGameSettings());
    EXPECT_EQ(settings->TypeOfPlay(), TypeOfPlay_1);
    EXPECT_EQ(SetupNames(*settings->GetAvailablePlayers()), std::vector<std::string>{"Bo"});
}

TEST_F(SetupAnswers, HoleRangesHaveTheTextsOfTheHolesList) {
    struct Case {
        int First, Last;
        DWORD Text;
    };
    // The full 18 and each nine have their own text, and a single hole has another wherever it
    // lies. Runs 4-6 and 16-18 share 29183, while 1-2, 2-10 and 5-17 share 29181.
    const Case cases[] = {{1, 18, 29180}, {1, 9, 29178}, {10, 18, 29179}, {7, 7, 29182}, {18, 18, 29182},
                          {4, 6, 29183},  {16, 18, 29183}, {2, 10, 29181}, {1, 2, 29181}, {5, 17, 29181}};
    CGameSettings* settings = Settings();
    for (const Case& c : cases) {
        settings->FirstHoleNumber(c.First);
        settings->LastHoleNumber(c.Last);
        // Read only after both ends are set: going from 1-9 to 10-18 sets first hole 10 while the
        // last one set is still 9.
        EXPECT_EQ(settings->GetHoleString(), c.Text) << c.First << "-" << c.Last;
    }
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(18);
    // The same 1-18 gave 29180 above; four rounds alone turn it into 29181.
    settings->FourRounds(true);
    EXPECT_EQ(settings->GetHoleString(), 29181u);
}

TEST_F(SetupAnswers, GroupsAmongTheSelectedGolfersOpenIntoTheirGolfers) {
    CGameSettings* settings = Settings();
    PlayerReference* group = NewSetupGolfer(PlayerType_AIGroup, "Fenmoor Tour");
    settings->GetSelectedPlayers()->push_back(NewSetupGolfer(PlayerType_Human, "Ann"));
    settings->GetSelectedPlayers()->push_back(group);
    // The group's entry gives way to its members in the same list, after Ann, so the group pointer
    // is not used past this call.
    settings->ExpandGroupReferences();
    // The members come from the install's group folder, in name order.
    EXPECT_EQ(SetupNames(*settings->GetSelectedPlayers()),
              (std::vector<std::string>{"Ann", "Cato Wexley", "Dunstan Hale", "Perrin Vosk"}));
}

TEST_F(SetupAnswers, PlayerNumbersFollowTheTypeOfPlay) {
    struct Case {
        TYPEOFPLAY Play;
        int Singles, Members;
        bool Teams;
        int Expected;
    };
    // Singles and members are added up: 3 + 4 gives 7, and 100 + 100 is capped at
    // CTeam::MaxGolfers. Teams can lower the result, as 5 golfers under TypeOfPlay_10 give 4 with
    // teams and 5 without. A negative result depends on type and count: 3 singles with teams give
    // -12 under TypeOfPlay_2 but -4 under TypeOfPlay_10.
    const Case cases[] = {
        {TypeOfPlay_1, 0, 0, true, 0},    {TypeOfPlay_1, 3, 4, false, 7},  {TypeOfPlay_1, 3, 4, true, 7},
        {TypeOfPlay_1, 100, 100, false, CTeam::MaxGolfers},
        {TypeOfPlay_2, 1, 0, true, -2},   {TypeOfPlay_2, 2, 0, true, 2},   {TypeOfPlay_2, 3, 0, true, -12},
        {TypeOfPlay_2, 6, 0, false, 6},   {TypeOfPlay_5, 2, 1, false, -4}, {TypeOfPlay_5, 8, 0, false, 8},
        {TypeOfPlay_5, 6, 0, true, -14},    {TypeOfPlay_Skins, 1, 0, true, -2}, {TypeOfPlay_Skins, 4, 0, true, 4},
        {TypeOfPlay_10, 3, 0, true, -4},  {TypeOfPlay_10, 5, 0, true, 4},  {TypeOfPlay_10, 5, 0, false, 5},
        {TypeOfPlay_12, 4, 2, true, 6},
    };
    for (const Case& c : cases) {
        // PlayerNumbersValid is static and is not passed the type of play, so the settings must
        // hold it before the call.
        Settings()->TypeOfPlay(c.Play);
        EXPECT_EQ(CTeam::PlayerNumbersValid(c.Singles, c.Members, c.Teams), c.Expected)
            << "type " << c.Play << ", " << c.Singles << " + " << c.Members << (c.Teams ? " teams" : "");
    }
}

TEST_F(SetupAnswers, TheFrontEndGolferJoinsTheListOnce) {
    PlayerKernel* players = m_Kernel.PlayerManager();
    ASSERT_NE(players, nullptr);
    PlayerReference me(PlayerType_Career);
    me->SetName("Casey Vance");
    // The slot gets the player of a local reference, so it must be emptied before this test
    // returns.
    players->SetPlayer(0, me.GetPlayer());
    CGameSettings* settings = Settings();
    PlayerCommand golfer;
    ASSERT_TRUE(golfer.AddFEGolferToSelList(true));
    // The repeat call still reports success although it adds nothing.
    ASSERT_TRUE(golfer.AddFEGolferToSelList(true));
    EXPECT_EQ(SetupNames(*settings->GetSelectedPlayers()), std::vector<std::string>{"Casey Vance"});
    // A copy from the golfer's file stands for it as well.
    settings->FlushSelectedPlayers();
    settings->GetSelectedPlayers()->push_back(NewSetupGolfer(PlayerType_AI, "Bo"));
    // A separate reference of the same kind and name, so the match cannot depend on being the very
    // player object in slot 0.
    settings->GetSelectedPlayers()->push_back(NewSetupGolfer(PlayerType_Career, "Casey Vance"));
    ASSERT_TRUE(golfer.AddFEGolferToSelList(true));
    EXPECT_EQ(SetupNames(*settings->GetSelectedPlayers()), (std::vector<std::string>{"Bo", "Casey Vance"}));
    // The available list is the other list.
    ASSERT_TRUE(golfer.AddFEGolferToSelList(false));
    EXPECT_EQ(SetupNames(*settings->GetAvailablePlayers()), std::vector<std::string>{"Casey Vance"});
    // Both lists are emptied while the local golfer still exists, so no entry outlasts it.
    settings->FlushSelectedPlayers();
    settings->FlushAvailablePlayers();
    // The kernel belongs to the fixture and outlives the local reference; clearing the slot keeps
    // it from pointing at a destroyed golfer.
    players->SetPlayer(0, nullptr);
}

} // namespace
