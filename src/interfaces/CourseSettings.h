#pragma once
// The engine's per-hole visual tuning of the loaded course: sun direction, fog multipliers and
// water levels for each of the 18 holes. The kernel keeps one (CSystemCommand::GetCourseSettings)
// and fills it from the course's settings file whenever a course is loaded.
#include "platform/WinTypes.h"

class CCourseSettings {
public:
    static constexpr int NumHoles = 18;
    static constexpr int NumWaterZones = 3;

    // The defaults: no sun yaw, every fog multiplier 1, no water heights.
    CCourseSettings();
    CCourseSettings(const CCourseSettings&) = default;
    CCourseSettings& operator=(const CCourseSettings&) = default;

    // Holes are numbered 1 to 18 and water zones 0 to 2. A hole or zone outside those ranges
    // reads as 0 (false) and is not written.
    float GetSunYaw(int hole) const { return ValidHole(hole) ? m_SunYaw[hole - 1] : 0.0f; }
    float GetFogPanDistMult(int hole) const { return ValidHole(hole) ? m_FogPanDistMult[hole - 1] : 0.0f; }
    float GetFogSkyDistMult(int hole) const { return ValidHole(hole) ? m_FogSkyDistMult[hole - 1] : 0.0f; }
    float GetFogPanHeightMult(int hole) const { return ValidHole(hole) ? m_FogPanHeightMult[hole - 1] : 0.0f; }
    float GetFogSkyHeightMult(int hole) const { return ValidHole(hole) ? m_FogSkyHeightMult[hole - 1] : 0.0f; }
    void SetSunYaw(int hole, float value) {
        if (ValidHole(hole))
            m_SunYaw[hole - 1] = value;
    }
    void SetFogPanDistMult(int hole, float value) {
        if (ValidHole(hole))
            m_FogPanDistMult[hole - 1] = value;
    }
    void SetFogSkyDistMult(int hole, float value) {
        if (ValidHole(hole))
            m_FogSkyDistMult[hole - 1] = value;
    }
    void SetFogPanHeightMult(int hole, float value) {
        if (ValidHole(hole))
            m_FogPanHeightMult[hole - 1] = value;
    }
    void SetFogSkyHeightMult(int hole, float value) {
        if (ValidHole(hole))
            m_FogSkyHeightMult[hole - 1] = value;
    }

    float GetWaterHeight(int hole, int zone) const {
        return ValidHole(hole) && ValidZone(zone) ? m_WaterHeight[hole - 1][zone] : 0.0f;
    }
    void SetWaterHeight(int hole, int zone, float value) {
        if (ValidHole(hole) && ValidZone(zone))
            m_WaterHeight[hole - 1][zone] = value;
    }
    float GetWaterZoneSize(int hole) const { return ValidHole(hole) ? m_WaterZoneSize[hole - 1] : 0.0f; }
    void SetWaterZoneSize(int hole, float value) {
        if (ValidHole(hole))
            m_WaterZoneSize[hole - 1] = value;
    }
    bool UsesWaterHeight(int hole, int zone) const {
        return ValidHole(hole) && ValidZone(zone) && m_UsesWaterHeight[hole - 1][zone];
    }
    void SetUsesWaterHeight(int hole, int zone, bool flag) {
        if (ValidHole(hole) && ValidZone(zone))
            m_UsesWaterHeight[hole - 1][zone] = flag;
    }

    // Engine operations.
    void ResetToDefaults();
    // Reads the settings saved for that course; when there are none, or the file is damaged or
    // not ours, the settings become the defaults and the result is false.
    bool LoadForCourse(const GUID& course);
    // Saves the settings for that course; false when the file could not be written (a file
    // saved before is then left as it was).
    bool SaveForCourse(const GUID& course) const;

private:
    static bool ValidHole(int hole) { return hole >= 1 && hole <= NumHoles; }
    static bool ValidZone(int zone) { return zone >= 0 && zone < NumWaterZones; }

    DWORD m_Word = 0; // the engine's; kept and saved as it is
    float m_SunYaw[NumHoles];
    float m_FogPanDistMult[NumHoles];
    float m_FogSkyDistMult[NumHoles];
    float m_FogPanHeightMult[NumHoles];
    float m_FogSkyHeightMult[NumHoles];
    float m_WaterHeight[NumHoles][NumWaterZones];
    float m_WaterZoneSize[NumHoles];
    bool m_UsesWaterHeight[NumHoles][NumWaterZones];
};
