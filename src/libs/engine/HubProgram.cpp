/*
 * Turns settings text into HubProgramSettings, reads and replaces the hub's small text files, and
 * works out how many connections the process can carry. Both public parsers run through one line
 * reader, with flags that decide whether the program's own keys are taken and whether only rooms
 * count. RaiseFileLimit's result suits HubConnectionCap, as both treat 0 as unknown.
 */
#include "libs/engine/HubProgram.h"
#include "libs/engine/NetworkLink.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace engine::net {

void Log(const char* format, ...);

// ReadHubSettingsLine stores any key accepted here that it does not name itself into Accounts, so
// a new key needs its own branch there as well.
bool IsHubProgramKey(const std::string& key) {
    return key == "port" || key == "certificate" || key == "key" || key == "accounts" || key == "leaderboard";
}

namespace {

// Room is apart from Taken so that a caller can count rooms alone, and ProgramKeyLeft is apart
// from Bad so that a key left alone is not logged.
enum class HubLine { Taken, Room, Bad, ProgramKeyLeft };

bool HubPrintable(const std::string& value) {
    return std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}

// One line of a settings file into the settings; the program's own keys only when asked.
HubLine ReadHubSettingsLine(const std::string& line, bool programKeys, HubProgramSettings& settings) {
    // Only the first '=' splits, so a password may hold more of them. A line without one becomes a
    // key with an empty value.
    const std::size_t equals = line.find('=');
    const std::string key = equals == std::string::npos ? line : line.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
    const bool printable = HubPrintable(value);
    if (key == "room" && printable) {
        HubRoom room;
        // The first bar ends the name: "Den|a|b" is room "Den" with password "a|b". Without a bar
        // the whole value is the name.
        const std::size_t bar = value.find('|');
        room.Name = value.substr(0, bar);
        if (bar != std::string::npos)
            room.Password = value.substr(bar + 1);
        if (room.Name.empty() || room.Name.size() >= sizeof(RoomRequestRecord::Room) ||
            room.Password.size() >= sizeof(RoomRequestRecord::Password) || room.Name == MainLobbyRoom)
            return HubLine::Bad;
        settings.Rooms.push_back(room);
        return HubLine::Room;
    }
    if (key == "moderator" && printable && !value.empty() && value.size() < 33) {
        settings.Moderators.push_back(value);
        return HubLine::Taken;
    }
    // A moderator line or an unprintable room line that failed its test above also ends here as
    // Bad, since neither is a program key.
    if (!IsHubProgramKey(key) || equals == std::string::npos)
        return HubLine::Bad;
    // Decided before the value is checked, so even a malformed port in a LAN host's file passes
    // unlogged.
    if (!programKeys)
        return HubLine::ProgramKeyLeft;
    if (value.empty() || value.size() >= 4096 || !printable)
        return HubLine::Bad;
    if (key == "port") {
        // At most five digits, and digits only, so stoul can neither throw nor overflow; 70000
        // gets past this and fails the range test below.
        if (value.size() > 5 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return HubLine::Bad;
        const unsigned long port = std::stoul(value);
        if (port < 1 || port > 65535)
            return HubLine::Bad;
        settings.Port = static_cast<DWORD>(port);
        return HubLine::Taken;
    }
    (key == "certificate"   ? settings.Certificate
     : key == "key"         ? settings.Key
     : key == "leaderboard" ? settings.Leaderboard
                            : settings.Accounts) = value;
    return HubLine::Taken;
}

// Settings are added to, not reset: rooms and moderators pile up, while a repeated port or path
// replaces the earlier one.
int ReadHubSettingsLines(const std::string& text, bool programKeys, bool countRoomsOnly, HubProgramSettings& settings) {
    int taken = 0;
    ForEachHubFileLine(text, [&](const std::string& line, int number) {
        switch (ReadHubSettingsLine(line, programKeys, settings)) {
        case HubLine::Room: ++taken; break;
        case HubLine::Taken: taken += countRoomsOnly ? 0 : 1; break;
        case HubLine::ProgramKeyLeft: break;
        case HubLine::Bad: Log("network: hub settings line %d skipped\n", number); break;
        }
    });
    return taken;
}

} // namespace

int ParseHubProgramSettings(const std::string& text, HubProgramSettings& settings) {
    return ReadHubSettingsLines(text, true, false, settings);
}

int ParseHubRoomSettings(const std::string& text, HubProgramSettings& settings) {
    return ReadHubSettingsLines(text, false, true, settings);
}

bool ReadHubSettingsText(const std::string& path, std::string& text) {
    return ReadHubFileText(path, 65536, "hub settings file", text);
}

bool ReadHubFileText(const std::string& path, std::size_t limit, const char* what, std::string& text) {
    text.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[4096];
    std::size_t n = 0;
    // Reading stops soon after the limit is passed, which bounds the memory used yet still shows
    // the excess. With a limit of 65536, a file of exactly that size is accepted and one of 65537
    // is refused.
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0 && text.size() <= limit)
        text.append(buffer, n);
    std::fclose(file);
    if (text.size() > limit) {
        Log("network: %s larger than %zu bytes, not read\n", what, limit);
        text.clear();
        return false;
    }
    return true;
}

std::size_t RaiseFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        // Works on a copy, so when the raise is refused the limit logged and returned is the one
        // still in force.
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
        else
            Log("network: the limit of open files stays at %llu\n", static_cast<unsigned long long>(limit.rlim_cur));
    }
    // An unlimited value is replaced by 1048576, the same ceiling HubConnectionCap applies.
    if (limit.rlim_cur == RLIM_INFINITY)
        return 1u << 20;
    return static_cast<std::size_t>(limit.rlim_cur);
}

int HubConnectionCap(std::size_t files) {
    // The listener, the workers' wake pipe, the log, the settings, accounts and leader board
    // files and what the libraries open keep well within this reserve.
    constexpr std::size_t Reserve = 64;
    if (files == 0)
        return 1000;
    // 1024 files give 960 connections. At 128 or fewer, half are kept back instead, so 100 give 50
    // and the subtraction cannot wrap below zero.
    const std::size_t cap = files > 2 * Reserve ? files - Reserve : files / 2;
    return static_cast<int>(std::min<std::size_t>(cap, 1u << 20));
}

bool WriteHubFileWhole(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    // The temporary file lies in the same directory because rename replaces a file in one step
    // only within a file system. Its name is fixed, so writers of one path must take turns.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    // write may take only part of the text, so each round goes on from what was written.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    const bool good = written == text.size() && ::fsync(fd) == 0;
    // close stands first so that it runs on failure too, and rename is reached only when
    // everything before it succeeded. Any failure removes the temporary file and leaves the old
    // one in place.
    if (::close(fd) != 0 || !good || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine::net
