// The application core's rows of the screen factory: every screen id, what it does, and the
// screen (with its arguments) it asks the subsystems for. Rows whose work belongs to parts of
// the core that do not exist yet have no work here yet and only log their id; the round
// replaces the rows that call the session's hooks (129, 136).
#include <initializer_list>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "app/NewspaperStories.h"
#include "app/ReplaySaves.h"
#include "app/ScreenFactory.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/LoadStatus.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Input.h"
#include "shell/AnimationShell.h"
#include "shell/ShellCallScope.h"

namespace {

using Row = CScreenFactory::RowBuilder;

// Display modes the rows switch to.
// What the menu row reports to the load box it was handed.
constexpr float MainMenuProgress = 0.99f;
constexpr int MainMenuProgressLine = 2294;
// The render-settings test's pre-game check and the network session's state that rows queue.
constexpr int RenderSettings_PreGameTest = 101;
constexpr int NetworkSession_State405 = 405;
// Texts the skills detail and text display screens show.
constexpr DWORD Text_SkillName = 25130;
// Each text id is its base plus the skill number. The bases lie 20 apart, so skills 0 to 19 keep
// their names clear of the descriptions; skill 20 would take the first description as its name.
constexpr DWORD Text_SkillDescription = 25150;


CScreenFactory& Factory() {
    return GetScreenFactory();
}

// Builds the screen at once instead of queueing its id. The result can be null, so callers that go
// on to use the screen check it first.
CShell* Make(CAppShell& root, int id, std::initializer_list<int> values = {}, int variant = 0) {
    CScreenArgs args;
    args.Values = values;
    return Factory().MakeScreen(root, id, args, variant);
}

// A row that only shows its screen class, with these arguments.
Row Shows(int id, std::initializer_list<int> values = {}) {
    // The list's backing array is gone once the row has been registered, long before the row runs.
    // The vector keeps the values alive inside the lambda.
    const std::vector<int> kept(values);
    return [id, kept](CAppShell& root) -> CShell* {
        CScreenArgs args;
        args.Values = kept;
        return Factory().MakeScreen(root, id, args);
    };
}

Row Movie(int id, int movieTextId, int nextScreenId, int resumeMusic = MovieMusic_Unchanged) {
    return [=](CAppShell& root) { return Factory().MakeMovie(root, id, movieTextId, nextScreenId, resumeMusic); };
}

// A row that shows nothing itself. The null return leaves the root without a child to add on this
// pass, and the queued id is taken up by a later one.
Row Queues(int next) {
    return [next](CAppShell& root) -> CShell* {
        root.AddState(next);
        return nullptr;
    };
}

// The packet is null, so the delivery has nothing to free. Without a running session the message
// goes nowhere and the row has no effect.
Row SendsToSession(int code, bool flag) {
    return [code, flag](CAppShell& root) -> CShell* {
        root.SendSessionMessage(code, nullptr, flag);
        return nullptr;
    };
}

Row LoadsSavedGame(int origin) {
    return [origin](CAppShell& root) -> CShell* {
        root.SetLoadOrigin(origin);
        CGameSettings* settings = CurrentGameSettings();
        // Taken before the load, because a failed load clears both the just-loaded mark and the
        // return flag, then queues the main menu. Setting the flag afterwards would undo that.
        root.SetReturnAfterLoadedGame(settings && settings->IsGameJustLoaded());
        root.LoadSavedGame();
        return nullptr;
    };
}

// Ends the round, enters the front end and builds the menu, with the loading box kept up in
// between where there is one. The box belongs to this function once EndSession has handed it over,
// so each way out has to delete it.
CShell* MainMenu(CAppShell& root) {
    LoadStatus* box = nullptr;
    // The box is set only if a session was running and the program was not paused. Otherwise it
    // stays null, and the steps below that depend on it are skipped.
    root.EndSession(&box);
    // Given a box, EnterFrontEnd leaves the display mode alone so that the loading picture can
    // stay; the mode is then set at the end of this function. Without one it sets the mode itself
    // when it really enters the front end.
    root.EnterFrontEnd(box);
    // A resume queued earlier still starts: the menu waits for the round's end.
    if (root.FindState(Screen_ResumeRound, false) != -1) {
        delete box;
        return nullptr;
    }
    if (CGameSettings* settings = CurrentGameSettings()) {
        // The three network types do not outlive their round: they fall back to local play, while
        // other types are left as they are.
        const PLAYGOLFTYPE type = settings->GameType();
        if (type == PlayGolf_Internet || type == PlayGolf_LAN || type == PlayGolf_DirectIP)
            settings->GameType(PlayGolf_Local);
    }
    // The pre-cache was started by the legal page's row and would otherwise go on as a child of
    // the root. The call does nothing if none is running.
    root.RemoveImagePreCache();
    if (box)
        box->Update(MainMenuProgress, ".\\AppShell", MainMenuProgressLine);
    CShell* menu = Make(root, Screen_MainMenu);
    if (box) {
        // EndSession has already put the old cursor back, so the wait cursor is raised again while
        // the box is taken down.
        const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        delete box;
        SetCursor(previous);
        // Makes up for the mode change that EnterFrontEnd skipped because of the box. It comes
        // after the box is deleted, so the loading picture is gone before the mode changes.
        root.SetDisplayMode(CAppShell::DisplayMode_FrontEnd, 0, false, true);
    }
    // The pre-game render test starts once the menu is up.
    if (menu)
        root.AddState(Screen_RenderCheck);
    return menu;
}

CShell* WhosPlaying(CAppShell& root) {
    CGameSettings* settings = CurrentGameSettings();
    // Missing settings count as a local game and give variant 0.
    return Make(root, Screen_WhosPlaying, {}, settings && settings->IsRemoteGame() ? 1 : 0);
}

CShell* Pairings(CAppShell& root) {
    // The way back from a finished round wins over the pairings.
    if (root.FindState(Screen_RoundFinished, false) != -1)
        return nullptr;
    // Further requests for the pairings may still be queued. Dropping them keeps this screen from
    // being built again right after it.
    root.DropQueuedStates(Screen_Pairings);
    // Lets go of the front-end golfer, flushes the available players and stops the music. It does
    // nothing if the front end was already left, so coming here between rounds is harmless.
    root.LeaveFrontEnd();
    return Make(root, Screen_Pairings);
}

// Serves both save rows. The id is captured because each row must ask the factory for its own
// screen. Remote, career, season and replayed games get no save screen, and neither does a call
// without settings; the row then returns null.
Row SaveGame(int id) {
    return [id](CAppShell& root) -> CShell* {
        CGameSettings* settings = CurrentGameSettings();
        if (!settings || settings->IsRemoteGame() || settings->IsCareerGameType() || settings->IsSeasonGame() ||
            settings->IsLoadedReplay())
            return nullptr;
        return Make(root, id);
    };
}

CShell* Options(CAppShell& root) {
    CShell* options = Make(root, Screen_Options, {root.IsInFrontEnd() ? 1 : 0});
    // Opened from the front end, the options lead back to the main menu. During a round the exit
    // code is left as the shell set it.
    if (options && root.IsInFrontEnd())
        options->SetExitCode(Screen_MainMenu);
    return options;
}

bool IsSkillsCompetition() {
    CGameSettings* settings = CurrentGameSettings();
    return settings && settings->TypeOfPlay() == TypeOfPlay_SkillsCompetition;
}

// A skills competition takes its screen straight from the factory, while other games leave the
// choice to the root.
CShell* HoleScore(CAppShell& root) {
    if (IsSkillsCompetition())
        return Make(root, Screen_HoleScore, {0});
    return root.CreateHoleScoreShell(true);
}

CShell* Legal(CAppShell& root) {
    // The pre-cache runs as another child of the root beside the legal page. Starting it removes
    // an earlier one first, so showing this page twice does not leave two running.
    root.StartImagePreCache();
    return Make(root, Screen_Legal);
}

CShell* CourseSettings(CAppShell& root) {
    CGameSettings* settings = CurrentGameSettings();
    if (settings && settings->IsSeasonGame()) {
        // A season game has its course: the root goes on as if the settings were made.
        MessageInput done;
        done.Code = GM_COURSESETTINGSDONE;
        CShellCallScope scope;
        // The root's handler for this code queues Screen_Pairings when the game is not remote, so
        // a season game moves on to the pairings without a settings page. Null is returned because
        // the next screen comes from that queue.
        root.OnMessage(&done);
        return nullptr;
    }
    return Make(root, Screen_CourseSettings);
}

CShell* OnlinePlay(CAppShell& root) {
    // Without the online pages the player stays where he was: the display mode and the golfer
    // lists are theirs, and the screens that follow are laid out for the front end's mode.
    if (!Factory().HasScreen(Screen_OnlinePlay))
        return Make(root, Screen_OnlinePlay);
    PlayerCommand golfer;
    // The selection list has to take the front-end golfer before the clean-up lets go of it. In
    // the other order there would be no golfer left to add.
    golfer.AddFEGolferToSelList(true);
    golfer.CleanupFEGolfer();
    root.SetDisplayMode(CAppShell::DisplayMode_Online, 0, false, true);
    return Make(root, Screen_OnlinePlay);
}

// The speed test replays the benchmark game we ship, as a ".bench" on the command line does; when
// it cannot, the program starts as usual.
CShell* SpeedTest(CAppShell& root) {
    // The file name is joined on without a separator, so the folder text must end in a backslash,
    // as it must where the root builds the path of its ini file.
    char folder[MAX_PATH] = {};
    GetInstallDir(folder);
    if (root.StartBenchmark(std::string(folder) + "Benchmarks\\speedtest.bench"))
        return nullptr;
    // With no box to keep up, EnterFrontEnd sets the display mode itself. The intro movie queued
    // next leads on to the legal page and so into the usual start.
    root.EnterFrontEnd(nullptr);
    root.AddState(Screen_IntroMovie);
    return nullptr;
}

// Makes the freeze and resume rows from one body. The shell is fetched when the row runs, because
// ending a session replaces it and a stored pointer would dangle.
Row Animation(bool animate) {
    return [animate](CAppShell& root) -> CShell* {
        if (AnimationShell* animation = root.GetAnimationShell()) {
            if (animate)
                animation->StartAnimating();
            else
                animation->StopAnimating();
        }
        return nullptr;
    };
}

CShell* RenderCheck(CAppShell& root) {
    // There may be no test shell: it is left out at start-up when "DisableHST" is set, and the
    // factory may make none. The row then does nothing.
    if (CShell* test = root.GetRenderSettingsShell())
        test->AddState(RenderSettings_PreGameTest);
    return nullptr;
}

CShell* SessionState405(CAppShell& root) {
    // The state goes into the session shell's own queue, not the root's. Without a session there
    // is nothing to queue it on.
    if (CShell* session = root.GetSessionShell())
        session->AddState(NetworkSession_State405);
    return nullptr;
}

// Goes the same way out as the main menu but keeps no loading box: passing null makes EndSession
// delete its box itself, and EnterFrontEnd then sets the display mode at once. The steps run in
// this order so that the exit page is built on a root already cleared of the round.
CShell* DemoExit(CAppShell& root) {
    CSoundCommand sound;
    sound.FlushAllSounds();
    if (CMainFrame* frame = root.GetMainFrame())
        frame->SetTopMost();
    root.EndSession(nullptr);
    root.EnterFrontEnd(nullptr);
    root.RemoveImagePreCache();
    return Make(root, Screen_DemoExit);
}

CShell* ResultsBoard(CAppShell& root) {
    CGameSettings* settings = CurrentGameSettings();
    // Practice is tested first, so a practice game gets variant 1 even if its type of play is a
    // skills competition. What is left after both tests goes to the root's own board.
    if (settings && settings->IsPracticeGame())
        return Make(root, Screen_ResultsBoard, {}, 1);
    if (IsSkillsCompetition())
        return Make(root, Screen_ResultsBoard, {0}, 2);
    return root.CreateResultsBoard();
}

// Switches to the mode and depth in the render settings before the session starts, so the session
// is set up on the display it will use. Without render settings the current mode stays. The
// pairings are queued last, and their row then leaves the front end.
CShell* StartRound(CAppShell& root) {
    CSystemCommand system;
    if (CRenderSettings* render = system.GetRenderSettings())
        root.SetDisplayMode(static_cast<int>(render->VideoMode()), static_cast<int>(render->BitDepth()), false, false);
    root.StartSession();
    root.AddState(Screen_Pairings);
    return nullptr;
}

CShell* NextRound(CAppShell& root) {
    CGameSettings* settings = CurrentGameSettings();
    if (!settings)
        return nullptr;
    // Pins are moved before the restart, so the new round begins with the new placements. A remote
    // game keeps the ones it has.
    if (!settings->IsRemoteGame())
        settings->RandomizePinPlacements();
    // Restarts for values up to 2: with 2 another round begins, with 3 the row ends here and
    // queues nothing.
    if (settings->Holes72() < 3)
        root.RestartRound(false);
    return nullptr;
}

// Turns a root method without arguments into a row. The row itself always returns null, so a
// method that wants a screen shown has to add or queue it on its own.
Row Does(void (CAppShell::*work)()) {
    return [work](CAppShell& root) -> CShell* {
        (root.*work)();
        return nullptr;
    };
}

// The flag tells a resumed round from a fresh one; the resume and begin rows differ in nothing
// else.
Row Restarts(bool resume) {
    return [resume](CAppShell& root) -> CShell* {
        root.RestartRound(resume);
        return nullptr;
    };
}

CShell* NetworkConnect(CAppShell& root) {
    CGameSettings* settings = CurrentGameSettings();
    return Make(root, Screen_NetworkConnect, {}, settings && settings->IsInternetGame() ? 1 : 0);
}

CShell* EndSessionToPairings(CAppShell& root) {
    root.EndSession(nullptr);
    // Queued instead of built here, so the pairings row still makes its own checks, such as giving
    // way to a finished round.
    root.AddState(Screen_Pairings);
    return nullptr;
}

CShell* SkillsDetail(CAppShell& root) {
    CGameCommand game;
    const int skill = static_cast<int>(game.GetSkillType());
    CScreenArgs args;
    // Both strings must exist before GetString writes into them. Index 0 is the name and 1 the
    // description, the order the detail shell reads them in.
    args.Texts.resize(2);
    // For skill 3 this reads text 25133, and the next line reads 25153.
    GetString(Text_SkillName + static_cast<DWORD>(skill), args.Texts[0]);
    GetString(Text_SkillDescription + static_cast<DWORD>(skill), args.Texts[1]);
    return Factory().MakeScreen(root, Screen_SkillsDetail, args);
}

// Sets the front end's mode and reloads the settings even when the root is already in the front
// end, where EnterFrontEnd would return early and leave them as they were.
CShell* FrontEndDefaults(CAppShell& root) {
    root.SetDisplayMode(CAppShell::DisplayMode_FrontEnd, 0, false, true);
    if (CGameSettings* settings = CurrentGameSettings()) {
        settings->LoadDefaultSettings();
        settings->LoadAvailablePlayers();
    }
    PlayerCommand golfer;
    // The main menu shows this golfer, so it is made before the menu's row gets its turn.
    golfer.InitFEGolfer();
    root.AddState(Screen_MainMenu);
    return nullptr;
}

} // namespace

// Screen arguments, as each screen class takes them after its owner (the root):
//   118 OptionShell: {front-end flag}; 119 and 182 (variant 2) CSkillsDisplayShell: {0};
//   121 and 177 CRecordBookShell: {return screen, tab}; 190 ZORTourShell: {8};
//   194 and 195 LoungeShell: {0 or 1}; 197 CSkillsDetailShell: Texts {name, description};
//   198 TextDisplayShell: {three text ids}; 214 to 216 CreatePlayerShell: {mode};
//   245 ShotRiskTipShell: {text id}; 247 and 256 TeamModeShell: {mode};
//   249 to 251, 254 and 255 CTeamFaceShell: {mode, entrance-fee check (1 on, 0 off)}.
// Variants: 106 (1) NetworkGolferSetupScreen for a remote game; 182 (1) HoleLoadWaitShell for a
// practice game; 185 (1) ConnectionStatusShell for an internet game, (0) WaitToEnterLobbyShell.
// 165 CaddieBookShell sets its game to the focus game of the session's level itself.
void AddAppScreens(CScreenFactory& factory) {
    // Forwards to AddRow so that the flag can be left out below. It holds the factory by
    // reference, which is fine because it is used only during this call.
    auto row = [&factory](int id, const char* name, const Row& build, bool dropsRepeats = false) {
        factory.AddRow(id, name, build, dropsRepeats);
    };
    // Work that belongs to a part of the core that does not exist yet.
    const Row notYet;

    row(Screen_Exit, "Screen_Exit", [](CAppShell&) -> CShell* { return nullptr; });
    // With no music argument given, the movie leaves the music setting at MovieMusic_Unchanged.
    // Both intro movies lead on to the legal page.
    row(Screen_IntroMovie, "Screen_IntroMovie", Movie(Screen_IntroMovie, 1274, Screen_Legal));
    row(Screen_MainMenu, "Screen_MainMenu", MainMenu);
    row(Screen_RoundFinished, "Screen_RoundFinished", Does(&CAppShell::RoundFinished));
    row(Screen_WhosPlaying, "Screen_WhosPlaying", WhosPlaying);
    row(Screen_Pairings, "Screen_Pairings", Pairings);
    row(Screen_LoadGameFromRecordBook, "Screen_LoadGameFromRecordBook", LoadsSavedGame(LoadOrigin_RecordBook));
    row(Screen_SaveGame, "Screen_SaveGame", SaveGame(Screen_SaveGame));
    row(Screen_SaveGame2, "Screen_SaveGame2", SaveGame(Screen_SaveGame2));
    row(Screen_BackToMainMenu, "Screen_BackToMainMenu", Queues(Screen_MainMenu));
    row(Screen_Options, "Screen_Options", Options);
    row(Screen_HoleScore, "Screen_HoleScore", HoleScore, true);
    row(Screen_ReturnFromLoadedGame, "Screen_ReturnFromLoadedGame",
        [](CAppShell& root) { return root.ReturnFromLoadedGame(); });
    row(Screen_RecordBook, "Screen_RecordBook", Shows(Screen_RecordBook, {Screen_MainMenu, RecordBookTab_TrophyBalls}), true);
    // The alias rows build nothing, so the root remembers Screen_GameSetup itself, not an alias,
    // as the screen to return to.
    row(Screen_GameSetupAlias1, "Screen_GameSetupAlias1", Queues(Screen_GameSetup));
    row(Screen_GameSetupAlias2, "Screen_GameSetupAlias2", Queues(Screen_GameSetup));
    row(Screen_SessionMsg1049, "Screen_SessionMsg1049", SendsToSession(GM_SESSION1049, false));
    row(Screen_SessionMsg1050, "Screen_SessionMsg1050", SendsToSession(GM_SESSION1050, false));
    row(Screen_SessionHook, "Screen_SessionHook", notYet);
    row(Screen_ResumeRound, "Screen_ResumeRound", Restarts(true));
    row(Screen_BeginRound, "Screen_BeginRound", Restarts(false));
    row(Screen_EndOfGame, "Screen_EndOfGame", Does(&CAppShell::OnEndOfGame));
    row(Screen_StartRound, "Screen_StartRound", StartRound);
    row(Screen_StartSession, "Screen_StartSession", Does(&CAppShell::StartSession));
    row(Screen_RestartAfterSession, "Screen_RestartAfterSession", notYet);
    row(Screen_SaveShot, "Screen_SaveShot", Shows(Screen_SaveShot));
    row(Screen_NextRound, "Screen_NextRound", NextRound);
    row(Screen_LoadGameFromTour, "Screen_LoadGameFromTour", LoadsSavedGame(LoadOrigin_Tour));
    row(Screen_LoadGameFromLounge, "Screen_LoadGameFromLounge", LoadsSavedGame(LoadOrigin_Lounge));
    row(Screen_CareerNewspaper, "Screen_CareerNewspaper", CareerRankingStory);
    row(Screen_TeamTourEventMovie, "Screen_TeamTourEventMovie", TeamTourEventResult);
    row(Screen_CareerEventResult, "Screen_CareerEventResult", CareerEventResult);
    row(Screen_SessionMsg1079, "Screen_SessionMsg1079", SendsToSession(GM_SESSION1079, true));
    row(Screen_Title, "Screen_Title", Shows(Screen_Title));
    row(Screen_Legal, "Screen_Legal", Legal);
    row(Screen_CourseSettings, "Screen_CourseSettings", CourseSettings);
    row(Screen_GameSetup, "Screen_GameSetup", Shows(Screen_GameSetup));
    row(Screen_OnlinePlay, "Screen_OnlinePlay", OnlinePlay);
    row(Screen_SpeedTest, "Screen_SpeedTest", SpeedTest);
    row(Screen_InsideQv, "Screen_InsideQv", Shows(Screen_InsideQv));
    row(Screen_WaitForGameSetup, "Screen_WaitForGameSetup", Shows(Screen_WaitForGameSetup));
    row(Screen_WaitForCourseSetup, "Screen_WaitForCourseSetup", Shows(Screen_WaitForCourseSetup));
    // The two replay rows differ only in the number they hand to SaveQuickReplay.
    row(Screen_SaveReplay, "Screen_SaveReplay", [](CAppShell& root) { return SaveQuickReplay(root, 26544); });
    row(Screen_SaveReplay2, "Screen_SaveReplay2", [](CAppShell& root) { return SaveQuickReplay(root, 26545); });
    row(Screen_LeaderBoard, "Screen_LeaderBoard", [](CAppShell& root) { return root.ShowLeaderBoard(); });
    row(Screen_CaddieBook, "Screen_CaddieBook", Shows(Screen_CaddieBook));
    row(Screen_CameraEdit, "Screen_CameraEdit", Shows(Screen_CameraEdit));
    row(Screen_FreezeAnimations, "Screen_FreezeAnimations", Animation(false));
    row(Screen_ResumeAnimations, "Screen_ResumeAnimations", Animation(true));
    row(Screen_IntroMovie2, "Screen_IntroMovie2", Movie(Screen_IntroMovie2, 1275, Screen_Legal));
    row(Screen_Credits, "Screen_Credits", Shows(Screen_Credits));

    row(Screen_RenderCheck, "Screen_RenderCheck", RenderCheck);
    row(Screen_CreateGame, "Screen_CreateGame", Shows(Screen_CreateGame));
    row(Screen_SessionState405, "Screen_SessionState405", SessionState405);
    // Opens the same book as Screen_RecordBook but on another tab, and leads back to the golfer
    // choice instead of the main menu.
    row(Screen_RecordBookFromMenu, "Screen_RecordBookFromMenu",
        Shows(Screen_RecordBookFromMenu, {Screen_WhosPlaying, RecordBookTab_Overall}), true);
    row(Screen_DemoExit, "Screen_DemoExit", DemoExit);
    row(Screen_ResultsBoard, "Screen_ResultsBoard", ResultsBoard, true);
    row(Screen_DemoRound, "Screen_DemoRound", Does(&CAppShell::StartDemoRound));
    row(Screen_NetworkConnect, "Screen_NetworkConnect", NetworkConnect);
    row(Screen_Chat, "Screen_Chat", Shows(Screen_Chat));
    row(Screen_AIChallenge, "Screen_AIChallenge", Shows(Screen_AIChallenge));
    row(Screen_EndSessionToPairings, "Screen_EndSessionToPairings", EndSessionToPairings);
    row(Screen_ZORTour, "Screen_ZORTour", Shows(Screen_ZORTour, {8}));
    row(Screen_SaveRestore, "Screen_SaveRestore", SaveAutomaticReplay);
    row(Screen_Lessons, "Screen_Lessons", Shows(Screen_Lessons));
    row(Screen_Lounge, "Screen_Lounge", Shows(Screen_Lounge, {0}));
    row(Screen_Lounge2, "Screen_Lounge2", Shows(Screen_Lounge2, {1}));
    row(Screen_Login, "Screen_Login", Shows(Screen_Login));
    row(Screen_SkillsDetail, "Screen_SkillsDetail", SkillsDetail, true);
    row(Screen_TextDisplay, "Screen_TextDisplay", Shows(Screen_TextDisplay, {25219, 25400, 25445}), true);
    row(Screen_Movie1286, "Screen_Movie1286", Movie(Screen_Movie1286, 1286, Screen_CrossSell, 1));
    row(Screen_Movie1287, "Screen_Movie1287", Movie(Screen_Movie1287, 1287, Screen_CrossSell, 1));
    row(Screen_Movie1285, "Screen_Movie1285", Movie(Screen_Movie1285, 1285, Screen_CrossSell, 1));
    row(Screen_Movie1284, "Screen_Movie1284", Movie(Screen_Movie1284, 1284, Screen_CrossSell, 1));
    row(Screen_CrossSell, "Screen_CrossSell", Shows(Screen_CrossSell));
    row(Screen_CreatePlayer2, "Screen_CreatePlayer2", Shows(Screen_CreatePlayer2, {2}));
    row(Screen_CreatePlayer0, "Screen_CreatePlayer0", Shows(Screen_CreatePlayer0, {0}));
    row(Screen_CreatePlayer1, "Screen_CreatePlayer1", Shows(Screen_CreatePlayer1, {1}));
    row(Screen_HoleLoadWait, "Screen_HoleLoadWait", Shows(Screen_HoleLoadWait));
    row(Screen_EndGameDisplay, "Screen_EndGameDisplay", [](CAppShell& root) { return root.ShowEndGameDisplay(); });
    row(Screen_FrontEndDefaults, "Screen_FrontEndDefaults", FrontEndDefaults);
    // These three lead to the pairings and pass 0 for the music, where the movies before
    // Screen_CrossSell pass 1.
    row(Screen_Movie1299, "Screen_Movie1299", Movie(Screen_Movie1299, 1299, Screen_Pairings, 0));
    row(Screen_Movie1291, "Screen_Movie1291", Movie(Screen_Movie1291, 1291, Screen_Pairings, 0));
    row(Screen_Movie1293, "Screen_Movie1293", Movie(Screen_Movie1293, 1293, Screen_Pairings, 0));
    row(Screen_Movie1297, "Screen_Movie1297", Movie(Screen_Movie1297, 1297, Screen_ZORTour, 1));
    row(Screen_Newspaper, "Screen_Newspaper", Shows(Screen_Newspaper));
    row(Screen_ShotRiskTip, "Screen_ShotRiskTip", Shows(Screen_ShotRiskTip, {25830}), true);
    row(Screen_TeamUI, "Screen_TeamUI", Shows(Screen_TeamUI));
    row(Screen_TeamMode1, "Screen_TeamMode1", Shows(Screen_TeamMode1, {1}));
    row(Screen_TeamTourMap, "Screen_TeamTourMap", Shows(Screen_TeamTourMap));
    row(Screen_TeamFace0, "Screen_TeamFace0", Shows(Screen_TeamFace0, {0, 1}));
    row(Screen_TeamFace1, "Screen_TeamFace1", Shows(Screen_TeamFace1, {1, 1}));
    row(Screen_TeamFace2, "Screen_TeamFace2", Shows(Screen_TeamFace2, {2, 1}));
    row(Screen_Movie1289, "Screen_Movie1289", Movie(Screen_Movie1289, 1289, Screen_TeamMode1, 1));
    row(Screen_TeamTourNewspaper, "Screen_TeamTourNewspaper", TeamTourNewspaperStory);
    row(Screen_TeamFace3, "Screen_TeamFace3", Shows(Screen_TeamFace3, {3, 1}));
    // The same page and mode as Screen_TeamFace0 with the entrance-fee check off. It needs an id
    // of its own because a row's arguments are fixed when it is added.
    row(Screen_TeamFace0NoFlag, "Screen_TeamFace0NoFlag", Shows(Screen_TeamFace0NoFlag, {0, 0}));
    row(Screen_TeamMode0, "Screen_TeamMode0", Shows(Screen_TeamMode0, {0}));
}
