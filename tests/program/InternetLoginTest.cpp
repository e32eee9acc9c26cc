// The internet login as the player meets it: the account's password is asked in a masked
// field before the game connects, goes to the online hub over its verified TLS link and is kept
// nowhere (no file of the user data folder, no debug log, no registry); a wrong one is refused
// with its box, a cancelled one never reaches the hub.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/ScreenIds.h"
#include "common/TestCertificates.h"
#include "interfaces/Animator.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/MessageInput.h"
#include "interfaces/RegEntry.h"
#include "interfaces/NetworkCommand.h"
#include "libs/engine/NetworkLink.h"
#include "libs/engine/NetworkServer.h"
#include "shell/MessageBox.h"
#include "lobby/LobbyDialogs.h"
#include "shell/controls/EditTextShell.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "shell/ShellStatics.h"
#include "program/ProgramFixture.h"

namespace vxtest {
namespace {

using namespace std::chrono_literals;

constexpr const char* AccountPassword = "fairway-7";

class InternetLoginTest : public ProgramTest {
protected:
    // A hub of the test's own over TLS with Hal's account, and the program started and pointed at
    // it as the settings a player's install keeps.
    void StartWithHalsHub(CNetworkServer& server, const TestHubCertificates& certificates) {
        ASSERT_TRUE(server.SetCertificate(certificates.Certificate.c_str(), certificates.Key.c_str()));
        ASSERT_TRUE(server.Start("127.0.0.1", 0));
        server.SetHashIterations(1);
        server.AddAccount("Hal", AccountPassword);
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        SetHubAuthority(certificates.AuthorityPath);
        CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        network.SetValue("HostIPAddress", "127.0.0.1", 10, REG_SZ);
        const DWORD port = server.GetPort();
        network.SetValue("HostPort", &port, sizeof(port), REG_DWORD);
    }
    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }
    static std::optional<std::string> DrawnTextWith(const std::string& part) {
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Text.find(part) != std::string::npos)
                return item.Text;
        return std::nullopt;
    }
    static void Shot(const char* name) {
        if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
            platform::SaveScreenshot((std::filesystem::path(shots) / name).string());
    }
    // Whether any file under the folder holds the text.
    static bool AnyFileHolds(const std::filesystem::path& folder, const std::string& text) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file(ec))
                continue;
            std::ifstream in(it->path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (bytes.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(InternetLoginTest, TheAccountPasswordIsAskedMaskedAndKeptNowhere) {
    const TestHubCertificates certificates(MakeTempDir("loginhub"));
    CNetworkServer server;
    ASSERT_NO_FATAL_FAILURE(StartWithHalsHub(server, certificates));


    // A name without an account and a wrong password are refused with one box.
    const struct {
        const char* What;
        const char* Name;
        const char* Typed;
        bool Cancel;
        bool LoggedIn;
        DWORD Box; // 0: none
    } cases[] = {
        {"cancelled", "Hal", "fairway-7", true, false, 0},
        {"a wrong password", "Hal", "fairway-8", false, false, 27519},
        {"a name without an account", "Zed", AccountPassword, false, false, 27519},
        {"the account's password", "Hal", AccountPassword, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Boxes.clear();
        // A new probe each time: the front end's screens do not keep the last.
        AddProbe();
        const int lobbiesBefore = RootMessageCount(GM_NET_ENTEREDLOBBY);
        int passes = 0;
        bool masked = false, plain = false, headed = false;
        bool answered = false;
        int fullPasses = 0;
        RoomPasswordShell::SetPassHook([&](RoomPasswordShell& dialog) {
            if (++passes == 5)
                Type(c.Typed);
            // Once the field holds what was typed (a key a pass), the player looks and answers.
            if (passes < 5 || answered || std::strlen(dialog.GetField()->GetText()) < std::strlen(c.Typed))
                return;
            // The field shows one star per character, and the typed text nowhere: looked at once
            // a frame has drawn the whole text (a busy machine may take a few passes to draw it).
            masked = DrawnTextWith(std::string(std::strlen(c.Typed), '*')).has_value();
            if (++fullPasses < 3 || (!masked && fullPasses < 300))
                return;
            answered = true;
            plain = DrawnTextWith(c.Typed).has_value();
            // The dialog names what it asks, with the account's name filled in.
            std::string named;
            if (dialog.GetNameField())
                dialog.GetNameField()->GetText(named);
            headed = DrawnTextWith(Text(27379)).has_value() && named == c.Name;
            if (c.LoggedIn) {
                Shot("internet-login-password.png");
                const platform::DrawList& list = platform::GetDrawList();
                for (std::size_t index : platform::FindCutTexts(list))
                    ADD_FAILURE() << "cut: " << list.Items[index].Text;
            }
            if (c.Cancel) {
                EXPECT_TRUE(ClickCommand(LobbyDialogCmd_Cancel));
            } else {
                platform::InjectKey(VK_RETURN, true);
                platform::InjectKey(VK_RETURN, false);
            }
        });
        Settings()->LoadDefaultSettings();
        Settings()->GameType(PlayGolf_Internet);
        Settings()->Login(c.Name);
        Root()->AddState(Screen_StartSession);
        ASSERT_TRUE(RunNetworkUntil([&] { return answered && Root()->GetSessionShell() != nullptr; }, 10s)) << "the dialog came";
        EXPECT_TRUE(masked);
        EXPECT_FALSE(plain);
        EXPECT_TRUE(headed) << "the dialog says what it asks, the account's name filled in";
        if (c.LoggedIn) {
            ASSERT_TRUE(RunNetworkUntil([&] { return RootMessageCount(GM_NET_ENTEREDLOBBY) > lobbiesBefore; }, 15s)) << "logged in" << (Boxes.empty() ? "" : Boxes[0].Text);
            EXPECT_EQ(server.GetNumConnections(), 1);
            Root()->AddState(Screen_RoundFinished);
        } else if (c.Box) {
            ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 15s));
            EXPECT_EQ(Boxes[0].Text, Text(c.Box));
        }
        ASSERT_TRUE(RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr; }, 15s)) << "back to the front end";
        EXPECT_EQ(RootMessageCount(GM_NET_ENTEREDLOBBY) > lobbiesBefore, c.LoggedIn);
        if (!c.Box) {
            EXPECT_TRUE(Boxes.empty());
        }
        EXPECT_STREQ(Settings()->Password(), "") << "not kept after the login";
        RoomPasswordShell::SetPassHook({});
    }
    ASSERT_TRUE(RunFrames(5));
    EXPECT_FALSE(AnyFileHolds(Home, AccountPassword)) << "no file of the user data folder (debug log and registry included)";
}

// A refused login leaves nothing behind that can fail later. The refusal's box stays open while
// the hub's time for a login runs out twice over (on the clock the hub keeps) and until this
// machine has let the connection go; no other box opens over it, then or after it is answered,
// and the hub holds no connection of this machine's.
TEST_F(InternetLoginTest, ARefusedLoginShowsOneBoxAndNothingAfterIt) {
    const TestHubCertificates certificates(MakeTempDir("refusedhub"));
    CNetworkServer server;
    ASSERT_NO_FATAL_FAILURE(StartWithHalsHub(server, certificates));
    int passes = 0;
    bool answered = false;
    RoomPasswordShell::SetPassHook([&](RoomPasswordShell& dialog) {
        if (++passes == 5)
            Type("fairway-8");
        if (answered || passes < 5 || std::strlen(dialog.GetField()->GetText()) < std::strlen("fairway-8"))
            return;
        answered = true;
        platform::InjectKey(VK_RETURN, true);
        platform::InjectKey(VK_RETURN, false);
    });
    // Each box is noted once; the player reads it for a long while before OK.
    const CMessageBox* shown = nullptr;
    DWORD openedAt = 0;
    const auto reading = std::chrono::steady_clock::now();
    SetMessageBoxPassHook([&](CMessageBox& box) {
        if (&box != shown) {
            shown = &box;
            openedAt = GetTickCount();
            std::string text;
            Boxes.push_back(ShownBox{box.GetText() ? box.GetText()->GetText(text) : "", "", box.GetFlags()});
        }
        platform::AdvanceClock(50);
        const bool hubTimeOver = GetTickCount() - openedAt > 2 * engine::net::LoginTimeoutMs;
        const bool letGo = !NetworkCommand().IsValidConnection() && server.GetNumConnections() == 0;
        if ((hubTimeOver && letGo) || std::chrono::steady_clock::now() - reading > WallLimit(20s))
            box.SetExitCode(1);
    });
    Settings()->LoadDefaultSettings();
    Settings()->GameType(PlayGolf_Internet);
    Settings()->Login("Hal");
    Root()->AddState(Screen_StartSession);
    ASSERT_TRUE(RunNetworkUntil([&] { return !Boxes.empty(); }, 15s)) << "the refusal's box";
    ASSERT_TRUE(RunNetworkUntil([&] { return Root()->GetSessionShell() == nullptr; }, 15s)) << "back to the front end";
    // Past the hub's time for a login once more, after the box.
    const DWORD after = GetTickCount();
    ASSERT_TRUE(RunUntil([&] { return GetTickCount() - after > 2 * engine::net::LoginTimeoutMs; }, 10000));
    ASSERT_EQ(Boxes.size(), 1u) << Boxes.back().Text;
    EXPECT_EQ(Boxes[0].Text, Text(27519));
    EXPECT_EQ(server.GetNumConnections(), 0);
    RoomPasswordShell::SetPassHook({});
}

} // namespace
} // namespace vxtest
