/*
 * Each command object is a light cursor: beyond its base class it holds just two integers, one for
 * the selected camera and one packing the game and golfer that camera follows. Copies carry both
 * values, so a copy starts on the same camera and can then be pointed elsewhere on its own. Many
 * of the moves take a start type that chooses between starting at once and waiting for the move
 * under way.
 */
#pragma once
// The engine's facade on one camera: views, attachments, targets and moves.
// Select (camera index, 0 for the main camera) first.
#include <cstdint>

#include "interfaces/APosition.h"
#include "interfaces/GolfCommand.h"

class CCameraCommand : public CGolfCommand {
public:
    CCameraCommand();
    CCameraCommand(const CCameraCommand& other)
        : CGolfCommand(other), m_Selection(other.m_Selection), m_Target(other.m_Target) {}
    // A hand-written assignment does not assign the base by itself, hence the explicit call; a new
    // field must be added both here and in the copy constructor.
    CCameraCommand& operator=(const CCameraCommand& other) {
        CGolfCommand::operator=(other);
        m_Selection = other.m_Selection;
        m_Target = other.m_Target;
        return *this;
    }
    ~CCameraCommand() override {}

    bool Create(BackgroundFrame* frame);
    bool Select(int camera);
    void SelectGame(int game);
    void SelectPlayer(int player);
    Camera* GetCamera();
    int GetFollowingPlayerId();
    const APosition* GetPosition();
    const APosition* GetOrientation();
    bool IsTransition();
    bool HasHoleFlybyTransition();

    // Views.
    int DefaultView(int view);
    int GetCurrentDefaultView();
    void GetDefaultViewSettings(int view, ViewSettings* settings);
    void MoveToView(ViewSettings* settings);
    // Pitch comes before pan here, but GetLastCameraData takes pan before pitch; all are float
    // references, so swapped arguments compile silently.
    void CalculateCameraParamsFromCurrent(APosition& position, float& pitch, float& pan);
    void GetLastCameraData(ObjectType& attachment, ObjectType& target, APosition& attachmentPosition,
                           APosition& targetPosition, float& pan, float& pitch, float& orbitPitch, float& orbitYaw);
    void ViewFlagDynamic(int player);
    void ViewFlagSoftware();
    void AdjustGolfers(int mode);

    // Moves.
    int Attach(ObjectType object, float distance, APosition offset, PathType path, TransitionStartType start,
               DWORD time);
    int Target(ObjectType object, float distance, PathType path, TransitionStartType start);
    int Target(ObjectType object, float distance, APosition offset, PathType path, TransitionStartType start);
    int TargetAbsolute(APosition position, TransitionStartType start);
    int MoveAbsolute(APosition position, TransitionStartType start, DWORD time);
    void ShotTarget(float amount, TransitionStartType start);
    int Pitch(float radians, float time, TransitionStartType start);
    int Pan(float radians, float time, TransitionStartType start);
    int RotateX(float radians, float time, TransitionStartType start);
    int RotateY(float radians, float time, TransitionStartType start);
    int LetterBox(float amount, float time, TransitionStartType start);
    // These six have no start type, so a caller cannot ask them to wait for the current move.
    int MoveForward(float amount, float time);
    int MoveBackward(float amount, float time);
    int MoveLeft(float amount, float time);
    int MoveRight(float amount, float time);
    int MoveUp(float amount, float time);
    int MoveDown(float amount, float time);
    void FlyOverHole(float factor);

private:
    // The selected camera, and the game and golfer it follows (game in the high half).
    std::int32_t m_Selection = 0;
    // Game 2 with golfer 3 packs as 2 * 65536 + 3 = 131075; the initial 0 reads as game 0, golfer
    // 0.
    std::int32_t m_Target = 0;
};
