/*
 * Keeps the options in two layers: a packed base record of numbers and percents with a fixed byte
 * layout, and a derived class that adds two sets of on/off bits and the current working levels.
 * Most accessors are overloads of one name, where a call with an argument writes and a call
 * without one reads. The inline setters only store, so a change shows when other code next reads
 * the option. Some getters combine several stored values, so an option just switched on can still
 * read as off. The bits that say what the hardware test may change are separate from the bits of
 * the options themselves.
 */
#pragma once
// The engine's record of the graphics options: screen mode, frame rate, detail levels and
// distances, the effects shown, densities, the hardware settings test level, and which
// options the test may set by itself.
#include <cstdint>
#include <cstring>
#include <string>

#include "interfaces/EngineTypes.h"
#include "interfaces/FlagHandler.h"

// Used only through pointers here, so the forward declaration is enough.
class CCourse;

// The fixed int base makes every int a valid value of this type, so a number other than the one
// named here survives the cast to and from the stored DWORD.
enum CAMERASCRIPTTYPE : int { CameraScript_Default = 0 };

#pragma pack(push, 1)
// Packed to one byte, so the fields follow each other without padding and their order and widths
// are the layout. Reordering, widening or inserting a field moves everything after it.
class CBaseRenderSettings {
public:
    CBaseRenderSettings(const CBaseRenderSettings&) = default;
    // Copies the whole record, including the fields that belong to the engine, so assigning one
    // object to another carries over more than the options with accessors.
    CBaseRenderSettings& operator=(const CBaseRenderSettings&) = default;

    // The plain integer setters store what they are given without a range check; only the percent
    // setters clamp.
    void NumberAnimatedTrees(unsigned value) { m_NumberAnimatedTrees = value; }
    void NumberMovingGolfers(unsigned char value) { m_NumberMovingGolfers = value; }
    DWORD NumberAnimatedGallery() const { return m_NumberAnimatedGallery; }
    void NumberAnimatedGallery(DWORD value) { m_NumberAnimatedGallery = value; }
    void NumberVisibleGolfers(unsigned char value) { m_NumberVisibleGolfers = value; }
    void PatchClipDistance(unsigned value) { m_PatchClipDistance = value; }
    void TreeLODTransition(unsigned value) { m_TreeLODTransition = value; }
    void TreeLOD1Dist(unsigned value) { m_TreeLOD1Dist = value; }
    void TreeLOD2Dist(unsigned value) { m_TreeLOD2Dist = value; }
    void TreeLOD3Dist(unsigned value) { m_TreeLOD3Dist = value; }
    void TreeLOD(unsigned char value) { m_TreeLOD = value; }
    DWORD HoleLoadSize() const { return m_HoleLoadSize; }
    void HoleLoadSize(DWORD value) { m_HoleLoadSize = value; }
    DWORD TreeLoadSize() const { return m_TreeLoadSize; }
    void TreeLoadSize(DWORD value) { m_TreeLoadSize = value; }
    DWORD SkirtDistance() const { return m_SkirtDistance; }
    void SkirtDistance(DWORD value) { m_SkirtDistance = value; }
    // Densities are fractions 0 to 1 kept as whole percents.
    float GalleryDensity() const { return static_cast<float>(m_GalleryDensity / 100.0); }
    // Goes through PercentByte, so the getter returns the stored hundredth and not the exact
    // argument: 0.756 is kept as 75 and read back as 0.75.
    void GalleryDensity(float value) { m_GalleryDensity = PercentByte(value); }
    DWORD TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(unsigned value) { m_TargetFrameRate = value; }
    DWORD ClippingTextureSize() const { return m_ClippingTextureSize; }
    void ClippingTextureSize(DWORD value) { m_ClippingTextureSize = value; }
    void TreeShadowMappingLevel(unsigned char value) { m_TreeShadowMappingLevel = value; }
    void RockingLeavesLevel(unsigned char value) { m_RockingLeavesLevel = value; }
    void SetUseAllAutoSettings(bool on) { m_UseAllAutoSettings = on ? 1 : 0; }
    // Tested against zero and not cast, so a byte with any nonzero value counts as on, even if it
    // was not written by the setter.
    bool HWSpeedTestSetStatic() const { return m_HWSpeedTestSetStatic != 0; }
    void HWSpeedTestSetStatic(bool on) { m_HWSpeedTestSetStatic = on ? 1 : 0; }
    unsigned int NumDepthOfFieldNearPasses() const { return m_NumDepthOfFieldNearPasses; }
    // Only the low 8 bits are kept: 255 is the highest count that survives, and 256 would be
    // stored as 0.
    void NumDepthOfFieldNearPasses(unsigned int value) { m_NumDepthOfFieldNearPasses = static_cast<BYTE>(value); }
    unsigned int NumDepthOfFieldFarPasses() const { return m_NumDepthOfFieldFarPasses; }
    void NumDepthOfFieldFarPasses(unsigned int value) { m_NumDepthOfFieldFarPasses = static_cast<BYTE>(value); }
    void GrassDetail(float value) { m_GrassDetail = PercentByte(value); }
    void CLSDensity(float value) { m_CLSDensity = PercentByte(value); }
    void RainEffectLOD(unsigned char value) { m_RainEffectLOD = value; }
    void FogEffectLOD(unsigned char value) { m_FogEffectLOD = value; }
    // A two-byte field: the low 16 bits stored, read back sign-extended.
    int NumberGrassBlades() const { return m_NumberGrassBlades; }
    // Values from -32768 to 32767 come back unchanged. Beyond that they wrap: 40000 reads back as
    // -25536 and 65536 as 0.
    void NumberGrassBlades(int value) { m_NumberGrassBlades = static_cast<std::int16_t>(static_cast<WORD>(value)); }
    void BladeDensity(float value) { m_BladeDensity = PercentByte(value); }
    void GolferSkinShader(unsigned char value) { m_GolferSkinShader = value; }
    // Kept as a full float with no clamp, so negative and fractional values are stored as they
    // are, unlike the densities.
    void TreeMipBias(float value) { m_TreeMipBias = value; }
    // The stored number is cast without a check, so code that switches on the result should allow
    // for values the enum does not name.
    ScreenModeE VideoMode() const { return static_cast<ScreenModeE>(m_VideoMode); }
    void SetVideoMode(ScreenModeE mode) { m_VideoMode = static_cast<DWORD>(mode); }
    BitDepthE BitDepth() const { return static_cast<BitDepthE>(m_BitDepth); }
    void SetBitDepth(BitDepthE depth) { m_BitDepth = static_cast<DWORD>(depth); }
    bool AllowGalleryInAuto() const { return m_AllowGalleryInAuto != 0; }
    void AllowGalleryInAuto(bool on) { m_AllowGalleryInAuto = on ? 1 : 0; }
    void AtmosphericLighting(bool on) { m_AtmosphericLighting = on ? 1 : 0; }
    void CloudShadows(bool on) { m_CloudShadows = on ? 1 : 0; }
    void CameraScriptType(CAMERASCRIPTTYPE type) { m_CameraScriptType = static_cast<DWORD>(type); }

    // Above 1 counts as 1 and below 0 as 0; the percent is truncated toward zero.
    static BYTE PercentByte(float value) {
        // Written as a negated comparison because every comparison with NaN is false; a plain
        // "value < 0" would let NaN through to the integer conversion below.
        if (!(value >= 0.0f)) // also catches NaN
            value = 0.0f;
        // Both limits must be applied before the conversion, since turning a float too large for
        // the integer type into one is undefined. Positive infinity ends up here as 1 and is
        // stored as 100.
        if (value > 1.0f)
            value = 1.0f;
        // With the value now between 0 and 1 the result is 0 to 100 and fits a byte. The fraction
        // is dropped, not rounded: 0.999 gives 99.
        return static_cast<BYTE>(static_cast<int>(value * 100.0f));
    }

protected:
    // Clears the fields in one step, the engine's own included. This works only while the class
    // has plain data members and no virtual functions; a std::string member or a virtual table
    // pointer would be overwritten. It runs before the derived members are initialized, so it does
    // not touch them. Being protected, it lets only derived classes create a record.
    CBaseRenderSettings() { std::memset(static_cast<void*>(this), 0, sizeof(CBaseRenderSettings)); }

    // Not used by the accessors here, but these 8 bytes must stay: they put the first option at
    // offset 8.
    DWORD m_Engine0[2];
    DWORD m_NumberAnimatedTrees;
    BYTE m_NumberMovingGolfers;
    // Starts at offset 13, after a single byte, so it is not aligned. Read and write such fields
    // by value; a pointer or reference to one may not be used as if it were aligned.
    DWORD m_NumberAnimatedGallery;
    BYTE m_NumberVisibleGolfers;
    DWORD m_PatchClipDistance;
    DWORD m_TreeLODTransition;
    DWORD m_TreeLOD1Dist;
    DWORD m_TreeLOD2Dist;
    DWORD m_TreeLOD3Dist;
    BYTE m_TreeLOD;
    DWORD m_HoleLoadSize;
    DWORD m_TreeLoadSize;
    DWORD m_SkirtDistance;
    BYTE m_GalleryDensity;
    DWORD m_TargetFrameRate;
    DWORD m_ClippingTextureSize;
    BYTE m_TreeShadowMappingLevel;
    BYTE m_RockingLeavesLevel;
    // One byte each, so that the size does not depend on how wide the compiler makes bool.
    BYTE m_UseAllAutoSettings; // bool bytes
    BYTE m_HWSpeedTestSetStatic;
    BYTE m_NumDepthOfFieldNearPasses;
    BYTE m_NumDepthOfFieldFarPasses;
    BYTE m_GrassDetail;
    BYTE m_CLSDensity;
    BYTE m_RainEffectLOD;
    BYTE m_FogEffectLOD;
    // Two bytes at offset 70, which is why the setter narrows its int argument.
    std::int16_t m_NumberGrassBlades;
    BYTE m_BladeDensity;
    BYTE m_GolferSkinShader;
    // Engine-private: the four gamma levels and the ripple shader.
    float m_Gamma[4];
    // The base class has no accessor for it; the derived class reads and writes it through
    // RippleShaderVersion.
    DWORD m_RippleShader;
    float m_TreeMipBias;
    DWORD m_VideoMode;
    DWORD m_BitDepth;
    BYTE m_AllowGalleryInAuto;
    BYTE m_AtmosphericLighting;
    BYTE m_CloudShadows;
    // The last field, at offsets 109 to 112, which gives the 113 bytes asserted below. Adding a
    // field here means changing that assertion, and records saved earlier will then differ in
    // size.
    DWORD m_CameraScriptType;
};
#pragma pack(pop)
// The record goes to the settings file as it stands.
static_assert(sizeof(CBaseRenderSettings) == 113);

// Declared after the packing is restored, so its own fields are aligned normally and may have
// padding between them. Only the base part has the fixed layout.
class CRenderSettings : public CBaseRenderSettings {
public:
    CRenderSettings();
    CRenderSettings(const CRenderSettings&) = default;
    CRenderSettings& operator=(const CRenderSettings&) = default;

    // Getters the engine answers for the fields that have only an inline setter.
    unsigned NumberAnimatedTrees() const;
    // Declaring a getter here hides the base setter of the same name, so each such name needs its
    // using line below. Without it a call such as TreeLOD(2) on this class would not compile.
    unsigned char NumberMovingGolfers() const;
    unsigned char NumberVisibleGolfers() const;
    unsigned PatchClipDistance() const;
    unsigned TreeLODTransition() const;
    unsigned TreeLOD1Dist() const;
    unsigned TreeLOD2Dist() const;
    unsigned TreeLOD3Dist() const;
    unsigned char TreeLOD() const;
    unsigned char TreeShadowMappingLevel() const;
    unsigned char RockingLeavesLevel() const;
    float GrassDetail() const;
    float CLSDensity() const;
    float BladeDensity() const;
    unsigned char RainEffectLOD() const;
    unsigned char FogEffectLOD() const;
    unsigned char GolferSkinShader() const;
    float TreeMipBias() const;
    bool AtmosphericLighting() const;
    bool CloudShadows() const;
    CAMERASCRIPTTYPE CameraScriptType() const;
    RippleShaderVersion RippleShader() const;
    void RippleShader(RippleShaderVersion version);
    using CBaseRenderSettings::AtmosphericLighting;
    using CBaseRenderSettings::BladeDensity;
    using CBaseRenderSettings::CameraScriptType;
    using CBaseRenderSettings::CLSDensity;
    using CBaseRenderSettings::CloudShadows;
    using CBaseRenderSettings::FogEffectLOD;
    using CBaseRenderSettings::GolferSkinShader;
    using CBaseRenderSettings::GrassDetail;
    using CBaseRenderSettings::NumberAnimatedTrees;
    using CBaseRenderSettings::NumberMovingGolfers;
    using CBaseRenderSettings::NumberVisibleGolfers;
    using CBaseRenderSettings::PatchClipDistance;
    using CBaseRenderSettings::RainEffectLOD;
    using CBaseRenderSettings::RockingLeavesLevel;
    using CBaseRenderSettings::TreeLOD;
    using CBaseRenderSettings::TreeLOD1Dist;
    using CBaseRenderSettings::TreeLOD2Dist;
    using CBaseRenderSettings::TreeLOD3Dist;
    using CBaseRenderSettings::TreeLODTransition;
    using CBaseRenderSettings::TreeMipBias;
    using CBaseRenderSettings::TreeShadowMappingLevel;

    // Compares raw numbers, so it depends on the numeric values of ScreenModeE: if its modes are
    // renumbered, 6, 7 and 8 must be changed here too.
    bool IsWideScreenResolution() const {
        const int mode = static_cast<int>(VideoMode());
        return mode == 6 || mode == 7 || mode == 8;
    }
    bool SoftwareMode() const { return false; }
    // The stored switch alone is not enough: after SetUseAllAutoSettings(true) this still returns
    // false while DynamicCameras() is false.
    bool UseAllAutoSettings() const { return m_UseAllAutoSettings != 0 && DynamicCameras(); }

    // Render options. Getters marked engine are answered by the engine.
    bool DynamicCameras() const; // engine
    void DynamicCameras(bool on) { RenderFlags.SetFlag(0x1, on); }
    // An inline getter and its setter are tied only by the mask they share, so a mask must be
    // changed in both.
    bool AnimatedSky() const { return RenderFlags.GetFlag(0x2); }
    void AnimatedSky(bool on) { RenderFlags.SetFlag(0x2, on); }
    bool WavingFlag() const { return RenderFlags.GetFlag(0x4); }
    void WavingFlag(bool on) { RenderFlags.SetFlag(0x4, on); }
    bool AnimatedGallery() const; // engine
    void AnimatedGallery(bool on) { RenderFlags.SetFlag(0x8, on); }
    bool CompressGallery() const { return RenderFlags.GetFlag(0x10); }
    void CompressGallery(bool on) { RenderFlags.SetFlag(0x10, on); }
    bool CompressTerrain() const { return RenderFlags.GetFlag(0x20); }
    void CompressTerrain(bool on) { RenderFlags.SetFlag(0x20, on); }
    bool CompressMainTerrain() const { return RenderFlags.GetFlag(0x40); }
    void CompressMainTerrain(bool on) { RenderFlags.SetFlag(0x40, on); }
    bool Gallery() const; // engine
    void Gallery(bool on) { RenderFlags.SetFlag(0x80, on); }
    bool AnimatedSurf() const { return RenderFlags.GetFlag(0x200); }
    void AnimatedSurf(bool on) { RenderFlags.SetFlag(0x200, on); }
    // Needs both the option's own bit and the permission. The bit is kept while AllowFog() is
    // false, so the earlier choice returns once fog is allowed again; clouds and rain work the
    // same way.
    bool ShowFog() const { return RenderFlags.GetFlag(0x400) && AllowFog(); }
    void ShowFog(bool on) { RenderFlags.SetFlag(0x400, on); }
    bool ShowClouds() const { return RenderFlags.GetFlag(0x800) && AllowClouds(); }
    void ShowClouds(bool on) { RenderFlags.SetFlag(0x800, on); }
    bool ShowRain() const { return RenderFlags.GetFlag(0x1000) && AllowRain(); }
    void ShowRain(bool on) { RenderFlags.SetFlag(0x1000, on); }
    bool ReflectSkyDome() const; // engine
    void ReflectSkyDome(bool on) { RenderFlags.SetFlag(0x2000, on); }
    bool ReflectTerrain() const; // engine
    void ReflectTerrain(bool on) { RenderFlags.SetFlag(0x4000, on); }
    bool ReflectTrees() const; // engine
    void ReflectTrees(bool on) { RenderFlags.SetFlag(0x8000, on); }
    bool ShowReflections() const; // engine
    void ShowReflections(bool on) { RenderFlags.SetFlag(0x10000, on); }
    bool AllowFog() const; // engine
    void AllowFog(bool on) { RenderFlags.SetFlag(0x20000, on); }
    bool AllowRain() const; // engine
    void AllowRain(bool on) { RenderFlags.SetFlag(0x40000, on); }
    bool AllowClouds() const; // engine
    void AllowClouds(bool on) { RenderFlags.SetFlag(0x80000, on); }
    // Also needs bit 0x40000000, the one SupportsBloom sets. After ShowDepthOfField(true) with
    // that bit clear, this returns false.
    bool ShowDepthOfField() const { return RenderFlags.GetFlag(0x40000000) && RenderFlags.GetFlag(0x100000); }
    void ShowDepthOfField(bool on) { RenderFlags.SetFlag(0x100000, on); }
    bool RenderOuterWorld() const; // engine
    void RenderOuterWorld(bool on) { RenderFlags.SetFlag(0x400000, on); }
    bool DistantGrass() const { return RenderFlags.GetFlag(0x800000); }
    void DistantGrass(bool on) { RenderFlags.SetFlag(0x800000, on); }
    bool LensFlare() const; // engine
    void LensFlare(bool on) { RenderFlags.SetFlag(0x1000000, on); }
    bool OccludeTrees() const; // engine
    void OccludeTrees(bool on) { RenderFlags.SetFlag(0x2000000, on); }
    bool OccludeTerrain() const; // engine
    void OccludeTerrain(bool on) { RenderFlags.SetFlag(0x4000000, on); }
    bool TreeBumpMapping() const; // engine
    void TreeBumpMapping(bool on) { RenderFlags.SetFlag(0x8000000, on); }
    bool GolferShadow() const; // engine
    void GolferShadow(bool on) { RenderFlags.SetFlag(0x10000000, on); }
    bool SupportsBloom() const { return RenderFlags.GetFlag(0x40000000); }
    void SupportsBloom(bool on) { RenderFlags.SetFlag(0x40000000, on); }
    bool AllowBloom() const; // engine
    // The top bit of a 32-bit word, so masks have to be handled as unsigned values.
    void AllowBloom(bool on) { RenderFlags.SetFlag(0x80000000u, on); }

    // What the hardware settings test may set by itself.
    bool AutoSetGalleries() const { return RenderAutoSetFlags.GetFlag(0x1); }
    // These bits have their own numbering: the golfer shadow is 0x2 here but 0x10000000 in
    // RenderFlags. The option setters above do not look at them, so code that changes options
    // automatically has to ask the matching getter first.
    void AutoSetGalleries(bool on) { RenderAutoSetFlags.SetFlag(0x1, on); }
    bool AutoSetGolferShadow() const { return RenderAutoSetFlags.GetFlag(0x2); }
    void AutoSetGolferShadow(bool on) { RenderAutoSetFlags.SetFlag(0x2, on); }
    bool AutoSetReflections() const { return RenderAutoSetFlags.GetFlag(0x4); }
    void AutoSetReflections(bool on) { RenderAutoSetFlags.SetFlag(0x4, on); }
    bool AutoSetLensFlare() const { return RenderAutoSetFlags.GetFlag(0x8); }
    void AutoSetLensFlare(bool on) { RenderAutoSetFlags.SetFlag(0x8, on); }
    bool AutoSetMipBias() const { return RenderAutoSetFlags.GetFlag(0x10); }
    void AutoSetMipBias(bool on) { RenderAutoSetFlags.SetFlag(0x10, on); }
    bool AutoSetWindLeaves() const { return RenderAutoSetFlags.GetFlag(0x20); }
    void AutoSetWindLeaves(bool on) { RenderAutoSetFlags.SetFlag(0x20, on); }
    bool AutoSetTreeBump() const { return RenderAutoSetFlags.GetFlag(0x40); }
    void AutoSetTreeBump(bool on) { RenderAutoSetFlags.SetFlag(0x40, on); }
    bool AutoSetBarkShadows() const { return RenderAutoSetFlags.GetFlag(0x80); }
    void AutoSetBarkShadows(bool on) { RenderAutoSetFlags.SetFlag(0x80, on); }
    bool AutoSetHighDetTrees() const { return RenderAutoSetFlags.GetFlag(0x100); }
    void AutoSetHighDetTrees(bool on) { RenderAutoSetFlags.SetFlag(0x100, on); }
    bool AutoSetAnimatedTrees() const { return RenderAutoSetFlags.GetFlag(0x200); }
    void AutoSetAnimatedTrees(bool on) { RenderAutoSetFlags.SetFlag(0x200, on); }
    bool AutoSetTreeDetDist() const { return RenderAutoSetFlags.GetFlag(0x400); }
    void AutoSetTreeDetDist(bool on) { RenderAutoSetFlags.SetFlag(0x400, on); }
    bool AutoSetClipDist() const { return RenderAutoSetFlags.GetFlag(0x800); }
    void AutoSetClipDist(bool on) { RenderAutoSetFlags.SetFlag(0x800, on); }
    bool AutoSetGrass() const { return RenderAutoSetFlags.GetFlag(0x1000); }
    void AutoSetGrass(bool on) { RenderAutoSetFlags.SetFlag(0x1000, on); }
    bool AutoSetCourseLife() const { return RenderAutoSetFlags.GetFlag(0x2000); }
    void AutoSetCourseLife(bool on) { RenderAutoSetFlags.SetFlag(0x2000, on); }
    bool AutoSetFog() const { return RenderAutoSetFlags.GetFlag(0x4000); }
    void AutoSetFog(bool on) { RenderAutoSetFlags.SetFlag(0x4000, on); }
    bool AutoSetRain() const { return RenderAutoSetFlags.GetFlag(0x8000); }
    void AutoSetRain(bool on) { RenderAutoSetFlags.SetFlag(0x8000, on); }
    bool AutoSetGolferLighting() const { return RenderAutoSetFlags.GetFlag(0x10000); }
    void AutoSetGolferLighting(bool on) { RenderAutoSetFlags.SetFlag(0x10000, on); }
    bool AutoSetTerrain() const { return RenderAutoSetFlags.GetFlag(0x20000); }
    void AutoSetTerrain(bool on) { RenderAutoSetFlags.SetFlag(0x20000, on); }
    bool AutoSetAtmosphericLighting() const { return RenderAutoSetFlags.GetFlag(0x40000); }
    void AutoSetAtmosphericLighting(bool on) { RenderAutoSetFlags.SetFlag(0x40000, on); }
    bool AutoSetCloudShadows() const { return RenderAutoSetFlags.GetFlag(0x80000); }
    void AutoSetCloudShadows(bool on) { RenderAutoSetFlags.SetFlag(0x80000, on); }
    bool AutoSetAllowBloom() const { return RenderAutoSetFlags.GetFlag(0x100000); }
    // The masks run from 0x1 to 0x100000 without a gap, so 0x200000 is the first one these
    // accessors leave unused.
    void AutoSetAllowBloom(bool on) { RenderAutoSetFlags.SetFlag(0x100000, on); }

    unsigned char SettingsLevel() const { return m_SettingsLevel; }
    // Moves to a settings level of the hardware settings test (its detail preset).
    void SettingsLevel(unsigned char level);
    int InGameSettingsLevel() const { return m_InGameSettingsLevel; }
    void SetInGameSettingsLevel(int level);
    void SetIGHSTFromCurrLevel();
    unsigned char GetNumHSTSettingsLevels() const;
    bool HSTLowest() const;
    // Stores the level for the course and the watched game's hole (and saves the settings).
    void SaveSettingsLevelToRegistry(CCourse* course, int level);
    // The level stored for the course and hole; -1 when none.
    static int LoadSettingsLevelFromRegistry(CCourse* course, int hole);
    // Static, so the name can depend on the course and hole passed in but not on the level held by
    // an object.
    static std::string HSTLevelValueName(CCourse* course, int hole);
    void SetStaticDefaultSettings();
    void SetDefaultRAMSettings(DWORD availableRAM, DWORD videoMemory);
    void RecommendScreenResolution();
    DWORD WorkingHoleLoadSize() const { return m_WorkingHoleLoadSize; }
    // Held apart from HoleLoadSize in the base record, so changing the working size leaves the
    // chosen option as it was.
    void WorkingHoleLoadSize(DWORD value) { m_WorkingHoleLoadSize = value; }
    DWORD WorkingNumVisibleGolfers() const { return m_WorkingNumVisibleGolfers; }
    // Stored as a full DWORD, while the option NumberVisibleGolfers is a single byte; copying this
    // back into the option keeps only the low 8 bits.
    void WorkingNumVisibleGolfers(unsigned value) { m_WorkingNumVisibleGolfers = value; }

    // Gamma of the display: red, green, blue and overall, each a level from 0 to 1; the
    // default 0.5 leaves the picture as it is.
    static constexpr float DefaultGammaLevel = 0.5f;
    // Fills the caller's own floats. The stored levels start at offset 74 of the packed record, so
    // they are not aligned and should not be handed out by reference.
    void GetGammaLevels(float& red, float& green, float& blue, float& overall) const;
    void SetGammaLevels(float red, float green, float blue, float overall);
    // Applies the stored levels to the display.
    void SetGammaLevels();
    void SetDefaultGammaLevels();

    // Persistence in the user data folder; a missing or damaged file leaves the defaults.
    bool LoadFromRegistry();
    bool SaveToRegistry();
    // Reads (write false) or writes the options from or to an ini file.
    void SerializeIniFile(char* path, bool write);

    void ResetToDefaults();

    // Public, so code can also test or set bits directly. The accessors here skip 0x100, 0x200000
    // and 0x20000000, which does not prove that those bits are free.
    FlagHandler RenderFlags;
    FlagHandler RenderAutoSetFlags;

protected:
    BYTE m_Engine1[2] = {};
    // An unsigned byte, so the -1 that LoadSettingsLevelFromRegistry returns for "none" would turn
    // into 255 here; test for it before setting the level.
    BYTE m_SettingsLevel = 0;
    std::int32_t m_InGameSettingsLevel = 0;
    // The working values begin at 0 and do not take over the base record's options by themselves.
    DWORD m_WorkingHoleLoadSize = 0;
    DWORD m_WorkingNumVisibleGolfers = 0;
    DWORD m_Engine2 = 0;
};
