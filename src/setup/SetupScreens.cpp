#include "setup/SetupScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "setup/CourseSettingsShell.h"
#include "setup/GameSetupShell.h"
#include "setup/PairingShell.h"
#include "setup/WhosPlayingShell.h"

void AddSetupScreens(CScreenFactory& factory) {
    factory.SetScreen(Screen_GameSetup, [](CAppShell& root, const CScreenArgs&) -> CShell* { return new GameSetupShell(&root); });
    factory.SetScreen(Screen_WhosPlaying,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CWhosPlayingShell(&root); });
    factory.SetScreen(Screen_CourseSettings,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CourseSettingsShell(&root); });
    factory.SetScreen(Screen_Pairings,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CPairingShell(&root); });
}
