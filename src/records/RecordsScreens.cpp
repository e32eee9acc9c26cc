/*
 * Registers how the save and record-book screens are built, so that a shell comes into being when
 * the factory is asked for its id; the two record-book entries differ in their fallback back
 * screen and first tab.
 */
#include "records/RecordsScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "records/RecordBookShell.h"
#include "records/SaveShotShell.h"

namespace {

// The two numbers passed in are defaults, and values from the caller replace them in order. One
// value changes the back screen and keeps the default tab; a tab can be given only together with a
// back screen.
CShell* MakeRecordBook(CAppShell& root, const CScreenArgs& args, int backScreen, int firstTab) {
    if (args.Values.size() >= 1)
        backScreen = args.Values[0];
    if (args.Values.size() >= 2)
        firstTab = args.Values[1];
    return new CRecordBookShell(&root, backScreen, firstTab);
}

} // namespace

void AddRecordsScreens(CScreenFactory& factory) {
    for (int id : {Screen_SaveGame, Screen_SaveGame2})
        factory.SetScreen(id, [](CAppShell& root, const CScreenArgs&) -> CShell* { return new SaveGameShell(&root); });
    factory.SetScreen(Screen_SaveShot,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new SaveShotShell(&root); });
    factory.SetScreen(
        Screen_SaveShot, [](CAppShell& root, const CScreenArgs&) -> CShell* { return new SaveShotShell(&root); },
        SaveScreenVariant_SaveOnly);
    factory.SetScreen(Screen_RecordBook, [](CAppShell& root, const CScreenArgs& args) -> CShell* {
        return MakeRecordBook(root, args, Screen_MainMenu, RecordBookTab_TrophyBalls);
    });
    factory.SetScreen(Screen_RecordBookFromMenu, [](CAppShell& root, const CScreenArgs& args) -> CShell* {
        return MakeRecordBook(root, args, Screen_WhosPlaying, RecordBookTab_Overall);
    });
}
