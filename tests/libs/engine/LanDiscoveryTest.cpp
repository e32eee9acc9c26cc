// Finding a LAN hub on 127.0.0.1, on ports the test chooses, with the program's clock virtual:
// no hub means waiting out the deadline and then hosting; a hub's beacon is found; answers that
// are short, long, garbage, for another probe, without a port or from an unexpected sender are
// skipped, and the search goes on until a good answer or its deadline.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "libs/engine/LanDiscovery.h"
#include "libs/engine/NetworkLink.h"
#include "platform/Clock.h"

namespace {

namespace net = engine::net;
using boost::asio::ip::udp;

constexpr DWORD WaitMs = 1000;

class LanDiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override { platform::UseVirtualClock(true, 50000); }
    void TearDown() override { platform::UseVirtualClock(false); }

    // A UDP socket of the test on 127.0.0.1 (port 0: the system's choice), never blocking.
    static udp::socket Socket(unsigned short port = 0) {
        udp::socket socket(net::Io(), udp::endpoint(boost::asio::ip::address_v4::loopback(), port));
        socket.non_blocking(true);
        return socket;
    }
    static unsigned short PortOf(const udp::socket& socket) { return socket.local_endpoint().port(); }
    // A datagram for the socket, waiting up to a second of real time for it.
    static bool Receive(udp::socket& socket, std::string& bytes, udp::endpoint& sender) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < end) {
            std::array<char, 64> buffer{};
            boost::system::error_code ec;
            const std::size_t size = socket.receive_from(boost::asio::buffer(buffer), sender, 0, ec);
            if (!ec) {
                bytes.assign(buffer.data(), size);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Polls the search (and the process's beacons) for a few milliseconds of real time, the
    // program's clock standing still.
    static net::LanHubSearch::State Settle(net::LanHubSearch& search) {
        for (int i = 0; i < 20 && search.GetState() == net::LanHubSearch::State::Waiting; ++i) {
            net::PollAll();
            search.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return search.GetState();
    }
    static std::uint64_t NonceOf(const std::string& probe) {
        std::uint64_t nonce = 0;
        for (int i = 0; i < 8; ++i)
            nonce |= static_cast<std::uint64_t>(static_cast<unsigned char>(probe[8 + i])) << (8 * i);
        return nonce;
    }
};

TEST_F(LanDiscoveryTest, NoHubMeansHostingOnceTheWaitIsOverAndNotBefore) {
    // A port nobody listens on: the probes bounce, the search waits on the clock.
    const unsigned short port = PortOf(Socket());
    net::LanHubSearch search("127.0.0.1", port, WaitMs);
    EXPECT_EQ(Settle(search), net::LanHubSearch::State::Waiting);
    platform::AdvanceClock(WaitMs - 1);
    EXPECT_EQ(Settle(search), net::LanHubSearch::State::Waiting) << "a millisecond before the deadline";
    platform::AdvanceClock(1);
    EXPECT_EQ(search.Poll(), net::LanHubSearch::State::NoHub);
    EXPECT_EQ(search.Poll(), net::LanHubSearch::State::NoHub) << "the decision stays";
}

TEST_F(LanDiscoveryTest, HubFoundByItsBeaconWhichAnswersOnlyProbes) {
    const unsigned short port = PortOf(Socket());
    net::LanHubBeacon beacon("127.0.0.1", port, 4321);
    ASSERT_TRUE(beacon.IsOpen());

    // Not probes: a short datagram, garbage of a probe's size, a probe one byte too long.
    udp::socket stranger = Socket();
    const udp::endpoint beaconAt(boost::asio::ip::address_v4::loopback(), port);
    std::string probe = net::LanProbeBytes(77);
    std::string garbage(probe.size(), 'x');
    for (const std::string& bad : {probe.substr(0, 8), garbage, probe + "!"})
        stranger.send_to(boost::asio::buffer(bad), beaconAt);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    beacon.Poll();
    EXPECT_EQ(beacon.Answered(), 0);
    // A probe: the answer echoes its nonce with the hub's port, to the prober alone.
    stranger.send_to(boost::asio::buffer(probe), beaconAt);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    beacon.Poll();
    std::string answer;
    udp::endpoint from;
    ASSERT_TRUE(Receive(stranger, answer, from));
    EXPECT_EQ(answer, net::LanAnswerBytes(77, 4321));
    EXPECT_EQ(from.port(), port);

    // The search finds it before its deadline, on the clock's first millisecond.
    net::LanHubSearch search("127.0.0.1", port, WaitMs);
    ASSERT_EQ(Settle(search), net::LanHubSearch::State::Found);
    EXPECT_EQ(search.HubAddress(), "127.0.0.1");
    EXPECT_EQ(search.HubPort(), 4321u);
    EXPECT_EQ(search.Ignored(), 0);
}

TEST_F(LanDiscoveryTest, BadAnswersAreSkippedAndTheSearchGoesOn) {
    struct Case {
        const char* What;
        // The answer to the probe with that nonce, and whether it comes from the hub's port.
        std::string (*Answer)(std::uint64_t nonce);
        bool FromHubPort;
    };
    const Case cases[] = {
        {"short", [](std::uint64_t n) { return net::LanAnswerBytes(n, 5000).substr(0, 12); }, true},
        {"one byte long", [](std::uint64_t n) { return net::LanAnswerBytes(n, 5000) + "x"; }, true},
        {"empty", [](std::uint64_t) { return std::string(); }, true},
        {"garbage of an answer's size", [](std::uint64_t) { return std::string(net::LanAnswerSize, '\xff'); }, true},
        {"a probe, not an answer", [](std::uint64_t n) { return net::LanProbeBytes(n); }, true},
        {"another probe's nonce", [](std::uint64_t n) { return net::LanAnswerBytes(n + 1, 5000); }, true},
        {"no port", [](std::uint64_t n) { return net::LanAnswerBytes(n, 0); }, true},
        {"from another port of the address", [](std::uint64_t n) { return net::LanAnswerBytes(n, 5000); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        udp::socket hub = Socket();
        udp::socket other = Socket();
        net::LanHubSearch search("127.0.0.1", PortOf(hub), WaitMs);
        std::string probe;
        udp::endpoint prober;
        ASSERT_TRUE(Receive(hub, probe, prober));
        ASSERT_EQ(probe.size(), net::LanProbeSize);
        const std::string bad = c.Answer(NonceOf(probe));
        (c.FromHubPort ? hub : other).send_to(boost::asio::buffer(bad), prober);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(Settle(search), net::LanHubSearch::State::Waiting);
        EXPECT_EQ(search.Ignored(), 1);

        // The search asks again on the clock and takes the good answer that comes after.
        platform::AdvanceClock(net::LanProbeIntervalMs);
        search.Poll();
        ASSERT_TRUE(Receive(hub, probe, prober)) << "asked again";
        hub.send_to(boost::asio::buffer(net::LanAnswerBytes(NonceOf(probe), 5000)), prober);
        ASSERT_EQ(Settle(search), net::LanHubSearch::State::Found);
        EXPECT_EQ(search.HubPort(), 5000u);
    }
}

TEST_F(LanDiscoveryTest, ExpectedSenders) {
    struct Case {
        const char* Target;
        const char* Sender;
        bool Expected;
    };
    for (const Case& c : {Case{"127.0.0.1", "127.0.0.1", true}, Case{"127.0.0.1", "127.0.0.2", false},
                          Case{"192.168.1.20", "192.168.1.21", false}, Case{"255.255.255.255", "192.168.1.21", true},
                          Case{"255.255.255.255", "10.1.2.3", true}, Case{"255.255.255.255", "172.20.0.9", true},
                          Case{"255.255.255.255", "172.32.0.9", false}, Case{"255.255.255.255", "8.8.8.8", false},
                          Case{"192.168.1.255", "192.168.1.7", true}}) {
        EXPECT_EQ(net::IsExpectedLanSender(boost::asio::ip::make_address(c.Target), boost::asio::ip::make_address(c.Sender)),
                  c.Expected)
            << c.Target << " answered by " << c.Sender;
    }
}

} // namespace
