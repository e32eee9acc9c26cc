#include "interfaces/Random.h"

// splitmix64 on the object's own state: small, fast and the same on every platform.
DWORD Random::Generate() {
    std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<DWORD>(z >> 32);
}

void Random::Seed(DWORD seed) {
    m_State = 0xA5A5A5A500000000ull ^ seed;
}
