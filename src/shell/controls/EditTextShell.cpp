#include "shell/controls/EditTextShell.h"

#include <algorithm>

#include "interfaces/Animate.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Animation.h"
#include "interfaces/Animator.h"
#include "interfaces/Image.h"
#include "platform/Input.h"
#include "platform/Strings.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

// Characters that carry the clipboard keys.
constexpr unsigned char kCopy = 3;   // Ctrl+C
constexpr unsigned char kPaste = 22; // Ctrl+V
constexpr unsigned char kCut = 24;   // Ctrl+X

// The caret index that means "after the last character".
constexpr int kTextEnd = 0x7FFFFFFF;

bool IsControlChar(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Where the last character of the text begins (0 for an empty text).
std::size_t LastCharStart(const std::string& text) {
    std::size_t start = text.size();
    while (start > 0) {
        --start;
        if (!IsUtf8Continuation(static_cast<unsigned char>(text[start])))
            break;
    }
    return start;
}

// Whether the last character still waits for continuation bytes.
bool LastCharIncomplete(const std::string& text) {
    if (text.empty())
        return false;
    const std::size_t start = LastCharStart(text);
    const int length = Utf8SequenceLength(static_cast<unsigned char>(text[start]));
    return length > 1 && static_cast<int>(text.size() - start) < length;
}

// A shell on its way out: exited, ended, or being taken out of its parent's list. A field that
// leaves with such a screen sends no command: the screen's handlers must not run while it tears
// down its controls.
bool IsLeaving(CShell* shell) {
    if (!shell || !shell->IsEntered())
        return true;
    if (shell->GetState() == -1 || shell->PeekState() == -1)
        return true;
    if (auto* parent = dynamic_cast<CGolfShell*>(shell->GetParent()))
        return parent->GetChildList()->Find(shell) == nullptr;
    return false;
}

} // namespace

// --- CEditTextShell ---------------------------------------------------------------------------

CEditTextShell::CEditTextShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId, unsigned frameBitmapId,
                               int frameXOffset)
    : CTextShell(owner, info), m_Caret(nullptr), m_FrameXOffset(frameXOffset), m_CommandId(commandId) {
    if (m_TextInfo)
        m_TextInfo->TurnOn(false);
    m_Caret = new TextCursor(m_TextInfo);
    CAnimationCommand animations;
    animations.AddAnimation(m_Caret);
    m_Caret->TurnOn(false);
    if (frameBitmapId != NoFrame && m_TextInfo) {
        const CRect& rect = m_TextInfo->GetRect();
        const CPoint point(rect.left + frameXOffset - 3, rect.top);
        auto* frame = new SurfaceFrame(frameBitmapId, point, 1.0f, GetBmpInstance(), nullptr);
        m_FramePicture = new ShowAnimate(frame, static_cast<SortOrder>(32), 1, 0);
        m_FramePicture->AutoDelete(false);
        if (m_Owner)
            m_Owner->RestartAnimation(m_FramePicture, 0);
        m_FramePicture->Hide(); // until the field is shown
    }
}

CEditTextShell::~CEditTextShell() {
    delete m_FramePicture;
    m_FramePicture = nullptr;
    delete m_Caret;
    m_Caret = nullptr;
}

int CEditTextShell::Exit() {
    if (m_Editing)
        EndEditing(!IsLeaving(m_Owner) && !IsLeaving(m_CommandTarget));
    return CAnimatedControlShell::Exit();
}

bool CEditTextShell::SetEditing(bool on) {
    if (on == m_Editing)
        return false;
    if (on && !m_Disabled) {
        m_Editing = true;
        // The previous focus control loses the focus, and so ends its own editing.
        if (m_Owner)
            m_Owner->SetFocusChild(this);
        return true;
    }
    EndEditing(true);
    return true;
}

void CEditTextShell::EndEditing(bool sendCommand) {
    m_Editing = false;
    ShowMouseCursor();
    if (m_Caret)
        m_Caret->TurnOn(false);
    SetEditMarker(false);
    SelectAll(false);
    if (sendCommand)
        SendCommand(m_CommandId);
}

void CEditTextShell::SelectAll(bool on) {
    if (on == m_AllSelected)
        return;
    m_AllSelected = on && m_TextInfo && !m_TextInfo->Text().empty();
    if (m_TextInfo)
        m_TextInfo->Highlight(m_AllSelected);
    if (m_Editing && m_Caret)
        m_Caret->TurnOn(true);
    TouchAnim();
}

bool CEditTextShell::OnMouse(MouseInput* input) {
    if (!input || m_Disabled)
        return false;
    switch (input->Message) {
    case WM_MOUSEMOVE:
        // Typing hid the cursor; moving the mouse brings it back.
        if (m_Editing)
            ShowMouseCursor();
        return CAnimatedControlShell::OnMouse(input);
    case WM_LBUTTONDOWN: {
        const bool wasEditing = m_Editing;
        SetEditing(true);
        SelectAll(!wasEditing);
        if (m_TextInfo) {
            if (wasEditing)
                m_TextInfo->SetCursorIndex(CPoint(input->Point.x, input->Point.y));
            else
                m_TextInfo->SetCursorIndex(kTextEnd);
        }
        TouchAnim();
        return true;
    }
    case WM_LBUTTONDBLCLK:
        SetEditing(true);
        SelectAll(true);
        return true;
    default:
        return CAnimatedControlShell::OnMouse(input);
    }
}

bool CEditTextShell::OnKey(KeyboardInput* input) {
    if (!input || m_Disabled)
        return false;
    if (!m_Editing)
        return CAnimatedControlShell::OnKey(input);
    if (input->Message == WM_KEYDOWN) {
        switch (input->Key) {
        case VK_BACK:
        case VK_DELETE:
            HideMouseCursor();
            if (m_AllSelected) {
                AnimatedText::SetText("");
                SelectAll(false);
            } else {
                SetEditMarker(true);
                if (input->Key == VK_BACK)
                    RemoveChar();
                else
                    DeleteChar();
            }
            return true;
        case VK_RETURN:
        case VK_ESCAPE:
            // The key goes on to the other shells (a dialog's accept or cancel).
            SetEditing(false);
            return false;
        case VK_LEFT:
        case VK_RIGHT:
            if (m_TextInfo) {
                if (input->Key == VK_LEFT)
                    m_TextInfo->CursorBack();
                else
                    m_TextInfo->CursorForward();
                TouchAnim();
            }
            return true;
        default:
            return true;
        }
    }
    if (input->Message == WM_CHAR) {
        if (input->Key < 0 || input->Key > 0xFF)
            return true; // not a byte of text
        HideMouseCursor();
        SetEditMarker(true);
        InsertChar(static_cast<char>(input->Key));
    }
    return true;
}

void CEditTextShell::InsertChar(char c) {
    if (!m_TextInfo)
        return;
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
    case kCopy:
        if (m_AllSelected && !m_TextInfo->Text().empty())
            CopyToClipboard(m_TextInfo->Text());
        return;
    case kCut:
        // The flag stays set: the next character starts a new text.
        if (m_AllSelected && !m_TextInfo->Text().empty()) {
            CopyToClipboard(m_TextInfo->Text());
            AnimatedText::SetText("");
        }
        return;
    case kPaste: {
        std::string pasted;
        PasteFromClipboard(pasted);
        TypeText(pasted);
        return;
    }
    default:
        break;
    }
    // Other control characters (Tab, the Backspace character) type nothing and leave a
    // selection alone.
    if (IsControlChar(byte))
        return;
    TypeText(std::string(1, c));
}

void CEditTextShell::TypeText(const std::string& chars) {
    if (!m_TextInfo || chars.empty())
        return;
    const bool replacing = m_AllSelected;
    std::string before;
    int caret = 0;
    if (replacing) {
        before = m_TextInfo->Text();
        caret = m_TextInfo->GetCursorIndex();
        AnimatedText::SetText("");
    }
    const int maxLength = m_TextInfo->GetMaxLength();
    bool typed = false;
    for (char c : chars) {
        // A full field takes no more characters, only the rest of the last one.
        if (maxLength > 0 && !IsUtf8Continuation(static_cast<unsigned char>(c)) &&
            Utf8CharCount(m_TextInfo->Text()) >= maxLength)
            break;
        typed |= AddChar(c);
    }
    if (!replacing)
        return;
    if (typed) {
        SelectAll(false);
    } else {
        AnimatedText::SetText(before.c_str());
        m_TextInfo->SetCursorIndex(caret);
    }
}

bool CEditTextShell::OnTimer(int) {
    if (!m_Editing)
        return false;
    if (m_AllSelected)
        DrawEditMarker(false);
    else
        DrawEditMarker(!DrawEditMarker());
    return true;
}

void CEditTextShell::SetFocused(bool gained) {
    CTextShell::SetFocused(gained);
    if (!gained || m_Disabled)
        SetEditing(false);
}

void CEditTextShell::SetSortOrder(SortOrder order) {
    CTextShell::SetSortOrder(order);
    if (m_FramePicture) {
        m_FramePicture->SetSortOrder(order);
        // The frame was placed by its first order: it moves to its new place among the drawings
        // (over a panel of the field's order, not hidden under it).
        if (Animator* animator = m_FramePicture->GetAnimator())
            animator->SortAnimation(m_FramePicture);
    }
}

void CEditTextShell::Disable() {
    CTextShell::Disable();
    ShowFrameState();
}

void CEditTextShell::Enable() {
    CTextShell::Enable();
    ShowFrameState();
}

void CEditTextShell::ShowFrameState() {
    if (!m_FramePicture)
        return;
    m_FramePicture->FixedFade(m_Disabled ? 0.5f : 1.0f);
    m_FramePicture->TouchAnim();
}

void CEditTextShell::Show() {
    if (m_FramePicture)
        m_FramePicture->Show();
    if (m_Caret)
        m_Caret->Show();
    CTextShell::Show();
    ShowFrameState();
}

void CEditTextShell::Hide() {
    if (m_FramePicture)
        m_FramePicture->Hide();
    // A hidden field draws no caret, even one that was still editing.
    if (m_Caret)
        m_Caret->Hide();
    CTextShell::Hide();
}

void CEditTextShell::MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                              const boost::function<void()>& done) {
    CTextShell::MoveAnim(x, y, z, milliseconds, start, done);
    if (m_FramePicture) {
        const int shift = m_FrameXOffset - 3;
        m_FramePicture->MoveAnim(x + shift, y, 0, milliseconds, CPoint(start.x + shift, start.y),
                                 boost::function<void()>());
    }
}

void CEditTextShell::ShowMouseCursor() {
    int count = ShowCursor(TRUE);
    if (count > 0) {
        ShowCursor(FALSE); // it was shown already
        return;
    }
    while (count < 0)
        count = ShowCursor(TRUE);
}

void CEditTextShell::HideMouseCursor() {
    int count = ShowCursor(FALSE);
    if (count < -1) {
        ShowCursor(TRUE); // it was hidden already
        return;
    }
    while (count >= 0)
        count = ShowCursor(FALSE);
}

// --- CEditPasswordShell -----------------------------------------------------------------------

CEditPasswordShell::CEditPasswordShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId)
    : CEditTextShell(owner, info, commandId, NoFrame, 0) {
    AnimatedText::SetText("");
}

CEditPasswordShell::~CEditPasswordShell() {
    ClearPassword();
}

void CEditPasswordShell::ClearPassword() {
    std::fill(m_Password.begin(), m_Password.end(), '\0');
    m_Password.clear();
}

void CEditPasswordShell::SetPassword(const char* text) {
    ClearPassword();
    m_Password = text ? text : "";
    AnimatedText::SetText(std::string(static_cast<std::size_t>(Utf8CharCount(m_Password)), '*').c_str());
}

bool CEditPasswordShell::OnKey(KeyboardInput* input) {
    if (!input || m_Disabled)
        return false;
    if (!m_Editing)
        return CAnimatedControlShell::OnKey(input);
    // The asterisks are edited at their end, as the typed text is, wherever the caret was put.
    if (m_TextInfo)
        m_TextInfo->SetCursorIndex(kTextEnd);
    if (input->Message == WM_KEYDOWN) {
        switch (input->Key) {
        case VK_BACK:
        case VK_DELETE:
            HideMouseCursor();
            if (m_AllSelected) {
                SetPassword("");
                SelectAll(false);
            } else {
                SetEditMarker(true);
                if (RemoveChar() && !m_Password.empty()) {
                    const std::size_t start = LastCharStart(m_Password);
                    std::fill(m_Password.begin() + static_cast<std::ptrdiff_t>(start), m_Password.end(), '\0');
                    m_Password.resize(start);
                }
            }
            return true;
        case VK_RETURN:
        case VK_ESCAPE:
            SetEditing(false);
            return false;
        default:
            return true; // Left and Right move no caret here
        }
    }
    if (input->Message != WM_CHAR || input->Key < 0 || input->Key > 0xFF)
        return true;
    const auto c = static_cast<unsigned char>(input->Key);
    // Control characters (Backspace, Tab, Ctrl+C, Ctrl+V, Ctrl+X) are never part of a password:
    // the field has no clipboard operations. The full stop is a character like any other.
    if (IsControlChar(c))
        return true;
    if (m_AllSelected) {
        SetPassword("");
        SelectAll(false);
    }
    HideMouseCursor();
    SetEditMarker(true);
    if (IsUtf8Continuation(c)) {
        // The rest of a character that already has its asterisk.
        if (LastCharIncomplete(m_Password))
            m_Password += static_cast<char>(c);
        return true;
    }
    if (Utf8SequenceLength(c) == 0 || !m_TextInfo)
        return true;
    // One asterisk per character, and the character only when the field took its asterisk.
    const std::size_t shown = m_TextInfo->Text().size();
    CEditTextShell::InsertChar('*');
    if (m_TextInfo->Text().size() > shown)
        m_Password += static_cast<char>(c);
    return true;
}
