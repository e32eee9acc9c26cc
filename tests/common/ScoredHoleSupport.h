#pragma once
// A hole of a game scored on strokes given, without the shots: for tests of how a round's
// holes are scored and carded.
#include <gtest/gtest.h>

#include <vector>

#include "interfaces/GameCommand.h"
#include "interfaces/PlayerCommand.h"

// Every golfer picks up, then the hole is scored on the strokes given (one a golfer, in the
// game's order), which stand on the card at entry (0: a play-off hole, off the card).
inline void PlayScoredHole(CGameCommand& game, int entry, const std::vector<int>& strokes) {
    ASSERT_EQ(game.StartHole(), 1);
    for (int i = 0; i < game.GetNumPlayers(); ++i) {
        PlayerCommand golfer;
        golfer.Select(game.GetGameID(), i);
        golfer.PickupBall();
    }
    EXPECT_EQ(game.PlayHole(), 0);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        game.GetPlayer(static_cast<int>(i))->SetStrokesThisHole(strokes[i]);
        if (entry > 0)
            game.GetPlayer(static_cast<int>(i))->SetStrokesEntry(entry, strokes[i]);
    }
    ASSERT_EQ(game.FinishHole(), 1);
}
