// A whole session of the program recorded and played back: the main menu with its first-run
// profile pop-up, the window's close and the clicks that answer the quit question, recorded in
// one run, replay in a second run (with no live
// input) to the same screens, the same drawables at the same frames, and the same end.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "frontend/FrontendScreens.h"
#include "interfaces/Animator.h"
#include "platform/Backend.h"
#include "platform/InputRecord.h"
#include "platform/Window.h"
#include "platform/Input.h"
#include "program/ProgramFixture.h"
#include "shell/MessageBox.h"

namespace vxtest {
namespace {

// What the screen shows, one line a drawable, in draw order.
std::string Screen() {
    std::ostringstream out;
    for (const animator::Drawable& d : animator::GetDrawables()) {
        out << static_cast<int>(d.Kind) << ' ' << d.SortOrder << ' ' << d.Visible << ' ' << d.PictureId << ' '
            << d.Rect.left << ',' << d.Rect.top << ',' << d.Rect.right << ',' << d.Rect.bottom << ' ' << d.CommandId
            << ' ' << d.State << " \"" << d.Text << "\"\n";
    }
    return out.str();
}

struct Session {
    std::vector<int> ScreenIds;
    std::map<std::uint64_t, std::string> Shown; // frame -> screen, every 10th frame
    int ExitCode = 0;
    int QuitConfirmed = 0;
};

class RecordReplayTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        File = (Scratch / "session.rec").string();
        AddFrontendScreens(GetScreenFactory()); // the session runs in the real main menu
    }
    void TearDown() override {
        platform::StopInputRecording();
        platform::StopInputReplay();
        ProgramTest::TearDown();
    }

    // Runs the program to its end; live input comes from drive (null: none).
    Session Run(const std::function<void(std::uint64_t)>& drive) {
        Session session;
        EXPECT_TRUE(Start("/NOINTRO"));
        SetMessageBoxPassHook({}); // the boxes wait for real clicks
        RootMessages.clear();
        AddProbe();
        OnFrame = [&](std::uint64_t frame) {
            if (frame % 10 == 0)
                session.Shown[frame] = Screen();
            // The screen id the root took this frame.
            if (CAppShell* root = Root(); root && root->GetState() != 0)
                session.ScreenIds.push_back(root->GetState());
            if (drive)
                drive(frame);
        };
        session.ExitCode = RunToEnd(3000);
        session.QuitConfirmed = RootMessageCount(GM_QUITCONFIRMED);
        OnFrame = nullptr;
        return session;
    }

    std::string File;
};

TEST_F(RecordReplayTest, ARecordedSessionOfClicksReplaysToTheSameScreensAndEnd) {
    // The live session: close at frame 20, answer No; close again, answer Yes.
    FreshPlatform();
    ASSERT_TRUE(platform::StartInputRecording(File));
    int closes = 0;
    std::uint64_t boxSince = 0;
    const Session recorded = Run([&](std::uint64_t frame) {
        if (frame == 20 || (closes == 1 && frame == boxSince + 60)) {
            ++closes;
            platform::InjectClose();
            boxSince = frame;
            return;
        }
        // Half a second after a box opened, its answer is clicked.
        if (GetTopMessageBox() && frame == boxSince + 45) {
            const DWORD answer = closes == 1 ? MessageBoxResult_No : MessageBoxResult_Yes;
            if (std::optional<animator::Drawable> button = animator::FindButton(answer)) {
                const POINT centre = button->Rect.CenterPoint();
                platform::InjectMouse(WM_MOUSEMOVE, centre.x, centre.y);
                platform::InjectMouse(WM_LBUTTONDOWN, centre.x, centre.y);
                platform::InjectMouse(WM_LBUTTONUP, centre.x, centre.y);
            }
        }
    });
    platform::StopInputRecording();
    ASSERT_EQ(closes, 2);
    ASSERT_EQ(recorded.ExitCode, 1) << "Yes on the second question ends the program";
    ASSERT_EQ(recorded.QuitConfirmed, 1);
    ASSERT_NE(std::find(recorded.ScreenIds.begin(), recorded.ScreenIds.end(), Screen_MainMenu), recorded.ScreenIds.end());

    // The replay: nothing live; the recording alone must lead to the same session.
    FreshPlatform();
    ASSERT_TRUE(platform::StartInputReplay(File));
    const Session replayed = Run(nullptr);
    EXPECT_EQ(replayed.ExitCode, recorded.ExitCode);
    EXPECT_EQ(replayed.QuitConfirmed, recorded.QuitConfirmed);
    EXPECT_EQ(replayed.ScreenIds, recorded.ScreenIds);
    ASSERT_EQ(replayed.Shown.size(), recorded.Shown.size());
    for (const auto& [frame, shown] : recorded.Shown) {
        ASSERT_TRUE(replayed.Shown.count(frame)) << "frame " << frame;
        EXPECT_EQ(replayed.Shown.at(frame), shown) << "frame " << frame;
    }
    // The box's buttons were on screen in both runs.
    bool sawQuestion = false;
    for (const auto& [frame, shown] : replayed.Shown)
        sawQuestion = sawQuestion || shown.find(" 6 ") != std::string::npos;
    EXPECT_TRUE(sawQuestion);
}

} // namespace
} // namespace vxtest
