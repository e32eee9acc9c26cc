// Buttons through their owner's routing: states and presses of each kind, radio and check
// groups, the disabled look, hot keys, the highlight family, push, repeat and picture buttons,
// the text-button builder, and buttons that leave their screen.
#include <cmath>
#include <limits>
#include <memory>

#include "common/TestSupport.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "platform/Clock.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/ControlTestSupport.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/PushButtonShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace controltest {
namespace {

// A screen that notes every state run on it (the buttons' commands among them).
class CButtonRecordingScreen : public CAnimatedDisplayShell {
public:
    CButtonRecordingScreen() : CAnimatedDisplayShell(CRect(0, 0, 800, 600), 0) {}
    // The state is noted before the base class runs the frame, so commands sent from inside that
    // frame come later in States. Ordinary frames are noted too, which is why the tests count a
    // particular command number or clear the list first.
    unsigned Process() override {
        States.push_back(GetState());
        // A command sent by a child during a frame calls Process again before the first call has
        // returned. Depth follows that nesting, and MaxDepth keeps its highest value for the
        // repeat-button test.
        ++Depth;
        MaxDepth = std::max(MaxDepth, Depth);
        const unsigned alive = CAnimatedDisplayShell::Process();
        --Depth;
        return alive;
    }
    int Count(int state) const { return static_cast<int>(std::count(States.begin(), States.end(), state)); }
    std::vector<int> States;
    int Depth = 0;
    int MaxDepth = 0;
};

// A 100 x 20 button at (x, y) with pictures 11 (up) and 12 (down).
ButtonInfo* ButtonShellInfo(int command, int x, int y, ButtonState state = ButtonState_Up) {
    // The rectangle is given from its own origin and placed at the point, so a button made at
    // (100, 100) covers 100-200 by 100-120. The presses at (110, 110) in the tests below rely on
    // that.
    return new ButtonInfo(nullptr, command, CPoint(x, y), CRect(0, 0, 100, 20), 11, 12, 0, state);
}

class ButtonTest : public ControlFixture {
protected:
    // The base SetUp has to run first because it provides the root that the page is added to.
    // Being under the root, the page also runs in each Frame.
    void SetUp() override {
        ControlFixture::SetUp();
        page = new CButtonRecordingScreen;
        root->AddChild(page);
    }
    // The button comes back as its own type, so a test can call the members of its class without a
    // cast.
    template <class T>
    T* Add(T* button, bool show = true) {
        page->AddControl(button, show);
        return button;
    }
    // The event enters through the page, which decides which button gets it, so these tests cover
    // routing as well as the button. The namespace is spelled out because this member hides the
    // free function of the same name.
    bool Mouse(int message, int x, int y, int buttons = 0) {
        MouseInput input = controltest::Mouse(message, x, y, buttons);
        return page->OnMouse(&input);
    }
    bool Key(int message, int key) {
        KeyboardInput input = controltest::Key(message, key);
        return page->OnKey(&input);
    }
    // One frame of the tree, as the main loop runs it.
    void Frame() {
        root->PopState();
        root->Process();
    }
    int Commands(int command) const { return page->Count(command); }

    CButtonRecordingScreen* page = nullptr;
    // A group of buttons, as a screen keeps it: it outlives the buttons, which clear it when they go.
    ControlGroupCell cell = nullptr;
};

TEST_F(ButtonTest, EachKindOfButtonTakesPressesItsOwnWay) {
    struct Case {
        const char* name;
        // Each maker is given the owner and the group, and the kinds that work alone ignore the
        // group. All of them use command 50 and a rectangle that contains (110, 110), so one loop
        // can press them all.
        std::function<CButtonShell*(CAnimatedDisplayShell*, ControlGroupCell*)> make;
        bool grouped;
        std::vector<ButtonState> states; // after each of three presses
        int commands;
    };
    const Case cases[] = {
        {"plain button: goes down, fires on every press",
         [](CAnimatedDisplayShell* s, ControlGroupCell*) {
             return new CButtonShell(s, ButtonShellInfo(50, 100, 100), nullptr, nullptr, false, 1, 1, 0);
         },
         false, {ButtonState_Down, ButtonState_Down, ButtonState_Down}, 3},
        {"radio button: fires once, when selected",
         [](CAnimatedDisplayShell* s, ControlGroupCell* cell) {
             return new CRadioButtonShell(s, ButtonShellInfo(50, 100, 100), cell, nullptr, 1, 1, 0);
         },
         true, {ButtonState_Down, ButtonState_Down, ButtonState_Down}, 1},
        {"free check box: flips and fires each time",
         [](CAnimatedDisplayShell* s, ControlGroupCell*) {
             return new CheckBoxShell(s, 50, CRect(100, 100, 300, 120), ButtonState_Up, nullptr, nullptr, 11, 12, 1,
                                      1);
         },
         false, {ButtonState_Down, ButtonState_Up, ButtonState_Down}, 3},
        {"check box in a group: a radio button",
         [](CAnimatedDisplayShell* s, ControlGroupCell* cell) {
             return new CheckBoxShell(s, 50, CRect(100, 100, 300, 120), ButtonState_Up, cell, nullptr, 11, 12, 1, 1);
         },
         true, {ButtonState_Down, ButtonState_Down, ButtonState_Down}, 1},
        {"left-icon toggle: flips and fires each time",
         [](CAnimatedDisplayShell* s, ControlGroupCell* cell) {
             return new LeftIconBtnShell(s, 50, CRect(100, 100, 300, 120), 11, 16, 16, ButtonState_Up, nullptr, cell,
                                         1, 1);
         },
         true, {ButtonState_Down, ButtonState_Up, ButtonState_Down}, 3},
        {"standard button: fires on every press",
         [](CAnimatedDisplayShell* s, ControlGroupCell* cell) {
             return new CHighlightBtnShell(s, ButtonShellInfo(50, 100, 100), cell, nullptr, false, 1, 1, 0);
         },
         true, {ButtonState_Down, ButtonState_Down, ButtonState_Down}, 3},
    };
    for (const Case& c : cases) {
        // A selection left in the group would make the next radio button start beside an already
        // selected one.
        cell = nullptr;
        CButtonShell* button = Add(c.make(page, c.grouped ? &cell : nullptr));
        // Every case uses command 50, so the count must start from nothing for each.
        page->States.clear();
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 110, 110, MK_LBUTTON)) << c.name;
            Mouse(WM_LBUTTONUP, 110, 110);
            // The state is read after the release, so it is what the press leaves behind and not a
            // look that lasts only while the mouse button is held.
            EXPECT_EQ(button->GetButtonState(), c.states[i]) << c.name << ", press " << i + 1;
        }
        EXPECT_EQ(Commands(50), c.commands) << c.name;
        if (c.grouped) {
            // Three presses leave every grouped kind down, the flipping left-icon toggle included,
            // so the group must name the button here.
            EXPECT_EQ(cell, button) << c.name;
        }
        // The button is destroyed here while the group lives on in the fixture, so the group would
        // point at freed memory if the button did not clear it.
        page->RemoveControl(button, true);
        EXPECT_EQ(cell, nullptr) << c.name << ": a removed button leaves its group";
    }
}

TEST_F(ButtonTest, ARadioGroupKeepsExactlyOneSelectedAndFreeCheckBoxesAnyNumber) {
    std::vector<CButtonShell*> radios, boxes;
    for (int i = 0; i < 3; ++i) {
        // The radio buttons stand at x = 100 and the check boxes at x = 400, in rows starting at y
        // = 100, 140 and 180. Only the middle radio is built down.
        radios.push_back(Add(new CRadioButtonShell(page, ButtonShellInfo(10 + i, 100, 100 + 40 * i, i == 1 ? ButtonState_Down
                                                                                                 : ButtonState_Up),
                                                   &cell, nullptr, 1, 1, 0)));
        boxes.push_back(Add(new CheckBoxShell(page, static_cast<WORD>(20 + i), CRect(400, 100 + 40 * i, 600, 120 + 40 * i),
                                              ButtonState_Up, nullptr, nullptr, 11, 12, 1, 1)));
    }
    EXPECT_EQ(cell, radios[1]) << "built down: the group's selection";
    auto selected = [](const std::vector<CButtonShell*>& buttons) {
        std::vector<int> on;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->IsSelected())
                on.push_back(static_cast<int>(i));
        return on;
    };
    struct Step {
        POINT click;
        std::vector<int> radiosOn;
        std::vector<int> boxesOn;
    };
    // The second click at (110, 185) hits a radio that is already selected and changes nothing.
    // The second click at (410, 105) takes box 0 off again. Clicks in one column must leave the
    // other as it was.
    const Step steps[] = {
        {{110, 105}, {0}, {}},      {{110, 185}, {2}, {}},       {{110, 185}, {2}, {}},
        {{410, 105}, {2}, {0}},     {{410, 185}, {2}, {0, 2}},   {{410, 145}, {2}, {0, 1, 2}},
        {{410, 105}, {2}, {1, 2}},  {{110, 145}, {1}, {1, 2}},
    };
    for (const Step& s : steps) {
        Mouse(WM_LBUTTONDOWN, s.click.x, s.click.y, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, s.click.x, s.click.y);
        EXPECT_EQ(selected(radios), s.radiosOn) << s.click.x << "," << s.click.y;
        EXPECT_EQ(selected(boxes), s.boxesOn) << s.click.x << "," << s.click.y;
        // The group has to follow the selection at every step, including the clicks on check
        // boxes, which were built without a group.
        EXPECT_EQ(cell, radios[static_cast<std::size_t>(s.radiosOn[0])]);
    }
    // Radio 0 fires at the first step, radio 2 at the second and radio 1 at the last. The repeated
    // click on radio 2 adds nothing.
    EXPECT_EQ(Commands(10) + Commands(11) + Commands(12), 3) << "a radio fires only when it becomes selected";
}

TEST_F(ButtonTest, ACheckBoxLabelGetsRoomBesideTheBoxWhileTheBoxKeepsItsSize) {
    struct Case {
        const char* name;
        CRect rect;
        const char* text;
        // The first rectangle is 28 wide and the box takes all of it. The others are 200 and 60
        // wide, and there the box stays at 22, which in the last case leaves less room than the
        // words need.
        int pictureWidth;
    };
    const Case cases[] = {
        {"narrow rectangle: the box alone, the label spills to its right", CRect(100, 100, 128, 120), "International",
         28},
        {"wide rectangle: the box keeps its size, the label fills the rest", CRect(100, 200, 300, 222), "Audio", 22},
        {"wide rectangle, longer words than room", CRect(100, 300, 160, 322), "Tournament Ambience", 22},
    };
    for (const Case& c : cases) {
        auto* info = new TextInfo(c.text, c.rect, 12, 36, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        auto* box = Add(new CheckBoxShell(page, 50, c.rect, ButtonState_Up, nullptr, info, 11, 12, 1, 1));
        EXPECT_EQ(box->GetButtonInfo()->Rect.Width(), c.pictureWidth) << c.name;
        const CRect label = box->GetLabelText()->GetTextInfo()->GetRect();
        // In the first case the label may start no further left than 100 + 28 = 128, which is
        // already the right edge of the given rectangle, so the label has to reach beyond it.
        EXPECT_GE(label.left, c.rect.left + c.pictureWidth) << c.name << ": the label clears the box";
        EXPECT_GE(label.Width(), TextPixelWidth(c.text, 12)) << c.name << ": the words fit";
        EXPECT_GE(label.right, c.rect.right) << c.name;
        // Only the box's own rectangle takes the click; far right of it along the label, nothing.
        page->States.clear();
        Mouse(WM_LBUTTONDOWN, c.rect.left + 5, c.rect.top + 5, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, c.rect.left + 5, c.rect.top + 5);
        EXPECT_EQ(box->GetButtonState(), ButtonState_Down) << c.name;
        // Only a label that ends well past the rectangle has a spot to click outside it:
        // label.right - 5 is then more than 5 pixels beyond the right edge. A click that counted
        // would flip the box back up, so finding it still down proves the click missed.
        if (label.right > c.rect.right + 10) {
            Mouse(WM_LBUTTONDOWN, label.right - 5, c.rect.top + 5, MK_LBUTTON);
            Mouse(WM_LBUTTONUP, label.right - 5, c.rect.top + 5);
            EXPECT_EQ(box->GetButtonState(), ButtonState_Down) << c.name << ": a click on the words past the box";
        }
        page->RemoveControl(box, true);
    }
}

TEST_F(ButtonTest, HighlightButtonsOfAGroupLightUnderTheMouseOneAtATime) {
    // The two buttons cover y = 100-120 and 200-220 and share one group. Lighting one has to put
    // out the other and move both the group and the screen's focus to the new one.
    auto* first = Add(new CHighlightBtnShell(page, ButtonShellInfo(1, 100, 100), &cell, nullptr, false, 1, 1, 0));
    auto* second = Add(new CHighlightBtnShell(page, ButtonShellInfo(2, 100, 200), &cell, nullptr, false, 1, 1, 0));
    Mouse(WM_MOUSEMOVE, 120, 110);
    EXPECT_EQ(first->GetButtonState(), ButtonState_Down);
    EXPECT_EQ(cell, first);
    EXPECT_EQ(page->GetFocusChild(), first);
    Mouse(WM_MOUSEMOVE, 120, 210);
    EXPECT_EQ(second->GetButtonState(), ButtonState_Down);
    EXPECT_EQ(first->GetButtonState(), ButtonState_Up);
    EXPECT_EQ(cell, second);
    EXPECT_EQ(page->GetFocusChild(), second);
    Mouse(WM_MOUSEMOVE, 500, 500); // leaving keeps the group's button lit
    EXPECT_EQ(second->GetButtonState(), ButtonState_Down);
    // One sound for each button lit; the move out to (500, 500) lights nothing and is silent.
    EXPECT_EQ(Played(), (std::vector<int>{InterfaceSound_Highlight, InterfaceSound_Highlight}));
    EXPECT_TRUE(page->States.empty()) << "lighting up sends no command";
}

TEST_F(ButtonTest, AHighlightButtonWithoutGroupGoesOutAndFiresOncePerPress) {
    auto* button = Add(new CHighlightBtnShell(page, ButtonShellInfo(7, 100, 100), nullptr, nullptr, false, 1, 1, 0));
    Mouse(WM_MOUSEMOVE, 120, 110);
    EXPECT_EQ(button->GetButtonState(), ButtonState_Down);
    // y = 150 is below the button, which ends at 120. With no group to keep it lit, it goes out as
    // soon as the pointer leaves.
    Mouse(WM_MOUSEMOVE, 120, 150);
    EXPECT_EQ(button->GetButtonState(), ButtonState_Up);
    Mouse(WM_MOUSEMOVE, 120, 110);
    // The two times it was lit played highlight sounds. They are dropped here so that the list
    // below holds only the clicks, and the button is lit already, so the presses add no highlight.
    Sounds().ClearRequests();
    Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 120, 110);
    // Windows sends this message in place of the second press of a fast pair. It has to fire like
    // a press, or quick clicking would lose every other command.
    Mouse(WM_LBUTTONDBLCLK, 120, 110, MK_LBUTTON); // the double-click command is not used
    Mouse(WM_LBUTTONUP, 120, 110);
    EXPECT_EQ(Commands(7), 2);
    EXPECT_EQ(Played(), (std::vector<int>{InterfaceSound_ButtonClick, InterfaceSound_ButtonClick}));
}

TEST_F(ButtonTest, APressOnAnUnlitHighlightButtonLightsItThenFires) {
    Add(new CHighlightBtnShell(page, ButtonShellInfo(7, 100, 100), nullptr, nullptr, false, 1, 1, 0));
    // No move comes before the press, so the button is unlit and not in focus. The order of the
    // two sounds shows that it is lit before the command is sent.
    Mouse(WM_LBUTTONDOWN, 120, 110, MK_LBUTTON);
    EXPECT_EQ(Played(), (std::vector<int>{InterfaceSound_Highlight, InterfaceSound_ButtonClick}));
    EXPECT_EQ(Commands(7), 1);
}

TEST_F(ButtonTest, DisabledButtonsShowTheirStateAtHalfFadeAndTakeNoInput) {
    // It starts down so that the test can show that disabling keeps the position: down becomes
    // disabled down, still counts as selected, and turns back into down when enabled.
    auto* button = Add(new CButtonShell(page, ButtonShellInfo(9, 100, 100, ButtonState_Down), nullptr,
                                        new TextInfo("OK", CRect(), 10, 0, 0, 0xFFFFFFFF, false, 0.0f), false, 1, 1,
                                        'K'));
    ASSERT_EQ(button->GetButtonState(), ButtonState_Down);
    button->Disable();
    EXPECT_EQ(button->GetButtonState(), ButtonState_DisabledDown);
    EXPECT_FLOAT_EQ(button->GetAlpha(), 0.5f);
    EXPECT_TRUE(button->GetLabel()->IsDisabled());
    EXPECT_TRUE(button->IsSelected());
    EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 110, 110, MK_LBUTTON));
    // Both halves of the key are sent, since a hot key fires on the release and the press alone
    // would prove nothing.
    EXPECT_FALSE(Key(WM_KEYDOWN, 'K'));
    EXPECT_FALSE(Key(WM_KEYUP, 'K'));
    EXPECT_EQ(Commands(9), 0);
    button->Enable();
    EXPECT_EQ(button->GetButtonState(), ButtonState_Down);
    EXPECT_FLOAT_EQ(button->GetAlpha(), 1.0f);
    EXPECT_FALSE(button->GetLabel()->IsDisabled());
}

TEST_F(ButtonTest, ADisabledHiddenButtonShowsDisabledOnlyWhenShown) {
    auto* button = Add(new CButtonShell(page, ButtonShellInfo(9, 100, 100), nullptr, nullptr, false, 1, 1, 0), false);
    // A hidden button keeps its normal state and full alpha when disabled. The disabled look is
    // put on by ShowControl, which also registers the button with the animator.
    button->Disable();
    EXPECT_EQ(button->GetButtonState(), ButtonState_Up);
    EXPECT_FLOAT_EQ(button->GetAlpha(), 1.0f);
    EXPECT_FALSE(CAnimationCommand().GetAnimator()->IsRegistered(button));
    page->ShowControl(button);
    EXPECT_TRUE(CAnimationCommand().GetAnimator()->IsRegistered(button));
    EXPECT_EQ(button->GetButtonState(), ButtonState_DisabledUp);
    EXPECT_FLOAT_EQ(button->GetAlpha(), 0.5f);
    EXPECT_FALSE(button->CanFocus());
}

TEST_F(ButtonTest, TheHotKeyPressesOnceOnItsReleaseAfterItsPress) {
    auto* button = Add(new CButtonShell(page, ButtonShellInfo(9, 100, 100), nullptr, nullptr, false, 1, 1, VK_RETURN));
    EXPECT_FALSE(Key(WM_KEYUP, VK_RETURN)) << "a release without the press does nothing";
    EXPECT_EQ(Commands(9), 0);
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_RETURN)) << "the press goes on to the others";
    // Another key between the press and the release does not cancel the waiting hot key.
    EXPECT_FALSE(Key(WM_KEYDOWN, 'X'));
    EXPECT_TRUE(Key(WM_KEYUP, VK_RETURN));
    EXPECT_EQ(Commands(9), 1);
    // The first release used up the press, so a second one needs a new press before it can fire.
    EXPECT_FALSE(Key(WM_KEYUP, VK_RETURN));
    EXPECT_EQ(Commands(9), 1);
    EXPECT_EQ(button->GetButtonState(), ButtonState_Down);
}

TEST_F(ButtonTest, ADoubleClickSendsItsOwnCommandWhenSet) {
    auto* button = Add(new CButtonShell(page, ButtonShellInfo(9, 100, 100), nullptr, nullptr, false, 1, 1, 0));
    EXPECT_TRUE(Mouse(WM_LBUTTONDBLCLK, 110, 110, MK_LBUTTON));
    EXPECT_EQ(Commands(9), 1) << "without one a double click is a press";
    // Once set, this command replaces the normal one for a double click: 19 is sent and the count
    // of 9 stays at 1.
    button->SetDoubleClickCommand(19);
    EXPECT_TRUE(Mouse(WM_LBUTTONDBLCLK, 110, 110, MK_LBUTTON));
    EXPECT_EQ(Commands(19), 1);
    EXPECT_EQ(Commands(9), 1);
}

TEST_F(ButtonTest, APushButtonFiresOnlyWhenReleasedOverIt) {
    auto* push = Add(new CPushButtonShell(page, ButtonShellInfo(21, 100, 100), nullptr,
                                          new TextInfo("Go", CRect(), 10, 0, 0, 0xFFFFFFFF, false, 0.0f), false, 1, 1,
                                          0));
    EXPECT_FALSE(push->GetLabel()->IsOn());
    // The label lights with the pointer, before any press, while the button itself goes down only
    // when pressed.
    Mouse(WM_MOUSEMOVE, 110, 110);
    EXPECT_TRUE(push->GetLabel()->IsOn());
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 110, 110, MK_LBUTTON));
    EXPECT_EQ(push->GetButtonState(), ButtonState_Down);
    // Dragging off with the mouse button held raises the push button and darkens its label. The
    // press is still pending, so the later release goes to it even outside its rectangle, but
    // sends no command.
    Mouse(WM_MOUSEMOVE, 110, 300, MK_LBUTTON);
    EXPECT_EQ(push->GetButtonState(), ButtonState_Up);
    EXPECT_FALSE(push->GetLabel()->IsOn());
    EXPECT_TRUE(Mouse(WM_LBUTTONUP, 110, 300)) << "the release reaches the pressed button";
    EXPECT_EQ(Commands(21), 0);

    Mouse(WM_LBUTTONDOWN, 110, 110, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 110, 110);
    EXPECT_EQ(Commands(21), 1);
    // A push button does not stay down: after it fires it is up again, ready for the next press.
    EXPECT_EQ(push->GetButtonState(), ButtonState_Up);
    Mouse(WM_LBUTTONDBLCLK, 110, 110, MK_LBUTTON);
    EXPECT_EQ(Commands(21), 1) << "a double click is not a press";
}

// The command of a held button runs its owner's whole frame, and with it the button's own
// frame: that must not fire again, or one press would never end.
TEST_F(ButtonTest, AHeldRepeatButtonFiresOncePerFrameSilentlyAndStopsOnRelease) {
    auto* repeat = Add(new CContinuousActionBtn(page, ButtonShellInfo(31, 100, 100), nullptr, nullptr, false, 1, 1, 0));
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 110, 110, MK_LBUTTON));
    EXPECT_TRUE(repeat->IsHeld());
    EXPECT_EQ(repeat->GetButtonState(), ButtonState_Down) << "the press lit it";
    EXPECT_EQ(Commands(31), 0) << "the press itself does not click";
    // The press lit the button and that plays a sound. It is cleared so that the later check
    // covers the repeated commands alone.
    Sounds().ClearRequests();
    for (int frame = 1; frame <= 3; ++frame) {
        Frame();
        EXPECT_EQ(Commands(31), frame);
    }
    // The frame is depth 1 and the command it sends runs the page again at depth 2. A third level
    // would mean the button had fired once more from inside its own command.
    EXPECT_LE(page->MaxDepth, 2);
    EXPECT_TRUE(Played().empty()) << "no click sound";
    EXPECT_TRUE(Mouse(WM_LBUTTONUP, 110, 110));
    // A frame after the release adds nothing, so the count stays at the three frames for which the
    // button was held.
    Frame();
    EXPECT_EQ(Commands(31), 3);

    // Moving off the lit button puts it out: the repetition stops until the next press.
    Mouse(WM_LBUTTONDOWN, 110, 110, MK_LBUTTON);
    Frame();
    EXPECT_EQ(Commands(31), 4);
    // The mouse button stays pressed, but the button is no longer lit, so the two frames that
    // follow leave the count at 4.
    Mouse(WM_MOUSEMOVE, 110, 300, MK_LBUTTON);
    Frame();
    Frame();
    EXPECT_EQ(Commands(31), 4);
    EXPECT_FALSE(repeat->IsHeld());
}

TEST_F(ButtonTest, ATwoStageButtonSendsEnterAndLeaveAroundItsLight) {
    // 41 is sent on entering, 42 on leaving and 40 on a press.
    auto* button = Add(new C2StageBtnShell(page, 41, 42, ButtonShellInfo(40, 100, 100), nullptr, nullptr, false, 1, 1, 0));
    Mouse(WM_MOUSEMOVE, 110, 110);
    EXPECT_EQ(button->GetButtonState(), ButtonState_Down);
    // This move stays inside the button. The exact list below would show a second 41 if each move
    // sent the enter command.
    Mouse(WM_MOUSEMOVE, 115, 110);
    Mouse(WM_MOUSEMOVE, 110, 300);
    EXPECT_EQ(button->GetButtonState(), ButtonState_Up);
    // Still the screen's focus child: the press does not light it again, it only fires.
    Mouse(WM_LBUTTONDOWN, 110, 110, MK_LBUTTON);
    EXPECT_EQ(page->States, (std::vector<int>{41, 42, 40}));
    page->HideControl(button);
    EXPECT_FALSE(Mouse(WM_MOUSEMOVE, 110, 110)) << "hidden: no input";
}

TEST_F(ButtonTest, ABlinkingButtonFlipsEveryHalfSecond) {
    // The clock starts at 5000 and the test moves it by hand, so no real waiting is needed and the
    // frame times are exact.
    const vxtest::VirtualClock virtualTime(5000);
    auto* blink = Add(new CBlinkHighlightBtnShell(page, ButtonShellInfo(50, 100, 100), nullptr, nullptr, false, 1, 1, 0));
    Frame();
    EXPECT_EQ(blink->GetButtonState(), ButtonState_Up);
    platform::AdvanceClock(501);
    Frame();
    EXPECT_EQ(blink->GetButtonState(), ButtonState_Down);
    // The half second counts from the last flip. At 5801 only 300 have passed since the flip at
    // 5501, so nothing changes; at 6002 it is 501 and the button flips back.
    platform::AdvanceClock(300);
    Frame();
    EXPECT_EQ(blink->GetButtonState(), ButtonState_Down);
    platform::AdvanceClock(201);
    Frame();
    EXPECT_EQ(blink->GetButtonState(), ButtonState_Up);
}

TEST_F(ButtonTest, AScaleButtonEnlargesItsPictureWhileLit) {
    auto* button = Add(new CScaleBtnShell(page, nullptr, 60, CPoint(100, 100), CRect(0, 0, 80, 40), 77, 1.5f,
                                          CPoint(90, 90), nullptr, nullptr, false, 1.0f, 1.0f, 0));
    // The picture is an animation of its own beside the button. It has to be moved, scaled and
    // taken off the animator together with the button.
    ShowAnimate* picture = button->GetPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(CAnimationCommand().GetAnimator()->IsRegistered(picture));
    // Lighting moves the picture from (100, 100) to the second point, (90, 90), and enlarges it by
    // 1.5. Going out must undo both.
    Mouse(WM_MOUSEMOVE, 110, 110);
    EXPECT_EQ(picture->GetFinalX(), 90);
    EXPECT_FLOAT_EQ(picture->GetFrame()->CScaleX(), 1.5f);
    Mouse(WM_MOUSEMOVE, 110, 300);
    EXPECT_EQ(button->GetButtonState(), ButtonState_Up);
    EXPECT_EQ(picture->GetFinalX(), 100);
    EXPECT_FLOAT_EQ(picture->GetFrame()->CScaleX(), 1.0f);
    page->HideControl(button);
    EXPECT_FALSE(CAnimationCommand().GetAnimator()->IsRegistered(picture));
}

// The using declarations take over the constructors and make NextFrame public, so the test can set
// the slide's position directly without waiting for frames.
class CSlideProbe : public CSlideHighlightBtnShell {
public:
    using CSlideHighlightBtnShell::CSlideHighlightBtnShell;
    using CSlideHighlightBtnShell::NextFrame;
};

TEST_F(ButtonTest, ASlidingButtonMovesBetweenHomeAndEnd) {
    auto* slide = Add(new CSlideProbe(page, CPoint(300, 200), ButtonShellInfo(70, 100, 100), 0, nullptr, 1, 1));
    struct Step {
        float t;
        CRect expected;
        bool sliding;
    };
    // Home is (100, 100) and the end is (300, 200), so t = 0.5 gives x = 100 + 200 / 2 = 200 and y
    // = 100 + 100 / 2 = 150. Past 1 the button stops at the end. NaN passes ordinary range
    // comparisons, so it needs its own handling, and it counts as the start. The size stays 100 x
    // 20 throughout.
    const Step steps[] = {
        {std::numeric_limits<float>::quiet_NaN(), CRect(100, 100, 200, 120), true},
        {0.5f, CRect(200, 150, 300, 170), true},
        {1.5f, CRect(300, 200, 400, 220), false},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(slide->NextFrame(s.t));
        EXPECT_EQ(CRect(slide->GetRect()), s.expected) << s.t;
        EXPECT_EQ(slide->IsSliding(), s.sliding) << s.t;
    }
    // Reaching the end stops the slide but does not finish the button as an animation, so it stays
    // on the screen.
    EXPECT_FALSE(slide->Done());
}

TEST_F(ButtonTest, ACheckBoxKeepsItsLabelBesideTheBoxAndGreysIt) {
    auto* box = Add(new CheckBoxShell(page, 80, CRect(100, 100, 300, 130), ButtonState_Down, nullptr,
                                      new TextInfo("Wind", CRect(0, 0, 150, 30), 10, 0, 0, 0xFFFFFFFF, false, 0.0f),
                                      11, 12, 1.5f, 1.0f));
    AnimatedText* label = box->GetLabelText();
    ASSERT_NE(label, nullptr);
    // The box is 22 wide and the horizontal scale 1.5 makes it 33. The label starts 2 pixels after
    // that, at 135, so its place depends on the scaled width.
    EXPECT_EQ(box->GetBoxWidth(), 33);
    EXPECT_EQ(label->GetFinalX(), 100 + 33 + 2);
    EXPECT_EQ(label->GetFinalY(), 100);
    EXPECT_EQ(box->GetFrame()->CPos().y, 104.0f) << "the box centred: (30 - 22) / 2";
    EXPECT_EQ(label->GetTextInfo()->GetFormat(), 0x24u);
    EXPECT_TRUE(label->IsShown());
    box->Disable();
    EXPECT_TRUE(label->GetTextInfo()->IsDisabled());
    EXPECT_EQ(box->GetButtonState(), ButtonState_DisabledDown);
    box->Enable();
    EXPECT_FALSE(label->GetTextInfo()->IsDisabled());
    // The label is drawn separately from the box, so hiding the check box has to hide the label as
    // well.
    page->HideControl(box);
    EXPECT_FALSE(label->IsShown());
    // The move happens while the control is hidden and the label must still follow, or it would
    // reappear at the old place. The rectangle keeps its size of 200 x 30.
    box->MoveTo(200, 300);
    EXPECT_EQ(label->GetFinalX(), 200 + 33 + 2);
    EXPECT_EQ(CRect(box->GetRect()), CRect(200, 300, 400, 330));
}

TEST_F(ButtonTest, APictureButtonCarriesItsPictureAndFrameAlong) {
    auto* button = Add(new CCharPictureButtonShell(page, "data\\players\\missing.tga", ButtonShellInfo(90, 100, 100), nullptr,
                                                   nullptr, false, 1, 1));
    Animator* animator = CAnimationCommand().GetAnimator();
    EXPECT_TRUE(animator->IsRegistered(button->GetPicture()));
    EXPECT_TRUE(animator->IsRegistered(button->GetPictureFrame()));
    // The picture and its frame keep fixed distances from the button. From (200, 150) the picture
    // lies 12 to the right and 59 down, at (212, 209), and the frame lies 174 down, at 324. The
    // button's own rectangle moves without growing to include them.
    button->MoveAnim(200, 150, 0, 0, CPoint(0, 0), boost::function<void()>());
    EXPECT_EQ(button->GetPicture()->GetFinalX(), 212);
    EXPECT_EQ(button->GetPicture()->GetFinalY(), 209);
    EXPECT_EQ(button->GetPictureFrame()->GetFinalY(), 324);
    EXPECT_EQ(CRect(button->GetRect()), CRect(200, 150, 300, 170));
    Mouse(WM_LBUTTONDOWN, 210, 160, MK_LBUTTON);
    // The second press comes without a release between. It still counts: the button goes down and
    // then up again, with one command for each.
    Mouse(WM_LBUTTONDOWN, 210, 160, MK_LBUTTON);
    EXPECT_EQ(Commands(90), 2) << "checkable: a press flips it and fires";
    EXPECT_EQ(button->GetButtonState(), ButtonState_Up);
}

TEST_F(ButtonTest, TextButtonsHaveTheirStyleSizeAndALabelOverTheButton) {
    struct Case {
        int style;
        POINT at;
        float scale;
        CRect expected;
        DWORD up, down;
    };
    // The scale applies to the position as well as the size. In the last case the left edge is 155
    // x 1.5625 = 242.19, which gives 242, and the right edge is (155 + 84) x 1.5625 = 373.44,
    // which gives 373.
    const Case cases[] = {
        {0, {100, 50}, 1.0f, CRect(100, 50, 184, 70), 1360, 1359},
        {1, {100, 50}, 1.0f, CRect(100, 50, 255, 70), 1433, 1432},
        {2, {100, 50}, 1.0f, CRect(100, 50, 255, 70), 1437, 1436},
        {0, {155, 50}, 1.5625f, CRect(242, 78, 373, 109), 1360, 1359},
    };
    for (const Case& c : cases) {
        CHighlightBtnShell* button = CreateTextButton(page, c.style, nullptr, 29005, 29005, c.at.x, c.at.y, c.scale,
                                                      c.scale);
        ASSERT_NE(button, nullptr) << c.style;
        // The builder only makes the button, with the page as its owner; it still has to be added
        // to the page to be shown and routed.
        Add(button);
        EXPECT_EQ(CRect(button->GetRect()), c.expected) << c.style;
        EXPECT_EQ(button->GetLabel()->GetRect(), c.expected) << c.style;
        EXPECT_EQ(button->GetLabel()->GetFormat(), 0x25u);
        EXPECT_EQ(button->GetLabel()->GetTextId(), 29005u);
        EXPECT_EQ(button->GetButtonInfo()->UpPicture, c.up);
        EXPECT_EQ(button->GetButtonInfo()->DownPicture, c.down);
        // The lookup by number must find the button with the same scaled rectangle that the button
        // itself reports.
        std::optional<animator::Drawable> found = animator::FindButton(29005);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->Rect, c.expected);
        // Every case uses the number 29005, so the button has to go before the next round or the
        // lookup could find the old one.
        page->RemoveControl(button, true);
    }
    // Styles run from 0 to 2. A number on either side of that range gives null and no button, so
    // callers have to check the result.
    EXPECT_EQ(CreateTextButton(page, 3, nullptr, 1, 1, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(CreateTextButton(page, -1, nullptr, 1, 1, 0, 0, 1, 1), nullptr);
}

TEST_F(ButtonTest, AButtonDeletedByItsScreenLeavesNothingPointingAtIt) {
    // A radio button built down takes the group at once and, when shown, the screen's focus. That
    // leaves three links to undo: the group, the focus and the page's list of children.
    auto* first = Add(new CRadioButtonShell(page, ButtonShellInfo(1, 100, 100, ButtonState_Down), &cell, nullptr, 1, 1, 0));
    EXPECT_EQ(cell, first);
    EXPECT_EQ(page->GetFocusChild(), first);
    // Deleting it directly skips RemoveControl, so the button's own destruction has to clear all
    // three links.
    delete first; // not through the screen's own removal
    EXPECT_EQ(cell, nullptr);
    EXPECT_EQ(page->GetFocusChild(), nullptr);
    EXPECT_EQ(page->GetChildCount(), 0);

    auto* second = Add(new CRadioButtonShell(page, ButtonShellInfo(2, 100, 100), &cell, nullptr, 1, 1, 0));
    Mouse(WM_LBUTTONDOWN, 110, 110, MK_LBUTTON);
    EXPECT_EQ(cell, second);
    // With false the button is unlinked but not destroyed, and the group must be cleared at this
    // point and not only when the button is deleted. The caller then has to delete it.
    page->RemoveControl(second, false); // unlinked and kept by the caller
    EXPECT_EQ(cell, nullptr);
    delete second;
}

} // namespace
} // namespace controltest
