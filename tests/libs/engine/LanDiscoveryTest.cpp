// Finding a LAN hub on 127.0.0.1, on ports the test chooses, with the program's clock virtual:
// no hub means waiting out the deadline and then hosting; a hub's beacon is found; answers that
// are short, long, garbage, for another probe, without a port or from an unexpected sender are
// skipped, and the search goes on until a good answer or its deadline. Machines that search at
// the same time end with exactly one hub, which the others join.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/RegEntry.h"
#include "libs/engine/ConnectionsLeft.h"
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
    void TearDown() override {
        ExpectNoConnectionLeft();
        platform::UseVirtualClock(false);
    }

    // A UDP socket of the test on 127.0.0.1 (port 0: the system's choice), never blocking.
    static udp::socket Socket(unsigned short port = 0) {
        udp::socket socket(net::Io(), udp::endpoint(boost::asio::ip::address_v4::loopback(), port));
        socket.non_blocking(true);
        return socket;
    }
    static unsigned short PortOf(const udp::socket& socket) { return socket.local_endpoint().port(); }
    // A datagram for the socket if one is there.
    static bool TryReceive(udp::socket& socket, std::string& bytes, udp::endpoint& sender) {
        std::array<char, 64> buffer{};
        boost::system::error_code ec;
        const std::size_t size = socket.receive_from(boost::asio::buffer(buffer), sender, 0, ec);
        if (ec)
            return false;
        bytes.assign(buffer.data(), size);
        return true;
    }
    // A datagram for the socket, waiting up to a second of real time (scaled) for it.
    static bool Receive(udp::socket& socket, std::string& bytes, udp::endpoint& sender) {
        return PollUntil([&] { return TryReceive(socket, bytes, sender); });
    }
    // Polls the search (and the process's beacons) for a few milliseconds of real time, the
    // program's clock standing still: what a search that should stay waiting sees.
    static net::LanHubSearch::State Settle(net::LanHubSearch& search) {
        for (int i = 0; i < 20 && search.GetState() == net::LanHubSearch::State::Waiting; ++i) {
            net::PollAll();
            search.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return search.GetState();
    }
    // Polls the search (and the process's beacons), the program's clock standing still, until
    // it decides or a second of real time (scaled) has gone: a loaded machine may hand a
    // datagram over late.
    static net::LanHubSearch::State Decide(net::LanHubSearch& search) {
        PollUntil([&] {
            net::PollAll();
            return search.Poll() != net::LanHubSearch::State::Waiting;
        });
        return search.GetState();
    }
    // Calls the step until it answers true or a second of real time (scaled) has gone.
    template <class F>
    static bool PollUntil(F step) {
        const auto end = std::chrono::steady_clock::now() + vxtest::WallLimit(std::chrono::seconds(1));
        while (!step()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The first of LanDiscoveryPorts consecutive UDP ports free on 127.0.0.1.
    static unsigned short FreeDiscoveryPorts() {
        for (int attempt = 0; attempt < 50; ++attempt) {
            const unsigned short first = PortOf(Socket());
            bool free = first + net::LanDiscoveryPorts <= 65536;
            for (DWORD i = 1; free && i < net::LanDiscoveryPorts; ++i) {
                udp::socket probe(net::Io());
                boost::system::error_code ec;
                probe.open(udp::v4(), ec);
                probe.bind(udp::endpoint(boost::asio::ip::address_v4::loopback(), static_cast<unsigned short>(first + i)), ec);
                free = !ec;
            }
            if (free)
                return first;
        }
        ADD_FAILURE() << "no free discovery ports";
        return 0;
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
    // A probe after them: the answer echoes its nonce with the hub's port, to the prober alone;
    // the datagrams before it, read first, were answered by nothing.
    stranger.send_to(boost::asio::buffer(probe), beaconAt);
    ASSERT_TRUE(PollUntil([&] { return beacon.Poll(), beacon.Answered() > 0; }));
    EXPECT_EQ(beacon.Answered(), 1);
    std::string answer;
    udp::endpoint from;
    ASSERT_TRUE(Receive(stranger, answer, from));
    EXPECT_EQ(answer, net::LanAnswerBytes(77, 4321));
    EXPECT_EQ(from.port(), port);

    // The search finds it before its deadline, on the clock's first millisecond.
    net::LanHubSearch search("127.0.0.1", port, WaitMs);
    ASSERT_EQ(Decide(search), net::LanHubSearch::State::Found);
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
        EXPECT_TRUE(PollUntil([&] { return search.Poll(), search.Ignored() > 0; }));
        EXPECT_EQ(search.GetState(), net::LanHubSearch::State::Waiting);
        EXPECT_EQ(search.Ignored(), 1);

        // The search asks again on the clock and takes the good answer that comes after.
        platform::AdvanceClock(net::LanProbeIntervalMs);
        search.Poll();
        ASSERT_TRUE(Receive(hub, probe, prober)) << "asked again";
        hub.send_to(boost::asio::buffer(net::LanAnswerBytes(NonceOf(probe), 5000)), prober);
        ASSERT_EQ(Decide(search), net::LanHubSearch::State::Found);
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

// Machines starting within one search of each other: the one with the highest nonce hosts, the
// others hear it, wait and find its hub, whatever the order they start in. Each machine that
// ends its search without a hub opens its beacon, as the session does.
TEST_F(LanDiscoveryTest, MachinesSearchingTogetherEndWithExactlyOneHub) {
    struct Case {
        const char* What;
        std::vector<DWORD> StartMs;
        std::vector<std::uint64_t> Nonces;
    };
    const Case cases[] = {
        {"two at once, the first higher", {0, 0}, {9, 5}},
        {"two at once, the second higher", {0, 0}, {5, 9}},
        {"the higher one 1.95 s later", {0, 1950}, {5, 9}},
        {"the lower one 1.95 s later", {0, 1950}, {9, 5}},
        {"three, the highest in the middle", {0, 700, 1400}, {4, 9, 6}},
        {"three at once, the highest last", {0, 0, 0}, {6, 4, 9}},
        {"three, the highest last and 1.95 s after the first", {0, 1000, 1950}, {6, 4, 9}},
    };
    constexpr DWORD Step = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const unsigned short ports = FreeDiscoveryPorts();
        struct Machine {
            std::unique_ptr<net::LanHubSearch> Search;
            std::unique_ptr<net::LanHubBeacon> Beacon;
            DWORD FoundPort = 0;
            bool Done = false;
        };
        std::vector<Machine> machines(c.StartMs.size());
        std::size_t winner = 0;
        for (std::size_t i = 0; i < c.Nonces.size(); ++i)
            if (c.Nonces[i] > c.Nonces[winner])
                winner = i;
        DWORD now = 0;
        auto allDone = [&] {
            return std::all_of(machines.begin(), machines.end(), [](const Machine& m) { return m.Done; });
        };
        for (; !allDone() && now <= 2 * net::LanSearchLimitMs; now += Step, platform::AdvanceClock(Step)) {
            for (std::size_t i = 0; i < machines.size(); ++i)
                if (!machines[i].Search && !machines[i].Done && now >= c.StartMs[i])
                    machines[i].Search = std::make_unique<net::LanHubSearch>("127.0.0.1", ports, net::LanDiscoveryWaitMs, c.Nonces[i]);
            // A few polls of every machine, with a little real time for the datagrams.
            for (int round = 0; round < 3; ++round) {
                net::PollAll();
                for (std::size_t i = 0; i < machines.size(); ++i) {
                    Machine& m = machines[i];
                    if (!m.Search)
                        continue;
                    const auto state = m.Search->Poll();
                    if (state == net::LanHubSearch::State::Found) {
                        m.FoundPort = m.Search->HubPort();
                    } else if (state == net::LanHubSearch::State::NoHub) {
                        m.Search.reset(); // its discovery port is free for its beacon
                        m.Beacon = std::make_unique<net::LanHubBeacon>("127.0.0.1", ports, 5000 + static_cast<DWORD>(i));
                        EXPECT_TRUE(m.Beacon->IsOpen());
                    }
                    if (state != net::LanHubSearch::State::Waiting) {
                        m.Search.reset();
                        m.Done = true;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        ASSERT_TRUE(allDone()) << "a machine still searches after " << now << " ms";
        for (std::size_t i = 0; i < machines.size(); ++i) {
            if (i == winner) {
                EXPECT_NE(machines[i].Beacon, nullptr) << "the highest nonce hosts";
                EXPECT_EQ(machines[i].FoundPort, 0u);
            } else {
                EXPECT_EQ(machines[i].Beacon, nullptr) << "machine " << i << " hosts too";
                EXPECT_EQ(machines[i].FoundPort, 5000 + winner) << "machine " << i << " joins the hub";
            }
        }
        // Nobody waited past the winner's search and a few probes more.
        EXPECT_LE(now, c.StartMs[winner] + net::LanDiscoveryWaitMs + 4 * net::LanProbeIntervalMs);
    }
}

// A machine that hears a higher searcher which then never hosts still hosts in bounded time;
// one that keeps hearing such probes hosts at the search's limit all the same.
TEST_F(LanDiscoveryTest, AYieldedSearchHostsWhenTheHigherMachineNeverDoes) {
    for (const bool keepsProbing : {false, true}) {
        SCOPED_TRACE(keepsProbing ? "keeps probing" : "probes once");
        const unsigned short ports = FreeDiscoveryPorts();
        udp::socket other = Socket();
        net::LanHubSearch search("127.0.0.1", ports, WaitMs, 5);
        const udp::endpoint searchAt(boost::asio::ip::address_v4::loopback(), search.LocalPort());
        // The higher machine's probe comes first at 500 ms.
        DWORD decidedAt = 0;
        for (DWORD elapsed = 0; elapsed <= net::LanSearchLimitMs + WaitMs && !decidedAt; elapsed += 100, platform::AdvanceClock(100)) {
            if (elapsed == 500 || (keepsProbing && elapsed > 500))
                other.send_to(boost::asio::buffer(net::LanProbeBytes(9)), searchAt);
            // The first probe is heard at the time it was sent, however late the machine hands
            // it over; later ones only keep the search yielded.
            if (elapsed == 500)
                PollUntil([&] { return search.Poll(), search.Yielded(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (search.Poll() != net::LanHubSearch::State::Waiting)
                decidedAt = elapsed;
            EXPECT_EQ(search.Yielded(), elapsed >= 500) << elapsed;
        }
        EXPECT_EQ(search.GetState(), net::LanHubSearch::State::NoHub);
        if (keepsProbing)
            EXPECT_EQ(decidedAt, net::LanSearchLimitMs);
        else
            EXPECT_EQ(decidedAt, 500 + WaitMs) << "a full wait after it last heard of the higher machine";
        // A lower probe is answered with the search's own probe, to the prober alone.
        net::LanHubSearch higher("127.0.0.1", ports, WaitMs, 50);
        other.send_to(boost::asio::buffer(net::LanProbeBytes(7)),
                      udp::endpoint(boost::asio::ip::address_v4::loopback(), higher.LocalPort()));
        std::string reply;
        udp::endpoint from;
        ASSERT_TRUE(PollUntil([&] { return higher.Poll(), TryReceive(other, reply, from); }));
        EXPECT_EQ(reply, net::LanProbeBytes(50));
        EXPECT_FALSE(higher.Yielded());
    }
}

// The sessions' own way: three LAN connections, started within two seconds, look for the hub
// through the registry's discovery settings; one hosts and the other two log in to it.
TEST_F(LanDiscoveryTest, ThreeLanSessionsStartingTogetherMeetInOneLobby) {
    CGolfKernel kernel;
    const unsigned short ports = FreeDiscoveryPorts();
    {
        CreateRegEntry key(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        const DWORD port = ports;
        ASSERT_TRUE(key.SetValue("LANPort", &port, sizeof(port), REG_DWORD));
        ASSERT_TRUE(key.SetValue("LANBroadcastAddress", "127.0.0.1", 10, REG_SZ));
    }
    const DWORD starts[] = {0, 600, 1200};
    NetworkCommand machines[3];
    bool searching[3] = {};
    bool connected[3] = {};
    for (DWORD now = 0; now < 3 * net::LanSearchLimitMs; now += 50, platform::AdvanceClock(50)) {
        for (int i = 0; i < 3; ++i) {
            if (!searching[i] && !connected[i] && now >= starts[i]) {
                machines[i].CreateConnection(static_cast<NETSERVICE>(1));
                machines[i].SetServerPort(0); // the hub listens on a free port
                searching[i] = true;
            }
        }
        for (int round = 0; round < 3; ++round) {
            net::PollAll(); // the hosts' frames: their hubs and beacons
            for (int i = 0; i < 3; ++i) {
                if (!searching[i] || !machines[i].FindLanHub())
                    continue;
                searching[i] = false;
                ASSERT_EQ(machines[i].Connect(nullptr, 0), 1) << "machine " << i;
                machines[i].Login(("Golfer " + std::to_string(i)).c_str(), "", 0);
                connected[i] = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (connected[0] && connected[1] && connected[2])
            break;
    }
    ASSERT_TRUE(connected[0] && connected[1] && connected[2]);
    int hubs = 0;
    for (NetworkCommand& machine : machines)
        hubs += machine.GetListeningPort() != 0 ? 1 : 0;
    EXPECT_EQ(hubs, 1);
    const auto end = std::chrono::steady_clock::now() + vxtest::WallLimit(std::chrono::seconds(3));
    auto everybodyMet = [&] {
        return std::all_of(std::begin(machines), std::end(machines),
                           [](NetworkCommand& m) { return m.IsAuthenticated() && m.GetNumberOfPlayersInRoom(nullptr) == 3; });
    };
    while (!everybodyMet() && std::chrono::steady_clock::now() < end) {
        net::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(everybodyMet());
    for (NetworkCommand& machine : machines)
        machine.DestroyConnection();
    RegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
    network.DeleteValue("LANPort");
    network.DeleteValue("LANBroadcastAddress");
}

} // namespace
