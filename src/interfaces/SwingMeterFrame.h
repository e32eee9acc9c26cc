#pragma once
// The swing meter picture: a frame at a place and a size, with its two textures.
#include "interfaces/AnimFrame.h"
#include "interfaces/Texture.h"

class SwingMeterFrame : public AnimFrame {
public:
    SwingMeterFrame();
    // The second texture goes first, then the first (members in reverse order).
    ~SwingMeterFrame() override {}
    SwingMeterFrame(const SwingMeterFrame&) = delete;
    SwingMeterFrame& operator=(const SwingMeterFrame&) = delete;

    using AnimFrame::Move;
    using AnimFrame::Size;
    bool Move(int x, int y, int z) override;
    bool Size(float width, float height) override;
    CRect& Draw(Animator* animator) override;
    APosition CPos() const override { return APosition(m_X, m_Y); }
    float CWidth() override { return m_Width; }
    float CHeight() override { return m_Height; }
    void DescribeFrame(animator::Drawable& out) override;

protected:
    bool SelectFrame(DWORD) override { return false; }
    bool LoadFrame(DWORD) override { return false; }

    int m_X = 0;
    int m_Y = 0;
    DWORD m_Reserved1 = 0;
    float m_Block[48] = {};
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    CachableTextureC m_First;
    CachableTextureC m_Second;
    BYTE m_State[258] = {};
};
