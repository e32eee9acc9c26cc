#pragma once
// The engine's clubs: numbers 0 to 18 of a golfer's bag, with the carry of an average golfer.

namespace engine {

constexpr int Club_Driver = 0;
constexpr int Club_PitchingWedge = 14;
constexpr int Club_SandWedge = 16;
constexpr int Club_LobWedge = 17;
constexpr int Club_Putter = 18;
constexpr int Club_Count = 19;

// Carry in yards at full power for an average golfer (ability factor 1); 0 for no club.
inline int NominalClubYards(int club) {
    static const int yards[Club_Count] = {
        250, 235, 220, 210, 200,                     // woods
        205, 195, 185, 175, 165, 155, 145, 135, 125, // irons 1 to 9
        115, 100, 85, 65,                            // wedges
        30,                                          // putter (its longest roll)
    };
    return club >= 0 && club < Club_Count ? yards[club] : 0;
}

} // namespace engine
