#pragma once
// The overhead map of the hole on the course notes page: the engine's rendered overhead picture
// of the hole, a blinking marker on each golfer's ball and a steady one on the ball of the golfer
// next to play. While the cursor moves over the drawn hole it asks the page to show the lie,
// distances and heights of the point under it.
#include <vector>

#include "interfaces/Clock.h"
#include "interfaces/RenderCommand.h"
#include "shell/controls/AnimatedControlShell.h"

class CourseNotesShell;
class ShowAnimate;

class NotesOverheadViewShell : public CAnimatedControlShell {
public:
    static constexpr int MapPicture = 2961;
    static constexpr int NextToPlayMarker = 12994;
    static constexpr int FirstMarker = 12995;
    static constexpr DWORD MarkerOnMs = 1000;
    static constexpr DWORD MarkerOffMs = 300;

    // The map of the page at the top-left point (pixels) with the page's scales x 0.8.
    NotesOverheadViewShell(CourseNotesShell* page, CAnimatedDisplayShell* owner, CPoint topLeft, float scaleX,
                           float scaleY);
    ~NotesOverheadViewShell() override;
    NotesOverheadViewShell(const NotesOverheadViewShell&) = delete;
    NotesOverheadViewShell& operator=(const NotesOverheadViewShell&) = delete;

    void SetGame(int game);
    // False when nothing changed.
    bool ShowMarkers();
    bool HideMarkers();
    void CreateMarkers();
    void UpdateMarkers();

    // Takes the pictures out of the screen's animator while the screen still runs.
    int Exit() override;
    // The map keeps its size whatever is asked.
    void SetPosition(POINT topLeft, SIZE size) override;
    int QueryAtPoint(POINT point, int defaultValue) override;
    bool HitTest(POINT point) override;
    bool OnMouse(MouseInput* input) override;
    unsigned Process() override;

    // Map pixel of a screen point (may lie outside the map).
    CPoint MapPixelOf(POINT point) const;
    bool AreMarkersShown() const { return m_MarkersShown != 0; }
    bool IsHovering() const { return m_Hovering != 0; }
    bool AreMarkersDrawn() const { return m_BlinkState != 0; }
    int GetMarkerCount() const { return static_cast<int>(m_Markers.size()); }
    ShowAnimate* GetMarkerPicture(int index) const;
    bool IsMarkerVisible(int index) const;
    ShowAnimate* GetNextMarker() const { return m_NextMarker; }
    ShowAnimate* GetMapPicture() const { return m_MapPicture; }
    CPoint GetOrigin() const { return m_Origin; }
    CSize GetMapSize() const { return m_MapSize; }

private:
    struct Marker {
        ShowAnimate* Picture = nullptr; // owned
        BYTE Visible = 0;
    };
    void DeleteMarkers();
    void MoveMarker(ShowAnimate* picture, const APosition& ball);
    void HideMarker(Marker& marker);
    void ShowMarker(Marker& marker);
    void Blink();
    CAnimatedDisplayShell* Screen() const;

    std::vector<Marker> m_Markers;
    StampClock m_Clock;
    RenderCommand m_Render;
    float m_ScaleX;
    float m_ScaleY;
    int m_Game = 0;
    BYTE m_MarkersShown = 0;
    CSize m_MapSize;
    ShowAnimate* m_MapPicture = nullptr; // owned
    ShowAnimate* m_NextMarker = nullptr; // owned
    CPoint m_Origin;
    CourseNotesShell* m_Page;
    CAnimatedDisplayShell* m_Screen;
    BYTE m_Hovering = 0;
    BYTE m_BlinkState = 1;
};
