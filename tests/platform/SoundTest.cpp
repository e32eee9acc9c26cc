/*
 * Checks the reading and writing of wave files, then the mixing layer. The wave cases build their
 * bytes in memory, good ones and spoiled ones. The mixing cases run on a virtual clock: the
 * fixture starts a capture, a case plays clips and steps time forward, and the assertions read
 * peaks from the captured output by time. The layer's state outlives a test object, so each case
 * starts and ends with a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Sound.h"
#include "platform/WaveFile.h"

namespace {

namespace snd = platform::sound;

// A wave file's bytes with the fields given (44-byte header, then the data as it stands).
std::string WaveOf(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                   const std::string& data, std::uint32_t dataLength) {
    auto u32 = [](std::uint32_t v) { return std::string{char(v & 255), char(v >> 8 & 255), char(v >> 16 & 255), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v & 255), char(v >> 8)}; };
    // The RIFF size counts the 36 header bytes after it plus the data really present; dataLength
    // goes into the data chunk as given, so a case can claim 800 bytes where 8 exist.
    return "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(format) + u16(channels) +
           u32(rate) + u32(rate * channels * bits / 8) + u16(static_cast<std::uint16_t>(channels * bits / 8)) + u16(bits) +
           "data" + u32(dataLength) + data;
}

TEST(WaveFileTest, ReadsWhatItCanAndRefusesTheRest) {
    // Eight bytes make four 16-bit mono samples. In the 8-bit stereo case eight bytes make four
    // frames, and going from 44100 to 22050 leaves two.
    const std::string fourSamples(8, '\x10');
    struct Case {
        const char* What;
        std::string Bytes;
        bool Ok;
        std::size_t Samples;
    } cases[] = {
        {"16-bit mono at the mixing rate", WaveOf(1, 1, 22050, 16, fourSamples, 8), true, 4},
        {"8-bit stereo at twice the rate halves", WaveOf(1, 2, 44100, 8, std::string(8, '\x80'), 8), true, 2},
        {"a data chunk longer than the file", WaveOf(1, 1, 22050, 16, fourSamples, 800), false, 0},
        {"compressed samples", WaveOf(2, 1, 22050, 16, fourSamples, 8), false, 0},
        {"no channels", WaveOf(1, 0, 22050, 16, fourSamples, 8), false, 0},
        {"24-bit samples", WaveOf(1, 1, 22050, 24, fourSamples, 8), false, 0},
        {"an absurd rate", WaveOf(1, 1, 1, 16, fourSamples, 8), false, 0},
        {"no sound", WaveOf(1, 1, 22050, 16, "", 0), false, 0},
        {"not a wave", std::string("ID3\x03 this is no wave file at all.."), false, 0},
        {"empty", std::string(), false, 0},
    };
    for (const Case& c : cases) {
        platform::SoundClip clip;
        std::string error;
        EXPECT_EQ(platform::ReadWave(reinterpret_cast<const std::uint8_t*>(c.Bytes.data()), c.Bytes.size(), clip, &error), c.Ok)
            << c.What;
        // A refused file must leave the clip empty and the error filled; an accepted one leaves
        // the error empty.
        EXPECT_EQ(clip.Samples.size(), c.Samples) << c.What;
        EXPECT_EQ(error.empty(), c.Ok) << c.What;
    }
    // What the writer makes, the reader reads back sample for sample.
    const std::vector<std::int16_t> samples = {0, 32767, -32768, 1234, -5};
    const std::string bytes = platform::WaveBytes(samples);
    platform::SoundClip clip;
    ASSERT_TRUE(platform::ReadWave(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), clip));
    EXPECT_EQ(clip.Samples, samples);
}

// The layer on a virtual clock, capturing what is heard, with a one-second tone of 10000.
class SoundMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Virtual time must be on before the capture starts, as the peaks are looked up by tick
        // from that start.
        platform::UseVirtualClock(true, 1000);
        snd::Reset();
        snd::StartCapture();
        m_Tone = snd::AddClip("tone", std::vector<std::int16_t>(platform::SoundRate, 10000));
    }
    void TearDown() override {
        snd::Reset();
        platform::UseVirtualClock(false);
    }
    // Moves the clock in frames of 16 ms, as the main loop would.
    void Run(DWORD ms) {
        // Goes in whole frames, so the time is rounded up to a multiple of 16: Run(200) moves the
        // clock 208 ms.
        for (DWORD done = 0; done < ms; done += 16) {
            platform::AdvanceClock(16);
            snd::Update();
        }
    }
    int PeakBetween(DWORD from, DWORD to) { return snd::CapturedPeak(snd::CaptureStartTick() + from, snd::CaptureStartTick() + to); }

    int m_Tone = 0;
};

TEST_F(SoundMixTest, VolumesApplyAtOnceAndZeroSilences) {
    snd::PlayParams params;
    params.Where = snd::Group::Effects;
    params.Volume = 0.5f;
    const int channel = snd::Play(m_Tone, params);
    ASSERT_NE(channel, 0);
    Run(304);
    snd::SetGroupVolume(snd::Group::Effects, 0.5f);
    Run(304);
    snd::SetGroupVolume(snd::Group::Effects, 0.0f);
    Run(304);
    // The clip's 10000 times 0.5 is 5000, and the group's 0.5 halves it to 2500. The windows stay
    // clear of the changes at 304 and 608 ms.
    EXPECT_NEAR(PeakBetween(20, 290), 5000, 2);
    EXPECT_NEAR(PeakBetween(320, 590), 2500, 2);
    EXPECT_EQ(PeakBetween(620, 900), 0);
    // Another group is not touched.
    snd::PlayParams ambient;
    ambient.Where = snd::Group::Ambient;
    snd::Play(m_Tone, ambient);
    Run(200);
    EXPECT_NEAR(PeakBetween(930, 1100), 10000, 2);
}

TEST_F(SoundMixTest, APauseStopsTimeForEveryChannelAndRefusesNewSounds) {
    snd::PlayParams looped;
    looped.Loop = true;
    const int bed = snd::Play(m_Tone, looped);
    const int once = snd::Play(m_Tone, snd::PlayParams{});
    Run(496);
    snd::SetPaused(true);
    EXPECT_EQ(snd::Play(m_Tone, snd::PlayParams{}), 0);
    Run(2000);
    EXPECT_TRUE(snd::IsPlaying(once)) << "the clip's time stood still while paused";
    snd::SetPaused(false);
    Run(496);
    // Heard so far: 496 + 496 = 992 ms of the 1000, with the 2000 ms pause not counted; the next
    // 112 pass the end.
    EXPECT_TRUE(snd::IsPlaying(once));
    Run(112);
    EXPECT_FALSE(snd::IsPlaying(once)) << "a second of sound, heard for a second";
    EXPECT_TRUE(snd::IsPlaying(bed));
    EXPECT_EQ(PeakBetween(520, 2480), 0);
    // Two tones of 10000 together come to 20000, which one alone could not reach.
    EXPECT_GT(PeakBetween(0, 480), 15000) << "both heard together before the pause";
}

TEST_F(SoundMixTest, DelaysFadesLoopsAndChannelsMakingWay) {
    snd::PlayParams later;
    later.DelayMs = 500;
    const int delayed = snd::Play(m_Tone, later);
    Run(480);
    EXPECT_EQ(PeakBetween(0, 480), 0);
    EXPECT_TRUE(snd::IsPlaying(delayed));
    Run(320);
    EXPECT_NEAR(PeakBetween(520, 780), 10000, 2);
    snd::Stop(delayed, 200);
    Run(96);
    // The fade runs from 800 to 1000 ms, so this window lies inside it and must be neither full
    // nor silent.
    const int midFade = PeakBetween(830, 880);
    EXPECT_GT(midFade, 1000);
    EXPECT_LT(midFade, 9000);
    Run(160);
    EXPECT_FALSE(snd::IsPlaying(delayed));
    // With every channel busy the oldest plain clip makes way; loops keep theirs.
    snd::PlayParams looped;
    looped.Loop = true;
    const int bed = snd::Play(m_Tone, looped);
    std::vector<int> channels;
    // With the bed playing, this asks for one channel more than there are, so the first plain clip
    // is dropped.
    for (int i = 0; i < snd::ChannelCount; ++i) {
        channels.push_back(snd::Play(m_Tone, snd::PlayParams{}));
        // One millisecond apart, the clips have different start times and it is clear which is the
        // oldest.
        platform::AdvanceClock(1);
    }
    EXPECT_TRUE(snd::IsPlaying(bed));
    EXPECT_FALSE(snd::IsPlaying(channels[0]));
    EXPECT_TRUE(snd::IsPlaying(channels.back()));
    Run(3000);
    EXPECT_TRUE(snd::IsPlaying(bed));
}

} // namespace
