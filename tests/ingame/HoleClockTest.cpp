// The shot clock of internet games: when it arms, what it shows while counting down on the
// virtual clock, the stop at the swing, the warnings of a violation and the report at the
// maximum, and the host settings that mean no clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "HudFixture.h"
#include "ingame/HoleClockShell.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/GUIDUtils.h"
#include "platform/Clock.h"

namespace hudtest {
namespace {

// Checks the clock's two text functions alone, then drives a whole clock through a started game.
// StartGame writes the host settings, adds golfers and hangs the clock on the screen; Arm sends
// the camera message and runs a frame. After that Wait moves the virtual time, and a Frame or a
// heartbeat lets the clock notice it. An expired budget is found in one step and turned into a
// violation in the next, so those tests run two. The network reports are shared by the whole
// program and must be cleared before each test.
TEST(HoleClockWarning, FirstFourHaveTheirOwnTextLaterOnesTheFourthsTheLastBeforeTheMaximumItsOwn) {
    const struct {
        int violations, maximum;
        DWORD text;
    } cases[] = {
        {1, 10, 25537}, {2, 10, 25538}, {3, 10, 25539}, {4, 10, 25540}, {5, 10, 25540}, {8, 10, 25540},
        {9, 10, 25543}, {1, 2, 25543},  {2, 3, 25543},  {3, 3, 0},      {4, 3, 0},      {0, 5, 0},
    };
    // The maximum is looked at before the count: 1 of 2 is one short of the maximum and gives
    // 25543, not the first warning's 25537. At or past the maximum, as in 3 of 3 or 4 of 3, there
    // is no warning and the result is 0, as it is for no violations.
    for (const auto& c : cases)
        EXPECT_EQ(HoleClockShell::WarningText(c.violations, c.maximum), c.text) << c.violations << " of " << c.maximum;
}

TEST(HoleClockText, ShowsMinutesAndTwoDigitSecondsLeftNeverBelowZero) {
    const struct {
        long long limit, used;
        const char* shown;
    } cases[] = {
        {240, 0, "Time 4:00"}, {240, 1, "Time 3:59"}, {65, 0, "Time 1:05"},     {69, 60, "Time 0:09"},
        {60, 61, "Time 0:00"}, {0, 0, "Time 0:00"},   {600, 0, "Time 10:00"},
    };
    // Limit and use are whole seconds: 69 - 60 leaves 9, shown as 0:09, and 60 - 61 is held at
    // 0:00 instead of going negative.
    for (const auto& c : cases)
        EXPECT_EQ(HoleClockShell::ClockText(c.limit, c.used), c.shown) << c.limit << " " << c.used;
}

// A game of the golfers on our course at its first hole, under the settings the test gives.
class HoleClockTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Virtual time is switched on before any clock is built, so no real time gets into the
        // counts and only Wait moves it.
        platform::UseVirtualClock(true, 5000);
        HoleClockShell::ResetProgramWide();
        // Later tests compare the whole list of reports, so an entry left by an earlier test would
        // make them fail.
        NetworkCommand::ClearShotClockReports();
        settings = CSystemCommand().GetGameSettings();
        GUID course{};
        // A failed assertion here ends SetUp, and GoogleTest then skips the test body but still
        // calls TearDown.
        ASSERT_EQ(CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course), S_OK);
        settings->CourseGuid(course);
        settings->TypeOfPlay(TypeOfPlay_1);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(9);
        settings->WatchGroup(-1);
    }
    // Also called by hand between the cases of the arming test, so it must leave everything ready
    // for another SetUp. The clock is deleted before the base fixture takes down its screen, and
    // the pointer is nulled because a following TearDown may come with no new clock made.
    void TearDown() override {
        delete clock;
        clock = nullptr;
        // StartGame only appends golfers, so the selected list has to be emptied here or the next
        // game would get the old ones too.
        settings->FlushSelectedPlayers();
        settings->ResetToDefaults();
        HudFixture::TearDown();
        platform::UseVirtualClock(false);
    }

    // Golfers of the kinds given, a started game and its first hole; the clock follows golfer 0.
    void StartGame(PLAYGOLFTYPE type, int secondsPerStroke, int maxViolations, std::vector<BYTE> kinds) {
        // The settings and the golfers are in place before the game is created and started.
        settings->GameType(type);
        settings->QVNTClockTimePerStroke(secondsPerStroke);
        settings->QVNTClockMaxViolations(maxViolations);
        for (BYTE kind : kinds) {
            auto* ref = new PlayerReference(kind);
            ref->GetPlayer()->SetName(kind == PlayerType_Human ? "Human" : "Computer");
            ref->GetPlayer()->SetControlMethod(ControlMethod256);
            settings->GetSelectedPlayers()->push_back(ref);
        }
        CGameCommand game;
        game.Create(0);
        ASSERT_EQ(game.StartGame(), 1);
        game.StartHole();
        // The same place as the default for IndicatorId_HoleClock at 1024 x 768. TearDown deletes
        // the clock.
        clock = new HoleClockShell(screen, CPoint(480, 3));
        screen->AddChild(clock);
        clock->SelectPlayer(0);
    }
    CPlayer* Golfer(int index) { return CGameCommand(0).GetPlayer(index); }
    // Read from the hole being played, so the limits in the tests follow the course instead of
    // assuming a par.
    int Par() { return static_cast<int>(Golfer(0)->GetCurrentHole()->Par()); }
    // Calls OnMessage directly, so the clock has handled the message when this returns, without a
    // frame. The parameter can also carry a pointer, as the concession messages do.
    void Send(int code, std::intptr_t param = 0) {
        MessageInput message;
        message.Code = code;
        message.Param = param;
        clock->OnMessage(&message);
    }
    // One frame of the clock.
    void Frame() { screen->ProcessChild(clock); }
    void Arm() {
        Send(GM_CAMERAFOCUSED);
        Frame();
    }
    // Moves time only; the clock takes no notice until the next Frame or heartbeat message.
    void Wait(std::uint64_t milliseconds) { platform::AdvanceClock(milliseconds); }

    CGameSettings* settings = nullptr;
    HoleClockShell* clock = nullptr;
};

TEST_F(HoleClockTest, ArmsOnlyInAnInternetGameOfTwoActiveGolfersForALocalHumanWithSoundHostSettings) {
    const BYTE H = PlayerType_Human, A = PlayerType_AI;
    const struct {
        const char* name;
        PLAYGOLFTYPE type;
        int secondsPerStroke, maxViolations;
        std::vector<BYTE> kinds;
        // Forcing lifts the need for a second golfer and nothing else: one golfer then runs the
        // clock, while a plain game or zero seconds per stroke still does not.
        bool forced, runs;
    } cases[] = {
        {"internet, two golfers", PlayGolf_Internet, 30, 3, {H, A}, false, true},
        {"plain game", PlayGolf_Local, 30, 3, {H, A}, false, false},
        {"practice game", PlayGolf_Practice, 30, 3, {H, A}, false, false},
        {"one golfer", PlayGolf_Internet, 30, 3, {H}, false, false},
        {"computer golfer followed", PlayGolf_Internet, 30, 3, {A, H}, false, false},
        {"no seconds per stroke", PlayGolf_Internet, 0, 3, {H, A}, false, false},
        {"negative seconds per stroke", PlayGolf_Internet, -20, 3, {H, A}, false, false},
        {"no violations allowed", PlayGolf_Internet, 30, 0, {H, A}, false, false},
        {"negative violations", PlayGolf_Internet, 30, -1, {H, A}, false, false},
        {"forced, one golfer", PlayGolf_Internet, 30, 3, {H}, true, true},
        {"forced, plain game", PlayGolf_Local, 30, 3, {H, A}, true, false},
        {"forced, no seconds per stroke", PlayGolf_Internet, 0, 3, {H}, true, false},
        {"huge seconds per stroke", PlayGolf_Internet, INT_MAX, 3, {H, A}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame(c.type, c.secondsPerStroke, c.maxViolations, c.kinds);
        Arm(); // also notes the local golfer, whom the score board's close selects
        if (c.forced)
            Send(GM_CLOSESCOREBOARD);
        EXPECT_EQ(clock->IsTicking(), c.runs);
        EXPECT_EQ(clock->IsShown(), c.runs);
        // INT_MAX seconds times a par above 1 does not fit in an int, so this catches a limit that
        // wrapped to a negative number.
        EXPECT_GE(clock->GetTimeLimit(), 0);
        if (c.runs) {
            Frame();
            // FindState gives a negative number when the state is absent. The extra frame before
            // it shows that the tick state is still there after a tick has been handled.
            EXPECT_EQ(clock->FindState(HoleClockShell::StateTick, false) >= 0, true) << "ticks on";
        }
        // A full take-down and set-up gives each case a new game. The last round ends with SetUp,
        // which leaves a matching state for the fixture's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(HoleClockTest, CountsDownFromParTimesSecondsPerStrokeAndStopsAtTheSwing) {
    StartGame(PlayGolf_Internet, 30, 3, {PlayerType_Human, PlayerType_AI});
    // Seconds for the whole hole: a par of 4 would give 120, shown as 2:00.
    const int limit = Par() * 30;
    Arm();
    EXPECT_EQ(clock->GetTimeLimit(), limit);
    Frame();
    EXPECT_EQ(clock->GetClockText(), HoleClockShell::ClockText(limit, 0));
    Wait(61500);
    Frame();
    // 61500 ms count as 61 whole seconds, so a limit of 120 would show 0:59. The odd half second
    // is not lost, as the time used below shows.
    EXPECT_EQ(clock->GetClockText(), HoleClockShell::ClockText(limit, 61));

    Send(GM_FADEOUTSWING); // not this golfer's way of swinging
    EXPECT_TRUE(clock->IsTicking());
    Send(GM_SWINGSTARTED);
    EXPECT_FALSE(clock->IsTicking());
    EXPECT_FALSE(clock->IsShown());
    EXPECT_LT(clock->FindState(HoleClockShell::StateTick, false), 0);
    EXPECT_EQ(clock->GetTimeUsed(0), 61500);
    // Time while stopped and further stop messages add nothing.
    Wait(20000);
    Send(GM_SWINGSTARTED);
    // The stop is tried both ways, by message and by putting the state in directly; neither may
    // add the 20 seconds that passed while stopped.
    clock->AddState(HoleClockShell::StateStop);
    Frame();
    EXPECT_EQ(clock->GetTimeUsed(0), 61500);

    // The next turn goes on from what was used; a new hole starts afresh.
    Arm();
    Wait(1000);
    Frame();
    // 61500 ms from the first turn and 1000 ms from this one make 62500, which counts as 62
    // seconds.
    EXPECT_EQ(clock->GetClockText(), HoleClockShell::ClockText(limit, 62));
    Send(GM_HOLESTARTED);
    EXPECT_EQ(clock->GetTimeUsed(0), 0);
}

// The answer tells whether anything changed: true when the clock was in the other state, false
// when it was already as asked. A clock that has not been armed is hidden, so the first Hide
// answers false.
TEST_F(HoleClockTest, ShowAndHideAnswerAsTheBaseDoes) {
    StartGame(PlayGolf_Internet, 30, 3, {PlayerType_Human, PlayerType_AI});
    EXPECT_FALSE(clock->Hide());
    EXPECT_TRUE(clock->Show());
    EXPECT_FALSE(clock->Show());
    EXPECT_TRUE(clock->Hide());
    EXPECT_FALSE(clock->Hide());
}

TEST_F(HoleClockTest, ViolationsWarnInTheBoxCarryTheOverrunInMillisecondsAndTheMaximumIsReported) {
    StartGame(PlayGolf_Internet, 10, 2, {PlayerType_Human, PlayerType_AI});
    const int limit = Par() * 10;
    Arm();
    // One budget and 1500 ms more, so that the overrun can be told from a plain reset to zero.
    Wait(static_cast<std::uint64_t>(limit) * 1000 + 1500);
    Frame(); // the tick finds the time up
    EXPECT_GE(clock->FindState(HoleClockShell::StateTimeUp, false), 0);
    // The frame before only added the time-up state; this one handles it, counts the violation and
    // opens the box.
    Frame();
    EXPECT_EQ(clock->GetViolations(0), 1);
    EXPECT_EQ(clock->GetTimeUsed(0), 1500) << "the overrun carries over in milliseconds";
    HoleClockViolationShell* box = clock->GetViolationBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(), screen);
    EXPECT_EQ(std::count_if(root->Messages.begin(), root->Messages.end(),
                            [](const controltest::Note& n) { return n.Code == GM_MODALOPENED; }),
              1)
        << "the root hears of the modal box once";
    EXPECT_EQ(box->GetMessageId(), 25543u) << "one violation before the maximum of two: the last warning";
    EXPECT_TRUE(NetworkCommand::ShotClockReports().empty());
    EXPECT_TRUE(clock->IsTicking()) << "a new budget starts";

    // The second one reaches the maximum: the session is told, the box says so.
    Wait(static_cast<std::uint64_t>(limit) * 1000);
    // The 1500 ms carried over plus one full budget is again past the limit. As before, the first
    // frame finds it and the second handles it.
    Frame();
    Frame();
    EXPECT_EQ(clock->GetViolations(0), 2);
    EXPECT_EQ(clock->GetViolationBox(), box) << "one box at a time";
    EXPECT_EQ(box->GetMessageId(), 25544u);
    // One report, holding 0, the index of the golfer the clock follows.
    EXPECT_EQ(NetworkCommand::ShotClockReports(), std::vector<int>{0});
    // At the maximum no new budget starts, so the display stays at zero.
    EXPECT_EQ(clock->GetClockText(), "Time 0:00");

    // OK closes the box, and the clock knows it.
    box->AddState(HoleClockViolationShell::CommandOk);
    // Handling OK ends the box, so from here on the clock is asked for it and the old pointer is
    // left alone.
    screen->ProcessChild(box);
    EXPECT_EQ(clock->GetViolationBox(), nullptr);
}

TEST_F(HoleClockTest, AWaitBoxCloseEndsTheBoxAndAFifthWarningUsesTheFourthsText) {
    StartGame(PlayGolf_Internet, 10, 9, {PlayerType_Human, PlayerType_AI});
    // Par times 10 seconds, in milliseconds. Waiting exactly this long is enough, since a budget
    // counts as used up when the time reaches the limit, not only when it passes it.
    const std::uint64_t budget = static_cast<std::uint64_t>(Par()) * 10000;
    Arm();
    // With a maximum of 9 the last warning would come at the eighth violation, so the fifth still
    // falls under the repeated fourth text.
    const DWORD expected[] = {25537, 25538, 25539, 25540, 25540};
    for (DWORD text : expected) {
        Wait(budget);
        Frame();
        Frame();
        ASSERT_NE(clock->GetViolationBox(), nullptr);
        EXPECT_EQ(clock->GetViolationBox()->GetMessageId(), text);
        MessageInput close;
        close.Code = GM_CLOSEWAITBOXES;
        // The box goes while the message is handled, with no frame needed. It is fetched anew in
        // each round because every violation here opens another one.
        clock->GetViolationBox()->OnMessage(&close);
        EXPECT_EQ(clock->GetViolationBox(), nullptr);
    }
    EXPECT_EQ(clock->GetViolations(0), 5);
    EXPECT_TRUE(NetworkCommand::ShotClockReports().empty());
}

TEST_F(HoleClockTest, TheStrokeLimitIsReportedOncePerHole) {
    StartGame(PlayGolf_Internet, 30, 3, {PlayerType_Human, PlayerType_AI});
    Arm();
    // Eight times par: a par of 4 allows 32 strokes before the report.
    EXPECT_EQ(clock->GetStrokeLimit(), Par() * 8);
    Golfer(0)->SetStrokesThisHole(Par() * 8);
    Frame(); // the tick finds the limit
    Frame();
    EXPECT_EQ(NetworkCommand::ShotClockReports(), std::vector<int>{0});
    ASSERT_NE(clock->GetViolationBox(), nullptr);
    EXPECT_EQ(clock->GetViolationBox()->GetMessageId(), 25548u);
    // Zero means that no stroke limit is in force, which is what keeps the golfer, still at that
    // many strokes, from being reported again.
    EXPECT_EQ(clock->GetStrokeLimit(), 0);
    for (int i = 0; i < 3; ++i)
        Frame();
    Send(GM_SWINGSTARTED);
    // Arming again on the same hole must not bring the limit back, or the next two frames would
    // add a second report.
    Arm(); // the same hole: no new limit
    Frame();
    Frame();
    EXPECT_EQ(NetworkCommand::ShotClockReports().size(), 1u);
}

TEST_F(HoleClockTest, ConcessionOfTheFollowedGolferAndLeavingGolfersStopTheClock) {
    StartGame(PlayGolf_Internet, 30, 3, {PlayerType_Human, PlayerType_AI});
    Arm();
    int other = 1;
    // The parameter points to the index of the golfer who concedes. Golfer 1 is not the one
    // followed, so the clock runs on.
    Send(GM_HOLECONCEDED, reinterpret_cast<std::intptr_t>(&other));
    EXPECT_TRUE(clock->IsTicking());
    int self = 0;
    Send(GM_HOLECONCEDED, reinterpret_cast<std::intptr_t>(&self));
    EXPECT_FALSE(clock->IsTicking());

    Arm();
    // The message alone does not stop the clock; it depends on how many golfers are still in the
    // game.
    Send(GM_NET_PLAYERLEAVING);
    EXPECT_TRUE(clock->IsTicking()) << "two golfers still play";
    // The golfer must be marked as gone before the message is sent, since the count is taken when
    // it arrives.
    Golfer(1)->SetGoneFromGame(true);
    Send(GM_NET_PLAYERLEAVING);
    EXPECT_FALSE(clock->IsTicking());
}

TEST_F(HoleClockTest, TheInactiveHeartbeatKeepsTheClockRunningAndCanRaiseAViolation) {
    StartGame(PlayGolf_Internet, 10, 3, {PlayerType_Human, PlayerType_AI});
    Arm();
    Wait(static_cast<std::uint64_t>(Par()) * 10000);
    Send(GM_INACTIVEHEARTBEAT);
    // No frame is run after the wait. The first heartbeat finds the time up and the second handles
    // it, as two frames would.
    Send(GM_INACTIVEHEARTBEAT);
    EXPECT_EQ(clock->GetViolations(0), 1);
    ASSERT_NE(clock->GetViolationBox(), nullptr);
    EXPECT_EQ(clock->GetViolationBox()->GetMessageId(), 25537u);
}

} // namespace
} // namespace hudtest
