#pragma once
// The golfer that comes with the game for the featured profile of a first start: written into
// the install folder's default files by tools/MakeDefaultGolfer, and checked against that file
// by the tests, so the shipped file can always be made again.
#include <vector>

#include "platform/WinTypes.h"

namespace engine {

constexpr const char* DefaultGolferName = "Zeltu Harvo";
// The file's path below the install folder's "Default Files".
constexpr const char* DefaultGolferFile = "Career/Players/Zeltu Harvo.plr";
// His mug shot: a picture of "data\\players" the build draws from his own look.
constexpr const char* DefaultGolferMugShot = "zeltu_harvo.dds";

// The golfer file's contents; the same bytes every time.
std::vector<BYTE> EncodeDefaultGolfer();

} // namespace engine
