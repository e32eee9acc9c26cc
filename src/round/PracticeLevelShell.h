#pragma once
// The level of a practice game: the golfer hits again and again from one spot (or plays the ball
// where it lies), picks any of the course's 18 holes or the practice holes 19 to 21, follows his
// last ball, and re-takes a shot by a click on himself or his ball. Its tool bar has the practice
// commands: next ball (28206), the hole list (28263, holes 28264 to 28284) and the placement mode
// (28297 play it where it lies, 28298 the same spot again).
#include "interfaces/Position.h"
#include "round/GameLevelShell.h"

constexpr int PracticeMode_WhereItLies = 28297;
constexpr int PracticeMode_SameSpot = 28298;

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

    // The hole a hole-list command opens (28264 to 28284); 0 for any other command.
    static int PracticeHoleOfCommand(int commandId);
    // The hole 28206 goes to after holing out on a hole: the next one, 18 to 1, 19 to 21 stay.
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
    int m_PlacementMode = PracticeMode_SameSpot;
    bool m_MulliganPending = false;
};
