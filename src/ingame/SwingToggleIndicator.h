#pragma once
// The HUD button of the focus golfer's swing control: it shows the method and a left click
// switches the golfer to the next one of a fixed cycle. Made on demand (shot lessons) and
// always placed centred near the bottom of the screen.
#include "ingame/IndicatorShell.h"

class SwingToggleIndicator : public IndicatorShell {
public:
    SwingToggleIndicator(CAnimatedDisplayShell* owner, CPoint position);
    ~SwingToggleIndicator() override;

    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool Show() override;
    bool Hide() override;
    void LoadIndicatorPos() override;
    void SelectPlayer(int player) override;
    bool OnMouse(MouseInput* input) override;

    void CycleControlMethod();
    DWORD GetShownMethod() const { return m_Method; }
    AnimatedText* GetLabel() const { return m_Label; }

    // The method after one in the cycle 512, 1024, 256, 4096 (0 for any other), and a method's
    // label text (0 for a method not offered here).
    static DWORD NextMethod(DWORD method);
    static DWORD LabelFor(DWORD method);
    // Where the panel stands on a screen of the width.
    static CPoint PlaceFor(int screenWidth);

private:
    ShowAnimate* m_Background = nullptr;
    AnimatedText* m_Label = nullptr;
    CPoint m_LabelOffset;
    DWORD m_Method = 0;
};
