#pragma once
// The program's message-box manager: the engine's CErrorCommand routes every request here. Each
// operation builds its box on the stack, runs it modally (MessageBox.h) and returns the button
// that closed it. Without a root shell to show a box in, the engine's own box answers.
#include "interfaces/MessageManager.h"

class CMessageShell : public CMessageManager {
public:
    CMessageShell();
    ~CMessageShell() override;

    // A CMessageBox of 427 x 250.
    int Show(const char* text, const char* caption, DWORD flags) override;
    int Show(const char* text, DWORD captionId, DWORD flags) override;
    int Show(DWORD textId, const char* caption, DWORD flags) override;
    int Show(DWORD textId, DWORD captionId, DWORD flags) override;
    // A BigMessageBox (558 x 348).
    int ShowBig(const char* text, const char* caption, DWORD flags) override;
    int ShowBig(const char* text, DWORD captionId, DWORD flags) override;
    int ShowBig(DWORD textId, const char* caption, DWORD flags) override;
    int ShowBig(DWORD textId, DWORD captionId, DWORD flags) override;
    // A BlockingMessageBox (427 x 250).
    int ShowBlocked(const char* text, DWORD captionId, DWORD flags) override;
    int ShowBlocked(DWORD textId, DWORD captionId, DWORD flags) override;
    int ShowBlocked(const char* text, const char* caption, DWORD flags) override;
};
