#include "shell/GameScreen.h"

#include "interfaces/BackgroundFrame.h"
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
