#pragma once
// The level of an ordinary round: the base level with the crowd's voices.
#include "round/GameLevelShell.h"

class RecreationalLevelShell : public GameLevelShell {
public:
    explicit RecreationalLevelShell(SessionShell* owner);

    // The base load, then the crowd scripts for the men and women of the focus game.
    int LoadLevel(bool resume) override;
};
