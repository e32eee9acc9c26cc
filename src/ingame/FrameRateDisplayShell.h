#pragma once
// The round's frame-rate overlay: up to seven lines at the right edge of the screen with the
// frame rate, the renderer's load and the active camera's position and state. Off at first; the
// R key cycles off, one line and all seven, but only while "FrameRate" is set in "Bin\KZ.ini".
#include "shell/GolfShell.h"

class AnimatedText;

class FrameRateDisplayShell : public CGolfShell {
public:
    static constexpr int NumLines = 7;

    FrameRateDisplayShell();
    // The lines leave the animator and are deleted.
    ~FrameRateDisplayShell() override;

    unsigned Process() override;
    // Never consumes the key: it also reaches the other shells.
    bool OnKey(KeyboardInput* input) override;

    int GetMode() const { return m_Mode; }
    AnimatedText* GetLine(int index) const { return index >= 0 && index < NumLines ? m_Lines[index] : nullptr; }

private:
    AnimatedText* m_Lines[NumLines] = {};
    int m_Mode = 0;
};

// The frame rate the profiler's median frame time gives (frames per second); 0 before any frame.
float ProfilerMedianRate();
// The frame rate of the profiler's longest recent frame.
float ProfilerHighRate();
