#include "interfaces/CreatePlayerEngine.h"

namespace {
bool CapPreviewPose = false;
int CapStateUpdates = 0;
BodyC* CapConsoleBody = nullptr;
int CapRenderSettings = 0;
} // namespace

void EnablePreviewPose(bool on) { CapPreviewPose = on; }
bool IsPreviewPoseEnabled() { return CapPreviewPose; }

const char* GetCurrentAnimName() { return ""; }
void ResetLastTriggeredCrAPAnim() {}

std::string GetCRaPStateDesc(BodyC*, int, int, float) { return std::string(); }
void UpdateCRaPStates(BodyC*, int, int, float, bool) { ++CapStateUpdates; }
int GetCRaPStateUpdates() { return CapStateUpdates; }
int GetCRAPSlider(int) { return 50; }
int GetCurrentProGolferShirtIndex() { return 0; }
int GetNumberOfEntriesForCategoryAndSubcategoryIndex(int, int) { return 0; }

void SetConsoleCrapPlayer(BodyC* body) { CapConsoleBody = body; }
BodyC* GetConsoleCrapPlayer() { return CapConsoleBody; }
void LoadIniRenderSettings(int screen) { CapRenderSettings = screen; }
int GetLoadedIniRenderSettings() { return CapRenderSettings; }
