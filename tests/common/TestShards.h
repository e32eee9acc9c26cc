// Dealing a folder's tests to CTest's shards by what each costs, so that the long ones (whole
// rounds, second machines) spread out instead of gathering where GoogleTest's round robin puts
// them. The costs are measured seconds, kept beside the tests (scripts/test-costs renews them).
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace vxtest {

// "Suite.Name seconds" a line; blank lines and lines starting with # are skipped, and so is a
// line that does not read as a name and a non-negative number.
std::map<std::string, double> ReadTestCosts(std::istream& in);

// The tests dealt to `shards` shards, the costliest first, each to the shard with the least cost
// so far (the lower index on a tie). A test the costs do not name costs their median (1 s when
// there are none). The same names and costs give the same deal on every machine.
std::vector<std::vector<std::string>> DealByCost(const std::vector<std::string>& tests,
                                                 const std::map<std::string, double>& costs, int shards);

// The tests the costs do not name, in the order given: each is dealt as the median, however long.
std::vector<std::string> UncostedTests(const std::vector<std::string>& tests,
                                       const std::map<std::string, double>& costs);

// When VERDANIX_CHECK_TEST_COSTS names a costs file, compares it with this executable's tests
// instead of running them: sets `result` to 0 when it names every one, else to 1 after naming on
// stderr those it lacks and the way to renew it (scripts/test-costs). Returns false, running
// nothing, when the variable is not set. CTest runs it as the folder's "costs" test.
bool CheckTestCosts(int& result);

// When VERDANIX_TEST_COSTS names a costs file and VERDANIX_TEST_SHARDS / VERDANIX_TEST_SHARD say
// which shard this process is, narrows the run to that shard's tests. A filter given by hand wins.
// Returns false (and says why on stderr) when the variables are set but unusable, or when the
// costs file named cannot be read (gone since the build folder was configured).
bool ApplyCostShard();

}  // namespace vxtest
