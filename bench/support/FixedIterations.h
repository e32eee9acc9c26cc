#pragma once
// A benchmark run a fixed number of iterations when VERDANIX_BENCH_ITERATIONS is set, so that
// an instruction count (callgrind) of one run less that of a shorter run is the cost of the
// iterations between them, the set-up cancelled:
//   VERDANIX_BENCH_ITERATIONS=20 valgrind --tool=callgrind bench_X --benchmark_filter=...
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace vxbench {

inline void FixedIterations(benchmark::internal::Benchmark* benchmark) {
    const char* text = std::getenv("VERDANIX_BENCH_ITERATIONS");
    const long iterations = text ? std::strtol(text, nullptr, 10) : 0;
    if (iterations > 0)
        benchmark->Iterations(iterations);
}

} // namespace vxbench
