#pragma once
// The newbie guide: one program-wide step counter that walks a new career golfer through
// creating the golfer, a first shot lesson and a look at the team tour, and the small modal
// pop-up that the screens taking part show over themselves while the guide runs. Each pop-up
// entered moves the guide one step on; its next button presses, on the player's behalf, the
// button of the owner page that the step is about (the pop-up's exit code reaches the owner
// as its next state); its quit button ends the guide after a confirmation.
#include <cstdint>
#include <string>

#include "shell/DialogScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;

// The guide's state: -1 off, 0 to 6 the current step; the variant is the short form.
extern std::int32_t NewbieGuideStep;
extern BYTE NewbieGuideVariant;

constexpr std::int32_t NewbieGuide_Off = -1;
constexpr std::int32_t NewbieGuide_LastStep = 6;
// The pop-up's buttons, as commands and states.
constexpr int NewbieCmd_Next = 31590;
constexpr int NewbieCmd_Quit = 31591;

class NewbieShell : public CDialogScreen {
public:
    // The owner page over which the pop-up sits.
    explicit NewbieShell(CShell* owner);
    ~NewbieShell() override;

    // Modal, no background; the guide moves one step on, then the pop-up is built.
    void Enter() override;
    unsigned Process() override;
    // Asks to end the guide; a "no" keeps everything as it was.
    bool OnCancel() override;
    void OnNext();

    static std::int32_t GetGuideStep();
    static void SetGuideStep(std::int32_t step, bool variant);
    static void EndGuide();
    static bool IsGuideActive();
    // The owner's button that the next button presses at the current step (0: none).
    static int GetGuideTargetButton();
    // The text id of the current step (0 outside the steps), and its text (empty there).
    static DWORD GetGuideTextId();
    static std::string GetGuideText();

    AnimatedText* GetBodyText() const { return m_BodyText; }
    CHighlightBtnShell* GetNextButton() const { return m_NextButton; }
    CHighlightBtnShell* GetQuitButton() const { return m_QuitButton; }

private:
    ShowAnimate* m_Picture = nullptr;            // owned
    CHighlightBtnShell* m_NextButton = nullptr;  // child control
    CHighlightBtnShell* m_QuitButton = nullptr;  // child control
    AnimatedText* m_TitleText = nullptr;         // owned
    AnimatedText* m_BodyText = nullptr;          // owned
};
