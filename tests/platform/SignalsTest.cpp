// Ctrl+C and SIGTERM as close requests: the signal only raises a flag, the pump hands it to
// the handler on the main thread, and a second signal ends the process, whether the first still
// waits or its close is under way; during start-up the first does. Each case runs in a child process, whose signal handling it
// changes.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Signals.h"
#include "platform/Windows.h"

namespace {

// Runs body in a child; its wait status. The body's result is the child's exit code.
int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(SignalsTest, SignalWaitsForThePumpWhichHandsItToTheHandlerOnce) {
    const int status = InChild([] {
        int taken = 0;
        bool accept = false;
        platform::SetCloseRequestHandler([&] {
            ++taken;
            return accept;
        });
        if (!platform::InstallCloseSignals())
            return 1;
        if (platform::DeliverCloseRequest())
            return 2; // nothing waits yet
        raise(SIGTERM);
        if (!platform::IsCloseRequested() || taken != 0)
            return 3; // the handler never runs inside the signal
        // A handler that cannot take it yet keeps it waiting.
        if (platform::DeliverCloseRequest() || taken != 1 || !platform::IsCloseRequested())
            return 4;
        accept = true;
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE); // the platform's pump hands it over
        if (taken != 2 || platform::IsCloseRequested())
            return 5;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        if (taken != 2)
            return 6;
        platform::RemoveCloseSignals();
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Whoever sends a second signal wants the program gone now: nobody pumps the first (the program
// does not answer), or the close it started hangs.
TEST(SignalsTest, ASecondSignalEndsTheProcessAtOnce) {
    struct Case {
        const char* What;
        bool HandedOver;
        int First, Second;
    };
    for (const Case& c : {Case{"the first still waits", false, SIGINT, SIGINT},
                          Case{"the first was handed over", true, SIGTERM, SIGTERM},
                          Case{"Ctrl+C after SIGTERM", true, SIGTERM, SIGINT}}) {
        SCOPED_TRACE(c.What);
        const int status = InChild([&c] {
            platform::SetCloseRequestHandler([] { return true; });
            if (!platform::InstallCloseSignals())
                return 1;
            raise(c.First);
            if (c.HandedOver && !platform::DeliverCloseRequest())
                return 2;
            raise(c.Second);
            return 3;
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.Second);
    }
}

// During start-up nobody pumps yet and nothing is in play: a close signal ends the process at once,
// as closed (one that came before start-up was marked ends it there); once start-up is over it
// waits again.
TEST(SignalsTest, DuringStartUpASignalEndsTheProcessAtOnce) {
    struct Case {
        const char* What;
        bool SignalFirst; // the signal comes before start-up is marked
        bool Over;        // start-up is over when the signal comes
        int Signal;
    };
    for (const Case& c : {Case{"SIGTERM during start-up", false, false, SIGTERM},
                          Case{"Ctrl+C during start-up", false, false, SIGINT},
                          Case{"a request waiting as start-up begins", true, false, SIGTERM},
                          Case{"after start-up", false, true, SIGTERM}}) {
        SCOPED_TRACE(c.What);
        const int status = InChild([&c] {
            platform::SetCloseRequestHandler([] { return true; });
            if (!platform::InstallCloseSignals())
                return 1;
            if (c.SignalFirst)
                raise(c.Signal);
            platform::SetStartingUp(true);
            if (c.Over)
                platform::SetStartingUp(false);
            if (!c.SignalFirst)
                raise(c.Signal);
            return platform::IsCloseRequested() ? 3 : 4;
        });
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), c.Over ? 3 : 0) << (c.Over ? "the request waits for the pump" : "closed at once");
    }
}

TEST(SignalsTest, RemovingTheHandlersPutsBackThePreviousOnes) {
    const int status = InChild([] {
        signal(SIGTERM, SIG_IGN);
        if (!platform::InstallCloseSignals())
            return 1;
        platform::RemoveCloseSignals();
        raise(SIGTERM); // ignored again
        return platform::IsCloseRequested() ? 2 : 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
