/*
 * Shows the selected golfer's control method as a label on the display and moves on to the next
 * method at a left click. SelectPlayer reads the method from the golfer, and CycleControlMethod
 * changes it and writes it back, so m_Method, the label and the golfer stay in step.
 */
#include "ingame/SwingToggleIndicator.h"

#include <algorithm>

#include "interfaces/AnimatedText.h"
#include "interfaces/PlayerRecords.h"
#include "platform/Input.h"
#include "shell/AnimatedDisplayShell.h"

namespace {
constexpr DWORD Bitmap_ToggleBack = 12974;
constexpr DWORD Text_ToggleDefault = 24364;
} // namespace

// The methods form a ring: 512, 1024, 256, 4096 and back to 512. A method added here needs a label
// in LabelFor as well, since SelectPlayer ignores methods without one.
DWORD SwingToggleIndicator::NextMethod(DWORD method) {
    switch (method) {
    case 512: return 1024;
    case 1024: return 256;
    case 256: return 4096;
    case 4096: return 512;
    default: return 0;
    }
}

DWORD SwingToggleIndicator::LabelFor(DWORD method) {
    switch (method) {
    case 512: return 29277;
    case 256: return 29278;
    case 1024: return 29279;
    case 4096: return 29281;
    default: return 0;
    }
}

CPoint SwingToggleIndicator::PlaceFor(int screenWidth) {
    // Both coordinates come from the width alone: 1024 gives (457, 690), and 1280 gives (585,
    // 862), with 862.5 cut down.
    return CPoint(screenWidth / 2 - 55, static_cast<int>(690 * screenWidth / 1024.0));
}

SwingToggleIndicator::SwingToggleIndicator(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_SwingToggle) {
    m_Width = ScaleX(118);
    m_Height = ScaleY(38);
    m_Background = hud::MakePicture(Bitmap_ToggleBack, m_Point, m_ScaleX, 0);
    m_Label = hud::MakeText(Text_ToggleDefault, CRect(0, 0, ScaleX(118), ScaleX(38)), ScaleX(10), FontSize(), 37);
    m_LabelOffset = CPoint(ScaleX(-3), 0);
    AddFaded(m_Background);
    AddFaded(m_Label);
    Show();
    // Replaces the position passed in with the one from PlaceFor. SetPosition then moves the
    // picture and the label there, so the sizes and m_LabelOffset have to be set by now.
    LoadIndicatorPos();
    SetPosition(m_Point);
}

SwingToggleIndicator::~SwingToggleIndicator() {
    delete m_Background;
    delete m_Label;
    // The list was given both pointers through AddFaded, so it is emptied once they are deleted.
    m_Faded.clear();
}

void SwingToggleIndicator::LoadIndicatorPos() { m_Point = PlaceFor(m_ScreenWidth); }

// The size passed in is ignored; the indicator keeps its own width and height.
void SwingToggleIndicator::SetPosition(POINT topLeft, SIZE) {
    m_Point = CPoint(topLeft.x, topLeft.y);
    hud::MoveTo(m_Background, m_Point);
    hud::MoveTo(m_Label, m_Point + m_LabelOffset);
    IndicatorShell::SetPosition(m_Point, SIZE{m_Width, m_Height});
}

bool SwingToggleIndicator::Show() {
    const bool shown = IndicatorShell::Show();
    if (shown && m_PanelOwner) {
        m_PanelOwner->AddAnimation(m_Background);
        m_PanelOwner->RestartAnimation(m_Label, 0);
    }
    return shown;
}

bool SwingToggleIndicator::Hide() {
    const bool hidden = IndicatorShell::Hide();
    if (hidden && m_PanelOwner) {
        m_PanelOwner->RemoveAnimation(m_Background);
        m_PanelOwner->RemoveAnimation(m_Label);
    }
    return hidden;
}

void SwingToggleIndicator::SelectPlayer(int player) {
    IndicatorShell::SelectPlayer(player);
    CPlayer* golfer = m_PlayerCommand.GetPlayer();
    if (!golfer)
        return;
    const DWORD method = golfer->GetControlMethod(true);
    // LabelFor doubles as the test for a known method. For any other value the stored method and
    // the label stay as they were.
    if (LabelFor(method) == 0)
        return;
    m_Method = method;
    m_Label->SetText(LabelFor(method));
}

void SwingToggleIndicator::CycleControlMethod() {
    if (m_Method == 0)
        return;
    m_Method = NextMethod(m_Method);
    m_Label->SetText(LabelFor(m_Method));
    if (CPlayer* golfer = m_PlayerCommand.GetPlayer())
        golfer->SetControlMethod(m_Method);
}

bool SwingToggleIndicator::OnMouse(MouseInput* input) {
    // There is no position test here: each left press that arrives changes the method and is then
    // passed on.
    if (input->Message == WM_LBUTTONDOWN)
        CycleControlMethod();
    return IndicatorShell::OnMouse(input);
}
