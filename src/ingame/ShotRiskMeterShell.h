#pragma once
// The HUD panel of the risk of the shot the local golfer sets up: a two-line heading, a vertical
// bar that glides to each new value of the engine's risk over 750 ms, and a button to the shot
// risk tips (command 12311, which the HUD turns into its screen). Shown only for local humans and
// while the machine setting asks for it.
#include "ingame/IndicatorShell.h"
#include "interfaces/Clock.h"

class CHighlightBtnShell;
class ProgressBarVertical;

class ShotRiskMeterShell : public IndicatorShell {
public:
    static constexpr int StateGlide = 160;
    static constexpr int StateNewValue = 161;
    static constexpr int CommandTips = 12311;
    static constexpr DWORD GlideMilliseconds = 750;

    ShotRiskMeterShell(CAnimatedDisplayShell* owner, CPoint position);
    ~ShotRiskMeterShell() override;

    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool Show() override;
    bool Hide() override;
    void FadeIn(DWORD milliseconds) override;
    void FadeOut(DWORD milliseconds) override;
    void Fade(float level) override;
    bool OnMessage(MessageInput* input) override;
    unsigned Process() override;

    ProgressBarVertical* GetBar() const { return m_Bar; }
    CHighlightBtnShell* GetTipsButton() const { return m_Button; }
    // The value the glide shows t ms after its start, from the previous value to the current.
    static float GlideValue(float previous, float current, DWORD elapsed);

private:
    static bool SettingOn();
    static bool LoadedReplay();

    ShowAnimate* m_Background = nullptr;
    AnimatedText* m_Lower = nullptr;
    AnimatedText* m_Upper = nullptr;
    ProgressBarVertical* m_Bar = nullptr;
    CHighlightBtnShell* m_Button = nullptr;
    bool m_ButtonAdded = false; // the owner holds the button as a control
    StampClock m_Clock;
    float m_Previous = 0.0f;
};
