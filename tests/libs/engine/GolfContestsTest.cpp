// The contests a game plays besides stroke play, through the game command as the game shells
// drive them: the shootout (one golfer out per hole, ties settled by a chip-off), the skills
// competition (one skill per hole, its winner and its statistics), and a match decided before
// its last hole. Also the course checksums of the game's telemetry.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "interfaces/CourseInfo.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"

namespace {

// EXPECT is used because ASSERT cannot stand in a function that returns a value. The GUID starts
// as zeros, so it has a defined value even if parsing fails.
GUID ContestGuid(const char* text) {
    GUID guid{};
    EXPECT_EQ(CGUIDUtils::GUIDFromString(text, &guid), S_OK);
    return guid;
}

// This is parsed while the program's globals are set up, before a test has built a kernel.
const GUID ContestCourse = ContestGuid("{439FAB7F-8287-46C7-BFFA-8760E32E6666}");

class GolfContests : public ::testing::Test {
protected:
    void SetUp() override {
        // The virtual clock is switched on before the kernel is built, so the game does not see
        // real time at any point. TearDown switches it off again only after the kernel is gone.
        platform::UseVirtualClock(true, 5000);
        m_Kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        // The pointer is borrowed and has to be fetched again whenever a test replaces the kernel.
        // Tests that do so must also repeat the course and hole settings below.
        m_Settings = system.GetGameSettings();
        m_Settings->CourseGuid(ContestCourse);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(9);
        m_Settings->WindSpeed(static_cast<WINDSPEED>(0));
        m_Settings->WatchGroup(-1);
        char path[MAX_PATH];
        CourseInfoC::GetStatsFile(path, &ContestCourse);
        // Statistics left by an earlier run are deleted so that each test starts without them. A
        // missing file is not an error for remove.
        std::filesystem::remove(path);
    }
    void TearDown() override {
        // The golfers are released while the kernel still exists, since the settings were obtained
        // through it.
        m_Settings->FlushSelectedPlayers();
        m_Kernel.reset();
        platform::UseVirtualClock(false);
    }

    // Adds a computer golfer to the selected list, which owns the reference from then on. The
    // returned pointer is only borrowed and must not be used after FlushSelectedPlayers.
    CPlayer* AddGolfer(const char* name) {
        auto* ref = new PlayerReference(PlayerType_AI);
        CPlayer* golfer = ref->GetPlayer();
        golfer->SetName(name);
        golfer->Pairing(0);
        m_Settings->GetSelectedPlayers()->push_back(ref);
        return golfer;
    }

    // The golfers are put in the list before the game is created from it. There are four names, so
    // golfers may be at most 4. A failed ASSERT in here leaves only this helper, and the calling
    // test carries on.
    void Start(CGameCommand& game, TYPEOFPLAY type, int golfers) {
        m_Settings->TypeOfPlay(type);
        const char* names[] = {"Ash", "Birch", "Cedar", "Douglas"};
        for (int i = 0; i < golfers; ++i)
            AddGolfer(names[i]);
        // The two calls report success differently: Create with 0, StartGame with 1.
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_EQ(game.StartGame(), 1);
    }

    // Every golfer plays out the hole, as an unwatched game's controls do.
    static void HoleOutAll(CGameCommand& game) {
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            PlayerCommand golfer;
            golfer.Select(game.GetGameID(), i);
            golfer.PickupBall();
        }
        // A result of 0 means that nobody is left to play the hole. During a chip-off the same
        // call returns something else until the tied golfers have holed out.
        EXPECT_EQ(game.PlayHole(), 0);
    }

    // Counts the golfers whose base flag 4 is not set. The shootout sets that flag on a golfer who
    // has been eliminated.
    static int StillIn(CGameCommand& game) {
        int in = 0;
        for (int i = 0; i < game.GetNumPlayers(); ++i)
            if (!game.GetPlayer(i)->GetBaseFlags().GetFlag(4))
                ++in;
        return in;
    }

    std::unique_ptr<CGolfKernel> m_Kernel;
    CGameSettings* m_Settings = nullptr;
};

} // namespace

TEST_F(GolfContests, ShootoutSendsOneGolferHomePerHoleUntilOneIsLeft) {
    for (unsigned seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        // Seeding before the game is created makes each run repeatable, and the trace above names
        // the seed in a failure message.
        randomize(seed);
        CGameCommand game;
        Start(game, TypeOfPlay_Shootout, 4);
        std::set<std::string> out;
        int holes = 0, chipOffs = 0;
        while (!game.IsEndOfRound()) {
            // This limit is fatal so that a shootout which fails to eliminate anyone cannot loop
            // for ever. Four golfers need only three of the nine holes.
            ASSERT_LT(holes, 9) << "the shootout does not end";
            ASSERT_EQ(game.StartHole(), 1);
            // The count is taken before the hole is played and compared after FinishHole, which is
            // where the golfer goes out.
            const int before = StillIn(game);
            HoleOutAll(game);
            // A loop and not a single check, because a chip-off can end in another tie and call
            // for a further one.
            while (game.IsChipOffRequired()) {
                ++chipOffs;
                ASSERT_EQ(game.SetupChipOff(), 1);
                EXPECT_TRUE(game.IsChipOffInProgress());
                EXPECT_NE(game.PlayHole(), 0) << "the tied golfers chip";
                HoleOutAll(game);
                EXPECT_FALSE(game.IsChipOffInProgress());
            }
            // The hole is finished only once no chip-off is needed, as until then it is not
            // settled who goes out.
            ASSERT_EQ(game.FinishHole(), 1);
            ++holes;
            EXPECT_EQ(StillIn(game), before - 1) << "hole " << holes;
            // The name is copied into a string, so it can be kept in the set across holes. The
            // failed insert of a repeated name is what reveals a golfer sent out twice.
            const std::string name = game.GetEliminatedPlayerName();
            EXPECT_FALSE(name.empty());
            EXPECT_TRUE(out.insert(name).second) << name << " is out twice";
        }
        EXPECT_EQ(holes, 3);
        EXPECT_EQ(StillIn(game), 1);
        m_Settings->FlushSelectedPlayers();
        m_Kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        m_Settings = system.GetGameSettings();
        m_Settings->CourseGuid(ContestCourse);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(9);
        m_Settings->WatchGroup(-1);
    }
}

TEST_F(GolfContests, ShootoutTieForMostStrokesNeedsAChipOffAndTheFarthestGoes) {
    CGameCommand game;
    Start(game, TypeOfPlay_Shootout, 3);
    ASSERT_EQ(game.StartHole(), 1);
    HoleOutAll(game);
    // Make Ash and Cedar tie for the most strokes.
    game.GetPlayer(0)->SetStrokesThisHole(7);
    // The strokes are overwritten after everyone has holed out and before the hole is finished.
    // Ash and Cedar then share the highest score of 7, and Birch with 4 is not in danger.
    game.GetPlayer(1)->SetStrokesThisHole(4);
    game.GetPlayer(2)->SetStrokesThisHole(7);
    ASSERT_TRUE(game.IsChipOffRequired());
    ASSERT_EQ(game.SetupChipOff(), 1);
    // Both tied golfers chip from one spot; the third waits.
    APosition ash, cedar;
    PlayerCommand a, b, c;
    a.Select(0, 0);
    b.Select(0, 1);
    c.Select(0, 2);
    a.GetBallPosition(ash);
    c.GetBallPosition(cedar);
    EXPECT_EQ(ash, cedar);
    // SetupChipOff puts the tied golfers back in play, so Ash's ball is no longer in the cup,
    // while Birch still counts as holed out and has no chip to make.
    EXPECT_FALSE(a.IsBallInCup());
    EXPECT_TRUE(b.IsHoledOut());
    HoleOutAll(game);
    EXPECT_EQ(game.GetPlayer(0)->GetStrokesThisHole(), 7) << "the chip is not booked on the card";
    ASSERT_FALSE(game.IsChipOffRequired());
    ASSERT_EQ(game.FinishHole(), 1);
    const std::string out = game.GetEliminatedPlayerName();
    // Either of the tied golfers may lose the chip-off, so both names are accepted. The next check
    // makes sure that Birch was not the one sent out.
    EXPECT_TRUE(out == "Ash" || out == "Cedar") << out;
    EXPECT_FALSE(game.GetPlayer(1)->GetBaseFlags().GetFlag(4));
    EXPECT_EQ(StillIn(game), 2);
}

TEST_F(GolfContests, GamesOfOtherTypesAnswerNoneForShootoutAndSkills) {
    CGameCommand game;
    Start(game, TypeOfPlay_1, 2);
    ASSERT_EQ(game.StartHole(), 1);
    HoleOutAll(game);
    EXPECT_FALSE(game.IsChipOffRequired());
    // When no chip-off is due, setting one up is refused with 0 and the hole can be finished as
    // usual.
    EXPECT_EQ(game.SetupChipOff(), 0);
    ASSERT_EQ(game.FinishHole(), 1);
    // The answer has to be an empty string and not null, since STREQ treats those two as
    // different.
    EXPECT_STREQ(game.GetEliminatedPlayerName(), "");
    EXPECT_EQ(game.GetSkillType(), SkillType_None);
    EXPECT_STREQ(game.GetSingleSkillWinnerName(), "");
    EXPECT_FALSE(game.OverallSkillsWinnerExists());
}

TEST_F(GolfContests, SkillsCompetitionPlaysOneSkillPerHoleAndKeepsItsStatistics) {
    randomize(3);
    m_Settings->LastHoleNumber(3);
    // The purse is split evenly over the three holes: 30000 / 3 = 10000 for each skill, the amount
    // expected for a winner below.
    m_Settings->SetTotalSkillsPurse(30000);
    CGameCommand game;
    Start(game, TypeOfPlay_SkillsCompetition, 3);
    const SKILLTYPE expected[] = {static_cast<SKILLTYPE>(0), static_cast<SKILLTYPE>(1), static_cast<SKILLTYPE>(2)};
    int money = 0;
    for (int hole = 0; hole < 3; ++hole) {
        ASSERT_EQ(game.StartHole(), 1);
        EXPECT_EQ(game.GetSkillType(), expected[hole]);
        EXPECT_FALSE(game.IsSkillFinished(expected[hole]));
        HoleOutAll(game);
        ASSERT_EQ(game.FinishHole(), 1);
        // The skill was still open after StartHole. It counts as finished only once FinishHole has
        // run.
        EXPECT_TRUE(game.IsSkillFinished(expected[hole]));
        EXPECT_EQ(game.GetSkillPlayedOrder(hole), expected[hole]);
        // The winner has the best measure and the skill's share of the purse; a tie has none.
        const std::string winner = game.GetSingleSkillWinnerName();
        int winners = 0;
        for (int i = 0; i < 3; ++i) {
            const float own = game.GetSkillStatPlayerDist(expected[hole], i);
            const int won = game.GetskillStatPlayerMoney(expected[hole], i);
            money += won;
            // After a tie the winner's name is empty and matches none of the golfers. Each of them
            // then takes the other branch and must have won 0.
            if (game.GetPlayer(i)->GetName() == winner) {
                ++winners;
                EXPECT_EQ(won, 10000);
                for (int j = 0; j < 3; ++j) {
                    const float other = game.GetSkillStatPlayerDist(expected[hole], j);
                    // On the first hole the greatest distance wins, on the other two the smallest.
                    // Equal values are allowed, so a golfer compared with himself passes.
                    if (hole == 0)
                        EXPECT_GE(own, other) << "longest drive";
                    else
                        EXPECT_LE(own, other);
                }
            } else {
                EXPECT_EQ(won, 0);
            }
        }
        EXPECT_EQ(winners, winner.empty() ? 0 : 1);
        // The golfers were all added as computer players, so whoever won cannot be human.
        EXPECT_FALSE(game.IsSingleSkillWinnerHuman());
    }
    EXPECT_GT(game.GetSkillStatPlayerDist(expected[0], 0), 100.0f * 36.0f) << "a drive is long";
    // Three holes fill the orders 0 to 2, so 3 is the first one without a skill.
    EXPECT_EQ(game.GetSkillPlayedOrder(3), SkillType_None);
    EXPECT_TRUE(game.IsEndOfRound());
    // An overall winner is not certain, for example when no skill was won outright, so the money
    // is checked only if there is one.
    if (game.OverallSkillsWinnerExists()) {
        EXPECT_GT(money, 0) << "an overall winner has won money";
    }
    game.SetSkillsFinishedAll();
    EXPECT_TRUE(game.IsSkillFinished(SkillType_Last));
}

TEST_F(GolfContests, MatchDecidedWithHolesToSpareEndsThereUnlessPlayedOn) {
    // What follows the decision: nothing asked (a career or remote game) ends the round at the
    // deciding hole; "no" puts the hole number on the last; "yes" plays the rest.
    enum Answer { NotAsked, No, Yes };
    struct Case {
        const char* name;
        Answer answer;
    };
    for (const Case& c : {Case{"not asked", NotAsked}, Case{"no", No}, Case{"plays on", Yes}}) {
        SCOPED_TRACE(c.name);
        // Each answer is tried on a new kernel, so the decision made in one case cannot carry over
        // into the next. The settings pointer is fetched again for the same reason.
        m_Kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        m_Settings = system.GetGameSettings();
        m_Settings->FlushSelectedPlayers();
        m_Settings->CourseGuid(ContestCourse);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(3);
        m_Settings->WatchGroup(-1);
        CGameCommand game;
        Start(game, TypeOfPlay_2, 2);
        ASSERT_TRUE(m_Settings->MatchBasedRound());
        // Ash wins the first two holes: 2 up with one to play.
        for (int hole = 1; hole <= 2; ++hole) {
            ASSERT_EQ(game.StartHole(), 1);
            HoleOutAll(game);
            // These scores replace the played ones and give Ash the hole, 3 against 6. After one
            // hole he is 1 up with two to play and the match is open. After two he is 2 up with
            // one to play and cannot be caught, so hole 2 counts as the last.
            game.GetPlayer(0)->SetStrokesThisHole(3);
            game.GetPlayer(1)->SetStrokesThisHole(6);
            ASSERT_EQ(game.FinishHole(), 1);
            EXPECT_EQ(game.IsLastHole(), hole == 2) << "hole " << hole;
        }
        EXPECT_EQ(game.GetMatchWinnerScore(), 2);
        switch (c.answer) {
        case NotAsked:
            // The answer is given only after FinishHole has decided the match. Declining the
            // extension ends the round and leaves the hole number at 2.
            game.SetGameExtended(false);
            EXPECT_TRUE(game.IsEndOfRound());
            EXPECT_EQ(game.GetHoleNumber(), 2) << "one hole left unplayed";
            EXPECT_EQ(game.GetMatchWinnerScore(), 2) << "2 up, with one to play";
            break;
        case No:
            game.SetHoleNumber(3, false); // the hole number after the last
            game.SetGameExtended(false);
            EXPECT_TRUE(game.IsEndOfRound());
            break;
        case Yes:
            game.SetGameExtended(true);
            EXPECT_TRUE(game.IsGameExtended());
            // Hole 2 counted as the last until now. Accepting the extension takes that back, so
            // StartHole can move on to hole 3, which then ends the round.
            EXPECT_FALSE(game.IsLastHole());
            EXPECT_FALSE(game.IsEndOfRound());
            ASSERT_EQ(game.StartHole(), 1);
            EXPECT_EQ(game.GetHoleNumber(), 3) << "the next hole, not the same one again";
            HoleOutAll(game);
            ASSERT_EQ(game.FinishHole(), 1);
            EXPECT_TRUE(game.IsLastHole());
            EXPECT_TRUE(game.IsEndOfRound());
            break;
        }
        // The golfers are released before the next pass replaces the kernel and, with it, the
        // settings pointer used to reach them.
        m_Settings->FlushSelectedPlayers();
    }
}

TEST_F(GolfContests, CourseChecksumsComeFromTheCourseFile) {
    CGameCommand game;
    Start(game, TypeOfPlay_1, 1);
    // This pair starts at 1 and the second pair at 0. A call that reported success without writing
    // its results would therefore fail the comparison between them.
    DWORD first = 1, second = 1;
    EXPECT_EQ(game.GetCourseCRC(&ContestCourse, &first, &second), 1);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    DWORD again1 = 0, again2 = 0;
    game.GetCourseCRC(&ContestCourse, &again1, &again2);
    EXPECT_EQ(first, again1);
    EXPECT_EQ(second, again2);
    const GUID unknown = ContestGuid("{00000000-0000-0000-0000-000000000001}");
    // For an unknown course the call returns 0 and also sets both checksums to 0, so the values of
    // the previous course are not left behind.
    EXPECT_EQ(game.GetCourseCRC(&unknown, &first, &second), 0);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 0u);
}
