#pragma once
// A 16 x 14 icon button that keeps its distance from its owner's right edge, 4 pixels from the
// top, when the owner is resized.
#include "shell/controls/ButtonShell.h"

class CIconBoxShell : public CButtonShell {
public:
    CIconBoxShell(CAnimatedDisplayShell* owner, ButtonInfo* info, int distanceFromRight);

    void OnParentResized(POINT parentTopLeft, SIZE parentSize) override;
    unsigned GetLayer() override;
    bool OnSetCursor(MouseInput* input) override;

private:
    int m_DistanceFromRight;
};
