#pragma once
// Two machines of a network game in one test: the host is the test's own process, the client a
// second process of the same test executable that runs the same test in its client role, with a
// user data folder and a runtime folder of its own (the program fixture makes them), headless and
// on its own virtual clock. The parent hands the client its values (the host's port, the case)
// through the environment, reads back what the client reports in a file of key=value lines, and
// ends the child by its process id when it overruns.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace vxtest {

class TwoMachines {
public:
    using Values = std::map<std::string, std::string>;

    TwoMachines() = default;
    TwoMachines(const TwoMachines&) = delete;
    TwoMachines& operator=(const TwoMachines&) = delete;
    // Ends a client still running.
    ~TwoMachines();

    // True in the client process; its values then come from Value.
    static bool IsClient();
    static std::string Value(const std::string& key);
    static int IntValue(const std::string& key, int fallback = 0);
    // The client's report: written once at its end (atomically), read by the parent.
    static void WriteReport(const Values& values);

    // Starts the client: this executable again, running only the current test, with the values.
    bool StartClient(const Values& values);
    // Runs step (the host's part, one pass at a time, with a millisecond of real time after each)
    // until the client has ended or the time is up (the limit as written for a quiet machine,
    // scaled by WallLimit); the client is then ended by its process id. True when it ended by
    // itself in time.
    [[nodiscard]] bool WaitClient(const std::function<void()>& step, std::chrono::milliseconds limit);
    // Ends the client now (when it runs).
    void KillClient();
    // Whether the client still runs (one that has ended is reaped, its exit code kept).
    bool ClientRunning() { return !Reap(false); }
    int ClientExitCode() const { return m_ExitCode; }
    // The client's report, empty until it wrote one.
    Values ReadReport() const;
    // A report's value, "?" when it has none (so an expectation names what is missing).
    static std::string Reported(const Values& values, const std::string& key) {
        const auto found = values.find(key);
        return found != values.end() ? found->second : std::string("?");
    }

private:
    bool Reap(bool wait);

    pid_t m_Child = -1;
    int m_ExitCode = -1;
    std::filesystem::path m_Report;
};

} // namespace vxtest
