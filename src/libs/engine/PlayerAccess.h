#pragma once
// The engine library's reach into a golfer's game state, and the file names of golfers.
#include <string>

#include "interfaces/PlayerRecords.h"

struct PlayerAccess {
    static void SetTeam(CPlayer& player, CTeam* team) { player.m_Team = team; }
    static void SetCurrentHole(CPlayer& player, CHole* hole) { player.m_CurrentHole = hole; }
    // The round's objects of a golfer: body and ball belong to the game that sets them (and
    // clears them when it ends); the statistics views belong to the golfer.
    // Without the game's body the golfer shows its own again (when it has one).
    static void SetBody(CPlayer& player, Golfer* body) { player.m_Body = body ? body : player.m_OwnBody; }
    static void SetGolfBall(CPlayer& player, CGolfBall* ball) { player.m_GolfBall = ball; }
    static void SetRoundStats(CPlayer& player, PlayerStats* stats) { player.m_RoundStats = stats; }
    static void SetCareerStats(CPlayer& player, PlayerStats* stats) { player.m_Stats = stats; }
    static void SetHoleStats(CPlayer& player, int index, PlayerStats* stats) { player.m_HoleStats[index] = stats; }
    static void SetViewCount(CPlayer& player, int count) { player.m_ViewCount = count; }
    static void SetLastSwingOB(CPlayer& player, bool on) { player.m_LastSwingOB = on; }
    static void SetLastShotType(CPlayer& player, ShotTypeE type) { player.m_LastShotType = type; }
    static void SetUsedMulliganThisHole(CPlayer& player, bool on) { player.m_UsedMulliganThisHole = on; }
    static void ClearGaveUpThisHole(CPlayer& player) { player.m_GaveUpThisHole = false; }
    // The last stroke of the hole as a saved game keeps it (SavedGolfers.h).
    static const Position& SavedStrokeFrom(const CPlayer& player) { return player.m_SavedStrokeFrom; }
    static const Position& SavedDropPoint(const CPlayer& player) { return player.m_SavedDropPoint; }
    static int SavedStrokesBefore(const CPlayer& player) { return player.m_SavedStrokesBefore; }
    static void SetSavedStroke(CPlayer& player, const Position& from, const Position& drop, int strokesBefore) {
        player.m_SavedStrokeFrom = from;
        player.m_SavedDropPoint = drop;
        player.m_SavedStrokesBefore = strokesBefore;
    }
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
