// The golfer's round operations: aim and stance, where golfer and ball are put, and what the
// golfer's game knows of its last shot.
#include <algorithm>
#include <cmath>

#include "interfaces/Body.h"
#include "interfaces/CreatePlayerEngine.h"
#include "interfaces/GolferLook.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Hole.h"
#include "interfaces/PlayerRecords.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/SwingModel.h"

namespace {

// The layout of the hole the golfer's game plays, or null.
const CCourseHole* LayoutOf(CGolfGame* game) {
    return game ? game->GetLayout(game->GetHoleNumber()) : nullptr;
}

} // namespace

// FindGameOf hands back the golfer's place in the game through index, which is read only once a
// game has been found; the && keeps that order here and in the similar queries below.
bool CPlayer::IsPracticeSwing() const {
    int index;
    CGolfGame* game = engine::FindGameOf(this, index);
    return game && game->GetGolfer(index)->PracticeSwing;
}

bool CPlayer::FindSwing() {
    int index;
    CGolfGame* game = engine::FindGameOf(this, index);
    // A golfer in no game has nothing left to play.
    return !game || game->FindSwing(index);
}

bool CPlayer::IsBallOnTee() const {
    return GetBallPosition()->OnTheTee();
}

bool CPlayer::UseReHit() const {
    int index;
    CGolfGame* game = engine::FindGameOf(this, index);
    return game && game->ReHit(index);
}

bool CPlayer::CanReHit() const {
    int index;
    CGolfGame* game = engine::FindGameOf(this, index);
    return game && game->CanReHit(index);
}

// Null when there is no kernel yet or the kernel has no course manager, so callers must check the
// result.
CCourse* CPlayer::CurrentCourse() const {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
    return courses ? courses->GetCourse(-1) : nullptr;
}

// In a game the move is left wholly to the game; only a golfer outside one has its stored position
// set and its body moved directly. A null or invalid position is ignored, as are the last two
// flags.
void CPlayer::UpdateBodyPosition(const Position* position, bool walk, bool, bool) {
    if (!position || !position->IsValid())
        return;
    int index;
    if (CGolfGame* game = engine::FindGameOf(this, index)) {
        game->MoveBody(index, *position, walk);
        return;
    }
    m_BodyPosition = *position;
    if (m_Body) {
        const APosition to = position->GetLocation();
        m_Body->MoveGolfer(&to, m_AimAngle, walk, false);
    }
}

// Works in place: the ball's position goes in and the golfer's stance comes out. With an aim angle
// of 0, a right-handed golfer ends at x - StanceDistance with z unchanged, and a lefty at x +
// StanceDistance.
void CPlayer::CalculateIdealPosition(Position* position) const {
    if (!position || !std::isfinite(position->x) || !std::isfinite(position->z))
        return;
    // The line of the aim runs from the ball along the heading; a right-handed golfer stands
    // on its left, a lefty on its right.
    const float side = IsLefty() ? 1.0f : -1.0f;
    const float x = position->x + side * StanceDistance * std::cos(m_AimAngle);
    const float z = position->z - side * StanceDistance * std::sin(m_AimAngle);
    int index;
    CGolfGame* game = engine::FindGameOf(this, index);
    // With a hole layout the whole position is replaced, lie included; without one only x and z
    // change and the other fields keep the ball's values.
    if (const CCourseHole* layout = LayoutOf(game)) {
        *position = engine::PlaceOnHole(*layout, game->Course(), x, z);
        return;
    }
    position->x = x;
    position->z = z;
}

bool CPlayer::IsPlayableStance(const Position& position) const {
    if (!position.IsValid())
        return false;
    DWORD lie = position.m_LieFlags;
    int index;
    // The flags carried by the position are joined with those of the ground there, so a bad lie
    // from either source rules the stance out.
    if (const CCourseHole* layout = LayoutOf(engine::FindGameOf(this, index)))
        lie |= engine::LieAt(*layout, position.x, position.z);
    return (lie & (Lie_InWater | Lie_OutOfBounds | Lie_Unplayable)) == 0;
}

bool CPlayer::AimAngle(float angle, int milliseconds) {
    if (!std::isfinite(angle))
        return false;
    // A copy, because CalculateIdealPosition overwrites what it is given and the ball must stay
    // put.
    Position stance = *GetBallPosition();
    if (!stance.IsValid())
        return false;
    // The stance for the new aim, not the current one.
    const float previous = m_AimAngle;
    // CalculateIdealPosition reads m_AimAngle, so the new angle has to be in place before the
    // stance is tested, and is put back if the stance is refused.
    m_AimAngle = angle;
    CalculateIdealPosition(&stance);
    if (!IsPlayableStance(stance)) {
        m_AimAngle = previous;
        return false;
    }
    // A negative time is raised to 0 first; cast straight to DWORD, -1 would become 4294967295
    // milliseconds.
    if (m_Body)
        m_Body->Rotate(angle, static_cast<DWORD>(std::max(0, milliseconds)));
    return true;
}

void CPlayer::MovePlayerAndBallToPosition(const Position* position) {
    if (!position || !position->IsValid())
        return;
    int index;
    CGolfGame* game = engine::FindGameOf(this, index);
    if (game)
        game->MoveBall(index, *position); // takes the ground's lie there
    else
        m_BallPosition = *position;
    // Must follow the ball's move: this and the stance below start from m_BallPosition, not from
    // the argument.
    m_Position = m_BallPosition;
    if (m_GolfBall && !game)
        m_GolfBall->BallMove(&m_BallPosition, true);
    Position stance = m_BallPosition;
    CalculateIdealPosition(&stance);
    UpdateBodyPosition(&stance, false, false, false);
}

// The order of the tests decides when several hold: a holed ball wins over the out of bounds flag,
// which wins over a penalty. Before any swing the result is None, wherever the ball lies.
int CPlayer::LastSwingResult() const {
    if (!m_LastSwing)
        return LastSwingResult_None;
    const Position* ball = GetBallPosition();
    if (ball->InTheHole())
        return LastSwingResult_Holed;
    if (m_LastSwingOB)
        return LastSwingResult_OutOfBounds;
    if (m_LastSwingUnplayable || ball->InWater() || MustDrop())
        return LastSwingResult_Penalty;
    return LastSwingResult_InPlay;
}

float CPlayer::GetDistanceHit() const {
    int index;
    CGolfGame* game = engine::FindGameOf(this, index);
    return game ? game->GetGolfer(index)->DistanceHit : 0.0f;
}

// Measures to the game's pin if there is a game, otherwise to the current hole's. The result is
// also 0 when no pin is known, so 0 alone does not mean the ball is at the hole.
float CPlayer::GetDistanceFromHole(bool fromBody) const {
    const APosition from = (fromBody ? GetBodyPosition() : GetBallPosition())->GetLocation();
    int index;
    if (CGolfGame* game = engine::FindGameOf(this, index))
        return engine::GroundDistance(from, game->PinPosition());
    const CHole* hole = m_CurrentHole;
    const APosition* pin = hole ? hole->PinPosition() : nullptr;
    return pin ? engine::GroundDistance(from, *pin) : 0.0f;
}

void CPlayer::PlayMotion(int motion, int motionType, int, int) {
    if (m_Body)
        m_Body->SetUpdatable(new BodyMotion(m_Body, motion, motionType != 0), false);
}

void CPlayer::CreateGolferBody(const char*) {
    if (m_Body)
        return;
    m_OwnBody = new Golfer;
    // The body table's first engine byte is the golfer's height scale (0 to 100, 0: average).
    const int scale = static_cast<signed char>(m_BodyTable.Engine[0]);
    // A scale of 50 gives 69 inches and 100 gives 76. Zero, negative and larger values all fall
    // back to 70; a byte of 200, for one, reads as -56.
    const float inches = scale > 0 && scale <= 100 ? 62.0f + 14.0f * static_cast<float>(scale) / 100.0f : 70.0f;
    m_OwnBody->GetSkeleton()->SetHeightInches(inches);
    m_OwnBody->ChangeClub(0);
    m_Body = m_OwnBody;
    // The body shows the golfer's look (one made in create-a-player).
    RegisterLookBody(m_OwnBody, this);
    if (const GolferLookData* look = FindGolferLookData(this); look && HasGolferLook(*look))
        ApplyGolferLook(this);
}

void CPlayer::DropGolferBody() {
    // The look's registration is cleared before the delete, so that it is not left naming a
    // destroyed body.
    RegisterLookBody(m_OwnBody, nullptr);
    // m_Body may point at a body this golfer did not create; that one stays in use and is not
    // deleted here.
    if (m_Body == m_OwnBody)
        m_Body = nullptr;
    delete m_OwnBody;
    m_OwnBody = nullptr;
}
