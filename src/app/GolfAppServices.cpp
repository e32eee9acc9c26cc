/*
 * Forwards the shell framework's requests to the application object, its main frame and root, or
 * the game settings, looking the target up on each call since it may be null.
 */
#include "app/GolfAppServices.h"

#include "app/AppShell.h"
#include "app/GolfApp.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "app/MainFrame.h"
#include "interfaces/NetworkPacket.h"
#include "platform/Backend.h"

bool CGolfAppServices::HasPendingMessage() {
    return m_App.HasPendingMessage();
}

// False tells a nested loop to stop: the quit message was taken, or a quit waits for the outermost
// loop.
bool CGolfAppServices::PumpOneMessage() {
    return m_App.PumpOneMessage() != 0;
}

bool CGolfAppServices::FlushInputMessages() {
    return m_App.FlushInputMessages();
}

void CGolfAppServices::PresentFrame() {
    if (CMainFrame* frame = m_App.GetMainFrame())
        platform::PresentFrame(frame->GetWindow());
}

void CGolfAppServices::ActivateMainWindow(bool enable) {
    if (CAppShell* root = m_App.GetRoot())
        root->ActivateMainWindow(enable);
}

// param carries a NetworkPacket pointer; for the two packet codes ownership passes with the call,
// so the caller must not free it, even on false.
bool CGolfAppServices::SendSessionMessage(int code, std::intptr_t param, int flag) {
    if (CAppShell* root = m_App.GetRoot())
        return root->SendSessionMessage(code, reinterpret_cast<NetworkPacket*>(param), flag != 0) != 0;
    // Without a root the packet still belongs to the receiver: nobody else frees it.
    if ((code == GM_SENDPACKET || code == GM_SENDPACKET2) && param != 0)
        delete reinterpret_cast<NetworkPacket*>(param);
    return false;
}

// Also false while there is no root, so false alone does not prove a round is on.
bool CGolfAppServices::IsInFrontEnd() {
    CAppShell* root = m_App.GetRoot();
    return root && root->IsInFrontEnd();
}

bool CGolfAppServices::IsReplayStarted() {
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    return settings && settings->IsReplayStarted();
}

bool CGolfAppServices::IsReplayRunning() {
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    return settings && settings->IsReplayRunning();
}
