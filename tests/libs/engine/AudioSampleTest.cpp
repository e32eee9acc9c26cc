// Audio samples without a sound device: the interface's defaults, and what the engine's
// samples keep and log when they are played.
#include <gtest/gtest.h>

#include "interfaces/AudioSample.h"
#include "interfaces/DirectSound.h"
#include "platform/Clock.h"

namespace {

// A sample that implements only what the interface requires.
class BareSample : public AudioSample {
public:
    // Nothing is ever playing here, and the calls do nothing. GetPlayTime writes through both
    // pointers without a check, so this class must be given two valid ones.
    bool IsPlaying() override { return false; }
    void Play() override {}
    void Stop() override {}
    void Pause(bool) override {}
    void GetPlayTime(DWORD* current, DWORD* total) override { *current = *total = 0; }
    void SetPlayBackRate(float) override {}
};

class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        // Play times come from the platform clock, so it is made virtual and moves only when a
        // test advances it. The event log is shared by all samples and must be emptied for the
        // counts to hold.
        platform::UseVirtualClock(true, 1000);
        ClearAudioEvents();
    }
    // Returns to the real clock so that later tests do not run on a frozen one.
    void TearDown() override { platform::UseVirtualClock(false); }
};

} // namespace

TEST_F(AudioTest, TheInterfaceCreatesNothingAndIgnoresPlacement) {
    BareSample sample;
    char data[4] = {};
    // The interface has two ways to create a sample, from data in memory and by name with a flag.
    // Both report 0, meaning nothing was created, unless a class overrides them.
    EXPECT_EQ(sample.Create(data, sizeof data, "wave"), 0);
    EXPECT_EQ(sample.Create(true, "wave"), 0);
    sample.SetPosition(1, 2, 3);
    sample.SetVolume(0.5f);
    sample.Loop(true);
    sample.SetOrientation(0, 0, 1, 0, 1, 0);
    sample.SetCone(1, 2, 3);
    sample.SetDistances(1, 2);
    EXPECT_TRUE(GetAudioEvents().empty());
}

TEST_F(AudioTest, PlayingIsTimedAndLogged) {
    Sample2D sample;
    sample.Play(); // not created: nothing happens
    EXPECT_FALSE(sample.IsPlaying());
    EXPECT_TRUE(GetAudioEvents().empty());

    char data[16] = {};
    // Data of zero length is refused and leaves no trace in the log, whose first entry below
    // belongs to the creation that follows.
    EXPECT_EQ(sample.Create(data, 0, "empty"), 0);
    ASSERT_EQ(sample.Create(data, sizeof data, "crowd_cheer"), 1);
    sample.Loop(true);
    sample.Play();
    EXPECT_TRUE(sample.IsPlaying());
    platform::AdvanceClock(300);
    sample.Pause(true);
    EXPECT_FALSE(sample.IsPlaying());
    platform::AdvanceClock(1000); // paused time does not count
    sample.Pause(false);
    platform::AdvanceClock(200);
    // The total starts at 99 so that the 0 expected below must have been written by the call.
    DWORD played = 0, total = 99;
    sample.GetPlayTime(&played, &total);
    // Only the time spent playing counts: 300 before the pause plus 200 after it, without the 1000
    // in between.
    EXPECT_EQ(played, 500u);
    EXPECT_EQ(total, 0u);
    sample.Stop();
    EXPECT_FALSE(sample.IsPlaying());
    // Stopping sets the played time back to zero. The total may be left out by passing null.
    sample.GetPlayTime(&played, nullptr);
    EXPECT_EQ(played, 0u);

    const auto& events = GetAudioEvents();
    // Must be an assertion, because the loop indexes a table of exactly six entries by the size of
    // the log.
    ASSERT_EQ(events.size(), 6u);
    // Pause(true) and Pause(false) are logged as two different kinds, Pause and Resume. The
    // ignored Play and the refused Create at the start do not appear.
    const AudioEvent::Kind expected[] = {AudioEvent::Create, AudioEvent::Loop,   AudioEvent::Play,
                                         AudioEvent::Pause,  AudioEvent::Resume, AudioEvent::Stop};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].What, expected[i]) << i;
        EXPECT_EQ(events[i].Name, "crowd_cheer");
        EXPECT_FALSE(events[i].Positioned);
    }
}

TEST_F(AudioTest, PositionedSamplesKeepTheirPlace) {
    Sample3D sample;
    ASSERT_EQ(sample.Create(false, "birds"), 1);
    sample.SetPosition(10, 2, -4);
    sample.SetDistances(5, 1); // out of order: ignored
    sample.SetDistances(5, 50);
    // Volume is limited to 1, so 4 is stored as 1. It is also the last call on this sample, which
    // is why the newest event is checked for it.
    sample.SetVolume(4.0f);
    EXPECT_EQ(sample.GetPosition()[2], -4.0f);
    EXPECT_EQ(sample.GetMinDistance(), 5.0f);
    EXPECT_EQ(sample.GetMaxDistance(), 50.0f);
    EXPECT_EQ(sample.GetState().Volume, 1.0f);
    EXPECT_EQ(GetAudioEvents().back().What, AudioEvent::Volume);
    EXPECT_TRUE(GetAudioEvents().back().Positioned);

    Sample2D flat;
    ASSERT_EQ(flat.Create(false, "menu"), 1);
    // The size is taken after the creation, which adds an event of its own, so an unchanged size
    // shows that SetPosition logged nothing.
    const std::size_t before = GetAudioEvents().size();
    flat.SetPosition(1, 2, 3); // a sample without a place takes none
    EXPECT_EQ(GetAudioEvents().size(), before);
    EXPECT_EQ(flat.Create(false, ""), 0);
}

TEST(DirectSoundWrappers, ReleaseNothing) {
    CDirectXSound sound;
    CDirectSoundBuffer buffer;
    CDirectSound3DBuffer buffer3d;
    CDirectSound3DListener listener;
    CDirectSoundCapture capture;
    CDirectSoundCaptureBuffer captureBuffer;
    CDirectSoundNotify notify;
    CKsPropertySet properties;
    // The list names its element type because the wrappers are of different classes and are
    // released through their common base. None holds a real sound object, so each reports a count
    // of 0.
    for (CDXObject* object : std::initializer_list<CDXObject*>{&sound, &buffer, &buffer3d, &listener, &capture,
                                                               &captureBuffer, &notify, &properties})
        EXPECT_EQ(object->Release(), 0u);
    {
        // Both locks are held at once until the block ends. If the lock were not recursive, the
        // second one would wait for the first forever.
        CDirectSoundLock lock;
        CDirectSoundLock nested; // the lock is recursive on the one thread
    }
}
