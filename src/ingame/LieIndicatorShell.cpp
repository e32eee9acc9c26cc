/*
 * Shows one line of text over a background picture, both moved and faded together with the panel.
 * The constructor builds the two drawables and shows the panel; after that Update only replaces
 * the words.
 */
#include "ingame/LieIndicatorShell.h"

#include "interfaces/AnimatedText.h"
#include "interfaces/Position.h"
#include "shell/AnimatedDisplayShell.h"

namespace {
constexpr DWORD Bitmap_LieBack = 12970;
} // namespace

LieIndicatorShell::LieIndicatorShell(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_Lie) {
    m_Width = ScaleX(99);
    m_Height = ScaleY(38);
    m_Background = hud::MakePicture(Bitmap_LieBack, m_Point, m_ScaleX, 0);
    m_Text = hud::MakeText(0, CRect(0, 0, ScaleX(99), ScaleY(38)), ScaleX(10), FontSize(), 37);
    AddFaded(m_Background);
    AddFaded(m_Text);
    KeepOnScreen();
    Show();
    SetPosition(m_Point);
}

LieIndicatorShell::~LieIndicatorShell() {
    // The constructor put both the picture and the text in the fade list, so this loop frees all
    // this class made. Do not delete the two members separately as well.
    for (Animate* drawable : m_Faded)
        delete drawable;
    m_Faded.clear();
}

void LieIndicatorShell::SetPosition(POINT topLeft, SIZE size) {
    m_Point = CPoint(topLeft.x, topLeft.y);
    hud::MoveTo(m_Background, m_Point);
    hud::MoveTo(m_Text, m_Point);
    IndicatorShell::SetPosition(m_Point, SizeOr(size));
}

bool LieIndicatorShell::Show() {
    const bool shown = IndicatorShell::Show();
    if (shown && m_PanelOwner) {
        m_PanelOwner->AddAnimation(m_Background);
        m_PanelOwner->RestartAnimation(m_Text, 0);
    }
    return shown;
}

// Answers 0 for every point and ignores the caller's default.
int LieIndicatorShell::QueryAtPoint(POINT, int) { return 0; }

void LieIndicatorShell::Update(CCourse*, const Position& ball) { m_Text->SetText(ball.GetLieText().c_str()); }
