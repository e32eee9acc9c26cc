// A new player's career, the player's way: a fresh home folder and the shipped install, a golfer
// made on the screens, the career's calendar, an event entered and paid, a hole played out by
// clicks, the round quit; the career kept across a restart. And the newbie guide's road from a new
// golfer to his first lesson. Clicks and keys only, on the virtual clock; every page on the road
// is looked at for low contrast, cut texts and raw text ids.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/ScreenFactory.h"
#include "career/CareerGameSetup.h"
#include "career/ZORCalendarTab.h"
#include "career/ZORGoalsTab.h"
#include "career/ZORStatsTab.h"
#include "career/ZORTourShell.h"
#include "createplayer/CreatePlayerShell.h"
#include "createplayer/tabs/CreatePlayerAttributes.h"
#include "createplayer/tabs/CreatePlayerVitals.h"
#include "frontend/FrontendScreens.h"
#include "frontend/LessonsShell.h"
#include "frontend/NewbieShell.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/mainmenu/ProfilePopup.h"
#include "ingame/ShotLessonShells.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Body.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraManager.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Animator.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/MoviePlayback.h"
#include "program/ScreenDriver.h"
#include "libs/engine/CareerBooking.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/GolferDraw.h"
#include "records/TrophyDetailShells.h"
#include "results/boards/FrontEndLeaderBoardShell.h"
#include "results/endgame/CareerEndGameShell.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/SessionShell.h"
#include "round/PlayerControlShell.h"
#include "setup/SetupGolferShell.h"
#include "shell/ShotTypeUnlock.h"
#include "shell/controls/CycleTextShell.h"
#include "shell/controls/RadioButtonShell.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/IconListBoxShell.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif

namespace vxtest {
namespace {

constexpr int ShotMasteryAttribute = 2; // the attribute that unlocks the lessons

class CareerRoadTest : public RoadTest {
protected:

    ZORTourShell* Tour() { return FindChild<ZORTourShell>(Root()); }
    // A click anywhere for each step of the first visit's walk-through, until the calendar it
    // ends on is open and slid in: the calendar, or a failed assertion.
    void WalkThroughToTheCalendar(ZORTourShell* tour, ZORCalendarTab*& calendar) {
        for (int click = 0; click < 12 && tour->GetOpenTab() == nullptr; ++click) {
            Click(POINT{20, 20});
            RunFrames(40);
        }
        calendar = tour->GetCalendar();
        ASSERT_NE(calendar, nullptr);
        ASSERT_EQ(tour->GetOpenTab(), calendar);
        ASSERT_TRUE(Settle(tour));
        RunUntil([&] { return !calendar->IsSliding(); }, 200);
    }
    static std::string TextOf(AnimatedText* text) {
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == text)
                return d.Text;
        return {};
    }
    // The button is shown and drawn after (over) the page's picture of the id.
    static bool IsDrawnOver(CHighlightBtnShell* button, DWORD page) {
        std::optional<CRect> at;
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.Animation == button && d.Visible)
                at = d.Rect;
        if (!at)
            return false;
        const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
        std::optional<std::size_t> under, over;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].ImageId == page && !under)
                under = i;
            if (items[i].Kind == platform::DrawItemKind::Image && CRect(items[i].Rect) == *at)
                over = i;
        }
        return under && over && *over > *under;
    }
    // Back from the tour's pages to the main menu, then create-a-player's attributes tab of his
    // golfer: the page, or a failed assertion.
    void OpenAttributesFromTheMenu(CreatePlayerAttributes*& attributes) {
        for (int step = 0; step < 3 && Menu() == nullptr; ++step) {
            ASSERT_TRUE(Press(DialogCmd_Back));
            RunUntil([&] { return Menu() != nullptr || (Tour() && !Tour()->IsTransitionBusy()); }, 600);
            RunFrames(30);
        }
        ASSERT_NE(Menu(), nullptr);
        RunFrames(40);
        ASSERT_TRUE(Press(MainMenuCmd_CreatePlayer));
        CreatePlayerShell* editor = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (editor = FindChild<CreatePlayerShell>(Root())) != nullptr; }, 300));
        RunFrames(20);
        ASSERT_TRUE(Press(static_cast<DWORD>(CreatePlayerTabCommand(CapTab_Attributes))));
        RunFrames(20);
        attributes = dynamic_cast<CreatePlayerAttributes*>(editor->GetTab(CapTab_Attributes));
        ASSERT_NE(attributes, nullptr);
    }
    // The main menu's Play Golf, then Lessons: the lessons page, null when it never came.
    LessonsShell* OpenLessonsFromTheMenu() {
        LessonsShell* page = nullptr;
        if (!Press(MainMenuCmd_PlayPage))
            return nullptr;
        RunFrames(40);
        if (!Press(MainMenuCmd_Lessons) || !RunUntil([&] { return (page = FindChild<LessonsShell>(Root())) != nullptr; }, 300))
            return nullptr;
        RunFrames(60);
        return page;
    }
};

class GuidedLessonRoadTest : public CareerRoadTest, public ::testing::WithParamInterface<bool> {};

// --- A created pro -------------------------------------------------------------------------------

// A golfer made on the screens with "Start as: Pro" answers the custom career's question and goes
// to the career by clicks: he is on the tour with the purse of his first year, not told he is out
// of money. Yes gives his career the custom schedule, every event of his year from it, the first
// in March; No the tour's own, the first in January. His calendar opens on that month of his first
// year, and he enters its event: its fee and travel are paid and its round is set up with him and
// the tour's golfers.
struct CreatedProCase {
    const char* Name;
    int Answer; // to "Do you want to play the created pro's custom career?"
    bool Custom;
    const char* Schedule;
    int FirstMonth;
    const char* FirstEvent;
};

class CreatedProRoadTest : public CareerRoadTest, public ::testing::WithParamInterface<CreatedProCase> {};

TEST_P(CreatedProRoadTest, HisAnswerToTheCustomCareerGivesHisScheduleAndHeEntersItsFirstEvent) {
    const CreatedProCase& c = GetParam();
    AddFrontendScreens(GetScreenFactory());
    ASSERT_TRUE(Start("/NOINTRO"));
    Answer = [&c](const ShownBox& box) { return box.Text == TextOfId(31769) ? c.Answer : 1; };
    MakeGolferOnTheScreens({.CreatedPro = true});
    ASSERT_TRUE(BoxShown(TextOfId(31769))) << "the custom career's question";
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(golfer, nullptr);
    ASSERT_TRUE(golfer->IsCreatedPro());
    ASSERT_EQ(static_cast<int>(golfer->GetTourStatus()), 4);
    EXPECT_EQ(golfer->GetCurrentPurse(), static_cast<unsigned>(CareerPlayer::CreatedProPurse));

    Boxes.clear();
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(tour->GetTourStep(), 1) << "the tour's walk-through of a first visit";
    ZORCalendarTab* calendar = nullptr;
    ASSERT_NO_FATAL_FAILURE(WalkThroughToTheCalendar(tour, calendar));
    LookAt(std::string("pro-01-calendar-") + c.Name);
    EXPECT_FALSE(BoxShown(TextOfId(31726))) << "out of money";
    int month = 0, day = 0, year = 0;
    golfer->GetCurrentDate(month, day, year);
    EXPECT_EQ(calendar->GetShownMonth(), c.FirstMonth);
    EXPECT_EQ(calendar->GetShownYear(), year);
    EXPECT_EQ(TextOf(calendar->GetMoneyText()), "Money: $8,000");

    // Every event of his year is of the schedule his answer chose, and the whole schedule is there.
    CareerCommand& tourEvents = calendar->GetCommand();
    EXPECT_EQ(tourEvents.IsCustomCareer(), c.Custom);
    engine::CareerData schedule;
    ASSERT_TRUE(engine::LoadCareerFile(Home / "Career" / "gcfs" / (std::string(c.Schedule) + ".gcf"), schedule));
    std::multiset<std::string> expected, ofHisYear;
    for (const engine::CareerEvent& e : schedule.Events)
        expected.insert(e.Name);
    for (int i = 0; i < tourEvents.NumEvents(); ++i)
        if (tourEvents.SelectEvent(i) && tourEvents.EventDateYear() == year)
            ofHisYear.insert(tourEvents.EventName());
    EXPECT_EQ(ofHisYear, expected);
    tourEvents.SelectCurrentEvent();

    int cell = -1;
    for (int i = 0; i < ZORCalendarTab::Cells && cell < 0; ++i)
        if (calendar->GetDayButton(i)->GetItemValue(0) >= 0 && calendar->GetDayButton(i)->GetItemValue(1) == 1)
            cell = i;
    ASSERT_GE(cell, 0) << "no event to enter in month " << c.FirstMonth;
    const int event = calendar->GetDayButton(cell)->GetItemValue(0);
    ASSERT_TRUE(Press(CalendarCmd_FirstDay + cell));
    RunFrames(10);
    ASSERT_TRUE(calendar->AreDetailsShown()) << TextOf(calendar->GetMessageText());
    LookAt(std::string("pro-02-event-") + c.Name);
    ASSERT_EQ(tourEvents.GetEventId(), event);
    EXPECT_STREQ(tourEvents.EventName(), c.FirstEvent);
    EXPECT_EQ(tourEvents.EventDateYear(), year);
    const int cost = tourEvents.EventEntranceFee() + calendar->TravelCost();
    EXPECT_GT(tourEvents.EventEntranceFee(), 0);

    Answer = [](const ShownBox& box) { return box.Style == 4 ? 6 : 1; };
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(Press(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 900));
    EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text;
    EXPECT_EQ(static_cast<int>(golfer->GetCurrentPurse()), CareerPlayer::CreatedProPurse - cost);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    EXPECT_EQ(settings->UserMode(), UserMode_Career);
    EXPECT_EQ(std::string(settings->TourName()), std::string("Players\\") + RoadGolfer + "\\ZOR");
    PlayerReferenceArray* field = settings->GetSelectedPlayers();
    ASSERT_GE(field->size(), 2u);
    EXPECT_STREQ(field->front()->GetPlayer()->GetName(), RoadGolfer);
    for (std::size_t i = 1; i < field->size(); ++i)
        EXPECT_TRUE((*field)[i]->GetPlayer()->IsAIGolfer());
}

INSTANTIATE_TEST_SUITE_P(Answers, CreatedProRoadTest,
                         ::testing::Values(CreatedProCase{"Yes", 6, true, "ZORUser", 3, "Open Series One"},
                                           CreatedProCase{"No", 7, false, "ZOR", 1, "Winter Classic"}),
                         [](const ::testing::TestParamInfo<CreatedProCase>& c) { return std::string(c.param.Name); });

// A created pro of the custom career who wins nothing still enters every event of his first year,
// by clicks as a player goes: each event entered, its round begun and quit (Ctrl+Q, yes), then
// the next one's day found on the calendar and entered, the one left given up (yes to the
// question). Each fee and travel is paid, he is never told he cannot pay, and after the year's
// last entry he is not out of money. Then he ends the year (the calendar paged past December, yes
// to the question, the rest simulated) and enters the first event of his second year, which costs
// more than he has left: the year's minimum pays it.
TEST_F(CareerRoadTest, ACreatedProWhoWinsNothingEntersEveryEventOfHisFirstYear) {
    AddFrontendScreens(GetScreenFactory());
    ASSERT_TRUE(Start("/NOINTRO"));
    Answer = [](const ShownBox& box) { return box.Style == 4 ? 6 : 1; };
    MakeGolferOnTheScreens({.CreatedPro = true});
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ZORCalendarTab* calendar = nullptr;
    ASSERT_NO_FATAL_FAILURE(WalkThroughToTheCalendar(tour, calendar));
    ASSERT_TRUE(calendar->GetCommand().IsCustomCareer());
    // The tour screen's golfer: each visit of the tour has its own.
    const auto golfer = [&] { return tour->GetGolfer(); };
    ASSERT_NE(golfer(), nullptr);
    int month = 0, day = 0, year = 0;
    golfer()->GetCurrentDate(month, day, year);
    // The events of his year in date order: (month, event).
    std::vector<std::pair<int, int>> events;
    {
        CareerCommand& command = calendar->GetCommand();
        for (int i = 0; i < command.NumEvents(); ++i)
            if (command.SelectEvent(i) && command.EventDateYear() == year)
                events.emplace_back(command.EventDateMonth(), i);
        command.SelectCurrentEvent();
    }
    std::sort(events.begin(), events.end());
    ASSERT_EQ(events.size(), 3u);

    // Back from a round the tour screen comes again (or the menu, whence the career), its calendar
    // opened.
    const auto reopenCalendar = [&] {
        tour = Tour() ? Tour() : OpenTourFromMenu();
        ASSERT_NE(tour, nullptr);
        ASSERT_TRUE(Settle(tour));
        ASSERT_TRUE(Press(2929)); // the calendar's picture
        ASSERT_TRUE(Settle(tour));
        calendar = tour->GetCalendar();
        ASSERT_NE(calendar, nullptr);
        ASSERT_EQ(tour->GetOpenTab(), calendar);
        RunUntil([&] { return !calendar->IsSliding(); }, 200);
    };
    // The event's first day found in its month and pressed, its details shown: what it costs.
    const auto showEvent = [&](int eventMonth, int event, int& cost) {
        for (int page = 0; page < 12 && calendar->GetShownMonth() < eventMonth; ++page) {
            ASSERT_TRUE(Press(CalendarCmd_NextMonth));
            RunFrames(5);
        }
        ASSERT_EQ(calendar->GetShownMonth(), eventMonth);
        int cell = -1;
        for (int c = 0; c < ZORCalendarTab::Cells && cell < 0; ++c)
            if (calendar->GetDayButton(c)->GetItemValue(0) == event && calendar->GetDayButton(c)->GetItemValue(1) == 1)
                cell = c;
        ASSERT_GE(cell, 0);
        ASSERT_TRUE(Press(CalendarCmd_FirstDay + cell));
        RunFrames(10);
        ASSERT_TRUE(calendar->AreDetailsShown()) << TextOf(calendar->GetMessageText());
        cost = calendar->GetCommand().EventEntranceFee() + calendar->TravelCost();
    };
    // Entered: the pairings come, never "not enough money".
    const auto enter = [&](int cost) {
        const int before = static_cast<int>(golfer()->GetCurrentPurse());
        Boxes.clear();
        ScreenIds.clear();
        ASSERT_TRUE(Press(CalendarCmd_Enter));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings) || BoxShown(TextOfId(31486)); }, 900));
        ASSERT_FALSE(BoxShown(TextOfId(31486))) << "cannot pay " << cost << " of " << before;
        EXPECT_EQ(static_cast<int>(golfer()->GetCurrentPurse()), before - cost);
    };
    int paid = 0;
    for (const auto& [eventMonth, event] : events) {
        SCOPED_TRACE(testing::Message() << "event " << event << " in month " << eventMonth);
        if (!tour) {
            ASSERT_NO_FATAL_FAILURE(reopenCalendar());
        }
        int cost = 0;
        ASSERT_NO_FATAL_FAILURE(showEvent(eventMonth, event, cost));
        ASSERT_NO_FATAL_FAILURE(enter(cost));
        // The event left in progress is given up, when there is one.
        EXPECT_EQ(BoxShown(TextOfId(31469)), paid > 0);
        paid += cost;
        Boxes.clear();
        // Ctrl+Q once the round takes it (its opening views done), yes to the question.
        ASSERT_TRUE(RunUntil([&] { return RoundLevel() && !RoundLevel()->GetGameList().empty(); }, 3000));
        for (int attempt = 0; attempt < 60 && Boxes.empty(); ++attempt) {
            PressWithControl('Q');
            RunFrames(60);
        }
        ASSERT_EQ(Boxes.size(), 1u) << "the quit question";
        ASSERT_TRUE(RunUntil([&] { return (Tour() || Menu()) && Root()->GetSessionShell() == nullptr; }, 3000));
        RunFrames(30);
        tour = nullptr;
        calendar = nullptr;
    }
    // As saved: not out of money.
    PlayerReference saved(static_cast<BYTE>(PlayerType_Career));
    saved->SetName(RoadGolfer);
    std::string path;
    saved->MakeFileName(path);
    ASSERT_TRUE(saved.LoadFile(path.c_str()));
    auto* pro = dynamic_cast<CareerPlayer*>(saved.GetPlayer());
    ASSERT_NE(pro, nullptr);
    EXPECT_EQ(static_cast<int>(pro->GetCurrentPurse()), CareerPlayer::CreatedProPurse - paid);
    EXPECT_FALSE(pro->IsBankruptZOR()) << pro->GetCurrentPurse();

    // His year ended: the calendar paged past December, yes to ending it.
    ASSERT_NO_FATAL_FAILURE(reopenCalendar());
    Boxes.clear();
    for (int page = 0; page < 13 && calendar->GetShownYear() == year; ++page) {
        ASSERT_TRUE(Press(CalendarCmd_NextMonth));
        RunFrames(5);
    }
    ASSERT_EQ(calendar->GetShownYear(), year + 1);
    std::string question;
    FormatTextId(question, 31136, year);
    EXPECT_TRUE(BoxShown(question)) << "asked to end the year";
    golfer()->GetCurrentDate(month, day, year);
    ASSERT_EQ(calendar->GetShownYear(), year) << "his date moved to the new year";
    // The first event of his second year costs more than his first year left him.
    std::vector<std::pair<int, int>> next;
    {
        CareerCommand& command = calendar->GetCommand();
        for (int i = 0; i < command.NumEvents(); ++i)
            if (command.SelectEvent(i) && command.EventDateYear() == year)
                next.emplace_back(command.EventDateMonth(), i);
        command.SelectCurrentEvent();
    }
    std::sort(next.begin(), next.end());
    ASSERT_FALSE(next.empty()) << "no schedule for his second year";
    int cost = 0;
    ASSERT_NO_FATAL_FAILURE(showEvent(next.front().first, next.front().second, cost));
    EXPECT_EQ(cost, 2000); // $1,000 and the travel away from home
    EXPECT_GT(cost, CareerPlayer::CreatedProPurse - paid) << "his first year's leftover pays it anyway";
    EXPECT_EQ(static_cast<int>(golfer()->GetCurrentPurse()), cost) << "the year's minimum";
    EXPECT_EQ(TextOf(calendar->GetMoneyText()), "Money: $2,000");
    ASSERT_NO_FATAL_FAILURE(enter(cost));
    EXPECT_FALSE(BoxShown(TextOfId(31469))) << "nothing left in progress from the year before";
}

// --- A new golfer's first events -----------------------------------------------------------------

TEST_F(CareerRoadTest, ANewGolferEntersHisFirstEventPlaysAHoleAndKeepsHisCareer) {
    AddFrontendScreens(GetScreenFactory());
    ASSERT_TRUE(Start("/NOINTRO"));
    MakeGolferOnTheScreens({.Pictured = true});
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(golfer, nullptr);
    const std::string name = golfer->GetName();
    LookAt("road-04-menu");

    // Play Golf, Career: the first visit walks the player through the tour screen.
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    LookAt("road-05-tour");
    ZORCalendarTab* calendar = nullptr;
    ASSERT_NO_FATAL_FAILURE(WalkThroughToTheCalendar(tour, calendar));
    LookAt("road-06-calendar");

    // It opens on the month of the first events, with the purse to pay for them; every button
    // of the page shows.
    EXPECT_EQ(calendar->GetShownMonth(), 3);
    EXPECT_EQ(TextOf(calendar->GetMoneyText()), "Money: $500");
    EXPECT_EQ(golfer->GetCurrentPurse(), 500u);
    for (CHighlightBtnShell* button : {calendar->GetPrevButton(), calendar->GetNextButton(), calendar->GetHistoryButton()})
        EXPECT_TRUE(IsDrawnOver(button, 1651));
    int cell = -1;
    for (int c = 0; c < ZORCalendarTab::Cells && cell < 0; ++c)
        if (calendar->GetDayButton(c)->GetItemValue(0) >= 0)
            cell = c;
    ASSERT_GE(cell, 0);
    const int event = calendar->GetDayButton(cell)->GetItemValue(0);
    ASSERT_TRUE(Press(CalendarCmd_FirstDay + cell));
    RunFrames(10);
    ASSERT_TRUE(calendar->AreDetailsShown());
    LookAt("road-07-event");

    // Play: the fee is paid and the round starts; the golfer swings by clicks on him.
    Answer = [](const ShownBox& box) { return box.Style == 4 || box.Style == 36 ? 6 : 1; };
    ScreenIds.clear();
    ASSERT_TRUE(Press(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 900));
    EXPECT_EQ(golfer->GetCurrentPurse(), 450u);
    bool looked = false;
    bool moved = false;
    DWORD lastClick = 0;
    int strokes = 0; // the most counted on the first hole while it was played
    bool holed = false;
    bool nextTee = false;
    CPlayer* me = nullptr;
    TrophyBallDetailShell* trophy = nullptr; // a trophy ball won, closed once read
    int trophies = 0;
    OnFrame = [&](std::uint64_t) {
        // A trophy ball won stops the round until the player closes its pop-up (its loop runs
        // these frames).
        if (auto* won = FindChild<TrophyBallDetailShell>(Root()); won && won != trophy) {
            std::optional<animator::Drawable> close = animator::FindButton(TrophyCmd_Close);
            if (close && close->Visible) {
                trophy = won;
                ++trophies;
                LookAt("road-08-trophy-" + std::to_string(trophies), false);
                Click(close->Rect.CenterPoint());
            }
            return;
        }
        GameLevelShell* level = RoundLevel();
        CameraShell* camera = level ? level->GetCamera() : nullptr;
        if (!camera || level->GetGameList().empty())
            return;
        PlayerControlShell* control = ControlOf(level, name);
        me = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
        if (!me)
            return;
        holed = me->GetStrokesEntry(1) > 0;
        if (!holed)
            strokes = std::max(strokes, me->GetStrokesThisHole());
        if (!camera->CanStartSwing() || !me->GetBody() || GetTickCount() - lastClick < 500)
            return;
        if (holed) {
            nextTee = me->CurrentHoleNumber() == 2; // his turn on the second tee
            return;
        }
        const CRect drawn = me->GetBody()->GetMainDirtyRect();
        if (drawn.IsRectEmpty())
            return;
        if (!looked) {
            looked = true;
            LookAt("road-08-round", false); // the round's own pages have their own tests
        }
        if (!PointThenClick(drawn.CenterPoint(), moved))
            return;
        lastClick = GetTickCount();
    };
    // The first hole played out by clicks on the golfer, putts and all, with the foursome; his
    // card holds the strokes he played on it.
    const bool done = RunUntil([&] { return nextTee; }, 30000);
    OnFrame = nullptr;
    RunFrames(30);
    LookAt("road-09-second-tee", false);
    ASSERT_TRUE(done) << strokes << " strokes, holed " << holed;
    ASSERT_NE(me, nullptr);
    EXPECT_GE(strokes, 2);
    EXPECT_EQ(me->GetStrokesEntry(1), static_cast<DWORD>(strokes));
    EXPECT_EQ(me->GetStrokesThisHole(), 0);

    // Ctrl+Q quits the round on the second tee (yes to its questions); the career keeps the fee
    // paid and the event entered, not finished.
    ScreenIds.clear();
    PressWithControl('Q');
    const bool left = RunUntil([&] { return Menu() != nullptr || Tour() != nullptr; }, 3000);
    LookAt("road-10-quit", false);
    ASSERT_TRUE(left);
    RunFrames(60);
    LookAt(Tour() ? "road-10-back-tour" : "road-10-back-menu");
    auto savedCareer = [&] {
        engine::CareerData career;
        EXPECT_TRUE(engine::LoadCareerFile(Home / "Career" / "Players" / RoadGolfer / "Hack.gcf", career));
        return career;
    };
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        PlayerReference saved(static_cast<BYTE>(PlayerType_Career));
        saved->SetName(RoadGolfer);
        std::string path;
        saved->MakeFileName(path);
        ASSERT_TRUE(saved.LoadFile(path.c_str()));
        EXPECT_EQ(dynamic_cast<CareerPlayer*>(saved.GetPlayer())->GetCurrentPurse(), 450u);
        const engine::CareerData career = savedCareer();
        ASSERT_LT(static_cast<std::size_t>(event), career.Events.size());
        EXPECT_TRUE(career.Started);
        EXPECT_NE(career.Events[static_cast<std::size_t>(event)].Status, TournamentStatus_Completed);
        EXPECT_EQ(career.CurrentEvent, event);
    };
    check("quit");

    // The program again: the golfer and his career are there.
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
    RunFrames(40);
    ASSERT_NE(PlayerCommand().GetCareerPlayer(), nullptr);
    EXPECT_EQ(std::string(PlayerCommand().GetCareerPlayer()->GetName()), RoadGolfer);
    check("restarted");
    ASSERT_NE(OpenTourFromMenu(), nullptr);
    RunFrames(120); // the page's pictures slide in
    LookAt("road-11-tour-again");
}

// A new golfer enters the month's nine-hole event from the calendar, jumping the first one (not
// asked about: one is too few), and plays it to its end by clicks on him: the event is points
// play, and the most points win, each golfer placed and paid by his points; the round's results
// give him the experience of his finish, booked; the goals and statistics count the event; the
// event's board from the calendar lists its field by points, the most first; the experience
// buys shot mastery, and the lessons page marks the first lesson by the mastery it needs.
TEST_F(CareerRoadTest, ANewGolferPlaysANineHoleEventToItsEndAndFindsItsFieldOnTheBoard) {
    AddFrontendScreens(GetScreenFactory());
    ASSERT_TRUE(Start("/NOINTRO"));
    MakeGolferOnTheScreens();
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(golfer, nullptr);
    const std::string name = golfer->GetName();
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ZORCalendarTab* calendar = nullptr;
    ASSERT_NO_FATAL_FAILURE(WalkThroughToTheCalendar(tour, calendar));
    // A tab of the tour by its picture, from the tour's page (back from the tab open).
    auto openTab = [&](DWORD picture, int entry) -> ZORTourTab* {
        if (tour->GetOpenTab() && tour->GetOpenTab() != tour->GetTab(entry) && (!Press(29000) || !Settle(tour)))
            return nullptr;
        if (tour->GetOpenTab() != tour->GetTab(entry) && (!Press(picture) || !Settle(tour)))
            return nullptr;
        auto* tab = dynamic_cast<ZORTourTab*>(tour->GetOpenTab());
        if (!tab || tab != tour->GetTab(entry))
            return nullptr;
        RunUntil([&] { return tab->RevealFinished(); }, 300);
        RunFrames(30);
        return tab;
    };
    // Before any round the statistics have no scoring average.
    auto* stats = dynamic_cast<ZORStatsTab*>(openTab(2931, ZORTab_Stats));
    ASSERT_NE(stats, nullptr) << "the statistics page";
    EXPECT_EQ(TextOf(stats->GetLineTextDrawable(0)), ZORStatsTab::LineText(0, 0.0f));
    EXPECT_NE(TextOf(stats->GetLineTextDrawable(0)).find("--"), std::string::npos);
    ASSERT_EQ(openTab(2929, ZORTab_Calendar), calendar);
    RunUntil([&] { return !calendar->IsSliding(); }, 200);
    ASSERT_EQ(calendar->GetShownMonth(), 3);
    // The schedule's second event, the nine holes of the fourball.
    constexpr int Fourball = 1;
    int cell = -1;
    for (int c = 0; c < ZORCalendarTab::Cells && cell < 0; ++c)
        if (calendar->GetDayButton(c)->GetItemValue(0) == Fourball)
            cell = c;
    ASSERT_GE(cell, 0);
    ASSERT_TRUE(Press(CalendarCmd_FirstDay + cell));
    RunFrames(10);
    ASSERT_TRUE(calendar->AreDetailsShown());
    Answer = [](const ShownBox& box) { return box.Style == 4 || box.Style == 36 ? 6 : 1; };
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(Press(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 900));
    // The month's first event is jumped over without a question: an amateur is asked from four.
    EXPECT_TRUE(std::none_of(Boxes.begin(), Boxes.end(), [](const ShownBox& box) { return box.Style == 4; }));
    auto savedExperience = [&] {
        PlayerReference saved(static_cast<BYTE>(PlayerType_Career));
        saved->SetName(RoadGolfer);
        std::string path;
        saved->MakeFileName(path);
        EXPECT_TRUE(saved.LoadFile(path.c_str()));
        auto* career = dynamic_cast<CareerPlayer*>(saved.GetPlayer());
        return career ? career->GetExpPoints() : 0u;
    };
    const unsigned expBefore = savedExperience();

    TrophyBallDetailShell* trophy = nullptr;
    bool looked = false;
    const std::function<void(std::uint64_t)> swing = SwingByClicksOn(name);
    OnFrame = [&](std::uint64_t frame) {
        if (auto* won = FindChild<TrophyBallDetailShell>(Root()); won && won != trophy) {
            std::optional<animator::Drawable> close = animator::FindButton(TrophyCmd_Close);
            if (close && close->Visible) {
                trophy = won;
                Click(close->Rect.CenterPoint());
            }
            return;
        }
        GameLevelShell* level = RoundLevel();
        if (!looked && level && level->GetCamera() && level->GetCamera()->CanStartSwing()) {
            looked = true;
            LookAt("event-01-round", false);
        }
        swing(frame);
    };
    CareerEndGameShell* results = nullptr;
    const bool finished = RunUntil([&] { return (results = FindChild<CareerEndGameShell>(Root())) != nullptr; }, 400000);
    OnFrame = nullptr;
    ASSERT_TRUE(finished) << "the round's results";
    // The box at the event's end tells his place and money under a title that praises or
    // consoles him: no sponsor was offered.
    const auto told = std::find_if(Boxes.begin(), Boxes.end(), [](const ShownBox& box) {
        return box.Text.find("You finished ") == 0;
    });
    ASSERT_NE(told, Boxes.end()) << "the box of his place and money";
    EXPECT_EQ(told->Title.find("sponsor"), std::string::npos) << told->Title;
    RunFrames(90);
    LookAt("event-02-round-results"); // every text readable, the heading under the rule too
    // The experience of his finish, shown and booked: 100 and 20 a place above 11th, no bonus
    // (the fourball is no end-of-level tourney).
    const unsigned expWon = savedExperience() - expBefore;
    EXPECT_EQ(TextOf(results->GetCareerText(CareerText_Row7Value)), std::to_string(expWon));
    {
        engine::CareerData booked;
        ASSERT_TRUE(engine::LoadCareerFile(Home / "Career" / "Players" / RoadGolfer / "Hack.gcf", booked));
        const engine::CareerEvent& fourball = booked.Events[static_cast<std::size_t>(Fourball)];
        ASSERT_FALSE(fourball.EOLTourney);
        int place = 0;
        for (const engine::CareerResult& result : fourball.Results)
            if (booked.Players[static_cast<std::size_t>(result.Player)].Name == RoadGolfer)
                place = result.Position;
        ASSERT_GE(place, 1);
        EXPECT_EQ(expWon, 100u + (place <= 10 ? static_cast<unsigned>(11 - place) * 20u : 0u)) << "place " << place;
    }
    ScreenIds.clear();
    ASSERT_TRUE(Press(EndGameCmd_Continue));
    ASSERT_TRUE(RunUntil([&] { return Tour() != nullptr; }, 3000));
    ASSERT_TRUE(Settle(Tour()));
    RunFrames(120);
    LookAt("event-03-tour-after-event", false);
    tour = Tour();

    // Right after the event, its goals and statistics. The scoring goal and the scoring average
    // are of 18-hole rounds: the nine holes count at their 18-hole rate, which does not tick the
    // goal; the counts are whole numbers.
    engine::CareerData afterEvent;
    ASSERT_TRUE(engine::LoadCareerFile(Home / "Career" / "Players" / RoadGolfer / "Hack.gcf", afterEvent));
    float strokes18 = 0.0f;
    for (const engine::CareerResult& result : afterEvent.Events[static_cast<std::size_t>(Fourball)].Results)
        if (afterEvent.Players[static_cast<std::size_t>(result.Player)].Name == RoadGolfer && !result.Strokes.empty())
            strokes18 = static_cast<float>(result.Strokes[0]) * 2.0f;
    ASSERT_GT(strokes18, 82.0f) << "a nine-hole round under 41 strokes: the goal would be met";
    auto* goals = dynamic_cast<ZORGoalsTab*>(openTab(2933, ZORTab_Goals));
    ASSERT_NE(goals, nullptr) << "the goals page";
    LookAt("event-05-goals", false);
    std::string line;
    FormatTextId(line, 26731, 4, 1, 3);
    EXPECT_EQ(TextOf(goals->GetGoalLine(0)), line) << "one event played";
    std::string average;
    PrintFloat(average, "%.2f", strokes18);
    FormatTextId(line, 26732, 82, average);
    EXPECT_EQ(TextOf(goals->GetGoalLine(1)), line) << "the nine holes at their 18-hole rate";
    EXPECT_EQ(goals->GetCheckPicture(1), 2960) << "the 18-hole scoring goal ticked";
    stats = dynamic_cast<ZORStatsTab*>(openTab(2931, ZORTab_Stats));
    ASSERT_NE(stats, nullptr) << "the statistics page";
    LookAt("event-06-statistics", false);
    std::vector<std::string> statLines;
    for (int page = 0; page < 4 && static_cast<int>(statLines.size()) < ZORStatsTab::StatCount; ++page) {
        if (page > 0) {
            ASSERT_TRUE(Press(StatsCmd_Down));
            RunUntil([&] { return stats->RevealFinished(); }, 300);
            RunFrames(30);
        }
        ASSERT_EQ(stats->GetFirstLine(), static_cast<int>(statLines.size()));
        for (int i = 0; i < ZORStatsTab::Lines && static_cast<int>(statLines.size()) < ZORStatsTab::StatCount; ++i)
            statLines.push_back(TextOf(stats->GetLineTextDrawable(i)));
    }
    ASSERT_EQ(statLines.size(), static_cast<std::size_t>(ZORStatsTab::StatCount));
    EXPECT_EQ(statLines[0], ZORStatsTab::LineText(0, strokes18)) << "the scoring average per 18 holes";
    EXPECT_EQ(statLines[8], ZORStatsTab::LineText(8, 1.0f)) << "one event played";
    for (int count : {1, 2, 3, 6, 8}) // top tens, wins, cuts, top-ten finishes, events: whole numbers
        EXPECT_EQ(statLines[static_cast<std::size_t>(count)].find('.'), std::string::npos) << statLines[count];

    // The finished event's board from the calendar: its field with places, money and scores.
    calendar = tour->GetCalendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(openTab(2929, ZORTab_Calendar), calendar);
    RunUntil([&] { return !calendar->IsSliding(); }, 200);
    for (int step = 0; step < 12 && calendar->GetShownMonth() != 3; ++step) {
        ASSERT_TRUE(Press(calendar->GetShownMonth() < 3 ? CalendarCmd_NextMonth : CalendarCmd_PrevMonth));
        RunFrames(10);
    }
    ASSERT_TRUE(Press(CalendarCmd_FirstDay + cell));
    RunFrames(10);
    ASSERT_TRUE(Press(CalendarCmd_History));
    CFrontEndLeaderBoardShell* board = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (board = FindChild<CFrontEndLeaderBoardShell>(Root())) != nullptr; }, 100));
    RunFrames(60);
    LookAt("event-04-event-board");
    // The board's title plate stands under the page's title band (which ends at 54), not over it.
    {
        const std::vector<platform::DrawItem>& drawn = platform::GetDrawList().Items;
        const auto plate = std::find_if(drawn.begin(), drawn.end(), [](const platform::DrawItem& item) {
            return item.Kind == platform::DrawItemKind::Image && item.ImageId == 13300 && item.Alpha > 0.0f;
        });
        ASSERT_NE(plate, drawn.end()) << "no title plate on the board";
        EXPECT_GE(plate->Rect.top, board->ScaleY(54));
        EXPECT_LE(plate->Rect.top, board->ScaleY(60));
    }
    engine::CareerData career;
    ASSERT_TRUE(engine::LoadCareerFile(Home / "Career" / "Players" / RoadGolfer / "Hack.gcf", career));
    const engine::CareerEvent& played = career.Events[static_cast<std::size_t>(Fourball)];
    EXPECT_EQ(played.Status, TournamentStatus_Completed);
    ASSERT_GE(played.Results.size(), 2u);
    EXPECT_EQ(board->GetLines().size(), played.Results.size());

    // Points play: the most points win. More points is a better place, level points share it
    // (unless a play-off for the lead parted them), and each golfer is paid his place's share
    // of the purse (a shared place splits the shares of the places it fills).
    ASSERT_EQ(played.Rounds.size(), 1u);
    ASSERT_EQ(played.Rounds[0].TypeOfPlay, 3) << "Heathside Fourball is points play";
    const auto points = [](const engine::CareerResult& result) {
        int sum = 0;
        for (int score : result.Scores)
            sum += score;
        return sum;
    };
    for (const engine::CareerResult& a : played.Results) {
        const std::string golferA = career.Players[static_cast<std::size_t>(a.Player)].Name;
        EXPECT_GE(a.Position, 1) << golferA << " played the event to its end";
        for (const engine::CareerResult& b : played.Results) {
            const std::string golferB = career.Players[static_cast<std::size_t>(b.Player)].Name;
            if (points(a) > points(b)) {
                EXPECT_LT(a.Position, b.Position) << golferA << " " << points(a) << ", " << golferB << " " << points(b);
            } else if (points(a) == points(b) && (a.Position > 2 || b.Position > 2)) {
                EXPECT_EQ(a.Position, b.Position) << golferA << " and " << golferB << " level on " << points(a);
            }
        }
        const auto sharing = std::count_if(played.Results.begin(), played.Results.end(),
                                           [&](const engine::CareerResult& r) { return r.Position == a.Position; });
        long long shares = 0;
        for (int place = a.Position; place < a.Position + sharing; ++place)
            shares += engine::careercmd::PurseShare(place);
        EXPECT_EQ(a.Money, static_cast<long long>(played.Purse) * shares / 1000 / sharing)
            << golferA << " in place " << a.Position;
    }
    // The board: the golfers by their points, the most first, each with his points.
    std::vector<std::string> listed, booked;
    int previous = INT_MAX;
    for (const std::string& line : board->GetLines()) {
        const std::string golferName = line.substr(1, line.find('\t', 1) - 1);
        const std::string shown = line.substr(line.rfind('\t') + 1);
        listed.push_back(golferName + " " + shown);
        const int value = std::atoi(shown.c_str());
        EXPECT_LE(value, previous) << "the most points first: " << line;
        previous = value;
    }
    for (const engine::CareerResult& result : played.Results) {
        std::string printed;
        booked.push_back(career.Players[static_cast<std::size_t>(result.Player)].Name + " " +
                         PrintStablefordScore(printed, points(result)));
    }
    std::sort(listed.begin(), listed.end());
    std::sort(booked.begin(), booked.end());
    EXPECT_EQ(listed, booked);
    // Every line of the field is in the board's list, drawn.
    for (const std::string& line : board->GetLines()) {
        const std::string golferName = line.substr(1, line.find('\t', 1) - 1);
        const std::vector<platform::DrawItem>& drawn = platform::GetDrawList().Items;
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const platform::DrawItem& item) {
            return item.Kind == platform::DrawItemKind::Text && item.Text.find(golferName) != std::string::npos;
        })) << golferName;
    }
    EXPECT_TRUE(std::any_of(board->GetLines().begin(), board->GetLines().end(),
                            [&](const std::string& line) { return line.find(name) != std::string::npos; }));

    // The experience spent on shot mastery, on the attributes page of his golfer from the menu:
    // every point it pays for.
    ASSERT_TRUE(Press(LeaderBoardCmd_Close));
    ASSERT_TRUE(RunUntil([&] { return FindChild<CFrontEndLeaderBoardShell>(Root()) == nullptr; }, 200));
    CreatePlayerAttributes* attributes = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAttributesFromTheMenu(attributes));
    AttributeBarShell* mastery = attributes->GetBar(ShotMasteryAttribute);
    ASSERT_NE(mastery, nullptr);
    CareerPlayer* editing = attributes->GetCareerGolfer();
    ASSERT_NE(editing, nullptr);
    const unsigned experience = editing->GetExpPoints();
    EXPECT_EQ(experience, savedExperience()) << "the page spends what he has";
    EXPECT_EQ(editing->GetAttributeVal(static_cast<AttributeType>(ShotMasteryAttribute)), 0) << "a new golfer";
    int bought = 0;
    for (int click = 0; click < 100; ++click) {
        const int next = editing->GetAttributeVal(static_cast<AttributeType>(ShotMasteryAttribute)) + 1;
        if (editing->GetExpPoints() < static_cast<unsigned>(AttributeBarShell::PointCost(next)))
            break;
        ClickAt(Centre(mastery->GetPlusButton()));
        RunFrames(3);
        ASSERT_EQ(editing->GetAttributeVal(static_cast<AttributeType>(ShotMasteryAttribute)), next);
        ++bought;
    }
    EXPECT_GE(bought, 1) << experience << " experience buys no point of shot mastery";
    LookAt("event-07-shot-mastery", false); // the page has its own tests
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 600));
    RunFrames(40);

    // The lessons: each marked open or locked by the mastery it needs, the bump and run first.
    // One event's experience (at most 300 for a win, 700 in an end-of-level tourney) buys fewer
    // points than the bump's level 5 at 250 a point: then its line shows the lock, its
    // description the level it needs, and taking it is refused; once open, it is taken.
    LessonsShell* lessons = OpenLessonsFromTheMenu();
    ASSERT_NE(lessons, nullptr);
    LookAt("event-08-lessons");
    ASSERT_EQ(LessonRowAt(0).ShotType, 4);
    CareerPlayer* learner = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(learner, nullptr);
    const int level = learner->GetAttributeVal(static_cast<AttributeType>(ShotMasteryAttribute));
    EXPECT_EQ(level, bought);
    const bool open = level >= ShotTypeUnlockLevel(4);
    const CRect firstLine = lessons->GetLessonList()->GetListInfo()->GetLineRect(0);
    const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
    const bool lockShown = std::any_of(items.begin(), items.end(), [&](const platform::DrawItem& item) {
        return item.Kind == platform::DrawItemKind::Image && item.ImageId == LessonIcon_Locked && item.Alpha > 0.0f &&
               item.Rect.top < firstLine.bottom && item.Rect.bottom > firstLine.top;
    });
    EXPECT_EQ(lockShown, !open) << "shot mastery " << level;
    EXPECT_NE(TextOf(lessons->GetDescriptionText()).find("Needs shot mastery " + std::to_string(ShotTypeUnlockLevel(4))),
              std::string::npos)
        << TextOf(lessons->GetDescriptionText());
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    if (open) {
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 900)) << "the bump and run lesson taken";
        EXPECT_EQ(static_cast<int>(CSystemCommand().GetGameSettings()->CareerLessonType()), 4);
    } else {
        RunFrames(10);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, TextOfId(31544)) << "refused for its shot mastery";
        EXPECT_EQ(FindChild<LessonsShell>(Root()), lessons) << "the page stays";
    }
}

// --- Lessons -------------------------------------------------------------------------------------

// A golfer with the experience of the season's first events (played out by the career's own
// simulation, booked as any finished event is) buys shot mastery up to the bump and run's level
// on the attributes page; the lessons page then shows that lesson open, he takes it, plays its
// balls by clicks on him until one stops near the hole, and the lesson is learned: marked on the
// page he comes back to, and still after a restart.
TEST_F(CareerRoadTest, AGolferWithTheExperienceOfEarlierEventsTakesTheBumpAndRunAndKeepsItLearned) {
    constexpr int Bump = 4;
    AddFrontendScreens(GetScreenFactory());
    ASSERT_TRUE(Start("/NOINTRO"));
    MakeGolferOnTheScreens();
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(golfer, nullptr);
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ZORCalendarTab* calendar = nullptr;
    ASSERT_NO_FATAL_FAILURE(WalkThroughToTheCalendar(tour, calendar));

    // The season's stroke-play events in their order, each round played out by the career's
    // simulation with him in its field and the event finished and booked as a played one is,
    // until his experience pays for the bump's level of shot mastery.
    int price = 0;
    for (int point = 1; point <= ShotTypeUnlockLevel(Bump); ++point)
        price += AttributeBarShell::PointCost(point);
    CareerCommand& season = calendar->GetCommand();
    int played = 0;
    for (int i = 0; i < season.NumEvents() && golfer->GetExpPoints() < static_cast<unsigned>(price); ++i) {
        season.SelectEvent(i);
        season.SelectRound(season.EventRoundReference(1));
        const int type = static_cast<int>(season.RoundRulesTypeOfPlay());
        if (season.IsEventCompleted() || (type != 1 && type != 2 && type != 3))
            continue;
        CGameSettings* settings = CSystemCommand().GetGameSettings();
        CareerGameSetup setup;
        for (int round = season.EventCurrentRound(); round <= season.EventNumRounds(); ++round) {
            season.SelectRound(season.EventRoundReference(round));
            settings->FlushSelectedPlayers();
            ASSERT_TRUE(PlayerCommand().AddFEGolferToSelList(true));
            ASSERT_TRUE(setup.LaunchCareerEvent(true, &season, golfer, UserMode_Career, true));
            settings->LoadDefaultGameSettings();
        }
        ASSERT_EQ(season.EventFinishSimulated(), 1) << season.EventName();
        ASSERT_TRUE(season.IsEventCompleted()) << season.EventName();
        ++played;
    }
    ASSERT_GE(golfer->GetExpPoints(), static_cast<unsigned>(price)) << played << " events";
    ASSERT_EQ(season.SaveToFile(), 1);
    ASSERT_TRUE(PlayerReference::SavePlayer(golfer));

    // Back to the menu, create-a-player's attributes: shot mastery bought point by point.
    CreatePlayerAttributes* attributes = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAttributesFromTheMenu(attributes));
    AttributeBarShell* mastery = attributes->GetBar(ShotMasteryAttribute);
    ASSERT_NE(mastery, nullptr);
    CareerPlayer* editing = attributes->GetCareerGolfer();
    ASSERT_NE(editing, nullptr);
    ASSERT_GE(editing->GetExpPoints(), static_cast<unsigned>(price)) << "the page spends what he earned";
    Boxes.clear();
    while (editing->GetAttributeVal(static_cast<AttributeType>(ShotMasteryAttribute)) < ShotTypeUnlockLevel(Bump)) {
        const int before = editing->GetAttributeVal(static_cast<AttributeType>(ShotMasteryAttribute));
        ClickAt(Centre(mastery->GetPlusButton()));
        RunFrames(3);
        ASSERT_EQ(editing->GetAttributeVal(static_cast<AttributeType>(ShotMasteryAttribute)), before + 1);
    }
    LookAt("bump-01-shot-mastery", false);
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 600));
    RunFrames(40);

    // The lessons page: the bump and run open, without the lock; taken, its fee paid.
    auto iconOfFirstLine = [&](LessonsShell* page) {
        const CRect line = page->GetLessonList()->GetListInfo()->GetLineRect(0);
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Image && item.Alpha > 0.0f && item.Rect.top < line.bottom &&
                item.Rect.bottom > line.top && (item.ImageId == LessonIcon_Locked || item.ImageId == LessonIcon_Learned))
                return item.ImageId;
        return 0u;
    };
    LessonsShell* lessons = OpenLessonsFromTheMenu();
    ASSERT_NE(lessons, nullptr);
    LookAt("bump-02-lessons-open");
    ASSERT_EQ(LessonRowAt(0).ShotType, Bump);
    EXPECT_EQ(iconOfFirstLine(lessons), 0u) << "open, not learned";
    EXPECT_TRUE(IsShotTypeUnlocked(Bump, PlayerCommand().GetCareerPlayer()));
    const unsigned purse = PlayerCommand().GetCareerPlayer()->GetCurrentPurse();
    ASSERT_GE(purse, static_cast<unsigned>(LessonRowAt(0).Fee));
    Answer = [](const ShownBox& box) { return box.Style == 4 || box.Style == 36 ? 6 : 1; };
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(Press(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 900)) << (Boxes.empty() ? "" : Boxes[0].Text);
    {
        PlayerReference saved(static_cast<BYTE>(PlayerType_Career));
        saved->SetName(RoadGolfer);
        std::string path;
        saved->MakeFileName(path);
        ASSERT_TRUE(saved.LoadFile(path.c_str()));
        EXPECT_EQ(dynamic_cast<CareerPlayer*>(saved.GetPlayer())->GetCurrentPurse(),
                  purse - static_cast<unsigned>(LessonRowAt(0).Fee)) << "the fee paid";
    }

    // The lesson: its pages read, then balls by clicks on him until it is passed and left (OK to
    // the lesson's last box), back on the lessons page.
    auto ready = [&] {
        GameLevelShell* level = RoundLevel();
        return level && level->GetCamera() && level->GetCamera()->CanStartSwing();
    };
    ASSERT_TRUE(RunUntil([&] { return RoundLevel() != nullptr; }, 8000)) << "the lesson begins";
    EXPECT_EQ(CSystemCommand().GetGameSettings()->TypeOfPlay(), TypeOfPlay_ShotLesson);
    EXPECT_EQ(static_cast<int>(CSystemCommand().GetGameSettings()->CareerLessonType()), Bump);
    bool looked = false;
    bool moved = false;
    DWORD lastClick = 0;
    int swings = 0;
    OnFrame = [&](std::uint64_t) {
        if (FindChild<ShotLessonDisplayShell>(Root())) {
            if (GetTickCount() - lastClick > 500 && animator::FindButton(ShotLessonDisplayShell::Cmd_Next)) {
                if (!looked) {
                    looked = true;
                    LookAt("bump-03-lesson-text", false);
                }
                ClickButton(ShotLessonDisplayShell::Cmd_Next);
                lastClick = GetTickCount();
            }
            return;
        }
        GameLevelShell* level = RoundLevel();
        PlayerControlShell* control = level ? ControlOf(level, RoadGolfer) : nullptr;
        CPlayer* me = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
        if (!me || !me->GetBody() || !ready() || GetTickCount() - lastClick < 500)
            return;
        const CRect drawn = me->GetBody()->GetMainDirtyRect();
        if (!drawn.IsRectEmpty() && PointThenClick(drawn.CenterPoint(), moved)) {
            lastClick = GetTickCount();
            ++swings;
        }
    };
    const bool back = RunUntil([&] { return RoundLevel() == nullptr && FindChild<LessonsShell>(Root()) != nullptr; }, 200000);
    OnFrame = nullptr;
    ASSERT_TRUE(back) << swings << " swings";
    EXPECT_TRUE(std::any_of(Boxes.begin(), Boxes.end(), [](const ShownBox& box) { return box.Text == TextOfId(24381); }))
        << "the lesson's box of completion";
    lessons = FindChild<LessonsShell>(Root());
    RunFrames(60);
    LookAt("bump-04-lessons-learned");
    EXPECT_TRUE(PlayerCommand().GetCareerPlayer()->HasShotType(static_cast<LESSONTYPE>(Bump)));
    EXPECT_EQ(iconOfFirstLine(lessons), LessonIcon_Learned);
    EXPECT_TRUE(Drawn(lessons->GetLearnedBadge()).has_value() && Drawn(lessons->GetLearnedBadge())->Visible);

    // The program again: learned, and the page says so.
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 400));
    RunFrames(40);
    ASSERT_NE(PlayerCommand().GetCareerPlayer(), nullptr);
    EXPECT_TRUE(PlayerCommand().GetCareerPlayer()->HasShotType(static_cast<LESSONTYPE>(Bump)));
    lessons = OpenLessonsFromTheMenu();
    ASSERT_NE(lessons, nullptr);
    EXPECT_EQ(iconOfFirstLine(lessons), LessonIcon_Learned);
}

// A new golfer made left-handed on the screens follows the newbie guide to its free lesson, by
// the lessons page (a new amateur) or by the menu's guide lesson (a created pro): in the lesson
// round he stands to the ball as a left-hander, and the view from his side is the mirror of a
// right-hander's.
TEST_P(GuidedLessonRoadTest, ALeftHandedGolferTakesTheGuidedLessonLeftHanded) {
    const bool createdPro = GetParam();
    SCOPED_TRACE(createdPro ? "a created pro, the menu's guide lesson" : "an amateur, the lessons page");
    const std::string shots = createdPro ? "lesson-pro-" : "lesson-";
    AddFrontendScreens(GetScreenFactory());
    ASSERT_TRUE(Start("/NOINTRO"));
    MakeGolferOnTheScreens({.FollowGuide = true, .LeftHanded = true, .CreatedPro = createdPro, .Pictured = true});
    ASSERT_NE(PlayerCommand().GetCareerPlayer(), nullptr);
    EXPECT_TRUE(PlayerCommand().GetCareerPlayer()->IsLefty());

    // The guide on the menu leads to the lesson: through the lessons page and its own guide
    // pop-up, or straight to the guide's lesson.
    ASSERT_TRUE(RunUntil([&] { return FindChild<NewbieShell>(Menu()) != nullptr; }, 200));
    RunFrames(20);
    LookAt(shots + "02-menu-guide");
    ScreenIds.clear();
    ASSERT_TRUE(Press(NewbieCmd_Next));
    if (!createdPro) {
        ASSERT_TRUE(RunUntil([&] {
            auto* lessons = FindChild<LessonsShell>(Root());
            return lessons && FindChild<NewbieShell>(lessons) != nullptr;
        }, 600));
        RunFrames(60);
        LookAt(shots + "03-lessons-guide");
        ASSERT_TRUE(Press(NewbieCmd_Next));
    }
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 900));

    auto started = [&]() -> CGameGolfer* {
        CGameManager* games = CGolfKernel::GetKernel() ? CGolfKernel::GetKernel()->GameManager() : nullptr;
        CGolfGame* game = games ? games->GetGame(games->GetCurrentGameId()) : nullptr;
        CGameGolfer* golfer = game && game->IsStarted() ? game->GetGolfer(0) : nullptr;
        return golfer && golfer->Body && golfer->Body->GetPosition()->IsValid() ? golfer : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return started() != nullptr; }, 8000)) << "the lesson begins";
    RunFrames(60);
    LookAt(shots + "04-lesson-text", false); // the round's own pages have their own tests
    // The lesson's pages read to their end; then he addresses the ball, ready to swing.
    for (int page = 0; page < 10 && FindChild<ShotLessonDisplayShell>(Root()); ++page)
        if (!Press(ShotLessonDisplayShell::Cmd_Next))
            RunFrames(20);
    ASSERT_EQ(FindChild<ShotLessonDisplayShell>(Root()), nullptr);
    auto ready = [&] {
        GameLevelShell* level = RoundLevel();
        return level && level->GetCamera() && level->GetCamera()->CanStartSwing();
    };
    ASSERT_TRUE(RunUntil(ready, 3000));
    RunFrames(60);
    LookAt(shots + "05-address", false);
    CGameGolfer* golfer = started();
    ASSERT_TRUE(golfer && golfer->Player && golfer->Body);
    EXPECT_EQ(std::string(golfer->Player->GetName()), RoadGolfer);
    EXPECT_EQ(CSystemCommand().GetGameSettings()->TypeOfPlay(), TypeOfPlay_ShotLesson);
    EXPECT_TRUE(golfer->Player->IsLefty());
    EXPECT_TRUE(golfer->Body->IsLeftHanded());
    EXPECT_TRUE(engine::golfer::LookOfBody(*golfer->Body).LeftHanded);

    // His body stands on the right of the line from the ball to the aim (a right-hander's on its
    // left), facing the ball: at address, all through his swing, and at the lesson's next ball.
    const engine::golfer::CGolferModel* model = engine::golfer::GetGolferModel();
    ASSERT_NE(model, nullptr);
    auto toRightOfAim = [&] { return BodyRightOfAim(*model, *golfer->Body).value_or(0.0f); };
    EXPECT_GT(toRightOfAim(), 6.0f) << "inches to the right of the line of aim, at address";
    const CRect drawn = golfer->Body->GetMainDirtyRect();
    ASSERT_FALSE(drawn.IsRectEmpty());
    MoveMouse(drawn.CenterPoint());
    RunFrames(3);
    Click(drawn.CenterPoint());
    float leastInSwing = 1e9f;
    ASSERT_TRUE(RunUntil([&] {
        leastInSwing = std::min(leastInSwing, toRightOfAim());
        return !ready();
    }, 600)) << "the swing starts";
    ASSERT_TRUE(RunUntil([&] {
        leastInSwing = std::min(leastInSwing, toRightOfAim());
        return ready();
    }, 6000)) << "the lesson's next ball";
    EXPECT_GT(leastInSwing, 0.0f) << "inches to the right of the line of aim, least in the swing";
    RunFrames(60);
    LookAt(shots + "06-next-ball", false);
    EXPECT_GT(toRightOfAim(), 6.0f) << "inches to the right of the line of aim, at the next ball";
    const APosition ball = golfer->Body->GetPosition()->GetLocation();
    // The view from his side stands where he faces: left of the line of aim.
    Camera* camera = CGolfKernel::GetKernel()->CameraManager()->GetCamera(0);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->FollowsLeftHander());
    camera->AttachTo(CameraObject_Golfer, APosition(260.0f, 72.0f, 0.0f), CameraPath_Straight, 0);
    RunFrames(5);
    const APosition eye = *camera->GetPosition();
    const float aim = golfer->Player->AimAngle();
    const float side = (eye.x - ball.x) * std::cos(aim) - (eye.z - ball.z) * std::sin(aim);
    EXPECT_LT(side, -200.0f) << "inches to the right of the line of aim";
    LookAt(shots + "07-side-view", false);

    // The lesson quit (Ctrl+Q, yes), back on the menu. The short guide of a created pro ended
    // with his lesson; the amateur's goes on to the team tour, with no praise for a lesson that
    // was not finished.
    Answer = [](const ShownBox& box) { return box.Style == 4 || box.Style == 36 ? 6 : 1; };
    PressWithControl('Q');
    ASSERT_TRUE(RunUntil([&] { return Menu() != nullptr; }, 3000));
    RunFrames(60);
    LookAt(shots + "08-menu-after-quit");
    NewbieShell* guide = FindChild<NewbieShell>(Menu());
    if (createdPro) {
        EXPECT_EQ(guide, nullptr);
        EXPECT_FALSE(NewbieShell::IsGuideActive());
        return;
    }
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(NewbieShell::GetGuideStep(), 4);
    EXPECT_EQ(NewbieShell::GetGuideTargetButton(), MainMenuCmd_TeamTour);
    const std::string said = TextOf(guide->GetBodyText());
    EXPECT_EQ(said, NewbieShell::GetGuideText());
    for (const char* praise : {"Well done", "Good", "Great", "Congratulations", "Excellent"})
        EXPECT_EQ(said.find(praise), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Roads, GuidedLessonRoadTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& road) { return road.param ? "CreatedPro" : "Amateur"; });

} // namespace
} // namespace vxtest
