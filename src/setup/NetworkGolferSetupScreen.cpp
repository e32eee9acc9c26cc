/*
 * Adapts the page that picks a round's golfers to a network game. Messages from the network keep
 * the golfer lists in step with the other machines: a new list refreshes the page, and a machine
 * that leaves takes its golfers with it or ends the game. Endings that aren't the player's choice
 * set m_ForcedLeave and queue the back command, so that ConfirmLeave goes without its question.
 * Accepting checks the course and the golfers first, and a machine that isn't the host then sends
 * its list to the host.
 */
#include "setup/NetworkGolferSetupScreen.h"

#include <algorithm>
#include <cstring>

#include "app/ScreenIds.h"
#include "interfaces/CourseChecker.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/PlayerRecords.h"
#include "platform/Input.h"
#include "round/NetworkSessionShell.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/GraphicListBoxShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {
constexpr int NetAnswer_Yes = 6; // a yes/no box's Yes
} // namespace

NetworkGolferSetupScreen::NetworkGolferSetupScreen() : CWhosPlayingShell(GetRootShell()) {}

NetworkGolferSetupScreen::~NetworkGolferSetupScreen() = default;

// Asks the network each time, unlike m_HostId, which keeps the id the host had when the page
// opened.
bool NetworkGolferSetupScreen::IsHost() { return m_Network.GetHostId() == m_Network.GetClientId(-1); }

void NetworkGolferSetupScreen::Enter() {
    CWhosPlayingShell::Enter();
    // Kept so that OnNetPlayerLeaving can tell whether the machine that left was the host.
    m_HostId = m_Network.GetHostId();
    // The host's start comes after this page: the waiting box knows it by what came since now.
    if (NetworkSessionShell* session = NetworkSessionShell::Current())
        session->NoteGolferPageOpened();
}

unsigned NetworkGolferSetupScreen::Process() {
    // The course is checked once, on machines other than the host, and only when both groups have
    // stopped sliding, so the message box doesn't come up in the middle of the animation. The flag
    // is set before the check so that it can't run a second time.
    if (!m_CourseChecked && !IsHost() && !m_ListGroupContainer.IsMoving() && !m_DetailGroup.IsMoving()) {
        m_CourseChecked = true;
        CourseInfoC* course = m_Settings ? m_Settings->GetCourseInfo() : nullptr;
        CErrorCommand error;
        if (!course || !error.IsCourseInfoValid(course, "Software\\Quorvane\\Verdanix\\Courses", "Filename")) {
            error.Show(static_cast<DWORD>(27475), static_cast<DWORD>(27459), MessageBoxStyle_OK);
            // Without the course this machine can't play, so it leaves the game at once. Returning
            // here skips the base's processing for a page that is closing.
            m_Network.LeaveGame();
            SetExitCode(Screen_RoundFinished);
            AddState(-1);
            return 0;
        }
    }
    return CWhosPlayingShell::Process();
}

void NetworkGolferSetupScreen::AddForwardButton(int unused) {
    if (IsHost()) {
        if (CHighlightBtnShell* button = CreatePageButton(5, 0, 2, 1))
            button->SetButtonState(ButtonState_Down);
        return;
    }
    CWhosPlayingShell::AddForwardButton(unused);
}

// The handlers' results aren't used: every message, handled or not, goes on to CDialogScreen.
bool NetworkGolferSetupScreen::OnMessage(MessageInput* input) {
    if (input) {
        switch (input->Code) {
        case GM_NET_PLAYERLIST:
            OnNetPlayerList(input);
            break;
        case GM_NET_PLAYERLEAVING:
            OnNetPlayerLeaving(input);
            break;
        case GM_NET_PLAYERLISTREFUSED:
            OnNetPlayerListRefused(input);
            break;
        default:
            break;
        }
    }
    return CDialogScreen::OnMessage(input);
}

bool NetworkGolferSetupScreen::OnNetPlayerList(MessageInput*) {
    // The engine has replaced the other machines' golfers: the one shown may be gone with them.
    const auto holds = [this](const PlayerReferenceArray* list) {
        // Only the pointers are compared. The golfer shown may already have been deleted, so
        // m_CurrentPlayer mustn't be followed here.
        return list && std::find(list->begin(), list->end(), m_CurrentPlayer) != list->end();
    };
    const bool shownGone = m_CurrentPlayer && !holds(m_Chosen) && !holds(m_Available);
    FillChosenList();
    if (shownGone) {
        // The new list may be shorter than the old index: with index 3 and two golfers left, the
        // details are cleared instead.
        if (m_Chosen && m_ChosenIndex >= 0 && m_ChosenIndex < static_cast<int>(m_Chosen->size()))
            ShowPlayer((*m_Chosen)[m_ChosenIndex]);
        else
            ClearCurrentPlayer();
    }
    return true;
}

bool NetworkGolferSetupScreen::OnNetPlayerListRefused(MessageInput*) {
    ClearCurrentPlayer();
    m_ForcedLeave = true;
    AddState(DialogCmd_Back);
    return true;
}

// What happens depends on who left. The loss of the host ends the game for everyone else. On a
// machine that isn't the host, any other departure just removes that machine's golfers. The host
// ends the game if the machine's presence is required, and otherwise gets a notice or, when some
// of its golfers were chosen, a question.
bool NetworkGolferSetupScreen::OnNetPlayerLeaving(MessageInput* input) {
    // The machine's id is the first 4 bytes of the packet's data: a packet too short to hold
    // them, or whose sizes disagree with its bytes, is ignored.
    const auto* packet = reinterpret_cast<const PacketCore*>(input ? input->Param : 0);
    if (!packet || !packet->IsConsistent() || packet->GetDataSize() < sizeof(std::int32_t))
        return false;
    std::int32_t id = 0;
    // The id is copied out byte by byte because the packet's data need not be aligned for a 32-bit
    // read.
    std::memcpy(&id, packet->GetData(), sizeof(id));
    if (id == m_HostId) {
        ClearCurrentPlayer();
        m_ForcedLeave = true;
        AddState(DialogCmd_Back);
        return true;
    }
    // Another player's golfers leave every page with him.
    if (!IsHost()) {
        RemoveMachinesGolfers(id);
        return false;
    }
    if (m_Network.IsPresenceRequired(id)) {
        m_ForcedLeave = true;
        AddState(DialogCmd_Back);
        return true;
    }
    bool hasGolfers = false;
    for (PlayerReference* entry : *m_Chosen)
        hasGolfers = hasGolfers || (entry && entry->GetPlayer() && entry->GetPlayer()->IsRemote() &&
                                    entry->GetPlayer()->GetRemoteID() == id);
    // A machine none of whose golfers are chosen takes nothing from the game: the host is told,
    // and its golfers leave the page.
    if (!hasGolfers) {
        char alias[64] = {};
        m_Network.GetPlayerAlias(alias, id);
        // The buffer starts zeroed and its last byte is forced to zero, so the text ends even if
        // the alias fills all 64 bytes. An empty alias is replaced by a general text below.
        alias[sizeof alias - 1] = '\0';
        std::string notice = alias[0] ? std::string(alias) : std::string();
        if (notice.empty())
            GetString(27436, notice);
        std::string left;
        GetString(27430, left);
        RemoveMachinesGolfers(id);
        CErrorCommand error;
        error.Show((notice + " " + left).c_str(), static_cast<DWORD>(27402), MessageBoxStyle_OK);
        return true;
    }
    std::string question;
    GetString(27437, question);
    CErrorCommand error;
    // Yes carries on without that machine's golfers; any other answer ends the game for the host
    // as well.
    if (error.Show(question.c_str(), static_cast<DWORD>(27402), MessageBoxStyle_YesNo) == NetAnswer_Yes) {
        RemoveMachinesGolfers(id);
    } else {
        m_ForcedLeave = true;
        AddState(DialogCmd_Back);
    }
    return true;
}

// Removes the first chosen remote golfer of the given machine, or of any machine for -1, and tells
// whether there was one. It stops after one because the removal changes the list being walked, so
// callers repeat it until it returns false.
bool NetworkGolferSetupScreen::RemoveRemotePlayer(int networkId) {
    if (!m_Chosen)
        return false;
    for (std::size_t i = 0; i < m_Chosen->size(); ++i) {
        PlayerReference* entry = (*m_Chosen)[i];
        CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
        if (!entry || !entry->IsRemote() || !golfer)
            continue;
        if (networkId != -1 && golfer->GetRemoteID() != networkId)
            continue;
        // RemoveHighlightedPlayer works on the highlighted line, so the highlight is moved to this
        // golfer first.
        m_ChosenIndex = static_cast<int>(i);
        RemoveHighlightedPlayer(false);
        return true;
    }
    return false;
}

// The result speaks for the chosen golfers alone; removing some only from the available list still
// returns false.
bool NetworkGolferSetupScreen::RemoveMachinesGolfers(int networkId) {
    bool chosen = false;
    while (RemoveRemotePlayer(networkId))
        chosen = true;
    if (!m_Available)
        return chosen;
    // One put among the available golfers (a page that had more than its group holds) goes too.
    bool available = false;
    for (auto it = m_Available->begin(); it != m_Available->end();) {
        CPlayer* golfer = *it ? (*it)->GetPlayer() : nullptr;
        if (golfer && golfer->IsRemote() && golfer->GetRemoteID() == networkId) {
            // The details are cleared before the delete, while the pointer is still good. The
            // erase then hands back the next position, so the loop doesn't step past a golfer.
            if (m_CurrentPlayer == *it)
                ClearCurrentPlayer();
            delete *it;
            it = m_Available->erase(it);
            available = true;
        } else {
            ++it;
        }
    }
    if (available) {
        // Positions have shifted, so the old highlight could now point at another golfer.
        m_AvailableIndex = -1;
        MoveFeaturedGolferFirst();
    }
    return chosen;
}

// Adds the owning machine's alias to a remote golfer's line, so "Ann" on a machine called "Den"
// reads "Ann (Den)". Local golfers and empty aliases keep the base text.
std::string NetworkGolferSetupScreen::ChosenLineText(PlayerReference* entry) {
    std::string text = CWhosPlayingShell::ChosenLineText(entry);
    CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
    if (!golfer || !golfer->IsRemote())
        return text;
    char owner[64] = {};
    m_Network.GetPlayerAlias(owner, golfer->GetRemoteID());
    owner[sizeof owner - 1] = '\0';
    return owner[0] ? text + " (" + owner + ")" : text;
}

bool NetworkGolferSetupScreen::ConfirmLeave() {
    if (!m_ForcedLeave) {
        CErrorCommand error;
        if (error.Show(static_cast<DWORD>(27403), static_cast<DWORD>(27402), MessageBoxStyle_YesNo) != NetAnswer_Yes)
            return false;
    }
    m_Network.LeaveGame();
    // The body is empty because the call in the condition does the work, taking out one remote
    // golfer each time until none is left.
    while (RemoveRemotePlayer(-1)) {
    }
    CShell* root = GetRootShell();
    // The exit is set only if the root shell doesn't already have that screen among its states.
    if (!root || root->FindState(Screen_RoundFinished, false) < 0)
        SetExitCode(Screen_RoundFinished);
    return true;
}

bool NetworkGolferSetupScreen::OnAccept() {
    if (IsAccepted() || IsCancelled() || !m_Settings)
        return false;
    CErrorCommand error;
    CourseInfoC* course = m_Settings->GetCourseInfo();
    CCourseChecker checker;
    if (!course || !checker.CourseExists(*course)) {
        error.SelectAnotherCourse(course ? course->GetName() : "");
        return false;
    }
    bool localHuman = false;
    // At least one person at this machine must be among the chosen golfers.
    for (PlayerReference* entry : *m_Chosen)
        localHuman = localHuman || (entry && entry->GetPlayer() && entry->GetPlayer()->IsLocalHuman());
    if (!localHuman) {
        error.Show(static_cast<DWORD>(27406), static_cast<DWORD>(24000), MessageBoxStyle_OK);
        return false;
    }
    const bool host = IsHost();
    if (host) {
        bool remote = false;
        for (PlayerReference* entry : *m_Settings->GetSelectedPlayers())
            remote = remote || (entry && entry->GetPlayer() && entry->GetPlayer()->IsRemote());
        // A host with no remote golfers may still go on, but only after saying yes.
        if (!remote && error.Show(static_cast<DWORD>(27494), static_cast<DWORD>(27402), MessageBoxStyle_YesNo) != NetAnswer_Yes)
            return false;
    }
    if (!CWhosPlayingShell::OnAccept())
        return false;
    // The list goes out only after the base has accepted, so the host never receives one from a
    // page that then stays open.
    if (!host)
        m_Network.SendPlayerList(m_Network.GetHostId());
    // The root shell is told on the host as well, although the host sends no list.
    MessageInput sent{0, GM_PLAYERLISTSENT, 0, 0};
    if (CShell* root = GetRootShell())
        root->OnMessage(&sent);
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    return true;
}
