#pragma once
// A dialog screen with the default background 1005 and frame flags 4.
#include "shell/DialogScreen.h"

class CIntroScaleScreen : public CDialogScreen {
public:
    CIntroScaleScreen(CShell* owner, const CRect& rect);

    bool InitScreen(bool modal, int backgroundId = -1);
};
