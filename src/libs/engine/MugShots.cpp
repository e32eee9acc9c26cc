/*
 * Keeps the golfers' pictures as DDS files: finds one by name, lists those on hand and draws new
 * ones from the golfer model. A name must pass IsPlainMugShotName before it is joined to a folder,
 * so lookups stay inside the picture folders. Drawing goes from a look and an idle pose to an
 * oversized portrait, is averaged down to a small square and ends as DDS bytes in memory.
 * DrawOwnMugShot saves such bytes in the user data folder and gives the golfer the file name
 * alone, which MugShotFile later turns back into a path.
 */
#include "libs/engine/MugShots.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "interfaces/D3DTypes.h"
#include "interfaces/PlayerRecords.h"
#include "libs/engine/DefaultGolfer.h"
#include "libs/engine/GolferDraw.h"
#include "libs/engine/PlayerFile.h"
#include "platform/Files.h"
#include "resources/ResourceFolder.h"

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal takes its length from a alone and would read
    // past the end of a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Folds case just as SameNoCase does, and takes bytes as unsigned because std::tolower is
// undefined for negative values.
bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

// Appends the files that match the pattern, keeping what names already holds. A missing folder or
// no match adds nothing.
void AddFound(const std::string& pattern, std::vector<std::string>& names) {
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = data.cFileName;
        // In a do-while, continue jumps to the condition, so FindNextFile still moves on to the
        // next entry.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsPlainMugShotName(name))
            continue;
        // The first spelling found wins: with "golfer_m1.dds" known, "Golfer_M1.DDS" from a later
        // folder is left out.
        if (std::none_of(names.begin(), names.end(), [&](const std::string& known) { return SameNoCase(known, name); }))
            names.push_back(name);
    } while (FindNextFile(find, &data));
    FindClose(find);
}

} // namespace

// Accepts 1 to 64 bytes with no separator, colon or control character, so a name can't lead to
// another folder or drive.
bool IsPlainMugShotName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 64)
        return false;
    // Taken as unsigned char, bytes from 0x80 up pass; as negative chars they would fall below
    // 0x20 and be refused.
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c < 0x20 || c == '\\' || c == '/' || c == ':' || c == 0x7F;
    });
}

// The first folder holding the file wins: installed, then user data, then art. The result is empty
// for a refused name or when none has it.
std::string MugShotFile(const std::string& name) {
    if (!IsPlainMugShotName(name))
        return {};
    const std::string installed = std::string(MugShotFolder) + name;
    if (PathFileExists(installed.c_str()))
        return installed;
    const std::string own = platform::UserDataFolder();
    // With an empty folder the joined path would begin with a backslash and point at the root of
    // the drive.
    if (!own.empty()) {
        const std::string drawn = own + "\\" + MugShotFolder + name;
        if (PathFileExists(drawn.c_str()))
            return drawn;
    }
    const std::string art = GetArtFolder();
    if (art.empty())
        return {};
    const std::string drawn = art + "\\" + MugShotFolder + name;
    return PathFileExists(drawn.c_str()) ? drawn : std::string();
}

std::vector<std::string> MugShotNames() {
    std::vector<std::string> names;
    // The relative folder is searched before the art folder, so its spelling is the one kept for a
    // name found in both.
    AddFound(std::string(MugShotFolder) + "*.dds", names);
    const std::string art = GetArtFolder();
    if (!art.empty())
        AddFound(art + "\\" + MugShotFolder + "*.dds", names);
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

// Draws the golfer's picture, saves it and assigns it. SetMugShot comes last, so every failure
// returns false with his current picture name unchanged.
bool DrawOwnMugShot(CPlayer* golfer) {
    const engine::golfer::CGolferModel* model = engine::golfer::GetGolferModel();
    if (!golfer || !model || !golfer->GetName())
        return false;
    // A golfer called Hal gets "own Hal.dds". The eight added characters leave 56 for his name
    // within the limit of 64, and a name with a slash or colon is refused below.
    const std::string name = std::string("own ") + golfer->GetName() + ".dds";
    if (!IsPlainMugShotName(name) || !platform::EnsureUserDataFolder())
        return false;
    const std::vector<BYTE> file =
        engine::golfer::DrawMugShot(*model, engine::golfer::LookOf(golfer->GetBodyTable(), golfer->IsMale(), false));
    if (file.empty())
        return false;
    std::string folder;
    if (!platform::ToNativePath((platform::UserDataFolder() + "\\" + MugShotFolder).c_str(), folder))
        return false;
    std::error_code error;
    // The error is not checked here: if the folder can't be made, opening the file in it fails and
    // the write check returns false.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    const std::filesystem::path temp = std::filesystem::path(folder) / (name + ".tmp");
    {
        // The picture goes to a temporary name first, so an earlier one stays in place until the
        // rename. The block ends before that to close the stream, as Windows may refuse to rename
        // an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out)
            return false;
    }
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return false;
    }
    golfer->SetMugShot(name.c_str());
    return true;
}

namespace engine::golfer {

namespace {

// The shipped default golfer's look, as his file gives it.
Look DefaultGolferLook() {
    // Encodes the default golfer and decodes him again, so his look is read through the same path
    // as a player file's; if either step fails, the plain male look stands in.
    const std::vector<BYTE> bytes = EncodeDefaultGolfer();
    std::unique_ptr<CPlayer> player;
    if (bytes.empty() || DecodePlayerFile(bytes.data(), bytes.size(), player) != PlayerFileResult::Ok || !player)
        return DefaultLook(true);
    return LookOf(player->GetBodyTable(), player->IsMale(), false);
}

Look Varied(bool male, std::uint32_t skin, std::uint32_t hair, std::uint32_t shirt, std::uint32_t trousers,
            std::uint32_t cap, float height) {
    Look look = DefaultLook(male);
    look.Colours[PartSkin] = skin;
    look.Colours[PartHair] = hair;
    look.Colours[PartShirt] = shirt;
    look.Colours[PartTrousers] = trousers;
    look.Colours[PartCap] = cap;
    // The height is a factor on the default: 1.03 makes the golfer three percent taller.
    look.Height *= height;
    return look;
}

} // namespace

std::vector<std::pair<std::string, Look>> MugShotSet() {
    return {
        {DefaultGolferMugShot, DefaultGolferLook()},
        {"golfer_m1.dds", Varied(true, RGB(0xF1, 0xC2, 0x9A), RGB(0xC8, 0xA0, 0x58), RGB(0xC8, 0x30, 0x30), RGB(0xF4, 0xF4, 0xF0), RGB(0x20, 0x28, 0x50), 1.0f)},
        {"golfer_m2.dds", Varied(true, RGB(0x6E, 0x46, 0x2C), RGB(0x2A, 0x1E, 0x16), RGB(0xF0, 0xE0, 0x40), RGB(0x3C, 0x3C, 0x48), RGB(0xF2, 0xF2, 0xF2), 1.03f)},
        {"golfer_m3.dds", Varied(true, RGB(0xC6, 0x8E, 0x62), RGB(0x9A, 0x9A, 0x98), RGB(0x30, 0x90, 0x48), RGB(0xB8, 0xA0, 0x78), RGB(0x30, 0x30, 0x34), 0.97f)},
        {"golfer_f1.dds", Varied(false, RGB(0xE0, 0xB0, 0x8A), RGB(0x4A, 0x30, 0x1C), RGB(0x7A, 0x3C, 0xA0), RGB(0xF4, 0xF4, 0xF0), RGB(0xF2, 0xF2, 0xF2), 1.0f)},
        {"golfer_f2.dds", Varied(false, RGB(0x9A, 0x66, 0x42), RGB(0x2A, 0x1E, 0x16), RGB(0x20, 0xA0, 0xB0), RGB(0x28, 0x34, 0x58), RGB(0xC8, 0x30, 0x30), 1.02f)},
        {"golfer_f3.dds", Varied(false, RGB(0xF1, 0xC2, 0x9A), RGB(0x8A, 0x5A, 0x28), RGB(0xE8, 0x80, 0x20), RGB(0x3C, 0x3C, 0x48), RGB(0x20, 0x28, 0x50), 0.98f)},
    };
}

// Returns empty when the pose can't be evaluated or the portrait can't be drawn.
std::vector<BYTE> DrawMugShot(const CGolferModel& model, const Look& look) {
    Pose pose;
    if (!model.Evaluate(MotionIdleShift, 0, pose))
        return {};
    // Drawn four times as fine and twice as near as the team pictures, the frame tall enough
    // that his head shows (the lens is fixed on his middle); the head and shoulders are taken
    // from the top and each 4 x 4 block averaged into one pixel.
    constexpr int Fine = 4, Wide = MugShotSide * Fine, Tall = 800, Top = 6;
    std::vector<std::uint32_t> argb;
    if (!DrawPortrait(look, pose, Wide, Tall, 1.44f, false, argb, std::numbers::pi_v<float>))
        return {};
    std::vector<std::uint32_t> small;
    small.reserve(static_cast<std::size_t>(MugShotSide) * MugShotSide);
    for (int y = 0; y < MugShotSide; ++y)
        for (int x = 0; x < MugShotSide; ++x) {
            unsigned sum[3] = {};
            for (int dy = 0; dy < Fine; ++dy)
                for (int dx = 0; dx < Fine; ++dx) {
                    // The row is 256 pixels wide. Output pixel x = 1, y = 2 averages columns 4 to
                    // 7 of rows 14 to 17; the last output row ends at row 261, well within the 800
                    // drawn.
                    const std::uint32_t p = argb[static_cast<std::size_t>(Top + y * Fine + dy) * Wide + static_cast<std::size_t>(x * Fine + dx)];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += (p >> (8 * c)) & 0xFF;
                }
            // Adding 8 before dividing by 16 rounds to nearest: a sum of 24 gives 2. The largest
            // sum, 4080, gives 255, so no channel spills into the next.
            std::uint32_t pixel = 0xFF000000u;
            for (int c = 0; c < 3; ++c)
                pixel |= ((sum[c] + Fine * Fine / 2) / (Fine * Fine)) << (8 * c);
            small.push_back(pixel);
        }
    return EncodeSquareDds(MugShotSide, small);
}

std::vector<BYTE> EncodeSquareDds(int side, const std::vector<std::uint32_t>& argb) {
    // The sides are widened before multiplying, so a large side can't overflow int.
    if (side <= 0 || argb.size() != static_cast<std::size_t>(side) * static_cast<std::size_t>(side))
        return {};
    DDS_HEADER header = {};
    header.dwSize = sizeof(DDS_HEADER);
    header.dwFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000; // caps, height, width, pitch, pixel format
    header.dwHeight = static_cast<DWORD>(side);
    header.dwWidth = static_cast<DWORD>(side);
    header.dwPitchOrLinearSize = static_cast<DWORD>(side) * 4;
    header.dwMipMapCount = 1;
    header.ddspf.dwSize = sizeof(DDS_PIXELFORMAT);
    header.ddspf.dwFlags = 0x40; // RGB
    header.ddspf.dwRGBBitCount = 32;
    header.ddspf.dwRBitMask = 0x00FF0000;
    header.ddspf.dwGBitMask = 0x0000FF00;
    header.ddspf.dwBBitMask = 0x000000FF;
    header.dwCaps = 0x1000;
    // The four-byte magic precedes the header and isn't counted in dwSize. At 64 pixels a side the
    // file is 4 + 124 + 16384 = 16512 bytes.
    std::vector<BYTE> file(4 + sizeof header);
    std::memcpy(file.data(), "DDS ", 4);
    std::memcpy(file.data() + 4, &header, sizeof header);
    file.reserve(file.size() + argb.size() * 4);
    // Rows top down, each pixel blue, green, red and an opaque alpha byte.
    for (const std::uint32_t pixel : argb) {
        // Low byte first, to match the masks above: 0x00112233 is stored as 33 22 11 FF, whatever
        // alpha came in.
        file.push_back(static_cast<BYTE>(pixel));
        file.push_back(static_cast<BYTE>(pixel >> 8));
        file.push_back(static_cast<BYTE>(pixel >> 16));
        file.push_back(0xFF);
    }
    return file;
}

} // namespace engine::golfer
