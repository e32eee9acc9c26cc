#pragma once
// The standings pages of the career tour screen: the world ranking, the cup points of the
// golfer's nation and the playoff points. Each lists the top of its standings as of the
// career date with the place every golfer held the day before the last completed event, tie
// labels, the golfer's own line below a "..." when he is further down, and a headline about
// who moved. One fill serves the three; they differ only by a row of StandingsKinds.
#include <string>
#include <vector>

#include "career/ZORTourShell.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CareerTypes.h"

class AnimatedText;
class CListBoxShell;
class ShowAnimate;

enum StandingsKindId {
    Standings_WorldRanking = 0,
    Standings_CupPoints = 1,
    Standings_PlayoffPoints = 2,
};

// How one standings page differs from the others.
struct StandingsKind {
    int Shown;              // entries shown (N)
    bool TotalForTies;      // ties compare the total points (else the points)
    bool RankingColumns;    // events, points and total points (else the points as a whole number)
    bool NumberOneHeadline; // a new number one makes the headline
    int HeadlineOne;        // one golfer entered the top N (%s: the name)
    int HeadlineMore;       // more than one did
};
extern const StandingsKind StandingsKinds[3];

// An entry of a standings list as the page reads it.
struct StandingsRow {
    std::string Name;
    int Events = 0;
    float Points = 0.0f;
    float TotalPoints = 0.0f;
};

// What one fill gives: the lines, the golfer's own place, the gap marker and the headline.
struct StandingsFill {
    std::vector<std::string> Lines;
    int OwnPosition = 0;
    bool Gap = false;
    int HeadlineKind = 3; // 0 a new number one, 1 golfers entered the top N, 3 none
    int Entrants = 0;
    std::string NewNumberOne, FormerNumberOne, Entrant;
};

// The fill of a page from the current and the earlier standings (best first); names are cut
// to their column by the clamp when one is given.
StandingsFill FillStandings(const StandingsKind& kind, const std::vector<StandingsRow>& current,
                            const std::vector<StandingsRow>& earlier, const std::string& ownName,
                            std::string (*clamp)(const std::string&, void*) = nullptr, void* clampContext = nullptr);
// The headline text of a fill; false when the headline keeps what it shows.
bool StandingsHeadline(const StandingsKind& kind, const StandingsFill& fill, std::string& out);
// The day before a date (1 January gives 31 December of the year before).
CalendarDate StandingsDayBefore(int month, int day, int year);

// A standings page: the pieces the three share and the fill with its date cache.
class ZORStandingsTab : public ZORTourTab {
public:
    ZORStandingsTab(ZORTourShell* owner, const CRect& rect, StandingsKindId kind, int background, int title,
                    int corner, int headline, const std::vector<int>& headings, const std::vector<int>& headingX,
                    const std::vector<int>& tabStops);
    ~ZORStandingsTab() override;

    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    // Fills the list anew when the career date moved since the last fill.
    virtual void FillPointsList(CListBoxShell* list);

    CListBoxShell* GetList() const { return m_List; }
    AnimatedText* GetHeadline() const { return m_Texts.size() > 2 ? m_Texts[2] : nullptr; }
    AnimatedText* GetTitle() const { return m_Texts.empty() ? nullptr : m_Texts[0]; }
    AnimatedText* GetGapMarker() const { return m_GapMarker; }
    bool GetGapFlag() const { return m_GapFlag; }
    int GetFillCount() const { return m_Fills; }
    const std::vector<std::string>& GetLines() const { return m_Lines; }
    const StandingsKind& GetKind() const { return StandingsKinds[m_Kind]; }

protected:
    // The standings on a date.
    virtual void ReadStandings(std::vector<StandingsRow>& rows, int month, int day, int year);

    ZORTourShell* m_Tour;
    StandingsKindId m_Kind;
    std::vector<AnimatedText*> m_Texts; // title, corner, headline, headings
    CListBoxShell* m_List = nullptr;
    ShowAnimate* m_Background = nullptr;
    ShowAnimate* m_Frame = nullptr;
    TourneyCommand m_Command;
    AnimatedText* m_GapMarker = nullptr;
    bool m_GapFlag = false;
    BYTE m_FillDay = 0;
    BYTE m_FillMonth = 0;
    WORD m_FillYear = 0;
    int m_Fills = 0;
    int m_NameWidth = 0;
    std::vector<std::string> m_Lines;
};

class ZORRankTab : public ZORStandingsTab {
public:
    ZORRankTab(ZORTourShell* owner, const CRect& rect);
    void FillRankList(CListBoxShell* list) { FillPointsList(list); }
};

class ZORCupPointsTab : public ZORStandingsTab {
public:
    ZORCupPointsTab(ZORTourShell* owner, const CRect& rect, int background);

protected:
    ZORCupPointsTab(ZORTourShell* owner, const CRect& rect, int background, StandingsKindId kind, int title,
                    int corner);
    void ReadStandings(std::vector<StandingsRow>& rows, int month, int day, int year) override;
};

class ZORPlayoffPointsTab : public ZORCupPointsTab {
public:
    ZORPlayoffPointsTab(ZORTourShell* owner, const CRect& rect, int background);

protected:
    void ReadStandings(std::vector<StandingsRow>& rows, int month, int day, int year) override;
};
