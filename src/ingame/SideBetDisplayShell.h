#pragma once
// The side-bet results of the round that has just ended: each golfer's total, then every win
// per golfer and side game. Opened by the end-of-round screen's side-bets button; reads only.
#include <string>

#include "shell/GameScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;
class ShowAnimate;

class SideBetDisplayShell : public CGameScreen {
public:
    static constexpr int Cmd_Close = 25218;
    static constexpr int Cmd_List = 24052;

    // The owner is not used: the screen belongs to the root and covers the display.
    explicit SideBetDisplayShell(CShell* owner);
    ~SideBetDisplayShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    bool OnBack() override;

    // Appends the result lines to the list.
    void ShowSideBetResults();
    void AddLine(const std::string& line);

    CListBoxShell* GetList() const { return m_List; }
    CHighlightBtnShell* GetCloseButton() const { return m_CloseButton; }

private:
    ShowAnimate* m_Pictures[3] = {};
    CHighlightBtnShell* m_CloseButton = nullptr;
    CListBoxShell* m_List = nullptr;
    AnimatedText* m_Title = nullptr;
};

// List navigation shared by the round's list pop-ups: Left/Up select the line above (line 0
// at the top or with none), Right/Down the line below (line 0 with none).
void SelectListLineAbove(CListBoxShell* list);
void SelectListLineBelow(CListBoxShell* list);
// The keys of a list pop-up: Tab queues its close command, the arrows move through the list.
// True when the key was one of them.
bool HandleListPopupKey(CShell* popup, CListBoxShell* list, const KeyboardInput* input, int closeCommand);
