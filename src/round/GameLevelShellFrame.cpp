// The level's frame: which groups play, whom the interface and the camera follow, which view the
// camera takes next, and the round's shell messages.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "ingame/GolfToolBar.h"
#include "ingame/FrameRateDisplayShell.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/Body.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/OverheadViewShell.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/ToolBarCommandId.h"
#include "platform/Input.h"
#include "round/AmbientSoundShell.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/RenderSettingsShell.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellInput.h"
#include "shell/ProgramCursor.h"

namespace {

// Looked up anew on each call; the result may be null, and the functions here test it before they
// read a setting.
CGameSettings* LevelFrameSettings() { return CSystemCommand().GetGameSettings(); }

TypedDebugStrings* LevelFrameLog() { return TypedDebugStrings::GetInstance(); }

// Camera states the level asks for.
constexpr int FrameCamera_On = 101;
// Asked for on each frame in which a hole start or resume is still queued. FrameCamera_On answers
// a hole load that ran without the hardware settings test.
constexpr int FrameCamera_Off = 102;
constexpr int FrameCamera_DefaultView = 110;
constexpr int FrameCamera_ViewTee = 200;
constexpr int FrameCamera_ViewLanding = 203;
constexpr int FrameCamera_ViewPostShot = 204;
constexpr int FrameCamera_ViewEndOfHole = 205;
constexpr int FrameCamera_ViewPreShot = 213;

// The plain notice is for a round started fresh; the Loaded text replaces it when the round came
// from a saved game or a replay. Both share one title.
constexpr DWORD Text_ControllerNotice = 31535;
constexpr DWORD Text_ControllerNoticeLoaded = 31340;
constexpr DWORD Text_ControllerNoticeTitle = 31536;

// The golfer with the honour last seen by the focus rule; the log lines follow its changes.
int g_LastHonourPlayer = -1;

// FindState gives a position in the shell's states and -1 when the state is absent, so a state at
// position 0 counts as queued too. A null shell has nothing queued.
bool LevelQueued(CShell* shell, int state) { return shell && shell->FindState(state, false) != -1; }

int LevelGameHole(GameShell* game) {
    CGameCommand command(game->GetGameId());
    return command.GetHoleNumber();
}

// A missing control counts as not computer, so a group with a gap is never staggered. A group with
// no controls at all passes the test.
bool LevelAllComputer(GameShell* game) {
    for (PlayerControlShell* control : game->GetControls())
        if (!control || control->GetControlType() != ControlType_Computer)
            return false;
    return true;
}

// The result goes straight to a %s in the log, so a missing control, player or alias has to become
// an empty string and not null.
const char* LevelControlAlias(PlayerControlShell* control) {
    CPlayer* player = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
    const char* alias = player ? player->GetAlias() : nullptr;
    return alias ? alias : "";
}

// Whether the root has the hardware settings test, which answers a hole load.
bool LevelRootHasHoleLoadTest() {
    auto* root = dynamic_cast<CGolfShell*>(GetRootShell());
    if (!root)
        return false;
    // Only the direct children of the root are looked at; a test shell nested deeper would not be
    // found, and UpdateCameras would then report the load as done by itself.
    for (int i = 0; i < root->GetChildCount(); ++i)
        if (dynamic_cast<RenderSettingsShell*>(root->GetChildAt(i)))
            return true;
    return false;
}
} // namespace

// ---------------------------------------------------------------------------------------
// The interface and the camera as the frame sees them

CShell* GameLevelShell::InterfaceShell() { return m_InterfaceControl; }

// Without an interface the level's own focus game stands in, so callers still get a game to look
// up.
int GameLevelShell::InterfaceGame() {
    if (m_InterfaceControl)
        return m_InterfaceControl->GetGame();
    return GetFocusGameId();
}

// -1 stands for no golfer when there is no interface.
int GameLevelShell::InterfacePlayer() {
    if (m_InterfaceControl)
        return m_InterfaceControl->GetPlayer();
    return -1;
}

void GameLevelShell::InterfaceSelectPlayer(int player) {
    if (m_InterfaceControl)
        m_InterfaceControl->SelectPlayer(player);
}

CShell* GameLevelShell::CameraAsShell() { return GetCamera(); }

void GameLevelShell::CameraFocusTarget(int game, int player) {
    if (CameraShell* camera = GetCamera())
        camera->SetFocusTarget(game, player);
}

// The golfer is the one the interface shows, in the interface's game. Null when there is no
// interface, when its game has left the level, or when that game has no such player, so each
// caller has to test the result.
PlayerControlShell* GameLevelShell::FocusedControl() {
    if (!InterfaceShell())
        return nullptr;
    GameShell* game = GetGameShell(InterfaceGame());
    return game ? game->GetPlayerControl(InterfacePlayer()) : nullptr;
}

// ---------------------------------------------------------------------------------------
// The frame

unsigned GameLevelShell::Process() {
    CShellCallScope scope;
    if (InterfaceShell())
        RemoteMessage::UpdateMessages(false);

    // A letterboxed camera fades the round out once.
    CCameraCommand cameras;
    cameras.Select(0);
    Camera* camera = cameras.GetCamera();
    // m_LetterboxFaded is a latch: the first frame with a letterbox amount above 0 sends the fade,
    // later frames send nothing, and a frame with amount 0 or no camera arms it again for the next
    // letterbox.
    if (camera && camera->GetLetterBoxAmount() > 0.0f) {
        if (!m_LetterboxFaded) {
            SendRootMessage(GM_FADEOUT, 0);
            LevelFrameLog()->Log(24, "Letterbox firing FadeOut\n");
            m_LetterboxFaded = true;
        }
    } else {
        m_LetterboxFaded = false;
    }

    // Made on the first frame that finds none, then kept as a child. It is processed only while a
    // group is being watched, and that goes on during a hole load because it comes before the
    // loading test.
    if (!m_FrameRateDisplay) {
        m_FrameRateDisplay = new FrameRateDisplayShell;
        AddChild(m_FrameRateDisplay);
    }
    CGameSettings* settings = LevelFrameSettings();
    if (settings && settings->WatchGroup() != -1 && m_FrameRateDisplay)
        ProcessChild(m_FrameRateDisplay);

    // While a hole loads, nothing of the round moves. A level that was ended (-1) still goes.
    if (m_HoleLoading)
        return CShell::Process();

    // A 0 means there is nothing left to play: no games, no focus game, or a first game that
    // carries the ending state -1. The level then takes -1 itself, and neither focus nor camera is
    // touched again in this frame.
    if (ProcessGames() == 0) {
        AddState(-1);
        return CShell::Process();
    }
    // Taken after the games have moved but before the focus is chosen anew, so the comparison
    // below shows whether the focus left a golfer whose turn ended in this very frame.
    PlayerControlShell* focusBefore = FocusedControl();
    UpdateInterfaceFocus();
    // A turn that ends hands the focus on within the same frame: the interface still gets the
    // end of that turn (its score list is filled again).
    if (focusBefore && focusBefore != FocusedControl() && focusBefore->GetState() == PCSHELL_FINISHTURN)
        if (CShell* interface = InterfaceShell())
            interface->AddState(InterfaceControlShell::State_MiniScore);
    // The focus has to be settled first: the interface step and the camera step both ask
    // FocusedControl which golfer to follow, and would otherwise serve the previous one for a
    // frame.
    UpdateFocusPlayer();
    UpdateCameras();
    if (m_AmbientSound)
        ProcessChild(m_AmbientSound);
    // A quit that waits runs after the games, interface and camera have had their step, so none of
    // them works on a round that was left halfway through the frame.
    RunWaitingQuit();
    return CShell::Process();
}

int GameLevelShell::ProcessGames() {
    if (m_GameList.empty())
        return 0;
    // The first game in the list speaks for the whole level: its state -1 ends the round here, and
    // its hole decides below whether play has begun.
    GameShell* first = m_GameList.front();
    GameShell* focus = GetGameShell(GetFocusGameId());
    if (!focus || first->FindState(-1, false) != -1)
        return 0;
    CGameSettings* settings = LevelFrameSettings();
    const int firstHole = settings ? settings->FirstHoleNumber() : 1;

    // Before anybody has teed off (our engine counts a new game's hole as the first).
    CGameCommand firstCommand(first->GetGameId());
    // Either sign is enough: a hole number below the first one, or a first hole not yet started.
    // While one of them holds, the computer groups are spread out and no unviewed hole is
    // completed.
    if (LevelGameHole(first) < firstHole || !firstCommand.HasStartedFirstHole()) {
        StaggerComputerGames();
    } else {
        const int focusHole = LevelGameHole(focus);
        // The first hole is left out because the groups were already spread over the course before
        // it. The hole number is remembered before the work is done, so the next frame in the same
        // state does not complete the holes a second time.
        if (focusHole != firstHole && focus->GetState() == GAMESHELL_STARTHOLE && focusHole != m_UnviewedHolesDoneFor) {
            // Once per hole start: the state stays 101 through the hole load.
            m_UnviewedHolesDoneFor = focusHole;
            CompleteUnviewedHoles();
        }
    }

    // A network client takes the host's wind once it has had a wind packet.
    NetworkCommand network;
    // The host and a round without a connection update the wind on each pass; a client does so
    // only until m_WindReceived is set. After that a local update would replace the host's wind.
    const bool client = network.IsValidConnection() && network.GetHostId() != network.GetClientId(-1);
    if (!(client && m_WindReceived)) {
        CGameCommand wind(focus->GetGameId());
        wind.UpdateWind();
    }

    // Games leave the list when they end: walk a copy, and play only those still listed.
    const std::vector<GameShell*> games(m_GameList.begin(), m_GameList.end());
    // The order is focus first, then back towards the front of the list, then on to the end. With
    // five games and the focus at index 2 that gives 2, 1, 0, 3, 4.
    std::size_t focusIndex = 0;
    while (focusIndex < games.size() && games[focusIndex] != focus)
        ++focusIndex;
    // Looked up again just before each turn, since a game processed earlier in the same pass may
    // have taken another one off the list.
    auto listed = [this](GameShell* game) { return FindGameNode(game->GetGameId()) != m_GameList.end(); };
    // The focus game is paced with both limits off, so it moves in each pass unless its round has
    // ended. Groups with a human golfer are not held back either.
    PaceGame(focus, false, false);
    for (std::size_t i = focusIndex; i-- > 0;)
        if (listed(games[i]))
            PaceGame(games[i], false, !games[i]->HasHumanPlayers());
    for (std::size_t i = focusIndex + 1; i < games.size(); ++i)
        if (listed(games[i]))
            PaceGame(games[i], !games[i]->HasHumanPlayers(), false);
    return 1;
}

// Moves one game by a frame unless a limit holds it. paceBehind compares it with the group ahead,
// paceAhead with the group behind; ProcessGames sets at most one of them, and only for groups
// without humans.
void GameLevelShell::PaceGame(GameShell* game, bool paceBehind, bool paceAhead) {
    if (!game || game->GetState() == GAMESHELL_ENDROUND)
        return;
    const GameList::iterator node = FindGameNode(game->GetGameId());
    if (node == m_GameList.end())
        return;
    const int hole = LevelGameHole(game);
    if (paceBehind) {
        // The group ahead on the course comes before this one in the list.
        GameShell* ahead = node == m_GameList.begin() ? nullptr : *std::prev(node);
        // The group ahead must lead by at least two holes. With it on hole 7, a group on hole 5
        // plays (7 - 5 = 2), while a group on hole 6 waits (7 - 6 = 1).
        const int aheadHole = ahead && ahead->GetState() != GAMESHELL_ENDROUND ? LevelGameHole(ahead) : hole + 1;
        if (aheadHole - hole <= 1)
            return;
    }
    if (paceAhead) {
        const GameList::iterator next = std::next(node);
        GameShell* behind = next == m_GameList.end() ? nullptr : *next;
        // A group behind that has ended its round no longer holds this one back. Otherwise this
        // group plays only while it is not ahead: with the next group on hole 4 it moves on hole 4
        // and waits on hole 5.
        if (!behind || behind->GetState() != GAMESHELL_ENDROUND) {
            const int behindHole = behind ? LevelGameHole(behind) : hole - 1;
            if (hole - behindHole >= 1)
                return;
        }
    }
    ProcessChild(game);
}

void GameLevelShell::StaggerComputerGames() {
    CGameSettings* settings = LevelFrameSettings();
    // A loaded replay plays no hole of any game.
    if (!settings || settings->IsLoadedReplay())
        return;
    // Both ends count, so a round from hole 10 to hole 18 has 18 - 10 + 1 = 9 holes. The casts
    // keep the subtraction in signed numbers.
    const int holes = static_cast<int>(settings->LastHoleNumber()) - static_cast<int>(settings->FirstHoleNumber()) + 1;
    const GameList::iterator focus = FindGameNode(GetFocusGameId());
    if (focus == m_GameList.end())
        return;
    // A copy of the games that follow the focus, because the states run below may change the list
    // while it is being walked.
    const std::vector<GameShell*> after(std::next(focus), m_GameList.end());
    CShellCallScope scope;
    int k = 0;
    for (GameShell* game : after) {
        // Counted before the computer test, so a group with a human still takes up a place. If the
        // second of three groups after the focus has a human, the other two play 1 and 3 holes,
        // not 1 and 2.
        ++k;
        if (!LevelAllComputer(game))
            continue;
        // The k-th group after the focus finishes k holes, but never more than the round has: in a
        // round of 9 holes the twelfth group plays 9.
        const int times = std::min(k, holes);
        for (int i = 0; i < times; ++i) {
            // A whole hole without any shot: start it, hole out each golfer, finish it. RunState
            // is used so that each step has taken effect before the next; finishing before the
            // golfers are out would close a hole without their results.
            game->RunState(GAMESHELL_STARTHOLE);
            const std::vector<PlayerControlShell*> controls(game->GetControls());
            for (std::size_t c = controls.size(); c-- > 0;)
                controls[c]->RunState(PCSHELL_HOLEOUT);
            game->RunState(GAMESHELL_FINISHHOLE);
        }
        // The hole start just run may have left play of that hole waiting. It goes, and unless the
        // round's end is queued the group is put cleanly at the start of its next hole. A queued
        // round end must survive, so the states are not cleared then.
        game->RemoveQueued(GAMESHELL_PLAYHOLE);
        game->RemoveQueued(0);
        if (!LevelQueued(game, GAMESHELL_ENDROUND)) {
            game->ClearStates();
            game->RunState(GAMESHELL_STARTHOLE);
        }
    }
}

void GameLevelShell::CompleteUnviewedHoles() {
    if (CGameSettings* settings = LevelFrameSettings(); settings && settings->IsLoadedReplay())
        return;
    CShellCallScope scope;
    const std::vector<GameShell*> games(m_GameList.begin(), m_GameList.end());
    for (GameShell* game : games) {
        CGameCommand command;
        command.Select(game->GetGameId());
        // Viewed games are played out in front of the user and ended rounds have no hole left, so
        // both are passed over.
        if (command.IsViewed() || command.IsEndOfRound())
            continue;
        // A finish that is already queued means the golfers are through with the hole, so holing
        // them out again is skipped and only the finish is run.
        if (!LevelQueued(game, GAMESHELL_FINISHHOLE)) {
            const std::vector<PlayerControlShell*> controls(game->GetControls());
            for (PlayerControlShell* control : controls)
                control->RunState(PCSHELL_HOLEOUT);
        }
        game->RunState(GAMESHELL_FINISHHOLE);
        // Anything left over from the finished hole is dropped before the next step is set; it
        // would otherwise run in the new hole. After the last hole the round's end is queued at
        // the front in place of a new start.
        game->ClearStates();
        if (command.IsLastHole())
            game->AddStateFront(GAMESHELL_ENDROUND);
        else
            game->RunState(GAMESHELL_STARTHOLE);
    }
    // Saved after the loop, so the backup holds the games as they stand with their unviewed holes
    // completed.
    if (CGameSettings* settings = LevelFrameSettings())
        settings->SaveBackUp();
}

// ---------------------------------------------------------------------------------------
// Focus

void GameLevelShell::UpdateInterfaceFocus() {
    CShell* interface = InterfaceShell();
    GameShell* game = interface ? GetGameShell(InterfaceGame()) : nullptr;
    PlayerControlShell* focused = FocusedControl();
    if (!interface || !CameraAsShell() || !game || !focused)
        return;

    PlayerCommand& focusedPlayer = focused->GetPlayerCommand();
    // The focus stays put while its golfer is busy. It may move only when he is suspended, waits
    // for his turn, has holed out, or has the wait for a shot selection at position 0.
    if (!focusedPlayer.IsSuspended() && !LevelQueued(focused, PCSHELL_WAITTURN) &&
        !LevelQueued(focused, PCSHELL_HOLEDOUT) && focused->FindState(PCSHELL_WAITSHOTSELECTION, false) != 0)
        return;
    // The golfer who may lose the focus gets an empty area; UpdateFocusPlayer gives the full
    // screen to whoever has the focus afterwards.
    focused->SetRect(CRect(0, 0, 0, 0));

    CGameCommand command(game->GetGameId());
    const int honour = command.GetPlayerId();
    // Later rules override earlier ones: the honour first, then the lone local human under ready
    // play, then the honour again if that golfer is at or queued for his swing, and last the
    // golfer of a loaded replay.
    int candidate = honour;
    // This decides only whether log lines are written. The focus itself is worked out on each
    // pass, changed or not.
    const bool changed = honour != g_LastHonourPlayer;
    if (changed) {
        g_LastHonourPlayer = honour;
        LevelFrameLog()->Log(10, "GameLevelShell::UpdateInterfaceFocus(): player with honors: %s",
                        LevelControlAlias(game->GetPlayerControl(honour)));
    }

    // Ready play lets the human go without waiting for the honour, which is clear only when there
    // is exactly one local human. If he has holed out or is suspended he is skipped, and the
    // honour stands.
    if (CSystemCommand().IsReadyPlayAllowed() && command.GetNumLocalHumans() == 1) {
        for (PlayerControlShell* control : game->GetControls()) {
            CPlayer* player = control->GetPlayerCommand().GetPlayer();
            if (!player || !player->IsLocalHuman() || control->GetPlayerCommand().IsBallInCup() ||
                control->GetPlayerCommand().IsSuspended())
                continue;
            candidate = control->GetPlayerIndex();
            if (changed)
                LevelFrameLog()->Log(10, "\t focus on human player: %s\n", LevelControlAlias(control));
        }
    }

    if (PlayerControlShell* honourControl = game->GetPlayerControl(honour)) {
        // A golfer already at his swing must not lose the view to the ready play choice, so the
        // honour takes the focus back here.
        const bool waitSwingNow = honourControl->GetState() == PCSHELL_WAITSWING;
        const bool honourFocus = waitSwingNow || LevelQueued(honourControl, PCSHELL_WAITSWING);
        if (changed && waitSwingNow)
            LevelFrameLog()->Log(10, "\t is wait swing NOW\n");
        if (changed)
            LevelFrameLog()->Log(10, "\tisHonorsFocus=%d", honourFocus ? 1 : 0);
        if (honourFocus)
            candidate = honour;
    }

    // A loaded replay is its golfer's shot: he is the golfer shown and the only one whose turn
    // comes, so that no other golfer plays a shot the round never had.
    CGameSettings* settings = LevelFrameSettings();
    if (settings && settings->IsLoadedReplay() && game->GetPlayerControl(settings->GetReplayPlayerID()))
        candidate = settings->GetReplayPlayerID();

    // An index without a control leaves the interface and the camera with the golfer they have.
    PlayerControlShell* chosen = game->GetPlayerControl(candidate);
    if (!chosen)
        return;
    if (changed)
        LevelFrameLog()->Log(10, "\tupdate player in wait state: %s\n", LevelControlAlias(chosen));
    UpdatePlayerInWaitState(chosen);
    InterfaceSelectPlayer(candidate);
    CameraFocusTarget(game->GetGameId(), candidate);

    // Once per round: a golfer set to play with a controller that is not there.
    CPlayer* player = chosen->GetPlayerCommand().GetPlayer();
    // ControlMethod4096 is the only method that asks for the check, and it goes no further while
    // the main frame is polling a joystick. A missing app or main frame counts as no controller.
    if (m_ControllerNoticeShown || !player || !player->IsLocalHuman() ||
        player->GetControlMethod(false) != ControlMethod4096)
        return;
    CAppShell* app = GetAppShell();
    if (app && app->GetMainFrame() && app->GetMainFrame()->IsJoystickPolling())
        return;
    // Set before the box opens, so that a frame run while it is up cannot raise a second one.
    m_ControllerNoticeShown = true;
    const bool loaded = settings && (settings->IsLoadedGame() || settings->IsLoadedReplay());
    CErrorCommand box;
    box.Show(loaded ? Text_ControllerNoticeLoaded : Text_ControllerNotice, Text_ControllerNoticeTitle, MessageBoxStyle_OK);
    const int mode = settings ? static_cast<int>(settings->UserMode()) : 0;
    // A career round in one of these two modes asks for its save before the round is quit, since
    // the quit below follows whatever the user's round has reached.
    if (mode == 4 || mode == 7) {
        TourneyCommand tourney;
        if (tourney.IsValidCareer() && !tourney.IsRoundCompleted())
            tourney.MidRoundSaveRequest(true, true);
    }
    QuitRound(false);
}

// Lets a waiting golfer begin his turn. A golfer without PCSHELL_WAITTURN is left alone, so one in
// the middle of a shot is not started again.
void GameLevelShell::UpdatePlayerInWaitState(PlayerControlShell* control) {
    if (!control || !LevelQueued(control, PCSHELL_WAITTURN))
        return;
    // An earlier request is taken out first, so repeated calls leave a single PCSHELL_NEXTTURN, at
    // the front.
    control->RemoveQueued(PCSHELL_NEXTTURN);
    control->AddStateFront(PCSHELL_NEXTTURN);
    LevelFrameLog()->Log(10, "GameLevelShell::UpdatePlayerInWaitState():\t added PCSHELL_NEXTTURN\n");
}

// Picks at most one new view per frame from the state of the game and the golfer, then processes
// the camera. False is returned only for a missing camera; with no watched group or in the
// end-of-hole delay the camera simply rests.
bool GameLevelShell::UpdateCameras() {
    CGameSettings* settings = LevelFrameSettings();
    if (!settings || settings->WatchGroup() == -1)
        return true;
    CShell* camera = CameraAsShell();
    if (!camera)
        return false;
    if (settings->InEndHoleDelay())
        return true;

    // The game is the level's focus game, while the golfer comes from the interface's game.
    GameShell* game = GetGameShell(GetFocusGameId());
    PlayerControlShell* control = FocusedControl();
    const int gameState = game ? game->GetState() : 0;
    const int controlState = control ? control->GetState() : 0;
    TypedDebugStrings* log = LevelFrameLog();

    // The first match wins, so a hole start still waiting goes before the state now running, and
    // game states go before golfer states.
    if (game && (LevelQueued(game, GAMESHELL_STARTHOLE) || LevelQueued(game, GAMESHELL_RESUMEHOLE))) {
        log->Log(6, "GameLevelShell::UpdateCameras(): next state = START HOLE\n");
        camera->AddState(FrameCamera_Off);
    } else if (gameState == GAMESHELL_STARTHOLE) {
        log->Log(6, "GameLevelShell::UpdateCameras(): state = START HOLE\n");
        // From here Process leaves out games, focus and camera until OnHoleLoadDone clears the
        // flag. It is set before the message goes out because an answer may arrive during the send
        // and clear it again.
        m_HoleLoading = true;
        // Static because only its address travels in the message; a local would be gone if the
        // message were handled after the return. OnHoleLoadStart reads it as the wish for the
        // test.
        static BYTE withTest = 1;
        SendRootMessage(GM_CAMERAOFF, reinterpret_cast<std::intptr_t>(&withTest));
        // Without the hardware settings test nobody answers the load: it is done at once.
        if (m_HoleLoading && !LevelRootHasHoleLoadTest())
            SendRootMessage(GM_HOLELOADED, 0);
        // With no root there is nobody to pass messages on, so the handler is called directly.
        // Without this the level would stay in its loading state.
        if (m_HoleLoading && !GetRootShell()) {
            MessageInput loaded;
            loaded.Code = GM_HOLELOADED;
            OnHoleLoadDone(&loaded);
        }
    } else if (gameState == GAMESHELL_RUNBENCHMARK) {
        log->Log(6, "GameLevelShell::UpdateCameras(): state = RUN BENCHMARK\n");
        static BYTE benchmark = 1;
        SendRootMessage(GM_BENCHMARKSTART, reinterpret_cast<std::intptr_t>(&benchmark));
    } else if (gameState == GAMESHELL_AFTER_SPEED_TEST) {
        log->Log(6, "GameLevelShell::UpdateCameras(): state = GAMESHELL_AFTER_SPEED_TEST\n");
        camera->AddState(FrameCamera_ViewTee);
    } else if (gameState == GAMESHELL_FINISHHOLE) {
        camera->AddState(FrameCamera_ViewEndOfHole);
    } else if (controlState == PCSHELL_STARTDROP || controlState == PCSHELL_BEGINDROP) {
        // A computer's drop brings no change of view, yet it still ends the chain here, so none of
        // the later cases is tried.
        if (control->GetControlType() == ControlType_Human)
            camera->AddState(FrameCamera_DefaultView);
    } else if (controlState == PCSHELL_NEWTURN) {
        log->Log(6, "UpdateCameras(): Adding view swing state\n");
        camera->AddState(FrameCamera_ViewPreShot);
    } else if (controlState == PCSHELL_BALLATREST) {
        log->Log(6, "UpdateCameras(): Adding view postshot state\n");
        camera->AddState(FrameCamera_ViewPostShot);
    } else if (control && (control->PeekState() == PCSHELL_WAITTURN || control->PeekState() == PCSHELL_HOLEDOUT)) {
        // Waiting golfers keep the view they have.
    } else if (controlState == PCSHELL_WAITBALL) {
        camera->AddState(FrameCamera_ViewLanding);
    }

    // Now and then the golfers of the interface's game may play their idle motions again.
    if (m_Clock.NumStamps(6) == 0 || m_Clock.LastStamp(6) > 1000) {
        m_Clock.Stamp(6);
        if (GameShell* shown = InterfaceShell() ? GetGameShell(InterfaceGame()) : nullptr)
            for (PlayerControlShell* each : shown->GetControls())
                each->SetIdleAllowed(true);
    }
    // Processed after the choice above, so a view added in this frame is already queued when the
    // camera takes its step.
    ProcessChild(camera);
    return true;
}

// The practice form of UpdateFocusPlayer, with fewer states and a fade length chosen by the
// caller. The interface is processed only in the default case; the named states run an interface
// state or change the toolbar in its place.
void GameLevelShell::ForwardPracticeControlState(int newTurnFadeIn) {
    CShell* interface = InterfaceShell();
    if (!GetCamera() || !interface)
        return;
    PlayerControlShell* control = FocusedControl();
    if (!control) {
        ProcessChild(interface);
        return;
    }
    if (gpDisplay)
        control->SetRect(gpDisplay->FullScreenRect());
    const int state = control->GetState();
    // A true result means the state was dealt with there, and the common handling below is
    // skipped.
    if (TakeOwnControlState(*control, *interface, state))
        return;
    switch (state) {
    case PCSHELL_NEWTURN:
        interface->RunState(InterfaceControlShell::State_TurnStart);
        UpdateToolbar();
        // A length of 0 means no fade at all, where UpdateFocusPlayer always sends 600.
        if (newTurnFadeIn)
            SendRootMessage(GM_FADEIN, newTurnFadeIn);
        break;
    case PCSHELL_UNADDRESS:
        if (!control->IsAddressLocked())
            interface->RunState(InterfaceControlShell::State_HideArrow);
        break;
    case PCSHELL_REPLAYFINISH:
        UpdatePostshotToolbar();
        break;
    default:
        ProcessChild(interface);
        break;
    }
}

// Clears and refills the bar for practice. True tells the caller that the round is live; false
// means a part is missing or a loaded replay has already been given its two buttons.
bool GameLevelShell::BeginPracticeToolbar(CGameSettings* settings) {
    GolfToolBar* bar = ToolBar();
    if (!m_InterfaceControl || !GetCamera() || !bar || !settings)
        return false;
    bar->RemoveButton(0, -1);
    bar->RemoveButton(1, -1);
    bar->SetPage(1);
    if (settings->IsLoadedReplay()) {
        bar->AddButton(ToolBarCommand_Replay, 0, -1);
        bar->AddButton(ToolBarCommand_LeaveReplay, 0, -1);
        return false;
    }
    // A replay can be offered only when a golfer is recorded for one (-1 means none) and none is
    // running at the moment.
    if (settings->GetReplayPlayerID() != -1 && !settings->IsReplayRunning())
        bar->AddButton(ToolBarCommand_Replay, 0, -1);
    return true;
}

void GameLevelShell::UpdatePracticeToolbarForState(PlayerControlShell* control) {
    if (!control)
        return;
    // The post-shot bar wins when both states are queued, and also serves a golfer who is not at
    // his ball, whatever his states are.
    if (control->FindState(PCSHELL_POSTSHOT, false) != -1 || !control->GetPlayerCommand().AtBallPosition())
        UpdatePostshotToolbar();
    else if (control->FindState(PCSHELL_PRESHOT, false) != -1)
        UpdateToolbar();
}

void GameLevelShell::UpdateFocusPlayer() {
    CShell* interface = InterfaceShell();
    if (!CameraAsShell() || !interface)
        return;
    PlayerControlShell* control = FocusedControl();
    if (control && gpDisplay)
        control->SetRect(gpDisplay->FullScreenRect());
    CGameSettings* settings = LevelFrameSettings();
    // During the end-of-hole delay, or with no golfer in focus, the interface goes on by itself
    // and no state of a turn is acted on. KeepDropChoiceShown is passed over as well.
    if ((settings && settings->InEndHoleDelay()) || !control) {
        ProcessChild(interface);
        return;
    }
    const int state = control->GetState();
    switch (state) {
    case PCSHELL_NEWTURN:
        interface->AddState(InterfaceControlShell::State_MiniScore);
        interface->RunState(InterfaceControlShell::State_TurnStart);
        UpdateToolbar();
        SendRootMessage(GM_FADEIN, 600);
        break;
    case PCSHELL_FINISHTURN:
        // This reaches only a golfer who still has the focus. When the focus moved on in the same
        // frame, Process queues the score list itself.
        interface->AddState(InterfaceControlShell::State_MiniScore);
        ResetToolbar();
        interface->RunState(InterfaceControlShell::State_TurnOver);
        break;
    case PCSHELL_GIMMIE:
    case PCSHELL_CONCEDESHOLE:
        ResetToolbar();
        interface->RunState(InterfaceControlShell::State_TurnOver);
        break;
    case PCSHELL_DROPFORWARD:
    case PCSHELL_DROPBACKWARD:
    case PCSHELL_BEGINDROP:
    case PCSHELL_STARTDROP:
    case 164: {
        // True for the two drop states that begin or start a drop, false for the other three cases
        // here, so the buttons shown depend on which of the five was met.
        const bool dropping = NoteDropState(state);
        interface->RunState(InterfaceControlShell::State_HideArrow);
        interface->RunState(InterfaceControlShell::State_Refresh);
        ShowPostShotButtons(dropping);
        break;
    }
    case PCSHELL_BALLATREST: {
        interface->RunState(InterfaceControlShell::State_ShotDone);
        CPlayer* player = control->GetPlayerCommand().GetPlayer();
        const Position* ball = player ? player->GetBallPosition() : nullptr;
        if (player && ball) {
            // Worked on as a copy, since the call takes a pointer it may write through, and the
            // real ball position is read again below.
            Position ideal = *ball;
            player->CalculateIdealPosition(&ideal);
        }
        UpdatePostshotToolbar();
        // Only a human golfer is told. Without a known ball position no message is sent.
        if (control->GetControlType() == ControlType_Human && ball && !ball->Playable())
            SendRootMessage(GM_BALLUNPLAYABLE, 0);
        break;
    }
    case PCSHELL_UNADDRESS:
        if (!control->GetControlFlags().GetFlag(PCFLAG_ADDRESSLOCK))
            interface->RunState(InterfaceControlShell::State_HideArrow);
        break;
    case PCSHELL_REPLAYFINISH:
        // A loaded replay has no round to go on with, so the bar offers just playing it again or
        // leaving it; other rounds get the usual post-shot bar.
        if (settings && settings->IsLoadedReplay()) {
            if (GolfToolBar* bar = ToolBar()) {
                bar->RemoveButton(0, -1);
                bar->AddButton(ToolBarCommand_Replay, 0, -1);
                bar->AddButton(ToolBarCommand_LeaveReplay, 0, -1);
                bar->ShowAll();
            }
        } else {
            if (CPlayer* player = control->GetPlayerCommand().GetPlayer())
                if (const Position* ball = player->GetBallPosition()) {
                    Position ideal = *ball;
                    player->CalculateIdealPosition(&ideal);
                }
            UpdatePostshotToolbar();
        }
        break;
    // Not even the interface is processed in this state, unlike in the default case.
    case PCSHELL_TAKECONCESSION:
        break;
    default:
        ProcessChild(interface);
        break;
    }
    KeepDropChoiceShown(control);
}

// Remembers in m_DropBegun which of the two drop states came last: PCSHELL_BEGINDROP sets it,
// PCSHELL_STARTDROP clears it. Any other state returns false and leaves the flag as it was.
bool GameLevelShell::NoteDropState(int state) {
    if (state != PCSHELL_BEGINDROP && state != PCSHELL_STARTDROP)
        return false;
    m_DropBegun = state == PCSHELL_BEGINDROP;
    return true;
}

// ---------------------------------------------------------------------------------------
// Messages

bool GameLevelShell::OnMessage(MessageInput* input) {
    // The handlers' results are not used: each message goes on to CGolfShell afterwards, handled
    // here or not, and so does a null input.
    if (input) {
        switch (input->Code) {
        case GM_SENDPACKET: OnPacket(input); break;
        case GM_SWINGSTARTED: OnSwingStarted(input); break;
        case GM_BALLPLACED: OnBallPlaced(input); break;
        case GM_HOLEFINISHED: OnHoleFinished(input); break;
        case GM_MODALOPENED: OnDialogOpened(input); break;
        case GM_MODALCLOSED: OnDialogClosed(input); break;
        case GM_CAMERAFOCUSED: OnCameraViewsPlayer(input); break;
        case GM_AUTOREPLAYPENDING: OnAutoReplayPending(input); break;
        case GM_CAMERA1123: OnCameraFocus(input); break;
        case GM_CAMERAOFF: OnHoleLoadStart(input); break;
        case GM_HOLELOADED: OnHoleLoadDone(input); break;
        case PKT_COMMAND:
        case PKT_HOLEOUT:
        case PKT_PLAYER:
        case PKT_WIND:
        case PKT_SYNCHRONIZE:
            // For the packet codes Param holds the address of the packet; the code goes along so
            // that one handler can tell the kinds apart.
            OnPeerPacket(input->Code, reinterpret_cast<NetworkPacket*>(input->Param));
            break;
        default: break;
        }
    }
    return CGolfShell::OnMessage(input);
}

bool GameLevelShell::OnSwingStarted(MessageInput*) {
    if (GolfToolBar* bar = ToolBar())
        bar->RemoveButton(0, -1);
    // Commands stay off from the start of the swing until the camera reports that it views a
    // golfer, in OnCameraViewsPlayer.
    m_CommandsAllowed = false;
    return false;
}

bool GameLevelShell::OnBallPlaced(MessageInput* input) {
    const auto* placed = reinterpret_cast<const OverheadBallPlaced*>(input->Param);
    if (!placed)
        return false;
    // PCSHELL_NEWTURN restarts the turn from the new spot: UpdateFocusPlayer and UpdateCameras
    // both act on it. An unknown game or golfer is passed over, and the interface is still
    // refreshed.
    if (GameShell* game = GetGameShell(placed->Game))
        if (PlayerControlShell* control = game->GetPlayerControl(placed->Player))
            control->AddState(PCSHELL_NEWTURN);
    if (InterfaceControlShell* hud = GetInterfaceControl())
        hud->QueueState(InterfaceControlShell::State_Refresh);
    return true;
}

bool GameLevelShell::OnHoleFinished(MessageInput*) { return false; }
// A dialog over the round takes no swing: it shows the pointer at once, wherever the mouse rests.
bool GameLevelShell::OnDialogOpened(MessageInput*) {
    // Changed only if the swing cursor is the one in use, so any other cursor stays.
    if (GetCursor() == CameraShell::GetSwingCursor())
        SetCursor(LoadProgramCursor());
    return false;
}
bool GameLevelShell::OnDialogClosed(MessageInput*) { return false; }

bool GameLevelShell::OnCameraViewsPlayer(MessageInput*) {
    m_CommandsAllowed = true;
    return false;
}

bool GameLevelShell::OnCameraFocus(MessageInput* input) {
    ShowCursorFully();
    CShell* interface = InterfaceShell();
    if (!interface || !input)
        return false;
    // Here Param is the game's number itself, not an address as in the packet messages.
    const int gameId = static_cast<int>(input->Param);
    const int player = InterfacePlayer();
    CGameCommand command(gameId);
    command.PlayerMovement(player);
    // The shadow and the grid each keep their own note of the golfer they belong to, so both have
    // to be moved together with the view.
    BodyC::SetShadowOwner(gameId, player);
    ColoredGrid::SetGameID(gameId);
    ColoredGrid::SetPlayerID(player);
    ColoredGrid::SetVisible(true, true);
    interface->RunState(InterfaceControlShell::State_TurnStart);
    PlayerCommand pin;
    // The pin is placed for the golfer shown if he has the honour, otherwise for the golfer the
    // game names as next.
    pin.Select(gameId, command.PlayerHasHonors(player) ? player : command.GetPlayerId());
    pin.PlacePin();
    return false;
}

bool GameLevelShell::OnAutoReplayPending(MessageInput* input) {
    const NetworkPacket* packet = reinterpret_cast<const NetworkPacket*>(input ? input->Param : 0);
    if (!packet)
        return false;
    // The grid is hidden first, so it is gone even when there are no settings or no replay golfer.
    ColoredGrid::SetVisible(false, true);
    CGameSettings* settings = LevelFrameSettings();
    if (!settings)
        return false;
    settings->SetReplayCamera(ToolBarCommand_ReplayShot);
    if (settings->GetReplayPlayerID() != -1) {
        // The golfer comes from the packet. The focus is moved and refreshed before the replay is
        // marked as running, so that refresh still sees the flag as it was.
        FocusReplayPlayer(static_cast<int>(packet->GetPlayerID()));
        settings->SetReplayRunning(true);
    }
    return false;
}

void GameLevelShell::FocusReplayPlayer(int player) {
    CGameSettings* settings = LevelFrameSettings();
    // The golfer already set for the replay needs no change of focus.
    if (!settings || player == settings->GetReplayPlayerID())
        return;
    GameShell* game = InterfaceShell() ? GetGameShell(InterfaceGame()) : nullptr;
    if (PlayerControlShell* control = game ? game->GetPlayerControl(player) : nullptr) {
        // His preparation for a shot is dropped and the wait for the replay's end put in front, so
        // he does not go on to play while the replay runs.
        control->RemoveQueued(PCSHELL_PRESHOT);
        control->AddStateFront(PCSHELL_WAITREPLAYEND);
    }
    // The same order as in Process, done at once so that the replay does not wait for the next
    // frame.
    UpdateInterfaceFocus();
    UpdateFocusPlayer();
    UpdateCameras();
}

bool GameLevelShell::OnHoleLoadStart(MessageInput* input) {
    m_HoleLoading = true;
    const BYTE* withTest = reinterpret_cast<const BYTE*>(input ? input->Param : 0);
    // A message without a value counts as a load without the test, and OnHoleLoadDone then turns
    // the camera straight on.
    m_HoleLoadWithTest = withTest && *withTest != 0;
    return false;
}

bool GameLevelShell::OnHoleLoadDone(MessageInput*) {
    // With the test, the game gets GAMESHELL_AFTER_SPEED_TEST, which makes UpdateCameras ask for
    // the tee view on a later frame; without it the camera is turned on directly.
    if (m_HoleLoadWithTest) {
        if (GameShell* game = GetGameShell(GetFocusGameId()))
            game->AddState(GAMESHELL_AFTER_SPEED_TEST);
    } else if (CShell* camera = CameraAsShell()) {
        camera->AddState(FrameCamera_On);
    }
    // Clearing the first flag lets Process move the round again. The second is cleared so that the
    // next load does not inherit the test.
    m_HoleLoading = false;
    m_HoleLoadWithTest = false;
    LevelFrameLog()->Log(23, "LOAD:::ENDHOLE\n");
    return false;
}
