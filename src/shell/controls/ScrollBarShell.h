#pragma once
// Scroll bars and sliders. CScrollBarShell is the scroll bar: a track picture, a thumb button
// and, on vertical bars, an up and a down arrow, all drawables in the owner's animator. It keeps
// a position from 0.0 to 1.0 (negative: no position, the bar hidden) and tells its command
// target about the user's actions with the scroll commands below. CPlayerScrollBarShell is a
// horizontal bar with a name label, a value label and an optional value range; StateSlider
// turns it into a choice of N states stepped by two arrow buttons.
#include <cstdint>

#include <boost/function.hpp>

#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "shell/controls/AnimatedControlShell.h"

class AnimatedButton;
class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;

// Scroll commands, run on the command target.
enum ScrollCmd : int {
    ScrollCmd_Up = 1034,           // a press above the thumb (up arrow included)
    ScrollCmd_Down = 1036,         // a press below the thumb (down arrow included)
    ScrollCmd_ThumbMoved = 1042,   // the thumb was dragged
    ScrollCmd_ThumbReleased = 1043, // the drag ended
    ScrollCmd_ThumbPressed = 2110, // the thumb was pressed; also after every step of a StateSlider
};

// Placement styles: 0 vertical on the rectangle, 1 horizontal on the rectangle, 2 vertical right
// of the rectangle (list boxes), 3 horizontal along its bottom.
enum ScrollBarStyle : int {
    ScrollBarStyle_Vertical = 0,
    ScrollBarStyle_Horizontal = 1,
    ScrollBarStyle_VerticalRight = 2,
    ScrollBarStyle_HorizontalBottom = 3,
};

class CScrollBarShell : public CAnimatedControlShell {
public:
    // The sizes of the pieces are the design sizes times the scales, truncated. Siblings: other
    // bars of the screen (not owned; null entries are skipped) whose lit pieces this bar puts out.
    CScrollBarShell(CAnimatedDisplayShell* owner, CShell* target, CRect rect, int style, int trackBitmapId,
                    CScrollBarShell** siblings, int siblingCount, float xScale, float yScale);
    ~CScrollBarShell() override;

    // Hides the bar (its pieces leave the owner's animator), then leaves the owner.
    int Exit() override;
    bool OnMouse(MouseInput* input) override;
    // Places the pieces for the bar's new top-left and size (vertical bars move them at once).
    void SetPosition(POINT topLeft, SIZE size) override;
    void Redisplay() override;
    void ShowControl(DWORD restartFrame = 0) override;
    void HideControl(bool removing) override;
    bool AutoDelete() override;

    virtual void HideBar();
    virtual void ShowBar();
    // Negative hides the bar (the owner hides the control), 0.0 and more shows it again.
    virtual void SetScrollPosition(float position);
    // Places the thumb for the position (above 1.0 counts as 1.0; negative or not a number: no
    // position and no thumb rectangle).
    virtual void MoveThumb(float position, DWORD milliseconds, CPoint start);
    virtual float GetScrollPosition();
    // Moves the bar to (x, y), keeping its size, the pieces sliding there from the start point.
    // A style 2 bar stands right of a rectangle: x is that rectangle's right edge.
    virtual void MoveAnim(int x, int y, int z, DWORD milliseconds, CPoint start, const boost::function<void()>& done);
    virtual void FadeIn(DWORD milliseconds);
    virtual void FadeOut(DWORD milliseconds);
    virtual void Fade(float level);

    // Positions the bar for its style beside or on the rectangle.
    void PlaceBar(CRect rect);
    // The thumb and, on vertical bars, both arrows.
    void SetPiecesButtonState(ButtonState state);
    void SetSortOrder(SortOrder order);
    // The position a point stands for along the track (not clamped); ClampedPositionFromPoint
    // keeps it within 0.0 and 1.0.
    float PositionFromPoint(int x, int y);
    float ClampedPositionFromPoint(int x, int y);
    // out = the position; true when it differs from the one last taken.
    bool TakePositionChange(float& out);

    bool IsDragging() const { return m_Dragging; }
    bool IsVertical() const { return m_Vertical; }
    // A drag reports 1042 once at the release instead of at every move.
    void SetReportAtReleaseOnly(bool on) { m_ReportAtReleaseOnly = on; }
    // The next placement of a style 2 bar shifts it left by 2.5 thumb widths (drop-down lists).
    void SetInsetFlag(bool on) { m_InsetFlag = on; }
    int GetTrackLength() const { return m_TrackLength; }
    const RECT& GetThumbRect() const { return m_ThumbRect; }
    AnimatedButton* GetThumb() const { return m_Thumb; }
    AnimatedButton* GetUpArrow() const { return m_UpArrow; }
    AnimatedButton* GetDownArrow() const { return m_DownArrow; }
    ShowAnimate* GetTrackPicture() const { return m_TrackPicture; }

protected:
    // Highlight outside a drag: the thumb under the point is lit; on a vertical bar the arrow on
    // the point's side of the thumb is; a horizontal bar puts out its siblings' pieces.
    void HighlightAt(POINT point);
    // The end of a drag: the thumb up, 1042 (when it waits for the release) and 1043.
    void EndDrag();
    // Every other bar of the sibling array gets its pieces up.
    void ResetSiblings();
    // Runs a scroll command on the target without the click sound.
    void RunOnTarget(int command);

    int m_ArrowWidth;
    int m_ArrowHeight;
    int m_ThumbHeight;
    int m_ThumbWidth;
    int m_BarThickness;
    int m_HThumbHeight;
    int m_HThumbWidth;
    int m_TrackXInset = 1;
    int m_TrackYOffset; // vertical: the arrow height; horizontal: the track centred on the knob
    AnimatedButton* m_UpArrow = nullptr;   // owned; vertical bars only
    AnimatedButton* m_DownArrow = nullptr; // owned; vertical bars only
    AnimatedButton* m_Thumb = nullptr;     // owned
    CPoint m_UpArrowPoint;
    CPoint m_DownArrowPoint;
    CPoint m_TrackPoint;
    RECT m_ThumbRect;
    int m_TrackLength = 0;
    int m_DragOffset = 0;
    int m_SiblingCount;
    float m_Position = -1.0f;
    float m_LastReported = -1.0f;
    bool m_Dragging = false;
    bool m_Vertical;
    bool m_ReportAtReleaseOnly = false;
    int m_Style;
    ShowAnimate* m_TrackPicture = nullptr; // owned
    CScrollBarShell** m_Siblings;          // not owned
    int m_TrackBitmapId;
    float m_XScale;
    float m_YScale;
    int m_InsetGap = 0;
    bool m_InsetFlag = false;
    SortOrder m_SortOrder = SortOrder_Default;
};

class CPlayerScrollBarShell : public CScrollBarShell {
public:
    // A horizontal bar (track 2130) with the name left of the rectangle and the value right of
    // it. With a range the bar's position stands for a value from the minimum to the maximum.
    CPlayerScrollBarShell(CAnimatedDisplayShell* owner, CShell* target, CRect rect, unsigned nameTextId,
                          CScrollBarShell** siblings, int siblingCount, float xScale, float yScale, bool showValue,
                          float minimum, float maximum, bool useRange);
    CPlayerScrollBarShell(CAnimatedDisplayShell* owner, CShell* target, CRect rect, const char* name,
                          CScrollBarShell** siblings, int siblingCount, float xScale, float yScale, bool showValue,
                          float minimum, float maximum, bool useRange);
    ~CPlayerScrollBarShell() override;

    void HideBar() override;
    void ShowBar() override;
    // With a range: the value, held within the range, as a position (an empty range: 0.0).
    void SetScrollPosition(float value) override;
    // The thumb, and with show value the value label.
    void MoveThumb(float position, DWORD milliseconds, CPoint start) override;
    // With a range the value, else the position; rounded to a whole number when asked.
    float GetScrollPosition() override;

    void SetRoundToWholeNumbers(bool on) { m_RoundToWholeNumbers = on; }
    AnimatedText* GetNameLabel() const { return m_NameLabel; }
    AnimatedText* GetValueLabel() const { return m_ValueLabel; }

protected:
    // The value at a position: minimum + range × position, rounded when asked.
    float ValueAt(float position) const;
    // A label of the slider's: the animation keeps it (never deletes itself), sort order 33.
    static AnimatedText* MakeLabel(TextInfo* info);

    AnimatedText* m_NameLabel = nullptr;  // owned
    AnimatedText* m_ValueLabel = nullptr; // owned
    float m_Minimum;
    float m_Maximum;
    bool m_ShowValue;
    bool m_UseRange;
    bool m_RoundToWholeNumbers = false;

private:
    void MakeValueLabel(const CRect& rect);
};

class StateSlider : public CPlayerScrollBarShell {
public:
    // The arrows are buttons of the owner (2817 left, 2819 right) whose commands step the slider.
    StateSlider(CAnimatedDisplayShell* owner, CShell* target, CRect rect, unsigned nameTextId, int stateCount,
                CScrollBarShell** siblings, int siblingCount, float xScale, float yScale);
    // Removes the arrows from the owner (or deletes those it never added).
    ~StateSlider() override;

    // 2817 steps left, 2819 right (wrapping), then the owner's focus and 2110 on the target.
    // Every frame the thumb and the track are hidden again: only the labels, the arrows and the
    // state text show.
    unsigned Process() override;
    bool OnMouse(MouseInput* input) override;
    void HideBar() override;
    void ShowBar() override;

    void SetStateText(const char* text);
    void SetStateTextId(unsigned textId);
    void SetStateCount(int count) { m_StateCount = count; }
    int GetStateCount() const { return m_StateCount; }

    // Null once the owner has deleted the arrow.
    CHighlightBtnShell* GetLeftArrow() const { return m_LeftArrow.Get(); }
    CHighlightBtnShell* GetRightArrow() const { return m_RightArrow.Get(); }
    AnimatedText* GetStateText() const { return m_StateText; }

    static constexpr int LeftArrowCommand = 2817;
    static constexpr int RightArrowCommand = 2819;

private:
    // One state left (-1) or right (+1), wrapping.
    void Step(int direction);

    // The arrows are the owner's children, which it may delete first; their drawables and
    // generations tell whether they still live.
    struct ArrowRef {
        CHighlightBtnShell* Button = nullptr;
        const Animate* Drawable = nullptr;
        std::uint64_t Generation = 0;
        CHighlightBtnShell* Get() const;
    };
    static ArrowRef MakeArrow(CAnimatedDisplayShell* owner, StateSlider* slider, int command, CPoint point, int width,
                              DWORD downPicture, float xScale, float yScale);
    // Takes a live arrow out of the owner (deleting it) or deletes one that never joined it.
    static void DropArrow(const ArrowRef& arrow);

    int m_StateCount;
    ArrowRef m_LeftArrow;
    ArrowRef m_RightArrow;
    AnimatedText* m_StateText = nullptr; // owned
};
