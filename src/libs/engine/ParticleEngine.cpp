// The engine's particle systems: the frame loop of every system, the sprinkler and its mist,
// the particle-system actor and the manager of dynamic course life.
#include "interfaces/ParticleEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "interfaces/ActorTemplate.h"
#include "interfaces/Animator.h"
#include "interfaces/Render3D.h"

namespace {

constexpr DWORD kSprinklerColor = 0xA0C8E0FF;
constexpr DWORD kMistColor = 0x40FFFFFF;
constexpr DWORD kActorParticleColor = 0xC0FFFFFF;
// Half the side of the square FillQuads draws, so a drop is 0.1 across.
constexpr float kDropHalfSize = 0.05f;
constexpr float kMistHalfSize = 0.3f;
constexpr float kActorParticleHalfSize = 0.1f;
// Mist slows to a drift.
constexpr float kMistDragPerSecond = 1.5f;

// A direction at an elevation above the ground plane and a heading from +z toward +x.
CVector3 Direction(float heading, float elevation) {
    // The result has length 1, so the emission speed can simply be multiplied in. Heading 0 at
    // elevation 0 gives (0, 0, 1), and a quarter turn gives (1, 0, 0).
    const float ground = std::cos(elevation);
    return CVector3(ground * std::sin(heading), std::sin(elevation), ground * std::cos(heading));
}

} // namespace

// --- ParticleEngine ---------------------------------------------------------------------------

ParticleEngine::ParticleEngine() {
    // The engine owns its particle systems; the animator never deletes one.
    AutoDelete(false);
}

ParticleEngine::~ParticleEngine() = default;

// Every place starts free and the clock is left alone. SetupBuffers has to come last, because the
// systems size their vertices from the new particle count.
void ParticleEngine::SetupParticles(DWORD count) {
    m_Particles.assign(count, ParticleS());
    m_LiveCount = 0;
    m_PrimitiveCount = 0;
    m_EmissionDue = 0.0f;
    m_NextPlace = 0;
    SetupBuffers();
}

// Only the point where new particles start moves; those in flight keep their own positions.
bool ParticleEngine::Move(const APosition& position) {
    m_Origin = CVector3(position.x, position.y, position.z);
    return Animation::Move(position);
}

// The argument is ignored and time is read from the animator's clock. One call ages and moves the
// live particles, starts new ones, recounts and then refills the vertices, and it returns whether
// the picture changed.
bool ParticleEngine::NextFrame(float) {
    const DWORD now = static_cast<DWORD>(animator::ClockNow());
    // The first call has no earlier time to measure from and counts as 0 ms. The unsigned
    // subtraction also survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const DWORD elapsed = m_Started ? now - m_LastTime : 0;
    m_Started = 1;
    m_LastTime = now;
    // After a long pause the particles take one bounded step instead of leaping by the whole gap.
    m_FrameSeconds = std::min(static_cast<float>(elapsed) / 1000.0f, LongestStepSeconds);

    const DWORD before = m_LiveCount;
    bool moved = false;
    // The live particles age and move first, so that a particle ending now frees its place.
    for (int i = 0; i < static_cast<int>(m_Particles.size()); ++i) {
        ParticleS& particle = Particle(i);
        if (!particle.Live)
            continue;
        particle.Age += m_FrameSeconds * 1000.0f;
        if (particle.Age >= particle.Life) {
            particle.Live = false;
            continue;
        }
        // ProcessParticle may end the particle itself, by clearing Live, so the live count is
        // taken afresh further down and not kept in step here.
        ProcessParticle(i);
        moved = true;
    }

    // Free places are taken in turn, from the one after the last particle started.
    m_EmissionDue += m_EmissionRate * m_FrameSeconds;
    const int count = static_cast<int>(m_Particles.size());
    // The fraction left over carries to the next frame: 30 a second over 0.05 s makes 1.5 due, so
    // one particle starts and 0.5 remains. The bound on k ends the search when the places are
    // taken or refuse to start.
    for (int k = 0; k < count && m_EmissionDue >= 1.0f; ++k) {
        const int i = static_cast<int>((m_NextPlace + static_cast<DWORD>(k)) % static_cast<DWORD>(count));
        if (Particle(i).Live || !DoActivateParticle(i))
            continue;
        // These are the values a system gets if its override leaves one of them unset.
        CVector3 position(m_Origin), direction(0.0f, 1.0f, 0.0f);
        if (!GetEmissionPositionDirection(i, &position, &direction))
            continue;
        ParticleS& particle = Particle(i);
        particle.Position = position;
        particle.Start = position;
        particle.Velocity = direction * GetEmissionVelocity();
        particle.Age = 0.0f;
        particle.Life = m_ParticleLife;
        // With a lifetime of 0 the particle never goes live, and the place and the emission due
        // both stay unspent.
        particle.Live = particle.Life > 0.0f;
        if (particle.Live) {
            m_EmissionDue -= 1.0f;
            m_NextPlace = static_cast<DWORD>(i + 1) % static_cast<DWORD>(count);
        }
    }
    // What could not start now is not made up later.
    m_EmissionDue = std::min(m_EmissionDue, 1.0f);

    m_LiveCount = static_cast<DWORD>(
        std::count_if(m_Particles.begin(), m_Particles.end(), [](const ParticleS& p) { return p.Live; }));
    m_PrimitiveCount = m_LiveCount * 2;
    // Movement is tested as well as the count, since particles can move, or one can end as another
    // starts, with the count unchanged.
    const bool changed = moved || m_LiveCount != before;
    if (changed)
        BufferUpdate();
    return changed;
}

// The velocity changes first and the position then uses the new one. Wind acts as an acceleration,
// scaled by the frame's seconds like gravity, so a particle gathers speed downwind over its life.
// Overrides of ProcessParticle call this for the motion and add their own rules around it.
void ParticleEngine::MoveParticle(int i) {
    ParticleS& particle = Particle(i);
    const float seconds = m_FrameSeconds;
    particle.Velocity.y -= Gravity * GetGravityMult(i) * seconds;
    particle.Velocity += m_Wind * (GetWindMult(i) * seconds);
    particle.Position += particle.Velocity * seconds;
}

// There is room for every place, not just the live ones, so FillQuads never has to grow the buffer
// during a frame.
void ParticleEngine::SizeVertices() {
    m_Vertices.assign(m_Particles.size() * VerticesPerParticle * sizeof(ParticleVertexS), 0);
}

// Live particles are packed at the front with no gaps, so Draw needs only the number of
// primitives. What lies behind them is left from earlier frames and is not drawn.
void ParticleEngine::FillQuads(float halfSize, DWORD color) {
    if (m_Vertices.size() < m_Particles.size() * VerticesPerParticle * sizeof(ParticleVertexS))
        return;  // no buffer (given up with the device)
    BYTE* out = m_Vertices.data();
    for (const ParticleS& particle : m_Particles) {
        if (!particle.Live)
            continue;
        const float x = particle.Position.x, y = particle.Position.y, z = particle.Position.z;
        // Two triangles over the square round the particle, upright in the x-y plane.
        const ParticleVertexS quad[VerticesPerParticle] = {
            {x - halfSize, y - halfSize, z, color}, {x - halfSize, y + halfSize, z, color},
            {x + halfSize, y - halfSize, z, color}, {x + halfSize, y - halfSize, z, color},
            {x - halfSize, y + halfSize, z, color}, {x + halfSize, y + halfSize, z, color},
        };
        // The buffer is plain bytes, so the vertices are copied in instead of being written
        // through a cast pointer.
        std::memcpy(out, quad, sizeof(quad));
        out += sizeof(quad);
    }
}

CRect& ParticleEngine::Draw(Animator*) {
    const DWORD primitives = GetPrimitiveCount();
    const DWORD stride = GetVertexSize();
    // Two primitives make one particle, so 10 live particles are 20 triangles and need 60
    // vertices. The size test skips drawing while the buffer is given up with the device.
    if (gpRenderer && primitives && stride &&
        m_Vertices.size() >= static_cast<std::size_t>(primitives) / 2 * VerticesPerParticle * stride) {
        SetRenderStates(gpRenderer);
        gpRenderer->DrawPrimitive(D3DPT_TRIANGLELIST, primitives, m_Vertices.data(), stride);
    }
    // The flags are settled even when nothing was drawn, so an empty system does not stay marked
    // as changed.
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

// The buffer is sized before it is filled, as FillQuads does nothing with one that is too small.
// The live particles are still there, so the picture returns without waiting for a frame.
HRESULT ParticleEngine::RestoreDeviceObjects() {
    SetupBuffers();
    BufferUpdate();
    return S_OK;
}

// Only the vertices go. The particles keep moving meanwhile, and the empty buffer makes FillQuads
// and Draw pass over their work.
HRESULT ParticleEngine::InvalidateDeviceObjects() {
    m_Vertices.clear();
    m_Vertices.shrink_to_fit();
    return S_OK;
}

// --- Sprinkler --------------------------------------------------------------------------------

float Sprinkler::GetWindMult(int) { return 0.2f; }

float Sprinkler::GetGravityMult(int) { return 1.0f; }

void Sprinkler::SetupParticles(DWORD count) {
    // The rate refills all places once per lifetime, so the system levels off near full use: 200
    // drops living 2000 ms would need 100 a second.
    SetEmission(static_cast<float>(count) * 1000.0f / LifeMilliseconds, LifeMilliseconds);
    ParticleEngine::SetupParticles(count);
}

void Sprinkler::SetupBuffers() { SizeVertices(); }

void Sprinkler::SetRenderStates(Render3D* renderer) {
    // The colours are partly transparent, so they need blending. Without depth writes, one drop
    // does not cut out another drawn behind it later.
    renderer->SetRenderStateBase(D3DRS_ALPHABLENDENABLE, TRUE);
    renderer->SetRenderStateBase(D3DRS_ZWRITEENABLE, FALSE);
}

void Sprinkler::ProcessParticle(int particle) {
    MoveParticle(particle);
    ParticleS& drop = Particle(particle);
    // The height a drop started from stands in for the ground; no terrain is looked up. The
    // velocity test limits this to drops on their way down.
    if (drop.Velocity.y < 0.0f && drop.Position.y < drop.Start.y)
        drop.Live = false;
}

// Hiding the sprinkler stops new drops, while those in the air finish their flight.
bool Sprinkler::DoActivateParticle(int) { return IsShown(); }

bool Sprinkler::GetEmissionPositionDirection(int, CVector3* position, CVector3* direction) {
    *position = m_Origin;
    *direction = Direction(m_Heading, JetElevation);
    // The head turns per drop and not per second, so its speed follows the emission rate. The fmod
    // keeps the angle small enough for a float to stay precise.
    m_Heading = std::fmod(m_Heading + TurnPerDrop, 6.2831853f);
    return true;
}

float Sprinkler::GetEmissionVelocity() { return JetSpeed; }

void Sprinkler::BufferUpdate() { FillQuads(kDropHalfSize, kSprinklerColor); }

DWORD Sprinkler::GetPrimitiveCount() { return m_LiveCount * 2; }

DWORD Sprinkler::GetVertexSize() { return sizeof(ParticleVertexS); }

DWORD Sprinkler::GetVertexShader() { return ParticleVertexFormat; }

// --- SprinklerMist ----------------------------------------------------------------------------

float SprinklerMist::GetWindMult(int) { return 1.0f; }

float SprinklerMist::GetGravityMult(int) { return 0.05f; }

void SprinklerMist::SetupParticles(DWORD count) {
    SetEmission(static_cast<float>(count) * 1000.0f / LifeMilliseconds, LifeMilliseconds);
    ParticleEngine::SetupParticles(count);
}

void SprinklerMist::SetupBuffers() { SizeVertices(); }

void SprinklerMist::ProcessParticle(int particle) {
    ParticleS& mist = Particle(particle);
    // Drag comes before the move, so this frame's step is already slowed: 0.1 s leaves 0.85 of the
    // velocity. The floor at 0 keeps a step longer than two thirds of a second from turning the
    // mist backwards.
    mist.Velocity *= std::max(0.0f, 1.0f - kMistDragPerSecond * FrameSeconds());
    MoveParticle(particle);
}

bool SprinklerMist::GetEmissionPositionDirection(int, CVector3* position, CVector3* direction) {
    *position = m_Origin;
    // A wide cone round the head, turning with it.
    *direction = Direction(m_Heading, 1.2f);
    // The step of 2.4 radians is close to the golden angle, so successive puffs spread round the
    // head instead of lining up.
    m_Heading = std::fmod(m_Heading + 2.4f, 6.2831853f);
    return true;
}

float SprinklerMist::GetEmissionVelocity() { return MistSpeed; }

void SprinklerMist::BufferUpdate() { FillQuads(kMistHalfSize, kMistColor); }

// --- ParticleSystemActor ----------------------------------------------------------------------

ParticleSystemActor::ParticleSystemActor(ActorTemplate* actorTemplate) : Actor(actorTemplate) {
    DWORD count = DefaultParticles;
    DWORD life = DefaultLifeMilliseconds;
    if (actorTemplate) {
        const ParticleSystemInfo& info = actorTemplate->GetParticleSystemInfo();
        // A zero in the template means the value is not given, and the default stays.
        count = info.Values[0] ? info.Values[0] : count;
        life = info.Values[1] ? info.Values[1] : life;
    }
    // The cap comes before the rate is worked out, so the rate fits the places that really exist.
    count = std::min(count, MaxParticles);
    SetEmission(static_cast<float>(count) * 1000.0f / static_cast<float>(life), static_cast<float>(life));
    // Virtual calls made during construction stop at this class, so the base's set-up reaches the
    // SetupBuffers defined here and not one of a further derived class.
    ParticleEngine::SetupParticles(count);
}

ParticleSystemActor::~ParticleSystemActor() = default;

void ParticleSystemActor::Render(Render3D* renderer, CMatrix4* matrix) { Actor::Render(renderer, matrix); }

float ParticleSystemActor::GetWindMult(int) { return m_Template ? m_Template->GetWindMult() : 1.0f; }

float ParticleSystemActor::GetGravityMult(int) { return m_Template ? m_Template->GetGravityMult() : 1.0f; }

void ParticleSystemActor::SetupBuffers() { SizeVertices(); }

void ParticleSystemActor::ProcessParticle(int particle) { MoveParticle(particle); }

// A hidden actor starts no particles; those already flying go on.
bool ParticleSystemActor::DoActivateParticle(int) { return Actor::IsVisible(); }

bool ParticleSystemActor::GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) {
    *position = m_Position;
    // Up, spread round the actor by the golden angle.
    *direction = Direction(static_cast<float>(particle) * 2.3999632f, 1.3f);
    return true;
}

float ParticleSystemActor::GetEmissionVelocity() { return RiseSpeed; }

void ParticleSystemActor::BufferUpdate() { FillQuads(kActorParticleHalfSize, kActorParticleColor); }

DWORD ParticleSystemActor::GetVertexSize() { return sizeof(ParticleVertexS); }

bool ParticleSystemActor::NextFrame(float value) {
    // The actor moves through its own position, so the engine's origin is brought level with it
    // before each frame.
    m_Origin = m_Position;
    return ParticleEngine::NextFrame(value);
}

// --- DynamicCourseLifeManager -----------------------------------------------------------------

DynamicCourseLifeManager::DynamicCourseLifeManager() = default;

DynamicCourseLifeManager::~DynamicCourseLifeManager() = default;

// An actor and its particle share one index, and this is the link between the two lists. Null
// means a free place or an index out of range.
Actor* DynamicCourseLifeManager::GetActor(int particle) const {
    return particle >= 0 && static_cast<std::size_t>(particle) < m_Actors.size()
               ? m_Actors[static_cast<std::size_t>(particle)]
               : nullptr;
}

// Only dynamic actors are taken, each once, and only while SetupParticles has left a free place;
// the list never grows here. Just the pointer is kept, so an actor must be out of the list before
// it is destroyed.
bool DynamicCourseLifeManager::AddActor(Actor* actor) {
    if (!actor || !actor->GetTemplate() || !actor->GetTemplate()->IsDynamic())
        return false;
    if (std::find(m_Actors.begin(), m_Actors.end(), actor) != m_Actors.end())
        return false;
    const auto free = std::find(m_Actors.begin(), m_Actors.end(), nullptr);
    if (free == m_Actors.end())
        return false;
    *free = actor;
    return true;
}

bool DynamicCourseLifeManager::RemoveActor(Actor* actor) {
    const auto found = actor ? std::find(m_Actors.begin(), m_Actors.end(), actor) : m_Actors.end();
    if (found == m_Actors.end())
        return false;
    *found = nullptr;
    // The flight ends with the actor, or the next one given this place would be carried along by
    // it.
    Particle(static_cast<int>(found - m_Actors.begin())).Live = false;
    return true;
}

void DynamicCourseLifeManager::SetupParticles(DWORD count) {
    // The list is kept as long as the particle list. Growing keeps the actors already in it, and
    // shrinking drops those past the new end.
    m_Actors.resize(count, nullptr);
    ParticleEngine::SetupParticles(count);
}

float DynamicCourseLifeManager::GetWindMult(int particle) {
    Actor* actor = GetActor(particle);
    return actor && actor->GetTemplate() ? actor->GetTemplate()->GetWindMult() : 0.0f;
}

float DynamicCourseLifeManager::GetGravityMult(int particle) {
    Actor* actor = GetActor(particle);
    return actor && actor->GetTemplate() ? actor->GetTemplate()->GetGravityMult() : 1.0f;
}

void DynamicCourseLifeManager::ProcessParticle(int particle) {
    MoveParticle(particle);
    ParticleS& moving = Particle(particle);
    if (moving.Velocity.y < 0.0f && moving.Position.y <= moving.Start.y) {
        // Landed: it rests at the height it started from.
        moving.Position.y = moving.Start.y;
        moving.Live = false;
    }
    // This runs after the landing check, so an actor that has just come down is put at its resting
    // height and not slightly below it.
    if (Actor* actor = GetActor(particle))
        actor->SetPosition(moving.Position.x, moving.Position.y, moving.Position.z);
}

bool DynamicCourseLifeManager::DoActivateParticle(int particle) { return GetActor(particle) != nullptr; }

bool DynamicCourseLifeManager::GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) {
    Actor* actor = GetActor(particle);
    if (!actor)
        return false;
    *position = actor->GetPosition();
    *direction = CVector3(0.0f, 1.0f, 0.0f);
    // The actor's present position becomes the particle's Start, which is also the height it will
    // land at.
    return true;
}

float DynamicCourseLifeManager::GetEmissionVelocity() { return TossSpeed; }

bool DynamicCourseLifeManager::NextFrame(float value) {
    // The settings are read anew each frame, so a change takes effect at once. An interval of 500
    // ms gives 2 tosses a second, and 0 switches tossing off without dividing by zero.
    SetEmission(m_EmissionInterval ? 1000.0f / static_cast<float>(m_EmissionInterval) : 0.0f,
                static_cast<float>(m_EmissionLife));
    return ParticleEngine::NextFrame(value);
}
