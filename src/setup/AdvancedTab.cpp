/*
 * Slides a tab's grouped controls in and out of the page, both directions sharing one resting
 * point and one duration.
 */
#include "setup/AdvancedTab.h"

#include "setup/SetupDrawables.h"
#include "shell/DialogScreen.h"

namespace {
constexpr int AdvancedTabSlideMs = 500;
} // namespace

const CPoint CAdvancedTab::GroupPoint(261, 65);

CAdvancedTab::CAdvancedTab(CDialogScreen* page, const CRect& rect) : TabShell(page, rect), m_Page(page) {}

void CAdvancedTab::PlaceGroup() { m_Group.SetPoint(setupui::Scaled(m_Page, GroupPoint.x, GroupPoint.y)); }

void CAdvancedTab::SlideIn() { setupui::SlideTabIn(m_Page, m_Group, GroupPoint, AdvancedTabSlideMs); }

bool CAdvancedTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    // Hiding is left to the callback, so the controls stay visible while they move out.
    setupui::SlideTabOut(m_Page, m_Group, GroupPoint, AdvancedTabSlideMs, [this] { HidePage(); });
    return true;
}
