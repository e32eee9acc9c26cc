#pragma once
// The animation library's engine and what goes with it: Animator (draws its registered
// animations each frame), AnimatorSurfaces, FontManager, the animation clock and load-status
// functions, and the query interface through which tests (and a drawing backend) read what is
// on screen.
//
// The animation clock counts milliseconds of the platform clock (platform/Clock.h) and stands
// still while the main animator is paused. One frame (Animator::Update, which the engine's
// CAnimationCommand::UpdateAnimations runs):
//   1. every live animation's move and fade advance to the clock, in the order the animations
//      were made; the callbacks of the moves that ended run after that, each only while its
//      animation is still alive;
//   2. every registered animation runs its own frame (NextFrame); a done one leaves the list and
//      is deleted unless it was told not to delete itself;
//   3. the shown ones are drawn in draw order (sort order, then the order they were added)
//      through the display library's renderer when there is one, and the frame is presented
//      unless SetPresent (false) was set.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/ButtonInfo.h"
#include "platform/DrawList.h"
#include "platform/MfcTypes.h"

class Animate;
class AnimatedButton;
class CachableTextureC;
class IStencilReflector;
class LoadStatus;
class Render3D;

namespace animator {
struct AnimatorState;
}

class Animator {
public:
    Animator();
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    void DoPostProcessEffects(bool on) { m_DoPostProcess = on; }
    void SetPresent(bool present) { m_Present = present; }
    void SetClearFlags(DWORD flags) { m_ClearFlags = flags; }
    void SetStencilReflector(IStencilReflector* reflector) { m_StencilReflector = reflector; }
    void SetRenderTargetTexture(CachableTextureC* texture, bool on, bool linearInterp) {
        m_RenderTarget = texture;
        m_RenderTargetOn = on;
        m_LinearInterp = linearInterp;
    }
    bool IsLinearInterp() { return m_LinearInterp; }
    bool IsPaused() { return m_PauseCount != 0; }
    float GetAspectRatio() { return static_cast<float>(m_Width) / static_cast<float>(m_Height); }

    // Registers the animation (once; adding it again keeps its place) and clears a forced end it
    // may still carry; returns it.
    Animate* AddAnimation(Animate* animation);
    // Takes the animation out of the list (it is not deleted).
    void RemoveAnimation(Animate* animation);
    // Puts the animation at its place for its current sort order.
    void SortAnimation(Animate* animation);
    bool IsRegistered(const Animate* animation) const;
    // The registered animations in draw order.
    std::vector<Animate*> GetAnimations() const;
    // Takes every animation out; those that are done and delete themselves are deleted.
    void Clear();

    // One frame: advance, run, remove the done ones, draw (see above).
    void Update();
    // Draws the registered animations once without advancing them.
    void Draw();

    // Pause stops the animation clock (counted: each Pause needs a Play); Play resumes it
    // (every pause at once); Stop pauses it until the next Play. Each returns true when the
    // clock's state changed.
    bool Play();
    bool Pause();
    bool Stop();

    // The size the aspect ratio is taken from (the display's, when the animator is made).
    void SetSize(int width, int height);
    int GetFrameCount() const;
    bool GetPresent() const { return m_Present; }
    DWORD GetClearFlags() const { return m_ClearFlags; }
    CachableTextureC* GetRenderTargetTexture() const { return m_RenderTargetOn ? m_RenderTarget : nullptr; }

private:
    bool m_DoPostProcess = false;
    CachableTextureC* m_RenderTarget = nullptr;
    bool m_RenderTargetOn = false;
    bool m_LinearInterp = false;
    DWORD m_PauseCount = 0;
    DWORD m_ClearFlags = 0;
    int m_Width = 1024;
    int m_Height = 768;
    bool m_Present = true;
    IStencilReflector* m_StencilReflector = nullptr;
    animator::AnimatorState* m_State;
};

// The animator's drawing surfaces.
class AnimatorSurfaces {
public:
    AnimatorSurfaces() = default;
    AnimatorSurfaces(const AnimatorSurfaces& other)
        : m_Word1(other.m_Word1), m_Word2(other.m_Word2), m_Rect(other.m_Rect), m_Byte(other.m_Byte) {}
    AnimatorSurfaces& operator=(const AnimatorSurfaces& other) {
        m_Word1 = other.m_Word1;
        m_Word2 = other.m_Word2;
        m_Rect = other.m_Rect;
        m_Byte = other.m_Byte;
        return *this;
    }
    virtual ~AnimatorSurfaces() = default;

    // Marks a rectangle of the screen to be drawn again (null: all of it).
    virtual void RefreshRect(const CRect* rect);

    Render3D* GetRenderer();
    Render3D* GetSurface();

    // Library side: the rectangle to redraw, empty when none.
    const CRect& GetRefreshRect() const { return m_Rect; }

private:
    DWORD m_Word1 = 0;
    DWORD m_Word2 = 0;
    CRect m_Rect;
    BYTE m_Byte = 0;
};

// The fonts the animation library holds.
class FontManager {
public:
    FontManager();
    FontManager(const FontManager&) = default;
    FontManager& operator=(const FontManager&) { return *this; }

    // Releases the fonts.
    void ClearResources();
};

// Advances the animation clock and the utilities' frame tick (once per pass of the main loop).
void UpdateGlobalClock();
// Installs the receiver of the load-progress reports (null: none).
void BeginLoadStatus(LoadStatus* status);
// Reports progress to the receiver (a fraction of 0 to 1 sets it, a negative one advances it);
// false when there is no receiver or it asks to stop.
bool UpdateStatus(float fraction, const char* sourceFile, int line);
// Ends the reports (harmless when already ended).
void EndLoadStatus();

namespace animator {

// The animation clock in milliseconds.
std::uint64_t ClockNow();

// The main animator (the animation manager's first), made on first use.
Animator* MainAnimator();

// Whether an animation is alive (made and not deleted yet); with the generation, whether it is
// still the animation that had it (an address can be reused by a later animation).
bool IsLive(const Animate* animation);
bool IsLive(const Animate* animation, std::uint64_t generation);

// A pointer to an animation that knows when the animation has been deleted: Get returns null
// from then on. Keep one instead of a plain pointer to an animation that deletes itself.
class AnimationRef {
public:
    AnimationRef() = default;
    explicit AnimationRef(Animate* animation);
    Animate* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

private:
    Animate* m_Animation = nullptr;
    std::uint64_t m_Generation = 0;
};

// What a drawable is.
enum class DrawableKind {
    Picture,      // a picture frame (ShowAnimate and kinds)
    Text,         // AnimatedText
    List,         // AnimatedList
    Button,       // AnimatedButton
    Caret,        // an edit field's caret
    ProgressBar,  // a bar filled to Value
    Background,   // a screen background
    Shape,        // lines, arrows, 3D quads, weather
    Other,
};

// One registered animation as the screen shows it.
struct Drawable {
    Animate* Animation = nullptr;     // valid until the animation is deleted
    DrawableKind Kind = DrawableKind::Other;
    int SortOrder = 0;
    int Layer = 1;                    // DrawLayer (Animate.h)
    bool Visible = true;              // shown (not hidden)
    float Fade = 1.0f;                // the alpha drawn (the fade level)
    CRect Rect;                       // on screen
    // Pictures: the picture id of the image library (0 none), its instance and frame.
    DWORD PictureId = 0;
    HINSTANCE Instance = nullptr;
    int FrameIndex = 0;
    CRect Source;                     // the part of the picture, in picture pixels
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
    float Rotation = 0.0f;
    bool Flip = false;
    // Drawn from a texture through two quads instead of the picture.
    bool FastBlt = false;
    const CachableTextureC* Texture = nullptr;
    float TextureQuad[8] = {};
    float ScreenQuad[8] = {};
    // Texts (a button: its label), lists.
    std::string Text;
    std::vector<std::string> Lines;
    int TopLine = 0;
    int VisibleLines = 0;
    std::vector<int> Selection;
    int HighlightLine = -1;
    int PointSize = 0;
    std::string Font;
    UINT Format = 0;
    COLORREF TextColor = 0;
    COLORREF BackColor = 0xFFFFFFFF;  // none
    COLORREF ShadowColor = 0xFFFFFFFF;
    CPoint ShadowOffset;
    bool Disabled = false;
    bool On = false;
    bool Highlighted = false;
    bool EditMarker = false;          // the edit caret is drawn, at CursorRect
    CRect CursorRect;
    bool Expanded = false;            // combo boxes
    CRect ExpandedRect;
    // Buttons.
    DWORD CommandId = 0;
    ButtonState State = ButtonState_Up;
    // Progress bars: the fraction shown (0 to 1).
    float Value = 0.0f;
    // A scene drawn under the drawable's own look (the main camera's view of the hole), in
    // design pixels: the shared items first (built once a frame and kept by whoever built them,
    // so that each query of the drawables does not copy them), then the drawable's own.
    std::shared_ptr<const std::vector<platform::DrawItem>> SharedSceneItems;
    std::vector<platform::DrawItem> SceneItems;

    bool IsOnScreen() const { return Visible && Fade > 0.0f; }
};

// Library side, for the frames of the animation and engine libraries: the cached texture of a
// picture (null without a display), and drawing a texture's source rectangle over a screen
// rectangle, or through two quads, at an alpha (nothing without a renderer or at alpha 0).
CachableTextureC* PictureTexture(DWORD pictureId, HINSTANCE instance);
bool DrawTexture(CachableTextureC* texture, const CRect& source, const CRect& destination, float alpha);
bool DrawQuads(CachableTextureC* texture, const float* textureQuad, const float* screenQuad, float alpha,
               DWORD color = 0xFFFFFFFF, DWORD textureWrap = 3, DWORD destinationBlend = 6);
// The size of a picture of the image library (false, 0 x 0 when unknown).
bool PictureSize(HINSTANCE instance, DWORD pictureId, int& width, int& height);

// The main animator's registered animations in draw order.
std::vector<Drawable> GetDrawables();
// The main animator's drawing so far: one more each time it draws, so that what an animation
// describes (a scene, a golfer) can be built once a frame however often it is asked.
std::uint64_t GetDrawSerial();
// The button with the command id: the topmost one on screen, else the topmost registered one.
std::optional<Drawable> FindButton(DWORD commandId);
AnimatedButton* FindButtonAnimation(DWORD commandId);
// The drawables whose text (a list: any line) equals the text, in draw order.
std::vector<Drawable> FindTexts(const std::string& text);

} // namespace animator
