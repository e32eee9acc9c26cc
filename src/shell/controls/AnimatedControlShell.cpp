/*
 * Gives controls their shared behaviour: hover help, shown and disabled flags, item values,
 * commands and clipboard text. Mouse moves drive the hover state, which is kept both in the
 * control's own flag and in one pointer shared by all controls, and the two must change together.
 * Hiding or leaving the screen ends the hover as a move off the control would. A user action ends
 * in SendCommand, which runs the command id as a state of the command target.
 */
#include "shell/controls/AnimatedControlShell.h"

#include <algorithm>
#include <cstring>

#include "platform/Clipboard.h"
#include "platform/Input.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ProgramCursor.h"
#include "shell/ShellCallScope.h"

CAnimatedControlShell::CAnimatedControlShell(CAnimatedDisplayShell* owner)
    : CShell(CRect(0, 0, 0, 0)), m_Owner(owner), m_CommandTarget(owner) {}

namespace {
// The control whose help text the pointer last brought up. A move taken by one control goes
// no further, so the one the pointer came from may never see it: it is told to leave when the
// next one is entered.
CAnimatedControlShell* g_HoveredControl = nullptr;
} // namespace

CAnimatedControlShell::~CAnimatedControlShell() {
    // The shared pointer outlives the controls, so it must not go on pointing at a destroyed one.
    if (g_HoveredControl == this)
        g_HoveredControl = nullptr;
}

void CAnimatedControlShell::Enter() {
    m_ControlEntered = true;
    CShell::Enter();
}

int CAnimatedControlShell::Exit() {
    // A control that goes while the pointer is on it (a dialog closed by a click on its button)
    // never sees the pointer leave: its help line goes with it.
    if (m_Hovered)
        LeaveHelpText();
    m_ControlEntered = false;
    return CShell::Exit();
}

unsigned CAnimatedControlShell::Process() {
    return CShell::Process();
}

bool CAnimatedControlShell::OnSetCursor(MouseInput*) {
    if (!m_Shown)
        return false;
    SetCursor(LoadProgramCursor());
    return true;
}

bool CAnimatedControlShell::OnJoystick(JoystickInput* input) {
    return CShell::OnJoystick(input);
}

bool CAnimatedControlShell::OnMessage(MessageInput* input) {
    return CShell::OnMessage(input);
}

bool CAnimatedControlShell::OnKey(KeyboardInput* input) {
    return CShell::OnKey(input);
}

bool CAnimatedControlShell::OnMouse(MouseInput* input) {
    if (!input)
        return false;
    // A control disabled under the pointer still says when the pointer leaves it.
    if (m_Disabled) {
        // The disabled branch can only end a hover, never start one, and the event goes no further
        // into the base class.
        if (m_Hovered && input->Message == WM_MOUSEMOVE && !HitTest(input->Point))
            LeaveHelpText();
        return false;
    }
    if (m_HelpTextId == -1)
        return CShell::OnMouse(input);
    if (input->Message == WM_MOUSEMOVE) {
        const bool inside = HitTest(input->Point);
        if (inside && !m_Hovered) {
            // The earlier control's leave message must go out before this one's hover message; the
            // other way round, the leave would follow the new text.
            if (g_HoveredControl && g_HoveredControl != this && g_HoveredControl->m_Hovered)
                g_HoveredControl->LeaveHelpText();
            SendRootMessage(GM_CONTROLHOVER, m_HelpTextId);
            m_Hovered = true;
            g_HoveredControl = this;
        } else if (!inside && m_Hovered) {
            LeaveHelpText();
        }
    }
    return CShell::OnMouse(input);
}

// Clears the shared pointer only if it names this control, so a late leave cannot wipe out the
// hover of another one.
void CAnimatedControlShell::LeaveHelpText() {
    SendRootMessage(GM_CONTROLLEAVE, m_HelpTextId);
    m_Hovered = false;
    if (g_HoveredControl == this)
        g_HoveredControl = nullptr;
}

bool CAnimatedControlShell::CanFocus() {
    return m_Shown && !m_Disabled;
}

void CAnimatedControlShell::SetPosition(POINT topLeft, SIZE size) {
    CShell::SetPosition(topLeft, size);
}

unsigned CAnimatedControlShell::GetLayer() {
    return static_cast<unsigned>(m_Layer);
}

bool CAnimatedControlShell::GetToolTip(POINT, std::string&) {
    return false;
}

void CAnimatedControlShell::Redisplay() {}

void CAnimatedControlShell::ShowControl(DWORD) {}

void CAnimatedControlShell::HideControl(bool) {}

void CAnimatedControlShell::SetCommandTarget(CShell* target) {
    m_CommandTarget = target;
}

void CAnimatedControlShell::ShowHelpText() {
    // This leave is sent whether or not a control is hovered. It also stands for the earlier
    // control, whose flag is therefore cleared directly below instead of through LeaveHelpText,
    // which would send a second leave.
    SendRootMessage(GM_CONTROLLEAVE, 0);
    m_Hovered = false;
    if (g_HoveredControl && g_HoveredControl != this)
        g_HoveredControl->m_Hovered = false;
    SendRootMessage(GM_CONTROLHOVER, m_HelpTextId);
    // Counts as hovered even if the pointer is elsewhere, so the next mouse move outside the
    // control takes the text away again.
    m_Hovered = true;
    g_HoveredControl = this;
}

void CAnimatedControlShell::Disable() {
    m_Disabled = true;
}

void CAnimatedControlShell::Enable() {
    m_Disabled = false;
}

void CAnimatedControlShell::OnHidden() {
    // Has to happen here, because a hidden control may get no further mouse move that would end
    // its hover.
    if (m_Hovered)
        LeaveHelpText();
    m_Shown = false;
}

void CAnimatedControlShell::OnShown() {
    m_Shown = true;
}

int CAnimatedControlShell::FindItemValue(int value, int index) {
    // A negative index searches from the start, and one past the end finds nothing. The result
    // counts from the start of the list, not from index: in 5, 7, 5 a search for 5 from index 1
    // gives 2.
    const auto begin = m_ItemValues.begin() + std::clamp<std::ptrdiff_t>(index, 0, m_ItemValues.size());
    const auto found = std::find(begin, m_ItemValues.end(), value);
    return found == m_ItemValues.end() ? -1 : static_cast<int>(found - m_ItemValues.begin());
}

bool CAnimatedControlShell::AutoDelete() {
    return false;
}

void CAnimatedControlShell::Activate() {}

void CAnimatedControlShell::SendCommand(int commandId) {
    // The click is heard even when there is no command to run or no target to run it.
    PlayClickSound();
    if (commandId == 0 || !m_CommandTarget)
        return;
    CShellCallScope scope; // the target may remove this control, or itself, while it runs
    // The target is copied to a local because the command may remove this control; no member is
    // read after RunState.
    CShell* target = m_CommandTarget;
    if (target->RunState(commandId) == 0)
        target->AddState(-1);
}

void CAnimatedControlShell::PlayClickSound() {
    PlaySound(m_ClickSound);
}

void CAnimatedControlShell::PlaySound(InterfaceSounds sound) {
    if (sound == InterfaceSound_None)
        return;
    CSoundCommand soundCommand;
    soundCommand.Play(sound);
}

void CAnimatedControlShell::SetItemValue(int index, int value) {
    if (index < 0)
        return;
    // Setting index 3 in a list that holds only index 0 adds zeros at 1 and 2, so the item count
    // becomes 4.
    if (static_cast<std::size_t>(index) >= m_ItemValues.size())
        m_ItemValues.resize(static_cast<std::size_t>(index) + 1, 0);
    m_ItemValues[static_cast<std::size_t>(index)] = value;
}

int CAnimatedControlShell::GetItemValue(int index) const {
    // A stored -1 looks the same as a missing item; GetItemValueCount tells them apart.
    if (index < 0 || static_cast<std::size_t>(index) >= m_ItemValues.size())
        return -1;
    return m_ItemValues[static_cast<std::size_t>(index)];
}

void CAnimatedControlShell::CopyToClipboard(const std::string& text) {
    // SetClipboardData requires a movable block, and the extra byte holds the terminating zero
    // that CF_TEXT needs.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (!block)
        return;
    if (char* bytes = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
    }
    if (!OpenClipboard(GetActiveWindow())) {
        GlobalFree(block); // nobody took it
        return;
    }
    // Once the call succeeds the system owns the block, so it may be freed here only on failure.
    if (!SetClipboardData(CF_TEXT, block))
        GlobalFree(block);
    CloseClipboard();
}

void CAnimatedControlShell::PasteFromClipboard(std::string& text) {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(GetActiveWindow()))
        return;
    // The block stays the clipboard's property: it is unlocked but not freed, and its text must be
    // copied before the clipboard is closed.
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        const std::size_t size = GlobalSize(block);
        if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
            // The text ends at its zero, or at the block's end when someone left it out.
            text.assign(bytes, strnlen(bytes, size));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
}
