/*
 * Turns raw payload bytes into fixed records and strings, and user or hub text into values the
 * lobby pages can use. Incoming bytes are checked for length before fields are copied out, and
 * character fields are read with a bound, so a missing terminator is harmless. A search result
 * travels in two steps: its bytes become a record, and the record becomes a tab-separated line,
 * which can later be split again into a go-to-room record. The functions keep no state between
 * calls.
 */
#include "lobby/LobbyRecords.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "frontend/LessonsShell.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/NetworkPacket.h"

namespace lobby {

namespace {
constexpr int LobbyLogChannel = 11;

std::string FieldOf(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

// The copy stops at size - 1 and the rest is zeroed, so the field ends in a terminator and carries
// no stale bytes. The size must be at least 1, or the subtraction wraps.
void CopyCut(char* field, std::size_t size, const std::string& text) {
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, size - n);
}
} // namespace

bool ReadLobbyPayloadBytes(const BYTE* data, std::size_t size, bool withText, LobbyPayload& out) {
    // Resetting first means a refused payload leaves zeros and an empty text, not values from an
    // earlier read.
    out = LobbyPayload();
    if (!data || size < 8 || (withText && size < 9))
        return false;
    std::memcpy(&out.First, data, 4);
    std::memcpy(&out.Second, data + 4, 4);
    if (withText)
        out.Text.assign(reinterpret_cast<const char*>(data) + 8, strnlen(reinterpret_cast<const char*>(data) + 8, size - 8));
    return true;
}

bool ReadLobbyPayload(const NetworkPacket* packet, bool withText, LobbyPayload& out, const char* what) {
    const bool read = packet && packet->GetHeader() &&
                      ReadLobbyPayloadBytes(packet->GetData(), packet->GetDataSize(), withText, out);
    if (!read)
        TypedDebugStrings::GetInstance()->Log(LobbyLogChannel, "lobby: dropped a %s too short to read\n", what);
    return read;
}

bool ReadSearchResult(const BYTE* data, std::size_t size, SearchResultRecord& out) {
    std::memset(&out, 0, sizeof(out));
    // Status, name and room fill the first 70 bytes and must be present; the game may be cut short
    // or absent.
    if (!data || size < offsetof(SearchResultRecord, Game))
        return false;
    std::memcpy(&out.Status, data, 4);
    CopyCut(out.Name, sizeof(out.Name), FieldOf(reinterpret_cast<const char*>(data) + 4, sizeof(out.Name)));
    CopyCut(out.Room, sizeof(out.Room), FieldOf(reinterpret_cast<const char*>(data) + 30, sizeof(out.Room)));
    // Only the bytes that arrived are searched for the game: a payload of 75 bytes gives at most 5
    // characters, one of 70 gives an empty game.
    const std::size_t gameBytes = std::min(size - offsetof(SearchResultRecord, Game), sizeof(out.Game));
    CopyCut(out.Game, sizeof(out.Game), FieldOf(reinterpret_cast<const char*>(data) + 70, gameBytes));
    return true;
}

DWORD SearchStatusText(std::int32_t status) {
    // Status 2 gives 32092, while 3 or -1 falls back to 32090.
    if (status < 0 || status >= SearchStatusCount)
        return Text_SearchStatus;
    return Text_SearchStatus + static_cast<DWORD>(status);
}

std::string SearchResultLine(const SearchResultRecord& record, const std::string& statusText) {
    return FieldOf(record.Name, sizeof(record.Name)) + "\t" + statusText + "\t" + FieldOf(record.Room, sizeof(record.Room)) +
           "\t" + FieldOf(record.Game, sizeof(record.Game));
}

// Undoes SearchResultLine, so the field order must match there. "Ann\tOnline\tMain" gives name
// "Ann", room "Main" and an empty game; the fourth part takes the whole remainder, further tabs
// included.
GoToRoomRecord MakeGoToRoom(const std::string& line, const std::string& offlineText) {
    std::string parts[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t tab = i < 3 ? line.find('\t', start) : std::string::npos;
        parts[i] = line.substr(std::min(start, line.size()), tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos) {
            start = line.size();
            for (int j = i + 1; j < 4; ++j)
                parts[j].clear();
            break;
        }
        start = tab + 1;
    }
    GoToRoomRecord record;
    std::memset(&record, 0, sizeof(record));
    record.Online = parts[1] != offlineText ? 1 : 0;
    CopyCut(record.Name, sizeof(record.Name), parts[0]);
    CopyCut(record.Room, sizeof(record.Room), parts[2]);
    CopyCut(record.Game, sizeof(record.Game), parts[3]);
    return record;
}

bool IsValidIPAddress(const std::string& address) {
    if (address.size() < 7)
        return false;
    int dots = 0;
    int digits = 0;
    for (char c : address) {
        if (c == '.') {
            ++dots;
            digits = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        if (++digits > 3)
            return false;
    }
    return dots == 3;
}

std::string TrimSpaces(const std::string& text) {
    // The cast matters: isspace is undefined for negative values, which a plain char above 0x7F
    // can have.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t first = 0;
    while (first < text.size() && space(text[first]))
        ++first;
    std::size_t last = text.size();
    while (last > first && space(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool IsContactName(const std::string& name) {
    if (name.empty() || name.size() > ContactNameLength)
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '\\' || c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

std::string ChatTargetName(const std::string& name) {
    std::string cut = name.substr(0, name.find('\t'));
    if (cut.size() > ChatTargetLength)
        cut = cut.substr(0, ChatTargetLength) + "...";
    return cut;
}

// "kick Ann Lee" splits at the first space only, into "kick" and "Ann Lee".
void SplitModeratorLine(const std::string& line, const std::string& fallback, std::string& command,
                        std::string& argument) {
    const std::size_t space = line.find(' ');
    if (space != std::string::npos) {
        command = line.substr(0, space);
        argument = line.substr(space + 1);
    } else {
        command = line;
        argument = fallback;
    }
    if (argument.size() > ModeratorArgumentLength)
        argument.resize(ModeratorArgumentLength);
}

void SortPlayerNames(std::vector<std::string>& names) {
    std::stable_sort(names.begin(), names.end(), NameLessNoCase);
}

DWORD ServerTimeoutMilliseconds(const std::string& value) {
    constexpr long long DefaultSeconds = 70;
    constexpr long long MostSeconds = 24 * 3600;
    const std::string text = TrimSpaces(value);
    if (text.empty())
        return DefaultSeconds * 1000;
    char* end = nullptr;
    const long long seconds = std::strtoll(text.c_str(), &end, 10);
    // Trailing characters, as in "70s", reject the whole value. Zero is accepted and gives 0.
    if (!end || *end != '\0' || seconds < 0)
        return DefaultSeconds * 1000;
    // Capping before multiplying prevents overflow, since strtoll returns its largest value for
    // huge input; the most returned is 86400000, which fits a DWORD.
    return static_cast<DWORD>(std::min(seconds, MostSeconds) * 1000);
}

std::string AliasFromRegistry(const BYTE* data, DWORD size) {
    // The size must be exactly 26, yet only 25 bytes are searched, so the last byte never enters
    // the alias.
    if (!data || size != 26)
        return {};
    return std::string(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), AliasLength));
}

} // namespace lobby
