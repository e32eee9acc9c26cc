#pragma once
// A random-number generator of the utilities library with its own state: the same seed gives
// the same sequence, on every platform. (The library's free functions random, rn and
// randomize share one generator of their own.)
#include <cstdint>

#include "platform/WinTypes.h"

class Random {
public:
    explicit Random(DWORD seed = 0) { Seed(seed); }
    Random(const Random&) = default;
    // Copies the generator's state as one block.
    Random& operator=(const Random&) = default;

    // The next value of the sequence, any of the 32 bits set.
    DWORD Generate();
    // Generate with bit 31 cleared: 0 to 2,147,483,647.
    LONG GeneratePositive() { return static_cast<LONG>(Generate() & 0x7FFFFFFFu); }

    // Library side: starts the sequence of the seed again.
    void Seed(DWORD seed);

private:
    std::uint64_t m_State = 0;
};
