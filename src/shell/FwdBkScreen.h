#pragma once
// The full-screen front-end page: a modal dialog on the 1024x768 design space with a background,
// a page frame, a title at the top right, forward and back buttons at the bottom right, optional
// animated frame decorations, the standard page buttons that subclasses make by kind, and
// animated transitions between pages through render-target textures (PageTransition.h). Cancel
// always leads back to the main menu. As a device resource the page gives up its textures when
// the Direct3D device is lost and makes them again when it needs them.
#include "interfaces/Clock.h"
#include "interfaces/DeviceResource.h"
#include "shell/DialogScreen.h"
#include "shell/PageTransition.h"

class Animate;
class AnimatedText;
class CButtonShell;
class CHighlightBtnShell;

class CFwdBkScreen : public CDialogScreen, public CDeviceResource {
public:
    // Texture transitions are used only when asked for and the display has more than 32 MB of
    // video memory; the page then takes over the texture the previous page left (or makes its
    // own). Background 1005 stands for one of 1508 and 1509, chosen at random.
    CFwdBkScreen(CShell* owner, int backgroundId, int titleTextId, const CRect& rect, bool animatedFrame,
                 bool useTextureTransitions);
    ~CFwdBkScreen() override;

    // Builds the page (InitScreen with the background).
    void Enter() override;
    // With texture transitions the page draws itself into the shared texture for the next page;
    // without, the shared texture is freed. Then the dialog's exit.
    int Exit() override;
    // The page's decorations, the transition step, then the dialog's commands and children.
    unsigned Process() override;
    // Swallowed while a transition other than the pulse runs.
    bool OnMouse(MouseInput* input) override;
    // Cancelled and ended; the page goes wherever its exit code says.
    bool OnBack() override;
    // To the main menu: exit code 102, cancelled and ended.
    bool OnCancel() override;
    // The back button that leaves the page is forgotten.
    void OnChildRemoved(CShell* child) override;

    // Device life: on loss the render target goes back to the screen and the page and shared
    // textures are deleted; after a reset the page has none until PreparePageTexture.
    HRESULT RestoreDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;
    HRESULT InitDeviceObjects(Render3D* renderer) override;

    // Modal dialog, title, forward and back buttons, frame decorations, transition picture,
    // frame and overlay; a page that took the previous page's picture starts fading it out.
    virtual void InitScreen(int backgroundId);
    virtual void PageHook();
    // The standard forward (accept) and back buttons; pages override them (an empty override
    // adds no button). The argument is not used.
    virtual void AddForwardButton(int unused);
    virtual void AddBackButton(int unused);
    virtual void CreateTitle();
    // Keeps the frame decorations running (added again, and the slides restarted, when stopped).
    virtual void UpdatePageAnimations();
    // Zooms the page picture: 0 shows the whole page, 1 its centre magnified 2.5 times.
    virtual void SetZoomProgress(float t);
    // The end of a transition: the transition picture leaves the animator and the timing
    // overrides return to the defaults.
    virtual void OnTransitionDone(int mode);
    // Draws the page without its decorations into the shared texture.
    virtual void CaptureTransitionTexture();

    // A standard page button of a kind from 1 to 12 at y 742, added outside the focus order,
    // with the click sound; null (and nothing added) for any other kind. Position: 1 the right
    // place, else the left one (kinds 9 and 10: 0 left, 1 middle, else right).
    CHighlightBtnShell* CreatePageButton(int kind, int unused, int clickSound, int position);

    // Transitions (PageTransition modes). Starting one replaces the running one; a queued one
    // starts when the running one finishes.
    void StartTransition(int mode, int param);
    void QueueTransition(int mode, int param);
    void StartQueuedTransition();
    void FinishTransition();
    // One step of the running transition on the tick clock.
    void UpdateTransition();
    // The texture quad of the page picture magnified by the scale about a centre given in page
    // pixels (512, 384 is the middle of the page).
    void ComputeZoomQuad(float scale, float centreX, float centreY);

    // Render targets. CreatePageTexture makes a 1024x1024 render target into a null pointer (an
    // existing one is kept); E_FAIL (the pointer null) when it cannot. PreparePageTexture draws
    // the page into its own texture before a zoom or fade of the page itself.
    HRESULT CreatePageTexture(CachableTextureC*& texture);
    HRESULT PreparePageTexture();
    // Draws every animation but the page decorations into the texture once (the flags go to
    // the render-target switch), then to the screen again.
    HRESULT RenderPageToTexture(CachableTextureC* texture, bool renderFlag, bool on);
    void DetachPageDecorations();
    void AttachPageDecorations();

    // The appear-in-sequence controls: hidden (and set up), or shown again.
    void HideSequenceControls();
    void ShowSequenceControls();

    bool UsesTextureTransitions() const { return m_UseTextureTransitions; }
    bool TookSharedTexture() const { return m_TookSharedTexture; }
    bool IsTransitionBusy() const { return m_TransitionBusy; }
    int GetTransitionMode() const { return m_TransitionMode; }
    int GetTransitionParam() const { return m_TransitionParam; }
    int GetBackgroundId() const { return m_BackgroundId; }
    Animate* GetTransitionPicture() const { return m_TransitionPicture; }
    Animate* GetPulsePicture() const { return m_PulsePicture; }
    CachableTextureC* GetPageTexture() const { return m_PageTexture; }
    AnimatedText* GetTitle() const { return m_Title; }
    CShell* GetBackButton() const { return m_BackButton; }
    const float* GetTextureQuad() const { return m_TextureQuad; }

protected:
    // The transition picture draws the page texture (or nothing) through the quads.
    void ShowPageTexture(CachableTextureC* texture);
    // Drops the page texture and the shared one (device loss).
    void ReleaseTextures();
    // The listed control that the k-th step of mode 1 brings in (nulls skipped), null when none.
    CButtonShell* SequenceControlAtStep(int step) const;

    Animate* m_FrameTop = nullptr;     // owned, as are all the drawables below
    Animate* m_FrameBottom = nullptr;
    Animate* m_Overlay = nullptr;
    bool m_UseTextureTransitions;
    bool m_TookSharedTexture = false;
    AnimatedText* m_Title = nullptr;
    Animate* m_TransitionPicture = nullptr;
    Animate* m_PulsePicture = nullptr;
    CachableTextureC* m_PageTexture = nullptr; // owned
    DWORD m_TransitionStart = 0;
    float m_TextureQuad[8];            // bottom-left, top-left, bottom-right, top-right (u, v)
    float m_ScreenQuad[8];
    CShell* m_BackButton = nullptr;    // a child
    int m_BackgroundId;
    CButtonShell** m_SequenceList = nullptr; // the subclass's array; null entries are skipped
    int m_SequenceCount = 0;
    bool m_TransitionBusy = false;
    int m_TransitionMode;
    int m_TransitionParam = -1;
    int m_QueuedMode = 0;
    int m_QueuedParam = -1;
    int m_TitleTextId;
    bool m_AnimatedFrame;
    Animate* m_FrameAnimation = nullptr; // the multi-frame animation
    Animate* m_SlideLow = nullptr;       // the copy of picture 1021 made at (1224, 648)
    Animate* m_SlideHigh = nullptr;      // the copy made at (1224, 80)
    StampClock m_PageClock;
    bool m_RenderFlag = false;
    int m_DurationOverride = -1;       // ms; negative: the mode's default
    int m_DelayOverride = -1;
};
