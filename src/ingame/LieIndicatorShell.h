#pragma once
// The HUD panel that shows the lie of the focus golfer's ball as a text.
#include "ingame/IndicatorShell.h"

class AnimatedText;
class CCourse;
class Position;
class ShowAnimate;

class LieIndicatorShell : public IndicatorShell {
public:
    LieIndicatorShell(CAnimatedDisplayShell* owner, CPoint position);
    ~LieIndicatorShell() override;

    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool Show() override;
    int QueryAtPoint(POINT point, int defaultValue) override;

    // The text becomes the lie of the ball's position.
    void Update(CCourse* course, const Position& ball);

    AnimatedText* GetLieText() const { return m_Text; }

private:
    ShowAnimate* m_Background = nullptr;
    AnimatedText* m_Text = nullptr;
};
