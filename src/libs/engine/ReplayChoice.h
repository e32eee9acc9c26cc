#pragma once
// Which shots the engine replays on its own (the replay script's answer to ReplayShot): the ones
// a player wants to see again. Our rules, in the engine's README.
namespace engine {

// A shot as it came to rest.
struct ReplayShotFacts {
    bool Holed = false;        // the ball came to rest in the cup (a hole ended at the stroke limit is not)
    bool Putt = false;         // played with the putter
    bool FromGreen = false;    // played from the green
    bool FromTee = false;      // the hole's first stroke, from the tee
    int StrokesBefore = 0;     // strokes on the hole before this one
    float FromPin = 0.0f;      // inches from the pin where it was played
    float ToPin = 0.0f;        // inches from the pin where it came to rest
    bool Penalty = false;      // cost a penalty stroke (water, out of bounds)
};

enum class ReplayReason {
    None = 0,
    HoleInOne,        // holed with the hole's first stroke, from the tee
    HoledFromOffGreen, // a chip, pitch or full shot holed from off the green
    LongPutt,         // a putt holed from LongPuttInches or more
    CloseFromFarOut,  // at rest within CloseFinishInches of the pin from FarOutInches or more
};

constexpr float LongPuttInches = 30.0f * 12.0f;
constexpr float CloseFinishInches = 3.0f * 12.0f;
constexpr float FarOutInches = 100.0f * 36.0f;

ReplayReason ChooseReplay(const ReplayShotFacts& shot);

} // namespace engine
