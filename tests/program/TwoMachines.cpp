/*
 * Runs the current test a second time in a child process and brings its outcome back to the
 * parent. StartClient passes the role, the report path and the values through the environment,
 * where IsClient and Value find them in the child. The child answers with WriteReport, and the
 * parent reads that file with ReadReport. WaitClient and KillClient both finish through Reap,
 * which collects the exit status and clears m_Child, so a positive m_Child means a process still
 * to be collected.
 */
#include "program/TwoMachines.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace vxtest {
namespace {

const char* const RoleVariable = "VERDANIX_TWO_MACHINES";
const char* const ReportVariable = "VERDANIX_TWO_MACHINES_REPORT";
const std::string ValuePrefix = "VERDANIX_TWO_MACHINES_";

// Outside a running test there is no test info, and the filter falls back to "*", which matches
// every test.
std::string CurrentTestFilter() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("*");
}

// Values travel as environment variables; their keys are letters and digits only.
std::string VariableOf(const std::string& key) {
    // The extra "V_" keeps values apart from the report path: key "report" becomes
    // VERDANIX_TWO_MACHINES_V_REPORT, not VERDANIX_TWO_MACHINES_REPORT.
    std::string name = ValuePrefix + "V_";
    for (char c : key)
        name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
    return name;
}

} // namespace

TwoMachines::~TwoMachines() {
    // The client must be gone before its folder is removed, or it could still be writing there.
    KillClient();
    std::error_code ignored;
    if (!m_Report.empty())
        std::filesystem::remove_all(m_Report.parent_path(), ignored);
}

bool TwoMachines::IsClient() {
    const char* role = std::getenv(RoleVariable);
    return role && std::string(role) == "client";
}

std::string TwoMachines::Value(const std::string& key) {
    const char* value = std::getenv(VariableOf(key).c_str());
    return value ? value : "";
}

int TwoMachines::IntValue(const std::string& key, int fallback) {
    const std::string text = Value(key);
    if (text.empty())
        return fallback;
    // std::stoi throws when the text starts with no number or the number overflows int; both give
    // the fallback. Trailing text is ignored, so "12ab" gives 12.
    try {
        return std::stoi(text);
    } catch (...) {
        return fallback;
    }
}

void TwoMachines::WriteReport(const Values& values) {
    const char* path = std::getenv(ReportVariable);
    if (!path || !*path)
        return;
    // The inner block closes and flushes the stream before the rename. The temporary file sits
    // beside the target, so the rename swaps in a whole report and a reader never meets half of
    // one.
    const std::string temp = std::string(path) + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& [key, value] : values)
            out << key << '=' << value << '\n';
    }
    std::filesystem::rename(temp, path);
}

TwoMachines::Values TwoMachines::ReadReport() const {
    Values values;
    std::ifstream in(m_Report);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c".
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

bool TwoMachines::StartClient(const Values& values) {
    if (m_Child > 0)
        return false;
    char scratch[] = "/tmp/vx-two-machines-XXXXXX";
    if (!mkdtemp(scratch))
        return false;
    m_Report = std::filesystem::path(scratch) / "client-report.txt";
    // The child's environment: the parent's (the child's fixture makes its own user data and
    // runtime folders), plus the role and the values.
    std::vector<std::string> environment;
    // ValuePrefix also covers the report path, so nothing left from an outer run reaches the child
    // beside the new entries.
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        // The child runs its one test whatever shard the parent is.
        if (text.rfind(ValuePrefix, 0) == 0 || text.rfind(std::string(RoleVariable) + "=", 0) == 0 ||
            text.rfind("GTEST_SHARD_INDEX=", 0) == 0 || text.rfind("GTEST_TOTAL_SHARDS=", 0) == 0 ||
            text.rfind("GTEST_SHARD_STATUS_FILE=", 0) == 0 || text.rfind("GTEST_OUTPUT=", 0) == 0)
            continue;
        environment.push_back(text);
    }
    environment.push_back(std::string(RoleVariable) + "=client");
    environment.push_back(std::string(ReportVariable) + "=" + m_Report.string());
    for (const auto& [key, value] : values)
        environment.push_back(VariableOf(key) + "=" + value);
    const std::string filter = "--gtest_filter=" + CurrentTestFilter();
    // These pointers aim into the strings of environment, so take them after its last push_back:
    // growing the vector moves the strings.
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string quiet = "--gtest_brief=1";
    char* argv[] = {self.data(), const_cast<char*>(filter.c_str()), quiet.data(), nullptr};
    const pid_t child = fork();
    if (child < 0)
        return false;
    // All memory was prepared before the fork, leaving the child just execve. If that fails, _exit
    // ends it with 127 without running the parent's exit handlers or flushing its copied buffers.
    if (child == 0) {
        execve("/proc/self/exe", argv, envp.data());
        _exit(127);
    }
    m_Child = child;
    m_ExitCode = -1;
    return true;
}

bool TwoMachines::Reap(bool wait) {
    if (m_Child <= 0)
        return true;
    int status = 0;
    const pid_t done = waitpid(m_Child, &status, wait ? 0 : WNOHANG);
    if (done != m_Child)
        return false;
    // A client ended by a signal gets 128 plus its number, as in a shell: SIGKILL (9) gives 137.
    m_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    m_Child = -1;
    return true;
}

bool TwoMachines::WaitClient(const std::function<void()>& step, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + WallLimit(limit);
    while (m_Child > 0) {
        // Checked before the deadline, so a client that has already ended counts as in time.
        if (Reap(false))
            return true;
        if (std::chrono::steady_clock::now() >= end) {
            KillClient();
            return false;
        }
        if (step) {
            step();
            // A little real time for the sockets between the host's passes.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Reached without a child to wait for: false if none was ever started (-1), true if its exit
    // code was already collected.
    return m_ExitCode >= 0;
}

void TwoMachines::KillClient() {
    if (m_Child <= 0)
        return;
    kill(m_Child, SIGKILL);
    Reap(true);
}

} // namespace vxtest
