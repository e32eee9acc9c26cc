#pragma once
// The golfers of a saved game, backup or replay: each golfer's file record (identity, traits,
// kind, scores, ball position and lie, mulligans, winnings) with what the round adds to it
// (pairing, team, running hole, flags, statistics), and the round's shots in the order played.
#include <cstdint>
#include <vector>

#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/EngineFiles.h"

namespace engine {

// One shot of the round: the game and golfer (index in the game) who played it and the swing.
struct RoundShot {
    std::int32_t Game = 0;
    std::int32_t Hole = 0;
    std::int32_t Golfer = 0;
    SWINGINFO_MSG Swing;
};

// The shots of the running round, in the order played; a game's own are dropped when it starts
// afresh.
std::vector<RoundShot>& RoundShots();
// Drops a game's shots: they are marked with DroppedShotGame (readers skip them) and taken out
// of the list in a batch.
constexpr std::int32_t DroppedShotGame = -1;
void DropGameShots(int game);

// A golfer read back from a file, before it joins the settings. Its last stroke of the hole
// (where it was played from, the drop point due after it, the strokes before it) rides on the
// golfer until its game takes the golfer up (PlayerAccess::SavedStrokeFrom).
struct SavedGolfer {
    PlayerReference Ref;
    bool InRound = false; // the golfer's round state was saved in the middle of a game
};

// Appends the golfers (a computer group as its members) with their last strokes of the hole,
// and the round's shots. A golfer is written as in the round when a started game has him, or,
// held by no game, when he still carries the round state he was read with (heldRound: the
// settings read golfers in a round that no game has taken up yet, as when a backup or saved
// game is being loaded).
void WriteSavedGolfers(ByteWriter& w, const PlayerReferenceArray& golfers, const std::vector<RoundShot>& shots,
                       bool heldRound = false);
// Reads what WriteSavedGolfers wrote (lastStrokes false: a file written before the golfers kept
// their last strokes); false (outputs cleared) when any record is damaged, its counts do not
// match the bytes or a golfer does not decode.
bool ReadSavedGolfers(ByteReader& r, std::vector<SavedGolfer>& golfers, std::vector<RoundShot>& shots,
                      bool lastStrokes);

} // namespace engine
