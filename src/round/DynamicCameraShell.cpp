/*
 * Runs the camera through its views as a queue of states: a view starts a script or a camera move
 * and puts a transition or wait state in front, so the next view starts after the move ends. Flags
 * shared with the base class record held movement keys, mouse look, a running fly-over and whether
 * the ball view was shown. Clock slot 1 holds the time of the last input and drives the idle
 * fly-over, while slot 0 times the flag view. Input handlers therefore stamp slot 1 before
 * anything else.
 */
#include "round/DynamicCameraShell.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "interfaces/Camera.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RManager.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/WavingFlag.h"
#include "platform/Input.h"
#include "round/GameLevelShell.h"
#include "shell/AppServices.h"
#include "shell/ProgramCursor.h"

#define DynamicCameraLog(...) TypedDebugStrings::GetInstance()->Log(6, __VA_ARGS__)

namespace {

constexpr int FadeLookMs = 600;
constexpr int FadeFlyOverMs = 300;

// The kernel is tested before the settings are asked for. CheckIdle takes a null result as a game
// that is not remote.
CGameSettings* DynamicCameraSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetGameSettings() : nullptr;
}

} // namespace

// Both angles are members of the base class, so they are set in the body and not in the
// initialiser list.
DynamicCameraShell::DynamicCameraShell(const CRect* rect) : CameraShell(rect) {
    m_Pitch = 0.0f;
    m_Pan = 0.0f;
}

DynamicCameraShell::~DynamicCameraShell() = default;

const char* DynamicCameraShell::ScriptNameForType(int type) {
    switch (type) {
    case 1: return "BallCamera";
    case 2: return "SnapCamera";
    case 3: return "FixedCamera";
    default: return "AutoCamera";
    }
}

void DynamicCameraShell::Enter() {
    CameraShell::Enter();
    // The idle time counts from here, so time before the camera was entered cannot start a
    // fly-over.
    m_Clock.Stamp(1);
}

// The old script is unloaded before the new one is read. Without render settings the type is 0,
// which selects AutoCamera.
void DynamicCameraShell::LoadCameraScript() {
    m_Script.Unload();
    CSystemCommand system;
    CRenderSettings* render = system.Kernel() ? system.GetRenderSettings() : nullptr;
    const int type = render ? static_cast<int>(render->CameraScriptType()) : 0;
    m_Script.LoadFromFile(ScriptNameForType(type), nullptr);
}

void DynamicCameraShell::CameraDefaultView() { m_Camera.DefaultView(2); }

// Handles the states it knows and returns at once; the rest reach the idle check and the base
// class. A scripted view or a fly-over step therefore does not test for idleness in the same pass.
unsigned DynamicCameraShell::Process() {
    switch (GetState()) {
    case CAMERA_STATE109:
        if (m_Camera.IsTransition()) {
            // Both states go to the front, so the one added last runs first: the transition is
            // waited out, then this state is tried again. Swapping the two lines would reverse
            // that.
            AddStateFront(CAMERA_STATE109);
            AddStateFront(CAMERA_VIEWTRANSITION);
        } else {
            m_Camera.DefaultView(1);
        }
        return 1;
    case CAMERA_VIEWTEE: CameraViewTee(); return 1;
    case CAMERA_VIEWSWING: CameraViewSwing(); return 1;
    case CAMERA_VIEWBALL: CameraViewBall(); return 1;
    case CAMERA_VIEWLANDING: CameraViewLanding(); return 1;
    case CAMERA_VIEWPOSTSHOT: ViewPostshot(); return 1;
    case CAMERA_VIEWENDOFHOLE: ViewEndOfHole(); return 1;
    case CAMERA_VIEWTRANSITION: CameraViewTransition(); return 1;
    case CAMERA_VIEWOTHERPLAYER: CameraViewOtherPlayer(); return 1;
    case CAMERA_VIEWFLYBY: CameraViewFlyby(); return 1;
    case CAMERA_VIEWPRESHOT: CameraViewPreshot(); return 1;
    // The wait lasts while the elapsed time is at most FlagWaitMs: at 3999 ms it goes on, at 4000
    // ms it ends.
    case CAMERA_FLAGWAIT:
        AddStateFront(m_Clock.LastStamp(0) > FlagWaitMs ? CAMERA_STATE109 : CAMERA_FLAGWAIT);
        return 1;
    // The fly-over takes three states: this one starts it, the next repeats while the camera is in
    // transition, and the last clears the flag and goes back to the swing view. The flag keeps
    // CheckIdle from starting a second one meanwhile.
    case CAMERA_IDLEFLYOVER:
        m_Flags.SetFlag(CameraFlag_FlyOver, true);
        SendRootMessage(GM_FADEOUT, FadeFlyOverMs);
        m_Camera.FlyOverHole(1.5f);
        m_Clock.Stamp(1);
        AddStateFront(CAMERA_IDLEFLYOVERWAIT);
        return 1;
    case CAMERA_IDLEFLYOVERWAIT:
        AddStateFront(m_Camera.IsTransition() ? CAMERA_IDLEFLYOVERWAIT : CAMERA_IDLEFLYOVEREND);
        return 1;
    case CAMERA_IDLEFLYOVEREND:
        m_Flags.SetFlag(CameraFlag_FlyOver, false);
        // Stamped again at the end, so the next fly-over needs five idle minutes counted from here
        // and not from the start of this one.
        m_Clock.Stamp(1);
        AddStateFront(CAMERA_VIEWSWING);
        SendRootMessage(GM_FADEIN, FadeFlyOverMs);
        return 1;
    default: break;
    }
    CheckIdle();
    return CameraShell::Process();
}

bool DynamicCameraShell::OnMessage(MessageInput* input) {
    if (input) {
        // The reactions here come in addition to the base class's own: the message is passed on
        // whatever they return.
        switch (input->Code) {
        case GM_MODALOPENED: OnModalOpened(input); break;
        case GM_GOLFERWALKED: OnGolferWalked(input); break;
        case GM_CAMERADEFAULTVIEW: m_Camera.DefaultView(1); break;
        case GM_CAMERAOFF: CameraOff(); break;
        case GM_CAMERA1147: RenderGolferPicture(); break;
        default: break;
        }
    }
    return CameraShell::OnMessage(input);
}

bool DynamicCameraShell::OnModalOpened(MessageInput*) {
    // An open dialog may take the key-up or button-up that would clear these flags, so they are
    // cleared here and the camera does not keep moving.
    m_Flags.SetFlag(CameraMask_Movement | CameraFlag_MouseLook, false);
    return true;
}

bool DynamicCameraShell::OnGolferWalked(MessageInput*) { return false; }

// The picture of a career golfer for the interface is drawn by the interface's own renderer; the
// camera has nothing to add while no one asks for it.
void DynamicCameraShell::RenderGolferPicture() {}

// Shown once for each swing: the done flag set here blocks further calls until CameraViewSwing
// clears it. Any manual flag also keeps the script from taking over the view.
void DynamicCameraShell::CameraViewBall() {
    if (m_Flags.GetMask(CameraMask_Manual) || m_Flags.GetFlag(CameraFlag_BallViewDone))
        return;
    DynamicCameraLog("DynamicCameraShell::CameraViewBall()\n");
    m_Script.ViewBall();
    m_Flags.SetFlag(CameraFlag_BallViewDone, true);
    AddStateFront(CAMERA_VIEWTRANSITION);
}

void DynamicCameraShell::CameraViewLanding() {
    if (m_Flags.GetMask(CameraMask_Manual))
        return;
    // Other queued landing views are dropped, so the script does not run again for the same
    // landing.
    RemoveQueued(CAMERA_VIEWLANDING);
    m_Script.ViewLanding();
    AddStateFront(CAMERA_VIEWTRANSITION);
}

void DynamicCameraShell::ViewPostshot() {
    if (m_Flags.GetMask(CameraMask_Manual))
        return;
    m_Script.ViewPostshot();
    AddStateFront(CAMERA_VIEWTRANSITION);
}

// Unlike the ball, landing and result views, this one does not test the manual flags, so it takes
// over from a camera moved by hand. Views still queued for the last shot are dropped so that they
// do not follow it.
void DynamicCameraShell::ViewEndOfHole() {
    for (int state : {CAMERA_VIEWBALL, CAMERA_VIEWLANDING, CAMERA_VIEWPOSTSHOT, CAMERA_VIEWSWING})
        RemoveQueued(state);
    m_Script.ViewEndOfHole();
    AddStateFront(CAMERA_VIEWTRANSITION);
}

void DynamicCameraShell::CameraViewSwing() {
    DynamicCameraLog("DynamicCameraShell::CameraViewSwing()\n");
    if (!IsCameraOn())
        CameraOn();
    // A move still under way is not cut off: the state goes back to the front and is tried again
    // on a later pass.
    if (m_Camera.IsTransition()) {
        DynamicCameraLog("\tIsTransition()\n");
        AddStateFront(CAMERA_VIEWSWING);
        return;
    }
    // The list includes the swing view itself, so several queued requests end in the single view
    // started below.
    for (int state : {CAMERA_VIEWBALL, CAMERA_VIEWLANDING, CAMERA_VIEWPOSTSHOT, CAMERA_VIEWSWING})
        RemoveQueued(state);
    m_Flags.SetFlag(CameraFlag_BallViewDone, false);
    CameraShell::CameraViewSwing();
}

void DynamicCameraShell::ViewFlag() {
    m_Camera.ViewFlagDynamic(m_Player);
    if (WavingFlag2* flag = GameLevelShell::GetCourseFlag())
        flag->ScaleUpAndDown(11.0f);
    // The slot was stamped just now, so the comparison picks the wait state, and Process makes the
    // change to CAMERA_STATE109 later.
    m_Clock.Stamp(0);
    AddStateFront(m_Clock.LastStamp(0) > FlagWaitMs ? CAMERA_STATE109 : CAMERA_FLAGWAIT);
}

// While something else has the focus, the front end is open, a computer golfer plays or the game
// is remote, the idle clock is stamped on each call. The five minutes thus begin only once none of
// these holds.
void DynamicCameraShell::CheckIdle() {
    bool busy = GetFocusShell() != nullptr || GetAppServices().IsInFrontEnd();
    if (!busy) {
        CGameSettings* settings = DynamicCameraSettings();
        CPlayer* golfer = GetGolfer(m_Player);
        busy = (golfer && golfer->IsAIGolfer()) || (settings && settings->IsRemoteGame());
    }
    if (busy)
        m_Clock.Stamp(1);
    if (!m_Flags.GetFlag(CameraFlag_FlyOver) && m_Clock.LastStamp(1) > IdleFlyOverMs)
        AddStateFront(CAMERA_IDLEFLYOVER);
}

bool DynamicCameraShell::OnKey(KeyboardInput* input) {
    m_Clock.Stamp(1);
    // A movement key still held keeps the camera moving while other keys are pressed.
    if (m_Flags.GetMask(CameraMask_Movement))
        AddStateFront(CAMERA_MOVE);
    if (OnCameraKey(input) || OnMoveKey(input))
        return true;
    return CameraShell::OnKey(input);
}

// Each key owns one flag, set on key-down and cleared on key-up, so keys combine: with W and D
// held both flags are set, and releasing W leaves D's alone.
bool DynamicCameraShell::OnMoveKey(KeyboardInput* input) {
    if (!input || (input->Message != WM_KEYDOWN && input->Message != WM_KEYUP))
        return false;
    DWORD bit = 0;
    switch (input->Key) {
    case 'W': bit = CameraFlag_Forward; break;
    case 'S': bit = CameraFlag_Backward; break;
    case 'A': bit = CameraFlag_Left; break;
    case 'D': bit = CameraFlag_Right; break;
    case 'F': bit = CameraFlag_Up; break;
    case 'V': bit = CameraFlag_Down; break;
    default: return false;
    }
    const bool down = input->Message == WM_KEYDOWN;
    m_Flags.SetFlag(bit, down);
    if (down) {
        if (CourseRender* render = GetCourseRender())
            render->EnableHRTerrainShadows(true);
        // A negative result means no move state is queued. The test keeps this step from adding
        // another when the held key repeats.
        if (FindState(CAMERA_MOVE, false) < 0)
            AddStateFront(CAMERA_MOVE);
    }
    return true;
}

bool DynamicCameraShell::OnMouse(MouseInput* input) {
    m_Clock.Stamp(1);
    if (CameraShell::OnMouse(input))
        return true;
    if (!input)
        return false;
    const CRect rect(m_Rect);
    switch (input->Message) {
    case WM_RBUTTONDOWN: {
        ObjectType attachment, target;
        APosition attachmentPosition, targetPosition;
        // Reads the camera's present pan, pitch and orbit angles into the members, so mouse look
        // goes on from the current view instead of jumping to older angles.
        m_Camera.GetLastCameraData(attachment, target, attachmentPosition, targetPosition, m_Pan, m_Pitch,
                                   m_OrbitPitch, m_OrbitYaw);
        m_Flags.SetFlag(CameraFlag_MouseLook, true);
        POINT screen = input->Point;
        if (CShell* parent = GetParent())
            parent->PointToScreen(&screen);
        m_SavedCursorX = screen.x;
        m_SavedCursorY = screen.y;
        // During a swing the cursor and the fade belong to the swing, so mouse look leaves both
        // alone.
        if (!m_SwingInProgress) {
            SendRootMessage(GM_FADEOUT, 600);
            HideCursorFully();
        }
        POINT centre{rect.Width() / 2, rect.Height() / 2};
        PointToScreen(&centre);
        // The cursor starts at the centre because MouseLook measures each movement from there;
        // otherwise the first one would be a large turn.
        SetCursorPos(centre.x, centre.y);
        return true;
    }
    case WM_RBUTTONUP:
        m_Flags.SetFlag(CameraFlag_MouseLook, false);
        // Both values are zero when no button-down came before, and the cursor then stays where it
        // is.
        if (m_SavedCursorX != 0 && m_SavedCursorY != 0)
            SetCursorPos(m_SavedCursorX, m_SavedCursorY);
        m_SavedCursorX = 0;
        m_SavedCursorY = 0;
        if (!m_SwingInProgress) {
            SendRootMessage(GM_FADEIN, 600);
            ShowCursorFully();
        }
        return false;
    case WM_MOUSEMOVE:
        if (m_Flags.GetFlag(CameraFlag_MouseLook))
            MouseLook(input->Point);
        return false;
    default: return false;
    }
}

// Turns the cursor's distance from the centre into angles. At sensitivity 3, k is about 0.0524, so
// 10 pixels across change the pan or orbit yaw by about 0.018 and 10 pixels down change the pitch
// by about 0.094.
void DynamicCameraShell::MouseLook(POINT point) {
    PointToLocal(&point);
    const CRect rect(m_Rect);
    const int cx = rect.Width() / 2;
    const int cy = rect.Height() / 2;
    const int dx = point.x - cx;
    const int dy = point.y - cy;
    const float k = LookSensitivity * std::numbers::pi_v<float> / 180.0f;
    // A negative GetAsyncKeyState means the key is down now. With Shift or a movement key held,
    // the camera turns by its own pan and pitch; otherwise the orbit angles change.
    if (GetAsyncKeyState(VK_SHIFT) < 0 || m_Flags.GetMask(CameraMask_Movement)) {
        m_Pan -= float(dx) * k * LookAcross;
        m_Pitch = ClampPitch(m_Pitch, m_Pitch - float(dy) * k * LookUp, m_Camera.GetOrientation()->y);
        m_Camera.Pitch(m_Pitch, 0.0f, CameraStart_Now);
        m_Camera.Pan(m_Pan, 0.0f, CameraStart_Now);
    } else {
        m_OrbitYaw -= float(dx) * k * LookAcross;
        // The clamp keeps the orbit within its range: from 0.85, a step of 0.094 would give 0.944
        // and is cut to 0.9.
        m_OrbitPitch = std::clamp(m_OrbitPitch + float(dy) * k * LookUp, OrbitPitchMin, OrbitPitchMax);
        Camera* camera = m_Camera.GetCamera();
        const bool flying = camera && camera->GetTransitionKind() == Camera::TransitionKind_FlyOver;
        // During a fly-over the new angles are kept in the members but not applied, so the mouse
        // does not disturb the flight.
        if (!flying) {
            m_Camera.RotateY(m_OrbitYaw, 0.0f, CameraStart_Now);
            m_Camera.RotateX(m_OrbitPitch, 0.0f, CameraStart_Now);
        }
    }
    // Moving the cursor back causes another mouse message. That one finds it at the centre with
    // both offsets zero, and this test ends the chain.
    if (dx != 0 || dy != 0) {
        POINT centre{cx, cy};
        PointToScreen(&centre);
        SetCursorPos(centre.x, centre.y);
    }
}

bool DynamicCameraShell::OnJoystick(JoystickInput* input) {
    m_Clock.Stamp(1);
    return CameraShell::OnJoystick(input);
}
