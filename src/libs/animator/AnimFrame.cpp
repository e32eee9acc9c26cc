// Picture frames: their rectangles on screen, the pictures they show and their drawing through
// the display library.
#include "interfaces/AnimFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "interfaces/Animator.h"
#include "interfaces/Image.h"
#include "interfaces/Texture.h"

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(float value) { return static_cast<int>(std::lround(value)); }

} // namespace

// --- AnimFrame --------------------------------------------------------------------------------

AnimFrame::AnimFrame() = default;

// The assignment frees the old quads, so m_FastBltQuads has to be null before it runs here.
AnimFrame::AnimFrame(const AnimFrame& other) { *this = other; }

AnimFrame& AnimFrame::operator=(const AnimFrame& other) {
    // Without this test a self-assignment would free the quads before copying them, and lose them.
    if (this == &other)
        return *this;
    m_DrawnRect = other.m_DrawnRect;
    m_Alpha = other.m_Alpha;
    m_Changed = other.m_Changed;
    m_WasDrawn = other.m_WasDrawn;
    m_FirstFrame = other.m_FirstFrame;
    m_CurrentFrame = other.m_CurrentFrame;
    m_FastBlt = other.m_FastBlt;
    // Each frame owns its block of 16 floats, so the copy gets a block of its own. The texture
    // pointer below is shared, and this class doesn't delete it.
    delete[] m_FastBltQuads;
    m_FastBltQuads = nullptr;
    if (other.m_FastBltQuads) {
        m_FastBltQuads = new float[16];
        std::memcpy(m_FastBltQuads, other.m_FastBltQuads, 16 * sizeof(float));
    }
    m_FastBltTexture = other.m_FastBltTexture;
    m_FastBltColor = other.m_FastBltColor;
    m_FastBltTextureWrap = other.m_FastBltTextureWrap;
    m_FastBltDstBlend = other.m_FastBltDstBlend;
    return *this;
}

AnimFrame::~AnimFrame() { delete[] m_FastBltQuads; }

bool AnimFrame::Move(int x, int y, int z) { return Move(APosition(x, y, z)); }
// The base refuses changes of geometry by answering false. Frame kinds that have a position, size,
// scale or rotation override the calls they support.
bool AnimFrame::Move(const APosition&) { return false; }
bool AnimFrame::Size(const CSize&) { return false; }
bool AnimFrame::Size(float, float) { return false; }
bool AnimFrame::Scale(float, float) { return false; }
bool AnimFrame::Scale(float) { return false; }
bool AnimFrame::Rotate(float) { return false; }

// Hands out the address of the frame's own rectangle, so the list may be used only while the frame
// exists, and its content changes with the next Draw. A frame that was never drawn adds nothing.
void AnimFrame::Erase(Animator*, const CRect&, std::vector<CRect*>& rects) {
    if (m_WasDrawn && !m_DrawnRect.IsRectEmpty())
        rects.push_back(&m_DrawnRect);
}

void AnimFrame::Preload(DWORD, DWORD) {}

// The rectangle is stored before drawing because Erase later reports it as the area to clean up.
// Clearing m_Changed marks the present state as shown.
CRect& AnimFrame::Draw(Animator*) {
    m_DrawnRect = GetScreenRect();
    DrawFastBlt();
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

// Values outside 0 to 1 are clamped: 1.4 becomes 1.
void AnimFrame::Fade(float alpha) {
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
    m_Changed = 1;
}

bool AnimFrame::Swap(DWORD pictureId) {
    if (pictureId == m_CurrentFrame)
        return false;
    // The id must be stored before the two calls below, since a frame that looks its picture up by
    // id reads m_CurrentFrame there. Their results are ignored, so true means that the id changed,
    // even if the picture could not be loaded.
    m_CurrentFrame = pictureId;
    SelectFrame(pictureId);
    LoadFrame(pictureId);
    m_Changed = 1;
    return true;
}

// Null takes the texture away and answers false, but still marks the frame changed. DrawFastBlt
// then declines and the frame is drawn its ordinary way.
bool AnimFrame::SetFastBltTexture(CachableTextureC* texture) {
    m_FastBltTexture = texture;
    m_Changed = 1;
    return texture != nullptr;
}

// Both quads share one block: floats 0 to 7 are the four texture corners, 8 to 15 the four screen
// corners, each as an x, y pair. The block is allocated on first use and then reused; a null
// argument leaves the old quads as they were.
bool AnimFrame::SetFastBltQuads(const float* textureQuad, const float* screenQuad) {
    if (!textureQuad || !screenQuad)
        return false;
    if (!m_FastBltQuads)
        m_FastBltQuads = new float[16];
    std::memcpy(m_FastBltQuads, textureQuad, 8 * sizeof(float));
    std::memcpy(m_FastBltQuads + 8, screenQuad, 8 * sizeof(float));
    m_Changed = 1;
    return true;
}

// Needs the flag, a texture and the quads together. False tells the caller that nothing was drawn,
// and the derived Draw methods use that to fall back on their own drawing.
bool AnimFrame::DrawFastBlt() {
    if (!m_FastBlt || !m_FastBltTexture || !m_FastBltQuads)
        return false;
    animator::DrawQuads(m_FastBltTexture, m_FastBltQuads, m_FastBltQuads + 8, m_Alpha, m_FastBltColor,
                        m_FastBltTextureWrap, m_FastBltDstBlend);
    return true;
}

void AnimFrame::DescribeFrame(animator::Drawable& out) {
    // Holds for ordinary drawing; a fast blit replaces it below with the bounds of its screen
    // quad.
    out.Rect = GetScreenRect();
    out.PictureId = m_CurrentFrame;
    out.FastBlt = m_FastBlt && m_FastBltTexture && m_FastBltQuads;
    if (out.FastBlt) {
        out.Texture = m_FastBltTexture;
        std::memcpy(out.TextureQuad, m_FastBltQuads, sizeof(out.TextureQuad));
        std::memcpy(out.ScreenQuad, m_FastBltQuads + 8, sizeof(out.ScreenQuad));
        // The rectangle the screen quad covers.
        float l = m_FastBltQuads[8], r = l, t = m_FastBltQuads[9], b = t;
        // Corners may come in any order, so the minimum and maximum are taken over all four.
        // Corner i has its x at 8 + 2i and its y at 9 + 2i; corner 3 is at 14 and 15.
        for (int i = 0; i < 4; ++i) {
            l = std::min(l, m_FastBltQuads[8 + 2 * i]);
            r = std::max(r, m_FastBltQuads[8 + 2 * i]);
            t = std::min(t, m_FastBltQuads[9 + 2 * i]);
            b = std::max(b, m_FastBltQuads[9 + 2 * i]);
        }
        out.Rect = CRect(Round(l), Round(t), Round(r), Round(b));
    }
}

// --- ImageFrame -------------------------------------------------------------------------------

ImageFrame::ImageFrame() = default;

bool ImageFrame::Move(const APosition& position) {
    m_Position = position;
    m_Changed = 1;
    return true;
}

bool ImageFrame::Size(const CSize& size) {
    // A new size scales the shown part of the picture to it.
    if (m_Width <= 0 || m_Height <= 0)
        return false;
    // A 64 by 32 part sized to 128 by 16 gets the scales 2 and 0.5. The test above keeps a picture
    // of unknown size from dividing by zero.
    m_ScaleX = static_cast<float>(size.cx) / static_cast<float>(m_Width);
    m_ScaleY = static_cast<float>(size.cy) / static_cast<float>(m_Height);
    m_Changed = 1;
    return true;
}

bool ImageFrame::Scale(float scaleX, float scaleY) {
    m_ScaleX = scaleX;
    m_ScaleY = scaleY;
    m_Changed = 1;
    return true;
}

bool ImageFrame::Scale(float scale) { return Scale(scale, scale); }

void ImageFrame::Preload(DWORD, DWORD) { GetImageData(); }

// Gives the horizontal scale alone, even when the two scales differ.
float ImageFrame::CScale() { return m_ScaleX; }

// Chooses the shown part of the picture. Once m_SourceSet is on, SetPictureSize no longer replaces
// this part with the whole picture. Normalising comes before the measuring so that swapped corners
// still give a positive width and height.
void ImageFrame::SetImageData(int left, int top, int right, int bottom) {
    m_Source = CRect(left, top, right, bottom);
    m_Source.NormalizeRect();
    m_SourceSet = 1;
    m_Width = m_Source.Width();
    m_Height = m_Source.Height();
    m_Changed = 1;
}

// The base is the point of the picture that sits at the position, as a fraction of the scaled
// size: (0, 0) is the top-left corner and (0.5, 0.5) the centre.
void ImageFrame::SetBaseData(float baseX, float baseY) {
    m_BaseX = baseX;
    m_BaseY = baseY;
    m_Changed = 1;
}

void ImageFrame::SetClip(const CRect* clip) {
    // With null only the flag is cleared. The old rectangle stays in m_Clip, so m_HasClip must be
    // tested before it is read.
    m_HasClip = clip ? 1 : 0;
    if (clip)
        m_Clip = *clip;
    m_Changed = 1;
}

void ImageFrame::SetPictureSize(int width, int height) {
    m_PictureWidth = static_cast<DWORD>(std::max(0, width));
    m_PictureHeight = static_cast<DWORD>(std::max(0, height));
    // Until a part has been chosen, the shown part follows the size of the whole picture.
    if (!m_SourceSet) {
        m_Source = CRect(0, 0, width, height);
        m_Width = std::max(0, width);
        m_Height = std::max(0, height);
    }
}

CRect ImageFrame::GetScreenRect() const {
    const float width = static_cast<float>(m_Width) * m_ScaleX;
    const float height = static_cast<float>(m_Height) * m_ScaleY;
    // With x at 10, a shown width of 100, scale 0.5 and base 0.5, the scaled width is 50 and the
    // rectangle runs from -15 to 35.
    const float left = m_Position.x - m_BaseX * width;
    const float top = m_Position.y - m_BaseY * height;
    CRect rect(Round(left), Round(top), Round(left + width), Round(top + height));
    if (m_HasClip) {
        CRect clipped;
        // A frame wholly outside its clip gets an empty rectangle at its own corner, which Erase
        // then leaves out.
        if (!clipped.IntersectRect(&rect, &m_Clip))
            return CRect(rect.left, rect.top, rect.left, rect.top);
        return clipped;
    }
    return rect;
}

// Gives the part of the picture to read and the screen rectangle to fill, both cut to the clip.
// False means there is nothing to draw, and the rectangles may then still be uncut.
bool ImageFrame::ClipRects(CRect& source, CRect& destination) const {
    const float width = static_cast<float>(m_Width) * m_ScaleX;
    const float height = static_cast<float>(m_Height) * m_ScaleY;
    const float left = m_Position.x - m_BaseX * width;
    const float top = m_Position.y - m_BaseY * height;
    destination = CRect(Round(left), Round(top), Round(left + width), Round(top + height));
    source = m_Source;
    if (destination.IsRectEmpty() || source.IsRectEmpty())
        return false;
    if (!m_HasClip)
        return true;
    CRect clipped;
    if (!clipped.IntersectRect(&destination, &m_Clip))
        return false;
    // The source shrinks by the same share as the destination.
    const float sx = static_cast<float>(source.Width()) / static_cast<float>(destination.Width());
    // The empty test above keeps these divisions from zero. For a part 100 wide shown 200 wide
    // from x 0, the share is 0.5, so a clip starting at 50 moves the source's left edge in by 25.
    const float sy = static_cast<float>(source.Height()) / static_cast<float>(destination.Height());
    source = CRect(source.left + Round((clipped.left - destination.left) * sx),
                   source.top + Round((clipped.top - destination.top) * sy),
                   source.right - Round((destination.right - clipped.right) * sx),
                   source.bottom - Round((destination.bottom - clipped.bottom) * sy));
    destination = clipped;
    return true;
}

void ImageFrame::DescribeFrame(animator::Drawable& out) {
    AnimFrame::DescribeFrame(out);
    out.Source = m_Source;
    out.ScaleX = m_ScaleX;
    out.ScaleY = m_ScaleY;
}

// --- TextureFrame -----------------------------------------------------------------------------

TextureFrame::TextureFrame(CachableTextureC* texture, const APosition& position, float scale) : m_Texture(texture) {
    m_Position = position;
    m_ScaleX = m_ScaleY = scale;
    // A texture that can't give its size yet leaves the frame without one; Draw asks again each
    // time it takes the ordinary path.
    GetImageData();
}

// The angle is in radians, and setting the same angle again doesn't mark the frame as changed.
bool TextureFrame::Rotate(float angle) {
    if (angle == m_Rotation)
        return false;
    m_Rotation = angle;
    m_Changed = 1;
    return true;
}

void TextureFrame::Erase(Animator* animator, const CRect& area, std::vector<CRect*>& rects) {
    AnimFrame::Erase(animator, area, rects);
}

void TextureFrame::Preload(DWORD, DWORD) { GetImageData(); }

// On failure the last known size is kept. IsNull is tested first because the size is asked through
// the object the handle holds.
bool TextureFrame::GetImageData() {
    CSize size(0, 0);
    if (!m_Texture || m_Texture->IsNull() || FAILED((*m_Texture)->GetOriginalSize(size)))
        return false;
    SetPictureSize(size.cx, size.cy);
    return true;
}

// The picture is the texture itself, so a Swap changes only the stored id and rereads the size.
bool TextureFrame::SelectFrame(DWORD) { return false; }
bool TextureFrame::LoadFrame(DWORD) { return GetImageData(); }

bool TextureFrame::ClipRects(CRect& source, CRect& destination) const {
    return ImageFrame::ClipRects(source, destination);
}

// Corners go out as left-bottom, left-top, right-bottom, right-top, turned about the centre of the
// clipped rectangle.
void TextureFrame::GetScreenQuad(float quad[8]) const {
    CRect source, destination;
    ImageFrame::ClipRects(source, destination);
    const float cx = (destination.left + destination.right) * 0.5f;
    const float cy = (destination.top + destination.bottom) * 0.5f;
    const float corners[8] = {float(destination.left), float(destination.bottom), float(destination.left),
                              float(destination.top),  float(destination.right),  float(destination.bottom),
                              float(destination.right), float(destination.top)};
    // As y grows downward, a positive angle turns clockwise on screen. At a quarter turn, a corner
    // at (-50, 25) from the centre goes to (-25, -50).
    const float c = std::cos(m_Rotation), s = std::sin(m_Rotation);
    for (int i = 0; i < 4; ++i) {
        const float x = corners[2 * i] - cx, y = corners[2 * i + 1] - cy;
        quad[2 * i] = cx + x * c - y * s;
        quad[2 * i + 1] = cy + x * s + y * c;
    }
}

CRect& TextureFrame::Draw(Animator*) {
    m_DrawnRect = GetScreenRect();
    if (!DrawFastBlt() && m_Texture) {
        GetImageData();
        CRect source, destination;
        if (ClipRects(source, destination)) {
            float screen[8];
            GetScreenQuad(screen);
            m_Texture->GetFastBltQuadsFromRect(float(source.left), float(source.top), float(source.right),
                                               float(source.bottom), m_Vertices, nullptr);
            // m_Vertices has the layout of the fast-blit quads: the texture corners first, then
            // the screen corners from index 8.
            std::memcpy(m_Vertices + 8, screen, sizeof(screen));
            animator::DrawQuads(m_Texture, m_Vertices, m_Vertices + 8, m_Alpha);
        }
    }
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

void TextureFrame::DescribeFrame(animator::Drawable& out) {
    ImageFrame::DescribeFrame(out);
    out.Rotation = m_Rotation;
}

// --- PassedSurfaceFrame -----------------------------------------------------------------------

PassedSurfaceFrame::PassedSurfaceFrame(CachableTextureC* texture, const CPoint& position, float scale,
                                       const CRect* clip, bool ownsTexture)
    : PassedSurfaceFrame(texture, position, scale, scale, clip, ownsTexture) {}

PassedSurfaceFrame::PassedSurfaceFrame(CachableTextureC* texture, const CPoint& position, float scaleX,
                                       float scaleY, const CRect* clip, bool ownsTexture)
    : PassedSurfaceFrame(APosition(position.x, position.y), scaleX, scaleY, clip) {
    // The constructor delegated to leaves the texture out, so it is set here before its size is
    // read.
    m_Texture = texture;
    m_OwnsTexture = ownsTexture ? 1 : 0;
    PassedSurfaceFrame::GetImageData();
}

PassedSurfaceFrame::PassedSurfaceFrame(const APosition& position, float scaleX, float scaleY, const CRect* clip) {
    m_Position = position;
    m_ScaleX = scaleX;
    m_ScaleY = scaleY;
    SetClip(clip);
}

PassedSurfaceFrame::~PassedSurfaceFrame() {
    if (m_OwnsTexture)
        delete m_Texture;
}

HRESULT PassedSurfaceFrame::RestoreDeviceObjects() { return S_OK; }

HRESULT PassedSurfaceFrame::InvalidateDeviceObjects() { return S_OK; }

// Catches up on a size that couldn't be read when the texture was set.
void PassedSurfaceFrame::Prep(Animator*) {
    if (m_Width == 0 || m_Height == 0)
        GetImageData();
}

void PassedSurfaceFrame::SetSurface(CachableTextureC* texture) {
    // Setting the same texture again must stop here, as an owning frame would otherwise delete the
    // texture it goes on using.
    if (texture == m_Texture)
        return;
    // The ownership flag isn't changed by the swap, so a frame that owned its old texture also
    // deletes the new one in the end.
    if (m_OwnsTexture)
        delete m_Texture;
    m_Texture = texture;
    m_Changed = 1;
    GetImageData();
}

CachableTextureC* PassedSurfaceFrame::GetSurface() { return m_Texture; }

bool PassedSurfaceFrame::SelectFrame(DWORD) { return false; }

bool PassedSurfaceFrame::LoadFrame(DWORD) { return false; }

bool PassedSurfaceFrame::GetImageData() {
    CSize size(0, 0);
    if (!m_Texture || m_Texture->IsNull() || FAILED((*m_Texture)->GetOriginalSize(size)))
        return false;
    SetPictureSize(size.cx, size.cy);
    return true;
}

void PassedSurfaceFrame::DrawTexture(CachableTextureC* texture) {
    CRect source, destination;
    if (texture && ClipRects(source, destination))
        animator::DrawTexture(texture, source, destination, m_Alpha);
}

// GetSurface decides what is shown: the passed texture here, a picture looked up by id in a
// SurfaceFrame. This one Draw serves both.
CRect& PassedSurfaceFrame::Draw(Animator*) {
    m_DrawnRect = GetScreenRect();
    if (!DrawFastBlt())
        DrawTexture(GetSurface());
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

void PassedSurfaceFrame::DescribeFrame(animator::Drawable& out) {
    ImageFrame::DescribeFrame(out);
    // A fast blit has already filled in its own texture, which must stay.
    if (!out.FastBlt)
        out.Texture = m_Texture;
}

// --- SurfaceFrame -----------------------------------------------------------------------------

SurfaceFrame::SurfaceFrame(DWORD pictureId, const CPoint& position, float scale, HINSTANCE bitmapInstance,
                           const CRect* clip)
    : SurfaceFrame(pictureId, position, scale, scale, bitmapInstance, clip) {}

SurfaceFrame::SurfaceFrame(DWORD pictureId, const CPoint& position, float scaleX, float scaleY,
                           HINSTANCE bitmapInstance, const CRect* clip)
    : PassedSurfaceFrame(APosition(position.x, position.y), scaleX, scaleY, clip), m_Instance(bitmapInstance) {
    // The id has to be in place before GetImageData, which looks the size up by it.
    m_FirstFrame = m_CurrentFrame = pictureId;
    SurfaceFrame::GetImageData();
}

SurfaceFrame::SurfaceFrame(DWORD pictureId, const APosition& position, float scale, HINSTANCE bitmapInstance,
                           const CRect* clip)
    : PassedSurfaceFrame(position, scale, scale, clip), m_Instance(bitmapInstance) {
    m_FirstFrame = m_CurrentFrame = pictureId;
    SurfaceFrame::GetImageData();
}

void SurfaceFrame::Preload(DWORD first, DWORD last) {
    // Loads at most 256 pictures: 10 to 1000 stops after 265. The limit also ends the loop when
    // last is the largest DWORD, where id <= last could never fail. Nothing is loaded when last is
    // below first.
    for (DWORD id = first; id <= last && id - first < 256; ++id)
        animator::PictureTexture(id, m_Instance);
}

bool SurfaceFrame::GetImageData() {
    int width = 0, height = 0;
    const bool known = animator::PictureSize(m_Instance, m_CurrentFrame, width, height);
    // The size is stored even when the lookup fails, whereas the texture frames keep their old
    // one.
    SetPictureSize(width, height);
    return known;
}

// The argument can be ignored because Swap has already stored the id in m_CurrentFrame.
bool SurfaceFrame::SelectFrame(DWORD) { return GetImageData(); }

bool SurfaceFrame::LoadFrame(DWORD) { return true; }

CachableTextureC* SurfaceFrame::GetSurface() { return animator::PictureTexture(m_CurrentFrame, m_Instance); }

CRect& SurfaceFrame::Draw(Animator* animator) { return PassedSurfaceFrame::Draw(animator); }

void SurfaceFrame::DescribeFrame(animator::Drawable& out) {
    // Skips the PassedSurfaceFrame step, so no texture is filled in for ordinary drawing; the
    // picture id and the instance identify the picture instead.
    ImageFrame::DescribeFrame(out);
    out.Instance = m_Instance;
}

// --- TiledSurfaceFrame, ButtonFrame -----------------------------------------------------------

bool TiledSurfaceFrame::Size(const CSize& size) {
    // Sets the area to fill and leaves the scale alone, unlike ImageFrame::Size. A zero or
    // negative side turns tiling off, and the frame draws as a single picture.
    m_TiledWidth = std::max(0, static_cast<int>(size.cx));
    m_TiledHeight = std::max(0, static_cast<int>(size.cy));
    m_Changed = 1;
    return true;
}

CRect TiledSurfaceFrame::GetScreenRect() const {
    if (m_TiledWidth <= 0 || m_TiledHeight <= 0)
        return SurfaceFrame::GetScreenRect();
    CRect rect(Round(m_Position.x), Round(m_Position.y), Round(m_Position.x) + m_TiledWidth,
               Round(m_Position.y) + m_TiledHeight);
    if (m_HasClip) {
        CRect clipped;
        if (!clipped.IntersectRect(&rect, &m_Clip))
            return CRect(rect.left, rect.top, rect.left, rect.top);
        return clipped;
    }
    return rect;
}

CRect& TiledSurfaceFrame::Draw(Animator* animator) {
    if (m_TiledWidth <= 0 || m_TiledHeight <= 0)
        return SurfaceFrame::Draw(animator);
    m_DrawnRect = GetScreenRect();
    CachableTextureC* texture = GetSurface();
    // At least one pixel per tile, or the loops below would never advance at a very small scale.
    const int tileW = std::max(1, Round(m_Width * m_ScaleX)), tileH = std::max(1, Round(m_Height * m_ScaleY));
    if (texture && m_Width > 0 && m_Height > 0) {
        for (int y = m_DrawnRect.top; y < m_DrawnRect.bottom; y += tileH)
            for (int x = m_DrawnRect.left; x < m_DrawnRect.right; x += tileW) {
                const CRect tile(x, y, std::min(x + tileW, int(m_DrawnRect.right)),
                                 std::min(y + tileH, int(m_DrawnRect.bottom)));
                // A tile cut at the edge reads a matching smaller part. A 32-wide picture at scale
                // 2 makes 64-wide tiles, so an area 150 wide takes 64, 64 and 22, and the last
                // reads 11 picture pixels.
                const CRect source(m_Source.left, m_Source.top,
                                   m_Source.left + Round((tile.right - tile.left) / m_ScaleX),
                                   m_Source.top + Round((tile.bottom - tile.top) / m_ScaleY));
                animator::DrawTexture(texture, source, tile, m_Alpha);
            }
    }
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

bool ButtonFrame::Move(int x, int y, int z) { return ImageFrame::Move(APosition(x, y, z)); }

CRect& ButtonFrame::Draw(Animator* animator) { return SurfaceFrame::Draw(animator); }

// --- TextFrame --------------------------------------------------------------------------------

bool TextFrame::Move(int x, int y, int) {
    if (!m_Text)
        return false;
    // The text object holds the position, and CPos and GetScreenRect read it back from there. The
    // z value isn't used.
    m_Text->Move(x, y);
    m_Changed = 1;
    return true;
}

APosition TextFrame::CPos() const {
    return m_Text ? APosition(m_Text->GetRect().left, m_Text->GetRect().top) : APosition();
}

CRect TextFrame::GetScreenRect() const { return m_Text ? m_Text->GetRect() : CRect(); }

CRect& TextFrame::Draw(Animator*) {
    m_DrawnRect = GetScreenRect();
    if (m_Text)
        m_Text->DrawTextA();
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

void TextFrame::DescribeFrame(animator::Drawable& out) {
    // The base version isn't called, so the picture and fast-blit fields stay as the caller passed
    // them. Without a text object only the empty rectangle is written.
    out.Rect = GetScreenRect();
    if (!m_Text)
        return;
    out.Text = m_Text->Text();
    out.PointSize = m_Text->GetPointSize();
    out.Font = m_Text->GetFontFace();
    out.Format = m_Text->GetFormat();
    out.TextColor = m_Text->GetDrawColor();
    out.BackColor = m_Text->GetBackColor();
    out.ShadowColor = m_Text->GetShadowColor();
    out.ShadowOffset = m_Text->GetShadowOffset();
    out.Disabled = m_Text->IsDisabled();
    out.On = m_Text->IsOn();
    out.Highlighted = m_Text->IsHighlighted();
    out.CursorRect = m_Text->GetCursorRect();
}
