// The loaded course: its holes answer the ground height, the par and the slope of the round.
#include "interfaces/Course.h"

#include <algorithm>
#include <cmath>

#include "interfaces/CourseLifeManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/WavingFlag.h"
#include "libs/engine/HoleScene.h"
#include "libs/engine/SwingModel.h"

namespace {

// Every point of a hole whose height the course file gives.
template <typename Visit>
void ForEachPoint(const CCourseHole& hole, Visit visit) {
    for (const CourseTee& tee : hole.Tees)
        visit(tee.Position);
    visit(hole.GreenCentre);
    for (const APosition& pin : hole.Pins)
        visit(pin);
    for (const APosition& point : hole.Fairway)
        visit(point);
    for (const CourseHazard& hazard : hole.Hazards)
        visit(hazard.Centre);
}

// Expected length of a hole per stroke of par, in yards.
constexpr float YardsPerParStroke = 90.0f;

// The game settings of a course that was not loaded for a game.
CGameSettings* UnsetGameSettings() {
    static CGameSettings settings;
    return &settings;
}

} // namespace

CCourse::CCourse() : m_WavingFlag(std::make_unique<WavingFlag2>()) {
    m_Settings = UnsetGameSettings();
    // Every texture stands for itself until the course data remaps it.
    for (int i = 0; i < NumTextureRemaps; ++i)
        m_TextureRemap[i] = static_cast<short>(i);
}

CCourse::~CCourse() { engine::ForgetCourseScene(this); }

void CCourse::SetCourseLifeManager(CourseLifeManager* manager) {
    if (manager != m_CourseLifeManager.get())
        m_CourseLifeManager.reset(manager);
}

const _GUID& CCourse::GetGuid() {
    return m_Info ? m_Info->GetGuid() : GetCourseGUID();
}

void CCourse::MakeGroundPoints() {
    m_GroundX.clear();
    m_GroundZ.clear();
    m_GroundY.clear();
    for (const CCourseHole& hole : m_Holes)
        ForEachPoint(hole, [&](const APosition& p) {
            m_GroundX.push_back(p.x);
            m_GroundZ.push_back(p.z);
            m_GroundY.push_back(p.y);
        });
    m_GroundHoles = m_Holes.data();
    m_GroundHoleCount = m_Holes.size();
}

float CCourse::GetTerrainHeight(float x, float z, DWORD, FlagOp, DWORD, TerrainHeightInfo*, tagPatch::PatchLayerInfoS*) {
    if (m_GroundHoles != m_Holes.data() || m_GroundHoleCount != m_Holes.size())
        MakeGroundPoints();
    if (!std::isfinite(x) || !std::isfinite(z))
        return 0.0f;
    // Inverse-square weights over flat arrays: the ground is asked for at every point of
    // every flight and roll.
    const std::size_t count = m_GroundX.size();
    const float* px = m_GroundX.data();
    const float* pz = m_GroundZ.data();
    const float* py = m_GroundY.data();
    float weighted = 0.0f, weights = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float dx = px[i] - x, dz = pz[i] - z;
        const float d2 = dx * dx + dz * dz;
        if (d2 < 1e-6f)
            return py[i] + engine::GroundRelief(m_Holes, x, z);
        const float w = 1.0f / d2;
        weighted += py[i] * w;
        weights += w;
    }
    const float base = weights > 0.0f ? weighted / weights : 0.0f;
    return base + engine::GroundRelief(m_Holes, x, z);
}

void CCourse::MakeGameWorldPosition(APosition&) {}

namespace {

// The holes a game plays: its first to last hole when they make sense, else all 18.
void PlayedHoles(const CGameSettings* settings, int& first, int& last) {
    first = 1;
    last = COURSE_HOLE_COUNT;
    if (!settings)
        return;
    const int f = settings->FirstHoleNumber(), l = settings->LastHoleNumber();
    if (f >= 1 && l <= COURSE_HOLE_COUNT && f <= l) {
        first = f;
        last = l;
    }
}

} // namespace

float CCourse::GetEffectiveCoursePar() {
    int first, last;
    PlayedHoles(m_Settings, first, last);
    int par = 0;
    for (int n = first; n <= last; ++n)
        if (const CCourseHole* hole = GetHoleLayout(n))
            par += hole->Par;
    return static_cast<float>(par);
}

float CCourse::GetCourseScoreVelocity() {
    int first, last;
    PlayedHoles(m_Settings, first, last);
    const int tee = m_Settings ? static_cast<int>(m_Settings->Tee()) : 3;
    int par = 0;
    double yards = 0.0;
    for (int n = first; n <= last; ++n)
        if (const CCourseHole* hole = GetHoleLayout(n)) {
            par += hole->Par;
            yards += hole->TotalYards(tee);
        }
    if (par == 0)
        return 113.0f;
    const double slope = 113.0 + (yards - YardsPerParStroke * par) / 20.0;
    return static_cast<float>(std::clamp(slope, 55.0, 155.0));
}

void CCourse::SetupTerrainGrass() { m_GrassSetUp = true; }

// Our ground has no grass grids of its own; they are rebuilt with the grass.
void CCourse::InitializeGrassGrids() { ++m_GrassGridBuilds; }

void CCourse::DestroyTerrainGrass() { m_GrassSetUp = false; }

const CCourseHole* CCourse::GetHoleLayout(int number) const {
    if (number < 1 || number > static_cast<int>(m_Holes.size()))
        return nullptr;
    return &m_Holes[static_cast<std::size_t>(number - 1)];
}

CompositeCourse::CompositeCourse() = default;

CompositeCourse::~CompositeCourse() = default;
