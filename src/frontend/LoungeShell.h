#pragma once
// The trophy lounge (194 from the team tour, 195 from the career tour): every trophy the career
// golfer has won stands at its place in the room as a picture and a button that opens the
// trophy's detail pop-up. Back leads to the team-tour mode screen (247) or the tour (190).
#include "shell/FwdBkScreen.h"

class CButtonShell;
class CHighlightBtnShell;
class ShowAnimate;

constexpr int LoungeTrophies = 17;
constexpr int LoungeCmd_FirstTrophy = 100;

// Where a trophy stands: its picture and its button.
struct TrophyPlace {
    DWORD Picture;
    int PictureX, PictureY;
    int ButtonX, ButtonY, ButtonWidth, ButtonHeight;
    DWORD ButtonUp, ButtonDown;
    int HelpText;
};

class LoungeShell : public CFwdBkScreen {
public:
    // Mode 0 the team tour's lounge, else the career tour's.
    LoungeShell(CShell* root, int mode);
    ~LoungeShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnBack() override;
    void AddForwardButton(int) override {}
    void AddBackButton(int unused) override;
    void OnTransitionDone(int mode) override;

    // False for trophy 2 and any value outside 0 to 16.
    static bool GetTrophyPlace(int trophy, TrophyPlace& place);
    // The order in which the trophy buttons are added to the page.
    static const int* ButtonOrder(int& count);

    void AddTrophies();
    void AddTrophy(int trophy);

    CHighlightBtnShell* GetTrophyButton(int trophy) const { return m_Buttons[trophy]; }
    ShowAnimate* GetTrophyPicture(int trophy) const { return m_Pictures[trophy]; }

private:
    CHighlightBtnShell* m_Buttons[LoungeTrophies] = {};
    ShowAnimate* m_Pictures[LoungeTrophies] = {};
    CButtonShell* m_Sequence[LoungeTrophies] = {};
};
