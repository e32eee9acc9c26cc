/*
 * Keeps a HUD panel's place, visibility and fades, and makes the pictures and texts that panels
 * draw with. The constructor takes the scale from the screen, the hidden flag from the registry
 * and, on a hardware display, the saved position. The panel's size is still 0 then, so the check
 * of that position waits until a subclass knows its size. A drop runs through EndDrag and
 * SnapPoint to SetPosition, which writes the registry. Hide and the fades share one list of
 * drawables, which is empty until drawables are registered.
 */
#include "ingame/IndicatorShell.h"

#include <algorithm>
#include <cstring>

#include "interfaces/AnimatedText.h"
#include "interfaces/Display.h"
#include "interfaces/Image.h"
#include "interfaces/RegEntry.h"
#include "interfaces/TextInfo.h"
#include "platform/Input.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ProgramCursor.h"

namespace hud {

CRect FullScreen() {
    if (gpDisplay) {
        const CRect rect = gpDisplay->FullScreenRect();
        // An empty rectangle counts as no display, so the scale factors worked out from this size
        // cannot become 0.
        if (rect.Width() > 0 && rect.Height() > 0)
            return rect;
    }
    return CRect(0, 0, 1024, 768);
}

ShowAnimate* MakePicture(DWORD pictureId, CPoint at, float scale, DWORD lastArgument) {
    auto* picture = new ShowAnimate(new SurfaceFrame(pictureId, at, scale, GetBmpInstance(), nullptr),
                                    SortOrder_Default, 1, lastArgument);
    picture->AutoDelete(false);
    return picture;
}

AnimatedText* MakeText(DWORD textId, const CRect& box, int height, int fontSize, unsigned firstFormat) {
    TextInfo* info = textId ? new TextInfo(textId, box, height, firstFormat, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f)
                            : new TextInfo("", box, height, firstFormat, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    info->SetFormat(37);
    info->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    info->SetFont(fontSize, "QVX Sans", false, true, -1);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    return text;
}

void MoveTo(Animate* drawable, CPoint at) {
    if (drawable)
        drawable->MoveAnim(APosition(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f));
}

} // namespace hud

IndicatorShell::IndicatorShell(CAnimatedDisplayShell* owner, CPoint defaultPosition, int id)
    : CMoveShell(owner), m_Point(defaultPosition), m_DefaultPoint(defaultPosition), m_PanelOwner(owner), m_Id(id) {
    const CRect screen = hud::FullScreen();
    m_ScreenWidth = screen.Width();
    m_ScreenHeight = screen.Height();
    // The double divisor keeps the fraction: a width of 1280 gives 1.25, where an integer division
    // would give 1.
    m_ScaleX = static_cast<float>(m_ScreenWidth / 1024.0);
    m_ScaleY = static_cast<float>(m_ScreenHeight / 768.0);
    // Id 0 is never enabled, so such a panel starts as hidden by the user and the base Show
    // refuses it until the flag is cleared.
    m_HiddenByUser = !IsIndicatorEnabled(id);
    SetClickSound(static_cast<InterfaceSounds>(1));
    if (gpDisplay && gpDisplay->IsHardware())
        IndicatorShell::LoadIndicatorPos();
}

IndicatorShell::~IndicatorShell() = default;

// At a width of 800, 9 x 0.78125 truncates to 7 and the minimum makes it 8; at 1280 the result is
// 11.
int IndicatorShell::FontSize() const { return std::max(8, static_cast<int>(9 * m_ScaleX)); }

SIZE IndicatorShell::SizeOr(SIZE size) const {
    if (size.cx < 0 || size.cy < 0)
        return SIZE{m_Width, m_Height};
    return size;
}

void IndicatorShell::KeepOnScreen() {
    if (!m_PositionLoaded)
        return;
    // A size still 0 counts as 1, because IntersectRect finds nothing in common with an empty
    // rectangle and each saved place would be lost. One shared pixel is enough: on a 1024 wide
    // screen x 1023 stays and x 1024 goes back to the default.
    const CRect panel(m_Point.x, m_Point.y, m_Point.x + std::max(m_Width, 1), m_Point.y + std::max(m_Height, 1));
    const CRect screen(0, 0, m_ScreenWidth, m_ScreenHeight);
    CRect common;
    if (!common.IntersectRect(&panel, &screen))
        m_Point = m_DefaultPoint;
}

void IndicatorShell::SetPosition(POINT topLeft, SIZE size) {
    // The place is stored when the panel comes to rest somewhere new: not at each step of a
    // drag (the drop stores it), nor again at each layout that leaves it where it is.
    const bool moved = !m_PositionStored || topLeft.x != m_StoredPoint.x || topLeft.y != m_StoredPoint.y;
    if (m_Id != 0 && !m_Dragging && moved) {
        m_StoredPoint = CPoint(topLeft.x, topLeft.y);
        m_PositionStored = true;
        // Two 32-bit values, x first, make up the 8 bytes that LoadIndicatorPos insists on.
        const LONG xy[2] = {topLeft.x, topLeft.y};
        BYTE bytes[8];
        std::memcpy(bytes, xy, sizeof bytes);
        CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
        entry.SetValue("IndicatorPos", m_Id, bytes, sizeof bytes, REG_BINARY);
    }
    CAnimatedControlShell::SetPosition(topLeft, SizeOr(size));
}

POINT IndicatorShell::SnapPoint(POINT dropped, float sx, int screenHeight) {
    int x = dropped.x;
    if (x % 2 == 0)
        x = x + 1;
    const int step = std::max(1, static_cast<int>(17.0 * sx));
    const int r0 = static_cast<int>(screenHeight / 768.0 * 730.0) % step;
    // The remainder is the distance below the nearest row above. At scale 1 and height 768 the
    // step is 17 and r0 is 730 % 17 = 16, so y 105 leaves 4 and goes up to 101, while y 100 leaves
    // 16 and goes down to 101.
    const int r = (step - r0 + dropped.y) % step;
    int y = dropped.y;
    if (r != 0 && r < 9)
        y = dropped.y - r;
    else if (r >= 9)
        y = dropped.y + step - r;
    // A drop above the screen ends here too: at scale 1, y -5 leaves the remainder -4, moves to -1
    // and is then set to 1.
    if (y > screenHeight)
        y = screenHeight - step;
    else if (y < 0)
        y = static_cast<int>(1.0 * sx);
    return POINT{x, y};
}

void IndicatorShell::EndDrag() {
    // The base ends the drag first, because SetPosition stores nothing while m_Dragging is set.
    CMoveShell::EndDrag();
    const SIZE size{m_Width, m_Height};
    // A panel that was hidden, or whose golfer's ball took off, during the drag is placed where it
    // is, without snapping.
    if (CanDrag())
        SetPosition(SnapPoint(m_Point, m_ScaleX, hud::FullScreen().Height()), size);
    else
        SetPosition(m_Point, size);
}

bool IndicatorShell::CanDrag() { return m_Shown && !m_PlayerCommand.IsBallInFlight(); }

bool IndicatorShell::OnSetCursor(MouseInput* input) {
    if (m_Shown && HitTest(input->Point)) {
        SetCursor(LoadProgramCursor());
        return true;
    }
    return CShell::OnSetCursor(input);
}

void IndicatorShell::Enter() { CAnimatedControlShell::Enter(); }

// True means that the state changed; a panel that is already shown or hidden by the user gives
// false.
bool IndicatorShell::Show() {
    if (m_HiddenByUser || m_Shown)
        return false;
    m_Shown = true;
    return true;
}

// m_Faded keeps its entries, so later fades still reach the drawables. The base Show only sets the
// flag and does not give them back to the owner.
bool IndicatorShell::Hide() {
    if (!m_Shown)
        return false;
    m_Shown = false;
    // A hidden panel's drawables leave its owner's animations.
    if (m_PanelOwner)
        for (Animate* drawable : m_Faded)
            m_PanelOwner->RemoveAnimation(drawable);
    return true;
}

bool IndicatorShell::IsShown() { return m_Shown; }

void IndicatorShell::LoadIndicatorPos() {
    // Read into a larger buffer: only a value of exactly 8 bytes is a position.
    BYTE bytes[16] = {};
    RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
    if (!entry.IsOpen() || entry.GetValue("IndicatorPos", m_Id, bytes, sizeof bytes) != 8)
        return;
    LONG xy[2];
    std::memcpy(xy, bytes, sizeof xy);
    m_Point = CPoint(xy[0], xy[1]);
    // Only a loaded place is tested by KeepOnScreen; the default position is taken as it is.
    m_PositionLoaded = true;
    m_StoredPoint = m_Point;
    m_PositionStored = true;
}

void IndicatorShell::SelectGame(int game) { m_GameCommand.Select(game); }

// The golfer is looked up in the game selected last, so SelectGame has to come before this.
void IndicatorShell::SelectPlayer(int player) { m_PlayerCommand.Select(m_GameCommand.GetGameID(), player); }

void IndicatorShell::FadeIn(DWORD milliseconds) {
    for (Animate* drawable : m_Faded)
        drawable->FadeIn(milliseconds);
}

void IndicatorShell::FadeOut(DWORD milliseconds) {
    for (Animate* drawable : m_Faded)
        drawable->FadeOut(milliseconds);
}

void IndicatorShell::Fade(float level) {
    for (Animate* drawable : m_Faded)
        drawable->Fade(level);
}

bool IndicatorShell::IsIndicatorEnabled(int id) {
    if (id == 0)
        return false;
    BYTE bytes[8] = {};
    RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
    if (!entry.IsOpen())
        return true;
    const DWORD read = entry.GetValue("Indicator", id, bytes, sizeof bytes);
    // The length counts as well as the value: a 4-byte entry leaves the panel enabled whatever it
    // holds.
    return !(read == 1 && bytes[0] != 0);
}

// Changes the flag and the registry only. What is on the screen stays until Show or Hide is
// called, and Show must come after the flag is cleared.
void IndicatorShell::SetIndicatorHidden(bool hidden) {
    m_HiddenByUser = hidden;
    if (m_Id < 0)
        return;
    const BYTE value = hidden ? 1 : 0;
    CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryKey);
    entry.SetValue("Indicator", m_Id, &value, 1, REG_BINARY);
}
