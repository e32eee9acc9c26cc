// The host address a direct-IP try stores stays a direct-IP game's: a LAN game after it hosts on
// this machine's own addresses, where another machine can reach it, and writes no network value,
// with the address field as it came or emptied. Every try is made on the login page by clicks.
#include <chrono>
#include <string>
#include <thread>
#include <utility> // before boost.asio, which uses std::exchange without including it


#include "app/ScreenIds.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/RegEntry.h"
#include "lobby/LoginShell.h"
#include "platform/Input.h"
#include "program/ProgramFixture.h"
#include "program/RawPeer.h"
#include "round/NetworkSessionShell.h"
#include "shell/DialogScreen.h"
#include "shell/controls/EditTextShell.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;


class LanAfterDirectIPTest : public ProgramTest {
protected:
    NetworkSessionShell* Session() { return dynamic_cast<NetworkSessionShell*>(Root()->GetSessionShell()); }
    CLoginShell* Login() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* login = dynamic_cast<CLoginShell*>(Root()->GetChildAt(i)))
                return login;
        return nullptr;
    }
    static std::string StoredHostAddress() {
        RegEntry entry(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        char value[64] = {};
        const DWORD read = entry.IsOpen() ? entry.GetValue("HostIPAddress", value, sizeof(value) - 1) : 0;
        return read ? std::string(value) : std::string("(none)");
    }
    static void TapKey(int key) {
        platform::InjectKey(key, true);
        platform::InjectKey(key, false);
    }
    // The login page, open and still.
    CLoginShell* OpenLogin() {
        Root()->AddState(Screen_Login);
        if (!RunUntil([&] { return Login() != nullptr; }, 2000) || !RunFrames(40))
            return nullptr;
        return Login();
    }
    void ClickField(CEditTextShell* field) {
        ClickAt(CRect(*field->GetRect()).CenterPoint());
        RunFrames(2);
    }
};

TEST_F(LanAfterDirectIPTest, ALanGameHostsOnThisMachineWhateverADirectIPTryStored) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    const DWORD port = ReservePort();
    {
        CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        network.SetValue("HostPort", &port, sizeof(port), REG_DWORD);
    }

    // The direct-IP try: a join at an address of this machine where nobody hosts. It fails, and
    // its address stays stored.
    CLoginShell* login = OpenLogin();
    ASSERT_NE(login, nullptr);
    Type("Cy");
    ASSERT_TRUE(ClickCommand(LoginCmd_DirectIP));
    ASSERT_TRUE(RunFrames(3));
    ClickField(login->GetAddressField());
    Type("127.0.0.2");
    ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 20s)) << "the failed join's box";
    EXPECT_NE(Boxes[0].Text.find("127.0.0.2"), std::string::npos) << Boxes[0].Text;
    ASSERT_TRUE(RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr; }, 10s));
    EXPECT_EQ(StoredHostAddress(), "127.0.0.2");

    // The LAN game. No hub answers on this LAN (the search is skipped, as when nobody answers
    // the broadcast): this machine hosts, on its own addresses.
    Boxes.clear();
    login = OpenLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(ClickCommand(LoginCmd_LAN));
    ASSERT_TRUE(RunFrames(3));
    ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Session() != nullptr; }, 200));
    Session()->GetNetwork().SetHostMode(1);
    ASSERT_TRUE(RunNetworkUntil([&] { return Session() && Session()->GetState() == NETSESSION_LOBBY; }, 10s))
        << (Boxes.empty() ? "" : Boxes[0].Text);
    EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text;
    EXPECT_EQ(Session()->GetNetwork().GetListeningPort(), port);
    // Another machine reaches the host at this machine's own address.
    RawPeer other([this] {
        RunFrames(1);
        std::this_thread::sleep_for(1ms);
    });
    EXPECT_TRUE(other.Connect(port)) << "nobody hosts at 127.0.0.1";
    other.Close();
    EXPECT_EQ(StoredHostAddress(), "127.0.0.2") << "a LAN game left the direct-IP address alone";

    // Leaving the lobby, then a LAN game with the address field emptied: the stored address stays.
    Session()->AddState(NETSESSION_DISCONNECT);
    ASSERT_TRUE(RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr; }, 10s));
    login = OpenLogin();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(ClickCommand(LoginCmd_DirectIP));
    ASSERT_TRUE(RunFrames(3));
    ClickField(login->GetAddressField());
    for (int i = 0; i < 12; ++i)
        TapKey(VK_BACK);
    ASSERT_TRUE(RunFrames(3));
    ASSERT_TRUE(ClickCommand(LoginCmd_LAN));
    ASSERT_TRUE(RunFrames(3));
    ASSERT_TRUE(ClickCommand(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Session() != nullptr; }, 200));
    Session()->GetNetwork().SetHostMode(1);
    ASSERT_TRUE(RunNetworkUntil([&] { return Session() && Session()->GetState() == NETSESSION_LOBBY; }, 10s));
    EXPECT_EQ(Session()->GetNetwork().GetListeningPort(), port);
    EXPECT_EQ(StoredHostAddress(), "127.0.0.2");
}

} // namespace
} // namespace vxtest
