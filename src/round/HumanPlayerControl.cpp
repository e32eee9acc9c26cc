/*
 * Turns the user's mouse and key presses into a golfer's actions and adds a human's part to the
 * turn steps of LocalControlShell. While a click meter runs, PassMeterInput holds the input focus
 * and OnKey and OnMouse send their input to OnMeterPress; PlayerSwing ends that mode once the
 * swing returns. Outside it, a drag during a drop, or the tee placement mode, walks the golfer:
 * the cursor is kept at the centre and each offset from there becomes a step. When the ball is at
 * rest, NoteBestShots compares the shot with the stored bests and queues the screens for saving
 * and replay.
 */
#include "round/HumanPlayerControl.h"

#include <algorithm>
#include <string>

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "interfaces/Body.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RemoteMessage.h"
#include "platform/Input.h"
#include "platform/Messages.h"
#include "interfaces/TriClickMeter.h"
#include "shell/ProgramCursor.h"
#include "shell/ShellStatics.h"

namespace {

// May return null; the callers in this file test the result before they use it.
CGameSettings* HumanSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

// Root screens the best shots and the automatic replay are saved through.
constexpr int HumanScreen_SaveReplay = 162;
constexpr int HumanScreen_SaveReplay2 = 163;
constexpr int HumanScreen_SaveRestore = 192;
constexpr int HumanShotType_Putt = 6;
constexpr int HumanKey_TeePlacement = 88; // X
// What a meter swing that missed a click says: the power click, the direction click.
constexpr DWORD Text_MeterMissedPower = 25966;
constexpr DWORD Text_MeterMissedDirection = 25967;

// Queues a root screen. One the program cannot show yet is left out: the root would go back to
// the screen before the round instead.
void HumanQueueScreen(CShell* root, int id) {
    if (!root)
        return;
    // The row test applies only when the root is a CAppShell; any other root gets the id
    // unchecked.
    if (dynamic_cast<CAppShell*>(root)) {
        const CScreenFactory::Row* row = GetScreenFactory().FindRow(id);
        if (!row || !row->Build)
            return;
    }
    root->AddState(id);
}
} // namespace

HumanPlayerControl::HumanPlayerControl(int gameId, int playerIndex) : LocalControlShell(gameId, playerIndex) {}

// The rectangle is tested after the base class has entered, and one that is not empty is kept.
// Only the root's size is taken, with the corner at 0: a root from (100,50) to (900,650) gives
// (0,0) to (800,600).
void HumanPlayerControl::Enter() {
    LocalControlShell::Enter();
    if (m_Rect.IsRectEmpty())
        if (CShell* root = GetRootShell())
            if (const RECT* screen = root->GetRect())
                m_Rect.SetRect(0, 0, screen->right - screen->left, screen->bottom - screen->top);
}

// Measured from the rectangle's own corner, with the fraction cut: 1025 by 769 gives (512,384).
// The drag puts the cursor back here and OnMouseMove measures from here, so both must use this
// same point.
POINT HumanPlayerControl::Centre() {
    return POINT{static_cast<LONG>(m_Rect.Width() * 0.5), static_cast<LONG>(m_Rect.Height() * 0.5)};
}

// While the meter runs every key is swallowed here, and only a fresh press of the space bar counts
// as a click. Otherwise the key still goes on to the base class, also when it has just started tee
// placement.
bool HumanPlayerControl::OnKey(KeyboardInput* input) {
    // A held key's repeats are not presses.
    if (m_TakingMeterInput)
        return OnMeterPress(input && input->Message == WM_KEYDOWN && input->Key == VK_SPACE &&
                            (input->KeyData & KF_REPEAT) == 0);
    // A second press while placing starts nothing more.
    if (input && input->Message == WM_KEYDOWN && input->Key == HumanKey_TeePlacement &&
        !m_ControlFlags.GetFlag(PCFLAG_TEEPLACEMENT))
        SetTeePlacement(true);
    return LocalControlShell::OnKey(input);
}

bool HumanPlayerControl::OnSetCursor(MouseInput* input) {
    if (m_TakingMeterInput)
        return true; // the cursor stays as the swing left it
    if (m_State != PCSHELL_WAITDROP || !input)
        return false;
    // ShapeOnly is passed on so that a mere cursor query can be answered from the golfer's last
    // drawn shape.
    const int cursor = IsPointOnGolfer(input->Point, input->ShapeOnly) ? Cursor_DropOnGolfer : Cursor_DropOffGolfer;
    SetCursor(LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(cursor)));
    return true;
}

// A quick second click can arrive as WM_LBUTTONDBLCLK in place of a second WM_LBUTTONDOWN, so the
// meter counts both; otherwise a fast click would be lost. Outside the meter the handlers' results
// are not used, and the base class gets the input too.
bool HumanPlayerControl::OnMouse(MouseInput* input) {
    if (m_TakingMeterInput)
        return OnMeterPress(input && (input->Message == WM_LBUTTONDOWN || input->Message == WM_LBUTTONDBLCLK));
    if (input) {
        switch (input->Message) {
        case WM_MOUSEMOVE: OnMouseMove(input); break;
        case WM_LBUTTONDOWN: OnMouseDown(input); break;
        case WM_LBUTTONUP: OnMouseUp(input); break;
        default: break;
        }
    }
    return CGolfShell::OnMouse(input);
}

// Tee placement is tested first: the click that ends it does nothing else, whatever the state.
// After that a press matters only while a drop is waiting or queued. The input must not be null,
// which OnMouse has checked.
bool HumanPlayerControl::OnMouseDown(MouseInput* input) {
    if (m_ControlFlags.GetFlag(PCFLAG_TEEPLACEMENT)) {
        SetTeePlacement(false);
        return true;
    }
    if (m_State != PCSHELL_WAITDROP && !IsQueued(PCSHELL_WAITDROP))
        return false;
    if (!IsPointOnGolfer(input->Point))
        return true;
    // The totals count from the start of this drag, so they are cleared before the first move can
    // add to them.
    m_WalkSideways = m_WalkForward = 0;
    m_DragStart = input->Point;
    m_ControlFlags.SetFlag(PCFLAG_DRAGGING, true);
    HideCursorFully();
    // The hidden cursor starts at the centre, so the first move is measured from there and not
    // from where the golfer was clicked.
    const POINT centre = Centre();
    SetCursorPos(centre.x, centre.y);
    return true;
}

// Turns the cursor's offset from the centre into a step. Each axis is held to 15 pixels and scaled
// by 0.45, so 40 pixels to the right becomes 15 and then MoveRight(6.75), the longest step one
// message can give.
bool HumanPlayerControl::OnMouseMove(MouseInput* input) {
    if (!m_ControlFlags.GetFlag(PCFLAG_DRAGGING) && !m_ControlFlags.GetFlag(PCFLAG_TEEPLACEMENT))
        return false;
    POINT point = input->Point;
    // Centre() is relative to this control, so the point must be brought to the same coordinates
    // before the two are subtracted.
    PointToLocal(&point);
    const POINT centre = Centre();
    const LONG dx = std::clamp<LONG>(point.x - centre.x, -15, 15);
    const LONG dy = std::clamp<LONG>(point.y - centre.y, -15, 15);
    const float sideways = static_cast<float>(dx) * 0.45f;
    const float forward = static_cast<float>(dy) * 0.45f;
    CPlayer* player = m_PlayerCommand.GetPlayer();
    // The steps are taken relative to the golfer's aim, or to angle 0 when there is no golfer.
    const float aim = player ? player->AimAngle() : 0.0f;
    if (sideways < 0.0f)
        m_PlayerCommand.MoveLeft(-sideways, aim);
    else if (sideways > 0.0f)
        m_PlayerCommand.MoveRight(sideways, aim);
    // Down the screen walks the golfer forward.
    if (forward < 0.0f)
        m_PlayerCommand.MoveBackward(-forward, aim);
    else if (forward > 0.0f)
        m_PlayerCommand.MoveForward(forward, aim);
    // Moving the cursor back causes another mouse move, now with an offset of 0. This test ends
    // the chain there; without it each recentring would bring on the next.
    if (dx != 0 || dy != 0) {
        SetCursorPos(centre.x, centre.y);
        // The totals keep whole units of each step: 6.75 adds 6, and an offset of 2 pixels, a step
        // of 0.9, adds 0 although the golfer moves.
        m_WalkSideways += static_cast<std::int32_t>(sideways);
        m_WalkForward += static_cast<std::int32_t>(forward);
        // The message carries the address of the running total, not a copy of its value.
        SendRootMessage(GM_GOLFERWALKED, reinterpret_cast<std::intptr_t>(&m_WalkSideways));
    }
    return true;
}

bool HumanPlayerControl::OnMouseUp(MouseInput*) {
    if (!m_ControlFlags.GetFlag(PCFLAG_DRAGGING))
        return false;
    m_ControlFlags.SetFlag(PCFLAG_DRAGGING, false);
    // A start with either coordinate at 0 skips both the cursor's return and the two states.
    if (m_DragStart.x != 0 && m_DragStart.y != 0) {
        SetCursorPos(m_DragStart.x, m_DragStart.y);
        // Each state is put at the front, so 164, added last, comes ahead of PCSHELL_WAITDROP.
        AddStateFront(PCSHELL_WAITDROP);
        AddStateFront(164);
    }
    // The cursor comes back wherever the drag began.
    ShowCursorFully();
    return true;
}

// Tests the point against the golfer's rectangle after widening it, so that a small or distant
// figure can still be picked. Without a viewed golfer or a body the answer is no.
bool HumanPlayerControl::IsPointOnGolfer(POINT point, bool shapeOnly) {
    PointToLocal(&point);
    CPlayer* player = m_PlayerCommand.GetPlayer();
    if (!player || !player->IsViewed())
        return false;
    BodyC* body = player->GetBody();
    if (!body)
        return false;
    CRect rect = shapeOnly ? body->GetShownRect() : body->GetMainDirtyRect();
    const LONG half = gpDisplay ? gpDisplay->FullScreenRect().Width() / 2 : m_Rect.Width() / 2;
    // The rectangle is stretched to reach 10 pixels past the middle of the screen. With the middle
    // at 400, 300 to 350 becomes 300 to 410, and 450 to 500 becomes 390 to 500.
    if (rect.right < half + 10)
        rect.right = half + 10;
    else if (rect.left > half - 10)
        rect.left = half - 10;
    // A rectangle still without area grows to the left and upwards by parts of the control's size:
    // by 133 and 200 at 800 by 600.
    if (rect.IsRectEmpty()) {
        rect.left -= m_Rect.Width() / 6;
        rect.top -= m_Rect.Height() / 3;
    }
    // Less than 30 pixels is widened about the middle: 395 to 410 is 15 wide, so left moves by -7
    // to 388 and right becomes 418. The height is treated the same way.
    if (rect.Width() < 30) {
        rect.left = rect.left + (rect.Width() - 30) / 2;
        rect.right = rect.left + 30;
    }
    if (rect.Height() < 30) {
        rect.top = rect.top + (rect.Height() - 30) / 2;
        rect.bottom = rect.top + 30;
    }
    return PtInRect(&rect, point) != FALSE;
}

void HumanPlayerControl::PlayerStartHole() {
    LocalControlShell::PlayerStartHole();
    SendPacket(PKT_STARTHOLE, PacketFlags_Event, 0, 0, nullptr);
}

// The null window takes in the messages of all this thread's windows, for the mouse range only;
// keys stay queued.
void HumanPlayerControl::FlushMouseMessages() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEWHEEL, PM_REMOVE)) {
        // A quit comes out of any range: it stays for the main loop.
        if (msg.message == WM_QUIT) {
            // The quit is posted again and the loop left at once, since another peek would only
            // take it out again without end.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
    }
}

// Called again for each frame of the meter, so the focus is pushed only the first time;
// EndMeterInput takes it back once.
bool HumanPlayerControl::PassMeterInput() {
    if (!m_TakingMeterInput) {
        m_TakingMeterInput = true;
        PushFocusShell(this);
    }
    return PassWaitingInput();
}

// A call with press false is how OnKey and OnMouse hand over input that is to be swallowed. Clicks
// after the meter has finished are ignored.
bool HumanPlayerControl::OnMeterPress(bool press) {
    CPlayer* player = m_PlayerCommand.GetPlayer();
    TriClickMeter* meter = player ? player->ClickMeter() : nullptr;
    if (press && meter && !meter->IsFinished())
        meter->Click();
    // Other input of the meter's time is dropped, so that nothing acts on it afterwards.
    return true;
}

void HumanPlayerControl::EndMeterInput() {
    if (!m_TakingMeterInput)
        return;
    m_TakingMeterInput = false;
    RemoveFocusShell(this);
}

// The input mode ends whether or not the swing succeeded, before any state is queued or notice
// shown, so that later input is not swallowed by a meter that no longer runs.
void HumanPlayerControl::PlayerSwing() {
    const bool swung = m_PlayerCommand.Swing(this);
    EndMeterInput();
    if (swung) {
        PlayerControlShell::PlayerSwing();
    } else {
        // No shot was played, so the queued pre-shot step is dropped and the missed-ball step goes
        // first.
        RemoveQueued(PCSHELL_PRESHOT);
        AddStateFront(PCSHELL_MISSEDBALL);
        CPlayer* player = m_PlayerCommand.GetPlayer();
        // A practice swing that has a result is reported to the root; only the other failures can
        // lead to the missed-click notice.
        if (player && player->IsPracticeSwing() && player->LastSwingResult() != -1)
            SendRootMessage(GM_PRACTICESWINGRESULT, 0);
        else
            SayMissedMeterSwing(player);
    }
    FlushMouseMessages();
}

void HumanPlayerControl::SayMissedMeterSwing(CPlayer* player) {
    TriClickMeter* meter = player ? player->ClickMeter() : nullptr;
    if (!meter || !meter->IsFinished() || !player->IsLocalHuman())
        return;
    // Read before ResetMeter, as the text depends on it. If both clicks were missed, the power
    // text is the one shown.
    const bool missedPower = meter->MissedPower();
    if (!missedPower && !meter->MissedDirection())
        return;
    // Otherwise the needle would stand at the power mark as if the meter hung: it is put back at
    // rest for the next try, and a notice says what happened and what to do.
    meter->ResetMeter();
    std::string text;
    GetString(missedPower ? Text_MeterMissedPower : Text_MeterMissedDirection, text);
    if (!text.empty())
        new RemoteMessage(text.c_str(), false, 0);
}

// Acts only in a practice-type game that is not remote, and only while the golfer is on the game's
// first hole; otherwise nothing is queued.
void HumanPlayerControl::PlayerSuggestSwing() {
    CGameSettings* settings = HumanSettings();
    CPlayer* player = m_PlayerCommand.GetPlayer();
    if (!settings || !player || !settings->IsPracticeTypeGame() || settings->IsRemoteGame() ||
        player->RunningHoleNumber(-1) != settings->FirstHoleNumber())
        return;
    if (m_PlayerCommand.SuggestSwing(this))
        PlayerControlShell::PlayerSwing();
    else
        AddStateFront(PCSHELL_MISSEDBALL);
    FlushMouseMessages();
    if (m_PlayerCommand.IsViewed())
        WaitForBodyAndBall();
}

void HumanPlayerControl::PlayerFinishTurn() {
    CPlayer* player = m_PlayerCommand.GetPlayer();
    TypedDebugStrings::GetInstance()->Log(10, "HumanPlayerControl::PlayerFinishTurn (%s) strokes=%d\n", Alias(),
                                          player ? player->GetStrokesThisHole() : 0);
    LocalControlShell::PlayerFinishTurn();
}

void HumanPlayerControl::PlayerBallAtRest() {
    LocalControlShell::PlayerBallAtRest();
    NoteBestShots();
}

// The bests are kept only outside remote and practice-type games, while the replay part below runs
// in those too.
void HumanPlayerControl::NoteBestShots() {
    CGameSettings* settings = HumanSettings();
    CPlayer* player = m_PlayerCommand.GetPlayer();
    CShell* root = GetRootShell();
    if (!settings || !player)
        return;
    if (!settings->IsRemoteGame() && !settings->IsPracticeTypeGame()) {
        const float hit = player->GetDistanceHit();
        if (static_cast<int>(player->GetLastShotType()) == HumanShotType_Putt) {
            const Position* ball = player->GetBallPosition();
            // A putt counts only when it ended in the hole, and then by its length alone.
            if (ball && ball->IsThis(Lie_InTheHole) && hit > settings->GetBestPuttVal()) {
                settings->SetBestPuttVal(hit);
                HumanQueueScreen(root, HumanScreen_SaveReplay2);
            }
        } else {
            // Distance hit for each unit still left to the hole: 200 with 10 left gives about 20.
            // The 0.001 keeps a holed shot, with 0 left, from dividing by zero.
            const float quality = hit / (player->GetDistanceFromHole(false) + 0.001f);
            if (quality > settings->GetBestShotVal()) {
                settings->SetBestShotVal(quality);
                HumanQueueScreen(root, HumanScreen_SaveReplay);
            }
        }
    }
    // The value -1 means that no replay is pending. A shot finished while one is pending asks for
    // no new replay and only queues the restore screen again.
    if (m_PendingReplay == -1) {
        if (settings->IsAutoReplayAllowed() && !player->FastForward()) {
            const int replay = m_ReplayScript.ReplayShot();
            if (replay != -1) {
                HumanQueueScreen(root, HumanScreen_SaveRestore);
                m_PendingReplay = replay;
            }
        }
    } else {
        HumanQueueScreen(root, HumanScreen_SaveRestore);
    }
}

void HumanPlayerControl::PlayerIdle() {
    if (m_ControlFlags.GetFlag(PCFLAG_TEEPLACEMENT))
        return;
    LocalControlShell::PlayerIdle();
}

void HumanPlayerControl::PlayerTakeMulligan() {
    // Steps still queued from the shot being taken back are removed first, so that they cannot run
    // after it has been undone.
    RemoveQueued(PCSHELL_MULLIGAN);
    RemoveQueued(PCSHELL_HOLEDOUT);
    LocalControlShell::PlayerTakeMulligan();
}
