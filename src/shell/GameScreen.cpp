/*
 * Opens a dialog screen whose default background follows the front-end state noted at
 * construction, and gives the rectangle such a screen fills.
 */
#include "shell/GameScreen.h"

#include "interfaces/BackgroundFrame.h"
#include "interfaces/Display.h"
#include "shell/AppServices.h"

CGameScreen::CGameScreen(CShell* owner, const CRect& rect)
    : CDialogScreen(owner, rect), m_InFrontEnd(GetAppServices().IsInFrontEnd()) {}

bool CGameScreen::InitScreen(bool modal, int backgroundId) {
    if (backgroundId == -1)
        backgroundId = m_InFrontEnd ? GameScreen_FrontEndBackground : GameScreen_RoundBackground;
    const bool result = InitDialog(static_cast<WORD>(backgroundId), modal);
    if (!m_InFrontEnd)
        SetBackgroundFlags(BackgroundFrame::Flag_Gameplay);
    return result;
}

CRect FullScreenRect() {
    if (gpDisplay) {
        const CRect full = gpDisplay->FullScreenRect();
        // An empty display rectangle falls through to 1024 x 768. Only the size is kept, so a
        // display at (100, 0) still gives (0, 0).
        if (full.Width() > 0 && full.Height() > 0)
            return CRect(0, 0, full.Width(), full.Height());
    }
    return CRect(0, 0, 1024, 768);
}
