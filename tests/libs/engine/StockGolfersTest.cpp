// The computer golfers the game ships: single golfers copied into each new user data folder,
// and a tour group whose golfers stay in the install's "Players" folder.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"

TEST(StockGolfers, LoadAsComputerGolfersOverTheDifficultiesAndTheGroupOpensIntoItsGolfers) {
    const char* singles[] = {"Orla Benwick", "Tamsin Reedy", "Bram Collard", "Ivo Pettigrew"};
    std::set<int> difficulties;
    for (const char* name : singles) {
        // A failed ASSERT in this loop ends the whole test, tour part included, so the trace names
        // the golfer it stopped at.
        SCOPED_TRACE(name);
        PlayerReference golfer;
        ASSERT_TRUE(golfer.LoadFile((std::string("Default Files\\Career\\Players\\") + name + ".plr").c_str()));
        // The cast gives null if the file loaded as another kind of player, hence the fatal check
        // before ai is used.
        auto* ai = dynamic_cast<AIGolfer*>(golfer.GetPlayer());
        ASSERT_NE(ai, nullptr);
        EXPECT_STREQ(ai->GetName(), name);
        EXPECT_STREQ(ai->GetGroup(), "");
        EXPECT_GT(ai->GetAverageDistance(), 0.0f);
        difficulties.insert(static_cast<int>(ai->GetDifficultyLevel(false)));
    }
    // A set drops duplicates, so four golfers match only with four different levels; levels 0, 1,
    // 1, 3 would leave three elements and fail.
    EXPECT_EQ(difficulties, (std::set<int>{0, 1, 2, 3}));

    PlayerReference tour;
    ASSERT_TRUE(tour.LoadFile("Default Files\\Career\\Players\\Fenmoor Tour.plr"));
    auto* group = dynamic_cast<AIGroup*>(tour.GetPlayer());
    ASSERT_NE(group, nullptr);
    // The members are loaded before the list is walked.
    ASSERT_TRUE(group->LoadPlayers());
    std::set<std::string> members;
    for (PlayerReference* member : group->GetGroupList()) {
        auto* ai = dynamic_cast<AIGolfer*>(member->GetPlayer());
        ASSERT_NE(ai, nullptr);
        // Members carry their group's name, where the single golfers above have an empty one.
        EXPECT_STREQ(ai->GetGroup(), "Fenmoor Tour");
        members.insert(ai->GetName());
    }
    // Comparing sets leaves the order of the group's list free.
    EXPECT_EQ(members, (std::set<std::string>{"Cato Wexley", "Dunstan Hale", "Perrin Vosk"}));
}
