// Benchmark entry: every benchmark process gets its own empty user data folder (never the
// user's real one), then Google Benchmark runs as usual.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "verdanix-bench-XXXXXX").string();
    char* home = mkdtemp(tmpl.data());
    if (!home) {
        std::perror("verdanix bench: no scratch user folder");
        return 1;
    }
    setenv("VERDANIX_HOME", home, 1);
    setenv("XDG_RUNTIME_DIR", home, 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return 0;
}
