/*
 * Shows a scaled overhead map with a blinking marker for each golfer's ball, a separate marker for
 * the golfer next to play, and passes the world position under the mouse to the page. SetGame
 * builds and places the markers, ShowMarkers and HideMarkers put the pictures into the screen's
 * animator and take them out, and Process drives the blinking. Drawing, marker placement and hit
 * testing share m_Origin and the two scales, so these must agree. Exit has to run before
 * destruction, because it detaches the pictures while the screen pointer is still set.
 */
#include "ingame/NotesOverheadViewShell.h"

#include "ingame/CourseNotesShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/Animate.h"
#include "interfaces/D3DTypes.h"
#include "interfaces/GameCommand.h"
#include "interfaces/Image.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Texture.h"
#include "platform/Messages.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

constexpr int NotesMapDepth = 36;
constexpr float NotesMapSide = 256.0f;
constexpr float NotesMapScaleUp = 1.5f;
constexpr int NotesMarkerKinds = 8;
constexpr DWORD NotesMapOpaqueAlpha = 8;

ShowAnimate* NotesMapPicture(DWORD pictureId, CPoint at, float scaleX, float scaleY) {
    auto* picture = new ShowAnimate(new SurfaceFrame(pictureId, at, scaleX, scaleY, GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(NotesMapDepth), 1, 0);
    // Ownership stays with this class, which deletes the pictures itself in DeleteMarkers and the
    // destructor.
    picture->AutoDelete(false);
    return picture;
}

} // namespace

NotesOverheadViewShell::NotesOverheadViewShell(CourseNotesShell* page, CAnimatedDisplayShell* owner, CPoint topLeft,
                                               float scaleX, float scaleY)
    : CAnimatedControlShell(owner), m_ScaleX(scaleX * NotesMapScaleUp), m_ScaleY(scaleY * NotesMapScaleUp),
      m_Page(page), m_Screen(owner) {
    // A passed scale of 1.0 is stored as 1.5, which gives a map 384 pixels wide.
    m_MapSize = CSize(static_cast<int>(NotesMapSide * m_ScaleX), static_cast<int>(NotesMapSide * m_ScaleY));
    // The margins come back at the scale the map is shown at.
    m_Render.SetPictureScale(m_ScaleX, m_ScaleY);
    // The left margin is taken off the requested x, so this must follow SetPictureScale; m_Rect
    // and every picture then start from the shifted origin.
    m_Origin = CPoint(topLeft.x - m_Render.GetOverheadLeftBuffer(), topLeft.y);
    m_Rect = CRect(m_Origin.x, m_Origin.y, m_Origin.x + m_MapSize.cx, m_Origin.y + m_MapSize.cy);
    m_MapPicture = NotesMapPicture(MapPicture, m_Origin, m_ScaleX, m_ScaleY);
    // The rendered hole replaces the placeholder picture when the engine has drawn one.
    if (CachableTextureC* texture = m_Render.GetTexture())
        m_MapPicture->SetFirstFrame(new PassedSurfaceFrame(texture, m_Origin, m_ScaleX, m_ScaleY, nullptr, false), 0);
    m_NextMarker = NotesMapPicture(NextToPlayMarker, m_Origin, m_ScaleX, m_ScaleY);
    m_Clock.Stamp(1);
}

NotesOverheadViewShell::~NotesOverheadViewShell() {
    // Exit took the pictures out of the screen's animator.
    for (Marker& marker : m_Markers)
        delete marker.Picture;
    m_Markers.clear();
    delete m_MapPicture;
    delete m_NextMarker;
}

// Markers go first, while m_Screen can still detach them. Once it is null, the methods that test
// it leave the animator alone.
int NotesOverheadViewShell::Exit() {
    HideMarkers();
    DeleteMarkers();
    if (m_Screen) {
        m_Screen->DetachAnimation(m_MapPicture);
        m_Screen->DetachAnimation(m_NextMarker);
    }
    m_Screen = nullptr;
    return CAnimatedControlShell::Exit();
}

CAnimatedDisplayShell* NotesOverheadViewShell::Screen() const { return m_Screen; }

ShowAnimate* NotesOverheadViewShell::GetMarkerPicture(int index) const {
    return index >= 0 && index < GetMarkerCount() ? m_Markers[static_cast<std::size_t>(index)].Picture : nullptr;
}

bool NotesOverheadViewShell::IsMarkerVisible(int index) const {
    return index >= 0 && index < GetMarkerCount() && m_Markers[static_cast<std::size_t>(index)].Visible != 0;
}

// Can be called again for another game, since CreateMarkers drops the old markers before it builds
// new ones.
void NotesOverheadViewShell::SetGame(int game) {
    m_Game = game;
    CreateMarkers();
    UpdateMarkers();
}

void NotesOverheadViewShell::DeleteMarkers() {
    for (Marker& marker : m_Markers) {
        // Detaching comes before the delete so that the animator is not left with a pointer to a
        // freed picture.
        if (m_Screen)
            m_Screen->DetachAnimation(marker.Picture);
        delete marker.Picture;
    }
    m_Markers.clear();
}

void NotesOverheadViewShell::CreateMarkers() {
    DeleteMarkers();
    const int golfers = CGameCommand(m_Game).GetNumPlayers();
    for (int i = 0; i < golfers; ++i) {
        Marker marker;
        // Pictures repeat after eight golfers: index 8 gets the same one as index 0.
        marker.Picture = NotesMapPicture(FirstMarker + static_cast<DWORD>(i % NotesMarkerKinds), m_Origin, m_ScaleX, m_ScaleY);
        marker.Picture->Hide();
        m_Markers.push_back(marker);
    }
    m_NextMarker->Hide();
}

void NotesOverheadViewShell::MoveMarker(ShowAnimate* picture, const APosition& ball) {
    int x = 0, y = 0;
    m_Render.GetXYCoordinate(ball, m_ScaleX, m_ScaleY, x, y);
    // Moves the picture up and left of the ball by 3.5 map pixels; at scale 1.5 that is 5.25, cut
    // to 5 screen pixels.
    picture->MoveAnim(m_Origin.x + x - static_cast<int>(3.5f * m_ScaleX),
                      m_Origin.y + y - static_cast<int>(3.5f * m_ScaleY), 0, 0, CPoint(0, 0),
                      boost::function<void()>());
}

void NotesOverheadViewShell::HideMarker(Marker& marker) {
    if (m_Screen)
        m_Screen->DetachAnimation(marker.Picture);
    marker.Picture->Hide();
    marker.Visible = 0;
}

void NotesOverheadViewShell::ShowMarker(Marker& marker) {
    // Visible records that the marker belongs on the map, even during the dark half of a blink.
    // The picture then stays out of the animator until Blink adds it.
    marker.Visible = 1;
    marker.Picture->Show();
    if (m_Screen && m_MarkersShown && m_BlinkState)
        m_Screen->AddAnimation(marker.Picture);
}

void NotesOverheadViewShell::UpdateMarkers() {
    for (int i = 0; i < GetMarkerCount(); ++i) {
        Marker& marker = m_Markers[static_cast<std::size_t>(i)];
        PlayerCommand golfer;
        if (!golfer.Select(m_Game, i) || !golfer.GetPlayer()) {
            HideMarker(marker);
            continue;
        }
        APosition ball;
        golfer.GetBallPosition(ball);
        // The golfer next to play is shown by the shared m_NextMarker, so their own marker is
        // hidden. Others get a marker only once the ball has left the tee and until it is in the
        // cup.
        if (golfer.IsNextToPlay()) {
            HideMarker(marker);
            MoveMarker(m_NextMarker, ball);
        } else if (!golfer.IsBallInCup() && !golfer.GetPlayer()->IsBallOnTee()) {
            MoveMarker(marker.Picture, ball);
            ShowMarker(marker);
        } else {
            HideMarker(marker);
        }
    }
}

bool NotesOverheadViewShell::ShowMarkers() {
    if (m_MarkersShown)
        return false;
    if (m_Screen) {
        m_MapPicture->Show();
        m_Screen->AddAnimation(m_MapPicture);
        m_NextMarker->Show();
        m_Screen->AddAnimation(m_NextMarker);
    }
    // Both flags must be set before UpdateMarkers, because ShowMarker tests them before adding a
    // picture. The fresh stamp starts a full lit phase.
    m_MarkersShown = 1;
    m_BlinkState = 1;
    m_Clock.Stamp(1);
    UpdateMarkers();
    for (Marker& marker : m_Markers)
        if (marker.Visible && m_Screen)
            m_Screen->AddAnimation(marker.Picture);
    return true;
}

bool NotesOverheadViewShell::HideMarkers() {
    if (!m_MarkersShown)
        return false;
    if (m_Screen) {
        m_Screen->DetachAnimation(m_MapPicture);
        m_Screen->DetachAnimation(m_NextMarker);
        for (Marker& marker : m_Markers)
            if (marker.Visible)
                m_Screen->DetachAnimation(marker.Picture);
    }
    m_MapPicture->Hide();
    m_NextMarker->Hide();
    m_MarkersShown = 0;
    return true;
}

// The size passed in is ignored, because the map's size follows from its scale alone.
void NotesOverheadViewShell::SetPosition(POINT topLeft, SIZE) {
    CAnimatedControlShell::SetPosition(topLeft, SIZE{m_MapSize.cx, m_MapSize.cy});
}

int NotesOverheadViewShell::QueryAtPoint(POINT, int) { return 0; }

// Undoes the origin and scale: with origin x 100 and scale 1.5, screen x 130 is map pixel 20.
CPoint NotesOverheadViewShell::MapPixelOf(POINT point) const {
    return CPoint(static_cast<int>(static_cast<float>(point.x - m_Origin.x) / m_ScaleX),
                  static_cast<int>(static_cast<float>(point.y - m_Origin.y) / m_ScaleY));
}

// Only the drawn part of the rendered hole counts as a hit, not the whole rectangle. Without a
// rendered texture, or when the pixel can't be read, nothing is hit.
bool NotesOverheadViewShell::HitTest(POINT point) {
    const CRect map(m_Origin.x, m_Origin.y, m_Origin.x + m_MapSize.cx, m_Origin.y + m_MapSize.cy);
    if (!map.PtInRect(point))
        return false;
    CachableTextureC* texture = m_Render.GetTexture();
    if (!texture || texture->IsNull())
        return false;
    const CPoint pixel = MapPixelOf(point);
    DWORD argb = 0;
    if ((*texture)->GetPixelAt(D3DFMT_A8R8G8B8, &argb, pixel.x, pixel.y) < 0)
        return false;
    // The top byte of the A8R8G8B8 value is alpha, so 8 still counts as transparent and 9 is a
    // hit.
    return (argb >> 24) > NotesMapOpaqueAlpha;
}

bool NotesOverheadViewShell::OnMouse(MouseInput* input) {
    if (input && m_MarkersShown) {
        if (HitTest(input->Point)) {
            if (input->Message == WM_MOUSEMOVE) {
                m_Hovering = 1;
                const CPoint pixel = MapPixelOf(input->Point);
                APosition world;
                m_Render.GetWorldCoordinate(pixel.x, pixel.y, world);
                if (m_Page)
                    m_Page->ShowPointInfo(world);
            }
        } else if (m_Hovering) {
            m_Hovering = 0;
            if (m_Page)
                m_Page->ClearPointInfo();
        }
    }
    return CAnimatedControlShell::OnMouse(input);
}

// Swaps the golfers' markers in and out of the animator once the current phase has outlasted its
// limit, restarting the clock at each change. Visible is left untouched, so the lit phase knows
// which to bring back. The map and m_NextMarker do not blink.
void NotesOverheadViewShell::Blink() {
    if (!m_MarkersShown || !m_Screen)
        return;
    if (m_BlinkState && m_Clock.LastStamp(1) > MarkerOnMs) {
        for (Marker& marker : m_Markers)
            if (marker.Visible)
                m_Screen->DetachAnimation(marker.Picture);
        m_BlinkState = 0;
        m_Clock.Stamp(1);
    } else if (!m_BlinkState && m_Clock.LastStamp(1) > MarkerOffMs) {
        for (Marker& marker : m_Markers)
            if (marker.Visible)
                m_Screen->AddAnimation(marker.Picture);
        m_BlinkState = 1;
        m_Clock.Stamp(1);
    }
}

unsigned NotesOverheadViewShell::Process() {
    Blink();
    // Alive until the page removes it.
    return CAnimatedControlShell::Process();
}
