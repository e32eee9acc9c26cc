#pragma once
// The engine's network plumbing: TCP links polled without blocking on the main thread and the
// frames they carry (a ComBuf header and its payload). The hub that relays a game's frames
// between its members is Hub.h: a LAN or direct-IP host runs one with itself as a member; the
// online server (NetworkServer.h) runs one for everybody.
#include <utility> // before Asio, whose coroutine header uses std::exchange

#include <boost/asio.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/NetworkPacket.h"
#include "libs/engine/NetworkRemotes.h"
#include "platform/WinTypes.h"

namespace engine::net {

using boost::asio::ip::tcp;
class TlsChannel;
class TlsContext;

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
    Ctl_Leaderboard = 20015,    // server -> members: BoardRecords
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
    Ctl_LobbyRooms = 20026,     // hub -> everybody: LONG count, then LobbyRoomRecords
    // peer -> hub: the game's name (NameField): the player's join request to it is withdrawn.
    // hub -> game host: {client id}: that player's request is withdrawn (an answer finds nobody).
    // hub -> the player: {his own id}: the withdrawal is taken; what came before it is stale.
    Ctl_JoinWithdraw = 20027,
    Ctl_HostLeaving = 20028,    // hub -> members: the LAN or direct-IP host is leaving; the link ends
    Ctl_LastControl = Ctl_HostLeaving,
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

// The version of this conversation. A hub says it in its welcome's subtype, a machine in its
// login record; a machine that finds its hub speaking another, or a hub a login of another, says
// so and goes no further, so neither reads the other's records (the leader board's grew from
// 45 to 78 bytes under the same frame type). A welcome of subtype 0 and a login record of 98
// bytes are of the link before versions.
//   2: the leader board's records carry the account of each entry.
constexpr DWORD LinkVersion = 2;
constexpr DWORD LinkBeforeVersions = 1;
// The login record of the link before versions, without its link's word.
constexpr std::size_t LoginRecordBeforeVersions = 98;

// Login failure codes. A name without an account and a wrong password get one answer, so that a
// refusal does not tell which names exist; older hubs answered an unknown name with 101, which
// the game reads as the same refusal.
constexpr int LoginUnknownOfOlderHubs = 101;
constexpr int LoginRefused = 102;
constexpr int LoginAliasTaken = 103;
constexpr int LoginLimited = 104; // too many failed logins for the alias or the address: wait
constexpr int LoginOtherLink = 105; // the machine speaks another version of the link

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
// Both ends of a link send a keep-alive once they have sent nothing for KeepAliveMs, and ask a
// peer they have heard nothing from for KeepAliveMs for a word whatever they send him. A peer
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
// The lobby's lists go whole (Ctl_LobbyState: every game, and the players of his room, himself
// first, at most MaxLobbyPlayers) to a member once, when he has logged in; after that he hears
// only what changed (Ctl_LobbyChange: the records of the games that came, changed or went, and
// of the players his lists show who did, or who left his room; newcomers to his room while his
// lists have room; those that went are marked by LobbyGone in the player's Game or the game's
// Host; a member who moves to another room hears his own record, then who is there). Lists half
// emptied by players leaving are filled again from the room. How many players each room holds
// goes to everybody apart (Ctl_LobbyRooms: every room with players after the whole lists, then
// the rooms whose count changed, 0 for one left empty), so every room's count stays right
// whatever the lists show. A hub of more members than this
// gathers the changes and sends them at most once each LobbyListsIntervalMs (and LobbyPaceMembers
// more members make it wait that much more), so that a crowd's comings and goings, which every
// member hears of through the rooms' counts, cost a bounded share of the hub's time.
constexpr int LobbyCrowdMembers = 64;
constexpr DWORD LobbyListsIntervalMs = 250;
// A crowd of more than this many members waits LobbyListsIntervalMs more for each as many.
constexpr int LobbyPaceMembers = 2000;
constexpr LONG LobbyGone = -2;
// The players a member's machine keeps of the lobby at most (its lists grow by the changes).
constexpr std::size_t MaxLobbyKnownPlayers = 16384;
// The rooms whose player counts a member's machine keeps at most.
constexpr std::size_t MaxLobbyRooms = 1024;

// Texts (lobby lines and text messages) one member may send: a burst of this many, then this
// many a second; the rest are dropped with a log line.
constexpr int TextBurst = 10;
constexpr int TextsPerSecond = 4;
// A player list from a member in no game reaches his whole room: each member sends such lists
// at the texts' rate (a budget of its own), of at most this many golfers (a machine's own group).
constexpr std::size_t MaxLobbyListGolfers = 8;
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
    DWORD Link = LinkVersion; // the link the machine speaks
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
// A leader-board entry as the hub sends it: the account that reported it, and the stroke.
// Two accounts may each have a golfer of the same name.
struct BoardRecord {
    char Account[33] = {};
    StrokeRecord Stroke;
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
// How many players a room holds (0: it is empty now).
struct LobbyRoomRecord {
    char Room[40] = {};
    LONG Players = 0;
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
static_assert(sizeof(LoginRecord) == LoginRecordBeforeVersions + 4 && offsetof(LoginRecord, Link) == LoginRecordBeforeVersions && sizeof(GameStateRecord) == 16 && sizeof(LobbyRoomRecord) == 44);
static_assert(sizeof(RosterRecord) == 37 && sizeof(StrokeRecord) == 45 && sizeof(BoardRecord) == 78);

// The wire bytes of one frame.
std::vector<BYTE> MakeFrame(DWORD type, int sender, DWORD target, const void* data, DWORD size);
// The packet's wire bytes with the sender and target written into its header.
std::vector<BYTE> PacketFrame(const NetworkPacket& packet, int sender, DWORD target);

// The round's packet types that travel between machines.
bool IsGamePacketType(DWORD type);
// A text field of a record as a string, never reading past the field.
std::string FieldText(const char* field, std::size_t size);
// Why a machine and a hub of these links cannot play together, in words for a box.
std::string OtherLinkText(DWORD theirs);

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

// One step of a secure set-up away from the loop (a Link made to set up away): the encrypted bytes
// that came, for the channel (made by the first step); what the channel has for the socket, the
// plain bytes that followed the set-up, whether it is done, and why it failed (empty when it did
// not).
struct SetUpStep {
    std::shared_ptr<TlsChannel> Channel;
    std::shared_ptr<TlsContext> Context;
    std::string Host;
    std::vector<BYTE> Wire;
};
struct SetUpStepResult {
    std::shared_ptr<TlsChannel> Channel;
    std::vector<BYTE> Wire;
    std::vector<BYTE> Plain;
    bool Ready = false;
    bool Open = true;
    std::string Why;
};
SetUpStepResult RunSetUpStep(SetUpStep& step);

// One TCP connection, polled without blocking.
class Link {
public:
    explicit Link(tcp::socket socket);
    // The same over TLS: the hub's side or a client's, as the context says; host is the name
    // or address a client connected to. With away, the hub's side works its set-up out away from
    // the loop (see SetUpStepDue).
    Link(tcp::socket socket, std::shared_ptr<TlsContext> tls, const std::string& host, bool away = false);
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
    // Whether a keep-alive is due: the peer has said nothing for KeepAliveMs and has not been
    // asked since (whatever this end sends him), or this end has queued nothing for KeepAliveMs
    // and nothing waits.
    bool KeepAliveDue() const;
    // Notes a keep-alive queued: the first one since the peer was last heard asks it for a word.
    void NoteKeepAlive();
    // Whether the peer has said nothing for PeerTimeoutMs and nothing since the probe.
    bool PeerSilent() const;
    // The milliseconds of the clock until a keep-alive, the peer's silence or a stall can next
    // change anything on this link (at most limit).
    DWORD NextCheckMs(DWORD limit) const;
    // A TLS link whose set-up finished (a plain link always is).
    bool IsSecureReady() const;

    // A TLS link set up away from the hub's loop (its key exchange and signature, even the
    // session's making, are the costly part of a crowd's arrival): until the set-up ends the
    // link only moves bytes, and what came waits for a step on a worker (SetUpStepDue,
    // BeginSetUpStep, RunSetUpStep there, EndSetUpStep with the outcome), one step at a time.
    bool SetUpStepDue() const { return m_Away && m_Open && !m_SecureReady && !m_StepOut && !m_SetUpIn.empty(); }
    bool SetUpStepOut() const { return m_StepOut; }
    // What came for the set-up, taken for a step (the channel is the step's until it ends).
    SetUpStep BeginSetUpStep();
    // A step's outcome: its bytes for the socket go out, the plain bytes that came after the
    // set-up are framed. False when the link failed (why in TlsFailure) or the peer closed it.
    bool EndSetUpStep(const SetUpStepResult& result);
    void Queue(const std::vector<BYTE>& bytes);
    // Writes what waits and reads what arrived; false once the connection is gone.
    bool Pump();
    // Writes what waits, without reading; false once the connection is gone.
    bool Write() { return m_Open && WriteOut(); }
    // The same on a thread other than the loop's (while the loop leaves the link alone): a
    // failure is kept, not logged, until TakeUnloggedFailure gives it to the loop to log.
    bool WriteAside();
    std::string TakeUnloggedFailure();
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
    // Secure bytes off the wire: their plain text to the reader; false (the link failed or
    // closed) when the channel fails or the peer ended it.
    bool TakeSecure(const BYTE* wire, std::size_t size, std::vector<BYTE>& plain);
    bool TlsFailed();
    bool SetUpFailed(const std::string& why);
    // Whether the channel is the loop's to use (not a step's, the set-up done or never away).
    bool TlsHere() const { return !m_Away || m_SecureReady; }

    tcp::socket m_Socket;
    FrameReader m_Reader;
    std::vector<BYTE> m_Out; // plain bytes to send
    bool m_Open = true;
    std::shared_ptr<TlsChannel> m_Tls;
    bool m_Secure = false;       // a TLS link (its channel made by its first step when away)
    std::shared_ptr<TlsContext> m_Context; // until an away link's first step has made its channel
    std::string m_Host;
    bool m_Away = false;         // the set-up's steps run on a worker
    bool m_Aside = false;        // written away from the loop: a failure is not logged there
    bool m_FailureUnlogged = false;
    bool m_StepOut = false;      // a step has the channel now
    bool m_SecureReady = false;  // the set-up ended (an away link's own record of it)
    std::vector<BYTE> m_SetUpIn; // encrypted bytes that came for the set-up's next step
    std::vector<BYTE> m_Wire; // encrypted bytes for the socket
    std::string m_TlsFailure;
    DWORD m_WaitingSinceMs = 0; // the clock when the peer last took bytes, while some wait
    bool m_Waiting = false;
    DWORD m_HeardMs = 0;  // the clock when the peer last sent bytes (or the link began)
    DWORD m_QueuedMs = 0; // the clock when this end last queued bytes (or the link began)
    DWORD m_ProbeMs = 0;  // the first keep-alive since the peer was last heard
    bool m_Probing = false;
};


// Every hub and connection of the process, polled together whenever one of them is asked.
void RegisterPoller(void* owner, std::function<void()> poll);
void UnregisterPoller(void* owner);
void PollAll();

} // namespace engine::net
