#pragma once
// A static text control: a control shell that is also the animated text showing its TextInfo.
// The control's rectangle is the text's; moving the control moves the text.
#include "interfaces/AnimatedText.h"
#include "shell/controls/AnimatedControlShell.h"

class CTextShell : public CAnimatedControlShell, public AnimatedText {
public:
    // The drawable owns the text record from now on.
    CTextShell(CAnimatedDisplayShell* owner, TextInfo* info);
    ~CTextShell() override;

    // Moves the text to the new top-left, then the control.
    void SetPosition(POINT topLeft, SIZE size) override;
    void Redisplay() override;
    void ShowControl(DWORD restartFrame = 0) override;
    void HideControl(bool removing) override;
    // While shown: the disabled look and flag; while hidden: only the state to take when shown.
    void Disable() override;
    void Enable() override;
    // false for both bases: neither the animator nor anyone but the owner deletes a control.
    bool AutoDelete() override;
    virtual void SetSortOrder(SortOrder order);

    // Drawable: the shown flag and the owner's animator follow the drawable.
    void Show() override;
    void Hide() override;
};
