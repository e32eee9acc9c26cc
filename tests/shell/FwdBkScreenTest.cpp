// Front-end pages: the page buttons, leaving by exit codes, the picture handed from one page to
// the next through the shared texture, every transition mode on the virtual clock, and pages
// without texture transitions or with a lost device.
#include <cmath>
#include <set>

#include "interfaces/Animator.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Display.h"
#include "interfaces/Image.h"
#include "interfaces/Texture.h"
#include "interfaces/UtilFunctions.h"
#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "resources/ResourceFolder.h"
#include "shell/FwdBkScreen.h"
#include "shell/controls/ControlTestSupport.h"
#include "shell/controls/HighlightBtnShell.h"

namespace controltest {
namespace {

// Text id passed to the base page as its title; the build test reads the same id back from the
// title control.
constexpr int TitleText = 29068;

// A page that notes its transition ends and lets the test set its sequence list and timing.
class CTestPage : public CFwdBkScreen {
public:
    // Background 1002 has a row in the picture table that PageTest::SetUp writes, so a page opened
    // with the defaults has a size for its background. Passing false for textures asks for a page
    // without texture transitions.
    explicit CTestPage(CShell* owner, bool textures = true, int background = 1002)
        : CFwdBkScreen(owner, background, TitleText, CRect(0, 0, 1024, 768), false, textures) {}
    // The mode is noted before the base handler runs, because that handler may start a queued
    // transition. Noting first keeps Done in the order in which transitions ended.
    void OnTransitionDone(int mode) override {
        Done.push_back(mode);
        CFwdBkScreen::OnTransitionDone(mode);
    }
    // Only the pointer is kept, so the caller's array must outlive its use by the page. The pulse
    // test depends on this: it clears an entry of its own array and the page sees the change.
    void SetSequence(CButtonShell** list, int count) {
        m_SequenceList = list;
        m_SequenceCount = count;
    }
    // A value of -1 leaves the default of the mode in force. Call it before StartTransition; both
    // overrides are back at -1 once the transition has ended, so they serve for one transition
    // only.
    void SetTiming(int duration, int delay) {
        m_DurationOverride = duration;
        m_DelayOverride = delay;
    }
    bool TimingIsDefault() const { return m_DurationOverride == -1 && m_DelayOverride == -1; }
    // A plain button of the page at a place, shown.
    CHighlightBtnShell* Button(int command, int x, int y) {
        auto* button = new CHighlightBtnShell(
            this, new ButtonInfo(nullptr, command, CPoint(x, y), CRect(0, 0, 80, 20), 11, 12, 0, ButtonState_Up),
            nullptr, nullptr, false, 1.0f, 1.0f, 0);
        // AddControl, unlike CreatePageButton, is the route for ordinary controls; page buttons
        // are checked to stay out of the control list.
        AddControl(button);
        return button;
    }

    // Modes in the order in which they ended. Tests compare the whole vector, so an end that runs
    // twice fails as well as one that is missing.
    std::vector<int> Done;
};

// Null counts as not registered, so a picture that may not exist can be passed without a check.
bool Registered(const Animate* animation) {
    return animation && animator::MainAnimator()->IsRegistered(animation);
}

// The texture-quad top-left corner that a zoom progress gives.
void ExpectZoom(const CFwdBkScreen& page, float progress, const std::string& where) {
    // Progress 0 gives scale 1 and the corner (0, 0); progress 1 gives scale 2.5 and the corner
    // (0.3, 0.225). At 0.25 the scale is 1.375 and the corner is about (0.136, 0.102).
    const float scale = 1.0f + 1.5f * progress;
    // Elements 2 and 3 hold the corner's u and v. The zoom centre is (0.5, 0.375) because a page
    // 768 high fills only 0.75 of a texture 1024 high, and half of that is 0.375.
    EXPECT_NEAR(page.GetTextureQuad()[2], 0.5f - 0.5f / scale, 1e-4f) << where;
    EXPECT_NEAR(page.GetTextureQuad()[3], 0.375f - 0.375f / scale, 1e-4f) << where;
}

// Replaces the screen of ControlFixture with an empty 1024x768 root, on which each test opens its
// own pages. The clock moves only through Step, so transition times can be checked to the
// millisecond.
class PageTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // Sizes for the page's pictures, so that they are drawn.
        const auto folder = vxtest::MakeTempDir("pages");
        vxtest::WriteFile(folder / "Bitmaps.txt",
                          "1002\timage\t1024\t768\tbg.png\n1022\timage\t1024\t100\ttop.png\n"
                          "1023\timage\t1024\t129\tbottom.png\n1025\timage\t1024\t768\toverlay.png\n"
                          "1360\timage\t84\t20\tbutton.png\n1359\timage\t84\t20\tdown.png\n");
        // A fatal failure here skips the test body but not TearDown. The display is still null
        // then, and deleting null does nothing.
        ASSERT_TRUE(LoadBitmapTable((folder / "Bitmaps.txt").string().c_str()));
        platform::UseVirtualClock(true, 5000);
        display = new CDisplay;
        root->RemoveChild(screen);
        // Cleared so that nothing reaches the removed screen through the fixture's pointer.
        screen = nullptr;
        root->SetPosition(POINT{0, 0}, SIZE{1024, 768});
        // A picture still in the shared slot would make the first page of the test start with a
        // fade.
        FreeSharedTexture();
    }
    void TearDown() override {
        delete root; // pages that leave now still capture their picture
        // Cleared so that ControlFixture::TearDown does not meet a dangling pointer.
        root = nullptr;
        // Must follow the deletion of the root, since pages leaving there can fill the shared slot
        // again, and must come before the display is deleted.
        FreeSharedTexture();
        DeleteTextureCache();
        delete display;
        // The picture table outlives the fixture, so the one from the resource folder is put back
        // for the tests that follow.
        LoadBitmapTable((GetResourceFolder() + "/Bitmaps.txt").c_str());
        platform::UseVirtualClock(false);
        ControlFixture::TearDown();
    }
    // Builds a page with the root as owner and adds it to the root. The other arguments go on to
    // the constructor: Open(false) gives a CTestPage without texture transitions, Open() takes its
    // defaults.
    template <class Page = CTestPage, class... Args>
    Page* Open(Args... args) {
        auto* page = new Page(root, args...);
        root->AddChild(page);
        return page;
    }
    void Frame() {
        // Popping comes before the pass, so a state pushed during the pass is still there for
        // PeekState afterwards.
        root->PopState();
        root->Process();
    }
    void Step(DWORD milliseconds) {
        // The clock moves first, so the pass already sees the new time. A transition that ends at
        // 500 ms therefore ends inside the Step that reaches 500.
        platform::AdvanceClock(milliseconds);
        Frame();
    }
    // Returns the shell's own answer: true means that the shell swallowed the move.
    bool Move(CShell* shell, int x, int y) {
        MouseInput input = Mouse(WM_MOUSEMOVE, x, y);
        return shell->OnMouse(&input);
    }
    // Press and release go through the root at the same point, so the button is found by its place
    // on the page and not by a pointer to it.
    void Click(int x, int y) {
        MouseInput press = Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        root->OnMouse(&press);
        MouseInput release = Mouse(WM_LBUTTONUP, x, y);
        root->OnMouse(&release);
    }
    // A texture of the kind pages make, as if a page had left it.
    CachableTextureC* MakeTexture() {
        CachableTextureC* texture = nullptr;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The
        // square 1024 texture holds a 1024x768 page in its upper three quarters.
        EXPECT_EQ(gpRenderer->D3DXCreateTexture(1024, 1024, texture, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                                D3DPOOL_DEFAULT),
                  D3D_OK);
        return texture;
    }

    // Created in SetUp and deleted in TearDown after the pages and textures that use it.
    CDisplay* display = nullptr;
};

TEST_F(PageTest, PageButtonsStandByKindAndPosition) {
    CTestPage* page = Open();
    struct Case {
        int kind, position;
        int x, width;
        DWORD label;
        int command;
    };
    // Label and command are separate: kind 4 shows text 29005 but sends 29000, and kind 5 shows
    // 32067 but sends 29005. Position also depends on the kind: position 0 is x 787 for kind 1 but
    // 718 for kinds 9 and 10, and only kind 9 is 155 wide.
    const Case cases[] = {
        {1, 1, 877, 84, 29005, 29005}, {1, 0, 787, 84, 29005, 29005}, {2, 0, 787, 84, 29000, 29000},
        {3, 1, 877, 84, 29000, 29000}, {4, 0, 787, 84, 29005, 29000}, {5, 1, 877, 84, 32067, 29005},
        {6, 0, 787, 84, 29004, 29005}, {7, 2, 787, 84, 29001, 29001}, {8, 1, 877, 84, 31731, 29005},
        {9, 0, 718, 155, 29072, 29005}, {9, 1, 806, 155, 29072, 29005}, {9, 2, 877, 155, 29072, 29005},
        {10, 0, 718, 84, 29000, 29000}, {10, 1, 806, 84, 29000, 29000}, {11, 1, 877, 84, 29018, 29005},
        {12, 1, 877, 84, 29067, 29001},
    };
    for (const Case& c : cases) {
        CHighlightBtnShell* button = page->CreatePageButton(c.kind, 0xFFFF, 7, c.position);
        ASSERT_NE(button, nullptr) << c.kind;
        const CRect rect = button->GetScreenRect();
        EXPECT_EQ(rect.left, c.x) << c.kind << "/" << c.position;
        EXPECT_EQ(rect.top, 742) << c.kind;
        EXPECT_EQ(rect.Width(), c.width) << c.kind;
        EXPECT_EQ(button->GetLabel()->GetTextId(), c.label) << c.kind;
        EXPECT_EQ(static_cast<int>(button->GetId()), c.command) << c.kind;
        EXPECT_EQ(button->GetSortOrder(), 38) << c.kind;
        EXPECT_EQ(button->GetClickSound(), 7) << c.kind;
        EXPECT_EQ(button->GetParent(), page) << c.kind;
        EXPECT_TRUE(button->IsControlShown()) << c.kind;
        EXPECT_EQ(std::count(page->GetControlList().begin(), page->GetControlList().end(), button), 0)
            << "page buttons stay out of the focus order";
        page->RemoveChild(button);
    }
    const int children = page->GetChildCount();
    // The values just outside the valid kinds 1 to 12, and a negative one, must give null and
    // leave no child behind.
    for (int kind : {0, 13, -1})
        EXPECT_EQ(page->CreatePageButton(kind, 0xFFFF, 2, 1), nullptr) << kind;
    EXPECT_EQ(page->GetChildCount(), children);
}

TEST_F(PageTest, APageIsBuiltWithItsTitleButtonsAndFrame) {
    CTestPage* page = Open();
    EXPECT_TRUE(page->IsModal());
    EXPECT_EQ(page->GetLayer(), 49u);
    EXPECT_EQ(GetFocusShell(), page);
    ASSERT_NE(page->GetTitle(), nullptr);
    EXPECT_EQ(page->GetTitle()->GetTextInfo()->GetTextId(), static_cast<DWORD>(TitleText));
    EXPECT_TRUE(Registered(page->GetTitle()));

    // The buttons are looked up by command among what is drawn, which proves that they are on
    // screen and not merely created. Accept stands at x 877 and Back at 787.
    auto forward = animator::FindButton(DialogCmd_Accept);
    ASSERT_TRUE(forward.has_value());
    EXPECT_EQ(forward->Rect.left, 877);
    EXPECT_EQ(forward->State, ButtonState_Up);
    auto back = animator::FindButton(DialogCmd_Back);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Rect.left, 787);
    // The cast yields the button's Animate part, so both sides compare as the same kind of
    // pointer.
    EXPECT_EQ(dynamic_cast<Animate*>(page->GetBackButton()), back->Animation);

    std::set<DWORD> frame;
    for (const animator::Drawable& d : animator::GetDrawables())
        if (d.SortOrder >= 37 && d.Kind == animator::DrawableKind::Picture)
            frame.insert(d.PictureId);
    EXPECT_EQ(frame, (std::set<DWORD>{1022, 1023, 1025}));
    // The first page has no earlier picture to fade out.
    EXPECT_FALSE(page->TookSharedTexture());
    EXPECT_FALSE(page->IsTransitionBusy());
    EXPECT_FALSE(Registered(page->GetTransitionPicture()));
}

TEST_F(PageTest, APageLeavesForwardAndBackByItsExitCode) {
    struct Case {
        const char* name;
        int x;               // the button clicked, 0 for the cancel command
        bool accepted;
        int next;            // the root's next state
    };
    // The exit code 201 is used for both forward and back; only the accepted flag tells them
    // apart. Cancel ignores the exit code and leads to 102.
    const Case cases[] = {
        {"forward", 880, true, 201},
        {"back", 790, false, 201},
        {"cancel", 0, false, 102},
    };
    for (const Case& c : cases) {
        CTestPage* page = Open();
        page->SetExitCode(201);
        // The click lands inside the button: for forward, 885 lies within 877 to 961, and 747 lies
        // within 742 to 762.
        if (c.x)
            Click(c.x + 5, 747);
        else
            page->RunState(DialogCmd_Cancel);
        // The flags are set by the input itself, while the page leaves the root only in the next
        // pass.
        EXPECT_EQ(page->IsAccepted(), c.accepted) << c.name;
        EXPECT_EQ(page->IsCancelled(), !c.accepted) << c.name;
        Frame();
        EXPECT_EQ(root->GetChildCount(), 0) << c.name;
        EXPECT_EQ(root->PeekState(), c.next) << c.name;
        // The states and the picture left by this page are dropped, so that the next case starts
        // with an empty root and no fade.
        root->ClearStates();
        FreeSharedTexture();
    }
}

TEST_F(PageTest, TheNextPageFadesOutThePictureThePreviousPageLeft) {
    CTestPage* first = Open();
    Frame();
    gpRenderer->Present(nullptr, nullptr, nullptr, nullptr);
    // Removing the page makes it draw itself into its texture and put that texture in the shared
    // slot.
    root->RemoveChild(first);
    ASSERT_NE(GetSharedTexture(), nullptr);
    // The page was drawn into the texture without its frame, back button and overlay.
    std::vector<DWORD> intoTexture;
    // Target 0 is the screen, so any other id marks a draw into a texture.
    for (const CDrawRecord& r : gpRenderer->GetDrawRecords())
        if (r.TargetId != 0)
            intoTexture.push_back(r.PictureId);
    EXPECT_EQ(std::count(intoTexture.begin(), intoTexture.end(), 1002u), 1) << "the background";
    EXPECT_EQ(std::count(intoTexture.begin(), intoTexture.end(), 1360u), 1) << "the forward button alone";
    for (DWORD decoration : {1022u, 1023u, 1025u})
        EXPECT_EQ(std::count(intoTexture.begin(), intoTexture.end(), decoration), 0) << decoration;
    // The capture must set the render target back, or later drawing would still go into the
    // texture.
    EXPECT_EQ(gpRenderer->GetRenderTargetId(), 0u);

    CachableTextureC* left = GetSharedTexture();
    CTestPage* next = Open();
    // The texture changes hands and is not copied: the new page holds the same pointer and the
    // shared slot is empty, so a third page could not take it too.
    EXPECT_TRUE(next->TookSharedTexture());
    EXPECT_EQ(next->GetPageTexture(), left);
    EXPECT_EQ(GetSharedTexture(), nullptr);
    EXPECT_TRUE(next->IsTransitionBusy());
    EXPECT_EQ(next->GetTransitionMode(), PageTransition_FadeOut);
    // The fade's first frame is drawn at once: the old picture over the new page and its frame.
    int frames = 0, fades = 0;
    // The presented records are read because the fade's first frame was already shown during Open.
    // A fast blit with a texture but no picture id is the old page's picture.
    for (const CDrawRecord& r : gpRenderer->GetPresentedRecords()) {
        frames += r.PictureId == 1022u;
        fades += r.Kind == DrawKind::FastBlt && r.TextureId != 0 && r.PictureId == 0;
    }
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(fades, 1);

    Animate* picture = next->GetTransitionPicture();
    EXPECT_TRUE(Registered(picture));
    EXPECT_FLOAT_EQ(picture->GetAlpha(), 1.0f);
    bool drawn = false;
    for (const animator::Drawable& d : animator::GetDrawables()) {
        if (d.Animation != picture)
            continue;
        drawn = true;
        EXPECT_TRUE(d.FastBlt);
        EXPECT_EQ(d.Texture, left);
        // The page is 768 high in a texture of 1024, so the texture's lower edge is at 768 / 1024
        // = 0.75.
        EXPECT_FLOAT_EQ(d.TextureQuad[1], 0.75f);
        EXPECT_FLOAT_EQ(d.ScreenQuad[1], 768.0f);
        EXPECT_FLOAT_EQ(d.ScreenQuad[4], 1024.0f);
    }
    EXPECT_TRUE(drawn);

    EXPECT_TRUE(Move(next, 500, 300)) << "the mouse is swallowed during the fade";
    // The default fade lasts 200 ms, so 100 ms leaves an alpha of 0.5, and the next 100 ms end it.
    Step(100);
    EXPECT_NEAR(picture->GetAlpha(), 0.5f, 1e-4f);
    Step(100);
    EXPECT_FALSE(next->IsTransitionBusy());
    EXPECT_EQ(next->Done, std::vector<int>{PageTransition_FadeOut});
    EXPECT_FALSE(Registered(picture));
    EXPECT_FALSE(Move(next, 500, 300)) << "the mouse reaches the page again";
}

TEST_F(PageTest, EachModeRunsToItsEndOnTheVirtualClock) {
    // Marks a value that is not checked. It cannot clash with a real one, as alpha and zoom
    // progress do not go below 0. The halfway zoom is given for each case, so it is checked
    // without this test.
    constexpr float Any = -1.0f;
    struct Case {
        int mode;
        int duration;            // override, -1 for the default
        DWORD half;              // when t is 0.5
        float alpha, zoom;       // at t = 0.5
        DWORD end;
        float endAlpha, endZoom; // at the end
    };
    // Zooming is not linear in time: at half time the progress is 0.25, for zooming in and out
    // alike. Plain fades are linear, with alpha 0.5 at that point, while the combined modes stand
    // at 0.75.
    const Case cases[] = {
        {PageTransition_ZoomIn, -1, 250, Any, 0.25f, 500, Any, 1.0f},
        {PageTransition_ZoomOut, -1, 250, Any, 0.25f, 500, Any, 0.0f},
        {PageTransition_FadeIn, 1000, 500, 0.5f, 0.0f, 1000, 0.0f, Any},
        {PageTransition_FadeOut, -1, 100, 0.5f, 0.0f, 200, Any, Any},
        {PageTransition_FadeOutZoomIn, -1, 250, 0.75f, 0.25f, 500, Any, Any},
        {PageTransition_ZoomOutFadeIn, -1, 250, 0.75f, 0.25f, 500, 0.0f, Any},
    };
    for (const Case& c : cases) {
        const std::string name = "mode " + std::to_string(c.mode);
        CTestPage* page = Open();
        // The fade-in runs with 1000 ms in place of its default, which shows that the override is
        // used; the check after the end shows that it is then cleared.
        page->SetTiming(c.duration, -1);
        page->StartTransition(c.mode, -1);
        Animate* picture = page->GetTransitionPicture();
        ASSERT_TRUE(page->IsTransitionBusy()) << name;
        EXPECT_TRUE(Registered(picture)) << name;

        Step(c.half);
        if (c.alpha != Any) {
            EXPECT_NEAR(picture->GetAlpha(), c.alpha, 1e-4f) << name;
        }
        ExpectZoom(*page, c.zoom, name + " halfway");
        EXPECT_TRUE(page->IsTransitionBusy()) << name;

        // The three steps add up to the exact end: 250 + 249 + 1 = 500. The page must still be
        // busy at 499.
        Step(c.end - c.half - 1);
        EXPECT_TRUE(page->IsTransitionBusy()) << name << " one ms before the end";
        Step(1);
        EXPECT_FALSE(page->IsTransitionBusy()) << name;
        EXPECT_EQ(page->Done, std::vector<int>{c.mode}) << name;
        EXPECT_FALSE(Registered(picture)) << name;
        EXPECT_TRUE(page->TimingIsDefault()) << name;
        if (c.endAlpha != Any) {
            EXPECT_FLOAT_EQ(picture->GetAlpha(), c.endAlpha) << name;
        }
        if (c.endZoom != Any)
            ExpectZoom(*page, c.endZoom, name + " at the end");
        root->RemoveChild(page);
        // The removed page has left its picture; without this the next page would open with a fade
        // already running.
        FreeSharedTexture();
    }
}

TEST_F(PageTest, ControlsComeInOneByOneAfterTheDelay) {
    CTestPage* page = Open();
    CButtonShell* a = page->Button(1, 100, 100);
    CButtonShell* b = page->Button(2, 100, 200);
    CButtonShell* list[] = {a, b};
    page->SetSequence(list, 2);
    // The delay and the time for each control are both 300 ms: the first control starts at 300,
    // the second at 600, and the transition ends at 900. Each boundary is checked 1 ms before and
    // on it.
    page->StartTransition(PageTransition_ControlsInSequence, -1);

    Step(299);
    EXPECT_EQ(a->GetButtonState(), ButtonState_Up);
    EXPECT_EQ(b->GetButtonState(), ButtonState_Up);
    Step(1);
    // A control is shown pressed and fades out of that state; by the end of the transition it is
    // Up again with full alpha.
    EXPECT_EQ(a->GetButtonState(), ButtonState_Down);
    EXPECT_EQ(a->GetFadeState(), FadeState_Out);
    EXPECT_EQ(b->GetButtonState(), ButtonState_Up);
    Step(299);
    EXPECT_EQ(b->GetButtonState(), ButtonState_Up);
    Step(1);
    EXPECT_EQ(b->GetButtonState(), ButtonState_Down);
    Step(299);
    EXPECT_TRUE(page->IsTransitionBusy());
    Step(1);
    EXPECT_FALSE(page->IsTransitionBusy());
    EXPECT_EQ(page->Done, std::vector<int>{PageTransition_ControlsInSequence});
    for (CButtonShell* control : list) {
        EXPECT_EQ(control->GetButtonState(), ButtonState_Up);
        EXPECT_FLOAT_EQ(control->GetAlpha(), 1.0f);
    }
}

TEST_F(PageTest, SequenceControlsHideAndShowAgainSkippingEmptyEntries) {
    CTestPage* page = Open();
    CButtonShell* a = page->Button(1, 100, 100);
    CButtonShell* b = page->Button(2, 100, 200);
    // One control starts pressed, to check that hiding resets this: it becomes DisabledUp and
    // returns as Up, not Down.
    a->SetButtonState(ButtonState_Down);
    CButtonShell* list[] = {a, nullptr, b};
    page->SetSequence(list, 3);
    page->HideSequenceControls();
    for (CButtonShell* control : {a, b}) {
        EXPECT_FALSE(control->IsControlShown());
        // The remembered flag stays false, because the controls were enabled before hiding. That
        // is why showing them again leaves them enabled.
        EXPECT_FALSE(control->GetRememberedDisabled());
    }
    EXPECT_EQ(a->GetButtonState(), ButtonState_DisabledUp);
    // A fade-in of the page brings them back at its end.
    page->StartTransition(PageTransition_FadeIn, -1);
    // 200 ms is the default length of a fade-in, so this single step reaches its end, where the
    // controls are shown.
    Step(200);
    for (CButtonShell* control : {a, b}) {
        EXPECT_TRUE(control->IsControlShown());
        EXPECT_FALSE(control->IsDisabled());
        EXPECT_EQ(control->GetButtonState(), ButtonState_Up);
    }
}

TEST_F(PageTest, APulseRepeatsUntilItsControlIsGone) {
    CTestPage* page = Open();
    CButtonShell* a = page->Button(1, 100, 100);
    CButtonShell* b = page->Button(2, 300, 400);
    CButtonShell* list[] = {a, b};
    page->SetSequence(list, 2);

    // An index outside the list ends at once, and still runs the end.
    page->StartTransition(PageTransition_Pulse, 2);
    EXPECT_FALSE(page->IsTransitionBusy());
    EXPECT_EQ(page->Done, std::vector<int>{PageTransition_Pulse});
    EXPECT_EQ(page->GetPulsePicture(), nullptr);
    page->Done.clear();

    page->StartTransition(PageTransition_Pulse, 1);
    ASSERT_TRUE(page->IsTransitionBusy());
    Animate* pulse = page->GetPulsePicture();
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(Registered(pulse));
    // Index 1 is the second button, and the pulse stands at that button's place. Its sort order 36
    // is just below the 37 from which the frame pictures are counted.
    EXPECT_EQ(pulse->CPos().x, 300.0f);
    EXPECT_EQ(pulse->CPos().y, 400.0f);
    EXPECT_EQ(pulse->GetSortOrder(), 36);
    EXPECT_FALSE(Move(page, 500, 300)) << "the mouse reaches the page while it pulses";

    struct Point {
        DWORD step;
        float alpha;
    };
    // One pulse takes 1000 ms: alpha rises to 1 in 500 ms and falls to 0 in the next 500. The
    // fifth point, at 1250 ms, is 0.5 again and proves the repeat.
    const Point points[] = {{250, 0.5f}, {250, 1.0f}, {250, 0.5f}, {250, 0.0f}, {250, 0.5f}};
    for (const Point& p : points) {
        Step(p.step);
        EXPECT_NEAR(pulse->GetAlpha(), p.alpha, 1e-4f);
        EXPECT_TRUE(page->IsTransitionBusy());
    }
    // The page looks at the list again in each pass, so an emptied entry ends the pulse in the
    // next frame without the clock moving.
    list[1] = nullptr;
    Frame();
    EXPECT_FALSE(page->IsTransitionBusy());
    EXPECT_EQ(page->Done, std::vector<int>{PageTransition_Pulse});
    EXPECT_EQ(page->GetPulsePicture(), nullptr);
}

TEST_F(PageTest, EveryTransitionEndsAndHandsOverToTheQueuedOne) {
    CTestPage* page = Open();
    // Mode 0 ends at once, runs its end and starts what was queued.
    page->QueueTransition(PageTransition_ZoomIn, -1);
    page->StartTransition(PageTransition_None, -1);
    EXPECT_EQ(page->Done, std::vector<int>{PageTransition_None});
    EXPECT_TRUE(page->IsTransitionBusy());
    EXPECT_EQ(page->GetTransitionMode(), PageTransition_ZoomIn);

    // The queued one starts in the frame in which the running one ends.
    page->QueueTransition(PageTransition_FadeOut, -1);
    Step(500);
    EXPECT_EQ(page->Done, (std::vector<int>{PageTransition_None, PageTransition_ZoomIn}));
    EXPECT_TRUE(page->IsTransitionBusy());
    EXPECT_EQ(page->GetTransitionMode(), PageTransition_FadeOut);
    // Full alpha shows that the queued fade counts its time from its own start; none of the 500 ms
    // of the zoom is charged to it.
    EXPECT_FLOAT_EQ(page->GetTransitionPicture()->GetAlpha(), 1.0f);
    Step(200);
    EXPECT_FALSE(page->IsTransitionBusy());

    // A mode the page does not know ends cleanly at its first step.
    page->Done.clear();
    page->QueueTransition(PageTransition_ZoomOut, -1);
    page->StartTransition(42, -1);
    // Unlike None or a pulse with a bad index, an unknown mode is still busy after StartTransition
    // and ends only in the next pass, even with no time gone by.
    EXPECT_TRUE(page->IsTransitionBusy());
    Frame();
    EXPECT_EQ(page->Done, std::vector<int>{42});
    EXPECT_EQ(page->GetTransitionMode(), PageTransition_ZoomOut);
    Step(500);
    EXPECT_FALSE(page->IsTransitionBusy());
}

TEST_F(PageTest, WithoutTextureTransitionsThereIsNoPictureToHandOver) {
    struct Case {
        const char* name;
        DWORD vram;
        bool asked;
        int failures, skip; // resource creations that fail (after skip)
        bool leftTexture;   // a previous page left a picture
    };
    // Exactly 32 MB is not enough; more is needed. A failure count of 1 with skip 0 hits the first
    // creation, the render target, and with skip 1 the second, the depth buffer. These two cases
    // leave no earlier picture, since a page takes such a texture over as its own.
    const Case cases[] = {
        {"exactly 32 MB", CDisplay::_32MB, true, 0, 0, true},
        {"not asked for", CDisplay::_128MB, false, 0, 0, true},
        {"no render target", CDisplay::_128MB, true, 1, 0, false},
        {"no depth buffer", CDisplay::_128MB, true, 1, 1, false},
    };
    for (const Case& c : cases) {
        display->SetTotalVRAM(c.vram);
        if (c.leftTexture)
            ExchangeSharedTexture(MakeTexture());
        // Measured after the left texture was made. A page that frees that texture ends below this
        // figure, and one whose creation failed must not end above it, hence the comparison by
        // less or equal.
        const UINT used = display->UsedVideoMem();
        // Set right before Open, because the count applies to the next creations, whichever object
        // asks for them.
        display->FailNextResourceCreations(c.failures, c.skip);
        CTestPage* page = Open(c.asked);
        EXPECT_FALSE(page->UsesTextureTransitions()) << c.name;
        EXPECT_EQ(page->GetTransitionMode(), PageTransition_None) << c.name;
        EXPECT_EQ(page->GetPageTexture(), nullptr) << c.name;
        EXPECT_EQ(GetSharedTexture(), nullptr) << c.name;
        EXPECT_FALSE(page->IsTransitionBusy()) << c.name;
        EXPECT_LE(display->UsedVideoMem(), used) << c.name << ": a half-made texture is not kept";

        // Fades end at once; zooms run with nothing to show.
        page->StartTransition(PageTransition_FadeIn, -1);
        EXPECT_FALSE(page->IsTransitionBusy()) << c.name;
        EXPECT_EQ(page->Done, std::vector<int>{PageTransition_FadeIn}) << c.name;
        // A zoom still takes its full 500 ms without a texture, whereas the fade above ended
        // inside StartTransition.
        page->StartTransition(PageTransition_ZoomIn, -1);
        Step(500);
        EXPECT_FALSE(page->IsTransitionBusy()) << c.name;

        root->RemoveChild(page);
        EXPECT_EQ(GetSharedTexture(), nullptr) << c.name;
        CTestPage* next = Open(c.asked);
        EXPECT_FALSE(next->IsTransitionBusy()) << c.name << ": the next page shows no fade";
        root->RemoveChild(next);
        FreeSharedTexture();
    }
}

TEST_F(PageTest, ALostDeviceTakesThePageTexturesUntilThePageMakesOneAgain) {
    CTestPage* first = Open();
    root->RemoveChild(first);
    ASSERT_NE(GetSharedTexture(), nullptr);
    // This page takes over the first page's texture, which leaves the shared slot free for a
    // second one. Two render targets, held in different places, then exist when the device is
    // lost.
    CTestPage* page = Open();
    ExchangeSharedTexture(MakeTexture()); // as if another page had just left
    ASSERT_NE(page->GetPageTexture(), nullptr);
    // Lets the opening fade of 200 ms finish, so that the loss meets an idle page.
    Step(200);

    // Direct3D 9 refuses to reset a device while resources in the default pool are alive, so a
    // texture kept by the page or by the shared slot would leave the device not ready.
    display->LoseDevice(true);
    EXPECT_TRUE(display->IsDeviceReady()) << "the reset needs every render target gone";
    EXPECT_EQ(page->GetPageTexture(), nullptr);
    EXPECT_EQ(GetSharedTexture(), nullptr);
    // Only the texture is lost. The page still counts as one with texture transitions and can make
    // a new texture later.
    EXPECT_TRUE(page->UsesTextureTransitions());

    page->StartTransition(PageTransition_FadeOut, -1);
    EXPECT_FALSE(page->IsTransitionBusy()) << "no texture to fade";

    gpRenderer->Present(nullptr, nullptr, nullptr, nullptr);
    // Makes a new texture and draws the page into it while the page stays open; in the other tests
    // this drawing is seen when a page leaves.
    EXPECT_EQ(page->PreparePageTexture(), S_OK);
    ASSERT_NE(page->GetPageTexture(), nullptr);
    EXPECT_FALSE(Registered(page->GetTransitionPicture()));
    bool intoTexture = false;
    for (const CDrawRecord& r : gpRenderer->GetDrawRecords())
        intoTexture = intoTexture || r.TargetId != 0;
    EXPECT_TRUE(intoTexture);
    EXPECT_TRUE(Registered(page->GetTitle())) << "the decorations are back after the capture";
    // The counterpart of the fade-out above: the same page can fade again now that it has a
    // texture.
    page->StartTransition(PageTransition_FadeIn, -1);
    EXPECT_TRUE(page->IsTransitionBusy());
}

TEST_F(PageTest, Background1005IsOneOfTwoPicturesAtRandom) {
    // The fixed seed gives the same 40 picks on each run, so the test cannot fail by chance
    // through drawing one picture every time.
    randomize(7);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        // The page lives on the stack and is not added to the root, so it is gone at the end of
        // each turn. It asks for no texture transitions, as only the background id chosen at
        // construction matters.
        CTestPage page(root, false, 1005);
        seen.insert(page.GetBackgroundId());
    }
    EXPECT_EQ(seen, (std::set<int>{1508, 1509}));
    // Other ids are kept as given; the random choice belongs to 1005.
    CTestPage plain(root, false, 1002);
    EXPECT_EQ(plain.GetBackgroundId(), 1002);
}

} // namespace
} // namespace controltest
