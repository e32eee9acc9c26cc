#pragma once
// A human golfer playing on this machine: his swing starts with the user's click in the swing
// camera; during a drop or while placing the ball on the tee the user walks him with the
// mouse; the X key starts tee placement; after each shot the round's best shot and best putt
// are kept and automatic replays start.
#include "round/LocalControlShell.h"

class HumanPlayerControl : public LocalControlShell {
public:
    HumanPlayerControl(int gameId, int playerIndex);

    int GetControlType() override { return ControlType_Human; }
    // The control takes the whole screen (the root's rectangle) when it has none of its own:
    // the mouse is read over all of it.
    void Enter() override;
    bool OnKey(KeyboardInput* input) override;
    bool OnSetCursor(MouseInput* input) override;
    bool OnMouse(MouseInput* input) override;

    void PlayerStartHole() override;
    void PlayerSwing() override;
    void PlayerSuggestSwing() override;
    void PlayerFinishTurn() override;
    void PlayerBallAtRest() override;
    void PlayerIdle() override;
    void PlayerTakeMulligan() override;
    // The click meter's frames: the control takes the input meanwhile (the top of the focus
    // stack) and hands the meter the presses of the left button and the space bar.
    bool PassMeterInput() override;

    virtual bool OnMouseMove(MouseInput* input);
    virtual bool OnMouseDown(MouseInput* input);
    virtual bool OnMouseUp(MouseInput* input);
    // Whether the point (in the parent's coordinates) is on the golfer's drawn body.
    // With shapeOnly the golfer is where he was last drawn (the camera is not moved to ask).
    bool IsPointOnGolfer(POINT point, bool shapeOnly = false);

    POINT GetDragStart() const { return m_DragStart; }
    std::int32_t GetWalkSideways() const { return m_WalkSideways; }
    std::int32_t GetWalkForward() const { return m_WalkForward; }

    // Cursor resources of the program over and off the golfer during a drop.
    static constexpr int Cursor_DropOnGolfer = 11006;
    static constexpr int Cursor_DropOffGolfer = 11007;

protected:
    // The round's best putt and best shot, then the automatic replay, after a shot.
    void NoteBestShots();
    // Drops the mouse messages still waiting, so that the swing's strokes act no further.
    static void FlushMouseMessages();
    POINT Centre();

    // Whether a press marks the click meter (its frames run), and the focus taken for them.
    bool OnMeterPress(bool press);
    // A meter swing that missed its click played no shot: the meter is put back at rest and a
    // notice says what to do.
    void SayMissedMeterSwing(CPlayer* player);
    void EndMeterInput();
    bool m_TakingMeterInput = false;

    POINT m_DragStart{};     // the cursor when a drag of the golfer began
    std::int32_t m_WalkSideways = 0;
    std::int32_t m_WalkForward = 0;
};
