// Ctrl+C and SIGTERM as close requests: the signal only raises a flag, the pump hands it to
// the handler on the main thread, and a second signal while the first still waits ends the
// process. Each case runs in a child process, whose signal handling it changes.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/HeadlessBackend.h"
#include "platform/Signals.h"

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
        platform::CHeadlessBackend backend;
        backend.PumpEvents(); // the headless pump hands it over
        if (taken != 2 || platform::IsCloseRequested())
            return 5;
        backend.PumpEvents();
        if (taken != 2)
            return 6;
        // Once handed over, a new signal is a new request, not a second one.
        raise(SIGINT);
        if (!platform::DeliverCloseRequest() || taken != 3)
            return 7;
        platform::RemoveCloseSignals();
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SignalsTest, SecondSignalWhileTheFirstWaitsEndsTheProcess) {
    const int status = InChild([] {
        platform::SetCloseRequestHandler([] { return true; });
        if (!platform::InstallCloseSignals())
            return 1;
        raise(SIGINT);
        raise(SIGINT); // nobody pumped: the program does not answer
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGINT);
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
