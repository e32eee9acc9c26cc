#pragma once
// The golfer generator: the skeleton, the male and female skinned meshes and the motions of
// our golfer, packed as the engine's packed file (its payload; the tool writes it as an engine
// record file). The same bytes every time.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace golfergen {

// The files of the pack, by name, in pack order.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> BuildGolferFiles();
// The packed file's payload: entry count, entries (name, folder, offset, size), data size, data.
std::vector<std::uint8_t> BuildGolferPack();

} // namespace golfergen
