/*
 * Draws a drawing list through an SDL renderer, and writes triangles and pictures with alpha
 * straight into the renderer's surface where that is possible. Paint compares the list with its
 * copy of the last one and repaints either the changed boxes or everything; both ways go through
 * DrawItems, which passes the items in list order to the painter of their kind. Texts and images
 * come from two texture caches stamped with the pass counter and swept of entries long unused. The
 * renderer queues its drawing, so it must be flushed before a direct write, or the order of the
 * list would be lost.
 */
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlPainter.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/System.h"
#include "platform/TextLayout.h"
#include "platform/sdl/SdlBlend.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlTriangles.h"

namespace platform::sdl {

namespace {

// Frames a cached text or image stays after it was last drawn, and how often that is checked.
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::uint64_t kSweepEvery = 60;
// The size of the bitmap-id label on a stand-in panel.
constexpr int kIdLabelSize = 10;
constexpr COLORREF kIdLabelColor = RGB(0xC8, 0xD0, 0xDC);

// How far above and below the screen a text's clipping reaches (texts are clipped across only).
constexpr int kClipSlack = 1 << 20;

// The format bits that decide how a text is broken into lines. The cache key holds these alone, so
// texts that differ in other bits, such as alignment, share an entry.
constexpr UINT kLayoutBits = kFormatSingleLine | kFormatWordBreak | kFormatEndEllipsis;

// Turns a fade of 0 to 1 into a byte: 0.5 gives 127.5, rounded to 128, and anything above 1 counts
// as 1. The test is written as a negation so that a NaN gives 0 too. Very small fades also round
// to 0, and the painters then skip the item.
Uint8 AlphaByte(float alpha) {
    if (!(alpha > 0.0f))
        return 0;
    return static_cast<Uint8>(std::lround(std::min(alpha, 1.0f) * 255.0f));
}

bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// Boxes without area are expected here: a border that takes up a whole panel leaves an inside of
// no width or height.
void FillRect(SDL_Renderer* renderer, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0)
        return;
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(renderer, &rect);
}

} // namespace

// SDL_DestroyRenderer frees the renderer's textures as well, so the painter has to go first;
// afterwards these pointers would be stale.
CFramePainter::~CFramePainter() {
    for (auto& entry : m_Texts)
        for (TextLine& line : entry.second.Lines)
            if (line.Texture)
                SDL_DestroyTexture(line.Texture);
    for (auto& entry : m_Images)
        if (entry.second.Texture)
            SDL_DestroyTexture(entry.second.Texture);
}

void CFramePainter::Paint(const DrawList& list) {
    SDL_Rect whole{};
    // True when the surface can be written directly and no clip or smaller viewport hides a part
    // of it. Only then does the list describe the whole surface, which the comparison in the next
    // frame relies on.
    const bool direct = DirectFillBounds(whole) && whole.x == 0 && whole.y == 0 && whole.w == m_Surface->w &&
                        whole.h == m_Surface->h;
    std::vector<SDL_Rect> changed;
    // Repainting in places needs last frame's pixels to be there still, so both the surface and
    // its pixel memory must be the same as then. Two equal lists give no boxes at all, and nothing
    // is drawn.
    if (direct && m_HasPainted && m_Surface == m_PaintedSurface && m_Surface->pixels == m_PaintedPixels &&
        ChangedBoxes(list, whole, changed)) {
        m_PaintedRects = changed;
        for (const SDL_Rect& box : changed) {
            // Remembered beside the renderer's own clip because texts set and lift a clip of their
            // own; ClipTo and EndClip use it to stay within this box.
            m_FrameClip = box;
            SDL_RenderSetClipRect(m_Renderer, &box);
            // The box is filled rather than cleared, since SDL_RenderClear ignores the clip and
            // would wipe the whole surface. Without blending, nothing of the old picture shines
            // through.
            SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(m_Renderer, RedOf(list.Background), GreenOf(list.Background),
                                   BlueOf(list.Background), 0xFF);
            SDL_RenderFillRect(m_Renderer, &box);
            // The whole list is drawn again for each box and the clip cuts off the rest, so items
            // under and over the changed one come out right.
            DrawItems(list, 0, list.Items.size(), false);
            SDL_RenderSetClipRect(m_Renderer, nullptr);
            m_FrameClip.reset();
        }
    } else {
        // Nothing before a scene's backdrop shows when it covers the whole surface.
        const DrawItem* first = list.Items.empty() ? nullptr : &list.Items.front();
        // The clear may be skipped only if the first item hides every pixel, or parts of the last
        // frame would stay visible. The test for direct comes first because the box in whole is of
        // use only then.
        const bool covered = direct && first && first->Kind == DrawItemKind::Triangles && AlphaByte(first->Alpha) == 0xFF &&
                             IsDrawableShape(*first) &&
                             TrianglesCoverRect(first->Corners().data(), first->Corners().size(), whole);
        DrawItems(list, 0, list.Items.size(), !covered);
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(m_Renderer, &width, &height);
        m_PaintedRects.assign(1, SDL_Rect{0, 0, width, height});
    }
    // Without direct access no copy of the list is kept, and the next Paint draws everything.
    m_HasPainted = direct;
    if (direct) {
        m_Painted = list;
        m_PaintedSurface = m_Surface;
        m_PaintedPixels = m_Surface->pixels;
    }
}

// Collects the boxes that differ between the last list and this one; false means that everything
// must be painted, and the boxes gathered so far are then of no use. Items are compared by their
// place in the list, so a different number of items gives up at once.
bool CFramePainter::ChangedBoxes(const DrawList& list, const SDL_Rect& whole, std::vector<SDL_Rect>& boxes) const {
    if (list.Background != m_Painted.Background || list.Items.size() != m_Painted.Items.size())
        return false;
    boxes.clear();
    std::vector<SDL_Rect> parts;
    for (std::size_t i = 0; i < list.Items.size(); ++i) {
        const DrawItem& before = m_Painted.Items[i];
        const DrawItem& after = list.Items[i];
        if (before == after)
            continue;
        parts.clear();
        // Only a change from opaque triangles to opaque triangles can be narrowed down to boxes. A
        // single changed text, picture or faded item makes the whole frame be painted.
        if (before.Kind != DrawItemKind::Triangles || after.Kind != DrawItemKind::Triangles ||
            AlphaByte(before.Alpha) != 0xFF || AlphaByte(after.Alpha) != 0xFF || !IsDrawableShape(before) ||
            !IsDrawableShape(after) || !ChangedTriangleBoxes(before.Corners(), after.Corners(), whole, parts))
            return false;
        for (const SDL_Rect& part : parts)
            AddChangedBox(boxes, part);
    }
    // Most of the surface again: as well paint it all.
    std::int64_t area = 0;
    // Summed in 64 bits, so large surfaces don't overflow. On 800 by 600, which is 480000 pixels,
    // boxes of up to 360000 in total are painted singly and more than that as a whole frame.
    for (const SDL_Rect& box : boxes)
        area += std::int64_t{box.w} * box.h;
    return area <= std::int64_t{whole.w} * whole.h * 3 / 4;
}

// Sets a clip that never reaches outside the box of the frame being repainted. If the two don't
// meet, the clip gets no size; passing null instead would lift clipping and let the item draw
// everywhere.
void CFramePainter::ClipTo(const SDL_Rect& rect) {
    SDL_Rect clip = rect;
    if (m_FrameClip && !SDL_IntersectRect(&rect, &*m_FrameClip, &clip))
        clip = SDL_Rect{m_FrameClip->x, m_FrameClip->y, 0, 0};
    SDL_RenderSetClipRect(m_Renderer, &clip);
}

// Goes back to the box being repainted, not to no clip, since further items of the same box may
// follow.
void CFramePainter::EndClip() { SDL_RenderSetClipRect(m_Renderer, m_FrameClip ? &*m_FrameClip : nullptr); }

void CFramePainter::PaintItems(const DrawList& list, std::size_t begin, std::size_t end, bool clear) {
    m_HasPainted = false; // the surface no longer shows the last list painted
    DrawItems(list, begin, end, clear);
}

void CFramePainter::DrawItems(const DrawList& list, std::size_t begin, std::size_t end, bool clear) {
    // Counts passes rather than frames: a Paint with three changed boxes adds three. It goes up
    // before anything is drawn, so what this pass uses carries the newest stamp and outlives the
    // sweep at its end.
    ++m_Frame;
    if (clear) {
        SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_Renderer, RedOf(list.Background), GreenOf(list.Background),
                               BlueOf(list.Background), 0xFF);
        SDL_RenderClear(m_Renderer);
    }
    const bool showIds = platform::EnvironmentFlag("VERDANIX_SHOW_BITMAP_IDS");
    // Callers may pass an end beyond the list; a begin beyond it draws nothing.
    end = std::min(end, list.Items.size());
    for (std::size_t i = begin; i < end; ++i) {
        const DrawItem& item = list.Items[i];
        // The order of the list is the depth: later items cover earlier ones.
        switch (item.Kind) {
        case DrawItemKind::Rectangle: PaintRectangle(item); break;
        case DrawItemKind::Image: PaintImage(item, showIds); break;
        case DrawItemKind::Text: PaintText(item); break;
        case DrawItemKind::Polygon:
        case DrawItemKind::Circle:
        case DrawItemKind::Line: PaintShape(item); break;
        case DrawItemKind::Triangles: PaintTriangles(item); break;
        }
    }
    if (m_Frame % kSweepEvery == 0)
        Sweep();
}

void CFramePainter::PaintRectangle(const DrawItem& item) {
    const Uint8 alpha = AlphaByte(item.Alpha);
    if (alpha == 0 || IsEmpty(item.Rect))
        return;
    const int x = item.Rect.left, y = item.Rect.top;
    const int w = item.Rect.right - item.Rect.left, h = item.Rect.bottom - item.Rect.top;
    // Opaque rectangles are copied, which costs the software renderer far less than blending.
    SDL_SetRenderDrawBlendMode(m_Renderer, alpha == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // At most half the shorter side, so that opposite strips never overlap: a 10 by 4 panel with a
    // border of 5 gets one of 2, which fills it completely.
    const int border = item.Border == kNoColor ? 0 : std::clamp(item.BorderWidth, 0, std::min(w, h) / 2);
    if (item.Fill != kNoColor) {
        SDL_SetRenderDrawColor(m_Renderer, RedOf(item.Fill), GreenOf(item.Fill), BlueOf(item.Fill), alpha);
        // Under a border only the inside is filled, so a faded panel blends each pixel once.
        FillRect(m_Renderer, x + border, y + border, w - 2 * border, h - 2 * border);
    }
    if (border > 0) {
        SDL_SetRenderDrawColor(m_Renderer, RedOf(item.Border), GreenOf(item.Border), BlueOf(item.Border), alpha);
        // The top and bottom strips take the full width and the side strips only the height
        // between them. Overlapping corners would be blended twice and look darker or lighter in a
        // faded panel.
        FillRect(m_Renderer, x, y, w, border);
        FillRect(m_Renderer, x, y + h - border, w, border);
        FillRect(m_Renderer, x, y + border, border, h - 2 * border);
        FillRect(m_Renderer, x + w - border, y + border, border, h - 2 * border);
    }
}

// Breaks a polygon, circle or line into triangles in m_Vertices and hands them to the renderer in
// one call. The vertex buffer is a member, so its memory is used again from shape to shape.
void CFramePainter::PaintShape(const DrawItem& item) {
    const Uint8 alpha = AlphaByte(item.Alpha);
    if (alpha == 0 || item.Fill == kNoColor || !IsDrawableShape(item))
        return;
    const SDL_Color colour{RedOf(item.Fill), GreenOf(item.Fill), BlueOf(item.Fill), alpha};
    m_Vertices.clear();
    auto vertex = [&](float x, float y) { m_Vertices.push_back(SDL_Vertex{SDL_FPoint{x, y}, colour, SDL_FPoint{0, 0}}); };
    auto triangle = [&](const DrawPoint& a, const DrawPoint& b, const DrawPoint& c) {
        vertex(a.X, a.Y);
        vertex(b.X, b.Y);
        vertex(c.X, c.Y);
    };
    // A disc as a fan of as many sides as keeps its edge smooth.
    auto disc = [&](const DrawPoint& centre, float radius) {
        // One and a half sides per pixel of radius, within limits: a radius of 4 gives 12 sides,
        // 20 gives 30 and 100 gives 96.
        const int sides = std::clamp(static_cast<int>(radius * 1.5f), 12, 96);
        DrawPoint previous{centre.X + radius, centre.Y};
        for (int i = 1; i <= sides; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
            const DrawPoint next{centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle)};
            triangle(centre, previous, next);
            previous = next;
        }
    };
    const std::vector<DrawPoint>& points = item.Points;
    switch (item.Kind) {
    case DrawItemKind::Polygon:
        // A fan from the first point: five points give the triangles 0-1-2, 0-2-3 and 0-3-4. This
        // fills the outline correctly only if the whole shape can be seen from its first point, as
        // in a convex one.
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            triangle(points[0], points[i], points[i + 1]);
        break;
    case DrawItemKind::Circle: disc(points[0], item.Radius); break;
    case DrawItemKind::Line: {
        const float half = item.Width / 2.0f;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const DrawPoint& a = points[i];
            const DrawPoint& b = points[i + 1];
            const float dx = b.X - a.X, dy = b.Y - a.Y;
            const float length = std::hypot(dx, dy);
            // Two equal points have no direction, and the division below would be by zero.
            if (!(length > 0.0f))
                continue;
            // The offset at right angles to the segment, half the width long. A segment going 10
            // to the right with a width of 4 gives nx = 0 and ny = 2, so the quad reaches 2 pixels
            // to either side.
            const float nx = -dy / length * half, ny = dx / length * half;
            const DrawPoint p0{a.X + nx, a.Y + ny}, p1{b.X + nx, b.Y + ny}, p2{b.X - nx, b.Y - ny}, p3{a.X - nx, a.Y - ny};
            triangle(p0, p1, p2);
            triangle(p0, p2, p3);
            // Round joints, so that a wide bent line has no notches.
            if (i > 0 && half >= 1.5f)
                disc(a, half);
        }
        break;
    }
    default: return;
    }
    if (m_Vertices.empty())
        return;
    // Without a texture SDL_RenderGeometry takes the renderer's draw blend mode, so it has to be
    // set before the call.
    SDL_SetRenderDrawBlendMode(m_Renderer, alpha == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_Renderer, nullptr, m_Vertices.data(), static_cast<int>(m_Vertices.size()), nullptr, 0);
}

// Tells whether the surface's memory may be written instead of going through the renderer, and
// within which box. True with an empty box means that nothing would show, not that the renderer
// should draw. A render target, a scale or a shifted viewport gives false, because item positions
// would then no longer be surface pixels.
bool CFramePainter::DirectFillBounds(SDL_Rect& bounds) const {
    if (!m_Surface || !CanFillTriangles(m_Surface) || SDL_GetRenderTarget(m_Renderer))
        return false;
    float scaleX = 0.0f, scaleY = 0.0f;
    SDL_RenderGetScale(m_Renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(m_Renderer, &viewport);
    if (scaleX != 1.0f || scaleY != 1.0f || viewport.x != 0 || viewport.y != 0)
        return false;
    // Within the surface as it is: a renderer's viewport can outlast the surface's size.
    const SDL_Rect surface{0, 0, m_Surface->w, m_Surface->h};
    if (!SDL_IntersectRect(&viewport, &surface, &bounds))
        bounds = SDL_Rect{0, 0, 0, 0};
    // The clip is relative to the viewport, which starts at 0, 0 here, so it can be intersected as
    // it stands.
    if (SDL_RenderIsClipEnabled(m_Renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(m_Renderer, &clip);
        if (!SDL_IntersectRect(&bounds, &clip, &bounds))
            bounds = SDL_Rect{0, 0, 0, 0};
    }
    return true;
}

void CFramePainter::PaintTriangles(const DrawItem& item) {
    const Uint8 alpha = AlphaByte(item.Alpha);
    if (alpha == 0 || !IsDrawableShape(item))
        return;
    const std::vector<DrawVertex>& all = item.Corners();
    SDL_Rect bounds{};
    if (DirectFillBounds(bounds)) {
        // What the renderer still has queued goes first, then the triangles over it, straight into
        // the surface: at the item's fade all blended, else runs of opaque ones filled and the
        // see-through ones between them blended, each run in its place of the order.
        SDL_RenderFlush(m_Renderer);
        const DrawVertex* corners = all.data();
        // Rounded down to whole triangles: 8 corners count as 6.
        const std::size_t count = all.size() - all.size() % 3;
        if (alpha != 0xFF) {
            FillBlendedTriangles(m_Surface, bounds, corners, count, alpha);
            return;
        }
        std::size_t begin = 0;
        // One round takes a run of opaque triangles and then a run of see-through ones. Either can
        // be empty but not both, so begin always moves on. Opaque, opaque, see-through, opaque
        // becomes a fill of two, a blend of one and a fill of one.
        while (begin < count) {
            std::size_t end = begin;
            while (end < count && IsOpaqueTriangle(corners + end))
                end += 3;
            if (end > begin)
                FillOpaqueTriangles(m_Surface, bounds, corners + begin, end - begin);
            begin = end;
            while (end < count && !IsOpaqueTriangle(corners + end))
                end += 3;
            if (end > begin)
                FillBlendedTriangles(m_Surface, bounds, corners + begin, end - begin, 0xFF);
            begin = end;
        }
        return;
    }
    // No direct access, so the renderer draws the triangles from the same corners.
    BlendTriangles(all.data(), all.size(), alpha);
}

void CFramePainter::BlendTriangles(const DrawVertex* corners, std::size_t count, Uint8 alpha) {
    m_Vertices.clear();
    m_Vertices.reserve(count);
    bool opaque = alpha == 0xFF;
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        if (!IsDrawableTriangle(corners + i))
            continue;
        for (std::size_t k = i; k < i + 3; ++k) {
            const DrawVertex& v = corners[k];
            const Uint8 shown = CornerAlpha(v.Color, alpha);
            // The batch has one blend mode, so a single see-through corner makes all of it
            // blended. Opaque triangles among them still cover what is below.
            opaque = opaque && shown == 0xFF;
            m_Vertices.push_back(SDL_Vertex{SDL_FPoint{v.X, v.Y}, SDL_Color{RedOf(v.Color), GreenOf(v.Color), BlueOf(v.Color), shown},
                                            SDL_FPoint{0, 0}});
        }
    }
    if (m_Vertices.empty())
        return;
    SDL_SetRenderDrawBlendMode(m_Renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_Renderer, nullptr, m_Vertices.data(), static_cast<int>(m_Vertices.size()), nullptr, 0);
}

// Looks for a picture in turn: the item's own pixels, then its file. If neither gives a texture,
// the item is painted as a plain rectangle in its own fill and border, with its id on top when
// showIds asks for it.
void CFramePainter::PaintImage(const DrawItem& item, bool showIds) {
    const Uint8 alpha = AlphaByte(item.Alpha);
    if (alpha == 0 || IsEmpty(item.Rect))
        return;
    const Image* image = item.Pixels ? PixelImageFor(item) : nullptr;
    if (!image)
        image = item.ImagePath.empty() ? nullptr : ImageFor(item.ImagePath);
    if (!image || !image->Texture) {
        PaintRectangle(item);
        if (showIds && item.ImageId) {
            DrawItem label;
            label.Kind = DrawItemKind::Text;
            label.Rect = RECT{item.Rect.left + 3, item.Rect.top + 2, item.Rect.right - 3, item.Rect.bottom - 2};
            label.Alpha = item.Alpha;
            label.Text = "#" + std::to_string(item.ImageId);
            label.PointSize = kIdLabelSize;
            label.Format = kFormatSingleLine;
            label.Color = kIdLabelColor;
            PaintText(label);
        }
        return;
    }
    const float left = std::clamp(item.SourceLeft, 0.0f, 1.0f), right = std::clamp(item.SourceRight, 0.0f, 1.0f);
    const float top = std::clamp(item.SourceTop, 0.0f, 1.0f), bottom = std::clamp(item.SourceBottom, 0.0f, 1.0f);
    // Both edges are rounded and the size is their difference, so neighbouring slices meet without
    // a gap or an overlap. In a picture 10 wide, 0 to 0.25 takes columns 0 to 2 and 0.25 to 0.5
    // takes columns 3 and 4.
    const int sx = static_cast<int>(std::lround(left * image->Width));
    const int sy = static_cast<int>(std::lround(top * image->Height));
    const SDL_Rect source{sx, sy, static_cast<int>(std::lround(right * image->Width)) - sx,
                          static_cast<int>(std::lround(bottom * image->Height)) - sy};
    // Also the way out for a range whose right or bottom lies before its left or top.
    if (source.w <= 0 || source.h <= 0)
        return;
    const SDL_Rect destination{item.Rect.left, item.Rect.top, item.Rect.right - item.Rect.left,
                               item.Rect.bottom - item.Rect.top};
    // The direct blend knows no fade, turn or mirroring, so these go to the renderer, as do
    // pictures without alpha, which it can simply copy.
    if (alpha == 0xFF && image->HasAlpha && item.Rotation == 0.0f && !item.FlipX) {
        // The item's own pixels are the streaming texture's; a file's are kept beside its texture.
        const bool own = item.Pixels != nullptr;
        const Uint32* pixels = own ? reinterpret_cast<const Uint32*>(item.Pixels->data())
                                   : (image->Pixels.empty() ? nullptr : image->Pixels.data());
        static_assert(sizeof(DWORD) == sizeof(Uint32));
        if (pixels && BlendImageDirect(pixels, image->Width, !own && image->Abgr, source, destination))
            return;
    }
    // The texture is shared by all items that show this picture and keeps its settings, so blend
    // mode, fade and colour are set anew for each draw. Otherwise the fade of an earlier item
    // would carry over.
    SDL_SetTextureBlendMode(image->Texture,
                            alpha == 0xFF && !image->HasAlpha ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(image->Texture, alpha);
    SDL_SetTextureColorMod(image->Texture, 0xFF, 0xFF, 0xFF);
    // The angle is in degrees clockwise, and the null centre turns the picture about the middle of
    // its destination.
    if (item.Rotation == 0.0f && !item.FlipX)
        SDL_RenderCopy(m_Renderer, image->Texture, &source, &destination);
    else
        SDL_RenderCopyEx(m_Renderer, image->Texture, &source, &destination, item.Rotation, nullptr,
                         item.FlipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

namespace {

// The software renderer's blend of a picture with per-pixel alpha scaled over an ARGB8888 or
// XRGB8888 surface (at full opacity, no colour change), as it makes it: its scaling blitter's
// sums, not those of a copy that keeps the picture's size (BlendKeptSize). Source channels red,
// green, blue and alpha; the destination pixel.
Uint32 By255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; } // x / 255 for x below 65535, without a division
// The colour is first weighted by its alpha, then the share of the destination that remains is
// added. Red 200 at alpha 128 over red 100 gives 100 + 49 = 149. The two parts are at most a and
// 255 - a, so a channel can't pass 255 and spill into its neighbour when the bytes are joined.
Uint32 BlendScaled(Uint32 r, Uint32 g, Uint32 b, Uint32 a, Uint32 d) {
    if (a < 255) {
        r = By255(r * a);
        g = By255(g * a);
        b = By255(b * a);
    }
    const Uint32 keep = 255 - a;
    const Uint32 dr = r + By255(keep * ((d >> 16) & 0xFF)), dg = g + By255(keep * ((d >> 8) & 0xFF));
    const Uint32 db = b + By255(keep * (d & 0xFF)), da = a + By255(keep * (d >> 24));
    return da << 24 | dr << 16 | dg << 8 | db;
}

} // namespace

// Blends the picture straight into the surface. True means the item is dealt with, even if nothing
// of it was visible; false means nothing was written and the renderer has to draw it.
bool CFramePainter::BlendImageDirect(const Uint32* pixels, int width, bool abgr, const SDL_Rect& source,
                                     const SDL_Rect& destination) {
    SDL_Rect bounds{};
    if (!DirectFillBounds(bounds) || destination.w <= 0 || destination.h <= 0)
        return false;
    // A surface of alpha (a frame's) or of none (a window's own).
    const Uint32 format = m_Surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888)
        return false;
    const bool opaque = format == SDL_PIXELFORMAT_RGB888;
    const bool scaled = source.w != destination.w || source.h != destination.h;
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&destination, &bounds, &shown))
        return true; // nothing of it shows
    const bool cut = shown.w != destination.w || shown.h != destination.h;
    // A scaled picture cut by a clipping rectangle or across the surface's left or top edge is
    // placed by the renderer with sums of its own. One scaled inside the surface is blended with
    // the scaling blitter's sums; across the right or bottom edge it is scaled first and then
    // blended as a picture at its size is (so the renderer does it).
    if (scaled && cut && (SDL_RenderIsClipEnabled(m_Renderer) || destination.x < 0 || destination.y < 0))
        return false;
    // What the renderer still has queued goes first, then the picture over it.
    SDL_RenderFlush(m_Renderer);
    auto* out = static_cast<Uint32*>(m_Surface->pixels);
    // Counted in pixels rather than bytes, since the rows below are walked as 32-bit values.
    const int pitch = m_Surface->pitch / 4;
    const int redShift = abgr ? 0 : 16, blueShift = abgr ? 16 : 0;
    // Steps of 16.16 fixed point from half a step in, as the renderer's scaling takes them.
    const Uint32 stepX = scaled ? (static_cast<Uint32>(source.w) << 16) / static_cast<Uint32>(destination.w) : 0;
    const Uint32 stepY = scaled ? (static_cast<Uint32>(source.h) << 16) / static_cast<Uint32>(destination.h) : 0;
    // A scaled row's pixels, and the picture's column of each.
    std::vector<Uint32>& stretched = m_Room.Stretched;
    std::vector<int>& columns = m_Room.StretchColumns;
    // The columns are the same for every row, so they are worked out once. Two pixels stretched to
    // four have a step of 0.5 and start at 0.25, which gives columns 0, 0, 1, 1. They count from
    // the left edge of the source box; source.x is added with the row's start.
    if (scaled) {
        stretched.resize(static_cast<std::size_t>(shown.w));
        columns.resize(static_cast<std::size_t>(shown.w));
        for (int x = 0; x < shown.w; ++x)
            columns[static_cast<std::size_t>(x)] =
                static_cast<int>((stepX / 2 + stepX * static_cast<Uint32>(shown.x + x - destination.x)) >> 16);
    }
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        // Measured from the top of the destination, not of the part shown, so a picture cut at its
        // top still starts at the right row.
        const int row = source.y + (scaled ? static_cast<int>((stepY / 2 + stepY * static_cast<Uint32>(y - destination.y)) >> 16)
                                           : y - destination.y);
        // The rows of the picture must follow each other without padding, width pixels apart.
        const Uint32* in = pixels + static_cast<std::ptrdiff_t>(row) * width + source.x;
        Uint32* line = out + static_cast<std::ptrdiff_t>(y) * pitch + shown.x;
        if (scaled) {
            for (int x = 0; x < shown.w; ++x)
                stretched[static_cast<std::size_t>(x)] = in[columns[static_cast<std::size_t>(x)]];
            in = stretched.data();
        } else {
            in += shown.x - destination.x;
        }
        if (scaled && !cut) {
            // Onto a surface without alpha this blitter writes every pixel, its unused byte 0.
            for (int x = 0; x < shown.w; ++x) {
                const Uint32 s = in[x], a = s >> 24;
                // Transparent pixels are not skipped here: their colour comes out unchanged, but
                // the unused top byte still has to be cleared.
                if (opaque)
                    line[x] = BlendScaled((s >> redShift) & 0xFF, (s >> 8) & 0xFF, (s >> blueShift) & 0xFF, a, line[x]) &
                              0x00FFFFFFu;
                else if (a != 0) // (as the blend leaves it)
                    line[x] = BlendScaled((s >> redShift) & 0xFF, (s >> 8) & 0xFF, (s >> blueShift) & 0xFF, a, line[x]);
            }
            continue;
        }
        // Pictures at their own size come here, and so do the stretched rows of a picture cut at
        // the right or bottom edge.
        BlendRowKeptSize(in, line, shown.w, abgr);
    }
    return true;
}

// Takes the laid out and rendered lines from the cache, places them in the item's box and copies
// them in the item's colour and fade.
void CFramePainter::PaintText(const DrawItem& item) {
    const Uint8 alpha = AlphaByte(item.Alpha);
    if (alpha == 0 || item.Text.empty())
        return;
    const TextBlock* block = TextBlockFor(item);
    if (!block)
        return;
    std::vector<int> widths;
    widths.reserve(block->Lines.size());
    for (const TextLine& line : block->Lines)
        widths.push_back(line.Width);
    const std::vector<POINT> places = PlaceTextLines(item.Rect, item.Format, block->LineHeight, widths);
    // A text stays between its rectangle's left and right edges, never over a neighbour.
    const bool clip = item.Rect.right > item.Rect.left;
    if (clip) {
        const SDL_Rect columns{item.Rect.left, -kClipSlack, item.Rect.right - item.Rect.left, 2 * kClipSlack};
        SDL_Rect shown{};
        if (m_FrameClip && !SDL_IntersectRect(&columns, &*m_FrameClip, &shown))
            return; // nothing of it in the part of the frame being painted
        ClipTo(columns);
    }
    for (std::size_t i = 0; i < block->Lines.size(); ++i) {
        const TextLine& line = block->Lines[i];
        // An empty line has no texture, but it had its entry in the widths, so the lines after it
        // keep their places.
        if (!line.Texture)
            continue;
        // The lines are rendered in white, so the colour modulation gives exactly the item's
        // colour, and one cached text serves any colour.
        SDL_SetTextureColorMod(line.Texture, RedOf(item.Color), GreenOf(item.Color), BlueOf(item.Color));
        SDL_SetTextureAlphaMod(line.Texture, alpha);
        const SDL_Rect destination{places[i].x, places[i].y, line.Width, line.Height};
        SDL_RenderCopy(m_Renderer, line.Texture, nullptr, &destination);
    }
    if (clip)
        EndClip();
}

// Gives the boxes PaintText would draw the lines into, cut at the left and right edges of the
// item. It repeats the placing done there, so a change to one has to be made in the other. Lines
// without a texture or wholly outside the edges are left out, so the result can be shorter than
// the text.
std::vector<RECT> CFramePainter::TextLineRects(const DrawItem& item) {
    std::vector<RECT> rects;
    const TextBlock* block = item.Kind == DrawItemKind::Text && !item.Text.empty() ? TextBlockFor(item) : nullptr;
    if (!block)
        return rects;
    std::vector<int> widths;
    for (const TextLine& line : block->Lines)
        widths.push_back(line.Width);
    const std::vector<POINT> places = PlaceTextLines(item.Rect, item.Format, block->LineHeight, widths);
    for (std::size_t i = 0; i < block->Lines.size(); ++i) {
        const TextLine& line = block->Lines[i];
        if (!line.Texture)
            continue;
        RECT rect{places[i].x, places[i].y, places[i].x + line.Width, places[i].y + line.Height};
        if (item.Rect.right > item.Rect.left) {
            rect.left = std::max(rect.left, item.Rect.left);
            rect.right = std::min(rect.right, item.Rect.right);
        }
        if (rect.right > rect.left)
            rects.push_back(rect);
    }
    return rects;
}

// A text counts as cut if the ellipsis changed its lines or if a line is wider than its box.
// Height is not looked at, as texts are clipped across only.
bool CFramePainter::IsTextCut(const DrawItem& item) {
    const TextBlock* block = item.Kind == DrawItemKind::Text && !item.Text.empty() ? TextBlockFor(item) : nullptr;
    if (!block)
        return false;
    if (block->Shortened)
        return true;
    const LONG width = item.Rect.right - item.Rect.left;
    if (width <= 0)
        return false; // a text without a box is never clipped
    for (const TextLine& line : block->Lines)
        if (line.Texture && line.Width > width)
            return true;
    return false;
}

// Renders one line in white, with characters from the fallback fonts where the split asks for
// them. The caller frees the surface; it is null if nothing could be rendered.
SDL_Surface* CFramePainter::RenderLine(const std::string& text, TTF_Font* font,
                                       const std::vector<TTF_Font*>& fallbacks) {
    const std::vector<FontRun> runs = SplitIntoFontRuns(text, font, fallbacks);
    // The usual case: the whole line is in the main font and nothing has to be joined.
    if (runs.size() == 1 && runs[0].Font == font)
        return TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0xFF, 0xFF, 0xFF, 0xFF});
    // Runs side by side on the face's baseline.
    std::vector<SDL_Surface*> pieces;
    int width = 0;
    const int height = TTF_FontHeight(font), ascent = TTF_FontAscent(font);
    for (const FontRun& run : runs) {
        SDL_Surface* piece = TTF_RenderUTF8_Blended(run.Font, run.Text.c_str(), SDL_Color{0xFF, 0xFF, 0xFF, 0xFF});
        // A failed piece is kept as null, so that pieces and runs stay in step by index.
        pieces.push_back(piece);
        if (piece)
            width += piece->w;
    }
    SDL_Surface* line = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                  : nullptr;
    int x = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SDL_Surface* piece = pieces[i];
        if (!piece)
            continue;
        // The loop runs even without a line surface, because the pieces still have to be freed.
        if (line) {
            // Copied with its alpha as it is. Blended onto the empty line, the white would be
            // darkened by its own alpha and the letters would get dark edges.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            // Lowers a piece by the difference of the ascents: with 20 for the main font and 16
            // for the fallback it starts 4 rows down, and both baselines lie on row 20.
            SDL_Rect at{x, ascent - TTF_FontAscent(runs[i].Font), piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, line, &at);
        }
        x += piece->w;
        SDL_FreeSurface(piece);
    }
    return line;
}

// Finds a text in the cache or lays it out, renders it and stores it. The result belongs to the
// cache. Without a font it is null and nothing is stored, so a later draw tries again.
const CFramePainter::TextBlock* CFramePainter::TextBlockFor(const DrawItem& item) {
    const int size = std::clamp(item.PointSize, 4, 256);
    TTF_Font* font = OpenFont(item.Font, size);
    if (!font)
        return nullptr;
    const UINT layout = item.Format & kLayoutBits;
    // The box's width shapes the lines only when they wrap or are cut.
    const bool wrapped = (layout & kFormatEndEllipsis) || ((layout & kFormatWordBreak) && !(layout & kFormatSingleLine));
    // With 0 for texts that stay unwrapped, a box may change its width without the text being
    // rendered again.
    const int width = wrapped ? static_cast<int>(item.Rect.right - item.Rect.left) : 0;
    std::string key = FontFileFor(item.Font);
    // The zero characters keep the parts apart: size 12 with layout 34 and size 123 with layout 4
    // would otherwise read the same. Colour and fade are left out because they are applied when
    // drawing.
    key += '\0' + std::to_string(size) + '\0' + std::to_string(layout) + '\0' + std::to_string(width) + '\0';
    key += item.Text;
    const auto found = m_Texts.find(key);
    if (found != m_Texts.end()) {
        found->second.LastUsed = m_Frame;
        return &found->second;
    }
    const std::vector<TTF_Font*> fallbacks = OpenFallbackFonts(size);
    const TextMeasure measure = [font, &fallbacks](std::string_view piece) { return MeasureLine(piece, font, fallbacks); };
    TextBlock block;
    block.LineHeight = TTF_FontLineSkip(font);
    block.LastUsed = m_Frame;
    const std::vector<std::string> lines = LayoutTextLines(item.Text, item.Format, width, measure);
    // Laid out a second time without the ellipsis; if the lines differ, something was cut off.
    // This is done once, when the entry is made, and IsTextCut reads the answer.
    if ((item.Format & kFormatEndEllipsis) && width > 0)
        block.Shortened = lines != LayoutTextLines(item.Text, item.Format & ~kFormatEndEllipsis, width, measure);
    for (const std::string& text : lines) {
        TextLine line;
        if (!text.empty()) {
            if (SDL_Surface* surface = RenderLine(text, font, fallbacks)) {
                line.Texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
                line.Width = surface->w;
                line.Height = surface->h;
                SDL_FreeSurface(surface);
                if (line.Texture)
                    SDL_SetTextureBlendMode(line.Texture, SDL_BLENDMODE_BLEND);
            }
        }
        block.Lines.push_back(line);
    }
    return &m_Texts.emplace(std::move(key), std::move(block)).first->second;
}

const CFramePainter::Image* CFramePainter::ImageFor(const std::string& path) {
    const auto found = m_Images.find(path);
    if (found != m_Images.end()) {
        found->second.LastUsed = m_Frame;
        return &found->second;
    }
    Image image;
    image.LastUsed = m_Frame;
    // A file that fails to load is stored as well, with a null texture. It is then not read again
    // in each frame, but only once its entry has gone unused and been swept.
    if (SDL_Surface* surface = IMG_Load(path.c_str())) {
        image.Texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
        image.Width = surface->w;
        image.Height = surface->h;
        // Palettes and colour keys can make pixels see-through without an alpha channel, so such
        // pictures are blended too.
        image.HasAlpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->palette ||
                         SDL_HasColorKey(surface);
        // A texture made of the file's pixels as they are: those pixels kept, to blend them
        // straight into the surface.
        Uint32 format = 0;
        const Uint32 read = surface->format->format;
        // The pixels are kept only if the texture took over the file's format unchanged, so that
        // blending them directly uses the same values as the renderer. In any other case they stay
        // empty and PaintImage uses the texture.
        if (image.Texture && SDL_QueryTexture(image.Texture, &format, nullptr, nullptr, nullptr) == 0 &&
            format == read && (read == SDL_PIXELFORMAT_ARGB8888 || read == SDL_PIXELFORMAT_ABGR8888) &&
            !SDL_HasColorKey(surface) && !SDL_MUSTLOCK(surface) && surface->pitch % 4 == 0) {
            image.Abgr = read == SDL_PIXELFORMAT_ABGR8888;
            image.Pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
            // Copied row by row because the surface may pad its rows, while BlendImageDirect
            // expects them packed.
            for (int y = 0; y < surface->h; ++y)
                std::memcpy(&image.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w)],
                            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                            static_cast<std::size_t>(surface->w) * 4);
        }
        SDL_FreeSurface(surface);
    }
    return &m_Images.emplace(path, image).first->second;
}

// Puts the item's own pixels into a texture. Null if the size is out of range, there are fewer
// pixels than the size needs, or the texture fails; PaintImage then tries the item's file.
const CFramePainter::Image* CFramePainter::PixelImageFor(const DrawItem& item) {
    const int width = item.PixelWidth, height = item.PixelHeight;
    if (!item.Pixels || width <= 0 || height <= 0 || width > 8192 || height > 8192 ||
        item.Pixels->size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return nullptr;
    // One streaming texture per size, filled again for every item drawn with it.
    const std::string key = "\x01pixels:" + std::to_string(width) + "x" + std::to_string(height);
    // File pictures live in the same map; the control character at the start of the key keeps it
    // apart from their paths.
    auto found = m_Images.find(key);
    if (found == m_Images.end()) {
        Image image;
        image.Texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        image.Width = width;
        image.Height = height;
        image.HasAlpha = true;
        found = m_Images.emplace(key, image).first;
    }
    found->second.LastUsed = m_Frame;
    if (!found->second.Texture ||
        SDL_UpdateTexture(found->second.Texture, nullptr, item.Pixels->data(), width * 4) != 0)
        return nullptr;
    return &found->second;
}

void CFramePainter::Sweep() {
    // The check avoids an unsigned wrap in the first 120 passes. Afterwards an entry goes at the
    // first sweep more than 120 passes after its last use, so 121 to 180 passes later: one last
    // used in pass 60 survives the sweep of 180 and goes in 240.
    const std::uint64_t oldest = m_Frame > kKeepFrames ? m_Frame - kKeepFrames : 0;
    for (auto it = m_Texts.begin(); it != m_Texts.end();) {
        if (it->second.LastUsed >= oldest) {
            ++it;
            continue;
        }
        // The entry holds bare pointers, so its textures are destroyed before it is erased.
        for (TextLine& line : it->second.Lines)
            if (line.Texture)
                SDL_DestroyTexture(line.Texture);
        it = m_Texts.erase(it);
    }
    for (auto it = m_Images.begin(); it != m_Images.end();) {
        if (it->second.LastUsed >= oldest) {
            ++it;
            continue;
        }
        if (it->second.Texture)
            SDL_DestroyTexture(it->second.Texture);
        it = m_Images.erase(it);
    }
}

} // namespace platform::sdl
#endif
