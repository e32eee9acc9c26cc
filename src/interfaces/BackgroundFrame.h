#pragma once
// The background of a displayable shell: BackgroundFrame (the picture, at the shell's place and
// scaled by the screen's design scale) and AnimatedBackground, the animation that draws it,
// below everything else. The shell owns the frame until it builds the animated background over
// it; from then on the animated background owns it.
#include "interfaces/Animate.h"

class BackgroundFrame : public AnimFrame {
public:
    // Flags the program uses.
    static constexpr DWORD Flag_Gameplay = 0x4;   // a game screen outside the front end
    static constexpr DWORD Flag_Resizable = 0x10; // the shell may be resized by dragging its edges

    BackgroundFrame();
    ~BackgroundFrame() override {}

    using AnimFrame::Move;
    bool Move(const APosition& position) override;
    void Prep(Animator* animator) override;
    CRect& Draw(Animator* animator) override;
    APosition CPos() const override { return m_Position; }
    void DescribeFrame(animator::Drawable& out) override;

    bool UpdateCamera() { return m_UpdateCamera; }
    int SetScale(float scale) {
        m_Scale = scale;
        return 0;
    }

    void SetFlags(DWORD flags);
    DWORD GetFlags();
    // The bitmap instance the pictures come from, and flags; true when either changed.
    bool SetInstance(HINSTANCE bitmapInstance, DWORD flags);

    // Library side.
    HINSTANCE GetInstance() const { return m_Instance; }
    float GetScale() const { return m_Scale; }
    // The picture's rectangle on screen (empty without a picture).
    CRect GetScreenRect() const override;

protected:
    bool SelectFrame(DWORD) override { return false; }
    bool LoadFrame(DWORD) override { return false; }

    DWORD m_Flags = 0;
    HINSTANCE m_Instance = nullptr;
    DWORD m_InstanceFlags = 0;
    APosition m_Position;
    DWORD m_Reserved1 = 0;
    bool m_UpdateCamera = false;
    DWORD m_Reserved2[2] = {};
    float m_Scale = 1.0f;
    DWORD m_Reserved3 = 0;
};

class AnimatedBackground : public Animate {
public:
    // The animation owns the frame from now on.
    explicit AnimatedBackground(BackgroundFrame* frame);
    ~AnimatedBackground() override {}

    void MoveAnim(const APosition& position) override;
    using Animate::MoveAnim;
    bool Done() override;
    void Describe(animator::Drawable& out) override;

    // Draws the background through the animator from now on (null: not drawn).
    void SetAnimator(Animator* animator);
    // Shows another picture of another bitmap instance; the flags go to the frame.
    void SwapAnim(int pictureId, HINSTANCE bitmapInstance, DWORD flags);
    using Animate::SwapAnim;
    void ForceRedraw();
    BackgroundFrame* GetBackgroundFrame() const { return static_cast<BackgroundFrame*>(m_Frame); }

protected:
    bool NextFrame(float value) override;
};
