#include "records/RecordsScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "records/SaveShotShell.h"

void AddRecordsScreens(CScreenFactory& factory) {
    factory.SetScreen(
        Screen_SaveShot, [](CAppShell& root, const CScreenArgs&) -> CShell* { return new SaveShotShell(&root); },
        SaveScreenVariant_SaveOnly);
}
