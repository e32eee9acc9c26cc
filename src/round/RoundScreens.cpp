#include "round/RoundScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "app/ScreenIds.h"
#include "round/CameraEditShell.h"
#include "round/GameLevelShell.h"
#include "round/LocalSessionShell.h"
#include "round/RenderSettingsShell.h"

namespace {

SessionShell* RootSession(CAppShell& root) {
    return dynamic_cast<SessionShell*>(root.GetSessionShell());
}

// The focus game of the live session's level; 0 without one.
int SessionFocusGame() {
    CAppShell* root = GetAppShell();
    SessionShell* session = root ? RootSession(*root) : nullptr;
    GameLevelShell* level = session ? session->GetLevelShell() : nullptr;
    return level ? level->GetFocusGameId() : 0;
}

} // namespace

void AddRoundScreens(CScreenFactory& factory) {
    // The internet, LAN and direct-IP sessions join with the network rounds.
    factory.SetSessionMaker(SessionKind_Local, [](CAppShell&) -> CShell* { return new LocalSessionShell; });
    factory.SetRenderSettingsMaker([](CAppShell&) -> CShell* { return new RenderSettingsShell(0); });
    CAppShell::SetSessionFocusGameQuery(SessionFocusGame);

    // The camera view editor, over the round's level.
    factory.SetScreen(Screen_CameraEdit, [](CAppShell& root, const CScreenArgs&) -> CShell* {
        SessionShell* session = RootSession(root);
        return new CameraEditShell(&root, session ? session->GetLevelShell() : nullptr);
    });
    factory.AddRow(Screen_SessionHook, "Screen_SessionHook", [](CAppShell& root) -> CShell* {
        if (SessionShell* session = RootSession(root))
            session->OnSessionHook1(&root);
        return nullptr;
    });
    factory.AddRow(Screen_RestartAfterSession, "Screen_RestartAfterSession", [](CAppShell& root) -> CShell* {
        if (SessionShell* session = RootSession(root))
            session->OnSessionHook2();
        root.EndSession(nullptr);
        root.RestartRound(false);
        return nullptr;
    });
}
