#include "interfaces/RenderCommand.h"

// The overhead-view renderer: not simulated yet. No texture; every conversion gives the origin.

RenderCommand::RenderCommand() {}
RenderCommand::~RenderCommand() {}

void RenderCommand::GetXYCoordinate(APosition, float, float, int& x, int& y) {
    x = 0;
    y = 0;
}
void RenderCommand::GetWorldCoordinate(int, int, APosition& world) { world = APosition(); }

CachableTextureC* RenderCommand::GetTexture() { return nullptr; }
APosition RenderCommand::SetCamera(int, int, int) { return APosition(); }
void RenderCommand::ResetCamera() {}
int RenderCommand::GetOverheadLeftBuffer() { return 0; }
int RenderCommand::GetOverheadRightBuffer() { return 0; }
LONG RenderCommand::ReleaseOverheadRenderTarget() { return 0; }
