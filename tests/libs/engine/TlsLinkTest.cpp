// The internet connection over TLS: the online hub presents a certificate, the game checks it
// against the authority its settings name (else the system's) and the host it connected to. The authority and the
// hub's certificates are made here, at test time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/TestCertificates.h"
#include "common/TestSupport.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/RegEntry.h"
#include "libs/engine/ConnectionsLeft.h"
#include "libs/engine/NetworkLink.h"
#include "libs/engine/NetworkServer.h"
#include "libs/engine/TlsLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <sys/time.h>

// A named namespace: the engine's test files share their unity batches.
namespace tlslinktest {

namespace net = engine::net;
using net::tcp;


template <typename F>
bool WaitUntil(F condition, int milliseconds = 3000) {
    const auto end = std::chrono::steady_clock::now() + vxtest::WallLimit(std::chrono::milliseconds(milliseconds));
    while (std::chrono::steady_clock::now() < end) {
        net::PollAll();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

using vxtest::NewTlsCert;
using vxtest::WriteTlsCert;
using vxtest::WriteTlsKey;
using Key = vxtest::TlsKey;
using Cert = vxtest::TlsCert;
Key NewKey() { return vxtest::NewTlsKey(); }
Cert NewCert(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, const char* names,
             long fromSeconds = -3600, long toSeconds = 86400) {
    return NewTlsCert(commonName, key, issuer, issuerKey, names, fromSeconds, toSeconds);
}

// An authority, written to the folder, and the registry value that names it to the game.
class TlsHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Folder = vxtest::MakeTempDir("tlshub");
        m_Authority = NewCert("Test Authority", m_AuthorityKey.get(), nullptr, nullptr, nullptr);
        m_AuthorityPath = WriteTlsCert(m_Folder / "authority.pem", m_Authority.get());
        CreateRegEntry key(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        ASSERT_TRUE(key.SetValue("HubAuthority", m_AuthorityPath.c_str(), static_cast<DWORD>(m_AuthorityPath.size() + 1), 1));
    }
    void TearDown() override {
        ExpectNoConnectionLeft();
        RegEntry key(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        key.DeleteValue("HubAuthority");
    }
    // Starts the server with a certificate for the names, signed by the issuer.
    void StartHub(X509* issuer, EVP_PKEY* issuerKey, const char* names, long fromSeconds = -3600, long toSeconds = 86400) {
        Key key = NewKey();
        Cert cert = NewCert("hub", key.get(), issuer, issuerKey, names, fromSeconds, toSeconds);
        ASSERT_TRUE(m_Server.SetCertificate(WriteTlsCert(m_Folder / "hub.pem", cert.get()).c_str(),
                                            WriteTlsKey(m_Folder / "hub-key.pem", key.get()).c_str()));
        ASSERT_TRUE(m_Server.Start("127.0.0.1", 0));
        m_Server.SetHashIterations(1);
        m_Server.AddAccount("Hal", "h");
        m_Server.AddAccount("Cy", "c");
    }

    CGolfKernel m_Kernel;
    std::filesystem::path m_Folder;
    Key m_AuthorityKey = NewKey();
    Cert m_Authority{nullptr, &X509_free};
    std::string m_AuthorityPath;
    CNetworkServer m_Server;
};

// A peer of the test's own over a TLS link that trusts the authority.
struct TlsPeer {
    bool Connect(DWORD port, const std::string& authority) {
        std::string why;
        auto context = net::TlsContext::ForClient(authority, why);
        tcp::socket socket(net::Io());
        boost::system::error_code ec;
        socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
        if (!context || ec)
            return false;
        Up = std::make_unique<net::Link>(std::move(socket), context, "127.0.0.1");
        return WaitFor(net::Ctl_Welcome);
    }
    bool WaitFor(DWORD type) {
        return WaitUntil([&] {
            Up->Pump();
            std::unique_ptr<NetworkPacket> packet;
            std::string why;
            while (Up->Next(packet, why) == net::FrameResult::Frame)
                if (packet->GetType() == type) {
                    if (type == net::Ctl_Welcome)
                        std::memcpy(&Id, packet->GetData(), sizeof(LONG));
                    return true;
                }
            return false;
        });
    }
    void Send(DWORD type, const void* data, DWORD size) { Up->Queue(net::MakeFrame(type, Id, net::TargetAll, data, size)); }
    std::unique_ptr<net::Link> Up;
    LONG Id = -1;
};

TEST_F(TlsHubTest, ALoginOverTlsPassesFramesBothWays) {
    StartHub(m_Authority.get(), m_AuthorityKey.get(), "IP:127.0.0.1");
    TlsPeer host;
    ASSERT_TRUE(host.Connect(m_Server.GetPort(), m_AuthorityPath));
    net::LoginRecord login;
    std::strcpy(login.Login, "Hal");
    std::strcpy(login.Password, "h");
    host.Send(net::Ctl_Login, &login, sizeof(login));
    ASSERT_TRUE(host.WaitFor(net::Ctl_LoginOk));
    net::NameField game;
    std::strcpy(game.Name, "Open");
    host.Send(net::Ctl_CreateGame, &game, sizeof(game));
    ASSERT_TRUE(host.WaitFor(net::Ctl_GameState));

    // The game's own connection: it checks the hub against the authority of its settings.
    NetworkCommand client;
    client.CreateConnection(static_cast<NETSERVICE>(4));
    client.SetServerAddress("127.0.0.1");
    client.SetServerPort(m_Server.GetPort());
    ASSERT_EQ(client.Connect(nullptr, 0), 1);
    EXPECT_STREQ(client.GetSecureFailure(), "");
    client.Login("Cy", "c", 0);
    ASSERT_TRUE(WaitUntil([&] { return client.IsAuthenticated(); }));
    client.JoinGame("Open", "", false);
    ASSERT_TRUE(host.WaitFor(net::Wire_JoinRequest));
    const LONG yes[2] = {client.GetClientId(-1), 1};
    host.Send(net::Ctl_JoinAnswer, yes, sizeof(yes));
    host.Up->Flush(500);
    client.SendGameJoin();
    ASSERT_TRUE(WaitUntil([&] { return client.GetNumberOfPlayers() == 2; }));
    EXPECT_EQ(client.GetHostId(), host.Id);
    // The host hears of the joiner through its own TLS link.
    EXPECT_TRUE(host.WaitFor(net::Ctl_GameState));
    client.DestroyConnection();
}

// Certificates the game must refuse, each with the reason its login fails with.
TEST_F(TlsHubTest, ACertificateTheAuthorityDoesNotVouchForFailsTheLoginWithItsReason) {
    struct Case {
        const char* Name;
        bool OtherAuthority;
        const char* Names;
        long From, To;
        const char* Reason;
    };
    const Case cases[] = {
        {"another authority", true, "IP:127.0.0.1", -3600, 86400, "unable to get local issuer certificate"},
        {"expired", false, "IP:127.0.0.1", -7200, -3600, "certificate has expired"},
        {"another host", false, "DNS:elsewhere.example", -3600, 86400, "mismatch"},
    };
    Key otherKey = NewKey();
    Cert other = NewCert("Other Authority", otherKey.get(), nullptr, nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Server.Stop();
        StartHub(c.OtherAuthority ? other.get() : m_Authority.get(), c.OtherAuthority ? otherKey.get() : m_AuthorityKey.get(),
                 c.Names, c.From, c.To);
        NetworkCommand client;
        client.CreateConnection(static_cast<NETSERVICE>(4));
        client.SetServerAddress("127.0.0.1");
        client.SetServerPort(m_Server.GetPort());
        EXPECT_EQ(client.Connect(nullptr, 0), 0);
        const std::string why = client.GetSecureFailure();
        EXPECT_NE(why.find("the hub's certificate was refused"), std::string::npos) << why;
        EXPECT_NE(why.find(c.Reason), std::string::npos) << why;
        EXPECT_EQ(client.Login("Cy", "c", 0), 0);
        EXPECT_FALSE(client.IsAuthenticated());
        EXPECT_TRUE(WaitUntil([&] { return m_Server.GetNumConnections() == 0; }));
        client.DestroyConnection();
    }
}

TEST_F(TlsHubTest, AnUnreadableAuthorityFailsTheConnectWithItsReason) {
    StartHub(m_Authority.get(), m_AuthorityKey.get(), "IP:127.0.0.1");
    const std::string missing = (m_Folder / "none.pem").string();
    CreateRegEntry key(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
    ASSERT_TRUE(key.SetValue("HubAuthority", missing.c_str(), static_cast<DWORD>(missing.size() + 1), 1));
    NetworkCommand client;
    client.CreateConnection(static_cast<NETSERVICE>(4));
    client.SetServerAddress("127.0.0.1");
    client.SetServerPort(m_Server.GetPort());
    EXPECT_EQ(client.Connect(nullptr, 0), 0);
    EXPECT_NE(std::string(client.GetSecureFailure()).find("authority"), std::string::npos);
    client.DestroyConnection();
}

// Without an authority in the settings the connection is still TLS, checked against the
// system's authorities, which do not vouch for the test's own: the login never goes out.
TEST_F(TlsHubTest, WithoutANamedAuthorityTheHubIsCheckedAgainstTheSystemsAndNeverReachedInClear) {
    StartHub(m_Authority.get(), m_AuthorityKey.get(), "IP:127.0.0.1");
    RegEntry(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY).DeleteValue("HubAuthority");
    NetworkCommand client;
    client.CreateConnection(static_cast<NETSERVICE>(4));
    client.SetServerAddress("127.0.0.1");
    client.SetServerPort(m_Server.GetPort());
    EXPECT_EQ(client.Connect(nullptr, 0), 0);
    const std::string why = client.GetSecureFailure();
    EXPECT_NE(why.find("the hub's certificate was refused"), std::string::npos) << why;
    EXPECT_EQ(client.Login("Cy", "c", 0), 0);
    EXPECT_FALSE(client.IsAuthenticated());
    client.DestroyConnection();
}

// A peer that speaks plain TCP to the TLS hub is dropped and never hears a frame in clear.
TEST_F(TlsHubTest, APlainPeerIsDropped) {
    StartHub(m_Authority.get(), m_AuthorityKey.get(), "IP:127.0.0.1");
    tcp::socket socket(net::Io());
    boost::system::error_code ec;
    socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(m_Server.GetPort())), ec);
    ASSERT_FALSE(ec);
    net::LoginRecord login;
    std::strcpy(login.Login, "Hal");
    std::strcpy(login.Password, "h");
    const std::vector<BYTE> frame = net::MakeFrame(net::Ctl_Login, -1, net::TargetAll, &login, sizeof(login));
    boost::asio::write(socket, boost::asio::buffer(frame), ec);
    socket.non_blocking(true, ec);
    net::FrameReader reader;
    bool ended = false;
    WaitUntil([&] {
        BYTE chunk[4096];
        const std::size_t n = socket.read_some(boost::asio::buffer(chunk), ec);
        if (!ec)
            reader.Feed(chunk, n);
        ended = ec && ec != boost::asio::error::would_block && ec != boost::asio::error::try_again;
        return ended;
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(WaitUntil([&] { return m_Server.GetNumConnections() == 0; }));
    std::unique_ptr<NetworkPacket> packet;
    std::string why;
    while (reader.Next(packet, why) == net::FrameResult::Frame)
        EXPECT_NE(packet->GetType(), static_cast<DWORD>(net::Ctl_Welcome));
}

// A TLS handshake with the hub from a client of the test's own that offers only the suites given
// (TLS 1.2 alone when a suite list is given, else TLS 1.3 alone); the suite agreed, empty when the
// hub refused. It runs on a thread of its own while the hub is polled here.
std::string TlsSuiteAgreed(DWORD port, const char* suites) {
    std::string agreed;
    std::atomic<bool> done{false};
    std::thread client([&] {
        SSL_CTX* context = SSL_CTX_new(TLS_client_method());
        const int version = suites ? TLS1_2_VERSION : TLS1_3_VERSION;
        SSL_CTX_set_min_proto_version(context, version);
        SSL_CTX_set_max_proto_version(context, version);
        if (suites)
            SSL_CTX_set_cipher_list(context, suites);
        SSL_CTX_set_security_level(context, 0); // the old suites must at least be offered
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval limit{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<unsigned short>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        SSL* ssl = SSL_new(context);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            SSL_set_fd(ssl, fd);
            if (SSL_connect(ssl) == 1)
                agreed = SSL_get_cipher_name(ssl);
        }
        SSL_free(ssl);
        ::close(fd);
        SSL_CTX_free(context);
        done = true;
    });
    WaitUntil([&] { return done.load(); }, 5000);
    client.join();
    return agreed;
}


// TLS 1.2 is spoken only with suites of forward secrecy and authenticated encryption; TLS 1.3
// as it is.
TEST_F(TlsHubTest, OnlySuitesWithForwardSecrecyAndAuthenticatedEncryptionAreAgreed) {
    StartHub(m_Authority.get(), m_AuthorityKey.get(), "IP:127.0.0.1");
    struct Case {
        const char* What;
        const char* Offered; // null: TLS 1.3
        bool Agreed;
    };
    const Case cases[] = {
        {"ECDHE with AES-GCM", "ECDHE-ECDSA-AES128-GCM-SHA256", true},
        {"ECDHE with ChaCha20-Poly1305", "ECDHE-ECDSA-CHACHA20-POLY1305", true},
        {"ECDHE with CBC and SHA-1", "ECDHE-ECDSA-AES128-SHA:ECDHE-ECDSA-AES256-SHA", false},
        {"ECDHE with CBC and SHA-256", "ECDHE-ECDSA-AES128-SHA256", false},
        {"no forward secrecy", "AES128-GCM-SHA256:AES256-GCM-SHA384:AES128-SHA", false},
        {"TLS 1.3", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string agreed = TlsSuiteAgreed(m_Server.GetPort(), c.Offered);
        EXPECT_EQ(!agreed.empty(), c.Agreed) << agreed;
    }
}

} // namespace tlslinktest
