// Quit requests: the window's close with its question, the launcher's request, and quits taken
// while inactive or inside a nested loop, which the outermost loop carries out.
#include <functional>
#include <string>
#include <vector>

#include "interfaces/Body.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "program/ProgramFixture.h"
#include "program/ScreenDriver.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/AppServices.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif

namespace vxtest {
namespace {

const char* const QuitQuestion = "Are you sure you want to quit this game?";

class QuitTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        AddProbe();
        ASSERT_TRUE(RunFrames(2));
    }
    void Close() { PostMessage(Window(), WM_CLOSE, 0, 0); }
    bool RunToTheEnd() { return !RunUntil([] { return false; }, 5000) && Ended(); }
};

TEST_F(QuitTest, NoToTheQuestionInTheFrontEndKeepsTheProgramRunning) {
    Answer = [](const ShownBox&) { return MessageBoxResult_No; };
    Close();
    EXPECT_TRUE(RunFrames(20));
    EXPECT_TRUE(BoxShown(QuitQuestion));
    EXPECT_EQ(RootMessageCount(GM_QUITCONFIRMED), 0);

    Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
    Close();
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(ExitCode(), 1);
    EXPECT_EQ(RootMessageCount(GM_QUITCONFIRMED), 1);
}

TEST_F(QuitTest, CloseIsIgnoredWhileTheOnlineBrowserIsOpen) {
    MessageInput browser;
    browser.Code = GM_ONLINEBROWSERSTATE;
    browser.Param = 1;
    Root()->OnMessage(&browser);
    Close();
    EXPECT_TRUE(RunFrames(10));
    EXPECT_TRUE(Boxes.empty());

    browser.Param = 0;
    Root()->OnMessage(&browser);
    Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
    Close();
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(ExitCode(), 1);
}

TEST_F(QuitTest, LauncherRequestIsAcknowledgedShownAndQuitsWithoutAQuestion) {
    HANDLE acknowledged = CreateEvent(nullptr, TRUE, FALSE, LauncherShutdownRequestName);
    ASSERT_NE(acknowledged, nullptr);
    Answer = [](const ShownBox&) { return MessageBoxResult_No; }; // a No must not matter
    PostMessage(Window(), CMainFrame::GetLauncherShutdownMessage(), 0, 0);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(ExitCode(), 1);
    EXPECT_EQ(WaitForSingleObject(acknowledged, 0), WAIT_OBJECT_0);
    CloseHandle(acknowledged);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(25810));
    EXPECT_EQ(Boxes[0].Title, TextOfId(25811));
    EXPECT_EQ(RootMessageCount(GM_QUITCONFIRMED), 0);
}

TEST_F(QuitTest, LauncherRequestWithoutItsEventStillQuits) {
    PostMessage(Window(), CMainFrame::GetLauncherShutdownMessage(), 0, 0);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(ExitCode(), 1);
    EXPECT_TRUE(BoxShown(TextOfId(25810)));
}

// Quits taken while inactive end the program without waiting for re-activation.
TEST_F(QuitTest, QuitTakenWhileInactiveIsNotLost) {
    struct Case {
        const char* Name;
        std::function<void(HWND)> Request;
    };
    const Case cases[] = {
        {"close", [](HWND window) { PostMessage(window, WM_CLOSE, 0, 0); }},
        {"quit message", [](HWND) { PostQuitMessage(0); }},
        {"launcher", [](HWND window) { PostMessage(window, CMainFrame::GetLauncherShutdownMessage(), 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!Root()) {
            ASSERT_TRUE(Start());
        }
        Boxes.clear();
        bool asked = false;
        platform::SetIdleHook([&] {
            if (!asked) {
                asked = true;
                c.Request(Window());
            }
        });
        platform::InjectActivateApp(false);
        ASSERT_TRUE(RunToTheEnd());
        EXPECT_EQ(ExitCode(), 1);
        EXPECT_FALSE(BoxShown(QuitQuestion)); // inactive: no question
        platform::SetIdleHook(nullptr);
        platform::InjectActivateApp(true);
    }
}

// A nested loop (as a message box runs) pumps messages from inside a frame of the tree. A quit
// confirmed there must not take the tree from under it; the outermost loop carries it out.
TEST_F(QuitTest, QuitInsideANestedLoopIsCarriedOutByTheOutermostLoop) {
    struct Case {
        const char* Name;
        std::function<void(HWND)> Request;
        int Confirmed;
    };
    const Case cases[] = {
        {"close", [](HWND window) { PostMessage(window, WM_CLOSE, 0, 0); }, 1},
        {"quit message", [](HWND) { PostQuitMessage(0); }, 0},
        {"launcher", [](HWND window) { PostMessage(window, CMainFrame::GetLauncherShutdownMessage(), 0, 0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!Root()) {
            ASSERT_TRUE(Start());
            AddProbe();
        }
        RootMessages.clear();
        Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
        auto* host = new CProbeShell;
        Root()->AddChild(host);
        bool ran = false;
        bool treeIntact = true;
        bool endedByQuit = false;
        host->OnProcess = [&] {
            if (ran)
                return;
            ran = true;
            c.Request(Window());
            CAppServices& services = GetAppServices();
            for (int pass = 0; pass < 300 && !endedByQuit; ++pass) {
                while (services.HasPendingMessage()) {
                    if (!services.PumpOneMessage()) {
                        endedByQuit = true;
                        break;
                    }
                }
                treeIntact = treeIntact && host->GetParent() == Root() && host->IsEntered();
                platform::AdvanceClock(16);
            }
        };
        ASSERT_TRUE(RunToTheEnd());
        EXPECT_EQ(ExitCode(), 1);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(endedByQuit);
        EXPECT_TRUE(treeIntact);
        EXPECT_EQ(RootMessageCount(GM_QUITCONFIRMED), c.Confirmed);
    }
}

} // namespace
} // namespace vxtest

namespace vxtest {
namespace {

// The questions asked over a round: the mouse rests on the golfer with the swing cursor up,
// and the question comes by the keyboard or the window's close, so no move of the mouse
// changes the cursor.
class RoundQuestionTest : public ScreenTest {
protected:
    static constexpr int AnswerNo = 7;
    GameLevelShell* Level() {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        return session ? session->GetLevelShell() : nullptr;
    }
    // The mouse on the golfer once he may swing; true when the swing cursor shows.
    bool SwingCursorOverGolfer() {
        return RunUntil(
            [&] {
                GameLevelShell* level = Level();
                if (!level || level->GetGameList().empty() || !level->GetCamera() || !level->GetCamera()->CanStartSwing())
                    return false;
                PlayerControlShell* control = level->GetGameList().front()->GetPlayerControl(0);
                CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
                if (!golfer || !golfer->GetBody() || golfer->GetBody()->GetMainDirtyRect().IsRectEmpty())
                    return false;
                MoveMouse(golfer->GetBody()->GetMainDirtyRect().CenterPoint());
                return GetCursor() == CameraShell::GetSwingCursor();
            },
            3000);
    }
};

TEST_F(RoundQuestionTest, AQuestionOverTheRoundShowsThePointerAndItsWholeText) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 5000));
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash", 0, ControlMethod512}});
    ASSERT_TRUE(StartRoundFromRoot());
    struct Case {
        const char* Name;
        std::function<void()> Ask;
        const char* Title;
    };
    const Case cases[] = {
        {"window closed", [&] { PostMessage(Window(), WM_CLOSE, 0, 0); }, nullptr},
        {"Quit Round by its key", [&] {
             platform::InjectKey(VK_CONTROL, true);
             PressKey('Q');
             platform::InjectKey(VK_CONTROL, false);
         }, "Quit Round"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(SwingCursorOverGolfer());
        Boxes.clear();
        int passes = 0;
        HCURSOR shown = nullptr;
        std::vector<std::string> cut;
        Answer = [&](const ShownBox&) {
            // A few passes of the box's own loop first, as a player reads it.
            if (++passes < 6)
                return 0;
            shown = GetCursor();
#ifdef VERDANIX_HAVE_SDL
            const platform::DrawList& list = platform::GetDrawList();
            for (std::size_t index : platform::sdl::FindCutTexts(list))
                cut.push_back(list.Items[index].Text);
#endif
            return AnswerNo;
        };
        c.Ask();
        ASSERT_TRUE(RunUntil([&] { return passes >= 6; }, 400));
        Answer = nullptr;
        ASSERT_FALSE(Boxes.empty());
        if (c.Title) {
            EXPECT_EQ(Boxes.back().Title, c.Title);
            EXPECT_EQ(Boxes.back().Text, QuitQuestion);
        }
        EXPECT_NE(shown, CameraShell::GetSwingCursor()) << "the swing cursor over the question";
        EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
        RunFrames(5);
        ASSERT_NE(Level(), nullptr) << "No keeps the round";
    }

    // Yes ends the round; the page after it has no swing and shows the pointer, though the
    // mouse has not moved since it rested on the golfer.
    ASSERT_TRUE(SwingCursorOverGolfer());
    Answer = [](const ShownBox&) { return 6; };
    platform::InjectKey(VK_CONTROL, true);
    PressKey('Q');
    platform::InjectKey(VK_CONTROL, false);
    ASSERT_TRUE(RunUntil([&] { return Level() == nullptr; }, 3000));
    RunFrames(5);
    EXPECT_NE(GetCursor(), CameraShell::GetSwingCursor());
}

} // namespace
} // namespace vxtest
