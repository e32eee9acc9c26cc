#pragma once
// The movable frame around the engine's three-click swing meter: where the meter sits, how it
// is dragged (never snapped, kept within the top and left edges) and how it fades.
#include "ingame/IndicatorShell.h"

class TriClickMeter;

class ClickMeterShell : public IndicatorShell {
public:
    static constexpr int Cursor_Swing = 11008;

    ClickMeterShell(CAnimatedDisplayShell* owner, float meterSize, CPoint topLeft);
    ~ClickMeterShell() override;

    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool HitTest(POINT point) override;
    bool OnSetCursor(MouseInput* input) override;
    bool OnMouse(MouseInput* input) override;
    unsigned Process() override;
    void BeginDrag(POINT& point) override;
    void DragTo(int x, int y) override;
    void EndDrag() override;

    TriClickMeter* GetClickMeter() const { return m_Meter; }
    void ResetMeter();
    void FadeIn(DWORD milliseconds) override;
    void FadeOut(DWORD milliseconds) override;

private:
    SIZE MeterSize() const;

    TriClickMeter* m_Meter = nullptr;
    float m_MeterSize = 0.0f;
};
