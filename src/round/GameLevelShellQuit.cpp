// Leaving the round: the quit question, then the root is told and ends the round.
#include <string>

#include "app/AppShell.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/RemoteMessage.h"
#include "round/GameLevelShell.h"

namespace {
constexpr DWORD Text_QuitWaits = 47310;
// The quit question open over the round (one round at a time); kept outside the level, which the
// question's answer may end.
bool g_QuitQuestionOpen = false;
} // namespace

bool GameLevelShell::IsQuitQuestionOpen() {
    return g_QuitQuestionOpen;
}

bool GameLevelShell::QuitRound(bool ask) {
    CShell* root = GetRootShell();
    if (!root)
        return false;
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    if (!settings)
        return false;
    if (ask && !settings->GameOver()) {
        // The round goes on drawing behind the question, but nobody plays a shot until it is
        // answered.
        const bool wasOpen = g_QuitQuestionOpen;
        g_QuitQuestionOpen = true;
        CErrorCommand box;
        const bool yes = box.ReallyQuit(settings->WarnCalculatingHandicap(), false, false);
        g_QuitQuestionOpen = wasOpen;
        if (!yes)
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

void GameLevelShell::QuitRoundWhenAllowed() {
    CShell* root = GetRootShell();
    if (!root || root->FindState(Screen_RoundFinished, false) >= 0)
        return;
    if (m_CommandsAllowed) {
        m_QuitWaiting = false;
        QuitRound(true);
        return;
    }
    if (m_QuitWaiting)
        return;
    m_QuitWaiting = true;
    std::string text;
    GetString(Text_QuitWaits, text);
    if (!text.empty())
        new RemoteMessage(text.c_str(), false, 0); // the notice list owns it
}

void GameLevelShell::RunWaitingQuit() {
    if (!m_QuitWaiting || !m_CommandsAllowed)
        return;
    m_QuitWaiting = false;
    CShell* root = GetRootShell();
    if (root && root->FindState(Screen_RoundFinished, false) < 0)
        QuitRound(true);
}
