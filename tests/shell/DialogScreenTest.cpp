// The dialog screen and its kin: design scaling, the four dialog commands, focus order, the help
// line, modal runs, values kept in the registry; game screens' default backgrounds, tab pages and
// the pop-up's modal loop.
#include <cstring>
#include <deque>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/BackgroundFrame.h"
#include "interfaces/Display.h"
#include "interfaces/Language.h"
#include "interfaces/ScriptCommand.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "shell/GameScreen.h"
#include "shell/IntroScaleScreen.h"
#include "shell/PopUpScreen.h"
#include "shell/ProgramCursor.h"
#include "shell/TabShell.h"
#include "shell/controls/ControlTestSupport.h"
#include "shell/controls/HighlightBtnShell.h"

namespace controltest {
namespace {

// Application services whose message queue is a script: each pending message is a function the
// pump runs; a null one is a quit.
class CScriptedServices : public shelltest::CFakeAppServices {
public:
    // Counts the looks and passes the count to Arrive, so a test can let a message come at an
    // exact turn of a modal loop without a clock. With no Arrive set, only what a test has queued
    // itself is reported.
    bool HasPendingMessage() override {
        ++Looks;
        if (Arrive && Arrive(Looks))
            Queue.push_back(Next);
        return !Queue.empty();
    }
    // False means quit and nothing else, so an empty queue answers true. The message is taken out
    // of the queue before it runs, because it may queue further messages or end the loop that is
    // pumping.
    bool PumpOneMessage() override {
        if (Queue.empty())
            return true;
        std::function<void()> message = Queue.front();
        Queue.pop_front();
        if (!message)
            return false;
        message();
        return true;
    }
    // Keeps the code and the first parameter for the test to compare and gives a fixed answer; the
    // last parameter is ignored.
    bool SendSessionMessage(int code, std::intptr_t param, int) override {
        Session.push_back(Note{code, param});
        return SessionAnswer;
    }
    std::deque<std::function<void()>> Queue;
    std::function<bool(int)> Arrive; // whether a message (Next) arrives at this look
    std::function<void()> Next;
    int Looks = 0;
    std::vector<Note> Session;
    bool SessionAnswer = false;
};

// Loads the text by its number, so the expected help lines follow the string resources instead of
// being spelled out here.
std::string TextOf(DWORD id) {
    std::string text;
    GetString(id, text);
    return text;
}

// Describes a button of 100 x 20 placed at (x, y); one at (300, 300) is hit by a click at (310,
// 305).
ButtonInfo* Info(int command, int x, int y) {
    return new ButtonInfo(nullptr, command, CPoint(x, y), CRect(0, 0, 100, 20), 11, 12, 0, ButtonState_Up);
}

// A dialog that starts itself from Enter with three listed buttons (commands 1, 2 and 3) in a
// row, and counts its commands.
class CTestDialog : public CDialogScreen {
public:
    // The 10 x 10 rectangle is a placeholder, since a dialog takes the size of its owner when it
    // is initialised.
    CTestDialog(CShell* owner, bool modal, int buttons = 3) : CDialogScreen(owner, CRect(0, 0, 10, 10)), Modal(modal),
                                                              Buttons(buttons) {}
    // Runs when the dialog is added to its parent. The buttons stand 150 apart, at x 100, 250 and
    // 400, with commands 1 to 3 and help texts from 30000 up, so tests can work out both a click
    // point and the expected text from the index.
    void Enter() override {
        InitDialog(1002, Modal);
        for (int i = 0; i < Buttons; ++i) {
            auto* button = new CHighlightBtnShell(this, Info(i + 1, 100 + 150 * i, 600), nullptr, nullptr, false,
                                                 GetScaleX(), GetScaleY(), 0);
            button->SetHelpTextId(30000 + i);
            AddListedControl(button);
            Listed.push_back(button);
        }
    }
    // Counts before handing on, so a repeated call shows up even if the base class would ignore
    // it.
    bool OnAccept() override {
        ++Accepts;
        return CDialogScreen::OnAccept();
    }
    // Null when nothing has the focus, and also when the focused control is not a button.
    CButtonShell* Focused() const { return dynamic_cast<CButtonShell*>(GetFocusedControl()); }

    bool Modal;
    int Buttons;
    int Accepts = 0;
    std::vector<CButtonShell*> Listed;
};

class DialogTest : public ControlFixture {
protected:
    // The base set-up has to come first, because it makes the root and the screen that are used
    // here. The scripted services then take the place of the ones in use.
    void SetUp() override {
        ControlFixture::SetUp();
        SetAppServices(&Services);
        root->RemoveChild(screen); // the dialogs stand alone under the root
        screen = nullptr;
    }
    // Services is a member of the fixture, so it is still alive while the base class takes the
    // shells down. The display is null in tests that did not call SetDisplay, and deleting null
    // does nothing.
    void TearDown() override {
        delete display;
        display = nullptr;
        ControlFixture::TearDown();
    }
    // AddChild runs Enter, so the dialog is initialised and has its listed buttons when this
    // returns.
    CTestDialog* Open(bool modal, int buttons = 3) {
        auto* dialog = new CTestDialog(root, modal, buttons);
        root->AddChild(dialog);
        return dialog;
    }
    // One turn of the parent. The state is popped before Process runs, so an exit code that an
    // ended dialog leaves during the pass is still there to be peeked afterwards.
    void Frame() {
        root->PopState();
        root->Process();
    }
    bool Key(CShell* shell, int key) {
        // Qualified, because the member function of the same name hides the helper.
        KeyboardInput input = controltest::Key(WM_KEYDOWN, key);
        return shell->OnKey(&input);
    }
    void SetDisplay(ScreenModeE mode) {
        if (!display)
            display = new CDisplay;
        ASSERT_EQ(display->SetMode(mode, BitDepth_32, false, false, D3DSWAPEFFECT_DISCARD), D3D_OK);
    }

    CScriptedServices Services;
    CDisplay* display = nullptr;
};

TEST_F(DialogTest, DesignUnitsScaleToTheDisplayTruncatedTowardZero) {
    struct Case {
        ScreenModeE mode;
        float scaleX, scaleY;
        int designX, x;
        int designY, y;
    };
    // The design size is 1024 x 768. At 1600 wide the scale is 1600 / 1024 = 1.5625, so 155
    // becomes 242.19 and is cut to 242. The row at 1280 x 1024 has a different scale on each axis,
    // and its negative value shows the direction of the cut: -193.75 gives -193, where rounding
    // down would give -194.
    const Case cases[] = {
        {ScreenMode_1600x1200, 1.5625f, 1.5625f, 155, 242, 716, 1118},
        {ScreenMode_1024x768, 1.0f, 1.0f, 155, 155, 716, 716},
        {ScreenMode_800x600, 0.78125f, 0.78125f, 155, 121, 716, 559},
        {ScreenMode_1280x1024, 1.25f, 1024.0f / 768.0f, -155, -193, 7, 9},
    };
    for (const Case& c : cases) {
        SetDisplay(c.mode);
        // Made after the mode is set and not added to the root, so the scales have to be known
        // from construction on, without Enter.
        CDialogScreen dialog(root, CRect(0, 0, 10, 10));
        EXPECT_FLOAT_EQ(dialog.GetScaleX(), c.scaleX) << c.mode;
        EXPECT_FLOAT_EQ(dialog.GetScaleY(), c.scaleY) << c.mode;
        EXPECT_EQ(dialog.ScaleX(c.designX), c.x) << c.mode;
        EXPECT_EQ(dialog.ScaleY(c.designY), c.y) << c.mode;
    }
}

TEST_F(DialogTest, TheDialogFillsItsOwnerAndShowsItsBackground) {
    CTestDialog* dialog = Open(false);
    EXPECT_EQ(CRect(dialog->GetRect()), CRect(0, 0, 800, 600));
    EXPECT_EQ(dialog->GetLayer(), 100u);
    bool found = false;
    for (const animator::Drawable& d : animator::GetDrawables())
        if (d.Animation == reinterpret_cast<const Animate*>(dialog->GetAnimatedBackground()))
            found = d.PictureId == 1002;
    EXPECT_TRUE(found);
    // The dialog has to follow its owner's later size changes as well as the size it found on
    // entering.
    root->SetPosition(POINT{0, 0}, SIZE{1024, 768});
    EXPECT_EQ(CRect(dialog->GetRect()), CRect(0, 0, 1024, 768));
    MouseInput input = Mouse(WM_MOUSEMOVE, 5, 5);
    SetCursor(nullptr);
    EXPECT_TRUE(dialog->OnSetCursor(&input));
    EXPECT_EQ(GetCursor(), LoadProgramCursor());
}

TEST_F(DialogTest, EachDialogCommandRunsItsOperationOnce) {
    struct Case {
        int command;
        bool accepted, cancelled, ended;
        int helpRequests;
    };
    // Back counts as a cancel but leaves the dialog open, and Help changes neither mark and sends
    // one session message.
    const Case cases[] = {
        {DialogCmd_Accept, true, false, true, 0},
        {DialogCmd_Cancel, false, true, true, 0},
        {DialogCmd_Back, false, true, false, 0},
        {DialogCmd_Help, false, false, false, 1},
    };
    for (const Case& c : cases) {
        Services.Session.clear();
        CTestDialog* dialog = Open(false);
        dialog->SetExitCode(777);
        // Run as a button runs it, with another copy queued: that copy is dropped.
        dialog->AddState(c.command);
        dialog->RunState(c.command);
        EXPECT_EQ(dialog->IsAccepted(), c.accepted) << c.command;
        EXPECT_EQ(dialog->IsCancelled(), c.cancelled) << c.command;
        EXPECT_EQ(dialog->FindState(c.command, false), -1) << c.command;
        EXPECT_EQ(dialog->Accepts, c.accepted ? 1 : 0) << c.command;
        EXPECT_EQ(static_cast<int>(Services.Session.size()), c.helpRequests) << c.command;
        if (c.helpRequests) {
            // The extra parentheses keep the macro from splitting its arguments at the comma
            // inside the braces.
            EXPECT_EQ(Services.Session[0], (Note{GM_CONTEXTHELP, 0}));
        }
        // A command just marks the dialog as ended. The parent takes it out in its next pass, so
        // the child count means something only after this call.
        Frame();
        const bool gone = root->GetChildCount() == 0;
        EXPECT_EQ(gone, c.ended) << c.command;
        if (c.ended)
            EXPECT_EQ(root->PeekState(), 777) << "the exit code is the parent's next state";
        else
            root->RemoveChild(dialog);
        // Drops the exit code of this row; left in the queue, it would be the first state the next
        // row finds.
        root->ClearStates();
    }
}

TEST_F(DialogTest, TwoClicksOnAcceptInOneFrameAcceptOnce) {
    auto* dialog = new CTestDialog(root, false, 0);
    root->AddChild(dialog);
    auto* accept = new CHighlightBtnShell(dialog, Info(DialogCmd_Accept, 300, 300), nullptr, nullptr, false, 1, 1, 0);
    dialog->AddListedControl(accept);
    // Both clicks arrive before the parent has had a pass, so the dialog is still there to receive
    // the second one. It has to refuse that one itself.
    for (int click = 0; click < 2; ++click) {
        MouseInput press = Mouse(WM_LBUTTONDOWN, 310, 305, MK_LBUTTON);
        root->OnMouse(&press);
        MouseInput release = Mouse(WM_LBUTTONUP, 310, 305);
        root->OnMouse(&release);
    }
    EXPECT_EQ(dialog->Accepts, 1);
    Frame();
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST_F(DialogTest, AModalDialogCyclesItsFocusWithTabAndTheArrows) {
    CTestDialog* dialog = Open(true);
    auto& b = dialog->Listed;
    struct Step {
        int key;
        bool shift;
        int focused; // index into the listed buttons
    };
    // The dialog opens with no control focused, so the first Tab goes to button 0. Tab, Right and
    // Down go forward, while Shift+Tab, Left and Up go back, and both directions wrap: Shift+Tab
    // from 0 gives 2. The rows run on the same dialog, so each one starts where the last ended.
    const Step steps[] = {
        {VK_TAB, false, 0}, {VK_TAB, false, 1}, {VK_TAB, false, 2}, {VK_TAB, false, 0}, {VK_TAB, true, 2},
        {VK_LEFT, false, 1}, {VK_UP, false, 0}, {VK_UP, false, 2}, {VK_RIGHT, false, 0}, {VK_DOWN, false, 1},
    };
    for (const Step& s : steps) {
        // The key message carries no shift state, so Shift is pressed on the platform's keyboard
        // for this one key and let go before the next row.
        if (s.shift)
            platform::InjectKey(VK_SHIFT, true);
        EXPECT_TRUE(Key(dialog, s.key)) << s.key;
        if (s.shift)
            platform::InjectKey(VK_SHIFT, false);
        EXPECT_EQ(dialog->Focused(), b[s.focused]) << s.key;
        EXPECT_EQ(dialog->GetFocusChild(), b[s.focused]) << s.key;
        // The focus is shown by the button's down state, so exactly one button may be down; a
        // focus change has to release the button it leaves.
        for (std::size_t i = 0; i < b.size(); ++i)
            EXPECT_EQ(b[i]->GetButtonState(), static_cast<int>(i) == s.focused ? ButtonState_Down : ButtonState_Up);
    }
    EXPECT_FALSE(Key(dialog, 'A'));
    root->RemoveChild(dialog);
}

TEST_F(DialogTest, ANonModalDialogIgnoresTab) {
    CTestDialog* dialog = Open(false);
    // The key is reported as not handled, which leaves it free for other use, and no control gets
    // the focus.
    EXPECT_FALSE(Key(dialog, VK_TAB));
    EXPECT_EQ(dialog->GetFocusedControl(), nullptr);
    root->RemoveChild(dialog);
}

TEST_F(DialogTest, TheHelpLineShowsTheHoveredControlAndTheNextOneAfterALeave) {
    CTestDialog* dialog = Open(false);
    AnimatedText* line = dialog->GetHelpLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetSortOrder(), 38);
    EXPECT_EQ(line->GetTextInfo()->GetFormat(), 37u);
    EXPECT_EQ(line->GetTextInfo()->GetFontFace(), "QVX Sans");
    std::string text;
    struct Step {
        int code;
        std::intptr_t param;
        std::string shown;
        bool taken;
    };
    // A leave names the text of the control left (0: clear whatever is shown).
    const Step steps[] = {
        {GM_CONTROLHOVER, 30000, TextOf(30000), true},
        {GM_CONTROLHOVER, 30001, TextOf(30000), true}, // B before A's leave: remembered
        {GM_CONTROLLEAVE, 30000, TextOf(30001), false},
        {GM_CONTROLLEAVE, 30001, "", false},
        // A's leave first, then B's hover: B at once.
        {GM_CONTROLHOVER, 30000, TextOf(30000), true},
        {GM_CONTROLLEAVE, 30000, "", false},
        {GM_CONTROLHOVER, 30001, TextOf(30001), true},
        // A hover remembered and left again before the shown one goes: forgotten.
        {GM_CONTROLHOVER, 30000, TextOf(30001), true},
        {GM_CONTROLLEAVE, 30000, TextOf(30001), false},
        {GM_CONTROLLEAVE, 30001, "", false},
        {GM_CONTROLHOVER, 30000, TextOf(30000), true},
        {GM_CONTROLLEAVE, 0, "", false},
    };
    // The rows are one continuous sequence on a single dialog, so their order matters and a row
    // cannot be moved or dropped alone.
    for (const Step& s : steps) {
        MessageInput message;
        message.Code = s.code;
        message.Param = s.param;
        EXPECT_EQ(dialog->OnMessage(&message), s.taken);
        EXPECT_EQ(std::string(line->GetText(text)), s.shown);
    }
    // Through the real controls: moving over the second button shows its text.
    MouseInput move = Mouse(WM_MOUSEMOVE, 260, 605);
    root->OnMouse(&move);
    EXPECT_EQ(std::string(line->GetText(text)), TextOf(30001));
    move = Mouse(WM_MOUSEMOVE, 10, 10);
    root->OnMouse(&move);
    EXPECT_EQ(std::string(line->GetText(text)), "");
    root->RemoveChild(dialog);
}

TEST_F(DialogTest, AModalDialogTakesTheFocusStackAndTellsTheRoot) {
    // Hiding twice takes the show counter two steps down, so a dialog that raised it just once
    // would leave the cursor hidden.
    ShowCursor(FALSE);
    ShowCursor(FALSE);
    CTestDialog* dialog = Open(true);
    EXPECT_EQ(GetFocusShell(), dialog);
    EXPECT_EQ(dialog->GetLayer(), 49u);
    EXPECT_TRUE(platform::IsCursorShown());
    // 14 is the three bits 2, 4 and 8. The mask leaves out other events that may be disabled for
    // their own reasons.
    EXPECT_EQ(kernel.ScriptManager()->DisabledEvents() & 14u, 14u);
    EXPECT_EQ(std::count(root->Messages.begin(), root->Messages.end(), Note{GM_MODALOPENED, 0}), 1);
    // Cancelling only marks the dialog. The focus, the events and the closing message are checked
    // after the frame that removes it.
    dialog->OnCancel();
    Frame();
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_EQ(GetFocusShell(), nullptr);
    EXPECT_EQ(kernel.ScriptManager()->DisabledEvents() & 14u, 0u);
    EXPECT_EQ(std::count(root->Messages.begin(), root->Messages.end(), Note{GM_MODALCLOSED, 0}), 1);
}

TEST_F(DialogTest, AModalDialogComesBeforeTheScreensOfItsParent) {
    CTestDialog* screen2 = Open(false);
    CTestDialog* modal = Open(true, 0);
    // The modal dialog was added last but must be the first child, ahead of the screen that was
    // already open.
    EXPECT_EQ(root->GetFirstChild(), modal);
    root->RemoveChild(modal);
    root->RemoveChild(screen2);
}

TEST_F(DialogTest, ValuesKeptInTheRegistrySurviveOnlyAtTheirSize) {
    struct Record {
        int a;
        int b;
        char name[8];
    };
    CDialogScreen dialog(root, CRect(0, 0, 10, 10));
    // The rest of name is filled with zeros by the initialiser, so comparing all bytes of two
    // records is well defined.
    Record written{7, -3, "pine"};
    ASSERT_TRUE(dialog.WriteInterfaceValue("TestRecord", &written, sizeof written));
    Record read{};
    ASSERT_TRUE(dialog.ReadInterfaceValue("TestRecord", &read, sizeof read));
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);

    // A value of another size (an older or damaged record) leaves the defaults.
    const Record defaults{1, 2, "oak"};
    struct Case {
        const char* name;
        // The sizes lie one byte below, one byte above and far above that of the record. A read
        // that accepted a prefix or filled part of the buffer would fail one of them.
        std::vector<BYTE> stored; // empty: no value
    };
    const Case cases[] = {
        {"Missing", {}},
        {"Shorter", std::vector<BYTE>(sizeof(Record) - 1, 0xAB)},
        {"Longer", std::vector<BYTE>(sizeof(Record) + 1, 0xAB)},
        {"MuchLonger", std::vector<BYTE>(4096, 0xAB)},
    };
    for (const Case& c : cases) {
        if (!c.stored.empty()) {
            ASSERT_TRUE(dialog.WriteInterfaceValue(c.name, c.stored.data(), static_cast<DWORD>(c.stored.size())));
        }
        Record kept = defaults;
        EXPECT_FALSE(dialog.ReadInterfaceValue(c.name, &kept, sizeof kept)) << c.name;
        // A refused read must leave the caller's buffer as it was, because callers put their
        // defaults there first.
        EXPECT_EQ(std::memcmp(&kept, &defaults, sizeof kept), 0) << c.name;
    }
    // Looks at the stored value past the dialog's own functions. The null data pointer asks for
    // the type and size alone.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, DialogInterfaceKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "TestRecord", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, sizeof(Record));
    RegCloseKey(key);
}

TEST_F(DialogTest, AListedButtonThatLeavesTakesItsFocusAndPlaceWithIt) {
    CTestDialog* dialog = Open(true);
    ASSERT_TRUE(Key(dialog, VK_TAB));
    ASSERT_TRUE(Key(dialog, VK_TAB));
    // Two Tabs from an unfocused dialog reach the second button, index 1.
    CButtonShell* focused = dialog->Listed[1];
    ASSERT_EQ(dialog->GetFocusedControl(), focused);
    dialog->RemoveControl(focused, true);
    EXPECT_EQ(dialog->GetFocusedControl(), nullptr);
    EXPECT_EQ(dialog->GetControlList().size(), 2u);
    // Deleting the button directly, not through RemoveControl, must also take it off the list, or
    // the next Tab would walk into a dead pointer. From here on Listed[0] is the one entry of the
    // test's own vector that may still be used.
    delete dialog->Listed[2]; // deleted outright
    EXPECT_EQ(dialog->GetControlList(), (std::vector<CShell*>{dialog->Listed[0]}));
    // With the focus gone, the order starts again at the first control that is left.
    EXPECT_TRUE(Key(dialog, VK_TAB));
    EXPECT_EQ(dialog->GetFocusedControl(), dialog->Listed[0]);
    root->RemoveChild(dialog);
}

TEST_F(DialogTest, GameScreensChooseTheirBackgroundByWhereTheGameIs) {
    struct Case {
        const char* name;
        bool frontEnd;
        // -1 asks for the default picture, which depends on where the game is; another number is
        // used as given.
        int background;
        DWORD shown;
        DWORD flags;
    };
    const Case cases[] = {
        {"front end, default", true, -1, 1002, 0},
        {"in a round, default", false, -1, 11131, BackgroundFrame::Flag_Gameplay},
        {"front end, own picture", true, 1500, 1500, 0},
    };
    class CScreen : public CGameScreen {
    public:
        CScreen(CShell* owner, int background) : CGameScreen(owner, CRect(0, 0, 10, 10)), Background(background) {}
        void Enter() override { InitScreen(false, Background); }
        int Background;
    };
    for (const Case& c : cases) {
        Services.InFrontEnd = c.frontEnd;
        auto* screen = new CScreen(root, c.background);
        Services.InFrontEnd = !c.frontEnd; // the flag of the screen's construction counts
        root->AddChild(screen);
        EXPECT_EQ(screen->IsInFrontEnd(), c.frontEnd) << c.name;
        EXPECT_EQ(screen->GetBackgroundFrame()->CFrame(), c.shown) << c.name;
        EXPECT_EQ(screen->GetBackgroundFlags(), c.flags) << c.name;
        root->RemoveChild(screen);
    }
    class CIntro : public CIntroScaleScreen {
    public:
        explicit CIntro(CShell* owner) : CIntroScaleScreen(owner, CRect(0, 0, 10, 10)) {}
        void Enter() override { InitScreen(false); }
    };
    // The last row left InFrontEnd false, so this screen is built as one inside a round. It shows
    // 1005 where the plain game screen shows 11131.
    auto* intro = new CIntro(root);
    root->AddChild(intro);
    EXPECT_EQ(intro->GetBackgroundFrame()->CFrame(), 1005u);
    EXPECT_EQ(intro->GetBackgroundFlags(), BackgroundFrame::Flag_Gameplay);
    root->RemoveChild(intro);
}

// A tab that notes the states its controls run on it.
class CTestTab : public TabShell {
public:
    CTestTab(CDialogScreen* owner, CRect rect) : TabShell(owner, rect) {}
    // The state is noted before the base class runs, since handling it may change it.
    unsigned Process() override {
        States.push_back(GetState());
        return TabShell::Process();
    }
    std::vector<int> States;
};

TEST_F(DialogTest, TabsRouteTheirControlsCommandsToThemselves) {
    CTestDialog* dialog = Open(false, 0);
    // Both tabs cover the same rectangle, so being active is the one thing that can decide which
    // of them is hit or gets a command.
    auto* tab = new CTestTab(dialog, CRect(0, 100, 800, 500));
    auto* other = new CTestTab(dialog, CRect(0, 100, 800, 500));
    dialog->AddChild(tab);
    dialog->AddChild(other);
    EXPECT_TRUE(tab->ActivateTab());
    // Activating and deactivating report whether something changed, so the second call of either
    // kind gives false.
    EXPECT_FALSE(tab->ActivateTab());
    EXPECT_EQ(dialog->GetFocusChild(), tab);

    auto* button = new CHighlightBtnShell(dialog, Info(61, 100, 200), nullptr, nullptr, false, 1, 1, 0);
    // The control becomes a child of the dialog, not of the tab; the tab just receives its
    // commands. That is why the parent is checked here and the tab's states after the press.
    tab->AddControl(button);
    EXPECT_EQ(button->GetParent(), dialog);
    EXPECT_TRUE(button->IsControlShown());
    MouseInput press = Mouse(WM_LBUTTONDOWN, 110, 205, MK_LBUTTON);
    root->OnMouse(&press);
    // The press alone runs command 61 on the tab, with no release and no frame in between.
    EXPECT_EQ(tab->States, std::vector<int>{61});
    EXPECT_TRUE(other->States.empty());

    // Only the active tab is hit.
    EXPECT_TRUE(tab->HitTest(POINT{10, 200}));
    EXPECT_FALSE(other->HitTest(POINT{10, 200}));
    // This point is above the rectangle, which begins at y 100, so an active tab is still bounded
    // by its area.
    EXPECT_FALSE(tab->HitTest(POINT{10, 50}));
    EXPECT_TRUE(tab->DeactivateTab());
    EXPECT_FALSE(tab->DeactivateTab());
    EXPECT_FALSE(tab->HitTest(POINT{10, 200}));

    tab->HideControl(button);
    EXPECT_FALSE(button->IsControlShown());
    tab->ShowControl(button);
    EXPECT_TRUE(button->IsControlShown());
    // Removing from a tab unlinks the control without destroying it, so the test has to delete it.
    tab->RemoveControl(button);
    EXPECT_EQ(button->GetParent(), nullptr);
    EXPECT_FALSE(button->IsControlShown());
    delete button;

    auto* picture = new AnimatedText(new TextInfo("tab", CRect(0, 0, 50, 20), 10, 0, 0, 0xFFFFFFFF, false, 0.0f));
    // Keeps the picture in the test's hands, because it is examined after HideDrawable and deleted
    // here.
    picture->AutoDelete(false);
    picture->Hide();
    // Showing does two things: it makes the hidden picture visible and registers it with the
    // animator.
    tab->ShowDrawable(picture);
    EXPECT_TRUE(picture->IsShown());
    EXPECT_TRUE(CAnimationCommand().GetAnimator()->IsRegistered(picture));
    tab->HideDrawable(picture);
    EXPECT_FALSE(picture->IsShown());
    tab->ShowDrawable(nullptr);
    tab->HideDrawable(nullptr);
    delete picture;
    root->RemoveChild(dialog);
}

// A modal pop-up that runs its loop from Enter, with an OK button (29005).
class CTestPopUp : public CPopUpScreen {
public:
    // The blocking flag has to be set before the pop-up enters its parent, as the modal loop runs
    // inside Enter.
    CTestPopUp(CShell* owner, bool blocking) : CPopUpScreen(owner, CRect(0, 0, 10, 10)) { m_Blocking = blocking; }
    // Enter does not return until the loop is over, and neither does the AddChild that called it.
    // What is to end the pop-up must therefore be arranged beforehand. The members are written
    // after RunModal, so the object has to outlive the loop even if the parent let go of it in a
    // pass.
    void Enter() override {
        InitDialog(0, true);
        Ok = new CHighlightBtnShell(this, Info(DialogCmd_Accept, 350, 300), nullptr, nullptr, false, 1, 1, 0);
        AddListedControl(Ok);
        RemovedRoot = RunModal();
        Returned = true;
    }
    CHighlightBtnShell* Ok = nullptr;
    bool Returned = false;
    bool RemovedRoot = true;
};

TEST_F(DialogTest, APopUpWaitsForItsButtonWhileTheShellsBehindItRun) {
    auto* behind = Probe("behind");
    root->AddChild(behind);
    int passes = 0;
    CTestPopUp* popUp = nullptr;
    // The probe counts the passes the loop gives the shells behind. On the third it queues the
    // click, the pump delivers it, and the count must still be 3 after the loop ends.
    behind->OnProcess = [&](shelltest::CProbeShell&) {
        // The third frame of the loop brings a click on OK, as the main window would deliver it
        // to the top of the focus stack.
        if (++passes == 3)
            Services.Queue.push_back([&] {
                MouseInput press = Mouse(WM_LBUTTONDOWN, 360, 305, MK_LBUTTON);
                GetFocusShell()->OnMouse(&press);
            });
    };
    popUp = new CTestPopUp(root, false);
    root->AddChild(popUp);
    EXPECT_TRUE(popUp->Returned);
    EXPECT_FALSE(popUp->RemovedRoot);
    EXPECT_TRUE(popUp->IsAccepted());
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(GetFocusShell(), nullptr);
    Frame();
    // The child left is the probe. The accepted pop-up was still in the list until this frame.
    EXPECT_EQ(root->GetChildCount(), 1) << "the parent removes the ended pop-up";
}

TEST_F(DialogTest, ABlockingPopUpOnlyAnimatesUntilAMessageArrives) {
    auto* behind = Probe("behind");
    root->AddChild(behind);
    Animator* animator = CAnimationCommand().GetAnimator();
    const int framesBefore = animator->GetFrameCount();
    CTestPopUp* popUp = nullptr;
    // The message comes at the fifth look. The four looks before it find nothing and each gives
    // one animation frame, hence the 4 expected below.
    Services.Arrive = [](int look) { return look == 5; };
    // Captured by reference, since the pop-up is created after this line and the pointer is read
    // when the message runs.
    Services.Next = [&] { popUp->OnAccept(); };
    popUp = new CTestPopUp(root, true);
    root->AddChild(popUp);
    EXPECT_TRUE(popUp->Returned);
    EXPECT_TRUE(shelltest::Calls(L, ".Process").empty()) << "the shells behind stand still";
    EXPECT_EQ(animator->GetFrameCount() - framesBefore, 4);
    Frame();
}

TEST_F(DialogTest, APopUpThatEndsInsideAPassIsNoticedWithoutTouchingItAfterwards) {
    CTestPopUp* popUp = nullptr;
    auto* ender = Probe("ender");
    root->AddChild(ender);
    ender->OnProcess = [&](shelltest::CProbeShell&) {
        // The probe can be processed before the pop-up exists, so the pointer is tested first.
        if (popUp && popUp->GetState() != -1)
            popUp->OnCancel();
    };
    popUp = new CTestPopUp(root, false);
    root->AddChild(popUp); // the pass that ends it also removes it; it is deleted afterwards
    // No frame is run here: the loop's own pass has already taken the pop-up out and the probe
    // alone is left. The test does not touch the pop-up after AddChild, because it has been
    // deleted by then.
    EXPECT_EQ(root->GetChildCount(), 1);
}

TEST_F(DialogTest, AQuitEndsThePopUpsLoopAndWaitsForTheMainLoop) {
    // A null message makes the pump return false, which stands for a quit.
    Services.Queue.push_back(nullptr);
    auto* popUp = new CTestPopUp(root, false);
    root->AddChild(popUp);
    EXPECT_TRUE(popUp->Returned);
    EXPECT_FALSE(popUp->IsAccepted());
    EXPECT_EQ(root->GetChildCount(), 1) << "still open";
    // A quit ends the loop without ending the pop-up, so it is neither accepted nor removed by its
    // parent and the test takes it out itself.
    root->RemoveChild(popUp);
}

} // namespace
} // namespace controltest
