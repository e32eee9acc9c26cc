#pragma once
// The engine's particle effect (splashes of sand and water) on the animation layer.
#include "platform/WinTypes.h"

class Particle1Manager {
public:
    Particle1Manager() = default;
    Particle1Manager(const Particle1Manager&) = default;
    Particle1Manager& operator=(const Particle1Manager&) = default;
    virtual ~Particle1Manager();

    virtual bool ForceNextFrame() { return true; }

private:
    DWORD m_Words[13] = {};
    WORD m_Short = 0;
    DWORD m_Word = 0;
    BYTE m_Bytes[2] = {};
};
