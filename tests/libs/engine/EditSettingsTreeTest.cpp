// The engine's tree of editable settings: its sections and items over the live render and
// machine settings, callbacks that apply a change, saving where the settings live, and the
// script responses the developer console fires.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/CameraManager.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/EditorSection.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Position.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/ScriptCommand.h"

namespace {

std::filesystem::path EditSettingsDir() { return vxtest::HomeDir() / "Settings"; }

EditorSection* FindSection(EditorSection* section, const std::string& name) {
    for (int i = 0; section && i < section->GetNumChildren(); ++i)
        if (section->GetChild(i)->GetName() == name)
            return section->GetChild(i);
    return nullptr;
}

EditorItem* FindItem(EditorSection* section, const std::string& name) {
    for (int i = 0; section && i < section->GetNumItems(); ++i)
        if (section->GetItem(i)->Name == name)
            return section->GetItem(i);
    return nullptr;
}

class EditSettingsTree : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove_all(EditSettingsDir()); }
    void TearDown() override { std::filesystem::remove_all(EditSettingsDir()); }

    CGolfKernel kernel;
    CRenderSettings& Render() { return *kernel.RenderSettings(); }
    CMachineSettings& Machine() { return *kernel.MachineSettings(); }
    EditorSection* Root() { return EditSettingsCommand().GetRoot(); }
};

TEST_F(EditSettingsTree, SectionsAndItemsCoverTheRenderAndMachineSettings) {
    EditorSection* root = Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetParent(), nullptr);
    EditorSection* render = FindSection(root, "Render");
    EditorSection* machine = FindSection(root, "Machine");
    ASSERT_NE(render, nullptr);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(render->GetParent(), root);
    EditorSection* sound = FindSection(machine, "Sound");
    EditorSection* screen = FindSection(machine, "On-screen");
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(sound->GetParent(), machine);

    // Every item with a value points at a value of its type, with a usable range and a callback.
    struct Expected {
        EditorSection* Section;
        const char* Name;
        int Type;
        int Kind;
    };
    const Expected expected[] = {
        {render, "Target frame rate", EditorValue_UInt, EditorControl_Slider},
        {render, "Settings level", EditorValue_UInt, EditorControl_Slider},
        {render, "Tree distance 2", EditorValue_UInt, EditorControl_Slider},
        {render, "Grass detail", EditorValue_Float, EditorControl_Slider},
        {render, "Course life density", EditorValue_Float, EditorControl_Slider},
        {render, "Gallery density", EditorValue_Float, EditorControl_Slider},
        {render, "Visible golfers", EditorValue_UInt, EditorControl_Slider},
        {render, "Moving golfers", EditorValue_UInt, EditorControl_Slider},
        {render, "Dynamic cameras", EditorValue_Bool, EditorControl_CheckBox},
        {render, "Camera script type", EditorValue_Int, EditorControl_Slider},
        {render, "Refresh course", EditorValue_Bool, EditorControl_Button},
        {sound, "Music volume", EditorValue_Int, EditorControl_Slider},
        {sound, "Apply sound", EditorValue_Bool, EditorControl_Button},
        {screen, "Mini score", EditorValue_Bool, EditorControl_CheckBox},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.Name);
        EditorItem* item = FindItem(e.Section, e.Name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ValueType, e.Type);
        EXPECT_EQ(item->ControlKind, e.Kind);
        EXPECT_TRUE(static_cast<bool>(item->Callback));
        EXPECT_EQ(item->Value == nullptr, e.Kind == EditorControl_Button);
        if (e.Kind != EditorControl_Button) {
            EXPECT_LT(item->Minimum, item->Maximum);
        }
    }
}

// The tree shows the settings as they are when it is asked for, and a callback puts the item's
// value into the settings, held within the item's range.
TEST_F(EditSettingsTree, ValuesFollowTheSettingsAndCallbacksApplyThem) {
    Render().SetTargetFrameRate(24);
    Machine().MusicVolume(35);
    Render().GrassDetail(0.4f);
    EditorSection* root = Root();
    EditorItem* rate = FindItem(FindSection(root, "Render"), "Target frame rate");
    EditorItem* grass = FindItem(FindSection(root, "Render"), "Grass detail");
    EditorItem* music = FindItem(FindSection(FindSection(root, "Machine"), "Sound"), "Music volume");
    EditorItem* dynamic = FindItem(FindSection(root, "Render"), "Dynamic cameras");
    ASSERT_TRUE(rate && grass && music && dynamic);
    EXPECT_EQ(*static_cast<std::uint32_t*>(rate->Value), 24u);
    EXPECT_FLOAT_EQ(*static_cast<float*>(grass->Value), 0.4f);
    EXPECT_EQ(*static_cast<std::int32_t*>(music->Value), 35);

    *static_cast<std::uint32_t*>(rate->Value) = 45;
    rate->Callback(*rate);
    EXPECT_EQ(Render().TargetFrameRate(), 45u);
    *static_cast<std::int32_t*>(music->Value) = 500; // outside 0..100
    music->Callback(*music);
    EXPECT_EQ(Machine().MusicVolume(), 100);
    *static_cast<float*>(grass->Value) = NAN;
    grass->Callback(*grass);
    EXPECT_FLOAT_EQ(Render().GrassDetail(), 0.0f);
    const bool wasDynamic = Render().DynamicCameras();
    *static_cast<bool*>(dynamic->Value) = !wasDynamic;
    dynamic->Callback(*dynamic);
    EXPECT_EQ(Render().DynamicCameras(), !wasDynamic);

    // Asked again, the tree reads what the settings hold now.
    Render().SetTargetFrameRate(20);
    EXPECT_EQ(Root(), root);
    EXPECT_EQ(*static_cast<std::uint32_t*>(rate->Value), 20u);
}

TEST_F(EditSettingsTree, TheCameraScriptTypeReloadsALoadedCameraScript) {
    ScriptCommand script;
    ASSERT_EQ(script.LoadFromFile("AutoCamera", nullptr), 1);
    EditorItem* type = FindItem(FindSection(Root(), "Render"), "Camera script type");
    ASSERT_NE(type, nullptr);
    *static_cast<std::int32_t*>(type->Value) = 2;
    type->Callback(*type);
    EXPECT_EQ(static_cast<int>(Render().CameraScriptType()), 2);
    EXPECT_EQ(kernel.ScriptManager()->GetCameraScript(), "SnapCamera");
}

TEST_F(EditSettingsTree, SaveWritesBothSettingsFilesAndTheyReadBack) {
    CEditSettingsManager* manager = kernel.EditSettingsManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->Save("elsewhere.ini", true)) << "a file name is no place of ours";
    EXPECT_FALSE(std::filesystem::exists(EditSettingsDir() / "RenderSettings.dat"));

    Render().SetTargetFrameRate(50);
    Machine().CrowdVolume(12);
    ASSERT_TRUE(manager->Save(nullptr, true));
    CRenderSettings render;
    CMachineSettings machine;
    ASSERT_TRUE(render.LoadFromRegistry());
    ASSERT_TRUE(machine.LoadFromRegistry());
    EXPECT_EQ(render.TargetFrameRate(), 50u);
    EXPECT_EQ(machine.CrowdVolume(), 12);

    // A folder where the file should be: nothing written, and the save says so.
    std::filesystem::remove(EditSettingsDir() / "MachineSettings.dat");
    std::filesystem::create_directories(EditSettingsDir() / "MachineSettings.dat" / "x");
    EXPECT_FALSE(manager->Save(nullptr, true));
}

// The grid option saved on one run governs the grid from the start of the next, before the
// options are opened; a value past the list's last line reads as "Automatic".
TEST_F(EditSettingsTree, TheSavedGridOptionGovernsTheGridFromTheStart) {
    struct Case {
        int Stored;
        GridShowE State;
        bool OnGreen, OnFairway;
    };
    const Case cases[] = {
        {GridShow_Never, GridShow_Never, false, false},   {GridShow_OnGreen, GridShow_OnGreen, true, false},
        {GridShow_Always, GridShow_Always, true, true},   {GridShow_Auto, GridShow_Auto, true, false},
        {9, GridShow_Auto, true, false},
    };
    Position green, fairway;
    green.SetAttributes(Lie_OnGreen);
    fairway.SetAttributes(Lie_InFairway);
    ColoredGrid::ResetToggle();
    ColoredGrid::SetVisible(true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        Machine().ShowGrid(static_cast<GridShowE>(c.Stored));
        ASSERT_TRUE(Machine().SaveToRegistry());
        ColoredGrid::SetShowState(GridShow_OnGreen == c.State ? GridShow_Never : GridShow_OnGreen);
        CMachineSettings next;
        ASSERT_TRUE(next.LoadFromRegistry());
        EXPECT_EQ(next.ShowGrid(), c.State);
        EXPECT_EQ(ColoredGrid::GetShowState(), c.State);
        EXPECT_EQ(ColoredGrid::IsShown(green), c.OnGreen);
        EXPECT_EQ(ColoredGrid::IsShown(fairway), c.OnFairway);
    }
    ColoredGrid::SetShowState(GridShow_OnGreen);
    ColoredGrid::SetVisible(false, false);
}

// A fired response is recorded with the script and response; a camera script's response is its
// view, which the main camera takes.
TEST_F(EditSettingsTree, AResponseFiresWithItsScriptAndACameraScriptMovesTheCamera) {
    CScriptManager* scripts = kernel.ScriptManager();
    ScriptCommand loader;
    loader.LoadFromFile("basic", nullptr);     // script 0
    loader.LoadFromFile("AutoCamera", nullptr); // script 1
    scripts->ClearEvents();

    ScriptCommand fire;
    fire.Select(0);
    fire.SelectResponse(5);
    fire.ResponseInvoke();
    ASSERT_EQ(scripts->GetEvents().size(), 1u);
    EXPECT_EQ(scripts->GetEvents()[0].Situation, "ResponseInvoke");
    EXPECT_EQ(scripts->GetEvents()[0].Script, 0);
    EXPECT_EQ(scripts->GetEvents()[0].Argument, 5);
    EXPECT_EQ(scripts->LastResponse(), 5);

    CCameraCommand cameras;
    ASSERT_TRUE(cameras.Create(nullptr));
    Camera* camera = kernel.CameraManager()->GetCamera(0);
    ASSERT_NE(camera, nullptr);
    fire.Select(1);
    fire.SelectResponse(6); // AutoCamera's seventh view: the end of the hole, at the pin
    fire.ResponseInvoke();
    EXPECT_EQ(camera->GetAttachType(), CameraObject_Pin);

    // A script id past the loaded scripts and a negative one only record.
    for (int id : {12, -3}) {
        fire.Select(id);
        fire.ResponseInvoke();
        EXPECT_EQ(scripts->GetEvents().back().Script, static_cast<int>(static_cast<DWORD>(id)));
    }
}

} // namespace
