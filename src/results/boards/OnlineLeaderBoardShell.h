#pragma once
// The leaderboard of an internet game: the online event's table from the engine merged with
// the live scores of the golfers of this player's own game.
#include <string>

#include "results/boards/LeaderBoardShell.h"

class COnlineLeaderBoardShell : public CLeaderBoardShell {
public:
    static constexpr std::size_t MaxNameBytes = 32;

    explicit COnlineLeaderBoardShell(bool fromCurrentGame);

    bool OnMessage(MessageInput* input) override;
    void RefreshEntries() override;

    // A name from the network as UTF-8: a lone surrogate becomes U+FFFD, and the result is cut
    // to at most MaxNameBytes bytes at a whole character.
    static std::string NetworkName(const std::u16string& name);
};
