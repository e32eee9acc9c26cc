#include "platform/Viewport.h"

#include <algorithm>
#include <cstdint>

namespace platform {

RECT DesignViewport(SIZE output, SIZE design) {
    if (output.cx <= 0 || output.cy <= 0 || design.cx <= 0 || design.cy <= 0)
        return RECT{0, 0, 0, 0};
    // Whole-number arithmetic so the same sizes always give the same pixels.
    const std::int64_t byWidth = static_cast<std::int64_t>(output.cx) * design.cy;
    const std::int64_t byHeight = static_cast<std::int64_t>(output.cy) * design.cx;
    LONG width = output.cx, height = output.cy;
    if (byWidth > byHeight) // wider than the design: bars at the sides
        width = static_cast<LONG>((static_cast<std::int64_t>(output.cy) * design.cx + design.cy / 2) / design.cy);
    else if (byWidth < byHeight) // taller: bars above and below
        height = static_cast<LONG>((static_cast<std::int64_t>(output.cx) * design.cy + design.cx / 2) / design.cx);
    width = std::max<LONG>(width, 1);
    height = std::max<LONG>(height, 1);
    const LONG left = (output.cx - width) / 2, top = (output.cy - height) / 2;
    return RECT{left, top, left + width, top + height};
}

POINT OutputToDesign(POINT point, SIZE output, SIZE design) {
    const RECT view = DesignViewport(output, design);
    const LONG width = view.right - view.left, height = view.bottom - view.top;
    if (width <= 0 || height <= 0)
        return POINT{0, 0};
    // The design pixel under the output pixel's centre.
    const LONG x = static_cast<LONG>((static_cast<std::int64_t>(point.x - view.left) * 2 + 1) * design.cx / (2 * width));
    const LONG y = static_cast<LONG>((static_cast<std::int64_t>(point.y - view.top) * 2 + 1) * design.cy / (2 * height));
    // Points left of or above the view divide towards zero; clamp covers them and the far bars.
    return POINT{std::clamp<LONG>(point.x < view.left ? 0 : x, 0, design.cx - 1),
                 std::clamp<LONG>(point.y < view.top ? 0 : y, 0, design.cy - 1)};
}

POINT DesignToOutput(POINT point, SIZE output, SIZE design) {
    const RECT view = DesignViewport(output, design);
    const LONG width = view.right - view.left, height = view.bottom - view.top;
    if (width <= 0 || height <= 0 || design.cx <= 0 || design.cy <= 0)
        return POINT{0, 0};
    const LONG x = view.left + static_cast<LONG>((static_cast<std::int64_t>(point.x) * 2 + 1) * width / (2 * design.cx));
    const LONG y = view.top + static_cast<LONG>((static_cast<std::int64_t>(point.y) * 2 + 1) * height / (2 * design.cy));
    return POINT{x, y};
}

} // namespace platform
