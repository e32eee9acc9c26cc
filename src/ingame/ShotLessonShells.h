#pragma once
// The shot-lesson pop-ups: the lesson's text panel (title and pages chosen by the lesson type
// and the golfer's swing control method), the control-method chooser (its pick is the exit
// code) and the one-time tip about a special shot for a career golfer.
#include "platform/WinTypes.h"
#include "shell/GameScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;

// A lesson's texts: title, first and last body page.
struct ShotLessonPages {
    int TitleId;
    int FirstPage;
    int LastPage;
};
ShotLessonPages ShotLessonTexts(int lessonType, DWORD controlMethod);

class ShotLessonDisplayShell : public CGameScreen {
public:
    static constexpr int Cmd_Next = 24341;
    static constexpr int Text_More = 24340;

    // Reads the control method of the first selected golfer (none without one).
    ShotLessonDisplayShell();
    ~ShotLessonDisplayShell() override;

    void Enter() override;
    unsigned Process() override;

    int GetBodyId() const { return m_BodyId; }
    bool HasMorePages() const { return m_MorePages; }
    DWORD GetControlMethod() const { return m_ControlMethod; }
    AnimatedText* GetTitle() const { return m_Title; }
    AnimatedText* GetBody() const { return m_Body; }
    CHighlightBtnShell* GetButton() const { return m_Button; }
    ShowAnimate* GetLessonPicture() const { return m_LessonPicture; }

private:
    ShowAnimate* m_Panel = nullptr;
    ShowAnimate* m_LessonPicture = nullptr;
    CHighlightBtnShell* m_Button = nullptr;
    AnimatedText* m_Body = nullptr;
    AnimatedText* m_Title = nullptr;
    int m_BodyId = 0;
    DWORD m_ControlMethod = 0;
    bool m_MorePages = false;
    int m_LastPage = 0;
};

class ShotLessonChooseControlShell : public CGameScreen {
public:
    ShotLessonChooseControlShell();
    ~ShotLessonChooseControlShell() override;

    void Enter() override;
    unsigned Process() override;

    CHighlightBtnShell* GetButton(int index) const { return index >= 0 && index < 4 ? m_Buttons[index] : nullptr; }

private:
    ShowAnimate* m_Panel = nullptr;
    CHighlightBtnShell* m_Buttons[4] = {};
    AnimatedText* m_Body = nullptr;
    AnimatedText* m_Title = nullptr;
};

class ShotLessonInformShell : public CGameScreen {
public:
    static constexpr int Cmd_Ok = 24081;

    ShotLessonInformShell();
    ~ShotLessonInformShell() override;

    void SetTextIds(int titleId, int bodyId) {
        m_TitleId = titleId;
        m_BodyId = bodyId;
    }
    void Enter() override;
    unsigned Process() override;

    int GetTitleId() const { return m_TitleId; }
    int GetBodyId() const { return m_BodyId; }
    AnimatedText* GetTitle() const { return m_Title; }
    AnimatedText* GetBody() const { return m_Body; }

private:
    ShowAnimate* m_Panel = nullptr;
    CHighlightBtnShell* m_OkButton = nullptr;
    AnimatedText* m_Body = nullptr;
    AnimatedText* m_Title = nullptr;
    int m_TitleId = 0;
    int m_BodyId = 0;
    int m_OriginX;
    int m_OriginY;
};

// What the career shot-tip rules read of the golfer's situation.
struct CareerShotTipFacts {
    int ShotMastery = 0;          // career attribute 2
    bool Informed[4] = {};        // bump, flop, spin, power tee already told
    DWORD BallLie = 0;            // the ball's lie bits
    bool GreenAhead = false;      // the green lies along the line to the pin
    float PinDistance = 0.0f;     // ball to pin, engine units
    float PinAbove = 0.0f;        // how far the pin lies above the ball
};
// The tip that the first rule that holds picks: CareerShotTip_None, else its index (0 bump,
// 1 flop, 2 spin, 3 power tee).
int CareerShotTipRule(const CareerShotTipFacts& facts);
constexpr int CareerShotTip_Title = 24387;
constexpr int CareerShotTip_FirstBody = 24383;
constexpr DWORD CareerShotTip_Flags[4] = {0x100000, 0x200000, 0x400000, 0x800000};
constexpr int CareerShotTip_None = -1;
