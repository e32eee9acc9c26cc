#include "common/TestShards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace vxtest {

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

std::vector<std::vector<std::string>> DealByCost(const std::vector<std::string>& tests,
                                                 const std::map<std::string, double>& costs, int shards) {
    std::vector<std::vector<std::string>> dealt(std::max(shards, 1));
    double unknown = 1.0;
    if (!costs.empty()) {
        std::vector<double> known;
        for (const auto& entry : costs)
            known.push_back(entry.second);
        std::nth_element(known.begin(), known.begin() + known.size() / 2, known.end());
        unknown = known[known.size() / 2];
    }
    std::vector<std::pair<double, std::string>> order;
    for (const std::string& test : tests) {
        const auto found = costs.find(test);
        order.emplace_back(found == costs.end() ? unknown : found->second, test);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<double> load(dealt.size(), 0.0);
    for (const auto& [cost, test] : order) {
        const size_t least = std::min_element(load.begin(), load.end()) - load.begin();
        dealt[least].push_back(test);
        load[least] += cost;
    }
    return dealt;
}

namespace {

bool ReadCount(const char* text, int& value) {
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    if (*end || read < 0 || read > 100000)
        return false;
    value = static_cast<int>(read);
    return true;
}

}  // namespace

bool ApplyCostShard() {
    const char* file = std::getenv("VERDANIX_TEST_COSTS");
    if (!file || !*file)
        return true;
    if (GTEST_FLAG_GET(filter) != "*")
        return true;
    int shards = 0, shard = 0;
    if (!ReadCount(std::getenv("VERDANIX_TEST_SHARDS"), shards) || shards < 1 ||
        !ReadCount(std::getenv("VERDANIX_TEST_SHARD"), shard) || shard >= shards) {
        std::cerr << "VERDANIX_TEST_SHARDS and VERDANIX_TEST_SHARD must say which of how many shards this is\n";
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        std::cerr << "The test costs file " << file << " cannot be read\n";
        return false;
    }
    const std::map<std::string, double> costs = ReadTestCosts(in);
    std::vector<std::string> tests;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
            tests.push_back(std::string(suite.name()) + "." + suite.GetTestInfo(t)->name());
    }
    const std::vector<std::string> mine = DealByCost(tests, costs, shards)[shard];
    std::string filter;
    for (const std::string& test : mine)
        filter += (filter.empty() ? "" : ":") + test;
    // An empty shard runs nothing: everything, less everything.
    GTEST_FLAG_SET(filter, filter.empty() ? "-*" : filter);
    return true;
}

}  // namespace vxtest
