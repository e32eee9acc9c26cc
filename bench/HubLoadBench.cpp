// The online hub under a crowd: 5,000 clients on loopback log in over TLS to a CNetworkServer (the
// core of verdanix-hub, with a certificate made here, polled as verdanix-hub polls it), each going
// to his room as soon as he is in, then chat and leave. The rooms seat fifty each (they hold 64),
// as many rooms as the crowd needs. The chat begins once the hub's lists show every player in his
// room (a line sent before a player's move reaches his old room, not the new one: it is not
// lost). The clients answer the hub's keep-alives as the game does. The hub runs in a child
// process of its own, so that its CPU time and peak memory are its alone; the clients are TLS
// channels over sockets of this process, read with epoll on a few threads of their own
// (VERDANIX_HUB_BENCH_THREADS, 4 by default, and one more for the ten players in before the
// crowd, whose machines are not the crowd's), coming from loopback addresses of fifty clients each
// (the hub limits logins per address). The process raises its limit of open files to what the
// crowd needs, within the hard limit.
//
// VERDANIX_HUB_BENCH_ARRIVALS says how the crowd comes: "once" (the default: every connection at
// once), "hundreds" (a hundred at a time, each hundred once the last is welcomed) or a number,
// the connections a second. Ten players are in before the crowd and chat in the main lobby while
// it arrives, each two lines a second: "arrival_chat_*" is their lines' latency meanwhile (at
// every player that hears them), "arrival_chat_lost" the lines one of the ten did not hear.
// Reported as counters besides: the hub's CPU seconds and peak resident memory over the run
// ("hub_MB_*" its resident memory after the arrivals, the moves and the chat), a login's time
// from the connection to the hub's yes, the chat latency (a line's send to its arrival at each
// player of the room) as median and 99th percentile, and the lines of the hub's log that say it
// closed a connection for its login time ("closed_no_login"), cut a sender's texts over the rate
// ("texts_cut") or dropped a reader ("closed_slow_reader").
//
// The accounts carry 1,000 hash rounds, not the default 600,000 (VERDANIX_HUB_BENCH_ROUNDS sets
// others; "hash_rounds" says which): 5,000 logins at the default are minutes of CPU by design. The
// hub's workers check the logins while its loop goes on. Every account has the same password and
// salt (one hash made here, written as the hub's accounts file), so that the set-up does not take
// a hash per account; each login's check still does the whole work. "login_hash_ms" gives what
// one check costs here on one thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "libs/engine/HubAccounts.h"
#include "libs/engine/HubProgram.h"
#include "libs/engine/Hub.h"
#include "libs/engine/NetworkServer.h"
#include "libs/engine/TlsLink.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <memory>
#include "interfaces/DebugStrings.h"
#include "platform/Clock.h"

namespace {

namespace net = engine::net;
using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------------
// The run's settings: the crowd, its rooms and arrivals, the client threads, the hash rounds

// VERDANIX_HUB_BENCH_CLIENTS sets another crowd (a multiple of a hundred).
int CrowdSize() {
    const char* clients = std::getenv("VERDANIX_HUB_BENCH_CLIENTS");
    const long n = clients ? std::atol(clients) : 0;
    return n >= 100 && n <= 20000 ? static_cast<int>(n / 100 * 100) : 5000;
}
const int Clients = CrowdSize();
constexpr int RoomSeats = 50; // the players a room is given (it holds 64)
const int Rooms = (Clients + RoomSeats - 1) / RoomSeats;
constexpr int ChatsEach = 2;
constexpr int ChatSpanMs = 10000; // the chat lines go out spread over this span
constexpr int ClientsPerAddress = 50;
constexpr int Early = 10; // in before the crowd, chatting while it arrives (each within the text rate)
constexpr int ArrivalChatEveryMs = 50;
constexpr int LoginWaitSeconds = 900; // the checks of a thousand logins at the default rounds

// How the crowd comes (VERDANIX_HUB_BENCH_ARRIVALS).
struct ArrivalPlan {
    enum Kind { AtOnce, Hundreds, Paced } How = AtOnce;
    int PerSecond = 0;
    std::string Name() const { return How == AtOnce ? "once" : How == Hundreds ? "hundreds" : std::to_string(PerSecond) + "/s"; }
};
ArrivalPlan Arrivals() {
    ArrivalPlan plan;
    const char* text = std::getenv("VERDANIX_HUB_BENCH_ARRIVALS");
    const std::string how = text ? text : "";
    if (how == "hundreds")
        plan.How = ArrivalPlan::Hundreds;
    else if (!how.empty() && std::atol(how.c_str()) > 0) {
        plan.How = ArrivalPlan::Paced;
        plan.PerSecond = static_cast<int>(std::atol(how.c_str()));
    }
    return plan;
}

int ClientThreads() {
    const char* text = std::getenv("VERDANIX_HUB_BENCH_THREADS");
    const long n = text ? std::atol(text) : 0;
    return n >= 1 && n <= 32 ? static_cast<int>(n) : 4;
}

DWORD HashRounds() {
    const char* rounds = std::getenv("VERDANIX_HUB_BENCH_ROUNDS");
    return rounds && std::atol(rounds) > 0 ? static_cast<DWORD>(std::atol(rounds)) : 1000;
}
std::string Alias(int i) { return "Golfer " + std::to_string(i); }
const char* const Password = "pw-7919";
std::string RoomName(int room) { return "Room " + std::to_string(room + 1); }

// ---------------------------------------------------------------------------------------
// The hub: its figures, its certificate and files, and its process

struct HubReport {
    double UserSeconds = 0;
    double SystemSeconds = 0;
    long PeakKb = 0;
    std::size_t MostQueued = 0; // the bytes waiting to be sent, the most at any moment
};

double Seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

bool ReadAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size) {
        const ssize_t n = read(fd, bytes, size);
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A certificate for 127.0.0.1 that is its own authority, and its key, as PEM files.
bool MakeHubCertificate(const std::string& certificate, const std::string& key) {
    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!pkey || !cert)
        return false;
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, pkey);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("bench hub"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    for (auto [nid, value] : {std::pair<int, const char*>{NID_basic_constraints, "critical,CA:TRUE"},
                              {NID_subject_alt_name, "IP:127.0.0.1"}}) {
        X509V3_CTX ctx;
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        if (X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
            X509_add_ext(cert, extension, -1);
            X509_EXTENSION_free(extension);
        }
    }
    X509_sign(cert, pkey, EVP_sha256());
    bool good = false;
    if (std::FILE* out = std::fopen(certificate.c_str(), "wb")) {
        good = PEM_write_X509(out, cert) == 1;
        std::fclose(out);
    }
    if (std::FILE* out = std::fopen(key.c_str(), "wb")) {
        good = good && PEM_write_PrivateKey(out, pkey, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        std::fclose(out);
    }
    X509_free(cert);
    EVP_PKEY_free(pkey);
    return good;
}

// The benchmark's files (key, certificate, settings, accounts, log) go in its own user data
// folder, which its main makes and removes, never in the current folder.
std::string BenchFile(const char* name) {
    const char* home = std::getenv("VERDANIX_HOME");
    return (home && *home ? std::string(home) + "/" : std::string()) + name;
}
std::string CertificateFile() { return BenchFile("hub-load-cert.pem"); }
std::string KeyFile() { return BenchFile("hub-load-key.pem"); }

// The hub's process: the server with its rooms and accounts, polled until the parent says stop.
// With a log file, the hub's network lines go there.
[[noreturn]] void RunHub(int toParent, int fromParent, const std::string& settings, const std::string& accounts,
                         const std::string& log) {
    if (!log.empty() && std::freopen(log.c_str(), "w", stderr)) {
        setenv("VERDANIX_LOG", std::to_string(net::NetworkChannel).c_str(), 1);
        TypedDebugStrings::DestroyInstance(); // the next line starts one that reads the setting
    }
    CNetworkServer server;
    DWORD port = 0;
    // As verdanix-hub: its file limit raised, its connections capped below it.
    server.SetConnectionLimits(net::HubConnectionCap(net::RaiseFileLimit()), CNetworkServer::DefaultWaitingPerAddress);
    if (server.SetCertificate(CertificateFile().c_str(), KeyFile().c_str()) && server.Start("127.0.0.1", 0) &&
        server.LoadSettings(settings.c_str()) && server.LoadAccounts(accounts.c_str()))
        port = server.GetPort();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    if (write(toParent, &port, sizeof(port)) != sizeof(port) || !port)
        _exit(1);
    for (;;) {
        pollfd stop{fromParent, POLLIN, 0};
        if (poll(&stop, 1, 0) > 0)
            break;
        // verdanix-hub's loop.
        server.Poll();
        server.Wait(20);
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    HubReport report;
    report.UserSeconds = Seconds(after.ru_utime) - Seconds(before.ru_utime);
    report.SystemSeconds = Seconds(after.ru_stime) - Seconds(before.ru_stime);
    report.PeakKb = after.ru_maxrss;
    report.MostQueued = server.GetMostQueuedBytes();
    std::fflush(stderr);
    const bool sent = write(toParent, &report, sizeof(report)) == sizeof(report);
    _exit(sent ? 0 : 1);
}

// ---------------------------------------------------------------------------------------
// The clients: the crowd's TLS channels, each thread's slice read with an epoll set of its own

struct Client {
    int Index = -1; // in the whole crowd
    int Fd = -1;
    int Id = -1;
    int Room = 0;
    bool Early = false;  // in before the crowd: stays in the main lobby while it arrives
    bool LoggedIn = false;
    bool Failed = false;
    bool InRoom = false; // the hub's lists show the client in its room
    bool Listens = true; // its hearing of the chat lines counts
    bool Deaf = false;   // reads nothing any more
    Clock::time_point ConnectedAt;
    std::vector<BYTE> In;
    std::size_t Used = 0; // bytes of In already framed
    std::vector<BYTE> Out;  // plain bytes for the channel
    std::vector<BYTE> Wire; // encrypted bytes for the socket
    std::unique_ptr<net::TlsChannel> Tls;
};

// Some of the crowd's clients (by their index in the whole crowd), read with an epoll set of
// their own: each thread of clients has one. Its counts may be read from other threads.
class Crowd {
public:
    Crowd(DWORD port, std::shared_ptr<net::TlsContext> tls, int clients) : Crowd(port, std::move(tls), 0, clients) {}
    Crowd(DWORD port, std::shared_ptr<net::TlsContext> tls, int first, int count)
        : m_Port(port), m_Epoll(epoll_create1(0)), m_First(first), m_Clients(static_cast<std::size_t>(count)),
          m_Tls(std::move(tls)) {
        for (int i = 0; i < count; ++i) {
            m_Clients[static_cast<std::size_t>(i)].Index = first + i;
            m_Clients[static_cast<std::size_t>(i)].Room = (first + i) % Rooms;
            m_Clients[static_cast<std::size_t>(i)].Early = first + i < Early;
        }
    }
    ~Crowd() {
        for (Client& c : m_Clients)
            if (c.Fd >= 0)
                close(c.Fd);
        close(m_Epoll);
    }

    // receiveBuffer: the socket's receive buffer in bytes (0: the system's). The connection is
    // made without waiting for it; the set-up's first words go as soon as it takes them.
    bool ConnectOne(int i, int receiveBuffer = 0) {
        Client& c = At(i);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<unsigned short>(m_Port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        c.Fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        // From 127.1.0.1 on, fifty clients an address.
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7F010000u + 1u + static_cast<std::uint32_t>(i / ClientsPerAddress));
        if (c.Fd >= 0 && receiveBuffer > 0)
            setsockopt(c.Fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        if (c.Fd < 0 || bind(c.Fd, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0 ||
            (connect(c.Fd, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0 && errno != EINPROGRESS))
            return false;
        c.ConnectedAt = Clock::now();
        c.Tls = std::make_unique<net::TlsChannel>(m_Tls, "127.0.0.1");
        const int one = 1;
        setsockopt(c.Fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u32 = static_cast<std::uint32_t>(i - m_First);
        epoll_ctl(m_Epoll, EPOLL_CTL_ADD, c.Fd, &event);
        Flush(c); // the set-up's first words
        return true;
    }
    bool Connect(int first, int count, int receiveBuffer = 0) {
        for (int i = first; i < first + count; ++i)
            if (!ConnectOne(i, receiveBuffer))
                return false;
        return true;
    }
    void Send(int i, DWORD type, const void* data, DWORD size) { Send(At(i), type, data, size); }
    void Login(int i) {
        net::LoginRecord record;
        std::strncpy(record.Login, Alias(i).c_str(), sizeof(record.Login) - 1);
        std::strncpy(record.Password, Password, sizeof(record.Password) - 1);
        Send(i, net::Ctl_Login, &record, sizeof(record));
    }
    void GoToRoom(int i) {
        net::RoomRequestRecord request;
        std::strncpy(request.Room, RoomName(At(i).Room).c_str(), sizeof(request.Room) - 1);
        Send(i, net::Ctl_JoinRoom, &request, sizeof(request));
    }
    // A lobby line whose text carries its send time (after the mark, if any).
    void Chat(int i, const char* mark = "") {
        const std::string text = mark + std::to_string(Clock::now().time_since_epoch().count());
        std::vector<BYTE> payload(8 + text.size() + 1, 0);
        std::memcpy(payload.data() + 8, text.data(), text.size());
        Send(i, net::Wire_LobbyChat, payload.data(), static_cast<DWORD>(payload.size()));
    }
    // From now on the client reads nothing (its socket stays open).
    void StopReading(int i) {
        Client& c = At(i);
        epoll_ctl(m_Epoll, EPOLL_CTL_DEL, c.Fd, nullptr);
        c.Deaf = true;
    }
    // The plain and encrypted bytes the client has not handed to its socket yet.
    std::size_t Unsent(int i) { return At(i).Out.size() + At(i).Wire.size(); }
    void Leave(int i) {
        Client& c = At(i);
        if (c.Fd < 0)
            return;
        epoll_ctl(m_Epoll, EPOLL_CTL_DEL, c.Fd, nullptr);
        close(c.Fd);
        c.Fd = -1;
    }
    // Reads what came, for up to the given wait.
    void Pump(int waitMs) {
        epoll_event events[256];
        const int n = epoll_wait(m_Epoll, events, 256, waitMs);
        for (int e = 0; e < n; ++e)
            Read(m_Clients[events[e].data.u32]);
        for (Client& c : m_Clients)
            if (!c.Out.empty() || !c.Wire.empty())
                Flush(c);
    }
    template <class Done>
    bool PumpUntil(Done done, int seconds) {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (Clock::now() > end)
                return false;
            Pump(5);
        }
        return true;
    }
    Client& At(int i) { return m_Clients[static_cast<std::size_t>(i - m_First)]; }
    int First() const { return m_First; }
    int Count() const { return static_cast<int>(m_Clients.size()); }

    // A welcomed client logs in at once, and one logged in goes to his room (unless early).
    bool OnTheirOwn = false;
    std::vector<double> Latencies;      // milliseconds
    std::vector<double> ArrivalLatencies; // of the lines sent while the crowd arrives
    std::vector<double> LoginTimes;     // from the connection to the hub's yes
    std::atomic<long long> Deliveries{0};
    std::atomic<long long> EarlyHeard{0}; // lines sent while the crowd arrives, heard by the early
    std::atomic<long long> BytesIn{0};
    std::atomic<int> Welcomed{0};
    std::atomic<int> LoggedIn{0};
    std::atomic<int> LoginsFailed{0};
    std::atomic<int> Closed{0};
    std::atomic<int> InRoom{0};

private:
    void Send(Client& c, DWORD type, const void* data, DWORD size) {
        const std::vector<BYTE> frame = net::MakeFrame(type, c.Id, net::TargetAll, data, size);
        c.Out.insert(c.Out.end(), frame.begin(), frame.end());
        Flush(c);
    }
    void Flush(Client& c) {
        if (c.Fd < 0 || !c.Tls)
            return;
        if (!c.Out.empty()) {
            std::size_t taken = 0;
            c.Tls->Send(c.Out.data(), c.Out.size(), taken);
            c.Out.erase(c.Out.begin(), c.Out.begin() + static_cast<std::ptrdiff_t>(taken));
        }
        c.Tls->TakeWire(c.Wire);
        while (!c.Wire.empty()) {
            const ssize_t n = write(c.Fd, c.Wire.data(), c.Wire.size());
            if (n <= 0)
                return;
            c.Wire.erase(c.Wire.begin(), c.Wire.begin() + n);
        }
    }
    void Read(Client& c) {
        BYTE chunk[65536];
        for (;;) {
            const ssize_t n = read(c.Fd, chunk, sizeof(chunk));
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                ++Closed;
                Leave(c.Index);
                return;
            }
            if (n < 0)
                break;
            BytesIn += n;
            c.Tls->FeedWire(chunk, static_cast<std::size_t>(n));
        }
        c.Tls->Receive(c.In);
        Flush(c); // the set-up's answers and what waited for it
        const auto now = Clock::now();
        while (c.In.size() - c.Used >= sizeof(ComBuf)) {
            ComBuf header;
            std::memcpy(&header, c.In.data() + c.Used, sizeof(header));
            const std::size_t total = sizeof(ComBuf) + header.DataSize;
            if (c.In.size() - c.Used < total)
                break;
            OnFrame(c, header, c.In.data() + c.Used + sizeof(ComBuf), now);
            c.Used += total;
        }
        if (c.Used > (1u << 16) || c.Used == c.In.size()) {
            c.In.erase(c.In.begin(), c.In.begin() + static_cast<std::ptrdiff_t>(c.Used));
            c.Used = 0;
        }
    }
    void OnFrame(Client& c, const ComBuf& header, const BYTE* data, Clock::time_point now) {
        switch (header.Type) {
        case net::Ctl_Welcome:
            if (header.DataSize >= 4) {
                LONG id = -1;
                std::memcpy(&id, data, 4);
                c.Id = id;
                ++Welcomed;
                if (OnTheirOwn)
                    Login(c.Index);
            }
            return;
        case net::Ctl_KeepAlive:
            // Answered as the game answers it, so that a quiet client is not taken for a frozen one.
            if (header.SubType == net::KeepAliveAsks) {
                const std::vector<BYTE> frame = net::MakeFrame(net::Ctl_KeepAlive, c.Id, net::TargetAll, nullptr, 0);
                c.Out.insert(c.Out.end(), frame.begin(), frame.end());
            }
            return;
        case net::Ctl_LoginOk:
            c.LoggedIn = true;
            LoginTimes.push_back(std::chrono::duration<double, std::milli>(now - c.ConnectedAt).count());
            ++LoggedIn;
            if (OnTheirOwn && !c.Early)
                GoToRoom(c.Index);
            return;
        case net::Ctl_LobbyState:
        case net::Ctl_LobbyChange:
            NoteRoom(c, header, data);
            return;
        case net::Wire_LoginFailed:
            c.Failed = true;
            ++LoginsFailed;
            return;
        case net::Wire_LobbyChat: {
            // "alias:  <send time in nanoseconds>", the time after an 'A' for a line sent while
            // the crowd arrives.
            if (header.DataSize <= 8)
                return;
            const std::string text(reinterpret_cast<const char*>(data) + 8, strnlen(reinterpret_cast<const char*>(data) + 8, header.DataSize - 8));
            const std::size_t at = text.find(":  ");
            if (at == std::string::npos)
                return;
            const char first = text.size() > at + 3 ? text[at + 3] : '\0';
            const bool duringArrivals = first == 'A';
            if (!duringArrivals && !std::isdigit(static_cast<unsigned char>(first)))
                return; // a line of no measure (a flood's)
            const long long sent = std::atoll(text.c_str() + at + 3 + (duringArrivals ? 1 : 0));
            const double ms = std::chrono::duration<double, std::milli>(now.time_since_epoch() - Clock::duration(sent)).count();
            if (duringArrivals) {
                ArrivalLatencies.push_back(ms);
                if (c.Early)
                    ++EarlyHeard;
                return;
            }
            if (!c.Listens)
                return;
            ++Deliveries;
            Latencies.push_back(ms);
            return;
        }
        default:
            return;
        }
    }

    // Whether the lists name the client in its room now.
    void NoteRoom(Client& c, const ComBuf& header, const BYTE* data) {
        net::LobbyHeader counts;
        if (c.InRoom || header.DataSize < sizeof(counts))
            return;
        std::memcpy(&counts, data, sizeof(counts));
        const std::size_t players = static_cast<std::size_t>(std::max<LONG>(0, counts.Players));
        if (sizeof(counts) + players * sizeof(net::LobbyPlayerRecord) > header.DataSize)
            return;
        const std::string room = RoomName(c.Room);
        for (std::size_t p = 0; p < players; ++p) {
            net::LobbyPlayerRecord record;
            std::memcpy(&record, data + sizeof(counts) + p * sizeof(record), sizeof(record));
            if (record.Id == c.Id && record.Game != net::LobbyGone && net::FieldText(record.Room, sizeof(record.Room)) == room) {
                c.InRoom = true;
                ++InRoom;
                return;
            }
        }
    }

    DWORD m_Port;
    int m_Epoll;
    int m_First;
    std::vector<Client> m_Clients;
    std::shared_ptr<net::TlsContext> m_Tls;
};

// ---------------------------------------------------------------------------------------
// The run's tools: measures, the file limit, the accounts file, the hub as a child process, its log

// A process's resident memory now, in megabytes (0 when unknown).
double ResidentMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

// The crowd's sockets in this process (the hub, a process of its own, takes its own limit up to
// the hard one): the soft limit goes up towards the hard one when lower. False when it cannot be
// raised far enough; raised says whether it was.
bool EnoughFiles(int clients, bool& raised) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const rlim_t wanted = static_cast<rlim_t>(clients) + 256;
    raised = files.rlim_cur < wanted;
    if (raised) {
        files.rlim_cur = std::min<rlim_t>(wanted, files.rlim_max);
        setrlimit(RLIMIT_NOFILE, &files);
    }
    return files.rlim_cur >= wanted;
}

// The hub's accounts file: "Golfer 0" up to the count, one password and salt for all (the hash
// made once here at the rounds); hashMs is what one login's check costs here. False on no file.
bool WriteAccounts(const std::string& path, int count, DWORD rounds, double& hashMs) {
    net::HubAccounts accounts;
    accounts.SetIterations(rounds);
    accounts.Add("Timing", Password);
    const auto start = Clock::now();
    accounts.Check("Timing", Password, "127.0.0.1", 0);
    hashMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::string rest; // ":rounds:salt:hash" of the one account
    if (accounts.Save(path)) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Timing:", 0) == 0)
                rest = line.substr(6);
    }
    if (rest.empty())
        return false;
    std::ofstream out(path);
    for (int i = 0; i < count; ++i)
        out << Alias(i) << rest << "\n";
    return static_cast<bool>(out);
}

// The hub in a child process of its own, and the pipes to it.
struct HubChild {
    pid_t Pid = -1;
    int FromHub = -1;
    int ToHub = -1;
    DWORD Port = 0;

    bool Start(const std::string& settings, const std::string& accounts, const std::string& log = std::string()) {
        int toParent[2], fromParent[2];
        if (pipe(toParent) != 0 || pipe(fromParent) != 0)
            return false;
        Pid = fork();
        if (Pid == 0) {
            close(toParent[0]);
            close(fromParent[1]);
            RunHub(toParent[1], fromParent[0], settings, accounts, log);
        }
        close(toParent[1]);
        close(fromParent[0]);
        FromHub = toParent[0];
        ToHub = fromParent[1];
        return Pid > 0 && ReadAll(FromHub, &Port, sizeof(Port)) && Port;
    }
    // Stops the hub and takes its figures.
    bool Stop(HubReport& report) {
        const char stop = 1;
        const bool reported = write(ToHub, &stop, 1) == 1 && ReadAll(FromHub, &report, sizeof(report));
        int status = 0;
        if (Pid > 0)
            waitpid(Pid, &status, 0);
        close(FromHub);
        close(ToHub);
        return reported;
    }
};

// Stops the hub and takes its figures; false, the run skipped with the reason, when the run met
// an error or the hub gave no figures.
bool StopForFigures(benchmark::State& state, HubChild& child, const std::string& error, HubReport& report) {
    const bool reported = child.Stop(report);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    if (!reported) {
        state.SkipWithError("the hub gave no figures");
        return false;
    }
    return true;
}

// The lines of the hub's log that hold the text.
int CountLines(const std::string& path, const char* text) {
    std::ifstream in(path);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// ---------------------------------------------------------------------------------------
// The load run (BM_HubLoad): the client threads' steps and the coordinating thread

// The steps of a load run, as the coordinating thread sets them for the client threads.
enum class Step { EarlyIn, Arrive, Quiet, EarlyRooms, Chat, Leave, Done };

struct Run {
    std::atomic<Step> Now{Step::EarlyIn};
    Clock::time_point ArriveAt; // set before Arrive
    Clock::time_point ChatAt;   // set before Chat
    ArrivalPlan Plan;
    int Threads = 1;
    std::atomic<long long> ArrivalLines{0}; // lines the early sent while the crowd arrived
    std::atomic<int> SlicesChatted{0};     // client threads that have sent all their chat lines
    std::atomic<bool> ConnectFailed{false};
};

// One client thread: its slice of the crowd through the steps of the run.
void RunSlice(Crowd& crowd, Run& run, unsigned seed) {
    crowd.OnTheirOwn = true;
    const int first = crowd.First();
    const int end = first + crowd.Count();
    int next = std::max(first, Early); // the next of the crowd to connect
    int batchFirst = next;             // the hundred (or this thread's share of it) last connected
    const int batch = std::max(1, 100 / run.Threads);
    bool earlyIn = false, earlyRooms = false, chatted = false, left = false;
    // The first slice holds the early ones, and no others.
    int line = 0;
    Clock::time_point nextLine;
    struct Line {
        Clock::time_point At;
        int Client;
    };
    std::vector<Line> lines;
    std::size_t nextChat = 0;
    for (Step step; (step = run.Now.load()) != Step::Done;) {
        switch (step) {
        case Step::EarlyIn:
            if (!earlyIn && first < Early) {
                earlyIn = true;
                if (!crowd.Connect(first, Early))
                    run.ConnectFailed = true;
                nextLine = Clock::now();
            }
            break;
        case Step::Arrive: {
            const auto now = Clock::now();
            if (run.Plan.How == ArrivalPlan::AtOnce) {
                for (; next < end; ++next)
                    if (!crowd.ConnectOne(next))
                        run.ConnectFailed = true;
            } else if (run.Plan.How == ArrivalPlan::Paced) {
                // The whole crowd's k-th connection at k / rate seconds.
                for (; next < end; ++next) {
                    const auto due = run.ArriveAt + std::chrono::microseconds(
                                                        static_cast<long long>(next - Early) * 1000000 / run.Plan.PerSecond);
                    if (due > now)
                        break;
                    if (!crowd.ConnectOne(next))
                        run.ConnectFailed = true;
                }
            } else if (next < end) {
                // A hundred at a time: the next once the last is welcomed.
                bool welcomed = true;
                for (int i = batchFirst; i < next && welcomed; ++i)
                    welcomed = crowd.At(i).Id >= 0;
                if (welcomed) {
                    batchFirst = next;
                    for (int n = 0; n < batch && next < end; ++n, ++next)
                        if (!crowd.ConnectOne(next))
                            run.ConnectFailed = true;
                }
            }
            // The early chat in the main lobby meanwhile, each of them two lines a second.
            if (first < Early && now >= nextLine) {
                crowd.Chat(line++ % Early, "A");
                ++run.ArrivalLines;
                nextLine += std::chrono::milliseconds(ArrivalChatEveryMs);
            }
            break;
        }
        case Step::Quiet:
            break;
        case Step::EarlyRooms:
            if (!earlyRooms && first < Early) {
                earlyRooms = true;
                for (int i = first; i < Early; ++i)
                    crowd.GoToRoom(i);
            }
            break;
        case Step::Chat: {
            // Every player's lines at random moments of the span, each heard by its room.
            if (lines.empty() && !chatted) {
                std::mt19937 random(seed);
                for (int i = first; i < end; ++i)
                    for (int j = 0; j < ChatsEach; ++j)
                        lines.push_back({run.ChatAt + std::chrono::milliseconds(random() % ChatSpanMs), i});
                std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.At < b.At; });
            }
            const auto now = Clock::now();
            for (; nextChat < lines.size() && lines[nextChat].At <= now; ++nextChat)
                crowd.Chat(lines[nextChat].Client);
            if (!chatted && nextChat == lines.size()) {
                chatted = true;
                ++run.SlicesChatted;
            }
            break;
        }
        case Step::Leave:
            if (!left) {
                left = true;
                for (int i = first; i < end; ++i)
                    crowd.Leave(i);
            }
            break;
        case Step::Done:
            break;
        }
        crowd.Pump(1);
    }
}

void BM_HubLoad(benchmark::State& state) {
    bool raised = false;
    if (!EnoughFiles(Clients, raised)) {
        state.SkipWithError("the file limit is below what the crowd needs and cannot be raised");
        return;
    }
    if (!MakeHubCertificate(CertificateFile(), KeyFile())) {
        state.SkipWithError("no certificate");
        return;
    }
    std::string why;
    auto tls = net::TlsContext::ForClient(CertificateFile(), why);
    if (!tls) {
        state.SkipWithError(why.c_str());
        return;
    }
    const std::string settings = BenchFile("hub-load-settings.txt");
    {
        std::ofstream out(settings);
        for (int room = 0; room < Rooms; ++room)
            out << "room=" << RoomName(room) << "\n";
    }
    // One login's check at the rounds; its account, with the alias changed, is every account.
    const DWORD rounds = HashRounds();
    const std::string accountsFile = BenchFile("hub-load-accounts.txt");
    const std::string log = BenchFile("hub-load.log");
    double hashMs = 0;
    if (!WriteAccounts(accountsFile, Clients, rounds, hashMs)) {
        state.SkipWithError("no accounts file");
        return;
    }
    const ArrivalPlan plan = Arrivals();
    const int threads = std::min(ClientThreads(), (Clients - Early) / 10);

    for (auto _ : state) {
        HubChild child;
        if (!child.Start(settings, accountsFile, log)) {
            state.SkipWithError("the hub did not start");
            return;
        }
        const pid_t hub = child.Pid;
        std::string error;
        const auto start = Clock::now();
        {
            // The ten early ones on a thread of their own (their machines are not the crowd's),
            // the crowd in slices, one a thread.
            std::vector<std::unique_ptr<Crowd>> slices;
            slices.push_back(std::make_unique<Crowd>(child.Port, tls, 0, Early));
            for (int t = 0; t < threads; ++t) {
                const int first = Early + static_cast<int>(static_cast<long long>(Clients - Early) * t / threads);
                const int last = Early + static_cast<int>(static_cast<long long>(Clients - Early) * (t + 1) / threads);
                slices.push_back(std::make_unique<Crowd>(child.Port, tls, first, last - first));
            }
            const auto sum = [&](auto field) {
                long long total = 0;
                for (auto& slice : slices)
                    total += field(*slice).load();
                return total;
            };
            const auto loggedIn = [&] { return sum([](Crowd& c) -> auto& { return c.LoggedIn; }); };
            const auto failed = [&] { return sum([](Crowd& c) -> auto& { return c.LoginsFailed; }); };
            const auto inRoom = [&] { return sum([](Crowd& c) -> auto& { return c.InRoom; }); };
            const auto closed = [&] { return sum([](Crowd& c) -> auto& { return c.Closed; }); };
            const auto deliveries = [&] { return sum([](Crowd& c) -> auto& { return c.Deliveries; }); };
            const auto earlyHeard = [&] { return sum([](Crowd& c) -> auto& { return c.EarlyHeard; }); };
            // Waits for the condition, within the seconds given.
            const auto until = [&](auto done, int seconds) {
                const auto end = Clock::now() + std::chrono::seconds(seconds);
                while (!done()) {
                    if (Clock::now() > end)
                        return false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return done();
            };
            Run run;
            run.Plan = plan;
            run.Threads = threads;
            std::vector<std::thread> workers;
            for (std::size_t t = 0; t < slices.size(); ++t)
                workers.emplace_back([&, t] { RunSlice(*slices[t], run, 63u + static_cast<unsigned>(t)); });

            if (!until([&] { return loggedIn() + failed() >= Early; }, 60))
                error = "the first logins were not answered";
            run.ArriveAt = Clock::now();
            const auto crowdStart = run.ArriveAt;
            run.Now = Step::Arrive;
            auto allIn = crowdStart, arrived = crowdStart;
            if (error.empty() && !until([&] { return loggedIn() + failed() >= Clients; }, LoginWaitSeconds))
                error = "the logins were not all answered";
            allIn = Clock::now();
            if (error.empty() && !until([&] { return inRoom() >= Clients - Early; }, 120))
                error = "the players did not all reach their rooms";
            arrived = Clock::now();
            state.counters["hub_MB_arrived"] = ResidentMb(hub);
            // The early stop chatting; their lines all reach the ten before they go to their rooms.
            run.Now = Step::Quiet;
            const long long arrivalLines = run.ArrivalLines.load();
            const bool arrivalChatHeard = until([&] { return earlyHeard() >= arrivalLines * Early; }, 30);
            run.Now = Step::EarlyRooms;
            if (error.empty() && !until([&] { return inRoom() >= Clients; }, 120))
                error = "the early players did not reach their rooms";
            if (!error.empty())
                std::fprintf(stderr, "arrivals (%s): %lld of %d in, %lld in their rooms; %lld dropped by the hub\n",
                             plan.Name().c_str(), loggedIn(), Clients, inRoom(), closed());
            state.counters["hub_MB_in_rooms"] = ResidentMb(hub);
            // Chat: every player's lines at random moments of the span, each heard by its room.
            run.ChatAt = Clock::now();
            const auto chatStart = run.ChatAt;
            const long long expected = static_cast<long long>(Clients) * ChatsEach * RoomSeats;
            if (error.empty()) {
                run.Now = Step::Chat;
                if (!until([&] { return run.SlicesChatted.load() >= static_cast<int>(slices.size()) && deliveries() >= expected; },
                           ChatSpanMs / 1000 + 30)) {
                    error = "chat lines were lost";
                    std::fprintf(stderr, "chat: %lld of %lld lines heard; %lld logged in, %lld dropped by the hub\n",
                                 deliveries(), expected, loggedIn(), closed());
                }
            }
            const auto chatted = Clock::now();
            state.counters["hub_MB_chatted"] = ResidentMb(hub);
            run.Now = Step::Leave;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const auto left = Clock::now();
            run.Now = Step::Done;
            for (std::thread& worker : workers)
                worker.join();
            if (run.ConnectFailed && error.empty())
                error = "a connection could not be made";

            std::vector<double> latencies, arrivalLatencies, loginTimes;
            for (auto& slice : slices) {
                latencies.insert(latencies.end(), slice->Latencies.begin(), slice->Latencies.end());
                arrivalLatencies.insert(arrivalLatencies.end(), slice->ArrivalLatencies.begin(), slice->ArrivalLatencies.end());
                loginTimes.insert(loginTimes.end(), slice->LoginTimes.begin(), slice->LoginTimes.end());
            }
            long long bytesIn = 0;
            for (auto& slice : slices)
                bytesIn += slice->BytesIn.load();
            state.counters["clients"] = Clients;
            state.counters["rooms"] = Rooms;
            state.counters["client_threads"] = threads;
            state.counters["arrivals_per_s"] = plan.How == ArrivalPlan::Paced ? plan.PerSecond : 0;
            state.counters["arrivals_at_once"] = plan.How == ArrivalPlan::AtOnce ? 1 : 0;
            state.counters["logins_ok"] = static_cast<double>(loggedIn());
            state.counters["dropped_by_hub"] = static_cast<double>(closed());
            state.counters["login_crowd_s"] = std::chrono::duration<double>(allIn - crowdStart).count();
            state.counters["arrival_s"] = std::chrono::duration<double>(arrived - crowdStart).count();
            state.counters["login_median_ms"] = Percentile(loginTimes, 0.5);
            state.counters["login_p99_ms"] = Percentile(loginTimes, 0.99);
            state.counters["arrival_chat_lines"] = static_cast<double>(arrivalLines);
            state.counters["arrival_chat_lost"] = static_cast<double>(std::max(0LL, arrivalLines * Early - earlyHeard()));
            state.counters["arrival_chat_median_ms"] = Percentile(arrivalLatencies, 0.5);
            state.counters["arrival_chat_p99_ms"] = Percentile(arrivalLatencies, 0.99);
            state.counters["arrival_chat_max_ms"] =
                arrivalLatencies.empty() ? 0 : *std::max_element(arrivalLatencies.begin(), arrivalLatencies.end());
            state.counters["chat_phase_s"] = std::chrono::duration<double>(chatted - chatStart).count();
            state.counters["leave_phase_s"] = std::chrono::duration<double>(left - chatted).count();
            state.counters["chat_deliveries"] = static_cast<double>(deliveries());
            state.counters["chat_expected"] = static_cast<double>(expected);
            state.counters["latency_median_ms"] = Percentile(latencies, 0.5);
            state.counters["latency_p99_ms"] = Percentile(latencies, 0.99);
            state.counters["client_MB_in"] = static_cast<double>(bytesIn) / 1e6;
            if (!arrivalChatHeard && error.empty())
                std::fprintf(stderr, "arrival chat: %lld of %lld lines heard by the early\n", earlyHeard(), arrivalLines * Early);
        }
        // Let the hub see everybody go, then stop it and take its figures.
        Sleep(500);
        HubReport report;
        if (!StopForFigures(state, child, error, report))
            return;
        state.counters["hub_cpu_s"] = report.UserSeconds + report.SystemSeconds;
        state.counters["hub_user_s"] = report.UserSeconds;
        state.counters["hub_sys_s"] = report.SystemSeconds;
        state.counters["hub_peak_MB"] = report.PeakKb / 1024.0;
        state.counters["wall_s"] = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["closed_no_login"] = CountLines(log, "no login in time");
        state.counters["texts_cut"] = CountLines(log, "sends texts faster than");
        state.counters["closed_slow_reader"] =
            CountLines(log, "does not read what it is sent") + CountLines(log, "over the hub's bound");
    }
    state.counters["fd_limit_raised"] = raised ? 1 : 0;
    state.counters["login_hash_ms"] = hashMs;
    state.counters["hash_rounds"] = rounds;
    std::remove(settings.c_str());
    std::remove(accountsFile.c_str());
    std::remove(log.c_str());
    std::remove(CertificateFile().c_str());
    std::remove(KeyFile().c_str());
}
BENCHMARK(BM_HubLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// ---------------------------------------------------------------------------------------
// The flood (BM_HubFlood)

// A flood: 200 players who never read what they are sent (each with a small receive buffer, as
// a stalled machine) and one who sends 60 KB player lists and lobby lines as fast as his link
// takes them, all in the lobby, with twenty players chatting among them. The hub must keep what
// waits within its bound (64 MiB), close the deaf with a log line, and the talkers must hear
// each other. Reported: the most the hub ever had waiting, its peak memory, the lines of
// its log that say what it dropped, and the talkers' lines heard and their latency.
constexpr int DeafPlayers = 200;
constexpr int Talkers = 20;
constexpr int FloodSeconds = 20;
constexpr int DeafReceiveBuffer = 16 << 10;
constexpr DWORD FloodListBytes = 60000;
constexpr int TalkEveryMs = 500;

void BM_HubFlood(benchmark::State& state) {
    const int flooder = DeafPlayers;
    const int firstTalker = DeafPlayers + 1;
    const int clients = firstTalker + Talkers;
    bool raised = false;
    if (!EnoughFiles(clients, raised)) {
        state.SkipWithError("the file limit is below what the crowd needs and cannot be raised");
        return;
    }
    std::string why;
    auto tls = MakeHubCertificate(CertificateFile(), KeyFile()) ? net::TlsContext::ForClient(CertificateFile(), why) : nullptr;
    if (!tls) {
        state.SkipWithError(why.empty() ? "no certificate" : why.c_str());
        return;
    }
    const std::string settings = BenchFile("hub-flood-settings.txt");
    const std::string accountsFile = BenchFile("hub-flood-accounts.txt");
    const std::string log = BenchFile("hub-flood.log");
    std::ofstream(settings) << "room=" << RoomName(0) << "\n";
    double hashMs = 0;
    if (!WriteAccounts(accountsFile, clients, HashRounds(), hashMs)) {
        state.SkipWithError("no accounts file");
        return;
    }

    for (auto _ : state) {
        HubChild child;
        if (!child.Start(settings, accountsFile, log)) {
            state.SkipWithError("the hub did not start");
            return;
        }
        std::string error;
        long long expected = 0;
        int talkLines = 0;
        double floodMb = 0;
        bool flooderOpen = false;
        {
            Crowd crowd(child.Port, tls, clients);
            if (!crowd.Connect(0, DeafPlayers, DeafReceiveBuffer) || !crowd.Connect(DeafPlayers, clients - DeafPlayers) ||
                !crowd.PumpUntil([&] { return crowd.Welcomed >= clients; }, 30))
                error = "the connections were not all welcomed";
            for (int i = 0; i < clients && error.empty(); ++i) {
                net::LoginRecord record;
                std::strncpy(record.Login, Alias(i).c_str(), sizeof(record.Login) - 1);
                std::strncpy(record.Password, Password, sizeof(record.Password) - 1);
                crowd.Send(i, net::Ctl_Login, &record, sizeof(record));
            }
            if (error.empty() && !crowd.PumpUntil([&] { return crowd.LoggedIn >= clients; }, 60))
                error = "the logins were not all answered";
            for (int i = 0; i < clients; ++i)
                crowd.At(i).Listens = i >= firstTalker;
            for (int i = 0; i < DeafPlayers; ++i)
                crowd.StopReading(i);

            // The flood, and the talkers' lines meanwhile (each within the text rate).
            const auto start = Clock::now();
            const auto end = start + std::chrono::seconds(FloodSeconds);
            auto nextTalk = start;
            int talker = 0;
            const std::vector<BYTE> list(FloodListBytes, 1);
            std::vector<BYTE> spam(8 + 200, 'F');
            spam.back() = 0;
            long long floodBytes = 0;
            while (error.empty() && Clock::now() < end) {
                if (crowd.Unsent(flooder) < (1u << 20)) {
                    crowd.Send(flooder, net::Wire_PlayerList, list.data(), FloodListBytes);
                    crowd.Send(flooder, net::Wire_LobbyChat, spam.data(), static_cast<DWORD>(spam.size()));
                    floodBytes += FloodListBytes + static_cast<long long>(spam.size());
                }
                if (Clock::now() >= nextTalk) {
                    const std::string text = std::to_string(Clock::now().time_since_epoch().count());
                    std::vector<BYTE> payload(8 + text.size() + 1, 0);
                    std::memcpy(payload.data() + 8, text.data(), text.size());
                    crowd.Send(firstTalker + talker, net::Wire_LobbyChat, payload.data(), static_cast<DWORD>(payload.size()));
                    ++talkLines;
                    talker = (talker + 1) % Talkers;
                    nextTalk += std::chrono::milliseconds(TalkEveryMs / Talkers);
                }
                crowd.Pump(1);
            }
            floodMb = static_cast<double>(floodBytes) / 1e6;
            // Every talker hears every talker's line (his own too).
            expected = static_cast<long long>(talkLines) * Talkers;
            if (error.empty() && !crowd.PumpUntil([&] { return crowd.Deliveries >= expected; }, 30)) {
                error = "the talkers' lines were not all heard";
                std::fprintf(stderr, "flood: %lld of %lld lines heard\n", crowd.Deliveries.load(), expected);
            }
            flooderOpen = crowd.At(flooder).Fd >= 0;
            state.counters["talk_lines"] = talkLines;
            state.counters["talk_deliveries"] = static_cast<double>(crowd.Deliveries);
            state.counters["talk_expected"] = static_cast<double>(expected);
            state.counters["talk_median_ms"] = Percentile(crowd.Latencies, 0.5);
            state.counters["talk_p99_ms"] = Percentile(crowd.Latencies, 0.99);
            state.counters["talkers_closed"] = crowd.Closed.load();
        }
        HubReport report;
        if (!StopForFigures(state, child, error, report))
            return;
        state.counters["flood_MB_sent"] = floodMb;
        state.counters["flooder_still_in"] = flooderOpen ? 1 : 0;
        state.counters["hub_most_waiting_MB"] = static_cast<double>(report.MostQueued) / (1 << 20);
        state.counters["hub_peak_MB"] = report.PeakKb / 1024.0;
        state.counters["hub_cpu_s"] = report.UserSeconds + report.SystemSeconds;
        state.counters["log_closed_over_bound"] = CountLines(log, "over the hub's bound");
        state.counters["log_closed_not_reading"] = CountLines(log, "does not read what it is sent");
        state.counters["log_texts_over_rate"] = CountLines(log, "sends texts faster than");
    }
    state.counters["fd_limit_raised"] = raised ? 1 : 0;
    std::remove(settings.c_str());
    std::remove(accountsFile.c_str());
    std::remove(log.c_str());
    std::remove(CertificateFile().c_str());
    std::remove(KeyFile().c_str());
}
BENCHMARK(BM_HubFlood)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
