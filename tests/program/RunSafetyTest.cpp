// What keeps a run safe to end: the crash report installed by start-up (a fault or an
// exception that escapes the main loop leaves "errorlog.txt"), and Ctrl+C or SIGTERM on a
// headless run closing the program. Each ending runs in a child process.
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "app/CrashReport.h"
#include "program/ProgramFixture.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class RunSafetyTest : public ProgramTest {
protected:
    // Runs body in a child; its wait status. The body's result is the child's exit code.
    int InChild(const std::function<int()>& body) {
        const pid_t child = fork();
        if (child == 0)
            _exit(body());
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }
    // The real crash report, written beside a program file of the test's own.
    void UseRealCrashReport() {
        fs::create_directories(Scratch / "bin");
        const std::string program = (Scratch / "bin" / "verdanix").string();
        SetCrashReportInstaller([program] {
            CCrashReportSetup setup = DefaultCrashReportSetup();
            setup.ProgramPath = program;
            PrepareExceptionReport(setup);
            return InstallCrashHandler();
        });
    }
    fs::path Report() const { return Scratch / "bin" / ExceptionReportFileName; }
};

TEST_F(RunSafetyTest, StartUpInstallsTheCrashReportOnceTheInstallFolderIsKnown) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(CrashReportInstalls, 1);
    EXPECT_EQ(CrashReportVersion, "0.1.0"); // read from the install folder's ini

    ScopedEnv install("VERDANIX_INSTALL_DIR", (Scratch / "no-install").string());
    EXPECT_FALSE(Start());
    EXPECT_EQ(CrashReportInstalls, 1);
}

TEST_F(RunSafetyTest, FaultAfterStartUpLeavesOneReport) {
    UseRealCrashReport();
    const int status = InChild([this] {
        if (!Start() || !RunFrames(3))
            return 1;
        raise(SIGSEGV);
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string report = ReadFile(Report());
    EXPECT_EQ(CountOf(report, "Exception handler called in main thread, signal SIGSEGV."), 1) << report;
    EXPECT_EQ(CountOf(report, ", in version 0.1.0."), 1) << report;
    EXPECT_EQ(CountOf(report, "Callstack:"), 1) << report;
}

TEST_F(RunSafetyTest, ExceptionEscapingTheMainLoopIsReportedAndGoesOn) {
    UseRealCrashReport();
    const int status = InChild([this] {
        if (!Start())
            return 1;
        AddProbe()->OnProcess = [] { throw std::runtime_error("frame failed"); };
        try {
            RunToEnd();
        } catch (const std::runtime_error&) {
            return 3; // the loop let it go on after the report
        }
        return 4;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 3);
    const std::string report = ReadFile(Report());
    EXPECT_EQ(CountOf(report, "caused a C++ Exception"), 1) << report;
    EXPECT_EQ(CountOf(report, "Exception handler called in main thread."), 1) << report;
}

TEST_F(RunSafetyTest, SignalOnAHeadlessRunClosesTheProgramWithoutAQuestion) {
    const fs::path errors = Scratch / "stderr.txt";
    const int status = InChild([this, &errors] {
        if (!freopen(errors.string().c_str(), "w", stderr))
            return 1;
        if (!Start())
            return 2;
        PrepareHeadlessRun();
        PrepareHeadlessRun(); // says it once
        OnFrame = [](std::uint64_t frame) {
            if (frame == 5)
                raise(SIGTERM);
        };
        const int result = RunToEnd(2000);
        std::fflush(stderr); // the child ends without flushing
        if (!Boxes.empty())
            return 3;
        return result == 1 ? 0 : 10;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string text = ReadFile(errors);
    EXPECT_EQ(CountOf(text, "running headless"), 1) << text;
    EXPECT_EQ(CountOf(text, "Ctrl+C"), 1) << text;
}

} // namespace
} // namespace vxtest
