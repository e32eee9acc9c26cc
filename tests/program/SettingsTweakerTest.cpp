// The settings tweaker hung under the level of a round started with "/QUICKSTART", as a
// developer would: Ctrl+Shift+Y shows it over the live round and fades the HUD, its buttons walk
// the engine's settings tree, a slider, a check box and an item button change the engine's
// settings, and hiding asks whether to save: No keeps the values in memory only, Yes writes
// them and a restart reads them back. The developer console's "m" in the same kind of round
// switches the golfers' motions off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/CommandPromptShell.h"
#include "app/ScreenIds.h"
#include "interfaces/Display.h"
#include "interfaces/EditorSection.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/RenderSettings.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "round/EditRenderSettingsShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/controls/ScrollBarShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

// The items of the render section, in the engine's order.
constexpr int Item_FrameRate = 0;
constexpr int Item_DynamicCameras = 10;
constexpr int Item_RefreshCourse = 12;

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SettingsTweakerTest : public ScreenTest {
protected:
    // ScreenTest's start is replaced by the quick start.
    void SetUp() override { ProgramTest::SetUp(); }

    // A watched round of one local human, started by "/QUICKSTART"; its level once the camera
    // is there.
    GameLevelShell* QuickStartRound() {
        if (!Start("/QUICKSTART"))
            return nullptr;
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}});
        if (!RunUntil([&] { return Took(Screen_Pairings); }))
            return nullptr;
        if (!RunUntil([&] { return Took(Screen_BeginRound); }, 20))
            Root()->AddState(Screen_BeginRound);
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        if (!session)
            return nullptr;
        GameLevelShell* level = nullptr;
        RunUntil([&] {
            level = session->GetLevelShell();
            return level && level->GetCamera();
        });
        return level;
    }

    void CtrlShiftY() {
        platform::InjectKey(VK_CONTROL, true);
        platform::InjectKey(VK_SHIFT, true);
        PressKey('Y');
        platform::InjectKey(VK_SHIFT, false);
        platform::InjectKey(VK_CONTROL, false);
        RunFrames(2);
    }

    // Counts the item's callback calls and still applies it.
    static void CountCalls(EditorItem* item, int& calls) {
        auto applied = item->Callback;
        item->Callback = [applied, &calls](EditorItem& changed) {
            ++calls;
            if (applied)
                applied(changed);
        };
    }
};

TEST_F(SettingsTweakerTest, TunesTheLiveRoundAndSavesOnlyWhenAsked) {
    GameLevelShell* level = QuickStartRound();
    ASSERT_NE(level, nullptr);
    CProbeShell* probe = AddProbe();
    const CRect full = gpDisplay->FullScreenRect();
    auto* tweaker = new EditRenderSettingsShell(&full);
    level->AddChild(tweaker);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(EditRenderSettingsShell::IsShown());

    CtrlShiftY();
    ASSERT_TRUE(EditRenderSettingsShell::IsShown());
    EXPECT_EQ(GetFocusShell(), tweaker);
    EXPECT_EQ(probe->Count(GM_FADEOUT), 1) << "the HUD fades out";
    EXPECT_EQ(tweaker->GetPathText(), "Settings");
    EXPECT_FALSE(ButtonRect(TweakCmd_Back)) << "no way back at the root";

    // Down to the render settings and back up, by the buttons.
    ASSERT_TRUE(ClickButton(TweakCmd_Child + 0));
    RunFrames(1);
    EXPECT_EQ(tweaker->GetPathText(), "Settings --> Render");
    ASSERT_TRUE(ClickButton(TweakCmd_Back));
    RunFrames(1);
    EXPECT_EQ(tweaker->GetPathText(), "Settings");
    ASSERT_TRUE(ClickButton(TweakCmd_Child + 0));
    RunFrames(1);
    EditorSection* render = tweaker->GetSection();
    ASSERT_NE(render, nullptr);

#ifdef VERDANIX_HAVE_SDL
    if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
        platform::SaveScreenshot((fs::path(shots) / "settings-tweaker.png").string());
#endif

    // The frame rate's slider dragged and let go stores the value and applies it once; let go
    // again without a change, nothing is called.
    CRenderSettings* settings = CSystemCommand().GetRenderSettings();
    const unsigned rateBefore = settings->TargetFrameRate();
    int rateCalls = 0, dynamicCalls = 0, refreshCalls = 0;
    CountCalls(render->GetItem(Item_FrameRate), rateCalls);
    CountCalls(render->GetItem(Item_DynamicCameras), dynamicCalls);
    CountCalls(render->GetItem(Item_RefreshCourse), refreshCalls);
    auto* slider = dynamic_cast<CPlayerScrollBarShell*>(tweaker->GetItemControl(Item_FrameRate));
    ASSERT_NE(slider, nullptr);
    const CRect thumb(slider->GetThumbRect());
    ASSERT_FALSE(thumb.IsRectEmpty());
    const POINT from = thumb.CenterPoint();
    MoveMouse(from);
    platform::InjectMouse(WM_LBUTTONDOWN, from.x, from.y);
    platform::InjectMouse(WM_MOUSEMOVE, from.x + 60, from.y);
    platform::InjectMouse(WM_LBUTTONUP, from.x + 60, from.y);
    RunFrames(2);
    const float tuned = slider->GetScrollPosition();
    ASSERT_NE(static_cast<unsigned>(tuned), rateBefore);
    EXPECT_EQ(settings->TargetFrameRate(), static_cast<unsigned>(tuned));
    EXPECT_EQ(rateCalls, 1);
    tweaker->RunState(TweakCmd_ApplySliders);
    EXPECT_EQ(rateCalls, 1);

    // The check box and the item button call theirs.
    const bool dynamicBefore = settings->DynamicCameras();
    ASSERT_TRUE(ClickButton(TweakCmd_CheckBox + Item_DynamicCameras));
    RunFrames(1);
    EXPECT_EQ(dynamicCalls, 1);
    EXPECT_EQ(settings->DynamicCameras(), !dynamicBefore);
    ASSERT_TRUE(ClickButton(TweakCmd_ItemButton + Item_RefreshCourse));
    RunFrames(1);
    EXPECT_EQ(refreshCalls, 1);

    // Hidden with No: the values stay in memory and nothing is written.
    const fs::path file = Home / "Settings" / "RenderSettings.dat";
    const bool existed = fs::exists(file);
    const std::string before = existed ? FileBytes(file) : std::string();
    Answer = [](const ShownBox&) { return 7; };
    CtrlShiftY();
    EXPECT_FALSE(EditRenderSettingsShell::IsShown());
    ASSERT_TRUE(BoxShown("Would you like to save your changes?"));
    EXPECT_EQ(Boxes.back().Title, "Save Changes");
    EXPECT_EQ(probe->Count(GM_FADEIN), 1) << "the HUD fades in";
    EXPECT_NE(GetFocusShell(), tweaker);
    EXPECT_FALSE(ButtonRect(TweakCmd_Child + 0)) << "its buttons went with it";
    EXPECT_EQ(fs::exists(file), existed);
    if (existed) {
        EXPECT_EQ(FileBytes(file), before);
    }
    EXPECT_EQ(settings->TargetFrameRate(), static_cast<unsigned>(tuned));

    // Shown and hidden again with Yes: written, and read back after a restart.
    CtrlShiftY();
    ASSERT_TRUE(EditRenderSettingsShell::IsShown());
    Answer = [](const ShownBox&) { return 6; };
    CtrlShiftY();
    ASSERT_TRUE(fs::exists(file));
    ASSERT_TRUE(Start("/NOINTRO"));
    CRenderSettings* restarted = CSystemCommand().GetRenderSettings();
    EXPECT_EQ(restarted->TargetFrameRate(), static_cast<unsigned>(tuned));
    EXPECT_EQ(restarted->DynamicCameras(), !dynamicBefore);
}

TEST_F(SettingsTweakerTest, TheConsolesMSwitchesTheGolfersMotionsOffInARound) {
    GameLevelShell* level = QuickStartRound();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->GetGameList().empty());
    PlayerControlShell* control = level->GetGameList().front()->GetPlayerControl(0);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->AreMotionsEnabled());
    CommandInterpretor::ClearLastLine();
    auto* console = new CommandPromptShell;
    Root()->AddChild(console);
    // Among the root's children the round's session comes before the console and takes the keys
    // while the console is hidden; the developer opens it directly.
    console->Show();
    ASSERT_TRUE(CommandPromptShell::IsShown());
    EXPECT_EQ(GetFocusShell(), console);
    TypeText("m");
    PressKey(VK_RETURN);
    RunFrames(2);
    EXPECT_FALSE(control->AreMotionsEnabled());
    CommandInterpretor::ClearLastLine();
}

} // namespace
} // namespace vxtest
