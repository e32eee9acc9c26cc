// The swing feedback panel: the evaluation of a swing record into the path diagram, the rated
// bands and the advice (band limits, left-handed golfers, the spin and putting shot types, a
// line that misses the circle), and the panel's place, hit test and F1 key.
#include <gtest/gtest.h>

#include <cmath>

#include "HudFixture.h"
#include "ingame/TCSFeedbackShell.h"
#include "shell/ShellInput.h"

namespace hudtest {
namespace {

using Eval = TCSFeedbackShell::Evaluation;
// The club argument of Evaluate, which takes part in choosing IconOffset.
constexpr int Wood = 0, Iron = 1;

TEST(SwingFeedbackEvaluation, ExamplesGiveTheirDiagramBandsAndAdvice) {
    // One swing record with everything Evaluate must make of it. A and B are the two ends of the
    // drawn path, and E is where the path ends once the circle has cut it. With f[1] = 1 the path
    // runs 85 pixels down, from 108 to 193, and 0.8 gives 68, from 108 to 176. In the clipped row
    // 1.2 gives 102, so B is at 210 while E stays on the circle at 205.
    struct Case {
        const char* name;
        float f[6];
        int club;
        bool left;
        int shotType;
        float rotation[2];
        CPoint a, b, e;
        int angle, pathBand, faceBand, percent, thirdBand;
        int advice0, advice1;
    };
    // f: path sideways, path forward, face, height, ratio, tempo.
    const Case cases[] = {
        {"straight iron", {0, 1, 0, 0, 1, 0}, Iron, false, 1, {0, 0}, {363, 108}, {363, 193}, {363, 193},
         180, 25249, 25264, 100, 25257, 25249, 0},
        {"wood across", {-0.3f, 0.8f, -0.2f, 0, 1, 0}, Wood, false, 1, {0, 0}, {357, 108}, {348, 176}, {348, 176},
         172, 25253, 25262, 100, 25257, 25236, 25231},
        {"long path clipped", {0, 1.2f, 0, 0, 1, 0}, Iron, false, 1, {0, 0}, {363, 108}, {363, 210}, {363, 205},
         180, 25249, 25264, 100, 25257, 25249, 0},
        {"178 right-handed", {-0.1304f, 1, 0, 0, 1, 0}, Iron, false, 1, {0, 0}, {363, 108}, {360, 193}, {360, 193},
         178, 25250, 25264, 100, 25257, 25229, 0},
        {"178 left-handed", {-0.1304f, 1, 0, 0, 1, 0}, Iron, true, 1, {0, 0}, {363, 108}, {360, 193}, {360, 193},
         -178, 25248, 25264, 100, 25257, 25228, 0},
        {"open face right-handed", {0, 1, 0.3f, 0, 1, 0}, Iron, false, 1, {0, 0}, {370, 108}, {370, 193},
         {370, 193}, 180, 25249, 25266, 100, 25257, 25233, 0},
        {"open face left-handed", {0, 1, 0.3f, 0, 1, 0}, Iron, true, 1, {0, 0}, {370, 108}, {370, 193},
         {370, 193}, -180, 25249, 25262, 100, 25257, 25236, 0},
        {"power 99 tempo -7", {0, 1, 0, 0, 0.995f, -7.5f}, Iron, false, 1, {0, 0}, {363, 108}, {363, 193},
         {363, 193}, 180, 25249, 25264, 99, 25258, 25249, 0},
        {"power 101 tempo 7", {0, 1, 0, 0, 1.015f, 7}, Iron, false, 1, {0, 0}, {363, 108}, {363, 193},
         {363, 193}, 180, 25249, 25264, 101, 25256, 25249, 0},
        {"chip from the first face", {0, 1, 0, 0, 1, 0}, Iron, false, 3, {0.05f, 0.0f}, {363, 108}, {363, 193},
         {363, 193}, 180, 25249, 25264, 100, 25257, 25233, 0},
        {"spin from the second face", {0, 1, 0, 0, 1, 60}, Iron, false, 6, {0.05f, 0.0f}, {363, 108},
         {363, 193}, {363, 193}, 180, 25249, 25264, 100, 25254, 25249, 0},
        {"putt high on the scale", {0, 1, 0.5f, 0.3f, 1, 0}, Iron, false, 8, {0, 0}, {375, 108}, {375, 193},
         {375, 193}, 180, 25249, 25272, 100, 25257, 25249, 0},
        {"putt low, left-handed", {0, 1, 0, -0.05f, 1, 0}, Iron, true, 9, {0, 0}, {363, 108}, {363, 193},
         {363, 193}, -180, 25249, 25274, 100, 25257, 25249, 0},
    };
    // Rows that differ in one input show what that input does. Left-handed turns the angle from
    // 178 to -178 and mirrors the bands about their middle: path 25250 becomes 25248, and face
    // 25266 becomes 25262. Percent is cut, not rounded: 0.995 gives 99 and 1.015 gives 101. The
    // chip and spin rows share the rotation {0.05, 0}, yet only the chip gets 25233, because type
    // 6 reads the second value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two arguments are the screen factors. With 1 the expected points are those of
        // the 1024 wide layout.
        const Eval ev = TCSFeedbackShell::Evaluate(c.f, c.club, c.left, c.shotType, c.rotation, 1.0f, 1.0f);
        EXPECT_EQ(ev.A, c.a);
        EXPECT_EQ(ev.B, c.b);
        EXPECT_EQ(ev.E, c.e);
        // The angle agrees with the drawn points: in the 178 row B lies 3 left of A and 85 below
        // it, about 2 degrees away from straight down.
        EXPECT_EQ(ev.PathAngle, c.angle);
        EXPECT_EQ(ev.PathBand, c.pathBand);
        EXPECT_EQ(ev.FaceBand, c.faceBand);
        EXPECT_EQ(ev.Percent, c.percent);
        EXPECT_EQ(ev.ThirdBand, c.thirdBand);
        // The third band is still worked out for type 6, where a tempo of 60 gives 25254, so the
        // flag has to be checked apart from the id.
        EXPECT_EQ(ev.ThirdEmpty, c.shotType == 6);
        EXPECT_EQ(ev.AdviceIds[0], c.advice0);
        EXPECT_EQ(ev.AdviceIds[1], c.advice1);
        EXPECT_EQ(ev.ShowScale, c.shotType == 8 || c.shotType == 9);
    }
}

// Each table steps over the limits with neighbouring values, so a comparison that changes from
// "less" to "less or equal" fails here.
TEST(SwingFeedbackEvaluation, BandLimitsFallIntoTheirBands) {
    // Only 180 and -180 count as straight. The sign picks the side, and zero goes with the
    // positive one: 0 gives 25253 but -1 gives 25244.
    const struct { int angle, band; } paths[] = {{180, 25249}, {-180, 25249}, {179, 25250}, {177, 25250},
                                                 {-177, 25248}, {176, 25251}, {174, 25251}, {-174, 25247},
                                                 {173, 25253}, {-173, 25244}, {0, 25253}, {-1, 25244}};
    for (const auto& p : paths)
        EXPECT_EQ(TCSFeedbackShell::PathBand(p.angle), p.band) << p.angle;
    // The ids fall as the value rises, from 25260 at -50 to 25254 at 50. The middle band takes in
    // -6 to 6.
    const struct { int v, band; } thirds[] = {{-50, 25260}, {-49, 25259}, {-25, 25259}, {-24, 25258}, {-7, 25258},
                                              {-6, 25257}, {6, 25257},    {7, 25256},   {24, 25256},  {25, 25255},
                                              {49, 25255}, {50, 25254}};
    for (const auto& t : thirds)
        EXPECT_EQ(TCSFeedbackShell::ThirdBand(t.v), t.band) << t.v;
    // Here the ids rise with the value, and the middle band is narrow, from -1 to 1.
    const struct { int v, band; } faces[] = {{-45, 25261}, {-44, 25262}, {-12, 25262}, {-11, 25263}, {-2, 25263},
                                             {-1, 25264},  {1, 25264},   {2, 25265},   {11, 25265},  {12, 25266},
                                             {44, 25266},  {45, 25267}};
    for (const auto& f : faces)
        EXPECT_EQ(TCSFeedbackShell::FaceBand(f.v, 1, 0.0f), f.band) << f.v;
    // Putting shot types rate the height on the scale, whatever the face says.
    const struct { float h; int band; } heights[] = {{0.21f, 25272}, {0.2f, 25273},  {0.02f, 25273},
                                                     {0.01f, 25264}, {-0.01f, 25264}, {-0.02f, 25274},
                                                     {-0.2f, 25274}, {-0.21f, 25275}};
    // A face of 60 would give 25267 for shot type 1, so a face value that leaks into the putting
    // types shows up at once. Near zero height they share the id 25264 with a straight face.
    for (const auto& h : heights)
        for (int type : {8, 9})
            EXPECT_EQ(TCSFeedbackShell::FaceBand(60, type, h.h), h.band) << h.h << " type " << type;
    // The limits lie between 0.0155 and 0.016, 0.0455 and 0.046, and 0.074 and 0.075, the same on
    // both sides of zero. Smaller turns get 25249, the advice a straight swing also gets.
    const struct { float r; int advice; } turns[] = {{0.075f, 25232},   {0.074f, 25233},   {0.046f, 25233},
                                                     {0.0455f, 25234},  {0.016f, 25234},   {0.0155f, 25249},
                                                     {-0.0155f, 25249}, {-0.016f, 25235},  {-0.0455f, 25235},
                                                     {-0.046f, 25236},  {-0.074f, 25236},  {-0.075f, 25237}};
    for (const auto& t : turns)
        EXPECT_EQ(TCSFeedbackShell::FaceRotationAdviceId(t.r), t.advice) << t.r;
    // Screen y grows downward, so a greater height gives a smaller result: 0.2 lifts the mark by
    // 14 pixels.
    EXPECT_EQ(TCSFeedbackShell::ScaleHeight(0.0f), 135);
    EXPECT_EQ(TCSFeedbackShell::ScaleHeight(0.2f), 121);
}

TEST(SwingFeedbackEvaluation, PuttingTypesPlaceTheClubOnTheScaleAndScreensScaleTheDiagram) {
    const float none[2] = {0, 0};
    const float flat[6] = {0, 1, 0, 0.2f, 1, 0};
    // Type 8 takes its y from the scale, 121 as ScaleHeight(0.2) gives. Type 1 ignores the same
    // height and stays at 106.
    EXPECT_EQ(TCSFeedbackShell::Evaluate(flat, Iron, false, 8, none, 1, 1).IconOffset, CPoint(295, 121));
    EXPECT_EQ(TCSFeedbackShell::Evaluate(flat, Iron, false, 1, none, 1, 1).IconOffset, CPoint(295, 106));
    EXPECT_EQ(TCSFeedbackShell::Evaluate(flat, Wood, true, 1, none, 1, 1).IconOffset, CPoint(304, 103));
    // At 800 x 600 every length shrinks by 0.78125, truncated.
    const Eval small = TCSFeedbackShell::Evaluate(flat, Iron, false, 1, none, 0.78125f, 0.78125f);
    // The x of 363 becomes 283.59 and is cut to 283, and the y of 108 becomes 84.375 and is cut to
    // 84. B.y goes from 193 to 150.78, so 150.
    EXPECT_EQ(small.A, CPoint(283, 84));
    EXPECT_EQ(small.B, CPoint(283, 150));
}

TEST(SwingFeedbackEvaluation, ALineMissingTheCircleEndsOnTheCircleNearestItsEnd) {
    const CPoint centre(365, 121);
    // In the first row the circle's top is at y = 36, so the line at y = 0 misses it. The end (10,
    // 0) lies 355 left of the centre and 121 above it, about 375 away. Shrinking that to 85 gives
    // 80.4 and 27.4, so the result is (284, 93) after cutting.
    const struct { CPoint b, a, expected; } cases[] = {
        {{10, 0}, {0, 0}, {284, 93}},       // horizontal line far above the circle
        {{600, 121}, {600, 0}, {450, 121}}, // vertical line right of the circle
        {{363, 210}, {363, 108}, {363, 205}}, // meets: the lower point
    };
    for (const auto& c : cases) {
        const CPoint e = TCSFeedbackShell::ClipToCircle(c.b, c.a, centre, 85);
        EXPECT_EQ(e, c.expected);
        const double d = std::hypot(e.x - centre.x, e.y - centre.y);
        // Cutting moves each coordinate by less than one pixel, so the distance can be off by up
        // to about 1.42.
        EXPECT_NEAR(d, 85.0, 1.5);
    }
}

class SwingFeedbackPanelTest : public HudFixture {};

TEST_F(SwingFeedbackPanelTest, SitsBottomRightAndAnswersOnlyWhileShown) {
    // The second size is the first times 0.78125, cut to whole pixels: 471 x 265 becomes 367 x
    // 207. Both rectangles end in the screen's bottom right corner.
    const struct { int w, h; CRect rect; } sizes[] = {{1024, 768, CRect(553, 503, 1024, 768)},
                                                     {800, 600, CRect(433, 393, 800, 600)}};
    for (const auto& s : sizes) {
        UseDisplay(s.w, s.h);
        // The point given here is in neither expected rectangle's corner: after Enter the panel
        // stands where the screen size puts it.
        auto* panel = new TCSFeedbackShell(screen, CPoint(560, 560));
        screen->AddChild(panel);
        panel->Enter();
        EXPECT_EQ(panel->GetPoint(), s.rect.TopLeft()) << s.w;
        EXPECT_EQ(panel->GetPanelWidth(), s.rect.Width());
        EXPECT_EQ(panel->GetPanelHeight(), s.rect.Height());
        EXPECT_FALSE(panel->IsVisible());
        const POINT inside{s.rect.left + 20, s.rect.top + 20};
        // The point is inside the rectangle already, so only the hidden state can make this fail
        // to hit.
        EXPECT_FALSE(panel->HitTest(inside));
        panel->SlideIn(0);
        EXPECT_TRUE(panel->IsVisible());
        EXPECT_TRUE(panel->HitTest(inside));
        // Taken off before the next size puts a new panel on the same screen.
        screen->RemoveChild(panel);
    }
}

TEST_F(SwingFeedbackPanelTest, F1QueuesTheTextScreenOnceAndLeavesTheKeyToOthers) {
    UseDisplay(1024, 768);
    auto* panel = new TCSFeedbackShell(screen, CPoint(560, 560));
    screen->AddChild(panel);
    panel->Enter();
    auto queued = [&] {
        int n = 0;
        // The loop can end only because the call with true takes out the entry it finds. Counting
        // therefore empties the queue, and the next count starts from zero.
        while (root->FindState(198, true) >= 0)
            ++n;
        return n;
    };
    KeyboardInput up{WM_KEYUP, 0, 0x70};
    // OnKey answers false in every case, even when it acts, so that the key goes on to the other
    // panels.
    EXPECT_FALSE(panel->OnKey(&up));
    EXPECT_EQ(queued(), 0) << "hidden panel";
    panel->SlideIn(0);
    KeyboardInput down{WM_KEYDOWN, 0, 0x70};
    KeyboardInput other{WM_KEYUP, 0, 0x71};
    EXPECT_FALSE(panel->OnKey(&down));
    EXPECT_FALSE(panel->OnKey(&other));
    EXPECT_FALSE(panel->OnKey(&up));
    // A second release while the first request still waits must not add another, so four keys
    // leave one entry.
    EXPECT_FALSE(panel->OnKey(&up));
    EXPECT_EQ(queued(), 1);
}

} // namespace
} // namespace hudtest
