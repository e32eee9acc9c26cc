#pragma once
// The engine's golf ball: where it lies, where its flight ends, the golfer who plays it and the
// trace of the swing that struck it. A flight takes a bounded time on the platform clock; the
// ball's place during the flight is read from its path. A ball made visible has its animation
// (BallAnimate, with a shadow when asked), which the game adds to the scene's animator.
#include <cstdint>
#include <string>

#include "interfaces/BallFlight.h"
#include "interfaces/Position.h"
#include "platform/WinTypes.h"

class Animator;
class BallAnimate;
class CPlayer;

// What the engine traced of the last swing.
class SwingTraceInfo {
public:
    SwingTraceInfo() = default;
    // The swing as the swing-control golfer made it (0 for other golfers).
    float PathSideways = 0.0f; // the club's path across the line, -1 to 1 (positive: to the right)
    float PathForward = 0.0f;  // the path's length along the line, 1 a full swing
    float Face = 0.0f;         // the face at impact, -1 closed to 1 open
    float Height = 0.0f;       // the putter's height on the putting scale, -1 to 1
    float Ratio = 0.0f;        // the power reached over the power asked for (1 is exact)
    float Third = 0.0f;        // the tempo, -100 much too slow to 100 much too fast
    std::int32_t Club = -1;
    float Power = 0.0f;     // share of a full swing (1.0 is full)
    float Direction = 0.0f; // error from the aim, radians (positive is to the right)
    float Carry = 0.0f;     // inches in the air
    float Roll = 0.0f;      // inches on the ground
};

class CGolfBall {
public:
    // A ball for the golfer at rest where the golfer's ball lies; visible gives it its
    // animation, shadow that animation's shadow.
    CGolfBall(CPlayer* player, bool visible, bool shadow);
    // Balls belong to the engine (or to the stack of a caller that builds one to ask about
    // club distances): never copied.
    CGolfBall(const CGolfBall&) = delete;
    CGolfBall& operator=(const CGolfBall&) = delete;
    virtual ~CGolfBall();

    // Where the present flight ends (where the ball lies when it is at rest).
    virtual const Position* EndPosition() const { return &m_EndPosition; }
    int GetLastRequestedPosition() const { return m_LastRequestedPosition; }
    CPlayer* GetPlayer() const { return m_Player; }
    SwingTraceInfo* GetSwingTraceInfo() { return &m_SwingTrace; }
    // The club face's direction at impact relative to the line, as the swing-control golfer's
    // last swing left it: the first for full and chip swings, the second for spin shots.
    APosition GetFaceDirection(int which) const { return m_FaceDirection[which == 1 ? 1 : 0]; }
    void SetFaceDirection(int which, const APosition& direction) { m_FaceDirection[which == 1 ? 1 : 0] = direction; }
    void SetLogoTexture(std::string& name) { m_LogoTexture.assign(name.c_str()); }
    std::string GetLogoTexture() const { return m_LogoTexture; }

    // The ball's place now: on its path while it flies, else where it lies.
    Position GetPosition();
    // Puts the ball at rest at the position (a flight under way ends there).
    void BallMove(const Position* position, bool reset);
    // Ends the flight at once: the ball lies at the flight's end.
    void WaitForBall();
    // The carry in inches of a full swing of the club by the ball's golfer; 0 for a club the
    // golfer does not carry or a ball without a golfer.
    float ClubDistanceTest(int club, int lie, bool accurate);

    // Engine side.
    // Starts a flight along the path, to end at rest at the end position; the ball leaves
    // after the delay (the club meets it then) and lies where the flight starts until then.
    void Launch(const CBallFlight& flight, const Position& end, DWORD delay = 0);
    bool IsInFlight();
    // Milliseconds the ball has flown (0 while it waits for the club).
    float FlightElapsed() const;
    CBallFlight* GetFlight() { return &m_Flight; }
    DWORD GetLaunchTick() const { return m_LaunchTick; }
    // The ball's animation (null for a ball made invisible); the ball owns it.
    BallAnimate* GetBallAnimate() const { return m_Animate; }
    // Shows the ball in the animator (null: takes it out).
    void ShowInAnimator(Animator* animator);

private:
    Position m_EndPosition;
    std::int32_t m_LastRequestedPosition = 0;
    CPlayer* m_Player = nullptr;
    SwingTraceInfo m_SwingTrace;
    APosition m_FaceDirection[2] = {APosition(0.0f, 0.0f, 1.0f), APosition(0.0f, 0.0f, 1.0f)};
    std::string m_LogoTexture;

    CBallFlight m_Flight;
    DWORD m_LaunchTick = 0;
    bool m_Flying = false;
    BallAnimate* m_Animate = nullptr; // owned
};
