/*
 * Splits the tests of one executable over several processes so that each process carries about the
 * same running time, and checks that the file of costs names every test. ApplyCostShard and
 * CheckTestCosts are the entry points, both steered by environment variables; they read the costs,
 * list the registered tests and pass both to functions that touch no global state. Both need
 * GoogleTest initialised first, and the filter has to be set before the tests run. The shards
 * never talk to each other: each works out the whole deal and keeps its own part, so the deal must
 * come out the same in every process.
 */
#include "common/TestShards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace vxtest {

// Reads "Suite.Name seconds" lines. Blank lines, # lines and malformed ones are skipped without an
// error, so a test on a malformed line counts as uncosted. If a name is repeated, the last line
// wins.
std::map<std::string, double> ReadTestCosts(std::istream& in) {
    std::map<std::string, double> costs;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, rest;
        double seconds = -1;
        if (!(fields >> name) || name[0] == '#')
            continue;
        if (!(fields >> seconds) || seconds < 0 || (fields >> rest))
            continue;
        costs[name] = seconds;
    }
    return costs;
}

// Greedy deal, costliest first, each test to the shard with the least load so far. Costs 5, 4, 3,
// 3 over two shards give 5+3 and 4+3.
std::vector<std::vector<std::string>> DealByCost(const std::vector<std::string>& tests,
                                                 const std::map<std::string, double>& costs, int shards) {
    std::vector<std::vector<std::string>> dealt(std::max(shards, 1));
    double unknown = 1.0;
    if (!costs.empty()) {
        std::vector<double> known;
        for (const auto& entry : costs)
            known.push_back(entry.second);
        // Only the middle element needs its place, so no full sort. With an even count this is the
        // upper of the two middle costs: 1, 2, 8, 9 gives 8.
        std::nth_element(known.begin(), known.begin() + known.size() / 2, known.end());
        unknown = known[known.size() / 2];
    }
    std::vector<std::pair<double, std::string>> order;
    for (const std::string& test : tests) {
        const auto found = costs.find(test);
        order.emplace_back(found == costs.end() ? unknown : found->second, test);
    }
    // Equal costs fall back to the name, so the deal doesn't depend on the order in which tests
    // were registered.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<double> load(dealt.size(), 0.0);
    for (const auto& [cost, test] : order) {
        // On equal loads the first shard is taken.
        const size_t least = std::min_element(load.begin(), load.end()) - load.begin();
        dealt[least].push_back(test);
        load[least] += cost;
    }
    return dealt;
}

std::vector<std::string> UncostedTests(const std::vector<std::string>& tests,
                                       const std::map<std::string, double>& costs) {
    std::vector<std::string> uncosted;
    for (const std::string& test : tests)
        if (!costs.count(test))
            uncosted.push_back(test);
    return uncosted;
}

namespace {

// Every test of the executable, "Suite.Name" as the costs file names them (filtered out or not).
std::vector<std::string> AllTests() {
    std::vector<std::string> tests;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
            tests.push_back(std::string(suite.name()) + "." + suite.GetTestInfo(t)->name());
    }
    return tests;
}

bool ReadCount(const char* text, int& value) {
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    // Trailing text such as "4x" is refused, and the upper bound keeps the cast to int from
    // overflowing.
    if (*end || read < 0 || read > 100000)
        return false;
    value = static_cast<int>(read);
    return true;
}

}  // namespace

// True means the run may go on, sharded or not; false means the caller must stop.
bool ApplyCostShard() {
    const char* file = std::getenv("VERDANIX_TEST_COSTS");
    if (!file || !*file)
        return true;
    // A filter already chosen stays as it is, and the shard variables are then not even read.
    if (GTEST_FLAG_GET(filter) != "*")
        return true;
    int shards = 0, shard = 0;
    // Shards are numbered from zero: with 4 shards, 0 to 3 are valid, which keeps the index into
    // the deal in range.
    if (!ReadCount(std::getenv("VERDANIX_TEST_SHARDS"), shards) || shards < 1 ||
        !ReadCount(std::getenv("VERDANIX_TEST_SHARD"), shard) || shard >= shards) {
        std::cerr << "VERDANIX_TEST_SHARDS and VERDANIX_TEST_SHARD must say which of how many shards this is\n";
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        // Gone since the build folder was configured: running nothing would look like a pass.
        std::cerr << "The test costs file " << file << " cannot be read; configure the build folder again "
                  << "(cmake -S . -B <folder>) to deal the tests without it\n";
        return false;
    }
    const std::map<std::string, double> costs = ReadTestCosts(in);
    const std::vector<std::string> mine = DealByCost(AllTests(), costs, shards)[shard];
    std::string filter;
    for (const std::string& test : mine)
        filter += (filter.empty() ? "" : ":") + test;
    // An empty shard runs nothing: everything, less everything.
    GTEST_FLAG_SET(filter, filter.empty() ? "-*" : filter);
    return true;
}

// True means a check was asked for and result holds the exit code; on false, result is untouched.
bool CheckTestCosts(int& result) {
    const char* file = std::getenv("VERDANIX_CHECK_TEST_COSTS");
    if (!file || !*file)
        return false;
    result = 1;
    std::ifstream in(file);
    if (!in) {
        std::cerr << "The test costs file " << file << " cannot be read\n";
        return true;
    }
    const std::vector<std::string> tests = AllTests();
    const std::vector<std::string> uncosted = UncostedTests(tests, ReadTestCosts(in));
    if (uncosted.empty()) {
        std::cout << file << " names every one of the " << tests.size() << " tests\n";
        result = 0;
        return true;
    }
    std::cerr << file << " lacks " << uncosted.size() << " of the " << tests.size()
              << " tests, each dealt to CTest's shards as the median cost however long it runs:\n";
    for (const std::string& test : uncosted)
        std::cerr << "  " << test << "\n";
    std::cerr << "Renew the file with scripts/test-costs (it runs every test of the folder), or add a line "
                 "\"Suite.Name seconds\" for each, in the file's order (costliest first), with the seconds "
                 "the test took.\n";
    return true;
}

}  // namespace vxtest
