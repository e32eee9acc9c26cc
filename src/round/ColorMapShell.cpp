/*
 * Does one step per frame: once the hole is in play and its course loaded, it writes the map and
 * moves on.
 */
#include "round/ColorMapShell.h"

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "ingame/InterfaceControlShell.h"
#include "interfaces/GameCommand.h"
#include "interfaces/RManager.h"
#include "round/GameShell.h"

ColorMapShell::ColorMapShell(SessionShell* owner) : GameLevelShell(owner) {}

unsigned ColorMapShell::Process() {
    GameShell* game = m_InterfaceControl ? GetGameShell(m_InterfaceControl->GetGame()) : nullptr;
    CourseRender* render = GetCourseRender();
    if (game && game->GetState() == GAMESHELL_PLAYHOLE && render && render->IsCourseLoaded() && !m_Done) {
        CGameCommand command;
        // On hole 17 next is 18 and the level goes there; on hole 18 it is 19, which ends the run.
        const int next = command.GetHoleNumber() + 1;
        if (next <= 18) {
            command.GenerateColorMapForCurHole();
            GoToHole(next, nullptr);
        } else {
            command.GenerateColorMapForCurHole();
            // Keeps later frames from writing the last map again while the close is pending.
            m_Done = true;
            if (CAppShell* app = GetAppShell(); app && app->GetMainFrame())
                app->GetMainFrame()->SetClosePending(true);
        }
    }
    return GameLevelShell::Process();
}
