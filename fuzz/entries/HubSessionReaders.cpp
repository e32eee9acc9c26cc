// The hub as its members reach it: a hub listening on loopback, a few machines on plain sockets,
// and the input a script of what they do (connect, log in, make and join games, invite, decline,
// answer, change rooms, send any frame, leave mid-request), so that the hub's requests and their
// refusals are read the way a session brings them, not only one frame at a time.
//
// The script: a first byte of options (bit 0: the online server, which checks logins against its
// accounts, else a LAN host with its own member; bits 1-2: the connections kept at most, none, 2,
// 3 or 4; bits 3-4: those of one address waiting for their login, none, 1, 2 or 3), then steps.
// A step is a byte (bits 0-4 the action, bit 7 set: the hub is not polled after it, so that what
// follows comes before the hub has read it) and the action's argument bytes.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "entries/Readers.h"
#include "interfaces/NetworkPacket.h"
#include "libs/engine/Hub.h"
#include "libs/engine/NetworkLink.h"
#include "platform/Clock.h"

namespace fuzz {

namespace {

namespace net = engine::net;

enum HubStep : std::uint8_t {
    Step_Connect,     // slot
    Step_Login,       // slot, alias, password
    Step_CreateGame,  // slot, game
    Step_Invite,      // slot, alias
    Step_Decline,     // slot, game
    Step_JoinRequest, // slot, game
    Step_JoinAnswer,  // slot, the asker's slot, yes
    Step_JoinRoom,    // slot, room, password
    Step_LeaveGame,   // slot
    Step_Close,       // slot: the machine's session ends
    Step_JoinGame,    // slot, game
    Step_Validate,    // slot
    Step_Search,      // slot, alias
    Step_LobbyChat,   // slot, length, text
    Step_Frame,       // slot, type, length, payload: any frame
    Step_Wait,        // seconds of the clock
    Step_Host,        // what the LAN host's own member asks: 0 create, 1 invite (alias), 2 answer (slot, yes)
    Step_Moderator,   // slot
    Step_Count
};
constexpr std::uint8_t HubStepHold = 0x80;

constexpr std::size_t HubSlots = 6;
const char* const HubAliases[] = {"Ann", "Bo", "Cy", "Hal", "ann", ""};
const char* const HubPasswords[] = {"birdie", "eagle", "putt"}; // Ann's, Bo's and Cy's
const char* const HubGames[] = {"Sunday", "Links", ""};
const char* const HubRooms[] = {net::MainLobbyRoom, "Back Nine", "Open Range", "Nowhere"};
const char* const HubRoomPasswords[] = {"fore!", "wrong", ""};
const DWORD HubFrameTypes[] = {net::Ctl_Welcome,     net::Ctl_Login,       net::Ctl_KeepAlive,       net::Ctl_CreateGame,
                               net::Ctl_JoinGame,    net::Ctl_Validate,    net::Ctl_LeaveGame,       net::Ctl_Stroke,
                               net::Ctl_ShotClockStart, net::Ctl_ShotClockVote, net::Ctl_LobbyState, net::Ctl_JoinRequest,
                               net::Ctl_JoinAnswer,  net::Ctl_Invite,      net::Ctl_InviteDecline,   net::Ctl_Search,
                               net::Ctl_JoinRoom,    net::Ctl_Moderator,   net::Wire_GameSettings,   net::Wire_PlayerList,
                               net::Wire_Chat,       net::Wire_LobbyChat,  net::Wire_DropRemotePlayers, PKT_SWING};

template <class T, std::size_t N>
const T& HubPick(const T (&table)[N], std::uint8_t at) {
    return table[at % N];
}

// The script's bytes, read one at a time; past the end every byte is 0.
class HubScript {
public:
    HubScript(const std::uint8_t* data, std::size_t size) : m_Data(data), m_Size(size) {}
    bool AtEnd() const { return m_At >= m_Size; }
    std::uint8_t Byte() { return m_At < m_Size ? m_Data[m_At++] : 0; }
    std::vector<BYTE> Bytes(std::size_t count) {
        const std::size_t taken = std::min(count, m_Size - std::min(m_At, m_Size));
        std::vector<BYTE> bytes(m_Data + m_At, m_Data + m_At + taken);
        m_At += taken;
        return bytes;
    }

private:
    const std::uint8_t* m_Data;
    std::size_t m_Size;
    std::size_t m_At = 0;
};

// A machine on a plain socket: it learns its id from the hub's welcome and reads (and drops)
// whatever else comes, so that the hub never waits on it.
class HubMachine {
public:
    HubMachine() = default;
    HubMachine(const HubMachine&) = delete;
    HubMachine& operator=(const HubMachine&) = delete;
    ~HubMachine() { Close(); }

    bool Open() const { return m_Socket >= 0; }
    LONG Id() const { return m_Id; }
    bool Connect(DWORD port) {
        Close();
        m_Id = -1;
        m_Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_Socket < 0 || ::connect(m_Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            Close();
            return false;
        }
        // Each request goes at once, not held back until the last one is acknowledged: the hub
        // reads it in the poll that follows.
        const int on = 1;
        ::setsockopt(m_Socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return true;
    }
    void Send(const std::vector<BYTE>& bytes) {
        if (Open() && !bytes.empty())
            (void)::send(m_Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    void Request(DWORD type, const void* data, std::size_t size) {
        Send(net::MakeFrame(type, m_Id, net::TargetAll, data, static_cast<DWORD>(size)));
    }
    // Reads what came, waiting up to the time for a first byte while the id is still unknown.
    void Read(int waitMs) {
        while (Open()) {
            pollfd ready{m_Socket, POLLIN, 0};
            if (::poll(&ready, 1, m_Id < 0 ? waitMs : 0) <= 0)
                return;
            BYTE chunk[8192];
            const ssize_t n = ::recv(m_Socket, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n <= 0) {
                Close(); // the hub closed it
                return;
            }
            m_In.insert(m_In.end(), chunk, chunk + n);
            while (m_In.size() >= sizeof(ComBuf)) {
                ComBuf header;
                std::memcpy(&header, m_In.data(), sizeof header);
                const std::size_t total = sizeof(ComBuf) + header.DataSize;
                if (header.DataSize > net::OutOfStepDataSize || m_In.size() < total)
                    break;
                if (header.Type == net::Ctl_Welcome && header.DataSize >= sizeof(LONG))
                    std::memcpy(&m_Id, m_In.data() + sizeof(ComBuf), sizeof(LONG));
                m_In.erase(m_In.begin(), m_In.begin() + static_cast<std::ptrdiff_t>(total));
            }
        }
    }
    // Its id stays known: a request may still name the machine that left.
    void Close() {
        if (m_Socket >= 0)
            ::close(m_Socket);
        m_Socket = -1;
        m_In.clear();
    }

private:
    int m_Socket = -1;
    LONG m_Id = -1;
    std::vector<BYTE> m_In;
};

net::NameField HubName(const char* text) {
    net::NameField field;
    std::strncpy(field.Name, text, sizeof(field.Name) - 1);
    return field;
}

class HubSession {
public:
    explicit HubSession(std::uint8_t options) : m_Hub(HubOptions(options)) {
        m_Server = (options & 1) != 0;
        m_Hub.Accounts().SetIterations(3);
        for (std::size_t i = 0; i < std::size(HubPasswords); ++i)
            m_Hub.AddAccount(HubAliases[i], HubPasswords[i]);
        net::HubRoom room;
        room.Name = "Back Nine";
        room.Password = "fore!";
        m_Hub.AddRoom(room);
        room.Name = "Open Range";
        room.Password.clear();
        room.Capacity = 1;
        m_Hub.AddRoom(room);
        m_Hub.AddModerator("Bo");
        m_Listening = m_Hub.Listen("127.0.0.1", 0);
        if (!m_Server) {
            m_Host = m_Hub.AddLocalMember("", [](std::unique_ptr<NetworkPacket>) {});
            m_Hub.RenameMember(m_Host, "Hal");
        }
    }
    bool Listening() const { return m_Listening; }

    void Run(HubScript& script) {
        while (!script.AtEnd()) {
            const std::uint8_t step = script.Byte();
            Do(static_cast<HubStep>((step & 0x1F) % Step_Count), script);
            if (!(step & HubStepHold))
                Settle();
        }
        for (HubMachine& machine : m_Machines)
            machine.Close();
        Settle();
    }

private:
    static net::Hub::Options HubOptions(std::uint8_t options) {
        net::Hub::Options hub;
        hub.CheckLogins = (options & 1) != 0;
        hub.LoginWorkers = 1;
        const int caps[] = {0, 2, 3, 4};
        hub.MaxConnections = caps[(options >> 1) & 3];
        hub.MaxWaitingPerAddress = (options >> 3) & 3;
        return hub;
    }

    HubMachine& Slot(HubScript& script) { return m_Machines[script.Byte() % HubSlots]; }

    void Do(HubStep step, HubScript& script) {
        switch (step) {
        case Step_Connect: {
            HubMachine& machine = Slot(script);
            if (!machine.Open())
                machine.Connect(m_Hub.Port());
            return;
        }
        case Step_Login: {
            HubMachine& machine = Slot(script);
            net::LoginRecord login;
            const std::uint8_t alias = script.Byte(), password = script.Byte();
            std::strncpy(login.Login, HubPick(HubAliases, alias), sizeof(login.Login) - 1);
            // The account's own password, another's, or none.
            const char* const passwords[] = {HubPick(HubPasswords, alias), HubPick(HubPasswords, alias + 1u), ""};
            std::strncpy(login.Password, HubPick(passwords, password), sizeof(login.Password) - 1);
            machine.Request(net::Ctl_Login, &login, sizeof(login));
            return;
        }
        case Step_CreateGame: {
            HubMachine& machine = Slot(script);
            const std::string name = HubPick(HubGames, script.Byte());
            machine.Request(net::Ctl_CreateGame, name.c_str(), name.size() + 1);
            return;
        }
        case Step_Invite:
        case Step_Search: {
            HubMachine& machine = Slot(script);
            const net::NameField field = HubName(HubPick(HubAliases, script.Byte()));
            machine.Request(step == Step_Invite ? net::Ctl_Invite : net::Ctl_Search, &field, sizeof(field));
            return;
        }
        case Step_Decline:
        case Step_JoinRequest:
        case Step_JoinGame: {
            HubMachine& machine = Slot(script);
            const net::NameField field = HubName(HubPick(HubGames, script.Byte()));
            const DWORD type = step == Step_Decline ? net::Ctl_InviteDecline : step == Step_JoinRequest ? net::Ctl_JoinRequest : net::Ctl_JoinGame;
            machine.Request(type, &field, sizeof(field));
            return;
        }
        case Step_JoinAnswer: {
            HubMachine& machine = Slot(script);
            const LONG answer[2] = {m_Machines[script.Byte() % HubSlots].Id(), script.Byte() & 1};
            machine.Request(net::Ctl_JoinAnswer, answer, sizeof(answer));
            return;
        }
        case Step_JoinRoom: {
            HubMachine& machine = Slot(script);
            net::RoomRequestRecord request;
            std::strncpy(request.Room, HubPick(HubRooms, script.Byte()), sizeof(request.Room) - 1);
            std::strncpy(request.Password, HubPick(HubRoomPasswords, script.Byte()), sizeof(request.Password) - 1);
            machine.Request(net::Ctl_JoinRoom, &request, sizeof(request));
            return;
        }
        case Step_LeaveGame:
        case Step_Validate:
            Slot(script).Request(step == Step_LeaveGame ? net::Ctl_LeaveGame : net::Ctl_Validate, nullptr, 0);
            return;
        case Step_Close:
            Slot(script).Close();
            return;
        case Step_LobbyChat: {
            HubMachine& machine = Slot(script);
            std::vector<BYTE> payload(8, 0);
            const std::vector<BYTE> text = script.Bytes(script.Byte());
            payload.insert(payload.end(), text.begin(), text.end());
            payload.push_back(0);
            machine.Request(net::Wire_LobbyChat, payload.data(), payload.size());
            return;
        }
        case Step_Frame: {
            HubMachine& machine = Slot(script);
            const DWORD type = HubPick(HubFrameTypes, script.Byte());
            const std::vector<BYTE> payload = script.Bytes(script.Byte());
            machine.Request(type, payload.data(), payload.size());
            return;
        }
        case Step_Wait:
            platform::AdvanceClock(1000u * script.Byte());
            return;
        case Step_Host:
            HostAsks(script);
            return;
        case Step_Moderator: {
            net::ModeratorRecord command;
            std::strncpy(command.Command, "kick", sizeof(command.Command) - 1);
            Slot(script).Request(net::Ctl_Moderator, &command, sizeof(command));
            return;
        }
        case Step_Count:
            return;
        }
    }

    // The LAN host's own member (none on the server): its frames enter the hub directly.
    void HostAsks(HubScript& script) {
        const std::uint8_t what = script.Byte(), argument = script.Byte(), yes = script.Byte();
        if (m_Server)
            return;
        std::unique_ptr<NetworkPacket> packet;
        if (what % 3 == 0) {
            const std::string name = HubPick(HubGames, argument);
            packet = std::make_unique<NetworkPacket>(net::Ctl_CreateGame, 0, static_cast<DWORD>(name.size() + 1),
                                                     reinterpret_cast<const unsigned char*>(name.c_str()));
        } else if (what % 3 == 1) {
            const net::NameField field = HubName(HubPick(HubAliases, argument));
            packet = std::make_unique<NetworkPacket>(net::Ctl_Invite, 0, static_cast<DWORD>(sizeof(field)),
                                                     reinterpret_cast<const unsigned char*>(&field));
        } else {
            const LONG answer[2] = {m_Machines[argument % HubSlots].Id(), yes & 1};
            packet = std::make_unique<NetworkPacket>(net::Ctl_JoinAnswer, 0, static_cast<DWORD>(sizeof(answer)),
                                                     reinterpret_cast<const unsigned char*>(answer));
        }
        m_Hub.FromLocal(std::move(packet));
    }

    // The hub takes what came (its logins' checks answered, within a real-time bound) and the
    // machines read what it said.
    void Settle() {
        m_Hub.Poll();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (m_Hub.LoginsInCheck() > 0 && std::chrono::steady_clock::now() < end) {
            m_Hub.Wait(5);
            m_Hub.Poll();
        }
        for (HubMachine& machine : m_Machines)
            machine.Read(50);
        m_Hub.Poll();
    }

    net::Hub m_Hub;
    bool m_Server = false;
    bool m_Listening = false;
    int m_Host = -1;
    std::array<HubMachine, HubSlots> m_Machines;
};

// A seed: the options byte and steps.
class HubScriptWriter {
public:
    explicit HubScriptWriter(std::uint8_t options) { m_Bytes.push_back(static_cast<char>(options)); }
    HubScriptWriter& Then(HubStep step, std::initializer_list<std::uint8_t> arguments = {}, bool hold = false) {
        m_Bytes.push_back(static_cast<char>(step | (hold ? HubStepHold : 0)));
        for (std::uint8_t argument : arguments)
            m_Bytes.push_back(static_cast<char>(argument));
        return *this;
    }
    // Connects the slot and logs it in as the alias with its own password.
    HubScriptWriter& SignIn(std::uint8_t slot, std::uint8_t alias) {
        return Then(Step_Connect, {slot}).Then(Step_Login, {slot, alias, 0});
    }
    std::string Text() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

} // namespace

void HubSessionEntry(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return;
    // The hub's clock moves only when the script says so: a verdict never hangs on the machine's speed.
    const bool wasVirtual = platform::IsVirtualClock();
    const std::uint64_t before = platform::ClockMicros();
    platform::UseVirtualClock(true, 1000);
    {
        HubScript script(data, size);
        HubSession session(script.Byte());
        if (session.Listening())
            session.Run(script);
    }
    platform::UseVirtualClock(wasVirtual, wasVirtual ? before / 1000 : 0);
}

std::vector<std::string> HubSessionSeeds() {
    constexpr std::uint8_t Server = 1, Lan = 0;
    constexpr std::uint8_t Ann = 0, Bo = 1, Cy = 2, Sunday = 0;
    std::vector<std::string> seeds;
    // The online server: Ann makes a game in the main lobby, Bo goes to the password room; Ann
    // invites him three times (the game is not in his room: only the invitation lets him ask),
    // he declines twice, asks to join, and is let in at once.
    seeds.push_back(HubScriptWriter(Server)
                        .SignIn(0, Ann).SignIn(1, Bo)
                        .Then(Step_JoinRoom, {1, 1, 0})
                        .Then(Step_CreateGame, {0, Sunday})
                        .Then(Step_Invite, {0, Bo}).Then(Step_Invite, {0, Bo}).Then(Step_Invite, {0, Bo})
                        .Then(Step_Decline, {1, Sunday}).Then(Step_Decline, {1, Sunday})
                        .Then(Step_JoinRequest, {1, Sunday})
                        .Then(Step_JoinGame, {1, Sunday})
                        .Text());
    // Refused logins: a wrong password, an unknown name, no password; a second login of a
    // logged-in connection; five wrong ones in a row reach the limit; an alias taken in another
    // letter case on a LAN host.
    seeds.push_back(HubScriptWriter(Server)
                        .Then(Step_Connect, {0}).Then(Step_Login, {0, Ann, 1}).Then(Step_Login, {0, 5, 0})
                        .Then(Step_Login, {0, Cy, 2})
                        .Then(Step_Login, {0, Ann, 1}).Then(Step_Login, {0, Ann, 1}).Then(Step_Login, {0, Ann, 1})
                        .Then(Step_Login, {0, Ann, 1}).Then(Step_Login, {0, Ann, 0})
                        .SignIn(1, Bo).Then(Step_Login, {1, Cy, 0})
                        .Text());
    seeds.push_back(HubScriptWriter(Lan)
                        .SignIn(0, Ann).SignIn(1, 4 /* "ann" */).SignIn(2, 3 /* "Hal", the host's */)
                        .Text());
    // Sessions that end mid-request: a login still being checked, a join request the host has not
    // answered (his answer comes for a machine that is gone), a host gone with his game and its
    // invitations.
    seeds.push_back(HubScriptWriter(Server)
                        .SignIn(0, Ann).Then(Step_CreateGame, {0, Sunday})
                        .Then(Step_Connect, {1}).Then(Step_Login, {1, Bo, 0}, true).Then(Step_Close, {1})
                        .SignIn(2, Cy).Then(Step_JoinRequest, {2, Sunday}, true).Then(Step_Close, {2})
                        .Then(Step_JoinAnswer, {0, 2, 1})
                        .SignIn(3, Bo).Then(Step_Invite, {0, Bo}).Then(Step_Close, {0})
                        .Then(Step_Decline, {3, Sunday}).Then(Step_JoinRequest, {3, Sunday})
                        .Text());
    // The LAN host's own game: he invites, the invited one declines and comes all the same by
    // asking; the host answers a request that was never made.
    seeds.push_back(HubScriptWriter(Lan)
                        .SignIn(0, Cy).SignIn(1, Bo)
                        .Then(Step_Host, {0, Sunday, 0})
                        .Then(Step_Host, {1, Cy, 0}).Then(Step_Host, {1, Cy, 0})
                        .Then(Step_Decline, {0, Sunday})
                        .Then(Step_JoinRequest, {0, Sunday}).Then(Step_JoinRequest, {1, Sunday})
                        .Then(Step_Host, {2, 1, 1}).Then(Step_Host, {2, 5, 0})
                        .Text());
    // The caps: two connections at most, one of an address waiting for its login. With two
    // players in, the hub is full; with one, a second machine that has not logged in is refused;
    // one that never logs in runs out of time and makes room.
    seeds.push_back(HubScriptWriter(Server | (1 << 1) | (1 << 3))
                        .SignIn(0, Ann).SignIn(1, Bo)
                        .Then(Step_Connect, {2})
                        .Then(Step_Close, {1})
                        .Then(Step_Connect, {3}).Then(Step_Connect, {4})
                        .Then(Step_Wait, {20})
                        .Then(Step_Connect, {5})
                        .Text());
    // Rooms and the rest of the requests: a wrong room password, a full room, a missing room,
    // a moderator and one who is not, a search, a start, and frames of any kind.
    seeds.push_back(HubScriptWriter(Server)
                        .SignIn(0, Ann).SignIn(1, Bo)
                        .Then(Step_JoinRoom, {0, 1, 1}).Then(Step_JoinRoom, {0, 2, 2}).Then(Step_JoinRoom, {1, 2, 2})
                        .Then(Step_JoinRoom, {1, 3, 2})
                        .Then(Step_Moderator, {0}).Then(Step_Moderator, {1}).Then(Step_Search, {0, Bo})
                        .Then(Step_CreateGame, {0, Sunday}).Then(Step_Validate, {0})
                        .Then(Step_LobbyChat, {1, 5, 'h', 'e', 'l', 'l', 'o'})
                        .Then(Step_Frame, {1, 23, 4, 1, 2, 3, 4}).Then(Step_Frame, {0, 9, 0})
                        .Then(Step_Wait, {40})
                        .Text());
    return seeds;
}

} // namespace fuzz
