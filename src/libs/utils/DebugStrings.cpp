#include "interfaces/DebugStrings.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/Files.h"
#include "platform/Strings.h"

// A channel's lines said again in the same order, one line or a cycle of several (two lines
// said in turn every frame), are counted, not written; the count goes out before the channel's
// next line that breaks the cycle.
struct DebugChannelRepeats {
    static constexpr std::size_t LongestCycle = 8;
    std::deque<std::string> recent;  // the last lines said, oldest first
    std::vector<std::string> cycle;  // the lines repeating (empty: none)
    std::size_t next = 0;            // the place in the cycle of the line expected next
    long long cycles = 0;            // whole cycles said again
    std::vector<std::string> partial; // lines of a cycle begun again but not yet whole
};

struct TypedDebugStrings::State {
    std::mutex lock;
    std::FILE* file = nullptr;
    bool triedOpen = false;
    bool echoAll = false;
    std::set<int> echo;
    std::map<int, std::string> last;
    std::map<int, DebugChannelRepeats> repeats;
    std::vector<char> buffer; // the file's buffer: lines go out in batches (Flush)
};


namespace {

TypedDebugStrings* gInstance = nullptr;

std::string LogFilePath() { return platform::UserDataFolder() + "/debug.log"; }

void UseLogBuffer(TypedDebugStrings::State& state) {
    if (!state.file)
        return;
    state.buffer.assign(64 * 1024, 0);
    std::setvbuf(state.file, state.buffer.data(), _IOFBF, state.buffer.size());
}

// Takes a line said on the channel; the lines to write for it (none while a cycle repeats).
std::vector<std::string> TakeChannelLine(int channel, DebugChannelRepeats& r, const std::string& text) {
    std::vector<std::string> out;
    if (!r.cycle.empty()) {
        if (text == r.cycle[r.next]) {
            r.partial.push_back(text);
            if (++r.next == r.cycle.size()) {
                ++r.cycles;
                r.next = 0;
                r.partial.clear();
            }
            r.recent.push_back(text);
            if (r.recent.size() > DebugChannelRepeats::LongestCycle)
                r.recent.pop_front();
            return out;
        }
        if (r.cycles > 0) {
            if (r.cycle.size() == 1)
                out.push_back(FormatString("(the last line of this channel came %lld more times)", r.cycles));
            else
                out.push_back(FormatString("(the last %zu lines of this channel came %lld more times)", r.cycle.size(),
                                           r.cycles));
        }
        // The lines of a cycle begun again but broken were said: they are written as they came.
        for (std::string& line : r.partial)
            out.push_back(std::move(line));
        r.cycle.clear();
        r.partial.clear();
        r.next = 0;
        r.cycles = 0;
    } else {
        // The line says again the one said so many lines ago: the lines since may be a cycle.
        for (std::size_t period = 1; period <= r.recent.size(); ++period) {
            if (r.recent[r.recent.size() - period] != text)
                continue;
            r.cycle.assign(r.recent.end() - static_cast<std::ptrdiff_t>(period), r.recent.end());
            r.partial.assign(1, text);
            r.next = period == 1 ? 0 : 1;
            if (period == 1) {
                r.cycles = 1;
                r.partial.clear();
            }
            r.recent.push_back(text);
            if (r.recent.size() > DebugChannelRepeats::LongestCycle)
                r.recent.pop_front();
            return out;
        }
    }
    r.recent.push_back(text);
    if (r.recent.size() > DebugChannelRepeats::LongestCycle)
        r.recent.pop_front();
    out.push_back(text);
    (void)channel;
    return out;
}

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
    UseLogBuffer(*m_State);
    m_State->triedOpen = true;
    m_State->repeats.clear();
    return m_State->file != nullptr;
}

void TypedDebugStrings::Flush() {
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (m_State->file)
        std::fflush(m_State->file);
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
    std::string line;
    for (const std::string& said : TakeChannelLine(channel, m_State->repeats[channel], text)) {
        line += FormatString("[%2d] ", channel) + said;
        if (line.back() != '\n')
            line += '\n';
    }
    if (line.empty())
        return;
    if (!m_State->file && !m_State->triedOpen) {
        // Logged before Init: append to the log of this run rather than lose the line.
        m_State->triedOpen = true;
        if (platform::EnsureUserDataFolder())
            m_State->file = std::fopen(LogFilePath().c_str(), "a");
        UseLogBuffer(*m_State);
    }
    // Buffered: the main loop flushes once a frame, and before a crash report or exit.
    if (m_State->file)
        std::fputs(line.c_str(), m_State->file);
    if (m_State->echoAll || m_State->echo.count(channel))
        std::fputs(line.c_str(), stderr);
}

std::string TypedDebugStrings::LastLine(int channel) const {
    std::lock_guard<std::mutex> guard(m_State->lock);
    auto it = m_State->last.find(channel);
    return it == m_State->last.end() ? std::string() : it->second;
}
