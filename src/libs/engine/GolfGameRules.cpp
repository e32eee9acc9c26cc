// The ball and the rules: flight and cup, drops and relief, gimmes, mulligans, concessions, places.
#include "libs/engine/GolfGameShared.h"
#include "libs/engine/GolferModel.h"

using namespace engine;
using namespace engine::golfgame;

// ---------------------------------------------------------------------------------------
// Ball, drops and rules

bool CGolfGame::IsBallInFlight(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    const bool flying = golfer->Ball->IsInFlight();
    // Settle runs only once the ball has stopped, so a caller that polls this until it returns
    // false also gets the shot settled. This is more than a plain query.
    if (!flying)
        Settle(index);
    return flying;
}

// The wait comes before Settle, so the shot is settled with the ball at rest. The result is 0 only
// when the index names no golfer.
int CGolfGame::WaitForBall(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return 0;
    golfer->Ball->WaitForBall();
    Settle(index);
    return 1;
}

bool CGolfGame::IsBallInCup(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    Settle(index);
    // A flight still pending after Settle gives false, whatever the recorded ball position says.
    return !golfer->FlightPending && golfer->Player->GetBallPosition()->InTheHole();
}

// This is not the same as IsBallInCup. FinishGolferHole marks the ball as in the hole however the
// hole ended, including by concession, so only the Holed flag tells a hole played out from one
// given up.
bool CGolfGame::IsHoledOut(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    Settle(index);
    return golfer->State == CGameGolfer::Hole_Done && golfer->Holed;
}

// The state of the hole decides what a pickup means: a mark on a finished hole, a lift during a
// drop, or the end of the hole. Settle comes first so that the choice rests on where the last shot
// ended.
int CGolfGame::PickupBall(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return 0;
    Settle(index);
    // The hole is already finished and recorded, so only the flag is set and nothing is scored
    // again.
    if (golfer->State != CGameGolfer::Hole_Playing) {
        golfer->PickedUp = true;
        return 1;
    }
    // Returning here without setting PickedUp keeps a lift for a drop from ending the hole.
    if (golfer->Player->MustDrop() || golfer->DropBegun) {
        golfer->BallLifted = true; // lifted to be dropped
        return 1;
    }
    // The order matters: a ball already in the hole counts as holed even for a quitter. Only
    // otherwise does quitting finish the hole unholed, which RecordHole then keeps off the card.
    if (golfer->Player->GetBallPosition()->InTheHole())
        FinishGolferHole(*golfer, true);
    else if (golfer->Player->GoneFromGame() || golfer->Player->IsQuitter())
        FinishGolferHole(*golfer, false); // a quitter's hole is not played out for him
    else
        PlayOut(*golfer);
    golfer->PickedUp = true;
    return 1;
}

// A swing that misses the ball changes something only when the settings count misses. It then
// costs a stroke, though the ball stays where it is.
void CGolfGame::MissedBall(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    CGameSettings* settings = Settings();
    if (!golfer || !settings || golfer->State != CGameGolfer::Hole_Playing)
        return;
    if (settings->CountMiss()) {
        CountStroke(*golfer, 1);
        // Once this is set, MoveBallPosition no longer treats the ball as being placed within the
        // tee box.
        golfer->TeedOff = true;
        if (PlayerStats* round = golfer->Player->GetRoundStats())
            round->AfterStrokeStats(false);
    }
}

bool CGolfGame::IsDropRequired(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    Settle(index);
    return golfer->State == CGameGolfer::Hole_Playing && golfer->Player->MustDrop();
}

// Starts a drop, required or chosen. DropBegun matters later: if no drop is required, DropBall
// takes it as relief the golfer chose and charges a stroke.
int CGolfGame::BeginDrop(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || golfer->State != CGameGolfer::Hole_Playing)
        return 0;
    golfer->DropBegun = true;
    // A reference that is already valid, such as the one Redrop stores, is kept. It is worked out
    // from the ball's position only when there is none.
    if (!golfer->DropReference.IsValid())
        golfer->DropReference = LegalDrop(*golfer, *golfer->Player->GetBallPosition());
    return 1;
}

// Puts the ball down but does not end the drop: MustDrop, DropBegun and DropReference stay as they
// are until FinishDrop clears them, so the golfer can still be given a re-drop.
void CGolfGame::DropBall(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || golfer->State != CGameGolfer::Hole_Playing)
        return;
    // Where the golfer stands (or is walking to), when that is a legal place; else the drop the
    // rules give.
    const Position* body = golfer->BodyTarget.IsValid() ? &golfer->BodyTarget : golfer->Body->GetPosition();
    Position drop;
    if (golfer->Player->MustDrop()) {
        const CCourseHole* layout = GetLayout(m_Hole);
        // The golfer's own spot is used only if the layout is known, the spot is valid, it is
        // neither in water nor out of bounds, and the last swing did not go out of bounds. After
        // an out-of-bounds swing even a good spot is refused and the reference decides.
        const bool legal = layout && body->IsValid() &&
                           !(LieAt(*layout, body->x, body->z) & (Lie_InWater | Lie_OutOfBounds)) &&
                           !golfer->Player->IsLastSwingOB();
        drop = legal ? PlaceOnHole(*layout, Course(), body->x, body->z)
                     : (golfer->DropReference.IsValid() ? golfer->DropReference : LegalDrop(*golfer, *body));
    } else {
        drop = LegalDrop(*golfer, *body);
        // Relief the golfer chose (an unplayable lie) costs a stroke; a re-drop of it is
        // required and costs nothing more.
        if (golfer->DropBegun) {
            // Redrop sets MustDrop, so a re-drop takes the branch above and does not reach this
            // stroke a second time.
            CountStroke(*golfer, 1);
            golfer->ShotPenalty = 1;
        }
    }
    SetBallPosition(*golfer, drop);
    golfer->Player->UpdatePosition(&drop);
    golfer->BallLifted = false;
    // The golfer stands by the ball he dropped, wherever he was (or was walking to) when he
    // dropped it.
    golfer->Body->WaitForIdle();
    // Walk also sets BodyTarget to the drop. Without that, a later DropBall would still read the
    // place the golfer was heading for before.
    Walk(*golfer, drop.GetLocation(), golfer->Player->AimAngle(), false);
}

// Clears all the drop state together. There is no check that the hole is still being played, so
// the state can be cleared after the hole has ended too.
int CGolfGame::FinishDrop(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return 0;
    golfer->Player->SetMustDrop(false);
    golfer->DropBegun = golfer->BallLifted = false;
    // An empty reference makes the next BeginDrop work out a new one from where the ball then
    // lies.
    golfer->DropReference = Position();
    return 1;
}

int CGolfGame::PlaceDrop(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || golfer->State != CGameGolfer::Hole_Playing)
        return 0;
    AutoDrop(*golfer);
    // The reference is cleared after the automatic drop, so that a later drop does not start from
    // this one's spot.
    golfer->DropReference = Position();
    return 1;
}

// Ends the drop procedure, not the duty to drop. MustDrop and the reference are kept, so a
// required drop is still required and BeginDrop picks up the same reference.
int CGolfGame::CancelDrop(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return 0;
    golfer->DropBegun = golfer->BallLifted = false;
    return 1;
}

// Playing again from the previous spot is offered only in place of a required drop, and only when
// that spot is both known and valid.
bool CGolfGame::CanReHit(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    return golfer && golfer->State == CGameGolfer::Hole_Playing && golfer->Player->MustDrop() &&
           golfer->StrokeSpotKnown && golfer->PreviousSpot.IsValid();
}

bool CGolfGame::ReHit(int index) {
    if (!CanReHit(index))
        return false;
    // CanReHit has already shown that the golfer exists, so the pointer is not tested again.
    CGameGolfer* golfer = GetGolfer(index);
    // The penalty stroke is counted already; the ball goes back where the shot was played.
    SetBallPosition(*golfer, golfer->PreviousSpot);
    golfer->Player->UpdatePosition(&golfer->PreviousSpot);
    golfer->Player->SetMustDrop(false);
    golfer->DropBegun = golfer->BallLifted = false;
    golfer->DropReference = Position();
    golfer->Body->WaitForIdle();
    Walk(*golfer, golfer->PreviousSpot.GetLocation(), golfer->Player->AimAngle(), false);
    return true;
}

bool CGolfGame::IsDropBegun(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    return golfer && golfer->State == CGameGolfer::Hole_Playing && golfer->DropBegun;
}

// Moves the ball to a legal place near the given position and asks for the drop again. With
// MustDrop set, DropBall charges nothing, and PickupBall treats lifting the ball as part of the
// drop.
int CGolfGame::Redrop(int index, const APosition* position) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || !position || golfer->State != CGameGolfer::Hole_Playing)
        return 0;
    const Position drop = LegalDrop(*golfer, Position(*position));
    SetBallPosition(*golfer, drop);
    golfer->Player->UpdatePosition(&drop);
    // The ball is to be dropped again there: lifting it for the drop ends nothing.
    golfer->Player->SetMustDrop(true);
    // DropSpot reports this place, and DropBall falls back on it when the golfer stands somewhere
    // not allowed.
    golfer->DropReference = drop;
    return 1;
}

// Gives the direction to the pin from the drop reference, or from the ball when there is no
// reference. An unknown golfer gives 0, which is also an ordinary heading.
float CGolfGame::GetDropZoneDir(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return 0.0f;
    const Position& from = golfer->DropReference.IsValid() ? golfer->DropReference : *golfer->Player->GetBallPosition();
    return HeadingTo(from.GetLocation(), m_Pin);
}

// Returns a pointer into the golfer's own record, not a copy, so what it points to changes when
// the drop is finished or a new reference is set. Null means that no drop is under way or that it
// has no reference yet.
const Position* CGolfGame::DropSpot(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || golfer->State != CGameGolfer::Hole_Playing)
        return nullptr;
    const bool dropping = (golfer->Player->MustDrop() || golfer->DropBegun) && golfer->DropReference.IsValid();
    return dropping ? &golfer->DropReference : nullptr;
}

int CGolfGame::MoveToFairwayRelief(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    CHole* hole = GetHole(m_Hole);
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!golfer || !hole || !layout || golfer->State != CGameGolfer::Hole_Playing)
        return 0;
    const Position moved = hole->MovePositionToFairway(*golfer->Player->GetBallPosition());
    // Only x and z of the moved position are used; PlaceOnHole builds the full position from them.
    // No stroke is counted for this relief.
    const Position relief = PlaceOnHole(*layout, Course(), moved.x, moved.z);
    SetBallPosition(*golfer, relief);
    golfer->Player->UpdatePosition(&relief);
    golfer->Player->SetMustDrop(false);
    golfer->DropBegun = golfer->BallLifted = false;
    return 1;
}

bool CGolfGame::IsGimmieAvailable(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    CGameSettings* settings = Settings();
    // A gimme distance of zero or less turns gimmes off, and practice games have none.
    if (!golfer || !settings || settings->IsPracticeTypeGame() || settings->GimmieDistance() <= 0)
        return false;
    Settle(index);
    if (!CanPlay(*golfer) || !golfer->Player->GetBallPosition()->OnGreen())
        return false;
    // Ground distances are in inches and the setting is in feet, so a setting of 3 allows a ball
    // up to 36 inches from the pin, that distance included.
    return GetDistanceFromHole(index) <= settings->GimmieDistance() * 12.0f;
}

bool CGolfGame::TakeGimmie(int index) {
    if (!IsGimmieAvailable(index))
        return false;
    CGameGolfer& golfer = *GetGolfer(index);
    // The stroke must be counted before FinishGolferHole, because RecordHole writes the stroke
    // count to the card as it stands at that moment.
    CountStroke(golfer, 1); // the putt given
    ++golfer.Player->m_GimmiesUsed;
    Position holed = Position(m_Pin);
    holed.SetAttributes(Lie_OnGreen | Lie_InTheHole);
    // The ball is marked as in the hole before the hole is finished, so FinishGolferHole finds it
    // there and does not move it again.
    SetBallPosition(golfer, holed);
    FinishGolferHole(golfer, true);
    return true;
}

bool CGolfGame::IsMulliganAvailable(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    CGameSettings* settings = Settings();
    // There must be a shot to take back, and it must have been settled. A shot still in flight has
    // no result to undo.
    if (!golfer || !settings || !golfer->TeedOff || golfer->FlightPending)
        return false;
    if (settings->IsPracticeTypeGame())
        return true;
    // Outside practice the hole must still be in play, so a shot that finished the hole cannot be
    // taken back.
    return golfer->State == CGameGolfer::Hole_Playing && settings->MulligansAllowed() > 0 &&
           golfer->Player->GetMulligansLeft() > 0;
}

// Settle comes before the check, because IsMulliganAvailable refuses while a flight is pending.
bool CGolfGame::TakeMulligan(int index) {
    CGameSettings* settings = Settings();
    Settle(index);
    if (!settings || !IsMulliganAvailable(index))
        return false;
    // Restoring the count from before the shot also removes any penalty that came with it: with 2
    // strokes before, a shot and a penalty stroke make 4, and the mulligan returns to 2.
    CGameGolfer& golfer = *GetGolfer(index);
    // The last shot is played again from where it was played.
    golfer.Player->SetStrokesThisHole(golfer.StrokesBeforeShot);
    golfer.Player->SetMustDrop(false);
    golfer.DropBegun = golfer.BallLifted = false;
    SetBallPosition(golfer, golfer.PreviousSpot);
    golfer.Player->UpdatePosition(&golfer.PreviousSpot);
    golfer.State = CGameGolfer::Hole_Playing;
    // In practice the hole may already be finished. Clearing Recorded lets RecordHole write the
    // hole again when the replayed shot ends it; otherwise it would return at once.
    golfer.Recorded = golfer.Holed = false;
    // Practice mulligans are free, so neither the number left nor the number used changes.
    if (!settings->IsPracticeTypeGame()) {
        golfer.Player->SetMulligansLeft(golfer.Player->GetMulligansLeft() - 1);
        ++golfer.Player->m_MulligansUsed;
        PlayerAccess::SetUsedMulliganThisHole(*golfer.Player, true);
    }
    return true;
}

// The practice-only way back to the previous spot. It works even while the ball is flying and uses
// up no mulligan.
bool CGolfGame::TakeAnotherShot(int index) {
    CGameSettings* settings = Settings();
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || !settings || !settings->IsPracticeTypeGame() || !golfer->TeedOff)
        return false;
    golfer->Ball->WaitForBall();
    // Settle is not called here: the flag is simply cleared, so the shot being taken back is no
    // longer waiting to be settled.
    golfer->FlightPending = false;
    SetBallPosition(*golfer, golfer->PreviousSpot);
    golfer->Player->UpdatePosition(&golfer->PreviousSpot);
    golfer->Player->SetStrokesThisHole(golfer->StrokesBeforeShot);
    golfer->Player->SetMustDrop(false);
    golfer->State = CGameGolfer::Hole_Playing;
    golfer->Recorded = golfer->Holed = false;
    return true;
}

bool CGolfGame::ConcedesHole(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!golfer || !layout || golfer->State != CGameGolfer::Hole_Playing)
        return false;
    // SideStrokes skips a golfer with this flag, so the strokes set below go on his card but
    // cannot win the hole for his side.
    golfer->ConcededHole = true;
    golfer->Player->ConcedesHole();
    golfer->Player->GiveUpThisHole();
    m_Conceder = index;
    // The score is one more than the strokes played, but at least two over par. On a par 4, 3
    // strokes played give max(4, 6) = 6, and 7 played give max(8, 6) = 8. The line below caps it
    // at MaxHoleStrokes, and it must be set before FinishGolferHole records it.
    const int strokes = std::max(golfer->Player->GetStrokesThisHole() + 1, layout->Par + 2);
    golfer->Player->SetStrokesThisHole(std::min(strokes, MaxHoleStrokes));
    FinishGolferHole(*golfer, false);
    return true;
}

bool CGolfGame::TakeConcession(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || golfer->State != CGameGolfer::Hole_Playing)
        return false;
    // A ball already in the hole has had its last stroke counted. Otherwise the given stroke is
    // added as if it had been holed: 3 played is recorded as 4.
    if (!golfer->Player->GetBallPosition()->InTheHole())
        CountStroke(*golfer, 1); // the stroke given with the hole
    golfer->Player->SetHolesWonWithConcession(golfer->Player->GetHolesWonWithConcession() + 1);
    FinishGolferHole(*golfer, true);
    return true;
}

bool CGolfGame::IsHoleConceded(int index) const {
    // A negative index asks whether any golfer has conceded the hole, rather than one in
    // particular.
    if (index < 0)
        return m_Conceder >= 0;
    return index < GetNumPlayers() && m_Golfers[static_cast<std::size_t>(index)].ConcededHole;
}

bool CGolfGame::IsPickupSuggested(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    CGameSettings* settings = Settings();
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!golfer || !settings || !layout || !settings->AllowPickup() || golfer->State != CGameGolfer::Hole_Playing)
        return false;
    // The suggestion starts at four over par, so at 8 strokes on a par 4. Nothing is changed here;
    // the pickup itself is left to PickupBall.
    return golfer->Player->GetStrokesThisHole() >= layout->Par + 4;
}

// Returns the new setting. False can therefore mean either that practice swings are now off or
// that there is no such golfer.
bool CGolfGame::TogglePracticeSwing(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    golfer->PracticeSwing = !golfer->PracticeSwing;
    return golfer->PracticeSwing;
}

// Puts the ball where a shot is said to have ended and reopens the hole if it was finished. The
// stroke count is left alone, so it has to be kept elsewhere.
void CGolfGame::FollowLastShot(int index, const Position& position) {
    CGameGolfer* golfer = GetGolfer(index);
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!golfer || !layout || !position.IsValid())
        return;
    golfer->Ball->WaitForBall();
    golfer->FlightPending = false;
    // Only x and z of the given position are passed on, so its height and lie flags have no
    // effect.
    const Position ball = PlaceOnHole(*layout, Course(), position.x, position.z);
    SetBallPosition(*golfer, ball);
    golfer->Player->UpdatePosition(&ball);
    golfer->State = CGameGolfer::Hole_Playing;
    golfer->Recorded = golfer->Holed = false;
    golfer->TeedOff = true;
}

void CGolfGame::MoveBall(int index, const Position& position) {
    CGameGolfer* golfer = GetGolfer(index);
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!golfer || !layout || !position.IsValid())
        return;
    Position ball = position;
    // A position that already carries a ground lie keeps it, which lets a caller choose the lie.
    // Only one without any is given the lie found on the layout at that point.
    if ((ball.m_LieFlags & GroundLies) == 0)
        ball.SetAttributes(LieAt(*layout, ball.x, ball.z));
    SetBallPosition(*golfer, ball);
}

int CGolfGame::MoveBallPosition(int index, const APosition& position) {
    CGameGolfer* golfer = GetGolfer(index);
    const CCourseHole* layout = GetLayout(m_Hole);
    // Coordinates that are not finite are refused here, before they can reach the distance and
    // scaling below.
    if (!golfer || !layout || !std::isfinite(position.x) || !std::isfinite(position.z))
        return 0;
    if (!golfer->TeedOff && golfer->Player->GetBallPosition()->OnTheTee()) {
        // Tee placement: within the tee box of the golfer's tee.
        const int teeType = std::clamp(TeeFor(golfer->Player), 0, 4);
        const APosition tee = layout->GetTee(teeType).Position;
        float x = position.x, z = position.z;
        const float distance = GroundDistance(tee, position);
        if (distance > TeeBoxRadius) {
            // A point outside the tee box is pulled back to its edge along the same line from the
            // tee. If the radius were 25, an offset of (30, 40), which is 50 away, would become
            // (15, 20).
            x = tee.x + (x - tee.x) * TeeBoxRadius / distance;
            z = tee.z + (z - tee.z) * TeeBoxRadius / distance;
        }
        Position ball = PlaceOnHole(*layout, Course(), x, z);
        // The tee lie is set whatever PlaceOnHole found there. Without it the ball would no longer
        // count as on the tee, and the next placement would skip this branch and its limit.
        ball.SetAttributes(Lie_OnTeeBox | Lie_OnTheTee);
        SetBallPosition(*golfer, ball);
        golfer->Player->UpdatePosition(&ball);
        return 1;
    }
    MoveBall(index, Position(position));
    return 1;
}

bool CGolfGame::AtBallPosition(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    const APosition ball = golfer->Player->GetBallPosition()->GetLocation();
    // The golfer counts as being at the ball within a yard and a half, or 54 inches, so he need
    // not stand exactly on the spot.
    if (GroundDistance(golfer->Body->GetPosition()->GetLocation(), ball) <= 1.5f * InchesPerYard)
        return true;
    // A ball to be dropped is not walked to (it may lie in the water): the golfer stays where he
    // is until the drop puts him by the dropped ball.
    if (golfer->Player->MustDrop() || golfer->DropBegun)
        return false;
    // A walk starts only when the body is idle, so repeated calls do not restart one already under
    // way. The result is still false; a later call reports the arrival.
    if (golfer->Body->IsIdle() && golfer->MoveAllowed)
        Walk(*golfer, ball, golfer->Player->AimAngle(), true);
    return false;
}

void CGolfGame::MoveBody(int index, const Position& position, bool walk) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || !position.IsValid())
        return;
    Walk(*golfer, position.GetLocation(), golfer->Player->AimAngle(), walk);
}

void CGolfGame::RotateToFlag(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return;
    const float aim = HeadingTo(golfer->Player->GetBallPosition()->GetLocation(), m_Pin);
    // The aim is set by the call that leaves the body alone, so that the turn is made once, by
    // Rotate below.
    golfer->Player->SetAimAngleDontRotateBody(aim);
    golfer->Body->Rotate(aim, 300);
}

// Plans the shot, then plays it out on paper with nine different errors and stores the share that
// ends badly on the player. The return value says only that a risk was worked out, not how great
// it is.
int CGolfGame::CalculateShotRisk(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!golfer || !layout || golfer->State != CGameGolfer::Hole_Playing)
        return 0;
    CPlayer* player = golfer->Player;
    const Position ball = *player->GetBallPosition();
    const ShotPlan plan = PlanShot(*layout, Course(), m_Pin, player, ball, m_WindDirection, m_WindSpeed, m_Conditions);
    const bool putt = IsPutter(plan.Club);
    // A putt's spread is worked out from the distance to the pin, so the length to the target is
    // left at zero and is not used for one.
    const float length = putt ? 0.0f : GroundDistance(ball.GetLocation(), plan.Target);
    float sigmaDirection = 0.0f, sigmaPower = 0.0f;
    SwingErrorSigmas(putt, putt ? PuttSkill(player) : ShotSkill(player), ball.m_LieFlags, sigmaDirection, sigmaPower,
                     putt ? GroundDistance(ball.GetLocation(), m_Pin) : length, m_Conditions, plan.Club);
    // The share of a spread of likely swings that end in trouble.
    int trouble = 0, count = 0;
    // Direction and power each take three values, 1.5 sigma below, none and 1.5 sigma above, which
    // makes nine swings. The middle one is the plan played without error.
    for (int d = -1; d <= 1; ++d)
        for (int p = -1; p <= 1; ++p) {
            ShotInput input;
            input.From = ball.GetLocation();
            input.FromLie = ball.m_LieFlags;
            input.Club = plan.Club;
            input.Aim = plan.Aim;
            // The power error is a share of the planned power: with a plan of 0.8, a sigma of 0.1
            // and p = 1, the power is 0.8 * 1.15 = 0.92.
            input.Power = plan.Power * (1.0f + 1.5f * sigmaPower * p);
            input.DirectionError = 1.5f * sigmaDirection * d;
            input.WindDirection = m_WindDirection;
            input.WindSpeed = m_WindSpeed;
            input.Rough = m_Conditions.Rough;
            input.Greens = m_Conditions.Greens;
            input.FullCarry = FullCarry(player, plan.Club);
            const ShotResult result = PlayShot(*layout, Course(), m_Pin, input);
            // A ball at rest counts once even if several of these flags are set. A bunker counts
            // as much as water or out of bounds.
            if (result.Rest.m_LieFlags & (Lie_InWater | Lie_OutOfBounds | Lie_InBunker))
                ++trouble;
            ++count;
        }
    // The count is nine by now, so the division is never by zero. Two bad results, for example,
    // give a risk of about 0.22.
    player->SetShotRisk(static_cast<float>(trouble) / static_cast<float>(count));
    return 1;
}

// Shows the last shot again without playing it: no stroke is counted and FlightPending stays
// false, so the replay does not become a new shot to settle.
void CGolfGame::ReplayShot(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || !golfer->Player->GetLastSwing() || golfer->FlightPending)
        return;
    // A game read from a file has the swing's record but not its flight: the shot is played
    // again from the record, as it went.
    if (golfer->Pending.Flight.GetLastValidIndex() < 0) {
        const CCourseHole* layout = GetLayout(m_Hole);
        ShotInput input;
        input.From = golfer->Player->GetBallPosition()->GetLocation();
        input.FromLie = golfer->Player->GetBallPosition()->m_LieFlags;
        input.Rough = m_Conditions.Rough;
        input.Greens = m_Conditions.Greens;
        // If the shot cannot be rebuilt, the method leaves before Replaying is set, so
        // ReplayFinish will have nothing to undo.
        if (!layout || !ShotInputOfRecord(*layout, golfer->Player, *golfer->Player->GetLastSwing(), input))
            return;
        // The rebuilt flight is kept in Pending, so another replay of the same shot can use it
        // directly.
        golfer->Pending = PlayShot(*layout, Course(), m_Pin, input);
    }
    golfer->Replaying = true;
    // The golfer plays the stroke again where he played it, whoever he is and whatever the
    // club, and the ball leaves as the club meets it.
    const SWINGINFO_MSG& record = *golfer->Player->GetLastSwing();
    // With no delay the ball leaves at once. That holds when there is no body, or the record's
    // place or aim is not finite and the swing cannot be shown.
    DWORD impact = 0;
    const APosition from(record.SwingX, record.SwingY, record.SwingZ);
    if (golfer->Body && std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(from.z) &&
        std::isfinite(record.AimAngle)) {
        // A recorded club with no base club is replaced by a pitching wedge, so the golfer still
        // has a club to swing.
        const int club = BaseClub(record.Club) < 0 ? Club_PitchingWedge : BaseClub(record.Club);
        golfer->Body->SetPlace(from, record.AimAngle);
        golfer->Body->ChangeClub(club);
        golfer->Body->GetSkeleton()->SetSwingPower(std::isfinite(record.Telemetry[3]) ? record.Telemetry[3] : 1.0f);
        golfer->Body->SetUpdatable(new GolferReplaySwing, true);
        impact = engine::golfer::SwingImpactMilliseconds;
    }
    // A shot played again from its record ends where it went; the ball is put back at the
    // finish of the replay.
    golfer->Ball->Launch(golfer->Pending.Flight,
                         golfer->Pending.Rest.IsValid() ? golfer->Pending.Rest : *golfer->Player->GetBallPosition(),
                         impact);
}

void CGolfGame::ReplayFinish(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || !golfer->Replaying)
        return;
    golfer->Ball->WaitForBall();
    // The player's recorded ball position was not touched by the replay, so it is the place to put
    // the visible ball back.
    golfer->Ball->BallMove(golfer->Player->GetBallPosition(), true);
    golfer->Replaying = false;
}

// Measured along the ground from the recorded position, not from a ball still in the air. An
// unknown golfer gives 0, the same as a ball at the pin.
float CGolfGame::GetDistanceFromHole(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    return golfer ? GroundDistance(golfer->Player->GetBallPosition()->GetLocation(), m_Pin) : 0.0f;
}

// ---------------------------------------------------------------------------------------
// Places

void CGolfGame::SetBallPosition(CGameGolfer& golfer, const Position& position) {
    // The position is held twice: the rules read the player's copy, while the ball object is what
    // is seen and what the camera follows. Changing one without the other would make them
    // disagree.
    golfer.Player->UpdateBallPosition(&position);
    golfer.Ball->BallMove(&position, true);
}

void CGolfGame::Walk(CGameGolfer& golfer, const APosition& to, float heading, bool walk) {
    golfer.Body->MoveGolfer(&to, heading, walk, false);
    // Starting from the body's present position keeps its other attributes; only the location is
    // replaced by the destination.
    Position body(golfer.Body->GetPosition());
    body.SetLocation(to); // where the golfer stands, or is going
    // The target is set at once, even if the golfer is still walking, so DropBall can use the
    // place he is going to.
    golfer.BodyTarget = body;
    golfer.Player->m_BodyPosition = body;
}

// Finds the game a player is in and his index there. On failure it returns null and sets the index
// to -1.
CGolfGame* engine::FindGameOf(const CPlayer* player, int& index) {
    index = -1;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    if (!player || !games)
        return nullptr;
    // The player's own pairing is tried first. The search through the other games below is needed
    // only when that game is absent or does not hold him.
    if (CGolfGame* game = games->GetGame(player->Pairing()); game && (index = game->IndexOf(player)) >= 0)
        return game;
    for (int i = 0; i < games->GetNumGames(); ++i) {
        CGolfGame* game = games->GetGameAt(i);
        if (game && (index = game->IndexOf(player)) >= 0)
            return game;
    }
    // The searches write IndexOf's result into index even when they fail, so it is set back to -1
    // here.
    index = -1;
    return nullptr;
}

// The lock is kept on the manager, not on this game, so games with the same manager share it.
void CGolfGame::LockAim(bool on) {
    if (m_Manager)
        m_Manager->m_AimLock = on ? 1 : 0;
}

bool CGolfGame::ResolveCameraObject(int type, int player, APosition& position, float& heading) {
    // A negative player means the golfer who is next to play.
    const int index = player >= 0 ? player : NextToPlay();
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    CPlayer* p = golfer->Player;
    // Read from the ball object, not from the player's record, so the camera can follow the ball
    // during a flight or a replay.
    const APosition ball = golfer->Ball->GetPosition().GetLocation();
    // The aim is the default heading, replaced below where looking at the pin suits better. It is
    // written even when an unknown type makes the method return false.
    heading = p->AimAngle();
    switch (type) {
    case CameraObject_Golfer:
        position = golfer->Body->GetPosition()->GetLocation();
        return true;
    case CameraObject_Ball:
    case CameraObject_BallAddress:
    case CameraObject_ViewedGolfer:
        position = ball;
        return true;
    case CameraObject_Pin:
        position = m_Pin;
        heading = HeadingTo(ball, m_Pin);
        return true;
    case CameraObject_Tee: {
        const CCourseHole* layout = GetLayout(m_Hole);
        if (!layout)
            return false;
        position = layout->GetTee(TeeFor(p)).Position;
        heading = HeadingTo(position, m_Pin);
        return true;
    }
    case CameraObject_Landing:
        // The resting place comes from the worked-out shot, so it can be used before the ball gets
        // there. With no such place, the ball's own position is used.
        position = golfer->Pending.Rest.IsValid() ? golfer->Pending.Rest.GetLocation() : ball;
        heading = HeadingTo(ball, m_Pin);
        return true;
    default:
        return false;
    }
}
