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
    // The workers first: once they are joined nothing touches the logins in flight.
    m_Checks.reset();
    for (auto& [ticket, pending] : m_Logins) {
        m_Accounts.Abandon(pending.Attempt);
        OPENSSL_cleanse(pending.Password.data(), pending.Password.size());
    }
    m_Logins.clear();
    m_LoginsWaiting.clear();
    for (auto& [id, member] : m_Members)
        if (member.Connection) {
            member.Connection->Flush(200);
            member.Connection->Close();
        }
    m_Members.clear();
    m_Games.clear();
    m_Connections = 0;
    m_Queued = 0;
    m_Ready.clear();
    m_Backlog.clear();
    m_Unflushed.clear();
    if (m_Epoll >= 0)
        ::close(m_Epoll);
    m_Epoll = -1;
    m_WakeWatched = false;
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
    auto it = m_Members.find(id);
    return it == m_Members.end() || it->second.Gone ? nullptr : &it->second;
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
    m_Members.emplace(id, std::move(member));
    return id;
}

void Hub::FromLocal(std::unique_ptr<NetworkPacket> packet) {
    for (auto& [id, member] : m_Members)
        if (!member.Connection && !member.Gone) {
            packet->SetSender(id);
            OnFrame(member, std::move(packet));
            break;
        }
    FlushWrites();
}

void Hub::RenameMember(int id, const std::string& alias) {
    if (Member* member = FindMember(id))
        member->Alias = alias.empty() ? "Player " + std::to_string(id) : alias;
    SendLobbyState();
    FlushWrites();
}

// ---------------------------------------------------------------------------------------
// Connections coming in, within the caps

void Hub::Accept() {
    if (!m_Acceptor)
        return;
    for (;;) {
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
        member.Connection = m_Options.Tls ? std::make_unique<Link>(std::move(socket), m_Options.Tls, std::string())
                                          : std::make_unique<Link>(std::move(socket));
        // The host of a LAN game is the local member; the server has none.
        int host = -1;
        for (const auto& [id, other] : m_Members)
            if (!other.Connection)
                host = id;
        const LONG welcome[2] = {member.Id, host};
        member.Connection->Queue(MakeFrame(Ctl_Welcome, host, TargetAll, welcome, sizeof(welcome)));
        NoteQueued(0, member.Connection->Pending());
        Log("network: connection %d accepted\n", member.Id);
        const int id = member.Id;
        const int fd = member.Connection->Handle();
        m_Members.emplace(id, std::move(member));
        ++m_Connections;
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
    int waitingThere = 0;
    Member* oldest = nullptr;
    for (auto& [id, member] : m_Members) {
        if (member.Gone || !member.Connection || member.Authenticated || member.LoginTicket)
            continue;
        if (member.Address == address)
            ++waitingThere;
        if (!oldest)
            oldest = &member; // ids grow with time: the first is the oldest
    }
    if (m_Options.MaxWaitingPerAddress > 0 && waitingThere >= m_Options.MaxWaitingPerAddress) {
        NoteRefused("too many connections of one address wait for their login");
        return false;
    }
    if (m_Options.MaxConnections <= 0 || m_Connections < m_Options.MaxConnections)
        return true;
    if (!oldest) {
        NoteRefused("the hub is full");
        return false;
    }
    Log("network: closing connection %d, which has not logged in, to make room\n", oldest->Id);
    Remove(oldest->Id);
    return true;
}

// ---------------------------------------------------------------------------------------
// Sleeping between polls: the sockets watched, the clock's next check

namespace {
constexpr std::uint64_t AcceptorKey = ~std::uint64_t{0};
constexpr std::uint64_t WakeKey = AcceptorKey - 1;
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
    if (m_Epoll < 0) {
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    epoll_event events[512];
    const DWORD start = GetTickCount();
    const int n = during ? ::epoll_pwait(m_Epoll, events, 512, milliseconds, during)
                         : ::epoll_wait(m_Epoll, events, 512, milliseconds);
    // What a socket reports came after the hub's last look, or, when the hub slept here until
    // it came, after the sleep began: any time since then was the hub's, not the peer's.
    const DWORD end = GetTickCount();
    const DWORD earliest = milliseconds != 0 && end != start ? start : m_LookedMs;
    m_LookedMs = end;
    for (int i = 0; i < n; ++i) {
        if (events[i].data.u64 >= WakeKey)
            continue;
        const int id = static_cast<int>(events[i].data.u64);
        m_Ready.insert(id);
        auto found = m_Members.find(id);
        if (found != m_Members.end() && !found->second.Reported) {
            Member& member = found->second;
            member.Reported = true;
            // Not before it came in: the set-up's time counts from there.
            member.ReportedMs = end - earliest > end - member.AcceptedMs ? member.AcceptedMs : earliest;
        }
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

DWORD Hub::NextCheckMs(DWORD limit) const {
    // Logins that wait for a check come in with its answer (the workers' pipe wakes the hub).
    if (!m_Ready.empty() || !m_Unflushed.empty())
        return 0;
    const DWORD now = GetTickCount();
    DWORD next = limit;
    if (m_ListsChanged) {
        const DWORD passed = now - m_ListsSentMs;
        next = std::min<DWORD>(next, passed >= LobbyListsIntervalMs ? 0 : LobbyListsIntervalMs - passed);
    }
    for (const auto& [id, member] : m_Members) {
        if (member.Gone || !member.Connection)
            continue;
        if (m_Options.CheckLogins && !member.Authenticated && !member.LoginTicket) {
            DWORD left = 0;
            LoginOverdue(member, now, &left);
            next = std::min(next, left);
        }
        next = std::min(next, member.Connection->NextCheckMs(limit));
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
    if (!m_Ready.empty())
        milliseconds = 0;
    GatherReady(milliseconds, during);
}

// ---------------------------------------------------------------------------------------
// The poll

void Hub::Poll() {
    Accept();
    FinishLogins();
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
        if (!wasSecure && member->Reported)
            member->ExcusedMs += pumped - member->ReportedMs;
        member->Reported = false;
        if (!wasSecure && member->Connection->IsSecureReady())
            member->LoginClockMs = pumped;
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
        } else if (member->Connection->WantsWrite()) {
            m_Backlog.insert(id);
        }
    }
    // The clock's checks look at every connection, without a call to the system.
    const DWORD now = GetTickCount();
    for (auto& [id, member] : m_Members) {
        if (member.Gone || !member.Connection)
            continue;
        if (m_Options.CheckLogins && !member.Authenticated && !member.LoginTicket &&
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
    // The logins that came in this poll begin; quick checks (few hash rounds) of earlier ones
    // have often come back by now.
    FinishLogins();
    BoundQueued();
    // The lobby's changes of this poll (paced in a crowded hub).
    FlushLobbyState();
    FlushWrites();
    // Members removed while a walk went on are erased here.
    for (auto it = m_Members.begin(); it != m_Members.end();)
        it = it->second.Gone ? m_Members.erase(it) : std::next(it);
}

// ---------------------------------------------------------------------------------------
// What goes out: gathered per member, written at the poll's end, bounded in all

void Hub::Deliver(Member& to, const std::vector<BYTE>& bytes) {
    if (bytes.empty() || to.Gone)
        return;
    if (to.Connection) {
        // Kept within the bound as it fills, not only once a poll is over (one poll can read a
        // flood's many frames, each relayed to a whole room): room is made first, the slowest
        // readers closed, perhaps this one. A TLS record adds a few bytes to every 16 KiB.
        const std::size_t coming = bytes.size() + (bytes.size() / 16384 + 1) * 64;
        if (m_Queued + coming > m_Options.MaxQueued) {
            // What waits only for this poll's end goes to the sockets first.
            FlushWrites();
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
        if (to.Connection->Pending() >= FlushAtBytes) {
            // A secure record's worth goes at once.
            const std::size_t queued = to.Connection->Pending();
            to.Connection->Write();
            NoteQueued(queued, to.Connection->Pending());
            if (to.Connection->WantsWrite())
                m_Backlog.insert(to.Id);
        } else if (!to.Unflushed) {
            to.Unflushed = true;
            m_Unflushed.push_back(to.Id);
        }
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

void Hub::FlushWrites() {
    // A write that closes a connection tells nobody at once: the next poll removes it.
    std::vector<int> ids;
    ids.swap(m_Unflushed);
    for (int id : ids) {
        Member* member = FindMember(id);
        if (!member || !member->Unflushed)
            continue;
        member->Unflushed = false;
        if (!member->Connection)
            continue;
        const std::size_t before = member->Connection->Pending();
        member->Connection->Write();
        NoteQueued(before, member->Connection->Pending());
        if (member->Connection->WantsWrite())
            m_Backlog.insert(id);
    }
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
    const std::vector<StrokeRecord>& board = m_Board->Records();
    const std::size_t total = board.size();
    const std::size_t perFrame = PacketCore::MaxDataSize / sizeof(StrokeRecord);
    for (std::size_t first = 0; first < total; first += perFrame) {
        const std::size_t count = std::min(perFrame, total - first);
        NetworkPacket piece(Ctl_Leaderboard, 0, static_cast<DWORD>(count * sizeof(StrokeRecord)),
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
    const DWORD now = GetTickCount();
    if (rate.Counted) {
        const DWORD elapsed = std::min<DWORD>(now - rate.CountedMs, 60000);
        rate.Tokens = std::min(TextBurst * 1000, rate.Tokens + static_cast<int>(elapsed) * TextsPerSecond);
    }
    rate.Counted = true;
    rate.CountedMs = now;
    if (rate.Tokens < 1000) {
        if (!rate.DroppedLogged)
            Log("network: connection %d sends %s faster than %d a second: dropped\n", from.Id, what, TextsPerSecond);
        rate.DroppedLogged = true;
        return false;
    }
    rate.Tokens -= 1000;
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
        for (const auto& [id, member] : m_Members)
            if (member.Game < 0 && member.Authenticated && member.Room == from.Room)
                recipients.push_back(id);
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
        if (!packet.GetPayload(login)) {
            Log("network: dropped a login of %u bytes from connection %d\n", static_cast<unsigned>(size), from.Id);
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
        const int number = created.Number;
        m_Games.emplace(number, std::move(created));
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
        SendGameState(*wanted);
        // The host's list of golfers wants the newcomer's.
        SendTo(from, Wire_RequestPlayerList, nullptr, 0, wanted->Host);
        SendLobbyState();
        return;
    }
    case Ctl_Validate:
        if (game && game->Host == from.Id) {
            game->InProgress = true;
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
    pending.Password = password;
    pending.AskedMs = GetTickCount();
    from.LoginTicket = ticket;
    m_LoginsWaiting.push_back(ticket);
    // Counted against the limits at once when they let it begin (else when it is its turn).
    const HubAccounts::Result begun = m_Accounts.Begin(name, from.Address, GetTickCount(), pending.Attempt);
    pending.Begun = begun == HubAccounts::Result::Ok;
    if (begun == HubAccounts::Result::Limited) {
        OPENSSL_cleanse(pending.Password.data(), pending.Password.size());
        m_Logins.erase(ticket);
        m_LoginsWaiting.pop_back();
        from.LoginTicket = 0;
        CompleteLogin(from, name, LoginLimited);
    }
}

void Hub::SubmitLogins() {
    if (m_LoginsWaiting.empty())
        return;
    if (!m_Checks)
        m_Checks = std::make_unique<LoginChecks>(m_Options.LoginWorkers);
    const DWORD now = GetTickCount();
    for (auto it = m_LoginsWaiting.begin(); it != m_LoginsWaiting.end();) {
        auto found = m_Logins.find(*it);
        if (found == m_Logins.end()) {
            it = m_LoginsWaiting.erase(it);
            continue;
        }
        PendingLogin& pending = found->second;
        Member* member = FindMember(pending.Member);
        HubAccounts::Result begun = HubAccounts::Result::Ok;
        if (member && !pending.Begun) {
            begun = m_Accounts.Begin(pending.Name, member->Address, now, pending.Attempt);
            if (begun == HubAccounts::Result::Busy) {
                ++it; // its turn comes when a check of its alias or address has finished
                continue;
            }
            pending.Begun = begun == HubAccounts::Result::Ok;
        }
        if (pending.Begun) {
            // Also when its connection has left: a guess once begun is counted.
            if (!m_Checks->Submit(found->first, pending.Attempt, pending.Password))
                return; // the queue is full: the next answer makes room
            it = m_LoginsWaiting.erase(it);
            continue;
        }
        // Refused for the limit, or its connection left before it could begin.
        OPENSSL_cleanse(pending.Password.data(), pending.Password.size());
        const std::string name = pending.Name;
        const DWORD asked = pending.AskedMs;
        m_Logins.erase(found);
        it = m_LoginsWaiting.erase(it);
        if (member) {
            member->LoginTicket = 0;
            ExcuseCheck(*member, asked);
            CompleteLogin(*member, name, LoginLimited);
        }
    }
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
    for (const LoginChecks::Answer& answer : answers) {
        auto it = m_Logins.find(answer.Ticket);
        if (it == m_Logins.end())
            continue;
        const PendingLogin pending = std::move(it->second);
        m_Logins.erase(it);
        // Booked whether or not the connection is still there: a guesser that leaves is counted too.
        const HubAccounts::Result result = m_Accounts.Finish(pending.Attempt, answer.Same, GetTickCount());
        Member* member = FindMember(pending.Member);
        if (!member || member->LoginTicket != answer.Ticket)
            continue;
        member->LoginTicket = 0;
        ExcuseCheck(*member, pending.AskedMs);
        // A wrong name and a wrong password are answered alike (the hash work is alike too).
        const LONG code = result == HubAccounts::Result::Ok        ? 0
                          : result == HubAccounts::Result::Limited ? LoginLimited
                                                                   : LoginRefused;
        CompleteLogin(*member, pending.Name, code);
    }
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
    for (const auto& [id, other] : m_Members)
        if (id != from.Id && !other.Gone && other.Authenticated && SameAlias(other.Alias, alias)) {
            Log("network: login of connection %d refused: the alias is taken\n", from.Id);
            const LONG taken = LoginAliasTaken;
            SendTo(from, Wire_LoginFailed, &taken, sizeof(taken), -1);
            return;
        }
    from.Authenticated = true;
    from.Alias = alias;
    const LONG id = from.Id;
    SendTo(from, Ctl_LoginOk, &id, sizeof(id), -1);
    SendLobbyState();
}

// ---------------------------------------------------------------------------------------
// Leaving a game, and the hub

void Hub::LeaveGame(Member& member, bool lost) {
    Game* game = FindGame(member.Game);
    member.Game = -1;
    if (!game)
        return;
    game->Members.erase(std::remove(game->Members.begin(), game->Members.end(), member.Id), game->Members.end());
    const LONG id = member.Id;
    if (game->Host == member.Id && !game->InProgress) {
        // The host closed a game that never started.
        SendToGame(*game, Wire_GameEnded, nullptr, 0, -1, -1);
        for (int other : game->Members)
            if (Member* left = FindMember(other))
                left->Game = -1;
        const int number = game->Number;
        m_Games.erase(number);
        return;
    }
    Log("network: connection %d left game %d%s\n", member.Id, game->Number, lost ? " (connection lost)" : "");
    SendToGame(*game, Wire_PlayerLeaving, &id, sizeof(id), -1, -1);
    if (game->Members.empty()) {
        const int number = game->Number;
        m_Games.erase(number);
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
    for (auto& [id, member] : m_Members)
        if (!member.Gone && member.Authenticated && SameAlias(member.Alias, alias))
            return &member;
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

bool Hub::TakeListsTurn() {
    if (!m_ListsChanged)
        return false;
    const bool crowd = static_cast<int>(m_Members.size()) > LobbyCrowdMembers;
    const DWORD now = GetTickCount();
    if (crowd && m_ListsEverSent && now - m_ListsSentMs < LobbyListsIntervalMs)
        return false;
    m_ListsChanged = false;
    m_ListsEverSent = true;
    m_ListsSentMs = now;
    return true;
}

void Hub::NotePlayerChanges(LobbyChanges& changes) {
    // A player's change concerns the room he is in and the one he left; one who left the hub
    // is told to the room he was last told in.
    std::map<int, LobbyPlayerRecord> nowPlayers;
    for (const auto& [id, member] : m_Members) {
        if (member.Gone || !member.Authenticated)
            continue;
        LobbyPlayerRecord record;
        record.Id = id;
        CopyNameToField(record.Alias, sizeof(record.Alias), member.Alias.c_str());
        CopyNameToField(record.Room, sizeof(record.Room), member.Room.c_str());
        record.Game = member.Game;
        changes.InRoom[member.Room].push_back(record);
        auto sent = m_SentPlayers.find(id);
        if (sent == m_SentPlayers.end() || std::memcmp(&sent->second, &record, sizeof(record)) != 0) {
            changes.ByRoom[member.Room].push_back(record);
            if (sent != m_SentPlayers.end()) {
                const std::string oldRoom = FieldText(sent->second.Room, sizeof(sent->second.Room));
                if (oldRoom != member.Room) {
                    changes.ByRoom[oldRoom].push_back(record);
                    changes.Movers.insert(id);
                }
            }
        }
        nowPlayers.emplace(id, record);
    }
    for (const auto& [id, record] : m_SentPlayers)
        if (!nowPlayers.count(id)) {
            LobbyPlayerRecord gone = record;
            gone.Game = LobbyGone;
            changes.ByRoom[FieldText(record.Room, sizeof(record.Room))].push_back(gone);
        }
    m_SentPlayers = std::move(nowPlayers);
}

void Hub::NoteGameChanges(LobbyChanges& changes) {
    std::map<int, LobbyGameRecord> nowGames;
    for (const auto& [number, game] : m_Games) {
        LobbyGameRecord record;
        record.Number = number;
        CopyNameToField(record.Name, sizeof(record.Name), game.Name.c_str());
        record.Host = game.Host;
        record.InProgress = game.InProgress ? 1 : 0;
        record.Hole = game.Hole;
        auto sent = m_SentGames.find(number);
        if (sent == m_SentGames.end() || std::memcmp(&sent->second, &record, sizeof(record)) != 0)
            changes.Games.push_back(record);
        nowGames.emplace(number, record);
    }
    for (const auto& [number, record] : m_SentGames)
        if (!nowGames.count(number)) {
            LobbyGameRecord gone = record;
            gone.Host = LobbyGone;
            changes.Games.push_back(gone);
        }
    m_SentGames = std::move(nowGames);
}

void Hub::NoteRoomChanges(LobbyChanges& changes) {
    // Only the rooms whose count changed, in one small record each, however many players moved.
    std::map<std::string, LONG> nowRooms;
    for (const auto& [room, there] : changes.InRoom)
        nowRooms[room] = static_cast<LONG>(there.size());
    for (const auto& [room, count] : nowRooms) {
        LobbyRoomRecord record;
        CopyNameToField(record.Room, sizeof(record.Room), room.c_str());
        record.Players = count;
        changes.AllRooms.push_back(record);
        auto sent = m_SentRooms.find(room);
        if (sent == m_SentRooms.end() || sent->second != count)
            changes.ChangedRooms.push_back(record);
    }
    for (const auto& [room, count] : m_SentRooms)
        if (!nowRooms.count(room)) {
            LobbyRoomRecord emptied;
            CopyNameToField(emptied.Room, sizeof(emptied.Room), room.c_str());
            changes.ChangedRooms.push_back(emptied);
        }
    m_SentRooms = std::move(nowRooms);
}

void Hub::SendWholeLists(Member& member, const std::vector<LobbyPlayerRecord>& there, const LobbyChanges& changes,
                         std::optional<std::vector<std::vector<BYTE>>>& allRoomFrames, std::vector<BYTE>& out) {
    const std::vector<BYTE> whole = LobbyStateFrame(member, there);
    if (whole.empty()) {
        Log("network: the lobby's lists could not be built: not sent\n");
        return;
    }
    if (!allRoomFrames)
        allRoomFrames = LobbyRoomFrames(changes.AllRooms);
    member.HasLists = true;
    AddLobbyFrame(out, member, whole);
    for (const std::vector<BYTE>& frame : *allRoomFrames)
        AddLobbyFrame(out, member, frame);
    Deliver(member, out);
}

void Hub::ShowNewRoom(Member& member, const std::vector<LobbyPlayerRecord>& there, std::size_t cap,
                      std::vector<LobbyPlayerRecord>& players) {
    // His own record first (his machine keeps only the players of the room it names), then who
    // is in his new room.
    std::vector<int>& shown = member.Shown;
    shown.clear();
    shown.push_back(member.Id);
    players.push_back(m_SentPlayers[member.Id]);
    for (const LobbyPlayerRecord& record : there) {
        if (shown.size() >= cap)
            break;
        if (record.Id != member.Id) {
            players.push_back(record);
            shown.push_back(static_cast<int>(record.Id));
        }
    }
    std::sort(shown.begin(), shown.end());
}

void Hub::ShowRoomChanges(Member& member, const LobbyChanges& changes, const std::vector<LobbyPlayerRecord>& there,
                          std::size_t cap, std::vector<LobbyPlayerRecord>& players) {
    std::vector<int>& shown = member.Shown;
    auto changed = changes.ByRoom.find(member.Room);
    if (changed != changes.ByRoom.end())
        for (const LobbyPlayerRecord& record : changed->second) {
            const auto at = std::lower_bound(shown.begin(), shown.end(), static_cast<int>(record.Id));
            const bool held = at != shown.end() && *at == record.Id;
            const bool here = record.Game != LobbyGone && FieldText(record.Room, sizeof(record.Room)) == member.Room;
            if (held) {
                players.push_back(record);
                if (!here)
                    shown.erase(at); // his machine lets go of one gone or out of the room
            } else if (here && shown.size() < cap) {
                players.push_back(record);
                shown.insert(at, static_cast<int>(record.Id));
            }
        }
    // Lists that players leaving have half emptied are filled again from the room.
    if (shown.size() < (cap + 1) / 2 && there.size() > shown.size())
        for (const LobbyPlayerRecord& record : there) {
            if (shown.size() >= cap)
                break;
            const auto at = std::lower_bound(shown.begin(), shown.end(), static_cast<int>(record.Id));
            if (at == shown.end() || *at != record.Id) {
                players.push_back(record);
                shown.insert(at, static_cast<int>(record.Id));
            }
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
        Deliver(member, out);
}

void Hub::FlushLobbyState() {
    if (!TakeListsTurn())
        return;
    // What changed since the members were last told. A member hears of a player only when his
    // lists show him (or he comes to the member's room while they have room), so a crowd's
    // moves cost each member at most his lists' worth; one who moved hears who is in his new
    // room. Every room's changed count goes to everybody.
    LobbyChanges changes;
    NotePlayerChanges(changes);
    NoteGameChanges(changes);
    NoteRoomChanges(changes);
    const std::vector<std::vector<BYTE>> roomFrames = LobbyRoomFrames(changes.ChangedRooms);

    // Frames several members get alike are built once, when the first of them needs them.
    std::optional<std::vector<std::vector<BYTE>>> allRoomFrames; // for the members who have had no lists yet
    std::optional<std::vector<std::vector<BYTE>>> gamesOnly;     // for the members who hear of no player
    const std::size_t cap = std::max<std::size_t>(1, std::min(m_Options.ShownPlayers, MaxLobbyPlayers));
    static const std::vector<LobbyPlayerRecord> none;
    std::vector<LobbyPlayerRecord> players;
    std::vector<BYTE> out; // what goes to one member, in one delivery
    for (auto& [id, member] : m_Members) {
        if (member.Gone || !member.Authenticated)
            continue;
        auto room = changes.InRoom.find(member.Room);
        const std::vector<LobbyPlayerRecord>& there = room == changes.InRoom.end() ? none : room->second;
        out.clear();
        if (!member.HasLists) {
            SendWholeLists(member, there, changes, allRoomFrames, out);
            continue;
        }
        players.clear();
        if (changes.Movers.count(id))
            ShowNewRoom(member, there, cap, players);
        else
            ShowRoomChanges(member, changes, there, cap, players);
        SendLobbyChanges(member, players, changes, roomFrames, gamesOnly, out);
    }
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

std::vector<BYTE> Hub::LobbyStateFrame(Member& to, const std::vector<LobbyPlayerRecord>& room) const {
    LobbyHeader header;
    const std::size_t cap = std::max<std::size_t>(1, std::min(m_Options.ShownPlayers, MaxLobbyPlayers));
    std::vector<LobbyPlayerRecord> players;
    std::vector<LobbyGameRecord> games;
    to.Shown.clear();
    for (const LobbyPlayerRecord& record : room)
        if (record.Id == to.Id)
            players.insert(players.begin(), record);
    for (const LobbyPlayerRecord& record : room) {
        if (players.size() >= cap)
            break;
        if (record.Id != to.Id)
            players.push_back(record);
    }
    for (const LobbyPlayerRecord& record : players)
        to.Shown.push_back(static_cast<int>(record.Id));
    std::sort(to.Shown.begin(), to.Shown.end());
    for (const auto& [number, game] : m_Games) {
        if (games.size() >= MaxLobbyGames)
            break;
        LobbyGameRecord record;
        record.Number = number;
        CopyNameToField(record.Name, sizeof(record.Name), game.Name.c_str());
        record.Host = game.Host;
        record.InProgress = game.InProgress ? 1 : 0;
        record.Hole = game.Hole;
        games.push_back(record);
    }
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
    for (auto& [id, member] : m_Members) {
        if (member.Gone || !member.Authenticated)
            continue;
        // A line to one player, like one to everybody, stays in the sender's room.
        if (member.Room != from.Room || (target != TargetAll && static_cast<DWORD>(id) != target && id != from.Id))
            continue;
        SendTo(member, Wire_LobbyChat, payload.data(), static_cast<DWORD>(payload.size()), from.Id);
    }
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
        for (auto& [id, member] : m_Members) {
            if (member.Gone || !member.Authenticated || !SameAlias(member.Alias, wanted))
                continue;
            LobbySearchRecord record;
            const Game* game = FindGame(member.Game);
            record.Status = game ? 2 : 1;
            CopyNameToField(record.Name, sizeof(record.Name), member.Alias.c_str());
            CopyNameToField(record.Room, sizeof(record.Room), member.Room.c_str());
            if (game)
                CopyNameToField(record.Game, sizeof(record.Game), game->Name.c_str());
            SendTo(from, Wire_SearchResult, &record, sizeof(record), -1);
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
                int inside = 0;
                for (const auto& [id, member] : m_Members)
                    if (!member.Gone && member.Room == room)
                        ++inside;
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
