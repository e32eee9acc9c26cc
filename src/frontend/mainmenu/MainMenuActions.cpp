// The main menu's actions: each sets the engine up for a mode and leaves with the next screen
// id, opens a child over the menu, or changes the page.
#include <string>

#include "app/ScreenIds.h"
#include "frontend/NewbieShell.h"
#include "frontend/mainmenu/LessonCourse.h"
#include "frontend/mainmenu/MainMenuShell.h"
#include "frontend/mainmenu/ProfilePopup.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CourseChecker.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "shell/PleaseWaitShell.h"

namespace {

constexpr DWORD Text_NotForThisGolfer = 29080;
constexpr DWORD Text_ResumeSavedEvent = 29251;
constexpr DWORD Text_ReallyStartAnew = 29252;
constexpr int Text_Reloading = 31195;
constexpr int Result_No = 7;
// Has to be the same kind the menu's constructor reads, since the frequency saved there is written
// back under this number.
constexpr int ActionMotionFrequencyKind = 8;


// What the player chose for a saved mid-round event: resume it, start anew (the saved event
// abandoned by the caller), or neither.
enum class SavedEventChoice { Resume, StartAnew, Stop };

// Yes resumes. No leads to a second question, because starting anew gives up the saved event; only
// a Yes there confirms it. Cancel at the first box, or anything but Yes at the second, stops and
// leaves the save alone.
SavedEventChoice AskAboutSavedEvent() {
    CErrorCommand error;
    const int answer = error.Show(Text_ResumeSavedEvent, Title_Common, Box_YesNoCancel);
    if (answer == MessageBoxResult_Yes)
        return SavedEventChoice::Resume;
    if (answer != Result_No)
        return SavedEventChoice::Stop;
    return error.Show(Text_ReallyStartAnew, Title_Common, Box_YesNo) == MessageBoxResult_Yes ? SavedEventChoice::StartAnew
                                                                                    : SavedEventChoice::Stop;
}

// Lessons and the team tour are for the user's own career golfers.
bool RefusedForLessonsOrTeamTour(CareerPlayer* golfer) {
    if (!golfer->IsShippedPlayer() && !golfer->IsCreatedPro())
        return false;
    CErrorCommand error;
    error.Show(Text_NotForThisGolfer, Title_Common, Box_Ok);
    return true;
}

} // namespace

// Calls the base class's OnAccept by name: the menu's own OnAccept would replace the exit code
// with the game set-up screen.
bool CMainMenuShell::AcceptWith(int exitCode) {
    SetExitCode(exitCode);
    return CFwdBkScreen::OnAccept();
}

void CMainMenuShell::RestoreMotionFrequency() {
    CSystemCommand system;
    if (CMachineSettings* machine = system.GetMachineSettings())
        machine->SetMotionFrequency(ActionMotionFrequencyKind, m_SavedMotionFrequency);
}

// Looks through the golfer's tour files from status 0 up to his present one, so a golfer at status
// 2 has files 0, 1 and 2 examined. The first mid-round save ends the search. A golfer who is not a
// career golfer has none.
bool CMainMenuShell::HasMidRoundCareerSave() {
    auto* golfer = dynamic_cast<CareerPlayer*>(m_Golfer.GetPlayer());
    if (!golfer)
        return false;
    TourneyCommand tourney;
    const int last = static_cast<int>(golfer->GetTourStatus());
    // Every status's file is looked at: one that does not load is reported and passed over,
    // so a later status's saved event is still found.
    for (int status = 0; status <= last; ++status) {
        // One command object serves the whole loop, so it is emptied first to keep one status's
        // data from mixing with the next.
        tourney.RemoveAll();
        std::string path;
        golfer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(status));
        if (!tourney.LoadFromFile(path.c_str())) {
            TypedDebugStrings::GetInstance()->Log(
                0, "CMainMenuShell::HasMidRoundCareerSave: the career file of status %d does not load (%s)\n", status,
                path.c_str());
            continue;
        }
        if (tourney.IsSavedMidRound())
            return true;
    }
    return false;
}

bool CMainMenuShell::HasMidRoundTeamTourSave() {
    auto* golfer = dynamic_cast<CareerPlayer*>(m_Golfer.GetPlayer());
    if (!golfer)
        return false;
    TeamTourCommand tour;
    tour.RemoveAll();
    std::string path;
    golfer->GetCareerTeamTourFilePath(path);
    // The mid-round question is asked only when the file has loaded; a file that does not load
    // counts as no save.
    return tour.LoadFromFile(path.c_str()) && tour.IsSavedMidRound();
}

bool CMainMenuShell::LoadMidRoundCareer() {
    TourneyCommand tourney(0);
    if (!tourney.LoadMidRound())
        return false;
    // Written back only after a successful load, so a failed one does not overwrite the career
    // file.
    tourney.SaveToFile();
    return true;
}

bool CMainMenuShell::LoadMidRoundTeamTour() {
    TeamTourCommand tour(0);
    if (!tour.LoadMidRound())
        return false;
    tour.SaveToFile();
    return true;
}

// The event in progress is simulated to its end instead of being played. The save comes last, so
// that the file holds both the simulated event and the withdrawn mid-round request.
void CMainMenuShell::AbandonMidRoundCareer() {
    TourneyCommand tourney(0);
    tourney.EventSimulateInProgress();
    tourney.MidRoundSaveRequest(false, true);
    tourney.SaveToFile();
}

void CMainMenuShell::AbandonMidRoundTeamTour() {
    TeamTourCommand tour(0);
    // Here the event is aborted, where the career version simulates it.
    tour.EventAbort();
    tour.MidRoundSaveRequest(false, true);
    tour.SaveToFile();
}

bool CMainMenuShell::StartQuickGame() {
    RestoreMotionFrequency();
    SetExitCode(Screen_GameSetup);
    if (CGameSettings* settings = CurrentGameSettings())
        settings->RandomizeTheDefaults();
    return CFwdBkScreen::OnAccept();
}

bool CMainMenuShell::StartPractice() {
    if (CGameSettings* settings = CurrentGameSettings()) {
        // The defaults have to be loaded first: loaded later, they would overwrite the practice
        // values set below.
        settings->LoadDefaultGameSettings();
        settings->RandomizePinPlacements();
        settings->GameType(PlayGolf_Practice);
        settings->PracticeHole(static_cast<PRACTICEHOLE>(1));
        settings->GimmieDistance(0);
        settings->TypeOfPlay(TypeOfPlay_1);
    }
    return AcceptWith(Screen_CourseSettings);
}

// The dialogue shared by the career and the team tour, which pass their own abandon and load
// methods. None means that the caller should start the mode normally, either because there was no
// save or because it has just been abandoned. Stopped means stay in the menu, after a refusal or a
// failed load. Resumed means that the exit code is set, but the caller still has to accept.
CMainMenuShell::SavedEvent CMainMenuShell::ResumeSavedEvent(bool hasSave, void (CMainMenuShell::*abandon)(),
                                                            bool (CMainMenuShell::*load)()) {
    if (!hasSave)
        return SavedEvent::None;
    switch (AskAboutSavedEvent()) {
    case SavedEventChoice::Resume:
        break;
    case SavedEventChoice::StartAnew:
        (this->*abandon)();
        return SavedEvent::None;
    case SavedEventChoice::Stop:
        return SavedEvent::Stopped;
    }
    if (!(this->*load)())
        return SavedEvent::Stopped;
    if (CGameSettings* settings = CurrentGameSettings()) {
        settings->SetLoadedGame(true);
        settings->SetGameJustLoaded(true);
    }
    SetExitCode(Screen_ResumeRound);
    return SavedEvent::Resumed;
}

bool CMainMenuShell::StartCareer() {
    const SavedEvent saved = ResumeSavedEvent(HasMidRoundCareerSave(), &CMainMenuShell::AbandonMidRoundCareer,
                                              &CMainMenuShell::LoadMidRoundCareer);
    if (saved == SavedEvent::Stopped)
        return false;
    if (saved == SavedEvent::None) {
        TourneyCommand tourney;
        tourney.RemoveAll();
        CareerPlayer* golfer = m_Golfer.GetCareerPlayer();
        const bool started =
            golfer && (golfer->StartedTournaments() || static_cast<int>(golfer->GetTourStatus()) != 0);
        // A golfer who has started tournaments or has a tour status above 0 goes straight to the
        // tour, as does anyone with the guide active; the others get the movie first.
        SetExitCode(NewbieShell::IsGuideActive() || started ? Screen_ZORTour : Screen_Movie1297);
    }
    RestoreMotionFrequency();
    return CFwdBkScreen::OnAccept();
}

bool CMainMenuShell::StartTeamTour() {
    auto* golfer = dynamic_cast<CareerPlayer*>(m_Golfer.GetPlayer());
    // The refusal comes before the saved-event question, so a golfer who may not play this mode is
    // never asked about a save.
    if (!golfer || RefusedForLessonsOrTeamTour(golfer))
        return false;
    const SavedEvent saved = ResumeSavedEvent(HasMidRoundTeamTourSave(), &CMainMenuShell::AbandonMidRoundTeamTour,
                                              &CMainMenuShell::LoadMidRoundTeamTour);
    if (saved == SavedEvent::Stopped)
        return false;
    if (saved == SavedEvent::None) {
        TeamTourCommand tour(0);
        tour.RemoveAll();
        std::string path;
        golfer->GetCareerTeamTourFilePath(path);
        tour.LoadFromFile(path.c_str());
        const bool seen = tour.CareerStarted() || golfer->ViewedTTWelcome() || NewbieShell::IsGuideActive();
        SetExitCode(seen ? Screen_TeamMode1 : Screen_Movie1289);
    }
    RestoreMotionFrequency();
    return CFwdBkScreen::OnAccept();
}

bool CMainMenuShell::StartLessons() {
    auto* golfer = dynamic_cast<CareerPlayer*>(m_Golfer.GetPlayer());
    if (!golfer || RefusedForLessonsOrTeamTour(golfer))
        return false;
    RestoreMotionFrequency();
    return AcceptWith(Screen_Lessons);
}

bool CMainMenuShell::StartLessonGame() {
    auto* golfer = dynamic_cast<CareerPlayer*>(m_Golfer.GetPlayer());
    CGameSettings* settings = CurrentGameSettings();
    if (!golfer || !settings)
        return false;
    settings->GimmieDistance(0);
    settings->TypeOfPlay(TypeOfPlay_ShotLesson);
    settings->GameType(PlayGolf_ShotLesson);
    settings->SetPinPlacementDifficulty(Pin_Easy);
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(18);
    // The lesson type has to be set before LaunchLessonGame, which reads it from the settings to
    // choose the course. A golfer with control method 4096, for example, gets lesson 24.
    settings->CareerLessonType(static_cast<LESSONTYPE>(GuideLessonForControlMethod(golfer->GetControlMethod(false))));
    settings->UserMode(static_cast<USERMODE>(1));
    // The empty third argument is the fee, so this lesson costs nothing. When the course is not
    // installed the menu stays open, with the settings above already changed.
    if (!LaunchLessonGame(*settings, Tee_2, {}))
        return false;
    return AcceptWith(Screen_Pairings);
}

bool CMainMenuShell::OpenProfilePopup() {
    // Page 2 hides the sub-page buttons, which FadeMainButtons does not reach. The slide and the
    // fade are undone in OnMessage when the profile changes.
    ShowPage(2);
    AddChild(new CProfilePopup(this));
    SlideInfoPanelOut();
    FadeMainButtons(true);
    return true;
}

bool CMainMenuShell::ReloadPlayers() {
    if (CGameSettings* settings = CurrentGameSettings()) {
        // Both lists are emptied before the load, so that no player of the former profile stays
        // among the available or selected ones.
        settings->FlushAvailablePlayers();
        settings->FlushSelectedPlayers();
        settings->LoadAvailablePlayers();
        settings->SaveDefaultSettings();
    }
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    m_ProfileName = profile;

    auto* wait = new PleaseWaitShell(this, Text_Reloading);
    AddChild(wait);
    CAnimationCommand animations;
    // Steps the animations once while the wait box is up, before the golfer is loaded on this same
    // thread.
    animations.UpdateAnimations();

    m_Golfer.InitFEGolfer();
    ShowFrontEndGolfer();
    // Closes the wait box, which nothing else here would do once the golfer is on show.
    wait->OnCancel();
    return true;
}
