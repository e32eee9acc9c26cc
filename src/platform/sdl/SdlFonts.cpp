/*
 * Turns a face name into an installed font file, opens that file once per size, and cuts lines of
 * text into runs by which font has each character's glyph. One cache, made on first use and shared
 * by the faces and the fallbacks, owns the open fonts, so callers get borrowed pointers and must
 * not close them. Measuring a line goes through the same cutting into runs, so the width belongs
 * to the fonts the runs name. The lookups keep their results in plain static maps without a lock.
 */
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFonts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/QueueInternal.h"

namespace platform::sdl {

namespace {

// Where Debian and other systems put the DejaVu and Droid fonts.
const char* const kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/droid",
    "/usr/share/fonts/truetype/nanum",
    "/usr/share/fonts/TTF",
    "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts",
};

struct FaceFile {
    const char* Face;  // lower case
    const char* File;
};

// Keys must be lower case, since FontFileFor lowers the asked name before comparing.
const FaceFile kFaces[] = {
    {"qvx sans", "DejaVuSans.ttf"},
    {"qvx sans bold", "DejaVuSans-Bold.ttf"},
    {"fairway display", "DejaVuSerif-Bold.ttf"},
    {"qvx serif", "DejaVuSerif.ttf"},
};
constexpr const char* kDefaultFile = "DejaVuSans.ttf";
// Order matters: a character that both files have is drawn from the first.
const char* const kFallbackFiles[] = {"DroidSansFallbackFull.ttf", "NanumGothic.ttf"};

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 0x7F would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string FindFile(const char* name) {
    // With an error code the test doesn't throw, so a folder that is absent or unreadable is just
    // passed over.
    std::error_code ec;
    for (const char* folder : kFontFolders) {
        std::filesystem::path path = std::filesystem::path(folder) / name;
        if (std::filesystem::is_regular_file(path, ec))
            return path.string();
    }
    return {};
}

// The open fonts by file and size; closed when the program ends.
class CFontCache {
public:
    // Fonts are closed before TTF_Quit, which must come last; null entries are openings that
    // failed.
    ~CFontCache() {
        for (auto& entry : m_Fonts)
            if (entry.second)
                TTF_CloseFont(entry.second);
        if (m_Started)
            TTF_Quit();
    }

    TTF_Font* Open(const std::string& file, int size) {
        const auto key = std::make_pair(file, size);
        const auto found = m_Fonts.find(key);
        if (found != m_Fonts.end())
            return found->second;
        if (!m_Started) {
            if (TTF_Init() != 0) {
                WarnOnce(std::string("SDL2_ttf could not start: ") + TTF_GetError());
                // The null is kept, so this file and size isn't tried again; another key does try
                // TTF_Init again, as m_Started is still false.
                return m_Fonts[key] = nullptr;
            }
            m_Started = true;
        }
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        if (!font)
            WarnOnce("could not open the font " + file + ": " + TTF_GetError());
        return m_Fonts[key] = font;
    }

    // One flag serves every cause: after the first warning, later ones are silent even for a
    // different font.
    void WarnOnce(const std::string& text) {
        if (m_Warned)
            return;
        m_Warned = true;
        internal::Warn((text + "; texts are not drawn").c_str());
    }

private:
    std::map<std::pair<std::string, int>, TTF_Font*> m_Fonts;
    bool m_Started = false;
    bool m_Warned = false;
};

CFontCache& Fonts() {
    static CFontCache cache;
    return cache;
}

} // namespace

// The result is remembered by lowered name, an empty one too, so a font installed while the
// program runs isn't noticed for a face already asked for.
std::string FontFileFor(const std::string& face) {
    static std::map<std::string, std::string> found;
    const std::string key = Lower(face);
    const auto known = found.find(key);
    if (known != found.end())
        return known->second;
    const char* name = kDefaultFile;
    for (const FaceFile& entry : kFaces)
        if (key == entry.Face)
            name = entry.File;
    std::string file = FindFile(name);
    // A missing bold or serif file gives way to the plain sans one.
    if (file.empty() && name != kDefaultFile)
        file = FindFile(kDefaultFile);
    return found[key] = file;
}

TTF_Font* OpenFont(const std::string& face, int pixelSize) {
    const std::string file = FontFileFor(face);
    if (file.empty()) {
        Fonts().WarnOnce("no font file for \"" + face + "\" (install fonts-dejavu-core)");
        return nullptr;
    }
    // Clamping before the cache lets sizes 300 and 400 share the one font opened at 256.
    return Fonts().Open(file, std::clamp(pixelSize, 4, 256));
}

std::vector<TTF_Font*> OpenFallbackFonts(int pixelSize) {
    // The folders are searched on the first call only; later calls just open the found files at
    // their size.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> found;
        for (const char* name : kFallbackFiles)
            if (std::string file = FindFile(name); !file.empty())
                found.push_back(std::move(file));
        return found;
    }();
    // Fonts that fail to open are left out, so the list holds no null.
    std::vector<TTF_Font*> fonts;
    for (const std::string& file : files)
        if (TTF_Font* font = Fonts().Open(file, std::clamp(pixelSize, 4, 256)))
            fonts.push_back(font);
    return fonts;
}

namespace {

// The characters of valid UTF-8 text with the byte each starts at.
template <class Visit>
void ForEachChar(std::string_view text, Visit visit) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Text ending inside a character is cut to the bytes left, so nothing past the end is
        // read.
        length = static_cast<int>(std::min<std::size_t>(length, text.size() - i));
        // The lead byte gives its low bits, each following byte six more: E2 82 AC gives 2, then
        // 0x82, then 0x20AC.
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        visit(code, i, static_cast<std::size_t>(length));
        i += static_cast<std::size_t>(length);
    }
}

bool HasGlyph(TTF_Font* font, char32_t code) {
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(code)) != 0;
}

// The first fallback font with the glyph; null when none has it.
TTF_Font* FallbackFor(char32_t code, const std::vector<TTF_Font*>& fallbacks) {
    for (TTF_Font* font : fallbacks)
        if (HasGlyph(font, code))
            return font;
    return nullptr;
}

} // namespace

std::vector<FontRun> SplitIntoFontRuns(std::string_view line, TTF_Font* font, const std::vector<TTF_Font*>& fallbacks) {
    std::vector<FontRun> runs;
    ForEachChar(line, [&](char32_t code, std::size_t at, std::size_t length) {
        // A space stays in the run it is in.
        TTF_Font* chosen = font;
        // Korean words from a fallback thus stay one run across their spaces; a space opening the
        // line has no run yet and is tested like other characters.
        if (code == U' ' && !runs.empty())
            chosen = runs.back().Font;
        else if (!HasGlyph(font, code))
            if (TTF_Font* other = FallbackFor(code, fallbacks))
                chosen = other;
        if (runs.empty() || runs.back().Font != chosen)
            runs.push_back(FontRun{chosen, {}});
        // Whole characters are appended in order, so the runs joined give back the line.
        runs.back().Text.append(line.substr(at, length));
    });
    return runs;
}

int MeasureLine(std::string_view line, TTF_Font* font, const std::vector<TTF_Font*>& fallbacks) {
    int total = 0;
    for (const FontRun& run : SplitIntoFontRuns(line, font, fallbacks)) {
        int w = 0, h = 0;
        // A run that can't be measured adds nothing to the width.
        if (!run.Text.empty() && TTF_SizeUTF8(run.Font, run.Text.c_str(), &w, &h) == 0)
            total += w;
    }
    return total;
}

int MeasureFaceLine(const std::string& face, int pixelSize, const std::string& line) {
    const int size = std::clamp(pixelSize, 4, 256);
    TTF_Font* font = OpenFont(face, size);
    // An empty line measures 0, so -1 stays distinct as the sign of no font.
    if (!font)
        return -1;
    return MeasureLine(line, font, OpenFallbackFonts(size));
}

std::vector<char32_t> MissingGlyphs(std::string_view line, TTF_Font* font, const std::vector<TTF_Font*>& fallbacks) {
    std::vector<char32_t> missing;
    ForEachChar(line, [&](char32_t code, std::size_t, std::size_t) {
        // Control characters such as tabs aren't reported; a missing character is listed each time
        // it occurs.
        if (code >= 0x20 && !HasGlyph(font, code) && !FallbackFor(code, fallbacks))
            missing.push_back(code);
    });
    return missing;
}

} // namespace platform::sdl
#endif
