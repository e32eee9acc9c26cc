// Leaving the round: the quit question, then the root is told and ends the round.
#include <string>

#include "app/AppShell.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "round/GameLevelShell.h"

bool GameLevelShell::QuitRound(bool ask) {
    CShell* root = GetRootShell();
    if (!root)
        return false;
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    if (!settings)
        return false;
    if (ask && !settings->GameOver()) {
        CErrorCommand box;
        if (!box.ReallyQuit(settings->WarnCalculatingHandicap(), false, false))
            return false;
    }
    settings->RemoveBackup();
    MessageInput message;
    message.Code = GM_QUITCONFIRMED;
    message.Param = 0;
    root->OnMessage(&message);
    if (root->FindState(Screen_RoundFinished, false) < 0)
        root->AddState(Screen_RoundFinished);
    return true;
}
