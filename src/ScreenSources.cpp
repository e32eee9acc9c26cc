/*
 * Connects the screen folders to the application core and to each other. It first lets the folders
 * fill the factory with their rows, then installs the hooks through which one folder's shells
 * reach another's without naming them. The hooks look up, read or create what they need when they
 * are called, not when they are installed here.
 */
#include "ScreenSources.h"

#include "app/ScreenFactory.h"
#include "app/AppShell.h"
#include "career/CareerScreens.h"
#include "createplayer/CreatePlayerScreens.h"
#include "createplayer/CreatePlayerShell.h"
#include "frontend/FrontendScreens.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/NewbieShell.h"
#include "ingame/InRoundPopups.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/RoundInterface.h"
#include "ingame/ShotLessonShells.h"
#include "records/RecordsScreens.h"
#include "results/ResultsScreens.h"
#include "round/RoundScreens.h"
#include "round/ShotLessonLevelShell.h"
#include "setup/SetupGolferShell.h"
#include "setup/SetupScreens.h"
#include "shell/ShotTypeUnlock.h"

void AddProgramScreens(CScreenFactory& factory) {
    using ScreenSource = void (*)(CScreenFactory&);
    // In this order: a later folder may replace an earlier row.
    const ScreenSource sources[] = {
        AddFrontendScreens,
        AddSetupScreens,
        AddRoundScreens,
        AddResultsScreens,
        AddRecordsScreens,
        AddInRoundPopupScreens,
        AddCreatePlayerScreens,
        AddCareerScreens,
    };
    for (ScreenSource source : sources)
        source(factory);
    CAppShell::SetGuideActiveQuery(&NewbieShell::IsGuideActive);
    SetShotTypeGuideQuery(&NewbieShell::IsGuideActive);
    // The end of a career round shows the golfer's portrait, which the round's interface renders.
    CAppShell::SetGolferPortraitRenderer([] {
        // Looked up at each call, because there may be no round interface; the portrait is then
        // simply not drawn.
        if (InterfaceControlShell* hud = FindRoundInterface())
            hud->RenderGolferPortrait();
    });
    CMainMenuShell::SetGolferSetupMaker(&MakeGolferSetupDialog);
    // Create-a-player reads the golfer set-up's answers and runs the newbie guide.
    CreatePlayerShell::SetSetupAnswersQuery([] {
        // The set-up keeps its results in static members. Copying them on each call gives
        // create-a-player the answers as they stand when it asks, not those from the time this
        // hook was installed.
        CreatePlayerSetupAnswers answers;
        answers.Male = GolferSetupResult::CreatePlayerFlag;
        answers.FirstNationality = GolferSetupResult::FirstNationality;
        answers.CreatedPro = GolferSetupResult::CreatedPro;
        answers.HomeCourse = GolferSetupResult::HomeCourseGuid;
        answers.HeightScale = GolferSetupResult::HeightScale;
        answers.BuildScale = GolferSetupResult::BuildScale;
        answers.Age = GolferSetupResult::Age;
        answers.AgeScale = GolferSetupResult::AgeScale;
        return answers;
    });
    CreatePlayerGuide guide;
    guide.IsActive = &NewbieShell::IsGuideActive;
    guide.SetStep = [](int step, bool variant) { NewbieShell::SetGuideStep(step, variant); };
    guide.End = &NewbieShell::EndGuide;
    // The stated return type makes the lambda yield the base pointer instead of a NewbieShell
    // pointer.
    guide.MakePopup = [](CShell* owner) -> CShell* { return new NewbieShell(owner); };
    CreatePlayerShell::SetGuide(guide);
    // The lesson level's panel and control chooser belong to the in-round interface.
    ShotLessonLevelShell::SetLessonPanelMaker([]() -> CShell* { return new ShotLessonDisplayShell(); });
    // Like the panel maker above, this allocates a new shell on each call and keeps no reference
    // to it, so the caller has the sole pointer.
    ShotLessonLevelShell::SetControlChooserMaker([]() -> CShell* { return new ShotLessonChooseControlShell(); });
}
