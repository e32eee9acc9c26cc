// Career events of every format through the engine, played and simulated: cards on which the
// strokes and the format disagree, and who is placed and paid, the score the board prints, the
// golfers' statistics and the career golfer's experience.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Stats.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/CareerCommandShared.h"
#include "libs/engine/CareerKernel.h"
#include "libs/engine/PlayerAccess.h"
#include "platform/Clock.h"

// A named namespace: the engine's test files share their unity batches.
namespace careerformatstest {

using engine::CareerData;
using engine::CareerEvent;
using engine::CareerGolfer;
using engine::CareerResult;
using engine::CareerRound;

GUID CourseGuid() {
    GUID guid{};
    EXPECT_EQ(CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &guid), S_OK);
    return guid;
}

// What one golfer of a case is to get: place, tie, money and the score as the board prints it.
struct Expected {
    const char* Name;
    int Place;
    bool Tie;
    int Money;
    std::string Score;
};

class CareerFormats : public ::testing::Test {
protected:
    static constexpr int Casey = 0, Ash = 1, Birch = 2, Douglas = 3;

    CareerFormats()
        : m_Home(vxtest::MakeTempDir("careerformats")), m_Env("VERDANIX_HOME", m_Home.string()),
          m_Casey(PlayerType_Career), m_Career(dynamic_cast<CareerPlayer*>(m_Casey.GetPlayer())) {}

    void SetUp() override {
        platform::UseVirtualClock(true, 5000);
        m_Kernel = std::make_unique<CGolfKernel>();
        CSystemCommand system;
        m_Settings = system.GetGameSettings();
        m_Settings->CourseGuid(CourseGuid());
        m_Settings->WindSpeed(static_cast<WINDSPEED>(0));
        m_Settings->WatchGroup(-1);
        char path[MAX_PATH];
        const GUID course = CourseGuid();
        CourseInfoC::GetStatsFile(path, &course);
        std::filesystem::remove(path);

        m_Casey->SetName("Casey");
        m_Casey->Pairing(0);
        m_Career->SetTourStatus(static_cast<TourStatus>(3));
        m_Career->SetCurrentDate(1, 1, 2007);
        PlayerAccess::SetRoundStats(*m_Career, new PlayerStats(m_Career));
        CareerCommand::SetCareerPlayerInstance(m_Career);
        m_Field.push_back(&m_Casey);
        for (const char* name : {"Ash", "Birch", "Douglas"}) {
            m_Others.push_back(std::make_unique<PlayerReference>(PlayerType_AI));
            (*m_Others.back())->SetName(name);
            (*m_Others.back())->Pairing(0);
            m_Field.push_back(m_Others.back().get());
        }

        CareerData& c = Data();
        c = CareerData();
        c.Name = "Format Tour";
        c.Valid = true;
        const char* names[] = {"Casey", "Ash", "Birch", "Douglas", "Eden", "Fenn", "Gale", "Hale"};
        for (int i = 0; i < 8; ++i) {
            CareerGolfer golfer;
            golfer.Name = names[i];
            golfer.Nationality = i % 2;
            golfer.Attributes = static_cast<unsigned>(40 + 7 * i);
            c.Players.push_back(golfer);
        }
    }

    void TearDown() override {
        m_Settings->GetSelectedPlayers()->clear();
        CareerCommand::SetCareerPlayerInstance(nullptr);
        m_Kernel.reset();
        platform::UseVirtualClock(false);
    }

    CareerData& Data() { return *m_Kernel->CareerManager()->Career(0); }

    // An event of the format with a round of each career type of play, on the test course.
    int AddEvent(const char* name, int format, const std::vector<int>& types, int purse, int numHoles = 3) {
        CareerEvent e;
        e.Name = name;
        e.Format = format;
        e.Year = 2007;
        e.Month = 1 + static_cast<int>(Data().Events.size());
        e.Day = 1;
        e.Purse = purse;
        for (int type : types) {
            CareerRound round;
            round.Course = CourseGuid();
            round.TypeOfPlay = type;
            round.NumHoles = numHoles;
            e.Rounds.push_back(round);
        }
        Data().Events.push_back(e);
        return static_cast<int>(Data().Events.size()) - 1;
    }

    // Every golfer still on the hole plays it out, as an unwatched game's controls do.
    static void HoleOutAll(CGameCommand& game) {
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            PlayerCommand golfer;
            golfer.Select(game.GetGameID(), i);
            golfer.PickupBall();
        }
    }

    // Round r (from 1) of the event played by the golfers of the field given, in that order, as
    // one game of the type of play over the holes 1 to n of the cards: each golfer's strokes
    // against the hole's par (a golfer out of a shootout plays no more holes; no card plays the
    // holes out by the shot model). Then the round is booked, and after the last the event.
    void Play(int event, int round, TYPEOFPLAY type, const std::vector<int>& golfers,
              const std::vector<std::vector<int>>& overPar, int holes) {
        // The settings of a career round, as the round's session loads them.
        m_Settings->UserMode(UserMode_Career);
        m_Settings->TournamentEvent(event);
        m_Settings->TournamentRound(round);
        m_Settings->TypeOfPlay(type);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(holes);
        PlayerReferenceArray& selection = *m_Settings->GetSelectedPlayers();
        selection.clear();
        for (int g : golfers) {
            (*m_Field[static_cast<std::size_t>(g)])->ResetStrokes();
            (*m_Field[static_cast<std::size_t>(g)])->GetBaseFlags().SetFlag(4, false);
            selection.push_back(m_Field[static_cast<std::size_t>(g)]);
        }
        TourneyCommand tour;
        ASSERT_TRUE(tour.SelectEvent(event));
        if (round == 1) {
            ASSERT_EQ(tour.EventBegin(), 1);
        }
        ASSERT_TRUE(tour.SelectRound(tour.EventRoundReference(round)));
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_EQ(game.StartGame(), 1);
        for (int hole = 1; hole <= holes && !game.IsEndOfRound(); ++hole) {
            ASSERT_EQ(game.StartHole(), 1);
            HoleOutAll(game);
            if (!overPar.empty()) {
                const int par = static_cast<int>(game.GetHole(hole)->Par());
                for (std::size_t g = 0; g < golfers.size(); ++g) {
                    CPlayer* player = game.GetPlayer(static_cast<int>(g));
                    if (player->GetBaseFlags().GetFlag(4))
                        continue; // out of the shootout
                    const int strokes = par + overPar[g][static_cast<std::size_t>(hole - 1)];
                    player->SetStrokesThisHole(strokes);
                    player->SetStrokesEntry(hole, strokes);
                }
            }
            ASSERT_EQ(game.FinishHole(), 1);
        }
        ASSERT_TRUE(game.IsEndOfRound());
        ASSERT_EQ(tour.RoundFinish(), 1);
        if (round == tour.EventNumRounds()) {
            ASSERT_TRUE(tour.IsEventCompleted());
            ASSERT_EQ(tour.EventFinish(), 1);
        }
        game.EndGame();
    }

    // The event's results as expected, golfer by golfer: place, tie, money, the score the board
    // prints; every golfer's wins and money on the tour; and the career golfer's experience.
    void Check(int event, const std::vector<Expected>& expected) {
        TourneyCommand tour;
        ASSERT_TRUE(tour.SelectEvent(event));
        EXPECT_EQ(tour.EventNumFinishers(), static_cast<int>(expected.size()));
        for (const Expected& x : expected) {
            SCOPED_TRACE(x.Name);
            ASSERT_TRUE(tour.SelectPlayer(x.Name));
            EXPECT_EQ(tour.PlayerResultsPosition(), x.Place);
            EXPECT_EQ(tour.PlayerResultsTie(), x.Tie);
            EXPECT_EQ(tour.PlayerResultsMoney(), x.Money);
            std::string score;
            tour.EventScoreText(score, tour.PlayerResultsScore());
            EXPECT_EQ(score, x.Score);
            EXPECT_TRUE(tour.PlayerResultsFinishedRound(1)) << "the event he played is played";
            EXPECT_FLOAT_EQ(tour.PlayerStats(Stat_Wins, 0), x.Place == 1 ? 1.0f : 0.0f);
            EXPECT_FLOAT_EQ(tour.PlayerStats(Stat_Money, 0), static_cast<float>(x.Money));
            if (std::string(x.Name) == "Casey") {
                const int experience = 100 + (x.Place <= 10 ? (11 - x.Place) * 20 : 0);
                EXPECT_EQ(tour.GetExpPointsWon(), experience);
                EXPECT_EQ(m_Career->GetExpPoints(), static_cast<unsigned>(experience));
                EXPECT_EQ(m_Career->GetTotalCareerWinnings(), static_cast<unsigned>(x.Money));
            }
        }
    }

    static std::string Printed(std::string& (*print)(std::string&, int), int score) {
        std::string text;
        return print(text, score);
    }
    // The purse's share of places first to last (tenths of a percent), split among them.
    static int Share(int purse, std::initializer_list<int> shares) {
        const int total = std::accumulate(shares.begin(), shares.end(), 0);
        return static_cast<int>(static_cast<long long>(purse) * total / 1000 / static_cast<long long>(shares.size()));
    }

    std::filesystem::path m_Home;
    vxtest::ScopedEnv m_Env;
    std::unique_ptr<CGolfKernel> m_Kernel;
    CGameSettings* m_Settings = nullptr;
    PlayerReference m_Casey;
    CareerPlayer* m_Career;
    std::vector<std::unique_ptr<PlayerReference>> m_Others;
    std::vector<PlayerReference*> m_Field; // Casey, Ash, Birch, Douglas
};

// Points play: Ash's 4 points win with as many strokes as Casey's 2 points and one more than
// Birch's 3; the board prints points, and nobody plays off.
TEST_F(CareerFormats, PlayedPointsPlaceTheMostPointsFirst) {
    const int event = AddEvent("Heathside Fourball", 0, {3}, 10000);
    Play(event, 1, TypeOfPlay_3, {Ash, Birch, Casey}, {{-2, 3, 3}, {1, 1, 1}, {0, 2, 2}}, 3);
    Check(event, {{"Ash", 1, false, Share(10000, {180}), "4"},
                  {"Birch", 2, false, Share(10000, {108}), "3"},
                  {"Casey", 3, false, Share(10000, {68}), "2"}});
    EXPECT_FALSE(Data().Events[static_cast<std::size_t>(event)].SuddenDeath);
}

// Skins: Birch blows up the last hole (the most strokes) but took the second hole and the one
// carried to it; Casey the last; each is paid what his skins were worth, Ash nothing.
TEST_F(CareerFormats, PlayedSkinsPlaceAndPayTheSkinsWon) {
    const int event = AddEvent("Brackenholm Skins", 0, {7}, 3000);
    for (int hole = 1; hole <= 3; ++hole)
        m_Settings->SkinValue(hole, 1000);
    Play(event, 1, TypeOfPlay_Skins, {Casey, Ash, Birch}, {{0, 1, -1}, {0, 1, 0}, {0, -1, 6}}, 3);
    Check(event, {{"Birch", 1, false, 2000, "2"}, {"Casey", 2, false, 1000, "1"}, {"Ash", 3, false, 0, "0"}});
    EXPECT_FALSE(Data().Events[static_cast<std::size_t>(event)].SuddenDeath) << "no stroke-play play-off";
}

// Match play: Casey loses the first hole by four strokes and wins the next two: one up with two
// strokes more. The board prints the holes up and down.
TEST_F(CareerFormats, PlayedMatchIsWonByTheHoles) {
    const int event = AddEvent("Cove Match Day", CarFormat_MatchPlay, {2}, 1500);
    Play(event, 1, TypeOfPlay_2, {Casey, Ash}, {{4, -1, -1}, {0, 0, 0}}, 3);
    Check(event, {{"Casey", 1, false, Share(1500, {180}), Printed(PrintMatchScore, 1)},
                  {"Ash", 2, false, Share(1500, {108}), Printed(PrintMatchScore, -1)}});
}

// A match decided with holes to spare ends at the deciding hole: Casey is two up with one to
// play after the second hole, so Ash's win by five strokes on the last is never played and the
// margin stays two up.
TEST_F(CareerFormats, APlayedMatchEndsAtTheHoleThatDecidesIt) {
    const int event = AddEvent("Cove Match Day", CarFormat_MatchPlay, {2}, 1500);
    Play(event, 1, TypeOfPlay_2, {Casey, Ash}, {{-1, -1, 5}, {0, 0, 0}}, 3);
    Check(event, {{"Casey", 1, false, Share(1500, {180}), Printed(PrintMatchScore, 2)},
                  {"Ash", 2, false, Share(1500, {108}), Printed(PrintMatchScore, -2)}});
}

// A match over two rounds is decided by the holes of both: Casey wins the first round three up;
// in the second Ash is two up with one to play, which decides nothing while the first round's
// holes count, so the round is played out and Casey takes the last hole; Casey wins two up.
TEST_F(CareerFormats, PlayedMultiRoundMatchCountsTheHolesOfEveryRound) {
    const int event = AddEvent("County Match Play", CarFormat_MultiRoundMatch, {2, 2}, 9000);
    Play(event, 1, TypeOfPlay_2, {Casey, Ash}, {{-1, -1, -1}, {0, 0, 0}}, 3);
    Play(event, 2, TypeOfPlay_2, {Casey, Ash}, {{1, 1, -1}, {0, 0, 0}}, 3);
    Check(event, {{"Casey", 1, false, Share(9000, {180}), Printed(PrintMatchScore, 2)},
                  {"Ash", 2, false, Share(9000, {108}), Printed(PrintMatchScore, -2)}});
    TourneyCommand tour;
    ASSERT_TRUE(tour.SelectEvent(event));
    ASSERT_TRUE(tour.SelectPlayer("Casey"));
    EXPECT_EQ(tour.PlayerResultsRoundScore(1), 3);
    EXPECT_EQ(tour.PlayerResultsRoundScore(2), -1) << "the second round's last hole counts";
}

// A round of the match-play championship played: its match decides who goes on. Casey wins one
// up four over par; Ash, level par, is out of the later rounds.
TEST_F(CareerFormats, APlayedChampionshipRoundSendsOnTheMatchWinner) {
    const int event = AddEvent("ZOR Match Play Championship", CarFormat_MatchChampionship, {2, 2, 2, 2}, 700000);
    Play(event, 1, TypeOfPlay_2, {Casey, Ash}, {{4, -1, -1}, {0, 0, 0}}, 3);
    TourneyCommand tour;
    ASSERT_TRUE(tour.SelectEvent(event));
    ASSERT_TRUE(tour.SelectPlayer("Casey"));
    EXPECT_EQ(tour.PlayerResultsRoundScore(1), 1) << "won one up";
    EXPECT_GT(tour.PlayerResultsStrokes(1), 0);
    EXPECT_EQ(tour.GetPlayerEligibility("Casey", true), Eligibility_Eligible);
    ASSERT_TRUE(tour.SelectPlayer("Ash"));
    EXPECT_EQ(tour.PlayerResultsRoundScore(1), -1);
    EXPECT_EQ(tour.GetPlayerEligibility("Ash", true), Eligibility_MissedCut) << "knocked out";
}

// Best-ball pairs: Casey and Ash win the first and last holes with their better ball and lose the
// second, where both blow up; Birch and Douglas have fewer strokes and lose one down. Partners
// share a place.
TEST_F(CareerFormats, PlayedPairsAreDecidedByThePairsBestBallOnEachHole) {
    const int event = AddEvent("Gorse Pairs", 0, {10}, 25000);
    Play(event, 1, TypeOfPlay_10, {Casey, Ash, Birch, Douglas}, {{-1, 5, 0}, {0, 6, -1}, {0, 0, 0}, {0, 0, 1}}, 3);
    Check(event, {{"Casey", 1, true, Share(25000, {180, 108}), Printed(PrintMatchScore, 1)},
                  {"Ash", 1, true, Share(25000, {180, 108}), Printed(PrintMatchScore, 1)},
                  {"Birch", 3, true, Share(25000, {68, 48}), Printed(PrintMatchScore, -1)},
                  {"Douglas", 3, true, Share(25000, {68, 48}), Printed(PrintMatchScore, -1)}});
}

// Shootout: Birch goes out on the first hole with the fewest strokes of all, Ash on the second,
// Casey on the third; Douglas is left. Each is placed by when he went out, paid by that place,
// and his round is booked against the par of the holes he played.
TEST_F(CareerFormats, PlayedShootoutPlacesEachGolferByWhenHeWentOut) {
    const int event = AddEvent("Pines Shootout", 0, {13}, 1000);
    Play(event, 1, TypeOfPlay_Shootout, {Casey, Ash, Birch, Douglas}, {{0, 0, 2}, {0, 2, 0}, {1, 0, 0}, {0, 1, 1}}, 3);
    Check(event, {{"Douglas", 1, false, Share(1000, {180}), "+2"},
                  {"Casey", 2, false, Share(1000, {108}), "+2"},
                  {"Ash", 3, false, Share(1000, {68}), "+2"},
                  {"Birch", 4, false, Share(1000, {48}), "+1"}});
    // Birch played one hole, Ash two, Casey and Douglas three: their strokes are those holes'.
    TourneyCommand tour;
    ASSERT_TRUE(tour.SelectEvent(event));
    std::map<std::string, int> strokes;
    for (const char* name : {"Casey", "Ash", "Birch", "Douglas"}) {
        ASSERT_TRUE(tour.SelectPlayer(name));
        strokes[name] = tour.PlayerResultsStrokes(1);
    }
    EXPECT_LT(strokes["Birch"], strokes["Ash"]) << "the fewest strokes, out first";
    EXPECT_LT(strokes["Ash"], strokes["Casey"]);
    EXPECT_EQ(strokes["Casey"], strokes["Douglas"]);
}

// A skill event: the golfers play the skill's one hole and are placed by the skill's measure
// (the longest drive first), whatever their strokes; the board prints the drive's length.
TEST_F(CareerFormats, PlayedSkillPlacesByTheSkillsMeasure) {
    randomize(11);
    const int event = AddEvent("Heath Longest Drive", 0, {19}, 2000, 1);
    m_Settings->SingleSkillType(static_cast<SKILLTYPE>(0));
    m_Settings->SetTotalSkillsPurse(2000);
    // The measures the game takes, to compare with the places booked.
    std::map<std::string, float> drives;
    {
        m_Settings->TypeOfPlay(TypeOfPlay_SkillsCompetition);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(18);
        PlayerReferenceArray& selection = *m_Settings->GetSelectedPlayers();
        selection.clear();
        for (int g : {Casey, Ash, Birch})
            selection.push_back(m_Field[static_cast<std::size_t>(g)]);
        TourneyCommand tour;
        ASSERT_TRUE(tour.SelectEvent(event));
        ASSERT_EQ(tour.EventBegin(), 1);
        ASSERT_TRUE(tour.SelectRound(tour.EventRoundReference(1)));
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_EQ(game.StartGame(), 1);
        ASSERT_EQ(game.StartHole(), 1);
        HoleOutAll(game);
        ASSERT_EQ(game.FinishHole(), 1);
        ASSERT_TRUE(game.IsEndOfRound()) << "one skill, one hole";
        for (int i = 0; i < 3; ++i)
            drives[game.GetPlayer(i)->GetName()] = game.GetSkillStatPlayerDist(static_cast<SKILLTYPE>(0), i);
        ASSERT_EQ(tour.RoundFinish(), 1);
        ASSERT_EQ(tour.EventFinish(), 1);
        game.EndGame();
    }
    std::vector<std::pair<std::string, float>> order(drives.begin(), drives.end());
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    ASSERT_GT(order[0].second, order[1].second);
    ASSERT_GT(order[1].second, order[2].second);
    const int shares[] = {180, 108, 68};
    std::vector<Expected> expected;
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::string length;
        PrintLongDistance(length, static_cast<float>(std::lround(order[i].second)), true);
        expected.push_back({order[i].first.c_str(), static_cast<int>(i + 1), false, Share(2000, {shares[i]}), length});
    }
    Check(event, expected);
    TourneyCommand tour;
    ASSERT_TRUE(tour.SelectEvent(event));
    EXPECT_EQ(tour.EventScoreType(), CareerScore_Skill);
}

// A game's leaders follow its format: in points play the most points lead and win, in stroke
// play the fewest strokes. Ash has 5 points for 3 over, Birch 4 points for 1 over.
TEST_F(CareerFormats, AGamesLeaderFollowsItsFormat) {
    struct Case {
        const char* name;
        TYPEOFPLAY type;
        int ash, birch; // the game's totals
        int leader;
        int lead;
    };
    for (const Case& c : {Case{"points", TypeOfPlay_3, 5, 4, 0, 1}, Case{"strokes", TypeOfPlay_1, 3, 1, 1, 2}}) {
        SCOPED_TRACE(c.name);
        m_Settings->TypeOfPlay(c.type);
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(1);
        PlayerReferenceArray& selection = *m_Settings->GetSelectedPlayers();
        selection.clear();
        for (int g : {Ash, Birch}) {
            (*m_Field[static_cast<std::size_t>(g)])->ResetStrokes();
            selection.push_back(m_Field[static_cast<std::size_t>(g)]);
        }
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_EQ(game.StartGame(), 1);
        ASSERT_EQ(game.StartHole(), 1);
        HoleOutAll(game);
        ASSERT_EQ(game.FinishHole(), 1);
        game.GetPlayer(0)->SetTotalScore(c.ash);
        game.GetPlayer(1)->SetTotalScore(c.birch);
        for (int g = 0; g < 2; ++g) {
            PlayerCommand golfer;
            ASSERT_TRUE(golfer.Select(game.GetGameID(), g));
            EXPECT_EQ(golfer.IsOverallLeader(), g == c.leader) << g;
        }
        EXPECT_EQ(game.GetMatchWinnerScore(), c.lead);
        EXPECT_STREQ(game.GetMatchWinnerName(), game.GetPlayer(c.leader)->GetAlias());
        game.EndGame();
    }
}

// A tie for the lead is played off only in stroke and points play; a tie in skins, a match or
// a skill is shared.
TEST_F(CareerFormats, OnlyStrokeAndPointsPlayPlayOffATieForTheLead) {
    struct Case {
        const char* name;
        int format;
        int type;
        bool playOff;
    };
    const Case cases[] = {{"strokes", 0, 1, true},     {"points", 0, 3, true},  {"skins", 0, 7, false},
                          {"pairs match", 0, 10, false}, {"match", 1, 2, false}, {"a skill", 0, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int event = AddEvent(c.name, c.format, {c.type}, 1000);
        CareerEvent& e = Data().Events[static_cast<std::size_t>(event)];
        e.Status = TournamentStatus_InProgress;
        for (int player : {1, 2})
            e.Results.push_back(CareerResult{player, 0, 0, 0, false, {70}, {2}, {5}, {0}});
        TourneyCommand tour;
        ASSERT_TRUE(tour.SelectEvent(event));
        ASSERT_EQ(tour.EventFinish(), 1);
        EXPECT_EQ(e.SuddenDeath, c.playOff);
        EXPECT_EQ(e.Results[0].Position, 1);
        EXPECT_EQ(e.Results[1].Position, 1);
    }
}

// A team match is won by the team that won more matches: Casey's team wins two matches by a hole
// each, the other team one by five with the fewest strokes of all. A halved team match has no
// winner: both teams share second place and the ladder stays.
TEST_F(CareerFormats, ATeamMatchIsWonByTheTeamsPoints) {
    struct Case {
        const char* name;
        std::vector<int> holesUp; // Casey, Birch, Eden of Casey's team against Ash, Douglas, Fenn
        int ownPlace, otherPlace;
    };
    const Case cases[] = {{"two matches to one", {1, 1, -5}, 1, 4}, {"halved", {1, -5, 0}, 2, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CareerData& c = Data();
        c.Teams.assign(2, engine::CareerTeam{});
        c.Teams[0].Players = {0, 2, 4};
        c.Teams[1].Players = {1, 3, 5};
        c.Ladder = {1, 0};
        c.Events.clear();
        const int event = AddEvent("Challenge", CarFormat_MatchPlay, {2}, 10000);
        CareerEvent& e = c.Events[static_cast<std::size_t>(event)];
        e.TeamOpponent = 1;
        e.NumOpponents = 3;
        e.Status = TournamentStatus_InProgress;
        for (std::size_t m = 0; m < 3; ++m) {
            const int up = k.holesUp[m];
            const int own = static_cast<int>(2 * m), other = own + 1;
            e.Results.push_back(CareerResult{own, 0, 0, 0, false, {up > 0 ? 74 : 75}, {up}, {1}, {0}});
            e.Results.push_back(CareerResult{other, 0, 0, 0, false, {up < 0 ? 66 : 73}, {-up}, {1}, {0}});
        }
        e.Rounds[0].Completed = true;
        TeamTourCommand tour(0);
        ASSERT_TRUE(tour.SelectEvent(event));
        ASSERT_EQ(tour.EventFinish(), 1);
        for (const CareerResult& result : e.Results)
            EXPECT_EQ(result.Position, result.Player % 2 == 0 ? k.ownPlace : k.otherPlace) << result.Player;
        ASSERT_TRUE(tour.SelectTeam(0));
        EXPECT_EQ(tour.PlayerResultsPosition() == 1, k.ownPlace == 1);
        EXPECT_EQ(tour.TeamGetLadderPos(), k.ownPlace == 1 ? 0 : 1);
        EXPECT_EQ(tour.GetNumConsecutiveLosses(), k.ownPlace == 1 ? 0 : 1);
    }
}

// ---- simulated events -------------------------------------------------------------------------

// The field of eight of the tour, simulated from the event's start to its end.
class SimulatedFormats : public CareerFormats {
protected:
    // Each golfer's result in the event, in place order.
    std::vector<const CareerResult*> Simulate(int event) {
        TourneyCommand tour;
        EXPECT_TRUE(tour.SelectEvent(event));
        EXPECT_EQ(tour.EventFinishSimulated(), 1);
        const CareerEvent& e = Data().Events[static_cast<std::size_t>(event)];
        std::vector<const CareerResult*> order;
        for (const CareerResult& result : e.Results)
            order.push_back(&result);
        std::stable_sort(order.begin(), order.end(),
                         [](const CareerResult* a, const CareerResult* b) { return a->Position < b->Position; });
        return order;
    }
    static int Total(const std::vector<std::int32_t>& values) { return std::accumulate(values.begin(), values.end(), 0); }
    // Places follow the key (larger first): equal keys share a place, a better key a better one.
    static void ExpectPlacedBy(const std::vector<const CareerResult*>& order, int (*key)(const CareerResult&)) {
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            const int a = key(*order[i]), b = key(*order[i + 1]);
            EXPECT_GE(a, b);
            if (a == b) {
                EXPECT_EQ(order[i]->Position, order[i + 1]->Position);
            } else {
                EXPECT_LT(order[i]->Position, order[i + 1]->Position);
            }
        }
    }
};

// Simulated points play: the golfers are placed by their points, not their strokes; points
// are read from the simulated cards (two for a par), so a round of nine holes is near 18.
TEST_F(SimulatedFormats, PointsArePlacedByPoints) {
    const int event = AddEvent("Links Stableford", 0, {3}, 10000, NumHoles_Front9);
    const auto order = Simulate(event);
    ASSERT_EQ(order.size(), Data().Players.size());
    ExpectPlacedBy(order, [](const CareerResult& r) { return Total(r.Scores); });
    for (const CareerResult* r : order) {
        EXPECT_GE(r->Scores[0], 0);
        EXPECT_LE(r->Scores[0], 9 * 4);
        EXPECT_GT(r->Strokes[0], 0);
    }
    TourneyCommand tour;
    ASSERT_TRUE(tour.SelectEvent(event));
    EXPECT_EQ(tour.EventScoreType(), CareerScore_Points);
    EXPECT_EQ(tour.EventPlaceScore(1), Total(order.front()->Scores));
}

// Simulated skins: in each game of four the holes' skins go to their winners (a skin carried
// past the last hole is played off), each worth its hole's share of the purse; the golfers are
// placed by skins and paid their worth.
TEST_F(SimulatedFormats, SkinsArePlacedAndPaidByTheSkinsWon) {
    const int event = AddEvent("Northern Skins", 0, {7}, 9000, NumHoles_Front9);
    const auto order = Simulate(event);
    ASSERT_EQ(order.size(), 8u);
    ExpectPlacedBy(order, [](const CareerResult& r) { return Total(r.Scores); });
    int skins = 0, money = 0;
    for (const CareerResult* r : order) {
        skins += Total(r->Scores);
        money += r->Money;
        EXPECT_EQ(r->Money, Total(r->Scores) * 1000) << "each skin is worth its hole's thousand";
    }
    EXPECT_EQ(skins, 2 * 9) << "every skin of both games is won";
    EXPECT_EQ(money, 2 * 9000);
}

// Simulated match play: the two golfers' holes up are each other's opposite and the winner
// is placed first; over two rounds the holes of both decide.
TEST_F(SimulatedFormats, MatchesAreWonByTheirHoles) {
    Data().Players.resize(2);
    for (const auto& [format, rounds] : {std::pair{CarFormat_MatchPlay, 1}, std::pair{CarFormat_MultiRoundMatch, 2}}) {
        SCOPED_TRACE(rounds);
        const int event = AddEvent("Match", format, std::vector<int>(static_cast<std::size_t>(rounds), 2), 1500);
        const auto order = Simulate(event);
        ASSERT_EQ(order.size(), 2u);
        for (int r = 0; r < rounds; ++r) {
            EXPECT_EQ(order[0]->Scores[static_cast<std::size_t>(r)], -order[1]->Scores[static_cast<std::size_t>(r)]);
        }
        ExpectPlacedBy(order, [](const CareerResult& r) { return Total(r.Scores); });
        TourneyCommand tour;
        ASSERT_TRUE(tour.SelectEvent(event));
        EXPECT_EQ(tour.EventScoreType(), CareerScore_Match);
    }
}

// A simulated shootout: in each game of four one golfer goes out per hole; each is placed by
// when he went out and has played one hole more than those out before him.
TEST_F(SimulatedFormats, AShootoutPlacesByTheOrderItsGolfersWentOut) {
    Data().Players.resize(4);
    const int event = AddEvent("Pines Shootout", 0, {13}, 1000);
    const auto order = Simulate(event);
    ASSERT_EQ(order.size(), 4u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->Position, static_cast<int>(i + 1));
        EXPECT_EQ(order[i]->Order[0], 3 - static_cast<int>(i));
        EXPECT_GT(order[i]->Money, 0);
    }
    // The last out played as many holes as the winner; each earlier one a hole fewer: his
    // strokes are those of fewer holes.
    EXPECT_LE(order[3]->Strokes[0], 12);
    EXPECT_LE(order[2]->Strokes[0], 24);
}

// A simulated skill: placed by the skill's measure (the closest to the pin first).
TEST_F(SimulatedFormats, ASkillPlacesByItsMeasure) {
    const int event = AddEvent("Heath Closest", 0, {20}, 2000, NumHoles_Front9);
    const auto order = Simulate(event);
    ASSERT_EQ(order.size(), 8u);
    ExpectPlacedBy(order, [](const CareerResult& r) { return Total(r.Order); });
    for (const CareerResult* r : order) {
        EXPECT_EQ(r->Order[0], r->Scores[0] < 0 ? -1000000000 : -r->Scores[0]);
    }
}

// A simulated team match: each team's golfers play the other's side by side; a match halved
// over its holes is decided by a coin, as an unwatched game of the team tour; the team with
// more matches won places its golfers first.
TEST_F(SimulatedFormats, ATeamMatchIsWonByMatches) {
    CareerData& c = Data();
    c.Teams.assign(2, engine::CareerTeam{});
    c.Teams[0].Players = {0, 2, 4, 6};
    c.Teams[1].Players = {1, 3, 5, 7};
    c.Ladder = {1, 0};
    const int event = AddEvent("Challenge", CarFormat_MatchPlay, {2}, 10000);
    CareerEvent& e = c.Events[static_cast<std::size_t>(event)];
    e.TeamOpponent = 1;
    for (int player = 0; player < 8; ++player) {
        CareerResult result;
        result.Player = player;
        e.Results.push_back(result);
    }
    const auto order = Simulate(event);
    int won[2] = {0, 0};
    for (const CareerResult* r : order) {
        EXPECT_NE(r->Scores[0], 0) << "no team match is halved";
        EXPECT_EQ(r->Order[0], 1);
        won[r->Player % 2] += r->Scores[0] > 0;
    }
    EXPECT_EQ(won[0] + won[1], 4);
    for (const CareerResult* r : order) {
        const int own = won[r->Player % 2], other = won[1 - r->Player % 2];
        EXPECT_EQ(r->Position, own == other ? 2 : own > other ? 1 : 5);
    }
}

// A simulated cup: its rounds are matches of the sides by nationality; the cup's points are the
// matches won, and the side with more of them places its golfers first.
TEST_F(SimulatedFormats, ACupIsWonByItsMatches) {
    const int event = AddEvent("Twin Sides Cup", CarFormat_CupEvenYears, {11, 2}, 0);
    // The field in the order the cup's set-up lays it out: a side's team, then the other's.
    CareerEvent& e = Data().Events[static_cast<std::size_t>(event)];
    for (int player : {0, 2, 1, 3, 4, 6, 5, 7}) {
        CareerResult result;
        result.Player = player;
        e.Results.push_back(result);
    }
    const auto order = Simulate(event);
    TourneyCommand tour;
    ASSERT_TRUE(tour.SelectEvent(event));
    float home = 0.0f, away = 0.0f;
    tour.ComputeCupTeamScores(home, away, 0);
    EXPECT_FLOAT_EQ(home + away, 2.0f + 4.0f) << "two pairs' matches and four singles";
    for (const CareerResult* r : order) {
        const bool homeSide = Data().Players[static_cast<std::size_t>(r->Player)].Nationality == 0;
        const int expected = home == away ? 2 : (home > away) == homeSide ? 1 : 5;
        EXPECT_EQ(r->Position, expected);
        for (std::size_t round = 0; round < 2; ++round) {
            EXPECT_EQ(r->Order[round], 1) << "each golfer had a match";
        }
    }
}

// The holes of a simulated match, card by card: a match of two sides that ends when decided
// counts nothing after the hole that put a side more up than there are holes left; one that
// runs on over later rounds counts every hole; a best ball plays for its side.
TEST(MatchCards, AMatchEndsAtTheHoleThatDecidesItUnlessItRunsOn) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> cards;
        int side;
        bool endsWhenDecided;
        std::vector<int> margins;
    };
    const std::vector<Case> cases = {
        {"three up with two to play, then two lost", {{3, 3, 3, 6, 6}, {4, 4, 4, 3, 3}}, 1, true, {3, -3}},
        {"the same cards over later rounds", {{3, 3, 3, 6, 6}, {4, 4, 4, 3, 3}}, 1, false, {1, -1}},
        {"decided on the last hole", {{3, 4, 3}, {4, 3, 4}}, 1, true, {1, -1}},
        {"best balls of pairs", {{3, 9, 2, 5}, {9, 3, 4, 5}, {4, 4, 3, 3}, {4, 4, 5, 5}}, 2, true, {3, 3, -3, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::careercmd::MatchMargins(c.cards, c.side, c.endsWhenDecided), c.margins);
    }
}

} // namespace careerformatstest
