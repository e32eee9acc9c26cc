// The course renderer as the program reaches it: one renderer, its switches, and the render
// settings taken up again.
#include <gtest/gtest.h>

#include "interfaces/GolfKernel.h"
#include "interfaces/RManager.h"
#include "interfaces/RenderSettings.h"

namespace {

// Exercises the course renderer both through the shared GetCourseRender instance and through a
// locally built manager, covering its switches, its patch queries and its release of shader water.
// The fixture deletes the shared renderer after each test, so that flags and patches set by one
// test do not reach the next. Settings travel from a live kernel into the renderer only when
// UpdateFromIni is called, which is why the tests change the settings first and read the flags
// afterwards.
class CourseRenderTest : public testing::Test {
protected:
    void TearDown() override { DeleteCourseRender(); }
};

// Counts its live instances in an int owned by the test, so a deletion can still be observed once
// the object is gone. That int must outlive each part.
class WaterPart : public ShaderWater {
public:
    explicit WaterPart(int& live) : m_Live(live) { ++m_Live; }
    ~WaterPart() override { --m_Live; }

private:
    int& m_Live;
};

// Points the manager's part pointers at its own members, so a test can reach the reflections part
// that FreeShaderWater works on.
class TestCourseRender : public CRManager {
public:
    TestCourseRender() {
        m_Reflections = &m_OwnReflections;
        m_Skydome = &m_OwnSkydome;
    }
    CRReflections m_OwnReflections;
    CRSkydome m_OwnSkydome;
};

} // namespace

TEST_F(CourseRenderTest, OneRendererWithSharedRenderData) {
    CourseRender* render = GetCourseRender();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(GetCourseRender(), render);
    ASSERT_NE(render->GetCRData(), nullptr);
    EXPECT_EQ(render->GetCRData(), GetCRDataPtr());
    // Parts the engine has not made are null, and so is what they would hand out.
    EXPECT_EQ(render->GetProcCloudsPtr(), nullptr);
    EXPECT_EQ(render->GetRainEffectPtr(), nullptr);
    // Must also return normally on a renderer whose parts have not been made.
    render->FreeShaderWater();
}

TEST_F(CourseRenderTest, TerrainShadowsAndOcclusionSwitches) {
    CRManager* render = GetCourseRender();
    EXPECT_FALSE(render->HRTerrainShadowsEnabled());
    render->EnableHRTerrainShadows(true);
    EXPECT_TRUE(render->HRTerrainShadowsEnabled());
    render->EnableHRTerrainShadows(false);
    EXPECT_FALSE(render->HRTerrainShadowsEnabled());

    // Occlusion queries start enabled, unlike the terrain shadows above. The switch is set through
    // the renderer's data and read through GetCRDataPtr, so both have to reach the same object.
    EXPECT_TRUE(render->GetCRData()->IsOcclusionQueryEnabled());
    render->GetCRData()->DisableOcclusionQuery();
    EXPECT_FALSE(GetCRDataPtr()->IsOcclusionQueryEnabled());
    render->GetCRData()->EnableOcclusionQuery();
    EXPECT_TRUE(GetCRDataPtr()->IsOcclusionQueryEnabled());
}

TEST_F(CourseRenderTest, UpdateFromIniTakesUpTheRenderSettings) {
    // The kernel must exist before UpdateFromIni, since the settings come from it.
    CGolfKernel kernel;
    CRenderSettings& settings = *kernel.RenderSettings();
    CRManager* render = GetCourseRender();

    settings.ShowReflections(false);
    settings.CloudShadows(true);
    render->UpdateFromIni();
    EXPECT_FALSE(render->DrawReflections());
    EXPECT_TRUE(render->GetCRData()->UseCloudShadows());

    // Both settings flip in opposite directions, so a flag that stuck or two that were swapped
    // would show.
    settings.ShowReflections(true);
    settings.CloudShadows(false);
    render->UpdateFromIni();
    EXPECT_TRUE(render->DrawReflections());
    EXPECT_FALSE(render->GetCRData()->UseCloudShadows());
}

TEST_F(CourseRenderTest, UpdateFromIniWithoutAKernelKeepsTheFlags) {
    CRManager* render = GetCourseRender();
    render->DrawReflections(false);
    render->UpdateFromIni();
    EXPECT_FALSE(render->DrawReflections());
}

TEST_F(CourseRenderTest, HoleDimensionsAndForwardsThroughTheManager) {
    CRManager* render = GetCourseRender();
    PatchInfoS first;
    first.Hole = 1;
    first.Min = CVector3(0, -5, 0);
    first.Max = CVector3(10, 5, 10);
    PatchInfoS second = first;
    second.Min = CVector3(-20, 0, 4);
    second.Max = CVector3(2, 8, 6);
    PatchInfoS other = first;
    other.Hole = 2;
    other.Max = CVector3(500, 500, 500);
    render->GetCRData()->InitPatchLists(8);
    render->GetCRData()->SetLoadedPatches({first, second, other});

    CVector3 minimum, maximum;
    // The box is the union of both hole 1 patches: x runs from min(0, -20) = -20 to max(10, 2) =
    // 10, y from min(-5, 0) = -5 to max(5, 8) = 8. The 500 of hole 2 must stay out.
    render->ComputeLoadedHoleDimensions(minimum, maximum, 1);
    EXPECT_EQ(minimum.x, -20.0f);
    EXPECT_EQ(minimum.y, -5.0f);
    EXPECT_EQ(maximum.x, 10.0f);
    EXPECT_EQ(maximum.y, 8.0f);
    render->GetLoadedDims(minimum, maximum);
    EXPECT_EQ(maximum.x, 500.0f);
    // No loaded patch belongs to hole 9, so the box is reset instead of keeping the 500 from the
    // call before.
    render->ComputeLoadedHoleDimensions(minimum, maximum, 9);
    EXPECT_EQ(maximum.x, 0.0f);

    render->SetCourseMinY(-12.5f);
    EXPECT_EQ(render->GetCRData()->GetCourseMinY(), -12.5f);
    EXPECT_FALSE(render->ReloadCourseBmp(1, nullptr));
    EXPECT_FALSE(render->ReloadCourseLowResBmp(1, "data\\no such picture.dds"));

    bool changed = false, lensFlare = true;
    EXPECT_TRUE(render->GetCRData()->FlagVisiblePatches(false, changed, lensFlare));
    EXPECT_TRUE(changed);
    EXPECT_EQ(render->GetCRData()->GetNumVisPatches(), 3);
    // The index counts from 0, so entry 2 is the third patch handed in, the one of hole 2.
    EXPECT_EQ(render->GetCRData()->GetVisPatch(2)->Hole, 2);
}

TEST_F(CourseRenderTest, ShaderWaterIsFreedOnce) {
    int live = 0;
    TestCourseRender render;
    render.m_OwnReflections.SetWater(new WaterPart(live));
    EXPECT_EQ(live, 1);
    render.FreeShaderWater();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(render.m_OwnReflections.GetWater(), nullptr);
    // A second call must find the pointer cleared, or the same part would be deleted twice.
    render.FreeShaderWater();
    EXPECT_EQ(render.GetProcCloudsPtr(), nullptr);
}
