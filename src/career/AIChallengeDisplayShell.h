#pragma once
// The AI challenge: the career golfer (game 0's first golfer) is offered a money match against
// a computer golfer of his level, on a course drawn from a fixed set, in a contest and with
// pins drawn at random. The wager is proposed as a share of the purse and may be typed within
// a cap; accepting takes it from the purse, writes the game settings of the challenge and
// leads to the pairings. Built for root screen 187; nothing in the menus opens it.
#include <string>

#include "interfaces/GameSettings.h"
#include "shell/GameScreen.h"

class AnimatedText;
class CareerPlayer;
class CEditTextShell;
class CHighlightBtnShell;
class CourseInfoC;
class PlayerReference;
class ShowAnimate;

// The tables of the challenge, by the career golfer's game progress (0 to 100).
namespace aichallenge {

// The computer golfers' group of a progress.
const char* OpponentGroup(int progress);
// The largest wager a golfer of the progress may set.
int WagerLimit(int progress);
// The tee the challenge is played from.
TeeType ChallengeTee(int progress);
// The proposed wager for a purse and a draw of 0 to 7: 13 to 20 percent of the purse.
int ProposedWager(int purse, int draw);
// The cap: the smaller of 80 percent of the purse and the progress's limit (0 for no purse).
int MaxWager(int purse, int progress);
// The typed wager: its leading digits, saturating at the int range, then capped.
int ParseWager(const std::string& text, int cap);

// The contest of a kind 0 to 4: the type of play, the single skill type and the text.
struct ChallengeKind {
    TYPEOFPLAY TypeOfPlay;
    SKILLTYPE SkillType;
    unsigned TextId;
};
ChallengeKind KindOf(int kind);

// The courses a challenge is played on, in draw order.
constexpr int NumCourses = 18;
extern const char* const CourseGuids[NumCourses];

} // namespace aichallenge

class AIChallengeDisplayShell : public CGameScreen {
public:
    static constexpr int Cmd_Accept = 25020;
    static constexpr int Cmd_Cancel = 25021;
    static constexpr int Cmd_Wager = 25026;
    // Attempts to draw a usable golfer from the group's folder.
    static constexpr int MaxOpponentDraws = 50;

    AIChallengeDisplayShell();
    ~AIChallengeDisplayShell() override;
    AIChallengeDisplayShell(const AIChallengeDisplayShell&) = delete;
    AIChallengeDisplayShell& operator=(const AIChallengeDisplayShell&) = delete;

    void Enter() override;
    unsigned Process() override;
    bool OnAccept() override;
    bool OnCancel() override;

    CareerPlayer* GetCareerPlayer();
    int GetPurse();
    int GetWagerLimit();
    // A golfer of the progress's group, loaded from its folder; null after MaxOpponentDraws
    // failed draws or with no file there.
    PlayerReference* ChooseOpponent();
    // The installed course of a draw; null when it is not installed.
    CourseInfoC* ChooseRandomCourse();
    int RollChallengeKind();
    void GetChallengeKindSettings(int kind);
    unsigned GetChallengeKindText(int kind);
    unsigned GetPinText();
    void StartChallenge();

    // What the screen drew and holds, for the tests.
    int GetWager() const { return m_Wager; }
    int GetMaxWager() const { return m_MaxWager; }
    PinType GetPinType() const { return m_PinType; }
    TYPEOFPLAY GetTypeOfPlay() const { return m_TypeOfPlay; }
    SKILLTYPE GetSkillType() const { return m_SkillType; }
    const GUID& GetCourseGuid() const { return m_CourseGuid; }
    PlayerReference* GetOpponent() const { return m_Opponent; }
    CEditTextShell* GetWagerField() const { return m_WagerField; }
    AnimatedText* GetPotText() const { return m_Values[4]; }
    AnimatedText* GetOpponentText() const { return m_OpponentName; }

private:
    AnimatedText* MakeText(unsigned textId, const std::string& text, int left, int top, int right, int bottom,
                           int size, unsigned format);
    void SetWager(int wager);
    std::string WagerFieldText() const;

    ShowAnimate* m_Pictures[2] = {};
    CHighlightBtnShell* m_AcceptButton = nullptr;
    CHighlightBtnShell* m_CancelButton = nullptr;
    AnimatedText* m_Title = nullptr;
    AnimatedText* m_OpponentName = nullptr;
    AnimatedText* m_Labels[6] = {};
    AnimatedText* m_Description = nullptr;
    // Course, contest, pins, purse and pot.
    AnimatedText* m_Values[5] = {};
    int m_MaxWager = 0;
    CEditTextShell* m_WagerField = nullptr;
    std::string m_OpponentNameText;
    GUID m_CourseGuid{};
    int m_Wager = 0;
    PinType m_PinType = Pin_Easy;
    TYPEOFPLAY m_TypeOfPlay = static_cast<TYPEOFPLAY>(14);
    SKILLTYPE m_SkillType = static_cast<SKILLTYPE>(-2);
    PlayerReference* m_Opponent = nullptr; // owned until the settings take it
};
