/*
 * Connects the lobby classes to the code that opens them, by registering makers with the screen
 * factory and with the network session. No screen is built here: each maker creates a new shell
 * when it is called.
 */
#include "lobby/LobbyScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "lobby/ConnectionStatusShell.h"
#include "lobby/CreateGameShell.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/LoginShell.h"
#include "lobby/NetworkLobbies.h"
#include "lobby/OnlinePageBrowser.h"
#include "lobby/OnlinePlayShell.h"
#include "round/NetworkSessionShell.h"

void AddLobbyScreens(CScreenFactory& factory) {
    factory.SetScreen(Screen_Login, [](CAppShell&, const CScreenArgs&) -> CShell* { return new CLoginShell(); });
    factory.SetScreen(Screen_OnlinePlay, [](CAppShell&, const CScreenArgs&) -> CShell* { return new OnlinePlayShell(); });
    factory.SetScreen(Screen_CreateGame, [](CAppShell&, const CScreenArgs&) -> CShell* { return new CCreateGameShell(); });
    factory.SetScreen(
        Screen_NetworkConnect, [](CAppShell&, const CScreenArgs&) -> CShell* { return new ConnectionStatusShell(); }, 1);
    // The session picks its lobby by network service, so these makers go to NetworkSessionShell
    // instead of the factory.
    NetworkSessionShell::SetLobbyMaker(NetService_LAN, []() -> CShell* { return new LANLobbyShell(); });
    NetworkSessionShell::SetLobbyMaker(NetService_DirectIP, []() -> CShell* { return new DirectIPLobbyShell(); });
    NetworkSessionShell::SetLobbyMaker(NetService_Internet, []() -> CShell* { return new InternetLobbyShell(); });
    // Passed as a function pointer, so its signature must stay in step with what SetPasswordAsker
    // takes.
    NetworkSessionShell::SetPasswordAsker(&AskAccountPassword);
    // The page component the online play screen opens.
    OfferOnlinePageBrowser();
}
