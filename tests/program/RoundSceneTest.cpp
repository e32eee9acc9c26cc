// The round on screen: a watched round on a generated course shows the current hole from above
// in headless screenshots. The colour at sample points is the area of the lie the engine
// computes there; the pin, the ball and the aim line are where the engine's positions project;
// everything else on screen draws over the scene; after a shot its flight is drawn, and the
// view follows the ball while it flies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/ScreenFactory.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/SceneDraw.h"
#include "libs/engine/SwingModel.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "program/ProgramFixture.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

#ifdef VERDANIX_HAVE_SDL
#include <SDL_image.h>
#endif

namespace vxtest {
namespace {

// A generated stock course.
constexpr const char* SceneCourse = "{2D41E4CD-370D-48CB-87AF-E1B2A784A42E}";
constexpr RECT kDesign{0, 0, 1024, 768};

bool IsShape(const platform::DrawItem& item) {
    return item.Kind == platform::DrawItemKind::Polygon || item.Kind == platform::DrawItemKind::Circle ||
           item.Kind == platform::DrawItemKind::Line;
}

bool DrawsLineOf(COLORREF colour) {
    for (const platform::DrawItem& item : platform::GetDrawList().Items)
        if (item.Kind == platform::DrawItemKind::Line && item.Fill == colour && item.Points.size() >= 2)
            return true;
    return false;
}

#ifdef VERDANIX_HAVE_SDL
// The frame as a screenshot draws it, read back.
class CScreenshot {
public:
    explicit CScreenshot(const std::filesystem::path& png) {
        EXPECT_TRUE(platform::SaveScreenshot(png.string()));
        if (SDL_Surface* loaded = IMG_Load(png.string().c_str())) {
            m_Surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~CScreenshot() {
        if (m_Surface)
            SDL_FreeSurface(m_Surface);
    }
    bool Ok() const { return m_Surface && m_Surface->w == 1024 && m_Surface->h == 768; }
    COLORREF At(float x, float y) const {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (!m_Surface || px < 0 || py < 0 || px >= m_Surface->w || py >= m_Surface->h)
            return platform::kNoColor;
        const auto* row = static_cast<const Uint8*>(m_Surface->pixels) + py * m_Surface->pitch;
        return RGB(row[px * 4], row[px * 4 + 1], row[px * 4 + 2]);
    }

private:
    SDL_Surface* m_Surface = nullptr;
};
#endif

class RoundSceneTest : public ProgramTest {
protected:

    // A watched stroke-play hole on a generated course for one human golfer, up to the
    // golfer's first turn.
    PlayerControlShell* StartWatchedHole() {
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}}, SceneCourse);
        if (!StartRoundFromRoot())
            return nullptr;
        m_Session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        if (!m_Session)
            return nullptr;
        PlayerControlShell* ash = nullptr;
        RunUntil([&] {
            GameLevelShell* level = m_Session->GetLevelShell();
            if (level && !level->GetGameList().empty())
                ash = level->GetGameList().front()->GetPlayerControl(0);
            return ash && ash->GetState() == PCSHELL_WAITTURN;
        });
        return ash;
    }

    SessionShell* m_Session = nullptr;
};

} // namespace

TEST_F(RoundSceneTest, TheHoleIsDrawnUnderTheRoundAndFollowsTheShot) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    PlayerControlShell* ash = StartWatchedHole();
    ASSERT_NE(ash, nullptr);
    ASSERT_TRUE(RunFrames(3));
    const int gameId = ash->GetGameId();

    engine::SceneContent content;
    ASSERT_TRUE(engine::GetSceneContent(gameId, -1, content));
    ASSERT_NE(content.Hole, nullptr);
    ASSERT_EQ(content.Golfers.size(), 1u);
    const APosition ball = content.Golfers[0].Ball;
    // The view stands where the round's main camera centred the scene it drew.
    APosition centre;
    Camera* mainCamera = CGolfKernel::GetKernel()->CameraManager()->GetCamera(0);
    ASSERT_NE(mainCamera, nullptr);
    ASSERT_TRUE(mainCamera->GetSceneCentre(centre));
    const engine::CSceneProjection projection(*content.Hole, kDesign, centre);

    // The scene comes first; whatever else is on screen draws over it.
    const std::vector<platform::DrawItem>& items = platform::GetDrawList().Items;
    std::size_t lastShape = 0, firstOther = items.size();
    bool anyShape = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (IsShape(items[i])) {
            lastShape = i;
            anyShape = true;
        } else if (items[i].Kind != platform::DrawItemKind::Rectangle && firstOther == items.size()) {
            firstOther = i;
        }
    }
    ASSERT_TRUE(anyShape) << "the hole is drawn";
    EXPECT_LT(lastShape, firstOther);
    ASSERT_TRUE(DrawsLineOf(engine::SceneAimColour)) << "the aim line";
    EXPECT_FALSE(DrawsLineOf(engine::SceneTraceColour)) << "no shot yet";

#ifdef VERDANIX_HAVE_SDL
    {
        const CScreenshot shot(Scratch / "tee.png");
        ASSERT_TRUE(shot.Ok());
        // Sample points away from area edges and from whatever covers the scene.
        auto covered = [&](float x, float y) {
            for (const platform::DrawItem& item : items) {
                if (IsShape(item) || (item.Kind == platform::DrawItemKind::Rectangle && item.Rect == kDesign))
                    continue;
                const RECT& r = item.Rect;
                if (x >= r.left - 2 && x < r.right + 2 && y >= r.top - 2 && y < r.bottom + 2)
                    return true;
            }
            return false;
        };
        platform::DrawPoint ballAt, pinAt;
        const float reach = std::min(content.AimDistance, 120.0f * engine::InchesPerYard);
        platform::DrawPoint aimAt;
        ASSERT_TRUE(projection.ToScreen(APosition(ball.x + std::sin(content.AimHeading) * reach, ball.y,
                                                  ball.z + std::cos(content.AimHeading) * reach),
                                        aimAt));
        ASSERT_TRUE(projection.ToScreen(ball, ballAt));
        ASSERT_TRUE(projection.ToScreen(content.Pin, pinAt));
        int checked = 0;
        for (float py = 10.0f; py < 768.0f; py += 29.0f) {
            for (float px = 10.0f; px < 1024.0f; px += 29.0f) {
                if (covered(px, py) || std::hypot(px - ballAt.X, py - ballAt.Y) < 30.0f ||
                    std::hypot(px - pinAt.X, py - pinAt.Y) < 40.0f)
                    continue;
                float x = 0.0f, z = 0.0f;
                projection.ToWorld(px + 0.5f, py + 0.5f, x, z);
                const DWORD lie = engine::LieAt(*content.Hole, x, z);
                bool inside = true;
                for (const auto& [ox, oy] : {std::pair(-3.0f, -3.0f), std::pair(3.0f, 3.0f), std::pair(-3.0f, 3.0f),
                                             std::pair(3.0f, -3.0f)}) {
                    float nx = 0.0f, nz = 0.0f;
                    projection.ToWorld(px + 0.5f + ox, py + 0.5f + oy, nx, nz);
                    inside = inside && engine::LieAt(*content.Hole, nx, nz) == lie;
                }
                // The aim line crosses some samples.
                if (!inside || shot.At(px, py) == engine::SceneAimColour)
                    continue;
                ++checked;
                EXPECT_EQ(shot.At(px, py), engine::SceneColourOfLie(lie)) << px << "," << py;
            }
        }
        EXPECT_GT(checked, 300);
        EXPECT_EQ(shot.At(ballAt.X, ballAt.Y), engine::SceneBallColour);
        if (!covered(pinAt.X + 4.0f, pinAt.Y - 23.0f)) {
            EXPECT_EQ(shot.At(pinAt.X + 4.0f, pinAt.Y - 23.0f), engine::SceneFlagColour);
        }

        if (!covered(aimAt.X, aimAt.Y)) {
            EXPECT_EQ(shot.At(aimAt.X, aimAt.Y), engine::SceneAimColour);
        }
    }
#endif

    // The shot: while the ball flies its flight is drawn and the view follows the camera's target
    // (the ball or where it lands) away from where it stood at the tee; at rest the flight stays
    // drawn.
    bool swung = false, sawTraceInFlight = false;
    int followed = 0, flying = 0;
    OnFrame = [&](std::uint64_t) {
        if (!swung) {
            if (ash->GetState() == PCSHELL_WAITTURN) {
                while (ash->FindState(PCSHELL_NEXTTURN, true) >= 0) {
                }
                ash->AddStateFront(PCSHELL_NEXTTURN);
            }
            // The swing camera's click: the golfer's own swing step.
            if (ash->GetState() == PCSHELL_PRESHOT) {
                swung = true;
                ash->RunState(PCSHELL_SWING);
            }
            return;
        }
        engine::SceneContent now;
        if (!ash->GetPlayerCommand().IsBallInFlight() || !engine::GetSceneContent(gameId, -1, now) ||
            now.Golfers.empty())
            return;
        ++flying;
        sawTraceInFlight = sawTraceInFlight || DrawsLineOf(engine::SceneTraceColour);
        APosition viewNow;
        if (mainCamera->GetSceneCentre(viewNow) &&
            std::hypot(viewNow.x - centre.x, viewNow.z - centre.z) > 5.0f * engine::InchesPerYard)
            ++followed;
    };
    ASSERT_TRUE(RunUntil([&] { return flying > 0 && !ash->GetPlayerCommand().IsBallInFlight(); }, 4000));
    OnFrame = nullptr;
    EXPECT_GT(flying, 30) << "the flight takes a while on the clock";
    EXPECT_TRUE(sawTraceInFlight);
    EXPECT_GT(followed, flying / 3) << "the view followed the shot";
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(DrawsLineOf(engine::SceneTraceColour)) << "the flight stays drawn at rest";
}

} // namespace vxtest
