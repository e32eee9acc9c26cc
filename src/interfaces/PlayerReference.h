#pragma once
// A handle on a golfer of the engine. Handles count their golfer: copies share it, and the
// golfer is deleted when the last handle lets go.
#include <vector>

#include "interfaces/PlayerRecords.h"
#include "platform/WinTypes.h"

class PlayerReference;
// The golfer arrays of the game settings and of computer groups.
using PlayerReferenceArray = std::vector<PlayerReference*>;

class PlayerReference {
public:
    // A handle without a golfer.
    PlayerReference() = default;
    // A new golfer of the kind (a PlayerType value); no golfer for an unknown kind.
    explicit PlayerReference(BYTE type);
    // A further handle on a golfer that is held only through handles (as every golfer the engine
    // hands out is).
    explicit PlayerReference(CPlayer* player);
    PlayerReference(const PlayerReference& other) { Hold(other.m_Player); }
    // Copies the golfer pointer.
    PlayerReference& operator=(const PlayerReference& other) {
        Hold(other.m_Player);
        return *this;
    }
    ~PlayerReference();

    CPlayer* operator->() const { return m_Player; }
    CPlayer* GetPlayer() const { return m_Player; }

    // True when both handles designate the same golfer (or none).
    bool operator==(const PlayerReference& other) const;
    bool IsRemote() const;

    // Make the golfer a computer, human or career golfer with the same traits, positions and
    // scores. Changing back restores what the golfer had as that kind before. A remote golfer,
    // or one that already is of the kind, is left alone.
    void ChangeToComputer();
    void ChangeToHuman();
    void ChangeToCareer();

    // Replaces the held golfer with the one in the file (a Windows-style path). False, with the
    // handle unchanged, when the file is missing, damaged or not a golfer file.
    bool LoadFile(const char* path);
    // Writes the held golfer to its own file (CPlayer::MakeFileName); false for no golfer, a
    // golfer that is never saved (a remote one) or a failed write (the old file then stays).
    bool SaveFile();
    // The same for any golfer held through handles.
    static bool SavePlayer(CPlayer* player);
    // Library extension: the bytes that saving the golfer would write; false (out empty) for no
    // golfer or one that is never saved. Two images are equal when the golfer's saved state is.
    static bool FileImage(const CPlayer* player, std::vector<BYTE>& out);
    // Prepares a golfer's career folder "<user data>\Career\Players\<stem>": creates it and
    // copies into it every career file of "<user data>\Career\gcfs" it does not hold yet.
    // False for a stem that is no plain golfer name (empty, over 32 characters, a path).
    static bool CopyCareerFiles(const char* stem);
    // A licensed professional: a golfer file of that name in the install's "Players\Licensed".
    static bool IsLicensedProName(const char* name);
    // A professional group: the group name (up to its first backslash) begins with "ZOR".
    static bool IsProGroupList(const char* group);

    // Replaces every computer group of the array with one handle per member golfer, in the
    // group's order, at the group's place; other entries stay as they are.
    static void OpenGroupReferences(PlayerReferenceArray* players);

    // Stable sorts of a golfer array; empty entries go last.
    static void SortByName(PlayerReferenceArray* players);
    static void SortByAlias(PlayerReferenceArray* players);
    static void SortByScores(PlayerReferenceArray* players);
    static void SortByHandicap(PlayerReferenceArray* players);
    static void SortByPairing(PlayerReferenceArray* players);
    // Sides in order, best first, team mates together in their array order; a golfer without a
    // team is a side of its own. By team score (CTeam::TotalScore, a lone golfer's own total),
    // ties by handicap; or by handicap alone (CTeam::GetHandicap, a lone golfer's own).
    static void SortByTeamScores(PlayerReferenceArray* players);
    static void SortByTeamHandicap(PlayerReferenceArray* players);

private:
    // Lets go of the current golfer and holds the given one (which may be null).
    void Hold(CPlayer* player);
    void ChangeTo(BYTE type);

    CPlayer* m_Player = nullptr;
};
