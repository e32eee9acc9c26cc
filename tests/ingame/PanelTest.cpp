// The movable panels: the stored position and the damaged values that must give the default, the
// right-button drag with its snapping and its registry writes, the user-hidden flag, the click
// meter's own drag rules, and what the distance, lie and wind panels show.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "ingame/ClickMeterShell.h"
#include "ingame/DistanceIndicatorShell.h"
#include "ingame/LieIndicatorShell.h"
#include "ingame/WindIndicatorShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/Language.h"
#include "interfaces/Position.h"
#include "platform/Registry.h"
#include "interfaces/TriClickMeter.h"
#include "platform/Input.h"

namespace hudtest {
namespace {

using controltest::Mouse;

class PanelTest : public HudFixture {
protected:
    std::string TextOf(AnimatedText* text) {
        std::string out;
        text->GetText(out);
        return out;
    }
};

TEST_F(PanelTest, StoredPositionIsUsedOnlyWhenWholeAndOnTheScreen) {
    struct Case {
        const char* name;
        std::vector<BYTE> stored; // empty: an empty value
        bool hardware;
        CPoint expected;
    };
    auto bytesOf = [](LONG x, LONG y) {
        std::vector<BYTE> bytes(8);
        std::memcpy(bytes.data(), &x, 4);
        std::memcpy(bytes.data() + 4, &y, 4);
        return bytes;
    };
    std::vector<BYTE> nine = bytesOf(100, 200);
    nine.push_back(0);
    const CPoint fallback(599, 730);
    const Case cases[] = {
        {"8 bytes", bytesOf(101, 203), true, CPoint(101, 203)},
        {"partly off the left edge", bytesOf(-150, 600), true, CPoint(-150, 600)},
        {"0 bytes", {}, true, fallback},
        {"4 bytes", std::vector<BYTE>(4, 7), true, fallback},
        {"7 bytes", std::vector<BYTE>(7, 7), true, fallback},
        {"9 bytes", nine, true, fallback},
        {"wholly off the screen", bytesOf(5000, 5000), true, fallback},
        {"wholly above the screen", bytesOf(100, -400), true, fallback},
        {"a software display reads nothing", bytesOf(101, 203), false, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDisplay(1024, 768, c.hardware);
        PutBytes("IndicatorPos", IndicatorId_Distance, c.stored.data(), static_cast<DWORD>(c.stored.size()));
        PutPosition(IndicatorId_Lie, 333, 444);
        const BYTE shade[3] = {1, 2, 3};
        PutBytes("ShadeColor", -1, shade, sizeof shade);
        auto* panel = new DistanceIndicatorShell(screen, fallback);
        screen->AddChild(panel);
        EXPECT_EQ(panel->GetPoint(), c.expected);
        EXPECT_EQ(CRect(*panel->GetRect()).TopLeft(), c.expected);
        EXPECT_TRUE(panel->IsShown());
        // The panel writes its own place at once, and only its own.
        EXPECT_EQ(StoredPosition(IndicatorId_Distance), c.expected);
        EXPECT_EQ(StoredPosition(IndicatorId_Lie), CPoint(333, 444));
        EXPECT_EQ(GetBytes("ShadeColor", -1).size(), 3u);
        screen->RemoveChild(panel);
    }
}

TEST_F(PanelTest, TheUserHiddenFlagNeedsExactlyOneNonZeroByte) {
    struct Case {
        const char* name;
        std::vector<BYTE> stored;
        bool hidden;
    };
    const Case cases[] = {
        {"missing", {}, false},
        {"one zero byte", {0}, false},
        {"one non-zero byte", {1}, true},
        {"two bytes", {1, 1}, false},
    };
    UseDisplay(1024, 768);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegEntry(HKEY_CURRENT_USER, VERDANIX_REGISTRY_ROOT).DeleteKey("Interface");
        if (!c.stored.empty())
            PutBytes("Indicator", IndicatorId_Lie, c.stored.data(), static_cast<DWORD>(c.stored.size()));
        EXPECT_EQ(IndicatorShell::IsIndicatorEnabled(IndicatorId_Lie), !c.hidden);
        auto* lie = new LieIndicatorShell(screen, CPoint(925, 730));
        screen->AddChild(lie);
        EXPECT_EQ(lie->IsShown(), !c.hidden);
        // The distance panel clears the flag it was given.
        if (!c.stored.empty())
            PutBytes("Indicator", IndicatorId_Distance, c.stored.data(), static_cast<DWORD>(c.stored.size()));
        auto* distance = new DistanceIndicatorShell(screen, CPoint(599, 730));
        screen->AddChild(distance);
        EXPECT_TRUE(distance->IsShown());
        EXPECT_EQ(GetBytes("Indicator", IndicatorId_Distance), std::vector<BYTE>{0});
        screen->RemoveChild(lie);
        screen->RemoveChild(distance);
    }
    EXPECT_FALSE(IndicatorShell::IsIndicatorEnabled(0));
}

TEST_F(PanelTest, ARightButtonDragMovesThePanelAndSnapsItWhereItIsDropped) {
    UseDisplay(1024, 768);
    auto* panel = new DistanceIndicatorShell(screen, CPoint(599, 730));
    screen->AddChild(panel);
    MouseInput press = Mouse(WM_RBUTTONDOWN, 610, 740, MK_RBUTTON);
    EXPECT_TRUE(screen->OnMouse(&press));
    EXPECT_TRUE(panel->IsDragging());
    ASSERT_TRUE(platform::FlushRegistry());
    const CPoint before = StoredPosition(IndicatorId_Distance);
    const std::uint64_t writesBefore = platform::RegistryStoreWrites();
    // Each step moves the panel by the mouse movement; the stored place waits for the drop,
    // and the store file is written at no frame's end (the flush) of the drag.
    for (int step = 1; step <= 4; ++step) {
        MouseInput move = Mouse(WM_MOUSEMOVE, 610 - 10 * step, 740 - 10 * step, MK_RBUTTON);
        screen->OnMouse(&move);
        EXPECT_EQ(StoredPosition(IndicatorId_Distance), before);
        ASSERT_TRUE(platform::FlushRegistry());
    }
    EXPECT_EQ(platform::RegistryStoreWrites(), writesBefore);
    EXPECT_EQ(panel->GetPoint(), CPoint(559, 690));
    // Released away from the panel: the next move without the button ends the drag and snaps it.
    MouseInput away = Mouse(WM_MOUSEMOVE, 100, 100, 0);
    screen->OnMouse(&away);
    EXPECT_FALSE(panel->IsDragging());
    EXPECT_EQ(panel->GetPoint(), CPoint(559, 696));
    EXPECT_EQ(StoredPosition(IndicatorId_Distance), CPoint(559, 696));
    ASSERT_TRUE(platform::FlushRegistry());
    EXPECT_EQ(platform::RegistryStoreWrites(), writesBefore + 1);
    // Laid out again where it lies, it stores nothing.
    panel->SetPosition(POINT{559, 696});
    ASSERT_TRUE(platform::FlushRegistry());
    EXPECT_EQ(platform::RegistryStoreWrites(), writesBefore + 1);
    // The drawables went with it.
    EXPECT_EQ(panel->GetDistanceText()->GetFinalX(), 559 + 18);

    // A release on the panel ends a drag too; an even x moves one to the right.
    press = Mouse(WM_RBUTTONDOWN, 570, 700, MK_RBUTTON);
    screen->OnMouse(&press);
    MouseInput move = Mouse(WM_MOUSEMOVE, 571, 704, MK_RBUTTON);
    screen->OnMouse(&move);
    MouseInput release = Mouse(WM_RBUTTONUP, 571, 704, 0);
    screen->OnMouse(&release);
    EXPECT_EQ(panel->GetPoint(), CPoint(561, 696));

    // A hidden panel cannot be picked up.
    panel->Hide();
    press = Mouse(WM_RBUTTONDOWN, 570, 700, MK_RBUTTON);
    screen->OnMouse(&press);
    EXPECT_FALSE(panel->IsDragging());
}

TEST_F(PanelTest, TheClickMeterStaysWithinTheTopAndLeftAndIsNeverSnapped) {
    UseDisplay(1024, 768);
    const BYTE hidden = 1;
    PutBytes("Indicator", IndicatorId_ClickMeter, &hidden, 1);
    auto* meter = new ClickMeterShell(screen, 100.0f, CPoint(40, 30));
    screen->AddChild(meter);
    EXPECT_TRUE(meter->IsShown());
    EXPECT_TRUE(meter->HitTest(POINT{60, 60}));
    MouseInput press = Mouse(WM_RBUTTONDOWN, 60, 60, MK_RBUTTON);
    EXPECT_TRUE(meter->OnMouse(&press));
    MouseInput move = Mouse(WM_MOUSEMOVE, 10, 45, MK_RBUTTON);
    meter->OnMouse(&move);
    EXPECT_EQ(meter->GetPoint(), CPoint(0, 15));
    move = Mouse(WM_MOUSEMOVE, 1010, 1000, MK_RBUTTON);
    meter->OnMouse(&move);
    EXPECT_EQ(meter->GetPoint(), CPoint(1000, 970));
    // The engine keeps the meter itself within the screen it was given.
    EXPECT_EQ(meter->GetClickMeter()->GetRect().TopLeft(), CPoint(924, 668));
    // Shift with the right button is not the right button alone: the drag ends where it is.
    move = Mouse(WM_MOUSEMOVE, 900, 900, MK_RBUTTON | MK_SHIFT);
    meter->OnMouse(&move);
    EXPECT_FALSE(meter->IsDragging());
    EXPECT_EQ(meter->GetPoint(), CPoint(1000, 970));
    EXPECT_EQ(StoredPosition(IndicatorId_ClickMeter), CPoint(1000, 970));
}

TEST_F(PanelTest, DistanceAndLieShowTheBallAgainstThePin) {
    UseDisplay(1024, 768);
    auto* distance = new DistanceIndicatorShell(screen, CPoint(599, 730));
    auto* lie = new LieIndicatorShell(screen, CPoint(925, 730));
    screen->AddChild(distance);
    screen->AddChild(lie);
    struct Case {
        const char* name;
        Position ball;
        DWORD lie;
        float height;
        float distance;
        DWORD arrow;
        DWORD lieText;
    };
    const APosition pin(0.0f, 10.0f, 0.0f);
    const Case cases[] = {
        {"below the pin on the fairway", Position(0.0f, 0.0f, 3600.0f), Lie_InFairway, -10.0f, 3600.0f, 12011, 29370},
        {"level with the pin in a bunker", Position(0.0f, 10.0f, 360.0f), Lie_InBunker, 0.0f, 360.0f, 12010, 29365},
        {"above the pin on the green", Position(0.0f, 40.0f, 0.0f), Lie_OnGreen, 30.0f, 30.0f, 12010, 29367},
        {"in the hole", Position(0.0f, -5.0f, 0.0f), Lie_InTheHole | Lie_OnGreen, 0.0f, 0.0f, 12010, 29360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Position ball = c.ball;
        ball.SetAttribute(c.lie);
        distance->Update(ball, pin);
        lie->Update(nullptr, ball);
        std::string height, far, lieText;
        EXPECT_EQ(TextOf(distance->GetHeightText()), PrintDistance(height, c.height, false));
        const APosition at = ball.GetLocation();
        const float expectedDistance = (c.lie & Lie_InTheHole) ? 0.0f : at.DistanceFrom(&pin);
        EXPECT_EQ(TextOf(distance->GetDistanceText()), PrintDistance(far, expectedDistance, false));
        animator::Drawable arrow;
        distance->GetArrow()->Describe(arrow);
        EXPECT_EQ(arrow.PictureId, c.arrow);
        GetString(c.lieText, lieText);
        EXPECT_EQ(TextOf(lie->GetLieText()), lieText);
        EXPECT_FALSE(lieText.empty());
    }
}

TEST_F(PanelTest, WindSpeedTextIsRewrittenOnARefresh) {
    UseDisplay(1024, 768);
    auto* wind = new WindIndicatorShell(screen, CPoint(815, 730));
    screen->AddChild(wind);
    // Without a game the wind is calm along the view.
    EXPECT_EQ(wind->PopState(), WindIndicatorShell::WindState_Update);
    wind->RunState(WindIndicatorShell::WindState_Update);
    EXPECT_EQ(wind->GetArrowBitmap(), 12975u);
    std::string calm;
    EXPECT_EQ(TextOf(wind->GetSpeedText()), PrintSpeed(calm, 0.0f));
    // It keeps its update queued.
    EXPECT_EQ(wind->PeekState(), WindIndicatorShell::WindState_Update);
    wind->GetSpeedText()->SetText("stale");
    wind->RunState(WindIndicatorShell::WindState_Update);
    EXPECT_EQ(TextOf(wind->GetSpeedText()), "stale");
    MessageInput refresh;
    refresh.Code = GM_REFRESHINDICATORS;
    wind->OnMessage(&refresh);
    wind->RunState(WindIndicatorShell::WindState_Update);
    EXPECT_EQ(TextOf(wind->GetSpeedText()), calm);
}

} // namespace
} // namespace hudtest
