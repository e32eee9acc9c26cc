#pragma once
// The engine's one drawing of a hole: the hole seen from above as flat shapes of the platform's
// drawing list. The areas have the geometry of the engine's lie (LieAt), so that what a ball
// lies in is what is drawn under it; over them the pin with its flag, each golfer's ball with a
// marker, the last shot's flight trace and the focus golfer's aim line. The overhead view and
// the colour map draw it; the round's main camera draws it while the player looks at a spot on
// the overhead map, or where no renderer holds a view (else it draws the hole in 3D, HoleScene.h).
#include <cstddef>
#include <optional>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/CourseLayout.h"
#include "platform/DrawList.h"
#include "platform/WinTypes.h"

namespace engine {

// Bounds of what one scene draws, whatever the engine holds.
constexpr std::size_t MaxSceneItems = 512;
constexpr std::size_t MaxSceneTracePoints = 256;
constexpr std::size_t MaxSceneGolfers = 16;

// The colour an area of the lie is drawn in (the first of water, bunker, green, fringe,
// fairway, tee box, out of bounds that the lie has; else rough).
COLORREF SceneColourOfLie(DWORD lie);
// Colours of the things on the hole.
constexpr COLORREF SceneBallColour = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF SceneAimColour = RGB(0xFF, 0xF4, 0x60);
constexpr COLORREF SceneTraceColour = RGB(0xFF, 0x8C, 0x1A);
constexpr COLORREF ScenePinColour = RGB(0xF4, 0xF4, 0xF4);
constexpr COLORREF SceneFlagColour = RGB(0xE0, 0x20, 0x20);
constexpr COLORREF SceneMarkerColour = RGB(0x50, 0xA8, 0xFF);
constexpr COLORREF SceneFocusMarkerColour = RGB(0xFF, 0xB0, 0x00);
constexpr COLORREF SceneGridColour = RGB(0x4C, 0x9C, 0x3E);
// The green grid's squares, in inches on the ground (wider where the view is too small for them
// to stand apart).
constexpr float SceneGridSpacing = 36.0f;
constexpr float SceneGridMinPixels = 6.0f;
// The height (inches) above or below the green's centre at which the grid is shaded fully.
constexpr float SceneGridReliefRange = 18.0f;
// The grid's colour over a point of the green, so that it shows the break: SceneGridColour on
// the level of the green's centre, lighter where the green stands higher, darker where it falls
// away (fully at SceneGridReliefRange).
COLORREF SceneGridColourAt(const CCourseHole& hole, float x, float z);

// What is drawn of a hole.
struct SceneGolfer {
    APosition Ball;
    bool Focus = false;
    bool Flying = false;
};
struct SceneContent {
    const CCourseHole* Hole = nullptr;
    APosition Pin;
    std::vector<SceneGolfer> Golfers;
    std::vector<APosition> Trace; // the last shot's flight, in order
    bool ShowAim = false;         // the focus golfer's aim line
    APosition AimFrom;
    float AimHeading = 0.0f;      // radians, from +z toward +x
    float AimDistance = 0.0f;     // inches
    bool FillView = true;         // out of bounds under everything; off: only the hole is drawn
    DWORD FocusLie = 0;           // the lie of the focus golfer's ball
    bool ShowGrid = false;        // the green grid over the green
    // Where the view looks (the camera's target), when it looks at something: the trees before
    // the eye on the way to it fade.
    std::optional<APosition> ViewTarget;
};

// The world-to-pixel mapping of a hole in a view rectangle: the hole's length from its back tee
// to the green's centre fits the view's height, turned so that the tee is at the bottom and the
// green at the top; the view's centre is a point of the hole (kept within it).
class CSceneProjection {
public:
    CSceneProjection(const CCourseHole& hole, const RECT& view, const APosition& centre);
    // The pixel of a ground point; false (and nothing written) for a value that is not a finite
    // number or a point far off the view.
    bool ToScreen(float x, float z, platform::DrawPoint& out) const;
    bool ToScreen(const APosition& position, platform::DrawPoint& out) const { return ToScreen(position.x, position.z, out); }
    // The ground point under a pixel.
    void ToWorld(float px, float py, float& x, float& z) const;
    // Pixels per engine unit (inch).
    float Scale() const { return m_Scale; }
    // The view's centre on the ground, after it was kept within the hole.
    const APosition& Centre() const { return m_Centre; }
    const RECT& View() const { return m_View; }
    // A point kept within the hole: along its tee-to-green axis between the back tee and the
    // green, across it within the out-of-bounds distance. Non-finite values give the hole's middle.
    static APosition KeepWithinHole(const CCourseHole& hole, const APosition& point);

private:
    RECT m_View{};
    APosition m_Centre;
    float m_Scale = 1.0f;
    float m_AxisX = 0.0f, m_AxisZ = 1.0f;   // tee toward green
    float m_RightX = 1.0f, m_RightZ = 0.0f; // the axis's right
};

// Appends the scene of the content to the items: nothing without a hole; at most
// MaxSceneItems items, the trace cut to MaxSceneTracePoints, positions that are not finite or
// far off left out.
void DrawScene(const SceneContent& content, const CSceneProjection& projection, std::vector<platform::DrawItem>& items);

// The green grid: lines across the green's disc, square with the view, SceneGridSpacing apart
// (or farther, so that they stand at least SceneGridMinPixels apart), in pieces shaded by the
// green's slope (lighter higher, darker lower). Nothing for a green that does not show.
void DrawGreenGrid(const CCourseHole& hole, const CSceneProjection& projection, std::vector<platform::DrawItem>& items);

// The scene of a game's current hole as the engine holds it now (the golfer index of the focus,
// -1 for the next to play); false when the game has no loaded hole.
bool GetSceneContent(int gameId, int focusPlayer, SceneContent& content);

// A view centre that follows a target over the hole, eased on the platform's clock (so the same
// frames at the same clock times give the same views). A new hole, or a jump, starts it at the
// target.
class CSceneFollower {
public:
    // A ball that moves farther than this between two frames was placed, not played there.
    static constexpr float JumpDistance = 30.0f * 36.0f;

    APosition Follow(const CCourseHole& hole, const APosition& target, bool jump = false);
    // Whether the ball jumped since the last call (placed on a tee, dropped, replaced).
    bool BallJumped(const APosition& ball);
    void Reset() {
        m_Hole = nullptr;
        m_HasBall = false;
    }
    // Where the view stood at the last call; false before the first.
    bool GetCentre(APosition& centre) const {
        centre = m_Centre;
        return m_Hole != nullptr;
    }

private:
    const CCourseHole* m_Hole = nullptr;
    APosition m_Centre;
    DWORD m_Tick = 0;
    APosition m_Ball;
    bool m_HasBall = false;
};

// The scene of a game's current hole on the design screen, its view following the target; when
// target is null, the focus golfer's ball while it flies and else the middle of that ball and the
// pin. The green grid shows when its switches show it for the focus golfer's ball. False, with nothing added, without a loaded hole.
bool DrawScene(int gameId, int focusPlayer, const APosition* target, CSceneFollower& follower,
               std::vector<platform::DrawItem>& items);

// The projection of the round's view as the main camera last drew it (its game's current hole,
// the view's centre then); none before the camera drew a hole.
std::optional<CSceneProjection> GetRoundViewProjection();

} // namespace engine
