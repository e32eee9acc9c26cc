// The golfers' swings: the choice of shot, the click meter, the strike and where the ball comes to rest.
#include "libs/engine/EngineSound.h"
#include "libs/engine/GolfGameShared.h"

#include "libs/engine/GolferModel.h"
#include "libs/engine/ShotAchievements.h"

using namespace engine;
using namespace engine::golfgame;

// ---------------------------------------------------------------------------------------
// Swings

// The shot a swing record stands for (another machine's swing, a replay's): played from the
// record's spot when it is not the ball's, with the record's club, aim, power and conditions.
bool CGolfGame::ShotInputOfRecord(const CCourseHole& layout, CPlayer* player, const SWINGINFO_MSG& record,
                                  ShotInput& input) {
    const APosition from(record.SwingX, record.SwingY, record.SwingZ);
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(from.z) || BaseClub(record.Club) < 0)
        return false;
    if (GroundDistance(from, input.From) > 1.0f) {
        input.FromLie = LieAt(layout, from.x, from.z);
        input.From = from;
    }
    input.Club = record.Club;
    input.Aim = record.AimAngle;
    input.Power = record.Telemetry[3];
    input.DirectionError = record.Telemetry[4];
    input.WindDirection = record.Telemetry[7];
    input.WindSpeed = record.Telemetry[8];
    input.RollRandom = record.Telemetry2[0];
    input.FullCarry = record.Telemetry2[1];
    // 0 in a record without a set-up: no change to the roll.
    input.RollScale = SwingRollScale(record);
    if (!std::isfinite(input.FullCarry) || input.FullCarry < 0.0f || input.FullCarry > 600.0f * InchesPerYard)
        input.FullCarry = FullCarry(player, input.Club);
    return true;
}

bool CGolfGame::ChooseSwing(CGameGolfer& golfer, bool suggested, SWINGINFO_MSG& swing, ShotInput& input) {
    CPlayer* player = golfer.Player;
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!layout)
        return false;
    const Position ball = *player->GetBallPosition();
    input.From = ball.GetLocation();
    input.FromLie = ball.m_LieFlags;
    input.WindDirection = m_WindDirection;
    input.WindSpeed = m_WindSpeed;
    input.Rough = m_Conditions.Rough;
    input.Greens = m_Conditions.Greens;

    if (player->IsRemote() && !suggested) {
        // A golfer played on another machine: its swing as that machine sent it; without a
        // record (the last one is used up) the swing waits for the next.
        if (!player->GetSwing())
            return false;
        const SWINGINFO_MSG& record = *player->GetSwing();
        if (!ShotInputOfRecord(*layout, player, record, input))
            return false;
        swing = record;
        return true;
    }

    CShotDice dice;
    // The ability of whoever plays the shot: a team-mate handed it, else the golfer.
    CPlayer* taker = ShotTaker(golfer);
    if (PlaysByComputer(player) || suggested) {
        input = ComputerShot(*layout, m_Pin, CarriesOf(taker), ProfileOf(taker), ball, m_WindDirection, m_WindSpeed,
                             m_Conditions, dice);
    } else {
        // A human: the club and aim the golfer set, the power and direction of the swing meter.
        const ShotPlan plan = PlanShot(*layout, Course(), m_Pin, player, ball, m_WindDirection, m_WindSpeed, m_Conditions);
        int club = player->GetLastClub();
        if (!CarriesClub(player, club))
            club = plan.Club;
        input.Club = club;
        input.Aim = player->AimAngle();
        // The difficulty level widens the meter's direction errors (the game's forced level
        // first, else the golfer's own).
        CGameSettings* settings = Settings();
        const int forced = settings ? static_cast<int>(settings->DifficultySetting()) : -1;
        const float scale = MeterErrorScale(forced >= 0 ? forced : static_cast<int>(player->GetDifficultyLevel(true)));
        TriClickMeter* meter = player->ClickMeter();
        if (meter && meter->HasSwingOverride()) {
            input.Power = meter->GetOverridePower();
            input.DirectionError = meter->GetOverrideDirection() * 100.0f * MeterDirectionScale * scale;
        } else if (meter && meter->IsFinished()) {
            // A bar that turned back without its mark is a missed shot.
            if (meter->MissedPower() || meter->MissedDirection())
                return false;
            input.Power = meter->GetPowerPercent() / 100.0f;
            input.DirectionError = meter->GetDirectionPercent() * MeterDirectionScale * scale;
        } else {
            // No meter input: the power the shot needs with the golfer's own errors.
            const float carry = FullCarry(taker, club) * LieDistanceFactor(input.FromLie, club, m_Conditions.Rough);
            const float distance = GroundDistance(input.From, IsPutter(club) ? m_Pin : plan.Target);
            float power = club == plan.Club ? plan.Power : (carry > 0.0f ? distance / carry : 1.0f);
            if (IsPutter(club) && club != plan.Club)
                power = PuttPowerFor((distance + 12.0f) * MaxPuttInches / std::max(carry, 1.0f));
            float powerError = 0.0f, directionError = 0.0f;
            DrawSwingErrors(IsPutter(club), ProfileOf(taker), input.FromLie, distance, m_Conditions, dice, powerError,
                            directionError, club);
            // A putt's error is a share of its length, which goes with the power squared.
            const float share = IsPutter(club) ? std::sqrt(std::max(0.0f, 1.0f + powerError)) : 1.0f + powerError;
            input.Power = std::clamp(power, 0.01f, 1.0f) * share;
            input.DirectionError = directionError;
        }
        input.RollRandom = dice.Uniform();
        // The shot set-up the HUD handed to the golfer's swing: carry and roll.
        const SkeletonC* skeleton = player->GetBody() ? player->GetBody()->GetSkeleton() : nullptr;
        const GolfShotC shot = skeleton ? skeleton->GetShot() : GolfShotC();
        input.FullCarry = FullCarry(taker, input.Club) * (IsPutter(input.Club) ? 1.0f : shot.CarryScale());
        input.RollScale = IsPutter(input.Club) ? 1.0f : shot.RollScale();
    }

    swing = SWINGINFO_MSG();
    swing.AimAngle = input.Aim;
    swing.SwingX = input.From.x;
    swing.SwingY = input.From.y;
    swing.SwingZ = input.From.z;
    swing.Club = input.Club;
    swing.ShotType = static_cast<BYTE>(player->GetShotType());
    swing.Telemetry[3] = input.Power;
    swing.Telemetry[4] = input.DirectionError;
    swing.Telemetry[7] = input.WindDirection;
    swing.Telemetry[8] = input.WindSpeed;
    swing.Telemetry[9] = LieDistanceFactor(input.FromLie, input.Club, input.Rough);
    swing.Telemetry[10] = GroundDistance(input.From, m_Pin);
    swing.Telemetry2[0] = input.RollRandom;
    swing.Telemetry2[1] = input.FullCarry;
    PutSwingRollScale(swing, input.RollScale);
    swing.Telemetry2[2] = static_cast<float>(player->GetStrokesThisHole());
    return true;
}

bool CGolfGame::Swing(int index, SwingMessageCallBackC* callback, bool suggested) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    Settle(index);
    if (!CanPlay(*golfer) || golfer->Player->MustDrop() || golfer->DropBegun)
        return false;
    if (golfer->PracticeSwing) {
        golfer->Body->SetUpdatable(new GolferSwing, true);
        return false;
    }
    if (!suggested)
        RunClickMeter(*golfer, callback);
    SWINGINFO_MSG swing;
    ShotInput input;
    if (!ChooseSwing(*golfer, suggested, swing, input))
        return false;
    // A shot handed to a team-mate is used up by this swing.
    if (CTeam* team = golfer->Player->GetTeam(); team && Settings() && Settings()->TypeOfPlay() == TypeOfPlay_17)
        team->SetShotSelection(-1);
    // The golfer's current swing is the one the callback sends on.
    if (!golfer->Player->IsRemote())
        golfer->Player->SetSwing(&swing);
    if (callback)
        callback->SendRemoteSwing(&swing);
    Strike(*golfer, swing, input, true);
    return true;
}

bool CGolfGame::UsesClickMeter(CPlayer* player) {
    if (!player || !player->IsLocalHuman() || !player->ClickMeter())
        return false;
    const DWORD method = player->GetControlMethod(false);
    return method == ControlMethod1024 || method == ControlMethod2048;
}

void CGolfGame::RunClickMeter(CGameGolfer& golfer, SwingMessageCallBackC* callback) {
    CPlayer* player = golfer.Player;
    if (!UsesClickMeter(player))
        return;
    TriClickMeter* meter = player->ClickMeter();
    if (meter->HasSwingOverride() || meter->IsFinished())
        return;
    meter->SetToTwoClick(player->GetControlMethod(false) == ControlMethod2048);
    // The press that started the swing starts the bar.
    if (meter->IsIdle())
        meter->Click();
    // The meter's own frames: the window shows the bar while the program hands the meter the
    // next presses of the left button or the space bar (power and direction marks).
    const HWND window = GetMainHWND();
    bool quit = false;
    for (int pass = 0; pass < MaxMeterPasses && !quit && !meter->IsFinished(); ++pass) {
        CAnimationCommand().UpdateAnimations();
        platform::PresentFrame(window);
        // A quit ends the meter as a missed shot; the main loop gets the quit.
        quit = callback && !callback->PassMeterInput();
    }
    if (!meter->IsFinished())
        meter->FinishMeter();
}

void CGolfGame::Strike(CGameGolfer& golfer, const SWINGINFO_MSG& chosen, const ShotInput& input, bool animate) {
    CPlayer* player = golfer.Player;
    const CCourseHole* layout = GetLayout(m_Hole);
    const ShotResult result = PlayShot(*layout, Course(), m_Pin, input);
    const int club = BaseClub(input.Club) < 0 ? Club_PitchingWedge : BaseClub(input.Club);

    golfer.PreviousSpot = *player->GetBallPosition();
    golfer.StrokeSpotKnown = true;
    // The golfer's position is where this shot is played from until his next turn, so that the
    // shot's length can be read from it once the ball rests.
    player->UpdatePosition(player->GetBallPosition());
    golfer.PreviousSpot.UnsetAttribute(Lie_OnTheTee);
    if (!golfer.TeedOff && player->GetBallPosition()->OnTheTee())
        golfer.PreviousSpot.SetAttribute(Lie_OnTheTee);
    golfer.StrokesBeforeShot = player->GetStrokesThisHole();
    golfer.ShotPenalty = 0;
    PlayerAccess::SetLastSwingOB(*player, false);
    golfer.LastShotPutt = result.Putt;
    golfer.LastShotSwung = animate;
    CountStroke(golfer, 1);
    if (result.Putt) {
        player->SetPuttsThisHole(player->GetPuttsThisHole() + 1);
        ++golfer.Putts;
    }

    const float distance = GroundDistance(input.From, result.Rest.GetLocation());
    PlayerStats* round = player->GetRoundStats();
    HoleStats* hole = HoleStatsOf(player, m_Hole);
    for (PlayerStats* stats : {round, static_cast<PlayerStats*>(hole)}) {
        if (!stats)
            continue;
        stats->AfterStrokeStats(result.Putt);
        stats->NoteDistance(distance);
        if (!golfer.TeedOff && layout->Par >= 4)
            stats->NoteDrive((result.Rest.m_LieFlags & Lie_InFairway) != 0, distance);
        if ((input.FromLie & Lie_InBunker) && GroundDistance(input.From, m_Pin) < 50.0f * InchesPerYard)
            stats->NoteSandShot();
        stats->NoteFinishFromOffGreen(!result.Putt);
    }
    if (hole) {
        HoleShotRecord shot;
        shot.Club = club;
        shot.FromLie = input.FromLie;
        shot.ToLie = result.Rest.m_LieFlags;
        shot.Distance = distance;
        shot.Putt = result.Putt ? 1 : 0;
        hole->NoteShot(shot);
    }
    golfer.TeedOff = true;
    golfer.DistanceHit = distance;

    // The swing record as the golfer keeps it: where the ball comes to rest and how.
    SWINGINFO_MSG swing = chosen;
    swing.Telemetry[0] = result.Rest.x;
    swing.Telemetry[1] = result.Rest.y;
    swing.Telemetry[2] = result.Rest.z;
    swing.Telemetry[5] = result.Carry;
    swing.Telemetry[6] = result.Roll;
    swing.TelemetryCode = static_cast<LONG>(result.Rest.m_LieFlags);
    swing.Telemetry3[0] = result.FlightMilliseconds;
    swing.Telemetry3[1] = result.Putt ? 1.0f : 0.0f;
    // A remote golfer's record is used up by the shot it made; its next shot waits for a new one.
    player->SetSwing(player->IsRemote() ? nullptr : &swing);
    player->SetLastSwing(&swing);
    engine::RoundShots().push_back(engine::RoundShot{m_Id, m_Hole, IndexOf(player), swing});
    player->SetLastClub(static_cast<char>(club));
    PlayerAccess::SetLastShotType(*player, player->GetShotType());

    SwingTraceInfo* trace = golfer.Ball->GetSwingTraceInfo();
    trace->Club = club;
    trace->Power = input.Power;
    trace->Direction = input.DirectionError;
    trace->Carry = result.Carry;
    trace->Roll = result.Roll;
    // The swing feedback's record: only a swing-control golfer's swing is traced.
    SwingTraceValues traced;
    const bool traceable = !player->IsRemote() && !PlaysByComputer(player) &&
                           IsSwingControlMethod(player->GetControlMethod(false));
    if (traceable)
        traced = TraceSwing(input, result.Putt);
    trace->PathSideways = traced.PathSideways;
    trace->PathForward = traced.PathForward;
    trace->Face = traced.Face;
    trace->Height = traced.Height;
    trace->Ratio = traced.Ratio;
    trace->Third = traced.Third;
    if (traceable) {
        golfer.Ball->SetFaceDirection(0, traced.FaceDirection[0]);
        golfer.Ball->SetFaceDirection(1, traced.FaceDirection[1]);
    }

    golfer.Pending = result;
    golfer.FlightPending = true;
    golfer.Body->SetPlace(input.From, input.Aim);
    // A watched swing: the ball leaves as the club meets it.
    golfer.Ball->Launch(result.Flight, result.Rest, animate ? engine::golfer::SwingImpactMilliseconds : 0);
    if (animate) {
        CGameSettings* settings = Settings();
        engine::PlayShotSounds(club, input.DirectionError, golfer.Pending.Flight, result.Rest,
                               settings && (settings->TournamentAudio() || settings->TournamentAmbience()));
        golfer.Body->ChangeClub(club);
        golfer.Body->GetSkeleton()->SetSwingPower(input.Power);
        if (player->IsLocalHuman())
            golfer.Body->SetUpdatable(new GolferHumanSwing, true);
        else
            golfer.Body->SetUpdatable(new GolferSwing, true);
        LockAim(true);
    } else {
        golfer.Ball->WaitForBall();
        ApplyRest(golfer);
    }
}

void CGolfGame::CountStroke(CGameGolfer& golfer, int strokes) {
    golfer.Player->SetStrokesThisHole(golfer.Player->GetStrokesThisHole() + strokes);
}

void CGolfGame::Settle(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return;
    if (golfer->Replaying)
        return;
    if (golfer->FlightPending && !golfer->Ball->IsInFlight())
        ApplyRest(*golfer);
    // A ball put in the hole from outside (a forced hole-out, a record of another machine).
    if (!golfer->FlightPending && golfer->State == CGameGolfer::Hole_Playing &&
        golfer->Player->GetBallPosition()->InTheHole())
        FinishGolferHole(*golfer, true);
}

void CGolfGame::ApplyRest(CGameGolfer& golfer) {
    golfer.FlightPending = false;
    LockAim(false);
    CPlayer* player = golfer.Player;
    const Position rest = golfer.Pending.Rest;
    const CCourseHole* layout = GetLayout(m_Hole);
    SetBallPosition(golfer, rest);
    // The golfer shows what he thinks of where his ball stopped.
    if (golfer.Body && golfer.Body->IsIdle()) {
        using namespace engine::golfer;
        if (rest.InTheHole())
            golfer.Body->SetMotion(MotionCelebrate);
        else if (rest.InWater() || rest.OutOfBounds() || rest.InBunker())
            golfer.Body->SetMotion(MotionDisappointed);
        else if (rest.OnGreen() || rest.InFairway())
            golfer.Body->SetMotion(MotionPleased);
    }
    if (EndChipShot(golfer, rest))
        return;
    NoteFirstShot(golfer, rest);
    if (golfer.LastShotSwung && layout && Settings()) {
        engine::ShotFacts shot;
        shot.Par = layout->Par;
        shot.Strokes = player->GetStrokesThisHole();
        shot.TeeShot = golfer.StrokesBeforeShot == 0;
        shot.Putt = golfer.LastShotPutt;
        shot.Holed = rest.InTheHole();
        shot.OnGreen = rest.OnGreen();
        shot.Lost = rest.InWater() || rest.OutOfBounds();
        shot.DistanceInches = golfer.DistanceHit;
        engine::KeepShotAchievements(*player, shot, *Settings());
    }
    if (rest.InTheHole()) {
        FinishGolferHole(golfer, true);
        return;
    }
    if (rest.InWater() || rest.OutOfBounds()) {
        // One penalty stroke and a drop: beside the water, or back where the shot was played.
        golfer.ShotPenalty = 1;
        CountStroke(golfer, 1);
        player->SetMustDrop(true);
        if (rest.OutOfBounds()) {
            PlayerAccess::SetLastSwingOB(*player, true);
            golfer.DropReference = golfer.PreviousSpot;
        } else {
            golfer.DropReference = LegalDrop(golfer, rest);
        }
    } else if (rest.OnGreen() && !golfer.GreenInRegulation && layout &&
               player->GetStrokesThisHole() <= layout->Par - 2) {
        golfer.GreenInRegulation = true;
        for (PlayerStats* stats : {player->GetRoundStats(), static_cast<PlayerStats*>(HoleStatsOf(player, m_Hole))})
            if (stats)
                stats->NoteGreenInRegulation();
    }
    if (player->GetStrokesThisHole() >= MaxHoleStrokes) {
        // The hole ends here: the ball is taken as holed.
        player->SetMustDrop(false);
        Position holed = *player->GetBallPosition();
        holed.SetAttribute(Lie_InTheHole);
        SetBallPosition(golfer, holed);
        FinishGolferHole(golfer, false);
    }
}

Position CGolfGame::LegalDrop(const CGameGolfer& golfer, const Position& wanted) const {
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!layout)
        return wanted;
    return engine::LegalDrop(*layout, Course(), golfer.PreviousSpot, wanted);
}

void CGolfGame::AutoDrop(CGameGolfer& golfer) {
    Position drop = golfer.DropReference.IsValid() ? golfer.DropReference : LegalDrop(golfer, *golfer.Player->GetBallPosition());
    SetBallPosition(golfer, drop);
    golfer.Player->UpdatePosition(&drop);
    golfer.Player->SetMustDrop(false);
    golfer.DropBegun = golfer.BallLifted = false;
}

void CGolfGame::PlayOut(CGameGolfer& golfer) {
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!layout) {
        FinishGolferHole(golfer, false);
        return;
    }
    if (golfer.FlightPending) {
        golfer.Ball->WaitForBall();
        ApplyRest(golfer);
    }
    for (int guard = 0; guard < 2 * MaxHoleStrokes && golfer.State == CGameGolfer::Hole_Playing; ++guard) {
        if (golfer.Player->GetBallPosition()->InTheHole()) {
            FinishGolferHole(golfer, true);
            break;
        }
        PlayComputerShot(golfer, *layout);
    }
    if (golfer.State == CGameGolfer::Hole_Playing)
        FinishGolferHole(golfer, false);
}

void CGolfGame::PlayComputerShot(CGameGolfer& golfer, const CCourseHole& layout) {
    if (golfer.Player->MustDrop() || golfer.DropBegun)
        AutoDrop(golfer);
    SWINGINFO_MSG swing;
    // Played out as the computer would play it.
    const Position ball = *golfer.Player->GetBallPosition();
    CShotDice dice;
    const ShotInput input = ComputerShot(layout, m_Pin, CarriesOf(golfer.Player), ProfileOf(golfer.Player), ball,
                                         m_WindDirection, m_WindSpeed, m_Conditions, dice);
    swing.AimAngle = input.Aim;
    swing.SwingX = input.From.x;
    swing.SwingY = input.From.y;
    swing.SwingZ = input.From.z;
    swing.Club = input.Club;
    swing.Telemetry[3] = input.Power;
    swing.Telemetry[4] = input.DirectionError;
    swing.Telemetry[7] = input.WindDirection;
    swing.Telemetry[8] = input.WindSpeed;
    swing.Telemetry2[0] = input.RollRandom;
    swing.Telemetry2[1] = input.FullCarry;
    Strike(golfer, swing, input, false);
}

bool CGolfGame::FindSwing(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return true; // nothing of this game is left to play
    Settle(index);
    const CCourseHole* layout = GetLayout(m_Hole);
    const bool playing = m_HoleStarted && golfer->State == CGameGolfer::Hole_Playing;
    if (golfer->Player->IsViewed()) {
        // A shot exists while the golfer still plays the hole under the stroke limit.
        return layout && playing && CanPlay(*golfer) && golfer->Player->GetStrokesThisHole() < MaxHoleStrokes;
    }
    // Unseen: each call plays the golfer's next shot; true once his hole is done.
    if (!playing)
        return true;
    if (!layout) {
        FinishGolferHole(*golfer, false);
        return true;
    }
    if (golfer->FlightPending) {
        golfer->Ball->WaitForBall();
        ApplyRest(*golfer);
    }
    if (golfer->State == CGameGolfer::Hole_Playing && golfer->Player->GetBallPosition()->InTheHole())
        FinishGolferHole(*golfer, true);
    if (golfer->State == CGameGolfer::Hole_Playing)
        PlayComputerShot(*golfer, *layout);
    // Past the stroke limit the hole ends whatever the ball does.
    if (golfer->State == CGameGolfer::Hole_Playing && golfer->Player->GetStrokesThisHole() >= MaxHoleStrokes)
        FinishGolferHole(*golfer, false);
    return golfer->State != CGameGolfer::Hole_Playing;
}
