/*
 * Gets a window's size from the X server, and from SDL when that fails: another video driver, no X
 * function to call, a failed query or a zero side. A single false from the X part covers all these
 * cases.
 */
#ifdef VERDANIX_HAVE_SDL
// Kept out of the unity batches: the X11 headers that SDL_syswm.h brings define names (None,
// Bool, Status, Window) that other sources use for their own.
#include "platform/sdl/SdlWindowSize.h"
#include "platform/sdl/SdlWindowShow.h"

#include <SDL_syswm.h>

namespace platform::sdl {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
using GetGeometryFn = int (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);

GetGeometryFn LookUpGetGeometry() {
    // Looked up on the first call only; a null result is kept too, so later calls also end at
    // SDL's size.
    static GetGeometryFn fn = reinterpret_cast<GetGeometryFn>(X11Function("XGetGeometry"));
    return fn;
}

bool X11WindowSize(SDL_Window* window, SIZE* size) {
    SDL_SysWMinfo info;
    // SDL checks this version to know which layout of info it may fill, so it is set before the
    // query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    GetGeometryFn getGeometry = LookUpGetGeometry();
    if (!getGeometry)
        return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // XGetGeometry returns zero on failure; size is written only past this test.
    if (!getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height, &border, &depth) ||
        width == 0 || height == 0)
        return false;
    *size = SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
    return true;
}
#endif

} // namespace

SIZE ShownWindowSize(SDL_Window* window) {
    if (!window)
        return SIZE{0, 0};
#if defined(SDL_VIDEO_DRIVER_X11)
    SIZE size{};
    if (X11WindowSize(window, &size))
        return size;
#endif
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    return SIZE{width, height};
}

} // namespace platform::sdl
#endif
