// The team tour's event set-up: the tee by event, the group check, the field of both teams'
// active members and their groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <vector>

#include "career/CareerGameSetup.h"
#include "interfaces/PlayerReference.h"
#include "career/TeamFaceShell.h"
#include "career/TeamModeShell.h"
#include "career/TeamTourGameSetup.h"
#include "career/TeamTourMapShell.h"
#include "career/TeamTourNewbieShell.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GolferKinds.h"
#include "libs/engine/CareerKernel.h"
#include "shell/EngineRoundFixture.h"
#include "common/TestSupport.h"

namespace {

using shelltest::EngineRoundFixture;

TEST(TeamTourSetupTables, TeeByEventIdAndNoneOutsideALaunch) {
    const int tees[][2] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {14, 2}, {15, 3}, {40, 3}, {-1, 0}};
    for (const auto& t : tees)
        EXPECT_EQ(TeamTourGameSetup::TeeForEventId(t[0]), t[1]) << t[0];
    // No event command outside a launch: the default tee, nothing read.
    TeamTourGameSetup idle;
    EXPECT_EQ(idle.GetEventTee(), Tee_3);
}

TEST(TeamTourSetupTables, MemberFilesArePlainNamesOnly) {
    EXPECT_EQ(TeamTourGameSetup::MemberFilePath("Ansel Ilford"), "Players\\TeamTour\\Ansel Ilford.plr");
    for (const char* bad : {"", "..", "a\\b", "../x", "c:x", static_cast<const char*>(nullptr)})
        EXPECT_EQ(TeamTourGameSetup::MemberFilePath(bad), "") << (bad ? bad : "null");
    EXPECT_EQ(TeamTourGameSetup::MemberFilePath(std::string(65, 'a').c_str()), "");
}

// A team golfer's picture: the install's file, else the one the build drew under the same
// plain file name, else the default picture (the install's, then the drawn one); a path that
// names no plain file never reaches the drawn pictures.
TEST(TeamTourSetupTables, TeamPicturesFromTheInstallThenTheBuild) {
    namespace fs = std::filesystem;
    using vxtest::ScopedEnv;
    const fs::path root = vxtest::MakeTempDir("teampictures");
    const auto put = [](const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "picture";
    };
    put(root / "install" / "Players" / "TeamTour" / "Ansel Ilford.dds");
    put(root / "art" / "Players" / "TeamTour" / "Ansel Ilford.dds");
    put(root / "art" / "Players" / "TeamTour" / "Bree Farrow.dds");
    put(root / "art" / "Players" / "TeamTour" / "default.dds");
    put(root / "art" / "secret.dds");
    ScopedEnv install("VERDANIX_INSTALL_DIR", (root / "install").string());
    ScopedEnv art("VERDANIX_ART_DIR", (root / "art").string());
    const std::string drawn = (root / "art").string() + "\\Players\\TeamTour\\";
    const std::string fallback = drawn + "default.dds";
    struct Case {
        std::string Path, Expected;
    };
    const Case cases[] = {
        {"Players\\TeamTour\\Ansel Ilford.dds", "Players\\TeamTour\\Ansel Ilford.dds"},
        {"Players\\TeamTour\\Bree Farrow.dds", drawn + "Bree Farrow.dds"},
        {"Players\\TeamTour\\Nobody.dds", fallback},
        {"", fallback},
        {"..\\..\\secret.dds", fallback},
        {"Players\\TeamTour\\..", fallback},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTeamFaceShell::TeamPicture(c.Path), c.Expected) << c.Path;
    // The install's default picture comes before the drawn one; with neither, the install's name.
    put(root / "install" / "Players" / "TeamTour" / "default.dds");
    EXPECT_EQ(CTeamFaceShell::TeamPicture("Players\\TeamTour\\Nobody.dds"), "Players\\TeamTour\\default.dds");
    fs::remove_all(root / "install" / "Players");
    fs::remove_all(root / "art" / "Players");
    EXPECT_EQ(CTeamFaceShell::TeamPicture("Players\\TeamTour\\Bree Farrow.dds"), "Players\\TeamTour\\default.dds");
    fs::remove_all(root);
}

// The line-up, the fee and the computer golfers' difficulty at the start of a team event.
TEST(TeamTourScreenTables, LineUpPurseAndDifficulty) {
    struct LineUp {
        int Count, Wanted;
        unsigned Text;
        int Difference;
    };
    for (const LineUp& c : {LineUp{2, 2, 0u, 0}, LineUp{3, 2, 29243u, 1}, LineUp{1, 3, 29242u, 2}, LineUp{0, 1, 29242u, 1},
                            LineUp{4, 1, 29243u, 3}}) {
        int difference = -1;
        EXPECT_EQ(CTeamFaceShell::LineUpText(c.Count, c.Wanted, difference), c.Text) << c.Count << " " << c.Wanted;
        EXPECT_EQ(difference, c.Difference);
    }
    struct Purse {
        int Balance, Cost;
        bool Pays;
    };
    for (const Purse& c : {Purse{500, 500, true}, Purse{499, 500, false}, Purse{-1, 0, false}, Purse{0, 0, true},
                           Purse{-100, -200, false}, Purse{10000, 2500, true}})
        EXPECT_EQ(CTeamFaceShell::PurseCovers(c.Balance, c.Cost), c.Pays) << c.Balance << " " << c.Cost;
    // Own place minus the opponent's: 1 or less plays at 0, 2 at 1, 3 at 2, 4 and more at 0.
    const int gaps[][3] = {{5, 5, 0}, {5, 4, 0}, {5, 3, 1}, {5, 2, 2}, {5, 1, 0}, {9, 0, 0}, {2, 6, 0}};
    for (const auto& g : gaps)
        EXPECT_EQ(CTeamFaceShell::DifficultyForGap(g[0], g[1]), g[2]) << g[0] << " " << g[1];
}

TEST(TeamTourScreenTables, PinLooksByLadderPlaces) {
    const int looks[][4] = {{4, 5, 5133, 5132}, {4, 7, 5133, 5132}, {4, 8, 5135, 5134}, {5, 4, 5131, 5130},
                            {6, 4, 5129, 5128}, {7, 4, 5127, 5126}, {8, 4, 5137, 5136}, {4, 4, 5137, 5136}};
    for (const auto& l : looks) {
        int normal = 0, second = 0;
        CTeamTourMapShell::PinLook(l[0], l[1], normal, second);
        EXPECT_EQ(normal, l[2]) << l[0] << " " << l[1];
        EXPECT_EQ(second, l[3]) << l[0] << " " << l[1];
    }
    // Within reach above or below (never both at once), not after the tour is won.
    EXPECT_TRUE(CTeamTourMapShell::PinPlayable(true, false, false));
    EXPECT_TRUE(CTeamTourMapShell::PinPlayable(false, true, false));
    EXPECT_FALSE(CTeamTourMapShell::PinPlayable(false, false, false));
    EXPECT_FALSE(CTeamTourMapShell::PinPlayable(true, false, true));
    CTeamTourMapShell::BuildTeamMapPins();
    const auto& points = CTeamTourMapShell::GetPinPositions();
    std::size_t total = 0;
    for (const auto& entry : points)
        total += entry.second.size();
    EXPECT_EQ(total, 38u);
    EXPECT_EQ(points.count(0) + points.count(1), 0u);
}

TEST(TeamTourScreenTables, DeparturesAfterAnEvent) {
    struct Case {
        std::vector<int> Homes;
        int Opponent, Losses, Pick;
        int Leaving;
        unsigned Text;
    };
    const Case cases[] = {
        {{0, 3, 5, 3}, 3, 0, 0, 3, 31638u}, // the last member from the opponent's team
        {{3, 1, 2}, 3, 3, 1, -1, 0u},       // the captain never leaves; three golfers stay
        {{0, 1, 2, 4}, 3, 3, 2, 3, 31637u}, // three losses with four golfers
        {{0, 1, 2, 4}, 3, 2, 2, -1, 0u},
        {{0, 1, 2, 4}, 3, 4, 0, -1, 0u},
        {{0, 1, 2, 4, 5}, 3, 3, 0, -1, 0u},
    };
    for (const Case& c : cases) {
        unsigned text = 1;
        EXPECT_EQ(TeamModeShell::DepartingMember(c.Homes, c.Opponent, c.Losses, c.Pick, text), c.Leaving);
        EXPECT_EQ(text, c.Text);
    }
}

// A lost event sets the golfer's lost-a-player flag; the hub runs the departure check on the
// first visit after it only.
TEST(TeamTourScreenTables, TheDepartureCheckIsTakenOnce) {
    EXPECT_FALSE(TeamModeShell::TakeDepartureCheck(nullptr));
    CareerPlayer golfer;
    golfer.m_ProgressFlags.Set(0x1 | 0x20);
    EXPECT_FALSE(TeamModeShell::TakeDepartureCheck(&golfer));
    golfer.TTLostAPlayer(true);
    const bool visits[] = {true, false, false};
    for (bool due : visits)
        EXPECT_EQ(TeamModeShell::TakeDepartureCheck(&golfer), due);
    EXPECT_FALSE(golfer.TTLostAPlayer());
    // Only that flag is taken.
    EXPECT_TRUE(golfer.m_ProgressFlags.GetFlag(0x1));
    EXPECT_TRUE(golfer.m_ProgressFlags.GetFlag(0x20));
}

// The team page's modes: where accept and back lead, and which buttons each has.
TEST(TeamTourScreenTables, TheFaceModes) {
    struct Case {
        const char* What;
        int Mode, Accept, Back, Forward, BackButton;
    };
    const Case cases[] = {
        {"line-up: play starts the event, back to the map", TeamFace_LineUp, 107, 248, 2, 1},
        {"joined: the text button, create-a-player", TeamFace_Joined, 214, 253, 0, 4},
        {"won: forward only, to the story", TeamFace_Won, 253, 253, 1, 0},
        {"team: the text button, create-a-player", TeamFace_Team, 214, 253, 0, 3},
        {"unknown mode: no buttons", 7, 253, 253, 0, 0},
    };
    for (const Case& c : cases) {
        const CTeamFaceShell::ModeRoad road = CTeamFaceShell::RoadOfMode(c.Mode);
        EXPECT_EQ(road.Accept, c.Accept) << c.What;
        EXPECT_EQ(road.Back, c.Back) << c.What;
        EXPECT_EQ(road.Forward, c.Forward) << c.What;
        EXPECT_EQ(road.BackButton, c.BackButton) << c.What;
    }
}

TEST(TeamTourScreenTables, HelpPagesAndTourSteps) {
    const unsigned pages[] = {34004, 34005, 34006, 34007, 34008, 34009, 34010};
    for (int page = 0; page < 7; ++page)
        EXPECT_EQ(TeamTourNewbieShell::PageTextId(page), pages[page]);
    for (int page : {-1, 7, 100})
        EXPECT_EQ(TeamTourNewbieShell::GetPageText(page), "") << page;
    EXPECT_EQ(TeamModeShell::GetTourStep(1), nullptr);
    EXPECT_EQ(TeamModeShell::GetTourStep(7), nullptr);
    ASSERT_NE(TeamModeShell::GetTourStep(6), nullptr);
    EXPECT_EQ(TeamModeShell::GetTourStep(6)->Target.x, 448);
    EXPECT_EQ(TeamModeShell::TrophyPosition(4).x, 905);
}

// Two teams in career 0: the player's (player, then members) against the opponents.
class TeamTourSetupTest : public EngineRoundFixture {
protected:
    struct Member {
        const char* Name;
        int Active;
        int Control;
    };

    void SetUp() override {
        EngineRoundFixture::SetUp();
        player = std::make_unique<PlayerReference>(PlayerType_Career);
        player->GetPlayer()->SetName(playerName.c_str());
        CareerCommand::SetCareerPlayerInstance(golfer());
    }
    void TearDown() override {
        CareerCommand::SetCareerPlayerInstance(nullptr);
        player.reset();
        EngineRoundFixture::TearDown();
    }
    CareerPlayer* golfer() { return dynamic_cast<CareerPlayer*>(player->GetPlayer()); }

    void Tour(const std::vector<Member>& own, const std::vector<Member>& opponents, int eventId = 0) {
        engine::CareerData& data = *kernel->CareerManager()->Career(0);
        data = engine::CareerData();
        data.Name = "Team Tour";
        data.Valid = true;
        data.Teams.resize(2);
        auto add = [&](const Member& m, int team) {
            engine::CareerGolfer g;
            g.Name = m.Name;
            g.Active = m.Active;
            g.ControlType = m.Control;
            data.Players.push_back(g);
            data.Teams[static_cast<std::size_t>(team)].Players.push_back(static_cast<int>(data.Players.size()) - 1);
        };
        add(Member{playerName.c_str(), 1, 11}, 0);
        for (const Member& m : own)
            add(m, 0);
        for (const Member& m : opponents)
            add(m, 1);
        data.Ladder = {1, 0};
        for (int e = 0; e <= eventId; ++e) {
            engine::CareerEvent event;
            event.Name = "Team Match";
            event.TeamOpponent = 1;
            event.Rounds.resize(1);
            data.Events.push_back(event);
        }
        data.CurrentEvent = eventId;
        command = std::make_unique<TeamTourCommand>(0);
        ASSERT_TRUE(command->SelectEvent(eventId));
        settings->FlushSelectedPlayers();
        golfer()->SetName(playerName.c_str());
        AddGolfer(playerName.c_str(), 0, 0, 0, PlayerType_Career);
    }

    std::vector<int> Pairings() {
        std::vector<int> out;
        for (PlayerReference* ref : *settings->GetSelectedPlayers())
            out.push_back(ref->GetPlayer()->Pairing());
        return out;
    }

    std::unique_ptr<PlayerReference> player;
    std::unique_ptr<TeamTourCommand> command;
    std::string playerName = "Tess Navarro";
};

TEST_F(TeamTourSetupTest, TheEventCommandGivesTheTee) {
    Tour({}, {{"Ansel Ilford", 1, 11}}, 7);
    TeamTourGameSetup setup(command.get(), golfer());
    EXPECT_EQ(setup.GetEventTee(), Tee_1);
}

TEST_F(TeamTourSetupTest, GroupNumbersByTypeOfPlay) {
    struct Case {
        int Type, Golfers;
        bool Valid;
    };
    const Case cases[] = {{1, 1, true},  {1, 3, true},  {2, 2, true},  {2, 3, false},
                          {2, 1, false}, {8, 4, true},  {8, 6, false}, {10, 4, true}, {10, 6, false},
                          {10, 8, true}, {10, 2, false}, {5, 4, true},  {5, 8, true},  {5, 6, false},
                          {2, 4, true},  {2, 6, true}};
    for (const Case& c : cases) {
        settings->TypeOfPlay(static_cast<TYPEOFPLAY>(c.Type));
        EXPECT_EQ(TeamTourGameSetup::GroupNumberValid(c.Golfers, c.Type), c.Valid) << c.Type << " " << c.Golfers;
    }
}

// The field: the player, the active team-mates in team order, then the opponent's active
// members; groups pair each of the player's side with an opponent.
TEST_F(TeamTourSetupTest, FieldAndGroups) {
    struct Case {
        const char* Label;
        int Type;
        std::vector<Member> Own, Opponents;
        std::vector<std::string> Names;
        std::vector<int> Groups;
        int Watch;
    };
    const Case cases[] = {
        {"one a side", 2, {{"Bree Farrow", 0, 11}}, {{"Ansel Ilford", 1, 11}, {"Brin Fenwick", 0, 11}},
         {"Tess Navarro", "Ansel Ilford"}, {0, 0}, 0},
        {"two a side", 10, {{"Bree Farrow", 1, 11}}, {{"Ansel Ilford", 1, 11}, {"Brin Fenwick", 1, 11}},
         {"Tess Navarro", "Bree Farrow", "Ansel Ilford", "Brin Fenwick"}, {0, 0, 0, 0}, 0},
        // Four a side in two groups: the second pair of each side plays first (group 0).
        {"four a side",
         10,
         {{"Bree Farrow", 1, 11}, {"Cael Nettles", 1, 11}, {"Faye Upwood", 1, 11}},
         {{"Ansel Ilford", 1, 11}, {"Brin Fenwick", 1, 11}, {"Fenn Lowe", 1, 11}, {"Faye Nettles", 1, 11}},
         {"Cael Nettles", "Faye Upwood", "Fenn Lowe", "Faye Nettles", "Tess Navarro", "Bree Farrow", "Ansel Ilford",
          "Brin Fenwick"},
         {0, 0, 0, 0, 1, 1, 1, 1},
         1},
        // A second person-played team-mate puts everyone into one group; nobody is left out.
        {"two people",
         10,
         {{"Bree Farrow", 1, 10}, {"Cael Nettles", 1, 11}, {"Faye Upwood", 1, 11}},
         {{"Ansel Ilford", 1, 11}, {"Brin Fenwick", 1, 11}, {"Fenn Lowe", 1, 11}, {"Faye Nettles", 1, 11}},
         {"Tess Navarro", "Bree Farrow", "Cael Nettles", "Faye Upwood", "Ansel Ilford", "Brin Fenwick", "Fenn Lowe",
          "Faye Nettles"},
         {0, 0, 0, 0, 0, 0, 0, 0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Tour(c.Own, c.Opponents);
        settings->TypeOfPlay(static_cast<TYPEOFPLAY>(c.Type));
        settings->WatchGroup(5);
        TeamTourGameSetup setup(command.get(), golfer());
        setup.SetupPlayerList(false);
        EXPECT_EQ(SelectedNames(), c.Names);
        EXPECT_EQ(Pairings(), c.Groups);
        EXPECT_EQ(settings->WatchGroup(), c.Watch);
        // The player's member plays as a person and every member remembers the team.
        TeamTourCommand check(0);
        ASSERT_TRUE(check.SelectPlayer("Tess Navarro"));
        EXPECT_EQ(check.PlayerGetControlType(), 10);
    }
}

TEST_F(TeamTourSetupTest, PersonPlayedAndComputerMembers) {
    Tour({{"Bree Farrow", 1, 10}}, {{"Ansel Ilford", 1, 11}, {"Brin Fenwick", 1, 11}});
    settings->TypeOfPlay(static_cast<TYPEOFPLAY>(10));
    TeamTourGameSetup setup(command.get(), golfer());
    setup.SetupPlayerList(false);
    ASSERT_EQ(SelectedNames().size(), 4u);
    const PlayerReferenceArray& selection = *settings->GetSelectedPlayers();
    EXPECT_TRUE(selection[1]->GetPlayer()->IsLocalHuman());
    EXPECT_FALSE(selection[2]->GetPlayer()->IsLocalHuman());
    EXPECT_FALSE(selection[3]->GetPlayer()->IsLocalHuman());
}

// Sides of different sizes are never grouped: a member whose file does not load, a member
// named like the player in another case (loaded from its file as a golfer of its own), a
// player without a team.
TEST_F(TeamTourSetupTest, UnevenSidesAreNotGrouped) {
    struct Case {
        const char* Label;
        std::vector<Member> Own, Opponents;
        std::vector<std::string> Names;
    };
    const Case cases[] = {
        {"missing file", {{"Bree Farrow", 1, 11}}, {{"Ansel Ilford", 1, 11}, {"No Such Golfer", 1, 11}},
         {"Tess Navarro", "Bree Farrow", "Ansel Ilford"}},
        {"case differs", {{"Bree Farrow", 1, 11}}, {{"Ansel Ilford", 1, 11}},
         {"bree farrow", "Bree Farrow", "Ansel Ilford"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        playerName = c.Names[0];
        Tour(c.Own, c.Opponents);
        settings->TypeOfPlay(static_cast<TYPEOFPLAY>(10));
        TeamTourGameSetup setup(command.get(), golfer());
        setup.SetupPlayerList(false);
        EXPECT_EQ(SelectedNames(), c.Names);
        EXPECT_NE(setup.PlayerSideCount(), setup.OpponentSideCount());
        EXPECT_FALSE(setup.CheckGroupNumberValid());
    }
}

TEST_F(TeamTourSetupTest, AFinishedMemberMovesBothSidesOn) {
    Tour({{"Bree Farrow", 1, 11}, {"Cael Nettles", 1, 11}, {"Faye Upwood", 1, 11}},
         {{"Ansel Ilford", 1, 11}, {"Brin Fenwick", 1, 11}, {"Fenn Lowe", 1, 11}, {"Faye Nettles", 1, 11}});
    engine::CareerData& data = *kernel->CareerManager()->Career(0);
    engine::CareerResult done;
    done.Player = 0; // the player has played the round
    done.Strokes = {72};
    done.Scores = {0};
    data.Events[0].Results.push_back(done);
    settings->TypeOfPlay(static_cast<TYPEOFPLAY>(10));
    TeamTourGameSetup setup(command.get(), golfer());
    setup.SetupPlayerList(false);
    // The player and the first opponent are passed over; the next pair of each side plays.
    EXPECT_EQ(SelectedNames(),
              (std::vector<std::string>{"Bree Farrow", "Cael Nettles", "Brin Fenwick", "Fenn Lowe"}));
    EXPECT_EQ(Pairings(), (std::vector<int>{0, 0, 0, 0}));
}

// Pins take their country's points in order, then random ones; a new map starts again.
TEST_F(TeamTourSetupTest, PinPointsPerNationalityThenRandom) {
    Tour({}, {{"Ansel Ilford", 1, 11}}, 2);
    engine::CareerData& data = *kernel->CareerManager()->Career(0);
    data.Teams[1].Nationality = 3;
    for (int round = 0; round < 2; ++round) {
        CTeamTourMapShell::BuildTeamMapPins();
        const POINT first = CTeamTourMapShell::GetPinPosition(0);
        const POINT second = CTeamTourMapShell::GetPinPosition(1);
        const POINT third = CTeamTourMapShell::GetPinPosition(2);
        EXPECT_EQ(first.x, 1018 - 7);
        EXPECT_EQ(first.y, 355 - 7);
        EXPECT_EQ(second.x, 990 - 7);
        EXPECT_EQ(second.y, 355 - 7);
        EXPECT_GE(third.x, -7);
        EXPECT_LT(third.x, 1000 - 7);
        EXPECT_GE(third.y, -7);
        EXPECT_LT(third.y, 550 - 7);
    }
    // The member's nationality from the golfer file; 24 for a file that is not there.
    EXPECT_EQ(GetTeamMemberNationality(0, 1, 99), 24);
    data.Players.push_back(engine::CareerGolfer());
    data.Players.back().Name = "No Such Golfer";
    EXPECT_EQ(GetTeamMemberNationality(0, 1, static_cast<int>(data.Players.size()) - 1), 24);
}

// The cup sides from the standings of the golfer's nationality and of the other: the golfer's side
// takes 12 team-mates for an unseen round and 11 beside him for a played one, in standings order
// and never the golfer himself; the other side is cut to 12.
class CupFieldTest : public EngineRoundFixture {
protected:
    void SetUp() override {
        EngineRoundFixture::SetUp();
        player = std::make_unique<PlayerReference>(PlayerType_Career);
        player->GetPlayer()->SetName("Tess Navarro");
        player->GetPlayer()->SetNationality(static_cast<NATIONALITY>(0));
        CareerCommand::SetCareerPlayerInstance(dynamic_cast<CareerPlayer*>(player->GetPlayer()));
        engine::CareerData& data = *kernel->CareerManager()->Career(0);
        data = engine::CareerData();
        data.Name = "Cup Tour";
        data.Valid = true;
        engine::CareerEvent opener;
        opener.Name = "Opener";
        opener.Year = 2010;
        opener.Month = 1;
        opener.Day = 2;
        opener.Status = TournamentStatus_Completed;
        opener.Rounds.resize(1);
        // Home golfers H00.. and away golfers A00..; the golfer himself ranks third at home.
        const auto add = [&](const std::string& name, int nationality, int money) {
            engine::CareerGolfer g;
            g.Name = name;
            g.Nationality = nationality;
            data.Players.push_back(g);
            engine::CareerResult r;
            r.Player = static_cast<int>(data.Players.size()) - 1;
            r.Money = money;
            opener.Results.push_back(r);
        };
        for (int i = 0; i < 16; ++i) {
            add((i < 10 ? "H0" : "H1") + std::to_string(i % 10), 0, 100000 - i * 1000);
            add((i < 10 ? "A0" : "A1") + std::to_string(i % 10), 1, 100000 - i * 1000);
        }
        add("Tess Navarro", 0, 97500);
        data.Events.push_back(opener);
        engine::CareerEvent cup = opener;
        cup.Name = "Nations Cup";
        cup.Day = 20;
        cup.Format = 4;
        cup.Status = 0;
        cup.Results.clear();
        data.Events.push_back(cup);
        command = std::make_unique<CareerCommand>(0);
        ASSERT_TRUE(command->SelectEvent(1));
        setup.SetEvent(command.get());
        setup.SetGolfer(dynamic_cast<CareerPlayer*>(player->GetPlayer()));
        for (const engine::CareerGolfer& g : data.Players) {
            auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_AI));
            ref->GetPlayer()->SetName(g.Name.c_str());
            pool.push_back(ref);
        }
    }
    void TearDown() override {
        for (PlayerReferenceArray* list : {&pool, &licensed, &others})
            for (PlayerReference* ref : *list)
                delete ref;
        command.reset();
        CareerCommand::SetCareerPlayerInstance(nullptr);
        player.reset();
        EngineRoundFixture::TearDown();
    }
    static std::vector<std::string> Names(const PlayerReferenceArray& list) {
        std::vector<std::string> out;
        for (PlayerReference* ref : list)
            out.push_back(ref->GetPlayer()->GetName());
        return out;
    }
    static std::vector<std::string> Side(char side, int count, int skip = -1) {
        std::vector<std::string> out;
        for (int i = 0; static_cast<int>(out.size()) < count; ++i)
            if (i != skip)
                out.push_back(std::string(1, side) + (i < 10 ? "0" : "1") + std::to_string(i % 10));
        return out;
    }

    std::unique_ptr<PlayerReference> player;
    std::unique_ptr<CareerCommand> command;
    CareerGameSetup setup;
    PlayerReferenceArray pool, licensed, others;
};

TEST_F(CupFieldTest, TwelveTeamMatesUnseenElevenBesideThePlayer) {
    for (const bool simulate : {true, false}) {
        for (PlayerReferenceArray* list : {&licensed, &others}) {
            pool.insert(pool.end(), list->begin(), list->end());
            list->clear();
        }
        setup.GetCupTeammates(licensed, others, pool, simulate);
        EXPECT_TRUE(licensed.empty());
        EXPECT_EQ(Names(others), Side('H', simulate ? 12 : 11)) << simulate;
    }
}

TEST_F(CupFieldTest, TheOtherSideIsCutToTwelve) {
    setup.GetCupOpponents(licensed, others, pool);
    EXPECT_TRUE(licensed.empty());
    EXPECT_EQ(Names(others), Side('A', 12));
    EXPECT_EQ(pool.size(), 16u + 1u); // the home side and the golfer; the away golfers cut off are let go
}

// Round 2 of a match-play championship: the winners of round 1 in bracket order meet their
// neighbours; with an odd number of winners the last one has no match and is not selected.
TEST_F(CupFieldTest, MatchPlayAdvancersMeetTheirNeighbours) {
    engine::CareerData& data = *kernel->CareerManager()->Career(0);
    engine::CareerEvent& event = data.Events[1];
    event.Format = CarFormat_MatchChampionship;
    event.Rounds.resize(4);
    event.CurrentRound = 2;
    // Seeds 1, 8 and 4 won their first matches (slots 0, 2 and 4); seeds 16 and 9 lost.
    const struct {
        int Player, Seed, Score;
    } results[] = {{0, 1, 1}, {2, 16, -1}, {4, 8, 2}, {6, 9, -2}, {8, 4, 1}};
    for (const auto& r : results) {
        engine::CareerResult result;
        result.Player = r.Player;
        result.Seed = r.Seed;
        result.Scores = {r.Score};
        result.Strokes = {70};
        event.Results.push_back(result);
    }
    ASSERT_TRUE(command->SelectEvent(1));
    settings->FlushSelectedPlayers();
    setup.SetupMatchChampAdvancers(true);
    EXPECT_EQ(Names(*settings->GetSelectedPlayers()), (std::vector<std::string>{"H00", "H02"}));
    settings->FlushSelectedPlayers();
}

} // namespace
