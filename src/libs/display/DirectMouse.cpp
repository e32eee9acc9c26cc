// The input classes: what the input layer reports about the joystick.
#include "interfaces/DirectMouse.h"

namespace {
// Answers joystick queries from one pair of flags shared by all instances, and counts instances
// through the constructor and destructor.
bool g_JoystickConnected = false;
bool g_PadController = false;
int g_Instances = 0;
} // namespace

GlobalDirectMouseC::GlobalDirectMouseC() { ++g_Instances; }

GlobalDirectMouseC::~GlobalDirectMouseC() { --g_Instances; }

bool GlobalDirectMouseC::IsJoyStickConnected() { return g_JoystickConnected; }

// A pad flag set while disconnected is stored but reads as false.
bool GlobalDirectMouseC::IsPadController() { return g_JoystickConnected && g_PadController; }

void GlobalDirectMouseC::SetJoystickState(bool connected, bool padController) {
    g_JoystickConnected = connected;
    g_PadController = padController;
}

int GlobalDirectMouseC::GetInstanceCount() { return g_Instances; }
