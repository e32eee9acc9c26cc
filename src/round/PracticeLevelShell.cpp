/*
 * Runs practice play on top of the ordinary level: the player picks holes freely and either hits
 * from the same spot again or plays the ball where it lies. When a ball comes to rest, its outcome
 * is kept in m_HoledOut, m_NextBallAllowed and m_LastBallPosition, and the toolbar and the
 * end-turn command act on these. m_PlacementMode holds the chosen mode; in same-spot mode a
 * finished shot also sets m_MulliganPending, which turns the golfer's next wait into a mulligan. A
 * new swing or a change of hole clears the results that no longer apply.
 */
#include "round/PracticeLevelShell.h"

#include <string>

#include "app/AppShell.h"
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "interfaces/Display.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Hole.h"
#include "interfaces/Language.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/ToolBarCommandId.h"
#include "platform/Messages.h"
#include "round/CameraShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "shell/ShellInput.h"

namespace {

constexpr DWORD Text_PracticeHint = 24612;
constexpr int PracticeFadeIn = 600;

CGameSettings* PracticeSettings() { return CSystemCommand().GetGameSettings(); }

// Only looks, since passing false leaves the entry in the queue; a null shell counts as not
// queued.
bool PracticeQueued(CShell* shell, int state) { return shell && shell->FindState(state, false) != -1; }

} // namespace

PracticeLevelShell::PracticeLevelShell(SessionShell* owner) : GameLevelShell(owner) {}

int PracticeLevelShell::PracticeHoleOfCommand(int commandId) {
    // Relies on the eighteen hole commands being consecutive: the fifth one gives 5 - 1 + 1 = 5.
    // The practice holes 19 to 21 have ids of their own, and 0 means the command isn't a hole.
    if (commandId >= ToolBarCommand_Hole1 && commandId <= ToolBarCommand_Hole18)
        return commandId - ToolBarCommand_Hole1 + 1;
    switch (commandId) {
    case ToolBarCommand_PracticeHole20: return 20;
    case ToolBarCommand_PracticeHole21: return 21;
    case ToolBarCommand_PracticeHole19: return 19;
    default: return 0;
    }
}

int PracticeLevelShell::NextPracticeHole(int currentHole) {
    // Holes above 18 repeat themselves, while the regular course wraps round: 17 gives 18, 18
    // gives 1 and 20 stays 20.
    if (currentHole > 18)
        return currentHole;
    return currentHole >= 18 ? 1 : currentHole + 1;
}

void PracticeLevelShell::UpdateToolbar() {
    // Rebuilding the toolbar also cancels a mulligan that is still waiting, even if no buttons are
    // added below.
    m_MulliganPending = false;
    if (!m_HintShown) {
        // Marked before the message is made, so the hint appears once per level object however
        // often the toolbar is rebuilt.
        m_HintShown = true;
        std::string hint;
        GetString(Text_PracticeHint, hint);
        new RemoteMessage(hint.c_str(), false, 0); // the message list owns it
    }
    if (!BeginPracticeToolbar(PracticeSettings()))
        return;
    GolfToolBar* bar = ToolBar();
    bar->AddButton(ToolBarCommand_ChooseHole, 0, -1);
    CGameCommand first(0);
    // Hole 19 gets no flag, grid or end-turn button. Elsewhere, end-turn appears only in same-spot
    // mode after a shot whose resting place BallAtRest accepted.
    if (first.GetHoleNumber() != 19) {
        bar->AddButton(ToolBarCommand_ShowFlag, 0, -1);
        bar->AddButton(ToolBarCommand_GreenGrid, 0, -1);
        if (m_NextBallAllowed && m_PlacementMode == ToolBarCommand_SameSpotAgain)
            bar->AddButton(ToolBarCommand_EndTurn, 0, -1);
    }
    // The button offers the other mode.
    bar->AddButton(m_PlacementMode == ToolBarCommand_SameSpotAgain ? ToolBarCommand_PlayItWhereItLies
                                                                   : ToolBarCommand_SameSpotAgain,
                   0, -1);
    bar->AddButton(ToolBarCommand_Options, 0, -1);
    bar->AddButton(ToolBarCommand_ResetAim, 0, -1);
    AddQuitButton(0);
    bar->AddButton(ToolBarCommand_QuitGame, 0, -1);
}

void PracticeLevelShell::UpdatePostshotToolbar() {
    // Only same-spot mode brings the golfer back by mulligan; otherwise any earlier request is
    // dropped.
    m_MulliganPending = m_PlacementMode == ToolBarCommand_SameSpotAgain;
}

void PracticeLevelShell::UpdateToolbarForState(PlayerControlShell* control) {
    UpdatePracticeToolbarForState(control);
}

void PracticeLevelShell::ResetToolbar() {
    UpdateToolbar();
}

void PracticeLevelShell::HandleCommandPacket(NetworkPacket* packet) {
    GameLevelShell::HandleCommandPacket(packet);
    LONG command = 0;
    if (!packet || !packet->GetPayload(command))
        return;
    GolfToolBar* bar = ToolBar();
    switch (command) {
    case ToolBarCommand_EndTurn: {
        if (!m_NextBallAllowed)
            return;
        // Cleared at once, so a second end-turn command for the same shot does nothing.
        m_NextBallAllowed = false;
        PlayerControlShell* control = FocusedControl();
        // After a holed ball, end-turn moves on to the next hole, from 18 back to 1. Otherwise a
        // new turn is queued and the golfer follows the ball to where it stopped.
        if (m_HoledOut) {
            m_HoledOut = false;
            CPlayer* golfer = control ? control->GetPlayerCommand().GetPlayer() : nullptr;
            if (golfer)
                GoToHole(NextPracticeHole(golfer->CurrentHoleNumber()), nullptr);
        } else if (control) {
            control->AddStateFront(PCSHELL_NEXTTURN);
            control->GetPlayerCommand().FollowLastShot(m_LastBallPosition);
        }
        break;
    }
    case ToolBarCommand_ChooseHole:
        if (!bar)
            return;
        // Works as a switch: the button of hole 1 shows that the list is open, and then the list
        // is only removed.
        if (bar->FindButton(ToolBarCommand_Hole1)) {
            bar->RemoveButton(1, -1);
        } else {
            bar->RemoveButton(1, -1);
            for (int id = ToolBarCommand_Hole18; id >= ToolBarCommand_Hole1; --id)
                bar->AddButton(id, 1, -1);
        }
        bar->ShowAll();
        break;
    case ToolBarCommand_PlayItWhereItLies:
    case ToolBarCommand_SameSpotAgain:
        // The mode is stored as the id of its command, so it can be compared directly with the
        // toolbar ids. The rebuild that follows swaps the offered mode and drops a pending
        // mulligan.
        m_PlacementMode = command;
        UpdateToolbar();
        break;
    default:
        // A result of 0 means no hole command, so other commands pass without effect here.
        if (const int hole = PracticeHoleOfCommand(command))
            GoToHole(hole, nullptr);
        break;
    }
}

void PracticeLevelShell::TakeAnotherShotOnClick(GameLevelShell& level, MouseInput* input, bool markTee) {
    // The second press of a quick pair arrives as a double-click message instead of a button-down,
    // so both count.
    if (!input || (input->Message != static_cast<int>(WM_LBUTTONDOWN) && input->Message != static_cast<int>(WM_LBUTTONDBLCLK)))
        return;
    CameraShell* camera = level.GetCamera();
    if (!camera || !camera->CanStartSwing())
        return;
    if (!camera->IsCursorOverGolfer(input->Point) && !camera->IsCursorNearBall(input->Point))
        return;
    InterfaceControlShell* interface = level.GetInterfaceControl();
    if (!interface)
        return;
    PlayerCommand golfer;
    golfer.Select(interface->GetGame(), interface->GetPlayer());
    // A golfer already at the ball needs no new shot, and the click changes nothing.
    if (golfer.AtBallPosition())
        return;
    golfer.TakeAnotherShot();
    CPlayer* player = golfer.GetPlayer();
    const Position* ball = player ? player->GetBallPosition() : nullptr;
    if (!ball)
        return;
    // The stored position is read-only, so a copy is changed and handed back. A ball on the tee
    // box is marked as on the tee only if the caller asks for it.
    Position copy = *ball;
    if (copy.IsThis(Lie_OnTeeBox) && markTee) {
        copy.SetAttribute(Lie_OnTheTee);
        player->UpdateBallPosition(&copy);
    }
}

bool PracticeLevelShell::QueueMulliganOnWait(PlayerControlShell* control, bool& pending) {
    // The request stays pending until the golfer is actually waiting, and is cleared only when the
    // mulligan is queued. True tells the caller to skip its ordinary waiting step.
    if (!control || !pending || !PracticeQueued(control, PCSHELL_WAITTURN))
        return false;
    control->AddStateFront(PCSHELL_MULLIGAN);
    pending = false;
    return true;
}

bool PracticeLevelShell::OnMouse(MouseInput* input) {
    CGameSettings* settings = PracticeSettings();
    const int hole = settings ? static_cast<int>(settings->PracticeHole()) : 0;
    // Holes 20 and 21 are left without the tee mark; missing settings count as hole 0, which gets
    // it. The base class sees the click in either case.
    TakeAnotherShotOnClick(*this, input, hole != 20 && hole != 21);
    return GameLevelShell::OnMouse(input);
}

void PracticeLevelShell::UpdateFocusPlayer() {
    ForwardPracticeControlState(PracticeFadeIn);
}

// Returns true for the states handled completely here and false for those the caller must still
// deal with.
bool PracticeLevelShell::TakeOwnControlState(PlayerControlShell& control, CShell& interface, int state) {
    switch (state) {
    case PCSHELL_DROPFORWARD:
    case PCSHELL_DROPBACKWARD:
    case PCSHELL_BEGINDROP:
    case PCSHELL_STARTDROP:
    case 164: {
        const bool dropping = NoteDropState(state);
        interface.RunState(InterfaceControlShell::State_Refresh);
        ShowPostShotButtons(dropping);
        return true;
    }
    case PCSHELL_BALLATREST:
        interface.RunState(InterfaceControlShell::State_ShotDone);
        BallAtRest(&control);
        return true;
    default:
        return false;
    }
}

void PracticeLevelShell::BallAtRest(PlayerControlShell* control) {
    PlayerCommand& golfer = control->GetPlayerCommand();
    CPlayer* player = golfer.GetPlayer();
    if (!player || !player->GetBallPosition())
        return;
    if (golfer.IsHoledOut()) {
        // Recorded before the cup mark is taken off the ball below, since afterwards the position
        // no longer shows that the shot went in. In same-spot mode the mark is removed so that
        // play can go on.
        m_HoledOut = true;
        if (m_PlacementMode == ToolBarCommand_SameSpotAgain) {
            Position copy = *player->GetBallPosition();
            copy.UnsetAttribute(Lie_InTheHole);
            player->UpdateBallPosition(&copy);
        }
    }
    Position ideal = *player->GetBallPosition();
    player->CalculateIdealPosition(&ideal);
    m_LastBallPosition = *player->GetBallPosition();
    CGameCommand game(control->GetGameId());
    CHole* hole = game.GetHole(0);
    const bool hazard = hole && hole->CheckHazard(&m_LastBallPosition);
    // One bad lie is enough to refuse the next ball: a hazard found by the hole or marked on the
    // position, an unplayable lie or out of bounds. Without a hole, only the marks on the position
    // count.
    m_NextBallAllowed = !hazard && !m_LastBallPosition.IsThis(Lie_Unplayable) && !m_LastBallPosition.IsThis(Lie_OutOfBounds) &&
                        !m_LastBallPosition.IsThis(Lie_InHazard);
    UpdatePostshotToolbar();
    SendRootMessage(GM_FADEIN, PracticeFadeIn);
}

void PracticeLevelShell::UpdatePlayerInWaitState(PlayerControlShell* control) {
    if (QueueMulliganOnWait(control, m_MulliganPending))
        return;
    GameLevelShell::UpdatePlayerInWaitState(control);
}

bool PracticeLevelShell::GoToHole(int holeNumber, GameShell* game) {
    if (GolfToolBar* bar = ToolBar())
        bar->RemoveButton(1, -1);
    if (CShell* root = GetRootShell())
        root->RunState(Screen_HoleLoadWait);
    // Forgets the golfer that PlayerSwing noted for replays, since that shot belongs to the hole
    // being left.
    if (CGameSettings* settings = PracticeSettings())
        settings->SetReplayPlayerID(-1);
    // The last ball position is on the old hole, so end-turn is refused until a shot on the new
    // one comes to rest.
    m_NextBallAllowed = false;
    return GameLevelShell::GoToHole(holeNumber, game);
}

void PracticeLevelShell::HandleSwingPacket(NetworkPacket* packet) {
    // BallAtRest only ever sets this flag, so it must be cleared before each shot or a miss after
    // a holed ball would count as holed.
    m_HoledOut = false;
    if (GolfToolBar* bar = ToolBar())
        bar->HideAll();
    GameLevelShell::HandleSwingPacket(packet);
}
