#pragma once
// The level of a practice game: the golfer hits again and again from one spot (or plays the ball
// where it lies), picks any of the course's 18 holes or the practice holes 19 to 21, follows his
// last ball, and re-takes a shot by a click on himself or his ball. Its tool bar has the practice
// commands: next ball (End Turn), the hole list (Choose Hole, then the holes) and the placement
// mode, which is the command that chose it (Play It Where It Lies or Same Spot Again).
#include "interfaces/Position.h"
#include "interfaces/ToolBarCommandId.h"
#include "round/GameLevelShell.h"

class PracticeLevelShell : public GameLevelShell {
public:
    explicit PracticeLevelShell(SessionShell* owner);

    bool OnMouse(MouseInput* input) override;
    void HandleSwingPacket(NetworkPacket* packet) override;
    void HandleCommandPacket(NetworkPacket* packet) override;
    void UpdateToolbar() override;
    void UpdateFocusPlayer() override;
    void UpdatePlayerInWaitState(PlayerControlShell* control) override;
    bool GoToHole(int holeNumber, GameShell* game) override;
    void UpdateToolbarForState(PlayerControlShell* control) override;
    void UpdatePostshotToolbar() override;
    void ResetToolbar() override;

    // The hole a hole-list command opens (Hole 1 to Practice Hole 19); 0 for any other command.
    static int PracticeHoleOfCommand(int commandId);
    // The hole End Turn goes to after holing out on a hole: the next one, 18 to 1, 19 to 21 stay.
    static int NextPracticeHole(int currentHole);

    bool IsNextBallAllowed() const { return m_NextBallAllowed; }
    bool IsHoledOut() const { return m_HoledOut; }
    bool IsHintShown() const { return m_HintShown; }
    int GetPlacementMode() const { return m_PlacementMode; }
    bool IsMulliganPending() const { return m_MulliganPending; }

    // Shared with the shot lesson level. A left click on the golfer or near his ball while the
    // camera could start a swing, with the golfer away from his ball, takes another shot: the
    // ball comes back; on the tee box it is marked teed up when markTee is set.
    static void TakeAnotherShotOnClick(GameLevelShell& level, MouseInput* input, bool markTee);
    // With 117 queued and a mulligan pending, 112 goes first and the pending flag is cleared;
    // true when it did.
    static bool QueueMulliganOnWait(PlayerControlShell* control, bool& pending);

protected:
    bool TakeOwnControlState(PlayerControlShell& control, CShell& interface, int state) override;

private:
    void BallAtRest(PlayerControlShell* control);

    bool m_NextBallAllowed = false;
    bool m_HoledOut = false;
    Position m_LastBallPosition;
    bool m_HintShown = false;
    int m_PlacementMode = ToolBarCommand_SameSpotAgain;
    bool m_MulliganPending = false;
};
