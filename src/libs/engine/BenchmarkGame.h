#pragma once
// The benchmark game the install folder ships for the speed test ("Benchmarks\speedtest.bench"):
// one computer golfer in the watched group on one of our stock courses, written as a saved game
// by tools/MakeBenchmarkGame and checked against the shipped file by the tests.
#include <string>

namespace engine {

// The file's path below the install folder.
constexpr const char* BenchmarkGameFile = "Benchmarks/speedtest.bench";

// Writes the benchmark game to the (native) path; the same bytes every time.
bool WriteBenchmarkGame(const std::string& path);

} // namespace engine
