// The career tour in the whole program: a career golfer opens the career from the main menu,
// is walked through the tour screen with the cursor gliding from picture to picture, opens the
// calendar, looks at an event day and enters the event, which sets up the round's field; and a
// tour member's screen, the history pop-up and the year end from a prepared career.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ScreenFactory.h"
#include "career/CareerGameSetup.h"
#include "career/CupLeaderBoardShell.h"
#include "career/HistoryPopup.h"
#include "career/ZORCalendarTab.h"
#include "career/ZORTourShell.h"
#include "frontend/FrontendScreens.h"
#include "frontend/LoungeShell.h"
#include "frontend/NewbieShell.h"
#include "frontend/NewspaperShell.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/GameCommand.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/MessageInput.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/CareerBooking.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/PlayerFile.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "platform/MoviePlayback.h"
#include "platform/Sound.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif
#include "program/ScreenDriver.h"
#include "records/TrophyDetailShells.h"
#include "results/boards/FrontEndLeaderBoardShell.h"
#include "results/boards/MatchLeaderBoardShell.h"
#include "results/endgame/EndGameShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/CameraShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/DialogScreen.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/AnimatedControlShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* Golfer = "Casey Vance";

class CareerTourTest : public RoadTest {
protected:

    fs::path GolferDir() const { return Home / "Career" / "Players" / Golfer; }

    // The profile's career golfer, saved, with the tour files every new golfer gets.
    void MakeCareerGolfer(int tourStatus, bool walkedThrough = false) {
        PlayerReference golfer(static_cast<BYTE>(PlayerType_Career));
        ASSERT_NE(golfer.GetPlayer(), nullptr);
        golfer->SetName(Golfer);
        auto* career = dynamic_cast<CareerPlayer*>(golfer.GetPlayer());
        career->SetTourStatus(static_cast<TourStatus>(tourStatus));
        // A tour member has been through the amateur years and their walk-through.
        career->StartedTournaments(walkedThrough || tourStatus >= 4);
        career->SetCurrentDate(1, 1, 2010);
        career->AddToWinnings(50000);
        ASSERT_TRUE(golfer.SaveFile());
        ASSERT_TRUE(PlayerReference::CopyCareerFiles(Golfer));
        SetCurrentProfile(Golfer);
        CSystemCommand().GetGameSettings()->FlushSelectedPlayers();
        CSystemCommand().GetGameSettings()->LoadAvailablePlayers();
        PlayerCommand().InitFEGolfer();
    }
    CareerPlayer* Saved() {
        m_Saved = PlayerReference(static_cast<BYTE>(PlayerType_Career));
        m_Saved->SetName(Golfer);
        std::string path;
        m_Saved->MakeFileName(path);
        if (!m_Saved.LoadFile(path.c_str()))
            return nullptr;
        return dynamic_cast<CareerPlayer*>(m_Saved.GetPlayer());
    }
    ZORTourShell* Tour() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* tour = dynamic_cast<ZORTourShell*>(Root()->GetChildAt(i)))
                return tour;
        return nullptr;
    }
    // The page takes clicks again once its transition is over and the calendar has slid in.
    bool Settle(ZORTourShell* tour) {
        return RunFrames(3) && RunUntil([&] {
                   ZORCalendarTab* calendar = tour->GetCalendar();
                   return !tour->IsTransitionBusy() && !(calendar && calendar->IsSliding());
               }, 600) &&
               RunFrames(2);
    }
    int ShownPageButtons(ZORTourShell* tour) {
        int shown = 0;
        for (int entry = 0; entry < 8; ++entry)
            if (tour->GetPageButton(entry))
                ++shown;
        return shown;
    }

    // The golfer's tour file replaced by a started career of the events given.
    void WriteTour(const std::vector<engine::CareerEvent>& events, const std::vector<std::string>& golfers) {
        std::vector<std::pair<std::string, int>> listed;
        for (const std::string& name : golfers)
            listed.emplace_back(name, 0);
        WriteTourOfNations(events, listed);
    }
    // The golfers with their nationalities.
    void WriteTourOfNations(const std::vector<engine::CareerEvent>& events,
                            const std::vector<std::pair<std::string, int>>& golfers, const std::string& file = "Hack") {
        engine::CareerData tour;
        tour.Name = file;
        tour.Valid = true;
        tour.Started = true;
        tour.Events = events;
        for (const auto& [name, nationality] : golfers) {
            engine::CareerGolfer golfer;
            golfer.Name = name;
            golfer.Nationality = nationality;
            tour.Players.push_back(golfer);
        }
        ASSERT_TRUE(engine::SaveCareerFile(GolferDir() / (file + ".gcf"), tour));
    }
    // The computer golfers of an installed group, by name, with the nationality of their files.
    static std::vector<std::pair<std::string, int>> GroupGolfers(const char* group) {
        std::vector<std::pair<std::string, int>> golfers;
        for (const auto& entry : fs::directory_iterator(fs::path(platform::InstallFolder()) / "Players" / group)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::unique_ptr<CPlayer> golfer;
            if (entry.path().extension() == ".plr" &&
                DecodePlayerFile(bytes.data(), bytes.size(), golfer) == PlayerFileResult::Ok)
                golfers.emplace_back(golfer->GetName(), static_cast<int>(golfer->GetNationality()));
        }
        std::sort(golfers.begin(), golfers.end());
        return golfers;
    }
    static engine::CareerEvent Event(const char* name, int month, int day, const char* course, int rounds) {
        engine::CareerEvent event;
        event.Name = name;
        event.Year = 2010;
        event.Month = month;
        event.Day = day;
        event.EntranceFee = 100;
        event.Opponents[0] = "Hacks";
        event.NumOpponents = 1;
        for (int r = 0; r < rounds; ++r) {
            engine::CareerRound round;
            CGUIDUtils::GUIDFromString(course, &round.Course);
            round.TypeOfPlay = 1;
            round.NumHoles = 1;
            event.Rounds.push_back(round);
        }
        return event;
    }
    // A finished event on 2 January whose places follow the golfers' order: it makes the
    // rankings and the cup standings of the year.
    static engine::CareerEvent RankingEvent(std::size_t golfers) {
        engine::CareerEvent opener = Event("Season Opener", 1, 2, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 1);
        opener.Status = TournamentStatus_Completed;
        opener.CurrentRound = 2;
        opener.Rounds[0].Completed = true;
        for (std::size_t i = 0; i < golfers; ++i) {
            engine::CareerResult result;
            result.Player = static_cast<int>(i);
            result.Position = static_cast<int>(i) + 1;
            result.Money = 100000 - static_cast<int>(i) * 1000;
            result.Strokes = {70 + static_cast<int>(i % 7)};
            result.Scores = {static_cast<int>(i % 7) - 2};
            opener.Results.push_back(result);
        }
        return opener;
    }
    // A cup event of two a side on 9 January with the professionals' group as the field, the
    // golfer on the side of his nationality; an event earlier in the year gives the cup
    // standings, which the golfer heads. Today is 3 January. The golfer's nationality.
    int WriteCupEvent(int numberOfHoles, DWORD rules = 0) {
        const int own = static_cast<int>(PlayerCommand().GetCareerPlayer()->GetNationality());
        const std::vector<std::pair<std::string, int>> pros = GroupGolfers("ZOR Tour");
        EXPECT_GE(pros.size(), 30u);
        std::vector<std::pair<std::string, int>> golfers{{Golfer, own}};
        golfers.insert(golfers.end(), pros.begin(), pros.end());
        const engine::CareerEvent opener = RankingEvent(golfers.size());
        engine::CareerEvent cup = Event("Twin Sides Cup", 1, 9, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 1);
        cup.Type = 6;
        cup.Format = CarFormat_CupOddYears; // held in the even years the calendar shows it
        cup.EntranceFee = 0;
        cup.Opponents[0] = "ZOR Tour";
        cup.NumOpponents = 23;
        cup.Rounds[0].TypeOfPlay = 11; // two a side
        cup.Rounds[0].NumHoles = numberOfHoles;
        cup.Rounds[0].Rules = rules;
        WriteTourOfNations({opener, cup}, golfers);
        SetToday(1, 3, 2010);
        return own;
    }
    // The career golfer's date set and saved, as if the calendar had come to that day.
    static void SetToday(int month, int day, int year) {
        CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
        golfer->SetCurrentDate(month, day, year);
        PlayerReference::SavePlayer(golfer);
    }
    // Opens the calendar by its picture once the page takes clicks.
    ZORCalendarTab* OpenCalendar(ZORTourShell* tour) {
        if (!Settle(tour) || !ClickButton(2929) || !Settle(tour))
            return nullptr;
        return tour->GetOpenTab() == tour->GetCalendar() ? tour->GetCalendar() : nullptr;
    }
    int CellOfEvent(ZORCalendarTab* calendar, int event) {
        for (int c = 0; c < ZORCalendarTab::Cells; ++c)
            if (calendar->GetDayButton(c)->GetItemValue(0) == event)
                return c;
        return -1;
    }
    // From the main menu by clicks: the tour, its calendar, the event's day clicked and its
    // details shown. Nulls (with the failing step reported) when the road breaks.
    struct OpenedEvent {
        ZORTourShell* Tour = nullptr;
        ZORCalendarTab* Calendar = nullptr;
        int Cell = -1;
    };
    OpenedEvent OpenEventOnCalendar(int event) {
        OpenedEvent opened;
        ZORTourShell* tour = OpenTourFromMenu();
        ZORCalendarTab* calendar = tour ? OpenCalendar(tour) : nullptr;
        const int cell = calendar ? CellOfEvent(calendar, event) : -1;
        if (cell < 0 || !ClickButton(CalendarCmd_FirstDay + cell) || !RunFrames(5)) {
            ADD_FAILURE() << "event " << event << " not on the calendar (tour " << (tour != nullptr) << ", calendar "
                          << (calendar != nullptr) << ")";
            return opened;
        }
        if (!calendar->AreDetailsShown()) {
            ADD_FAILURE() << "no details: " << TextOf(calendar->GetMessageText());
            return opened;
        }
        return {tour, calendar, cell};
    }

    static std::string TextOf(AnimatedText* text) {
        std::string out;
        return text ? text->GetText(out) : "";
    }

    // On as the player goes after a round: each pop-up closed, Continue on the end screen, OK on
    // each newspaper page the result brings, until the tour screen is back.
    std::function<void(std::uint64_t)> AnswerRoundPages() {
        auto answered = std::make_shared<CShell*>(nullptr);
        return [this, answered](std::uint64_t) {
            CShell* focus = GetFocusShell();
            if (focus && focus != *answered &&
                (dynamic_cast<TrophyBallDetailShell*>(focus) || dynamic_cast<TrophyCaseDetailShell*>(focus))) {
                if (ClickButton(TrophyCmd_Close))
                    *answered = focus;
                return;
            }
            for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
                if (auto* end = dynamic_cast<EndGameShell*>(Root()->GetChildAt(i)); end && end != *answered) {
                    if (ClickButton(EndGameCmd_Continue))
                        *answered = end;
                    return;
                }
            for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
                if (auto* page = dynamic_cast<NewspaperShell*>(Root()->GetChildAt(i));
                    page && page != *answered && !page->IsTransitionBusy() && ClickButton(DialogCmd_Accept)) {
                    *answered = page;
                    return;
                }
        };
    }
    SessionShell* Session() { return Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr; }

    // A picture of the window, for a look as the player sees it.
    void Shoot(const std::string& name) {
#ifdef VERDANIX_HAVE_SDL
        const char* dir = std::getenv("VERDANIX_TEST_SHOTS");
        EXPECT_TRUE(platform::SaveScreenshot(((dir && *dir ? fs::path(dir) : Scratch) / (name + ".png")).string()));
#endif
    }

    PlayerReference m_Saved;
};

// --- The tour screen and its calendar ------------------------------------------------------------

// The first visit: three picture buttons, a walk-through whose steps glide the cursor to each
// picture and hold it there, the calendar after the last step, the flag saved; a second visit
// runs no walk-through.
TEST_F(CareerTourTest, TheFirstVisitWalksThroughTheTourAndOpensTheCalendar) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0);
    ScreenIds.clear();
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    EXPECT_TRUE(Took(Screen_Movie1297));
    EXPECT_EQ(ShownPageButtons(tour), 3);
    EXPECT_EQ(tour->GetAmateurStep(), 1);
    ASSERT_NE(tour->GetWalkBody(), nullptr);
    std::string body;
    EXPECT_EQ(tour->GetWalkBody()->GetText(body), TextOfId(30900));
    CareerPlayer* saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->StartedTournaments());
    Shoot("career-tour-amateur-walk");

    for (int step = 2; step <= 4; ++step) {
        SCOPED_TRACE(step);
        Click(POINT{20, 20});
        ASSERT_TRUE(RunFrames(45)); // 500 ms of glide and more
        EXPECT_EQ(tour->GetAmateurStep(), step);
        const ZORTourShell::WalkStep* expected = ZORTourShell::AmateurStep(step);
        EXPECT_EQ(tour->GetWalkBody()->GetText(body), TextOfId(static_cast<DWORD>(expected->Body)));
        POINT at{};
        GetCursorPos(&at);
        EXPECT_EQ(at.x, expected->Target.x);
        EXPECT_EQ(at.y, expected->Target.y);
        RECT clip{};
        GetClipCursor(&clip);
        EXPECT_EQ(clip.left, expected->Target.x);
        EXPECT_EQ(clip.right, expected->Target.x + 1);
        // The page's buttons take no clicks meanwhile.
        EXPECT_EQ(tour->GetOpenTab(), nullptr);
    }
    Click(POINT{20, 20});
    ASSERT_TRUE(RunFrames(30));
    EXPECT_EQ(tour->GetAmateurStep(), 0);
    EXPECT_EQ(tour->GetWalkBody(), nullptr);
    EXPECT_EQ(tour->GetOpenTab(), tour->GetTab(ZORTab_Calendar));
    // The calendar slides in, the grid from the bottom right, and comes to rest on its cells.
    ZORCalendarTab* opened = tour->GetCalendar();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsSliding());
    EXPECT_GT(static_cast<int>(opened->GetDayButton(0)->CPos().x), ZORCalendarTab::CellOrigin(0).x);
    ASSERT_TRUE(RunUntil([&] { return !opened->IsSliding(); }, 200));
    for (int cell : {0, 41}) {
        const APosition at = opened->GetDayButton(cell)->CPos();
        EXPECT_EQ(static_cast<int>(at.x), ZORCalendarTab::CellOrigin(cell).x) << cell;
        EXPECT_EQ(static_cast<int>(at.y), ZORCalendarTab::CellOrigin(cell).y) << cell;
        // The selection marker's 3-pixel ring runs along the cell's edges: the day's number
        // stands inside it, not under it.
        const APosition number = opened->GetDayNumber(cell)->CPos();
        EXPECT_GE(number.x - at.x, 4.0f) << cell;
        EXPECT_GE(number.y - at.y, 4.0f) << cell;
    }
    RECT clip{};
    GetClipCursor(&clip);
    EXPECT_GT(clip.right - clip.left, 1);

    // Back closes the calendar, back again leaves for the menu; the next visit walks no more.
    ASSERT_TRUE(Settle(tour));
    ASSERT_TRUE(ClickButton(29000));
    ASSERT_TRUE(Settle(tour));
    EXPECT_EQ(tour->GetOpenTab(), nullptr);
    ASSERT_TRUE(ClickButton(29000));
    ASSERT_TRUE(RunUntil([&] { return Tour() == nullptr; }, 600));
    ASSERT_TRUE(RunFrames(20));
    ZORTourShell* again = OpenTourFromMenu();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetAmateurStep(), 0);
    EXPECT_EQ(again->GetWalkBody(), nullptr);
}

// A tour member sees seven picture buttons and the lounge, and the tour walk-through once; the
// lounge shows the trophies he won, and back leads to the tour screen again.
TEST_F(CareerTourTest, ATourMemberSeesSevenButtonsAndTheLounge) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(4);
    {
        CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
        golfer->AwardTrophy(static_cast<TROPHIES>(4));
        golfer->SetTrophyJustWon(static_cast<TROPHIES>(TrophyNone));
        PlayerReference::SavePlayer(golfer);
    }
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(ShownPageButtons(tour), 8);
    EXPECT_NE(tour->GetPageButton(7), nullptr);
    EXPECT_EQ(tour->GetTourStep(), 1);
    Shoot("career-tour-member-walk");
    for (int step = 2; step <= 9; ++step) {
        Click(POINT{20, 20});
        ASSERT_TRUE(RunFrames(40));
    }
    EXPECT_EQ(tour->GetTourStep(), 0);
    EXPECT_EQ(tour->GetOpenTab(), tour->GetTab(ZORTab_Calendar));
    CareerPlayer* saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->StartedZORTour());

    // The lounge by its picture once the calendar is closed, with the won trophy; back to the
    // tour screen.
    ASSERT_TRUE(Settle(tour));
    ASSERT_TRUE(ClickButton(DialogCmd_Back));
    ASSERT_TRUE(Settle(tour));
    ASSERT_EQ(tour->GetOpenTab(), nullptr);
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(3601));
    auto lounge = [&]() -> LoungeShell* {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* page = dynamic_cast<LoungeShell*>(Root()->GetChildAt(i)))
                return page;
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return lounge() != nullptr; }, 600));
    EXPECT_TRUE(Took(Screen_Lounge2));
    ASSERT_TRUE(RunFrames(80));
    for (int trophy = 0; trophy < LoungeTrophies; ++trophy)
        EXPECT_EQ(lounge()->GetTrophyButton(trophy) != nullptr, trophy == 4) << trophy;
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(DialogCmd_Back));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_ZORTour) && Tour() != nullptr; }, 600));
}

// The calendar dates the month's undated events; an event day shows its ten detail lines; the
// arrows page on to a later event, whose entry asks about the events it jumps over, simulates
// them, takes the fee and the travel and sets up the round with its field.
TEST_F(CareerTourTest, EnteringALaterEventSimulatesTheSkippedOnesAndSetsUpTheRound) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0);
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    for (int click = 0; click < 4; ++click) {
        Click(POINT{20, 20});
        ASSERT_TRUE(RunFrames(40));
    }
    ZORCalendarTab* calendar = tour->GetCalendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(tour->GetOpenTab(), calendar);
    ASSERT_TRUE(Settle(tour));
    // A new career starts on 1 January of the next year; March holds the first events.
    EXPECT_EQ(calendar->GetShownYear(), 2011);
    while (calendar->GetShownMonth() < 3) {
        ASSERT_TRUE(ClickButton(CalendarCmd_NextMonth));
        ASSERT_TRUE(RunFrames(10));
    }
    // Every event of the month is dated now, and saved.
    {
        TourneyCommand saved(1);
        saved.RemoveAll();
        ASSERT_EQ(saved.LoadFromFile((std::string("Players\\") + Golfer + "\\Hack").c_str()), 1);
        int march = 0;
        for (int i = 0; i < saved.NumEvents(); ++i) {
            saved.SelectEvent(i);
            if (saved.EventDateMonth() == 3 && saved.EventDateYear() == 2011) {
                ++march;
                EXPECT_GT(saved.EventDateDay(), 0) << saved.EventName();
            }
        }
        EXPECT_EQ(march, 2);
    }
    ASSERT_FALSE(calendar->GetDayPictures().empty());
    int cell = -1;
    for (int c = 0; c < ZORCalendarTab::Cells && cell < 0; ++c)
        if (calendar->GetDayButton(c)->GetItemValue(0) >= 0)
            cell = c;
    ASSERT_GE(cell, 0);
    ASSERT_TRUE(ClickButton(CalendarCmd_FirstDay + cell));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_TRUE(calendar->AreDetailsShown()) << TextOf(calendar->GetMessageText());
    Shoot("career-calendar");
#ifdef VERDANIX_HAVE_SDL
    // The page's title ("Calendar - Amateur") shows whole, from its first letter.
    {
        ASSERT_NE(tour->GetTitle(), nullptr);
        const std::string title = TextOf(tour->GetTitle());
        EXPECT_EQ(title.rfind(TextOfId(30914) + " - ", 0), 0u) << title;
        const platform::DrawList& list = platform::GetDrawList();
        const std::vector<std::size_t> cut = platform::sdl::FindCutTexts(list);
        int shown = 0;
        for (std::size_t i = 0; i < list.Items.size(); ++i)
            if (list.Items[i].Kind == platform::DrawItemKind::Text && list.Items[i].Text == title) {
                ++shown;
                EXPECT_EQ(std::count(cut.begin(), cut.end(), i), 0) << title;
            }
        EXPECT_EQ(shown, 1);
    }
#endif
    for (AnimatedText* line : calendar->GetDetailTexts()) {
        std::string text;
        EXPECT_FALSE(std::string(line->GetText(text)).empty());
        EXPECT_TRUE(line->IsShown());
    }

    // On to August: the stroke, match and stableford events of the months between are jumped
    // over (the skins, shootout and skills events are not).
    while (calendar->GetShownMonth() < 8) {
        ASSERT_TRUE(ClickButton(CalendarCmd_NextMonth));
        ASSERT_TRUE(RunFrames(10));
    }
    cell = -1;
    for (int c = 0; c < ZORCalendarTab::Cells && cell < 0; ++c)
        if (calendar->GetDayButton(c)->GetItemValue(0) >= 0 && calendar->GetDayButton(c)->GetItemValue(1) == 1)
            cell = c;
    ASSERT_GE(cell, 0);
    ASSERT_TRUE(ClickButton(CalendarCmd_FirstDay + cell));
    ASSERT_TRUE(RunFrames(5));
    ASSERT_TRUE(calendar->AreDetailsShown());
    const int purseBefore = static_cast<int>(PlayerCommand().GetCareerPlayer()->GetCurrentPurse());
    const int entered = calendar->GetDayButton(cell)->GetItemValue(0);
    const std::string tourFile = std::string("Players\\") + Golfer + "\\Hack";
    auto completedInFile = [&] {
        TourneyCommand file(1);
        file.RemoveAll();
        if (file.LoadFromFile(tourFile.c_str()) != 1)
            return -1;
        int count = 0;
        for (int i = 0; i < file.NumEvents(); ++i) {
            file.SelectEvent(i);
            if (file.IsEventCompleted())
                ++count;
        }
        return count;
    };
    // Each presented frame: is the please-wait box on it, how many events the saved tour file
    // had completed then, and the money lines it showed.
    struct Frame {
        bool waitBox = false;
        int completed = -1;
        std::vector<std::string> money;
    };
    std::vector<Frame> frames;
    const std::string waitText = TextOfId(31112), waitCaption = TextOfId(31194);
    const std::string moneyPrefix = TextOfId(31459).substr(0, TextOfId(31459).find('%'));
    OnFrame = [&](std::uint64_t) {
        Frame frame;
        bool text = false, caption = false;
        for (const platform::DrawItem& item : platform::GetDrawList().Items) {
            if (item.Kind != platform::DrawItemKind::Text)
                continue;
            text = text || item.Text == waitText;
            caption = caption || item.Text == waitCaption;
            if (item.Text.rfind(moneyPrefix, 0) == 0)
                frame.money.push_back(item.Text);
        }
        frame.waitBox = text && caption;
        if (frame.waitBox)
            frame.completed = completedInFile();
        frames.push_back(frame);
    };
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 600));
    OnFrame = nullptr;
    ASSERT_FALSE(Boxes.empty());
    std::string question;
    FormatTextId(question, 31108, 5);
    EXPECT_EQ(Boxes.front().Text, question);
    // The box was shown while the skipped events were played, before any was completed, and
    // is gone from the frames after.
    const auto shown = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.waitBox; });
    ASSERT_NE(shown, frames.end());
    EXPECT_EQ(shown->completed, 0);
    const auto after = std::find_if(shown, frames.end(), [](const Frame& f) { return !f.waitBox; });
    ASSERT_NE(after, frames.end());
    EXPECT_TRUE(std::none_of(after, frames.end(), [](const Frame& f) { return f.waitBox; }));
    // The skipped events are completed in the saved tour file; the money is taken.
    TourneyCommand saved(1);
    saved.RemoveAll();
    ASSERT_EQ(saved.LoadFromFile(tourFile.c_str()), 1);
    EXPECT_EQ(completedInFile(), 5);
    // The entry fee is taken (an amateur travels free) and saved with the golfer.
    ASSERT_TRUE(saved.SelectEvent(entered));
    const int fee = saved.EventEntranceFee();
    EXPECT_GT(fee, 0);
    CareerPlayer* golfer = Saved();
    ASSERT_NE(golfer, nullptr);
    EXPECT_EQ(static_cast<int>(golfer->GetCurrentPurse()), purseBefore - fee);
    // Under the box the calendar's money line still shows the purse as it was; the calendar
    // has left by the next frame, so the purse taken is checked on the saved golfer above.
    {
        std::string money, line;
        PrintAmericanMoney(money, purseBefore);
        FormatTextId(line, 31459, money);
        EXPECT_EQ(shown->money, std::vector<std::string>{line});
    }
    // The round: user mode 4, the event round's course, holes, type of play and side games, the
    // club tee, the tour file, the golfer first and his opponents.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    EXPECT_EQ(settings->UserMode(), UserMode_Career);
    ASSERT_TRUE(saved.SelectRound(saved.EventRoundReference(1)));
    EXPECT_EQ(settings->Tournament(), (saved.RoundRulesOfPlay() & 0x2000) != 0);
    EXPECT_TRUE(CGUIDUtils::IsEqualGuid(&settings->CourseGuid(), saved.RoundCourseGUID()));
    EXPECT_EQ(settings->TypeOfPlay(), saved.ConvertCareerPlayType(saved.RoundRulesTypeOfPlay()));
    EXPECT_EQ(settings->AllowSideBets(), saved.RoundRulesSideGames());
    // (Lengths 1 to 4 are fixed ranges of holes; the others start at a drawn hole.)
    const int length = static_cast<int>(saved.RoundRulesNumHoles());
    int first = 0, last = 0;
    CareerGameSetup::HoleRange(length, first, last);
    if (length >= 1 && length <= 4) {
        EXPECT_EQ(settings->FirstHoleNumber(), first);
        EXPECT_EQ(settings->LastHoleNumber(), last);
    }
    EXPECT_EQ(static_cast<int>(settings->Tee()), 1);
    EXPECT_FALSE(settings->TournamentAudio());
    EXPECT_EQ(std::string(settings->TourName()), std::string("Players\\") + Golfer + "\\Hack");
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    ASSERT_GE(selected->size(), 2u);
    EXPECT_STREQ(selected->front()->GetPlayer()->GetName(), Golfer);
    for (std::size_t i = 1; i < selected->size(); ++i)
        EXPECT_TRUE((*selected)[i]->GetPlayer()->IsAIGolfer());
}

// What a day tells a golfer who cannot enter, the level each tour status needs, the movie before
// an event's first round, and which events a jump over the calendar simulates: from the first day
// on, up to but not including the last, only stroke-type events held in their year.
TEST_F(CareerTourTest, DayDetailsIntroMoviesAndTheSimulatedRange) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    const char* course = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";
    engine::CareerEvent final = Event("Season Final", 1, 8, course, 1);
    final.EOLTourney = true;
    engine::CareerEvent major = Event("Grand Major", 1, 15, course, 1);
    major.Major = true;
    engine::CareerEvent cup = Event("Nations Cup", 1, 18, course, 1);
    cup.Format = 4; // held in even years
    engine::CareerEvent done = Event("Done Open", 1, 6, course, 1);
    done.Status = TournamentStatus_Completed;
    engine::CareerEvent skins = Event("Skins Day", 1, 10, course, 1);
    skins.Rounds[0].TypeOfPlay = 6;
    engine::CareerEvent oddCup = Event("Odd Cup", 1, 19, course, 1);
    oddCup.Format = 3; // held in odd years
    WriteTour({Event("Spring Open", 1, 5, course, 1), final, Event("Two Day Classic", 1, 12, course, 2), major, cup,
               done, Event("Late Open", 1, 20, course, 1), skins, oddCup},
              {});
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ZORCalendarTab* calendar = OpenCalendar(tour);
    ASSERT_NE(calendar, nullptr);
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(golfer, nullptr);
    const auto message = [&] { return TextOf(calendar->GetMessageText()); };

    calendar->ShowEventDetails(0, 1);
    EXPECT_TRUE(calendar->AreDetailsShown()) << message();
    std::string expected;
    struct Refusal {
        int Event, Round, Status;
        std::string Message; // empty: the golfer's ineligibility text
    };
    ASSERT_TRUE(FormatTextId(expected, 31130, "Nations Cup"));
    const Refusal refusals[] = {
        {2, 2, 0, TextOfId(29248)}, // not the event's current round
        {1, 1, 0, ""},               // a season final without the level
        {4, 1, 0, expected},         // a cup the golfer has not qualified for
        {0, 1, 4, ""},               // a tour member at an amateur event
    };
    for (const Refusal& r : refusals) {
        golfer->SetTourStatus(static_cast<TourStatus>(r.Status));
        calendar->ShowEventDetails(r.Event, r.Round);
        EXPECT_FALSE(calendar->AreDetailsShown()) << r.Event;
        const std::string want = r.Message.empty() ? calendar->IneligibilityText() : r.Message;
        EXPECT_FALSE(want.empty()) << r.Event;
        EXPECT_EQ(message(), want) << r.Event;
    }
    golfer->SetTourStatus(static_cast<TourStatus>(0));
    calendar->ShowEventDetails(1, 1);
    EXPECT_NE(message().find("Season Final needs a scoring average of 82"), std::string::npos) << message();

    // Without events played only the statuses from 3 on have the level.
    for (int status = 0; status <= 8; ++status) {
        golfer->SetTourStatus(static_cast<TourStatus>(status));
        EXPECT_EQ(calendar->MeetsLevelRequirements(), status >= 3) << status;
    }

    struct Intro {
        int Event, Status, Screen;
    };
    for (const Intro& i : {Intro{0, 0, 0}, Intro{3, 0, Screen_Movie1299}, Intro{4, 0, Screen_Movie1291},
                           Intro{1, 3, Screen_Movie1293}, Intro{1, 0, 0}, Intro{1, 4, 0}}) {
        golfer->SetTourStatus(static_cast<TourStatus>(i.Status));
        CareerCommand& command = calendar->GetCommand();
        ASSERT_TRUE(command.SelectEvent(i.Event));
        EXPECT_EQ(calendar->EventIntroScreen(command), i.Screen) << i.Event << " at status " << i.Status;
    }
    golfer->SetTourStatus(static_cast<TourStatus>(0));

    struct Range {
        int FromDay, ToDay;
        std::vector<int> Events;
    };
    for (const Range& r : {Range{5, 18, {0, 1, 2, 3}}, Range{6, 21, {1, 2, 3, 4, 6}}, Range{20, 20, {6}},
                           Range{21, 31, {}}}) {
        std::vector<int> list;
        calendar->CollectEventsToSimulate(ZORCalendarTab::MakeDate(1, r.FromDay, 2010),
                                          ZORCalendarTab::MakeDate(1, r.ToDay, 2010), list);
        EXPECT_EQ(list, r.Events) << r.FromDay << " to " << r.ToDay;
    }
}

// Undated events take a day when their month is first shown: the weekday their length gives, a
// spare-week shift by chance only in a month of fewer than three events (the same seed, the same
// day), never over the event before, and a cup only in the years it is held; the days are saved.
// A day then tells a golfer who lost his match of a match-play championship that he is out.
TEST_F(CareerTourTest, UndatedEventsAreDatedBySeedAndAKnockedOutGolferIsTold) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    const char* course = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";
    const auto event = [&](const char* name, int month, int day, int rounds, int format = 0) {
        engine::CareerEvent e = Event(name, month, day, course, rounds);
        e.Year = 2011;
        e.Format = format;
        return e;
    };
    // February: a match-play championship whose first match the golfer lost, and a stroke event
    // whose cut after the first round he missed; both are going on.
    engine::CareerEvent knockout = event("Knockout Championship", 2, 10, 4, CarFormat_MatchChampionship);
    engine::CareerEvent cut = event("Cut Classic", 2, 14, 2);
    for (engine::CareerEvent* e : {&knockout, &cut}) {
        e->Status = TournamentStatus_InProgress;
        e->CurrentRound = 2;
        e->Rounds[0].Completed = true;
    }
    for (engine::CareerRound& round : knockout.Rounds)
        round.TypeOfPlay = 2;
    cut.Rounds[0].Cut = 1;
    const auto result = [](int player, int seed, int strokes, int score) {
        engine::CareerResult r;
        r.Player = player;
        r.Seed = seed;
        r.Strokes = {strokes};
        r.Scores = {score};
        return r;
    };
    knockout.Results = {result(0, 16, 72, -1), result(1, 1, 70, 1)};
    cut.Results = {result(0, 0, 80, 8), result(1, 0, 70, -2)};
    // 2011, a year of the format 3 cups, not of the format 4 ones: March begins on a Tuesday, April on a Friday, May on a
    // Sunday, June on a Wednesday.
    WriteTour({event("Lone Classic", 3, 0, 4), event("April Medal", 4, 0, 1), event("April Three Day", 4, 0, 3),
               event("April Four Day", 4, 0, 4), event("May Five Day", 5, 0, 5), event("May Six Day", 5, 0, 6),
               event("Odd Year Cup", 6, 0, 5, 3), event("Even Year Cup", 6, 0, 5, 4), knockout, cut},
              {Golfer, "Aldo Ashby"});
    SetToday(1, 1, 2011);
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ZORCalendarTab* calendar = OpenCalendar(tour);
    ASSERT_NE(calendar, nullptr);
    engine::CareerData& data = *CGolfKernel::GetKernel()->CareerManager()->Career(0);
    ASSERT_EQ(data.Events.size(), 10u);
    const auto dated = [&](int month, std::vector<int> events, unsigned seed) {
        for (int i : events)
            data.Events[static_cast<std::size_t>(i)].Day = 0;
        randomize(seed);
        calendar->ShowMonth(month, 2011);
        std::vector<int> days;
        for (int i : events) {
            days.push_back(data.Events[static_cast<std::size_t>(i)].Day);
            if (days.back() != 0) {
                EXPECT_GE(CellOfEvent(calendar, i), 0) << i;
            }
        }
        return days;
    };
    std::set<std::vector<int>> seen[3];
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // One four-day event: the first Thursday (3 March), or two weeks later.
        const std::vector<int> lone = dated(3, {0}, seed);
        EXPECT_TRUE(lone == std::vector<int>{3} || lone == std::vector<int>{17}) << lone[0];
        EXPECT_EQ(dated(3, {0}, seed), lone) << "the same seed, the same day";
        seen[0].insert(lone);
        // Three events: a Saturday, a Friday, a Thursday, one after the other, never shifted.
        EXPECT_EQ(dated(4, {1, 2, 3}, seed), (std::vector<int>{2, 8, 14}));
        // Two events: a Wednesday and a Tuesday after it, one of them a week later by chance.
        const std::vector<int> may = dated(5, {4, 5}, seed);
        EXPECT_TRUE(may == (std::vector<int>{4, 10}) || may == (std::vector<int>{4, 17}) ||
                    may == (std::vector<int>{11, 17}))
            << may[0] << " " << may[1];
        seen[1].insert(may);
        // The odd years' cup is dated on a Thursday; the even years' cup stays undated, undrawn.
        const std::vector<int> june = dated(6, {6, 7}, seed);
        EXPECT_TRUE(june == (std::vector<int>{2, 0}) || june == (std::vector<int>{9, 0})) << june[0];
        EXPECT_LT(CellOfEvent(calendar, 7), 0);
        seen[2].insert(june);
    }
    EXPECT_EQ(seen[0].size(), 2u);
    EXPECT_GE(seen[1].size(), 2u);
    EXPECT_EQ(seen[2].size(), 2u);
    // The last days given are in the saved tour file.
    engine::CareerData saved;
    ASSERT_TRUE(engine::LoadCareerFile(GolferDir() / "Hack.gcf", saved));
    ASSERT_EQ(saved.Events.size(), 10u);
    for (std::size_t i = 4; i < 8; ++i)
        EXPECT_EQ(saved.Events[i].Day, data.Events[i].Day) << i;

    // The day's message by what the golfer may play.
    const auto message = [&] { return TextOf(calendar->GetMessageText()); };
    calendar->ShowMonth(2, 2011);
    std::string missed;
    FormatTextId(missed, 29247, TextOfId(29953 + 1));
    struct Detail {
        const char* What;
        int Event, Round, Score;
        bool Shown;
        std::string Message;
    };
    const Detail details[] = {
        {"lost the first match: out of the championship", 8, 2, -1, false, TextOfId(31131)},
        {"a halved first match is no win", 8, 2, 0, false, TextOfId(31131)},
        {"won the first match: the second round", 8, 2, 3, true, ""},
        {"a round played already", 8, 1, 3, false, TextOfId(29248)},
        {"missed the cut of a stroke event", 9, 2, 0, false, missed},
    };
    for (const Detail& d : details) {
        SCOPED_TRACE(d.What);
        data.Events[8].Results[0].Scores = {d.Score};
        calendar->ShowEventDetails(d.Event, d.Round);
        EXPECT_EQ(calendar->AreDetailsShown(), d.Shown);
        if (!d.Shown) {
            EXPECT_EQ(message(), d.Message);
        }
    }
}

// After ten years on tour the calendar pages no further than the December of the last
// scheduled year: it says so (31141) and stays there.
TEST_F(CareerTourTest, AfterTenYearsTheCalendarStopsAtTheLastScheduledYear) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    std::vector<engine::CareerEvent> events;
    for (int year = 2001; year <= 2010; ++year) {
        engine::CareerEvent event = Event("Yearly Medal", 12, 6, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 1);
        event.Year = year;
        if (year < 2010) {
            event.Status = TournamentStatus_Completed;
            event.CurrentRound = 2;
            event.Rounds[0].Completed = true;
        }
        events.push_back(event);
    }
    WriteTour(events, {});
    SetToday(12, 1, 2010);
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ZORCalendarTab* calendar = OpenCalendar(tour);
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->GetShownMonth(), 12);
    ASSERT_EQ(calendar->GetShownYear(), 2010);
    Boxes.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_NextMonth));
    ASSERT_TRUE(RunFrames(10));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(31141));
    EXPECT_EQ(calendar->GetShownMonth(), 12);
    EXPECT_EQ(calendar->GetShownYear(), 2010);
    // The event left in December can still be entered.
    EXPECT_GE(CellOfEvent(calendar, 9), 0);
}

// Opening the calendar gives a schedule only to a tour career as it starts (dated two years back,
// it would leave the golfer's own year empty): a career under way whose events end before the
// golfer's year gets none there, on any tour; its next year comes at the year change.
TEST_F(CareerTourTest, TheCalendarAddsNoScheduleToACareerUnderWayAsItOpens) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    struct Case {
        int Status;
        const char* File;
    };
    for (const Case& c : {Case{0, "Hack"}, Case{2, "Quorvane"}, Case{4, "ZOR"}}) {
        SCOPED_TRACE(c.File);
        MakeCareerGolfer(c.Status, true);
        CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
        golfer->StartedZORTour(true);
        PlayerReference::SavePlayer(golfer); // in 2010
        engine::CareerEvent last = Event("Last Year's Final", 10, 4, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 1);
        last.Year = 2009;
        last.Status = TournamentStatus_Completed;
        last.CurrentRound = 2;
        last.Rounds[0].Completed = true;
        WriteTourOfNations({last}, {{Golfer, 0}}, c.File);
        ZORTourShell* tour = OpenTourFromMenu();
        ASSERT_NE(tour, nullptr);
        ASSERT_NE(OpenCalendar(tour), nullptr);
        EXPECT_EQ(CGolfKernel::GetKernel()->CareerManager()->Career(0)->Events.size(), 1u);
        engine::CareerData saved;
        ASSERT_TRUE(engine::LoadCareerFile(GolferDir() / (std::string(c.File) + ".gcf"), saved));
        EXPECT_EQ(saved.Events.size(), 1u);
        // Back closes the calendar, back again leaves for the menu.
        ASSERT_TRUE(Settle(tour));
        ASSERT_TRUE(ClickButton(29000));
        ASSERT_TRUE(Settle(tour));
        ASSERT_TRUE(ClickButton(29000));
        ASSERT_TRUE(RunUntil([&] { return Tour() == nullptr; }, 600));
    }
}

// --- An event played to its end, and its results -------------------------------------------------

// An event entered from the calendar is played to its end (one hole, the fewest a round can
// have): the round's pop-ups closed, Continue on the end screen, on through the newspaper pages
// the result brings; the root comes back to the tour screen, the event's day shows it finished
// and the results button opens the event's board.
TEST_F(CareerTourTest, AnEnteredEventPlayedToItsEndComesBackFinishedToTheTour) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    engine::CareerEvent event = Event("Heath Sprint", 1, 5, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 1);
    event.Rounds[0].NumHoles = 6; // a single hole
    event.Purse = 1000;
    event.NumOpponents = 0; // alone on the course: no tie to play off
    WriteTour({event}, {});
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ZORCalendarTab* calendar = OpenCalendar(tour);
    ASSERT_NE(calendar, nullptr);
    int cell = CellOfEvent(calendar, 0);
    ASSERT_GE(cell, 0);
    ASSERT_TRUE(ClickButton(CalendarCmd_FirstDay + cell));
    ASSERT_TRUE(RunFrames(5));
    ASSERT_TRUE(calendar->AreDetailsShown()) << TextOf(calendar->GetMessageText());
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 600));
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    EXPECT_EQ(settings->LastHoleNumber(), settings->FirstHoleNumber());

    // The round starts, and its one hole is holed out by every golfer, as the level finishes a
    // watched game's holes; the pop-ups it earns are closed as the player closes them.
    auto session = [&] { return Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr; };
    ASSERT_TRUE(RunUntil([&] { return session() && session()->GetLevelShell() &&
                                      !session()->GetLevelShell()->GetGameList().empty(); }, 2000));
    GameShell* game = session()->GetLevelShell()->GetGameList().front();
    CGameCommand command(game->GetGameId());
    ASSERT_TRUE(RunUntil([&] { return command.GetHoleNumber() > 0; }, 2000));
    OnFrame = AnswerRoundPages();
    const std::vector<PlayerControlShell*> controls(game->GetControls());
    for (PlayerControlShell* control : controls)
        control->RunState(PCSHELL_HOLEOUT);
    game->RunState(GAMESHELL_FINISHHOLE);
    ASSERT_TRUE(command.IsEndOfRound());
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_CareerEventResult) && Tour() != nullptr; }, 6000));
    OnFrame = nullptr;
    EXPECT_TRUE(Took(Screen_CareerEventResult));
    tour = Tour();
    ASSERT_TRUE(RunFrames(60));

    // The saved tour has the event finished with the golfer's result.
    engine::CareerData saved;
    ASSERT_TRUE(engine::LoadCareerFile(GolferDir() / "Hack.gcf", saved));
    ASSERT_EQ(saved.Events.size(), 1u);
    EXPECT_EQ(saved.Events[0].Status, TournamentStatus_Completed);
    EXPECT_TRUE(saved.Events[0].Rounds[0].Completed);
    EXPECT_FALSE(saved.Events[0].Results.empty());

    // The calendar shows the event's day finished; its results open the event's board.
    // Nothing is left to play in January: the calendar opens on February, and the arrow goes back.
    calendar = OpenCalendar(tour);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetShownMonth(), 2);
    ASSERT_TRUE(ClickButton(CalendarCmd_PrevMonth));
    ASSERT_TRUE(RunFrames(10));
    EXPECT_EQ(calendar->GetShownMonth(), 1);
    cell = CellOfEvent(calendar, 0);
    ASSERT_GE(cell, 0);
    const auto& texts = calendar->GetStatusTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](Animate* text) {
        auto* shown = dynamic_cast<AnimatedText*>(text);
        return shown && TextOf(shown) == TextOfId(29628);
    }));
    ASSERT_TRUE(ClickButton(CalendarCmd_FirstDay + cell));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_TRUE(calendar->AreResultsAvailable());
    ASSERT_TRUE(ClickButton(CalendarCmd_History));
    ASSERT_TRUE(RunFrames(10));
    bool board = false;
    for (int i = 0; i < calendar->GetChildCount(); ++i)
        board = board || dynamic_cast<CFrontEndLeaderBoardShell*>(calendar->GetChildAt(i)) != nullptr;
    EXPECT_TRUE(board);
}

// An event entered from the calendar is a televised tournament from tour status 2 on: the
// commentators' lines and the crowd's answers to the shots are in what is heard (the golfer's
// and the ambient sounds silenced). On the amateur tours (status 0 and 1) neither is.
struct TelevisedCase {
    int Status;
    const char* TourFile;
    bool Televised;
};
class TelevisedEventTest : public CareerTourTest, public ::testing::WithParamInterface<TelevisedCase> {};

TEST_P(TelevisedEventTest, AnEventFromStatusTwoOnIsHeardWithCommentaryAndCrowd) {
    namespace snd = platform::sound;
    const TelevisedCase& c = GetParam();
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(c.Status, true);
    ASSERT_FALSE(HasFatalFailure());
    engine::CareerEvent event = Event("Harbour Classic", 1, 5, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 1);
    event.Rounds[0].NumHoles = 6; // a single hole
    event.EntranceFee = 0;
    WriteTourOfNations({event}, {}, c.TourFile);
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    ASSERT_NE(machine, nullptr);
    machine->AmbientVolume(0);
    machine->GolferVolume(0);
    ASSERT_GT(machine->TVAnnounceVolume(), 0);
    ASSERT_GT(machine->CrowdVolume(), 0);

    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    for (int click = 0; click < 10 && tour->GetOpenTab() == nullptr && tour->GetTourStep() != 0; ++click) {
        Click(POINT{20, 20});
        ASSERT_TRUE(RunFrames(40));
    }
    ZORCalendarTab* calendar = tour->GetOpenTab() == tour->GetCalendar() ? tour->GetCalendar() : OpenCalendar(tour);
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(Settle(tour));
    const int cell = CellOfEvent(calendar, 0);
    ASSERT_GE(cell, 0);
    ASSERT_TRUE(ClickButton(CalendarCmd_FirstDay + cell));
    ASSERT_TRUE(RunFrames(5));
    ASSERT_TRUE(calendar->AreDetailsShown()) << TextOf(calendar->GetMessageText());
    snd::Reset();
    snd::StartCapture();
    const DWORD from = GetTickCount();
    Answer = [](const ShownBox& box) { return box.Style == 4 || box.Style == 36 ? 6 : 1; };
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 600));
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    EXPECT_EQ(settings->TournamentAudio(), c.Televised);

    // The golfer swings at each turn by a click on him; the field's golfer swings on his own.
    OnFrame = SwingByClicksOn(Golfer);
    const auto inGroup = [from](snd::Group group) {
        std::vector<snd::PlayRecord> found;
        for (const snd::PlayRecord& r : snd::Started())
            if (r.Where == group && r.StartTick >= from)
                found.push_back(r);
        return found;
    };
    const auto heardUntil = [](const snd::PlayRecord& r) { return r.StartTick + std::min<DWORD>(r.Milliseconds, 1200); };
    const auto shots = [&] {
        std::size_t strikes = 0;
        for (const snd::PlayRecord& r : inGroup(snd::Group::Effects))
            strikes += r.Name.rfind("strike/", 0) == 0;
        return strikes;
    };
    constexpr std::size_t Voices = 3;
    const bool heard = RunUntil(
        [&] {
            if (!c.Televised) // two shots landed and their answer's time passed
                return shots() >= 2 && GetTickCount() > inGroup(snd::Group::Effects).back().StartTick + 4000;
            const std::vector<snd::PlayRecord> crowd = inGroup(snd::Group::Crowd);
            const std::vector<snd::PlayRecord> spoken = inGroup(snd::Group::Commentary);
            return spoken.size() >= Voices && !crowd.empty() && GetTickCount() > heardUntil(crowd[0]) + 50 &&
                   GetTickCount() > heardUntil(spoken[Voices - 1]) + 50;
        },
        40000);
    OnFrame = nullptr;
    ASSERT_TRUE(heard) << (c.Televised ? "the commentary and a crowd answer" : "two shots") << ": "
                       << inGroup(snd::Group::Commentary).size() << " lines, "
                       << inGroup(snd::Group::Crowd).size() << " crowd clips, " << shots() << " shots";
    const std::vector<snd::PlayRecord> spoken = inGroup(snd::Group::Commentary);
    const std::vector<snd::PlayRecord> crowd = inGroup(snd::Group::Crowd);
    if (c.Televised) {
        for (std::size_t i = 0; i < Voices; ++i) {
            SCOPED_TRACE(spoken[i].Name);
            EXPECT_GT(spoken[i].Milliseconds, 300u) << "a spoken line, not a silent one";
            EXPECT_GT(snd::CapturedRms(spoken[i].StartTick + 50, heardUntil(spoken[i])), 300.0)
                << "the line is in the mix";
        }
        EXPECT_EQ(crowd[0].Name.rfind("crowd/", 0), 0u) << crowd[0].Name;
        EXPECT_GT(snd::CapturedRms(crowd[0].StartTick + 20, heardUntil(crowd[0])), 200.0)
            << "the crowd is in the mix: " << crowd[0].Name;
    } else {
        EXPECT_TRUE(spoken.empty()) << spoken.front().Name;
        EXPECT_TRUE(crowd.empty()) << crowd.front().Name;
    }
    snd::StopCapture();
    if (auto* session = Session(); session && session->GetLevelShell())
        session->GetLevelShell()->QuitRound(false);
    RunUntil([&] { return Root()->GetSessionShell() == nullptr; }, 3000);
}

INSTANTIATE_TEST_SUITE_P(Status, TelevisedEventTest,
                         ::testing::Values(TelevisedCase{2, "Quorvane", true}, TelevisedCase{1, "Amateur", false}),
                         [](const ::testing::TestParamInfo<TelevisedCase>& info) {
                             return "TourStatus" + std::to_string(info.param.Status);
                         });

// A tied event: the golfer and his opponent share the lead after the event's one hole, a
// sudden-death playoff follows, and the event comes back to the tour booked with one winner.
TEST_F(CareerTourTest, ATiedEventIsDecidedInSuddenDeathAndBookedWithOneWinner) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    engine::CareerEvent event = Event("Heath Playoff", 1, 5, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 1);
    event.Rounds[0].NumHoles = 6; // a single hole
    event.Rounds[0].Rules = 0x8;  // a tie for the lead is played off
    event.Purse = 1000;
    event.Trophy = 2; // the winner's alone
    WriteTour({event}, {});
    const OpenedEvent opened = OpenEventOnCalendar(0);
    ASSERT_NE(opened.Calendar, nullptr);
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 600));
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    EXPECT_TRUE(settings->SuddenDeath());
    ASSERT_EQ(settings->GetSelectedPlayers()->size(), 2u);

    // Each hole is holed out by both golfers, as the level finishes a watched game's holes; the
    // first is made to end level, the play-off holes follow until one golfer wins, and the pages
    // after the round are answered as the player answers them. On the play-off holes the golfer
    // misses the ball a few times first, so that he loses the play-off.
    OnFrame = AnswerRoundPages();
    std::vector<int> holes;
    GameShell* last = nullptr;
    for (int guard = 0; guard < 12 && !Tour(); ++guard) {
        GameShell* game = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            if (Tour())
                return true;
            SessionShell* session = Session();
            GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
            game = level && !level->GetGameList().empty() ? level->GetGameList().front() : nullptr;
            return game && game != last && CGameCommand(game->GetGameId()).GetHoleNumber() > 0;
        }, 6000));
        if (Tour())
            break;
        last = game;
        CGameCommand command(game->GetGameId());
        const bool playOff = !holes.empty();
        holes.push_back(command.GetHoleNumber());
        const std::vector<PlayerControlShell*> controls(game->GetControls());
        settings->CountMiss(playOff);
        for (PlayerControlShell* control : controls) {
            PlayerCommand& golfer = control->GetPlayerCommand();
            for (int miss = 0; playOff && miss < 4 && golfer.GetName() && std::string(Golfer) == golfer.GetName(); ++miss)
                golfer.MissedBall();
            control->RunState(PCSHELL_HOLEOUT);
        }
        if (!playOff) {
            // Whatever the golfers' play-outs gave, the hole ends level: the better card takes
            // the other's strokes.
            ASSERT_EQ(controls.size(), 2u);
            CPlayer* first = controls[0]->GetPlayerCommand().GetPlayer();
            CPlayer* second = controls[1]->GetPlayerCommand().GetPlayer();
            const int hole = command.GetHoleNumber();
            const int strokes = static_cast<int>(std::max(first->GetStrokesEntry(hole), second->GetStrokesEntry(hole)));
            const int total = std::max(first->TotalScore(), second->TotalScore());
            for (CPlayer* golfer : {first, second}) {
                golfer->SetStrokesEntry(hole, strokes);
                golfer->SetTotalScore(total);
            }
        }
        game->RunState(GAMESHELL_FINISHHOLE);
        ASSERT_TRUE(command.IsEndOfRound());
    }
    ASSERT_TRUE(RunUntil([&] { return Tour() != nullptr && Took(Screen_CareerEventResult); }, 6000));
    OnFrame = nullptr;
    ASSERT_GE(holes.size(), 2u) << "no play-off";
    EXPECT_TRUE(Took(Screen_RestartAfterSession));
    EXPECT_TRUE(std::any_of(Boxes.begin(), Boxes.end(), [](const ShownBox& box) { return box.Text == TextOfId(24125); }));

    // The tour file has the event finished with one winner and the other second, unshared.
    engine::CareerData saved;
    ASSERT_TRUE(engine::LoadCareerFile(GolferDir() / "Hack.gcf", saved));
    ASSERT_EQ(saved.Events.size(), 1u);
    const engine::CareerEvent& booked = saved.Events[0];
    EXPECT_EQ(booked.Status, TournamentStatus_Completed);
    EXPECT_FALSE(booked.SuddenDeath);
    ASSERT_EQ(booked.Results.size(), 2u);
    std::vector<int> places;
    for (const engine::CareerResult& result : booked.Results) {
        places.push_back(result.Position);
        EXPECT_FALSE(result.Tie);
    }
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<int>{1, 2}));
    // The play-off's holes are not the round's: both keep the strokes they tied on.
    EXPECT_EQ(booked.Results[0].Strokes, booked.Results[1].Strokes);
    // The golfer is told the place the play-off gave him.
    int own = -1;
    for (std::size_t i = 0; i < saved.Players.size(); ++i)
        if (saved.Players[i].Name == Golfer)
            own = static_cast<int>(i);
    const auto result = std::find_if(booked.Results.begin(), booked.Results.end(),
                                     [&](const engine::CareerResult& r) { return r.Player == own; });
    ASSERT_NE(result, booked.Results.end());
    ASSERT_FALSE(Boxes.empty());
    EXPECT_NE(Boxes.back().Text.find(result->Position == 1 ? "finished 1st" : "finished 2nd"), std::string::npos)
        << Boxes.back().Text;
    // He lost the play-off: the event's trophy is the winner's alone, none came to him with
    // the tied booking before it.
    EXPECT_EQ(result->Position, 2);
    CareerPlayer* golfer = Saved();
    ASSERT_NE(golfer, nullptr);
    EXPECT_FALSE(golfer->WonTrophy(static_cast<TROPHIES>(2)));
}

// Pines Shootout, as the first season has it, played to its end: the golfer swings by clicks on
// him, the field plays on its own, and one golfer goes out on each hole until one is left. Every
// golfer is booked, placed by when he went out (the last one left first) and paid his place's
// share of the purse; the day of the event shows it finished, not missed.
TEST_F(CareerTourTest, APlayedShootoutBooksEveryGolferByWhenHeWentOut) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    engine::CareerData schedule;
    ASSERT_TRUE(engine::LoadCareerFile(
        fs::path(platform::InstallFolder()) / "Default Files" / "Career" / "gcfs" / "Hack.gcf", schedule));
    const auto pines = std::find_if(schedule.Events.begin(), schedule.Events.end(),
                                    [](const engine::CareerEvent& e) { return e.Name == "Pines Shootout"; });
    ASSERT_NE(pines, schedule.Events.end());
    engine::CareerEvent shootout = *pines;
    shootout.Year = 2010;
    shootout.Month = 1;
    shootout.Day = 5;
    WriteTour({shootout}, {});
    const OpenedEvent opened = OpenEventOnCalendar(0);
    ASSERT_NE(opened.Calendar, nullptr);
    Answer = [](const ShownBox& box) { return box.Style == 4 || box.Style == 36 ? 6 : 1; };
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 600));
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    ASSERT_EQ(settings->TypeOfPlay(), TypeOfPlay_Shootout);
    std::vector<std::string> field;
    for (PlayerReference* ref : *settings->GetSelectedPlayers())
        field.push_back(ref->GetPlayer()->GetName());
    ASSERT_EQ(field.size(), 4u);

    const std::function<void(std::uint64_t)> swing = SwingByClicksOn(Golfer);
    const std::function<void(std::uint64_t)> pages = AnswerRoundPages();
    OnFrame = [&](std::uint64_t frame) {
        swing(frame);
        pages(frame);
    };
    const bool back = RunUntil([&] { return Took(Screen_CareerEventResult) && Tour() != nullptr; }, 400000);
    OnFrame = nullptr;
    ASSERT_TRUE(back) << "the shootout's end and the tour again";

    // Who went out, in order, as the round's boxes said.
    std::vector<std::string> out;
    for (const ShownBox& box : Boxes)
        for (const std::string& name : field) {
            std::string said;
            FormatTextId(said, 24259, name);
            if (box.Text == said && std::find(out.begin(), out.end(), name) == out.end())
                out.push_back(name);
        }
    ASSERT_EQ(out.size(), field.size() - 1) << "one out on each hole until one is left";

    engine::CareerData saved;
    ASSERT_TRUE(engine::LoadCareerFile(GolferDir() / "Hack.gcf", saved));
    ASSERT_EQ(saved.Events.size(), 1u);
    const engine::CareerEvent& booked = saved.Events[0];
    EXPECT_EQ(booked.Status, TournamentStatus_Completed);
    ASSERT_EQ(booked.Results.size(), field.size()) << "every golfer booked, those who went out too";
    for (const engine::CareerResult& result : booked.Results) {
        const std::string name = saved.Players[static_cast<std::size_t>(result.Player)].Name;
        const auto when = std::find(out.begin(), out.end(), name);
        // The first out is last; the one never out won.
        const int place = when == out.end() ? 1 : static_cast<int>(field.size() - (when - out.begin()));
        EXPECT_EQ(result.Position, place) << name;
        EXPECT_FALSE(result.Tie) << name;
        EXPECT_EQ(result.Money, static_cast<int>(static_cast<long long>(booked.Purse) *
                                                 engine::careercmd::PurseShare(place) / 1000))
            << name << " in place " << place;
        ASSERT_FALSE(result.Strokes.empty()) << name;
        EXPECT_GT(result.Strokes[0], 0) << name << " played the round";
    }

    // The event's day: finished, not missed.
    ZORCalendarTab* calendar = OpenCalendar(Tour());
    ASSERT_NE(calendar, nullptr);
    for (int step = 0; step < 12 && calendar->GetShownMonth() != 1; ++step) {
        ASSERT_TRUE(ClickButton(CalendarCmd_PrevMonth));
        ASSERT_TRUE(RunFrames(10));
    }
    ASSERT_EQ(calendar->GetShownMonth(), 1);
    std::vector<std::string> marks;
    for (Animate* text : calendar->GetStatusTexts())
        if (auto* shown = dynamic_cast<AnimatedText*>(text))
            marks.push_back(TextOf(shown));
    EXPECT_EQ(marks, std::vector<std::string>{TextOfId(29628)}) << "the day he played, finished";
}

// The results of finished events from their days, each as its format reads: a match's box names
// its winner, its loser and the winner's holes up (not the golfer with the fewer strokes); a
// match over two rounds opens its board with the holes up of both; a points event's board lists
// the most points first, each golfer with his points; a shootout's board lists the last one left
// first.
TEST_F(CareerTourTest, AFinishedEventsResultsReadAsItsFormat) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    const char* links = "{044CF33F-844E-484A-A2FF-035824E7EFB2}";
    const auto finished = [&](const char* name, int day, int format, int typeOfPlay, int rounds,
                              const std::vector<engine::CareerResult>& results) {
        engine::CareerEvent e = Event(name, 1, day, links, rounds);
        e.Format = format;
        e.Status = TournamentStatus_Completed;
        e.CurrentRound = rounds + 1;
        for (engine::CareerRound& round : e.Rounds) {
            round.TypeOfPlay = typeOfPlay;
            round.Completed = true;
        }
        e.Results = results;
        return e;
    };
    const auto result = [](int player, int position, std::vector<std::int32_t> strokes,
                           std::vector<std::int32_t> scores, int money) {
        engine::CareerResult r;
        r.Player = player;
        r.Position = position;
        r.Strokes = std::move(strokes);
        r.Scores = std::move(scores);
        r.Money = money;
        return r;
    };
    // Golfers: 0 the career golfer, 1 Rhosyn Oakhurst, 2 Aldo Ashby.
    WriteTour({finished("Cove Match Day", 2, CarFormat_MatchPlay, 2, 1,
                        {result(0, 2, {70}, {-2}, 500), result(1, 1, {77}, {2}, 1000)}),
               finished("County Match Play", 4, CarFormat_MultiRoundMatch, 2, 2,
                        {result(0, 1, {72, 73}, {1, 2}, 6000), result(1, 2, {70, 71}, {-1, -2}, 3000)}),
               finished("Links Stableford", 6, CarFormat_StrokePlay, 3, 1,
                        {result(0, 2, {80}, {36}, 600), result(1, 3, {95}, {9}, 200),
                         result(2, 1, {84}, {38}, 900)}),
               // The last one left took the most strokes: he played the most holes.
               finished("Pines Shootout", 8, CarFormat_StrokePlay, 13, 1,
                        {result(0, 3, {4}, {1}, 48), result(1, 1, {13}, {2}, 180), result(2, 2, {12}, {3}, 108)})},
              {Golfer, "Rhosyn Oakhurst", "Aldo Ashby"});
    SetToday(1, 20, 2010);
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ZORCalendarTab* calendar = OpenCalendar(tour);
    ASSERT_NE(calendar, nullptr);
    // Nothing is left to play in January: back to it from the month the calendar opens on.
    for (int step = 0; step < 12 && calendar->GetShownMonth() != 1; ++step) {
        ASSERT_TRUE(ClickButton(CalendarCmd_PrevMonth));
        ASSERT_TRUE(RunFrames(10));
    }
    ASSERT_EQ(calendar->GetShownMonth(), 1);
    // The event's day clicked and its results asked for.
    const auto results = [&](int event) {
        const int cell = CellOfEvent(calendar, event);
        EXPECT_GE(cell, 0) << event;
        Boxes.clear();
        if (cell < 0 || !ClickButton(CalendarCmd_FirstDay + cell) || !RunFrames(5))
            return false;
        EXPECT_TRUE(calendar->AreResultsAvailable()) << event;
        return ClickButton(CalendarCmd_History) && RunFrames(30);
    };
    // Lines of the board opened over the calendar as "name score", closed again.
    const auto boardLines = [&]() {
        std::vector<std::string> lines;
        CFrontEndLeaderBoardShell* board = nullptr;
        for (int i = 0; i < calendar->GetChildCount() && !board; ++i)
            board = dynamic_cast<CFrontEndLeaderBoardShell*>(calendar->GetChildAt(i));
        if (!board) {
            ADD_FAILURE() << "no board";
            return lines;
        }
        for (const std::string& line : board->GetLines())
            lines.push_back(line.substr(1, line.find('\t', 1) - 1) + " " + line.substr(line.rfind('\t') + 1));
        EXPECT_TRUE(ClickButton(LeaderBoardCmd_Close));
        RunFrames(30);
        return lines;
    };
    std::string up2, up3, down3, box;
    PrintMatchScore(up2, 2);
    PrintMatchScore(up3, 3);
    PrintMatchScore(down3, -3);

    ASSERT_TRUE(results(0));
    FormatTextId(box, 32805, std::string("Rhosyn Oakhurst"), std::string(Golfer), up2);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, box);

    ASSERT_TRUE(results(1));
    EXPECT_TRUE(Boxes.empty()) << Boxes[0].Text;
    EXPECT_EQ(boardLines(), (std::vector<std::string>{std::string(Golfer) + " " + up3, "Rhosyn Oakhurst " + down3}));

    ASSERT_TRUE(results(2));
    EXPECT_EQ(boardLines(), (std::vector<std::string>{"Aldo Ashby 38", std::string(Golfer) + " 36", "Rhosyn Oakhurst 9"}));

    // A shootout's board: the golfers by when they went out, the last one left first, each with
    // his strokes against par.
    ASSERT_TRUE(results(3));
    std::string over1, over2, over3;
    PrintStrokeScore(over1, 1);
    PrintStrokeScore(over2, 2);
    PrintStrokeScore(over3, 3);
    EXPECT_EQ(boardLines(), (std::vector<std::string>{"Rhosyn Oakhurst " + over2, "Aldo Ashby " + over3,
                                                      std::string(Golfer) + " " + over1}));
}

// --- Entering an event and paying for it ---------------------------------------------------------

// A two-round event whose first round the player quits (Ctrl+Q, yes to the question) stays in
// progress: the calendar opens on it, and entering it again asks nothing and costs nothing more,
// however often it is quit, also by closing the program; the round played is its first again. It
// was paid once.
TEST_F(CareerTourTest, ATwoRoundEventQuitAndEnteredAgainIsPaidOnce) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    engine::CareerEvent event = Event("Dunes Two-Day", 1, 5, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 2);
    event.EntranceFee = 80;
    WriteTour({event}, {});
    const OpenedEvent opened = OpenEventOnCalendar(0);
    ASSERT_NE(opened.Calendar, nullptr);
    const unsigned purse = PlayerCommand().GetCareerPlayer()->GetCurrentPurse();
    Answer = [](const ShownBox& box) { return box.Style == 4 ? 6 : 1; };
    for (int entry = 1; entry <= 3; ++entry) {
        SCOPED_TRACE(testing::Message() << "entry " << entry);
        Boxes.clear();
        ScreenIds.clear();
        ASSERT_TRUE(ClickButton(CalendarCmd_Enter));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 600));
        ASSERT_TRUE(RunUntil([&] { return RoundLevel() && !RoundLevel()->GetGameList().empty(); }, 3000));
        EXPECT_EQ(CSystemCommand().GetGameSettings()->TournamentRound(), 1);
        EXPECT_EQ(Boxes.size(), 0u) << "no question on the way in";
        RunFrames(60);
        PressWithControl('Q');
        ASSERT_TRUE(RunUntil([&] { return Tour() != nullptr && Root()->GetSessionShell() == nullptr; }, 3000));
        EXPECT_EQ(Boxes.size(), 1u) << "the quit question";
        CareerPlayer* saved = Saved();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetCurrentPurse(), purse - 80);
        engine::CareerData career;
        ASSERT_TRUE(engine::LoadCareerFile(GolferDir() / "Hack.gcf", career));
        EXPECT_EQ(career.Events[0].Status, TournamentStatus_InProgress);
        EXPECT_EQ(career.Events[0].CurrentRound, 1);

        // The tour's calendar opens on the event in progress, its first day chosen.
        ZORCalendarTab* calendar = OpenCalendar(Tour());
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->GetEventInProgress(), 0);
        EXPECT_TRUE(calendar->AreDetailsShown()) << TextOf(calendar->GetMessageText());
        EXPECT_EQ(calendar->GetShownEvent(), 0);
        EXPECT_EQ(calendar->GetShownRound(), 1);
        if (entry == 1)
            Shoot("career-event-in-progress");
    }

    // Entered once more and left by closing the program (Ctrl+X, yes): the next run's calendar
    // still has it in progress, and it was paid once.
    Boxes.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return RoundLevel() && !RoundLevel()->GetGameList().empty(); }, 3000));
    RunFrames(60);
    PressWithControl('X');
    RunUntil([&] { return Ended(); }, 3000);
    ASSERT_TRUE(Ended());
    Answer = [](const ShownBox& box) { return box.Style == 4 ? 7 : 1; }; // no round taken up again
    ASSERT_TRUE(Start("/NOINTRO"));
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ZORCalendarTab* calendar = OpenCalendar(tour);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetEventInProgress(), 0);
    EXPECT_EQ(PlayerCommand().GetCareerPlayer()->GetCurrentPurse(), purse - 80);
}

// An event on a course that is not installed cannot be launched: the player is told, and pays
// neither the entry fee nor the travel for a round that never starts.
TEST_F(CareerTourTest, NoFeeIsTakenForARoundThatCannotStart) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    WriteTour({Event("Lost Links Open", 1, 5, "{0BADC0DE-0000-4000-8000-000000000001}", 1)}, {});
    const OpenedEvent opened = OpenEventOnCalendar(0);
    ASSERT_NE(opened.Calendar, nullptr);
    ZORTourShell* tour = opened.Tour;
    const unsigned purse = PlayerCommand().GetCareerPlayer()->GetCurrentPurse();
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_Enter));
    ASSERT_TRUE(RunFrames(20));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_FALSE(Took(Screen_Pairings));
    EXPECT_EQ(Tour(), tour);
    EXPECT_EQ(PlayerCommand().GetCareerPlayer()->GetCurrentPurse(), purse);
    CareerPlayer* saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetCurrentPurse(), purse);
}

// --- The year's end ------------------------------------------------------------------------------

// The year end by the golfer's state, every event of the year finished: a scoring average
// better than the record's over more than nine events makes the golfer the holder, announced on
// the tour screen, unless he holds it already or plays amateur golf (status 0); status 3 drops to
// 2, status 7 keeps its place; the ninth year on tour warns; the next year's schedule is the
// tour's own, "ZORUser" for a custom career.
TEST_F(CareerTourTest, TheYearEndByStatusRecordAndCareer) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(2, true);
    const char* course = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";
    std::vector<engine::CareerEvent> events;
    for (int month = 1; month <= 10; ++month) {
        engine::CareerEvent e = Event(("Monthly Medal " + std::to_string(month)).c_str(), month, 5, course, 1);
        e.Year = 2011;
        e.Status = TournamentStatus_Completed;
        e.CurrentRound = 2;
        e.Rounds[0].Completed = true;
        engine::CareerResult own, other;
        own.Player = 0;
        own.Position = 1;
        own.Money = 5000;
        own.Strokes = {36};
        own.Scores = {0};
        other.Player = 1;
        other.Position = 2;
        other.Money = 1000;
        other.Strokes = {40};
        other.Scores = {4};
        e.Results = {own, other};
        events.push_back(e);
    }
    // An event left in December keeps the calendar on the golfer's month when it opens.
    events.push_back(Event("December Medal", 12, 20, course, 1));
    events.back().Year = 2011;
    WriteTourOfNations(events, {{Golfer, 0}, {"Aldo Ashby", 1}}, "Quorvane");
    SetToday(12, 1, 2011);
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ZORCalendarTab* calendar = OpenCalendar(tour);
    ASSERT_NE(calendar, nullptr);
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    engine::CareerData& data = *CGolfKernel::GetKernel()->CareerManager()->Career(0);
    ASSERT_EQ(data.Events.size(), 11u);
    ASSERT_EQ(calendar->GetShownMonth(), 12);
    // Every event of the year finished: no question at the year end.
    engine::CareerData original = data;
    original.Events[10].Status = TournamentStatus_Completed;
    CareerCommand& command = calendar->GetCommand();
    ASSERT_TRUE(command.SelectPlayer(Golfer));
    const float average = command.PlayerStats(Stat_ScoringAverage, 2011);
    ASSERT_GT(average, 0.0f);
    const auto names = [](const char* schedule) {
        engine::CareerData file;
        EXPECT_TRUE(engine::LoadCareerFile(
            fs::path(platform::InstallFolder()) / "Default Files" / "Career" / "gcfs" / (std::string(schedule) + ".gcf"),
            file));
        std::set<std::string> out;
        for (const engine::CareerEvent& e : file.Events)
            out.insert(e.Name);
        return out;
    };
    struct Case {
        const char* What;
        int Status;
        const char* Holder;
        float RecordAbove; // the record's value: the golfer's average and this
        int Events;        // of the golfer's in the year
        int FirstYear;     // of the career's events
        bool Custom;
        bool Announced;
        int StatusAfter;
        int Warning; // 0 none
        const char* Schedule;
    };
    const Case cases[] = {
        {"a better average over ten events", 2, "Old Holder", 1.0f, 10, 2011, false, true, 2, 0, "Quorvane"},
        {"the holder himself", 2, Golfer, 1.0f, 10, 2011, false, false, 2, 0, "Quorvane"},
        {"nine events are too few", 2, "Old Holder", 1.0f, 9, 2011, false, false, 2, 0, "Quorvane"},
        {"an average above the record", 2, "Old Holder", -0.5f, 10, 2011, false, false, 2, 0, "Quorvane"},
        {"amateur golf sets no record", 0, "Old Holder", 1.0f, 10, 2011, false, false, 0, 0, "Hack"},
        {"status 3 drops to 2", 3, "Old Holder", -0.5f, 10, 2011, false, false, 2, 31138, "Quorvane"},
        {"status 7 keeps its place", 7, "Old Holder", -0.5f, 10, 2011, false, false, 7, 0, "ZOR"},
        {"the ninth year on tour, below the tour", 2, "Old Holder", -0.5f, 10, 2003, false, false, 2, 31143,
         "Quorvane"},
        {"the ninth year on tour, on the tour", 7, "Old Holder", -0.5f, 10, 2003, false, false, 7, 31142, "ZOR"},
        {"a custom career", 2, "Old Holder", -0.5f, 10, 2011, true, false, 2, 0, "ZORUser"},
        {"a custom career on the tour", 7, "Old Holder", -0.5f, 10, 2011, true, false, 7, 0, "ZORUser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        data = original;
        data.Custom = c.Custom;
        data.Records[1].Holder = c.Holder;
        data.Records[1].Value = average + c.RecordAbove;
        for (int e = c.Events; e < 10; ++e)
            data.Events[static_cast<std::size_t>(e)].Results.erase(data.Events[static_cast<std::size_t>(e)].Results.begin());
        data.Events[0].Year = c.FirstYear;
        golfer->SetTourStatus(static_cast<TourStatus>(c.Status));
        golfer->SetCurrentDate(12, 1, 2011);
        calendar->ShowMonth(12, 2011);
        Boxes.clear();
        calendar->NextMonth();
        ASSERT_TRUE(RunFrames(3));
        EXPECT_EQ(calendar->GetShownYear(), 2012);
        int month = 0, day = 0, year = 0;
        golfer->GetCurrentDate(month, day, year);
        EXPECT_EQ(year, 2012);
        EXPECT_EQ(static_cast<int>(golfer->GetTourStatus()), c.StatusAfter);
        const bool announced = std::any_of(Boxes.begin(), Boxes.end(),
                                           [](const ShownBox& b) { return b.Title == TextOfId(25695); });
        EXPECT_EQ(announced, c.Announced);
        EXPECT_EQ(data.Records[1].Holder, c.Announced ? Golfer : c.Holder);
        EXPECT_EQ(BoxShown(TextOfId(31138)), c.Warning == 31138);
        EXPECT_EQ(BoxShown(TextOfId(31142)), c.Warning == 31142);
        EXPECT_EQ(BoxShown(TextOfId(31143)), c.Warning == 31143);
        // The next year's events come from the schedule of the golfer's tour.
        ASSERT_GT(data.Events.size(), original.Events.size());
        const std::set<std::string> schedule = names(c.Schedule);
        for (std::size_t e = original.Events.size(); e < data.Events.size(); ++e) {
            EXPECT_EQ(data.Events[e].Year, 2012) << data.Events[e].Name;
            EXPECT_EQ(schedule.count(data.Events[e].Name), 1u) << data.Events[e].Name;
        }
    }
}

// The year's end of a tour member ranked 51st on the money list: paging past December asks to
// end the year, the event left is simulated, the golfer drops to status 2 (31137), the tour
// screen is built again with three picture buttons, and the next year's schedule is added.
TEST_F(CareerTourTest, AMemberRankedFiftyFirstEndsTheYearBackOnTheLowerTour) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(4);
    {
        CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
        golfer->StartedZORTour(true);
        golfer->SetCurrentDate(12, 1, 2010);
        PlayerReference::SavePlayer(golfer);
    }
    // Fifty golfers earned more than he did this year.
    std::vector<std::pair<std::string, int>> golfers;
    for (int i = 0; i < 50; ++i)
        golfers.emplace_back("Leader " + std::to_string(i + 1), i % 2);
    golfers.emplace_back(Golfer, 0);
    for (int i = 0; i < 5; ++i)
        golfers.emplace_back("Trailer " + std::to_string(i + 1), i % 2);
    engine::CareerEvent opener = RankingEvent(golfers.size());
    opener.Month = 11;
    engine::CareerEvent last = Event("December Classic", 12, 12, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 1);
    last.Rounds[0].NumHoles = 6;
    last.NumOpponents = 3;
    WriteTourOfNations({opener, last}, golfers, "ZOR");
    // He came up from the lower tour, whose last year he played there is 2008.
    engine::CareerEvent earlier = Event("Lower Tour Final", 10, 4, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 1);
    earlier.Year = 2008;
    earlier.Status = TournamentStatus_Completed;
    earlier.CurrentRound = 2;
    earlier.Rounds[0].Completed = true;
    WriteTourOfNations({earlier}, {{Golfer, 0}}, "Quorvane");
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ASSERT_EQ(ShownPageButtons(tour), 8);
    ZORCalendarTab* calendar = OpenCalendar(tour);
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->GetShownMonth(), 12);
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_NextMonth));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_ZORTour) && Tour() && Tour() != tour; }, 900));
    ASSERT_TRUE(RunFrames(60));
    ASSERT_GE(Boxes.size(), 2u);
    EXPECT_EQ(Boxes[0].Style, 4u) << Boxes[0].Text; // end the year?
    std::string dropped;
    FormatTextId(dropped, 31137, 51, 50);
    EXPECT_TRUE(BoxShown(dropped)) << dropped;
    // The event left was played out and saved before the golfer left the tour.
    engine::CareerData member;
    ASSERT_TRUE(engine::LoadCareerFile(GolferDir() / "ZOR.gcf", member));
    ASSERT_EQ(member.Events.size(), 2u);
    EXPECT_EQ(member.Events[1].Status, TournamentStatus_Completed);
    CareerPlayer* saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(static_cast<int>(saved->GetTourStatus()), 2);
    int month = 0, day = 0, year = 0;
    saved->GetCurrentDate(month, day, year);
    EXPECT_EQ(year, 2011);
    EXPECT_EQ(ShownPageButtons(Tour()), 3);
    // The lower tour's schedule for the next year.
    engine::CareerData lower;
    ASSERT_TRUE(engine::LoadCareerFile(GolferDir() / "Quorvane.gcf", lower));
    EXPECT_TRUE(std::any_of(lower.Events.begin(), lower.Events.end(),
                            [](const engine::CareerEvent& e) { return e.Year == 2011; }));
}

// --- Cups and match play -------------------------------------------------------------------------

// A cup event: the field is drawn in alternating teams of the two nationality sides, the golfer's
// side first, and the cup board shows it over the tour screen before the round's pairings: each
// side in its column, "vs" between the teams of a match, the golfer's row marked, no points yet.
// Continue (its close button) goes on to the round; a second close does nothing more.
TEST_F(CareerTourTest, ACupEventShowsItsFieldOnTheCupBoardBeforeThePairings) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    const int own = WriteCupEvent(1);
    ASSERT_FALSE(HasFailure());
    const OpenedEvent opened = OpenEventOnCalendar(1);
    ASSERT_NE(opened.Calendar, nullptr);
    ZORTourShell* tour = opened.Tour;
    ZORCalendarTab* calendar = opened.Calendar;

    struct Seen {
        std::vector<std::string> Left, Middle, Right;
        std::string Score;
        bool Marked = false, PairingsBefore = false, OverTour = false;
    } seen;
    int frames = 0;
    CCupLeaderBoardShell* shown = nullptr;
    OnFrame = [&](std::uint64_t) {
        auto* board = dynamic_cast<CCupLeaderBoardShell*>(GetFocusShell());
        if (!board || shown)
            return;
        // A few frames on screen first, for a look at it.
        if (++frames < 5)
            return;
        shown = board;
        Shoot("career-cup-board");
        for (int row = 0; row < CCupLeaderBoardShell::Rows; ++row) {
            seen.Left.push_back(TextOf(board->GetLeftName(row)));
            seen.Middle.push_back(TextOf(board->GetMiddle(row)));
            seen.Right.push_back(TextOf(board->GetRightName(row)));
        }
        seen.Score = TextOf(board->GetScore());
        seen.Marked = board->GetBar() && board->GetBar()->IsShown();
        seen.PairingsBefore = Took(Screen_Pairings);
        seen.OverTour = Tour() == tour && calendar->GetChildCount() > 0;
#ifdef VERDANIX_HAVE_SDL
        // Every word on the board stands out from what is under it.
        std::vector<std::string> words{seen.Score, TextOfId(24521)};
        for (const auto* column : {&seen.Left, &seen.Middle, &seen.Right})
            words.insert(words.end(), column->begin(), column->end());
        const platform::DrawList& list = platform::GetDrawList();
        int measured = 0;
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
            const platform::DrawItem& item = list.Items[c.Item];
            if (item.Text.empty() || std::find(words.begin(), words.end(), item.Text) == words.end())
                continue;
            ++measured;
            EXPECT_GE(c.Ratio, 4.5) << "\"" << item.Text << "\" at (" << item.Rect.left << ", " << item.Rect.top << ")";
        }
        EXPECT_GE(measured, 17);
#endif
        // Closed twice at once, by its button and by the round's close message: it closes once.
        ClickButton(24057);
        MessageInput close;
        close.Code = GM_CLOSESCOREBOARD;
        board->OnMessage(&close);
    };
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 900));
    OnFrame = nullptr;
    ASSERT_NE(shown, nullptr) << "no cup board";
    EXPECT_FALSE(seen.PairingsBefore);
    EXPECT_TRUE(seen.OverTour);
    EXPECT_EQ(std::count(ScreenIds.begin(), ScreenIds.end(), Screen_Pairings), 1);
    EXPECT_TRUE(Took(Screen_Movie1291)); // the cup's opening movie, then the pairings
    ASSERT_TRUE(RunFrames(5));

    // The field: 16 golfers, teams of two from alternating sides, paired into four matches of
    // two a side; the golfer's match, the watched game, comes last.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    ASSERT_EQ(selected->size(), 16u);
    EXPECT_STREQ((*selected)[12]->GetPlayer()->GetName(), Golfer);
    EXPECT_EQ(settings->WatchGroup(), 3);
    std::vector<std::string> left, right;
    for (std::size_t i = 0; i < selected->size(); ++i) {
        CPlayer* golfer = (*selected)[i]->GetPlayer();
        const int nationality = static_cast<int>(golfer->GetNationality());
        EXPECT_EQ(nationality == own, (i / 2) % 2 == 0) << i << " " << golfer->GetName();
        EXPECT_EQ(golfer->Pairing(), static_cast<int>(i / 4)) << i << " " << golfer->GetName();
    }
    // The board before the pairings showed the field in the set-up's order: the golfer's match first.
    std::vector<PlayerReference*> field(selected->begin() + 12, selected->end());
    field.insert(field.end(), selected->begin(), selected->begin() + 12);
    for (PlayerReference* entry : field) {
        CPlayer* golfer = entry->GetPlayer();
        (static_cast<int>(golfer->GetNationality()) == 0 ? left : right).push_back(golfer->GetName());
    }
    // The board: each side in its column in the field's order, "vs" on the first row of each
    // of the four matches, the golfer's row marked, no points yet.
    for (int row = 0; row < CCupLeaderBoardShell::Rows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(seen.Left[row], row < static_cast<int>(left.size()) ? left[row] : "");
        EXPECT_EQ(seen.Right[row], row < static_cast<int>(right.size()) ? right[row] : "");
        EXPECT_EQ(seen.Middle[row], row % 2 == 0 && row < 8 ? TextOfId(24530) : "");
    }
    EXPECT_TRUE(seen.Marked);
    std::string points;
    FormatTextId(points, 24531, "0.0", "0.0");
    EXPECT_EQ(seen.Score, points);
}

// A cup round under way, each match of two a side its own game. On the first tee the tool bar's
// leader board opens the cup board over the round: each side's golfers in their columns, the
// golfer's match not begun (in green), the other matches as the computer plays them, no points;
// its Close button closes it. After a halved hole and one won by the golfer's side, the board the
// round shows between holes has his match up through two, in green, and no points while no match
// is over; the next hole's start closes it long before its ten seconds.
TEST_F(CareerTourTest, TheCupBoardShowsTheMatchesOfTheRoundUnderWay) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    const int own = WriteCupEvent(1, 0x2000); // the front nine, played as a tournament
    ASSERT_FALSE(HasFailure());
    const OpenedEvent opened = OpenEventOnCalendar(1);
    ASSERT_NE(opened.Calendar, nullptr);
    // The field's board before the round is closed by its button.
    OnFrame = [&](std::uint64_t) {
        if (dynamic_cast<CCupLeaderBoardShell*>(GetFocusShell()))
            ClickButton(24057);
    };
    ASSERT_TRUE(ClickButton(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 900));
    OnFrame = nullptr;

    // The round: the golfer at his ball on the first tee of the watched game.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    GameShell* game = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        GameLevelShell* level = Session() ? Session()->GetLevelShell() : nullptr;
        game = level ? level->GetGameShell(settings->WatchGroup()) : nullptr;
        return game && CGameCommand(game->GetGameId()).GetHoleNumber() > 0;
    }, 3000));
    CGameCommand command(game->GetGameId());
    PlayerControlShell* atBall = nullptr;
    for (PlayerControlShell* control : game->GetControls())
        if (const char* name = control->GetPlayerCommand().GetName(); name && std::string(name) == Golfer)
            atBall = control;
    ASSERT_NE(atBall, nullptr);
    ASSERT_TRUE(RunUntil([&] { return IsReadyToSwingOnScreen(Session()->GetLevelShell(), atBall); }, 600));
    ASSERT_EQ(command.GetHoleNumber(), 1);

    // Each side in its column, by the games of the round; a match's state on the first of its
    // two rows.
    CGameCommand games;
    std::vector<std::string> left, right;
    for (int g = 0; g < games.GetNumTotalGames(); ++g) {
        CGameCommand each(g);
        for (int i = 0; i < each.GetNumPlayers(); ++i)
            if (CPlayer* golfer = each.GetPlayer(i))
                (static_cast<int>(golfer->GetNationality()) == 0 ? left : right).push_back(golfer->GetName());
    }
    ASSERT_EQ(left.size(), 8u);
    ASSERT_EQ(right.size(), 8u);
    // Each game of the round is one match: two of the golfer's side against two of the other.
    ASSERT_EQ(games.GetNumTotalGames(), 4);
    for (int g = 0; g < games.GetNumTotalGames(); ++g) {
        CGameCommand each(g);
        ASSERT_EQ(each.GetNumPlayers(), 4) << "game " << g;
        for (int i = 0; i < each.GetNumPlayers(); ++i)
            EXPECT_EQ(static_cast<int>(each.GetPlayer(i)->GetNationality()) == own, i < 2) << g << " " << i;
    }
    const int ownRow = 2 * game->GetGameId();
    std::string noPoints;
    FormatTextId(noPoints, 24531, "0.0", "0.0");
    struct Seen {
        std::vector<std::string> Left, Middle, Right;
        std::vector<DWORD> MiddleColour;
        std::string Score;
        int AutoCloseMs = 0;
    };
    const auto read = [](CCupLeaderBoardShell* board, Seen& seen) {
        for (int row = 0; row < CCupLeaderBoardShell::Rows; ++row) {
            seen.Left.push_back(TextOf(board->GetLeftName(row)));
            seen.Middle.push_back(TextOf(board->GetMiddle(row)));
            seen.Right.push_back(TextOf(board->GetRightName(row)));
            seen.MiddleColour.push_back(board->GetMiddle(row)->GetTextInfo()->GetDrawColor());
        }
        seen.Score = TextOf(board->GetScore());
        seen.AutoCloseMs = board->GetAutoCloseMs();
    };
    // The columns, and the golfer's match as given, in progress; every other match (played on by
    // the computer meanwhile) with its state on its first row. No points while no match is over.
    const auto check = [&](const Seen& seen, const std::string& ownMatch) {
        bool anyOver = false;
        for (int row = 0; row < CCupLeaderBoardShell::Rows; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(seen.Left[row], row < 8 ? left[static_cast<std::size_t>(row)] : "");
            EXPECT_EQ(seen.Right[row], row < 8 ? right[static_cast<std::size_t>(row)] : "");
            const bool match = row % 2 == 0 && row < 2 * games.GetNumTotalGames();
            if (!match) {
                EXPECT_EQ(seen.Middle[row], "");
            } else if (row == ownRow) {
                EXPECT_EQ(seen.Middle[row], ownMatch);
                EXPECT_EQ(seen.MiddleColour[row], RGB(100, 185, 100)) << "in progress";
            } else {
                EXPECT_NE(seen.Middle[row], "");
                anyOver = anyOver || seen.MiddleColour[row] != RGB(100, 185, 100);
            }
        }
        if (!anyOver) {
            EXPECT_EQ(seen.Score, noPoints);
        }
    };
    const auto boardUp = [&] {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* board = dynamic_cast<CCupLeaderBoardShell*>(Root()->GetChildAt(i)))
                return board;
        return static_cast<CCupLeaderBoardShell*>(nullptr);
    };

    // As the player opens it: Alt shows the tool bar, its menu button, then the leader board.
    Seen first;
    int frames = 0;
    bool closed = false;
    OnFrame = [&](std::uint64_t) {
        // Read once it has slid in (half a second), with a look at it.
        auto* board = dynamic_cast<CCupLeaderBoardShell*>(GetFocusShell());
        if (!board || closed || ++frames < 40)
            return;
        Shoot("career-cup-board-round");
        read(board, first);
        closed = ClickButton(24057);
    };
    ScreenIds.clear();
    platform::InjectKey(VK_MENU, true);
    platform::InjectKey(VK_MENU, false);
    ASSERT_TRUE(RunUntil([&] { return ButtonRect(28285).has_value(); }, 200));
    ASSERT_TRUE(ClickButton(28285));
    ASSERT_TRUE(RunUntil([&] { return ButtonRect(28256).has_value(); }, 200));
    ASSERT_TRUE(ClickButton(28256));
    ASSERT_TRUE(RunUntil([&] { return closed; }, 300));
    OnFrame = nullptr;
    EXPECT_TRUE(Took(Screen_LeaderBoard));
    ASSERT_TRUE(RunUntil([&] { return boardUp() == nullptr; }, 300)) << "Close leaves the board up";
    {
        SCOPED_TRACE("first tee");
        EXPECT_EQ(first.AutoCloseMs, -1) << "opened by the player: it stays until closed";
        check(first, TextOfId(24520));
    }

    // Two holes played out by the game's golfers: the first halved, on the second the other side
    // misses the ball a few times first.
    const auto playHole = [&](bool otherSideLoses) {
        settings->CountMiss(otherSideLoses);
        const std::vector<PlayerControlShell*> controls(game->GetControls());
        for (PlayerControlShell* control : controls) {
            PlayerCommand& golfer = control->GetPlayerCommand();
            CPlayer* player = golfer.GetPlayer();
            for (int miss = 0; otherSideLoses && player && static_cast<int>(player->GetNationality()) != own && miss < 3;
                 ++miss)
                golfer.MissedBall();
            control->RunState(PCSHELL_HOLEOUT);
        }
        game->RunState(GAMESHELL_FINISHHOLE);
        settings->CountMiss(false);
    };
    playHole(false);
    ASSERT_TRUE(RunUntil([&] { return command.GetHoleNumber() == 2; }, 600));
    ASSERT_TRUE(RunFrames(10));
    // The board the round shows between holes, read the first frame it is up.
    Seen between;
    bool seenBetween = false;
    OnFrame = [&](std::uint64_t) {
        if (CCupLeaderBoardShell* board = boardUp(); board && !seenBetween) {
            read(board, between);
            seenBetween = true;
        }
    };
    playHole(true);
    ASSERT_TRUE(RunUntil([&] { return seenBetween; }, 600));
    const DWORD shown = GetTickCount();
    ASSERT_TRUE(RunUntil([&] { return boardUp() == nullptr; }, 600));
    OnFrame = nullptr;
    EXPECT_LT(GetTickCount() - shown, 10000u) << "closed by the hole's start, not its time";
    EXPECT_EQ(command.GetHoleNumber(), 3);
    {
        SCOPED_TRACE("between holes");
        // His side leads: the match score he has from the engine, through two holes.
        const int lead = atBall->GetPlayerCommand().GetPlayer()->TotalScore();
        EXPECT_GT(lead, 0);
        std::string up, printed;
        FormatTextId(up, 24518, PrintMatchScore(printed, lead), 2);
        check(between, up);
    }
}

// A match-play championship: the bracket of 16 seeds by the world ranking shows over the tour
// screen, the golfer first seeded; back and the enter button are disabled until the round.
TEST_F(CareerTourTest, AMatchPlayChampionshipShowsItsBracketOfSixteenAndHoldsTheTourScreen) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    std::vector<std::pair<std::string, int>> golfers{{Golfer, 0}};
    const std::vector<std::pair<std::string, int>> pros = GroupGolfers("ZOR Tour");
    golfers.insert(golfers.end(), pros.begin(), pros.end());
    engine::CareerEvent championship = Event("Bracket Championship", 1, 9, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 4);
    championship.Format = CarFormat_MatchChampionship;
    championship.Opponents[0] = "ZOR Tour";
    championship.NumOpponents = 15;
    for (engine::CareerRound& round : championship.Rounds)
        round.TypeOfPlay = 2;
    WriteTourOfNations({RankingEvent(golfers.size()), championship}, golfers);
    SetToday(1, 3, 2010);
    const OpenedEvent opened = OpenEventOnCalendar(1);
    ASSERT_NE(opened.Calendar, nullptr);
    ZORTourShell* tour = opened.Tour;
    ZORCalendarTab* calendar = opened.Calendar;

    std::vector<std::string> seeds;
    bool backDisabled = false, enterDisabled = false, pairingsBefore = true;
    int frames = 0;
    bool seen = false;
    OnFrame = [&](std::uint64_t) {
        auto* board = dynamic_cast<CMatchLeaderBoardShell*>(GetFocusShell());
        if (!board || seen || ++frames < 5)
            return;
        seen = true;
        for (int seed = 1; seed <= 16; ++seed)
            seeds.push_back(TextOf(board->GetBracketText(seed, 1, 1)));
        backDisabled = tour->GetBackButton() && tour->GetBackButton()->IsDisabled();
        enterDisabled = calendar->GetEnterButton()->IsDisabled();
        pairingsBefore = Took(Screen_Pairings);
        ClickButton(MatchBoardCmd_Done); // labelled Continue before the event
    };
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_Enter));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 900));
    OnFrame = nullptr;
    ASSERT_TRUE(seen) << "no bracket";
    EXPECT_FALSE(pairingsBefore);
    EXPECT_TRUE(backDisabled);
    EXPECT_TRUE(enterDisabled);
    ASSERT_EQ(seeds.size(), 16u);
    EXPECT_EQ(seeds[0], CMatchLeaderBoardShell::SeedLabel(Golfer, 1));
    for (int seed = 1; seed <= 16; ++seed)
        EXPECT_FALSE(seeds[static_cast<std::size_t>(seed - 1)].empty()) << seed;
    // The round: the golfer and the 15 others of the bracket, each match its own game; the
    // golfer's match is the watched one.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    ASSERT_EQ(selected->size(), 16u);
    std::map<int, std::vector<std::string>> games;
    for (PlayerReference* entry : *selected)
        games[entry->GetPlayer()->Pairing()].push_back(entry->GetPlayer()->GetName());
    EXPECT_EQ(games.size(), 8u);
    for (const auto& [game, golfers] : games)
        EXPECT_EQ(golfers.size(), 2u) << game;
    const std::vector<std::string>& watched = games[settings->WatchGroup()];
    EXPECT_NE(std::find(watched.begin(), watched.end(), Golfer), watched.end());
}

// --- A course's history --------------------------------------------------------------------------

// The history of a course: the completed events the golfer played there, with the place (a
// shared fifth as "T5"), the strokes of each round, the score and the money; an event on two
// courses counts for either; none on a course he never played; Close pressed twice closes once.
TEST_F(CareerTourTest, TheHistoryListsTheGolfersEventsOnTheCourse) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(0, true);
    const char* heath = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";
    const char* pines = "{00490633-A798-436C-9585-FEE03ECB4046}";
    engine::CareerEvent first = Event("Heath Medal", 1, 2, heath, 1);
    engine::CareerEvent second = Event("Two Courses Classic", 1, 3, pines, 4);
    CGUIDUtils::GUIDFromString(heath, &second.Rounds[2].Course);
    engine::CareerEvent missed = Event("Heath Spring", 1, 4, heath, 1);
    engine::CareerEvent next = Event("Heath Summer", 1, 9, heath, 1);
    engine::CareerEvent unplayed = Event("Glen Invitational", 1, 16, "{A746265B-35FE-4B3A-B382-4D9A5E129EE0}", 1);
    for (engine::CareerEvent* e : {&first, &second, &missed}) {
        e->Status = 2;
        e->CurrentRound = static_cast<int>(e->Rounds.size()) + 1;
        for (engine::CareerRound& round : e->Rounds)
            round.Completed = true;
    }
    engine::CareerResult own;
    own.Player = 0;
    own.Position = 5;
    own.Tie = true;
    own.Money = 1500;
    own.Strokes = {40};
    own.Scores = {4};
    first.Results.push_back(own);
    own.Position = 0;
    own.Tie = false;
    own.Money = 0;
    own.Strokes = {41, 39, 38, 42};
    own.Scores = {5, 3, 2, 6};
    second.Results.push_back(own);
    engine::CareerResult other = own;
    other.Player = 1;
    missed.Results.push_back(other);
    WriteTour({first, second, missed, next, unplayed}, {Golfer, "Aldo Ashby"});
    // Today is the day of the next event, on the heath.
    SetToday(1, 9, 2010);
    const OpenedEvent opened = OpenEventOnCalendar(3);
    ASSERT_NE(opened.Calendar, nullptr);
    ZORTourShell* tour = opened.Tour;
    ZORCalendarTab* calendar = opened.Calendar;

    std::vector<std::string> lines;
    std::string title;
    int closes = 0, shown = 0;
    // The pop-up's lines read once it is up; then its Close clicked twice before it can go.
    OnFrame = [&](std::uint64_t) {
        auto* popup = dynamic_cast<HistoryPopup*>(GetFocusShell());
        if (!popup || closes > 0)
            return;
        // A few frames on screen first, for a look at it.
        if (++shown == 5)
            Shoot("career-history");
        if (shown < 5)
            return;
        lines = popup->GetLines();
        title = TextOf(popup->GetTitle());
        EXPECT_TRUE(ClickButton(29001));
        EXPECT_TRUE(ClickButton(29001));
        ++closes;
    };
    Boxes.clear();
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(CalendarCmd_History));
    ASSERT_TRUE(RunFrames(30));
    OnFrame = nullptr;
    ASSERT_EQ(closes, 1);
    // Closed once: gone, and the second press reached nothing under it.
    EXPECT_EQ(dynamic_cast<HistoryPopup*>(GetFocusShell()), nullptr);
    EXPECT_EQ(Tour(), tour);
    EXPECT_EQ(tour->GetOpenTab(), calendar);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(ScreenIds.empty());
    std::string expectedTitle;
    FormatTextId(expectedTitle, 32083, "Quillon Heath");
    EXPECT_EQ(title, expectedTitle);
    ASSERT_EQ(lines.size(), 2u);
    std::string money, score;
    EXPECT_EQ(lines[0], "Heath Medal\t" + TextOfId(24419) + "5\t40\t\t\t\t\t\t" + PrintStrokeScore(score, 4) + "\t" +
                            PrintAmericanMoney(money, 1500));
    EXPECT_EQ(lines[1], "Two Courses Classic\t" + TextOfId(24430) + "\t41\t39\t38\t42\t\t\t" +
                            PrintStrokeScore(score, 16) + "\t" + PrintAmericanMoney(money, 0));

    // A day on a course he never played: the history is empty.
    const int glen = CellOfEvent(calendar, 4);
    ASSERT_GE(glen, 0);
    ASSERT_TRUE(ClickButton(CalendarCmd_FirstDay + glen));
    ASSERT_TRUE(RunFrames(5));
    ASSERT_TRUE(calendar->AreDetailsShown()) << TextOf(calendar->GetMessageText());
    lines = {"not read"};
    closes = shown = 0;
    OnFrame = [&](std::uint64_t) {
        auto* popup = dynamic_cast<HistoryPopup*>(GetFocusShell());
        if (!popup || closes > 0 || ++shown < 2)
            return;
        lines = popup->GetLines();
        EXPECT_TRUE(ClickButton(29001));
        ++closes;
    };
    ASSERT_TRUE(ClickButton(CalendarCmd_History));
    ASSERT_TRUE(RunFrames(20));
    OnFrame = nullptr;
    ASSERT_EQ(closes, 1);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Tour(), tour);
}

// A new year's schedule that raises the golfer's purse to what its cheapest event costs him tells
// him so as the year begins, with the amount and the event; an event he then cannot afford is
// refused naming the one he can.
TEST_F(CareerTourTest, ANewYearsRaisedPurseIsToldAndARefusalNamesAnEventHeCanAfford) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeCareerGolfer(2, true);
    engine::CareerEvent december = Event("December Medal", 12, 5, "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", 1);
    december.Year = 2011;
    december.Status = TournamentStatus_Completed;
    december.CurrentRound = 2;
    december.Rounds[0].Completed = true;
    WriteTourOfNations({december}, {{Golfer, 0}}, "Quorvane");
    // His year is over: the calendar opens on the next, whose schedule comes as it opens.
    SetToday(12, 1, 2011);
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    ASSERT_NE(golfer, nullptr);
    golfer->m_CareerRecord.Purse = 10;
    Boxes.clear();
    ZORTourShell* tour = OpenTourFromMenu();
    ASSERT_NE(tour, nullptr);
    ZORCalendarTab* calendar = OpenCalendar(tour);
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(golfer, PlayerCommand().GetCareerPlayer());
    ASSERT_EQ(calendar->GetShownYear(), 2012);

    CareerCommand& command = calendar->GetCommand();
    int cost = 0;
    const int cheapest = command.CheapestOpenEvent(1, 1, 2012, cost);
    ASSERT_GE(cheapest, 0);
    ASSERT_GT(cost, 10);
    ASSERT_TRUE(command.SelectEvent(cheapest));
    const std::string cheapestName = command.EventName();
    EXPECT_EQ(static_cast<int>(golfer->GetCurrentPurse()), cost);
    std::string raised, purse, told;
    PrintAmericanMoney(raised, cost - 10);
    PrintAmericanMoney(purse, cost);
    FormatTextId(told, 34013, raised, purse, cheapestName);
    EXPECT_TRUE(BoxShown(told)) << told;

    // An event of the year that costs him more is refused, naming the cheapest, which he can
    // afford; with nothing he can afford the refusal says no more than before.
    engine::CareerData& data = *CGolfKernel::GetKernel()->CareerManager()->Career(0);
    int dearer = -1;
    for (std::size_t e = 0; e < data.Events.size() && dearer < 0; ++e)
        if (data.Events[e].Year == 2012 && static_cast<int>(e) != cheapest && data.Events[e].Format == CarFormat_StrokePlay &&
            !data.Events[e].EOLTourney && !data.Events[e].Playoff)
            dearer = static_cast<int>(e);
    ASSERT_GE(dearer, 0);
    data.Events[static_cast<std::size_t>(dearer)].EntranceFee = cost + 1000;
    std::string refusal, price;
    PrintAmericanMoney(price, cost);
    FormatTextId(refusal, 34014, cheapestName, price);
    const auto refused = [&](int purseNow) {
        golfer->m_CareerRecord.Purse = purseNow;
        calendar->ShowEventDetails(dearer, 1);
        EXPECT_TRUE(calendar->AreDetailsShown());
        Boxes.clear();
        EXPECT_FALSE(calendar->EnterEvent());
        return Boxes.empty() ? std::string() : Boxes.back().Text;
    };
    EXPECT_EQ(refused(cost), refusal);
    EXPECT_EQ(refused(cost - 1), TextOfId(31486));
}

} // namespace
} // namespace vxtest
