// A new player's career, the player's way: a fresh home folder and the shipped install, a golfer
// made on the screens, the career's calendar, an event entered and paid, a hole played out by
// clicks, the round quit; the career kept across a restart. And the newbie guide's road from a new
// golfer to his first lesson. Clicks and keys only, on the virtual clock; every page on the road
// is looked at for low contrast, cut texts and raw text ids.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ScreenFactory.h"
#include "career/ZORCalendarTab.h"
#include "career/ZORTourShell.h"
#include "createplayer/CreatePlayerShell.h"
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
#include "shell/controls/CycleTextShell.h"
#include "shell/controls/RadioButtonShell.h"
#include "shell/controls/EditTextShell.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif

namespace vxtest {
namespace {

class CareerRoadTest : public RoadTest {
protected:

    ZORTourShell* Tour() { return FindChild<ZORTourShell>(Root()); }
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
};

class GuidedLessonRoadTest : public CareerRoadTest, public ::testing::WithParamInterface<bool> {};

TEST_F(CareerRoadTest, ANewGolferEntersHisFirstEventPlaysAHoleAndKeepsHisCareer) {
    AddFrontendScreens(GetScreenFactory());
    ASSERT_TRUE(Start("/NOINTRO"));
    MakeGolferOnTheScreens({.Pictured = true});
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(golfer, nullptr);
    const std::string name = golfer->GetName();
    LookAt("road-04-menu");

    // Play Golf, Career: the first visit walks the player through the tour screen.
    ASSERT_TRUE(Press(MainMenuCmd_PlayPage));
    RunFrames(40);
    ASSERT_TRUE(Press(MainMenuCmd_Career));
    ASSERT_TRUE(RunUntil([&] { return Tour() != nullptr; }, 600));
    RunFrames(60);
    ZORTourShell* tour = Tour();
    LookAt("road-05-tour");
    for (int click = 0; click < 6 && tour->GetOpenTab() == nullptr; ++click) {
        Click(POINT{20, 20});
        RunFrames(40);
    }
    ZORCalendarTab* calendar = tour->GetCalendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(tour->GetOpenTab(), calendar);
    ASSERT_TRUE(Settle(tour));
    RunUntil([&] { return !calendar->IsSliding(); }, 200);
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
    ASSERT_TRUE(Press(MainMenuCmd_PlayPage));
    RunFrames(40);
    ASSERT_TRUE(Press(MainMenuCmd_Career));
    ASSERT_TRUE(RunUntil([&] { return Tour() != nullptr; }, 600));
    ASSERT_TRUE(Settle(Tour()));
    RunFrames(120); // the page's pictures slide in
    LookAt("road-11-tour-again");
}

// A new golfer enters the month's nine-hole event from the calendar, jumping the first one (he is
// asked about it), and plays it to its end by clicks on him: the round's results give him the
// experience of his finish, booked, and the event's board from the calendar lists its field.
TEST_F(CareerRoadTest, ANewGolferPlaysANineHoleEventToItsEndAndFindsItsFieldOnTheBoard) {
    AddFrontendScreens(GetScreenFactory());
    ASSERT_TRUE(Start("/NOINTRO"));
    MakeGolferOnTheScreens();
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(golfer, nullptr);
    const std::string name = golfer->GetName();
    ASSERT_TRUE(Press(MainMenuCmd_PlayPage));
    RunFrames(40);
    ASSERT_TRUE(Press(MainMenuCmd_Career));
    ASSERT_TRUE(RunUntil([&] { return Tour() != nullptr; }, 600));
    RunFrames(60);
    ZORTourShell* tour = Tour();
    for (int click = 0; click < 6 && tour->GetOpenTab() == nullptr; ++click) {
        Click(POINT{20, 20});
        RunFrames(40);
    }
    ZORCalendarTab* calendar = tour->GetCalendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(tour->GetOpenTab(), calendar);
    ASSERT_TRUE(Settle(tour));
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
    // The month's first event, jumped over, was asked about.
    std::string skipQuestion;
    FormatTextId(skipQuestion, 31108, 1);
    EXPECT_TRUE(std::any_of(Boxes.begin(), Boxes.end(), [&](const ShownBox& box) { return box.Text == skipQuestion; }));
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

    bool moved = false;
    DWORD lastClick = 0;
    TrophyBallDetailShell* trophy = nullptr;
    bool looked = false;
    OnFrame = [&](std::uint64_t) {
        if (auto* won = FindChild<TrophyBallDetailShell>(Root()); won && won != trophy) {
            std::optional<animator::Drawable> close = animator::FindButton(TrophyCmd_Close);
            if (close && close->Visible) {
                trophy = won;
                Click(close->Rect.CenterPoint());
            }
            return;
        }
        GameLevelShell* level = RoundLevel();
        CameraShell* camera = level ? level->GetCamera() : nullptr;
        if (!camera || level->GetGameList().empty())
            return;
        PlayerControlShell* control = ControlOf(level, name);
        CPlayer* me = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
        if (!me || !camera->CanStartSwing() || !me->GetBody() || GetTickCount() - lastClick < 500)
            return;
        const CRect drawn = me->GetBody()->GetMainDirtyRect();
        if (drawn.IsRectEmpty())
            return;
        if (!looked) {
            looked = true;
            LookAt("event-01-round", false);
        }
        if (PointThenClick(drawn.CenterPoint(), moved))
            lastClick = GetTickCount();
    };
    CareerEndGameShell* results = nullptr;
    const bool finished = RunUntil([&] { return (results = FindChild<CareerEndGameShell>(Root())) != nullptr; }, 400000);
    OnFrame = nullptr;
    ASSERT_TRUE(finished) << "the round's results";
    RunFrames(90);
    LookAt("event-02-round-results", false); // its heading stands on the rule's pixels: measured apart
    // The experience of his finish, shown and booked.
    const unsigned expWon = savedExperience() - expBefore;
    EXPECT_GT(expWon, 0u);
    EXPECT_EQ(TextOf(results->GetCareerText(CareerText_Row7Value)), std::to_string(expWon));
    ScreenIds.clear();
    ASSERT_TRUE(Press(EndGameCmd_Continue));
    ASSERT_TRUE(RunUntil([&] { return Tour() != nullptr; }, 3000));
    ASSERT_TRUE(Settle(Tour()));
    RunFrames(120);
    LookAt("event-03-tour-after-event", false);

    // The finished event's board from the calendar: its field with places, money and scores.
    tour = Tour();
    calendar = tour->GetCalendar();
    ASSERT_NE(calendar, nullptr);
    if (tour->GetOpenTab() != calendar)
        Press(2929); // the tour's calendar picture
    ASSERT_TRUE(RunUntil([&] { return tour->GetOpenTab() == calendar; }, 200));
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
    LookAt("event-04-event-board", false);
    engine::CareerData career;
    ASSERT_TRUE(engine::LoadCareerFile(Home / "Career" / "Players" / RoadGolfer / "Hack.gcf", career));
    const engine::CareerEvent& played = career.Events[static_cast<std::size_t>(Fourball)];
    EXPECT_EQ(played.Status, TournamentStatus_Completed);
    ASSERT_GE(played.Results.size(), 2u);
    EXPECT_EQ(board->GetLines().size(), played.Results.size());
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
