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

    CachableTextureC* GetTexture();
    // World point to overhead-view pixel, and back.
    void GetXYCoordinate(APosition world, float scaleX, float scaleY, int& x, int& y);
    void GetWorldCoordinate(int x, int y, APosition& world);
    APosition SetCamera(int hole, int width, int height);
    void ResetCamera();
    int GetOverheadLeftBuffer();
    int GetOverheadRightBuffer();
    LONG ReleaseOverheadRenderTarget();

private:
    DWORD m_Word1 = 0;
    BYTE m_Byte = 0;
    DWORD m_Word2 = 0;
    DWORD m_Word3 = 0;
    APosition m_Position1;
    APosition m_Position2;
    DWORD m_Word4 = 0;
    DWORD m_Word5 = 0;
};
