#pragma once

// The connections behind NetworkCommand (one NetEndpoint each) and the helpers that the
// command's files share.

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <memory>
#include <thread>

#include "interfaces/GameCommand.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MessageInput.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RegEntry.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/LanDiscovery.h"
#include "libs/engine/Hub.h"
#include "libs/engine/TlsLink.h"
#include "libs/engine/NetworkServer.h"

namespace engine::netcmd {
constexpr DWORD NetDefaultPort = 28900;
constexpr int NetConnectMilliseconds = 3000;
// The secure set-up and the hub's welcome once connected: as long as the hub itself gives a
// set-up, so that a busy hub (a crowd arriving) is waited for rather than given up on.
constexpr int NetWelcomeMilliseconds = 15000;
constexpr NETSERVICE NetServiceInternet = static_cast<NETSERVICE>(4);
constexpr int NetServiceLAN = 1;
// Golfers on one player list.
constexpr DWORD NetMaxListRecords = 32;

struct NetMessage {
    int Code = 0;
    std::unique_ptr<NetworkPacket> Packet;
};

// The session ids given by SetSessionIds, for a command without a connection.
extern int g_SessionHostId;
extern int g_SessionClientId;

CGameSettings* NetSettings();
std::string NetRegistryText(const char* name, DWORD size);
// A port value of the registry ("HostPort", "HubPort"); 0 when it is missing or no port.
DWORD NetRegistryPort(const char* name);
// Where a connection of the service goes (or, hosting, listens) when it was given no address or
// port. The online hub has values of its own, "HubAddress" and "HubPort", which no other game
// writes; a registration made before them named the hub by the direct-IP game's "HostIPAddress"
// and "HostPort", read for it while "HubAddress" is missing (and copied into the hub's own values
// by the first login through them: NetKeepHubPlace). Direct IP reads "HostIPAddress" and
// "HostPort"; a LAN connection "HostPort" only (it hosts on this machine, or joins the hub it
// found). A missing port is the default one.
struct NetRegistryPlace {
    std::string Address;
    DWORD Port = 0;
    bool FromHostValues = false; // the hub's, read from the direct-IP game's values
};
NetRegistryPlace NetRegistryPlaceOf(int service);
// Writes the hub's address and port as its own values, unless "HubAddress" has one already.
void NetKeepHubPlace(const std::string& address, DWORD port);
// The UDP port LAN machines find their hub on.
DWORD NetLanDiscoveryPort();
std::u16string NetWide(const std::string& text);

// A client's connect under way (NetworkCommand::BeginConnect): the socket reaching the host, then
// the link waiting for the hub's welcome; polled a frame at a time, never waited on.
struct NetPendingConnect {
    // What the socket's connect handler reports; shared with the handler, which may run after
    // the endpoint is gone.
    struct Reach {
        bool Done = false;
        boost::system::error_code Result;
    };
    std::shared_ptr<Reach> State = std::make_shared<Reach>();
    std::unique_ptr<net::tcp::socket> Socket;
    std::shared_ptr<net::TlsContext> Tls;
    std::string Where;
    DWORD Port = 0;
    std::chrono::steady_clock::time_point Deadline;
    bool Linked = false; // the socket is up: the hub's welcome is awaited
};

// One machine's end of a network session: a client link to the hub, or (hosting) the hub itself
// with this machine as its local member.
class NetEndpoint {
public:
    explicit NetEndpoint(int id, int service) : Id(id), Service(service) {
        net::RegisterPoller(this, [this] { Poll(); });
    }
    NetEndpoint(const NetEndpoint&) = delete;
    NetEndpoint& operator=(const NetEndpoint&) = delete;
    ~NetEndpoint() {
        net::UnregisterPoller(this);
        Close();
    }

    int Id;
    int Service;
    std::string Address;
    bool HasAddress = false;
    DWORD Port = 0;
    bool HasPort = false;
    int HostMode = -1;

    std::unique_ptr<net::Hub> HubPtr;
    std::unique_ptr<net::LanHubSearch> Search; // a LAN machine looking for its hub
    std::unique_ptr<net::LanHubBeacon> Beacon;  // a LAN hub's answers to the searching machines
    std::unique_ptr<net::Link> Up;
    std::unique_ptr<NetPendingConnect> Pending; // a client's connect not decided yet
    std::string SecureFailure; // why the last Connect's TLS set-up failed
    // The link the hub's welcome said it speaks when it is not this machine's (0: none such):
    // the connection is closed before the login.
    DWORD OtherLink = 0;
    int ClientId = -1;
    int HostId = -1;
    bool Connected = false;
    bool Welcomed = false;
    bool Authenticated = false;
    bool InProgress = false;
    int GameNumber = -1;
    std::string JoinName;
    std::vector<net::RosterRecord> Roster;
    // Members who dropped off the roster: a departure is announced before or with the roster
    // that no longer has them, and the session still names them when it reads the message.
    std::vector<net::RosterRecord> Departed;
    std::deque<NetMessage> Inbox;
    int ListSender = -1;
    std::map<int, std::vector<BYTE>> PendingLists; // pieces of player lists, by sender
    std::vector<BYTE> PendingBoard;                 // pieces of the leader board so far
    // The lobby as the hub last told it: the players its lists show, with their room and game,
    // every game, and how many players each room holds (rooms left empty are not kept).
    std::vector<net::LobbyPlayerRecord> LobbyPlayers;
    std::vector<net::LobbyGameRecord> LobbyGames;
    std::map<std::string, LONG> LobbyRooms;
    bool AskedToJoin = false;
    // This machine's withdrawn join requests the hub has not yet said it took: until it does,
    // what it sends about the game asked for (a Yes that crossed the withdrawal) is stale.
    int WithdrawalsPending = 0;
    // Players whose join request to this machine's game they withdrew: an answer finds nobody.
    std::set<int> WithdrawnJoins;
    // The session's host (the hub's own member; -1 on the online server): the game's host
    // stands in HostId while this machine is in a game, and gives way to it again after.
    int SessionHostId = -1;
    bool HostLeaving = false; // the LAN or direct-IP host said it leaves: the link's end is his
    bool LobbyChanged = false; // a lobby list came since the last TakeLobbyChange
    // An internet machine given its part (SetHostMode) takes it once logged in: the host makes
    // a game under its login, a joiner joins an open game, asking again when one is listed.
    std::string LoginName;
    // A hub reached by the direct-IP game's values: its own values are written once logged in.
    std::string HubToKeep;
    DWORD HubPortToKeep = 0;
    bool PartPending = false;
    bool PartJoinSent = false;
    bool PartJoinRefused = false;

    bool Hosting() const { return HubPtr != nullptr; }

    void Close() {
        if (Pending && Pending->Socket) {
            boost::system::error_code ignored;
            Pending->Socket->close(ignored);
        }
        Pending.reset();
        if (Up) {
            Up->Flush(200);
            Up->Close();
        }
        Up.reset();
        Beacon.reset();
        if (HubPtr)
            HubPtr->Close();
        HubPtr.reset();
        Connected = Welcomed = Authenticated = InProgress = false;
        GameNumber = -1;
        AskedToJoin = false;
        WithdrawalsPending = 0;
        WithdrawnJoins.clear();
        Roster.clear();
        Departed.clear();
        PendingBoard.clear();
        LobbyPlayers.clear();
        LobbyGames.clear();
    }

    const net::LobbyPlayerRecord* LobbyPlayer(int id) const {
        for (const net::LobbyPlayerRecord& player : LobbyPlayers)
            if (player.Id == id)
                return &player;
        return nullptr;
    }
    const net::LobbyGameRecord* LobbyGame(const char* name) const {
        if (!name)
            return nullptr;
        for (const net::LobbyGameRecord& game : LobbyGames)
            if (std::strncmp(game.Name, name, sizeof(game.Name)) == 0)
                return &game;
        return nullptr;
    }
    const net::LobbyGameRecord* LobbyGameByNumber(int number) const {
        for (const net::LobbyGameRecord& game : LobbyGames)
            if (game.Number == number)
                return &game;
        return nullptr;
    }
    // The room this machine's player is in.
    std::string CurrentRoom() const {
        const net::LobbyPlayerRecord* self = LobbyPlayer(ClientId);
        return self ? net::FieldText(self->Room, sizeof(self->Room)) : std::string();
    }
    // The lobby's players of this machine's room, in the hub's order.
    std::vector<const net::LobbyPlayerRecord*> RoomPlayers() const {
        std::vector<const net::LobbyPlayerRecord*> out;
        const std::string room = CurrentRoom();
        for (const net::LobbyPlayerRecord& player : LobbyPlayers)
            if (net::FieldText(player.Room, sizeof(player.Room)) == room)
                out.push_back(&player);
        return out;
    }
    void TakeLobbyState(const BYTE* data, DWORD size);
    void TakeLobbyChange(const BYTE* data, DWORD size);
    void TakeLobbyRooms(const BYTE* data, DWORD size);

    void Poll() {
        if (HubPtr) {
            HubPtr->Poll();
            return;
        }
        if (!Up)
            return;
        const bool open = Up->Pump();
        bool outOfStep = false;
        for (;;) {
            std::unique_ptr<NetworkPacket> packet;
            std::string why;
            const net::Link::Result result = Up->Next(packet, why);
            if (result == net::Link::Result::NeedMore)
                break;
            if (result == net::Link::Result::Dropped) {
                net::Log("network: dropped a frame from the hub: %s\n", why.c_str());
                continue;
            }
            if (result == net::Link::Result::OutOfStep) {
                net::Log("network: closing the connection to the hub: %s\n", why.c_str());
                outOfStep = true;
                break;
            }
            Receive(std::move(packet));
            if (!Up)
                return;
        }
        if (open && !outOfStep)
            TakePart();
        // A hub that has said nothing through our keep-alives has stopped: lost as if closed.
        if (open && !outOfStep && Up->PeerSilent()) {
            net::Log("network: nothing heard from the hub for %u s\n", static_cast<unsigned>(net::PeerTimeoutMs / 1000));
            outOfStep = true;
        } else if (open && !outOfStep && Up->KeepAliveDue() && Up->IsSecureReady()) {
            NetworkPacket ask(net::Ctl_KeepAlive, 0, 0, nullptr);
            ask.SetSubType(net::KeepAliveAsks);
            SendPacket(ask, -1);
            Up->NoteKeepAlive();
        }
        if (!open || outOfStep) {
            if (!Up->TlsFailure().empty())
                SecureFailure = Up->TlsFailure();
            Up->Close();
            Up.reset();
            const bool wasConnected = Connected;
            Connected = Welcomed = Authenticated = false;
            if (wasConnected) {
                net::Log("network: connection to the hub lost%s\n", HostLeaving ? " (the host left)" : "");
                // Its word says whether the host left (1) or the link was lost (0).
                const LONG hostLeft = HostLeaving ? 1 : 0;
                Inbox.push_back(NetMessage{net::Wire_ConnectionLost,
                                           std::make_unique<NetworkPacket>(net::Wire_ConnectionLost, 0, sizeof(hostLeft),
                                                                           reinterpret_cast<const unsigned char*>(&hostLeft))});
                HostLeaving = false;
            }
        }
    }

    // Sends one packet to the target (-1 everybody) with this machine as its sender.
    bool SendPacket(const NetworkPacket& packet, int target) {
        if (!Connected)
            return false;
        const std::vector<BYTE> bytes = net::PacketFrame(packet, ClientId, static_cast<DWORD>(target));
        if (bytes.empty())
            return false;
        if (HubPtr) {
            auto copy = NetworkPacket::FromBytes(bytes.data(), bytes.size());
            if (!copy)
                return false;
            HubPtr->FromLocal(std::move(copy));
            return true;
        }
        if (!Up)
            return false;
        Up->Queue(bytes);
        Up->Pump();
        return true;
    }
    bool SendFrame(DWORD type, int target, const void* data, DWORD size) {
        if (size > PacketCore::MaxDataSize)
            return false;
        NetworkPacket packet(type, 0, size, static_cast<const unsigned char*>(data));
        return SendPacket(packet, target);
    }

    void Receive(std::unique_ptr<NetworkPacket> packet);
    bool TakesFrom(int sender) const { return sender == HostId && HostId >= 0; }

    void TakePart() {
        if (!PartPending || !Authenticated)
            return;
        char field[64] = {};
        if (HostMode == 1) {
            PartPending = false;
            CopyNameToField(field, sizeof(field), LoginName.c_str());
            SendFrame(net::Ctl_CreateGame, -1, field, sizeof(field));
            return;
        }
        if (GameNumber >= 0) {
            PartPending = false;
            return;
        }
        const bool open = std::any_of(LobbyGames.begin(), LobbyGames.end(),
                                      [](const net::LobbyGameRecord& game) { return game.InProgress == 0; });
        if (PartJoinSent && !(PartJoinRefused && open))
            return;
        PartJoinSent = true;
        PartJoinRefused = false;
        SendFrame(net::Ctl_JoinGame, -1, field, sizeof(field));
    }
};

std::map<int, std::unique_ptr<NetEndpoint>>& NetEndpoints();
extern int g_NetCurrent;
extern int g_NetNextId;

// The server and part given before any connection exists (the online pages set them before
// the internet session starts): the next internet connection takes them.
struct NetNextInternet {
    std::string Address;
    bool HasAddress = false;
    DWORD Port = 0;
    bool HasPort = false;
    int HostMode = -1;
};
NetNextInternet& NetNext();

std::unique_ptr<NetworkPacket> NetCopyWithPayload(const NetworkPacket& packet, const BYTE* data, DWORD size);
bool NetHasWord(const NetworkPacket& packet);
// The connection by id; a negative id is the latest one.
NetEndpoint* NetFind(int connection);
// A game packet about a golfer goes into the round only when that golfer is played on the
// machine that sent it (before the round has its games, the session keeps it until they come).
bool NetNamesSendersGolfer(const NetworkPacket& packet);
bool NetRoundHasGames();
// Drops the waiting messages that may not reach the round.
void NetSkipRefused(NetEndpoint& endpoint);
// The golfers a machine puts on the list: on the host every golfer of the game, in order; on a
// client its own.
void NetListGolfers(std::vector<CPlayer*>& out, bool everyone);
// Takes a golfer's record from another machine: strings ended, no picture path from outside.
void NetSanitize(BasePlayer& player);
// Whether a connection of this machine is open (connected, being connected, or hosting).
bool NetAnyLiveConnection();
// Takes every other machine's golfer out of the game's golfers.
void NetDropRemoteGolfers();
constexpr int NetMaxPairing = 63;
// A control frame to the hub.
DWORD NetSendControl(int connection, DWORD type, const void* data = nullptr, DWORD size = 0);
} // namespace engine::netcmd
