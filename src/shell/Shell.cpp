/*
 * Gives a shell its default behaviour: a current state fed from a queue of pending ones, input
 * handlers that decline everything, and conversions between parent, local and screen coordinates.
 * AddState(-1) ends a shell, after which Process returns 0; Exit then cuts the parent link and
 * hands back the exit code. Ending, exiting and destruction each clear the shell out of the shared
 * focus stack and timers, which hold plain pointers to it.
 */
#include "shell/Shell.h"

#include <algorithm>

#include "shell/GolfShell.h"
#include "shell/ShellCallScope.h"

CShell::CShell() = default;

CShell::CShell(const CRect& rect) : m_Rect(rect) {}

CShell::~CShell() {
    // Exit sets the parent to null, so this runs only for a shell destroyed while still attached.
    if (m_Parent)
        CGolfShell::ForgetChild(m_Parent, this);
    CShellStatics::ForgetShell(this);
    ForgetPendingDestroy(this);
}

void CShell::Enter() {
    m_Entered = true;
}

int CShell::Exit() {
    // Runs first, so an override still finds the parent, the state and the timers in place.
    BeforeExit();
    LeaveShellStatics(this);
    m_State = -1;
    m_Parent = nullptr;
    m_Entered = false;
    return m_ExitCode;
}

int CShell::GetExitCode() {
    return m_ExitCode;
}

void CShell::SetExitCode(int code) {
    m_ExitCode = code;
}

unsigned CShell::RunState(int state) {
    m_State = state;
    return Process();
}

unsigned CShell::Process() {
    // A queued -1 counts before it is popped: after AddStateFront(-1) the current state is
    // unchanged, yet this returns 0.
    return (m_State == -1 || PeekState() == -1) ? 0u : 1u;
}

bool CShell::OnSetCursor(MouseInput*) {
    return false;
}

bool CShell::OnJoystick(JoystickInput*) {
    return false;
}

bool CShell::OnMessage(MessageInput*) {
    return false;
}

bool CShell::OnKey(KeyboardInput*) {
    return false;
}

bool CShell::OnMouse(MouseInput*) {
    return false;
}

void CShell::SetTag(std::intptr_t tag) {
    m_Tag = tag;
}

bool CShell::OnTimer(int) {
    return false;
}

bool CShell::CanFocus() {
    return true;
}

void CShell::SetPosition(POINT topLeft, SIZE size) {
    m_Rect.SetRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy);
}

void CShell::OnParentResized(POINT, SIZE) {}

void CShell::SetFocused(bool) {}

int CShell::GetState() {
    return m_State;
}

int CShell::PopState() {
    if (m_States.empty()) {
        // An empty queue and a queued 0 give the same result; a caller that must tell them apart
        // has to look before popping.
        m_State = 0;
    } else {
        m_State = m_States.front();
        m_States.erase(m_States.begin());
    }
    return m_State;
}

int CShell::FindState(int state, bool remove) {
    auto it = std::find(m_States.begin(), m_States.end(), state);
    if (it == m_States.end())
        return -1;
    int index = static_cast<int>(it - m_States.begin());
    if (remove)
        m_States.erase(it);
    return index;
}

int CShell::PeekState() {
    return m_States.empty() ? 0 : m_States.front();
}

void CShell::RemoveQueued(int state) {
    while (FindState(state, true) >= 0) {
    }
}

int CShell::FindStateFromBack(int state, bool remove) {
    auto it = std::find(m_States.rbegin(), m_States.rend(), state);
    if (it == m_States.rend())
        return -1;
    // The distance to rend counts the entries up to and including the match: for 5 in {5, 7, 5} it
    // is 3, so the index from the front is 2.
    int index = static_cast<int>(m_States.rend() - it) - 1;
    if (remove)
        m_States.erase(m_States.begin() + index);
    return index;
}

void CShell::AddState(int state) {
    if (state != -1) {
        m_States.push_back(state);
        return;
    }
    // Ending: out of the focus stack and the timers now, and dead to the alive test in this
    // very frame, so the parent removes the shell when its Process returns.
    LeaveShellStatics(this);
    // The -1 also goes to the head of the queue, so that a PopState later in the frame yields -1
    // again instead of reviving the shell with a state queued earlier.
    m_States.insert(m_States.begin(), -1);
    m_State = -1;
}

void CShell::AddStateFront(int state) {
    m_States.insert(m_States.begin(), state);
}

void CShell::ClearStates() {
    m_States.clear();
}

void CShell::SetRect(CRect rect) {
    m_Rect = rect;
}

RECT* CShell::GetRect() {
    return &m_Rect;
}

void CShell::BeforeExit() {}

unsigned CShell::GetLayer() {
    return static_cast<unsigned>(-1);
}

int CShell::QueryAtPoint(POINT, int defaultValue) {
    return defaultValue;
}

bool CShell::GetToolTip(POINT, std::string&) {
    return false;
}

bool CShell::IsShellAt(POINT point, CShell* shell) {
    return HitTest(point) && shell == this;
}

RECT* CShell::RectToLocal(RECT* rect) {
    OffsetRect(rect, -m_Rect.left, -m_Rect.top);
    return rect;
}

POINT* CShell::PointToLocal(POINT* point) {
    if (point) {
        point->x -= m_Rect.left;
        point->y -= m_Rect.top;
    }
    return point;
}

RECT* CShell::RectToParent(RECT* rect) {
    OffsetRect(rect, m_Rect.left, m_Rect.top);
    return rect;
}

POINT* CShell::PointToParent(POINT* point) {
    if (point) {
        point->x += m_Rect.left;
        point->y += m_Rect.top;
    }
    return point;
}

bool CShell::HitTest(POINT point) {
    return PtInRect(&m_Rect, point) != FALSE;
}

RECT* CShell::RectFromScreen(RECT* rect) {
    // Each step only subtracts an offset, so walking upwards from this shell gives the same sum as
    // starting at the root.
    for (CShell* s = this; s; s = s->m_Parent)
        s->RectToLocal(rect);
    return rect;
}

RECT* CShell::RectToScreen(RECT* rect) {
    for (CShell* s = this; s; s = s->m_Parent)
        s->RectToParent(rect);
    return rect;
}

POINT* CShell::PointFromScreen(POINT* point) {
    // For a shell at (10, 10) in a root at (100, 50), screen point (125, 75) becomes (115, 65),
    // then (15, 15). The result is relative to this shell's own corner, while HitTest wants parent
    // coordinates.
    for (CShell* s = this; s; s = s->m_Parent)
        s->PointToLocal(point);
    return point;
}

POINT* CShell::PointToScreen(POINT* point) {
    for (CShell* s = this; s; s = s->m_Parent)
        s->PointToParent(point);
    return point;
}
