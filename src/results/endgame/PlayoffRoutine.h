#pragma once
// The one tie and play-off routine of the results screens: who leads, whether the lead is
// shared across teams, what Continue leads to, and how a play-off hole is prepared. The
// end-of-round screen applies it; the final scorecard reads the same decision and leaves
// the game as it is.
#include <string>
#include <vector>

#include "app/ScreenIds.h"

class CGameSettings;
class CPlayer;

// Root screens the end of a round leads to.
constexpr int Screen_NextRoundId = Screen_NextRound;
constexpr int Screen_RestartAfterSessionId = Screen_RestartAfterSession;
constexpr int Screen_RoundFinishedId = Screen_RoundFinished;

class CPlayoffRoutine {
public:
    // The selected golfers in list order (empty handles left out).
    static std::vector<CPlayer*> SelectedGolfers(CGameSettings& settings);

    // True when the best total score is shared by golfers of at least two teams. A match-based
    // round is never tied and leaves leadScore as it was; an empty field has no leader.
    static bool IsTiedForLead(CGameSettings& settings, int& leadScore);

    // The sudden-death leaders: the last golfer with the best score and every golfer with that
    // score on another team than the leader's. crossTeamTie and localHumanTied as found.
    struct Leaders {
        std::vector<CPlayer*> Candidates;
        bool CrossTeamTie = false;
        bool LocalHumanTied = false;
    };
    static Leaders FindSuddenDeathLeaders(CGameSettings& settings);

    // What Continue leads to, without changing anything: 138 for a multi-round game with rounds
    // left, 136 for a play-off, else 103.
    static int ContinueDecision(CGameSettings& settings, bool tied);
    // The holes of the next round of a multi-round game (Holes72 1 to 3); false otherwise.
    static bool MoveToNextRound(CGameSettings& settings);
    // Before the first play-off hole: the starting hole, and the notice when a group is watched.
    static void StartSuddenDeath(CGameSettings& settings);
    // Only the golfers with the lead score stay; they restart on a new hole in the pairings and
    // watch group of the play-off.
    static void SetUpPlayoffHole(CGameSettings& settings, int leadScore);
};
