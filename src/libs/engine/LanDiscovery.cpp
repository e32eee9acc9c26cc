#include "libs/engine/LanDiscovery.h"

#include <array>
#include <cstring>
#include <random>

#include "libs/engine/NetworkLink.h"
#include "platform/Clock.h"

namespace engine::net {

namespace {

constexpr char ProbeMagic[8] = {'V', 'X', 'L', 'A', 'N', 'Q', '0', '1'};
constexpr char AnswerMagic[8] = {'V', 'X', 'L', 'A', 'N', 'A', '0', '1'};

std::uint64_t NowMs() {
    return platform::ClockMicros() / 1000;
}

void PutNonce(std::string& out, std::uint64_t nonce) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((nonce >> (8 * i)) & 0xFF));
}

std::uint64_t GetNonce(const unsigned char* bytes) {
    std::uint64_t nonce = 0;
    for (int i = 0; i < 8; ++i)
        nonce |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return nonce;
}

bool IsPrivateV4(const boost::asio::ip::address_v4& a) {
    const auto b = a.to_bytes();
    return a.is_loopback() || b[0] == 10 || (b[0] == 172 && (b[1] & 0xF0) == 16) || (b[0] == 192 && b[1] == 168) ||
           (b[0] == 169 && b[1] == 254);
}

// A socket of the process's I/O context that never blocks; false (logged) when it cannot open.
bool OpenUdp(udp::socket& socket, const udp::endpoint& local, bool broadcast, const char* what) {
    boost::system::error_code ec;
    socket.open(udp::v4(), ec);
    if (!ec && broadcast)
        socket.set_option(boost::asio::socket_base::broadcast(true), ec);
    if (!ec)
        socket.bind(local, ec);
    if (!ec)
        socket.non_blocking(true, ec);
    if (ec) {
        Log("network: cannot open the %s socket at port %u: %s\n", what, static_cast<unsigned>(local.port()),
            ec.message().c_str());
        socket.close(ec);
        return false;
    }
    return true;
}

} // namespace

std::string LanProbeBytes(std::uint64_t nonce) {
    std::string out(ProbeMagic, sizeof(ProbeMagic));
    PutNonce(out, nonce);
    out.append(2, '\0');
    return out;
}

std::string LanAnswerBytes(std::uint64_t nonce, unsigned short port) {
    std::string out(AnswerMagic, sizeof(AnswerMagic));
    PutNonce(out, nonce);
    out.push_back(static_cast<char>(port >> 8));
    out.push_back(static_cast<char>(port & 0xFF));
    return out;
}

bool IsExpectedLanSender(const boost::asio::ip::address& target, const boost::asio::ip::address& sender) {
    if (!target.is_v4() || !sender.is_v4())
        return false;
    const auto to = target.to_v4();
    const auto from = sender.to_v4();
    const bool broadcast = to == boost::asio::ip::address_v4::broadcast() || to.to_bytes()[3] == 255;
    if (!broadcast)
        return from == to;
    return IsPrivateV4(from);
}

// ---------------------------------------------------------------------------------------
// The searching machine

LanHubSearch::LanHubSearch(const std::string& broadcast, DWORD port, DWORD waitMs)
    : m_Socket(Io()), m_WaitMs(waitMs) {
    m_StartMs = NowMs();
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(broadcast, ec);
    if (ec || !address.is_v4() || port == 0 || port > 65535) {
        Log("network: no LAN discovery at \"%s\" port %u\n", broadcast.c_str(), static_cast<unsigned>(port));
        m_State = State::NoHub;
        return;
    }
    m_Target = udp::endpoint(address, static_cast<unsigned short>(port));
    const auto local = address.to_v4().is_loopback() ? boost::asio::ip::address_v4::loopback() : boost::asio::ip::address_v4::any();
    if (!OpenUdp(m_Socket, udp::endpoint(local, 0), !address.to_v4().is_loopback(), "LAN search")) {
        m_State = State::NoHub;
        return;
    }
    std::random_device random;
    m_Nonce = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    SendProbe();
}

LanHubSearch::~LanHubSearch() {
    boost::system::error_code ec;
    m_Socket.close(ec);
}

void LanHubSearch::SendProbe() {
    const std::string probe = LanProbeBytes(m_Nonce);
    boost::system::error_code ec;
    m_Socket.send_to(boost::asio::buffer(probe), m_Target, 0, ec);
    if (ec)
        Log("network: the LAN probe to %s was not sent: %s\n", m_Target.address().to_string().c_str(), ec.message().c_str());
    m_LastProbeMs = NowMs();
}

LanHubSearch::State LanHubSearch::Poll() {
    if (m_State != State::Waiting)
        return m_State;
    for (;;) {
        // One byte more than an answer, so that a longer datagram shows as too long.
        std::array<unsigned char, LanAnswerSize + 1> buffer{};
        udp::endpoint sender;
        boost::system::error_code ec;
        const std::size_t size = m_Socket.receive_from(boost::asio::buffer(buffer), sender, 0, ec);
        if (ec == boost::asio::error::would_block || ec == boost::asio::error::try_again)
            break;
        if (ec) {
            // An earlier probe's port unreachable and the like: nothing to read from it.
            if (ec == boost::asio::error::connection_refused)
                continue;
            Log("network: the LAN search stops reading: %s\n", ec.message().c_str());
            break;
        }
        const char* why = nullptr;
        unsigned short port = 0;
        if (size != LanAnswerSize || std::memcmp(buffer.data(), AnswerMagic, sizeof(AnswerMagic)) != 0)
            why = "not an answer";
        else if (GetNonce(buffer.data() + 8) != m_Nonce)
            why = "another probe's answer";
        else if (sender.port() != m_Target.port() || !IsExpectedLanSender(m_Target.address(), sender.address()))
            why = "an unexpected sender";
        else if ((port = static_cast<unsigned short>((buffer[16] << 8) | buffer[17])) == 0)
            why = "no port";
        if (why) {
            ++m_Ignored;
            Log("network: ignored a LAN datagram of %u bytes from %s port %u: %s\n", static_cast<unsigned>(size),
                sender.address().to_string().c_str(), static_cast<unsigned>(sender.port()), why);
            continue;
        }
        m_HubAddress = sender.address().to_string();
        m_HubPort = port;
        m_State = State::Found;
        Log("network: found the LAN hub at %s port %u\n", m_HubAddress.c_str(), static_cast<unsigned>(port));
        return m_State;
    }
    const std::uint64_t now = NowMs();
    if (now - m_StartMs >= m_WaitMs) {
        m_State = State::NoHub;
        Log("network: no LAN hub answered; this machine hosts\n");
    } else if (now - m_LastProbeMs >= LanProbeIntervalMs) {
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
    if (ec || !ip.is_v4() || discoveryPort == 0 || discoveryPort > 65535 || hubPort == 0 || hubPort > 65535) {
        Log("network: no LAN answers at \"%s\" port %u\n", address.c_str(), static_cast<unsigned>(discoveryPort));
        return;
    }
    if (!OpenUdp(m_Socket, udp::endpoint(ip, static_cast<unsigned short>(discoveryPort)), false, "LAN hub"))
        return;
    RegisterPoller(this, [this] { Poll(); });
}

LanHubBeacon::~LanHubBeacon() {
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
        if (ec)
            continue;
        if (size != LanProbeSize || std::memcmp(buffer.data(), ProbeMagic, sizeof(ProbeMagic)) != 0) {
            Log("network: ignored a LAN datagram of %u bytes from %s port %u: not a probe\n", static_cast<unsigned>(size),
                sender.address().to_string().c_str(), static_cast<unsigned>(sender.port()));
            continue;
        }
        // The answer is no bigger than the probe, and goes only where the probe came from.
        const std::string answer = LanAnswerBytes(GetNonce(buffer.data() + 8), m_HubPort);
        m_Socket.send_to(boost::asio::buffer(answer), sender, 0, ec);
        if (!ec)
            ++m_Answered;
    }
}

} // namespace engine::net
