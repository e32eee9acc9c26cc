/*
 * Chooses and holds the one backend, counts the frames presented through it, and passes text
 * measuring and screenshots on to the window support. The backend is made lazily by the first
 * GetBackend call, from the environment and the window preference, and stays until SetBackend
 * replaces it. PresentFrame drives the work of each frame: the backend's present, then the input
 * hook, the sound update and the registry write. Window support is held apart from the backend, so
 * screenshots and text widths work under headless too.
 */
#include "platform/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

#include "platform/DrawList.h"
#include "platform/HeadlessBackend.h"
#include "platform/QueueInternal.h"
#include "platform/Registry.h"
#include "platform/Sound.h"
#include "platform/Strings.h"

namespace {

// Constant-initialised, so the sdl library may set it before main.
const platform::WindowSupport* gWindowSupport = nullptr;

// windowRefused is set while a backend is being made and cleared only by SetBackend; preferWindow
// outlives a change of backend.
struct BackendState {
    std::unique_ptr<platform::CBackend> backend;
    std::uint64_t presentedFrames = 0;
    bool windowRefused = false;
    bool preferWindow = false;
};

BackendState& B() {
    static BackendState state;
    return state;
}

// Always returns a backend, falling back to headless. Only a failed "sdl" request marks the window
// as refused; an unknown name just warns, so the program's entry lets that run go on.
std::unique_ptr<platform::CBackend> MakeNamed(const std::string& name) {
    if (name.empty() || name == "headless")
        return std::make_unique<platform::CHeadlessBackend>();
    if (name == "sdl") {
        if (gWindowSupport && name == gWindowSupport->Name) {
            std::string error;
            if (auto window = gWindowSupport->Open(&error))
                return window;
            platform::internal::Warn(("the sdl backend could not open a window (" + error + ")").c_str());
        } else {
            platform::internal::Warn("this build has no SDL2, so no sdl backend and no window");
        }
        B().windowRefused = true;
        return std::make_unique<platform::CHeadlessBackend>();
    }
    platform::internal::Warn(("unknown backend \"" + name + "\" in VERDANIX_BACKEND; using headless").c_str());
    return std::make_unique<platform::CHeadlessBackend>();
}

// A variable that is set but empty counts as no display.
bool DisplaySet() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value)
            return true;
    return false;
}

std::unique_ptr<platform::CBackend> MakeFromEnvironment() {
    const char* name = std::getenv("VERDANIX_BACKEND");
    // The preference counts only when VERDANIX_BACKEND is unset or empty, so a named backend wins
    // over it, "headless" included.
    if ((!name || !*name) && B().preferWindow && gWindowSupport && DisplaySet())
        return MakeNamed(gWindowSupport->Name);
    return MakeNamed(name ? name : "");
}

} // namespace

namespace platform {

CBackend& GetBackend() {
    BackendState& b = B();
    if (!b.backend) {
        // The backend is stored before input starts, so a GetBackend call made during that start
        // finds it instead of making a second one.
        b.backend = MakeFromEnvironment();
        b.presentedFrames = 0;
        internal::StartInputFromEnvironment();
    }
    return *b.backend;
}

bool WindowBackendRefused() { return B().windowRefused; }

// Has to be called before the first GetBackend: the preference is read only while a backend is
// being made, and later calls change nothing until SetBackend has put null in place.
void PreferWindowWhereDisplayed(bool prefer) { B().preferWindow = prefer; }

void SetBackend(std::unique_ptr<CBackend> backend) {
    BackendState& b = B();
    // A refusal belongs to the backend being replaced. With a null backend the next GetBackend
    // chooses again and may set it anew.
    b.windowRefused = false;
    b.backend = std::move(backend);
    b.presentedFrames = 0;
    // A new backend starts on an empty screen.
    ClearDrawList();
    RequestRedraw();
}

void SetDisplaySize(SIZE size) {
    if (size.cx <= 0 || size.cy <= 0)
        return;
    CBackend& backend = GetBackend();
    const SIZE before = backend.GetScreenSize();
    // An unchanged size ends here, so setting the same mode again costs no full redraw.
    if (before.cx == size.cx && before.cy == size.cy)
        return;
    backend.SetDisplaySize(size);
    RequestRedraw();
}

void PresentFrame(HWND hwnd) {
    // Fetched before the count goes up, because making the backend sets the count to 0; the first
    // frame presented is therefore number 1.
    CBackend& backend = GetBackend();
    ++B().presentedFrames;
    {
        internal::InputEntryScope entry; // a frame hook may inject input
        backend.Present(hwnd);
    }
    internal::OnFramePresented();
    sound::Update();
    // The frame's changes to the registry reach the disk at its end, in one write.
    FlushRegistry(false);
}

std::uint64_t GetPresentedFrames() { return B().presentedFrames; }

bool SaveScreenshot(const std::string& path) {
    if (!gWindowSupport) {
        internal::Warn(("could not save the screenshot " + path + ": this build has no SDL2").c_str());
        return false;
    }
    std::string error;
    if (gWindowSupport->SaveFramePng(path, GetBackend().GetScreenSize(), &error))
        return true;
    internal::Warn(("could not save the screenshot " + path + ": " + error).c_str());
    return false;
}

void SetWindowSupport(const WindowSupport* support) { gWindowSupport = support; }

std::vector<std::size_t> FindCutTexts(const DrawList& list) {
    // Without window support the list is empty as well, so an empty result alone does not prove
    // that the texts fit.
    return gWindowSupport ? gWindowSupport->FindCutTexts(list) : std::vector<std::size_t>{};
}

// Gives the drawn width in pixels, or -1 when there is nothing to measure with. Callers must be
// ready for a negative width.
int MeasureTextWidth(const std::string& face, int pixelSize, const std::string& line) {
    if (!gWindowSupport || !gWindowSupport->MeasureText)
        return -1;
    // A screen's texts are measured again every frame (a wrapped paragraph a word at a time) and
    // shaping them is dear: the widths are kept, for the window support that measured them.
    struct Kept {
        const WindowSupport* Support = nullptr;
        std::unordered_map<std::string, int> Widths;
    };
    static Kept kept;
    // Widths from another window support may differ, so a change of support drops them all. So
    // does reaching 8192 entries, which bounds the memory at the price of measuring again.
    if (kept.Support != gWindowSupport || kept.Widths.size() >= 8192) {
        kept.Widths.clear();
        kept.Support = gWindowSupport;
    }
    std::string key;
    key.reserve(face.size() + line.size() + 16);
    // The zero bytes keep the parts apart: without them face "A", size 12, line "3" and face "A",
    // size 1, line "23" would both give "A123".
    key.append(face).append(1, '\0').append(std::to_string(pixelSize)).append(1, '\0').append(line);
    if (const auto found = kept.Widths.find(key); found != kept.Widths.end())
        return found->second;
    const int width = gWindowSupport->MeasureText(face, pixelSize, line);
    // A negative answer is not kept, so the next call tries the measurement again.
    if (width >= 0)
        kept.Widths.emplace(std::move(key), width);
    return width;
}

} // namespace platform

namespace platform::internal {

void SaveScreenshotOnKey() {
    const char* dir = std::getenv("VERDANIX_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return;
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error code overloads keep a file system failure from throwing out of a key press.
    fs::create_directories(dir, ec);
    // Named by frame, so the screenshots of a replayed session get the same names.
    const std::string stem = FormatString("verdanix-%06llu", static_cast<unsigned long long>(GetPresentedFrames()));
    fs::path path = fs::path(dir) / (stem + ".png");
    // A second screenshot of frame 42 becomes verdanix-000042-2.png, a third
    // verdanix-000042-3.png; the numbers stop at 999.
    for (int n = 2; fs::exists(path, ec) && n < 1000; ++n)
        path = fs::path(dir) / FormatString("%s-%d.png", stem.c_str(), n);
    if (SaveScreenshot(path.string()))
        std::fprintf(stderr, "verdanix: screenshot saved to %s\n", path.string().c_str());
}

} // namespace platform::internal
