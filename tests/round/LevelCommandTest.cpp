// The tool-bar command ids that become states of a golfer's control, at the edges of the id range
// and of each group.
#include <gtest/gtest.h>

#include "round/GameLevelShell.h"
#include "round/PlayerControlShell.h"

// Feeds tool-bar command ids through the static GameLevelShell::CommandToPlayerState and compares
// each result with the expected control state, 0 being the answer for an id that becomes no state.
TEST(LevelCommand, CommandToPlayerState) {
    struct Case {
        int Command;
        int State;
    };
    // Ids that share a state need not be neighbours: 28205, 28206 and 28218 give
    // PCSHELL_FINISHTURN, while 28207 gives PCSHELL_MULLIGAN. Rows such as 28242 and 28263 pin the
    // gap just after a group.
    const Case cases[] = {
        {28199, 0}, {28200, 0}, {28201, PCSHELL_BEGINDROP}, {28202, 0}, {28204, 0},
        {28205, PCSHELL_FINISHTURN}, {28206, PCSHELL_FINISHTURN}, {28218, PCSHELL_FINISHTURN},
        {28207, PCSHELL_MULLIGAN}, {28208, PCSHELL_GIMMIE}, {28211, PCSHELL_DROPBALL},
        {28212, PCSHELL_DROPFORWARD}, {28213, PCSHELL_DROPBACKWARD}, {28216, PCSHELL_CONCEDESHOLE},
        {28217, PCSHELL_PRACTICESWING}, {28219, PCSHELL_ALLOWMOVETOBALL}, {28220, 0},
        {28221, PCSHELL_REPLAYSHOT}, {28225, PCSHELL_REPLAYSHOT}, {28226, PCSHELL_TEEPLACEMENT},
        {28229, 0}, {28234, 0}, {28235, PCSHELL_SHOTTYPE0}, {28237, PCSHELL_SHOTTYPE2},
        {28239, PCSHELL_SHOTTYPE4}, {28240, PCSHELL_SHOTTYPE6}, {28241, PCSHELL_SHOTTYPE7}, {28242, 0},
        {28245, PCSHELL_CANCELDROP}, {28246, PCSHELL_SUGGESTSWING}, {28247, PCSHELL_LEAVEROUND},
        {28261, PCSHELL_REHIT}, {28262, PCSHELL_DROPHERE}, {28263, 0}, {28301, 0}, {28302, 0},
    };
    for (const Case& c : cases) {
        // The id is streamed so that a failing row names itself, and the rows after it still run.
        EXPECT_EQ(GameLevelShell::CommandToPlayerState(c.Command), c.State) << c.Command;
    }
}
