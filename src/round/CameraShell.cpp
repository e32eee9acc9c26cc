/*
 * Shows the engine's camera as the animated background of a shell over a round, and turns queued
 * states, keys, mouse, joystick and messages into camera commands. Process runs the handler of the
 * current state, and the view methods queue the state that is to follow. A focus change takes two
 * steps: SetFocusTarget stores a pending game and player, and CameraFocus makes them current and
 * points the game, player, camera and script commands at them. Whether a swing can start depends
 * on the states of the viewed player's control shell, and hit tests around the golfer, the meter
 * and the ball tell what the pointer is on.
 */
#include "round/CameraShell.h"

#include <algorithm>
#include <cmath>

#include "ingame/ClickMeterShell.h"
#include "ingame/InterfaceControlShell.h"
#include "interfaces/Body.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Render3D.h"
#include "platform/Input.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SwingCameraMeter.h"
#include "interfaces/PlayerCommand.h"
#include "shell/ProgramCursor.h"
#include "shell/ShellStatics.h"

namespace {

constexpr int CameraChannel = 6;
constexpr int GolferCentreMargin = 10;
constexpr int GolferMinSize = 30;
// Each axis is compared on its own, so this is half the side of a square around the ball, not a
// radius.
constexpr int BallNearPixels = 20;

HCURSOR g_SwingCursor = nullptr;
// One value for the whole program, not one per shell: a speed set in one round view is still in
// force in the next.
float g_SpeedMultiplier = 2.0f;

// The kernel is tested before the settings are asked for, so callers must be ready for null and
// treat it as having no settings.
CGameSettings* CameraGameSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetGameSettings() : nullptr;
}

#define CameraShellLog(...) TypedDebugStrings::GetInstance()->Log(CameraChannel, __VA_ARGS__)
} // namespace

namespace {

// The in-round interface's side of the links: its click meter panel and its fades.
CameraInterfaceLinks InterfaceLinks() {
    // The links take plain shells and recover the real type with dynamic_cast. A null or
    // differently typed panel therefore gives null, -1 or no action instead of a bad call.
    CameraInterfaceLinks links;
    links.MakeClickMeter = [](CShell* camera, float size, CPoint topLeft) -> CShell* {
        auto* owner = dynamic_cast<CAnimatedDisplayShell*>(camera);
        return owner ? new ClickMeterShell(owner, size, topLeft) : nullptr;
    };
    links.GetClickMeter = [](CShell* panel) -> TriClickMeter* {
        auto* meter = dynamic_cast<ClickMeterShell*>(panel);
        return meter ? meter->GetClickMeter() : nullptr;
    };
    links.ResetMeter = [](CShell* panel) {
        if (auto* meter = dynamic_cast<ClickMeterShell*>(panel))
            meter->ResetMeter();
    };
    links.FadeInMeter = [](CShell* panel, int milliseconds) {
        // A negative time cast straight to DWORD would become huge: -1 would turn into 4294967295
        // milliseconds, a fade of about 49 days. It becomes 0 instead.
        if (auto* meter = dynamic_cast<ClickMeterShell*>(panel))
            meter->FadeIn(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
    };
    links.FadeOutMeter = [](CShell* panel, int milliseconds) {
        if (auto* meter = dynamic_cast<ClickMeterShell*>(panel))
            meter->FadeOut(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
    };
    links.GetFocusPlayer = [](CShell* interfaceShell) -> int {
        auto* hud = dynamic_cast<InterfaceControlShell*>(interfaceShell);
        // GetInterfacePlayer reads a negative number as no golfer, so -1 must not be replaced by
        // 0, which is a valid player index.
        return hud ? hud->GetPlayer() : -1;
    };
    links.HideAllIndicators = [](CShell* interfaceShell, int milliseconds, bool withOverhead, bool withGrid) {
        if (auto* hud = dynamic_cast<InterfaceControlShell*>(interfaceShell))
            hud->HideAllIndicators(milliseconds, withOverhead, withGrid);
    };
    links.ShowAllIndicators = [](CShell* interfaceShell, int milliseconds) {
        if (auto* hud = dynamic_cast<InterfaceControlShell*>(interfaceShell))
            hud->ShowAllIndicators(milliseconds);
    };
    return links;
}
} // namespace

CameraInterfaceLinks& GetCameraInterfaceLinks() {
    // Built on the first call and handed out by reference, so a change a caller makes to a link
    // holds for later callers too.
    static CameraInterfaceLinks links = InterfaceLinks();
    return links;
}

HCURSOR CameraShell::GetSwingCursor() { return g_SwingCursor; }
float CameraShell::GetSpeedMultiplier() { return g_SpeedMultiplier; }
void CameraShell::SetSpeedMultiplier(float multiplier) {
    // Clamping alone would not stop NaN, since its comparisons are false and it would pass
    // through. A non-finite value is ignored and the old multiplier stays.
    if (std::isfinite(multiplier))
        g_SpeedMultiplier = std::clamp(multiplier, MinSpeedMultiplier, MaxSpeedMultiplier);
}

CameraShell::CameraShell(const CRect* rect) : CAnimatedDisplayShell(rect ? *rect : CRect(0, 0, 0, 0), 0) {
    // The round's view and what the camera shows over it (the swing meter) stand under the
    // boxes opened over the round.
    SetDrawLayer(DrawLayer_Round);
    // The first shell loads the cursor and later ones share the handle, so a shell that goes away
    // must leave it alone.
    if (!g_SwingCursor)
        g_SwingCursor = LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(Cursor_Swing));
    CGameSettings* settings = CameraGameSettings();
    m_Game = settings ? settings->WatchGroup() : 0;
    // The pending pair starts equal to the current one, so a CameraFocus that runs before any
    // SetFocusTarget keeps the same game and player.
    m_PendingGame = m_Game;
    m_PendingPlayer = m_Player;
    // The engine's camera draws into the shell's frame and owns it from now on.
    if (m_Camera.Create(m_BackgroundFrame))
        m_BackgroundFrame = nullptr;
}

CameraShell::~CameraShell() {
    // The engine's camera belongs to its manager: the base must not delete it.
    m_AnimatedBackground = nullptr;
}

GameLevelShell* CameraShell::GetLevel() const { return dynamic_cast<GameLevelShell*>(GetParent()); }

CShell* CameraShell::GetInterfaceShell() const {
    GameLevelShell* level = GetLevel();
    // The interface control shell is a shell of single descent, seen here only as declared.
    return level ? reinterpret_cast<CShell*>(level->GetInterfaceControl()) : nullptr;
}

PlayerControlShell* CameraShell::GetViewedControl() const {
    GameShell* game = GetViewedGameShell();
    return game ? game->GetPlayerControl(m_Player) : nullptr;
}

CPlayer* CameraShell::GetGolfer(int index) {
    // A command of its own does the lookup, so the selection held in m_GameCommand is not
    // disturbed.
    CGameCommand game;
    if (!game.Select(m_Game))
        return nullptr;
    return game.GetPlayer(index);
}

CPlayer* CameraShell::GetInterfacePlayer() {
    CameraInterfaceLinks& links = GetCameraInterfaceLinks();
    CShell* interfaceShell = GetInterfaceShell();
    // The shell's own player is used only when there is no interface shell or no link. A negative
    // answer from a present interface is kept and means no golfer.
    const int player = interfaceShell && links.GetFocusPlayer ? links.GetFocusPlayer(interfaceShell) : m_Player;
    return player < 0 ? nullptr : GetGolfer(player);
}

// ---------------------------------------------------------------------------------------
// Shell operations

void CameraShell::Enter() {
    CAnimatedDisplayShell::Enter();
    m_GameCommand.Select(m_Game);
    // Attaches the background animation, which needs m_AnimatedBackground to be set already, and
    // may move the shell to the local human's index.
    SetupPlayers();
    LoadCameraScript();
}

int CameraShell::Exit() {
    // Detaches the camera and removes the children before the base class leaves, without hiding
    // the players.
    StopCamera(false);
    // The pages after the round have no swing: they show the pointer.
    if (GetCursor() == GetSwingCursor())
        SetCursor(LoadProgramCursor());
    return CAnimatedDisplayShell::Exit();
}

void CameraShell::CreateAnimatedBackground() {
    if (m_AnimatedBackground)
        return;
    // The camera made in the constructor is preferred and gets this shell's animator. Otherwise
    // camera 0 is borrowed and its animator is left as it is. In both cases the shell only points
    // at the camera and does not own it.
    if (Camera* camera = m_Camera.GetCamera()) {
        camera->SetAnimator(m_AnimationCommand.GetAnimator());
        m_AnimatedBackground = camera;
        return;
    }
    m_Camera.Select(0);
    m_AnimatedBackground = m_Camera.GetCamera();
}

void CameraShell::DestroyBackground(bool) {
    // The camera may already be gone with its manager: it is not touched here.
    m_AnimatedBackground = nullptr;
    // The frame is null once the engine's camera has taken it over, and deleting null does
    // nothing. It is freed here only while it still belongs to the shell.
    delete m_BackgroundFrame;
    m_BackgroundFrame = nullptr;
}

unsigned CameraShell::Process() {
    // At most one handler runs per pass, and the base class processes afterwards in every case. A
    // state without a case here goes straight on to the base.
    switch (GetState()) {
    case CAMERA_ON: CameraOn(); break;
    case CAMERA_OFF: CameraOff(); break;
    case CAMERA_MOVE: MoveCamera(); break;
    case CAMERA_FOCUS: CameraFocus(); break;
    case CAMERA_VIEWFLAG: ViewFlag(); break;
    case CAMERA_DEFAULTVIEW: CameraDefaultView(); break;
    case CAMERA_STATE111: OnStateAfterSpeedTest(); break;
    default: break;
    }
    DropSwingCursor();
    return CAnimatedDisplayShell::Process();
}

// The swing cursor shows only while a swing can be taken: a dialog over the round, or a turn
// that allows no swing, brings the pointer back without waiting for the mouse to move.
void CameraShell::DropSwingCursor() {
    if (GetCursor() == GetSwingCursor() && (GetFocusShell() != nullptr || !CanStartSwing()))
        SetCursor(LoadProgramCursor());
}

bool CameraShell::OnMessage(MessageInput* input) {
    if (input) {
        if (input->Code == GM_CAMERAMODECHANGED && OnCameraChange(input))
            return true;
        if (input->Code == GM_CAMERADEFAULTVIEW && OnTeePlacement(input))
            return true;
    }
    return CAnimatedDisplayShell::OnMessage(input);
}

bool CameraShell::OnCameraChange(MessageInput*) {
    LoadCameraScript();
    return true;
}

bool CameraShell::OnTeePlacement(MessageInput* input) {
    // Only a parameter of 1 turns tee placement on; another value or a null message turns it off.
    // While it is on, OnMouse consumes the right button.
    m_Flags.SetFlag(CameraFlag_TeePlacement, input && input->Param == 1);
    return true;
}

bool CameraShell::OnKey(KeyboardInput* input) {
    if (!input)
        return false;
    // The camera keys come first, so a digit or E pressed down never reaches the speed keys or the
    // base class.
    if (OnCameraKey(input))
        return true;
    if (input->Message == WM_KEYDOWN && (input->Key == 187 || input->Key == 189)) {
        // GetAsyncKeyState is negative while the key is down, so Shift gives the finer step. From
        // the starting 2.0, key 187 leads to 2.2, or to 2.1 with Shift; SetSpeedMultiplier keeps
        // the result in range.
        const float step = GetAsyncKeyState(VK_SHIFT) < 0 ? 0.1f : 0.2f;
        SetSpeedMultiplier(g_SpeedMultiplier + (input->Key == 187 ? step : -step));
        return true;
    }
    return CAnimatedDisplayShell::OnKey(input);
}

bool CameraShell::OnCameraKey(KeyboardInput* input) {
    if (!input || input->Message != WM_KEYDOWN)
        return false;
    const int key = input->Key;
    if (key >= '0' && key <= '9') {
        m_Camera.DefaultView(key - '0');
        if (key == '5')
            m_Flags.SetFlag(CameraFlag_View5, true);
        // The default view has already replaced the shot target view. If this stayed set, the next
        // left click would be taken as leaving the target and would jump to view 1.
        m_ShotTargetView = 0;
        return true;
    }
    if (key == 'E') {
        CPlayer* golfer = GetInterfacePlayer();
        if (golfer && golfer->AllowShotTarget()) {
            ToggleShotTarget();
            return true;
        }
        // E is consumed even when the golfer may not look at the target; only the marker is
        // cleared and the camera stays where it is.
        m_ShotTargetView = 0;
        return true;
    }
    return false;
}

bool CameraShell::OnMouse(MouseInput* input) {
    // The base class sees the mouse first, so a click it handles does not also end the shot target
    // view.
    if (CAnimatedDisplayShell::OnMouse(input))
        return true;
    if (!input)
        return false;
    if (input->Message == WM_LBUTTONDOWN && m_ShotTargetView) {
        ToggleShotTarget();
        return true;
    }
    if (input->Message == WM_RBUTTONDOWN || input->Message == WM_RBUTTONUP)
        return m_Flags.GetFlag(CameraFlag_TeePlacement);
    return false;
}

bool CameraShell::OnSetCursor(MouseInput* input) {
    // Cleared at each cursor request and set again by UpdateSwingCursor, so the flag does not
    // outlive the pointer's stay over the golfer.
    m_Flags.SetFlag(CameraFlag_SwingCursor, false);
    if (CAnimatedDisplayShell::OnSetCursor(input))
        return true;
    return !IsCameraOn();
}

bool CameraShell::OnJoystick(JoystickInput* input) {
    if (input && input->Kind == JoystickInput_ButtonsUp && UsesAlternateSwingControl(nullptr)) {
        const DWORD buttons = input->State.dwButtons;
        if (buttons & 0x2) {
            // The state tests keep a second press from starting another swing while one is queued,
            // and hold the swing back during a view transition. The button counts as handled even
            // when no swing starts.
            if (CanStartSwing() && FindState(CAMERA_VIEWTRANSITION, false) < 0 && m_PlayerCommand.AtBallPosition() &&
                FindState(SWINGCAM_STARTSWING, false) < 0)
                RunSwingStart();
            return true;
        }
        if (buttons & 0x8) {
            // Steps through views 0 to 9 and wraps, so 9 is followed by 0. If DefaultView answers
            // 0, the input goes on to the base class.
            int view = m_Camera.GetCurrentDefaultView() + 1;
            if (view >= 10)
                view = 0;
            if (m_Camera.DefaultView(view) != 0)
                return true;
        } else if (buttons & 0x4) {
            CPlayer* golfer = GetGolfer(m_Player);
            if (golfer && golfer->AllowShotTarget())
                ToggleShotTarget();
            return true;
        }
    }
    return CAnimatedDisplayShell::OnJoystick(input);
}

void CameraShell::SetPosition(POINT topLeft, SIZE size) {
    // The old size has to be read before the base call below is given the new one, or a change
    // could not be detected.
    const CRect old(m_Rect);
    if (!IsResizing() && (old.Width() != size.cx || old.Height() != size.cy)) {
        if (HICON cursor = Camera::GetRenderCursor())
            SetCursor(reinterpret_cast<HCURSOR>(cursor));
    }
    CAnimatedDisplayShell::SetPosition(topLeft, size);
}

void CameraShell::OnParentResized(POINT parentTopLeft, SIZE parentSize) {
    // Only the top left corner is pulled into the parent, at least 50 pixels from its right and
    // bottom edges. The shell's own right and bottom edges stay put, so the size changes. With a
    // parent ending at 800, a shell from 790 to 1000 moves its left edge to 750 and becomes 250
    // wide.
    CRect rect(m_Rect);
    const int parentRight = parentTopLeft.x + parentSize.cx;
    const int parentBottom = parentTopLeft.y + parentSize.cy;
    int left = rect.left;
    int top = rect.top;
    if (left < parentTopLeft.x)
        left = parentTopLeft.x;
    else if (left > parentRight - 50)
        left = parentRight - 50;
    if (top < parentTopLeft.y)
        top = parentTopLeft.y;
    else if (top > parentBottom - 50)
        top = parentBottom - 50;
    const SIZE size{rect.right - left, rect.bottom - top};
    // Calls CShell directly, which bypasses the cursor change in this class's SetPosition.
    CShell::SetPosition(POINT{left, top}, size);
    CShell::OnParentResized(parentTopLeft, parentSize);
}

unsigned CameraShell::GetLayer() {
    CSystemCommand system;
    return system.Kernel() && system.ViewsOnTop() ? 50u : 100u;
}

// ---------------------------------------------------------------------------------------
// Camera operations

void CameraShell::SetupPlayers() {
    // The flag keeps a second Enter from adding the same animation twice; StopCamera clears it.
    if (m_AnimatedBackground && !m_BackgroundAnimated) {
        AddAnimation(m_AnimatedBackground);
        m_BackgroundAnimated = true;
    }
    CGameCommand game;
    if (!game.Select(m_Game))
        return;
    // Counting down lets the lowest index win: if players 1 and 3 are both viewed local humans, 1
    // is kept. With no match the current player stays. The pending player is set as well, so the
    // next CameraFocus does not switch back.
    for (int i = game.GetNumPlayers() - 1; i >= 0; --i) {
        CPlayer* golfer = game.GetPlayer(i);
        if (!golfer || !golfer->IsViewed())
            continue;
        if (golfer->IsLocalHuman()) {
            m_Player = i;
            m_PendingPlayer = i;
        }
    }
}

bool CameraShell::IsCameraLive() const {
    // At shutdown the engine goes before the shell tree, and a session's end takes its cameras.
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    // The kernel must be the very one the camera command belongs to; the cameras of another kernel
    // say nothing about this pointer.
    CCameraManager* cameras = kernel && kernel == m_Camera.Kernel() ? kernel->CameraManager() : nullptr;
    if (!cameras || !m_AnimatedBackground)
        return false;
    // The stored pointer is only compared, never followed, so the test works even after the camera
    // has been deleted.
    for (int i = 0; i < cameras->GetNumCameras(); ++i)
        if (cameras->GetCamera(i) == m_AnimatedBackground)
            return true;
    return false;
}

void CameraShell::StopCamera(bool hidePlayers) {
    if (m_BackgroundAnimated && IsCameraLive())
        DetachAnimation(m_AnimatedBackground);
    // Cleared even when the camera is already gone, so that SetupPlayers can attach a background
    // again later.
    m_BackgroundAnimated = false;
    StopAnimations();
    CGameCommand game;
    if (game.Select(m_Game))
        game.HidePlayers(hidePlayers, false);
    RemoveAllChildren();
}

bool CameraShell::UsesSwingMeter(CPlayer*) { return false; }
bool CameraShell::UsesAlternateSwingControl(CPlayer*) { return false; }
void CameraShell::OnStateAfterSpeedTest() {}
void CameraShell::ViewFlag() {}
void CameraShell::LoadCameraScript() {}
void CameraShell::CameraViewLanding() {}
void CameraShell::CameraDefaultView() {}

void CameraShell::SetFocusTarget(int game, int player) {
    // Nothing is selected here. The target may change several times before CameraFocus runs, and
    // the last one wins.
    m_PendingGame = game;
    m_PendingPlayer = player;
}

void CameraShell::CameraOn() {
    // Set before the messages go out, so a receiver that looks at the flag already finds the
    // camera on.
    m_Flags.SetFlag(CameraFlag_On, true);
    SendRootMessage(GM_CAMERAON, 0);
    CameraShellLog("CameraShell::CameraOn(): send GM_STARTANIMATING\n");
    SendRootMessage(GM_STARTANIMATING, 0);
}

void CameraShell::CameraOff() {
    m_Flags.SetFlag(CameraFlag_On, false);
    CameraShellLog("CameraShell::CameraOff(): send GM_STOPANIMATING\n");
    SendRootMessage(GM_STOPANIMATING, 0);
    // A transition still under way is only logged here, not ended.
    CameraShellLog("CameraShell::CameraOff(): hasTransitions=%d\n", m_Camera.IsTransition() ? 1 : 0);
}

void CameraShell::CameraFocus() {
    // The pending pair is copied first because the selections below all read m_Game and m_Player.
    // Leaving one of them out would let that command go on acting for the previous player.
    m_Game = m_PendingGame;
    m_Player = m_PendingPlayer;
    m_GameCommand.Select(m_Game);
    m_PlayerCommand.Select(m_Game, m_Player);
    m_Camera.SelectGame(m_Game);
    m_Camera.SelectPlayer(m_Player);
    m_Script.SelectGame(m_Game);
    m_Script.SelectPlayer(m_Player);
    SendRootMessage(GM_CAMERA1123, m_Game);
    CameraShellLog("CameraShell::CameraFocus(): game=%d, player=%d\n", m_Game, m_Player);
}

void CameraShell::CameraViewTee() {
    if (!IsCameraOn())
        CameraOn();
    CameraShellLog("CameraShell::CameraViewTee()\n");
    CameraFocus();
    m_Flags.SetFlag(CameraFlag_BallViewDone, false);
    // The message carries the address of the member, not the number. A receiver must read through
    // it, and only while this shell exists.
    SendRootMessage(GM_CAMERAFOCUSED, reinterpret_cast<std::intptr_t>(&m_Player));
    m_Script.ViewTee();
    // A negative response from the script hands over to the next stage: tee to preshot, preshot to
    // swing, and swing to default view 1. The chain thus ends with a view even when the script
    // answers none of them.
    if (m_Script.GetLastResponse() < 0)
        CameraViewPreshot();
}

void CameraShell::CameraViewPreshot() {
    if (!IsCameraOn())
        CameraOn();
    // Only the script moves to the pending player here; m_Player follows when CameraViewSwing
    // calls CameraFocus.
    m_Script.SelectPlayer(m_PendingPlayer);
    m_Script.ViewPreshot();
    // If the script took the preshot view, the swing view is queued at the front to follow it
    // instead of replacing it at once.
    if (m_Script.GetLastResponse() < 0)
        CameraViewSwing();
    else
        AddStateFront(CAMERA_VIEWSWING);
}

void CameraShell::CameraViewSwing() {
    CameraShellLog("CameraShell::CameraViewSwing()\n");
    if (!IsCameraOn())
        CameraOn();
    CameraFocus();
    SendRootMessage(GM_CAMERAFOCUSED, reinterpret_cast<std::intptr_t>(&m_Player));
    m_Script.ViewSwing();
    if (m_Script.GetLastResponse() < 0)
        m_Camera.DefaultView(1);
    // Looks the golfer up through m_GameCommand, which CameraFocus has just pointed at the current
    // game.
    if (CPlayer* golfer = m_GameCommand.GetPlayer(m_Player))
        golfer->SetFastForward(false);
    m_Flags.SetFlag(CameraMask_Manual, false);
    AddState(CAMERA_STATE111);
}

void CameraShell::CameraViewOtherPlayer() {
    CameraShellLog("CameraShell::CameraViewOtherPlayer()\n");
    CameraFocus();
    SendRootMessage(GM_CAMERAFOCUSED, reinterpret_cast<std::intptr_t>(&m_Player));
    // Default view 1 is set only the first time. Until the flag is cleared, further calls keep
    // whatever view has been chosen since.
    if (!m_Flags.GetFlag(CameraFlag_OtherViewDone)) {
        m_Flags.SetFlag(CameraFlag_OtherViewDone, true);
        m_Camera.DefaultView(1);
    }
    AddState(CAMERA_STATE111);
}

void CameraShell::CameraViewTransition() {
    if (!m_Camera.IsTransition())
        return;
    // Queuing the wait with the camera off is the lockup the log speaks of, so the camera is
    // turned on before the state is added.
    if (!IsCameraOn()) {
        CameraShellLog("CameraShell::CameraViewTransition(): FATAL, this would be a lockup condition!!!!\n");
        CameraOn();
    }
    AddStateFront(CAMERA_VIEWTRANSITION);
}

void CameraShell::CameraViewFlyby() {
    // Called without testing whether the camera is on, so the start messages go out again even if
    // it was.
    CameraOn();
    m_Camera.FlyOverHole(1.5f);
    AddStateFront(CAMERA_VIEWTRANSITION);
}

// Refuses only a step that goes further towards the vertical and lets the way back through. With
// orientationY at 0.96 and a pitch of 1.2, a proposed 1.3 stays 1.2 while 1.1 is accepted. The
// test uses the orientation before the step, so one step may still pass 0.95.
float CameraShell::ClampPitch(float current, float proposed, float orientationY) {
    if (proposed < current && orientationY < -0.95f)
        return current;
    if (proposed > current && orientationY > 0.95f)
        return current;
    return proposed;
}

void CameraShell::MoveCamera() {
    const float m = g_SpeedMultiplier;
    // The step applies to each run of the state, so the speed also depends on how often Process
    // runs. The three axes are independent and can combine; within a pair the first direction
    // tested wins when both flags are set.
    const float move = MoveStep * m;
    if (m_Flags.GetFlag(CameraFlag_Forward))
        m_Camera.MoveForward(move, 0.0f);
    else if (m_Flags.GetFlag(CameraFlag_Backward))
        m_Camera.MoveBackward(move, 0.0f);
    if (m_Flags.GetFlag(CameraFlag_Left))
        m_Camera.MoveLeft(move, 0.0f);
    else if (m_Flags.GetFlag(CameraFlag_Right))
        m_Camera.MoveRight(move, 0.0f);
    if (m_Flags.GetFlag(CameraFlag_Up))
        m_Camera.MoveUp(move, 0.0f);
    else if (m_Flags.GetFlag(CameraFlag_Down))
        m_Camera.MoveDown(move, 0.0f);
    const float turn = TurnStep * m;
    if (m_Flags.GetFlag(CameraFlag_TurnNegative | CameraFlag_TurnPositive)) {
        // The total angle is accumulated and passed on, not the step. With both turn flags set,
        // the negative one wins.
        m_Pan += m_Flags.GetFlag(CameraFlag_TurnNegative) ? -turn : turn;
        m_Camera.Pan(m_Pan, 0.0f, CameraStart_Now);
    }
    if (m_Flags.GetFlag(CameraFlag_PitchDown | CameraFlag_PitchUp)) {
        const float proposed = m_Flags.GetFlag(CameraFlag_PitchDown) ? m_Pitch - turn : m_Pitch + turn;
        m_Pitch = ClampPitch(m_Pitch, proposed, m_Camera.GetOrientation()->y);
        m_Camera.Pitch(m_Pitch, 0.0f, CameraStart_Now);
    }
    // Older copies are dropped before one is queued again, so moves do not pile up. The state
    // keeps renewing itself while a movement flag is set and ends by itself once none is.
    RemoveQueued(CAMERA_MOVE);
    if (m_Flags.GetMask(CameraMask_Movement))
        AddStateFront(CAMERA_MOVE);
}

// ---------------------------------------------------------------------------------------
// Swing conditions and hit tests

bool CameraShell::CanStartSwing() {
    if (!IsCameraOn())
        return false;
    CGameSettings* settings = CameraGameSettings();
    if (settings && settings->IsLoadedReplay())
        return false;
    PlayerControlShell* control = GetViewedControl();
    if (!control || control->GetControlType() != ControlType_Human)
        return false;
    // FindState gives a negative number for a state that is not there. The player must be in the
    // preshot state and must not be waiting for a replay.
    return control->FindState(PCSHELL_PRESHOT, false) >= 0 && control->FindState(PCSHELL_REPLAYWAIT, false) < 0;
}

void CameraShell::ToggleShotTarget() {
    if (m_ShotTargetView) {
        // Leaving the target goes to view 1, not to the view that was showing before.
        m_Camera.DefaultView(1);
        m_ShotTargetView = 0;
        return;
    }
    CCameraCommand camera;
    camera.Select(0);
    camera.ShotTarget(0.5f, CameraStart_Now);
    m_ShotTargetView = 1;
}

CRect CameraShell::GolferHitRect(CRect rect, int centreX, int margin, int width, int height) {
    // A negative margin skips the widening. Otherwise the box is stretched across the screen
    // centre: with centre 400 and margin 10, a box from 300 to 380 gets its right edge at 410, and
    // one from 450 to 500 gets its left edge at 390.
    if (margin < 0) {
    } else if (rect.right < centreX + margin) {
        rect.right = centreX + margin;
    } else if (rect.left > centreX - margin) {
        rect.left = centreX - margin;
    }
    // A box without area is grown up and to the left, its right and bottom edges staying put. In
    // an 800 by 600 view the left edge moves by 133 and the top by 200.
    if (rect.IsRectEmpty()) {
        rect.left -= width / 6;
        rect.top -= height / 3;
    }
    if (rect.Width() < GolferMinSize) {
        // The difference is negative, so the box grows evenly about its middle: 10 wide from 100
        // becomes 30 wide from 90.
        rect.left += (rect.Width() - GolferMinSize) / 2;
        rect.right = rect.left + GolferMinSize;
    }
    if (rect.Height() < GolferMinSize) {
        rect.top += (rect.Height() - GolferMinSize) / 2;
        rect.bottom = rect.top + GolferMinSize;
    }
    return rect;
}

bool CameraShell::IsCursorOverGolfer(POINT point) {
    // Changes only this method's copy of the point; the caller's stays in its own coordinates.
    PointToLocal(&point);
    CPlayer* golfer = GetGolfer(m_Player);
    if (!golfer || !golfer->IsViewed() || !golfer->GetBody())
        return false;
    const CRect full = gpDisplay ? gpDisplay->FullScreenRect() : CRect(m_Rect);
    const CRect hit = GolferHitRect(golfer->GetBody()->GetMainDirtyRect(), full.Width() / 2, GolferCentreMargin,
                                    CRect(m_Rect).Width(), CRect(m_Rect).Height());
    return hit.PtInRect(point) != FALSE;
}

bool CameraShell::IsCursorNearBall(POINT point) {
    CPlayer* golfer = GetGolfer(m_Player);
    CGolfBall* ball = golfer ? golfer->GetGolfBall() : nullptr;
    Render3D* renderer = GetRenderer();
    if (!ball || !renderer)
        return false;
    const APosition at = ball->GetPosition().GetLocation();
    float sx = 0.0f, sy = 0.0f;
    if (!renderer->GlobalToScreen(at.x, at.y, at.z, sx, sy, true))
        return false;
    // A ball projected outside the picture does not count, even if the pointer is close to the
    // edge near it.
    if (sx < 0.0f || sy < 0.0f || sx > float(renderer->Width()) || sy > float(renderer->Height()))
        return false;
    // Both limits are strict: with the ball at 400, 300 the pointer may be at 381 to 419 across
    // and 281 to 319 down.
    return std::fabs(float(point.x) - sx) < BallNearPixels && std::fabs(float(point.y) - sy) < BallNearPixels;
}

// ---------------------------------------------------------------------------------------
// The swing cameras' share

GameShell* CameraShell::GetViewedGameShell() const {
    GameLevelShell* level = GetLevel();
    if (!level)
        return nullptr;
    // Matches the game's own index, not its place in the list, and skips empty entries.
    for (GameShell* game : level->GetGameList())
        if (game && game->GetGameIndex() == m_Game)
            return game;
    return nullptr;
}

bool CameraShell::UsesMeterMethod(CPlayer* golfer) {
    // Null stands for the player this shell currently views; if that one cannot be selected
    // either, the answer is false.
    if (!golfer) {
        PlayerCommand command;
        if (command.Kernel() && command.Select(m_Game, m_Player))
            golfer = command.GetPlayer();
    }
    if (!golfer)
        return false;
    const DWORD method = golfer->GetControlMethod(false);
    CGameSettings* settings = CameraGameSettings();
    // The method alone is not enough: the golfer must be a local human, and no loaded replay may
    // be running.
    return (method == ControlMethod1024 || method == ControlMethod2048) && golfer->IsLocalHuman() &&
           !(settings && settings->IsLoadedReplay());
}

bool CameraShell::IsCursorOverSwingGolfer(POINT point, int centreMargin, const CSwingCameraMeter& meter,
                                          bool shapeOnly) {
    POINT local = point;
    PointToLocal(&local);
    // The meter is tested before the golfer, so a hit on a shown meter counts even when the golfer
    // is not viewed or has no body.
    if (m_Flags.GetFlag(CameraFlag_MeterShown) && meter.HitTest(local))
        return true;
    CPlayer* golfer = GetGolfer(m_Player);
    if (!golfer || !golfer->IsViewed() || !golfer->GetBody())
        return false;
    const CRect full = gpDisplay ? gpDisplay->FullScreenRect() : CRect(m_Rect);
    BodyC* body = golfer->GetBody();
    const CRect drawn = shapeOnly ? body->GetShownRect() : body->GetMainDirtyRect();
    const CRect hit =
        GolferHitRect(drawn, full.Width() / 2, centreMargin, CRect(m_Rect).Width(), CRect(m_Rect).Height());
    return hit.PtInRect(local) != FALSE;
}

bool CameraShell::UpdateSwingCursor(MouseInput* input, int centreMargin, const CSwingCameraMeter& meter) {
    PlayerControlShell* control = GetViewedControl();
    if (!control || !input)
        return false;
    const bool canSwing = CanStartSwing();
    // The order matters for cost and meaning: without a possible swing, neither the hit test nor
    // the ball position is asked for.
    const bool over =
        canSwing && IsCursorOverSwingGolfer(input->Point, centreMargin, meter, input->ShapeOnly) &&
        m_PlayerCommand.AtBallPosition();
    if (!over || FindState(CAMERA_VIEWTRANSITION, false) >= 0) {
        // Queued once, and only for a real mouse event, so a pointer moving about off the golfer
        // does not fill the queue. A view transition takes this path even with the pointer on the
        // golfer.
        if (!input->ShapeOnly && canSwing && control->FindState(PCSHELL_UNADDRESS, false) < 0)
            control->AddState(PCSHELL_UNADDRESS);
        return false;
    }
    SetCursor(GetSwingCursor());
    m_Flags.SetFlag(CameraFlag_SwingCursor, true);
    // The golfer addresses the ball and the interface hears of it when the pointer moves or
    // clicks, not when a still pointer is asked its shape again.
    if (input->ShapeOnly)
        return true;
    SendRootMessage(GM_SWINGCAMERACURSOR, 0);
    // The same guard as for leaving: one pending address is enough, however many moves arrive over
    // the golfer.
    if (control->FindState(PCSHELL_ADDRESS, false) < 0)
        control->AddState(PCSHELL_ADDRESS);
    return true;
}

void CameraShell::RunSwingStart() {
    // The interface puts its arrow away before the swing state runs. Without an interface shell
    // the swing starts all the same.
    if (CShell* interfaceShell = GetInterfaceShell())
        interfaceShell->RunState(InterfaceControlShell::State_HideArrow);
    RunState(SWINGCAM_STARTSWING);
}
