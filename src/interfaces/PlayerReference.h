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

    // Stable sorts of a golfer array; empty entries go last.
    static void SortByName(PlayerReferenceArray* players);
    static void SortByAlias(PlayerReferenceArray* players);
    static void SortByScores(PlayerReferenceArray* players);
    static void SortByHandicap(PlayerReferenceArray* players);
    static void SortByPairing(PlayerReferenceArray* players);

private:
    // Lets go of the current golfer and holds the given one (which may be null).
    void Hold(CPlayer* player);
    void ChangeTo(BYTE type);

    CPlayer* m_Player = nullptr;
};
