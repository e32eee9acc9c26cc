/*
 * Ties a control to the text it draws: a move reaches the text record before the control base, and
 * showing or hiding updates the control's state before the drawable's.
 */
#include "shell/controls/TextShell.h"

#include "shell/AnimatedDisplayShell.h"

CTextShell::CTextShell(CAnimatedDisplayShell* owner, TextInfo* info)
    : CAnimatedControlShell(owner), AnimatedText(info) {
    // With a null record the control gets no placement here.
    if (info) {
        const CRect rect = info->GetRect();
        CTextShell::SetPosition(rect.TopLeft(), rect.Size());
    }
}

CTextShell::~CTextShell() = default;

void CTextShell::SetPosition(POINT topLeft, SIZE size) {
    if (m_TextInfo)
        m_TextInfo->Move(topLeft.x, topLeft.y);
    CAnimatedControlShell::SetPosition(topLeft, size);
}

void CTextShell::Redisplay() {
    Show();
}

// The restart frame passed in is ignored: Show always restarts the animation at frame 0.
void CTextShell::ShowControl(DWORD) {
    Show();
}

void CTextShell::HideControl(bool) {
    Hide();
}

void CTextShell::Disable() {
    if (m_Shown) {
        AnimatedText::Disable(true);
        m_Disabled = true;
    } else {
        m_RememberedDisabled = true;
    }
}

void CTextShell::Enable() {
    if (m_Shown) {
        AnimatedText::Disable(false);
        m_Disabled = false;
    } else {
        m_RememberedDisabled = false;
    }
}

bool CTextShell::AutoDelete() {
    return CAnimatedControlShell::AutoDelete();
}

void CTextShell::SetSortOrder(SortOrder order) {
    Animate::SetSortOrder(order);
}

void CTextShell::Show() {
    OnShown();
    // Without an owner there is no animation to restart, but the drawable is still shown.
    if (m_Owner)
        m_Owner->RestartAnimation(this, 0);
    Animate::Show();
}

void CTextShell::Hide() {
    OnHidden();
    Animate::Hide();
}
