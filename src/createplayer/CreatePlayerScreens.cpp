/*
 * Registers one maker for three screen numbers; a row without values opens mode 0, and a mode
 * outside 0 to 2 makes no screen.
 */
#include "createplayer/CreatePlayerScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "createplayer/CreatePlayerShell.h"

void AddCreatePlayerScreens(CScreenFactory& factory) {
    for (int screen : {Screen_CreatePlayer2, Screen_CreatePlayer0, Screen_CreatePlayer1})
        factory.SetScreen(screen, [](CAppShell&, const CScreenArgs& args) -> CShell* {
            const int mode = args.Values.empty() ? 0 : args.Values[0];
            return mode >= 0 && mode <= 2 ? new CreatePlayerShell(mode) : nullptr;
        });
}
