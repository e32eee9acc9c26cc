/*
 * Turns game events into calls to the platform's sound code. A text key is looked up in a table
 * read from Sounds.txt on first use; the file found there is loaded as a clip and played in a
 * volume group. Shot sounds, music and the ambient bed use that path, and music can also come
 * straight from a file. One shared state holds the table, the keys already logged and the channels
 * of music and bed, where 0 stands for no channel.
 */
#include "libs/engine/EngineSound.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "interfaces/BallFlight.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/Position.h"
#include "interfaces/SoundCommand.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/EngineFiles.h"
#include "resources/ResourceFolder.h"

namespace engine {

namespace {

struct SoundTableState {
    bool Read = false;
    std::map<std::string, std::string> Files; // key to file under the sound folder
    std::set<std::string> Logged;
    int Bed[3] = {};      // the ambient bed's channels
    float BedVolume[3] = {};
    int Music = 0;
    std::string MusicKey;
};

SoundTableState& Table() {
    static SoundTableState table;
    return table;
}

// Keys are compared in this form, so Sounds\Cup.wav and sounds/cup.wav are the same key. The step
// through unsigned char matters because tolower is undefined for most negative values.
std::string LowerSlashed(std::string text) {
    for (char& c : text)
        c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void ReadSoundTable(SoundTableState& table) {
    // Set before the file is opened, so a missing file is not tried again at each lookup;
    // ResetSoundTable clears it.
    table.Read = true;
    std::ifstream file(GetResourceFolder() + "/Sounds.txt");
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        std::string value = line.substr(tab + 1);
        // Several tabs may separate the columns. A value of blanks only is erased whole, since
        // find_first_not_of gives npos, and its line is skipped. A key listed twice keeps its last
        // file.
        value.erase(0, value.find_first_not_of("\t "));
        if (!value.empty())
            table.Files[LowerSlashed(line.substr(0, tab))] = value;
    }
}

void LogOnce(SoundTableState& table, const std::string& key, const char* why, const std::string& detail) {
    if (!table.Logged.insert(key).second)
        return;
    TypedDebugStrings::GetInstance()->Log(0, "Sound %s: %s%s%s; nothing plays\n", key.c_str(), why,
                                          detail.empty() ? "" : " ", detail.c_str());
}

float Percent(int value) { return static_cast<float>(std::clamp(value, 0, 100)) / 100.0f; }

const char* ClubSound(int club) {
    // The exact clubs are tested before the ranges, so neither range below can claim the driver or
    // the putter.
    if (club == Club_Driver)
        return "driver";
    if (club == Club_Putter)
        return "putter";
    if (club < 5)
        return "wood";
    if (club >= Club_PitchingWedge)
        return "wedge";
    return "iron";
}

const char* SurfaceSound(DWORD lie) {
    // Several flags can be set at once, and the first match wins: a ball in both a hazard and a
    // bunker sounds like water. With none of them set the answer is fairway.
    if (lie & (Lie_InWater | Lie_InHazard))
        return "water";
    if (lie & Lie_InBunker)
        return "sand";
    if (lie & (Lie_OnGreen | Lie_OnFringe))
        return "green";
    if (lie & (Lie_InRough | Lie_InWeedRough))
        return "rough";
    if (lie & Lie_OnTournStructure)
        return "path";
    return "fairway";
}

} // namespace

std::string SoundKeyOfPath(const std::string& path) {
    std::string key = LowerSlashed(path);
    std::string install = LowerSlashed(InstallFolder().string());
    while (!install.empty() && install.back() == '/')
        install.pop_back();
    // The slash is part of the comparison, so with an install folder of /opt/golf a path below
    // /opt/golf2 is not cut here, while /opt/golf/sounds/cup.wav becomes sounds/cup.wav.
    if (!install.empty() && key.compare(0, install.size() + 1, install + "/") == 0)
        key.erase(0, install.size() + 1);
    // A Windows install folder the program wrote ("C:/games/x/...") is not ours to strip: the
    // part from a known top folder on is the key.
    for (const char* top : {"sounds/", "data/"}) {
        // The leading slash makes a whole folder name match: c:/games/x/data/a.wav becomes
        // data/a.wav, but x/mydata/a.wav stays.
        const std::size_t at = key.find(std::string("/") + top);
        if (key.compare(0, std::char_traits<char>::length(top), top) != 0 && at != std::string::npos)
            key.erase(0, at + 1);
    }
    return key;
}

int SoundClipFor(const std::string& rawKey) {
    SoundTableState& table = Table();
    if (!table.Read)
        ReadSoundTable(table);
    const std::string key = LowerSlashed(rawKey);
    const auto found = table.Files.find(key);
    if (found == table.Files.end()) {
        LogOnce(table, key, "no sound in the sound table", "");
        return 0;
    }
    std::string error;
    const int clip = platform::sound::LoadClip(GetSoundFolder() + "/" + found->second, &error);
    if (!clip)
        LogOnce(table, key, "the file is unusable:", found->second + " (" + error + ")");
    return clip;
}

int PlayMapped(const std::string& key, SoundGroup group, float volume, bool loop, DWORD delayMs, float pan) {
    const int clip = SoundClipFor(key);
    if (!clip)
        return 0;
    // Volumes are brought up to date before the sound starts, so a settings change reaches the
    // next sound without a call of its own.
    ApplySoundVolumes();
    platform::sound::PlayParams params;
    params.Where = group;
    params.Volume = volume;
    params.Loop = loop;
    params.DelayMs = delayMs;
    params.Pan = pan;
    return platform::sound::Play(clip, params);
}

int PlayFile(const std::string& path, SoundGroup group, float volume, bool loop) {
    std::filesystem::path file = NativePath(path.c_str());
    if (file.is_relative())
        file = InstallFolder() / file;
    std::string error;
    const int clip = platform::sound::LoadClip(file.string(), &error);
    if (!clip) {
        LogOnce(Table(), SoundKeyOfPath(path), "the file is unusable:", file.string() + " (" + error + ")");
        return 0;
    }
    ApplySoundVolumes();
    platform::sound::PlayParams params;
    params.Where = group;
    params.Volume = volume;
    params.Loop = loop;
    return platform::sound::Play(clip, params);
}

void ResetSoundTable() { Table() = SoundTableState{}; }

void ApplySoundVolumes() {
    using platform::sound::Group;
    using platform::sound::SetGroupVolume;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (!kernel)
        return;
    if (CMachineSettings* machine = kernel->MachineSettings()) {
        SetGroupVolume(Group::Ambient, Percent(machine->AmbientVolume()));
        SetGroupVolume(Group::Effects, Percent(machine->GolferVolume()));
        SetGroupVolume(Group::Crowd, Percent(machine->CrowdVolume()));
        SetGroupVolume(Group::Commentary, Percent(machine->TVAnnounceVolume()));
    }
    if (CSoundManager* manager = kernel->SoundManager()) {
        SetGroupVolume(Group::Music, Percent(static_cast<int>(manager->GetVolume() + 0.5f)));
        platform::sound::SetPaused(!manager->SoundEnabled());
    }
}

// Starts all the sounds of a shot in one call: landing, cup and crowd are played with a delay in
// milliseconds taken from the flight, so nothing has to follow the ball later.
void PlayShotSounds(int club, float directionError, CBallFlight& flight, const Position& rest, bool tournament) {
    const bool putt = club == Club_Putter;
    const bool mishit = !putt && (directionError > 0.12f || directionError < -0.12f);
    if (!putt)
        PlayMapped(std::string("swing:") + ClubSound(club), SoundGroup::Effects, 0.7f);
    PlayMapped(mishit ? std::string("strike:mishit") : std::string("strike:") + ClubSound(club), SoundGroup::Effects);
    // The landing: where the flight first leaves the air.
    const std::vector<BallFIFOEntry>& path = *flight.BallFlightPath();
    for (std::size_t i = 1; !putt && i < path.size(); ++i) {
        // Entry i - 1 is the last one in the air and gives the landing's time. Starting at 1 keeps
        // that index valid, and the break leaves later bounces silent.
        if (path[i - 1].Phase == 0 && path[i].Phase != 0) {
            const BallFIFOEntry& landing = path[i - 1];
            DWORD lie = landing.Lie;
            if (lie == 0)
                lie = path[i].Lie;
            PlayMapped(std::string("land:") + SurfaceSound(lie), SoundGroup::Effects, 1.0f, false,
                       static_cast<DWORD>(std::max(0.0f, landing.Time)));
            break;
        }
    }
    const DWORD end = static_cast<DWORD>(std::max(0.0f, flight.Duration()));
    if (rest.InTheHole())
        PlayMapped("cup", SoundGroup::Effects, 1.0f, false, end);
    if (!tournament)
        return;
    // The hole is tested first, then trouble, then the green; anything else keeps the murmur. With
    // a flight of 6000 ms the cup sounds at 6000 and the crowd answers at 6300.
    const char* answer = "crowd:murmur";
    float volume = 0.6f;
    if (rest.InTheHole()) {
        answer = "crowd:cheer";
        volume = 1.0f;
    } else if (rest.m_LieFlags & (Lie_InWater | Lie_OutOfBounds | Lie_Lost)) {
        answer = "crowd:groan";
        volume = 0.8f;
    } else if (rest.OnGreen()) {
        answer = "crowd:applause";
        volume = putt ? 0.5f : 0.8f;
    }
    PlayMapped(answer, SoundGroup::Crowd, volume, false, end + 300);
}

void StartMusicKey(const std::string& key, bool loop) {
    SoundTableState& table = Table();
    // Repeated calls for the piece that is already playing leave it running instead of starting it
    // over.
    if (table.Music && table.MusicKey == key && platform::sound::IsPlaying(table.Music))
        return;
    // Comes before the assignments, because it clears Music and MusicKey.
    StopMusicChannel(300);
    table.Music = PlayMapped(key, SoundGroup::Music, 1.0f, loop);
    table.MusicKey = key;
}

void StartMusicFile(const std::string& path) {
    SoundTableState& table = Table();
    StopMusicChannel(300);
    table.Music = PlayFile(path, SoundGroup::Music, 1.0f, true);
    table.MusicKey = "file:" + path;
}

void StopMusicChannel(DWORD fadeMs) {
    SoundTableState& table = Table();
    if (table.Music)
        platform::sound::Stop(table.Music, fadeMs);
    table.Music = 0;
    table.MusicKey.clear();
}

void FlushSounds() {
    using platform::sound::Group;
    // Music is left out of the list and plays on. The bed plays in the ambient group, so its
    // channel numbers are dropped along with it.
    for (Group group : {Group::Interface, Group::Effects, Group::Crowd, Group::Ambient, Group::Commentary})
        platform::sound::StopGroup(group, 0);
    for (int& channel : Table().Bed)
        channel = 0;
}

void StartAmbientBed(int timeOfDay, int windSpeed, bool tournament) {
    SoundTableState& table = Table();
    // A running bed is kept as it is: a new time of day or wind speed is heard only once the bed
    // has been stopped.
    if (AmbientBedPlaying())
        return;
    const std::string birds = timeOfDay >= 2 ? "ambient:birds:evening" : "ambient:birds:day";
    const std::string wind = windSpeed >= 3 ? "ambient:wind:strong" : "ambient:wind:light";
    table.BedVolume[0] = 0.8f;
    // A wind speed of 2 gives 0.4 + 0.3 = 0.7, and from 4 on the volume stays at 1.
    table.BedVolume[1] = windSpeed <= 0 ? 0.3f : std::min(1.0f, 0.4f + 0.15f * static_cast<float>(windSpeed));
    table.BedVolume[2] = 0.6f;
    table.Bed[0] = PlayMapped(birds, SoundGroup::Ambient, table.BedVolume[0], true);
    table.Bed[1] = PlayMapped(wind, SoundGroup::Ambient, table.BedVolume[1], true);
    table.Bed[2] = tournament ? PlayMapped("ambient:crowd", SoundGroup::Ambient, table.BedVolume[2], true) : 0;
}

void SetAmbientLevel(int level) {
    SoundTableState& table = Table();
    // Just after a camera change the bed is lower, and comes back over the next few steps.
    const float gain = 0.6f + 0.4f * static_cast<float>(std::clamp(level, 0, 4)) / 4.0f;
    // Worked out from the stored BedVolume, not from the channel's present volume, so repeated
    // calls do not add up. Level 0 gives a gain of 0.6, level 2 gives 0.8 and level 4 gives 1.
    for (int i = 0; i < 3; ++i)
        if (table.Bed[i])
            platform::sound::SetChannelVolume(table.Bed[i], table.BedVolume[i] * gain);
}

void StopAmbientBed() {
    SoundTableState& table = Table();
    for (int& channel : table.Bed) {
        if (channel)
            platform::sound::Stop(channel, 500);
        // Cleared at once, without waiting for the fade, so a new bed can start straight away.
        channel = 0;
    }
}

bool AmbientBedPlaying() {
    const SoundTableState& table = Table();
    return std::any_of(std::begin(table.Bed), std::end(table.Bed),
                       [](int channel) { return channel && platform::sound::IsPlaying(channel); });
}

} // namespace engine
