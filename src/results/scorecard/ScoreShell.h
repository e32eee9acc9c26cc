#pragma once
// The scorecard: course name, logo, game type and conditions, rating line, tee distances, the
// golfers' hole-by-hole lines, par and stroke index, a button that flips the nine on display and
// a close button. Shown after each hole (119), between holes with an auto-close (182) and as
// the final card of the end-of-round screen.
#include <array>
#include <list>
#include <string>
#include <vector>

#include "interfaces/AnimContainer.h"
#include "interfaces/Clock.h"
#include "interfaces/Texture.h"
#include "results/scorecard/ScoreTextInfo.h"
#include "shell/GameScreen.h"

class AnimatedText;
class CCourse;
class CCourseHole;
class CGameSettings;
class CHighlightBtnShell;
class CListBoxShell;
class CPlayer;
class PassedSurfaceFrame;
class ShowAnimate;

constexpr int ScoreCmd_FlipNine = 102;
constexpr int ScoreCmd_Close = 24081;
constexpr int ScoreCmd_List = 24060;
constexpr int ScoreCmd_FillList = 24061;
constexpr int ScoreCmd_SortFirst = 201;
constexpr int ScoreCmd_SortLast = 217;
constexpr int ScoreTimer_Refresh = 101;

// FormatPlayerLine flags.
constexpr int ScoreLine_WithNameAndScore = 0x1;
constexpr int ScoreLine_BackNine = 0x2;

class CScoreShell : public CGameScreen {
public:
    CScoreShell(CCourse* course, CPlayer* focusGolfer, bool slideIn);
    ~CScoreShell() override;

    // The last scorecard made (null once it is gone).
    static CScoreShell* Current;

    void Enter() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    bool OnTimer(int timerId) override;
    unsigned GetLayer() override;
    bool OnAccept() override;
    bool OnBack() override;
    bool OnCancel() override;

    void SetAutoCloseSeconds(int seconds) { m_AutoCloseMs = seconds * 1000; }
    void SetEndOfRoundMode() { m_EndOfRoundMode = true; }

    // Golfer lines.
    void RefreshRows();
    void AddRow(PlayerScoreData* row);
    void FormatPlayerLine(const PlayerScoreData* row, std::string& out, int round, int flags);
    int GetSortValue(const PlayerScoreData* row, int round, bool backNine) const;
    void InsertSorted(PlayerScoreData* row, const char* line, int key);
    void Resort();
    void FillPlayerList();
    void FillCourseRows();
    void CreateLogo();

    // Round end.
    bool CheckLead();
    void AskSuddenDeath();
    void StartSuddenDeath();
    void BuildSideBetMessages();
    void PostSideBetMessages();

    bool IsBackNine() const { return m_BackNine; }
    int GetRoundNumber() const { return m_RoundNumber; }
    int GetSortColumn() const { return m_SortColumn; }
    bool IsTiedLead() const { return m_TiedLead; }
    int GetLeadScore() const { return m_LeadScore; }
    int GetAutoCloseMs() const { return m_AutoCloseMs; }
    const std::list<std::string>& GetLines() const { return m_Lines; }
    const std::list<PlayerScoreData*>& GetRows() const { return m_Rows; }
    const ScoreTextInfo* GetScoreInfo() const { return m_ScoreInfo; }
    const std::vector<std::string>& GetSideBetMessages() const { return m_SideBetMessages; }
    CListBoxShell* GetList(int index) const { return index >= 0 && index < 3 ? m_Lists[index] : nullptr; }
    CHighlightBtnShell* GetBackNineButton() const { return m_BackNineButton; }
    CHighlightBtnShell* GetFrontNineButton() const { return m_FrontNineButton; }
    CHighlightBtnShell* GetCloseButton() const { return m_CloseButton; }
    AnimatedText* GetText(int index) const { return index >= 0 && index < 4 ? m_Texts[index] : nullptr; }
    AnimatedText* GetGameTypeText() const { return m_GameTypeText; }
    AnimatedText* GetConditionsText() const { return m_ConditionsText; }
    ShowAnimate* GetLogo() const { return m_Pictures[3]; }
    const std::string& GetLogoPath() const { return m_LogoPath; }

private:
    void DeleteRows();
    void CloseNow();
    // The hole record of a card hole (1 to 72: the course's hole of that number in its round);
    // null outside the course's holes.
    const CCourseHole* CardHole(int hole) const;

    bool m_SlideIn;
    std::string m_ColumnHeaderTemplate;
    CListBoxShell* m_Lists[3] = {};
    CHighlightBtnShell* m_BackNineButton = nullptr;
    CHighlightBtnShell* m_FrontNineButton = nullptr;
    CHighlightBtnShell* m_CloseButton = nullptr;
    AnimatedText* m_Texts[4] = {};       // the column header (2) is kept whole and not shown
    std::array<AnimatedText*, 14> m_HeaderCells = {}; // the header's columns as shown
    std::vector<int> m_HeaderStops;
    AnimatedText* m_GameTypeText = nullptr;
    AnimatedText* m_ConditionsText = nullptr;
    ShowAnimate* m_Pictures[4] = {};
    CGameSettings* m_Settings = nullptr;
    CachableTextureC m_LogoTexture;
    PassedSurfaceFrame* m_LogoFrame = nullptr;
    std::string m_LogoPath;
    bool m_BackNine = false;
    bool m_SortAscending = true;
    bool m_EndOfRoundMode = false;
    int m_RoundNumber = 1;
    int m_SortColumn = 202;
    bool m_TiedLead = false;
    int m_LeadScore = 0;
    AnimContainer m_SlideContainer;
    CPlayer* m_FocusGolfer;
    CCourse* m_Course;
    ScoreTextInfo* m_ScoreInfo = nullptr; // the golfer list's layout, owned by the list
    std::list<PlayerScoreData*> m_Rows;
    std::list<std::string> m_Lines;
    std::list<int> m_Keys;
    int m_AutoCloseMs = -1;
    StampClock m_Clock;
    std::vector<std::string> m_SideBetMessages;
    bool m_Closing = false;
};
