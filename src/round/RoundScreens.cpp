/*
 * Ties the round's sessions to the screen factory and lets the main window and the root ask about
 * the running round. AddRoundScreens stores captureless lambdas and plain functions that run
 * later, on demand. Those that need the session look it up through the root at the time of the
 * call, so no session or level pointer is kept here that could go stale. Where the root, the
 * session or its level is absent, the lookups give 0 or null.
 */
#include "round/RoundScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "app/MainFrame.h"
#include "app/ScreenIds.h"
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/ToolTipShell.h"
#include "round/CameraEditShell.h"
#include "round/DirectIPSessionShell.h"
#include "round/GameLevelShell.h"
#include "round/InternetSessionShell.h"
#include "round/LANSessionShell.h"
#include "round/LocalSessionShell.h"
#include "round/RenderSettingsShell.h"

namespace {

// The cast gives null both when the root has no session and when its session is of another type,
// so callers test the result.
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

// The running round as the main window asks for it.
GameLevelShell* RoundLevelShell() {
    CAppShell* root = GetAppShell();
    SessionShell* session = root ? RootSession(*root) : nullptr;
    return session ? session->GetLevelShell() : nullptr;
}

// The hooks that take a level or an interface use it untested, so the window must first get a
// non-null one from LevelShell.
MainFrameRoundHooks RoundWindowHooks() {
    MainFrameRoundHooks hooks;
    hooks.LevelShell = RoundLevelShell;
    hooks.InterfaceControl = [](GameLevelShell* level) { return level->GetInterfaceControl(); };
    hooks.InterfaceFocus = [](InterfaceControlShell* interface, int& game, int& player) {
        game = interface->GetGame();
        player = interface->GetPlayer();
    };
    hooks.CanExecuteMenuCommand = [](GameLevelShell* level, int command) { return level->CanExecuteMenuCommand(command); };
    hooks.QuitRound = [](GameLevelShell* level) { level->QuitRoundWhenAllowed(); };
    // The tool bar global can be null, in which case no command counts as held.
    hooks.ToolBarHolds = [](int command) { return gpToolBar && gpToolBar->FindButton(command) != nullptr; };
    return hooks;
}

} // namespace

void AddRoundScreens(CScreenFactory& factory) {
    factory.SetSessionMaker(SessionKind_Local, [](CAppShell&) -> CShell* { return new LocalSessionShell; });
    factory.SetSessionMaker(SessionKind_Internet, [](CAppShell&) -> CShell* { return new InternetSessionShell; });
    factory.SetSessionMaker(SessionKind_LAN, [](CAppShell&) -> CShell* { return new LANSessionShell; });
    factory.SetSessionMaker(SessionKind_DirectIP, [](CAppShell&) -> CShell* { return new DirectIPSessionShell; });
    factory.SetRenderSettingsMaker([](CAppShell&) -> CShell* { return new RenderSettingsShell(0); });
    // These two go to class-level setters, not to the factory passed in, so they hold whichever
    // factory is used.
    CAppShell::SetSessionFocusGameQuery(SessionFocusGame);
    CMainFrame::SetRoundHooks(RoundWindowHooks());
    // Each round's tool-tip box, hung under the root where the window's tips reach it.
    factory.SetToolTipMaker([](CAppShell&) -> CShell* { return new ToolTipShell(CRect(0, 0, 10, 10)); });

    // The camera view editor, over the round's level.
    factory.SetScreen(Screen_CameraEdit, [](CAppShell& root, const CScreenArgs&) -> CShell* {
        SessionShell* session = RootSession(root);
        return new CameraEditShell(&root, session ? session->GetLevelShell() : nullptr);
    });
    // This row and the next act on the session and return null: they run a step and open no shell.
    factory.AddRow(Screen_SessionHook, "Screen_SessionHook", [](CAppShell& root) -> CShell* {
        if (SessionShell* session = RootSession(root))
            session->OnSessionHook1(&root);
        return nullptr;
    });
    factory.AddRow(Screen_RestartAfterSession, "Screen_RestartAfterSession", [](CAppShell& root) -> CShell* {
        if (SessionShell* session = RootSession(root)) {
            session->OnSessionHook2();
            // This must come before EndSession, because SessionShell::Exit reads the mark when it
            // decides whether to flush the selected players.
            session->KeepFieldForRestart();
        }
        root.EndSession(nullptr);
        root.RestartRound(false);
        return nullptr;
    });
}
