/*
 * Passes a golfer's place and turn to a 3D preview. Before Enter they are stored in the shell;
 * Enter makes the preview and hands them over, and from then on the setters write straight to it.
 * Making the preview does not show it: AddAnimation puts it in the drawing list and
 * RemoveAnimation takes it out.
 */
#include "createplayer/CharacterViewerShell.h"

#include "createplayer/CharacterViewerAnim.h"
#include "interfaces/AnimationCommand.h"

CharacterViewerShell::CharacterViewerShell(const CRect& rect) : CGolfShell(rect) {}

CharacterViewerShell::~CharacterViewerShell() {
    if (m_Animation) {
        CAnimationCommand animations;
        animations.RemoveAnimation(m_Animation);
        delete m_Animation;
        m_Animation = nullptr;
    }
}

void CharacterViewerShell::Enter() {
    CGolfShell::Enter();
    // A second Enter keeps the preview with the place and turn it has by then.
    if (m_Animation)
        return;
    m_Animation = new CharacterViewerAnim(m_AnimationArgument, static_cast<SortOrder>(CharacterViewerSortOrder));
    m_Animation->SetScreenRect(m_Rect);
    // Without a stored place the preview stays at its own start of (0, 0, 0).
    if (m_HasPosition)
        m_Animation->SetCharacterPosition(m_Position[0], m_Position[1], m_Position[2]);
    if (m_HasRotation)
        m_Animation->SetCharacterRotation(m_Rotation);
}

void CharacterViewerShell::AddAnimation() {
    if (!m_Animation)
        return;
    CAnimationCommand animations;
    animations.AddAnimation(m_Animation);
}

void CharacterViewerShell::RemoveAnimation() {
    if (!m_Animation)
        return;
    CAnimationCommand animations;
    animations.RemoveAnimation(m_Animation);
}

void CharacterViewerShell::SetCharacterPosition(float x, float y, float z) {
    if (m_Animation) {
        m_Animation->SetCharacterPosition(x, y, z);
        return;
    }
    m_HasPosition = true;
    m_Position[0] = x;
    m_Position[1] = y;
    m_Position[2] = z;
}

void CharacterViewerShell::SetCharacterRotation(float angle) {
    if (m_Animation) {
        m_Animation->SetCharacterRotation(angle);
        return;
    }
    m_HasRotation = true;
    m_Rotation = angle;
}
