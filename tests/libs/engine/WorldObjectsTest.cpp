// The small objects of the round's world: body updates and bodies, the click meter, the
// terrain grid, the generator, ball flights, the flag, the green's grid and the course check.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "interfaces/BallFlight.h"
#include "interfaces/Body.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/CourseCatalogue.h"
#include "interfaces/CourseChecker.h"
#include "interfaces/GolferBody.h"
#include "interfaces/Random.h"
#include "interfaces/TerrainMesh.h"
#include "interfaces/TriClickMeter.h"
#include "interfaces/WavingFlag.h"
#include "platform/Clock.h"

namespace {

// These tests drive the small world objects straight through their public calls, with no window or
// running round. Tests on the WorldClock fixture run on a virtual clock, which SetUp turns on and
// TearDown turns off again, so time passes in exact milliseconds through AdvanceClock.
// CountingUpdate reports back through counters that the test owns, which shows when a body ends an
// update and when it deletes it. The other tests need no clock and build their objects locally,
// but the ColoredGrid settings are static and outlast the test that sets them.
class WorldClock : public ::testing::Test {
protected:
    void SetUp() override { platform::UseVirtualClock(true, 1000); }
    void TearDown() override { platform::UseVirtualClock(false); }
};

// An update that counts what the body did with it.
class CountingUpdate : public BodyUpdate {
public:
    // The counters are held by reference so that the test can still read them after the body has
    // deleted the update. They must therefore be declared before the update and outlive it.
    CountingUpdate(int& ended, int& deleted, bool preemptable, bool autoDelete)
        : m_Ended(ended), m_Deleted(deleted), m_Preemptable(preemptable), m_AutoDelete(autoDelete) {}
    // Counting in the destructor catches a deletion whoever performs it, the body or a unique_ptr
    // in the test.
    ~CountingUpdate() override { ++m_Deleted; }
    // The 500 ms here is what the idle checks below rely on: still busy at 499 ms, idle at 500.
    GolferStates Update() override { return RunFor(500); }
    void End() override { ++m_Ended; }
    bool AutoDelete() override { return m_AutoDelete; }
    bool IsPreemptable() override { return m_Preemptable; }

private:
    int& m_Ended;
    int& m_Deleted;
    bool m_Preemptable;
    bool m_AutoDelete;
};

} // namespace

TEST(BodyUpdates, EachKindAnswersItsRules) {
    struct Rule {
        const char* Name;
        std::unique_ptr<BodyUpdate> Update;
        bool AutoDelete, Preemptable, Hideable;
    };
    // The flags stand in the order AutoDelete, Preemptable, Hideable. The swings refuse
    // interruption and hiding, while the plain motions allow both; GolferFlushSwingRam alone is
    // not deleted by the body. BodyMotion gets a null body, so these three answers must not depend
    // on one.
    Rule rules[] = {
        {"GolferSwing", std::make_unique<GolferSwing>(), true, false, false},
        {"GolferHumanSwing", std::make_unique<GolferHumanSwing>(), true, false, false},
        {"GolferReplaySwing", std::make_unique<GolferReplaySwing>(), true, false, false},
        {"GolferFlushSwingRam", std::make_unique<GolferFlushSwingRam>(), false, false, false},
        {"BodyRotate", std::make_unique<BodyRotate>(), true, true, true},
        {"GolferImpact", std::make_unique<GolferImpact>(), true, true, true},
        {"BodyMotion", std::make_unique<BodyMotion>(nullptr, 3, false), true, true, true},
        {"BodyMove", std::make_unique<BodyMove>(), true, true, true},
    };
    // Taken by reference because a Rule holds a unique_ptr and cannot be copied.
    for (Rule& rule : rules) {
        EXPECT_EQ(rule.Update->AutoDelete(), rule.AutoDelete) << rule.Name;
        EXPECT_EQ(rule.Update->IsPreemptable(), rule.Preemptable) << rule.Name;
        EXPECT_EQ(rule.Update->IsHideable(), rule.Hideable) << rule.Name;
    }
    BodyFrame frame;
    EXPECT_TRUE(frame.IsGolfer());
}

TEST_F(WorldClock, BodiesRunOneUpdateAtATimeToItsEnd) {
    int ended = 0, deleted = 0;
    Golfer body;
    EXPECT_TRUE(body.IsIdle());
    // The body takes over this raw pointer because AutoDelete answers true, so the test must not
    // delete it.
    body.SetUpdatable(new CountingUpdate(ended, deleted, false, true), false);
    EXPECT_FALSE(body.IsIdle());

    // A swing that may not be interrupted refuses the next update (which it then deletes)...
    int otherEnded = 0, otherDeleted = 0;
    // The newcomer is itself preemptable, which does not help it: the rule of the running update
    // decides. It is deleted without End, since it never ran.
    body.SetUpdatable(new CountingUpdate(otherEnded, otherDeleted, true, true), false);
    EXPECT_EQ(otherDeleted, 1);
    EXPECT_EQ(otherEnded, 0);
    // ... and ends on its own time.
    platform::AdvanceClock(499);
    EXPECT_FALSE(body.IsIdle());
    // 499 + 1 makes the full 500 ms, so the refused update neither restarted nor lengthened the
    // running one.
    platform::AdvanceClock(1);
    EXPECT_TRUE(body.IsIdle());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(deleted, 1);

    // A motion may be cut short by the next one; an update the body does not own is ended
    // and left to its owner.
    int keptEnded = 0, keptDeleted = 0;
    // AutoDelete is false here, so the unique_ptr stays the owner and the body only borrows the
    // pointer.
    auto kept = std::make_unique<CountingUpdate>(keptEnded, keptDeleted, true, false);
    body.SetUpdatable(kept.get(), false);
    // The new motion takes the place of the kept update at once, which gets exactly one End and no
    // delete.
    body.SetUpdatable(new BodyMotion(&body, 2, false), false);
    EXPECT_EQ(keptEnded, 1);
    EXPECT_EQ(keptDeleted, 0);
    platform::AdvanceClock(2100);
    EXPECT_TRUE(body.IsIdle()) << "motion clips end within their bounded time";

    // Walking takes time by the distance, three seconds at most; WaitForIdle ends it at once.
    const APosition far(360000.0f, 0.0f, 0.0f);
    // The distance is long enough to reach the three-second limit, so the walk is half over at
    // 1500 ms and done at 3000.
    body.MoveGolfer(&far, 1.0f, true, false);
    platform::AdvanceClock(1500);
    EXPECT_FALSE(body.IsIdle());
    // Strict bounds on both sides prove that the golfer is on the way, without fixing how the
    // position is interpolated.
    EXPECT_GT(body.GetPosition()->GetLocation().x, 0.0f);
    EXPECT_LT(body.GetPosition()->GetLocation().x, far.x);
    platform::AdvanceClock(1500);
    EXPECT_TRUE(body.IsIdle());
    EXPECT_EQ(body.GetPosition()->GetLocation(), far);
    const APosition back(0.0f, 0.0f, 0.0f);
    body.MoveGolfer(&back, 0.0f, true, false);
    // The test advances no clock here, yet the golfer must stand at the target afterwards: the
    // walk is completed, not dropped halfway.
    body.WaitForIdle();
    EXPECT_TRUE(body.IsIdle());
    EXPECT_EQ(body.GetPosition()->GetLocation(), back);

    // The caddie's way: a motion handed to the body, which deletes it when it ends.
    body.SetUpdatable(new BodyMotion(&body, 7, false), false);
    body.WaitForIdle();
    EXPECT_TRUE(body.IsIdle());
}

TEST_F(WorldClock, TheClickMeterMeasuresPowerAndDirection) {
    struct MeterCase {
        const char* Name;
        bool TwoClick;
        DWORD PowerAfter;     // ms after the first click (0: no click)
        DWORD DirectionAfter; // ms after the second click (0: no click)
        DWORD WaitAfter;      // ms waited at the end
        // Power rises one percent per 10 ms up to 110 and then falls, so 1300 ms gives 110 - 20 =
        // 90. After the power click the marker falls back at the same rate, and direction is what
        // is left above zero: 80 percent needs 800 ms, so a click at 780 gives 2 and one at 850
        // gives -5.
        float Power, Direction;
        bool MissedPower, MissedDirection;
    } cases[] = {
        {"full and straight", false, 1000, 1000, 0, 100.0f, 0.0f, false, false},
        {"eighty and early", false, 800, 780, 0, 80.0f, 2.0f, false, false},
        {"eighty and late", false, 800, 850, 0, 80.0f, -5.0f, false, false},
        {"past full", false, 1100, 1150, 0, 110.0f, -5.0f, false, false},
        {"on the way back", false, 1300, 900, 0, 90.0f, 0.0f, false, false},
        {"no power click", false, 0, 0, 2300, 0.0f, 0.0f, true, false},
        {"no direction click", false, 600, 0, 800, 60.0f, -15.0f, false, true},
        {"two clicks", true, 700, 0, 0, 70.0f, 0.0f, false, false},
    };
    for (const MeterCase& c : cases) {
        TriClickMeter meter(nullptr, 120.0f, CPoint(0, 0));
        meter.SetToTwoClick(c.TwoClick);
        EXPECT_TRUE(meter.IsIdle()) << c.Name;
        ASSERT_TRUE(meter.Click()) << c.Name;
        EXPECT_FALSE(meter.IsIdle()) << c.Name;
        if (c.PowerAfter) {
            platform::AdvanceClock(c.PowerAfter);
            ASSERT_TRUE(meter.Click()) << c.Name;
            EXPECT_TRUE(meter.IsPowerSet()) << c.Name;
        }
        if (c.DirectionAfter) {
            platform::AdvanceClock(c.DirectionAfter);
            ASSERT_TRUE(meter.Click()) << c.Name;
            EXPECT_TRUE(meter.IsDirectionSet()) << c.Name;
        }
        // Without a power click the marker is back at zero after 2200 ms, so 2300 is past the end.
        // Without a direction click, 60 percent takes 600 ms to zero and 150 more to -15, which
        // 800 ms covers. The other cases wait 0 ms and must be finished already.
        platform::AdvanceClock(c.WaitAfter);
        EXPECT_TRUE(meter.IsFinished()) << c.Name;
        EXPECT_TRUE(meter.IsIdle()) << c.Name;
        EXPECT_NEAR(meter.GetPowerPercent(), c.Power, 1e-3f) << c.Name;
        EXPECT_NEAR(meter.GetDirectionPercent(), c.Direction, 1e-3f) << c.Name;
        EXPECT_EQ(meter.MissedPower(), c.MissedPower) << c.Name;
        EXPECT_EQ(meter.MissedDirection(), c.MissedDirection) << c.Name;
        EXPECT_FALSE(meter.Click()) << c.Name << ": the swing has ended";
    }
}

TEST(ClickMeter, OverrideBodyAndPlacement) {
    const CRect area(0, 0, 640, 480);
    TriClickMeter meter(&area, 100.0f, CPoint(600, -20));
    // The point is the top left corner of a square of side 100. At (600, -20) it would reach x =
    // 700, so it is shifted 60 left and 20 down.
    EXPECT_EQ(meter.GetRect(), CRect(540, 0, 640, 100)); // kept within the area
    meter.MoveInRect(CPoint(30, 40));
    EXPECT_TRUE(meter.PtInRect(CPoint(30, 40)));
    // The right and bottom edges are exclusive: from (30, 40) the last point inside is (129, 139),
    // and x = 130 is already out.
    EXPECT_TRUE(meter.PtInRect(CPoint(129, 139)));
    EXPECT_FALSE(meter.PtInRect(CPoint(130, 40)));
    EXPECT_FALSE(meter.PtInRect(CPoint(29, 40)));

    meter.SetSwingOverride(0.9f, -0.7f);
    // A second override replaces the first in both values.
    meter.SetSwingOverride(0.5f, 0.25f);
    EXPECT_TRUE(meter.HasSwingOverride());
    EXPECT_EQ(meter.GetOverridePower(), 0.5f);
    EXPECT_EQ(meter.GetOverrideDirection(), 0.25f);
    meter.ResetMeter();
    EXPECT_FALSE(meter.HasSwingOverride());
    // A reset clears the override but does not block a later one.
    meter.SetSwingOverride(0.5f, 0.25f);
    EXPECT_TRUE(meter.HasSwingOverride());

    Golfer body;
    meter.SetBody(&body);
    EXPECT_EQ(meter.GetBody(), &body);
}

TEST(TerrainMesh, GridArithmetic) {
    CTerrainMesh mesh;
    // The grid spans 39 units in x with cells of 4, and 79 in z with cells of 8. That is 9.75 and
    // 9.875 cells, and the partial last cell counts, giving 10 by 10.
    mesh.SetupGrid(CVector3(100.0f, 0.0f, -50.0f), CVector3(139.0f, 10.0f, 29.0f), 4, 8);
    EXPECT_EQ(mesh.GetTableWidth(), 10);
    EXPECT_EQ(mesh.GetNumRows(), 10);
    EXPECT_EQ(mesh.Column(101.0f), 0);
    // Cells begin half a unit before the multiple of their size: (103.5 - 100 + 0.5) / 4 = 1.
    // ColumnToWorldX and RowToWorldZ return that same edge, so row 2 starts at -50 + 16 - 0.5 =
    // -34.5.
    EXPECT_EQ(mesh.Column(103.5f), 1);
    EXPECT_EQ(mesh.ColumnToWorldX(1), 103.5f);
    EXPECT_EQ(mesh.Row(-50.0f + 16.0f), 2);
    EXPECT_EQ(mesh.RowToWorldZ(2), -34.5f);
    // Row 2, column 3 of a grid ten cells wide.
    EXPECT_EQ(mesh.TableValue(100.0f + 12.0f, -50.0f + 17.0f), 23);

    // Outside the grid: the nearest cell of the table, never an index outside it.
    EXPECT_EQ(mesh.Column(-1000.0f), 0);
    EXPECT_EQ(mesh.Column(1e9f), 9);
    // NaN fails every ordered comparison, so a plain range clamp could let it through; it has to
    // land in cell 0.
    EXPECT_EQ(mesh.Row(NAN), 0);
    EXPECT_EQ(mesh.TableValue(1e9f, 1e9f), 99);
    EXPECT_EQ(mesh.TableValue(-1e9f, -1e9f), 0);
    // A mesh without SetupGrid has no cells to count, and still answers index 0.
    CTerrainMesh empty;
    EXPECT_EQ(empty.Column(55.0f), 0);
    EXPECT_EQ(empty.TableValue(55.0f, 55.0f), 0);

    // UseTHMap returns the setting it replaces, so the new value shows only in the answer of the
    // next call.
    EXPECT_FALSE(mesh.UseTHMap(false));
    EXPECT_FALSE(mesh.UseTHMap(true));
    EXPECT_TRUE(mesh.UseTHMap(true));
    const CTerrainMesh copy(mesh);
    EXPECT_EQ(copy.TableValue(112.0f, -33.0f), 23);
    EXPECT_EQ(copy.GetMinCoords().x, 100.0f);
    EXPECT_EQ(copy.GetMaxCameraCoords().z, 29.0f);
}

TEST(Random, SeedsRepeatAndPositiveValuesClearTheTopBit) {
    Random a(17), b(17), c(18);
    bool topBitSeen = false, differs = false;
    for (int i = 0; i < 200; ++i) {
        // Copied before the draw, so that GeneratePositive below works from the same state as
        // Generate and the two results can be compared.
        Random copy = a;
        const DWORD value = a.Generate();
        EXPECT_EQ(value, b.Generate());
        differs = differs || value != c.Generate();
        topBitSeen = topBitSeen || (value & 0x80000000u) != 0;
        const LONG positive = copy.GeneratePositive();
        EXPECT_GE(positive, 0);
        EXPECT_EQ(static_cast<DWORD>(positive), value & 0x7FFFFFFFu);
    }
    // Without at least one value with the top bit set, the mask check in the loop would prove
    // nothing.
    EXPECT_TRUE(topBitSeen);
    EXPECT_TRUE(differs);
}

TEST(BallFlights, RecordsPathsAndCollisions) {
    const BallFlightData data;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&data);
    // Comparing raw bytes also covers padding and fields that a check by name would miss.
    for (std::size_t i = 0; i < sizeof(data); ++i)
        EXPECT_EQ(bytes[i], 0) << i;

    CBallFlight flight;
    // An empty flight has last index -1, and PointAt answers a default position instead of reading
    // a point.
    EXPECT_EQ(flight.GetLastValidIndex(), -1);
    EXPECT_EQ(flight.PointAt(100.0f), APosition());
    BallFIFOEntry point;
    point.Time = 0.0f;
    flight.AddPoint(point);
    point.X = 100.0f;
    point.Time = 1000.0f;
    flight.AddPoint(point);
    EXPECT_EQ(flight.GetLastValidIndex(), 1);
    EXPECT_EQ(std::int32_t{flight.FlightData()->PathCount}, 2);
    // 250 ms is a quarter of the way from 0 to 1000, so x is 25. Times past the last point stay at
    // that point.
    EXPECT_EQ(flight.PointAt(250.0f).x, 25.0f);
    EXPECT_EQ(flight.PointAt(5000.0f).x, 100.0f);

    CollisionInfoS info;
    info.From = APosition(0.0f, 0.0f, 0.0f);
    info.To = APosition(100.0f, 0.0f, 0.0f);
    // The path runs along x at z = 0, so the object is 3 units off it, more than the radius of
    // 2.125. Moved to z = 2 it is within reach. The miss comes first, while the flight has no hit
    // recorded.
    info.Where = APosition(50.0f, 0.0f, 3.0f);
    info.Radius = 2.125f;
    EXPECT_FALSE(flight.DetectObjectCollision(info));
    EXPECT_FALSE(flight.BallHadCollision());
    info.Where.z = 2.0f;
    EXPECT_TRUE(flight.DetectObjectCollision(info));
    EXPECT_TRUE(flight.BallHadCollision());
    EXPECT_TRUE(flight.CupCollisions());

    // Handling a collision on a plain collidable object changes nothing.
    WavingFlag2 flag;
    const CollisionInfoS before = info;
    // The qualified name bypasses virtual dispatch, so the base version runs and not one from the
    // flag.
    static_cast<CollidableObjectC&>(flag).CollidableObjectC::HandleObjectCollision(info);
    EXPECT_EQ(info.Hit, before.Hit);
    EXPECT_EQ(info.Where, before.Where);
}

TEST(WavingFlag, PinInTheHoleUnlessTakenOut) {
    WavingFlag2 flag;
    EXPECT_TRUE(flag.IsPinInHole());
    flag.SetPin(APosition(0.0f, 0.0f, 0.0f));
    CollisionInfoS info;
    info.From = APosition(-10.0f, 0.0f, 0.0f);
    info.To = APosition(10.0f, 0.0f, 0.0f);
    info.Radius = 0.84f;
    EXPECT_TRUE(flag.DetectObjectCollision(info));
    // The same segment through the pin's position hits nothing once the pin is out.
    flag.SetPinOut(true);
    EXPECT_FALSE(flag.IsPinInHole());
    EXPECT_FALSE(flag.DetectObjectCollision(info));
    flag.ScaleUpAndDown(11.0f);
    EXPECT_EQ(flag.GetScale(), 11.0f);
    // NaN is ignored and the last valid scale stays.
    flag.ScaleUpAndDown(NAN);
    EXPECT_EQ(flag.GetScale(), 11.0f);
}

TEST(ColoredGrid, ShowsByTheOptionAndTheUsersSwitch) {
    Position green, fairway;
    green.SetAttributes(Lie_OnGreen);
    fairway.SetAttributes(Lie_InFairway);
    // The switch is static, so it is reset first to start from a known state.
    ColoredGrid::ResetToggle();
    ColoredGrid::SetShowState(GridShow_OnGreen);
    ColoredGrid::SetVisible(true, true);
    EXPECT_TRUE(ColoredGrid::IsShown(green));
    EXPECT_FALSE(ColoredGrid::IsShown(fairway));
    EXPECT_FALSE(ColoredGrid::Toggle()); // off now
    EXPECT_FALSE(ColoredGrid::IsShown(green));
    EXPECT_TRUE(ColoredGrid::Toggle()); // on again
    // The switch is on again at this point, so it is the option alone that hides the grid.
    ColoredGrid::SetShowState(GridShow_Never);
    EXPECT_FALSE(ColoredGrid::IsShown(green));
    ColoredGrid::SetShowState(GridShow_Always);
    EXPECT_TRUE(ColoredGrid::IsShown(fairway));
    ColoredGrid::SetGameID(2);
    ColoredGrid::SetPlayerID(3);
    EXPECT_EQ(ColoredGrid::GetGameID(), 2);
    EXPECT_EQ(ColoredGrid::GetPlayerID(), 3);
    ColoredGrid::SetShowState(GridShow_OnGreen);
    // Leaves the grid hidden for whatever runs later in the same process.
    ColoredGrid::SetVisible(false, false);
}

TEST(GolferBody, SexFromTheFlagWord) {
    tagGolferBody body;
    EXPECT_TRUE(body.IsFemale());
    // The extra bits check that the answer comes from testing MaleFlag, not from comparing the
    // whole word.
    body.Flags = tagGolferBody::MaleFlag | 0x3;
    EXPECT_TRUE(body.IsMale());
    EXPECT_FALSE(body.IsFemale());
}

TEST(CourseChecker, ShippedCoursesExistAndMissingFilesDoNot) {
    CCourseCatalogue catalogue;
    // Asserted, because the pointer for course 0 is dereferenced right after.
    ASSERT_GT(catalogue.FindAll(), 0);
    CCourseChecker checker;
    CourseInfoC course = *catalogue.GetCourseInfo(0);
    EXPECT_TRUE(checker.CourseExists(course));
    LibraryInfoC notALibrary;
    // Only the CourseInfoC part is assigned, so the library's own fields keep their defaults: an
    // existing course is not enough to make a library exist.
    static_cast<CourseInfoC&>(notALibrary) = course;
    EXPECT_FALSE(checker.LibraryExists(notALibrary));
    CourseInfoC missing;
    EXPECT_FALSE(checker.CourseExists(missing));
}
