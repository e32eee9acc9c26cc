#pragma once
// Fields the user types into: CEditTextShell (a text with a caret, a whole-text selection and the
// clipboard) and CEditPasswordShell (shows one '*' per typed character and keeps the typed text
// to itself). A field applies no limits of its own: the screen sets the maximum length and the
// accepted characters on the field's TextInfo, and every character goes through
// AnimatedText::AddChar, which applies them.
//
// Editing starts with a click, a double click or SetEditing (true); it ends with Enter, Escape,
// the loss of the focus, SetEditing (false) or the field's removal, and every end sends the
// field's command once, so the screen reads the text in that command's handler.
#include <string>

#include <boost/function.hpp>

#include "shell/controls/TextShell.h"

class ShowAnimate;
class TextCursor;

class CEditTextShell : public CTextShell {
public:
    // The frame bitmap id that means no frame picture.
    static constexpr unsigned NoFrame = 0xFFFF;

    // commandId 0: no command. The frame picture (for example 2836) is drawn frameXOffset - 3
    // pixels from the text's left edge.
    CEditTextShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId = 0, unsigned frameBitmapId = NoFrame,
                   int frameXOffset = 0);
    ~CEditTextShell() override;

    // Ends the editing, then leaves the owner.
    int Exit() override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    // While editing the edit marker blinks (true: keep the timer); otherwise false.
    bool OnTimer(int timerId) override;
    // Losing the focus, or a disabled field, ends the editing.
    void SetFocused(bool gained) override;
    void SetSortOrder(SortOrder order) override;
    // Types one character (3 Ctrl+C, 22 Ctrl+V and 24 Ctrl+X are the clipboard's).
    virtual void InsertChar(char c);

    // False when the field was already in the asked state. A disabled field asked to start ends
    // instead.
    bool SetEditing(bool on);
    bool IsEditing() const { return m_Editing; }
    bool IsAllSelected() const { return m_AllSelected; }
    // The whole text highlighted (an empty text is never selected); the next typed character
    // replaces it.
    void SelectAll(bool on);

    // A disabled field greys its text and its frame picture (as a disabled button its picture),
    // so that it says it takes no typing; enabled again, both come back.
    void Disable() override;
    void Enable() override;

    // Drawable: the frame picture and the caret go with the text.
    void Show() override;
    void Hide() override;
    using Animate::MoveAnim;
    void MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                  const boost::function<void()>& done) override;

    int GetCommandId() const { return m_CommandId; }
    TextCursor* GetCaret() const { return m_Caret; }
    ShowAnimate* GetFramePicture() const { return m_FramePicture; }

protected:
    // Editing ends: the mouse cursor back, the caret and the edit marker off, no selection, and
    // the command unless the field leaves together with its screen.
    void EndEditing(bool sendCommand);
    // Types the characters where the selection or the caret is. A whole-text selection is
    // replaced only when at least one character is taken; otherwise the text stays as it was.
    void TypeText(const std::string& chars);
    // The Windows mouse cursor's display count brought to 0 or more (shown), or below 0 (hidden),
    // and no further.
    static void ShowMouseCursor();
    static void HideMouseCursor();
    // The frame picture greyed while the field is disabled, whole otherwise.
    void ShowFrameState();

    TextCursor* m_Caret;                    // owned
    ShowAnimate* m_FramePicture = nullptr;  // owned, or null
    int m_FrameXOffset;
    int m_CommandId;
    bool m_Editing = false;
    bool m_AllSelected = false;
};

class CEditPasswordShell : public CEditTextShell {
public:
    // No frame picture. Whatever text the TextInfo carries is not shown: the field starts empty.
    CEditPasswordShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId);
    // Overwrites the typed text before it is freed.
    ~CEditPasswordShell() override;

    bool OnKey(KeyboardInput* input) override;

    // The typed text (not the asterisks).
    const char* GetText() const { return m_Password.c_str(); }
    // The typed text becomes the argument; the field shows one '*' per character of it.
    void SetPassword(const char* text);

private:
    // Wipes and empties the typed text.
    void ClearPassword();

    std::string m_Password;
};
