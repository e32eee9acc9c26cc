// The main animator's drawables as the platform's drawing list.
#include "interfaces/ScreenDrawList.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "interfaces/AnimatedButton.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Image.h"
#include "interfaces/TextInfo.h"
#include "interfaces/Texture.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "libs/animator/AnimatorInternal.h"
#include "libs/display/MemoryDevice.h"
#include "resources/ResourceFolder.h"

namespace animator {

namespace {

using platform::DrawItem;
using platform::DrawItemKind;
using platform::kNoColor;


// The stand-in looks: fill and border.
struct Look {
    COLORREF Fill;
    COLORREF Border;
};
constexpr Look kPictureLook{RGB(0x2B, 0x34, 0x42), RGB(0x6B, 0x7A, 0x8F)};
constexpr Look kButtonUpLook{RGB(0x32, 0x46, 0x62), RGB(0x8A, 0xA4, 0xC4)};
constexpr Look kButtonDownLook{RGB(0x3C, 0x6E, 0xA8), RGB(0xC8, 0xDC, 0xF0)};
constexpr Look kButtonDisabledLook{RGB(0x3A, 0x3F, 0x46), RGB(0x5E, 0x64, 0x6C)};
constexpr Look kOpenListLook{RGB(0x1E, 0x25, 0x30), RGB(0x6B, 0x7A, 0x8F)};
constexpr COLORREF kSelectionColor = RGB(0x3C, 0x6E, 0xA8);
constexpr float kSelectionAlpha = 0.7f;
constexpr COLORREF kHoverColor = RGB(0xFF, 0xFF, 0xFF);
constexpr float kHoverAlpha = 0.15f;
constexpr COLORREF kBarColor = RGB(0x4C, 0xA0, 0x50);
constexpr COLORREF kCaretColor = RGB(0xF0, 0xF0, 0xF0);

// Added to the format of list lines, whatever the drawable's format says, because each line has
// just its own row's rectangle.
constexpr UINT kSingleLine = platform::kFormatSingleLine;

// Captions of picture-only buttons and pictures (the picture table's caption field): the
// display face, light on the normal pictures, dark on the lit ones, dimmed on disabled buttons.
constexpr const char* kCaptionFace = "Fairway Display";
// AddButton chooses among these three by button state; plain pictures use the first.
constexpr COLORREF kCaptionColor = RGB(0xF3, 0xEE, 0xDC);
constexpr COLORREF kCaptionLitColor = RGB(0x0B, 0x1E, 0x15);
constexpr COLORREF kCaptionDisabledColor = RGB(0xA3, 0xAD, 0xA0);
// Pictures up to this height have a one-line caption across their middle; taller ones a
// wrapped one in their upper middle.
constexpr LONG kOneLineCaptionHeight = 60;

// Both 0 and 0xFFFF mean "no picture". Callers test this before they look in the picture table or
// for a file.
bool HasPicture(DWORD pictureId) { return pictureId != 0 && pictureId != 0xFFFF; }

RECT ToRect(const CRect& rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }

// Turns the channel order round and drops the alpha byte: 0xFF102030 gives red 0x10, green 0x20,
// blue 0x30. A caller that needs the alpha takes it from the colour's top byte itself, as
// AddRecord does for sprites.
COLORREF FromArgb(D3DCOLOR color) {
    return RGB(static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8), static_cast<BYTE>(color));
}

// The bounding rectangle of a quad's four corners (x, y pairs), rounded.
RECT QuadBounds(const float quad[8]) {
    // Starts from the first corner and widens over the other three, so the result does not depend
    // on the order of the corners and also encloses a turned quad.
    float l = quad[0], t = quad[1], r = quad[0], b = quad[1];
    for (int i = 1; i < 4; ++i) {
        l = std::min(l, quad[2 * i]);
        r = std::max(r, quad[2 * i]);
        t = std::min(t, quad[2 * i + 1]);
        b = std::max(b, quad[2 * i + 1]);
    }
    // Rounds to the nearest pixel instead of cutting off: 10.4 becomes 10 and 10.6 becomes 11.
    return RECT{static_cast<LONG>(std::lround(l)), static_cast<LONG>(std::lround(t)), static_cast<LONG>(std::lround(r)),
                static_cast<LONG>(std::lround(b))};
}

// Both disabled states share one look. A state without a case of its own falls to the normal look,
// so a new state needs a case here only if it should look different.
Look ButtonLook(ButtonState state) {
    switch (state) {
    case ButtonState_Down: return kButtonDownLook;
    case ButtonState_DisabledUp:
    case ButtonState_DisabledDown: return kButtonDisabledLook;
    default: return kButtonUpLook;
    }
}

// The image files of pictures, found once per install folder.
struct PictureFileCache {
    // Holds the install folder and the art folder joined by a newline, not the install folder
    // alone; CheckInstallFolder compares the pair as one string.
    std::string InstallFolder;
    // An empty string is an answer too: it keeps a missing or rejected file from being searched
    // for, and logged, again on each list that is built.
    std::map<std::pair<HINSTANCE, DWORD>, std::string> Files;  // native path, or "" for none
};

PictureFileCache& PictureFiles() {
    static PictureFileCache cache;
    return cache;
}

// Forgets the files found when the install folder or the art folder is another now.
void CheckInstallFolder() {
    // Must run before PictureFile is asked for anything in a new list, or paths from the former
    // folders would be returned; BuildDrawList calls it first.
    PictureFileCache& cache = PictureFiles();
    // The newline keeps the two names apart, so that moving letters from the end of one folder to
    // the start of the other still changes the key.
    std::string install = platform::InstallFolder() + '\n' + GetArtFolder();
    if (install != cache.InstallFolder) {
        cache.InstallFolder = std::move(install);
        cache.Files.clear();
    }
}

// The size a PNG file says it has (its header); false when the bytes are no PNG header.
bool PngSize(const std::string& nativePath, LONG& width, LONG& height) {
    std::ifstream in(nativePath, std::ios::binary);
    // 24 bytes reach just to the end of the two sizes: 8 of signature, 4 of chunk length, 4 of
    // chunk name, 4 of width and 4 of height. A shorter file fails the read.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // PNG numbers have their high byte first, so the bytes 00 00 01 40 give 320. The top byte is
    // widened to DWORD before the shift because a value of 0x80 or more would overflow a signed
    // int.
    auto word = [&](int at) {
        return static_cast<LONG>((static_cast<DWORD>(head[at]) << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) |
                                 head[at + 3]);
    };
    width = word(16);
    height = word(20);
    return true;
}

// The native path of a picture file under a folder; empty when there is no such file.
std::string ExistingFile(const std::string& windowsPath) {
    std::string native;
    std::error_code ec;
    // The error code overload keeps a missing or unreadable path from throwing; it simply counts
    // as no file. A folder of that name is refused as well.
    if (!platform::ToNativePath(windowsPath.c_str(), native) || !std::filesystem::is_regular_file(native, ec))
        return {};
    return native;
}

// A PNG file whose header is damaged is not drawn: the panel stands in. One of another size
// than the table's is scaled to the picture's rectangle. The log names either file once (the
// answer is kept).
bool UsablePictureFile(const std::string& native, HINSTANCE instance, DWORD pictureId) {
    const BitmapRecord* record = FindBitmap(instance, pictureId);
    // The length test keeps substr in range and asks for a name before the extension. Upper and
    // lower case are equal here, and files of other types are accepted without a look at their
    // header.
    const bool png = native.size() > 4 && CompareNoCase(native.substr(native.size() - 4), ".png") == 0;
    if (!png)
        return true;
    LONG width = 0, height = 0;
    if (!PngSize(native, width, height)) {
        TypedDebugStrings::GetInstance()->Log(0, "Picture %u: %s is not a readable PNG file; its panel is drawn\n",
                                              static_cast<unsigned>(pictureId), native.c_str());
        return false;
    }
    // Needs a table record with real sizes to compare against. A difference is logged but does not
    // reject the file.
    if (record && record->Width > 0 && record->Height > 0 && (width != record->Width || height != record->Height))
        TypedDebugStrings::GetInstance()->Log(0, "Picture %u: %s is %dx%d, not %dx%d; it is scaled\n",
                                              static_cast<unsigned>(pictureId), native.c_str(),
                                              static_cast<int>(width), static_cast<int>(height),
                                              static_cast<int>(record->Width), static_cast<int>(record->Height));
    return true;
}

// The native path of a picture's image file; empty when there is none. The install folder's
// file comes first, then the one the build drew.
std::string PictureFile(HINSTANCE instance, DWORD pictureId) {
    // Answers from the cache when it can; otherwise searches the install folder, then the art
    // folder, checks the file found and stores the result, even an empty one.
    if (!HasPicture(pictureId))
        return {};
    // A null instance is replaced by the default one in the key, so both ways of naming the same
    // picture share one entry and one log line.
    const auto key = std::make_pair(instance ? instance : GetBmpInstance(), pictureId);
    PictureFileCache& cache = PictureFiles();
    const auto found = cache.Files.find(key);
    if (found != cache.Files.end())
        return found->second;
    // The table's path wins. A picture without one is looked for under its number, so picture 120
    // becomes data\bitmaps\120.png.
    std::string path = GetBitmapPath(instance, pictureId);
    if (path.empty())
        path = FormatString("data\\bitmaps\\%u.png", static_cast<unsigned>(pictureId));
    std::string native = ExistingFile(path);
    // The same relative path is tried under the art folder only when the first search found no
    // file.
    if (native.empty()) {
        const std::string art = GetArtFolder();
        if (!art.empty())
            native = ExistingFile(art + "\\" + path);
    }
    // The header check applies to the one file the search settled on; if it is refused, the empty
    // name is what gets cached.
    if (!native.empty() && !UsablePictureFile(native, instance, pictureId))
        native.clear();
    return cache.Files[key] = native;
}

// What the main animator drew into render targets, by texture serial: the list and the target's
// size. Only the last few are kept (a page keeps at most a few textures at once).
struct TargetDrawing {
    // 0 marks no texture. FindTarget refuses it, so a failed TextureSerial never matches an entry.
    UINT Serial = 0;
    // The size of the texture's top level in texels. AppendTargetDrawing needs it to turn texture
    // coordinates from 0 to 1 into positions in the list.
    int Width = 0;
    int Height = 0;
    platform::DrawList List;
};
constexpr std::size_t kKeptTargets = 16;

// Oldest first: RememberTargetDrawing appends at the back and drops from the front.
std::vector<TargetDrawing>& TargetDrawings() {
    static std::vector<TargetDrawing> drawings;
    return drawings;
}

// The pointer leads into the vector and stays good only until RememberTargetDrawing next erases or
// appends an entry.
const TargetDrawing* FindTarget(UINT serial) {
    if (serial == 0)
        return nullptr;
    for (const TargetDrawing& drawing : TargetDrawings())
        if (drawing.Serial == serial)
            return &drawing;
    return nullptr;
}

// Gives 0 when the handle is null, holds no texture, or its texture has no interface yet, so
// callers can pass the result straight to FindTarget.
UINT TextureSerial(const CachableTextureC* texture) {
    CDirect3DTexture* wrapper = texture ? static_cast<CDirect3DTexture*>(*texture) : nullptr;
    return wrapper && wrapper->GetInterface() ? ResourceSerial(wrapper->GetInterface()) : 0;
}

// Translates records and drawables into items appended to the caller's list. The order of the
// calls is the order of drawing: what is added later lies over what came before, which is why
// backgrounds, selections and shadows are added ahead of their text.
class CListBuilder {
public:
    explicit CListBuilder(platform::DrawList& list) : m_List(list) {}

    void AddRecord(const CDrawRecord& record) {
        // A record with a target id was drawn into a texture and not onto the screen, so it adds
        // nothing here.
        if (record.TargetId != 0)
            return;
        switch (record.Kind) {
        case DrawKind::Clear:
            // A clear without the target flag does not touch the colours, so it has nothing to
            // show.
            if (!(record.ClearFlags & D3DCLEAR_TARGET))
                return;
            if (record.WholeTarget) {
                // A clear of the whole screen covers whatever was drawn before it.
                m_List.Background = FromArgb(record.Color);
                // The items so far would be hidden, so they are removed and the colour alone is
                // kept as the background.
                m_List.Items.clear();
            } else {
                // A clear of a part becomes an opaque rectangle in its place in the order, since
                // the things around it stay visible.
                Fill(record.Rect, FromArgb(record.Color), 1.0f);
            }
            return;
        case DrawKind::FastBlt:
        case DrawKind::Sprite: {
            if (record.Kind == DrawKind::FastBlt) {
                // If the blitted texture is one whose drawing was remembered, its items are
                // replayed in place of a picture, so text drawn into the target stays text in the
                // list. Otherwise the record is handled as an ordinary picture.
                if (const TargetDrawing* target = FindTarget(record.TextureId)) {
                    AppendTargetDrawing(m_List, target->List, target->Width, target->Height, record.TextureQuad,
                                        record.ScreenQuad, record.Alpha);
                    return;
                }
            }
            if (!HasPicture(record.PictureId))
                return;
            // A sprite has its opacity in the top byte of its colour: 0x80 gives 128 / 255, about
            // 0.5. A fast blit has a field of its own for it.
            const float alpha = record.Kind == DrawKind::Sprite ? static_cast<float>(record.Color >> 24) / 255.0f
                                                                 : record.Alpha;
            // Whole: the texture's coordinates are not the picture's (textures are padded).
            Picture(QuadBounds(record.ScreenQuad), nullptr, record.PictureId, alpha, kPictureLook);
            return;
        }
        default: return;
        }
    }

    // Adds the drawable's scene items first and then whatever its kind calls for, so the scene
    // items lie underneath. A kind without a case still shows its scene items.
    void AddDrawable(const Drawable& drawable) {
        if (!drawable.IsOnScreen())
            return;
        // A fade above 1 counts as fully opaque, so it cannot raise the alpha of the items it is
        // multiplied into.
        const float alpha = std::min(drawable.Fade, 1.0f);
        if (drawable.SharedSceneItems)
            for (const DrawItem& item : *drawable.SharedSceneItems) {
                // The item is copied before its alpha is changed, because the shared list may be
                // used by other drawables and must keep its own values.
                m_List.Items.push_back(item);
                m_List.Items.back().Alpha *= alpha;
            }
        for (const DrawItem& item : drawable.SceneItems) {
            m_List.Items.push_back(item);
            m_List.Items.back().Alpha *= alpha;
        }
        switch (drawable.Kind) {
        case DrawableKind::Picture:
        case DrawableKind::Background:
            // A fast blit of a remembered target is replayed from its list; when none is
            // remembered, control goes on to the picture below.
            if (drawable.FastBlt && drawable.Texture) {
                if (const TargetDrawing* target = FindTarget(TextureSerial(drawable.Texture))) {
                    AppendTargetDrawing(m_List, target->List, target->Width, target->Height, drawable.TextureQuad,
                                        drawable.ScreenQuad, alpha);
                    return;
                }
            }
            // A texture without a picture id is still let through, because AddPicture can take the
            // pixels from the texture itself.
            if (HasPicture(drawable.PictureId) || drawable.Texture)
                AddPicture(drawable, alpha, kPictureLook);
            return;
        case DrawableKind::Button: AddButton(drawable, alpha); return;
        case DrawableKind::Text: AddText(drawable, alpha); return;
        case DrawableKind::List: AddList(drawable, alpha); return;
        case DrawableKind::ProgressBar: AddProgressBar(drawable, alpha); return;
        case DrawableKind::Caret: Fill(ToRect(drawable.Rect), kCaretColor, alpha); return;
        default: return;
        }
    }

private:
    // The reference points into the item vector, and the next Add may move that vector. Finish
    // filling in one item before adding another.
    DrawItem& Add(DrawItemKind kind, const RECT& rect, float alpha) {
        DrawItem& item = m_List.Items.emplace_back();
        item.Kind = kind;
        item.Rect = rect;
        item.Alpha = alpha;
        return item;
    }

    // Sets no border colour, so the item keeps the default one; Panel is the variant with a
    // visible edge.
    void Fill(const RECT& rect, COLORREF color, float alpha) {
        DrawItem& item = Add(DrawItemKind::Rectangle, rect, alpha);
        item.Fill = color;
    }

    void Panel(const RECT& rect, const Look& look, float alpha) {
        DrawItem& item = Add(DrawItemKind::Rectangle, rect, alpha);
        item.Fill = look.Fill;
        item.Border = look.Border;
    }

    // A picture over the rectangle: its file, or a panel of the look.
    DrawItem& Picture(const RECT& rect, HINSTANCE instance, DWORD pictureId, float alpha, const Look& look) {
        // The item is an image even when no file turns up: the path then stays empty and the
        // look's colours are there in its stead. Callers may go on to set source, pixels or
        // rotation through the returned reference.
        DrawItem& item = Add(DrawItemKind::Image, rect, alpha);
        item.Fill = look.Fill;
        item.Border = look.Border;
        item.ImageId = pictureId;
        if (HasPicture(pictureId))
            item.ImagePath = PictureFile(instance, pictureId);
        return item;
    }

    // The part of the picture, in picture pixels, as fractions of the picture's size.
    static void SetSource(DrawItem& item, HINSTANCE instance, DWORD pictureId, const CRect& source) {
        int width = 0, height = 0;
        // An empty source, or a picture of unknown size, leaves the item's source fields at their
        // defaults; the size test also keeps the divisions below from dividing by zero.
        if (source.IsRectEmpty() || !PictureSize(instance, pictureId, width, height) || width <= 0 || height <= 0)
            return;
        // A source from 64 to 128 in a picture 256 wide becomes 0.25 to 0.5. Clamping holds a
        // source that reaches past the picture to its edge.
        item.SourceLeft = std::clamp(static_cast<float>(source.left) / static_cast<float>(width), 0.0f, 1.0f);
        item.SourceTop = std::clamp(static_cast<float>(source.top) / static_cast<float>(height), 0.0f, 1.0f);
        item.SourceRight = std::clamp(static_cast<float>(source.right) / static_cast<float>(width), 0.0f, 1.0f);
        item.SourceBottom = std::clamp(static_cast<float>(source.bottom) / static_cast<float>(height), 0.0f, 1.0f);
    }

    void AddPicture(const Drawable& drawable, float alpha, const Look& look) {
        RECT rect = ToRect(drawable.Rect);
        // The drawable's rotation is in radians, the item's in degrees.
        float degrees = drawable.Rotation * 180.0f / std::numbers::pi_v<float>;
        const bool turned = drawable.Rotation != 0.0f || drawable.Flip;
        // A quad of nothing but zeros has not been filled in. The drawable's own rectangle and
        // angle are then used as they are.
        if (turned && std::any_of(std::begin(drawable.ScreenQuad), std::end(drawable.ScreenQuad),
                                  [](float v) { return v != 0.0f; })) {
            // The unturned rectangle and the angle from the quad's corners (bottom-left,
            // top-left, bottom-right, top-right).
            const float* q = drawable.ScreenQuad;
            // The top edge gives the width and the left edge the height, whatever the angle. With
            // top-left (120,50), top-right (120,150), bottom-left (80,50) and bottom-right
            // (80,150) this gives 100 by 40.
            const float width = std::hypot(q[6] - q[2], q[7] - q[3]);
            const float height = std::hypot(q[0] - q[2], q[1] - q[3]);
            // The middle of the diagonal from top-left to bottom-right is the centre of the turn.
            // For the same corners it is (100,100), so the unturned rectangle is 50,80 to 150,120
            // and the angle 90 degrees.
            const float cx = (q[2] + q[4]) * 0.5f, cy = (q[3] + q[5]) * 0.5f;
            rect = RECT{static_cast<LONG>(std::lround(cx - width * 0.5f)), static_cast<LONG>(std::lround(cy - height * 0.5f)),
                        static_cast<LONG>(std::lround(cx + width * 0.5f)), static_cast<LONG>(std::lround(cy + height * 0.5f))};
            // In a mirrored quad the top edge runs from right to left, which alone reads as 180
            // degrees. Adding 180 makes that a full turn, leaving the mirroring to FlipX and just
            // the real rotation in the angle.
            degrees = std::atan2(q[7] - q[3], q[6] - q[2]) * 180.0f / std::numbers::pi_v<float> + (drawable.Flip ? 180.0f : 0.0f);
        }
        DrawItem& item = Picture(rect, drawable.Instance, drawable.PictureId, alpha, look);
        SetSource(item, drawable.Instance, drawable.PictureId, drawable.Source);
        // Only a drawable without a picture id uses its texture's pixels; one with an id is drawn
        // from its file or panel.
        if (!HasPicture(drawable.PictureId) && drawable.Texture) {
            SetTexturePixels(item, *drawable.Texture);
            // Set after SetSource, so for a fast blit the part named by the texture quad is the
            // one that counts.
            if (drawable.FastBlt)
                SetQuadSource(item, drawable.TextureQuad);
        }
        // The caption's text item gets no rotation, so a turned or mirrored picture is left
        // without one. Caption also comes last because it adds an item, after which the reference
        // above may no longer be valid.
        if (turned) {
            item.Rotation = degrees;
            item.FlipX = drawable.Flip;
        } else if (WholePicture(drawable)) {
            Caption(rect, drawable.Instance, drawable.PictureId, kCaptionColor, alpha);
        }
    }

    // The part of a texture a fast blit shows: the bounds of its texture quad.
    static void SetQuadSource(DrawItem& item, const float* quad) {
        float l = quad[0], r = quad[0], t = quad[1], b = quad[1];
        for (int i = 1; i < 4; ++i) {
            l = std::min(l, quad[2 * i]);
            r = std::max(r, quad[2 * i]);
            t = std::min(t, quad[2 * i + 1]);
            b = std::max(b, quad[2 * i + 1]);
        }
        // Texture coordinates beyond 0 to 1 are held to the texture's edge; a quad from -0.1 to
        // 0.5 shows 0 to 0.5.
        item.SourceLeft = std::clamp(l, 0.0f, 1.0f);
        item.SourceRight = std::clamp(r, 0.0f, 1.0f);
        item.SourceTop = std::clamp(t, 0.0f, 1.0f);
        item.SourceBottom = std::clamp(b, 0.0f, 1.0f);
    }

    // A texture that holds pixels of its own (a rendered picture, not a stand-in of a file or
    // of a picture id, whose texels are empty) is drawn from them. The copy is kept while the
    // texture object and a sample of its texels stay the same, so a still picture is copied once.
    static void SetTexturePixels(DrawItem& item, const CachableTextureC& handle) {
        CDirect3DTexture* texture = handle;
        D3DSURFACE_DESC desc{};
        if (!texture || FAILED(texture->GetLevelDesc(0, &desc)) ||
            (desc.Format != D3DFMT_A8R8G8B8 && desc.Format != D3DFMT_X8R8G8B8) || desc.Width == 0 ||
            desc.Height == 0 || desc.Width > 4096 || desc.Height > 4096)
            return;
        // From a successful lock on, each way out has to unlock the texture, including the early
        // return for a pitch too small for a row.
        D3DLOCKED_RECT locked{};
        if (FAILED(texture->LockRect(0, &locked, nullptr, 0)))
            return;
        if (!locked.pBits || locked.Pitch < static_cast<INT>(desc.Width * 4)) {
            texture->UnlockRect(0);
            return;
        }
        // The top byte of this format carries no alpha and may hold anything, so texel() sets it
        // to 0xFF. Such a texel is never 0, so a texture of this format always counts as drawn.
        const bool opaque = desc.Format == D3DFMT_X8R8G8B8;
        // Rows are found by the pitch, which can be larger than four times the width. memcpy reads
        // the value without relying on the buffer's alignment.
        auto texel = [&](UINT x, UINT y) {
            DWORD value;
            std::memcpy(&value, static_cast<const BYTE*>(locked.pBits) + std::size_t(y) * std::size_t(locked.Pitch) + x * 4, 4);
            return opaque ? value | 0xFF000000u : value;
        };
        // A sample of 64 texels on a grid over the picture.
        DWORD sample = 0x811C9DC5u;
        // The grid reaches both edges: for a width of 256 the columns are 0, 36, 72, 109, 145,
        // 182, 218 and 255. Each texel is mixed into the running value in turn, so the same
        // colours in other places give another sample.
        for (UINT j = 0; j < 8; ++j)
            for (UINT i = 0; i < 8; ++i)
                sample = (sample ^ texel((desc.Width - 1) * i / 7, (desc.Height - 1) * j / 7)) * 0x01000193u;
        struct Copy {
            // Only compared as an address to notice that the handle holds another texture; it is
            // never followed and keeps nothing alive.
            const void* Object = nullptr;
            DWORD Sample = 0;
            std::size_t Size = 0;
            std::shared_ptr<const std::vector<DWORD>> Pixels; // null: nothing drawn in it
        };
        // Keyed by the address of the handle, not of the texture, so a handle that receives a new
        // texture reuses its entry.
        static std::map<const CachableTextureC*, Copy> copies;
        const void* object = texture->GetInterface();
        // A handle seen for the first time gets an entry of size 0. That cannot match, since the
        // texture has at least one texel, so its pixels are copied below.
        Copy& copy = copies[&handle];
        if (copy.Object != object || copy.Sample != sample || copy.Size != std::size_t(desc.Width) * desc.Height) {
            // A fresh vector each time, never the old one overwritten: items in lists built
            // earlier share the old pixels and must keep showing them.
            auto pixels = std::make_shared<std::vector<DWORD>>(std::size_t(desc.Width) * desc.Height);
            bool any = false;
            for (UINT y = 0; y < desc.Height; ++y)
                for (UINT x = 0; x < desc.Width; ++x) {
                    const DWORD value = texel(x, y);
                    (*pixels)[std::size_t(y) * desc.Width + x] = value;
                    any = any || value != 0;
                }
            copy.Object = object;
            copy.Sample = sample;
            copy.Size = pixels->size();
            // Null is stored when every texel was 0, so the empty texture is remembered too and is
            // not read in full again while it stays unchanged.
            copy.Pixels = any ? std::move(pixels) : nullptr;
            if (copies.size() > 64) {
                // The entry is saved by value before the map is emptied, because clear() destroys
                // what the reference points to. The reference must not be used after that, hence
                // the new lookup below.
                const Copy kept = copy;
                copies.clear();
                copies[&handle] = kept;
            }
        }
        texture->UnlockRect(0);
        const Copy& current = copies[&handle];
        if (!current.Pixels)
            return;
        // The item shares ownership of the pixels, so they outlive both the cache entry and the
        // texture.
        item.Pixels = current.Pixels;
        item.PixelWidth = static_cast<int>(desc.Width);
        item.PixelHeight = static_cast<int>(desc.Height);
    }

    // The drawable shows all of its picture (a caption belongs over the whole picture only).
    static bool WholePicture(const Drawable& drawable) {
        // An empty source stands for the whole picture, as it does in SetSource.
        if (drawable.Source.IsRectEmpty())
            return true;
        int width = 0, height = 0;
        // If the size is unknown, or the source differs by a single pixel, this is false and no
        // caption is drawn.
        return PictureSize(drawable.Instance, drawable.PictureId, width, height) && drawable.Source.left == 0 &&
               drawable.Source.top == 0 && drawable.Source.right == width && drawable.Source.bottom == height;
    }

    void AddButton(const Drawable& drawable, float alpha) {
        // Covers both disabled states, so a button that is disabled while down is dimmed like the
        // others.
        const bool disabled = drawable.State == ButtonState_DisabledUp || drawable.State == ButtonState_DisabledDown;
        const RECT rect = ToRect(drawable.Rect);
        // The picture goes in first, under the words. A button without a picture id gets no panel,
        // only its label.
        if (HasPicture(drawable.PictureId))
            Picture(rect, drawable.Instance, drawable.PictureId, alpha, ButtonLook(drawable.State));
        // The cast gives null for a missing animation or one of another type; the button is then
        // treated as having no label, and its picture's caption is used.
        auto* button = dynamic_cast<AnimatedButton*>(drawable.Animation);
        TextInfo* label = button ? button->GetLabel() : nullptr;
        if (label) {
            // A disabled button is drawn half faded; its words are dimmed by their colour, not
            // faded again, so they stay readable over whatever shows through.
            TextRun(ToRect(label->GetRect()), drawable, drawable.Text, drawable.Format, drawable.TextColor,
                    disabled ? std::min(alpha * 2.0f, 1.0f) : alpha);
        } else if (HasPicture(drawable.PictureId)) {
            // Disabled is tested first and wins; then the lit colour for a pressed button, and the
            // normal colour for the remaining states.
            const COLORREF color = disabled ? kCaptionDisabledColor
                                   : drawable.State == ButtonState_Down ? kCaptionLitColor
                                                                        : kCaptionColor;
            // Doubling takes back the half fade of a disabled button: 0.5 becomes 1, while 0.3
            // during a fade becomes 0.6. The cap keeps the alpha within 1.
            Caption(rect, drawable.Instance, drawable.PictureId, color,
                    disabled ? std::min(alpha * 2.0f, 1.0f) : alpha);
        }
    }

    // The picture's caption from the table, over its rectangle.
    void Caption(const RECT& rect, HINSTANCE instance, DWORD pictureId, COLORREF color, float alpha) {
        const BitmapRecord* record = HasPicture(pictureId) ? FindBitmap(instance, pictureId) : nullptr;
        // A picture without a table record or with an empty caption adds no item at all.
        if (!record || record->Caption.empty())
            return;
        const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
        if (width <= 0 || height <= 0)
            return;
        DrawItem& item = Add(DrawItemKind::Text, rect, alpha);
        item.Text = record->Caption;
        item.Font = kCaptionFace;
        item.Color = color;
        if (height <= kOneLineCaptionHeight) {
            // Leaves four pixels free on each side, so the words do not touch the picture's edge.
            item.Rect = RECT{rect.left + 4, rect.top, rect.right - 4, rect.bottom};
            item.Format = platform::kFormatCenter | platform::kFormatVCenter | kSingleLine |
                          platform::kFormatEndEllipsis;
            // Without a size in the table it is 47 percent of the height, held between 10 and 22:
            // a height of 40 gives 18, a height of 20 gives 10 and a height of 60 gives 22.
            item.PointSize = record->CaptionSize ? ShrunkCaption(*record, record->CaptionSize, width, height)
                                                 : std::clamp(static_cast<int>(height * 47 / 100), 10, 22);
        } else {
            // Leaves an eighth of the width free at each side and uses the height from three
            // tenths down to nine tenths. A picture of 400 by 300 gets a text area 300 wide, from
            // 90 to 270.
            item.Rect = RECT{rect.left + width / 8, rect.top + height * 3 / 10, rect.right - width / 8,
                             rect.bottom - height / 10};
            item.Format = platform::kFormatCenter | platform::kFormatWordBreak;
            // Starts from the table's size, or 24 when it has none, and shrinks either with the
            // picture.
            item.PointSize = ShrunkCaption(*record, record->CaptionSize ? record->CaptionSize : 24, width, height);
        }
    }
    // A caption's size on its picture drawn smaller than the picture is (a screen smaller than
    // the design): as much smaller, so that its words still fit.
    static int ShrunkCaption(const BitmapRecord& record, int size, LONG width, LONG height) {
        // The size stays as it is when the table gives no picture size, or when the picture is
        // drawn at least as large as designed both ways; captions are never enlarged.
        if (record.Width <= 0 || record.Height <= 0 || (width >= record.Width && height >= record.Height))
            return size;
        // The tighter direction decides. A 400 by 300 picture drawn at 200 by 240 has the scales
        // 0.5 and 0.8, so a size of 24 becomes 12. The result does not go below 8.
        const double scale = std::min(static_cast<double>(width) / record.Width, static_cast<double>(height) / record.Height);
        return std::max(8, static_cast<int>(size * scale));
    }

    // Takes the font and point size from the drawable and the rest from its arguments, so that
    // shadows, list cells and button labels can each bring their own rectangle, format and colour.
    void TextRun(const RECT& rect, const Drawable& drawable, const std::string& text, UINT format, COLORREF color,
                 float alpha) {
        // Blanks draw nothing: a placeholder of spaces is no text on screen.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
            return;
        DrawItem& item = Add(DrawItemKind::Text, rect, alpha);
        item.Text = text;
        item.Font = drawable.Font;
        item.PointSize = drawable.PointSize;
        item.Format = format;
        item.Color = color;
    }

    void AddText(const Drawable& drawable, float alpha) {
        const RECT rect = ToRect(drawable.Rect);
        // The layers go from back to front: background, selection, shadow, text, then the cursor.
        if (drawable.BackColor != kNoColor)
            Fill(rect, drawable.BackColor, alpha);
        // A text chosen whole (an entry field's, selected) stands on the selection's colour, so
        // the player sees that typing replaces it.
        if (drawable.Highlighted && drawable.Text.find_first_not_of(" \t\r\n") != std::string::npos) {
            // Starts as the whole rectangle and is narrowed to the words only if their width is
            // known and smaller. A negative measure, or text wider than the box, leaves it whole.
            RECT ink = rect;
            const int width = platform::MeasureTextWidth(drawable.Font, drawable.PointSize, drawable.Text);
            if (width >= 0 && width < ink.right - ink.left) {
                // Follows the text's alignment, so the colour lies behind the words. In a box from
                // 0 to 200, text 80 wide is marked from 60 to 140 when centred, from 120 to 200
                // when right-aligned and from 0 to 80 otherwise.
                if (drawable.Format & platform::kFormatCenter)
                    ink.left += (ink.right - ink.left - width) / 2;
                else if (drawable.Format & platform::kFormatRight)
                    ink.left = ink.right - width;
                ink.right = ink.left + width;
            }
            Fill(ink, kSelectionColor, alpha * kSelectionAlpha);
        }
        // A shadow needs both a colour and an offset; without an offset it would lie exactly under
        // the text.
        if (drawable.ShadowColor != kNoColor && (drawable.ShadowOffset.x || drawable.ShadowOffset.y)) {
            RECT shadow = rect;
            OffsetRect(&shadow, drawable.ShadowOffset.x, drawable.ShadowOffset.y);
            TextRun(shadow, drawable, drawable.Text, drawable.Format, drawable.ShadowColor, alpha);
        }
        TextRun(rect, drawable, drawable.Text, drawable.Format, drawable.TextColor, alpha);
        // The cursor is a filled rectangle in the text's colour, added even when the text is
        // blank, so an empty entry field still shows it.
        if (drawable.EditMarker)
            Fill(ToRect(drawable.CursorRect), drawable.TextColor, alpha);
    }

    void AddList(const Drawable& drawable, float alpha) {
        // Both the animation and its list must be there, because line rectangles, tab stops and
        // pictures are asked of the list itself; without them nothing is drawn.
        auto* animation = dynamic_cast<AnimatedList*>(drawable.Animation);
        ListBoxInfo* list = animation ? animation->GetListInfo() : nullptr;
        if (!list)
            return;
        auto* combo = dynamic_cast<ComboBoxInfo*>(list);
        const UINT format = drawable.Format | kSingleLine;
        // A closed combo box draws the drawable's single text and returns; the lines are handled
        // only for an open one or for a plain list.
        if (combo && !drawable.Expanded) {
            // Closed: the selected line in its box.
            const RECT rect = ToRect(drawable.Rect);
            if (drawable.BackColor != kNoColor)
                Fill(rect, drawable.BackColor, alpha);
            // The words stand clear of the box's light edge.
            RECT inside = rect;
            inside.left += 3;
            inside.top += 3;
            TextRun(inside, drawable, drawable.Text, format, drawable.TextColor, alpha);
            return;
        }
        // An open combo box covers its expanded rectangle and first gets a panel, so what lies
        // beneath does not show between its lines.
        const RECT area = ToRect(combo ? drawable.ExpandedRect : drawable.Rect);
        if (combo)
            Panel(area, kOpenListLook, alpha);
        if (drawable.BackColor != kNoColor)
            Fill(area, drawable.BackColor, alpha);
        // Null for a list without pictures; the picture and text offset steps below depend on it.
        auto* graphic = dynamic_cast<GraphicListBoxInfo*>(list);
        const int lines = static_cast<int>(drawable.Lines.size());
        const int last = std::min(lines, drawable.TopLine + drawable.VisibleLines);
        for (int line = std::max(0, drawable.TopLine); line < last; ++line) {
            // The list decides where a line lies, and an empty rectangle means it has no place on
            // screen.
            const CRect lineRect = list->GetLineRect(line);
            if (lineRect.IsRectEmpty())
                continue;
            const bool selected = std::find(drawable.Selection.begin(), drawable.Selection.end(), line) !=
                                  drawable.Selection.end();
            const bool lit = line == drawable.HighlightLine;
            COLORREF color = drawable.TextColor;
            // A selector picture takes the place of the colour bar. The bar is used when the list
            // is not a graphic one or has no selector.
            if (graphic && HasPicture(graphic->GetSelectorPicture()) && selected) {
                AddLinePicture(lineRect, graphic->GetSelectorOffset(), drawable.Instance, graphic->GetSelectorPicture(),
                               alpha);
            } else if (selected) {
                Fill(ToRect(lineRect), kSelectionColor, alpha * kSelectionAlpha);
            }
            // Comes after the selection, so a line that is both selected and under the pointer
            // shows both. In a combo box the words change colour; in other lists a faint light
            // layer is laid over the line.
            if (lit) {
                if (combo)
                    color = combo->GetHighlightColor();
                else
                    Fill(ToRect(lineRect), kHoverColor, alpha * kHoverAlpha);
            }
            // Such a list still gets its selection and hover marks here, but its text comes from
            // OwnLineRuns after the loop.
            if (list->DrawsOwnLines())
                continue;
            CRect textRect = lineRect;
            if (graphic) {
                // A line's own picture takes precedence over the picture shared by the whole list.
                if (const ListLinePicture* own = graphic->GetLinePicture(line))
                    AddOwnLinePicture(lineRect, graphic->GetPictureOffset(), graphic->GetLinePictureSize(), *own,
                                      drawable.Instance, alpha);
                else if (HasPicture(graphic->GetPictureId()))
                    AddLinePicture(lineRect, graphic->GetPictureOffset(), drawable.Instance, graphic->GetPictureId(),
                                   alpha);
                // Moves only the words; the picture and the marks keep to the line's rectangle.
                textRect.OffsetRect(graphic->GetTextOffset().x, graphic->GetTextOffset().y);
            }
            ColumnRuns(textRect, drawable, drawable.Lines[line], list->GetTabStops(), format, color, alpha);
        }
        if (list->DrawsOwnLines())
            OwnLineRuns(*list, drawable, alpha);
    }

    // A line in columns at the list's tab stops: column i spans tab stop i from where the
    // column before it ended; the last column (or a line without stops) runs to the line's end.
    void ColumnRuns(const CRect& lineRect, const Drawable& drawable, const std::string& text,
                    const std::vector<unsigned>& stops, UINT format, COLORREF color, float alpha) {
        // Without stops, or without a tab in the line, the text is one run over the full width.
        if (stops.empty() || text.find('\t') == std::string::npos) {
            TextRun(ToRect(lineRect), drawable, text, format, color, alpha);
            return;
        }
        LONG left = lineRect.left;
        std::size_t start = 0;
        // Stops are widths, not positions. A line from 10 to 200 with the stops 50 and 30 puts
        // "A\tB\tC" at 10 to 60, 60 to 90 and 90 to 200. With the single stop 50, the second
        // column takes all that is left, "B\tC", from 60 to 200.
        for (std::size_t column = 0;; ++column) {
            const std::size_t tab = text.find('\t', start);
            const std::string cell = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            const bool last = tab == std::string::npos || column >= stops.size();
            const LONG right = last ? lineRect.right : left + static_cast<LONG>(stops[column]);
            TextRun(RECT{left, lineRect.top, right, lineRect.bottom}, drawable,
                    last && tab != std::string::npos ? text.substr(start) : cell, format, color, alpha);
            if (last)
                return;
            left = right;
            start = tab + 1;
        }
    }

    // The runs a layout that draws its own lines draws, each in its own place, format and colour.
    void OwnLineRuns(ListBoxInfo& list, const Drawable& drawable, float alpha) {
        std::vector<CapturedTextRun> runs;
        // While the sink is set, the list's own drawing call delivers its text runs to this
        // vector. The sink must be cleared before the function ends, since the vector is local.
        SetTextRunSink(&runs);
        list.DrawTextA();
        SetTextRunSink(nullptr);
        // Font and point size come from the drawable; the place, format and colour come from the
        // run.
        for (const CapturedTextRun& run : runs)
            TextRun(ToRect(run.Rect), drawable, run.Text, run.Format | kSingleLine, run.Color, alpha);
    }

    // A picture of its own size at an offset from a list line.
    void AddLinePicture(const CRect& line, const CPoint& offset, HINSTANCE instance, DWORD pictureId, float alpha) {
        int width = 0, height = 0;
        // The picture's own size sets the rectangle, so one of unknown size cannot be placed and
        // is left out.
        if (!PictureSize(instance, pictureId, width, height) || width <= 0 || height <= 0)
            return;
        const LONG x = line.left + offset.x, y = line.top + offset.y;
        Picture(RECT{x, y, x + width, y + height}, instance, pictureId, alpha, kPictureLook);
    }

    // A line's own picture at the offset, in the size given: its pixels, or its bitmap standing
    // in (a panel when the bitmap has no file). A flagged line's picture is dimmed.
    void AddOwnLinePicture(const CRect& line, const CPoint& offset, const CSize& size, const ListLinePicture& own,
                           HINSTANCE instance, float alpha) {
        const LONG x = line.left + offset.x, y = line.top + offset.y;
        const RECT rect{x, y, x + size.cx, y + size.cy};
        // Multiplied with the fade, so a flagged picture in a list at half alpha is drawn at
        // 0.225.
        const float shown = own.Flag ? alpha * 0.45f : alpha;
        // Pixels are used only together with a real width and height; otherwise the bitmap id is
        // drawn in the same rectangle.
        if (own.Pixels && own.Width > 0 && own.Height > 0) {
            DrawItem& item = Add(DrawItemKind::Image, rect, shown);
            item.Pixels = own.Pixels;
            item.PixelWidth = own.Width;
            item.PixelHeight = own.Height;
            return;
        }
        Picture(rect, instance, own.Bitmap, shown, kPictureLook);
    }

    void AddProgressBar(const Drawable& drawable, float alpha) {
        const CRect bar = drawable.Rect;
        // For a progress bar the source is the filled area on the screen, in the same coordinates
        // as the bar, and not a part of the picture in picture pixels.
        const CRect filled = drawable.Source;
        // The file is looked up before anything is added, because the two ways of drawing differ:
        // with no file, a panel with a coloured bar; with one, the picture's filled part alone.
        const std::string file = HasPicture(drawable.PictureId) ? PictureFile(drawable.Instance, drawable.PictureId)
                                                                : std::string();
        if (file.empty()) {
            Panel(ToRect(bar), kPictureLook, alpha);
            if (!filled.IsRectEmpty())
                Fill(ToRect(filled), kBarColor, alpha);
            return;
        }
        // An empty filled part shows nothing, and an empty bar would make the fractions below
        // divide by zero.
        if (filled.IsRectEmpty() || bar.IsRectEmpty())
            return;
        // The filled part shows the same part of the picture.
        DrawItem& item = Picture(ToRect(filled), drawable.Instance, drawable.PictureId, alpha, kPictureLook);
        // A bar from 100 to 300 filled to 150 shows the picture from 0 to 0.25, so the picture is
        // uncovered as the bar grows and not squeezed into the filled part.
        const float w = static_cast<float>(bar.Width()), h = static_cast<float>(bar.Height());
        item.SourceLeft = static_cast<float>(filled.left - bar.left) / w;
        item.SourceTop = static_cast<float>(filled.top - bar.top) / h;
        item.SourceRight = static_cast<float>(filled.right - bar.left) / w;
        item.SourceBottom = static_cast<float>(filled.bottom - bar.top) / h;
    }

    // Belongs to the caller and has to outlive the builder.
    platform::DrawList& m_List;
};

} // namespace

platform::DrawList BuildDrawList(const std::vector<Drawable>& drawables, std::span<const CDrawRecord> before) {
    // Comes before the builder asks for any picture, so a changed folder takes effect in this very
    // list.
    CheckInstallFolder();
    platform::DrawList list;
    CListBuilder builder(list);
    // The records go in first and lie under the drawables. For the same reason, a clear of the
    // whole screen among them cannot remove a drawable.
    for (const CDrawRecord& record : before)
        builder.AddRecord(record);
    for (const Drawable& drawable : drawables)
        builder.AddDrawable(drawable);
    return list;
}

void PushDrawList(std::span<const CDrawRecord> before) { platform::SetDrawList(BuildDrawList(GetDrawables(), before)); }

// Empties the answers but keeps the folder key, so the next list searches the disk again and picks
// up files that were added or replaced.
void ForgetPictureFiles() { PictureFiles().Files.clear(); }

void RememberTargetDrawing(CachableTextureC& target) {
    // Call this while GetDrawables() still holds what was drawn into the target, because that is
    // what gets stored under the texture's serial.
    const UINT serial = TextureSerial(&target);
    CDirect3DTexture* texture = target;
    D3DSURFACE_DESC desc{};
    // Without a serial the drawing could not be found again, and without a size it could not be
    // mapped to the screen, so nothing is stored.
    if (serial == 0 || !texture || FAILED(texture->GetLevelDesc(0, &desc)) || desc.Width == 0 || desc.Height == 0)
        return;
    TargetDrawing drawing;
    drawing.Serial = serial;
    drawing.Width = static_cast<int>(desc.Width);
    drawing.Height = static_cast<int>(desc.Height);
    // Built before the store is changed: these drawables may themselves show remembered targets,
    // which FindTarget has to find there.
    drawing.List = BuildDrawList(GetDrawables(), {});
    std::vector<TargetDrawing>& drawings = TargetDrawings();
    // Removes an earlier drawing of the same texture, so that each serial has one entry and a
    // redrawn target moves to the newest place.
    drawings.erase(std::remove_if(drawings.begin(), drawings.end(),
                                  [serial](const TargetDrawing& d) { return d.Serial == serial; }),
                   drawings.end());
    // Tested after the removal, so that redrawing a target already kept does not push out another
    // one.
    if (drawings.size() >= kKeptTargets)
        drawings.erase(drawings.begin());
    drawings.push_back(std::move(drawing));
}

// Null when nothing is remembered for the serial. The list stays valid only until the next
// RememberTargetDrawing.
const platform::DrawList* FindTargetDrawing(UINT textureSerial) {
    const TargetDrawing* drawing = FindTarget(textureSerial);
    return drawing ? &drawing->List : nullptr;
}

void AppendTargetDrawing(platform::DrawList& out, const platform::DrawList& target, int width, int height,
                         const float* textureQuad, const float* screenQuad, float alpha) {
    // The top-left and bottom-right corners give the mapping from target pixels to the screen.
    const float u0 = textureQuad[2], v0 = textureQuad[3], u1 = textureQuad[4], v1 = textureQuad[5];
    const float x0 = screenQuad[2], y0 = screenQuad[3], x1 = screenQuad[4], y1 = screenQuad[5];
    // Equal texture coordinates would divide by zero below. The alpha test is written as a
    // negation so that a NaN is turned away too.
    if (width <= 0 || height <= 0 || u1 == u0 || v1 == v0 || !(alpha > 0.0f))
        return;
    // Screen pixels for each target pixel. In a target 256 wide, u from 0.25 to 0.75 shown from
    // 100 to 356 gives 256 / 128 = 2.
    const float sx = (x1 - x0) / ((u1 - u0) * static_cast<float>(width));
    const float sy = (y1 - y0) / ((v1 - v0) * static_cast<float>(height));
    // A mirrored quad gives a negative scale and is not appended; this mapping handles only moving
    // and stretching.
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0.0f || sy <= 0.0f)
        return;
    // The screen position of the target's left edge, which may lie outside the quad. In the same
    // example it is 100 - 64 * 2 = -28, so target pixel 64 lands on 100 and pixel 192 on 356.
    const float ox = x0 - u0 * static_cast<float>(width) * sx;
    const float oy = y0 - v0 * static_cast<float>(height) * sy;
    auto mapX = [&](float x) { return ox + x * sx; };
    auto mapY = [&](float y) { return oy + y * sy; };
    // The part of the target the quad shows, on the screen.
    const float left = std::min(x0, x1), right = std::max(x0, x1), top = std::min(y0, y1), bottom = std::max(y0, y1);
    for (const DrawItem& source : target.Items) {
        // Works on a copy, because the remembered list can be shown again elsewhere or at another
        // size.
        DrawItem item = source;
        item.Alpha *= alpha;
        // These kinds are placed by their points, not by a rectangle, so they are mapped point by
        // point and skip the cutting below. Radius and line width follow the horizontal scale.
        if (item.Kind == DrawItemKind::Polygon || item.Kind == DrawItemKind::Circle || item.Kind == DrawItemKind::Line) {
            for (platform::DrawPoint& point : item.Points) {
                point.X = mapX(point.X);
                point.Y = mapY(point.Y);
            }
            item.Radius *= sx;
            item.Width *= sx;
            out.Items.push_back(std::move(item));
            continue;
        }
        float l = mapX(static_cast<float>(source.Rect.left)), r = mapX(static_cast<float>(source.Rect.right));
        float t = mapY(static_cast<float>(source.Rect.top)), b = mapY(static_cast<float>(source.Rect.bottom));
        // An item that only touches the quad's edge counts as outside.
        if (r <= left || l >= right || b <= top || t >= bottom)
            continue; // outside the part shown
        // Text keeps its full rectangle, because cutting it would move centred words and change
        // where lines wrap. The size test keeps the fractions below from dividing by zero.
        if (item.Kind != DrawItemKind::Text && r > l && b > t) {
            // Rectangles and pictures are cut at the quad's edges; a picture keeps showing the
            // same part of its image there.
            const float cl = std::max(l, left), cr = std::min(r, right), ct = std::max(t, top), cb = std::min(b, bottom);
            // A turned picture is neither cut nor given a new source, since its rectangle is the
            // unturned one and its edges do not match the quad's.
            if (item.Kind == DrawItemKind::Image && item.Rotation == 0.0f) {
                const float sw = item.SourceRight - item.SourceLeft, sh = item.SourceBottom - item.SourceTop;
                // The cut edges as fractions of the full item: an item from 0 to 200 cut at 50 has
                // fl = 0.25, so a source from 0 to 1 then starts at 0.25.
                const float fl = (cl - l) / (r - l), fr = (cr - l) / (r - l);
                const float ft = (ct - t) / (b - t), fb = (cb - t) / (b - t);
                // Kept aside because the right and bottom edges are worked out from the old left
                // and top, which are overwritten first.
                const float sl = item.SourceLeft, st = item.SourceTop;
                item.SourceLeft = sl + sw * fl;
                item.SourceRight = sl + sw * fr;
                item.SourceTop = st + sh * ft;
                item.SourceBottom = st + sh * fb;
            }
            // Goes with the source change above: an unturned picture's rectangle and source must
            // be cut together, or the image would be stretched.
            if (item.Kind == DrawItemKind::Rectangle || item.Rotation == 0.0f) {
                l = cl;
                r = cr;
                t = ct;
                b = cb;
            }
        }
        item.Rect = RECT{static_cast<LONG>(std::lround(l)), static_cast<LONG>(std::lround(t)),
                         static_cast<LONG>(std::lround(r)), static_cast<LONG>(std::lround(b))};
        // Text size follows the vertical scale and border width the horizontal one. At a scale of
        // 0.5, a size of 12 becomes 6 and a border of 1 stays 1, since neither may vanish.
        item.PointSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.PointSize) * sy)));
        item.BorderWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.BorderWidth) * sx)));
        out.Items.push_back(std::move(item));
    }
}

} // namespace animator
