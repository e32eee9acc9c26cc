/*
 * Lays out a newspaper page with the current story, filler articles and the golfer's picture, and
 * lets the player zoom in on the story. In simple mode the page pieces stay on the screen as
 * separate animations. Otherwise they are drawn into two textures, one with a soft story and one
 * with a sharp story, and then deleted; the zoom picture shows the first, and the second becomes
 * the page texture when the first transition ends. Pressing the story button starts the zoom,
 * which the base class drives through SetZoomProgress and OnTransitionDone.
 */
#include "frontend/NewspaperShell.h"

#include <algorithm>
#include <cmath>

#include "app/NewspaperStories.h"
#include "app/ScreenIds.h"
#include "frontend/PageDrawables.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"
#include "platform/Strings.h"
#include "shell/controls/HighlightBtnShell.h"

namespace newspaperpage {

constexpr int Bitmap_NewspaperBackground = 2945;
constexpr int Text_NewspaperTitle = 29016;
constexpr int Text_PageTitle = 32715;
constexpr int Bitmap_NewspaperPage = 4057;
constexpr DWORD Text_FillerBody = 32621;
constexpr DWORD Bitmap_StoryUp = 2962;
constexpr DWORD Bitmap_StoryDown = 2961;
constexpr int Help_Story = 20910;
constexpr DWORD NewspaperTextColor = 0x808080;
constexpr DWORD NewspaperHalfColor = 0x404040;
constexpr DWORD StoryHighlight = 0x4696E6;
constexpr unsigned NewspaperFormat = 0x8010;
constexpr const char* NewspaperFace = "QVX Serif";
constexpr int TextSortOrder = 32;
constexpr int ZoomSortOrder = 29;
constexpr DWORD VideoMemoryForZoom = 0x2000000;
constexpr UINT PageTextureSide = 1024;
// Left, top, right and bottom in the page's 1024 by 768 layout, like the columns below; scaling to
// the real screen happens where they are used.
constexpr float PictureRect[4] = {108.0f, 255.0f, 411.0f, 589.0f};
constexpr int ColumnRects[2][4] = {{687, 258, 919, 429}, {108, 600, 405, 613}};

// The text cut at a word (or, failing one, a character) and ended by an ellipsis until it fits
// its box; very long texts are first cut to what a page could ever show.
void FitTextToBox(TextInfo& info) {
    // A box with no height counts as one unit high, so the comparisons below always have a
    // positive limit.
    const int height = std::max(info.GetRect().Height(), 1);
    if (info.GetSize(true).cy <= height)
        return;
    constexpr std::size_t Longest = 2000;
    std::string text = info.Text();
    // Removes a UTF-8 character from the end: first the continuation bytes (10xxxxxx), then the
    // lead byte. After a cut inside a character this clears the remaining bytes; a complete
    // multi-byte character at the end goes too, while a plain ASCII ending is left alone.
    auto backToCharacter = [&text] {
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80) != 0)
            text.pop_back();
    };
    if (text.size() > Longest) {
        text.resize(Longest);
        backToCharacter();
    }
    while (!text.empty()) {
        // Each pass drops the last word: "The quick fox" is tried as "The quick..." and then
        // "The...". With no space left, or only one at the very start, it goes on by characters,
        // as in "Th...". The text gets shorter on every pass, so the loop ends.
        const std::size_t space = text.find_last_of(' ');
        if (space != std::string::npos && space > 0) {
            text.resize(space);
        } else {
            text.pop_back();
            backToCharacter();
        }
        info.SetText((text + "...").c_str());
        if (info.GetSize(true).cy <= height)
            return;
    }
    // Not even one character with the ellipsis fits, so the box is left empty.
    info.SetText("");
}

} // namespace newspaperpage

using namespace newspaperpage;

// Moves a texture rectangle to the middle of the texture without changing its size. The eight
// values are u, v pairs in the order left bottom, left top, right bottom, right top. A width of
// 0.5 and a height of 0.75 give margins of 0.25 and 0.125, so u runs from 0.25 to 0.75 and v from
// 0.125 to 0.875.
void CentreTextureCoords(float* c) {
    const float w = std::clamp(c[4] - c[0], 0.0f, 1.0f);
    const float h = std::clamp(c[1] - c[3], 0.0f, 1.0f);
    const float mu = (1.0f - w) * 0.5f;
    const float mv = (1.0f - h) * 0.5f;
    const float corners[8] = {mu, h + mv, mu, mv, w + mu, h + mv, w + mu, mv};
    std::copy(corners, corners + 8, c);
}

// Finds the fixed point of a zoom that brings (px, py) to the screen centre (512, 384), by solving
// c + scale * (p - c) = centre for c. With scale 2 and the point (480, 400) the result is (448,
// 416): 448 + 2 * 32 = 512 and 416 - 2 * 16 = 384. At scale 1 nothing moves and the division would
// be by zero, so the screen centre is returned.
void NewspaperZoomCentre(float scale, float px, float py, float& cx, float& cy) {
    if (scale == 1.0f) {
        cx = 512.0f;
        cy = 384.0f;
        return;
    }
    cx = (512.0f - scale * px) / (1.0f - scale);
    cy = (384.0f - scale * py) / (1.0f - scale);
}

NewspaperShell::NewspaperShell(CShell* root)
    : CFwdBkScreen(root, Bitmap_NewspaperBackground, Text_NewspaperTitle, CRect(0, 0, 1024, 768), false, true),
      m_GolferTexture(0) {
    // The zoom needs two large render targets, so it is given up at once without a display, with
    // too little video memory, or when texture transitions are off. BuildZoomView can still switch
    // to simple mode later.
    m_SimpleMode = !gpDisplay || gpDisplay->GetTotalVRAM() < VideoMemoryForZoom || !UsesTextureTransitions();
    SetExitCode(NewspaperStory.NextScreen);
}

NewspaperShell::~NewspaperShell() {
    delete m_FrontTexture;
    m_FrontTexture = nullptr;
    delete m_ZoomPicture;
    m_ZoomPicture = nullptr;
    delete m_BackTexture;
    m_BackTexture = nullptr;
    DeletePageElements();
}

void NewspaperShell::Enter() {
    m_PageBitmap = Bitmap_NewspaperPage;
    InitScreen(m_PageBitmap);
    DestroyBackground(false);
    if (AnimatedText* title = GetTitle())
        title->SetText(static_cast<DWORD>(Text_PageTitle));
    if (m_SimpleMode) {
        BuildPage();
        return;
    }
    BuildZoomView();
    PlayAnimations();
    // Checked a second time because BuildZoomView sets simple mode when the textures can't be
    // made; the page is then already on the screen and needs no transition.
    if (m_SimpleMode)
        return;
    if (TookSharedTexture()) {
        // With a texture taken over from the previous screen, that one fades out first and the
        // controls follow as the queued transition.
        QueueTransition(PageTransition_ControlsInSequence, -1);
        StartTransition(PageTransition_FadeOut, -1);
    } else {
        StartTransition(PageTransition_ControlsInSequence, -1);
    }
}

void NewspaperShell::AddBackButton(int) {
    CreatePageButton(6, 0, 0, 1);
}

CRect NewspaperShell::GetStoryRect(bool local) const {
    CRect rect(429, 255, 662, 715);
    // The shift makes the story's rectangle (429, 285) to (662, 745). The local form moves it to
    // the origin, as (0, 0) to (233, 460).
    rect.OffsetRect(0, 30);
    if (local)
        rect.OffsetRect(-rect.left, -rect.top);
    return rect;
}

// Relies on the headline measurements left by BuildPage: once a headline has overflowed, the text
// is placed lower by its height. That keeps the button's label in line with the story drawn on the
// page.
TextInfo* NewspaperShell::CreateStoryTextInfo(DWORD color, bool highlight) {
    CRect rect = GetStoryRect(false);
    if (m_HeadlineOverflow)
        rect.OffsetRect(0, m_HeadlineHeight);
    TextInfo* info = pagedraw::MakeTextInfo(*this, 0, NewspaperStory.Story.c_str(), rect, 8, NewspaperFormat, color,
                                            NewspaperFace);
    if (highlight) {
        info->SetTextColorOff(0xFFFFFFFF, 0xFFFFFFFF);
        info->SetTextColorOn(StoryHighlight, 0xFFFFFFFF);
    }
    return info;
}

int NewspaperShell::PickFillerHeadline() {
    // With every filler used the search below could never end, so the first one is repeated
    // instead.
    if (static_cast<int>(m_UsedFillers.size()) >= NewspaperFillers)
        return static_cast<int>(NewspaperFirstFiller);
    int id;
    do
        id = static_cast<int>(NewspaperFirstFiller) + random(NewspaperFillers);
    while (std::find(m_UsedFillers.begin(), m_UsedFillers.end(), id) != m_UsedFillers.end());
    m_UsedFillers.push_back(id);
    return id;
}

// Creates all the pieces of the page and shows them as animations. Simple mode keeps them;
// RenderPageTextures calls this only to have something to draw and deletes them afterwards. The
// headline has to be measured before the story is fitted, because it can move the story down.
void NewspaperShell::BuildPage() {
    using namespace pagedraw;
    // The golfer's picture; a missing or damaged file leaves it out.
    PlayerCommand player;
    if (CareerPlayer* golfer = player.GetCareerPlayer()) {
        std::string folder;
        golfer->GetRootPlayerDirectory(folder);
        const std::string path = FormatString("%s%s", folder.c_str(), "InGameGolfer.tga");
        if (CDirect3DTexture* texture = m_GolferTexture;
            texture && !folder.empty() && SUCCEEDED(texture->Load(7, path, TextureLoad_Screen))) {
            if (gpDisplay)
                gpDisplay->RemoveAlpha(*texture);
        }
    }

    m_TextColor = NewspaperTextColor;
    // DeletePageElements uses this count to know how many column entries to delete.
    m_Columns = 2;
    m_ZoomScale = NewspaperZoomScale;
    m_ZoomCentreX = 480.0f;
    m_ZoomCentreY = 400.0f;

    m_PagePicture = MakePicture(*this, static_cast<DWORD>(m_PageBitmap), 0, 0, 28);
    ShowAnimation(m_PagePicture);

    // Cleared before the story is created, because CreateStoryTextInfo would otherwise apply an
    // old headline height and the shift below would add a second one.
    m_HeadlineOverflow = false;
    m_HeadlineHeight = 0;
    TextInfo* story = CreateStoryTextInfo(m_TextColor, false);
    CRect headlineRect = GetStoryRect(false);
    // The headline starts 30 above the story and 10 to its right, at (439, 255) in the layout.
    headlineRect.OffsetRect(10, -30);
    TextInfo* headline = MakeTextInfo(*this, 0, NewspaperStory.Headline.c_str(), headlineRect, 14, NewspaperFormat,
                                      NewspaperHalfColor, NewspaperFace);
    FitTextToBox(*headline);
    m_Headline = MakeText(*this, headline, TextSortOrder);
    m_Headline->FixedFade(1.0f);
    // A headline that needs more than the story's width (it wraps) pushes the story down by its
    // height; its wrapped lines are measured with the font's fixed advance.
    const CSize size = headline->GetSize(true);
    const CSize line = headline->GetSize(false);
    // For a rectangle 233 wide the limit is 228: a line of 229 counts as overflowing, one of 228
    // does not.
    if (static_cast<float>(headline->GetRect().Width()) - 5.0f < static_cast<float>(line.cx)) {
        m_HeadlineOverflow = true;
        m_HeadlineHeight = size.cy;
        // The story was created before the headline was measured, so its rectangle is moved here
        // by hand. Moving keeps its height, and FitTextToBox below cuts to the same size either
        // way.
        story->GetRect().OffsetRect(0, size.cy);
    }
    FitTextToBox(*story);
    m_StoryRect = story->GetRect();
    m_StoryText = MakeText(*this, story, TextSortOrder);
    m_StoryText->FixedFade(1.0f);
    story->SetTextColorOn(NewspaperHalfColor, 0xFFFFFFFF);
    story->SetTextColorOff(NewspaperHalfColor, 0xFFFFFFFF);

    // Replaces the starting centre set above with the fixed point that brings (480, 400) to the
    // middle of the screen at full zoom.
    NewspaperZoomCentre(m_ZoomScale, 480.0f, 400.0f, m_ZoomCentreX, m_ZoomCentreY);

    for (AnimatedText* text : {m_StoryText, m_Headline}) {
        text->FixedFade(0.7f);
        ShowAnimation(text);
    }

    for (int column = 0; column < m_Columns; ++column) {
        const char letter[2] = {static_cast<char>('A' + random(26)), 0};
        CRect rect(ColumnRects[column][0], ColumnRects[column][1], ColumnRects[column][2], ColumnRects[column][3]);
        // The three texts of a column share this rectangle and shift it in turn. For the first
        // column the headline starts at (697, 258), the body at (687, 288), and the capital at
        // (687, 280) with 8 more on the right and the same bottom edge as the body.
        rect.OffsetRect(10, 0);
        m_FillerHeadlines[column] = MakeText(
            *this,
            MakeTextInfo(*this, static_cast<DWORD>(PickFillerHeadline()), nullptr, rect, 14, NewspaperFormat,
                         NewspaperHalfColor, NewspaperFace),
            TextSortOrder);
        rect.OffsetRect(-10, 30);
        TextInfo* body = MakeTextInfo(*this, Text_FillerBody, nullptr, rect, 8, NewspaperFormat, m_TextColor,
                                      NewspaperFace);
        FitTextToBox(*body);
        m_FillerBodies[column] = MakeText(*this, body, TextSortOrder);
        rect.OffsetRect(0, -8);
        rect.right += 8;
        rect.bottom += 8;
        TextInfo* capital = MakeTextInfo(*this, 0, letter, rect, 16, NewspaperFormat, m_TextColor, NewspaperFace);
        FitTextToBox(*capital);
        m_DropCapitals[column] = MakeText(*this, capital, TextSortOrder);
        for (AnimatedText* text : {m_FillerHeadlines[column], m_FillerBodies[column], m_DropCapitals[column]}) {
            text->FixedFade(0.7f);
            ShowAnimation(text);
        }
    }

    const float sx = GetScaleX(), sy = GetScaleY();
    // Only the texture coordinates of this call are kept; the screen corners are overwritten by
    // the loop below.
    m_GolferTexture.GetFastBltQuadsFromRect(PictureRect[0], PictureRect[1], PictureRect[2], PictureRect[3],
                                            m_GolferTextureQuad, m_GolferScreenQuad);
    // The screen corners are the picture's rectangle on this screen, whatever the texture's size.
    const float corners[8] = {PictureRect[0], PictureRect[3], PictureRect[0], PictureRect[1],
                              PictureRect[2], PictureRect[3], PictureRect[2], PictureRect[1]};
    for (int i = 0; i < 8; i += 2) {
        m_GolferScreenQuad[i] = corners[i] * sx;
        m_GolferScreenQuad[i + 1] = corners[i + 1] * sy;
    }
    CentreTextureCoords(m_GolferTextureQuad);
    m_GolferPicture = MakePicture(*this, 0xFFFF, 0, 0, TextSortOrder);
    // Without a loaded texture the picture object exists but is never shown; DeletePageElements
    // deletes it in both cases.
    if (!m_GolferTexture.IsNull()) {
        m_GolferPicture->UseFastBlt(true);
        m_GolferPicture->SetFastBltQuads(m_GolferTextureQuad, m_GolferScreenQuad);
        m_GolferPicture->SetFastBltTexture(&m_GolferTexture);
        ShowAnimation(m_GolferPicture);
    }
}

void NewspaperShell::DeletePageTextures() {
    delete m_FrontTexture;
    m_FrontTexture = nullptr;
    delete m_BackTexture;
    m_BackTexture = nullptr;
}

// Draws the page into the front and back textures. The order matters: controls are hidden so that
// they don't end up in the image, both textures are made before any page piece, and the pieces are
// deleted only after the second drawing. On failure both textures are gone, the controls are back
// and no page has been built, so the caller can build one itself.
HRESULT NewspaperShell::RenderPageTextures() {
    HideSequenceControls();
    DeletePageTextures();
    HRESULT result = D3DXCreateTexture(PageTextureSide, PageTextureSide, m_FrontTexture, 1, D3DUSAGE_RENDERTARGET,
                                       D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT);
    if (SUCCEEDED(result))
        result = D3DXCreateTexture(PageTextureSide, PageTextureSide, m_BackTexture, 1, D3DUSAGE_RENDERTARGET,
                                   D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT);
    if (FAILED(result) || !m_FrontTexture || !m_BackTexture) {
        DeletePageTextures();
        ShowSequenceControls();
        // Creation can report success and still leave a null texture; E_FAIL makes sure that the
        // caller sees a failure then too.
        return FAILED(result) ? result : E_FAIL;
    }
    BuildPage();
    m_FrontTexture->GetFastBltQuadsFromRect(0.0f, 0.0f, 1024.0f, 768.0f, m_TextureQuad, m_ScreenQuad);
    const float sx = GetScaleX(), sy = GetScaleY();
    // The quad was worked out for the 1024 by 768 layout and is stretched here to the real screen;
    // the texture coordinates need no scaling.
    for (int i = 0; i < 8; i += 2) {
        m_ScreenQuad[i] *= sx;
        m_ScreenQuad[i + 1] *= sy;
    }
    m_ZoomPicture->UseFastBlt(true);
    m_ZoomPicture->SetFastBltQuads(m_TextureQuad, m_ScreenQuad);
    m_ZoomPicture->SetFastBltTexture(m_FrontTexture);
    // Neither picture may be part of the drawing. The zoom picture in particular takes its image
    // from the front texture, which is about to be the render target.
    RemoveAnimation(GetTransitionPicture());
    RemoveAnimation(m_ZoomPicture);

    // Front: the story soft (drawn plain here); back: the story sharp.
    m_StoryText->GetTextInfo()->SetBlur(2.0f);
    m_StoryText->FixedFade(0.7f);
    m_StoryText->GetTextInfo()->SetTextColorOn(m_TextColor, 0xFFFFFFFF);
    m_StoryText->GetTextInfo()->SetTextColorOff(m_TextColor, 0xFFFFFFFF);
    RenderPageToTexture(m_FrontTexture, m_RenderFlag, true);
    m_StoryText->GetTextInfo()->SetBlur(0.0f);
    m_StoryText->FixedFade(0.8f);
    m_StoryText->GetTextInfo()->SetTextColorOn(NewspaperHalfColor, 0xFFFFFFFF);
    m_StoryText->GetTextInfo()->SetTextColorOff(NewspaperHalfColor, 0xFFFFFFFF);
    RenderPageToTexture(m_BackTexture, m_RenderFlag, true);

    ShowAnimation(GetTransitionPicture());
    ShowAnimation(m_ZoomPicture);
    // The textures now hold the page, so the pieces can go. The headline overflow and height stay
    // set, and BuildZoomView needs them to place the story button.
    DeletePageElements();
    ShowSequenceControls();
    return S_OK;
}

void NewspaperShell::BuildZoomView() {
    // Must exist before RenderPageTextures, which gives it its quads and its texture.
    m_ZoomPicture = pagedraw::MakePicture(*this, 0xFFFF, 0, 0, ZoomSortOrder);
    if (FAILED(RenderPageTextures())) {
        // No render targets: the page is drawn directly, so the story still shows.
        TypedDebugStrings::GetInstance()->Log(0, "NewspaperShell: no page textures; the page is drawn directly\n");
        // Both flags are changed so that Enter starts no transition, and the zoom picture is
        // removed so that Process can't start a zoom.
        m_UseTextureTransitions = false;
        m_SimpleMode = true;
        delete m_ZoomPicture;
        m_ZoomPicture = nullptr;
        BuildPage();
        return;
    }
    CRect rect = GetStoryRect(false);
    if (m_HeadlineOverflow)
        rect.OffsetRect(0, m_HeadlineHeight);
    TextInfo* label = CreateStoryTextInfo(0, true);
    const CRect scaled(ScaleX(rect.left), ScaleY(rect.top), ScaleX(rect.right), ScaleY(rect.bottom));
    // The label is placed relative to the button, so its rectangle goes back to the origin while
    // the button takes the scaled screen position.
    label->GetRect() = CRect(0, 0, scaled.Width(), scaled.Height());
    auto* info = new ButtonInfo(GetBmpInstance(), NewspaperCmd_Story, CPoint(scaled.left, scaled.top),
                                CRect(0, 0, scaled.Width(), scaled.Height()), Bitmap_StoryUp, Bitmap_StoryDown, 0,
                                ButtonState_Up);
    m_StoryButton = new CHighlightBtnShell(this, info, nullptr, label, true, GetScaleX(), GetScaleY(), 0);
    m_StoryButton->SetSortOrder(static_cast<SortOrder>(TextSortOrder));
    m_StoryButton->SetHelpTextId(Help_Story);
    AddControl(m_StoryButton);
    m_StorySequence[0] = m_StoryButton;
    m_SequenceList = m_StorySequence;
    m_SequenceCount = 1;
    if (Animate* transition = GetTransitionPicture()) {
        // Puts the transition picture between the zoom picture at 29 and the story button at 32.
        transition->SetSortOrder(static_cast<SortOrder>(30));
        ShowAnimation(transition);
    }
    ShowAnimation(m_ZoomPicture);
}

unsigned NewspaperShell::Process() {
    // A press counts only with a zoom picture, which simple mode lacks, and only while not already
    // zoomed in. The zoom picture starts fully visible and the transition picture at zero, ready
    // for SetZoomProgress to blend it in.
    if (GetState() == NewspaperCmd_Story && m_ZoomPicture && !m_Zoomed) {
        HideSequenceControls();
        StartTransition(PageTransition_ZoomIn, -1);
        ShowAnimation(GetTransitionPicture());
        ShowAnimation(m_ZoomPicture);
        m_ZoomPicture->FixedFade(1.0f);
        if (Animate* transition = GetTransitionPicture())
            transition->FixedFade(0.0f);
    }
    return CFwdBkScreen::Process();
}

void NewspaperShell::SetZoomProgress(float t) {
    // Goes evenly from scale 1 at t = 0 to the full zoom at t = 1; with a full zoom of 2, t = 0.25
    // gives 1.25.
    const float g = 1.0f + (m_ZoomScale - 1.0f) * t;
    const int mode = GetTransitionMode();
    if (mode == PageTransition_ZoomIn || mode == PageTransition_ZoomOut) {
        if (m_ZoomPicture)
            m_ZoomPicture->FixedFade(1.0f);
        // During a zoom the transition picture's fade follows t while the zoom picture below it
        // stays at full strength, so one blends over the other without a gap.
        if (Animate* transition = GetTransitionPicture())
            transition->FixedFade(t);
    }
    ComputeZoomQuad(g, m_ZoomCentreX, m_ZoomCentreY);
    if (m_ZoomPicture)
        m_ZoomPicture->SetFastBltQuads(m_TextureQuad, m_ScreenQuad);
}

void NewspaperShell::OnTransitionDone(int mode) {
    Animate* transition = GetTransitionPicture();
    // After zooming in, the transition picture alone stays and the zoom picture is taken away;
    // zooming out does the reverse and brings the controls back. The remaining modes belong to the
    // base class.
    if (mode == PageTransition_ZoomIn) {
        m_Zoomed = true;
        if (transition)
            transition->FixedFade(1.0f);
        RemoveAnimation(m_ZoomPicture);
    } else if (mode == PageTransition_ZoomOut) {
        ShowSequenceControls();
        m_Zoomed = false;
        RemoveAnimation(transition);
        if (m_ZoomPicture)
            m_ZoomPicture->FixedFade(1.0f);
    } else {
        CFwdBkScreen::OnTransitionDone(mode);
    }
    // Runs once, at the end of the first transition. The back texture passes to m_PageTexture and
    // the old pointer is cleared, so DeletePageTextures can no longer delete a texture that is
    // being shown.
    if (m_BackTexture) {
        delete m_PageTexture;
        m_PageTexture = m_BackTexture;
        m_BackTexture = nullptr;
        ShowPageTexture(m_PageTexture);
        if (m_ZoomPicture)
            m_ZoomPicture->SetFastBltQuads(m_TextureQuad, m_ScreenQuad);
    }
}

HRESULT NewspaperShell::RestoreDeviceObjects() {
    m_UseTextureTransitions = false;
    // The exit code names this same screen, so the page is left to be entered again instead of
    // having its textures redrawn here.
    SetExitCode(Screen_Newspaper);
    AddState(-1);
    return CFwdBkScreen::RestoreDeviceObjects();
}

HRESULT NewspaperShell::InvalidateDeviceObjects() {
    // The picture has to let go of the front texture before it is deleted, or it would keep a
    // dangling pointer. Textures in D3DPOOL_DEFAULT must be released before Direct3D can reset the
    // device.
    if (m_ZoomPicture)
        m_ZoomPicture->SetFastBltTexture(nullptr);
    DeletePageTextures();
    return CFwdBkScreen::InvalidateDeviceObjects();
}

HRESULT NewspaperShell::InitDeviceObjects(Render3D* renderer) {
    m_FrontTexture = nullptr;
    return CFwdBkScreen::InitDeviceObjects(renderer);
}

// Can be called repeatedly: pointers are cleared after deletion and the column count drops to 0.
// The destructor relies on this, since the pieces may already have been deleted after drawing.
void NewspaperShell::DeletePageElements() {
    for (int column = 0; column < m_Columns; ++column) {
        delete m_FillerBodies[column];
        m_FillerBodies[column] = nullptr;
        delete m_DropCapitals[column];
        m_DropCapitals[column] = nullptr;
        delete m_FillerHeadlines[column];
        m_FillerHeadlines[column] = nullptr;
    }
    m_Columns = 0;
    delete m_StoryText;
    m_StoryText = nullptr;
    delete m_Headline;
    m_Headline = nullptr;
    delete m_GolferPicture;
    m_GolferPicture = nullptr;
    delete m_PagePicture;
    m_PagePicture = nullptr;
}
