#pragma once
// A small modal box with one message, shown over a screen while code waits for something. It
// ends when the owner cancels it, on GM_CLOSEWAITBOXES, or after an optional time-out; input
// clicked or typed while it waited is dropped then, so it does not reach the screen below.
#include <optional>
#include <string>

#include "interfaces/Clock.h"
#include "shell/DialogScreen.h"

class ShowAnimate;

class PleaseWaitShell : public CDialogScreen {
public:
    // The owner adds the box as a child; the message is the text of the id.
    PleaseWaitShell(CShell* owner, int textId);
    ~PleaseWaitShell() override;

    // Goes modal and lays out the panel, the message and the caption.
    void Enter() override;
    // Cancels once the time-out has passed, then runs the dialog.
    unsigned Process() override;
    // GM_CLOSEWAITBOXES cancels the box.
    bool OnMessage(MessageInput* input) override;
    // Drops the queued input, then ends the dialog.
    bool OnCancel() override;

    // Replaces the message (before the box is entered: the message it will show).
    void SetText(const char* text);
    // Seconds after entering at which the box cancels itself; -1 for never.
    void SetTimeout(int seconds);

    CPoint GetPanelOrigin() const { return m_PanelOrigin; }
    ShowAnimate* GetPanel() const { return m_Panel; }
    AnimatedText* GetText() const { return m_Text; }
    AnimatedText* GetCaption() const { return m_Caption; }

private:
    CPoint m_PanelOrigin;              // top-left of the panel, root coordinates
    ShowAnimate* m_Panel = nullptr;    // owned
    AnimatedText* m_Text = nullptr;    // owned
    AnimatedText* m_Caption = nullptr; // owned
    int m_TextId;
    int m_Timeout = -1;                // milliseconds
    StampClock m_Clock;                // slot 0: entered
    std::optional<std::string> m_GivenText; // set before entering
    HCURSOR m_RestoreCursor = nullptr; // the cursor before the wait cursor
};
