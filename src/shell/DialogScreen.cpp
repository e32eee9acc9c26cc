/*
 * Runs a dialog that fills its owner, either as an ordinary screen or as a modal layer. After
 * construction InitDialog must be called: it sizes the dialog, takes the focus when modal, and
 * builds the help line and the background. Buttons queue commands as states, which Process hands
 * to OnBack, OnCancel, OnHelp or OnAccept; a state of -1 ends the dialog. m_ControlList and
 * m_FocusedControl carry the keyboard order, and hover messages drive the help line.
 */
#include "shell/DialogScreen.h"

#include <algorithm>
#include <vector>

#include "interfaces/AnimatedText.h"
#include "interfaces/BackgroundFrame.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/Display.h"
#include "interfaces/RegEntry.h"
#include "interfaces/ScriptCommand.h"
#include "platform/Input.h"
#include "shell/AppServices.h"
#include "shell/ProgramCursor.h"
#include "shell/controls/ButtonShell.h"

namespace {

constexpr float DesignWidth = 1024.0f;
constexpr float DesignHeight = 768.0f;
constexpr int ModalScriptEvents = 14;
constexpr unsigned ModalLayer = 49;
constexpr unsigned ScreenLayer = 100;
constexpr int HelpLineDepth = 38;

float DisplayScale(bool width) {
    if (!gpDisplay)
        return 1.0f;
    const CRect full = gpDisplay->FullScreenRect();
    return static_cast<float>(width ? full.Width() : full.Height()) / (width ? DesignWidth : DesignHeight);
}

bool IsDialogCommand(int state) {
    return state == DialogCmd_Back || state == DialogCmd_Cancel || state == DialogCmd_Help ||
           state == DialogCmd_Accept;
}

} // namespace

CDialogScreen::CDialogScreen(CShell* owner, const CRect& rect)
    : CAnimatedDisplayShell(rect, 0), m_ScaleX(DisplayScale(true)), m_ScaleY(DisplayScale(false)), m_Owner(owner) {
    m_ControlList.reserve(10);
    m_Parent = owner;
    CCameraCommand camera;
    camera.LetterBox(0.0f, 0.0f, static_cast<TransitionStartType>(0));
}

CDialogScreen::~CDialogScreen() {
    // The controls go while the dialog is whole: their exits clear the focus field and the list.
    RemoveAllChildren();
    delete m_HelpLine;
    m_HelpLine = nullptr;
    if (m_AnimationCommand.GetAnimator())
        DestroyBackground(false);
    m_ControlList.clear();
}

bool CDialogScreen::InitDialog(WORD backgroundId, bool modal) {
    m_Modal = modal;
    if (m_Owner) {
        const CRect owner(m_Owner->GetRect());
        // Done before the base Enter below, which clamps and applies whatever rect the dialog has
        // by then. Without an owner the constructor's rect stays.
        OnParentResized(owner.TopLeft(), owner.Size());
    }
    if (m_Modal) {
        PushFocusShell(this);
        ScriptCommand script(0);
        script.DisableEvents(ModalScriptEvents);
        ShowCursorFully();
        SendRootMessage(GM_MODALOPENED);
    }
    // Made once, so a further InitDialog keeps the existing line.
    if (!m_HelpLine) {
        auto* text = new TextInfo("", CRect(464, 716, 464, 736), 10, 37, 0, 0xFFFFFFFF, false, 0.0f);
        text->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        text->SetFont(12, "QVX Sans", false, true, -1);
        m_HelpLine = new AnimatedText(text);
        // The dialog keeps the line as its own: OnMessage writes to it for as long as the dialog
        // lives, and the destructor deletes it.
        m_HelpLine->AutoDelete(false);
        m_HelpLine->SetSortOrder(static_cast<SortOrder>(HelpLineDepth));
        ShowAnimation(m_HelpLine);
    }
    // Creates the animated background, so the SetBackground call at the end swaps the bitmap
    // there.
    CAnimatedDisplayShell::Enter();
    // The backgrounds are made for the 1024x768 design: scaled, they cover the screen at every
    // size (cut at the bottom where the screen is wider than the design).
    if (m_BackgroundFrame)
        m_BackgroundFrame->SetScale(std::max(m_ScaleX, m_ScaleY));
    // At 1280x720 the scale is the larger of 1.25 and 0.9375, so the 768 design lines become 960
    // and the lowest 240 fall off the screen.
    return SetBackground(backgroundId, GetBackgroundFlags(), nullptr);
}

int CDialogScreen::Exit() {
    const int code = CAnimatedDisplayShell::Exit();
    ScriptCommand script;
    script.EnableEvents(ModalScriptEvents);
    if (m_Modal)
        SendRootMessage(GM_MODALCLOSED);
    return code;
}

unsigned CDialogScreen::Process() {
    const int state = GetState();
    // A dialog that has ended already runs no further command (a second click on its accept
    // button in the same frame reaches it while it waits to be removed).
    if (IsDialogCommand(state) && PeekState() != -1) {
        // Taken out of the queue before its handler runs, so a command queued twice is not carried
        // out again on the next pass.
        RemoveQueued(state);
        switch (state) {
        case DialogCmd_Back:
            OnBack();
            break;
        case DialogCmd_Cancel:
            OnCancel();
            break;
        case DialogCmd_Help:
            OnHelp();
            break;
        case DialogCmd_Accept:
            OnAccept();
            break;
        default:
            break;
        }
    }
    return CGolfShell::Process();
}

bool CDialogScreen::OnAccept() {
    m_Accepted = true;
    AddState(-1);
    return true;
}

bool CDialogScreen::OnBack() {
    // Unlike OnCancel, this queues no -1, so the dialog stays open; a derived dialog that leaves
    // on back has to arrange that itself.
    m_Cancelled = true;
    return true;
}

int CDialogScreen::OnHelp() {
    return GetAppServices().SendSessionMessage(GM_CONTEXTHELP, 0, 0) ? 1 : 0;
}

bool CDialogScreen::OnCancel() {
    m_Cancelled = true;
    AddState(-1);
    return true;
}

bool CDialogScreen::OnSetCursor(MouseInput*) {
    SetCursor(LoadProgramCursor());
    return true;
}

bool CDialogScreen::OnMessage(MessageInput* input) {
    if (input && m_HelpLine) {
        // A control that the pointer leaves names its text: the line keeps up whichever of a
        // leave and the next control's hover comes first. A leave without a text clears it all.
        if (input->Code == GM_CONTROLHOVER) {
            std::string shown;
            // An empty line takes the text at once; otherwise the text waits. If 11 is hovered
            // before 10 is left, 11 waits and the leave of 10 brings it up. If 10 is left first,
            // the line is emptied and the hover of 11 fills it. Both orders end with 11.
            if (m_HelpLine->GetText(shown)[0] == '\0') {
                m_HelpLine->SetText(static_cast<DWORD>(input->Param));
                m_ShownHelpText = static_cast<int>(input->Param);
                m_RememberedHelpText = 0;
            } else {
                m_RememberedHelpText = static_cast<int>(input->Param);
            }
            return true;
        }
        if (input->Code == GM_CONTROLLEAVE) {
            const int left = static_cast<int>(input->Param);
            // The control whose text was waiting has been left before its turn, so the text is
            // dropped and the shown one stays.
            if (left != 0 && left == m_RememberedHelpText && left != m_ShownHelpText) {
                m_RememberedHelpText = 0;
            } else if (left == 0 || left == m_ShownHelpText) {
                // The shown control was left, or no text was named: a waiting text moves up, and
                // the line is emptied when none waits.
                if (m_RememberedHelpText != 0) {
                    m_HelpLine->SetText(static_cast<DWORD>(m_RememberedHelpText));
                    m_ShownHelpText = m_RememberedHelpText;
                    m_RememberedHelpText = 0;
                } else {
                    m_HelpLine->SetText("");
                    m_ShownHelpText = 0;
                }
            }
        }
    }
    return CAnimatedDisplayShell::OnMessage(input);
}

bool CDialogScreen::OnKey(KeyboardInput* input) {
    // The base class has first call on a key; what it leaves over moves the focus, and then in
    // modal dialogs alone.
    if (CAnimatedDisplayShell::OnKey(input))
        return true;
    if (!input || !m_Modal || input->Message != WM_KEYDOWN)
        return false;
    switch (input->Key) {
    case VK_TAB:
        // A negative result means the top bit is set: Shift is down at this moment.
        return GetAsyncKeyState(VK_SHIFT) < 0 ? FocusPrevChild() : FocusNextChild();
    case VK_LEFT:
    case VK_UP:
        return FocusPrevChild();
    case VK_RIGHT:
    case VK_DOWN:
        return FocusNextChild();
    default:
        return false;
    }
}

void CDialogScreen::OnParentResized(POINT parentTopLeft, SIZE parentSize) {
    SetPosition(parentTopLeft, parentSize);
}

unsigned CDialogScreen::GetLayer() {
    return m_Modal ? ModalLayer : ScreenLayer;
}

bool CDialogScreen::AppendsWithinLayer() {
    return true;
}

bool CDialogScreen::FocusNextChild() {
    if (m_ControlList.empty())
        return false;
    auto it = std::find(m_ControlList.begin(), m_ControlList.end(), m_FocusedControl);
    // Wraps around: from the last control, or when nothing listed has the focus, it goes to the
    // first.
    CShell* next = (m_FocusedControl && it != m_ControlList.end() && it + 1 != m_ControlList.end())
                       ? *(it + 1)
                       : m_ControlList.front();
    return SetFocusChild(next) != nullptr;
}

bool CDialogScreen::FocusPrevChild() {
    if (m_ControlList.empty())
        return false;
    auto it = std::find(m_ControlList.begin(), m_ControlList.end(), m_FocusedControl);
    // The mirror image of FocusNextChild: from the first control, or with no listed focus, it goes
    // to the last.
    CShell* previous = (m_FocusedControl && it != m_ControlList.end() && it != m_ControlList.begin())
                           ? *(it - 1)
                           : m_ControlList.back();
    return SetFocusChild(previous) != nullptr;
}

bool CDialogScreen::SetBackground(WORD bitmapId, DWORD frameFlags, HINSTANCE module) {
    const bool result = CAnimatedDisplayShell::SetBackground(bitmapId, frameFlags, module);
    CDisplayableShell::RedrawBackground();
    return result;
}

void CDialogScreen::OnChildRemoved(CShell* child) {
    // Both the list and the focus field hold bare pointers, so a removed child must leave both or
    // the next Tab would use a control that may be gone.
    m_ControlList.erase(std::remove(m_ControlList.begin(), m_ControlList.end(), child), m_ControlList.end());
    if (m_FocusedControl == child)
        m_FocusedControl = nullptr;
    CAnimatedDisplayShell::OnChildRemoved(child);
}

void CDialogScreen::AddListedControl(CButtonShell* button) {
    if (!button)
        return;
    // The order of these calls is the order in which Tab and the arrow keys step through the
    // buttons.
    m_ControlList.push_back(button);
    // All listed buttons share the address of this one field, so the dialog must outlive them;
    // that is why the destructor removes the children first.
    button->SetGroupCell(&m_FocusedControl);
    AddControl(button);
}

void CDialogScreen::AddControl(CAnimatedControlShell* control) {
    CAnimatedDisplayShell::AddControl(control, true);
}

void CDialogScreen::ShowAnimation(Animate* drawable) {
    RestartAnimation(drawable, 0);
}

bool CDialogScreen::ReadInterfaceValue(const char* name, void* buffer, DWORD size) {
    if (!buffer || size == 0)
        return false;
    RegEntry entry(HKEY_CURRENT_USER, DialogInterfaceKey);
    if (!entry.IsOpen())
        return false;
    // One byte more than the record: a longer value does not fit and reads as missing, a
    // shorter one reads fewer bytes; either way the record keeps its defaults.
    std::vector<BYTE> value(static_cast<std::size_t>(size) + 1);
    // The buffer is written after this exact size match and not before, so a failed read leaves
    // the caller's values untouched.
    if (entry.GetValue(name, value.data(), static_cast<DWORD>(value.size())) != size)
        return false;
    std::copy(value.begin(), value.begin() + size, static_cast<BYTE*>(buffer));
    return true;
}

bool CDialogScreen::WriteInterfaceValue(const char* name, const void* data, DWORD size) {
    CreateRegEntry entry(HKEY_CURRENT_USER, DialogInterfaceKey);
    // ReadInterfaceValue accepts a value of exactly the size it asks for, so a record whose layout
    // grows or shrinks reads as missing until it is written again.
    return entry.SetValue(name, data, size, REG_BINARY);
}
