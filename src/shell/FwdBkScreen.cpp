/*
 * Builds a full-screen page from pictures, a title and page buttons, and carries the previous
 * page's image over into it. The constructor settles whether the page texture is taken over, newly
 * made or not used; InitScreen then creates the drawables at fixed depths and starts a fade-out if
 * a texture was taken. Process keeps the decorations and the transition going, and Exit captures
 * the page for its successor. The drawables made here have AutoDelete off and stay in members,
 * because the destructor deletes them.
 */
#include "shell/FwdBkScreen.h"

#include <iterator>

#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/Image.h"
#include "interfaces/Texture.h"
#include "interfaces/UtilFunctions.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

constexpr int MainMenuScreen = 102;
constexpr int RandomBackground = 1005;
constexpr int FirstRandomBackground = 1508;
constexpr int RandomBackgroundCount = 2;     // 1508 or 1509

constexpr DWORD FrameTopPicture = 1022;
constexpr DWORD FrameBottomPicture = 1023;
constexpr DWORD OverlayPicture = 1025;
constexpr DWORD FrameAnimationPicture = 1050;
constexpr DWORD SlidePicture = 1021;
constexpr DWORD NoPicture = 0xFFFF;

constexpr int DecorationDepth = 28;
constexpr int TransitionDepth = 36;
constexpr int FrameDepth = 37;
constexpr int TopDepth = 38;

constexpr int PageButtonY = 742;
constexpr unsigned IgnoredButtonValue = 0xFFFF;

// The standard page buttons by kind (1 to 12).
struct PageButtonKind {
    unsigned Label;
    int Command;
    int Style;
    bool ThreePlaces; // x 718, 806 or 877 rather than 787 or 877
};
// Kind k is row k - 1, so inserting or reordering rows changes what existing callers get. Label
// and command are independent: kind 4 has the label 29005 of the forward button but sends
// DialogCmd_Back.
constexpr PageButtonKind PageButtonKinds[] = {
    {29005, DialogCmd_Accept, 0, false}, // 1 forward
    {29000, DialogCmd_Back, 0, false},   // 2 back
    {29000, DialogCmd_Back, 0, false},   // 3
    {29005, DialogCmd_Back, 0, false},   // 4
    {32067, DialogCmd_Accept, 0, false}, // 5
    {29004, DialogCmd_Accept, 0, false}, // 6
    {29001, DialogCmd_Cancel, 0, false}, // 7
    {31731, DialogCmd_Accept, 0, false}, // 8
    {29072, DialogCmd_Accept, 1, true},  // 9
    {29000, DialogCmd_Back, 0, true},    // 10
    {29018, DialogCmd_Accept, 0, false}, // 11
    {29067, DialogCmd_Cancel, 0, false}, // 12 quit
};

// Exactly 32 MB is not enough, and without a display the answer is false.
bool HasMoreThan32MB() {
    return gpDisplay && gpDisplay->GetTotalVRAM() > CDisplay::_32MB;
}

// The caller owns the result: with AutoDelete off, it has to be deleted by whoever keeps the
// pointer.
ShowAnimate* MakePicture(DWORD pictureId, CPoint position, int depth) {
    auto* picture = new ShowAnimate(new SurfaceFrame(pictureId, position, 1.0f, GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(depth), 1, 0);
    picture->AutoDelete(false);
    return picture;
}

} // namespace

CFwdBkScreen::CFwdBkScreen(CShell* owner, int backgroundId, int titleTextId, const CRect& rect, bool animatedFrame,
                           bool useTextureTransitions)
    : CDialogScreen(owner, rect), m_UseTextureTransitions(useTextureTransitions && HasMoreThan32MB()),
      m_BackgroundId(backgroundId), m_TitleTextId(titleTextId), m_AnimatedFrame(animatedFrame) {
    // The choice is made once, here, so Enter passes on a real picture id. InitScreen does not
    // translate 1005 itself.
    if (m_BackgroundId == RandomBackground)
        m_BackgroundId = FirstRandomBackground + random(RandomBackgroundCount);
    ComputeZoomQuad(1.0f, 512.0f, 384.0f);
    // Four x, y corners in the order of the texture quad: bottom-left, top-left, bottom-right,
    // top-right. The two arrays must keep the same order for the picture to appear upright.
    const float screenQuad[8] = {0.0f, 768.0f, 0.0f, 0.0f, 1024.0f, 768.0f, 1024.0f, 0.0f};
    std::copy(std::begin(screenQuad), std::end(screenQuad), m_ScreenQuad);

    if (m_UseTextureTransitions) {
        // Passing null empties the shared slot while taking its texture, so the page becomes the
        // only owner and may delete it in its destructor.
        m_PageTexture = ExchangeSharedTexture(nullptr);
        if (m_PageTexture)
            m_TookSharedTexture = true;
        else if (FAILED(CreatePageTexture(m_PageTexture)))
            m_UseTextureTransitions = false;
    }
    // The mode is chosen after the texture attempt, since a failed creation has switched texture
    // transitions off by then.
    m_TransitionMode = m_UseTextureTransitions ? PageTransition_ControlsInSequence : PageTransition_None;
    if (!m_UseTextureTransitions) {
        m_PageTexture = nullptr;
        FreeSharedTexture();
    }
}

CFwdBkScreen::~CFwdBkScreen() {
    // The picture that draws the texture goes before the texture.
    delete m_TransitionPicture;
    m_TransitionPicture = nullptr;
    delete m_PageTexture;
    m_PageTexture = nullptr;
    // Some of these may never have been made, such as the decorations of a page without an
    // animated frame; deleting null does nothing.
    delete m_FrameTop;
    delete m_FrameBottom;
    delete m_Overlay;
    delete m_Title;
    delete m_PulsePicture;
    delete m_FrameAnimation;
    delete m_SlideLow;
    delete m_SlideHigh;
    m_FrameTop = m_FrameBottom = m_Overlay = m_PulsePicture = nullptr;
    m_FrameAnimation = m_SlideLow = m_SlideHigh = nullptr;
    m_Title = nullptr;
}

void CFwdBkScreen::Enter() {
    InitScreen(m_BackgroundId);
}

void CFwdBkScreen::InitScreen(int backgroundId) {
    m_BackgroundId = backgroundId;
    InitDialog(static_cast<WORD>(backgroundId), true);
    CreateTitle();
    AddForwardButton(IgnoredButtonValue);
    AddBackButton(IgnoredButtonValue);

    // The null tests around the drawables let a repeated call keep the existing ones instead of
    // losing their pointers.
    if (m_AnimatedFrame && !m_FrameAnimation) {
        auto* animation =
            new MultiFrameAnimate(new SurfaceFrame(NoPicture, CPoint(0, 0), 1.0f, GetBmpInstance(), nullptr),
                                  static_cast<SortOrder>(DecorationDepth), 1, 1, FrameAnimationPicture, 0.125f, 0.25f,
                                  32, CRect(0, 0, 1024, 768), 15.0f);
        animation->AutoDelete(false);
        animation->FixedFade(0.1f);
        m_FrameAnimation = animation;
        // Both copies are made at x 1224, 200 pixels beyond the right edge of the 1024-wide page,
        // and are not shown here; UpdatePageAnimations adds and moves them.
        m_SlideLow = MakePicture(SlidePicture, CPoint(1224, 648), DecorationDepth);
        m_SlideHigh = MakePicture(SlidePicture, CPoint(1224, 80), DecorationDepth);
    }

    if (!m_TransitionPicture) {
        if (m_UseTextureTransitions) {
            // The page texture is drawn by fast blit; the frame itself holds no texture.
            auto* picture = new ShowAnimate(new PassedSurfaceFrame(nullptr, CPoint(0, 0), 1.0f, nullptr, false),
                                            static_cast<SortOrder>(TransitionDepth), 1, 0);
            picture->AutoDelete(false);
            m_TransitionPicture = picture;
            ShowPageTexture(m_PageTexture);
            // A taken texture is shown at once at full fade, so the page opens on the previous
            // page's image. A texture of the page's own has not been drawn into yet, so its
            // picture stays at fade 0 and is not added.
            if (m_TookSharedTexture) {
                m_TransitionPicture->FixedFade(1.0f);
                ShowAnimation(m_TransitionPicture);
            } else {
                m_TransitionPicture->FixedFade(0.0f);
            }
        } else {
            // Without textures the background picture itself serves as the transition picture,
            // waiting at fade 0 until a transition needs it.
            m_TransitionPicture = MakePicture(static_cast<DWORD>(m_BackgroundId), CPoint(0, 0), TransitionDepth);
            m_TransitionPicture->FixedFade(0.0f);
        }
    }

    if (!m_FrameTop) {
        m_FrameTop = MakePicture(FrameTopPicture, CPoint(0, 0), FrameDepth);
        m_FrameBottom = MakePicture(FrameBottomPicture, CPoint(0, 639), FrameDepth);
        ShowAnimation(m_FrameTop);
        ShowAnimation(m_FrameBottom);
        m_PageClock.Stamp(0);
        m_Overlay = MakePicture(OverlayPicture, CPoint(0, 0), TopDepth);
        ShowAnimation(m_Overlay);
    }

    // This comes last because the fade works on the transition picture made above.
    if (m_TookSharedTexture)
        StartTransition(PageTransition_FadeOut, -1);
}

void CFwdBkScreen::PageHook() {}

void CFwdBkScreen::CreateTitle() {
    // A title that already exists is kept, so its text id is read only at the first call.
    if (m_Title)
        return;
    const DWORD start = GetAccurateTickCount();
    // Right-aligned, ending 20 pixels in from the band's right end; the box reaches far to the
    // left so that a long title ("Calendar - Amateur") is not cut at its start.
    auto* text = new TextInfo(static_cast<DWORD>(m_TitleTextId), CRect(400, 5, 1004, 43), 12, 38, 0, 0xFFFFFFFF,
                              false, 0.0f);
    text->SetTextColorOn(0x000000, 0xFFFFFFFF);
    text->SetFont(26, "QVX Sans", false, true, -1);
    m_Title = new AnimatedText(text);
    m_Title->AutoDelete(false);
    m_Title->SetSortOrder(static_cast<SortOrder>(TopDepth));
    AddAnimation(m_Title);
    TypedDebugStrings::GetInstance()->Log(0, "Loading standard background graphics took: %d\n",
                                          static_cast<int>(GetAccurateTickCount() - start));
}

void CFwdBkScreen::AddForwardButton(int) {
    if (CHighlightBtnShell* button = CreatePageButton(1, IgnoredButtonValue, 2, 1))
        button->SetButtonState(ButtonState_Up);
}

void CFwdBkScreen::AddBackButton(int) {
    // The pointer is kept for GetBackButton and cleared in OnChildRemoved; position 0 puts the
    // button at x 787, left of the forward button at 877.
    m_BackButton = CreatePageButton(2, IgnoredButtonValue, 3, 0);
}

CHighlightBtnShell* CFwdBkScreen::CreatePageButton(int kind, int, int clickSound, int position) {
    // The range check must come before the table is indexed with kind - 1.
    if (kind < 1 || kind > static_cast<int>(std::size(PageButtonKinds)))
        return nullptr;
    const PageButtonKind& k = PageButtonKinds[kind - 1];
    int x;
    // The same position means different places: position 1 is x 877 for kind 1 but 806 for kind 9.
    // Any other unlisted position gives 787 for two-place kinds and 877 for three-place kinds.
    if (k.ThreePlaces)
        x = position == 0 ? 718 : position == 1 ? 806 : 877;
    else
        x = position == 1 ? 877 : 787;
    CHighlightBtnShell* button =
        CreateTextButton(this, k.Style, GetBmpInstance(), k.Label, k.Command, x, PageButtonY, 1.0f, 1.0f);
    if (!button)
        return nullptr;
    button->SetSortOrder(static_cast<SortOrder>(TopDepth));
    button->SetClickSound(static_cast<InterfaceSounds>(clickSound));
    AddControl(button);
    return button;
}

void CFwdBkScreen::UpdatePageAnimations() {
    if (m_FrameAnimation && m_FrameAnimation->GetMoveState() == MovingState_Stopped)
        AddAnimation(m_FrameAnimation);
    if (m_SlideLow && m_SlideLow->GetMoveState() == MovingState_Stopped) {
        AddAnimation(m_SlideLow);
        // Both slides cover the same x span of 2760 (2248 to -512 here, 1224 to -1536 below) with
        // the same 22080, so they keep pace, 1024 apart. This one runs at y 80 although it was
        // made at y 648.
        m_SlideLow->MoveAnim2(2248, 80, 0, 22080, CPoint(-512, 80), MovingState_Moving, 0, {});
    }
    if (m_SlideHigh && m_SlideHigh->GetMoveState() == MovingState_Stopped) {
        AddAnimation(m_SlideHigh);
        m_SlideHigh->MoveAnim2(1224, 648, 0, 22080, CPoint(-1536, 648), MovingState_Moving, 0, {});
    }
}

int CFwdBkScreen::Exit() {
    // The capture has to precede the base exit, which starts closing the dialog. The other branch
    // leaves no old texture behind for the next page to pick up.
    if (m_UseTextureTransitions)
        CaptureTransitionTexture();
    else
        FreeSharedTexture();
    return CDialogScreen::Exit();
}

unsigned CFwdBkScreen::Process() {
    // Decorations and transition advance first, since a command handled in the base class can end
    // the dialog.
    UpdatePageAnimations();
    UpdateTransition();
    return CDialogScreen::Process();
}

bool CFwdBkScreen::OnMouse(MouseInput* input) {
    // Returning true reports the input as handled, so no button can be clicked in mid-transition.
    // Only the mouse is held back; this class does not override OnKey.
    if (m_TransitionBusy && m_TransitionMode != PageTransition_Pulse)
        return true;
    return CDialogScreen::OnMouse(input);
}

bool CFwdBkScreen::OnBack() {
    // The qualified call bypasses this class's OnCancel, which would replace the exit code with
    // 102.
    return CDialogScreen::OnCancel();
}

bool CFwdBkScreen::OnCancel() {
    // The code is set before the base call, because that call ends the dialog.
    SetExitCode(MainMenuScreen);
    return CDialogScreen::OnCancel();
}

void CFwdBkScreen::OnChildRemoved(CShell* child) {
    // Without this, GetBackButton would go on returning a button that is no longer a child.
    if (child == m_BackButton)
        m_BackButton = nullptr;
    CDialogScreen::OnChildRemoved(child);
}

void CFwdBkScreen::HideSequenceControls() {
    if (!m_SequenceList)
        return;
    for (int i = 0; i < m_SequenceCount; ++i) {
        if (CButtonShell* control = m_SequenceList[i]) {
            // The state is reset before hiding, so the control is up when it is shown again.
            control->SetButtonState(ButtonState_Up);
            HideControl(control);
        }
    }
}

void CFwdBkScreen::ShowSequenceControls() {
    if (!m_SequenceList)
        return;
    // Controls return in array order, and null entries are skipped as in HideSequenceControls.
    // Neither method frees the array, which belongs to the subclass and must outlive its use here.
    for (int i = 0; i < m_SequenceCount; ++i)
        if (CButtonShell* control = m_SequenceList[i])
            AddControl(control);
}
