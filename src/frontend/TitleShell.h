#pragma once
// The title card between the legal notice and the main menu: four pictures and the program's
// version fade in, hold and fade out over five seconds, then the main menu follows. Entering
// it also prepares the golfer the main menu shows.
#include "shell/DialogScreen.h"

class AnimatedText;
class ShowAnimate;

// The card's run, and the request (from anyone) to end it at once.
constexpr int TitleState_Run = 101;
constexpr int TitleState_End = 102;

class TitleShell : public CDialogScreen {
public:
    explicit TitleShell(CShell* owner);
    ~TitleShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;

    // The fade level of the card t milliseconds into its run.
    static float AlphaAt(DWORD t);

    AnimatedText* GetVersionText() const { return m_VersionText; }
    // 0: 1003, 1: 1001, 2: 1022, 3: 1023.
    ShowAnimate* GetPicture(int index) const { return index >= 0 && index < 4 ? m_Pictures[index] : nullptr; }

private:
    void FadeAll(float alpha);

    bool m_FirstFrame = true;
    DWORD m_StartTime = 0;
    AnimatedText* m_VersionText = nullptr; // owned
    ShowAnimate* m_Pictures[4] = {};        // owned
};
