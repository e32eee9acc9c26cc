#pragma once
// The engine's render parts of a course: the base CRBase, parts that share the render data
// (CRBaseWithData), the shared render data CRData (patch lists, lighting factors, shader
// effect groups) and the render manager CRManager, reached through GetCourseRender.
#include <list>
#include <vector>

#include "interfaces/DeviceResource.h"
#include "interfaces/EffectGroup.h"
#include "interfaces/EngineTypes.h"
#include "interfaces/Matrix.h"
#include "interfaces/Texture.h"

class CArchive;
class LoadStatus;
class CRData;
class CRTerrain;
class CRVegetation;
class CRShadowMap;
class CRNormalMap;
class CRPanorama;
class LensFlare;
class StencilReflector;
class ProceduralClouds;
class RainSystem;

// One terrain patch of the loaded course.
struct PatchInfoS {
    int Hole = 0;
    int X = 0;
    int Z = 0;
    CVector3 Min = CVector3(0, 0, 0);
    CVector3 Max = CVector3(0, 0, 0);
    DWORD Flags = 0;
};

class CRBase : public CDeviceResource {
public:
    CRBase();
    CRBase(const CRBase&) = default;
    CRBase& operator=(const CRBase&) = default;
    ~CRBase() override = default;

    HRESULT RestoreDeviceObjects() override { return 0; }
    HRESULT InvalidateDeviceObjects() override { return 0; }
    virtual void NextFrame() {}
    virtual LONG Draw(bool, bool, bool) { return 0; }
    // The top view is the ordinary draw of that first argument.
    virtual LONG DrawTopview(bool b) { return Draw(b, false, false); }
    virtual LONG LoadHole();
    virtual LONG UnloadHole(LoadStatus*) { return 0; }
    virtual void SettingsChanged() {}
    virtual void Serialize(CArchive&) {}

    CCourse* GetCourse() const { return m_Course; }

protected:
    DWORD m_EngineState[3];
    CCourse* m_Course;
};

class CRBaseWithData : public CRBase {
public:
    CRBaseWithData(const CRBaseWithData&) = default;
    CRBaseWithData& operator=(const CRBaseWithData&) = default;
    ~CRBaseWithData() override = default;

protected:
    CRBaseWithData();

    CRData* m_RenderData;
};

// The render data shared by the render parts. Its patch lists are sized by the engine when a
// course loads; adding to a full list is refused.
class CRData : public CRBase {
public:
    CRData();
    CRData(const CRData&) = default;
    CRData& operator=(const CRData&) = default;
    ~CRData() override;

    HRESULT RestoreDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;
    void NextFrame() override;
    LONG LoadHole() override;
    LONG UnloadHole(LoadStatus* status) override;
    void SettingsChanged() override;
    void Serialize(CArchive& archive) override;
    // Lists every loaded patch as visible again (as far as the list holds them); both flags
    // report whether the visible set changed.
    virtual bool FlagVisiblePatches(bool force, bool& changed, bool& lensFlareChanged);

    // Library side: room for that many patches in each list (the lists are emptied), and the
    // patches of the loaded course.
    void InitPatchLists(int capacity);
    void SetLoadedPatches(const std::vector<PatchInfoS>& patches);

    // Each adds at the list's count and counts one more; false when the list is full.
    bool AddVisiblePatch(PatchInfoS* patch) { return Add(m_VisiblePatches, m_NumVisPatches, patch); }
    bool AddLensFlarePatch(PatchInfoS* patch) { return Add(m_LensFlarePatches, m_NumLensFlarePatches, patch); }
    bool AddOverlayPatch(PatchInfoS* patch) { return Add(m_OverlayPatches, m_NumOverlayPatches, patch); }
    bool AddLightmapPatch(PatchInfoS* patch) { return Add(m_LightmapPatches, m_NumLightmapPatches, patch); }
    bool AddUnderwaterPatch(PatchInfoS* patch) { return Add(m_UnderwaterPatches, m_NumUnderwaterPatches, patch); }
    void ResetVisPatches() { m_NumVisPatches = 0; }
    void ResetLensFlarePatches() { m_NumLensFlarePatches = 0; }
    void ResetOverlayPatches() { m_NumOverlayPatches = 0; }
    void ResetLightmapPatches() { m_NumLightmapPatches = 0; }
    PatchInfoS** GetVisPatches() { return m_VisiblePatches.data(); }
    PatchInfoS** GetOverlayPatches() { return m_OverlayPatches.data(); }
    PatchInfoS** GetLightmapPatches() { return m_LightmapPatches.data(); }
    PatchInfoS** GetUnderwaterPatches() { return m_UnderwaterPatches.data(); }
    // Entry i of a list, null outside its count.
    PatchInfoS* GetVisPatch(int i) const { return Entry(m_VisiblePatches, m_NumVisPatches, i); }
    PatchInfoS* GetLensFlarePatch(int i) const { return Entry(m_LensFlarePatches, m_NumLensFlarePatches, i); }
    PatchInfoS* GetOverlayPatch(int i) const { return Entry(m_OverlayPatches, m_NumOverlayPatches, i); }
    PatchInfoS* GetLightmapPatch(int i) const { return Entry(m_LightmapPatches, m_NumLightmapPatches, i); }
    PatchInfoS* GetUnderwaterPatch(int i) const { return Entry(m_UnderwaterPatches, m_NumUnderwaterPatches, i); }
    int GetNumVisPatches() const { return m_NumVisPatches; }
    int GetNumLoadedPatches() const { return m_NumLoadedPatches; }
    int GetNumLensFlarePatches() const { return m_NumLensFlarePatches; }
    int GetNumOverlayPatches() const { return m_NumOverlayPatches; }
    int GetNumLightmapPatches() const { return m_NumLightmapPatches; }
    int GetNumUnderwaterPatches() const { return m_NumUnderwaterPatches; }
    // The address of loaded patch i, null outside the loaded patches.
    PatchInfoS* GetLoadedPatch(int i) {
        return i >= 0 && i < m_NumLoadedPatches && static_cast<std::size_t>(i) < m_LoadedPatches.size()
                   ? &m_LoadedPatches[static_cast<std::size_t>(i)]
                   : nullptr;
    }
    void GetLoadedDims(CVector3& minimum, CVector3& maximum) const {
        minimum = m_LoadedMin;
        maximum = m_LoadedMax;
    }

    bool IsSelfShadowing() const { return m_SelfShadowing; }
    IDirect3DVertexDeclaration9* GetTerrainVertDecl() const { return m_TerrainVertDecl; }
    float GetPatchClip() const { return m_PatchClip; }
    void SetPatchClip(float clip) { m_PatchClip = clip; }

    // The queries issued minus those answered.
    int GetOcclusionQueryCount() const {
        return static_cast<int>(static_cast<DWORD>(m_OcclusionQueries) - static_cast<DWORD>(m_OcclusionAnswers));
    }
    bool OcclusionQuerySupported() const { return GetOcclusionQueryCount() > 0; }
    bool MovedThisFrame() const { return m_MovedThisFrame; }
    bool IsFirstStillFrame() const { return m_Still && !m_MovedThisFrame; }
    void EnableOcclusionQuery() { m_OcclusionQuery = true; }
    void DisableOcclusionQuery() { m_OcclusionQuery = false; }
    bool IsOcclusionQueryEnabled() const { return m_OcclusionQuery; }

    float GetSunIntensity() const { return m_SunIntensity; }
    void SetSunIntensity(float value) { m_SunIntensity = value; }
    float GetSunDirectionFactor() const { return m_SunDirectionFactor; }
    void SetSunDirectionFactor(float value) { m_SunDirectionFactor = value; }
    void SetExposureFactor(float value) { m_ExposureFactor = value; }
    float GetSunSetFactor() const { return m_SunSetFactor; }
    float GetCourseMinY() const { return m_CourseMinY; }
    void CameraSnapped() { m_CameraSnapped = true; }

    CachableTextureC* GetNormalizeMap() { return &m_NormalizeMap; }
    const CMatrix4& GetCubeMapMatrix() const { return m_CubeMapMatrix; }
    void SetCubeMapMatrix(const CMatrix4& matrix) { m_CubeMapMatrix = matrix; }
    EffectGroup* GetSimpleEffect() { return &m_SimpleEffect; }
    EffectGroup* GetFiltersEffect() { return &m_FiltersEffect; }
    const char* Get4FilterTechnique11() const { return m_4FilterTechnique11; }
    const char* Get4FilterTechnique20() const { return m_4FilterTechnique20; }
    const char* Get4x4FilterTechnique() const { return m_4x4FilterTechnique; }
    const char* Get8x8FilterTechnique() const { return m_8x8FilterTechnique; }

    bool UseCloudShadows() const { return m_UseCloudShadows; }
    void UseCloudShadows(bool on) { m_UseCloudShadows = on; }
    float GetCloudShadowFactor() const { return m_CloudShadowFactor; }
    void SetCloudShadowFactor(float value) { m_CloudShadowFactor = value; }
    float GetCloudShadowBaseFactor() const { return m_CloudShadowBaseFactor; }
    void SetCloudShadowBaseFactor(float value) { m_CloudShadowBaseFactor = value; }

    // The engine's course pictures and the hole's extent over its loaded patches.
    CachableTextureC* GetCourseBmp(unsigned short hole, int kind);
    void ComputeLoadedHoleDimensions(CVector3& minimum, CVector3& maximum, int hole);
    // False for a missing picture file; the picture is then left as it was.
    bool ReloadCourseBmp(int hole, const char* path);
    bool ReloadCourseLowResBmp(int hole, const char* path);

protected:
    friend class CRManager;
    static bool Add(std::vector<PatchInfoS*>& list, int& count, PatchInfoS* patch) {
        if (count < 0 || static_cast<std::size_t>(count) >= list.size())
            return false;
        list[static_cast<std::size_t>(count++)] = patch;
        return true;
    }
    static PatchInfoS* Entry(const std::vector<PatchInfoS*>& list, int count, int i) {
        return i >= 0 && i < count && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)]
                                                                                 : nullptr;
    }

    std::vector<PatchInfoS*> m_VisiblePatches; // each list's size is its capacity
    std::vector<PatchInfoS*> m_LensFlarePatches;
    std::vector<PatchInfoS*> m_OverlayPatches;
    std::vector<PatchInfoS*> m_LightmapPatches;
    std::vector<PatchInfoS*> m_UnderwaterPatches;
    std::vector<PatchInfoS> m_LoadedPatches;
    bool m_SelfShadowing = false;
    IDirect3DVertexDeclaration9* m_TerrainVertDecl = nullptr;
    DWORD m_Words1[3] = {};
    std::list<PatchInfoS*> m_List1;
    std::list<PatchInfoS*> m_List2;
    DWORD m_Word2 = 0;
    int m_NumVisPatches = 0;
    int m_NumLoadedPatches = 0;
    int m_NumLensFlarePatches = 0;
    int m_NumOverlayPatches = 0;
    int m_NumLightmapPatches = 0;
    int m_NumUnderwaterPatches = 0;
    DWORD m_Word3 = 0;
    float m_PatchClip = 0.0f;
    CVector3 m_LoadedMin = CVector3(0, 0, 0);
    CVector3 m_LoadedMax = CVector3(0, 0, 0);
    DWORD m_Words4[9] = {};
    DWORD m_Block1[1024] = {};
    DWORD m_Word5 = 0;
    int m_OcclusionQueries = 0;
    bool m_Still = false;
    bool m_MovedThisFrame = false;
    bool m_OcclusionQuery = true;
    int m_OcclusionAnswers = 0;
    DWORD m_Block2[16] = {};
    float m_SunIntensity = 1.0f;
    float m_SunDirectionFactor = 1.0f;
    float m_ExposureFactor = 1.0f;
    float m_SunSetFactor = 0.0f;
    float m_CourseMinY = 0.0f;
    DWORD m_Words6[7] = {};
    BYTE m_Bytes7[2] = {};
    DWORD m_Words8[3] = {};
    bool m_CameraSnapped = false;
    DWORD m_Words9[5] = {};
    CachableTextureC m_NormalizeMap;
    CMatrix4 m_CubeMapMatrix;
    EffectGroup m_SimpleEffect;
    EffectGroup m_FiltersEffect;
    EffectGroup m_ThirdEffect;
    const char* m_4FilterTechnique11 = nullptr;
    const char* m_4FilterTechnique20 = nullptr;
    DWORD m_Words10[2] = {};
    const char* m_4x4FilterTechnique = nullptr;
    const char* m_8x8FilterTechnique = nullptr;
    DWORD m_Words11[3] = {};
    DWORD m_Block3[8] = {};
    DWORD m_Block4[12] = {};
    DWORD m_Word12 = 0;
    std::list<PatchInfoS*> m_List3;
    bool m_UseCloudShadows = false;
    float m_CloudShadowFactor = 0.0f;
    float m_CloudShadowBaseFactor = 0.0f;
};

// The water of the reflections part.
class ShaderWater {
public:
    virtual ~ShaderWater() = default;
};

// The parts whose inner pointers the render manager hands out.
class CRSkydome : public CRBaseWithData {
public:
    CRSkydome() = default;
    ProceduralClouds* GetProcClouds() const { return m_ProcClouds; }
    void SetProcClouds(ProceduralClouds* clouds) { m_ProcClouds = clouds; }

private:
    ProceduralClouds* m_ProcClouds = nullptr;
};

class CRRain : public CRBaseWithData {
public:
    CRRain() = default;
    RainSystem* GetRainSystem() const { return m_RainSystem; }
    void SetRainSystem(RainSystem* rain) { m_RainSystem = rain; }

private:
    RainSystem* m_RainSystem = nullptr;
};

class CRReflections : public CRBaseWithData {
public:
    CRReflections() = default;
    ~CRReflections() override { delete m_Water; }
    // The water is owned: a copy would free it twice.
    CRReflections(const CRReflections&) = delete;
    CRReflections& operator=(const CRReflections&) = delete;

    ShaderWater* GetWater() const { return m_Water; }
    // Takes the water (the old one is deleted).
    void SetWater(ShaderWater* water) {
        if (water != m_Water)
            delete m_Water;
        m_Water = water;
    }
    void FreeWater() {
        delete m_Water;
        m_Water = nullptr;
    }

private:
    ShaderWater* m_Water = nullptr;
};

class CRManager : public CRBase {
public:
    CRManager();
    CRManager(const CRManager&) = default;
    CRManager& operator=(const CRManager&) = default;
    ~CRManager() override;

    HRESULT RestoreDeviceObjects() override;
    void NextFrame() override;
    LONG LoadHole() override;
    LONG UnloadHole(LoadStatus* status) override;
    void SettingsChanged() override;
    virtual bool Render(const CVector3& position, const CVector3& direction, float fieldOfView);
    virtual bool RenderData();
    virtual bool RenderWaterPolys(int pass, bool* drawn);

    // Turns the high-resolution terrain shadows on or off.
    void EnableHRTerrainShadows(bool on);
    bool HRTerrainShadowsEnabled() const { return m_HRTerrainShadows != 0; }
    // Takes up the render settings as they now stand (draw flags, cloud shadows).
    void UpdateFromIni();
    // The loaded-course value, not 0 once a course is loaded, and the ready flag, set once
    // the loaded course can be drawn (our engine loads a course whole, so both go together).
    bool IsCourseLoaded() const { return m_CourseLoaded != 0; }
    bool IsReady() const { return m_Ready; }
    // Library side: the course manager reports the course it loaded (null: none any more).
    void SetLoadedCourse(CCourse* course);

    void SetFlushSwingPlayer(CPlayer* player) { m_FlushSwingPlayer = player; }
    CRData* GetCRData() const { return m_RenderData; }
    CRTerrain* GetCRTerrain() const { return m_Terrain; }
    CRSkydome* GetCRSkydome() const { return m_Skydome; }
    CRReflections* GetCRReflections() const { return m_Reflections; }
    CRVegetation* GetCRVegetation() const { return m_Vegetation; }
    CRShadowMap* GetCRShadowMap() const { return m_ShadowMap; }
    CRNormalMap* GetCRNormalMap() const { return m_NormalMap; }
    LensFlare* GetLensFlare() const { return m_LensFlare; }
    CRPanorama* GetCRPan() const { return m_Panorama; }
    CRRain* GetCRRain() const { return m_Rain; }
    StencilReflector* GetStencilReflector() const { return m_StencilReflector; }

    bool DrawTerrain() const { return m_DrawTerrain; }
    void DrawTerrain(bool on) { m_DrawTerrain = on; }
    bool DrawVegetation() const { return m_DrawVegetation; }
    void DrawVegetation(bool on) { m_DrawVegetation = on; }
    bool DrawSkydome() const { return m_DrawSkydome; }
    void DrawSkydome(bool on) { m_DrawSkydome = on; }
    bool DrawPan() const { return m_DrawPan; }
    void DrawPan(bool on) { m_DrawPan = on; }
    bool DrawReflections() const { return m_DrawReflections; }
    void DrawReflections(bool on) { m_DrawReflections = on; }
    bool DrawRain() const { return m_DrawRain; }
    void DrawRain(bool on) { m_DrawRain = on; }
    bool DrawShadowmap() const { return m_DrawShadowmap; }
    void DrawShadowmap(bool on) { m_DrawShadowmap = on; }
    bool DrawNormalMap() const { return m_DrawNormalMap; }
    void DrawNormalMap(bool on) { m_DrawNormalMap = on; }
    void UpdateLightingRealTime(bool on) { m_UpdateLightingRealTime = on; }
    void ForceLightingUpdate() { m_ForceLightingUpdate = true; }

    CCourse* GetCourse() const { return CRBase::GetCourse(); }
    void SetCourseMinY(float y) {
        if (m_RenderData)
            m_RenderData->m_CourseMinY = y;
    }
    void GetLoadedDims(CVector3& minimum, CVector3& maximum) const {
        if (m_RenderData)
            m_RenderData->GetLoadedDims(minimum, maximum);
    }
    CachableTextureC* GetCourseBmp(unsigned short hole, int kind) {
        return m_RenderData ? m_RenderData->GetCourseBmp(hole, kind) : nullptr;
    }
    void ComputeLoadedHoleDimensions(CVector3& minimum, CVector3& maximum, int hole) {
        if (m_RenderData)
            m_RenderData->ComputeLoadedHoleDimensions(minimum, maximum, hole);
    }
    bool ReloadCourseBmp(int hole, const char* path) {
        return m_RenderData && m_RenderData->ReloadCourseBmp(hole, path);
    }
    bool ReloadCourseLowResBmp(int hole, const char* path) {
        return m_RenderData && m_RenderData->ReloadCourseLowResBmp(hole, path);
    }
    ProceduralClouds* GetProcCloudsPtr() const { return m_Skydome ? m_Skydome->GetProcClouds() : nullptr; }
    RainSystem* GetRainEffectPtr() const { return m_Rain ? m_Rain->GetRainSystem() : nullptr; }
    void FreeShaderWater() {
        if (m_Reflections)
            m_Reflections->FreeWater();
    }

protected:
    BYTE m_HRTerrainShadows = 0;
    CPlayer* m_FlushSwingPlayer = nullptr;
    CRData* m_RenderData = nullptr;
    CRTerrain* m_Terrain = nullptr;
    CRSkydome* m_Skydome = nullptr;
    CRReflections* m_Reflections = nullptr;
    CRVegetation* m_Vegetation = nullptr;
    CRShadowMap* m_ShadowMap = nullptr;
    CRNormalMap* m_NormalMap = nullptr;
    DWORD m_CourseLoaded = 0;
    LensFlare* m_LensFlare = nullptr;
    BYTE m_Bytes3[2] = {};
    CRPanorama* m_Panorama = nullptr;
    CRRain* m_Rain = nullptr;
    DWORD m_Word4 = 0;
    BYTE m_Bytes5[2] = {};
    StencilReflector* m_StencilReflector = nullptr;
    bool m_DrawTerrain = true;
    bool m_DrawVegetation = true;
    bool m_DrawSkydome = true;
    bool m_DrawPan = true;
    bool m_DrawReflections = true;
    bool m_DrawRain = true;
    bool m_DrawShadowmap = true;
    bool m_DrawNormalMap = true;
    bool m_Ready = false;
    bool m_UpdateLightingRealTime = false;
    bool m_ForceLightingUpdate = false;
    BYTE m_Byte7 = 0;
};

// The engine's course renderer, used as a render manager.
class CourseRender : public CRManager {
public:
    CourseRender();
    CourseRender(const CourseRender&) = delete;
    CourseRender& operator=(const CourseRender&) = delete;
    ~CourseRender() override;
};

// The engine's one course renderer and its shared render data, made on first use.
CourseRender* GetCourseRender();
CRData* GetCRDataPtr();
// Library side: frees the course renderer and its render data (the next use makes new ones).
void DeleteCourseRender();
