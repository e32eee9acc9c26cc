#include "interfaces/GameManager.h"

#include <algorithm>

#include "interfaces/Camera.h"
#include "interfaces/GolfKernel.h"
#include "libs/engine/GolfGame.h"

namespace {

// Cameras find the objects they follow in the games of the kernel's game manager.
bool ResolveInGames(ObjectType type, int game, int player, APosition& position, float& heading) {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    if (!games)
        return false;
    CGolfGame* found = games->GetGame(game >= 0 ? game : games->GetCurrentGameId());
    return found && found->ResolveCameraObject(static_cast<int>(type), player, position, heading);
}

} // namespace

CGameManager::CGameManager() {
    Camera::SetObjectResolver(&ResolveInGames);
}

CGameManager::~CGameManager() {
    RemoveAll();
}

CGolfGame* CGameManager::GetGame(int id) const {
    // A round makes its games in the order of their pairings from 0, so a game is first looked
    // for at its id's place: every engine command finds its game, and a field of many groups
    // would otherwise pay for the search at every call.
    if (id >= 0 && id < GetNumGames() && m_Games[static_cast<std::size_t>(id)]->GetId() == id)
        return m_Games[static_cast<std::size_t>(id)].get();
    for (const auto& game : m_Games)
        if (game->GetId() == id)
            return game.get();
    return nullptr;
}

CGolfGame* CGameManager::CreateGame(int id) {
    // Game 0, or a game that exists already, starts a new round: the games of the last round go.
    if (id == 0 || GetGame(id))
        RemoveAll();
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    m_Games.push_back(std::make_unique<CGolfGame>(id, kernel, this));
    if (m_CurrentGame < 0)
        m_CurrentGame = id;
    return m_Games.back().get();
}

int CGameManager::GetCurrentGameId() const {
    for (const auto& game : m_Games)
        if (game->IsViewed())
            return game->GetId();
    return m_CurrentGame;
}

CGolfGame* CGameManager::GetGameAt(int index) const {
    return index >= 0 && index < GetNumGames() ? m_Games[static_cast<std::size_t>(index)].get() : nullptr;
}

void CGameManager::RemoveAll() {
    m_Games.clear();
    m_CurrentGame = -1;
    m_AimLock = 0;
}
