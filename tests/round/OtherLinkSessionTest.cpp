// A session whose host speaks another version of the network link: the player is told in words,
// and the session never logs in.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "libs/engine/NetworkLink.h"
#include "round/DirectIPSessionShell.h"
#include "round/RoundTestFixture.h"

using namespace roundtest;

namespace {

using OtherLinkSessionTest = RoundTest;

// A host of an older build (its welcome of subtype 0, as every hub before the link's versions
// sent it) and one of a newer build: the box names the difference and what to do, the session
// never gets to the login and ends.
TEST_F(OtherLinkSessionTest, AHostOfAnotherBuildIsNamedInTheBoxAndNoLoginIsSent) {
    struct Case {
        DWORD Subtype;
        const char* Box;
    };
    const Case cases[] = {
        {0, "The network game could not start: the host at \"127.0.0.1\" runs an older version of the game (network "
            "link 1, this game's 2); both computers need the same version."},
        {engine::net::LinkVersion + 1, "The network game could not start: the host at \"127.0.0.1\" runs a newer "
                                       "version of the game (network link 3, this game's 2); both computers need the "
                                       "same version."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Subtype);
        m_Boxes.clear();
        boost::asio::io_context io;
        engine::net::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        acceptor.non_blocking(true);
        auto* session = new DirectIPSessionShell;
        m_Root->AddChild(session);
        NetworkCommand& network = session->GetNetwork();
        network.SetHostMode(0);
        network.SetServerAddress("127.0.0.1");
        network.SetServerPort(acceptor.local_endpoint().port());
        engine::net::tcp::socket hub(io);
        bool welcomed = false;
        std::vector<int> states;
        const auto end = std::chrono::steady_clock::now() + vxtest::WallLimit(std::chrono::seconds(5));
        while ((states.empty() || states.back() != NETSESSION_DISCONNECT) && std::chrono::steady_clock::now() < end) {
            m_Root->ProcessChild(session);
            states.push_back(session->GetState());
            boost::system::error_code ec;
            if (!welcomed)
                acceptor.accept(hub, ec);
            if (!welcomed && !ec) {
                const LONG ids[2] = {7, -1};
                NetworkPacket welcome(engine::net::Ctl_Welcome, 0, sizeof ids, reinterpret_cast<const unsigned char*>(ids));
                welcome.SetSubType(c.Subtype);
                boost::asio::write(hub, boost::asio::buffer(engine::net::PacketFrame(welcome, -1, engine::net::TargetAll)));
                welcomed = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(welcomed);
        ASSERT_EQ(m_Boxes.size(), 1u);
        EXPECT_EQ(m_Boxes[0].Text, c.Box);
        EXPECT_EQ(std::count(states.begin(), states.end(), NETSESSION_LOGIN), 0);
        EXPECT_EQ(std::count(states.begin(), states.end(), NETSESSION_WAITLOGIN), 0);
        EXPECT_EQ(states.back(), NETSESSION_DISCONNECT);
        m_Root->RemoveChild(session);
    }
}

} // namespace
