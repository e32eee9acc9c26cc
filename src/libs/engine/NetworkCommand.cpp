#include "interfaces/NetworkCommand.h"

// The engine's network: TCP on the main thread, polled without blocking whenever a command asks
// (HasMsg, GetMsg, Send, KeepAlive, IsAuthenticated). One connection per CreateConnection; a
// command without a Select works on the latest one, so the session and the screens share it.
//
// On loopback (as the tests do):
//   host:   NetworkCommand host; host.CreateConnection(NETSERVICE(3)); host.SetHostMode(1);
//           host.SetServerAddress("127.0.0.1"); host.SetServerPort(0); host.Connect(nullptr, 0);
//           host.Login("Hal", "", 0); port = host.GetListeningPort(); host.CreateGame("g", "", 0);
//   client: NetworkCommand peer; peer.CreateConnection(NETSERVICE(3)); peer.SetHostMode(0);
//           peer.SetServerAddress("127.0.0.1"); peer.SetServerPort(port); peer.Connect(nullptr, 0);
//           peer.Login("Cy", "", 0); peer.SendGameJoin();
//   then each frame: while (cmd.HasMsg()) { MessageInput m{}; cmd.GetMsg(&m); ...; delete packet }.
// Two connections in one process work too (Select the connection id each CreateConnection
// returned), but both share the one engine and its golfers.
// Internet (connection type 4): start a CNetworkServer (NetworkServer.h) with SetCertificate and
// AddAccount, name the authority that signed its certificate in the registry's "Network"
// "HubAuthority" and point SetServerAddress/SetServerPort at it; the password goes to that
// server only, over TLS.
// Without SetHostMode: a LAN connection hosts unless FindLanHub found a hub (LanDiscovery.h: the
// probe goes to the registry's "Network" "LANBroadcastAddress", 255.255.255.255 by default, on
// the UDP port "LANPort", 28901 by default); a direct-IP game hosts when the registry's
// "HostIPAddress" is empty; the address and port default to that value and "HostPort" (28900).
// The internet connection's address and port default to "HubAddress" and "HubPort" (an older
// registration's "HostIPAddress" and "HostPort" while "HubAddress" is missing).

#include "libs/engine/NetworkEndpoint.h"

namespace net = engine::net;

using namespace engine::netcmd;

NetworkCommand::NetworkCommand() {}
NetworkCommand::~NetworkCommand() {}

void NetworkCommand::Select(int connection) { m_ConnectionId = connection; }

void NetworkCommand::SetSessionIds(int hostId, int clientId) {
    g_SessionHostId = hostId;
    g_SessionClientId = clientId;
}

// ---------------------------------------------------------------------------------------
// Connection

int NetworkCommand::CreateConnection(NETSERVICE service) {
    const int id = g_NetNextId++;
    net::ClearSuspendedRemotes();
    // A session begun with no other connection open takes up none of the golfers an earlier one
    // brought from other machines: their ids name other players now, or nobody.
    if (!NetAnyLiveConnection())
        NetDropRemoteGolfers();
    auto endpoint = std::make_unique<NetEndpoint>(id, static_cast<int>(service));
    if (service == NetServiceInternet) {
        NetNextInternet& next = NetNext();
        endpoint->Address = next.Address;
        endpoint->HasAddress = next.HasAddress;
        endpoint->Port = next.Port;
        endpoint->HasPort = next.HasPort;
        endpoint->HostMode = next.HostMode;
        next = NetNextInternet{};
    }
    NetEndpoints()[id] = std::move(endpoint);
    g_NetCurrent = id;
    m_ConnectionId = id;
    return 1;
}

int NetworkCommand::DestroyConnection() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    const int id = endpoint->Id;
    // What the hub last sent of its board goes with the connection it came on.
    if (endpoint->Service == static_cast<int>(NetServiceInternet))
        SetLeaderboard({});
    NetEndpoints().erase(id);
    if (g_NetCurrent == id)
        g_NetCurrent = NetEndpoints().empty() ? -1 : NetEndpoints().rbegin()->first;
    m_ConnectionId = -1;
    // The other machines' golfers go with the last connection that brought them: a game set up
    // next (local or network) is not played with them.
    if (!NetAnyLiveConnection())
        NetDropRemoteGolfers();
    return 1;
}

int NetworkCommand::SetServerAddress(const char* address) {
    const std::string text = address ? std::string(address, strnlen(address, 255)) : std::string();
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint) {
        NetNext().Address = text;
        NetNext().HasAddress = true;
        return 1;
    }
    endpoint->Address = text;
    endpoint->HasAddress = true;
    return 1;
}

int NetworkCommand::SetServerPort(DWORD port) {
    if (port > 65535)
        return 0;
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint) {
        NetNext().Port = port;
        NetNext().HasPort = true;
        return 1;
    }
    endpoint->Port = port;
    endpoint->HasPort = true;
    return 1;
}

void NetworkCommand::SetHostMode(int mode) {
    const int value = mode < 0 ? -1 : (mode ? 1 : 0);
    if (NetEndpoint* endpoint = NetFind(m_ConnectionId))
        endpoint->HostMode = value;
    else
        NetNext().HostMode = value;
}

// Why the last Connect failed, in words for a box.
static std::string& NetConnectFailure() {
    static std::string failure;
    return failure;
}

int NetworkCommand::GetHostMode() {
    if (NetEndpoint* endpoint = NetFind(m_ConnectionId))
        return endpoint->HostMode;
    return NetNext().HostMode;
}

int NetworkCommand::FindLanHub() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || endpoint->Service != NetServiceLAN || endpoint->HostMode >= 0) {
        if (endpoint)
            endpoint->Search.reset();
        return 1;
    }
    std::string broadcast = NetRegistryText("LANBroadcastAddress", 50);
    if (broadcast.empty())
        broadcast = net::LanDefaultBroadcast;
    if (!endpoint->Search)
        endpoint->Search = std::make_unique<net::LanHubSearch>(broadcast, NetLanDiscoveryPort());
    const net::LanHubSearch::State state = endpoint->Search->Poll();
    if (state == net::LanHubSearch::State::Waiting)
        return 0;
    if (state == net::LanHubSearch::State::Found) {
        endpoint->Address = endpoint->Search->HubAddress();
        endpoint->Port = endpoint->Search->HubPort();
        endpoint->HasAddress = endpoint->HasPort = true;
        endpoint->HostMode = 0;
    } else {
        endpoint->HostMode = 1;
        // A LAN that is this machine alone (its probes go to loopback) is served on loopback only.
        boost::system::error_code ec;
        const auto address = boost::asio::ip::make_address(broadcast, ec);
        if (!ec && address.is_loopback() && !endpoint->HasAddress) {
            endpoint->Address = "127.0.0.1";
            endpoint->HasAddress = true;
        }
    }
    endpoint->Search.reset();
    return 1;
}

DWORD NetworkCommand::GetListeningPort() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->HubPtr ? endpoint->HubPtr->Port() : 0;
}

int NetworkCommand::Connect(const char* address, DWORD port) {
    if (!BeginConnect(address, port))
        return 0;
    int result = ConnectWaiting;
    while ((result = PollConnect()) == ConnectWaiting)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return result;
}

namespace {
// Why a hub could not listen, in words for a box: an address this machine does not have is not
// another program's fault.
std::string NetListenFailure(const std::string& where, DWORD port, const boost::system::error_code& why) {
    if (why == boost::asio::error::address_in_use || why == boost::asio::error::access_denied)
        return "this computer cannot host on port " + std::to_string(port) +
               " (another program, or another copy of the game, may be using it)";
    if (!where.empty() && (why == boost::system::errc::address_not_available || why == boost::asio::error::invalid_argument))
        return "the address \"" + where + "\" cannot be used to host on this computer";
    return "this computer cannot host on port " + std::to_string(port) + (why ? ": " + why.message() : std::string());
}
} // namespace

int NetworkCommand::BeginConnect(const char* address, DWORD port) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    std::string& failure = NetConnectFailure();
    failure.clear();
    if (!endpoint)
        return 0;
    endpoint->Close();
    endpoint->OtherLink = 0;
    // The stored host address is never a LAN game's: a LAN machine hosts on its own addresses,
    // or joins the hub it found, whatever a direct-IP try left in the registry. Nor is it the
    // online hub's, which has values of its own.
    const NetRegistryPlace stored = NetRegistryPlaceOf(endpoint->Service);
    const std::string& registryHost = stored.Address;
    std::string where = address && *address ? std::string(address) : endpoint->HasAddress ? endpoint->Address : registryHost;
    const DWORD portNumber = port ? port : endpoint->HasPort ? endpoint->Port : stored.Port;
    const bool storedHub = stored.FromHostValues && !(address && *address) && !endpoint->HasAddress;
    endpoint->HubToKeep = storedHub ? where : std::string();
    endpoint->HubPortToKeep = portNumber;
    if (portNumber > 65535) {
        failure = "the port " + std::to_string(portNumber) + " is not a port number";
        return 0;
    }
    bool host = false;
    if (endpoint->Service == static_cast<int>(NetServiceInternet)) {
        host = false;
    } else if (endpoint->HostMode >= 0) {
        host = endpoint->HostMode == 1;
    } else if (endpoint->Service == NetServiceLAN) {
        // No hub was found (FindLanHub would have set the mode): this machine is the hub.
        host = true;
    } else {
        CGameSettings* settings = NetSettings();
        const int type = settings ? settings->GameType() : 0;
        host = type == PlayGolf_DirectIP ? registryHost.empty() : where.empty();
    }

    if (host) {
        net::Hub::Options options;
        auto hub = std::make_unique<net::Hub>(options);
        boost::system::error_code why;
        if (!hub->Listen(where, portNumber, &why)) {
            failure = NetListenFailure(where, portNumber, why);
            net::Log("network: %s\n", failure.c_str());
            return 0;
        }
        // The hub's rooms and moderators, from its settings file in the user's folder.
        char folder[MAX_PATH] = {};
        std::string settingsPath;
        if (GetUserDataPath(folder) && platform::ToNativePath((std::string(folder) + "\\HubSettings.txt").c_str(), settingsPath))
            net::LoadHubSettings(*hub, settingsPath);
        NetEndpoint* self = endpoint;
        endpoint->ClientId = hub->AddLocalMember("", [self](std::unique_ptr<NetworkPacket> packet) {
            self->Receive(std::move(packet));
        });
        endpoint->HostId = endpoint->SessionHostId = endpoint->ClientId;
        endpoint->HubPtr = std::move(hub);
        endpoint->Connected = endpoint->Welcomed = true;
        if (endpoint->Service == NetServiceLAN)
            endpoint->Beacon = std::make_unique<net::LanHubBeacon>(where, NetLanDiscoveryPort(), endpoint->HubPtr->Port());
        net::Log("network: hosting on port %u\n", static_cast<unsigned>(endpoint->HubPtr->Port()));
        return 1;
    }

    if (where.empty()) {
        failure = "no address of the host to connect to";
        net::Log("network: no host address to connect to\n");
        return 0;
    }
    boost::system::error_code ec;
    net::tcp::resolver resolver(net::Io());
    const auto found = resolver.resolve(where, std::to_string(portNumber), ec);
    if (ec || found.empty()) {
        failure = "the host \"" + where + "\" cannot be found";
        net::Log("network: cannot find the host \"%s\"\n", where.c_str());
        return 0;
    }
    // The internet connection always runs over TLS (the account's password crosses it): the
    // hub's certificate must come from the authority the settings name, else from one the
    // system trusts. There is no plain fallback.
    endpoint->SecureFailure.clear();
    auto pending = std::make_unique<NetPendingConnect>();
    if (endpoint->Service == static_cast<int>(NetServiceInternet)) {
        const std::string authority = NetRegistryText("HubAuthority", MAX_PATH);
        std::string authorityPath;
        std::string why;
        if (authority.empty())
            pending->Tls = net::TlsContext::ForClient("", why);
        else if (platform::ToNativePath(authority.c_str(), authorityPath))
            pending->Tls = net::TlsContext::ForClient(authorityPath, why);
        if (!pending->Tls) {
            endpoint->SecureFailure = why.empty() ? "the certificate authority of the settings cannot be read" : why;
            net::Log("network: %s\n", endpoint->SecureFailure.c_str());
            return 0;
        }
    }
    // The host is reached in the background of the frames: PollConnect looks in on it.
    pending->Where = where;
    pending->Port = portNumber;
    pending->Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(NetConnectMilliseconds);
    pending->Socket = std::make_unique<net::tcp::socket>(net::Io());
    std::shared_ptr<NetPendingConnect::Reach> state = pending->State;
    pending->Socket->async_connect(*found.begin(), [state](const boost::system::error_code& e) {
        state->Result = e;
        state->Done = true;
    });
    endpoint->Pending = std::move(pending);
    return 1;
}

int NetworkCommand::PollConnect() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    if (!endpoint->Pending)
        return endpoint->Connected ? 1 : 0;
    std::string& failure = NetConnectFailure();
    NetPendingConnect& pending = *endpoint->Pending;
    const auto now = std::chrono::steady_clock::now();
    auto fail = [&](const std::string& why) {
        failure = why;
        endpoint->Pending.reset();
        return 0;
    };
    if (!pending.Linked) {
        net::Io().restart();
        net::Io().poll();
        net::PollAll(); // the others go on meanwhile (a host in this process takes the connection)
        if (!pending.State->Done) {
            if (now < pending.Deadline)
                return ConnectWaiting;
            boost::system::error_code ignored;
            pending.Socket->close(ignored);
            net::Log("network: connecting to \"%s\" timed out\n", pending.Where.c_str());
            return fail("the host \"" + pending.Where + "\" did not answer in time");
        }
        if (pending.State->Result) {
            net::Log("network: cannot connect to \"%s\" port %u: %s\n", pending.Where.c_str(),
                     static_cast<unsigned>(pending.Port), pending.State->Result.message().c_str());
            return fail("nothing answers at \"" + pending.Where + "\" port " + std::to_string(pending.Port));
        }
        net::tcp::socket socket = std::move(*pending.Socket);
        pending.Socket.reset();
        endpoint->Up = pending.Tls ? std::make_unique<net::Link>(std::move(socket), pending.Tls, pending.Where)
                                   : std::make_unique<net::Link>(std::move(socket));
        endpoint->Connected = true;
        pending.Linked = true;
        // The hub answers with this machine's id.
        pending.Deadline = now + std::chrono::milliseconds(NetWelcomeMilliseconds);
    }
    net::PollAll();
    if (endpoint->Up && endpoint->Welcomed) {
        endpoint->Pending.reset();
        return 1;
    }
    if (endpoint->OtherLink) {
        const std::string where = pending.Where;
        endpoint->Pending.reset();
        endpoint->Close();
        endpoint->Inbox.clear();
        return fail("the host at \"" + where + "\" " + net::OtherLinkText(endpoint->OtherLink));
    }
    if (endpoint->Up && std::chrono::steady_clock::now() < pending.Deadline)
        return ConnectWaiting;
    if (endpoint->Up && !endpoint->Up->TlsFailure().empty())
        endpoint->SecureFailure = endpoint->Up->TlsFailure();
    if (pending.Tls && endpoint->SecureFailure.empty())
        endpoint->SecureFailure = "the hub did not set up a secure connection";
    const std::string where = pending.Where;
    endpoint->Pending.reset();
    endpoint->Close();
    endpoint->Inbox.clear();
    failure = "the host at \"" + where + "\" did not answer";
    net::Log("network: the host at \"%s\" did not answer\n", where.c_str());
    return 0;
}

void NetworkCommand::ServeConnections() {
    net::PollAll();
}

const char* NetworkCommand::GetConnectFailure() {
    return NetConnectFailure().c_str();
}

int NetworkCommand::Login(const char* login, const char* password, DWORD) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !endpoint->Connected)
        return 0;
    net::LoginRecord record;
    CopyNameToField(record.Login, sizeof(record.Login), login);
    endpoint->LoginName = net::FieldText(record.Login, sizeof(record.Login));
    if (endpoint->Hosting()) {
        // The host of a LAN game logs in to itself.
        endpoint->Authenticated = true;
        endpoint->HubPtr->RenameMember(endpoint->ClientId, net::FieldText(record.Login, sizeof(record.Login)));
        return 1;
    }
    // The password goes only to the online server, which checks it.
    if (endpoint->Service == static_cast<int>(NetServiceInternet))
        CopyNameToField(record.Password, sizeof(record.Password), password);
    const bool sent = endpoint->SendFrame(net::Ctl_Login, -1, &record, sizeof(record));
    std::memset(record.Password, 0, sizeof(record.Password));
    return sent ? 1 : 0;
}

const char* NetworkCommand::GetSecureFailure() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint ? endpoint->SecureFailure.c_str() : "";
}

bool NetworkCommand::IsAuthenticated() {
    net::PollAll();
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->Authenticated;
}

int NetworkCommand::Disconnect() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    endpoint->Close();
    return 1;
}

bool NetworkCommand::IsValidConnection() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->Connected;
}

DWORD NetworkCommand::KeepAlive() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    const bool sent = endpoint->Hosting() || endpoint->SendFrame(net::Ctl_KeepAlive, -1, nullptr, 0);
    net::PollAll();
    return sent ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Identities

int NetworkCommand::GetClientId(int index) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (index == -1)
        return endpoint && endpoint->ClientId >= 0 ? endpoint->ClientId : g_SessionClientId;
    if (!endpoint || index < 0 || index >= static_cast<int>(endpoint->Roster.size()))
        return -1;
    return endpoint->Roster[static_cast<std::size_t>(index)].Id;
}

// An unknown or empty name answers NoClient, which names nobody (-1 would be everybody).
int NetworkCommand::GetClientId(const char* name) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !name || !*name)
        return NoClient;
    for (const net::RosterRecord& entry : endpoint->Roster)
        if (std::strcmp(entry.Alias, name) == 0)
            return entry.Id;
    for (const net::LobbyPlayerRecord& entry : endpoint->LobbyPlayers)
        if (std::strcmp(entry.Alias, name) == 0)
            return entry.Id;
    return NoClient;
}

int NetworkCommand::GetHostId() {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    return endpoint && endpoint->ClientId >= 0 ? endpoint->HostId : g_SessionHostId;
}

// The host of the named game (the creator), NoClient for no such game.
int NetworkCommand::GetHostId(const char* game) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return NoClient;
    const net::LobbyGameRecord* found = endpoint->LobbyGame(game);
    return found ? found->Host : NoClient;
}

int NetworkCommand::GetRoomClientId(const char* name) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !name || !*name)
        return NoClient;
    for (const net::LobbyPlayerRecord* entry : endpoint->RoomPlayers())
        if (std::strcmp(entry->Alias, name) == 0)
            return entry->Id;
    return NoClient;
}

// The game of this machine's golfers.
int NetworkCommand::GetLocalGameId() {
    CGameSettings* settings = NetSettings();
    if (!settings)
        return -1;
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (golfer && !golfer->IsRemote())
            return golfer->Pairing();
    }
    return -1;
}

int NetworkCommand::GetGameHoleNumber(const char* game) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    const net::LobbyGameRecord* found = endpoint ? endpoint->LobbyGame(game) : nullptr;
    return found ? found->Hole : 0;
}

namespace {
// The name queries fill a caller's buffer; with nothing to report it becomes empty.
DWORD EmptyName(char* buffer) {
    if (buffer)
        buffer[0] = '\0';
    return 0;
}
} // namespace

// The alias of a player by his network id; the buffer takes up to 33 bytes.
DWORD NetworkCommand::GetPlayerAlias(char* buffer, int id) {
    if (!buffer)
        return 0;
    buffer[0] = '\0';
    if (NetEndpoint* lobby = NetFind(m_ConnectionId))
        if (const net::LobbyPlayerRecord* player = lobby->LobbyPlayer(id)) {
            CopyNameToField(buffer, sizeof(player->Alias), player->Alias);
            return 1;
        }
    if (!buffer)
        return 0;
    buffer[0] = '\0';
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint)
        return 0;
    for (const std::vector<net::RosterRecord>* list : {&endpoint->Roster, &endpoint->Departed})
        for (const net::RosterRecord& entry : *list)
            if (entry.Id == id) {
                CopyNameToField(buffer, sizeof(entry.Alias), entry.Alias);
                return 1;
            }
    return 0;
}

// The name queries fill a buffer of at least 33 bytes (40 for a room).
DWORD NetworkCommand::GetRoomName(char* buffer, int index) {
    if (!buffer)
        return 0;
    if (index == 0) {
        CopyNameToField(buffer, 40, net::MainLobbyRoom);
        return 1;
    }
    return EmptyName(buffer);
}

DWORD NetworkCommand::GetRoomPlayerName(char* buffer, int index) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !buffer)
        return EmptyName(buffer);
    const auto players = endpoint->RoomPlayers();
    if (index < 0 || static_cast<std::size_t>(index) >= players.size())
        return EmptyName(buffer);
    CopyNameToField(buffer, sizeof(net::LobbyPlayerRecord::Alias), players[static_cast<std::size_t>(index)]->Alias);
    return 1;
}

DWORD NetworkCommand::GetGameName(char* buffer, int index) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    if (!endpoint || !buffer || index < 0 || static_cast<std::size_t>(index) >= endpoint->LobbyGames.size())
        return EmptyName(buffer);
    CopyNameToField(buffer, sizeof(net::LobbyGameRecord::Name), endpoint->LobbyGames[static_cast<std::size_t>(index)].Name);
    return 1;
}

DWORD NetworkCommand::GetPlayerNameInGame(char* buffer, const char* game, int index) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    const net::LobbyGameRecord* found = endpoint ? endpoint->LobbyGame(game) : nullptr;
    if (!found || !buffer || index < 0)
        return EmptyName(buffer);
    int at = 0;
    for (const net::LobbyPlayerRecord& player : endpoint->LobbyPlayers)
        if (player.Game == found->Number && at++ == index) {
            CopyNameToField(buffer, sizeof(player.Alias), player.Alias);
            return 1;
        }
    return EmptyName(buffer);
}

DWORD NetworkCommand::GetCurrentRoomName(std::string& name) {
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    name = endpoint ? endpoint->CurrentRoom() : std::string();
    return name.empty() ? 0 : 1;
}

DWORD NetworkCommand::GetCurrentGameName(std::string& name) {
    name.clear();
    NetEndpoint* endpoint = NetFind(m_ConnectionId);
    const net::LobbyPlayerRecord* self = endpoint ? endpoint->LobbyPlayer(endpoint->ClientId) : nullptr;
    const net::LobbyGameRecord* game = self ? endpoint->LobbyGameByNumber(self->Game) : nullptr;
    if (game)
        name = net::FieldText(game->Name, sizeof(game->Name));
    return name.empty() ? 0 : 1;
}
