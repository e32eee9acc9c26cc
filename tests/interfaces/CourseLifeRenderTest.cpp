// The course-life render classes as the program sees them: a particle-system actor reached as
// an actor, and the trivial operations of the dynamic course-life manager.
#include <gtest/gtest.h>

#include "interfaces/ParticleEngine.h"

TEST(ParticleSystemActor, AnswersAsAParticleSystemThroughItsActorPart) {
    ParticleSystemActor system;
    Actor* actor = &system;
    EXPECT_EQ(actor->GetParticleSystem(), &system);
    EXPECT_FALSE(actor->IsGalleryMember());
    EXPECT_EQ(actor->GetParticleSystem()->GetSectionType(), 14);
    ParticleEngine* engine = actor->GetParticleSystem();
    EXPECT_TRUE(engine->IsSorted());

    // A plain actor is no particle system, even when it is in the gallery.
    Actor plain;
    EXPECT_EQ(plain.GetParticleSystem(), nullptr);
    GalleryActor spectator;
    EXPECT_EQ(static_cast<Actor&>(spectator).GetParticleSystem(), nullptr);
    EXPECT_TRUE(static_cast<Actor&>(spectator).IsGalleryMember());
    Sprinkler sprinkler;
    EXPECT_FALSE(static_cast<ParticleEngine&>(sprinkler).IsSorted());

    // The course-life manager deletes its actors as actors.
    Actor* owned = new ParticleSystemActor;
    delete owned;
}

namespace {

// A manager whose frame rectangle the test can place.
class PlacedManager : public DynamicCourseLifeManager {
public:
    void Place(const CRect& rect) { m_DrawnRect = rect; }
};

} // namespace

TEST(DynamicCourseLifeManager, DrawsAndHoldsNothingOfTheDevice) {
    PlacedManager manager;
    manager.Place(CRect(4, 8, 40, 80));
    ParticleEngine& engine = manager;
    EXPECT_EQ(engine.GetVertexSize(), 0u);
    EXPECT_EQ(engine.GetVertexShader(), 0u);
    CDeviceResource& resource = manager;
    EXPECT_EQ(resource.RestoreDeviceObjects(), 0);
    EXPECT_EQ(resource.InvalidateDeviceObjects(), 0);

    AnimFrame& frame = manager;
    CRect& drawn = frame.Draw(nullptr);
    EXPECT_EQ(&drawn, &frame.Draw(nullptr));
    EXPECT_EQ(drawn, CRect(4, 8, 40, 80));
    EXPECT_FALSE(frame.WasDrawn());
}
