// The HUD's states, keys, joystick, mouse and messages.
#include <numbers>
#include <algorithm>
#include <cmath>
#include <string>

#include "app/AppShell.h"
#include "app/ScreenIds.h"
#include "ingame/CaddieBookShell.h"
#include "ingame/ClubIndicatorShell.h"
#include "ingame/DistanceIndicatorShell.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/LieIndicatorShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "ingame/MiniScoreShell.h"
#include "ingame/OverheadViewShell.h"
#include "ingame/RotateBtnShell.h"
#include "ingame/ShotLessonShells.h"
#include "ingame/ShotSetupIndicatorShell.h"
#include "ingame/TCSFeedbackShell.h"
#include "ingame/ShotShells.h"
#include "ingame/WindIndicatorShell.h"
#include "interfaces/Body.h"
#include "interfaces/Caddy.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Hole.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/ToolBarCommandId.h"
#include "platform/Input.h"
#include "records/TrophyDetailShells.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

constexpr DWORD Text_ConcedeQuestion = 23275;
constexpr DWORD Text_ConcedeTitle = 24005;
constexpr DWORD Text_SkinsOne = 24267;
constexpr DWORD Text_SkinsMany = 24268;
constexpr int ControlMethod_Joystick = 4096;

// Gives null while there is no kernel, so callers have to test the result before they use it.
CGameSettings* InputGameSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetGameSettings() : nullptr;
}

// GetAsyncKeyState sets the top bit of its 16-bit result while the key is down, which makes the
// value negative. It tells the state now, not at the time the key message was queued.
bool KeyHeld(int vk) { return GetAsyncKeyState(vk) < 0; }

// The shot index and golfer whose set-up was last sent in a remote game (for the program's life).
int gSentShotIndex = -1;
int gSentShotPlayer = -1;

} // namespace

void InterfaceControlShell::OfferSwingCommand() { SendRootMessage(GM_SWINGCOMMAND, 0); }

// Without a kernel or a game manager the aim counts as unlocked.
bool InterfaceControlShell::AimLocked() {
    CSystemCommand system;
    CGolfKernel* kernel = system.Kernel();
    CGameManager* manager = kernel ? kernel->GameManager() : nullptr;
    return manager && manager->m_AimLock != 0;
}

void InterfaceControlShell::SendPacket(DWORD type, DWORD flags, DWORD subType, const void* data) {
    // The size is fixed at 4, so data has to point to a four-byte value; the callers here pass the
    // address of a LONG or a float.
    auto* packet = new NetworkPacket(type, flags, 4, static_cast<const unsigned char*>(data));
    packet->SetGameID(static_cast<DWORD>(GetGame()));
    packet->SetPlayerID(static_cast<DWORD>(m_FocusPlayer));
    packet->SetSubType(subType);
    // Once delivered, the packet is no longer touched here; it is deleted only when there is no
    // application shell to take it.
    if (CAppShell* app = GetAppShell())
        app->DeliverSessionMessage(GM_SENDPACKET, reinterpret_cast<std::intptr_t>(packet));
    else
        delete packet; // no root to hand it to
}

void InterfaceControlShell::SendCommand(int commandId) {
    const LONG id = commandId;
    SendPacket(PKT_COMMAND, 0x41, 0, &id);
}

// The gate for each aim change by key, joystick or reset: a local human before his shot, with no
// drop due, whose body stands less than 1 unit from the ball. A golfer still on his way to the
// ball fails the distance test.
bool InterfaceControlShell::CanLocalPlayerAim() {
    CPlayer* golfer = FocusGolfer();
    if (!golfer || !golfer->IsLocalHuman() || golfer->MustDrop())
        return false;
    const Position* body = golfer->GetBodyPosition();
    CGolfBall* ball = golfer->GetGolfBall();
    if (!body || !ball || !golfer->Preshot())
        return false;
    const APosition at = ball->GetPosition().GetLocation();
    return body->GetLocation().DistanceFrom(&at) < 1.0f;
}

// A null golfer stands for the one in focus. In a loaded replay the answer is false, so the
// joystick does not step the shot type or turn the aim there; missing settings count as no replay.
bool InterfaceControlShell::IsJoystickGolfer(CPlayer* golfer) {
    if (!golfer)
        golfer = FocusGolfer();
    if (!golfer || golfer->GetControlMethod(false) != ControlMethod_Joystick || !golfer->IsLocalHuman())
        return false;
    CGameSettings* settings = InputGameSettings();
    return !(settings && settings->IsLoadedReplay());
}

// Collects what the tip rule needs to know about the golfer, the ball and the pin, and shows at
// most one tip per call. Only career golfers in career games get this far; practice, skills
// competitions, loaded replays and game type 13 leave at the first test.
void InterfaceControlShell::CheckCareerShotTips(CPlayer* golfer) {
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    auto* career = golfer && golfer->IsCareerPlayer() ? dynamic_cast<CareerPlayer*>(golfer) : nullptr;
    if (!settings || !career || !settings->IsCareerGameType() || settings->GameType() == 13 ||
        settings->IsLoadedReplay() || settings->IsPracticeTypeGame() ||
        settings->TypeOfPlay() == TypeOfPlay_SkillsCompetition)
        return;
    const Position* ball = golfer->GetBallPosition();
    CHole* hole = golfer->GetCurrentHole();
    const APosition* pin = hole ? hole->PinPosition() : nullptr;
    if (!ball || !pin)
        return;
    CareerShotTipFacts facts;
    facts.ShotMastery = career->GetAttributeVal(static_cast<AttributeType>(2));
    facts.Informed[0] = career->InformedAboutBump();
    facts.Informed[1] = career->InformedAboutFlop();
    facts.Informed[2] = career->InformedAboutSpin();
    facts.Informed[3] = career->InformedAboutPowerTee();
    facts.BallLie = ball->m_LieFlags;
    const APosition at = ball->GetLocation();
    facts.PinDistance = at.DistanceFrom(pin);
    facts.PinAbove = pin->DistanceAbove(&at);
    facts.GreenAhead = ball->TerrainTypeAlongLine(pin, 60.0f, Lie_OnGreen);
    const int tip = CareerShotTipRule(facts);
    if (tip == CareerShotTip_None)
        return;
    // The tip is both the index into the flag table and the offset from the first body text, so
    // the flag set and the text shown belong together. This is why the case of no tip has to leave
    // above.
    career->m_LessonFlags.SetFlag(CareerShotTip_Flags[tip], true);
    auto* inform = new ShotLessonInformShell();
    inform->SetTextIds(CareerShotTip_Title, CareerShotTip_FirstBody + tip);
    AddChild(inform);
}

// Keeps the aim at the start of the turn as the angle that ResetAim goes back to. A plain refresh
// during the turn does not come here, so the golfer's own aiming does not overwrite it.
void InterfaceControlShell::StoreAimAngle(CPlayer* golfer) {
    if (golfer)
        m_StoredAimAngle = golfer->AimAngle();
}

void InterfaceControlShell::UpdateAimButton(CPlayer* golfer) {
    if (golfer && m_AimButton && golfer->GetBallPosition()) {
        m_AimButton->PlaceArrow(*golfer->GetBallPosition(), golfer->AimAngle());
        // The angle the button sends when it is let go is the golfer's aim now, not the one it
        // held at the last stroke (which put a new turn's aim far from the hole).
        m_AimButton->SetAimAngle(golfer->AimAngle());
    }
}

// Turns the golfer on this machine without sending anything; SendAim does that separately. When
// the golfer refuses the angle, the button keeps its old one and no swing command is offered.
void InterfaceControlShell::ApplyAim(CPlayer* golfer, float angle) {
    if (!golfer)
        return;
    SkeletonC* skeleton = golfer->GetBody() ? golfer->GetBody()->GetSkeleton() : nullptr;
    if (skeleton) {
        skeleton->BegSwing(0);
        // The stance check is allowed only around the change of aim and is switched off again
        // below, whether or not the angle was accepted.
        skeleton->AllowCheckStance(true);
    }
    if (golfer->AimAngle(angle, 0)) {
        if (m_AimButton && golfer->GetBallPosition()) {
            m_AimButton->PlaceArrow(*golfer->GetBallPosition(), angle);
            m_AimButton->SetAimAngle(angle);
        }
        OfferSwingCommand();
    }
    if (skeleton)
        skeleton->AllowCheckStance(false);
}

void InterfaceControlShell::SendAim(float angle) {
    // The button's own angle is sent when there is a button, and the argument only without one.
    // The sign of the argument still picks the sub-type: -0.2 goes out as SUB_AIM_ANGLE_B, 0 and
    // above as SUB_AIM_ANGLE_A.
    const float aim = m_AimButton ? m_AimButton->GetAimAngle() : angle;
    SendPacket(PKT_PLAYER, 0, angle < 0.0f ? SUB_AIM_ANGLE_B : SUB_AIM_ANGLE_A, &aim);
}

void InterfaceControlShell::ResetAim() {
    if (!CanLocalPlayerAim() || AimLocked())
        return;
    CPlayer* golfer = FocusGolfer();
    ApplyAim(golfer, m_StoredAimAngle);
    // Only an aim the engine took is sent: after a refusal the button still holds the old
    // angle, which the level would apply.
    if (golfer && std::fabs(golfer->AimAngle() - m_StoredAimAngle) < 1e-6f)
        SendAim(m_StoredAimAngle);
}

int InterfaceControlShell::StepShotType(bool forward, int id) { return StepShotTypeFor(FocusGolfer(), forward, id); }

// Finds the next shot type in the given direction. For a career golfer it walks on until it meets
// a type he may use and wraps at both ends; for others it takes one step, or two over a barred
// type, and does not wrap, so the result can lie outside the valid ids.
int InterfaceControlShell::StepShotTypeFor(CPlayer* golfer, bool forward, int id) {
    if (id == ShotTypeId_Any)
        return id;
    const int d = forward ? 1 : -1;
    auto* career = golfer && golfer->IsCareerPlayer() ? dynamic_cast<CareerPlayer*>(golfer) : nullptr;
    if (career) {
        // At difficulty level 3 the types at offsets 0 and 2 stay closed, even to a golfer who has
        // the shot type.
        const bool hard = static_cast<int>(career->GetDifficultyLevel(false)) == 3;
        const Position* ball = golfer->GetBallPosition();
        const bool onGreen = ball && ball->IsThis(Lie_OnGreen);
        for (;;) {
            id += d;
            // Past the last type the search starts again just before the first. It comes to an end
            // because offset 1 is open to everyone.
            if (id > ShotTypeId_Last)
                return StepShotTypeFor(golfer, true, ShotTypeId_First - 1);
            // Going back past the first type gives the last one directly, without the tests below.
            if (id < ShotTypeId_First)
                return ShotTypeId_Last;
            switch (id - ShotTypeId_First) {
            case 0:
                if (career->HasShotType(static_cast<LESSONTYPE>(9)) && !hard)
                    return id;
                break;
            case 1:
            case 3:
            case 4:
            case 7:
                return id;
            case 2:
                if (career->HasShotType(static_cast<LESSONTYPE>(6)) && !hard)
                    return id;
                break;
            case 5:
                if (career->HasShotType(static_cast<LESSONTYPE>(5)))
                    return id;
                break;
            case 6:
                if (!onGreen && career->HasShotType(static_cast<LESSONTYPE>(7)))
                    return id;
                break;
            default:
                break;
            }
        }
    }
    id += d;
    // Going back from offset 1 without the power shot gives First - 1, which StepShotTypeKey turns
    // down, so the type stays as it is.
    if (golfer && !golfer->AllowPowerShot() && id == ShotTypeId_First)
        return id + d;
    // A golfer without high spin goes from offset 1 straight to offset 3, and back from 3 to 1.
    if (golfer && !golfer->AllowHighSpin() && id == ShotTypeId_First + 2)
        return id + d;
    return id;
}

void InterfaceControlShell::UpdateScoreAndGallery(CPlayer* golfer) {
    if (GetMiniScore())
        GetMiniScore()->UpdateForGolfer(golfer);
    m_GameCommand.ClearOutGallery(m_FocusPlayer);
}

void InterfaceControlShell::UpdateDistance(CPlayer* golfer) {
    if (!golfer || !GetDistance())
        return;
    // On hole number 19 the panel is hidden and no distance is worked out; any other number shows
    // it again.
    if (golfer->CurrentHoleNumber() == 19) {
        GetDistance()->Hide();
        return;
    }
    GetDistance()->Show();
    CHole* hole = golfer->GetCurrentHole();
    const Position* ball = golfer->GetBallPosition();
    // While a drop is due the next shot is played from the drop's spot, not from the lost ball:
    // the distance is the one the caddie chose the club for.
    Position drop;
    PlayerCommand command;
    // From here ball may point to the local drop, which is declared outside the condition so that
    // it still exists when Update reads it. Without a drop spot the real ball position stays in
    // use.
    if (command.Select(GetGame(), m_FocusPlayer) && command.GetDropSpot(drop))
        ball = &drop;
    const APosition* pin = hole ? hole->PinPosition() : nullptr;
    if (ball && pin)
        GetDistance()->Update(*ball, *pin);
}

void InterfaceControlShell::UpdateLie(CPlayer* golfer) {
    if (golfer && GetLie() && golfer->GetBallPosition())
        GetLie()->Update(nullptr, *golfer->GetBallPosition());
}

// Handles at most one state per call. While a replay runs, states are not handled here and only
// the slope arrow is taken away; state 0 and a missing focus player are skipped as well. The base
// class gets its turn in each case.
unsigned InterfaceControlShell::Process() {
    CGameSettings* settings = InputGameSettings();
    const int state = GetState();
    if (settings && settings->IsReplayStarted()) {
        if (m_AimButton)
            m_AimButton->SetSlopeVisible(false, false);
    } else if (state != 0 && m_FocusPlayer >= 0) {
        HandleState(state, FocusGolfer());
    }
    return CGolfShell::Process();
}

// The named states return from their own case. What is left is tried as a shot type id and then as
// a toolbar command, and anything else is ignored.
void InterfaceControlShell::HandleState(int state, CPlayer* golfer) {
    // The overhead view gets its turn start and end of shot as states of its own.
    switch (state) {
    case State_Refresh:
    case State_TurnStart:
        UpdateScoreAndGallery(golfer);
        UpdateDistance(golfer);
        UpdateLie(golfer);
        UpdateClubAndShotType(golfer);
        RestoreShotSetup(golfer);
        UpdateAimButton(golfer);
        // A turn start is a refresh with three additions: the aim to reset to, a possible career
        // tip and the overhead view's own state. The aim is stored after the panels have been
        // brought up to date.
        if (state == State_TurnStart) {
            StoreAimAngle(golfer);
            CheckCareerShotTips(golfer);
            if (GetOverheadView())
                GetOverheadView()->AddState(OverheadViewShell::State_TurnStart);
        }
        return;
    case State_ShotDone:
        if (GetMiniScore())
            GetMiniScore()->ShowShotDistance(golfer);
        UpdateDistance(golfer);
        UpdateLie(golfer);
        if (GetOverheadView())
            GetOverheadView()->AddState(OverheadViewShell::State_ShotDone);
        return;
    case State_MiniScore:
        if (GetMiniScore())
            GetMiniScore()->RebuildList();
        return;
    case State_UpdateAim:
        UpdateAimButton(golfer);
        return;
    case State_ClubChosen:
        UpdateClubAndShotType(golfer);
        return;
    case State_ShotSetup:
        ApplyShotSetup(golfer);
        return;
    case State_AimButton:
        if (golfer && golfer->IsLocalHuman() && m_AimButton) {
            SkeletonC* skeleton = golfer->GetBody() ? golfer->GetBody()->GetSkeleton() : nullptr;
            // The skeleton's angle is preferred to the golfer's, and the button's rotation is
            // added to it: 0.30 with a rotation of 0.05 gives 0.35.
            const float angle = (skeleton ? skeleton->GetAimAngle() : golfer->AimAngle()) + m_AimButton->GetRotation();
            // While the button turns, the aim changes on this machine only; the packet goes out
            // once it has stopped, so a long turn does not send one for each step.
            if (m_AimButton->IsRotating())
                ApplyAim(golfer, angle);
            else
                SendAim(angle);
        }
        return;
    case State_ShowDistance:
        if (GetDistance()) {
            // The flag has to be cleared before Show, which refuses a panel the user has hidden.
            // This also writes the choice to the registry, so the panel stays enabled for later
            // rounds.
            GetDistance()->SetIndicatorHidden(false);
            GetDistance()->Show();
        }
        return;
    case State_ShowLie:
        if (GetLie()) {
            // The same order as for the distance panel: first the flag, then Show.
            GetLie()->SetIndicatorHidden(false);
            GetLie()->Show();
        }
        return;
    case State_ShowWind:
        if (GetWind())
            GetWind()->Show();
        return;
    case State_HideArrow:
        if (m_AimButton)
            m_AimButton->SetSlopeVisible(false, true);
        return;
    case State_ShowArrow:
        UpdateAimButton(golfer);
        if (m_AimButton)
            m_AimButton->SetSlopeVisible(CanLocalPlayerAim(), false);
        return;
    case State_TrophyBalls:
        ShowTrophyBallsWon(golfer);
        return;
    case State_ShotRiskTip:
        if (CShell* root = GetRootShell())
            root->AddState(Screen_ShotRiskTip);
        return;
    case State_TeamMate:
        if (auto* root = dynamic_cast<CGolfShell*>(GetRootShell()))
            root->AddChild(new PlayerSelectShell(GetGame()));
        return;
    default:
        break;
    }
    // Ids queued by StepShotTypeKey arrive here.
    if (state >= ShotTypeId_First && state <= ShotTypeId_Last) {
        ChooseShotType(state, golfer);
        return;
    }
    if (IsToolBarCommand(state)) {
        if (state == ToolBarCommand_ConcedeHole) {
            CErrorCommand error;
            // The question comes before the packet, and only the answer No keeps the command from
            // being sent; the other toolbar commands go out without a question.
            if (error.Show(Text_ConcedeQuestion, Text_ConcedeTitle, MessageBoxStyle_YesNo) == MessageBoxResult_No)
                return;
        }
        SendCommand(state);
    }
}

// Shows a pop-up for each trophy ball just won that this golfer has not been shown yet. The count
// is kept per golfer: with three balls won and one shown, the loop runs for balls 1 and 2, counted
// from 0.
void InterfaceControlShell::ShowTrophyBallsWon(CPlayer* golfer) {
    CGameSettings* settings = InputGameSettings();
    auto* career = dynamic_cast<CareerPlayer*>(golfer);
    if (!career || !settings || (settings->UserMode() != UserMode_Career && settings->UserMode() != UserMode_TeamTour))
        return;
    auto shown = std::find_if(m_TrophyBallsShown.begin(), m_TrophyBallsShown.end(),
                              [golfer](const std::pair<const CPlayer*, int>& entry) { return entry.first == golfer; });
    if (shown == m_TrophyBallsShown.end())
        shown = m_TrophyBallsShown.insert(m_TrophyBallsShown.end(), {golfer, 0});
    // With nothing new to show, this leaves before the feedback and the overhead view are moved
    // out of the way.
    if (shown->second >= career->NumTrophyBallsJustWon())
        return;
    // The pop-ups stand over the round: the swing feedback and the overhead view make room.
    if (GetSwingFeedback())
        GetSwingFeedback()->SlideOut(500);
    if (GetOverheadView())
        GetOverheadView()->FadeOut(500);
    for (int i = shown->second; i < career->NumTrophyBallsJustWon(); ++i) {
        // Counted before AddChild, which does not return until the pop-up is closed; if this state
        // were handled again in the meantime, the same ball would otherwise come up twice.
        shown->second = i + 1;
        auto* ball = new TrophyBallDetailShell(this, static_cast<int>(career->GetTrophyBallJustWon(i)), career);
        ball->m_JustWon = true;
        ball->SetBlocking(true);
        AddChild(ball); // returns once the pop-up has closed
    }
}

// Takes over the shot set-up alone, so that it is applied at once instead of waiting for Process.
// It reports 1 even without a focus player, when nothing is applied; other states go to the base
// class.
unsigned InterfaceControlShell::RunState(int state) {
    if (state == State_ShotSetup) {
        if (m_FocusPlayer >= 0)
            ApplyShotSetup(FocusGolfer());
        return 1;
    }
    return CAnimatedDisplayShell::RunState(state);
}

void InterfaceControlShell::UpdateClubAndShotType(CPlayer* golfer) {
    // The club panel is updated for a null golfer too, while the shot set-up needs a golfer to
    // read the shot type from.
    if (GetClub())
        GetClub()->SetPlayer(golfer, GetGame(), m_FocusPlayer);
    if (GetShotSetup() && golfer && (golfer->IsLocalHuman() || golfer->IsRemote() || golfer->IsAIGolfer()))
        GetShotSetup()->SetShotType(ShotTypeToShotSetupIndex(static_cast<int>(golfer->GetShotType())));
}

void InterfaceControlShell::RestoreShotSetup(CPlayer* golfer) {
    if (GetShotSetup() && golfer)
        GetShotSetup()->RestoreSetupValue(ShotTypeToShotSetupIndex(static_cast<int>(golfer->GetShotType())));
}

void InterfaceControlShell::ApplyShotSetup(CPlayer* golfer) {
    if (!golfer || !GetShotSetup())
        return;
    // The skeleton takes the shot in each kind of game; only the sending below is limited to
    // remote games and to golfers who are not remote themselves.
    if (BodyC* body = golfer->GetBody())
        body->GetSkeleton()->SetShot(GetShotSetup()->GetShot());
    CGameSettings* settings = InputGameSettings();
    if (!settings || !settings->IsRemoteGame() || golfer->IsRemote())
        return;
    const int index = GetShotSetup()->GetShotType();
    // Both values have to match for the packet to be left out. After golfer 0 has sent index 2,
    // the same index for golfer 1 is still sent, and so is index 3 for golfer 0.
    if (index == gSentShotIndex && m_FocusPlayer == gSentShotPlayer)
        return;
    gSentShotIndex = index;
    gSentShotPlayer = m_FocusPlayer;
    // The packet carries the shot type, not the panel's index, so the index is converted first.
    const LONG type = ShotSetupIndexToShotType(index);
    SendPacket(PKT_PLAYER, 0, SUB_HUD_331, &type);
}

// Sets the shot type, lets the caddie pick a club for it, brings the panels up to date and sends
// the club. The shot type itself is not in this packet.
void InterfaceControlShell::ChooseShotType(int state, CPlayer* golfer) {
    if (!golfer || !GetShotSetup())
        return;
    // The panel's answer decides, not the requested id: the index it returns is the one converted
    // to a shot type.
    const int index = GetShotSetup()->SetShotType(state - ShotTypeId_First);
    const int type = ShotSetupIndexToShotType(index);
    // Read before the caddie changes the club, because the comparison below needs the old one.
    const int oldClub = golfer->GetLastClub();
    // The grid toggle is reset only when the type really changes, so choosing the current type
    // again leaves it alone.
    if (static_cast<int>(golfer->GetShotType()) != type)
        ColoredGrid::ResetToggle();
    golfer->SetShotType(static_cast<ShotTypeE>(type));
    Caddy caddy(golfer);
    // The golfer already has the new shot type here, and the caddie is asked for a club for that
    // same type.
    caddy.ChangeClub(caddy.ChooseShotClub(static_cast<ShotTypeE>(type)));
    PlayerCommand command;
    command.Select(GetGame(), m_FocusPlayer);
    command.SetIgnoreSetShotTypeForCommentary(false);
    // The flag ends up true only when the caddie stayed with the same club; it is cleared first so
    // that an earlier true does not last.
    if (golfer->GetLastClub() == oldClub)
        command.SetIgnoreSetShotTypeForCommentary(true);
    UpdateClubAndShotType(golfer);
    // Read after the change, so this is the new club; it is sent even when it equals the old one.
    const LONG club = golfer->GetLastClub();
    SendPacket(PKT_PLAYER, 0, SUB_CHANGE_CLUB, &club);
}

// Only queues the new type at the front; the change is made when the state reaches HandleState.
// False means that no step was possible, and the callers then pass the input on.
bool InterfaceControlShell::StepShotTypeKey(bool forward) {
    if (!GetShotSetup())
        return false;
    // The panel counts from 0 and the ids from ShotTypeId_First, so index 3 becomes First + 3
    // before the step.
    const int id = StepShotType(forward, ShotTypeId_First + GetShotSetup()->GetShotType());
    CPlayer* golfer = FocusGolfer();
    if (!golfer || !golfer->IsLocalHuman() || id < ShotTypeId_First || id > ShotTypeId_Last)
        return false;
    AddStateFront(id);
    return true;
}

bool InterfaceControlShell::AimByKey(bool right) {
    CPlayer* golfer = FocusGolfer();
    if (!golfer || !CanLocalPlayerAim() || AimLocked())
        return false;
    // The step is half a degree, or ten with Shift, and the next line turns it into radians: about
    // 0.0087 or 0.1745.
    const float step = KeyHeld(VK_SHIFT) ? 10.0f : 0.5f;
    const float delta = (right ? step : -step) * std::numbers::pi_v<float> / 180.0f;
    const float angle = golfer->AimAngle() + delta;
    // The packet carries the whole new angle, not the step. ApplyAim is not called here, so the
    // golfer's aim is not changed by this method itself.
    SendPacket(PKT_PLAYER, 0, right ? SUB_AIM_ANGLE_A : SUB_AIM_ANGLE_B, &angle);
    OfferSwingCommand();
    return true;
}

bool InterfaceControlShell::OnKey(KeyboardInput* input) {
    if (input->Message != WM_KEYDOWN)
        return CGolfShell::OnKey(input);
    switch (input->Key) {
    case VK_LEFT:
    case VK_RIGHT:
        // Eaten whether or not the golfer can aim now.
        return AimByKey(input->Key == VK_RIGHT);
    case 'A':
        // Only Ctrl+A resets the aim; a plain A goes on to the base class.
        if (KeyHeld(VK_CONTROL)) {
            ResetAim();
            return true;
        }
        break;
    case 'O': {
        CSystemCommand system;
        if (CMachineSettings* machine = system.Kernel() ? system.GetMachineSettings() : nullptr) {
            // Flips the setting and then tells the root, which therefore finds the new value if it
            // looks. The key still goes on to the base class afterwards.
            machine->ShowOverhead(!machine->ShowOverhead());
            SendRootMessage(GM_OVERHEADVIEWCHANGED, 0);
        }
        break;
    }
    case 219: // '['
    case 221: // ']'
        // The opening bracket steps forward and the closing one back. A key that finds no type to
        // step to goes on to the base class.
        if (StepShotTypeKey(input->Key == 219))
            return true;
        break;
    case 'T': {
        CSystemCommand system;
        if (CMachineSettings* machine = system.Kernel() ? system.GetMachineSettings() : nullptr)
            machine->ShowSwingFeedback(!machine->ShowSwingFeedback());
        break;
    }
    default:
        if (HandleCommandKey(input))
            return true;
        break;
    }
    return CGolfShell::OnKey(input);
}

bool InterfaceControlShell::HandleCommandKey(KeyboardInput* input) {
    if (input->Message != WM_KEYDOWN || input->Key != 'G')
        return false;
    // The grid is not switched here; the key only sends the same kind of command packet as a
    // toolbar button.
    SendCommand(ToolBarCommand_GreenGrid);
    return true;
}

bool InterfaceControlShell::OnJoystick(JoystickInput* input) {
    // Other golfers' joystick input goes to the base class untouched, so it neither steps the shot
    // type nor turns the aim here.
    if (!IsJoystickGolfer(nullptr))
        return CGolfShell::OnJoystick(input);
    // The step is taken when the first button is let go, so holding it down does not run through
    // the types. When no step is possible, the input is looked at further.
    if ((input->Kind & JoystickInput_ButtonsUp) && (input->State.dwButtons & 1) && StepShotTypeKey(true))
        return true;
    if (input->Kind & JoystickInput_Pov) {
        // With this button bit set the hat does not aim, and the input goes to the base class.
        if (input->State.dwButtons & 0x40)
            return CGolfShell::OnJoystick(input);
        CPlayer* golfer = FocusGolfer();
        if (!golfer || !CanLocalPlayerAim() || AimLocked())
            return false;
        const DWORD pov = input->State.dwPOV;
        float delta = 0.0f;
        DWORD subType = 0;
        // The hat reports hundredths of a degree, clockwise from straight ahead. 22500 to 31500 is
        // therefore 45 degrees to either side of left, and 4500 to 13500 the same around right.
        if (pov >= 22500 && pov <= 31500) {
            delta = -0.5f * std::numbers::pi_v<float> / 180.0f;
            subType = SUB_AIM_ANGLE_B;
        } else if (pov >= 4500 && pov <= 13500) {
            delta = 0.5f * std::numbers::pi_v<float> / 180.0f;
            subType = SUB_AIM_ANGLE_B;
        }
        const float angle = golfer->AimAngle() + delta;
        SendPacket(PKT_PLAYER, 0, subType, &angle);
        OfferSwingCommand();
        if (m_AimButton)
            m_AimButton->SetSlopeVisible(true, false);
        return true;
    }
    return CGolfShell::OnJoystick(input);
}

bool InterfaceControlShell::OnMouse(MouseInput* input) {
    // A double click is tested too, because Windows can send it in place of the second button
    // press. Without it a quick second click outside would leave the toolbar open.
    if ((input->Message == WM_LBUTTONDOWN || input->Message == WM_LBUTTONDBLCLK) && GetMenu()) {
        // Works on a copy, because the base class below still needs the point as it came in.
        POINT local = input->Point;
        PointToLocal(&local);
        if (!GetMenu()->IsOverToolBar(local) && !GetMenu()->HitTest(local))
            GetMenu()->CloseToolBar();
    }
    if ((input->Message == WM_LBUTTONDOWN || input->Message == WM_LBUTTONDBLCLK) && GetShotSetup()) {
        POINT local = input->Point;
        PointToLocal(&local);
        // The button that belongs to the bar counts as inside, so a press on it does not close the
        // bar here before the button has dealt with the click.
        if (!GetShotSetup()->IsOverShotTypeBar(local) && !GetShotSetup()->IsOverShotTypeButton(local))
            GetShotSetup()->CloseShotTypeBar();
    }
    return CGolfShell::OnMouse(input);
}

// Reacts to the round's messages and then hands each one to the base class, whose answer is the
// result; nothing is held back here.
bool InterfaceControlShell::OnMessage(MessageInput* input) {
    switch (input->Code) {
    case GM_FADEIN:
        // The caddie book keeps the panels hidden while it is open.
        if (!CaddieBookShell::IsHidingHud())
            ShowAllIndicators(static_cast<int>(input->Param));
        break;
    case GM_FADEOUT:
        HideAllIndicators(static_cast<int>(input->Param), true, false);
        break;
    case GM_FADEOUTSWING:
        HideAllIndicators(static_cast<int>(input->Param), false, true);
        break;
    case GM_FIRSTHOLESTARTED:
    case GM_HOLESTARTED:
        OnHoleStarted();
        break;
    case GM_CAMERAFOCUSED:
        OnCameraFocused(input->Param);
        break;
    case GM_BALLUNPLAYABLE:
        if (GetLie())
            GetLie()->FadeIn(static_cast<DWORD>(input->Param));
        break;
    case GM_CAMERADEFAULTVIEW:
        RunState(State_HideArrow);
        break;
    case GM_SWINGCAMERACURSOR:
        RunState(State_ShowArrow);
        break;
    case GM_ENDGAMEDISPLAY:
        // A negative time is raised to 0 first, because as an unsigned DWORD -1 would become
        // 4294967295 milliseconds.
        if (GetSwingFeedback())
            GetSwingFeedback()->SlideOut(static_cast<DWORD>(std::max<std::intptr_t>(0, input->Param)));
        break;
    case GM_REFRESHINDICATORS: {
        // The parameter points to a player number. A null pointer or a negative number means
        // everyone, and the number of another golfer leaves this HUD alone. The refresh is queued,
        // so it runs from Process and not inside the message.
        const int* player = reinterpret_cast<const int*>(input->Param);
        if (!player || *player < 0 || *player == m_FocusPlayer)
            AddState(State_Refresh);
        break;
    }
    default:
        break;
    }
    return CGolfShell::OnMessage(input);
}

void InterfaceControlShell::OnHoleStarted() {
    CGameSettings* settings = InputGameSettings();
    // Only skins games announce anything at the start of a hole; missing settings count as no
    // skins game.
    if (!settings || settings->TypeOfPlay() != TypeOfPlay_Skins)
        return;
    const int skins = m_GameCommand.GetSkinsThisHole();
    const int value = m_GameCommand.GetSkinsValueThisHole();
    std::string money;
    PrintAmericanMoney(money, value);
    // The text carries exactly one %d and one %s; a text that does not is not shown.
    std::string text;
    // The text for several skins is used from 2 upwards. The arguments have to keep this order,
    // the count for %d and then the money for %s.
    if (!FormatTextId(text, skins > 1 ? Text_SkinsMany : Text_SkinsOne, skins, money.c_str()))
        return;
    new RemoteMessage(text.c_str(), false, 0);
}

// Shows the team-mate button only while the camera is on a local human golfer with no drop due.
// The result is false in each case, and OnMessage does not use it.
bool InterfaceControlShell::OnCameraFocused(std::intptr_t param) {
    if (!m_TeamMateButton)
        return false;
    const int* player = reinterpret_cast<const int*>(param);
    PlayerCommand command;
    // A null parameter selects player -1; if no golfer comes back, the button is hidden like that
    // of a golfer who is not local.
    command.Select(GetGame(), player ? *player : -1);
    CPlayer* golfer = command.GetPlayer();
    if (!golfer || !golfer->IsLocalHuman() || golfer->MustDrop()) {
        m_TeamMateButton->Disable();
        m_TeamMateButton->Hide();
        m_TeamMateButton->Animate::FadeOut(0);
    } else {
        m_TeamMateButton->Show();
        m_TeamMateButton->EnableInState(ButtonState_Up);
        m_TeamMateButton->Animate::FadeIn(0);
    }
    return false;
}
