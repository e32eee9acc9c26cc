#pragma once
// The course's ambient sound during a round: the course sound script is loaded at the start of
// each hole, and after a camera switch the background noise comes back step by step.
#include "interfaces/ScriptCommand.h"
#include "shell/GolfShell.h"

constexpr int AMBIENT_NOISESTEP = 101;
constexpr int AMBIENT_IDLE = 102;

class AmbientSoundShell : public CGolfShell {
public:
    explicit AmbientSoundShell(int gameId);
    ~AmbientSoundShell() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;

    int GetNoiseLevel() const { return m_NoiseLevel; }
    int GetGameId() const { return m_GameId; }

private:
    void NoiseStep();

    ScriptCommand* m_Script = nullptr; // owned from Enter to Exit
    int m_NoiseLevel = 0;
    int m_GameId = 0;
};
