#include "ScreenSources.h"

#include "app/ScreenFactory.h"
#include "app/AppShell.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/NewbieShell.h"
#include "ingame/RoundPopupScreens.h"
#include "records/RecordsScreens.h"
#include "results/ResultsScreens.h"
#include "round/RoundScreens.h"
#include "setup/SetupScreens.h"

void AddProgramScreens(CScreenFactory& factory) {
    using ScreenSource = void (*)(CScreenFactory&);
    // In this order: a later folder may replace an earlier row.
    const ScreenSource sources[] = {
        AddFrontendScreens,
        AddSetupScreens,
        AddRoundScreens,
        AddResultsScreens,
        AddRecordsScreens,
        AddSkillsAndLessonPopupScreens,
    };
    for (ScreenSource source : sources)
        source(factory);
    CAppShell::SetGuideActiveQuery(&NewbieShell::IsGuideActive);
    CMainMenuShell::SetGolferSetupMaker(&MakeGolferSetupDialog);
}
