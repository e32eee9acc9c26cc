#include "createplayer/CharacterViewerAnim.h"

#include "interfaces/Animator.h"
#include "interfaces/Body.h"
#include "interfaces/PlayerCommand.h"

CharacterViewerAnim::CharacterViewerAnim(int argument, SortOrder order) : m_Argument(argument) {
    SetSortOrder(order);
}

CharacterViewerAnim::~CharacterViewerAnim() {}

void CharacterViewerAnim::SetScreenRect(const CRect& rect) {
    m_ScreenRect = rect;
    Touch(true);
}

void CharacterViewerAnim::SetCharacterPosition(float x, float y, float z) {
    m_Position[0] = x;
    m_Position[1] = y;
    m_Position[2] = z;
    Touch(true);
}

void CharacterViewerAnim::SetCharacterRotation(float angle) {
    m_Rotation = angle;
    Touch(true);
}

void CharacterViewerAnim::Describe(animator::Drawable& out) {
    Animation::Describe(out);
    out.Kind = animator::DrawableKind::Other;
    out.Rect = m_ScreenRect;
    out.Rotation = m_Rotation;
    // The golfer being shown, drawn by the engine's golfer views.
    DrawGolferInView(PlayerCommand().GetPlayer(), m_ScreenRect, m_Position[0], m_Position[1], m_Position[2], m_Rotation,
                     out.SceneItems);
}
