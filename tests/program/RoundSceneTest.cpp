// The round on screen: a watched round on a generated course is seen through the round's main
// camera in 3D, in headless screenshots. From the tee the sky stands above the horizon and the
// ground below it has the colour of the engine's lie at the point each pixel shows (a click there
// maps back to that point); in flight and at the landing the ball shows where it projects; the
// frame is made only when something looks at it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenFactory.h"
#include "ingame/InterfaceControlShell.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/Course.h"
#include "interfaces/GameManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Body.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/WavingFlag.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/HoleScene.h"
#include "libs/engine/SwingModel.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "program/ProgramFixture.h"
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

// A generated stock course.
constexpr const char* SceneCourse = "{2D41E4CD-370D-48CB-87AF-E1B2A784A42E}";
constexpr float kYd = engine::InchesPerYard;

// The round's scene item of the list: the triangles made when looked at.
const platform::DrawItem* SceneItem() {
    for (const platform::DrawItem& item : platform::GetDrawList().Items)
        if (item.Kind == platform::DrawItemKind::Triangles && item.CornerSource)
            return &item;
    return nullptr;
}

// Whether a pixel is under something drawn over the scene (a panel, a text, a picture).
bool Covered(float x, float y) {
    for (const platform::DrawItem& item : platform::GetDrawList().Items) {
        if (item.Kind != platform::DrawItemKind::Rectangle && item.Kind != platform::DrawItemKind::Image &&
            item.Kind != platform::DrawItemKind::Text)
            continue;
        const RECT& r = item.Rect;
        if (r.right - r.left >= 1024 && r.bottom - r.top >= 768)
            continue; // the screen's own background
        if (x >= r.left - 2 && x < r.right + 2 && y >= r.top - 2 && y < r.bottom + 2)
            return true;
    }
    return false;
}

int ColourDistance(COLORREF a, COLORREF b) {
    return std::max({std::abs(platform::RedOf(a) - platform::RedOf(b)), std::abs(platform::GreenOf(a) - platform::GreenOf(b)),
                     std::abs(platform::BlueOf(a) - platform::BlueOf(b))});
}

// The lie colour a ground pixel shows: the one it is nearest to, lit within the ground's band
// (slopes and mowing stripes) by the sky's brightness.
COLORREF GroundClass(COLORREF pixel, float brightness) {
    static constexpr DWORD lies[] = {Lie_InWater, Lie_InBunker, Lie_OnGreen, Lie_OnFringe, Lie_InFairway,
                                     Lie_OnTeeBox, Lie_OutOfBounds, 0};
    COLORREF best = platform::kNoColor;
    int bestDistance = 1 << 30;
    for (const DWORD lie : lies) {
        const COLORREF colour = engine::SceneColourOfLie(lie);
        for (float light = 0.86f; light <= 1.07f; light += 0.01f) {
            const int d = ColourDistance(pixel, engine::ShadeColour(colour, light * brightness));
            if (d < bestDistance) {
                bestDistance = d;
                best = colour;
            }
        }
    }
    return bestDistance <= 6 ? best : platform::kNoColor;
}

// Whether a pixel has a colour of the sky between its horizon and its zenith.
bool IsSky(COLORREF pixel, const engine::SceneSky& sky) {
    for (int i = 0; i <= 50; ++i) {
        const float t = static_cast<float>(i) / 50.0f;
        const auto mix = [t](BYTE a, BYTE b) { return static_cast<BYTE>(a + (b - a) * t + 0.5f); };
        const COLORREF c = RGB(mix(platform::RedOf(sky.Horizon), platform::RedOf(sky.Zenith)),
                               mix(platform::GreenOf(sky.Horizon), platform::GreenOf(sky.Zenith)),
                               mix(platform::BlueOf(sky.Horizon), platform::BlueOf(sky.Zenith)));
        if (ColourDistance(pixel, c) <= 6)
            return true;
    }
    return false;
}

#ifdef VERDANIX_HAVE_SDL
// The frame as a screenshot draws it, read back.
class CScreenshot {
public:
    explicit CScreenshot(const std::filesystem::path& png) {
        EXPECT_TRUE(platform::SaveScreenshot(png.string()));
        if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
            std::filesystem::copy_file(png, std::filesystem::path(keep) / png.filename(), std::filesystem::copy_options::overwrite_existing);
        if (SDL_Surface* loaded = IMG_Load(png.string().c_str())) {
            m_Surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~CScreenshot() {
        if (m_Surface)
            SDL_FreeSurface(m_Surface);
    }
    CScreenshot(const CScreenshot&) = delete;
    CScreenshot& operator=(const CScreenshot&) = delete;
    bool Ok() const { return m_Surface && m_Surface->w == 1024 && m_Surface->h == 768; }
    COLORREF At(float x, float y) const {
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (!m_Surface || px < 0 || py < 0 || px >= m_Surface->w || py >= m_Surface->h)
            return platform::kNoColor;
        const auto* row = static_cast<const Uint8*>(m_Surface->pixels) + py * m_Surface->pitch;
        return RGB(row[px * 4], row[px * 4 + 1], row[px * 4 + 2]);
    }
    // Whether a white pixel (a ball) lies within a few pixels of the point.
    bool WhiteNear(float x, float y, int reach = 3) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (ColourDistance(At(x + static_cast<float>(dx), y + static_cast<float>(dy)), RGB(0xFF, 0xFF, 0xFF)) <= 0x1C)
                    return true;
        return false;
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
    // The turn comes at once; true at the pre-shot view with the camera at rest.
    bool ToPreShot(PlayerControlShell* ash) {
        if (!RunUntil([&] {
                if (ash->GetState() == PCSHELL_WAITTURN && ash->FindState(PCSHELL_NEXTTURN, true) < 0)
                    ash->AddStateFront(PCSHELL_NEXTTURN);
                return ash->GetState() == PCSHELL_PRESHOT;
            }))
            return false;
        return RestCamera();
    }
    // Runs until the renderer's view stays the same for a few frames.
    bool RestCamera() {
        CMatrix4 last;
        int still = 0;
        return RunUntil([&] {
            const std::optional<engine::CSceneCamera> camera = engine::CSceneCamera::FromRenderer();
            if (!camera)
                return false;
            still = std::memcmp(&last, &camera->ViewProjection(), sizeof(CMatrix4)) == 0 ? still + 1 : 0;
            last = camera->ViewProjection();
            return still >= 3;
        }, 600);
    }
    engine::SceneSky Sky(int gameId) {
        CGolfGame* game = CGolfKernel::GetKernel()->GameManager()->GetGame(gameId);
        const CGameSettings* settings = game ? game->Settings() : nullptr;
        return engine::SceneSkyFor(settings ? static_cast<int>(settings->TimeOfDay()) : 1,
                                   settings ? static_cast<int>(settings->WeatherSelection()) : 0);
    }

    SessionShell* m_Session = nullptr;
};

} // namespace

// From the tee: the main camera's picture is the 3D scene, made only when looked at; the sky above
// the horizon, below it the ground in the colour of the lie where each pixel's ray meets it (so a
// click maps back to the ground, within a yard at 100 yards); the ball in flight and at its
// landing where it projects, the views changing as the camera follows the shot.
TEST_F(RoundSceneTest, TheRoundIsSeenThroughTheMainCameraFromTheTeeToTheLanding) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    PlayerControlShell* ash = StartWatchedHole();
    ASSERT_NE(ash, nullptr);
    ASSERT_TRUE(ToPreShot(ash));
    const int gameId = ash->GetGameId();
    engine::SceneContent content;
    ASSERT_TRUE(engine::GetSceneContent(gameId, -1, content));
    ASSERT_NE(content.Hole, nullptr);
    ASSERT_EQ(content.Golfers.size(), 1u);
    const APosition ball = content.Golfers[0].Ball;
    const std::optional<engine::CSceneCamera> camera = engine::CSceneCamera::FromRenderer();
    ASSERT_TRUE(camera.has_value());

    // The scene is drawn first, and nobody has made its triangles yet: only the view, the
    // hole's things and the golfers' poses were kept.
    const platform::DrawItem* scene = SceneItem();
    ASSERT_NE(scene, nullptr) << "the round's main camera draws the 3D scene";
    for (const platform::DrawItem& item : platform::GetDrawList().Items) {
        if (&item == scene)
            break;
        EXPECT_EQ(item.Kind, platform::DrawItemKind::Rectangle) << "only the background is under the scene";
    }
    engine::ForgetHoleScene();
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(engine::GetLastSceneTriangles(), 0u) << "frames nobody painted made no triangles";
    EXPECT_LT(engine::GetRoundSceneMemory(), 64u * 1024u) << "nor the hole's ground";
    CPlayer* player = ash->GetPlayerCommand().GetPlayer();
    ASSERT_TRUE(player && player->GetBody());
    CRect golfer = player->GetBody()->GetMainDirtyRect();
    EXPECT_GT(golfer.Height(), 40) << "the golfer stands in the view";
    golfer.InflateRect(12, 12);

    // A click maps back to the ground: the ground point shown about 100 yards off (the first the
    // ray meets down the middle of the view) projects to a pixel whose click finds it again,
    // within a yard, on the course's ground.
    {
        APosition hundred;
        bool found = false;
        for (float py = 0.0f; py < 768.0f && !found; py += 1.0f) {
            APosition ground;
            found = engine::RoundGroundUnder(512.0f, py, ground) &&
                    std::hypot(ground.x - camera->Eye().x, ground.z - camera->Eye().z) <= 100.0f * kYd;
            if (found)
                hundred = ground;
        }
        ASSERT_TRUE(found) << "ground 100 yards off is in view";
        CCourse* course = CGolfKernel::GetKernel()->GameManager()->GetGame(gameId)->Course();
        ASSERT_NE(course, nullptr);
        EXPECT_NEAR(hundred.y, course->GetTerrainHeight(hundred.x, hundred.z, 0, static_cast<FlagOp>(0), 0, nullptr, nullptr), 6.0f)
            << "on the course's ground";
        for (const auto& [dx, dz] : {std::pair(0.0f, 0.0f), std::pair(3.0f, 0.0f), std::pair(-4.0f, 2.0f)}) {
            const APosition point(hundred.x + dx * kYd, 0.0f, hundred.z + dz * kYd);
            const APosition onGround(point.x, course->GetTerrainHeight(point.x, point.z, 0, static_cast<FlagOp>(0), 0, nullptr, nullptr),
                                     point.z);
            platform::DrawPoint at;
            ASSERT_TRUE(camera->ToScreen(onGround, at));
            APosition ground;
            ASSERT_TRUE(engine::RoundGroundUnder(at.X, at.Y, ground));
            EXPECT_LT(std::hypot(ground.x - onGround.x, ground.z - onGround.z), 1.0f * kYd) << at.X << "," << at.Y;
        }
        APosition none;
        EXPECT_FALSE(engine::RoundGroundUnder(std::nanf(""), 300.0f, none));
        EXPECT_FALSE(engine::RoundGroundUnder(512.0f, 1.0f, none)) << "the sky meets no ground";
    }

#ifdef VERDANIX_HAVE_SDL
    const engine::SceneSky sky = Sky(gameId);
    const float brightness = [&] {
        const engine::SceneSky reference = engine::SceneSkyFor(1, 0);
        const float flat = sky.Ambient + sky.Sunlight * std::max(sky.Sun.y, 0.0f);
        return std::clamp(flat / (reference.Ambient + reference.Sunlight * reference.Sun.y), 0.3f, 1.2f);
    }();
    {
        const CScreenshot shot(Scratch / "tee.png");
        ASSERT_TRUE(shot.Ok());
        EXPECT_GT(engine::GetLastSceneTriangles(), 2000u) << "the screenshot made the frame's triangles";
        // The horizon, where a level ray far ahead projects.
        const APosition f = camera->Forward();
        const float flat = std::hypot(f.x, f.z);
        ASSERT_GT(flat, 0.3f) << "the tee view looks along the hole";
        platform::DrawPoint horizon;
        ASSERT_TRUE(camera->ToScreen(APosition(camera->Eye().x + f.x / flat * 1.0e6f, camera->Eye().y,
                                               camera->Eye().z + f.z / flat * 1.0e6f), horizon));
        ASSERT_GT(horizon.Y, 60.0f) << "sky shows above the horizon";
        int sky = 0, skyChecked = 0;
        for (float px = 40.0f; px < 1024.0f; px += 47.0f) {
            const float py = horizon.Y * 0.3f;
            if (Covered(px, py))
                continue;
            ++skyChecked;
            sky += IsSky(shot.At(px, py), this->Sky(gameId)) ? 1 : 0;
        }
        ASSERT_GT(skyChecked, 5);
        EXPECT_GE(sky * 4, skyChecked * 3) << "the sky above the horizon (a few trees may rise into it)";

        // The ground: each pixel's colour is that of the lie where its ray meets the ground,
        // sampled away from the edges between areas and from what stands on it (the golfer).
        int checked = 0, matched = 0, fairway = 0;
        for (float py = horizon.Y + 24.0f; py < 768.0f; py += 23.0f) {
            for (float px = 12.0f; px < 1024.0f; px += 23.0f) {
                if (Covered(px, py) || golfer.PtInRect(POINT{static_cast<LONG>(px), static_cast<LONG>(py)}))
                    continue; // the golfer and the ball at his feet
                APosition ground;
                if (!engine::RoundGroundUnder(px + 0.5f, py + 0.5f, ground))
                    continue;
                const DWORD lie = engine::LieAt(*content.Hole, ground.x, ground.z);
                bool inside = true;
                for (const auto& [ox, oz] : {std::pair(-2.0f, -2.0f), std::pair(2.0f, 2.0f), std::pair(-2.0f, 2.0f),
                                             std::pair(2.0f, -2.0f)})
                    inside = inside && engine::SceneColourOfLie(engine::LieAt(*content.Hole, ground.x + ox * kYd,
                                                                              ground.z + oz * kYd)) ==
                                           engine::SceneColourOfLie(lie);
                const COLORREF pixel = shot.At(px, py);
                if (!inside || ColourDistance(pixel, engine::SceneAimColour) < 40)
                    continue;
                ++checked;
                const bool same = GroundClass(pixel, brightness) == engine::SceneColourOfLie(lie);
                matched += same ? 1 : 0;
                fairway += same && (lie & Lie_InFairway) && !(lie & Lie_OnTeeBox) ? 1 : 0;
            }
        }
        EXPECT_GT(checked, 150);
        // Trees off the line of play stand in front of a little of the ground.
        EXPECT_GE(matched * 100, checked * 90) << matched << " of " << checked;
        EXPECT_GT(fairway, 10) << "fairway where the fairway projects";
    }
#endif

    // The shot: the ball in flight and at its landing shows where it projects; the camera follows
    // it, so the picture moves away from the tee's.
    const CMatrix4 teeView = camera->ViewProjection();
    bool tookFlight = false;
    int flying = 0;
    OnFrame = [&](std::uint64_t) {
        engine::SceneContent now;
        if (!ash->GetPlayerCommand().IsBallInFlight() || !engine::GetSceneContent(gameId, -1, now) || now.Golfers.empty())
            return;
        ++flying;
        const APosition b = now.Golfers[0].Ball;
        if (tookFlight || flying < 25 || b.y - ball.y < 15.0f * kYd) // up in the air, off the club
            return;
        tookFlight = true;
        const std::optional<engine::CSceneCamera> view = engine::CSceneCamera::FromRenderer();
        ASSERT_TRUE(view.has_value());
        EXPECT_NE(std::memcmp(&teeView, &view->ViewProjection(), sizeof(CMatrix4)), 0) << "the camera follows the flight";
#ifdef VERDANIX_HAVE_SDL
        const CScreenshot shot(Scratch / "flight.png");
        platform::DrawPoint at;
        if (view->ToScreen(APosition(b.x, b.y + 0.84f, b.z), at) && at.X > 4 && at.Y > 4 && at.X < 1020 && at.Y < 764 &&
            !Covered(at.X, at.Y)) {
            EXPECT_TRUE(shot.WhiteNear(at.X, at.Y)) << "the ball in flight at " << at.X << "," << at.Y;
        } else {
            ADD_FAILURE() << "the flight camera keeps the ball in view";
        }
#endif
    };
    ash->RunState(PCSHELL_SWING);
    ASSERT_TRUE(RunUntil([&] { return flying > 0 && !ash->GetPlayerCommand().IsBallInFlight(); }, 4000));
    OnFrame = nullptr;
    EXPECT_GT(flying, 30) << "the flight takes a while on the clock";
    EXPECT_TRUE(tookFlight);
    ASSERT_TRUE(RestCamera());
#ifdef VERDANIX_HAVE_SDL
    {
        engine::SceneContent now;
        ASSERT_TRUE(engine::GetSceneContent(gameId, -1, now));
        ASSERT_FALSE(now.Golfers.empty());
        const APosition b = now.Golfers[0].Ball;
        EXPECT_GT(std::hypot(b.x - ball.x, b.z - ball.z), 100.0f * kYd);
        const CScreenshot shot(Scratch / "landing.png");
        const std::optional<engine::CSceneCamera> view = engine::CSceneCamera::FromRenderer();
        ASSERT_TRUE(view.has_value());
        platform::DrawPoint at;
        ASSERT_TRUE(view->ToScreen(APosition(b.x, b.y + 0.84f, b.z), at)) << "the landing view shows the ball";
        if (!Covered(at.X, at.Y)) {
            EXPECT_TRUE(shot.WhiteNear(at.X, at.Y)) << "the ball at rest at " << at.X << "," << at.Y;
        }
    }
#endif
}

namespace {

#ifdef VERDANIX_HAVE_SDL
// The brightness the scene lights a level ground with under the game's sky, beside the stock sky's.
float GroundBrightness(const engine::SceneSky& sky) {
    const engine::SceneSky reference = engine::SceneSkyFor(1, 0);
    const float flat = sky.Ambient + sky.Sunlight * std::max(sky.Sun.y, 0.0f);
    return std::clamp(flat / (reference.Ambient + reference.Sunlight * reference.Sun.y), 0.3f, 1.2f);
}

bool IsFlagRed(COLORREF c) {
    return platform::RedOf(c) > 2 * platform::GreenOf(c) + 40 && platform::RedOf(c) > 2 * platform::BlueOf(c) + 40;
}
#endif

// The green grid's shades: its colour toward white or black by up to 60 %, as the green's height
// shades it (every colour the rounding can give, in order).
const std::vector<COLORREF>& GridShades() {
    static const std::vector<COLORREF> shades = [] {
        std::vector<COLORREF> all;
        for (int step = -2000; step <= 2000; ++step) {
            const float shade = static_cast<float>(std::abs(step)) / 2000.0f * 0.6f;
            const float target = step >= 0 ? 255.0f : 0.0f;
            auto channel = [&](BYTE v) { return static_cast<BYTE>(std::lround(v + (target - v) * shade)); };
            all.push_back(RGB(channel(platform::RedOf(engine::SceneGridColour)), channel(platform::GreenOf(engine::SceneGridColour)),
                              channel(platform::BlueOf(engine::SceneGridColour))));
        }
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return shades;
}

// Whether a colour is one of the grid's shades, or within a step of one (a pixel).
bool IsGridShade(COLORREF c, int within = 0) {
    c &= 0xFFFFFF;
    if (within == 0)
        return std::binary_search(GridShades().begin(), GridShades().end(), c);
    return std::any_of(GridShades().begin(), GridShades().end(), [&](COLORREF shade) { return ColourDistance(c, shade) <= within; });
}

// The corners of the round's scene in the green grid's shades.
std::size_t GridCorners() {
    std::size_t corners = 0;
    if (const platform::DrawItem* scene = SceneItem())
        for (const platform::DrawVertex& corner : scene->Corners())
            corners += IsGridShade(corner.Color) ? 1 : 0;
    return corners;
}

// How far apart (summed channels) the lightest and the darkest piece of the grid are drawn.
int GridShadeSpread() {
    int lightest = -1, darkest = 1 << 20;
    if (const platform::DrawItem* scene = SceneItem())
        for (const platform::DrawVertex& corner : scene->Corners())
            if (IsGridShade(corner.Color)) {
                const int sum = platform::RedOf(corner.Color) + platform::GreenOf(corner.Color) + platform::BlueOf(corner.Color);
                lightest = std::max(lightest, sum);
                darkest = std::min(darkest, sum);
            }
    return lightest < 0 ? 0 : lightest - darkest;
}

} // namespace

// The approach and the putt, each from the pre-shot view at rest: the camera stands behind the
// ball looking toward the hole. On the green it has come down to the putt: the pin stands taller,
// the green fills the ground that shows and its grid lies over it (not at the approach), and the
// picture is another. Sample points of the green view have the colour of what stands there: the
// green (or its grid) where the green projects, the pin's white, the flag's red at its top, the
// ball at the golfer's feet.
TEST_F(RoundSceneTest, FromTheApproachToThePuttTheViewComesDownOntoTheGreen) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    PlayerControlShell* ash = StartWatchedHole();
    ASSERT_NE(ash, nullptr);
    const int gameId = ash->GetGameId();
    CGolfGame* game = CGolfKernel::GetKernel()->GameManager()->GetGame(gameId);
    ASSERT_NE(game, nullptr);
    const CCourseHole* hole = game->GetLayout(game->GetHoleNumber());
    ASSERT_NE(hole, nullptr);
    CCourse* course = game->Course();
    ASSERT_NE(course, nullptr);
    const APosition pin = game->PinPosition();
    auto heightAt = [&](float x, float z) {
        return course->GetTerrainHeight(x, z, 0, static_cast<FlagOp>(0), 0, nullptr, nullptr);
    };

    // The approach: a fairway spot 120 to 160 yards from the pin, toward the tee.
    const std::vector<APosition> line = engine::LineOfPlay(*hole);
    ASSERT_FALSE(line.empty());
    std::optional<APosition> approach;
    for (float yards = 130.0f; yards <= 160.0f && !approach; yards += 5.0f)
        for (std::size_t i = line.size() - 1; i > 0 && !approach; --i) {
            // Where the line of play comes within that distance of the pin.
            const APosition& a = line[i - 1];
            const APosition& b = line[i];
            for (float t = 0.0f; t <= 1.0f && !approach; t += 0.02f) {
                const float x = b.x + (a.x - b.x) * t, z = b.z + (a.z - b.z) * t;
                const DWORD lie = engine::LieAt(*hole, x, z);
                if (std::fabs(std::hypot(x - pin.x, z - pin.z) - yards * kYd) < 2.0f * kYd && (lie & Lie_InFairway) &&
                    !(lie & (Lie_OnTeeBox | Lie_InBunker | Lie_InWater)))
                    approach = APosition(x, 0.0f, z);
            }
        }
    ASSERT_TRUE(approach.has_value()) << "a fairway spot for the approach";
    // The putt: eight yards short of the pin on the approach's side, on the green.
    std::optional<APosition> putt;
    const float toApproach = engine::HeadingTo(pin, *approach);
    for (float turn = 0.0f; turn < 3.2f && !putt; turn = turn > 0.0f ? -turn : -turn + 0.2f) {
        const float x = pin.x + std::sin(toApproach + turn) * 8.0f * kYd, z = pin.z + std::cos(toApproach + turn) * 8.0f * kYd;
        if (engine::LieAt(*hole, x, z) & Lie_OnGreen)
            putt = APosition(x, 0.0f, z);
    }
    ASSERT_TRUE(putt.has_value()) << "a green spot eight yards from the pin";

    // The golfer and his ball put down at the spot, as a drop puts them, the panels told of it
    // as after a drop; his next turn starts there.
    CPlayer* player = ash->GetPlayerCommand().GetPlayer();
    ASSERT_NE(player, nullptr);
    auto turnAt = [&](const APosition& spot) {
        const Position ball = engine::PlaceOnHole(*hole, course, spot.x, spot.z);
        if (ball.OnGreen())
            player->SetLastClub(static_cast<char>(engine::Club_Putter));
        player->MovePlayerAndBallToPosition(&ball);
        if (InterfaceControlShell* hud = m_Session->GetLevelShell()->GetInterfaceControl())
            hud->QueueState(InterfaceControlShell::State_Refresh);
        if (!RunUntil([&] { return ash->GetState() == PCSHELL_PRESHOT || ash->GetState() == PCSHELL_WAITTURN; }, 3000))
            return false;
        while (ash->FindState(PCSHELL_NEXTTURN, true) >= 0) {
        }
        ash->AddStateFront(PCSHELL_NEXTTURN);
        return RunUntil([&] { return ash->GetState() == PCSHELL_PRESHOT; }, 3000) && RestCamera();
    };
    const float flagScale = course->GetWavingFlag() ? course->GetWavingFlag()->GetScale() : 1.0f;
    const APosition pinBase(pin.x, heightAt(pin.x, pin.z), pin.z);
    const APosition pinTop(pin.x, pinBase.y + 84.0f * flagScale, pin.z);
    // How tall the pin stands on the screen.
    auto pinPixels = [&](const engine::CSceneCamera& view) {
        platform::DrawPoint base, top;
        return view.ToScreen(pinBase, base) && view.ToScreen(pinTop, top) ? base.Y - top.Y : 0.0f;
    };

    struct View {
        engine::CSceneCamera Camera;
        float PinPixels;
    };
    ASSERT_TRUE(turnAt(*approach));
    std::optional<engine::CSceneCamera> camera = engine::CSceneCamera::FromRenderer();
    ASSERT_TRUE(camera.has_value());
    const View atApproach{*camera, pinPixels(*camera)};
#ifdef VERDANIX_HAVE_SDL
    std::vector<COLORREF> approachPixels;
    {
        const CScreenshot shot(Scratch / "approach.png");
        ASSERT_TRUE(shot.Ok());
        for (float py = 8.0f; py < 768.0f; py += 32.0f)
            for (float px = 8.0f; px < 1024.0f; px += 32.0f)
                approachPixels.push_back(shot.At(px, py));
    }
#endif
    const std::size_t approachGrid = GridCorners();

    ASSERT_TRUE(turnAt(*putt));
    camera = engine::CSceneCamera::FromRenderer();
    ASSERT_TRUE(camera.has_value());
    engine::SceneContent content;
    ASSERT_TRUE(engine::GetSceneContent(gameId, -1, content));
    ASSERT_EQ(content.Golfers.size(), 1u);
    const APosition ball = content.Golfers[0].Ball;
    ASSERT_TRUE(engine::LieAt(*hole, ball.x, ball.z) & Lie_OnGreen);

    // The pre-shot view looks from behind the ball toward the hole, at the approach and the putt.
    for (const auto& [view, at] : {std::pair(atApproach.Camera, *approach), std::pair(*camera, ball)}) {
        const APosition& eye = view.Eye();
        EXPECT_GT(std::hypot(eye.x - pin.x, eye.z - pin.z), std::hypot(at.x - pin.x, at.z - pin.z)) << "behind the ball";
        EXPECT_GT(view.Forward().x * (pin.x - eye.x) + view.Forward().z * (pin.z - eye.z), 0.0f) << "facing the hole";
    }
    EXPECT_GT(std::hypot(camera->Eye().x - atApproach.Camera.Eye().x, camera->Eye().z - atApproach.Camera.Eye().z), 100.0f * kYd)
        << "the camera came down to the green";
    const float greenPin = pinPixels(*camera);
    EXPECT_GT(greenPin, atApproach.PinPixels * 4.0f) << "the pin stands taller from the putt";
    EXPECT_LT(approachGrid, 6u) << "no grid from the fairway (not a piece of it)";
    EXPECT_GT(GridCorners(), 600u) << "the grid over the green when the ball is on it";
    if (hole->Slope.Percent >= 0.5f) {
        EXPECT_GT(GridShadeSpread(), 40) << "the grid reads the green's slope of " << hole->Slope.Percent << " %";
    }

#ifdef VERDANIX_HAVE_SDL
    ASSERT_NE(player->GetBody(), nullptr);
    CRect body = player->GetBody()->GetMainDirtyRect();
    body.InflateRect(6, 6);
    const float brightness = GroundBrightness(Sky(gameId));
    const CScreenshot shot(Scratch / "green.png");
    ASSERT_TRUE(shot.Ok());
    // The pin's white where it stands clear of the golfer and the panels (the aim line runs to
    // its foot, the golfer may stand in front of it below his head).
    platform::DrawPoint base, top;
    ASSERT_TRUE(camera->ToScreen(pinBase, base) && camera->ToScreen(pinTop, top)) << "the pin is in view";
    bool clear = false;
    for (const float up : {0.85f, 0.7f, 0.5f, 0.3f}) {
        const float px = base.X + (top.X - base.X) * up, py = base.Y + (top.Y - base.Y) * up;
        if (clear || Covered(px, py) || body.PtInRect(POINT{static_cast<LONG>(px), static_cast<LONG>(py)}))
            continue;
        clear = true;
        EXPECT_TRUE(shot.WhiteNear(px, py, 2)) << "the pin at " << px << "," << py;
    }
    EXPECT_TRUE(clear) << "some of the pin stands clear between " << base.Y << " and " << top.Y;
    const float midX = (base.X + top.X) / 2.0f;
    // The flag from the pin's top, downwind: red pixels beside it.
    const int reach = static_cast<int>(std::max(greenPin * 0.4f, 8.0f));
    int red = 0;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            red += IsFlagRed(shot.At(top.X + static_cast<float>(dx), top.Y + static_cast<float>(dy))) ? 1 : 0;
    EXPECT_GT(red, 20) << "the flag at the pin's top " << top.X << "," << top.Y;
    // The ball at the golfer's feet (unless the club's head at address stands in front of it).
    platform::DrawPoint at;
    ASSERT_TRUE(camera->ToScreen(APosition(ball.x, ball.y + 0.84f, ball.z), at));
    if (!body.PtInRect(POINT{static_cast<LONG>(at.X), static_cast<LONG>(at.Y)})) {
        EXPECT_TRUE(shot.WhiteNear(at.X, at.Y)) << "the ball at " << at.X << "," << at.Y;
    }

    // The ground: where the green projects, the green's colour (or its grid's over it); more of
    // the ground that shows is green than from the approach.
    int checked = 0, matched = 0, grid = 0;
    std::size_t differ = 0, compared = 0, index = 0;
    for (float py = 8.0f; py < 768.0f; py += 32.0f)
        for (float px = 8.0f; px < 1024.0f; px += 32.0f) {
            const COLORREF before = approachPixels[index++];
            if (Covered(px, py))
                continue;
            ++compared;
            differ += ColourDistance(shot.At(px, py), before) > 12 ? 1 : 0;
        }
    for (float py = 0.0f; py < 768.0f; py += 17.0f)
        for (float px = 4.0f; px < 1024.0f; px += 17.0f) {
            if (Covered(px, py) || body.PtInRect(POINT{static_cast<LONG>(px), static_cast<LONG>(py)}) ||
                std::hypot(px - at.X, py - at.Y) < 12.0f || (std::fabs(px - midX) < reach && py < base.Y + 6.0f && py > top.Y - reach))
                continue;
            APosition ground;
            if (!engine::RoundGroundUnder(px + 0.5f, py + 0.5f, ground))
                continue;
            bool inside = true;
            for (const auto& [ox, oz] : {std::pair(-1.0f, -1.0f), std::pair(1.0f, 1.0f), std::pair(-1.0f, 1.0f), std::pair(1.0f, -1.0f)})
                inside = inside && (engine::LieAt(*hole, ground.x + ox * kYd, ground.z + oz * kYd) & Lie_OnGreen);
            if (!inside || std::hypot(ground.x - pin.x, ground.z - pin.z) < 6.0f)
                continue;
            ++checked;
            const COLORREF pixel = shot.At(px, py);
            const bool isGrid = IsGridShade(pixel, 1);
            grid += isGrid ? 1 : 0;
            matched += isGrid || GroundClass(pixel, brightness) == engine::SceneColourOfLie(Lie_OnGreen) ? 1 : 0;
        }
    EXPECT_GT(checked, 400) << "the green fills much of the view";
    EXPECT_GE(matched * 100, checked * 95) << matched << " of " << checked;
    EXPECT_GT(grid, 0) << "the grid's lines show on it";
    EXPECT_LT(grid * 3, checked) << "between its lines, the green";
    EXPECT_GT(differ * 2, compared) << "another picture than the approach's";
#endif
}

// A ball put down beyond a tree of the hole, so that the tree stands between the view the player
// shoots from and him: with the aim as the caddie set it, and turned 20 degrees (Shift+Right
// twice) to chip out sideways. The drawn frame shows him and the ball at his feet through the
// faded tree: where the trunk crosses him nothing has the trunk's own colour.
TEST_F(RoundSceneTest, AGolferBehindATreeIsSeenThroughItInTheViewHeShootsFrom) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    PlayerControlShell* ash = StartWatchedHole();
    ASSERT_NE(ash, nullptr);
    ASSERT_TRUE(ToPreShot(ash));
    const int gameId = ash->GetGameId();
    CGolfGame* game = CGolfKernel::GetKernel()->GameManager()->GetGame(gameId);
    ASSERT_NE(game, nullptr);
    const CCourseHole* hole = game->GetLayout(game->GetHoleNumber());
    ASSERT_NE(hole, nullptr);
    CCourse* course = game->Course();
    CPlayer* player = ash->GetPlayerCommand().GetPlayer();
    ASSERT_TRUE(player && player->GetBody());
    const engine::SceneSky sky = Sky(gameId);
    // The hole's trees as the round's scene places them.
    const engine::CHoleGround ground(*hole, course, sky);

    // The ball put at the spot and the turn started there, the aim turned by so many presses of
    // Shift+Right (how far the golfer turned kept in turned); true at rest in the view he shoots
    // from.
    float turned = 0.0f;
    auto turnAt = [&](const APosition& spot, int turns) {
        const Position ball = engine::PlaceOnHole(*hole, course, spot.x, spot.z);
        player->MovePlayerAndBallToPosition(&ball);
        if (InterfaceControlShell* hud = m_Session->GetLevelShell()->GetInterfaceControl())
            hud->QueueState(InterfaceControlShell::State_Refresh);
        if (!RunUntil([&] { return ash->GetState() == PCSHELL_PRESHOT || ash->GetState() == PCSHELL_WAITTURN; }, 3000))
            return false;
        while (ash->FindState(PCSHELL_NEXTTURN, true) >= 0) {
        }
        ash->AddStateFront(PCSHELL_NEXTTURN);
        if (!RunUntil([&] { return ash->GetState() == PCSHELL_PRESHOT; }, 3000) || !RestCamera())
            return false;
        InterfaceControlShell* hud = m_Session->GetLevelShell()->GetInterfaceControl();
        if (!hud || !RunUntil([&] { return hud->CanLocalPlayerAim(); }, 3000))
            return false;
        const float before = player->AimAngle();
        for (int i = 0; i < turns; ++i) {
            platform::InjectKey(VK_SHIFT, true);
            platform::InjectKey(VK_RIGHT, true);
            platform::InjectKey(VK_RIGHT, false);
            if (!RunFrames(1))
                return false;
            platform::InjectKey(VK_SHIFT, false);
            // The golfer takes the new aim in his turn's own time.
            const float want = before + static_cast<float>(i + 1) * 10.0f * 3.14159265f / 180.0f;
            if (!RunUntil([&] { return std::fabs(std::remainder(player->AimAngle() - want, 2.0f * 3.14159265f)) < 0.01f; }, 600))
                return false;
        }
        turned = std::fabs(std::remainder(player->AimAngle() - before, 2.0f * 3.14159265f));
        return RestCamera();
    };
    const auto along = [](float heading) { return APosition(std::sin(heading), 0.0f, std::cos(heading)); };

    for (const int turns : {0, 2}) {
        SCOPED_TRACE(turns ? "the aim turned 20 degrees" : "the caddie's aim");
        // A tree of a trunk, in the rough, with a spot for the ball a yard and a half beyond its
        // crown; the spot moved round the tree until the camera looks at the ball across it.
        bool placed = false;
        APosition ball;
        const engine::CHoleGround::Tree* tree = nullptr;
        std::optional<engine::CSceneCamera> camera;
        for (const engine::CHoleGround::Tree& each : ground.Trees()) {
            if (placed)
                break;
            if (each.Kind == 2 || each.Radius > 130.0f || !(engine::LieAt(*hole, each.Base.x, each.Base.z) & Lie_InRough))
                continue;
            const float reach = each.Radius + 1.5f * kYd;
            float heading = engine::HeadingTo(each.Base, game->PinPosition());
            for (int attempt = 0; attempt < 4 && !placed; ++attempt) {
                const APosition spot(each.Base.x + along(heading).x * reach, 0.0f, each.Base.z + along(heading).z * reach);
                const DWORD lie = engine::LieAt(*hole, spot.x, spot.z);
                if (!(lie & Lie_InRough) || (lie & (Lie_InBunker | Lie_InWater | Lie_OutOfBounds)))
                    break;
                ASSERT_TRUE(turnAt(spot, turns));
                camera = engine::CSceneCamera::FromRenderer();
                ASSERT_TRUE(camera.has_value());
                engine::SceneContent content;
                ASSERT_TRUE(engine::GetSceneContent(gameId, -1, content));
                ASSERT_FALSE(content.Golfers.empty());
                ball = content.Golfers[0].Ball;
                // The camera's bearing to the ball: the tree should lie on it, behind the ball.
                const float looks = engine::HeadingTo(camera->Eye(), ball);
                float off = looks - heading;
                off = std::remainder(off, 2.0f * 3.14159265f);
                if (std::fabs(off) < 0.03f) {
                    placed = true;
                    tree = &each;
                } else {
                    heading = looks;
                }
            }
        }
        ASSERT_TRUE(placed) << "a tree with a spot in the rough beyond it";
        EXPECT_NEAR(turned, turns * 10.0f * 3.14159265f / 180.0f, 0.01f) << "the golfer turned with the aim";
        const engine::TreeVolume volume = tree->Volume();
        // The trunk stands between the camera and the ball, crossing the golfer on the screen.
        EXPECT_LT(camera->DepthOf(volume.Base), camera->DepthOf(ball)) << "the tree is nearer than the ball";
        EXPECT_LT(std::hypot(camera->Eye().x - volume.Base.x, camera->Eye().z - volume.Base.z),
                  std::hypot(camera->Eye().x - ball.x, camera->Eye().z - ball.z));
        CRect golfer = player->GetBody()->GetMainDirtyRect();
        ASSERT_FALSE(golfer.IsRectEmpty());
        // The trunk's column on the screen at the golfer's height.
        const APosition side(-(ball.z - camera->Eye().z), 0.0f, ball.x - camera->Eye().x);
        const float sideLength = std::hypot(side.x, side.z);
        platform::DrawPoint left, right;
        const float r = volume.TrunkRadius / sideLength;
        const float y = volume.Base.y + 40.0f;
        ASSERT_TRUE(camera->ToScreen(APosition(volume.Base.x - side.x * r, y, volume.Base.z - side.z * r), left));
        ASSERT_TRUE(camera->ToScreen(APosition(volume.Base.x + side.x * r, y, volume.Base.z + side.z * r), right));
        const LONG x0 = std::max(golfer.left, static_cast<LONG>(std::min(left.X, right.X)) + 2);
        const LONG x1 = std::min(golfer.right, static_cast<LONG>(std::max(left.X, right.X)) - 2);
        ASSERT_LT(x0, x1) << "the trunk crosses the golfer on the screen";

#ifdef VERDANIX_HAVE_SDL
        const CScreenshot shot(Scratch / (turns ? "tree-turned.png" : "tree.png"));
        ASSERT_TRUE(shot.Ok());
        const float brightness = GroundBrightness(sky);
        // What the trunk's faces are drawn in, lit from any side.
        const auto isTrunk = [&](COLORREF pixel) {
            for (float light = 0.2f; light <= 1.3f; light += 0.02f)
                if (ColourDistance(pixel, engine::ShadeColour(RGB(0x5A, 0x40, 0x2A), light * brightness)) <= 4)
                    return true;
            return false;
        };
        int checked = 0, trunk = 0;
        for (LONG py = std::max<LONG>(golfer.top, 0); py < std::min<LONG>(golfer.bottom, 768); py += 3)
            for (LONG px = x0; px < x1; px += 3) {
                if (Covered(static_cast<float>(px), static_cast<float>(py)))
                    continue;
                ++checked;
                trunk += isTrunk(shot.At(static_cast<float>(px), static_cast<float>(py))) ? 1 : 0;
            }
        ASSERT_GT(checked, 20);
        EXPECT_LT(trunk * 20, checked) << trunk << " of " << checked << " pixels across the golfer are the trunk's own";
#endif
    }
}

// A tournament round starts with the fly-by of its first hole, and a golfer left at his ball for
// five minutes on the clock gets the idle fly-over: each carries the view from behind the tee
// along the hole toward the pin, the camera going forward frame after frame, and screenshots
// taken on the way are different pictures; afterwards the view is back behind the golfer.
TEST_F(RoundSceneTest, TheHoleFlyByAndTheIdleFlyOverCarryTheViewAlongTheHole) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}}, SceneCourse);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    ASSERT_NE(settings, nullptr);
    settings->Tournament(true);
    ASSERT_TRUE(StartRoundFromRoot());
    m_Session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
    ASSERT_NE(m_Session, nullptr);
    CCameraCommand main;
    main.Select(0);

    // One flight over the hole: how far along the hole (0 at the tee, 1 at the pin) the camera
    // stands each frame while it flies, and three screenshots on the way.
    struct Flight {
        std::vector<float> Along;
        std::vector<std::vector<COLORREF>> Shots;
    };
    auto fly = [&](const char* name, Flight& flight) {
        bool started = false, ended = false;
        std::optional<APosition> tee, pin;
        const float marks[] = {0.2f, 0.45f, 0.7f};
        OnFrame = [&](std::uint64_t) {
            if (ended)
                return;
            if (!main.HasHoleFlybyTransition()) {
                ended = started;
                return;
            }
            started = true;
            if (!tee) {
                engine::SceneContent content;
                if (!engine::GetSceneContent(-1, -1, content) || !content.Hole)
                    return;
                const std::vector<APosition> line = engine::LineOfPlay(*content.Hole);
                if (line.empty())
                    return;
                tee = line.front();
                pin = content.Pin;
            }
            const APosition eye = *main.GetPosition();
            const float dx = pin->x - tee->x, dz = pin->z - tee->z;
            const float along = ((eye.x - tee->x) * dx + (eye.z - tee->z) * dz) / (dx * dx + dz * dz);
            flight.Along.push_back(along);
#ifdef VERDANIX_HAVE_SDL
            const std::size_t taken = flight.Shots.size();
            if (taken < 3 && along >= marks[taken]) {
                const CScreenshot shot(Scratch / (std::string(name) + std::to_string(taken) + ".png"));
                EXPECT_TRUE(shot.Ok());
                std::vector<COLORREF> samples;
                for (float py = 8.0f; py < 768.0f; py += 32.0f)
                    for (float px = 8.0f; px < 1024.0f; px += 32.0f)
                        samples.push_back(Covered(px, py) ? platform::kNoColor : shot.At(px, py));
                flight.Shots.push_back(std::move(samples));
            }
#else
            (void)name;
            (void)marks;
#endif
        };
        const bool flown = RunUntil([&] { return ended; }, 20000);
        OnFrame = nullptr;
        return flown;
    };
    auto check = [&](const Flight& flight) {
        ASSERT_GT(flight.Along.size(), 60u) << "the flight takes seconds on the clock";
        EXPECT_LT(flight.Along.front(), 0.2f) << "from the tee";
        EXPECT_GT(flight.Along.back(), 0.8f) << "to the pin";
        int forward = 0;
        for (std::size_t i = 1; i < flight.Along.size(); ++i) {
            EXPECT_GE(flight.Along[i], flight.Along[i - 1] - 0.001f) << "never back toward the tee, frame " << i;
            forward += flight.Along[i] > flight.Along[i - 1] ? 1 : 0;
        }
        EXPECT_GT(forward * 10, static_cast<int>(flight.Along.size()) * 9) << "the view moves every frame";
#ifdef VERDANIX_HAVE_SDL
        ASSERT_EQ(flight.Shots.size(), 3u);
        for (std::size_t a = 0; a + 1 < flight.Shots.size(); ++a) {
            std::size_t differ = 0, compared = 0;
            for (std::size_t i = 0; i < flight.Shots[a].size(); ++i) {
                if (flight.Shots[a][i] == platform::kNoColor || flight.Shots[a + 1][i] == platform::kNoColor)
                    continue;
                ++compared;
                differ += ColourDistance(flight.Shots[a][i], flight.Shots[a + 1][i]) > 12 ? 1 : 0;
            }
            EXPECT_GT(differ * 4, compared) << "screenshots " << a << " and " << a + 1 << " differ";
        }
#endif
    };

    // The fly-by, before the tee view.
    Flight flyBy;
    ASSERT_TRUE(fly("flyby", flyBy));
    {
        SCOPED_TRACE("the tournament's fly-by");
        check(flyBy);
    }

    // The golfer's turn; left alone at his ball for five minutes, the fly-over.
    PlayerControlShell* ash = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        GameLevelShell* level = m_Session->GetLevelShell();
        if (!ash && level && !level->GetGameList().empty())
            ash = level->GetGameList().front()->GetPlayerControl(0);
        if (ash && ash->GetState() == PCSHELL_WAITTURN && ash->FindState(PCSHELL_NEXTTURN, true) < 0)
            ash->AddStateFront(PCSHELL_NEXTTURN);
        return ash && ash->GetState() == PCSHELL_PRESHOT && !main.IsTransition();
    }));
    ASSERT_TRUE(RestCamera());
    const engine::CSceneCamera atBall = *engine::CSceneCamera::FromRenderer();
    platform::AdvanceClock(300000 + 1000);
    Flight flyOver;
    ASSERT_TRUE(fly("flyover", flyOver));
    {
        SCOPED_TRACE("the idle fly-over");
        check(flyOver);
    }
    // Back behind the golfer, with the swing view.
    ASSERT_TRUE(RunUntil([&] {
        CameraShell* camera = m_Session->GetLevelShell()->GetCamera();
        return camera && !camera->GetFlags().GetFlag(CameraFlag_FlyOver) && camera->FindState(CAMERA_VIEWSWING, false) < 0 &&
               !main.IsTransition();
    }));
    ASSERT_TRUE(RestCamera());
    const engine::CSceneCamera back = *engine::CSceneCamera::FromRenderer();
    EXPECT_LT(std::hypot(back.Eye().x - atBall.Eye().x, back.Eye().z - atBall.Eye().z), 2.0f * kYd);
}

} // namespace vxtest
