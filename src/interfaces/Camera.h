#pragma once
// Cameras of the engine: the stored camera view (ViewSettings, a 58-byte registry record), the
// small camera records, the timed camera paths (TransitionPath, ApproachPath) and the camera
// object (Camera) that the camera commands drive. A camera is the animated background of the
// shell that shows it: it computes where it stands and where it looks and hands that to the
// renderer, and its background frame is what the shell draws under everything else.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/BackgroundFrame.h"
#include "interfaces/BezierPath.h"
#include "platform/WinTypes.h"

class PositionalObject;
namespace engine {
class CSceneFollower;
}
namespace platform {
struct DrawItem;
}
enum TeeType : int;

// What a camera attaches to or looks at. The engine finds the object from the game and golfer
// the camera follows.
enum ObjectType : int {
    CameraObject_Absolute = 0,     // no object: a fixed point of the course
    CameraObject_Golfer = 1,       // the golfer's body, turned as the golfer aims
    CameraObject_Ball = 2,         // the golfer's ball (in flight or at rest)
    CameraObject_Pin = 3,          // the pin of the golfer's hole
    CameraObject_Tee = 4,          // the tee the golfer plays from
    CameraObject_BallAddress = 5,  // the golfer's ball, turned as the golfer aims
    CameraObject_Landing = 6,      // where the golfer's last shot comes to rest, turned from the ball to the pin
    CameraObject_ViewedGolfer = 7, // the golfer at address: the ball, turned as the golfer aims
};

// How a camera travels to a new place: along a straight path or a curve that rises on the way.
enum PathType : int {
    CameraPath_Straight = 0,
    CameraPath_Curve = 1,
};

// When a camera move starts: at once, or when the move under way has ended.
enum TransitionStartType : int {
    CameraStart_Now = 0,
    CameraStart_AfterCurrent = 1,
};

#pragma pack(push, 1)
// A stored camera view. The camera view editor keeps ten of them in the registry (value names
// "0" to "9" under CameraViewsKey, binary, exactly Size bytes each).
class ViewSettings {
public:
    static constexpr DWORD Size = 58;
    static constexpr int NumStoredViews = 10;

    // The positions at the origin; the other fields zero.
    ViewSettings() { ClearPlainFields(); }
    ViewSettings(const ViewSettings& other)
        : ViewValue(other.ViewValue),
          Param1(other.Param1),
          Param2(other.Param2),
          Engine0C(other.Engine0C),
          Engine10(other.Engine10),
          ListChoice(other.ListChoice),
          Engine16(other.Engine16),
          SliderValue(other.SliderValue),
          Engine1C(other.Engine1C),
          Engine1E(other.Engine1E),
          Location(other.Location),
          SecondPosition(other.SecondPosition),
          Engine38(other.Engine38),
          Engine39(other.Engine39) {}
    // Copies all 58 bytes as one block.
    ViewSettings& operator=(const ViewSettings& other) {
        std::memcpy(static_cast<void*>(this), &other, Size);
        return *this;
    }
    ~ViewSettings() {}

    float ViewValue;   // 0x00: the editor's view value, in steps of 1/6
    float Param1;      // 0x04: first camera parameter: the pitch (radians, positive looks down)
    float Param2;      // 0x08: second camera parameter: the pan from the golfer's aim (radians)
    DWORD Engine0C;    // 0x0C: the view number the record was made for
    DWORD Engine10;    // 0x10: the object the camera attaches to (an ObjectType)
    SHORT ListChoice;  // 0x14: the editor's list choice
    WORD Engine16;     // 0x16: the object the camera looks at (an ObjectType; 0: by the angles)
    LONG SliderValue;  // 0x18: the editor's slider value times 300
    WORD Engine1C;     // 0x1C
    WORD Engine1E;     // 0x1E
    APosition Location;       // 0x20: the camera's place, relative to the attached object
    APosition SecondPosition; // 0x2C: the editor stores the origin
    BYTE Engine38;     // 0x38: 1 when Location is a place of the course rather than an offset
    BYTE Engine39;     // 0x39

    // The registry value of stored view n (0 to 9) into the record. False, with the record
    // unchanged, for another n or a missing value or one that is not exactly Size bytes.
    static bool ReadStoredView(int view, ViewSettings& settings);
    // Writes stored view n (0 to 9); false for another n or a failed write.
    static bool WriteStoredView(int view, const ViewSettings& settings);

private:
    void ClearPlainFields() {
        ViewValue = Param1 = Param2 = 0.0f;
        Engine0C = Engine10 = 0;
        ListChoice = 0;
        Engine16 = 0;
        SliderValue = 0;
        Engine1C = Engine1E = 0;
        Engine38 = Engine39 = 0;
    }
};
#pragma pack(pop)
static_assert(sizeof(ViewSettings) == ViewSettings::Size);
static_assert(std::is_standard_layout_v<ViewSettings>);
static_assert(offsetof(ViewSettings, ViewValue) == 0x00 && offsetof(ViewSettings, Param1) == 0x04);
static_assert(offsetof(ViewSettings, Param2) == 0x08 && offsetof(ViewSettings, Engine0C) == 0x0C);
static_assert(offsetof(ViewSettings, Engine10) == 0x10 && offsetof(ViewSettings, ListChoice) == 0x14);
static_assert(offsetof(ViewSettings, Engine16) == 0x16 && offsetof(ViewSettings, SliderValue) == 0x18);
static_assert(offsetof(ViewSettings, Engine1C) == 0x1C && offsetof(ViewSettings, Engine1E) == 0x1E);
static_assert(offsetof(ViewSettings, Location) == 0x20 && offsetof(ViewSettings, SecondPosition) == 0x2C);
static_assert(offsetof(ViewSettings, Engine38) == 0x38 && offsetof(ViewSettings, Engine39) == 0x39);

// The registry key of the stored views, under HKEY_CURRENT_USER.
constexpr const char* CameraViewsKey = "Software\\Quorvane\\Verdanix\\Interface\\Camera";

// Three words of the engine's.
struct CameraPosition {
    CameraPosition() = default;
    CameraPosition(const CameraPosition&) = default;
    CameraPosition& operator=(const CameraPosition&) = default;
    DWORD Words[3] = {};
};

#pragma pack(push, 1)
// A camera move as the engine records it; the same layout as CameraTransitionBase.
struct CameraTransition {
    CameraTransition() = default;
    CameraTransition(const CameraTransition&) = default;
    // Copies the whole record as one block.
    CameraTransition& operator=(const CameraTransition& other) {
        std::memcpy(static_cast<void*>(this), &other, sizeof(CameraTransition));
        return *this;
    }

    DWORD Words[7] = {};
    DWORD Kind = 7;
    BYTE Byte8 = 0;
    DWORD Word9 = 0;
    BYTE Byte10 = 1;
};
#pragma pack(pop)
static_assert(sizeof(CameraTransition) == 38);

// A Bezier path walked in a set time on the platform clock: GetCurrentPosition is the point
// of the path at the part of the time that has passed.
class TransitionPath : public BezierPath {
public:
    // An empty path with a time of 0 (it is at its end at once).
    TransitionPath() = default;
    TransitionPath(const TransitionPath& other) = default;
    TransitionPath& operator=(const TransitionPath& other) = default;
    virtual ~TransitionPath() = default;

    virtual APosition GetCurrentPosition();

    // Library side: the walk starts now and lasts the time (0: at the end at once).
    void Start(DWORD milliseconds);
    // The part of the time that has passed, 0 to 1.
    float TimeDone() const;
    bool IsDone() const { return TimeDone() >= 1.0f; }
    DWORD GetDuration() const { return m_Duration; }

protected:
    DWORD m_StartTick = 0; // platform clock at the start
    DWORD m_Duration = 0;  // milliseconds
};

// A transition that slows down as it nears its end: the point moves a share of the remaining
// way each time it is asked. GetDelta is that share at the last call.
class ApproachPath : public TransitionPath {
public:
    ApproachPath() = default;
    ApproachPath(const ApproachPath& other) = default;
    ApproachPath& operator=(const ApproachPath& other) = default;
    ~ApproachPath() override = default;

    APosition GetCurrentPosition() override;
    float GetDelta() const { return m_Delta; }

protected:
    DWORD m_Word1 = 0;
    DWORD m_Word2 = 0;
    float m_Delta = 0.0f;
    DWORD m_Word4 = 0;
};

// The engine's camera. It stands at its position and looks along its orientation (a unit
// direction whose y is the vertical part); the camera commands move it. As an animated
// background it owns the frame it was made with and draws it below everything else; the camera
// manager brings every camera up to date once per frame of the animations.
class Camera : public AnimatedBackground {
public:
    // Finds a camera object's place and heading for the game and golfer the camera follows;
    // false when it has none. The engine's game library installs it.
    using ObjectResolver = bool (*)(ObjectType type, int game, int player, APosition& position, float& heading);

    // The camera owns the frame from now on (null: a camera without a background picture).
    explicit Camera(BackgroundFrame* frame = nullptr);
    // A camera belongs to the camera manager and is never copied.
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    // The animation library's update test: a camera is redrawn every frame.
    bool ForceNextFrame() override { return true; }
    // The main camera shows the current hole of the game it follows, centred on what it looks
    // at (the followed golfer's ball when it looks at nothing).
    void Describe(animator::Drawable& out) override;

    int GetFollowingPlayer() const { return m_FollowingPlayer; }
    int GetPendingFollowingPlayer() const { return m_PendingFollowingPlayer; }
    int GetFollowingGame() const { return m_FollowingGame; }
    void SetFollowingGame(int game) { m_FollowingGame = game; }
    TeeType GetTeeType() const { return m_TeeType; }
    void SetTeeType(TeeType tee) { m_TeeType = tee; }
    void Freeze(bool frozen) { m_Frozen = frozen; }
    bool IsViewChanged() const { return m_ViewChanged; }
    TransitionPath GetAttachPath() const { return m_AttachPath; }
    PositionalObject* GetAttachment() const { return m_Attachment; }
    PositionalObject* GetTarget() const { return m_Target; }
    APosition* GetPosition() { return &m_Position; }
    APosition* GetOrientation() { return &m_Orientation; }
    float GetFocalDepth() const { return m_FocalDepth; }
    float GetTerrainElevUnderCamera() const { return m_TerrainElevation; }
    bool IsAbsoluteLocation() const { return m_IsAbsolute; }
    APosition GetAbsoluteLocation() const { return m_AbsoluteLocation; }
    void Lock(bool locked) { m_Locked = locked; }
    void SetFadeModeOverride(bool on) { m_FadeModeOverride = on; }
    int GetSituation() const { return m_Situation; }
    int GetAction() const { return m_Action; }
    int GetResponse() const { return m_Response; }

    // The letterbox share of the screen now (0: none).
    float GetLetterBoxAmount() const;
    // The cursor shown while the renderer resizes: none here.
    static HICON GetRenderCursor();

    // Library side, for the camera commands.
    // Whether the golfer the camera follows plays left-handed (its side views are mirrored).
    bool FollowsLeftHander() const;
    static void SetObjectResolver(ObjectResolver resolver);
    // The camera follows another game and golfer (the golfer becomes pending until the next
    // update takes it).
    void Follow(int game, int player);
    // Attaches the camera to an object at an offset (x to the object's right, y up, z ahead
    // along its heading), travelling there in the time.
    void AttachTo(ObjectType type, const APosition& offset, PathType path, DWORD milliseconds);
    // Stands the camera at a place of the course, travelling there in the time.
    void PlaceAt(const APosition& location, PathType path, DWORD milliseconds);
    // Looks at an object (offset in world axes) or at a place; CameraObject_Absolute with the
    // place looks at that place.
    void LookAt(ObjectType type, const APosition& offset);
    // Turns the view by a pan (to the right) and a pitch (down) on top of what it looks at,
    // over the time.
    void Turn(float pan, float pitch, DWORD milliseconds);
    void SetAngles(float pan, float pitch);
    void SetLetterBox(float amount, DWORD milliseconds);
    // Moves the camera by a distance along its own axes (forward, right, up), as an absolute
    // place, in the time.
    void MoveBy(float forward, float right, float up, DWORD milliseconds);
    // Flies along the path in the time, looking ahead along it.
    void FlyOver(const BezierPath& path, DWORD milliseconds);
    // Orbits the followed golfer at the camera's present distance from him: the yaw turns the
    // camera round him from behind (positive to his right), the pitch raises it (negative: above
    // him, looking down). The camera looks at the golfer.
    void Orbit(float yaw, float pitch, DWORD milliseconds);
    // The orbit angles of where the camera stands now round the followed golfer (0 without one).
    void GetOrbitAngles(float& pitch, float& yaw);
    float GetOrbitPitch() const { return m_OrbitPitch; }
    float GetOrbitYaw() const { return m_OrbitYaw; }
    // The kind of the move under way: a PathType, TransitionKind_FlyOver during a fly-over, or
    // TransitionKind_None when the camera stands still.
    static constexpr int TransitionKind_None = -1;
    static constexpr int TransitionKind_FlyOver = 4;
    int GetTransitionKind();
    // Applies a stored view relative to the golfer followed.
    void ApplyView(const ViewSettings& view);
    // The current place relative to the attached object in its frame, and the angles.
    void GetRelativeView(APosition& location, float& pitch, float& pan);
    bool IsTransition();
    bool IsFlyby();
    ObjectType GetAttachType() const { return m_AttachType; }
    ObjectType GetTargetType() const { return m_TargetType; }
    APosition GetAttachOffset() const { return m_AttachOffset; }
    APosition GetTargetOffset() const { return m_TargetOffset; }
    float GetPan() const { return m_Pan; }
    float GetPitch() const { return m_Pitch; }
    float GetHeading() const { return m_Heading; }
    // Hands the view to the renderer on every update (the main camera does).
    void SetMainCamera(bool main) { m_Main = main; }
    // Where the main camera's scene of the hole was centred when last drawn; false before.
    bool GetSceneCentre(APosition& centre) const;
    // The default view last taken (0 to 9).
    int GetDefaultView() const { return m_DefaultView; }
    void SetDefaultView(int view) { m_DefaultView = view; }
    // Brings the position and orientation to the present moment of the platform clock.
    void Update();

private:
    bool Resolve(ObjectType type, APosition& position, float& heading) const;
    APosition Goal(float& heading) const;

    std::int32_t m_FollowingPlayer = -1;
    std::int32_t m_PendingFollowingPlayer = -1;
    std::int32_t m_FollowingGame = -1;
    TeeType m_TeeType{};
    bool m_Frozen = false;
    bool m_ViewChanged = false;
    TransitionPath m_AttachPath;
    PositionalObject* m_Attachment = nullptr;
    PositionalObject* m_Target = nullptr;
    APosition m_Position;
    APosition m_Orientation{0.0f, 0.0f, 1.0f};
    float m_FocalDepth = 0.0f;
    float m_TerrainElevation = 0.0f;
    bool m_IsAbsolute = true;
    APosition m_AbsoluteLocation;
    bool m_Locked = false;
    bool m_FadeModeOverride = false;
    std::int32_t m_Situation = 0;
    std::int32_t m_Action = 0;
    std::int32_t m_Response = 0;

    // The engine's: what the camera is attached to and looks at, its angles and letterbox.
    ObjectType m_AttachType = CameraObject_Absolute;
    APosition m_AttachOffset;
    ObjectType m_TargetType = CameraObject_Absolute;
    APosition m_TargetOffset;
    bool m_HasTarget = false;
    float m_Pan = 0.0f;
    float m_Pitch = 0.0f;
    float m_PanFrom = 0.0f;
    float m_PitchFrom = 0.0f;
    float m_PanTo = 0.0f;
    float m_PitchTo = 0.0f;
    TransitionPath m_TurnTimer;
    float m_LetterBoxFrom = 0.0f;
    float m_LetterBoxTo = 0.0f;
    TransitionPath m_LetterBoxTimer;
    TransitionPath m_FlybyPath;
    bool m_Flyby = false;
    float m_Heading = 0.0f;
    bool m_Main = false;
    std::unique_ptr<engine::CSceneFollower> m_SceneView; // where the scene's view stands
    // The scene last described and what it was built for: the animator's drawing, the clock, the
    // game and golfer, what the view looks at and the renderer's view. Queries of the same frame
    // share it instead of building it again.
    struct SceneKey {
        std::uint64_t Serial = 0;
        DWORD Tick = 0;
        int Game = 0;
        int Player = 0;
        bool Looks = false;
        float Target[3] = {};
        float View[32] = {};
        friend bool operator==(const SceneKey&, const SceneKey&) = default;
    };
    SceneKey m_SceneKey;
    std::shared_ptr<const std::vector<platform::DrawItem>> m_SceneItems;
    int m_DefaultView = 1;
    float m_OrbitPitch = 0.0f;
    float m_OrbitYaw = 0.0f;
    PathType m_PathKind = CameraPath_Straight;
};
