/*
 * Adds the internet game's own steps to the network session. OnMessage picks out leader-board
 * data, shot-clock disqualifications and join requests, and the base class gets whatever is not
 * finished here. The packet handlers report a golfer's stroke before the base class acts on the
 * packet, and the game's start refreshes the local golfers' totals first. Two memories steer later
 * calls: m_FinalSent silences connection losses after the final result, and m_LetIn lets a player
 * once admitted back in unasked.
 */
#include "round/InternetSessionShell.h"

#include "platform/Strings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/AppShell.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Team.h"

namespace {

constexpr int InternetLogChannel = 11;
constexpr short Stamp_OwnShotClockOut = 3;
constexpr DWORD Text_DisqualifyTeamMate = 25547;
constexpr DWORD Text_DisqualifyOther = 25546;
constexpr DWORD Text_ShotClockQuestionTitle = 25535;
constexpr DWORD YesNoStyle = 4;
constexpr int AnswerYes = 6;

// Shared by all sessions of the program. It is set before the question's box opens and cleared
// after the answer is sent, so a new return between the two would block later questions.
bool g_DisqualifyQuestionOpen = false;
} // namespace

InternetSessionShell::InternetSessionShell() {
    m_ConnectionType = NetService_Internet;
}

bool InternetSessionShell::IsDisqualifyQuestionOpen() {
    return g_DisqualifyQuestionOpen;
}

std::string InternetSessionShell::LeaderboardName(const std::u16string& name) {
    return Utf16ToUtf8(name);
}

// The results of the first two handlers are not used, so their messages also reach the base class.
// A join request stops here only when its handler returns true; a dropped one goes on.
bool InternetSessionShell::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_NET_LEADERBOARDDATA)
        InputHandleLeaderboard(input);
    else if (input && input->Code == GM_NET_INTERNET1141)
        InputHandleShotClockDisqualify(input);
    // A join request the session asked about is answered: the lobby's page must not ask again.
    else if (input && input->Code == GM_NET_JOINREQUEST && InputHandleJoinRequest(input))
        return true;
    return NetworkSessionShell::OnMessage(input);
}

// A host mode of 0 or more means that the part is already given; a negative one leads to the
// lobby.
void InternetSessionShell::SessionOpenLobby() {
    // A machine the online pages gave its part (host or join) takes it at once; any other goes
    // to the lobby, where the player hosts, joins and chats.
    if (m_Network.GetHostMode() >= 0)
        return;
    // The online pages' display mode is left for the front end's, in which the lobby and the
    // game's set-up pages are laid out.
    if (CAppShell* app = GetAppShell())
        app->SetDisplayMode(CAppShell::DisplayMode_FrontEnd, 0, false, true);
    AddRegisteredLobby();
}

void InternetSessionShell::SessionGameStart() {
    TypedDebugStrings::GetInstance()->Log(InternetLogChannel, "InternetSessionShell::SessionGameStart()\n");
    // The handler does not read its message, so null is enough to refresh the totals before the
    // game starts.
    InputHandleLeaderboard(nullptr);
    NetworkSessionShell::SessionGameStart();
}

void InternetSessionShell::SessionGameFinal() {
    // Set before the base class runs, so that a connection lost during its final step is already
    // ignored.
    m_FinalSent = true;
    NetworkSessionShell::SessionGameFinal();
}

// The host does not wait for itself: with 4 players, 3 received are enough. Reaching the number
// sends the message again on each further call.
void InternetSessionShell::SessionCheckPlayersReceived() {
    const int players = m_Network.GetNumberOfPlayers();
    TypedDebugStrings::GetInstance()->Log(
        InternetLogChannel,
        "InternetSessionShell::SessionCheckPlayersReceived(): numPlayersReceived=%d, numNetworkPlayers=%d\n",
        m_PlayersReceived, players);
    if (IsHost() && m_PlayersReceived >= players - 1)
        SendRootMessage(GM_NET_HOSTCONNECTED, 0);
}

bool InternetSessionShell::InputHandleSendPlayerList(MessageInput* input) {
    // The base class handles the list first and its result is kept; the count is then checked even
    // if that failed.
    const bool sent = NetworkSessionShell::InputHandleSendPlayerList(input);
    SessionCheckPlayersReceived();
    return sent;
}

bool InternetSessionShell::InputHandleConnectionLost(MessageInput* input) {
    // After the final result nothing is left to lose.
    if (m_FinalSent)
        return false;
    return NetworkSessionShell::InputHandleConnectionLost(input);
}

bool InternetSessionShell::HandleStartHolePacket(NetworkPacket* packet) {
    // A null packet reports no stroke but is still passed to the base class.
    if (packet)
        m_Network.SendPlayerStroke(static_cast<int>(packet->GetPlayerID()));
    return NetworkSessionShell::HandleStartHolePacket(packet);
}

// Unlike the start-hole and finish-turn packets, this one reports no stroke.
bool InternetSessionShell::HandleNewTurnPacket(NetworkPacket* packet) {
    return NetworkSessionShell::HandleNewTurnPacket(packet);
}

bool InternetSessionShell::HandleFinishTurnPacket(NetworkPacket* packet) {
    if (packet)
        m_Network.SendPlayerStroke(static_cast<int>(packet->GetPlayerID()));
    return NetworkSessionShell::HandleFinishTurnPacket(packet);
}

// Matches the board's entries to the local human golfers by account and name, and sets their
// totals. The lists run in parallel, so index i means the same entry in each. Returns true even
// when no entry matched, and false only without settings.
bool InternetSessionShell::InputHandleLeaderboard(MessageInput*) {
    TypedDebugStrings* log = TypedDebugStrings::GetInstance();
    // A negative count becomes 0; converted to an unsigned size it would ask for a huge vector.
    const int announced = std::max(m_Network.GetNumLeaderboardEntries(), 0);
    std::vector<std::u16string> names(static_cast<std::size_t>(announced));
    std::vector<int> first(names.size(), 0), second(names.size(), 0), third(names.size(), 0);
    m_Network.GetLeaderBoardInfo(names, first, second, third);
    std::vector<std::u16string> accounts;
    m_Network.GetLeaderBoardAccounts(accounts);
    log->Log(InternetLogChannel, "\tnames=%d, playerList\n", static_cast<int>(names.size()));
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    if (!settings)
        return false;
    // An entry is this machine's golfer's only when this machine's account reported it: another
    // player's golfer may have the same name (two new players both have the shipped golfer).
    const std::string account = settings->Login();
    // Only entries whose lists all arrived are read.
    const std::size_t count = std::min({names.size(), second.size(), third.size(), accounts.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // Without a login no entry can be this machine's, so all are skipped. Accounts are
        // compared without regard to case, the golfers' names below exactly.
        if (account.empty() || CompareNoCase(LeaderboardName(accounts[i]), account) != 0)
            continue;
        const std::string name = LeaderboardName(names[i]);
        for (PlayerReference* reference : *settings->GetSelectedPlayers()) {
            CPlayer* player = reference ? reference->GetPlayer() : nullptr;
            if (!player || !player->IsLocalHuman() || name != player->GetName())
                continue;
            // The board's total may lag behind or run ahead of this round's score here, so the
            // difference is added: with 40 strokes here, 38 on the board and a board total of 110,
            // the golfer gets 112.
            const int local = player->InScore() + player->OutScore();
            int total = third[i];
            if (local != second[i])
                total += local - second[i];
            log->Log(InternetLogChannel, "\tplayer=%s, SetTotalScore(%d\n", player->GetName(), total);
            player->SetTotalScore(total);
        }
    }
    return true;
}

// A message about this machine's own player only stamps the clock; one about another player asks
// the user and sends the answer.
bool InternetSessionShell::InputHandleShotClockDisqualify(MessageInput* input) {
    std::int32_t id = 0;
    if (!ReadFirstValue(input ? reinterpret_cast<NetworkPacket*>(input->Param) : nullptr, id))
        return false;
    if (id == m_Network.GetClientId(-1)) {
        m_Clock.Stamp(Stamp_OwnShotClockOut);
        return true;
    }
    // Another such message arriving while the box is open is dropped, not queued, so one question
    // is shown at a time.
    if (g_DisqualifyQuestionOpen)
        return false;
    g_DisqualifyQuestionOpen = true;
    PlayerCommand golfer;
    golfer.SelectRemotePlayer(id);
    CPlayer* player = golfer.GetPlayer();
    CTeam* team = player ? player->GetTeam() : nullptr;
    // The wording depends on whether the golfer's team has a human on this machine; a golfer or
    // team not found gets the general text.
    const DWORD question = team && team->HasLocalHuman() ? Text_DisqualifyTeamMate : Text_DisqualifyOther;
    CErrorCommand box;
    const bool yes = box.ShowBlocked(question, Text_ShotClockQuestionTitle, YesNoStyle) == AnswerYes;
    // Sent for a no as well as for a yes.
    m_Network.SendPlayerShotClockDisqualify(id, yes);
    g_DisqualifyQuestionOpen = false;
    return true;
}

// Returns true once the request is accepted or put to the host, and false when it is dropped. The
// data holds the client's number in bytes 4 to 7 and text from byte 8, so fewer than 9 bytes
// cannot carry both.
bool InternetSessionShell::InputHandleJoinRequest(MessageInput* input) {
    const auto* packet = input ? reinterpret_cast<const NetworkPacket*>(input->Param) : nullptr;
    const BYTE* data = packet && packet->GetHeader() ? packet->GetData() : nullptr;
    const std::size_t size = data ? packet->GetDataSize() : 0;
    if (!data || size < 9 || !IsHost()) {
        TypedDebugStrings::GetInstance()->Log(InternetLogChannel, "InternetSessionShell: dropped a join request\n");
        return false;
    }
    std::int32_t client = -1;
    // Copied byte by byte, as the packet's data need not be aligned for an integer.
    std::memcpy(&client, data + 4, sizeof(client));
    // Only a player of this session, not this machine, can be let in.
    char alias[64] = {};
    // The alias itself is not used: finding one is the proof that the number belongs to a player
    // of the session.
    if (client < 0 || client == m_Network.GetClientId(-1) || !m_Network.GetPlayerAlias(alias, client)) {
        TypedDebugStrings::GetInstance()->Log(InternetLogChannel, "InternetSessionShell: dropped a join request naming no player of the session\n");
        return false;
    }
    // The text may lack its ending zero, so the search stops at the packet's end: 20 bytes of data
    // give at most 12 characters.
    const std::string text(reinterpret_cast<const char*>(data) + 8, strnlen(reinterpret_cast<const char*>(data) + 8, size - 8));
    if (m_LetIn.count(client)) {
        m_Network.JoinAccept(client);
        return true;
    }
    AnswerJoinRequest(client, text, true);
    return true;
}

// Only a yes is remembered, so a player who was refused leads to a new question when he asks
// again.
void InternetSessionShell::OnJoinAnswered(int client, bool yes) {
    if (yes)
        m_LetIn.insert(client);
}
