/*
 * Turns a world point into the distance, height and lie strings of a small text panel and fades
 * that panel in and out. SetTarget settles the point on the ground, fills m_Values through
 * FormatColumn and then hands the five changing slots to their texts, while the headings and
 * labels are set once in the constructor. The slot enum indexes the layout table, m_Texts and
 * m_Values alike, so a slot added or moved in one must be moved in all of them.
 */
#include "ingame/OverheadInfoShell.h"

#include <cmath>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animation.h"
#include "interfaces/Hole.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

constexpr DWORD Bitmap_OverheadInfoBack = 12992;
constexpr DWORD OverheadInfoFadeMs = 500;
constexpr const char* OverheadNoValue = "---";

// One row of the table below; the row's index is the slot number, so rows follow the order of
// TextSlot.
struct OverheadInfoLayout {
    DWORD TextId; // 0 for a value
    int Width;
    int Height;
    int X;
    int Y;
};
// Each text's box and its place in the 164 x 72 panel (design units).
constexpr OverheadInfoLayout OverheadInfoTexts[OverheadInfoShell::Slot_Count] = {
    {24140, 50, 16, 60, 3},  {24141, 50, 16, 113, 3}, {24142, 55, 17, 3, 20}, {0, 50, 17, 60, 20},
    {0, 50, 17, 113, 20},    {24143, 55, 17, 3, 38},  {0, 50, 17, 60, 38},    {0, 50, 17, 113, 38},
    {24144, 55, 17, 3, 56},  {0, 106, 17, 60, 56},
};

} // namespace

OverheadInfoShell::OverheadInfoShell(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_OverheadInfo) {
    SetIndicatorHidden(false);
    m_Width = ScaleX(164);
    m_Height = ScaleY(72);
    m_Background = new ShowAnimate(new SurfaceFrame(Bitmap_OverheadInfoBack, m_Point, m_ScaleX, m_ScaleY,
                                                    GetBmpInstance(), nullptr),
                                   static_cast<SortOrder>(36), 1, 0);
    // The destructor deletes the picture, so the animator must not do so as well.
    m_Background->AutoDelete(false);
    const int fontSize = ScaleY(8);
    for (int i = 0; i < Slot_Count; ++i) {
        const OverheadInfoLayout& row = OverheadInfoTexts[i];
        m_Texts[i] = hud::MakeText(row.TextId, CRect(0, 0, ScaleX(row.Width), ScaleY(row.Height)), fontSize,
                                   fontSize, 0x25);
        m_Texts[i]->GetTextInfo()->SetFormat(0x25);
        m_Texts[i]->SetSortOrder(static_cast<SortOrder>(36));
        // Value slots have no string of their own and stay empty until the first SetTarget.
        if (row.TextId)
            GetString(row.TextId, m_Values[i]);
    }
    if (m_PanelOwner) {
        m_PanelOwner->RestartAnimation(m_Background, 0);
        for (AnimatedText* text : m_Texts)
            m_PanelOwner->RestartAnimation(text, 0);
    }
    // The panel starts invisible; Show fades it in.
    m_Background->FadeOut(0);
    for (AnimatedText* text : m_Texts)
        text->FadeOut(0);
    // Comes last because placing the texts needs m_Width, m_Height and all the pictures.
    SetPosition(m_Point);
}

OverheadInfoShell::~OverheadInfoShell() {
    delete m_Background;
    for (AnimatedText*& text : m_Texts) {
        delete text;
        text = nullptr;
    }
}

void OverheadInfoShell::SetPosition(POINT topLeft, SIZE size) {
    m_Point = CPoint(topLeft.x, topLeft.y);
    hud::MoveTo(m_Background, m_Point);
    // Offsets are shares of the panel's size, so they follow it.
    for (int i = 0; i < Slot_Count; ++i)
        hud::MoveTo(m_Texts[i], CPoint(m_Point.x + static_cast<int>(OverheadInfoTexts[i].X * m_Width / 164.0),
                                       m_Point.y + static_cast<int>(OverheadInfoTexts[i].Y * m_Height / 72.0)));
    IndicatorShell::SetPosition(m_Point, SizeOr(size));
}

bool OverheadInfoShell::Show() {
    const bool shown = IndicatorShell::Show();
    m_Background->FadeIn(OverheadInfoFadeMs);
    for (AnimatedText* text : m_Texts)
        text->FadeIn(OverheadInfoFadeMs);
    return shown;
}

bool OverheadInfoShell::Hide() {
    const bool hidden = IndicatorShell::Hide();
    m_Background->FadeOut(OverheadInfoFadeMs);
    for (AnimatedText* text : m_Texts)
        text->FadeOut(OverheadInfoFadeMs);
    return hidden;
}

bool OverheadInfoShell::OnSetCursor(MouseInput*) { return false; }

int OverheadInfoShell::QueryAtPoint(POINT, int) { return 0; }

std::string OverheadInfoShell::GetSlotText(int slot) const {
    return slot >= 0 && slot < Slot_Count ? m_Values[slot] : std::string();
}

void OverheadInfoShell::FormatColumn(float distance, float height, std::string& distanceText, std::string& heightText) {
    // One value out of range blanks both, so a column never mixes a number with dashes. The limits
    // themselves are out: a distance of 36000 (1000 yards) or a height of -3600 gives "---".
    if (std::isfinite(distance) && std::isfinite(height) && distance < MaxDistance && std::fabs(height) < MaxHeight) {
        PrintShortDistance(distanceText, distance, false);
        PrintShortDistance(heightText, height, true);
        return;
    }
    distanceText = heightText = OverheadNoValue;
}

void OverheadInfoShell::SetTarget(const APosition& world) {
    Position point(world);
    if (!point.IsValid())
        return;
    // The lie and the ground's height there.
    point.UpdatePositionDC(world.x, world.z, 0x70000000);
    const float pointHeight = point.SetElevation();
    CHole* hole = m_GameCommand.GetHole(0);
    // The hazard has to be marked before GetLieText below reads the lie.
    if (hole && hole->CheckHazard(&point))
        point.SetAttribute(Lie_InHazard);
    m_Values[Slot_Lie] = point.GetLieText();

    // Dashes go in first, so they remain when there is no golfer or no valid place to measure
    // from.
    m_Values[Slot_GolferDistance] = m_Values[Slot_GolferHeight] = OverheadNoValue;
    if (CPlayer* golfer = m_GameCommand.GetPlayer()) {
        const Position* at = golfer->GetPosition();
        // Without a valid position of the golfer himself, his ball's position serves instead.
        if (!at || !at->IsValid())
            at = golfer->GetBallPosition();
        if (at && at->IsValid()) {
            const APosition from = at->GetLocation();
            // Both heights are end minus start along the way golfer, point, pin. With the golfer
            // at 100, the point at 150 and the pin at 130, the columns get +50 and -20.
            FormatColumn(point.GetLocation().DistanceFrom(&from), pointHeight - from.y, m_Values[Slot_GolferDistance],
                         m_Values[Slot_GolferHeight]);
        }
    }
    m_Values[Slot_PinDistance] = m_Values[Slot_PinHeight] = OverheadNoValue;
    if (const APosition* pin = hole ? hole->PinPosition() : nullptr)
        FormatColumn(point.GetLocation().DistanceFrom(pin), pin->y - pointHeight, m_Values[Slot_PinDistance],
                     m_Values[Slot_PinHeight]);
    for (int slot : {Slot_GolferDistance, Slot_PinDistance, Slot_GolferHeight, Slot_PinHeight, Slot_Lie})
        m_Texts[slot]->SetText(m_Values[slot].c_str());
}
