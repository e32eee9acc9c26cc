#include "libs/engine/NetworkEndpoint.h"

namespace net = engine::net;

// NetworkCommand's lobby side: chat, rooms, invitations, user search and moderation.

using namespace engine::netcmd;

// ---------------------------------------------------------------------------------------
// Chat

namespace {
std::vector<NetworkCommand::SentChat>& SentChatList() {
    static std::vector<NetworkCommand::SentChat> chats;
    return chats;
}
} // namespace

const std::vector<NetworkCommand::SentChat>& NetworkCommand::SentChats() { return SentChatList(); }
void NetworkCommand::ClearSentChats() { SentChatList().clear(); }

// A chat line: the sender's id, the target, then the text and its terminator. Every line is
// also noted, connected or not, so the caller's side can be seen.
DWORD NetworkCommand::SendChat(int target, char* text) {
    if (!text)
        return 0;
    // A client id that names nobody sends nothing.
    if (target < -1)
        return 0;
    SentChatList().push_back({target, text});
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    // Outside a running round the line is the lobby's: the hub adds the sender's name.
    if (!endpoint->InProgress && !endpoint->LobbyPlayers.empty()) {
        const std::size_t length = strnlen(text, net::MaxLobbyChat);
        std::vector<BYTE> payload(8 + length + 1, 0);
        const LONG head[2] = {0, target};
        std::memcpy(payload.data(), head, sizeof(head));
        std::memcpy(payload.data() + 8, text, length);
        return endpoint->SendFrame(net::Wire_LobbyChat, target, payload.data(), static_cast<DWORD>(payload.size())) ? 1 : 0;
    }
    const std::size_t length = strnlen(text, PacketCore::MaxDataSize - 9);
    std::vector<BYTE> payload(8 + length + 1, 0);
    const LONG head[2] = {endpoint->ClientId, target};
    std::memcpy(payload.data(), head, sizeof(head));
    std::memcpy(payload.data() + 8, text, length);
    return endpoint->SendFrame(net::Wire_Chat, target, payload.data(), static_cast<DWORD>(payload.size())) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Rooms, invitations, user search and moderation, through the hub

int NetworkCommand::GetNumberOfRooms() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->Connected ? 1 : 0;
}

// The players of the room as the hub counts them (null: those of this machine's room its list
// names, by index).
int NetworkCommand::GetNumberOfPlayersInRoom(const char* room) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    if (!room)
        return static_cast<int>(endpoint->RoomPlayers().size());
    auto found = endpoint->LobbyRooms.find(room);
    return found == endpoint->LobbyRooms.end() ? 0 : static_cast<int>(found->second);
}

// The hub answers a refusal with 1080; the lists follow an entry. The password travels once,
// to the hub, and the copy here is wiped.
DWORD NetworkCommand::JoinRoom(const char* room, const char* password, bool) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !room || !*room || !endpoint->Authenticated)
        return 0;
    net::RoomRequestRecord request;
    if (std::strlen(room) >= sizeof(request.Room))
        return 0;
    CopyNameToField(request.Room, sizeof(request.Room), room);
    CopyNameToField(request.Password, sizeof(request.Password), password ? password : "");
    const bool sent = endpoint->SendFrame(net::Ctl_JoinRoom, -1, &request, sizeof(request));
    volatile char* wipe = request.Password;
    for (std::size_t i = 0; i < sizeof(request.Password); ++i)
        wipe[i] = 0;
    net::PollAll();
    return sent ? 1 : 0;
}

DWORD NetworkCommand::LeaveRoom() { return 1; }

// The hub does not say which rooms have a password: every room but the main one asks.
bool NetworkCommand::IsPasswordRequired(const char* room) {
    return room && *room && std::strcmp(room, net::MainLobbyRoom) != 0;
}

namespace {
DWORD NetSendName(int connection, DWORD type, const char* name) {
    net::NameField field;
    CopyNameToField(field.Name, sizeof(field.Name), name ? name : "");
    const DWORD sent = NetSendControl(connection, type, &field, sizeof(field));
    net::PollAll();
    return sent;
}
} // namespace

DWORD NetworkCommand::InvitePlayer(const char* name) { return NetSendName(m_ConnectionId, net::Ctl_Invite, name); }
DWORD NetworkCommand::InviteDecline(const char* game) { return NetSendName(m_ConnectionId, net::Ctl_InviteDecline, game); }
DWORD NetworkCommand::SearchUser(const char* name) { return NetSendName(m_ConnectionId, net::Ctl_Search, name); }

DWORD NetworkCommand::ModeratorCommand(const char* command, const char* argument) {
    net::ModeratorRecord record;
    CopyNameToField(record.Command, sizeof(record.Command), command ? command : "");
    CopyNameToField(record.Argument, sizeof(record.Argument), argument ? argument : "");
    const DWORD sent = NetSendControl(m_ConnectionId, net::Ctl_Moderator, &record, sizeof(record));
    net::PollAll();
    return sent;
}

bool NetworkCommand::TakeLobbyChange() {
    net::PollAll();
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !endpoint->LobbyChanged)
        return false;
    endpoint->LobbyChanged = false;
    return true;
}
