#pragma once
// The golfers' mug shots: small pictures in "data\players" chosen by file name (the golfer file
// keeps the name). The build draws a set of them from our golfer body into its art folder,
// beside the install folder's; both are browsed as one list.
#include <string>
#include <vector>

class CPlayer;

constexpr const char* MugShotFolder = "data\\players\\";

// Whether a mug shot name is a plain file name (no folder, no control characters, not too long):
// a name from a golfer file is only ever joined to the folder.
bool IsPlainMugShotName(const std::string& name);
// The file to load for a mug shot name: the install folder's "data\players\<name>", else the
// user data folder's (the golfers' own pictures), else the one the build drew under the same
// name; empty when the name is not plain or none exists.
std::string MugShotFile(const std::string& name);
// Draws the golfer's own mug shot from his look into the user data folder's "data\players" and
// names it in his traits, as the shipped golfer has his; false (the golfer as he was) when it
// cannot be drawn or written.
bool DrawOwnMugShot(CPlayer* golfer);
// The names of the "*.dds" mug shots of both folders, each once, sorted without regard to case.
std::vector<std::string> MugShotNames();
