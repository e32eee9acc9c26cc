/*
 * Builds, checks and exchanges the small UDP datagrams by which a searching machine and a hub find
 * each other. The free functions at the top encode, parse and vet datagrams, and both classes use
 * them, so the two ends agree on the layout. A search opens its socket and sends its first probes
 * in the constructor; after that it moves only when Poll is called, which feeds what arrived to
 * OnDatagram and then looks at the deadline and the next resend. Found and NoHub are final states.
 * The beacon registers its own poller and keeps nothing about the searchers it answers.
 */
#include "libs/engine/LanDiscovery.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

#include "libs/engine/NetworkLink.h"
#include "platform/Clock.h"

namespace engine::net {

namespace {

// Probes and answers have the same length, so the sixth byte, Q or A, is what tells them apart.
constexpr char ProbeMagic[8] = {'V', 'X', 'L', 'A', 'N', 'Q', '0', '1'};
constexpr char AnswerMagic[8] = {'V', 'X', 'L', 'A', 'N', 'A', '0', '1'};

std::uint64_t NowMs() {
    return platform::ClockMicros() / 1000;
}

// Writes the low byte first by shifting, so the bytes do not depend on the machine's own byte
// order: 0x0102 goes out as 02 01 and six zeros.
void PutNonce(std::string& out, std::uint64_t nonce) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((nonce >> (8 * i)) & 0xFF));
}

// Reads exactly eight bytes without a check of its own; the caller must have verified the size.
std::uint64_t GetNonce(const unsigned char* bytes) {
    std::uint64_t nonce = 0;
    // The cast comes before the shift because a plain byte would be promoted to int, too narrow
    // for shifts up to 56.
    for (int i = 0; i < 8; ++i)
        nonce |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return nonce;
}

// The mask keeps the high four bits of the second byte, which gives 172.16 to 172.31: 20 & 0xF0 is
// 16 and passes, 32 & 0xF0 is 32 and does not.
bool IsPrivateV4(const boost::asio::ip::address_v4& a) {
    const auto b = a.to_bytes();
    return a.is_loopback() || b[0] == 10 || (b[0] == 172 && (b[1] & 0xF0) == 16) || (b[0] == 192 && b[1] == 168) ||
           (b[0] == 169 && b[1] == 254);
}

// A socket of the process's I/O context that never blocks; false (logged) when it cannot open.
bool OpenUdp(udp::socket& socket, const udp::endpoint& local, bool broadcast, const char* what, bool quiet = false) {
    // Each step runs only while ec is clear, so the first failure is the one that gets logged.
    boost::system::error_code ec;
    socket.open(udp::v4(), ec);
    if (!ec && broadcast)
        socket.set_option(boost::asio::socket_base::broadcast(true), ec);
    if (!ec)
        socket.bind(local, ec);
    if (!ec)
        socket.non_blocking(true, ec);
    if (ec) {
        if (!quiet)
            Log("network: cannot open the %s socket at port %u: %s\n", what, static_cast<unsigned>(local.port()),
                ec.message().c_str());
        // Closing overwrites ec, so it has to follow the log. It also leaves the socket closed,
        // ready for the caller to try another port with it.
        socket.close(ec);
        return false;
    }
    return true;
}

// Opens the socket on the first discovery port from first that is free at the address; the
// port taken, or 0 when none was.
unsigned short OpenOnDiscoveryPort(udp::socket& socket, const boost::asio::ip::address& local, DWORD first, bool broadcast,
                                   const char* what) {
    // The bound is tested before the narrowing cast: from 65534 it tries 65534 and 65535 and stops
    // instead of wrapping to port 0. Failures are quiet because a taken port is expected when
    // several copies run.
    for (DWORD i = 0; i < LanDiscoveryPorts && first + i <= 65535; ++i)
        if (OpenUdp(socket, udp::endpoint(local, static_cast<unsigned short>(first + i)), broadcast, what, true))
            return static_cast<unsigned short>(first + i);
    return 0;
}

} // namespace

std::string LanProbeBytes(std::uint64_t nonce) {
    std::string out(ProbeMagic, sizeof(ProbeMagic));
    PutNonce(out, nonce);
    // Fills the probe up to LanProbeSize; ReadLanDatagram does not look at these two bytes in a
    // probe.
    out.append(2, '\0');
    return out;
}

std::string LanAnswerBytes(std::uint64_t nonce, unsigned short port) {
    std::string out(AnswerMagic, sizeof(AnswerMagic));
    PutNonce(out, nonce);
    // The port goes high byte first, unlike the nonce: 28900 is 0x70E4 and is sent as 70 E4.
    out.push_back(static_cast<char>(port >> 8));
    out.push_back(static_cast<char>(port & 0xFF));
    return out;
}

LanDatagram ReadLanDatagram(const unsigned char* bytes, std::size_t size) {
    LanDatagram datagram;
    // The size and the pointer are tested first, so memcmp and the fixed offsets below stay inside
    // the buffer.
    const bool probe = size == LanProbeSize && bytes && std::memcmp(bytes, ProbeMagic, sizeof(ProbeMagic)) == 0;
    const bool answer = size == LanAnswerSize && bytes && std::memcmp(bytes, AnswerMagic, sizeof(AnswerMagic)) == 0;
    if (!probe && !answer) {
        datagram.Why = "not a probe or an answer";
        return datagram;
    }
    // Set before the port is checked, so an answer rejected for port 0 still carries its nonce
    // while its Type stays None.
    datagram.Nonce = GetNonce(bytes + 8);
    if (probe) {
        datagram.Type = LanDatagram::Kind::Probe;
        return datagram;
    }
    datagram.Port = static_cast<unsigned short>((bytes[16] << 8) | bytes[17]);
    if (datagram.Port == 0) {
        datagram.Why = "no port";
        return datagram;
    }
    datagram.Type = LanDatagram::Kind::Answer;
    return datagram;
}

bool IsExpectedLanSender(const boost::asio::ip::address& target, const boost::asio::ip::address& sender) {
    if (!target.is_v4() || !sender.is_v4())
        return false;
    const auto to = target.to_v4();
    const auto from = sender.to_v4();
    const bool broadcast = to == boost::asio::ip::address_v4::broadcast() || to.to_bytes()[3] == 255;
    if (!broadcast)
        return from == to;
    // After a broadcast the replier's address cannot be known beforehand, so only its range is
    // checked.
    return IsPrivateV4(from);
}

// ---------------------------------------------------------------------------------------
// The searching machine

LanHubSearch::LanHubSearch(const std::string& broadcast, DWORD port, DWORD waitMs, std::uint64_t nonce)
    : m_Socket(Io()), m_WaitMs(waitMs) {
    m_StartMs = NowMs();
    m_DeadlineMs = m_StartMs + waitMs;
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(broadcast, ec);
    // Only a numeric IPv4 address passes; names are not resolved. A refused search has no socket
    // and a LocalPort of 0, and Poll just returns NoHub.
    if (ec || !address.is_v4() || port == 0 || port > 65535) {
        Log("network: no LAN discovery at \"%s\" port %u\n", broadcast.c_str(), static_cast<unsigned>(port));
        m_State = State::NoHub;
        return;
    }
    m_Target = udp::endpoint(address, static_cast<unsigned short>(port));
    // A loopback target binds to loopback and needs no broadcast permission; any other target
    // listens on all interfaces.
    const bool loopback = address.to_v4().is_loopback();
    const boost::asio::ip::address local =
        loopback ? boost::asio::ip::address_v4::loopback() : boost::asio::ip::address_v4::any();
    // On a discovery port it hears the other searchers; with all of them taken it still hears
    // the answers to its own probes.
    m_LocalPort = OpenOnDiscoveryPort(m_Socket, local, port, !loopback, "LAN search");
    if (!m_LocalPort) {
        if (!OpenUdp(m_Socket, udp::endpoint(local, 0), !loopback, "LAN search")) {
            m_State = State::NoHub;
            return;
        }
        // Binding to port 0 lets the system choose, so the real port must be asked for. OnDatagram
        // needs it to recognise this search's own probes.
        m_LocalPort = m_Socket.local_endpoint(ec).port();
        Log("network: every LAN discovery port is taken here; searching from port %u\n", static_cast<unsigned>(m_LocalPort));
    }
    // Zero means "draw one", so a caller cannot ask for a nonce of 0.
    if (nonce) {
        m_Nonce = nonce;
    } else {
        std::random_device random;
        // random_device yields 32 bits a call, so two draws fill the upper and lower halves.
        m_Nonce = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    }
    SendProbe();
}

LanHubSearch::~LanHubSearch() {
    boost::system::error_code ec;
    m_Socket.close(ec);
}

void LanHubSearch::SendProbeTo(const udp::endpoint& to) {
    const std::string probe = LanProbeBytes(m_Nonce);
    boost::system::error_code ec;
    m_Socket.send_to(boost::asio::buffer(probe), to, 0, ec);
    // A refusal only reports that an earlier probe met a port with no listener, which is normal
    // when some discovery ports are unused.
    if (ec && ec != boost::asio::error::connection_refused)
        Log("network: the LAN probe to %s port %u was not sent: %s\n", to.address().to_string().c_str(),
            static_cast<unsigned>(to.port()), ec.message().c_str());
}

void LanHubSearch::SendProbe() {
    for (DWORD i = 0; i < LanDiscoveryPorts && m_Target.port() + i <= 65535; ++i)
        SendProbeTo(udp::endpoint(m_Target.address(), static_cast<unsigned short>(m_Target.port() + i)));
    // Noted even when sends failed, so a failing network is tried again at the probe interval and
    // not on every poll.
    m_LastProbeMs = NowMs();
}

bool LanHubSearch::FromDiscoveryPort(const udp::endpoint& sender) const {
    // The lower bound is tested first, so the difference is not negative when cast. From base port
    // 28901, senders at 28901 to 28904 pass.
    return sender.port() >= m_Target.port() && static_cast<DWORD>(sender.port() - m_Target.port()) < LanDiscoveryPorts &&
           IsExpectedLanSender(m_Target.address(), sender.address());
}

// Datagrams that are dealt with return early; whatever reaches the end is counted as ignored and
// logged with why.
void LanHubSearch::OnDatagram(const unsigned char* bytes, std::size_t size, const udp::endpoint& sender, int& replies) {
    const LanDatagram datagram = ReadLanDatagram(bytes, size);
    const char* why = datagram.Why;
    if (datagram.Type == LanDatagram::Kind::Answer) {
        if (datagram.Nonce != m_Nonce)
            why = "another probe's answer";
        else if (!FromDiscoveryPort(sender))
            why = "an unexpected sender";
        else {
            // The address is the datagram's sender, while the TCP port is the one named inside it.
            // An answer is taken even after yielding, which is how a yielded search joins the
            // other machine's hub.
            m_HubAddress = sender.address().to_string();
            m_HubPort = datagram.Port;
            m_State = State::Found;
            Log("network: found the LAN hub at %s port %u\n", m_HubAddress.c_str(), static_cast<unsigned>(m_HubPort));
            return;
        }
    } else if (datagram.Type == LanDatagram::Kind::Probe) {
        // Another searcher's probe, or its answer to ours; our own comes back on a broadcast.
        if (!IsExpectedLanSender(m_Target.address(), sender.address()))
            why = "an unexpected sender";
        else if (datagram.Nonce == m_Nonce && sender.port() == m_LocalPort)
            return;
        else if (datagram.Nonce == m_Nonce)
            why = "a probe with this machine's nonce";
        else if (datagram.Nonce > m_Nonce) {
            // Logged the first time only, though each higher probe can still move the deadline.
            if (!m_Yielded)
                Log("network: a LAN machine at %s port %u searches too and goes first; waiting for its hub\n",
                    sender.address().to_string().c_str(), static_cast<unsigned>(sender.port()));
            m_Yielded = true;
            const std::uint64_t now = NowMs();
            // With a 2000 ms wait and the 10000 ms limit, a probe heard at 1500 moves the deadline
            // to 3500, and one heard at 9000 moves it to 10000, not 11000. The outer max keeps the
            // deadline from ever moving earlier.
            m_DeadlineMs = std::max(m_DeadlineMs, std::min(now + m_WaitMs, m_StartMs + LanSearchLimitMs));
            return;
        } else {
            // A lower searcher learns of this one from the answer, wherever it listens; one
            // answer for each probe read, and only a few a poll.
            if (replies < 16) {
                ++replies;
                // The lower searcher yields when it reads this and sends nothing back, so the two
                // do not bounce probes between them.
                SendProbeTo(sender);
            }
            return;
        }
    }
    ++m_Ignored;
    Log("network: ignored a LAN datagram of %u bytes from %s port %u: %s\n", static_cast<unsigned>(size),
        sender.address().to_string().c_str(), static_cast<unsigned>(sender.port()), why);
}

LanHubSearch::State LanHubSearch::Poll() {
    if (m_State != State::Waiting)
        return m_State;
    int replies = 0;
    // A bounded number of datagrams a poll, so that a flood cannot hold the frame.
    for (int read = 0; read < 64; ++read) {
        // One byte more than the longest datagram, so that a longer one shows as too long.
        std::array<unsigned char, LanAnswerSize + 1> buffer{};
        udp::endpoint sender;
        boost::system::error_code ec;
        const std::size_t size = m_Socket.receive_from(boost::asio::buffer(buffer), sender, 0, ec);
        // The queue is empty, the usual end of a poll's reading.
        if (ec == boost::asio::error::would_block || ec == boost::asio::error::try_again)
            break;
        if (ec) {
            // An earlier probe's port unreachable and the like: nothing to read from it.
            if (ec == boost::asio::error::connection_refused)
                continue;
            // Reading stops for this poll only; the deadline and resend below still run, so the
            // search can end.
            Log("network: the LAN search stops reading: %s\n", ec.message().c_str());
            break;
        }
        OnDatagram(buffer.data(), size, sender, replies);
        if (m_State != State::Waiting)
            return m_State;
    }
    // The deadline is checked after reading, so an answer already queued wins even when the poll
    // comes late.
    const std::uint64_t now = NowMs();
    if (now >= m_DeadlineMs) {
        m_State = State::NoHub;
        Log(m_Yielded ? "network: the LAN machine this one waited for did not host in time; this machine hosts\n"
                      : "network: no LAN hub answered; this machine hosts\n");
    } else if (now - m_LastProbeMs >= LanProbeIntervalMs) {
        // Probing goes on after yielding too, because a beacon speaks only when probed.
        SendProbe();
    }
    return m_State;
}

// ---------------------------------------------------------------------------------------
// The hub

LanHubBeacon::LanHubBeacon(const std::string& address, DWORD discoveryPort, DWORD hubPort)
    : m_Socket(Io()), m_HubPort(static_cast<unsigned short>(hubPort)) {
    boost::system::error_code ec;
    const auto ip = boost::asio::ip::make_address(address.empty() ? "0.0.0.0" : address, ec);
    // On a bad argument the socket stays closed and no poller is registered. This also keeps a hub
    // port that the initializer cut to 16 bits from being sent.
    if (ec || !ip.is_v4() || discoveryPort == 0 || discoveryPort > 65535 || hubPort == 0 || hubPort > 65535) {
        Log("network: no LAN answers at \"%s\" port %u\n", address.c_str(), static_cast<unsigned>(discoveryPort));
        return;
    }
    // No broadcast permission is needed, since answers go to single senders.
    m_LocalPort = OpenOnDiscoveryPort(m_Socket, ip, discoveryPort, false, "LAN hub");
    if (!m_LocalPort) {
        Log("network: no LAN answers: the discovery ports from %u are all taken\n", static_cast<unsigned>(discoveryPort));
        return;
    }
    // Comes last, once the socket is ready. The callback holds this, so the beacon must stay where
    // it is until its destructor unregisters it.
    RegisterPoller(this, [this] { Poll(); });
}

LanHubBeacon::~LanHubBeacon() {
    // Done before the socket closes, so no poll runs on a beacon being torn down.
    UnregisterPoller(this);
    boost::system::error_code ec;
    m_Socket.close(ec);
}

void LanHubBeacon::Poll() {
    if (!m_Socket.is_open())
        return;
    // A few probes a poll at most, so that a flood cannot hold the frame.
    for (int i = 0; i < 16; ++i) {
        std::array<unsigned char, LanProbeSize + 1> buffer{};
        udp::endpoint sender;
        boost::system::error_code ec;
        const std::size_t size = m_Socket.receive_from(boost::asio::buffer(buffer), sender, 0, ec);
        if (ec == boost::asio::error::would_block || ec == boost::asio::error::try_again)
            return;
        // A failed read uses up one of the 16 turns, so a lasting error cannot loop forever.
        if (ec)
            continue;
        const LanDatagram probe = ReadLanDatagram(buffer.data(), size);
        if (probe.Type != LanDatagram::Kind::Probe) {
            Log("network: ignored a LAN datagram of %u bytes from %s port %u: not a probe\n", static_cast<unsigned>(size),
                sender.address().to_string().c_str(), static_cast<unsigned>(sender.port()));
            continue;
        }
        // The answer is no bigger than the probe, and goes only where the probe came from.
        const std::string answer = LanAnswerBytes(probe.Nonce, m_HubPort);
        m_Socket.send_to(boost::asio::buffer(answer), sender, 0, ec);
        // Counts answers the socket accepted for sending, not answers received.
        if (!ec)
            ++m_Answered;
    }
}

} // namespace engine::net
