#pragma once
// The message boxes. A box is built on the stack of the code that asks for it (CMessageShell),
// laid out with a caption, a text and up to three buttons chosen by the low four bits of its
// flags, shown as a modal child of the root and run in a nested loop until a button (or
// GM_CLOSEWAITBOXES, or an exit code set from outside) gives its result: 1 OK, 2 Cancel,
// 4 Retry, 6 Yes, 7 No. A button's result is also its command id. A box is drawn over
// everything shown when it opens, modal dialogs and other boxes included, and, on top of the
// focus stack, takes the input first.
//
// CMessageBox keeps the shell tree running while it waits; BlockingMessageBox only draws the
// animations and pumps messages (and has a network session keep its link served);
// BigMessageBox is the larger box. Every box that exists is
// listed, in the order the boxes were made.
//
// A box lives on its caller's stack while the root holds it as a child: it is shown inside a
// CShellCallScope that outlives it, so a root that removes it never deletes it (the box's own
// destructor drops the pending deletion). A box taken out of the tree that way ends with Cancel.
#include <boost/function.hpp>

#include "interfaces/Clock.h"
#include "interfaces/MessageManager.h"
#include "shell/DisplayBox.h"

class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;

// The three places a button can take, left to right.
enum MessageBoxSlot {
    MessageBoxSlot_Left = 0,
    MessageBoxSlot_Middle = 1,
    MessageBoxSlot_Right = 2,
    MessageBoxSlot_Count = 3,
};

class CMessageBox : public CDisplayBox {
public:
    CMessageBox(int width, int height);
    // Leaves the list of boxes; drawables still held are deleted.
    ~CMessageBox() override;

    // The result gate: a result (1, 2, 4, 6, 7) as the current state becomes the exit code once
    // the box has been open for more than 500 ms; earlier it is lost. Then the children.
    unsigned Process() override;
    // GM_CLOSEWAITBOXES ends the box with Cancel at once; the message always goes on.
    bool OnMessage(MessageInput* input) override;

    // Lays the box out, shows it modal, runs its loop, closes it; the result.
    virtual int Show(const char* text, const char* caption, DWORD flags);
    // The forms with ids show the language library's texts.
    virtual int Show(const char* text, DWORD captionId, DWORD flags);
    virtual int Show(DWORD textId, const char* caption, DWORD flags);
    virtual int Show(DWORD textId, DWORD captionId, DWORD flags);
    // The nested loop, until the exit code is set (see MessageBox.cpp).
    virtual void RunModal();
    // The panel, the texts and the buttons of the style; a text of more than 100 characters
    // takes the large layout, centred for a 558 x 348 box.
    virtual void Layout(const char* text, const char* caption, DWORD flags);

    // Plays the spoken tip (a file name in the caddie book's tips folder), then shows the box.
    int ShowWithVoiceTip(const char* tipFile, const char* text, const char* caption, DWORD flags);

    CHighlightBtnShell* GetButton(MessageBoxSlot slot) const { return m_Buttons[slot]; }
    AnimatedText* GetCaption() const { return m_Caption; }
    AnimatedText* GetText() const { return m_Text; }
    ShowAnimate* GetPanel() const { return m_Panel; }
    // The flags of the box being shown.
    DWORD GetFlags() const { return m_Flags; }

protected:
    // One quit taken by the pump ends the loop (nothing more can be pumped); it is posted
    // again once the box has closed, so the program still ends.
    void NoteQuit();
    // Passes of the loops begin here: false when the loop must end.
    bool BeginPass();
    void DeleteDrawables();

    CHighlightBtnShell* m_Buttons[MessageBoxSlot_Count] = {}; // child shells of the box
    AnimatedText* m_Caption = nullptr; // owned
    AnimatedText* m_Text = nullptr;    // owned
    ShowAnimate* m_Panel = nullptr;    // owned
    StampClock m_Clock;                // slot 0 times the result gate
    DWORD m_Flags = 0;
    bool m_QuitTaken = false;
};

// 558 x 348.
class BigMessageBox : public CMessageBox {
public:
    BigMessageBox();
};

// 427 x 250; its loop runs no shell, so the game stands still until a button closes the box
// (a network session's link is still served, GM_NET_SERVELINK).
class BlockingMessageBox : public CMessageBox {
public:
    BlockingMessageBox();

    // Draws every animation once, then one waiting message or a yield, until the exit code.
    void RunModal() override;
};

// The most recently made box that still exists, null when none does.
CMessageBox* GetTopMessageBox();
// How many boxes exist.
int GetMessageBoxCount();

// Test seam: called with the box at the start of every pass of every box's loop (headless runs
// answer their boxes here). Empty: nothing is called.
void SetMessageBoxPassHook(boost::function<void(CMessageBox&)> hook);
