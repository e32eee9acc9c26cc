#pragma once
// The engine's golfer files (".plr"): a golfer's persistent record and the record of its kind,
// behind a header with a magic word, a version and a checksum.
#include <cstddef>
#include <memory>
#include <vector>

#include "interfaces/PlayerRecords.h"
#include "platform/WinTypes.h"

enum class PlayerFileResult {
    Ok,
    Truncated,   // fewer bytes than the header announces, or no whole header
    TooLarge,    // more bytes than any golfer file holds
    BadMagic,    // not a golfer file
    BadVersion,  // a golfer file of a version this engine does not read
    BadChecksum, // the contents were damaged
    BadKind,     // a kind of golfer that is never saved
    BadRecord,   // a record of the wrong size, a count out of range or an unterminated text
};

constexpr std::size_t MaxPlayerFileSize = 1u << 20;

// The file contents for a golfer; false (out empty) for a golfer that is never saved, such as a
// remote one.
bool EncodePlayerFile(const CPlayer& player, std::vector<BYTE>& out);

// Rebuilds a golfer from file contents. Nothing is trusted: on any result but Ok, out is null.
PlayerFileResult DecodePlayerFile(const BYTE* data, std::size_t size, std::unique_ptr<CPlayer>& out);

// Reads file contents again into a golfer of the same kind; on any result but Ok the golfer is
// left as it was.
PlayerFileResult ReloadPlayerFile(const BYTE* data, std::size_t size, CPlayer& into);
