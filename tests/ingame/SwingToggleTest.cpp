// The swing toggle: its fixed place on two screen sizes, the cycle of the four swing controls
// with their labels, and a panel without a shown method on which clicks change nothing.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "ingame/SwingToggleIndicator.h"
#include "interfaces/AnimatedText.h"
#include "platform/Input.h"

namespace hudtest {
namespace {

using controltest::Mouse;

TEST(SwingToggleTable, CycleLabelsAndPlaces) {
    const struct {
        DWORD method, next, label;
    } cycle[] = {{512, 1024, 29277}, {1024, 256, 29279}, {256, 4096, 29278}, {4096, 512, 29281}, {2048, 0, 0}, {0, 0, 0}};
    for (const auto& c : cycle) {
        EXPECT_EQ(SwingToggleIndicator::NextMethod(c.method), c.next) << c.method;
        EXPECT_EQ(SwingToggleIndicator::LabelFor(c.method), c.label) << c.method;
    }
    EXPECT_EQ(SwingToggleIndicator::PlaceFor(1024), CPoint(457, 690));
    EXPECT_EQ(SwingToggleIndicator::PlaceFor(1280), CPoint(585, 862));
}

class SwingTogglePanelTest : public HudFixture {};

TEST_F(SwingTogglePanelTest, StandsAtItsPlaceAndWithoutAMethodAClickChangesNothing) {
    UseDisplay(1280, 1024);
    PutPosition(IndicatorId_SwingToggle, 10, 10); // a stored place is not used
    auto* toggle = new SwingToggleIndicator(screen, CPoint(0, 0));
    screen->AddChild(toggle);
    EXPECT_EQ(toggle->GetPoint(), CPoint(585, 862));
    toggle->SelectPlayer(-1);
    MouseInput click = Mouse(WM_LBUTTONDOWN, 600, 870);
    toggle->OnMouse(&click);
    EXPECT_EQ(toggle->GetShownMethod(), 0u);
    std::string label;
    toggle->GetLabel()->GetText(label);
    EXPECT_EQ(label, "Swing Control");
    screen->RemoveChild(toggle);
}

} // namespace
} // namespace hudtest
