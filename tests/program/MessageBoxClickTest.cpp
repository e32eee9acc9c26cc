// A message box of the running program answered by real clicks: the window's close asks its
// question in the program's own box, the frames of the tree go on while it waits, and the button
// clicked with injected mouse input decides whether the program ends.
#include "interfaces/Animator.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "shell/MessageBox.h"

namespace vxtest {
namespace {

class MessageBoxClickTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SetMessageBoxPassHook({}); // the boxes wait for the clicks below
        probe = AddProbe();
        // Inside a box's loop the virtual clock moves only with the frames of the tree.
        probe->OnProcess = [this] {
            CMessageBox* box = GetTopMessageBox();
            if (box != current) {
                current = box;
                opened = GetTickCount();
            }
            if (!box)
                return;
            ++boxFrames;
            platform::AdvanceClock(16);
            if (GetTickCount() - opened < 600 || clicked)
                return;
            if (std::optional<CRect> rect = ButtonRect(static_cast<DWORD>(answer))) {
                clicked = true;
                const POINT centre = rect->CenterPoint();
                MoveMouse(centre);
                Click(centre);
            }
        };
    }
    void Close() { PostMessage(Window(), WM_CLOSE, 0, 0); }

    CProbeShell* probe = nullptr;
    CMessageBox* current = nullptr; // the box the probe saw open last
    DWORD opened = 0;
    int boxFrames = 0;
    bool clicked = false;
    int answer = MessageBoxResult_No;
};

TEST_F(MessageBoxClickTest, TheQuitQuestionIsAnsweredByAClickOnItsButton) {
    const std::uint64_t framesBefore = platform::GetPresentedFrames();
    Close();
    ASSERT_TRUE(RunFrames(5));
    EXPECT_TRUE(clicked);
    EXPECT_GT(boxFrames, 10) << "the tree ran while the box waited";
    EXPECT_GE(platform::GetPresentedFrames() - framesBefore, static_cast<std::uint64_t>(boxFrames))
        << "every pass of the box's loop showed its frame";
    EXPECT_EQ(GetTopMessageBox(), nullptr);
    EXPECT_EQ(RootMessageCount(GM_QUITCONFIRMED), 0) << "No keeps the program running";
    EXPECT_FALSE(animator::FindButton(MessageBoxResult_Yes).has_value()) << "its buttons left with it";

    clicked = false;
    current = nullptr; // the next box may stand where the last one stood on the stack
    answer = MessageBoxResult_Yes;
    Close();
    EXPECT_FALSE(RunUntil([] { return false; }, 5000));
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(RootMessageCount(GM_QUITCONFIRMED), 1);
}

// A quit that arrives while a box waits ends the box, and the program still ends after it.
TEST_F(MessageBoxClickTest, AQuitWhileABoxWaitsStillEndsTheProgram) {
    answer = 0; // nobody clicks
    bool posted = false;
    const auto waitForBox = probe->OnProcess;
    probe->OnProcess = [&, waitForBox] {
        waitForBox();
        if (GetTopMessageBox() && !posted && GetTickCount() - opened > 200) {
            posted = true;
            PostQuitMessage(0);
        }
    };
    Close();
    EXPECT_FALSE(RunUntil([] { return false; }, 5000));
    EXPECT_TRUE(posted);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(GetTopMessageBox(), nullptr);
}

} // namespace
} // namespace vxtest
