// The root shell: its pause, the screen ids it takes, the animation child, session messages and
// the packets they carry, and the "EndingBMP" wait at exit.
#include "app/ScreenFactory.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/RegEntry.h"
#include "program/ProgramFixture.h"
#include "setup/SetupScreens.h"
#include "shell/AnimationShell.h"
#include "shell/AppServices.h"

namespace vxtest {
namespace {

class RootShellTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        probe = AddProbe();
        ASSERT_TRUE(RunFrames(2));
    }
    void Offer(int code, std::intptr_t param = 0) {
        MessageInput message;
        message.Code = code;
        message.Param = param;
        Root()->OnMessage(&message);
    }
    CProbeShell* probe = nullptr;
};

TEST_F(RootShellTest, PausedRootTakesNoScreenAndNestedPausesCount) {
    Root()->Pause(true);
    Root()->Pause(true);
    Root()->Pause(false);
    ASSERT_EQ(Root()->GetPauseCount(), 1);
    ScreenIds.clear();
    Root()->AddState(4242);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_TRUE(ScreenIds.empty());
    EXPECT_EQ(Root()->FindState(4242, false), 0);

    // The second unpause lets the tree run: the id is taken, and the factory notes that it
    // builds nothing for it.
    Root()->Pause(false);
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(ScreenIds.size(), 1u);
    EXPECT_EQ(ScreenIds[0], 4242);
    EXPECT_EQ(TypedDebugStrings::GetInstance()->LastLine(0), "CAppShell::Process: no screen for id 4242\n");

    // An unpause too many does not drive the count below 0.
    Root()->Pause(false);
    EXPECT_EQ(Root()->GetPauseCount(), 0);
}

TEST_F(RootShellTest, ExitStateEndsTheProgramEvenWhilePaused) {
    Root()->Pause(true);
    Root()->AddState(Screen_Exit);
    EXPECT_FALSE(RunFrames(1));
    EXPECT_EQ(ExitCode(), 1);
}

TEST_F(RootShellTest, AnimationChildFollowsTheAnimateMessages) {
    AnimationShell* animation = Root()->GetAnimationShell();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetState(), AnimationShell_Animating);

    Offer(GM_STOPANIMATING);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(animation->GetState(), AnimationShell_Frozen);
    Offer(GM_STARTANIMATING);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(animation->GetState(), AnimationShell_Animating);

    // The first hole drops every queued freeze.
    animation->AddState(AnimationShell_Frozen);
    animation->AddState(AnimationShell_Frozen);
    Offer(GM_FIRSTHOLESTARTED);
    EXPECT_EQ(animation->FindState(AnimationShell_Frozen, false), -1);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(animation->GetState(), AnimationShell_Animating);
    // Every message still reaches the rest of the tree.
    EXPECT_EQ(probe->Count(GM_FIRSTHOLESTARTED), 1);
}

TEST_F(RootShellTest, RootMessagesQueueTheirScreens) {
    // The screens themselves build nothing here (the pairing step would go on to the round).
    for (int id : {106, 107})
        GetScreenFactory().SetScreen(id, [](CAppShell&, const CScreenArgs&) -> CShell* { return nullptr; });
    struct Case {
        int Code;
        int Screen;
    };
    for (const Case& c : {Case{GM_DROPREMOTEPLAYERS, 106}, Case{GM_COURSESETTINGSDONE, 107}}) {
        SCOPED_TRACE(c.Code);
        ScreenIds.clear();
        Offer(c.Code);
        ASSERT_TRUE(RunFrames(2));
        ASSERT_EQ(ScreenIds.size(), 1u);
        EXPECT_EQ(ScreenIds[0], c.Screen);
        EXPECT_EQ(probe->Count(c.Code), 1); // and the tree hears of it
    }
    AddSetupScreens(GetScreenFactory());
}

TEST_F(RootShellTest, WindowSizeChangesResizeTheRootExceptMinimising) {
    const CRect before(Root()->GetRect());
    SendMessage(Window(), WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(10, 10));
    EXPECT_EQ(CRect(Root()->GetRect()), before);
    SendMessage(Window(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600));
    const CRect after(Root()->GetRect());
    EXPECT_EQ(after.Width(), 800);
    EXPECT_EQ(after.Height(), 600);
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
}

// A packet handed to the root belongs to it and is deleted even when no session exists.
TEST_F(RootShellTest, PacketsHandedToTheRootAreDeletedWithoutASession) {
    struct CountedPacket : NetworkPacket {
        explicit CountedPacket(int& deleted) : NetworkPacket(6, 0, 4, nullptr), Deleted(deleted) {}
        ~CountedPacket() override { ++Deleted; }
        int& Deleted;
    };
    int deleted = 0;
    EXPECT_EQ(Root()->SendSessionMessage(GM_SENDPACKET, new CountedPacket(deleted), false), 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(GetAppServices().SendSessionMessage(GM_SENDPACKET2,
                                                      reinterpret_cast<std::intptr_t>(new CountedPacket(deleted)), 0));
    EXPECT_EQ(deleted, 2);
    // The main window's user message reaches the same entry.
    SendMessage(Window(), WM_USER + 1, GM_SENDPACKET, reinterpret_cast<LPARAM>(new CountedPacket(deleted)));
    EXPECT_EQ(deleted, 3);
    // Other codes carry no packet.
    EXPECT_EQ(Root()->DeliverSessionMessage(GM_NET_GAMEENDED, 77), 0);
    EXPECT_EQ(deleted, 3);
}

class EndingPictureTest : public RootShellTest {
protected:
    static void CALLBACK PressKey(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
        platform::InjectKey(VK_SPACE, true);
    }
    void SetEndingPicture(const std::string& path) {
        CreateRegEntry entry(HKEY_LOCAL_MACHINE, VERDANIX_REGISTRY_ROOT);
        ASSERT_TRUE(entry.SetValue("EndingBMP", path.c_str(), static_cast<DWORD>(path.size() + 1), REG_SZ));
    }
    // Quits and returns the virtual time the exit took.
    DWORD QuitAndTime() {
        Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
        timeSetEvent(700, 1, PressKey, 0, TIME_ONESHOT);
        PostMessage(Window(), WM_CLOSE, 0, 0);
        const DWORD start = GetTickCount();
        RunUntil([] { return false; }, 5000);
        EXPECT_TRUE(Ended());
        EXPECT_EQ(ExitCode(), 1);
        return GetTickCount() - start;
    }
};

TEST_F(EndingPictureTest, ExitWaitsForAKeyWhenThePictureExists) {
    const std::string picture = (Scratch / "ending.bmp").string();
    WriteFile(picture, "BM");
    SetEndingPicture(picture);
    EXPECT_GE(QuitAndTime(), 700u);
}

TEST_F(EndingPictureTest, ExitDoesNotWaitForAMissingPicture) {
    SetEndingPicture((Scratch / "missing.bmp").string());
    EXPECT_LT(QuitAndTime(), 700u);
}

TEST_F(EndingPictureTest, SecondExitInTheSameRunDoesNotWait) {
    const std::string picture = (Scratch / "ending.bmp").string();
    WriteFile(picture, "BM");
    SetEndingPicture(picture);
    platform::InjectKey(VK_SPACE, true);
    const DWORD start = GetTickCount();
    timeSetEvent(300, 1, PressKey, 0, TIME_ONESHOT);
    Root()->Exit();
    const DWORD first = GetTickCount() - start;
    EXPECT_GE(first, 300u); // the key typed before the picture was dropped
    const DWORD again = GetTickCount();
    Root()->Exit();
    EXPECT_EQ(GetTickCount(), again);
}

} // namespace
} // namespace vxtest
