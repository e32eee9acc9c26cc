#include "round/DynamicSwingCameraShell.h"

#include "interfaces/Display.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RegEntry.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/TriClickMeter.h"
#include "platform/Input.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "shell/AppServices.h"
#include "shell/DialogScreen.h"

namespace {

constexpr int SwingFadeMs = 600;
constexpr int InterfaceState_SwingStart = 128;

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

void DynamicSwingCameraShell::PlaceClickMeter(int screenWidth, int screenHeight, float& size, CPoint& topLeft) {
    const float s = float(screenHeight) / 768.0f;
    size = 185.0f * s;
    topLeft = CPoint(static_cast<int>(float(screenWidth) - size - 20.0f * s),
                     static_cast<int>(float(screenHeight) - size - 40.0f * s));
}

void DynamicSwingCameraShell::ReadStoredScreenSize(int& width, int& height) {
    width = 0;
    height = 0;
    RegEntry key(HKEY_CURRENT_USER, DialogInterfaceKey);
    if (!key.IsOpen())
        return;
    // Only a value of exactly four bytes is a size.
    std::int32_t value[2] = {};
    if (key.GetValue("ScreenWidth", value, sizeof(value)) == sizeof(std::int32_t))
        width = value[0];
    value[0] = 0;
    if (key.GetValue("ScreenHeight", value, sizeof(value)) == sizeof(std::int32_t))
        height = value[0];
}

DynamicSwingCameraShell::DynamicSwingCameraShell(const CRect* rect) : DynamicCameraShell(rect) {
    const CRect screen = SwingCameraScreen(CRect(m_Rect));
    float size = 0.0f;
    CPoint topLeft;
    PlaceClickMeter(screen.Width(), screen.Height(), size, topLeft);
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    if (links.MakeClickMeter)
        m_ClickMeter = links.MakeClickMeter(this, size, topLeft);
    if (m_ClickMeter) {
        int width = 0, height = 0;
        ReadStoredScreenSize(width, height);
        if (width != screen.Width() || height != screen.Height()) {
            const CRect panel(*m_ClickMeter->GetRect());
            m_ClickMeter->SetPosition(POINT{topLeft.x, topLeft.y}, SIZE{panel.Width(), panel.Height()});
        }
        InsertChild(m_ClickMeter);
    } else {
        // Without the interface's panel the camera keeps the engine's meter itself.
        const CRect area(m_Rect);
        m_OwnMeter = std::make_unique<TriClickMeter>(&area, size, topLeft);
    }
    CSystemCommand system;
    CRenderSettings* render = system.Kernel() ? system.GetRenderSettings() : nullptr;
    if (render && render->DynamicCameras())
        m_AnimationCommand.SetDynamic();
    else
        m_AnimationCommand.SetStatic();
}

DynamicSwingCameraShell::~DynamicSwingCameraShell() {
    if (m_OwnMeter)
        DetachAnimation(m_OwnMeter.get());
}

TriClickMeter* DynamicSwingCameraShell::GetClickMeter() const {
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    if (m_ClickMeter && links.GetClickMeter)
        return links.GetClickMeter(m_ClickMeter);
    return m_OwnMeter.get();
}

void DynamicSwingCameraShell::ResetMeter() {
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    if (m_ClickMeter && links.ResetMeter)
        links.ResetMeter(m_ClickMeter);
    else if (TriClickMeter* meter = GetClickMeter())
        meter->ResetMeter();
}

CShell* DynamicSwingCameraShell::GetViewedGameShell() const {
    GameLevelShell* level = GetLevel();
    if (!level)
        return nullptr;
    for (GameShell* game : level->GetGameList())
        if (game && game->GetGameIndex() == m_Game)
            return game;
    return nullptr;
}

bool DynamicSwingCameraShell::UsesSwingMeter(CPlayer* golfer) {
    if (!golfer) {
        PlayerCommand command;
        if (command.Kernel() && command.Select(m_Game, m_Player))
            golfer = command.GetPlayer();
    }
    if (!golfer)
        return false;
    const DWORD method = golfer->GetControlMethod(false);
    return (method == ControlMethod1024 || method == ControlMethod2048) && golfer->IsLocalHuman() &&
           !SwingCameraReplayLoaded();
}

bool DynamicSwingCameraShell::UsesAlternateSwingControl(CPlayer* golfer) {
    if (!golfer)
        golfer = GetInterfacePlayer();
    return golfer && golfer->GetControlMethod(false) == ControlMethod4096 && golfer->IsLocalHuman() &&
           !SwingCameraReplayLoaded();
}

void DynamicSwingCameraShell::CameraViewTee() {
    DynamicCameraShell::CameraViewTee();
    ResetMeter();
}

void DynamicSwingCameraShell::CameraViewPreshot() {
    DynamicCameraShell::CameraViewPreshot();
    ResetMeter();
}

bool DynamicSwingCameraShell::OnMessage(MessageInput* input) {
    if (input) {
        CameraInterfaceLinks& links = GetCameraInterfaceLinks();
        TriClickMeter* meter = GetClickMeter();
        const DWORD ms = input->Param > 0 ? static_cast<DWORD>(input->Param) : 0;
        switch (input->Code) {
        case GM_FADEIN:
            if (m_ClickMeter && links.FadeInMeter)
                links.FadeInMeter(m_ClickMeter, static_cast<int>(ms));
            else if (meter)
                meter->FadeIn(ms);
            break;
        case GM_FADEOUT:
            if (m_ClickMeter && links.FadeOutMeter)
                links.FadeOutMeter(m_ClickMeter, static_cast<int>(ms));
            else if (meter)
                meter->FadeOut(ms);
            break;
        case GM_PRACTICESWINGOFF: ResetMeter(); break;
        default: break;
        }
    }
    return DynamicCameraShell::OnMessage(input);
}

void DynamicSwingCameraShell::ShowSwingMeter(bool show) {
    TriClickMeter* meter = GetClickMeter();
    if (show && !m_Flags.GetFlag(CameraFlag_MeterShown)) {
        ResetMeter();
        RestartAnimation(meter, 0);
        m_Flags.SetFlag(CameraFlag_MeterShown, true);
    } else if (!show) {
        RemoveAnimation(meter);
        m_Flags.SetFlag(CameraFlag_MeterShown, false);
    }
}

unsigned DynamicSwingCameraShell::Process() {
    PlayerCommand command;
    CPlayer* golfer = command.Kernel() && command.Select(m_Game, m_Player) ? command.GetPlayer() : nullptr;
    ShowSwingMeter(UsesSwingMeter(golfer));
    if (m_Flags.GetFlag(CameraFlag_MeterShown) && golfer)
        golfer->ClickMeter(GetClickMeter());
    switch (GetState()) {
    case SWINGCAM_STARTSWING: StartSwing(); break;
    case SWINGCAM_WAITSWING: WaitSwing(); break;
    default: break;
    }
    return DynamicCameraShell::Process();
}

void DynamicSwingCameraShell::StartSwing() {
    while (FindState(SWINGCAM_STARTSWING, true) >= 0) {
    }
    m_Flags.SetFlag(CameraFlag_SwingCursor, false);
    HideCursorFully();
    ResetMeter();
    m_SwingInProgress = 1;
    PlayerControlShell* control = GetViewedControl();
    CPlayer* golfer = GetGolfer(m_Player);
    const bool practice = golfer && golfer->IsPracticeSwing();
    const bool meter = UsesSwingMeter(golfer);
    if (!practice && !meter)
        SendToRoot(GM_FADEOUTSWING, SwingFadeMs);
    m_Flags.SetFlag(CameraFlag_OtherViewDone, false);
    if (control) {
        control->AddStateFront(PCSHELL_SWING);
        if (auto* game = dynamic_cast<CGolfShell*>(GetViewedGameShell()))
            game->ProcessChild(control);
    }
    if (!practice && meter)
        SendToRoot(GM_FADEOUTSWING, SwingFadeMs);
    m_Clock.Stamp(1);
    AddStateFront(SWINGCAM_WAITSWING);
    GetAppServices().FlushInputMessages();
}

void DynamicSwingCameraShell::WaitSwing() {
    PlayerControlShell* control = GetViewedControl();
    // Without the control there is no swing left to wait for.
    if (control && control->PeekState() != PCSHELL_PRESHOT) {
        AddState(SWINGCAM_WAITSWING);
        return;
    }
    m_Flags.SetFlag(CameraMask_Manual, false);
    m_SwingInProgress = 0;
    CPlayer* golfer = GetGolfer(m_Player);
    if (!(golfer && golfer->IsPracticeSwing()))
        SendToRoot(GM_FADEIN, SwingFadeMs);
    ShowCursorFully();
}

bool DynamicSwingCameraShell::IsCursorOverSwingGolfer(POINT point) {
    POINT local = point;
    PointToLocal(&local);
    if (m_Flags.GetFlag(CameraFlag_MeterShown)) {
        if (m_ClickMeter ? m_ClickMeter->HitTest(local) : (GetClickMeter() && GetClickMeter()->PtInRect(CPoint(local))))
            return true;
    }
    CPlayer* golfer = GetGolfer(m_Player);
    if (!golfer || !golfer->IsViewed() || !golfer->GetBody())
        return false;
    const CRect screen = SwingCameraScreen(CRect(m_Rect));
    const CRect hit = GolferHitRect(golfer->GetBody()->GetMainDirtyRect(), screen.Width() / 2, CentreMargin,
                                    CRect(m_Rect).Width(), CRect(m_Rect).Height());
    return hit.PtInRect(local) != FALSE;
}

bool DynamicSwingCameraShell::OnSetCursor(MouseInput* input) {
    if (DynamicCameraShell::OnSetCursor(input))
        return true;
    PlayerControlShell* control = GetViewedControl();
    if (!control || !input)
        return false;
    const bool canSwing = CanStartSwing();
    const bool over = canSwing && IsCursorOverSwingGolfer(input->Point) && m_PlayerCommand.AtBallPosition();
    if (!over || FindState(CAMERA_VIEWTRANSITION, false) >= 0) {
        if (canSwing && control->FindState(PCSHELL_UNADDRESS, false) < 0)
            control->AddState(PCSHELL_UNADDRESS);
        return false;
    }
    SetCursor(GetSwingCursor());
    SendToRoot(GM_SWINGCAMERACURSOR, 0);
    if (control->FindState(PCSHELL_ADDRESS, false) < 0)
        control->AddState(PCSHELL_ADDRESS);
    m_Flags.SetFlag(CameraFlag_SwingCursor, true);
    return true;
}

void DynamicSwingCameraShell::RunSwingStart() {
    if (CShell* interfaceShell = GetInterfaceShell())
        interfaceShell->RunState(InterfaceState_SwingStart);
    RunState(SWINGCAM_STARTSWING);
}

bool DynamicSwingCameraShell::OnMouse(MouseInput* input) {
    m_Clock.Stamp(1);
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
    if (input && input->Key == VK_SPACE && UsesSwingMeter(nullptr) && CanStartSwing()) {
        TriClickMeter* meter = GetClickMeter();
        if (meter && meter->IsIdle()) {
            if (FindState(SWINGCAM_STARTSWING, false) < 0)
                RunSwingStart();
            return true;
        }
    }
    return DynamicCameraShell::OnKey(input);
}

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
        m_Flags.SetFlag(CameraMask_Movement, false);
        m_Flags.SetFlag(StickMovement(input->State), true);
        AddStateFront(CAMERA_MOVE);
    } else if (input && input->Kind == JoystickInput_ButtonsUp && (input->State.dwButtons & 0x10)) {
        m_Flags.SetFlag(CameraMask_Movement, false);
        return true;
    }
    return DynamicCameraShell::OnJoystick(input);
}
