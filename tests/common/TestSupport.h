#pragma once
// Helpers shared by every test executable.
#include <chrono>
#include <filesystem>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vxtest {

// The per-process user data folder that the test main made (VERDANIX_HOME).
std::filesystem::path HomeDir();

// A fresh empty folder under the per-process home, removed with it.
std::filesystem::path MakeTempDir(const std::string& stem);

// Reads a whole file as bytes; empty when missing.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// What a folder holds, one line an entry in name order: the relative path, and for a file its
// size and time of change; two calls differ when anything in it was written, added or removed.
std::vector<std::string> ListTree(const std::filesystem::path& folder);

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
private:
    std::string m_name;
    bool m_had = false;
    std::string m_old;
};

// The program's virtual clock (platform/Clock.h), from startMs, for the life of the object: real
// time again when it goes, however the test ends (a failed assertion returns at once).
class VirtualClock {
public:
    explicit VirtualClock(std::uint64_t startMs);
    ~VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;
};

// A TCP port held for the test while the object lives, on every address of the machine (a host
// listens on all of them). A port looked up as free on 127.0.0.1 and let go may be in use on
// another address (a crowd of test clients on 127.1.x.x) or taken before the program listens,
// and the host is then refused it. Held bound, not listening, with SO_REUSEADDR, the port is
// skipped by everybody else's binds and connections, while a listener of the program (which sets
// SO_REUSEADDR too) may still take it, in this process or another. 0 when none could be had.
class ReservedPort {
public:
    ReservedPort();
    ~ReservedPort();
    ReservedPort(const ReservedPort&) = delete;
    ReservedPort& operator=(const ReservedPort&) = delete;
    std::uint16_t Port() const { return m_Port; }
private:
    int m_Socket = -1;
    std::uint16_t m_Port = 0;
};

// A loopback UDP port that nothing had bound when asked (a LAN search's port that no hub answers
// on, a LAN hub's beacon). Unlike TCP it cannot be held for the program: a second socket on the
// port would share its datagrams. 0 when none could be had.
std::uint16_t UnusedUdpPort();

// Golden files: what a seeded run must give, checked in under tests/golden/. The text is
// compared with the file and a difference is a failure, so that a change which moves the
// results shows. With VERDANIX_RENEW_GOLDEN=1 in the environment the file is written with the
// text instead (and the check passes): the way to renew them on purpose is scripts/renew-golden,
// then a review of `git diff tests/golden`.
bool RenewingGolden();
std::filesystem::path GoldenPath(const std::string& name);
// Adds a failure naming the file when the text differs from it (or it is missing).
void ExpectGolden(const std::string& name, const std::string& text);

// Real time that a test lets pass (a second process, real sockets) is a ceiling, never the verdict:
// a wait ends as soon as its event comes, and only a failing one waits it out. Each ceiling is
// written as what a quiet machine needs at most; WallLimit multiplies it by the one factor of the
// test run, VERDANIX_TEST_TIME_SCALE (default 3, for a machine busy with other builds and tests;
// raise it for a slower or busier one).
double TimeScale();
// The factor a text gives: a plain decimal number (digits, a point and digits; no sign, blank,
// exponent or other character) from 1 to 1000; none for any other text or none at all, which
// leaves the default. scripts/test-timeout reads the variable by the same rule.
std::optional<double> ReadTimeScale(const char* text);
std::chrono::milliseconds WallLimit(std::chrono::milliseconds quiet);

// Reads a field of a packed record by value: a reference to it may be misaligned.
template <typename T>
T Field(T value) {
    return value;
}

// Writes a 32-bit value into a byte buffer at an offset (the buffer must hold it).
inline void PutDword(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
}

} // namespace vxtest
