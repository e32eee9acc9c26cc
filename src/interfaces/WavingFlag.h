#pragma once
// The waving flag on the pin, an animation of the engine's (it waves every frame) that balls
// collide with at its pin.
#include "interfaces/Animation.h"
#include "interfaces/BallFlight.h"
#include "platform/WinTypes.h"

class Flag1Shadow;
struct IDirect3DVertexDeclaration9;

class WavingFlag2 : public Animation, public CollidableObjectC {
public:
    WavingFlag2() = default;
    // An animation is never copied.
    WavingFlag2(const WavingFlag2&) = delete;
    WavingFlag2& operator=(const WavingFlag2&) = delete;
    ~WavingFlag2() override;

    // Animation part: the cloth moves every frame.
    bool Done() override;
    bool ForceNextFrame() override { return true; }
    // Frame part: the pin stands at the place; the flag's box on screen.
    using Animation::Move;
    bool Move(const APosition& position) override;
    CRect& Draw(Animator* animator) override;

    // True when the pin stands in the hole (the pin-out byte is 0).
    bool IsPinInHole() const { return m_PinOut == 0; }
    Flag1Shadow* GetFlagShadowPtr() const { return m_Shadow; }
    // Scales the flag up and down by the factor (the flag's height).
    void ScaleUpAndDown(float factor);

    // A ball passing the pin within its radius hits it.
    bool DetectObjectCollision(CollisionInfoS& info) override;

    // Engine side.
    void SetPinOut(bool out) { m_PinOut = out ? 1 : 0; }
    void SetPin(const APosition& pin) { m_Pin = pin; }
    float GetScale() const { return m_Scale; }
    // The cloth's phase, radians: it advances with the time that passes.
    float GetWavePhase() const { return m_Wave; }

protected:
    bool NextFrame(float value) override;

private:
    IDirect3DVertexDeclaration9* GetVertexDecl() const { return m_VertexDecl; }

    DWORD m_Words1[7] = {};
    APosition m_Pin;
    DWORD m_Words2[7] = {};
    BYTE m_Bytes3[2] = {};
    DWORD m_Words4[10] = {};
    BYTE m_Byte5 = 0;
    BYTE m_PinOut = 0;
    BYTE m_Bytes6[2] = {};
    float m_Scale = 1.0f;
    float m_Wave = 0.0f;
    Flag1Shadow* m_Shadow = nullptr;
    BYTE m_Byte7 = 0;
    IDirect3DVertexDeclaration9* m_VertexDecl = nullptr;
    DWORD m_Words8[3] = {};
};
