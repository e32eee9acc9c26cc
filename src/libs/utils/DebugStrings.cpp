#include "interfaces/DebugStrings.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "platform/Files.h"
#include "platform/Strings.h"

struct TypedDebugStrings::State {
    std::mutex lock;
    std::FILE* file = nullptr;
    bool triedOpen = false;
    bool echoAll = false;
    std::set<int> echo;
    std::map<int, std::string> last;
    // Per channel: the last line written to the file and how often it came again since.
    std::map<int, std::string> written;
    std::map<int, long long> repeats;
};

namespace {

TypedDebugStrings* gInstance = nullptr;

std::string LogFilePath() { return platform::UserDataFolder() + "/debug.log"; }

// VERDANIX_LOG: "all", or channel numbers separated by commas; anything else is ignored.
void ReadEchoChannels(bool& all, std::set<int>& channels) {
    all = false;
    channels.clear();
    const char* spec = std::getenv("VERDANIX_LOG");
    if (!spec)
        return;
    std::string text = spec;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t comma = text.find(',', pos);
        if (comma == std::string::npos)
            comma = text.size();
        std::string token = text.substr(pos, comma - pos);
        token.erase(0, token.find_first_not_of(" \t"));
        token.erase(token.find_last_not_of(" \t") + 1);
        if (CompareNoCase(token, "all") == 0) {
            all = true;
        } else if (!token.empty() && token.find_first_not_of("0123456789") == std::string::npos && token.size() < 10) {
            channels.insert(std::atoi(token.c_str()));
        }
        pos = comma + 1;
    }
}

} // namespace

TypedDebugStrings::TypedDebugStrings() : m_State(new State) { ReadEchoChannels(m_State->echoAll, m_State->echo); }

TypedDebugStrings::~TypedDebugStrings() {
    if (m_State->file)
        std::fclose(m_State->file);
    delete m_State;
}

TypedDebugStrings* TypedDebugStrings::GetInstance() {
    if (!gInstance)
        gInstance = new TypedDebugStrings;
    return gInstance;
}

void TypedDebugStrings::DestroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

bool TypedDebugStrings::Init() {
    std::lock_guard<std::mutex> guard(m_State->lock);
    ReadEchoChannels(m_State->echoAll, m_State->echo);
    if (m_State->file)
        std::fclose(m_State->file);
    m_State->file = platform::EnsureUserDataFolder() ? std::fopen(LogFilePath().c_str(), "w") : nullptr;
    m_State->triedOpen = true;
    m_State->written.clear();
    m_State->repeats.clear();
    return m_State->file != nullptr;
}

void TypedDebugStrings::Log(int channel, const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogV(channel, format, args);
    va_end(args);
}

void TypedDebugStrings::LogV(int channel, const char* format, va_list args) {
    if (format)
        Write(channel, FormatStringV(format, args));
}

void TypedDebugStrings::Write(int channel, const std::string& text) {
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->last[channel] = text;
    // A line said again unchanged (many are said once a frame) is counted, not written; the
    // count goes out before the channel's next different line.
    auto written = m_State->written.find(channel);
    if (written != m_State->written.end() && written->second == text) {
        ++m_State->repeats[channel];
        return;
    }
    std::string line;
    if (long long& repeats = m_State->repeats[channel]; repeats > 0) {
        line = FormatString("[%2d] (the last line of this channel came %lld more times)\n", channel, repeats);
        repeats = 0;
    }
    m_State->written[channel] = text;
    line += FormatString("[%2d] ", channel) + text;
    if (line.empty() || line.back() != '\n')
        line += '\n';
    if (!m_State->file && !m_State->triedOpen) {
        // Logged before Init: append to the log of this run rather than lose the line.
        m_State->triedOpen = true;
        if (platform::EnsureUserDataFolder())
            m_State->file = std::fopen(LogFilePath().c_str(), "a");
    }
    if (m_State->file) {
        std::fputs(line.c_str(), m_State->file);
        std::fflush(m_State->file);
    }
    if (m_State->echoAll || m_State->echo.count(channel))
        std::fputs(line.c_str(), stderr);
}

std::string TypedDebugStrings::LastLine(int channel) const {
    std::lock_guard<std::mutex> guard(m_State->lock);
    auto it = m_State->last.find(channel);
    return it == m_State->last.end() ? std::string() : it->second;
}
