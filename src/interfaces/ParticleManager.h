#pragma once
// The engine's particle effect (a splash of sand or water) on the animation layer: a burst at a
// place of the course that lasts a set time; the animator then takes it out and deletes it.
#include "interfaces/Animation.h"
#include "platform/WinTypes.h"

class Particle1Manager : public Animation {
public:
    Particle1Manager() = default;
    // An animation is never copied.
    Particle1Manager(const Particle1Manager&) = delete;
    Particle1Manager& operator=(const Particle1Manager&) = delete;
    ~Particle1Manager() override;

    // Animation part: the burst runs on the milliseconds that pass; done once it has run.
    bool UseElapsedTime() override { return true; }
    bool Done() override;
    bool ForceNextFrame() override { return true; }
    // Frame part: the burst's place in the course and its box on screen.
    using Animation::Move;
    bool Move(const APosition& position) override;
    CRect& Draw(Animator* animator) override;

    // Engine side: a burst of the particles at the place lasting the time (0: none, done at
    // once); its spread grows to the radius (inches) as it runs.
    void Start(const APosition& place, DWORD milliseconds, float radius);
    bool IsStarted() const { return m_Started != 0; }
    // The part of the burst's time that has passed, 0 to 1.
    float GetProgress() const;
    APosition GetPlace() const { return APosition(m_Place[0], m_Place[1], m_Place[2]); }

protected:
    bool NextFrame(float elapsedMilliseconds) override;

private:
    float m_Place[3] = {};
    float m_Elapsed = 0.0f;   // milliseconds run
    DWORD m_Lifetime = 0;     // milliseconds
    float m_Radius = 0.0f;
    DWORD m_Words[7] = {};
    WORD m_Short = 0;
    DWORD m_Word = 0;
    BYTE m_Started = 0;
    BYTE m_Byte = 0;
};
