/*
 * Opens a dialog screen, taking 1005 for a background of -1, and sets the gameplay frame flag
 * after InitDialog whatever that call answered.
 */
#include "shell/IntroScaleScreen.h"

#include "interfaces/BackgroundFrame.h"

namespace {
constexpr int IntroScaleBackground = 1005;
} // namespace

CIntroScaleScreen::CIntroScaleScreen(CShell* owner, const CRect& rect) : CDialogScreen(owner, rect) {}

bool CIntroScaleScreen::InitScreen(bool modal, int backgroundId) {
    if (backgroundId == -1)
        backgroundId = IntroScaleBackground;
    const bool result = InitDialog(static_cast<WORD>(backgroundId), modal);
    SetBackgroundFlags(BackgroundFrame::Flag_Gameplay);
    return result;
}
