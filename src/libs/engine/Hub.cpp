#include "libs/engine/Hub.h"
#include "libs/engine/TlsLink.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

#include <openssl/crypto.h>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

#include "interfaces/PlayerRecords.h"
#include "libs/engine/HubBoard.h"
#include "libs/engine/HubProgram.h"
#include "platform/Clock.h"

namespace engine::net {

namespace {
// Bytes for one member are gathered until the poll's end, or until they fill a secure record.
constexpr std::size_t FlushAtBytes = 16384;
// The members with only the lobby lists' news waiting that one flush writes to at most.
constexpr std::size_t LazyWritesPerFlush = 1024;
// A crowd's lists turn: the newcomers given their whole lists in one turn at most, and the
// members one poll delivers the turn's news to at most.
constexpr std::size_t WholeListsPerTurn = 2048;
constexpr std::size_t TurnDeliveriesPerPoll = 512;
// The connections one poll takes in at most, and the secure set-up steps it ends.
constexpr int AcceptsPerPoll = 256;
constexpr std::size_t SetUpStepsPerPoll = 512;
// A chat frame's payload as the hub sends it on: the two header words given, then the text of
// the frame (from byte 8, cut to limit) behind the sender's alias, so that nobody speaks for
// another. The frame holds at least its 8-byte header.
std::vector<BYTE> StampedText(const std::string& alias, const unsigned char* data, DWORD size, std::size_t limit,
                              LONG first, LONG second) {
    std::string text = FieldText(reinterpret_cast<const char*>(data) + 8, size - 8);
    if (text.size() > limit)
        text.resize(limit);
    const std::string line = alias + ":  " + text;
    std::vector<BYTE> payload(8 + line.size() + 1, 0);
    const LONG head[2] = {first, second};
    std::memcpy(payload.data(), head, sizeof(head));
    std::memcpy(payload.data() + 8, line.data(), line.size());
    return payload;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Set-up and end; a member that lives in this process (the LAN host)

Hub::Hub(const Options& options)
    : m_Options(options), m_Board(std::make_unique<HubBoard>()), m_NextId(options.FirstId) {}

const std::vector<StrokeRecord>& Hub::Leaderboard() const { return m_Board->Records(); }

Hub::~Hub() {
    Close();
}

bool Hub::Listen(const std::string& address, DWORD port, boost::system::error_code* why) {
    boost::system::error_code ec;
    const auto ip = boost::asio::ip::make_address(address.empty() ? "0.0.0.0" : address, ec);
    if (ec || port > 65535) {
        Log("network: cannot listen at \"%s\" port %u\n", address.c_str(), static_cast<unsigned>(port));
        if (why)
            *why = ec ? ec : make_error_code(boost::asio::error::invalid_argument);
        return false;
    }
    auto acceptor = std::make_unique<tcp::acceptor>(Io());
    const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    acceptor->open(endpoint.protocol(), ec);
    if (!ec)
        acceptor->set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec)
        acceptor->bind(endpoint, ec);
    if (!ec)
        acceptor->listen(boost::asio::socket_base::max_listen_connections, ec);
    if (!ec)
        acceptor->non_blocking(true, ec);
    if (ec) {
        Log("network: cannot listen at \"%s\" port %u: %s\n", address.c_str(), static_cast<unsigned>(port),
            ec.message().c_str());
        if (why)
            *why = ec;
        return false;
    }
    m_Acceptor = std::move(acceptor);
    return true;
}

DWORD Hub::Port() const {
    boost::system::error_code ec;
    if (!m_Acceptor)
        return 0;
    const auto endpoint = m_Acceptor->local_endpoint(ec);
    return ec ? 0 : endpoint.port();
}

void Hub::Close() {
    boost::system::error_code ec;
    if (m_Acceptor)
        m_Acceptor->close(ec);
    m_Acceptor.reset();
    // The workers first: once they are joined nothing touches the logins or set-ups in flight.
    m_Checks.reset();
    m_SetUps.reset();
    m_SetUpsDone.clear();
    m_Writers.reset();
    for (auto& [ticket, pending] : m_Logins) {
        m_Accounts.Abandon(pending.Attempt);
        OPENSSL_cleanse(pending.Password.data(), pending.Password.size());
    }
    m_Logins.clear();
    m_LoginsWaiting.clear();
    m_LoginsParked.clear();
    // A LAN or direct-IP host's hub closes as he leaves: the others hear it from him first.
    int leavingHost = -1;
    for (int local : m_Locals)
        if (m_Members.count(local))
            leavingHost = local;
    for (auto& [id, member] : m_Members)
        if (member.Connection) {
            if (leavingHost >= 0 && member.Authenticated && !member.Gone)
                member.Connection->Queue(MakeFrame(Ctl_HostLeaving, leavingHost, static_cast<DWORD>(id), nullptr, 0));
            member.Connection->Flush(200);
            member.Connection->Close();
        }
    m_Members.clear();
    m_ById.clear();
    m_Locals.clear();
    m_GoneIds.clear();
    m_Games.clear();
    m_Connections = 0;
    m_Queued = 0;
    m_Ready.clear();
    m_Backlog.clear();
    m_Unflushed.clear();
    m_Lazy.clear();
    m_Timers = {};
    m_Waiting.clear();
    m_WaitingAt.clear();
    m_Aliases.clear();
    m_RoomPlayers.clear();
    m_SentPlayers.clear();
    m_SentGames.clear();
    m_SentRooms.clear();
    m_ListChanged.clear();
    m_GameChanged.clear();
    m_RoomsChanged.clear();
    m_NeedLists.clear();
    m_Turn.reset();
    m_ShownBy.clear();
    m_Space.clear();
    if (m_Epoll >= 0)
        ::close(m_Epoll);
    m_Epoll = -1;
    m_WakeWatched = false;
    m_SetUpWakeWatched = false;
    m_AcceptorWatched = false;
}

void Hub::AddAccount(const std::string& login, const std::string& password) {
    m_Accounts.Add(login, password);
}

void Hub::UseSettings(const HubProgramSettings& settings) {
    m_Rooms.insert(m_Rooms.end(), settings.Rooms.begin(), settings.Rooms.end());
    m_Moderators.insert(m_Moderators.end(), settings.Moderators.begin(), settings.Moderators.end());
}

Hub::Member* Hub::FindMember(int id) {
    auto it = m_ById.find(id);
    return it == m_ById.end() || it->second->Gone ? nullptr : it->second;
}

Hub::Game* Hub::FindGame(int number) {
    auto it = m_Games.find(number);
    return it == m_Games.end() ? nullptr : &it->second;
}

int Hub::AddLocalMember(const std::string& alias, std::function<void(std::unique_ptr<NetworkPacket>)> sink) {
    Member member;
    member.Id = m_NextId++;
    member.Alias = alias;
    member.Authenticated = true;
    member.Sink = std::move(sink);
    const int id = member.Id;
    Member& added = m_Members.emplace(id, std::move(member)).first->second;
    m_ById[id] = &added;
    m_Locals.push_back(id);
    Reindex(added);
    NoteListed(id);
    m_NeedLists.insert(id);
    return id;
}

void Hub::FromLocal(std::unique_ptr<NetworkPacket> packet) {
    for (int id : m_Locals)
        if (Member* member = FindMember(id)) {
            packet->SetSender(id);
            OnFrame(*member, std::move(packet));
            break;
        }
    FlushWrites();
}

void Hub::RenameMember(int id, const std::string& alias) {
    if (Member* member = FindMember(id)) {
        member->Alias = alias.empty() ? "Player " + std::to_string(id) : alias;
        Reindex(*member);
        NoteListed(id);
    }
    SendLobbyState();
    FlushWrites();
}

// ---------------------------------------------------------------------------------------
// The indexes: who waits for his login where, who is logged in under which alias, in which room

namespace {
std::string LowerAlias(const std::string& alias) {
    std::string lower = alias;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}
} // namespace

void Hub::Reindex(Member& member) {
    const bool waiting = !member.Gone && member.Connection && !member.Authenticated && !member.LoginTicket;
    if (waiting != member.Waiting) {
        member.Waiting = waiting;
        if (waiting) {
            m_Waiting.insert(member.Id);
            ++m_WaitingAt[member.Address];
        } else {
            m_Waiting.erase(member.Id);
            auto at = m_WaitingAt.find(member.Address);
            if (at != m_WaitingAt.end() && --at->second <= 0)
                m_WaitingAt.erase(at);
        }
    }
    const bool listed = !member.Gone && member.Authenticated;
    const std::string alias = listed ? LowerAlias(member.Alias) : std::string();
    if (member.AliasIndexed && (!listed || member.IndexedAlias != alias)) {
        auto at = m_Aliases.find(member.IndexedAlias);
        if (at != m_Aliases.end()) {
            at->second.erase(member.Id);
            if (at->second.empty())
                m_Aliases.erase(at);
        }
        member.AliasIndexed = false;
    }
    if (listed && !member.AliasIndexed) {
        m_Aliases[alias].insert(member.Id);
        member.IndexedAlias = alias;
        member.AliasIndexed = true;
    }
    if (member.RoomIndexed && (!listed || member.IndexedRoom != member.Room)) {
        auto at = m_RoomPlayers.find(member.IndexedRoom);
        if (at != m_RoomPlayers.end()) {
            at->second.erase(member.Id);
            if (at->second.empty())
                m_RoomPlayers.erase(at);
        }
        m_RoomsChanged.insert(member.IndexedRoom);
        member.RoomIndexed = false;
    }
    if (listed && !member.RoomIndexed) {
        m_RoomPlayers[member.Room].insert(member.Id);
        m_RoomsChanged.insert(member.Room);
        member.IndexedRoom = member.Room;
        member.RoomIndexed = true;
    }
}

const std::set<int>& Hub::RoomPlayers(const std::string& room) const {
    static const std::set<int> none;
    auto at = m_RoomPlayers.find(room);
    return at == m_RoomPlayers.end() ? none : at->second;
}

// ---------------------------------------------------------------------------------------
// Connections coming in, within the caps

void Hub::Accept() {
    if (!m_Acceptor)
        return;
    // A crowd at once is taken in a few polls, the others served between them (the system
    // holds the rest for the next).
    for (int taken = 0; taken < AcceptsPerPoll; ++taken) {
        boost::system::error_code ec;
        tcp::socket socket = m_Acceptor->accept(ec);
        if (ec) {
            if (ec == boost::asio::error::no_descriptors || ec == boost::asio::error::no_buffer_space)
                NoteRefused("the process has no file left");
            return;
        }
        const auto peer = socket.remote_endpoint(ec);
        const std::string address = ec ? std::string("unknown") : peer.address().to_string();
        if (!MakeRoomFor(address)) {
            socket.close(ec);
            continue;
        }
        Member member;
        member.Id = m_NextId++;
        member.Address = address;
        member.AcceptedMs = member.LoginClockMs = GetTickCount();
        // A secure link's set-up, even its session's making, is worked out away from the loop.
        member.Connection = m_Options.Tls ? std::make_unique<Link>(std::move(socket), m_Options.Tls, std::string(), true)
                                          : std::make_unique<Link>(std::move(socket));
        // The host of a LAN game is the local member; the server has none.
        int host = -1;
        for (int local : m_Locals)
            if (m_Members.count(local))
                host = local;
        // The welcome says which link this hub speaks (its subtype, which hubs before versions
        // left 0): a machine of another stops there.
        const LONG welcome[2] = {member.Id, host};
        NetworkPacket greeting(Ctl_Welcome, 0, sizeof(welcome), reinterpret_cast<const unsigned char*>(welcome));
        greeting.SetSubType(LinkVersion);
        member.Connection->Queue(PacketFrame(greeting, host, TargetAll));
        NoteQueued(0, member.Connection->Pending());
        Log("network: connection %d accepted\n", member.Id);
        const int id = member.Id;
        const int fd = member.Connection->Handle();
        Member& added = m_Members.emplace(id, std::move(member)).first->second;
    m_ById[id] = &added;
        ++m_Connections;
        Reindex(added);
        Reschedule(added);
        Watch(fd, static_cast<std::uint64_t>(id), false);
        m_Backlog.insert(id);
    }
}

void Hub::NoteRefused(const char* why) {
    // One line a second at most: a flood of refusals must not flood the log.
    const DWORD now = GetTickCount();
    if (m_RefusedEverLogged && now - m_RefusedLoggedMs < 1000)
        return;
    m_RefusedEverLogged = true;
    m_RefusedLoggedMs = now;
    Log("network: refused a connection: %s\n", why);
}

bool Hub::MakeRoomFor(const std::string& address) {
    auto there = m_WaitingAt.find(address);
    const int waitingThere = there == m_WaitingAt.end() ? 0 : there->second;
    if (m_Options.MaxWaitingPerAddress > 0 && waitingThere >= m_Options.MaxWaitingPerAddress) {
        NoteRefused("too many connections of one address wait for their login");
        return false;
    }
    if (m_Options.MaxConnections <= 0 || m_Connections < m_Options.MaxConnections)
        return true;
    if (m_Waiting.empty()) {
        NoteRefused("the hub is full");
        return false;
    }
    // Ids grow with time: the first is the oldest.
    const int oldest = *m_Waiting.begin();
    Log("network: closing connection %d, which has not logged in, to make room\n", oldest);
    Remove(oldest);
    return true;
}

// ---------------------------------------------------------------------------------------
// Sleeping between polls: the sockets watched, the clock's next check

namespace {
constexpr std::uint64_t AcceptorKey = ~std::uint64_t{0};
constexpr std::uint64_t WakeKey = AcceptorKey - 1;
constexpr std::uint64_t SetUpWakeKey = AcceptorKey - 2;
// The clock's checks of a connection with none due: never.
constexpr DWORD NoCheck = 0x7FFFFFFFu;
std::uint64_t ClockMs() { return platform::ClockMicros() / 1000; }
} // namespace

void Hub::Watch(int fd, std::uint64_t key, bool write) {
    if (fd < 0)
        return;
    if (m_Epoll < 0)
        m_Epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_Epoll < 0)
        return;
    epoll_event event{};
    event.events = EPOLLIN | (write ? EPOLLOUT : 0u);
    event.data.u64 = key;
    if (::epoll_ctl(m_Epoll, EPOLL_CTL_ADD, fd, &event) != 0)
        ::epoll_ctl(m_Epoll, EPOLL_CTL_MOD, fd, &event);
}

void Hub::WatchWrite(Member& member) {
    const bool wanted = member.Connection && member.Connection->IsOpen() && member.Connection->WantsWrite();
    if (wanted != member.WatchesWrite && member.Connection) {
        member.WatchesWrite = wanted;
        Watch(member.Connection->Handle(), static_cast<std::uint64_t>(member.Id), wanted);
    }
    if (!wanted)
        m_Backlog.erase(member.Id);
}

void Hub::GatherReady(int milliseconds, const sigset_t* during) {
    if (!m_AcceptorWatched && m_Acceptor && m_Acceptor->is_open()) {
        m_AcceptorWatched = true;
        Watch(static_cast<int>(m_Acceptor->native_handle()), AcceptorKey, false);
    }
    if (!m_WakeWatched && m_Checks && m_Checks->WakeHandle() >= 0) {
        m_WakeWatched = true;
        Watch(m_Checks->WakeHandle(), WakeKey, false);
    }
    if (!m_SetUpWakeWatched && m_SetUps && m_SetUps->WakeHandle() >= 0) {
        m_SetUpWakeWatched = true;
        Watch(m_SetUps->WakeHandle(), SetUpWakeKey, false);
    }
    if (m_Epoll < 0) {
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    constexpr int Batch = 1024;
    epoll_event events[Batch];
    const DWORD start = GetTickCount();
    int n = during ? ::epoll_pwait(m_Epoll, events, Batch, milliseconds, during)
                   : ::epoll_wait(m_Epoll, events, Batch, milliseconds);
    // What a socket reports came after the hub's last look, or, when the hub slept here until
    // it came, after the sleep began: any time since then was the hub's, not the peer's.
    const DWORD end = GetTickCount();
    const DWORD earliest = milliseconds != 0 && end != start ? start : m_LookedMs;
    m_LookedMs = end;
    // Every socket with something is noted in one look, however many there are (one left for a
    // later look would be taken to have sent later than it did): the set reports them in turns,
    // until a turn brings none new.
    for (;;) {
        bool fresh = false;
        for (int i = 0; i < n; ++i) {
            if (events[i].data.u64 >= SetUpWakeKey)
                continue;
            const int id = static_cast<int>(events[i].data.u64);
            fresh = m_Ready.insert(id).second || fresh;
            auto found = m_Members.find(id);
            if (found != m_Members.end() && !found->second.Reported) {
                Member& member = found->second;
                member.Reported = true;
                // Not before it came in: the set-up's time counts from there.
                member.ReportedMs = end - earliest > end - member.AcceptedMs ? member.AcceptedMs : earliest;
            }
        }
        if (n < Batch || !fresh)
            break;
        n = ::epoll_wait(m_Epoll, events, Batch, 0);
    }
}

bool Hub::LoginOverdue(const Member& member, DWORD now, DWORD* left) const {
    DWORD passed = now - member.LoginClockMs;
    if (!member.Connection->IsSecureReady()) {
        passed = now - member.AcceptedMs;
        passed -= std::min(passed, member.ExcusedMs);
    }
    if (left)
        *left = passed > LoginTimeoutMs ? 0 : LoginTimeoutMs - passed + 1;
    return passed > LoginTimeoutMs;
}

DWORD Hub::CheckInMs(const Member& member, DWORD now) const {
    if (member.Gone || !member.Connection)
        return NoCheck;
    if (member.Connection->Pending() > MaxUnreadBytes)
        return 0;
    DWORD next = member.Connection->NextCheckMs(NoCheck);
    // A login whose check runs, or a set-up whose step does, waits for the hub, not the peer.
    if (m_Options.CheckLogins && !member.Authenticated && !member.LoginTicket &&
        !member.Connection->SetUpStepOut()) {
        DWORD left = 0;
        LoginOverdue(member, now, &left);
        next = std::min(next, left);
    }
    return next;
}

void Hub::Reschedule(const Member& member) const {
    if (member.Gone || !member.Connection)
        return;
    const std::uint64_t now = ClockMs();
    const DWORD in = CheckInMs(member, static_cast<DWORD>(now));
    if (in >= NoCheck)
        return;
    const std::uint64_t at = now + in;
    if (!member.Timed || at < member.TimerMs) {
        member.Timed = true;
        member.TimerMs = at;
        m_Timers.emplace(at, member.Id);
    }
}

DWORD Hub::NextCheckMs(DWORD limit) const {
    // Logins that wait for a check come in with its answer (the workers' pipe wakes the hub), as
    // do the set-ups' steps.
    if (!m_Ready.empty() || !m_Unflushed.empty() || !m_Lazy.empty() || !m_SetUpsDone.empty() || m_Turn)
        return 0;
    const std::uint64_t now = ClockMs();
    DWORD next = limit;
    if (m_ListsChanged) {
        const DWORD passed = static_cast<DWORD>(now) - m_ListsSentMs;
        const DWORD interval = ListsIntervalMs();
        next = std::min<DWORD>(next, passed >= interval ? 0 : interval - passed);
    }
    // The earliest check queued, once it is known to be the member's own next (an earlier entry
    // whose member has been heard from since is moved to his time).
    while (!m_Timers.empty()) {
        const auto [at, id] = m_Timers.top();
        auto found = m_Members.find(id);
        if (found == m_Members.end() || found->second.Gone || !found->second.Timed || found->second.TimerMs != at) {
            m_Timers.pop();
            continue;
        }
        const Member& member = found->second;
        const DWORD in = CheckInMs(member, static_cast<DWORD>(now));
        const std::uint64_t real = in >= NoCheck ? std::numeric_limits<std::uint64_t>::max() : now + in;
        if (real > at) {
            m_Timers.pop();
            member.Timed = false;
            Reschedule(member);
            continue;
        }
        next = std::min<DWORD>(next, at <= now ? 0 : static_cast<DWORD>(std::min<std::uint64_t>(at - now, limit)));
        break;
    }
    return next;
}

void Hub::Wait(int milliseconds, const sigset_t* during) {
    FlushWrites();
    // Only the connections with a backlog wait for room to write; the others for something to read.
    const std::vector<int> backlog(m_Backlog.begin(), m_Backlog.end());
    for (int id : backlog)
        if (Member* member = FindMember(id))
            WatchWrite(*member);
        else
            m_Backlog.erase(id);
    if (!m_Ready.empty() || !m_Lazy.empty() || !m_SetUpsDone.empty() || m_Turn)
        milliseconds = 0;
    GatherReady(milliseconds, during);
}

// ---------------------------------------------------------------------------------------
// The poll

void Hub::Poll() {
    Accept();
    FinishLogins();
    FinishSetUps();
    // Only the links that have something to read or an end, or a backlog, are pumped.
    GatherReady(0);
    std::set<int> due;
    due.swap(m_Ready);
    due.insert(m_Backlog.begin(), m_Backlog.end());
    for (int id : due) {
        Member* member = FindMember(id);
        if (!member || !member->Connection)
            continue;
        const std::size_t before = member->Connection->Pending();
        const bool wasSecure = member->Connection->IsSecureReady();
        const bool open = member->Connection->Pump();
        NoteQueued(before, member->Connection->Pending());
        const DWORD pumped = GetTickCount();
        // The frames of this pump were sent after the look before the one that found them (or
        // after the last look, for a link pumped for its backlog), and before now.
        m_FrameEarliestMs = member->Reported ? member->ReportedMs : m_LookedMs;
        m_FrameLatestMs = pumped;
        if (!wasSecure && member->Reported)
            member->ExcusedMs += pumped - member->ReportedMs;
        member->Reported = false;
        if (!wasSecure && member->Connection->IsSecureReady())
            member->LoginClockMs = pumped;
        if (open && member->Connection->SetUpStepDue())
            SubmitSetUp(*member);
        bool outOfStep = false;
        for (;;) {
            std::unique_ptr<NetworkPacket> packet;
            std::string why;
            const Link::Result result = member->Connection->Next(packet, why);
            if (result == Link::Result::NeedMore)
                break;
            if (result == Link::Result::Dropped) {
                Log("network: dropped a frame from connection %d: %s\n", id, why.c_str());
                continue;
            }
            if (result == Link::Result::OutOfStep) {
                Log("network: closing connection %d: %s\n", id, why.c_str());
                outOfStep = true;
                break;
            }
            OnFrame(*member, std::move(packet));
            member = FindMember(id);
            if (!member)
                break;
        }
        if (!member)
            continue;
        if (outOfStep || !open) {
            if (!outOfStep)
                Log("network: connection %d closed\n", id);
            Remove(id);
            continue;
        }
        if (member->Connection->WantsWrite())
            m_Backlog.insert(id);
        Reschedule(*member);
    }
    // The clock's checks of the connections whose time has come, without a call to the system.
    const std::uint64_t now = ClockMs();
    while (!m_Timers.empty() && m_Timers.top().first <= now) {
        const auto [at, id] = m_Timers.top();
        m_Timers.pop();
        Member* member = FindMember(id);
        if (!member || !member->Timed || member->TimerMs != at)
            continue; // an entry of his passed over: his earliest is another
        member->Timed = false;
        if (CheckInMs(*member, static_cast<DWORD>(now)) == 0)
            RunClockChecks(*member, static_cast<DWORD>(now));
        if ((member = FindMember(id)) != nullptr)
            Reschedule(*member);
        // A check that finds nothing to do comes back no sooner than the next millisecond.
        if (member && member->Timed && member->TimerMs <= now) {
            member->TimerMs = now + 1;
            m_Timers.emplace(now + 1, id);
        }
    }
    // The logins that came in this poll begin; quick checks (few hash rounds) of earlier ones
    // have often come back by now.
    FinishLogins();
    BoundQueued();
    // The lobby's changes of this poll (paced in a crowded hub).
    FlushLobbyState();
    FlushWrites();
    // Members removed meanwhile are erased here, once nothing walks over them.
    std::vector<int> gone;
    gone.swap(m_GoneIds);
    for (int id : gone) {
        auto it = m_Members.find(id);
        if (it != m_Members.end() && it->second.Gone) {
            m_ById.erase(id);
            m_Members.erase(it);
        }
    }
}

void Hub::RunClockChecks(Member& member, DWORD now) {
    const int id = member.Id;
    if (m_Options.CheckLogins && !member.Authenticated && !member.LoginTicket && !member.Connection->SetUpStepOut() &&
        LoginOverdue(member, now)) {
        Log("network: closing connection %d: no login in time\n", id);
        Remove(id);
    } else if (member.Connection->Pending() > MaxUnreadBytes || member.Connection->StalledMs() > UnreadTimeoutMs) {
        Log("network: closing connection %d: it does not read what it is sent\n", id);
        Remove(id);
    } else if (member.Connection->PeerSilent()) {
        Log("network: closing connection %d: nothing heard from it for %u s\n", id, static_cast<unsigned>(PeerTimeoutMs / 1000));
        Remove(id);
    } else if (member.Connection->KeepAliveDue()) {
        NetworkPacket ask(Ctl_KeepAlive, 0, 0, nullptr);
        ask.SetSubType(KeepAliveAsks);
        Deliver(member, PacketFrame(ask, -1, static_cast<DWORD>(id)));
        member.Connection->NoteKeepAlive();
    }
}

// ---------------------------------------------------------------------------------------
// The secure set-ups' steps on the workers

void Hub::SubmitSetUp(Member& member) {
    if (!m_SetUps) {
        const std::function<void()> before = m_Options.BeforeSetUpStep;
        m_SetUps = std::make_unique<HubWorkers<SetUpJob, SetUpAnswer>>(m_Options.SetUpWorkers, [before](SetUpJob& job) {
            if (before)
                before();
            return SetUpAnswer{job.Member, RunSetUpStep(job.Step)};
        });
    }
    SetUpJob job{member.Id, member.Connection->BeginSetUpStep()};
    member.StepAskedMs = GetTickCount();
    m_SetUps->Submit(job);
}

void Hub::FinishSetUps() {
    if (!m_SetUps)
        return;
    for (SetUpAnswer& answer : m_SetUps->Collect())
        m_SetUpsDone.push_back(std::move(answer));
    // So many a poll: a crowd's set-ups end over a few polls, the others served between them.
    for (std::size_t ended = 0; ended < SetUpStepsPerPoll && !m_SetUpsDone.empty(); ++ended) {
        const SetUpAnswer answer = std::move(m_SetUpsDone.front());
        m_SetUpsDone.pop_front();
        Member* member = FindMember(answer.Member);
        if (!member || !member->Connection || !member->Connection->SetUpStepOut())
            continue;
        const DWORD now = GetTickCount();
        // The step's time, and its turn behind the others', was the hub's.
        member->ExcusedMs += now - member->StepAskedMs;
        const std::size_t before = member->Connection->Pending();
        const bool open = member->Connection->EndSetUpStep(answer.Result);
        NoteQueued(before, member->Connection->Pending());
        if (!open) {
            Log("network: connection %d closed\n", member->Id);
            Remove(member->Id);
            continue;
        }
        if (member->Connection->IsSecureReady())
            member->LoginClockMs = now;
        // What the set-up let through is framed in this poll, and what came meanwhile stepped.
        m_Ready.insert(member->Id);
        if (member->Connection->WantsWrite())
            m_Backlog.insert(member->Id);
        Reschedule(*member);
    }
}

// ---------------------------------------------------------------------------------------
// What goes out: gathered per member, written at the poll's end, bounded in all

void Hub::Deliver(Member& to, const std::vector<BYTE>& bytes, bool lazy) {
    if (bytes.empty() || to.Gone)
        return;
    if (to.Connection) {
        // Kept within the bound as it fills, not only once a poll is over (one poll can read a
        // flood's many frames, each relayed to a whole room): room is made first, the slowest
        // readers closed, perhaps this one. A TLS record adds a few bytes to every 16 KiB.
        const std::size_t coming = bytes.size() + (bytes.size() / 16384 + 1) * 64;
        if (m_Queued + coming > m_Options.MaxQueued) {
            // What waits only for this poll's end, or for its turn, goes to the sockets first.
            FlushWrites(true);
            if (m_Queued + coming > m_Options.MaxQueued)
                BoundQueued(coming);
            if (to.Gone)
                return;
        }
        // Written once for all that a poll gives the member (FlushWrites): one secure record
        // and one call to the system for several frames.
        const std::size_t before = to.Connection->Pending();
        to.Connection->Queue(bytes);
        NoteQueued(before, to.Connection->Pending());
        if (!lazy && to.Connection->Pending() >= FlushAtBytes) {
            // A secure record's worth goes at once.
            const std::size_t queued = to.Connection->Pending();
            to.Connection->Write();
            NoteQueued(queued, to.Connection->Pending());
            if (to.Connection->WantsWrite())
                m_Backlog.insert(to.Id);
        } else if (!lazy && !to.Unflushed) {
            to.Unflushed = true;
            m_Unflushed.push_back(to.Id);
        } else if (lazy && !to.Unflushed && !to.LazyUnflushed) {
            to.LazyUnflushed = true;
            m_Lazy.push_back(to.Id);
        }
        // Too much unread is seen to at once; bytes written may bring a keep-alive nearer.
        Reschedule(to);
    } else if (to.Sink) {
        // One frame or several in a row (a lobby flush's), each whole.
        for (std::size_t at = 0; at + sizeof(ComBuf) <= bytes.size();) {
            ComBuf header;
            std::memcpy(&header, bytes.data() + at, sizeof(header));
            const std::size_t size = header.PacketSize;
            if (size < sizeof(ComBuf) || size > bytes.size() - at)
                break;
            if (auto packet = NetworkPacket::FromBytes(bytes.data() + at, size))
                to.Sink(std::move(packet));
            if (to.Gone)
                break;
            at += size;
        }
    }
}

void Hub::FlushWrites(bool all) {
    // A write that closes a connection tells nobody at once: the next poll removes it.
    std::vector<int> ids;
    ids.swap(m_Unflushed);
    std::vector<Member*> members;
    std::vector<Link*> links;
    std::vector<std::size_t> before;
    const auto take = [&](Member& member) {
        member.Unflushed = false;
        member.LazyUnflushed = false;
        if (!member.Connection)
            return;
        members.push_back(&member);
        links.push_back(member.Connection.get());
        before.push_back(member.Connection->Pending());
    };
    for (int id : ids)
        if (Member* member = FindMember(id); member && member->Unflushed)
            take(*member);
    // Then, in their turn, as many of those who have only the lists' news waiting as a flush
    // writes to: a crowd's turn goes out over a few polls, between which what came is served.
    for (std::size_t budget = all ? m_Lazy.size() : LazyWritesPerFlush; budget && !m_Lazy.empty();) {
        Member* member = FindMember(m_Lazy.front());
        m_Lazy.pop_front();
        if (member && member->LazyUnflushed) {
            take(*member);
            --budget;
        }
    }
    WriteTogether(links);
    for (std::size_t i = 0; i < members.size(); ++i) {
        Member& member = *members[i];
        NoteQueued(before[i], member.Connection->Pending());
        const std::string failure = member.Connection->TakeUnloggedFailure();
        if (!failure.empty())
            Log("network: secure connection closed: %s\n", failure.c_str());
        if (member.Connection->WantsWrite())
            m_Backlog.insert(member.Id);
        Reschedule(member);
    }
}

void Hub::WriteTogether(const std::vector<Link*>& links) {
    // A few links are written at once; many (a crowd's chat, a lists turn that reaches everybody)
    // are shared with a few writer threads. The loop and the writers take the links one at a time,
    // so the loop never waits for a writer the machine has not run yet: it writes whatever nobody
    // has taken, and waits only for the links a writer is on.
    constexpr std::size_t SharedFrom = 64;
    static const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    const int workers = m_Options.WriteWorkers > 0 ? m_Options.WriteWorkers : std::clamp(hardware - 1, 1, 4);
    if (workers <= 1 || links.size() < SharedFrom) {
        for (Link* link : links)
            link->Write();
        return;
    }
    if (!m_Writers)
        // The loop waits for them: they keep its priority.
        m_Writers = std::make_unique<HubWorkers<WriteJob, WriteAnswer>>(
            workers - 1,
            [before = m_Options.BeforeWriterTakes](WriteJob& job) {
                if (before)
                    before();
                WriteShare& share = *job.Share;
                std::size_t written = 0;
                share.Busy.fetch_add(1);
                for (std::size_t i; (i = share.Next.fetch_add(1)) < share.Links.size(); ++written)
                    share.Links[i]->WriteAside();
                share.Busy.fetch_sub(1);
                return WriteAnswer{written};
            },
            0, nullptr, false);
    m_Writers->Collect(); // the answers of writers that came late to earlier flushes
    const auto share = std::make_shared<WriteShare>();
    share->Links = links;
    for (int i = 0; i < m_Writers->Workers(); ++i) {
        WriteJob job{share};
        m_Writers->Submit(job);
    }
    for (std::size_t i; (i = share->Next.fetch_add(1)) < links.size();)
        links[i]->Write();
    // Every link is taken; a writer that took one before the last take is still counted busy.
    while (share->Busy.load() != 0)
        std::this_thread::yield();
}

void Hub::SendTo(Member& to, DWORD type, const void* data, DWORD size, int sender) {
    const std::vector<BYTE> bytes = MakeFrame(type, sender, static_cast<DWORD>(to.Id), data, size);
    if (bytes.empty()) {
        Log("network: a frame of type %u with %u bytes could not be built for connection %d: not sent\n",
            static_cast<unsigned>(type), static_cast<unsigned>(size), to.Id);
        return;
    }
    Deliver(to, bytes);
}

void Hub::SendToGame(const Game& game, DWORD type, const void* data, DWORD size, int sender, int except) {
    const std::vector<int> members = game.Members;
    for (int id : members)
        if (id != except)
            if (Member* member = FindMember(id))
                SendTo(*member, type, data, size, sender);
}

void Hub::SendGameState(const Game& game) {
    std::vector<BYTE> payload(sizeof(GameStateRecord) + game.Members.size() * sizeof(RosterRecord));
    GameStateRecord state;
    state.Game = game.Number;
    state.Host = game.Host;
    state.InProgress = game.InProgress ? 1 : 0;
    state.Count = static_cast<LONG>(game.Members.size());
    std::memcpy(payload.data(), &state, sizeof(state));
    std::size_t at = sizeof(state);
    for (int id : game.Members) {
        RosterRecord entry;
        entry.Id = id;
        if (Member* member = FindMember(id))
            CopyNameToField(entry.Alias, sizeof(entry.Alias), member->Alias.c_str());
        std::memcpy(payload.data() + at, &entry, sizeof(entry));
        at += sizeof(entry);
    }
    SendToGame(game, Ctl_GameState, payload.data(), static_cast<DWORD>(payload.size()), game.Host, -1);
}

void Hub::SendLeaderboard(const Game& game) {
    const std::vector<StrokeRecord>& strokes = m_Board->Records();
    const std::vector<std::string>& owners = m_Board->Owners();
    std::vector<BoardRecord> board(strokes.size());
    for (std::size_t i = 0; i < board.size(); ++i) {
        CopyNameToField(board[i].Account, sizeof(board[i].Account), i < owners.size() ? owners[i].c_str() : "");
        board[i].Stroke = strokes[i];
    }
    const std::size_t total = board.size();
    const std::size_t perFrame = PacketCore::MaxDataSize / sizeof(BoardRecord);
    for (std::size_t first = 0; first < total; first += perFrame) {
        const std::size_t count = std::min(perFrame, total - first);
        NetworkPacket piece(Ctl_Leaderboard, 0, static_cast<DWORD>(count * sizeof(BoardRecord)),
                            reinterpret_cast<const unsigned char*>(board.data() + first));
        piece.SetSubType(static_cast<DWORD>(total));
        piece.SetSortID(static_cast<DWORD>(first));
        const std::vector<int> members = game.Members;
        for (int id : members) {
            Member* member = FindMember(id);
            if (!member)
                continue;
            const std::vector<BYTE> bytes = PacketFrame(piece, -1, static_cast<DWORD>(id));
            if (bytes.empty()) {
                Log("network: a piece of the leader board (%u records from %u) could not be built: not sent\n",
                    static_cast<unsigned>(count), static_cast<unsigned>(first));
                return;
            }
            Deliver(*member, bytes);
        }
    }
}

void Hub::NoteQueued(std::size_t before, std::size_t after) {
    m_Queued = m_Queued + after >= before ? m_Queued + after - before : 0;
    m_MostQueued = std::max(m_MostQueued, m_Queued);
}

void Hub::BoundQueued(std::size_t coming) {
    // Closing a connection tells its game, which queues more: that waits for the walk below.
    if (m_Bounding)
        return;
    // What waits is counted as it changes: only over the bound are the connections looked at.
    if (m_Queued + coming <= m_Options.MaxQueued)
        return;
    m_Bounding = true;
    std::size_t total = 0;
    for (auto& [id, member] : m_Members)
        if (!member.Gone && member.Connection)
            total += member.Connection->Pending();
    const std::size_t bound = m_Options.MaxQueued > coming ? m_Options.MaxQueued - coming : 0;
    while (total > bound) {
        Member* slowest = nullptr;
        for (auto& [id, member] : m_Members)
            if (!member.Gone && member.Connection &&
                (!slowest || member.Connection->Pending() > slowest->Connection->Pending()))
                slowest = &member;
        if (!slowest)
            break;
        const std::size_t waiting = slowest->Connection->Pending();
        Log("network: closing connection %d: %zu bytes wait for it and %zu for all, over the hub's bound\n",
            slowest->Id, waiting, total);
        total -= waiting;
        Remove(slowest->Id);
    }
    m_Bounding = false;
    // What the closings queued for the others is counted too.
    total = 0;
    for (auto& [id, member] : m_Members)
        if (!member.Gone && member.Connection)
            total += member.Connection->Pending();
    m_Queued = total;
}

// ---------------------------------------------------------------------------------------
// What a member sends: frames, texts and game packets

void Hub::NoteGolfers(Member& from, const NetworkPacket& list) {
    const std::size_t recordSize = sizeof(RemotePlayerInfo);
    const DWORD size = list.GetDataSize();
    const BYTE* data = list.GetData();
    if (!data || size == 0 || size % recordSize != 0)
        return;
    // A list (or its first piece) names the machine's golfers afresh.
    if (list.GetSortID() == 0)
        from.Golfers.clear();
    auto record = std::make_unique<RemotePlayerInfo>();
    for (std::size_t at = 0; at < size; at += recordSize) {
        std::memcpy(static_cast<void*>(record.get()), data + at, recordSize);
        // Only the records of golfers played on the sender's machine are its own; a host's list
        // names the other machines' golfers too.
        if (record->m_Player.m_RemoteID != from.Id)
            continue;
        const std::string name = FieldText(record->m_Player.m_Name, sizeof(record->m_Player.m_Name));
        if (name.empty() || IsOwnGolfer(from, name))
            continue;
        if (from.Golfers.size() >= MaxMemberGolfers) {
            Log("network: connection %d names more than %u golfers of its own; the rest are not its\n", from.Id,
                static_cast<unsigned>(MaxMemberGolfers));
            return;
        }
        from.Golfers.push_back(name);
    }
}

bool Hub::IsOwnGolfer(const Member& member, const std::string& name) const {
    return name == member.Alias || std::find(member.Golfers.begin(), member.Golfers.end(), name) != member.Golfers.end();
}

void Hub::OnFrame(Member& from, std::unique_ptr<NetworkPacket> packet) {
    // The sender field names the connection a frame came in on; a peer that claims to be
    // somebody else is not listened to.
    if (packet->GetSender() != from.Id) {
        Log("network: dropped a frame from connection %d that claims sender %d\n", from.Id, packet->GetSender());
        return;
    }
    const DWORD type = packet->GetType();
    if (type >= Ctl_Welcome && type <= Ctl_LastControl) {
        OnControl(from, *packet);
        return;
    }
    if (!from.Authenticated) {
        Log("network: dropped a frame of type %u from connection %d before its login\n", static_cast<unsigned>(type),
            from.Id);
        return;
    }
    const Game* game = FindGame(from.Game);
    switch (type) {
    case Wire_GameSettings:
    case Wire_MultiplayerSettings:
    case Wire_DropRemotePlayers:
        // The game's host, or the hosting machine itself before any game exists.
        if (game ? game->Host != from.Id : from.Connection != nullptr) {
            Log("network: dropped a frame of type %u from connection %d, which does not host its game\n",
                static_cast<unsigned>(type), from.Id);
            return;
        }
        Relay(from, *packet);
        return;
    case Wire_PlayerList:
        // From a member in no game it goes to his whole room: limited like his texts.
        if (!game && packet->GetDataSize() > MaxLobbyListGolfers * sizeof(RemotePlayerInfo)) {
            Log("network: dropped a player list of %u bytes from connection %d, which is in no game\n",
                static_cast<unsigned>(packet->GetDataSize()), from.Id);
            return;
        }
        if (!game && !TakeText(from, from.Lists, "player lists"))
            return;
        NoteGolfers(from, *packet);
        Relay(from, *packet);
        return;
    case Wire_Chat:
        if (TakeText(from))
            Chat(from, *packet);
        return;
    case Wire_LobbyChat:
        if (TakeText(from))
            LobbyChat(from, *packet);
        return;
    default:
        if (IsGamePacketType(type) && game) {
            Relay(from, *packet);
            return;
        }
        Log("network: dropped a frame of unknown type %u from connection %d\n", static_cast<unsigned>(type), from.Id);
        return;
    }
}

bool Hub::TakeText(Member& from, Member::Rate& rate, const char* what) {
    if (!from.Connection)
        return true; // the LAN host's own
    // The rate's clock: a text is due a spacing after the last, a burst's worth may come early.
    // It moves on from the earliest this text may have been sent, and the text is judged at the
    // latest it may have been sent, so texts read late and together are not taken for a burst.
    constexpr DWORD Spacing = 1000 / TextsPerSecond;
    constexpr DWORD Early = (TextBurst - 1) * Spacing;
    const DWORD earliest = m_FrameEarliestMs;
    const DWORD latest = m_FrameLatestMs;
    // A rate not counted for a minute starts afresh (the clock's words wrap after weeks).
    if (!rate.Counted || earliest - rate.LastMs > 60000 || static_cast<LONG>(earliest - rate.DueMs) > 0)
        rate.DueMs = earliest;
    rate.Counted = true;
    rate.LastMs = earliest;
    if (static_cast<LONG>(rate.DueMs - latest) > static_cast<LONG>(Early)) {
        if (!rate.DroppedLogged)
            Log("network: connection %d sends %s faster than %d a second: dropped\n", from.Id, what, TextsPerSecond);
        rate.DroppedLogged = true;
        return false;
    }
    rate.DueMs += Spacing;
    rate.DroppedLogged = false;
    return true;
}

// A text message goes on as the hub writes it: the sender's id at 0 and his alias before the
// text, so that nobody speaks for another; the target's word at 4 is kept.
void Hub::Chat(Member& from, const NetworkPacket& packet) {
    const DWORD size = packet.GetDataSize();
    const unsigned char* data = packet.GetData();
    if (size < 8 || !data) {
        Log("network: dropped a text message of %u bytes from connection %d\n", static_cast<unsigned>(size), from.Id);
        return;
    }
    LONG target = 0;
    std::memcpy(&target, data + 4, sizeof(target));
    const std::vector<BYTE> payload = StampedText(from.Alias, data, size, MaxChatText, from.Id, target);
    NetworkPacket stamped(packet.GetType(), packet.GetFlags(), static_cast<DWORD>(payload.size()), payload.data());
    ComBuf header = *packet.GetHeader();
    header.PacketSize = static_cast<DWORD>(sizeof(ComBuf) + payload.size());
    header.DataSize = static_cast<DWORD>(payload.size());
    *stamped.GetHeader() = header;
    Relay(from, stamped);
}

void Hub::Relay(Member& from, const NetworkPacket& packet) {
    const DWORD target = packet.GetMasterID();
    const std::vector<BYTE> bytes = PacketFrame(packet, from.Id, target);
    std::vector<int> recipients;
    if (const Game* game = FindGame(from.Game)) {
        recipients = game->Members;
    } else {
        for (int id : RoomPlayers(from.Room)) {
            const Member* member = FindMember(id);
            if (member && member->Game < 0)
                recipients.push_back(id);
        }
    }
    for (int id : recipients) {
        if (id == from.Id || (target != TargetAll && static_cast<DWORD>(id) != target))
            continue;
        if (Member* member = FindMember(id))
            Deliver(*member, bytes);
    }
}

// ---------------------------------------------------------------------------------------
// The requests to the hub: login, games, strokes, votes

void Hub::OnControl(Member& from, const NetworkPacket& packet) {
    const DWORD size = packet.GetDataSize();
    const unsigned char* data = packet.GetData();
    switch (packet.GetType()) {
    case Ctl_Login: {
        LoginRecord login;
        const bool beforeVersions = size == LoginRecordBeforeVersions;
        if (!beforeVersions && !packet.GetPayload(login)) {
            Log("network: dropped a login of %u bytes from connection %d\n", static_cast<unsigned>(size), from.Id);
            return;
        }
        // A machine of another link is refused before anything of its login is read: its
        // records (the leader board's among them) are not this hub's.
        DWORD link = LinkBeforeVersions;
        if (!beforeVersions)
            link = login.Link;
        if (link != LinkVersion) {
            OPENSSL_cleanse(login.Password, sizeof(login.Password));
            Log("network: login of connection %d refused: its game speaks network link %u and this hub link %u "
                "(another version of the game)\n",
                from.Id, static_cast<unsigned>(link), static_cast<unsigned>(LinkVersion));
            const LONG code = LoginOtherLink;
            SendTo(from, Wire_LoginFailed, &code, sizeof(code), -1);
            return;
        }
        const std::string name = FieldText(login.Login, sizeof(login.Login));
        if (m_Options.CheckLogins && from.Authenticated) {
            // One login per connection: a logged-in connection cannot become somebody else.
            OPENSSL_cleanse(login.Password, sizeof(login.Password));
            Log("network: dropped a second login from connection %d\n", from.Id);
            return;
        }
        if (m_Options.CheckLogins) {
            std::string password = FieldText(login.Password, sizeof(login.Password));
            OPENSSL_cleanse(login.Password, sizeof(login.Password));
            BeginLogin(from, name, password);
            OPENSSL_cleanse(password.data(), password.size());
            return;
        }
        CompleteLogin(from, name, 0);
        return;
    }
    case Ctl_KeepAlive:
        // A keep-alive that asks for a word is answered at once.
        if (packet.GetSubType() == KeepAliveAsks)
            SendTo(from, Ctl_KeepAlive, nullptr, 0, -1);
        return;
    default:
        break;
    }
    if (!from.Authenticated) {
        Log("network: dropped a request from connection %d before its login\n", from.Id);
        return;
    }
    if (packet.GetType() >= Ctl_LobbyState) {
        OnLobbyRequest(from, packet);
        return;
    }
    const std::string name = data && size ? FieldText(reinterpret_cast<const char*>(data), size) : std::string();
    Game* game = FindGame(from.Game);
    switch (packet.GetType()) {
    case Ctl_CreateGame: {
        if (game)
            LeaveGame(from, false);
        Game created;
        created.Number = m_NextGame++;
        created.Name = name.substr(0, sizeof(LobbyGameRecord::Name) - 1);
        created.Host = from.Id;
        created.Room = from.Room;
        created.Members.push_back(from.Id);
        from.Game = created.Number;
        NoteListed(from.Id);
        const int number = created.Number;
        m_Games.emplace(number, std::move(created));
        NoteGameListed(number);
        SendGameState(m_Games.at(number));
        SendLobbyState();
        return;
    }
    case Ctl_JoinGame: {
        // The online server lists only its own room's games to a member, and lets him in only
        // by the host's Yes or invitation; a LAN host's own hub takes whoever reached it.
        const bool server = m_Options.CheckLogins;
        Game* wanted = nullptr;
        for (auto& [number, open] : m_Games)
            if (!open.InProgress && (name.empty() || open.Name == name) && (!server || open.Room == from.Room || IsInvited(from, number)) &&
                !wanted)
                wanted = &open;
        if (!wanted || wanted == game) {
            if (!wanted)
                SendTo(from, Ctl_GameRefused, nullptr, 0, -1);
            return;
        }
        if (server) {
            AskToJoin(from, *wanted);
            return;
        }
        if (game)
            LeaveGame(from, false);
        wanted->Members.push_back(from.Id);
        from.Game = wanted->Number;
        NoteListed(from.Id);
        SendGameState(*wanted);
        // The host's list of golfers wants the newcomer's.
        SendTo(from, Wire_RequestPlayerList, nullptr, 0, wanted->Host);
        SendLobbyState();
        return;
    }
    case Ctl_Validate:
        if (game && game->Host == from.Id) {
            // The game starts: its players' golfers begin the board afresh (the entry of an
            // earlier game would be read as this one's strokes until his first report).
            if (!game->InProgress)
                for (int id : game->Members)
                    if (const Member* member = FindMember(id))
                        m_Board->StartGame(member->Alias);
            game->InProgress = true;
            NoteGameListed(game->Number);
            SendGameState(*game);
            SendLobbyState();
        }
        return;
    case Ctl_Update:
    case Ctl_Final:
        return;
    case Ctl_LeaveGame:
        if (game) {
            LeaveGame(from, false);
            SendLobbyState();
        }
        return;
    case Ctl_Stroke: {
        StrokeRecord stroke;
        if (!packet.GetPayload(stroke) || !game)
            return;
        stroke.Name[sizeof(stroke.Name) - 1] = '\0';
        // A machine reports its own golfers only: its login, or a golfer its player lists name.
        if (!IsOwnGolfer(from, FieldText(stroke.Name, sizeof(stroke.Name)))) {
            Log("network: refused a stroke from connection %d for a golfer not its own (\"%s\")\n", from.Id,
                FieldText(stroke.Name, sizeof(stroke.Name)).c_str());
            return;
        }
        // The entry is the account's own: another account's golfer of the same name keeps his.
        std::vector<std::string> golfers = from.Golfers;
        golfers.push_back(from.Alias);
        if (m_Board->Report(from.Alias, golfers, stroke) == HubBoard::Outcome::Refused)
            return;
        SendLeaderboard(*game);
        return;
    }
    case Ctl_ShotClockStart: {
        if (!game)
            return;
        const LONG id = from.Id;
        if (std::find(game->OutOfTime.begin(), game->OutOfTime.end(), from.Id) == game->OutOfTime.end())
            game->OutOfTime.push_back(from.Id);
        SendToGame(*game, Wire_ShotClockDisqualify, &id, sizeof(id), -1, -1);
        return;
    }
    case Ctl_ShotClockVote: {
        LONG vote[2] = {};
        if (!game || size != sizeof(vote))
            return;
        std::memcpy(vote, data, sizeof(vote));
        // Only a member whose own machine reported his shot clock out can be voted out.
        const bool outOfTime =
            std::find(game->OutOfTime.begin(), game->OutOfTime.end(), vote[0]) != game->OutOfTime.end();
        const bool member = std::find(game->Members.begin(), game->Members.end(), vote[0]) != game->Members.end();
        if (vote[1] && member && outOfTime && vote[0] != from.Id) {
            game->OutOfTime.erase(std::remove(game->OutOfTime.begin(), game->OutOfTime.end(), vote[0]),
                                  game->OutOfTime.end());
            const LONG id = vote[0];
            SendToGame(*game, Wire_PlayerLeftGame, &id, sizeof(id), -1, -1);
            // The disqualified machine is out of the game: its connection is closed, which it
            // reads as the shot clock's end of its game.
            Member* out = FindMember(vote[0]);
            if (out && out->Connection) {
                Log("network: connection %d disqualified by the shot clock\n", out->Id);
                Remove(out->Id);
            }
        }
        return;
    }
    default:
        return;
    }
}

// ---------------------------------------------------------------------------------------
// Logins: the limits, the checks on the workers, the answer

void Hub::BeginLogin(Member& from, const std::string& name, std::string& password) {
    if (from.LoginTicket) {
        Log("network: dropped a login from connection %d while its last one is checked\n", from.Id);
        return;
    }
    const std::uint64_t ticket = m_NextTicket++;
    PendingLogin& pending = m_Logins[ticket];
    pending.Member = from.Id;
    pending.Name = name;
    pending.Address = from.Address;
    pending.Password = password;
    pending.AskedMs = GetTickCount();
    from.LoginTicket = ticket;
    Reindex(from);
    m_LoginsWaiting.push_back(ticket);
    m_LoginsToSubmit = true;
    // Counted against the limits at once when they let it begin (else when it is its turn).
    const HubAccounts::Result begun = m_Accounts.Begin(name, from.Address, GetTickCount(), pending.Attempt);
    pending.Begun = begun == HubAccounts::Result::Ok;
    if (begun == HubAccounts::Result::Limited) {
        OPENSSL_cleanse(pending.Password.data(), pending.Password.size());
        m_Logins.erase(ticket);
        m_LoginsWaiting.pop_back();
        from.LoginTicket = 0;
        Reindex(from);
        Reschedule(from);
        CompleteLogin(from, name, LoginLimited);
    }
}

void Hub::SubmitLogins() {
    if (!m_LoginsToSubmit || m_LoginsWaiting.empty())
        return;
    if (!m_Checks)
        m_Checks = std::make_unique<LoginChecks>(m_Options.LoginWorkers);
    const DWORD now = GetTickCount();
    while (!m_LoginsWaiting.empty()) {
        const std::uint64_t ticket = m_LoginsWaiting.front();
        auto found = m_Logins.find(ticket);
        if (found == m_Logins.end()) {
            m_LoginsWaiting.pop_front();
            continue;
        }
        PendingLogin& pending = found->second;
        Member* member = FindMember(pending.Member);
        HubAccounts::Result begun = HubAccounts::Result::Ok;
        if (member && !pending.Begun) {
            begun = m_Accounts.Begin(pending.Name, member->Address, now, pending.Attempt);
            if (begun == HubAccounts::Result::Busy) {
                // Its turn comes when a check of its address has finished.
                m_LoginsParked[pending.Address].push_back(ticket);
                m_LoginsWaiting.pop_front();
                continue;
            }
            pending.Begun = begun == HubAccounts::Result::Ok;
        }
        if (pending.Begun) {
            // Also when its connection has left: a guess once begun is counted.
            if (!m_Checks->Submit(ticket, pending.Attempt, pending.Password))
                return; // the queue is full: the next answer makes room
            m_LoginsWaiting.pop_front();
            continue;
        }
        // Refused for the limit, or its connection left before it could begin.
        OPENSSL_cleanse(pending.Password.data(), pending.Password.size());
        const std::string name = pending.Name;
        const DWORD asked = pending.AskedMs;
        m_Logins.erase(found);
        m_LoginsWaiting.pop_front();
        if (member) {
            member->LoginTicket = 0;
            Reindex(*member);
            ExcuseCheck(*member, asked);
            Reschedule(*member);
            CompleteLogin(*member, name, LoginLimited);
        }
    }
    m_LoginsToSubmit = false;
}

void Hub::ExcuseCheck(Member& member, DWORD askedMs) {
    const DWORD spent = GetTickCount() - askedMs;
    if (member.Connection && member.Connection->IsSecureReady())
        member.LoginClockMs += spent;
    else
        member.ExcusedMs += spent;
}

void Hub::FinishLogins() {
    const std::vector<LoginChecks::Answer> answers = m_Checks ? m_Checks->Collect() : std::vector<LoginChecks::Answer>();
    std::deque<std::uint64_t> unparked;
    for (const LoginChecks::Answer& answer : answers) {
        auto it = m_Logins.find(answer.Ticket);
        if (it == m_Logins.end())
            continue;
        const PendingLogin pending = std::move(it->second);
        m_Logins.erase(it);
        // Booked whether or not the connection is still there: a guesser that leaves is counted too.
        const HubAccounts::Result result = m_Accounts.Finish(pending.Attempt, answer.Same, GetTickCount());
        // The logins of that address that waited for a check of it to finish may begin now.
        auto parked = m_LoginsParked.find(pending.Address);
        if (parked != m_LoginsParked.end()) {
            unparked.insert(unparked.end(), parked->second.begin(), parked->second.end());
            m_LoginsParked.erase(parked);
        }
        Member* member = FindMember(pending.Member);
        if (!member || member->LoginTicket != answer.Ticket)
            continue;
        member->LoginTicket = 0;
        Reindex(*member);
        ExcuseCheck(*member, pending.AskedMs);
        Reschedule(*member);
        // A wrong name and a wrong password are answered alike (the hash work is alike too).
        const LONG code = result == HubAccounts::Result::Ok        ? 0
                          : result == HubAccounts::Result::Limited ? LoginLimited
                                                                   : LoginRefused;
        CompleteLogin(*member, pending.Name, code);
    }
    // They are older than any waiting: they go first, in their order.
    if (!unparked.empty()) {
        std::sort(unparked.begin(), unparked.end());
        m_LoginsWaiting.insert(m_LoginsWaiting.begin(), unparked.begin(), unparked.end());
    }
    if (!answers.empty())
        m_LoginsToSubmit = true;
    SubmitLogins();
}

void Hub::CompleteLogin(Member& from, const std::string& name, LONG code) {
    if (code) {
        Log("network: login of connection %d refused (%d)\n", from.Id, static_cast<int>(code));
        SendTo(from, Wire_LoginFailed, &code, sizeof(code), -1);
        return;
    }
    const std::string alias = name.empty() ? "Player " + std::to_string(from.Id) : name;
    // One alias once in a session, whatever its letter case.
    auto same = m_Aliases.find(LowerAlias(alias));
    if (same != m_Aliases.end() &&
        std::any_of(same->second.begin(), same->second.end(), [&](int other) { return other != from.Id; })) {
        Log("network: login of connection %d refused: the alias is taken\n", from.Id);
        const LONG taken = LoginAliasTaken;
        SendTo(from, Wire_LoginFailed, &taken, sizeof(taken), -1);
        return;
    }
    from.Authenticated = true;
    from.Alias = alias;
    Reindex(from);
    NoteListed(from.Id);
    m_NeedLists.insert(from.Id);
    const LONG id = from.Id;
    SendTo(from, Ctl_LoginOk, &id, sizeof(id), -1);
    SendLobbyState();
}

// ---------------------------------------------------------------------------------------
// Leaving a game, and the hub

void Hub::LeaveGame(Member& member, bool lost) {
    Game* game = FindGame(member.Game);
    if (member.Game != -1)
        NoteListed(member.Id);
    member.Game = -1;
    if (!game)
        return;
    game->Members.erase(std::remove(game->Members.begin(), game->Members.end(), member.Id), game->Members.end());
    const LONG id = member.Id;
    if (game->Host == member.Id && !game->InProgress) {
        // The host closed a game that never started.
        SendToGame(*game, Wire_GameEnded, nullptr, 0, -1, -1);
        for (int other : game->Members)
            if (Member* left = FindMember(other)) {
                left->Game = -1;
                NoteListed(other);
            }
        const int number = game->Number;
        m_Games.erase(number);
        NoteGameListed(number);
        return;
    }
    Log("network: connection %d left game %d%s\n", member.Id, game->Number, lost ? " (connection lost)" : "");
    SendToGame(*game, Wire_PlayerLeaving, &id, sizeof(id), -1, -1);
    if (game->Members.empty()) {
        const int number = game->Number;
        m_Games.erase(number);
        NoteGameListed(number);
    } else {
        SendGameState(*game);
    }
}

void Hub::Remove(int id) {
    Member* member = FindMember(id);
    if (!member)
        return;
    LeaveGame(*member, true);
    if (member->Connection) {
        member->Connection->Close();
        NoteQueued(member->Connection->Pending(), 0);
        --m_Connections;
    }
    member->Gone = true;
    m_GoneIds.push_back(id);
    m_NeedLists.erase(id);
    HideAll(*member);
    UpdateSpace(*member, 0);
    Reindex(*member);
    NoteListed(id);
    SendLobbyState();
}

// ---------------------------------------------------------------------------------------
// The lobby's lists: players, games and rooms, as each member is to hear them

bool SameAlias(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

Hub::Member* Hub::FindMemberByAlias(const std::string& alias) {
    auto same = m_Aliases.find(LowerAlias(alias));
    if (same != m_Aliases.end())
        for (int id : same->second)
            if (Member* member = FindMember(id))
                return member;
    return nullptr;
}

Hub::Game* Hub::FindGameByName(const std::string& name) {
    for (auto& [number, game] : m_Games)
        if (game.Name == name)
            return &game;
    return nullptr;
}

void Hub::SendLobbyState() {
    m_ListsChanged = true;
    if (static_cast<int>(m_Members.size()) <= LobbyCrowdMembers)
        FlushLobbyState();
}

DWORD Hub::ListsIntervalMs() const {
    return LobbyListsIntervalMs * static_cast<DWORD>(1 + m_Members.size() / LobbyPaceMembers);
}

bool Hub::TakeListsTurn() {
    if (!m_ListsChanged)
        return false;
    const bool crowd = static_cast<int>(m_Members.size()) > LobbyCrowdMembers;
    const DWORD now = GetTickCount();
    if (crowd && m_ListsEverSent && now - m_ListsSentMs < ListsIntervalMs())
        return false;
    m_ListsChanged = false;
    m_ListsEverSent = true;
    m_ListsSentMs = now;
    return true;
}

void Hub::NotePlayerChanges(LobbyChanges& changes) {
    // A player's change concerns the room he is in and the one he left; one who left the hub
    // is told to the room he was last told in. Only the players noted since the last turn are
    // looked at: those here first, then those gone, each by id.
    std::set<int> noted;
    noted.swap(m_ListChanged);
    for (int id : noted) {
        const Member* member = FindMember(id);
        if (!member || !member->Authenticated)
            continue;
        LobbyPlayerRecord record;
        record.Id = id;
        CopyNameToField(record.Alias, sizeof(record.Alias), member->Alias.c_str());
        CopyNameToField(record.Room, sizeof(record.Room), member->Room.c_str());
        record.Game = member->Game;
        auto sent = m_SentPlayers.find(id);
        if (sent != m_SentPlayers.end() && std::memcmp(&sent->second, &record, sizeof(record)) == 0)
            continue;
        changes.ByRoom[member->Room].push_back(record);
        if (sent == m_SentPlayers.end()) {
            m_SentPlayers.emplace(id, record);
            continue;
        }
        const std::string oldRoom = FieldText(sent->second.Room, sizeof(sent->second.Room));
        if (oldRoom != member->Room) {
            changes.ByRoom[oldRoom].push_back(record);
            changes.Movers.push_back(id);
        }
        sent->second = record;
    }
    for (int id : noted) {
        const Member* member = FindMember(id);
        auto sent = m_SentPlayers.find(id);
        if ((member && member->Authenticated) || sent == m_SentPlayers.end())
            continue;
        LobbyPlayerRecord gone = sent->second;
        gone.Game = LobbyGone;
        changes.ByRoom[FieldText(gone.Room, sizeof(gone.Room))].push_back(gone);
        m_SentPlayers.erase(sent);
    }
}

namespace {
LobbyGameRecord GameRecord(int number, const std::string& name, int host, bool inProgress, int hole) {
    LobbyGameRecord record;
    record.Number = number;
    CopyNameToField(record.Name, sizeof(record.Name), name.c_str());
    record.Host = host;
    record.InProgress = inProgress ? 1 : 0;
    record.Hole = hole;
    return record;
}
} // namespace

void Hub::NoteGameChanges(LobbyChanges& changes) {
    std::set<int> noted;
    noted.swap(m_GameChanged);
    for (int number : noted) {
        const Game* game = FindGame(number);
        if (!game)
            continue;
        const LobbyGameRecord record = GameRecord(number, game->Name, game->Host, game->InProgress, game->Hole);
        auto sent = m_SentGames.find(number);
        if (sent != m_SentGames.end() && std::memcmp(&sent->second, &record, sizeof(record)) == 0)
            continue;
        changes.Games.push_back(record);
        m_SentGames[number] = record;
    }
    for (int number : noted) {
        auto sent = m_SentGames.find(number);
        if (FindGame(number) || sent == m_SentGames.end())
            continue;
        LobbyGameRecord gone = sent->second;
        gone.Host = LobbyGone;
        changes.Games.push_back(gone);
        m_SentGames.erase(sent);
    }
}

void Hub::NoteRoomChanges(LobbyChanges& changes) {
    // Only the rooms whose count changed, in one small record each, however many players moved:
    // those with players first, then those left empty.
    std::set<std::string> noted;
    noted.swap(m_RoomsChanged);
    for (const std::string& room : noted) {
        const LONG count = static_cast<LONG>(RoomPlayers(room).size());
        auto sent = m_SentRooms.find(room);
        if (count == 0 || (sent != m_SentRooms.end() && sent->second == count))
            continue;
        LobbyRoomRecord record;
        CopyNameToField(record.Room, sizeof(record.Room), room.c_str());
        record.Players = count;
        changes.ChangedRooms.push_back(record);
        m_SentRooms[room] = count;
    }
    for (const std::string& room : noted) {
        auto sent = m_SentRooms.find(room);
        if (!RoomPlayers(room).empty() || sent == m_SentRooms.end())
            continue;
        LobbyRoomRecord emptied;
        CopyNameToField(emptied.Room, sizeof(emptied.Room), room.c_str());
        changes.ChangedRooms.push_back(emptied);
        m_SentRooms.erase(sent);
    }
}

std::vector<LobbyRoomRecord> Hub::AllRooms() const {
    std::vector<LobbyRoomRecord> rooms;
    for (const auto& [room, players] : m_RoomPlayers) {
        if (players.empty())
            continue;
        LobbyRoomRecord record;
        CopyNameToField(record.Room, sizeof(record.Room), room.c_str());
        record.Players = static_cast<LONG>(players.size());
        rooms.push_back(record);
    }
    return rooms;
}

std::vector<LobbyGameRecord> Hub::AllGames() const {
    std::vector<LobbyGameRecord> games;
    for (const auto& [number, game] : m_Games) {
        if (games.size() >= MaxLobbyGames)
            break;
        games.push_back(GameRecord(number, game.Name, game.Host, game.InProgress, game.Hole));
    }
    return games;
}

void Hub::UpdateSpace(Member& member, std::size_t cap) {
    const bool space = !member.Gone && member.HasLists && member.Shown.size() < cap;
    if (member.HasSpace && (!space || member.SpaceRoom != member.ListedRoom)) {
        auto at = m_Space.find(member.SpaceRoom);
        if (at != m_Space.end()) {
            at->second.erase(member.Id);
            if (at->second.empty())
                m_Space.erase(at);
        }
        member.HasSpace = false;
    }
    if (space && !member.HasSpace) {
        m_Space[member.ListedRoom].insert(member.Id);
        member.SpaceRoom = member.ListedRoom;
        member.HasSpace = true;
    }
}

void Hub::NoteShown(int member, int player) {
    Watchers& by = m_ShownBy[player];
    by.Ids.push_back(member);
    ++by.Live;
    // Ids of members who no longer show him are dropped once they are as many as the others.
    if (by.Ids.size() > 2 * static_cast<std::size_t>(by.Live) + 16)
        Watching(player);
}

void Hub::NoteHidden(int player) {
    auto by = m_ShownBy.find(player);
    if (by != m_ShownBy.end() && --by->second.Live <= 0)
        m_ShownBy.erase(by);
}

const std::vector<int>& Hub::Watching(int player) {
    static const std::vector<int> none;
    auto by = m_ShownBy.find(player);
    if (by == m_ShownBy.end())
        return none;
    std::vector<int>& ids = by->second.Ids;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&](int id) {
                                 const Member* member = FindMember(id);
                                 return !member ||
                                        !std::binary_search(member->Shown.begin(), member->Shown.end(), player);
                             }),
              ids.end());
    by->second.Live = static_cast<int>(ids.size());
    return ids;
}

void Hub::ShowPlayer(Member& member, int player, std::size_t cap) {
    const auto at = std::lower_bound(member.Shown.begin(), member.Shown.end(), player);
    if (at != member.Shown.end() && *at == player)
        return;
    member.Shown.insert(at, player);
    NoteShown(member.Id, player);
    UpdateSpace(member, cap);
}

void Hub::HidePlayer(Member& member, int player, std::size_t cap) {
    const auto at = std::lower_bound(member.Shown.begin(), member.Shown.end(), player);
    if (at == member.Shown.end() || *at != player)
        return;
    member.Shown.erase(at);
    NoteHidden(player);
    UpdateSpace(member, cap);
}

void Hub::HideAll(Member& member) {
    for (int player : member.Shown)
        NoteHidden(player);
    member.Shown.clear();
}

void Hub::ShowRoom(Member& member, std::size_t cap, std::vector<LobbyPlayerRecord>& players) {
    // His own record first (his machine keeps only the players of the room it names), then who
    // is in his room, by id.
    HideAll(member);
    member.ListedRoom = member.Room;
    auto own = m_SentPlayers.find(member.Id);
    if (own != m_SentPlayers.end()) {
        players.push_back(own->second);
        member.Shown.push_back(member.Id);
    }
    for (int id : RoomPlayers(member.Room)) {
        if (member.Shown.size() >= cap)
            break;
        auto sent = m_SentPlayers.find(id);
        if (id == member.Id || sent == m_SentPlayers.end())
            continue;
        players.push_back(sent->second);
        member.Shown.push_back(id);
    }
    std::sort(member.Shown.begin(), member.Shown.end());
    for (int id : member.Shown)
        NoteShown(member.Id, id);
    UpdateSpace(member, cap);
}

void Hub::ShowRoomChanges(const std::string& room, const std::vector<LobbyPlayerRecord>& records, std::size_t cap,
                          std::unordered_map<int, std::vector<LobbyPlayerRecord>>& heard) {
    // Only the members of the room hear its changes, and not those who had their whole lists or
    // their new room this turn.
    const auto hears = [&](const Member* member) {
        return member && !member->TurnPart && member->HasLists && member->Room == room;
    };
    std::vector<int> members;
    for (const LobbyPlayerRecord& record : records) {
        const int player = static_cast<int>(record.Id);
        const bool here = record.Game != LobbyGone && FieldText(record.Room, sizeof(record.Room)) == room;
        // Those whose lists show him hear of him; his machine lets go of one gone or out of the room.
        members = Watching(player);
        for (int id : members) {
            Member* member = FindMember(id);
            if (!hears(member))
                continue;
            std::vector<LobbyPlayerRecord>& to = heard[id];
            to.push_back(record);
            if (!here) {
                HidePlayer(*member, player, cap);
                // Lists that players leaving have half emptied are filled again from the room.
                if (member->Shown.size() < (cap + 1) / 2)
                    m_Refill.insert(id);
            }
        }
        // A newcomer to the room, to those whose lists have room for him.
        if (!here)
            continue;
        members.clear();
        if (auto space = m_Space.find(room); space != m_Space.end())
            members.assign(space->second.begin(), space->second.end());
        for (int id : members) {
            Member* member = FindMember(id);
            if (!hears(member) || member->Shown.size() >= cap ||
                std::binary_search(member->Shown.begin(), member->Shown.end(), player))
                continue;
            heard[id].push_back(record);
            ShowPlayer(*member, player, cap);
        }
    }
}

void Hub::RefillLists(Member& member, std::size_t cap, std::vector<LobbyPlayerRecord>& players) {
    const std::set<int>& there = RoomPlayers(member.Room);
    if (member.Shown.size() >= (cap + 1) / 2 || there.size() <= member.Shown.size())
        return;
    for (int id : there) {
        if (member.Shown.size() >= cap)
            break;
        auto sent = m_SentPlayers.find(id);
        if (sent == m_SentPlayers.end() || std::binary_search(member.Shown.begin(), member.Shown.end(), id))
            continue;
        players.push_back(sent->second);
        ShowPlayer(member, id, cap);
    }
}

void Hub::SendLobbyChanges(Member& member, const std::vector<LobbyPlayerRecord>& players, const LobbyChanges& changes,
                           const std::vector<std::vector<BYTE>>& roomFrames,
                           std::optional<std::vector<std::vector<BYTE>>>& gamesOnly, std::vector<BYTE>& out) {
    if (players.empty()) {
        if (!changes.Games.empty() && !gamesOnly)
            gamesOnly = LobbyChangeFrames({}, changes.Games);
        if (gamesOnly)
            for (const std::vector<BYTE>& frame : *gamesOnly)
                AddLobbyFrame(out, member, frame);
    } else {
        for (const std::vector<BYTE>& frame : LobbyChangeFrames(players, changes.Games))
            AddLobbyFrame(out, member, frame);
    }
    for (const std::vector<BYTE>& frame : roomFrames)
        AddLobbyFrame(out, member, frame);
    if (!out.empty())
        Deliver(member, out, true);
}

void Hub::FlushLobbyState() {
    // A change made while a turn delivers (a slow reader closed over the bound) waits for the next;
    // so does every change while a crowd's turn is still going out.
    if (m_InTurn)
        return;
    if (m_Turn) {
        DeliverTurn();
        if (m_Turn)
            return;
    }
    if (!TakeListsTurn())
        return;
    m_InTurn = true;
    // What changed since the members were last told. A member hears of a player only when his
    // lists show him (or he comes to the member's room while they have room), so a crowd's
    // moves cost each member at most his lists' worth; one who moved hears who is in his new
    // room. Every room's changed count goes to everybody. The turn's work is the changes' and
    // their hearers': only when a count or a game changed is everybody told.
    auto turn = std::make_unique<TurnNews>();
    LobbyChanges& changes = turn->Changes;
    NotePlayerChanges(changes);
    NoteGameChanges(changes);
    NoteRoomChanges(changes);
    const std::size_t cap = std::max<std::size_t>(1, std::min(m_Options.ShownPlayers, MaxLobbyPlayers));
    const bool crowd = static_cast<int>(m_Members.size()) > LobbyCrowdMembers;

    // Who has had no lists gets them whole (a crowd's newcomers, so many a turn; the others at
    // the next); who moved, his new room.
    std::vector<int> parted;
    std::set<int> need;
    need.swap(m_NeedLists);
    std::size_t wholes = 0;
    for (auto it = need.begin(); it != need.end(); it = need.erase(it)) {
        if (crowd && wholes == (m_Options.TurnWholeLists ? m_Options.TurnWholeLists : WholeListsPerTurn)) {
            m_NeedLists.insert(it, need.end());
            m_ListsChanged = true;
            break;
        }
        Member* member = FindMember(*it);
        if (!member || !member->Authenticated)
            continue;
        member->HasLists = true;
        member->TurnPart = 1;
        parted.push_back(*it);
        turn->Wholes.emplace_back(*it, std::vector<LobbyPlayerRecord>());
        ShowRoom(*member, cap, turn->Wholes.back().second);
        ++wholes;
    }
    std::unordered_map<int, std::vector<LobbyPlayerRecord>>& heard = turn->Heard;
    for (int id : changes.Movers) {
        Member* member = FindMember(id);
        if (!member || !member->HasLists || member->TurnPart)
            continue;
        member->TurnPart = 2;
        parted.push_back(id);
        ShowRoom(*member, cap, heard[id]);
    }
    // The others hear their room's changes, and have their lists filled again where needed.
    for (const auto& [room, records] : changes.ByRoom)
        ShowRoomChanges(room, records, cap, heard);
    std::set<int> refill;
    refill.swap(m_Refill);
    for (int id : refill)
        if (Member* member = FindMember(id); member && !member->TurnPart)
            RefillLists(*member, cap, heard[id]);

    // Frames several members get alike are built once.
    if (!turn->Wholes.empty()) {
        turn->AllGames = AllGames();
        turn->AllRoomFrames = LobbyRoomFrames(AllRooms());
    }
    turn->RoomFrames = LobbyRoomFrames(changes.ChangedRooms);
    if (!turn->RoomFrames.empty() || !changes.Games.empty()) {
        for (auto& [id, member] : m_Members)
            if (!member.Gone && member.Authenticated && member.HasLists && member.TurnPart != 1)
                turn->Told.push_back(id);
    } else {
        for (const auto& [id, players] : heard)
            if (Member* member = FindMember(id); member && member->TurnPart != 1)
                turn->Told.push_back(id);
    }
    for (int id : parted)
        if (auto it = m_Members.find(id); it != m_Members.end())
            it->second.TurnPart = 0;
    m_Turn = std::move(turn);
    m_InTurn = false;
    DeliverTurn();
}

void Hub::DeliverTurn() {
    if (!m_Turn || m_InTurn)
        return;
    m_InTurn = true;
    TurnNews& turn = *m_Turn;
    const bool crowd = static_cast<int>(m_Members.size()) > LobbyCrowdMembers;
    std::size_t budget = !crowd                    ? std::numeric_limits<std::size_t>::max()
                         : m_Options.TurnDeliveries ? m_Options.TurnDeliveries
                                                    : TurnDeliveriesPerPoll;
    std::vector<BYTE> out; // what goes to one member, in one delivery
    for (; budget && turn.NextWhole < turn.Wholes.size(); --budget) {
        auto& [id, players] = turn.Wholes[turn.NextWhole++];
        Member* member = FindMember(id);
        if (!member)
            continue;
        const std::vector<BYTE> whole = LobbyStateFrame(players, turn.AllGames);
        std::vector<LobbyPlayerRecord>().swap(players);
        if (whole.empty()) {
            Log("network: the lobby's lists could not be built: not sent\n");
            continue;
        }
        out.clear();
        AddLobbyFrame(out, *member, whole);
        for (const std::vector<BYTE>& frame : turn.AllRoomFrames)
            AddLobbyFrame(out, *member, frame);
        Deliver(*member, out, true);
    }
    static const std::vector<LobbyPlayerRecord> none;
    for (; budget && turn.NextTold < turn.Told.size(); --budget) {
        const int id = turn.Told[turn.NextTold++];
        Member* member = FindMember(id);
        auto found = turn.Heard.find(id);
        if (member) {
            out.clear();
            SendLobbyChanges(*member, found == turn.Heard.end() ? none : found->second, turn.Changes,
                             turn.RoomFrames, turn.GamesOnly, out);
        }
        if (found != turn.Heard.end())
            turn.Heard.erase(found);
    }
    m_InTurn = false;
    if (turn.NextWhole == turn.Wholes.size() && turn.NextTold == turn.Told.size())
        m_Turn.reset();
}

std::vector<std::vector<BYTE>> Hub::LobbyChangeFrames(const std::vector<LobbyPlayerRecord>& players,
                                                     const std::vector<LobbyGameRecord>& games) const {
    // In frames of at most a payload's size each.
    std::vector<std::vector<BYTE>> frames;
    const std::size_t room = PacketCore::MaxDataSize - sizeof(LobbyHeader);
    std::size_t p = 0, g = 0;
    while (p < players.size() || g < games.size()) {
        const std::size_t takePlayers = std::min(players.size() - p, room / sizeof(LobbyPlayerRecord));
        const std::size_t left = room - takePlayers * sizeof(LobbyPlayerRecord);
        const std::size_t takeGames = std::min(games.size() - g, left / sizeof(LobbyGameRecord));
        LobbyHeader header;
        header.Players = static_cast<LONG>(takePlayers);
        header.Games = static_cast<LONG>(takeGames);
        std::vector<BYTE> payload(sizeof(header) + takePlayers * sizeof(LobbyPlayerRecord) +
                                  takeGames * sizeof(LobbyGameRecord));
        std::memcpy(payload.data(), &header, sizeof(header));
        std::size_t at = sizeof(header);
        if (takePlayers)
            std::memcpy(payload.data() + at, &players[p], takePlayers * sizeof(LobbyPlayerRecord));
        at += takePlayers * sizeof(LobbyPlayerRecord);
        if (takeGames)
            std::memcpy(payload.data() + at, &games[g], takeGames * sizeof(LobbyGameRecord));
        p += takePlayers;
        g += takeGames;
        frames.push_back(
            MakeFrame(Ctl_LobbyChange, -1, TargetAll, payload.data(), static_cast<DWORD>(payload.size())));
    }
    return frames;
}

std::vector<std::vector<BYTE>> Hub::LobbyRoomFrames(const std::vector<LobbyRoomRecord>& rooms) const {
    std::vector<std::vector<BYTE>> frames;
    const std::size_t perFrame = (PacketCore::MaxDataSize - sizeof(LONG)) / sizeof(LobbyRoomRecord);
    for (std::size_t first = 0; first < rooms.size(); first += perFrame) {
        const std::size_t count = std::min(perFrame, rooms.size() - first);
        std::vector<BYTE> payload(sizeof(LONG) + count * sizeof(LobbyRoomRecord));
        const LONG n = static_cast<LONG>(count);
        std::memcpy(payload.data(), &n, sizeof(n));
        std::memcpy(payload.data() + sizeof(n), &rooms[first], count * sizeof(LobbyRoomRecord));
        frames.push_back(MakeFrame(Ctl_LobbyRooms, -1, TargetAll, payload.data(), static_cast<DWORD>(payload.size())));
    }
    return frames;
}

void Hub::AddLobbyFrame(std::vector<BYTE>& out, const Member& to, const std::vector<BYTE>& frame) {
    if (frame.size() < sizeof(ComBuf))
        return;
    const std::size_t at = out.size();
    out.insert(out.end(), frame.begin(), frame.end());
    ComBuf header;
    std::memcpy(&header, out.data() + at, sizeof(header));
    header.MasterID = static_cast<DWORD>(to.Id);
    std::memcpy(out.data() + at, &header, sizeof(header));
}

std::vector<BYTE> Hub::LobbyStateFrame(const std::vector<LobbyPlayerRecord>& players,
                                      const std::vector<LobbyGameRecord>& games) const {
    LobbyHeader header;
    header.Players = static_cast<LONG>(players.size());
    header.Games = static_cast<LONG>(games.size());
    std::vector<BYTE> payload(sizeof(header) + players.size() * sizeof(LobbyPlayerRecord) +
                              games.size() * sizeof(LobbyGameRecord));
    std::memcpy(payload.data(), &header, sizeof(header));
    std::size_t at = sizeof(header);
    if (!players.empty())
        std::memcpy(payload.data() + at, players.data(), players.size() * sizeof(LobbyPlayerRecord));
    at += players.size() * sizeof(LobbyPlayerRecord);
    if (!games.empty())
        std::memcpy(payload.data() + at, games.data(), games.size() * sizeof(LobbyGameRecord));
    return MakeFrame(Ctl_LobbyState, -1, TargetAll, payload.data(), static_cast<DWORD>(payload.size()));
}

// ---------------------------------------------------------------------------------------
// The lobby's chat, joins and invitations, search, rooms and moderators

void Hub::SystemChat(Member& to, const std::string& text) {
    std::vector<BYTE> payload(8 + text.size() + 1, 0);
    const LONG head[2] = {1, -1};
    std::memcpy(payload.data(), head, sizeof(head));
    std::memcpy(payload.data() + 8, text.data(), text.size());
    SendTo(to, Wire_LobbyChat, payload.data(), static_cast<DWORD>(payload.size()), -1);
}

// A lobby chat line: the hub writes the sender's alias itself, so nobody speaks for another.
void Hub::LobbyChat(Member& from, const NetworkPacket& packet) {
    const DWORD size = packet.GetDataSize();
    const unsigned char* data = packet.GetData();
    if (size < 8 || !data) {
        Log("network: dropped a lobby chat of %u bytes from connection %d\n", static_cast<unsigned>(size), from.Id);
        return;
    }
    const std::vector<BYTE> payload = StampedText(from.Alias, data, size, MaxLobbyChat, 0, from.Id);
    const DWORD target = packet.GetMasterID();
    // A line to one player, like one to everybody, stays in the sender's room. (A delivery may
    // close a slow reader, which leaves the room: its players are taken first.)
    const std::set<int>& room = RoomPlayers(from.Room);
    std::vector<int> hearers;
    if (target == TargetAll) {
        hearers.assign(room.begin(), room.end());
    } else {
        for (int id : {std::min(from.Id, static_cast<int>(target)), std::max(from.Id, static_cast<int>(target))})
            if (room.count(id) && (hearers.empty() || hearers.back() != id))
                hearers.push_back(id);
    }
    for (int id : hearers)
        if (Member* member = FindMember(id))
            SendTo(*member, Wire_LobbyChat, payload.data(), static_cast<DWORD>(payload.size()), from.Id);
}

bool Hub::IsInvited(const Member& member, int game) const { return member.InvitedTo.count(game) != 0; }

// An invited player comes in at once; any other asks the game's host, who answers Yes or No.
void Hub::AskToJoin(Member& from, Game& wanted) {
    Member* host = FindMember(wanted.Host);
    if (!host) {
        SendTo(from, Ctl_GameRefused, nullptr, 0, -1);
        return;
    }
    if (IsInvited(from, wanted.Number)) {
        from.InvitedTo.clear();
        EnterGame(from, wanted.Number);
        return;
    }
    if (std::find(wanted.Asking.begin(), wanted.Asking.end(), from.Id) == wanted.Asking.end())
        wanted.Asking.push_back(from.Id);
    const std::string request = from.Alias + " would like to join your game.";
    std::vector<BYTE> payload(8 + request.size() + 1, 0);
    const LONG head[2] = {0, from.Id};
    std::memcpy(payload.data(), head, sizeof(head));
    std::memcpy(payload.data() + 8, request.data(), request.size());
    SendTo(*host, Wire_JoinRequest, payload.data(), static_cast<DWORD>(payload.size()), from.Id);
}

void Hub::EnterGame(Member& joiner, int number) {
    if (FindGame(joiner.Game))
        LeaveGame(joiner, false);
    Game* game = FindGame(number);
    if (!game)
        return;
    game->Members.push_back(joiner.Id);
    joiner.Game = game->Number;
    NoteListed(joiner.Id);
    SendTo(joiner, Wire_GameJoined, nullptr, 0, game->Host);
    SendGameState(*game);
    SendTo(joiner, Wire_RequestPlayerList, nullptr, 0, game->Host);
    SendLobbyState();
}

void Hub::OnLobbyRequest(Member& from, const NetworkPacket& packet) {
    const DWORD size = packet.GetDataSize();
    const unsigned char* data = packet.GetData();
    const auto text = [&](std::size_t at, std::size_t field) {
        return size > at && data ? FieldText(reinterpret_cast<const char*>(data) + at, std::min<std::size_t>(field, size - at))
                                 : std::string();
    };
    switch (packet.GetType()) {
    case Ctl_JoinRequest: {
        Game* wanted = FindGameByName(text(0, sizeof(NameField)));
        if (!wanted || wanted->InProgress || from.Game == wanted->Number || !FindMember(wanted->Host) ||
            (wanted->Room != from.Room && !IsInvited(from, wanted->Number))) {
            Log("network: a join request of connection %d for no open game of its room\n", from.Id);
            SendTo(from, Ctl_GameRefused, nullptr, 0, -1);
            return;
        }
        AskToJoin(from, *wanted);
        return;
    }
    case Ctl_JoinWithdraw: {
        // The player no longer asks: his request goes, and a Yes that crossed it takes him out of
        // the game again. The host hears that his question (or his answer) finds nobody; the
        // player hears that the withdrawal is taken.
        const std::string name = text(0, sizeof(NameField));
        const LONG id = from.Id;
        for (auto& [number, game] : m_Games) {
            auto asking = std::find(game.Asking.begin(), game.Asking.end(), from.Id);
            const bool wasAsking = asking != game.Asking.end();
            if (wasAsking)
                game.Asking.erase(asking);
            const bool crossed = !wasAsking && from.Game == number && game.Host != from.Id && game.Name == name;
            if (!wasAsking && !crossed)
                continue;
            Log("network: connection %d withdrew its request to join game %d%s\n", from.Id, number,
                crossed ? " (it had been let in)" : "");
            if (Member* host = FindMember(game.Host); host && host->Id != from.Id)
                SendTo(*host, Ctl_JoinWithdraw, &id, sizeof(id), from.Id);
            if (crossed) {
                LeaveGame(from, false);
                SendLobbyState();
                break; // the game may be gone with him
            }
        }
        SendTo(from, Ctl_JoinWithdraw, &id, sizeof(id), -1);
        return;
    }
    case Ctl_JoinAnswer: {
        LONG answer[2] = {};
        Game* game = FindGame(from.Game);
        if (size != sizeof(answer) || !game || game->Host != from.Id) {
            Log("network: dropped a join answer from connection %d, which hosts no game\n", from.Id);
            return;
        }
        std::memcpy(answer, data, sizeof(answer));
        auto asking = std::find(game->Asking.begin(), game->Asking.end(), static_cast<int>(answer[0]));
        Member* joiner = FindMember(answer[0]);
        if (asking == game->Asking.end() || !joiner) {
            Log("network: dropped a join answer for connection %d, which did not ask\n", static_cast<int>(answer[0]));
            return;
        }
        game->Asking.erase(asking);
        const LONG notice[2] = {0, from.Id};
        // A joiner who moved to another room since he asked is no longer the room's.
        if (!answer[1] || game->InProgress || joiner->Game == game->Number ||
            (joiner->Room != game->Room && !IsInvited(*joiner, game->Number))) {
            SendTo(*joiner, Wire_PlayerNotice, notice, sizeof(notice), from.Id);
            return;
        }
        EnterGame(*joiner, game->Number);
        return;
    }
    case Ctl_Invite: {
        Game* game = FindGame(from.Game);
        Member* player = FindMemberByAlias(text(0, sizeof(NameField)));
        if (!game || game->Host != from.Id || !player || player->Id == from.Id) {
            Log("network: dropped an invitation from connection %d\n", from.Id);
            return;
        }
        // Each invitation is counted until it is answered, so that every decline reaches the host,
        // however they cross and however often he repeats himself. The games gone are forgotten.
        for (auto it = player->InvitedTo.begin(); it != player->InvitedTo.end();)
            it = FindGame(it->first) ? std::next(it) : player->InvitedTo.erase(it);
        int& open = player->InvitedTo[game->Number];
        if (open < std::numeric_limits<int>::max())
            ++open;
        std::vector<BYTE> payload(8 + game->Name.size() + 1, 0);
        const LONG head[2] = {0, from.Id};
        std::memcpy(payload.data(), head, sizeof(head));
        std::memcpy(payload.data() + 8, game->Name.data(), game->Name.size());
        SendTo(*player, Wire_Invitation, payload.data(), static_cast<DWORD>(payload.size()), from.Id);
        return;
    }
    case Ctl_InviteDecline: {
        Game* game = FindGameByName(text(0, sizeof(NameField)));
        if (!game)
            return;
        auto invited = from.InvitedTo.find(game->Number);
        if (invited == from.InvitedTo.end())
            return;
        if (--invited->second <= 0)
            from.InvitedTo.erase(invited);
        if (Member* host = FindMember(game->Host)) {
            const LONG notice[2] = {0, from.Id};
            SendTo(*host, Wire_InviteDeclined, notice, sizeof(notice), from.Id);
        }
        return;
    }
    case Ctl_Search: {
        const std::string wanted = text(0, sizeof(NameField));
        auto same = m_Aliases.find(LowerAlias(wanted));
        const std::vector<int> found = same == m_Aliases.end() ? std::vector<int>()
                                                               : std::vector<int>(same->second.begin(), same->second.end());
        bool told = false;
        for (int id : found) {
            Member* match = FindMember(id);
            if (!match)
                continue;
            told = true;
            const Member& member = *match;
            LobbySearchRecord record;
            const Game* game = FindGame(member.Game);
            record.Status = game ? 2 : 1;
            CopyNameToField(record.Name, sizeof(record.Name), member.Alias.c_str());
            CopyNameToField(record.Room, sizeof(record.Room), member.Room.c_str());
            if (game)
                CopyNameToField(record.Game, sizeof(record.Game), game->Name.c_str());
            SendTo(from, Wire_SearchResult, &record, sizeof(record), -1);
        }
        // Nobody of the name: a record without a name says so, so the searcher is not left
        // waiting for results that never come.
        if (!told) {
            LobbySearchRecord nobody;
            SendTo(from, Wire_SearchResult, &nobody, sizeof(nobody), -1);
        }
        return;
    }
    case Ctl_JoinRoom: {
        RoomRequestRecord request;
        if (!packet.GetPayload(request)) {
            Log("network: dropped a room request of %u bytes from connection %d\n", static_cast<unsigned>(size), from.Id);
            return;
        }
        const std::string room = FieldText(request.Room, sizeof(request.Room));
        const std::string password = FieldText(request.Password, sizeof(request.Password));
        std::memset(request.Password, 0, sizeof(request.Password));
        LONG cause = 0;
        if (room != MainLobbyRoom) {
            auto found = std::find_if(m_Rooms.begin(), m_Rooms.end(), [&](const Room& r) { return r.Name == room; });
            if (found == m_Rooms.end()) {
                cause = RoomMissing;
            } else {
                // Compared in full whatever the first difference, and never logged.
                bool same = found->Password.size() == password.size();
                unsigned char diff = 0;
                for (std::size_t i = 0; i < found->Password.size(); ++i)
                    diff |= static_cast<unsigned char>(found->Password[i] ^ (i < password.size() ? password[i] : 0));
                same = same && diff == 0;
                const int inside = static_cast<int>(RoomPlayers(room).size());
                if (!same)
                    cause = RoomWrongPassword;
                else if (inside >= found->Capacity)
                    cause = RoomFull;
            }
        }
        if (cause) {
            Log("network: connection %d may not enter room \"%s\" (%d)\n", from.Id, room.c_str(), static_cast<int>(cause));
            SendTo(from, Wire_RoomJoinFailed, &cause, sizeof(cause), -1);
            return;
        }
        from.Room = room;
        Reindex(from);
        NoteListed(from.Id);
        SendLobbyState();
        return;
    }
    case Ctl_Moderator: {
        const bool moderator = std::any_of(m_Moderators.begin(), m_Moderators.end(),
                                           [&](const std::string& alias) { return SameAlias(alias, from.Alias); });
        if (!moderator) {
            Log("network: refused a moderator command from connection %d\n", from.Id);
            SystemChat(from, "You are not a moderator here.");
            return;
        }
        SystemChat(from, "The command is not known.");
        return;
    }
    default:
        return;
    }
}

// ---------------------------------------------------------------------------------------
// The settings file

int ParseHubSettings(Hub& hub, const std::string& text) {
    HubProgramSettings settings;
    const int rooms = ParseHubRoomSettings(text, settings);
    hub.UseSettings(settings);
    return rooms;
}

bool LoadHubSettings(Hub& hub, const std::string& path) {
    std::string text;
    if (!ReadHubSettingsText(path, text))
        return false;
    ParseHubSettings(hub, text);
    return true;
}

} // namespace engine::net
