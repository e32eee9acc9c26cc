// The root's career and team-tour result ids with a career golfer on disk: golfers that get no
// career story go straight to the tour screen, and a team-tour file that does not load is left
// on disk as it was while the player goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/NewspaperStories.h"
#include "app/ScreenFactory.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "program/ProgramFixture.h"
#include "shell/ShellStatics.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

// Watches which screens the root builds after a result id, without building the real ones. SetUp
// replaces five screens of the factory with recorders that add their id to Built and hand back a
// bare probe shell. A test then makes a career golfer, adds the result id to the root and compares
// Built and the global NewspaperStory with what it expects.
class NewspaperStoriesRootTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(2));
        for (int id : {Screen_Newspaper, Screen_ZORTour, Screen_TeamMode1, Screen_TeamMode0, Screen_TeamFace2}) {
            GetScreenFactory().SetScreen(id, [this, id](CAppShell&, const CScreenArgs&) -> CShell* {
                Built.push_back(id);
                return new CProbeShell;
            });
        }
        // The story record is global, so a story left by an earlier test would spoil the checks
        // for empty texts.
        NewspaperStory = NewspaperStoryRecord();
    }
    void TearDown() override {
        // The recorders captured this fixture, so they must leave the factory before it is
        // destroyed.
        for (int id : {Screen_Newspaper, Screen_ZORTour, Screen_TeamMode1, Screen_TeamMode0, Screen_TeamFace2})
            GetScreenFactory().RemoveScreen(id);
        ProgramTest::TearDown();
    }

    // A career golfer of the profile, saved and made the front end's golfer.
    CareerPlayer* MakeCareerGolfer(const char* name) {
        PlayerReference golfer(PlayerType_Career);
        golfer->SetName(name);
        EXPECT_TRUE(golfer.SaveFile());
        SetCurrentProfile(name);
        CSystemCommand system;
        system.GetGameSettings()->FlushSelectedPlayers();
        system.GetGameSettings()->LoadAvailablePlayers();
        PlayerCommand player;
        player.InitFEGolfer();
        return player.GetCareerPlayer();
    }

    // Ids in the order of building. The tests clear it before adding a state and compare the whole
    // list, so an extra screen or a second build fails as well as a wrong one.
    std::vector<int> Built;
};

TEST_F(NewspaperStoriesRootTest, ShippedGolferOrCreatedProReachesTheTourWithNoStory) {
    struct Case {
        const char* Name;
        bool Shipped, CreatedPro;
    };
    // The two golfers are kept from a story by different means: a flag in the traits for one,
    // InitCreatedPro for the other. Both are set on the loaded golfer after the file was saved.
    const Case cases[] = {{"Dana Reed", true, false}, {"Lee Park", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CareerPlayer* golfer = MakeCareerGolfer(c.Name);
        ASSERT_NE(golfer, nullptr);
        ASSERT_STREQ(golfer->GetName(), c.Name);
        if (c.Shipped)
            golfer->GetPlayerTraits()->m_TraitFlags |= PlayerTrait_Shipped;
        if (c.CreatedPro)
            golfer->InitCreatedPro();
        Built.clear();
        ScreenIds.clear();
        Root()->AddState(Screen_CareerEventResult);
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_ZORTour); }, 20));
        EXPECT_EQ(Built, std::vector<int>{Screen_ZORTour});
        EXPECT_TRUE(NewspaperStory.Story.empty());
        EXPECT_TRUE(NewspaperStory.Headline.empty());
    }
}

TEST_F(NewspaperStoriesRootTest, DamagedTeamTourFileIsKeptAndThePlayerGoesOn) {
    ASSERT_NE(MakeCareerGolfer("Robin Hale"), nullptr);
    const fs::path file = Home / "Career" / "Players" / "Robin Hale" / "TeamTour.gcf";
    fs::create_directories(file.parent_path());
    const std::string damaged = "not a team tour at all";
    {
        // The inner block closes the stream, so the text is on disk before the root looks for the
        // file.
        std::ofstream out(file, std::ios::binary);
        out << damaged;
    }
    // Both ids meet the same file, so the second pass also starts from what the first one left
    // behind.
    for (int id : {Screen_TeamTourEventMovie, Screen_TeamTourNewspaper}) {
        SCOPED_TRACE(id);
        Built.clear();
        Root()->AddState(id);
        ASSERT_TRUE(RunFrames(4));
        EXPECT_EQ(Built, std::vector<int>{Screen_TeamMode1});
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
        EXPECT_TRUE(NewspaperStory.Story.empty());
    }
}

} // namespace
} // namespace vxtest
