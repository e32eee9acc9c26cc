// The engine's render parts: nothing is drawn here; the course renderer keeps its switches and
// takes up the render settings, and the render data keeps the patch lists of the loaded course.
#include "interfaces/RManager.h"

#include <algorithm>

#include "interfaces/GolfKernel.h"
#include "interfaces/RenderSettings.h"
#include "platform/Files.h"

namespace {

// Both objects are made on first request and freed together by DeleteCourseRender; everyone else
// borrows the pointers.
CRData* s_RenderData = nullptr;
CourseRender* s_CourseRender = nullptr;

} // namespace

CRBase::CRBase() : m_EngineState{}, m_Course(nullptr) {}

LONG CRBase::LoadHole() { return 0; }

// The data is the shared object, created here if nobody asked for it before, and is not owned.
CRBaseWithData::CRBaseWithData() : m_RenderData(GetCRDataPtr()) {}

CRData::CRData() = default;

CRData::~CRData() = default;

HRESULT CRData::RestoreDeviceObjects() { return S_OK; }

HRESULT CRData::InvalidateDeviceObjects() {
    // Queries in flight are lost with the device.
    m_OcclusionAnswers = m_OcclusionQueries;
    return S_OK;
}

void CRData::NextFrame() { m_CameraSnapped = false; }

LONG CRData::LoadHole() { return 0; }

// Empties the lists that point at patches, but leaves m_LoadedPatches and its bounds for
// SetLoadedPatches to replace.
LONG CRData::UnloadHole(LoadStatus*) {
    ResetVisPatches();
    ResetLensFlarePatches();
    ResetOverlayPatches();
    ResetLightmapPatches();
    m_NumUnderwaterPatches = 0;
    return 0;
}

void CRData::SettingsChanged() {}

void CRData::Serialize(CArchive&) {}

bool CRData::FlagVisiblePatches(bool, bool& changed, bool& lensFlareChanged) {
    // Taken before the reset, because the change is judged by comparing the two counts, not the
    // patches in the lists. All loaded patches are offered, with no test against the view, until a
    // list add is refused.
    const int before = m_NumVisPatches;
    ResetVisPatches();
    for (int i = 0; i < m_NumLoadedPatches; ++i)
        if (!AddVisiblePatch(GetLoadedPatch(i)))
            break;
    changed = before != m_NumVisPatches;
    lensFlareChanged = false;
    return true;
}

void CRData::InitPatchLists(int capacity) {
    // A negative capacity counts as 0. The vectors' size is the capacity, filled with null, and
    // the counters below tell how much of it is used.
    const std::size_t size = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    for (auto* list : {&m_VisiblePatches, &m_LensFlarePatches, &m_OverlayPatches, &m_LightmapPatches,
                       &m_UnderwaterPatches})
        list->assign(size, nullptr);
    m_NumVisPatches = m_NumLensFlarePatches = m_NumOverlayPatches = m_NumLightmapPatches = m_NumUnderwaterPatches = 0;
}

void CRData::SetLoadedPatches(const std::vector<PatchInfoS>& patches) {
    // The lists point into the loaded patches, which are about to move.
    InitPatchLists(static_cast<int>(m_VisiblePatches.size()));
    m_LoadedPatches = patches;
    m_NumLoadedPatches = static_cast<int>(patches.size());
    if (patches.empty()) {
        // Without patches the bounds collapse to the origin instead of keeping the last course's
        // box.
        m_LoadedMin = m_LoadedMax = CVector3(0, 0, 0);
        return;
    }
    // The box starts from a real patch, not from zero: patches spanning x 100 to 300 would
    // otherwise get a minimum of 0.
    m_LoadedMin = patches.front().Min;
    m_LoadedMax = patches.front().Max;
    for (const PatchInfoS& patch : patches) {
        m_LoadedMin.Minimize(&patch.Min);
        m_LoadedMax.Maximize(&patch.Max);
    }
}

CachableTextureC* CRData::GetCourseBmp(unsigned short, int) {
    // Course pictures are not kept by this engine.
    return nullptr;
}

void CRData::ComputeLoadedHoleDimensions(CVector3& minimum, CVector3& maximum, int hole) {
    bool any = false;
    for (int i = 0; i < m_NumLoadedPatches && static_cast<std::size_t>(i) < m_LoadedPatches.size(); ++i) {
        const PatchInfoS& patch = m_LoadedPatches[static_cast<std::size_t>(i)];
        // Grows a box over the patches of the one hole asked for. The first match sets both
        // corners, for the same reason as in SetLoadedPatches, and a hole with no patches gives a
        // zero box.
        if (patch.Hole != hole)
            continue;
        if (!any) {
            minimum = patch.Min;
            maximum = patch.Max;
            any = true;
        } else {
            minimum.Minimize(&patch.Min);
            maximum.Maximize(&patch.Max);
        }
    }
    if (!any)
        minimum = maximum = CVector3(0, 0, 0);
}

// Nothing is loaded; the answer only tells whether the path names an existing file.
bool CRData::ReloadCourseBmp(int, const char* path) { return path && *path && PathFileExists(path); }

bool CRData::ReloadCourseLowResBmp(int, const char* path) { return path && *path && PathFileExists(path); }

CRManager::CRManager() = default;

CRManager::~CRManager() = default;

HRESULT CRManager::RestoreDeviceObjects() { return S_OK; }

// A forced lighting update holds until the next frame begins, then has to be asked for again.
void CRManager::NextFrame() { m_ForceLightingUpdate = false; }

LONG CRManager::LoadHole() { return 0; }

LONG CRManager::UnloadHole(LoadStatus* status) { return m_RenderData ? m_RenderData->UnloadHole(status) : 0; }

void CRManager::SettingsChanged() {
    if (m_RenderData)
        m_RenderData->SettingsChanged();
}

bool CRManager::Render(const CVector3&, const CVector3&, float) { return true; }

bool CRManager::RenderData() { return m_RenderData != nullptr; }

bool CRManager::RenderWaterPolys(int, bool* drawn) {
    // The caller's flag is cleared so that it does not keep an older answer; the pointer may be
    // null.
    if (drawn)
        *drawn = false;
    return true;
}

void CRManager::SetLoadedCourse(CCourse* course) {
    // These three fields change together, and a null course takes the manager back to the unloaded
    // state.
    m_Course = course;
    m_CourseLoaded = course ? 1 : 0;
    m_Ready = course != nullptr;
}

void CRManager::EnableHRTerrainShadows(bool on) { m_HRTerrainShadows = on ? 1 : 0; }

void CRManager::UpdateFromIni() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CRenderSettings* settings = kernel ? kernel->RenderSettings() : nullptr;
    // With no kernel or settings the switches keep their values, but the lighting update and the
    // change notice below still go out.
    if (settings) {
        m_DrawReflections = settings->ShowReflections();
        m_DrawRain = settings->ShowRain();
        if (m_RenderData)
            m_RenderData->UseCloudShadows(settings->CloudShadows());
    }
    ForceLightingUpdate();
    SettingsChanged();
}

CourseRender::CourseRender() { m_RenderData = GetCRDataPtr(); }

CourseRender::~CourseRender() = default;

CourseRender* GetCourseRender() {
    if (!s_CourseRender)
        s_CourseRender = new CourseRender;
    return s_CourseRender;
}

CRData* GetCRDataPtr() {
    if (!s_RenderData)
        s_RenderData = new CRData;
    return s_RenderData;
}

// The renderer goes first because it holds a pointer to the data. Clearing the pointers lets the
// next request build new objects, but an m_RenderData taken earlier from GetCRDataPtr must not be
// used after this call.
void DeleteCourseRender() {
    delete s_CourseRender;
    s_CourseRender = nullptr;
    delete s_RenderData;
    s_RenderData = nullptr;
}
