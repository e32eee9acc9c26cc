#pragma once
// How many hole-load tests of the hardware settings test are running (0 at start). The hole-load
// test raises it while it measures; the player controls leave their idle motions alone while it
// is above 0.
#include <cstdint>

extern std::int32_t HoleLoadTestsRunning;
