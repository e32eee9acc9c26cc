// The round's camera in the program: the level makes it when a watched round starts, and the
// camera view editor (screen 166) opens over the round, saves a view and closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/ScreenIds.h"
#include "interfaces/Camera.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RegEntry.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "program/ProgramFixture.h"
#include "round/CameraEditShell.h"
#include "round/DynamicSwingCameraShell.h"
#include "round/GameLevelShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

// Drives the program from launch to the main menu, into a local round, and then through the camera
// view editor's save and close commands. StartRound gives the test the level that owns the camera,
// and the editor is then added as a state on the root shell, on top of that running round. Each
// step waits by running frames until a condition holds, because shells appear and disappear as the
// program runs. The saved view is checked through the registry.
class CameraEditorTest : public ProgramTest {
protected:
    // A watched round of one local human on our course, started as the quick start does; its
    // level once the camera is there.
    GameLevelShell* StartRound() {
        SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}});
        if (!StartRoundFromRoot())
            return nullptr;
        auto* session = dynamic_cast<SessionShell*>(Root()->GetSessionShell());
        if (!session)
            return nullptr;
        GameLevelShell* level = nullptr;
        // The lambda stores the level on each pass, so the last one polled is returned even if the
        // wait gives up. The caller therefore checks both the level and its camera for null.
        RunUntil([&] {
            level = session->GetLevelShell();
            return level && level->GetCamera();
        });
        return level;
    }
};

TEST_F(CameraEditorTest, TheEditorOpensOverTheRoundSavesAViewAndCloses) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    GameLevelShell* level = StartRound();
    ASSERT_NE(level, nullptr);
    auto* camera = dynamic_cast<DynamicSwingCameraShell*>(level->GetCamera());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(reinterpret_cast<CShell*>(level->GetCamera())->GetParent(), level);

    // Stored view 1 is removed first, so a value left from before cannot satisfy the size check
    // after the save.
    RegEntry(HKEY_CURRENT_USER, CameraViewsKey).DeleteValue("1");
    Root()->AddState(Screen_CameraEdit);
    CameraEditShell* editor = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        editor = dynamic_cast<CameraEditShell*>(GetFocusShell());
        return editor != nullptr;
    }));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(editor->GetLayer(), 49u);
#ifdef VERDANIX_HAVE_SDL
    bool titleDrawn = false;
    // Text drawn with zero alpha does not count, so the title must be at least partly visible.
    for (const platform::DrawItem& item : platform::GetDrawList().Items)
        if (item.Kind == platform::DrawItemKind::Text && item.Text == "Camera Views" && item.Alpha > 0.0f)
            titleDrawn = true;
    EXPECT_TRUE(titleDrawn);
    const std::filesystem::path png = Scratch / "camera-editor.png";
    EXPECT_TRUE(platform::SaveScreenshot(png.string()));
    if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
        std::filesystem::copy_file(png, std::filesystem::path(keep) / "camera-editor.png",
                                   std::filesystem::copy_options::overwrite_existing);
#endif
    editor->RunState(CameraEditCmd_Save);
    RegEntry key(HKEY_CURRENT_USER, CameraViewsKey);
    unsigned char bytes[64] = {};
    // Only the stored length is compared here, not the bytes of the view.
    EXPECT_EQ(key.GetValue("1", bytes, sizeof bytes), ViewSettings::Size);
    editor->RunState(CameraEditCmd_Close);
    // The cast also gives null when no shell has the focus, which counts as closed.
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<CameraEditShell*>(GetFocusShell()) == nullptr; }));
}

} // namespace
} // namespace vxtest
