/*
 * Answers camera script lookups from two constant tables: one holds the moves, the other gives
 * each script an ordered list of view names. A view's place in that list is the response number a
 * caller gets back and may pass in later, so reordering a list renumbers its responses. A lookup
 * goes from script name to view name to move. The move is copied out, and for a snapping script
 * the copy is turned into a cut.
 */
#include "libs/engine/CameraScripts.h"

#include <vector>

namespace engine {

namespace {

struct CameraScript {
    const char* Name;
    bool Snap; // every move is a cut
    std::vector<const char*> Views;
};

// Every view a script may have; the scripts below take a share of them.
const CameraScriptMove s_Moves[] = {
    {"ViewTee", CameraObject_Tee, APosition(160.0f, 220.0f, -520.0f), CameraObject_Pin, APosition(), CameraPath_Curve, 1500},
    {"ViewPreshot", CameraObject_ViewedGolfer, APosition(0.0f, 72.0f, -240.0f), CameraObject_Golfer,
     APosition(0.0f, 40.0f, 0.0f), CameraPath_Curve, 1000},
    {"ViewSwing", CameraObject_ViewedGolfer, APosition(0.0f, 66.0f, -200.0f), CameraObject_Golfer,
     APosition(0.0f, 40.0f, 0.0f), CameraPath_Straight, 600},
    {"ViewBall", CameraObject_Ball, APosition(0.0f, 60.0f, -240.0f), CameraObject_Ball, APosition(), CameraPath_Straight, 0},
    {"ViewLanding", CameraObject_Landing, APosition(120.0f, 240.0f, -360.0f), CameraObject_Ball, APosition(),
     CameraPath_Curve, 1200},
    // After the shot, behind the ball at rest on its line to the pin (not the shot's old aim
    // line), so that the view shows where the ball lies against the pin.
    {"ViewPostshot", CameraObject_Landing, APosition(0.0f, 96.0f, -300.0f), CameraObject_Pin, APosition(), CameraPath_Curve,
     1000},
    {"ViewEndOfHole", CameraObject_Pin, APosition(240.0f, 180.0f, -360.0f), CameraObject_Pin, APosition(),
     CameraPath_Curve, 1500},
};

// Each view name must match an entry of s_Moves exactly: without a move there, the lookup ends in
// false although the script lists the view.
const CameraScript s_Scripts[] = {
    {"AutoCamera", false,
     {"ViewTee", "ViewPreshot", "ViewSwing", "ViewBall", "ViewLanding", "ViewPostshot", "ViewEndOfHole"}},
    {"BallCamera", false, {"ViewPreshot", "ViewSwing", "ViewBall", "ViewLanding", "ViewPostshot", "ViewEndOfHole"}},
    {"SnapCamera", true, {"ViewSwing", "ViewBall", "ViewLanding", "ViewPostshot", "ViewEndOfHole"}},
    {"FixedCamera", true, {"ViewLanding", "ViewEndOfHole"}},
};

const CameraScript* FindScript(const std::string& name) {
    for (const CameraScript& script : s_Scripts)
        if (name == script.Name)
            return &script;
    return nullptr;
}

} // namespace

bool IsCameraScript(const std::string& name) { return FindScript(name) != nullptr; }

bool FindCameraScriptView(const std::string& scriptName, const std::string& view, CameraScriptMove& found,
                          int& response) {
    response = -1;
    const CameraScript* script = FindScript(scriptName);
    if (!script)
        return false;
    for (std::size_t i = 0; i < script->Views.size(); ++i) {
        if (view != script->Views[i])
            continue;
        for (const CameraScriptMove& move : s_Moves) {
            if (view != move.View)
                continue;
            // The number depends on the script: "ViewBall" is 3 in AutoCamera, 2 in BallCamera and
            // 1 in SnapCamera.
            response = static_cast<int>(i);
            // Copied before the snap change, so the shared table keeps its timing: "ViewLanding"
            // takes 1200 ms in AutoCamera and 0 in FixedCamera.
            found = move;
            if (script->Snap) {
                // A snap script cuts to the same place.
                found.Milliseconds = 0;
                found.Path = CameraPath_Straight;
            }
            return true;
        }
    }
    return false;
}

bool FindCameraScriptResponse(const std::string& scriptName, int response, CameraScriptMove& move) {
    const CameraScript* script = FindScript(scriptName);
    if (!script || response < 0 || static_cast<std::size_t>(response) >= script->Views.size())
        return false;
    int found = -1;
    // Going back through the view's name applies the snap rule here too; the index that comes back
    // is not needed.
    return FindCameraScriptView(scriptName, script->Views[static_cast<std::size_t>(response)], move, found);
}

const char* CameraScriptForType(int type) {
    switch (type) {
    case 1: return "BallCamera";
    case 2: return "SnapCamera";
    case 3: return "FixedCamera";
    default: return "AutoCamera";
    }
}

} // namespace engine
