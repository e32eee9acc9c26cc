// A new player's team tour, the player's way: a fresh home folder and the shipped install, a
// golfer made on the screens, the team tour's headquarters with its help and walk-through, the
// world map, the line-up, the first event paid and its first hole played by clicks, the round quit
// and the headquarters again with the fee in the register, dated as the opening balance is.
// Clicks and keys only, on the virtual clock; every page on the road is looked at for low
// contrast, cut texts and raw text ids.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ScreenFactory.h"
#include "career/TeamFaceShell.h"
#include "career/TeamModeShell.h"
#include "career/TeamTabs.h"
#include "career/TeamTourMapShell.h"
#include "career/TeamTourNewbieShell.h"
#include "createplayer/CreatePlayerShell.h"
#include "createplayer/tabs/CreatePlayerVitals.h"
#include "frontend/FrontendScreens.h"
#include "frontend/NewbieShell.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/mainmenu/ProfilePopup.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Body.h"
#include "interfaces/Animation.h"
#include "interfaces/Animator.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/MugShots.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "program/ScreenDriver.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/MiniScoreShell.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "setup/SetupGolferShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/RadioButtonShell.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif

namespace vxtest {
namespace {

class TeamRoadTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        // A disabled check box's label is read all the same.
        OnlyButtonsDim = true;
        AddFrontendScreens(GetScreenFactory());
    }
    void TearDown() override {
        RoadTest::TearDown();
        platform::SetScreenSize(1024, 768);
    }

    TeamModeShell* Hub() { return FindChild<TeamModeShell>(Root()); }
    CTeamTourMapShell* Map() { return FindChild<CTeamTourMapShell>(Root()); }
    CTeamFaceShell* Face() { return FindChild<CTeamFaceShell>(Root()); }
    // The draw list's first item drawn in the rectangle with the picture id; -1 when none.
    static int DrawnAt(DWORD picture, const CRect& within) {
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].ImageId == picture && CRect(items[i].Rect).left >= within.left - 1 &&
                CRect(items[i].Rect).top >= within.top - 1 && CRect(items[i].Rect).right <= within.right + 1 &&
                CRect(items[i].Rect).bottom <= within.bottom + 1)
                return static_cast<int>(i);
        return -1;
    }
    static int DrawnIndex(DWORD picture) {
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].ImageId == picture)
                return static_cast<int>(i);
        return -1;
    }
    // Play Golf, Team Tour: the headquarters.
    void OpenHeadquarters() {
        ASSERT_TRUE(Press(MainMenuCmd_PlayPage));
        RunFrames(40);
        ScreenIds.clear();
        ASSERT_TRUE(Press(MainMenuCmd_TeamTour));
        ASSERT_TRUE(RunUntil([&] { return Hub() != nullptr; }, 600));
        RunFrames(20);
    }
    // The headquarters' help page (closed by its button) and the walk-through's six clicks: the
    // last leads to the world map. Each step of the walk-through is looked at with `look`.
    void WalkThroughHeadquarters(bool look) {
        TeamModeShell* hub = Hub();
        ASSERT_NE(hub, nullptr);
        TeamTourNewbieShell* help = FindChild<TeamTourNewbieShell>(hub);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->GetPage(), 0);
        if (look)
            LookAt("team-01-help");
        ASSERT_TRUE(Press(1));
        ASSERT_TRUE(Settle(hub));
        ASSERT_EQ(hub->GetTourStepNumber(), 1);
        if (look)
            LookAt("team-02-walk-1");
        for (int step = 2; step <= 6; ++step) {
            Click(POINT{512, 300});
            RunFrames(3);
            ASSERT_EQ(hub->GetTourStepNumber(), step);
            RunUntil([&] { return hub->GetGlide().HasArrived(); }, 200);
            RunFrames(5);
            if (look)
                LookAt("team-02-walk-" + std::to_string(step));
        }
        Click(POINT{512, 300});
        ASSERT_TRUE(RunUntil([&] { return Map() != nullptr; }, 600));
        RunFrames(20);
    }
    // The team tour file of the golfer, as saved.
    TeamTourCommand SavedTour() { return SavedTeamTour(PlayerCommand().GetCareerPlayer()); }
};

TEST_F(TeamRoadTest, ANewGolfersFirstTeamEventFromTheHeadquartersAndBack) {
    ASSERT_TRUE(Start("/NOINTRO"));
    MakeGolferOnTheScreens();
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(golfer, nullptr);
    const std::string name = golfer->GetName();
    // His own mug shot, drawn from his look, in the home folder.
    ASSERT_NE(golfer->GetMugShot(), nullptr);
    const std::string portrait = MugShotFile(golfer->GetMugShot());
    ASSERT_FALSE(portrait.empty()) << golfer->GetMugShot();
    EXPECT_EQ(portrait.find(Home.string()), 0u) << portrait;
    ASSERT_NO_FATAL_FAILURE(OpenHeadquarters());
    EXPECT_TRUE(Took(Screen_Movie1289));
    ASSERT_NO_FATAL_FAILURE(WalkThroughHeadquarters(true));

    // The world map: its help once, a pin's details, the opponent chosen.
    CTeamTourMapShell* map = Map();
    TeamTourNewbieShell* mapHelp = FindChild<TeamTourNewbieShell>(map);
    ASSERT_NE(mapHelp, nullptr);
    EXPECT_EQ(mapHelp->GetPage(), 1);
    LookAt("team-03-map-help");
    ASSERT_TRUE(Press(1));
    ASSERT_TRUE(Settle(map));
    LookAt("team-04-map");
    TeamTourCommand events = SavedTour();
    int pick = -1;
    for (int i = 0; map->GetPin(i) && pick < 0; ++i)
        if (!map->GetPin(i)->IsDisabled() && events.SelectEvent(i) && events.EventNumOpponents() == 1)
            pick = i;
    ASSERT_GE(pick, 0);
    const POINT pin = Centre(map->GetPin(pick));
    MoveMouse(pin);
    RunFrames(40);
    EXPECT_EQ(map->GetSelectedEvent(), pick);
    LookAt("team-05-map-details");
    Click(pin);
    RunFrames(60);
    ASSERT_TRUE(map->IsOpponentChosen());
    if (TeamTourNewbieShell* below = FindChild<TeamTourNewbieShell>(map)) {
        LookAt("team-06-map-help-below");
        ASSERT_EQ(below->GetPage(), 2);
        ASSERT_TRUE(Press(1));
        RunFrames(5);
    }
    // The opponent's golfers slide in across the top.
    RunUntil([&] { return !map->GetBanner().IsMoving(); }, 300);
    RunFrames(60);
    RunUntil([&] { return !map->GetBanner().IsMoving(); }, 300);
    LookAt("team-06-map-opponent");

    // The line-up: its help, then the golfer's column, his attributes and the team's cohesion.
    ScreenIds.clear();
    ASSERT_TRUE(Press(31633));
    ASSERT_TRUE(RunUntil([&] { return Face() != nullptr; }, 600));
    CTeamFaceShell* face = Face();
    RunFrames(20);
    TeamTourNewbieShell* faceHelp = FindChild<TeamTourNewbieShell>(face);
    ASSERT_NE(faceHelp, nullptr);
    EXPECT_EQ(faceHelp->GetPage(), 6);
    LookAt("team-07-lineup-help");
    ASSERT_TRUE(Press(1));
    ASSERT_TRUE(Settle(face));
    RunFrames(30);
    LookAt("team-08-lineup");
    {
        // Each bar drawn over the page's panel, and the cohesion over its own frame.
        const int panel = DrawnIndex(5123);
        ASSERT_GE(panel, 0);
        for (int k = 0; k < 5; ++k) {
            ProgressBar* bar = face->GetAttributeBar(k);
            ASSERT_NE(bar, nullptr);
            std::optional<animator::Drawable> d = Drawn(bar);
            ASSERT_TRUE(d && d->Visible) << k;
            EXPECT_EQ(d->Value, static_cast<float>(golfer->GetAttributeVal(static_cast<AttributeType>(k))) / 100.0f) << k;
            EXPECT_TRUE(face->GetAttributeValue(k) && Drawn(face->GetAttributeValue(k)) &&
                        Drawn(face->GetAttributeValue(k))->Text ==
                            std::to_string(golfer->GetAttributeVal(static_cast<AttributeType>(k))))
                << k;
        }
        TeamTourCommand team(0);
        ASSERT_TRUE(team.SelectTeamWithPlayer(name.c_str()));
        ASSERT_GT(team.TeamGetCohesion(), 0);
        const int cohesion = DrawnAt(5150, CRect(70, 473, 326, 505));
        ASSERT_GE(cohesion, 0) << "the cohesion bar is not drawn";
        EXPECT_GT(cohesion, DrawnIndex(5140)) << "the cohesion bar is drawn under its frame";
        for (int k = 0; k < 5; ++k) {
            if (golfer->GetAttributeVal(static_cast<AttributeType>(k)) > 0) {
                EXPECT_GT(DrawnAt(5124, CRect(499, 471 + 41 * k, 1011, 503 + 41 * k)), panel) << k;
            }
        }
    }

    // Play: the fee is paid and the round begins; the golfer swings by clicks on him.
    Answer = [](const ShownBox& box) { return box.Style == 4 || box.Style == 36 ? 6 : 1; };
    int recordsBefore = 0;
    {
        TeamTourCommand team(0);
        ASSERT_TRUE(team.SelectTeamWithPlayer(name.c_str()));
        recordsBefore = team.TeamNumFinanceRecords();
    }
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 900)) << (Boxes.empty() ? "" : Boxes.back().Text);
    bool looked = false, moved = false, swung = false;
    std::string shownPortrait;
    DWORD lastClick = 0;
    int strokes = 0;
    bool holed = false, nextTee = false;
    OnFrame = [&](std::uint64_t) {
        GameLevelShell* level = RoundLevel();
        CameraShell* camera = level ? level->GetCamera() : nullptr;
        if (!camera || level->GetGameList().empty())
            return;
        PlayerControlShell* control = ControlOf(level, name);
        CPlayer* me = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
        if (!me)
            return;
        strokes = std::max(strokes, me->GetStrokesThisHole());
        holed = holed || me->GetStrokesEntry(1) > 0;
        if (!camera->CanStartSwing() || !me->GetBody() || GetTickCount() - lastClick < 500)
            return;
        if (holed) {
            nextTee = true; // his turn on the next tee: the round is quit here
            return;
        }
        const CRect drawn = me->GetBody()->GetMainDirtyRect();
        if (drawn.IsRectEmpty())
            return;
        if (!looked) {
            looked = true;
            LookAt("team-09-round", false);
            if (InterfaceControlShell* hud = level->GetInterfaceControl())
                if (MiniScoreShell* mini = hud->GetMiniScore())
                    shownPortrait = mini->GetPictureFile();
        }
        if (!PointThenClick(drawn.CenterPoint(), moved))
            return;
        lastClick = GetTickCount();
        swung = true;
    };
    // The first hole played out by clicks on the golfer; at his turn on the second tee the round
    // is quit.
    const bool played = RunUntil([&] { return nextTee; }, 30000);
    OnFrame = nullptr;
    RunFrames(120);
    LookAt("team-10-next-tee", false);
    ASSERT_TRUE(swung);
    ASSERT_TRUE(played) << strokes << " strokes";
    EXPECT_EQ(shownPortrait, portrait) << "the round's portrait of the golfer";

    // Ctrl+Q quits the round (yes to its questions).
    ScreenIds.clear();
    PressWithControl('Q');
    const bool left = RunUntil([&] { return Menu() != nullptr || Hub() != nullptr; }, 3000);
    RunFrames(60);
    LookAt("team-11-after-the-quit");
    ASSERT_TRUE(left);

    // The headquarters again: no help, no walk-through; the register holds the fee, dated as
    // the opening balance is, and the event waits to be resumed.
    if (!Hub()) {
        ASSERT_NO_FATAL_FAILURE(OpenHeadquarters());
    }
    TeamModeShell* hub = Hub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(Settle(hub));
    EXPECT_EQ(FindChild<TeamTourNewbieShell>(hub), nullptr);
    EXPECT_EQ(hub->GetTourStepNumber(), 0);
    LookAt("team-12-headquarters");
    ASSERT_TRUE(Press(5110));
    ASSERT_TRUE(Settle(hub));
    LookAt("team-13-finances");
    const std::vector<std::string>& register_ = hub->GetFinanceTab()->GetLines();
    ASSERT_EQ(static_cast<int>(register_.size()), recordsBefore + 1);
    const auto dateOf = [](const std::string& line) { return line.substr(0, line.find('\t')); };
    EXPECT_NE(dateOf(register_.back()).find("/"), std::string::npos) << register_.back();
    EXPECT_EQ(dateOf(register_.back()), dateOf(register_.front())) << register_.back();
    EXPECT_EQ(register_.back().find("0001"), std::string::npos) << register_.back();
    EXPECT_NE(register_.back().find("Entry fee and travel: "), std::string::npos) << register_.back();
    TeamTourCommand tour = SavedTour();
    ASSERT_TRUE(tour.SelectTeamWithPlayer(name.c_str()));
    const int fee = -tour.TeamGetFinanceRecCost(recordsBefore);
    EXPECT_GT(fee, 0);
    EXPECT_EQ(tour.TeamGetPurseBalance(), 10000 - fee);
    ASSERT_TRUE(tour.SelectCurrentEvent());
    EXPECT_EQ(tour.GetEventId(), pick);
    EXPECT_FALSE(tour.IsEventCompleted());
    EXPECT_EQ(tour.GetNumEventsPlayed(), 0);
    ASSERT_TRUE(Press(DialogCmd_Back));
    ASSERT_TRUE(Settle(hub));
    ASSERT_TRUE(Press(5108));
    ASSERT_TRUE(Settle(hub));
    LookAt("team-14-ladder");
    ASSERT_TRUE(Press(DialogCmd_Back));
    ASSERT_TRUE(Settle(hub));

    // The map again: its help is not shown a second time.
    Answer = [](const ShownBox& box) { return box.Style == 4 ? 7 : 1; };
    ASSERT_TRUE(Press(5106));
    ASSERT_TRUE(RunUntil([&] { return Map() != nullptr || Took(Screen_TeamMode1); }, 600));
    RunFrames(20);
    if (Map()) {
        EXPECT_EQ(FindChild<TeamTourNewbieShell>(Map()), nullptr);
        LookAt("team-15-map-again");
    }
}

} // namespace
} // namespace vxtest
