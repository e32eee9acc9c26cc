#pragma once
// Picture frames of the animation library: AnimFrame, the base of every drawable picture, and
// its kinds: ImageFrame (a picture rectangle with a scale), TextureFrame (drawn from a texture,
// with rotation), PassedSurfaceFrame (from a texture the caller passes), SurfaceFrame (a picture
// of the image library by id), TiledSurfaceFrame, ButtonFrame and TextFrame (draws a TextInfo).
//
// Frame ids are picture ids of the image library. A frame keeps the screen rectangle it covers
// and the alpha its animation gives it; frames draw through the display library's renderer when
// there is one (nothing is drawn without a display, but the rectangles are kept all the same).
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/DeviceResource.h"
#include "interfaces/TextInfo.h"
#include "platform/MfcTypes.h"

class Animator;
class CachableTextureC;
namespace animator {
struct Drawable;
}

class AnimFrame {
public:
    AnimFrame();
    AnimFrame(const AnimFrame& other);
    AnimFrame& operator=(const AnimFrame& other);
    virtual ~AnimFrame();

    // Place the frame; false when the frame has no position of its own (the base).
    virtual bool Move(int x, int y, int z);
    virtual bool Move(const APosition& position);
    virtual bool Size(const CSize& size);
    virtual bool Size(float width, float height);
    virtual bool Scale(float scaleX, float scaleY);
    virtual bool Scale(float scale);
    virtual bool Rotate(float angle);
    // Adds the rectangle the frame covered last to the list of rectangles to redraw.
    virtual void Erase(Animator* animator, const CRect& area, std::vector<CRect*>& rects);
    // Loads the pictures of the frame ids from first to last ahead of their use.
    virtual void Preload(DWORD first, DWORD last);
    virtual void Prep(Animator*) {}
    // Draws the frame; returns the screen rectangle it covers.
    virtual CRect& Draw(Animator* animator);
    virtual APosition CPos() const { return APosition(); }
    virtual float CScale() { return 1.0f; }
    virtual float CScaleX() { return 1.0f; }
    virtual float CScaleY() { return 1.0f; }
    virtual float CRotate() { return 0.0f; }
    virtual float CWidth() { return 0.0f; }
    virtual float CHeight() { return 0.0f; }
    // The alpha (0 transparent to 1 opaque) the frame is drawn with.
    virtual void Fade(float alpha);
    virtual bool IsGolfer() { return false; }

    bool WasDrawn() const { return m_WasDrawn; }
    DWORD SFrame() const { return m_FirstFrame; }
    DWORD CFrame() const { return m_CurrentFrame; }
    bool IsFastBlt() const { return m_FastBlt; }
    CachableTextureC* GetFastBltTexture() const { return m_FastBltTexture; }
    void SetFastBltTextureWrap(DWORD mode) { m_FastBltTextureWrap = mode; }
    void SetFastBltDstBlendFunc(DWORD blend) { m_FastBltDstBlend = blend; }
    void SetFastBltColor(DWORD color) { m_FastBltColor = color; }

    // Shows another picture; false when it is the one shown already or cannot be shown.
    bool Swap(DWORD pictureId);

    // Library side.
    // Fast blit: the frame draws the texture through the two quads instead of its picture.
    void UseFastBlt(bool on) { m_FastBlt = on; }
    bool SetFastBltTexture(CachableTextureC* texture);
    bool SetFastBltQuads(const float* textureQuad, const float* screenQuad);
    // The eight texture and eight screen coordinates, null until set.
    const float* GetFastBltQuads() const { return m_FastBltQuads; }
    float GetAlpha() const { return m_Alpha; }
    // The screen rectangle the frame covers now.
    virtual CRect GetScreenRect() const { return m_DrawnRect; }
    // Fills what the frame shows into a drawable description (rectangle, picture, scale).
    virtual void DescribeFrame(animator::Drawable& out);

protected:
    virtual bool SelectFrame(DWORD frameId) = 0;
    virtual bool LoadFrame(DWORD frameId) = 0;
    // Draws the fast-blit texture through its quads, when set; true when it drew.
    bool DrawFastBlt();

    CRect m_DrawnRect;       // the screen rectangle of the last draw
    float m_Alpha = 1.0f;    // given by Fade
    BYTE m_Changed = 1;      // set by every change, cleared by a draw
    bool m_WasDrawn = false;
    DWORD m_FirstFrame = 0;
    DWORD m_CurrentFrame = 0;
    bool m_FastBlt = false;
    float* m_FastBltQuads = nullptr; // owned: texture quad then screen quad
    CachableTextureC* m_FastBltTexture = nullptr; // not owned
    DWORD m_FastBltColor = 0xFFFFFFFF;
    DWORD m_FastBltTextureWrap = 3;  // clamp
    DWORD m_FastBltDstBlend = 6;     // inverse source alpha
};

// A frame with a picture rectangle, a position and a scale. The rectangle on screen starts at
// the position less the base point (a fraction of the scaled size: (0, 0) is the top-left,
// (0.5, 0.5) the centre) and is clipped to the clip rectangle when there is one.
class ImageFrame : public AnimFrame {
public:
    ImageFrame();
    ImageFrame(const ImageFrame&) = default;
    ImageFrame& operator=(const ImageFrame&) = default;

    using AnimFrame::Move;
    using AnimFrame::Scale;
    using AnimFrame::Size;
    bool Move(const APosition& position) override;
    bool Size(const CSize& size) override;
    bool Scale(float scaleX, float scaleY) override;
    bool Scale(float scale) override;
    void Preload(DWORD first, DWORD last) override;
    APosition CPos() const override { return m_Position; }
    float CScale() override;
    float CScaleX() override { return m_ScaleX; }
    float CScaleY() override { return m_ScaleY; }
    float CWidth() override { return static_cast<float>(m_Width); }
    float CHeight() override { return static_cast<float>(m_Height); }

    // The part of the picture shown, in picture pixels; the width and height follow it.
    void SetImageData(int left, int top, int right, int bottom);
    // The base point, as a fraction of the frame's size.
    void SetBaseData(float baseX, float baseY);
    CRect GetScreenRect() const override;
    void DescribeFrame(animator::Drawable& out) override;

    // Library side: clip the frame to a screen rectangle (null: no clip).
    void SetClip(const CRect* clip);

protected:
    // The source (picture pixels) and destination (screen) rectangles after clipping; false when
    // nothing of the frame is left on screen.
    virtual bool ClipRects(CRect& source, CRect& destination) const;
    // Takes the picture's size for the current frame id; false when it is not known.
    virtual bool GetImageData() { return false; }
    // Sets the picture's full size (the source becomes the whole picture).
    void SetPictureSize(int width, int height);

    CRect m_Source;          // the part of the picture shown
    CRect m_Clip;
    DWORD m_HasClip = 0;
    float m_BaseX = 0.0f;
    float m_BaseY = 0.0f;
    DWORD m_PictureWidth = 0;
    DWORD m_PictureHeight = 0;
    DWORD m_SourceSet = 0;   // the source was chosen with SetImageData
    DWORD m_Reserved = 0;
    int m_Width = 0;
    int m_Height = 0;
    APosition m_Position;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
};

// A frame drawn from a texture (not owned), turned by an angle about its centre.
class TextureFrame : public ImageFrame {
public:
    TextureFrame(CachableTextureC* texture, const APosition& position, float scale);
    TextureFrame(const TextureFrame&) = default;
    TextureFrame& operator=(const TextureFrame&) = default;

    bool Rotate(float angle) override;
    void Erase(Animator* animator, const CRect& area, std::vector<CRect*>& rects) override;
    void Preload(DWORD first, DWORD last) override;
    CRect& Draw(Animator* animator) override;
    float CRotate() override { return m_Rotation; }
    void DescribeFrame(animator::Drawable& out) override;

protected:
    bool SelectFrame(DWORD frameId) override;
    bool LoadFrame(DWORD frameId) override;
    bool ClipRects(CRect& source, CRect& destination) const override;
    bool GetImageData() override;
    // The four corners on screen after the rotation (x, y pairs: bottom-left, top-left,
    // bottom-right, top-right).
    void GetScreenQuad(float quad[8]) const;

    CachableTextureC* m_Texture;
    float m_Rotation = 0.0f;
    float m_Vertices[32] = {};  // the last quads drawn: texture quad, screen quad, rest unused
    DWORD m_Reserved1 = 0;
    BYTE m_Reserved2[2] = {};
    DWORD m_Reserved3 = 0;
};

// A frame drawn from a texture that the caller passes and keeps (unless told to give it).
class PassedSurfaceFrame : public ImageFrame, public CDeviceResource {
public:
    // ownsTexture true hands the texture to the frame, which deletes it.
    PassedSurfaceFrame(CachableTextureC* texture, const CPoint& position, float scale, const CRect* clip,
                       bool ownsTexture);
    PassedSurfaceFrame(CachableTextureC* texture, const CPoint& position, float scaleX, float scaleY,
                       const CRect* clip, bool ownsTexture);
    ~PassedSurfaceFrame() override;
    PassedSurfaceFrame(const PassedSurfaceFrame&) = delete;
    PassedSurfaceFrame& operator=(const PassedSurfaceFrame&) = delete;

    HRESULT RestoreDeviceObjects() override;
    HRESULT InvalidateDeviceObjects() override;
    void Prep(Animator* animator) override;
    CRect& Draw(Animator* animator) override;
    void DescribeFrame(animator::Drawable& out) override;

    // Replaces the texture (an owned one is deleted first).
    void SetSurface(CachableTextureC* texture);
    // The texture drawn now (null when none).
    virtual CachableTextureC* GetSurface();

protected:
    // For the subclasses that load their own picture.
    PassedSurfaceFrame(const APosition& position, float scaleX, float scaleY, const CRect* clip);
    bool SelectFrame(DWORD frameId) override;
    bool LoadFrame(DWORD frameId) override;
    bool GetImageData() override;
    // Draws the texture's source rectangle over the destination rectangle.
    void DrawTexture(CachableTextureC* texture);

    CachableTextureC* m_Texture = nullptr;
    DWORD m_Words[5] = {};
    BYTE m_OwnsTexture = 0;
    BYTE m_Reserved = 0;
};

// A frame showing a picture of the image library by id, from a bitmap instance.
class SurfaceFrame : public PassedSurfaceFrame {
public:
    SurfaceFrame(DWORD pictureId, const CPoint& position, float scale, HINSTANCE bitmapInstance, const CRect* clip);
    SurfaceFrame(DWORD pictureId, const CPoint& position, float scaleX, float scaleY, HINSTANCE bitmapInstance,
                 const CRect* clip);
    SurfaceFrame(DWORD pictureId, const APosition& position, float scale, HINSTANCE bitmapInstance,
                 const CRect* clip);

    void Preload(DWORD first, DWORD last) override;
    CRect& Draw(Animator* animator) override;
    // The cached texture of the current picture (null without a display).
    CachableTextureC* GetSurface() override;
    HINSTANCE GetInstance() const { return m_Instance; }
    void DescribeFrame(animator::Drawable& out) override;

protected:
    bool SelectFrame(DWORD frameId) override;
    bool LoadFrame(DWORD frameId) override;
    bool GetImageData() override;

    HINSTANCE m_Instance;
    DWORD m_Reserved2 = 0;
};

// The picture repeated over a larger size.
class TiledSurfaceFrame : public SurfaceFrame {
public:
    using SurfaceFrame::SurfaceFrame;

    using ImageFrame::Size;
    bool Size(const CSize& size) override;
    CRect& Draw(Animator* animator) override;
    CRect GetScreenRect() const override;

protected:
    int m_TiledWidth = 0;   // 0: one picture
    int m_TiledHeight = 0;
    DWORD m_Reserved3[4] = {};
};

// The picture of a button.
class ButtonFrame : public SurfaceFrame {
public:
    using SurfaceFrame::SurfaceFrame;

    using ImageFrame::Move;
    bool Move(int x, int y, int z) override;
    CRect& Draw(Animator* animator) override;

protected:
    DWORD m_Reserved3 = 0;
};

// A frame that draws a TextInfo (not owned: the text's animation owns it).
class TextFrame : public AnimFrame {
public:
    explicit TextFrame(TextInfo* text) : m_Text(text) {}
    TextFrame(const TextFrame&) = default;
    TextFrame& operator=(const TextFrame&) = default;

    using AnimFrame::Move;
    bool Move(int x, int y, int z) override;
    CRect& Draw(Animator* animator) override;
    APosition CPos() const override;
    void Fade(float alpha) override {
        m_Alpha = alpha;
        if (m_Text)
            m_Text->SetFade(alpha);
    }
    CRect GetScreenRect() const override;
    void DescribeFrame(animator::Drawable& out) override;
    TextInfo* GetTextInfo() const { return m_Text; }

protected:
    bool SelectFrame(DWORD) override { return false; }
    bool LoadFrame(DWORD) override { return false; }

    TextInfo* m_Text;
};
