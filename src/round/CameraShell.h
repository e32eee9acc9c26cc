#pragma once
// The in-round camera: a full-screen animated display shell whose background is the engine's
// 3D camera. It holds the engine command objects for the game and golfer it looks at, switches
// the 3D animation on and off, applies the scripted tee, pre-shot and swing views, lets the
// player steer with keys and the joystick, and tells the round whenever it focuses a golfer.
// The level creates it and drives it by queuing camera states; the subclasses add the dynamic
// views and the swing start.
#include "interfaces/CameraCommand.h"
#include "interfaces/Clock.h"
#include "interfaces/FlagHandler.h"
#include "interfaces/GameCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/ScriptCommand.h"
#include "shell/AnimatedDisplayShell.h"

class CPlayer;
class CSwingCameraMeter;
class GameLevelShell;
class GameShell;
class PlayerControlShell;
class PlayerTraitsInterp;
class TriClickMeter;

// Camera states.
constexpr int CAMERA_ON = 101;
constexpr int CAMERA_OFF = 102;
constexpr int CAMERA_MOVE = 103;
constexpr int CAMERA_FOCUS = 106;
constexpr int CAMERA_VIEWFLAG = 108;
constexpr int CAMERA_STATE109 = 109;
constexpr int CAMERA_DEFAULTVIEW = 110;
constexpr int CAMERA_STATE111 = 111;
constexpr int CAMERA_VIEWTEE = 200;
constexpr int CAMERA_VIEWSWING = 201;
constexpr int CAMERA_VIEWBALL = 202;
constexpr int CAMERA_VIEWLANDING = 203;
constexpr int CAMERA_VIEWPOSTSHOT = 204;
constexpr int CAMERA_VIEWENDOFHOLE = 205;
constexpr int CAMERA_VIEWTRANSITION = 207;
constexpr int CAMERA_VIEWOTHERPLAYER = 208;
constexpr int CAMERA_VIEWFLYBY = 209;
constexpr int CAMERA_VIEWPRESHOT = 213;
constexpr int CAMERA_FLAGWAIT = 214;
constexpr int CAMERA_IDLEFLYOVER = 215;
constexpr int CAMERA_IDLEFLYOVERWAIT = 216;
constexpr int CAMERA_IDLEFLYOVEREND = 217;
constexpr int SWINGCAM_STARTSWING = 300;
constexpr int SWINGCAM_WAITSWING = 301;

// Flag bits of a camera.
constexpr DWORD CameraFlag_TeePlacement = 0x1;
constexpr DWORD CameraFlag_SwingCursor = 0x8;
constexpr DWORD CameraFlag_OtherViewDone = 0x10;
constexpr DWORD CameraFlag_On = 0x20;
constexpr DWORD CameraFlag_FlyOver = 0x100;
constexpr DWORD CameraFlag_PitchUp = 0x800;
constexpr DWORD CameraFlag_BallViewDone = 0x4000;
constexpr DWORD CameraFlag_View5 = 0x20000;
constexpr DWORD CameraFlag_MouseLook = 0x40000;
constexpr DWORD CameraFlag_Forward = 0x80000;
constexpr DWORD CameraFlag_Backward = 0x100000;
constexpr DWORD CameraFlag_Left = 0x200000;
constexpr DWORD CameraFlag_Right = 0x400000;
constexpr DWORD CameraFlag_Up = 0x800000;
constexpr DWORD CameraFlag_Down = 0x1000000;
constexpr DWORD CameraFlag_TurnNegative = 0x2000000;
constexpr DWORD CameraFlag_TurnPositive = 0x4000000;
constexpr DWORD CameraFlag_PitchDown = 0x8000000;
constexpr DWORD CameraFlag_MeterShown = 0x10000000;
constexpr DWORD CameraMask_Movement = 0x0FF80800;
constexpr DWORD CameraMask_Manual = 0x0FFE0800;

// The program's cursor resource shown over a golfer who can swing.
constexpr int Cursor_Swing = 11008;

// What the cameras use of the in-round interface and its click meter panel, whose classes live
// with the interface: the in-round interface's panels by default. Tests may clear them; the
// swing cameras then keep a bare engine meter of their own and the interface calls do nothing.
struct CameraInterfaceLinks {
    // Makes the click meter panel (a shell the camera owns as a child) of the size at the point.
    CShell* (*MakeClickMeter)(CShell* camera, float size, CPoint topLeft) = nullptr;
    TriClickMeter* (*GetClickMeter)(CShell* panel) = nullptr;
    void (*ResetMeter)(CShell* panel) = nullptr;
    void (*FadeInMeter)(CShell* panel, int milliseconds) = nullptr;
    void (*FadeOutMeter)(CShell* panel, int milliseconds) = nullptr;
    // The interface control shell's golfer in focus.
    int (*GetFocusPlayer)(CShell* interfaceShell) = nullptr;
    void (*HideAllIndicators)(CShell* interfaceShell, int milliseconds, bool withOverhead, bool withGrid) = nullptr;
    void (*ShowAllIndicators)(CShell* interfaceShell, int milliseconds) = nullptr;
};
CameraInterfaceLinks& GetCameraInterfaceLinks();

class CameraShell : public CAnimatedDisplayShell {
public:
    explicit CameraShell(const CRect* rect);
    ~CameraShell() override;

    // Shell operations.
    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    bool OnSetCursor(MouseInput* input) override;
    bool OnJoystick(JoystickInput* input) override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    void SetPosition(POINT topLeft, SIZE size) override;
    void OnParentResized(POINT parentTopLeft, SIZE parentSize) override;
    unsigned GetLayer() override;
    void CreateAnimatedBackground() override;
    // The engine's camera belongs to its camera manager: the shell only lets go of it.
    void DestroyBackground(bool frameOnly) override;

    // Camera operations.
    virtual void SetupPlayers();
    virtual void StopCamera(bool hidePlayers);
    virtual bool UsesSwingMeter(CPlayer* golfer);
    virtual bool UsesAlternateSwingControl(CPlayer* golfer);
    virtual void OnStateAfterSpeedTest();
    virtual void ViewFlag();
    virtual void LoadCameraScript();
    virtual void CameraViewTee();
    virtual void CameraViewPreshot();
    virtual void CameraViewSwing();
    virtual void CameraViewLanding();
    virtual void CameraDefaultView();
    virtual bool OnCameraKey(KeyboardInput* input);
    virtual bool OnCameraChange(MessageInput* input);
    virtual bool OnTeePlacement(MessageInput* input);

    // The golfer the camera looks at next, taken by CameraFocus.
    void SetFocusTarget(int game, int player);
    bool IsCursorOverGolfer(POINT point);
    bool IsCursorNearBall(POINT point);
    bool CanStartSwing();
    // Puts the pointer back when the swing cursor shows while no swing can be taken.
    void DropSwingCursor();
    void ToggleShotTarget();

    void CameraOn();
    void CameraOff();
    void MoveCamera();
    void CameraFocus();
    void CameraViewOtherPlayer();
    void CameraViewTransition();
    void CameraViewFlyby();

    int GetGame() const { return m_Game; }
    int GetPlayer() const { return m_Player; }
    int GetPendingGame() const { return m_PendingGame; }
    int GetPendingPlayer() const { return m_PendingPlayer; }
    FlagHandler& GetFlags() { return m_Flags; }
    bool IsCameraOn() const { return m_Flags.GetFlag(CameraFlag_On); }
    float GetPitch() const { return m_Pitch; }
    float GetPan() const { return m_Pan; }
    CCameraCommand& GetCameraCommand() { return m_Camera; }
    StampClock& GetClock() { return m_Clock; }
    bool IsSwingInProgress() const { return m_SwingInProgress != 0; }

    // Module-wide: the swing cursor and the speed multiplier of every camera's moves.
    static HCURSOR GetSwingCursor();
    static float GetSpeedMultiplier();
    static void SetSpeedMultiplier(float multiplier);
    static constexpr float MinSpeedMultiplier = 0.1f;
    static constexpr float MaxSpeedMultiplier = 12.1f;
    static constexpr float MoveStep = 12.0f;
    static constexpr float TurnStep = 0.025f;

    // A proposed pitch is refused when it turns further down past a view direction whose
    // vertical part is below -0.95, or further up past one above 0.95.
    static float ClampPitch(float current, float proposed, float orientationY);
    // The golfer's drawn rectangle widened and grown into the area a click finds him in:
    // towards the centre x within the margin, an empty one grown by a sixth of the camera's
    // width to the left and a third of its height upward, and at least 30 pixels each way.
    static CRect GolferHitRect(CRect drawn, int centreX, int margin, int width, int height);

protected:
    // Whether the engine's camera the shell shows is still there.
    bool IsCameraLive() const;
    // The level that owns the camera, null when none.
    GameLevelShell* GetLevel() const;
    // The interface control shell of the level, as a shell; null when none.
    CShell* GetInterfaceShell() const;
    // The control shell of the viewed golfer (game, player), null when none.
    PlayerControlShell* GetViewedControl() const;
    // The golfer the interface has in focus, in the camera's game.
    CPlayer* GetInterfacePlayer();
    // The camera's own game command: its selected game's golfer of an index.
    CPlayer* GetGolfer(int index);
    // The game shell that holds the viewed golfer's control, null when none.
    GameShell* GetViewedGameShell() const;
    // The swing cameras' share, on their meter: the golfer test with the centre margin, the
    // cursor over the golfer (swing cursor and address, or unaddress), the swing start by
    // interface state 128 and camera state 300, and whether a golfer swings with the meter.
    // With shapeOnly the golfer is where he was last drawn (the camera is not moved to ask).
    bool IsCursorOverSwingGolfer(POINT point, int centreMargin, const CSwingCameraMeter& meter,
                                 bool shapeOnly = false);
    bool UpdateSwingCursor(MouseInput* input, int centreMargin, const CSwingCameraMeter& meter);
    void RunSwingStart();
    bool UsesMeterMethod(CPlayer* golfer);

    std::int32_t m_Game = 0;
    std::int32_t m_Player = 0;
    std::int32_t m_PendingGame = 0;
    std::int32_t m_PendingPlayer = 0;
    FlagHandler m_Flags;
    CCameraCommand m_Camera;
    CGameCommand m_GameCommand;
    PlayerCommand m_PlayerCommand;
    ScriptCommand m_Script;
    StampClock m_Clock;
    BYTE m_SwingInProgress = 0;
    BYTE m_ShotTargetView = 0;
    float m_Pitch = 0.0f;
    float m_Pan = 0.0f;

private:
    bool m_BackgroundAnimated = false;
};
