/*
 * Chooses the golfers for a team event and divides them into groups. LaunchCareerEvent holds the
 * event's command in m_TeamCommand while the base class launches, and the setup methods do nothing
 * or fall back when it is null. SetupPlayerList puts the player's side into the selection first
 * and the opponents after it. SetupPairings depends on that order and on equal sides, which
 * CheckGroupNumberValid tests beforehand.
 */
#include "career/TeamTourGameSetup.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "interfaces/CareerCommand.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Team.h"

namespace teamtoursetup {

// The control type that marks a member as played by a person: SetupTeamPlayers gives it to the
// player's golfer and makes other members who carry it human.
constexpr int SetupPersonType = 10;

// Accepts a name that can serve as a single Windows file name, at most 64 characters long.
bool PlainMemberName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 64)
        return false;
    return name.find_first_of("/\\:*?\"<>|") == std::string::npos;
}

} // namespace teamtoursetup

using namespace teamtoursetup;

TeamTourGameSetup::TeamTourGameSetup() = default;

// A command given here is usable without a launch; a later LaunchCareerEvent replaces it and
// leaves null behind.
TeamTourGameSetup::TeamTourGameSetup(TeamTourCommand* command, CareerPlayer* golfer) : m_TeamCommand(command) {
    SetEvent(command);
    SetGolfer(golfer);
}

TeamTourGameSetup::~TeamTourGameSetup() = default;

// Event ids move to the next tee in steps of five: 4 gives Tee_0, 5 gives Tee_1, 12 gives Tee_2,
// and 15 or more gives Tee_3. Negative ids also give Tee_0.
TeeType TeamTourGameSetup::TeeForEventId(int eventId) {
    if (eventId < 5)
        return Tee_0;
    if (eventId < 10)
        return Tee_1;
    if (eventId < 15)
        return Tee_2;
    return Tee_3;
}

// The count must first pass the general team check unchanged; some types of play then need a
// multiple of two or four. Six golfers can pass for type 2 but not for type 5.
bool TeamTourGameSetup::GroupNumberValid(int n, int typeOfPlay) {
    if (CTeam::PlayerNumbersValid(n, 0, false) != n)
        return false;
    switch (typeOfPlay) {
    case 2:
        return n % 2 == 0;
    case 5:
    case 8:
    case 10:
        return n % 4 == 0;
    default:
        return true;
    }
}

// An empty result means the name cannot be used, so callers must test for it before loading.
std::string TeamTourGameSetup::MemberFilePath(const char* name) {
    const std::string plain = name ? name : "";
    if (!PlainMemberName(plain))
        return std::string();
    return "Players\\TeamTour\\" + plain + ".plr";
}

bool TeamTourGameSetup::LaunchCareerEvent(bool simulate, CareerCommand* event, CareerPlayer* golfer, USERMODE mode,
                                          bool excludePlayer) {
    // The cast gives null for a null event as well as for a command of another kind, and either
    // one refuses the launch.
    m_TeamCommand = dynamic_cast<TeamTourCommand*>(event);
    if (!m_TeamCommand)
        return false;
    m_TeamCommand->SelectRound(m_TeamCommand->EventRoundReference(m_TeamCommand->EventCurrentRound()));
    const bool launched = CareerGameSetup::LaunchCareerEvent(simulate, event, golfer, mode, excludePlayer);
    // Cleared so that calls after the launch do not read a command that belongs to the caller.
    m_TeamCommand = nullptr;
    return launched;
}

TeeType TeamTourGameSetup::GetEventTee() {
    // Outside a launch there is no event to read: the career's own tee.
    if (!m_TeamCommand)
        return CareerGameSetup::GetEventTee();
    return TeeForEventId(m_TeamCommand->GetEventId());
}

// Adds nobody, as both sides are filled by SetupPlayerList.
void TeamTourGameSetup::SetupCupPlayers(bool) {}

// Adds the active members of one team to the selection and returns how many were added. The
// player's own golfer is neither added nor counted here. The team selected on entry is selected
// again at the end.
int TeamTourGameSetup::SetupTeamPlayers(int teamId) {
    CGameSettings* settings = Settings();
    if (!m_TeamCommand || !settings)
        return 0;
    const int remembered = m_TeamCommand->GetTeamId();
    m_TeamCommand->SelectTeam(teamId);
    int added = 0;
    const int count = m_TeamCommand->TeamGetNumPlayers();
    for (int j = 0; j < count; ++j) {
        if (!m_TeamCommand->SelectPlayer(m_TeamCommand->TeamGetPlayerId(j)))
            continue;
        const char* memberName = m_TeamCommand->PlayerName();
        const std::string name = memberName ? memberName : "";
        const bool isPlayer = name == GolferName();
        if (isPlayer)
            m_TeamCommand->PlayerSetControlType(SetupPersonType);
        // Comes before the status test, so inactive members and the player's golfer are recorded
        // too.
        m_TeamCommand->PlayerSetLastTeam(teamId);
        if (isPlayer || m_TeamCommand->PlayerGetActiveStatus() != 1)
            continue;
        const std::string path = MemberFilePath(name.c_str());
        auto* ref = new PlayerReference();
        if (path.empty() || !ref->LoadFile(path.c_str())) {
            TypedDebugStrings::GetInstance()->Log(30, "TeamTourGameSetup: no golfer file for %s\n", name.c_str());
            delete ref;
            continue;
        }
        // From here on the selection holds the reference; one whose file failed to load was
        // deleted above.
        settings->GetSelectedPlayers()->push_back(ref);
        ++added;
        if (m_TeamCommand->PlayerGetControlType() == SetupPersonType)
            ref->ChangeToHuman();
        else
            ref->ChangeToComputer();
    }
    m_TeamCommand->SelectTeam(remembered);
    return added;
}

void TeamTourGameSetup::SetupPlayerList(bool simulate) {
    CGameSettings* settings = Settings();
    if (!m_TeamCommand || !settings)
        return;
    if (simulate)
        m_SelectionOwned = true;
    m_TeamCommand->SelectTeamWithPlayer(GolferName());
    const int own = m_TeamCommand->GetTeamId();
    if (own >= 0)
        SetupTeamPlayers(own);
    // Taken from the selection's size and not from the returned count, because that count leaves
    // out the player's golfer. With him already in the selection and three members added, the side
    // is 4.
    m_PlayerSide = static_cast<int>(settings->GetSelectedPlayers()->size());
    const int opponent = m_TeamCommand->EventGetTeamOpponent();
    // SetupTeamPlayers goes back to the team it finds selected, so selecting the opponent here
    // keeps it selected afterwards, and SetupPairings counts its active golfers.
    m_TeamCommand->SelectTeam(opponent);
    m_OpponentSide = SetupTeamPlayers(opponent);
    // If the check fails the selection stays as it is, without groups.
    if (CheckGroupNumberValid())
        SetupPairings();
}

bool TeamTourGameSetup::CheckGroupNumberValid() {
    CGameSettings* settings = Settings();
    if (!settings)
        return false;
    const int n = static_cast<int>(settings->GetSelectedPlayers()->size());
    if (!GroupNumberValid(n, static_cast<int>(settings->TypeOfPlay())))
        return false;
    // The groups pair each golfer of the player's side with one of the opponent's: both sides
    // must field the same number, or team-mates would be grouped against each other.
    if (m_PlayerSide != m_OpponentSide || m_PlayerSide + m_OpponentSide != n) {
        TypedDebugStrings::GetInstance()->Log(30, "TeamTourGameSetup: sides of %d and %d golfers\n", m_PlayerSide,
                                              m_OpponentSide);
        return false;
    }
    return true;
}

// Hands out groups from the highest number down, following the order of the player's team. With
// four against four, groups of two and one golfer per side, selection entries 0 and 4 get group 3,
// 1 and 5 group 2, and 3 and 7 group 0.
void TeamTourGameSetup::SetupPairings() {
    CGameSettings* settings = Settings();
    if (!m_TeamCommand || !settings)
        return;
    PlayerReferenceArray& selection = *settings->GetSelectedPlayers();
    const int size = static_cast<int>(selection.size());
    const int active = m_TeamCommand->TeamGetNumActivePlayers();
    // Both lower limits of 1 matter: this one prevents a division by zero, the next keeps one
    // group when there are fewer golfers than a full group holds.
    const int maxGroup = std::max(1, settings->TypeOfPlayMaxGroupSize());
    int groups = std::max(1, size / maxGroup);

    TeamTourCommand own(*m_TeamCommand);
    own.SelectTeamWithPlayer(GolferName());
    own.SelectCurrentEvent();
    // Two people on the player's side: everyone plays in one group.
    const bool oneGroup = own.TeamGetNumActiveHumans() > 1;
    if (oneGroup)
        groups = 1;

    // A pairing of -1 means no group; whoever still has it after the loop is removed.
    for (PlayerReference* ref : selection)
        if (ref && ref->GetPlayer())
            ref->GetPlayer()->Pairing(-1);

    // Indices outside the selection are ignored, since the counters can run past its end.
    auto give = [&](int index, int pairing) {
        if (index >= 0 && index < size && selection[static_cast<std::size_t>(index)] &&
            selection[static_cast<std::size_t>(index)]->GetPlayer())
            selection[static_cast<std::size_t>(index)]->GetPlayer()->Pairing(pairing);
    };
    const int type = static_cast<int>(settings->TypeOfPlay());
    // The number of golfers each side sends into a group per step: all active ones for these two
    // types, otherwise the team size.
    const int per = (type == TypeOfPlay_Shootout || type == TypeOfPlay_SkillsCompetition) ? active : std::max(1, settings->TypeOfPlayTeamSize());
    // The opponents follow the player's side in the selection.
    int u = 0;
    int v = m_PlayerSide;
    int pairing = groups - 1;
    const int round = own.EventCurrentRound();
    const int members = own.TeamGetNumPlayers();
    for (int j = 0; j < members && pairing >= 0; ++j) {
        if (!own.SelectPlayer(own.TeamGetPlayerId(j)) || own.PlayerGetActiveStatus() != 1)
            continue;
        // The entries of a member who has finished the round are passed over and keep -1, but the
        // group number is still used up.
        if (own.PlayerResultsFinishedRound(round)) {
            ++u;
            ++v;
        } else {
            for (int k = 0; k < per; ++k) {
                give(u++, pairing);
                give(v++, pairing);
            }
        }
        if (!oneGroup)
            --pairing;
    }

    // Grouped golfers in the order of their groups; those left out leave the selection.
    PlayerReferenceArray kept;
    for (PlayerReference* ref : selection) {
        if (ref && ref->GetPlayer() && static_cast<int>(ref->GetPlayer()->Pairing()) >= 0)
            kept.push_back(ref);
        else
            delete ref;
    }
    // A stable sort keeps the player's side ahead of the opponents within each group.
    std::stable_sort(kept.begin(), kept.end(), [](PlayerReference* a, PlayerReference* b) {
        return static_cast<int>(a->GetPlayer()->Pairing()) < static_cast<int>(b->GetPlayer()->Pairing());
    });
    selection.assign(kept.begin(), kept.end());

    // Group 0 is watched when there is no local human; with several, the last one in the sorted
    // order decides.
    int watch = 0;
    for (PlayerReference* ref : selection)
        if (ref->GetPlayer()->IsLocalHuman())
            watch = ref->GetPlayer()->Pairing();
    settings->WatchGroup(watch);
}

void TeamTourGameSetup::LogSelectedPairings() {
    CGameSettings* settings = Settings();
    if (!settings)
        return;
    for (PlayerReference* ref : *settings->GetSelectedPlayers())
        if (ref && ref->GetPlayer())
            TypedDebugStrings::GetInstance()->Log(30, "%s(%d)\n", ref->GetPlayer()->GetName(),
                                                  static_cast<int>(ref->GetPlayer()->Pairing()));
}
