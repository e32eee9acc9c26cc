/*
 * Splits the selected golfers into playing groups while the page is entered, then accepts at once.
 * The pairing number in each CPlayer carries the result: Shuffle fills it with random values to
 * sort by, and Number replaces them with group indices. Single golfers are lifted out of the list
 * while the computer groups are expanded and sorted, and come back as one last group. OnAccept
 * sends the result from the host and prepares the golfers for the round.
 */
#include "setup/PairingShell.h"

#include <algorithm>
#include <cstring>

#include "app/ScreenIds.h"
#include "interfaces/AIAbility.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Strings.h"
#include "setup/WhosPlayingShell.h"

namespace {

bool IsPairingHuman(const CPlayer* golfer) {
    // Humans on other machines count too; remote computer golfers do not. Null gives false.
    return golfer && (golfer->IsLocalHuman() || (golfer->IsRemote() && !golfer->IsRemoteAIGolfer()));
}

bool IsCareerEvent(CGameSettings* settings) {
    CareerCommand career(0);
    return settings->UserMode() == UserMode_Career && career.IsValidCareer();
}

// A command on the career's current event: the one the launch of this round made current.
void SelectCurrentCareerEvent(CareerCommand& career) { career.Select(0); }

// Cups and multi-round matches are played as matches between two sides, in the order the
// career set-up gave their field.
bool IsCareerMatchEvent(CareerCommand& career) {
    return career.EventIsMultiRoundMatchFormat() || career.EventIsCupPlayFormat();
}

} // namespace

// Tries each size from lo to hi. With 10 golfers, no teams and sizes 2 to 4, size 3 leaves one
// over and is skipped, so the answer is 4; with 9 golfers, 2 and 4 leave one over and the answer
// is 3.
int PairingGroupSize(int golfers, int teamSize, int localHumans, int minimum, int maximum) {
    const int t = std::max(teamSize, 1);
    // Rounds the local humans up to whole teams: 3 humans in teams of 2 need a group of 4.
    const int b = (localHumans + t - 1) / t * t;
    const int lo = std::max(minimum, b);
    const int hi = std::min(maximum, std::max(std::min(golfers, 8), b));
    int best = 0, smallest = 0;
    for (int s = std::max(lo, 1); s <= hi; ++s) {
        if (s % t != 0)
            continue;
        const int rest = golfers % s;
        // A last group that is not full must still reach the minimum; no remainder means there is
        // no such group.
        if (rest != 0 && rest < minimum)
            continue;
        if (!smallest)
            smallest = s;
        if (s <= 4)
            best = s;
    }
    // hi is used when no size passed: 5 golfers in teams of 2 with minimum and maximum 4 leave one
    // over, yet get 4. Sizes under 2, as with no golfers, become 1.
    const int size = best ? best : smallest ? smallest : hi;
    return size < 2 ? 1 : size;
}

CPairingShell::CPairingShell(CShell* owner) : CGameScreen(owner, CRect(0, 0, 800, 600)) {
    CSystemCommand system;
    m_Settings = system.GetGameSettings();
    m_TeamSize = m_Settings ? m_Settings->TypeOfPlayTeamSize() : 1;
    SetExitCode(Screen_BeginRound);
}

CPairingShell::~CPairingShell() = default;

int CPairingShell::QueryAtPoint(POINT, int) { return 0; }

bool CPairingShell::IsHost() {
    if (!m_Settings || !m_Settings->IsRemoteGame())
        return false;
    NetworkCommand network;
    // This machine is the host when the host's id equals the client id asked for with -1.
    return network.GetHostId() == network.GetClientId(-1);
}

// Gives each block of team size one shared random value when teams stay together, so the sort
// keeps partners side by side. Blocks are counted from the end: four golfers in teams of 2 make
// 2-3 and 0-1.
void CPairingShell::Shuffle(PlayerReferenceArray* players) {
    const int unit = m_TeamsTogether ? std::max(m_TeamSize, 1) : 1;
    for (int end = static_cast<int>(players->size()); end > 0; end -= unit) {
        const int value = random(32767);
        for (int i = std::max(end - unit, 0); i < end; ++i)
            if ((*players)[i] && (*players)[i]->GetPlayer())
                (*players)[i]->GetPlayer()->Pairing(value);
    }
    PlayerReference::SortByPairing(players);
}

void CPairingShell::Number(PlayerReferenceArray* players) {
    const int size = std::max(m_GroupSize, 1);
    // Integer division makes the groups: with size 4, places 0 to 3 get 0 and places 4 to 7 get 1.
    // An empty entry still uses up a place.
    for (int i = 0; i < static_cast<int>(players->size()); ++i)
        if ((*players)[i] && (*players)[i]->GetPlayer())
            (*players)[i]->GetPlayer()->Pairing(i / size);
}

void CPairingShell::Enter() {
    if (!m_Settings) {
        CGolfShell::Enter();
        OnAccept();
        return;
    }
    PlayerReferenceArray* selected = m_Settings->GetSelectedPlayers();
    for (PlayerReference* entry : *selected) {
        CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
        if (!golfer)
            continue;
        if (IsPairingHuman(golfer)) {
            if (golfer->IsLocalHuman())
                ++m_LocalHumans;
        } else if (auto* group = dynamic_cast<AIGroup*>(golfer); group && golfer->IsAIGroup()) {
            // Members are loaded now because the duplicate check below walks the group lists.
            if (group->GetGroupList().empty())
                group->LoadPlayers();
        }
    }
    const bool host = IsHost();
    // A network client, a team tour and a round that is not a new game keep the pairings they
    // already have, unless this machine is the host.
    const bool recompute =
        (m_Settings->NewGame() && m_Settings->UserMode() != UserMode_TeamTour && !m_Settings->IsRemoteGame()) || host;
    if (!recompute) {
        CGolfShell::Enter();
        OnAccept();
        return;
    }
    if (host) {
        // Sorting comes before the reset, so the old pairings survive as the order of the list.
        PlayerReference::SortByPairing(selected);
        for (PlayerReference* entry : *selected)
            if (entry && entry->GetPlayer())
                entry->GetPlayer()->Pairing(0);
    }
    // Group members who are also selected on their own leave their group.
    for (PlayerReference* entry : *selected) {
        auto* group = entry ? dynamic_cast<AIGroup*>(entry->GetPlayer()) : nullptr;
        if (!group || !group->IsAIGroup())
            continue;
        PlayerReferenceArray& list = group->GetGroupList();
        for (auto it = list.begin(); it != list.end();) {
            const char* name = *it && (*it)->GetPlayer() ? (*it)->GetPlayer()->GetName() : "";
            const bool alsoSelected = std::any_of(selected->begin(), selected->end(), [&](PlayerReference* other) {
                return other && other->GetPlayer() && !other->GetPlayer()->IsAIGroup() &&
                       CompareNoCase(other->GetPlayer()->GetName(), name) == 0;
            });
            if (alsoSelected) {
                // The reference is deleted together with its place in the group; the golfer stays
                // in through his own entry in the selected list.
                delete *it;
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Counted before the single golfers are lifted out below.
    const int golfers = ValidatePlayerNumbers(selected, true, false);

    const bool careerEvent = IsCareerEvent(m_Settings);
    bool matchEvent = false;
    if (careerEvent) {
        TourneyCommand tourney(0);
        SelectCurrentCareerEvent(tourney);
        matchEvent = IsCareerMatchEvent(tourney);
    }
    // A career match event lays its field out match by match (the player's match first), so each
    // game is one match: two sides of the team size.
    const int maxGroup = matchEvent ? std::min(2 * std::max(m_TeamSize, 1), m_Settings->TypeOfPlayMaxGroupSize())
                                    : m_Settings->TypeOfPlayMaxGroupSize();
    PlayerReferenceArray individuals;
    // In a match event just the first match is examined: teams of 2 look at four entries at most.
    // looked counts entries seen, since erasing shifts the ones that follow.
    const int examined = matchEvent ? maxGroup : static_cast<int>(selected->size());
    int looked = 0;
    for (auto it = selected->begin(); it != selected->end() && looked < examined;) {
        ++looked;
        if (*it && (*it)->GetPlayer() && (*it)->GetPlayer()->IsAIGroup()) {
            ++it;
            continue;
        }
        // The pointer is moved, not deleted; the end of Enter puts it back into the selected list.
        individuals.push_back(*it);
        it = selected->erase(it);
    }
    m_Settings->ExpandGroupReferences();
    // The golfer-count check refuses a match-play field of more than two, so a match event's
    // groups are its matches whatever the count.
    const int minGroup = m_Settings->TypeOfPlayMinGroupSize();
    m_GroupSize = matchEvent ? maxGroup : PairingGroupSize(golfers, m_TeamSize, m_LocalHumans, minGroup, maxGroup);

    bool sort = true;
    if (careerEvent) {
        CareerCommand career(0);
        SelectCurrentCareerEvent(career);
        if (career.EventSetPlayerScores() != 0)
            m_TeamsTogether = true;
        if (IsCareerMatchEvent(career))
            sort = false;
        for (auto it = selected->begin(); it != selected->end();) {
            CPlayer* golfer = *it ? (*it)->GetPlayer() : nullptr;
            const char* name = golfer ? golfer->GetName() : "";
            bool drop = static_cast<int>(career.GetPlayerEligibility(name, true)) != 4;
            // The size is read again for each golfer, so random drops stop once fewer than 81 are
            // left. A licensed pro's draw is from 14 instead of 7, which makes the zero that drops
            // him about half as likely.
            if (!drop && selected->size() >= 81 && career.EventCurrentRound() == 1 && !career.IsEventMajor())
                drop = random(PlayerReference::IsLicensedProName(name) ? 14 : 7) == 0;
            if (drop) {
                delete *it;
                it = selected->erase(it);
            } else {
                ++it;
            }
        }
    }
    if (sort) {
        // The random values are needed just for sorting; Number overwrites them with group indices
        // afterwards.
        Shuffle(selected);
        if (m_TeamsTogether)
            PlayerReference::SortByTeamScores(selected);
        else
            PlayerReference::SortByScores(selected);
        Number(selected);
    }
    CGolfShell::Enter();
    // Match events skipped the sorting block and get their group numbers here.
    Number(selected);

    // Starts at -1, so the single golfers become group 0 if nobody else is left. With eight others
    // in fours the highest is 1 and they become group 2.
    int highest = -1;
    for (PlayerReference* entry : *selected)
        if (entry && entry->GetPlayer())
            highest = std::max(highest, entry->GetPlayer()->Pairing());
    if (!individuals.empty()) {
        for (PlayerReference* entry : individuals) {
            if (entry && entry->GetPlayer())
                entry->GetPlayer()->Pairing(highest + 1);
            selected->push_back(entry);
        }
        m_Settings->WatchGroup(highest + 1);
    } else {
        m_Settings->WatchGroup(-1);
    }
    OnAccept();
}

bool CPairingShell::OnAccept() {
    if (m_Settings) {
        if (IsHost()) {
            NetworkCommand network;
            // The list goes out before the settings, because a waiting client moves on to the
            // pairings as soon as the settings arrive.
            network.SendPlayerList(-1);
            network.SendGameSettings(-1);
        }
        if (m_Settings->Holes72() < 2) {
            PlayerReferenceArray* selected = m_Settings->GetSelectedPlayers();
            for (int i = static_cast<int>(selected->size()) - 1; i >= 0; --i) {
                CPlayer* golfer = (*selected)[i] ? (*selected)[i]->GetPlayer() : nullptr;
                if (!golfer)
                    continue;
                // Stands one hole before the first: a round from hole 10 starts with 9. A resumed
                // position is left alone.
                if (!m_Settings->UseResumePosition())
                    golfer->RunningHoleNumber(m_Settings->FirstHoleNumber() - 1);
                golfer->SetMulligansLeft(m_Settings->IsPracticeTypeGame() ? -1 : m_Settings->MulligansAllowed());
                const int play = m_Settings->TypeOfPlay();
                // Winnings start at 0 where money is played for, and at -1 elsewhere, which keeps
                // "no money game" apart from "nothing won yet".
                golfer->SetWinnings(play == TypeOfPlay_Skins || play == TypeOfPlay_SkillsCompetition ||
                                            m_Settings->SideBets()
                                        ? 0
                                        : -1);
                if (golfer->IsAIGolfer())
                    if (auto* ai = dynamic_cast<AIGolfer*>(golfer))
                        ai->GetAIAbility()->InitNewRound();
            }
        }
    }
    return CDialogScreen::OnAccept();
}

bool CPairingShell::OnCancel() {
    CErrorCommand error;
    // Refusing the question returns false before the exit code changes, so the one set in the
    // constructor still stands.
    if (!error.ReallyQuit(false, false, false))
        return false;
    SetExitCode(Screen_MainMenu);
    return CDialogScreen::OnCancel();
}
