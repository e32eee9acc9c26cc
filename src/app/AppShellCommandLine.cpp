// The root's command line: the first screen, the offer to resume a backed-up game, and the
// course files a resumed game needs.
#include <cstring>
#include <string>

#include "app/AppShell.h"
#include "app/GolfApp.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CompositeCourseSettings.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/TBFile.h"
#include "interfaces/UtilFunctions.h"

namespace {

constexpr DWORD Text_ResumeBackup = 24127;
constexpr DWORD Text_CourseFilesMissing = 23107;
constexpr DWORD Title_Application = 24000;
constexpr DWORD Text_QuickStartWithoutGolfer = 47012;
// The Windows Retry/Cancel box.
constexpr DWORD MessageBoxStyle_RetryCancel = 5;

bool Contains(const std::string& line, const char* text) {
    return line.find(text) != std::string::npos;
}

bool HasSelectedGolfer(CGameSettings& settings) {
    const PlayerReferenceArray* selected = settings.GetSelectedPlayers();
    return selected && !selected->empty();
}

// The quick round's course: the settings' own when it is installed, else the first course the
// course page would list (a first run's built-in settings name none).
void ChooseInstalledCourse(CGameSettings& settings) {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourseManager* manager = kernel ? kernel->CourseManager() : nullptr;
    if (!manager || CAppShell::CheckCourseFilesExist(manager->GetCourseInfo(settings.CourseGuid())))
        return;
    manager->FindAllCourses(false, true);
    for (CourseInfoC* course : manager->GetCourseInfoList()) {
        if (course && !course->IsCompositeCourse() && CAppShell::CheckCourseFilesExist(course)) {
            settings.CourseGuid(course->GetGuid());
            return;
        }
    }
}

// The game is to be played from where the settings now stand.
void MarkLoaded(CGameSettings& settings) {
    settings.SetLoadedGame(true);
    settings.SetGameJustLoaded(true);
    ScriptCommand script;
    script.LoadFromFile("music", "music");
}

// Plays the interrupted event of a tour to its end. A tour file that does not load is left
// alone: saving the empty career over it would erase the player's tour.
void FinishInterruptedEvent(CareerCommand& tour, const char* tourName) {
    tour.RemoveAll();
    if (!tourName || !*tourName || !tour.LoadFromFile(tourName)) {
        TypedDebugStrings::GetInstance()->Log(0, "CAppShell::ParseCommandLine: the tour \"%s\" did not load\n",
                                              tourName ? tourName : "");
        return;
    }
    tour.EventSimulateInProgress();
    tour.SaveToFile();
}

void FinishDeclinedTour(CGameSettings& settings) {
    if (settings.UserMode() == UserMode_Career) {
        TourneyCommand tour;
        FinishInterruptedEvent(tour, settings.TourName());
    } else if (settings.UserMode() == UserMode_TeamTour) {
        TeamTourCommand tour;
        FinishInterruptedEvent(tour, settings.TourName());
    }
}

// A close signal came while a question of the start was open: the question has no answer. The
// backup stays as it is (the next start asks again) and nothing else is started.
bool ClosingBySignal() {
    BareBonesApp* app = GetApp();
    if (!app || !app->IsSignalQuitPending())
        return false;
    TypedDebugStrings::GetInstance()->Log(0, "CAppShell::ParseCommandLine: closed by a signal; the round's backup is kept\n");
    return true;
}

bool IsResumableType(const CGameSettings& settings) {
    // Internet, LAN and direct-IP games cannot be taken up alone, nor can a skills competition.
    switch (settings.GameType()) {
    case PlayGolf_Internet:
    case PlayGolf_LAN:
    case PlayGolf_LANClient:
    case PlayGolf_DirectIP:
        return false;
    default:
        return settings.TypeOfPlay() != TypeOfPlay_SkillsCompetition;
    }
}

// Whether a saved game or replay file reads as one, without touching the game settings.
bool SavedGameReads(const std::string& file) {
    CGameSettings trial;
    return trial.LoadFromFile(file.c_str(), true);
}

} // namespace

bool CAppShell::CheckCourseFilesExist(CourseInfoC* course) {
    if (!course)
        return false;
    if (!course->IsCompositeCourse())
        return TBFile::Exist(course->GetFileName());
    TBFile file(course->GetFileName(), "rb");
    if (!file.IsOpen())
        return false;
    CompositeCourseSettings composite;
    if (!composite.Serialize(file, true))
        return false;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
    if (!courses)
        return false;
    for (int hole = 0; hole < CompositeCourseSettings::NumHoles; ++hole) {
        CourseInfoC* holeCourse = courses->GetCourseInfo(composite.GetHoleSettings(hole));
        if (!holeCourse || !TBFile::Exist(holeCourse->GetFileName()))
            return false;
    }
    return true;
}

void CAppShell::SkipIntro() {
    AddState(Screen_MainMenu);
    EnterFrontEnd(nullptr);
    PlayerCommand golfer;
    golfer.InitFEGolfer();
}

bool CAppShell::StartBenchmark(const std::string& path) {
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!settings)
        return false;
    const bool loaded = settings->LoadBenchmarkFromFile(path.c_str());
    if (loaded && HasSelectedGolfer(*settings) && CheckCourseFilesExist(settings->GetCourseInfo())) {
        MarkLoaded(*settings);
        AddState(Screen_ResumeRound);
        SetDisplayAssertShouldShow(false);
        return true;
    }
    // Outside input that cannot be played: say so, and start as usual. A benchmark that
    // loaded but was refused must not leave its settings (and its speed test) behind.
    if (loaded) {
        settings->FlushSelectedPlayers();
        settings->LoadDefaultGameSettings();
    }
    CErrorCommand().LoadError(path.c_str());
    return false;
}

const char* CommandLineHelp() {
    return "usage: verdanix [OPTION | FILE]\n"
           "Starts the game: in a window when a display is set (DISPLAY or WAYLAND_DISPLAY), else\n"
           "headless (VERDANIX_BACKEND=headless or sdl chooses; headless, Ctrl+C ends it). A round a\n"
           "former run left unfinished is offered first. The command line chooses the first screen:\n"
           "  /QUICKSTART   a round with the default settings\n"
           "  /COLORMAP     the colour-map tool: writes each hole's map of its areas by lie\n"
           "  /ONLINE       the online pages\n"
           "  /NOINTRO      the main menu without the intro movie\n"
           "  /ASSERT       assertion boxes on\n"
           "  /NOASSERT     assertion boxes off\n"
           "  FILE.zsg      loads that saved game\n"
           "  FILE.rpl      loads that replay\n"
           "  FILE.bench    replays the benchmark game it holds\n"
           "  -startnet     an internet game (alone on the line)\n"
           "  -speedtest    measures every render settings level on the benchmark game shipped in the\n"
           "                install folder, writes the results in the user data folder and closes\n"
           "                (alone on the line)\n"
           "  -h, --help    says this and ends\n"
           "Without any, the intro movie and then the main menu. Exits with 0 after a normal close, 1\n"
           "when the start fails or no window can be opened.\n";
}

bool AsksForCommandLineHelp(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] && (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0))
            return true;
    return false;
}

void CAppShell::ParseCommandLine(const char* commandLine) {
    const std::string line = commandLine ? commandLine : "";
    CSystemCommand system;
    if (CMachineSettings* machine = system.GetMachineSettings())
        machine->LoadFromRegistry();
    CGameSettings* settings = system.GetGameSettings();
    CErrorCommand error;

    // A benchmark file replays its recorded game.
    if (settings && Contains(line, ".bench") && StartBenchmark(line))
        return;

    // A game interrupted by the end of the program can be taken up again.
    if (settings && settings->BackUpExists() && settings->LoadBackUp() && HasSelectedGolfer(*settings) &&
        IsResumableType(*settings)) {
        bool declined = false;
        const int answer = error.Show(Text_ResumeBackup, Title_Application, MessageBoxStyle_YesNo);
        if (ClosingBySignal())
            return;
        if (answer != MessageBoxResult_Yes) {
            declined = true;
        } else if (CourseInfoC* course = settings->GetCourseInfo()) {
            bool present = CheckCourseFilesExist(course);
            while (!present) {
                const int retry = error.Show(Text_CourseFilesMissing, Title_Application, MessageBoxStyle_RetryCancel);
                if (ClosingBySignal())
                    return;
                if (retry != MessageBoxResult_Retry)
                    break;
                present = CheckCourseFilesExist(course);
            }
            if (present) {
                MarkLoaded(*settings);
                AddState(Screen_ResumeRound);
                return;
            }
            declined = true;
        }
        if (declined)
            FinishDeclinedTour(*settings);
    }

    if (!line.empty()) {
        if (Contains(line, "/QUICKSTART")) {
            if (settings) {
                settings->LoadDefaultSettings();
                settings->LoadAvailablePlayers();
                settings->RemoveBackup();
                // The saved defaults name no golfer: the quick round is the profile golfer's.
                if (!HasSelectedGolfer(*settings)) {
                    PlayerCommand golfer;
                    if (golfer.InitFEGolfer())
                        golfer.AddFEGolferToSelList(true);
                    golfer.CleanupFEGolfer();
                }
                ChooseInstalledCourse(*settings);
                // A new game: the pairing step groups the golfers and watches theirs.
                settings->NewGame(true);
            }
            // A round without a golfer would play its holes with nobody on them.
            if (!settings || !HasSelectedGolfer(*settings)) {
                error.Show(Text_QuickStartWithoutGolfer, Title_Application, MessageBoxStyle_OK);
                SkipIntro();
                return;
            }
            AddState(Screen_StartRound);
            return;
        }
        if (Contains(line, "/COLORMAP")) {
            EnterFrontEnd(nullptr);
            if (settings) {
                settings->LoadDefaultSettings();
                settings->LoadAvailablePlayers();
                settings->RemoveBackup();
            }
            PlayerCommand golfer;
            golfer.InitFEGolfer();
            if (settings)
                settings->GameType(PlayGolf_ColorMap);
            AddState(Screen_CourseSettings);
            return;
        }
        if (Contains(line, "/ONLINE")) {
            AddState(Screen_OnlinePlay);
            EnterFrontEnd(nullptr);
            PlayerCommand golfer;
            golfer.InitFEGolfer();
            return;
        }
        // "/NOASSERT" holds "/ASSERT" too: both match, and the later one wins.
        if (Contains(line, "/ASSERT"))
            SetDisplayAssertShouldShow(true);
        if (Contains(line, "/NOASSERT"))
            SetDisplayAssertShouldShow(false);
        if (Contains(line, "/NOINTRO")) {
            SkipIntro();
            return;
        }
        if (Contains(line, ".zsg") || Contains(line, ".rpl")) {
            // The whole line names the file. One that does not read is refused here, before
            // anything of the running game is given up for it.
            if (settings && SavedGameReads(line)) {
                settings->SaveFile(line.c_str());
                AddState(Screen_LoadGameFromRecordBook);
                return;
            }
            error.LoadError(line.c_str());
        } else if (line == "-startnet") {
            if (settings) {
                settings->LoadDefaultSettings();
                settings->GameType(PlayGolf_Internet);
            }
            AddState(Screen_StartRound);
            return;
        } else if (line == "-speedtest") {
            AddState(Screen_SpeedTest);
            return;
        }
    }

    EnterFrontEnd(nullptr);
    AddState(Screen_IntroMovie);
}
