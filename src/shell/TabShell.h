#pragma once
// A page of a tabbed screen. Its controls live in the owner screen's child list and animator, but
// their commands come to the tab as its states. Only the active tab answers hit tests, so an
// inactive page receives no mouse input by position.
#include "shell/GolfShell.h"

class Animate;
class CAnimatedControlShell;
class CDialogScreen;

class TabShell : public CGolfShell {
public:
    TabShell(CDialogScreen* ownerScreen, const CRect& rect);

    // False when already active; otherwise active and its parent's focus child.
    virtual bool ActivateTab();
    // False when not active.
    virtual bool DeactivateTab();
    bool HitTest(POINT point) override;

    // The control becomes a shown child of the owner screen whose commands come here.
    void AddControl(CAnimatedControlShell* control);
    // Hidden and unlinked from the owner screen, not destroyed.
    void RemoveControl(CAnimatedControlShell* control);
    void HideControl(CAnimatedControlShell* control);
    void ShowControl(CAnimatedControlShell* control);
    void ShowDrawable(Animate* drawable);
    void HideDrawable(Animate* drawable);

    bool IsActive() const { return m_Active; }
    CDialogScreen* GetOwnerScreen() const { return m_OwnerScreen; }

protected:
    CDialogScreen* m_OwnerScreen; // not owned
    bool m_Active = false;
};
