/*
 * Registers makers for the front-end screens with the screen factory: a screen id is paired with a
 * small function that creates the shell and returns it as a CShell pointer, and movies get a maker
 * of their own through SetMovieScreen. Registering builds no screen; a shell comes into being when
 * its maker is called with the root and the argument values. Makers that read those values check
 * how many there are first, so a short or empty list falls back to defaults.
 */
#include "frontend/FrontendScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "frontend/CreditShell.h"
#include "frontend/DirectShowMovieShell.h"
#include "frontend/ExtraPages.h"
#include "frontend/LessonsShell.h"
#include "frontend/LoungeShell.h"
#include "frontend/NewspaperShell.h"
#include "frontend/LegalShell.h"
#include "frontend/TitleShell.h"
#include "frontend/options/OptionShell.h"
#include "frontend/mainmenu/MainMenuShell.h"

namespace {

// The values are read by position as movie, next screen and music, and each missing one has its
// own default. A list holding just 7 plays movie 7, goes on to the main menu and leaves the music
// setting alone.
CShell* MakeMovie(CAppShell& root, const CScreenArgs& args) {
    const int movie = args.Values.size() > 0 ? args.Values[0] : 0;
    const int next = args.Values.size() > 1 ? args.Values[1] : Screen_MainMenu;
    const int music = args.Values.size() > 2 ? args.Values[2] : MovieMusic_Unchanged;
    auto* shell = new DirectShowMovieShell(&root, movie, next);
    // SetResumeMusic takes a bool, so the unchanged case can't be passed through it and has to
    // skip the call.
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
        // An empty list counts as flag 0, the dialog form.
        return new OptionShell(!args.Values.empty() && args.Values[0] != 0);
    });
    factory.SetScreen(Screen_Lessons,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new LessonsShell(&root); });
    // The one maker of the newspaper page: the career and team-tour rows ask for it too.
    factory.SetScreen(Screen_Newspaper,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new NewspaperShell(&root); });
    // {mode}: 0 the team tour's lounge, 1 the career tour's.
    auto lounge = [](CAppShell& root, const CScreenArgs& args) -> CShell* {
        return new LoungeShell(&root, args.Values.empty() ? 0 : args.Values[0]);
    };
    // Both ids share one maker, so the mode comes from the arguments and not from the id asked
    // for.
    factory.SetScreen(Screen_Lounge, lounge);
    factory.SetScreen(Screen_Lounge2, lounge);
    factory.SetScreen(Screen_Credits,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CCreditShell(&root); });
    factory.SetScreen(Screen_InsideQv,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CInsideQvShell(&root); });
    factory.SetScreen(Screen_CrossSell,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CrossSellShell(&root); });
    factory.SetScreen(Screen_DemoExit,
                      [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CDemoExitShell(&root); });
}
