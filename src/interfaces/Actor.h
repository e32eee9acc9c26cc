#pragma once
// Course-life actors: the collision interface, one actor on the course and an actor of the
// gallery. Some values are kept small: the shadow coordinates as 16-bit fixed-point values
// (1/65536 per step) and the path orientation as an 8-bit angle (0.0245436 radians per step,
// about 2 pi / 256).
#include <cmath>
#include <cstdint>

#include "interfaces/Collision.h"
#include "interfaces/Matrix.h"

class ActorTemplate;
class ParticleSystemActor;
class Render3D;

// The low bits of a value truncated toward zero, as a fixed-width field keeps it (the
// integer's two's complement). Values too large for the bits to matter give 0, as does a
// value that is not a number.
inline std::uint32_t LowBitsOfTruncated(float value, int bits) {
    // From 2^40 on every float is a multiple of 2^16, so its low 16 (or 8) bits are 0.
    if (!(std::fabs(value) < 1099511627776.0f))
        return 0;
    const auto whole = static_cast<std::int64_t>(value);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole) & ((1ull << bits) - 1));
}

class Actor : public CollidableObjectC {
public:
    static constexpr float PathOrientStep = 0.0245436f;

    Actor();
    explicit Actor(ActorTemplate* actorTemplate);
    Actor(const Actor&) = default;
    Actor& operator=(const Actor&) = default;

    // A hit when the sphere reaches the actor's collision radius (its template's first
    // geometry); the hit actor then handles it.
    bool DetectObjectCollision(CollisionInfoS& info) override;
    virtual ~Actor();
    // Nothing is drawn here: the world matrix takes the given matrix (if any) and the
    // actor's position.
    virtual void Render(Render3D* renderer, CMatrix4* matrix);
    virtual bool IsGalleryMember() { return m_GalleryMember; }
    virtual int GetCurrentMotion() { return m_CurrentMotion; }
    virtual void SetAlpha(unsigned char alpha) { m_Alpha = alpha; }
    virtual bool IsVisible() { return m_Visible; }
    virtual ParticleSystemActor* GetParticleSystem() { return nullptr; }

    CVector3& GetPosition() { return m_Position; }
    void SetPosition(float x, float y, float z) { m_Position.Set(x, y, z); }
    const CMatrix4* GetWorldMatrix() const { return &m_WorldMatrix; }
    // The translation row of the world matrix.
    const CVector3* GetRenderingPosition() const { return reinterpret_cast<const CVector3*>(&m_WorldMatrix._41); }
    unsigned char GetAlpha() const { return m_Alpha; }
    void SetIntensity(unsigned char intensity) { m_Intensity = intensity; }
    // ARGB: the alpha, then the intensity in each colour byte.
    DWORD GetColor() const {
        const DWORD i = m_Intensity;
        return (static_cast<DWORD>(m_Alpha) << 24) | (i << 16) | (i << 8) | i;
    }
    void SetShadowUV(float u, float v) {
        m_ShadowU = static_cast<WORD>(LowBitsOfTruncated(u * 65536.0f, 16));
        m_ShadowV = static_cast<WORD>(LowBitsOfTruncated(v * 65536.0f, 16));
    }
    WORD GetShadowU() const { return m_ShadowU; }
    WORD GetShadowV() const { return m_ShadowV; }
    float GetDistSqr() const { return m_DistSqr; }
    void SetDistSqr(float value) { m_DistSqr = value; }
    float GetPathSpeedMult() const { return m_PathSpeedMult; }
    void SetPathSpeedMult(float value) { m_PathSpeedMult = value; }
    float GetPathOrient() const { return static_cast<float>(m_PathOrient) * PathOrientStep; }
    void SetPathOrient(float angle) { m_PathOrient = static_cast<BYTE>(LowBitsOfTruncated(angle / PathOrientStep, 8)); }
    BYTE GetPathOrientSteps() const { return m_PathOrient; }
    DWORD GetElapsed() const { return m_Elapsed; }
    void SetElapsed(DWORD value) { m_Elapsed = value; }
    DWORD GetElapsedMinor() const { return m_ElapsedMinor; }
    void SetElapsedMinor(DWORD value) { m_ElapsedMinor = value; }
    void IncrementElapsedMinor(DWORD delta) { m_ElapsedMinor += delta; }
    void SetVisible(bool visible) { m_Visible = visible; }
    void SetTextureUV(float u, float v) {
        m_TextureU = u;
        m_TextureV = v;
    }
    float GetTextureU() const { return m_TextureU; }
    float GetTextureV() const { return m_TextureV; }
    bool GetForwardPath() const { return m_ForwardPath; }
    void SetForwardPath(bool forward) { m_ForwardPath = forward; }
    ActorTemplate* GetTemplate() const { return m_Template; }
    void SetCurrentMotion(int motion) { m_CurrentMotion = motion; }
    // Library side: whether the actor belongs to the gallery.
    void SetGalleryMember(bool member) { m_GalleryMember = member; }

protected:
    DWORD m_EngineState[6];
    CVector3 m_Position;
    CMatrix4 m_WorldMatrix;
    BYTE m_Alpha;
    BYTE m_Intensity;
    WORD m_ShadowU;
    WORD m_ShadowV;
    float m_DistSqr;
    float m_PathSpeedMult;
    BYTE m_PathOrient;
    DWORD m_Elapsed;
    DWORD m_ElapsedMinor;
    bool m_Visible;
    float m_TextureU;
    float m_TextureV;
    bool m_ForwardPath;
    ActorTemplate* m_Template;
    bool m_GalleryMember;
    int m_CurrentMotion;
};

class GalleryActor : public Actor {
public:
    GalleryActor();
    explicit GalleryActor(ActorTemplate* actorTemplate);
    GalleryActor(const GalleryActor&) = default;
    GalleryActor& operator=(const GalleryActor&) = default;
    ~GalleryActor() override;

    // Drawn (its world matrix set) only while visible.
    void Render(Render3D* renderer, CMatrix4* matrix) override;
    bool IsGalleryMember() override { return m_GalleryMember; }
    // A spectator faded out completely is hidden.
    void SetAlpha(unsigned char alpha) override;
    bool IsVisible() override;

    bool IsAmbientActor() const { return m_AmbientActor; }
    void IsAmbientActor(bool ambient) { m_AmbientActor = ambient; }

private:
    bool m_AmbientActor = false;
    DWORD m_Word = 0;
};
