// A small hole and its scene, a camera's screen and field of view, shared by the tests of the
// round's 3D scene and of its painting.
#pragma once

#include <numbers>

#include "libs/engine/HoleScene.h"
#include "libs/engine/Scene3D.h"

inline APosition Scene3DAt(float x, float y, float z) { return APosition(x, y, z); }

inline constexpr float kScene3DYd = 36.0f;
inline constexpr SIZE kScene3DScreen{1024, 768};
inline constexpr float kScene3DFov = std::numbers::pi_v<float> / 4;

// A par 4 along +z: tees, a fairway, a bunker beside it, a pond and a green.
inline CCourseHole Scene3DHole() {
    CCourseHole hole;
    hole.Number = 4;
    hole.Par = 4;
    for (float z : {60.0f, 40.0f, 20.0f, 0.0f}) {
        CourseTee tee;
        tee.Position = Scene3DAt(0.0f, 0.0f, z * kScene3DYd);
        hole.Tees.push_back(tee);
    }
    hole.GreenCentre = Scene3DAt(20.0f * kScene3DYd, 0.0f, 400.0f * kScene3DYd);
    hole.GreenRadius = 14.0f * kScene3DYd;
    for (int i = 0; i < 4; ++i)
        hole.Pins.push_back(Scene3DAt(22.0f * kScene3DYd, 0.0f, 402.0f * kScene3DYd));
    hole.Fairway = {Scene3DAt(0, 0, 80 * kScene3DYd), Scene3DAt(5 * kScene3DYd, 0, 250 * kScene3DYd),
                    Scene3DAt(18 * kScene3DYd, 0, 375 * kScene3DYd)};
    hole.FairwayWidth = 32.0f * kScene3DYd;
    hole.Hazards = {CourseHazard{CourseHazard_Bunker, Scene3DAt(25 * kScene3DYd, 0, 200 * kScene3DYd), 8.0f * kScene3DYd},
                    CourseHazard{CourseHazard_Water, Scene3DAt(-45 * kScene3DYd, 0, 300 * kScene3DYd), 15.0f * kScene3DYd}};
    return hole;
}

inline engine::SceneContent Scene3DContent(const CCourseHole& hole) {
    engine::SceneContent content;
    content.Hole = &hole;
    content.Pin = hole.Pins[0];
    content.Golfers.push_back(engine::SceneGolfer{Scene3DAt(0, 0, 0), true, false});
    content.ShowAim = true;
    content.AimFrom = Scene3DAt(0, 0, 0);
    content.AimHeading = 0.0f;
    content.AimDistance = 230.0f * kScene3DYd;
    return content;
}

// Behind the back tee, eight feet up, looking down the hole.
inline engine::CSceneCamera Scene3DTeeView() {
    return engine::CSceneCamera::LookingAlong(Scene3DAt(0, 96, -5 * kScene3DYd), Scene3DAt(0, -96, 200 * kScene3DYd), kScene3DFov,
                                              1.0f, 1.0e6f, kScene3DScreen);
}
