// The special levels' rules without the program: what counts as a good lesson shot, where a
// lesson starts (the positions file and its built-in table), the practice holes, and what a
// round books for career golfers (experience, a challenge's purse).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "records/TrophyDetailShells.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/Position.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"
#include "libs/engine/CareerKernel.h"
#include "round/GameShell.h"
#include "round/LocalSessionShell.h"
#include "round/PracticeLevelShell.h"
#include "round/RoundTestFixture.h"
#include "round/ShotLessonLevelShell.h"

namespace roundtest {
namespace {

namespace fs = std::filesystem;

// Calls the rule directly, with no level running, so each limit can be probed by a pair of shots
// just either side of it. A case that passes proves the limit only together with its failing
// partner.
TEST(LessonRulesTest, SuccessTestByTypeYardsLieAndDistance) {
    const DWORD fairway = Lie_InFairway, green = Lie_OnGreen, rough = Lie_InRough;
    struct Case {
        int type;
        float yards;
        DWORD lie;
        float inches;
        bool success;
    };
    // The half yard falls differently by type. Types 1 and 9 refuse the half itself (199.5 fails,
    // 199.6 passes; 279.5 fails, 279.6 passes), while types 20 and 23 accept it (309.5 and 299.5
    // pass, 309.4 and 299.4 fail). Type 4 refuses its limit: 59.9 inches pass, 60 do not. Type 12
    // needs length and closeness together: 8000 inches fail at 250 yards and pass at 270, where
    // 9000 fail again. 1e6f is far enough to show that a rule ignores the distance left.
    const Case cases[] = {
        {1, 199.6f, fairway, 1e6f, true},     {1, 199.5f, fairway, 1e6f, false},
        {1, 250.0f, rough, 1e6f, false},       {24, 220.0f, fairway, 1e6f, true},
        {2, 10.0f, green, 5000.0f, true},      {2, 10.0f, fairway, 10.0f, false},
        {3, 1.0f, green | Lie_InTheHole, 0.0f, true}, {3, 1.0f, green, 1.0f, false},
        {4, 50.0f, green, 59.9f, true},        {4, 50.0f, green, 60.0f, false},
        {9, 279.5f, fairway, 1e6f, false},     {9, 279.6f, green, 1e6f, true},
        {12, 250.0f, fairway, 8000.0f, false}, {12, 270.0f, fairway, 8000.0f, true},
        {12, 270.0f, fairway, 9000.0f, false}, {13, 5.0f, green, 23.0f, true},
        {14, 150.0f, fairway, 629.0f * 12, true}, {14, 150.0f, fairway, 631.0f * 12, false},
        {20, 309.5f, fairway, 1e6f, true},     {20, 309.4f, green, 1e6f, false},
        {23, 299.5f, green, 719.0f, true},     {23, 299.4f, green, 100.0f, false},
    };
    // The random pick is passed as false throughout, so a success in the table can come only from
    // the type's own rule.
    for (const Case& c : cases) {
        // Names the shot in the failure message, since all the cases share one EXPECT line.
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.yards << " yards, " << c.inches << " inches");
        EXPECT_EQ(ShotLessonLevelShell::IsLessonShotSuccessful(c.type, c.yards, c.lie, c.inches, false), c.success);
    }
    // Types without a test follow the random pick.
    EXPECT_TRUE(ShotLessonLevelShell::IsLessonShotSuccessful(30, 0.0f, 0, 0.0f, true));
    // By length and lie this shot would satisfy type 1, so the refusal shows that type 0 looks at
    // the pick alone.
    EXPECT_FALSE(ShotLessonLevelShell::IsLessonShotSuccessful(0, 300.0f, fairway, 0.0f, false));
}

// The same type gives two names: a second argument of 3 adds the ending "_M", 1 leaves it off.
// Types without a narration give an empty string and not a made-up name.
TEST(LessonRulesTest, NarrationAndAttributeOfEachType) {
    EXPECT_EQ(ShotLessonLevelShell::LessonNarrationName(3, 3), "R9V_ZJ187_M");
    EXPECT_EQ(ShotLessonLevelShell::LessonNarrationName(3, 1), "R9V_ZJ187");
    for (int none : {10, 23, 0, 25})
        EXPECT_EQ(ShotLessonLevelShell::LessonNarrationName(none, 0), "") << none;
    EXPECT_EQ(ShotLessonLevelShell::LessonAttribute(15), 4);
    // Zero is a real result here, so it must be kept apart from the -1 that type 4 gives below; a
    // test for zero would mix the two.
    EXPECT_EQ(ShotLessonLevelShell::LessonAttribute(23), 0);
    EXPECT_EQ(ShotLessonLevelShell::LessonAttribute(4), -1);
}

// Each test writes its own positions file with Write, hands the path to ReadLessonStarts, and
// compares the holes that Open lists. The expected lists therefore hold hole numbers, while the X
// and Z checks use array indexes, one lower.
class LessonPositionsTest : public ::testing::Test {
protected:
    void SetUp() override { m_Folder = vxtest::MakeTempDir("lessonpos"); }
    std::string Write(const std::string& text) {
        const fs::path path = m_Folder / "LessonPositions.ini";
        vxtest::WriteFile(path, text);
        return path.string();
    }
    // Turns the Skipped flags into hole numbers counted from 1: a clear flag at index 6 becomes
    // hole 7. The walk goes upwards, so expected lists must be in ascending order.
    static std::vector<int> Open(const LessonStarts& starts) {
        std::vector<int> holes;
        for (int i = 0; i < 18; ++i)
            if (!starts.Skipped[static_cast<std::size_t>(i)])
                holes.push_back(i + 1);
        return holes;
    }
    fs::path m_Folder;
};

TEST_F(LessonPositionsTest, SectionsOfTheTypeAndForDrivesAlsoTwoAndThree) {
    // The sections differ on purpose: HOLE comes last in one and first in another, and some leave
    // out X or Z. Section 5 must not draw in the starts of 2 and 3, which only the drives share.
    const std::string path = Write("[1]\nX=100\nZ=-200\nHOLE=7\n[2]\nHOLE=9\nX=5\n[3]\nHOLE=12\n[5]\nHOLE=4\nX=1\nZ=2\n");
    struct Case {
        int type;
        std::vector<int> holes;
    };
    // Types 11 and 24 have no section: its missing HOLE opens hole 1.
    const Case cases[] = {{1, {7, 9, 12}}, {11, {1, 9, 12}}, {24, {1, 9, 12}}, {5, {4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        LessonStarts starts;
        // The result tells that the file could be read, not that the type has a section: types 11
        // and 24 have none and still return true.
        ASSERT_TRUE(ShotLessonLevelShell::ReadLessonStarts(path, c.type, starts));
        EXPECT_EQ(Open(starts), c.holes);
    }
    // The coordinates are stored under the hole that a section opens, not under the section's
    // number. Section 1 opens hole 7, so its X of 100 is at index 6; section 2 opens hole 9, so
    // its X of 5 is at index 8.
    LessonStarts one;
    ShotLessonLevelShell::ReadLessonStarts(path, 1, one);
    EXPECT_FLOAT_EQ(one.X[6], 100.0f);
    EXPECT_FLOAT_EQ(one.Z[6], -200.0f);
    EXPECT_FLOAT_EQ(one.X[8], 5.0f);
    EXPECT_FLOAT_EQ(one.Z[8], 0.0f) << "a missing key takes its default";
}

TEST_F(LessonPositionsTest, MissingKeysBadNumbersAndHolesOutsideTheCourse) {
    // Section 7 pairs a hole outside the course with a usable X, so that a value written in spite
    // of the bad hole would show up in the check of all X values below.
    const std::string path = Write("[6]\nX=abc\n[7]\nHOLE=19\nX=3\n[8]\nHOLE=0\n[9]\nHOLE=-4\n");
    struct Case {
        int type;
        std::vector<int> holes;
    };
    // Section 6: no HOLE, hole 1; X not a number reads 0. Holes 19, 0 and -4 are left out.
    const Case cases[] = {{6, {1}}, {7, {}}, {8, {}}, {9, {}}, {13, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        LessonStarts starts;
        ShotLessonLevelShell::ReadLessonStarts(path, c.type, starts);
        EXPECT_EQ(Open(starts), c.holes);
        // Looks at all eighteen entries, skipped ones too: the X of 3 that belongs to hole 19 must
        // not end up under another hole, and "abc" must read as 0.
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(starts.X[static_cast<std::size_t>(i)], 0.0f);
    }
}

TEST_F(LessonPositionsTest, WithoutTheFileTheBuiltInTable) {
    LessonStarts starts;
    // False reports the missing file, yet the starts are filled from the table all the same, so
    // the result is no sign that they are unusable.
    EXPECT_FALSE(ShotLessonLevelShell::ReadLessonStarts((m_Folder / "none.ini").string(), 1, starts));
    EXPECT_EQ(Open(starts), (std::vector<int>{2, 5, 18}));
    EXPECT_FLOAT_EQ(starts.X[4], 7143.0f);
    // Lesson 3's start goes with the hole it opens; hole 1 stays skipped.
    ShotLessonLevelShell::ReadLessonStarts((m_Folder / "none.ini").string(), 3, starts);
    // The struct still held holes 2, 5 and 18 from lesson 1. Only 18 may remain, so each read has
    // to set the skip flags afresh and not add to the earlier ones.
    EXPECT_EQ(Open(starts), (std::vector<int>{18}));
    EXPECT_FLOAT_EQ(starts.X[17], 7402.0f);
    EXPECT_FLOAT_EQ(starts.Z[17], 7003.0f);
    ShotLessonLevelShell::ReadLessonStarts((m_Folder / "none.ini").string(), 10, starts);
    // The table has no start for type 10 and leaves every hole skipped. With a file, a type
    // without a section opens hole 1 instead; the two sources differ here.
    EXPECT_TRUE(Open(starts).empty());
}

TEST(PracticeRulesTest, HoleCommandsAndTheNextHoleAfterHolingOut) {
    // At both ends of the course the hole is the command less 28263: 28264 gives 1 and 28281 gives
    // 18. The three commands after that do not go on in order (20, 21, then 19), so they cannot be
    // worked out by the same subtraction. The neighbours on either side, 28263 and 28285, give 0
    // for no hole.
    const std::pair<int, int> commands[] = {{28264, 1}, {28281, 18}, {28282, 20}, {28283, 21}, {28284, 19}, {28263, 0}, {28285, 0}};
    for (const auto& c : commands)
        EXPECT_EQ(PracticeLevelShell::PracticeHoleOfCommand(c.first), c.second) << c.first;
    // The course wraps from 18 to 1, while holes 19 to 21 repeat themselves; adding one throughout
    // would lead from 18 into the extra holes.
    const std::pair<int, int> next[] = {{1, 2}, {17, 18}, {18, 1}, {19, 19}, {20, 20}, {21, 21}};
    for (const auto& c : next)
        EXPECT_EQ(PracticeLevelShell::NextPracticeHole(c.first), c.second) << c.first;
}

// A session over a watched game of the test's golfers, for the career bookkeeping.
class CareerBookTest : public RoundTest {
protected:
    // The home folder is redirected to a temporary one for the length of the test, so that career
    // files are looked for there. The session already exists by now, because its member
    // initializer runs when the fixture is constructed.
    void SetUp() override {
        RoundTest::SetUp();
        m_Home = vxtest::MakeTempDir("careerbook");
        m_HomeEnv = std::make_unique<vxtest::ScopedEnv>("VERDANIX_HOME", m_Home.string().c_str());
        UseGame(TypeOfPlay_1, 1, 3);
        m_Settings->WatchGroup(0);
    }
    // The reverse of the set-up: the session goes before the base fixture it works over, and the
    // environment variable is restored last, so the base's own tear-down still runs with the
    // temporary home.
    void TearDown() override {
        m_Session.reset();
        RoundTest::TearDown();
        m_HomeEnv.reset();
    }
    // The cast yields null for a golfer of another class, so the type passed must remain the one
    // that creates a CareerPlayer.
    CareerPlayer* AddCareer(const char* name) { return dynamic_cast<CareerPlayer*>(AddGolfer(PlayerType_Career, name)); }
    void StartGame() { StartGameShell(new GameShell(0)); }
    // Writes the hole count straight into the round's record, which lets a test set what
    // experience is counted from without playing the holes.
    static void SetHoles(CPlayer* golfer, int holes) { golfer->GetRoundStats()->GetRecord()->Holes = holes; }

    fs::path m_Home;
    std::unique_ptr<vxtest::ScopedEnv> m_HomeEnv;
    std::unique_ptr<LocalSessionShell> m_Session = std::make_unique<LocalSessionShell>();
};

TEST_F(CareerBookTest, ExperienceFiftyPerHoleForCareerGolfersOnly) {
    m_Settings->UserMode(static_cast<USERMODE>(1));
    CareerPlayer* earns = AddCareer("Ash");
    CareerPlayer* shipped = AddCareer("Birch");
    CareerPlayer* pro = AddCareer("Cedar");
    CPlayer* computer = AddGolfer(PlayerType_AI, "Dogwood");
    // Sets one flag and keeps the golfer's others. Shipped golfers and created pros are career
    // golfers too, so the player type alone does not decide who earns.
    shipped->GetPlayerTraits()->m_TraitFlags |= PlayerTrait_Shipped;
    pro->IsCreatedPro(true);
    StartGame();
    for (CPlayer* golfer : {static_cast<CPlayer*>(earns), static_cast<CPlayer*>(shipped), static_cast<CPlayer*>(pro), computer})
        SetHoles(golfer, 3);
    // Read after the game has started and just before the booking, so the differences below hold
    // nothing but what FinishCareerRound adds.
    const unsigned before[] = {earns->GetExpPoints(), shipped->GetExpPoints(), pro->GetExpPoints()};

    m_Session->FinishCareerRound();
    // Three holes at fifty points each make 150. The golfer's total and the round's own statistics
    // must both show it.
    EXPECT_EQ(earns->GetExpPoints() - before[0], 150u);
    EXPECT_EQ(earns->GetRoundStats()->GetNumExpPointsWon(), 150);
    EXPECT_EQ(shipped->GetExpPoints(), before[1]);
    EXPECT_EQ(pro->GetExpPoints(), before[2]);
    EXPECT_EQ(shipped->GetRoundStats()->GetNumExpPointsWon(), 0);
}

TEST_F(CareerBookTest, ChallengeOutcomes) {
    m_Settings->UserMode(static_cast<USERMODE>(5));
    // An odd purse, to pin the rounding: half of 1001 is booked as 500, the fraction dropped.
    m_Settings->CareerChallengePurse(1001);
    // The profile must carry the career golfer's name, since that is how the session picks whom to
    // pay.
    ASSERT_TRUE(SetCurrentProfile("Ash"));
    CareerPlayer* golfer = AddCareer("Ash");
    AddGolfer(PlayerType_AI, "Rival");
    struct Case {
        const char* name;
        int typeOfPlay;
        int skill;
        int outcome;
        int boxes;
        int won; // added to the winnings
    };
    // A match not yet over, a skills game without a winner and a challenge of another game
    // type have no result: half the purse, no box.
    const Case cases[] = {
        {"match before its end", 2, 0, SessionShell::ChallengeNoResult, 0, 500},
        {"skills without a winner", 14, -2, SessionShell::ChallengeNoResult, 0, 500},
        {"another game type", 1, 0, SessionShell::ChallengeNoResult, 0, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Type and skill are set before StartGame, so that the new game begins under them and does
        // not keep those of the previous case.
        m_Settings->TypeOfPlay(static_cast<TYPEOFPLAY>(c.typeOfPlay));
        m_Settings->SingleSkillType(static_cast<SKILLTYPE>(c.skill));
        StartGame();
        m_Boxes.clear();
        // The golfer is kept for all the cases and his winnings grow with each, so every case
        // compares with its own starting value.
        const unsigned before = golfer->GetCurrentPurse();
        EXPECT_EQ(m_Session->ChallengeOutcome(), c.outcome);
        m_Session->FinishChallengeRound();
        EXPECT_EQ(static_cast<int>(golfer->GetCurrentPurse() - before), c.won);
        EXPECT_EQ(static_cast<int>(m_Boxes.size()), c.boxes);
        // Takes the finished game away before the next case starts its own.
        m_Parent->RemoveAllChildren();
    }
}

TEST_F(CareerBookTest, NoCareerGolferOfTheProfileBooksNothingAndNeverFails) {
    ASSERT_TRUE(SetCurrentProfile("Nobody"));
    AddCareer("Ash");
    AddGolfer(PlayerType_AI, "Rival");
    StartGame();
    EXPECT_EQ(m_Session->FindProfileCareerPlayer(), nullptr);
    // The same finished game is booked twice, once in the challenge mode and once in the career
    // mode, because each has its own way to miss the golfer. Both calls must return quietly.
    m_Settings->UserMode(static_cast<USERMODE>(5));
    m_Session->FinishCareerRound();
    m_Settings->UserMode(UserMode_Career);
    m_Session->FinishCareerRound(); // no career file: nothing to book
    EXPECT_TRUE(m_Boxes.empty());
}

// A record is replaced only by a strictly better value; the user hears of it first only when
// another golfer held it (names compared without regard to case).
TEST_F(CareerBookTest, RecordsReplacedWhenStrictlyBetterAndTheBoxOnlyForAnotherHolder) {
    CareerPlayer* golfer = AddCareer("Ash");
    CareerCommand career;
    // Careers belong to the kernel's career manager and not to this command object, so the list is
    // emptied before the test and again at its end.
    career.RemoveAll();
    career.Name("Tour");
    ASSERT_TRUE(career.IsValidCareer());
    // The first holder is the test's own golfer in capitals, so beating him shows that names are
    // compared without regard to case; the second is another golfer.
    char ash[] = "ASH", birch[] = "Birch";
    career.SetRecord(static_cast<CAR_RECORDS>(4), ash, 70.0f);   // strokes: smaller is better
    career.SetRecord(static_cast<CAR_RECORDS>(5), birch, 4.0f);  // birdies in a row: greater
    struct Case {
        int record;
        float value;
        bool greater;
        bool replaced;
        bool box;
    };
    // The order counts, because the career is not reset between cases. Ash takes record 5 from
    // Birch with 5.0, which raises a box, and so 6.0 beats his own record and raises none.
    const Case cases[] = {
        {4, 70.0f, false, false, false}, // equal is no record
        {4, 69.0f, false, true, false},  // the golfer's own record, in other letters
        {5, 4.0f, true, false, false},
        {5, 5.0f, true, true, true},     // Birch's record
        {5, 6.0f, true, true, false},    // now Ash's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record << " " << c.value);
        m_Boxes.clear();
        EXPECT_EQ(m_Session->BookCareerRecord(career, golfer, c.record, c.value, c.greater), c.replaced);
        // Stops the test on a wrong count, since the first box is read next and may not exist.
        ASSERT_EQ(m_Boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_NE(m_Boxes[0].Text.find("Birch"), std::string::npos) << m_Boxes[0].Text;
        }
        char holder[64] = {};
        float value = 0.0f;
        career.GetRecord(static_cast<CAR_RECORDS>(c.record), holder, value);
        // The holder is compared only after a replacement. For record 4 this also shows that the
        // golfer's own spelling, "Ash", takes the place of "ASH".
        if (c.replaced) {
            EXPECT_EQ(value, c.value);
            EXPECT_STREQ(holder, "Ash");
        }
    }
    career.RemoveAll();
}

// A tournament round books its round; the event is finished by the round that completes it,
// not before, and only then placed, paid and announced in the results box.
TEST_F(CareerBookTest, AnEventIsFinishedByItsLastRoundOnly) {
    ASSERT_TRUE(SetCurrentProfile("Ash"));
    m_Settings->UserMode(UserMode_Career);
    CareerPlayer* golfer = AddCareer("Ash");
    golfer->SetTourStatus(static_cast<TourStatus>(6));
    CareerCommand career;
    career.RemoveAll();
    career.Name("Tour");
    // Index 0 is the career just named, as the list was emptied first. The reference reaches into
    // the manager's data: events are written here directly and then driven through the command,
    // and what the session books is read back the same way. It must not be used after RemoveAll.
    engine::CareerData& data = *m_Kernel->CareerManager()->Career(0);
    engine::CareerEvent event;
    event.Name = "Heath Open";
    event.Year = 2026;
    event.Purse = 100000;
    event.Rounds.resize(2);
    for (engine::CareerRound& round : event.Rounds)
        round.TypeOfPlay = 1;
    // Stores a copy, so the event has to be complete by now; later results are found in
    // data.Events and never in the local variable.
    data.Events.push_back(event);
    data.CurrentEvent = 0;
    ASSERT_TRUE(career.SelectEvent(0));
    ASSERT_EQ(career.EventBegin(), 1);

    // Each round is a new game over the same event. Round 1 fills index 0 and leaves the event
    // open, round 2 fills index 1 and closes it.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        GameShell* game = StartGameShell(new GameShell(0));
        CGameCommand& command = game->GetGameCommand();
        PlayHoles(command, 3);
        // A fatal assertion inside PlayHoles leaves only that helper, so the test has to ask for
        // the failure itself before it relies on the played holes.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(command.IsEndOfRound());
        m_Boxes.clear();
        m_Session->FinishCareerRound();
        const engine::CareerEvent& booked = data.Events[0];
        EXPECT_TRUE(booked.Rounds[static_cast<std::size_t>(round - 1)].Completed);
        ASSERT_EQ(booked.Results.size(), 1u);
        EXPECT_GT(booked.Results[0].Strokes[static_cast<std::size_t>(round - 1)], 0) << "the round booked";
        const bool last = round == 2;
        // Compares the status with the flag both ways: still open after round 1, completed after
        // round 2.
        EXPECT_EQ(booked.Status == TournamentStatus_Completed, last);
        // Position 0 means not yet placed. Ash is the only golfer, so the last round has to put
        // him first.
        EXPECT_EQ(booked.Results[0].Position, last ? 1 : 0);
        ASSERT_EQ(m_Boxes.size(), last ? 1u : 0u) << "the results box";
        m_Parent->RemoveAllChildren();
    }
    EXPECT_GT(golfer->GetCurrentPurse(), 0u) << "the winner's prize";
    career.RemoveAll();
}

// A team match of one round, the profile's golfer and a team-mate against two golfers, all in
// the watched game: the session finishes the event once the team has played as many matches as
// the event has opponents, and leaves it in progress while one is still to come.
TEST_F(CareerBookTest, ATeamMatchIsFinishedOnceTheTeamPlayedEveryMatch) {
    ASSERT_TRUE(SetCurrentProfile("Ash"));
    m_Settings->UserMode(UserMode_TeamTour);
    AddCareer("Ash");
    // The golfers are added once for both cases, while the career with its teams and event is
    // built anew in each pass.
    for (const char* name : {"Lee", "Otto", "Nils"})
        AddGolfer(PlayerType_AI, name);
    struct Case {
        int opponents;
        bool finished;
    };
    // One watched game must be enough for an event with two opponents and not enough for one with
    // three, with everything else the same.
    for (const Case& c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.opponents);
        CareerCommand career;
        career.RemoveAll();
        career.Name("Team Tour");
        engine::CareerData& data = *m_Kernel->CareerManager()->Career(0);
        // The order fixes the indexes used by the teams below: Ash 0, Lee 1, Otto 2, Nils 3.
        for (const char* name : {"Ash", "Lee", "Otto", "Nils"}) {
            engine::CareerGolfer golfer;
            golfer.Name = name;
            data.Players.push_back(golfer);
        }
        data.Teams.resize(2);
        // Team 0 is Otto and Nils, team 1 is Ash and Lee. The event's TeamOpponent of 0 thus names
        // the other side, not the profile golfer's own.
        data.Teams[0].Players = {2, 3};
        data.Teams[1].Players = {0, 1};
        data.Ladder = {0, 1};
        engine::CareerEvent event;
        event.Name = "Team Challenge";
        event.Purse = 5000;
        event.NumOpponents = c.opponents;
        event.TeamOpponent = 0;
        event.Rounds.resize(1);
        event.Rounds[0].TypeOfPlay = 2;
        data.Events.push_back(event);
        data.CurrentEvent = 0;
        ASSERT_TRUE(career.SelectEvent(0));
        ASSERT_EQ(career.EventBegin(), 1);

        GameShell* game = StartGameShell(new GameShell(0));
        CGameCommand& command = game->GetGameCommand();
        PlayHoles(command, 3);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(command.IsEndOfRound());
        m_Session->FinishCareerRound();
        // The round is booked as completed in both cases; only the event's status depends on the
        // number of opponents.
        EXPECT_TRUE(data.Events[0].Rounds[0].Completed);
        EXPECT_EQ(data.Events[0].Status == TournamentStatus_Completed, c.finished);
        m_Parent->RemoveAllChildren();
        career.RemoveAll();
    }
}

// The trophy pop-ups' contents, as they are built before the pop-up shows.
TEST_F(CareerBookTest, TrophyPopUpsShowTheBallsRewardAndTheTrophysPicture) {
    CareerPlayer* golfer = AddCareer("Ash");
    golfer->EarnedFirstWin(true);
    struct Case {
        int achievement;
        bool hasGolfer;
        bool shipped;
        const char* label; // "" or the text id's text
        std::string value;
    };
    // The expected unit comes from the text table, so the check does not depend on the language's
    // wording.
    const std::string unit = TextOfId(31818);
    const Case cases[] = {
        {11, true, false, "31568", "1 "},
        {15, true, false, "31568", "0 " + unit},
        {15, false, false, "31568", "-1 " + unit},
        {6, true, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.achievement);
        // Assigns the whole flag word instead of adding to it, so the shipped flag of one case
        // cannot reach another.
        golfer->GetPlayerTraits()->m_TraitFlags = c.shipped ? PlayerTrait_Shipped : 0;
        TrophyBallDetailShell ball(m_Root, c.achievement, c.hasGolfer ? golfer : nullptr);
        // The label in the table only tells whether one is expected: anything but an empty string
        // stands for text 31568, looked up here.
        EXPECT_EQ(ball.GetRewardLabel(), *c.label ? TextOfId(31568) : std::string());
        EXPECT_EQ(ball.GetRewardValue(), c.value);
    }
    EXPECT_FALSE(TrophyBallDetailShell::HasReplay(0));
    EXPECT_TRUE(TrophyBallDetailShell::HasReplay(4));
    TrophyCaseDetailShell trophy(m_Root, static_cast<TROPHIES>(4));
    EXPECT_EQ(trophy.GetPictureId(), 4128);
    EXPECT_EQ(trophy.GetDescriptionId(), 26004);
    EXPECT_EQ(trophy.GetHeaderId(), 31582u);
    // The header is chosen when it is asked for, so setting the flag on a pop-up already built
    // moves it from 31582 to 31583.
    trophy.m_JustWon = true;
    EXPECT_EQ(trophy.GetHeaderId(), 31583u);
    // A trophy without a picture or description gives 0 for both ids, and nothing of the trophy
    // shown before may remain.
    trophy.SetTrophy(static_cast<TROPHIES>(17));
    EXPECT_EQ(trophy.GetPictureId(), 0);
    EXPECT_EQ(trophy.GetDescriptionId(), 0);
}

}  // namespace
}  // namespace roundtest

namespace roundtest {
namespace {

// Closes the trophy pop-ups a session opens (they run modally over the root), as the player does,
// and notes what they showed.
class TrophyCloser : public CGolfShell {
public:
    // Holds the session and both lists without owning them, so they have to outlive every Process
    // call of this shell.
    TrophyCloser(SessionShell* session, std::vector<int>& balls, std::vector<int>& trophies)
        : CGolfShell(CRect(0, 0, 1, 1)), m_Session(session), m_Balls(balls), m_Trophies(trophies) {}
    // Runs as a child of the root, which is how it gets a turn while a modal pop-up holds up the
    // session's call. Each pop-up is noted first and cancelled afterwards. Children in state -1
    // are passed over, so one that has reached that state but is still attached is not noted
    // twice.
    unsigned Process() override {
        for (int i = 0; i < m_Session->GetChildCount(); ++i) {
            CShell* child = m_Session->GetChildAt(i);
            if (child->GetState() == -1)
                continue;
            if (auto* ball = dynamic_cast<TrophyBallDetailShell*>(child)) {
                m_Balls.push_back(ball->GetAchievement());
                ball->OnCancel();
                ball->Process();
            } else if (auto* trophy = dynamic_cast<TrophyCaseDetailShell*>(child)) {
                m_Trophies.push_back(trophy->GetPictureId());
                trophy->OnCancel();
                trophy->Process();
            }
        }
        return CGolfShell::Process();
    }

private:
    SessionShell* m_Session;
    std::vector<int>& m_Balls;
    std::vector<int>& m_Trophies;
};

// A tie for the lead that the round's last holes leave, with a play-off to follow: the tied
// booking gives nobody the first-win trophy ball, the trophy or the advance. The play-off's winner
// gets them, whether the play-off is played or left by a quit (the engine decides it then); the
// loser books second place and its experience.
TEST_F(CareerBookTest, OnlyThePlayOffsWinnerBooksTheWinOfATie) {
    struct Case {
        const char* name;
        bool quit;
        bool golferWins;
    };
    const Case cases[] = {
        {"play-off won", false, true},
        {"play-off lost", false, false},
        {"quit, simulated play-off won", true, true},
        {"quit, simulated play-off lost", true, false},
    };
    // The same achievement number that the closer notes from GetAchievement, so the list can be
    // counted for it.
    constexpr int FirstWinBall = 11;
    ASSERT_TRUE(SetCurrentProfile("Ash"));
    m_Settings->UserMode(UserMode_Career);
    std::vector<int> balls, trophies;
    // Must be in place before the first booking: the session waits in a modal pop-up, and nothing
    // else in the test would close it.
    m_Root->AddChild(new TrophyCloser(m_Session.get(), balls, trophies));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        balls.clear();
        trophies.clear();
        // New golfers for each case; otherwise a first win or trophy earned in one case would
        // spoil the checks made before the next play-off.
        m_Settings->FlushSelectedPlayers();
        CareerPlayer* golfer = AddCareer("Ash");
        golfer->SetTourStatus(static_cast<TourStatus>(6));
        CPlayer* rival = AddGolfer(PlayerType_AI, "Birch");
        CareerCommand setup;
        setup.RemoveAll();
        setup.Name("Tour");
        engine::CareerData& data = *m_Kernel->CareerManager()->Career(0);
        engine::CareerEvent event;
        event.Name = "Heath Open";
        event.Year = 2026;
        event.Purse = 100000;
        event.Trophy = 3;
        event.Rounds.resize(1);
        event.Rounds[0].TypeOfPlay = 1;
        event.Rounds[0].NumHoles = NumHoles_18;
        event.Rounds[0].Rules = 0x8; // a tie for the lead is played off
        data.Events.push_back(event);
        data.CurrentEvent = 0;
        ASSERT_TRUE(setup.SelectEvent(0));
        ASSERT_EQ(setup.EventBegin(), 1);

        // The round's holes played, both level on four strokes a hole.
        GameShell* game = StartGameShell(new GameShell(0));
        CGameCommand& command = game->GetGameCommand();
        PlayHoles(command, 3);
        ASSERT_FALSE(HasFatalFailure());
        // Overwrites whatever PlayHoles scored, so the tie is certain: both have three fours, 12
        // strokes. The record's hole count is set to 18 to agree with the event's round, although
        // three holes are played.
        for (CPlayer* each : {static_cast<CPlayer*>(golfer), rival}) {
            for (int hole = 1; hole <= 3; ++hole)
                each->SetStrokesEntry(hole, 4);
            SetHoles(each, 18);
        }
        m_Session->FinishCareerRound();
        const engine::CareerEvent& booked = data.Events[0];
        // The tied event already counts as completed, with SuddenDeath set beside it. The status
        // alone therefore does not tell that there is a winner.
        ASSERT_EQ(booked.Status, TournamentStatus_Completed);
        ASSERT_TRUE(booked.SuddenDeath);
        EXPECT_FALSE(golfer->EarnedFirstWin()) << "before the play-off";
        EXPECT_EQ(std::count(balls.begin(), balls.end(), FirstWinBall), 0);
        EXPECT_TRUE(trophies.empty());
        EXPECT_FALSE(golfer->WonTrophy(static_cast<TROPHIES>(3)));
        // Taken after the tied booking, so it includes all that the tie itself earned. The
        // play-off may add to it for the winner only.
        const unsigned tiedExp = golfer->GetExpPoints();

        CPlayer* winner = c.golferWins ? static_cast<CPlayer*>(golfer) : rival;
        CPlayer* loser = c.golferWins ? rival : static_cast<CPlayer*>(golfer);
        CTeam side;
        if (c.quit) {
            // The golfer leaves before the play-off; the leader's side takes it.
            side.AddPlayer(winner);
            // The lower total leads, so -1 against 0 makes this golfer the one the simulated
            // play-off goes to.
            winner->SetTotalScore(-1);
            loser->SetTotalScore(0);
            TourneyCommand quitting;
            quitting.Select(0);
            // The quit is recorded on the event before ExitCareerRound books it, and the same
            // command object is passed on.
            quitting.UserIsQuitting();
            m_Session->ExitCareerRound(quitting);
        } else {
            // The play-off's holes: the lower score wins.
            m_Settings->InSuddenDeath(true);
            winner->SetTotalScore(3);
            loser->SetTotalScore(4);
            m_Session->FinishCareerRound();
            m_Settings->InSuddenDeath(false);
        }
        EXPECT_FALSE(booked.SuddenDeath);
        ASSERT_EQ(booked.Results.size(), 2u);
        // Reads the result through a fresh command, in the order it needs: career, then event,
        // then player.
        TourneyCommand results;
        results.Select(0);
        ASSERT_TRUE(results.SelectEvent(0));
        ASSERT_TRUE(results.SelectPlayer("Ash"));
        EXPECT_EQ(results.PlayerResultsPosition(), c.golferWins ? 1 : 2);
        // EarnedFirstWin does not return a bool, hence the comparison with zero before it is
        // matched with the expected one.
        EXPECT_EQ(golfer->EarnedFirstWin() != 0, c.golferWins);
        EXPECT_EQ(golfer->WonTrophy(static_cast<TROPHIES>(3)), c.golferWins);
        // The winner sees the first-win ball and the event's trophy.
        EXPECT_EQ(std::count(balls.begin(), balls.end(), FirstWinBall), c.golferWins ? 1 : 0);
        EXPECT_EQ(trophies.size(), c.golferWins ? 1u : 0u);
        // First place over second: 20 more experience (no tourney bonus: the event is no
        // end-of-level tourney), and for the winner the ball's own reward.
        if (c.golferWins)
            EXPECT_GE(golfer->GetExpPoints(), tiedExp + 20u);
        else
            EXPECT_EQ(golfer->GetExpPoints(), tiedExp);
        m_Parent->RemoveAllChildren();
        // The closer walks the session's children, so pop-ups left from this case must be gone
        // before the next one starts.
        m_Session->RemoveAllChildren();
        side.RemovePlayer(winner);
        setup.RemoveAll();
    }
}

// The box at the event's end tells the golfer his place as the board shows it: a share of second
// is "T2", second alone "2nd".
TEST_F(CareerBookTest, TheEventsBoxSaysASharedPlaceAsTheBoardDoes) {
    struct Case {
        const char* name;
        int rivalStrokes; // a hole, against the golfer's 4 and the winner's 3
        const char* place;
    };
    // Over three holes the winner has 9 strokes and the golfer 12. A rival on 4 a hole also has 12
    // and shares second; on 5 he has 15 and leaves the golfer there alone.
    const Case cases[] = {{"second shared", 4, "T2"}, {"second alone", 5, "2nd"}};
    ASSERT_TRUE(SetCurrentProfile("Ash"));
    m_Settings->UserMode(UserMode_Career);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Settings->FlushSelectedPlayers();
        CareerPlayer* golfer = AddCareer("Ash");
        golfer->SetTourStatus(static_cast<TourStatus>(6));
        CPlayer* rival = AddGolfer(PlayerType_AI, "Birch");
        CPlayer* winner = AddGolfer(PlayerType_AI, "Cedar");
        CareerCommand setup;
        setup.RemoveAll();
        setup.Name("Tour");
        engine::CareerData& data = *m_Kernel->CareerManager()->Career(0);
        engine::CareerEvent event;
        event.Name = "Heath Open";
        event.Year = 2026;
        event.Purse = 100000;
        event.Rounds.resize(1);
        event.Rounds[0].TypeOfPlay = 1;
        data.Events.push_back(event);
        data.CurrentEvent = 0;
        ASSERT_TRUE(setup.SelectEvent(0));
        ASSERT_EQ(setup.EventBegin(), 1);

        GameShell* game = StartGameShell(new GameShell(0));
        CGameCommand& command = game->GetGameCommand();
        PlayHoles(command, 3);
        ASSERT_FALSE(HasFatalFailure());
        // Set after the holes are played and before the booking, so the places follow these cards
        // and not the simulated play. The winner is clear of the others, which keeps the tie away
        // from the lead.
        const std::pair<CPlayer*, int> cards[] = {{golfer, 4}, {rival, c.rivalStrokes}, {winner, 3}};
        for (const auto& [each, strokes] : cards)
            for (int hole = 1; hole <= 3; ++hole)
                each->SetStrokesEntry(hole, strokes);
        m_Boxes.clear();
        m_Session->FinishCareerRound();
        ASSERT_EQ(data.Events[0].Status, TournamentStatus_Completed);
        // Searches all the boxes, since the booking may show others too; a match at position 0
        // means that the text starts with the phrase.
        const auto told = std::find_if(m_Boxes.begin(), m_Boxes.end(),
                                       [](const Box& box) { return box.Text.rfind("You finished ", 0) == 0; });
        ASSERT_NE(told, m_Boxes.end());
        // Cuts the text before the sum earned, which is not under test. Were " and earned"
        // missing, the whole text would be compared and the check would fail.
        EXPECT_EQ(told->Text.substr(0, told->Text.find(" and earned")), std::string("You finished ") + c.place);
        m_Parent->RemoveAllChildren();
        m_Session->RemoveAllChildren();
        setup.RemoveAll();
    }
}

}  // namespace
}  // namespace roundtest
