// The deal of a folder's tests to CTest's shards by their measured cost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

#include "common/TestShards.h"

namespace {

using Costs = std::map<std::string, double>;

// Sums the measured seconds of one shard. The lookup is at(), which throws for a name without an
// entry, so this suits only lists in which each test has a cost.
double ShardCost(const std::vector<std::string>& shard, const Costs& costs) {
    double total = 0;
    for (const std::string& test : shard)
        total += costs.at(test);
    return total;
}

TEST(TestShardsTest, ReadsNamesAndSecondsAndSkipsWhatIsNotACost) {
    std::istringstream in("# measured\n"
                          "Road.Long 137.5\n"
                          "\n"
                          "  Menu.Click 0.4  \n"
                          "Bad.Negative -3\n"
                          "Bad.Word fast\n"
                          "Bad.Extra 2 3\n"
                          "Bad.Missing\n"
                          "Road.Long 120\n");
    const Costs costs = vxtest::ReadTestCosts(in);
    // Comparing the whole map also shows that no malformed line left an entry. A name given twice
    // keeps its last cost: Road.Long is 120, not 137.5.
    EXPECT_EQ(costs, (Costs{{"Road.Long", 120.0}, {"Menu.Click", 0.4}}));
}

// Round robin put the long two-machine roads together; by cost each goes to a shard of its own
// and the short ones fill the rest, so no shard costs much more than the longest test.
TEST(TestShardsTest, LongTestsGoToShardsOfTheirOwn) {
    Costs costs;
    std::vector<std::string> tests;
    // The long tests cost 100 to 103 s, 406 s together, and the sixty short ones add 120 s. Over 8
    // shards that averages 65.75 s, so the longest single test, 103 s, sets the bound checked
    // below.
    for (int i = 0; i < 4; ++i) {
        tests.push_back("Road.Long" + std::to_string(i));
        costs[tests.back()] = 100 + i;
    }
    for (int i = 0; i < 60; ++i) {
        tests.push_back("Menu.Short" + std::to_string(i));
        costs[tests.back()] = 2;
    }
    const auto dealt = vxtest::DealByCost(tests, costs, 8);
    ASSERT_EQ(dealt.size(), 8u);
    // A multiset keeps repeats, so a test dealt to two shards shows up in the final comparison
    // just as a lost one does.
    std::multiset<std::string> seen;
    for (const auto& shard : dealt) {
        seen.insert(shard.begin(), shard.end());
        EXPECT_LE(std::count_if(shard.begin(), shard.end(), [](const std::string& t) { return t.rfind("Road.", 0) == 0; }), 1);
        EXPECT_LE(ShardCost(shard, costs), 103.0);
    }
    EXPECT_EQ(seen, std::multiset<std::string>(tests.begin(), tests.end())) << "every test in exactly one shard";
}

TEST(TestShardsTest, SameDealWhateverTheOrderAndUnknownTestsCostTheMedian) {
    const Costs costs{{"A.a", 10}, {"A.b", 1}, {"A.c", 1}, {"A.d", 1}, {"A.e", 9}};
    std::vector<std::string> tests{"A.a", "A.b", "A.c", "A.d", "A.e", "New.x", "New.y"};
    const auto first = vxtest::DealByCost(tests, costs, 3);
    std::reverse(tests.begin(), tests.end());
    // Nested vectors compare in order, so the shards and the tests inside them must come out
    // identical. Each shard's process works out the deal for itself, and the shares fit together
    // only if the processes agree.
    EXPECT_EQ(vxtest::DealByCost(tests, costs, 3), first);
    // A.a, A.e alone; the rest (three of 1 s, two new at the median 1 s) on the third shard
    // until it passes A.e's 9 s.
    EXPECT_EQ(first[0], (std::vector<std::string>{"A.a"}));
    EXPECT_EQ(first[1], (std::vector<std::string>{"A.e"}));
    EXPECT_EQ(first[2].size(), 5u);
    // More shards than tests: the spare ones are empty.
    const auto spare = vxtest::DealByCost({"A.a"}, costs, 3);
    EXPECT_EQ(spare[0], (std::vector<std::string>{"A.a"}));
    EXPECT_TRUE(spare[1].empty() && spare[2].empty());
}

// This process's own tests, dealt as CTest's shards would deal them.
class CostShardTest : public testing::Test {
protected:
    // Applying a shard rewrites the process-wide filter flag, so the current one is kept for
    // TearDown. VERDANIX_HOME must be set by then, as a path cannot be built from a null getenv
    // result.
    void SetUp() override {
        filter_ = GTEST_FLAG_GET(filter);
        costsFile_ = std::filesystem::path(std::getenv("VERDANIX_HOME")) / "costs.txt";
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // Apply reads it. The median of 50, 0.1 and 0.2 is 0.2 s, the cost of the unlisted tests.
        // It would take about 250 of those to outweigh the 50 s test.
        std::ofstream(costsFile_) << "TestShardsTest.LongTestsGoToShardsOfTheirOwn 50\n"
                                     "TestShardsTest.ReadsNamesAndSecondsAndSkipsWhatIsNotACost 0.1\n"
                                     "SoundSetTest.TheSameBytesTwice 0.2\n";
    }
    void TearDown() override {
        GTEST_FLAG_SET(filter, filter_);
        for (const char* name : {"VERDANIX_TEST_COSTS", "VERDANIX_TEST_SHARDS", "VERDANIX_TEST_SHARD"})
            unsetenv(name);
    }
    // Overwriting is on, so a test can call this repeatedly with new settings. The result is false
    // when the settings are refused.
    bool Apply(const std::string& file, const char* shards, const char* shard) {
        setenv("VERDANIX_TEST_COSTS", file.c_str(), 1);
        setenv("VERDANIX_TEST_SHARDS", shards, 1);
        setenv("VERDANIX_TEST_SHARD", shard, 1);
        return vxtest::ApplyCostShard();
    }
    std::string filter_;
    std::filesystem::path costsFile_;
};

TEST_F(CostShardTest, EachShardRunsItsShareAndTogetherAll) {
    // The total counts cover the registered tests whatever the filter, so this set does not depend
    // on how the program was started.
    std::set<std::string> all;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s)
        for (int t = 0; t < unit.GetTestSuite(s)->total_test_count(); ++t)
            all.insert(std::string(unit.GetTestSuite(s)->name()) + "." + unit.GetTestSuite(s)->GetTestInfo(t)->name());
    std::set<std::string> run;
    for (const char* shard : {"0", "1"}) {
        // The previous pass left its own names in the filter, and a filter other than "*" would be
        // taken as given by hand.
        GTEST_FLAG_SET(filter, "*");
        ASSERT_TRUE(Apply(costsFile_.string(), "2", shard));
        std::stringstream names(GTEST_FLAG_GET(filter));
        for (std::string name; std::getline(names, name, ':');)
            EXPECT_TRUE(run.insert(name).second) << name << " in two shards";
        if (std::string(shard) == "0") {
            EXPECT_EQ(GTEST_FLAG_GET(filter), "TestShardsTest.LongTestsGoToShardsOfTheirOwn") << "the costly test alone";
        }
    }
    EXPECT_EQ(run, all);
}

TEST_F(CostShardTest, AFilterGivenByHandWinsAndBadSettingsAreRefused) {
    GTEST_FLAG_SET(filter, "Only.This");
    EXPECT_TRUE(Apply(costsFile_.string(), "2", "0"));
    EXPECT_EQ(GTEST_FLAG_GET(filter), "Only.This");
    GTEST_FLAG_SET(filter, "*");
    // Valid shards run from 0 to the count less one, so shard 2 of 2 is refused, as are a count of
    // zero, a word, a negative shard and an empty count.
    const std::vector<std::pair<const char*, const char*>> bad{{"0", "0"}, {"2", "2"}, {"two", "0"}, {"2", "-1"}, {"", "0"}};
    for (const auto& [shards, shard] : bad)
        EXPECT_FALSE(Apply(costsFile_.string(), shards, shard)) << shards << "/" << shard;
    EXPECT_FALSE(Apply((costsFile_.parent_path() / "missing.txt").string(), "2", "0"));
    // None of the refusals above may leave a partial filter behind.
    EXPECT_EQ(GTEST_FLAG_GET(filter), "*");
}

}  // namespace
