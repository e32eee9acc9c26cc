/*
 * Answers questions about one golfer and passes orders to him on behalf of callers that hold only
 * a selection. The selection is two numbers and a remote flag; no golfer pointer is kept, so each
 * call looks him up again and the same selection can match or stop matching as games and lists
 * change. FindGame yields the running game and his place in it, which turn, swing, ball and drop
 * orders need. GetPlayer yields the golfer record, from that game first and otherwise from the
 * kernel or the settings. The last part fills and empties kernel slot 0, the golfer used when
 * nothing is selected.
 */
#include "interfaces/PlayerCommand.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "interfaces/Body.h"
#include "interfaces/GameManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Team.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/EngineState.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/NetworkRemotes.h"
#include "libs/engine/PlayerAccess.h"
#include "libs/engine/PlayerKernel.h"

// The golfer a command works on: with nothing selected, the kernel's front-end golfer; with a
// game and golfer, the golfer-th of the game settings' selected golfers paired in that game;
// with a remote golfer, the selected golfer played elsewhere with that remote id. Turn, swing,
// ball and body operations go to the golfer's game (the kernel's game manager); without one
// they answer neutrally.

namespace {

// Takes a null kernel, so callers need to test only the result.
PlayerKernel* Players(CGolfKernel* kernel) {
    return kernel ? kernel->PlayerManager() : nullptr;
}

// Points into the engine state itself, so a change made through it, such as a golfer added to a
// list, is seen by everything that uses the settings.
CGameSettings* Settings(CGolfKernel* kernel) {
    engine::EngineState* state = EngineAccess::State(kernel);
    return state ? &state->GameSettings : nullptr;
}

} // namespace

PlayerCommand::PlayerCommand() {}
PlayerCommand::~PlayerCommand() {}

// The numbers are stored even when nothing matches; the result only says whether a golfer is found
// at this moment. Select(-1, -1) goes back to the front-end golfer.
bool PlayerCommand::Select(int game, int player) {
    m_GameId = game;
    m_PlayerId = player;
    m_Remote = false;
    return GetPlayer() != nullptr;
}

// Here m_PlayerId holds a remote id, not a place in a game. The flag decides how it is read, and
// also keeps a negative id from being taken for "nothing selected".
bool PlayerCommand::SelectRemotePlayer(int player) {
    m_GameId = -1;
    m_PlayerId = player;
    m_Remote = true;
    return GetPlayer() != nullptr;
}

// Looks in three places in a fixed order: the running game, then kernel slot 0 when nothing is
// selected, then the selected golfers of the settings. The game comes first so that during a round
// the caller gets the golfer who is really playing.
CPlayer* PlayerCommand::GetPlayer() {
    // An engine that has shut down has no golfers.
    if (!m_Kernel || m_Kernel != CGolfKernel::GetKernel())
        return nullptr;
    // Left unset because FindGame writes it on every path; it is read only when a game came back.
    int place;
    if (CGolfGame* game = FindGame(place))
        return game->GetPlayer(place);
    // Both numbers must be negative. Game -1 with golfer 0 is a real selection and goes on to the
    // list below, where it means the first golfer whose pairing is -1.
    if (!m_Remote && m_GameId < 0 && m_PlayerId < 0) {
        PlayerReference* ref = GetPlayerRefFromKernel(0);
        return ref ? ref->GetPlayer() : nullptr;
    }
    CGameSettings* settings = Settings(m_Kernel);
    if (!settings)
        return nullptr;
    // Counts only golfers of the wanted pairing, because the && below skips the increment for
    // others. With pairings 0, 1, 0, 1 and Select(1, 1), the second entry takes the count from 0
    // to 1 and the fourth entry matches. Empty references are passed over and do not count either.
    int index = 0;
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (!golfer)
            continue;
        if (m_Remote) {
            if (golfer->IsRemote() && golfer->GetRemoteID() == m_PlayerId)
                return golfer;
        } else if (golfer->Pairing() == m_GameId && index++ == m_PlayerId) {
            return golfer;
        }
    }
    return nullptr;
}

// The cast gives null both when no golfer is found and when the golfer is of another kind, so one
// null test covers both.
CareerPlayer* PlayerCommand::GetCareerPlayer() {
    return dynamic_cast<CareerPlayer*>(GetPlayer());
}

// A reference that holds no golfer is reported as null, so a non-null result can be used without
// checking its golfer again.
PlayerReference* PlayerCommand::GetPlayerRefFromKernel(int index) {
    PlayerKernel* players = Players(m_Kernel);
    PlayerReference* ref = players ? players->GetPlayerRef(index) : nullptr;
    return ref && ref->GetPlayer() ? ref : nullptr;
}

// A remote golfer found in a game is reported by his place there, otherwise by the stored number.
// Remote id 7 in the third place gives 2 during the game and 7 outside it.
int PlayerCommand::GetPlayerId() {
    int index;
    if (m_Remote && FindGame(index))
        return index;
    return m_PlayerId;
}

// Without a golfer the answer is an empty string, not null, so it can be passed on as text
// directly.
const char* PlayerCommand::GetAlias() {
    CPlayer* golfer = GetPlayer();
    return golfer ? golfer->GetAlias() : "";
}

const char* PlayerCommand::GetName() {
    CPlayer* golfer = GetPlayer();
    return golfer ? golfer->GetName() : "";
}

bool PlayerCommand::IsValidPlayer() { return GetPlayer() != nullptr; }

int PlayerCommand::SetName(const char* name) {
    CPlayer* golfer = GetPlayer();
    if (!golfer || !name)
        return 0;
    golfer->SetName(name);
    return 1;
}

// Everything but the two AI types counts as human. The type goes through LocalPlayerType before
// each comparison, so compare the converted value if another type is added here.
bool PlayerCommand::IsHuman() {
    CPlayer* golfer = GetPlayer();
    return golfer && LocalPlayerType(golfer->GetPlayerType()) != PlayerType_AI &&
           LocalPlayerType(golfer->GetPlayerType()) != PlayerType_AIGroup;
}

bool PlayerCommand::IsLocalHuman() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->IsLocalHuman();
}

// The team's answer replaces the golfer's own: a computer golfer gives true when his team has a
// local human. The golfer is asked himself only when he has no team.
bool PlayerCommand::IsHumanTeam() {
    CPlayer* golfer = GetPlayer();
    if (!golfer)
        return false;
    return golfer->GetTeam() ? golfer->GetTeam()->HasLocalHuman() : golfer->IsLocalHuman();
}

bool PlayerCommand::IsCareerPlayer() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->IsCareerPlayer();
}

bool PlayerCommand::IsGenderMale() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->IsMale();
}

bool PlayerCommand::IsLeftHanded() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->IsLefty();
}

// Only the handedness bit changes and the other traits stay as they are. The cast is needed
// because the bit operations yield an int.
int PlayerCommand::SetLeftHanded(bool left) {
    CPlayer* golfer = GetPlayer();
    if (!golfer)
        return 0;
    golfer->m_TraitFlags = static_cast<BYTE>(left ? (golfer->m_TraitFlags | PlayerTrait_Lefty)
                                                  : (golfer->m_TraitFlags & ~PlayerTrait_Lefty));
    return 1;
}

// The golfer's game and its place in it: the selected game for a golfer selected by game, the
// game that has the remote golfer for one selected by its remote id.
CGolfGame* PlayerCommand::FindGame(int& index) {
    // A command made while an engine ran that has since shut down (the program's shells leave
    // after it) finds no game.
    CGameManager* games = m_Kernel && m_Kernel == CGolfKernel::GetKernel() ? m_Kernel->GameManager() : nullptr;
    // Set before any return, so a caller that reads the index after a failed search finds -1 and
    // not a leftover value.
    index = -1;
    if (!games)
        return nullptr;
    // For a golfer selected by game the stored number already is his place; GetGolfer only
    // confirms that the place is taken. This is why callers may use GetGolfer(index) unchecked
    // once a game is returned.
    if (!m_Remote) {
        CGolfGame* game = games->GetGame(m_GameId);
        if (game && game->GetGolfer(m_PlayerId)) {
            index = m_PlayerId;
            return game;
        }
        return nullptr;
    }
    // A remote selection names no game, so all running games are searched and the first match
    // wins. The id is turned into a place here, since the game's methods take places.
    for (int g = 0; g < games->GetNumGames(); ++g) {
        CGolfGame* game = games->GetGameAt(g);
        for (int i = 0; i < game->GetNumPlayers(); ++i) {
            CPlayer* golfer = game->GetPlayer(i);
            if (golfer->IsRemote() && golfer->GetRemoteID() == m_PlayerId) {
                index = i;
                return game;
            }
        }
    }
    return nullptr;
}

// The argument has no influence; an AI golfer is ruled out before his control method is asked for.
bool PlayerCommand::IsSwingTracePlayer(bool) {
    CPlayer* golfer = GetPlayer();
    return golfer && !golfer->IsAIGolfer() && engine::IsSwingControlMethod(golfer->GetControlMethod(false));
}
int PlayerCommand::LoadModelDefinition() { return 0; }
int PlayerCommand::SetModelTexture(const char*, int, int, int, bool) { return 0; }
int PlayerCommand::NumSponsorItemsUsed() { return 0; }

// Outside a game there is no turn to start, so only the finished mark left by FinishTurn is
// cleared.
void PlayerCommand::StartTurn() {
    int index;
    if (CGolfGame* game = FindGame(index))
        game->StartTurn(index);
    else if (CPlayer* golfer = GetPlayer())
        golfer->SetFinishedTurn(false);
}

bool PlayerCommand::IsNextToPlay() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->NextToPlay() == index;
}

void PlayerCommand::ViewPlayer(DWORD view) {
    if (CPlayer* golfer = GetPlayer())
        PlayerAccess::SetViewCount(*golfer, static_cast<int>(view));
}

bool PlayerCommand::IsOverallLeader() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->IsOverallLeader(index);
}

bool PlayerCommand::IsLastHole() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->IsLastHole();
}

bool PlayerCommand::Swing(SwingMessageCallBackC* callback) {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->Swing(index, callback, false);
}

// Takes the same path as Swing; only the last argument, true here, tells the game that this is a
// suggestion.
bool PlayerCommand::SuggestSwing(SwingMessageCallBackC* callback) {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->Swing(index, callback, true);
}

// No golfer of ours swings by recorded motion.
bool PlayerCommand::KavrelSwing(SwingMessageCallBackC*) { return false; }

bool PlayerCommand::IsSwingInProgress() {
    int index;
    CGolfGame* game = FindGame(index);
    if (!game)
        return false;
    Golfer* body = game->GetGolfer(index)->Body.get();
    // A swing whose time is up ends here, whoever else looks at the body.
    body->UpdateBody();
    // Fetched after UpdateBody, because that call may end the current motion. A motion that may be
    // interrupted, such as one with IsPreemptable true, does not count as a swing, while a ball in
    // flight counts even when the body has come to rest.
    BodyUpdate* update = body->GetUpdatable();
    return (update && !update->IsPreemptable()) || game->IsBallInFlight(index);
}

bool PlayerCommand::TogglePracticeSwing() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->TogglePracticeSwing(index);
}

// A club that is not in the bag is ignored without notice. Otherwise the golfer's record takes it
// in any case, and the body changes clubs only when he is in a game, so the choice also works
// before a round.
void PlayerCommand::ChangeClub(DWORD club) {
    CPlayer* golfer = GetPlayer();
    const int wanted = static_cast<int>(club);
    if (!golfer || !engine::CarriesClub(golfer, wanted))
        return;
    golfer->SetLastClub(static_cast<char>(wanted));
    int index;
    if (CGolfGame* game = FindGame(index))
        game->GetGolfer(index)->Body->ChangeClub(wanted);
}

bool PlayerCommand::IsUsingWood() {
    CPlayer* golfer = GetPlayer();
    return golfer && engine::IsWood(golfer->GetLastClub());
}

// Both bounds are exclusive: base club 4 fails and 5 passes. The -1 used for no golfer fails the
// first test, so it needs no case of its own.
bool PlayerCommand::IsUsingIronTypeClub() {
    CPlayer* golfer = GetPlayer();
    const int club = golfer ? engine::BaseClub(golfer->GetLastClub()) : -1;
    return club > 4 && club < engine::Club_Putter;
}

int PlayerCommand::SetShotType(ShotType type) {
    CPlayer* golfer = GetPlayer();
    if (!golfer)
        return 0;
    // The cast goes through int because the interface and the engine use separate types for the
    // same value.
    golfer->SetShotType(static_cast<ShotTypeE>(static_cast<int>(type)));
    return 1;
}

int PlayerCommand::SetShotZone() { return GetPlayer() ? 1 : 0; }
// A team's choice. In the team ball format shot is the game index of the member from whose ball
// the team plays on; in type of play 17 it is the team position of the mate who takes the next
// shot of the golfer next to play.
void PlayerCommand::SelectShot(int shot) {
    // The index serves only to make the call; shot alone is passed on, and what it counts depends
    // on the type of play.
    int index = -1;
    CGolfGame* game = FindGame(index);
    CGameManager* games = m_Kernel && m_Kernel == CGolfKernel::GetKernel() ? m_Kernel->GameManager() : nullptr;
    // A team position need not be a golfer's index in the game.
    if (!game && !m_Remote && games)
        game = games->GetGame(m_GameId);
    if (!game)
        return;
    // Missing settings lead to the team ball branch, as does every type of play but 17.
    CGameSettings* settings = game->Settings();
    if (settings && settings->TypeOfPlay() == TypeOfPlay_17)
        game->HandShotToTeamMate(shot);
    else
        game->ChooseTeamBall(shot);
}

// False while the golfer's team still chooses the ball it plays on from.
bool PlayerCommand::IsShotSelected() {
    // Without a game no choice can be open, so the answer is true and a caller waiting for the
    // choice does not wait for ever.
    int index = -1;
    CGolfGame* game = FindGame(index);
    return !game || !game->IsTeamChoiceOpen(index);
}
void PlayerCommand::SetIgnoreSetShotTypeForCommentary(bool) {}

float PlayerCommand::GetShotRisk() {
    CPlayer* golfer = GetPlayer();
    return golfer ? golfer->GetShotRisk() : 0.0f;
}

int PlayerCommand::CalculateShotRisk() {
    int index;
    CGolfGame* game = FindGame(index);
    return game ? game->CalculateShotRisk(index) : 0;
}

void PlayerCommand::CaddyConsultation() {
    int index;
    if (CGolfGame* game = FindGame(index))
        game->CaddyConsultation(index);
}

void PlayerCommand::MissedBall() {
    int index;
    if (CGolfGame* game = FindGame(index))
        game->MissedBall(index);
}

// The trace belongs to the ball of the round, so a golfer without a ball has none and the result
// is null.
SwingTraceInfo* PlayerCommand::GetSwingTraceInfo() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->GetGolfBall() ? golfer->GetGolfBall()->GetSwingTraceInfo() : nullptr;
}

void PlayerCommand::DoMotion(DWORD motion) {
    int index;
    CGolfGame* game = FindGame(index);
    if (!game)
        return;
    BodyC* body = game->GetGolfer(index)->Body.get();
    // The motion is created for this body and handed to it; no pointer to it is kept here.
    body->SetUpdatable(new BodyMotion(body, static_cast<int>(motion), false), false);
}

bool PlayerCommand::IsBallInFlight() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->IsBallInFlight(index);
}

// While a game has the golfer its answer is final, even when false. The position in his own record
// is used only outside a game.
bool PlayerCommand::IsBallInCup() {
    int index;
    CGolfGame* game = FindGame(index);
    if (game)
        return game->IsBallInCup(index);
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->GetBallPosition()->InTheHole();
}

bool PlayerCommand::IsBallOnTee() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->GetBallPosition()->OnTheTee();
}

bool PlayerCommand::IsBallUnplayable() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->GetBallPosition()->Unplayable();
}

bool PlayerCommand::IsHoledOut() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->IsHoledOut(index);
}

// The ball of the round is preferred, and the position in the golfer's record stands in when he
// has no ball. On 0 the caller's position is left unchanged.
int PlayerCommand::GetBallPosition(APosition& position) {
    CPlayer* golfer = GetPlayer();
    if (!golfer)
        return 0;
    position = golfer->GetGolfBall() ? golfer->GetGolfBall()->GetPosition().GetLocation()
                                     : golfer->GetBallPosition()->GetLocation();
    return 1;
}

void PlayerCommand::MoveBall(Position* position) {
    int index;
    CGolfGame* game = FindGame(index);
    if (game && position)
        game->MoveBall(index, *position);
}

int PlayerCommand::MoveBallPosition(APosition* position) {
    int index;
    CGolfGame* game = FindGame(index);
    return game && position ? game->MoveBallPosition(index, *position) : 0;
}

int PlayerCommand::WaitForBall() {
    int index;
    CGolfGame* game = FindGame(index);
    return game ? game->WaitForBall(index) : 0;
}

// A result of 0 can mean no game as well as no distance, so it does not prove that a shot was
// played.
float PlayerCommand::GetDistanceHit() {
    int index;
    CGolfGame* game = FindGame(index);
    return game ? game->GetGolfer(index)->DistanceHit : 0.0f;
}

void PlayerCommand::FollowLastShot(Position& position) {
    int index;
    if (CGolfGame* game = FindGame(index))
        game->FollowLastShot(index, position);
}

int PlayerCommand::PickupBall() {
    int index;
    CGolfGame* game = FindGame(index);
    return game ? game->PickupBall(index) : 0;
}

bool PlayerCommand::IsPickupSuggested() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->IsPickupSuggested(index);
}

bool PlayerCommand::TakeAnotherShot() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->TakeAnotherShot(index);
}

// The pin always stands in the hole.
void PlayerCommand::PlacePin() {}

bool PlayerCommand::AtBallPosition() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->AtBallPosition(index);
}

bool PlayerCommand::IsBodyMoving() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && !game->GetGolfer(index)->Body->IsIdle();
}

bool PlayerCommand::IsBodyVisible() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && !game->GetGolfer(index)->Body->IsHidden();
}

int PlayerCommand::GetBodyPosition(APosition& position) {
    int index;
    CGolfGame* game = FindGame(index);
    if (!game)
        return 0;
    position = game->GetGolfer(index)->Body->GetPosition()->GetLocation();
    return 1;
}

void PlayerCommand::MoveBody(Position* position, bool walk) {
    int index;
    CGolfGame* game = FindGame(index);
    if (game && position)
        game->MoveBody(index, *position, walk);
}

// Sets the body down at the place without a walk; a null position is caught in MoveBody.
void PlayerCommand::MoveBodyDirect(Position* position) {
    MoveBody(position, false);
}

int PlayerCommand::AllowMoveToBall() {
    int index;
    CGolfGame* game = FindGame(index);
    if (!game)
        return 0;
    // Permission is given before AtBallPosition runs, so that call already finds it set. Its
    // answer is dropped: the 1 returned means that a game was found, not that the golfer stands at
    // the ball.
    game->GetGolfer(index)->MoveAllowed = true;
    game->AtBallPosition(index);
    return 1;
}

// Sets the same permission as AllowMoveToBall but can also withdraw it, and does not ask about the
// ball position.
int PlayerCommand::AllowMoveToPosition(bool allow) {
    int index;
    CGolfGame* game = FindGame(index);
    if (!game)
        return 0;
    game->GetGolfer(index)->MoveAllowed = allow;
    return 1;
}

// The golfer walks there; MoveBodyDirect is the way to place him at once. The 1 says the order was
// passed on, not that he has arrived.
int PlayerCommand::MoveToPosition(APosition* position) {
    int index;
    CGolfGame* game = FindGame(index);
    if (!game || !position)
        return 0;
    game->MoveBody(index, Position(*position), true);
    return 1;
}

// Our ground is smooth: every place of the course is a fair stance.
int PlayerCommand::CalculateIdealPosition(APosition* position) {
    return position && GetPlayer() ? 1 : 0;
}

namespace {
// Walks the golfer by the distance along the heading.
bool WalkBy(PlayerCommand& command, float distance, float heading) {
    // The body position exists only in a game, so a golfer known merely from the settings makes
    // this fail. Distances and headings that are infinite or not a number are refused first, as
    // they would spoil the target coordinates.
    CPlayer* golfer = command.GetPlayer();
    APosition body;
    if (!golfer || !std::isfinite(distance) || !std::isfinite(heading) || !command.GetBodyPosition(body))
        return false;
    // The heading is in radians, with 0 along +z and a quarter turn along +x. From x 10, z 20, a
    // distance of 3 at heading 1.5707963 leads to x 13, z 20. The height is the old one, not that
    // of the ground at the target.
    Position to(body.x + std::sin(heading) * distance, body.y, body.z + std::cos(heading) * distance);
    command.MoveBody(&to, true);
    return true;
}
} // namespace

bool PlayerCommand::MoveForward(float amount, float aim) { return WalkBy(*this, amount, aim); }
// Walks a negative distance along the same heading, so no half turn has to be added to the aim.
bool PlayerCommand::MoveBackward(float amount, float aim) { return WalkBy(*this, -amount, aim); }
// Left is a negative distance along the heading to the right, a quarter turn (1.5707963) past the
// aim. With aim 0 and amount 2, x falls by 2; MoveRight raises it by 2.
bool PlayerCommand::MoveLeft(float amount, float aim) { return WalkBy(*this, -amount, aim + 1.5707963f); }
bool PlayerCommand::MoveRight(float amount, float aim) { return WalkBy(*this, amount, aim + 1.5707963f); }

void PlayerCommand::RotateToFlag() {
    int index;
    if (CGolfGame* game = FindGame(index))
        game->RotateToFlag(index);
}

// Judges the place alone: no golfer is looked up, and the other two arguments do not count.
// Validity is tested first, so the water and bounds questions are put only to a valid position.
bool PlayerCommand::IsStanceOnTerrain(Position& position, DWORD, float) {
    return position.IsValid() && !position.InWater() && !position.OutOfBounds();
}

// The game decides when it has the golfer; otherwise the mark in his own record does.
bool PlayerCommand::IsDropRequired() {
    int index;
    CGolfGame* game = FindGame(index);
    if (game)
        return game->IsDropRequired(index);
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->MustDrop();
}

bool PlayerCommand::IsDropBegun() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->IsDropBegun(index);
}

// This and the other drop steps go straight to the game, and nothing about the drop is kept in
// this object. A result of 0 can come from the game or mean that there is no game.
int PlayerCommand::BeginDrop() {
    int index;
    CGolfGame* game = FindGame(index);
    return game ? game->BeginDrop(index) : 0;
}

void PlayerCommand::DropBall() {
    int index;
    if (CGolfGame* game = FindGame(index))
        game->DropBall(index);
}

int PlayerCommand::PlaceDrop() {
    int index;
    CGolfGame* game = FindGame(index);
    return game ? game->PlaceDrop(index) : 0;
}

int PlayerCommand::FinishDrop() {
    int index;
    CGolfGame* game = FindGame(index);
    return game ? game->FinishDrop(index) : 0;
}

int PlayerCommand::CancelDrop() {
    int index;
    CGolfGame* game = FindGame(index);
    return game ? game->CancelDrop(index) : 0;
}

int PlayerCommand::Redrop(APosition* position) {
    int index;
    CGolfGame* game = FindGame(index);
    return game ? game->Redrop(index, position) : 0;
}

float PlayerCommand::GetDropZoneDir() {
    int index;
    CGolfGame* game = FindGame(index);
    return game ? game->GetDropZoneDir(index) : 0.0f;
}

// Copies the spot, so the caller's value stays as it is when the game later moves the drop. On
// false the argument is untouched.
bool PlayerCommand::GetDropSpot(Position& spot) {
    int index;
    CGolfGame* game = FindGame(index);
    const Position* drop = game ? game->DropSpot(index) : nullptr;
    if (!drop)
        return false;
    spot = *drop;
    return true;
}

bool PlayerCommand::AllowsBackDrop(float) { return IsDropRequired(); }
// Our courses have no ground under repair or paths: relief always costs a stroke.
bool PlayerCommand::IsFreeRelief() { return false; }

int PlayerCommand::MoveToFairwayRelief() {
    int index;
    CGolfGame* game = FindGame(index);
    return game ? game->MoveToFairwayRelief(index) : 0;
}

bool PlayerCommand::IsGimmieAvailable() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->IsGimmieAvailable(index);
}

bool PlayerCommand::TakeGimmie() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->TakeGimmie(index);
}

bool PlayerCommand::IsMulliganAvailable() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->IsMulliganAvailable(index);
}

bool PlayerCommand::TakeMulligan() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->TakeMulligan(index);
}

bool PlayerCommand::ConcedesHole() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->ConcedesHole(index);
}

bool PlayerCommand::TakeConcession() {
    int index;
    CGolfGame* game = FindGame(index);
    return game && game->TakeConcession(index);
}

// Prepares nothing by itself: it returns the golfer if he has a last swing to show, and null
// otherwise.
CPlayer* PlayerCommand::SetupReplayShot() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->GetLastSwing() ? golfer : nullptr;
}

void PlayerCommand::ReplayShot() {
    int index;
    if (CGolfGame* game = FindGame(index))
        game->ReplayShot(index);
}

void PlayerCommand::ReplayFinish() {
    int index;
    if (CGolfGame* game = FindGame(index))
        game->ReplayFinish(index);
}

// A remote golfer whose player left the session.
bool PlayerCommand::IsSuspended() {
    // The remote test comes first, so the network is asked only about ids of remote golfers.
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->IsRemote() && engine::net::IsRemoteSuspended(golfer->GetRemoteID());
}

bool PlayerCommand::IsGone() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->GoneFromGame();
}

// A golfer put out of the game (his machine left it) is a quitter from then on.
void PlayerCommand::LeaveGame() {
    if (CPlayer* golfer = GetPlayer()) {
        golfer->SetGoneFromGame(true);
        golfer->MarkQuitter(true);
    }
}

void PlayerCommand::CreatePlayerInKernel(PLAYERTYPE type, bool male) {
    PlayerKernel* players = Players(m_Kernel);
    if (!players)
        return;
    // Create-a-player makes local golfers only; the flag is the golfer set-up's sex.
    const BYTE kind = static_cast<BYTE>(static_cast<int>(type));
    if (IsRemotePlayerType(kind))
        return;
    // This reference lives only until the method returns, so the golfer is finished completely
    // before he is handed to the kernel. Later code has to ask slot 0 for him and must not keep
    // this pointer.
    PlayerReference fresh(kind);
    CPlayer* golfer = fresh.GetPlayer();
    if (!golfer)
        return;
    // A reference to the golfer's own table, so the change below takes effect without being
    // written back. Only the sex bit is touched.
    tagGolferBody& body = golfer->GetBodyTable();
    body.Flags = male ? (body.Flags | tagGolferBody::MaleFlag) : (body.Flags & ~tagGolferBody::MaleFlag);
    // A new golfer's bag: driver, 4 and 5 woods, 3 to 9 irons, pitching, sand and lob wedges and
    // the putter (fourteen clubs); he chips with the pitching wedge.
    static constexpr int DefaultClubs[] = {0, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18};
    // Iron n has index n + 4 here, so 7 is the 3 iron and 13 the 9 iron. The chip club set below,
    // 14, is in this list; keep it there if the bag changes, or he would chip with a club he does
    // not carry.
    for (int club : DefaultClubs)
        golfer->MarkClubExists(club, true);
    golfer->SetChipClub(14);
    players->SetPlayer(0, golfer);
}

namespace {
// The front-end golfer's body, which the main menu and the golfer views show; it outlives every
// golfer record that points to it.
Golfer* FrontEndBody() {
    // Created on the first call and never deleted, so the pointer stays good until the program
    // ends.
    static Golfer* body = new Golfer;
    return body;
}
} // namespace

bool PlayerCommand::InitFEGolfer() {
    PlayerKernel* players = Players(m_Kernel);
    // Room for a name of 32 bytes and its closing zero. The zero fill makes the test below see an
    // empty name when nothing is written.
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof(profile));
    if (!players || !profile[0])
        return false;
    // The loaded reference is freed when this method returns, on every path.
    std::unique_ptr<PlayerReference> loaded(players->LoadPlayer(profile));
    if (!loaded)
        return false;
    players->SetPlayer(0, loaded->GetPlayer());
    // Asked for anew because the loaded reference goes away on return: the body must be attached
    // to the golfer that the kernel holds. Attaching it to the loaded one could leave the menu's
    // golfer without it.
    PlayerReference* kept = GetPlayerRefFromKernel(0);
    if (CPlayer* golfer = kept ? kept->GetPlayer() : nullptr) {
        Golfer* body = FrontEndBody();
        // The shared body may still have the look of the previous profile, so it is dressed for
        // this golfer before he gets it.
        body->SetLook(golfer->GetBodyTable(), golfer->IsMale(), golfer->IsLefty());
        PlayerAccess::SetBody(*golfer, body);
    }
    return true;
}

// Gives slot 0 a null golfer. The front-end body is not freed and serves again at the next
// InitFEGolfer.
bool PlayerCommand::CleanupFEGolfer() {
    PlayerKernel* players = Players(m_Kernel);
    if (!players)
        return false;
    players->SetPlayer(0, nullptr);
    return true;
}

bool PlayerCommand::AddFEGolferToSelList(bool select) {
    PlayerReference* golfer = GetPlayerRefFromKernel(0);
    CGameSettings* settings = Settings(m_Kernel);
    if (!golfer || !settings)
        return false;
    // The flag picks the list, and the search for a duplicate covers that list only, so the golfer
    // can stand in both.
    PlayerReferenceArray* list = select ? settings->GetSelectedPlayers() : settings->GetAvailablePlayers();
    // Once only: a local golfer of the same name already stands for the profile golfer.
    const char* name = golfer->GetPlayer() ? golfer->GetPlayer()->GetName() : "";
    // Remote entries are skipped, so a golfer of the same name on another machine does not keep
    // the local one out. Names are compared with case. A duplicate returns true, since the golfer
    // is in the list as asked.
    for (PlayerReference* entry : *list)
        if (entry && entry->GetPlayer() && !entry->IsRemote() && std::strcmp(entry->GetPlayer()->GetName(), name) == 0)
            return true;
    // The list gets a reference of its own, so its entry does not depend on the kernel's reference
    // object.
    list->push_back(new PlayerReference(*golfer));
    return true;
}

int PlayerCommand::SetPreshot() {
    CPlayer* golfer = GetPlayer();
    if (!golfer)
        return 0;
    golfer->SetPreshot();
    return 1;
}

int PlayerCommand::SetPostshot() {
    CPlayer* golfer = GetPlayer();
    if (!golfer)
        return 0;
    golfer->SetPostshot();
    return 1;
}

bool PlayerCommand::IsPostshot() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->Postshot();
}

int PlayerCommand::EndTurn() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->EndTurn() ? 1 : 0;
}

// Marks the golfer first and tells the game second, so the game already finds him finished when it
// looks at his team. Outside a game only the mark is set, and StartTurn clears it again.
void PlayerCommand::FinishTurn() {
    if (CPlayer* golfer = GetPlayer())
        golfer->SetFinishedTurn(true);
    int index = -1;
    if (CGolfGame* game = FindGame(index))
        game->NoteTeamTurnFinished(index);
}

bool PlayerCommand::IsTurnFinished() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->FinishedTurn();
}

bool PlayerCommand::IsViewed() {
    CPlayer* golfer = GetPlayer();
    return golfer && golfer->IsViewed();
}

// Nothing is returned, so a caller cannot tell that no golfer was found; the structure then keeps
// its earlier content.
void PlayerCommand::GetCurrentInformation(PlayerInformation* information) {
    CPlayer* golfer = GetPlayer();
    if (golfer && information)
        golfer->GetCurrentInformation(information);
}

int PlayerCommand::SetInformation(PlayerInformation* information, int flags) {
    CPlayer* golfer = GetPlayer();
    if (!golfer || !information)
        return 0;
    // Only the low 16 bits of the flags are passed on: 0x10001 arrives as 1.
    golfer->SetCurrentInformation(information, static_cast<WORD>(flags));
    return 1;
}
