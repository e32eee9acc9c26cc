// The libFuzzer main of one target, chosen when it is built (VX_FUZZ_TARGET).
#include <cstdio>
#include <cstdlib>

#include "entries/FuzzTargets.h"

namespace {

const fuzz::FuzzTarget& Target() {
    static const fuzz::FuzzTarget* target = fuzz::FindTarget(VX_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target named %s\n", VX_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Target().Entry(data, size);
    return 0;
}
