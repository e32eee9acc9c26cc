#pragma once
// Screens that appear both in the front end and during a round (score boards, end-of-game and
// save screens, pairings, lessons, chat, the caddie book...): the default background depends on
// where the game was when the screen was made.
#include "shell/DialogScreen.h"

// The display's full-screen rectangle from (0, 0), the area of a game screen; 1024 x 768 without
// a display.
CRect FullScreenRect();

// Default backgrounds of the game screens.
constexpr int GameScreen_FrontEndBackground = 1002;
constexpr int GameScreen_RoundBackground = 11131;

class CGameScreen : public CDialogScreen {
public:
    // Notes whether the root is in the front end now.
    CGameScreen(CShell* owner, const CRect& rect);

    // A background of -1 is the default one; outside the front end the frame flags become 4.
    // InitDialog's result.
    bool InitScreen(bool modal, int backgroundId = -1);
    bool IsInFrontEnd() const { return m_InFrontEnd; }

protected:
    // Free for the screens that derive from this one; the framework reads none of them.
    int m_Value1 = 0;
    int m_Value2 = 0;
    int m_Value3 = 3;
    bool m_InFrontEnd;
};
