/*
 * Turns clicks and the Alt key into opening or closing the tool bar the panel owns. PressMenu
 * toggles the bar at once when input is accepted; otherwise it sets m_OpenWaiting, and Process
 * opens the bar on a later pass. The lit or normal picture follows the mouse while input is
 * accepted and the waiting press while it is not.
 */
#include "ingame/MenuIndicatorShell.h"

#include "ingame/GolfToolBar.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerRecords.h"
#include "platform/Input.h"
#include "shell/AnimatedDisplayShell.h"

namespace {
constexpr DWORD Text_Menu = 28299;

bool MenuReplayRunning() {
    CSystemCommand system;
    CGameSettings* settings = system.Kernel() ? system.GetGameSettings() : nullptr;
    return settings && settings->IsReplayRunning();
}
} // namespace

MenuIndicatorShell::MenuIndicatorShell(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_Menu) {
    m_Width = ScaleX(60);
    m_Height = ScaleY(34);
    KeepOnScreen();
    m_Background = hud::MakePicture(Bitmap_MenuLit, m_Point, m_ScaleX, 1);
    if (owner)
        owner->RestartAnimation(m_Background, 0);
    // The swap makes the picture on screen agree with m_Picture, which starts as the normal one;
    // ShowPicture compares against that field.
    m_Background->SwapAnim(Bitmap_MenuNormal);
    m_Label = hud::MakeText(Text_Menu, CRect(0, 0, ScaleX(58), ScaleY(38)), ScaleX(10), FontSize(), 32);
    if (owner)
        owner->RestartAnimation(m_Label, 0);
    AddFaded(m_Background);
    AddFaded(m_Label);
    m_ToolBar = new GolfToolBar(owner, owner);
    gpToolBar = m_ToolBar;
    // Placed after the tool bar is made, because SetPosition also hands the bar its origin.
    SetPosition(m_Point, SIZE{m_Width, m_Height});
    SetCommandTarget(owner);
}

MenuIndicatorShell::~MenuIndicatorShell() {
    delete m_Background;
    delete m_Label;
    // The list still holds the two pointers just deleted, so it is emptied before the base
    // destructor runs.
    m_Faded.clear();
    delete m_ToolBar;
    m_ToolBar = nullptr;
}

void MenuIndicatorShell::SetPosition(POINT topLeft, SIZE size) {
    size = SizeOr(size);
    m_Point = CPoint(topLeft.x, topLeft.y);
    hud::MoveTo(m_Background, m_Point);
    hud::MoveTo(m_Label, m_Point);
    if (m_ToolBar)
        m_ToolBar->SetOrigin(m_Point.x, m_Point.y);
    IndicatorShell::SetPosition(m_Point, size);
}

// A missing golfer or one without a ball counts as free to open the bar, so the flight question is
// put only when a ball exists.
bool MenuIndicatorShell::AcceptsToolBarInput() {
    if (MenuReplayRunning())
        return false;
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    return !golfer || !golfer->GetGolfBall() || !m_PlayerCommand.IsBallInFlight();
}

void MenuIndicatorShell::ToggleToolBar() {
    if (!m_ToolBar)
        return;
    if (m_ToolBar->IsAnyLevelShown()) {
        m_ToolBar->HideAll();
        return;
    }
    // The filler runs before ShowAll, so its buttons are there when the bar appears.
    if (m_ToolBar->GetButtonCount(0) == 0 && m_EmptyBarFiller)
        m_EmptyBarFiller();
    m_ToolBar->ShowAll();
}

void MenuIndicatorShell::ShowPicture(DWORD picture) {
    if (picture != m_Picture && m_Background) {
        m_Background->SwapAnim(picture);
        m_Picture = picture;
    }
}

void MenuIndicatorShell::PressMenu() {
    if (AcceptsToolBarInput()) {
        m_OpenWaiting = false;
        ToggleToolBar();
        return;
    }
    // The press is heard: the panel stays lit until the bar opens.
    m_OpenWaiting = !m_OpenWaiting;
    ShowPicture(m_OpenWaiting ? Bitmap_MenuLit : Bitmap_MenuNormal);
}

bool MenuIndicatorShell::OnKey(KeyboardInput* input) {
    if (m_Disabled)
        return false;
    if (input->Message == WM_KEYDOWN && input->Key == VK_MENU)
        PressMenu();
    return CShell::OnKey(input);
}

bool MenuIndicatorShell::OnMouse(MouseInput* input) {
    if (m_Disabled)
        return false;
    const CRect panel(m_Point.x, m_Point.y, m_Point.x + m_Width, m_Point.y + m_Height);
    switch (input->Message) {
    case WM_MOUSEMOVE:
        // While input is refused the picture is left alone; otherwise moving the mouse off the
        // panel would put out the light of a waiting press.
        if (AcceptsToolBarInput())
            ShowPicture(panel.PtInRect(input->Point) ? Bitmap_MenuLit : Bitmap_MenuNormal);
        return IndicatorShell::OnMouse(input);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PressMenu();
        return true;
    default:
        return IndicatorShell::OnMouse(input);
    }
}

unsigned MenuIndicatorShell::Process() {
    if (m_OpenWaiting && !m_Disabled && AcceptsToolBarInput()) {
        m_OpenWaiting = false;
        // The bar may have been opened some other way during the wait; toggling it then would
        // close it.
        if (m_ToolBar && !m_ToolBar->IsAnyLevelShown())
            ToggleToolBar();
    }
    return CShell::Process();
}

bool MenuIndicatorShell::IsOverToolBar(POINT point) {
    return m_ToolBar && m_ToolBar->IsAnyLevelShown() && m_ToolBar->HitTest(point);
}

void MenuIndicatorShell::CloseToolBar() {
    if (m_ToolBar && m_ToolBar->IsAnyLevelShown())
        m_ToolBar->HideAll();
}

void MenuIndicatorShell::FadeOut(DWORD milliseconds) {
    IndicatorShell::FadeOut(milliseconds);
    // Drops a waiting press, so that Process does not open the bar after the panel has faded.
    m_OpenWaiting = false;
    if (m_ToolBar)
        m_ToolBar->HideAll();
}
