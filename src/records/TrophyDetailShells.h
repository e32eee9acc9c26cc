#pragma once
// The two modal pop-ups of a single career honour, on the shared pop-up frame: one trophy ball
// (its numbered title, description, reward and picture, with replay and close buttons) and one
// trophy (header, description, picture, close button). The caller sets the just-won flag, then
// adds the pop-up as a child; Enter runs the modal loop, so the add returns once it closed.
#include <string>

#include "interfaces/CareerTypes.h"
#include "shell/PopUpScreen.h"

class AnimatedText;
class CareerPlayer;
class CHighlightBtnShell;
class ShowAnimate;

constexpr int TrophyCmd_Replay = 31545;
constexpr int TrophyCmd_Close = 31546;
// What the ball pop-up queues on the shell it was added to.
constexpr int TrophyResult_Replay = 31570;
constexpr int TrophyResult_Closed = 31573;

class TrophyBallDetailShell : public CPopUpScreen {
public:
    TrophyBallDetailShell(CShell* owner, int achievement, CareerPlayer* golfer);
    ~TrophyBallDetailShell() override;

    void Enter() override;
    // Leaves the screen at once, though the shell itself goes only after the frame.
    int Exit() override;
    unsigned Process() override;
    bool OnAccept() override;
    bool OnCancel() override;

    // The ball's numbered title, its description and the value the golfer earned it with (-1
    // without a golfer, 0 for an index outside 0 to 18).
    std::string GetTitle() const;
    std::string GetDescription() const;
    int GetEarnedValue() const;
    // The reward lines as shown ("" for a shipped golfer or a created pro).
    std::string GetRewardLabel() const;
    std::string GetRewardValue() const;
    // Achievements without a replay of the shot.
    static bool HasReplay(int achievement);
    // The golfer's earned query of the ball (0: not earned, also for an index outside 0 to 18).
    static int IsEarned(const CareerPlayer& golfer, int achievement);

    CHighlightBtnShell* GetReplayButton() const { return m_ReplayButton; }
    CHighlightBtnShell* GetCloseButton() const { return m_CloseButton; }
    int GetAchievement() const { return m_Achievement; }

    bool m_JustWon = false;

private:
    void CreateTexts();

    ShowAnimate* m_Frame = nullptr;
    ShowAnimate* m_Ball = nullptr;
    CHighlightBtnShell* m_ReplayButton = nullptr;
    CHighlightBtnShell* m_CloseButton = nullptr;
    CareerPlayer* m_Golfer;
    int m_Achievement;
    AnimatedText* m_Caption = nullptr;
    AnimatedText* m_Title = nullptr;
    AnimatedText* m_Description = nullptr;
    AnimatedText* m_RewardLabel = nullptr;
    AnimatedText* m_RewardValue = nullptr;
    AnimatedText* m_JustWonLine = nullptr;
};

class TrophyCaseDetailShell : public CPopUpScreen {
public:
    TrophyCaseDetailShell(CShell* owner, TROPHIES trophy);
    ~TrophyCaseDetailShell() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;

    // The picture, description and picture offsets of a trophy (0 and 0 for an unknown one).
    void SetTrophy(TROPHIES trophy);
    int GetPictureId() const { return m_PictureId; }
    int GetDescriptionId() const { return m_DescriptionId; }
    DWORD GetHeaderId() const { return m_JustWon ? 31583 : 31582; }

    bool m_JustWon = false;

private:
    ShowAnimate* m_Frame = nullptr;
    ShowAnimate* m_Picture = nullptr;
    AnimatedText* m_Header = nullptr;
    AnimatedText* m_Description = nullptr;
    CHighlightBtnShell* m_CloseButton = nullptr;
    int m_PictureId = 0;
    int m_DescriptionId = 0;
    float m_OffsetY = 0.0f;
    float m_OffsetX = 0.0f;
};
