#include "interfaces/Body.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <set>

#include "interfaces/Camera.h"
#include "interfaces/CameraManager.h"
#include "interfaces/GolfKernel.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/GolferDraw.h"
#include "libs/engine/GolferModel.h"
#include "libs/engine/SceneDraw.h"
#include "libs/engine/WorldDraw.h"
#include "platform/Clock.h"

namespace {

constexpr DWORD SwingMilliseconds = engine::golfer::SwingMilliseconds;
constexpr DWORD ImpactMilliseconds = 200;
constexpr float WalkInchesPerMillisecond = 0.144f; // four yards a second
constexpr DWORD MinWalkMilliseconds = 300;
constexpr DWORD MaxWalkMilliseconds = 3000;

int s_ShadowGame = 0;
int s_ShadowPlayer = 0;

float Fraction(DWORD begin, DWORD duration) {
    if (duration == 0)
        return 1.0f;
    const DWORD elapsed = GetTickCount() - begin;
    return elapsed >= duration ? 1.0f : static_cast<float>(elapsed) / static_cast<float>(duration);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Body updates

BodyUpdate::~BodyUpdate() = default;

GolferStates BodyUpdate::Begin() {
    m_BeginTick = GetTickCount();
    return GolferState_Running;
}

GolferStates BodyUpdate::Update() {
    return GolferState_Done;
}

void BodyUpdate::End() {}

bool BodyUpdate::AutoDelete() {
    return true;
}

void BodyUpdate::UpdateAsyncData(Animator*) {}

GolferStates BodyUpdate::RunFor(DWORD milliseconds) const {
    return GetTickCount() - m_BeginTick >= milliseconds ? GolferState_Done : GolferState_Running;
}

// The swing motion for the body's club and the swing's power: putts; chips and pitches by the
// share of a full swing; else by the club.
int SwingMotionFor(int club, float power) {
    using namespace engine::golfer;
    if (club == engine::Club_Putter)
        return MotionPutt;
    if (std::isfinite(power) && power < 0.35f)
        return MotionChip;
    if (std::isfinite(power) && power < 0.7f)
        return MotionPitch;
    if (club >= engine::Club_PitchingWedge)
        return MotionSwingWedge;
    if (club >= 0 && club <= 4)
        return MotionSwingDriver;
    return MotionSwingIron;
}

GolferSwing::~GolferSwing() = default;
GolferStates GolferSwing::Begin() {
    if (m_Body)
        m_Body->SetMotion(SwingMotionFor(m_Body->GetClub(), m_Body->GetSkeleton()->GetSwingPower()));
    return BodyUpdate::Begin();
}
GolferStates GolferSwing::Update() { return RunFor(SwingMilliseconds); }
void GolferSwing::End() {}

GolferHumanSwing::~GolferHumanSwing() = default;
GolferStates GolferHumanSwing::Begin() { return GolferSwing::Begin(); }
GolferStates GolferHumanSwing::Update() { return RunFor(SwingMilliseconds); }

GolferReplaySwing::~GolferReplaySwing() = default;
GolferStates GolferReplaySwing::Begin() { return GolferSwing::Begin(); }
GolferStates GolferReplaySwing::Update() { return RunFor(SwingMilliseconds); }
void GolferReplaySwing::End() { GolferSwing::End(); }

GolferFlushSwingRam::~GolferFlushSwingRam() = default;

GolferStates GolferFlushSwingRam::Begin() {
    if (m_Body && m_Position.IsValid())
        m_Body->SetPlace(m_Position.GetLocation(), m_Body->GetHeading());
    return GolferReplaySwing::Begin();
}

GolferStates GolferFlushSwingRam::Update() { return RunFor(SwingMilliseconds); }

BodyRotate::BodyRotate(float heading, DWORD milliseconds) {
    m_Words[0] = std::bit_cast<DWORD>(std::isfinite(heading) ? heading : 0.0f);
    m_Words[1] = std::min<DWORD>(milliseconds, MaxWalkMilliseconds);
}

BodyRotate::~BodyRotate() = default;

GolferStates BodyRotate::Begin() {
    m_Words[2] = std::bit_cast<DWORD>(m_Body ? m_Body->GetHeading() : 0.0f);
    return BodyUpdate::Begin();
}

GolferStates BodyRotate::Update() {
    if (m_Body) {
        const float from = std::bit_cast<float>(m_Words[2]), to = std::bit_cast<float>(m_Words[0]);
        const float t = Fraction(m_BeginTick, m_Words[1]);
        m_Body->SetPlace(m_Body->GetPosition()->GetLocation(), from + (to - from) * t);
    }
    return RunFor(m_Words[1]);
}

void BodyRotate::End() {
    if (m_Body)
        m_Body->SetPlace(m_Body->GetPosition()->GetLocation(), std::bit_cast<float>(m_Words[0]));
}

BodyMove::BodyMove(const APosition& target, float heading) : m_Target(target), m_Heading(heading) {}

BodyMove::~BodyMove() {
    m_Surfaces.clear();
}

GolferStates BodyMove::Begin() {
    m_Start = m_Body ? m_Body->GetPosition()->GetLocation() : m_Target;
    const float dx = m_Target.x - m_Start.x, dz = m_Target.z - m_Start.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float time = std::isfinite(distance) ? distance / WalkInchesPerMillisecond : 0.0f;
    m_Duration = static_cast<DWORD>(std::clamp(time, static_cast<float>(MinWalkMilliseconds),
                                               static_cast<float>(MaxWalkMilliseconds)));
    if (m_Body)
        m_Body->SetMotion(engine::golfer::MotionWalk);
    return BodyUpdate::Begin();
}

GolferStates BodyMove::Update() {
    if (m_Body) {
        const float t = Fraction(m_BeginTick, m_Duration);
        const APosition at(m_Start.x + (m_Target.x - m_Start.x) * t, m_Start.y + (m_Target.y - m_Start.y) * t,
                           m_Start.z + (m_Target.z - m_Start.z) * t);
        m_Body->SetPlace(at, m_Heading);
    }
    return RunFor(m_Duration);
}

void BodyMove::End() {
    if (m_Body) {
        m_Body->SetPlace(m_Target, m_Heading);
        m_Body->SetMotion(engine::golfer::MotionStance);
    }
}

GolferImpact::~GolferImpact() = default;
GolferStates GolferImpact::Begin() { return BodyUpdate::Begin(); }
GolferStates GolferImpact::Update() { return RunFor(ImpactMilliseconds); }
void GolferImpact::End() {}

namespace {
// The golfer's motion a motion number plays: the numbers of the table as they stand, others
// (a caddie's random numbers, a script's) one of the stance and idle motions.
int GolferMotionOf(DWORD number) {
    using namespace engine::golfer;
    if (number < static_cast<DWORD>(MotionCount) && number != static_cast<DWORD>(MotionWalk))
        return static_cast<int>(number);
    return static_cast<int>(number % (MotionIdleStretch + 1));
}
} // namespace

BodyMotion::BodyMotion(BodyC* body, int motion, bool loop)
    : m_Motion(static_cast<DWORD>(motion)), m_Loop(loop ? 1 : 0) {
    m_Body = body;
    // As long as the golfer's motion lasts (a looping one plays once); 1.5 to 2.7 seconds
    // without the golfer's model.
    m_Duration = 1500 + (static_cast<DWORD>(motion) % 5) * 300;
    if (const engine::golfer::CGolferModel* model = engine::golfer::GetGolferModel())
        if (const engine::golfer::MotionClip* clip = model->Motion(GolferMotionOf(m_Motion)))
            m_Duration = clip->Duration;
}

BodyMotion::~BodyMotion() = default;
GolferStates BodyMotion::Begin() {
    if (m_Body) {
        m_Body->GetSkeleton()->NoteMotionBegun(static_cast<int>(m_Motion));
        m_Body->SetMotion(GolferMotionOf(m_Motion));
    }
    return BodyUpdate::Begin();
}
GolferStates BodyMotion::Update() { return RunFor(m_Duration); }
void BodyMotion::End() {}

// ---------------------------------------------------------------------------------------
// BodyC

namespace {
// Every body that exists, for the frame cost of the bodies drawn.
std::set<const BodyC*>& LiveBodies() {
    static std::set<const BodyC*> bodies;
    return bodies;
}
} // namespace

BodyC::BodyC() { LiveBodies().insert(this); }

BodyC::~BodyC() {
    LiveBodies().erase(this);
    if (m_Update)
        EndUpdate();
}

int BodyC::CountDrawnBodies() {
    int drawn = 0;
    for (const BodyC* body : LiveBodies())
        if (!body->m_Hidden && body->m_DrawBody)
            ++drawn;
    return drawn;
}

void BodyC::LoadBody(int model, bool) {
    m_ModelId = model;
}

void BodyC::ReloadBody() {}
void BodyC::ChangeModel() {}

void BodyC::ChangeClub(int club) {
    m_Club = club;
    m_Skeleton.SetClub(club);
}

bool SkeletonC::GetBodyPartWorldPos(int segment, dx81::D3DXVECTOR3& position, bool, void*) const {
    // Proportions of a standing golfer: the head's centre at 93 percent of the height, the hand
    // gripping the club at 45 percent, the pelvis at 53 percent.
    const float h = std::isfinite(m_HeightInches) && m_HeightInches > 0.0f ? m_HeightInches : 70.0f;
    position.x = 0.0f;
    position.z = 0.0f;
    switch (segment) {
    case 6: position.y = 0.93f * h; return true;
    case 54: position.y = 0.45f * h; position.x = 4.0f; return true;
    default: position.y = 0.53f * h; return segment == 0;
    }
}

int SkeletonC::GetClubType() const {
    if (m_Club < 0 || m_Club > 18)
        return -1;
    if (m_Club <= 1)
        return 0;      // driver, 3-wood
    if (m_Club <= 4)
        return 1;      // the other woods
    if (m_Club <= 8)
        return 2;      // long irons
    if (m_Club <= 13)
        return 3;      // short irons
    if (m_Club <= 17)
        return 4;      // wedges
    return 5;          // putter
}

void BodyC::UpdateTextures(bool, bool) {}

void BodyC::MoveGolfer(const APosition* position, float heading, bool walk, bool) {
    if (!position || !std::isfinite(position->x) || !std::isfinite(position->y) || !std::isfinite(position->z))
        return;
    if (!std::isfinite(heading))
        heading = m_Heading;
    if (walk && m_CanMove) {
        // A motion whose time is up ends first (bodies are brought up to date only when asked),
        // so that a swing long over does not refuse the walk; one still running that may not be
        // cut keeps the walk for its end.
        UpdateBody();
        if (m_Update && !m_Update->IsPreemptable()) {
            m_HasPendingWalk = true;
            m_PendingWalkTo = *position;
            m_PendingWalkHeading = heading;
            return;
        }
        m_HasPendingWalk = false;
        SetUpdatable(new BodyMove(*position, heading), false);
        return;
    }
    m_HasPendingWalk = false;
    if (m_Update && m_Update->IsPreemptable())
        EndUpdate();
    SetPlace(*position, heading);
}

void BodyC::Rotate(float heading, DWORD milliseconds) {
    // The bones face the new aim at once; the body turns to it over the time.
    if (std::isfinite(heading))
        m_Skeleton.SetAimAngle(heading);
    SetUpdatable(new BodyRotate(heading, milliseconds), false);
}

bool BodyC::IsIdle() {
    UpdateBody();
    return m_Update == nullptr;
}

void BodyC::WaitForIdle() {
    if (m_Update)
        EndUpdate();
}

void BodyC::SetUpdatable(BodyUpdate* update, bool force) {
    if (!update)
        return;
    if (update == m_Update)
        return;
    if (m_Update) {
        if (!m_Update->IsPreemptable() && !force) {
            if (update->AutoDelete())
                delete update;
            return;
        }
        EndUpdate();
    }
    m_Update = update;
    update->SetBody(this);
    if (update->Begin() == GolferState_Done)
        EndUpdate();
}

void BodyC::SetShadowOwner(int game, int player) {
    s_ShadowGame = game;
    s_ShadowPlayer = player;
}

void BodyC::GetShadowOwner(int& game, int& player) {
    game = s_ShadowGame;
    player = s_ShadowPlayer;
}

void BodyC::SetPlace(const APosition& position, float heading) {
    m_Position.SetLocation(position);
    m_Position.m_Placed = 1;
    if (std::isfinite(heading)) {
        m_Heading = heading;
        m_Skeleton.SetAimAngle(heading);
    }
}

void BodyC::UpdateBody() {
    if (!m_Update || m_Update->Update() != GolferState_Done)
        return;
    EndUpdate();
    if (m_HasPendingWalk && !m_Update) {
        m_HasPendingWalk = false;
        SetUpdatable(new BodyMove(m_PendingWalkTo, m_PendingWalkHeading), false);
    }
}

void BodyC::EndUpdate() {
    BodyUpdate* update = m_Update;
    m_Update = nullptr;
    if (!update)
        return;
    update->End();
    if (update->AutoDelete())
        delete update;
}

// ---------------------------------------------------------------------------------------
// BodyFrame

namespace {
constexpr float BodyHeight = 76.0f;    // inches: the golfer with the club raised
constexpr float BodyHalfWidth = 20.0f;
// The least a golfer covers in the round's view, in pixels, so that he can be pointed at.
constexpr float BodyMinHalfWidthPixels = 12.0f;
constexpr float BodyMinHeightPixels = 36.0f;

// Where a golfer standing at the point shows. With the golfer's model drawn in the round's 3D
// scene, the body as it is drawn, through the main camera's view. Else, in the round's view (the hole drawn from above), a
// rectangle about the spot he addresses the ball from: standing up from it on the screen, the
// spot itself inside with room below; elsewhere the renderer's projection of a body there.
CRect BodyScreenRect(const BodyC& body) {
    const APosition at = body.GetPosition()->GetLocation();
    if (const engine::golfer::CGolferModel* model = engine::golfer::GetGolferModel();
        model && engine::golfer::RoundGolfersDrawn()) {
        if (const std::optional<engine::CSceneCamera> camera = engine::CSceneCamera::FromRenderer()) {
            std::vector<engine::golfer::BodyTriangle> triangles;
            engine::golfer::BodyTriangles(*model, body, triangles);
            if (!triangles.empty())
                return engine::golfer::ScreenRectOf(triangles, *camera);
        }
    }
    const std::optional<engine::CSceneProjection> view = engine::GetRoundViewProjection();
    if (!view)
        return engine::ProjectBox(at, BodyHalfWidth, BodyHeight);
    platform::DrawPoint spot;
    if (!view->ToScreen(at, spot))
        return CRect(0, 0, 0, 0);
    const float half = std::max(BodyHalfWidth * view->Scale(), BodyMinHalfWidthPixels);
    const float height = std::max(BodyHeight * view->Scale(), BodyMinHeightPixels);
    return CRect(static_cast<int>(std::floor(spot.X - half)), static_cast<int>(std::floor(spot.Y - height)),
                 static_cast<int>(std::ceil(spot.X + half)), static_cast<int>(std::ceil(spot.Y + half)));
}

// The round's main camera, whose view the renderer draws; none before the kernel has one.
Camera* MainCamera() {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CCameraManager* cameras = kernel ? kernel->CameraManager() : nullptr;
    return cameras ? cameras->GetCamera(0) : nullptr;
}
} // namespace

const CRect& BodyC::GetMainDirtyRect() {
    // The renderer's view is brought to where the main camera stands first.
    Camera* camera = MainCamera();
    // Without a camera nothing projects the body: the rectangle last set stands.
    if (!camera)
        return m_DirtyRect;
    camera->Update();
    m_DirtyRect = GetShownRect();
    return m_DirtyRect;
}

CRect BodyC::GetShownRect() {
    if (!MainCamera())
        return m_DirtyRect;
    return !IsHidden() && GetDrawBodyFlag() ? BodyScreenRect(*this) : CRect(0, 0, 0, 0);
}

BodyFrame::~BodyFrame() = default;

bool BodyFrame::Move(const APosition& position) {
    if (!m_Body)
        return false;
    m_Body->SetPlace(position, m_Body->GetHeading());
    m_Changed = 1;
    return true;
}

APosition BodyFrame::CPos() const {
    return m_Body ? m_Body->GetPosition()->GetLocation() : APosition();
}

void BodyFrame::Erase(Animator* animator, const CRect& area, std::vector<CRect*>& rects) {
    AnimFrame::Erase(animator, area, rects);
}

CRect& BodyFrame::Draw(Animator*) {
    m_DrawnRect = CRect(0, 0, 0, 0);
    if (m_Body && !m_Body->IsHidden() && m_Body->GetDrawBodyFlag())
        m_DrawnRect = BodyScreenRect(*m_Body);
    if (m_Body)
        m_Body->SetMainDirtyRect(m_DrawnRect);
    m_WasDrawn = true;
    m_Changed = 0;
    return m_DrawnRect;
}

void SkeletonC::BegSwing(int phase) { m_SwingPhase = phase; }

void BodyC::SetMotion(int motion) {
    const DWORD now = GetTickCount();
    if (motion == m_Motion && now - m_MotionTick < engine::golfer::BlendMilliseconds)
        return;
    m_PreviousMotion = m_Motion;
    m_PreviousMotionTick = m_MotionTick;
    m_Motion = motion;
    m_MotionTick = now;
}
