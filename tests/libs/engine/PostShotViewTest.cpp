// The view after a shot shows the ball where it lies against the pin: computer golfers play a
// hole of every course we install, and after each of their shots the main camera takes the
// post-shot view of the automatic camera script; the ball at rest is in its frame every time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/Display.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Render3D.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"

namespace {

struct Census {
    int Shots = 0;
    int Missed = 0;
    std::string Misses; // the first few, to say where
};

// One hole of the course played out by a computer foursome; after each shot that does not hole
// out, the post-shot view, and the ball at rest looked for in the renderer's frame.
void PlayHoleWithPostShotViews(const GUID& guid, int hole, unsigned seed, Census& census) {
    platform::UseVirtualClock(true, 5000);
    {
        auto kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        CGameSettings* settings = system.GetGameSettings();
        settings->CourseGuid(guid);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(18);
        settings->WatchGroup(0);
        for (const char* name : {"Ash", "Birch", "Cedar", "Douglas"}) {
            auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_AI));
            ref->GetPlayer()->SetName(name);
            ref->GetPlayer()->Pairing(0);
            settings->GetSelectedPlayers()->push_back(ref);
        }
        randomize(seed);
        CDisplay display;
        CCameraCommand main;
        ASSERT_TRUE(main.Create(nullptr));
        main.Select(0);
        ScriptCommand script;
        script.LoadFromFile("AutoCamera", nullptr);
        CGameCommand game;
        game.Create(0);
        ASSERT_EQ(game.StartGame(), 1);
        if (hole > 1)
            game.SetHoleNumber(hole - 1, false);
        ASSERT_EQ(game.StartHole(), 1);
        ASSERT_NE(gpRenderer, nullptr);
        const float width = static_cast<float>(gpRenderer->Width()), height = static_cast<float>(gpRenderer->Height());
        for (int guard = 0; game.PlayHole(); ++guard) {
            ASSERT_LT(guard, 400) << "the hole does not end";
            const int next = game.GetPlayerId();
            ASSERT_GE(next, 0);
            PlayerCommand golfer;
            ASSERT_TRUE(golfer.Select(game.GetGameID(), next));
            golfer.StartTurn();
            if (golfer.IsDropRequired()) {
                golfer.BeginDrop();
                golfer.PickupBall();
                APosition ball;
                golfer.GetBallPosition(ball);
                Position at(ball);
                golfer.MoveBodyDirect(&at);
                golfer.DropBall();
                golfer.FinishDrop();
                golfer.FinishTurn();
                continue;
            }
            for (int step = 0; !golfer.AtBallPosition(); ++step) {
                ASSERT_LT(step, 40) << "the walk to the ball does not end";
                platform::AdvanceClock(100);
            }
            ASSERT_TRUE(golfer.Swing(nullptr));
            for (int step = 0; golfer.IsBallInFlight(); ++step) {
                ASSERT_LT(step, 61) << "the flight does not end";
                platform::AdvanceClock(100);
            }
            golfer.WaitForBall();
            if (!golfer.IsBallInCup()) {
                // The post-shot view, its move done.
                script.SelectGame(game.GetGameID());
                script.SelectPlayer(next);
                script.ViewPostshot();
                platform::AdvanceClock(1100);
                main.GetPosition();
                APosition ball;
                golfer.GetBallPosition(ball);
                float sx = 0.0f, sy = 0.0f;
                const bool shown = gpRenderer->GlobalToScreen(ball.x, ball.y, ball.z, sx, sy, true) && sx >= 0.0f &&
                                   sx <= width && sy >= 0.0f && sy <= height;
                ++census.Shots;
                if (!shown) {
                    if (++census.Missed <= 5)
                        census.Misses += " hole " + std::to_string(hole) + " golfer " + std::to_string(next) + " at (" +
                                         std::to_string(sx) + ", " + std::to_string(sy) + ");";
                }
            }
            golfer.EndTurn();
            golfer.FinishTurn();
            if (golfer.IsBallInCup())
                golfer.PickupBall();
        }
        settings->FlushSelectedPlayers();
    }
    platform::UseVirtualClock(false);
}

} // namespace

// A hole of every course, the holes taken in turn so that the courses together play each of
// the 18 at least twice: the ball is in the post-shot view's frame after every shot.
TEST(PostShotView, TheBallAtRestIsInTheFrameOnEveryCoursesHoles) {
    std::vector<GUID> courses;
    {
        CCourseManager manager;
        for (CourseInfoC* info : manager.GetCourseInfoList())
            if (info && !info->IsCompositeCourse())
                courses.push_back(info->GetGuid());
    }
    ASSERT_GE(courses.size(), 4u);
    Census census;
    for (std::size_t c = 0; c < courses.size(); ++c) {
        SCOPED_TRACE("course " + std::to_string(c));
        PlayHoleWithPostShotViews(courses[c], static_cast<int>(c % 18) + 1, 1000u + static_cast<unsigned>(c), census);
    }
    RecordProperty("shots", census.Shots);
    RecordProperty("missed", census.Missed);
    EXPECT_GT(census.Shots, 400);
    EXPECT_EQ(census.Missed, 0) << "of " << census.Shots << " shots:" << census.Misses;
}
