#pragma once
// The small modal dialog that announces a completed career: one picture and a close button, laid
// out in an 800 x 600 space without scaling.
#include "shell/DialogScreen.h"

class CHighlightBtnShell;
class ShowAnimate;

constexpr int PassedCareerCmd_Close = 31546;

class PassedCareerShell : public CDialogScreen {
public:
    explicit PassedCareerShell(CShell* owner);
    ~PassedCareerShell() override;

    void Enter() override;
    unsigned Process() override;

    CHighlightBtnShell* GetCloseButton() const { return m_CloseButton; }

private:
    ShowAnimate* m_Picture = nullptr;           // owned
    CHighlightBtnShell* m_CloseButton = nullptr; // a control
};
