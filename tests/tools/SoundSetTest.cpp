// The generated sound set: the same bytes each time, each sound within its bounds, and every
// file the sound table names made by the generator or spoken from the speech table.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "platform/WaveFile.h"
#include "soundgen/SoundSet.h"

namespace {

TEST(SoundSetTest, TheSameBytesTwice) {
    for (const soundgen::SoundSpec& spec : soundgen::SoundSpecs())
        EXPECT_EQ(platform::WaveBytes(soundgen::MakeSound(spec.File)), platform::WaveBytes(soundgen::MakeSound(spec.File)))
            << spec.File;
}

TEST(SoundSetTest, EverySoundIsWithinItsLengthAndLoudness) {
    ASSERT_GE(soundgen::SoundSpecs().size(), 30u);
    for (const soundgen::SoundSpec& spec : soundgen::SoundSpecs()) {
        const std::vector<std::int16_t> s = soundgen::MakeSound(spec.File);
        const double seconds = static_cast<double>(s.size()) / soundgen::Rate;
        EXPECT_GE(seconds, spec.MinSeconds) << spec.File;
        EXPECT_LE(seconds, spec.MaxSeconds) << spec.File;
        int peak = 0, clipped = 0;
        double sum = 0.0;
        for (std::int16_t v : s) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            clipped += std::abs(static_cast<int>(v)) >= 32767;
            sum += static_cast<double>(v) * v;
        }
        const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(s.size(), 1)));
        EXPECT_EQ(clipped, 0) << spec.File;
        EXPECT_NEAR(peak, spec.Peak * 32767.0, 2.0) << spec.File << ": peak-normalised";
        // Not a click lost in silence, nor a wall of sound: a sensible crest.
        EXPECT_GT(rms, peak * 0.02) << spec.File;
        EXPECT_LT(rms, peak * 0.6) << spec.File;
        if (spec.Loop) // the loop point joins without a jump
            EXPECT_LT(std::abs(s.front() - s.back()), 3000) << spec.File;
        else // a one-shot starts and ends at rest
            EXPECT_LT(std::abs(s.front()) + std::abs(s.back()), 200) << spec.File;
    }
}

TEST(SoundSetTest, TheTableNamesOnlySoundsTheBuildMakes) {
    std::set<std::string> made;
    for (const soundgen::SoundSpec& spec : soundgen::SoundSpecs())
        made.insert(spec.File);
    std::vector<soundgen::SpeechLine> lines;
    std::string error;
    ASSERT_TRUE(soundgen::ReadSpeechTable(VX_RESOURCES "/Speech.txt", VX_RESOURCES "/Texts.txt", lines, &error)) << error;
    for (const soundgen::SpeechLine& line : lines) {
        EXPECT_TRUE(made.insert(line.File).second) << line.File << " made twice";
        EXPECT_TRUE(line.Voice == "announcer" || line.Voice == "analyst") << line.File;
        EXPECT_FALSE(line.Text.empty()) << line.File;
    }
    EXPECT_STRNE(soundgen::EspeakVoice("announcer"), soundgen::EspeakVoice("analyst"));
    std::ifstream table(VX_RESOURCES "/Sounds.txt");
    std::string row;
    int rows = 0;
    std::set<std::string> keys;
    while (std::getline(table, row)) {
        if (row.empty() || row[0] == '#')
            continue;
        const std::size_t tab = row.find('\t');
        ASSERT_NE(tab, std::string::npos) << row;
        EXPECT_TRUE(keys.insert(row.substr(0, tab)).second) << row << ": a key twice";
        EXPECT_TRUE(made.count(row.substr(tab + 1))) << row;
        ++rows;
    }
    EXPECT_GT(rows, 150);
    // Every introduction of the commentary's texts has its clip.
    for (int id = 25550; id <= 25646; ++id) {
        char key[64];
        std::snprintf(key, sizeof key, "clip:ann_tourney_intro_%02d", id - 25549);
        EXPECT_TRUE(keys.count(key)) << key;
    }
}

TEST(SoundSetTest, ARecordingIsCutAtItsLongPauses) {
    std::vector<std::int16_t> rec;
    const auto words = [&](std::size_t n) { for (std::size_t i = 0; i < n; ++i) rec.push_back(i % 2 ? 3000 : -3000); };
    const auto pause = [&](std::size_t n) { rec.insert(rec.end(), n, 10); };
    pause(100);
    words(2000);
    pause(5000); // a pause inside a line
    words(1000);
    pause(30000);
    words(500);
    pause(30000);
    const auto parts = soundgen::SplitOnSilence(rec, 26000);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_GE(parts[0].size(), 8000u);
    EXPECT_LT(parts[0].size(), 12000u);
}

} // namespace
