#pragma once
// The built program run as a child process: headless, with movies ended at once, in a user
// data folder of its own, its output (stdout and stderr) in a file. Changes to that
// environment (a backend, a display) and the command line's arguments are the caller's.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vxtest {

class ProgramProcess {
public:
    struct Options {
        std::vector<std::string> Arguments;
        // Environment variables set (a value) or removed (none) over the defaults above.
        std::vector<std::pair<std::string, std::optional<std::string>>> Environment;
        // Output (stdout and stderr) to a pipe whose reader has gone, as a closed terminal leaves it,
        // in place of the output file.
        bool OutputClosed = false;
    };
    // Starts the program file in the home folder; its output goes to scratch/program-output.txt
    // (unless the options close it).
    ProgramProcess(const std::string& program, const std::filesystem::path& home, const std::filesystem::path& scratch,
                   const Options& options);
    ProgramProcess(const std::string& program, const std::filesystem::path& home, const std::filesystem::path& scratch);
    ~ProgramProcess(); // kills a program still running
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Started() const { return m_Pid > 0; }
    pid_t Pid() const { return m_Pid; }
    bool Running();
    // Sends the signal and waits for the end; SIGTERM closes a headless program as Ctrl+C does.
    // The wait status.
    int End(int signal);
    // Waits for the program to end by itself, up to the limit; its wait status, or none when it
    // still runs (it is left running).
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    // Waits until the file exists, up to the limit; false when it does not by then or the
    // program ended without it.
    bool WaitForFile(const std::filesystem::path& file, std::chrono::milliseconds limit);
    // Waits until done() holds, looking every few milliseconds, up to the limit; false when it
    // does not by then or the program ended first.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
    // The wait status of an end seen by Running; none before.
    std::optional<int> Status() const { return m_Status; }
    std::string Output() const;

private:
    pid_t m_Pid = -1;
    std::optional<int> m_Status;
    std::filesystem::path m_Output;
};

// A quick round (/QUICKSTART) in a fresh user data folder under scratch, closed by the signal
// once the round's backup is written (and, when given, once beforeSignal has put the program
// in the state the signal is to find it in): how the program ended, and what it left.
struct SignalledRound {
    bool BackupWritten = false;    // the round got as far as its backup
    bool Arranged = false;         // beforeSignal (if any) said the program was ready for the signal
    std::optional<int> Status;     // the wait status; none when it did not end in time
    bool BackupKept = false;       // the backup is still there afterwards
    std::string Output;
};
SignalledRound CloseARoundBySignal(const std::string& program, const std::filesystem::path& scratch,
                                   const ProgramProcess::Options& options, int signal,
                                   const std::function<bool(ProgramProcess&)>& beforeSignal = {});

} // namespace vxtest
