#pragma once
// The engine's camera scripts, as data: which scripted views each script has, where each view
// puts the camera (attached to an object at an offset in its frame, looking at an object) and
// how long the move there takes.
#include <string>

#include "interfaces/Camera.h"

namespace engine {

struct CameraScriptMove {
    const char* View;       // the situation, e.g. "ViewTee"
    ObjectType Attach;
    APosition Offset;       // x right, y up, z ahead along the object's heading (inches)
    ObjectType Target;
    APosition TargetOffset; // world axes
    PathType Path;
    DWORD Milliseconds;
};

// Whether the name is one of the camera scripts.
bool IsCameraScript(const std::string& name);
// The view's move in the named script, with its place in the script (the script's response,
// -1 and false when the script has no such view).
bool FindCameraScriptView(const std::string& script, const std::string& view, CameraScriptMove& move, int& response);
// The move of the script's view at a response index; false when the script has no such response.
bool FindCameraScriptResponse(const std::string& script, int response, CameraScriptMove& move);
// The camera script of a render settings camera script type: 1 ball, 2 snap, 3 fixed, any other auto.
const char* CameraScriptForType(int type);

} // namespace engine
