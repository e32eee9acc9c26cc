#pragma once
// The board of a career match-play championship: a knockout of 16 seeds over four rounds drawn
// as a bracket, the seeds in the first round, each round's winners carried forward, the
// champion in the middle and, during a round, the live state of each match. Shown from the
// end-of-round screen, by the root (164, and between holes for 182 with an auto-close) and from
// the front end's career screens, where it runs its own modal loop.
#include <string>

#include "interfaces/AnimContainer.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/Clock.h"
#include "shell/PopUpScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;

constexpr int MatchBoardCmd_Done = 24057;

class CMatchLeaderBoardShell : public CPopUpScreen {
public:
    static constexpr int NumRounds = 4;
    static constexpr DWORD Color_User = 0x0000FFFF;
    static constexpr DWORD Color_Other = 0x00FFFFFF;
    static constexpr DWORD Color_InPlay = 0x0064B964;

    explicit CMatchLeaderBoardShell(int eventId);
    // Deletes every picture and text it made, whatever the watch group is by now.
    ~CMatchLeaderBoardShell() override;
    CMatchLeaderBoardShell(const CMatchLeaderBoardShell&) = delete;
    CMatchLeaderBoardShell& operator=(const CMatchLeaderBoardShell&) = delete;

    void Enter() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    bool OnCancel() override;

    void SetAutoCloseSeconds(int seconds) { m_AutoCloseMs = seconds * 1000; }
    void SetResultsBoardMode(bool on) { m_ResultsBoardMode = on; }
    void SetNoHudRestore() { m_NoHudRestore = true; }

    // "<seed> <name>" (text 24516) with the name's first word shortened to its initial and a
    // full stop; the name is read into a buffer of 36 characters, terminator included.
    static std::string SeedLabel(const char* name, int seed);
    // The slot a seed (1 to 16) takes in a round (1 to 4; 5 is the champion's one slot); -1 for a
    // seed or round outside the bracket.
    static int SlotOfSeed(int seed, int round);
    // The text of a seed in a round: round 1 one text per slot; rounds 2 to 4 the name (which 1)
    // or the state (which 0); round 5 the champion's name (1) or label (0). Null outside.
    AnimatedText* GetBracketText(int seed, int round, int which) const;

    AnimatedText* GetTitle() const { return m_Title; }
    AnimatedText* GetFooter() const { return m_Footer; }
    CHighlightBtnShell* GetDoneButton() const { return m_DoneButton; }
    // The text id of the Done button's label.
    DWORD GetDoneLabel() const { return m_DoneLabel; }
    int GetAutoCloseMs() const { return m_AutoCloseMs; }
    bool IsResultsBoardMode() const { return m_ResultsBoardMode; }

private:
    void FillBracket();
    void FillLiveMatches();
    // Sets a text and its colour.
    static void Show(AnimatedText* text, const std::string& value, DWORD color, unsigned format);
    bool IsUserName(const char* name) const;
    void EndBoard();

    int m_OffsetY = 56;
    int m_OffsetX = 16;
    ShowAnimate* m_Pictures[2] = {};
    AnimatedText* m_Round1[16] = {};
    AnimatedText* m_Round2Names[8] = {};
    AnimatedText* m_Round3Names[4] = {};
    AnimatedText* m_FinalNames[2] = {};
    AnimatedText* m_Round2States[8] = {};
    AnimatedText* m_Round3States[4] = {};
    AnimatedText* m_FinalStates[2] = {};
    AnimatedText* m_ChampionName = nullptr;
    AnimatedText* m_ChampionLabel = nullptr;
    AnimatedText* m_Title = nullptr;
    AnimatedText* m_Footer = nullptr;
    int m_AutoCloseMs = -1;
    StampClock m_Clock;
    bool m_NoHudRestore = false;
    CareerCommand m_Event;
    bool m_FrontEnd = false;
    CHighlightBtnShell* m_DoneButton = nullptr;
    DWORD m_DoneLabel = MatchBoardCmd_Done;
    bool m_ResultsBoardMode = false;
    AnimContainer m_Slide;
    bool m_Closing = false;
};
