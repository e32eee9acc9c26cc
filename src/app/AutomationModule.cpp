/*
 * Brings COM up before the module and takes it down after it, and registers the type library from
 * the running program's own path.
 */
#include "app/AutomationModule.h"

#include <string>

#include "app/AutomationTypeLib.h"
#include "platform/System.h"

namespace {

CComModule g_AutomationModule;

} // namespace

void AutomationStartUp(HINSTANCE instance) {
    CoInitialize(nullptr);
    g_AutomationModule.Init(nullptr, instance, nullptr);
    // The library is the program's own resource 1.
    char program[MAX_PATH] = {};
    GetModuleFileName(nullptr, program, MAX_PATH);
    // For C:\Golf\game.exe this gives C:\Golf\game.exe\1, the path form that names a type library
    // resource by number.
    const std::string resource = std::string(program) + "\\1";
    RegisterTypeLib(&ZeltuTypeLib(), resource.c_str(), nullptr);
}

void AutomationShutdown() {
    g_AutomationModule.Term();
    CoUninitialize();
}

CComModule& AutomationModule() { return g_AutomationModule; }
