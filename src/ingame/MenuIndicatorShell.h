#pragma once
// The HUD's menu button at the bottom left. It owns the in-round tool bar (registered as
// gpToolBar), keeps the bar's origin at its own top-left and opens or closes the bar on a click
// and on the Alt key.
#include "ingame/IndicatorShell.h"

class AnimatedText;
class GolfToolBar;
class ShowAnimate;

class MenuIndicatorShell : public IndicatorShell {
public:
    static constexpr DWORD Bitmap_MenuLit = 12032;
    static constexpr DWORD Bitmap_MenuNormal = 12033;

    MenuIndicatorShell(CAnimatedDisplayShell* owner, CPoint position);
    ~MenuIndicatorShell() override;

    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    unsigned Process() override;

    bool IsOverToolBar(POINT point);
    void CloseToolBar();
    // Opens the bar when no level is shown, else closes it.
    void ToggleToolBar();

    void FadeOut(DWORD milliseconds) override;

    GolfToolBar* GetToolBar() const { return m_ToolBar; }
    DWORD GetPicture() const { return m_Picture; }

private:
    // No replay runs and the panel's golfer has no ball in flight.
    bool AcceptsToolBarInput();

    ShowAnimate* m_Background = nullptr;
    AnimatedText* m_Label = nullptr;
    GolfToolBar* m_ToolBar = nullptr;
    DWORD m_Picture = Bitmap_MenuNormal;
};
