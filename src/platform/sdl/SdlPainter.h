#pragma once
// Draws a drawing list (platform/DrawList.h) with one SDL renderer, keeping the textures of
// the texts and images it drew for the frames that follow. Textures belong to their renderer,
// so each renderer has a painter of its own, destroyed before the renderer is.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawList.h"

namespace platform::sdl {

class CFramePainter {
public:
    // With the surface a software renderer draws on, triangles are filled (or blended) straight
    // into it (the same pixels, far faster than through the renderer).
    explicit CFramePainter(SDL_Renderer* renderer, SDL_Surface* surface = nullptr)
        : m_Renderer(renderer), m_Surface(surface) {}
    ~CFramePainter();
    // The surface the renderer draws on (null: none to fill into); a window's may change.
    void SetSurface(SDL_Surface* surface) { m_Surface = surface; }
    CFramePainter(const CFramePainter&) = delete;
    CFramePainter& operator=(const CFramePainter&) = delete;

    // Clears to the list's background and draws its items in order. With
    // VERDANIX_SHOW_BITMAP_IDS set, an image drawn as its panel shows its bitmap id. On a
    // surface that still holds the last list painted, only the boxes where the two lists'
    // triangles differ are painted again (the rest would come out the same), when everything else
    // is equal.
    void Paint(const DrawList& list);
    // The boxes the last Paint painted (none when nothing changed).
    const std::vector<SDL_Rect>& GetPaintedRects() const { return m_PaintedRects; }
    // The next Paint paints everything (the surface was drawn on by someone else).
    void ForgetPainted() { m_HasPainted = false; }
    // Draws the items [begin, end) of the list over what is there, clearing first when asked.
    void PaintItems(const DrawList& list, std::size_t begin, std::size_t end, bool clear);

    // Where the lines of a text run land: one rectangle per line that has ink, clipped to the
    // run's columns (a text is clipped to its rectangle's left and right edges).
    std::vector<RECT> TextLineRects(const DrawItem& item);
    // Whether the text run, as drawn, does not show whole: a line ended in an ellipsis, or a line
    // wider than the rectangle and so clipped at its edges.
    bool IsTextCut(const DrawItem& item);

    // The number of cached text runs and images (for tests).
    std::size_t GetCachedCount() const { return m_Texts.size() + m_Images.size(); }

    // Copies the whole of the surface it paints on (32 bits, red, green and blue where
    // ARGB8888 has them) scaled into the target box of another of the same colours (ARGB8888 or
    // XRGB8888); only the target's pixels inside the clip box are written, their alpha opaque.
    // Where the target is at least the source's size each pixel is the source pixel nearest to
    // it, as SDL's own stretch picks it; where it is smaller, each pixel is the mean of the source
    // pixels it covers, weighed by how much of each it covers, so that no line of the picture
    // is lost, however thin. False (nothing written) when the surfaces cannot be copied so:
    // SDL_BlitScaled then.
    bool ScaleFrame(SDL_Surface* to, const SDL_Rect& target, const SDL_Rect& clip);

    // Eight target pixels of a row made smaller, worked out together by ScaleFrame: from the
    // target pixel Start, whose first source pixel is First (in the columns read); each of the
    // eight takes its source pixels within eight from there, Pairs pairs of them, weighed by the
    // weights at Weights (64 a pair).
    struct MeanGroup {
        int Start = 0;
        int First = 0;
        int Pairs = 0;
        std::size_t Weights = 0;
    };

private:
    struct TextLine {
        SDL_Texture* Texture = nullptr;  // null for an empty line
        int Width = 0;
        int Height = 0;
    };
    struct TextBlock {
        std::vector<TextLine> Lines;
        int LineHeight = 0;
        bool Shortened = false;  // a line was cut to its box with an ellipsis
        std::uint64_t LastUsed = 0;
    };
    struct Image {
        SDL_Texture* Texture = nullptr;  // null: the file could not be read
        int Width = 0;
        int Height = 0;
        bool HasAlpha = false;  // transparent pixels of its own
        std::uint64_t LastUsed = 0;
        // The texture's pixels, rows from the top (empty: not kept), and whether their bytes are
        // red to blue from the lowest (ABGR8888) instead of blue to red (ARGB8888).
        std::vector<Uint32> Pixels;
        bool Abgr = false;
    };

    void DrawItems(const DrawList& list, std::size_t begin, std::size_t end, bool clear);
    // The boxes where the list differs from the last one painted, when only triangles differ.
    bool ChangedBoxes(const DrawList& list, const SDL_Rect& whole, std::vector<SDL_Rect>& boxes) const;
    // The renderer's clipping: the rectangle (within the frame's own clip) or the frame's clip.
    void ClipTo(const SDL_Rect& rect);
    void EndClip();
    void PaintRectangle(const DrawItem& item);
    void PaintImage(const DrawItem& item, bool showIds);
    // A picture of per-pixel alpha blended straight into the surface, pixel for pixel as the
    // software renderer blends it (which costs it far more); false when it is left to the renderer.
    bool BlendImageDirect(const Uint32* pixels, int width, bool abgr, const SDL_Rect& source,
                          const SDL_Rect& destination);
    void PaintText(const DrawItem& item);
    void PaintShape(const DrawItem& item);
    void PaintTriangles(const DrawItem& item);
    // The triangles of the corners through the renderer, each corner as see-through as its colour
    // says and the whole at the alpha.
    void BlendTriangles(const DrawVertex* corners, std::size_t count, Uint8 alpha);
    // Where triangles can be filled straight into the surface (the renderer's whole output,
    // unscaled, within its clipping); false when they go through the renderer.
    bool DirectFillBounds(SDL_Rect& bounds) const;
    const TextBlock* TextBlockFor(const DrawItem& item);
    const Image* ImageFor(const std::string& path);
    // The item's own pixels in a texture; null when they cannot be drawn.
    const Image* PixelImageFor(const DrawItem& item);
    // Drops what has not been drawn for a while.
    void Sweep();
    // One line of text in the face's font with characters it lacks in a fallback font; null
    // when nothing could be drawn.
    SDL_Surface* RenderLine(const std::string& text, TTF_Font* font, const std::vector<TTF_Font*>& fallbacks);

    // Where the source pixels of one side of a scaled copy come from: for each target pixel
    // the first source pixel, how many it takes from there on and the weight of each in 128ths,
    // Stride weights a pixel.
    struct ScaleTaps {
        std::vector<int> First;
        std::vector<int> Count;
        std::vector<Uint8> Weights;
        int Stride = 0;
        bool Single = true; // one source pixel each (nearest), of the whole weight
    };
    // The working memory of ScaleFrame and BlendImageDirect, kept between frames for its room.
    struct ScaleRoom {
        // Nearest copies: each target column's source column; the eight-pixel groups' first
        // source pixel and the order of the eight.
        std::vector<int> Columns;
        std::vector<int> Firsts;
        std::vector<std::int32_t> Lanes;
        // Means: the taps across and down, a row of the source's columns summed down (and the
        // rows summed), and the eight-pixel groups across with each one's order of its source
        // pixels and its weights, as the wide loop takes them.
        ScaleTaps Across;
        ScaleTaps Down;
        std::vector<Uint32> Summed;
        std::vector<const Uint32*> RowPointers;
        std::vector<MeanGroup> Groups;
        std::vector<std::int32_t> GroupLanes;
        std::vector<Uint8> GroupWeights;
        // What they are made for (the source's size, the target, the box, the wide loops), the
        // first of the source columns read and how many, and the target pixel from which the
        // row's pixels are worked out one at a time.
        std::array<int, 11> Shape{};
        int Begin = 0;
        int Span = 0;
        int OneByOne = 0;
        // A picture's scaled row and each of its pixels' source column (BlendImageDirect).
        std::vector<Uint32> Stretched;
        std::vector<int> StretchColumns;
    };
    // Where the target pixels begin to begin + count of one side come from, the source's side
    // from long and the target's to.
    static void MakeScaleTaps(int from, int to, int begin, int count, ScaleTaps& taps);
    // The taps and groups of a scale down of a source of the size into the target, the box of it.
    void PlanMeans(int fromWidth, int fromHeight, const SDL_Rect& target, const SDL_Rect& box, bool wide);
    // The two ways of ScaleFrame: nearest pixels, and means where the target is smaller.
    void ScaleNearest(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& target, const SDL_Rect& box);
    void ScaleMeans(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& target, const SDL_Rect& box);

    SDL_Renderer* m_Renderer;
    SDL_Surface* m_Surface;
    ScaleRoom m_Room;
    std::unordered_map<std::string, TextBlock> m_Texts;
    std::unordered_map<std::string, Image> m_Images;
    std::uint64_t m_Frame = 0;
    std::vector<SDL_Vertex> m_Vertices; // a shape's triangles, kept between shapes
    // The last list painted whole or in part on the surface, which still shows it.
    DrawList m_Painted;
    bool m_HasPainted = false;
    SDL_Surface* m_PaintedSurface = nullptr;
    void* m_PaintedPixels = nullptr;
    std::vector<SDL_Rect> m_PaintedRects;
    // Everything drawn stays inside this while a frame is painted in part.
    std::optional<SDL_Rect> m_FrameClip;
};

} // namespace platform::sdl
