/*
 * Runs a swing from the camera's side and keeps the click meter in step with it. A click on the
 * swing cursor or the space bar asks for a start; StartSwing then hands the swing to the viewed
 * golfer's control and queues WaitSwing. That state queues itself again until the control is back
 * at rest or pre-shot, then clears the swing. Each frame settles the meter before it runs these
 * states, and the base camera comes last.
 */
#include "round/StaticSwingCameraShell.h"

#include "interfaces/Display.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TriClickMeter.h"
#include "platform/Input.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "shell/AppServices.h"
#include "shell/ProgramCursor.h"

StaticSwingCameraShell::StaticSwingCameraShell(const CRect* rect) : StaticCameraShell(rect) {
    m_Meter.Create(this, gpDisplay ? gpDisplay->FullScreenRect() : CRect(m_Rect));
}

StaticSwingCameraShell::~StaticSwingCameraShell() {
    // Without a panel the meter belongs to m_Meter, which is destroyed right after this body, so
    // the animation must let go of it first.
    if (!m_Meter.GetPanel())
        DetachAnimation(m_Meter.GetMeter());
}

bool StaticSwingCameraShell::UsesSwingMeter(CPlayer* golfer) { return UsesMeterMethod(golfer); }

bool StaticSwingCameraShell::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_PRACTICESWINGOFF)
        m_Meter.Reset();
    return StaticCameraShell::OnMessage(input);
}

void StaticSwingCameraShell::ShowSwingMeter(bool show) {
    TriClickMeter* meter = m_Meter.GetMeter();
    // Process calls this on each frame, so the flag limits the reset and the restart to the frame
    // where the answer changes.
    if (show && !m_Flags.GetFlag(CameraFlag_MeterShown)) {
        m_Meter.Reset();
        RestartAnimation(meter, 0);
        m_Flags.SetFlag(CameraFlag_MeterShown, true);
    } else if (!show && m_Flags.GetFlag(CameraFlag_MeterShown)) {
        RemoveAnimation(meter);
        m_Flags.SetFlag(CameraFlag_MeterShown, false);
    }
}

unsigned StaticSwingCameraShell::Process() {
    PlayerCommand command;
    CPlayer* golfer = command.Kernel() && command.Select(m_Game, m_Player) ? command.GetPlayer() : nullptr;
    ShowSwingMeter(UsesSwingMeter(golfer));
    if (m_Flags.GetFlag(CameraFlag_MeterShown) && golfer)
        golfer->ClickMeter(m_Meter.GetMeter());
    switch (GetState()) {
    case SWINGCAM_STARTSWING: StartSwing(); break;
    case SWINGCAM_WAITSWING: WaitSwing(); break;
    default: break;
    }
    return StaticCameraShell::Process();
}

void StaticSwingCameraShell::StartSwing() {
    RemoveQueued(SWINGCAM_STARTSWING);
    m_Flags.SetFlag(CameraFlag_SwingCursor, false);
    POINT cursor{};
    GetCursorPos(&cursor);
    HideCursorFully();
    m_Meter.Reset();
    m_SwingInProgress = 1;
    // The control gets its swing state in front and is processed at once, so the swing begins
    // inside this call and does not wait for the game's next frame.
    if (PlayerControlShell* control = GetViewedControl()) {
        control->AddStateFront(PCSHELL_SWING);
        if (GameShell* game = GetViewedGameShell())
            game->ProcessChild(control);
    }
    SetCursorPos(cursor.x, cursor.y);
    ShowCursorFully();
    AddStateFront(SWINGCAM_WAITSWING);
    GetAppServices().FlushInputMessages();
}

void StaticSwingCameraShell::WaitSwing() {
    PlayerControlShell* control = GetViewedControl();
    // A missing control counts as pre-shot, so the wait ends instead of going on for ever.
    const int head = control ? control->PeekState() : PCSHELL_PRESHOT;
    if (head != PCSHELL_BALLATREST && head != PCSHELL_PRESHOT) {
        AddState(SWINGCAM_WAITSWING);
        return;
    }
    m_Meter.Reset();
    m_SwingInProgress = 0;
    m_AnimationCommand.SetGridVisible(true, true);
}

bool StaticSwingCameraShell::OnSetCursor(MouseInput* input) {
    if (StaticCameraShell::OnSetCursor(input))
        return true;
    return UpdateSwingCursor(input, -1, m_Meter);
}

bool StaticSwingCameraShell::OnMouse(MouseInput* input) {
    // Windows can report the second of two quick presses as a double click, so both messages count
    // as a press.
    if (input && (input->Message == WM_LBUTTONDOWN || input->Message == WM_LBUTTONDBLCLK) &&
        m_Flags.GetFlag(CameraFlag_SwingCursor) && GetCursor() == GetSwingCursor()) {
        RunSwingStart();
        return true;
    }
    return StaticCameraShell::OnMouse(input);
}

bool StaticSwingCameraShell::OnKey(KeyboardInput* input) {
    if (input && input->Key == VK_SPACE && UsesSwingMeter(nullptr) && CanStartSwing()) {
        TriClickMeter* meter = m_Meter.GetMeter();
        if (meter && meter->IsIdle()) {
            // A start already queued is not asked for twice, yet the key still counts as used.
            if (FindState(SWINGCAM_STARTSWING, false) < 0)
                RunSwingStart();
            return true;
        }
    }
    return StaticCameraShell::OnKey(input);
}
