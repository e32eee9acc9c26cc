#pragma once
// Animation objects of the animation library: Animate, the base of everything that moves or
// fades on screen, and the picture animations ShowAnimate (one frame), MultiFrameAnimate (a run
// of frames) and TextureAnimate3D (a picture with a depth fraction).
//
// An animation shows its current frame at its place, with an alpha that is its fade level.
// Moves and fades run on the animation clock (Animator.h): every live animation advances when
// the animator updates, whether it is drawn or not. A move's callback runs once,
// in the update in which the move ends (a move of 0 ms ends in the next update); a move that
// another move replaces, or whose animation is deleted first, never calls back.
//
// The animator deletes an animation that is done (ForceDone (true), or the subclass's own end)
// unless AutoDelete (false) was set; it takes a done animation that does not delete itself out
// of its list. Deleting an animation takes it out of its animator.
#include <cstdint>

#include <boost/function.hpp>

#include "interfaces/APosition.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/FlagHandler.h"
#include "interfaces/Timer.h"
#include "interfaces/Texture.h"
#include "platform/MfcTypes.h"

class Animator;
class PassedSurfaceFrame;
namespace animator {
struct Drawable;
}

// What a move is doing.
enum MovingState : int {
    MovingState_Moving = 0,   // at a steady speed
    MovingState_Easing = 1,   // slowing down toward its target
    MovingState_Stopped = 2,  // no move runs
};

enum FadeState : int {
    FadeState_Steady = 0,
    FadeState_In = 1,
    FadeState_Out = 2,
};

// Draw order: animations of a higher sort order are drawn later (on top); the program passes
// plain numbers (28, 32 to 38) as SortOrder (35).
enum SortOrder : int {
    SortOrder_Default = 35,
};

// Library extension: the two layers of the screen. The round's layer (its 3D view and the HUD
// over it: panels, tool bar, tips, notices, the swing meter) is drawn under every other
// drawable (the pages, and the boxes and pop-ups opened over a round), whatever the sort orders;
// within a layer the sort order decides.
enum DrawLayer : int {
    DrawLayer_Round = 0,
    DrawLayer_Screens = 1,
};

class Animate {
public:
    // Flag-word bits.
    static constexpr DWORD Flag_Hidden = 0x1;
    static constexpr DWORD Flag_NoAutoDelete = 0x2;
    static constexpr DWORD Flag_ForcedDone = 0x4;
    static constexpr DWORD Flag_Touched = 0x8;
    static constexpr DWORD Flag_OwnsFrame = 0x10;
    static constexpr DWORD Flag_Paused = 0x20;

    Animate();
    virtual ~Animate();
    // The program never copies animation objects; a copy would share the owned frame.
    Animate(const Animate&) = delete;
    Animate& operator=(const Animate&) = delete;

    // Places the animation at once (a running move stops without calling back).
    virtual void MoveAnim(const APosition& position);
    // Moves from the start point to (x, y) over the time; 0 ms places it at once.
    virtual void MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                          const boost::function<void()>& done);
    // The same with the moving state to run in and a delay in milliseconds before the move starts.
    virtual void MoveAnim2(int x, int y, int z, DWORD milliseconds, const CPoint& start, MovingState state, int delay,
                           const boost::function<void()>& done);
    // Fade the level to 1 (in) or 0 (out) over the time; 0 ms at once.
    virtual void FadeIn(DWORD milliseconds);
    virtual void FadeOut(DWORD milliseconds);
    // Set the fade level at once (0 transparent to 1 opaque); a running fade stops. FixedFade
    // holds a level (0.5 greys a disabled control) until the next fade; FadeIn (0) undoes it.
    virtual void Fade(float level);
    virtual void FixedFade(float level);
    // True when NextFrame takes the milliseconds since the last frame rather than the part of
    // the timer's interval that has passed.
    virtual bool UseElapsedTime();
    virtual void Hide();
    virtual void Show();
    virtual void AddTo(Animator* animator);
    virtual void RemoveFrom(Animator* animator);
    // True while the animation is in an animator's list.
    virtual bool InUse();
    // Starts the timer again (at the frame, for animations with frames; 0xFFFFFFFF: the same frame).
    virtual void Restart(DWORD frame);
    virtual APosition CPos();
    virtual bool Done();
    // Sets or clears the forced end; returns the previous value.
    virtual bool ForceDone(bool done);
    virtual bool ForceNextFrame() { return false; }
    // Whether the animator deletes the animation when it is done.
    virtual bool AutoDelete();
    // Makes the animation delete itself and end now.
    virtual void ForceAutoDelete();
    // Library extension: what the animation shows, for the query interface (Animator.h).
    virtual void Describe(animator::Drawable& out);

    MovingState GetMoveState() { return m_MoveState; }
    FadeState GetFadeState() { return m_FadeState; }
    int GetFinalX() { return m_FinalX; }
    int GetFinalY() { return m_FinalY; }
    SortOrder GetSortOrder() const { return m_SortOrder; }
    void SetSortOrder(SortOrder order) { m_SortOrder = order; }
    // Library extension: the layer (DrawLayer_Screens unless set); an animation already in an
    // animator takes its new place there.
    DrawLayer GetDrawLayer() const { return m_DrawLayer; }
    void SetDrawLayer(DrawLayer layer);
    void SetAnimator(Animator* animator) { m_Animator = animator; }
    bool IsGolfer() { return m_Frame && m_Frame->IsGolfer(); }

    void AutoDelete(bool on);
    // Shows another picture (the current frame's Swap); false when nothing changed.
    bool SwapAnim(DWORD pictureId);
    void TouchAnim() { Touch(true); }
    void ScaleAnim(float scale);
    void ScaleAnim(float scaleX, float scaleY);
    // Replaces the frame (the animation owns it from now on) and shows the picture id on it
    // (0: the frame's own).
    void SetFirstFrame(AnimFrame* frame, DWORD pictureId);
    void ChangeInterval(DWORD milliseconds);
    DWORD SFrame();
    DWORD CFrame();
    bool UseFastBlt(bool on);
    bool SetFastBltTexture(CachableTextureC* texture);
    bool SetFastBltQuads(float* textureQuad, float* screenQuad);

    // Library side.
    AnimFrame* GetFrame() const { return m_Frame; }
    Animator* GetAnimator() const { return m_Animator; }
    bool IsShown() const { return !m_Flags.GetFlag(Flag_Hidden); }
    bool IsTouched() const { return m_Flags.GetFlag(Flag_Touched); }
    // The fade level: the alpha the animation is drawn with.
    float GetAlpha() const { return m_FadeLevel; }
    // A number of its own for every animation ever made; never reused (see animator::AnimationRef).
    std::uint64_t GetGeneration() const { return m_Generation; }
    // Advances the move and the fade to the clock time; true when the move ended now (its
    // callback is then taken out into done).
    bool StepMotion(std::uint64_t now, boost::function<void()>& done);
    // One frame of the animation's own work at the clock time, as the animator runs it.
    bool RunFrame(std::uint64_t now);
    // Draws the animation through the animator (its frame; a button also its label).
    virtual void DrawAnimation(Animator* animator);
    const Timer& GetTimer() const { return m_Timer; }

protected:
    // Advances one frame (the argument: see UseElapsedTime); true when something changed.
    virtual bool NextFrame(float value) = 0;
    virtual void StartAnim();
    virtual void Pause(bool pause);
    // Marks the animation for redrawing (or clears the mark).
    void Touch(bool on);
    // Puts the animation at a place now (the frame's Move); the animation kinds without a
    // frame of their own place their parts here.
    virtual void PlaceAt(const APosition& position);
    // Passes the alpha to the frame.
    virtual void ApplyAlpha();
    // The frame becomes the animation's own (deleted with it) or a borrowed one.
    void SetFrame(AnimFrame* frame, bool owned);

    AnimFrame* m_Frame = nullptr;
    DWORD m_Reserved1 = 0;
    DWORD m_Reserved2 = 0;
    Timer m_Timer;
    Animator* m_Animator = nullptr;
    FadeState m_FadeState = FadeState_Steady;
    float m_FadeLevel = 1.0f;
    float m_FadeFrom = 1.0f;
    float m_FadeTo = 1.0f;
    std::uint64_t m_FadeStart = 0;
    DWORD m_FadeDuration = 0;
    MovingState m_MoveState = MovingState_Stopped;
    float m_MoveFromX = 0.0f;
    float m_MoveFromY = 0.0f;
    std::uint64_t m_MoveStart = 0;
    DWORD m_MoveDuration = 0;
    DWORD m_MoveDelay = 0;
    int m_FinalX = 0;
    int m_FinalY = 0;
    int m_FinalZ = 0;
    std::uint64_t m_LastFrameTime = 0;
    boost::function<void()> m_MoveDone;
    DWORD m_Reserved3 = 0;
    FlagHandler m_Flags;
    SortOrder m_SortOrder = SortOrder_Default;
    WORD m_Reserved4 = 0;
    std::uint64_t m_Generation = 0;
    DrawLayer m_DrawLayer = DrawLayer_Screens;
};

// Shows one PassedSurfaceFrame (or subclass), which it owns from then on. The third argument is
// the timer's interval in milliseconds (the part of it that has passed is what NextFrame gets);
// the flags are the program's own (SetFlags) and change nothing here.
class ShowAnimate : public Animate {
public:
    ShowAnimate(PassedSurfaceFrame* frame, SortOrder order, DWORD interval, DWORD flags);

    bool Done() override;
    bool ForceDone(bool done) override;
    void SetFlags(DWORD flags);
    DWORD GetFlags() const { return m_ShowFlags.GetMask(0xFFFFFFFF); }
    void Describe(animator::Drawable& out) override;

protected:
    bool NextFrame(float value) override;

    FlagHandler m_ShowFlags;
    FlagHandler m_Reserved5;
    DWORD m_Reserved6 = 0;
};

// Plays the frames of a picture strip: the picture is a grid of cells (cell width and height as
// fractions of the picture), frame k being cell k left to right, top to bottom, drawn over the
// rectangle at a number of frames per second; the run repeats unless looping is off, in which
// case the animation is done after its last frame.
class MultiFrameAnimate : public ShowAnimate {
public:
    // The program passes (frame, 28, 1, 1, 1050, 0.125, 0.25, 32, (0, 0, 1024, 768), 15.0):
    // interval 1, looping, picture 1050 in cells of 1/8 by 1/4, 32 frames, full screen, 15 per second.
    MultiFrameAnimate(PassedSurfaceFrame* firstFrame, SortOrder order, DWORD interval, DWORD loop, DWORD pictureId,
                      float cellWidth, float cellHeight, int frameCount, CRect rect, float framesPerSecond);
    ~MultiFrameAnimate() override;

    bool UseElapsedTime() override { return true; }
    void Restart(DWORD frame) override;
    bool ForceDone(bool done) override;
    bool Done() override;
    void Describe(animator::Drawable& out) override;
    int GetFrameIndex() const { return m_FrameIndex; }

protected:
    bool NextFrame(float elapsedMilliseconds) override;

    DWORD m_Loop;
    DWORD m_PictureId;
    int m_FrameCount;
    int m_FrameIndex = 0;
    float m_FramesPerSecond;
    float m_Elapsed = 0.0f;   // milliseconds into the run
    float m_CellWidth;
    float m_CellHeight;
    CRect m_Rect;
    bool m_Finished = false;
    CachableTextureC m_Texture;
};

// A picture animation at a depth: the fraction orders it among the 3D scene (0 near, 1 far).
class TextureAnimate3D : public ShowAnimate {
public:
    TextureAnimate3D(PassedSurfaceFrame* frame, SortOrder order, float zFraction);

    bool UseElapsedTime() override { return true; }
    float GetZFrac() { return m_ZFrac; }

protected:
    bool NextFrame(float elapsedMilliseconds) override;

    float m_ZFrac;
    DWORD m_Reserved7[5] = {};
};
