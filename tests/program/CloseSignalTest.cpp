// SIGTERM and Ctrl+C close the program whatever its window is doing: without the focus,
// minimized, with a question open over the round, on the intro, the round's loading screen or the
// connecting page. The close comes within a second of the program's clock, asks nothing, and keeps
// the round in play for the next start.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ScreenIds.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RegEntry.h"
#include "platform/Input.h"
#include "platform/Signals.h"
#include "program/ProgramFixture.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

const char* const RoundQuitQuestion = "Are you sure you want to quit this game?";
// How long the program may take, on its clock, to act on the signal.
constexpr DWORD CloseWithinMs = 1000;
// Past this the test gives the window its focus back, so that a program that waits for it ends.
constexpr DWORD GiveUpAfterMs = 30000;

class CloseSignalTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        InstallCloseSignalHandlers();
    }
    void TearDown() override {
        platform::RemoveCloseSignals();
        platform::SetCloseRequestHandler(nullptr);
        ProgramTest::TearDown();
    }

    // The signal, its time noted (once).
    void Signal() {
        if (SignalledAt)
            return;
        SignalledAt = GetTickCount();
        raise(SIGTERM);
    }
    // Waits of the program with nothing to do: the signal when asked for, and the focus given
    // back once the program has waited too long for it.
    void SignalWhenIdle(bool signal) {
        platform::SetIdleHook([this, signal] {
            if (signal)
                Signal();
            if (SignalledAt && GetTickCount() - *SignalledAt > GiveUpAfterMs)
                platform::InjectActivateApp(true);
        });
    }
    // The main loop to its end: true when it ended in order within the time allowed.
    void ExpectClosedInOrder() {
        EXPECT_EQ(RunToEnd(), 1) << "the main loop's result after a normal shutdown";
        ASSERT_TRUE(SignalledAt.has_value()) << "the signal was never sent";
        EXPECT_LE(GetTickCount() - *SignalledAt, CloseWithinMs) << "acted on late";
        for (const ShownBox& box : Boxes)
            EXPECT_EQ(box.Text, RoundQuitQuestion) << "the signal's close asks nothing";
    }

    // The golfer stands at his ball, the round's keys heard.
    bool RoundUnderWay() {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
        return level && level->GetCamera() && level->GetCamera()->CanStartSwing();
    }

    std::optional<DWORD> SignalledAt;
};

// In a round: the program closes, the round's backup stays for the next start's offer.
TEST_F(CloseSignalTest, ASignalClosesARoundInOrderWhateverTheWindowIsDoing) {
    struct Case {
        const char* What;
        std::function<void()> Arrange;
    };
    const Case cases[] = {
        {"the window without the focus",
         [this] {
             SignalWhenIdle(true);
             platform::InjectActivateApp(false);
         }},
        {"the window minimized",
         [this] {
             SignalWhenIdle(true);
             ShowWindow(Window(), SW_MINIMIZE);
         }},
        {"the quit question open",
         [this] {
             SignalWhenIdle(false);
             Answer = [this](const ShownBox&) {
                 Signal();
                 // Left open: only the signal may end it (or the test, when it never does).
                 return SignalledAt && GetTickCount() - *SignalledAt > GiveUpAfterMs ? 7 : 0;
             };
             platform::InjectKey(VK_CONTROL, true);
             platform::InjectKey('Q', true);
             platform::InjectKey('Q', false);
             platform::InjectKey(VK_CONTROL, false);
         }},
        {"the quit question open, then the focus lost",
         [this] {
             SignalWhenIdle(true);
             Answer = [this](const ShownBox&) {
                 if (Frame()->IsActive() && !SignalledAt)
                     platform::InjectActivateApp(false);
                 return SignalledAt && GetTickCount() - *SignalledAt > GiveUpAfterMs ? 7 : 0;
             };
             platform::InjectKey(VK_CONTROL, true);
             platform::InjectKey('Q', true);
             platform::InjectKey('Q', false);
             platform::InjectKey(VK_CONTROL, false);
         }},
    };
    const fs::path backup = Home / "Settings" / "GameBackup.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SignalledAt.reset();
        Boxes.clear();
        Answer = nullptr;
        platform::SetIdleHook(nullptr);
        ASSERT_TRUE(Start("/NOINTRO"));
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}});
        ASSERT_TRUE(StartRoundFromRoot());
        ASSERT_TRUE(RunUntil([this] { return RoundUnderWay(); }, 3000));
        ASSERT_TRUE(fs::exists(backup)) << "the round has its backup";
        c.Arrange();
        ExpectClosedInOrder();
        EXPECT_TRUE(fs::exists(backup)) << "the round is kept for the next start";
        platform::SetIdleHook(nullptr);
        Answer = nullptr;
        // The next case starts as a new process would: active, and no signal waiting.
        platform::InjectActivateApp(true);
        platform::RemoveCloseSignals();
        InstallCloseSignalHandlers();
        std::error_code ignored;
        fs::remove(backup, ignored);
    }
}

// The intro movie runs its length on the program's clock; the signal does not wait for its end.
TEST_F(CloseSignalTest, ASignalClosesTheIntroAtOnce) {
    ScopedEnv movies("VERDANIX_MOVIES", "timed");
    ASSERT_TRUE(Start());
    OnFrame = [this](std::uint64_t frame) {
        if (frame == 5)
            Signal();
    };
    ExpectClosedInOrder();
    EXPECT_FALSE(Took(Screen_MainMenu)) << "closed on the intro";
}

// The round's loading screen draws its own frames while the hole loads; the signal does not
// wait for the round to be ready.
TEST_F(CloseSignalTest, ASignalClosesTheRoundsLoadingScreenAtOnce) {
    ASSERT_TRUE(Start("/QUICKSTART"));
    bool loading = false;
    OnFrame = [this, &loading](std::uint64_t) {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        if (session && session->GetLoadBox()) {
            loading = true;
            Signal();
        }
    };
    ExpectClosedInOrder();
    EXPECT_TRUE(loading) << "the loading screen never showed";
    EXPECT_FALSE(RoundUnderWay()) << "closed before the round was ready";
}

// A hub that takes the connection and never answers: the connecting page waits for its welcome,
// and the signal does not wait with it.
TEST_F(CloseSignalTest, ASignalClosesTheConnectingPageAtOnce) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{listener};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    // The internet game of the command line asks for the account first: a name, then OK.
    AnswerTheAccountDialog("Hal");
    ASSERT_TRUE(Start("-startnet"));
    {
        CreateRegEntry network(HKEY_CURRENT_USER, NETWORK_REGISTRY_KEY);
        network.SetValue("HostIPAddress", "127.0.0.1", 10, REG_SZ);
        const DWORD port = ntohs(address.sin_port);
        network.SetValue("HostPort", &port, sizeof(port), REG_DWORD);
    }
    // Signalled once the program's connection waits at the hub.
    bool connecting = false;
    OnFrame = [this, listener, &connecting](std::uint64_t) {
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, 0) == 1) {
            connecting = true;
            Signal();
        }
    };
    ExpectClosedInOrder();
    EXPECT_TRUE(connecting) << "the program never connected to the hub";
    EXPECT_TRUE(AccountNamed) << "the account was never asked for";
}

} // namespace
} // namespace vxtest
