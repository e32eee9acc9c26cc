#pragma once
// The engine's facade on one network connection: connecting, rooms, games, game traffic,
// messages, chat and leader boards. Select (connection) first.
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/GolfCommand.h"

class NetworkCommand : public DCommand {
public:
    NetworkCommand();
    NetworkCommand(const NetworkCommand& other) = default;
    NetworkCommand& operator=(const NetworkCommand& other) = default;
    ~NetworkCommand() override;

    int GetConnectionId() const { return m_ConnectionId; }
    // True exactly when this machine's client id is the host's.
    bool IsGameHost() { return GetClientId(-1) == GetHostId(); }

    // Connection.
    void Select(int connection);
    int CreateConnection(NETSERVICE service);
    int DestroyConnection();
    // Without a connection, the address and port wait for the next internet connection.
    int SetServerAddress(const char* address);
    int SetServerPort(DWORD port);
    // Connects and waits until the host answered or the connect failed.
    int Connect(const char* address, DWORD port);
    // The same without waiting, for a frame that must go on being drawn: BeginConnect decides
    // and starts it (hosting is done at once; 0 when it cannot start, GetConnectFailure says
    // why); PollConnect, once a frame, answers ConnectWaiting while the host is being reached
    // and its welcome awaited (each a bounded real time), then 1 connected or 0 failed.
    int BeginConnect(const char* address, DWORD port);
    int PollConnect();
    static constexpr int ConnectWaiting = -1;
    // Serves every connection of this machine and the hub it hosts (keep-alives answered, what
    // came read in) without handing out any message: what came waits for HasMsg. Keeps a
    // session alive while nothing polls it for messages.
    void ServeConnections();
    int Login(const char* login, const char* password, DWORD flags);
    // Why the last Connect of an internet connection failed its secure set-up (the hub's
    // certificate refused, the authority file unreadable), in words for a box; "" otherwise.
    const char* GetSecureFailure();
    // Why the last Connect failed (a port this machine cannot host on, a host not found or not
    // answering), in words for a box; "" after one that succeeded.
    const char* GetConnectFailure();
    bool IsAuthenticated();
    int Disconnect();
    bool IsValidConnection();
    DWORD KeepAlive();

    // Identities.
    int GetClientId(int index);
    int GetClientId(const char* name);
    int GetHostId();
    int GetHostId(const char* game);
    // The session's host id and this machine's id, as GetHostId and GetClientId (-1) answer
    // them; -1 each (this machine its own host) until a session sets them.
    static void SetSessionIds(int hostId, int clientId);
    // The golfers this machine reported to the session's shot clock (SendPlayerShotClockStart),
    // oldest first; cleared by ClearShotClockReports.
    static const std::vector<int>& ShotClockReports();
    static void ClearShotClockReports();
    // The chat lines this machine sent (SendChat), oldest first: target and text. Cleared by
    // ClearSentChats.
    struct SentChat {
        int Target = 0;
        std::string Text;
    };
    static const std::vector<SentChat>& SentChats();
    static void ClearSentChats();
    int GetRoomClientId(const char* name);
    int GetLocalGameId();
    // The alias of the player with the network id, into a buffer of at least 33 bytes.
    DWORD GetPlayerAlias(char* buffer, int id);
    // The client id that names nobody: the answer for an unknown or empty name.
    static constexpr int NoClient = -2;

    // Rooms.
    int GetNumberOfRooms();
    DWORD GetRoomName(char* buffer, int index);
    DWORD GetCurrentRoomName(std::string& name);
    int GetNumberOfPlayersInRoom(const char* room);
    DWORD GetRoomPlayerName(char* buffer, int index);
    DWORD JoinRoom(const char* room, const char* password, bool observe);
    DWORD LeaveRoom();
    bool IsPasswordRequired(const char* room);
    bool IsPresenceRequired(int flags);

    // Games.
    int GetNumberOfGames();
    DWORD GetGameName(char* buffer, int index);
    DWORD GetCurrentGameName(std::string& name);
    int GetNumberOfPlayers();
    int GetNumberOfPlayersInGame(const char* game);
    DWORD GetPlayerNameInGame(char* buffer, const char* game, int index);
    bool IsPlayerInGame(const char* player, const char* game);
    bool IsGameInProgress();
    bool IsGameInProgress(const char* game);
    int GetGameHoleNumber(const char* game);
    DWORD CreateGame(const char* name, const char* password, int maxPlayers);
    DWORD JoinGame(const char* name, const char* password, bool observe);
    bool IsJoinAllowed();
    // Whether the player withdrew his request to join this machine's game (until he asks again).
    bool IsJoinWithdrawn(int client);
    DWORD JoinAccept(int client);
    DWORD JoinRefuse(int client);
    DWORD LeaveGame();
    DWORD SetGameSettings();
    DWORD SetPlayerList(const char* list, int count);
    DWORD SetMultiplayerObservers(DWORD observers);

    // Game traffic; a target of -1 addresses everybody.
    DWORD SendGameSettings(int target);
    DWORD SendPlayerList(int target);
    DWORD SendGameUpdate(int target);
    DWORD SendGameValidate();
    DWORD SendGameJoin();
    DWORD SendGameResume();
    DWORD SendGameFinal();
    DWORD SendPlayerStroke(int player);
    DWORD SendPlayerShotClockStart(int player);
    DWORD SendPlayerShotClockDisqualify(int player, bool disqualify);
    DWORD Send(int target, NetworkPacket* packet);
    DWORD Send(int target, DWORD type, DWORD size, void* data);

    // Messages, polled once per frame by the network session.
    bool HasMsg();
    // True once after the hub sent new lobby lists (players, rooms, games).
    bool TakeLobbyChange();
    DWORD GetMsg(MessageInput* message);

    // Chat, invitations and search.
    DWORD SendChat(int target, char* text);
    DWORD InvitePlayer(const char* name);
    DWORD InviteDecline(const char* name);
    DWORD SearchUser(const char* name);
    DWORD ModeratorCommand(const char* command, const char* argument);

    // Leader boards: the online event's table, kept by the engine. The count of its entries, and
    // the entries as four lists in order: 16-bit names, holes, strokes and total scores.
    int GetNumLeaderboardEntries();
    void GetLeaderBoardInfo(std::vector<std::u16string>& names, std::vector<int>& holes, std::vector<int>& strokes,
                            std::vector<int>& totals);
    // Library extension: the account (the login) each entry belongs to, in the same order: two
    // accounts may each have a golfer of the same name.
    void GetLeaderBoardAccounts(std::vector<std::u16string>& accounts);
    // Engine side: the network round replaces the table with what arrived (at most
    // MaxLeaderboardEntries are kept).
    struct LeaderboardEntry {
        std::u16string Name;
        int Hole = 0;
        int Strokes = 0;
        int Total = 0;
        std::u16string Account;
    };
    static constexpr std::size_t MaxLeaderboardEntries = 4096;
    static void SetLeaderboard(const std::vector<LeaderboardEntry>& entries);

    // Engine side: whether Connect hosts (1: listen, hub of the game), joins (0) or decides
    // (-1, as created): a LAN connection by FindLanHub, a direct-IP one by the registry's host
    // address. An internet connection always joins the online service; given 1 it makes a game
    // under its login once logged in, given 0 it joins an open game. Without a connection, the
    // mode waits for the next internet connection.
    void SetHostMode(int mode);
    // The part as set: the connection's, else the one waiting for the next internet connection
    // (-1 when none was given).
    int GetHostMode();
    // A LAN connection before its Connect: looks for a hub, once a frame, without blocking. 0
    // while it waits (a bounded time on the program's clock); 1 once decided: the hub found
    // (Connect joins it) or none (Connect hosts). 1 at once for other connections and when a
    // host mode was set.
    int FindLanHub();
    // The port this machine's host listens on (0 when it does not listen): with port 0 given,
    // the free port the system chose.
    DWORD GetListeningPort();

private:
    std::int32_t m_ConnectionId = -1;
    DWORD m_Word = 0;
};
