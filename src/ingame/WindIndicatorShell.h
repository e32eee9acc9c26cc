#pragma once
// The HUD panel that shows where the wind blows relative to the current view (one of sixteen
// arrow pictures) and the wind speed. It refreshes itself every frame.
#include "ingame/IndicatorShell.h"

class AnimatedText;
class ShowAnimate;

class WindIndicatorShell : public IndicatorShell {
public:
    static constexpr int WindState_Update = 101;
    static constexpr DWORD Bitmap_FirstArrow = 12975;

    WindIndicatorShell(CAnimatedDisplayShell* owner, CPoint position);
    ~WindIndicatorShell() override;

    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool Show() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    int QueryAtPoint(POINT point, int defaultValue) override;

    void Update();

    // The arrow picture of a wind angle relative to the view: sixteen sectors of 22.5 degrees,
    // the first centred on 0.
    static DWORD ArrowBitmap(float angle);
    // An angle brought into 0 to 2 pi; 0 for a value that is not finite.
    static float NormalizeAngle(float angle);

    DWORD GetArrowBitmap() const { return m_ArrowBitmap; }
    AnimatedText* GetSpeedText() const { return m_SpeedText; }

private:
    DWORD m_ArrowBitmap = Bitmap_FirstArrow;
    ShowAnimate* m_Background = nullptr;
    ShowAnimate* m_Arrow = nullptr;
    AnimatedText* m_SpeedText = nullptr;
    CPoint m_ArrowOffset;
    CPoint m_TextOffset;
    float m_LastSpeed = -1.0f;
};
