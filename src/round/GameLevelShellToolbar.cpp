// The buttons the level puts on the HUD's in-round tool bar for the situation of the golfer the
// interface shows: level 0 is the main column, level 1 the sub-menu opened from it.
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/Language.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/ToolBarCommandId.h"
#include "platform/Input.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "shell/ProgramCursor.h"

namespace {

// Fills the in-round tool bar from the state of the round and the golfer m_InterfaceControl shows.
// UpdateToolbarForState picks the refill from a golfer's states, and UpdateToolbar then chooses
// between the end of a hole, a loaded replay and ordinary play. The sub-menu methods add their
// buttons and then show the bar. The drop choice works by polling: KeepDropChoiceShown puts
// buttons and notice back when they have gone, so it has to be called repeatedly while a drop
// waits, and once more afterwards to take its notice away.
CGameSettings* ToolbarSettings() { return CSystemCommand().GetGameSettings(); }

// Missing render settings count as no dynamic cameras. The post-shot buttons then include the
// golfer view, and the replay buttons leave out the ball and flight views.
bool ToolbarDynamicCameras() {
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    return render && render->DynamicCameras();
}

// A replay of the last shot can be offered: a replay golfer is set, none runs, not remote.
bool ToolbarReplayOffered(CGameSettings* settings) {
    // The value -1 marks that no replay golfer is set, so player index 0 still counts as one.
    return settings && settings->GetReplayPlayerID() != -1 && !settings->IsReplayRunning() && !settings->IsRemoteGame();
}

void AddButtons(GolfToolBar* bar, std::initializer_list<std::pair<int, int>> buttons) {
    for (const auto& button : buttons)
        bar->AddButton(button.first, button.second, -1);
}

} // namespace

void GameLevelShell::AddQuitButton(int level) {
    CGameSettings* settings = ToolbarSettings();
    if (GolfToolBar* bar = ToolBar())
        bar->AddButton(settings && settings->IsInternetGame() ? ToolBarCommand_LeaveGame : ToolBarCommand_QuitRound,
                       level, -1);
}

void GameLevelShell::AddWatcherButtons() {
    AddQuitButton(0);
    if (GolfToolBar* bar = ToolBar())
        bar->AddButton(ToolBarCommand_QuitGame, 0, -1);
}

// The tee test comes first and overrides the rest: in play types 11 and 12 a ball on the tee gives
// false even in a match-based round. Otherwise a match-based round is enough, and other rounds
// need the game to suggest picking up.
bool GameLevelShell::CanConcedeHole() {
    CGameSettings* settings = ToolbarSettings();
    if (!settings || !m_InterfaceControl)
        return false;
    PlayerCommand golfer;
    golfer.Select(m_InterfaceControl->GetGame(), m_InterfaceControl->GetPlayer());
    const int type = static_cast<int>(settings->TypeOfPlay());
    if ((type == 11 || type == 12) && golfer.IsBallOnTee())
        return false;
    return settings->MatchBasedRound() || golfer.IsPickupSuggested();
}

// FindState gives a negative number for a state that is not there. The pre-shot state wins if both
// are present, and a golfer in neither leaves the bar as it is.
void GameLevelShell::UpdateToolbarForState(PlayerControlShell* control) {
    if (!control)
        return;
    if (control->FindState(PCSHELL_PRESHOT, false) >= 0)
        UpdateToolbar();
    else if (control->FindState(PCSHELL_POSTSHOT, false) >= 0)
        UpdatePostshotToolbar();
}

void GameLevelShell::UpdatePostshotToolbar() {}

// The order of the cases matters: the end-of-hole delay is tested before the loaded replay, so a
// replay in that delay gets the end-of-hole buttons. The loaded-replay case adds its two buttons
// without removing others or setting a page. Ordinary play removes first and sets page 1 at the
// ball or 5 away from it.
void GameLevelShell::UpdateToolbar() {
    GolfToolBar* bar = ToolBar();
    CGameSettings* settings = ToolbarSettings();
    if (!m_InterfaceControl || !GetCamera() || !bar || !settings)
        return;
    PlayerCommand golfer;
    golfer.Select(m_InterfaceControl->GetGame(), m_InterfaceControl->GetPlayer());
    CPlayer* player = golfer.GetPlayer();
    const int page = golfer.AtBallPosition() ? 1 : 5;

    if (settings->InEndHoleDelay()) {
        bar->RemoveButton(0, -1);
        if (settings->IsEndHoleStopped())
            bar->AddButton(ToolBarCommand_PlayRemainingHoles, 0, -1);
        if (!settings->IsRemoteGame())
            bar->AddButton(ToolBarCommand_Replay, 0, -1);
        AddQuitButton(0);
        bar->AddButton(ToolBarCommand_QuitGame, 0, -1);
        return;
    }
    if (settings->IsLoadedReplay()) {
        AddButtons(bar, {{ToolBarCommand_Replay, 0}, {ToolBarCommand_LeaveReplay, 0}});
        return;
    }
    bar->RemoveButton(0, -1);
    bar->SetPage(page);
    if (player && player->IsLocalHuman()) {
        bar->AddButton(ToolBarCommand_GameMenu, 0, -1);
        const Position* ball = player->GetBallPosition();
        // An unknown ball position counts as not in a bunker, so the practice swing is still
        // offered.
        if (!(ball && ball->IsThis(Lie_InBunker)))
            bar->AddButton(ToolBarCommand_PracticeSwing, 0, -1);
        if (ToolbarReplayOffered(settings))
            bar->AddButton(ToolBarCommand_Replay, 0, -1);
        bar->AddButton(ToolBarCommand_Scorecard, 0, -1);
        if (player->AllowShotTarget())
            bar->AddButton(ToolBarCommand_ShotTarget, 0, -1);
        AddButtons(bar, {{ToolBarCommand_CaddieBook, 0}, {ToolBarCommand_ShowFlag, 0}, {ToolBarCommand_GreenGrid, 0}});
        if (golfer.IsMulliganAvailable())
            bar->AddButton(ToolBarCommand_Mulligan, 0, -1);
        if (golfer.IsBallOnTee())
            bar->AddButton(ToolBarCommand_TeePlacement, 0, -1);
        if (CanConcedeHole())
            bar->AddButton(ToolBarCommand_ConcedeHole, 0, -1);
    } else {
        // This branch also runs when no player was found, hence the null test; such a bar gets
        // just the two quit buttons.
        if (ToolbarReplayOffered(settings) && player && !player->IsAIGolfer())
            bar->AddButton(ToolBarCommand_Replay, 0, -1);
        AddQuitButton(0);
        bar->AddButton(ToolBarCommand_QuitGame, 0, -1);
    }
}

// The argument is ignored. Nothing changes for a remote golfer or before the first stroke of the
// hole. A golfer whose control is neither remote nor human gets the buttons too, but the game
// menu, the showing of the bar and the cursor are kept for a human.
void GameLevelShell::ShowPostShotButtons(bool) {
    GolfToolBar* bar = ToolBar();
    PlayerControlShell* control = FocusedControl();
    if (!m_InterfaceControl || !bar || !control || control->GetControlType() == ControlType_Remote)
        return;
    CPlayer* player = control->GetPlayerCommand().GetPlayer();
    if (!player || player->GetStrokesThisHole() < 1)
        return;
    bar->RemoveButton(0, -1);
    bar->SetPage(4);
    if (m_DropBegun) {
        bar->AddButton(ToolBarCommand_CancelDrop, 0, -1);
    } else {
        bar->AddButton(ToolBarCommand_DropBall, 0, -1);
        // Re-hit only where the game knows where the lost stroke was played.
        if (player->CanReHit())
            bar->AddButton(ToolBarCommand_Rehit, 0, -1);
    }
    bar->AddButton(ToolBarCommand_DropHere, 0, -1);
    if (!ToolbarDynamicCameras())
        bar->AddButton(ToolBarCommand_ViewGolfer, 0, -1);
    if (control->GetControlType() == ControlType_Human) {
        // The game menu stays in reach while the drop waits (save, options, quit the round).
        bar->AddButton(ToolBarCommand_GameMenu, 0, -1);
        bar->ShowAll();
        ShowCursorFully();
    }
}

// A drop waits when a human's control is in PCSHELL_WAITDROP and none of the five follow-up states
// is queued. A null control makes waiting false at once, and the short-circuit in the loop then
// keeps it from being dereferenced.
void GameLevelShell::KeepDropChoiceShown(PlayerControlShell* control) {
    bool waiting = control && control->GetControlType() == ControlType_Human && control->GetState() == PCSHELL_WAITDROP;
    // A choice already made (drop, drop here, re-hit, cancel) waits for its step.
    for (int chosen : {PCSHELL_DROPBALL, PCSHELL_DROPHERE, PCSHELL_REHIT, PCSHELL_CANCELDROP, PCSHELL_FINISHDROP})
        waiting = waiting && control->FindState(chosen, false) < 0;
    PlayerCommand* golfer = waiting ? &control->GetPlayerCommand() : nullptr;
    CPlayer* player = golfer ? golfer->GetPlayer() : nullptr;
    // A non-null player implies a non-null golfer, which the code below relies on. The flush is
    // tied to m_DropNoticeShown, so calls made while no drop waits leave other notices alone.
    if (!player || !player->IsLocalHuman()) {
        // The drop's notice goes with the drop.
        if (m_DropNoticeShown)
            RemoteMessage::Flush(0);
        m_DropNoticeShown = false;
        return;
    }
    GolfToolBar* bar = ToolBar();
    // Refills just when the choice is hidden or gone, not on each call. ToolBarCommand_DropHere
    // serves as the marker because ShowPostShotButtons adds it whether or not a drop has begun; a
    // button from one branch alone would force a refill every time.
    if (bar && (!bar->IsLevelShown(0) || !bar->FindButton(ToolBarCommand_DropHere)))
        ShowPostShotButtons(false);
    // The notice stays while the drop waits: a new one as soon as the last has gone.
    if (RemoteMessage::Count() != 0)
        return;
    std::string text;
    if (golfer->IsDropRequired()) {
        const Position* ball = player->GetBallPosition();
        const std::string lie = ball ? ball->GetLieText() : std::string();
        // A required drop names the ball's lie, which is empty when the position is unknown, and
        // the text depends on whether a re-hit is possible. A drop that is not required uses the
        // fixed text 25971.
        FormatTextId(text, player->CanReHit() ? 25972 : 25978, lie.c_str());
    } else {
        GetString(25971, text);
    }
    if (!text.empty()) {
        new RemoteMessage(text.c_str(), false, 0);
        m_DropNoticeShown = true;
    }
}

void GameLevelShell::ResetToolbar() {
    GolfToolBar* bar = ToolBar();
    if (bar && bar->SetPage(6) != 3) {
        bar->RemoveButton(0, -1);
        bar->SetPage(3);
    }
}

// ToolBarCommand_ReplayShot is added first and unconditionally, so finding it means the group is
// already there and a second call adds no duplicates. A change of the camera setting therefore
// shows up only after that button has been removed.
void GameLevelShell::ShowReplayButtons() {
    CGameSettings* settings = ToolbarSettings();
    GolfToolBar* bar = ToolBar();
    if (!settings || settings->IsRemoteGame() || !m_InterfaceControl || !bar)
        return;
    if (!bar->FindButton(ToolBarCommand_ReplayShot)) {
        bar->AddButton(ToolBarCommand_ReplayShot, 1, -1);
        if (ToolbarDynamicCameras())
            AddButtons(bar, {{ToolBarCommand_BallView, 1}, {ToolBarCommand_FlightView, 1}});
        if (ToolbarReplayOffered(settings) && !settings->IsLoadedReplay())
            bar->AddButton(ToolBarCommand_SaveShot, 1, -1);
    }
    bar->ShowAll();
}

void GameLevelShell::ShowMenuButtons() {
    CGameSettings* settings = ToolbarSettings();
    GolfToolBar* bar = ToolBar();
    if (!settings || !m_InterfaceControl || !bar)
        return;
    AddButtons(bar, {{ToolBarCommand_Options, 1},
                     {ToolBarCommand_CameraEditor, 1},
                     {ToolBarCommand_HoleFlyby, 1},
                     {ToolBarCommand_ResetAim, 1}});
    if (settings->Tournament())
        bar->AddButton(ToolBarCommand_LeaderBoard, 1, -1);

    // A drop is offered away from the tee and the green, with the ball not moving and no drop due
    // or under way already, outside the skills competition and the first stroke of a lesson hole.
    PlayerCommand golfer;
    golfer.Select(m_InterfaceControl->GetGame(), m_InterfaceControl->GetPlayer());
    CPlayer* player = golfer.GetPlayer();
    const Position* ball = player ? player->GetBallPosition() : nullptr;
    CGolfBall* object = player ? player->GetGolfBall() : nullptr;
    const int type = static_cast<int>(settings->TypeOfPlay());
    const bool firstLessonStroke = type == TypeOfPlay_ShotLesson && player && player->GetStrokesThisHole() == 0;
    // Missing data does not block the drop: an unknown position counts as neither tee nor green,
    // and a missing ball object as not in flight. A missing player does block it.
    if (player && !(ball && (ball->IsThis(Lie_OnTheTee) || ball->IsThis(Lie_OnGreen))) &&
        !(object && object->IsInFlight()) && !golfer.IsDropRequired() && !golfer.IsDropBegun() &&
        type != TypeOfPlay_SkillsCompetition && !firstLessonStroke)
        bar->AddButton(ToolBarCommand_TakeDrop, 1, -1);

    if (!settings->IsRemoteGame() && !settings->IsCareerGameType() && !settings->IsSeasonGame())
        bar->AddButton(ToolBarCommand_SaveGame, 1, -1);
    AddQuitButton(1);
    bar->AddButton(ToolBarCommand_QuitGame, 1, -1);
    bar->ShowAll();
}

void GameLevelShell::ShowControlMethodButtons() {
    GolfToolBar* bar = ToolBar();
    if (!m_InterfaceControl || !bar)
        return;
    AddButtons(bar, {{ToolBarCommand_MouseSwing, 1},
                     {ToolBarCommand_ClickSwing, 1},
                     {ToolBarCommand_MeterSwing, 1},
                     {ToolBarCommand_PadSwing, 1}});
    bar->ShowAll();
}

// The camera groups of the tool bar: each needs the interface and the camera and shows the bar.
#define VX_CAMERA_GROUP(name, ...)                                                                                  \
    void GameLevelShell::name() {                                                                                  \
        GolfToolBar* bar = ToolBar();                                                                              \
        if (!m_InterfaceControl || !GetCamera() || !bar)                                                           \
            return;                                                                                                \
        AddButtons(bar, {__VA_ARGS__});                                                                            \
        bar->ShowAll();                                                                                            \
    }
// Each use of the macro defines one member function. The preprocessor splits its arguments at
// commas even inside braces, so the pairs have to pass through the variadic part, which puts them
// back together unchanged. The number in a pair is the button's tool bar level.
VX_CAMERA_GROUP(ShowToolbarButtons28227, {ToolBarCommand_Cameras, 1}, {ToolBarCommand_CameraViews, 1})
VX_CAMERA_GROUP(SetToolbarGroup28231A,
                {ToolBarCommand_Camera4, 2},
                {ToolBarCommand_Camera1, 2},
                {ToolBarCommand_Camera2, 2})
VX_CAMERA_GROUP(SetToolbarGroup28231B,
                {ToolBarCommand_Camera3, 2},
                {ToolBarCommand_Camera2, 1},
                {ToolBarCommand_Camera1, 2},
                {ToolBarCommand_Camera4, 2})
VX_CAMERA_GROUP(ShowToolbarButtons28229, {ToolBarCommand_CameraSet1, 1}, {ToolBarCommand_CameraSet2, 1})
VX_CAMERA_GROUP(SetToolbarGroup28231C,
                {ToolBarCommand_Camera4, 2},
                {ToolBarCommand_Camera1, 2},
                {ToolBarCommand_Camera2, 2},
                {ToolBarCommand_Camera3, 2})
VX_CAMERA_GROUP(SetToolbarGroup28231D,
                {ToolBarCommand_Camera3, 2},
                {ToolBarCommand_Camera2, 2},
                {ToolBarCommand_Camera1, 2},
                {ToolBarCommand_Camera4, 2})
#undef VX_CAMERA_GROUP
