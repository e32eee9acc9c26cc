#include "round/NetworkSessionShell.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

#include "app/AppShell.h"
#include "app/ScreenIds.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RegEntry.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/ToolBarCommandId.h"
#include "platform/Clock.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "shell/MessageBox.h"
#include "shell/ShellCallScope.h"

namespace {

constexpr int NetLogChannel = 11;
constexpr short Stamp_Wind = 1;
constexpr short Stamp_KeepAlive = 2;
constexpr short Stamp_OwnDisqualification = 3;

constexpr DWORD Text_NetworkTitle = 27402;
constexpr DWORD Text_PlayerLeft = 27430;
constexpr DWORD Text_UnknownPlayer = 27436;
constexpr DWORD Text_GameCannotGoOn = 27536;
constexpr DWORD Text_PlayerListRefused = 27510;
constexpr DWORD Text_PlayerListDuringStart = 27441;
constexpr DWORD Text_LoginRefused = 27519;
constexpr DWORD Text_LoginOther = 27517;
constexpr DWORD Text_GameClosed = 32111;
constexpr DWORD Text_GameClosedTitle = 32110;
constexpr DWORD Text_CreateGameFailed = 32007;
constexpr DWORD Text_ShotClockLost = 25545;
constexpr DWORD Text_ShotClockTitle = 25535;
constexpr DWORD Text_ConnectionLostInGame = 32004;
constexpr DWORD Text_ConnectionLostInGameTitle = 27478;
constexpr DWORD Text_ConnectionLost = 32000;
constexpr DWORD Text_ConnectionLostTitle = 27458;
constexpr DWORD Text_HostLeftSession = 27431;
constexpr DWORD Text_JoinWithdrawn = 27432;
constexpr DWORD Text_JoinRequestTitle = 32100;

// A lost connection names the shot clock this long after one's own disqualification.
constexpr DWORD ShotClockLossWindow = 300000;

const char* const UsersKey = "Software\\Quorvane\\Verdanix\\Users";

TypedDebugStrings* NetLog() {
    return TypedDebugStrings::GetInstance();
}

CGameSettings* NetSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

std::map<int, NetworkSessionShell::LobbyMaker>& LobbyMakers() {
    static std::map<int, NetworkSessionShell::LobbyMaker> makers;
    return makers;
}

NetworkSessionShell::PasswordAsker& AccountPasswordAsker() {
    static NetworkSessionShell::PasswordAsker asker;
    return asker;
}

boost::function<void(const MessageInput&)>& DrainWatcher() {
    static boost::function<void(const MessageInput&)> watcher;
    return watcher;
}

NetworkPacket* PacketOf(const MessageInput* input) {
    return input ? reinterpret_cast<NetworkPacket*>(input->Param) : nullptr;
}

bool IsUsablePacket(const NetworkPacket* packet) {
    return packet && packet->GetHeader() && packet->IsConsistent();
}

// What a held packet takes: its header and its payload.
std::size_t HeldBytesOf(const MessageInput& message) {
    const NetworkPacket* packet = PacketOf(&message);
    return sizeof(ComBuf) + (packet && packet->GetHeader() ? packet->GetDataSize() : 0);
}

// A registry text value of at most limit bytes; false when absent or empty.
bool ReadRegistryText(HKEY root, const char* key, const char* name, std::size_t limit, std::string& out) {
    RegEntry entry(root, key);
    if (!entry.IsOpen())
        return false;
    std::vector<char> buffer(limit + 1, '\0');
    const DWORD read = entry.GetValue(name, buffer.data(), static_cast<DWORD>(limit));
    if (read == 0)
        return false;
    buffer[limit] = '\0';
    out.assign(buffer.data(), strnlen(buffer.data(), read));
    return !out.empty();
}

// The alias the login names: the machine's registry "login" when there is one, else the
// settings' (the online pages set it).
std::string LoginAlias(CGameSettings* settings) {
    std::string login;
    if (settings && ReadRegistryText(HKEY_LOCAL_MACHINE, NETWORK_REGISTRY_KEY, "login", 32, login))
        settings->Login(login);
    return settings ? settings->Login() : "";
}

} // namespace

static_assert(NetworkSessionShell::GameSettingsSize == sizeof(CBaseGameSettings));

NetworkSessionShell::NetworkSessionShell() = default;

NetworkSessionShell::~NetworkSessionShell() { DropHeldPackets(); }

// ---------------------------------------------------------------------------------------
// Lifecycle

void NetworkSessionShell::Enter() {
    CGolfShell::Enter();
    if (m_Network.CreateConnection(static_cast<NETSERVICE>(m_ConnectionType))) {
        AddState(NETSESSION_CONNECT);
    } else {
        NetLog()->Log(NetLogChannel, "NetworkSessionShell::Start(): can't create connection\n");
        AddState(NETSESSION_ERROR);
    }
    AddStateFront(0);
}

int NetworkSessionShell::Exit() {
    DropHeldPackets();
    m_Network.LeaveGame();
    m_Network.DestroyConnection();
    return SessionShell::Exit();
}

bool NetworkSessionShell::StartRound(bool resume) {
    m_Polling = false;
    return SessionShell::StartRound(resume);
}

unsigned NetworkSessionShell::Process() {
    switch (GetState()) {
    case NETSESSION_CONNECT: SessionConnect(); break;
    case NETSESSION_DISCONNECT: SessionDisconnect(); break;
    case NETSESSION_LOGIN: SessionLogin(); break;
    case NETSESSION_WAITLOGIN: SessionWaitLogin(); break;
    case NETSESSION_LOBBY: SessionOpenLobby(); break;
    case NETSESSION_CREATEGAME: SessionCreateGame(); break;
    case NETSESSION_JOINGAME: SessionGameJoin(); break;
    case NETSESSION_GAMESTART: SessionGameStart(); break;
    case NETSESSION_GAMEUPDATE: SessionGameUpdate(); break;
    case NETSESSION_GAMEFINAL: SessionGameFinal(); break;
    case NETSESSION_ERROR: SessionError(); break;
    default: break;
    }
    SessionUpdate();
    return SessionShell::Process();
}

void NetworkSessionShell::OnIdleState() {
    if (!m_LevelShell)
        return;
    GameShell* game = m_LevelShell->GetGameShell(m_LevelShell->GetFocusGameId());
    if (!game || game->GetState() == GAMESHELL_ENDROUND)
        return;
    if (IsStateQueued(SESSION_PLAYROUND) || IsStateQueued(SESSION_ENDROUND))
        return;
    AddState(SESSION_PLAYROUND);
}

NetworkSessionShell* NetworkSessionShell::Current() {
    CAppShell* root = GetAppShell();
    return root ? dynamic_cast<NetworkSessionShell*>(root->GetSessionShell()) : nullptr;
}

bool NetworkSessionShell::IsHost() {
    return m_Network.GetHostId() == m_Network.GetClientId(-1);
}

// ---------------------------------------------------------------------------------------
// Per-frame network work

void NetworkSessionShell::DrainNetworkMessages() {
    DeliverHeldPackets();
    while (m_Polling && m_Network.HasMsg()) {
        MessageInput message;
        m_Network.GetMsg(&message);
        TakeNetworkMessage(message);
    }
}

void NetworkSessionShell::TakeNetworkMessage(MessageInput& message) {
    if (HoldsForTheRound(message))
        HoldForTheRound(message);
    else
        DeliverDrained(message);
}

void NetworkSessionShell::DeliverDrained(MessageInput& message) {
    // A room join refusal carries its cause as the parameter, not a packet.
    auto* packet = message.Code == GM_NET_ROOMJOINFAILED ? nullptr : reinterpret_cast<NetworkPacket*>(message.Param);
    if (AcceptPeerMessage(message)) {
        if (DrainWatcher())
            DrainWatcher()(message);
        if (CShell* root = GetRootShell()) {
            CShellCallScope scope;
            root->OnMessage(&message);
        }
        // Before the game's start a leaver's golfers and lists go once every page has heard of
        // him (the golfer page asks about them first); once it has started, the session has
        // taken him as a leaver.
        std::int32_t id = 0;
        if (message.Code == GM_NET_PLAYERLEAVING && !IsRoundHere() && !m_FinalSent && ReadFirstValue(packet, id))
            ForgetMachineBeforeTheRound(id, !m_Network.IsGameInProgress());
    }
    delete packet;
}

namespace {
// The packets of another machine's round, as the level and the golfers' controls take them:
// each kind's index among them, -1 for any other message.
int RoundPacketKind(int code) {
    static constexpr int Kinds[] = {PKT_COMMAND, PKT_HOLEOUT, PKT_PLAYER, PKT_SWING, PKT_WIND,
                                    PKT_FINISHTURN, PKT_TYPE26, PKT_TYPE27, PKT_SYNCHRONIZE, PKT_DROP};
    static_assert(std::size(Kinds) == NetworkSessionShell::RoundPacketKinds);
    for (std::size_t kind = 0; kind < std::size(Kinds); ++kind)
        if (Kinds[kind] == code)
            return static_cast<int>(kind);
    return -1;
}
} // namespace

bool NetworkSessionShell::HoldsForTheRound(const MessageInput& message) const {
    if (RoundPacketKind(message.Code) < 0 || !message.Param)
        return false;
    // Behind packets held already, in their order; otherwise only before this machine's round
    // (not after its game is over).
    return !m_HeldPackets.empty() || (!m_LevelShell && !m_FinalSent);
}

std::size_t NetworkSessionShell::GetHeldPacketCount(int type) const {
    const int kind = RoundPacketKind(type);
    return kind < 0 ? 0 : m_HeldOfKind[static_cast<std::size_t>(kind)];
}

std::size_t NetworkSessionShell::GetHeldPacketBytes(int type) const {
    const int kind = RoundPacketKind(type);
    return kind < 0 ? 0 : m_HeldBytesOfKind[static_cast<std::size_t>(kind)];
}

void NetworkSessionShell::HoldForTheRound(const MessageInput& message) {
    const int code = message.Code;
    const std::size_t kind = static_cast<std::size_t>(RoundPacketKind(code));
    const std::size_t bytes = HeldBytesOf(message);
    if (kind >= RoundPacketKinds || bytes > MaxHeldBytesOfAKind) {
        NetLog()->Log(NetLogChannel, "NetworkSessionShell: a round packet (type %d, %u bytes) that cannot wait for the round dropped\n",
                      code, static_cast<unsigned>(bytes));
        delete reinterpret_cast<NetworkPacket*>(message.Param);
        return;
    }
    // Only the newest wind counts; any other kind at its share gives way with its oldest.
    const auto full = [&] {
        return code == PKT_WIND ? m_HeldOfKind[kind] > 0
                                : m_HeldOfKind[kind] >= MaxHeldPacketsOfAKind || m_HeldBytesOfKind[kind] + bytes > MaxHeldBytesOfAKind;
    };
    for (auto it = m_HeldPackets.begin(); full() && it != m_HeldPackets.end();) {
        if (it->Code != code) {
            ++it;
            continue;
        }
        const std::size_t gone = HeldBytesOf(*it);
        m_HeldBytes -= gone;
        m_HeldBytesOfKind[kind] -= gone;
        --m_HeldOfKind[kind];
        delete reinterpret_cast<NetworkPacket*>(it->Param);
        it = m_HeldPackets.erase(it);
        // A flood says so once a kind, not once a packet.
        if (code != PKT_WIND && m_DroppedOfKind[kind]++ == 0)
            NetLog()->Log(NetLogChannel,
                          "NetworkSessionShell: round packets of type %d dropped, oldest first: %u packets (%u bytes) of that "
                          "type wait for the round already, %u packets (%u bytes) in all\n",
                          code, static_cast<unsigned>(m_HeldOfKind[kind] + 1), static_cast<unsigned>(m_HeldBytesOfKind[kind] + gone),
                          static_cast<unsigned>(m_HeldPackets.size() + 1), static_cast<unsigned>(m_HeldBytes + gone));
    }
    m_HeldPackets.push_back(message);
    m_HeldBytes += bytes;
    m_HeldBytesOfKind[kind] += bytes;
    ++m_HeldOfKind[kind];
}

void NetworkSessionShell::DeliverHeldPackets() {
    if (!m_HeldPackets.empty() && m_Polling && m_LevelShell) {
        std::size_t dropped = 0;
        for (std::size_t count : m_DroppedOfKind)
            dropped += count;
        NetLog()->Log(NetLogChannel,
                      "NetworkSessionShell: %u round packets that came before the round taken (%u older ones dropped)\n",
                      static_cast<unsigned>(m_HeldPackets.size()), static_cast<unsigned>(dropped));
    }
    // Each is taken off before it goes: a handler that clears the polling flag stops the rest.
    while (!m_HeldPackets.empty() && m_Polling && m_LevelShell) {
        MessageInput message = m_HeldPackets.front();
        m_HeldPackets.pop_front();
        const std::size_t bytes = HeldBytesOf(message);
        const std::size_t kind = static_cast<std::size_t>(RoundPacketKind(message.Code));
        m_HeldBytes -= bytes;
        m_HeldBytesOfKind[kind] -= bytes;
        --m_HeldOfKind[kind];
        if (m_HeldPackets.empty())
            m_DroppedOfKind.fill(0);
        DeliverDrained(message);
    }
}

void NetworkSessionShell::DropHeldPackets() {
    for (const MessageInput& message : m_HeldPackets)
        delete reinterpret_cast<NetworkPacket*>(message.Param);
    m_HeldPackets.clear();
    m_HeldBytes = 0;
    m_HeldOfKind.fill(0);
    m_HeldBytesOfKind.fill(0);
    m_DroppedOfKind.fill(0);
}

void NetworkSessionShell::SessionUpdate() {
    DrainNetworkMessages();
    PassGolfersOfGoneMachines();
    if (m_Network.IsAuthenticated() && m_Clock.LastStamp(Stamp_KeepAlive) > KeepAliveInterval) {
        m_Clock.Stamp(Stamp_KeepAlive);
        m_Network.KeepAlive();
    }
    WatchJoinQuestion();
    if (!IsHost() || !m_Network.IsGameInProgress() || m_Clock.LastStamp(Stamp_Wind) <= WindInterval)
        return;
    m_Clock.Stamp(Stamp_Wind);
    if (!m_LevelShell)
        return;
    const int gameId = m_LevelShell->GetFocusGameId();
    CGameCommand game(gameId);
    game.Select(gameId);
    float wind[3] = {};
    game.GetWind(wind[0], wind[1]);
    game.GetWindSpeed(wind[2]);
    auto* packet = new NetworkPacket(PKT_WIND, PacketFlags_None, sizeof wind, reinterpret_cast<const unsigned char*>(wind));
    packet->SetGameID(static_cast<DWORD>(gameId));
    if (CAppShell* app = GetAppShell())
        app->SendSessionMessage(GM_SENDPACKET, packet, false);
    else
        delete packet;
}

bool NetworkSessionShell::AcceptPeerMessage(const MessageInput& input) {
    const NetworkPacket* packet = PacketOf(&input);
    switch (input.Code) {
    case PKT_COMMAND:
    case PKT_HOLEOUT:
    case PKT_PLAYER:
    case PKT_SWING:
    case PKT_SYNCHRONIZE:
    case PKT_DROP:
    case PKT_WIND:
        break;
    default:
        return true;
    }
    auto refuse = [&](const char* why) {
        NetLog()->Log(NetLogChannel, "NetworkSessionShell: peer packet refused, %s (type %d, sender %d, game %u, player %u)\n",
                      why, input.Code, packet ? packet->GetSender() : -1, packet ? static_cast<unsigned>(packet->GetGameID()) : 0u,
                      packet ? static_cast<unsigned>(packet->GetPlayerID()) : 0u);
        return false;
    };
    if (!IsUsablePacket(packet) || packet->GetType() != static_cast<DWORD>(input.Code))
        return refuse("unreadable");
    const int host = m_Network.GetHostId();
    if (input.Code == PKT_WIND)
        return packet->GetSender() == host ? true : refuse("wind not from the host");
    if (input.Code == PKT_COMMAND) {
        std::int32_t command = 0;
        if (!packet->GetPayload(command))
            return refuse("command without its id");
        if (IsLocalOnlyCommand(command))
            return refuse("local command");
    }
    if (input.Code == PKT_HOLEOUT && packet->GetSubType() == SUB_GOTOHOLE)
        return packet->GetSender() == host ? true : refuse("hole change not from the host");
    // The packet must be about a golfer of this round that the sender plays.
    GameShell* game = m_LevelShell ? m_LevelShell->GetGameShell(static_cast<int>(packet->GetGameID())) : nullptr;
    PlayerControlShell* control = game ? game->GetPlayerControl(static_cast<int>(packet->GetPlayerID())) : nullptr;
    if (!control)
        return refuse("no such golfer");
    CPlayer* player = control->GetPlayerCommand().GetPlayer();
    if (control->GetControlType() != ControlType_Remote || !player || player->GetRemoteID() != packet->GetSender())
        return refuse("golfer not the sender's");
    return true;
}

// ---------------------------------------------------------------------------------------
// States

void NetworkSessionShell::SessionConnect() {
    if (!m_Connecting) {
        NetLog()->Log(NetLogChannel, "SessionConnect()\n");
        // The account's password is asked before connecting: the hub gives a connection only a
        // short while to log in.
        if (m_ConnectionType == NetService_Internet && !AskAccountPassword()) {
            NetLog()->Log(NetLogChannel, "SessionConnect: the login was cancelled\n");
            m_PlayersReceived = 0;
            m_ListsFrom.clear();
            AddState(NETSESSION_DISCONNECT);
            return;
        }
        m_HostSettingsCame = m_HostListCame = m_HostStarted = false;
        m_FinalSent = false;
        m_Connecting = m_Network.BeginConnect(nullptr, 0) != 0;
        if (!m_Connecting) {
            ConnectFailed();
            m_PlayersReceived = 0;
            m_ListsFrom.clear();
            return;
        }
    }
    // The host is reached a frame at a time: the page under the session goes on being drawn.
    const int reached = m_Network.PollConnect();
    if (reached == NetworkCommand::ConnectWaiting) {
        AddState(NETSESSION_CONNECT);
        return;
    }
    m_Connecting = false;
    if (reached) {
        Sleep(1000);
        AddState(NETSESSION_LOGIN);
    } else {
        ConnectFailed();
    }
    m_PlayersReceived = 0;
    m_ListsFrom.clear();
}

void NetworkSessionShell::ConnectFailed() {
    NetLog()->Log(NetLogChannel, "SessionConnect error\n");
    WipeSettingsPassword();
    // The internet connection refused the hub (its certificate, or the authority to check it
    // against): the box names the reason, and the login was never sent.
    const std::string secure = m_Network.GetSecureFailure();
    const std::string failure = m_Network.GetConnectFailure();
    CErrorCommand box;
    if (!secure.empty())
        box.Show(("The secure connection to the online hub failed: " + secure + ". The login was not sent.").c_str(),
                 Text_NetworkTitle, MessageBoxStyle_OK);
    else if (!failure.empty())
        // Any other refusal says why too: a port this machine cannot host on, a host that
        // is not there.
        box.Show(("The network game could not start: " + failure + ".").c_str(), Text_NetworkTitle, MessageBoxStyle_OK);
    AddState(NETSESSION_ERROR);
}

void NetworkSessionShell::SessionDisconnect() {
    NetLog()->Log(NetLogChannel, "SessionDisconnect\n");
    m_Network.Disconnect();
    QueueRootOnce(Screen_RoundFinished);
}

void NetworkSessionShell::SessionLogin() {
    CGameSettings* settings = NetSettings();
    // A name the player typed at the login stands; otherwise the machine's registry may give it.
    const std::string login = m_LoginAsked ? std::string(settings ? settings->Login() : "") : LoginAlias(settings);
    // The password goes only to the engine's login (over the hub's verified TLS link), never to
    // a log, and is not kept after it.
    m_Network.Login(login.c_str(), settings ? settings->Password() : "", 0);
    WipeSettingsPassword();
    AddState(NETSESSION_WAITLOGIN);
}

bool NetworkSessionShell::AskAccountPassword() {
    CGameSettings* settings = NetSettings();
    const PasswordAsker& ask = AccountPasswordAsker();
    if (!settings || !ask || *settings->Password())
        return true;
    std::string name = LoginAlias(settings), password;
    const bool ok = ask(name, password);
    if (ok) {
        settings->Login(name);
        settings->Password(password);
        m_LoginAsked = true;
    }
    std::fill(password.begin(), password.end(), '\0');
    return ok;
}

void NetworkSessionShell::WipeSettingsPassword() {
    CGameSettings* settings = NetSettings();
    if (!settings || !*settings->Password())
        return;
    // The settings' own buffer, written over where it lies.
    char* kept = const_cast<char*>(settings->Password());
    std::memset(kept, 0, std::strlen(kept));
    settings->Password(std::string());
}

void NetworkSessionShell::SetPasswordAsker(const PasswordAsker& asker) { AccountPasswordAsker() = asker; }

void NetworkSessionShell::SessionWaitLogin() {
    if (!m_Network.IsAuthenticated()) {
        AddState(NETSESSION_WAITLOGIN);
        return;
    }
    SendRootMessage(GM_NET_ENTEREDLOBBY, 0);
    AddState(NETSESSION_LOBBY);
}

void NetworkSessionShell::SessionCreateGame() {
    if (CShell* root = GetRootShell())
        root->AddState(Screen_CreateGame);
}

void NetworkSessionShell::SessionGameJoin() {
    m_Network.SendGameJoin();
}

void NetworkSessionShell::SessionGameStart() {
    m_FinalSent = false;
    m_Network.SendGameValidate();
    m_Network.SendGameUpdate(-1);
}

void NetworkSessionShell::SessionGameUpdate() {
    NetLog()->Log(NetLogChannel, "NetworkSessionShell::SessionGameUpdate()\n");
    m_Network.SendGameUpdate(-1);
}

void NetworkSessionShell::SessionGameFinal() {
    m_FinalSent = true;
    m_Network.SendGameFinal();
}

void NetworkSessionShell::SessionError() {
    NetLog()->Log(NetLogChannel, "NetworkSessionShell::SessionError()\n");
    AddState(NETSESSION_DISCONNECT);
}

// ---------------------------------------------------------------------------------------
// Messages

bool NetworkSessionShell::OnMessage(MessageInput* input) {
    if (input) {
        switch (input->Code) {
        case GM_NET_GAMESETTINGS: InputHandleGameSettings(input); break;
        case GM_NET_PLAYERLIST: InputHandlePlayerList(input); break;
        case GM_NET_TEXTMESSAGE: InputHandleChat(input); break;
        case GM_NET_GAMEENDED: InputHandleGameError(input); break;
        case GM_NET_PLAYERLEFTGAME: InputHandleLeaveGame(input); break;
        case GM_NET_MULTIPLAYERSETTINGS: InputHandleMultiplayerSettings(input); break;
        case GM_DROPREMOTEPLAYERS: InputHandleRequestSettings(input); break;
        case GM_COURSESETTINGSDONE: InputHandleCreateGame(input); break;
        case GM_SENDPACKET: InputHandleOutgoingPacket(input); break;
        case GM_NET_PLAYERLEAVING: InputHandlePlayerLeaving(input); break;
        case GM_NET_CONNECTIONLOST: InputHandleConnectionLost(input); break;
        case GM_PLAYERLISTSENT: InputHandleJoinGame(input); break;
        case GM_FIRSTHOLESTARTED: InputHandleStartGame(input); break;
        case GM_HOLEFINISHED: InputHandleGameUpdate(input); break;
        case GM_GAMESCORED: InputHandleGameFinal(input); break;
        case GM_NET_LOGINFAILED: InputHandleLoginFailed(input); break;
        case GM_QUITCONFIRMED: InputHandleQuitGame(input); break;
        case GM_NET_RECONNECT: InputHandleReconnect(input); break;
        case GM_NET_LOGINCANCEL: InputHandleLoginCancel(input); break;
        case GM_NET_REQUESTPLAYERLIST: InputHandleSendPlayerList(input); break;
        case GM_STARTANIMATING: m_Polling = true; break;
        case GM_STOPANIMATING:
        case GM_NET_STOPPOLLING: m_Polling = false; break;
        case GM_NET_POLLNOW: DrainNetworkMessages(); break;
        // The program is inactive, or a blocking box waits, and the frames stand still: the link
        // is still served, so the hub and the other machines go on hearing from it; what came
        // waits for the frames.
        case GM_INACTIVEHEARTBEAT:
        case GM_NET_SERVELINK:
            m_Network.ServeConnections();
            WatchJoinQuestion();
            break;
        default: break;
        }
    }
    return SessionShell::OnMessage(input);
}

bool NetworkSessionShell::InputHandleGameSettings(MessageInput* input) {
    NetLog()->Log(NetLogChannel, "InputHandleGameSettings()\n");
    if (IsHost())
        return false;
    const NetworkPacket* packet = PacketOf(input);
    CGameSettings* settings = NetSettings();
    // Only the host's record, whole, is taken.
    if (!IsUsablePacket(packet) || !settings || packet->GetDataSize() != GameSettingsSize ||
        packet->GetSender() != m_Network.GetHostId() ||
        !settings->CopyBase(packet->GetData(), packet->GetDataSize(), packet->GetSender(), m_Network.GetHostId())) {
        NetLog()->Log(NetLogChannel, "InputHandleGameSettings(): settings refused\n");
        return false;
    }
    m_Network.SetGameSettings();
    m_HostSettingsCame = m_HostStarted = true;
    return true;
}

bool NetworkSessionShell::InputHandlePlayerList(MessageInput* input) {
    NetLog()->Log(NetLogChannel, "NetworkSessionShell::InputHandlePlayerList()\n");
    if (IsHost() && GetState() == NETSESSION_GAMESTART) {
        ShowBox(Text_PlayerListDuringStart, Text_NetworkTitle, false);
        return false;
    }
    const NetworkPacket* packet = PacketOf(input);
    // A list that comes after the host went on to the pairings would take golfers from under
    // them: the game keeps those the host went on with.
    if (IsHost() && m_HostWentOn) {
        NetLog()->Log(NetLogChannel, "NetworkSessionShell::InputHandlePlayerList(): list of %d after the host went on, not taken\n",
                      IsUsablePacket(packet) ? packet->GetSender() : -1);
        return false;
    }
    const bool taken = IsUsablePacket(packet) &&
                       m_Network.SetPlayerList(reinterpret_cast<const char*>(packet->GetData()),
                                               static_cast<int>(packet->GetDataSize())) != 0;
    if (taken) {
        if (IsHost()) {
            ++m_PlayersReceived;
            ++m_ListsFrom[packet->GetSender()];
        } else if (packet->GetSender() == m_Network.GetHostId())
            m_HostListCame = true;
        SessionCheckPlayersReceived();
        return true;
    }
    // A client's list the host cannot take is that client's fault: the host's game goes on.
    if (IsHost()) {
        NetLog()->Log(NetLogChannel, "NetworkSessionShell::InputHandlePlayerList(): list of %d refused\n",
                      packet ? packet->GetSender() : -1);
        return false;
    }
    m_Network.SendGameFinal();
    ShowBox(Text_PlayerListRefused, Text_NetworkTitle, true);
    SendRootMessage(GM_NET_PLAYERLISTREFUSED, 0);
    AddStateFront(NETSESSION_DISCONNECT);
    return false;
}

std::vector<std::string> NetworkSessionShell::SplitChatText(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t count = std::min(ChatLineLength, text.size() - start);
        if (count == ChatLineLength && start + count < text.size() && text[start + count] != ' ') {
            const std::size_t space = text.rfind(' ', start + count - 1);
            if (space != std::string::npos && space >= start)
                count = space - start + 1;
        }
        lines.push_back(text.substr(start, count));
        start += count;
    }
    return lines;
}

std::string NetworkSessionShell::GamePlayerName(int id) {
    for (int i = 0, count = m_Network.GetNumberOfPlayers(); i < count; ++i) {
        if (m_Network.GetClientId(i) != id)
            continue;
        char alias[64] = {};
        m_Network.GetPlayerAlias(alias, id);
        return alias;
    }
    return {};
}

bool NetworkSessionShell::InputHandleChat(MessageInput* input) {
    if (!m_Network.IsGameInProgress())
        return false;
    const NetworkPacket* packet = PacketOf(input);
    if (!IsUsablePacket(packet) || packet->GetDataSize() <= ChatTextOffset)
        return false;
    // The text ends at its terminator or at the payload's end, whichever comes first.
    const char* text = reinterpret_cast<const char*>(packet->GetData()) + ChatTextOffset;
    const std::size_t room = packet->GetDataSize() - ChatTextOffset;
    // The sender is the player whose connection sent it (the hub refuses a frame that names
    // another), by the name his connection has in this game: a name inside the text proves
    // nothing, and a text from outside the game is not shown.
    const std::string sender = GamePlayerName(packet->GetSender());
    if (sender.empty()) {
        NetLog()->Log(NetLogChannel, "NetworkSessionShell::InputHandleChat(): a text from %d, not of this game\n", packet->GetSender());
        return false;
    }
    // The hub puts the sender's alias before the text already; that stamp is kept, not doubled.
    const std::string said(text, strnlen(text, room));
    const std::string stamp = sender + ":  ";
    const std::string line = said.compare(0, stamp.size(), stamp) == 0 ? said : stamp + said;
    for (const std::string& part : SplitChatText(line))
        new RemoteMessage(part.c_str(), true, 0);
    return true;
}

bool NetworkSessionShell::InputHandleGameError(MessageInput*) {
    CAppShell* app = GetAppShell();
    if (!app || !app->IsInFrontEnd())
        return false;
    ShowBox(Text_GameClosed, Text_GameClosedTitle, true);
    m_Network.LeaveGame();
    if (CGameSettings* settings = NetSettings()) {
        settings->SetLoadedGame(false);
        settings->RemoveBackup();
    }
    // In the lobby the player stays there, out of the game (the lobby hears it next): only the
    // game is gone, not the session.
    if (IsLobbyOpen()) {
        NetLog()->Log(NetLogChannel, "InputHandleGameError(): the game is gone, the lobby stays\n");
        return false;
    }
    QueueRootOnce(Screen_RoundFinished);
    return true;
}

bool NetworkSessionShell::ReadFirstValue(const NetworkPacket* packet, std::int32_t& value) {
    if (!IsUsablePacket(packet) || packet->GetDataSize() < sizeof(std::int32_t))
        return false;
    std::memcpy(&value, packet->GetData(), sizeof value);
    return true;
}

bool NetworkSessionShell::InputHandleLeaveGame(MessageInput* input) {
    std::int32_t player = 0;
    if (!ReadFirstValue(PacketOf(input), player))
        return false;
    NetLog()->Log(NetLogChannel, "InputHandleLeaveGame(): player=%d\n", player);
    PlayerCommand command;
    if (command.SelectRemotePlayer(player))
        command.LeaveGame();
    return true;
}

bool NetworkSessionShell::InputHandleMultiplayerSettings(MessageInput* input) {
    NetLog()->Log(NetLogChannel, "InputHandleMultiplayerSettings()\n");
    std::int32_t observers = 0;
    if (!ReadFirstValue(PacketOf(input), observers))
        return false;
    m_Network.SetMultiplayerObservers(static_cast<DWORD>(observers));
    return true;
}

bool NetworkSessionShell::InputHandleRequestSettings(MessageInput*) {
    if (!IsHost())
        return false;
    m_Network.Send(-1, GM_DROPREMOTEPLAYERS, 0, nullptr);
    return true;
}

bool NetworkSessionShell::InputHandleCreateGame(MessageInput*) {
    if (IsStateQueued(NETSESSION_LOBBY))
        return false;
    std::string name;
    ReadRegistryText(HKEY_CURRENT_USER, UsersKey, "DEFAULTGAME", 33, name);
    NetworkCommand network;
    network.Select(m_Network.GetConnectionId());
    if (!network.CreateGame(name.c_str(), "", 0))
        ShowBox(Text_CreateGameFailed, Text_NetworkTitle, false);
    AddState(NETSESSION_LOBBY);
    return true;
}

bool NetworkSessionShell::IsSentToPeers(const NetworkPacket& packet, bool host) {
    switch (packet.GetType()) {
    case PKT_COMMAND: {
        std::int32_t command = 0;
        return packet.GetPayload(command) && !IsLocalOnlyCommand(command);
    }
    case PKT_HOLEOUT:
    case PKT_PLAYER:
    case PKT_SWING:
    case PKT_TYPE26:
    case PKT_TYPE27:
    case PKT_SYNCHRONIZE:
    case PKT_DROP:
    case PKT_FINISHTURN:
        return true;
    case PKT_WIND:
        return host;
    default:
        return false;
    }
}

bool NetworkSessionShell::InputHandleOutgoingPacket(MessageInput* input) {
    NetworkPacket* packet = PacketOf(input);
    if (!IsUsablePacket(packet))
        return false;
    switch (packet->GetType()) {
    case PKT_STARTHOLE: return HandleStartHolePacket(packet);
    case PKT_NEWTURN: return HandleNewTurnPacket(packet);
    case PKT_FINISHTURN: return HandleFinishTurnPacket(packet);
    default: break;
    }
    if (!IsSentToPeers(*packet, IsHost()))
        return false;
    m_Network.Send(-1, packet);
    return true;
}

bool NetworkSessionShell::HandleStartHolePacket(NetworkPacket*) {
    return false;
}

bool NetworkSessionShell::HandleNewTurnPacket(NetworkPacket*) {
    return false;
}

bool NetworkSessionShell::HandleFinishTurnPacket(NetworkPacket* packet) {
    if (!packet)
        return false;
    m_Network.Send(-1, packet);
    return true;
}

bool NetworkSessionShell::InputHandlePlayerLeaving(MessageInput* input) {
    std::int32_t id = 0;
    if (!ReadFirstValue(PacketOf(input), id))
        return false;
    char alias[64] = {};
    m_Network.GetPlayerAlias(alias, id);
    alias[sizeof alias - 1] = '\0';
    PlayerCommand player;
    player.SelectRemotePlayer(id);
    const char* name = player.IsValidPlayer() ? player.GetName() : nullptr;
    NetLog()->Log(NetLogChannel, "InputHandlePlayerLeaving(): %s(%d)\n", name ? name : "", id);
    // Once this machine's game is scored and its final sent, the game is over here: the others
    // leave it for their results and lobbies, nobody abandons it.
    const bool inProgress = m_Network.IsGameInProgress() && !m_FinalSent;
    if (!player.IsValidPlayer() || player.IsGone() || player.IsSuspended() || m_PresenceRequired || !inProgress ||
        IsStateQueued(NETSESSION_DISCONNECT)) {
        NetLog()->Log(NetLogChannel, "InputHandlePlayerLeaving(): ignored player=%d\n", id);
        return false;
    }
    TakeOutOfTheRound(id, alias);
    return true;
}

void NetworkSessionShell::TakeOutOfTheRound(int id, const std::string& who) {
    CSystemCommand system;
    system.SuspendRemotePlayer(id);
    m_MissingSince.erase(id);
    std::string message = who.empty() ? TextOfId(Text_UnknownPlayer) : who;
    message += " ";
    message += TextOfId(Text_PlayerLeft);
    m_PresenceRequired = m_Network.IsPresenceRequired(id);
    if (m_PresenceRequired) {
        message += "  ";
        message += TextOfId(Text_GameCannotGoOn);
        AddState(NETSESSION_DISCONNECT);
        SendRootMessage(GM_CLOSEWAITBOXES, 0);
    }
    CErrorCommand box;
    box.ShowBlocked(message.c_str(), Text_NetworkTitle, 0);
}

void NetworkSessionShell::ForgetMachineBeforeTheRound(int id, bool golfersToo) {
    if (id < 0 || id == m_Network.GetClientId(-1))
        return;
    CGameSettings* settings = golfersToo ? NetSettings() : nullptr;
    int dropped = 0;
    for (PlayerReferenceArray* golfers : {settings ? settings->GetSelectedPlayers() : nullptr,
                                          settings ? settings->GetAvailablePlayers() : nullptr}) {
        if (!golfers)
            continue;
        for (auto it = golfers->begin(); it != golfers->end();) {
            CPlayer* golfer = *it ? (*it)->GetPlayer() : nullptr;
            // One the session took out as a leaver (the game had started) stays, as a quitter.
            if (golfer && golfer->IsRemote() && golfer->GetRemoteID() == id && !golfer->GoneFromGame()) {
                delete *it;
                it = golfers->erase(it);
                ++dropped;
            } else {
                ++it;
            }
        }
    }
    const auto counted = m_ListsFrom.find(id);
    if (counted != m_ListsFrom.end()) {
        m_PlayersReceived = std::max(0, m_PlayersReceived - counted->second);
        m_ListsFrom.erase(counted);
    }
    if (dropped)
        NetLog()->Log(NetLogChannel, "NetworkSessionShell: %d golfers of %d left the game with their machine\n", dropped, id);
}

void NetworkSessionShell::PassGolfersOfGoneMachines() {
    if (!IsRoundHere() || m_FinalSent || m_PresenceRequired || !m_Network.IsGameInProgress() ||
        IsStateQueued(NETSESSION_DISCONNECT)) {
        m_MissingSince.clear();
        return;
    }
    // Only a game whose players this machine knows (itself among them) can say who is missing.
    const int self = m_Network.GetClientId(-1);
    CGameSettings* settings = NetSettings();
    if (!settings || self < 0 || !IsInThisGame(self))
        return;
    const DWORD now = GetTickCount();
    std::map<int, std::string> gone; // machine -> the golfers' names, for the box
    std::map<int, DWORD> missing;
    for (PlayerReference* entry : *settings->GetSelectedPlayers()) {
        CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
        if (!golfer || !golfer->IsRemote() || golfer->GoneFromGame())
            continue;
        const int id = golfer->GetRemoteID();
        if (IsInThisGame(id))
            continue;
        const auto since = m_MissingSince.find(id);
        missing[id] = since != m_MissingSince.end() ? since->second : now;
        if (now - missing[id] < GoneMachineGrace)
            continue;
        std::string& names = gone[id];
        names += (names.empty() ? "" : ", ") + std::string(golfer->GetAlias());
    }
    m_MissingSince = std::move(missing);
    for (const auto& [id, names] : gone) {
        NetLog()->Log(NetLogChannel, "NetworkSessionShell: machine %d is not in the game any more, its golfers are passed\n", id);
        // The machine's player by his name, unless that name is back in the game on a new
        // connection: then by his golfers.
        char alias[64] = {};
        m_Network.GetPlayerAlias(alias, id);
        alias[sizeof alias - 1] = '\0';
        const bool nameStillHere = alias[0] && IsInThisGame(m_Network.GetClientId(alias));
        TakeOutOfTheRound(id, alias[0] && !nameStillHere ? std::string(alias) : names);
        if (m_PresenceRequired)
            break;
    }
}

bool NetworkSessionShell::InputHandleConnectionLost(MessageInput* input) {
    // After the game's end (its final sent) the host going away is the end of the session, not a
    // failure: the results stay, and their Continue leaves as after any round.
    if (m_FinalSent) {
        NetLog()->Log(NetLogChannel, "ConnectionLost after the final\n");
        return false;
    }
    if (m_Network.IsGameInProgress()) {
        const bool shotClock = m_Clock.NumStamps(Stamp_OwnDisqualification) > 0 &&
                               m_Clock.LastStamp(Stamp_OwnDisqualification) < ShotClockLossWindow;
        if (shotClock)
            ShowBox(Text_ShotClockLost, Text_ShotClockTitle, true);
        else
            ShowBox(Text_ConnectionLostInGame, Text_ConnectionLostInGameTitle, true);
        SendRootMessage(GM_CLOSEWAITBOXES, 0);
        QueueRootOnce(Screen_RoundFinished);
        return true;
    }
    // The LAN or direct-IP host said he was leaving before his link ended: the others are told so.
    std::int32_t hostLeft = 0;
    ReadFirstValue(PacketOf(input), hostLeft);
    NetLog()->Log(NetLogChannel, "ConnectionLost%s\n", hostLeft == 1 ? " (the host left)" : "");
    ShowBox(hostLeft == 1 ? Text_HostLeftSession : Text_ConnectionLost, Text_ConnectionLostTitle, true);
    AddState(NETSESSION_ERROR);
    return true;
}

bool NetworkSessionShell::InputHandleReconnect(MessageInput*) {
    NetLog()->Log(NetLogChannel, "InputHandleReconnect\n");
    m_Network.Disconnect();
    m_Connecting = false;
    if (m_Network.CreateConnection(static_cast<NETSERVICE>(m_ConnectionType))) {
        AddState(NETSESSION_CONNECT);
    } else {
        NetLog()->Log(NetLogChannel, "NetworkSessionShell::InputHandleReconnect()\n");
        AddState(NETSESSION_ERROR);
    }
    return true;
}

bool NetworkSessionShell::InputHandleLoginFailed(MessageInput* input) {
    std::int32_t code = 0;
    ReadFirstValue(PacketOf(input), code);
    // A wrong name and a wrong password read alike (101 is an older hub's answer to a name it
    // does not know), so the box does not tell which names have accounts.
    const DWORD text = code == 101 || code == 102 ? Text_LoginRefused : Text_LoginOther;
    ShowBox(text, Text_NetworkTitle, false);
    NetLog()->Log(NetLogChannel, "NetworkSessionShell::InputHandleLoginFailed()\n");
    ClearStates();
    AddState(NETSESSION_ERROR);
    return true;
}

bool NetworkSessionShell::InputHandleQuitGame(MessageInput*) {
    CGameSettings* settings = NetSettings();
    if (settings && settings->Tournament()) {
        const int client = m_Network.GetClientId(-1);
        PlayerCommand player;
        if (player.SelectRemotePlayer(client) && player.IsHoledOut() && !player.IsLastHole())
            m_Network.SendGameUpdate(client);
    }
    m_Network.LeaveGame();
    return true;
}

bool NetworkSessionShell::InputHandleLoginCancel(MessageInput*) {
    NetLog()->Log(NetLogChannel, "InputHandleLoginCancel()\n");
    ClearStates();
    AddState(NETSESSION_DISCONNECT);
    return true;
}

bool NetworkSessionShell::InputHandleSendPlayerList(MessageInput*) {
    if (IsHost())
        return false;
    m_Network.SendPlayerList(m_Network.GetHostId());
    return true;
}

bool NetworkSessionShell::InputHandleJoinGame(MessageInput*) {
    // The host's accept takes his golfers to the pairings: they are the game's from now on.
    if (IsHost())
        m_HostWentOn = true;
    AddState(NETSESSION_JOINGAME);
    return true;
}

bool NetworkSessionShell::InputHandleStartGame(MessageInput*) {
    AddState(NETSESSION_GAMESTART);
    return true;
}

bool NetworkSessionShell::InputHandleGameUpdate(MessageInput* input) {
    NetLog()->Log(NetLogChannel, "NetworkSessionShell::InputHandleGameUpdate\n");
    const int local = m_Network.GetLocalGameId();
    const std::intptr_t game = input ? input->Param : -1;
    if (game != local) {
        NetLog()->Log(NetLogChannel, "\tlocal game (%d) != %d\n", local, static_cast<int>(game));
        return false;
    }
    // The update goes out at once; the session's own queue stays as it is.
    SessionGameUpdate();
    return true;
}

bool NetworkSessionShell::InputHandleGameFinal(MessageInput*) {
    AddState(NETSESSION_GAMEFINAL);
    return true;
}

// ---------------------------------------------------------------------------------------
// Join requests

bool NetworkSessionShell::IsRequesterHere(const JoinRequest& request) {
    // The name a player came with is his while he stays: gone, or back on a new connection, it
    // names another id or none.
    return !request.Alias.empty() && m_Network.GetClientId(request.Alias.c_str()) == request.Client;
}

bool NetworkSessionShell::IsInThisGame(int client) {
    for (int i = 0, count = m_Network.GetNumberOfPlayers(); i < count; ++i)
        if (m_Network.GetClientId(i) == client)
            return true;
    return false;
}

void NetworkSessionShell::WatchJoinQuestion() {
    WatchAcceptedJoins();
    if (!m_JoinAsking || m_JoinWithdrawn)
        return;
    // The question's box is the one made when it was asked (the first look comes inside its
    // loop, before any other can open over it).
    if (!m_JoinBox && GetMessageBoxCount() == m_JoinBoxesBefore + 1)
        m_JoinBox = GetTopMessageBox();
    if (!m_JoinBox)
        return;
    const bool newer = std::any_of(m_JoinRequests.begin(), m_JoinRequests.end(), [&](const JoinRequest& request) {
        return !request.Alias.empty() && request.Alias == m_JoinAsked.Alias && request.Client != m_JoinAsked.Client;
    });
    const bool withdrawn = m_Network.IsJoinWithdrawn(m_JoinAsked.Client);
    if (!newer && !withdrawn && IsRequesterHere(m_JoinAsked))
        return;
    NetLog()->Log(NetLogChannel, "NetworkSessionShell: the join question about %d withdrawn, %s\n", m_JoinAsked.Client,
                  withdrawn ? "the player withdrew his request" : "the player has gone");
    m_JoinWithdrawn = true;
    m_JoinBox->SetExitCode(MessageBoxResult_Cancel);
}

void NetworkSessionShell::WatchAcceptedJoins() {
    // A Yes on its way as the player withdrew: the hub let nobody in, and the host is told.
    for (auto it = m_JoinsAccepted.begin(); it != m_JoinsAccepted.end();) {
        if (!m_Network.IsJoinWithdrawn(it->Client)) {
            ++it;
            continue;
        }
        const JoinRequest accepted = *it;
        it = m_JoinsAccepted.erase(it);
        NetLog()->Log(NetLogChannel, "NetworkSessionShell: the Yes to %d found nobody, the request was withdrawn\n",
                      accepted.Client);
        ShowJoinWithdrawn(accepted);
        return; // the box's loop may have changed the list
    }
}

void NetworkSessionShell::ShowJoinWithdrawn(const JoinRequest& request) {
    const std::string message = (request.Alias.empty() ? TextOfId(Text_UnknownPlayer) : request.Alias) + " " + TextOfId(Text_JoinWithdrawn);
    CErrorCommand box;
    if (request.Blocked)
        box.ShowBlocked(message.c_str(), Text_NetworkTitle, 0);
    else
        box.Show(message.c_str(), Text_NetworkTitle, MessageBoxStyle_OK);
}

void NetworkSessionShell::AnswerJoinRequest(int client, const std::string& text, bool blocked) {
    JoinRequest request;
    request.Client = client;
    char alias[64] = {};
    m_Network.GetPlayerAlias(alias, client);
    alias[sizeof alias - 1] = '\0';
    request.Alias = alias;
    request.Text = text;
    request.Blocked = blocked;
    // A player's newer request takes the place of one still waiting.
    m_JoinRequests.erase(std::remove_if(m_JoinRequests.begin(), m_JoinRequests.end(),
                                        [&](const JoinRequest& waiting) {
                                            return waiting.Client == client ||
                                                   (!request.Alias.empty() && waiting.Alias == request.Alias);
                                        }),
                         m_JoinRequests.end());
    m_JoinRequests.push_back(request);
    // A request asked again is a new one: an earlier Yes to it is done with.
    m_JoinsAccepted.erase(std::remove_if(m_JoinsAccepted.begin(), m_JoinsAccepted.end(),
                                         [&](const JoinRequest& accepted) { return accepted.Client == client; }),
                          m_JoinsAccepted.end());
    // One question at a time: this one waits for the open one (which it withdraws when it is its
    // player's from before).
    if (m_JoinAsking) {
        WatchJoinQuestion();
        return;
    }
    while (!m_JoinRequests.empty()) {
        const JoinRequest next = m_JoinRequests.front();
        m_JoinRequests.pop_front();
        if (!IsRequesterHere(next)) {
            NetLog()->Log(NetLogChannel, "NetworkSessionShell: a join request of %d not asked, the player has gone\n", next.Client);
            continue;
        }
        if (m_Network.IsJoinWithdrawn(next.Client)) {
            NetLog()->Log(NetLogChannel, "NetworkSessionShell: a join request of %d not asked, it was withdrawn\n", next.Client);
            continue;
        }
        if (next.Client == m_Network.GetClientId(-1) || IsInThisGame(next.Client)) {
            NetLog()->Log(NetLogChannel, "NetworkSessionShell: a join request of %d not asked, the player is in the game\n",
                          next.Client);
            continue;
        }
        SendRootMessage(GM_NET_JOINASKED, next.Client);
        m_JoinAsked = next;
        m_JoinWithdrawn = false;
        m_JoinAsking = true;
        m_JoinBox = nullptr;
        m_JoinBoxesBefore = GetMessageBoxCount();
        CErrorCommand question;
        const int answer = next.Blocked ? question.ShowBlocked(next.Text.c_str(), Text_JoinRequestTitle, MessageBoxStyle_YesNo)
                                        : question.Show(next.Text.c_str(), Text_JoinRequestTitle, MessageBoxStyle_YesNo);
        m_JoinAsking = false;
        m_JoinBox = nullptr;
        if (m_JoinWithdrawn)
            continue;
        const bool yes = answer == MessageBoxResult_Yes;
        if (yes ? m_Network.JoinAccept(next.Client) : m_Network.JoinRefuse(next.Client)) {
            // Until the player is in, a withdrawal that crossed the Yes may still come.
            if (yes) {
                m_JoinsAccepted.push_back(next);
                if (m_JoinsAccepted.size() > MaxJoinsAccepted)
                    m_JoinsAccepted.pop_front();
            }
            OnJoinAnswered(next.Client, yes);
            continue;
        }
        // He went, or withdrew, as the host answered: a Yes is told that nobody is let in.
        NetLog()->Log(NetLogChannel, "NetworkSessionShell: the answer to %d not sent, the player has gone\n", next.Client);
        if (yes && m_Network.IsJoinWithdrawn(next.Client)) {
            ShowJoinWithdrawn(next);
        } else if (yes) {
            const std::string message = (next.Alias.empty() ? TextOfId(Text_UnknownPlayer) : next.Alias) + " " + TextOfId(Text_PlayerLeft);
            CErrorCommand box;
            if (next.Blocked)
                box.ShowBlocked(message.c_str(), Text_NetworkTitle, 0);
            else
                box.Show(message.c_str(), Text_NetworkTitle, MessageBoxStyle_OK);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Helpers

void NetworkSessionShell::ShowBox(DWORD textId, DWORD titleId, bool blocked) {
    CErrorCommand box;
    if (blocked)
        box.ShowBlocked(textId, titleId, 0);
    else
        box.Show(textId, titleId, MessageBoxStyle_OK);
}

void NetworkSessionShell::QueueRootOnce(int state) {
    CShell* root = GetRootShell();
    if (root && root->FindState(state, false) < 0)
        root->AddState(state);
}

void NetworkSessionShell::AddRegisteredLobby() {
    const LobbyMaker make = GetLobbyMaker(m_ConnectionType);
    if (CShell* lobby = make ? make() : nullptr) {
        m_Lobby = lobby;
        AddChild(lobby);
    }
}

bool NetworkSessionShell::IsLobbyOpen() {
    for (int i = 0; m_Lobby && i < GetChildCount(); ++i)
        if (GetChildAt(i) == m_Lobby)
            return m_Lobby->GetState() != -1;
    m_Lobby = nullptr;
    return false;
}

void NetworkSessionShell::SetDrainWatcher(const boost::function<void(const MessageInput&)>& watcher) {
    DrainWatcher() = watcher;
}

void NetworkSessionShell::SetLobbyMaker(int connectionType, const LobbyMaker& maker) {
    if (maker)
        LobbyMakers()[connectionType] = maker;
    else
        LobbyMakers().erase(connectionType);
}

NetworkSessionShell::LobbyMaker NetworkSessionShell::GetLobbyMaker(int connectionType) {
    const auto found = LobbyMakers().find(connectionType);
    return found == LobbyMakers().end() ? LobbyMaker() : found->second;
}
