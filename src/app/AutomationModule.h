#pragma once
// The automation module of the program: COM for the main thread, the module that counts the
// automation objects alive, and the registration of the type library "ZeltuLib".
#include "platform/ComObject.h"

// Start-up, after the window class is registered: initialises COM for the main thread, starts
// the automation module for the program instance (no object map, no library id) and registers
// the type library. Done at every start; nothing here can stop the start-up.
void AutomationStartUp(HINSTANCE instance);
// Shutdown, after the sound system: ends the automation module and uninitialises COM.
void AutomationShutdown();
// The program's one automation module (a static object, so it outlives every automation
// object).
CComModule& AutomationModule();
