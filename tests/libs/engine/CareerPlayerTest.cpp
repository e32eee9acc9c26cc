// The career golfer's bookkeeping: purse and winnings, experience, attributes, dates,
// trophies and trophy balls, assets, level changes and the names of its career files.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/ShotAchievements.h"

namespace {

// Turns a plain number into an attribute index without checking it, so the tests can also pass
// indexes outside the valid range, such as -1 or 1000.
AttributeType Attr(int n) {
    return static_cast<AttributeType>(n);
}

// One career golfer for a test to work on. The reference is declared before the pointer because
// members are built in that order and the pointer is taken from the reference. The pointer is only
// borrowed, so it must not be used once the fixture is gone.
struct CareerGolferFixture {
    CareerGolferFixture() : ref(PlayerType_Career), career(dynamic_cast<CareerPlayer*>(ref.GetPlayer())) {}
    PlayerReference ref;
    CareerPlayer* career;
};

} // namespace

TEST(CareerBookkeeping, MoneyAndExperience) {
    // Steps on one golfer; each row states the purse, the career winnings and the experience
    // after it.
    enum Op { Win, Withdraw, AddExp, UseExp };
    // Amounts are cast to the type each method takes before the call. The purse expected is
    // signed, so that a debt can be written as a plain negative number.
    struct Step {
        Op op;
        long long amount;
        long long purse;
        unsigned winnings;
        unsigned exp;
    };
    // The rows are cumulative, so inserting or moving one changes what all later rows expect.
    // Winning 2000 on a debt of 1200 leaves 800 in the purse, yet adds the full 2000 to the
    // winnings, 5000 to 7000. At the top, the purse stops at INT_MAX while winnings and experience
    // stop at UINT_MAX: two gains of INT_MAX make UINT_MAX - 1, and 5 more would wrap round
    // without the limit.
    const Step steps[] = {
        {Win, 5000, 5000, 5000, 0},
        {Withdraw, 1200, 3800, 5000, 0},
        {Win, 0, 3800, 5000, 0},          // nothing to win
        {Win, -300, 3800, 5000, 0},       // a negative prize is refused
        {Withdraw, -50, 3800, 5000, 0},   // and so is a negative withdrawal
        {Withdraw, 5000, -1200, 5000, 0}, // a debt reads as a negative purse
        {Win, 2000, 800, 7000, 0},
        {AddExp, 300, 800, 7000, 300},
        {UseExp, 120, 800, 7000, 180},
        {UseExp, 500, 800, 7000, 0},      // never below zero
        {AddExp, 50, 800, 7000, 50},
        {AddExp, -80, 800, 7000, 0},      // taking away stops at zero too
        {AddExp, INT_MAX, 800, 7000, INT_MAX},
        {AddExp, INT_MAX, 800, 7000, UINT_MAX - 1},
        {AddExp, 5, 800, 7000, UINT_MAX}, // adding stops at the top
        {Win, INT_MAX, INT_MAX, 7000u + INT_MAX, UINT_MAX},
        {Win, INT_MAX, INT_MAX, UINT_MAX, UINT_MAX},
    };
    CareerGolferFixture g;
    int row = 0;
    for (const Step& s : steps) {
        switch (s.op) {
        case Win:
            g.career->AddToWinnings(static_cast<int>(s.amount));
            break;
        case Withdraw:
            g.career->WithdrawMoney(static_cast<int>(s.amount));
            break;
        case AddExp:
            g.career->AddExpPoints(static_cast<int>(s.amount));
            break;
        case UseExp:
            g.career->UseExpPoints(static_cast<unsigned>(s.amount));
            break;
        }
        // Read as a signed number, so the debt in row 5, counted from zero, compares as -1200.
        EXPECT_EQ(static_cast<int>(g.career->GetCurrentPurse()), s.purse) << "row " << row;
        EXPECT_EQ(g.career->GetTotalCareerWinnings(), s.winnings) << "row " << row;
        EXPECT_EQ(g.career->GetExpPoints(), s.exp) << "row " << row;
        ++row;
    }
}

TEST(CareerBookkeeping, BankruptOnlyOnTheProfessionalTour) {
    struct Case {
        int status;
        int purse;
        bool bankrupt;
    };
    // The limit at status 4 is 1000: a purse of 999 is bankrupt and exactly 1000 is not. Statuses
    // 3 and 9 are not bankrupt even with an empty purse, while at status 8 a debt of 5 is.
    const Case cases[] = {{3, 0, false}, {4, 0, true}, {4, 999, true}, {4, 1000, false}, {8, -5, true}, {9, 0, false}};
    for (const Case& c : cases) {
        CareerGolferFixture g;
        g.career->SetTourStatus(static_cast<TourStatus>(c.status));
        // The purse is built from empty by one call and left alone by the other, which gets zero.
        // A purse of -5 has to come from a withdrawal of 5, because a negative prize is refused.
        g.career->AddToWinnings(c.purse > 0 ? c.purse : 0);
        g.career->WithdrawMoney(c.purse < 0 ? -c.purse : 0);
        EXPECT_EQ(g.career->IsBankruptZOR(), c.bankrupt) << c.status << " " << c.purse;
    }
}

TEST(CareerBookkeeping, AttributesStayWithinTheirRange) {
    CareerGolferFixture g;
    g.career->SetAttributeVal(Attr(0), 40);
    g.career->AddAttribute(Attr(0), 3);
    EXPECT_EQ(g.career->GetAttributeVal(Attr(0)), 43);
    // 43 and 90 would make 133, so the sum is held at 100. The next step takes away far more than
    // is there and must stop at 0.
    g.career->AddAttribute(Attr(0), 90);
    EXPECT_EQ(g.career->GetAttributeVal(Attr(0)), 100);
    g.career->AddAttribute(Attr(0), INT_MIN);
    EXPECT_EQ(g.career->GetAttributeVal(Attr(0)), 0);
    g.career->SetAttributeVal(Attr(4), 250);
    EXPECT_EQ(g.career->GetAttributeVal(Attr(4)), 100);
    g.career->SetAttributeVal(Attr(3), -7);
    EXPECT_EQ(g.career->GetAttributeVal(Attr(3)), 0);
    // The valid indexes run from 0 to 4, so -1 and 5 lie just outside at either end. Writing to
    // such an index is ignored and reading it gives zero, with no access outside the stored
    // values.
    for (int bad : {-1, 5, 1000}) {
        g.career->SetAttributeVal(Attr(bad), 50);
        g.career->AddAttribute(Attr(bad), 5);
        EXPECT_EQ(g.career->GetAttributeVal(Attr(bad)), 0) << bad;
        EXPECT_EQ(g.career->GetAttrPcnt(Attr(bad)), 0.0f) << bad;
    }
    // Relies on attribute 4 still being at 100 from the step above; the writes to bad indexes must
    // not have touched it.
    EXPECT_FLOAT_EQ(g.career->GetAttrPcnt(Attr(4)), 1.0f);
    EXPECT_FLOAT_EQ(g.career->GetPuttingAttrPcnt(), 1.0f);

    // The power attribute sets the average drive: 220 yards at 0, 320 at 100.
    g.career->SetAttributeVal(Attr(0), 50);
    // Halfway up the scale is 220 + 50 = 270 yards, and the distance comes back in inches, hence
    // the factor 36.
    EXPECT_FLOAT_EQ(g.ref->GetAverageDistance(), 270.0f * 36.0f);
}

TEST(CareerBookkeeping, DatesRollOverMonthEnds) {
    struct Case {
        int month, day, year;
        int wantMonth, wantDay, wantYear;
    };
    // A day past the end of its month moves to the first of the next: January 32 becomes February
    // 1, and December 32 carries into the new year. February 29 stays in the leap year 2008 and
    // becomes March 1 in 2007. Months 0 and 13 and a negative day are refused, leaving the earlier
    // date as it was.
    const Case cases[] = {
        {3, 14, 2007, 3, 14, 2007}, {1, 32, 2007, 2, 1, 2007},   {2, 29, 2007, 3, 1, 2007},
        {2, 29, 2008, 2, 29, 2008}, {12, 32, 2007, 1, 1, 2008},  {4, 31, 2007, 5, 1, 2007},
        {13, 1, 2007, 3, 14, 2006}, {0, 5, 2007, 3, 14, 2006},   {6, -1, 2007, 3, 14, 2006},
    };
    for (const Case& c : cases) {
        CareerGolferFixture g;
        // Gives a known date first, in a year no accepted row ends in, so that a refused date
        // shows up as this one unchanged.
        g.career->SetCurrentDate(3, 14, 2006);
        g.career->SetCurrentDate(c.month, c.day, c.year);
        int m = 0, d = 0, y = 0;
        g.career->GetCurrentDate(m, d, y);
        EXPECT_EQ(m, c.wantMonth) << c.month << "/" << c.day;
        EXPECT_EQ(d, c.wantDay) << c.month << "/" << c.day;
        EXPECT_EQ(y, c.wantYear) << c.month << "/" << c.day;
    }
}

TEST(CareerBookkeeping, TrophiesBallsAndTheFinalBall) {
    CareerGolferFixture g;
    EXPECT_EQ(g.career->GetTrophyJustWon(), TrophyNone);
    g.career->AwardTrophy(static_cast<TROPHIES>(5));
    EXPECT_TRUE(g.career->WonTrophy(static_cast<TROPHIES>(5)));
    EXPECT_FALSE(g.career->WonTrophy(static_cast<TROPHIES>(4)));
    EXPECT_EQ(g.career->GetTrophyJustWon(), 5);
    g.career->AwardTrophy(static_cast<TROPHIES>(TrophyNone));
    g.career->AwardTrophy(static_cast<TROPHIES>(-1));
    EXPECT_FALSE(g.career->WonTrophy(static_cast<TROPHIES>(TrophyNone)));
    // Neither the "none" value nor -1 counts as a trophy, so the last real award is still the one
    // just won.
    EXPECT_EQ(g.career->GetTrophyJustWon(), 5);

    EXPECT_TRUE(g.career->AwardTrophyBall(static_cast<TROPHYBALLS>(3), 150));
    EXPECT_FALSE(g.career->AwardTrophyBall(static_cast<TROPHYBALLS>(3), 150)); // held already
    EXPECT_FALSE(g.career->AwardTrophyBall(static_cast<TROPHYBALLS>(NumTrophyBalls), 150));
    EXPECT_EQ(g.career->NumTrophyBallsJustWon(), 1);
    EXPECT_EQ(g.career->GetTrophyBallJustWon(0), 3);
    EXPECT_EQ(g.career->GetTrophyBallJustWon(1), -1);
    EXPECT_EQ(g.career->GetTrophyBallJustWon(-1), -1);
    // Three awards were tried but only the first was accepted, so its 150 points are counted once,
    // both for the round and in the golfer's experience below.
    EXPECT_EQ(g.career->GetTrophyBallExpThisRound(), 150);
    EXPECT_EQ(g.career->GetExpPoints(), 150u);

    // The final ball comes only once every other ball is held: given on its own, or through its
    // achievement, earned with its figure. It keeps how many balls it was earned with.
    for (int ball = 0; ball < NumTrophyBalls; ++ball)
        if (ball != FinalTrophyBall && ball != 17 && ball != 18)
            g.career->AwardTrophyBall(static_cast<TROPHYBALLS>(ball), 0);
    // The loop above held back balls 17 and 18 as well as the final one, so that they can come
    // through their achievements here. Offering ball 3 again in that loop does no harm, since a
    // held ball is refused.
    EXPECT_TRUE(g.career->EarnTrophyBall(Achievement_Sub60Round, 58));
    EXPECT_FALSE(g.career->EarnTrophyBall(Achievement_Sub60Round, 57)) << "earned once";
    EXPECT_EQ(g.career->EarnedSub60Round(), 58);
    EXPECT_EQ(g.career->GetTrophyBallJustWon(g.career->NumTrophyBallsJustWon() - 1), 17);
    // One ball is still missing at this point, so the check must give nothing. Only after the next
    // achievement is earned does the same call award the final ball.
    g.career->CheckForFinalTrophyBall();
    EXPECT_EQ(g.career->EarnedFinalBall(), 0);
    g.career->SetEarned(Achievement_SubPar, true);
    EXPECT_EQ(g.career->EarnedSubPar(), 1) << "earned without a figure";
    g.career->CheckForFinalTrophyBall();
    // The figure kept is the number of balls held before the final one, so it does not count
    // itself.
    EXPECT_EQ(g.career->EarnedFinalBall(), NumTrophyBalls - 1);
    EXPECT_TRUE(g.career->HasTrophyBall(static_cast<TROPHYBALLS>(FinalTrophyBall)));
    // Taking the achievement away drops its figure of 58. Earning it again without a figure then
    // reads as 1, not as the old score.
    g.career->SetEarned(Achievement_Sub60Round, false);
    g.career->SetEarned(Achievement_Sub60Round, true);
    EXPECT_EQ(g.career->EarnedSub60Round(), 1) << "a figure is forgotten with its achievement";

    // A new round starts with no balls just won.
    g.career->Initialize();
    EXPECT_EQ(g.career->NumTrophyBallsJustWon(), 0);
    EXPECT_EQ(g.career->GetTrophyBallExpThisRound(), 0);
}

TEST(CareerBookkeeping, AssetsLevelsAndCareerFiles) {
    CareerGolferFixture g;
    g.career->SetAssetOwned(0, true);
    g.career->SetAssetOwned(NumCareerAssets - 1, true);
    // Locked and owned are kept apart: locking asset 17 must not make it owned, as checked below.
    g.career->SetAssetLocked(17, true);
    // The first index past the end and -1 are both ignored; the last valid one, set above, is
    // NumCareerAssets - 1.
    g.career->SetAssetOwned(NumCareerAssets, true);
    g.career->SetAssetOwned(-1, true);
    EXPECT_TRUE(g.career->IsAssetOwned(0));
    EXPECT_TRUE(g.career->IsAssetOwned(NumCareerAssets - 1));
    EXPECT_FALSE(g.career->IsAssetOwned(1));
    EXPECT_FALSE(g.career->IsAssetOwned(NumCareerAssets));
    EXPECT_TRUE(g.career->IsAssetLocked(17));
    EXPECT_FALSE(g.career->IsAssetOwned(17));
    g.career->SetAssetOwned(0, false);
    EXPECT_FALSE(g.career->IsAssetOwned(0));

    g.career->SetTourStatus(static_cast<TourStatus>(3));
    EXPECT_FALSE(g.career->JustAdvancedLevel());
    // Setting the status directly does not count as an advance, but this call does. The mark then
    // stays until the new level is reported as started.
    g.career->AdvanceLevel();
    EXPECT_EQ(g.career->GetTourStatus(), 4);
    EXPECT_TRUE(g.career->JustAdvancedLevel());
    EXPECT_EQ(g.career->GetGameProgress(), 50);
    g.career->NewLevelStarted();
    EXPECT_FALSE(g.career->JustAdvancedLevel());

    g.ref->SetName("Casey");
    std::string path;
    g.career->GetCareerTourneyFilePath(path, static_cast<TourStatus>(1));
    EXPECT_EQ(path, "Players\\Casey\\Amateur");
    g.career->GetCareerTourneyFilePath(path, static_cast<TourStatus>(9)); // the current status
    EXPECT_EQ(path, "Players\\Casey\\ZOR");
    g.career->GetCareerTeamTourFilePath(path);
    EXPECT_EQ(path, "Players\\Casey\\TeamTour");
    g.career->GetRootPlayerDirectory(path);
    const std::string folder = "\\Career\\Players\\Casey\\";
    // The start of the path depends on where the game's files are, so only its end is compared.
    // This check must stop the test first, because a shorter path would make the unsigned
    // subtraction below wrap and substr throw.
    ASSERT_GT(path.size(), folder.size());
    EXPECT_EQ(path.substr(path.size() - folder.size()), folder);

    GUID home{0x11, 2, 3, {4}};
    GUID other{0x22, 2, 3, {4}};
    g.career->SetHomeCourseGuid(home);
    EXPECT_TRUE(g.career->HasUnlockedCourse(&home));
    EXPECT_FALSE(g.career->HasUnlockedCourse(&other));
    g.career->UnlockCourse(other);
    // Unlocking the same course twice must keep a single entry. The home course counts as unlocked
    // without being in that list, which is why its size is 1 and not 2.
    g.career->UnlockCourse(other);
    EXPECT_TRUE(g.career->HasUnlockedCourse(&other));
    EXPECT_EQ(g.career->m_CareerList10.size(), 1u);
    EXPECT_FALSE(g.career->HasUnlockedCourse(nullptr));
}

TEST(CareerBookkeeping, CreatedProStartsOnTheTourWithEveryShot) {
    CareerGolferFixture g;
    g.career->InitCreatedPro();
    EXPECT_TRUE(g.career->IsCreatedPro());
    EXPECT_EQ(g.career->GetTourStatus(), 4);
    EXPECT_FALSE(g.career->JustAdvancedLevel());
    for (int a = 0; a < NumAttributeTypes; ++a)
        EXPECT_EQ(g.career->GetAttributeVal(Attr(a)), CareerPlayer::CreatedProAttribute);
    for (int lesson = 1; lesson <= 24; ++lesson)
        EXPECT_TRUE(g.career->HasShotType(static_cast<LESSONTYPE>(lesson))) << lesson;
    EXPECT_TRUE(g.career->InformedAboutSpin()); // the spin lesson (6) is held
    // The purse his first tour events cost, none of it winnings; not bankrupt on the tour.
    EXPECT_EQ(g.career->GetCurrentPurse(), static_cast<unsigned>(CareerPlayer::CreatedProPurse));
    // The starting money is put in the purse without passing through the winnings. It must be at
    // least 1000, or the golfer would begin bankrupt at status 4.
    EXPECT_EQ(g.career->GetTotalCareerWinnings(), 0u);
    EXPECT_FALSE(g.career->IsBankruptZOR());
}

// What a shot earns: the long drives of a par 4 or 5, the par 4 driven, the long putts holed and
// the first score kinds of a hole finished in the cup; nothing for a lost ball.
TEST(CareerBookkeeping, ShotAchievementsFollowTheShot) {
    // Distances of a shot are in inches, so the table multiplies yards by 36 and feet by 12.
    constexpr float Yard = 36.0f, Foot = 12.0f;
    using E = engine::EarnedWith;
    struct Case {
        const char* name;
        // The facts are filled in by position, so a change in the order of the fields would
        // silently change the meaning of the rows.
        engine::ShotFacts shot; // Par, Strokes, TeeShot, Putt, Holed, OnGreen, Lost, DistanceInches
        std::vector<E> earned;  // with the yards, feet or count kept
    };
    // Figures are cut down to whole units: 351.5 yards keeps 351 and passes both drive marks. Putt
    // marks keep feet, while score kinds keep yards: a 20-foot putt gives 20 for the putt but 6
    // for the birdie, and a 10-inch tap-in is raised from 0 to 1. An ace also earns its score
    // against par, so on a par 3 it is an eagle and on a par 4 an albatross and a driven green.
    const Case cases[] = {
        {"a 299-yard drive", {4, 1, true, false, false, false, false, 299 * Yard}, {}},
        {"a 300-yard drive", {5, 1, true, false, false, false, false, 300 * Yard}, {{Achievement_Drive300, 300}}},
        {"a 351-yard drive", {5, 1, true, false, false, false, false, 351.5f * Yard},
         {{Achievement_Drive300, 351}, {Achievement_Drive350, 351}}},
        {"a long tee shot of a par 3 is no drive", {3, 1, true, false, false, false, false, 320 * Yard}, {}},
        {"a 300-yard second shot is no drive", {5, 2, false, false, false, false, false, 300 * Yard}, {}},
        {"a drive into the water", {5, 1, true, false, false, false, true, 360 * Yard}, {}},
        {"a par 4 driven", {4, 1, true, false, false, true, false, 280 * Yard}, {{Achievement_Par4Green, 280}}},
        {"a par 5's green in one is no par 4 driven", {5, 1, true, false, false, true, false, 280 * Yard},
         {}},
        {"a 19-foot putt for par", {4, 4, false, true, true, true, false, 19 * Foot}, {{Achievement_FirstPar, 6}}},
        {"a 20-foot putt for birdie", {4, 3, false, true, true, true, false, 20 * Foot},
         {{Achievement_Putt20, 20}, {Achievement_FirstBirdie, 6}}},
        {"a 53-foot putt for bogey", {4, 5, false, true, true, true, false, 53 * Foot},
         {{Achievement_Putt20, 53}, {Achievement_Putt50, 53}}},
        {"a tap-in for par keeps at least a yard", {4, 4, false, true, true, true, false, 10.0f}, {{Achievement_FirstPar, 1}}},
        {"a 25-foot putt that stops short", {4, 3, false, true, false, true, false, 25 * Foot}, {}},
        {"a chip-in from 60 feet is no putt", {4, 3, false, false, true, false, false, 60 * Foot},
         {{Achievement_FirstBirdie, 20}}},
        {"an eagle", {5, 3, false, false, true, false, false, 150 * Yard}, {{Achievement_FirstEagle, 150}}},
        {"an albatross", {5, 2, false, false, true, false, false, 230 * Yard}, {{Achievement_FirstAlbatross, 230}}},
        {"an ace of a par 3", {3, 1, true, false, true, false, false, 160 * Yard},
         {{Achievement_FirstAce, 160}, {Achievement_FirstEagle, 160}}},
        {"an ace of a par 4", {4, 1, true, false, true, false, false, 290 * Yard},
         {{Achievement_Par4Green, 290}, {Achievement_FirstAce, 290}, {Achievement_FirstAlbatross, 290}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<E> earned = engine::ShotAchievementsOf(c.shot);
        // The sizes must match before the loop indexes both lists. The entries are then compared
        // in place, so the order in which achievements are returned is part of what is tested.
        ASSERT_EQ(earned.size(), c.earned.size());
        for (std::size_t i = 0; i < earned.size(); ++i) {
            EXPECT_EQ(earned[i].Achievement, c.earned[i].Achievement) << i;
            EXPECT_EQ(earned[i].Figure, c.earned[i].Figure) << i;
        }
    }
}

// What a round's holes so far earn, the scores against par in playing order: the counts over
// the round, the runs only when they end on the hole just played; an eagle is also a birdie.
TEST(CareerBookkeeping, RoundAchievementsCountTheRoundsBirdiesAndEagles) {
    using E = engine::EarnedWith;
    struct Case {
        const char* name;
        std::vector<int> scores;
        std::vector<E> earned;
    };
    // Eleven birdies in fifteen holes, the last four in a row. The extra birdie added below makes
    // twelve in all but a closing run of only five, so the six-in-a-row award stays out of that
    // case.
    const std::vector<int> elevenBirdies = {-1, 0, -1, -1, 0, -1, -1, 1, -1, -1, 0, -1, -1, -1, -1};
    std::vector<int> twelve = elevenBirdies;
    twelve.push_back(-1);
    // A run is counted back from the last hole and broken by a par: five birdies, a par and one
    // more leave a run of 1. An albatross counts as an eagle too, so -2 then -3 is two in a row,
    // and the fourth eagle case reaches 4 with one -3 among them.
    const Case cases[] = {
        {"eleven birdies", elevenBirdies, {}},
        {"the twelfth birdie", twelve, {{Achievement_12BirdiesInRound, 12}}},
        {"an eagle counts as a birdie", {-2, -1, -1, -1, -1, -1}, {{Achievement_6BirdiesInRow, 6}}},
        {"five in a row, a par, one more", {-1, -1, -1, -1, -1, 0, -1}, {}},
        {"a run that ended before the last hole", {-1, -1, -1, -1, -1, -1, 0}, {}},
        {"two eagles on holes apart", {-2, 0, -2}, {}},
        {"two eagles in a row, an albatross the second", {0, -2, -3},
         {{Achievement_2EaglesInRow, 2}}},
        {"the fourth eagle", {-2, 0, -2, 1, -3, 0, -2}, {{Achievement_4EaglesInRound, 4}}},
        {"nothing played", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<E> earned = engine::RoundAchievementsOf(c.scores);
        ASSERT_EQ(earned.size(), c.earned.size());
        for (std::size_t i = 0; i < earned.size(); ++i) {
            EXPECT_EQ(earned[i].Achievement, c.earned[i].Achievement) << i;
            EXPECT_EQ(earned[i].Figure, c.earned[i].Figure) << i;
        }
    }
}
