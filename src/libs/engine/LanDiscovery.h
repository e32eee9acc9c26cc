#pragma once
// Finding the hub of a LAN session. A machine that wants to play sends a probe (a datagram
// with a random nonce) to the LAN's broadcast address on the discovery ports and listens for an
// answer until its deadline on the program's clock; the hub answers with the nonce and the TCP
// port it listens on. No answer by the deadline: this machine becomes the hub.
//
// Machines that search at the same time settle on one hub: each listens on a discovery port
// while it searches, and one that hears a probe with a higher nonce than its own yields. It
// will not host while it keeps hearing the higher searcher, waits for that machine's hub
// (each time it hears of it, up to another full wait, and never past LanSearchLimitMs in all)
// and joins it. A searcher that hears a lower probe answers the prober with its own probe, so
// that a machine which could not take a discovery port still learns of it. The highest nonce
// hears of nobody higher and hosts at its deadline; the others find its hub.
//
// The discovery ports are LanDiscoveryPorts consecutive ports from the one set, so that several
// copies of the program on one computer each listen on one; probes go to them all.
//
// An answer counts only when it is exactly an answer's size, carries our magic and the probe's
// nonce, names a port, and comes from a discovery port of the address the probe went to (any
// private, link-local or loopback address for a broadcast); a probe counts only from such an
// address. Anything else is skipped and logged.
// boost.asio uses std::exchange without including <utility> itself.
#include <utility>
#include <boost/asio.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/WinTypes.h"

namespace engine::net {

using boost::asio::ip::udp;

constexpr DWORD LanDefaultDiscoveryPort = 28901;
constexpr const char* LanDefaultBroadcast = "255.255.255.255";
// How long a machine listens for a hub's answer, and how often it asks again meanwhile.
constexpr DWORD LanDiscoveryWaitMs = 2000;
constexpr DWORD LanProbeIntervalMs = 500;
// A searcher that keeps hearing of a higher one hosts after this long in all, so that a machine
// that never hosts (or a peer that only claims to search) cannot hold it forever.
constexpr DWORD LanSearchLimitMs = 5 * LanDiscoveryWaitMs;
// The discovery ports: the one set and the ones after it.
constexpr DWORD LanDiscoveryPorts = 4;

constexpr std::size_t LanProbeSize = 18;  // magic (8), nonce (8), two zero bytes: as long as the answer
constexpr std::size_t LanAnswerSize = 18; // magic (8), nonce (8), port (2, network order)

// The probe and answer bytes (exposed for the tests' hostile peers).
std::string LanProbeBytes(std::uint64_t nonce);
std::string LanAnswerBytes(std::uint64_t nonce, unsigned short port);

// One discovery datagram as read: a probe or an answer of exactly its size with its magic, an
// answer naming a port; anything else is None, with why.
struct LanDatagram {
    enum class Kind { None, Probe, Answer };
    Kind Type = Kind::None;
    std::uint64_t Nonce = 0;
    unsigned short Port = 0; // an answer's hub port
    const char* Why = "";
};
LanDatagram ReadLanDatagram(const unsigned char* bytes, std::size_t size);

// Whether an answer from that sender can answer a probe sent to target.
bool IsExpectedLanSender(const boost::asio::ip::address& target, const boost::asio::ip::address& sender);

class LanHubSearch {
public:
    enum class State { Waiting, Found, NoHub };

    // Opens the socket (on the first free discovery port, else on any port) and sends the first
    // probe; a socket that cannot be opened ends the search at once with NoHub (logged). The
    // nonce is random unless given (tests).
    LanHubSearch(const std::string& broadcast, DWORD port, DWORD waitMs = LanDiscoveryWaitMs, std::uint64_t nonce = 0);
    LanHubSearch(const LanHubSearch&) = delete;
    LanHubSearch& operator=(const LanHubSearch&) = delete;
    ~LanHubSearch();

    // Reads what arrived without blocking, asks again when due and ends the wait at its deadline.
    State Poll();
    State GetState() const { return m_State; }
    // The hub found: its address and TCP port.
    const std::string& HubAddress() const { return m_HubAddress; }
    DWORD HubPort() const { return m_HubPort; }
    // Datagrams skipped as not ours.
    int Ignored() const { return m_Ignored; }
    // Whether it heard of a searcher with a higher nonce, and so will not host unless that one
    // fails to.
    bool Yielded() const { return m_Yielded; }
    std::uint64_t Nonce() const { return m_Nonce; }
    // The port it listens on (0 when it has no socket).
    unsigned short LocalPort() const { return m_LocalPort; }

private:
    void SendProbe();
    void SendProbeTo(const udp::endpoint& to);
    // What one datagram from that sender tells the search.
    void OnDatagram(const unsigned char* bytes, std::size_t size, const udp::endpoint& sender, int& replies);
    bool FromDiscoveryPort(const udp::endpoint& sender) const;

    udp::socket m_Socket;
    udp::endpoint m_Target;
    std::uint64_t m_Nonce = 0;
    State m_State = State::Waiting;
    std::uint64_t m_StartMs = 0;
    std::uint64_t m_DeadlineMs = 0;
    std::uint64_t m_LastProbeMs = 0;
    DWORD m_WaitMs;
    unsigned short m_LocalPort = 0;
    bool m_Yielded = false;
    std::string m_HubAddress;
    DWORD m_HubPort = 0;
    int m_Ignored = 0;
};

// The hub's side: answers probes on the first free discovery port with the TCP port it listens
// on. It polls itself with the process's other connections.
class LanHubBeacon {
public:
    LanHubBeacon(const std::string& address, DWORD discoveryPort, DWORD hubPort);
    LanHubBeacon(const LanHubBeacon&) = delete;
    LanHubBeacon& operator=(const LanHubBeacon&) = delete;
    ~LanHubBeacon();

    bool IsOpen() const { return m_Socket.is_open(); }
    unsigned short LocalPort() const { return m_LocalPort; }
    void Poll();
    int Answered() const { return m_Answered; }

private:
    udp::socket m_Socket;
    unsigned short m_HubPort;
    unsigned short m_LocalPort = 0;
    int m_Answered = 0;
};

} // namespace engine::net
