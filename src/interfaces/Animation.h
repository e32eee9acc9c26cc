#pragma once
// The engine's animations that are their own frame: Animation (an Animate whose frame is its
// own AnimFrame part) and its kinds: the edit caret TextCursor, the progress bars, a picture
// that can be moved, rotated, scaled, flipped and turned about a pivot, rain and a line strip.
#include <vector>

#include "interfaces/Animate.h"

class SurfaceFrame;

class Animation : public Animate, public AnimFrame {
public:
    Animation();
    ~Animation() override;

    // Animate part.
    bool Done() override;
    bool ForceNextFrame() override { return false; }
    // Names both bases carry: the animation's are meant.
    using Animate::CFrame;
    using Animate::CPos;
    using Animate::Fade;
    using Animate::GetAlpha;
    using Animate::IsGolfer;
    using Animate::SetFastBltQuads;
    using Animate::SetFastBltTexture;
    using Animate::SFrame;
    using Animate::UseFastBlt;
    void Describe(animator::Drawable& out) override;
    // AnimFrame part.
    using AnimFrame::Move;
    bool Move(const APosition& position) override;
    CRect& Draw(Animator* animator) override;
    APosition CPos() const override;

protected:
    bool NextFrame(float value) override;
    bool SelectFrame(DWORD) override { return false; }
    bool LoadFrame(DWORD) override { return false; }

    int m_X = 0;   // the place Move put the animation
    int m_Y = 0;
};

// The caret of an edit field: it follows the text's cursor rectangle and blinks while on. The
// edit field owns it (it never deletes itself).
class TextCursor : public Animation {
public:
    explicit TextCursor(TextInfo* text);
    ~TextCursor() override {}

    CRect* GetRect() { return &m_Rect; }
    void SetRect(CRect& rect) { m_Rect = rect; }
    void TurnOn(bool on) { m_On = on; }

    void Describe(animator::Drawable& out) override;
    CRect& Draw(Animator* animator) override;
    bool IsOn() const { return m_On; }
    // Whether the blink shows the caret now.
    bool IsBlinkShown() const { return m_BlinkShown; }

protected:
    bool NextFrame(float value) override;

    BYTE m_Reserved = 0;
    CRect m_Rect;
    TextInfo* m_Text;
    DWORD m_Words[31] = {};
    bool m_BlinkShown = true;
    bool m_On = false;
};

// A horizontal bar filled from its left in proportion to a value between a minimum and a maximum,
// drawn with a picture. Without a glide step (SetOODeltaVal) the bar shows each new value at once;
// with one it moves toward it by that fraction of the range per millisecond. The screen that makes
// a bar owns it; Show (true) puts it into the main animator and Show (false) takes it out.
class ProgressBar : public Animation {
public:
    ProgressBar(DWORD pictureId, int left, int top, int right, int bottom, int minimum, int maximum, int value);
    ProgressBar(DWORD pictureId, int left, int top, int right, int bottom, float minimum, float maximum, float value);
    ~ProgressBar() override {}

    using Animate::Show;
    void Show(bool show);
    void Update(int value);
    void Update(float value);
    void Reposition(int left, int top, int right, int bottom);
    void SetOODeltaVal(float step);

    CRect& Draw(Animator* animator) override;
    void Describe(animator::Drawable& out) override;
    // The fraction of the bar filled now, 0 to 1.
    float GetShownFraction() const { return m_Shown; }
    float GetValue() const { return m_Value; }
    const CRect& GetBarRect() const { return m_Rect; }

protected:
    bool NextFrame(float value) override;
    // The screen rectangle filled for the shown fraction.
    virtual CRect SetupVerts();
    float Fraction(float value) const;

    float m_Vertices[32] = {};
    CRect m_Rect;
    DWORD m_PictureId;
    float m_Min;
    float m_Max;
    float m_Value;
    float m_Shown = 0.0f;
    float m_OODelta = 0.0f;
    std::uint64_t m_LastGlide = 0;  // clock time of the last glide step
    DWORD m_Words[12] = {};
    bool m_Visible = false;
    bool m_Reserved = false;
};

// The same bar filling upward from its bottom.
class ProgressBarVertical : public ProgressBar {
public:
    // The last argument is the bar's height in design units (161 for the shot-risk meter).
    ProgressBarVertical(DWORD pictureId, CRect& rect, float minimum, float maximum, float value, int designHeight);
    ~ProgressBarVertical() override {}

protected:
    CRect SetupVerts() override;

    int m_DesignHeight;
};

// One picture that can be moved, rotated, scaled, flipped and turned about a pivot (a point of
// the picture, in its pixels, that the position and the rotation refer to).
class RotateScaleAnimate : public Animation {
public:
    explicit RotateScaleAnimate(int pictureId);
    ~RotateScaleAnimate() override;

    using Animation::Move;
    bool Move(int x, int y, int) override {
        m_PosX = static_cast<float>(x);
        m_PosY = static_cast<float>(y);
        Touch(true);
        return true;
    }
    using AnimFrame::Scale;
    bool Scale(float scaleX, float scaleY) override {
        m_ScaleX = scaleX;
        m_ScaleY = scaleY;
        Touch(true);
        return true;
    }
    // A new angle is stored and marked for redraw, as the other changes are.
    bool Rotate(float angle) override {
        if (angle == m_Rotation)
            return false;
        m_Rotation = angle;
        Touch(true);
        return true;
    }
    void Pivot(float x, float y) {
        m_PivotX = static_cast<int>(x);
        m_PivotY = static_cast<int>(y);
        Touch(true);
    }
    void Flip(bool flip) {
        m_Flip = flip;
        Touch(true);
    }

    // Shows another picture.
    void SetTexture(int pictureId);

    bool Move(const APosition& position) override;
    APosition CPos() const override { return APosition(m_PosX, m_PosY); }
    float CRotate() override { return m_Rotation; }
    float CScaleX() override { return m_ScaleX; }
    float CScaleY() override { return m_ScaleY; }
    void Prep(Animator* animator) override;
    CRect& Draw(Animator* animator) override;
    void Describe(animator::Drawable& out) override;
    bool IsFlipped() const { return m_Flip; }
    CPoint GetPivot() const { return CPoint(m_PivotX, m_PivotY); }
    DWORD GetPictureId() const { return m_PictureId; }
    // The picture's corners on screen (bottom-left, top-left, bottom-right, top-right).
    void GetScreenQuad(float quad[8]) const;

protected:
    bool NextFrame(float value) override;

    bool m_Flip = false;
    int m_PivotX = 0;
    int m_PivotY = 0;
    float m_PosX = 0.0f;
    float m_PosY = 0.0f;
    float m_Rotation = 0.0f;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    DWORD m_PictureId;
    SurfaceFrame* m_Picture;   // owned
    DWORD m_Words[4] = {};
};

// Falling rain over the scene.
class RainAnimate : public Animation {
public:
    RainAnimate() {}

    CRect& Draw(Animator* animator) override;
    void Describe(animator::Drawable& out) override;

protected:
    bool NextFrame(float value) override;
};

// A strip of connected points on screen.
class LineStrip : public Animation {
public:
    LineStrip() {}

    CRect& Draw(Animator* animator) override;
    void Describe(animator::Drawable& out) override;
    void SetPoints(const std::vector<APosition>& points);
    const std::vector<APosition>& GetPoints() const { return m_Points; }
    // The colour of the lines (ARGB).
    void SetColor(DWORD color) { m_Color = color; }

protected:
    bool NextFrame(float value) override;

    // The rectangle around the points.
    CRect Bounds() const;

    std::vector<APosition> m_Points;
    DWORD m_Color = 0xFFFFFFFF;
    DWORD m_Reserved = 0;
};
