// The loaded course: its holes answer the ground height, the par and the slope of the round.
#include "interfaces/Course.h"

#include <algorithm>
#include <cmath>

#include "interfaces/CourseLifeManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/WavingFlag.h"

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

CCourse::~CCourse() = default;

void CCourse::SetCourseLifeManager(CourseLifeManager* manager) {
    if (manager != m_CourseLifeManager.get())
        m_CourseLifeManager.reset(manager);
}

const _GUID& CCourse::GetGuid() {
    return m_Info ? m_Info->GetGuid() : GetCourseGUID();
}

float CCourse::GetTerrainHeight(float x, float z, DWORD, FlagOp, DWORD, TerrainHeightInfo*, tagPatch::PatchLayerInfoS*) {
    double weighted = 0.0, weights = 0.0;
    bool exact = false;
    float exactHeight = 0.0f;
    for (const CCourseHole& hole : m_Holes)
        ForEachPoint(hole, [&](const APosition& p) {
            if (exact)
                return;
            const double dx = static_cast<double>(p.x) - x, dz = static_cast<double>(p.z) - z;
            const double d2 = dx * dx + dz * dz;
            if (d2 < 1e-6) {
                exact = true;
                exactHeight = p.y;
                return;
            }
            weighted += p.y / d2;
            weights += 1.0 / d2;
        });
    if (exact)
        return exactHeight;
    return weights > 0.0 ? static_cast<float>(weighted / weights) : 0.0f;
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
