/*
 * Turns sound requests from the game into calls on the engine's audio functions and keeps a log of
 * them. A request goes through CSoundCommand, which finds the manager through the kernel, decides
 * whether to accept the request, updates the shared state (music state and file, volume, latency,
 * on/off) and records the outcome. Refused requests are recorded too, with Accepted false. Without
 * a kernel or manager the commands do nothing. File paths are resolved and checked against a list
 * of folders before they are played, unless the engine's sound table knows them.
 */
#include "interfaces/SoundCommand.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "interfaces/GolfKernel.h"
#include "libs/engine/EngineFiles.h"
#include "libs/engine/EngineSound.h"

namespace {

// Bounds the request log; Record drops the oldest entry to make room for the next.
constexpr std::size_t MaxRecordedRequests = 1000;

// The extension is lowered before comparing, so "SONG.MP3" passes. The unsigned char parameter
// matters because tolower is undefined for negative values.
bool IsAudioFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".mp3" || ext == ".wav" || ext == ".ogg" || ext == ".wma";
}

// Compares whole path components instead of text, so "/home/Music2/a.mp3" is not inside
// "/home/Music". The file must already be resolved by the caller; the folder is resolved here.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
    if (ec || root.empty())
        return false;
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (r->empty())
            continue; // the trailing separator of a folder
        if (f == file.end() || *f != *r)
            return false;
    }
    // Something must remain after the folder's components, so the folder itself does not count as
    // inside.
    return f != file.end();
}

// An audio file that exists inside the install folder or one of the user's music folders.
// Relative paths count from the install folder; links and ".." are resolved first.
bool IsAllowedAudioFile(const char* path) {
    if (!path || !*path)
        return false;
    std::filesystem::path file = engine::NativePath(path);
    if (file.is_relative())
        file = engine::InstallFolder() / file;
    std::error_code ec;
    file = std::filesystem::weakly_canonical(file, ec);
    // The extension is tested on the resolved path, so a link is judged by the name of the file it
    // leads to.
    if (ec || !IsAudioFile(file) || !std::filesystem::is_regular_file(file, ec))
        return false;
    std::vector<std::filesystem::path> folders = {engine::InstallFolder(), engine::UserDataFolder() / "Music"};
    if (const char* music = std::getenv("XDG_MUSIC_DIR"); music && *music)
        folders.emplace_back(music);
    if (const char* home = std::getenv("HOME"); home && *home)
        folders.emplace_back(std::filesystem::path(home) / "Music");
    return std::any_of(folders.begin(), folders.end(), [&](const auto& folder) { return IsInside(file, folder); });
}

} // namespace

void CSoundManager::Record(const SoundRequest& request) {
    if (m_Requests.size() >= MaxRecordedRequests)
        m_Requests.erase(m_Requests.begin());
    m_Requests.push_back(request);
}

CSoundCommand::CSoundCommand() {}

// May return null, so each command tests the result before using it.
CSoundManager* CSoundCommand::Manager() const { return m_Kernel ? m_Kernel->SoundManager() : nullptr; }

// The state is stored and the request accepted even while sound is off; only the playback depends
// on SoundEnabled.
void CSoundCommand::StartMusic(MusicState state) {
    CSoundManager* manager = Manager();
    if (!manager)
        return;
    SoundRequest request;
    request.What = SoundRequest::StartMusicState;
    request.Value = state;
    request.Accepted = true;
    manager->SetMusicState(state);
    // Clears the path of earlier file music, so that it does not linger beside a state that plays
    // no file.
    manager->SetMusicFile("");
    manager->Record(request);
    if (manager->SoundEnabled())
        engine::StartMusicKey("music:" + std::to_string(static_cast<int>(state)), state != MusicState_TeamTour);
}

// A refused path changes neither the music state nor the stored file, and the music already
// playing goes on. A null path is logged as empty and refused.
bool CSoundCommand::StartMusic(const char* path) {
    CSoundManager* manager = Manager();
    if (!manager)
        return false;
    SoundRequest request;
    request.What = SoundRequest::StartMusicFile;
    request.Path = path ? path : "";
    request.Accepted = IsAllowedAudioFile(path);
    if (request.Accepted) {
        manager->SetMusicState(MusicState_File);
        manager->SetMusicFile(request.Path);
        engine::StartMusicFile(request.Path);
    }
    manager->Record(request);
    return request.Accepted;
}

// Resets state and file together, so nothing still reports music as chosen after the stop.
void CSoundCommand::StopMusic() {
    CSoundManager* manager = Manager();
    if (!manager)
        return;
    SoundRequest request;
    request.What = SoundRequest::StopMusic;
    request.Accepted = true;
    manager->SetMusicState(MusicState_None);
    manager->SetMusicFile("");
    manager->Record(request);
    engine::StopMusicChannel(300);
}

// Returns whether the sound was accepted. It is refused while sound is off or when the request is
// InterfaceSound_None.
bool CSoundCommand::Play(InterfaceSounds sound) {
    CSoundManager* manager = Manager();
    if (!manager)
        return false;
    SoundRequest request;
    request.What = SoundRequest::PlayInterface;
    request.Value = sound;
    request.Accepted = manager->SoundEnabled() && sound != InterfaceSound_None;
    manager->Record(request);
    if (request.Accepted)
        engine::PlayMapped("interface:" + std::to_string(static_cast<int>(sound)), engine::SoundGroup::Interface);
    return request.Accepted;
}

// A volume of -1 stands for the current volume; other values must lie in 0 to 100. The wait flag
// is only recorded, so the call does not block on it here.
bool CSoundCommand::Play(const char* path, bool wait, float volume) {
    CSoundManager* manager = Manager();
    if (!manager)
        return false;
    SoundRequest request;
    request.What = SoundRequest::PlayFile;
    request.Path = path ? path : "";
    request.Flag = wait;
    request.Volume = volume;
    // A sound of the table, or an audio file of the install or music folders.
    const bool known = path && *path && engine::SoundClipFor(engine::SoundKeyOfPath(path)) != 0;
    // A NaN volume fails these comparisons and is refused like one out of range.
    request.Accepted = manager->SoundEnabled() && (known || IsAllowedAudioFile(path)) &&
                       (volume == -1.0f || (volume >= 0.0f && volume <= 100.0f));
    manager->Record(request);
    if (request.Accepted) {
        // Voices at the current volume (-1) follow the commentary volume; a level given is heard
        // as it stands (narration brings its own, the options' test sound its slider's).
        const bool current = volume == -1.0f;
        const float level = current ? 1.0f : std::min(volume, 1.0f);
        const engine::SoundGroup group = current ? engine::SoundGroup::Commentary : engine::SoundGroup::Interface;
        if (known)
            engine::PlayMapped(engine::SoundKeyOfPath(path), group, level);
        else
            engine::PlayFile(path, group, level);
    }
    return request.Accepted;
}

void CSoundCommand::FlushAllSounds() {
    if (CSoundManager* manager = Manager()) {
        SoundRequest request;
        request.What = SoundRequest::FlushAll;
        request.Accepted = true;
        manager->Record(request);
        engine::FlushSounds();
    }
}

// The flag is stored before the engine applies the volumes, so that call already runs with the new
// setting.
void CSoundCommand::TurnOn() {
    if (CSoundManager* manager = Manager()) {
        manager->SetSoundEnabled(true);
        SoundRequest request;
        request.What = SoundRequest::TurnOn;
        request.Accepted = true;
        manager->Record(request);
        engine::ApplySoundVolumes();
    }
}

void CSoundCommand::TurnOff() {
    if (CSoundManager* manager = Manager()) {
        manager->SetSoundEnabled(false);
        SoundRequest request;
        request.What = SoundRequest::TurnOff;
        request.Accepted = true;
        manager->Record(request);
        engine::ApplySoundVolumes();
    }
}

// Accepts 0 to 100 inclusive. A refused value, NaN included, leaves the stored volume as it was,
// and the engine then applies the volumes again unchanged.
bool CSoundCommand::SetVolume(float volume) {
    CSoundManager* manager = Manager();
    if (!manager)
        return false;
    SoundRequest request;
    request.What = SoundRequest::SetVolume;
    request.Volume = volume;
    request.Accepted = volume >= 0.0f && volume <= 100.0f;
    if (request.Accepted)
        manager->SetVolume(volume);
    manager->Record(request);
    engine::ApplySoundVolumes();
    return request.Accepted;
}

// Raises the latency one step up to a ceiling of 8, where further calls have no effect. The log
// keeps the value after the step.
void CSoundCommand::IncreaseLatency() {
    if (CSoundManager* manager = Manager()) {
        manager->SetLatency(std::min(manager->GetLatency() + 1, 8));
        SoundRequest request;
        request.What = SoundRequest::IncreaseLatency;
        request.Value = manager->GetLatency();
        request.Accepted = true;
        manager->Record(request);
    }
}

void CSoundCommand::SetDefaultLatency() {
    if (CSoundManager* manager = Manager()) {
        manager->SetLatency(0);
        SoundRequest request;
        request.What = SoundRequest::DefaultLatency;
        request.Accepted = true;
        manager->Record(request);
    }
}

// Returns 1 if the music was accepted and 0 otherwise. Unlike StartMusic, it leaves the manager's
// music state and file alone.
int CSoundCommand::PlayEndGameMusic() {
    CSoundManager* manager = Manager();
    if (!manager)
        return 0;
    SoundRequest request;
    request.What = SoundRequest::EndGameMusic;
    request.Accepted = manager->SoundEnabled();
    manager->Record(request);
    if (request.Accepted)
        engine::StartMusicKey("music:endgame", false);
    return request.Accepted ? 1 : 0;
}
