/*
 * Holds the render options, derives detail presets from a single settings level and stores the
 * result. ResetToDefaults fills everything and is also the fallback when loading fails. Despite
 * their names, LoadFromRegistry and SaveToRegistry work on a settings file; the registry holds
 * only a settings level for each course and hole. A third form, the ini text, carries a subset of
 * the options. SettingsLevel(level) overwrites the detail fields, so code that restores saved
 * values assigns the level directly instead.
 */
#include "interfaces/RenderSettings.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "interfaces/Course.h"
#include "interfaces/Display.h"
#include "interfaces/Render3D.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GlobalRenderSettings.h"
#include "interfaces/GolfCommand.h"
#include "libs/engine/EngineFiles.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/System.h"

namespace {

constexpr std::uint32_t RenderSettingsMagic = engine::MakeMagic('V', 'X', 'R', 'S');
// The payload contains the raw bytes of CBaseRenderSettings, so changing that record's fields
// changes the format this number stands for.
constexpr std::uint32_t RenderSettingsVersion = 1;
// Settings levels run from 0 (richest) to 54 (cheapest); the hole-load test searches the first
// eight, and the in-game level runs from 0 (cheapest) to 8 (richest).
constexpr unsigned char NumSettingsLevels = 55;
// These are levels 0 to 7, so HSTLowest is true from level 7 on.
constexpr unsigned char NumHSTSettingsLevels = 8;
constexpr int MaxInGameLevel = 8;
constexpr const char* HSTLevelsKey = "Software\\Quorvane\\Verdanix\\HST";

std::filesystem::path RenderSettingsFile() { return engine::SettingsFolder() / "RenderSettings.dat"; }

// What the settings file holds after its header.
std::vector<std::uint8_t> RenderSettingsPayload(const CRenderSettings& settings) {
    engine::ByteWriter w;
    // LoadFromRegistry reads these parts back in the same order, so both places must change
    // together. SaveSettingsLevelToRegistry also compares this output byte for byte to see whether
    // the file is out of date.
    w.Bytes(static_cast<const CBaseRenderSettings*>(&settings), sizeof(CBaseRenderSettings));
    w.U32(settings.RenderFlags.GetMask(0xFFFFFFFFu));
    w.U32(settings.RenderAutoSetFlags.GetMask(0xFFFFFFFFu));
    w.U8(settings.SettingsLevel());
    w.I32(settings.InGameSettingsLevel());
    return w.Data();
}

// Everything the player sees, on: the render options of a new install.
constexpr DWORD DefaultRenderFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x80 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x20000 |
                                     0x40000 | 0x80000 | 0x800000 | 0x10000000;

} // namespace

CRenderSettings::CRenderSettings() { ResetToDefaults(); }

void CRenderSettings::ResetToDefaults() {
    // Only the plain base record is wiped, not the members the derived class adds. Fields not
    // named below therefore start at 0, and this must run before any of the assignments.
    std::memset(static_cast<void*>(static_cast<CBaseRenderSettings*>(this)), 0, sizeof(CBaseRenderSettings));
    m_VideoMode = 3;
    m_BitDepth = 1;
    m_TargetFrameRate = 30;
    m_HoleLoadSize = 64;
    m_TreeLoadSize = 32;
    m_SkirtDistance = 2000;
    m_ClippingTextureSize = 512;
    m_UseAllAutoSettings = 1;
    m_AllowGalleryInAuto = 1;
    m_NumDepthOfFieldNearPasses = 1;
    m_NumDepthOfFieldFarPasses = 1;
    for (int i = 0; i < 4; ++i) // by index: the record is packed, so no references into it
        m_Gamma[i] = DefaultGammaLevel;
    // The default mask leaves out the bits that ShowReflections, LensFlare and AllowBloom read.
    RenderFlags.Set(DefaultRenderFlags);
    RenderAutoSetFlags.Set(0x1FFFFF);
    m_WorkingHoleLoadSize = 64;
    m_WorkingNumVisibleGolfers = 4;
    // Fills the detail fields the wipe set to zero: level 2 gives rich 52, step 4 and a share of
    // about 0.97. The in-game level is worked out from the level just stored, 8 - 2 = 6, so it has
    // to come second.
    SettingsLevel(2);
    SetIGHSTFromCurrLevel();
}

unsigned CRenderSettings::NumberAnimatedTrees() const { return m_NumberAnimatedTrees; }
unsigned char CRenderSettings::NumberMovingGolfers() const { return m_NumberMovingGolfers; }
unsigned char CRenderSettings::NumberVisibleGolfers() const { return m_NumberVisibleGolfers; }
unsigned CRenderSettings::PatchClipDistance() const { return m_PatchClipDistance; }
unsigned CRenderSettings::TreeLODTransition() const { return m_TreeLODTransition; }
unsigned CRenderSettings::TreeLOD1Dist() const { return m_TreeLOD1Dist; }
unsigned CRenderSettings::TreeLOD2Dist() const { return m_TreeLOD2Dist; }
unsigned CRenderSettings::TreeLOD3Dist() const { return m_TreeLOD3Dist; }
unsigned char CRenderSettings::TreeLOD() const { return m_TreeLOD; }
unsigned char CRenderSettings::TreeShadowMappingLevel() const { return m_TreeShadowMappingLevel; }
unsigned char CRenderSettings::RockingLeavesLevel() const { return m_RockingLeavesLevel; }
// The three densities are kept as whole percents and handed out as fractions, so a stored 75 reads
// as 0.75.
float CRenderSettings::GrassDetail() const { return static_cast<float>(m_GrassDetail / 100.0); }
float CRenderSettings::CLSDensity() const { return static_cast<float>(m_CLSDensity / 100.0); }
float CRenderSettings::BladeDensity() const { return static_cast<float>(m_BladeDensity / 100.0); }
unsigned char CRenderSettings::RainEffectLOD() const { return m_RainEffectLOD; }
unsigned char CRenderSettings::FogEffectLOD() const { return m_FogEffectLOD; }
unsigned char CRenderSettings::GolferSkinShader() const { return m_GolferSkinShader; }
float CRenderSettings::TreeMipBias() const { return m_TreeMipBias; }
bool CRenderSettings::AtmosphericLighting() const { return m_AtmosphericLighting != 0; }
bool CRenderSettings::CloudShadows() const { return m_CloudShadows != 0; }
CAMERASCRIPTTYPE CRenderSettings::CameraScriptType() const { return static_cast<CAMERASCRIPTTYPE>(m_CameraScriptType); }
RippleShaderVersion CRenderSettings::RippleShader() const { return static_cast<RippleShaderVersion>(m_RippleShader); }
void CRenderSettings::RippleShader(RippleShaderVersion version) { m_RippleShader = static_cast<DWORD>(version); }

// The bit numbers are part of the saved data, since both the settings file and the ini text store
// the whole mask. Giving a bit a new meaning would change what existing saves switch on.
bool CRenderSettings::DynamicCameras() const { return RenderFlags.GetFlag(0x1); }
bool CRenderSettings::AnimatedGallery() const { return RenderFlags.GetFlag(0x8); }
bool CRenderSettings::Gallery() const { return RenderFlags.GetFlag(0x80); }
bool CRenderSettings::ReflectSkyDome() const { return RenderFlags.GetFlag(0x2000); }
bool CRenderSettings::ReflectTerrain() const { return RenderFlags.GetFlag(0x4000); }
bool CRenderSettings::ReflectTrees() const { return RenderFlags.GetFlag(0x8000); }
bool CRenderSettings::ShowReflections() const { return RenderFlags.GetFlag(0x10000); }
bool CRenderSettings::AllowFog() const { return RenderFlags.GetFlag(0x20000); }
bool CRenderSettings::AllowRain() const { return RenderFlags.GetFlag(0x40000); }
bool CRenderSettings::AllowClouds() const { return RenderFlags.GetFlag(0x80000); }
bool CRenderSettings::RenderOuterWorld() const { return RenderFlags.GetFlag(0x400000); }
bool CRenderSettings::LensFlare() const { return RenderFlags.GetFlag(0x1000000); }
bool CRenderSettings::OccludeTrees() const { return RenderFlags.GetFlag(0x2000000); }
bool CRenderSettings::OccludeTerrain() const { return RenderFlags.GetFlag(0x4000000); }
bool CRenderSettings::TreeBumpMapping() const { return RenderFlags.GetFlag(0x8000000); }
bool CRenderSettings::GolferShadow() const { return RenderFlags.GetFlag(0x10000000); }
bool CRenderSettings::AllowBloom() const { return RenderFlags.GetFlag(0x80000000u); }

// The levels of the hardware settings test, each a detail preset: 0 shows the most, 54 the least.
void CRenderSettings::SettingsLevel(unsigned char level) {
    // A level above 54 counts as 54, which keeps rich from going negative.
    level = std::min<unsigned char>(level, NumSettingsLevels - 1);
    m_SettingsLevel = level;
    const int rich = NumSettingsLevels - 1 - level; // 54 at level 0, 0 at level 54
    // Runs evenly from 1.0 at level 0 down to 0.2 at level 54, with 0.6 at level 27, so densities
    // never reach zero.
    const float share = 0.2f + 0.8f * static_cast<float>(rich) / (NumSettingsLevels - 1);
    // Whole-number division makes eleven neighbouring levels share a step: levels 0 to 10 give 4,
    // levels 11 to 21 give 3. Within such a group only the densities, and at level 27 the visible
    // golfers, change.
    const unsigned step = static_cast<unsigned>(rich / 11); // 4 at level 0, 0 from level 44
    m_TreeLOD = static_cast<BYTE>(step);
    m_TreeLODTransition = 200u + 100u * step;
    // At step 0 the three tree distances are 1000, 2000 and 4000, at step 4 they are 3000, 6000
    // and 12000. They grow in proportion, so their order holds at every step.
    m_TreeLOD1Dist = 1000u + 500u * step;
    m_TreeLOD2Dist = 2000u + 1000u * step;
    m_TreeLOD3Dist = 4000u + 2000u * step;
    m_PatchClipDistance = 8000u + 4000u * step;
    m_NumberAnimatedTrees = 10u * step;
    m_NumberMovingGolfers = static_cast<BYTE>(1 + step);
    // Four golfers up to level 27, one from level 28 on.
    m_NumberVisibleGolfers = static_cast<BYTE>(rich >= 27 ? 4 : 1);
    m_NumberAnimatedGallery = 20u * step;
    m_RockingLeavesLevel = static_cast<BYTE>(step);
    m_TreeShadowMappingLevel = static_cast<BYTE>(step);
    m_RainEffectLOD = static_cast<BYTE>(step);
    m_FogEffectLOD = static_cast<BYTE>(step);
    // Gives 500 to 2500, well inside the 16-bit field.
    m_NumberGrassBlades = static_cast<std::int16_t>(500 * (step + 1));
    m_GalleryDensity = PercentByte(share);
    m_GrassDetail = PercentByte(share);
    m_CLSDensity = PercentByte(share);
    m_BladeDensity = PercentByte(share);
}

// The clamp matters to SetIGHSTFromCurrLevel, where settings levels above 8 give a negative
// difference: level 30 gives -22, which is stored as 0.
void CRenderSettings::SetInGameSettingsLevel(int level) { m_InGameSettingsLevel = std::clamp(level, 0, MaxInGameLevel); }
// The richest settings level gives the richest in-game level.
void CRenderSettings::SetIGHSTFromCurrLevel() { SetInGameSettingsLevel(MaxInGameLevel - m_SettingsLevel); }
unsigned char CRenderSettings::GetNumHSTSettingsLevels() const { return NumHSTSettingsLevels; }
// The test settled on the cheapest level it searches.
bool CRenderSettings::HSTLowest() const { return m_SettingsLevel >= NumHSTSettingsLevels - 1; }

std::string CRenderSettings::HSTLevelValueName(CCourse* course, int hole) {
    // Saving and loading both build the value name here, so they agree. Without a course, hole 3
    // is named "none:3".
    std::string name = course ? CGUIDUtils::StringFromGUID(course->GetGuid()) : std::string("none");
    return name + ":" + std::to_string(hole);
}

// Kept per course and hole, beside the settings file's own level.
void CRenderSettings::SaveSettingsLevelToRegistry(CCourse* course, int level) {
    CGameSettings* game = CSystemCommand().GetGameSettings();
    int hole = 0;
    if (game) {
        CGameCommand watched;
        // The hole is that of the watched group, with a negative group number taken as group 0. If
        // there is no game or the group cannot be selected, the level is stored under hole 0.
        if (watched.Select(game->WatchGroup() < 0 ? 0 : game->WatchGroup()))
            hole = watched.GetHoleNumber();
    }
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, HSTLevelsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        // Clamped while still signed, because a negative level would become a huge DWORD.
        const DWORD value = static_cast<DWORD>(std::clamp(level, 0, NumSettingsLevels - 1));
        RegSetValueEx(key, HSTLevelValueName(course, hole).c_str(), 0, REG_DWORD,
                      reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }
    // Called at every hole's end: the file is written (and synced) only when it would change.
    std::vector<std::uint8_t> stored;
    // A file that cannot be read counts as changed and is written anew. The level argument goes to
    // the registry only; the file gets this object's own level.
    if (!engine::ReadRecordFile(RenderSettingsFile(), RenderSettingsMagic, RenderSettingsVersion, stored) ||
        stored != RenderSettingsPayload(*this))
        SaveToRegistry();
}

int CRenderSettings::LoadSettingsLevelFromRegistry(CCourse* course, int hole) {
    HKEY key = nullptr;
    // A return of -1 means that no level is stored for this course and hole, which keeps it apart
    // from the valid level 0.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, HSTLevelsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return -1;
    DWORD value = 0, type = 0, size = sizeof value;
    const LONG result = RegQueryValueEx(key, HSTLevelValueName(course, hole).c_str(), nullptr, &type,
                                        reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // A value of another type or size is treated as missing, not converted.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value)
        return -1;
    // Limited before the cast, so that a large stored number becomes 54 and not a negative int
    // that would look like a missing level.
    return static_cast<int>(std::min<DWORD>(value, NumSettingsLevels - 1));
}

void CRenderSettings::SetStaticDefaultSettings() {
    // Taken before the reset, which would put both back to their defaults; all other options do
    // return to them.
    const DWORD mode = m_VideoMode, depth = m_BitDepth;
    ResetToDefaults();
    m_VideoMode = mode;
    m_BitDepth = depth;
}

// Load sizes follow the memory: a hole per 16 MB of RAM, trees per 8 MB of video memory (the
// machine settings' suggestions, MachineSettings.cpp, read the same memory).
void CRenderSettings::SetDefaultRAMSettings(DWORD availableRAM, DWORD videoMemory) {
    // 1024 MB of RAM gives 64, anything below 256 MB gives 16, and 4096 MB or more gives 256.
    // Likewise 256 MB of video memory gives a tree size of 32.
    m_HoleLoadSize = std::clamp<DWORD>(availableRAM / 16, 16, 256);
    m_TreeLoadSize = std::clamp<DWORD>(videoMemory / 8, 8, 128);
    m_WorkingHoleLoadSize = m_HoleLoadSize;
}

// The largest mode the display offers at the settings' depth (or at 16 bits) whose number the
// video memory affords: 64 MB up to mode 9, 32 MB up to 5, 16 MB up to 3, less only mode 1 (the
// options screen's video tab refuses the same modes). Nothing changes when none is offered.
void CRenderSettings::RecommendScreenResolution() {
    if (!gpDisplay)
        return;
    const DWORD memory = gpDisplay->GetTotalVRAM();
    const int limit = memory >= CDisplay::_64MB ? 9 : memory >= CDisplay::_32MB ? 5 : memory >= CDisplay::_16MB ? 3 : 1;
    int best = -1;
    unsigned long long bestArea = 0;
    for (int mode = 1; mode <= limit; ++mode) {
        const auto screenMode = static_cast<ScreenModeE>(mode);
        // A mode counts as offered at either depth here; which depth to use is settled after the
        // best mode is known.
        const bool offered = gpDisplay->IsModeAvailable(screenMode, static_cast<BitDepthE>(m_BitDepth), false) ||
                             gpDisplay->IsModeAvailable(screenMode, static_cast<BitDepthE>(0), false);
        UINT width = 0, height = 0;
        if (!offered || !CDisplay::GetModeSize(screenMode, width, height))
            continue;
        // Widened before multiplying, so the product cannot overflow a 32-bit UINT.
        const unsigned long long area = static_cast<unsigned long long>(width) * height;
        // Being strictly greater, the test leaves the lower mode number in place when two modes
        // have the same area.
        if (area > bestArea) {
            bestArea = area;
            best = mode;
        }
    }
    if (best < 0)
        return;
    // The depth drops to 0 only if the chosen mode is not offered at the present depth, in which
    // case it was accepted at depth 0 in the loop.
    if (!gpDisplay->IsModeAvailable(static_cast<ScreenModeE>(best), static_cast<BitDepthE>(m_BitDepth), false))
        m_BitDepth = 0;
    m_VideoMode = static_cast<DWORD>(best);
}

void CRenderSettings::GetGammaLevels(float& red, float& green, float& blue, float& overall) const {
    red = m_Gamma[0];
    green = m_Gamma[1];
    blue = m_Gamma[2];
    overall = m_Gamma[3];
}

// Levels are slider positions 0 to 1 (0.5 leaves the picture as it is); anything else, NaN
// included, gives the default.
void CRenderSettings::SetGammaLevels(float red, float green, float blue, float overall) {
    // Only stores the levels; the picture changes when the overload without arguments passes them
    // to the device. Each level is judged by itself, so one bad value does not reset the other
    // three.
    const float levels[4] = {red, green, blue, overall};
    for (int i = 0; i < 4; ++i)
        m_Gamma[i] = levels[i] >= 0.0f && levels[i] <= 1.0f ? levels[i] : DefaultGammaLevel;
}

// Hands the stored levels to the display's device, which draws the frame through them.
void CRenderSettings::SetGammaLevels() {
    if (gpDisplay && gpDisplay->Get3DDevice8())
        gpDisplay->Get3DDevice8()->AdjustGamma(m_Gamma[0], m_Gamma[1], m_Gamma[2], m_Gamma[3]);
}

void CRenderSettings::SetDefaultGammaLevels() {
    // Stores the defaults without handing them to the device.
    SetGammaLevels(DefaultGammaLevel, DefaultGammaLevel, DefaultGammaLevel, DefaultGammaLevel);
}

bool CRenderSettings::LoadFromRegistry() {
    std::vector<std::uint8_t> payload;
    if (engine::ReadRecordFile(RenderSettingsFile(), RenderSettingsMagic, RenderSettingsVersion, payload)) {
        engine::ByteReader r(payload.data(), payload.size());
        // Reading goes into a separate object, so a payload of the wrong length never leaves this
        // one half filled.
        CRenderSettings loaded;
        std::uint32_t flags = 0, autoSet = 0;
        std::uint8_t level = 0;
        std::int32_t inGame = 0;
        r.Bytes(static_cast<CBaseRenderSettings*>(&loaded), sizeof(CBaseRenderSettings));
        r.U32(flags);
        r.U32(autoSet);
        r.U8(level);
        r.I32(inGame);
        // The payload must end exactly after the last field. One with bytes left over is refused
        // as a whole, and the defaults are used.
        if (r.AtEnd()) {
            *this = loaded;
            // Values no option screen can set are put back in range.
            m_GalleryDensity = std::min<BYTE>(m_GalleryDensity, 100);
            m_GrassDetail = std::min<BYTE>(m_GrassDetail, 100);
            m_CLSDensity = std::min<BYTE>(m_CLSDensity, 100);
            m_BladeDensity = std::min<BYTE>(m_BladeDensity, 100);
            // Sent through the setter so that a stored level outside 0 to 1, or a NaN, becomes the
            // default.
            SetGammaLevels(m_Gamma[0], m_Gamma[1], m_Gamma[2], m_Gamma[3]);
            // Must follow the copy above: the flags and levels in loaded are still its
            // constructor's defaults, since the file's values were read into locals.
            RenderFlags.Set(flags);
            RenderAutoSetFlags.Set(autoSet);
            // Assigned directly because SettingsLevel(level) would recompute the detail fields
            // just loaded and lose any the player had set by hand.
            m_SettingsLevel = std::min<unsigned char>(level, NumSettingsLevels - 1);
            SetInGameSettingsLevel(inGame);
            return true;
        }
    }
    // Reached for a missing or unreadable file as well as for a payload of the wrong length; false
    // tells the caller that the defaults are in force.
    ResetToDefaults();
    return false;
}

bool CRenderSettings::SaveToRegistry() {
    return engine::WriteRecordFile(RenderSettingsFile(), RenderSettingsMagic, RenderSettingsVersion,
                                   RenderSettingsPayload(*this));
}

// The ini form keeps the options a demo or a benchmark sets, in section [Render], one
// "Key=value" line each. Unknown keys and values that do not parse are skipped.
void CRenderSettings::SerializeIniFile(char* path, bool write) {
    if (!path || !*path)
        return;
    // The record is packed, so its fields are reached by value, never through pointers.
    struct Key {
        const char* Name;
        DWORD (*Get)(const CRenderSettings&);
        void (*Set)(CRenderSettings&, DWORD);
    };
    // Writing and reading walk the same rows, so a new option needs one row here. Values for byte
    // fields are limited before the cast, because 300 would otherwise wrap to 44; the percents
    // stop at 100.
    static const Key keys[] = {
        {"VideoMode", [](const CRenderSettings& r) -> DWORD { return r.m_VideoMode; },
         [](CRenderSettings& r, DWORD v) { r.m_VideoMode = v; }},
        {"BitDepth", [](const CRenderSettings& r) -> DWORD { return r.m_BitDepth; },
         [](CRenderSettings& r, DWORD v) { r.m_BitDepth = v; }},
        {"TargetFrameRate", [](const CRenderSettings& r) -> DWORD { return r.m_TargetFrameRate; },
         [](CRenderSettings& r, DWORD v) { r.m_TargetFrameRate = v; }},
        {"HoleLoadSize", [](const CRenderSettings& r) -> DWORD { return r.m_HoleLoadSize; },
         [](CRenderSettings& r, DWORD v) { r.m_HoleLoadSize = v; }},
        {"TreeLoadSize", [](const CRenderSettings& r) -> DWORD { return r.m_TreeLoadSize; },
         [](CRenderSettings& r, DWORD v) { r.m_TreeLoadSize = v; }},
        {"PatchClipDistance", [](const CRenderSettings& r) -> DWORD { return r.m_PatchClipDistance; },
         [](CRenderSettings& r, DWORD v) { r.m_PatchClipDistance = v; }},
        {"TreeLOD1Dist", [](const CRenderSettings& r) -> DWORD { return r.m_TreeLOD1Dist; },
         [](CRenderSettings& r, DWORD v) { r.m_TreeLOD1Dist = v; }},
        {"TreeLOD2Dist", [](const CRenderSettings& r) -> DWORD { return r.m_TreeLOD2Dist; },
         [](CRenderSettings& r, DWORD v) { r.m_TreeLOD2Dist = v; }},
        {"TreeLOD3Dist", [](const CRenderSettings& r) -> DWORD { return r.m_TreeLOD3Dist; },
         [](CRenderSettings& r, DWORD v) { r.m_TreeLOD3Dist = v; }},
        {"TreeLOD", [](const CRenderSettings& r) -> DWORD { return r.m_TreeLOD; },
         [](CRenderSettings& r, DWORD v) { r.m_TreeLOD = static_cast<BYTE>(std::min<DWORD>(v, 0xFF)); }},
        {"GalleryDensity", [](const CRenderSettings& r) -> DWORD { return r.m_GalleryDensity; },
         [](CRenderSettings& r, DWORD v) { r.m_GalleryDensity = static_cast<BYTE>(std::min<DWORD>(v, 100)); }},
        {"GrassDetail", [](const CRenderSettings& r) -> DWORD { return r.m_GrassDetail; },
         [](CRenderSettings& r, DWORD v) { r.m_GrassDetail = static_cast<BYTE>(std::min<DWORD>(v, 100)); }},
        {"CLSDensity", [](const CRenderSettings& r) -> DWORD { return r.m_CLSDensity; },
         [](CRenderSettings& r, DWORD v) { r.m_CLSDensity = static_cast<BYTE>(std::min<DWORD>(v, 100)); }},
        {"BladeDensity", [](const CRenderSettings& r) -> DWORD { return r.m_BladeDensity; },
         [](CRenderSettings& r, DWORD v) { r.m_BladeDensity = static_cast<BYTE>(std::min<DWORD>(v, 100)); }},
        {"RenderFlags", [](const CRenderSettings& r) -> DWORD { return r.RenderFlags.GetMask(0xFFFFFFFFu); },
         [](CRenderSettings& r, DWORD v) { r.RenderFlags.Set(v); }},
        {"RenderAutoSetFlags", [](const CRenderSettings& r) -> DWORD { return r.RenderAutoSetFlags.GetMask(0xFFFFFFFFu); },
         [](CRenderSettings& r, DWORD v) { r.RenderAutoSetFlags.Set(v); }},
        {"SettingsLevel", [](const CRenderSettings& r) -> DWORD { return r.m_SettingsLevel; },
         [](CRenderSettings& r, DWORD v) {
             // Sets the number alone, as in LoadFromRegistry, so that the detail keys of the same
             // file keep their effect whatever order they stand in.
             r.m_SettingsLevel = static_cast<BYTE>(std::min<DWORD>(v, NumSettingsLevels - 1));
         }},
    };
    const std::filesystem::path file = engine::NativePath(path);
    if (write) {
        // The text is built from nothing and replaces the file, so other sections and unknown keys
        // in an existing file are not carried over.
        std::string text = "[Render]\n";
        for (const Key& key : keys)
            text += std::string(key.Name) + '=' + std::to_string(key.Get(*this)) + '\n';
        // Through the atomic writer: a save cut short leaves the old file whole.
        if (file.empty() || !platform::WriteNativeFileAtomic(file.string(), text))
            OutputDebugString(("render settings: cannot write " + file.string() + "\n").c_str());
        return;
    }
    // If the file cannot be opened the loop ends at once and the settings stay as they are.
    std::ifstream in(file);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // Windows line ends leave a carriage return, which would spoil both the section match and
        // the value check.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // The header must match exactly, letter case included. Any other line starting with a
            // bracket ends the section, and a later [Render] line opens it again.
            inSection = line == "[Render]";
            continue;
        }
        // Split at the first equals sign with no trimming, so "TreeLOD =3" yields a name with a
        // trailing space that matches no key.
        const auto eq = line.find('=');
        if (!inSection || eq == std::string::npos)
            continue;
        const std::string name = line.substr(0, eq);
        const std::string text = line.substr(eq + 1);
        // Refuses signs and spaces beforehand, since strtoull would take "-1" and wrap it to a
        // huge number.
        if (text.empty() || text.find_first_not_of("0123456789xXabcdefABCDEF") != std::string::npos)
            continue;
        char* end = nullptr;
        // Base 0 takes the base from the prefix: 0x1F is 31 and 010 is octal 8. The writer puts
        // out plain decimal numbers, so saved values read back the same.
        const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
        // Skips text that parses only in part, such as "12ab", and values beyond 32 bits. A number
        // too long even for 64 bits comes back as the largest value and is skipped too.
        if (*end != '\0' || value > 0xFFFFFFFFull)
            continue;
        // Each line takes effect as it is read, so for a repeated key the last valid line wins.
        for (const Key& key : keys)
            if (name == key.Name)
                key.Set(*this, static_cast<DWORD>(value));
    }
}

CGlobalRenderSettings::CGlobalRenderSettings() {}
CGlobalRenderSettings::~CGlobalRenderSettings() {}
