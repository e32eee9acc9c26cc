#pragma once
// The engine's game manager (the kernel's GameManager): the games of the round, one per
// pairing, each with its golfers, holes, wind and scores. The program reaches the games through
// CGameCommand and PlayerCommand; the in-round interface reads the aim lock directly.
#include <memory>
#include <vector>

#include "platform/WinTypes.h"

class CGolfGame;

class CGameManager {
public:
    CGameManager();
    ~CGameManager();
    CGameManager(const CGameManager&) = delete;
    CGameManager& operator=(const CGameManager&) = delete;

    // Non-zero while the engine locks aiming (a swing is under way).
    BYTE m_AimLock = 0;

    // Engine side.
    // The game of that id (its pairing), or null.
    CGolfGame* GetGame(int id) const;
    // A new game for the pairing, replacing a game of the same id (a new round starts).
    CGolfGame* CreateGame(int id);
    int GetNumGames() const { return static_cast<int>(m_Games.size()); }
    CGolfGame* GetGameAt(int index) const;
    // The game a default-built game command works on: the game the user watches, else the
    // first game made (-1: none).
    int GetCurrentGameId() const;
    // Ends every game (the end of a session).
    void RemoveAll();

private:
    std::vector<std::unique_ptr<CGolfGame>> m_Games;
    int m_CurrentGame = -1;
};
