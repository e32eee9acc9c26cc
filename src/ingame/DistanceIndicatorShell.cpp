/*
 * Builds a panel of two pictures and two texts and fills it from a ball position and a pin
 * position. The constructor creates the four drawables and puts them in the inherited m_Faded
 * list, which serves both the restart in Show and the deletion in the destructor. Update changes
 * the arrow and the texts, while SetPosition places the drawables from m_Point plus offsets fixed
 * at construction.
 */
#include "ingame/DistanceIndicatorShell.h"

#include <string>

#include "interfaces/AnimatedText.h"
#include "interfaces/Language.h"
#include "interfaces/Position.h"
#include "shell/AnimatedDisplayShell.h"

namespace {
constexpr DWORD Bitmap_DistanceBack = 11999;
constexpr DWORD Bitmap_ArrowUp = 12010;
constexpr DWORD Bitmap_ArrowDown = 12011;
} // namespace

DistanceIndicatorShell::DistanceIndicatorShell(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_Distance) {
    SetIndicatorHidden(false);
    m_Width = ScaleX(213);
    m_Height = ScaleY(30);
    // The vertical offsets go through ScaleX too, in step with the single m_ScaleX factor the
    // pictures get.
    m_HeightOffset = CPoint(ScaleX(165), ScaleX(11));
    m_DistanceOffset = CPoint(ScaleX(18), ScaleX(11));
    m_ArrowOffset = CPoint(ScaleX(122), ScaleX(4));
    m_Arrow = hud::MakePicture(Bitmap_ArrowUp, m_Point + m_ArrowOffset, m_ScaleX, 1);
    m_Background = hud::MakePicture(Bitmap_DistanceBack, m_Point, m_ScaleX, 0);
    m_DistanceText = hud::MakeText(0, CRect(0, 0, ScaleX(63), ScaleY(16)), ScaleX(10), FontSize(), 37);
    m_HeightText = hud::MakeText(0, CRect(0, 0, ScaleX(41), ScaleY(16)), ScaleX(10), FontSize(), 37);
    AddFaded(m_Background);
    AddFaded(m_Arrow);
    AddFaded(m_DistanceText);
    AddFaded(m_HeightText);
    KeepOnScreen();
    Show();
    // The texts were made with boxes at 0,0, so they need this move to reach their offsets in the
    // panel.
    SetPosition(m_Point);
}

DistanceIndicatorShell::~DistanceIndicatorShell() {
    for (Animate* drawable : m_Faded)
        delete drawable;
    // The base destructor runs next and must not find the deleted pointers in the list.
    m_Faded.clear();
}

void DistanceIndicatorShell::SetPosition(POINT topLeft, SIZE size) {
    m_Point = CPoint(topLeft.x, topLeft.y);
    hud::MoveTo(m_Background, m_Point);
    hud::MoveTo(m_Arrow, m_Point + m_ArrowOffset);
    hud::MoveTo(m_DistanceText, m_Point + m_DistanceOffset);
    hud::MoveTo(m_HeightText, m_Point + m_HeightOffset);
    IndicatorShell::SetPosition(m_Point, SizeOr(size));
}

bool DistanceIndicatorShell::Show() {
    const bool shown = IndicatorShell::Show();
    if (shown && m_PanelOwner)
        for (Animate* drawable : m_Faded)
            m_PanelOwner->RestartAnimation(drawable, 0);
    return shown;
}

int DistanceIndicatorShell::QueryAtPoint(POINT, int) { return 0; }

void DistanceIndicatorShell::Update(const Position& ball, const APosition& pin) {
    const bool holed = ball.IsThis(Lie_InTheHole);
    const APosition at = ball.GetLocation();
    const float height = holed ? 0.0f : at.DistanceAbove(&pin);
    // A height of exactly 0, which includes a holed ball, takes the up arrow.
    m_Arrow->SwapAnim(height >= 0.0f ? Bitmap_ArrowUp : Bitmap_ArrowDown);
    const float distance = holed ? 0.0f : at.DistanceFrom(&pin);
    std::string text;
    m_HeightText->SetText(PrintDistance(text, height, false).c_str());
    m_DistanceText->SetText(PrintDistance(text, distance, false).c_str());
}
