#pragma once
// The program's cursor resources: each a picture the build draws with the picture set
// (tools/artgen) under the art folder, at its path there, with its hot spot.
namespace resources {

struct CursorResource {
    int Id;
    int Width, Height;
    int HotX, HotY;
    const char* Path;  // relative to the art folder
};

inline constexpr CursorResource kProgramCursors[] = {
    {11006, 32, 32, 15, 15, "cursors/11006.png"},  // over the golfer during a drop: drag him to the spot
    {11007, 32, 32, 1, 1, "cursors/11007.png"},    // the program's pointer over screens and controls
    {11008, 32, 32, 15, 15, "cursors/11008.png"},  // the swing cursor over a golfer who may swing
};

} // namespace resources
