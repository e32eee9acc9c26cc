// The hardware settings test: the hole-load search over the settings levels on the frame times
// of the virtual clock, its thresholds and its ends; the in-round adjustment with scripted rates
// and camera views; the choice of the golfers drawn; the speed test's samples, file name and
// results file; the overlay key.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Animator.h"
#include "interfaces/Body.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/TerrainGrass.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "round/HSTSampleTable.h"
#include "round/HoleLoadTestsRunning.h"
#include "round/RenderSettingsAnim.h"
#include "round/RenderSettingsShell.h"
#include "round/RoundTestFixture.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellInput.h"

namespace roundtest {
namespace {

namespace fs = std::filesystem;
using vxtest::MakeTempDir;
using vxtest::ReadFile;
using vxtest::ScopedEnv;
using vxtest::WriteFile;

// Fixture for the hardware settings tests. SetUp points VERDANIX_HOME at a scratch folder and puts
// the process-wide state (machine speed, statistics, running-test count) at known values. Each
// test then adds a shell under m_Root, drives it by messages and explicit frames on the virtual
// clock, and reads the result from m_Render, the statistics or the codes m_Root has collected.
class RenderSettingsTest : public RoundTest {
protected:
    void SetUp() override {
        m_Scratch = MakeTempDir("hst");
        // The variable has to be set before ReloadRegistry and the base SetUp, so that both run
        // with the scratch home in place.
        m_Home = std::make_unique<ScopedEnv>("VERDANIX_HOME", (m_Scratch / "user").string());
        fs::create_directories(m_Scratch / "install" / "Bin");
        platform::ReloadRegistry();
        RoundTest::SetUp();
        m_Render = CSystemCommand().GetRenderSettings();
        // Defaults come first; the camera switch and the target rate set next would otherwise be
        // overwritten.
        m_Render->ResetToDefaults();
        m_Render->DynamicCameras(true);
        m_Render->SetTargetFrameRate(30);
        CAnimationCommand::SetMachineSpeed(0.0); // frame times come from the test alone
        // The statistics are one shared object returned by reference, so values from an earlier
        // test would carry over without this.
        GetHSTStatistics() = HSTStatistics();
        HoleLoadTestsRunning = 0;
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave frames unseen, the grass in test mode or
        // a machine speed set. These calls undo that whatever the test did.
        CAnimationCommand::SetMachineSpeed(0.0);
        CAnimationCommand().SetPresent(true);
        TerrainGrass::RenderTest(false);
        RoundTest::TearDown();
        // The environment is given back only after the base class has finished, and the registry
        // is reloaded last so that it no longer reflects the scratch home.
        m_Install.reset();
        m_Home.reset();
        platform::ReloadRegistry();
    }

    RenderSettingsShell* AddTestShell() {
        auto* test = new RenderSettingsShell(0);
        m_Root->AddChild(test);
        return test;
    }
    // The message enters at m_Root and reaches the test shell as its child. A param may be a plain
    // number or the address of a caller's local, which has to live until the call returns.
    void Send(int code, std::intptr_t param = 0) {
        MessageInput message;
        message.Code = code;
        message.Param = param;
        m_Root->OnMessage(&message);
    }
    // Frames of the test shell, frameMs apart, until it has nothing left to do.
    static int RunTest(RenderSettingsShell* test, DWORD frameMs) {
        // The clock moves before the state is popped and processed, so each frame appears to have
        // taken frameMs. An empty queue alone is no end, because a running test may have nothing
        // queued. The limit of 500 turns a search that never ends into failed checks instead of a
        // hang.
        int frames = 0;
        for (; frames < 500 && (test->PeekState() != 0 || test->IsTesting()); ++frames) {
            platform::AdvanceClock(frameMs);
            test->PopState();
            test->Process();
        }
        return frames;
    }
    // The file is written to the scratch install. It counts as the installed ini only after
    // UseScratchInstall; ReadVersion is handed the folder directly and needs no such switch.
    void SetKZ(const std::string& lines) { WriteFile(m_Scratch / "install" / "Bin" / "KZ.ini", "[KZ]\n" + lines); }
    // The scratch install folder (with its "Bin\KZ.ini") for the rest of the test.
    void UseScratchInstall() {
        m_Install = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", (m_Scratch / "install").string());
    }
    static bool Presenting() { return CAnimationCommand().GetAnimator()->GetPresent(); }

    fs::path m_Scratch;
    std::unique_ptr<ScopedEnv> m_Home;
    // Empty unless a test redirects the install folder; TearDown resets it in either case.
    std::unique_ptr<ScopedEnv> m_Install;
    CRenderSettings* m_Render = nullptr;
};

// Settings levels run from 0, the richest, towards cheaper ones. From 4 a fast machine moves by 2,
// 1 and 1 down to 0, while a slow one tries 6 and then 7. Level 7 is kept even where it too misses
// the target, as at 50 ms a frame, which is 20 per second.
TEST_F(RenderSettingsTest, HoleLoadSearchFindsTheRichestLevelThatReachesTheTarget) {
    struct Case {
        const char* name;
        // Type 13 is the lesson. Its threshold is 30 * 1.3 - 0.5 = 38.5, so 26 ms (38.46 per
        // second) fails. Taking 30 % on top of 29.5 would give 38.35 and let that case pass, so
        // the two lesson rows fix the order of the calculation.
        int gameType;
        // Whole milliseconds on either side of a threshold: 1000 / 33 = 30.3 passes 29.5 and 1000
        // / 34 = 29.4 does not.
        DWORD frameMs;
        double machineSpeed; // 0: no frame cost of its own
        // The levels in the order they were tried, so a search that reaches the right level by
        // another path fails as well.
        std::vector<int> measured;
        int chosen;
    };
    // Target 30: the threshold is 29.5 (38.5 in a lesson, 30 % higher).
    const Case cases[] = {
        {"fast machine", 0, 16, 0.0, {4, 2, 1, 0}, 0},
        {"slow machine", 0, 50, 0.0, {4, 6, 7}, 7},
        {"30.3 per second is fast enough", 0, 33, 0.0, {4, 2, 1, 0}, 0},
        {"29.4 per second is too slow", 0, 34, 0.0, {4, 6, 7}, 7},
        {"a lesson at 40 per second", 13, 25, 0.0, {4, 2, 1, 0}, 0},
        {"a lesson at 38.46 per second", 13, 26, 0.0, {4, 6, 7}, 7},
        {"fast modeled machine", 0, 16, 100.0, {4, 2, 1, 0}, 0},
        {"slow modeled machine", 0, 16, 0.02, {4, 6, 7}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a speed set, drawing adds its modeled cost to the 16 ms step. At 0.02 that cost
        // alone makes the machine slow, since 16 ms by itself would be 62.5 frames per second.
        CAnimationCommand::SetMachineSpeed(c.machineSpeed);
        m_Settings->GameType(static_cast<PLAYGOLFTYPE>(c.gameType));
        // Each case leaves its chosen level behind, so the starting point is set again.
        m_Render->SettingsLevel(4);
        RenderSettingsShell* test = AddTestShell();
        // The codes pile up over the cases, and the count of GM_HOLELOADED below is meant for this
        // case alone.
        m_Root->Codes.clear();
        BYTE withTest = 1;
        Send(GM_CAMERAOFF, reinterpret_cast<std::intptr_t>(&withTest));
        // The message only queues the start. Nothing is measured and no shared switch changes
        // until the state is popped and processed.
        ASSERT_EQ(test->PeekState(), RENDERSET_STARTHOLELOADHST);
        test->PopState();
        test->Process();
        EXPECT_TRUE(test->IsTesting());
        EXPECT_EQ(HoleLoadTestsRunning, 1);
        EXPECT_FALSE(Presenting()) << "test frames are rendered unseen";
        EXPECT_TRUE(TerrainGrass::IsRenderTest());
        RunTest(test, c.frameMs);
        EXPECT_EQ(test->GetLevelsMeasured(), c.measured);
        EXPECT_EQ(m_Render->SettingsLevel(), c.chosen);
        EXPECT_EQ(m_Root->Count(GM_HOLELOADED), 1);
        EXPECT_EQ(HoleLoadTestsRunning, 0);
        EXPECT_TRUE(Presenting());
        EXPECT_FALSE(TerrainGrass::IsRenderTest());
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        // Without a course manager the course stays null, and the lookup below is made with that
        // null.
        CCourse* course = kernel->CourseManager() ? kernel->CourseManager()->GetCourse(-1) : nullptr;
        EXPECT_EQ(CRenderSettings::LoadSettingsLevelFromRegistry(course, CGameCommand(0).GetHoleNumber()), c.chosen)
            << "the level is kept for the course and hole";
        CShellCallScope scope;
        // The shell has to go before the next case, because a message sent to m_Root would reach
        // it along with the new one and start two tests.
        m_Root->RemoveChild(test);
    }
    m_Settings->GameType(static_cast<PLAYGOLFTYPE>(0));
}

// One shell is used for both halves. The first shows that a start during a test is ignored, the
// second that switching dynamic cameras off skips the measuring but still reports the hole as
// loaded, so that whoever waits for the report is not left waiting.
TEST_F(RenderSettingsTest, HoleLoadTestEndsAtOnceWithoutDynamicCamerasAndTakesNoSecondStart) {
    RenderSettingsShell* test = AddTestShell();
    Send(GM_CAMERAOFF);
    test->PopState();
    test->Process();
    ASSERT_TRUE(test->IsTesting());
    // A second hole-load start while testing queues nothing.
    Send(GM_CAMERAOFF);
    // -1 means the state is not in the queue.
    EXPECT_EQ(test->FindState(RENDERSET_STARTHOLELOADHST, false), -1);
    RunTest(test, 16);
    // Two starts were sent, but a single report comes out.
    EXPECT_EQ(m_Root->Count(GM_HOLELOADED), 1);

    m_Root->Codes.clear();
    m_Render->DynamicCameras(false);
    Send(GM_CAMERAOFF);
    test->PopState();
    test->Process();
    EXPECT_FALSE(test->IsTesting());
    EXPECT_EQ(m_Root->Count(GM_HOLELOADED), 1) << "the hole is reported loaded at once";
    EXPECT_EQ(HoleLoadTestsRunning, 0);
    // The first run did measure levels on this same shell, so an empty list shows that a new start
    // clears the old results even when it measures nothing.
    EXPECT_TRUE(test->GetLevelsMeasured().empty());
}

// Removing a shell in mid-test has to undo the three shared changes made at its start: the running
// count, the hidden frames and the grass test mode. If one stayed, the game would go on with
// frames unseen or a test counted that no longer exists.
TEST_F(RenderSettingsTest, ATestCutShortGivesBackItsCountAndShowsFramesAgain) {
    RenderSettingsShell* test = AddTestShell();
    Send(GM_CAMERAOFF);
    // The first pass begins the test and the next two are frames of it, too few for the search to
    // finish, as the ASSERTs below confirm.
    for (int i = 0; i < 3; ++i) {
        platform::AdvanceClock(16);
        test->PopState();
        test->Process();
    }
    ASSERT_TRUE(test->IsTesting());
    ASSERT_EQ(HoleLoadTestsRunning, 1);
    ASSERT_FALSE(Presenting());
    {
        // The inner block closes the call scope before the shared state is checked.
        CShellCallScope scope;
        m_Root->RemoveChild(test);
    }
    EXPECT_EQ(HoleLoadTestsRunning, 0);
    EXPECT_TRUE(Presenting());
    EXPECT_FALSE(TerrainGrass::IsRenderTest());
}

// Checks the cost model by itself, with no shell: level 0 costs more than level 54, a golfer adds
// to the cost, and the time is inversely proportional to the machine speed.
TEST_F(RenderSettingsTest, TheFrameCostModelMakesCheaperLevelsFasterAndSlowMachinesSlower) {
    CAnimationCommand::SetMachineSpeed(1.0);
    m_Render->SettingsLevel(0);
    const auto rich = CAnimationCommand::ModeledFrameMicros();
    m_Render->SettingsLevel(54);
    const auto cheap = CAnimationCommand::ModeledFrameMicros();
    EXPECT_GT(rich, cheap);
    // Creating the body is enough for the model to count it; it is not added to a shell or a game.
    BodyC golfer;
    const auto withGolfer = CAnimationCommand::ModeledFrameMicros();
    EXPECT_GT(withGolfer, cheap) << "a golfer drawn costs time";
    golfer.Hide(true);
    EXPECT_EQ(CAnimationCommand::ModeledFrameMicros(), cheap) << "a hidden one does not";
    CAnimationCommand::SetMachineSpeed(0.5);
    // The golfer is still hidden, so half the speed gives exactly twice the cost of the bare
    // level.
    EXPECT_EQ(CAnimationCommand::ModeledFrameMicros(), cheap * 2);
    // A drawn frame takes its modeled time on the virtual clock.
    const std::uint64_t before = platform::ClockMicros();
    // The test does not advance the clock itself here, so the whole difference comes from the
    // modeled frame.
    CAnimationCommand().UpdateAnimations();
    EXPECT_EQ(platform::ClockMicros() - before, cheap * 2);
}

// ---------------------------------------------------------------------------------------
// In-round adjustment

CameraViewSample View(int attach, int target) {
    // A view is compared by its two components; the tests vary them to signal a camera change or
    // repeat them for a still view.
    CameraViewSample view;
    view.HasComponents = true;
    view.Components[0] = attach;
    view.Components[1] = target;
    return view;
}

TEST_F(RenderSettingsTest, AdjustmentThresholdsFollowTheTarget) {
    struct Case {
        int target, low, high;
    };
    // At 30 the thresholds are the target minus and plus 8. At 18 both are higher than that rule
    // gives (10 and 26), and at 35 the low one is 25 instead of 27.
    for (const Case& c : {Case{18, 18, 31}, Case{30, 22, 38}, Case{35, 25, 43}}) {
        EXPECT_EQ(RenderSettingsAnim::LowThreshold(c.target), c.low) << c.target;
        EXPECT_EQ(RenderSettingsAnim::HighThreshold(c.target), c.high) << c.target;
    }
}

// The in-game level counts the other way from the settings level: a higher number is richer. A
// rate of 20 is under LOW and takes 4 to 3, 40 is over HIGH and takes it to 5, and 30 lies between
// and changes nothing.
TEST_F(RenderSettingsTest, AViewChangeLowersOrRaisesTheLevelByTheStillRate) {
    struct Case {
        float rate;
        int level;
    };
    // Target 30: LOW 22, HIGH 38.
    for (const Case& c : {Case{20.0f, 3}, Case{40.0f, 5}, Case{30.0f, 4}}) {
        SCOPED_TRACE(c.rate);
        GetHSTStatistics() = HSTStatistics();
        m_Render->SetInGameSettingsLevel(4);
        const CameraViewSample still = View(7, 7);
        // The last view is set to the still one, so that the first call is not taken for a camera
        // change.
        GetHSTStatistics().LastView[0] = 7;
        GetHSTStatistics().LastView[1] = 7;
        for (int frame = 0; frame < 21; ++frame)
            RenderSettingsAnim::Adjust(c.rate, &still);
        EXPECT_EQ(m_Render->InGameSettingsLevel(), 4) << "no decision while the view is still";
        // Only the first component differs, which is enough to count as a new view and bring the
        // decision.
        const CameraViewSample moved = View(2, 7);
        RenderSettingsAnim::Adjust(c.rate, &moved);
        EXPECT_EQ(m_Render->InGameSettingsLevel(), c.level);
    }
}

TEST_F(RenderSettingsTest, AVeryLowRateCapsTheLevelUntilTheNextHole) {
    HSTStatistics& s = GetHSTStatistics();
    RenderSettingsAnim::Adjust(30.0f, nullptr); // the hole is seen
    m_Render->SetInGameSettingsLevel(4);
    // Half of 30 is 15, so 14 is low enough for a cap. The rate passed in the call below is 30,
    // between the thresholds, so the drop comes from this average and not from the current frame.
    s.WindowAverage = 14.0f; // at most half the target
    s.StillFrames = 5;
    CameraViewSample view = View(1, 1);
    RenderSettingsAnim::Adjust(30.0f, &view);
    EXPECT_EQ(m_Render->InGameSettingsLevel(), 3);
    // The cap is the level just reached, not the one left.
    EXPECT_EQ(s.LevelCap, 3);
    // Plenty of room now, but the cap holds.
    s.WindowAverage = 60.0f;
    // The view has to differ each time, because this decision is made on a change; a repeated view
    // would leave the level alone for the wrong reason.
    view = View(2, 2);
    RenderSettingsAnim::Adjust(60.0f, &view);
    EXPECT_EQ(m_Render->InGameSettingsLevel(), 3);
    // A new hole lifts the cap, and the level rises at once.
    s.LastHole = 99;
    view = View(3, 3);
    RenderSettingsAnim::Adjust(60.0f, &view);
    // 8 is the cap's open value. The same call lifts it and raises the level by one, from 3 to 4.
    EXPECT_EQ(s.LevelCap, 8);
    EXPECT_EQ(m_Render->InGameSettingsLevel(), 4);
}

// Unlike the milder rates above, 10 against a target of 30 is acted on without a camera change,
// one level for each 20 frames.
TEST_F(RenderSettingsTest, AStillViewFarBelowTheTargetDropsALevelEveryTwentyFrames) {
    m_Render->SetInGameSettingsLevel(5);
    // A new hole would restart the statistics and could change the level by itself, which would
    // upset the frame count.
    GetHSTStatistics().LastHole = CGameCommand(0).GetHoleNumber(); // no new hole here
    GetHSTStatistics().LastView[0] = 7;
    GetHSTStatistics().LastView[1] = 7;
    const CameraViewSample still = View(7, 7);
    RenderSettingsAnim::Adjust(10.0f, &still); // the window starts
    // Total and count are set as if exactly one frame at rate 10 had been seen, which is why the
    // loop goes on with frame 2.
    GetHSTStatistics().WindowTotal = 10.0f;
    GetHSTStatistics().WindowCount = 1;
    std::vector<int> levels;
    for (int frame = 2; frame <= 40; ++frame) {
        RenderSettingsAnim::Adjust(10.0f, &still);
        levels.push_back(m_Render->InGameSettingsLevel());
    }
    // The first entry belongs to frame 2, so frame n is at index n - 2: 17 is frame 19 and 18 is
    // frame 20.
    EXPECT_EQ(levels[17], 5) << "frame 19";
    EXPECT_EQ(levels[18], 4) << "frame 20";
    EXPECT_EQ(levels[37], 4) << "frame 39";
    EXPECT_EQ(levels[38], 3) << "frame 40";
}

// The cuts come in a fixed order, and a call makes only the first that still has something to
// give: the level if it is above 0, then the golfers drawn if there is more than one in the game,
// then the load sizes. The first row also shows that the level goes from 3 straight to 0, not by a
// single step.
TEST_F(RenderSettingsTest, AHoleFarBelowTheTargetCutsTheLevelThenTheGolfersThenTheLoadSizes) {
    struct Case {
        const char* name;
        int golfers;
        int level;
        DWORD holeLoad, treeLoad;
        int levelAfter;
        DWORD visibleAfter;
        DWORD holeLoadAfter, treeLoadAfter;
    };
    const Case cases[] = {
        {"the level goes first", 2, 3, 9000, 5000, 0, 4, 9000, 5000},
        {"then the golfers drawn", 2, 0, 9000, 5000, 0, 1, 9000, 5000},
        {"then the load sizes", 1, 0, 9000, 5000, 0, 4, 5400, 2520},
        {"small loads stay", 1, 0, 64, 32, 0, 4, 64, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseGame(TypeOfPlay_1, 1, 9);
        // The golfers of the last case are still selected; without the flush the one-golfer rows
        // would have more than one.
        m_Settings->FlushSelectedPlayers();
        m_Settings->WatchGroup(0);
        for (int i = 0; i < c.golfers; ++i)
            AddGolfer(PlayerType_AI, i ? "Birch" : "Ash");
        GameShell* game = StartGameShell(new GameShell(0));
        m_Render->SetInGameSettingsLevel(c.level);
        m_Render->WorkingNumVisibleGolfers(4);
        m_Render->HoleLoadSize(c.holeLoad);
        m_Render->TreeLoadSize(c.treeLoad);
        HSTStatistics& s = GetHSTStatistics();
        s = HSTStatistics();
        // A sum of 10 over a count of 1 is an average of 10 for the hole just left, far below the
        // target of 30.
        s.HoleSum = 10.0;
        s.HoleCount = 1.0;
        s.LastHole = 77; // the watched game is on another hole now
        // No camera view is given, so the cuts come from the change of hole alone.
        RenderSettingsAnim::Adjust(10.0f, nullptr);
        EXPECT_EQ(m_Render->InGameSettingsLevel(), c.levelAfter);
        EXPECT_EQ(m_Render->WorkingNumVisibleGolfers(), c.visibleAfter);
        EXPECT_EQ(m_Render->HoleLoadSize(), c.holeLoadAfter);
        EXPECT_EQ(m_Render->TreeLoadSize(), c.treeLoadAfter);
        EXPECT_EQ(s.HoleCount, 1.0) << "the new hole's statistics start";
        CShellCallScope scope;
        // The game shell hangs under m_Parent, not under m_Root like the test shells.
        m_Parent->RemoveChild(game);
    }
}

// GM_RENDERCHECK derives the in-game level and the golfer count from the settings level, then
// seeds the statistics. The second half sets the cheapest settings level, where the in-game level
// is held at 0.
TEST_F(RenderSettingsTest, RenderCheckResetsTheStatisticsAndTheLowestTestLevelPinsTheGameLevel) {
    RenderSettingsShell* test = AddTestShell();
    m_Render->SettingsLevel(20); // four visible golfers at this level
    // A value other than the expected 4, so the check shows that the message has set it again.
    m_Render->WorkingNumVisibleGolfers(1);
    Send(GM_RENDERCHECK, 500);
    EXPECT_EQ(m_Render->InGameSettingsLevel(), 4);
    EXPECT_EQ(m_Render->WorkingNumVisibleGolfers(), 4u);
    const HSTStatistics& s = GetHSTStatistics();
    // A total of 35 over one frame starts the window average above the target of 30, so the level
    // is not lowered before real frames have been counted.
    EXPECT_EQ(s.WindowTotal, 35.0f);
    EXPECT_EQ(s.WindowCount, 1);
    EXPECT_EQ(s.HoleSum, 100.0);
    EXPECT_EQ(s.LastHole, -1);
    ASSERT_NE(test->GetOverlayLine(0), nullptr) << "the overlay lines are made in a round";

    m_Render->SettingsLevel(static_cast<unsigned char>(m_Render->GetNumHSTSettingsLevels() - 1));
    ASSERT_TRUE(m_Render->HSTLowest());
    const CameraViewSample view = View(1, 1);
    // 60 frames per second is well over HIGH and would normally raise the level; the pin to 0
    // wins.
    RenderSettingsAnim::Adjust(60.0f, &view);
    EXPECT_EQ(m_Render->InGameSettingsLevel(), 0);
}

// ---------------------------------------------------------------------------------------
// Golfers drawn

TEST_F(RenderSettingsTest, GolferScoresWeighFrontDistanceHumanFollowedAndQuitter) {
    struct Case {
        bool front;
        float distance;
        bool human, followed, quitter;
        // The score is 10800 minus the distance, plus 5000 in front, 10000 for a human and 100000
        // for the followed golfer, less 900000 for a quitter. At 800 in front a human gets 10000 +
        // 5000 + 10000 = 25000. The sum is cut towards zero: 10800 - 12000.5 = -1200.5 gives
        // -1200.
        int score;
    };
    const Case cases[] = {
        {true, 800.0f, false, false, false, 15000},   {false, 800.0f, false, false, false, 10000},
        {true, 800.0f, true, false, false, 25000},    {false, 800.0f, false, true, false, 110000},
        {false, 800.0f, false, true, true, -790000},  {false, 10800.0f, false, false, false, 0},
        {false, 12000.5f, false, false, false, -1200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenderSettingsShell::ScoreGolfer(c.front, c.distance, c.human, c.followed, c.quitter), c.score)
            << c.distance << " " << c.front << c.human << c.followed << c.quitter;
}

// Drawing and moving are ranked by score but limited separately. With 2 visible, four are drawn:
// scores 60, 50, 40 and 30, which are golfers 1, 3, 5 and 2. A cut or frozen golfer is hidden but
// keeps its rank for moving, so a hidden body can still be the one that moves. Both limits are at
// least one.
TEST_F(RenderSettingsTest, TheBestRankedGolfersAreDrawnAndMove) {
    struct Case {
        const char* name;
        std::vector<int> scores;
        // May be shorter than the scores; golfers past its end are not cut.
        std::vector<bool> cut;
        int visible, moving;
        bool frozen;
        std::vector<bool> shown; // by golfer, in the game's order
        std::vector<bool> moves;
    };
    const Case cases[] = {
        {"two or three visible means four", {10, 60, 30, 50, 20, 40}, {}, 2, 1, false,
         {false, true, true, true, false, true}, {false, true, false, false, false, false}},
        {"one visible", {10, 60, 30}, {}, 1, 2, false, {false, true, false}, {false, true, true}},
        {"none visible counts as one", {10, 60}, {}, 0, 0, false, {false, true}, {false, true}},
        {"a cut golfer stays hidden even first", {90, 10}, {true, false}, 4, 1, false, {false, true}, {true, false}},
        {"equal scores keep the game's order", {5, 5, 5, 5, 5}, {}, 3, 1, false,
         {true, true, true, true, false}, {true, false, false, false, false}},
        {"frozen golfers are all hidden", {10, 60}, {}, 4, 1, true, {false, false}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bodies own the objects and the entries only point to them. As each body is allocated
        // on its own, the pointers stay valid while the vector grows.
        std::vector<std::unique_ptr<BodyC>> bodies;
        std::vector<RenderSettingsShell::GolferEntry> entries;
        for (std::size_t i = 0; i < c.scores.size(); ++i) {
            bodies.push_back(std::make_unique<BodyC>());
            RenderSettingsShell::GolferEntry entry;
            entry.Body = bodies.back().get();
            entry.Score = c.scores[i];
            entry.Hidden = i < c.cut.size() && c.cut[i];
            entries.push_back(entry);
        }
        RenderSettingsShell::ApplyVisibleGolfers(entries, c.visible, c.moving, c.frozen);
        // The checks go through the bodies, which stay in the game's order whatever happens to the
        // order of the entries.
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_EQ(!bodies[i]->IsHidden(), c.shown[i]) << "golfer " << i;
            EXPECT_EQ(bodies[i]->CanMove(), c.moves[i]) << "golfer " << i;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Speed test results

TEST_F(RenderSettingsTest, ResultsFileHasTheMeanOfEachOfTheFiftyFiveLevels) {
    HSTSampleTable table;
    for (int level = 0; level < HSTSampleTable::NumLevels; ++level)
        for (int i = 1; i <= 7; ++i)
            table.AddSample(level, static_cast<float>(level + i)); // mean level + 4
    // Levels just past either end, 55 and -1, must be ignored; a sample let into a neighbouring
    // level would change its mean in the text below.
    table.AddSample(55, 1.0f);
    table.AddSample(-1, 1.0f);
    const fs::path file = m_Scratch / "install" / "Benchmarks" / "course" / "hst_1.0.txt";
    const std::string path = HSTSampleTable::ResultsPath(platform::ToWindowsPath((m_Scratch / "install").string()),
                                                         "course", "1.0");
    ASSERT_TRUE(table.WriteAverages(path.c_str())) << "the missing folders are made";
    const std::string text = ReadFile(file);
    std::string expected;
    for (int level = 0; level < HSTSampleTable::NumLevels; ++level) {
        char line[32];
        // Six decimals and a newline for each level, so level 0 is written as 4.000000.
        std::snprintf(line, sizeof line, "%f\n", static_cast<double>(level + 4));
        expected += line;
    }
    EXPECT_EQ(text, expected);
    // A file that cannot be written leaves nothing behind and says so.
    WriteFile(m_Scratch / "install" / "Blocked", "a file, not a folder");
    // A plain file stands where a folder is needed, so creating the path fails whatever rights the
    // user running the test has.
    const std::string blocked =
        platform::ToWindowsPath((m_Scratch / "install" / "Blocked" / "hst_1.txt").string());
    EXPECT_FALSE(table.WriteAverages(blocked.c_str()));
}

// Names that could lead out of the results folder are replaced as a whole by the fallback, not
// trimmed. The colons of a build stamp are kept, while the drive form "C:evil" is refused.
TEST_F(RenderSettingsTest, BenchmarkNameAndVersionAreUsedOnlyAsOnePlainFileNamePart) {
    struct Case {
        const char* text;
        const char* used;
    };
    const Case cases[] = {
        {"speedtest", "speedtest"}, {"..", "benchmark"},       {".", "benchmark"},
        {"a\\b", "benchmark"},      {"../up", "benchmark"},    {"C:evil", "benchmark"},
        {"", "benchmark"},          {"Oct  5 202612:00:00", "Oct  5 202612:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HSTSampleTable::SafeNameComponent(c.text, "benchmark"), c.used) << c.text;
    // A trailing backslash on the install folder is not doubled, and the version has a fallback of
    // its own, "unversioned".
    EXPECT_EQ(HSTSampleTable::ResultsPath("C:\\Game\\", "..", "..\\x"), "C:\\Game\\Benchmarks\\benchmark\\hst_unversioned.txt");
}

TEST_F(RenderSettingsTest, VersionComesFromTheIniCutToItsBufferElseTheBuildStamp) {
    const std::string install = platform::ToWindowsPath((m_Scratch / "install").string()) + "\\";
    SetKZ("Version=2.5\n");
    EXPECT_EQ(HSTSampleTable::ReadVersion(install), "2.5");
    SetKZ("Version=" + std::string(40, 'v') + "\n");
    // 31 characters remain of 40, which is a buffer of 32 with its closing zero.
    EXPECT_EQ(HSTSampleTable::ReadVersion(install), std::string(31, 'v'));
    SetKZ("FrameRate=1\n");
    const std::string stamp = HSTSampleTable::ReadVersion(install);
    EXPECT_EQ(stamp, HSTSampleTable::BuildStamp());
    // 11 characters of date and 8 of time with nothing between them, so the time starts at index
    // 11 and its first colon is at 13. The size is asserted first because the checks below index
    // into the string.
    ASSERT_EQ(stamp.size(), 19u) << "\"Mmm dd yyyy\" then \"hh:mm:ss\"";
    EXPECT_EQ(stamp[3], ' ');
    EXPECT_EQ(stamp[13], ':');
}

TEST_F(RenderSettingsTest, SpeedTestMeasuresEveryLevelOnTheLoadedCourseAndWritesTheMeans) {
    // An install folder of our own: the real one's folders, and a "Bin\KZ.ini" with a version.
    const fs::path real = platform::InstallFolder();
    const fs::path install = m_Scratch / "speed-install";
    fs::create_directories(install / "Bin");
    // Bin is left out because the test needs its own ini there. Benchmarks is left out because a
    // link would send writes to the real install and would make the last check fail.
    for (const fs::directory_entry& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "Bin" && entry.path().filename() != "Benchmarks")
            fs::create_symlink(entry.path(), install / entry.path().filename());
    WriteFile(install / "Bin" / "KZ.ini", "[KZ]\nVersion=9.9\n");
    m_Install = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", install.string());
    // The results go into the user data folder, the version still from the install's ini.
    const fs::path results = m_Scratch / "user" / "Benchmarks" / "benchmark" / "hst_9.9.txt";

    // No course loaded: nothing is measured or written.
    RenderSettingsShell* test = AddTestShell();
    // The same shell is used again below, so this also shows that a start without a course does
    // not block a later one.
    Send(GM_BENCHMARKSTART);
    test->PopState();
    test->Process();
    EXPECT_FALSE(fs::exists(results.parent_path()));

    m_Settings->WatchGroup(0);
    AddGolfer(PlayerType_AI, "Ash");
    GameShell* game = StartGameShell(new GameShell(0));
    game->RunState(GAMESHELL_STARTHOLE);
    // The test does not move the clock by hand here, so the modeled cost has to supply the frame
    // times; at speed 0 the levels could not be told apart.
    CAnimationCommand::SetMachineSpeed(1.0);
    Send(GM_BENCHMARKSTART);
    test->PopState();
    // One Process call runs the whole speed test; there is no frame loop as in the hole-load
    // search.
    test->Process();
    ASSERT_TRUE(fs::exists(results));
    std::vector<double> means;
    std::istringstream lines(ReadFile(results));
    for (std::string line; std::getline(lines, line);)
        means.push_back(std::stod(line));
    ASSERT_EQ(means.size(), 55u);
    for (std::size_t level = 1; level < means.size(); ++level)
        EXPECT_LT(means[level], means[level - 1]) << "level " << level << " is cheaper";
    // The means fall strictly, so the last is the smallest, and a positive last one means all are
    // positive.
    EXPECT_GT(means.back(), 0.0);
    EXPECT_FALSE(fs::exists(install / "Benchmarks")) << "nothing written into the install folder";
}

// ---------------------------------------------------------------------------------------
// Overlay

TEST_F(RenderSettingsTest, TheOverlayKeyCyclesAverageAllAndOffOnlyWithFrameRateSet) {
    struct Case {
        const char* ini;
        std::vector<int> modes;
    };
    const Case cases[] = {
        {"FrameRate=1\n", {1, 2, 0}},
        {"FrameRate=0\n", {0, 0, 0}},
        {"FrameRate=abc\n", {0, 0, 0}},
        {"", {0, 0, 0}},
    };
    UseScratchInstall();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        // The ini is written before the shell is created, so each new shell meets the setting of
        // its own case.
        SetKZ(c.ini);
        RenderSettingsShell* test = AddTestShell();
        Send(GM_RENDERCHECK);
        std::vector<int> modes;
        // Three presses make a full round from off through 1 and 2 back to 0. Without a FrameRate
        // that counts as set, the mode stays 0 throughout.
        for (int press = 0; press < 3; ++press) {
            KeyboardInput key;
            key.Message = WM_KEYDOWN;
            key.Key = 'R';
            EXPECT_FALSE(test->OnKey(&key)) << "the key goes on to the other shells";
            // The mode is read only after Process has run, so a key press may take effect in
            // either call.
            test->Process();
            modes.push_back(test->GetOverlayMode());
            std::string line;
            test->GetOverlayLine(1)->GetText(line);
            // In mode 2 the line must begin with this label, as rfind from position 0 matches only
            // at the start. In modes 0 and 1 it must not mention FPS at all.
            if (test->GetOverlayMode() == 2)
                EXPECT_EQ(line.rfind("Hole Low FPS: ", 0), 0u);
            else
                EXPECT_EQ(line.find("FPS"), std::string::npos);
        }
        EXPECT_EQ(modes, c.modes);
        CShellCallScope scope;
        m_Root->RemoveChild(test);
    }
}

} // namespace
} // namespace roundtest
