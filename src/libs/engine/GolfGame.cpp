// The game: its set-up, holes, turns and wind. The swings, the scoring, the rules and team ball
// are in GolfGameSwings.cpp, GolfGameScoring.cpp, GolfGameRules.cpp and GolfGameTeamBall.cpp.
#include "libs/engine/GolferDraw.h"
#include "libs/engine/GolfGameShared.h"
#include "libs/engine/ShotAchievements.h"

#include <filesystem>
#include <string>

#include "interfaces/DebugStrings.h"
#include "interfaces/PlayerReference.h"
#include "platform/Files.h"

using namespace engine;
using namespace engine::golfgame;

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
    // A file's last strokes belong to this start: the game keeps them from here on.
    for (CGameGolfer& golfer : m_Golfers)
        PlayerAccess::SetSavedStroke(*golfer.Player, Position(), Position(), 0);
    for (CGameGolfer& golfer : m_Golfers)
        PrepareGolfer(golfer);
    m_Restored = false;
    m_TookUpSavedRound = false;
    if (restore) {
        int hole = 22;
        for (std::size_t i = 0; i < m_Golfers.size(); ++i) {
            saved[i].Give(*m_Golfers[i].Player, settings->MulligansAllowed());
            // The last stroke as the file kept it, for a golfer who takes up his hole where his
            // ball lies (ResumeRestoredGolfers).
            CGameGolfer& golfer = m_Golfers[i];
            golfer.StrokeSpotKnown = saved[i].StrokeFrom.IsValid();
            golfer.PreviousSpot = saved[i].StrokeFrom;
            golfer.DropReference = saved[i].DropPoint;
            golfer.StrokesBeforeShot = saved[i].StrokesBefore;
            if (!m_Golfers[i].Player->GoneFromGame())
                hole = std::min(hole, saved[i].ResumeHole(settings->Holes72()));
        }
        if (hole <= 21) {
            m_Hole = std::clamp(hole, FirstHole(), std::max(FirstHole(), LastHole()));
            m_Restored = m_TookUpSavedRound = true;
        }
        // A replay opens on the hole it was saved on, the hole of its shot, even when that
        // shot finished the hole.
        if (m_Restored && settings->IsLoadedReplay() && LastKeptShot(-1, settings->GetHoleNumber()))
            m_Hole = settings->GetHoleNumber();
        // A replay shows each golfer's last swing on the hole it resumes.
        if (m_Restored && settings->IsLoadedReplay())
            for (const engine::RoundShot& shot : engine::RoundShots())
                if (shot.Game == m_Id && shot.Hole == m_Hole && shot.Golfer >= 0 && shot.Golfer < GetNumPlayers())
                    m_Golfers[static_cast<std::size_t>(shot.Golfer)].Player->SetLastSwing(&shot.Swing);
        // The watched game's replay is of its golfer's shot: the golfer the file names when he
        // has a shot on the hole, else whoever played the hole's last shot, computer or human.
        if (m_Restored && settings->IsLoadedReplay() && m_Id == ViewedGameId(settings)) {
            const int named = settings->GetReplayPlayerID();
            const bool hasShot = named >= 0 && named < GetNumPlayers() && LastKeptShot(named, m_Hole);
            if (const engine::RoundShot* last = LastKeptShot(-1, m_Hole); last && !hasShot)
                settings->SetReplayPlayerID(last->Golfer);
        }
    } else {
        engine::DropGameShots(m_Id);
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
    golfer.Body->SetLook(player->GetBodyTable(), player->IsMale(), player->IsLefty());
    // The round's scene draws the golfers' bodies.
    engine::golfer::RegisterRoundGolfers();
    PlayerAccess::SetGolfBall(*player, golfer.Ball.get());
    PlayerAccess::SetBody(*player, golfer.Body.get());
    golfer.State = CGameGolfer::Hole_Waiting;
    golfer.SkinsWon = golfer.SkinsMoney = golfer.MatchWins = golfer.ExtraWins = golfer.OutOrder = 0;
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
    golfer.StrokeSpotKnown = true;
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
    const int teeType = std::clamp(TeeFor(golfer.Player), 0, 4);
    const APosition tee = layout->GetTee(teeType).Position;
    Position ball = PlaceOnHole(*layout, Course(), tee.x, tee.z);
    ball.y = tee.y;
    ball.SetAttributes(Lie_OnTeeBox | Lie_OnTheTee);
    SetBallPosition(golfer, ball);
    golfer.Player->UpdatePosition(&ball);
    golfer.PreviousSpot = ball;
    golfer.StrokeSpotKnown = true;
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
    // Without a saved round to take up (the backup of a round that had not yet left its first
    // hole, a file that kept no round state) the golfers have no place on the hole yet: the
    // hole starts from its tee, as a new round's would.
    if (!m_Restored && !m_FirstHoleStarted)
        return StartHole();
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

const engine::RoundShot* CGolfGame::LastKeptShot(int golfer, int hole) const {
    const engine::RoundShot* last = nullptr;
    for (const engine::RoundShot& shot : engine::RoundShots())
        if (shot.Game == m_Id && shot.Hole == hole && (golfer < 0 || shot.Golfer == golfer))
            last = &shot;
    return last;
}

void CGolfGame::ResumeRestoredGolfers() {
    CGameSettings* settings = Settings();
    CHole* hole = GetHole(m_Hole);
    const CCourseHole* layout = GetLayout(m_Hole);
    const int holes72 = settings ? settings->Holes72() : 1;
    const bool replay = settings && settings->IsLoadedReplay();
    if (settings)
        settings->SetHoleNumber(m_Hole);
    for (CGameGolfer& golfer : m_Golfers) {
        CPlayer* player = golfer.Player;
        // In a replay a golfer with a shot on the hole stands where he played his last one, so
        // that the replay shows it from there.
        const engine::RoundShot* shot = replay && layout ? LastKeptShot(IndexOf(player), m_Hole) : nullptr;
        if (shot && std::isfinite(shot->Swing.SwingX) && std::isfinite(shot->Swing.SwingZ)) {
            player->RunningHoleNumber(std::min(m_Hole, 19));
            PlayerAccess::SetCurrentHole(*player, hole);
            golfer.Recorded = golfer.Holed = golfer.PickedUp = golfer.FlightPending = false;
            golfer.DropBegun = golfer.BallLifted = golfer.ConcededHole = golfer.Replaying = false;
            player->SetFinishedTurn(false);
            player->SetMustDrop(false);
            golfer.State = CGameGolfer::Hole_Playing;
            const Position from = PlaceOnHole(*layout, Course(), shot->Swing.SwingX, shot->Swing.SwingZ);
            SetBallPosition(golfer, from);
            player->UpdatePosition(&from);
            golfer.PreviousSpot = from;
            golfer.StrokeSpotKnown = true;
            golfer.DropReference = Position();
            golfer.StrokesBeforeShot = player->GetStrokesThisHole();
            golfer.TeedOff = true;
            // The club and aim of that shot, as the golfer held them.
            const int club = BaseClub(shot->Swing.Club);
            if (club >= 0)
                player->SetLastClub(static_cast<char>(club));
            player->SetAimAngleDontRotateBody(shot->Swing.AimAngle);
            Walk(golfer, from.GetLocation(), shot->Swing.AimAngle, false);
            continue;
        }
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
        // The stroke that put it there as the file kept it: a re-hit plays again from where it
        // was played and a drop goes where the rules put it. A file that cannot say leaves the
        // ball's spot in its place and no re-hit.
        if (!golfer.StrokeSpotKnown) {
            golfer.PreviousSpot = ball;
            golfer.StrokesBeforeShot = player->GetStrokesThisHole();
            golfer.DropReference = Position();
        }
        if (!player->MustDrop())
            golfer.DropReference = Position();
        // A ball out of bounds goes back where its stroke was played, wherever the golfer stands.
        PlayerAccess::SetLastSwingOB(*player, player->MustDrop() && ball.OutOfBounds());
        golfer.TeedOff = true;
        const float aim = HeadingTo(ball.GetLocation(), m_Pin);
        player->SetAimAngleDontRotateBody(aim);
        // With a drop due the golfer stands where he played the lost stroke, as he did when the
        // game was saved (a ball to be dropped is not walked to).
        const bool dropDue = player->MustDrop() && golfer.StrokeSpotKnown;
        Walk(golfer, dropDue ? golfer.PreviousSpot.GetLocation() : ball.GetLocation(), aim, false);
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

namespace {

// A local golfer's finished round into his lifetime statistics, saved with him when he has a
// file of his own.
void BookGolferLifetimeStats(CPlayer& player) {
    player.GetStats()->BookRound(*player.GetRoundStats());
    engine::SaveKeptGolfer(player, "the round's statistics");
}

} // namespace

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
        // A course's records and a golfer's lifetime statistics are the local players' own
        // rounds; a replay adds nothing.
        const bool booked = player->IsLocalHuman() && !settings->IsLoadedReplay() && !settings->IsReplayRunning();
        if (booked && player->GetStats() && player->GetRoundStats())
            BookGolferLifetimeStats(*player);
        if (fullRound && booked && course && m_Kernel->StatsManager() && player->GetRoundStats()) {
            int par = 0, yards = 0;
            for (int hole = 1; hole <= 18; ++hole)
                if (const CCourseHole* layout = course->GetHoleLayout(hole)) {
                    par += layout->Par;
                    yards += static_cast<int>(layout->TotalYards(3));
                }
            m_Kernel->StatsManager()->RecordRound(course->GetGuid(), *player->GetRoundStats(), par, yards);
        }
    }
    // The round ends with its last game: its statistics are written then, once.
    if (m_Kernel->StatsManager() && m_Kernel->GameManager()) {
        CGameManager& games = *m_Kernel->GameManager();
        bool roundOver = true;
        for (int i = 0; i < games.GetNumGames(); ++i)
            if (const CGolfGame* game = games.GetGameAt(i); game && game->IsStarted() && !game->IsEnded())
                roundOver = false;
        if (roundOver)
            m_Kernel->StatsManager()->SaveRecorded();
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
    return EndsAtDecidingHole();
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
    if (EndsAtDecidingHole())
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
    // A loaded replay keeps the club and aim of the shot it shows.
    CGameSettings* settings = Settings();
    if (!(settings && settings->IsLoadedReplay()))
        CaddyConsultation(index);
    // The golfer now plays from his ball. A ball to be dropped is not walked to (it may lie in
    // the water): he waits where he is until the drop puts him by the dropped ball.
    if (golfer->Player->MustDrop() || golfer->DropBegun)
        return;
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
    // With a drop to come the club is chosen for where the ball will be played, not where it was lost.
    const Position* drop = DropSpot(index);
    const Position from = drop ? *drop : *player->GetBallPosition();
    const ShotPlan plan = PlanShot(*layout, Course(), m_Pin, player, from, m_WindDirection, m_WindSpeed, m_Conditions);
    player->SetLastClub(static_cast<char>(plan.Club));
    player->SetShotType(static_cast<ShotTypeE>(ShotType_Full));
    // A human's putt starts aimed at the hole: the break is his to read.
    const bool humanPutt = IsPutter(plan.Club) && !PlaysByComputer(player);
    player->SetAimAngleDontRotateBody(humanPutt ? HeadingTo(player->GetBallPosition()->GetLocation(), m_Pin) : plan.Aim);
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
