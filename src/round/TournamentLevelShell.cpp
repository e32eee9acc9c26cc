/*
 * Turns the state of a watched tournament round into queued comments and a fly-by. On a frame with
 * a watched group, the session's state is looked at first, then the focus game's and golfer's, and
 * the commentary child is run before the base frame. Player packets add comments on club, set-up
 * and aim to the same queue. The commentary exists from a successful LoadLevel until the child is
 * removed, so the code that uses it tests the pointer.
 */
#include "round/TournamentLevelShell.h"

#include <algorithm>

#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/ScriptCommand.h"
#include "round/CommentaryShell.h"
#include "round/GameShell.h"
#include "round/CameraShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"

namespace {

CGameSettings* TournamentGameSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

} // namespace

TournamentLevelShell::TournamentLevelShell(SessionShell* owner) : GameLevelShell(owner) {}

// Drops the pointer before the base handles the removal, so no later frame can use a child that is
// gone.
void TournamentLevelShell::OnChildRemoved(CShell* child) {
    if (child == m_Commentary)
        m_Commentary = nullptr;
    GameLevelShell::OnChildRemoved(child);
}

unsigned TournamentLevelShell::Process() {
    CGameSettings* settings = TournamentGameSettings();
    // A watch group of -1 means none, and then the round's states give no comments.
    if (settings && settings->WatchGroup() != -1)
        BeginHoleCommentary();
    return GameLevelShell::Process();
}

int TournamentLevelShell::LoadLevel(bool resume) {
    // A result other than 0 is passed on at once, so a level that did not load gets no commentary.
    const int result = GameLevelShell::LoadLevel(resume);
    if (result != 0)
        return result;
    if (CGameSettings* settings = TournamentGameSettings())
        settings->TournamentRound(0);
    m_Commentary = new CommentaryShell;
    AddChild(m_Commentary);
    return 0;
}

bool TournamentLevelShell::LoadLevelScripts() {
    CGameSettings* settings = TournamentGameSettings();
    // Either setting alone is enough for the gallery script, which is loaded ahead of the base
    // scripts.
    if (settings && (settings->TournamentAmbience() || settings->TournamentAudio())) {
        ScriptCommand script;
        script.Select(0);
        script.LoadFromFile("gallery", nullptr);
    }
    return GameLevelShell::LoadLevelScripts();
}

void TournamentLevelShell::BeginHoleCommentary() {
    // These two comments are queued ahead of the focus checks, so they are not lost in a frame
    // without an interface, a camera or a golfer in focus.
    if (m_Commentary && m_Session) {
        const int sessionState = m_Session->GetState();
        if (sessionState == SESSION_STARTROUND)
            m_Commentary->AddState(COMMENT_BEGINTOURNAMENT);
        else if (sessionState == SESSION_ENDROUND)
            m_Commentary->AddState(COMMENT_STATE104);
    }
    // The comments on the focus game and golfer follow the interface: nothing more runs while
    // the round has no interface, no camera or no golfer in the interface's focus.
    if (!InterfaceShell() || !GetCamera())
        return;
    const int player = InterfacePlayer();
    if (player < 0)
        return;
    CommentOnFocus(InterfaceGame(), player);
}

void TournamentLevelShell::CommentOnFocus(int focusGame, int focusPlayer) {
    if (!m_Commentary)
        return;
    if (GameShell* game = GetGameShell(focusGame)) {
        // The end of a hole, the end of a shot and a cancelled shot go to the front of the queue,
        // ahead of comments still waiting; the other events are added in the ordinary way.
        switch (game->GetState()) {
        case GAMESHELL_STARTHOLE: {
            ScriptCommand script;
            script.Select(0);
            script.SelectGame(focusGame);
            script.SelectPlayer(focusPlayer);
            script.BeginHole();
            break;
        }
        case GAMESHELL_AFTER_SPEED_TEST:
            m_Commentary->AddState(COMMENT_BEGINHOLE);
            break;
        case GAMESHELL_FINISHHOLE:
            m_Commentary->AddStateFront(COMMENT_ENDHOLE);
            break;
        default:
            break;
        }
        if (PlayerControlShell* control = game->GetPlayerControl(focusPlayer)) {
            switch (control->GetState()) {
            case PCSHELL_SWING: m_Commentary->AddState(COMMENT_SWING); break;
            case PCSHELL_MULLIGAN: m_Commentary->AddStateFront(COMMENT_CANCELSHOT); break;
            case PCSHELL_WAITBALL: m_Commentary->AddState(COMMENT_BALLINFLIGHT); break;
            case PCSHELL_BALLATREST: m_Commentary->AddStateFront(COMMENT_ENDSHOT); break;
            default: break;
            }
        }
    }
    // The golfer is selected before the child runs, so that this frame's comments are about the
    // golfer in focus.
    m_Commentary->SelectGolfer(focusGame, focusPlayer);
    ProcessChild(m_Commentary);
}

void TournamentLevelShell::HandlePlayerPacket(NetworkPacket* packet) {
    GameLevelShell::HandlePlayerPacket(packet);
    if (!packet || !m_Commentary)
        return;
    const int game = static_cast<int>(packet->GetGameID());
    const int player = static_cast<int>(packet->GetPlayerID());
    // Only packets of the human in focus go further; the others end after the base handling above.
    if (!IsFocusHuman(game, player))
        return;
    switch (packet->GetSubType()) {
    case SUB_CHANGE_CLUB:
        m_Commentary->AddState(COMMENT_CHANGECLUB);
        break;
    case SUB_HUD_331:
        m_Commentary->AddState(COMMENT_SHOTSETUP);
        break;
    case SUB_AIM_ANGLE_A:
    case SUB_AIM_ANGLE_B: {
        CGameCommand command(game);
        command.ClearOutGallery(player);
        m_Commentary->AddState(COMMENT_CHANGEAIM);
        break;
    }
    default:
        break;
    }
}

bool TournamentLevelShell::UpdateCameras() {
    CGameSettings* settings = TournamentGameSettings();
    // Without a watched group the base camera rules are skipped as well.
    if (!settings || settings->WatchGroup() == -1)
        return true;
    GameShell* game = GetGameShell(GetFocusGameId());
    if (game && game->GetState() == GAMESHELL_AFTER_SPEED_TEST && GetCamera()) {
        CGameCommand command(InterfaceGame());
        const CGameSettings* gameSettings = command.GetSettings();
        const int typeOfPlay = gameSettings ? static_cast<int>(gameSettings->TypeOfPlay()) : 0;
        // The hole is compared with the round's own first hole: a round that starts at 10 gets its
        // fly-by at 10 and none at 11. Without settings there is no fly-by.
        const bool firstHole = gameSettings && command.GetHoleNumber() == gameSettings->FirstHoleNumber();
        // A negative player means that no golfer is in focus, so it is raised to 0 before it is
        // used as a player number below.
        if (firstHole && typeOfPlay != TypeOfPlay_ShotLesson && typeOfPlay != TypeOfPlay_SkillsCompetition) {
            // The interface's golfer walks on, then the camera flies over the hole.
            command.PlayerMovement(std::max(0, InterfacePlayer()));
            QueueCameraState(CAMERA_VIEWFLYBY);
        }
    }
    return GameLevelShell::UpdateCameras();
}
