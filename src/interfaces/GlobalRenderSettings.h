#pragma once
// The engine's global lighting and post-processing tuning records. Only the developer
// settings editor touches them; the program computes the contrast curves and the diffuse scale.
#include <cstdint>
#include <cstring>

#include "platform/WinTypes.h"

// A contrast curve: (x - pivot) * scale + offset, clamped to 0..1.
struct ContrastCurve {
    float Scale = 1.0f;
    float Pivot = 0.0f;
    float Offset = 0.0f;
};

class CGlobalRenderSettings {
public:
    CGlobalRenderSettings();
    CGlobalRenderSettings(const CGlobalRenderSettings&) = default;
    CGlobalRenderSettings& operator=(const CGlobalRenderSettings&) = default;
    virtual ~CGlobalRenderSettings();

    float contrast_func1(float x) const { return Contrast(m_Contrast1, x); }
    float contrast_func2(float x) const { return Contrast(m_Contrast2, x); }

    // Each channel times its diffuse scale, as a byte (truncated, low 8 bits kept), packed ARGB.
    unsigned long GlobalDiffuseScale(float red, float green, float blue, float alpha) const {
        const DWORD r = ScaledByte(red, m_DiffuseScale[0]);
        const DWORD g = ScaledByte(green, m_DiffuseScale[1]);
        const DWORD b = ScaledByte(blue, m_DiffuseScale[2]);
        const DWORD a = ScaledByte(alpha, m_DiffuseScale[3]);
        return (a << 24) | (r << 16) | (g << 8) | b;
    }
    unsigned long GlobalDiffuseScale(unsigned long argb) const {
        const float unit = 1.0f / 255.0f;
        const float a = static_cast<float>((argb >> 24) & 0xFF) * unit;
        const float r = static_cast<float>((argb >> 16) & 0xFF) * unit;
        const float g = static_cast<float>((argb >> 8) & 0xFF) * unit;
        const float b = static_cast<float>(argb & 0xFF) * unit;
        return GlobalDiffuseScale(r, g, b, a);
    }

    // The diffuse scale factors, red, green, blue, alpha.
    void SetDiffuseScale(float red, float green, float blue, float alpha) {
        m_DiffuseScale[0] = red;
        m_DiffuseScale[1] = green;
        m_DiffuseScale[2] = blue;
        m_DiffuseScale[3] = alpha;
    }
    void SetContrastCurve1(float scale, float pivot, float offset) { m_Contrast1 = {scale, pivot, offset}; }
    void SetContrastCurve2(float scale, float pivot, float offset) { m_Contrast2 = {scale, pivot, offset}; }

private:
    static float Contrast(const ContrastCurve& curve, float x) {
        float y = (x - curve.Pivot) * curve.Scale + curve.Offset;
        if (y < 0.0f)
            y = 0.0f;
        if (y > 1.0f)
            y = 1.0f;
        return y;
    }
    static DWORD ScaledByte(float channel, float scale) {
        const double v = static_cast<double>(channel) * scale * 255.0;
        // Out-of-range products keep their low 8 bits, as an int conversion would give them.
        if (!(v > -2147483648.0 && v < 2147483648.0))
            return 0;
        return static_cast<DWORD>(static_cast<std::int32_t>(v)) & 0xFF;
    }

    DWORD m_Words1[17] = {};
    float m_Matrix[4][4] = {}; // a CMatrix4 of the math library
    float m_Vectors[5][4] = {}; // five CVector4
    DWORD m_Words2[13] = {};
    float m_DiffuseScale[4] = {1.0f, 1.0f, 1.0f, 1.0f}; // inside an engine-private block
    DWORD m_Words3[2] = {};
    DWORD m_Word4 = 0;
    ContrastCurve m_Contrast1;
    BYTE m_Byte1 = 0;
    ContrastCurve m_Contrast2;
    BYTE m_Byte2 = 0;
    DWORD m_Word5 = 0;
    DWORD m_Words6[3] = {};
    DWORD m_Words7[5] = {};
    BYTE m_Bytes8[12] = {};
    DWORD m_Words9[3] = {};
    DWORD m_Words10[13] = {};
};

// The engine's lighting data; assignment copies it as one block.
#pragma pack(push, 1)
struct LightingDataSettings {
    float AmbientColor[4] = {};
    float DiffuseColor[4] = {};
    float SpecularColor[4] = {};
    float Direction[3] = {};
    float Intensity = 1.0f;
};
#pragma pack(pop)
