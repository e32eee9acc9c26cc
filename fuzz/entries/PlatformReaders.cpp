// Readers of the platform layer: registry store, ini profiles, input recordings, movie headers,
// sound files.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "entries/Readers.h"
#include "platform/Files.h"
#include "platform/InputRecord.h"
#include "platform/MoviePlayback.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "platform/Sound.h"
#include "platform/WaveFile.h"

namespace fuzz {

namespace {

// Reads every key and value below key, breadth first (bounded), as the program's readers do.
void ReadRegistryTree(HKEY top) {
    std::vector<HKEY> pending{top};
    std::vector<BYTE> buffer;
    int visited = 0;
    while (!pending.empty()) {
        // Taking from the back makes the vector a stack, so the child opened last is walked next,
        // ahead of its siblings.
        HKEY key = pending.back();
        pending.pop_back();
        for (DWORD i = 0;; ++i) {
            char name[REG_MAX_VALUE_NAME + 1];
            // Both sizes are in-out arguments: the call overwrites nameSize with the length it
            // found, so it is set back to the full buffer on each pass.
            DWORD nameSize = sizeof(name), type = 0, dataSize = 0;
            if (RegEnumValue(key, i, name, &nameSize, nullptr, &type, nullptr, &dataSize) != ERROR_SUCCESS)
                break;
            // The extra zero byte keeps the buffer non-empty even for a value without data, while
            // dataSize still passes the exact size the enumeration reported.
            buffer.assign(dataSize + 1, 0);
            RegQueryValueEx(key, name, nullptr, &type, buffer.data(), &dataSize);
        }
        // visited counts subkeys across the whole walk, not per key, so at most 4096 are
        // enumerated in total. Keys already pending are still popped, have their values read and
        // are closed.
        for (DWORD i = 0; visited < 4096; ++i, ++visited) {
            char name[REG_MAX_KEY_NAME + 1];
            DWORD nameSize = sizeof(name);
            if (RegEnumKeyEx(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            HKEY child = nullptr;
            if (RegOpenKeyEx(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS)
                pending.push_back(child);
        }
        // Children were opened by this walk and are closed here once read; top belongs to the
        // caller and stays open.
        if (key != top)
            RegCloseKey(key);
    }
}

void RegistryStoreAs(const std::string& store, const std::uint8_t* data, std::size_t size) {
    WriteInput(store, data, size);
    platform::ReloadRegistry();
}

} // namespace

void RegistryEntry(const std::uint8_t* data, std::size_t size) {
    RegistryStoreAs("registry-hkcu.txt", data, size);
    ReadRegistryTree(HKEY_CURRENT_USER);
    // A write rewrites the whole store; what was written must read back.
    HKEY key = nullptr;
    const DWORD probe = 0x5EED;
    // The value is set only if the key could be created, and written is true only when both calls
    // succeed, so a refused write is not taken for a lost one.
    bool written = RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Verdanix\\Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr) == ERROR_SUCCESS &&
                   RegSetValueEx(key, "Probe", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&probe), 4) == ERROR_SUCCESS;
    RegCloseKey(key);
    // Reloading between the write and the check makes the read depend on what reached the store,
    // not on what the layer still held.
    platform::ReloadRegistry();
    if (written) {
        // value starts at 0, which differs from the probe, so a read that left it untouched would
        // trap as well.
        DWORD value = 0, valueSize = 4;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Verdanix\\Fuzz", 0, KEY_READ, &key) != ERROR_SUCCESS ||
            RegQueryValueEx(key, "Probe", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &valueSize) !=
                ERROR_SUCCESS ||
            value != probe)
            __builtin_trap(); // a rewrite lost what was just saved
        RegCloseKey(key);
    }
}

std::vector<std::string> RegistrySeeds() {
    std::string home = UseScratchHome();
    // The old store goes first and the reload follows, so the seeds hold just the keys made below.
    std::filesystem::remove(home + "/registry-hkcu.txt");
    platform::ReloadRegistry();
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Verdanix\\Golf\\Settings", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                   &key, nullptr);
    const char text[] = "Casey Vance";
    const DWORD number = 42;
    // These bytes include NUL, both sides of the sign bit (0x7F and 0x80), and a percent sign, tab
    // and line break; the value name below also carries a percent sign and a tab.
    const BYTE blob[] = {0, 1, 0x7F, 0x80, 0xFF, '%', '\t', '\n'};
    RegSetValueEx(key, "Player", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
    RegSetValueEx(key, "Volume", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    RegSetValueEx(key, "Odd %name\twith tab", 0, REG_BINARY, blob, sizeof(blob));
    // A null name sets the key's default value; the size of 1 counts the NUL of the empty string.
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    RegCloseKey(key);
    // This copy is taken before the deep key exists, so the first seed has the Settings values
    // alone and the second has them plus the nested path.
    std::vector<std::string> seeds{ReadBack(platform::RegistryStorePath(HKEY_CURRENT_USER))};
    // One call creates the missing keys on the way down, giving a chain eight levels below
    // Software.
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\a\\b\\c\\d\\e\\f\\g\\h", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                   nullptr);
    RegCloseKey(key);
    seeds.push_back(ReadBack(platform::RegistryStorePath(HKEY_CURRENT_USER)));
    std::filesystem::remove(home + "/registry-hkcu.txt");
    platform::ReloadRegistry();
    return seeds;
}

void IniEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("fuzz.ini", data, size);
    std::vector<char> buffer(64 * 1024);
    // With a null section the call returns the section names, each ended by a NUL, one after the
    // other.
    const DWORD length = GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), DWORD(buffer.size()), file.c_str());
    std::vector<std::string> sections;
    // The step uses the name just added plus its NUL. For "Render" and "Paths", at goes 0, 7, 13
    // and then stops, as 13 is not below length. At most 64 sections are kept.
    for (std::size_t at = 0; at < length && sections.size() < 64; at += sections.back().size() + 1)
        sections.emplace_back(buffer.data() + at);
    std::vector<char> keys(64 * 1024);
    char value[1024];
    for (const std::string& section : sections) {
        // A null key lists the key names of this section in the same NUL-separated form, walked
        // below with its own limit of 64.
        const DWORD keyLength =
            GetPrivateProfileString(section.c_str(), nullptr, "", keys.data(), DWORD(keys.size()), file.c_str());
        int count = 0;
        for (std::size_t at = 0; at < keyLength && count < 64; ++count) {
            const std::string key(keys.data() + at);
            // Each key is read both as text, cut to fit value, and as a number, whatever it holds,
            // so both conversions meet the same input.
            GetPrivateProfileString(section.c_str(), key.c_str(), "", value, sizeof(value), file.c_str());
            GetPrivateProfileInt(section.c_str(), key.c_str(), -1, file.c_str());
            at += key.size() + 1;
        }
    }
    // An edit keeps the rest of the file; what was written reads back.
    const std::string section = sections.empty() ? "Fuzz" : sections.front();
    // A name with a line break or a closing bracket cannot stand in a "[name]" header and read
    // back the same, so the write check is skipped for it.
    if (section.find_first_of("\r\n]") != std::string::npos)
        return;
    // The default of -1 differs from 7, so a key missing after a successful write traps just like
    // a wrong value.
    if (WritePrivateProfileString(section.c_str(), "VxProbe", "7", file.c_str()) &&
        GetPrivateProfileInt(section.c_str(), "VxProbe", -1, file.c_str()) != 7)
        __builtin_trap();
}

std::vector<std::string> IniSeeds() {
    return {
        "[Render]\nVideoMode=3\nBitDepth=32\n\n[Paths]\nData=\"data\\courses\"\n; comment\n",
        "\xEF\xBB\xBF[Setup]\r\nName = Casey \r\nVolume=0x20\r\nOdd line\r\n[Empty]\r\n",
        "[A]\nk=v\r\r\nlast=no break",
    };
}

void ReplayEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("fuzz.rec", data, size);
    // The replay is stopped straight after it starts, so none is left running when the next input
    // comes.
    platform::StartInputReplay(file);
    platform::StopInputReplay();
}

std::vector<std::string> ReplaySeeds() {
    return {
        "verdanix-input 1\n# frame microseconds event values\n0 1000 key 13 down\n0 1200 key 13 up\n1 16000 frame\n"
        "1 17000 char 65\n2 33000 mouse move 100 200 0 0\n2 34000 wait mouse ldown 100 200 1 0\n3 50000 frame\n",
        "verdanix-input 1\n5 90000 activate 0\n5 91000 joy 0 0 0 0 0 0 1 1 65535 1\n6 99000 unplug\n7 100000 close\n",
    };
}

void MovieEntry(const std::uint8_t* data, std::size_t size) {
    const std::string file = WriteInput("fuzz.mov", data, size);
    DWORD length = 0;
    // The result is ignored, since rejecting the file is as good an outcome as finding a length.
    platform::ReadMovieLength(file, length);
}

std::vector<std::string> MovieSeeds() {
    const std::string path = UseScratchHome() + "/seed.mov";
    platform::WriteMovieFile(path, 12000, 640, 480);
    return {ReadBack(path)};
}

void SoundEntry(const std::uint8_t* data, std::size_t size) {
    // The layer's own path: the file read, kept and played (on a fresh layer each time).
    const std::string file = WriteInput("fuzz.wav", data, size);
    platform::sound::Reset();
    const int clip = platform::sound::LoadClip(file);
    // A clip of 0 means nothing was loaded, so there is nothing to play; the next call's opening
    // Reset covers that path.
    if (clip) {
        platform::sound::StartCapture();
        platform::sound::Play(clip, platform::sound::PlayParams{});
        platform::sound::Update();
        platform::sound::Reset();
    }
}

std::vector<std::string> SoundSeeds() {
    std::vector<std::int16_t> tone(400);
    // The tone is a ramp repeating every 50 samples, from -15000 up to 49 * 600 - 15000 = 14400,
    // which stays within 16 bits.
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>((i % 50) * 600 - 15000);
    std::string mono = platform::WaveBytes(tone);
    // The same samples as two channels of 8 bits at another rate, with a chunk to skip.
    std::string stereo = platform::WaveBytes(tone, 11025);
    // Offset 20 is where the format fields start, after the 12-byte RIFF header and the 8-byte
    // chunk header. Two channels of 8 bits take 2 bytes a frame, as one 16-bit sample did, so the
    // data length still fits. The explicit 16 is needed because the literal contains NULs.
    stereo.replace(20, 16, std::string("\x01\x00\x02\x00\x11\x2b\x00\x00\x44\x56\x00\x00\x02\x00\x08\x00", 16));
    // Offset 36 is the end of the 16 format bytes, so the extra chunk lands between the format and
    // the data: 8 bytes of header and 4 of content.
    stereo.insert(36, std::string("LIST\x04\x00\x00\x00INFO", 12));
    return {mono, stereo};
}

} // namespace fuzz
