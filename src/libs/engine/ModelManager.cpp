/*
 * Calls WaitForIdle on the body of each golfer in each of the kernel's games.
 */
#include "interfaces/ModelManager.h"

#include "interfaces/Body.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "libs/engine/GolfGame.h"

void CModelManager::FlushGolferAnimations() {
    // Counted even when there is no kernel or game manager and nothing is waited for.
    ++m_Flushes;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    if (!games)
        return;
    for (int g = 0; g < games->GetNumGames(); ++g) {
        CGolfGame* game = games->GetGameAt(g);
        // Testing game in the condition skips a null game.
        for (int i = 0; game && i < game->GetNumPlayers(); ++i)
            if (CGameGolfer* golfer = game->GetGolfer(i); golfer && golfer->Body)
                golfer->Body->WaitForIdle();
    }
}
