// Readers of the resource tables and picture files.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "entries/Readers.h"
#include "interfaces/Display.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "platform/Accelerators.h"
#include "interfaces/Texture.h"
#include "libs/display/DisplayInternal.h"

namespace fuzz {

namespace {

// The ids at the start of the input's lines (as the tables hold them), at most 256.
std::vector<DWORD> LineIds(const std::uint8_t* data, std::size_t size) {
    std::vector<DWORD> ids;
    // The input has no terminating NUL, so the copy is made by size.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t pos = 0;
    while (pos < text.size() && ids.size() < 256) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        // Sixteen characters are enough for any DWORD, which has at most 10 digits, and keep the
        // copy short on long lines.
        const std::string line = text.substr(pos, std::min<std::size_t>(end - pos, 16));
        // Comment lines such as "# texts" fail the digit test. For "101\tHole %d of %d" the
        // conversion stops at the tab and gives 101. Repeated ids are kept.
        if (!line.empty() && line[0] >= '0' && line[0] <= '9')
            ids.push_back(static_cast<DWORD>(std::strtoul(line.c_str(), nullptr, 10)));
        // For a last line without a break, end is the text size, so pos moves past it and the loop
        // ends.
        pos = end + 1;
    }
    return ids;
}

} // namespace

void TextsEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("Texts.txt", data, size);
    if (!LoadTextTable(file.c_str()))
        return;
    // The sets differ in count and type on purpose: "Hole %d of %d" is formatted with no
    // arguments, too few, two numbers, and text where a number is expected.
    const std::vector<std::vector<TextArg>> argumentSets = {
        {}, {7}, {2.5}, {"Casey"}, {1, 2}, {"Casey", 3}, {4, "Casey"}, {1.5, 2}, {"a", "b", 3},
    };
    // Ids come from the raw input, not from the loaded table, so lookups also cover lines the
    // loader may not have kept.
    for (DWORD id : LineIds(data, size)) {
        std::string text, out;
        GetString(id, text);
        for (const std::vector<TextArg>& args : argumentSets)
            FormatTextArgs(out, text, args);
    }
}

std::vector<std::string> TextsSeeds() {
    return {
        "# texts\n100\tNew Game\n101\tHole %d of %d\n102\t%s shot %+.1f yards\\n(%5.2f%%)\n",
        "200\tPar %-3d\\tStroke %03i\r\n201\t%c%s\r\n202\tLine one\\\\two\n",
    };
}

void AcceleratorsEntry(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ACCEL> entries;
    std::string error;
    // The 129 asked for matches the first column of most seed lines; the first seed ends with a
    // line for 130, so the parser also meets another number.
    if (!ParseAcceleratorTable(text, 129, entries, error))
        return;
    HACCEL table = CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
    // The table is destroyed at once, so repeated runs do not pile up handles.
    DestroyAcceleratorTable(table);
}

std::vector<std::string> AcceleratorsSeeds() {
    return {
        "# keys\n129\tCtrl+S\t7104\n129\tAlt+F4\t7107\r\n130\tCtrl+Q\t1\n",
        "129\tctrl+shift+p\t78\n129\tEsc\t9\n129\tF12\t28255\n",
    };
}

void BitmapsEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("Bitmaps.txt", data, size);
    if (!LoadBitmapTable(file.c_str()))
        return;
    for (DWORD id : LineIds(data, size)) {
        // The cast gives the list one element type; a bare nullptr beside the handles would stop
        // the loop from compiling. Each id is looked up under all three modules.
        for (HINSTANCE module : {static_cast<HINSTANCE>(nullptr), GetBmpInstance(), GetTxtInstance()}) {
            FindBitmap(module, id);
            SIZE picture{};
            GetBitmapSize(module, id, &picture);
            GetBitmapPath(module, id);
        }
    }
}

// The second seed covers a path with a space, CRLF line ends, and a row with zero sizes and an
// empty path.
std::vector<std::string> BitmapsSeeds() {
    return {
        "# pictures\n3000\timage\t640\t480\tdata\\bitmaps\\title.png\n3001\tlanguage\t32\t32\tdata\\bitmaps\\x.dds\n",
        "3100\timage\t1024\t768\tdata\\frontend\\menu background.png\r\n3101\timage\t0\t0\t\r\n",
    };
}

// Pictures load onto textures of the display library's device, as the program loads them.
void PictureEntry(const std::uint8_t* data, std::size_t size) {
    static CDisplay* display = new CDisplay(); // the device lives as long as the process
    (void)display;
    displaylib::PictureInfo info;
    // The result is not checked: the texture load below runs even if the header reader refuses the
    // data.
    displaylib::ReadPictureInfo(data, size, info);
    CDirect3DTexture texture;
    // The size is compared with the largest int before the cast, so the length passed cannot turn
    // negative. Only a texture that loaded is released.
    if (size <= 0x7FFFFFFF && texture.LoadFromMem(0, data, static_cast<int>(size), false, true, D3DFMT_UNKNOWN) == D3D_OK)
        texture.Release();
}

std::vector<std::string> PictureSeeds() {
    std::vector<std::string> seeds;
    // A DDS header as the display library writes it, with one level of pixels.
    DDS_HEADER header = displaylib::MakeDdsHeader(4, 4, D3DFMT_A8R8G8B8, 1);
    std::string dds = "DDS ";
    dds.append(reinterpret_cast<const char*>(&header), sizeof(header));
    // One level of 4 by 4 pixels at 4 bytes each makes 64 bytes.
    dds.append(4 * 4 * 4, '\x40');
    seeds.push_back(dds);
    // The headers of the other kinds the reader knows, sized 2 by 3.
    seeds.push_back(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0", 29));
    std::string bmp(54, '\0');
    // The 54 bytes are a 14-byte file header and a 40-byte info header. Values are little-endian,
    // so setting the low byte is enough: width at 18, height at 22, planes at 26, bits per pixel
    // at 28.
    bmp[0] = 'B', bmp[1] = 'M', bmp[14] = 40, bmp[18] = 2, bmp[22] = 3, bmp[26] = 1, bmp[28] = 32;
    seeds.push_back(bmp);
    std::string tga(18, '\0');
    // Type 2 is uncompressed true colour; width, height and depth sit at 12, 14 and 16. Unlike the
    // BMP seed, this one gets its 24 bytes of pixels.
    tga[2] = 2, tga[12] = 2, tga[14] = 3, tga[16] = 32;
    seeds.push_back(tga + std::string(2 * 3 * 4, '\x7f'));
    return seeds;
}

} // namespace fuzz
