// The main animator's drawables as the platform's drawing list, and that list on a headless
// screenshot.
#include "libs/animator/AnimatorTestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/AnimatedButton.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Display.h"
#include "interfaces/Language.h"
#include "interfaces/Render3D.h"
#include "interfaces/ScreenDrawList.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/HeadlessBackend.h"

#ifdef VERDANIX_HAVE_SDL
#include <SDL_image.h>
#endif

namespace fs = std::filesystem;
using platform::DrawItem;
using platform::DrawItemKind;

namespace {

// The one colour of the image file that WritePicture makes; the screenshot test looks for it again
// on the screen.
constexpr COLORREF kPictureColour = RGB(200, 40, 40);

// RECT is a plain struct without a comparison of its own, so the four edges are compared one by
// one.
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT ToRectOf(const CRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// Gives failed checks a readable rectangle, since SameRect itself only says true or false.
std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// An install folder of its own holding the image file of picture 11144 (and none for 11142, nor
// a drawn picture set), a headless screen of 1024 x 768 and an empty drawing list.
class ScreenDrawListTest : public AnimationTest {
protected:
    // The folder, its image and both variables are in place before ForgetPictureFiles, so that a
    // picture looked up from here on is searched for in this folder and not answered from an
    // earlier test.
    void SetUp() override {
        AnimationTest::SetUp();
        m_Install = vxtest::MakeTempDir("install");
        fs::create_directories(m_Install / "data" / "bitmaps");
        WritePicture(m_Install / "data" / "bitmaps" / "11144.png");
        m_InstallEnv = std::make_unique<vxtest::ScopedEnv>("VERDANIX_INSTALL_DIR", m_Install.string());
        // This folder is never created, which is how the test has no drawn picture set.
        m_ArtEnv = std::make_unique<vxtest::ScopedEnv>("VERDANIX_ART_DIR", (m_Install / "no-art").string());
        animator::ForgetPictureFiles();
        platform::SetBackend(std::make_unique<platform::CHeadlessBackend>());
    }
    // The animations are cleaned up while the backend is still there. The found files are
    // forgotten last, after the variables' guards are gone, so that no path into this test's
    // folder is carried into the next test.
    void TearDown() override {
        AnimationTest::TearDown();
        platform::SetBackend(nullptr);
        m_InstallEnv.reset();
        m_ArtEnv.reset();
        animator::ForgetPictureFiles();
    }

    // A solid picture; its own size (40 x 20) is not the picture's (400 x 200): it is scaled.
    static void WritePicture(const fs::path& path) {
#ifdef VERDANIX_HAVE_SDL
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr,
                     SDL_MapRGBA(image->format, platform::RedOf(kPictureColour), platform::GreenOf(kPictureColour),
                                 platform::BlueOf(kPictureColour), 255));
        // ASSERT_EQ returns from the function it stands in, so this function has to be void.
        ASSERT_EQ(IMG_SavePNG(image, path.string().c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(image);
#else
        // Without SDL the tests that look at pixels are not built. The others only ask whether a
        // file was found, so its content does not matter.
        vxtest::WriteFile(path, "png");
#endif
    }

    template <class T>
    T* Keep(T* animation, int order) {
        // m_Kept owns the animation, so the animator must not delete it as well. The sort order is
        // set before the animation is added, because a later change would count only after
        // SortAnimation.
        animation->AutoDelete(false);
        animation->SetSortOrder(static_cast<SortOrder>(order));
        m_Kept.emplace_back(animation);
        Main()->AddAnimation(animation);
        return animation;
    }
    // Inside the fixture this hides the free function Picture of the support header. The size on
    // screen is the picture's size times the scale: 11144 is 400 x 200, so 0.5 gives 200 x 100.
    ShowAnimate* Picture(DWORD id, HINSTANCE instance, int x, int y, float scale, int order) {
        return Keep(new ShowAnimate(new SurfaceFrame(id, CPoint(x, y), scale, instance, nullptr),
                                    static_cast<SortOrder>(order), 1, 0),
                    order);
    }
    AnimatedText* Text(const char* text, const CRect& rect, unsigned format, COLORREF colour, int order) {
        return Keep(new AnimatedText(new TextInfo(text, rect, 16, format, colour, 0xFFFFFFFF, false, 0.0f)), order);
    }
    // The button's two pictures, 5001 for up and 5002 for down, have no image file in the install
    // folder, so its panel is what shows. The label's rectangle is the button's own: 100 + 160 =
    // 260 and 600 + 40 = 640.
    AnimatedButton* Button(int order) {
        auto* info = new ButtonInfo(GetBmpInstance(), 29005, CPoint(100, 600), CRect(0, 0, 160, 40), 5001, 5002, 0,
                                    ButtonState_Up);
        auto* label = new TextInfo("Accept", CRect(100, 600, 260, 640), 14, 0x25, RGB(255, 255, 255), 0xFFFFFFFF,
                                   false, 0.0f);
        return Keep(new AnimatedButton(info, label, true, 1.0f, 1.0f), order);
    }

    // The dialog of the tests: added out of order, drawn by sort order.
    struct Dialog {
        AnimatedButton* Button;
        AnimatedText* Hidden;
    };
    // Makes eight animations that become seven items. The hidden text and the transparent picture
    // drop out, which leaves six, and the button counts twice, as a panel and as a label.
    Dialog MakeDialog() {
        Dialog dialog;
        dialog.Button = Button(35);
        Text("Centred", CRect(300, 100, 700, 140), 0x25, RGB(255, 255, 255), 36);
        Text("Right", CRect(300, 150, 700, 190), 0x26, RGB(255, 255, 0), 36);
        dialog.Hidden = Text("Hidden", CRect(300, 200, 700, 240), 0x24, RGB(255, 255, 255), 34);
        dialog.Hidden->Hide();
        // It has an image file and is not hidden, so a fade of 0 is the only reason for it to be
        // left out.
        Picture(11144, GetBmpInstance(), 800, 20, 0.25f, 34)->Fade(0.0f);             // transparent
        Picture(11142, GetTxtInstance(), 600, 300, 0.25f, 33);                        // no image file
        Picture(11144, GetBmpInstance(), 20, 400, 0.5f, 33)->Fade(0.5f);               // faded
        Picture(11144, GetBmpInstance(), 20, 20, 0.5f, 30);                           // the back
        return dialog;
    }

    // Owns what Keep was given. It is destroyed with the fixture, after TearDown has already
    // emptied the animators.
    std::vector<std::unique_ptr<Animate>> m_Kept;
    fs::path m_Install;
    std::unique_ptr<vxtest::ScopedEnv> m_InstallEnv;
    std::unique_ptr<vxtest::ScopedEnv> m_ArtEnv;
};

// Returns the first text item with exactly these words, or null. The pointer leads into the given
// vector, so it must not be used after a frame has changed the list.
const DrawItem* FindText(const std::vector<DrawItem>& items, const std::string& text) {
    for (const DrawItem& item : items)
        if (item.Kind == DrawItemKind::Text && item.Text == text)
            return &item;
    return nullptr;
}

} // namespace

TEST_F(ScreenDrawListTest, EachFrameTheShownDrawablesBecomeTheDrawingListInSortOrder) {
    const Dialog dialog = MakeDialog();
    Frame(16);
    // A reference to the platform's own list, not a copy: a later Frame changes what it shows, so
    // the checks of this frame come first.
    const std::vector<DrawItem>& items = platform::GetDrawList().Items;
    struct Want {
        DrawItemKind Kind;
        RECT Rect;
        float Alpha;
        const char* Text;   // texts
        bool File;          // images: an image file was found
    };
    // By sort order: 30, then the two of 33 in the order they were added, then the button of 35
    // with its panel before its label, then the two texts of 36. The first rectangle is 400 x 200
    // at scale 0.5 from (20, 20), which ends at (220, 120).
    const std::vector<Want> want = {
        {DrawItemKind::Image, {20, 20, 220, 120}, 1.0f, "", true},
        {DrawItemKind::Image, {600, 300, 740, 387}, 1.0f, "", false},
        {DrawItemKind::Image, {20, 400, 220, 500}, 0.5f, "", true},
        {DrawItemKind::Image, {100, 600, 260, 640}, 1.0f, "", false},
        {DrawItemKind::Text, {100, 600, 260, 640}, 1.0f, "Accept", false},
        {DrawItemKind::Text, {300, 100, 700, 140}, 1.0f, "Centred", false},
        {DrawItemKind::Text, {300, 150, 700, 190}, 1.0f, "Right", false},
    };
    // Stops the test on a wrong count, since the loop and the checks after it index the items.
    ASSERT_EQ(items.size(), want.size()) << "hidden and transparent drawables are left out";
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(items[i].Kind, want[i].Kind) << i;
        EXPECT_TRUE(SameRect(items[i].Rect, want[i].Rect)) << i << ": " << Show(items[i].Rect);
        EXPECT_FLOAT_EQ(items[i].Alpha, want[i].Alpha) << i;
        if (want[i].Kind == DrawItemKind::Text) {
            EXPECT_EQ(items[i].Text, want[i].Text) << i;
        } else {
            EXPECT_EQ(!items[i].ImagePath.empty(), want[i].File) << i;
            // Fill and border are expected on each image, also on those with a file, so a panel
            // can be drawn whenever the image cannot.
            EXPECT_NE(items[i].Fill, platform::kNoColor) << i << ": a panel stands in for a missing file";
            EXPECT_NE(items[i].Border, platform::kNoColor) << i;
        }
    }
    EXPECT_EQ(fs::path(items[0].ImagePath), m_Install / "data" / "bitmaps" / "11144.png");
    EXPECT_EQ(items[1].ImageId, 11142u);
    // Items 5 and 6 are the texts "Centred" and "Right"; the panel and the label of the button
    // take places 3 and 4.
    EXPECT_EQ(items[5].Format, 0x25u);
    EXPECT_EQ(items[5].Font, "QVX Sans");
    EXPECT_EQ(items[5].PointSize, 16);
    EXPECT_EQ(items[6].Format, 0x26u);
    EXPECT_EQ(items[6].Color, RGB(255, 255, 0));

    // Shown again, the hidden text comes back at its place; hidden, the list updates with the frame.
    dialog.Hidden->Show();
    dialog.Button->Hide();
    Frame(16);
    const std::vector<DrawItem>& again = platform::GetDrawList().Items;
    EXPECT_TRUE(FindText(again, "Hidden"));
    EXPECT_FALSE(FindText(again, "Accept"));
    // The hidden text adds one item and the button takes away two, its panel and its label: 7 + 1
    // - 2 = 6.
    EXPECT_EQ(again.size(), want.size() - 1);
}

TEST_F(ScreenDrawListTest, AButtonWithoutPicturesShowsItsStateInItsPanel) {
    AnimatedButton* button = Button(35);
    std::vector<COLORREF> fills;
    // The order of the states fixes the places in fills: 0 is up, 1 is down, 2 is disabled up and
    // 3 is disabled down.
    for (ButtonState state : {ButtonState_Up, ButtonState_Down, ButtonState_DisabledUp, ButtonState_DisabledDown}) {
        button->SetButtonState(state);
        Frame(16);
        const std::vector<DrawItem>& items = platform::GetDrawList().Items;
        // One item for the panel and one for the label, in each state.
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].ImageId, state == ButtonState_Down || state == ButtonState_DisabledDown ? 5002u : 5001u);
        fills.push_back(items[0].Fill);
    }
    EXPECT_NE(fills[0], fills[1]) << "up and down differ";
    EXPECT_NE(fills[0], fills[2]) << "disabled differs";
    // The two disabled states name different pictures, 5001 and 5002, yet share one panel colour.
    EXPECT_EQ(fills[2], fills[3]);
}

TEST_F(ScreenDrawListTest, ListsShowTheirVisibleLinesWithTheSelectionAndTheLineUnderTheMouse) {
    auto* list = Keep(new AnimatedList(new ListBoxInfo("", CRect(50, 50, 250, 110), 12, 0, RGB(255, 255, 255),
                                                       0xFFFFFFFF, false)),
                      35);
    for (int i = 0; i < 6; ++i)
        list->AddString(("Line " + std::to_string(i)).c_str());
    ASSERT_EQ(list->GetListInfo()->GetVisibleLines(), 4);
    list->TopLine(1);
    list->SetSelection(2, false);
    list->Highlight(3);
    Frame(16);
    const std::vector<DrawItem>& items = platform::GetDrawList().Items;
    std::vector<std::string> texts;
    std::vector<RECT> bars;
    // What is not a text counts as a bar. The bars keep the order of the list, the selection
    // before the line under the mouse.
    for (const DrawItem& item : items) {
        if (item.Kind == DrawItemKind::Text)
            texts.push_back(item.Text);
        else
            bars.push_back(item.Rect);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Line 1", "Line 2", "Line 3", "Line 4"}));
    ASSERT_EQ(bars.size(), 2u) << "the selection and the line under the mouse";
    EXPECT_TRUE(SameRect(bars[0], {50, 65, 250, 80})) << Show(bars[0]);
    EXPECT_TRUE(SameRect(bars[1], {50, 80, 250, 95})) << Show(bars[1]);
    EXPECT_TRUE(SameRect(FindText(items, "Line 1")->Rect, {50, 50, 250, 65}));
    EXPECT_TRUE(FindText(items, "Line 1")->Format & platform::kFormatSingleLine);

    // A drop-down list: closed, its selected line; open, its lines on a panel, the lit line in
    // its highlight colour.
    auto* combo = Keep(new AnimatedList(new ComboBoxInfo("", CRect(300, 50, 450, 70), CRect(300, 70, 450, 160), 12, 0,
                                                         RGB(255, 255, 255), RGB(0xDC, 0x0A, 0x0A))),
                       36);
    for (const char* line : {"A", "B", "C"})
        combo->AddString(line);
    combo->SetSelection(1, false);
    // With the first list hidden, the items that remain all come from the drop-down list.
    list->Hide();
    Frame(16);
    ASSERT_EQ(platform::GetDrawList().Items.size(), 1u);
    EXPECT_EQ(platform::GetDrawList().Items[0].Text, "B");
    // Its words stand clear of the box's edge.
    EXPECT_TRUE(SameRect(platform::GetDrawList().Items[0].Rect, {303, 53, 450, 70}));
    // The cast holds because this list was made with a ComboBoxInfo. Expand opens the second
    // rectangle given to it, from 70 to 160, just below the closed box.
    static_cast<ComboBoxInfo*>(combo->GetListInfo())->Expand(true);
    combo->Highlight(2);
    Frame(16);
    const std::vector<DrawItem>& open = platform::GetDrawList().Items;
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open[0].Kind, DrawItemKind::Rectangle);
    EXPECT_TRUE(SameRect(open[0].Rect, {300, 70, 450, 160}));
    // Checked first because FindText returns null for a missing text, and the next lines use its
    // result directly.
    ASSERT_TRUE(FindText(open, "A") && FindText(open, "B") && FindText(open, "C"));
    // Highlight(2) lit the third line, "C"; "A" is neither selected nor lit and keeps the normal
    // colour.
    EXPECT_EQ(FindText(open, "C")->Color, RGB(0xDC, 0x0A, 0x0A));
    EXPECT_EQ(FindText(open, "A")->Color, RGB(255, 255, 255));
}

TEST_F(ScreenDrawListTest, ATextShowsItsBackgroundShadowAndCaret) {
    AnimatedText* text = Text("Name", CRect(100, 100, 300, 130), 0x24, RGB(255, 255, 255), 35);
    // The second colour becomes the fill of the text's background.
    text->GetTextInfo()->SetTextColorOff(RGB(255, 255, 255), RGB(0, 0, 80));
    text->GetTextInfo()->SetShadowColor(RGB(0, 0, 0), 0xFFFFFFFF, 2, 1);
    text->SetEditMarker(true);
    Frame(16);
    const std::vector<DrawItem>& items = platform::GetDrawList().Items;
    // From bottom to top: the background, the shadow, the text and the caret. The shadow has to
    // come before the text, or it would cover it.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].Kind, DrawItemKind::Rectangle);
    EXPECT_EQ(items[0].Fill, RGB(0, 0, 80));
    EXPECT_TRUE(SameRect(items[0].Rect, {100, 100, 300, 130}));
    EXPECT_EQ(items[1].Text, "Name");
    EXPECT_EQ(items[1].Color, RGB(0, 0, 0));
    // The offset of 2 and 1 moves the whole rectangle and does not stretch it: 100 + 2, 100 + 1,
    // 300 + 2 and 130 + 1.
    EXPECT_TRUE(SameRect(items[1].Rect, {102, 101, 302, 131})) << "the shadow, moved by its offset";
    EXPECT_EQ(items[2].Color, RGB(255, 255, 255));
    EXPECT_TRUE(SameRect(items[2].Rect, {100, 100, 300, 130}));
    EXPECT_EQ(items[3].Kind, DrawItemKind::Rectangle);
    EXPECT_TRUE(SameRect(items[3].Rect, ToRectOf(text->GetTextInfo()->GetCursorRect()))) << "the caret";
    // Only the caret goes; background, shadow and text remain.
    text->DrawEditMarker(false);  // blinking off
    Frame(16);
    EXPECT_EQ(platform::GetDrawList().Items.size(), 3u);
    // Blanks draw nothing: a placeholder of spaces (or tabs and line ends) leaves only its
    // background, no run of text to read.
    for (const char* blanks : {"        ", " \t\r\n "}) {
        // Puts the string in use into the message of a failed check, since both rounds run the
        // same lines.
        SCOPED_TRACE(testing::Message() << "\"" << blanks << "\"");
        text->SetText(blanks);
        // The caret would be an item of its own, so editing is switched off to leave the
        // background alone. The shadow vanishes with the blank text.
        text->SetEditMarker(false);
        Frame(16);
        const std::vector<DrawItem>& shown = platform::GetDrawList().Items;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Kind, DrawItemKind::Rectangle);
    }
}

TEST_F(ScreenDrawListTest, ATurnedPictureIsDrawnUnturnedAtItsCentreAndTurnedByItsAngle) {
    // A 100 x 50 picture turned a quarter clockwise about (200, 200), as its quad shows it.
    animator::Drawable turned;
    turned.Kind = animator::DrawableKind::Picture;
    turned.PictureId = 11144;
    // The box around the turned picture: it is 50 wide and 100 high, the sides of the 100 x 50
    // picture exchanged, and its centre is (200, 200).
    turned.Rect = CRect(175, 150, 225, 250);
    turned.Rotation = 3.14159265f / 2.0f;
    // The unturned size can be read from the corners: bottom-left to bottom-right is 100, the
    // width, and bottom-left to top-left is 50, the height.
    const float quad[8] = {175, 150, 225, 150, 175, 250, 225, 250};  // bottom-left, top-left, bottom-right, top-right
    std::copy(quad, quad + 8, turned.ScreenQuad);
    // The same mirrored first.
    animator::Drawable mirrored = turned;
    mirrored.Flip = true;
    // Each left corner has changed places with the right corner beside it: bottom-left is now
    // (175, 250), where bottom-right was.
    const float flipped[8] = {175, 250, 225, 250, 175, 150, 225, 150};
    std::copy(flipped, flipped + 8, mirrored.ScreenQuad);
    // Not turned: its rectangle as it is.
    animator::Drawable plain = turned;
    // Only the angle is cleared. The quad is still that of the turned picture, and the expected
    // rectangle is the drawable's own Rect.
    plain.Rotation = 0.0f;
    const platform::DrawList list = animator::BuildDrawList({turned, mirrored, plain}, {});
    ASSERT_EQ(list.Items.size(), 3u);
    for (int i : {0, 1}) {
        // The unturned 100 x 50 picture around the centre (200, 200) runs from 150 to 250 across
        // and from 175 to 225 down. Mirroring changes neither this nor the angle, only FlipX.
        EXPECT_TRUE(SameRect(list.Items[i].Rect, {150, 175, 250, 225})) << i << ": " << Show(list.Items[i].Rect);
        // The drawable's angle is in radians and the item's in degrees, so a half of pi becomes
        // 90, up to rounding.
        EXPECT_NEAR(list.Items[i].Rotation, 90.0f, 0.01f) << i;
    }
    EXPECT_FALSE(list.Items[0].FlipX);
    EXPECT_TRUE(list.Items[1].FlipX);
    EXPECT_TRUE(SameRect(list.Items[2].Rect, {175, 150, 225, 250}));
    EXPECT_EQ(list.Items[2].Rotation, 0.0f);
}

TEST_F(ScreenDrawListTest, AnimatorsOtherThanTheMainOneAndDrawingIntoATextureLeaveTheScreenAlone) {
    Picture(11144, GetBmpInstance(), 20, 20, 0.5f, 30);
    Frame(16);
    ASSERT_EQ(platform::GetDrawList().Items.size(), 1u);
    Animator other;
    // Not made through Keep or the fixture's Picture, because those add to the main animator.
    ShowAnimate* elsewhere = new ShowAnimate(new SurfaceFrame(11144, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr),
                                             static_cast<SortOrder>(35), 1, 0);
    m_Kept.emplace_back(elsewhere);
    elsewhere->AutoDelete(false);
    other.AddAnimation(elsewhere);
    other.Update();
    EXPECT_EQ(platform::GetDrawList().Items.size(), 1u);
    // The page lives on this test's stack, so the main animator has to be turned back to the
    // screen before the test ends.
    CachableTextureC page;
    Main()->SetRenderTargetTexture(&page, true, false);
    // Added while the target is the texture. The list still holds the one item of the earlier
    // frame and takes in this second picture only with the first frame on the screen again.
    Picture(11144, GetBmpInstance(), 20, 300, 0.5f, 30);
    Frame(16);
    EXPECT_EQ(platform::GetDrawList().Items.size(), 1u) << "drawn into a texture, not onto the screen";
    Main()->SetRenderTargetTexture(nullptr, false, true);
    Frame(16);
    EXPECT_EQ(platform::GetDrawList().Items.size(), 2u);
}

// With a display, what it drew on the screen before the animations lies under them.
class ScreenDrawListDisplayTest : public ScreenDrawListTest {
protected:
    void SetUp() override {
        ScreenDrawListTest::SetUp();
        m_Display = std::make_unique<CDisplay>();
        // The tests below use gpRenderer without asking again, so they must not start without one.
        ASSERT_NE(gpRenderer, nullptr);
    }
    // The main animator is reached through a shared manager, so the clear flags and the presenting
    // that a test changed are put back for the next one. The display goes last, after the cached
    // textures.
    void TearDown() override {
        ScreenDrawListTest::TearDown();
        Main()->SetClearFlags(0);
        Main()->SetPresent(true);
        DeleteTextureCache();
        m_Display.reset();
    }
    // A picture drawn straight through the display, as the engine's scene would.
    static void DrawThroughTheDisplay() {
        CachableTextureC* texture = animator::PictureTexture(11142, GetTxtInstance());
        ASSERT_NE(texture, nullptr);
        // The source rectangle is the whole texture, which the test sees as a right source edge of
        // 1; the target squeezes it into 100 x 50.
        ASSERT_TRUE(animator::DrawTexture(texture, CRect(0, 0, 279, 348), CRect(500, 10, 600, 60), 1.0f));
    }
    std::unique_ptr<CDisplay> m_Display;
};

TEST_F(ScreenDrawListDisplayTest, TheDisplaysClearAndPicturesLieUnderTheAnimationsWithoutRepeatingThem) {
    Picture(11144, GetBmpInstance(), 20, 20, 0.5f, 30);
    DrawThroughTheDisplay();
    Frame(16);
    // This too refers to the live list, so its checks have to stand before the next Frame.
    const platform::DrawList& first = platform::GetDrawList();
    // The animation is drawn through the same renderer as the picture before it, yet it appears
    // once: two items and not three.
    ASSERT_EQ(first.Items.size(), 2u);
    EXPECT_EQ(first.Items[0].ImageId, 11142u);
    EXPECT_TRUE(SameRect(first.Items[0].Rect, {500, 10, 600, 60})) << Show(first.Items[0].Rect);
    EXPECT_FLOAT_EQ(first.Items[0].SourceRight, 1.0f) << "the picture whole";
    EXPECT_EQ(first.Items[1].ImageId, 11144u);
    EXPECT_EQ(first.Background, platform::kDefaultBackground);

    // The animator's clear of the screen covers what was drawn before it and sets the background.
    gpRenderer->SetBackgroundColor(0x20, 0x40, 0x60);
    Main()->SetClearFlags(D3DCLEAR_TARGET);
    // Drawn before the frame, and so before the animator's clear, which is part of the update.
    // That is why picture 11142 is missing from the list below.
    DrawThroughTheDisplay();
    Frame(16);
    EXPECT_EQ(platform::GetDrawList().Background, RGB(0x20, 0x40, 0x60));
    ASSERT_EQ(platform::GetDrawList().Items.size(), 1u);
    EXPECT_EQ(platform::GetDrawList().Items[0].ImageId, 11144u);

    // Frames that are not presented keep the display's records; the animations' own drawing of
    // the earlier frame is not laid under the next.
    Main()->SetClearFlags(0);
    Main()->SetPresent(false);
    // Two frames are needed: the first leaves the animation's record in the renderer because
    // nothing is presented, and the second would show it twice if that record were laid under it.
    Frame(16);
    Frame(16);
    ASSERT_EQ(platform::GetDrawList().Items.size(), 1u);
    EXPECT_EQ(platform::GetDrawList().Items[0].ImageId, 11144u);
}

#ifdef VERDANIX_HAVE_SDL

namespace {

// A PNG file's pixels, read back with SDL_image.
class CPngPixels {
public:
    // The pixels are converted to four bytes in the order red, green, blue, alpha, whatever the
    // file's format, and At relies on that. If loading or converting fails, the surface stays
    // null, so Loaded has to be asked before anything else.
    explicit CPngPixels(const fs::path& path) {
        if (SDL_Surface* loaded = IMG_Load(path.string().c_str())) {
            m_Surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~CPngPixels() {
        if (m_Surface)
            SDL_FreeSurface(m_Surface);
    }
    // The destructor frees the surface; a copy would free it a second time.
    CPngPixels(const CPngPixels&) = delete;
    CPngPixels& operator=(const CPngPixels&) = delete;

    bool Loaded() const { return m_Surface != nullptr; }
    int Width() const { return m_Surface->w; }
    int Height() const { return m_Surface->h; }
    COLORREF At(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than width times 4. Nothing checks the
        // range, so x and y must lie inside the image.
        const auto* p = static_cast<const Uint8*>(m_Surface->pixels) + y * m_Surface->pitch + x * 4;
        return RGB(p[0], p[1], p[2]);
    }
    // The box of the pixels in the area that are not the colour.
    RECT Unlike(COLORREF colour, const RECT& area) const {
        // The box starts inside out and grows with each differing pixel. If there is none it stays
        // so, with right equal to the area's left edge, and the callers read right <= left as
        // "nothing found".
        RECT box{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (At(x, y) != colour) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    // The right and bottom edges lie one past the last pixel, as in the rectangles
                    // of the list.
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }

private:
    SDL_Surface* m_Surface = nullptr;
};

// Compares each channel by itself, so the tolerance holds for red, green and blue alike and a
// failure shows which one is off.
void ExpectNear(COLORREF got, COLORREF want, int tolerance, const char* what) {
    EXPECT_NEAR(platform::RedOf(got), platform::RedOf(want), tolerance) << what;
    EXPECT_NEAR(platform::GreenOf(got), platform::GreenOf(want), tolerance) << what;
    EXPECT_NEAR(platform::BlueOf(got), platform::BlueOf(want), tolerance) << what;
}

} // namespace

TEST_F(ScreenDrawListTest, AHeadlessScreenshotShowsThePanelsPicturesAndTextsAtTheirRectangles) {
    MakeDialog();
    Frame(16);
    // A copy, so that the expected colours stay as they were when the picture was taken.
    const std::vector<DrawItem> items = platform::GetDrawList().Items;
    ASSERT_EQ(items.size(), 7u);
    const fs::path png = vxtest::MakeTempDir("shots") / "dialog.png";
    ASSERT_TRUE(platform::SaveScreenshot(png.string()));
    const CPngPixels shot(png);
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.Width(), 1024);
    ASSERT_EQ(shot.Height(), 768);
    const COLORREF back = platform::kDefaultBackground;

    // The picture with a file is that file, scaled to the picture's rectangle; faded, it is
    // half over the background.
    ExpectNear(shot.At(21, 21), kPictureColour, 0, "picture, top-left");
    // Right and bottom edges are exclusive: in the rectangle from 20 to 220 and 20 to 120 the last
    // pixel is (219, 119), and x = 220 is already background.
    ExpectNear(shot.At(219, 119), kPictureColour, 0, "picture, bottom-right");
    ExpectNear(shot.At(220, 70), back, 0, "right of the picture");
    // The mean of picture and background for a fade of 0.5, rounded up. The tolerance of 3 leaves
    // room for how the blending rounds.
    const COLORREF half = RGB((platform::RedOf(kPictureColour) + platform::RedOf(back) + 1) / 2,
                              (platform::GreenOf(kPictureColour) + platform::GreenOf(back) + 1) / 2,
                              (platform::BlueOf(kPictureColour) + platform::BlueOf(back) + 1) / 2);
    ExpectNear(shot.At(120, 450), half, 3, "faded picture");
    // The picture without a file: a flat panel with a thin border and nothing written on it.
    ExpectNear(shot.At(600, 300), items[1].Border, 0, "panel border");
    ExpectNear(shot.At(739, 386), items[1].Border, 0, "panel border, bottom-right");
    ExpectNear(shot.At(601, 301), items[1].Fill, 0, "panel inside");
    // The panel from (600, 300) to (740, 387) without its border of one pixel on each side.
    const RECT inside{601, 301, 739, 386};
    const RECT marks = shot.Unlike(items[1].Fill, inside);
    EXPECT_TRUE(marks.right <= marks.left) << "no placeholder text";
    // The transparent picture and the hidden text leave the background.
    EXPECT_TRUE(shot.Unlike(back, {800, 20, 900, 70}).right <= 800);
    // With nothing found, the box's right edge is the area's left edge, 300 here; one differing
    // pixel would push it past that.
    EXPECT_TRUE(shot.Unlike(back, {300, 200, 700, 240}).right <= 300);

    // The button's panel with its label centred on it.
    ExpectNear(shot.At(100, 600), items[3].Border, 0, "button border");
    ExpectNear(shot.At(102, 602), items[3].Fill, 0, "button inside");
    const RECT label = shot.Unlike(items[3].Fill, {101, 601, 259, 639});
    // This has to come before the centre is checked: an empty box would be 259 to 101, whose
    // middle is also 180, and would pass.
    ASSERT_LT(label.left, label.right) << "the label is drawn";
    // The button runs from 100 to 260 and from 600 to 640, so its centre is (180, 620). The
    // tolerances allow for the shape of the letters.
    EXPECT_NEAR((label.left + label.right) / 2.0, 180.0, 3.0);
    EXPECT_NEAR((label.top + label.bottom) / 2.0, 620.0, 4.0);

    // Centred and right-aligned texts in their boxes.
    const RECT centred = shot.Unlike(back, {300, 100, 700, 140});
    // Needed here as well, since the middle of an empty box, 700 and 300, would be the expected
    // 500.
    ASSERT_LT(centred.left, centred.right);
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 500.0, 3.0);
    EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 120.0, 4.0);
    const RECT right = shot.Unlike(back, {300, 150, 700, 190});
    ASSERT_LT(right.left, right.right);
    EXPECT_NEAR(right.right, 700, 3);
    // The right edge alone would also fit a text that fills the whole box; starting beyond 550
    // shows that it is pushed to the right.
    EXPECT_GT(right.left, 550) << "against the right edge";
}

#endif

namespace {

// A list layout that draws its own lines: each tab-separated column in a cell of its own, the
// first red and the others green.
class ColouredColumnsInfo : public ListBoxInfo {
public:
    ColouredColumnsInfo(const CRect& rect) : ListBoxInfo("", rect, 12, 0x25, RGB(255, 255, 255), 0xFFFFFFFF, false) {}
    // Makes the list call DrawLine for its lines instead of laying them out at tab stops.
    bool DrawsOwnLines() const override { return true; }

protected:
    void DrawLine(char* text, CRect rect) override {
        std::string line = text;
        const std::size_t tab = line.find('\t');
        // Only the first tab splits the line: "Birch\t+2" gives "Birch" and "+2". Without a tab
        // the whole line is the first column and the second is empty.
        std::string first = line.substr(0, tab), second = tab == std::string::npos ? "" : line.substr(tab + 1);
        CRect left(rect.left, rect.top, rect.left + 60, rect.bottom);
        CRect right(rect.left + 60, rect.top, rect.right, rect.bottom);
        // The colour is set before each piece because a drawn text takes the one in force at that
        // moment. The next line starts with red again, so the green left behind does no harm.
        SetTextColor(RGB(255, 0, 0));
        TextInfo::DrawTextA(first.data(), -1, &left, 0x24);
        SetTextColor(RGB(0, 255, 0));
        TextInfo::DrawTextA(second.data(), -1, &right, 0x25);
    }
};

} // namespace

TEST_F(ScreenDrawListTest, ListLinesAreLaidOutInColumnsAtTheTabStopsOrAsTheirLayoutDrawsThem) {
    auto* info = new ListBoxInfo("", CRect(0, 100, 400, 160), 12, 0x24, RGB(255, 255, 255), 0xFFFFFFFF, false);
    // The stops are column widths that add up, not positions: the columns run from 0 to 50, from
    // 50 to 50 + 200 = 250, and from 250 to the right edge at 400.
    info->AddTabStop(50);
    info->AddTabStop(200);
    auto* list = Keep(new AnimatedList(info), 35);
    // Three tabs but two stops: the last column takes all the rest, and the third tab stays in its
    // text.
    list->AddString("T2\tAsh\t-3\textra");
    list->AddString("no tabs here");

    auto* own = Keep(new AnimatedList(new ColouredColumnsInfo(CRect(0, 300, 400, 330))), 35);
    own->AddString("Birch\t+2");
    Frame(16);

    const std::vector<DrawItem>& items = platform::GetDrawList().Items;
    struct Expected {
        const char* Text;
        RECT Rect;
        COLORREF Colour;
        UINT Format;
    };
    // Lines are 15 high, so the second starts at 115. Without a tab it has the full width of 400
    // instead of the first column's 50.
    const Expected expected[] = {
        {"T2", {0, 100, 50, 115}, RGB(255, 255, 255), 0x24},
        {"Ash", {50, 100, 250, 115}, RGB(255, 255, 255), 0x24},
        {"-3\textra", {250, 100, 400, 115}, RGB(255, 255, 255), 0x24},
        {"no tabs here", {0, 115, 400, 130}, RGB(255, 255, 255), 0x24},
        {"Birch", {0, 300, 60, 315}, RGB(255, 0, 0), 0x24},
        {"+2", {60, 300, 400, 315}, RGB(0, 255, 0), 0x25},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.Text);
        const DrawItem* item = FindText(items, e.Text);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(SameRect(item->Rect, e.Rect)) << Show(item->Rect);
        EXPECT_EQ(item->Color, e.Colour);
        // The list adds the single-line flag to the format it was given, so it is added here too.
        EXPECT_EQ(item->Format, e.Format | platform::kFormatSingleLine);
    }
    EXPECT_EQ(FindText(items, "Birch\t+2"), nullptr) << "the own-drawn line is not drawn whole as well";
}
