// The fading of trees near the camera: which trees fade, and that a frame's triangles over the
// ball are see-through where a tree stands between the camera and it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Scene3DFixture.h"
#include "libs/engine/HoleScene.h"
#include "libs/engine/SwingModel.h"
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

// A wide tall tree: a crown of 160 inches' radius from 150 up to 600.
engine::TreeVolume WideTree(float x, float z) {
    engine::TreeVolume tree = TallTree(x, z, 150.0f);
    tree.Top = 600.0f;
    tree.Radius = 160.0f;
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

// A view that looks somewhere (the pin, from behind a ball in the woods): a crown fades where it
// stands between the eye and the golfer, the ball or where the view looks, or where it holds the
// eye; wherever else it stands it hides nothing that the view is for (the sky, the side of the
// view, far off) and stays as it is, however much of the view it fills.
TEST(TreeFade, ACrownFadesWhereItHidesWhatTheViewIsForAndNowhereElse) {
    struct Case {
        const char* Name;
        engine::TreeVolume Tree;
        bool Fades;
    };
    // The eye eight feet up and 300 inches behind the ball at rest, looking at the pin 60 yards
    // on along +z, the flag on it.
    const APosition eye(0.0f, 96.0f, -300.0f);
    const APosition ball(0.0f, 0.0f, 0.0f);
    const APosition pin(0.0f, 0.0f, 60.0f * kYd);
    const std::vector<engine::TreeFadeTarget> seen{
        {ball, kGolfer}, {pin, 84.0f, engine::CTreeFade::ViewTargetReach}};
    // A wide crown with its bottom high: from 300 inches up, 160 inches across.
    engine::TreeVolume high = WideTree(0.0f, 0.0f);
    high.CrownBottom = 300.0f;
    high.Top = 700.0f;
    const auto at = [](engine::TreeVolume tree, float x, float z) {
        tree.Base = APosition(x, 0.0f, z);
        return tree;
    };
    engine::TreeVolume low = WideTree(60.0f, -330.0f);
    low.CrownBottom = 50.0f;
    const Case cases[] = {
        // Hides nothing: stays.
        {"a wide crown beside the view, its edge five and a half yards from the eye", WideTree(-355.0f, -240.0f), false},
        {"a wide crown beside the view ahead, filling its side", WideTree(-420.0f, 20.0f * kYd), false},
        {"a crown in the sky over the line to the pin, its trunk beside it", at(high, 150.0f, 30.0f * kYd), false},
        {"a tree beside the pin", TallTree(-8.0f * kYd, 60.0f * kYd), false},
        {"a tree beyond the pin", TallTree(0.0f, 70.0f * kYd), false},
        {"a tree on the line to a far pin, far from the eye", TallTree(0.0f, 50.0f * kYd), false},
        {"a tree behind the eye, clear of it", WideTree(0.0f, -300.0f - 12.0f * kYd), false},
        // Hides the golfer, the ball or where the view looks, or holds the eye: fades.
        {"a trunk between the eye and the ball", TallTree(10.0f, -150.0f, 200.0f), true},
        {"a trunk on the line to the pin", TallTree(20.0f, 15.0f * kYd), true},
        {"a crown low over the line to the pin", TallTree(0.0f, 25.0f * kYd, 60.0f), true},
        {"the eye inside a canopy", low, true},
        {"a crown a yard from the eye, behind it", TallTree(0.0f, -300.0f - 140.0f), true},
    };
    const engine::CTreeFade fade(eye, seen);
    for (const Case& c : cases) {
        const float shows = fade.Opacity(c.Tree);
        if (c.Fades)
            EXPECT_LT(shows, 0.75f) << c.Name;
        else
            EXPECT_FLOAT_EQ(shows, 1.0f) << c.Name;
    }
    // Without the pin among what the view is for, the trees on the line to it stay.
    const engine::CTreeFade ballOnly(eye, {{ball, kGolfer}});
    EXPECT_FLOAT_EQ(ballOnly.Opacity(TallTree(20.0f, 15.0f * kYd)), 1.0f);
    // A pin near enough counts its whole line: a trunk just before it fades.
    const engine::CTreeFade nearPin(eye, {{APosition(0.0f, 0.0f, 20.0f * kYd), 84.0f, engine::CTreeFade::ViewTargetReach}});
    EXPECT_LT(nearPin.Opacity(TallTree(0.0f, 17.0f * kYd)), 0.75f);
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

// After a shot out of bounds into the woods, the camera stands behind the ball at rest, eight
// feet up, and looks toward the flag; a wide crown stands at the side of the view, its edge a
// little over five yards from the eye, and the line to the flag grazes it. Drawn, it hides
// nothing: above the horizon no pixel is covered nearest by an opaque triangle that near the eye.
// Looking nowhere in particular, the same crown hides nothing the view is for and stays whole.
TEST(TreeFade, AfterAShotOutOfBoundsACrownOnTheWayToTheFlagHidesNothing) {
    const CCourseHole hole = Scene3DHole();
    const engine::SceneSky sky = engine::SceneSkyFor(1, 0);
    const engine::CHoleGround ground(hole, nullptr, sky);
    const APosition pin = hole.Pins[0];
    constexpr float kEdge = 190.0f; // the eye's distance from the crown's edge, across the ground
    const float turn = 25.0f * std::numbers::pi_v<float> / 180.0f;
    const auto flat = [](float x, float z) {
        const float length = std::hypot(x, z);
        return std::pair<float, float>(x / length, z / length);
    };
    // A wide tall tree out of bounds; the eye on its side away from the flag, turned off the line
    // from the tree to the flag so that the crown stands beside the view; the ball, at rest, 300
    // inches ahead of the eye on the other side.
    std::optional<engine::CHoleGround::Tree> chosen;
    APosition eye, ball;
    for (const engine::CHoleGround::Tree& tree : ground.Trees()) {
        if (chosen || tree.Kind != 0 || tree.Radius < 140.0f)
            continue;
        const auto [ux, uz] = flat(pin.x - tree.Base.x, pin.z - tree.Base.z);
        const float back = tree.Radius + kEdge;
        const float ex = tree.Base.x - (ux * std::cos(turn) - uz * std::sin(turn)) * back;
        const float ez = tree.Base.z - (uz * std::cos(turn) + ux * std::sin(turn)) * back;
        const auto [ax, az] = flat(pin.x - ex, pin.z - ez);
        const float bx = ex + (ax * std::cos(turn) + az * std::sin(turn)) * 300.0f;
        const float bz = ez + (az * std::cos(turn) - ax * std::sin(turn)) * 300.0f;
        if (!(engine::DistanceFromLineOfPlay(hole, bx, bz) > engine::OutOfBoundsDistance))
            continue;
        // No other tree stands at the eye or the ball.
        bool clear = true;
        for (const engine::CHoleGround::Tree& other : ground.Trees())
            if (&other != &tree && (std::hypot(other.Base.x - ex, other.Base.z - ez) < other.Radius + 12.0f * kYd ||
                                    std::hypot(other.Base.x - bx, other.Base.z - bz) < other.Radius + 2.0f * kYd))
                clear = false;
        if (!clear)
            continue;
        chosen = tree;
        eye = APosition(ex, ground.HeightAt(ex, ez) + 96.0f, ez);
        ball = APosition(bx, ground.HeightAt(bx, bz), bz);
    }
    ASSERT_TRUE(chosen.has_value());
    const engine::CSceneCamera camera = engine::CSceneCamera::LookingAlong(
        eye, APosition(pin.x - eye.x, pin.y - eye.y, pin.z - eye.z), kScene3DFov, 1.0f, 1.0e6f, kScene3DScreen);

    engine::SceneContent content = Scene3DContent(hole);
    content.Golfers = {engine::SceneGolfer{ball, true, false}};
    content.ShowAim = false;
    {
        // The view looking nowhere: the crown stays as it is.
        std::vector<BYTE> clearness;
        ground.TreeClearness(engine::CTreeFade(eye, {{ball, kGolfer}}), clearness);
        const std::size_t index = static_cast<std::size_t>(&*std::find_if(ground.Trees().begin(), ground.Trees().end(),
            [&](const engine::CHoleGround::Tree& t) { return t.Base.x == chosen->Base.x && t.Base.z == chosen->Base.z; }) -
                                                           &ground.Trees().front());
        EXPECT_EQ(clearness[index], 0);
    }
    content.ViewTarget = pin;
    std::vector<platform::DrawItem> items;
    ASSERT_TRUE(engine::DrawHoleScene3D(content, nullptr, sky, engine::SceneDetailFor(0, 8), camera, items));
    engine::ForgetHoleScene();
    ASSERT_EQ(items.size(), 1u);
    const std::vector<platform::DrawVertex>& corners = items[0].Corners();

    // Over a grid of pixels above the horizon, the nearest triangle at each.
    const float nearest = std::hypot(chosen->Base.x - eye.x, chosen->Base.z - eye.z) + chosen->Radius;
    std::size_t above = 0, hidden = 0, crown = 0;
    for (float py = 4.0f; py < kScene3DScreen.cy; py += 16.0f)
        for (float px = 4.0f; px < kScene3DScreen.cx; px += 16.0f) {
            APosition origin, direction;
            if (!camera.ScreenRay(px, py, origin, direction) || direction.y < 0.02f)
                continue;
            ++above;
            const platform::DrawVertex* front = nullptr;
            float frontDepth = 0.0f;
            for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
                const platform::DrawVertex* t = &corners[i];
                const auto side = [&](const platform::DrawVertex& a, const platform::DrawVertex& b) {
                    return (b.X - a.X) * (py - a.Y) - (b.Y - a.Y) * (px - a.X);
                };
                const float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
                if (!((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)))
                    continue;
                const float depth = std::min({t[0].Depth, t[1].Depth, t[2].Depth});
                if (!front || depth < frontDepth) {
                    front = t;
                    frontDepth = depth;
                }
            }
            if (!front || frontDepth > nearest)
                continue;
            ++crown;
            hidden += platform::IsOpaqueTriangle(front) ? 1 : 0;
        }
    ASSERT_GT(above, 100u);
    EXPECT_GT(crown, above / 10) << "the crown stands in a good share of the view";
    EXPECT_EQ(hidden, 0u) << "of " << crown << " pixels of the near crown";
}

// From frame to frame each tree eases toward what the fading asks, a step at most; the eye's own
// nearness shows at once, and so does everything after a cut.
TEST(TreeFadeFrames, OpacitiesStepTowardWhatIsAskedExceptAtTheEyeAndAfterACut) {
    const float step = engine::CTreeFadeFrames::Step;
    const APosition eye(0.0f, 72.0f, -240.0f);
    engine::CTreeFadeFrames frames;
    std::vector<float> shown;
    // The first frame is a cut: as asked.
    frames.Advance(eye, {1.0f, 0.3f}, {1.0f, 1.0f}, shown);
    EXPECT_EQ(shown, (std::vector<float>{1.0f, 0.3f}));
    EXPECT_TRUE(frames.Settled());
    // What is asked swaps: each moves a step a frame until it is there.
    int count = 0;
    std::vector<float> before = shown;
    do {
        frames.Advance(eye, {0.3f, 1.0f}, {1.0f, 1.0f}, shown);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_LE(std::fabs(shown[i] - before[i]), step + 1.0e-6f);
        before = shown;
    } while (!frames.Settled() && ++count < 100);
    EXPECT_GE(count, 5);
    EXPECT_LE(count, 8);
    EXPECT_FLOAT_EQ(shown[0], 0.3f);
    EXPECT_FLOAT_EQ(shown[1], 1.0f);
    // The eye moving into the first tree: faded at once.
    frames.Advance(eye, {1.0f, 1.0f}, {1.0f, 1.0f}, shown);
    frames.Advance(APosition(eye.x, eye.y, eye.z + 30.0f), {0.3f, 1.0f}, {0.3f, 1.0f}, shown);
    EXPECT_FLOAT_EQ(shown[0], 0.3f);
    // A cut: the eye far off in one frame.
    frames.Advance(APosition(eye.x + 50.0f * kYd, eye.y, eye.z), {1.0f, 0.3f}, {1.0f, 1.0f}, shown);
    EXPECT_EQ(shown, (std::vector<float>{1.0f, 0.3f}));
    // Another count of trees (another hole) is a cut too; bad values show the tree whole.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    frames.Advance(APosition(eye.x + 50.0f * kYd, eye.y, eye.z), {0.3f, nan, 0.5f}, {1.0f, 1.0f, nan}, shown);
    EXPECT_EQ(shown, (std::vector<float>{0.3f, 1.0f, 0.5f}));
}

// The landing view holds still over the hole's own trees while a ball comes down beside one and
// stops: the fading's targets change at once as the flying ball becomes a golfer standing at it
// and the next golfer to play, who stands behind the tree (its asked opacity jumps), and yet no
// tree shows a step of more than Step between two frames; a few frames on, every tree shows what
// is asked.
TEST(TreeFadeFrames, WhenTheBallStopsNoTreeJumpsInAStillView) {
    const CCourseHole hole = Scene3DHole();
    const engine::CHoleGround ground(hole, nullptr, engine::SceneSkyFor(1, 0));
    std::optional<engine::CHoleGround::Tree> chosen;
    for (const engine::CHoleGround::Tree& tree : ground.Trees())
        if (tree.Kind == 0 && !chosen)
            chosen = tree;
    ASSERT_TRUE(chosen.has_value());
    const APosition base = chosen->Base;
    const float away = std::atan2(base.x - hole.Tees[0].Position.x, base.z - hole.Tees[0].Position.z);
    const float sx = std::sin(away), cz = std::cos(away);
    const auto on = [&](float along, float across, float up) {
        const float x = base.x + sx * along + cz * across, z = base.z + cz * along - sx * across;
        return APosition(x, ground.HeightAt(x, z) + up, z);
    };
    // The eye ten yards short of the crown, high; the ball at rest fifteen yards to its side; the
    // next golfer two yards beyond the crown, behind it from the eye.
    const APosition eye = on(-(chosen->Radius + 10.0f * kYd), 0.0f, 240.0f);
    const APosition rest = on(0.0f, chosen->Radius + 15.0f * kYd, 0.0f);
    const APosition next = on(chosen->Radius + 2.0f * kYd, 0.0f, 0.0f);
    engine::CTreeFadeFrames frames;
    std::vector<float> wanted, near, shown, before, askedBefore;
    float biggestAsk = 0.0f;
    constexpr int kFlying = 30, kAfter = 20;
    for (int frame = 0; frame < kFlying + kAfter; ++frame) {
        std::vector<engine::TreeFadeTarget> targets;
        if (frame < kFlying) {
            // The last 30 yards of the flight, coming down toward where it stops.
            const float left = 1.0f - static_cast<float>(frame + 1) / kFlying;
            targets.push_back({APosition(rest.x - sx * left * 30.0f * kYd, rest.y + left * 20.0f * kYd, rest.z - cz * left * 30.0f * kYd), 0.0f});
        } else {
            targets.push_back({rest, kGolfer});
            targets.push_back({next, kGolfer});
        }
        ground.TreeOpacities(engine::CTreeFade(eye, targets), wanted, near);
        frames.Advance(eye, wanted, near, shown);
        if (frame > 0)
            for (std::size_t i = 0; i < shown.size(); ++i) {
                EXPECT_LE(std::fabs(shown[i] - before[i]), engine::CTreeFadeFrames::Step + 1.0e-6f) << "tree " << i << " frame " << frame;
                biggestAsk = std::max(biggestAsk, std::fabs(wanted[i] - askedBefore[i]));
            }
        before = shown;
        askedBefore = wanted;
    }
    EXPECT_GT(biggestAsk, 0.3f) << "the asked fading jumps somewhere, so the easing is what holds it";
    EXPECT_TRUE(frames.Settled());
    EXPECT_EQ(shown, wanted);
}
