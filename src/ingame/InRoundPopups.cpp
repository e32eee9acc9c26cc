/*
 * Registers the caddie book and the chat with the screen factory, then passes the factory on for
 * the skills and lesson pop-ups. The creators look the HUD up only when a screen is made, so each
 * screen gets the game shown at that moment.
 */
#include "ingame/InRoundPopups.h"
#include "ingame/RoundPopupScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "ingame/CaddieBookShell.h"
#include "ingame/ChatShell.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/RoundInterface.h"

namespace {

// The game the round's HUD shows (0 without a round).
int PopupFocusGame() {
    InterfaceControlShell* hud = FindRoundInterface();
    return hud ? hud->GetGame() : 0;
}

} // namespace

void AddInRoundPopupScreens(CScreenFactory& factory) {
    factory.SetScreen(Screen_CaddieBook, [](CAppShell& root, const CScreenArgs&) -> CShell* {
        auto* book = new CaddieBookShell(&root);
        book->SetGame(PopupFocusGame());
        return book;
    });
    factory.SetScreen(Screen_Chat, [](CAppShell& root, const CScreenArgs&) -> CShell* {
        return new ChatShell(&root, PopupFocusGame());
    });
    AddSkillsAndLessonPopupScreens(factory);
}
