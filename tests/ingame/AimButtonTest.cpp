// The aim button: a left-button turn hides and pins the cursor, runs the button's command on
// the HUD at each step with the turn of that step, and ends (cursor shown, command run once more)
// on a move without the button, on the release and when the button goes; the arrow stays at
// least 500 ms once shown unless forced away.
#include <gtest/gtest.h>

#include <cmath>

#include "HudFixture.h"
#include "ingame/RotateBtnShell.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/Image.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"

namespace hudtest {
namespace {

using controltest::Mouse;

int CursorCount() {
    const int count = ShowCursor(TRUE);
    ShowCursor(FALSE);
    return count - 1;
}

class AimButtonTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        UseDisplay(1024, 768);
        target = new controltest::CTargetShell;
        root->AddChild(target);
        button = new RotateBtnShell(screen, new ButtonInfo(GetBmpInstance(), 124, CPoint(-50, 0), CRect(0, 0, 49, 36),
                                                           0xFFFF, 0xFFFF, 0, ButtonState_Up));
        button->SetCommandTarget(target);
        screen->AddControl(button, true);
        SetGlobalFrameTickCount(10000);
        button->SetSlopeVisible(true, false);
    }
    void TearDown() override {
        while (ShowCursor(TRUE) < 0) {
        }
        while (ShowCursor(FALSE) >= 0) {
        }
        ShowCursor(TRUE);
        HudFixture::TearDown();
    }
    // The mouse moved to x while the button is held: the cursor goes there first.
    void MoveHeld(int x, int y, int buttons = MK_LBUTTON) {
        SetCursorPos(x, y);
        MouseInput move = Mouse(WM_MOUSEMOVE, x, y, buttons);
        button->OnMouse(&move);
    }

    controltest::CTargetShell* target = nullptr;
    RotateBtnShell* button = nullptr;
};

TEST_F(AimButtonTest, ATurnHidesAndPinsTheCursorAndScalesTheMovement) {
    MouseInput press = Mouse(WM_LBUTTONDOWN, 300, 400, MK_LBUTTON);
    EXPECT_TRUE(button->OnMouse(&press));
    EXPECT_TRUE(button->IsRotating());
    EXPECT_LT(CursorCount(), 0);
    EXPECT_TRUE(target->States.empty()) << "the press is no click";

    struct Step {
        int x;
        int offset;
        float rotation;
    };
    const Step steps[] = {
        {360, 60, -0.31415927f},  // 60 pixels right: -pi / 10
        {240, -60, 0.31415927f},  // left turns the other way
        {1300, 600, -3.14159265f}, // a 1000-pixel step counts as 600: -pi
        {300, 0, 0.0f},
    };
    for (const Step& s : steps) {
        MoveHeld(s.x, 400);
        EXPECT_EQ(button->GetRotationOffset(), s.offset) << s.x;
        EXPECT_NEAR(button->GetRotation(), s.rotation, 1e-5f) << s.x;
        POINT cursor{};
        GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, 300) << "pinned at the anchor";
        EXPECT_EQ(cursor.y, 400);
        EXPECT_LT(CursorCount(), 0);
    }
    EXPECT_EQ(target->States.size(), 4u);

    // A move without the button ends the turn: the command once more, the cursor back.
    MoveHeld(320, 400, 0);
    EXPECT_FALSE(button->IsRotating());
    EXPECT_EQ(target->States.size(), 5u);
    EXPECT_GE(CursorCount(), 0);
}

TEST_F(AimButtonTest, TheReleaseAndTheButtonsEndEndATurnToo) {
    MouseInput press = Mouse(WM_LBUTTONDOWN, 300, 400, MK_LBUTTON);
    button->OnMouse(&press);
    MouseInput release = Mouse(WM_LBUTTONUP, 300, 400, 0);
    button->OnMouse(&release);
    EXPECT_FALSE(button->IsRotating());
    EXPECT_GE(CursorCount(), 0);
    EXPECT_EQ(target->States, (std::vector<int>{124}));

    button->OnMouse(&press);
    EXPECT_LT(CursorCount(), 0);
    screen->RemoveControl(button, true);
    EXPECT_GE(CursorCount(), 0);
}

TEST_F(AimButtonTest, TheArrowStaysAtLeast500MillisecondsUnlessForced) {
    struct Case {
        const char* name;
        DWORD after;
        bool force;
        bool shown;
    };
    const Case cases[] = {
        {"200 ms later", 200, false, true},
        {"200 ms later, forced", 200, true, false},
        {"500 ms later", 500, false, false},
    };
    for (const Case& c : cases) {
        SetGlobalFrameTickCount(20000);
        button->SetSlopeVisible(false, true);
        button->SetSlopeVisible(true, false);
        EXPECT_FALSE(button->IsDisabled()) << c.name;
        SetGlobalFrameTickCount(20000 + c.after);
        button->SetSlopeVisible(false, c.force);
        EXPECT_EQ(button->IsArrowShown(), c.shown) << c.name;
        EXPECT_EQ(button->IsDisabled(), !c.shown) << c.name;
    }
    // While hidden and disabled, a press does nothing.
    MouseInput press = Mouse(WM_LBUTTONDOWN, 300, 400, MK_LBUTTON);
    EXPECT_FALSE(button->OnMouse(&press));
    EXPECT_FALSE(button->IsRotating());
}

} // namespace
} // namespace hudtest
