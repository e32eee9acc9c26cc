/*
 * The button works out its place from the parent's width alone at each resize, sits in layer 1 and
 * answers every cursor request itself, wherever the mouse is.
 */
#include "ingame/IconBoxShell.h"

#include "platform/Input.h"
#include "shell/ProgramCursor.h"

CIconBoxShell::CIconBoxShell(CAnimatedDisplayShell* owner, ButtonInfo* info, int distanceFromRight)
    : CButtonShell(owner, info, nullptr, nullptr, true, 1.0f, 1.0f, 0), m_DistanceFromRight(distanceFromRight) {}

void CIconBoxShell::OnParentResized(POINT, SIZE parentSize) {
    SetPosition(POINT{parentSize.cx - m_DistanceFromRight, 4}, SIZE{16, 14});
}

unsigned CIconBoxShell::GetLayer() { return 1; }

bool CIconBoxShell::OnSetCursor(MouseInput*) {
    SetCursor(LoadProgramCursor());
    return true;
}
