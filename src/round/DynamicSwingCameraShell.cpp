/*
 * Adds the player's swing to the dynamic camera. A click on the swing golfer, or Space for a
 * golfer who uses the meter, leads to the start state, which hides the cursor and hands the swing
 * to the viewed player control. The wait state then repeats until that control is back at its
 * preshot, and gives the cursor back. m_SwingInProgress spans both states, and the mouse look of
 * the base class reads it. Joystick axes and buttons are turned into the same movement flags that
 * the keys set.
 */
#include "round/DynamicSwingCameraShell.h"

#include "interfaces/Display.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/TriClickMeter.h"
#include "platform/Input.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "shell/AppServices.h"
#include "shell/ProgramCursor.h"

namespace {

constexpr int SwingFadeMs = 600;

CGameSettings* SwingCameraSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetGameSettings() : nullptr;
}

bool SwingCameraReplayLoaded() {
    CGameSettings* settings = SwingCameraSettings();
    return settings && settings->IsLoadedReplay();
}

CRect SwingCameraScreen(const CRect& fallback) {
    return gpDisplay ? gpDisplay->FullScreenRect() : fallback;
}

} // namespace

// The meter is laid out over the full screen, or over the camera's own rectangle when there is no
// display. Without render settings the animations are static.
DynamicSwingCameraShell::DynamicSwingCameraShell(const CRect* rect) : DynamicCameraShell(rect) {
    m_Meter.Create(this, SwingCameraScreen(CRect(m_Rect)));
    CSystemCommand system;
    CRenderSettings* render = system.Kernel() ? system.GetRenderSettings() : nullptr;
    if (render && render->DynamicCameras())
        m_AnimationCommand.SetDynamic();
    else
        m_AnimationCommand.SetStatic();
}

DynamicSwingCameraShell::~DynamicSwingCameraShell() {
    // The meter member is destroyed after this body has run, so when it has no panel its animation
    // is detached first.
    if (!m_Meter.GetPanel())
        DetachAnimation(m_Meter.GetMeter());
}

bool DynamicSwingCameraShell::UsesSwingMeter(CPlayer* golfer) { return UsesMeterMethod(golfer); }

// A null golfer stands for the interface's current player. In a loaded replay the answer is false,
// whatever the control method.
bool DynamicSwingCameraShell::UsesAlternateSwingControl(CPlayer* golfer) {
    if (!golfer)
        golfer = GetInterfacePlayer();
    return golfer && golfer->GetControlMethod(false) == ControlMethod4096 && golfer->IsLocalHuman() &&
           !SwingCameraReplayLoaded();
}

void DynamicSwingCameraShell::CameraViewTee() {
    DynamicCameraShell::CameraViewTee();
    m_Meter.Reset();
}

void DynamicSwingCameraShell::CameraViewPreshot() {
    DynamicCameraShell::CameraViewPreshot();
    m_Meter.Reset();
}

bool DynamicSwingCameraShell::OnMessage(MessageInput* input) {
    if (input) {
        // Param becomes the fade time only from 1 to 0x7FFFFFFE; anything else gives 0. A message
        // with 600 fades over 600 ms.
        const int ms = input->Param > 0 && input->Param < 0x7FFFFFFF ? static_cast<int>(input->Param) : 0;
        switch (input->Code) {
        case GM_FADEIN: m_Meter.FadeIn(ms); break;
        case GM_FADEOUT: m_Meter.FadeOut(ms); break;
        case GM_PRACTICESWINGOFF: m_Meter.Reset(); break;
        default: break;
        }
    }
    return DynamicCameraShell::OnMessage(input);
}

// Process calls this on every pass, so showing is guarded by the flag: the reset and restart
// happen once, and the meter is not set back while it runs.
void DynamicSwingCameraShell::ShowSwingMeter(bool show) {
    TriClickMeter* meter = GetClickMeter();
    if (show && !m_Flags.GetFlag(CameraFlag_MeterShown)) {
        m_Meter.Reset();
        RestartAnimation(meter, 0);
        m_Flags.SetFlag(CameraFlag_MeterShown, true);
    } else if (!show) {
        RemoveAnimation(meter);
        m_Flags.SetFlag(CameraFlag_MeterShown, false);
    }
}

unsigned DynamicSwingCameraShell::Process() {
    PlayerCommand command;
    // Without a kernel, or when the player cannot be selected, the golfer is null and the meter is
    // not handed to him.
    CPlayer* golfer = command.Kernel() && command.Select(m_Game, m_Player) ? command.GetPlayer() : nullptr;
    ShowSwingMeter(UsesSwingMeter(golfer));
    if (m_Flags.GetFlag(CameraFlag_MeterShown) && golfer)
        golfer->ClickMeter(GetClickMeter());
    // The cases break instead of returning, so the base class's Process still runs in the same
    // pass.
    switch (GetState()) {
    case SWINGCAM_STARTSWING: StartSwing(); break;
    case SWINGCAM_WAITSWING: WaitSwing(); break;
    default: break;
    }
    return DynamicCameraShell::Process();
}

// Other start requests are dropped first, so one click or key press leads to one swing.
void DynamicSwingCameraShell::StartSwing() {
    RemoveQueued(SWINGCAM_STARTSWING);
    m_Flags.SetFlag(CameraFlag_SwingCursor, false);
    HideCursorFully();
    m_Meter.Reset();
    m_SwingInProgress = 1;
    PlayerControlShell* control = GetViewedControl();
    CPlayer* golfer = GetGolfer(m_Player);
    const bool practice = golfer && golfer->IsPracticeSwing();
    const bool meter = UsesSwingMeter(golfer);
    // Without the meter, the fade is sent before the control runs its swing; with it, the fade
    // follows the swing step below. A practice swing sends neither.
    if (!practice && !meter)
        SendRootMessage(GM_FADEOUTSWING, SwingFadeMs);
    m_Flags.SetFlag(CameraFlag_OtherViewDone, false);
    if (control) {
        // The swing state goes to the front and the control is processed at once, so its swing
        // step runs now and not on a later pass.
        control->AddStateFront(PCSHELL_SWING);
        if (GameShell* game = GetViewedGameShell())
            game->ProcessChild(control);
    }
    if (!practice && meter)
        SendRootMessage(GM_FADEOUTSWING, SwingFadeMs);
    m_Clock.Stamp(1);
    AddStateFront(SWINGCAM_WAITSWING);
    // Input that piled up while the swing was started is thrown away, so it does not act on the
    // swing now under way.
    GetAppServices().FlushInputMessages();
}

// Repeats while the control's next state is anything but the preshot, then undoes what StartSwing
// set up.
void DynamicSwingCameraShell::WaitSwing() {
    PlayerControlShell* control = GetViewedControl();
    // Without the control there is no swing left to wait for.
    if (control && control->PeekState() != PCSHELL_PRESHOT) {
        AddState(SWINGCAM_WAITSWING);
        return;
    }
    // With the manual flags cleared, the scripted ball, landing and result views can run again.
    m_Flags.SetFlag(CameraMask_Manual, false);
    m_SwingInProgress = 0;
    CPlayer* golfer = GetGolfer(m_Player);
    // A practice swing sent no fade-out, so it needs no fade-in.
    if (!(golfer && golfer->IsPracticeSwing()))
        SendRootMessage(GM_FADEIN, SwingFadeMs);
    ShowCursorFully();
}

bool DynamicSwingCameraShell::IsCursorOverSwingGolfer(POINT point) {
    return CameraShell::IsCursorOverSwingGolfer(point, CentreMargin, m_Meter);
}

bool DynamicSwingCameraShell::OnSetCursor(MouseInput* input) {
    if (DynamicCameraShell::OnSetCursor(input))
        return true;
    return UpdateSwingCursor(input, CentreMargin, m_Meter);
}

bool DynamicSwingCameraShell::OnMouse(MouseInput* input) {
    m_Clock.Stamp(1);
    // The flag alone is not enough: the cursor on screen must also be the swing cursor, so a click
    // after another cursor has been set goes to the camera instead. Golfers with the alternate
    // control do not start by clicking.
    if (input && (input->Message == WM_LBUTTONDOWN || input->Message == WM_LBUTTONDBLCLK) &&
        m_Flags.GetFlag(CameraFlag_SwingCursor) && GetCursor() == GetSwingCursor() &&
        !UsesAlternateSwingControl(nullptr)) {
        RunSwingStart();
        return true;
    }
    return DynamicCameraShell::OnMouse(input);
}

bool DynamicSwingCameraShell::OnKey(KeyboardInput* input) {
    m_Clock.Stamp(1);
    // Space starts a swing only while the meter is idle. With the meter running, the key goes on
    // to the base class.
    if (input && input->Key == VK_SPACE && UsesSwingMeter(nullptr) && CanStartSwing()) {
        TriClickMeter* meter = GetClickMeter();
        if (meter && meter->IsIdle()) {
            // A start already queued is not repeated, but the key still counts as handled.
            if (FindState(SWINGCAM_STARTSWING, false) < 0)
                RunSwingStart();
            return true;
        }
    }
    return DynamicCameraShell::OnKey(input);
}

// Readings from 30000 to 40000 form a dead zone around the middle of the axis: a Y of 12000 gives
// forward, 35000 gives nothing and 50000 gives backward. The axes are read separately, so
// directions combine; of the two buttons, 0x400 wins when both are pressed.
DWORD DynamicSwingCameraShell::StickMovement(const JOYINFOEX& state) {
    DWORD bits = 0;
    if (state.dwYpos < 30000)
        bits |= CameraFlag_Forward;
    else if (state.dwYpos > 40000)
        bits |= CameraFlag_Backward;
    if (state.dwXpos < 30000)
        bits |= CameraFlag_Left;
    else if (state.dwXpos > 40000)
        bits |= CameraFlag_Right;
    if (state.dwButtons & 0x400)
        bits |= CameraFlag_Up;
    else if (state.dwButtons & 0x800)
        bits |= CameraFlag_Down;
    if (state.dwZpos < 30000)
        bits |= CameraFlag_TurnPositive;
    else if (state.dwZpos > 40000)
        bits |= CameraFlag_TurnNegative;
    if (state.dwRpos < 30000)
        bits |= CameraFlag_PitchDown;
    else if (state.dwRpos > 40000)
        bits |= CameraFlag_PitchUp;
    return bits;
}

bool DynamicSwingCameraShell::OnJoystick(JoystickInput* input) {
    m_Clock.Stamp(1);
    if (input && input->Kind == JoystickInput_Buttons && (input->State.dwButtons & 0x10)) {
        // Old movement flags are cleared before the new ones are set; otherwise a direction the
        // stick has left would stay on.
        m_Flags.SetFlag(CameraMask_Movement, false);
        m_Flags.SetFlag(StickMovement(input->State), true);
        AddStateFront(CAMERA_MOVE);
    } else if (input && input->Kind == JoystickInput_ButtonsUp && (input->State.dwButtons & 0x10)) {
        // When the button comes up the movement flags are cleared, so the camera does not go on
        // drifting.
        m_Flags.SetFlag(CameraMask_Movement, false);
        return true;
    }
    return DynamicCameraShell::OnJoystick(input);
}
