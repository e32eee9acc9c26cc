#pragma once
// The golf ball on screen: BallAnimate (the ball's animation, with its trail of recent flight
// points) and its shadow on the ground, GolfBallShadowAnimate over a GolfBallShadowFrame. The
// engine makes one for each golf ball; the program picks up, places and marks them.
#include "interfaces/APosition.h"
#include "interfaces/Animate.h"
#include "interfaces/Position.h"
#include "interfaces/TerrainSlopeAnimate.h"
#include "interfaces/TextureFrame3D.h"
#include "platform/WinTypes.h"

class GolfBallShadowAnimate;

// The ball's shadow: a textured quad on the ground under the ball, fainter while the ball flies.
class GolfBallShadowFrame : public TextureFrame3D {
public:
    // The texture stays the caller's (the texture cache's); null draws no picture.
    explicit GolfBallShadowFrame(CachableTextureC* texture);
    // The base owns device data and is never copied; neither is the shadow.
    GolfBallShadowFrame(const GolfBallShadowFrame&) = delete;
    GolfBallShadowFrame& operator=(const GolfBallShadowFrame&) = delete;
    ~GolfBallShadowFrame() override {}

    void BallFlight(bool inFlight) { m_BallInFlight = inFlight; }
    bool IsBallInFlight() const { return m_BallInFlight; }

    CRect& Draw(Animator* animator) override;

protected:
    void SetupPoints() override;

    bool m_BallInFlight = false;
};

class GolfBallShadowAnimate : public TerrainSlopeAnimate {
public:
    explicit GolfBallShadowAnimate(CachableTextureC* texture) : TerrainSlopeAnimate(new GolfBallShadowFrame(texture)) {
        GetShadowFrame()->ScaleXZ(1.2f, 1.2f);
        SetSortOrder(static_cast<SortOrder>(36));
    }
    ~GolfBallShadowAnimate() override {}

    void ScaleShadow(float x, float z) { GetShadowFrame()->ScaleXZ(x, z); }
    void BallFlight(bool inFlight) { GetShadowFrame()->BallFlight(inFlight); }
    GolfBallShadowFrame* GetShadowFrame() const { return static_cast<GolfBallShadowFrame*>(GetFrame3D()); }
};

// The ball's animation. It owns its shadow (made when the ball has one) and lies where
// BallMove puts it; the kinds of ball animation say where the ball is now (CurrentBallPosition)
// and each frame moves it there. The ball's owner deletes it: the animator never does.
class BallAnimate : public Animate {
public:
    static constexpr int TrailLength = 31;

    // A ball with a shadow of the texture when withShadow is set.
    BallAnimate(bool withShadow, CachableTextureC* shadowTexture);
    BallAnimate(const BallAnimate&) = delete;
    BallAnimate& operator=(const BallAnimate&) = delete;
    ~BallAnimate() override;

    // Adds the shadow to the animator with the ball.
    void AddTo(Animator* animator) override;
    bool InUse() override;
    bool Done() override { return m_Done; }
    bool ForceDone(bool done) override;
    using Animate::AutoDelete;
    bool AutoDelete() override { return false; }
    // Ends the animation; its owner still deletes it.
    void ForceAutoDelete() override;
    void Describe(animator::Drawable& out) override;

    // The ball lies at the position (its shadow under it).
    virtual void BallMove(const Position* position);
    virtual bool BallInFlight();
    // True while the ball is picked up.
    virtual bool BallIsHidden();
    // True while the ball is on the course: not picked up and not in the cup.
    virtual bool BallInPlay();
    // Where the ball is now.
    virtual Position CurrentBallPosition() = 0;
    virtual bool BallIsOnTee();
    // The ball's spin since impact, radians about each axis.
    virtual void BallRotate(float x, float y, float z);
    // The club strikes the ball: the flight begins (the trail starts again).
    virtual void BallAtImpact(int club);
    // The ground under a place of the course, for the shadow.
    virtual float GroundHeightAt(float x, float z) = 0;

    // The program's: lifts the ball off the course (ball and shadow hidden), puts it back, and
    // shows a ball marker in its place or the ball again.
    void PickupBall();
    void PlaceBall();
    void MarkBall(bool mark);

    GolfBallShadowAnimate* GetShadow() const { return m_Shadow; }
    const Position& GetBallPosition() const { return m_Position; }
    bool IsMarked() const { return m_Marked != 0; }
    int GetImpactClub() const { return static_cast<int>(m_ImpactClub); }
    // The flight's recent points, oldest first.
    int GetTrailCount() const { return static_cast<int>(m_TrailCount); }
    const APosition& GetTrailPoint(int i) const { return m_Trail[i]; }
    float GetSpin() const { return m_Spin; }

protected:
    // Moves the ball to where it is now, and its trail while it flies.
    bool NextFrame(float value) override;
    void SetInFlight(bool inFlight);

    Position m_Position;
    BYTE m_InFlight = 0;
    BYTE m_PickedUp = 0;
    bool m_Done = false;
    BYTE m_Marked = 0;
    DWORD m_ImpactClub = 0;
    GolfBallShadowAnimate* m_Shadow = nullptr; // owned
    DWORD m_TrailCount = 0;
    APosition m_Trail[TrailLength];
    float m_Spin = 0.0f;
};
