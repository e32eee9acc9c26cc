#pragma once
// The loaded course as the engine holds it: a CCourse over the course library's data, or a
// CompositeCourse, a custom course whose holes come from other installed courses. The kernel's
// course manager loads them and hands out the current one (CCourseManager::GetCourse(-1)).
#include <memory>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/CompositeCourseSettings.h"
#include "interfaces/CourseDataManager.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseStatsData.h"
#include "interfaces/EngineTypes.h"
#include "interfaces/Position.h"

class CGameSettings;
class CCourseManager;
class CourseLifeManager;
class WavingFlag2;

// How a course-life flag is combined (course-life family); opaque here.
enum FlagOp : int;

class CCourse : public CourseDataManager {
public:
    // Entries of the texture remap table.
    static constexpr int NumTextureRemaps = 256;

    CCourse();
    ~CCourse() override;

    operator CourseDataManager*() { return this; }

    // Hides the course library's entry of the course data: a composite course's own entry.
    CourseInfoC* GetCourseInfo() const { return m_Info; }
    const CGameSettings& GetSettings() { return *m_Settings; }
    bool IsInCustomViewer() { return m_InCustomViewer; }
    float GetWindMagnitude() const { return m_WindMagnitude; }
    CourseStatsData* GetStatsData() { return &m_StatsData; }
    bool IsStatShared() const { return m_StatShared; }
    short* GetTextureRemapTable() { return &m_TextureRemap[0]; }
    const TerrainHeightInfo& GetTHInfo() { return m_THInfo; }
    // The course's course life, null when the course has none.
    CourseLifeManager* GetCourseLifeManager() const { return m_CourseLifeManager.get(); }
    // The waving flag on the course's pin (the course owns it; never null).
    WavingFlag2* GetWavingFlag() const { return m_WavingFlag.get(); }

    virtual bool IsComposite() { return false; }

    // Engine operations.
    const _GUID& GetGuid();
    // Height of the ground at (x, z): the heights of the holes' tees, greens, pins, fairway
    // points and hazards, weighted by the inverse square of their distance, with each green's
    // slope (CCourseHole::GreenRelief) and the fairways' undulation on top. The flags, the
    // terrain information and the layer information are not used by our simple ground.
    float GetTerrainHeight(float x, float z, DWORD lieMask, FlagOp op, DWORD renderMask, TerrainHeightInfo* info,
                           tagPatch::PatchLayerInfoS* layers);
    // Our courses are laid out in world coordinates: the position stays as it is.
    void MakeGameWorldPosition(APosition& position);
    // The slope of the holes the game plays, from the game's tee: 113 for a course of 90
    // yards per stroke of par, 1 more for every 20 yards longer, kept within 55 to 155.
    float GetCourseScoreVelocity();
    // The par of the holes the game plays.
    float GetEffectiveCoursePar();
    void SetupTerrainGrass();
    void InitializeGrassGrids();
    void DestroyTerrainGrass();

    // Engine-side: hole 1 to 18 of the course (null for any other number), and the state of
    // the terrain grass.
    const CCourseHole* GetHoleLayout(int number) const;
    bool IsGrassSetUp() const { return m_GrassSetUp; }
    // How many times the grass grids were built for this course.
    int GetGrassGridBuilds() const { return m_GrassGridBuilds; }
    // Engine-side: gives the course its course life (the course owns it; null: none).
    void SetCourseLifeManager(CourseLifeManager* manager);

protected:
    // The tee whose lengths the course statistics count.
    virtual int GetStatsTee() { return 3; }

    CourseInfoC* m_Info = nullptr;
    CGameSettings* m_Settings = nullptr;
    bool m_InCustomViewer = false;
    float m_WindMagnitude = 0.0f;
    CourseStatsData m_StatsData;
    bool m_StatShared = false;
    short m_TextureRemap[NumTextureRemaps] = {};
    TerrainHeightInfo m_THInfo;

private:
    friend class CCourseManager; // loads the course

    std::unique_ptr<CourseInfoC> m_OwnedInfo; // the catalogue entry, the course's own copy
    std::vector<CCourseHole> m_Holes;
    bool m_GrassSetUp = false;
    std::unique_ptr<WavingFlag2> m_WavingFlag;
    int m_GrassGridBuilds = 0;
    // The heights the ground passes through, one array per coordinate, made from the holes on
    // the first height asked for (and again when the holes change).
    void MakeGroundPoints();
    std::vector<float> m_GroundX, m_GroundZ, m_GroundY;
    const CCourseHole* m_GroundHoles = nullptr;
    std::size_t m_GroundHoleCount = 0;
    // Last, so that it goes before the holes its actors may refer to.
    std::unique_ptr<CourseLifeManager> m_CourseLifeManager;
};

class CompositeCourse : public CCourse {
public:
    CompositeCourse();
    ~CompositeCourse() override;

    CompositeCourseSettings& GetCompositeCourseSettings() { return m_CompositeSettings; }
    bool IsComposite() override { return true; }

protected:
    int GetStatsTee() override { return 4; }

private:
    CompositeCourseSettings m_CompositeSettings;
};
