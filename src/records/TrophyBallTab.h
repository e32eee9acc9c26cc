#pragma once
// The record book's trophy balls: the career golfer's nineteen achievements as ball buttons. An
// earned ball opens its pop-up; a shot achievement's replay button plays the replay the engine
// kept when the ball was earned, through the root screen of the tab's load origin.
#include <string>

#include "interfaces/GameSettings.h"
#include "shell/TabShell.h"

class CareerPlayer;
class CHighlightBtnShell;
class ShowAnimate;

constexpr int TrophyBallCount = 19;
// A ball not yet earned: its command, which nothing handles, and its pictures, a locked grey
// ball (lit when the pointer is on it), so the player sees what is still to earn.
constexpr int TrophyBallUnearnedCommand = 2962;
constexpr int TrophyBallLockedPicture = 1758;
constexpr int TrophyBallLockedLit = 1759;

class TrophyBallTab : public TabShell {
public:
    // loadOrigin: 0 career tour, 1 trophy lounge, 2 record book.
    TrophyBallTab(CDialogScreen* ownerScreen, const CRect& rect, CareerPlayer* golfer, int pagePicture, int loadOrigin);
    ~TrophyBallTab() override;

    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    // The ball's top-left for the earned first picture id ((0, 0) for any other id).
    static CPoint GetBallPosition(int pictureId);
    // The earned first picture (also the command) of the index; -1 outside 0 to 18.
    static int EarnedPicture(int index);
    // The achievement of an earned ball's command, -1 for none.
    static int IndexOfCommand(int command);
    // The replay's file stem (an index above 18 names the first birdie's).
    static std::string GetReplayName(int index);
    // The root screen that loads a replay for the origin: 140, 141, else 113.
    static int ExitCodeFor(int loadOrigin);

    void ShowBallDetail(int index);
    bool PlayBallReplay(int index);

    CHighlightBtnShell* GetBall(int index) const { return index >= 0 && index < TrophyBallCount ? m_Balls[index] : nullptr; }
    bool IsPopUpOpen() const { return m_PopUpOpen; }

private:
    void CreateBalls();

    CGameSettings m_ReplaySettings;
    int m_PagePictureId;
    CHighlightBtnShell* m_Balls[TrophyBallCount] = {}; // the record book's children once shown
    ShowAnimate* m_PagePicture = nullptr;              // owned
    CareerPlayer* m_Golfer;                            // may be null
    int m_Selected = 10;
    int m_LoadOrigin;
    bool m_PopUpOpen = false;
};
