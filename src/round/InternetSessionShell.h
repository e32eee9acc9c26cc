#pragma once
// The network session of an internet game: the lobby when the pages gave no part, the local golfers'
// totals from the online leader board, the strokes reported at each hole and turn, the shot
// clock's disqualifications, and no lost-connection box once the final result has gone out.
#include <cstdint>
#include <set>
#include <string>

#include "round/NetworkSessionShell.h"

class InternetSessionShell : public NetworkSessionShell {
public:
    InternetSessionShell();

    // The leader board (1137), shot-clock disqualifications (1141) and join requests (1069),
    // then the network
    // session's message map.
    bool OnMessage(MessageInput* input) override;
    // The lobby, unless the online pages gave this machine its part.
    void SessionOpenLobby() override;
    void SessionGameStart() override;
    void SessionGameFinal() override;
    void SessionCheckPlayersReceived() override;
    bool InputHandleSendPlayerList(MessageInput* input) override;
    bool InputHandleConnectionLost(MessageInput* input) override;
    bool HandleStartHolePacket(NetworkPacket* packet) override;
    bool HandleNewTurnPacket(NetworkPacket* packet) override;
    bool HandleFinishTurnPacket(NetworkPacket* packet) override;

    // Refreshes the local humans' total scores from the online leader board: from the entries
    // of this machine's account (its login) under each golfer's name.
    bool InputHandleLeaderboard(MessageInput* input);
    bool InputHandleShotClockDisqualify(MessageInput* input);
    // A player asks to join the game this machine hosts (1069): the host is asked here, Yes or
    // No, whichever page is open (the online lobby leaves it to the session), and the hub hears
    // the answer.
    bool InputHandleJoinRequest(MessageInput* input);

    // A leader-board name in the program's character set.
    static std::string LeaderboardName(const std::u16string& name);
    // Whether a disqualification question is open (one at a time, program-wide).
    static bool IsDisqualifyQuestionOpen();

private:
    void OnJoinAnswered(int client, bool yes) override;
    // Players this host let in: a repeated request from one of them is accepted unasked.
    std::set<std::int32_t> m_LetIn;
};
