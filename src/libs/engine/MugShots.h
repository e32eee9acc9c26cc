#pragma once
// Drawing the golfers' mug shots (interfaces/MugShots.h) from our golfer body: the set the build
// draws into its art folder (tools/careergen).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/MugShots.h"
#include "libs/engine/GolferModel.h"
#include "platform/WinTypes.h"

namespace engine::golfer {

// The side of a drawn mug shot, in pixels.
constexpr int MugShotSide = 64;
// The drawn set: each picture's file name and the look it is drawn from (the shipped default
// golfer's own look under his file's mug shot name first, then varied men and women).
std::vector<std::pair<std::string, Look>> MugShotSet();
// The golfer's head and shoulders, drawn with the portrait routine and standing in his idle
// pose, as an uncompressed 32-bit DDS file of MugShotSide pixels a side; empty when the model
// has no idle motion.
std::vector<BYTE> DrawMugShot(const CGolferModel& model, const Look& look);
// A square picture of `side` pixels (0xAARRGGBB, alpha ignored) as the uncompressed 32-bit DDS
// file the pictures of the golfers are kept in; empty when the pixels do not fill the square.
std::vector<BYTE> EncodeSquareDds(int side, const std::vector<std::uint32_t>& argb);

} // namespace engine::golfer
