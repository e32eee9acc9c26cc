/*
 * Finds who leads on total score, whether sides share that lead, and what follows from it. The
 * functions keep no state of their own: they read the settings and the selected golfers, and some
 * write the outcome back. IsTiedForLead and FindSuddenDeathLeaders scan the golfers from last to
 * first with the same comparison. The lead score from the first is the kind of value
 * SetUpPlayoffHole needs to decide who stays.
 */
#include "results/endgame/PlayoffRoutine.h"

#include "interfaces/AIAbility.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"

namespace {

constexpr unsigned Text_PlayoffStarts = 24125;
constexpr unsigned Flag_InSuddenDeath = 0x400;
constexpr unsigned Flag_GameOver = 0x200;

// Below zero: the golfer's score is better than the lead.
int PlayoffScoreDifference(const CGameSettings& settings, int score, int lead) {
    // With low scores winning, 68 against a lead of 70 gives -2, which is better; with high scores
    // winning the same pair gives 2, which is worse.
    const int diff = score - lead;
    return settings.ScoreLowToHigh() ? diff : -diff;
}

// Golfers of one team share a score; a golfer without a team (individual play) is a side of
// its own, so two of them tie.
bool SameSide(const CTeam* a, const CTeam* b) {
    return a && a == b;
}

bool IsWatchedLocalHuman(const CGameSettings& settings, CPlayer* golfer) {
    return golfer->Pairing() == settings.WatchGroup() && golfer->IsLocalHuman();
}

} // namespace

std::vector<CPlayer*> CPlayoffRoutine::SelectedGolfers(CGameSettings& settings) {
    std::vector<CPlayer*> golfers;
    for (PlayerReference* ref : *settings.GetSelectedPlayers())
        if (ref && ref->GetPlayer())
            golfers.push_back(ref->GetPlayer());
    return golfers;
}

bool CPlayoffRoutine::IsTiedForLead(CGameSettings& settings, int& leadScore) {
    if (settings.MatchBasedRound())
        return false;
    const std::vector<CPlayer*> golfers = SelectedGolfers(settings);
    // Returns before leadScore is written, so the caller's value stays as it was for an empty
    // field.
    if (golfers.empty())
        return false;
    int lead = golfers.back()->TotalScore();
    CTeam* leadTeam = golfers.back()->GetTeam();
    bool tied = false;
    // The test comes before the decrement, so the loop runs from the last but one down to index 0
    // and is skipped for a single golfer, who is then the untied leader.
    for (std::size_t i = golfers.size() - 1; i-- > 0;) {
        CPlayer* golfer = golfers[i];
        const int diff = PlayoffScoreDifference(settings, golfer->TotalScore(), lead);
        if (diff < 0) {
            lead = golfer->TotalScore();
            leadTeam = golfer->GetTeam();
            // A better score cancels a tie found so far. For 66, 68, 68 on three teams the scan
            // first finds a tie at 68, then 66 takes the lead alone and the result is false.
            tied = false;
        } else if (diff == 0 && !SameSide(golfer->GetTeam(), leadTeam)) {
            tied = true;
        }
    }
    leadScore = lead;
    return tied;
}

// Unlike IsTiedForLead, this does not look at whether the round is match-based. LocalHumanTied can
// also be true for a sole leader, so it means a tie only together with CrossTeamTie.
CPlayoffRoutine::Leaders CPlayoffRoutine::FindSuddenDeathLeaders(CGameSettings& settings) {
    Leaders leaders;
    const std::vector<CPlayer*> golfers = SelectedGolfers(settings);
    if (golfers.empty())
        return leaders;
    CPlayer* last = golfers.back();
    leaders.Candidates.push_back(last);
    int lead = last->TotalScore();
    CTeam* leadTeam = last->GetTeam();
    leaders.LocalHumanTied = IsWatchedLocalHuman(settings, last);
    for (std::size_t i = golfers.size() - 1; i-- > 0;) {
        CPlayer* golfer = golfers[i];
        const int diff = PlayoffScoreDifference(settings, golfer->TotalScore(), lead);
        if (diff < 0) {
            leaders.CrossTeamTie = false;
            // Starts the list again with the new leader, dropping those who had tied at the worse
            // score.
            leaders.Candidates.assign(1, golfer);
            leaders.LocalHumanTied = IsWatchedLocalHuman(settings, golfer);
            lead = golfer->TotalScore();
            leadTeam = golfer->GetTeam();
        } else if (diff == 0 && !SameSide(golfer->GetTeam(), leadTeam)) {
            leaders.CrossTeamTie = true;
            leaders.LocalHumanTied = leaders.LocalHumanTied || IsWatchedLocalHuman(settings, golfer);
            leaders.Candidates.push_back(golfer);
        }
    }
    return leaders;
}

int CPlayoffRoutine::ContinueDecision(CGameSettings& settings, bool tied) {
    // Rounds left to play come first: a tie after round 1, 2 or 3 has no effect on the decision.
    const int round = settings.Holes72();
    if (round >= 1 && round <= 3)
        return Screen_NextRoundId;
    // A play-off needs all three: a tie, sudden death switched on, and a sudden death that was not
    // simulated already.
    if (!tied || !settings.SuddenDeath() || settings.SuddenDeathWasSimulated())
        return Screen_RoundFinishedId;
    return Screen_RestartAfterSessionId;
}

bool CPlayoffRoutine::MoveToNextRound(CGameSettings& settings) {
    const int round = settings.Holes72();
    if (round < 1 || round > 3)
        return false;
    // After round 2 the next holes are 37 to 54, after round 3 they are 55 to 72. The round number
    // itself is not changed here.
    settings.FirstHoleNumber(round * 18 + 1);
    settings.LastHoleNumber(round * 18 + 18);
    return true;
}

void CPlayoffRoutine::StartSuddenDeath(CGameSettings& settings) {
    // With no watched group nothing happens: neither the starting hole is set nor the notice
    // shown.
    if (settings.WatchGroup() == -1)
        return;
    settings.SetSuddenDeathStartingHole();
    CErrorCommand error;
    error.Show(Text_PlayoffStarts, Title_Common, MessageBoxStyle_OK);
}

void CPlayoffRoutine::SetUpPlayoffHole(CGameSettings& settings, int leadScore) {
    // Read before anything changes, because the pairings are compared with the old group and
    // WatchGroup is overwritten at the end.
    const int watched = settings.WatchGroup();
    // Comes before the loop, which hands FirstHoleNumber to each golfer who stays.
    settings.SetSuddenDeathNextHole();
    settings.GameOptionFlags.SetFlag(Flag_InSuddenDeath, true);
    PlayerReferenceArray& selected = *settings.GetSelectedPlayers();
    bool inWatched = false, inOther = false;
    // Runs backwards because erase shifts only the entries behind it, which have been visited
    // already. The references are owned by the array, so a removed one is deleted here.
    for (std::size_t i = selected.size(); i-- > 0;) {
        PlayerReference* ref = selected[i];
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (!golfer || golfer->TotalScore() != leadScore) {
            selected.erase(selected.begin() + static_cast<std::ptrdiff_t>(i));
            delete ref;
            continue;
        }
        // Must follow the comparison with leadScore, which reads the total of the round just
        // played.
        golfer->ResetStrokes();
        if (auto* computer = dynamic_cast<AIGolfer*>(golfer))
            computer->GetAIAbility()->InitNewRound();
        (golfer->Pairing() == watched ? inWatched : inOther) = true;
        golfer->RunningHoleNumber(settings.FirstHoleNumber());
    }
    // If the tied golfers come from the watched group and from others, the watched ones become
    // pairing 1 and the rest pairing 0. With group 2 watched and ties in groups 2 and 0, the watch
    // group becomes 1. If all come from one side of that split, they share pairing 0.
    const bool split = inWatched && inOther;
    for (PlayerReference* ref : selected) {
        CPlayer* golfer = ref->GetPlayer();
        golfer->Pairing(split && golfer->Pairing() == watched ? 1 : 0);
    }
    // When nobody from the watched group is left, -1 means that no group is watched in the
    // play-off.
    settings.WatchGroup(!inWatched ? -1 : split ? 1 : 0);
    settings.GameOptionFlags.SetFlag(Flag_GameOver, false);
}
