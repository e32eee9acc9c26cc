#include "platform/Backend.h"

#include <cstdlib>
#include <string>

#include "platform/HeadlessBackend.h"
#include "platform/QueueInternal.h"

namespace {

std::unique_ptr<platform::CBackend>& Current() {
    static std::unique_ptr<platform::CBackend> backend;
    return backend;
}

std::unique_ptr<platform::CBackend> MakeFromEnvironment() {
    const char* name = std::getenv("VERDANIX_BACKEND");
    if (name && *name && std::string(name) != "headless") {
        const std::string text = "unknown backend \"" + std::string(name) + "\" in VERDANIX_BACKEND; using headless";
        platform::internal::Warn(text.c_str());
    }
    return std::make_unique<platform::CHeadlessBackend>();
}

} // namespace

namespace platform {

CBackend& GetBackend() {
    auto& backend = Current();
    if (!backend)
        backend = MakeFromEnvironment();
    return *backend;
}

void SetBackend(std::unique_ptr<CBackend> backend) { Current() = std::move(backend); }

void PresentFrame(HWND hwnd) { GetBackend().Present(hwnd); }

} // namespace platform
