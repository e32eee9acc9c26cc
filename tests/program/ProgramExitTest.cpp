// The built program's exit code, as a script sees it: 0 after a normal close, not 0 when the
// start fails or no window can be opened where one was asked for.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "app/UserData.h"
#include "common/TestSupport.h"
#include "program/ProgramProcess.h"

namespace vxtest {
namespace {

#ifdef VX_PROGRAM_FILE

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// What main.cpp says when the window it was to open cannot be had.
constexpr const char* NoWindowMessage = "verdanix: no window can be opened, so the game ends. Check the display "
                                        "(DISPLAY or WAYLAND_DISPLAY), or set VERDANIX_BACKEND=headless to run "
                                        "without a window.\n";

std::string LastLine(const std::string& text) {
    const std::size_t end = text.size() > 0 && text.back() == '\n' ? text.size() - 1 : text.size();
    const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    return text.substr(start == std::string::npos || end == 0 ? 0 : start + 1);
}

class ProgramExitTest : public testing::Test {
protected:
    void SetUp() override { Scratch = MakeTempDir("program-exit"); }
    fs::path Scratch;
};

TEST_F(ProgramExitTest, ANormalCloseExitsWithZero) {
    const fs::path home = Scratch / "home";
    ProgramProcess run(VX_PROGRAM_FILE, home, Scratch);
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForFile(home / UserDataReadyFile, WallLimit(milliseconds(30000))))
        << "waited for the first start's set-up\n" << run.Output();
    // SIGTERM closes a headless run as the window's close does.
    const int status = run.End(SIGTERM);
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << run.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << run.Output();
}

// SIGTERM (a log-out, a service stop) and Ctrl+C in the terminal close a headless program in
// order during a round: exit code 0 and the round's backup kept for the next start's offer.
TEST_F(ProgramExitTest, ASignalDuringARoundClosesInOrderAndKeepsTheRound) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const fs::path scratch = Scratch / (signal == SIGTERM ? "term" : "int");
        fs::create_directories(scratch);
        const SignalledRound round = CloseARoundBySignal(VX_PROGRAM_FILE, scratch, {}, signal);
        ASSERT_TRUE(round.BackupWritten) << "the round never began:\n" << round.Output;
        ASSERT_TRUE(round.Status.has_value()) << "still running after the signal:\n" << round.Output;
        ASSERT_TRUE(WIFEXITED(*round.Status)) << *round.Status << "\n" << round.Output;
        EXPECT_EQ(WEXITSTATUS(*round.Status), 0) << round.Output;
        EXPECT_TRUE(round.BackupKept);
    }
}

// Started from a terminal that has since closed (or with its output piped to a reader that has
// gone), the program's words on stderr go nowhere: it runs on, and closes in order.
TEST_F(ProgramExitTest, AClosedOutputDoesNotEndTheProgram) {
    const fs::path home = Scratch / "home";
    ProgramProcess::Options options;
    options.OutputClosed = true;
    options.Environment = {{"VERDANIX_LOG", "all"}}; // every log line on stderr as well
    ProgramProcess run(VX_PROGRAM_FILE, home, Scratch, options);
    ASSERT_TRUE(run.Started());
    // The headless start says on stderr how to quit before the user data folder is set up.
    ASSERT_TRUE(run.WaitForFile(home / UserDataReadyFile, WallLimit(milliseconds(30000))))
        << "ended before the first start's set-up, status " << run.Status().value_or(-1);
    const int status = run.End(SIGTERM);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Each failure ends the program at once with a word on stderr and exit code 1.
TEST_F(ProgramExitTest, AFailedStartAndARefusedWindowExitWithOne) {
    struct Case {
        const char* What;
        ProgramProcess::Options Options;
        std::string LastWords;
    };
    const Case cases[] = {
        {"no install folder",
         {{}, {{"VERDANIX_INSTALL_DIR", (Scratch / "no-install").string()}}},
         ""},
        // No display: SDL finds no video driver, or only one that shows nothing (offscreen or
        // dummy), which is not taken unless SDL_VIDEODRIVER names it.
        {"a window without a display",
         {{}, {{"VERDANIX_BACKEND", "sdl"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
               {"SDL_VIDEODRIVER", std::nullopt}}},
         NoWindowMessage},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const fs::path scratch = Scratch / ("case-" + std::to_string(index++));
        fs::create_directories(scratch);
        ProgramProcess run(VX_PROGRAM_FILE, scratch / "home", scratch, c.Options);
        ASSERT_TRUE(run.Started());
        const std::optional<int> status = run.WaitForExit(WallLimit(milliseconds(20000)));
        ASSERT_TRUE(status) << "waited for the program to end by itself\n" << run.Output();
        ASSERT_TRUE(WIFEXITED(*status)) << *status << "\n" << run.Output();
        EXPECT_EQ(WEXITSTATUS(*status), 1) << run.Output();
        if (!c.LastWords.empty()) {
            EXPECT_EQ(LastLine(run.Output()), c.LastWords) << run.Output();
        }
    }
}

// Asked what it takes (--help or -h, as every script answers), the program names each option of
// its command line, one a line, and ends with 0: nothing starts, no user data folder is made.
TEST_F(ProgramExitTest, HelpNamesEveryOptionAndStartsNothing) {
    for (const char* asked : {"--help", "-h"}) {
        SCOPED_TRACE(asked);
        const fs::path scratch = Scratch / (std::string("help") + asked);
        fs::create_directories(scratch);
        ProgramProcess::Options options;
        options.Arguments = {asked};
        ProgramProcess run(VX_PROGRAM_FILE, scratch / "home", scratch, options);
        ASSERT_TRUE(run.Started());
        const std::optional<int> status = run.WaitForExit(WallLimit(milliseconds(20000)));
        ASSERT_TRUE(status) << "the help did not end the program\n" << run.Output();
        ASSERT_TRUE(WIFEXITED(*status)) << *status << "\n" << run.Output();
        EXPECT_EQ(WEXITSTATUS(*status), 0) << run.Output();
        const std::string output = run.Output();
        EXPECT_EQ(output.rfind("usage: verdanix ", 0), 0u) << output;
        for (const char* option : {"  /QUICKSTART ", "  /COLORMAP ", "  /ONLINE ", "  /NOINTRO ", "  /ASSERT ",
                                   "  /NOASSERT ", "  FILE.zsg ", "  FILE.rpl ", "  FILE.bench ", "  -startnet ",
                                   "  -speedtest ", "  -h, --help "})
            EXPECT_NE(output.find(std::string("\n") + option), std::string::npos) << option << "\n" << output;
        EXPECT_EQ(output.find("running headless"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(scratch / "home"));
    }
}

// A second headless start while the game runs says only that it is already running: not how to
// quit a run that never begins.
TEST_F(ProgramExitTest, ASecondHeadlessStartSaysOnlyThatTheGameIsRunning) {
    const fs::path home = Scratch / "home";
    const fs::path first = Scratch / "first";
    const fs::path second = Scratch / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    ProgramProcess running(VX_PROGRAM_FILE, home, first);
    ASSERT_TRUE(running.Started());
    ASSERT_TRUE(running.WaitForFile(home / UserDataReadyFile, WallLimit(milliseconds(30000))))
        << "waited for the first start's set-up\n" << running.Output();
    EXPECT_NE(running.Output().find("verdanix: running headless"), std::string::npos) << running.Output();

    // The same user: the same runtime folder, where the lock of the running copy lives.
    ProgramProcess::Options options;
    options.Environment = {{"XDG_RUNTIME_DIR", first.string()}};
    ProgramProcess again(VX_PROGRAM_FILE, home, second, options);
    ASSERT_TRUE(again.Started());
    const std::optional<int> status = again.WaitForExit(WallLimit(milliseconds(20000)));
    ASSERT_TRUE(status) << "the second start did not end\n" << again.Output();
    ASSERT_TRUE(WIFEXITED(*status)) << *status << "\n" << again.Output();
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_EQ(again.Output(), "verdanix: Verdanix is already running.\n");

    EXPECT_TRUE(running.Running()) << running.Output();
    const int ended = running.End(SIGTERM);
    ASSERT_TRUE(WIFEXITED(ended)) << ended << "\n" << running.Output();
    EXPECT_EQ(WEXITSTATUS(ended), 0) << running.Output();
}

#endif // VX_PROGRAM_FILE

} // namespace
} // namespace vxtest
