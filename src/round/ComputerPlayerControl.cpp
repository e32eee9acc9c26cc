/*
 * Plays a computer golfer's turn as queued control states, where a step that cannot finish yet
 * puts its own state back to be tried again. The preshot step waits for the camera, for the body
 * to stand at the ball and for a short pause, then asks the player for a swing and queues the
 * swing state. A golfer out of view is normally sent to the hole-out, which plays his shots in one
 * loop and closes his turn. m_Ready carries the camera focus from the message handler to the
 * preshot step, and clock slots 10 and 8 time its two waits.
 */
#include "round/ComputerPlayerControl.h"

#include <cmath>

#include "interfaces/AIAbility.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/Body.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/ModelManager.h"
#include "interfaces/Team.h"
#include "interfaces/UtilFunctions.h"
#include "round/GameLevelShell.h"
#include "shell/AppServices.h"

namespace {

TypedDebugStrings* ComputerLog() {
    return TypedDebugStrings::GetInstance();
}

// Each caller in this file tests the result for null before using it.
CGameSettings* ComputerSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

// A loaded replay shows the shots that were played: a computer golfer plays no new one in it.
bool ComputerInLoadedReplay() {
    CGameSettings* settings = ComputerSettings();
    return settings && settings->IsLoadedReplay();
}

// Stands in for the base class's address and unaddress handling under accelerated play. Without a
// kernel or a model manager it does nothing.
void FlushGolferMotions() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (CModelManager* models = kernel ? kernel->ModelManager() : nullptr)
        models->FlushGolferAnimations();
}

} // namespace

ComputerPlayerControl::ComputerPlayerControl(int gameId, int playerIndex) : LocalControlShell(gameId, playerIndex) {
    m_Ready = false;
}

// The cast gives null for a missing player and for one that is not an AIGolfer, so callers test
// the result first.
AIGolfer* ComputerPlayerControl::GetAIGolfer() {
    return dynamic_cast<AIGolfer*>(m_PlayerCommand.GetPlayer());
}

// Runs at the start of a hole and again at the hole-out. It does nothing unless the golfer is in
// sudden death and has an ability object.
void ComputerPlayerControl::InitSuddenDeathAbility() {
    AIGolfer* golfer = GetAIGolfer();
    if (golfer && golfer->SuddenDeath())
        if (AICalcAbility* ability = golfer->GetAIAbility())
            ability->InitNewRound();
}

bool ComputerPlayerControl::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_CAMERAFOCUSED) {
        OnCameraViewsPlayer(input);
        return false;
    }
    return PlayerControlShell::OnMessage(input);
}

bool ComputerPlayerControl::OnCameraViewsPlayer(MessageInput* input) {
    const bool result = PlayerControlShell::OnCameraViewsPlayer(input);
    // Param holds the address of an int, the index of the golfer in view. With m_PlayerIndex 2, a
    // focus on 2 sets m_Ready and a focus on 3 clears it; a message without Param leaves it as it
    // was.
    if (input && input->Param)
        m_Ready = *reinterpret_cast<const int*>(input->Param) == m_PlayerIndex;
    return result;
}

void ComputerPlayerControl::CalculateIdealPosition(APosition, bool, bool) {}

void ComputerPlayerControl::MoveToFairwayRelief() {
    AIGolfer* golfer = GetAIGolfer();
    if (!golfer || !golfer->MustDropNextSwing()) {
        PlayerControlShell::MoveToFairwayRelief();
        return;
    }
    // The mark is cleared before the drop, so a later call takes the common path above unless the
    // mark is set again.
    golfer->MustDropNextSwing(false);
    Position position(golfer->GetBallPosition());
    if (CHole* hole = golfer->GetCurrentHole())
        position = hole->MovePositionToFairway(position);
    // The elevation is set after the move to the fairway and before the four updates, because each
    // of them is handed this same position.
    position.SetElevation();
    golfer->UpdateBallPosition(&position);
    golfer->UpdatePosition(&position);
    golfer->UpdateBodyPosition(&position, false, true, true);
    golfer->UpdateWaitPosition(&position);
    m_DropAttempts = 0;
}

bool ComputerPlayerControl::HoldForQuitQuestion(int state, bool front) {
    if (!GameLevelShell::IsQuitQuestionOpen())
        return false;
    // With both slots empty, PlayerPreshot stamps them afresh, so time spent with the question
    // open counts towards neither of its waits.
    m_Clock.ClearStamps(10);
    m_Clock.ClearStamps(8);
    if (front)
        AddStateFront(state);
    else
        AddState(state);
    return true;
}

void ComputerPlayerControl::PlayerStartHole() {
    LocalControlShell::PlayerStartHole();
    InitSuddenDeathAbility();
}

// The order of the tests decides the turn: a loaded replay comes first, so that nothing is played
// or dropped in it, then a marked drop, then the view.
void ComputerPlayerControl::PlayerNewTurn() {
    ComputerLog()->Log(18, "------------------------------------------------------------------\n");
    ComputerLog()->Log(18, "ComputerPlayerControl::PlayerNewTurn(): %s\n", Alias());
    AIGolfer* golfer = GetAIGolfer();
    if (ComputerInLoadedReplay()) {
        // He takes his stance at the spot of his shot, and plays nothing.
        if (m_PlayerCommand.IsViewed())
            LocalControlShell::PlayerNewTurn();
        else
            AddStateFront(PCSHELL_WAITTURN);
    } else if (golfer && golfer->MustDropNextSwing()) {
        // This comes before the view test, so a golfer out of view also takes his marked drop
        // instead of going straight to the hole-out.
        PlayerBeginDrop();
    } else if (m_PlayerCommand.IsViewed()) {
        LocalControlShell::PlayerNewTurn();
    } else if (!HoldForQuitQuestion(PCSHELL_NEWTURN, true)) {
        // When the question holds him, the new-turn state is already back in the queue and the
        // hole-out is put off until it comes round again.
        PlayerHoleOut();
    }
}

// Passes a row of gates on each call and goes on only when all are open. A closed gate queues this
// state again, hands over to the drop or ends the hole, so the method must stand being called many
// times for one shot.
void ComputerPlayerControl::PlayerPreshot() {
    if (ComputerInLoadedReplay()) {
        // At address where he played, for as long as the replay is shown: no swing, no drop.
        PlayerControlShell::PlayerPreshot();
        return;
    }
    if (HoldForQuitQuestion(PCSHELL_PRESHOT, false))
        return;
    if (!m_PlayerCommand.IsViewed()) {
        PlayerHoleOut();
        return;
    }
    // A ball that came to rest in water or out of bounds while the golfer stood at his next
    // shot is dropped first: the engine takes no swing before the drop, so waiting here for one
    // would wait for ever.
    if (m_PlayerCommand.IsDropRequired()) {
        RemoveQueued(PCSHELL_PRESHOT);
        // Both waits are emptied, so the preshot that follows the drop times them from the start.
        m_Clock.ClearStamps(10);
        m_Clock.ClearStamps(8);
        AddStateFront(PCSHELL_STARTDROP);
        return;
    }
    // The slot is stamped only when empty. Stamping it on each pass would keep the elapsed time
    // near zero, and the limit of 20000 ms below would not be reached.
    if (m_Clock.NumStamps(10) == 0)
        m_Clock.Stamp(10);
    if (m_Clock.LastStamp(10) > 20000) {
        // Nobody showed the golfer in time: he goes to his ball all the same.
        m_Ready = true;
        CPlayer* player = m_PlayerCommand.GetPlayer();
        if (player && player->GetBallPosition()) {
            Position ball(player->GetBallPosition());
            m_PlayerCommand.MoveBody(&ball, true);
        }
    }
    // Being ready is not enough: after the forced move above, the body must still be reported at
    // the ball. The state goes to the back of the queue, so states already waiting get their turn
    // between two checks.
    if (!m_Ready || !m_PlayerCommand.AtBallPosition()) {
        AddState(PCSHELL_PRESHOT);
        return;
    }
    // The long wait ends here. If a later pass finds the golfer not ready, its twenty seconds
    // begin again.
    m_Clock.ClearStamps(10);
    if (m_Clock.NumStamps(8) == 0)
        m_Clock.Stamp(8);
    // The first pass has just stamped slot 8, so it reads about 0 and queues the state again; a
    // pass at 1600 ms goes on to the swing.
    if (m_Clock.LastStamp(8) < 1500) {
        AddState(PCSHELL_PRESHOT);
        return;
    }
    PlayerControlShell::PlayerPreshot();
    CPlayer* player = m_PlayerCommand.GetPlayer();
    if (player && player->FindSwing()) {
        // Preshot states still queued are dropped before the swing state is added, so none of them
        // runs after it for the same shot.
        RemoveQueued(PCSHELL_PRESHOT);
        m_PlayerCommand.AtBallPosition();
        AddState(PCSHELL_SWING);
        m_Clock.ClearStamps(8);
        return;
    }
    NoSwingFound();
}

// Ends a turn that has no swing to play, by a gimme or by the hole-out, so that the preshot state
// is not repeated without end. A remote game takes no gimme here.
void ComputerPlayerControl::NoSwingFound() {
    CGameSettings* settings = ComputerSettings();
    const bool remote = settings && settings->IsRemoteGame();
    CPlayer* player = m_PlayerCommand.GetPlayer();
    AIGolfer* golfer = GetAIGolfer();
    if (!remote && player && golfer && settings) {
        const float distance = player->GetDistanceFromHole(false);
        // Zero and non-finite distances are ruled out before the cast, as converting a non-finite
        // float to int is undefined. Adding 0.5 rounds to the nearest whole number: with a limit
        // of 2, a distance of 2.4 becomes 2 and is conceded, while 2.5 becomes 3 and is not.
        if (distance != 0.0f && std::isfinite(distance) &&
            static_cast<int>(distance + 0.5f) <= static_cast<int>(settings->GimmieDistance())) {
            golfer->ForceHoleOut(false);
            PlayerTakeGimmie();
            return;
        }
    }
    // Without a shot the turn would wait for ever: the golfer picks his ball up.
    ComputerLog()->Log(18, "ComputerPlayerControl::PlayerPreshot(): %s has no swing, picks up\n", Alias());
    PlayerHoleOut();
}

void ComputerPlayerControl::WaitForBodyFrames() {
    CPlayer* player = m_PlayerCommand.GetPlayer();
    BodyC* body = player ? player->GetBody() : nullptr;
    if (!body)
        return;
    CAppServices& app = GetAppServices();
    // The frames are drawn inside the swing step itself instead of over queued states, so the
    // bound matters: a body that does not come to rest would otherwise keep the loop running.
    for (int pass = 0; pass < MaxBodyFrames && !body->IsIdle(); ++pass) {
        CAnimationCommand().UpdateAnimations();
        app.PresentFrame();
    }
    if (!body->IsIdle())
        body->WaitForIdle();
}

// Starts the shot, or goes back to the preshot when the engine refuses it.
void ComputerPlayerControl::PlayerSwing() {
    if (HoldForQuitQuestion(PCSHELL_SWING, true))
        return;
    if (!m_PlayerCommand.IsViewed()) {
        PlayerHoleOut();
        return;
    }
    RemoveQueued(PCSHELL_IDLE);
    CPlayer* player = m_PlayerCommand.GetPlayer();
    // A ball already in the hole needs no shot, so the common handling runs without addressing the
    // ball or asking for a swing.
    if (player && player->GetBallPosition() && player->GetBallPosition()->IsThis(Lie_InTheHole)) {
        PlayerControlShell::PlayerSwing();
    } else {
        // Addressing the ball may start a motion, so the body is brought to rest before the swing
        // is asked for.
        PlayerAddressBall();
        WaitForBodyFrames();
        m_PlayerCommand.AtBallPosition();
        if (m_PlayerCommand.Swing(this)) {
            m_Clock.ClearStamps(4);
            PlayerControlShell::PlayerSwing();
        } else {
            // With m_Ready cleared below, the repeated preshot waits for a new camera focus or for
            // its twenty-second limit.
            AddStateFront(PCSHELL_PRESHOT);
        }
    }
    // Cleared whether or not the swing started, so one camera focus serves one attempt.
    m_Ready = false;
}

void ComputerPlayerControl::PlayerWaitBall() {
    if (m_PlayerCommand.IsViewed())
        PlayerControlShell::PlayerWaitBall();
    else if (!HoldForQuitQuestion(PCSHELL_WAITBALL, true))
        PlayerHoleOut();
}

// Closes the golfer's hole, whether he was unseen, found no swing or had his swing refused a view.
void ComputerPlayerControl::PlayerHoleOut() {
    InitSuddenDeathAbility();
    CPlayer* player = m_PlayerCommand.GetPlayer();
    // Only a golfer out of view has his shots played here; one in view who found no swing just
    // ends his turn. The loop stops at the first FindSwing that returns true, or after 100 calls.
    if (player && !m_PlayerCommand.IsViewed() && !ComputerInLoadedReplay()) {
        // The engine plays the golfer's remaining shots; the hole's stroke limit ends it.
        for (int shot = 0; shot < MaxUnseenShots && !player->FindSwing(); ++shot) {
        }
    }
    // The queue is emptied before the base hole-out runs, so a state queued by that call is not
    // wiped.
    ClearStates();
    if (player) {
        player->SetFinishedTurn(true);
        player->SetPostshot();
        if (CTeam* team = player->GetTeam())
            team->NoteHoleOut();
        ComputerLog()->Log(18, "ComputerPlayerControl::PlayerHoleOut(): %s, strokes=%d\n", Alias(),
                           player->GetStrokesThisHole());
        if (m_GameCommand.IsLastHole())
            ComputerLog()->Log(18, "ComputerPlayerControl::PlayerHoleOut(): %s, score=%d\n", Alias(),
                               player->GetAdjustedRoundTotal(1));
    }
    LocalControlShell::PlayerHoleOut();
}

void ComputerPlayerControl::PlayerWaitTurn() {
    CSystemCommand system;
    // Once more than ten seconds have passed since slot 7 was stamped, the wait-swing state is put
    // first. The queue test keeps a second one from being added on later passes.
    if (system.IsReadyPlayAllowed() && m_Clock.LastStamp(7) > 10000 &&
        !IsQueued(PCSHELL_WAITSWING))
        AddStateFront(PCSHELL_WAITSWING);
    PlayerControlShell::PlayerWaitTurn();
}

// Repeats itself while the golfer is in view without the camera's focus. It ends when m_Ready is
// set or he leaves the view.
void ComputerPlayerControl::PlayerWaitSwing() {
    if (m_PlayerCommand.IsViewed() && !m_Ready)
        AddState(PCSHELL_WAITSWING);
}

void ComputerPlayerControl::PlayerIdle() {
    // With a preshot waiting, a draw below 70 skips the idle step, so he idles less often just
    // before his shot.
    if (IsQueued(PCSHELL_PRESHOT) && random(100) < 70)
        return;
    PlayerControlShell::PlayerIdle();
}

// Under accelerated play, m_AddressMark alone records the stance, and a second call while it is
// set does nothing.
void ComputerPlayerControl::PlayerAddressBall() {
    if (!AIValues::AcceleratePlay()) {
        PlayerControlShell::PlayerAddressBall();
        return;
    }
    if (m_AddressMark)
        return;
    FlushGolferMotions();
    // A queued unaddress is dropped, as it would undo the stance taken here.
    RemoveQueued(PCSHELL_UNADDRESS);
    m_Clock.Stamp(2);
    m_Clock.Stamp(3);
    m_AddressMark = true;
}

// Mirrors the address step: it acts only when the mark is set, and drops a queued address that
// would set it again.
void ComputerPlayerControl::PlayerUnaddressBall() {
    if (!AIValues::AcceleratePlay()) {
        PlayerControlShell::PlayerUnaddressBall();
        return;
    }
    if (!m_AddressMark)
        return;
    FlushGolferMotions();
    RemoveQueued(PCSHELL_ADDRESS);
    m_AddressMark = false;
}

// The relief comes first, so the drop state put at the front finds the ball position already
// moved.
void ComputerPlayerControl::PlayerWaitDrop() {
    MoveToFairwayRelief();
    AddStateFront(PCSHELL_DROPBALL);
}

void ComputerPlayerControl::PlayerPostshot() {
    if (CGameSettings* settings = ComputerSettings())
        settings->SetGameJustLoaded(false);
    PlayerControlShell::PlayerPostshot();
}

// The local version runs only for a human team in a shared stat round; without settings the common
// one is used.
void ComputerPlayerControl::PlayerConcede() {
    CGameSettings* settings = ComputerSettings();
    if (m_PlayerCommand.IsHumanTeam() && settings && settings->SharedStatRound())
        LocalControlShell::PlayerConcede();
    else
        PlayerControlShell::PlayerConcede();
}

void ComputerPlayerControl::PlayerConcedesHole() {
    // Clearing the mark makes the golfer wait for a fresh camera focus before his next shot.
    m_Ready = false;
    PlayerControlShell::PlayerConcedesHole();
}
