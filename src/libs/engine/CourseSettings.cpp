// The course tuning and its file: one file per course in the settings folder, named by the
// course's GUID, in the engine's record-file frame.
#include "interfaces/CourseSettings.h"

#include "interfaces/GUIDUtils.h"
#include "libs/engine/EngineFiles.h"

namespace {

// Reading and writing pass the same magic and version. The payload has no field names, so a change
// to its layout needs a new version number.
constexpr std::uint32_t CourseSettingsMagic = engine::MakeMagic('V', 'X', 'C', 'S');
constexpr std::uint32_t CourseSettingsVersion = 1;

std::filesystem::path CourseSettingsFile(const GUID& course) {
    return engine::SettingsFolder() / "Courses" / (CGUIDUtils::StringFromGUID(course) + ".dat");
}

} // namespace

CCourseSettings::CCourseSettings() { ResetToDefaults(); }

// The state of a new object, and also what a failed load and the unloading of a course leave
// behind. The fog multipliers start at 1, everything else at 0 or false.
void CCourseSettings::ResetToDefaults() {
    m_Word = 0;
    for (int h = 0; h < NumHoles; ++h) {
        m_SunYaw[h] = 0.0f;
        m_FogPanDistMult[h] = m_FogSkyDistMult[h] = 1.0f;
        m_FogPanHeightMult[h] = m_FogSkyHeightMult[h] = 1.0f;
        m_WaterZoneSize[h] = 0.0f;
        for (int z = 0; z < NumWaterZones; ++z) {
            m_WaterHeight[h][z] = 0.0f;
            m_UsesWaterHeight[h][z] = false;
        }
    }
}

// Fills a separate object and copies it over once the whole payload has been accepted, so a bad
// file never leaves half of its values here. On any failure the defaults replace what was set
// before.
bool CCourseSettings::LoadForCourse(const GUID& course) {
    std::vector<std::uint8_t> payload;
    if (course != GUID{} && engine::ReadRecordFile(CourseSettingsFile(course), CourseSettingsMagic, CourseSettingsVersion, payload)) {
        engine::ByteReader reader(payload.data(), payload.size());
        CCourseSettings read;
        reader.U32(read.m_Word);
        // The tables follow each other whole, one value per hole, in the same order as in
        // SaveForCourse. Swapping two on one side would load their values into the wrong table
        // without any error.
        for (float* table : {read.m_SunYaw, read.m_FogPanDistMult, read.m_FogSkyDistMult, read.m_FogPanHeightMult,
                             read.m_FogSkyHeightMult, read.m_WaterZoneSize})
            for (int h = 0; h < NumHoles; ++h)
                reader.F32(table[h]);
        bool flagsOk = true;
        for (int h = 0; h < NumHoles; ++h)
            for (int z = 0; z < NumWaterZones; ++z) {
                std::uint8_t uses = 0;
                reader.F32(read.m_WaterHeight[h][z]);
                reader.U8(uses);
                // The flag byte must be 0 or 1. A single 2 rejects the whole file, though the loop
                // still reads on to the end.
                flagsOk = flagsOk && uses <= 1;
                read.m_UsesWaterHeight[h][z] = uses != 0;
            }
        // Bytes left over after the last zone also reject the file, as its layout is then not this
        // one.
        if (flagsOk && reader.AtEnd()) {
            *this = read;
            return true;
        }
    }
    ResetToDefaults();
    return false;
}

bool CCourseSettings::SaveForCourse(const GUID& course) const {
    if (course == GUID{})
        return false;
    engine::ByteWriter w;
    w.U32(m_Word);
    for (const float* table : {m_SunYaw, m_FogPanDistMult, m_FogSkyDistMult, m_FogPanHeightMult, m_FogSkyHeightMult,
                               m_WaterZoneSize})
        for (int h = 0; h < NumHoles; ++h)
            w.F32(table[h]);
    // Water heights come last, hole by hole and zone by zone, each as a float followed by its flag
    // byte. LoadForCourse reads them in these pairs.
    for (int h = 0; h < NumHoles; ++h)
        for (int z = 0; z < NumWaterZones; ++z) {
            w.F32(m_WaterHeight[h][z]);
            w.U8(m_UsesWaterHeight[h][z] ? 1 : 0);
        }
    return engine::WriteRecordFile(CourseSettingsFile(course), CourseSettingsMagic, CourseSettingsVersion, w.Data());
}
