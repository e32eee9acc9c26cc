#pragma once
// The session of a round played over a network: on top of the round session it owns the
// engine's connection. It connects and logs in, opens the lobby, creates or joins the game,
// announces its start, updates and end, drains the engine's network messages once a frame
// into the shell tree, keeps the connection alive and, on the host, broadcasts the wind.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <boost/function.hpp>

#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "round/SessionShell.h"

class CMessageBox;
class CShell;

// Network session states.
constexpr int NETSESSION_CONNECT = 401;
constexpr int NETSESSION_DISCONNECT = 402;
constexpr int NETSESSION_LOGIN = 403;
constexpr int NETSESSION_WAITLOGIN = 404;
constexpr int NETSESSION_LOBBY = 405;
constexpr int NETSESSION_CREATEGAME = 406;
constexpr int NETSESSION_JOINGAME = 407;
constexpr int NETSESSION_GAMESTART = 408;
constexpr int NETSESSION_GAMEUPDATE = 409;
constexpr int NETSESSION_GAMEFINAL = 410;
constexpr int NETSESSION_ERROR = 411;

// Connection types (the NETSERVICE values the engine takes).
constexpr int NetService_LAN = 1;
constexpr int NetService_DirectIP = 3;
constexpr int NetService_Internet = 4;

class NetworkSessionShell : public SessionShell {
public:
    // Program-wide intervals; both gates need strictly more time to have passed.
    static constexpr DWORD KeepAliveInterval = 60000;
    static constexpr DWORD WindInterval = 2000;
    // A chat line holds at most this many characters.
    static constexpr std::size_t ChatLineLength = 55;
    // The game settings record the host sends.
    static constexpr DWORD GameSettingsSize = 364;
    // The chat text starts this many bytes into the payload.
    static constexpr DWORD ChatTextOffset = 8;

    NetworkSessionShell();
    ~NetworkSessionShell() override;

    // The shell's Enter: creates the connection and queues 401 (411 without one) behind one
    // empty frame.
    void Enter() override;
    // Leaves the game and destroys the connection, then the session's exit.
    int Exit() override;
    unsigned Process() override;
    // The message map: the handler of the code, then the session's children.
    bool OnMessage(MessageInput* input) override;
    // Keeps the round watched: re-arms 202 while the focus game plays.
    void OnIdleState() override;
    // No engine message is delivered while the level loads.
    bool StartRound(bool resume) override;

    // State handlers, 401 to 411.
    virtual void SessionConnect();
    virtual void SessionDisconnect();
    virtual void SessionLogin();
    virtual void SessionWaitLogin();
    virtual void SessionOpenLobby() {}
    virtual void SessionCreateGame();
    virtual void SessionGameJoin();
    virtual void SessionGameStart();
    virtual void SessionGameUpdate();
    virtual void SessionGameFinal();
    virtual void SessionError();
    virtual void SessionCheckPlayersReceived() {}
    // The per-frame network work: drain, keep-alive, the host's wind.
    virtual void SessionUpdate();

    // Message handlers.
    virtual bool InputHandleRequestSettings(MessageInput* input);
    virtual bool InputHandleJoinGame(MessageInput* input);
    virtual bool InputHandleSendPlayerList(MessageInput* input);
    virtual bool InputHandleStartGame(MessageInput* input);
    virtual bool InputHandleGameUpdate(MessageInput* input);
    virtual bool InputHandleGameFinal(MessageInput* input);
    virtual bool InputHandleGameSettings(MessageInput* input);
    virtual bool InputHandleMultiplayerSettings(MessageInput* input);
    virtual bool InputHandleGameError(MessageInput* input);
    virtual bool InputHandleLoginFailed(MessageInput* input);
    virtual bool InputHandleCreateGame(MessageInput* input);
    virtual bool InputHandlePlayerList(MessageInput* input);
    virtual bool InputHandleOutgoingPacket(MessageInput* input);
    virtual bool InputHandlePlayerLeaving(MessageInput* input);
    virtual bool InputHandleReconnect(MessageInput* input);
    virtual bool InputHandleQuitGame(MessageInput* input);
    virtual bool InputHandleLoginCancel(MessageInput* input);
    virtual bool InputHandleChat(MessageInput* input);
    virtual bool InputHandleConnectionLost(MessageInput* input);
    virtual bool InputHandleLeaveGame(MessageInput* input);
    virtual bool HandleStartHolePacket(NetworkPacket* packet);
    virtual bool HandleNewTurnPacket(NetworkPacket* packet);
    virtual bool HandleFinishTurnPacket(NetworkPacket* packet);

    // Delivers the waiting engine messages to the root now (only while polling). Another
    // machine's round packet that comes before this machine's round is loaded (the level still
    // to come: its player's window was away when the others began, or it is still loading) is
    // held, in order, and delivered once the level is there, before any packet that came after
    // it.
    void DrainNetworkMessages();
    // The host's Yes/No question about a player who asks to join his game (the request's text),
    // and the answer to the hub. One question at a time: a request that comes while one is open
    // is asked after it. A player who is in the game already, or has gone, is not asked; an open
    // question is withdrawn (closed, nothing answered) as soon as the player who asked has left,
    // or asks again from a new connection. A Yes that finds him gone says so. Blocked: the box
    // stands the game still while it waits (the link is served).
    void AnswerJoinRequest(int client, const std::string& text, bool blocked);

    // The other machines' round packets that wait for this machine's round, oldest first.
    const std::deque<MessageInput>& GetHeldPackets() const { return m_HeldPackets; }
    std::size_t GetHeldPacketCount() const { return m_HeldPackets.size(); }
    // Their bytes, each packet's header and payload.
    std::size_t GetHeldPacketBytes() const { return m_HeldBytes; }
    // Packets held at most, and their bytes at most: a round's packets are under a kilobyte each
    // (a swing 542 bytes), so a host that sends packets of the frame's full 64 KiB fills the bytes
    // long before the count. Each kind of round packet has an equal share of both, so a flood of
    // one kind cannot crowd out the others; a kind at its share gives way with its oldest packet,
    // so the newest of each kind (what the round reads last) is kept. A newer wind replaces the
    // one held before it.
    static constexpr std::size_t MaxHeldPackets = 4096;
    static constexpr std::size_t MaxHeldPacketBytes = MaxHeldPackets * 1024;
    static constexpr std::size_t RoundPacketKinds = 10;
    static constexpr std::size_t MaxHeldPacketsOfAKind = MaxHeldPackets / RoundPacketKinds;
    static constexpr std::size_t MaxHeldBytesOfAKind = MaxHeldPacketBytes / RoundPacketKinds;
    // The held packets of one type, and their bytes (0 for a type that is no round packet).
    std::size_t GetHeldPacketCount(int type) const;
    std::size_t GetHeldPacketBytes(int type) const;
    // One message of the engine's as the drain takes it: a round packet that must wait for the
    // round is held, anything else delivered now. The message's packet is taken over.
    void TakeNetworkMessage(MessageInput& message);
    // How long a remote golfer's machine is missing from the game before the round goes on
    // without him.
    static constexpr DWORD GoneMachineGrace = 3000;

    int GetConnectionType() const { return m_ConnectionType; }
    NetworkCommand& GetNetwork() { return m_Network; }
    int GetPlayersReceived() const { return m_PlayersReceived; }
    bool IsPolling() const { return m_Polling; }
    bool IsPresenceRequired() const { return m_PresenceRequired; }
    // On a client: whether the host's game settings, and his list of golfers, have come since
    // the last connect (the connection page may come up after them).
    bool HasHostSettings() const { return m_HostSettingsCame; }
    bool HasHostList() const { return m_HostListCame; }
    // On a client: whether the host's settings came since this machine's golfer page opened,
    // that is whether the host has gone on to the pairings. His start may come before the box
    // that waits for it does (while the page still slides out, or while its player still
    // chooses): the box then goes on at once.
    bool HasHostStarted() const { return m_HostStarted; }
    // This machine's golfer page opened: the host's start is still to come (on the host, the
    // other machines' lists are taken again until he goes on).
    void NoteGolferPageOpened() { m_HostStarted = m_HostWentOn = false; }
    // Whether this machine's game is scored and its final sent (the game is over here).
    bool IsFinalSent() const { return m_FinalSent; }
    // Whether state 401 is still reaching the host.
    bool IsConnecting() const { return m_Connecting; }
    // True on the machine that hosts the game.
    bool IsHost();
    // The root's session when it is a network session, else null.
    static NetworkSessionShell* Current();

    // The outgoing rule: whether a packet the round built here goes to the other machines.
    static bool IsSentToPeers(const NetworkPacket& packet, bool host);
    // A chat text cut into on-screen lines of at most ChatLineLength characters, breaking after
    // the last space of a full line when the text goes on with more than a space.
    static std::vector<std::string> SplitChatText(const std::string& text);
    // The first 32-bit value of a packet's payload; false for a payload shorter than that.
    static bool ReadFirstValue(const NetworkPacket* packet, std::int32_t& value);

    // Sees every message drained from the engine that goes into the tree, before it goes (empty:
    // nobody).
    static void SetDrainWatcher(const boost::function<void(const MessageInput&)>& watcher);

    // The lobby a LAN (1) or direct-IP (3) session adds in state 405; the lobby screens
    // register it. An empty maker removes it.
    using LobbyMaker = boost::function<CShell*()>;
    static void SetLobbyMaker(int connectionType, const LobbyMaker& maker);
    static LobbyMaker GetLobbyMaker(int connectionType);

    // Asks the player for his account's name (filled in with the one known, which he may change)
    // and password before an internet login; false when he cancels. The lobby screens register
    // it; without one the settings' name and password go as they are.
    using PasswordAsker = boost::function<bool(std::string& name, std::string& password)>;
    static void SetPasswordAsker(const PasswordAsker& asker);

protected:
    // Whether a message drained from the engine may go into the tree: a peer acts only for its
    // own golfers, and only the host decides the wind.
    bool AcceptPeerMessage(const MessageInput& input);
    // Adds the lobby registered for this session's connection type as a child (none until the
    // lobby screens register one).
    void AddRegisteredLobby();
    // Whether the lobby it added is still open.
    bool IsLobbyOpen();
    // A box with a text id and a title id; blocked waits in a nested loop.
    void ShowBox(DWORD textId, DWORD titleId, bool blocked);
    // Queues the state on the root unless it is queued there already.
    static void QueueRootOnce(int state);
    bool IsStateQueued(int state) { return FindState(state, false) >= 0; }
    // The internet login's password from the player, into the game settings until the login
    // takes it; false when he cancels.
    bool AskAccountPassword();
    // The name of the player of this game with the network id; empty for nobody of the game.
    std::string GamePlayerName(int id);
    // Overwrites and empties the password kept in the game settings.
    static void WipeSettingsPassword();
    // A connect that failed: the box that says why, then 411.
    void ConnectFailed();
    // One drained message into the tree (when the session accepts it); its packet is then freed.
    void DeliverDrained(MessageInput& message);
    // Whether a drained message waits for the round: a round packet while the level is still to
    // come, or one behind others that wait.
    bool HoldsForTheRound(const MessageInput& message) const;
    void HoldForTheRound(const MessageInput& message);
    // The held packets, in order, once the level is there (and polling).
    void DeliverHeldPackets();
    void DropHeldPackets();
    // A join request: the player's id, his name when it came, the request's text.
    struct JoinRequest {
        int Client = -1;
        std::string Alias;
        std::string Text;
        bool Blocked = false;
    };
    // Whether the player of the request is still the one the lobby knows by his name.
    bool IsRequesterHere(const JoinRequest& request);
    bool IsInThisGame(int client);
    // Closes the open question when the player who asked has gone or withdrew his request.
    void WatchJoinQuestion();
    // Tells the host when a Yes he sent found the request withdrawn.
    void WatchAcceptedJoins();
    void ShowJoinWithdrawn(const JoinRequest& request);
    // The host answered (Yes or No) and the hub was told.
    virtual void OnJoinAnswered(int, bool) {}
    // A machine left the game before this machine's round: the lists it sent and, with
    // golfersToo, its golfers (chosen or available) go with it, so that a player who comes back
    // brings one list.
    void ForgetMachineBeforeTheRound(int id, bool golfersToo);
    // Suspends the golfers of a machine that has gone from the round (they quit, their turns
    // pass) and tells the player; who names the machine.
    void TakeOutOfTheRound(int id, const std::string& who);
    // In the round: a remote golfer whose machine is no longer a player of the game (it went
    // unheard, or its golfers came from an old connection) is taken out as a leaver once it has
    // been missing for GoneMachineGrace.
    void PassGolfersOfGoneMachines();
    // Whether this machine's round is here (its level made).
    virtual bool IsRoundHere() const { return m_LevelShell != nullptr; }

    std::int32_t m_ConnectionType = 0;
    NetworkCommand m_Network;
    CShell* m_Lobby = nullptr; // the lobby added last, while it is a child
    std::int32_t m_PlayersReceived = 0;
    std::map<int, int> m_ListsFrom; // on the host: the lists counted, by the machine that sent them
    std::map<int, DWORD> m_MissingSince; // remote golfers' machines missing from the game, since
    bool m_Polling = true;
    bool m_PresenceRequired = false;
    bool m_HostSettingsCame = false;
    bool m_HostListCame = false;
    bool m_HostStarted = false; // the host's settings came since the golfer page opened
    bool m_HostWentOn = false;  // the host accepted his golfer page
    bool m_LoginAsked = false; // the player typed the login's name: the registry's no longer counts
    bool m_Connecting = false;  // state 401 waits for the host, a frame at a time
    bool m_FinalSent = false;   // this machine's game is scored and its final sent
    std::deque<MessageInput> m_HeldPackets; // owned: each param a packet
    std::size_t m_HeldBytes = 0;            // of the held packets
    // By kind of round packet: the held packets and their bytes, and those dropped since the
    // holding began.
    std::array<std::size_t, RoundPacketKinds> m_HeldOfKind{};
    std::array<std::size_t, RoundPacketKinds> m_HeldBytesOfKind{};
    std::array<std::size_t, RoundPacketKinds> m_DroppedOfKind{};
    std::deque<JoinRequest> m_JoinRequests; // waiting for the open question
    JoinRequest m_JoinAsked;                // the open question's
    bool m_JoinAsking = false;              // a join question is open
    int m_JoinBoxesBefore = 0;              // the boxes open when it was asked
    CMessageBox* m_JoinBox = nullptr;       // its box, once seen
    bool m_JoinWithdrawn = false;           // it was closed by its player's going
    std::deque<JoinRequest> m_JoinsAccepted; // the latest Yes sent, each until its player asks again
    static constexpr std::size_t MaxJoinsAccepted = 16;
};
