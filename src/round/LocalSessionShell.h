#pragma once
// The session of a game played on this machine alone: the round session with nothing added.
#include "round/SessionShell.h"

class LocalSessionShell : public SessionShell {
public:
    LocalSessionShell() = default;
};
