#include "libs/engine/HubProgram.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace engine::net {

void Log(const char* format, ...);

bool IsHubProgramKey(const std::string& key) {
    return key == "port" || key == "certificate" || key == "key" || key == "accounts" || key == "leaderboard";
}

int ParseHubProgramSettings(const std::string& text, HubProgramSettings& settings) {
    int read = 0;
    ForEachHubFileLine(text, [&](const std::string& line, int number) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            return;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (!IsHubProgramKey(key))
            return;
        const bool printable = !value.empty() && value.size() < 4096 &&
                               std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
        bool good = printable;
        if (good && key == "port") {
            good = value.size() <= 5 && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            const unsigned long port = good ? std::stoul(value) : 0;
            good = good && port >= 1 && port <= 65535;
            if (good)
                settings.Port = static_cast<DWORD>(port);
        } else if (good) {
            (key == "certificate"   ? settings.Certificate
             : key == "key"         ? settings.Key
             : key == "leaderboard" ? settings.Leaderboard
                                    : settings.Accounts) = value;
        }
        if (good)
            ++read;
        else
            Log("network: hub settings line %d skipped\n", number);
    });
    return read;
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
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0 && text.size() <= limit)
        text.append(buffer, n);
    std::fclose(file);
    if (text.size() > limit) {
        Log("network: %s too large, ignored\n", what);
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
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
        else
            Log("network: the limit of open files stays at %llu\n", static_cast<unsigned long long>(limit.rlim_cur));
    }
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
    const std::size_t cap = files > 2 * Reserve ? files - Reserve : files / 2;
    return static_cast<int>(std::min<std::size_t>(cap, 1u << 20));
}

bool WriteHubFileWhole(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    const bool good = written == text.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !good || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine::net
