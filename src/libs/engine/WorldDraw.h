#pragma once
// Where the objects of the course scene show on screen: the renderer's projection of a box.
#include "interfaces/APosition.h"
#include "platform/MfcTypes.h"

namespace engine {

// The screen rectangle around a box standing on the base point (halfWidth to each side in x
// and z, height up), as the renderer projects it; empty without a renderer, for a box that is
// not wholly in front of the view, or for a base point that is not finite.
CRect ProjectBox(const APosition& base, float halfWidth, float height);

} // namespace engine
