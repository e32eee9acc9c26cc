/*
 * Keeps one installed services pointer and falls back to a static default without it.
 */
#include "shell/AppServices.h"

namespace {
CDefaultAppServices g_defaultServices;
CAppServices* g_services = nullptr;
} // namespace

CAppServices& GetAppServices() {
    return g_services ? *g_services : g_defaultServices;
}

void SetAppServices(CAppServices* services) {
    g_services = services;
}
