#pragma once
// The developer console: a panel with an input line and the lines run so far, toggled with
// Ctrl+J. Each line entered goes to the command parser. Nothing in the program creates it; a
// developer hangs it under the root shell.
#include <vector>

#include "app/CommandInterpretor.h"
#include "shell/AnimatedDisplayShell.h"

class Animate;
class AnimatedText;
class CAnimatedControlShell;
class CEditTextShell;
class ShowAnimate;

// The state that submits the input line.
constexpr int CommandPrompt_Submit = 201;

class CommandPromptShell : public CAnimatedDisplayShell {
public:
    // Hidden until Ctrl+J.
    CommandPromptShell();
    ~CommandPromptShell() override;

    // Places the panel and builds the background and the input line, hidden.
    void Enter() override;
    int Exit() override;
    // Enter while shown submits the line (state 201); Ctrl+J shows or hides the console. The
    // record then goes on to the panel's controls.
    bool OnKey(KeyboardInput* input) override;
    unsigned Process() override;

    void Show();
    void Hide();
    // The program-wide shown state.
    static bool IsShown();

    // Layout in design units (not scaled).
    static constexpr int PanelLeft = 20;
    static constexpr int PanelTop = 20;
    static constexpr int PanelSize = 492;
    static constexpr int InputLeft = 30;
    static constexpr int InputTop = 40;
    static constexpr int InputWidth = 400;
    static constexpr int InputHeight = 14;
    static constexpr int LineStep = 11;
    static constexpr int MaxLineLength = 50;

    CommandInterpretor& GetInterpretor() { return m_Interpretor; }
    const std::vector<AnimatedText*>& GetHistory() const { return m_History; }
    CEditTextShell* GetInputLine() const { return m_Input; }

private:
    // Runs the input line, adds it to the history and starts a new line.
    void Submit();
    AnimatedText* MakeHistoryLine(const char* text, const CRect& rect);

    CommandInterpretor m_Interpretor;
    std::vector<Animate*> m_Animations;               // background and history lines, owned
    std::vector<CAnimatedControlShell*> m_Controls;   // the input line
    std::vector<AnimatedText*> m_History;             // oldest first
    CEditTextShell* m_Input = nullptr;                // a child control
    ShowAnimate* m_Background = nullptr;
};
