// The engine's small geometric classes.
#include "interfaces/PointUtils.h"

TransformGlobalToScreen::TransformGlobalToScreen() = default;

// The point arrays are the engine's scene's, not the transformer's.
TransformGlobalToScreen::~TransformGlobalToScreen() = default;
