// The trees' fading in the round's own frames: with the main camera held still, a tree that
// comes to stand between the eye and where the view looks fades over a few painted frames, never
// in one step; while it eases every frame is a new one to the painter, and once it is done a
// frame of the same view is the same again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "common/CourseTestSupport.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/CourseManager.h"
#include "interfaces/Display.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Render3D.h"
#include "libs/engine/HoleScene.h"
#include "libs/engine/SceneDraw.h"
#include "libs/engine/TreeFade.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"

namespace {

constexpr float kFadeYd = 36.0f;

TEST(RoundTreeFade, ATreeFadesOverAFewPaintedFramesOfAStillView) {
    platform::UseVirtualClock(true, 5000);
    {
        auto kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        CGameSettings* settings = system.GetGameSettings();
        settings->CourseGuid(QuillonHeath);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(18);
        settings->WatchGroup(0);
        auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_AI));
        ref->GetPlayer()->SetName("Ash");
        ref->GetPlayer()->Pairing(0);
        settings->GetSelectedPlayers()->push_back(ref);
        CDisplay display;
        CCameraCommand main;
        ASSERT_TRUE(main.Create(nullptr));
        main.Select(0);
        CGameCommand game;
        game.Create(0);
        ASSERT_EQ(game.StartGame(), 1);
        ASSERT_EQ(game.StartHole(), 1);
        ASSERT_NE(gpRenderer, nullptr);
        engine::ForgetHoleScene();

        engine::SceneContent content;
        ASSERT_TRUE(engine::GetSceneContent(game.GetGameID(), -1, content));
        ASSERT_FALSE(content.Golfers.empty());
        const APosition ball = content.Golfers[0].Ball;
        CCourse* course = kernel->CourseManager()->GetCourse(-1);
        const engine::CHoleGround ground(*content.Hole, course, engine::SceneSkyFor(1, 0));
        // A tree well off from the golfer; the eye fifteen yards to its side (across the line
        // from the ball to it), looking at it.
        std::optional<std::size_t> chosen;
        for (std::size_t i = 0; i < ground.Trees().size() && !chosen; ++i) {
            const engine::CHoleGround::Tree& tree = ground.Trees()[i];
            if (tree.Kind == 0 && std::hypot(tree.Base.x - ball.x, tree.Base.z - ball.z) > 80.0f * kFadeYd)
                chosen = i;
        }
        ASSERT_TRUE(chosen.has_value());
        const engine::CHoleGround::Tree& tree = ground.Trees()[*chosen];
        const float length = std::hypot(tree.Base.x - ball.x, tree.Base.z - ball.z);
        const float ux = (tree.Base.x - ball.x) / length, uz = (tree.Base.z - ball.z) / length;
        const float side = tree.Radius + 15.0f * kFadeYd;
        const APosition eye(tree.Base.x + uz * side, tree.Base.y + 150.0f, tree.Base.z - ux * side);
        main.MoveAbsolute(eye, CameraStart_Now, 0);
        main.TargetAbsolute(APosition(tree.Base.x, tree.Base.y + 150.0f, tree.Base.z), CameraStart_Now);
        main.GetPosition();
        // Where the view looks: first off along the hole beside the tree, then beyond the tree.
        const APosition aside(eye.x + ux * 20.0f * kFadeYd, tree.Base.y, eye.z + uz * 20.0f * kFadeYd);
        const APosition beyond(tree.Base.x - uz * (tree.Radius + 5.0f * kFadeYd), tree.Base.y,
                               tree.Base.z + ux * (tree.Radius + 5.0f * kFadeYd));

        std::shared_ptr<const std::vector<platform::DrawItem>> last;
        const auto frame = [&](const APosition& target, bool& changed) {
            platform::AdvanceClock(16);
            std::shared_ptr<const std::vector<platform::DrawItem>> items =
                engine::RoundScene3DItems(game.GetGameID(), -1, &target);
            EXPECT_TRUE(items && items->size() == 1);
            if (!items || items->empty())
                return 0;
            changed = !last || !(items->front() == last->front());
            if (changed) {
                items->front().Corners(); // painted
                last = items;
            }
            const std::vector<BYTE>& clearness = engine::GetRoundTreeClearness();
            EXPECT_EQ(clearness.size(), ground.Trees().size());
            return clearness.size() > *chosen ? static_cast<int>(clearness[*chosen]) : -1;
        };
        bool changed = false;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(frame(aside, changed), 0) << "the tree hides nothing the view is for";
        EXPECT_FALSE(changed) << "a still view with nothing easing is the same frame";
        // The view's target moves behind the tree: it eases to its faded clearness.
        const int faded = engine::CTreeFade::ClearnessFor(engine::CTreeFade::Least);
        int before = 0, frames = 0;
        for (; frames < 30; ++frames) {
            const int now = frame(beyond, changed);
            EXPECT_TRUE(changed) << "frame " << frames;
            EXPECT_GE(now, before) << "frame " << frames;
            EXPECT_LE(now - before, 26) << "frame " << frames;
            before = now;
            if (now == faded)
                break;
        }
        EXPECT_EQ(before, faded);
        EXPECT_GE(frames, 5);
        frame(beyond, changed);
        frame(beyond, changed);
        EXPECT_FALSE(changed) << "the easing done, the same view is the same frame again";
        engine::ForgetHoleScene();
        settings->FlushSelectedPlayers();
    }
    platform::UseVirtualClock(false);
}

} // namespace
