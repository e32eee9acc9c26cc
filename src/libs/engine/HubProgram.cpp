#include "libs/engine/HubProgram.h"

#include <algorithm>
#include <cstdio>

namespace engine::net {

void Log(const char* format, ...);

bool IsHubProgramKey(const std::string& key) {
    return key == "port" || key == "certificate" || key == "key" || key == "accounts";
}

int ParseHubProgramSettings(const std::string& text, HubProgramSettings& settings) {
    int read = 0;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (!IsHubProgramKey(key))
            continue;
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
            (key == "certificate" ? settings.Certificate : key == "key" ? settings.Key : settings.Accounts) = value;
        }
        if (good)
            ++read;
        else
            Log("network: hub settings line %d skipped\n", number);
    }
    return read;
}

bool ReadHubSettingsText(const std::string& path, std::string& text) {
    text.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0 && text.size() <= 65536)
        text.append(buffer, n);
    std::fclose(file);
    if (text.size() > 65536) {
        Log("network: hub settings file too large, ignored\n");
        text.clear();
        return false;
    }
    return true;
}

} // namespace engine::net
