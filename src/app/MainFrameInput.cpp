// Input translation and routing of the main window: Windows mouse, key and cursor messages
// and the joystick poll become the shells' input records, delivered to the top of the focus
// stack or else to the root.
#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "interfaces/DirectMouse.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Strings.h"
#include "shell/ShellCallScope.h"

namespace {

// Holds the word after any pad mapping, so it compares directly with the next poll's word in
// PollJoystick.
DWORD g_PreviousJoystickButtons = 0;

// Readings from 30000 to 40000, both ends included, count as a stick at rest; 29999 and 40001
// count as moved.
constexpr DWORD JoystickDeadZoneLow = 30000;
constexpr DWORD JoystickDeadZoneHigh = 40000;
constexpr DWORD JoystickButtonMask = 0xFFF; // the twelve buttons 0x1 to 0x800
// KeyData is the high word of lParam, so this is bit 28 of the message's lParam, which Windows
// sets while a menu is active.
constexpr WORD KeyDataMenuMode = 0x1000;
constexpr int Key_C = 67;

// Whether the system swaps the mouse buttons, read once.
bool ButtonsSwapped() {
    static const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    return swapped;
}

bool IsPaused(CAppShell* root) {
    return root->GetPauseCount() != 0;
}

// Both halves are signed. Left of or above the client area a coordinate is negative: 0xFFFF must
// become -1, not 65535.
POINT PointFromLParam(LPARAM lParam) {
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

bool Outside(DWORD value) {
    return value > JoystickDeadZoneHigh || value < JoystickDeadZoneLow;
}

} // namespace

DWORD GetPreviousJoystickButtons() {
    return g_PreviousJoystickButtons;
}

void SetPreviousJoystickButtons(DWORD buttons) {
    g_PreviousJoystickButtons = buttons;
}

// The order matters: the point first enters the focus shell's own space and is then moved from
// there into its parent's.
void CMainFrame::PointForFocusShell(CShell* focus, POINT* point) {
    focus->PointFromScreen(point);
    focus->PointToParent(point);
}

// A focus shell gets the point converted in place, so the caller's record changes; the root gets
// it in screen coordinates. When the focus shell declines the event, the root is not tried.
bool CMainFrame::RouteMouseEvent(MouseInput* input) {
    if (!input || !m_Root || IsPaused(m_Root))
        return false;
    CShellCallScope scope;
    // Sends GM_MOUSEMOVED, and shells reacting to it may change the focus or the root, so both are
    // looked up after this call.
    CheckMouseMoved(false);
    if (CShell* focus = GetFocusShell()) {
        PointForFocusShell(focus, &input->Point);
        return focus->OnMouse(input);
    }
    return m_Root && m_Root->OnMouse(input);
}

// Unlike mouse and joystick input, keys are delivered while the root is paused.
bool CMainFrame::RouteKeyEvent(KeyboardInput* input) {
    if (!input || (input->KeyData & KeyDataMenuMode) || !m_Root)
        return false;
    CShellCallScope scope;
    if (CShell* focus = GetFocusShell())
        return focus->OnKey(input);
    return m_Root->OnKey(input);
}

bool CMainFrame::RouteJoystickEvent(JoystickInput* input) {
    if (!input || !m_Root || IsPaused(m_Root))
        return false;
    CShellCallScope scope;
    if (CShell* focus = GetFocusShell())
        return focus->OnJoystick(input);
    return m_Root->OnJoystick(input);
}

// Returns 1 when a shell chose the shape, else sets the arrow and returns 0. A focus shell is
// asked whatever the hit test says, and its refusal gives the arrow without asking the root.
LRESULT CMainFrame::OnSetCursor(UINT hitTest, UINT mouseMessage, bool shapeOnly) {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    if (!m_Root || IsPaused(m_Root)) {
        SetCursor(arrow);
        return 0;
    }
    MouseInput input;
    input.Message = static_cast<int>(mouseMessage);
    input.Buttons = GetMouseButtons();
    input.ShapeOnly = shapeOnly;
    GetCursorPos(&input.Point);
    CShellCallScope scope;
    if (CShell* focus = GetFocusShell()) {
        PointForFocusShell(focus, &input.Point);
        if (focus->OnSetCursor(&input))
            return 1;
    } else if (hitTest == HTCLIENT && m_Root->OnSetCursor(&input)) {
        return 1;
    }
    SetCursor(arrow);
    return 0;
}

void CMainFrame::RefreshCursorShape() {
    // Asked at once when the screen or the focused page changed; what a frame alone moves under
    // a still pointer (a golfer walking up, the view flying over the hole, a turn that lets the
    // golfer swing) is caught by asking again a few times a second on the clock.
    const int screen = m_Root ? m_Root->GetState() : 0;
    const CShell* focus = GetFocusShell();
    const DWORD now = GetTickCount();
    const bool newPage = screen != m_CursorScreen || focus != m_CursorFocus;
    // The unsigned difference stays right when the tick count wraps. Asked at 1000, an unchanged
    // page is asked again from 1100 on.
    if (!newPage && now - m_CursorAskTime < CursorRefreshMs)
        return;
    // Recorded before the tests below, so a refresh skipped for a captured or foreign pointer also
    // waits out the interval.
    m_CursorScreen = screen;
    m_CursorFocus = focus;
    m_CursorAskTime = now;
    if (!m_Window || GetCapture())
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    // Over another window the pointer's shape is left to that window.
    if (WindowFromPoint(cursor) == m_Window)
        OnSetCursor(HTCLIENT, WM_MOUSEMOVE, true);
}

// GetAsyncKeyState reports the physical buttons, so a swapped mouse must be translated here: its
// physical left button comes out as MK_RBUTTON. A negative result means the button is down.
int CMainFrame::GetMouseButtons() {
    const bool swapped = ButtonsSwapped();
    int buttons = 0;
    if (GetAsyncKeyState(VK_LBUTTON) < 0)
        buttons |= swapped ? MK_RBUTTON : MK_LBUTTON;
    if (GetAsyncKeyState(VK_RBUTTON) < 0)
        buttons |= swapped ? MK_LBUTTON : MK_RBUTTON;
    if (GetAsyncKeyState(VK_MBUTTON) < 0)
        buttons |= MK_MBUTTON;
    return buttons;
}

// Mouse messages can arrive without movement. Comparing positions keeps those from restarting the
// hover clock or sending GM_MOUSEMOVED; force skips the comparison.
void CMainFrame::CheckMouseMoved(bool force) {
    POINT cursor;
    GetCursorPos(&cursor);
    if (!force && cursor.x == m_LastCursor.x && cursor.y == m_LastCursor.y)
        return;
    m_LastCursor = cursor;
    m_HoverStart = GetAccurateTickCount();
    if (m_Root) {
        MessageInput moved;
        moved.Code = GM_MOUSEMOVED;
        CShellCallScope scope;
        m_Root->OnMessage(&moved);
    }
}

// A start of 0 means the current rest has been dealt with. With a start of 1000, a tick at 1500 is
// still too early and one at 1600 asks.
void CMainFrame::CheckHoverToolTip(DWORD now) {
    if (!m_Root || m_HoverStart == 0 || static_cast<DWORD>(now - m_HoverStart) <= HoverToolTipDelay)
        return;
    // Leaves the hover start alone, so the question is still open when the window comes to the
    // front again.
    if (GetForegroundWindow() != m_Window)
        return;
    POINT point = m_LastCursor;
    std::string text;
    bool found = false;
    CShellCallScope scope;
    if (CShell* focus = GetFocusShell()) {
        PointForFocusShell(focus, &point);
        found = focus->GetToolTip(point, text);
    } else {
        found = m_Root->GetToolTip(point, text);
    }
    if (found && !text.empty() && m_Root) {
        // The request lives on the stack and is valid only while OnMessage runs, so a receiver
        // must copy what it keeps. X and Y are the screen position, not the converted point.
        ToolTipRequest request;
        CopyToBuffer(request.Text, sizeof request.Text, text);
        request.X = m_LastCursor.x;
        request.Y = m_LastCursor.y;
        MessageInput tip;
        tip.Code = GM_TOOLTIPTEXT;
        tip.Param = reinterpret_cast<std::intptr_t>(&request);
        m_Root->OnMessage(&tip);
    }
    // One question per rest, whether or not a text was found; CheckMouseMoved starts the clock
    // again.
    m_HoverStart = 0;
}

bool CMainFrame::PreTranslateMessage(MSG* message) {
    if (!message)
        return false;
    if (message->message == WM_SYSCHAR && message->wParam == VK_SPACE)
        return true; // the system menu never opens
    // With a focus shell open, keys are left for it and fire no shortcuts. Only the press of C
    // still goes on to the accelerator table.
    if (m_Root && GetFocusShell() && message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST &&
        !(message->message == WM_KEYDOWN && message->wParam == static_cast<WPARAM>(Key_C)))
        return false;
    return m_Window && m_Accelerators && TranslateAccelerator(m_Window, m_Accelerators, message) != 0;
}

void CMainFrame::OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    MouseInput input;
    input.Message = static_cast<int>(message);
    input.Point = PointFromLParam(lParam);
    if (message == WM_MOUSEWHEEL) {
        input.Buttons = LOWORD(wParam);
        // The high word is signed: 0xFF88 means -120, a turn towards the user.
        input.WheelDelta = static_cast<SHORT>(HIWORD(wParam));
    } else {
        input.Buttons = static_cast<int>(wParam);
    }
    if (m_Window)
        ClientToScreen(m_Window, &input.Point);
    RouteMouseEvent(&input);
}

// Turns system keys into their plain counterparts, so shells see only WM_KEYDOWN, WM_KEYUP and
// WM_CHAR. Without a focus shell the system releases and characters are dropped.
void CMainFrame::OnKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    KeyboardInput input;
    input.KeyData = HIWORD(lParam);
    input.Key = static_cast<int>(wParam);
    const bool focusOpen = m_Root && GetFocusShell();
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_F10 || wParam == VK_F12)
            return;
        input.Message = WM_KEYDOWN;
        break;
    case WM_KEYUP:
        input.Message = WM_KEYUP;
        break;
    case WM_CHAR:
        input.Message = WM_CHAR;
        break;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F10 || !m_Root)
            return;
        // With no focus shell only Alt itself gets through, and only with a repeat count below 2.
        if (!focusOpen && !(wParam == VK_MENU && LOWORD(lParam) < 2))
            return;
        input.Message = WM_KEYDOWN;
        break;
    case WM_SYSKEYUP:
        if (!focusOpen)
            return;
        input.Message = WM_KEYUP;
        break;
    case WM_SYSCHAR:
        if (!focusOpen)
            return;
        input.Message = WM_CHAR;
        break;
    default:
        return;
    }
    RouteKeyEvent(&input);
}

// Called on each joystick tick. Held buttons, a pushed hat and a deflected stick are sent again at
// each poll; releases are sent once.
void CMainFrame::PollJoystick(UINT joystickId, JOYINFOEX* state) {
    if (!state)
        return;
    *state = JOYINFOEX();
    state->dwSize = sizeof(JOYINFOEX);
    state->dwFlags = JOY_RETURNALL;
    if (joyGetPosEx(joystickId, state) != JOYERR_NOERROR) {
        // A failed read ends polling until SetJoystickPolling turns it on again, so a missing
        // stick is not queried at every tick.
        m_JoystickPolling = false;
        return;
    }
    if (GlobalDirectMouseC::IsPadController())
        RemapPadController(state);

    JoystickInput input;
    // Each record copies the state as it stands, which is why the button word can be altered for
    // one send and put back afterwards.
    auto send = [&](int kind) {
        input.Kind = kind;
        input.State = *state;
        RouteJoystickEvent(&input);
    };
    const DWORD buttons = state->dwButtons;
    if (buttons != g_PreviousJoystickButtons) {
        // Buttons held before and up now; sent even when only presses changed the word.
        state->dwButtons = g_PreviousJoystickButtons & ~buttons & JoystickButtonMask;
        send(JoystickInput_ButtonsUp);
        state->dwButtons = buttons;
    }
    if (buttons != 0 && state->dwButtonNumber != 0)
        send(JoystickInput_Buttons);
    if (state->dwPOV != JOY_POVCENTERED)
        send(JoystickInput_Pov);
    if (Outside(state->dwXpos) || Outside(state->dwYpos))
        send(JoystickInput_StickXY);
    if (Outside(state->dwZpos) || Outside(state->dwRpos))
        send(JoystickInput_StickZR);
    // Stored last, so shells handling these records still see the former word. It is stored even
    // when a paused root took nothing, so a release during a pause is not reported later.
    g_PreviousJoystickButtons = buttons;
}

// Rewrites the state in place. The trigger tests must read Z before the last line replaces it with
// U.
void RemapPadController(JOYINFOEX* state) {
    if (!state)
        return;
    struct Mapping {
        DWORD Controller;
        DWORD Standard;
        DWORD Number;
    };
    static constexpr Mapping table[] = {
        {0x1, 0x2, 2},     {0x2, 0x4, 3},     {0x4, 0x1, 1},     {0x8, 0x8, 4},     {0x10, 0x10, 5},
        {0x20, 0x20, 6},   {0x40, 0x100, 9},  {0x80, 0x200, 10}, {0x100, 0x400, 11}, {0x200, 0x800, 12},
    };
    DWORD buttons = 0;
    DWORD number = 0;
    // Word and number are built together, and the last match in table order gives the number: 0x1
    // with 0x2 becomes 0x6 with number 3.
    for (const Mapping& m : table) {
        if (state->dwButtons & m.Controller) {
            buttons |= m.Standard;
            number = m.Number;
        }
    }
    // The trigger axis becomes two buttons.
    if (state->dwZpos > 32896) {
        buttons |= 0x40;
        number = 7;
    }
    // Both triggers share one axis, so at most one of the two bits is set, and its number replaces
    // the table's. From 32640 to 32896 neither counts as pressed.
    if (state->dwZpos < 32640) {
        buttons |= 0x80;
        number = 8;
    }
    state->dwButtons = buttons;
    state->dwButtonNumber = number;
    // The right stick's horizontal axis moves to Z.
    state->dwZpos = state->dwUpos;
}
