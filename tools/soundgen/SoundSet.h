#pragma once
// The program's own sounds, synthesised from noise, envelopes, filters and tones: the same
// samples every time. Each sound is peak-normalised to its level and never clips.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int Rate = 22050;

struct SoundSpec {
    const char* File;     // under the sound folder, e.g. "strike/driver.wav"
    float MinSeconds;     // the length it must have
    float MaxSeconds;
    float Peak;           // the peak it is normalised to, of full scale
    bool Loop;            // made to loop without a seam
};

const std::vector<SoundSpec>& SoundSpecs();
// The samples of one sound of the set (empty for a name not in it).
std::vector<std::int16_t> MakeSound(const std::string& file);

// One spoken clip of the speech table.
struct SpeechLine {
    std::string File;  // under the sound folder
    std::string Voice; // "announcer" or "analyst"
    std::string Text;
};
// The speech table's lines, "#id" texts taken from the texts table; false when a table cannot
// be read.
bool ReadSpeechTable(const std::string& speechTable, const std::string& textsTable, std::vector<SpeechLine>& lines,
                     std::string* error);
// The espeak-ng voice of a speaker.
const char* EspeakVoice(const std::string& speaker);
// The parts of a recording separated by at least minSilence samples of near silence.
std::vector<std::vector<std::int16_t>> SplitOnSilence(const std::vector<std::int16_t>& samples, std::size_t minSilence);

} // namespace soundgen
