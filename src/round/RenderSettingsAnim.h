#pragma once
// The in-round adjustment of the render settings: once per drawn frame, outside hole-load
// tests, it keeps the frame-rate statistics of the hole and moves the in-game settings level
// down when the round runs too slowly and up when there is room, deciding when the camera's
// view changes.
#include <cstdint>

#include "interfaces/APosition.h"
#include "interfaces/Animation.h"

class RenderSettingsShell;

// The frame-rate statistics shared by the adjustment, the test shell's overlay and the reset at
// the start of each game.
struct HSTStatistics {
    double HoleSum = 0.0;
    double HoleCount = 0.0;
    double HoleLow = 0.0;
    double HoleHigh = 0.0;
    float WindowTotal = 0.0f;
    std::int32_t WindowCount = 0;
    float WindowAverage = 0.0f;
    std::int32_t LastHole = -1;
    std::int32_t LevelCap = 8;
    std::int32_t LastTarget = 0;
    std::int32_t StillFrames = 0;
    std::int32_t LastView[2] = {0, 0};
    APosition LastLocation;
};
HSTStatistics& GetHSTStatistics();

// What the adjustment sees of the camera: its two view components (the objects it is attached
// to and looks at) and its absolute location, each when it has them.
struct CameraViewSample {
    bool HasComponents = false;
    std::int32_t Components[2] = {0, 0};
    bool HasAbsolute = false;
    APosition Absolute;
};

class RenderSettingsAnim : public Animation {
public:
    explicit RenderSettingsAnim(RenderSettingsShell* owner);
    ~RenderSettingsAnim() override;

    // Samples the profiler's median rate and adjusts with it; always true (keeps running).
    bool NextFrame(float value) override;

    // One adjustment with the sample (frames per second) and the camera's view (null without
    // a camera).
    static void Adjust(float sample, const CameraViewSample* view);
    // The rates below which the level drops and above which it may rise, for a target.
    static int LowThreshold(int target);
    static int HighThreshold(int target);
    // Camera 0's view as the adjustment sees it; false without a camera.
    static bool SampleCameraView(CameraViewSample& view);

    RenderSettingsShell* GetOwner() const { return m_Owner; }

private:
    // A hole that ran far below the target: the level, else the golfers drawn, else the load
    // sizes are cut.
    static void CutAfterSlowHole();

    RenderSettingsShell* m_Owner;
};
