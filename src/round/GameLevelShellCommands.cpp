// The level's window and tool-bar commands: each arrives as a command packet of one golfer and
// becomes a state of his player control, a camera state, a root screen, a tool-bar change or a
// settings change; and the keys and joystick buttons the level turns into commands.
#include <algorithm>
#include <cstdint>

#include "app/AppShell.h"
#include "app/MainFrame.h"
#include "ingame/ChatShell.h"
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/WavingFlag.h"
#include "interfaces/ToolBarCommandId.h"
#include "platform/Accelerators.h"
#include "platform/Input.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "shell/ShellCallScope.h"

namespace {

// The settings pointer comes from a temporary command object. It may be null, so callers test it
// before use.
CGameSettings* CommandSettings() { return CSystemCommand().GetGameSettings(); }

// Both ends of a range are inclusive, so a single command is written as a pair with the same value
// twice. The test works on the numeric values of the command ids: renumbering or inserting an id
// changes which commands fall inside a range without any error from the compiler.
bool CommandIn(int command, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& range : ranges)
        if (command >= range.first && command <= range.second)
            return true;
    return false;
}

// Commands that are states of the golfer's control (the camera sets and cameras have no state).
bool IsPlayerCommand(int command) {
    // HandleCommandPacket looks for the golfer's control only for the commands listed here. A new
    // command that should become a control state needs an entry here as well as a case in
    // CommandToPlayerState.
    return CommandIn(command, {{ToolBarCommand_TakeDrop, ToolBarCommand_TakeDrop},
                               {ToolBarCommand_PlayRemainingHoles, ToolBarCommand_TakeGimme},
                               {ToolBarCommand_DropBall, ToolBarCommand_DropBack},
                               {ToolBarCommand_ConcedeHole, ToolBarCommand_WalkToBall},
                               {ToolBarCommand_ReplayShot, ToolBarCommand_TeePlacement},
                               {ToolBarCommand_CameraSet1, ToolBarCommand_BumpAndRun},
                               {ToolBarCommand_CancelDrop, ToolBarCommand_LeaveReplay},
                               {ToolBarCommand_Rehit, ToolBarCommand_DropHere}});
}

// Commands after which the tool bar's second and deeper levels are emptied.
bool IsSubMenuCloser(int command) {
    // HandleCommandPacket empties the levels before it carries out the command, so GameMenu and
    // SwingMethod can be listed here and still fill those levels with their own buttons
    // afterwards.
    return CommandIn(command, {{ToolBarCommand_TakeDrop, ToolBarCommand_GreenGrid},
                               {ToolBarCommand_Mulligan, ToolBarCommand_SaveShot},
                               {ToolBarCommand_ConcedeHole, ToolBarCommand_ConcedeHole},
                               {ToolBarCommand_WalkToBall, ToolBarCommand_WalkToBall},
                               {ToolBarCommand_ReplayShot, ToolBarCommand_GreenView},
                               {ToolBarCommand_CaddieBook, ToolBarCommand_Tips},
                               {ToolBarCommand_Options, ToolBarCommand_Options},
                               {ToolBarCommand_QuitRound, ToolBarCommand_ZoomToFlag},
                               {ToolBarCommand_GameMenu, ToolBarCommand_SwingMethod},
                               {ToolBarCommand_ShotTarget, ToolBarCommand_EventInfo},
                               {ToolBarCommand_ResetAim, ToolBarCommand_LeaveGame}});
}

// Commands after which the tool bar stays open.
bool IsToolBarKeeper(int command) {
    // HandleCommandPacket ends by hiding the bar for commands outside these ranges. Replay,
    // GameMenu and SwingMethod must be inside, since they have just put buttons on the bar that
    // the golfer is about to choose from.
    return CommandIn(command, {{ToolBarCommand_Replay, ToolBarCommand_SaveShot},
                               {ToolBarCommand_Cameras, ToolBarCommand_CameraSet2},
                               {ToolBarCommand_LeaveReplay, ToolBarCommand_LeaveReplay},
                               {ToolBarCommand_Help, ToolBarCommand_Tips},
                               {ToolBarCommand_More, ToolBarCommand_More},
                               {ToolBarCommand_GameMenu, ToolBarCommand_GameMenu},
                               {ToolBarCommand_SwingMethod, ToolBarCommand_SwingMethod}});
}

// FindState gives a position, so 0 is a hit and only a negative result means not queued. A null
// shell counts as having nothing queued.
bool CommandQueued(CShell* shell, int state) { return shell && shell->FindState(state, false) >= 0; }

// Posts a root screen unless it is queued there already.
void PostRootScreenOnce(int screen) {
    if (CShell* root = GetRootShell())
        if (!CommandQueued(root, screen))
            root->AddState(screen);
}

// Posts a root screen unless the save-game screen is queued (it takes the round's pictures).
void PostRootScreenUnlessSaving(int screen) {
    if (CShell* root = GetRootShell())
        if (!CommandQueued(root, Screen_SaveGame))
            root->AddState(screen);
}

// GetAsyncKeyState sets the top bit of its SHORT while the key is down, which makes the value
// negative. It reads the key at the moment of the call, not at the time the message was queued.
bool CommandKeyHeld(int vk) { return GetAsyncKeyState(vk) < 0; }

} // namespace

WavingFlag2* GameLevelShell::GetCourseFlag() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
    // The index -1 asks for the current course.
    CCourse* course = courses ? courses->GetCourse(-1) : nullptr;
    return course ? course->GetWavingFlag() : nullptr;
}

int GameLevelShell::CommandToPlayerState(int commandId) {
    // Several commands share a state, so the mapping cannot be reversed: the command id has to be
    // kept where the difference matters.
    switch (commandId) {
    case ToolBarCommand_TakeDrop: return PCSHELL_BEGINDROP;
    case ToolBarCommand_PlayRemainingHoles:
    case ToolBarCommand_EndTurn:
    case ToolBarCommand_Done: return PCSHELL_FINISHTURN;
    case ToolBarCommand_Mulligan: return PCSHELL_MULLIGAN;
    case ToolBarCommand_TakeGimme: return PCSHELL_GIMMIE;
    case ToolBarCommand_DropBall: return PCSHELL_DROPBALL;
    case ToolBarCommand_DropForward: return PCSHELL_DROPFORWARD;
    case ToolBarCommand_DropBack: return PCSHELL_DROPBACKWARD;
    case ToolBarCommand_ConcedeHole: return PCSHELL_CONCEDESHOLE;
    case ToolBarCommand_PracticeSwing: return PCSHELL_PRACTICESWING;
    case ToolBarCommand_WalkToBall: return PCSHELL_ALLOWMOVETOBALL;
    case ToolBarCommand_TeePlacement: return PCSHELL_TEEPLACEMENT;
    case ToolBarCommand_Putt: return PCSHELL_SHOTTYPE6;
    case ToolBarCommand_BumpAndRun: return PCSHELL_SHOTTYPE7;
    case ToolBarCommand_CancelDrop: return PCSHELL_CANCELDROP;
    case ToolBarCommand_SuggestSwing: return PCSHELL_SUGGESTSWING;
    case ToolBarCommand_LeaveReplay: return PCSHELL_LEAVEROUND;
    case ToolBarCommand_Rehit: return PCSHELL_REHIT;
    case ToolBarCommand_DropHere: return PCSHELL_DROPHERE;
    default: break;
    }
    // Every replay camera becomes the same state. Which camera was chosen is kept apart, by
    // SetReplayCamera in HandleCommandPacket, before the state is posted.
    if (commandId >= ToolBarCommand_ReplayShot && commandId <= ToolBarCommand_GreenView)
        return PCSHELL_REPLAYSHOT;
    // The shot type is the distance from NormalShot: NormalShot itself gives PCSHELL_SHOTTYPE0 and
    // the id after it PCSHELL_SHOTTYPE0 + 1. The commands and the states must therefore stay in
    // the same order without gaps. Putt and BumpAndRun have their own cases above.
    if (commandId >= ToolBarCommand_NormalShot && commandId <= ToolBarCommand_Pitch)
        return PCSHELL_SHOTTYPE0 + (commandId - ToolBarCommand_NormalShot);
    return 0;
}

GolfToolBar* GameLevelShell::ToolBar() {
    // The bar is reached through the interface and its menu on each call, and either may be
    // absent, so callers must test the result.
    MenuIndicatorShell* menu = m_InterfaceControl ? m_InterfaceControl->GetMenu() : nullptr;
    return menu ? menu->GetToolBar() : nullptr;
}

bool GameLevelShell::IsFocusHuman(int gameId, int playerIndex) {
    // Another golfer than the one shown is rejected before any game is looked up. A computer
    // golfer or another machine's golfer can also be the one shown, which is why the control type
    // is tested afterwards.
    if (!m_InterfaceControl || gameId != m_InterfaceControl->GetGame() || playerIndex != m_InterfaceControl->GetPlayer())
        return false;
    GameShell* game = GetGameShell(gameId);
    PlayerControlShell* control = game ? game->GetPlayerControl(playerIndex) : nullptr;
    return control && control->GetControlType() == ControlType_Human;
}

bool GameLevelShell::CanExecuteMenuCommand(int commandId) {
    if (!m_CommandsAllowed)
        return false;
    // Zero stands for a command that opens none of the three screens below; for such a command the
    // commands-allowed flag alone decides.
    int screen = 0;
    if (commandId == ToolBarCommand_Scorecard)
        screen = Screen_HoleScore;
    else if (commandId == ToolBarCommand_LeaderBoard)
        screen = Screen_LeaderBoard;
    else if (commandId == ToolBarCommand_QuitRound)
        screen = Screen_RoundFinished;
    return screen == 0 || !CommandQueued(GetRootShell(), screen);
}

// The finish-turn check covers PlayRemainingHoles and Done. Other commands are posted without
// looking at what the control already has queued.
void GameLevelShell::PostCommandToPlayer(int gameId, int playerIndex, int commandId) {
    GameShell* game = GetGameShell(gameId);
    PlayerControlShell* control = game ? game->GetPlayerControl(playerIndex) : nullptr;
    if (!control)
        return;
    if (commandId == ToolBarCommand_PlayRemainingHoles || commandId == ToolBarCommand_Done) {
        // A finish-turn already queued after the swing is not posted twice.
        const int lastFinish = control->FindStateFromBack(PCSHELL_FINISHTURN, false);
        // The later of the two swing states counts as the golfer's last swing.
        const int lastSwing = std::max(control->FindStateFromBack(PCSHELL_WAITSWING, false),
                                       control->FindStateFromBack(PCSHELL_SWING, false));
        // A finish-turn is posted only when the last one lies before the last swing. With the
        // finish at position 1 and the swing at 4 a new one is added; with the finish at 5 and the
        // swing at 3 the turn is already being finished and nothing happens. Equal results post
        // nothing either.
        if (!(lastFinish < lastSwing))
            return;
    }
    control->AddState(CommandToPlayerState(commandId));
}

void GameLevelShell::SetFocusControlMethod(int index) {
    // The order of this table must match the order of the swing commands, because
    // HandleCommandPacket passes the command's distance from ClickSwing as the index.
    static constexpr DWORD methods[] = {ControlMethod256, ControlMethod512, ControlMethod1024, ControlMethod2048};
    // The range check has to come before the table is read, since the index is computed from a
    // command id.
    if (index < 0 || index > 3 || !m_InterfaceControl)
        return;
    CGameCommand command(m_InterfaceControl->GetGame());
    if (CPlayer* golfer = command.GetPlayer(m_InterfaceControl->GetPlayer()))
        golfer->SetControlMethod(methods[index]);
}

void GameLevelShell::StartHoleFlyby() {
    CCameraCommand camera;
    camera.Select(0);
    CameraShell* shell = GetCamera();
    // A flyby is not queued again while the camera already has its transition, so repeated presses
    // do not pile up.
    if (!shell || camera.HasHoleFlybyTransition())
        return;
    // The order matters: the flyby view is queued first and CAMERA_STATE109 follows it.
    shell->AddState(CAMERA_VIEWFLYBY);
    shell->AddState(CAMERA_STATE109);
}

void GameLevelShell::ShowEventInfo() {
    CGameSettings* settings = CommandSettings();
    if (!settings)
        return;
    TeamTourCommand career;
    career.Select(0);
    career.SelectEvent(settings->TournamentEvent());
    // Without a valid event there is no text to show, so no box opens.
    if (!career.IsValidEvent())
        return;
    const char* description = career.EventDescription();
    const char* name = career.EventName();
    CErrorCommand box;
    // Either text may be null and is then shown as an empty string.
    box.Show(description ? description : "", name ? name : "", MessageBoxStyle_OK);
}

bool GameLevelShell::OpenChat() {
    CGameSettings* settings = CommandSettings();
    NetworkCommand network;
    // One player alone has nobody to write to, so even a remote game then gets no chat. OnKey
    // hands this false straight back for the Enter key.
    if (!settings || !settings->IsRemoteGame() || network.GetNumberOfPlayers() == 1)
        return false;
    PostRootScreenOnce(Screen_Chat);
    return true;
}

void GameLevelShell::SendFocusCommand(int commandId) {
    if (!m_InterfaceControl)
        return;
    // The payload is sent as a LONG because HandleCommandPacket reads it back as one; the two
    // types must stay the same.
    const LONG id = commandId;
    auto* packet = new NetworkPacket(PKT_COMMAND, PacketFlags_Event, sizeof id, reinterpret_cast<const unsigned char*>(&id));
    // The game and golfer ids written here are what HandleCommandPacket later compares with the
    // interface's focus, so they must be set before the packet is sent.
    packet->SetGameID(static_cast<DWORD>(m_InterfaceControl->GetGame()));
    packet->SetPlayerID(static_cast<DWORD>(m_InterfaceControl->GetPlayer()));
    // With an application present the packet's address travels in the message and this method must
    // not touch it again. Only when there is nobody to hand it to is it deleted here.
    if (CAppShell* app = GetAppShell())
        app->DeliverSessionMessage(GM_SENDPACKET, reinterpret_cast<std::intptr_t>(packet));
    else
        delete packet;
}

// The steps run in a fixed order: stop the end-of-hole count-down, empty the sub-menus, do the
// level's own action, post the state on the golfer's control, move the cameras and last hide the
// bar. An early return skips everything after it.
void GameLevelShell::HandleCommandPacket(NetworkPacket* packet) {
    LONG command = 0;
    if (!packet || !packet->GetPayload(command))
        return;
    const int gameId = static_cast<int>(packet->GetGameID());
    const int player = static_cast<int>(packet->GetPlayerID());
    // Worked out once at the start, because the actions below can move the focus to a replay
    // golfer. A command is judged by who had the focus when it arrived.
    const bool focused = IsFocusHuman(gameId, player);
    CGameSettings* settings = CommandSettings();
    CShellCallScope scope;

    // The end-of-hole delay: the first command stops its count-down.
    const bool delay = settings && settings->InEndHoleDelay();
    if (delay && !settings->IsEndHoleStopped()) {
        settings->SetEndHoleStopped(true);
        UpdateToolbar();
    }

    GolfToolBar* bar = ToolBar();
    // This has to happen before the switch below, or the buttons that ShowMenuButtons and
    // ShowControlMethodButtons add would be removed again.
    if (focused && IsSubMenuCloser(command) && bar)
        bar->RemoveButton(1, -1);

    // Level actions.
    if (focused) {
        switch (command) {
        case ToolBarCommand_GreenGrid: ColoredGrid::Toggle(); break;
        case ToolBarCommand_PlayRemainingHoles:
            // During the end-of-hole delay this command only ends the delay. The return keeps it
            // from also posting a finish-turn on the golfer's control, which is what it does at
            // any other time.
            if (delay) {
                settings->SetEndHoleDelay(false);
                return;
            }
            break;
        // The bar is reset here, and the state belonging to the command is posted further down,
        // where the golfer's control is looked up.
        case ToolBarCommand_Mulligan:
        case ToolBarCommand_DropBall:
        case ToolBarCommand_Done:
        case ToolBarCommand_WalkToBall:
        case ToolBarCommand_CancelDrop:
        case ToolBarCommand_Rehit:
        case ToolBarCommand_DropHere: ResetToolbar(); break;
        case ToolBarCommand_Replay: ShowReplayButtons(); break;
        case ToolBarCommand_SaveShot: PostRootScreenUnlessSaving(Screen_SaveShot); break;
        case ToolBarCommand_ViewGolfer:
            if (CameraShell* camera = GetCamera()) {
                // A golfer who is waiting to take a drop gets the default view instead of the
                // pre-shot view.
                PlayerControlShell* control = FocusedControl();
                camera->AddState(control && control->GetState() == PCSHELL_WAITDROP ? CAMERA_DEFAULTVIEW
                                                                                    : CAMERA_VIEWPRESHOT);
            }
            break;
        case ToolBarCommand_CaddieBook: PostRootScreenUnlessSaving(Screen_CaddieBook); break;
        case ToolBarCommand_Options: PostRootScreenOnce(Screen_Options); break;
        case ToolBarCommand_QuitRound:
        // The answer to the question is not used: when the user says no, the round simply goes on
        // and the rest of this method runs.
        case ToolBarCommand_LeaveGame: QuitRound(true); break;
        case ToolBarCommand_Scorecard:
            // Practice-type games show no scorecard. CanExecuteMenuCommand also refuses while
            // commands are not allowed or the score screen is already queued.
            if (settings && !settings->IsPracticeTypeGame() && CanExecuteMenuCommand(ToolBarCommand_Scorecard))
                if (CShell* root = GetRootShell())
                    root->AddState(Screen_HoleScore);
            break;
        case ToolBarCommand_LeaderBoard: PostRootScreenOnce(Screen_LeaderBoard); break;
        case ToolBarCommand_CameraEditor: PostRootScreenOnce(Screen_CameraEdit); break;
        case ToolBarCommand_SaveGame: PostRootScreenOnce(Screen_SaveGame); break;
        case ToolBarCommand_GameMenu: ShowMenuButtons(); break;
        case ToolBarCommand_QuitGame:
            if (CAppShell* app = GetAppShell(); app && app->GetMainFrame())
                app->GetMainFrame()->SetClosePending(true);
            break;
        case ToolBarCommand_SwingMethod: ShowControlMethodButtons(); break;
        case ToolBarCommand_ClickSwing:
        case ToolBarCommand_MouseSwing:
        case ToolBarCommand_MeterSwing:
        // ClickSwing gives index 0 and PadSwing, three ids later, gives 3, so the four ids must
        // stay consecutive.
        case ToolBarCommand_PadSwing: SetFocusControlMethod(command - ToolBarCommand_ClickSwing); break;
        case ToolBarCommand_OverheadView:
            if (CMachineSettings* machine = CSystemCommand().GetMachineSettings()) {
                // The setting is flipped first, so whoever receives the message already reads the
                // new value.
                machine->ShowOverhead(!machine->ShowOverhead());
                SendRootMessage(GM_OVERHEADVIEWCHANGED, 0);
            }
            break;
        case ToolBarCommand_SwingFeedback:
            if (CMachineSettings* machine = CSystemCommand().GetMachineSettings())
                machine->ShowSwingFeedback(!machine->ShowSwingFeedback());
            break;
        case ToolBarCommand_ShotTarget: {
            CGameCommand game(gameId);
            CPlayer* golfer = game.GetPlayer(player);
            // The golfer's own permission decides, not just the command, so a golfer who may not
            // use the shot target leaves the camera unchanged.
            if (golfer && golfer->AllowShotTarget())
                if (CameraShell* camera = GetCamera())
                    camera->ToggleShotTarget();
            break;
        }
        case ToolBarCommand_HoleFlyby: StartHoleFlyby(); break;
        case ToolBarCommand_EventInfo: ShowEventInfo(); break;
        case ToolBarCommand_ResetAim:
            if (m_InterfaceControl)
                m_InterfaceControl->ResetAim();
            break;
        default: break;
        }
    } else {
        // For a golfer who does not have the human focus, only leaving the round, closing the
        // program and the replay buttons are handled at this level. This lets a user who is
        // watching still get out.
        switch (command) {
        case ToolBarCommand_QuitRound:
        case ToolBarCommand_LeaveGame: QuitRound(true); break;
        case ToolBarCommand_QuitGame:
            if (CAppShell* app = GetAppShell(); app && app->GetMainFrame())
                app->GetMainFrame()->SetClosePending(true);
            break;
        case ToolBarCommand_Replay: ShowReplayButtons(); break;
        default: break;
        }
    }

    // Without dynamic cameras the flag button only scales the course's flag up and down.
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    const bool dynamicCameras = render && render->DynamicCameras();
    // The return also skips the flag camera and the hiding of the bar below. Missing render
    // settings count as no dynamic cameras. ZoomToFlag is not caught here and goes on to the
    // camera.
    if (command == ToolBarCommand_ShowFlag && !dynamicCameras) {
        if (WavingFlag2* flag = GetCourseFlag())
            flag->ScaleUpAndDown(8.0f);
        return;
    }

    // The golfer's control.
    GameShell* game = GetGameShell(gameId);
    PlayerControlShell* control = game ? game->GetPlayerControl(player) : nullptr;
    if (IsPlayerCommand(command) && control) {
        const int state = CommandToPlayerState(command);
        bool post = true;
        if (state == PCSHELL_REPLAYSHOT && settings) {
            // The grid is hidden before the replay so that it is not drawn over it.
            ColoredGrid::SetVisible(false, true);
            settings->SetReplayCamera(command);
            // This must act on the control of the golfer who gave the command, so it comes before
            // the control is exchanged for the replay golfer's below.
            control->RemoveQueued(PCSHELL_WAITTURN);
            // An id of -1 means there is no separate replay golfer; the replay state then goes to
            // the commanding golfer's own control.
            if (settings->GetReplayPlayerID() != -1) {
                FocusReplayPlayer(player);
                settings->SetReplayRunning(true);
                // The lookup may give null, which is why the control is tested again before the
                // state is posted.
                control = game->GetPlayerControl(settings->GetReplayPlayerID());
            }
        }
        if (state == PCSHELL_MULLIGAN && control &&
            (CommandQueued(control, PCSHELL_WAITBALL) || CommandQueued(control, PCSHELL_STARTDROP) ||
             CommandQueued(control, PCSHELL_BALLATREST) || CommandQueued(control, PCSHELL_POSTSHOT)))
            post = false; // a ball is in flight or at rest after the shot
        if (post && control) {
            // A state that is not queued yet is posted directly. One that is queued goes through
            // PostCommandToPlayer, which lets a second finish-turn through only when a newer swing
            // has been queued since the last.
            if (state != 0 && !CommandQueued(control, state)) {
                // Conceding goes ahead of whatever the control still has queued, so the golfer
                // does not first work through those states.
                if (state == PCSHELL_CONCEDESHOLE)
                    control->AddStateFront(state);
                else
                    control->AddState(state);
            } else {
                PostCommandToPlayer(gameId, player, command);
            }
        }
    }

    // Camera states of the focused golfer's commands.
    if (focused && (command == ToolBarCommand_ShowFlag || command == ToolBarCommand_ZoomToFlag))
        for (CameraShell* camera : CameraList(m_CameraList))
            if (camera && !CommandQueued(camera, CAMERA_VIEWFLAG))
                camera->AddState(CAMERA_VIEWFLAG);

    // The focus is compared again here instead of using the earlier result, because it may have
    // moved meanwhile. Unlike that result this test does not ask for a human, so the bar is also
    // hidden when a computer golfer is the one shown.
    if (!IsToolBarKeeper(command) && GetCamera() && m_InterfaceControl && gameId == m_InterfaceControl->GetGame() &&
        player == m_InterfaceControl->GetPlayer())
        if (GolfToolBar* shown = ToolBar())
            shown->HideAll();
}

bool GameLevelShell::OnKey(KeyboardInput* input) {
    // Key releases, and keys pressed while there is no interface, go straight to the base class.
    if (!input || input->Message != WM_KEYDOWN || !m_InterfaceControl)
        return CGolfShell::OnKey(input);
    PlayerCommand golfer;
    golfer.Select(m_InterfaceControl->GetGame(), m_InterfaceControl->GetPlayer());
    CPlayer* player = golfer.GetPlayer();
    // The golfer on screen may belong to the computer or to another machine; the drop keys below
    // must not act for him.
    const bool localHuman = player && player->IsLocalHuman();
    GolfToolBar* bar = ToolBar();
    const bool ctrl = CommandKeyHeld(VK_CONTROL);
    CGameSettings* settings = CommandSettings();

    switch (input->Key) {
    case VK_RETURN:
        // While the drop button is on the bar, Enter means take the drop, and this is tested first
        // so that the chat does not open instead.
        if (localHuman && bar && bar->FindButton(ToolBarCommand_DropBall)) {
            SendFocusCommand(ToolBarCommand_DropBall);
            return true;
        }
        // The chat's default recipient: Ctrl everybody; Shift in a team game the team.
        if (ctrl)
            ChatShell::SetDefaultRecipient(ChatShell::Mode_Everybody);
        else if (CommandKeyHeld(VK_SHIFT) && settings && settings->TypeOfPlayTeamSize() > 1)
            ChatShell::SetDefaultRecipient(ChatShell::Mode_Team);
        // Enter ends here whether or not the chat opens: without a chat the result is false and
        // the base class is not asked.
        return OpenChat();
    case VK_ESCAPE: {
        // The flag is set on whichever golfer is shown, not only a local human, so Esc also
        // hurries a computer golfer along.
        if (player)
            player->GetBaseFlags().SetFlag(PlayerFlag_FastForward, true); // the hurry flag
        if (settings && settings->InEndHoleDelay())
            settings->SetEndHoleDelay(false);
        // Esc cancels a drop only while that button is on the bar. Otherwise it goes on to the
        // base class after the two steps above.
        if (localHuman && bar && bar->FindButton(ToolBarCommand_CancelDrop)) {
            SendFocusCommand(ToolBarCommand_CancelDrop);
            return true;
        }
        break;
    }
    case 'B':
        if (ctrl) {
            // Ctrl+B counts as handled even in a practice-type game, where no book opens. When the
            // settings are missing the book does open, unlike the scorecard under Ctrl+K, which
            // needs them.
            if (!(settings && settings->IsPracticeTypeGame()))
                PostRootScreenUnlessSaving(Screen_CaddieBook);
            return true;
        }
        break;
    case 'E':
        if (ctrl) {
            PostRootScreenOnce(Screen_CameraEdit);
            return true;
        }
        break;
    case 'K':
        if (ctrl) {
            // These are the same conditions as for the scorecard command, but the key does not ask
            // whether the golfer shown is a local human.
            if (settings && !settings->IsPracticeTypeGame() && CanExecuteMenuCommand(ToolBarCommand_Scorecard))
                if (CShell* root = GetRootShell())
                    root->AddState(Screen_HoleScore);
            return true;
        }
        break;
    default: break;
    }
    return CGolfShell::OnKey(input);
}

bool GameLevelShell::OnJoystick(JoystickInput* input) {
    // The mask 0x100 is bit 8, the ninth button counted from 1. It acts on the button-up event,
    // while the Esc button below acts on the other button event.
    if (input && input->Kind == JoystickInput_ButtonsUp && (input->State.dwButtons & 0x100)) {
        StartHoleFlyby();
        return true;
    }
    if (input && input->Kind == JoystickInput_Buttons && (input->State.dwButtons & 0x2)) {
        // Button 2 types Esc.
        keybd_event(static_cast<BYTE>(VK_ESCAPE), 27, 0, 0);
        // The release must follow the press, or the system would go on treating Esc as held down.
        // The typed key arrives as ordinary keyboard input, so it can reach the Esc handling in
        // OnKey.
        keybd_event(static_cast<BYTE>(VK_ESCAPE), 27, KEYEVENTF_KEYUP, 0);
    }
    return CGolfShell::OnJoystick(input);
}
