#pragma once
// The platform's sound layer: clips read from wave files, a fixed set of channels that play
// them with a volume, a pan and an optional loop, in groups whose volumes the program sets.
// Time is the platform clock: a channel plays for its clip's length of it, and a pause stops
// that time for every channel. Headless, the layer keeps what plays and can mix it into a
// buffer (tests hear what a player would); with the sdl backend a device plays it as well.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/WaveFile.h"
#include "platform/WinTypes.h"

namespace platform::sound {

enum class Group : int { Interface, Effects, Crowd, Ambient, Commentary, Music, Count };

constexpr int ChannelCount = 32;

// A clip of a file (native path), read once; 0 when the file is missing, empty or not a sound
// we read (the reason in error, the answer kept so the file is not read again).
int LoadClip(const std::string& nativePath, std::string* error = nullptr);
// A clip made from samples (tests); never 0.
int AddClip(const std::string& name, std::vector<std::int16_t> samples);
const SoundClip* GetClip(int clip);

struct PlayParams {
    Group Where = Group::Effects;
    float Volume = 1.0f; // 0 to 1
    float Pan = 0.0f;    // -1 left to 1 right
    bool Loop = false;
    DWORD DelayMs = 0; // starts this much later (paused time does not count)
};

// A channel playing the clip, 0 when the clip is unknown or the layer is paused. With every
// channel busy, the one that has played longest without looping makes way.
int Play(int clip, const PlayParams& params);
// Stops a channel, at once or fading out over fadeMs.
void Stop(int channel, DWORD fadeMs = 0);
void StopGroup(Group group, DWORD fadeMs = 0);
void StopAll();
void SetChannelVolume(int channel, float volume);
// True from the call to Play until the clip ends (a looping clip until stopped), counting a
// delayed start as playing.
bool IsPlaying(int channel);

// Group volumes, 0 to 1 (1 at start); they apply to what plays at once.
void SetGroupVolume(Group group, float volume);
float GetGroupVolume(Group group);

// While paused nothing is heard and no time passes for the channels; new plays are refused.
void SetPaused(bool paused);
bool IsPaused();

// Brings the channels up to the platform clock: ends finished clips, starts delayed ones and
// mixes into the capture buffer when it is on. Queries and changes call it first.
void Update();

// What the layer has started, oldest first (the most recent 1000), for tests and logs.
struct PlayRecord {
    int Channel = 0;
    int Clip = 0;
    std::string Name; // the clip's file name with its folder's, or its given name
    Group Where = Group::Effects;
    DWORD StartTick = 0; // when it starts to be heard
    DWORD Milliseconds = 0;
    bool Loop = false;
    float Volume = 1.0f;
    float Pan = 0.0f;
};
const std::vector<PlayRecord>& Started();

// The mix of what is heard from now on, stereo 16-bit samples interleaved at SoundRate; the
// sample pair i is heard i / SoundRate seconds after CaptureStartTick.
void StartCapture();
void StopCapture();
const std::vector<std::int16_t>& Captured();
DWORD CaptureStartTick();
// The loudest sample (absolute, either side) of the capture from one tick to another.
int CapturedPeak(DWORD fromTick, DWORD toTick);
// The root mean square of the capture from one tick to another (0 to 32767).
double CapturedRms(DWORD fromTick, DWORD toTick);

// A device that plays what the layer starts: the sdl backend's library puts one in place.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void Start(int slot, const SoundClip& clip, float volume, float pan, bool loop) = 0;
    virtual void Stop(int slot, DWORD fadeMs) = 0;
    virtual void SetVolume(int slot, float volume) = 0;
    virtual void Pause(bool paused) = 0;
};
// The maker of the device, asked once when the sdl backend is in use (static storage).
using SoundOutputMaker = std::unique_ptr<SoundOutput> (*)();
void SetSoundOutputMaker(SoundOutputMaker maker);
// Puts a device in place, or none (null).
void SetSoundOutput(std::unique_ptr<SoundOutput> output);

// Stops everything, forgets the clips, the record and the capture, volumes back to 1 (tests).
void Reset();

} // namespace platform::sound
