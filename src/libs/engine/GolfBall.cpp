/*
 * Tracks where a ball is over time: a launched flight is sampled by the clock, and a ball at rest
 * lies at its end position. Launch stores the flight and its end together, and GetPosition picks
 * between them through IsInFlight, which ends the flight when its time has run out. The optional
 * animation holds no position source of its own but asks the ball.
 */
#include "interfaces/GolfBall.h"

#include <cmath>
#include <cstdint>

#include "interfaces/Animator.h"
#include "interfaces/BallAnimate.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/PlayerRecords.h"
#include "libs/engine/SwingModel.h"
#include "platform/Clock.h"

namespace {

// The animation of a golf ball: the ball is where its CGolfBall says, in flight or at rest.
class GolfBallAnimate : public BallAnimate {
public:
    GolfBallAnimate(CGolfBall* ball, bool withShadow) : BallAnimate(withShadow, nullptr), m_Ball(ball) {
        const Position start = m_Ball->GetPosition();
        BallMove(&start);
    }

    Position CurrentBallPosition() override { return m_Ball->GetPosition(); }
    bool BallInFlight() override { return m_Ball->IsInFlight(); }
    float GroundHeightAt(float x, float z) override {
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
        CCourse* course = courses ? courses->GetCourse(-1) : nullptr;
        // Without a course the ground is level with where the flight ends.
        return course ? course->GetTerrainHeight(x, z, 0, static_cast<FlagOp>(0), 0, nullptr, nullptr)
                      : m_Ball->EndPosition()->y;
    }

private:
    // Not owned: the ball creates this animation and deletes it in its destructor.
    CGolfBall* m_Ball;
};

} // namespace

CGolfBall::CGolfBall(CPlayer* player, bool visible, bool shadow) : m_Player(player) {
    if (player)
        m_EndPosition = *player->GetBallPosition();
    // The end position must be set by now, as the animation's constructor reads it through
    // GetPosition.
    if (visible)
        m_Animate = new GolfBallAnimate(this, shadow);
}

CGolfBall::~CGolfBall() {
    // Takes the animation (and its shadow) out of its animator.
    delete m_Animate;
    m_Animate = nullptr;
}

void CGolfBall::ShowInAnimator(Animator* animator) {
    if (!m_Animate)
        return;
    // A null animator asks for removal from the current one, the shadow before the ball.
    if (animator) {
        animator->AddAnimation(m_Animate);
    } else if (Animator* current = m_Animate->GetAnimator(); current && m_Animate->InUse()) {
        if (BallAnimate* ball = m_Animate; ball->GetShadow() && ball->GetShadow()->InUse())
            current->RemoveAnimation(ball->GetShadow());
        current->RemoveAnimation(m_Animate);
    }
}

Position CGolfBall::GetPosition() {
    if (!IsInFlight())
        return m_EndPosition;
    Position position(m_Flight.PointAt(FlightElapsed()));
    position.SetAttributes(0);
    return position;
}

void CGolfBall::BallMove(const Position* position, bool) {
    if (!position)
        return;
    // Cleared before the animation moves, so that GetPosition already answers the new spot.
    m_Flying = false;
    m_EndPosition = *position;
    ++m_LastRequestedPosition;
    if (m_Animate)
        m_Animate->BallMove(position);
}

void CGolfBall::WaitForBall() {
    // The flight is over at once: the ball lies at its end.
    m_Flying = false;
    if (m_Animate)
        m_Animate->BallMove(&m_EndPosition);
}

float CGolfBall::ClubDistanceTest(int club, int, bool) {
    return m_Player ? engine::FullCarry(m_Player, club) : 0.0f;
}

float CGolfBall::FlightElapsed() const {
    // The signed difference survives a wrap of the tick counter and is negative during a launch
    // delay: 200 ms into a delay of 500 it is -300, which counts as 0, so the ball waits at the
    // flight's start.
    const auto elapsed = static_cast<std::int32_t>(GetTickCount() - m_LaunchTick);
    return elapsed > 0 ? static_cast<float>(elapsed) : 0.0f;
}

void CGolfBall::Launch(const CBallFlight& flight, const Position& end, DWORD delay) {
    m_Flight = flight;
    m_EndPosition = end;
    m_LaunchTick = GetTickCount() + delay;
    // A flight without valid points or duration never starts: the ball is at its end at once.
    m_Flying = flight.GetLastValidIndex() >= 0 && flight.Duration() > 0.0f;
    if (m_Animate && m_Flying)
        m_Animate->BallAtImpact(m_SwingTrace.Club);
}

bool CGolfBall::IsInFlight() {
    if (m_Flying && FlightElapsed() >= m_Flight.Duration())
        m_Flying = false;
    return m_Flying;
}
