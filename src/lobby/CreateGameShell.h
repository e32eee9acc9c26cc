#pragma once
// The create-game page (screen 175): the network game's name, difficulty and control method.
// Accept stores them and goes on to the game set-up (156); Back returns to the lobby (176).
#include <string>

#include "shell/FwdBkScreen.h"

class AnimatedText;
class CEditTextShell;
class ComboBoxShell;
class ShowAnimate;

constexpr int CreateGameCmd_Name = 32128;
constexpr int CreateGameCmd_Difficulty = 32130;
constexpr int CreateGameCmd_Control = 32131;

class CCreateGameShell : public CFwdBkScreen {
public:
    CCreateGameShell();
    ~CCreateGameShell() override;

    void Enter() override;
    bool OnKey(KeyboardInput* input) override;
    unsigned GetLayer() override { return 1; }
    int QueryAtPoint(POINT, int) override { return 0; }
    bool OnAccept() override;
    bool OnBack() override;

    void SaveDefaults();
    void LoadDefaults();
    void ApplySettings();
    static bool IsJoystickConnected();

    CEditTextShell* GetNameField() const { return m_Name; }
    ComboBoxShell* GetDifficultyList() const { return m_Lists[0]; }
    ComboBoxShell* GetControlList() const { return m_Lists[1]; }

private:
    char m_GameName[33] = {};
    ShowAnimate* m_Pictures[2] = {};
    AnimatedText* m_Labels[3] = {};
    CEditTextShell* m_Name = nullptr;
    ComboBoxShell* m_Lists[2] = {};
};
