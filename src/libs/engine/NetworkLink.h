#pragma once
// The engine's network plumbing: TCP links polled without blocking on the main thread, the
// frames they carry (a ComBuf header and its payload) and the hub that relays a game's frames
// between its members. A LAN or direct-IP host runs a hub with itself as a member; the online
// server (NetworkServer.h) runs one for everybody.
#include <utility> // before Asio, whose coroutine header uses std::exchange

#include <boost/asio.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/NetworkPacket.h"
#include "libs/engine/HubAccounts.h"
#include "libs/engine/NetworkRemotes.h"
#include "platform/WinTypes.h"

namespace engine::net {

using boost::asio::ip::tcp;
class TlsChannel;
class TlsContext;
class HubBoard;

// The one I/O context of the process; nothing ever runs it on another thread.
boost::asio::io_context& Io();

// Frame types of the engine's own conversation between machines; the round's packets and the
// session's messages travel under their own numbers.
enum ControlType : DWORD {
    Ctl_Welcome = 20001,        // hub -> peer: {your id, host id}
    Ctl_Login = 20002,          // peer -> hub: LoginRecord
    Ctl_LoginOk = 20003,        // hub -> peer
    Ctl_KeepAlive = 20004,
    Ctl_CreateGame = 20005,     // peer -> hub: game name
    Ctl_JoinGame = 20006,       // peer -> hub: game name (empty: the only open game)
    Ctl_GameState = 20007,      // hub -> members: GameStateRecord and RosterRecords
    Ctl_Validate = 20008,       // game host -> hub: the round starts
    Ctl_Update = 20009,
    Ctl_Final = 20010,
    Ctl_LeaveGame = 20011,
    Ctl_Stroke = 20012,         // peer -> server: StrokeRecord
    Ctl_ShotClockStart = 20013, // peer -> hub: the golfer's index
    Ctl_ShotClockVote = 20014,  // peer -> hub: {client id, yes}
    Ctl_Leaderboard = 20015,    // server -> members: StrokeRecords
    Ctl_GameRefused = 20016,    // hub -> peer: the game could not be created or joined
    Ctl_LobbyState = 20017,     // hub -> everybody: LobbyHeader, LobbyPlayerRecords, LobbyGameRecords
    Ctl_JoinRequest = 20018,    // peer -> hub: the game's name (NameField)
    Ctl_JoinAnswer = 20019,     // game host -> hub: {client id, 1 yes / 0 no}
    Ctl_Invite = 20020,         // game host -> hub: the player's alias (NameField)
    Ctl_InviteDecline = 20021,  // peer -> hub: the game's name (NameField)
    Ctl_Search = 20022,         // peer -> hub: the alias looked for (NameField)
    Ctl_JoinRoom = 20023,       // peer -> hub: RoomRequestRecord
    Ctl_Moderator = 20024,      // peer -> hub: ModeratorRecord
    Ctl_LobbyChange = 20025,    // hub -> everybody: LobbyHeader, then the players and games changed
    Ctl_LastControl = Ctl_LobbyChange,
};

// Session message codes that travel as frames.
enum WireMessage : DWORD {
    Wire_GameSettings = 2,
    Wire_PlayerList = 3,
    Wire_Chat = 4,
    Wire_GameEnded = 52,
    Wire_PlayerLeftGame = 53,
    Wire_MultiplayerSettings = 55,
    Wire_DropRemotePlayers = 1029,
    Wire_PlayerLeaving = 1039,
    Wire_ConnectionLost = 1051,
    Wire_LobbyChat = 1065,       // hub -> peer: {kind (1 system), sender id, "alias:  text"}
    Wire_JoinRequest = 1069,     // hub -> game host: {0, client id, request text}
    Wire_GameJoined = 1070,      // hub -> joiner
    Wire_PlayerNotice = 1071,    // hub -> joiner: {0, host id}: the host said no
    Wire_Invitation = 1074,      // hub -> player: {0, host id, game name}
    Wire_InviteDeclined = 1076,  // hub -> game host: {0, player id}
    Wire_RoomJoinFailed = 1080,  // hub -> peer: {cause}; handed over as the message's parameter
    Wire_SearchResult = 1082,    // hub -> peer: SearchResultRecord of the lobby
    Wire_GameAborted = 1124,     // hub -> members of a game that is gone
    Wire_LoginFailed = 1104,
    Wire_RequestPlayerList = 1115,
    Wire_Leaderboard = 1137,
    Wire_ShotClockDisqualify = 1141,
};

// Login failure codes.
constexpr int LoginUnknown = 101;
constexpr int LoginWrongPassword = 102;
constexpr int LoginAliasTaken = 103;
constexpr int LoginLimited = 104; // too many failed logins for the alias or the address: wait

// The online leader board keeps at most this many golfers; it travels in pieces of whole
// records, the header's subtype giving the board's record count and its sort id the record
// where the piece begins.
constexpr std::size_t MaxBoardEntries = 4096;
// The golfers a member's player lists may name as its own.
constexpr std::size_t MaxMemberGolfers = 64;

// The lobby's limits: the players and games one lobby list carries, a chat line's characters.
constexpr std::size_t MaxLobbyPlayers = 512;
constexpr std::size_t MaxLobbyGames = 256;
constexpr std::size_t MaxLobbyChat = 200;
// A text message's characters as the hub relays it (a longer one is cut).
constexpr std::size_t MaxChatText = 1000;
// The room every player starts in.
constexpr const char* MainLobbyRoom = "Main Lobby";
// Room join refusals (the 1080 message's parameter).
constexpr int RoomWrongPassword = 200;
constexpr int RoomFull = 201;
constexpr int RoomMissing = 202;

// The online server drops a connection that has not logged in this long after it came in. Every
// hub drops one that leaves this much unread, or that has taken none of what waits for it this
// long (a peer that never reads must not hold the others' memory).
constexpr DWORD LoginTimeoutMs = 15000;
constexpr std::size_t MaxUnreadBytes = 8u << 20;
constexpr DWORD UnreadTimeoutMs = 30000;
// Both ends of a link send a keep-alive once they have sent nothing for KeepAliveMs. A peer
// heard from not at all for PeerTimeoutMs, and not since SilenceAfterProbeMs after the first
// keep-alive that went unanswered, has stopped (a frozen program, a machine off the network):
// its link is closed as if it had been killed. Counting from the unanswered keep-alive keeps a
// jump of the clock from ending a link that is alive.
// A keep-alive of subtype KeepAliveAsks is answered at once with a plain one, so a live peer
// is heard whatever its own clock says.
constexpr DWORD KeepAliveMs = 10000;
constexpr DWORD KeepAliveAsks = 1;
constexpr DWORD PeerTimeoutMs = 30000;
constexpr DWORD SilenceAfterProbeMs = 20000;
// The lobby's lists go whole (Ctl_LobbyState, at most MaxLobbyPlayers players) to a member once,
// when he has logged in; after that every member hears only what changed (Ctl_LobbyChange: the
// records of the games that came, changed or went, and of the players of his room who did, or
// who left it for another; those that went are marked by LobbyGone in the player's Game or the
// game's Host; a member who moves to another room hears who is there). A hub of more members than this gathers
// the changes and sends them at most once each LobbyListsIntervalMs, so that a crowd's comings
// and goings cost a bounded share of the hub's time.
constexpr int LobbyCrowdMembers = 64;
constexpr DWORD LobbyListsIntervalMs = 250;
constexpr LONG LobbyGone = -2;
// The players a member's machine keeps of the lobby at most (its lists grow by the changes).
constexpr std::size_t MaxLobbyKnownPlayers = 16384;

// Texts (lobby lines and text messages) one member may send: a burst of this many, then this
// many a second; the rest are dropped with a log line.
constexpr int TextBurst = 10;
constexpr int TextsPerSecond = 4;
// The bytes all of a hub's connections may have waiting to be sent (by default): over it the
// slowest readers are dropped first.
constexpr std::size_t MaxQueuedBytes = 64u << 20;

// A payload this large cannot be a frame of ours: the stream is out of step.
constexpr DWORD OutOfStepDataSize = 0x100000;
// The frame's target (the header's master id): everybody.
constexpr DWORD TargetAll = 0xFFFFFFFFu;

#pragma pack(push, 1)
struct LoginRecord {
    char Login[33] = {};
    char Password[65] = {};
};
struct GameStateRecord {
    LONG Game = -1;
    LONG Host = -1;
    LONG InProgress = 0;
    LONG Count = 0;
};
struct RosterRecord {
    LONG Id = -1;
    char Alias[33] = {};
};
struct StrokeRecord {
    char Name[33] = {};
    LONG Hole = 0;
    LONG Strokes = 0;
    LONG Total = 0;
};
// The lobby: every player of the session and every game, as the hub keeps them.
struct LobbyHeader {
    LONG Players = 0;
    LONG Games = 0;
};
struct LobbyPlayerRecord {
    LONG Id = -1;
    char Alias[33] = {};
    char Room[40] = {};
    LONG Game = -1;
};
struct LobbyGameRecord {
    LONG Number = -1;
    char Name[33] = {};
    LONG Host = -1;
    LONG InProgress = 0;
    LONG Hole = 0;
};
struct NameField {
    char Name[64] = {};
};
struct RoomRequestRecord {
    char Room[40] = {};
    char Password[33] = {};
};
struct ModeratorRecord {
    char Command[201] = {};
    char Argument[27] = {};
};
// One search result: status (0 not online, 1 in the lobby, 2 in a game), then the texts.
struct LobbySearchRecord {
    LONG Status = 0;
    char Name[26] = {};
    char Room[40] = {};
    char Game[33] = {};
};
#pragma pack(pop)
static_assert(sizeof(LobbyPlayerRecord) == 81 && sizeof(LobbyGameRecord) == 49 && sizeof(LobbySearchRecord) == 103);
static_assert(sizeof(LoginRecord) == 98 && sizeof(GameStateRecord) == 16);
static_assert(sizeof(RosterRecord) == 37 && sizeof(StrokeRecord) == 45);

// The wire bytes of one frame.
std::vector<BYTE> MakeFrame(DWORD type, int sender, DWORD target, const void* data, DWORD size);
// The packet's wire bytes with the sender and target written into its header.
std::vector<BYTE> PacketFrame(const NetworkPacket& packet, int sender, DWORD target);

// The round's packet types that travel between machines.
bool IsGamePacketType(DWORD type);
// Tool-bar commands that act on this machine only and never come from another one.
bool IsLocalOnlyCommand(DWORD command);
// A text field of a record as a string, never reading past the field.
std::string FieldText(const char* field, std::size_t size);

// The debug channel of the network's log lines.
constexpr int NetworkChannel = 11;
// Logs on the network channel. Passwords are never passed here.
void Log(const char* format, ...);

// Frames out of a byte stream. Dropped frames are skipped whole (why says why); a stream that
// can no longer be framed is out of step and must be closed.
enum class FrameResult { NeedMore, Frame, Dropped, OutOfStep };
class FrameReader {
public:
    void Feed(const BYTE* bytes, std::size_t count) { m_In.insert(m_In.end(), bytes, bytes + count); }
    FrameResult Next(std::unique_ptr<NetworkPacket>& packet, std::string& why);

private:
    std::vector<BYTE> m_In;
    std::size_t m_Skip = 0; // bytes of a dropped frame still to discard
};

// One TCP connection, polled without blocking.
class Link {
public:
    explicit Link(tcp::socket socket);
    // The same over TLS: the hub's side or a client's, as the context says; host is the name
    // or address a client connected to.
    Link(tcp::socket socket, std::shared_ptr<TlsContext> tls, const std::string& host);
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link();

    bool IsOpen() const { return m_Open; }
    // Bytes queued that the peer has not taken yet.
    std::size_t Pending() const { return m_Out.size() + m_Wire.size(); }
    // Bytes the socket could take now: on TLS only once the set-up lets the plain bytes out (the
    // set-up's own bytes aside), so that a peer that never finishes it is not waited on to write.
    bool WantsWrite() const;
    // How long (on the program's clock) bytes have waited without the peer taking any; 0 when
    // nothing waits.
    DWORD StalledMs() const;
    // Why the secure connection failed (empty when it did not).
    const std::string& TlsFailure() const { return m_TlsFailure; }
    // Whether this end has queued nothing for KeepAliveMs and nothing waits (a keep-alive is due).
    bool KeepAliveDue() const;
    // Notes a keep-alive queued: the first one since the peer was last heard asks it for a word.
    void NoteKeepAlive();
    // Whether the peer has said nothing for PeerTimeoutMs and nothing since the probe.
    bool PeerSilent() const;
    // A TLS link whose set-up finished (a plain link always is).
    bool IsSecureReady() const;
    void Queue(const std::vector<BYTE>& bytes);
    // Writes what waits and reads what arrived; false once the connection is gone.
    bool Pump();
    // Writes what waits, without reading; false once the connection is gone.
    bool Write() { return m_Open && WriteOut(); }
    // The socket, for waiting on it (-1 once closed).
    int Handle() { return m_Socket.is_open() ? static_cast<int>(m_Socket.native_handle()) : -1; }
    // Writes what waits, for up to the given real time.
    void Flush(int milliseconds);
    void Close();

    using Result = FrameResult;
    // The next frame of what arrived.
    Result Next(std::unique_ptr<NetworkPacket>& packet, std::string& why) { return m_Reader.Next(packet, why); }

private:
    bool WriteOut();
    bool TlsFailed();

    tcp::socket m_Socket;
    FrameReader m_Reader;
    std::vector<BYTE> m_Out; // plain bytes to send
    bool m_Open = true;
    std::unique_ptr<TlsChannel> m_Tls;
    std::vector<BYTE> m_Wire; // encrypted bytes for the socket
    std::string m_TlsFailure;
    DWORD m_WaitingSinceMs = 0; // the clock when the peer last took bytes, while some wait
    bool m_Waiting = false;
    DWORD m_HeardMs = 0;  // the clock when the peer last sent bytes (or the link began)
    DWORD m_QueuedMs = 0; // the clock when this end last queued bytes (or the link began)
    DWORD m_ProbeMs = 0;  // the first keep-alive since the peer was last heard
    bool m_Probing = false;
};

// The relay of one or more games. Members are connected machines (and, on a LAN host, the
// host itself); each frame a member sends goes to the others of its game with the sender field
// set to the id of the connection it came in on.
class Hub {
public:
    struct Options {
        bool CheckLogins = false; // the online server: logins against its own list
        int FirstId = 1;
        std::shared_ptr<TlsContext> Tls; // the online server's certificate: every link is TLS
        // The threads that check the logins' passwords away from the hub's loop (0: the
        // hardware's threads less one, at least one).
        int LoginWorkers = 0;
        // The connections the hub keeps at most (0: no cap). At the cap a newcomer takes the
        // place of the oldest connection that has not logged in nor has its login checked; when
        // there is none, it is closed at once. Players logged in keep their places.
        int MaxConnections = 0;
        // Connections of one address that have not logged in yet, at most (0: no cap).
        int MaxWaitingPerAddress = 0;
        // The bytes all connections may have waiting to be sent.
        std::size_t MaxQueued = MaxQueuedBytes;
    };
    // A room of the lobby besides "Main Lobby"; an empty password lets everybody in.
    struct Room {
        std::string Name;
        std::string Password;
        int Capacity = 64;
    };
    explicit Hub(const Options& options);
    Hub(const Hub&) = delete;
    Hub& operator=(const Hub&) = delete;
    virtual ~Hub();

    bool Listen(const std::string& address, DWORD port);
    DWORD Port() const;
    // Reads the links that have something for it (or an end), writes the ones with a backlog,
    // and acts on what came.
    void Poll();
    // Waits until a connection comes, a link has something to read or can take its backlog,
    // or the time is over (a program of its own sleeps here between polls).
    void Wait(int milliseconds);
    void Close();

    // A member that lives in this process (the LAN host): its frames enter through FromLocal,
    // and what the hub sends it arrives through the sink.
    int AddLocalMember(const std::string& alias, std::function<void(std::unique_ptr<NetworkPacket>)> sink);
    void FromLocal(std::unique_ptr<NetworkPacket> packet);
    void RenameMember(int id, const std::string& alias);

    void AddAccount(const std::string& login, const std::string& password);
    HubAccounts& Accounts() { return m_Accounts; }
    // The hub's settings: its rooms and moderators (a settings file, LoadHubSettings).
    void AddRoom(const Room& room) { m_Rooms.push_back(room); }
    void AddModerator(const std::string& alias) { m_Moderators.push_back(alias); }
    const std::vector<Room>& Rooms() const { return m_Rooms; }

    // The leader board the server keeps from the strokes its players report.
    const std::vector<StrokeRecord>& Leaderboard() const;
    HubBoard& Board() { return *m_Board; }
    int MemberCount() const { return static_cast<int>(m_Members.size()); }
    // The bytes waiting to be sent on all connections now, and the most that ever waited.
    std::size_t QueuedBytes() const { return m_Queued; }
    std::size_t MostQueuedBytes() const { return m_MostQueued; }

private:
    struct Member {
        int Id = -1;
        std::string Alias;
        std::string Address; // the peer's IP address, for the failed-login limit
        DWORD AcceptedMs = 0; // the clock when the connection came in
        bool Authenticated = false;
        std::uint64_t LoginTicket = 0; // the login whose password is being checked (0: none)
        int Game = -1;
        std::unique_ptr<Link> Connection; // null for the local member
        std::function<void(std::unique_ptr<NetworkPacket>)> Sink;
        bool Gone = false;
        std::string Room = MainLobbyRoom;
        std::vector<int> InvitedTo; // games whose host invited the member
        bool HasLists = false;       // the lobby's whole lists went to the member
        bool WatchesWrite = false;   // its socket is watched for room to write
        // The golfers played on the member's machine, by the player lists it sent: the only
        // names (with its login) it may report strokes under.
        std::vector<std::string> Golfers;
        int TextTokens = TextBurst * 1000; // thousandths of a text the member may still send
        DWORD TextsCountedMs = 0;
        bool TextsCounted = false;
        bool TextsDroppedLogged = false; // since its last text that went through
    };
    struct Game {
        int Number = 0;
        std::string Name;
        int Host = -1;
        bool InProgress = false;
        std::vector<int> Members;
        std::vector<int> OutOfTime; // members whose shot clock ran out: open to the others' vote
        std::vector<int> Asking;    // members whose join request waits for the host's answer
        int Hole = 0;
        std::string Room; // the host's room when he made it: only its members may ask to join
    };

    // A login whose password check waits for a worker or runs on one.
    struct PendingLogin {
        int Member = -1;
        std::string Name;
        HubAccounts::Attempt Attempt;
        bool Begun = false;   // counted against the limits (HubAccounts::Begin)
        std::string Password; // only until a worker has taken the check
    };

    Member* FindMember(int id);
    Game* FindGame(int number);
    // Queues a login's check; the answer finishes it in this poll or a later one.
    void BeginLogin(Member& from, const std::string& name, std::string& password);
    // Begins the waiting logins that the limits let begin (answering those they refuse) and
    // gives them to the workers while their queue has room.
    void SubmitLogins();
    // Finishes the logins whose checks came back (dropping those whose connection is gone).
    void FinishLogins();
    // Answers a login: refused with the code, or, with 0, in (unless the alias is taken).
    void CompleteLogin(Member& from, const std::string& name, LONG code);
    void Accept();
    // The sockets the hub sleeps on: every connection's, the listener's and the login workers'.
    void Watch(int fd, std::uint64_t key, bool write);
    void WatchWrite(Member& member);
    // Notes the connections that have something to read or an end (waiting up to the time).
    void GatherReady(int milliseconds);
    // Whether a newcomer from the address may come in (making room at the cap); logged when not.
    bool MakeRoomFor(const std::string& address);
    void NoteRefused(const char* why);
    void OnFrame(Member& from, std::unique_ptr<NetworkPacket> packet);
    void OnControl(Member& from, const NetworkPacket& packet);
    void Deliver(Member& to, const std::vector<BYTE>& bytes);
    void SendTo(Member& to, DWORD type, const void* data, DWORD size, int sender);
    void SendToGame(const Game& game, DWORD type, const void* data, DWORD size, int sender, int except);
    void SendGameState(const Game& game);
    // The leader board to every member of the game, in pieces of at most one frame each.
    void SendLeaderboard(const Game& game);
    // Notes the golfers of the member's machine that a player list (or a piece of one) names.
    void NoteGolfers(Member& from, const NetworkPacket& list);
    bool IsOwnGolfer(const Member& member, const std::string& name) const;
    void Relay(Member& from, const NetworkPacket& packet);
    void Chat(Member& from, const NetworkPacket& packet);
    // Whether the member may send a text now (counting it); a text over the rate is logged once.
    bool TakeText(Member& from);
    // Counts the change of what waits on a connection (its bytes before and after).
    void NoteQueued(std::size_t before, std::size_t after);
    // Drops the connections with the most bytes waiting until all of them, and the bytes coming,
    // are within the bound.
    void BoundQueued(std::size_t coming = 0);
    void LeaveGame(Member& member, bool lost);
    void Remove(int id);
    // The lobby's requests (joining, invitations, search, rooms, moderation).
    void OnLobbyRequest(Member& from, const NetworkPacket& packet);
    bool IsInvited(const Member& member, int game) const;
    // A join request to the game's host (or, invited, straight in); the joiner enters the game.
    void AskToJoin(Member& from, Game& wanted);
    void EnterGame(Member& joiner, int number);
    void LobbyChat(Member& from, const NetworkPacket& packet);
    void SystemChat(Member& to, const std::string& text);
    // Every authenticated member hears the lobby's lists: at once in a small hub, gathered and
    // paced in a crowded one (LobbyCrowdMembers).
    void SendLobbyState();
    void FlushLobbyState();
    std::vector<BYTE> LobbyStateFrame() const;
    // The change frames that carry these records (none when there are none).
    std::vector<std::vector<BYTE>> LobbyChangeFrames(const std::vector<LobbyPlayerRecord>& players,
                                                     const std::vector<LobbyGameRecord>& games) const;
    void SendLobbyFrame(Member& to, const std::vector<BYTE>& frame);
    Member* FindMemberByAlias(const std::string& alias);
    Game* FindGameByName(const std::string& name);

    Options m_Options;
    std::unique_ptr<tcp::acceptor> m_Acceptor;
    std::map<int, Member> m_Members;
    std::map<int, Game> m_Games;
    HubAccounts m_Accounts;
    std::unique_ptr<LoginChecks> m_Checks; // made at the first login that needs them
    std::map<std::uint64_t, PendingLogin> m_Logins;
    std::deque<std::uint64_t> m_LoginsWaiting; // not yet taken by the workers, oldest first
    std::uint64_t m_NextTicket = 1;
    std::vector<Room> m_Rooms;
    std::vector<std::string> m_Moderators;
    std::unique_ptr<HubBoard> m_Board;
    int m_NextId = 1;
    int m_NextGame = 1;
    int m_Connections = 0;         // members with a connection, not gone
    std::size_t m_Queued = 0;      // bytes waiting on all connections
    std::size_t m_MostQueued = 0;
    bool m_Bounding = false;       // BoundQueued is closing connections
    DWORD m_RefusedLoggedMs = 0;   // when a refusal for the cap was last logged
    bool m_RefusedEverLogged = false;
    bool m_ListsChanged = false;  // lists not sent yet (a crowded hub)
    DWORD m_ListsSentMs = 0;
    bool m_ListsEverSent = false;
    int m_Epoll = -1;
    bool m_WakeWatched = false;
    bool m_AcceptorWatched = false;
    std::set<int> m_Ready;   // connections with something to read or an end, not yet pumped
    std::set<int> m_Backlog; // connections with bytes waiting to be written
    std::map<int, LobbyPlayerRecord> m_SentPlayers; // the lobby as the members were last told it
    std::map<int, LobbyGameRecord> m_SentGames;
};

// Reads the hub's settings file: "room=Name" or "room=Name|password" and "moderator=alias"
// lines; a bad line is skipped and logged (never its password). False when the file is missing.
bool LoadHubSettings(Hub& hub, const std::string& path);
// The same from the text of such a file (the fuzz target's door).
int ParseHubSettings(Hub& hub, const std::string& text);
// Case-insensitive equality of two aliases.
bool SameAlias(const std::string& a, const std::string& b);

// Every hub and connection of the process, polled together whenever one of them is asked.
void RegisterPoller(void* owner, std::function<void()> poll);
void UnregisterPoller(void* owner);
void PollAll();

} // namespace engine::net
