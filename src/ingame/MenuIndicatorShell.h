#pragma once
// The HUD's menu button at the bottom left. It owns the in-round tool bar (registered as
// gpToolBar), keeps the bar's origin at its own top-left and opens or closes the bar on a click
// and on the Alt key. A press while the bar may not open (a ball in flight, a replay) is kept:
// the panel stays lit and the bar opens as soon as it may.
#include <boost/function.hpp>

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
    // Opens the bar when no level is shown, else closes it. An empty bar is first given the
    // buttons of the filler (those of a player who watches), so the press always shows a menu.
    void ToggleToolBar();
    void SetEmptyBarFiller(const boost::function<void()>& filler) { m_EmptyBarFiller = filler; }
    // A press that waits for the bar to be allowed to open.
    bool IsOpenWaiting() const { return m_OpenWaiting; }

    void FadeOut(DWORD milliseconds) override;

    GolfToolBar* GetToolBar() const { return m_ToolBar; }
    DWORD GetPicture() const { return m_Picture; }

private:
    // No replay runs and the panel's golfer has no ball in flight.
    bool AcceptsToolBarInput();
    // A press of the panel or of Alt: toggles the bar where it may open, else waits (or a second
    // press drops the wait).
    void PressMenu();
    void ShowPicture(DWORD picture);

    ShowAnimate* m_Background = nullptr;
    AnimatedText* m_Label = nullptr;
    GolfToolBar* m_ToolBar = nullptr;
    DWORD m_Picture = Bitmap_MenuNormal;
    boost::function<void()> m_EmptyBarFiller;
    bool m_OpenWaiting = false;
};
