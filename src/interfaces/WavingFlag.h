#pragma once
// The waving flag on the pin, drawn by the engine on the animation layer; balls collide with
// its pin.
#include "interfaces/BallFlight.h"
#include "platform/WinTypes.h"

class Flag1Shadow;
struct IDirect3DVertexDeclaration9;

class WavingFlag2 : public CollidableObjectC {
public:
    WavingFlag2() = default;
    WavingFlag2(const WavingFlag2&) = default;
    WavingFlag2& operator=(const WavingFlag2&) = default;
    ~WavingFlag2() override;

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
    Flag1Shadow* m_Shadow = nullptr;
    BYTE m_Byte7 = 0;
    IDirect3DVertexDeclaration9* m_VertexDecl = nullptr;
    DWORD m_Words8[3] = {};
};
