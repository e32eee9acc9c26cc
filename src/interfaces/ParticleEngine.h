#pragma once
// The engine's particle systems. Each is an animation that the engine's animator advances and
// draws, and a device resource: the abstract ParticleEngine; the lawn sprinkler and its mist;
// ParticleSystemActor, a course-life actor that is a particle system; and
// DynamicCourseLifeManager, which moves the dynamic actors of course life as its particles.
//
// A system is set up for a number of particles (SetupParticles). In each frame every live
// particle ages by the time passed (at most 250 ms a frame) and is moved (ProcessParticle)
// until its life is over; then free particles are started (DoActivateParticle, the emission
// position, direction and speed) at the system's emission rate, taking the free places in
// turn, without making up later for particles that found no free place. Each live particle is drawn as one quad: two
// triangles of three vertices.
#include <vector>

#include "interfaces/Actor.h"
#include "interfaces/Animation.h"
#include "interfaces/CourseLifeIniFileSection.h"
#include "interfaces/DeviceResource.h"

class Render3D;

// One particle of a system.
struct ParticleS {
    CVector3 Position = CVector3(0.0f, 0.0f, 0.0f);
    CVector3 Velocity = CVector3(0.0f, 0.0f, 0.0f);
    CVector3 Start = CVector3(0.0f, 0.0f, 0.0f);  // where it was emitted
    float Age = 0.0f;    // milliseconds since it was emitted
    float Life = 0.0f;   // milliseconds it lives
    bool Live = false;
};

// The vertex of a particle quad: a world position and a colour (D3DFVF_XYZ | D3DFVF_DIFFUSE).
struct ParticleVertexS {
    float x, y, z;
    DWORD Color;
};
static_assert(sizeof(ParticleVertexS) == 16);

class ParticleEngine : public Animation, public CDeviceResource {
public:
    static constexpr float Gravity = 9.81f;               // world units per second squared
    static constexpr float LongestStepSeconds = 0.25f;
    static constexpr DWORD VerticesPerParticle = 6;
    static constexpr DWORD ParticleVertexFormat = 0x042; // position and diffuse colour

    ParticleEngine();
    ~ParticleEngine() override;
    // A copy would share the animation's frame (the animation library copies no animation).
    ParticleEngine(const ParticleEngine&) = delete;
    ParticleEngine& operator=(const ParticleEngine&) = delete;

    // Particle operations.
    virtual bool IsSorted() { return false; }
    virtual float GetWindMult(int particle) = 0;
    virtual float GetGravityMult(int particle) = 0;
    // Room for that many particles, none live; the buffers follow (SetupBuffers).
    virtual void SetupParticles(DWORD count);
    virtual void SetupBuffers() = 0;
    virtual void SetRenderStates(Render3D* renderer) = 0;
    virtual void ProcessParticle(int particle) = 0;
    virtual bool DoActivateParticle(int particle) = 0;
    virtual bool GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) = 0;
    virtual float GetEmissionVelocity() = 0;
    virtual void BufferUpdate() = 0;
    virtual DWORD GetPrimitiveCount() { return m_PrimitiveCount; }
    virtual DWORD GetVertexSize() = 0;
    virtual DWORD GetVertexShader() = 0;

    // AnimFrame part: the emitter's place in the world; the draw sends the live quads to the
    // renderer, when there is one.
    using AnimFrame::Move;
    bool Move(const APosition& position) override;
    CRect& Draw(Animator* animator) override;

    // CDeviceResource part: the vertices are given up with the device and filled again after.
    HRESULT RestoreDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;

    // Library side.
    DWORD GetParticleCount() const { return static_cast<DWORD>(m_Particles.size()); }
    int GetLiveCount() const { return static_cast<int>(m_LiveCount); }
    // Particle i (within the count).
    const ParticleS& GetParticle(int i) const { return m_Particles[static_cast<std::size_t>(i)]; }
    const CVector3& GetOrigin() const { return m_Origin; }
    // The wind that blows the particles (by their wind multiplier), in world units per second.
    void SetWind(const CVector3& wind) { m_Wind = wind; }
    float GetEmissionRate() const { return m_EmissionRate; }
    float GetParticleLife() const { return m_ParticleLife; }
    // The vertices of the live quads as the last buffer update left them.
    const std::vector<BYTE>& GetVertices() const { return m_Vertices; }

protected:
    bool NextFrame(float value) override;

    ParticleS& Particle(int i) { return m_Particles[static_cast<std::size_t>(i)]; }
    // The seconds the current frame moves the particles by.
    float FrameSeconds() const { return m_FrameSeconds; }
    // Moves particle i over the frame: gravity and wind (by its multipliers) change its
    // velocity, the velocity its position.
    void MoveParticle(int i);
    // Room in the vertices for every particle's quad (SetupBuffers of the drawn systems).
    void SizeVertices();
    // Writes a quad of the size and colour for every live particle (BufferUpdate of the drawn
    // systems); the others are left out.
    void FillQuads(float halfSize, DWORD color);
    void SetEmission(float particlesPerSecond, float lifeMilliseconds) {
        m_EmissionRate = particlesPerSecond;
        m_ParticleLife = lifeMilliseconds;
    }

    // Engine state, nineteen words; the fifth is the primitive count.
    DWORD m_LiveCount = 0;
    float m_EmissionRate = 0.0f;      // particles started per second
    float m_ParticleLife = 0.0f;      // milliseconds
    float m_EmissionDue = 0.0f;       // particles due to start, as a fraction
    DWORD m_PrimitiveCount = 0;
    DWORD m_LastTime = 0;             // the animation clock at the last frame
    DWORD m_Started = 0;              // the first frame has run
    float m_FrameSeconds = 0.0f;
    CVector3 m_Origin = CVector3(0.0f, 0.0f, 0.0f);
    CVector3 m_Wind = CVector3(0.0f, 0.0f, 0.0f);
    DWORD m_NextPlace = 0;            // where the search for a free place starts
    DWORD m_Words[4] = {};
    std::vector<ParticleS> m_Particles;
    std::vector<BYTE> m_Vertices;
};

// A lawn sprinkler: a jet whose head turns a little with every drop, the drops falling back
// to the height of the head.
class Sprinkler : public ParticleEngine {
public:
    static constexpr float LifeMilliseconds = 2500.0f;
    static constexpr float JetSpeed = 9.0f;
    static constexpr float JetElevation = 0.6f;  // radians above the ground plane
    static constexpr float TurnPerDrop = 0.05f;  // radians

    Sprinkler() {}
    ~Sprinkler() override {}

    float GetWindMult(int particle) override;
    float GetGravityMult(int particle) override;
    // As many drops start in a life as there are particles.
    void SetupParticles(DWORD count) override;
    void SetupBuffers() override;
    void SetRenderStates(Render3D* renderer) override;
    // A drop ends when it falls back below the head.
    void ProcessParticle(int particle) override;
    bool DoActivateParticle(int particle) override;
    bool GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) override;
    float GetEmissionVelocity() override;
    void BufferUpdate() override;
    DWORD GetPrimitiveCount() override;
    DWORD GetVertexSize() override;
    DWORD GetVertexShader() override;

    // Library side: the head's heading, in radians.
    float GetHeading() const { return m_Heading; }

protected:
    float m_Heading = 0.0f;
    DWORD m_Words2[3] = {};
};

// The mist of a sprinkler: slow, light drops that the wind carries and that rise a little
// round the head before they fade.
class SprinklerMist : public Sprinkler {
public:
    static constexpr float LifeMilliseconds = 1500.0f;
    static constexpr float MistSpeed = 1.5f;

    SprinklerMist() {}
    ~SprinklerMist() override {}

    float GetWindMult(int particle) override;
    float GetGravityMult(int particle) override;
    void SetupParticles(DWORD count) override;
    void SetupBuffers() override;
    // Mist lives out its life wherever it drifts.
    void ProcessParticle(int particle) override;
    bool GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) override;
    float GetEmissionVelocity() override;
    void BufferUpdate() override;
};

// A course-life actor that is a particle system, emitting from the actor's position while the
// actor is visible. Its template gives the gravity and wind multipliers and, in its particle
// system information, the particle count (first word, at most 1024) and the particle life in
// milliseconds (second word); 0 takes 32 particles and 2000 ms.
class ParticleSystemActor : public Actor, public ParticleEngine {
public:
    static constexpr DWORD DefaultParticles = 32;
    static constexpr DWORD MaxParticles = 1024;
    static constexpr DWORD DefaultLifeMilliseconds = 2000;
    static constexpr float RiseSpeed = 1.0f;

    explicit ParticleSystemActor(ActorTemplate* actorTemplate = nullptr);
    ~ParticleSystemActor() override;

    // Actor part.
    void Render(Render3D* renderer, CMatrix4* matrix) override;
    bool IsGalleryMember() override { return false; }
    ParticleSystemActor* GetParticleSystem() override { return this; }
    virtual CourseLifeIniSectionE GetSectionType() { return CourseLifeSection_ParticleSystemActor; }
    using Actor::GetAlpha;

    // Particle operations.
    bool IsSorted() override { return true; }
    float GetWindMult(int particle) override;
    float GetGravityMult(int particle) override;
    void SetupBuffers() override;
    void SetRenderStates(Render3D*) override {}
    void ProcessParticle(int particle) override;
    bool DoActivateParticle(int particle) override;
    bool GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) override;
    float GetEmissionVelocity() override;
    void BufferUpdate() override;
    DWORD GetVertexSize() override;
    DWORD GetVertexShader() override { return 0; }

    // AnimFrame part: the actor is drawn by the course-life manager (Render), not here.
    CRect& Draw(Animator*) override { return m_DrawnRect; }

protected:
    // Emits from where the actor stands now.
    bool NextFrame(float value) override;

    DWORD m_Words3[6] = {};
};

// The particle-system manager of dynamic course life: each particle carries one dynamic actor
// (its template marked dynamic), tossed up from where it stands and moved by gravity and wind
// with its template's multipliers until the particle's life ends or it lands back at its
// starting height; it stays where it came to rest. SetEmissionTime (interval, life) starts one
// actor every interval milliseconds (0: none) for life milliseconds. The actors are the
// course-life manager's; they are drawn there.
class DynamicCourseLifeManager : public ParticleEngine {
public:
    static constexpr float TossSpeed = 2.0f;

    DynamicCourseLifeManager();
    ~DynamicCourseLifeManager() override;

    void SetEmissionTime(DWORD interval, DWORD life) {
        m_EmissionInterval = interval;
        m_EmissionLife = life;
    }

    // Particle operations.
    float GetWindMult(int particle) override;
    float GetGravityMult(int particle) override;
    // Room for that many actors; actors added before stay while there is room.
    void SetupParticles(DWORD count) override;
    void SetupBuffers() override {}
    void SetRenderStates(Render3D*) override {}
    void ProcessParticle(int particle) override;
    bool DoActivateParticle(int particle) override;
    bool GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) override;
    float GetEmissionVelocity() override;
    void BufferUpdate() override {}
    DWORD GetVertexSize() override { return 0; }
    DWORD GetVertexShader() override { return 0; }

    CRect& Draw(Animator*) override { return m_DrawnRect; }
    HRESULT RestoreDeviceObjects() override { return 0; }
    HRESULT InvalidateDeviceObjects() override { return 0; }

    // Library side: gives particle place to a dynamic actor (not owned); false for null, for an
    // actor whose template is not dynamic, for one already added and when every place is taken.
    bool AddActor(Actor* actor);
    // Frees the actor's place (its particle ends where it is); false when it has none.
    bool RemoveActor(Actor* actor);
    Actor* GetActor(int particle) const;
    DWORD GetEmissionInterval() const { return m_EmissionInterval; }
    DWORD GetEmissionLife() const { return m_EmissionLife; }

protected:
    // Takes up the emission times, then runs the particles.
    bool NextFrame(float value) override;

    DWORD m_Words3[3] = {};
    DWORD m_EmissionInterval = 0;
    DWORD m_EmissionLife = 0;
    DWORD m_Words4[4] = {};
    std::vector<Actor*> m_Actors;  // one per particle place, null when free
};
