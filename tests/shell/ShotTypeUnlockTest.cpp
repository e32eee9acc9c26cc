// The shot-type unlock rules over every shot type: the level each needs, the types that must be
// learned first, and the newbie guide lifting the second rule only.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

#include "interfaces/CareerTypes.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "shell/ShotTypeUnlock.h"

namespace {

// The guide query is a plain function pointer and cannot carry state, so the answer lives in a
// global.
bool gUnlockGuideOn = false;
bool UnlockTestGuide() {
    return gUnlockGuideOn;
}

class ShotTypeUnlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset here because the global outlives a test, and a failed one could leave it on.
        gUnlockGuideOn = false;
        SetShotTypeGuideQuery(&UnlockTestGuide);
    }
    void TearDown() override { SetShotTypeGuideQuery(nullptr); }

    // Mastery is overwritten by each call, but learned types are only added. A test that needs
    // different learned sets takes a fresh CareerPlayer for each.
    void Golfer(int mastery, std::initializer_list<int> learned) {
        m_Golfer.SetAttributeVal(static_cast<AttributeType>(2), mastery);
        for (int type : learned)
            m_Golfer.HasShotType(static_cast<LESSONTYPE>(type), true);
    }

    CareerPlayer m_Golfer;
};

TEST_F(ShotTypeUnlockTest, LevelsOverEveryShotType) {
    // Indexed by shot type. -1 means that no level is needed, and it is also the answer for types
    // outside 0 to 24.
    const int levels[25] = {-1, -1, -1, -1, 5,  11, 18, 8,  14, 52, -1, -1, 30,
                            27, 39, 66, 94, 33, 73, 59, 80, 45, 87, 100, -1};
    for (int type = 0; type <= 24; ++type)
        EXPECT_EQ(ShotTypeUnlockLevel(type), levels[type]) << "type " << type;
    EXPECT_EQ(ShotTypeUnlockLevel(-1), -1);
    EXPECT_EQ(ShotTypeUnlockLevel(25), -1);
}

TEST_F(ShotTypeUnlockTest, LevelReachedAtExactlyTheLevel) {
    struct Case {
        int Type, Mastery;
        bool Reached;
    };
    // The comparison includes the level itself: type 4 needs 5, so 4 fails and 5 passes. Types 10
    // and 0 have level -1 and are reached even at mastery 0.
    const Case cases[] = {{4, 4, false}, {4, 5, true}, {23, 99, false}, {23, 100, true},
                          {9, 51, false}, {9, 52, true}, {10, 0, true},  {0, 0, true}};
    for (const Case& c : cases) {
        Golfer(c.Mastery, {});
        EXPECT_EQ(IsShotTypeLevelReached(c.Type, &m_Golfer), c.Reached) << c.Type << " at " << c.Mastery;
    }
}

// A master who has learned nothing can buy exactly the types without prerequisites.
TEST_F(ShotTypeUnlockTest, MasterWithNothingLearned) {
    // 100 is the highest level in the table, so no type is held back by its level and only
    // prerequisites can refuse one.
    Golfer(100, {});
    const std::set<int> free = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 24};
    for (int type = 0; type <= 24; ++type)
        EXPECT_EQ(IsShotTypeUnlocked(type, &m_Golfer), free.count(type) == 1) << "type " << type;
}

TEST_F(ShotTypeUnlockTest, PrerequisitesByLearnedSet) {
    struct Case {
        int Type;
        std::initializer_list<int> Learned;
        bool Met;
    };
    // Where a type has two prerequisites both must be learned: 16 needs 14 and 5, and either one
    // alone is refused. Types 12 and 24 need none.
    const Case cases[] = {
        {13, {}, false},      {13, {4}, true},      {14, {5}, true},      {16, {14}, false},
        {16, {5}, false},     {16, {14, 5}, true},  {17, {7}, true},      {18, {7}, false},
        {18, {17}, false},    {18, {7, 17}, true},  {19, {6}, true},      {20, {9}, true},
        {21, {8}, true},      {22, {19}, false},    {22, {6, 19}, true},  {23, {20}, false},
        {23, {9, 20}, true},  {12, {}, true},       {24, {}, true},
    };
    for (const Case& c : cases) {
        CareerPlayer golfer;
        for (int type : c.Learned)
            golfer.HasShotType(static_cast<LESSONTYPE>(type), true);
        // At 100 the level rule is met for all types, so both questions below must give the same
        // answer.
        golfer.SetAttributeVal(static_cast<AttributeType>(2), 100);
        EXPECT_EQ(HasShotTypePrerequisites(c.Type, &golfer), c.Met) << "type " << c.Type;
        EXPECT_EQ(IsShotTypeUnlocked(c.Type, &golfer), c.Met) << "type " << c.Type;
    }
}

// While the guide runs only the level counts.
TEST_F(ShotTypeUnlockTest, GuideLiftsPrerequisitesOnly) {
    // 30 is exactly the level of type 12, which is unlocked, while type 17 at 33 is not. Types
    // with level -1 pass the comparison as well.
    Golfer(30, {});
    gUnlockGuideOn = true;
    for (int type = 0; type <= 24; ++type) {
        EXPECT_TRUE(HasShotTypePrerequisites(type, &m_Golfer)) << "type " << type;
        EXPECT_EQ(IsShotTypeUnlocked(type, &m_Golfer), ShotTypeUnlockLevel(type) <= 30) << "type " << type;
    }
    gUnlockGuideOn = false;
    // Type 13 needs level 27, which 30 covers, so what refuses it now is the missing type 4.
    EXPECT_FALSE(IsShotTypeUnlocked(13, &m_Golfer));
}

} // namespace
