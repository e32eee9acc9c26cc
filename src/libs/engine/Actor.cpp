// Course-life actors: a fresh actor is fully opaque and lit, visible, and walks its path
// forward at normal speed.
#include "interfaces/Actor.h"

#include "interfaces/ActorTemplate.h"

Actor::Actor()
    : m_EngineState{}, m_Position(0.0f, 0.0f, 0.0f), m_Alpha(255), m_Intensity(255), m_ShadowU(0), m_ShadowV(0),
      m_DistSqr(0.0f), m_PathSpeedMult(1.0f), m_PathOrient(0), m_Elapsed(0), m_ElapsedMinor(0), m_Visible(true),
      m_TextureU(0.0f), m_TextureV(0.0f), m_ForwardPath(true), m_Template(nullptr), m_GalleryMember(false),
      m_CurrentMotion(0) {}

Actor::Actor(ActorTemplate* actorTemplate) : Actor() { m_Template = actorTemplate; }

Actor::~Actor() = default;

bool Actor::DetectObjectCollision(CollisionInfoS& info) {
    float radius = 0.0f;
    // Only the first geometry counts; without one the actor is a point with radius 0.
    if (m_Template && !m_Template->GetGeometries().empty() && m_Template->GetGeometries().front())
        radius = m_Template->GetGeometries().front()->GetCollisionInfo().x;
    const float reach = info.Radius + radius;
    const CVector3 offset = info.Position - m_Position;
    // Squares are compared to avoid a root. Radii of 2 and 3 hit at a distance of 4.9 but not at
    // exactly 5.
    if (reach > 0.0f && offset.LengthSq() < reach * reach) {
        // Filled in before the handler runs, so that it sees the hit and the actor.
        info.Hit = true;
        info.Object = this;
        HandleObjectCollision(info);
        return true;
    }
    return false;
}

// Draws nothing itself; it updates the world matrix. A null matrix keeps the previous rotation,
// and the translation is taken from m_Position either way.
void Actor::Render(Render3D*, CMatrix4* matrix) {
    if (matrix)
        m_WorldMatrix = *matrix;
    m_WorldMatrix.CopyTransFromVec3(m_Position);
}

GalleryActor::GalleryActor() { m_GalleryMember = true; }

GalleryActor::GalleryActor(ActorTemplate* actorTemplate) : Actor(actorTemplate) { m_GalleryMember = true; }

GalleryActor::~GalleryActor() = default;

void GalleryActor::Render(Render3D* renderer, CMatrix4* matrix) {
    // A hidden actor keeps its last world matrix.
    if (IsVisible())
        Actor::Render(renderer, matrix);
}

void GalleryActor::SetAlpha(unsigned char alpha) {
    m_Alpha = alpha;
    // Any alpha above 0 makes the actor visible again.
    m_Visible = alpha != 0;
}

bool GalleryActor::IsVisible() { return m_Visible && m_Alpha != 0; }
