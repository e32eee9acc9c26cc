// The fading of trees near the camera: which trees fade, and that a frame's triangles over the
// ball are see-through where a tree stands between the camera and it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Scene3DFixture.h"
#include "libs/engine/HoleScene.h"
#include "libs/engine/TreeFade.h"
#include "platform/DrawList.h"

namespace {

constexpr float kYd = 36.0f;
constexpr float kGolfer = 76.0f;

// A tall tree: a trunk to 100 inches (or as given), a crown of 110 inches' radius up to 400.
engine::TreeVolume TallTree(float x, float z, float crownBottom = 100.0f) {
    engine::TreeVolume tree;
    tree.Base = APosition(x, 0.0f, z);
    tree.CrownBottom = crownBottom;
    tree.Top = 400.0f;
    tree.Radius = 110.0f;
    tree.TrunkRadius = 12.0f;
    return tree;
}

engine::TreeVolume Shrub(float x, float z) {
    engine::TreeVolume tree;
    tree.Base = APosition(x, 0.0f, z);
    tree.Top = 100.0f;
    tree.Radius = 60.0f;
    return tree;
}

} // namespace

// The camera the player shoots from stands 240 inches behind his ball and 72 up, looking at
// him; what fades and what stays is a matter of where a tree stands.
TEST(TreeFade, TreesAtTheEyeOrBetweenItAndWhatThePlayerMustSeeFadeAndNoOthers) {
    enum class Expect { Faded, Partly, Whole };
    struct Case {
        const char* Name;
        APosition Eye;
        std::vector<engine::TreeFadeTarget> Seen;
        engine::TreeVolume Tree;
        Expect Shows;
    };
    const APosition behind(0.0f, 72.0f, -240.0f);
    const std::vector<engine::TreeFadeTarget> golfer{{APosition(0.0f, 0.0f, 0.0f), kGolfer}};
    const std::vector<engine::TreeFadeTarget> flying{{APosition(0.0f, 300.0f, 2000.0f), 0.0f}};
    const APosition chasing(0.0f, 300.0f, 0.0f);
    const Case cases[] = {
        {"the eye inside a canopy", APosition(0.0f, 250.0f, -240.0f), golfer, TallTree(30.0f, -200.0f), Expect::Faded},
        {"the eye against a trunk", behind, golfer, TallTree(20.0f, -240.0f), Expect::Faded},
        {"a trunk between the eye and the golfer", behind, golfer, TallTree(0.0f, -120.0f), Expect::Faded},
        {"a trunk off the line by less than a yard", behind, golfer, TallTree(40.0f, -120.0f), Expect::Faded},
        {"a shrub over the line to the ball", behind, golfer, Shrub(0.0f, -100.0f), Expect::Faded},
        {"a crown across the ball's flight", chasing, flying, TallTree(0.0f, 1000.0f), Expect::Faded},
        {"a crown a few yards beside the eye", behind, golfer, TallTree(210.0f, -260.0f), Expect::Partly},
        {"a trunk two yards off the line", behind, golfer, TallTree(84.0f, -120.0f, 200.0f), Expect::Partly},
        {"a tree beside the golfer, not between", behind, golfer, TallTree(-170.0f, 30.0f), Expect::Whole},
        {"a tree just beyond the golfer", behind, golfer, TallTree(0.0f, 150.0f), Expect::Whole},
        {"a tree beside the line, clear of it", behind, golfer, TallTree(350.0f, -120.0f), Expect::Whole},
        {"a far tree on the line beyond the golfer", behind, golfer, TallTree(0.0f, 60.0f * kYd), Expect::Whole},
        {"a far tree off to the side", behind, golfer, TallTree(80.0f * kYd, 120.0f * kYd), Expect::Whole},
        {"a crown under the ball's flight", chasing, flying, Shrub(0.0f, 1000.0f), Expect::Whole},
        {"a tree behind the eye, away from it", behind, golfer, TallTree(0.0f, -240.0f - 10.0f * kYd), Expect::Whole},
    };
    for (const Case& c : cases) {
        const engine::CTreeFade fade(c.Eye, c.Seen);
        const float shows = fade.Opacity(c.Tree);
        switch (c.Shows) {
        case Expect::Faded: EXPECT_FLOAT_EQ(shows, engine::CTreeFade::Least) << c.Name; break;
        case Expect::Partly:
            EXPECT_GT(shows, engine::CTreeFade::Least) << c.Name;
            EXPECT_LT(shows, 1.0f) << c.Name;
            break;
        case Expect::Whole: EXPECT_FLOAT_EQ(shows, 1.0f) << c.Name; break;
        }
    }
}

// A trunk moved off the sight line step by step fades less and less, never jumping back.
TEST(TreeFade, ATreeMovedOffTheSightLineFadesLessStepByStep) {
    const engine::CTreeFade fade(APosition(0.0f, 72.0f, -240.0f), {{APosition(), kGolfer}});
    float before = 0.0f;
    for (float off = 0.0f; off <= 400.0f; off += 4.0f) {
        const float shows = fade.Opacity(TallTree(off, -120.0f, 200.0f));
        EXPECT_GE(shows, before - 1.0e-4f) << off;
        before = shows;
    }
    EXPECT_FLOAT_EQ(before, 1.0f);
}

TEST(TreeFade, BadValuesLeaveTreesAsTheyAre) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const engine::CTreeFade blind(APosition(nan, 0.0f, 0.0f), {{APosition(), kGolfer}});
    EXPECT_FLOAT_EQ(blind.Opacity(TallTree(0.0f, -120.0f)), 1.0f);
    // A target that is not a number is left out; the others still count.
    const engine::CTreeFade some(APosition(0.0f, 72.0f, -240.0f), {{APosition(0.0f, nan, 0.0f), kGolfer}, {APosition(), kGolfer}});
    EXPECT_FLOAT_EQ(some.Opacity(TallTree(0.0f, -120.0f)), engine::CTreeFade::Least);
    engine::TreeVolume bad = TallTree(0.0f, -120.0f);
    bad.Top = nan;
    EXPECT_FLOAT_EQ(some.Opacity(bad), 1.0f);
    EXPECT_EQ(engine::CTreeFade::ClearnessFor(1.0f), 0);
    EXPECT_EQ(engine::CTreeFade::ClearnessFor(nan), 0);
    EXPECT_EQ(engine::CTreeFade::ClearnessFor(engine::CTreeFade::Least), 179);
    EXPECT_EQ(engine::CTreeFade::ClearnessFor(0.0f), 255);
}

// The hole's own trees: a ball put beyond one of them, the camera behind the ball with the tree
// between. Over the ball's pixel every triangle drawn after the ball's is see-through, and the
// trees clear of the eye and the line stay opaque.
TEST(TreeFade, InTheDrawnFrameNothingOpaqueCoversTheBallBehindATree) {
    const CCourseHole hole = Scene3DHole();
    const engine::SceneSky sky = engine::SceneSkyFor(1, 0);
    const engine::CHoleGround ground(hole, nullptr, sky);
    // A tall tree of a crown narrow enough to stand between the camera and the ball.
    std::optional<engine::CHoleGround::Tree> chosen;
    for (const engine::CHoleGround::Tree& tree : ground.Trees())
        if (tree.Kind == 0 && tree.Radius < 130.0f && !chosen)
            chosen = tree;
    ASSERT_TRUE(chosen.has_value());
    // The ball a yard and a half beyond the crown's edge, away from the hole's tees; the camera
    // 240 inches behind it and 72 up, looking at the golfer's middle.
    const APosition base = chosen->Base;
    const float away = std::atan2(base.x - hole.Tees[0].Position.x, base.z - hole.Tees[0].Position.z);
    const float reach = chosen->Radius + 1.5f * kYd;
    const APosition ball(base.x + std::sin(away) * reach, ground.HeightAt(base.x + std::sin(away) * reach, base.z + std::cos(away) * reach),
                         base.z + std::cos(away) * reach);
    const APosition eye(ball.x - std::sin(away) * 240.0f, ball.y + 72.0f, ball.z - std::cos(away) * 240.0f);
    const engine::CSceneCamera camera = engine::CSceneCamera::LookingAlong(
        eye, APosition(ball.x - eye.x, ball.y + 40.0f - eye.y, ball.z - eye.z), kScene3DFov, 1.0f, 1.0e6f, kScene3DScreen);
    platform::DrawPoint ballPixel;
    ASSERT_TRUE(camera.ToScreen(APosition(ball.x, ball.y + 0.84f, ball.z), ballPixel));

    engine::SceneContent content = Scene3DContent(hole);
    content.Golfers = {engine::SceneGolfer{ball, true, false}};
    content.ShowAim = false;
    engine::SceneDetail detail = engine::SceneDetailFor(0, 8);
    std::vector<platform::DrawItem> items;
    ASSERT_TRUE(engine::DrawHoleScene3D(content, nullptr, sky, detail, camera, items));
    engine::ForgetHoleScene();
    ASSERT_EQ(items.size(), 1u);
    const std::vector<platform::DrawVertex>& corners = items[0].Corners();

    const auto covers = [&](const platform::DrawVertex* t) {
        const auto side = [&](const platform::DrawVertex& a, const platform::DrawVertex& b) {
            return (b.X - a.X) * (ballPixel.Y - a.Y) - (b.Y - a.Y) * (ballPixel.X - a.X);
        };
        const float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
        return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    };
    // The ball's last triangle over its pixel, in white.
    std::size_t ballAt = corners.size();
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
        if (covers(&corners[i]) && corners[i].Color == engine::SceneBallColour)
            ballAt = i;
    ASSERT_LT(ballAt, corners.size()) << "the ball is drawn";
    std::size_t seeThroughOver = 0;
    for (std::size_t i = ballAt + 3; i + 2 < corners.size(); i += 3) {
        if (!covers(&corners[i]))
            continue;
        EXPECT_TRUE(!platform::IsOpaqueTriangle(&corners[i])) << "an opaque triangle over the ball at " << i;
        seeThroughOver += platform::IsOpaqueTriangle(&corners[i]) ? 0 : 1;
    }
    EXPECT_GT(seeThroughOver, 0u) << "the tree stands over the ball, faded";
    // Far trees stay as they are: most of the tree triangles are opaque.
    std::size_t opaque = 0, clear = 0;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
        (platform::IsOpaqueTriangle(&corners[i]) ? opaque : clear) += 1;
    EXPECT_GT(clear, 0u);
    EXPECT_GT(opaque, clear * 20);
}
