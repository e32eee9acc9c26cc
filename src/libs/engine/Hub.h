#pragma once
// The relay of games and the lobby: the connections of a LAN host's game, or of the online
// server (NetworkServer.h) for everybody.
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libs/engine/HubAccounts.h"
#include "libs/engine/HubProgram.h"
#include "libs/engine/HubWorkers.h"
#include "libs/engine/NetworkLink.h"

namespace engine::net {

class HubBoard;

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
        // The threads that work out the connections' secure set-ups away from the loop (0: as
        // for the logins).
        int SetUpWorkers = 0;
        // Run on a set-up worker before each step (tests hold the workers with it).
        std::function<void()> BeforeSetUpStep;
        // The threads that write to the sockets beside the loop when a poll has much for many
        // connections (0: the hardware's threads less one, at most four; 1: the loop alone).
        int WriteWorkers = 0;
        // Run on a writer thread before it takes its first link (tests hold the writers with it).
        std::function<void()> BeforeWriterTakes;
        // The connections the hub keeps at most (0: no cap). At the cap a newcomer takes the
        // place of the oldest connection that has not logged in nor has its login checked; when
        // there is none, it is closed at once. Players logged in keep their places.
        int MaxConnections = 0;
        // Connections of one address that have not logged in yet, at most (0: no cap).
        int MaxWaitingPerAddress = 0;
        // The bytes all connections may have waiting to be sent.
        std::size_t MaxQueued = MaxQueuedBytes;
        // The players of his room a member's lists show at most (himself among them).
        std::size_t ShownPlayers = MaxLobbyPlayers;
        // A crowded hub's lists turn: the newcomers given their whole lists in one turn, and the
        // members one poll delivers the turn's news to, at most (0: the hub's own).
        std::size_t TurnWholeLists = 0;
        std::size_t TurnDeliveries = 0;
    };
    using Room = HubRoom;
    explicit Hub(const Options& options);
    Hub(const Hub&) = delete;
    Hub& operator=(const Hub&) = delete;
    virtual ~Hub();

    // False when it cannot; why (when given) then holds the system's reason.
    bool Listen(const std::string& address, DWORD port, boost::system::error_code* why = nullptr);
    DWORD Port() const;
    // Reads the links that have something for it (or an end), writes the ones with a backlog,
    // and acts on what came.
    void Poll();
    // Waits until a connection comes, a link has something to read or can take its backlog,
    // a signal not in the mask given arrives (the mask in force while it waits, as epoll_pwait
    // takes it), or the time is over (a program of its own sleeps here between polls).
    void Wait(int milliseconds, const sigset_t* during = nullptr);
    // The milliseconds of the clock until the hub's clock checks (login time, keep-alives,
    // silent peers and stalled readers, the paced lobby lists) next have something to do, at
    // most limit; 0 when a poll has work now.
    DWORD NextCheckMs(DWORD limit) const;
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
    // The rooms and moderators of a settings file, added.
    void UseSettings(const HubProgramSettings& settings);
    const std::vector<Room>& Rooms() const { return m_Rooms; }

    // The leader board the server keeps from the strokes its players report.
    const std::vector<StrokeRecord>& Leaderboard() const;
    HubBoard& Board() { return *m_Board; }
    int MemberCount() const { return static_cast<int>(m_Members.size()); }
    // The logins that came in and have no answer yet (waiting their turn or being checked).
    int LoginsInCheck() const { return static_cast<int>(m_Logins.size()); }
    // The bytes waiting to be sent on all connections now, and the most that ever waited.
    std::size_t QueuedBytes() const { return m_Queued; }
    std::size_t MostQueuedBytes() const { return m_MostQueued; }

private:
    struct Member {
        int Id = -1;
        std::string Alias;
        std::string Address; // the peer's IP address, for the failed-login limit
        DWORD AcceptedMs = 0; // the clock when the connection came in
        // The login's clock starts when the secure set-up ends (at once on a plain link). The
        // set-up itself counts only the time the hub waited on the peer: what its bytes waited
        // for the hub (its turn among the others, its steps on the workers) is excused.
        DWORD LoginClockMs = 0;
        DWORD ExcusedMs = 0;
        DWORD ReportedMs = 0; // the earliest its bytes may have come, while they wait for a pump
        bool Reported = false;
        DWORD StepAskedMs = 0; // when the set-up's step on a worker was asked for
        bool Authenticated = false;
        std::uint64_t LoginTicket = 0; // the login whose password is being checked (0: none)
        int Game = -1;
        std::unique_ptr<Link> Connection; // null for the local member
        std::function<void(std::unique_ptr<NetworkPacket>)> Sink;
        bool Gone = false;
        std::string Room = MainLobbyRoom;
        std::map<int, int> InvitedTo; // games whose host invited the member: the invitations unanswered
        bool HasLists = false;       // the lobby's whole lists went to the member
        // The players his lists show, as the hub told them (sorted ids, himself among them): only
        // their changes, and newcomers to his room while there is room, are told to him.
        std::vector<int> Shown;
        // The room his lists are of, and whether he is among its members whose lists have room.
        std::string ListedRoom;
        bool HasSpace = false;
        std::string SpaceRoom; // the room of the index he is in while he has space
        // In the lists turn under way: 1 he has his whole lists, 2 he moved and hears his new room
        // (neither hears the room's changes besides).
        int TurnPart = 0;
        // Where the hub's indexes hold him (Reindex): among the connections waiting for their
        // login, under his alias, in his room.
        bool Waiting = false;
        bool AliasIndexed = false;
        std::string IndexedAlias;
        bool RoomIndexed = false;
        std::string IndexedRoom;
        // The earliest time (milliseconds of the clock) his clock checks are queued for.
        mutable std::uint64_t TimerMs = 0;
        mutable bool Timed = false;
        bool WatchesWrite = false;   // its socket is watched for room to write
        bool Unflushed = false;      // bytes queued for it wait for FlushWrites
        bool LazyUnflushed = false;  // only the lobby lists' news wait for it, for their turn
        // The golfers played on the member's machine, by the player lists it sent: the only
        // names (with its login) it may report strokes under.
        std::vector<std::string> Golfers;
        // What the member sends of texts, and of player lists to his room, against the rate: the
        // time the next one is due at the steady rate (a burst may come that much early).
        struct Rate {
            DWORD DueMs = 0;
            DWORD LastMs = 0; // the earliest the last one counted may have come
            bool Counted = false;
            bool DroppedLogged = false; // since the last one that went through
        };
        Rate Texts;
        Rate Lists;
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
        std::string Address;
        HubAccounts::Attempt Attempt;
        bool Begun = false;   // counted against the limits (HubAccounts::Begin)
        DWORD AskedMs = 0;    // the clock when the login came in
        std::string Password; // only until a worker has taken the check
    };
    // A step of a connection's secure set-up, on a worker.
    struct SetUpJob {
        int Member = -1;
        SetUpStep Step;
    };
    struct SetUpAnswer {
        int Member = -1;
        SetUpStepResult Result;
    };
    // The links a poll has written to, taken one at a time by the loop and the writers alike.
    struct WriteShare {
        std::vector<Link*> Links;
        std::atomic<std::size_t> Next{0}; // the first link nobody has taken
        std::atomic<int> Busy{0};         // the writers between their first take and their last write
    };
    struct WriteJob {
        std::shared_ptr<WriteShare> Share; // a writer that comes late finds nothing left, harmlessly
    };
    struct WriteAnswer {
        std::size_t Written = 0;
    };

    Member* FindMember(int id);
    Game* FindGame(int number);
    // Keeps the member in the indexes his state puts him in: the connections waiting for their
    // login (by address), the logged-in players by alias and by room.
    void Reindex(Member& member);
    // Notes that the player's record, or the game's, may have changed since the lobby was told.
    void NoteListed(int id) { m_ListChanged.insert(id); }
    void NoteGameListed(int number) { m_GameChanged.insert(number); }

    // Queues a login's check; the answer finishes it in this poll or a later one.
    void BeginLogin(Member& from, const std::string& name, std::string& password);
    // Begins the waiting logins that the limits let begin (answering those they refuse) and
    // gives them to the workers while their queue has room. A login the checks in flight at its
    // address could still bring to a limit waits apart until one of them is done.
    void SubmitLogins();
    // Gives the connection back the time the hub took over its login (the hash rounds, the turn
    // behind other checks): it is not the connection's to lose.
    void ExcuseCheck(Member& member, DWORD askedMs);
    // Finishes the logins whose checks came back (dropping those whose connection is gone).
    void FinishLogins();
    // Answers a login: refused with the code, or, with 0, in (unless the alias is taken).
    void CompleteLogin(Member& from, const std::string& name, LONG code);
    void Accept();
    // Hands what came for a connection's secure set-up to a worker; takes the steps done.
    void SubmitSetUp(Member& member);
    void FinishSetUps();
    // The sockets the hub sleeps on: every connection's, the listener's and the workers'.
    void Watch(int fd, std::uint64_t key, bool write);
    void WatchWrite(Member& member);
    // Notes the connections that have something to read or an end (waiting up to the time).
    void GatherReady(int milliseconds, const sigset_t* during = nullptr);
    // Whether a newcomer from the address may come in (making room at the cap); logged when not.
    bool MakeRoomFor(const std::string& address);
    void NoteRefused(const char* why);
    // Whether the member, not logged in, has had his time for the set-up or the login.
    bool LoginOverdue(const Member& member, DWORD now, DWORD* left = nullptr) const;
    // The clock's checks of a connection (login time, unread bytes, stalls, silence, keep-alives):
    // the milliseconds until the next is due (0: now); each connection is queued for its next.
    DWORD CheckInMs(const Member& member, DWORD now) const;
    // Queues the member's checks for their time when that is earlier than the time queued.
    void Reschedule(const Member& member) const;
    void RunClockChecks(Member& member, DWORD now);
    void OnFrame(Member& from, std::unique_ptr<NetworkPacket> packet);
    void OnControl(Member& from, const NetworkPacket& packet);
    // Queues the bytes for the member; FlushWrites, at the end of a poll (or of a local
    // member's frame), writes what each member was given. The lobby lists' news are lazy: a
    // flush writes them to so many members at most (all: to every one), those with other bytes
    // waiting first.
    void Deliver(Member& to, const std::vector<BYTE>& bytes, bool lazy = false);
    void FlushWrites(bool all = false);
    // Writes what waits on the links, shared between the loop and the write workers while the
    // loop waits for them: each link is written by one of them alone.
    void WriteTogether(const std::vector<Link*>& links);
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
    // Whether the member may send a text (or, by the rate given, a player list to his room) now,
    // counting it; one over the rate is logged once. A text is judged by when it may have been
    // sent: no later than its reading, no earlier than the hub's look at the sockets before the
    // one that found it (m_FrameLatestMs, m_FrameEarliestMs), so texts the hub reads late and
    // together count as sent in their own time, and a burst is no bigger for it than what the
    // rate gives over the time they may have taken.
    bool TakeText(Member& from, Member::Rate& rate, const char* what);
    bool TakeText(Member& from) { return TakeText(from, from.Texts, "texts"); }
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
    // The logged-in players of a room, by id (none when it is empty).
    const std::set<int>& RoomPlayers(const std::string& room) const;
    // Every authenticated member hears the lobby's lists: at once in a small hub, gathered and
    // paced in a crowded one (LobbyCrowdMembers).
    void SendLobbyState();
    // A lists turn: what changed since the members were last told, to those who are to hear it.
    // A crowd's turn is worked out at once and delivered over a few polls (DeliverTurn), between
    // which what came is served; the next turn waits until it is all delivered.
    void FlushLobbyState();
    // What changed in the lobby since its members were last told.
    struct LobbyChanges {
        std::map<std::string, std::vector<LobbyPlayerRecord>> ByRoom; // changed players, by each room they concern
        std::vector<int> Movers;                                      // the players who changed room
        std::vector<LobbyGameRecord> Games;                           // the games changed or gone
        std::vector<LobbyRoomRecord> ChangedRooms;                    // the counts that changed
    };
    // What a turn worked out and has yet to deliver, in order: the newcomers' whole lists, then
    // the others' changes.
    struct TurnNews {
        std::vector<std::pair<int, std::vector<LobbyPlayerRecord>>> Wholes;
        std::vector<LobbyGameRecord> AllGames;
        std::vector<std::vector<BYTE>> AllRoomFrames;
        std::vector<int> Told; // the members who hear the changes
        std::unordered_map<int, std::vector<LobbyPlayerRecord>> Heard;
        LobbyChanges Changes;
        std::vector<std::vector<BYTE>> RoomFrames;
        std::optional<std::vector<std::vector<BYTE>>> GamesOnly;
        std::size_t NextWhole = 0;
        std::size_t NextTold = 0;
    };
    // Delivers what is left of the turn, as much as a poll gives (all of it in a small hub).
    void DeliverTurn();
    // The steps of FlushLobbyState. Whether the lists are to go now (something changed, and a
    // crowded hub's pace allows), taking the turn.
    bool TakeListsTurn();
    // The time between two turns of a crowded hub: longer as the crowd grows, so that what every
    // member hears alike (the rooms' counts, the games) costs the hub a bounded share of its time.
    DWORD ListsIntervalMs() const;
    // The changes of the players, games and rooms noted since the last turn, against what was
    // last told, which becomes what they are now.
    void NotePlayerChanges(LobbyChanges& changes);
    void NoteGameChanges(LobbyChanges& changes);
    void NoteRoomChanges(LobbyChanges& changes);
    // Every room with players and its count; every game (as many as the whole lists carry).
    std::vector<LobbyRoomRecord> AllRooms() const;
    std::vector<LobbyGameRecord> AllGames() const;
    // The member's lists show the player, or no longer do; or nobody (the member leaves). The
    // index of who is shown by whom and of the members whose lists have room follows.
    void ShowPlayer(Member& member, int player, std::size_t cap);
    // The index of who is shown by whom, kept lazily: a member's id is added when his lists come
    // to show the player, and only counted off when they no longer do; Watching gives those who
    // show him now (sorted), dropping the rest.
    void NoteShown(int member, int player);
    void NoteHidden(int player);
    const std::vector<int>& Watching(int player);
    void HidePlayer(Member& member, int player, std::size_t cap);
    void HideAll(Member& member);
    void UpdateSpace(Member& member, std::size_t cap);
    // The member's lists become himself and the first players of his room (as many as they show),
    // whose records are added to players: his whole lists, or his new room after a move.
    void ShowRoom(Member& member, std::size_t cap, std::vector<LobbyPlayerRecord>& players);
    // The change records of the room's players to the members of that room who are to hear them:
    // those whose lists show the player, and, when he is in the room, those whose lists have room
    // for him. Those whose lists a player leaving emptied by half are filled again from the room.
    void ShowRoomChanges(const std::string& room, const std::vector<LobbyPlayerRecord>& records, std::size_t cap,
                         std::unordered_map<int, std::vector<LobbyPlayerRecord>>& heard);
    void RefillLists(Member& member, std::size_t cap, std::vector<LobbyPlayerRecord>& players);
    // The records, the games' changes and the rooms' counts to the member in one delivery (the
    // frames of the games alone built once, in gamesOnly).
    void SendLobbyChanges(Member& member, const std::vector<LobbyPlayerRecord>& players, const LobbyChanges& changes,
                          const std::vector<std::vector<BYTE>>& roomFrames,
                          std::optional<std::vector<std::vector<BYTE>>>& gamesOnly, std::vector<BYTE>& out);
    // The whole lists for the member: every game, and the players of his room he is shown
    // (himself first).
    std::vector<BYTE> LobbyStateFrame(const std::vector<LobbyPlayerRecord>& players,
                                      const std::vector<LobbyGameRecord>& games) const;
    // The change frames that carry these records (none when there are none).
    std::vector<std::vector<BYTE>> LobbyChangeFrames(const std::vector<LobbyPlayerRecord>& players,
                                                     const std::vector<LobbyGameRecord>& games) const;
    // The frames that carry these rooms' counts (none when there are none).
    std::vector<std::vector<BYTE>> LobbyRoomFrames(const std::vector<LobbyRoomRecord>& rooms) const;
    // Adds a lobby frame, addressed to the member, to what goes to him in one delivery.
    static void AddLobbyFrame(std::vector<BYTE>& out, const Member& to, const std::vector<BYTE>& frame);
    Member* FindMemberByAlias(const std::string& alias);
    Game* FindGameByName(const std::string& name);

    Options m_Options;
    std::unique_ptr<tcp::acceptor> m_Acceptor;
    std::map<int, Member> m_Members;
    std::unordered_map<int, Member*> m_ById; // the same members, found without a walk down the map
    std::vector<int> m_Locals;  // the members that live in this process, in order
    std::vector<int> m_GoneIds; // members removed, erased at the poll's end
    std::map<int, Game> m_Games;
    HubAccounts m_Accounts;
    std::unique_ptr<LoginChecks> m_Checks; // made at the first login that needs them
    std::map<std::uint64_t, PendingLogin> m_Logins;
    std::deque<std::uint64_t> m_LoginsWaiting; // not yet taken by the workers, oldest first
    // Logins that the checks in flight at their address could still bring to a limit, by address,
    // oldest first: they wait there until a check of that address is done.
    std::map<std::string, std::deque<std::uint64_t>> m_LoginsParked;
    bool m_LoginsToSubmit = false; // m_LoginsWaiting has logins not yet looked at
    std::uint64_t m_NextTicket = 1;
    std::unique_ptr<HubWorkers<SetUpJob, SetUpAnswer>> m_SetUps; // made at the first TLS connection
    std::deque<SetUpAnswer> m_SetUpsDone; // steps done, not yet ended (a crowd's, over a few polls)
    std::unique_ptr<HubWorkers<WriteJob, WriteAnswer>> m_Writers; // made at the first large flush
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
    bool m_InTurn = false;        // a lists turn is under way
    std::unique_ptr<TurnNews> m_Turn; // a turn not yet delivered
    DWORD m_ListsSentMs = 0;
    bool m_ListsEverSent = false;
    int m_Epoll = -1;
    bool m_WakeWatched = false;
    bool m_SetUpWakeWatched = false;
    bool m_AcceptorWatched = false;
    DWORD m_LookedMs = 0; // the clock when the hub last looked for what the sockets had
    // The window the frames being handled may have been sent in (see TakeText).
    DWORD m_FrameEarliestMs = 0;
    DWORD m_FrameLatestMs = 0;
    std::set<int> m_Ready;   // connections with something to read or an end, not yet pumped
    std::set<int> m_Backlog; // connections with bytes waiting to be written
    std::vector<int> m_Unflushed; // members given bytes since the last FlushWrites
    std::deque<int> m_Lazy;       // members given only the lists' news, in turn
    // The clock checks queued, earliest first: (time, member). A member's earliest entry is never
    // later than his next check; others of his are passed over.
    using Timer = std::pair<std::uint64_t, int>;
    mutable std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>> m_Timers;
    // The indexes: connections waiting for their login (ids, and their count by address), the
    // logged-in players by alias (in lower case) and by room.
    std::set<int> m_Waiting;
    std::map<std::string, int> m_WaitingAt;
    std::map<std::string, std::set<int>> m_Aliases;
    std::map<std::string, std::set<int>> m_RoomPlayers;
    // The lobby as the members were last told it, and what may have changed since.
    std::unordered_map<int, LobbyPlayerRecord> m_SentPlayers;
    std::map<int, LobbyGameRecord> m_SentGames;
    std::map<std::string, LONG> m_SentRooms; // the rooms' counts as the members were last told them
    std::set<int> m_ListChanged;             // players
    std::set<int> m_GameChanged;             // games
    std::set<std::string> m_RoomsChanged;    // rooms whose players came or went
    std::set<int> m_NeedLists;               // logged-in members who have had no lists
    std::set<int> m_Refill;                  // members whose lists players leaving half emptied this turn
    // Who is shown by whom: a player's id to the members whose lists show him; and, by room, the
    // members whose lists of it have room for more.
    struct Watchers {
        std::vector<int> Ids; // those who show him, and some who no longer do
        int Live = 0;         // those who show him
    };
    std::unordered_map<int, Watchers> m_ShownBy;
    std::map<std::string, std::set<int>> m_Space;
};

// Reads the hub's settings file (HubProgram.h) for its rooms and moderators; a bad line is
// skipped and logged (never its password). False when the file is missing.
bool LoadHubSettings(Hub& hub, const std::string& path);
// The same from the text of such a file (the fuzz target's door); the count of rooms taken.
int ParseHubSettings(Hub& hub, const std::string& text);
// Case-insensitive equality of two aliases.
bool SameAlias(const std::string& a, const std::string& b);

} // namespace engine::net
