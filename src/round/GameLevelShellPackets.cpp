// The round's game packets as the level applies them: its own events (GM_SENDPACKET) and other
// machines' events, offered by the network session with the packet type as the message code.
#include <cstdint>
#include <cstring>

#include "app/AppShell.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/ShotShells.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/NetworkCommand.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/ScriptCommand.h"
#include "interfaces/ToolBarCommandId.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "shell/ShellCallScope.h"
#include "shell/ShellStatics.h"

namespace {

// Turns game packets into changes to the round's golfers, camera, script and settings. Own packets
// enter through OnPacket and peers' through OnPeerPacket, which first checks the golfer named, the
// payload and, for some types, the sender's right to act; golfer, command and hole packets then
// meet in shared code. HandlePlayerPacket takes nothing but the packet, so m_PeerPacket tells it
// whose packet it is. Script responses go out as a new packet, and a change of hole ends in
// GoToHole, which restarts the game shell's states or quits the round.
CGameSettings* PacketSettings() { return CSystemCommand().GetGameSettings(); }

void PacketLog(const char* what, const NetworkPacket* packet) {
    TypedDebugStrings::GetInstance()->Log(10, "GameLevelShell: %s (type %u, subtype %u, game %u, player %u, %u bytes)\n",
                                          what, static_cast<unsigned>(packet->GetType()),
                                          static_cast<unsigned>(packet->GetSubType()),
                                          static_cast<unsigned>(packet->GetGameID()),
                                          static_cast<unsigned>(packet->GetPlayerID()),
                                          static_cast<unsigned>(packet->GetDataSize()));
}

// The user-situation record: 115 bytes the level passes through, then four 16-bit fields.
constexpr DWORD UserSituationSize = 123;
// The fields follow the 115 opaque bytes with the second request before the first: 115, 117, 119
// and 121, the last one ending at 123, the record size. The offsets are odd, so ReadInt16 and
// WriteInt16 copy bytes instead of casting to a 16-bit pointer.
constexpr std::size_t UserSituation_Second = 115;
constexpr std::size_t UserSituation_First = 117;
constexpr std::size_t UserSituation_SecondAnswer = 119;
constexpr std::size_t UserSituation_FirstAnswer = 121;
// The second group of situations starts at script situation 13.
constexpr int UserSituation_SecondGroup = 12;

std::int16_t ReadInt16(const BYTE* record, std::size_t offset) {
    std::int16_t value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

// Values outside the 16-bit range are clamped rather than wrapped: a script response of 40000 is
// stored as 32767, where a plain cast would usually give a negative number.
void WriteInt16(BYTE* record, std::size_t offset, int value) {
    const std::int16_t narrow = static_cast<std::int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
    std::memcpy(record + offset, &narrow, sizeof narrow);
}

// The payload size a peer's golfer packet of the subtype must carry; -1 for a subtype the
// level does not take from a peer.
int PeerPlayerPayload(DWORD subType) {
    switch (subType) {
    // ApplyPlayerPacket reads the aim angles as a float and SUB_HUD_331 and SUB_MOTION as a 32-bit
    // integer, four bytes either way, so a size here and the type read there must change together.
    case SUB_AIM_ANGLE_A:
    case SUB_AIM_ANGLE_B:
    case SUB_HUD_331:
    case SUB_MOTION:
    case SUB_CHANGE_CLUB: return 4;
    case SUB_HUD_230:
    case SUB_ROTATE_TO_FLAG: return 0;
    case SUB_SHOT_SELECTION: return 4;
    case SUB_MOVE_BODY:
    case SUB_MOVE_BALL:
    case SUB_DROP_POSITION: return static_cast<int>(sizeof(Position));
    // ApplyPlayerPacket has no case for this subtype, so the base handler ignores it; accepting
    // the size here lets an extended HandlePlayerPacket receive it.
    case SUB_SYNCHRONIZE: return static_cast<int>(sizeof(PlayerInformation));
    default: return -1;
    }
}

} // namespace

// Returns false on every path, whether or not the packet was applied, so the result tells the
// caller nothing. The header is tested before IsConsistent and before any field is read.
bool GameLevelShell::OnPacket(MessageInput* input) {
    auto* packet = reinterpret_cast<NetworkPacket*>(input ? input->Param : 0);
    if (!packet || !packet->GetHeader() || !packet->IsConsistent())
        return false;
    switch (packet->GetType()) {
    case PKT_USER_SITUATION: HandleUserSituation(packet); break;
    case PKT_COMMAND: HandleCommandPacket(packet); break;
    case PKT_HOLEOUT:
        if (packet->GetSubType() == SUB_GOTOHOLE) {
            std::int32_t hole = 0;
            GameShell* game = GetGameShell(static_cast<int>(packet->GetGameID()));
            if (game && packet->GetPayload(hole))
                GoToHole(hole, game);
        }
        break;
    case PKT_PLAYER:
    case PKT_SYNCHRONIZE: HandlePlayerPacket(packet); break;
    case PKT_TYPE9: HandleFocusPacket(packet); break;
    case PKT_SWING: HandleSwingPacket(packet); break;
    case PKT_FINISHTURN: HandleFinishTurnPacket(); break;
    default: break;
    }
    return false;
}

// The message code must match the type in the packet itself, otherwise the packet is dropped
// without a log line. Types without a case here, such as PKT_SWING or PKT_USER_SITUATION, have no
// effect when they come from a peer.
void GameLevelShell::OnPeerPacket(int code, NetworkPacket* packet) {
    if (!packet || !packet->GetHeader() || !packet->IsConsistent() || packet->GetType() != static_cast<DWORD>(code))
        return;
    // Every peer packet names a game of this level, and a golfer of it where it acts on one.
    GameShell* game = GetGameShell(static_cast<int>(packet->GetGameID()));
    PlayerControlShell* control = game ? game->GetPlayerControl(static_cast<int>(packet->GetPlayerID())) : nullptr;
    // Wind and hole changes act on the whole game, so they need no golfer; for other codes the
    // player index must resolve to a control, which the command case below dereferences without a
    // further test.
    if (!game || (code != PKT_WIND && code != PKT_HOLEOUT && !control)) {
        PacketLog("peer packet of no golfer here ignored", packet);
        return;
    }
    CShellCallScope scope;
    switch (code) {
    case PKT_COMMAND: {
        LONG command = 0;
        // A peer commands only its own golfers, and never this machine's view or session.
        if (!packet->GetPayload(command) || control->GetControlType() != ControlType_Remote ||
            IsLocalOnlyCommand(command)) {
            PacketLog("peer command ignored", packet);
            return;
        }
        HandleCommandPacket(packet);
        return;
    }
    case PKT_HOLEOUT: {
        std::int32_t hole = 0;
        if (packet->GetSubType() != SUB_GOTOHOLE || !packet->GetPayload(hole))
            return;
        CGameSettings* settings = PacketSettings();
        if (!settings)
            return;
        // Both ends are included: practice takes 1 to 21, and a round whose settings give 10 and
        // 18 refuses 9 and 19 but takes 10.
        const bool practice = settings->IsPracticeGame();
        const int first = practice ? 1 : static_cast<int>(settings->FirstHoleNumber());
        const int last = practice ? 21 : static_cast<int>(settings->LastHoleNumber());
        if (hole < first || hole > last) {
            PacketLog("peer hole outside the round ignored", packet);
            return;
        }
        GoToHole(hole, game);
        return;
    }
    case PKT_PLAYER:
    case PKT_SYNCHRONIZE: {
        const int size = PeerPlayerPayload(packet->GetSubType());
        if (size < 0 || packet->GetDataSize() != static_cast<DWORD>(size)) {
            PacketLog("peer golfer packet ignored", packet);
            return;
        }
        // Through the handler a level kind may extend; it applies only the level's part.
        m_PeerPacket = true;
        HandlePlayerPacket(packet);
        // Must be cleared again after the call, or this machine's next own golfer packet would
        // pass for a peer's and its aim, motion and moves would be skipped.
        m_PeerPacket = false;
        return;
    }
    case PKT_WIND: {
        float wind[3] = {};
        NetworkCommand network;
        // The host decides the wind.
        if (!packet->CopyData(wind, sizeof wind) || packet->GetSender() != network.GetHostId()) {
            PacketLog("peer wind ignored", packet);
            return;
        }
        m_WindReceived = true;
        CGameCommand command(game->GetGameId());
        command.SetWind(wind[0], wind[1], wind[2]);
        return;
    }
    default: return;
    }
}

void GameLevelShell::HandlePlayerPacket(NetworkPacket* packet) { ApplyPlayerPacket(packet, !m_PeerPacket); }

// With own false, the cases that drive the control or move the golfer are skipped: aim, motion,
// rotation, body and ball moves, and the club message. What remains for a peer's packet is the
// shot type, the shot selection and the refresh of the interface. Each case tests control or
// golfer for itself, because the ids in the packet may match neither.
void GameLevelShell::ApplyPlayerPacket(NetworkPacket* packet, bool own) {
    if (!packet)
        return;
    const int gameId = static_cast<int>(packet->GetGameID());
    const int playerIndex = static_cast<int>(packet->GetPlayerID());
    GameShell* game = GetGameShell(gameId);
    PlayerControlShell* control = game ? game->GetPlayerControl(playerIndex) : nullptr;
    PlayerCommand golfer;
    golfer.Select(gameId, playerIndex);
    // Also stands for the null test of m_InterfaceControl, so the cases below use that pointer
    // under this flag without testing it again.
    const bool shownGolfer = m_InterfaceControl && m_InterfaceControl->GetPlayer() == playerIndex;

    switch (packet->GetSubType()) {
    case SUB_AIM_ANGLE_A:
    case SUB_AIM_ANGLE_B: {
        float angle = 0.0f;
        if (own && control && packet->GetPayload(angle))
            control->QueueAimAngle(angle);
        break;
    }
    case SUB_HUD_230:
        if (GetCamera() && m_InterfaceControl)
            m_InterfaceControl->QueueState(122);
        break;
    case SUB_HUD_331: {
        std::int32_t shotType = 0;
        if (!packet->GetPayload(shotType) || golfer.IsLocalHuman())
            break;
        if (CPlayer* player = golfer.GetPlayer())
            player->SetShotType(static_cast<ShotTypeE>(shotType));
        if (shownGolfer)
            m_InterfaceControl->QueueState(InterfaceControlShell::State_Refresh);
        break;
    }
    case SUB_ROTATE_TO_FLAG:
        if (own && golfer.GetPlayer())
            golfer.RotateToFlag();
        break;
    case SUB_MOTION: {
        std::int32_t motion = 0;
        if (own && control && packet->GetPayload(motion))
            control->QueueMotion(static_cast<DWORD>(motion), 0);
        break;
    }
    case SUB_MOVE_BODY:
    case SUB_MOVE_BALL:
    case SUB_DROP_POSITION: {
        Position position;
        if (!own || !golfer.GetPlayer() || !packet->GetPayload(position))
            break;
        if (packet->GetSubType() == SUB_MOVE_BALL) {
            golfer.MoveBall(&position);
        } else {
            golfer.MoveBody(&position, true);
            // A drop position is a body move followed by a drop, so the ball is dropped once the
            // golfer stands at the new place.
            if (packet->GetSubType() == SUB_DROP_POSITION)
                golfer.DropBall();
        }
        break;
    }
    case SUB_SHOT_SELECTION: {
        CGameSettings* settings = PacketSettings();
        if (settings && static_cast<int>(settings->TypeOfPlay()) == TypeOfPlay_17)
            if (PlayerControlShell* focused = FocusedControl()) {
                focused->RemoveQueued(PCSHELL_PRESHOT);
                focused->AddStateFront(PCSHELL_WAITTURN);
            }
        if (golfer.GetPlayer())
            golfer.SelectShot(playerIndex);
        break;
    }
    case SUB_CHANGE_CLUB:
        // The control changes the club; a peer's packet reaches it on its own way down.
        if (own && control) {
            MessageInput message;
            message.Code = static_cast<int>(packet->GetType());
            message.Param = reinterpret_cast<std::intptr_t>(packet);
            control->OnMessage(&message);
        }
        if (shownGolfer)
            m_InterfaceControl->QueueState(InterfaceControlShell::State_ClubChosen);
        break;
    default: break;
    }
}

void GameLevelShell::HandleSwingPacket(NetworkPacket* packet) {
    if (!packet || !m_InterfaceControl)
        return;
    if (static_cast<int>(packet->GetGameID()) != m_InterfaceControl->GetGame() ||
        static_cast<int>(packet->GetPlayerID()) != m_InterfaceControl->GetPlayer())
        return;
    if (CameraShell* camera = GetCamera())
        camera->AddStateFront(CAMERA_VIEWBALL);
}

// A request carries up to two script situations; each one that is set is raised for the golfer and
// its response written into the same record, which goes back as an answer. The other bytes return
// as they came.
void GameLevelShell::HandleUserSituation(NetworkPacket* packet) {
    const int gameId = static_cast<int>(packet->GetGameID());
    const int playerIndex = static_cast<int>(packet->GetPlayerID());
    GameShell* game = GetGameShell(gameId);
    // The golfer steps back from the ball, for every subtype.
    if (PlayerControlShell* control = game ? game->GetPlayerControl(playerIndex) : nullptr)
        control->RunState(PCSHELL_UNADDRESS);
    if (packet->GetSubType() != SUB_SITUATION_REQUEST || packet->GetDataSize() != UserSituationSize)
        return;
    BYTE record[UserSituationSize];
    if (!packet->CopyData(record, UserSituationSize))
        return;

    CGameCommand command(gameId);
    CPlayer* golfer = command.GetPlayer(playerIndex);
    ScriptCommand script;
    script.Select(golfer && golfer->IsMale() ? "muser" : "fuser");
    auto raise = [&](int situation) {
        script.SelectSituation(situation);
        script.SelectGame(gameId);
        script.SelectPlayer(playerIndex);
        script.UserSituationOccurs();
        return script.GetLastResponse();
    };
    // Requests count from 1, and zero or less means none, so a first request of 1 raises script
    // situation 0.
    const int first = ReadInt16(record, UserSituation_First);
    if (first > 0)
        WriteInt16(record, UserSituation_FirstAnswer, raise(first - 1));
    const int second = ReadInt16(record, UserSituation_Second);
    if (second > 0) {
        // A second request of 1 becomes 1 + 12 = 13. Unlike the first, this number also replaces
        // the request in the record, so the receiver of the answer finds 13 in that field and not
        // the 1 that was sent.
        const int situation = second + UserSituation_SecondGroup;
        WriteInt16(record, UserSituation_Second, situation);
        WriteInt16(record, UserSituation_SecondAnswer, raise(situation));
    }

    auto* answer = new NetworkPacket(PKT_USER_SITUATION, PacketFlags_None, UserSituationSize, record);
    // The different subtype keeps an answer from being answered: if it comes back to this handler,
    // the subtype test above ends the work after the step back.
    answer->SetSubType(SUB_SITUATION_ANSWER);
    answer->SetGameID(static_cast<DWORD>(gameId));
    answer->SetPlayerID(static_cast<DWORD>(playerIndex));
    if (CAppShell* app = GetAppShell())
        app->SendSessionMessage(GM_SENDPACKET, answer, false);
    else
        delete answer;
}

void GameLevelShell::HandleFocusPacket(NetworkPacket* packet) {
    if (packet->GetSubType() != SUB_FOCUS_PLAYER || !GetCamera() || !m_InterfaceControl)
        return;
    const int gameId = static_cast<int>(packet->GetGameID());
    const int playerIndex = static_cast<int>(packet->GetPlayerID());
    m_InterfaceControl->SelectGame(gameId);
    m_InterfaceControl->SelectPlayer(playerIndex);
    m_InterfaceControl->SetTurnPlayer(playerIndex);
    GameShell* game = GetGameShell(gameId);
    UpdateToolbarForState(game ? game->GetPlayerControl(playerIndex) : nullptr);
}

// Takes no packet because it works on the golfer the interface shows, not on one named by the
// sender. When both shot-selection tests fail, nothing is opened.
void GameLevelShell::HandleFinishTurnPacket() {
    if (!m_InterfaceControl)
        return;
    const int gameId = m_InterfaceControl->GetGame();
    const int playerIndex = m_InterfaceControl->GetPlayer();
    if (IsFocusHuman(gameId, playerIndex))
        m_InterfaceControl->RunState(InterfaceControlShell::State_TrophyBalls);
    // A team that plays one ball chooses whose ball it plays next, here or on another machine.
    CGameCommand game(gameId);
    ShotShell* choice = nullptr;
    if (game.IsShotSelection(playerIndex))
        choice = new ShotShell(gameId);
    else if (game.IsWaitShotSelection(playerIndex))
        choice = new ShotWaitShell(gameId);
    if (!choice)
        return;
    // AddChild hands the shell to the root; without a golf root nothing would own it, so it is
    // deleted here.
    if (auto* root = dynamic_cast<CGolfShell*>(GetRootShell()))
        root->AddChild(choice);
    else
        delete choice;
}

// A null game means the one the interface shows. The steps before an early return stay in force:
// the practice hole is already set when the camera is missing, and the camera is already sent to
// CAMERA_OFF when no game is found. True is returned even when the course data fails to load and
// the round is quit without asking.
bool GameLevelShell::GoToHole(int holeNumber, GameShell* game) {
    if (!game && m_InterfaceControl)
        game = GetGameShell(m_InterfaceControl->GetGame());
    CGameSettings* settings = PacketSettings();
    if (settings && settings->IsPracticeGame()) {
        settings->PracticeHole(static_cast<PRACTICEHOLE>(holeNumber));
        SendRootMessage(GM_OVERHEADVIEWCHANGED, 0);
    }
    CameraShell* camera = GetCamera();
    if (!camera)
        return false;
    camera->AddState(CAMERA_OFF);
    if (!game)
        return false;
    CGameCommand command(game->GetGameId());
    // Hole numbers arrive counted from 1 while the game counts from 0, so hole 10 is set as 9;
    // PracticeHole above takes the number unchanged.
    command.SetHoleNumber(holeNumber - 1, true);
    game->ClearStates();
    CourseCommand course;
    if (course.CheckDataLoad())
        game->AddState(GAMESHELL_STARTHOLE);
    else
        QuitRound(false);
    return true;
}
