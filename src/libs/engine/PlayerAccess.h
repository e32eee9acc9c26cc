#pragma once
// The engine library's reach into a golfer's game state, and the file names of golfers.
#include <string>

#include "interfaces/PlayerRecords.h"

struct PlayerAccess {
    static void SetTeam(CPlayer& player, CTeam* team) { player.m_Team = team; }
    static void SetCurrentHole(CPlayer& player, CHole* hole) { player.m_CurrentHole = hole; }
};

namespace engine {

// A name that can stand as one file name: 1 to 32 bytes, no path separators, drive colons,
// wildcards or control characters, and not "." or "..". Golfer and group names come from
// files and from other machines, so nothing else may become part of a path.
bool IsPlainFileName(const char* name);
// "<user data>\Career\Players" (Windows-style, no trailing backslash).
std::string PlayersFolder();
// "<user data>\Career\Players\<name>.plr", or empty for a name that is no plain file name.
std::string UserPlayerFile(const char* name);
// True when the Windows-style path lies in the user data folder (the only place the engine
// writes golfers).
bool IsInUserData(const std::string& path);

} // namespace engine
