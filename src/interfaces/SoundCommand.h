#pragma once
// Music and interface sounds through the engine's sound command object, and the kernel's
// sound manager that keeps the sound switch and the music state. Nothing is audible here:
// the sound manager records every request so that the rest of the program and its tests can
// see what was asked.
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/GolfCommand.h"
#include "interfaces/Script.h"

enum MusicState : int {
    MusicState_None = 0,
    MusicState_Menu = 9,
    MusicState_32 = 32,
    MusicState_TeamTour = 33,
    MusicState_File = 100, // a music file chosen by path
};

// Sounds of the interface controls.
enum InterfaceSounds : int {
    InterfaceSound_None = 0,
    InterfaceSound_ListClick = 1,
    InterfaceSound_Highlight = 4,
    InterfaceSound_ButtonClick = 5,
    InterfaceSound_8 = 8,
};

// One request made through a CSoundCommand, as the sound manager recorded it.
struct SoundRequest {
    enum Kind {
        StartMusicState,
        StartMusicFile,
        StopMusic,
        PlayInterface,
        PlayFile,
        FlushAll,
        TurnOn,
        TurnOff,
        SetVolume,
        IncreaseLatency,
        DefaultLatency,
        EndGameMusic,
    };
    Kind What = StartMusicState;
    int Value = 0;       // the music state or interface sound
    std::string Path;    // the file asked for
    bool Flag = false;   // the file play's flag
    float Volume = 0.0f; // the volume asked for
    bool Accepted = false; // false when refused (sound off, bad path, bad volume)
};

class CSoundManager {
public:
    CSoundManager() = default;
    CSoundManager(const CSoundManager&) = default;
    CSoundManager& operator=(const CSoundManager&) = default;

    MusicState GetMusicState() const { return static_cast<MusicState>(m_MusicState); }
    void SetMusicState(MusicState state) { m_MusicState = state; }
    bool AllowCleanup() const { return m_AllowCleanup; }
    void AllowCleanup(bool allow) { m_AllowCleanup = allow; }
    bool SoundEnabled() const { return m_SoundEnabled; }
    void SetSoundEnabled(bool on) { m_SoundEnabled = on; }

    // The music file playing (MusicState_File), empty otherwise.
    const std::string& GetMusicFile() const { return m_MusicFile; }
    void SetMusicFile(const std::string& path) { m_MusicFile = path; }
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume) { m_Volume = volume; }
    int GetLatency() const { return m_Latency; }
    void SetLatency(int latency) { m_Latency = latency; }

    // The requests so far, oldest first; the log keeps the most recent 1000.
    const std::vector<SoundRequest>& GetRequests() const { return m_Requests; }
    void Record(const SoundRequest& request);
    void ClearRequests() { m_Requests.clear(); }

private:
    std::int32_t m_MusicState = MusicState_None;
    bool m_AllowCleanup = true;
    BYTE m_Byte = 0;
    bool m_SoundEnabled = true;
    std::string m_MusicFile;
    float m_Volume = 100.0f;
    int m_Latency = 0;
    std::vector<SoundRequest> m_Requests;
};

class CSoundCommand : public CGolfCommand {
public:
    CSoundCommand();
    CSoundCommand(const CSoundCommand& other) = default;
    CSoundCommand& operator=(const CSoundCommand& other) = default;
    ~CSoundCommand() override {}

    void StartMusic(MusicState state);
    // Plays a music file; only audio files inside the install folder or a music folder of the
    // user are opened (false otherwise).
    bool StartMusic(const char* path);
    void StopMusic();
    bool Play(InterfaceSounds sound);
    // Plays a sound file (narration, voice tips, test sounds); -1 as volume keeps the current one.
    bool Play(const char* path, bool wait, float volume);
    void FlushAllSounds();
    void TurnOn();
    void TurnOff();
    // The volume in percent, 0 to 100.
    bool SetVolume(float volume);
    void IncreaseLatency();
    void SetDefaultLatency();
    int PlayEndGameMusic();

    const SoundResponse& Response() const { return m_Response; }

private:
    CSoundManager* Manager() const;

    SoundResponse m_Response;
    DWORD m_Word = 0;
};
