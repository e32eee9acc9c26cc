// The crash report is written by processes that die: each case forks a child that prepares the
// report, installs the handler and faults, and the parent reads what it left in errorlog.txt.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fnmatch.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/CrashReport.h"
#include "common/TestSupport.h"
#include "platform/Files.h"
#include "platform/System.h"

namespace fs = std::filesystem;

namespace {

volatile std::uintptr_t gLowAddress = 0x10;
volatile int gSink = 0;

__attribute__((noinline)) int ReadLowAddress() { return *reinterpret_cast<volatile int*>(gLowAddress); }

__attribute__((noinline)) int WriteLowAddress() {
    *reinterpret_cast<volatile int*>(gLowAddress) = 1;
    return 0;
}

__attribute__((noinline)) int JumpToLowAddress() {
    auto target = reinterpret_cast<int (*)()>(gLowAddress);
    return target() + 1;
}

__attribute__((noinline, no_sanitize("undefined"))) int DivideByZero() {
    volatile int zero = 0;
    return 7 / zero;
}

__attribute__((noinline)) int Trap() {
    __builtin_trap();
}

int Abort() { std::abort(); }

volatile bool gForever = true;

// Recurses until the stack is exhausted (each level keeps a frame of its own).
__attribute__((noinline)) int Overflow() {
    volatile char frame[512];
    frame[0] = 1;
    int result = gForever ? Overflow() : 0;
    return result + frame[0];
}

// Crashes at the bottom of a chain of calls, so that the call stack has that many frames.
__attribute__((noinline)) int Recurse(int depth) {
    if (depth == 0)
        return ReadLowAddress();
    int result = Recurse(depth - 1);
    gSink = result; // no tail call: every level keeps its frame
    return result + 1;
}

std::vector<std::string> SplitText(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The reports in a file, each without the four empty lines that open it; what came before the
// first one is dropped.
std::vector<std::string> Reports(const fs::path& file) {
    std::vector<std::string> parts = SplitText(vxtest::ReadFile(file), "\r\n\r\n\r\n\r\n");
    parts.erase(parts.begin());
    // The separator matched from the line break that ends the text before it.
    for (std::string& part : parts)
        while (part.rfind("\r\n", 0) == 0)
            part.erase(0, 2);
    return parts;
}

std::string ExecutableName() { return fs::path(platform::ExecutablePath()).filename().string(); }

std::string UserName() {
    char user[201] = {};
    DWORD size = sizeof user;
    return GetUserName(user, &size) ? user : "Unknown";
}

std::string ComputerName() {
    char host[256] = {};
    DWORD size = sizeof host;
    return GetComputerName(host, &size) ? host : "Unknown";
}

// The parts of one report that the tests look at.
struct CParsedReport {
    std::vector<std::string> Head;   // the lines before "Registers:"
    std::vector<std::string> Registers;
    std::string CodeBytes;
    std::vector<std::string> Frames; // without their two-space indent
};

CParsedReport Parse(const std::string& report) {
    CParsedReport parsed;
    std::vector<std::string> lines = SplitText(report, "\r\n");
    std::size_t i = 0;
    for (; i < lines.size() && lines[i] != "Registers:"; ++i)
        parsed.Head.push_back(lines[i]);
    for (++i; i < lines.size() && lines[i].rfind("Bytes at ", 0) != 0; ++i)
        parsed.Registers.push_back(lines[i]);
    if (++i < lines.size())
        parsed.CodeBytes = lines[i];
    for (++i; i < lines.size() && lines[i] != "Callstack:"; ++i) {
    }
    for (++i; i < lines.size() && lines[i].rfind("  ", 0) == 0; ++i)
        parsed.Frames.push_back(lines[i].substr(2));
    return parsed;
}

// Shell-style matching; Hex(n) stands for exactly n lower-case hex digits.
bool Like(const std::string& text, const std::string& pattern) { return fnmatch(pattern.c_str(), text.c_str(), 0) == 0; }

std::string Hex(int digits) {
    std::string pattern;
    for (int i = 0; i < digits; ++i)
        pattern += "[0-9a-f]";
    return pattern;
}

std::string SixteenCodeBytes() {
    std::string pattern;
    for (int i = 0; i < 16; ++i)
        pattern += Hex(2) + " ";
    return pattern;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& each : lines)
        if (each == line)
            return true;
    return false;
}

// An exception leaving the child's body ends the child, as one leaving main would, instead of
// reaching the test framework's handler copied into the child.
int RunBody(int (*body)()) noexcept { return body(); }

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = vxtest::MakeTempDir("crash");
        fs::path install = m_Root / "install";
        vxtest::WriteFile(install / "Bin" / "KZ.ini", "[KZ]\r\nVersion=7.3.1-test\r\nDisableHST=0\r\n");
        m_InstallEnv = std::make_unique<vxtest::ScopedEnv>("VERDANIX_INSTALL_DIR", install.string());
        m_Setup = DefaultCrashReportSetup();
        UseFolders(m_Root / "bin", m_Root / "home");
    }

    void UseFolders(const fs::path& programFolder, const fs::path& userData) {
        m_ProgramFolder = programFolder;
        m_UserData = userData;
        std::error_code ec;
        fs::create_directories(programFolder, ec);
        fs::create_directories(userData, ec);
        m_Setup.ProgramPath = platform::ToWindowsPath((programFolder / "verdanix").string());
        m_Setup.UserDataFolder = platform::ToWindowsPath(userData.string());
    }

    // Runs body in a child with the report prepared and the handler installed; the wait status.
    int RunChild(int (*body)()) {
        pid_t child = fork();
        if (child == 0) {
            struct rlimit noCore {0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            PrepareExceptionReport(m_Setup);
            _exit(InstallCrashHandler() ? RunBody(body) : 90);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    fs::path BesideProgram() const { return m_ProgramFolder / "errorlog.txt"; }

    fs::path m_Root;
    fs::path m_ProgramFolder;
    fs::path m_UserData;
    std::unique_ptr<vxtest::ScopedEnv> m_InstallEnv;
    CCrashReportSetup m_Setup;
};

bool DiedOf(int status, int signal) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }

TEST_F(CrashReportTest, EachFaultWritesOneCompleteReportAndTheProcessStillDiesOfIt) {
    struct CCase {
        const char* Name;
        int (*Crash)();
        int Signal;
        std::string Cause;      // the first line's words after the program's name
        bool InThisProgram;     // the fault is in the test program (else a library or nowhere)
        std::string AccessLine; // "" = none
        bool CodeUnreadable;
    };
    const std::string violation16 = "location 00000010 caused an access violation.";
    const CCase cases[] = {
        {"read", ReadLowAddress, SIGSEGV, "caused an Access Violation", true, "Read from " + violation16, false},
        {"write", WriteLowAddress, SIGSEGV, "caused an Access Violation", true, "Write to " + violation16, false},
        {"jump", JumpToLowAddress, SIGSEGV, "caused an Access Violation", false, "Read from " + violation16, true},
        {"divide", DivideByZero, SIGFPE, "caused an Integer Divide by Zero", true, "", false},
        {"trap", Trap, SIGILL, "caused an Illegal Instruction", true, "", false},
        // No exception of the table: the first line names the signal.
        {"abort", Abort, SIGABRT, "was ended by the signal SIGABRT (abort) raised by the program itself,", false, "",
         false},
        {"stack overflow", Overflow, SIGSEGV, "caused a Stack Overflow", true, "", false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UseFolders(m_Root / c.Name / "bin", m_Root / c.Name / "home");
        std::time_t before = std::time(nullptr);
        int status = RunChild(c.Crash);
        std::time_t after = std::time(nullptr);
        EXPECT_TRUE(DiedOf(status, c.Signal)) << "status " << status;

        std::vector<std::string> reports = Reports(BesideProgram());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_FALSE(fs::exists(m_UserData / "errorlog.txt"));
        CParsedReport report = Parse(reports[0]);
        ASSERT_GE(report.Head.size(), 8u) << reports[0];

        std::string module = c.InThisProgram ? ExecutableName() : (c.Signal == SIGSEGV ? "Unknown" : "*");
        EXPECT_TRUE(Like(report.Head[0], "verdanix " + c.Cause + " in module " + module + " at " + Hex(4) + ":" +
                                             Hex(8) + "*."))
            << report.Head[0];
        EXPECT_EQ(report.Head[1], std::string("Exception handler called in main thread, signal ") +
                                      (c.Signal == SIGSEGV  ? "SIGSEGV"
                                       : c.Signal == SIGFPE ? "SIGFPE"
                                       : c.Signal == SIGILL ? "SIGILL"
                                                            : "SIGABRT") +
                                      ".");
        // The time is local time of the fault, the seconds rounded down to an even number.
        EXPECT_TRUE(Like(report.Head[2], "Error occurred at */*/* [0-9][0-9]:[0-9][0-9]:[0-9][0-9], "
                                         "in version 7.3.1-test."))
            << report.Head[2];
        std::tm tm{};
        ASSERT_EQ(std::sscanf(report.Head[2].c_str(), "Error occurred at %d/%d/%d %d:%d:%d,", &tm.tm_mon, &tm.tm_mday,
                              &tm.tm_year, &tm.tm_hour, &tm.tm_min, &tm.tm_sec),
                  6);
        tm.tm_mon -= 1;
        tm.tm_year -= 1900;
        tm.tm_isdst = -1;
        std::time_t written = std::mktime(&tm);
        EXPECT_GE(written, before - 2);
        EXPECT_LE(written, after);

        EXPECT_EQ(report.Head[3], m_Setup.ProgramPath + ", run by " + UserName() + ".");
        EXPECT_EQ(report.Head[4], "Computer name " + ComputerName() + ".");
        EXPECT_TRUE(Like(report.Head[5], "[1-9]* processor(s), type [0-9]*.")) << report.Head[5];
        EXPECT_TRUE(Like(report.Head[6], "[1-9]* MBytes physical memory.")) << report.Head[6];
        if (c.AccessLine.empty()) {
            EXPECT_EQ(report.Head.size(), 8u);
        } else {
            ASSERT_EQ(report.Head.size(), 9u);
            EXPECT_EQ(report.Head[7], c.AccessLine);
        }
        EXPECT_EQ(report.Head.back(), "");

#if defined(__x86_64__)
        ASSERT_EQ(report.Registers.size(), 6u);
        EXPECT_TRUE(Like(report.Registers[0],
                         "RAX=" + Hex(16) + " CS=" + Hex(4) + " RIP=" + Hex(16) + " EFLGS=" + Hex(8)))
            << report.Registers[0];
        if (c.CodeUnreadable) {
            EXPECT_NE(report.Registers[0].find("RIP=0000000000000010"), std::string::npos);
        }
#else
        EXPECT_FALSE(report.Registers.empty());
#endif
        std::string unreadable;
        for (int i = 0; i < 16; ++i)
            unreadable += "?? ";
        if (c.CodeUnreadable) {
            EXPECT_EQ(report.CodeBytes, unreadable);
        } else {
            EXPECT_TRUE(Like(report.CodeBytes, SixteenCodeBytes())) << report.CodeBytes;
        }

        if (c.CodeUnreadable) {
            // The walk cannot go past code it cannot read: the faulting address is the only frame.
            ASSERT_EQ(report.Frames.size(), 1u) << reports[0];
            EXPECT_NE(report.Frames[0].find("0x10"), std::string::npos);
        } else {
            ASSERT_GE(report.Frames.size(), 3u) << reports[0];
        }
        if (c.InThisProgram) {
            EXPECT_NE(report.Frames.at(0).find(ExecutableName()), std::string::npos) << report.Frames.at(0);
        }
    }
}

volatile int gRaised = 0;


// Every signal that would end the process, sent from outside or raised by a fault the program
// cannot see coming, leaves one report naming it on its first line, and the process still ends of
// it. A signal with an exception of the report's table gives that; any other names itself.
TEST_F(CrashReportTest, EverySignalThatWouldEndTheProcessLeavesAReport) {
    struct CCase {
        int Signal;
        const char* Name;
        std::string Cause; // the first line's words after the program's name
    };
    const std::string raised = ") raised by the program itself,";
    const CCase cases[] = {
        {SIGTRAP, "SIGTRAP", "caused a Breakpoint"},
        {SIGSYS, "SIGSYS", "was ended by the signal SIGSYS (bad system call" + raised},
        {SIGXCPU, "SIGXCPU", "was ended by the signal SIGXCPU (processor time limit" + raised},
        {SIGXFSZ, "SIGXFSZ", "was ended by the signal SIGXFSZ (file size limit" + raised},
        {SIGHUP, "SIGHUP", "was ended by the signal SIGHUP (hang-up" + raised},
        {SIGQUIT, "SIGQUIT", "caused a Control-Break"},
        {SIGUSR1, "SIGUSR1", "was ended by the signal SIGUSR1 (user signal 1" + raised},
        {SIGUSR2, "SIGUSR2", "was ended by the signal SIGUSR2 (user signal 2" + raised},
        {SIGALRM, "SIGALRM", "was ended by the signal SIGALRM (alarm clock" + raised},
        {SIGVTALRM, "SIGVTALRM", "was ended by the signal SIGVTALRM (virtual alarm clock" + raised},
        {SIGPROF, "SIGPROF", "was ended by the signal SIGPROF (profiling timer" + raised},
        {SIGIO, "SIGIO", "was ended by the signal SIGIO (input or output possible" + raised},
        {SIGSTKFLT, "SIGSTKFLT", "was ended by the signal SIGSTKFLT (stack fault" + raised},
        {SIGPWR, "SIGPWR", "was ended by the signal SIGPWR (power failure" + raised},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UseFolders(m_Root / c.Name / "bin", m_Root / c.Name / "home");
        gRaised = c.Signal;
        const int status = RunChild([] {
            // As a process starts: what the test's own parent ignores is not the program's.
            signal(gRaised, SIG_DFL);
            if (!InstallCrashHandler())
                return 90;
            raise(gRaised);
            return 91;
        });
        EXPECT_TRUE(DiedOf(status, c.Signal)) << "status " << status;
        std::vector<std::string> reports = Reports(BesideProgram());
        ASSERT_EQ(reports.size(), 1u);
        CParsedReport report = Parse(reports[0]);
        ASSERT_GE(report.Head.size(), 2u) << reports[0];
        EXPECT_TRUE(Like(report.Head[0], "verdanix " + c.Cause + " in module * at " + Hex(4) + ":*.")) << report.Head[0];
        EXPECT_EQ(report.Head[1], std::string("Exception handler called in main thread, signal ") + c.Name + ".");
        EXPECT_FALSE(report.Frames.empty());
    }
}

// A signal sent by another process (a closed terminal's hang-up, kill, sigqueue, tgkill) names
// the signal and its sender, the faults' signals too: a kill -SEGV is no access violation of the
// program's, nor a kill -QUIT the terminal's break.
TEST_F(CrashReportTest, ASignalFromAnotherProcessNamesItsSender) {
    enum class Send { Kill, Queue, ThreadKill };
    struct CCase {
        int Signal;
        const char* Name;
        Send How;
        std::string Cause; // the first line's words after "was ended by the signal "
    };
    const CCase cases[] = {
        {SIGHUP, "SIGHUP", Send::Kill, "SIGHUP (hang-up)"},
        {SIGSEGV, "SIGSEGV", Send::Kill, "SIGSEGV (segmentation fault)"},
        {SIGSEGV, "SIGSEGV", Send::ThreadKill, "SIGSEGV (segmentation fault)"},
        {SIGBUS, "SIGBUS", Send::Kill, "SIGBUS (bus error)"},
        {SIGBUS, "SIGBUS", Send::Queue, "SIGBUS (bus error)"},
        {SIGQUIT, "SIGQUIT", Send::Kill, "SIGQUIT (quit)"},
        {SIGQUIT, "SIGQUIT", Send::ThreadKill, "SIGQUIT (quit)"},
        {SIGILL, "SIGILL", Send::Kill, "SIGILL (illegal instruction)"},
        {SIGFPE, "SIGFPE", Send::Queue, "SIGFPE (arithmetic fault)"},
        {SIGTRAP, "SIGTRAP", Send::Kill, "SIGTRAP (trap)"},
        {SIGABRT, "SIGABRT", Send::Kill, "SIGABRT (abort)"},
        {SIGUSR1, "SIGUSR1", Send::Queue, "SIGUSR1 (user signal 1)"},
    };
    int index = 0;
    for (const CCase& c : cases) {
        const std::string how = c.How == Send::Kill ? "kill" : c.How == Send::Queue ? "sigqueue" : "tgkill";
        SCOPED_TRACE(std::string(c.Name) + " by " + how);
        const fs::path folder = m_Root / ("sent-" + std::to_string(index++));
        UseFolders(folder / "bin", folder / "home");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            struct rlimit noCore {0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            signal(c.Signal, SIG_DFL);
            PrepareExceptionReport(m_Setup);
            if (!InstallCrashHandler())
                _exit(90);
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1)
                _exit(91);
            for (;;)
                pause();
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        switch (c.How) {
        case Send::Kill: kill(child, c.Signal); break;
        case Send::Queue: sigqueue(child, c.Signal, sigval{}); break;
        case Send::ThreadKill: syscall(SYS_tgkill, child, child, c.Signal); break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(DiedOf(status, c.Signal)) << "status " << status;
        std::vector<std::string> reports = Reports(BesideProgram());
        ASSERT_EQ(reports.size(), 1u);
        CParsedReport report = Parse(reports[0]);
        ASSERT_GE(report.Head.size(), 2u) << reports[0];
        EXPECT_TRUE(Like(report.Head[0], "verdanix was ended by the signal " + c.Cause + " sent by process " +
                                             std::to_string(getpid()) + ", in module * at " + Hex(4) + ":*."))
            << report.Head[0];
        EXPECT_EQ(report.Head[1], std::string("Exception handler called in main thread, signal ") + c.Name + ".");
        // No fault: no memory access is named.
        for (const std::string& line : report.Head)
            EXPECT_EQ(line.find("access violation"), std::string::npos) << line;
    }
}

// A signal the process was started to ignore (nohup's hang-up) stays ignored.
TEST_F(CrashReportTest, ASignalIgnoredFromTheStartStaysIgnored) {
    const int status = RunChild([] {
        signal(SIGHUP, SIG_IGN);
        if (!InstallCrashHandler())
            return 90;
        raise(SIGHUP);
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(BesideProgram()));
}

// The sound and the window system run threads of their own: a fault on one of them is reported
// as the main thread's are, with the thread named.
TEST_F(CrashReportTest, AFaultOnAnotherThreadLeavesItsReport) {
    const int status = RunChild([] {
        std::thread other([] { gSink = ReadLowAddress(); });
        other.join();
        return 0;
    });
    EXPECT_TRUE(DiedOf(status, SIGSEGV)) << "status " << status;
    std::vector<std::string> reports = Reports(BesideProgram());
    ASSERT_EQ(reports.size(), 1u);
    CParsedReport report = Parse(reports[0]);
    ASSERT_GE(report.Head.size(), 8u) << reports[0];
    EXPECT_TRUE(Like(report.Head[1], "Exception handler called in thread [1-9]*, signal SIGSEGV.")) << report.Head[1];
    EXPECT_TRUE(Contains(report.Head, "Read from location 00000010 caused an access violation."));
    ASSERT_FALSE(report.Frames.empty());
    EXPECT_NE(report.Frames[0].find(ExecutableName()), std::string::npos) << report.Frames[0];
}

__attribute__((noinline)) void EndLikeALibrary() { std::exit(3); }

// The file that an exit handler registered after the crash handler marks when it runs.
char gExitHandlerMark[4096];

void MarkExitHandlerRun() {
    FILE* file = std::fopen(gExitHandlerMark, "ab");
    if (file) {
        std::fputs("an exit handler ran\r\n", file);
        std::fclose(file);
    }
}

// A library that ends the process with exit() (the X library does on an X error or a lost X
// server) leaves a report whose first line names the exit and the module that called it, and
// whose call stack starts there; the report comes before the exit handlers registered after the
// crash handler (they may hang or fault on what ended the process). The program's own end
// leaves none.
TEST_F(CrashReportTest, AnExitBeforeTheProgramsOwnEndLeavesAReport) {
    std::snprintf(gExitHandlerMark, sizeof gExitHandlerMark, "%s", BesideProgram().c_str());
    int status = RunChild([] {
        if (std::atexit(MarkExitHandlerRun) != 0)
            return 90;
        EndLikeALibrary();
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the process ends as the library asked";
    const std::string text = vxtest::ReadFile(BesideProgram());
    EXPECT_EQ(text.rfind("\r\n\r\n\r\n\r\nverdanix was ended by exit(3)", 0), 0u) << "the report comes first\n" << text;
    std::vector<std::string> reports = Reports(BesideProgram());
    ASSERT_EQ(reports.size(), 1u);
    CParsedReport report = Parse(reports[0]);
    ASSERT_GE(report.Head.size(), 8u) << reports[0];
    EXPECT_TRUE(Like(report.Head[0], "verdanix was ended by exit(3), in module " + ExecutableName() + " at " + Hex(4) +
                                         ":" + Hex(8) + "*."))
        << report.Head[0];
    EXPECT_EQ(report.Head[1], "Exception handler called in main thread, exit before the program's orderly end.");
    // From the code that called exit() outwards.
    ASSERT_GE(report.Frames.size(), 3u) << reports[0];
    EXPECT_NE(report.Frames[0].find(ExecutableName()), std::string::npos) << reports[0];

    UseFolders(m_Root / "orderly" / "bin", m_Root / "orderly" / "home");
    status = RunChild([]() -> int {
        NoteOrderlyExit();
        std::exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(BesideProgram()));
}

// Where the sanitizers' runtime is in the process (the test build), the end it makes after an
// error it found leaves a report too.
extern "C" void __asan_report_error(void* pc, void* bp, void* sp, void* addr, int isWrite, std::size_t size)
    __attribute__((weak));

TEST_F(CrashReportTest, TheSanitizersEndLeavesAReport) {
    if (!__asan_report_error)
        GTEST_SKIP() << "not a sanitizer build";
    const int status = RunChild([] {
        if (!freopen("/dev/null", "w", stderr)) // the sanitizer's own report
            return 90;
        int local = 0;
        __asan_report_error(__builtin_return_address(0), __builtin_frame_address(0), &local, &local, 0, 4);
        return 91;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_NE(WEXITSTATUS(status), 91);
    std::vector<std::string> reports = Reports(BesideProgram());
    ASSERT_EQ(reports.size(), 1u);
    CParsedReport report = Parse(reports[0]);
    ASSERT_GE(report.Head.size(), 2u) << reports[0];
    EXPECT_TRUE(Like(report.Head[0], "verdanix was ended by the sanitizers after the error they reported on standard "
                                     "error, in module * at " + Hex(4) + ":*."))
        << report.Head[0];
    EXPECT_EQ(report.Head[1], "Exception handler called in main thread, the sanitizers' end after the error they "
                              "reported.");
}

TEST_F(CrashReportTest, TheCallStackIsWrittenWhole) {
    int status = RunChild([] { return Recurse(300); });
    EXPECT_TRUE(DiedOf(status, SIGSEGV));
    std::vector<std::string> reports = Reports(BesideProgram());
    ASSERT_EQ(reports.size(), 1u);
    CParsedReport report = Parse(reports[0]);
    // Far more than one formatted write of 1,024 characters could hold.
    EXPECT_GT(report.Frames.size(), 300u);
    std::size_t blockLength = 0;
    for (const std::string& frame : report.Frames)
        blockLength += frame.size() + 4;
    EXPECT_GT(blockLength, 4096u);
    // Every frame of the chain is there, each its own line in the program.
    std::size_t inProgram = 0;
    for (const std::string& frame : report.Frames)
        inProgram += frame.find(ExecutableName()) != std::string::npos;
    EXPECT_GT(inProgram, 300u);
}

TEST_F(CrashReportTest, ReportsAreAppendedAfterWhatTheFileHolds) {
    vxtest::WriteFile(BesideProgram(), "an earlier report\r\n");
    EXPECT_TRUE(DiedOf(RunChild(ReadLowAddress), SIGSEGV));
    EXPECT_TRUE(DiedOf(RunChild(WriteLowAddress), SIGSEGV));

    std::string text = vxtest::ReadFile(BesideProgram());
    EXPECT_EQ(text.rfind("an earlier report\r\n\r\n\r\n\r\n\r\nverdanix caused ", 0), 0u);
    std::vector<std::string> reports = Reports(BesideProgram());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(Contains(Parse(reports[0]).Head, "Read from location 00000010 caused an access violation."));
    EXPECT_TRUE(Contains(Parse(reports[1]).Head, "Write to location 00000010 caused an access violation."));
}

TEST_F(CrashReportTest, ACaughtExceptionIsReportedWithoutASignal) {
    int status = RunChild([] {
        LONG result = WriteCppExceptionReport("main thread");
        return result == EXCEPTION_CONTINUE_SEARCH ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<std::string> reports = Reports(BesideProgram());
    ASSERT_EQ(reports.size(), 1u);
    CParsedReport report = Parse(reports[0]);
    ASSERT_EQ(report.Head.size(), 8u) << reports[0];
    EXPECT_TRUE(Like(report.Head[0], "verdanix caused a C++ Exception in module " + ExecutableName() + " at " +
                                         Hex(4) + ":" + Hex(8) + "*."))
        << report.Head[0];
    EXPECT_EQ(report.Head[1], "Exception handler called in main thread.");
    EXPECT_TRUE(Like(report.Head[2], "Error occurred at */*/* *:*:*, in version 7.3.1-test.")) << report.Head[2];
    EXPECT_FALSE(report.Registers.empty());
    EXPECT_TRUE(Like(report.CodeBytes, SixteenCodeBytes())) << report.CodeBytes;
    // The stack starts at the code that caught the exception, not inside the report.
    ASSERT_GE(report.Frames.size(), 3u);
    EXPECT_NE(report.Frames[0].find(ExecutableName()), std::string::npos);
}

TEST_F(CrashReportTest, OnlyTheFirstFaultOfAProcessIsReported) {
    struct CCase {
        const char* Name;
        int (*Body)();
        int Signal;
    };
    const CCase cases[] = {
        // The main loop's way: report the exception, then let it end the process (abort).
        {"exception passed on",
         []() -> int {
             try {
                 throw std::runtime_error("lost");
             } catch (...) {
                 WriteCppExceptionReport("main thread");
                 throw;
             }
             return 0;
         },
         SIGABRT},
        {"later fault",
         [] {
             WriteCppExceptionReport("main thread");
             return ReadLowAddress();
         },
         SIGSEGV},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UseFolders(m_Root / c.Name / "bin", m_Root / c.Name / "home");
        EXPECT_TRUE(DiedOf(RunChild(c.Body), c.Signal));
        std::vector<std::string> reports = Reports(BesideProgram());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(Parse(reports[0]).Head.at(0).find("verdanix caused a C++ Exception"), 0u);
    }
}

TEST_F(CrashReportTest, WithoutAWritableProgramFolderTheReportGoesToTheUserDataFolder) {
    struct CCase {
        const char* Name;
        void (*Spoil)(CCrashReportSetup& setup, const fs::path& programFolder);
        bool NeedsPermissions; // only meaningful when file permissions bind us (not as root)
        const char* PathShown;
    };
    const CCase cases[] = {
        {"folder is a file",
         [](CCrashReportSetup&, const fs::path& folder) {
             fs::remove_all(folder);
             vxtest::WriteFile(folder, "not a folder");
         },
         false, nullptr},
        {"read-only folder",
         [](CCrashReportSetup&, const fs::path& folder) {
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
         },
         true, nullptr},
        {"program path unknown", [](CCrashReportSetup& setup, const fs::path&) { setup.ProgramPath.clear(); }, false,
         "Unknown"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.NeedsPermissions && geteuid() == 0)
            continue;
        UseFolders(m_Root / c.Name / "bin", m_Root / c.Name / "home");
        c.Spoil(m_Setup, m_ProgramFolder);
        EXPECT_TRUE(DiedOf(RunChild(ReadLowAddress), SIGSEGV));
        fs::permissions(m_ProgramFolder, fs::perms::owner_all, fs::perm_options::add);

        std::vector<std::string> reports = Reports(m_UserData / "errorlog.txt");
        ASSERT_EQ(reports.size(), 1u);
        CParsedReport report = Parse(reports[0]);
        EXPECT_TRUE(Contains(report.Head, "Read from location 00000010 caused an access violation."));
        std::string shown = c.PathShown ? c.PathShown : m_Setup.ProgramPath;
        EXPECT_EQ(report.Head.at(3), shown + ", run by " + UserName() + ".");
        EXPECT_FALSE(fs::is_regular_file(BesideProgram()));
    }
}

TEST_F(CrashReportTest, NoWritableFolderOnlyTellsTheDebugger) {
    fs::path blocker = m_Root / "blocker";
    vxtest::WriteFile(blocker, "not a folder");
    m_Setup.ProgramPath = platform::ToWindowsPath((blocker / "verdanix").string());
    m_Setup.UserDataFolder = platform::ToWindowsPath((blocker / "home").string());
    int status = RunChild([] {
        platform::ClearDebugOutput();
        if (WriteCppExceptionReport("main thread") != EXCEPTION_CONTINUE_SEARCH)
            return 1;
        for (const std::string& line : platform::RecentDebugOutput())
            if (line == "Error creating exception report\n")
                return 0;
        return 2;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(vxtest::ReadFile(blocker), "not a folder");
}

TEST_F(CrashReportTest, VersionComesFromTheInstallIni) {
    struct CCase {
        const char* Name;
        const char* Ini; // nullptr = no ini file
        int Size;
        std::string Expected;
    };
    const CCase cases[] = {
        {"present", "[KZ]\nVersion=2.0.14\n", 100, "2.0.14"},
        {"cut to the buffer", "[KZ]\nVersion=2.0.14\n", 4, "2.0"},
        {"other section", "[Other]\nVersion=2.0.14\n", 100, ""},
        {"no key", "[KZ]\nFrameRate=1\n", 100, ""},
        {"no ini", nullptr, 100, ""},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::path install = vxtest::MakeTempDir("install");
        if (c.Ini)
            vxtest::WriteFile(install / "Bin" / "KZ.ini", c.Ini);
        vxtest::ScopedEnv env("VERDANIX_INSTALL_DIR", install.string());
        char buffer[100];
        std::memset(buffer, 'x', sizeof buffer);
        ReadVersionString(buffer, c.Size);
        EXPECT_EQ(std::string(buffer), c.Expected);
    }
}

} // namespace
