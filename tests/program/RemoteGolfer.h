#pragma once
// The golfer another machine plays in a network round's first game, as the host sees it.
#include "interfaces/GameCommand.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

namespace vxtest {

// The remote golfer's index in the round's game, or -1 while there is no game or no such golfer.
inline int RemoteGolferIndex(SessionShell* session) {
    GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
    GameShell* game = level ? level->GetGameShell(0) : nullptr;
    if (!game)
        return -1;
    for (PlayerControlShell* control : game->GetControls())
        if (control->GetControlType() == ControlType_Remote)
            return control->GetPlayerIndex();
    return -1;
}

// Whether the round waits on the remote golfer's turn.
inline bool IsRemoteGolfersTurn(SessionShell* session) {
    const int index = RemoteGolferIndex(session);
    return index >= 0 && CGameCommand(0).GetPlayerId() == index;
}

} // namespace vxtest
