// Careers through their command objects: career files, events played and simulated with what
// they book for the career golfer, schedules, rankings and the team tour.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"
#include "libs/engine/CareerBooking.h"
#include "libs/engine/CareerCommandShared.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/EngineFiles.h"
#include "libs/engine/PlayerAccess.h"

namespace fs = std::filesystem;
using engine::CareerData;
using engine::CareerEvent;
using engine::CareerGolfer;
using engine::CareerResult;
using engine::CareerRound;

namespace {

CareerGolfer TourGolfer(const char* name, int nationality, unsigned strength) {
    CareerGolfer g;
    g.Name = name;
    g.Nationality = nationality;
    g.Attributes = strength;
    return g;
}

CareerEvent Event(const char* name, int year, int month, int day, int rounds, int purse) {
    CareerEvent e;
    e.Name = name;
    e.Description = std::string(name) + " description";
    e.Year = year;
    e.Month = month;
    e.Day = day;
    e.Purse = purse;
    e.EntranceFee = purse / 100;
    for (int r = 0; r < rounds; ++r) {
        CareerRound round;
        round.CourseName = "Course " + std::to_string(r);
        round.Course.Data1 = 0x1000u + static_cast<unsigned>(r);
        round.TypeOfPlay = 1;
        round.HolesToPlay = 0x3FFFF & ~(1u << 4);
        e.Rounds.push_back(round);
    }
    return e;
}

// A career's payload as an earlier version wrote it: without what the formats book beyond the
// strokes and scores (which closes the payload now), and without the starting purse before it
// when asked.
std::vector<std::uint8_t> OlderCareerBytes(const CareerData& career, bool withPurse) {
    std::vector<std::uint8_t> bytes = engine::EncodeCareer(career);
    std::size_t formats = 0;
    for (const CareerEvent& e : career.Events) {
        formats += 1 + 4;
        for (const CareerResult& r : e.Results)
            formats += 4 + 4 * r.Order.size() + 4 + 4 * r.Winnings.size();
    }
    bytes.resize(bytes.size() - formats - (withPurse ? 0 : 4));
    return bytes;
}

// A small tour: four golfers and three events, the last an end-of-level tourney.
void FillTour(CareerData& c) {
    c.Name = "Quorvane Tour";
    c.Valid = true;
    c.Players = {TourGolfer("Casey", 1, 50), TourGolfer("Dale Kerr", 2, 90), TourGolfer("Ann Lowe", 1, 40),
                 TourGolfer("Bo Marsh", 3, 60)};
    c.Events.push_back(Event("Spring Open", 2007, 3, 10, 2, 100000));
    c.Events.push_back(Event("Summer Classic", 2007, 6, 20, 1, 50000));
    c.Events.back().Major = true;
    c.Events.push_back(Event("Tour Final", 2007, 9, 5, 2, 200000));
    c.Events.back().EOLTourney = true;
    c.Events.back().Trophy = 3;
    c.Events[0].Unlock[1] = {12, 2, 1};
    c.Records[1] = {"Dale Kerr", 69.5f};
}

// Each test: its own user data folder, a kernel, and a career golfer the careers book to.
class Careers : public ::testing::Test {
protected:
    Careers()
        : m_Home(vxtest::MakeTempDir("careers")), m_Env("VERDANIX_HOME", m_Home.string()),
          m_Golfer(PlayerType_Career), m_Career(dynamic_cast<CareerPlayer*>(m_Golfer.GetPlayer())) {
        m_Golfer->SetName("Casey");
        m_Career->SetTourStatus(static_cast<TourStatus>(3));
        m_Career->SetCurrentDate(1, 1, 2007);
        // The round's statistics, as a game gives its golfers.
        PlayerAccess::SetRoundStats(*m_Career, new PlayerStats(m_Career));
        CareerCommand::SetCareerPlayerInstance(m_Career);
    }
    ~Careers() override {
        Selected().clear();
        CareerCommand::SetCareerPlayerInstance(nullptr);
    }

    CareerData& Data(int id = 0) { return *m_Kernel.CareerManager()->Career(id); }
    PlayerReferenceArray& Selected() {
        CSystemCommand system;
        return *system.GetGameSettings()->GetSelectedPlayers();
    }
    // The game's golfers with the strokes of their last round (one entry per hole played).
    void PlayRound(const std::vector<std::pair<PlayerReference*, int>>& strokes) {
        Selected().clear();
        for (const auto& [ref, total] : strokes) {
            (*ref)->ResetStrokes();
            int left = total;
            for (int hole = 1; hole <= 18; ++hole) {
                int s = hole == 18 ? left : total / 18;
                (*ref)->SetStrokesEntry(hole, s);
                left -= s;
            }
            Selected().push_back(ref);
        }
    }

    fs::path m_Home;
    vxtest::ScopedEnv m_Env;
    CGolfKernel m_Kernel;
    PlayerReference m_Golfer;
    CareerPlayer* m_Career;
};

} // namespace

// --- The career, its file and its commands -------------------------------------------------------

TEST_F(Careers, CareerRoundTripsThroughItsFile) {
    CareerCommand career;
    career.RemoveAll();
    EXPECT_FALSE(career.IsValidCareer());
    EXPECT_EQ(career.LoadFromFile("Players\\Casey\\ZOR"), 0); // no file yet: taken as the career's
    FillTour(Data());
    Data().Teams.push_back({});
    Data().Teams.back().Name = "Casey";
    Data().Teams.back().Players = {0, 2};
    Data().Teams.back().Finances.push_back({"Entry", -500, {3, 4, 2007}});
    Data().Ladder = {0};
    Data().Events[0].Results.push_back({1, 1, 18000, 0, false, {70, 71}, {-2, -1}, {1, 3}, {500, 0}});
    Data().Events[1].StrokeScores = true;
    GUID home{0xABCD, 1, 2, {3}};
    career.SetHomeCourseGUIDS(&home);
    career.StartCareer();
    ASSERT_EQ(career.SaveToFile(), 1);
    EXPECT_TRUE(fs::exists(m_Home / "Career" / "Players" / "Casey" / "ZOR.gcf"));
    std::vector<std::uint8_t> saved = engine::EncodeCareer(Data());

    career.RemoveAll();
    EXPECT_EQ(career.NumEvents(), 0);
    ASSERT_EQ(career.LoadFromFile("Players\\Casey\\ZOR"), 1);
    EXPECT_EQ(engine::EncodeCareer(Data()), saved);
    EXPECT_TRUE(career.IsValidCareer());
    EXPECT_TRUE(career.CareerStarted());
    EXPECT_STREQ(career.Name(), "Quorvane Tour");
    EXPECT_EQ(career.NumEvents(), 3);
    ASSERT_TRUE(career.SelectEvent(0));
    EXPECT_STREQ(career.RoundCourseName(), "Course 0");
    EXPECT_EQ(career.RoundCourseGUID()->Data1, 0x1000u);
    EXPECT_FALSE(career.RoundShouldPlayHole(5));
    EXPECT_TRUE(career.RoundShouldPlayHole(6));
    int asset = 0, kind = 0;
    EXPECT_FALSE(career.EventGetUnlockInfo(1, asset, kind, false)); // needs a win
    EXPECT_TRUE(career.EventGetUnlockInfo(1, asset, kind, true));
    EXPECT_EQ(asset, 12);
    EXPECT_EQ(kind, 2);
    EXPECT_FALSE(career.EventGetUnlockInfo(0, asset, kind, true));
    // The same file again through an absolute path inside the user data folder.
    career.RemoveAll();
    EXPECT_EQ(career.LoadFromFile((m_Home / "Career" / "Players" / "Casey" / "ZOR.gcf").string().c_str()), 1);
}

// An event begun is in progress in the career's file at once, before any round of it is booked:
// a round quit before its end leaves the event entered (the calendar then charges no fee for it
// again). A team tour's event keeps its team's event with it.
TEST_F(Careers, AnEventBegunIsInProgressInItsFileAtOnce) {
    const char* file = "Players\\Casey\\Hack";
    for (const bool teamTour : {false, true}) {
        SCOPED_TRACE(teamTour ? "team tour" : "tour");
        const fs::path path = m_Home / "Career" / "Players" / "Casey" / "Hack.gcf";
        fs::remove(path);
        Data() = CareerData();
        FillTour(Data());
        Data().Teams.push_back({});
        Data().Teams.back().Players = {0};
        CareerCommand career;
        EXPECT_EQ(career.LoadFromFile(file), 0); // no file yet: taken as the career's
        ASSERT_EQ(career.SaveToFile(), 1);

        std::unique_ptr<CareerCommand> begun;
        if (teamTour) {
            auto team = std::make_unique<TeamTourCommand>(0);
            ASSERT_TRUE(team->SelectTeam(0));
            begun = std::move(team);
        } else {
            begun = std::make_unique<TourneyCommand>(0);
        }
        ASSERT_TRUE(begun->SelectEvent(1));
        ASSERT_EQ(begun->EventBegin(), 1);

        CareerData saved;
        ASSERT_TRUE(engine::LoadCareerFile(path, saved));
        ASSERT_EQ(saved.Events.size(), 3u);
        EXPECT_EQ(saved.Events[1].Status, TournamentStatus_InProgress);
        EXPECT_EQ(saved.Events[1].CurrentRound, 1);
        EXPECT_EQ(saved.CurrentEvent, 1);
        EXPECT_EQ(saved.Teams[0].AssociatedEvent, teamTour ? 1 : -1);
        career.RemoveAll();
        ASSERT_EQ(career.LoadFromFile(file), 1);
        ASSERT_TRUE(career.SelectCurrentEvent());
        EXPECT_TRUE(career.IsEventInProgress());
    }
}

TEST_F(Careers, DamagedOrForeignCareerFilesAreRefused) {
    CareerCommand career;
    career.RemoveAll();
    career.LoadFromFile("gcfs\\Tour");
    FillTour(Data());
    ASSERT_EQ(career.SaveToFile(), 1);
    fs::path file = m_Home / "Career" / "gcfs" / "Tour.gcf";
    std::string good = vxtest::ReadFile(file);

    std::string flipped = good;
    flipped[flipped.size() - 3] ^= 0x11;
    const std::string damages[] = {flipped, good.substr(0, good.size() - 1), "", "text that is no career"};
    for (const std::string& bytes : damages) {
        vxtest::WriteFile(file, bytes);
        career.RemoveAll();
        FillTour(Data());
        Data().Name = "in memory";
        EXPECT_EQ(career.LoadFromFile("gcfs\\Tour"), 0);
        EXPECT_STREQ(career.Name(), "in memory"); // the career stays as it was
        EXPECT_EQ(career.SaveToFile(), 0);         // and the damaged file is not taken over
        EXPECT_EQ(vxtest::ReadFile(file), bytes);
    }

    // A payload that holds an id naming nothing is refused as a whole.
    CareerData bad;
    FillTour(bad);
    bad.Events[0].Results.push_back({9, 0, 0, 0, false, {}, {}, {}, {}});
    std::vector<std::uint8_t> payload = engine::EncodeCareer(bad);
    CareerData into;
    into.Name = "untouched";
    EXPECT_FALSE(engine::DecodeCareer(payload.data(), payload.size(), into));
    EXPECT_EQ(into.Name, "untouched");

    // Names that leave the user data folder are never opened or written.
    fs::path outside = m_Home.parent_path() / (m_Home.filename().string() + "-outside");
    fs::create_directories(outside);
    vxtest::WriteFile(outside / "x.gcf", good);
    for (std::string name : {std::string("..\\..\\x"), std::string("gcfs\\..\\..\\Tour"), (outside / "x.gcf").string()}) {
        career.RemoveAll();
        EXPECT_EQ(career.LoadFromFile(name.c_str()), 0) << name;
        EXPECT_EQ(career.SaveToFile(), 0) << name;
    }
    EXPECT_EQ(engine::CareerFilePath(nullptr), "");
}

TEST_F(Careers, EventYearsReadFromAFileAreBroughtIntoRange) {
    CareerData wild;
    FillTour(wild);
    wild.Events[0].Year = INT_MIN;
    wild.Events[1].Year = INT_MAX;
    fs::create_directories(m_Home / "Career" / "gcfs");
    ASSERT_TRUE(engine::SaveCareerFile(m_Home / "Career" / "gcfs" / "Wild.gcf", wild));

    CareerCommand career;
    career.RemoveAll();
    ASSERT_EQ(career.LoadFromFile("gcfs\\Wild"), 1);
    EXPECT_EQ(Data().Events[0].Year, 0);
    EXPECT_EQ(Data().Events[1].Year, 9999);
    EXPECT_EQ(Data().Events[2].Year, 2007);
    // The calendar works on them without overflowing.
    EXPECT_EQ(career.GetYearOfLastEvent(), 9999);
    EXPECT_GT(career.NumYearsOnTour(), 0);
}

// A career is kept under its name in its folder: renamed, it is saved as the file of the new
// name beside the one it was read from, which stays as it was (a created pro's custom career so
// becomes his tour career). A name that is no plain file name leaves the file where it was.
TEST_F(Careers, ARenamedCareerIsSavedUnderItsNewNameInItsFolder) {
    const fs::path folder = m_Home / "Career" / "Players" / "Casey";
    fs::create_directories(folder);
    CareerData custom;
    FillTour(custom);
    custom.Name = "ZORUser";
    CareerData tour;
    tour.Name = "ZOR";
    tour.Valid = true;
    tour.Events.push_back(Event("Winter Classic", 2007, 1, 5, 1, 400000));
    const auto reset = [&] {
        ASSERT_TRUE(engine::SaveCareerFile(folder / "ZORUser.gcf", custom));
        ASSERT_TRUE(engine::SaveCareerFile(folder / "ZOR.gcf", tour));
    };
    const auto eventsOf = [&](const char* file) {
        CareerData read;
        EXPECT_TRUE(engine::LoadCareerFile(folder / file, read)) << file;
        std::vector<std::string> names;
        for (const CareerEvent& e : read.Events)
            names.push_back(e.Name);
        return std::make_pair(read.Custom, names);
    };
    const std::vector<std::string> customEvents{"Spring Open", "Summer Classic", "Tour Final"};
    const std::vector<std::string> tourEvents{"Winter Classic"};

    reset();
    CareerCommand career;
    career.RemoveAll();
    ASSERT_EQ(career.LoadFromFile("Players\\Casey\\ZORUser"), 1);
    career.IsCustomCareer(true);
    career.Name("ZOR");
    ASSERT_EQ(career.SaveToFile(), 1);
    EXPECT_STREQ(career.Name(), "ZOR");
    EXPECT_EQ(eventsOf("ZOR.gcf"), std::make_pair(true, customEvents));
    EXPECT_EQ(eventsOf("ZORUser.gcf"), std::make_pair(false, customEvents));

    for (const char* name : {"", "..", "..\\Elsewhere", "Sub/ZOR", "C:ZOR"}) {
        SCOPED_TRACE(name);
        reset();
        career.RemoveAll();
        ASSERT_EQ(career.LoadFromFile("Players\\Casey\\ZORUser"), 1);
        career.IsCustomCareer(true);
        career.Name(name);
        ASSERT_EQ(career.SaveToFile(), 1);
        EXPECT_EQ(eventsOf("ZORUser.gcf"), std::make_pair(true, customEvents));
        EXPECT_EQ(eventsOf("ZOR.gcf"), std::make_pair(false, tourEvents));
    }
    EXPECT_FALSE(fs::exists(m_Home / "Career" / "Players" / "Elsewhere.gcf"));
}

// A career saved before each format was scored keeps loading: an event of another format than
// strokes keeps its results as they were booked (strokes against par, its places and money) and
// reads as strokes; one still under way is finished by strokes, as its rounds were booked; a
// stroke event and one not begun are scored as any other.
TEST_F(Careers, ACareerSavedBeforeTheFormatsWereScoredKeepsItsResults) {
    FillTour(Data());
    CareerData& c = Data();
    c.Events[0].Rounds[0].TypeOfPlay = c.Events[0].Rounds[1].TypeOfPlay = 3; // points, completed
    c.Events[0].Status = TournamentStatus_Completed;
    c.Events[0].Results = {CareerResult{1, 1, 18000, 0, false, {70, 70}, {-2, -2}, {}, {}},
                           CareerResult{2, 2, 10800, 0, false, {72, 73}, {0, 1}, {}, {}}};
    c.Events[1].Rounds[0].TypeOfPlay = 7; // skins, under way: its round booked as strokes
    c.Events[1].Status = TournamentStatus_InProgress;
    c.Events[1].Rounds[0].Completed = true;
    c.Events[1].Results = {CareerResult{1, 0, 0, 0, false, {75}, {3}, {}, {}},
                           CareerResult{3, 0, 0, 0, false, {71}, {-1}, {}, {}}};
    c.Events[2].Rounds[0].TypeOfPlay = 3; // points, not begun
    const std::vector<std::uint8_t> bytes = OlderCareerBytes(c, false);
    const fs::path path = m_Home / "Career" / "Players" / "Casey" / "Older.gcf";
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(engine::WriteRecordFile(path, engine::MakeMagic('V', 'X', 'C', 'R'), 1, bytes));

    TourneyCommand career;
    career.RemoveAll();
    ASSERT_EQ(career.LoadFromFile("Players\\Casey\\Older"), 1);
    ASSERT_TRUE(career.SelectEvent(0));
    EXPECT_EQ(career.EventScoreType(), CareerScore_Strokes);
    ASSERT_TRUE(career.SelectPlayer("Dale Kerr"));
    EXPECT_EQ(career.PlayerResultsPosition(), 1);
    EXPECT_EQ(career.PlayerResultsMoney(), 18000);
    EXPECT_EQ(career.PlayerResultsScore(), -4);
    std::string text;
    career.EventScoreText(text, career.PlayerResultsScore());
    EXPECT_EQ(text, "-4");

    ASSERT_TRUE(career.SelectEvent(1));
    EXPECT_EQ(career.EventScoreType(), CareerScore_Strokes);
    ASSERT_EQ(career.EventFinish(), 1);
    ASSERT_TRUE(career.SelectPlayer("Bo Marsh"));
    EXPECT_EQ(career.PlayerResultsPosition(), 1) << "the fewer strokes, as the round was booked";
    ASSERT_TRUE(career.SelectPlayer("Dale Kerr"));
    EXPECT_EQ(career.PlayerResultsPosition(), 2);

    ASSERT_TRUE(career.SelectEvent(2));
    EXPECT_EQ(career.EventScoreType(), CareerScore_Points);
    // Saved again, it keeps what it was.
    ASSERT_EQ(career.SaveToFile(), 1);
    career.RemoveAll();
    ASSERT_EQ(career.LoadFromFile("Players\\Casey\\Older"), 1);
    EXPECT_TRUE(Data().Events[0].StrokeScores);
    EXPECT_TRUE(Data().Events[1].StrokeScores);
    EXPECT_FALSE(Data().Events[2].StrokeScores);
}

TEST_F(Careers, CommandsWithoutAKernelAnswerNeutrally) {
    TeamTourCommand lonely(0);
    CGolfCommand none(nullptr);
    static_cast<CGolfCommand&>(lonely) = none;
    EXPECT_EQ(lonely.LoadFromFile("gcfs\\Tour"), 0);
    EXPECT_EQ(lonely.NumEvents(), 0);
    EXPECT_EQ(lonely.TeamAdd(), -1);
    EXPECT_STREQ(lonely.EventName(), "");
    EXPECT_EQ(lonely.EventFinish(), 0);
    EXPECT_FALSE(lonely.IsModeCompleted());
}

// --- A played event booked -----------------------------------------------------------------------

TEST_F(Careers, PlayedEventBooksPlacesMoneyAndTheCareerGolfer) {
    FillTour(Data());
    PlayerReference dale(PlayerType_AI), ann(PlayerType_AI), bo(PlayerType_AI);
    dale->SetName("Dale Kerr");
    ann->SetName("ann lowe");
    bo->SetName("Bo Marsh");

    TourneyCommand tour;
    ASSERT_TRUE(tour.SelectEvent(2)); // the end-of-level tourney, 2 rounds, purse 200000
    ASSERT_EQ(tour.EventBegin(), 1);
    EXPECT_TRUE(tour.IsEventInProgress());
    EXPECT_EQ(tour.EventCurrentRound(), 1);
    ASSERT_TRUE(tour.SelectRound(tour.EventRoundReference(1)));
    EXPECT_TRUE(tour.IsRoundInProgress());
    PlayRound({{&m_Golfer, 68}, {&dale, 70}, {&ann, 69}, {&bo, 75}});
    ASSERT_EQ(tour.RoundFinish(), 1);
    EXPECT_TRUE(tour.IsRoundCompleted());
    EXPECT_EQ(tour.EventCurrentRound(), 2);

    // Scores so far, handed to the next round's golfers.
    m_Golfer->SetTotalScore(99);
    EXPECT_EQ(tour.EventSetPlayerScores(), 0); // not played in teams
    EXPECT_EQ(m_Golfer->TotalScore(), 68 - 72);

    tour.SelectRound(tour.EventRoundReference(2));
    PlayRound({{&m_Golfer, 70}, {&dale, 68}, {&ann, 71}, {&bo, 74}});
    ASSERT_EQ(tour.RoundFinish(), 1);
    ASSERT_EQ(tour.EventFinish(), 1);
    EXPECT_TRUE(tour.IsEventCompleted());
    EXPECT_FALSE(tour.IsEventInProgress());

    // Casey 138 and Dale 138 share first place and split the prizes of places 1 and 2.
    struct Row {
        const char* name;
        int position;
        bool tie;
        int money;
        int score;
    };
    const Row rows[] = {
        {"Casey", 1, true, (36000 + 21600) / 2, -6},
        {"Dale Kerr", 1, true, (36000 + 21600) / 2, -6},
        {"Ann Lowe", 3, false, 13600, -4},
        {"Bo Marsh", 4, false, 9600, 5},
    };
    for (const Row& r : rows) {
        ASSERT_TRUE(tour.SelectPlayer(r.name)) << r.name;
        EXPECT_EQ(tour.PlayerResultsPosition(), r.position) << r.name;
        EXPECT_EQ(tour.PlayerResultsTie(), r.tie) << r.name;
        EXPECT_EQ(tour.PlayerResultsMoney(), r.money) << r.name;
        EXPECT_EQ(tour.PlayerResultsScore(), r.score) << r.name;
        EXPECT_TRUE(tour.PlayerResultsParticipated()) << r.name;
        EXPECT_TRUE(tour.PlayerResultsFinishedRound(2)) << r.name;
    }
    EXPECT_EQ(tour.EventNumFinishers(), 4);
    EXPECT_STREQ(tour.EventPlacePlayerName(3), "Ann Lowe");
    EXPECT_EQ(tour.EventPlaceScore(4), 5);
    EXPECT_STREQ(tour.EventPlacePlayerName(5), "");
    EXPECT_TRUE(tour.IsTournamentInSuddenDeath());

    // The career golfer: its prize, the trophy and the level of the tourney, and experience
    // for first place (100 + 200) with the tourney's bonus for a win (400).
    EXPECT_EQ(m_Career->GetCurrentPurse(), 28800u);
    EXPECT_EQ(m_Career->GetTotalCareerWinnings(), 28800u);
    EXPECT_TRUE(m_Career->WonTrophy(static_cast<TROPHIES>(3)));
    EXPECT_EQ(m_Career->EarnedFirstWin(), 0) << "left to the round's bookkeeping";
    EXPECT_EQ(m_Career->GetTourStatus(), 4);
    EXPECT_TRUE(m_Career->JustAdvancedLevel());
    EXPECT_EQ(tour.GetExpPointsWon(), 700);
    EXPECT_EQ(m_Career->GetExpPoints(), 700u);
    // The results screens print it from the round's statistics.
    ASSERT_NE(m_Career->GetRoundStats(), nullptr);
    EXPECT_EQ(m_Career->GetRoundStats()->GetNumExpPointsWon(), 700);

    // A finished event books nothing twice.
    EXPECT_EQ(tour.EventFinish(), 0);
    EXPECT_EQ(m_Career->GetCurrentPurse(), 28800u);

    // Sudden death decides the tie; the team's golfer wins when it is one of the tied.
    CTeam team;
    team.AddPlayer(dale.GetPlayer());
    ASSERT_EQ(tour.EventSimulateSuddenDeath(&team), 1);
    EXPECT_FALSE(tour.IsTournamentInSuddenDeath());
    tour.SelectPlayer("Dale Kerr");
    EXPECT_EQ(tour.PlayerResultsPosition(), 1);
    tour.SelectPlayer("Casey");
    EXPECT_EQ(tour.PlayerResultsPosition(), 2);

    tour.SelectLastCompletedEvent();
    EXPECT_EQ(tour.GetEventId(), 2);
    EXPECT_EQ(tour.GetNumTopXFinishes(const_cast<char*>("Dale Kerr"), 1, 2007, static_cast<EVENTTYPE>(0)), 1);
    EXPECT_EQ(tour.GetNumTopXFinishes(const_cast<char*>("Dale Kerr"), 1, 2007, EventType_Major), 0);
}

// The experience of a finish: 100 for taking part and 20 more a place above 11th, at any event
// the career plays; an end-of-level tourney adds 400, 200 and 100 for its first three places.
TEST_F(Careers, ExperienceByPlaceWithTheBonusOnlyInAnEndOfLevelTourney) {
    struct Case {
        int event; // 0 the Spring Open, 2 the end-of-level Tour Final
        int strokes; // Casey's, against 70, 72 and 74
        unsigned experience;
    };
    const Case cases[] = {
        {0, 68, 300}, {0, 71, 280}, {0, 73, 260}, {0, 75, 240},
        {2, 68, 700}, {2, 71, 480}, {2, 73, 360}, {2, 75, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << ", " << c.strokes << " strokes");
        Data() = CareerData();
        FillTour(Data());
        Data().Events[static_cast<std::size_t>(c.event)].Rounds.resize(1);
        PlayerReference casey(PlayerType_Career);
        casey->SetName("Casey");
        auto* career = dynamic_cast<CareerPlayer*>(casey.GetPlayer());
        ASSERT_NE(career, nullptr);
        career->SetTourStatus(static_cast<TourStatus>(1));
        PlayerAccess::SetRoundStats(*career, new PlayerStats(career));
        CareerCommand::SetCareerPlayerInstance(career);
        PlayerReference dale(PlayerType_AI), ann(PlayerType_AI), bo(PlayerType_AI);
        dale->SetName("Dale Kerr");
        ann->SetName("Ann Lowe");
        bo->SetName("Bo Marsh");

        TourneyCommand tour;
        ASSERT_TRUE(tour.SelectEvent(c.event));
        ASSERT_EQ(tour.EventBegin(), 1);
        ASSERT_TRUE(tour.SelectRound(tour.EventRoundReference(1)));
        PlayRound({{&casey, c.strokes}, {&dale, 70}, {&ann, 72}, {&bo, 74}});
        ASSERT_EQ(tour.RoundFinish(), 1);
        ASSERT_EQ(tour.EventFinish(), 1);
        EXPECT_EQ(career->GetExpPoints(), c.experience);
        EXPECT_EQ(tour.GetExpPointsWon(), static_cast<int>(c.experience));
        Selected().clear();
        CareerCommand::SetCareerPlayerInstance(m_Career);
    }
}

// A tie for the lead that the last round plays off: the tied booking gives both golfers their
// place and money but keeps the event's trophy, the end-of-level advance and first place's
// experience (with the tourney's bonus) for the play-off's winner, whether the play-off's holes
// decide it or it is simulated; the loser books second place's.
TEST_F(Careers, APlayedOffTieGivesTheWinOnlyToThePlayOffsWinner) {
    struct Case {
        const char* name;
        bool simulated;
        bool careerGolferWins;
    };
    const Case cases[] = {
        {"play-off won", false, true},
        {"play-off lost", false, false},
        {"simulated play-off won", true, true},
        {"simulated play-off lost", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data() = CareerData();
        FillTour(Data());
        Data().Events[2].Rounds.back().Rules = 0x8; // the tourney's last round plays a tie off
        // A career golfer of his own for each case: no trophy, no advance yet.
        PlayerReference casey(PlayerType_Career);
        casey->SetName("Casey");
        CareerPlayer* career = dynamic_cast<CareerPlayer*>(casey.GetPlayer());
        ASSERT_NE(career, nullptr);
        career->SetTourStatus(static_cast<TourStatus>(3));
        career->SetCurrentDate(1, 1, 2007);
        PlayerAccess::SetRoundStats(*career, new PlayerStats(career));
        CareerCommand::SetCareerPlayerInstance(career);
        PlayerReference dale(PlayerType_AI);
        dale->SetName("Dale Kerr");

        TourneyCommand tour;
        ASSERT_TRUE(tour.SelectEvent(2));
        ASSERT_EQ(tour.EventBegin(), 1);
        for (int round = 1; round <= 2; ++round) {
            ASSERT_TRUE(tour.SelectRound(tour.EventRoundReference(round)));
            PlayRound({{&casey, round == 1 ? 68 : 70}, {&dale, round == 1 ? 70 : 68}});
            ASSERT_EQ(tour.RoundFinish(), 1);
        }
        ASSERT_EQ(tour.EventFinish(), 1);
        ASSERT_TRUE(tour.IsTournamentInSuddenDeath());
        ASSERT_TRUE(tour.SelectPlayer("Casey"));
        EXPECT_EQ(tour.PlayerResultsPosition(), 1);
        EXPECT_GT(career->GetCurrentPurse(), 0u);
        EXPECT_FALSE(career->WonTrophy(static_cast<TROPHIES>(3))) << "granted before the play-off";
        EXPECT_EQ(career->GetTourStatus(), 3);
        EXPECT_FALSE(career->JustAdvancedLevel());
        // Second place's experience (100 + 180) and bonus (200) until the play-off decides.
        EXPECT_EQ(career->GetExpPoints(), 480u);
        EXPECT_EQ(tour.GetExpPointsWon(), 480);

        PlayerReference& winner = c.careerGolferWins ? casey : dale;
        if (c.simulated) {
            CTeam team;
            team.AddPlayer(winner.GetPlayer());
            ASSERT_EQ(tour.EventSimulateSuddenDeath(&team), 1);
        } else {
            // The play-off hole: its scores decide, the round's strokes stay.
            CSystemCommand().GetGameSettings()->InSuddenDeath(true);
            PlayRound({{&casey, 72}, {&dale, 72}});
            casey->SetTotalScore(c.careerGolferWins ? 3 : 4);
            dale->SetTotalScore(c.careerGolferWins ? 4 : 3);
            const int played = tour.RoundFinish();
            CSystemCommand().GetGameSettings()->InSuddenDeath(false);
            ASSERT_EQ(played, 1);
        }
        EXPECT_FALSE(tour.IsTournamentInSuddenDeath());
        ASSERT_TRUE(tour.SelectPlayer("Casey"));
        EXPECT_EQ(tour.PlayerResultsPosition(), c.careerGolferWins ? 1 : 2);
        EXPECT_EQ(tour.PlayerResultsScore(), -6);
        EXPECT_EQ(career->WonTrophy(static_cast<TROPHIES>(3)), c.careerGolferWins);
        EXPECT_EQ(career->GetTourStatus(), c.careerGolferWins ? 4 : 3);
        EXPECT_EQ(career->JustAdvancedLevel(), c.careerGolferWins);
        // First place's (100 + 200 and 400) only for the winner.
        const unsigned exp = c.careerGolferWins ? 700u : 480u;
        EXPECT_EQ(career->GetExpPoints(), exp);
        EXPECT_EQ(tour.GetExpPointsWon(), static_cast<int>(exp));
        EXPECT_EQ(career->GetRoundStats()->GetNumExpPointsWon(), exp);
        // Decided once: a second play-off books nothing more.
        tour.EventSimulateSuddenDeath(nullptr);
        EXPECT_EQ(career->GetExpPoints(), exp);
        Selected().clear();
        CareerCommand::SetCareerPlayerInstance(m_Career);
    }
}

// A career taken up by its id or loaded from its file works on its current event and round;
// an event whose every round is played counts as complete before its finish books it.
TEST_F(Careers, ACareerWorksOnItsCurrentEventAndItsLastRoundCompletesIt) {
    FillTour(Data());
    Data().CurrentEvent = 1;
    {
        TourneyCommand fresh;
        EXPECT_EQ(fresh.GetEventId(), -1);
        ASSERT_TRUE(fresh.Select(0));
        EXPECT_EQ(fresh.GetEventId(), 1);
        EXPECT_TRUE(fresh.IsValidRound());
    }
    fs::create_directories(m_Home / "Career");
    ASSERT_TRUE(engine::SaveCareerFile(m_Home / "Career" / "Tour.gcf", Data()));
    CareerCommand loaded;
    loaded.RemoveAll();
    ASSERT_EQ(loaded.LoadFromFile("Tour"), 1);
    EXPECT_EQ(loaded.GetEventId(), 1);
    ASSERT_EQ(loaded.EventBegin(), 1);

    TourneyCommand tour;
    ASSERT_TRUE(tour.SelectEvent(1));
    const int rounds = tour.EventNumRounds();
    ASSERT_GE(rounds, 1);
    for (int round = 1; round <= rounds; ++round) {
        EXPECT_FALSE(tour.IsEventCompleted()) << round;
        ASSERT_TRUE(tour.SelectRound(tour.EventRoundReference(round)));
        PlayRound({{&m_Golfer, 70}});
        ASSERT_EQ(tour.RoundFinish(), 1);
    }
    EXPECT_TRUE(tour.IsEventCompleted());
    EXPECT_NE(Data().Events[1].Status, TournamentStatus_Completed) << "complete, but not yet finished";
    ASSERT_EQ(tour.EventFinish(), 1);
    EXPECT_TRUE(tour.IsEventCompleted());
    tour.SelectPlayer("Casey");
    EXPECT_EQ(tour.PlayerResultsPosition(), 1);
}

// The sponsor pays the career golfer a share of a placed finish's prize money, more for its
// items the golfer uses and twice that at its own event; a cut leaves out the golfers placed
// below it after its round.
TEST_F(Careers, SponsorBonusAndTheCutComeFromTheCareer) {
    FillTour(Data());
    PlayerReference dale(PlayerType_AI), ann(PlayerType_AI), bo(PlayerType_AI);
    dale->SetName("Dale Kerr");
    ann->SetName("Ann Lowe");
    bo->SetName("Bo Marsh");

    TourneyCommand tour;
    ASSERT_TRUE(tour.SelectEvent(1)); // one round, purse 50000
    ASSERT_EQ(tour.EventBegin(), 1);
    PlayRound({{&m_Golfer, 68}, {&dale, 70}});
    ASSERT_EQ(tour.RoundFinish(), 1);
    ASSERT_EQ(tour.EventFinish(), 1);
    ASSERT_TRUE(tour.SelectPlayer("Casey"));
    ASSERT_EQ(tour.PlayerResultsMoney(), 9000);

    struct BonusCase {
        const char* Name;
        short Sponsor;
        int EventSponsor;
        int Items;
        const char* Golfer;
        int Bonus;
    };
    const BonusCase bonuses[] = {
        {"no sponsor", 11, 0, 0, "Casey", 0},
        {"a sponsor, no items", 3, 0, 0, "Casey", 900},
        {"two items", 3, 0, 2, "Casey", 1800},
        {"items beyond four count as four", 3, 0, 9, "Casey", 2700},
        {"at the sponsor's own event", 3, 3, 2, "Casey", 3600},
        {"an id beyond the sponsors", 40, 0, 0, "Casey", 0},
        {"another golfer's finish", 3, 0, 0, "Dale Kerr", 0},
    };
    for (const BonusCase& c : bonuses) {
        SCOPED_TRACE(c.Name);
        m_Career->Sponsor(c.Sponsor);
        Data().Events[1].Sponsor = c.EventSponsor;
        ASSERT_TRUE(tour.SelectPlayer(c.Golfer));
        EXPECT_EQ(tour.GetSponsorBonus(c.Items), c.Bonus);
    }
    m_Career->Sponsor(3);
    tour.SelectEvent(0); // not played: no finish, no bonus
    tour.SelectPlayer("Casey");
    EXPECT_EQ(tour.GetSponsorBonus(0), 0);

    // A cut of two after the first of two rounds: Ann and Bo tie for second and both go on.
    Data().Events[0].Rounds[0].Cut = 2;
    ASSERT_EQ(tour.EventBegin(), 1);
    EXPECT_EQ(tour.GetPlayerEligibility("Casey", false), Eligibility_Eligible);
    PlayRound({{&m_Golfer, 75}, {&dale, 70}, {&ann, 72}, {&bo, 72}});
    ASSERT_EQ(tour.RoundFinish(), 1);
    struct CutCase {
        const char* Golfer;
        ELIGIBILITY Eligibility;
    };
    const CutCase cuts[] = {{"Casey", Eligibility_MissedCut},
                            {"Dale Kerr", Eligibility_Eligible},
                            {"Ann Lowe", Eligibility_Eligible},
                            {"Bo Marsh", Eligibility_Eligible}};
    for (const CutCase& c : cuts) {
        SCOPED_TRACE(c.Golfer);
        EXPECT_EQ(tour.GetPlayerEligibility(c.Golfer, false), c.Eligibility);
        EXPECT_EQ(tour.GetPlayerEligibility(c.Golfer, true), c.Eligibility);
    }
    Data().Events[0].Rounds[0].Cut = 0;
    EXPECT_EQ(tour.GetPlayerEligibility("Casey", true), Eligibility_Eligible);
}

// A match-play championship: a golfer who lost a match played so far (score 0 or less, or none
// for it) is out of the later rounds, as after a missed cut; the winners and a golfer of a
// stroke event with the same scores stay eligible.
TEST_F(Careers, AMatchChampionshipLoserIsOutOfTheLaterRounds) {
    struct Case {
        const char* What;
        int Format, CurrentRound;
        std::vector<std::int32_t> Scores;
        ELIGIBILITY Eligibility;
    };
    const Case cases[] = {
        {"before the first match", CarFormat_MatchChampionship, 1, {}, Eligibility_Eligible},
        {"won the first match", CarFormat_MatchChampionship, 2, {2}, Eligibility_Eligible},
        {"lost the first match", CarFormat_MatchChampionship, 2, {-1}, Eligibility_MissedCut},
        {"a halved match is no win", CarFormat_MatchChampionship, 2, {0}, Eligibility_MissedCut},
        {"won twice", CarFormat_MatchChampionship, 3, {1, 3}, Eligibility_Eligible},
        {"won, then lost", CarFormat_MatchChampionship, 3, {1, -2}, Eligibility_MissedCut},
        {"no score for a match played", CarFormat_MatchChampionship, 3, {1}, Eligibility_MissedCut},
        {"a stroke event's scores over par", 0, 3, {1, -2}, Eligibility_Eligible},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CareerData& data = Data();
        data = CareerData();
        data.Valid = true;
        data.Players.resize(2);
        data.Players[0].Name = "Casey";
        data.Players[1].Name = "Dale Kerr";
        CareerEvent event;
        event.Name = "Match Championship";
        event.Format = c.Format;
        event.CurrentRound = c.CurrentRound;
        event.Rounds.resize(4);
        for (int player = 0; player < 2; ++player) {
            CareerResult result;
            result.Player = player;
            result.Seed = player + 1;
            result.Scores = player == 0 ? c.Scores : std::vector<std::int32_t>(c.CurrentRound - 1, 1);
            event.Results.push_back(result);
        }
        data.Events.push_back(event);
        TourneyCommand tour;
        ASSERT_TRUE(tour.SelectEvent(0));
        EXPECT_EQ(tour.GetPlayerEligibility("Casey", false), c.Eligibility);
        EXPECT_EQ(tour.GetPlayerEligibility("Casey", true), c.Eligibility);
        EXPECT_EQ(tour.GetPlayerEligibility("Dale Kerr", false), Eligibility_Eligible);
    }
}

// --- Simulated events ----------------------------------------------------------------------------

TEST_F(Careers, SimulatedEventsAreCompleteAndRepeatable) {
    FillTour(Data(0));
    FillTour(Data(1));
    CareerCommand first(0), second(1);
    for (CareerCommand* c : {&first, &second}) {
        c->SelectEvent(0);
        ASSERT_EQ(c->EventFinishSimulated(), 1);
    }
    EXPECT_EQ(engine::EncodeCareer(Data(0)), engine::EncodeCareer(Data(1)));
    EXPECT_TRUE(first.IsEventCompleted());
    EXPECT_EQ(first.EventNumFinishers(), 4);
    for (int place = 1; place <= 4; ++place) {
        first.SelectPlayer(first.EventPlacePlayerName(place));
        EXPECT_TRUE(first.PlayerResultsFinishedRound(1));
        EXPECT_TRUE(first.PlayerResultsFinishedRound(2));
        EXPECT_GT(first.PlayerResultsTotalStrokes(), 100);
        EXPECT_LT(first.PlayerResultsTotalStrokes(), 180);
    }
    // The career golfer was in the simulated field and got what it won.
    first.SelectPlayer("Casey");
    EXPECT_EQ(m_Career->GetTotalCareerWinnings(), static_cast<unsigned>(first.PlayerResultsMoney()) * 2);

    // An unviewed round of the game's selection: every selected golfer gets a score.
    PlayerReference stranger(PlayerType_AI);
    stranger->SetName("Stranger");
    Selected().push_back(&stranger);
    first.SelectEvent(1);
    first.SelectRound(0);
    first.RoundSimulateUnviewed();
    EXPECT_TRUE(first.IsRoundCompleted());
    ASSERT_TRUE(first.SelectPlayer("Stranger")); // joined the career
    EXPECT_GT(first.PlayerResultsStrokes(1), 0);
    EXPECT_TRUE(first.IsEventInProgress());
}

// A simulated round plays the holes of its length: its strokes are those of that many holes, and
// a round is scored against their par (the same for every golfer, three to five a hole).
TEST_F(Careers, ASimulatedRoundPlaysTheHolesOfItsLength) {
    struct Case {
        const char* name;
        int numHoles;
        std::uint32_t holesToPlay;
        int holes;
        int fewest, most; // strokes that many holes can take
    };
    const Case cases[] = {
        {"the front nine", NumHoles_Front9, 0x3FFFF, 9, 25, 65},
        {"eighteen holes", NumHoles_18, 0x3FFFF, 18, 55, 125},
        {"seventy-two holes", NumHoles_72, 0x3FFFF, 72, 220, 500},
        {"one hole", 6, 0x3FFFF, 1, 1, 10},
        {"holes 4 to 9 chosen", 8, 0x1F8, 6, 12, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data() = CareerData();
        FillTour(Data());
        CareerEvent& e = Data().Events[1];
        e.Rounds.resize(1);
        e.Rounds[0].NumHoles = c.numHoles;
        e.Rounds[0].HolesToPlay = c.holesToPlay;
        CareerCommand career;
        ASSERT_TRUE(career.SelectEvent(1));
        ASSERT_EQ(career.EventFinishSimulated(), 1);
        for (const CareerGolfer& golfer : Data().Players) {
            ASSERT_TRUE(career.SelectPlayer(golfer.Name.c_str()));
            const int strokes = career.PlayerResultsStrokes(1);
            EXPECT_GE(strokes, c.fewest) << golfer.Name;
            EXPECT_LE(strokes, c.most) << golfer.Name;
            const int par = strokes - career.PlayerResultsRoundScore(1);
            EXPECT_GE(par, 3 * c.holes) << golfer.Name;
            EXPECT_LE(par, 5 * c.holes) << golfer.Name;
            if (&golfer != &Data().Players.front()) {
                ASSERT_TRUE(career.SelectPlayer(Data().Players.front().Name.c_str()));
                EXPECT_EQ(par, career.PlayerResultsStrokes(1) - career.PlayerResultsRoundScore(1)) << golfer.Name;
            }
        }
    }
}

// --- Rankings, statistics and cup points ---------------------------------------------------------

TEST_F(Careers, RankingsStatisticsAndRecords) {
    FillTour(Data());
    // Dale wins twice, Ann once (a major); Casey is second each time.
    auto place = [&](int event, std::vector<int> order) {
        CareerEvent& e = Data().Events[static_cast<std::size_t>(event)];
        e.Status = TournamentStatus_Completed;
        int position = 1;
        for (int player : order) {
            std::vector<std::int32_t> strokes(e.Rounds.size(), 70 + position);
            e.Results.push_back({player, position, 10000 / position, 0, false, strokes,
                                 std::vector<std::int32_t>(e.Rounds.size(), position - 2), {}, {}});
            ++position;
        }
    };
    place(0, {1, 0, 2, 3});
    place(1, {2, 0, 1});
    place(2, {1, 0, 3, 2});
    CareerCommand career;
    WGRList world;
    career.ComputeWGRList(world, 12, 31, 2007);
    ASSERT_EQ(world.size(), 4u);
    // Dale 50 + 50 + 50, Ann 25 + 100 + 20, Casey 33.3 + 66.7 + 33.3, Bo 20 + 25.
    EXPECT_STREQ(world[0].GetPlayerName(), "Dale Kerr");
    EXPECT_STREQ(world[1].GetPlayerName(), "Ann Lowe");
    EXPECT_STREQ(world[2].GetPlayerName(), "Casey");
    EXPECT_FLOAT_EQ(world[1].GetTotalPoints(), 145.0f);
    EXPECT_EQ(world[0].GetNumEvents(), 3);
    // Points up to a date count only events finished by then.
    career.ComputeWGRList(world, 4, 1, 2007);
    ASSERT_EQ(world.size(), 4u);
    EXPECT_FLOAT_EQ(world[0].GetTotalPoints(), 50.0f);
    EXPECT_FLOAT_EQ(world[0].GetPoints(), 50.0f / WGRListMember::MinDivisor);

    ASSERT_TRUE(career.SelectPlayer("casey"));
    EXPECT_FLOAT_EQ(career.PlayerStats(Stat_Events, 2007), 3.0f);
    EXPECT_FLOAT_EQ(career.PlayerStats(Stat_TopTens, 0), 3.0f);
    EXPECT_FLOAT_EQ(career.PlayerStats(Stat_ScoringAverage, 2007), 72.0f);
    EXPECT_EQ(career.PlayerStatsMoneyEarnings(2007), 15000);
    // The money list: Dale 23,333 and Ann 15,833 ahead of Casey's 15,000.
    EXPECT_EQ(career.PlayerStatsRanking(Stat_MoneyWon, 2007), 3);
    // The statistics the tour screen shows: money won, the share of cuts made, events played.
    EXPECT_FLOAT_EQ(career.PlayerStats(Stat_MoneyWon, 2007), 15000.0f);
    EXPECT_FLOAT_EQ(career.PlayerStats(Stat_CutsMadeShare, 0), 1.0f);
    EXPECT_FLOAT_EQ(career.PlayerStats(Stat_EventsPlayed, 0), 3.0f);
    EXPECT_FLOAT_EQ(career.PlayerStats(Stat_Wins, 0), 0.0f);
    ASSERT_TRUE(career.SelectPlayer("Dale Kerr"));
    EXPECT_FLOAT_EQ(career.PlayerStats(Stat_Wins, 2007), 2.0f);
    EXPECT_EQ(career.PlayerStatsRanking(Stat_MoneyWon, 0), 1);
    char dale[] = "Dale Kerr";
    EXPECT_EQ(career.GetNumTopXFinishes(dale, 1, 2007, EventType_Any), 2);
    EXPECT_EQ(career.GetNumTopXFinishes(dale, 1, 2008, EventType_Any), 0);
    ASSERT_TRUE(career.SelectPlayer("casey"));
    EXPECT_EQ(career.PlayerStatsRanking(Stat_ScoringAverage, 2007), 2); // Dale's 71.x is lower
    EXPECT_EQ(career.PlayerStatsEvents(true, 2008), 0);

    CupPointList cup;
    career.ComputeCupPointList(cup, 12, 31, 2007, static_cast<NATIONALITY>(1));
    ASSERT_EQ(cup.size(), 2u); // Casey and Ann of nationality 1: 15 and 15.83 points
    EXPECT_STREQ(cup[0].GetPlayerName(), "Ann Lowe");
    // The playoff qualifiers: every nation, a point per thousand won.
    CupPointList playoff;
    career.ComputePlayoffQualifierPointList(playoff, 12, 31, 2007);
    ASSERT_EQ(playoff.size(), 4u);
    EXPECT_STREQ(playoff[0].GetPlayerName(), "Dale Kerr");
    EXPECT_STREQ(playoff[2].GetPlayerName(), "Casey");
    EXPECT_NEAR(playoff[2].GetPoints(), 15.0f, 0.01f);
    career.ComputePlayoffQualifierPointList(playoff, 12, 31, 2006);
    EXPECT_TRUE(playoff.empty());
    EXPECT_EQ(career.PlayerStatsCupRank("Casey", 12, 31, 2007), 2);
    EXPECT_EQ(career.PlayerStatsCupRank("Nobody", 12, 31, 2007), 0);
    EXPECT_TRUE(career.IsPlayoffQualifierRanking(30));
    EXPECT_FALSE(career.IsPlayoffQualifierRanking(31));
    EXPECT_FALSE(career.IsPlayoffQualifierRanking(0));

    char holder[33] = {};
    float value = 0.0f;
    career.GetRecord(static_cast<CAR_RECORDS>(1), holder, value);
    EXPECT_STREQ(holder, "Dale Kerr");
    EXPECT_FLOAT_EQ(value, 69.5f);
    career.SetRecord(static_cast<CAR_RECORDS>(1), const_cast<char*>("Casey"), 68.0f);
    career.GetRecord(static_cast<CAR_RECORDS>(1), holder, value);
    EXPECT_STREQ(holder, "Casey");
    career.GetRecord(static_cast<CAR_RECORDS>(NumCareerRecords), holder, value); // ignored
    EXPECT_STREQ(holder, "Casey");

    // Removed golfers are no longer found by name; their results stay.
    career.PlayerRemove();
    EXPECT_FALSE(career.SelectPlayer("Casey"));
    EXPECT_EQ(career.GetPlayerEligibility("Casey", false), Eligibility_Eligible); // the career golfer
    EXPECT_EQ(career.GetPlayerEligibility("Ann Lowe", false), Eligibility_Eligible);
    EXPECT_EQ(career.GetPlayerEligibility("Stranger", false), Eligibility_NotInCareer);
}

// The scoring average is per 18 holes: a round counts scaled to 18 holes by the holes its set-up
// plays, so a 54 over nine holes is no better than a 108 over eighteen, and 288 over seventy-two
// is a 72. Custom holes run from the lowest to the highest the round names, by the event's type.
TEST_F(Careers, TheScoringAverageIsPerEighteenHoles) {
    struct Round {
        int numHoles; // NUMBEROFHOLES
        int typeOfPlay;
        std::uint32_t holesToPlay;
        int strokes;
    };
    struct Case {
        const char* name;
        std::vector<Round> rounds;
        float average;
        int eventType = 1;
    };
    const Case cases[] = {
        {"eighteen holes", {{NumHoles_18, 1, 0x3FFFF, 80}}, 80.0f},
        {"the front nine", {{NumHoles_Front9, 1, 0x3FFFF, 54}}, 108.0f},
        {"the back nine and eighteen", {{NumHoles_Back9, 1, 0x3FFFF, 40}, {NumHoles_18, 1, 0x3FFFF, 76}}, 78.0f},
        {"a shoot-out's nine holes from a random start count nothing: its golfers go out on the way",
         {{NumHoles_18, 13, 0x3FFFF, 45}, {NumHoles_18, 1, 0x3FFFF, 80}},
         80.0f},
        {"a skill's one hole counts nothing", {{NumHoles_Front9, 19, 0x3FFFF, 4}, {NumHoles_18, 1, 0x3FFFF, 75}}, 75.0f},
        {"a match ended on the eleventh hole counts nothing: a match ends where it is decided",
         {{NumHoles_18, 2, 0x3FFFF, 44}, {NumHoles_18, 1, 0x3FFFF, 77}},
         77.0f},
        {"seventy-two holes", {{NumHoles_72, 1, 0x3FFFF, 288}}, 72.0f},
        {"seventy-two holes and eighteen", {{NumHoles_72, 1, 0x3FFFF, 300}, {NumHoles_18, 1, 0x3FFFF, 81}}, 78.0f},
        {"three, one and six holes from a random start", {{5, 1, 0x3FFFF, 12}, {6, 1, 0x3FFFF, 5}, {7, 1, 0x3FFFF, 24}},
         78.0f},
        {"six chosen holes", {{8, 1, 0x3F, 24}}, 72.0f},
        {"holes 1 and 6 chosen: 1 to 6 played", {{8, 1, 0x21, 24}}, 72.0f},
        {"no hole chosen: all eighteen", {{8, 1, 0, 80}}, 80.0f},
        {"custom holes of a shoot-out: five", {{8, 1, 0x3F, 20}, {NumHoles_18, 1, 0x3FFFF, 72}}, 72.0f, 13},
        {"from the lowest chosen to the last", {{8, 1, 0x3FE00, 36}}, 72.0f, 14},
        {"an event that plays every hole", {{8, 1, 0x3F, 72}}, 72.0f, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data() = CareerData();
        FillTour(Data());
        CareerEvent& e = Data().Events[0];
        e.Type = c.eventType;
        e.Rounds.resize(c.rounds.size());
        CareerResult result;
        result.Player = 0;
        result.Position = 1;
        for (std::size_t r = 0; r < c.rounds.size(); ++r) {
            e.Rounds[r].NumHoles = c.rounds[r].numHoles;
            e.Rounds[r].TypeOfPlay = c.rounds[r].typeOfPlay;
            e.Rounds[r].HolesToPlay = c.rounds[r].holesToPlay;
            result.Strokes.push_back(c.rounds[r].strokes);
            result.Scores.push_back(0);
        }
        e.Results = {result};
        e.Status = TournamentStatus_Completed;
        CareerCommand career;
        ASSERT_TRUE(career.SelectPlayer("Casey"));
        EXPECT_FLOAT_EQ(career.PlayerStats(Stat_ScoringAverage, 0), c.average);
    }
}

TEST(RankingEntries, WorldPointsAreAveragedCupPointsAreTotals) {
    WGRListMember world("A name much longer than the thirty-two bytes", 120.0f, 15);
    EXPECT_EQ(std::string(world.GetPlayerName()).size(), 32u);
    EXPECT_FLOAT_EQ(world.GetTotalPoints(), 120.0f);
    EXPECT_FLOAT_EQ(world.GetPoints(), 8.0f);
    WGRListMember few("Few", 30.0f, 2); // fewer events than the divisor
    EXPECT_FLOAT_EQ(few.GetPoints(), 3.0f);

    CupListMember cup("Cup", 42.5f, 3);
    EXPECT_FLOAT_EQ(cup.GetPoints(), 42.5f);
    CupListMember copy;
    copy = cup;
    EXPECT_STREQ(copy.GetPlayerName(), "Cup");
    EXPECT_FLOAT_EQ(copy.GetPoints(), 42.5f);
    EXPECT_EQ(copy.GetNumEvents(), 3);
    const WGRListMember& asWorld = copy;
    EXPECT_FLOAT_EQ(asWorld.GetPoints(), 42.5f); // the cup's own measure through the base

    PlayoffPoints table;
    table.Points() = {500, 300, 200};
    PlayoffPoints tableCopy(table);
    EXPECT_EQ(tableCopy.PointsForPlace(2), 300u);
    EXPECT_EQ(tableCopy.PointsForPlace(4), 0u);
    EXPECT_EQ(tableCopy.PointsForPlace(0), 0u);
}

// Cup points of the selected cup event: nationality 0 against the rest, each match won (holes up
// above 0) a point to its side and a halved one a half to each, a pair's golfers sharing their
// match's; a golfer without an opponent scores nothing. An event booked with strokes only (an
// older file) keeps its points: each side's golfers in booking order, in teams of the round's
// size, the fewer strokes winning. Round 0 sums the completed rounds only (the cup board adds the
// round under way itself); a round nobody played, a round beyond the event and any round of
// another format give -1.
TEST_F(Careers, CupPointsByRoundAndForTheEvent) {
    CareerData& c = Data();
    c.Name = "Cup Tour";
    c.Valid = true;
    c.Players = {TourGolfer("Ash", 0, 50), TourGolfer("Bea", 0, 50), TourGolfer("Cal", 1, 50),
                 TourGolfer("Dee", 2, 50), TourGolfer("Eli", 0, 50)};
    CareerEvent cup = Event("Cup", 2008, 9, 1, 4, 0);
    cup.Format = CarFormat_CupEvenYears;
    const int types[4] = {2, 10, 2, 2};
    for (int r = 0; r < 4; ++r) {
        cup.Rounds[static_cast<std::size_t>(r)].TypeOfPlay = types[r];
        cup.Rounds[static_cast<std::size_t>(r)].Completed = r < 2;
    }
    // The holes up disagree with the strokes: each match is won by its holes. Round 1: Ash beats
    // Cal with more strokes, Bea halves with Dee, Eli has nobody to play. Round 2: Cal and Dee
    // beat Ash and Bea. Round 3 (under way): Ash beats Cal, Bea halves with Dee.
    const std::vector<std::vector<std::int32_t>> strokes = {
        {73, 69, 70, 0}, {72, 74, 73, 0}, {71, 70, 72, 0}, {74, 68, 73, 0}, {71, 0, 0, 0}};
    const std::vector<std::vector<std::int32_t>> holesUp = {
        {2, -1, 3, 0}, {0, -1, 0, 0}, {-2, 1, -3, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}};
    const std::vector<std::vector<std::int32_t>> against = {
        {1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}};
    for (std::size_t p = 0; p < strokes.size(); ++p) {
        engine::CareerResult result;
        result.Player = static_cast<int>(p);
        result.Strokes = strokes[p];
        result.Scores = holesUp[p];
        result.Order = against[p];
        cup.Results.push_back(result);
    }
    c.Events.push_back(cup);
    CareerEvent stroke = cup;
    stroke.Name = "Open";
    stroke.Format = CarFormat_StrokePlay;
    c.Events.push_back(stroke);
    CareerEvent older = cup;
    older.Name = "Older Cup";
    older.StrokeScores = true;
    c.Events.push_back(older);

    struct Case {
        const char* name;
        int event, round;
        float home, away;
    };
    const Case cases[] = {
        {"singles: Ash beats Cal, Bea halves with Dee, Eli unmatched", 0, 1, 1.5f, 0.5f},
        {"two-a-side: Dee's 68 beats Ash's 69", 0, 2, 0.0f, 1.0f},
        {"a round under way", 0, 3, 1.5f, 0.5f},
        {"the event: the completed rounds", 0, 0, 1.5f, 1.5f},
        {"a round nobody played", 0, 4, -1.0f, -1.0f},
        {"beyond the event", 0, 5, -1.0f, -1.0f},
        {"stroke play: no cup points", 1, 1, -1.0f, -1.0f},
        {"stroke play, the event", 1, 0, 0.0f, 0.0f},
        {"booked with strokes: Cal's 71 beats Ash's 73, Bea's 72 beats Dee's 74", 2, 1, 1.0f, 1.0f},
        {"booked with strokes, two-a-side: Dee's 68 beats Ash's 69", 2, 2, 0.0f, 1.0f},
    };
    TourneyCommand tour;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(tour.SelectEvent(k.event));
        float home = 9.0f, away = 9.0f;
        tour.ComputeCupTeamScores(home, away, k.round);
        EXPECT_FLOAT_EQ(home, k.home);
        EXPECT_FLOAT_EQ(away, k.away);
    }
}

// --- Team tours ----------------------------------------------------------------------------------

TEST_F(Careers, TeamTourLadderMembersAndFinances) {
    TeamTourCommand tour(0);
    tour.RemoveAll();
    Data().Players = {TourGolfer("Rival One", 2, 70), TourGolfer("Rival Two", 2, 10)};
    for (const char* rival : {"Rivals A", "Rivals B", "Rivals C"}) {
        int id = tour.TeamAdd();
        Data().Teams[static_cast<std::size_t>(id)].Name = rival;
        tour.TeamAddToLadder();
    }
    tour.SelectTeam(1);
    tour.TeamAddPlayer("Rival One");
    tour.TeamAddPlayer("Rival Two");

    int own = tour.TeamAdd();
    EXPECT_EQ(own, 3);
    ASSERT_TRUE(tour.TeamAddPlayer("Casey"));
    tour.SelectPlayer("Casey");
    tour.TeamPlayerSetHomeTeamId();
    tour.TeamAddToLadder();
    tour.TeamAddToLadder(); // once only
    EXPECT_EQ(tour.NumTeamsInLadder(), 4);
    EXPECT_EQ(tour.TeamGetLadderPos(), 3);

    TeamTourCommand other(0);
    EXPECT_EQ(other.SelectTeamWithCareerPlayer(), 3);
    EXPECT_FALSE(other.SelectTeamWithPlayer("Nobody"));
    EXPECT_EQ(other.GetTeamId(), -1);
    ASSERT_TRUE(other.SelectTeamWithPlayer("rival two"));
    EXPECT_EQ(other.GetTeamId(), 1);
    EXPECT_EQ(other.TeamGetNumPlayers(), 2);
    EXPECT_TRUE(other.TeamHasScrubPlayer());
    EXPECT_EQ(other.TeamGetPlayerId(1), 1);
    EXPECT_EQ(other.TeamGetPlayerId(2), -1);

    EXPECT_TRUE(tour.TeamEligibleForUpperChallenge(0));
    EXPECT_TRUE(tour.TeamEligibleForUpperChallenge(2));
    EXPECT_FALSE(tour.TeamEligibleForLowerChallege(2));
    EXPECT_EQ(tour.FindLowerTeamToChallenge(), -1);
    other.SelectTeam(0);
    EXPECT_EQ(other.FindLowerTeamToChallenge(), 1);

    m_Career->SetCurrentDate(5, 2, 2008);
    tour.TeamFinanceAddEntry("Sponsor", 5000);
    tour.TeamFinanceAddEntry("Green fees", -7000);
    EXPECT_EQ(tour.TeamGetPurseBalance(), -2000);
    EXPECT_TRUE(tour.TeamIsBankrupt());
    ASSERT_EQ(tour.TeamNumFinanceRecords(), 2);
    EXPECT_STREQ(tour.TeamGetFinanceRecDescription(1), "Green fees");
    EXPECT_EQ(tour.TeamGetFinanceRecCost(1), -7000);
    EXPECT_EQ(tour.TeamGetFinanceRecDate(0).Month, 5);
    EXPECT_EQ(tour.TeamGetFinanceRecDate(2).Year, 0);

    tour.TeamSetCohesion(500);
    EXPECT_EQ(tour.TeamGetCohesion(), tour.TeamMaxCohesion());
    tour.EventTeamHandleLoss(3);
    EXPECT_EQ(tour.TeamGetCohesion(), tour.TeamMaxCohesion() - tour.GetTeamChangeCohesion());
    EXPECT_EQ(tour.GetNumConsecutiveLosses(), 1);

    // The shuffle of the ladder leaves the career golfer's team and everything above it.
    std::vector<std::int32_t> before = Data().Ladder;
    tour.LadderFixedRandomization();
    EXPECT_EQ(Data().Ladder, before); // the team is last: nothing below it
    std::swap(Data().Ladder[0], Data().Ladder[3]);
    tour.LadderFixedRandomization();
    EXPECT_EQ(Data().Ladder[0], 3);
    std::vector<std::int32_t> once = Data().Ladder;
    Data().Ladder = {3, 1, 2, 0};
    tour.LadderFixedRandomization();
    EXPECT_EQ(Data().Ladder, once);

    // A copy reports the same selection.
    tour.SelectEvent(5);
    tour.SelectRound(1);
    TeamTourCommand copy(tour);
    EXPECT_EQ(copy.GetTeamId(), tour.GetTeamId());
    EXPECT_EQ(copy.GetCareerId(), tour.GetCareerId());
    EXPECT_EQ(copy.GetEventId(), 5);
    EXPECT_EQ(copy.GetRoundId(), 1);
    EXPECT_EQ(copy.GetPlayerId(), tour.GetPlayerId());
}

// A team tour as the team screens meet it: the career golfer's team is team 0 (a team like any
// other) with four golfers, standing fifth on a ladder of eight; every other team has its own
// challenge event (its associated event) and two golfers, the second of team 1 a scrub golfer.
class TeamTours : public Careers {
protected:
    static constexpr int Teams = 8;
    static constexpr int OwnPlace = 4;

    void SetUp() override {
        CareerData& c = Data();
        c.Name = "TeamTour";
        c.Valid = true;
        c.Players = {TourGolfer("Casey", 1, 50), TourGolfer("Mate One", 1, 50), TourGolfer("Mate Two", 1, 50),
                     TourGolfer("Mate Three", 1, 50)};
        c.Teams.assign(Teams, engine::CareerTeam{});
        c.Events.clear();
        for (int id = 0; id < 4; ++id) {
            c.Teams[0].Players.push_back(id);
            c.Players[static_cast<std::size_t>(id)].HomeTeam = 0;
        }
        for (int t = 1; t < Teams; ++t) {
            for (int k = 0; k < 2; ++k) {
                const std::string name = "Rival " + std::to_string(t) + "-" + std::to_string(k);
                c.Players.push_back(TourGolfer(name.c_str(), 2 + t, t == 1 && k == 1 ? 10 : 60));
                c.Players.back().HomeTeam = t;
                c.Teams[static_cast<std::size_t>(t)].Players.push_back(static_cast<int>(c.Players.size()) - 1);
            }
            CareerEvent e = Event(("Challenge " + std::to_string(t)).c_str(), 2007, 3, 1, 1, 10000);
            e.TeamOpponent = t;
            c.Teams[static_cast<std::size_t>(t)].AssociatedEvent = static_cast<int>(c.Events.size());
            c.Events.push_back(e);
        }
        // Ladder: teams 1 to 4, then the career golfer's team, then 5 to 7.
        c.Ladder = {1, 2, 3, 4, 0, 5, 6, 7};
        c.Teams[0].Cohesion = 50;
    }
    // The event against the team played out: the career golfer's side wins or loses its matches
    // by a hole, with a stroke more when it wins (the holes decide).
    void Play(int opponent, bool won) {
        CareerData& c = Data();
        const int event = c.Teams[static_cast<std::size_t>(opponent)].AssociatedEvent;
        CareerEvent& e = c.Events[static_cast<std::size_t>(event)];
        e.Status = TournamentStatus_InProgress;
        e.Results.clear();
        for (int id : c.Teams[0].Players)
            e.Results.push_back(engine::CareerResult{id, 0, 0, 0, false, {won ? 72 : 70}, {won ? 1 : -1}, {1}, {0}});
        for (int id : c.Teams[static_cast<std::size_t>(opponent)].Players)
            e.Results.push_back(engine::CareerResult{id, 0, 0, 0, false, {71}, {won ? -1 : 1}, {1}, {0}});
        TeamTourCommand tour(0);
        tour.SelectEvent(event);
        // As the control screen leaves it: the opponent selected when the event ends.
        tour.SelectTeam(opponent);
        ASSERT_EQ(tour.EventFinish(), 1);
    }
};

TEST_F(TeamTours, LadderPlacesAndChallengesUpAndDown) {
    TeamTourCommand tour(0);
    ASSERT_TRUE(tour.SelectTeam(0)) << "team id 0 is a team";
    EXPECT_EQ(tour.TeamGetLadderPos(), OwnPlace);
    EXPECT_EQ(tour.SelectTeamWithCareerPlayer(), 0);
    struct Case {
        int Place;
        bool Upper;
        bool Lower;
    };
    for (const Case& k : {Case{0, false, false}, Case{1, true, false}, Case{2, true, false}, Case{3, true, false},
                          Case{5, false, true}, Case{6, false, true}, Case{7, false, true}}) {
        const int team = tour.GetTeamIdAtLadderPos(k.Place);
        EXPECT_EQ(tour.TeamGetLadderPos(team), k.Place);
        EXPECT_EQ(tour.TeamEligibleForUpperChallenge(team), k.Upper) << "place " << k.Place;
        EXPECT_EQ(tour.TeamEligibleForLowerChallege(team), k.Lower) << "place " << k.Place;
    }
    EXPECT_EQ(tour.GetTeamIdAtLadderPos(Teams), -1);
    EXPECT_EQ(tour.FindLowerTeamToChallenge(), 5);
    tour.SelectTeam(7);
    EXPECT_EQ(tour.FindLowerTeamToChallenge(), -1) << "the last team has nobody below";
    tour.SelectTeam(1);
    EXPECT_TRUE(tour.TeamHasScrubPlayer());
    EXPECT_EQ(tour.TeamGetAssociatedEventId(), 0);
    tour.SelectTeam(2);
    EXPECT_FALSE(tour.TeamHasScrubPlayer());
    // The opponent fields as many golfers as the event plays a side.
    for (int side : {1, 2, 0, 9}) {
        Data().Events[1].NumOpponents = side;
        TeamTourCommand opponent(0);
        opponent.SelectEvent(1);
        opponent.SelectTeam(opponent.EventGetTeamOpponent());
        opponent.EventTeamSetActivePlayers();
        EXPECT_EQ(opponent.TeamGetNumActivePlayers(), side == 1 ? 1 : 2) << side;
    }
    EXPECT_FALSE(tour.IsModeCompleted());
    Data().Ladder = {0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_TRUE(tour.IsModeCompleted()) << "the career golfer's team on top";
}

TEST_F(TeamTours, PurseBankruptcyAndDatedFinances) {
    TeamTourCommand tour(0);
    tour.SelectTeam(0);
    m_Career->SetCurrentDate(7, 14, 2008);
    tour.TeamFinanceAddEntry("Opening", 1000);
    EXPECT_FALSE(tour.TeamIsBankrupt());
    tour.TeamFinanceAddEntry("Fee", -1000);
    EXPECT_EQ(tour.TeamGetPurseBalance(), 0);
    EXPECT_FALSE(tour.TeamIsBankrupt()) << "an empty purse is not a debt";
    tour.TeamFinanceAddEntry("Fee", -1);
    EXPECT_TRUE(tour.TeamIsBankrupt());
    const cf_date date = tour.TeamGetFinanceRecDate(2);
    EXPECT_EQ(date.Month, 7);
    EXPECT_EQ(date.Day, 14);
    EXPECT_EQ(date.Year, 2008);
    tour.TeamFinanceAddEntry("Windfall", INT_MAX);
    tour.TeamFinanceAddEntry("Windfall", INT_MAX);
    EXPECT_EQ(tour.TeamGetPurseBalance(), INT_MAX) << "the purse saturates";
    // A golfer not yet dated (a team just founded): the entry is dated on the tour's calendar,
    // at its next event to play, else at its last event; never by the machine's clock.
    PlayerReference founder(PlayerType_Career);
    founder->SetName("Casey");
    CareerCommand::SetCareerPlayerInstance(dynamic_cast<CareerPlayer*>(founder.GetPlayer()));
    Data().Events[0].Status = TournamentStatus_Completed;
    Data().Events[0].Month = 2;
    Data().Events[2].Month = 4;
    Data().Events[2].Day = 20;
    auto lastDate = [&] { return tour.TeamGetFinanceRecDate(tour.TeamNumFinanceRecords() - 1); };
    tour.TeamFinanceAddEntry("Founded", 10);
    EXPECT_EQ(lastDate().Month, 3);
    EXPECT_EQ(lastDate().Day, 1);
    EXPECT_EQ(lastDate().Year, 2007);
    for (CareerEvent& e : Data().Events)
        e.Status = TournamentStatus_Completed;
    tour.TeamFinanceAddEntry("Closed", 10);
    EXPECT_EQ(lastDate().Month, 4);
    EXPECT_EQ(lastDate().Day, 20);
    EXPECT_EQ(lastDate().Year, 2007);
    CareerCommand::SetCareerPlayerInstance(m_Career);
    tour.TeamSetCohesion(-5);
    EXPECT_EQ(tour.TeamGetCohesion(), 0);
    tour.TeamSetCohesion(45);
    tour.TeamSetCohesion(tour.TeamGetCohesion() - tour.GetTeamChangeCohesion());
    EXPECT_EQ(tour.TeamGetCohesion(), 35);
}

// Events played count their losses in a row for the team that played them, whichever team the
// command has selected; a win clears them, moves the team above the team it beat and pays it.
TEST_F(TeamTours, EventsCountLossesInARowAndAWinClearsThem) {
    for (int opponent : {5, 6, 7})
        Play(opponent, false);
    TeamTourCommand tour(0);
    tour.SelectTeam(0);
    EXPECT_EQ(tour.GetNumConsecutiveLosses(), 3);
    EXPECT_EQ(tour.GetNumEventsPlayed(), 3);
    EXPECT_EQ(tour.TeamGetCohesion(), 50 - 3 * tour.GetTeamChangeCohesion());
    EXPECT_EQ(tour.TeamGetPurseBalance(), 0);
    tour.SelectTeam(5);
    EXPECT_EQ(tour.TeamGetAssociatedEventId(), 4) << "the opponent keeps its own event";
    EXPECT_EQ(tour.GetNumEventsPlayed(), 0);

    Play(3, true);
    tour.SelectTeam(0);
    EXPECT_EQ(tour.GetNumConsecutiveLosses(), 0);
    EXPECT_EQ(tour.GetNumEventsPlayed(), 4);
    EXPECT_EQ(tour.TeamGetLadderPos(), 2) << "above the beaten team";
    EXPECT_EQ(tour.TeamGetPurseBalance(), 10000);
    tour.SelectTeam(3);
    EXPECT_EQ(tour.TeamGetLadderPos(), 3);
    EXPECT_EQ(tour.TeamGetAssociatedEventId(), 2);
}

// A verdict given after the event (the control screen's forced win or loss) replaces the one
// the event booked: the event counts once and its losses and cohesion are not doubled.
TEST_F(TeamTours, AVerdictAfterTheEventReplacesItsBooking) {
    struct Case {
        bool Played;
        bool Verdict;
        int Losses;
        int Cohesion;
        int Place;
    };
    for (const Case& k : {Case{false, true, 0, 60, 2}, Case{true, false, 1, 40, 2}, Case{false, false, 1, 40, OwnPlace},
                          Case{true, true, 0, 60, 2}}) {
        SetUp();
        Play(3, k.Played);
        TeamTourCommand tour(0);
        tour.SelectLastCompletedEvent();
        tour.SelectTeamWithPlayer("Casey");
        TeamTourCommand opponent(0);
        opponent.SelectTeam(3);
        if (k.Verdict)
            tour.EventTeamPlayerHandleWin(opponent.TeamGetPlayerId(opponent.TeamGetNumPlayers() - 1));
        else
            tour.EventTeamHandleLoss(tour.TeamGetPlayerId(tour.TeamGetNumPlayers() - 1));
        EXPECT_EQ(tour.GetNumConsecutiveLosses(), k.Losses) << k.Played << k.Verdict;
        EXPECT_EQ(tour.TeamGetCohesion(), k.Cohesion) << k.Played << k.Verdict;
        EXPECT_EQ(tour.GetNumEventsPlayed(), 1) << k.Played << k.Verdict;
        EXPECT_EQ(tour.TeamGetLadderPos(), k.Place) << k.Played << k.Verdict;
        opponent.SelectTeam(3);
        EXPECT_EQ(opponent.GetNumEventsPlayed(), 0) << "the beaten team is not credited";
    }
}

// A golfer won from a beaten team plays for the winner but keeps his home team: a release sends
// him back there, and an inactive one is due to leave.
TEST_F(TeamTours, AWonGolferKeepsHisHomeTeam) {
    TeamTourCommand tour(0);
    tour.SelectTeam(3);
    const int won = tour.TeamGetPlayerId(0);
    tour.SelectTeam(0);
    tour.EventTeamWinTeammate(won);
    EXPECT_EQ(tour.TeamGetNumPlayers(), 5);
    EXPECT_EQ(tour.TeamGetPlayerId(4), won);
    tour.SelectPlayer(won);
    EXPECT_EQ(tour.PlayerGetHomeTeamId(), 3);
    EXPECT_EQ(Data().Players[static_cast<std::size_t>(won)].LastTeam, 3);
    TeamTourCommand beaten(0);
    beaten.SelectTeam(3);
    EXPECT_EQ(beaten.TeamGetNumPlayers(), 1);

    tour.PlayerSetActiveStatus(0);
    EXPECT_TRUE(tour.ShouldRemovePlayer());
    tour.PlayerSetActiveStatus(1);
    tour.PlayerSetControlType(10);
    EXPECT_EQ(tour.PlayerGetControlType(), 10);
    EXPECT_EQ(tour.TeamGetNumActiveHumans(), 1);

    // Released: out of the winner's team and back home.
    ASSERT_TRUE(tour.TeamRemovePlayer());
    tour.PlayerReturnToHomeTeam();
    EXPECT_EQ(tour.TeamGetNumPlayers(), 4);
    beaten.SelectTeam(3);
    EXPECT_EQ(beaten.TeamGetNumPlayers(), 2);
}

// The opponent fields as many golfers as the event plays a side, the first in team order.
TEST_F(Careers, TeamEventActivePlayersFollowTheEventsSide) {
    TeamTourCommand tour(0);
    tour.RemoveAll();
    for (const char* name : {"Side A", "Side B", "Side C", "Side D", "Side E"})
        Data().Players.push_back(TourGolfer(name, 2, 50));
    Data().Teams.resize(1);
    Data().Teams[0].Players = {0, 1, 2, 3, 4};
    for (int side : {1, 3, 0, 9}) {
        CareerEvent event;
        event.NumOpponents = side;
        event.TeamOpponent = 0;
        Data().Events.push_back(event);
    }
    const int active[4] = {1, 3, 4, 4};
    for (int e = 0; e < 4; ++e) {
        ASSERT_TRUE(tour.SelectEvent(e));
        ASSERT_TRUE(tour.SelectTeam(0));
        tour.EventTeamSetActivePlayers();
        EXPECT_EQ(tour.TeamGetNumActivePlayers(), active[e]) << e;
        EXPECT_EQ(Data().Players[0].Active, 1);
        EXPECT_EQ(Data().Players[4].Active, 0);
    }
}

// A team-tour golfer is unlockable until unlocked, and that is kept with the career; a tie
// pays half the purse, rounded down.
// A team match is one match a golfer in its last round: it is complete once the career golfer's
// team has played as many as the event has opponents, and in progress until then.
TEST_F(Careers, ATeamMatchIsCompleteOnceTheTeamPlayedEveryMatch) {
    TeamTourCommand tour(0);
    tour.RemoveAll();
    Data().Players = {TourGolfer("Otto", 2, 70), TourGolfer("Nils", 2, 70), TourGolfer("Casey", 1, 50),
                      TourGolfer("Lee", 1, 50)};
    Data().Events.push_back(Event("Team Match", 2007, 4, 1, 1, 75001));
    Data().Events[0].NumOpponents = 2;
    tour.SelectTeam(tour.TeamAdd());
    tour.TeamAddPlayer("Otto");
    tour.TeamAddPlayer("Nils");
    tour.SelectTeam(tour.TeamAdd());
    tour.TeamAddPlayer("Casey");
    tour.TeamAddPlayer("Lee");
    ASSERT_TRUE(tour.SelectEvent(0));
    ASSERT_EQ(tour.EventBegin(), 1);
    ASSERT_TRUE(tour.SelectRound(tour.EventRoundReference(1)));
    PlayerReference otto(PlayerType_AI), nils(PlayerType_AI), lee(PlayerType_AI);
    otto->SetName("Otto");
    nils->SetName("Nils");
    lee->SetName("Lee");

    PlayRound({{&m_Golfer, 70}, {&otto, 74}});
    ASSERT_EQ(tour.RoundFinish(), 1);
    EXPECT_FALSE(tour.IsEventCompleted()) << "one match of two played";
    EXPECT_EQ(tour.EventStatus(), TournamentStatus_InProgress);

    PlayRound({{&lee, 72}, {&nils, 71}});
    ASSERT_EQ(tour.RoundFinish(), 1);
    EXPECT_TRUE(tour.IsEventCompleted());
    EXPECT_NE(Data().Events[0].Status, TournamentStatus_Completed) << "complete, but not yet finished";
    ASSERT_EQ(tour.EventFinish(), 1);
    EXPECT_TRUE(tour.IsEventCompleted());
}

TEST_F(Careers, TeamTourUnlocksAndTheTiePurse) {
    TeamTourCommand tour(0);
    tour.RemoveAll();
    Data().Players = {TourGolfer("Rival One", 2, 70), TourGolfer("Casey", 1, 50)};
    Data().Events.push_back(Event("Team Match", 2007, 4, 1, 1, 75001));
    tour.SelectTeam(tour.TeamAdd());
    tour.TeamAddPlayer("Rival One");
    tour.SelectTeam(tour.TeamAdd());
    tour.TeamAddPlayer("Casey");
    const std::string file = (m_Home / "TeamTour.gcf").string();
    EXPECT_EQ(tour.LoadFromFile(file.c_str()), 0); // no file yet: it becomes the career's

    ASSERT_TRUE(tour.SelectPlayer("Rival One"));
    EXPECT_EQ(tour.PlayerGetAttributes() & PlayerAttribute_Unlockable, PlayerAttribute_Unlockable);
    tour.PlayerUnlock();
    EXPECT_EQ(tour.PlayerGetAttributes() & PlayerAttribute_Unlockable, 0u);

    ASSERT_EQ(tour.SelectTeamWithCareerPlayer(), 1);
    ASSERT_TRUE(tour.SelectEvent(0));
    tour.EventTeamWinTiePurse();
    EXPECT_EQ(tour.TeamGetPurseBalance(), 37500);
    ASSERT_EQ(tour.SaveToFile(), 1);

    Data() = CareerData();
    ASSERT_EQ(tour.LoadFromFile(file.c_str()), 1);
    ASSERT_TRUE(tour.SelectPlayer("Rival One"));
    EXPECT_EQ(tour.PlayerGetAttributes() & PlayerAttribute_Unlockable, 0u);
    ASSERT_EQ(tour.SelectTeamWithCareerPlayer(), 1);
    EXPECT_EQ(tour.TeamGetPurseBalance(), 37500);
}

// --- Schedules, the calendar and the purse -------------------------------------------------------

TEST_F(Careers, SchedulesAddTheirEventsForAYear) {
    CareerData schedule;
    FillTour(schedule);
    schedule.Players.push_back(TourGolfer("New Face", 4, 55));
    ASSERT_TRUE(engine::SaveCareerFile(m_Home / "Career" / "gcfs" / "Quorvane.gcf", schedule));

    CareerCommand career;
    career.RemoveAll();
    Data().Players = {TourGolfer("Casey", 1, 50)};
    EXPECT_EQ(career.AddEventsFromFile("Quorvane", false, 2009), 2); // without the tourney
    EXPECT_EQ(career.AddEventsFromFile("Quorvane", true, 2010), 3);
    EXPECT_EQ(career.AddEventsFromFile("Missing", true, 2010), 0);
    EXPECT_EQ(career.NumEvents(), 5);
    EXPECT_EQ(career.GetTourYearList(), (std::list<int>{2009, 2010}));
    EXPECT_EQ(career.NumYearsOnTour(), 2);
    EXPECT_EQ(career.NumPlayers(), 5); // Casey once, and the schedule's four others
    ASSERT_TRUE(career.SelectEvent(4));
    EXPECT_TRUE(career.IsEventEOLTourney());
    EXPECT_EQ(career.EventDateYear(), 2010);
    EXPECT_EQ(career.EventDateMonth(), 9);

    career.SetEventsToStartYear(2012);
    EXPECT_EQ(career.GetYearOfFirstEvent(), 2012);
    EXPECT_EQ(career.GetYearOfLastEvent(), 2013);
}

// The schedule of the career golfer's own year leaves him an event he can pay: a purse below what
// its cheapest open event costs him (entry fee and travel from his home course) is raised to that,
// as no winnings, and saved with him. Cups, the playoff and end-of-level tourneys, entered by
// qualification or the level's requirements, do not count; another year's schedule changes
// nothing.
TEST_F(Careers, TheScheduleOfHisYearLeavesHimAnEventHeCanPay) {
    GUID home{};
    home.Data1 = 0x7000;
    CareerData schedule;
    schedule.Name = "Tour";
    schedule.Valid = true;
    schedule.Events.push_back(Event("Open", 2000, 2, 1, 1, 200000)); // fee 2,000
    schedule.Events.push_back(Event("Skins", 2000, 3, 1, 1, 50000)); // fee 500
    schedule.Events.push_back(Event("Cup", 2000, 4, 1, 1, 0));
    schedule.Events.back().Format = CarFormat_CupEvenYears;
    schedule.Events.push_back(Event("Final", 2000, 5, 1, 1, 0));
    schedule.Events.back().Playoff = true;
    schedule.Events.push_back(Event("Tourney", 2000, 6, 1, 1, 10000)); // fee 100
    schedule.Events.back().EOLTourney = true;
    ASSERT_TRUE(engine::SaveCareerFile(m_Home / "Career" / "gcfs" / "Tour.gcf", schedule));
    CareerData atHome = schedule;
    atHome.Events[1].Rounds[0].Course = home;
    ASSERT_TRUE(engine::SaveCareerFile(m_Home / "Career" / "gcfs" / "TourAtHome.gcf", atHome));
    // The shipped custom schedule, for a created pro who paid every event of his first year.
    std::error_code ec;
    fs::copy_file(fs::path(platform::InstallFolder()) / "Default Files" / "Career" / "gcfs" / "ZORUser.gcf",
                  m_Home / "Career" / "gcfs" / "ZORUser.gcf", ec);
    ASSERT_FALSE(ec) << ec.message();

    struct CCase {
        const char* Name;
        const char* Schedule;
        int Status;
        int Purse;
        int Year; // the schedule's; his own is 2008
        int Expected;
    };
    const int travel = 250 * 4; // away from home on the tour
    const CCase cases[] = {
        {"out of money on the tour", "Tour", 4, 0, 2008, 500 + travel},
        {"a little left", "Tour", 4, 1000, 2008, 500 + travel},
        {"a purse that pays it", "Tour", 4, 5000, 2008, 5000},
        {"next year's schedule", "Tour", 4, 0, 2009, 0},
        {"the cheapest at home", "TourAtHome", 4, 0, 2008, 500},
        {"no travel below the tour", "Tour", 1, 0, 2008, 500},
        {"a created pro's second year", "ZORUser", 4, 1000, 2008, 1000 + travel},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CareerCommand career;
        career.RemoveAll();
        Data().HomeCourses = {home};
        m_Career->SetHomeCourseGuid(home);
        m_Career->SetTourStatus(static_cast<TourStatus>(c.Status));
        m_Career->SetCurrentDate(1, 1, 2008);
        m_Career->m_CareerRecord.Purse = c.Purse;
        const unsigned winnings = m_Career->GetTotalCareerWinnings();
        ASSERT_GT(career.AddEventsFromFile(c.Schedule, true, c.Year), 0);
        EXPECT_EQ(static_cast<int>(m_Career->GetCurrentPurse()), c.Expected);
        EXPECT_EQ(m_Career->GetTotalCareerWinnings(), winnings);
        if (c.Expected != c.Purse) {
            PlayerReference saved(PlayerType_Career);
            saved->SetName("Casey");
            std::string path;
            saved->MakeFileName(path);
            ASSERT_TRUE(saved.LoadFile(path.c_str()));
            EXPECT_EQ(static_cast<int>(dynamic_cast<CareerPlayer*>(saved.GetPlayer())->GetCurrentPurse()), c.Expected);
        }
    }
}

TEST_F(Careers, SelectionsAndDatesOfTheCalendar) {
    FillTour(Data());
    CareerCommand career;
    EXPECT_FALSE(career.SelectEvent(7));
    EXPECT_EQ(career.GetEventId(), 7);
    EXPECT_FALSE(career.IsValidEvent());
    EXPECT_STREQ(career.EventName(), "");
    EXPECT_EQ(career.EventTrophy(), 18);
    EXPECT_FALSE(career.Select(CareerKernel::MaxCareers));
    EXPECT_EQ(career.NumEvents(), 0);
    career.Select(0);
    ASSERT_TRUE(career.SelectEvent(1));
    EXPECT_TRUE(career.IsEventMajor());
    EXPECT_EQ(career.EventRoundReference(1), 0);
    EXPECT_EQ(career.EventRoundReference(2), -1);
    career.EventOpponents("Hacks", 2);
    EXPECT_STREQ(career.EventOpponents(2), "Hacks");
    EXPECT_STREQ(career.EventOpponents(3), "");

    m_Career->SetCurrentDate(6, 20, 2007);
    EXPECT_TRUE(career.IsEventDateValid(6, 20, 2007));
    EXPECT_FALSE(career.IsEventDateValid(3, 10, 2007));
    EXPECT_TRUE(career.IsEventDateValid(1, 1, 2008));
    GUID a{1, 0, 0, {0}}, b{2, 0, 0, {0}};
    EXPECT_EQ(career.GetTravelCost(&a, &a, static_cast<TourStatus>(4)), 0);
    EXPECT_EQ(career.GetTravelCost(&a, &b, static_cast<TourStatus>(4)), 1000);
    career.SetHomeCourseGUIDS(&a);
    career.SetHomeCourseGUIDS(&b);
    EXPECT_EQ(career.GetTravelCost(&a, &b, static_cast<TourStatus>(4)), 0);

    EXPECT_FALSE(career.IsModeCompleted());
    for (CareerEvent& e : Data().Events)
        e.Status = TournamentStatus_Completed;
    EXPECT_TRUE(career.IsModeCompleted());
}

// A career's starting purse goes to the golfer once, as the career starts, and is no prize; a
// career file that ends before it (written before it was kept) starts him with nothing.
TEST_F(Careers, TheStartingPurseIsGivenOnceAsTheCareerStarts) {
    FillTour(Data());
    Data().StartingPurse = 500;
    const unsigned before = m_Career->GetCurrentPurse();
    CareerCommand career;
    career.StartCareer();
    career.StartCareer();
    EXPECT_EQ(m_Career->GetCurrentPurse(), before + 500);
    EXPECT_EQ(m_Career->GetTotalCareerWinnings(), 0u);

    std::vector<std::uint8_t> bytes = engine::EncodeCareer(Data());
    CareerData back;
    ASSERT_TRUE(engine::DecodeCareer(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.StartingPurse, 500);
    CareerData older;
    const std::vector<std::uint8_t> unpursed = OlderCareerBytes(Data(), false);
    ASSERT_TRUE(engine::DecodeCareer(unpursed.data(), unpursed.size(), older));
    EXPECT_EQ(older.StartingPurse, 0);
    bytes = OlderCareerBytes(Data(), true);
    bytes[bytes.size() - 1] = 0x80; // a negative purse
    EXPECT_FALSE(engine::DecodeCareer(bytes.data(), bytes.size(), back));
    bytes.push_back(0);
    EXPECT_FALSE(engine::DecodeCareer(bytes.data(), bytes.size(), back));
}

// A user data folder of an earlier version keeps schedules written before the starting purse:
// a career begun from one gets the purse of the schedule the install ships under its name.
TEST_F(Careers, ACareerFromAnOlderScheduleGetsTheShippedStartingPurse) {
    CareerData shipped;
    ASSERT_TRUE(engine::LoadCareerFile(fs::path(platform::InstallFolder()) / "Default Files" / "Career" / "gcfs" / "Hack.gcf",
                                       shipped));
    ASSERT_GT(shipped.StartingPurse, 0);
    struct Case {
        const char* file;
        unsigned given;
    };
    const Case cases[] = {{"Hack", static_cast<unsigned>(shipped.StartingPurse)}, {"Unshipped", 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CareerData old = shipped;
        old.StartingPurse = 0;
        const std::vector<std::uint8_t> bytes = OlderCareerBytes(old, false); // written before the purse was
        const fs::path path = m_Home / "Career" / "Players" / "Casey" / (std::string(c.file) + ".gcf");
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(engine::WriteRecordFile(path, engine::MakeMagic('V', 'X', 'C', 'R'), 1, bytes));
        CareerCommand career;
        career.RemoveAll();
        ASSERT_EQ(career.LoadFromFile((std::string("Players\\Casey\\") + c.file).c_str()), 1);
        const unsigned before = m_Career->GetCurrentPurse();
        career.StartCareer();
        career.StartCareer();
        EXPECT_EQ(m_Career->GetCurrentPurse(), before + c.given);
    }
}

// The first season we ship pays its way: the starting purse pays the first events' fees and
// leaves a lesson ($300) within reach, and a golfer who finishes each event in the middle of
// its field (or last) wins more than its fee, so he can always enter the next one. Travel costs
// nothing below tour status 2.
TEST(CareerSchedules, TheFirstSeasonPaysItsWay) {
    CareerData hack;
    ASSERT_TRUE(engine::LoadCareerFile(fs::path(platform::InstallFolder()) / "Default Files" / "Career" / "gcfs" / "Hack.gcf",
                                       hack));
    ASSERT_FALSE(hack.Events.empty());
    std::vector<const CareerEvent*> season;
    for (const CareerEvent& e : hack.Events)
        season.push_back(&e);
    std::stable_sort(season.begin(), season.end(), [](const CareerEvent* a, const CareerEvent* b) {
        return a->Month * 100 + a->Day < b->Month * 100 + b->Day;
    });
    EXPECT_GE(hack.StartingPurse - season.front()->EntranceFee, 300);
    for (bool last : {false, true}) {
        long long purse = hack.StartingPurse;
        for (const CareerEvent* e : season) {
            SCOPED_TRACE(e->Name);
            ASSERT_GE(purse, e->EntranceFee);
            const int field = e->NumOpponents + 1;
            const int place = last ? field : field / 2 + 1; // the lower middle
            const long long prize = static_cast<long long>(e->Purse) * engine::careercmd::PurseShare(place) / 1000;
            EXPECT_GT(prize, e->EntranceFee);
            purse += prize - e->EntranceFee;
        }
    }
    // The later tours start a golfer with nothing more: he brings his winnings.
    for (const char* later : {"Amateur", "Quorvane", "ZOR", "ZORUser", "TeamTour"}) {
        CareerData schedule;
        ASSERT_TRUE(engine::LoadCareerFile(fs::path(platform::InstallFolder()) / "Default Files" / "Career" / "gcfs" /
                                               (std::string(later) + ".gcf"),
                                           schedule));
        EXPECT_EQ(schedule.StartingPurse, 0) << later;
    }
}

// A created pro pays every event of a custom career's year from the purse he starts with, at the
// travel cost of a course away from home for each, and is still not out of money on the tour: he
// wins nothing he could spend otherwise, for he takes no lessons and earns no experience.
TEST(CareerSchedules, ACreatedProPaysEveryEventOfHisCustomYear) {
    CareerData custom;
    ASSERT_TRUE(engine::LoadCareerFile(
        fs::path(platform::InstallFolder()) / "Default Files" / "Career" / "gcfs" / "ZORUser.gcf", custom));
    ASSERT_FALSE(custom.Events.empty());
    GUID home{}, away{};
    home.Data1 = 1;
    away.Data1 = 2;
    const int travel = CareerCommand().GetTravelCost(&home, &away, static_cast<TourStatus>(4));
    EXPECT_GT(travel, 0);
    PlayerReference golfer(PlayerType_Career);
    auto* pro = dynamic_cast<CareerPlayer*>(golfer.GetPlayer());
    ASSERT_NE(pro, nullptr);
    pro->InitCreatedPro();
    for (const CareerEvent& e : custom.Events) {
        SCOPED_TRACE(e.Name);
        const int cost = e.EntranceFee + travel;
        ASSERT_GE(static_cast<int>(pro->GetCurrentPurse()), cost);
        pro->WithdrawMoney(cost);
    }
    EXPECT_FALSE(pro->IsBankruptZOR()) << pro->GetCurrentPurse();
}
