#pragma once
// Sound files: RIFF WAVE with PCM samples (8 or 16 bits, mono or stereo). The reader checks
// every size against the bytes present and turns the sound into mono 16-bit samples at the
// mixing rate; the writer makes the files the build generates.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The rate of every sound the mixer plays.
constexpr int SoundRate = 22050;

// Mono samples at SoundRate.
struct SoundClip {
    std::vector<std::int16_t> Samples;
    std::uint32_t Milliseconds() const { return static_cast<std::uint32_t>(Samples.size() * 1000ull / SoundRate); }
};

// False (with the reason) for a file that is not a PCM wave of 8 or 16 bits, 1 or 2 channels,
// 4,000 to 96,000 samples a second, or whose chunks run past its end. An empty sound is refused
// too. At most maxSeconds of sound are kept.
bool ReadWave(const std::uint8_t* data, std::size_t size, SoundClip& clip, std::string* error = nullptr,
              double maxSeconds = 600.0);

// The file of mono 16-bit samples at the rate given; false when it cannot be written.
bool WriteWave(const std::string& nativePath, const std::vector<std::int16_t>& samples, int rate = SoundRate);
// The bytes of such a file.
std::string WaveBytes(const std::vector<std::int16_t>& samples, int rate = SoundRate);

} // namespace platform
