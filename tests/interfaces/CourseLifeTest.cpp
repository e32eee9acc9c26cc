// Course life as the program computes it: section types, the float-kept indices of sounds,
// the fixed-point members of actors, template counts and the stack array's copies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "interfaces/CourseLifeManager.h"

TEST(CourseLifeSections, SourceTypeFourMakesASourceTemplate) {
    struct Case {
        SourceTypeE Type;
        CourseLifeIniSectionE Expected;
    };
    for (const Case& c : {Case{SourceType_Area, CourseLifeSection_Source}, Case{SourceType_Gallery, CourseLifeSection_Source},
                          Case{SourceType_Template, CourseLifeSection_SourceTemplate},
                          Case{SourceType_DynamicTree, CourseLifeSection_Source}}) {
        Source source;
        source.SetSourceType(c.Type);
        // The section is computed from the stored type, so the same object class gives two
        // answers. DynamicTreeSource must agree with Source for each of the four types.
        EXPECT_EQ(source.GetSectionType(), c.Expected) << c.Type;
        DynamicTreeSource tree;
        tree.SetSourceType(c.Type);
        EXPECT_EQ(tree.GetSectionType(), c.Expected) << c.Type;
    }
    // The other sections answer by their class, whatever their source type.
    GallerySource gallery;
    gallery.SetSourceType(SourceType_Template);
    EXPECT_EQ(gallery.GetSectionType(), 9);
    WorldSource world;
    world.SetSourceType(SourceType_Template);
    EXPECT_EQ(world.GetSectionType(), 7);
    GolferSource golfer;
    golfer.SetSourceType(SourceType_Template);
    EXPECT_EQ(golfer.GetSectionType(), 8);
    EXPECT_EQ(ActorGeometry().GetSectionType(), 1);
    EXPECT_EQ(ActorSound().GetSectionType(), 2);
    EXPECT_EQ(ActorTexture().GetSectionType(), 3);
    EXPECT_EQ(ActorTemplate().GetSectionType(), 4);
    EXPECT_EQ(ActorMotion().GetSectionType(), 10);
    EXPECT_EQ(ActorFXTechnique().GetSectionType(), 11);
}

TEST(CourseLifeSections, FloatKeptIndicesTruncateTowardZero) {
    ActorSound sound;
    sound.SetActorStartIndex(7);
    sound.SetActorEndIndex(-12);
    EXPECT_EQ(sound.GetActorStartIndex(), 7);
    EXPECT_EQ(sound.GetActorEndIndex(), -12);

    struct Case {
        float Stored;
        int Read;
    };
    // Fractions are dropped toward zero, so -2.9 gives -2 and not -3. The last three values have
    // no int equivalent, and a plain cast of them would be undefined behaviour: 3e9 and -3e9 clamp
    // to the ends of the int range, and NaN gives 0.
    for (const Case& c : {Case{2.9f, 2}, Case{-2.9f, -2}, Case{0.999f, 0}, Case{-0.5f, 0}, Case{3e9f, 2147483647},
                          Case{-3e9f, -2147483647 - 1}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        EXPECT_EQ(TruncateToInt(c.Stored), c.Read) << c.Stored;
    }
    // The largest int is not a float: it is kept as 2^31 and read back clamped.
    sound.SetActorStartIndex(2147483647);
    EXPECT_EQ(sound.GetActorStartIndex(), 2147483647);
}

TEST(CourseLifeSections, SourceCopiesShareTemplatesAndKeepHoleFlags) {
    ActorTemplate walker;
    Source source;
    source.SetName("Fairway 3");
    source.GetActorTemplates().push_back(&walker);
    source.GetActorDensities().push_back(0.5f);
    source.GetHoleFlags().Set(0x5);
    source.SetPosition(1.0f, 2.0f, 3.0f);
    source.SetSourceType(SourceType_Template);

    Source copy(source);
    EXPECT_EQ(copy.GetName(), "Fairway 3");
    ASSERT_EQ(copy.GetActorTemplates().size(), 1u);
    // Copying a source copies the list of pointers, not the templates. The walker lives on the
    // test's stack, so neither source may delete it.
    EXPECT_EQ(copy.GetActorTemplates()[0], &walker);
    EXPECT_EQ(copy.GetHoleFlags().GetMask(0xFFFFFFFFu), 0x5u);
    EXPECT_EQ(copy.GetPosition().z, 3.0f);
    EXPECT_EQ(copy.GetSectionType(), CourseLifeSection_SourceTemplate);

    GolferSource golfer;
    golfer.GetStrokeFlags().Set(0x3);
    golfer.SetStrokeProbability(0.25f);
    GolferSource golferCopy;
    // Assigning to an object that already exists runs the assignment operator, a separate path
    // from the copy constructor used for Source above.
    golferCopy = golfer;
    EXPECT_EQ(golferCopy.GetStrokeFlags().GetMask(0xFFFFFFFFu), 0x3u);
    EXPECT_EQ(golferCopy.GetStrokeProbability(), 0.25f);
}

TEST(CourseLifeSections, OnlyDynamicTreeSourcesClearTheirActors) {
    DynamicTreeSource tree;
    Source& asSource = tree;
    // The call goes through the base reference to prove that the override is reached. A second
    // call leaves the state at 20, so clearing can be repeated.
    asSource.ClearDynamicActors();
    EXPECT_EQ(tree.GetDynamicState(), 20u);
    asSource.ClearDynamicActors();
    EXPECT_EQ(tree.GetDynamicState(), 20u);

    Source plain;
    plain.SetRadius(4.0f);
    const Source before(plain);
    plain.ClearDynamicActors();
    EXPECT_EQ(plain.GetRadius(), 4.0f);
    EXPECT_EQ(plain.GetGroupingCounter(), before.GetGroupingCounter());
}

TEST(CourseLifeActors, ColorPacksAlphaAndIntensity) {
    Actor actor;
    actor.SetAlpha(0x80);
    actor.SetIntensity(0x40);
    // Alpha fills the top byte and intensity is repeated in the three bytes below it: 0x80 and
    // 0x40 give 0x80404040.
    EXPECT_EQ(actor.GetColor(), 0x80404040u);
    actor.SetAlpha(0xFF);
    actor.SetIntensity(0x00);
    EXPECT_EQ(actor.GetColor(), 0xFF000000u);
}

TEST(CourseLifeActors, ShadowCoordinatesAreSixteenBitFixedPoint) {
    struct Case {
        float Value;
        WORD Stored;
    };
    // A coordinate is stored as value * 65536, truncated, with the low 16 bits kept. 0.5 gives
    // 32768; 1.5 gives 98304, which wraps to 32768; 1.0 gives 65536, which wraps to 0; -1/65536
    // gives -1, which wraps to 65535. Whole turns are therefore lost, and huge, infinite or NaN
    // input stores 0.
    for (const Case& c : {Case{0.5f, 32768}, Case{0.25f, 16384}, Case{1.0f, 0}, Case{0.0f, 0},
                          Case{1.5f, 32768}, Case{-0.5f, 32768}, Case{-1.0f / 65536.0f, 65535},
                          Case{0.99999f, 65535}, Case{1e30f, 0}, Case{std::numeric_limits<float>::infinity(), 0},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        Actor actor;
        actor.SetShadowUV(c.Value, 0.25f);
        EXPECT_EQ(actor.GetShadowU(), c.Stored) << c.Value;
        EXPECT_EQ(actor.GetShadowV(), 16384);
    }
}

TEST(CourseLifeActors, PathOrientationIsAnEightBitAngle) {
    struct Case {
        float Angle;
        BYTE Steps;
    };
    // One step is 0.0245436 radians, a full circle divided by 256. The quotient is truncated and
    // wrapped to a byte: 1.0 is 40.7 steps, stored as 40; -1.0 becomes -40, stored as 216; a full
    // turn reaches 256 and wraps to 0.
    for (const Case& c : {Case{1.0f, 40}, Case{0.0f, 0}, Case{6.2831855f, 0}, Case{-0.0245436f, 255},
                          Case{-1.0f, 216}, Case{3.1415927f, 128}, Case{0.02f, 0}, Case{1e20f, 0},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        Actor actor;
        actor.SetPathOrient(c.Angle);
        EXPECT_EQ(actor.GetPathOrientSteps(), c.Steps) << c.Angle;
    }
    Actor actor;
    actor.SetPathOrient(1.0f);
    // Reading back multiplies the whole steps again: 40 * 0.0245436 = 0.981744. The truncated part
    // of a step does not come back.
    EXPECT_FLOAT_EQ(actor.GetPathOrient(), 0.981744f);
    actor.SetPathOrient(-0.0245436f);
    EXPECT_FLOAT_EQ(actor.GetPathOrient(), 255 * 0.0245436f);
}

TEST(CourseLifeActors, GalleryMembershipReadsTheSameFlag) {
    Actor actor;
    GalleryActor spectator;
    EXPECT_FALSE(actor.IsGalleryMember());
    EXPECT_TRUE(spectator.IsGalleryMember());
    for (bool member : {false, true}) {
        actor.SetGalleryMember(member);
        spectator.SetGalleryMember(member);
        // Reading through the Actor part would expose a second flag kept by the gallery class,
        // because the two answers would then differ.
        Actor& asActor = spectator;
        EXPECT_EQ(asActor.IsGalleryMember(), actor.IsGalleryMember());
    }
    EXPECT_EQ(actor.GetParticleSystem(), nullptr);
}

TEST(CourseLifeActors, RenderingPositionIsTheWorldTranslation) {
    Actor actor;
    actor.SetPosition(4.0f, 5.0f, 6.0f);
    // The rendering position is read after Render, which has to cope with null for both arguments
    // here.
    actor.Render(nullptr, nullptr);
    EXPECT_EQ(actor.GetRenderingPosition()->x, 4.0f);
    EXPECT_EQ(actor.GetRenderingPosition()->z, 6.0f);
    actor.IncrementElapsedMinor(30);
    actor.IncrementElapsedMinor(12);
    EXPECT_EQ(actor.GetElapsedMinor(), 42u);
}

TEST(CourseLifeTemplates, InstanceCountLimitsNewActors) {
    ActorTemplate walker;
    walker.SetMaxActors(2);
    EXPECT_TRUE(walker.CanCreateNewActor());
    walker.IncrementInstanceCount();
    walker.IncrementInstanceCount();
    // The limit is inclusive: with a maximum of 2, a second actor may exist but a third is
    // refused. Each decrement frees one place again.
    EXPECT_FALSE(walker.CanCreateNewActor());
    walker.DecrementInstanceCount();
    EXPECT_TRUE(walker.CanCreateNewActor());

    ActorTemplate none;
    EXPECT_EQ(none.GetNumLODs(), 0);
    EXPECT_FALSE(none.HasPath());
    EXPECT_FALSE(none.HasSound());
    EXPECT_FALSE(none.CanCreateNewActor()); // no actors allowed at all
    ActorGeometry lod;
    none.GetGeometries().push_back(&lod);
    // The level count follows the geometry list, so adding to the list through its accessor is
    // enough to change it.
    EXPECT_EQ(none.GetNumLODs(), 1);
}

TEST(CourseLifeTemplates, CopiesHaveTheirOwnPath) {
    ActorTemplate walker;
    walker.SetPath({CVector3(1, 0, 0), CVector3(2, 0, 0)});
    walker.GetTerrainFlags().Set(0x30);
    ActorTemplate copy(walker);
    ASSERT_NE(copy.GetPath(), nullptr);
    // Equal contents in two different arrays: a change to one template's path cannot reach the
    // other's.
    EXPECT_NE(copy.GetPath(), walker.GetPath());
    EXPECT_EQ(copy.GetPathCount(), 2u);
    EXPECT_EQ(copy.GetPath()[1].x, 2.0f);
    EXPECT_EQ(copy.GetTerrainMask(), 0x30u);
    EXPECT_TRUE(copy.HasPath());
}

TEST(CourseLifeStackArray, CopiesOwnTheirBlock) {
    using Small = CStackArray<int, 2>;
    Small array;
    // Five items exceed the two that the array is declared to hold itself, so the copies below
    // have to duplicate a separate block as well.
    for (int i = 0; i < 5; ++i)
        array.Add(i * 10);
    EXPECT_EQ(array.GetCount(), 5);
    EXPECT_EQ(array[4], 40);

    Small copy(array);
    copy[3] = 99;
    EXPECT_EQ(array[3], 30);
    EXPECT_EQ(copy.GetCount(), 5);

    Small assigned;
    assigned.Add(1);
    assigned = array;
    // Self-assignment must keep the items. Freeing the old block before copying from it would
    // destroy the source.
    assigned = assigned;
    EXPECT_EQ(assigned[4], 40);
    // Removal closes the gap, so 10 moves down to index 0 and four items remain. Index 4 is then
    // one past the end, and the last RemoveAt refuses it.
    EXPECT_TRUE(assigned.RemoveAt(0));
    EXPECT_EQ(assigned[0], 10);
    EXPECT_EQ(assigned.GetCount(), 4);
    EXPECT_FALSE(assigned.RemoveAt(4));
}

TEST(CourseLifeStackArray, AnAttachedBlockIsNeverFreedByTheArray) {
    // Declared outside the inner scope so that it outlives both arrays and can still be read after
    // their destructors have run.
    int outside[4] = {};
    {
        CStackArray<int, 2> array;
        array.Add(1);
        array.Add(2);
        array.Add(3); // into a block of the array's own
        // Attaching moves the overflow items into the new block. The first two items stay in the
        // array itself, so item i lies at outside[i - 2]: the third item, 3, lands in outside[0],
        // and the next Add goes to outside[1].
        array.AttachBlock(outside, 4);
        EXPECT_TRUE(array.IsBlockAttached());
        EXPECT_EQ(outside[0], 3);
        array.Add(4);
        EXPECT_EQ(outside[1], 4);

        CStackArray<int, 2> copy(array);
        EXPECT_FALSE(copy.IsBlockAttached()); // the copy owns a block of its own
        copy[2] = 30;
        EXPECT_EQ(outside[0], 3);
    } // neither destructor frees the attached block (the address sanitizer would object)
    EXPECT_EQ(outside[1], 4);
}
