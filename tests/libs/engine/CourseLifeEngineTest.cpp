// Course life in the engine: sections read from the course-life ini file, the manager that
// owns them, the focus player, and sources placing actors.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/CourseLifeManager.h"
#include "interfaces/EffectGroup.h"
#include "interfaces/Profile.h"
#include "platform/Files.h"

namespace {

// Checks course life from ini text to placed actors. The fixture writes ini text to a temporary
// file and opens it as a ProfileC, from which sounds, templates and sources fill themselves by
// section name. Sections find one another through the CourseLifeManager, so a section needs its
// manager, and the sections it names, before it is loaded. The remaining tests build managers,
// sources and actors directly to check focus changes, ownership, grouping and collisions.
class CourseLifeIniTest : public testing::Test {
protected:
    // Has to run before Profile() is used, which gives null until then; a second call replaces the
    // first profile. The path is turned into its Windows form for ProfileC.
    void Write(const std::string& text) {
        const auto path = vxtest::MakeTempDir("courselife") / "courselife.ini";
        vxtest::WriteFile(path, text);
        m_Profile = std::make_unique<ProfileC>(platform::ToWindowsPath(path.string()).c_str());
    }
    ProfileC* Profile() { return m_Profile.get(); }

    std::unique_ptr<ProfileC> m_Profile;
};

} // namespace

TEST_F(CourseLifeIniTest, SoundIndicesReadWithAFractionTruncate) {
    // Truncation goes toward zero: -2.9 gives -2, where rounding down would give -3.
    Write("[Birds]\nActorStartIndex=2.9\nActorEndIndex=-2.9\nVolume=3\nDistLow=40\nDistHigh=10\n"
          "[Crickets]\nActorStartIndex=lots\n");
    ActorSound birds;
    ASSERT_TRUE(birds.InitFromIniFile(Profile(), "Birds"));
    EXPECT_EQ(birds.GetName(), "Birds");
    EXPECT_EQ(birds.GetActorStartIndex(), 2);
    EXPECT_EQ(birds.GetActorEndIndex(), -2);
    EXPECT_EQ(birds.GetVolume(), 1.0f);   // volumes are at most 1
    EXPECT_EQ(birds.GetDistHigh(), 40.0f); // never below the low distance

    ActorSound crickets;
    ASSERT_TRUE(crickets.InitFromIniFile(Profile(), "Crickets"));
    EXPECT_EQ(crickets.GetActorStartIndex(), 0); // not a number: the default

    ActorSound none;
    EXPECT_FALSE(none.InitFromIniFile(nullptr, "Birds"));
    EXPECT_FALSE(none.InitFromIniFile(Profile(), nullptr));
}

TEST_F(CourseLifeIniTest, SourcesFindTheManagersTemplates) {
    Write("[Walker]\nMaxActors=3\nPath=0,0,0, 10,0,0, 10,0\nSound=Steps\n"
          "[Steps]\nVolume=0.5\n"
          "[Fairway]\nPosition=1,2,3\nTemplates=Walker, Ghost, walker\nDensities=2,5\nHoles=1,3,40,x\n"
          "SourceType=4\n"
          "[Followers]\nTemplates=Walker\nStrokes=2\nHoles=18\n");
    CourseLifeManager manager;
    // Steps is added and loaded before Walker, because Walker's Sound=Steps is looked up by name
    // among the manager's sections.
    auto* steps = new ActorSound;
    ASSERT_TRUE(manager.AddSection(steps));
    ASSERT_TRUE(steps->InitFromIniFile(Profile(), "Steps"));
    auto* walker = new ActorTemplate;
    ASSERT_TRUE(manager.AddSection(walker));
    ASSERT_TRUE(walker->InitFromIniFile(Profile(), "Walker"));
    EXPECT_EQ(walker->GetSound(), steps);
    EXPECT_EQ(walker->GetPathCount(), 2u); // the unfinished third point is dropped
    EXPECT_EQ(walker->GetMaxActors(), 3);

    auto* fairway = new Source;
    // Fairway is loaded before it is added, so its manager is set by hand for the template lookup.
    // By the time AddSection files it under the source templates, its SourceType has been read.
    fairway->SetManager(&manager);
    ASSERT_TRUE(fairway->InitFromIniFile(Profile(), "Fairway"));
    ASSERT_TRUE(manager.AddSection(fairway)); // a template source
    EXPECT_EQ(manager.GetSourceTemplates().size(), 1u);
    EXPECT_EQ(fairway->GetPosition().y, 2.0f);
    ASSERT_EQ(fairway->GetActorTemplates().size(), 2u); // "Ghost" is not a template
    EXPECT_EQ(fairway->GetActorTemplates()[1], walker);
    // Densities pair with names by their place in the list: Walker takes 2, the unknown Ghost uses
    // up 5, and the second walker, matched without regard to case, is left with the default of 1.
    EXPECT_EQ(fairway->GetActorDensities()[0], 2.0f);
    EXPECT_EQ(fairway->GetActorDensities()[1], 1.0f); // "walker" had no density left
    // Holes 1 and 3 set bits 0 and 2, and 1 + 4 = 5; hole 40 and the x are dropped.
    EXPECT_EQ(fairway->GetHoleFlags().GetMask(0xFFFFFFFFu), 0x5u);
    EXPECT_TRUE(fairway->FindIfSourceExists(nullptr));
    // Walker is listed twice, yet its limit of 3 counts once. At half, 1.5 is cut to 1.
    EXPECT_EQ(fairway->GetMaxAllowableActors(1.0f), 3);
    EXPECT_EQ(fairway->GetMaxAllowableActors(0.5f), 1);
    EXPECT_EQ(fairway->GetActorTemplate(false, 0.99f), walker);

    auto* followers = new GolferSource;
    ASSERT_TRUE(manager.AddSection(followers));
    ASSERT_TRUE(followers->InitFromIniFile(Profile(), "Followers"));
    EXPECT_EQ(manager.GetGolferSources().size(), 1u);
    // Followers counts here as well as among the golfer sources; Fairway, a template, does not.
    EXPECT_EQ(manager.GetSources().size(), 1u);
    EXPECT_EQ(followers->GetStrokeFlags().GetMask(0xFFFFFFFFu), 0x2u);
    EXPECT_TRUE(followers->FindIfSourceExists(nullptr));
    // The same call now answers no, so existence is worked out from the flags at the time of
    // asking.
    followers->GetStrokeFlags().Set(0);
    EXPECT_FALSE(followers->FindIfSourceExists(nullptr));
    // The manager frees every section it holds (checked by the leak sanitizer).
}

TEST(CourseLifeManagerTest, FocusPlayerChangesUpdateGolferSources) {
    CourseLifeManager manager;
    EXPECT_FALSE(manager.GolferSourcesNeedUpdate());
    manager.SetFocusPlayerID(2);
    EXPECT_EQ(manager.GetFocusPlayerID(), 2);
    EXPECT_TRUE(manager.GolferSourcesNeedUpdate());

    CourseLifeManager other(true);
    EXPECT_TRUE(other.AudioOnly());
    other.SetFocusPlayerID(-1); // the player already in focus at the start
    EXPECT_FALSE(other.GolferSourcesNeedUpdate());
    EXPECT_NE(manager.GetEffectGroup(), nullptr);
    EXPECT_NE(manager.GetGenericEffectGroup(), nullptr);
}

TEST(CourseLifeManagerTest, ActorsAndSectionsBelongToTheManager) {
    CourseLifeManager manager;
    EXPECT_FALSE(manager.AddSection(nullptr));
    EXPECT_FALSE(manager.AddActor(nullptr));
    auto* walker = new ActorTemplate;
    ASSERT_TRUE(manager.AddSection(walker));
    EXPECT_EQ(walker->GetManager(), &manager);
    // Odd actors are gallery members, so index 1 must be one if the manager keeps them in the
    // order added.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(manager.AddActor(i % 2 ? new GalleryActor(walker) : new Actor(walker)));
    EXPECT_EQ(manager.GetActors().GetCount(), 10);
    EXPECT_TRUE(manager.GetActors()[1]->IsGalleryMember());
    auto* technique = new ActorFXTechnique;
    ASSERT_TRUE(manager.AddSection(technique));
    EXPECT_FALSE(technique->InitFromIniFile(nullptr, "x"));
}

TEST(CourseLifeSourcesTest, GroupedActorsStandAroundTheSource) {
    Source source;
    source.SetPosition(100.0f, 5.0f, 100.0f);
    source.SetGroupingRadius(8.0f);
    source.SetMaxGrouping(4);
    EXPECT_EQ(source.GetStartingPosition(false, nullptr).x, 100.0f);
    // Eight places are asked for with a maximum grouping of 4: the counter runs on past it instead
    // of starting over.
    for (int i = 0; i < 8; ++i) {
        CVector3 place;
        ASSERT_TRUE(source.GetGroupPosition(place, nullptr));
        const float dx = place.x - 100.0f, dz = place.z - 100.0f;
        // Compares squares, 8 * 8 = 64, with a little room for float rounding.
        EXPECT_LE(dx * dx + dz * dz, 64.0f + 1e-3f);
        EXPECT_EQ(place.y, 5.0f);
    }
    EXPECT_EQ(source.GetGroupingCounter(), 8u);
    source.SetMaxGrouping(1);
    CVector3 unused;
    EXPECT_FALSE(source.GetGroupPosition(unused, nullptr));
    EXPECT_EQ(source.GetActorTemplate(false, 0.5f), nullptr); // no templates

    Source copy;
    copy.InitFromTemplate(&source);
    EXPECT_TRUE(copy.IsTemplatizedSource());
    EXPECT_EQ(copy.GetGroupingRadius(), 8.0f);
}

TEST(CourseLifeActorsTest, CollisionsReachTheTemplatesRadius) {
    ActorTemplate walker;
    ActorGeometry body;
    // The x of the collision info serves as the radius. A body of 2 and a probe of 1 touch up to a
    // distance of 3, so 2.5 hits and 3.5 misses.
    body.GetCollisionInfo().x = 2.0f;
    walker.GetGeometries().push_back(&body);
    Actor actor(&walker);
    actor.SetPosition(0.0f, 0.0f, 0.0f);

    CollisionInfoS near;
    near.Position = CVector3(2.5f, 0.0f, 0.0f);
    near.Radius = 1.0f;
    actor.DetectObjectCollision(near);
    EXPECT_TRUE(near.Hit);
    EXPECT_EQ(near.Object, &actor);

    CollisionInfoS far;
    far.Position = CVector3(3.5f, 0.0f, 0.0f);
    far.Radius = 1.0f;
    actor.DetectObjectCollision(far);
    EXPECT_FALSE(far.Hit);

    GalleryActor spectator(&walker);
    spectator.SetAlpha(0);
    EXPECT_FALSE(spectator.IsVisible());
    spectator.SetAlpha(10);
    EXPECT_TRUE(spectator.IsVisible());
}
