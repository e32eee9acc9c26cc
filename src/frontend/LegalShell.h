#pragma once
// The legal notice after the intro movies: half a second of background, the notice faded in,
// held and faded out over five seconds, half a second of background, then the title screen.
// It takes no input of its own; the root shows the image pre-cache beside it.
#include "shell/DialogScreen.h"

class ShowAnimate;

// The screen's phases, as states.
constexpr int LegalState_Notice = 101;
constexpr int LegalState_LeadIn = 102;
constexpr int LegalState_LeadOut = 103;

class LegalShell : public CDialogScreen {
public:
    explicit LegalShell(CShell* owner);
    ~LegalShell() override;

    void Enter() override;
    unsigned Process() override;

    ShowAnimate* GetNotice() const { return m_Notice; }

private:
    bool m_FirstFrame = true;
    DWORD m_PhaseStamp = 0;          // GetAccurateTickCount at the start of the phase
    ShowAnimate* m_Notice = nullptr; // owned
};
