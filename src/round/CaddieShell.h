#pragma once
// The caddie beside a golfer's ball: placed at the start of each hole and of each turn and
// given an idle motion every few seconds. The body exists only while the program-wide caddie
// switch is on, and nothing turns it on.
#include "interfaces/Clock.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/ScriptCommand.h"
#include "shell/GolfShell.h"

class BodyC;

// Caddie states.
constexpr int CADDIE_STARTHOLE = 101;
constexpr int CADDIE_NEWTURN = 102;
constexpr int CADDIE_STATE103 = 103;

class CaddieShell : public CGolfShell {
public:
    CaddieShell(int gameId, int playerIndex);

    // Creates the body when the switch is on.
    void Enter() override;
    unsigned Process() override;

    // The program-wide switch (off) and body (none).
    static bool IsCaddieOn();
    static BodyC* GetCaddieBody();

private:
    void PlaceBesideBall();
    void Idle();

    PlayerCommand m_PlayerCommand;
    ScriptCommand m_Script;
    StampClock m_Clock;
};
