#pragma once
// The engine's golfer factory and the kinds of golfer that only the engine names: golfers
// played on another machine.
#include "interfaces/GolferKinds.h"

// A human golfer playing on another machine.
class RemoteHumanPlayer : public HumanPlayer {
public:
    BYTE GetPlayerType() const override { return PlayerType_RemoteHuman; }
    bool IsLocalHuman() const override { return false; }
    bool IsRemote() const override { return true; }
};

// A computer golfer run by another machine.
class RemoteAIGolfer : public AIGolfer {
public:
    BYTE GetPlayerType() const override { return PlayerType_RemoteAI; }
    bool IsAIGolfer() const override { return false; }
    bool IsRemote() const override { return true; }
    bool IsRemoteAIGolfer() const override { return true; }
};

// A new golfer of the kind (a PlayerType value), held by nobody yet; null for an unknown kind.
CPlayer* CreatePlayerOfType(BYTE type);
