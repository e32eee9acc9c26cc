// On-screen notices: the engine owns every notice the program creates, shows them one at a
// time for their display time on the platform clock, and frees them.
#include <gtest/gtest.h>

#include "interfaces/GolfKernel.h"
#include "interfaces/RemoteMessage.h"
#include "platform/Clock.h"

namespace {

class Notices : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UseVirtualClock(true, 1000);
        RemoteMessage::Flush(0);
    }
    void TearDown() override {
        RemoteMessage::Flush(0);
        platform::UseVirtualClock(false);
    }
};

} // namespace

TEST_F(Notices, ShowOneAtATimeAndFreeThemselves) {
    new RemoteMessage("first", false, 0);
    new RemoteMessage("second", false, 0);
    ASSERT_EQ(RemoteMessage::Count(), 2u);
    EXPECT_EQ(RemoteMessage::Get(0)->GetText(), "first");
    EXPECT_FALSE(RemoteMessage::Get(0)->IsShown());

    RemoteMessage::UpdateMessages(true);
    EXPECT_TRUE(RemoteMessage::Get(0)->IsShown());
    EXPECT_FALSE(RemoteMessage::Get(1)->IsShown());

    platform::AdvanceClock(RemoteMessage::DisplayMilliseconds - 1);
    RemoteMessage::UpdateMessages(true);
    ASSERT_EQ(RemoteMessage::Count(), 2u);

    platform::AdvanceClock(1);
    RemoteMessage::UpdateMessages(true);
    ASSERT_EQ(RemoteMessage::Count(), 1u);
    EXPECT_EQ(RemoteMessage::Get(0)->GetText(), "second");
    EXPECT_TRUE(RemoteMessage::Get(0)->IsShown());

    RemoteMessage::UpdateMessages(false); // not advancing: nothing moves
    platform::AdvanceClock(RemoteMessage::DisplayMilliseconds);
    RemoteMessage::UpdateMessages(false);
    EXPECT_EQ(RemoteMessage::Count(), 1u);
    RemoteMessage::UpdateMessages(true);
    EXPECT_EQ(RemoteMessage::Count(), 0u);
}

TEST_F(Notices, FlushAndTheEndOfTheKernelFreeEveryNotice) {
    for (int i = 0; i < 50; ++i)
        new RemoteMessage("notice", false, 0);
    EXPECT_TRUE(RemoteMessage::Flush(0));
    EXPECT_EQ(RemoteMessage::Count(), 0u);
    EXPECT_FALSE(RemoteMessage::Flush(0));

    {
        CGolfKernel kernel;
        new RemoteMessage("during a round", false, 0);
        new RemoteMessage(nullptr, true, 2);
        EXPECT_EQ(RemoteMessage::Get(1)->GetText(), "");
        kernel.CleanUpSession(nullptr);
        EXPECT_EQ(RemoteMessage::Count(), 0u);
        new RemoteMessage("left at exit", false, 0);
    }
    // The kernel's end freed the last one (the leak checker would see it otherwise).
    EXPECT_EQ(RemoteMessage::Count(), 0u);
}
