// The career's types of play, each read the same way everywhere: the game's type it is played
// as, how a round of it is won in an open event and in a match event, how its results score and
// print, the golfers a side and the skill it measures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "libs/engine/CareerCommandShared.h"
#include "libs/engine/CareerKernel.h"
#include "platform/Files.h"

// A named namespace: the engine's test files share their unity batches.
namespace careerplaytypestest {

using engine::CareerEvent;
using engine::CareerRound;
using engine::careercmd::RoundKind;

class CareerPlayTypes : public ::testing::Test {
protected:
    CareerPlayTypes()
        : m_Home(vxtest::MakeTempDir("careerplaytypes")), m_Env("VERDANIX_HOME", m_Home.string()),
          m_Kernel(std::make_unique<CGolfKernel>()) {}

    engine::CareerData& Data() { return *m_Kernel->CareerManager()->Career(0); }

    // A one-round event of the format and type of play, selected in the command.
    CareerEvent& Select(CareerCommand& command, int format, int type) {
        CareerEvent e;
        e.Name = "Table";
        e.Format = format;
        e.Year = 2007;
        e.Month = 3;
        e.Day = 1;
        CareerRound round;
        round.TypeOfPlay = type;
        e.Rounds.push_back(round);
        Data() = engine::CareerData();
        Data().Name = "Types";
        Data().Valid = true;
        Data().Events.push_back(e);
        command.SelectEvent(0);
        command.SelectRound(command.EventRoundReference(1));
        return Data().Events.front();
    }

    std::filesystem::path m_Home;
    vxtest::ScopedEnv m_Env;
    std::unique_ptr<CGolfKernel> m_Kernel;
};

TEST_F(CareerPlayTypes, EachTypeOfPlayHasOneFormatEverywhere) {
    struct Case {
        int type;
        TYPEOFPLAY game;   // played as
        RoundKind kind;    // won by, in an open (stroke-play) event
        CAREERSCORE score; // scored by, in an open event
        int side;          // golfers a side of its matches
        int skill;         // the skill measured, -1 none
        const char* printed; // a score of 250 as its results print it in an open event
    };
    std::string strokes, points, skins, match, yards, inches;
    PrintStrokeScore(strokes, 250);
    PrintStablefordScore(points, 250);
    PrintSkinsScore(skins, 250);
    PrintMatchScore(match, 250);
    PrintLongDistance(yards, 250.0f, true);
    PrintShortDistance(inches, 250.0f, false);
    const Case cases[] = {
        {0, TypeOfPlay_1, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        {1, TypeOfPlay_1, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        {2, TypeOfPlay_2, RoundKind::Match, CareerScore_Match, 1, -1, match.c_str()},
        {3, TypeOfPlay_3, RoundKind::Points, CareerScore_Points, 1, -1, points.c_str()},
        {4, TypeOfPlay_4, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        {5, TypeOfPlay_5, RoundKind::Match, CareerScore_Match, 1, -1, match.c_str()},
        {6, TypeOfPlay_6, RoundKind::Points, CareerScore_Points, 1, -1, points.c_str()},
        {7, TypeOfPlay_Skins, RoundKind::Skins, CareerScore_Skins, 1, -1, skins.c_str()},
        {8, TypeOfPlay_8, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        {9, TypeOfPlay_9, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        {10, TypeOfPlay_10, RoundKind::Match, CareerScore_Match, 2, -1, match.c_str()},
        {11, TypeOfPlay_11, RoundKind::Match, CareerScore_Match, 2, -1, match.c_str()},
        {12, TypeOfPlay_12, RoundKind::Match, CareerScore_Match, 2, -1, match.c_str()},
        // A shootout places by when its golfers went out and books their strokes.
        {13, TypeOfPlay_Shootout, RoundKind::Shootout, CareerScore_Strokes, 1, -1, strokes.c_str()},
        // The challenges are played as stroke play.
        {14, TypeOfPlay_1, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        {15, TypeOfPlay_1, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        {16, TypeOfPlay_1, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        {17, TypeOfPlay_1, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        {18, TypeOfPlay_1, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        // One skill each: the drive's length, what is left to the pin, the putts, in turn.
        {19, TypeOfPlay_SkillsCompetition, RoundKind::Skill, CareerScore_Skill, 1, 0, yards.c_str()},
        {20, TypeOfPlay_SkillsCompetition, RoundKind::Skill, CareerScore_Skill, 1, 1, inches.c_str()},
        {21, TypeOfPlay_SkillsCompetition, RoundKind::Skill, CareerScore_Skill, 1, 2, "250"},
        {22, TypeOfPlay_SkillsCompetition, RoundKind::Skill, CareerScore_Skill, 1, 3, yards.c_str()},
        {23, TypeOfPlay_SkillsCompetition, RoundKind::Skill, CareerScore_Skill, 1, 4, inches.c_str()},
        {24, TypeOfPlay_SkillsCompetition, RoundKind::Skill, CareerScore_Skill, 1, 5, "250"},
        {25, TypeOfPlay_SkillsCompetition, RoundKind::Skill, CareerScore_Skill, 1, 6, yards.c_str()},
        {26, TypeOfPlay_SkillsCompetition, RoundKind::Skill, CareerScore_Skill, 1, 7, inches.c_str()},
        {27, TypeOfPlay_SkillsCompetition, RoundKind::Skill, CareerScore_Skill, 1, 8, "250"},
        {28, TypeOfPlay_1, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        {29, TypeOfPlay_1, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
        {30, TypeOfPlay_1, RoundKind::Strokes, CareerScore_Strokes, 1, -1, strokes.c_str()},
    };
    CareerCommand command;
    for (const Case& c : cases) {
        SCOPED_TRACE("type of play " + std::to_string(c.type));
        EXPECT_EQ(command.ConvertCareerPlayType(static_cast<CARTYPEOFPLAY>(c.type)), c.game);

        CareerEvent& open = Select(command, CarFormat_StrokePlay, c.type);
        const CareerRound& round = open.Rounds.front();
        EXPECT_EQ(engine::careercmd::KindOfRound(open, round), c.kind);
        EXPECT_EQ(engine::careercmd::KindOfEvent(open), c.kind);
        EXPECT_EQ(engine::careercmd::SideSizeOfRound(round), c.side);
        EXPECT_EQ(engine::careercmd::SkillOfRound(round), c.skill);
        if (c.skill >= 0) {
            EXPECT_EQ(engine::careercmd::SkillLongestWins(c.skill), c.skill % 3 == 0);
        }
        EXPECT_EQ(command.EventScoreType(), c.score);
        std::string printed;
        command.EventScoreText(printed, 250);
        EXPECT_EQ(printed, c.printed);
        if (c.score == CareerScore_Skill) {
            command.EventScoreText(printed, -1);
            EXPECT_EQ(printed, "-") << "nothing measured";
        }
        // An event booked in strokes only keeps printing strokes.
        open.StrokeScores = true;
        EXPECT_EQ(command.EventScoreType(), CareerScore_Strokes);

        // Every round of a match event, a cup and a team match is a match, whatever its type.
        for (int format : {CarFormat_MatchPlay, CarFormat_MultiRoundMatch, CarFormat_CupEvenYears,
                           CarFormat_CupOddYears, CarFormat_MatchChampionship}) {
            CareerEvent& matches = Select(command, format, c.type);
            EXPECT_EQ(engine::careercmd::KindOfRound(matches, matches.Rounds.front()), RoundKind::Match) << format;
            EXPECT_EQ(command.EventScoreType(), CareerScore_Match) << format;
        }
        CareerEvent& team = Select(command, CarFormat_StrokePlay, c.type);
        team.TeamOpponent = 1;
        EXPECT_EQ(engine::careercmd::KindOfRound(team, team.Rounds.front()), RoundKind::Match);
        EXPECT_EQ(command.EventScoreType(), CareerScore_Match);
    }
}

// A shipped contest of one skill is named for what it measures: a drive contest is no "closest"
// one. The type of play decides how it is played and won whatever its name says.
TEST(ShippedSchedules, AContestOfOneSkillIsNamedForWhatItMeasures) {
    const std::filesystem::path folder =
        std::filesystem::path(platform::InstallFolder()) / "Default Files" / "Career" / "gcfs";
    int contests = 0;
    bool longDrive = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        engine::CareerData schedule;
        ASSERT_TRUE(engine::LoadCareerFile(entry.path(), schedule)) << entry.path();
        for (const CareerEvent& e : schedule.Events) {
            if (e.Rounds.empty())
                continue;
            const CareerPlayType& play = CareerPlayTypeOf(e.Rounds.front().TypeOfPlay);
            const bool closest = e.Name.find("Closest") != std::string::npos;
            EXPECT_TRUE(!closest || play.Measure == CareerSkillMeasure::ToPin) << e.Name;
            if (play.Kind != CareerRoundKind::Skill)
                continue;
            ++contests;
            const char* word = play.Measure == CareerSkillMeasure::Drive   ? "Drive"
                               : play.Measure == CareerSkillMeasure::ToPin ? "Closest"
                                                                           : "Putt";
            EXPECT_NE(e.Name.find(word), std::string::npos) << e.Name << " in " << entry.path().filename();
            longDrive = longDrive || e.Name == "Heath Long Drive";
        }
    }
    EXPECT_GT(contests, 0);
    EXPECT_TRUE(longDrive) << "the first season's longest-drive contest";
}

} // namespace careerplaytypestest
