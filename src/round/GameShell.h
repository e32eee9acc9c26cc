#pragma once
// One game of the round: a group of golfers playing the holes together. It starts each hole,
// gives its golfers' player controls their turns while the engine plays the hole, finishes the
// hole, shows the hole results and goes on until the end of the round; it writes the game's
// telemetry lines and settles match-play and skins outcomes at the last hole.
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/Clock.h"
#include "interfaces/GameCommand.h"
#include "shell/GolfShell.h"

class PlayerControlShell;

// Game states.
constexpr int GAMESHELL_STARTHOLE = 101;
constexpr int GAMESHELL_PLAYHOLE = 102;
constexpr int GAMESHELL_WAITSCORECARD = 103;
constexpr int GAMESHELL_FINISHHOLE = 104;
constexpr int GAMESHELL_HOLERESULTS = 105;
constexpr int GAMESHELL_ENDROUND = 106;
constexpr int GAMESHELL_RESUMEHOLE = 108;
constexpr int GAMESHELL_RESYNC = 109;
constexpr int GAMESHELL_CONTINUE = 110;
constexpr int GAMESHELL_AFTER_SPEED_TEST = 111;
constexpr int GAMESHELL_RUNBENCHMARK = 112;
// Shootout and skills competition states.
constexpr int GAMESHELL_CHIPOFF = 201;
constexpr int GAMESHELL_BEGINSKILL = 201;
constexpr int GAMESHELL_SKILLRESULT = 202;

class GameShell : public CGolfShell {
public:
    explicit GameShell(int gameIndex);
    ~GameShell() override;

    // Ends the engine's game, then the children go.
    int Exit() override;
    // Runs the step of the current state; always alive (a game ends by -1 or by its level).
    unsigned Process() override;
    void OnParentResized(POINT parentTopLeft, SIZE parentSize) override;
    void AddChild(CShell* child) override;

    // One frame of one child; 0 when it ended (it is then removed and its exit code queued).
    virtual int ProcessChild(CShell* child);
    virtual void StartHole();
    virtual void PlayHole();
    virtual void FinishHole();
    virtual void ShowHoleResults();
    virtual void FinishGame();
    virtual void ResumeHole();
    virtual void ContinueHole();
    virtual void ResynchronizePlayers();
    virtual void CheckMatchOutcome();

    // Creates the engine's game and one control per golfer; 0 when the game runs, 103 when the
    // engine cannot start it.
    int StartGame(bool resume);
    // The control of the golfer with this index in the game, or null.
    PlayerControlShell* GetPlayerControl(int playerIndex);
    // False only for a game whose golfers are all computer golfers (local or remote).
    bool HasHumanPlayers();

    // The controls' turns of one frame, by kind; each does nothing without controls of its kind.
    void UpdateHumanControls();
    void UpdateRemoteControls();
    void UpdateComputerControls();

    int GetGameIndex() const { return m_GameIndex; }
    // The engine's id of the game, -1 before StartGame.
    int GetGameId() const { return m_GameId; }
    CGameCommand& GetGameCommand() { return m_GameCommand; }
    const std::vector<PlayerControlShell*>& GetControls() const { return m_Controls; }
    int GetHumanCount() const { return m_HumanCount; }
    int GetComputerCount() const { return m_ComputerCount; }
    int GetRemoteCount() const { return m_RemoteCount; }
    bool IsFirstHoleStarted() const { return m_FirstHoleStarted; }
    StampClock& GetClock() { return m_Clock; }

    // The telemetry lines of this game, as logged on channel 23 (each ends with "\n").
    std::string MakeCourseLine();
    std::string MakeGameLine();
    std::vector<std::string> MakePlayerLines();
    std::vector<std::string> MakeScoreLines();

protected:
    // Quits the round through the level, without asking.
    void QuitRoundWithoutAsking();
    // Runs the state's step of the game; false when the state is none of the game's.
    bool RunGameState(int state);

    int m_GameIndex = 0;
    std::int32_t m_GameId = -1;
    StampClock m_Clock;
    CGameCommand m_GameCommand;
    std::vector<PlayerControlShell*> m_Controls; // also children, owned through the child list
    int m_HumanCount = 0;
    int m_ComputerCount = 0;
    int m_RemoteCount = 0;
    bool m_FirstHoleStarted = false;
};
