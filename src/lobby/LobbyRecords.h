#pragma once
// The lobby's records and readers: the payloads of the hub's lobby messages, each read only
// within the bytes present; the search result and go-to-room records; and the small rules the
// lobby pages share (the address test, the alias trim, contact names, the chat target).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class NetworkPacket;

#pragma pack(push, 1)
// One found player (GM_NET_SEARCHRESULT, 1082): the status text is 32090 + status.
struct SearchResultRecord {
    std::int32_t Status;
    char Name[26];
    char Room[40];
    char Game[33];
};
// The room to go to (GM_LOBBYGOTOROOM, 1112).
struct GoToRoomRecord {
    std::int32_t Online;
    char Name[26];
    char Room[40];
    char Game[42];
};
#pragma pack(pop)
static_assert(sizeof(SearchResultRecord) == 103);
static_assert(offsetof(SearchResultRecord, Name) == 4 && offsetof(SearchResultRecord, Room) == 30 &&
              offsetof(SearchResultRecord, Game) == 70);
static_assert(sizeof(GoToRoomRecord) == 112);
static_assert(offsetof(GoToRoomRecord, Name) == 4 && offsetof(GoToRoomRecord, Room) == 30 &&
              offsetof(GoToRoomRecord, Game) == 70);

namespace lobby {

// Field limits of the pages.
constexpr std::size_t AliasLength = 25;
constexpr std::size_t HostAddressLength = 22;
constexpr std::size_t GameNameLength = 32;
constexpr std::size_t PasswordLength = 32;
constexpr std::size_t SearchLength = 25;
constexpr std::size_t ChatLineLength = 200;
constexpr std::size_t ModeratorArgumentLength = 26;
constexpr std::size_t ChatTargetLength = 12;
constexpr std::size_t ContactNameLength = 25;

// The status texts of a search result: 32090 and the ones after it.
constexpr DWORD Text_SearchStatus = 32090;
constexpr int SearchStatusCount = 3;

// A lobby payload: {int, int, text}; the text ends at its terminator or the payload's end.
struct LobbyPayload {
    std::int32_t First = 0;
    std::int32_t Second = 0;
    std::string Text;
};
// False (and logged) for a missing packet or a payload shorter than the two ints; the text needs
// at least one byte when withText.
bool ReadLobbyPayload(const NetworkPacket* packet, bool withText, LobbyPayload& out, const char* what);
// The same over raw bytes (the fuzz target's door).
bool ReadLobbyPayloadBytes(const BYTE* data, std::size_t size, bool withText, LobbyPayload& out);

// A search result from its payload: the texts cut at their fields; false for a payload too short
// for the name and room.
bool ReadSearchResult(const BYTE* data, std::size_t size, SearchResultRecord& out);
// The status text id, 32090 for a status outside the known ones.
DWORD SearchStatusText(std::int32_t status);
// The result line: name, status text, room and game apart by tabs.
std::string SearchResultLine(const SearchResultRecord& record, const std::string& statusText);

// A go-to-room record from a result line (name, status, room, game by tabs): each field cut to
// its size - 1; online when the status text is not the offline one.
GoToRoomRecord MakeGoToRoom(const std::string& line, const std::string& offlineText);

// The host address test of the login page.
bool IsValidIPAddress(const std::string& address);
// White space trimmed from both ends.
std::string TrimSpaces(const std::string& text);
// A name that may become a contact key: not empty, at most 25 characters, no backslash, no
// control character.
bool IsContactName(const std::string& name);
// The chat target's entry: the name up to its first tab, 12 characters and "..." when longer.
std::string ChatTargetName(const std::string& name);
// A moderator line: the command before the first space and the argument after it (26
// characters); without a space the whole line and the fallback argument (cut the same way).
void SplitModeratorLine(const std::string& line, const std::string& fallback, std::string& command,
                        std::string& argument);
// Names sorted without letter case, names equal but for case in their order of arrival.
void SortPlayerNames(std::vector<std::string>& names);
// "ServerTimeout" seconds as milliseconds: not a number or negative is 70; huge is capped.
DWORD ServerTimeoutMilliseconds(const std::string& value);
// The leading 26 bytes "DEFAULTUSER" holds: the alias up to its first zero (at most 25).
std::string AliasFromRegistry(const BYTE* data, DWORD size);

} // namespace lobby
