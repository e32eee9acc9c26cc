// The golfer's body in a watched round: he stands at his ball at address, where the player
// sees him (the click on the drawn golfer starts the swing with the shipped method); the swing's
// frames move him from the address through the top of the backswing and impact, where the ball
// leaves, to the finish; he walks to his next shot. Screenshots of each are kept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "frontend/mainmenu/MainMenuShell.h"
#include "interfaces/Body.h"
#include "interfaces/GameCommand.h"
#include "interfaces/Hole.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "libs/engine/GolferDraw.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "program/ProgramFixture.h"
#include "program/ScreenDriver.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

#ifdef VERDANIX_HAVE_SDL
#include <SDL_image.h>
#endif

namespace vxtest {
namespace {

using namespace engine::golfer;

constexpr const char* GolferCourse = "{2D41E4CD-370D-48CB-87AF-E1B2A784A42E}";

#ifdef VERDANIX_HAVE_SDL
// How many pixels of the rectangle differ between two screenshots.
int PixelsChanged(const std::filesystem::path& a, const std::filesystem::path& b, const CRect& rect) {
    SDL_Surface* first = IMG_Load(a.string().c_str());
    SDL_Surface* second = IMG_Load(b.string().c_str());
    int changed = 0;
    if (first && second) {
        SDL_Surface* x = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* y = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_RGBA32, 0);
        for (int py = std::max(0, static_cast<int>(rect.top)); py < std::min(x->h, static_cast<int>(rect.bottom)); ++py)
            for (int px = std::max(0, static_cast<int>(rect.left)); px < std::min(x->w, static_cast<int>(rect.right)); ++px) {
                const auto* p = static_cast<const Uint8*>(x->pixels) + py * x->pitch + px * 4;
                const auto* q = static_cast<const Uint8*>(y->pixels) + py * y->pitch + px * 4;
                changed += std::memcmp(p, q, 3) != 0;
            }
        SDL_FreeSurface(x);
        SDL_FreeSurface(y);
    }
    if (first)
        SDL_FreeSurface(first);
    if (second)
        SDL_FreeSurface(second);
    return changed;
}
#endif

class GolferBodyTest : public ScreenTest {
protected:
    GameLevelShell* Level() {
        SessionShell* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        return session ? session->GetLevelShell() : nullptr;
    }
    PlayerControlShell* Ash() {
        GameLevelShell* level = Level();
        return level && !level->GetGameList().empty() ? level->GetGameList().front()->GetPlayerControl(0) : nullptr;
    }
    // The milliseconds since the body's motion began.
    static DWORD MotionTime(const BodyC& body) { return GetTickCount() - body.GetMotionTick(); }
    V3 ClubHeadNow(const BodyC& body) {
        Pose pose;
        EXPECT_TRUE(PoseOfBody(*GetGolferModel(), body, pose));
        return ClubHead(*GetGolferModel(), pose);
    }
    // The main camera's view now.
    static CMatrix4 ViewNow() {
        const std::optional<engine::CSceneCamera> view = engine::CSceneCamera::FromRenderer();
        return view ? view->ViewProjection() : CMatrix4{};
    }
    static bool SameView(const CMatrix4& a, const CMatrix4& b) { return std::memcmp(&a, &b, sizeof(CMatrix4)) == 0; }
    // Until the camera comes to rest (the flag holds still with it), so that shots taken then
    // differ only by the golfer.
    bool CameraAtRest() {
        CMatrix4 last = ViewNow();
        int still = 0;
        return RunUntil([&] {
            const CMatrix4 now = ViewNow();
            still = SameView(last, now) ? still + 1 : 0;
            last = now;
            return still >= 3;
        }, 600);
    }
    // Whether any of the rectangle lies on the screen.
    static bool OnScreen(const CRect& r) {
        return !r.IsRectEmpty() && r.right > 0 && r.bottom > 0 && r.left < 1024 && r.top < 768;
    }
    void Shot(const char* name) {
#ifdef VERDANIX_HAVE_SDL
        EXPECT_TRUE(platform::SaveScreenshot((Scratch / name).string())) << name;
        if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
            std::filesystem::copy_file(Scratch / name, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing);
#else
        (void)name;
#endif
    }
    // Ash's one-hole round on the golfer's course, from the main menu until the camera lets him
    // swing: the round's camera, or a failed assertion.
    void StartAshsRound(CameraShell*& camera) {
        ASSERT_NE(GetGolferModel(), nullptr) << "the build made the golfer";
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}}, GolferCourse);
        ASSERT_TRUE(StartRoundFromRoot());
        ASSERT_TRUE(RunUntil([&] {
            camera = Level() ? Level()->GetCamera() : nullptr;
            return Ash() && camera && camera->CanStartSwing();
        }));
    }
    // Ash's round started, he stands still at address and the camera rests: his body.
    void StartAshsRoundAtRest(CameraShell*& camera, BodyC*& body) {
        ASSERT_NO_FATAL_FAILURE(StartAshsRound(camera));
        body = Ash()->GetPlayerCommand().GetPlayer()->GetBody();
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(RunUntil([&] { return body->IsIdle() && MotionTime(*body) > BlendMilliseconds; }));
        ASSERT_TRUE(CameraAtRest());
    }
};

} // namespace

TEST_F(GolferBodyTest, TheGolferAddressesSwingsWhereThePlayerSeesHimAndWalksOn) {
    CameraShell* camera = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAshsRound(camera));
    CPlayer* ash = Ash()->GetPlayerCommand().GetPlayer();
    ASSERT_NE(ash, nullptr);
    BodyC* body = ash->GetBody();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(RunUntil([&] { return body->IsIdle() && MotionTime(*body) > BlendMilliseconds; }));

    // At address: the club at the ball, the golfer drawn where his rectangle says.
    EXPECT_EQ(body->GetMotion(), MotionStance);
    const APosition ball = ash->GetBallPosition()->GetLocation();
    EXPECT_LT(std::hypot(body->GetPosition()->GetLocation().x - ball.x, body->GetPosition()->GetLocation().z - ball.z), 1.0f);
    EXPECT_LT(Length(ClubHeadNow(*body) - V3{0, 1.5f, 0}), 8.0f) << "the club head rests behind the ball";
    ASSERT_TRUE(CameraAtRest());
    // Where the round's scene is drawn in 3D, the golfer is in it.
    const bool inScene = RoundGolfersDrawn();
    const CRect drawn = body->GetMainDirtyRect();
    ASSERT_FALSE(drawn.IsRectEmpty());
    EXPECT_GT(drawn.Height(), 40) << "a golfer a player can see and point at";
    EXPECT_TRUE(drawn.left >= 0 && drawn.top >= 0 && drawn.right <= 1024 && drawn.bottom <= 768);
    Shot("address.png");
#ifdef VERDANIX_HAVE_SDL
    if (inScene) {
    body->Hide(true);
    RunFrames(1);
    Shot("hidden.png");
    body->Hide(false);
    RunFrames(1);
    // The drawn golfer covers a good share of his rectangle, and nothing of him shows beyond it.
    const int inside = PixelsChanged(Scratch / "address.png", Scratch / "hidden.png", drawn);
    EXPECT_GT(inside, drawn.Width() * drawn.Height() / 8);
    EXPECT_EQ(PixelsChanged(Scratch / "address.png", Scratch / "hidden.png", CRect(0, 0, 1024, 768)), inside);
    }
#endif

    // A click on the drawn golfer starts the swing (the shipped golfer's method).
    const POINT on = drawn.CenterPoint();
    MoveMouse(on);
    RunFrames(2);
    EXPECT_EQ(GetCursor(), CameraShell::GetSwingCursor());
    Click(on);
    ASSERT_TRUE(RunUntil([&] { return body->GetMotion() >= MotionSwingDriver; }, 200));
    CGolfBall* golfBall = ash->GetGolfBall();
    ASSERT_NE(golfBall, nullptr);
    struct Sample {
        DWORD At;
        const char* Shot;
        V3 Head;
        APosition Ball;
        float Hands = 0;
        CRect Drawn;
        CMatrix4 View;
    };
    Sample samples[] = {{SwingImpactMilliseconds - 230, "top.png", {}, {}, 0, {}, {}},
                        {SwingImpactMilliseconds - 40, nullptr, {}, {}, 0, {}, {}},
                        {SwingImpactMilliseconds + 60, nullptr, {}, {}, 0, {}, {}},
                        {SwingMilliseconds, "finish.png", {}, {}, 0, {}, {}}};
    for (Sample& s : samples) {
        ASSERT_TRUE(RunUntil([&] { return MotionTime(*body) >= s.At; }, 400));
        s.Head = ClubHeadNow(*body);
        Pose pose;
        ASSERT_TRUE(PoseOfBody(*GetGolferModel(), *body, pose));
        V3 joints[BoneCount];
        M3 frames[BoneCount];
        PoseJoints(*GetGolferModel(), pose, joints, frames);
        s.Hands = joints[LHand].x;
        s.Ball = golfBall->GetPosition().GetLocation();
        s.Drawn = body->GetMainDirtyRect();
        s.View = ViewNow();
        if (s.Shot)
            Shot(s.Shot);
    }
    EXPECT_GT(samples[0].Head.y, 30.0f) << "the club is up at the top of the backswing";
    // The camera stays on the golfer, who fills a good share of the screen, until the club meets
    // the ball; then it follows the shot.
    for (int i : {0, 1})
        EXPECT_GT(samples[i].Drawn.Height(), 768 / 4) << "the golfer framed while he swings, sample " << i;
    EXPECT_TRUE(SameView(samples[0].View, samples[1].View)) << "the view holds through the downswing";
    EXPECT_FALSE(SameView(samples[1].View, samples[3].View)) << "and leaves with the ball";
    EXPECT_GT(samples[0].Hands, samples[3].Hands + 5.0f) << "the hands go back, then through toward the target";
    EXPECT_GT(samples[3].Head.y, 30.0f) << "and up to the finish";
    // The ball waits for the club and leaves as it meets it.
    EXPECT_LT(std::hypot(samples[1].Ball.x - ball.x, samples[1].Ball.z - ball.z), 1.0f);
    EXPECT_GT(std::hypot(samples[2].Ball.x - ball.x, samples[2].Ball.z - ball.z) + std::fabs(samples[2].Ball.y - ball.y), 1.0f);

    // He walks to his ball and takes his stance there; the camera turns to him on the way, and
    // he is in view through the end of his walk and framed as he arrives.
    ASSERT_TRUE(RunUntil([&] { return body->GetMotion() == MotionWalk; }, 6000));
    DWORD seenSince = 0;
    bool seen = false, walkShot = false;
    ASSERT_TRUE(RunUntil([&] {
        const bool inView = OnScreen(body->GetMainDirtyRect());
        if (inView && !seen)
            seenSince = GetTickCount();
        seen = inView;
        if (seen && !walkShot && GetTickCount() - seenSince >= 700) {
            walkShot = true;
            Shot("walk.png");
        }
        return body->GetMotion() != MotionWalk;
    }, 4000));
    EXPECT_TRUE(seen) << "seen arriving";
    EXPECT_GE(GetTickCount() - seenSince, 1000u) << "and seen walking up to his ball";
    EXPECT_GT(body->GetMainDirtyRect().Height(), 768 / 4) << "framed at his ball";
    Shot("arrival.png");
    ASSERT_TRUE(RunUntil([&] { return body->GetMotion() == MotionStance && body->IsIdle(); }, 3000));
    const APosition next = ash->GetBallPosition()->GetLocation();
    EXPECT_LT(std::hypot(body->GetPosition()->GetLocation().x - next.x, body->GetPosition()->GetLocation().z - next.z), 1.0f);
    EXPECT_GT(std::hypot(next.x - ball.x, next.z - ball.z), 36.0f * 20.0f);

    // A putt: his ball put on the green twenty feet from the hole and his next turn started there,
    // he walks on and takes the putter; the click on him putts, the camera on him as he strokes.
    PlayerControlShell* control = Ash();
    const APosition pin = *CGameCommand(control->GetGameId()).GetHole(0)->PinPosition();
    Position green;
    for (int side = 0; side < 16 && !green.OnGreen(); ++side) {
        const float bearing = static_cast<float>(side) * 0.3927f;
        green = Position(APosition(pin.x + std::sin(bearing) * 240.0f, pin.y, pin.z + std::cos(bearing) * 240.0f));
        green.UpdatePositionDC(green.x, green.z, 0x70000000);
    }
    ASSERT_TRUE(green.OnGreen());
    control->GetPlayerCommand().MoveBall(&green);
    while (control->FindState(PCSHELL_NEXTTURN, true) >= 0) {
    }
    control->AddStateFront(PCSHELL_NEXTTURN);
    ASSERT_TRUE(RunUntil([&] { return control->GetState() == PCSHELL_NEWTURN; }, 1000));
    ASSERT_TRUE(RunUntil([&] {
        return camera->CanStartSwing() && body->GetMotion() == MotionStance && body->IsIdle() &&
               MotionTime(*body) > BlendMilliseconds;
    }, 6000));
    ASSERT_TRUE(CameraAtRest());
    const CRect atPutt = body->GetMainDirtyRect();
    ASSERT_TRUE(OnScreen(atPutt));
    Click(atPutt.CenterPoint());
    ASSERT_TRUE(RunUntil([&] { return body->GetMotion() >= MotionSwingDriver; }, 200));
    EXPECT_EQ(body->GetMotion(), MotionPutt);
    ASSERT_TRUE(RunUntil([&] { return MotionTime(*body) >= SwingImpactMilliseconds - 100; }, 400));
    EXPECT_GT(body->GetMainDirtyRect().Height(), 768 / 4) << "the golfer framed as he putts";
    Shot("putt.png");
}

// The pointer's shape follows what comes under it without a move: resting on the golfer it is the
// swing cursor; the caddie book opened with the keys over him takes it, and once the book is closed
// (the pointer never moved) it is the swing cursor again on the next frames.
TEST_F(GolferBodyTest, ThePointersShapeFollowsWhatComesUnderItWithoutAMove) {
    CameraShell* camera = nullptr;
    BodyC* body = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAshsRoundAtRest(camera, body));
    const POINT on = body->GetMainDirtyRect().CenterPoint();
    MoveMouse(on);
    RunFrames(2);
    ASSERT_EQ(GetCursor(), CameraShell::GetSwingCursor());

    platform::InjectKey(VK_CONTROL, true);
    PressKey('B');
    RunFrames(1);
    platform::InjectKey(VK_CONTROL, false);
    ASSERT_TRUE(RunUntil([&] { return GetFocusShell() != nullptr; }, 400));
    RunFrames(2);
    EXPECT_NE(GetCursor(), CameraShell::GetSwingCursor()) << "the book is under the pointer";
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return GetFocusShell() == nullptr; }, 200));
    EXPECT_TRUE(RunUntil([&] { return GetCursor() == CameraShell::GetSwingCursor(); }, 3))
        << "the golfer is under the still pointer again";
}

// Nor does a still pointer wait for a move once the golfer walks under it: the pointer rests on
// him as he walks up to his next shot in view, when he cannot swing; once he is at his ball and
// may swing, the swing cursor shows within a few frames.
TEST_F(GolferBodyTest, ThePointersShapeFollowsTheGolferWalkingUnderAStillPointer) {
    CameraShell* camera = nullptr;
    BodyC* body = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAshsRoundAtRest(camera, body));
    Click(body->GetMainDirtyRect().CenterPoint());
    ASSERT_TRUE(RunUntil([&] { return body->GetMotion() == MotionWalk; }, 6000));
    DWORD seenSince = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (!OnScreen(body->GetMainDirtyRect()))
            seenSince = 0;
        else if (!seenSince)
            seenSince = GetTickCount();
        return seenSince && GetTickCount() - seenSince >= 700;
    }, 4000)) << "seen walking up";
    ASSERT_EQ(body->GetMotion(), MotionWalk);
    MoveMouse(body->GetMainDirtyRect().CenterPoint());
    RunFrames(1);
    ASSERT_NE(GetCursor(), CameraShell::GetSwingCursor()) << "he cannot swing on his way";
    PlayerCommand& ash = Ash()->GetPlayerCommand();
    ASSERT_TRUE(RunUntil([&] { return camera->CanStartSwing() && ash.AtBallPosition(); }, 3000));
    EXPECT_TRUE(RunUntil([&] { return GetCursor() == CameraShell::GetSwingCursor(); }, 12))
        << "the golfer is under the still pointer";
}

} // namespace vxtest
