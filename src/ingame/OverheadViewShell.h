#pragma once
// The HUD panel with the current hole seen from above, as the engine's overhead renderer draws
// it: a blinking marker on every golfer's ball and, for the golfer in focus, a ball marker that
// follows his ball in flight and grows with its height. Holding the left button on the drawn hole
// aims the overhead camera there and shows the point's distances and lie in the info panel below
// (OverheadInfoShell); in practice, releasing it moves the golfer's ball to that spot. Shown
// only while the machine setting asks for it.
#include <vector>

#include "ingame/IndicatorShell.h"
#include "interfaces/Clock.h"
#include "interfaces/RenderCommand.h"

class OverheadInfoShell;

// The param of GM_BALLPLACED, which the view sends to the level above its panel owner when it
// has placed a practice golfer's ball and started his turn there.
struct OverheadBallPlaced {
    int Game = 0;
    int Player = 0;
};

class OverheadViewShell : public IndicatorShell {
public:
    static constexpr int State_TurnStart = 140;
    static constexpr int State_ShotDone = 141;
    // The design size of the picture (before the 1.5 enlargement of the screen scale).
    static constexpr int DesignSize = 256;

    OverheadViewShell(CAnimatedDisplayShell* owner, CPoint position);
    ~OverheadViewShell() override;

    void Enter() override;
    unsigned Process() override;
    void SetPosition(POINT topLeft, SIZE size) override;
    using IndicatorShell::SetPosition;
    bool Show() override;
    bool Hide() override;
    void SelectGame(int game) override;
    bool HitTest(POINT point) override;
    int QueryAtPoint(POINT point, int defaultValue) override;
    bool CanDragAt(int x, int y) override;
    void EndDrag() override;
    bool OnSetCursor(MouseInput* input) override;
    bool OnMouse(MouseInput* input) override;
    bool OnMessage(MessageInput* input) override;
    // Fades of the picture, the ball marker and the markers; FadeIn only while the setting is on.
    void FadeIn(DWORD milliseconds) override;
    void FadeOut(DWORD milliseconds) override;
    void Fade(float level) override;

    void ShowMarker(int index);
    void HideMarker(int index);
    void PlaceMarker(int index, int px, int py);

    // The ball marker's size for a ball h inches above the ground: 2 on the ground, growing to
    // 6 at 600 inches and above.
    static float BallMarkerSize(float heightAboveGround);
    // The texel under a point of the owner (false outside the picture).
    bool TexelAt(POINT point, int& tx, int& ty) const;
    // The texel under the point is part of the drawn hole (alpha above 8).
    bool IsOpaqueAt(POINT point);

    OverheadInfoShell* GetInfo() const { return m_Info; }
    Animate* GetPicture() const { return m_Picture; }
    Animate* GetBallMarker() const { return m_BallMarker; }
    int GetMarkerCount() const { return static_cast<int>(m_Markers.size()); }
    Animate* GetMarkerPicture(int index) const;
    bool IsMarkerShown(int index) const;
    CPoint GetMarkerPlace(int index) const;
    CPoint GetPictureOrigin() const { return m_Origin; }
    bool IsLooking() const { return m_Looking; }
    int GetPictureHole() const { return m_HoleNumber; }

private:
    struct Marker {
        ShowAnimate* Picture = nullptr;
        bool Shown = false;
        int X = 0;
        int Y = 0;
    };

    static bool SettingOn();
    void BuildMarkers();
    void DeleteMarkers();
    void RefreshMarkers();
    void SetBallMarker(int px, int py, const APosition& ball);
    void TurnStart();
    void ShotDone();
    void Layout(CPoint topLeft);
    // Aims the camera at the point (or, in practice, follows the golfer's last shot there) and
    // hands it to the info panel.
    void LookAt(POINT point);
    void StopLooking(POINT point, bool released);
    // A practice game on a hole other than practice hole 19: the picture moves the ball.
    bool MovesBall();
    // In practice, the golfer's ball moved to the world point when it is a fair spot.
    bool TryMoveBall(const APosition& world, POINT point, bool startTurn);
    CPlayer* FocusGolfer();

    std::vector<Marker> m_Markers;
    CPoint m_Origin;
    StampClock m_Clock;
    RenderCommand m_Render;
    ShowAnimate* m_Picture = nullptr;
    ShowAnimate* m_BallMarker = nullptr;
    CPoint m_BallOffset{50, 250};
    bool m_BlinkVisible = false;
    int m_HoleNumber = -1;
    bool m_Looking = false;
    OverheadInfoShell* m_Info = nullptr;
    float m_PictureScaleX = 1.5f;
    float m_PictureScaleY = 1.5f;
    // The last terrain height asked for, kept while the same point is asked again.
    float m_TerrainX = 0.0f;
    float m_TerrainZ = 0.0f;
    float m_TerrainHeight = 0.0f;
    bool m_HasTerrain = false;
};
