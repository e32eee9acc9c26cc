/*
 * Draws the hole picture with its ball markers and turns mouse presses on it into camera looks or,
 * in practice, ball moves. Marker places are kept as pixels relative to m_Origin, which Layout
 * computes, so moving the panel needs no new projection. Process drives the display: it follows a
 * ball in flight, blinks the markers, refreshes their places at intervals and reacts to the turn
 * states. A press sets m_Looking, moves go through LookAt, and StopLooking or Hide ends the look.
 * BuildMarkers has to run before markers can be placed or shown, and again when the game changes.
 */
#include "ingame/OverheadViewShell.h"

#include <algorithm>
#include <cmath>

#include "ingame/InterfaceControlShell.h"
#include "ingame/OverheadInfoShell.h"
#include "interfaces/Animation.h"
#include "interfaces/Course.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfBall.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Hole.h"
#include "interfaces/Image.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/Texture.h"
#include "platform/Input.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ProgramCursor.h"
#include "shell/ShellInput.h"

namespace {

constexpr DWORD Bitmap_OverheadBall = 12994;
constexpr DWORD Bitmap_OverheadFirstMarker = 12995;
// Marker pictures repeat after this many golfers: golfer 8 gets the same picture as golfer 0.
constexpr int OverheadMarkerColours = 8;
constexpr DWORD OverheadMarkerRefreshMs = 500;
constexpr DWORD OverheadBlinkOnMs = 1000;
constexpr DWORD OverheadBlinkOffMs = 300;
constexpr DWORD OverheadFadeMs = 500;
constexpr int OverheadInfoGap = 5;
// A texel with more alpha than this is part of the drawn hole.
constexpr DWORD OverheadOpaqueAlpha = 8;
// Practice: how near the pin a ball may not be moved, and the stance test's arguments.
constexpr float OverheadPinClearance = 12.0f;
constexpr DWORD OverheadStanceFlags = 540;
constexpr float OverheadStanceTolerance = 12.0f;
constexpr DWORD OverheadPlaceFlags = 0x70000000;
constexpr int OverheadPracticeGameType = 2;
constexpr int OverheadPracticeHole = 19;

// Null while there is no kernel, so callers must check the result.
CGameSettings* OverheadGameSettings() {
    CSystemCommand system;
    return system.Kernel() ? system.GetGameSettings() : nullptr;
}

ShowAnimate* OverheadPicture(DWORD pictureId, CPoint at, float sx, float sy, int sortOrder) {
    auto* picture = new ShowAnimate(new SurfaceFrame(pictureId, at, sx, sy, GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(sortOrder), 1, 0);
    // The view deletes its pictures itself, so the animator must leave them alone.
    picture->AutoDelete(false);
    return picture;
}

} // namespace

// Counts as off when the kernel or the machine settings are not there.
bool OverheadViewShell::SettingOn() {
    CSystemCommand system;
    CMachineSettings* machine = system.Kernel() ? system.GetMachineSettings() : nullptr;
    return machine && machine->ShowOverhead();
}

float OverheadViewShell::BallMarkerSize(float heightAboveGround) {
    // The factor is 1/600, so a ball 300 inches up gives 0.5 and a size of 4.
    float h = heightAboveGround * 0.0016666667f;
    // Written as a negated test so that NaN, like a height below the ground, ends up as 0.
    if (!(h > 0.0f))
        h = 0.0f;
    h = std::min(h, 1.0f);
    return 2.0f + 4.0f * h;
}

OverheadViewShell::OverheadViewShell(CAnimatedDisplayShell* owner, CPoint position)
    : IndicatorShell(owner, position, IndicatorId_OverheadView) {
    // On a 1024 x 768 screen both scales are 1.5 and the panel measures 384 x 384 pixels.
    m_PictureScaleX = static_cast<float>(1.5 * m_ScreenWidth / 1024.0);
    m_PictureScaleY = static_cast<float>(1.5 * m_ScreenHeight / 768.0);
    m_Width = static_cast<int>(DesignSize * m_PictureScaleX);
    m_Height = static_cast<int>(DesignSize * m_PictureScaleY);
    SetIndicatorHidden(false);
    m_Render.SetPictureScale(m_PictureScaleX, m_PictureScaleY);
    // Stamp 0 times the marker refresh, stamp 1 the blinking.
    m_Clock.Stamp(0);
    m_Clock.Stamp(1);
    // Picture id 0 is a placeholder until TurnStart puts in the rendered texture of the hole.
    m_Picture = OverheadPicture(0, m_Point, m_PictureScaleX, m_PictureScaleY, 34);
    m_BallMarker = OverheadPicture(Bitmap_OverheadBall, m_Point, m_PictureScaleX, m_PictureScaleY, 34);
    m_Info = new OverheadInfoShell(owner, CPoint(m_Point.x, m_Point.y + m_Height + OverheadInfoGap));
    KeepOnScreen();
}

OverheadViewShell::~OverheadViewShell() {
    // A look that is still held ends with the panel.
    if (m_Looking)
        m_Render.ResetCamera();
    DeleteMarkers();
    delete m_Picture;
    delete m_BallMarker;
    // The owner deletes the info panel once it holds it.
    if (m_Info && !m_Info->GetParent())
        delete m_Info;
}

void OverheadViewShell::Enter() {
    IndicatorShell::Enter();
    // The parent check keeps a second Enter from adding the info panel twice.
    if (m_Info && m_PanelOwner && m_Info->GetParent() != m_PanelOwner)
        m_PanelOwner->AddChild(m_Info);
    // The markers must exist before Layout, which places them, and before Show, which hands them
    // to the animator.
    BuildMarkers();
    Layout(m_Point);
    if (SettingOn())
        Show();
}

// --- Markers ---------------------------------------------------------------------------------

void OverheadViewShell::DeleteMarkers() {
    for (Marker& marker : m_Markers) {
        // The animator has to let go of the picture before it is deleted, or it would keep a
        // dangling pointer.
        if (m_PanelOwner)
            m_PanelOwner->RemoveAnimation(marker.Picture);
        delete marker.Picture;
    }
    m_Markers.clear();
}

void OverheadViewShell::BuildMarkers() {
    DeleteMarkers();
    // A negative player count is treated as no players.
    const int count = std::max(0, m_GameCommand.GetNumPlayers());
    for (int i = 0; i < count; ++i) {
        Marker marker;
        marker.Picture = OverheadPicture(Bitmap_OverheadFirstMarker + DWORD(i % OverheadMarkerColours), m_Origin,
                                         m_PictureScaleX, m_PictureScaleY, 35);
        m_Markers.push_back(marker);
        // While the panel is hidden the pictures stay out of the animator; Show adds them later.
        if (m_Shown && m_PanelOwner)
            m_PanelOwner->RestartAnimation(marker.Picture, 0);
    }
    for (int i = 0; i < count; ++i)
        ShowMarker(i);
}

void OverheadViewShell::ShowMarker(int index) {
    if (index < 0 || index >= GetMarkerCount() || m_Markers[index].Shown)
        return;
    Marker& marker = m_Markers[index];
    // Shown means the marker takes part in the blinking, not that it can be seen now. In the off
    // phase the picture stays faded out until Process starts the next on phase.
    marker.Shown = true;
    if (m_BlinkVisible && m_Shown)
        marker.Picture->FadeIn(0);
    else
        marker.Picture->FadeOut(0);
}

void OverheadViewShell::HideMarker(int index) {
    if (index < 0 || index >= GetMarkerCount() || !m_Markers[index].Shown)
        return;
    m_Markers[index].Picture->FadeOut(0);
    // Clearing the flag keeps the blinking in Process from fading the marker back in.
    m_Markers[index].Shown = false;
}

void OverheadViewShell::PlaceMarker(int index, int px, int py) {
    if (index < 0 || index >= GetMarkerCount())
        return;
    Marker& marker = m_Markers[index];
    // The place is stored without m_Origin so that Layout can apply it again after a move. The
    // picture's corner lies 2.5 scaled units before it: at scale 1.5 that is 3.75, cut to 3
    // pixels.
    marker.X = px;
    marker.Y = py;
    hud::MoveTo(marker.Picture, CPoint(m_Origin.x + px - static_cast<int>(2.5 * m_PictureScaleX),
                                       m_Origin.y + py - static_cast<int>(2.5 * m_PictureScaleY)));
}

Animate* OverheadViewShell::GetMarkerPicture(int index) const {
    return index >= 0 && index < GetMarkerCount() ? m_Markers[index].Picture : nullptr;
}

bool OverheadViewShell::IsMarkerShown(int index) const {
    return index >= 0 && index < GetMarkerCount() && m_Markers[index].Shown;
}

CPoint OverheadViewShell::GetMarkerPlace(int index) const {
    return index >= 0 && index < GetMarkerCount() ? CPoint(m_Markers[index].X, m_Markers[index].Y) : CPoint(0, 0);
}

void OverheadViewShell::RefreshMarkers() {
    const int game = m_GameCommand.GetGameID();
    const int focus = m_PlayerCommand.GetPlayerId();
    for (int i = 0; i < GetMarkerCount(); ++i) {
        PlayerCommand golfer;
        // A golfer who can't be selected keeps his marker as it was.
        if (!golfer.Select(game, i))
            continue;
        CPlayer* player = golfer.GetPlayer();
        // A ball in the cup or still on the tee gets no marker. Its place is not updated either,
        // since the loop moves on before PlaceMarker.
        if (golfer.IsBallInCup() || (player && player->IsBallOnTee())) {
            HideMarker(i);
            continue;
        }
        APosition ball;
        golfer.GetBallPosition(ball);
        int px = 0, py = 0;
        m_Render.GetXYCoordinate(ball, m_PictureScaleX, m_PictureScaleY, px, py);
        PlaceMarker(i, px, py);
        // Every ball in play has its marker; the focused golfer's shows the ball marker instead.
        if (i != focus)
            ShowMarker(i);
    }
    CPlayer* focusGolfer = FocusGolfer();
    // During a flight Process moves the ball marker on each call, so the slower refresh leaves it
    // alone.
    if (focusGolfer && focusGolfer->GetGolfBall() && !m_PlayerCommand.IsBallInFlight()) {
        const APosition ball = focusGolfer->GetGolfBall()->GetPosition().GetLocation();
        int px = 0, py = 0;
        m_Render.GetXYCoordinate(ball, m_PictureScaleX, m_PictureScaleY, px, py);
        SetBallMarker(px, py, ball);
    }
}

void OverheadViewShell::SetBallMarker(int px, int py, const APosition& ball) {
    float ground = ball.y;
    // The exact comparison is meant for a ball at rest, which asks for the same point again and
    // again; a moving ball gets a new terrain query.
    if (m_HasTerrain && m_TerrainX == ball.x && m_TerrainZ == ball.z) {
        ground = m_TerrainHeight;
    } else {
        CSystemCommand system;
        CGolfKernel* kernel = system.Kernel();
        CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
        CCourse* course = courses ? courses->GetCourse(-1) : nullptr;
        // Without a course, or with coordinates that are not finite, ground stays at the ball's
        // own height and the marker gets its smallest size.
        if (course && std::isfinite(ball.x) && std::isfinite(ball.z)) {
            ground = course->GetTerrainHeight(ball.x, ball.z, 0xFFFFFFFFu, static_cast<FlagOp>(2), 82048, nullptr,
                                              nullptr);
            m_TerrainX = ball.x;
            m_TerrainZ = ball.z;
            m_TerrainHeight = ground;
            m_HasTerrain = true;
        }
    }
    const float size = BallMarkerSize(ball.y - ground);
    m_BallMarker->ScaleAnim(m_PictureScaleX * size / 3.5f, m_PictureScaleY * size / 3.5f);
    // Half the marker's size is taken off to centre it on the ball. At scale 1.5, size 2 moves it
    // by 1 pixel (1.5 cut) and size 6 by 4 (4.5 cut).
    m_BallOffset = CPoint(px - static_cast<int>(size * m_PictureScaleX / 2.0f),
                          py - static_cast<int>(size * m_PictureScaleY / 2.0f));
    hud::MoveTo(m_BallMarker, m_Origin + m_BallOffset);
}

CPlayer* OverheadViewShell::FocusGolfer() { return m_PlayerCommand.GetPlayer(); }

// --- Turns and shots -------------------------------------------------------------------------

void OverheadViewShell::TurnStart() {
    const int hole = m_GameCommand.GetHoleNumber();
    // m_HoleNumber starts at -1, so the first turn on a real hole comes through here and loads the
    // picture.
    if (hole != m_HoleNumber) {
        m_HoleNumber = hole;
        if (CachableTextureC* texture = m_Render.GetTexture())
            m_Picture->SetFirstFrame(new PassedSurfaceFrame(texture, m_Origin, m_PictureScaleX, m_PictureScaleY, nullptr,
                                                            false),
                                     0);
        m_Render.ReleaseOverheadRenderTarget();
        if (CPlayer* current = m_GameCommand.GetPlayer()) {
            const Position* at = current->GetBallPosition();
            int px = 0, py = 0;
            if (at)
                m_Render.GetXYCoordinate(at->GetLocation(), m_PictureScaleX, m_PictureScaleY, px, py);
            // The markers gather at the current golfer's ball, as their old places belong to the
            // previous hole. RefreshMarkers below then spreads them to the balls in play.
            for (int i = 0; i < GetMarkerCount(); ++i)
                PlaceMarker(i, px, py);
        }
        // The drawn hole's left and right edges are read again here, since the new hole may be
        // narrower or wider.
        Layout(m_Point);
    }
    const int focus = m_PlayerCommand.GetPlayerId();
    // The focused golfer is shown by the ball marker during his turn, so his blinking marker goes.
    HideMarker(focus);
    if (focus >= 0 && focus < GetMarkerCount()) {
        CPlayer* golfer = FocusGolfer();
        const APosition ball = golfer && golfer->GetGolfBall() ? golfer->GetGolfBall()->GetPosition().GetLocation()
                                                                 : APosition();
        // Starts from the marker's last place; RefreshMarkers then projects the ball's real
        // position.
        SetBallMarker(m_Markers[focus].X, m_Markers[focus].Y, ball);
    }
    RefreshMarkers();
}

void OverheadViewShell::ShotDone() {
    const int focus = m_PlayerCommand.GetPlayerId();
    if (m_PlayerCommand.IsBallInCup()) {
        HideMarker(focus);
        return;
    }
    // The blinking marker takes over where the ball marker stopped. It is placed before it is
    // shown, so it doesn't flash at its old spot.
    PlaceMarker(focus, m_BallOffset.x, m_BallOffset.y);
    ShowMarker(focus);
}

unsigned OverheadViewShell::Process() {
    CPlayer* golfer = FocusGolfer();
    if (golfer && golfer->GetGolfBall() && m_PlayerCommand.IsBallInFlight()) {
        const APosition ball = golfer->GetGolfBall()->GetPosition().GetLocation();
        int px = 0, py = 0;
        m_Render.GetXYCoordinate(ball, m_PictureScaleX, m_PictureScaleY, px, py);
        SetBallMarker(px, py, ball);
    }
    if (m_Shown) {
        // The markers stay on for a little over 1000 ms and off for a little over 300 ms, each
        // change restarting stamp 1. Markers that are not Shown are left out of both fades.
        if (m_BlinkVisible && m_Clock.LastStamp(1) > OverheadBlinkOnMs) {
            for (Marker& marker : m_Markers)
                if (marker.Shown)
                    marker.Picture->FadeOut(1);
            m_BlinkVisible = false;
            m_Clock.Stamp(1);
        } else if (!m_BlinkVisible && m_Clock.LastStamp(1) > OverheadBlinkOffMs) {
            for (Marker& marker : m_Markers)
                if (marker.Shown)
                    marker.Picture->FadeIn(1);
            m_BlinkVisible = true;
            m_Clock.Stamp(1);
        }
    }
    // This runs while the panel is hidden too, so the places are current when it appears.
    if (m_Clock.LastStamp(0) > OverheadMarkerRefreshMs) {
        RefreshMarkers();
        m_Clock.Stamp(0);
    }
    switch (GetState()) {
    case State_TurnStart: TurnStart(); break;
    case State_ShotDone: ShotDone(); break;
    default: break;
    }
    return IndicatorShell::Process();
}

// --- Layout, showing and fading --------------------------------------------------------------

void OverheadViewShell::Layout(CPoint topLeft) {
    // Both buffers are pixel offsets from the picture's left edge to the edges of the drawn hole,
    // so x0 + left and x0 + right are where it begins and ends.
    const int left = m_Render.GetOverheadLeftBuffer();
    const int right = m_Render.GetOverheadRightBuffer();
    // The drawn hole's right edge sits on the panel's right edge, kept on the screen.
    int x0 = topLeft.x + m_Width - right;
    const int y0 = topLeft.y;
    if (x0 + left < 0) {
        // Panel and picture move by the same amount, which keeps their right edges together. With
        // x0 at -56 and a left buffer of 30, both shift by 26.
        const int shift = -(x0 + left);
        x0 += shift;
        topLeft.x += shift;
    } else if (x0 + right > m_ScreenWidth) {
        const int shift = x0 + right - m_ScreenWidth;
        x0 -= shift;
        topLeft.x -= shift;
    }
    m_Point = topLeft;
    m_Origin = CPoint(x0, y0);
    IndicatorShell::SetPosition(m_Point, SIZE{m_Width, m_Height});
    hud::MoveTo(m_Picture, m_Origin);
    hud::MoveTo(m_BallMarker, m_Origin + m_BallOffset);
    // Placing each marker at its stored place again makes it follow the new m_Origin.
    for (int i = 0; i < GetMarkerCount(); ++i)
        PlaceMarker(i, m_Markers[i].X, m_Markers[i].Y);
    if (m_Info)
        m_Info->SetPosition(POINT{m_Point.x + m_Width - m_Info->GetPanelWidth(),
                                  m_Point.y + m_Height + OverheadInfoGap});
}

// The size asked for is ignored; the panel keeps the one worked out from the screen in the
// constructor.
void OverheadViewShell::SetPosition(POINT topLeft, SIZE) { Layout(CPoint(topLeft.x, topLeft.y)); }

bool OverheadViewShell::Show() {
    if (!IndicatorShell::Show())
        return false;
    if (m_PanelOwner) {
        m_PanelOwner->AddAnimation(m_Picture);
        m_PanelOwner->RestartAnimation(m_BallMarker, 0);
        for (Marker& marker : m_Markers) {
            m_PanelOwner->RestartAnimation(marker.Picture, 0);
            // Markers return by their own flag, so one hidden for a ball in the cup or on the tee
            // stays hidden.
            if (marker.Shown)
                marker.Picture->FadeIn(0);
            else
                marker.Picture->FadeOut(0);
        }
    }
    // Blinking restarts with a full on phase, whatever phase Hide interrupted.
    m_BlinkVisible = true;
    m_Clock.Stamp(1);
    FadeIn(OverheadFadeMs);
    return true;
}

bool OverheadViewShell::Hide() {
    if (!IndicatorShell::Hide())
        return false;
    if (m_PanelOwner) {
        m_PanelOwner->RemoveAnimation(m_Picture);
        m_PanelOwner->RemoveAnimation(m_BallMarker);
        for (Marker& marker : m_Markers)
            m_PanelOwner->RemoveAnimation(marker.Picture);
    }
    for (Marker& marker : m_Markers)
        marker.Picture->FadeOut(0);
    // With this off, ShowMarker on a hidden panel sets the flag but leaves the picture faded out.
    m_BlinkVisible = false;
    // The button may still be down, so the look is ended here; otherwise the camera would stay
    // aimed at the point.
    if (m_Looking) {
        m_Looking = false;
        if (m_Info)
            m_Info->Hide();
        m_Render.ResetCamera();
    }
    return true;
}

void OverheadViewShell::FadeIn(DWORD milliseconds) {
    if (!SettingOn())
        return;
    m_Picture->FadeIn(milliseconds);
    m_BallMarker->FadeIn(milliseconds);
    m_Shown = true;
    for (Marker& marker : m_Markers)
        if (marker.Shown)
            marker.Picture->FadeIn(milliseconds);
}

void OverheadViewShell::FadeOut(DWORD milliseconds) {
    m_Picture->FadeOut(milliseconds);
    m_BallMarker->FadeOut(milliseconds);
    // The Shown flags are left as they are, so a later FadeIn brings back the same markers.
    for (Marker& marker : m_Markers)
        marker.Picture->FadeOut(milliseconds);
    // From here on the hit test, the cursor and new presses ignore the panel.
    m_Shown = false;
}

void OverheadViewShell::Fade(float level) {
    if (!m_Shown)
        return;
    m_Picture->Fade(level);
    m_BallMarker->Fade(level);
    for (Marker& marker : m_Markers)
        if (marker.Shown)
            marker.Picture->Fade(level);
}

void OverheadViewShell::SelectGame(int game) {
    DeleteMarkers();
    IndicatorShell::SelectGame(game);
    // The new game may have another number of players, so the markers are built again after the
    // base has switched.
    BuildMarkers();
}

// --- Input -----------------------------------------------------------------------------------

bool OverheadViewShell::HitTest(POINT point) { return m_Shown && CShell::HitTest(point); }

int OverheadViewShell::QueryAtPoint(POINT, int) { return 0; }

bool OverheadViewShell::TexelAt(POINT point, int& tx, int& ty) const {
    if (!(m_PictureScaleX > 0.0f) || !(m_PictureScaleY > 0.0f))
        return false;
    const float fx = (point.x - m_Origin.x) / m_PictureScaleX;
    const float fy = (point.y - m_Origin.y) / m_PictureScaleY;
    // Tested before the cast, because -0.5 would be cut to 0 and pass as a texel. At scale 1.5,
    // 150 pixels from the origin is texel 100, and 384 pixels is just outside.
    if (fx < 0.0f || fy < 0.0f || fx >= DesignSize || fy >= DesignSize)
        return false;
    tx = static_cast<int>(fx);
    ty = static_cast<int>(fy);
    return true;
}

bool OverheadViewShell::IsOpaqueAt(POINT point) {
    int tx = 0, ty = 0;
    if (!TexelAt(point, tx, ty))
        return false;
    CachableTextureC* texture = m_Render.GetTexture();
    if (!texture || texture->IsNull())
        return false;
    DWORD value = 0;
    // A texel that can't be read counts as not part of the hole.
    if (FAILED((*texture)->GetPixelAt(D3DFMT_A8R8G8B8, &value, tx, ty)))
        return false;
    // Alpha is the top byte in this format, so 0x09 there passes and 0x08 does not.
    return (value >> 24) > OverheadOpaqueAlpha;
}

bool OverheadViewShell::CanDragAt(int x, int y) { return IsOpaqueAt(POINT{x, y}); }

void OverheadViewShell::EndDrag() { CMoveShell::EndDrag(); }

bool OverheadViewShell::OnSetCursor(MouseInput* input) {
    if (!m_Shown || !IsOpaqueAt(input->Point))
        return false;
    SetCursor(LoadProgramCursor());
    return true;
}

bool OverheadViewShell::MovesBall() {
    CGameSettings* settings = OverheadGameSettings();
    // Without game settings the answer is false, and the picture then aims the camera.
    return settings && static_cast<int>(settings->GameType()) == OverheadPracticeGameType &&
           m_GameCommand.GetHoleNumber() != OverheadPracticeHole;
}

bool OverheadViewShell::TryMoveBall(const APosition& world, POINT point, bool startTurn) {
    const int game = m_GameCommand.GetGameID();
    CPlayer* golfer = m_GameCommand.GetPlayer();
    const int id = m_GameCommand.GetPlayerId();
    PlayerCommand command;
    if (!golfer || !command.Select(game, id))
        return false;
    Position spot(world);
    // The texel gives a place on the map; this puts the spot on the ground before its lie and
    // stance are tested.
    spot.UpdatePositionDC(world.x, world.z, OverheadPlaceFlags);
    CHole* hole = m_GameCommand.GetHole(0);
    const APosition* pin = hole ? hole->PinPosition() : nullptr;
    if (!pin || !spot.IsValid())
        return false;
    // Marked before the tests below, so that they see the hazard lie.
    if (hole->CheckHazard(&spot))
        spot.SetAttribute(Lie_InHazard);
    // Each condition refuses the spot by itself, and nothing has been moved yet. A spot 11 inches
    // from the pin is refused, one at exactly 12 passes this test.
    if (spot.GetLocation().DistanceFrom(pin) < OverheadPinClearance || spot.IsThis(Lie_Unplayable) ||
        !golfer->IsPlayableStance(spot) || !IsOpaqueAt(point) ||
        !command.IsStanceOnTerrain(spot, OverheadStanceFlags, OverheadStanceTolerance))
        return false;
    command.FollowLastShot(spot);
    // While the button is held the ball just follows the cursor; the turn waits for the release.
    if (!startTurn)
        return true;
    command.StartTurn();
    // The level starts the turn of the golfer's control and refreshes the HUD.
    if (CShell* level = m_PanelOwner ? m_PanelOwner->GetParent() : nullptr) {
        // The struct lives on the stack, so the receiver may use Param only until OnMessage
        // returns and must copy what it keeps.
        OverheadBallPlaced placed{game, id};
        MessageInput message;
        message.Code = GM_BALLPLACED;
        message.Param = reinterpret_cast<std::intptr_t>(&placed);
        level->OnMessage(&message);
    }
    return true;
}

void OverheadViewShell::LookAt(POINT point) {
    int tx = 0, ty = 0;
    if (!TexelAt(point, tx, ty))
        return;
    APosition world;
    if (!MovesBall()) {
        // SetCamera both aims the camera and returns the world point that the info panel needs.
        world = m_Render.SetCamera(tx, ty, m_GameCommand.GetHoleNumber());
    } else {
        m_Render.GetWorldCoordinate(tx, ty, world);
        Position spot(world);
        spot.UpdatePositionDC(world.x, world.z, OverheadPlaceFlags);
        world = spot.GetLocation();
        // The result is ignored on purpose: the info panel describes the point even when the ball
        // can't go there.
        TryMoveBall(world, point, false);
    }
    if (m_Info)
        m_Info->SetTarget(world);
}

void OverheadViewShell::StopLooking(POINT point, bool released) {
    m_Looking = false;
    if (m_Info)
        m_Info->Hide();
    // Outside practice, ending the look means giving the camera back, whether the button was
    // released or the cursor left the hole.
    if (!MovesBall()) {
        m_Render.ResetCamera();
        return;
    }
    // Sliding off the hole ends the look without starting a turn.
    if (!released)
        return;
    int tx = 0, ty = 0;
    if (!TexelAt(point, tx, ty))
        return;
    APosition world;
    m_Render.GetWorldCoordinate(tx, ty, world);
    TryMoveBall(world, point, true);
}

bool OverheadViewShell::OnMouse(MouseInput* input) {
    if (m_Disabled)
        return false;
    CGameSettings* settings = OverheadGameSettings();
    // During a replay or a flight the picture takes no input, so neither the camera nor the ball
    // can be moved then.
    if ((settings && (settings->IsLoadedReplay() || settings->IsReplayRunning())) || m_PlayerCommand.IsBallInFlight())
        return IndicatorShell::OnMouse(input);
    switch (input->Message) {
    case WM_MOUSEMOVE:
        if (!m_Looking)
            break;
        if (IsOpaqueAt(input->Point))
            LookAt(input->Point);
        else
            StopLooking(input->Point, false);
        return true;
    case WM_LBUTTONDOWN:
        if (!m_Shown || !IsOpaqueAt(input->Point))
            break;
        m_Looking = true;
        // The point is looked up before the info panel appears, so it doesn't fade in with old
        // values.
        LookAt(input->Point);
        if (m_Info)
            m_Info->Show();
        return true;
    case WM_LBUTTONUP:
        // A release without a look, such as after sliding off the hole, goes to the base class.
        if (!m_Looking)
            break;
        StopLooking(input->Point, true);
        return true;
    default: break;
    }
    return IndicatorShell::OnMouse(input);
}

bool OverheadViewShell::OnMessage(MessageInput* input) {
    if (input->Code == GM_OVERHEADVIEWCHANGED) {
        // Comparing with m_Shown makes a repeated message harmless, and the base class gets the
        // message in either case.
        if (m_Shown && !SettingOn())
            Hide();
        else if (!m_Shown && SettingOn())
            Show();
    }
    return IndicatorShell::OnMessage(input);
}
