#pragma once
// The utilities library's colours: CColorFloat (r, g, b, a as floats, 1.0 full) and
// CColorDWORD (one ARGB word: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7).
#include "interfaces/D3dxMath.h"

class CColorFloat : public dx81::D3DXCOLOR {
public:
    CColorFloat() = default;
    // From an ARGB word; each byte times the float 1/255, so 255 gives exactly 1.0.
    CColorFloat(DWORD argb) {
        const float k = 0.003921569f;
        r = static_cast<float>((argb >> 16) & 0xFF) * k;
        g = static_cast<float>((argb >> 8) & 0xFF) * k;
        b = static_cast<float>(argb & 0xFF) * k;
        a = static_cast<float>((argb >> 24) & 0xFF) * k;
    }
    CColorFloat(const float* p) { r = p[0]; g = p[1]; b = p[2]; a = p[3]; }
    CColorFloat(const _D3DCOLORVALUE& c) { r = c.r; g = c.g; b = c.b; a = c.a; }
    CColorFloat(const dx81::D3DXCOLOR& c) : dx81::D3DXCOLOR(c) {}
    CColorFloat(float cr, float cg, float cb, float ca) { r = cr; g = cg; b = cb; a = ca; }
    CColorFloat(const CColorFloat&) = default;
    CColorFloat& operator=(const CColorFloat&) = default;
    ~CColorFloat() = default;

    // The object becomes the negative of src (src itself is unchanged).
    CColorFloat* D3DXColorNegative(const CColorFloat* src) { d3dx::D3DXColorNegative(this, src); return this; }
    CColorFloat* D3DXColorAdd(const CColorFloat* c) { d3dx::D3DXColorAdd(this, this, c); return this; }
    CColorFloat* D3DXColorSubtract(const CColorFloat* c) { d3dx::D3DXColorSubtract(this, this, c); return this; }
    CColorFloat* D3DXColorModulate(const CColorFloat* c) { d3dx::D3DXColorModulate(this, this, c); return this; }
    CColorFloat* D3DXColorScale(float s) { d3dx::D3DXColorScale(this, this, s); return this; }
    CColorFloat* D3DXColorAdjustSaturation(float s) { d3dx::D3DXColorAdjustSaturation(this, this, s); return this; }
    CColorFloat* D3DXColorAdjustContrast(float s) { d3dx::D3DXColorAdjustContrast(this, this, s); return this; }
    CColorFloat* D3DXColorLerp(const CColorFloat* c, float t) { d3dx::D3DXColorLerp(this, this, c, t); return this; }
};

class CColorDWORD {
public:
    CColorDWORD() = default;
    CColorDWORD(BYTE cr, BYTE cg, BYTE cb, BYTE ca) : m_Color(Pack(cr, cg, cb, ca)) {}
    CColorDWORD(BYTE cr, BYTE cg, BYTE cb) : m_Color(Pack(cr, cg, cb, 255)) {}
    // Each channel times 255, truncated and cut to its low 8 bits: values outside 0..1 wrap.
    CColorDWORD(float cr, float cg, float cb, float ca)
        : m_Color(Pack(WrapByte(cr), WrapByte(cg), WrapByte(cb), WrapByte(ca))) {}
    CColorDWORD(float cr, float cg, float cb) : m_Color(Pack(WrapByte(cr), WrapByte(cg), WrapByte(cb), 255)) {}
    CColorDWORD(const DWORD& argb) : m_Color(argb) {}
    // Clamped to 0..1 and rounded: the one conversion that neither wraps nor truncates.
    CColorDWORD(const CColorFloat& c)
        : m_Color(Pack(ClampByte(c.r), ClampByte(c.g), ClampByte(c.b), ClampByte(c.a))) {}
    CColorDWORD(const CColorDWORD&) = default;
    CColorDWORD& operator=(const CColorDWORD&) = default;
    ~CColorDWORD() = default;

    BYTE Alpha() const { return static_cast<BYTE>(m_Color >> 24); }
    BYTE Red() const { return static_cast<BYTE>(m_Color >> 16); }
    BYTE Green() const { return static_cast<BYTE>(m_Color >> 8); }
    BYTE Blue() const { return static_cast<BYTE>(m_Color); }
    operator DWORD() const { return m_Color; }

private:
    static DWORD Pack(BYTE cr, BYTE cg, BYTE cb, BYTE ca) {
        return (static_cast<DWORD>(ca) << 24) | (static_cast<DWORD>(cr) << 16) | (static_cast<DWORD>(cg) << 8) | cb;
    }
    static BYTE WrapByte(float v) {
        const double scaled = v * 255.0;
        // Out of the int range (or NaN) the truncation has no low byte to keep.
        if (!(scaled > -2147483648.0 && scaled < 2147483648.0))
            return 0;
        return static_cast<BYTE>(static_cast<int>(scaled) & 0xFF);
    }
    static BYTE ClampByte(float v) {
        if (v >= 1.0f)
            return 255;
        if (!(v > 0.0f))
            return 0;
        return static_cast<BYTE>(static_cast<int>(v * 255.0 + 0.5));
    }

    DWORD m_Color;
};
static_assert(sizeof(CColorDWORD) == 4 && sizeof(CColorFloat) == 16);
