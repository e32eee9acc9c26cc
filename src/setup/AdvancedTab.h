#pragma once
// What the game set-up page's advanced tabs share: their panel and boxes, grouped, slide in
// from the page's edge when the tab is chosen and out when another is, and are hidden once
// out of sight.
#include "interfaces/AnimContainer.h"
#include "shell/TabShell.h"

class CAdvancedTab : public TabShell {
public:
    bool DeactivateTab() override;

protected:
    CAdvancedTab(CDialogScreen* page, const CRect& rect);

    // Where the group rests, in design units of the page.
    static const CPoint GroupPoint;

    // The group placed at its resting point; the tab then adds its panel and boxes.
    void PlaceGroup();
    // The end of a tab's ActivateTab: the group slides in.
    void SlideIn();
    // Hides the tab's panel and boxes once they have slid out (unless it was chosen again).
    virtual void HidePage() = 0;

    CDialogScreen* m_Page;
    AnimContainer m_Group;
};
