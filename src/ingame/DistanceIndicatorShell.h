#pragma once
// The HUD panel that shows the distance from the focus golfer's ball to the pin, the height
// difference between them and an up or down arrow.
#include "ingame/IndicatorShell.h"
#include "platform/MfcTypes.h"

class AnimatedText;
class APosition;
class Position;
class ShowAnimate;

class DistanceIndicatorShell : public IndicatorShell {
public:
    DistanceIndicatorShell(CAnimatedDisplayShell* owner, CPoint position);
    ~DistanceIndicatorShell() override;

    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool Show() override;
    int QueryAtPoint(POINT point, int defaultValue) override;

    // Shows the distance and height of the ball over the pin (both 0 for a ball in the hole).
    void Update(const Position& ball, const APosition& pin);

    ShowAnimate* GetArrow() const { return m_Arrow; }
    AnimatedText* GetDistanceText() const { return m_DistanceText; }
    AnimatedText* GetHeightText() const { return m_HeightText; }

private:
    ShowAnimate* m_Arrow = nullptr;
    ShowAnimate* m_Background = nullptr;
    AnimatedText* m_DistanceText = nullptr;
    AnimatedText* m_HeightText = nullptr;
    CPoint m_HeightOffset;
    CPoint m_DistanceOffset;
    CPoint m_ArrowOffset;
};
