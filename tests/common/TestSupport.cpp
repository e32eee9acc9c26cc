/*
 * Gives tests their surroundings: scratch folders and files, free ports, temporary environment
 * values, virtual time, wait limits and comparison with stored results. Settings come from the
 * process environment, which the scoped setter also changes, so an object's lifetime decides what
 * later calls read. Wait limits pass through a factor that is parsed and checked once per process.
 * The golden check either rewrites its file or reads it back and compares, using the same file
 * helpers that tests call directly.
 */
#include "common/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace vxtest {

std::filesystem::path HomeDir() {
    const char* home = std::getenv("VERDANIX_HOME");
    return home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

std::filesystem::path MakeTempDir(const std::string& stem) {
    static std::atomic<int> counter{0};
    // The counter is shared by all stems, so "a" then "b" give tmp-a-0 and tmp-b-1. It restarts
    // with each process, hence the removal of any folder left under the same name.
    std::filesystem::path dir = HomeDir() / ("tmp-" + stem + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

ReservedPort::ReservedPort() {
    m_Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_Socket < 0)
        return;
    const int on = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t length = sizeof address;
    // Order matters: SO_REUSEADDR must be set before the bind, and the port is zero there, so the
    // system picks one that getsockname then reads back. If a step fails, m_Port stays 0 and the
    // destructor still closes the socket.
    if (::setsockopt(m_Socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
        ::bind(m_Socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_Port = ntohs(address.sin_port);
}

ReservedPort::~ReservedPort() {
    if (m_Socket >= 0)
        ::close(m_Socket);
}

std::uint16_t UnusedUdpPort() {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    if (::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> ListTree(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    std::error_code ec;
    // The error_code forms keep a missing folder from throwing: it gives an empty list.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string line = fs::relative(it->path(), folder, ec).generic_string();
        if (it->is_regular_file(ec))
            line += " " + std::to_string(it->file_size(ec)) + " " +
                    std::to_string(it->last_write_time(ec).time_since_epoch().count());
        lines.push_back(std::move(line));
    }
    // Directory iteration has no set order, so two listings compare equal only once sorted.
    std::sort(lines.begin(), lines.end());
    return lines;
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : m_name(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. m_had
    // tells a variable that was empty from one that was not set.
    if (const char* old = std::getenv(name)) {
        m_had = true;
        m_old = old;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (m_had)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

VirtualClock::VirtualClock(std::uint64_t startMs) { platform::UseVirtualClock(true, startMs); }

VirtualClock::~VirtualClock() { platform::UseVirtualClock(false); }

std::optional<double> ReadTimeScale(const char* text) {
    if (!text)
        return std::nullopt;
    const std::string_view view(text);
    std::size_t digits = 0, at = 0;
    const auto isDigit = [&](std::size_t i) { return i < view.size() && view[i] >= '0' && view[i] <= '9'; };
    for (; isDigit(at); ++at)
        ++digits;
    if (at < view.size() && view[at] == '.')
        for (++at; isDigit(at); ++at)
            ++digits;
    // from_chars alone would accept a minus sign or "inf", so the form is checked first: "2.5"
    // passes with two digits, "." has none, and "3x" stops at 1 of 2.
    if (digits == 0 || at != view.size())
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != view.data() + view.size() || value < 1.0 || value > 1000.0)
        return std::nullopt;
    return value;
}

double TimeScale() {
    // Read on the first call and kept, so changing the variable later has no effect; a rejected
    // text such as "0.5" gives 3.
    static const double scale = ReadTimeScale(std::getenv("VERDANIX_TEST_TIME_SCALE")).value_or(3.0);
    return scale;
}

std::chrono::milliseconds WallLimit(std::chrono::milliseconds quiet) {
    // The fraction of a millisecond is dropped: 1001 ms at 2.5 gives 2502.
    return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(static_cast<double>(quiet.count()) * TimeScale()));
}

bool RenewingGolden() {
    const char* renew = std::getenv("VERDANIX_RENEW_GOLDEN");
    return renew && *renew && std::string(renew) != "0";
}

std::filesystem::path GoldenPath(const std::string& name) {
    return std::filesystem::path(VX_GOLDEN_DIR) / name;
}

void ExpectGolden(const std::string& name, const std::string& text) {
    const std::filesystem::path path = GoldenPath(name);
    if (RenewingGolden()) {
        std::filesystem::create_directories(path.parent_path());
        WriteFile(path, text);
        return;
    }
    const std::string expected = ReadFile(path);
    // A missing file reads as empty, so without this check an empty text would match it.
    EXPECT_FALSE(expected.empty()) << "no golden file " << path << " (scripts/renew-golden writes it)";
    EXPECT_EQ(text, expected) << "differs from the golden file " << path
                              << "; if the change is meant, renew the golden files with scripts/renew-golden (tests/golden/README.md)";
}

} // namespace vxtest
