#pragma once
// When the green's slope grid shows: the machine option and the grid's own switch use one
// set of values under two sets of names.
enum GridShowE : int {
    GridShow_Never = 0,
    GridShow_Off = GridShow_Never,
    GridShow_OnGreen = 1, // while the viewed golfer's ball is on the green
    GridShow_On = GridShow_OnGreen,
    GridShow_Always = 2,
    GridShow_Auto = 3, // the option "Automatic": on the green, while the round's views show it
};
