/*
 * Ties screen ids to the functions that create their pages. Nothing is built at registration; each
 * function allocates a new page when the factory calls it. Some pages take the application shell
 * as their owner, while the waiting boxes and the network golfer page take none. The golfer dialog
 * is made directly over a given shell instead of through the factory.
 */
#include "setup/SetupScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "setup/CourseSettingsShell.h"
#include "setup/GameSetupShell.h"
#include "setup/NetworkGolferSetupScreen.h"
#include "setup/NetworkWaitShells.h"
#include "setup/PairingShell.h"
#include "setup/SetupGolferShell.h"
#include "setup/WhosPlayingShell.h"

void AddSetupScreens(CScreenFactory& factory) {
    factory.SetScreen(Screen_GameSetup, [](CAppShell& root, const CScreenArgs&) -> CShell* { return new GameSetupShell(&root); });
    factory.SetScreen(Screen_WhosPlaying,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CWhosPlayingShell(&root); });
    factory.SetScreen(Screen_CourseSettings,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CourseSettingsShell(&root); });
    factory.SetScreen(Screen_Pairings,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CPairingShell(&root); });
    factory.SetScreen(Screen_WaitForGameSetup,
                      [](CAppShell&, const CScreenArgs&) -> CShell* { return new WaitForGameSetupShell(); });
    factory.SetScreen(Screen_NetworkConnect,
                      [](CAppShell&, const CScreenArgs&) -> CShell* { return new WaitToEnterLobbyShell(); });
    factory.SetScreen(Screen_WaitForCourseSetup,
                      [](CAppShell&, const CScreenArgs&) -> CShell* { return new WaitForCourseSetupShell(); });
    // This id is already registered above; the trailing 1 sets the network page apart from the
    // ordinary one.
    factory.SetScreen(
        Screen_WhosPlaying, [](CAppShell&, const CScreenArgs&) -> CShell* { return new NetworkGolferSetupScreen(); }, 1);
}

CShell* MakeGolferSetupDialog(CShell* owner) {
    // The cast gives null for a null owner or one that is not a CGolfShell, and no dialog is made
    // then, so callers must check the result.
    auto* menu = dynamic_cast<CGolfShell*>(owner);
    return menu ? new SetupGolferShell(menu) : nullptr;
}
