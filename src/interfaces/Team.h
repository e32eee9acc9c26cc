#pragma once
// A side in a team game: the golfers that play as one, with the team's number. Teams belong to
// the engine; the program reads them through CPlayer::GetTeam and the game command.
#include <vector>

#include "interfaces/Position.h"
#include "platform/WinTypes.h"

class CPlayer;

class CTeam {
public:
    // A team without golfers, numbered after the last team made (see ResetTeamNumbers).
    CTeam();
    // Lets go of its golfers (they no longer report this team).
    virtual ~CTeam();
    // Teams refer to their golfers and the golfers to their team: never copied.
    CTeam(const CTeam&) = delete;
    CTeam& operator=(const CTeam&) = delete;

    CPlayer** GetPlayerArray() { return m_Players.data(); }
    int GetSize() const { return m_Size; }
    DWORD GetTeamNumber() const { return m_TeamNumber; }

    virtual void SetTurnOver() { m_TurnOver = true; }
    virtual void TakeMulligan() {}
    // True when the team has golfers and every one of them has quit or left the game: such a
    // team takes no part in deciding the winner.
    virtual bool IsOutOfGame() const;

    // Adds a golfer (once); it leaves any team it was on. A null golfer is ignored.
    void AddPlayer(CPlayer* player);
    void RemovePlayer(CPlayer* player);
    bool IsTurnOver() const { return m_TurnOver; }

    // The team's score: the best (lowest) total score of its golfers; 0 without golfers.
    int TotalScore() const;
    // The team's handicap: the mean of its golfers' handicaps; 0 without golfers.
    float GetHandicap() const;
    // The fewest strokes a golfer of the team has on the hole (CPlayer::GetAdjustedStrokes with
    // current); golfers without strokes there do not count; 0 when nobody has any.
    int GetLowestStrokes(int hole, bool current) const;
    int GetWinnings() const;
    bool HasLocalHuman() const;
    // The team's current choice of ball (a golfer's place in the team), -1 while none.
    int PeekShotSelection() const { return m_ShotSelection; }
    void SetShotSelection(int selection) { m_ShotSelection = selection; }
    // The team's shot choice: made (a ball is chosen) and pending (the team still chooses).
    bool IsShotChoiceMade() const { return m_ShotSelection >= 0; }
    bool IsShotChoicePending() const { return m_ShotChoicePending; }
    void SetShotChoicePending(bool pending) { m_ShotChoicePending = pending; }
    // Where the team's ball lies after a drop of one of its golfers.
    void SetBallPosition(const Position* position);
    const Position* GetBallPosition() const { return m_HasBallPosition ? &m_BallPosition : nullptr; }

    // How many of s single golfers and m golfers of groups a game can take: all of them up to
    // the largest field, MaxGolfers; in a team game only whole teams of two.
    static int PlayerNumbersValid(int singles, int members, bool teams);
    // The next team made is team 1 again.
    static void ResetTeamNumbers();
    static constexpr int MaxGolfers = 144;

    // The hole-out notice: a computer or remote golfer of the team holed out.
    void NoteHoleOut() { ++m_HoleOutNotices; }
    int GetHoleOutNotices() const { return m_HoleOutNotices; }

private:
    std::vector<CPlayer*> m_Players;
    int m_Size = 0;
    bool m_TurnOver = false;
    DWORD m_TeamNumber = 0;
    int m_ShotSelection = -1;
    bool m_ShotChoicePending = false;
    Position m_BallPosition;
    bool m_HasBallPosition = false;
    int m_HoleOutNotices = 0;
};
