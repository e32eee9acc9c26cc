#pragma once
// The skills competition's screens: the skill's introduction box (closes after 5 s) and the
// results screen (course picture, conditions, leader and winnings, each skill's results),
// between skills (mode 0) or at the end of the round (mode 1); after a skill the competition
// asks for a short single-skill result that is not modal and closes after 10 s.
#include <string>

#include "interfaces/Clock.h"
#include "interfaces/Texture.h"
#include "shell/GameScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;
class ShowAnimate;

class CSkillsDetailShell : public CGameScreen {
public:
    CSkillsDetailShell(const std::string& title, const std::string& description);
    ~CSkillsDetailShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnCancel() override;

    AnimatedText* GetTitleText() const { return m_TitleText; }
    AnimatedText* GetDescriptionText() const { return m_DescriptionText; }

private:
    std::string m_Title;
    std::string m_Description;
    CPoint m_Origin{323, 296};
    ShowAnimate* m_Background = nullptr;
    AnimatedText* m_TitleText = nullptr;
    AnimatedText* m_DescriptionText = nullptr;
    StampClock m_Clock;
};

class CSkillsDisplayShell : public CGameScreen {
public:
    static constexpr int State_Build = 1;
    static constexpr int Cmd_Close = 24057;
    static constexpr int Cmd_List = 24052;
    static constexpr int TextCount = 16;
    static constexpr int Text_Title = 0;
    static constexpr int Text_Leader = 14;
    static constexpr int Text_Winnings = 15;
    static constexpr int Text_LeaderLabel = 12;

    // Mode false: between skills; true: the end of the round.
    explicit CSkillsDisplayShell(bool endOfRound);
    ~CSkillsDisplayShell() override;

    static void SetSingleSkillResult(bool single);
    static bool IsSingleSkillResult();
    static void SetTitle(const std::string& title);
    static std::string GetTitle();

    void SetAutoCloseSeconds(int seconds) { m_AutoCloseMs = seconds * 1000; }
    int GetAutoCloseMs() const { return m_AutoCloseMs; }

    void Enter() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    unsigned GetLayer() override;
    bool OnAccept() override;
    bool OnCancel() override;

    void BuildResults();
    void AddFinishedSkills();
    void UpdateLeader();
    void LoadCourseLogo();

    CListBoxShell* GetList() const { return m_List; }
    CHighlightBtnShell* GetCloseButton() const { return m_CloseButton; }
    AnimatedText* GetText(int index) const { return index >= 0 && index < TextCount ? m_Texts[index] : nullptr; }
    ShowAnimate* GetLogo() const { return m_Logo; }
    // The picture file the course picture was loaded from ("" without one).
    const std::string& GetLogoPath() const { return m_LogoPath; }

private:
    void AddSkillLine(const std::string& name, float distance, int money);

    CachableTextureC m_LogoTexture;
    ShowAnimate* m_Logo = nullptr;
    ShowAnimate* m_SecondPicture = nullptr;
    ShowAnimate* m_FirstPicture = nullptr;
    int m_OriginY = 104;
    int m_OriginX = 225;
    CListBoxShell* m_List = nullptr;
    AnimatedText* m_Texts[TextCount] = {};
    CHighlightBtnShell* m_CloseButton = nullptr;
    int m_AutoCloseMs = -1;
    StampClock m_Clock;
    bool m_EndOfRound;
    std::string m_LogoPath;
    bool m_Closed = false;
};

// The skill's name in upper case for types 0 to 8, else empty.
std::string SkillHeading(int skill);
// The distance column of a skill line: 24037 below 0, 24049 at exactly 0, else the distance.
std::string SkillDistanceText(float distance);
