#pragma once
// What the automation objects accept from a page before anything reaches the game: numbers
// within the values the game's own set-up screens offer, texts of bounded length that are
// UTF-8 without zero bytes. A page is outside input; a value it sends that fails a check is
// refused with E_FAIL and changes nothing.
#include <cstddef>
#include <string>

#include "platform/ComVariant.h"

namespace automation {

// Longest texts a page may send, in bytes.
constexpr std::size_t MaxNameBytes = 255;     // user, golfer and team names
constexpr std::size_t MaxAddressBytes = 255;  // the server address list
constexpr std::size_t MaxPathBytes = MAX_PATH - 1;
constexpr std::size_t MaxResumeBytes = 4096;  // the online service's resume state
constexpr std::size_t MaxDebugBytes = 4096;   // a debug line

struct ValueRange {
    LONG Min;
    LONG Max;
    bool Holds(LONG value) const { return value >= Min && value <= Max; }
};

// Course conditions, as the course settings page offers them.
constexpr ValueRange GreenConditions{1, 5};
constexpr ValueRange RoughLengths{1, 3};
constexpr ValueRange WindSpeeds{1, 5};
constexpr ValueRange TimesOfDay{0, 4};
constexpr ValueRange WeatherTypes{0, 7};
// Sky types are named nowhere else; only the byte the settings keep them in is checked.
constexpr ValueRange SkyTypes{0, 255};
// Tees 0 to 3, and 4 (offered for custom courses).
constexpr ValueRange Tees{0, 4};
// Mulligans and gimme distance are bytes (255 mulligans is "unlimited").
constexpr ValueRange ByteValues{0, 255};
// The online pin choices: 7 to 10 give the online pin difficulty 0 to 3.
constexpr ValueRange PinTypes{7, 10};
// Skins purses are amounts of money.
constexpr ValueRange Purses{0, 0x7FFFFFFF};
// Groups (pairings) count from 0; no field has more than 16 groups.
constexpr ValueRange GroupOrders{0, 15};
// Golfer difficulty levels.
constexpr ValueRange Abilities{0, 3};
constexpr ValueRange Ports{1, 65535};

// Types of play 1 to 14 (the rows of game set-up) and 17 (team-mate choice); not the shot
// lesson (16), which has no online game.
bool IsPageTypeOfPlay(LONG type);
// One swing control method: 256, 512, 1024, 2048 or 4096, or 128 (the page's name for 4096).
bool IsPageSwing(LONG type);
// A server address list: host names, addresses and ports separated by commas, semicolons or
// blanks.
bool IsPageAddress(const std::string& text);

// The text of a page string (null is empty) when it is valid UTF-8 without zero bytes and at
// most maxBytes long.
bool PageText(BSTR text, std::size_t maxBytes, std::string& out);

// Hands a new string to the caller: an empty BSTR (not null) for empty text. E_POINTER for no
// place to put it, E_OUTOFMEMORY when the string cannot be made.
HRESULT ReturnText(const std::string& text, BSTR* out);

} // namespace automation
