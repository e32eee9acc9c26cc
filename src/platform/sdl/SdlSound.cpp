// The sound layer's device under the sdl backend: SDL2_mixer plays each channel of the layer on
// a mixer channel of the same number, at the layer's rate in stereo.
#ifdef VERDANIX_HAVE_SDL_MIXER
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/Sound.h"

namespace platform::sdl {

namespace {

// Brings up SDL audio and the mixer, then turns start, stop, volume and pause requests into mixer
// calls on numbered slots. Open acquires the subsystem before the device and yields null if either
// fails; the destructor releases them in reverse. Start fetches a clip's cached chunk through
// ChunkOf, then sets the slot's panning and volume before playing it.
class CSdlSoundOutput : public sound::SoundOutput {
public:
    static std::unique_ptr<sound::SoundOutput> Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "verdanix: no sound: %s\n", SDL_GetError());
            return nullptr;
        }
        if (Mix_OpenAudio(SoundRate, AUDIO_S16SYS, 2, 1024) != 0) {
            std::fprintf(stderr, "verdanix: no sound: %s\n", Mix_GetError());
            // The subsystem is already up here, and no object exists whose destructor would shut
            // it down.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(sound::ChannelCount);
        return std::unique_ptr<sound::SoundOutput>(new CSdlSoundOutput());
    }

    ~CSdlSoundOutput() override {
        // Channels are halted first because they may still be reading the chunks freed next; the
        // sample vectors outlive this body.
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : m_Chunks)
            Mix_FreeChunk(chunk.Chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Start(int slot, const SoundClip& clip, float volume, float pan, bool loop) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk)
            return;
        // Maps pan -1..1 to an angle of 0..pi/2. Scaling by the square root of 2 and capping keeps
        // the nearer side full: pan 0 gives 255/255, pan 0.5 about 138/255.
        const float angle = (pan + 1.0f) * 0.78539816f;
        const auto side = [](float v) { return static_cast<Uint8>(std::lround(std::fmin(v * 1.41421356f, 1.0f) * 255.0f)); };
        Mix_SetPanning(slot, side(std::cos(angle)), side(std::sin(angle)));
        Mix_Volume(slot, ToMixVolume(volume));
        Mix_PlayChannel(slot, chunk, loop ? -1 : 0);
    }
    void Stop(int slot, DWORD fadeMs) override {
        if (fadeMs)
            Mix_FadeOutChannel(slot, static_cast<int>(fadeMs));
        else
            Mix_HaltChannel(slot);
    }
    void SetVolume(int slot, float volume) override { Mix_Volume(slot, ToMixVolume(volume)); }
    void Pause(bool paused) override {
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

private:
    struct StereoChunk {
        std::vector<std::int16_t> Samples;
        Mix_Chunk* Chunk = nullptr;
    };

    // Clamps before scaling, so 0.5 gives 64 of 128 and 1.5 gives 128.
    static int ToMixVolume(float volume) { return static_cast<int>(std::lround(std::fmin(std::fmax(volume, 0.0f), 1.0f) * MIX_MAX_VOLUME)); }

    // Mono clips become stereo chunks once; the chunk points into samples this object keeps.
    Mix_Chunk* ChunkOf(const SoundClip& clip) {
        // Keyed by address, so a clip must stay in place and unchanged while this object lives.
        StereoChunk& stereo = m_Chunks[&clip];
        if (!stereo.Chunk) {
            stereo.Samples.resize(clip.Samples.size() * 2);
            for (std::size_t i = 0; i < clip.Samples.size(); ++i)
                stereo.Samples[2 * i] = stereo.Samples[2 * i + 1] = clip.Samples[i];
            // The mixer doesn't copy the samples, and the length is in bytes: 100 mono samples
            // make 400. On failure the null stays cached and the next call tries again.
            stereo.Chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(stereo.Samples.data()),
                                             static_cast<Uint32>(stereo.Samples.size() * sizeof(std::int16_t)));
        }
        return stereo.Chunk;
    }

    std::map<const SoundClip*, StereoChunk> m_Chunks;
};

std::unique_ptr<sound::SoundOutput> OpenSdlSound() { return CSdlSoundOutput::Open(); }

// The layer learns of the device before main, in every program that links this library.
[[maybe_unused]] const bool gSdlSoundSet = (sound::SetSoundOutputMaker(&OpenSdlSound), true);

} // namespace

} // namespace platform::sdl
#endif
