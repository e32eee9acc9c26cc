/*
 * Builds the wind panel from a background, an arrow picture and a speed text, then keeps the arrow
 * and the text current by polling. The constructor adds WindState_Update, Process calls Update
 * while that is the state, and Update adds the state again so that the next pass refreshes too.
 * Update compares the new reading with m_ArrowBitmap and m_LastSpeed and touches a drawable when
 * its value has changed.
 */
#include "ingame/WindIndicatorShell.h"

#include <cmath>
#include <string>

#include "interfaces/AnimatedText.h"
#include "interfaces/Language.h"
#include "interfaces/Render3D.h"
#include "shell/AnimatedDisplayShell.h"

namespace {
constexpr DWORD Bitmap_WindBack = 12974;
constexpr float WindFullTurn = 6.2831855f;
} // namespace

WindIndicatorShell::WindIndicatorShell(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_Wind) {
    SetIndicatorHidden(false);
    m_Width = ScaleX(106);
    m_Height = ScaleY(30);
    m_ArrowOffset = CPoint(ScaleX(-4), ScaleX(-13));
    m_TextOffset = CPoint(ScaleX(15), ScaleX(4));
    m_Background = hud::MakePicture(Bitmap_WindBack, m_Point, m_ScaleX, 0);
    m_Arrow = hud::MakePicture(m_ArrowBitmap, m_Point + m_ArrowOffset, m_ScaleX, 15);
    m_SpeedText = hud::MakeText(0, CRect(0, 0, ScaleX(106), ScaleX(30)), ScaleX(10), FontSize(), 37);
    AddFaded(m_Background);
    AddFaded(m_Arrow);
    AddFaded(m_SpeedText);
    KeepOnScreen();
    Show();
    // The speed text was made at the origin; this moves it to the corner plus m_TextOffset, so
    // both offsets must be set by now.
    SetPosition(m_Point);
    AddState(WindState_Update);
    m_LastSpeed = -1.0f;
}

WindIndicatorShell::~WindIndicatorShell() {
    for (Animate* drawable : m_Faded)
        delete drawable;
    // The base destructor runs after this one and must not find deleted pointers in the list.
    m_Faded.clear();
}

void WindIndicatorShell::SetPosition(POINT topLeft, SIZE size) {
    IndicatorShell::SetPosition(topLeft, SizeOr(size));
    m_Point = CPoint(topLeft.x, topLeft.y);
    hud::MoveTo(m_Background, m_Point);
    hud::MoveTo(m_Arrow, m_Point + m_ArrowOffset);
    hud::MoveTo(m_SpeedText, m_Point + m_TextOffset);
}

bool WindIndicatorShell::Show() {
    const bool shown = IndicatorShell::Show();
    if (shown && m_PanelOwner) {
        m_PanelOwner->AddAnimation(m_Background);
        m_PanelOwner->RestartAnimation(m_Arrow, 0);
        m_PanelOwner->RestartAnimation(m_SpeedText, 0);
    }
    return shown;
}

unsigned WindIndicatorShell::Process() {
    if (GetState() == WindState_Update)
        Update();
    return CShell::Process();
}

bool WindIndicatorShell::OnMessage(MessageInput* input) {
    // Update compares absolute speeds, so -1 matches none and the text is written again even in
    // unchanged wind.
    if (input->Code == GM_REFRESHINDICATORS)
        m_LastSpeed = -1.0f;
    return CShell::OnMessage(input);
}

int WindIndicatorShell::QueryAtPoint(POINT, int) { return 0; }

float WindIndicatorShell::NormalizeAngle(float angle) {
    if (!std::isfinite(angle))
        return 0.0f;
    // fmod keeps the sign of the angle, so -0.5 stays -0.5 and the next step turns it into about
    // 5.783.
    float turned = std::fmod(angle, WindFullTurn);
    if (turned < 0.0f)
        turned += WindFullTurn;
    // A tiny negative angle plus a full turn can round to exactly a full turn, which must count as
    // 0.
    return turned >= WindFullTurn ? 0.0f : turned;
}

DWORD WindIndicatorShell::ArrowBitmap(float angle) {
    const float step = WindFullTurn / 16.0f;
    // Half a step centres the first sector on 0. An angle of 0.5 fails the bound 0.196, passes
    // 0.589 and gives picture 12976.
    float bound = step * 0.5f;
    for (DWORD i = 0; i < 16; ++i) {
        if (angle < bound)
            return Bitmap_FirstArrow + i;
        bound += step;
    }
    // Angles past the last bound, about 6.087, lie in the half sector just below a full turn and
    // wrap to the first picture.
    return Bitmap_FirstArrow;
}

void WindIndicatorShell::Update() {
    // The wind of the course is the first game's, whatever game the HUD shows.
    m_GameCommand.Select(0);
    float direction = 0.0f;
    float speed = 0.0f;
    m_GameCommand.GetWind(direction, speed);
    const float heading = gpRenderer ? gpRenderer->GetHeading() : 0.0f;
    const DWORD bitmap = ArrowBitmap(NormalizeAngle(direction - heading));
    if (bitmap != m_ArrowBitmap) {
        m_Arrow->SwapAnim(bitmap);
        m_ArrowBitmap = bitmap;
    }
    speed = std::fabs(speed);
    if (speed != m_LastSpeed) {
        std::string text;
        m_SpeedText->SetText(PrintSpeed(text, speed).c_str());
        m_LastSpeed = speed;
    }
    AddState(WindState_Update);
}
