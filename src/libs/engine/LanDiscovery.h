#pragma once
// Finding the hub of a LAN session. A machine that wants to play sends a probe (a datagram
// with a random nonce) to the LAN's broadcast address on the discovery port and listens for an
// answer until its deadline on the program's clock; the hub answers with the nonce and the TCP
// port it listens on. No answer by the deadline: this machine becomes the hub.
//
// An answer counts only when it is exactly an answer's size, carries our magic and the probe's
// nonce, names a port, and comes from the discovery port of the address the probe went to (any
// private, link-local or loopback address for a broadcast). Anything else is skipped and logged.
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

constexpr std::size_t LanProbeSize = 18;  // magic (8), nonce (8), two zero bytes: as long as the answer
constexpr std::size_t LanAnswerSize = 18; // magic (8), nonce (8), port (2, network order)

// The probe and answer bytes (exposed for the tests' hostile peers).
std::string LanProbeBytes(std::uint64_t nonce);
std::string LanAnswerBytes(std::uint64_t nonce, unsigned short port);

// Whether an answer from that sender can answer a probe sent to target.
bool IsExpectedLanSender(const boost::asio::ip::address& target, const boost::asio::ip::address& sender);

class LanHubSearch {
public:
    enum class State { Waiting, Found, NoHub };

    // Opens the socket and sends the first probe; a socket that cannot be opened ends the
    // search at once with NoHub (logged).
    LanHubSearch(const std::string& broadcast, DWORD port, DWORD waitMs = LanDiscoveryWaitMs);
    LanHubSearch(const LanHubSearch&) = delete;
    LanHubSearch& operator=(const LanHubSearch&) = delete;
    ~LanHubSearch();

    // Reads what arrived without blocking, asks again when due and ends the wait at its deadline.
    State Poll();
    State GetState() const { return m_State; }
    // The hub found: its address and TCP port.
    const std::string& HubAddress() const { return m_HubAddress; }
    DWORD HubPort() const { return m_HubPort; }
    // Answers skipped as not ours.
    int Ignored() const { return m_Ignored; }

private:
    void SendProbe();

    udp::socket m_Socket;
    udp::endpoint m_Target;
    std::uint64_t m_Nonce = 0;
    State m_State = State::Waiting;
    std::uint64_t m_StartMs = 0;
    std::uint64_t m_LastProbeMs = 0;
    DWORD m_WaitMs;
    std::string m_HubAddress;
    DWORD m_HubPort = 0;
    int m_Ignored = 0;
};

// The hub's side: answers probes on the discovery port with the TCP port it listens on. It polls
// itself with the process's other connections.
class LanHubBeacon {
public:
    LanHubBeacon(const std::string& address, DWORD discoveryPort, DWORD hubPort);
    LanHubBeacon(const LanHubBeacon&) = delete;
    LanHubBeacon& operator=(const LanHubBeacon&) = delete;
    ~LanHubBeacon();

    bool IsOpen() const { return m_Socket.is_open(); }
    void Poll();
    int Answered() const { return m_Answered; }

private:
    udp::socket m_Socket;
    unsigned short m_HubPort;
    int m_Answered = 0;
};

} // namespace engine::net
