#pragma once
// The design screen (1024 x 768) shown in a window or on a screen of another size: scaled as
// large as fits with its aspect kept, centred, bars filling the rest; and the window's points
// mapped back to design points.
#include "platform/WinTypes.h"

namespace platform {

constexpr SIZE kDesignScreenSize{1024, 768};

// Where the design lands in an output of the size (an empty rectangle for an empty output).
RECT DesignViewport(SIZE output, SIZE design = kDesignScreenSize);
// The design point under an output point, clamped to the design's edges (a point on a bar goes
// to the nearest design edge).
POINT OutputToDesign(POINT point, SIZE output, SIZE design = kDesignScreenSize);
// The output point over the centre of a design pixel.
POINT DesignToOutput(POINT point, SIZE output, SIZE design = kDesignScreenSize);

} // namespace platform
