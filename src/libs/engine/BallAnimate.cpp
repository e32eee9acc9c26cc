// The golf ball on screen and its shadow.
#include "interfaces/BallAnimate.h"

#include <algorithm>
#include <cmath>

#include "interfaces/Animator.h"
#include "libs/engine/WorldDraw.h"

namespace {
// BallRadius also sizes the ball's projected box in Describe, so changing it resizes the ball and
// its shadow together.
constexpr float BallRadius = 0.84f;  // inches
constexpr float FlightShadowAlpha = 0.5f;
} // namespace

// --- GolfBallShadowFrame ----------------------------------------------------------------------

GolfBallShadowFrame::GolfBallShadowFrame(CachableTextureC* texture) : TextureFrame3D(texture, false) {
    SetupPoints();
}

void GolfBallShadowFrame::SetupPoints() {
    // A square as wide as the ball, centred under it.
    const float square[8] = {-BallRadius, -BallRadius, -BallRadius, BallRadius,
                             BallRadius,  -BallRadius, BallRadius,  BallRadius};
    std::copy(square, square + 8, m_Local);
    m_Changed3D = true;
}

CRect& GolfBallShadowFrame::Draw(Animator* animator) {
    // A ball in the air casts a fainter shadow; the animation's own alpha comes back after.
    const float alpha = m_Alpha;
    if (m_BallInFlight)
        m_Alpha = alpha * FlightShadowAlpha;
    CRect& drawn = TextureFrame3D::Draw(animator);
    // Without this restore the factor would compound from draw to draw: an alpha of 1.0 would show
    // as 0.5, then 0.25, then 0.125.
    m_Alpha = alpha;
    return drawn;
}

// --- BallAnimate ------------------------------------------------------------------------------

BallAnimate::BallAnimate(bool withShadow, CachableTextureC* shadowTexture) {
    // Over the ground and its shadow, in the round's view.
    m_SortOrder = static_cast<SortOrder>(37);
    m_DrawLayer = DrawLayer_Round;
    if (withShadow) {
        m_Shadow = new GolfBallShadowAnimate(shadowTexture);
        m_Shadow->SetDrawLayer(DrawLayer_Round);
        // The ball deletes its shadow; the animator must never.
        m_Shadow->AutoDelete(false);
    }
}

BallAnimate::~BallAnimate() {
    delete m_Shadow;
    m_Shadow = nullptr;
}

void BallAnimate::AddTo(Animator* animator) {
    Animate::AddTo(animator);
    // The InUse test keeps a second AddTo from adding the shadow twice.
    if (m_Shadow && animator && !m_Shadow->InUse())
        animator->AddAnimation(m_Shadow);
}

bool BallAnimate::InUse() { return Animate::InUse(); }

// Returns the done flag as it stood before the call, so it is read before anything changes it. The
// shadow gets the same value, so the two end together.
bool BallAnimate::ForceDone(bool done) {
    const bool previous = m_Done;
    m_Done = done;
    Animate::ForceDone(done);
    if (m_Shadow)
        m_Shadow->ForceDone(done);
    return previous;
}

void BallAnimate::ForceAutoDelete() { ForceDone(true); }

void BallAnimate::BallMove(const Position* position) {
    if (!position)
        return;
    m_Position = *position;
    if (m_Shadow) {
        // In flight the shadow lies on the ground below the ball; at rest it takes the ball's own
        // height. A ground height that is not finite falls back to the ball's height, so the frame
        // never moves to an invalid place.
        const float ground = m_InFlight ? GroundHeightAt(position->x, position->z) : position->y;
        if (TextureFrame3D* frame = m_Shadow->GetFrame3D())
            frame->Move(APosition(position->x, std::isfinite(ground) ? ground : position->y, position->z));
        m_Shadow->TouchAnim();
    }
    Touch(true);
}

bool BallAnimate::BallInFlight() { return m_InFlight != 0; }

bool BallAnimate::BallIsHidden() { return m_PickedUp != 0; }

bool BallAnimate::BallInPlay() { return !m_PickedUp && !m_Position.InTheHole(); }

bool BallAnimate::BallIsOnTee() { return m_Position.OnTheTee(); }

// Adds up the length of each turn and forgets its axis: (3, 4, 0) adds 5, and so does (-3, -4, 0).
// Values that are not finite are dropped, because a single NaN would stay in the sum until the
// next impact.
void BallAnimate::BallRotate(float x, float y, float z) {
    if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
        m_Spin += std::sqrt(x * x + y * y + z * z);
}

// Starts a new flight: the last shot's trail and spin are cleared before the flight flag goes up,
// so NextFrame records only points of this shot.
void BallAnimate::BallAtImpact(int club) {
    m_ImpactClub = static_cast<DWORD>(club);
    m_TrailCount = 0;
    m_Spin = 0.0f;
    SetInFlight(true);
}

// Keeps the flags of ball and shadow in step. Setting m_InFlight alone would leave the shadow
// drawn at the wrong strength.
void BallAnimate::SetInFlight(bool inFlight) {
    m_InFlight = inFlight ? 1 : 0;
    if (m_Shadow)
        m_Shadow->BallFlight(inFlight);
}

void BallAnimate::PickupBall() {
    m_PickedUp = 1;
    Hide();
    if (m_Shadow)
        m_Shadow->Hide();
}

void BallAnimate::PlaceBall() {
    m_PickedUp = 0;
    Show();
    if (m_Shadow)
        m_Shadow->Show();
}

void BallAnimate::MarkBall(bool mark) {
    m_Marked = mark ? 1 : 0;
    Touch(true);
}

bool BallAnimate::NextFrame(float) {
    const bool flying = BallInFlight();
    const Position now = CurrentBallPosition();
    bool changed = false;
    // The flight state is settled before the move, since BallMove reads m_InFlight to choose the
    // shadow's height.
    if (flying != (m_InFlight != 0)) {
        SetInFlight(flying);
        changed = true;
    }
    // The lie flags count as well, so a ball whose lie changes on the spot still goes through
    // BallMove.
    if (now.GetLocation() != m_Position.GetLocation() || now.m_LieFlags != m_Position.m_LieFlags) {
        BallMove(&now);
        changed = true;
        if (flying) {
            // The trail keeps the latest points: the oldest gives way.
            if (m_TrailCount == static_cast<DWORD>(TrailLength)) {
                // Moving the points down one place frees the last slot for the new one; without it
                // the write below would land past the end of m_Trail.
                std::copy(m_Trail + 1, m_Trail + TrailLength, m_Trail);
                --m_TrailCount;
            }
            m_Trail[m_TrailCount++] = now.GetLocation();
        }
    }
    return changed;
}

void BallAnimate::Describe(animator::Drawable& out) {
    Animate::Describe(out);
    out.Kind = animator::DrawableKind::Shape;
    // The picked-up state can only hide the ball, not bring back one that the base class describes
    // as invisible.
    out.Visible = out.Visible && !m_PickedUp;
    out.Rect = engine::ProjectBox(m_Position.GetLocation(), BallRadius, 2.0f * BallRadius);
    out.On = m_Marked != 0;
}
