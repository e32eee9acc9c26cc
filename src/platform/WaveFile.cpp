/*
 * Converts WAVE file bytes to mono 16-bit samples at the mixing rate, and writes such samples out
 * as a WAVE file. ReadWave first walks the chunks to find the format and the data, checks them,
 * and only then decodes, by plain copy or by resampling. A failed read returns false with the clip
 * left empty. WriteWave saves what WaveBytes builds in memory.
 */
#include "platform/WaveFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

// Assembles the bytes lowest first, so neither the machine's byte order nor the pointer's
// alignment matters. Each byte is widened before the shift, as a top byte of 0x80 or more would
// not fit a signed int.
std::uint32_t WaveU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t WaveU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Returns false in every case so that a check can report and leave in one statement; error may be
// null.
bool WaveFail(std::string* error, const char* why) {
    if (error)
        *error = why;
    return false;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

} // namespace

bool ReadWave(const std::uint8_t* data, std::size_t size, SoundClip& clip, std::string* error, double maxSeconds) {
    clip.Samples.clear();
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return WaveFail(error, "not a RIFF WAVE file");
    std::size_t at = 12;
    bool haveFormat = false;
    std::uint16_t channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;
    // A chunk header needs 8 bytes, and fewer left over at the end are ignored. The test also
    // keeps the subtraction for left from wrapping below zero when the last chunk's padding takes
    // at past the end.
    while (at + 8 <= size) {
        const std::uint32_t length = WaveU32(data + at + 4);
        const std::uint8_t* body = data + at + 8;
        const std::size_t left = size - at - 8;
        if (length > left)
            return WaveFail(error, "a chunk runs past the end of the file");
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            // The fields read below reach up to byte 15 of the body, so 16 bytes must be there.
            if (length < 16)
                return WaveFail(error, "the format chunk is too short");
            if (WaveU16(body) != 1)
                return WaveFail(error, "the samples are not PCM");
            channels = WaveU16(body + 2);
            rate = WaveU32(body + 4);
            bits = WaveU16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            // Only the place is noted, since the format chunk may come after the data. The pointer
            // leads into the caller's bytes, which must stay valid until decoding is done.
            samples = body;
            sampleBytes = length;
        }
        // Chunks start at even offsets, so an odd body is followed by a padding byte: a length of
        // 5 moves on by 14.
        at += 8 + static_cast<std::size_t>(length) + (length & 1);
    }
    if (!haveFormat)
        return WaveFail(error, "no format chunk");
    // These limits also protect the arithmetic below: frameBytes can't be zero, and neither can
    // the resampling step.
    if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 4000 || rate > 96000)
        return WaveFail(error, "an unsupported sample format");
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    // A partial frame at the end is dropped: 10 bytes of 4-byte frames make 2 frames.
    const std::size_t frames = samples ? sampleBytes / frameBytes : 0;
    if (frames == 0)
        return WaveFail(error, "no sound in the file");
    // Gives one frame as the average of its channels on the 16-bit scale. Samples of 8 bits are
    // unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    auto sampleAt = [&](std::size_t frame) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) {
            const std::uint8_t* p = samples + frame * frameBytes + static_cast<std::size_t>(c) * (bits / 8);
            sum += bits == 8 ? (static_cast<int>(p[0]) - 128) * 256 : static_cast<std::int16_t>(WaveU16(p));
        }
        return static_cast<double>(sum) / channels;
    };
    // Sound already in the target form is copied exactly, without passing through floating point.
    // A maxSeconds of zero or less leaves no samples and counts as a failure.
    if (rate == SoundRate && channels == 1 && bits == 16) {
        clip.Samples.resize(std::min(frames, static_cast<std::size_t>(std::max(0.0, maxSeconds) * SoundRate)));
        for (std::size_t i = 0; i < clip.Samples.size(); ++i)
            clip.Samples[i] = static_cast<std::int16_t>(WaveU16(samples + 2 * i));
        if (clip.Samples.empty())
            return WaveFail(error, "no sound in the file");
        return true;
    }
    // Linear resampling to the mixing rate.
    const double step = static_cast<double>(rate) / SoundRate;
    const std::size_t limit = static_cast<std::size_t>(std::max(0.0, maxSeconds) * SoundRate);
    // The added one is the sample at frame 0. With 5 frames and a step of 2, the outputs fall on
    // frames 0, 2 and 4, so 4 / 2 + 1 = 3.
    const std::size_t count = std::min(static_cast<std::size_t>(static_cast<double>(frames - 1) / step) + 1, limit);
    if (count == 0)
        return WaveFail(error, "no sound in the file");
    clip.Samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double where = static_cast<double>(i) * step;
        // Both indexes stop at the last frame, so a position there blends that frame with itself
        // and reads nothing beyond the data.
        const std::size_t a = std::min(static_cast<std::size_t>(where), frames - 1);
        const std::size_t b = std::min(a + 1, frames - 1);
        // The fraction weights the later frame: at position 2.25, frame 2 counts 0.75 and frame 3
        // counts 0.25.
        const double t = where - static_cast<double>(a);
        const double v = sampleAt(a) * (1.0 - t) + sampleAt(b) * t;
        clip.Samples[i] = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
    return true;
}

// Builds a 44-byte header followed by the samples as one channel of 16 bits. The RIFF size leaves
// out its own first 8 bytes: 100 samples make 200 data bytes, a size field of 236 and a file of
// 244.
std::string WaveBytes(const std::vector<std::int16_t>& samples, int rate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, 1);
    PutU32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second and then bytes per frame, both following from one channel of two bytes;
    // they must change together with the channel count or sample width.
    PutU32(out, static_cast<std::uint32_t>(rate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (std::int16_t s : samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

// An existing file at the path is emptied on opening, before the new bytes are written.
bool WriteWave(const std::string& nativePath, const std::vector<std::int16_t>& samples, int rate) {
    std::ofstream file(nativePath, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    const std::string bytes = WaveBytes(samples, rate);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace platform
