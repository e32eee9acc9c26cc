#pragma once
// The stroke-play leaderboard: every golfer of the round with position, name, holes played (or
// prize money), strokes and score, best first, ties sharing a position. Shown from the tool bar
// (164), between holes with an auto-close (182) and from the end-of-round screen.
#include <cstdint>
#include <list>
#include <set>
#include <string>

#include "interfaces/CareerCommand.h"
#include "interfaces/Clock.h"
#include "shell/GameScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class CListBoxShell;
class ShowAnimate;

constexpr int LeaderBoardCmd_Refresh = 1;
constexpr int LeaderBoardCmd_Close = 24057;
constexpr int LeaderBoardCmd_List = 24052;

#pragma pack(push, 1)
// One row of the board.
struct LeaderboardData {
    char name[33];
    std::int32_t totalScore;
    std::int32_t strokes;
    std::int32_t index;
    std::int32_t holeOrMoney;
};
#pragma pack(pop)
static_assert(sizeof(LeaderboardData) == 49);

class CLeaderBoardShell : public CGameScreen {
public:
    explicit CLeaderBoardShell(bool fromCurrentGame);
    ~CLeaderBoardShell() override;

    void Enter() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnKey(KeyboardInput* input) override;
    unsigned GetLayer() override;
    bool OnAccept() override;
    bool OnCancel() override;
    virtual void RefreshEntries();
    virtual void FormatEntryScore(const LeaderboardData* row, std::string& out);

    void SetResultsBoardMode(bool on) { m_ResultsBoardMode = on; }
    void SetAutoCloseSeconds(int seconds) { m_AutoCloseMs = seconds * 1000; }
    void SetNoHudRestore(bool on) { m_NoHudRestore = on; }
    // Takes the row (made with new) and files it in sorted position; the list shows it after the
    // next FillList.
    void AddEntry(LeaderboardData* row);
    void FillList();

    // Copies at most 32 characters of the name into the row.
    static void SetRowName(LeaderboardData& row, const char* name);

    CListBoxShell* GetList() const { return m_List; }
    CHighlightBtnShell* GetCloseButton() const { return m_CloseButton; }
    const std::list<std::string>& GetLines() const { return m_Lines; }
    const std::list<int>& GetKeys() const { return m_Keys; }
    int GetAutoCloseMs() const { return m_AutoCloseMs; }
    bool IsShowingMoney() const { return m_ShowMoney; }
    const std::string& GetCourseName() const { return m_CourseName; }
    void SetCourseName(const std::string& name) { m_CourseName = name; }
    AnimatedText* GetText(int index) const { return index >= 0 && index < 8 ? m_Texts[index] : nullptr; }
    AnimatedText* GetFooter() const { return m_Footer; }

protected:
    // The board's pictures, texts, list and (when asked) close button, without rows.
    void CreateControls(bool closeButton);
    // AddEntry's sorted insert under a key of the caller's.
    void AddEntryWithKey(LeaderboardData* row, int key);
    bool IsLocalName(const std::string& name) const;
    void DeleteRows();

    CListBoxShell* m_List = nullptr;
    bool m_SortAscending = true;
    std::list<LeaderboardData*> m_Rows;
    std::list<std::string> m_Lines;
    std::list<int> m_Keys;
    ShowAnimate* m_BoardPicture = nullptr;
    ShowAnimate* m_TopPicture = nullptr;
    ShowAnimate* m_SidePicture = nullptr;
    AnimatedText* m_Footer = nullptr;
    AnimatedText* m_Texts[8] = {};
    int m_AutoCloseMs = -1;
    StampClock m_Clock;
    bool m_FromCurrentGame;
    std::string m_CourseName;
    bool m_NoHudRestore = false;
    // How far (design units) the title band over the board is moved down: on a page with a
    // title band of its own it starts under that band.
    int m_TitleBandDrop = 0;
    std::string m_LocalNames[8];
    int m_LocalNameCount = 0;
    bool m_ScrolledToLocal = false;
    bool m_ShowMoney = false;
    // Rows of golfers who left the game (their machine gone): kept, last, their score "Quit".
    std::set<const LeaderboardData*> m_GoneRows;
    CareerCommand m_Career;
    bool m_ResultsBoardMode = false;
    bool m_Closing = false;
    CHighlightBtnShell* m_CloseButton = nullptr;
};
