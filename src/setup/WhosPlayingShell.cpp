/*
 * Prepares the available and chosen golfers for the selection page, checks the choice and decides
 * which screen follows. Enter edits the game settings' own two lists: computer-golfer groups are
 * set aside, the user's golfer goes first, double entries are dropped and any overflow returns to
 * the available list. OnAccept counts the chosen golfers through ValidatePlayerNumbers, shows a
 * negative answer as a message and otherwise sets the exit code. Exit gives the groups back, and
 * the destructor does so if Exit never ran. The lists own plain pointers, so a handle taken out is
 * deleted or moved to another list, unless it is the kernel's own.
 */
#include "setup/WhosPlayingShell.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/ScreenIds.h"
#include "interfaces/DirectMouse.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Team.h"
#include "platform/Strings.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/TextIdLookup.h"
#include "shell/controls/ButtonShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

// Asks for the settings afresh on each call. Exit and RestoreGroups compare the answer with
// m_Settings to learn whether the stored pointer may still be used.
CGameSettings* WhosPlayingSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

bool IsThisMachineHost() {
    NetworkCommand network;
    return network.GetHostId() == network.GetClientId(-1);
}

// Names are compared without regard to case, so "Bob" and "BOB" are one golfer. Null entries,
// entries without a golfer and remote golfers do not match.
bool IsLocalNamesake(const PlayerReference* entry, const char* name) {
    return entry && entry->GetPlayer() && !entry->IsRemote() && CompareNoCase(entry->GetPlayer()->GetName(), name) == 0;
}

// Null when the root shell is missing or of another class, so callers test the result before
// sending a message.
CAppShell* RootApp() { return dynamic_cast<CAppShell*>(GetRootShell()); }

} // namespace

// Counts single golfers and group members apart, then answers how many may play: 0 or a negative
// value is a refusal, which PlayerCountRefusal and OnAccept turn into messages. With remove set it
// also deletes ineligible computer golfers and trims groups down to the allowed number; without it
// the lists stay untouched.
int ValidatePlayerNumbers(PlayerReferenceArray* players, bool remove, bool teams) {
    CGameSettings* settings = WhosPlayingSettings();
    if (!players || !settings)
        return 0;
    int singles = 0, members = 0;
    // Runs from the end, so erasing an entry does not shift those still to be visited. The member
    // loop inside does the same.
    for (int i = static_cast<int>(players->size()) - 1; i >= 0; --i) {
        PlayerReference* entry = (*players)[i];
        CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
        if (!golfer)
            continue;
        if (auto* group = dynamic_cast<AIGroup*>(golfer); group && golfer->IsAIGroup()) {
            PlayerReferenceArray& list = group->GetGroupList();
            for (int m = static_cast<int>(list.size()) - 1; m >= 0; --m) {
                PlayerReference* member = list[m];
                const bool marked = member && member->GetPlayer() && member->GetPlayer()->NotEligible();
                // An ineligible member is left out of the count even when remove is false and he
                // stays in the list.
                if (!marked) {
                    ++members;
                } else if (remove) {
                    delete member;
                    list.erase(list.begin() + m);
                }
            }
        } else if (auto* ai = dynamic_cast<AIGolfer*>(golfer); ai && golfer->IsAIGolfer()) {
            // A computer golfer without a group name counts as a single, whether eligible or not.
            // One with a group name counts as a member and can be removed when ineligible.
            if (ai->GetGroup()[0] == '\0') {
                ++singles;
            } else if (!golfer->NotEligible()) {
                ++members;
            } else if (remove) {
                delete entry;
                players->erase(players->begin() + i);
            }
        } else {
            ++singles;
        }
    }
    if (settings->IsPracticeGame() || settings->IsShotLessonsGame()) {
        const PlayerReference* first = players->empty() ? nullptr : players->front();
        // A practice or lesson game accepts exactly one entry, a local human. One human and one
        // computer golfer give singles == 2 and therefore 0.
        return members == 0 && singles == 1 && first && first->GetPlayer() && first->GetPlayer()->IsLocalHuman() ? 1
                                                                                                                : 0;
    }
    if (settings->IsRemoteGame()) {
        NetworkCommand network;
        network.Select(0);
        // A machine that is not the host gets its answer here, without the team rules, and one
        // place below the group size is its limit: with a size of 4, four singles give 3.
        if (network.GetHostId() != network.GetClientId(-1))
            return std::min(singles, settings->TypeOfPlayMaxGroupSize() - 1);
    }
    const int valid = CTeam::PlayerNumbersValid(singles, members, teams);
    if (remove && valid > 0) {
        // Only groups are trimmed, from the last one backwards; singles are left alone. With 2
        // singles, 10 members and 8 valid, the excess is 4: a last group of 3 goes whole, leaving
        // 1, and the group of 7 before it loses its last member.
        int excess = singles + members - valid;
        for (int i = static_cast<int>(players->size()) - 1; i >= 0 && excess > 0; --i) {
            PlayerReference* entry = (*players)[i];
            auto* group = entry ? dynamic_cast<AIGroup*>(entry->GetPlayer()) : nullptr;
            if (!group || !group->IsAIGroup())
                continue;
            PlayerReferenceArray& list = group->GetGroupList();
            const int count = static_cast<int>(list.size());
            if (count > excess) {
                while (excess > 0 && !list.empty()) {
                    delete list.back();
                    list.pop_back();
                    --excess;
                }
            } else {
                excess -= count;
                delete entry;
                players->erase(players->begin() + i);
            }
        }
    }
    return valid;
}

// Splits a negative count into a text and the number shown in it: -3 gives text 29242 with 3, and
// -14 gives 29243 with 4. Zero is not handled as a refusal here, so the caller must test for it
// first.
bool PlayerCountRefusal(int count, DWORD& textId, int& number) {
    if (count >= 0)
        return false;
    if (count >= -10) {
        textId = 29242;
        number = -count;
    } else {
        textId = 29243;
        number = -count - 10;
    }
    return true;
}

CWhosPlayingShell::CWhosPlayingShell(CShell* owner) : CPlayerSelectShell(owner, 29229, 29230) {}

CWhosPlayingShell::~CWhosPlayingShell() {
    // A page that never ran its exit still gives the groups back.
    RestoreGroups();
}

void CWhosPlayingShell::Enter() {
    if (m_Settings) {
        m_Available = m_Settings->GetAvailablePlayers();
        m_Chosen = m_Settings->GetSelectedPlayers();
        // Moves the group handles without copying them, so ownership passes to the set-aside array
        // until RestoreGroups. The iterator advances only when nothing was erased, since erase
        // already returns the next entry.
        auto setAside = [](PlayerReferenceArray* from, PlayerReferenceArray& to) {
            for (auto it = from->begin(); it != from->end();) {
                if (*it && (*it)->GetPlayer() && (*it)->GetPlayer()->IsAIGroup()) {
                    to.push_back(*it);
                    it = from->erase(it);
                } else {
                    ++it;
                }
            }
        };
        setAside(m_Available, m_SetAsideAvailable);
        setAside(m_Chosen, m_SetAsideChosen);
        // The order matters: with the user's golfer in front and double entries gone, the trimming
        // below takes golfers from the end of the line and does not count anyone twice.
        PutUserGolferFirst();
        KeepOfferedChoices();
        const int most = m_Settings->TypeOfPlayMaxGroupSize();
        while (static_cast<int>(m_Chosen->size()) > most) {
            // The same index is taken each time because the later entries move up. With a limit of
            // 4 and six chosen, the fifth and then the sixth go to the available list in that
            // order.
            m_Available->push_back((*m_Chosen)[most]);
            m_Chosen->erase(m_Chosen->begin() + most);
        }
    } else {
        // Without settings the page works on two empty lists, so the pointers are not null for the
        // code that follows.
        static PlayerReferenceArray none[2];
        m_Available = &none[0];
        m_Chosen = &none[1];
    }
    m_ChosenIndex = m_AvailableIndex = -1;
    CPlayerSelectShell::Enter();
    InitSelection();
    if (CAppShell* root = RootApp())
        root->DeliverSessionMessage(GM_WHOSPLAYINGCHANGED, reinterpret_cast<std::intptr_t>(this));
    SlideIn();
}

// Takes the user's golfer out of both lists, at most one entry from each, and puts one new handle
// at the head of the chosen list. Does nothing when the kernel has no golfer.
void CWhosPlayingShell::PutUserGolferFirst() {
    PlayerCommand command;
    PlayerReference* kernelRef = command.GetPlayerRefFromKernel(0);
    if (!kernelRef || !kernelRef->GetPlayer() || !m_Chosen || !m_Available)
        return;
    // A copy of the name, so the search does not depend on any handle deleted in the loop.
    const std::string name = kernelRef->GetPlayer()->GetName();
    for (PlayerReferenceArray* array : {m_Chosen, m_Available}) {
        for (auto it = array->begin(); it != array->end(); ++it) {
            if (IsLocalNamesake(*it, name.c_str())) {
                PlayerReference* entry = *it;
                array->erase(it);
                // The kernel's own handle is never the list's to delete.
                if (entry != kernelRef)
                    delete entry;
                break;
            }
        }
    }
    // In a network game the golfer is read from his file instead of being copied from the kernel's
    // handle.
    if (m_Settings && m_Settings->IsRemoteGame()) {
        std::string file;
        kernelRef->GetPlayer()->MakeFileName(file);
        auto* loaded = new PlayerReference();
        if (loaded->LoadFile(file.c_str()))
            m_Chosen->insert(m_Chosen->begin(), loaded);
        else
            delete loaded;
    } else {
        // The lists own their handles: the list gets a handle of its own on the golfer.
        m_Chosen->insert(m_Chosen->begin(), new PlayerReference(*kernelRef));
    }
}

// Keeps one line for each local golfer: the first chosen entry of a name stays, later ones go, and
// a matching entry in the available list is used up. It relies on the groups being set aside
// already, so that only single golfers are compared.
void CWhosPlayingShell::KeepOfferedChoices() {
    if (!m_Chosen || !m_Available)
        return;
    PlayerCommand command;
    PlayerReference* kernelRef = command.GetPlayerRefFromKernel(0);
    std::vector<std::string> kept;
    for (auto it = m_Chosen->begin(); it != m_Chosen->end();) {
        PlayerReference* entry = *it;
        CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
        // Remote golfers belong to the network game.
        if (!golfer || entry->IsRemote()) {
            ++it;
            continue;
        }
        const std::string name = golfer->GetName();
        const bool twice = std::any_of(kept.begin(), kept.end(), [&](const std::string& seen) {
            return CompareNoCase(seen.c_str(), name.c_str()) == 0;
        });
        if (twice) {
            if (entry != kernelRef)
                delete entry;
            it = m_Chosen->erase(it);
            continue;
        }
        kept.push_back(name);
        // A chosen golfer is not offered beside his line (the front end loads every golfer
        // again after a round); the chosen line takes the handle as the file has him now.
        auto offered = std::find_if(m_Available->begin(), m_Available->end(),
                                    [&](const PlayerReference* each) { return IsLocalNamesake(each, name.c_str()); });
        if (offered != m_Available->end()) {
            // The kernel's own handle is never the list's to delete.
            if (entry == kernelRef) {
                delete *offered;
            } else {
                delete entry;
                *it = *offered;
            }
            m_Available->erase(offered);
        }
        ++it;
    }
}

// Replaces the user's golfer in both lists with what his file holds. Each list loads its own
// handle, because each deletes what it holds.
void CWhosPlayingShell::ReloadUserGolfer() {
    PlayerCommand command;
    PlayerReference* kernelRef = command.GetPlayerRefFromKernel(0);
    if (!kernelRef || !kernelRef->GetPlayer() || !m_Chosen || !m_Available)
        return;
    const std::string name = kernelRef->GetPlayer()->GetName();
    std::string file;
    kernelRef->GetPlayer()->MakeFileName(file);
    for (PlayerReferenceArray* array : {m_Chosen, m_Available}) {
        for (auto it = array->begin(); it != array->end(); ++it) {
            if (!IsLocalNamesake(*it, name.c_str()))
                continue;
            // The copy from the file takes the golfer's place only when it loads.
            auto* loaded = new PlayerReference();
            if (loaded->LoadFile(file.c_str())) {
                if (*it != kernelRef)
                    delete *it;
                *it = loaded;
            } else {
                delete loaded;
            }
            break;
        }
    }
}

void CWhosPlayingShell::RestoreGroups() {
    if (m_GroupsRestored || !m_Available || !m_Chosen)
        return;
    // Set before any work, so that the destructor does nothing after Exit has returned the groups.
    m_GroupsRestored = true;
    // The engine's settings are gone when the program shuts down first: the groups go with them.
    if (!m_Settings || WhosPlayingSettings() != m_Settings) {
        // Here the two list pointers may point into settings that no longer exist, so they are not
        // touched; only the handles held by the page are deleted.
        for (PlayerReferenceArray* aside : {&m_SetAsideAvailable, &m_SetAsideChosen}) {
            for (PlayerReference* group : *aside)
                delete group;
            aside->clear();
        }
        return;
    }
    m_Available->insert(m_Available->end(), m_SetAsideAvailable.begin(), m_SetAsideAvailable.end());
    m_SetAsideAvailable.clear();
    // Only the available list is sorted again. Chosen groups are appended behind the chosen
    // golfers, whose order is kept.
    PlayerReference::SortByAlias(m_Available);
    m_Chosen->insert(m_Chosen->end(), m_SetAsideChosen.begin(), m_SetAsideChosen.end());
    m_SetAsideChosen.clear();
}

int CWhosPlayingShell::Exit() {
    // The pointers are compared before m_Settings is used, since it may be stale at shutdown. The
    // reload runs while the groups are still set aside, so the name search cannot meet one.
    if (m_Settings && WhosPlayingSettings() == m_Settings && !m_Settings->IsRemoteGame())
        ReloadUserGolfer();
    RestoreGroups();
    // Enter passes the page's address with this message; here null takes its place.
    if (CAppShell* root = RootApp())
        root->SendSessionMessage(GM_WHOSPLAYINGCHANGED, nullptr, false);
    return CPlayerSelectShell::Exit();
}

unsigned CWhosPlayingShell::Process() {
    // OnAccept adds this state when the user agrees to go on without golfers. The base class's
    // accept is called directly, so the checks in this class's OnAccept are not run a second time.
    if (GetState() == WhosPlayingState_SkipChecks) {
        SetExitCode(Screen_CourseSettings);
        CPlayerSelectShell::OnAccept();
    }
    return CPlayerSelectShell::Process();
}

int CWhosPlayingShell::QueryAtPoint(POINT, int) { return 0; }

// Returns the text id of the reason for refusal, or 0 when there is none, also for a null player.
// A group is judged only by whether the game is remote and never reaches the handicap test.
int CWhosPlayingShell::CheckPlayerEligible(CPlayer* player) {
    if (!player)
        return 0;
    if (player->IsAIGroup())
        return m_Settings && m_Settings->IsRemoteGame() ? 27496 : 0;
    // A handicap of 0 passes; only negative values are refused, and only while the game uses
    // handicaps.
    if (player->GetHandicap() < 0 && m_Settings && m_Settings->UseHandicap())
        return 29240;
    return 0;
}

void CWhosPlayingShell::AddForwardButton(int unused) {
    // Game type 7 gets a page button in the down state in place of the base class's forward
    // button.
    if (m_Settings && m_Settings->GameType() == 7) {
        if (CHighlightBtnShell* button = CreatePageButton(5, 0, 2, 1))
            button->SetButtonState(ButtonState_Down);
        return;
    }
    CFwdBkScreen::AddForwardButton(unused);
}

// The game's own control method decides first; only then are the chosen local humans asked for
// theirs. Reads m_Chosen without a null test, so Enter must have run.
bool CWhosPlayingShell::NeedsMissingJoystick() {
    if (!m_Settings || GlobalDirectMouseC::IsJoyStickConnected())
        return false;
    if (m_Settings->ControlMethod() == 4096)
        return true;
    for (PlayerReference* entry : *m_Chosen)
        if (entry && entry->GetPlayer() && entry->GetPlayer()->IsLocalHuman() &&
            entry->GetPlayer()->GetControlMethod(false) == 4096)
            return true;
    return false;
}

// Returns true only when the page is really accepted. Each refusal shows its message and leaves
// the page open for another try.
bool CWhosPlayingShell::OnAccept() {
    if (m_Accepted || m_Cancelled || !m_Settings)
        return false;
    // Saved before the checks, so the traits are kept even when the accept is then refused.
    if (m_CurrentPlayer)
        SaveSelectedPlayerTraits();
    CErrorCommand error;
    if (m_Settings->IsPracticeGame() && m_CurrentPlayer && m_CurrentPlayer->GetPlayer()) {
        const int refusal = CheckPlayerEligible(m_CurrentPlayer->GetPlayer());
        if (refusal != 0)
            error.Show(static_cast<DWORD>(refusal), 24000, MessageBoxStyle_OK);
    }
    // Called without remove, so a refused accept leaves the chosen list as it was.
    const int valid = ValidatePlayerNumbers(m_Chosen, false, true);
    const DWORD title = static_cast<DWORD>(GameTypeTextId(m_Settings->TypeOfPlay()));
    if (valid == 0) {
        error.Show(static_cast<DWORD>(29244), title, MessageBoxStyle_OK);
        return false;
    }
    if (m_Settings->GameType() == 7 && m_Chosen->empty()) {
        // Yes does not finish the accept here: it adds the state that Process acts on, and this
        // call still returns false.
        if (error.Show(static_cast<DWORD>(29237), title, MessageBoxStyle_YesNo) == MessageBoxResult_Yes)
            AddState(WhosPlayingState_SkipChecks);
        return false;
    }
    if (NeedsMissingJoystick()) {
        error.Show(static_cast<DWORD>(31537), static_cast<DWORD>(31536), MessageBoxStyle_OK);
        return false;
    }
    DWORD textId = 0;
    int number = 0;
    if (PlayerCountRefusal(valid, textId, number)) {
        std::string text;
        FormatTextId(text, textId, number);
        error.Show(text.c_str(), title, MessageBoxStyle_OK);
        return false;
    }
    // On a machine that is not the host, valid is capped one below the group size: with a size of
    // 4, four chosen golfers give 3 and are refused.
    if (m_Settings->IsRemoteGame() && static_cast<int>(m_Chosen->size()) > valid) {
        error.Show(static_cast<DWORD>(29239), title, MessageBoxStyle_OK);
        return false;
    }
    // A local game goes on to the course settings. In a network game the host goes to the
    // pairings, while the other machines wait for its set-up.
    if (!m_Settings->IsRemoteGame())
        SetExitCode(Screen_CourseSettings);
    else
        SetExitCode(IsThisMachineHost() ? Screen_Pairings : Screen_WaitForGameSetup);
    m_Settings->SaveDefaultSettings();
    CPlayerSelectShell::OnAccept();
    return true;
}

bool CWhosPlayingShell::OnBack() {
    if (m_Settings)
        m_Settings->SaveDefaultSettings();
    if (m_CurrentPlayer)
        SaveSelectedPlayerTraits();
    if (m_Settings && !m_Settings->IsRemoteGame()) {
        SetExitCode(m_Settings->IsPracticeTypeGame() ? Screen_MainMenu : Screen_GameSetup);
    } else if (!ConfirmLeave()) {
        // The user chose to stay: the base class's back step is skipped, though settings and
        // traits have been saved by now.
        return true;
    }
    return CPlayerSelectShell::OnBack();
}

bool CWhosPlayingShell::OnCancel() {
    if (!ConfirmLeave())
        return false;
    // Leaving a network game by cancel takes the base class's back step. Calling this class's
    // OnBack instead would ask for confirmation twice.
    if (m_Settings && m_Settings->IsRemoteGame())
        return CPlayerSelectShell::OnBack();
    return CPlayerSelectShell::OnCancel();
}
