// The career calendar's tables: weekdays, month lengths, the days and rounds of the two cup
// formats, the day pictures, the dating of undated events, and the texts the calendar picks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/CareerGameSetup.h"
#include "career/CupLeaderBoardShell.h"
#include "career/HistoryPopup.h"
#include "career/ZORCalendarTab.h"
#include "interfaces/CareerTypes.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Language.h"
#include "interfaces/MessageInput.h"
#include "platform/Clock.h"
#include "shell/EngineRoundFixture.h"
#include "shell/ShellInput.h"
#include "shell/controls/AnimatedControlShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

// Checks the date arithmetic, lookup tables and match-play draws behind a career, mostly by
// sending rows of cases through static functions and comparing what they return or write to
// reference arguments. Weekdays run from 1 for Sunday to 7 for Saturday throughout, and the checks
// on event starts build on that. The cup board is the exception: it lives inside a running round,
// where a virtual clock and single frames bring about its closing. The seed and slot conversions
// are checked before the draw test, which uses them to place its golfers.
TEST(CareerCalendar, DayOfWeekIsTheTrueWeekdayInEveryCentury) {
    struct Case {
        int Month, Day, Year, Weekday; // 1 Sunday .. 7 Saturday
    };
    // The rows sit around century years, where the leap rule shows. January 1, 2100 is a Friday,
    // 6; March 1 comes 31 + 28 = 59 days later, three weekdays on, which is Monday, 2. Counting
    // 2100 as a leap year would give 3.
    const Case cases[] = {
        {1, 1, 2000, 7}, {1, 1, 2007, 2}, {1, 1, 1999, 6}, {12, 31, 1999, 6}, {2, 29, 2000, 3},
        {3, 1, 2000, 4}, {1, 1, 2100, 6}, {3, 1, 2100, 2}, {7, 4, 1776, 5}, {1, 1, 1900, 2},
        {2, 28, 1900, 4}, {1, 1, 2400, 7}, {12, 15, 2026, 3}, {2, 1, 2015, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Month << "/" << c.Day << "/" << c.Year);
        EXPECT_EQ(ZORCalendarTab::DayOfWeek(c.Month, c.Day, c.Year), c.Weekday);
    }
}

TEST(CareerCalendar, MonthLengthsAndLeapYears) {
    // 2000 divides by 400 and is a leap year, while 1900 divides only by 100 and is not.
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2023));
    const int days2023[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(DaysInMonth(month, 2023), days2023[month - 1]) << month;
    EXPECT_EQ(DaysInMonth(2, 2024), 29);
    EXPECT_EQ(DaysInMonth(2, 2100), 28);
    // A month outside 1 to 12 counts as 30 days instead of reading beyond the table.
    for (int outside : {0, 13, -1, 99})
        EXPECT_EQ(DaysInMonth(outside, 2024), 30) << outside;
}

TEST(CareerCalendar, DatesCompareByYearMonthDay) {
    // MakeDate takes month, day, year, the order in which these dates are written.
    const auto d = &ZORCalendarTab::MakeDate;
    // The earlier date has the larger month and day, so only comparing the year first gives the
    // right answer.
    EXPECT_TRUE(ZORCalendarTab::IsDateBefore(d(12, 31, 2001), d(1, 1, 2002)));
    EXPECT_TRUE(ZORCalendarTab::IsDateBefore(d(1, 31, 2002), d(2, 1, 2002)));
    EXPECT_TRUE(ZORCalendarTab::IsDateBefore(d(2, 1, 2002), d(2, 2, 2002)));
    // The comparison is strict: a date does not come before itself.
    EXPECT_FALSE(ZORCalendarTab::IsDateBefore(d(2, 2, 2002), d(2, 2, 2002)));
    EXPECT_FALSE(ZORCalendarTab::IsDateBefore(d(1, 1, 2003), d(12, 31, 2002)));
}

TEST(CareerCalendar, RoundsAndDaysOfTheCupFormats) {
    struct Case {
        int Format, Round, Day;
    };
    // Format 3 plays five rounds in four days, with rounds 2 and 3 on day 2. Format 4 plays them
    // in three days, two each on days 1 and 2. A round outside 1 to 5 falls back to day 1 in these
    // formats; in the others the day equals the round.
    const Case toDay[] = {{3, 1, 1}, {3, 2, 2}, {3, 3, 2}, {3, 4, 3}, {3, 5, 4}, {4, 1, 1}, {4, 2, 1},
                          {4, 3, 2}, {4, 4, 2}, {4, 5, 3}, {3, 6, 1}, {4, 0, 1}, {0, 4, 4}, {2, 3, 3}};
    for (const Case& c : toDay)
        EXPECT_EQ(ZORCalendarTab::RoundToDay(c.Format, c.Round), c.Day) << c.Format << " " << c.Round;
    struct DayCase {
        int Format, Day, First, Last;
    };
    // The way back needs the flag, since a day can hold two rounds: day 2 of format 3 gives 2 when
    // asked for the first round and 3 for the last. A day the format does not have gives round 1.
    const DayCase toRound[] = {{3, 1, 1, 1}, {3, 2, 2, 3}, {3, 3, 4, 4}, {3, 4, 5, 5}, {4, 1, 1, 2},
                               {4, 2, 3, 4}, {4, 3, 5, 5}, {3, 5, 1, 1}, {4, 4, 1, 1}, {1, 3, 3, 3}};
    for (const DayCase& c : toRound) {
        EXPECT_EQ(ZORCalendarTab::DayToRound(c.Format, c.Day, true), c.First) << c.Format << " " << c.Day;
        EXPECT_EQ(ZORCalendarTab::DayToRound(c.Format, c.Day, false), c.Last) << c.Format << " " << c.Day;
    }
}

TEST(CareerCalendar, EventDayPictures) {
    struct Case {
        int Type, Format;
        bool Major;
        int First, Last;
        bool LastDay;
        int Picture;
        bool Wide;
        const char* Label;
    };
    // A day that starts with round 1 shows the picture of the event's kind and has no label, even
    // when it holds rounds 1 and 2. Later days are labelled with their round or rounds. The last
    // day can change the picture, as 1707 against 1708 for type 3 in round 2. A type without a
    // picture gives -1.
    const Case cases[] = {
        {1, 2, false, 1, 1, false, 1672, true, ""},  {1, 3, false, 1, 1, false, 1679, true, ""},
        {1, 4, false, 1, 2, false, 1679, true, ""},  {1, 5, false, 1, 1, false, 1659, false, ""},
        {1, 0, true, 1, 1, false, 1678, true, ""},   {16, 0, false, 1, 1, false, 1667, false, ""},
        {7, 0, false, 1, 1, false, 1665, false, ""}, {13, 0, false, 1, 1, true, 1663, false, ""},
        {22, 0, false, 1, 1, true, 1664, false, ""}, {28, 0, false, 1, 1, true, -1, false, ""},
        {0, 0, false, 1, 1, true, -1, false, ""},    {40, 0, false, 1, 1, true, -1, false, ""},
        {1, 3, false, 2, 3, false, 1712, false, "Rounds 2-3"}, {1, 4, false, 5, 5, true, 1711, false, "Round 5"},
        {3, 0, false, 2, 2, true, 1707, false, "Round 2"},     {3, 0, false, 2, 2, false, 1708, false, "Round 2"},
        {1, 0, false, 3, 3, false, 1710, false, "Round 3"},    {2, 5, false, 2, 2, true, 1709, false, "Round 2"},
        {8, 0, false, 2, 2, true, 1672, false, "Round 2"},     {1, 0, true, 4, 4, true, 1711, false, "Round 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Type << " " << c.Format << " " << c.First);
        // Label and width start out wrong on purpose, so a row passes only if the function writes
        // both, including the rows that return -1.
        std::string label = "old";
        bool wide = !c.Wide;
        EXPECT_EQ(ZORCalendarTab::EventDayPicture(label, wide, c.Type, c.Format, c.Major, c.First, c.Last, c.LastDay),
                  c.Picture);
        EXPECT_EQ(wide, c.Wide);
        EXPECT_EQ(label, c.Label);
    }
}

// Undated events start on the weekday their length gives, from the first free day on.
TEST(CareerCalendar, UndatedEventsStartOnTheirWeekday) {
    // Pairs of length in days and start weekday. Lengths 2 to 6 end on a Sunday: four days from
    // Thursday, 5, run Thursday, Friday, Saturday, Sunday. One day is played on Saturday, and a
    // length of 7 starts on Thursday like a four-day event.
    const int starts[][2] = {{1, 7}, {2, 7}, {3, 6}, {4, 5}, {5, 4}, {6, 3}, {7, 5}};
    for (const auto& s : starts)
        EXPECT_EQ(ZORCalendarTab::StartWeekday(s[0]), s[1]) << s[0];
    // March 2001 begins on a Thursday: a four-day event starts on the 1st; the next one after
    // it on the 8th; nothing fits when the last start day comes before the weekday.
    EXPECT_EQ(ZORCalendarTab::FirstWeekday(3, 2001, 1, 28, 5), 1);
    // The search begins at the first free day, the 5th, and finds the next Thursday on the 8th.
    EXPECT_EQ(ZORCalendarTab::FirstWeekday(3, 2001, 5, 28, 5), 8);
    // 0 is no day of a month and so means that no start was found.
    EXPECT_EQ(ZORCalendarTab::FirstWeekday(3, 2001, 30, 28, 5), 0);
    // A month that begins on a Saturday with 31 days reaches into the sixth row.
    EXPECT_EQ(ZORCalendarTab::DayOfWeek(1, 1, 2000), 7);
    // Counted from 0, the 1st sits in cell 7 - 1 = 6 and the 31st in cell 6 + 30 = 36. Five rows
    // of seven end at cell 34.
    EXPECT_EQ(31 + ZORCalendarTab::DayOfWeek(1, 1, 2000) - 2, 36);
}

TEST(CareerCalendar, TheSkipQuestionByTourStatus) {
    struct Case {
        int Skipped, Status, Text;
    };
    // Each status asks from its own count on, one short of it goes unasked; status 3 never asks.
    const Case cases[] = {{3, 0, 0},     {4, 0, 31108}, {3, 1, 0},     {9, 1, 31108}, {2, 2, 0},
                          {3, 2, 31114}, {9, 2, 31114}, {9, 3, 0},     {1, 4, 0},     {2, 4, 31113},
                          {1, 8, 0},     {2, 8, 31113}, {0, 5, 0},     {0, 0, 0}};
    // The same count can ask or not: three skips bring up 31114 at status 2 and nothing at status
    // 0. A text id of 0 means no question.
    for (const Case& c : cases)
        EXPECT_EQ(ZORCalendarTab::SkipQuestionTextId(c.Skipped, c.Status), c.Text) << c.Skipped << " " << c.Status;
}

TEST(CareerCalendar, EventLengthTexts) {
    struct Case {
        int Type, Rounds, Holes, Text;
    };
    // Type 13 overrides the rest and gives 29183 despite its four rounds. Otherwise two or more
    // rounds choose the text by their number, and only a one-round event looks at the holes code.
    // Codes 4 and 8 have no text there and give 0.
    const Case cases[] = {{13, 4, 3, 29183}, {1, 2, 3, 29185}, {1, 3, 1, 29186}, {1, 4, 3, 29181},
                          {1, 5, 3, 29187},  {1, 6, 3, 29188}, {1, 1, 1, 29178}, {1, 1, 2, 29179},
                          {1, 1, 3, 29180},  {1, 1, 5, 29183}, {1, 1, 6, 29182}, {1, 1, 7, 29184},
                          {1, 1, 4, 0},      {1, 1, 8, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ZORCalendarTab::EventLengthTextId(c.Type, c.Rounds, c.Holes), c.Text)
            << c.Type << " " << c.Rounds << " " << c.Holes;
}

TEST(CareerCalendar, SchedulesByTourStatus) {
    const char* names[] = {"Hack", "Amateur", "Quorvane", "Quorvane", "ZOR", "ZOR", "ZOR", "ZOR", "ZOR", "Hack"};
    for (int status = 0; status <= 9; ++status) {
        EXPECT_STREQ(ZORCalendarTab::ScheduleName(status, false), names[status]) << status;
        // The second argument replaces the tour's schedule whatever the status is.
        EXPECT_STREQ(ZORCalendarTab::ScheduleName(status, true), "ZORUser") << status;
    }
}

TEST(CareerHistory, PlaceTexts) {
    // Place 0 has its own text and ignores the flag; for a real place the flag puts text 24419
    // before the number.
    EXPECT_EQ(HistoryPopup::PositionText(0, false), TextOfId(24430));
    EXPECT_EQ(HistoryPopup::PositionText(0, true), TextOfId(24430));
    EXPECT_EQ(HistoryPopup::PositionText(5, true), TextOfId(24419) + "5");
    EXPECT_EQ(HistoryPopup::PositionText(12, false), "12");
}

TEST(CareerCupBoard, MatchTexts) {
    std::string printed;
    EXPECT_EQ(CCupLeaderBoardShell::FinishedMatchText(2, 1), "2 & 1");
    // The sign only tells who leads, so a score of -3 prints as 3.
    EXPECT_EQ(CCupLeaderBoardShell::FinishedMatchText(-3, 2), "3 & 2");
    EXPECT_EQ(CCupLeaderBoardShell::FinishedMatchText(0, 0), TextOfId(24532));
    // With no holes left there is no "& 0": a lead of 1 prints like an ordinary match score, and a
    // level match uses a text of its own.
    EXPECT_EQ(CCupLeaderBoardShell::FinishedMatchText(1, 0), PrintMatchScore(printed, 1));
    // After 0 holes the score of 1 is not shown at all; the text for a match not yet begun takes
    // its place.
    EXPECT_EQ(CCupLeaderBoardShell::RunningMatchText(1, 0), TextOfId(24520));
    EXPECT_EQ(CCupLeaderBoardShell::RunningMatchText(2, 5), PrintMatchScore(printed, 2) + " thru 5");
}

// The board over a round: with an auto-close time its close button is hidden and it closes itself
// once the time is past; a hole starting or the round's close message closes it on the next
// frame. Sliding out, a second close request does nothing more and it goes once the slide ends.
class CupBoardRoundTest : public shelltest::EngineRoundFixture {
protected:
    // A frame of the round, 16 ms on the clock, its drawings moved on.
    void Step() {
        platform::AdvanceClock(16);
        CAnimationCommand().UpdateAnimations();
        Frame();
    }
};

TEST_F(CupBoardRoundTest, ItClosesOnItsTimeOnAHoleStartingAndOnce) {
    struct Case {
        const char* Name;
        int AutoClose; // seconds, -1 never
        int Wait;      // milliseconds on the clock before the frame
        int Message;   // sent before the frame, 0 none
        bool Closed;
    };
    // The 48 ms are the three frames of 16 ms run in each case. One frame before the wait, 9852 ms
    // of waiting and two frames after it make exactly 9900 ms, still short of the 10 seconds.
    const Case cases[] = {
        {"without auto-close it stays", -1, 60000, 0, false},
        {"10 s: not yet after 9.9 s", 10, 9900 - 48, 0, false},
        {"10 s: closed after 10.1 s", 10, 10100, 0, true},
        {"a hole starting closes it", -1, 0, GM_HOLESTARTED, true},
        {"closed by the round's message", -1, 0, GM_CLOSESCOREBOARD, true},
    };
    AddGolfer("Casey", 0);
    AddGolfer("Aldo", 0);
    const auto send = [](CCupLeaderBoardShell* board, int code) {
        MessageInput message;
        message.Code = code;
        return board->OnMessage(&message);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* board = new CCupLeaderBoardShell();
        board->SetAutoCloseTime(c.AutoClose);
        // Without the slide a closing board leaves the root within the two frames run below, so
        // the child count alone tells whether it closed.
        board->SetNoSlideAnimation(true);
        board->SetNoHudRestore();
        root->AddChild(board);
        ASSERT_TRUE(board->IsBuilt());
        ASSERT_NE(board->GetCloseButton(), nullptr);
        // A board that closes by itself hides its button; -1 turns that off and leaves the button
        // in place.
        EXPECT_EQ(board->GetCloseButton()->IsControlShown(), c.AutoClose < 0);
        Step();
        platform::AdvanceClock(static_cast<std::uint64_t>(c.Wait));
        if (c.Message) {
            EXPECT_FALSE(send(board, c.Message)); // never consumed
        }
        Step();
        Step();
        EXPECT_EQ(root->GetChildCount(), c.Closed ? 0 : 1);
        if (!c.Closed) {
            // The pointer is used only while the board is still a child of the root; once closed,
            // it must not be touched.
            EXPECT_EQ(board->GetCloseCount(), 0);
            // An open board is taken off here, because the next case expects to count only its
            // own.
            root->RemoveChild(board);
            Step();
        }
    }

    // Sliding out after the close message, a hole starting asks again: it closes once.
    auto* board = new CCupLeaderBoardShell();
    // This board keeps its slide, unlike those above, so there is a time between the close request
    // and its removal in which a second request can arrive.
    board->SetNoHudRestore();
    root->AddChild(board);
    Step();
    platform::AdvanceClock(600); // slid in
    Step();
    send(board, GM_CLOSESCOREBOARD);
    Step();
    ASSERT_EQ(root->GetChildCount(), 1); // sliding out
    EXPECT_EQ(board->GetCloseCount(), 1);
    send(board, GM_HOLESTARTED);
    Step();
    ASSERT_EQ(root->GetChildCount(), 1);
    // The count stays at 1, which shows that the second request did not start the closing again.
    EXPECT_EQ(board->GetCloseCount(), 1);
    EXPECT_FALSE(board->OnCancel());
    // At most ten turns of 116 ms are allowed for the slide. The bound makes a board that never
    // goes fail the check below instead of hanging the test.
    for (int i = 0; i < 10 && root->GetChildCount() > 0; ++i) {
        platform::AdvanceClock(100);
        Step();
    }
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST(CareerSetupTables, HolesSideGamesAndGroups) {
    struct Holes {
        int Code, First, Last;
    };
    // Code 9 is unknown and must leave both outputs alone, which the starting value -5 makes
    // visible.
    for (const Holes& h : {Holes{1, 1, 9}, Holes{2, 10, 18}, Holes{3, 1, 18}, Holes{4, 1, 72}, Holes{9, -5, -5}}) {
        int first = -5, last = -5;
        CareerGameSetup::HoleRange(h.Code, first, last);
        EXPECT_EQ(first, h.First) << h.Code;
        EXPECT_EQ(last, h.Last) << h.Code;
    }
    // Codes 5 to 7 may start anywhere, so they are drawn repeatedly and checked by range. The
    // highest start keeps the last hole at 18: 16 + 2 for three holes and 13 + 5 for six.
    for (int i = 0; i < 20; ++i) {
        int first = 0, last = 0;
        CareerGameSetup::HoleRange(5, first, last);
        EXPECT_TRUE(first >= 1 && first <= 16 && last == first + 2);
        CareerGameSetup::HoleRange(6, first, last);
        EXPECT_TRUE(first >= 1 && first <= 18 && last == first);
        CareerGameSetup::HoleRange(7, first, last);
        EXPECT_TRUE(first >= 1 && first <= 13 && last == first + 5);
    }
    // A purse of 10 gives every side game whose share would be less the minimum of 2.
    EXPECT_EQ(CareerGameSetup::SideGameAmount(10, 8), 2);
    EXPECT_EQ(CareerGameSetup::SideGameAmount(10, 0), 2);
    EXPECT_EQ(CareerGameSetup::SideGameAmount(1000, 3), 200);
    // The second argument selects the share: from 1000, game 3 gets 200 and game 8 only 10. For
    // game 12 a purse of 999 gives 99, a tenth with the fraction dropped.
    EXPECT_EQ(CareerGameSetup::SideGameAmount(1000, 8), 10);
    EXPECT_EQ(CareerGameSetup::SideGameAmount(999, 12), 99);
    const char* groups[] = {"Hacks", "Amateur Tour", "Quorvane Tour", "Quorvane Tour", "ZORSmall",
                            "ZOR Tour", "ZOR Tour", "ZOR Tour", "ZOR Tour", "ZORSmall"};
    for (int status = 0; status <= 9; ++status) {
        char group[64];
        CareerGameSetup::DefaultOpponentsList(status, group, sizeof(group));
        EXPECT_STREQ(group, groups[status]) << status;
    }
    // Opponent slots name plain groups or a group's golfer file only.
    EXPECT_EQ(CareerGameSetup::CheckedGroupName("ZOR Tour"), "ZOR Tour");
    EXPECT_EQ(CareerGameSetup::CheckedGroupName("Hacks\\Aldo Ashby.plr"), "Hacks\\Aldo Ashby.plr");
    // A name is refused as a whole, never repaired, and the answer is an empty string. That covers
    // parent folders, drives, forward slashes, a second backslash and a missing group before the
    // backslash.
    for (const char* bad : {"..", "..\\..\\Bin", "C:\\Players", "/etc", "a\\b\\c.plr", "Hacks/x.plr", "", "\\x.plr"})
        EXPECT_EQ(CareerGameSetup::CheckedGroupName(bad), "") << bad;
}

TEST(CareerSetupTables, OpponentCountsByTypeOfPlay) {
    struct Case {
        int Type, N;
        bool File, Simulate;
        int Count;
        bool Whole;
    };
    // Some types take the given number, as type 1 with 5, and others ignore it, as type 2 with 7,
    // which gives 1. Type 1 without a number needs a file to get one opponent; without either it
    // gives 0 and sets the whole flag. Type 9 drops from 3 to 0 when simulated. An unsupported
    // type gives -1, which differs from a type that has 0 opponents.
    const Case cases[] = {
        {1, 5, false, false, 5, false}, {1, 0, true, false, 1, false}, {1, 0, false, false, 0, true},
        {3, 0, false, true, 0, true},   {2, 7, false, false, 1, false}, {4, 3, false, false, 1, true},
        {6, 3, false, true, 0, true},   {5, 0, false, false, 3, false}, {12, 9, false, true, 3, false},
        {7, 0, false, false, 1, false}, {7, 2, false, true, 2, false},  {9, 0, false, false, 3, true},
        {9, 0, false, true, 0, true},   {13, 0, false, false, 3, false}, {25, 4, false, false, 4, false},
        {29, 0, false, false, 3, false}, {14, 5, false, false, 0, false}, {18, 5, false, false, 0, false},
        {28, 5, false, false, -1, false}, {0, 5, false, false, -1, false}, {30, 5, false, false, -1, false},
    };
    for (const Case& c : cases) {
        // Starting from the opposite value proves that the flag is written in every row, also when
        // the count is -1.
        bool whole = !c.Whole;
        EXPECT_EQ(CareerGameSetup::OpponentCount(c.Type, c.N, c.File, c.Simulate, whole), c.Count) << c.Type;
        EXPECT_EQ(whole, c.Whole) << c.Type;
    }
}

TEST(CareerSetupTables, CupFieldsAndBracketSeeds) {
    // The index is the round; the zeros at both ends are rounds 0 and 6, which lie outside the
    // five.
    const int format3[] = {0, 24, 20, 20, 24, 24, 0};
    const int format4[] = {0, 16, 16, 16, 16, 24, 0};
    for (int round = 0; round <= 6; ++round) {
        EXPECT_EQ(CareerGameSetup::GetNumCupPlayers(3, round), format3[round]) << round;
        EXPECT_EQ(CareerGameSetup::GetNumCupPlayers(4, round), format4[round]) << round;
        EXPECT_EQ(CareerGameSetup::GetNumCupPlayers(1, round), 0) << round;
    }
    EXPECT_EQ(CareerGameSetup::GetIndexFromSeed(16), 1);
    EXPECT_EQ(CareerGameSetup::GetIndexFromSeed(3), 10);
    EXPECT_EQ(CareerGameSetup::GetSeedFromIndex(14), 2);
    // For a seed outside 1 to 16 the answer 0 is also the number of the first slot, whereas a seed
    // of 0 can only mean that the index was out of range.
    EXPECT_EQ(CareerGameSetup::GetIndexFromSeed(0), 0);
    EXPECT_EQ(CareerGameSetup::GetIndexFromSeed(17), 0);
    EXPECT_EQ(CareerGameSetup::GetSeedFromIndex(-1), 0);
    EXPECT_EQ(CareerGameSetup::GetSeedFromIndex(16), 0);
    // Coming back to the same seed each time means that no two seeds share a slot.
    for (int seed = 1; seed <= 16; ++seed)
        EXPECT_EQ(CareerGameSetup::GetSeedFromIndex(CareerGameSetup::GetIndexFromSeed(seed)), seed);
    // Seed 5 plays in slot 6 against seed 12.
    EXPECT_EQ(CareerGameSetup::GetIndexFromSeed(5), 6);
    // Neighbouring slots form a match, and the seeds in a match add up to 17: here 5 + 12, as with
    // 1 + 16.
    EXPECT_EQ(CareerGameSetup::GetSeedFromIndex(7), 12);
}

// The player's half of a short draw takes the better seeds from the other half; a full draw stays
// as seeded, and a half whose first slot is empty is left alone.
TEST(CareerSetupTables, ShortDrawsFillThePlayersHalf) {
    struct Case {
        const char* What;
        int PlayerSeed;
        std::vector<int> Seeds;         // seeds holding a golfer ("S<n>"; the player's seed is "P")
        std::vector<std::string> Slots; // the 16 slots afterwards
    };
    std::vector<std::string> full(16);
    // The expected full draw comes from the seed table itself, with the player in slot 1, where
    // seed 16 belongs.
    for (int slot = 0; slot < 16; ++slot)
        full[slot] = slot == 1 ? "P" : "S" + std::to_string(CareerGameSetup::GetSeedFromIndex(slot));
    // With seeds 1 to 5 and the player as 16, seeds 3 and 2 begin in slots 10 and 14. They end in
    // 2 and 3, next to the player's match, and slots 8 to 15 are empty afterwards. When the player
    // is seed 3 the lower half is the one filled, and S2 keeps slot 14 because it is there
    // already.
    const Case cases[] = {
        {"full draw, ranked too low: seed 16 meets seed 1", 16,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, full},
        {"five others, player seed 16", 16, {1, 2, 3, 4, 5, 16},
         {"S1", "P", "S3", "S2", "S4", "", "S5", "", "", "", "", "", "", "", "", ""}},
        {"four others, player seed 3 in the lower half", 3, {1, 2, 3, 4},
         {"", "", "", "", "", "", "", "", "S4", "S1", "P", "", "", "", "S2", ""}},
        {"the half's first slot empty", 16, {2, 16},
         {"", "P", "", "", "", "", "", "", "", "", "", "", "", "", "S2", ""}},
    };
    for (const Case& c : cases) {
        MatchBracket bracket;
        for (int seed : c.Seeds)
            bracket.Set(CareerGameSetup::GetIndexFromSeed(seed),
                        seed == c.PlayerSeed ? "P" : ("S" + std::to_string(seed)).c_str());
        CareerGameSetup setup;
        // The bracket is rearranged in place, so the slots are read from the same object
        // afterwards, empty ones included.
        setup.ReorderViewableMatchPlayers(bracket, c.PlayerSeed);
        for (int slot = 0; slot < 16; ++slot)
            EXPECT_EQ(std::string(bracket.Names[slot]), c.Slots[static_cast<std::size_t>(slot)])
                << c.What << ", slot " << slot;
    }
}

} // namespace
