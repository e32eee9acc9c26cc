// The engine's particle systems over the animation clock: emission rates and lifetimes, the
// template's multipliers, the dynamic actors the manager tosses, drawing and device loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "interfaces/ActorTemplate.h"
#include "interfaces/Animator.h"
#include "interfaces/ParticleEngine.h"
#include "libs/display/DisplayTestSupport.h"
#include "platform/Clock.h"

namespace {

class ParticleSystemsTest : public testing::Test {
protected:
    void SetUp() override { platform::UseVirtualClock(true, 10000); }
    void TearDown() override { platform::UseVirtualClock(false); }

    // Runs one frame of the system after the time has passed.
    static void Step(ParticleEngine& system, std::uint64_t milliseconds) {
        platform::AdvanceClock(milliseconds);
        system.RunFrame(animator::ClockNow());
    }
};

ActorTemplate Template(float gravity, float wind, bool dynamic, DWORD particles = 0, DWORD life = 0) {
    ActorTemplate result;
    result.SetGravityMult(gravity);
    result.SetWindMult(wind);
    result.IsDynamic(dynamic);
    result.GetParticleSystemInfo().Values[0] = particles;
    result.GetParticleSystemInfo().Values[1] = life;
    return result;
}

} // namespace

TEST_F(ParticleSystemsTest, ParticlesLiveOutTheirLifeAndNoneStartWhileTheActorIsHidden) {
    // Four particles of 1000 ms: one starts every 250 ms, so four are always live.
    ActorTemplate smoke = Template(0.0f, 0.0f, false, 4, 1000);
    ParticleSystemActor system(&smoke);
    EXPECT_EQ(system.GetParticleCount(), 4u);
    EXPECT_FLOAT_EQ(system.GetEmissionRate(), 4.0f);
    Step(system, 0);
    EXPECT_EQ(system.GetLiveCount(), 0);  // the first frame only starts the clock
    for (int frame = 1; frame <= 4; ++frame) {
        Step(system, 250);
        EXPECT_EQ(system.GetLiveCount(), frame);
        EXPECT_EQ(system.GetPrimitiveCount(), 2u * static_cast<DWORD>(frame));
    }
    for (int frame = 0; frame < 8; ++frame) {
        Step(system, 250);
        EXPECT_EQ(system.GetLiveCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_LT(system.GetParticle(i).Age, 1000.0f);
    }

    system.SetVisible(false);
    Step(system, 250);
    EXPECT_EQ(system.GetLiveCount(), 3);
    Step(system, 750);  // a long pause moves the particles by 250 ms at most
    EXPECT_EQ(system.GetLiveCount(), 2);
    Step(system, 250);
    EXPECT_EQ(system.GetLiveCount(), 1);
    Step(system, 250);
    EXPECT_EQ(system.GetLiveCount(), 0);
    EXPECT_EQ(system.GetPrimitiveCount(), 0u);
}

TEST_F(ParticleSystemsTest, TheTemplateWeighsTheParticlesAndTheWindCarriesThem) {
    struct Case {
        float Gravity;
        float Wind;
        bool Rises;
        bool Drifts;
    };
    for (const Case& c : {Case{0.0f, 0.0f, true, false}, Case{0.0f, 1.0f, true, true}, Case{3.0f, 0.0f, false, false}}) {
        ActorTemplate kind = Template(c.Gravity, c.Wind, false, 1, 5000);
        ParticleSystemActor system(&kind);
        system.SetPosition(10.0f, 2.0f, -4.0f);
        system.SetWind(CVector3(0.0f, 0.0f, 6.0f));
        Step(system, 0);
        // One particle of 5 s: it starts within 5 s, at the actor.
        for (int frame = 0; frame < 40 && system.GetLiveCount() == 0; ++frame)
            Step(system, 250);
        ASSERT_EQ(system.GetLiveCount(), 1);
        const ParticleS start = system.GetParticle(0);
        EXPECT_EQ(start.Start.x, 10.0f);
        EXPECT_EQ(start.Start.y, 2.0f);
        for (int frame = 0; frame < 4; ++frame)
            Step(system, 100);
        const ParticleS& now = system.GetParticle(0);
        EXPECT_EQ(now.Position.y > start.Position.y, c.Rises) << c.Gravity;
        // Without gravity it keeps its speed.
        if (c.Gravity == 0.0f) {
            EXPECT_NEAR(now.Position.y - start.Position.y, start.Velocity.y * 0.4f, 1e-4f);
        }
        EXPECT_EQ(now.Position.z - start.Position.z > start.Velocity.z * 0.4f + 0.1f, c.Drifts) << c.Wind;
    }
}

TEST_F(ParticleSystemsTest, SprinklerDropsFallBackToTheHeadAndTheHeadTurns) {
    Sprinkler sprinkler;
    sprinkler.Move(APosition(5.0f, 1.0f, 5.0f));
    sprinkler.SetupParticles(10);
    EXPECT_FLOAT_EQ(sprinkler.GetEmissionRate(), 4.0f);
    Step(sprinkler, 0);
    int most = 0;
    float heading = sprinkler.GetHeading();
    for (int frame = 0; frame < 60; ++frame) {
        Step(sprinkler, 50);
        most = std::max(most, sprinkler.GetLiveCount());
        EXPECT_EQ(sprinkler.GetPrimitiveCount(), 2u * static_cast<DWORD>(sprinkler.GetLiveCount()));
        for (int i = 0; i < 10; ++i) {
            if (sprinkler.GetParticle(i).Live) {
                EXPECT_GE(sprinkler.GetParticle(i).Position.y, 1.0f);
            }
        }
    }
    // A drop is in the air for about a second, so about four fly at once, never all ten.
    EXPECT_GE(most, 3);
    EXPECT_LE(most, 6);
    EXPECT_NE(sprinkler.GetHeading(), heading);

    // A hidden sprinkler starts no drops.
    sprinkler.Hide();
    for (int frame = 0; frame < 40; ++frame)
        Step(sprinkler, 50);
    EXPECT_EQ(sprinkler.GetLiveCount(), 0);
}

TEST_F(ParticleSystemsTest, DynamicActorsAreTossedInTurnAndComeToRestWhereTheyStarted) {
    ActorTemplate leaves = Template(1.0f, 0.0f, true);
    ActorTemplate floaty = Template(0.5f, 1.0f, true);
    ActorTemplate rock = Template(1.0f, 0.0f, false);
    Actor first(&leaves), second(&floaty), still(&rock), extra(&leaves);
    first.SetPosition(0.0f, 3.0f, 0.0f);
    second.SetPosition(20.0f, 1.0f, 0.0f);

    DynamicCourseLifeManager manager;
    manager.SetupParticles(2);
    manager.SetWind(CVector3(4.0f, 0.0f, 0.0f));
    EXPECT_FALSE(manager.AddActor(&still));  // not dynamic
    EXPECT_FALSE(manager.AddActor(nullptr));
    EXPECT_TRUE(manager.AddActor(&first));
    EXPECT_FALSE(manager.AddActor(&first));
    EXPECT_TRUE(manager.AddActor(&second));
    EXPECT_FALSE(manager.AddActor(&extra));  // no place left

    // Without an interval nothing is tossed.
    Step(manager, 0);
    Step(manager, 250);
    Step(manager, 250);
    EXPECT_EQ(manager.GetLiveCount(), 0);

    // One toss every 400 ms (eight frames of 50 ms), each for at most 5 s.
    manager.SetEmissionTime(400, 5000);
    float highest = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        Step(manager, 50);
        highest = std::max(highest, first.GetPosition().y);
    }
    EXPECT_EQ(manager.GetLiveCount(), 1);
    EXPECT_EQ(second.GetPosition().y, 1.0f);
    for (int frame = 0; frame < 12; ++frame) {  // the second goes up at the next toss
        Step(manager, 50);
        highest = std::max(highest, first.GetPosition().y);
    }
    EXPECT_GT(highest, 3.1f);
    // The first has landed back at its height, where its wind multiplier (0) kept it; the
    // lighter second one is still in the air and drifts with the wind.
    EXPECT_EQ(first.GetPosition().y, 3.0f);
    EXPECT_EQ(first.GetPosition().x, 0.0f);
    EXPECT_GT(second.GetPosition().y, 1.0f);
    EXPECT_GT(second.GetPosition().x, 20.0f);
    manager.SetEmissionTime(0, 5000);
    for (int frame = 0; frame < 20; ++frame)
        Step(manager, 50);
    EXPECT_EQ(manager.GetLiveCount(), 0);
    EXPECT_EQ(first.GetPosition().y, 3.0f);
    EXPECT_EQ(second.GetPosition().y, 1.0f);

    // An actor taken away is no longer tossed; the other one is.
    EXPECT_TRUE(manager.RemoveActor(&first));
    EXPECT_FALSE(manager.RemoveActor(&first));
    EXPECT_EQ(manager.GetActor(0), nullptr);
    manager.SetEmissionTime(400, 5000);
    bool secondMoved = false;
    for (int frame = 0; frame < 20; ++frame) {
        Step(manager, 50);
        EXPECT_EQ(first.GetPosition().y, 3.0f);
        secondMoved = secondMoved || second.GetPosition().y != 1.0f;
    }
    EXPECT_TRUE(secondMoved);
}

namespace {

class ParticleDrawTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        platform::UseVirtualClock(true, 10000);
    }
    void TearDown() override {
        platform::UseVirtualClock(false);
        DisplayTest::TearDown();
    }
};

int PrimitivesDrawn() {
    int count = 0;
    for (const CDrawRecord& record : gpRenderer->GetDrawRecords())
        if (record.Kind == DrawKind::Primitive)
            count += static_cast<int>(record.PrimitiveCount);
    return count;
}

} // namespace

TEST_F(ParticleDrawTest, LiveQuadsAreDrawnAndMadeAgainAfterTheDeviceIsLost) {
    ASSERT_NE(gpRenderer, nullptr);
    SprinklerMist mist;
    mist.Move(APosition(0.0f, 0.0f, 0.0f));
    mist.SetupParticles(6);
    mist.RunFrame(animator::ClockNow());
    for (int frame = 0; frame < 4; ++frame) {
        platform::AdvanceClock(250);
        mist.RunFrame(animator::ClockNow());
    }
    ASSERT_EQ(mist.GetLiveCount(), 4);
    // The first quad surrounds the first particle.
    ParticleVertexS corner{};
    std::memcpy(&corner, mist.GetVertices().data(), sizeof(corner));
    EXPECT_FLOAT_EQ(corner.z, mist.GetParticle(0).Position.z);
    EXPECT_LT(corner.x, mist.GetParticle(0).Position.x);

    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    static_cast<AnimFrame&>(mist).Draw(nullptr);
    EXPECT_EQ(PrimitivesDrawn(), 8);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);

    Display().LoseDevice();
    EXPECT_TRUE(Display().IsDeviceReady());
    EXPECT_EQ(mist.GetVertices().size(), 6u * ParticleEngine::VerticesPerParticle * sizeof(ParticleVertexS));
    std::memcpy(&corner, mist.GetVertices().data(), sizeof(corner));
    EXPECT_FLOAT_EQ(corner.z, mist.GetParticle(0).Position.z);
    // Given up and not yet made again: nothing is drawn.
    mist.InvalidateDeviceObjects();
    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    const int before = PrimitivesDrawn();
    static_cast<AnimFrame&>(mist).Draw(nullptr);
    EXPECT_EQ(PrimitivesDrawn(), before);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
}
