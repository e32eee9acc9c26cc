#include "libs/engine/GolfGame.h"
#include "libs/engine/SavedGolfers.h"

#include <numbers>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "interfaces/Caddy.h"
#include "interfaces/AnimationManager.h"
#include "interfaces/Camera.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"
#include "interfaces/TriClickMeter.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/EngineState.h"
#include "libs/engine/PlayerAccess.h"
#include "interfaces/AnimationCommand.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

using namespace engine;

namespace {

// The shot set-up's roll multiplier rides in the engine's own bytes of the swing record, so a
// peer or a replay rolls the ball as the swing did; 0 there (an older record) is no change.
void PutSwingRollScale(SWINGINFO_MSG& swing, float scale) {
    std::memcpy(swing.Engine78, &scale, sizeof scale);
}

float SwingRollScale(const SWINGINFO_MSG& swing) {
    float scale = 0.0f;
    std::memcpy(&scale, swing.Engine78, sizeof scale);
    return scale == 0.0f ? 1.0f : GolfShotC::Bound(scale);
}



// What a loaded golfer brings to its game, kept across the preparation of the golfer.
struct RestoredGolfer {
    std::unique_ptr<BasePlayer> Base;
    int Running = 1;
    DWORD Flags = 0;
    int Conceded = 0;
    int ConcessionWins = 0;
    std::unique_ptr<StatsRecord> Stats;

    static RestoredGolfer Take(CPlayer& player) {
        RestoredGolfer saved;
        saved.Base = std::make_unique<BasePlayer>(*player.GetBase());
        saved.Running = player.RunningHoleNumber(-1);
        saved.Flags = player.GetBaseFlags().GetMask(0xFFFFFFFFu);
        saved.Conceded = player.GetConcededValues();
        saved.ConcessionWins = player.GetHolesWonWithConcession();
        if (const PlayerStats* stats = player.GetRoundStats(); stats && stats->GetRecord())
            saved.Stats = std::make_unique<StatsRecord>(*stats->GetRecord());
        return saved;
    }
    void Give(CPlayer& player, int mulligansAllowed) const {
        *player.GetBase() = *Base;
        // Never more mulligans than the game allows.
        player.SetMulligansLeft(std::min<int>(Base->m_MulligansLeft, mulligansAllowed));
        player.RunningHoleNumber(Running);
        player.GetBaseFlags().Set(Flags);
        player.SetConcededValues(Conceded);
        player.SetHolesWonWithConcession(ConcessionWins);
        if (Stats && player.GetRoundStats() && player.GetRoundStats()->GetRecord())
            *player.GetRoundStats()->GetRecord() = *Stats;
    }
    // The card's entry of a hole of the round the settings play.
    static int Entry(int hole, int holes72) { return hole <= 18 ? hole + 18 * (std::clamp(holes72, 1, 4) - 1) : hole; }
    // The hole the golfer plays next: his running hole, or the one after once it is on his card.
    int ResumeHole(int holes72) const {
        const int entry = Entry(Running, holes72);
        const bool recorded = entry >= 0 && entry < 73 && Base->m_StrokesEntries[entry] > 0;
        return recorded ? Running + 1 : Running;
    }
};
constexpr float MeterDirectionScale = 0.002f; // radians per percent of the meter's direction
constexpr DWORD WindChangeMilliseconds = 15000;
constexpr int MaxExtraHoles = 18;

float NormalizeHeading(float heading) {
    if (!std::isfinite(heading))
        return 0.0f;
    heading = std::fmod(heading, (2.0f * std::numbers::pi_v<float>));
    return heading < 0.0f ? heading + (2.0f * std::numbers::pi_v<float>) : heading;
}

HoleStats* HoleStatsOf(CPlayer* player, int hole) {
    return hole >= 1 && hole <= 18 ? static_cast<HoleStats*>(player->GetHoleStats(hole)) : nullptr;
}

// The game the user watches: the pairing of the selected local human with the lowest index,
// else the watch group (negative: nobody watches).
int ViewedGameId(CGameSettings* settings) {
    if (!settings)
        return -1;
    int game = settings->WatchGroup();
    PlayerReferenceArray* selected = settings->GetSelectedPlayers();
    for (auto it = selected->rbegin(); it != selected->rend(); ++it) {
        CPlayer* player = *it ? (*it)->GetPlayer() : nullptr;
        if (player && player->IsLocalHuman())
            game = player->Pairing();
    }
    return game;
}

// Whether the golfer plays its own shots on this machine with the computer's choices.
bool PlaysByComputer(CPlayer* player) {
    return player->IsAIGolfer() || player->IsAIGroup() || !player->IsLocalHuman();
}

} // namespace

CGolfGame::CGolfGame(int id, CGolfKernel* kernel, CGameManager* manager)
    : m_Id(id), m_Kernel(kernel), m_Manager(manager) {}

CGolfGame::~CGolfGame() {
    // The golfers outlive the game: they let go of its balls, bodies and holes.
    for (CGameGolfer& golfer : m_Golfers) {
        if (!golfer.Player)
            continue;
        if (golfer.Player->GetGolfBall() == golfer.Ball.get())
            PlayerAccess::SetGolfBall(*golfer.Player, nullptr);
        if (golfer.Player->GetBody() == golfer.Body.get())
            PlayerAccess::SetBody(*golfer.Player, nullptr);
        for (const auto& hole : m_Holes)
            if (hole && golfer.Player->GetCurrentHole() == hole.get())
                PlayerAccess::SetCurrentHole(*golfer.Player, nullptr);
    }
    m_Teams.clear();
}

CGameSettings* CGolfGame::Settings() const {
    engine::EngineState* state = EngineAccess::State(m_Kernel);
    return state ? &state->GameSettings : nullptr;
}

CCourse* CGolfGame::Course() const {
    return m_Kernel && m_Kernel->CourseManager() ? m_Kernel->CourseManager()->GetCourse(-1) : nullptr;
}

int CGolfGame::FirstHole() const {
    CGameSettings* settings = Settings();
    int first = settings ? settings->FirstHoleNumber() : 1;
    return std::clamp(first, 1, 18);
}

int CGolfGame::LastHole() const {
    CGameSettings* settings = Settings();
    int last = settings ? settings->LastHoleNumber() : 18;
    if (last < 1)
        last = 18;
    return std::clamp(std::max(last, FirstHole()), 1, 18);
}

// ---------------------------------------------------------------------------------------
// Set-up

bool CGolfGame::Start() {
    CGameSettings* settings = Settings();
    CCourseManager* courses = m_Kernel ? m_Kernel->CourseManager() : nullptr;
    if (!settings || !courses)
        return false;
    const GUID& wanted = settings->CourseGuid();
    CCourse* course = courses->GetCourse(-1);
    if ((!course || course->GetGuid() != wanted) && wanted != GUID{})
        course = courses->LoadCourse(wanted);
    if (!course || !course->GetHoleLayout(1))
        return false;

    m_Golfers.clear();
    m_Teams.clear();
    JoinGolfers();
    MakeTeams();
    BuildHoles();

    m_Hole = FirstHole();
    if (settings->IsPracticeTypeGame()) {
        const int practice = static_cast<int>(settings->PracticeHole());
        m_Hole = practice >= 1 && practice <= 21 ? practice : m_Hole;
    }
    m_Honours.clear();
    for (int i = 0; i < GetNumPlayers(); ++i)
        m_Honours.push_back(i);
    // A game loaded with its golfers' round state goes on where it was saved.
    const bool restore = settings->GolfersRestored() && settings->IsGameJustLoaded() && !m_Golfers.empty();
    std::vector<RestoredGolfer> saved;
    if (restore)
        for (const CGameGolfer& golfer : m_Golfers)
            saved.push_back(RestoredGolfer::Take(*golfer.Player));
    for (CGameGolfer& golfer : m_Golfers)
        PrepareGolfer(golfer);
    m_Restored = false;
    if (restore) {
        int hole = 22;
        for (std::size_t i = 0; i < m_Golfers.size(); ++i) {
            saved[i].Give(*m_Golfers[i].Player, settings->MulligansAllowed());
            if (!m_Golfers[i].Player->GoneFromGame())
                hole = std::min(hole, saved[i].ResumeHole(settings->Holes72()));
        }
        if (hole <= 21) {
            m_Hole = std::clamp(hole, FirstHole(), std::max(FirstHole(), LastHole()));
            m_Restored = true;
        }
    } else {
        auto& shots = engine::RoundShots();
        shots.erase(std::remove_if(shots.begin(), shots.end(), [this](const engine::RoundShot& shot) { return shot.Game == m_Id; }),
                    shots.end());
    }

    // The round's conditions; its wind: calm, or a speed from the settings' band and a direction.
    m_Conditions = ConditionsOf(settings);
    CShotDice dice;
    m_WindBase = WindSpeedForBand(m_Conditions.WindBand, dice);
    m_WindSpeed = m_WindBase;
    m_WindDirection = m_WindBase <= 0.0f ? 0.0f : NormalizeHeading((2.0f * std::numbers::pi_v<float>) * dice.Uniform());
    m_WindGust = 0.0f;
    m_WindTick = GetTickCount();

    m_Started = true;
    m_HoleStarted = m_HoleFinished = m_Ended = false;
    m_FirstHoleStarted = false;
    m_Extended = m_SuddenDeath = false;
    m_ExtraHoles = 0;
    m_SkinsCarry = 0;
    m_LastHoleSkinsCarried = m_LastHoleDecided = false;
    m_Conceder = -1;
    m_DecidedAt = -1;
    m_PlayOn = false;
    m_ChipOff = m_ChipOffPlayed = false;
    m_ChipOffs = 0;
    m_Eliminated.clear();
    m_SkillsPlayed.clear();
    for (auto& stats : m_SkillStats)
        stats.clear();
    m_SkillFinished.fill(false);
    m_SkillWinner.clear();
    m_SkillWinnerHuman = false;
    return true;
}

void CGolfGame::JoinGolfers() {
    CGameSettings* settings = Settings();
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* player = ref ? ref->GetPlayer() : nullptr;
        if (!player || player->Pairing() != m_Id)
            continue;
        if (auto* group = dynamic_cast<AIGroup*>(player)) {
            // A group plays as its members.
            for (PlayerReference* member : group->GetGroupList()) {
                if (!member || !member->GetPlayer())
                    continue;
                member->GetPlayer()->Pairing(m_Id);
                CGameGolfer golfer;
                golfer.Ref = *member;
                golfer.Player = member->GetPlayer();
                m_Golfers.push_back(std::move(golfer));
            }
            continue;
        }
        CGameGolfer golfer;
        golfer.Ref = *ref;
        golfer.Player = player;
        m_Golfers.push_back(std::move(golfer));
    }
}

void CGolfGame::MakeTeams() {
    CGameSettings* settings = Settings();
    if (settings->TypeOfPlayTeamSize() < 2 || m_Golfers.size() < 2)
        return;
    // Teams the set-up made stay as they are.
    for (const CGameGolfer& golfer : m_Golfers)
        if (golfer.Player->GetTeam())
            return;
    for (std::size_t i = 0; i < m_Golfers.size(); i += 2) {
        auto team = std::make_unique<CTeam>();
        team->AddPlayer(m_Golfers[i].Player);
        if (i + 1 < m_Golfers.size())
            team->AddPlayer(m_Golfers[i + 1].Player);
        m_Teams.push_back(std::move(team));
    }
}

void CGolfGame::BuildHoles() {
    for (auto& hole : m_Holes)
        hole.reset();
    for (int number = 1; number <= 21; ++number) {
        const CCourseHole* layout = GetLayout(number);
        if (!layout)
            continue;
        auto hole = std::make_unique<CHole>(number, static_cast<unsigned>(layout->Par),
                                            static_cast<unsigned>(layout->Handicap));
        for (std::size_t t = 0; t < layout->Tees.size() && t < static_cast<std::size_t>(CHole::NumTees); ++t)
            hole->SetTeePosition(static_cast<TeeType>(t), layout->Tees[t].Position);
        for (const APosition& pin : layout->Pins)
            hole->AddPinPosition(pin);
        // Fairway areas: squares along the centre line; hazards: squares within their circles.
        const float half = layout->FairwayWidth * 0.35f;
        for (std::size_t i = 0; i + 1 < layout->Fairway.size(); ++i) {
            const APosition& a = layout->Fairway[i];
            const APosition& b = layout->Fairway[i + 1];
            const float length = GroundDistance(a, b);
            const int steps = std::max(1, static_cast<int>(length / (8.0f * InchesPerYard)));
            for (int s = 0; s <= steps; ++s) {
                const float t = static_cast<float>(s) / steps;
                const float x = a.x + (b.x - a.x) * t, z = a.z + (b.z - a.z) * t;
                hole->AddArea(HoleArea{x - half, z - half, x + half, z + half, Lie_InFairway});
            }
        }
        for (const CourseHazard& hazard : layout->Hazards) {
            const float r = hazard.Radius * 0.7f;
            hole->AddArea(HoleArea{hazard.Centre.x - r, hazard.Centre.z - r, hazard.Centre.x + r, hazard.Centre.z + r,
                                   hazard.Kind == CourseHazard_Water ? DWORD(Lie_InWater) : DWORD(Lie_InBunker)});
        }
        hole->PinPlacement();
        m_Holes[static_cast<std::size_t>(number - 1)] = std::move(hole);
    }
}

void CGolfGame::PrepareGolfer(CGameGolfer& golfer) {
    CPlayer* player = golfer.Player;
    CGameSettings* settings = Settings();
    player->Initialize();
    player->SetMulligansLeft(settings->MulligansAllowed());
    player->m_MulligansUsed = 0;
    player->m_GimmiesUsed = 0;
    player->SetSwing(nullptr);
    player->SetLastSwing(nullptr);
    PlayerAccess::SetViewCount(*player, 0);
    if (PlayerStats* round = player->GetRoundStats())
        round->Clear();
    else
        PlayerAccess::SetRoundStats(*player, new PlayerStats(player));
    for (int hole = 1; hole <= 18; ++hole) {
        if (HoleStats* stats = HoleStatsOf(player, hole))
            stats->Restart();
        else
            PlayerAccess::SetHoleStats(*player, hole - 1, new HoleStats(player, hole));
    }
    golfer.Ball = std::make_unique<CGolfBall>(player, true, true);
    // The ball and its shadow show in the scene's animator.
    golfer.Ball->ShowInAnimator(CAnimationManager::Get()->GetAnimator(0));
    golfer.Body = std::make_unique<Golfer>();
    PlayerAccess::SetGolfBall(*player, golfer.Ball.get());
    PlayerAccess::SetBody(*player, golfer.Body.get());
    golfer.State = CGameGolfer::Hole_Waiting;
    golfer.SkinsWon = golfer.MatchWins = golfer.ExtraWins = 0;
}

const CCourseHole* CGolfGame::GetLayout(int hole) const {
    CCourse* course = Course();
    if (!course)
        return nullptr;
    // The practice holes 19 to 21 play on the layouts of the first three holes.
    return course->GetHoleLayout(hole > 18 ? hole - 18 : hole);
}

CHole* CGolfGame::GetHole(int hole) {
    if (hole == 0)
        hole = m_Hole;
    if (hole < 1 || hole > 21)
        return nullptr;
    return m_Holes[static_cast<std::size_t>(hole - 1)].get();
}

void CGolfGame::SetSkippedHoles(const bool* skipped) {
    for (int i = 0; i < 18; ++i)
        m_Skipped[static_cast<std::size_t>(i)] = skipped ? skipped[i] : false;
}

void CGolfGame::SetLCStartLocations(const float* x, const float* z) {
    for (std::size_t i = 0; i < 18; ++i) {
        m_LessonStartX[i] = x && std::isfinite(x[i]) ? x[i] : 0.0f;
        m_LessonStartZ[i] = z && std::isfinite(z[i]) ? z[i] : 0.0f;
    }
}

void CGolfGame::GetLCStartLocation(float& x, float& z, int hole) const {
    x = z = 0.0f;
    if (hole < 1 || hole > 18)
        return;
    x = m_LessonStartX[static_cast<std::size_t>(hole - 1)];
    z = m_LessonStartZ[static_cast<std::size_t>(hole - 1)];
}

void CGolfGame::PlaceOnLessonStart(CGameGolfer& golfer) {
    float x = 0.0f, z = 0.0f;
    GetLCStartLocation(x, z, m_Hole);
    const CCourseHole* layout = GetLayout(m_Hole);
    if ((x == 0.0f && z == 0.0f) || !layout)
        return;
    // A start off the hole's areas would be no shot at all: the golfer keeps the tee.
    const Position ball = PlaceOnHole(*layout, Course(), x, z);
    if (ball.m_LieFlags & (Lie_OutOfBounds | Lie_InWater))
        return;
    SetBallPosition(golfer, ball);
    golfer.Player->UpdatePosition(&ball);
    golfer.PreviousSpot = ball;
    const float aim = HeadingTo(ball.GetLocation(), m_Pin);
    golfer.Player->SetAimAngleDontRotateBody(aim);
    const APosition side(ball.x - std::cos(aim) * 2.0f * InchesPerYard, ball.y, ball.z + std::sin(aim) * 2.0f * InchesPerYard);
    Walk(golfer, side, aim, false);
}

// ---------------------------------------------------------------------------------------
// Holes

bool CGolfGame::StartHole() {
    CGameSettings* settings = Settings();
    if (!m_Started || m_Ended || !settings)
        return false;
    const bool practice = settings->IsPracticeTypeGame();
    if (m_HoleFinished) {
        if (m_Extended && !practice) {
            ++m_ExtraHoles; // sudden death: the last hole again
        } else if (!practice) {
            ++m_Hole;
            while (m_Hole <= LastHole() && m_Skipped[static_cast<std::size_t>(m_Hole - 1)])
                ++m_Hole;
        }
    }
    if (!practice && m_Hole > LastHole())
        return false;
    const bool lesson = settings->IsShotLessonsGame();
    if (lesson && m_Hole >= 1 && m_Hole <= 18 && m_Skipped[static_cast<std::size_t>(m_Hole - 1)]) {
        // A lesson plays the first hole it opens; with every hole skipped the hole stays.
        for (int open = 1; open <= 18; ++open)
            if (!m_Skipped[static_cast<std::size_t>(open - 1)]) {
                m_Hole = open;
                break;
            }
    }
    CHole* hole = GetHole(m_Hole);
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!hole || !layout || !hole->PinPosition())
        return false;
    m_Pin = *hole->PinPosition();
    m_Restored = false;
    m_HoleStarted = true;
    m_FirstHoleStarted = true;
    m_HoleFinished = false;
    m_Conceder = -1;
    m_ChipOff = m_ChipOffPlayed = false;
    m_ChipOffs = 0;
    settings->SetHoleNumber(m_Hole);

    for (CGameGolfer& golfer : m_Golfers) {
        CPlayer* player = golfer.Player;
        golfer.Recorded = golfer.TeedOff = golfer.Holed = golfer.FlightPending = false;
        golfer.PickedUp = false;
        golfer.DropBegun = golfer.BallLifted = golfer.ConcededHole = golfer.Replaying = false;
        golfer.GreenInRegulation = false;
        golfer.Putts = 0;
        golfer.DistanceHit = 0.0f;
        golfer.ShotPenalty = 0;
        golfer.FirstShotDistance = 0.0f;
        golfer.FirstShotToPin = -1.0f;
        golfer.ChipOff = false;
        golfer.ChipDistance = -1.0f;
        golfer.TeamStrokePlayed = false;
        golfer.TeamChoiceEarly = false;
        if (CTeam* team = player->GetTeam()) {
            team->SetShotChoicePending(false);
            team->SetShotSelection(-1);
        }
        player->RunningHoleNumber(std::min(m_Hole, 19));
        PlayerAccess::SetCurrentHole(*player, hole);
        player->SetStrokesThisHole(0);
        player->SetPuttsThisHole(0);
        player->SetFinishedTurn(false);
        player->SetMustDrop(false);
        player->SetPostshot();
        player->SetLastSwingUnplayable(false);
        PlayerAccess::SetLastSwingOB(*player, false);
        PlayerAccess::SetUsedMulliganThisHole(*player, false);
        PlayerAccess::ClearGaveUpThisHole(*player);
        if (PlayerStats* round = player->GetRoundStats())
            round->BeginHole();
        if (HoleStats* stats = HoleStatsOf(player, m_Hole))
            stats->Restart();
        if (player->GoneFromGame() || player->IsQuitter()) {
            golfer.State = CGameGolfer::Hole_Done;
            golfer.Recorded = golfer.PickedUp = true;
            continue;
        }
        golfer.State = CGameGolfer::Hole_Playing;
        PlaceOnTee(golfer);
        if (lesson)
            PlaceOnLessonStart(golfer);
    }
    return true;
}

void CGolfGame::PlaceOnTee(CGameGolfer& golfer) {
    const CCourseHole* layout = GetLayout(m_Hole);
    const int teeType = std::clamp(static_cast<int>(golfer.Player->GetTee(false)), 0, 4);
    const APosition tee = layout->GetTee(teeType).Position;
    Position ball = PlaceOnHole(*layout, Course(), tee.x, tee.z);
    ball.y = tee.y;
    ball.SetAttributes(Lie_OnTeeBox | Lie_OnTheTee);
    SetBallPosition(golfer, ball);
    golfer.Player->UpdatePosition(&ball);
    golfer.PreviousSpot = ball;
    golfer.StrokesBeforeShot = 0;
    const float aim = HeadingTo(tee, m_Pin);
    golfer.Player->SetAimAngleDontRotateBody(aim);
    // The golfer waits beside the tee.
    const APosition side(tee.x - std::cos(aim) * 2.0f * InchesPerYard, tee.y, tee.z + std::sin(aim) * 2.0f * InchesPerYard);
    Walk(golfer, side, aim, false);
}

int CGolfGame::PlayHole() {
    if (!m_HoleStarted || m_HoleFinished)
        return 0;
    int playing = 0;
    for (int i = 0; i < GetNumPlayers(); ++i) {
        Settle(i);
        CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(i)];
        const bool onHole = golfer.State == CGameGolfer::Hole_Playing ||
                            (golfer.State == CGameGolfer::Hole_Done && !golfer.PickedUp);
        if (onHole && !golfer.Player->GoneFromGame())
            ++playing;
    }
    return playing > 0 ? 1 : 0;
}

bool CGolfGame::ResumeHole() {
    if (!m_Started)
        return false;
    m_HoleStarted = true;
    m_FirstHoleStarted = true;
    m_HoleFinished = false;
    if (CHole* hole = GetHole(m_Hole); hole && hole->PinPosition())
        m_Pin = *hole->PinPosition();
    if (m_Restored) {
        // The restored golfers take up the hole: from the tee, or from where their ball lies.
        m_Restored = false;
        ResumeRestoredGolfers();
    }
    for (CGameGolfer& golfer : m_Golfers) {
        if (golfer.State != CGameGolfer::Hole_Waiting)
            continue;
        const bool holed = golfer.Player->GetBallPosition()->InTheHole();
        golfer.State = holed ? CGameGolfer::Hole_Done : CGameGolfer::Hole_Playing;
        golfer.Holed = golfer.Recorded = golfer.PickedUp = holed;
        golfer.TeedOff = golfer.Player->GetStrokesThisHole() > 0;
        PlayerAccess::SetCurrentHole(*golfer.Player, GetHole(m_Hole));
    }
    return true;
}

void CGolfGame::ResumeRestoredGolfers() {
    CGameSettings* settings = Settings();
    CHole* hole = GetHole(m_Hole);
    const int holes72 = settings ? settings->Holes72() : 1;
    if (settings)
        settings->SetHoleNumber(m_Hole);
    for (CGameGolfer& golfer : m_Golfers) {
        CPlayer* player = golfer.Player;
        const int saved = player->RunningHoleNumber(-1);
        const int entry = RestoredGolfer::Entry(m_Hole, holes72);
        const bool recorded = player->GetStrokesEntry(entry) > 0;
        const bool midHole = saved == m_Hole && !recorded && player->GetStrokesThisHole() > 0;
        player->RunningHoleNumber(std::min(m_Hole, 19));
        PlayerAccess::SetCurrentHole(*player, hole);
        golfer.Recorded = golfer.Holed = golfer.PickedUp = golfer.FlightPending = false;
        golfer.DropBegun = golfer.BallLifted = golfer.ConcededHole = golfer.Replaying = false;
        player->SetFinishedTurn(false);
        if (player->GoneFromGame() || player->IsQuitter() || recorded) {
            golfer.State = CGameGolfer::Hole_Done;
            golfer.Recorded = golfer.PickedUp = true;
            golfer.Holed = recorded;
            golfer.TeedOff = recorded;
            continue;
        }
        golfer.State = CGameGolfer::Hole_Playing;
        if (!midHole) {
            // The hole starts afresh: so do its statistics (a golfer in mid-hole keeps his).
            if (PlayerStats* round = player->GetRoundStats())
                round->BeginHole();
            player->SetStrokesThisHole(0);
            player->SetPuttsThisHole(0);
            golfer.TeedOff = false;
            PlaceOnTee(golfer);
            continue;
        }
        // Where the ball lies, after the strokes played on the hole.
        const Position ball = *player->GetBallPosition();
        SetBallPosition(golfer, ball);
        golfer.PreviousSpot = ball;
        golfer.StrokesBeforeShot = player->GetStrokesThisHole();
        golfer.TeedOff = true;
        const float aim = HeadingTo(ball.GetLocation(), m_Pin);
        player->SetAimAngleDontRotateBody(aim);
        Walk(golfer, ball.GetLocation(), aim, false);
    }
}

bool CGolfGame::FinishHole() {
    if (!m_Started)
        return false;
    if (m_HoleFinished && !m_HoleStarted)
        return true; // finished already: nothing more to book
    if (!m_HoleStarted) {
        // A hole finished without being started (a game that catches up): start it first.
        if (!StartHole())
            return false;
    }
    for (CGameGolfer& golfer : m_Golfers) {
        if (golfer.State != CGameGolfer::Hole_Playing)
            continue;
        if (golfer.Player->GoneFromGame()) {
            golfer.State = CGameGolfer::Hole_Done;
            continue;
        }
        PlayOut(golfer);
    }
    ScoreHole();
    if (IsShootout())
        EliminateShootoutGolfer();
    if (IsSkillsCompetition())
        ScoreSkill();
    ChooseHonours();
    m_HoleStarted = false;
    m_HoleFinished = true;
    NoteMatchDecided();
    LockAim(false);
    return true;
}

bool CGolfGame::End() {
    if (!m_Started)
        return false;
    if (m_Ended)
        return true;
    m_Ended = true;
    LockAim(false);
    CGameSettings* settings = Settings();
    CCourse* course = Course();
    const bool fullRound = !settings->IsPracticeTypeGame() && FirstHole() == 1 && LastHole() == 18;
    for (CGameGolfer& golfer : m_Golfers) {
        CPlayer* player = golfer.Player;
        bool complete = true;
        int strokes = 0;
        for (int hole = FirstHole(); hole <= LastHole(); ++hole) {
            const int entry = static_cast<int>(player->GetStrokesEntry(hole + 18 * (std::clamp(settings->Holes72(), 1, 4) - 1)));
            if (entry <= 0 && !m_Skipped[static_cast<std::size_t>(hole - 1)])
                complete = false;
            strokes += entry;
        }
        if (!complete || settings->IsPracticeTypeGame())
            continue;
        if (PlayerStats* round = player->GetRoundStats())
            round->CountRound();
        if (auto* ai = dynamic_cast<AIGolfer*>(player))
            ai->GetAIAbility()->AddRoundStats(static_cast<DWORD>(strokes));
        if (fullRound && course && m_Kernel->StatsManager() && player->GetRoundStats()) {
            int par = 0, yards = 0;
            for (int hole = 1; hole <= 18; ++hole)
                if (const CCourseHole* layout = course->GetHoleLayout(hole)) {
                    par += layout->Par;
                    yards += static_cast<int>(layout->TotalYards(3));
                }
            m_Kernel->StatsManager()->RecordRound(course->GetGuid(), *player->GetRoundStats(), par, yards);
        }
    }
    return true;
}

void CGolfGame::SetHoleNumber(int hole, bool reset) {
    m_Hole = std::clamp(hole, 1, 21);
    m_HoleStarted = false;
    m_FirstHoleStarted = true;
    m_HoleFinished = false;
    if (reset)
        for (CGameGolfer& golfer : m_Golfers)
            golfer.State = CGameGolfer::Hole_Waiting;
}

bool CGolfGame::IsLastHole() const {
    CGameSettings* settings = Settings();
    if (!m_Started || !settings || settings->IsPracticeTypeGame())
        return false;
    if (m_Hole >= LastHole())
        return true;
    // A match decided with holes to spare ends at that hole unless the rest is played on.
    return m_HoleFinished && m_DecidedAt == m_Hole && !m_PlayOn;
}

bool CGolfGame::IsEndOfRound() const {
    CGameSettings* settings = Settings();
    if (!m_Started || !settings || settings->IsPracticeTypeGame())
        return false;
    if (m_Hole > LastHole())
        return true;
    if (m_HoleFinished && IsShootout() && NumStillIn() <= 1)
        return true;
    if (m_HoleFinished && PlayOneSkillOnly())
        return true;
    if (!m_HoleFinished || m_Hole < LastHole())
        return false;
    if (!m_Extended)
        return true;
    return m_LastHoleDecided || m_ExtraHoles >= MaxExtraHoles;
}

bool CGolfGame::IsCanceled() const {
    if (!m_Started || m_Golfers.empty())
        return false;
    return std::all_of(m_Golfers.begin(), m_Golfers.end(),
                       [](const CGameGolfer& golfer) { return golfer.Player->GoneFromGame(); });
}

bool CGolfGame::IsViewed() const {
    return ViewedGameId(Settings()) == m_Id;
}

// ---------------------------------------------------------------------------------------
// Golfers and turns

CGameGolfer* CGolfGame::GetGolfer(int index) {
    return index >= 0 && index < GetNumPlayers() ? &m_Golfers[static_cast<std::size_t>(index)] : nullptr;
}

CPlayer* CGolfGame::GetPlayer(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    return golfer ? golfer->Player : nullptr;
}

int CGolfGame::IndexOf(const CPlayer* player) const {
    for (int i = 0; i < GetNumPlayers(); ++i)
        if (player && m_Golfers[static_cast<std::size_t>(i)].Player == player)
            return i;
    return -1;
}

int CGolfGame::NumActive() const {
    return static_cast<int>(std::count_if(m_Golfers.begin(), m_Golfers.end(),
                                          [](const CGameGolfer& golfer) { return !golfer.Player->GoneFromGame(); }));
}

int CGolfGame::HonourGolfer() const {
    return m_Honours.empty() ? -1 : m_Honours.front();
}

int CGolfGame::NextToPlay() {
    if (m_Golfers.empty())
        return -1;
    auto playing = [this](int i) {
        const CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(i)];
        return golfer.State == CGameGolfer::Hole_Playing && !golfer.Player->GoneFromGame();
    };
    // On the tee, in the order of the honours.
    for (int i : m_Honours)
        if (playing(i) && !m_Golfers[static_cast<std::size_t>(i)].TeedOff)
            return i;
    // Then the golfer farthest from the pin.
    int away = -1;
    float farthest = -1.0f;
    for (int i = 0; i < GetNumPlayers(); ++i) {
        if (!playing(i))
            continue;
        const float distance = GroundDistance(m_Golfers[static_cast<std::size_t>(i)].Player->GetBallPosition()->GetLocation(), m_Pin);
        if (distance > farthest + 0.01f) {
            farthest = distance;
            away = i;
        }
    }
    return away >= 0 ? away : HonourGolfer();
}

void CGolfGame::ChooseHonours() {
    // The best score on the hole first; ties keep the order they had.
    std::vector<int> order = m_Honours;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const CPlayer* pa = m_Golfers[static_cast<std::size_t>(a)].Player;
        const CPlayer* pb = m_Golfers[static_cast<std::size_t>(b)].Player;
        const bool goneA = pa->GoneFromGame(), goneB = pb->GoneFromGame();
        if (goneA != goneB)
            return goneB;
        return pa->GetStrokesThisHole() < pb->GetStrokesThisHole();
    });
    m_Honours = order;
}

bool CGolfGame::CanPlay(const CGameGolfer& golfer) const {
    return m_HoleStarted && golfer.State == CGameGolfer::Hole_Playing && !golfer.FlightPending &&
           !golfer.Player->GoneFromGame() && !golfer.Player->GetBallPosition()->InTheHole();
}

void CGolfGame::StartTurn(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return;
    Settle(index);
    golfer->Player->SetFinishedTurn(false);
    golfer->Player->SetPreshot();
    if (golfer->State != CGameGolfer::Hole_Playing)
        return;
    CaddyConsultation(index);
    // The golfer now plays from his ball.
    golfer->Player->UpdatePosition(golfer->Player->GetBallPosition());
    const APosition ball = golfer->Player->GetBallPosition()->GetLocation();
    Walk(*golfer, ball, golfer->Player->AimAngle(), true);
}

void CGolfGame::CaddyConsultation(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!golfer || !layout || golfer->State != CGameGolfer::Hole_Playing)
        return;
    CPlayer* player = golfer->Player;
    const ShotPlan plan =
        PlanShot(*layout, Course(), m_Pin, player, *player->GetBallPosition(), m_WindDirection, m_WindSpeed, m_Conditions);
    player->SetLastClub(static_cast<char>(plan.Club));
    player->SetShotType(static_cast<ShotTypeE>(ShotType_Full));
    player->SetAimAngleDontRotateBody(plan.Aim);
}

// ---------------------------------------------------------------------------------------
// Swings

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
        const APosition from(record.SwingX, record.SwingY, record.SwingZ);
        if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(from.z) || BaseClub(record.Club) < 0)
            return false;
        if (GroundDistance(from, input.From) > 1.0f) {
            input.FromLie = LieAt(*layout, from.x, from.z);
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
        RunClickMeter(*golfer);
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

void CGolfGame::RunClickMeter(CGameGolfer& golfer) {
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
    // The meter's own frames: the window shows the bar while the next presses of the left
    // button or the space bar set the power and direction marks. Other input of the meter's
    // time is dropped, so that nothing acts on it afterwards.
    const HWND window = GetMainHWND();
    bool quit = false;
    WPARAM quitCode = 0;
    MSG msg;
    // Takes the waiting messages of the range; a press gives the meter its next mark. A quit
    // (which any range hands out) ends the meter.
    auto takePresses = [&](UINT first, UINT last) {
        while (!quit && !meter->IsFinished() && PeekMessage(&msg, nullptr, first, last, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = msg.wParam;
            } else if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
                meter->Click();
            } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_SPACE && (msg.lParam & (1 << 30)) == 0) {
                // A held key's repeats are not presses.
                meter->Click();
            }
        }
    };
    for (int pass = 0; pass < MaxMeterPasses && !quit && !meter->IsFinished(); ++pass) {
        CAnimationCommand().UpdateAnimations();
        platform::PresentFrame(window);
        takePresses(WM_MOUSEFIRST, WM_MOUSELAST);
        takePresses(WM_KEYFIRST, WM_KEYLAST);
    }
    if (quit) {
        // A quit ends the meter as a missed shot; the main loop gets the quit again.
        meter->FinishMeter();
        PostQuitMessage(static_cast<int>(quitCode));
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
    golfer.Ball->Launch(result.Flight, result.Rest);
    if (animate) {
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
    if (EndChipShot(golfer, rest))
        return;
    NoteFirstShot(golfer, rest);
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

void CGolfGame::FinishGolferHole(CGameGolfer& golfer, bool holed) {
    if (golfer.State == CGameGolfer::Hole_Done)
        return;
    golfer.State = CGameGolfer::Hole_Done;
    golfer.Holed = holed;
    golfer.FlightPending = false;
    golfer.DropBegun = golfer.BallLifted = false;
    golfer.Player->SetMustDrop(false);
    if (!golfer.Player->GetBallPosition()->InTheHole()) {
        Position ball = *golfer.Player->GetBallPosition();
        ball.SetAttribute(Lie_InTheHole);
        SetBallPosition(golfer, ball);
    }
    golfer.Player->SetFinishedTurn(true);
    RecordHole(golfer);
}

int CGolfGame::EntryHole() const {
    CGameSettings* settings = Settings();
    const int round = settings ? std::clamp(settings->Holes72(), 1, 4) : 1;
    return m_Hole <= 18 ? m_Hole + 18 * (round - 1) : m_Hole;
}

void CGolfGame::RecordHole(CGameGolfer& golfer) {
    if (golfer.Recorded)
        return;
    golfer.Recorded = true;
    CPlayer* player = golfer.Player;
    int strokes = std::min(player->GetStrokesThisHole(), MaxHoleStrokes);
    player->SetStrokesThisHole(strokes);
    // Sudden-death holes decide the game; the card keeps the round's own holes.
    if (!(m_Extended && m_ExtraHoles > 0))
        player->SetStrokesEntry(EntryHole(), strokes);
    if (PlayerStats* round = player->GetRoundStats())
        round->InHoleStats(golfer.Holed);
    if (HoleStats* hole = HoleStatsOf(player, m_Hole))
        hole->InHoleStats(golfer.Holed);
    UpdateTotals();
}

void CGolfGame::UpdateTotals() {
    CGameSettings* settings = Settings();
    CCourse* course = Course();
    if (!settings || !course)
        return;
    const int play = settings->TypeOfPlay();
    if (settings->MatchBasedRound() || play == TypeOfPlay_Skins)
        return; // scored hole by hole in ScoreHole
    const int round = std::clamp(settings->Holes72(), 1, 4);
    for (CGameGolfer& golfer : m_Golfers) {
        int total = 0;
        for (int hole = 1; hole <= 18; ++hole) {
            const int strokes = static_cast<int>(golfer.Player->GetStrokesEntry(hole + 18 * (round - 1)));
            const CCourseHole* layout = course->GetHoleLayout(hole);
            if (strokes > 0 && layout)
                total += strokes - layout->Par;
        }
        golfer.Player->SetTotalScore(total);
    }
}

std::vector<CGolfGame::Side> CGolfGame::Sides() const {
    std::vector<Side> sides;
    for (int i = 0; i < GetNumPlayers(); ++i) {
        CTeam* team = m_Golfers[static_cast<std::size_t>(i)].Player->GetTeam();
        auto found = team ? std::find_if(sides.begin(), sides.end(), [team](const Side& s) { return s.Team == team; })
                          : sides.end();
        if (found == sides.end()) {
            Side side;
            side.Team = team;
            side.Golfers.push_back(i);
            sides.push_back(side);
        } else {
            found->Golfers.push_back(i);
        }
    }
    return sides;
}

int CGolfGame::SideStrokes(const Side& side) const {
    int best = INT_MAX;
    for (int i : side.Golfers) {
        const CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(i)];
        if (golfer.Player->GoneFromGame() || golfer.ConcededHole)
            continue;
        best = std::min(best, golfer.Player->GetStrokesThisHole());
    }
    return best;
}

void CGolfGame::ScoreHole() {
    CGameSettings* settings = Settings();
    const int play = settings->TypeOfPlay();
    const std::vector<Side> sides = Sides();
    // The side with the unique fewest strokes wins the hole.
    int winner = -1, best = INT_MAX;
    bool tie = false;
    for (std::size_t s = 0; s < sides.size(); ++s) {
        const int strokes = SideStrokes(sides[s]);
        if (strokes < best) {
            best = strokes;
            winner = static_cast<int>(s);
            tie = false;
        } else if (strokes == best) {
            tie = true;
        }
    }
    const bool decided = winner >= 0 && !tie && best != INT_MAX;
    if (m_Extended)
        m_LastHoleDecided = decided;

    if (play == TypeOfPlay_Skins) {
        const int pot = 1 + m_SkinsCarry;
        if (decided && sides[static_cast<std::size_t>(winner)].Golfers.size() == 1) {
            CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(sides[static_cast<std::size_t>(winner)].Golfers.front())];
            golfer.SkinsWon += pot;
            golfer.Player->SetWinnings(golfer.Player->GetWinnings() + GetSkinsValueThisHole());
            m_SkinsCarry = 0;
        } else {
            ++m_SkinsCarry;
        }
        m_LastHoleSkinsCarried = IsLastHole() && m_SkinsCarry > 0;
        if (m_Extended)
            m_LastHoleDecided = m_SkinsCarry == 0;
        for (CGameGolfer& golfer : m_Golfers)
            golfer.Player->SetTotalScore(golfer.SkinsWon);
        return;
    }
    if (decided)
        for (int i : sides[static_cast<std::size_t>(winner)].Golfers) {
            ++m_Golfers[static_cast<std::size_t>(i)].MatchWins;
            if (m_Extended && m_ExtraHoles > 0)
                ++m_Golfers[static_cast<std::size_t>(i)].ExtraWins;
        }
    if (settings->MatchBasedRound()) {
        // Holes up on the best other side.
        for (const Side& side : sides) {
            const int own = side.Golfers.empty() ? 0 : m_Golfers[static_cast<std::size_t>(side.Golfers.front())].MatchWins;
            int other = 0;
            for (const Side& rival : sides)
                if (&rival != &side && !rival.Golfers.empty())
                    other = std::max(other, m_Golfers[static_cast<std::size_t>(rival.Golfers.front())].MatchWins);
            for (int i : side.Golfers)
                m_Golfers[static_cast<std::size_t>(i)].Player->SetTotalScore(own - other);
        }
    }
}

int CGolfGame::GetMatchWinnerScore() {
    CGameSettings* settings = Settings();
    const std::vector<Side> sides = Sides();
    if (!settings || sides.size() < 2)
        return 0;
    const int play = settings->TypeOfPlay();
    const bool pointsUp = settings->MatchBasedRound() || play == TypeOfPlay_Skins;
    // Each side's standing, larger is better: skins, holes won, or strokes (doubled, so that a
    // sudden-death hole won breaks a tie and nothing more).
    std::vector<int> standing;
    for (const Side& side : sides) {
        int value = INT_MIN;
        for (int i : side.Golfers) {
            const CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(i)];
            const int own = play == TypeOfPlay_Skins       ? golfer.SkinsWon
                            : settings->MatchBasedRound() ? golfer.MatchWins
                                                          : -2 * golfer.Player->TotalScore() + golfer.ExtraWins;
            value = std::max(value, own);
        }
        standing.push_back(value);
    }
    std::vector<int> sorted = standing;
    std::sort(sorted.rbegin(), sorted.rend());
    int lead = sorted[0] - sorted[1];
    if (!pointsUp)
        lead /= 2;
    if (lead == 0 && m_Extended && m_LastHoleDecided)
        lead = 1; // the sudden-death hole decided it
    return std::max(lead, 0);
}

std::string CGolfGame::GetMatchWinnerName() {
    CGameSettings* settings = Settings();
    const std::vector<Side> sides = Sides();
    if (!settings || sides.empty() || GetMatchWinnerScore() == 0)
        return std::string();
    const int play = settings->TypeOfPlay();
    const Side* leader = nullptr;
    int best = INT_MIN;
    for (const Side& side : sides) {
        for (int i : side.Golfers) {
            const CGameGolfer& golfer = m_Golfers[static_cast<std::size_t>(i)];
            const int value = play == TypeOfPlay_Skins ? golfer.SkinsWon
                              : settings->MatchBasedRound() ? golfer.MatchWins
                                                            : -2 * golfer.Player->TotalScore() + golfer.ExtraWins;
            if (value > best) {
                best = value;
                leader = &side;
            }
        }
    }
    std::string name;
    if (leader)
        for (int i : leader->Golfers) {
            if (!name.empty())
                name += " & ";
            name += m_Golfers[static_cast<std::size_t>(i)].Player->GetAlias();
        }
    return name;
}

bool CGolfGame::IsMatchWinnerTeamHuman() {
    const std::string name = GetMatchWinnerName();
    if (name.empty())
        return false;
    for (const CGameGolfer& golfer : m_Golfers)
        if (golfer.Player->IsLocalHuman() && name.find(golfer.Player->GetAlias()) != std::string::npos)
            return true;
    return false;
}

bool CGolfGame::IsMatchOutcomeDetermined(int hole) {
    const int remaining = LastHole() - std::clamp(hole, 0, 18);
    return GetMatchWinnerScore() > std::max(remaining, 0);
}

int CGolfGame::GetMatchScore(const CPlayer* player) {
    const int index = IndexOf(player);
    return index >= 0 ? m_Golfers[static_cast<std::size_t>(index)].Player->TotalScore() : 0;
}

int CGolfGame::GetSkinsScore(const CPlayer* player) {
    const int index = IndexOf(player);
    return index >= 0 ? m_Golfers[static_cast<std::size_t>(index)].SkinsWon : 0;
}

int CGolfGame::GetSkinsValueThisHole() const {
    CGameSettings* settings = Settings();
    if (!settings)
        return 0;
    int value = 0;
    // This hole's value and the values carried from the holes before it.
    for (int back = 0; back <= m_SkinsCarry && m_Hole - back >= 1; ++back)
        value += settings->SkinValue(m_Hole - back);
    return value;
}

void CGolfGame::SetGameExtended(bool on) {
    // Extending a match decided early plays the remaining holes, not a sudden death.
    if (on && m_DecidedAt == m_Hole && m_Hole < LastHole()) {
        m_PlayOn = true;
        return;
    }
    m_Extended = on;
    m_ExtraHoles = 0;
    m_LastHoleDecided = false;
}

void CGolfGame::SetSuddenDeath(bool on) {
    m_SuddenDeath = on;
    for (CGameGolfer& golfer : m_Golfers)
        golfer.Player->SetSuddenDeath(on);
}

CTeam* CGolfGame::GetTeamWithHonors() {
    for (int i = 0; i < GetNumPlayers(); ++i)
        if (IsTeamChoiceOpen(i))
            return m_Golfers[static_cast<std::size_t>(i)].Player->GetTeam();
    CPlayer* player = GetPlayer(HonourGolfer());
    return player ? player->GetTeam() : nullptr;
}

bool CGolfGame::IsOverallLeader(int index) {
    CPlayer* player = GetPlayer(index);
    CGameSettings* settings = Settings();
    if (!player || !settings)
        return false;
    const bool higherBetter = settings->MatchBasedRound() || settings->TypeOfPlay() == TypeOfPlay_Skins;
    for (const CGameGolfer& golfer : m_Golfers) {
        if (golfer.Player->GoneFromGame())
            continue;
        const int other = golfer.Player->TotalScore(), own = player->TotalScore();
        if (higherBetter ? other > own : other < own)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Wind

void CGolfGame::GetWind(float& direction, float& speed) const {
    direction = m_WindDirection;
    speed = m_WindSpeed;
}

void CGolfGame::SetWind(float direction, float speed, float gust) {
    m_WindDirection = NormalizeHeading(direction);
    m_WindSpeed = std::isfinite(speed) ? std::clamp(speed, 0.0f, 60.0f) : 0.0f;
    m_WindGust = std::isfinite(gust) ? std::clamp(gust, 0.0f, 60.0f) : 0.0f;
    m_WindBase = m_WindSpeed;
    m_WindTick = GetTickCount();
}

bool CGolfGame::UpdateWind() {
    if (!m_Started || m_WindBase <= 0.0f)
        return false;
    const DWORD now = GetTickCount();
    if (now - m_WindTick < WindChangeMilliseconds)
        return false;
    m_WindTick = now;
    m_WindDirection = NormalizeHeading(m_WindDirection + Gaussian(0.1f));
    m_WindSpeed = std::clamp(m_WindSpeed + Gaussian(1.0f), std::max(0.0f, m_WindBase - 4.0f), m_WindBase + 4.0f);
    return true;
}

// ---------------------------------------------------------------------------------------
// Ball, drops and rules

bool CGolfGame::IsBallInFlight(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    const bool flying = golfer->Ball->IsInFlight();
    if (!flying)
        Settle(index);
    return flying;
}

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
    return !golfer->FlightPending && golfer->Player->GetBallPosition()->InTheHole();
}

bool CGolfGame::IsHoledOut(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    Settle(index);
    return golfer->State == CGameGolfer::Hole_Done && golfer->Holed;
}

int CGolfGame::PickupBall(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return 0;
    Settle(index);
    if (golfer->State != CGameGolfer::Hole_Playing) {
        golfer->PickedUp = true;
        return 1;
    }
    if (golfer->Player->MustDrop() || golfer->DropBegun) {
        golfer->BallLifted = true; // lifted to be dropped
        return 1;
    }
    if (golfer->Player->GetBallPosition()->InTheHole())
        FinishGolferHole(*golfer, true);
    else
        PlayOut(*golfer);
    golfer->PickedUp = true;
    return 1;
}

void CGolfGame::MissedBall(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    CGameSettings* settings = Settings();
    if (!golfer || !settings || golfer->State != CGameGolfer::Hole_Playing)
        return;
    if (settings->CountMiss()) {
        CountStroke(*golfer, 1);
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

int CGolfGame::BeginDrop(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || golfer->State != CGameGolfer::Hole_Playing)
        return 0;
    golfer->DropBegun = true;
    if (!golfer->DropReference.IsValid())
        golfer->DropReference = LegalDrop(*golfer, *golfer->Player->GetBallPosition());
    return 1;
}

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
        const bool legal = layout && body->IsValid() &&
                           !(LieAt(*layout, body->x, body->z) & (Lie_InWater | Lie_OutOfBounds)) &&
                           !golfer->Player->IsLastSwingOB();
        drop = legal ? PlaceOnHole(*layout, Course(), body->x, body->z)
                     : (golfer->DropReference.IsValid() ? golfer->DropReference : LegalDrop(*golfer, *body));
    } else {
        drop = LegalDrop(*golfer, *body);
    }
    SetBallPosition(*golfer, drop);
    golfer->Player->UpdatePosition(&drop);
    golfer->BallLifted = false;
}

int CGolfGame::FinishDrop(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return 0;
    golfer->Player->SetMustDrop(false);
    golfer->DropBegun = golfer->BallLifted = false;
    golfer->DropReference = Position();
    return 1;
}

int CGolfGame::PlaceDrop(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || golfer->State != CGameGolfer::Hole_Playing)
        return 0;
    AutoDrop(*golfer);
    golfer->DropReference = Position();
    return 1;
}

int CGolfGame::CancelDrop(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return 0;
    golfer->DropBegun = golfer->BallLifted = false;
    return 1;
}

int CGolfGame::Redrop(int index, const APosition* position) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || !position || golfer->State != CGameGolfer::Hole_Playing)
        return 0;
    const Position drop = LegalDrop(*golfer, Position(*position));
    SetBallPosition(*golfer, drop);
    golfer->Player->UpdatePosition(&drop);
    // The ball is to be dropped again there: lifting it for the drop ends nothing.
    golfer->Player->SetMustDrop(true);
    golfer->DropReference = drop;
    return 1;
}

float CGolfGame::GetDropZoneDir(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return 0.0f;
    const Position& from = golfer->DropReference.IsValid() ? golfer->DropReference : *golfer->Player->GetBallPosition();
    return HeadingTo(from.GetLocation(), m_Pin);
}

int CGolfGame::MoveToFairwayRelief(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    CHole* hole = GetHole(m_Hole);
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!golfer || !hole || !layout || golfer->State != CGameGolfer::Hole_Playing)
        return 0;
    const Position moved = hole->MovePositionToFairway(*golfer->Player->GetBallPosition());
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
    if (!golfer || !settings || settings->IsPracticeTypeGame() || settings->GimmieDistance() <= 0)
        return false;
    Settle(index);
    if (!CanPlay(*golfer) || !golfer->Player->GetBallPosition()->OnGreen())
        return false;
    return GetDistanceFromHole(index) <= settings->GimmieDistance() * 12.0f;
}

bool CGolfGame::TakeGimmie(int index) {
    if (!IsGimmieAvailable(index))
        return false;
    CGameGolfer& golfer = *GetGolfer(index);
    CountStroke(golfer, 1); // the putt given
    ++golfer.Player->m_GimmiesUsed;
    Position holed = Position(m_Pin);
    holed.SetAttributes(Lie_OnGreen | Lie_InTheHole);
    SetBallPosition(golfer, holed);
    FinishGolferHole(golfer, true);
    return true;
}

bool CGolfGame::IsMulliganAvailable(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    CGameSettings* settings = Settings();
    if (!golfer || !settings || !golfer->TeedOff || golfer->FlightPending)
        return false;
    if (settings->IsPracticeTypeGame())
        return true;
    return golfer->State == CGameGolfer::Hole_Playing && settings->MulligansAllowed() > 0 &&
           golfer->Player->GetMulligansLeft() > 0;
}

bool CGolfGame::TakeMulligan(int index) {
    CGameSettings* settings = Settings();
    Settle(index);
    if (!settings || !IsMulliganAvailable(index))
        return false;
    CGameGolfer& golfer = *GetGolfer(index);
    // The last shot is played again from where it was played.
    golfer.Player->SetStrokesThisHole(golfer.StrokesBeforeShot);
    golfer.Player->SetMustDrop(false);
    golfer.DropBegun = golfer.BallLifted = false;
    SetBallPosition(golfer, golfer.PreviousSpot);
    golfer.Player->UpdatePosition(&golfer.PreviousSpot);
    golfer.State = CGameGolfer::Hole_Playing;
    golfer.Recorded = golfer.Holed = false;
    if (!settings->IsPracticeTypeGame()) {
        golfer.Player->SetMulligansLeft(golfer.Player->GetMulligansLeft() - 1);
        ++golfer.Player->m_MulligansUsed;
        PlayerAccess::SetUsedMulliganThisHole(*golfer.Player, true);
    }
    return true;
}

bool CGolfGame::TakeAnotherShot(int index) {
    CGameSettings* settings = Settings();
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || !settings || !settings->IsPracticeTypeGame() || !golfer->TeedOff)
        return false;
    golfer->Ball->WaitForBall();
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
    golfer->ConcededHole = true;
    golfer->Player->ConcedesHole();
    golfer->Player->GiveUpThisHole();
    m_Conceder = index;
    const int strokes = std::max(golfer->Player->GetStrokesThisHole() + 1, layout->Par + 2);
    golfer->Player->SetStrokesThisHole(std::min(strokes, MaxHoleStrokes));
    FinishGolferHole(*golfer, false);
    return true;
}

bool CGolfGame::TakeConcession(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || golfer->State != CGameGolfer::Hole_Playing)
        return false;
    if (!golfer->Player->GetBallPosition()->InTheHole())
        CountStroke(*golfer, 1); // the stroke given with the hole
    golfer->Player->SetHolesWonWithConcession(golfer->Player->GetHolesWonWithConcession() + 1);
    FinishGolferHole(*golfer, true);
    return true;
}

bool CGolfGame::IsHoleConceded(int index) const {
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
    return golfer->Player->GetStrokesThisHole() >= layout->Par + 4;
}

bool CGolfGame::TogglePracticeSwing(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    golfer->PracticeSwing = !golfer->PracticeSwing;
    return golfer->PracticeSwing;
}

void CGolfGame::FollowLastShot(int index, const Position& position) {
    CGameGolfer* golfer = GetGolfer(index);
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!golfer || !layout || !position.IsValid())
        return;
    golfer->Ball->WaitForBall();
    golfer->FlightPending = false;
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
    if ((ball.m_LieFlags & GroundLies) == 0)
        ball.SetAttributes(LieAt(*layout, ball.x, ball.z));
    SetBallPosition(*golfer, ball);
}

int CGolfGame::MoveBallPosition(int index, const APosition& position) {
    CGameGolfer* golfer = GetGolfer(index);
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!golfer || !layout || !std::isfinite(position.x) || !std::isfinite(position.z))
        return 0;
    if (!golfer->TeedOff && golfer->Player->GetBallPosition()->OnTheTee()) {
        // Tee placement: within the tee box of the golfer's tee.
        const int teeType = std::clamp(static_cast<int>(golfer->Player->GetTee(false)), 0, 4);
        const APosition tee = layout->GetTee(teeType).Position;
        float x = position.x, z = position.z;
        const float distance = GroundDistance(tee, position);
        if (distance > TeeBoxRadius) {
            x = tee.x + (x - tee.x) * TeeBoxRadius / distance;
            z = tee.z + (z - tee.z) * TeeBoxRadius / distance;
        }
        Position ball = PlaceOnHole(*layout, Course(), x, z);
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
    if (GroundDistance(golfer->Body->GetPosition()->GetLocation(), ball) <= 1.5f * InchesPerYard)
        return true;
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
    golfer->Player->SetAimAngleDontRotateBody(aim);
    golfer->Body->Rotate(aim, 300);
}

int CGolfGame::CalculateShotRisk(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    const CCourseHole* layout = GetLayout(m_Hole);
    if (!golfer || !layout || golfer->State != CGameGolfer::Hole_Playing)
        return 0;
    CPlayer* player = golfer->Player;
    const Position ball = *player->GetBallPosition();
    const ShotPlan plan = PlanShot(*layout, Course(), m_Pin, player, ball, m_WindDirection, m_WindSpeed, m_Conditions);
    const bool putt = IsPutter(plan.Club);
    const float length = putt ? 0.0f : GroundDistance(ball.GetLocation(), plan.Target);
    float sigmaDirection = 0.0f, sigmaPower = 0.0f;
    SwingErrorSigmas(putt, putt ? PuttSkill(player) : ShotSkill(player), ball.m_LieFlags, sigmaDirection, sigmaPower,
                     putt ? GroundDistance(ball.GetLocation(), m_Pin) : length, m_Conditions, plan.Club);
    // The share of a spread of likely swings that end in trouble.
    int trouble = 0, count = 0;
    for (int d = -1; d <= 1; ++d)
        for (int p = -1; p <= 1; ++p) {
            ShotInput input;
            input.From = ball.GetLocation();
            input.FromLie = ball.m_LieFlags;
            input.Club = plan.Club;
            input.Aim = plan.Aim;
            input.Power = plan.Power * (1.0f + 1.5f * sigmaPower * p);
            input.DirectionError = 1.5f * sigmaDirection * d;
            input.WindDirection = m_WindDirection;
            input.WindSpeed = m_WindSpeed;
            input.Rough = m_Conditions.Rough;
            input.Greens = m_Conditions.Greens;
            input.FullCarry = FullCarry(player, plan.Club);
            const ShotResult result = PlayShot(*layout, Course(), m_Pin, input);
            if (result.Rest.m_LieFlags & (Lie_InWater | Lie_OutOfBounds | Lie_InBunker))
                ++trouble;
            ++count;
        }
    player->SetShotRisk(static_cast<float>(trouble) / static_cast<float>(count));
    return 1;
}

void CGolfGame::ReplayShot(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || !golfer->Player->GetLastSwing() || golfer->FlightPending)
        return;
    golfer->Replaying = true;
    golfer->Ball->Launch(golfer->Pending.Flight, *golfer->Player->GetBallPosition());
}

void CGolfGame::ReplayFinish(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer || !golfer->Replaying)
        return;
    golfer->Ball->WaitForBall();
    golfer->Ball->BallMove(golfer->Player->GetBallPosition(), true);
    golfer->Replaying = false;
}

float CGolfGame::GetDistanceFromHole(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    return golfer ? GroundDistance(golfer->Player->GetBallPosition()->GetLocation(), m_Pin) : 0.0f;
}

// ---------------------------------------------------------------------------------------
// Places

void CGolfGame::SetBallPosition(CGameGolfer& golfer, const Position& position) {
    golfer.Player->UpdateBallPosition(&position);
    golfer.Ball->BallMove(&position, true);
}

void CGolfGame::Walk(CGameGolfer& golfer, const APosition& to, float heading, bool walk) {
    golfer.Body->MoveGolfer(&to, heading, walk, false);
    Position body(golfer.Body->GetPosition());
    body.SetLocation(to); // where the golfer stands, or is going
    golfer.BodyTarget = body;
    golfer.Player->m_BodyPosition = body;
}

CGolfGame* engine::FindGameOf(const CPlayer* player, int& index) {
    index = -1;
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CGameManager* games = kernel ? kernel->GameManager() : nullptr;
    if (!player || !games)
        return nullptr;
    if (CGolfGame* game = games->GetGame(player->Pairing()); game && (index = game->IndexOf(player)) >= 0)
        return game;
    for (int i = 0; i < games->GetNumGames(); ++i) {
        CGolfGame* game = games->GetGameAt(i);
        if (game && (index = game->IndexOf(player)) >= 0)
            return game;
    }
    index = -1;
    return nullptr;
}

void CGolfGame::LockAim(bool on) {
    if (m_Manager)
        m_Manager->m_AimLock = on ? 1 : 0;
}

bool CGolfGame::ResolveCameraObject(int type, int player, APosition& position, float& heading) {
    const int index = player >= 0 ? player : NextToPlay();
    CGameGolfer* golfer = GetGolfer(index);
    if (!golfer)
        return false;
    CPlayer* p = golfer->Player;
    const APosition ball = golfer->Ball->GetPosition().GetLocation();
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
        position = layout->GetTee(std::clamp(static_cast<int>(p->GetTee(false)), 0, 4)).Position;
        heading = HeadingTo(position, m_Pin);
        return true;
    }
    case CameraObject_Landing:
        position = golfer->Pending.Rest.IsValid() ? golfer->Pending.Rest.GetLocation() : ball;
        heading = HeadingTo(ball, m_Pin);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Team ball

bool CGolfGame::PlaysTeamBall() const {
    CGameSettings* settings = Settings();
    return settings && settings->TypeOfPlay() == TypeOfPlay_12;
}

std::vector<int> CGolfGame::TeamMembersHere(const CTeam* team) const {
    std::vector<int> members;
    if (!team)
        return members;
    CPlayer** array = const_cast<CTeam*>(team)->GetPlayerArray();
    for (int p = 0; p < team->GetSize() && array[p]; ++p)
        for (int i = 0; i < GetNumPlayers(); ++i)
            if (m_Golfers[static_cast<std::size_t>(i)].Player == array[p]) {
                members.push_back(i);
                break;
            }
    return members;
}

void CGolfGame::NoteTeamTurnFinished(int index) {
    CGameGolfer* golfer = GetGolfer(index);
    CTeam* team = golfer ? golfer->Player->GetTeam() : nullptr;
    if (!PlaysTeamBall() || !team || team->IsShotChoicePending())
        return;
    golfer->TeamStrokePlayed = true;
    // Open once two or more members played the stroke and none still on the hole has yet to.
    int played = 0;
    for (int i : TeamMembersHere(team)) {
        const CGameGolfer& member = m_Golfers[static_cast<std::size_t>(i)];
        if (member.Player->GoneFromGame())
            continue;
        if (member.FlightPending ||
            (member.State == CGameGolfer::Hole_Playing && !member.TeamStrokePlayed))
            return;
        if (member.TeamStrokePlayed)
            ++played;
    }
    if (played < 2)
        return;
    team->SetShotSelection(-1);
    team->SetShotChoicePending(true);
    const std::vector<int> members = TeamMembersHere(team);
    int early = -1;
    for (int i : members) {
        CGameGolfer& member = m_Golfers[static_cast<std::size_t>(i)];
        if (member.TeamChoiceEarly && !member.Player->GoneFromGame())
            early = i;
        member.TeamChoiceEarly = false;
    }
    if (early >= 0) {
        ChooseTeamBall(early);
        return;
    }
    // Another machine's computer golfers are computers too: every machine decides for them alike.
    const bool human = std::any_of(members.begin(), members.end(), [this](int i) {
        const CPlayer* player = m_Golfers[static_cast<std::size_t>(i)].Player;
        return !player->GoneFromGame() && !player->IsAIGolfer() && !player->IsAIGroup() &&
               !player->IsRemoteAIGolfer() && !player->IsRemoteAIGroup();
    });
    if (!human)
        ChooseTeamBall(BestTeamBall(team));
}

bool CGolfGame::IsTeamChoiceOpen(int index) const {
    if (index < 0 || index >= GetNumPlayers() || !PlaysTeamBall())
        return false;
    const CTeam* team = m_Golfers[static_cast<std::size_t>(index)].Player->GetTeam();
    return team && team->IsShotChoicePending() && !team->IsShotChoiceMade();
}

bool CGolfGame::IsTeamChoiceHere(int index) const {
    return IsTeamChoiceOpen(index) && m_Golfers[static_cast<std::size_t>(index)].Player->GetTeam()->HasLocalHuman();
}

bool CGolfGame::IsTeamChoiceElsewhere(int index) const {
    return IsTeamChoiceOpen(index) && !IsTeamChoiceHere(index);
}

int CGolfGame::BestTeamBall(const CTeam* team) const {
    int best = -1;
    float nearest = 0.0f;
    for (int i : TeamMembersHere(team)) {
        const CGameGolfer& member = m_Golfers[static_cast<std::size_t>(i)];
        if (member.Player->GoneFromGame() || !member.TeamStrokePlayed)
            continue;
        const Position* ball = member.Player->GetBallPosition();
        const float distance = ball->InTheHole() ? -1.0f : GroundDistance(ball->GetLocation(), m_Pin);
        if (best < 0 || distance < nearest) {
            best = i;
            nearest = distance;
        }
    }
    return best;
}

bool CGolfGame::ChooseTeamBall(int index) {
    CGameGolfer* chosen = GetGolfer(index);
    if (!chosen || chosen->Player->GoneFromGame())
        return false;
    CTeam* team = chosen->Player->GetTeam();
    if (!IsTeamChoiceOpen(index)) {
        // Another machine saw the stroke end first: its choice waits here until the choice
        // opens. A choice for a stroke already decided (no member has played on) is dropped.
        if (PlaysTeamBall() && team && !team->IsShotChoicePending()) {
            const std::vector<int> members = TeamMembersHere(team);
            const bool stroke = std::any_of(members.begin(), members.end(), [this](int i) {
                return m_Golfers[static_cast<std::size_t>(i)].TeamStrokePlayed;
            });
            if (stroke) {
                for (int i : members)
                    m_Golfers[static_cast<std::size_t>(i)].TeamChoiceEarly = false;
                chosen->TeamChoiceEarly = true;
            }
        }
        return false;
    }
    const Position ball = *chosen->Player->GetBallPosition();
    const std::vector<int> members = TeamMembersHere(team);
    int position = 0;
    for (int p = 0; p < team->GetSize(); ++p)
        if (team->GetPlayerArray()[p] == chosen->Player)
            position = p;
    for (int i : members) {
        CGameGolfer& member = m_Golfers[static_cast<std::size_t>(i)];
        member.TeamStrokePlayed = false;
        if (i == index || member.Player->GoneFromGame() || member.State != CGameGolfer::Hole_Playing)
            continue;
        // A member already standing at his own ball for his next stroke steps to the chosen one.
        const APosition own = member.Player->GetBallPosition()->GetLocation();
        const bool addressing = member.Player->GetBodyPosition() &&
                                GroundDistance(member.Player->GetBodyPosition()->GetLocation(), own) < 1.0f;
        SetBallPosition(member, ball);
        if (addressing && !ball.InTheHole()) {
            const float aim = HeadingTo(ball.GetLocation(), m_Pin);
            member.Player->SetAimAngleDontRotateBody(aim);
            Walk(member, ball.GetLocation(), aim, false);
        }
        if (ball.InTheHole()) {
            FinishGolferHole(member, true);
            continue;
        }
        member.Player->SetMustDrop(chosen->Player->MustDrop());
        member.DropReference = chosen->DropReference;
        member.PreviousSpot = chosen->PreviousSpot;
        member.DropBegun = member.BallLifted = false;
    }
    team->SetShotSelection(position);
    team->SetShotChoicePending(false);
    return true;
}

bool CGolfGame::HandShotToTeamMate(int position) {
    CGameSettings* settings = Settings();
    CGameGolfer* golfer = GetGolfer(NextToPlay());
    CTeam* team = golfer ? golfer->Player->GetTeam() : nullptr;
    if (!settings || settings->TypeOfPlay() != TypeOfPlay_17 || !team || position < 0 || position >= team->GetSize())
        return false;
    CPlayer* mate = team->GetPlayerArray()[position];
    if (!mate || mate == golfer->Player || mate->GoneFromGame())
        return false;
    auto statsOf = [](CPlayer* player) { return player->GetRoundStats() ? player->GetRoundStats() : player->GetStats(); };
    auto usedBy = [&](CPlayer* player) {
        PlayerStats* stats = player ? statsOf(player) : nullptr;
        return stats ? static_cast<int>(stats->GetNumShotAttempts()) : 0;
    };
    // A hand-off of this shot not yet played gives way to the new one and is not counted.
    const int before = team->IsShotChoiceMade() ? team->PeekShotSelection() : -1;
    CPlayer* replaced = before >= 0 && before < team->GetSize() ? team->GetPlayerArray()[before] : nullptr;
    const int used = usedBy(mate) - (replaced == mate && usedBy(mate) > 0 ? 1 : 0);
    if (position > 0 && used >= MaxTeamMateShots)
        return false;
    if (replaced && usedBy(replaced) > 0)
        statsOf(replaced)->SetNumShotAttempts(static_cast<unsigned short>(usedBy(replaced) - 1));
    if (PlayerStats* stats = statsOf(mate))
        stats->SetNumShotAttempts(static_cast<unsigned short>(usedBy(mate) + 1));
    team->SetShotSelection(position);
    return true;
}

CPlayer* CGolfGame::ShotTaker(const CGameGolfer& golfer) const {
    CGameSettings* settings = Settings();
    CTeam* team = golfer.Player->GetTeam();
    if (!settings || settings->TypeOfPlay() != TypeOfPlay_17 || !team || !team->IsShotChoiceMade() ||
        team->PeekShotSelection() >= team->GetSize())
        return golfer.Player;
    CPlayer* mate = team->GetPlayerArray()[team->PeekShotSelection()];
    return mate ? mate : golfer.Player;
}
