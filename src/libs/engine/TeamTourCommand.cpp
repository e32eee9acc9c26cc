/*
 * Keeps the teams of a career and carries their matches from start to result. A team id is its
 * index in the career's Teams, a golfer id its index in Players, and Ladder lists team ids from
 * the top down. A command holds the selected team, golfer and event, so selecting comes before the
 * calls that read or change them; an id that resolves to nothing gives a neutral answer such as 0
 * or -1. EventBegin ties the selected event to the team that plays it and saves, and EventFinish
 * books the verdict, pays the purse and moves a winner up the ladder.
 */
#include "interfaces/CareerCommand.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>

#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Team.h"
#include "platform/Clock.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/CareerRecords.h"
#include "libs/engine/EngineState.h"
#include "libs/engine/RoundSimulation.h"
#include "platform/Files.h"
#include "platform/Strings.h"

// The team tour's commands: teams, the ladder, team finances and the team players of a career.
// The rest of the career commands live in CareerCommand.cpp.

using engine::CareerData;
using engine::CareerEvent;
using engine::CareerGolfer;
using engine::CareerResult;
using engine::CareerRound;

// ---- the team tour ---------------------------------------------------------------------------------

namespace {

// Range-checks the id, so that -1 (nothing selected) and a null career both give null and callers
// test only the result. The pointer leads into the Teams vector: adding a team may move the
// storage, so look the team up again after that.
engine::CareerTeam* TeamAt(CareerData* c, int id) {
    return c && id >= 0 && static_cast<std::size_t>(id) < c->Teams.size() ? &c->Teams[static_cast<std::size_t>(id)]
                                                                          : nullptr;
}

// Place 0 is the top of the ladder, so a smaller number is a better place. A team that exists but
// was never put on the ladder gives -1, just as an unknown id does.
int LadderPos(const CareerData* c, int team) {
    if (!c)
        return -1;
    auto found = std::find(c->Ladder.begin(), c->Ladder.end(), team);
    return found == c->Ladder.end() ? -1 : static_cast<int>(found - c->Ladder.begin());
}

// The team the golfer plays for; -1 for none.
int TeamOfGolfer(const CareerData* c, int player) {
    if (!c || player < 0)
        return -1;
    // The lowest team id wins when a golfer stands on several rosters, which can happen because
    // TeamAddPlayer does not take him off the others.
    for (std::size_t t = 0; t < c->Teams.size(); ++t) {
        const auto& players = c->Teams[t].Players;
        if (std::find(players.begin(), players.end(), player) != players.end())
            return static_cast<int>(t);
    }
    return -1;
}

// The most golfers a side fields; it also stands in when the selected event gives no number of
// opponents.
constexpr int MaxActivePlayers = 4;
constexpr int ChallengeReach = 3; // ladder places a team may challenge up or down
// Attributes below this mark a golfer as a scrub: 19 counts, 20 does not.
constexpr int ScrubAttributes = 20;

// The best place of the team's golfers in the event; 0 when none of them is placed.
int TeamBestPosition(CareerData* c, CareerEvent* e, int team) {
    engine::CareerTeam* t = TeamAt(c, team);
    if (!t || !e)
        return 0;
    // Here 0 means nobody found yet, not a place, hence the separate test for it: golfers placed
    // 0, 7 and 3 give 3, since the unplaced one is skipped.
    int best = 0;
    for (int id : t->Players) {
        const CareerResult* result = engine::careerrec::ResultOf(e, id);
        if (result && result->Position > 0 && (best == 0 || result->Position < best))
            best = result->Position;
    }
    return best;
}

// The team that plays an event against its opponent: the career golfer's, else the one the
// command has selected unless that is the event's opponent (whose own data the event must not
// touch); -1 for none.
int PlayingTeam(CareerData* c, const CareerEvent* e, int selected) {
    // The career golfer's own team goes first, whatever the command has selected; the selection
    // counts only when there is no career golfer or he plays for no team.
    if (CareerPlayer* golfer = CareerCommand::GetCareerPlayerInstance()) {
        const int team = TeamOfGolfer(c, engine::careerrec::FindGolfer(c, golfer->GetName()));
        if (team >= 0)
            return team;
    }
    return TeamAt(c, selected) && (!e || e->TeamOpponent != selected) ? selected : -1;
}

// Books a win or a loss of the team in the event. A second verdict on the same event replaces
// the first (its losses and cohesion are taken back, the event counts once).
void BookOutcome(engine::CareerTeam& team, int event, bool won) {
    // Only the latest booked event is remembered, so a verdict replaces an earlier one just when
    // no other event was booked in between. Example: after 2 straight losses a third is booked,
    // then the same event is reported won: the losses go back to 2, then to 0, and EventsPlayed
    // has risen once. A negative event id never matches, so each such call counts as a new event.
    if (event >= 0 && team.BookedEvent == event) {
        team.ConsecutiveLosses = team.LossesBefore;
        team.Cohesion = team.CohesionBefore;
    } else {
        team.BookedEvent = event;
        // The values are kept before the verdict changes them. Undoing it by arithmetic would go
        // wrong at the limits: a win at full cohesion adds nothing, so there would be nothing to
        // subtract.
        team.LossesBefore = team.ConsecutiveLosses;
        team.CohesionBefore = team.Cohesion;
        ++team.EventsPlayed;
    }
    if (won) {
        team.ConsecutiveLosses = 0;
        team.Cohesion = std::min(TeamTourCommand::MaxCohesion, team.Cohesion + TeamTourCommand::CohesionChange);
    } else {
        ++team.ConsecutiveLosses;
        team.Cohesion = std::max(0, team.Cohesion - TeamTourCommand::CohesionChange);
    }
}

// The winner takes the place of the team it beat when it stood below it.
void MoveAbove(CareerData* c, int winner, int beaten) {
    const int own = LadderPos(c, winner);
    const int other = LadderPos(c, beaten);
    // A larger index is a lower place. A winner that is not on the ladder has -1 and so never
    // passes this test; a beaten team off the ladder fails the second one.
    if (own > other && other >= 0) {
        // Erasing first is sound because the winner stands behind the beaten team, whose index
        // therefore does not shift. Example: on the ladder 4, 7, 2, 9, team 9 beats team 7: own is
        // 3, other is 1, and the result is 4, 9, 7, 2.
        c->Ladder.erase(c->Ladder.begin() + own);
        c->Ladder.insert(c->Ladder.begin() + other, winner);
    }
}

} // namespace

// Resolves the stored id anew at each call, so the selection itself survives a growing Teams
// vector where a kept pointer would not.
engine::CareerTeam* TeamTourCommand::SelectedTeam() const {
    return TeamAt(SelectedCareer(), m_TeamId);
}

TeamTourCommand::TeamTourCommand() {}
TeamTourCommand::TeamTourCommand(int career) : CareerCommand(career) {}
TeamTourCommand::~TeamTourCommand() {}

bool TeamTourCommand::SelectTeam(int team) {
    // The id is stored even when no such team exists; the caller learns this from the return
    // value, and the old selection is gone either way.
    m_TeamId = team;
    return SelectedTeam() != nullptr;
}

bool TeamTourCommand::SelectTeamWithPlayer(const char* name) {
    CareerData* c = SelectedCareer();
    int player = engine::careerrec::FindGolfer(c, name);
    // Cleared before the search, so that a golfer without a team leaves nothing selected instead
    // of the previous team.
    m_TeamId = -1;
    if (player < 0)
        return false;
    for (std::size_t t = 0; t < c->Teams.size(); ++t) {
        const auto& players = c->Teams[t].Players;
        if (std::find(players.begin(), players.end(), player) != players.end()) {
            m_TeamId = static_cast<int>(t);
            return true;
        }
    }
    return false;
}

// Changes the selection of this command. Callers that must keep theirs run it on a copy, as
// IsModeCompleted and LadderFixedRandomization do.
int TeamTourCommand::SelectTeamWithCareerPlayer() {
    SelectTeamWithPlayer(GetCareerPlayerInstance() ? GetCareerPlayerInstance()->GetName() : nullptr);
    return m_TeamId;
}

int TeamTourCommand::TeamGetNumPlayers() {
    engine::CareerTeam* team = SelectedTeam();
    return team ? static_cast<int>(team->Players.size()) : 0;
}

int TeamTourCommand::TeamGetPlayerId(int index) {
    engine::CareerTeam* team = SelectedTeam();
    return team && index >= 0 && static_cast<std::size_t>(index) < team->Players.size()
               ? team->Players[static_cast<std::size_t>(index)]
               : -1;
}

int TeamTourCommand::TeamGetNumActivePlayers() {
    CareerData* c = SelectedCareer();
    engine::CareerTeam* team = TeamAt(c, m_TeamId);
    if (!team)
        return 0;
    return static_cast<int>(std::count_if(team->Players.begin(), team->Players.end(), [&](int id) {
        // The roster's ids index Players without a range check. Whatever fills a roster must keep
        // to ids of existing golfers, and golfers must not be taken out of Players while a roster
        // names them.
        return c->Players[static_cast<std::size_t>(id)].Active != 0;
    }));
}

int TeamTourCommand::TeamGetNumActiveHumans() {
    CareerData* c = SelectedCareer();
    engine::CareerTeam* team = TeamAt(c, m_TeamId);
    if (!team)
        return 0;
    return static_cast<int>(std::count_if(team->Players.begin(), team->Players.end(), [&](int id) {
        const CareerGolfer& golfer = c->Players[static_cast<std::size_t>(id)];
        // The career golfer has a control type of his own, so both types have to be tested to
        // count the people playing.
        return golfer.Active != 0 && (golfer.ControlType == PlayerType_Human || golfer.ControlType == PlayerType_Career);
    }));
}

int TeamTourCommand::TeamAdd() {
    CareerData* c = SelectedCareer();
    // At 512 teams no more are founded and the selection stays as it was.
    if (!c || c->Teams.size() >= 512)
        return -1;
    engine::CareerTeam team;
    if (GetCareerPlayerInstance()) {
        team.Name = GetCareerPlayerInstance()->GetName();
        team.Nationality = static_cast<int>(GetCareerPlayerInstance()->GetNationality());
    }
    c->Teams.push_back(team);
    c->Valid = true;
    // The new team becomes the selected one, so golfers can be added to it straight away. It has
    // no ladder place until TeamAddToLadder is called.
    m_TeamId = static_cast<int>(c->Teams.size() - 1);
    return m_TeamId;
}

bool TeamTourCommand::TeamAddPlayer(const char* name) {
    CareerData* c = SelectedCareer();
    engine::CareerTeam* team = TeamAt(c, m_TeamId);
    // The golfer is added to the career only when a team is selected, so that a failed call leaves
    // no golfer behind without a team.
    int id = team ? engine::careerrec::AddGolfer(c, name) : -1;
    if (id < 0)
        return false;
    if (std::find(team->Players.begin(), team->Players.end(), id) == team->Players.end())
        team->Players.push_back(id);
    CareerGolfer& golfer = c->Players[static_cast<std::size_t>(id)];
    // The first team a golfer is added to becomes his home; joining later teams leaves it alone,
    // which is what lets PlayerReturnToHomeTeam send him back.
    if (golfer.HomeTeam < 0)
        golfer.HomeTeam = m_TeamId;
    return true;
}

bool TeamTourCommand::TeamRemovePlayer() {
    engine::CareerTeam* team = SelectedTeam();
    if (!team)
        return false;
    auto found = std::find(team->Players.begin(), team->Players.end(), m_PlayerId);
    if (found == team->Players.end())
        return false;
    // Only the roster entry goes. The golfer's record in the career stays, with his home team and
    // active status.
    team->Players.erase(found);
    return true;
}

void TeamTourCommand::TeamAddToLadder() {
    CareerData* c = SelectedCareer();
    // A team enters at the bottom and at most once, since a second entry would give it two places
    // while LadderPos reports only the first.
    if (TeamAt(c, m_TeamId) && LadderPos(c, m_TeamId) < 0)
        c->Ladder.push_back(m_TeamId);
}

int TeamTourCommand::TeamGetLadderPos() {
    return LadderPos(SelectedCareer(), m_TeamId);
}

int TeamTourCommand::TeamGetLadderPos(int team) {
    return LadderPos(SelectedCareer(), team);
}

int TeamTourCommand::TeamGetPurseBalance() {
    engine::CareerTeam* team = SelectedTeam();
    return team ? team->Purse : 0;
}

bool TeamTourCommand::TeamIsBankrupt() {
    engine::CareerTeam* team = SelectedTeam();
    // An empty purse of exactly 0 is not bankrupt; only debt is.
    return team && team->Purse < 0;
}

int TeamTourCommand::TeamGetCohesion() {
    engine::CareerTeam* team = SelectedTeam();
    return team ? team->Cohesion : 0;
}

void TeamTourCommand::TeamSetCohesion(int cohesion) {
    if (engine::CareerTeam* team = SelectedTeam())
        team->Cohesion = std::clamp(cohesion, 0, MaxCohesion);
}

int TeamTourCommand::TeamMaxCohesion() {
    return MaxCohesion;
}

int TeamTourCommand::GetTeamChangeCohesion() {
    return CohesionChange;
}

bool TeamTourCommand::TeamHasScrubPlayer() {
    CareerData* c = SelectedCareer();
    engine::CareerTeam* team = TeamAt(c, m_TeamId);
    return team && std::any_of(team->Players.begin(), team->Players.end(), [&](int id) {
               return c->Players[static_cast<std::size_t>(id)].Attributes < ScrubAttributes;
           });
}

int TeamTourCommand::TeamGetAssociatedEventId() {
    engine::CareerTeam* team = SelectedTeam();
    return team ? team->AssociatedEvent : -1;
}

bool TeamTourCommand::TeamEligibleForUpperChallenge(int team) {
    int own = TeamGetLadderPos();
    int other = TeamGetLadderPos(team);
    // The team above has the smaller index. From place 5 the teams at 4, 3 and 2 may be
    // challenged, but not the one at 1, which is 4 places away. Both teams must be on the ladder.
    return own >= 0 && other >= 0 && other < own && own - other <= ChallengeReach;
}

bool TeamTourCommand::TeamEligibleForLowerChallege(int team) {
    int own = TeamGetLadderPos();
    int other = TeamGetLadderPos(team);
    // The mirror of the upper challenge: from place 5 the teams at 6, 7 and 8 are within reach.
    return own >= 0 && other >= 0 && other > own && other - own <= ChallengeReach;
}

void TeamTourCommand::TeamPlayerSetHomeTeamId() {
    CareerData* c = SelectedCareer();
    if (CareerGolfer* golfer = engine::careerrec::GolferAt(c, m_PlayerId); golfer && TeamAt(c, m_TeamId))
        golfer->HomeTeam = m_TeamId;
}

// Records the entry and changes the purse together. The cost is added with its sign, so spending
// must be passed as a negative number: -500 on a purse of 200 leaves -300, and the team is
// bankrupt.
void TeamTourCommand::TeamFinanceAddEntry(const char* description, int cost) {
    CareerData* c = SelectedCareer();
    engine::CareerTeam* team = TeamAt(c, m_TeamId);
    // With 8192 entries the call does nothing at all: the purse stays unchanged too, so that it
    // does not drift from the records.
    if (!team || team->Finances.size() >= 8192)
        return;
    engine::FinanceRecord record;
    // Reads at most 255 characters, so a longer text is cut; a null description becomes an empty
    // one.
    record.Description = description ? std::string(description, strnlen(description, 255)) : std::string();
    record.Cost = cost;
    int m = 0, d = 0, y = 0;
    if (GetCareerPlayerInstance())
        GetCareerPlayerInstance()->GetCurrentDate(m, d, y);
    if (m < 1 || d < 1 || y < 1) {
        // A golfer with no career date of his own yet (a team just founded): the entry is dated
        // on the tour's calendar, the day of its next event to play (else its last event).
        m = d = y = 0;
        // Packs a date into one number that sorts like the calendar: 15 March 2004 becomes
        // 20040315.
        const auto DateOf = [](const CareerEvent& e) { return e.Year * 10000 + e.Month * 100 + e.Day; };
        const CareerEvent* dated = nullptr;
        if (c) {
            for (const CareerEvent& event : c->Events) {
                const bool open = event.Status != TournamentStatus_Completed;
                const bool datedOpen = dated && dated->Status != TournamentStatus_Completed;
                // An event without a month or year cannot date an entry. A missing day is let
                // through and becomes the 1st below.
                if (event.Month < 1 || event.Year < 1)
                    continue;
                // An open event beats a completed one; among open events the earliest wins, among
                // completed ones the latest. With completed events on 5 March and 2 April and open
                // ones on 1 June and 9 May, the entry gets 9 May. On equal dates the one first in
                // the list stays.
                if (!dated || (open && !datedOpen) ||
                    (open == datedOpen && (open ? DateOf(event) < DateOf(*dated) : DateOf(event) > DateOf(*dated))))
                    dated = &event;
            }
        }
        // Without any dated event the three values stay 0, and the entry is stored with an empty
        // date.
        if (dated) {
            m = dated->Month;
            d = std::max(1, dated->Day);
            y = dated->Year;
        }
    }
    record.Date.Day = static_cast<BYTE>(d);
    record.Date.Month = static_cast<BYTE>(m);
    record.Date.Year = static_cast<WORD>(y);
    team->Finances.push_back(record);
    // The sum is made in 64 bits and clamped, so that a purse near the limits of int stops there
    // instead of overflowing.
    long long purse = static_cast<long long>(team->Purse) + cost;
    team->Purse = static_cast<int>(std::clamp<long long>(purse, INT_MIN, INT_MAX));
}

int TeamTourCommand::TeamNumFinanceRecords() {
    engine::CareerTeam* team = SelectedTeam();
    return team ? static_cast<int>(team->Finances.size()) : 0;
}

namespace {
// The pointer leads into the team's records and holds only until the next entry is added, which
// may move them.
const engine::FinanceRecord* FinanceAt(const engine::CareerTeam* team, int record) {
    return team && record >= 0 && static_cast<std::size_t>(record) < team->Finances.size()
               ? &team->Finances[static_cast<std::size_t>(record)]
               : nullptr;
}
} // namespace

int TeamTourCommand::TeamGetFinanceRecCost(int record) {
    const engine::FinanceRecord* r = FinanceAt(SelectedTeam(), record);
    return r ? r->Cost : 0;
}

const char* TeamTourCommand::TeamGetFinanceRecDescription(int record) {
    const engine::FinanceRecord* r = FinanceAt(SelectedTeam(), record);
    // The text belongs to the stored record; a caller that needs it beyond the next finance entry
    // must copy it.
    return r ? r->Description.c_str() : "";
}

cf_date TeamTourCommand::TeamGetFinanceRecDate(int record) {
    const engine::FinanceRecord* r = FinanceAt(SelectedTeam(), record);
    return r ? r->Date : cf_date();
}

int TeamTourCommand::NumTeams() {
    CareerData* c = SelectedCareer();
    return c ? static_cast<int>(c->Teams.size()) : 0;
}

int TeamTourCommand::NumTeamsInLadder() {
    CareerData* c = SelectedCareer();
    return c ? static_cast<int>(c->Ladder.size()) : 0;
}

int TeamTourCommand::GetTeamIdAtLadderPos(int position) {
    CareerData* c = SelectedCareer();
    // Places past either end give -1, which FindLowerTeamToChallenge relies on when the team
    // stands last.
    return c && position >= 0 && static_cast<std::size_t>(position) < c->Ladder.size()
               ? c->Ladder[static_cast<std::size_t>(position)]
               : -1;
}

NATIONALITY TeamTourCommand::GetTeamNationality(int team) {
    engine::CareerTeam* t = TeamAt(SelectedCareer(), team);
    return static_cast<NATIONALITY>(t ? t->Nationality : 0);
}

void TeamTourCommand::LadderFixedRandomization() {
    CareerData* c = SelectedCareer();
    if (!c)
        return;
    int own = -1;
    if (GetCareerPlayerInstance()) {
        // The search selects a team, so it runs on a copy and this command keeps its own
        // selection.
        TeamTourCommand probe(*this);
        own = LadderPos(c, probe.SelectTeamWithCareerPlayer());
    }
    // A Fisher-Yates shuffle of the places below the career golfer's team, from the career's
    // own seed: the same career always gets the same ladder.
    std::uint32_t state = c->LadderSeed;
    // The first place that may move. A career golfer's team that is missing from the ladder leaves
    // own at -1, so first is 0 and the whole ladder is shuffled.
    std::size_t first = static_cast<std::size_t>(own + 1);
    // Example with 5 teams and own at 1: first is 2, and i takes 5 and then 4. Place 4 swaps with
    // one of places 2 to 4, then place 3 with one of 2 to 3; places 0 and 1 stay. With fewer than
    // two teams below, the loop does not run.
    for (std::size_t i = c->Ladder.size(); i > first + 1; --i) {
        // The 32-bit state wraps by design, which keeps the sequence the same on every machine. It
        // is a local copy: the career's seed is not advanced.
        state = state * 1664525u + 1013904223u;
        // The lowest 8 bits are dropped because in a generator of this kind they repeat in short
        // cycles. The remainder lies from 0 to i - first - 1, so j never falls above first on the
        // ladder and may equal i - 1, which leaves the team in place.
        std::size_t j = first + (state >> 8) % (i - first);
        std::swap(c->Ladder[i - 1], c->Ladder[j]);
    }
}

int TeamTourCommand::FindLowerTeamToChallenge() {
    int own = TeamGetLadderPos();
    return own >= 0 ? GetTeamIdAtLadderPos(own + 1) : -1;
}

int TeamTourCommand::PlayerGetActiveStatus() {
    CareerGolfer* g = SelectedGolfer();
    return g ? g->Active : 0;
}

void TeamTourCommand::PlayerSetActiveStatus(int status) {
    if (CareerGolfer* g = SelectedGolfer())
        g->Active = status;
}

int TeamTourCommand::PlayerGetControlType() {
    CareerGolfer* g = SelectedGolfer();
    return g ? g->ControlType : 0;
}

void TeamTourCommand::PlayerSetControlType(int type) {
    if (CareerGolfer* g = SelectedGolfer())
        g->ControlType = type;
}

DWORD TeamTourCommand::PlayerGetAttributes() {
    CareerGolfer* g = SelectedGolfer();
    // The flag is reported while the golfer is still locked; after PlayerUnlock the answer is 0,
    // the same as for no golfer.
    return g && !g->Unlocked ? PlayerAttribute_Unlockable : 0;
}

int TeamTourCommand::PlayerGetCost() {
    CareerGolfer* g = SelectedGolfer();
    return g ? g->Cost : 0;
}

int TeamTourCommand::PlayerGetHomeTeamId() {
    CareerGolfer* g = SelectedGolfer();
    return g ? g->HomeTeam : -1;
}

void TeamTourCommand::PlayerReturnToHomeTeam() {
    CareerData* c = SelectedCareer();
    CareerGolfer* g = engine::careerrec::GolferAt(c, m_PlayerId);
    // The home team must exist before any roster is touched; otherwise the golfer would be taken
    // off his teams with nowhere to go.
    if (!g || !TeamAt(c, g->HomeTeam))
        return;
    for (std::size_t t = 0; t < c->Teams.size(); ++t) {
        auto& players = c->Teams[t].Players;
        // The home roster is skipped so that a golfer already there keeps his position, which
        // decides who is fielded in EventTeamSetActivePlayers.
        if (static_cast<int>(t) != g->HomeTeam)
            players.erase(std::remove(players.begin(), players.end(), m_PlayerId), players.end());
    }
    auto& home = c->Teams[static_cast<std::size_t>(g->HomeTeam)].Players;
    if (std::find(home.begin(), home.end(), m_PlayerId) == home.end())
        home.push_back(m_PlayerId);
}

void TeamTourCommand::PlayerSetLastTeam(int team) {
    CareerData* c = SelectedCareer();
    CareerGolfer* g = engine::careerrec::GolferAt(c, m_PlayerId);
    // -1 is accepted to clear the entry; any other id must be an existing team, or the old value
    // stays.
    if (g && (team == -1 || TeamAt(c, team)))
        g->LastTeam = team;
}

void TeamTourCommand::PlayerGetPicPath(std::string& path) {
    CareerGolfer* g = SelectedGolfer();
    path = g ? g->PicPath : std::string();
}

void TeamTourCommand::PlayerUnlock() {
    if (CareerGolfer* g = SelectedGolfer())
        g->Unlocked = true;
}

bool TeamTourCommand::ShouldRemovePlayer() {
    CareerGolfer* g = SelectedGolfer();
    // True for a golfer who is not fielded and whose home is another team, or who has no home team
    // at all.
    return g && g->Active == 0 && g->HomeTeam != m_TeamId;
}

int TeamTourCommand::EventGetTeamOpponent() {
    CareerEvent* e = SelectedEvent();
    return e ? e->TeamOpponent : -1;
}

void TeamTourCommand::EventReset(int event) {
    CareerEvent* e = engine::careerrec::EventAt(SelectedCareer(), event);
    if (!e)
        return;
    // Puts the event back to before its first round; rounds are counted from 1. Teams are not
    // touched, so their booked verdict remains, and when the event is played again the new verdict
    // replaces it if it is still the last one booked.
    e->Status = TournamentStatus_NotStarted;
    e->CurrentRound = 1;
    e->Results.clear();
    e->StrokeScores = false;
    e->SuddenDeath = false;
    e->ExpWon = 0;
    e->TrophyShown = false;
    for (CareerRound& round : e->Rounds)
        round.Completed = false;
}

void TeamTourCommand::EventAbort() {
    CareerData* c = SelectedCareer();
    if (!c || !engine::careerrec::EventAt(c, c->CurrentEvent))
        return;
    // The reset needs CurrentEvent, so that is cleared only at the end. The event dropped is the
    // career's current one, which need not be the one this command has selected.
    EventReset(c->CurrentEvent);
    if (engine::CareerTeam* team = TeamAt(c, m_TeamId))
        team->AssociatedEvent = -1;
    c->CurrentEvent = -1;
}

void TeamTourCommand::EventTeamSetActivePlayers() {
    // The team fields as many golfers as the selected event plays a side (four at most; four
    // without an event), its first golfers.
    CareerData* c = SelectedCareer();
    engine::CareerTeam* team = TeamAt(c, m_TeamId);
    if (!team)
        return;
    // As many golfers as the selected event plays a side (four at most), the first in team order.
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    // 2 opponents field two golfers, 6 are cut to four, and 0 or no event also gives four.
    const std::size_t side = static_cast<std::size_t>(e && e->NumOpponents > 0 ? std::min(e->NumOpponents, MaxActivePlayers)
                                                                                 : MaxActivePlayers);
    // Sets the status of the whole roster, so golfers past the side are benched even when they
    // were active before. Roster order alone decides.
    for (std::size_t i = 0; i < team->Players.size(); ++i)
        c->Players[static_cast<std::size_t>(team->Players[i])].Active = i < side ? 1 : 0;
}

void TeamTourCommand::EventTeamHandleLoss(int player) {
    // The selected team loses the selected event; without a selection, the golfer's team.
    CareerData* c = SelectedCareer();
    engine::CareerTeam* t = TeamAt(c, m_TeamId);
    // The fallback uses the team whose roster holds the golfer, not his home team.
    if (!t)
        t = TeamAt(c, TeamOfGolfer(c, player));
    if (t)
        BookOutcome(*t, m_EventId, false);
}

void TeamTourCommand::EventTeamPlayerHandleWin(int player) {
    // The selected team wins the selected event against the team of the beaten golfer.
    CareerData* c = SelectedCareer();
    engine::CareerTeam* team = TeamAt(c, m_TeamId);
    if (!team)
        return;
    // The win counts even when the beaten golfer has no team; only the ladder move needs another
    // team to pass.
    BookOutcome(*team, m_EventId, true);
    const int beaten = TeamOfGolfer(c, player);
    if (beaten >= 0 && beaten != m_TeamId)
        MoveAbove(c, m_TeamId, beaten);
}

void TeamTourCommand::EventTeamWinTeammate(int player) {
    // The golfer joins the selected team; his home team stays the one he came from, so that he
    // can be sent back there and leaves when his home team is met again.
    CareerData* c = SelectedCareer();
    CareerGolfer* golfer = engine::careerrec::GolferAt(c, player);
    engine::CareerTeam* team = TeamAt(c, m_TeamId);
    if (!golfer || !team)
        return;
    // Has to be read before the rosters are cleared below, after which he would belong to no team.
    const int from = TeamOfGolfer(c, player);
    golfer->LastTeam = from >= 0 ? from : golfer->HomeTeam;
    if (golfer->HomeTeam < 0)
        golfer->HomeTeam = from;
    // Taking him off every roster, the selected team's included, leaves the push below as his only
    // entry. Example: team 1 wins a golfer of team 4 whose home is 4: LastTeam and HomeTeam are
    // both 4, and only team 1 lists him.
    for (auto& other : c->Teams)
        other.Players.erase(std::remove(other.Players.begin(), other.Players.end(), player), other.Players.end());
    team->Players.push_back(player);
}

void TeamTourCommand::EventTeamWinTiePurse() {
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    engine::CareerTeam* team = TeamAt(c, m_TeamId);
    // Half the purse in whole units: 5001 pays 2500. Nothing marks the event as paid, so this must
    // be called once for a tie.
    if (e && team)
        team->Purse = static_cast<int>(std::clamp<long long>(static_cast<long long>(team->Purse) + e->Purse / 2,
                                                             INT_MIN, INT_MAX));
}

bool TeamTourCommand::EventTeamPlayerCheckTrophies(CareerPlayer* player) {
    CareerEvent* e = SelectedEvent();
    // A trophy is due only for first place in a completed event that has a valid trophy and has
    // not been through here before.
    if (!player || !e || e->Status != TournamentStatus_Completed || e->TrophyShown || e->Trophy < 0 ||
        e->Trophy >= engine::careerrec::NoTrophy || PlayerResultsPosition() != 1)
        return false;
    // Set before asking whether the golfer already owns the trophy, so the event is settled in
    // both cases and later calls return false at once.
    e->TrophyShown = true;
    TROPHIES trophy = static_cast<TROPHIES>(e->Trophy);
    if (player->WonTrophy(trophy))
        return false;
    player->AwardTrophy(trophy);
    return true;
}

void TeamTourCommand::StorePlayerResultsPosition() {
    if (CareerData* c = SelectedCareer())
        c->StoredPosition = PlayerResultsPosition();
}

int TeamTourCommand::RetrieveStoredPlayerResultsPosition() {
    CareerData* c = SelectedCareer();
    return c ? c->StoredPosition : -1;
}

void TeamTourCommand::ClearStoredPlayerResultsPosition() {
    if (CareerData* c = SelectedCareer())
        c->StoredPosition = -1;
}

int TeamTourCommand::GetLastExpPointsWon() {
    engine::CareerTeam* team = SelectedTeam();
    return team ? team->LastExp : 0;
}

int TeamTourCommand::GetNumConsecutiveLosses() {
    engine::CareerTeam* team = SelectedTeam();
    return team ? team->ConsecutiveLosses : 0;
}

int TeamTourCommand::GetNumEventsPlayed() {
    engine::CareerTeam* team = SelectedTeam();
    return team ? team->EventsPlayed : 0;
}

void TeamTourCommand::SelectLastCompletedEvent() {
    CareerCommand::SelectLastCompletedEvent();
}

int TeamTourCommand::GetExpPointsWon() {
    return CareerCommand::GetExpPointsWon();
}

int TeamTourCommand::EventBegin() {
    if (!BeginSelectedEvent())
        return 0;
    CareerData* c = SelectedCareer();
    // The event is tied to the team that plays it, which may differ from the selected one.
    // IsEventCompleted can find the team through this link when the career golfer has none.
    if (engine::CareerTeam* team = TeamAt(c, PlayingTeam(c, engine::careerrec::EventAt(c, m_EventId), m_TeamId)))
        team->AssociatedEvent = m_EventId;
    // Saved after the link is made, so that the stored career knows which team is in the event.
    SaveToFile();
    return 1;
}

int TeamTourCommand::EventFinish() {
    if (!CareerCommand::EventFinish())
        return 0;
    // The team that played the event books its win or loss; a winner moves above the team it
    // beat on the ladder and keeps the purse. The opponent's data (its own associated event)
    // stays as it was, whichever team the command has selected.
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    const int playing = PlayingTeam(c, e, m_TeamId);
    engine::CareerTeam* team = TeamAt(c, playing);
    // Still a success: the event itself has been finished above, there is just no team to book it
    // for.
    if (!c || !e || !team)
        return 1;
    team->LastExp = e->ExpWon;
    // A link to some other event is left alone.
    if (team->AssociatedEvent == m_EventId)
        team->AssociatedEvent = -1;
    // The team wins when any of its golfers is placed first; second place or no place at all is
    // booked as a loss.
    const bool won = TeamBestPosition(c, e, playing) == 1;
    BookOutcome(*team, m_EventId, won);
    if (won) {
        team->Purse = static_cast<int>(std::clamp<long long>(static_cast<long long>(team->Purse) + e->Purse, INT_MIN, INT_MAX));
        // Does nothing when the winner already stood higher or the event names no opponent, as -1
        // is never found on the ladder.
        MoveAbove(c, playing, e->TeamOpponent);
    }
    return 1;
}

int TeamTourCommand::RoundFinish() {
    return CareerCommand::RoundFinish();
}

bool TeamTourCommand::IsModeCompleted() {
    CareerData* c = SelectedCareer();
    TeamTourCommand probe(*this); // leaves this command's selection alone
    int team = probe.SelectTeamWithCareerPlayer();
    // The mode is won once the career golfer's team holds the top place of the ladder.
    return c && team >= 0 && LadderPos(c, team) == 0;
}

bool TeamTourCommand::IsRoundInProgress() {
    return CareerCommand::IsRoundInProgress();
}

bool TeamTourCommand::IsEventCompleted() {
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    if (!c || !e)
        return false;
    if (e->Status == TournamentStatus_Completed)
        return true;
    if (!CareerCommand::IsEventCompleted())
        return false;
    // A team match is one match a golfer in the last round: it is over once the career golfer's
    // team has played as many as the event has opponents.
    int team = TeamOfGolfer(c, GetCareerPlayerInstance() ? engine::careerrec::FindGolfer(c, GetCareerPlayerInstance()->GetName()) : -1);
    // Without a team for the career golfer, takes the first team tied to this event; the loop ends
    // as soon as one is found.
    for (std::size_t t = 0; team < 0 && t < c->Teams.size(); ++t)
        if (c->Teams[t].AssociatedEvent == m_EventId)
            team = static_cast<int>(t);
    // With no number of opponents or no team to count, the general test passed above decides
    // alone.
    if (e->NumOpponents <= 0 || team < 0)
        return true;
    const std::size_t last = e->Rounds.size() - 1;
    int played = 0;
    for (int id : c->Teams[static_cast<std::size_t>(team)].Players) {
        const CareerGolfer* golfer = engine::careerrec::GolferAt(c, id);
        const CareerResult* result = engine::careerrec::ResultOf(e, id);
        // A golfer has played when he is active and has strokes in the last round; a result list
        // too short to reach that round counts as not played.
        if (golfer && golfer->Active != 0 && result && last < result->Strokes.size() && result->Strokes[last] > 0)
            ++played;
    }
    // With 4 opponents and three golfers scored the event is still open; the fourth score
    // completes it.
    return played >= e->NumOpponents;
}

bool TeamTourCommand::IsEventDateValid(int month, int day, int) const {
    // The team tour has no calendar: any real date may be played.
    return month >= 1 && month <= 12 && day >= 0 && day <= 31;
}

int TeamTourCommand::PlayerResultsPosition() {
    // With a team selected: the best place of its golfers in the event.
    CareerData* c = SelectedCareer();
    CareerEvent* e = engine::careerrec::EventAt(c, m_EventId);
    engine::CareerTeam* team = TeamAt(c, m_TeamId);
    // Without a team the general rule for a single player applies.
    if (!team)
        return CareerCommand::PlayerResultsPosition();
    // Benched golfers count as well, as in TeamBestPosition; 0 means that none of them is placed.
    int best = 0;
    for (int id : team->Players) {
        CareerResult* result = engine::careerrec::ResultOf(e, id);
        if (result && result->Position > 0 && (best == 0 || result->Position < best))
            best = result->Position;
    }
    return best;
}

int TeamTourCommand::GetTravelCost(_GUID*, _GUID*, TourStatus) {
    return 0; // the team's purse pays no travel
}
