#pragma once
// The engine's overhead-view renderer: the texture it draws into and the conversions between
// world points and its pixels.
#include <cstdint>

#include "interfaces/APosition.h"
#include "interfaces/GolfCommand.h"

class RenderCommand : public DCommand {
public:
    RenderCommand();
    RenderCommand(const RenderCommand& other) = default;
    RenderCommand& operator=(const RenderCommand& other) = default;
    ~RenderCommand() override;

    // The A8R8G8B8 picture of the current hole from above (256 x 256 texels, transparent outside
    // the hole), drawn again when the hole changes; null without a loaded hole or a display.
    CachableTextureC* GetTexture();
    // World point to overhead-view pixel (texel x scale, truncated), and texel back to the
    // ground point under it; the two undo each other within a texel.
    void GetXYCoordinate(APosition world, float scaleX, float scaleY, int& x, int& y);
    void GetWorldCoordinate(int x, int y, APosition& world);
    // Aims the overhead camera at the ground under texel (x, y) of the hole's picture and
    // answers that point; the round's main view centres there until ResetCamera.
    APosition SetCamera(int x, int y, int hole);
    void ResetCamera();
    // The columns of the picture where the drawn hole begins and ends, in picture pixels at
    // the picture scale (texels x scale x, truncated).
    int GetOverheadLeftBuffer();
    int GetOverheadRightBuffer();
    LONG ReleaseOverheadRenderTarget();
    // The scale the picture is shown at (1 by default): the margins are given at it.
    void SetPictureScale(float scaleX, float scaleY);

private:
    DWORD m_Word1 = 0;
    BYTE m_Byte = 0;
    DWORD m_Word2 = 0;
    DWORD m_Word3 = 0;
    APosition m_Position1;
    APosition m_Position2;
    DWORD m_Word4 = 0;
    DWORD m_Word5 = 0;
    float m_PictureScaleX = 1.0f;
    float m_PictureScaleY = 1.0f;
};
