/*
 * Builds an environment and argument list, forks, and execs the program in the child, while the
 * parent keeps the pid and later the wait status. Running and End are the two places that reap the
 * child; each stores the status and resets the pid to -1, and the waiting methods poll through
 * Running. CloseARoundBySignal puts these together: it starts a round, waits for the backup file,
 * sends the signal, and then records the status, the backup and the output.
 */
#include "program/ProgramProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "common/TestSupport.h"

extern char** environ;

namespace vxtest {

namespace fs = std::filesystem;

ProgramProcess::ProgramProcess(const std::string& program, const fs::path& home, const fs::path& scratch,
                               const Options& options)
    : m_Output(scratch / "program-output.txt") {
    std::vector<std::pair<std::string, std::optional<std::string>>> changes = {
        {"VERDANIX_HOME", home.string()},
        {"VERDANIX_BACKEND", "headless"},
        {"VERDANIX_MOVIES", "instant"},
        {"XDG_RUNTIME_DIR", scratch.string()},
    };
    // The caller's changes come after the defaults so that they win in the loop below: for a
    // caller's VERDANIX_BACKEND, "headless" is added first, then erased and replaced, or just
    // erased when the change has no value.
    changes.insert(changes.end(), options.Environment.begin(), options.Environment.end());
    std::vector<std::string> settings;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool changed = false;
        // The "=" belongs to the match, so a change to VERDANIX_HOME leaves a variable such as
        // VERDANIX_HOMEPAGE alone.
        for (const auto& change : changes)
            changed = changed || text.rfind(change.first + "=", 0) == 0;
        if (!changed)
            settings.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        // The last change of a name holds.
        std::erase_if(settings, [&name](const std::string& text) { return text.rfind(name + "=", 0) == 0; });
        if (value)
            settings.push_back(name + "=" + *value);
    }
    // These pointers lead into the strings of settings, which must not grow or change from here
    // until the exec.
    std::vector<char*> env;
    for (std::string& text : settings)
        env.push_back(text.data());
    env.push_back(nullptr);
    std::vector<std::string> arguments = {program};
    arguments.insert(arguments.end(), options.Arguments.begin(), options.Arguments.end());
    std::vector<char*> argv;
    for (std::string& text : arguments)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const std::string output = m_Output.string();
    const bool closed = options.OutputClosed;
    // A failed fork leaves -1 here, which Started() reports as false. A failed exec shows only
    // later, as exit code 127.
    m_Pid = ::fork();
    if (m_Pid == 0) {
        if (closed) {
            // With the read end closed, the child's first write to stdout or stderr meets a broken
            // pipe.
            int fds[2];
            if (::pipe(fds) == 0 && ::close(fds[0]) == 0 && ::dup2(fds[1], 1) == 1 && ::dup2(fds[1], 2) == 2)
                ::execve(program.c_str(), argv.data(), env.data());
        } else if (std::freopen(output.c_str(), "a", stdout) && std::freopen(output.c_str(), "a", stderr)) {
            ::execve(program.c_str(), argv.data(), env.data());
        }
        ::_exit(127);
    }
}

ProgramProcess::ProgramProcess(const std::string& program, const fs::path& home, const fs::path& scratch)
    : ProgramProcess(program, home, scratch, Options{}) {}

ProgramProcess::~ProgramProcess() { End(SIGKILL); }

bool ProgramProcess::Running() {
    if (m_Pid <= 0)
        return false;
    int status = 0;
    if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
        // The pid is dropped once reaped, since the system may give it to another process that End
        // would then signal.
        m_Pid = -1;
        m_Status = status;
        return false;
    }
    return true;
}

int ProgramProcess::End(int signal) {
    if (m_Pid > 0) {
        ::kill(m_Pid, signal);
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
        m_Pid = -1;
        m_Status = status;
    }
    // This is the raw wait status, not the exit code: on Linux, exit code 1 gives 256 and death by
    // SIGKILL gives 9. A program that never started gives -1.
    return m_Status.value_or(-1);
}

std::optional<int> ProgramProcess::WaitForExit(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        if (std::chrono::steady_clock::now() >= until)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return m_Status;
}

bool ProgramProcess::WaitForFile(const fs::path& file, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (fs::exists(file))
            return true;
        // The file may have appeared between the check above and the program's end, so it is
        // looked for once more.
        if (!Running())
            return fs::exists(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool ProgramProcess::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done())
            return true;
        if (!Running())
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

std::string ProgramProcess::Output() const { return ReadFile(m_Output); }

SignalledRound CloseARoundBySignal(const std::string& program, const fs::path& scratch,
                                   const ProgramProcess::Options& options, int signal,
                                   const std::function<bool(ProgramProcess&)>& beforeSignal) {
    SignalledRound result;
    const fs::path home = scratch / "home";
    const fs::path backup = home / "Settings" / "GameBackup.dat";
    ProgramProcess::Options withRound = options;
    withRound.Arguments.push_back("/QUICKSTART");
    ProgramProcess run(program, home, scratch, withRound);
    if (!run.Started())
        return result;
    result.BackupWritten = run.WaitForFile(backup, WallLimit(std::chrono::milliseconds(60000)));
    // Without a backup no signal is sent and Status stays empty; the destructor of run then kills
    // the program on return.
    if (result.BackupWritten) {
        // The round's first frames, then what a log-out or Ctrl+C sends.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        result.Arranged = !beforeSignal || beforeSignal(run);
    }
    if (result.BackupWritten && result.Arranged) {
        ::kill(run.Pid(), signal);
        result.Status = run.WaitForExit(WallLimit(std::chrono::milliseconds(30000)));
    }
    result.BackupKept = fs::exists(backup);
    result.Output = run.Output();
    return result;
}

} // namespace vxtest
