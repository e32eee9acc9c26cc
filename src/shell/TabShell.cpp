/*
 * Forwards a page's controls and drawables to its owner screen and keeps the flag that says
 * whether the page is active. Activation and deactivation report whether they changed anything, so
 * a repeated call returns false and has no effect. Without an owner screen the control calls do
 * nothing.
 */
#include "shell/TabShell.h"

#include "interfaces/Animate.h"
#include "shell/DialogScreen.h"

TabShell::TabShell(CDialogScreen* ownerScreen, const CRect& rect) : CGolfShell(rect), m_OwnerScreen(ownerScreen) {}

bool TabShell::ActivateTab() {
    if (m_Active)
        return false;
    m_Active = true;
    // The parent may be absent or of another shell kind; the tab then becomes active without
    // taking the focus.
    if (auto* parent = dynamic_cast<CGolfShell*>(m_Parent))
        parent->SetFocusChild(this);
    return true;
}

bool TabShell::DeactivateTab() {
    if (!m_Active)
        return false;
    m_Active = false;
    return true;
}

bool TabShell::HitTest(POINT point) {
    return m_Active && CShell::HitTest(point);
}

void TabShell::AddControl(CAnimatedControlShell* control) {
    if (!control || !m_OwnerScreen)
        return;
    m_OwnerScreen->AddControl(control);
    // A control starts with its owner as command target, so the tab has to name itself here to
    // receive the commands.
    control->SetCommandTarget(this);
}

void TabShell::RemoveControl(CAnimatedControlShell* control) {
    if (m_OwnerScreen)
        m_OwnerScreen->RemoveControl(control, false);
}

void TabShell::HideControl(CAnimatedControlShell* control) {
    if (m_OwnerScreen)
        m_OwnerScreen->HideControl(control);
}

void TabShell::ShowControl(CAnimatedControlShell* control) {
    if (m_OwnerScreen)
        m_OwnerScreen->ShowControl(control);
}

void TabShell::ShowDrawable(Animate* drawable) {
    if (!drawable || !m_OwnerScreen)
        return;
    m_OwnerScreen->ShowAnimation(drawable);
    drawable->Show();
}

void TabShell::HideDrawable(Animate* drawable) {
    if (drawable)
        drawable->Hide();
}
