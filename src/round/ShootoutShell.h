#pragma once
// A shootout: one golfer is eliminated on each hole; a tie for the most strokes is settled by
// a chip-off of the tied golfers before the hole is finished.
#include "round/GameShell.h"

class ShootoutShell : public GameShell {
public:
    explicit ShootoutShell(int gameIndex);

    unsigned Process() override;
    int ProcessChild(CShell* child) override;
    void PlayHole() override;
    void FinishHole() override;
    // State 201: announces the chip-off to a local human still in, sets it up and plays on.
    virtual void StartChipOff();
};
