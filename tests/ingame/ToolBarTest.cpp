// The tool bar: the geometry of its columns, adding and removing buttons, showing and hiding,
// the page it keeps and hit tests; the menu panel that owns the program's bar.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "ingame/GolfToolBar.h"
#include "ingame/MenuIndicatorShell.h"
#include "platform/Input.h"

namespace hudtest {
namespace {

class ToolBarTest : public HudFixture {
protected:
    // The top-left of each button of a level, top first.
    std::vector<CPoint> Places(GolfToolBar& bar, int level) {
        std::vector<CPoint> places;
        for (int i = 0; i < bar.GetButtonCount(level); ++i) {
            const CRect rect(*bar.GetButton(level, i)->GetRect());
            places.push_back(rect.TopLeft());
        }
        return places;
    }
    std::vector<int> Ids(GolfToolBar& bar, int level) {
        std::vector<int> ids;
        for (int i = 0; i < bar.GetButtonCount(level); ++i)
            ids.push_back(bar.GetButton(level, i)->GetCommandId());
        return ids;
    }
    bool AnyButtonShown(GolfToolBar& bar) {
        for (int level = 0; level < GolfToolBar::LevelCount; ++level)
            for (int i = 0; i < bar.GetButtonCount(level); ++i)
                if (bar.GetButton(level, i)->IsShown())
                    return true;
        return false;
    }
};

TEST_F(ToolBarTest, ButtonsStackUpFromTheBaselineAndStayCollapsed) {
    UseDisplay(1024, 768);
    GolfToolBar bar(screen, screen);
    bar.SetOrigin(3, 730);
    ASSERT_TRUE(bar.AddButton(28217, 0, -1));
    EXPECT_EQ(Places(bar, 0), (std::vector<CPoint>{CPoint(3, 698)}));
    ASSERT_TRUE(bar.AddButton(28209, 0, -1));
    EXPECT_EQ(Places(bar, 0), (std::vector<CPoint>{CPoint(3, 668), CPoint(3, 698)}));
    const CRect rect(*bar.GetButton(0, 0)->GetRect());
    EXPECT_EQ(rect.Width(), 115);
    EXPECT_EQ(rect.Height(), 30);
    EXPECT_FALSE(bar.IsAnyLevelShown());
    EXPECT_FALSE(AnyButtonShown(bar));
    // The same id again, in any level, is refused and changes nothing.
    EXPECT_FALSE(bar.AddButton(28217, 0, -1));
    EXPECT_FALSE(bar.AddButton(28209, 1, -1));
    EXPECT_EQ(bar.GetButtonCount(0), 2);
    EXPECT_EQ(bar.GetButtonCount(1), 0);
}

TEST_F(ToolBarTest, AtAWidthOf800TheColumnsShrink) {
    UseDisplay(800, 600);
    GolfToolBar bar(screen, screen);
    EXPECT_EQ(bar.GetButtonWidth(), 89);
    EXPECT_EQ(bar.GetButtonHeight(), 23);
    bar.SetOrigin(2, 570);
    ASSERT_TRUE(bar.AddButton(28217, 0, -1));
    ASSERT_TRUE(bar.AddButton(28230, 1, -1));
    EXPECT_EQ(Places(bar, 1), (std::vector<CPoint>{CPoint(2 + 94, 570 - 2 - 23)}));
    const CRect rect(*bar.GetButton(1, 0)->GetRect());
    EXPECT_EQ(rect.Width(), 89);
    EXPECT_EQ(rect.Height(), 23);
}

TEST_F(ToolBarTest, InsertingAtTheTopKeepsTheOthersAndAppendingMovesThemUp) {
    UseDisplay(1024, 768);
    struct Case {
        const char* name;
        int position;
        std::vector<int> ids;
        std::vector<CPoint> places;
    };
    const Case cases[] = {
        {"insert at 0", 0, {3, 1, 2}, {CPoint(0, 638), CPoint(0, 668), CPoint(0, 698)}},
        {"append", -1, {1, 2, 3}, {CPoint(0, 638), CPoint(0, 668), CPoint(0, 698)}},
        {"insert in the middle", 1, {1, 3, 2}, {CPoint(0, 638), CPoint(0, 668), CPoint(0, 698)}},
    };
    for (const Case& c : cases) {
        GolfToolBar bar(screen, screen);
        bar.SetOrigin(0, 730);
        ASSERT_TRUE(bar.AddButton(28201, 0, -1));
        ASSERT_TRUE(bar.AddButton(28202, 0, -1));
        const CPoint firstBefore = Places(bar, 0)[0];
        ASSERT_TRUE(bar.AddButton(28203, 0, c.position)) << c.name;
        std::vector<int> expectedIds;
        for (int id : c.ids)
            expectedIds.push_back(28200 + id);
        EXPECT_EQ(Ids(bar, 0), expectedIds) << c.name;
        EXPECT_EQ(Places(bar, 0), c.places) << c.name;
        if (c.position == 0) {
            // Only the rows above the new one are laid out: the old buttons keep their places.
            EXPECT_EQ(Places(bar, 0)[1], firstBefore) << c.name;
        }
        bar.RemoveButton(0, -1);
    }
    // Past the end of a level, or a level outside 0 to 2: refused, nothing changes.
    GolfToolBar bar(screen, screen);
    EXPECT_FALSE(bar.AddButton(28201, 0, 1));
    EXPECT_FALSE(bar.AddButton(28201, 3, -1));
    EXPECT_FALSE(bar.AddButton(28201, -1, -1));
    EXPECT_EQ(bar.GetButtonCount(0), 0);
    bar.RemoveButton(5, -1);
    bar.RemoveButton(-1, 28201);
}

TEST_F(ToolBarTest, RemovingButtonsAndLevels) {
    UseDisplay(1024, 768);
    GolfToolBar bar(screen, screen);
    bar.SetOrigin(0, 730);
    for (int id : {28201, 28202, 28203})
        ASSERT_TRUE(bar.AddButton(id, 0, -1));
    ASSERT_TRUE(bar.AddButton(28210, 1, -1));
    ASSERT_TRUE(bar.AddButton(28220, 2, -1));
    bar.SetPage(1);

    // The middle of three: the top one moves down a row, the bottom one stays; deeper levels go.
    bar.RemoveButton(0, 28202);
    EXPECT_EQ(Ids(bar, 0), (std::vector<int>{28201, 28203}));
    EXPECT_EQ(Places(bar, 0), (std::vector<CPoint>{CPoint(0, 668), CPoint(0, 698)}));
    EXPECT_EQ(bar.GetButtonCount(1), 0);
    EXPECT_EQ(bar.GetButtonCount(2), 0);
    EXPECT_EQ(bar.SetPage(6), 1);
    EXPECT_FALSE(bar.IsAnyLevelShown());

    // Level 1 cleared with -1 keeps level 0 and the page.
    ASSERT_TRUE(bar.AddButton(28210, 1, -1));
    ASSERT_TRUE(bar.AddButton(28220, 2, -1));
    bar.RemoveButton(1, -1);
    EXPECT_EQ(bar.GetButtonCount(0), 2);
    EXPECT_EQ(bar.GetButtonCount(1) + bar.GetButtonCount(2), 0);
    EXPECT_EQ(bar.SetPage(6), 1);

    // An id the level does not hold clears it like -1.
    bar.RemoveButton(0, 28299);
    EXPECT_EQ(bar.GetButtonCount(0), 0);
    EXPECT_EQ(bar.SetPage(6), 0);

    // The only button of level 0: the bar empties, the page is 0.
    ASSERT_TRUE(bar.AddButton(28201, 0, -1));
    bar.SetPage(4);
    bar.RemoveButton(0, 28201);
    EXPECT_EQ(bar.GetButtonCount(0), 0);
    EXPECT_EQ(bar.SetPage(6), 0);
    EXPECT_FALSE(bar.FindButton(28201));
}

TEST_F(ToolBarTest, ShowHideFindAndHitTest) {
    UseDisplay(1024, 768);
    GolfToolBar bar(screen, screen);
    bar.SetOrigin(0, 730);
    ASSERT_TRUE(bar.AddButton(28201, 0, -1));
    ASSERT_TRUE(bar.AddButton(28210, 1, -1));
    const POINT onButton{10, 710};
    // Collapsed: no hit even on a hidden button, but FindButton finds it.
    EXPECT_FALSE(bar.HitTest(onButton));
    EXPECT_NE(bar.FindButton(28210), nullptr);
    EXPECT_EQ(bar.FindButton(28299), nullptr);

    bar.ShowAll();
    EXPECT_TRUE(bar.IsLevelShown(0));
    EXPECT_TRUE(bar.IsLevelShown(1));
    EXPECT_FALSE(bar.IsLevelShown(2));
    EXPECT_TRUE(bar.HitTest(onButton));
    EXPECT_TRUE(bar.HitTest(POINT{130, 710}));
    EXPECT_FALSE(bar.HitTest(POINT{10, 740}));
    EXPECT_TRUE(bar.GetButton(0, 0)->IsShown());
    EXPECT_FALSE(bar.GetButton(0, 0)->IsDisabled());

    // A button added to level 2 collapses everything; the next ShowAll opens all three.
    ASSERT_TRUE(bar.AddButton(28220, 2, -1));
    EXPECT_FALSE(bar.IsAnyLevelShown());
    EXPECT_FALSE(AnyButtonShown(bar));
    bar.ShowAll();
    EXPECT_TRUE(bar.IsLevelShown(2));
    bar.HideAll();
    EXPECT_FALSE(bar.IsAnyLevelShown());
    EXPECT_TRUE(bar.GetButton(0, 0)->IsDisabled());
}

TEST_F(ToolBarTest, AClickRunsTheCommandOnTheTarget) {
    UseDisplay(1024, 768);
    auto* target = new controltest::CTargetShell;
    root->AddChild(target);
    GolfToolBar bar(screen, target);
    bar.SetOrigin(0, 730);
    ASSERT_TRUE(bar.AddButton(28217, 0, -1));
    bar.ShowAll();
    MouseInput down = controltest::Mouse(WM_LBUTTONDOWN, 20, 710, MK_LBUTTON);
    screen->OnMouse(&down);
    MouseInput up = controltest::Mouse(WM_LBUTTONUP, 20, 710);
    screen->OnMouse(&up);
    EXPECT_EQ(target->States, (std::vector<int>{28217}));
}

TEST_F(ToolBarTest, TheMenuPanelOwnsTheProgramsBar) {
    UseDisplay(1024, 768);
    auto* menu = new MenuIndicatorShell(screen, CPoint(3, 730));
    screen->AddChild(menu);
    ASSERT_NE(gpToolBar, nullptr);
    EXPECT_EQ(gpToolBar, menu->GetToolBar());
    ASSERT_TRUE(gpToolBar->AddButton(28217, 0, -1));
    // Moving the panel moves the bar's origin with it.
    menu->SetPosition(POINT{41, 713});
    EXPECT_EQ(gpToolBar->GetOriginX(), 41);
    EXPECT_EQ(gpToolBar->GetBaselineY(), 713);
    EXPECT_EQ(CRect(*gpToolBar->GetButton(0, 0)->GetRect()).TopLeft(), CPoint(41, 713 - 2 - 30));

    // A click on the panel and Alt toggle the bar; the picture follows the cursor.
    MouseInput move = controltest::Mouse(WM_MOUSEMOVE, 50, 720);
    menu->OnMouse(&move);
    EXPECT_EQ(menu->GetPicture(), MenuIndicatorShell::Bitmap_MenuLit);
    move = controltest::Mouse(WM_MOUSEMOVE, 300, 300);
    menu->OnMouse(&move);
    EXPECT_EQ(menu->GetPicture(), MenuIndicatorShell::Bitmap_MenuNormal);
    MouseInput click = controltest::Mouse(WM_LBUTTONDOWN, 50, 720, MK_LBUTTON);
    EXPECT_TRUE(menu->OnMouse(&click));
    EXPECT_TRUE(gpToolBar->IsAnyLevelShown());
    KeyboardInput alt = controltest::Key(WM_KEYDOWN, VK_MENU);
    menu->OnKey(&alt);
    EXPECT_FALSE(gpToolBar->IsAnyLevelShown());
    menu->OnKey(&alt);
    EXPECT_TRUE(gpToolBar->IsAnyLevelShown());
    menu->FadeOut(0);
    EXPECT_FALSE(gpToolBar->IsAnyLevelShown());

    screen->RemoveChild(menu);
    EXPECT_EQ(gpToolBar, nullptr);
}

} // namespace
} // namespace hudtest
