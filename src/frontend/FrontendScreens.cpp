#include "frontend/FrontendScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "frontend/DirectShowMovieShell.h"
#include "frontend/LegalShell.h"
#include "frontend/TitleShell.h"
#include "frontend/options/OptionShell.h"
#include "frontend/mainmenu/MainMenuShell.h"

namespace {

CShell* MakeMovie(CAppShell& root, const CScreenArgs& args) {
    const int movie = args.Values.size() > 0 ? args.Values[0] : 0;
    const int next = args.Values.size() > 1 ? args.Values[1] : Screen_MainMenu;
    const int music = args.Values.size() > 2 ? args.Values[2] : MovieMusic_Unchanged;
    auto* shell = new DirectShowMovieShell(&root, movie, next);
    if (music != MovieMusic_Unchanged)
        shell->SetResumeMusic(music != 0);
    return shell;
}

} // namespace

void AddFrontendScreens(CScreenFactory& factory) {
    factory.SetMovieScreen(MakeMovie);
    factory.SetScreen(Screen_Legal, [](CAppShell& root, const CScreenArgs&) -> CShell* { return new LegalShell(&root); });
    factory.SetScreen(Screen_Title, [](CAppShell& root, const CScreenArgs&) -> CShell* { return new TitleShell(&root); });
    factory.SetScreen(Screen_MainMenu,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CMainMenuShell(&root); });
    // {front-end flag}: a page in the front end, a dialog over the course during a round.
    factory.SetScreen(Screen_Options, [](CAppShell&, const CScreenArgs& args) -> CShell* {
        return new OptionShell(!args.Values.empty() && args.Values[0] != 0);
    });
}
