/*
 * Holds three file-local values behind plain setters and getters; nothing here acts on them, and
 * the body pointer is stored without being owned.
 */
#include "interfaces/CreatePlayerEngine.h"

namespace {
bool CapPreviewPose = false;
BodyC* CapConsoleBody = nullptr;
int CapRenderSettings = 0;
} // namespace

void EnablePreviewPose(bool on) { CapPreviewPose = on; }
bool IsPreviewPoseEnabled() { return CapPreviewPose; }

void SetConsoleCrapPlayer(BodyC* body) { CapConsoleBody = body; }
BodyC* GetConsoleCrapPlayer() { return CapConsoleBody; }
void LoadIniRenderSettings(int screen) { CapRenderSettings = screen; }
int GetLoadedIniRenderSettings() { return CapRenderSettings; }
