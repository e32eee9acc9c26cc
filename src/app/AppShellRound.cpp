// The root's share of a round: building the session for the game type, restarting the round in
// it, the end of the game and its display, the score and leader boards, and the ways back to
// the front end after a round or a loaded game. The root names no round or results class: the
// session comes from the maker of its kind, every board and end-of-round screen from the screen
// factory by id and variant (arguments in AppShell.h).
#include <cstring>
#include <string>

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "app/ScreenFactory.h"
#include "app/UserData.h"
#include "interfaces/AnimationManager.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/LoadStatus.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Strings.h"
#include "shell/AnimationShell.h"
#include "shell/ShellCallScope.h"

namespace {

constexpr int DisplayMode_RoundFrontEnd = 3;
constexpr int BoardAutoCloseSeconds = 10;

CGameSettings* RoundGameSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

boost::function<bool()>& GuideActiveQuery() {
    static boost::function<bool()> query;
    return query;
}

boost::function<void()>& GolferPortraitRenderer() {
    static boost::function<void()> render;
    return render;
}

// The golfers a demo round is played by: the first leads the selection, the other ends it.
constexpr const char* DemoFeaturedGolfers[] = {FeaturedGolferName, "Orla Benwick"};

// The session kind a game type asks for.
int SessionKindFor(PLAYGOLFTYPE type) {
    switch (type) {
    case PlayGolf_Internet: return SessionKind_Internet;
    case PlayGolf_LAN:
    case PlayGolf_LANClient: return SessionKind_LAN;
    case PlayGolf_DirectIP: return SessionKind_DirectIP;
    default: return SessionKind_Local;
    }
}

CShell* MakeBoard(CAppShell& root, int id, std::initializer_list<int> values, int variant) {
    CScreenArgs args;
    args.Values = values;
    return GetScreenFactory().MakeScreen(root, id, args, variant);
}

// Whether the round's rules of the tournament's event and round make it a cup round; the
// career command is left on the event.
bool SelectTournamentEvent(const CGameSettings& settings, CareerCommand& career) {
    TeamTourCommand tour(0);
    tour.SelectEvent(settings.TournamentEvent());
    tour.SelectRound(tour.EventRoundReference(settings.TournamentRound()));
    career.SelectEvent(settings.TournamentEvent());
    const int rules = static_cast<int>(tour.RoundRulesTypeOfPlay());
    return rules == 2 || rules == 10 || rules == 11 || rules == 12;
}

// A tour file named by the game settings (a saved game or a host may have written it) is read
// only below the careers folder: a relative name ("Tour", or a career golfer's own
// "Players\<name>\ZOR") with no drive, no leading slash and no component that climbs.
bool IsCareerFileName(const char* name) {
    if (!name || !*name)
        return false;
    const std::string text(name);
    if (text.find(':') != std::string::npos || text[0] == '\\' || text[0] == '/')
        return false;
    std::string component;
    for (char c : text + "\\") {
        if (c != '\\' && c != '/') {
            component += c;
            continue;
        }
        if (component.empty() || component == "..")
            return false;
        component.clear();
    }
    return true;
}

// A path in lower case with backslashes, to compare paths as Windows does.
std::string LowerPath(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '/')
            c = '\\';
    }
    return text;
}

// True when the path holds the profile's replay folder ("<profile>\Replays"), in any letter case.
bool IsInProfileReplayFolder(const std::string& path) {
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    if (!profile[0])
        return false;
    return LowerPath(path).find(LowerPath(std::string(profile) + "\\Replays")) != std::string::npos;
}

// True when the path holds the career golfer's replay folder ("Players\<golfer>\Replays\"),
// where the achievement replays are kept, in any letter case.
bool IsInGolferReplayFolder(const std::string& path) {
    PlayerCommand command;
    auto* golfer = dynamic_cast<CareerPlayer*>(command.GetPlayer());
    if (!golfer || !golfer->GetName()[0])
        return false;
    return LowerPath(path).find(LowerPath(std::string("Players\\") + golfer->GetName() + "\\Replays\\")) !=
           std::string::npos;
}

bool HasReplayExtension(const std::string& path) {
    return path.size() >= 4 && CompareNoCase(path.substr(path.size() - 4), ".rpl") == 0;
}

bool SameNameNoCase(const char* a, const char* b) {
    if (!a || !b)
        return false;
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return *a == *b;
}

} // namespace

void CAppShell::SetGuideActiveQuery(const boost::function<bool()>& query) {
    GuideActiveQuery() = query;
}

void CAppShell::SetGolferPortraitRenderer(const boost::function<void()>& render) {
    GolferPortraitRenderer() = render;
}

void CAppShell::StartSession() {
    CSystemCommand system;
    if (CMachineSettings* machine = system.GetMachineSettings())
        machine->SetOnlineScoring(false);
    CGameSettings* settings = RoundGameSettings();
    const PLAYGOLFTYPE type = settings ? settings->GameType() : PlayGolf_Local;
    const bool remote = settings && settings->IsRemoteGame();
    const int kind = SessionKindFor(type);
    if (m_SessionShell) {
        const bool fits = m_SessionKind == kind && (kind != SessionKind_Local || !remote);
        // A live session of the fitting class stays: a second one would run beside it.
        if (fits)
            return;
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        CSoundManager* sound = kernel ? kernel->SoundManager() : nullptr;
        if (sound)
            sound->AllowCleanup(false);
        EndSession(nullptr);
        if (settings)
            settings->LoadAvailablePlayers();
        if (sound)
            sound->AllowCleanup(true);
    }
    CShell* session = GetScreenFactory().MakeSession(*this, kind);
    if (!session) {
        // A kind of game without its session is refused, never played as another kind.
        TypedDebugStrings::GetInstance()->Log(0, "CAppShell::StartSession: game type %d has no session\n",
                                              static_cast<int>(type));
        AddState(Screen_RoundFinished);
        return;
    }
    m_SessionShell = session;
    m_SessionKind = kind;
    if (remote)
        AddStateFront(Screen_NetworkConnect);
    const CRect rect(*GetRect());
    session->SetPosition(rect.TopLeft(), rect.Size());
    AddChild(session);
}

void CAppShell::RestartRound(bool resume) {
    LeaveFrontEnd();
    ColoredGrid::SetGameID(0);
    ColoredGrid::SetPlayerID(0);
    CGameSettings* settings = RoundGameSettings();
    // A new round takes up none of the golfers' round state (that of a round played or loaded
    // before it): its backup says so.
    if (settings && !resume)
        settings->GolfersRestored(false);
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (kernel && kernel->AnimationManager())
        kernel->AnimationManager()->CleanUp();
    if (m_AnimationShell)
        m_AnimationShell->AddStateFront(AnimationShell_Frozen);
    if (!m_SessionShell) {
        StartSession();
    } else {
        RemoteMessage::Flush(0);
        if (auto* session = dynamic_cast<CGolfShell*>(m_SessionShell)) {
            CShellCallScope scope;
            session->RemoveAllChildren();
        }
        if (kernel) {
            kernel->CleanUpSession(nullptr);
            if (kernel->CourseManager())
                kernel->CourseManager()->FindAllCourses(true, true);
        }
        ScriptCommand script;
        script.LoadFromFile("music", "music");
    }
    // The backup, so that a program that dies can resume the round at its next start. Written
    // once the last round's games are gone, so that it holds the round being loaded: the golfers
    // as a resumed or restored game brought them, or, for a new round, none of their old state.
    if (settings)
        settings->SaveBackUp();
    if (m_SessionShell)
        m_SessionShell->AddState(resume ? 203 : 201); // SESSION_RESUMEROUND, SESSION_STARTROUND
    if (CRenderSettings* render = CSystemCommand().GetRenderSettings())
        SetDisplayMode(static_cast<int>(render->VideoMode()), static_cast<int>(render->BitDepth()), false, false);
    // One tool-tip box per round: the previous round's goes before the new one comes.
    if (m_ToolTipShell) {
        CShellCallScope scope;
        RemoveChild(m_ToolTipShell);
        m_ToolTipShell = nullptr;
    }
    if (CShell* tip = GetScreenFactory().MakeToolTipShell(*this)) {
        m_ToolTipShell = tip;
        AddChild(tip);
    }
}

void CAppShell::OnChildRemoved(CShell* child) {
    if (child == m_ToolTipShell)
        m_ToolTipShell = nullptr;
    CGolfShell::OnChildRemoved(child);
}

void CAppShell::OnEndOfGame() {
    if (CGameSettings* settings = RoundGameSettings()) {
        const int holes72 = settings->Holes72();
        if (holes72 == 0 || holes72 == 4) {
            settings->RemoveBackup();
            settings->GameOver(true);
        }
    }
    ClearStates();
    CSoundCommand sound;
    sound.PlayEndGameMusic();
    AddState(Screen_EndGameDisplay);
}

CShell* CAppShell::ShowEndGameDisplay() {
    MessageInput message;
    message.Code = GM_ENDGAMEDISPLAY;
    {
        CShellCallScope scope;
        OnMessage(&message);
    }
    // A message box or modal screen is open: the display waits until it has closed.
    if (GetFocusShell()) {
        AddState(Screen_EndGameDisplay);
        return nullptr;
    }
    CGameSettings* settings = RoundGameSettings();
    if (!settings || settings->TypeOfPlay() != TypeOfPlay_SkillsCompetition || settings->IsCareerGameType())
        return CreateEndGameShell();
    // The skills display; where it can't be made, the generic end of the round leads the way back.
    if (CShell* skills = MakeBoard(*this, Screen_ResultsBoard, {1}, 2))
        return skills;
    return CreateEndGameShell();
}

CShell* CAppShell::CreateEndGameShell() {
    CGameSettings* settings = RoundGameSettings();
    const USERMODE mode = settings ? settings->UserMode() : UserMode_Normal;
    int variant = EndGameVariant_Generic;
    if (mode == UserMode_Career)
        variant = EndGameVariant_Career;
    else if (mode == UserMode_TeamTour)
        variant = EndGameVariant_TeamTour;
    CShell* screen = MakeBoard(*this, Screen_EndGameDisplay, {}, variant);
    // The end of a career or team-tour round shows the golfer's portrait, rendered by the round.
    if (variant != EndGameVariant_Generic && GolferPortraitRenderer())
        GolferPortraitRenderer()();
    return screen;
}

int CAppShell::FindScoreGolfer(int focusGame) {
    CGameSettings* settings = RoundGameSettings();
    if (!settings)
        return -1;
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    if (selected->empty())
        return -1;
    for (std::size_t i = selected->size(); i-- > 0;) {
        PlayerReference* golfer = (*selected)[i];
        if (golfer && golfer->GetPlayer() && golfer->GetPlayer()->Pairing() == focusGame)
            return static_cast<int>(i);
    }
    // None in the focus game: the last one looked at, the first of the list.
    return 0;
}

CShell* CAppShell::CreateHoleScoreShell(bool flag, int autoCloseSeconds) {
    const int golfer = FindScoreGolfer(GetSessionFocusGame());
    // Without a golfer there is nothing to show.
    if (golfer < 0)
        return nullptr;
    return MakeBoard(*this, Screen_HoleScore, {flag ? 1 : 0, autoCloseSeconds, golfer}, HoleScoreVariant_Scorecard);
}

namespace {
boost::function<int()>& SessionFocusGameQuery() {
    static boost::function<int()> query;
    return query;
}
} // namespace

int CAppShell::GetSessionFocusGame() {
    const boost::function<int()>& query = SessionFocusGameQuery();
    return query && m_SessionShell ? query() : 0;
}

void CAppShell::SetSessionFocusGameQuery(const boost::function<int()>& query) {
    SessionFocusGameQuery() = query;
}

CShell* CAppShell::CreateResultsBoard() {
    CGameSettings* settings = RoundGameSettings();
    if (!settings || settings->WatchGroup() == -1)
        return nullptr;
    if (!settings->Tournament())
        return CreateHoleScoreShell(false, BoardAutoCloseSeconds);
    CareerCommand career(0);
    const bool cupRound = SelectTournamentEvent(*settings, career);
    const USERMODE mode = settings->UserMode();
    if (mode == UserMode_TeamTour && cupRound)
        return MakeBoard(*this, Screen_LeaderBoard, {BoardAutoCloseSeconds, 1}, LeaderBoardVariant_Cup);
    if (mode == UserMode_Career && career.EventIsMatchChampFormat())
        return MakeBoard(*this, Screen_LeaderBoard, {settings->TournamentEvent(), BoardAutoCloseSeconds, 1},
                         LeaderBoardVariant_Match);
    if (mode == UserMode_Career && career.EventIsCupPlayFormat())
        return MakeBoard(*this, Screen_LeaderBoard, {BoardAutoCloseSeconds, 1}, LeaderBoardVariant_Cup);
    return MakeBoard(*this, Screen_LeaderBoard, {1, BoardAutoCloseSeconds, 1},
                     settings->IsInternetGame() ? LeaderBoardVariant_Online : LeaderBoardVariant_Plain);
}

CShell* CAppShell::ShowLeaderBoard() {
    CGameSettings* settings = RoundGameSettings();
    if (!settings || !settings->Tournament())
        return nullptr;
    CareerCommand career(0);
    const bool cupRound = SelectTournamentEvent(*settings, career);
    const USERMODE mode = settings->UserMode();
    if (mode == UserMode_TeamTour && cupRound)
        return MakeBoard(*this, Screen_LeaderBoard, {0, 0}, LeaderBoardVariant_Cup);
    if (mode == UserMode_Career && career.EventIsMatchChampFormat())
        return MakeBoard(*this, Screen_LeaderBoard, {settings->TournamentEvent(), 0, 0}, LeaderBoardVariant_Match);
    // The cup-play test here does not look at the user mode.
    if (career.EventIsCupPlayFormat())
        return MakeBoard(*this, Screen_LeaderBoard, {0, 0}, LeaderBoardVariant_Cup);
    return MakeBoard(*this, Screen_LeaderBoard, {1, 0, 0},
                     settings->IsInternetGame() ? LeaderBoardVariant_Online : LeaderBoardVariant_Plain);
}

int CAppShell::NextScreenAfterCareerRound(CareerCommand& tour, const char* tourName, int finishedScreen) {
    tour.RemoveAll();
    if (!IsCareerFileName(tourName) || !tour.LoadFromFile(tourName)) {
        TypedDebugStrings::GetInstance()->Log(0, "CAppShell: the tour \"%s\" did not load\n",
                                              IsCareerFileName(tourName) ? tourName : "");
        return Screen_MainMenu;
    }
    return tour.IsSavedMidRound() ? Screen_MainMenu : finishedScreen;
}

void CAppShell::RoundFinished() {
    CGameSettings* settings = RoundGameSettings();
    if (m_ReturnAfterLoadedGame) {
        m_ReturnAfterLoadedGame = false;
        AddState(Screen_ReturnFromLoadedGame);
        return;
    }
    if (settings) {
        settings->SetLoadedGame(false);
        settings->SetGameJustLoaded(false);
    }
    if (settings && settings->IsInternetGame()) {
        m_InFrontEnd = false;
        EndSession(nullptr);
        EnterFrontEnd(nullptr);
        CSoundCommand sound;
        sound.FlushAllSounds();
        sound.StopMusic();
        sound.StartMusic(MusicState_Menu);
        PlayerCommand golfer;
        golfer.InitFEGolfer();
        AddState(Screen_OnlinePlay);
        return;
    }

    // The career golfer: the selected golfer that carries the profile's name.
    bool createdPro = false;
    if (settings) {
        char profile[33] = {};
        GetCurrentProfile(profile, sizeof profile);
        for (PlayerReference* golfer : *settings->GetSelectedPlayers()) {
            CPlayer* player = golfer ? golfer->GetPlayer() : nullptr;
            if (player && profile[0] && SameNameNoCase(player->GetName(), profile)) {
                if (auto* career = dynamic_cast<CareerPlayer*>(player))
                    createdPro = career->IsCreatedPro();
                break;
            }
        }
    }

    LoadStatus* box = nullptr;
    EndSession(&box);
    int next = Screen_MainMenu;
    bool menuMusic = true;
    const USERMODE mode = settings ? settings->UserMode() : UserMode_Normal;
    if (mode == UserMode_Career) {
        TourneyCommand tour;
        next = NextScreenAfterCareerRound(tour, settings->TourName(), Screen_CareerEventResult);
    } else if (mode == UserMode_TeamTour) {
        TeamTourCommand tour;
        next = NextScreenAfterCareerRound(tour, settings->TourName(), Screen_TeamTourEventMovie);
    } else if (settings && settings->GameType() == PlayGolf_ShotLesson) {
        const bool guide = GuideActiveQuery() && GuideActiveQuery()();
        next = !guide && !createdPro ? Screen_Lessons : Screen_MainMenu;
    }
    if (next == Screen_CareerEventResult || next == Screen_TeamTourEventMovie)
        menuMusic = false;
    EnterFrontEnd(box);
    CSoundCommand sound;
    sound.StopMusic();
    if (menuMusic)
        sound.StartMusic(MusicState_Menu);
    if (box) {
        const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        delete box;
        SetDisplayMode(DisplayMode_RoundFrontEnd, 0, false, true);
        PlayerCommand golfer;
        golfer.InitFEGolfer();
        SetCursor(previous);
    }
    AddState(next);
}

CShell* CAppShell::ReturnFromLoadedGame() {
    m_ReturnAfterLoadedGame = false;
    CGameSettings* settings = RoundGameSettings();
    // The tab the record book opens on: a trophy ball's replay (kept in the golfer's, or the
    // profile's, replay folder) goes back to the trophy balls, any other replay to the replays,
    // a saved game to the saved games.
    std::string file;
    if (settings) {
        settings->SetLoadedGame(false);
        settings->SetGameJustLoaded(false);
        file = settings->SaveFile(nullptr);
    }
    CSoundCommand sound;
    sound.FlushAllSounds();
    EndSession(nullptr);
    EnterFrontEnd(nullptr);
    if (settings) {
        const PLAYGOLFTYPE type = settings->GameType();
        if (type == PlayGolf_Internet || type == PlayGolf_LAN || type == PlayGolf_DirectIP)
            settings->GameType(PlayGolf_Local);
    }
    sound.StartMusic(MusicState_Menu);
    PlayerCommand golfer;
    golfer.InitFEGolfer();
    int tab = RecordBookTab_SavedGames;
    if (IsInProfileReplayFolder(file) || IsInGolferReplayFolder(file))
        tab = RecordBookTab_TrophyBalls;
    else if (HasReplayExtension(file))
        tab = RecordBookTab_Replays;
    switch (m_LoadOrigin) {
    case LoadOrigin_Tour:
        return MakeBoard(*this, Screen_ZORTour, {0}, 0);
    case LoadOrigin_Lounge:
        return MakeBoard(*this, Screen_Lounge, {0}, 0);
    default:
        return MakeBoard(*this, Screen_RecordBook, {Screen_MainMenu, tab}, 0);
    }
}

void CAppShell::StartDemoRound() {
    CSoundCommand sound;
    sound.FlushAllSounds();
    sound.TurnOn();
    if (m_MainFrame)
        m_MainFrame->SetTopMost();
    EndSession(nullptr);
    EnterFrontEnd(nullptr);
    RemoveImagePreCache();

    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    if (settings) {
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(3);
        settings->TournamentAmbience(true);
        settings->Tournament(false);
        settings->SaveBackUp();
        settings->RandomizePinPlacements();
        settings->Tee(Tee_3);
        settings->MulligansAllowed(255);
        settings->GimmieDistance(0);
    }
    if (CRenderSettings* render = system.GetRenderSettings()) {
        render->ShowReflections(true);
        render->AnimatedGallery(false);
        render->SaveToRegistry();
        // Full galleries, after the settings were saved: the demo plays with the tournament's crowds.
        render->GalleryDensity(1.0f);
    }
    if (CMachineSettings* machine = system.GetMachineSettings()) {
        machine->ShadowDistance(12);
        machine->ShowGrid(GridShow_On);
        machine->BallSize(2);
        machine->ShowSwingFeedback(true);
        machine->ShowOverhead(true);
        machine->ShowMiniScore(true);
        machine->SaveToRegistry();
    }
    if (settings) {
        settings->GreenCond(static_cast<GREENCOND>(3));
        settings->RoughLength(RoughLength_Medium);
        settings->WindSpeed(static_cast<WINDSPEED>(4));
        settings->TimeOfDay(static_cast<TIMEOFDAY>(3));
        settings->WeatherSelection(Weather_Clear);
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
        if (CourseInfoC* course = courses ? courses->GetCourseInfo(settings->CourseGuid()) : nullptr)
            course->SetCompositeCourse(true);
    }
    PlayerCommand golfer;
    golfer.CleanupFEGolfer();
    if (settings && settings->TypeOfPlay() == TypeOfPlay_2) {
        // The match of the demo: its two featured golfers, taken from the available ones.
        settings->FlushSelectedPlayers();
        settings->LoadAvailablePlayers();
        PlayerReferenceArray* available = settings->GetAvailablePlayers();
        PlayerReferenceArray* selected = settings->GetSelectedPlayers();
        for (auto it = available->begin(); it != available->end();) {
            CPlayer* player = *it ? (*it)->GetPlayer() : nullptr;
            const char* name = player ? player->GetName() : nullptr;
            if (SameNameNoCase(name, DemoFeaturedGolfers[0])) {
                selected->insert(selected->begin(), *it);
            } else if (SameNameNoCase(name, DemoFeaturedGolfers[1])) {
                selected->push_back(*it);
            } else {
                ++it;
                continue;
            }
            it = available->erase(it);
        }
    }
    // The demo's own render settings, when the install has them.
    char install[MAX_PATH] = {};
    GetInstallDir(install);
    std::string demo = std::string(install) + "ZeltuDemo.ini";
    const DWORD attributes = GetFileAttributes(demo.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (CRenderSettings* render = system.GetRenderSettings())
            render->SerializeIniFile(demo.data(), false);
    }
    while (ShowCursor(true) < 0) {
    }
    AddState(Screen_Pairings);
}
