// The team tour's event set-up: the tee by event, the group check, the field of both teams'
// active members and their groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/TeamTourGameSetup.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GolferKinds.h"
#include "libs/engine/CareerKernel.h"
#include "shell/EngineRoundFixture.h"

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
                          {10, 8, true}, {10, 2, false}, {5, 4, false}, {5, 6, false}};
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

} // namespace
