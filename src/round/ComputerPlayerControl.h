#pragma once
// A computer golfer simulated on this machine: once a camera has shown it and it stands at
// its ball it waits, lets the engine find its swing and swings; a golfer no camera shows plays
// its hole out unseen in one step. Neither happens while the round's quit question is open.
#include "round/LocalControlShell.h"

class AIGolfer;

class ComputerPlayerControl : public LocalControlShell {
public:
    ComputerPlayerControl(int gameId, int playerIndex);

    int GetControlType() override { return ControlType_Computer; }
    // The camera focus goes to the camera reaction only.
    bool OnMessage(MessageInput* input) override;
    // The common reaction; the golfer is ready when the camera shows it.
    bool OnCameraViewsPlayer(MessageInput* input) override;
    // A computer golfer is not moved to an ideal position.
    void CalculateIdealPosition(APosition position, bool moveBall, bool allowMove) override;
    // Its own must-drop mark first: the ball goes to the fairway.
    void MoveToFairwayRelief() override;

    void PlayerStartHole() override;
    void PlayerNewTurn() override;
    void PlayerPreshot() override;
    void PlayerSwing() override;
    void PlayerWaitBall() override;
    void PlayerHoleOut() override;
    void PlayerWaitTurn() override;
    void PlayerWaitSwing() override;
    void PlayerIdle() override;
    void PlayerAddressBall() override;
    void PlayerUnaddressBall() override;
    void PlayerWaitDrop() override;
    void PlayerPostshot() override;
    void PlayerConcede() override;
    void PlayerConcedesHole() override;

    // Passes of the swing's own frames, at most, while the body comes to rest.
    static constexpr int MaxBodyFrames = 600;
    // Calls of the unseen hole-out's swing finder, at most.
    static constexpr int MaxUnseenShots = 100;

protected:
    // The golfer as the engine's computer golfer, or null.
    AIGolfer* GetAIGolfer();
    // Starts a new round of the ability of a golfer in sudden death.
    void InitSuddenDeathAbility();
    // Draws frames until the golfer's body is idle (bounded; then it is made idle).
    void WaitForBodyFrames();
    // No swing was found: a gimme by force within the gimme distance, else the ball is picked up.
    void NoSwingFound();
    // While the round's quit question is open the golfer plays nothing: the state comes again
    // (first when front is set) and the pause before his swing starts afresh. True when held.
    bool HoldForQuitQuestion(int state, bool front);
};
