// The road of one click through the real program: a dialog screen with a few buttons on the root,
// its accept button clicked with injected mouse input, the dialog ending and its exit code
// becoming the root's next screen id; and a modal pop-up that waits for its button inside its
// own loop while real messages reach it.
#include "interfaces/Animator.h"
#include "interfaces/Image.h"
#include "program/ScreenDriver.h"
#include "shell/DialogScreen.h"
#include "shell/PopUpScreen.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"

namespace vxtest {
namespace {

constexpr int NextScreen = 4242;

// Back, help and accept buttons in a row near the bottom of the design space.
void AddDialogButtons(CDialogScreen* dialog) {
    const int commands[] = {DialogCmd_Back, DialogCmd_Help, DialogCmd_Accept};
    for (int i = 0; i < 3; ++i)
        dialog->AddListedControl(CreateTextButton(dialog, 0, GetBmpInstance(), 0, commands[i], 300 + 150 * i, 700,
                                                  dialog->GetScaleX(), dialog->GetScaleY()));
}

class CClickDialog : public CDialogScreen {
public:
    CClickDialog(CShell* owner, bool* destroyed) : CDialogScreen(owner, CRect(0, 0, 0, 0)), m_Destroyed(destroyed) {}
    ~CClickDialog() override { *m_Destroyed = true; }
    void Enter() override {
        InitDialog(1002, false);
        SetExitCode(NextScreen);
        AddDialogButtons(this);
    }

private:
    bool* m_Destroyed;
};

class CModalPopUp : public CPopUpScreen {
public:
    CModalPopUp(CShell* owner, bool* destroyed) : CPopUpScreen(owner, CRect(0, 0, 0, 0)), m_Destroyed(destroyed) {}
    ~CModalPopUp() override { *m_Destroyed = true; }
    void Enter() override {
        InitDialog(1002, true);
        SetExitCode(NextScreen);
        AddDialogButtons(this);
        RunModal();
        Returned = true;
    }
    bool Returned = false;

private:
    bool* m_Destroyed;
};

class DialogClickTest : public ScreenTest {};

TEST_F(DialogClickTest, ClickingAcceptEndsTheDialogAndTheRootTakesItsExitCode) {
    bool destroyed = false;
    auto* dialog = Open(new CClickDialog(Root(), &destroyed));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(CRect(dialog->GetRect()), CRect(Root()->GetRect()));
    std::optional<CRect> accept = ButtonRect(DialogCmd_Accept);
    ASSERT_TRUE(accept.has_value());
    EXPECT_EQ(accept->left, dialog->ScaleX(600));
    EXPECT_EQ(accept->top, dialog->ScaleY(700));
    ClearSounds();

    ASSERT_TRUE(ClickButton(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return destroyed; }));
    EXPECT_EQ(Root()->PeekState(), NextScreen) << "the exit code is the root's next state";
    EXPECT_EQ(InterfaceSoundsPlayed(),
              (std::vector<int>{InterfaceSound_Highlight, InterfaceSound_ButtonClick}))
        << "lit under the mouse, then the click";
    ASSERT_TRUE(RunFrames(1));
    EXPECT_NE(std::find(ScreenIds.begin(), ScreenIds.end(), NextScreen), ScreenIds.end());
    EXPECT_FALSE(animator::FindButton(DialogCmd_Accept).has_value()) << "its buttons left the screen with it";
}

TEST_F(DialogClickTest, BackAndHelpLeaveTheDialogRunning) {
    bool destroyed = false;
    auto* dialog = Open(new CClickDialog(Root(), &destroyed));
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(ClickButton(DialogCmd_Help)); // no session answers: nothing visible
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(dialog->IsCancelled());
    ASSERT_TRUE(ClickButton(DialogCmd_Back));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(dialog->IsCancelled());
    EXPECT_FALSE(dialog->IsAccepted());
    Root()->RemoveChild(dialog);
    EXPECT_TRUE(destroyed);
}

TEST_F(DialogClickTest, AModalPopUpReturnsAfterItsButtonIsClicked) {
    CProbeShell* probe = AddProbe();
    bool destroyed = false;
    CModalPopUp* popUp = nullptr;
    int nestedPasses = 0;
    probe->OnProcess = [&] {
        // Inside the pop-up's loop the frames behind it still run; the user clicks OK there.
        if (popUp && !popUp->Returned && ++nestedPasses == 3) {
            EXPECT_TRUE(ClickButton(DialogCmd_Accept));
        }
    };
    popUp = new CModalPopUp(Root(), &destroyed);
    Root()->AddChild(popUp); // returns once the loop ended
    ASSERT_FALSE(destroyed);
    EXPECT_TRUE(popUp->Returned);
    EXPECT_TRUE(popUp->IsAccepted());
    EXPECT_EQ(nestedPasses, 3);
    EXPECT_EQ(GetFocusShell(), nullptr) << "the pop-up left the focus stack";
    ASSERT_TRUE(RunUntil([&] { return destroyed; }));
    EXPECT_EQ(Root()->PeekState(), NextScreen);
    EXPECT_EQ(RootMessageCount(GM_MODALOPENED), 1);
    EXPECT_EQ(RootMessageCount(GM_MODALCLOSED), 1);
}

TEST_F(DialogClickTest, AQuitInsideAPopUpEndsItsLoopAndThenTheProgram) {
    CProbeShell* probe = AddProbe();
    bool destroyed = false;
    CModalPopUp* popUp = nullptr;
    probe->OnProcess = [&] {
        if (popUp && !popUp->Returned)
            PostQuitMessage(0);
    };
    popUp = new CModalPopUp(Root(), &destroyed);
    Root()->AddChild(popUp);
    EXPECT_TRUE(popUp->Returned);
    EXPECT_FALSE(popUp->IsAccepted());
    EXPECT_FALSE(destroyed) << "still open when the loop gave up";
    RunFrames(5);
    EXPECT_TRUE(Ended()) << "the quit reached the main loop";
    EXPECT_TRUE(destroyed);
}

} // namespace
} // namespace vxtest
