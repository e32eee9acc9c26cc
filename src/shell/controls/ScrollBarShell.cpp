/*
 * Runs scroll bars and sliders whose state is one float, m_Position: 0 to 1 along the track, or -1
 * for a bar with nothing to scroll. PlaceBar and SetPosition work out the geometry, MoveThumb
 * turns a position into the thumb's rectangle, and PositionFromPoint goes the other way for the
 * mouse. OnMouse turns presses and drags into commands run on the command target, which can then
 * read the position back. CPlayerScrollBarShell adds a name, a value and an optional range of
 * units, and StateSlider replaces dragging by two arrows that step through a fixed number of
 * states. The bar owns its pieces, but the arrows of a StateSlider belong to the display once
 * added, so they are reached through checked references.
 */
#include "shell/controls/ScrollBarShell.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedButton.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/Image.h"
#include "platform/Strings.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ShellCallScope.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

// Pictures of the bar's pieces.
constexpr int kListTrack = 1052;        // stretched to the track's height
constexpr int kHorizontalTrack = 1051;  // stretched to the track's length
constexpr int kSliderTrack = 2130;
constexpr SortOrder kLabelSortOrder = static_cast<SortOrder>(33);

// A float as an int, truncated toward zero; not a number gives 0 and values out of range the
// nearest end, so no conversion is ever undefined.
int ToInt(float value) {
    if (std::isnan(value))
        return 0;
    // The limits are written as floats because 2147483648 is exact in a float and INT_MAX is not;
    // comparing against INT_MAX would round it up to the same number and hide the edge.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

ShowAnimate* MakePicture(int bitmapId, CPoint point, float xScale, float yScale, SortOrder order) {
    auto* frame = new SurfaceFrame(static_cast<DWORD>(bitmapId), point, xScale, yScale, GetBmpInstance(), nullptr);
    auto* picture = new ShowAnimate(frame, order, 1, 0);
    // The bar keeps the picture and deletes it in its destructor, so automatic deletion is turned
    // off; MakeButton does the same.
    picture->AutoDelete(false);
    return picture;
}

AnimatedButton* MakeButton(int commandId, CPoint point, int width, int height, DWORD upPicture, DWORD downPicture,
                           float xScale, float yScale) {
    auto* info = new ButtonInfo(GetBmpInstance(), commandId, point, CRect(0, 0, width, height), upPicture,
                                downPicture, 0, ButtonState_Up);
    auto* button = new AnimatedButton(info, nullptr, true, xScale, yScale);
    button->AutoDelete(false);
    return button;
}

// Puts a piece at its point now.
void Place(Animate* piece, CPoint point) {
    // Pieces can be null: a horizontal bar has no arrows, and the constructor lays the bar out
    // before it creates any piece.
    if (piece)
        piece->MoveAnim(point.x, point.y, 0, 0, CPoint(0, 0), boost::function<void()>());
}

// Slides a piece from the start to its point over the time.
void Slide(Animate* piece, CPoint point, CPoint start, DWORD milliseconds) {
    if (piece)
        piece->MoveAnim(point.x, point.y, 0, milliseconds, start, boost::function<void()>());
}

void SetUpIfDown(AnimatedButton* button) {
    // Only a pressed look is undone, so a button in some other state keeps it.
    if (button && button->GetButtonState() == ButtonState_Down)
        button->SetButtonState(ButtonState_Up);
}

} // namespace

// --- CScrollBarShell --------------------------------------------------------------------------

CScrollBarShell::CScrollBarShell(CAnimatedDisplayShell* owner, CShell* target, CRect rect, int style,
                                 int trackBitmapId, CScrollBarShell** siblings, int siblingCount, float xScale,
                                 float yScale)
    : CAnimatedControlShell(owner),
      m_ArrowWidth(ToInt(21 * xScale)),
      m_ArrowHeight(style == ScrollBarStyle_Vertical || style == ScrollBarStyle_VerticalRight ? ToInt(21 * yScale) : 0),
      m_ThumbHeight(ToInt(25 * yScale)),
      m_ThumbWidth(ToInt(17 * xScale)),
      m_BarThickness(ToInt(21 * yScale)),
      m_HThumbHeight(ToInt(19 * yScale)),
      m_HThumbWidth(ToInt(27 * xScale)),
      m_TrackYOffset(m_ArrowHeight),
      m_SiblingCount(siblingCount),
      m_Vertical(style == ScrollBarStyle_Vertical || style == ScrollBarStyle_VerticalRight),
      m_Style(style),
      m_Siblings(siblings),
      m_TrackBitmapId(trackBitmapId),
      m_XScale(xScale),
      m_YScale(yScale) {
    SetRectEmpty(&m_ThumbRect);
    m_Layer = 2;

    // A rectangle smaller than the thumb grows to it, evenly on both sides.
    int padX = 0, padY = 0;
    const int scaledHeight = ToInt(static_cast<float>(rect.Height()) * yScale);
    const int scaledWidth = ToInt(static_cast<float>(rect.Width()) * xScale);
    // At scale 1 the thumb is 25 high, so a height of 15 gives padY 5, and inflating by 5 at top
    // and bottom makes it 25.
    if (scaledHeight < m_ThumbHeight)
        padY = (m_ThumbHeight - scaledHeight) / 2;
    if (scaledWidth < m_ThumbWidth)
        padX = (m_ThumbWidth - scaledWidth) / 2;
    CRect working = rect;
    working.InflateRect(padX, padY);
    // Has to run before the pieces are made, because it fills in the arrow and track points they
    // are created at.
    PlaceBar(working);

    if (m_Vertical) {
        // Only the list track is stretched. A bar 200 high at scale 1 has its track start at 21
        // and its lower arrow at 175, so the factor is (175 - 21) / 16 = 9.625.
        const float trackScaleY =
            trackBitmapId == kListTrack ? static_cast<float>(m_DownArrowPoint.y - m_TrackPoint.y) / 16.0f : yScale;
        m_TrackPicture = MakePicture(trackBitmapId, CPoint(m_TrackPoint.x + padX, m_TrackPoint.y + padY), xScale,
                                     trackScaleY, m_SortOrder);
        m_UpArrow = MakeButton(ScrollCmd_Up, m_UpArrowPoint, m_ArrowWidth, m_ArrowHeight, 1035, 1034, xScale, yScale);
        m_DownArrow =
            MakeButton(ScrollCmd_Down, m_DownArrowPoint, m_ArrowWidth, m_ArrowHeight, 1037, 1036, xScale, yScale);
        m_Thumb = MakeButton(ScrollCmd_ThumbMoved,
                             CPoint(m_UpArrowPoint.x + (m_ArrowWidth - m_ThumbWidth) / 2, m_UpArrowPoint.y),
                             m_ThumbWidth, m_ThumbHeight, 1043, 1042, xScale, yScale);
    } else {
        const float trackScaleX = trackBitmapId == kHorizontalTrack
                                      ? static_cast<float>(working.Width()) / 16.0f * xScale
                                      : xScale;
        // The track runs through the knob's middle: a thin track at the bar's top would leave the
        // knob, which hangs from the top, sitting below it.
        SIZE trackSize{0, 0};
        // With a knob 19 high and a track 8 high the offset is 1 + (19 - 8) / 2 = 6; the 1 matches
        // the pixel the knob hangs below the bar's top. If the size cannot be read, the offset
        // stays at m_ArrowHeight, which is 0 for a horizontal bar.
        if (GetBitmapSize(GetBmpInstance(), static_cast<DWORD>(trackBitmapId), &trackSize))
            m_TrackYOffset =
                std::max(0, 1 + (m_HThumbHeight - ToInt(static_cast<float>(trackSize.cy) * yScale)) / 2);
        m_TrackPicture = MakePicture(trackBitmapId, CPoint(working.left + padX, working.top + m_TrackYOffset),
                                     trackScaleX, yScale, m_SortOrder);
        m_Thumb = MakeButton(ScrollCmd_ThumbMoved, CPoint(working.left + m_HThumbWidth / 2, working.top + 1),
                             m_HThumbWidth, m_HThumbHeight, 1029, 1028, xScale, yScale);
    }

    m_InsetGap = 0;
    SetSortOrder(SortOrder_Default);
    SetCommandTarget(target);
    // No position yet. The last reported value starts out equal, so TakePositionChange has nothing
    // to report until the position changes.
    m_Position = -1.0f;
    m_LastReported = -1.0f;
    m_Dragging = false;
    m_ClickSound = InterfaceSound_ListClick;
}

// The arrows are null on a horizontal bar, which delete accepts. The sibling array is only
// borrowed and is left alone.
CScrollBarShell::~CScrollBarShell() {
    delete m_TrackPicture;
    delete m_UpArrow;
    delete m_DownArrow;
    delete m_Thumb;
}

int CScrollBarShell::Exit() {
    // The pieces leave the owner's animations before the base class shuts the control down.
    HideControl(true);
    return CAnimatedControlShell::Exit();
}

// Turns the rectangle a bar belongs to into the bar's own place, by style. For a rectangle from x
// 10 to 110 at scale 1, a vertical bar stands at 10 and a VerticalRight bar starts at 110, just
// outside it; both are 21 wide. A HorizontalBottom bar lies 21 above the bottom edge, and other
// horizontal bars start at the top.
void CScrollBarShell::PlaceBar(CRect rect) {
    m_Vertical = m_Style == ScrollBarStyle_Vertical || m_Style == ScrollBarStyle_VerticalRight;
    // At scale 1 the gap is 17 * -2.5 = -42.5, truncated to -42, which pulls a VerticalRight bar
    // back inside its rectangle.
    m_InsetGap = m_InsetFlag ? ToInt(static_cast<float>(m_ThumbWidth) * -2.5f) : 0;
    const int width = m_Vertical ? m_BarThickness : rect.Width();
    const int top = m_Style == ScrollBarStyle_HorizontalBottom ? rect.bottom - m_BarThickness : rect.top;
    const int left = m_Style == ScrollBarStyle_VerticalRight ? rect.right + m_InsetGap : rect.left;
    SetPosition(POINT{left, top}, SIZE{width, rect.Height()});
}

void CScrollBarShell::SetPosition(POINT topLeft, SIZE size) {
    // A horizontal bar has no arrow here, but MoveAnim still takes the track's x from this point.
    m_UpArrowPoint = CPoint(topLeft.x, topLeft.y + 2);
    if (m_Vertical) {
        // The constants here, in the track length and in MoveThumb belong together. At scale 1 a
        // bar 200 high at y 0 has its lower arrow at 200 - 21 - 4 = 175 and a track length of 200
        // - 42 - 25 - 6 = 127. At position 1 the thumb's top is 127 + 21 + 2 = 150 and its bottom
        // 175, just touching the arrow.
        m_DownArrowPoint = CPoint(topLeft.x, topLeft.y + size.cy - m_ArrowHeight - 4);
        m_TrackPoint = CPoint(topLeft.x + m_TrackXInset, topLeft.y + m_ArrowHeight);
        // A bar too short for its arrows and thumb has no track to travel.
        m_TrackLength = std::max(0, size.cy - 2 * m_ArrowHeight - m_ThumbHeight - 6);
        if (m_TrackPicture && m_TrackBitmapId == kListTrack)
            m_TrackPicture->ScaleAnim(m_XScale, static_cast<float>(m_DownArrowPoint.y - m_TrackPoint.y) / 16.0f);
    } else {
        // The thumb's own width is taken off, so at position 1 its right edge meets the bar's end:
        // a bar 127 wide with a thumb of 27 leaves 100 to travel.
        m_TrackLength = std::max(0, size.cx - m_HThumbWidth);
        if (m_TrackPicture && m_TrackBitmapId == kHorizontalTrack)
            m_TrackPicture->ScaleAnim(static_cast<float>(m_TrackLength) / 16.0f, m_YScale);
    }
    // Must come before MoveThumb, which measures from m_Rect.
    CAnimatedControlShell::SetPosition(topLeft, size);
    if (m_Vertical) {
        Place(m_TrackPicture, m_TrackPoint);
        Place(m_UpArrow, m_UpArrowPoint);
        Place(m_DownArrow, m_DownArrowPoint);
        // The position stays the same, but the thumb's rectangle has to be worked out again for
        // the new place. A horizontal bar's pieces are moved by MoveAnim instead.
        MoveThumb(m_Position, 0, CPoint(0, 0));
    }
}

void CScrollBarShell::MoveThumb(float position, DWORD milliseconds, CPoint start) {
    // Written as a negated test so that not-a-number lands here too, along with negative values.
    // The emptied rectangle makes sure no press can hit the thumb.
    if (!(position >= 0.0f)) {
        m_Position = -1.0f;
        SetRectEmpty(&m_ThumbRect);
        return;
    }
    position = std::min(position, 1.0f);
    // Adding 0.5 before truncating rounds to the nearest pixel: a track of 127 at position 0.5
    // gives 63.5 + 0.5 = 64, and the arrow's 21 makes 85. A horizontal bar has an arrow height of
    // 0.
    const int offset = ToInt(static_cast<float>(m_TrackLength) * position + 0.5f) + m_ArrowHeight;
    CRect thumb;
    if (m_Vertical) {
        const int left = m_Rect.left + (m_ArrowWidth - m_ThumbWidth) / 2;
        const int top = m_Rect.top + offset + 2;
        thumb.SetRect(left, top, left + m_ThumbWidth, top + m_ThumbHeight);
    } else {
        const int left = m_Rect.left + offset;
        const int top = m_Rect.top + 1;
        thumb.SetRect(left, top, left + m_HThumbWidth, top + m_HThumbHeight);
    }
    // OnMouse and HighlightAt test against this rectangle and not the button, so during a timed
    // slide it already stands at the destination.
    m_ThumbRect = thumb;
    if (m_Thumb)
        m_Thumb->MoveAnim(thumb.left, thumb.top, 0, milliseconds, start, boost::function<void()>());
    // The position is kept as given rather than rebuilt from the rounded pixel, so moving or
    // resizing the bar does not wear it down.
    m_Position = position;
}

void CScrollBarShell::SetScrollPosition(float position) {
    // Not-a-number never equals anything, so left as it is it would slip past the test for an
    // unchanged position each time.
    if (std::isnan(position))
        position = -1.0f;
    if (position == m_Position)
        return;
    if (m_Owner) {
        // Compares with the old position, so it has to come before MoveThumb. The bar is added
        // only when it goes from no position to a real one; moving from 0.2 to 0.6 leaves the
        // owner alone.
        if (position >= 0.0f && m_Position < 0.0f)
            m_Owner->AddControl(this, true);
        else if (position < 0.0f)
            m_Owner->HideControl(this);
    }
    MoveThumb(position, 0, CPoint(0, 0));
}

float CScrollBarShell::GetScrollPosition() {
    return m_Position;
}

// The inverse of MoveThumb for the thumb's top or left edge. With a bar at y 0 and a track of 127,
// y 87 gives (87 - 2 - 21) / 127, about 0.504. The result is not clamped, so points over the upper
// arrow come out negative and points past the track above 1.
float CScrollBarShell::PositionFromPoint(int x, int y) {
    // A bar without a track maps every pixel past its start beyond the end.
    const float track = static_cast<float>(std::max(m_TrackLength, 1));
    if (m_Vertical)
        return static_cast<float>(y - (m_Rect.top + 2) - m_ArrowHeight) / track;
    return static_cast<float>(x - m_Rect.left - m_ArrowHeight) / track;
}

float CScrollBarShell::ClampedPositionFromPoint(int x, int y) {
    return std::clamp(PositionFromPoint(x, y), 0.0f, 1.0f);
}

// Lets a caller poll for movement: out is filled in either way, but true comes back once per
// change, since the call itself marks the position as reported.
bool CScrollBarShell::TakePositionChange(float& out) {
    out = m_Position;
    if (m_Position == m_LastReported)
        return false;
    m_LastReported = m_Position;
    return true;
}

void CScrollBarShell::SetPiecesButtonState(ButtonState state) {
    if (m_Thumb)
        m_Thumb->SetButtonState(state);
    if (m_Vertical) {
        if (m_UpArrow)
            m_UpArrow->SetButtonState(state);
        if (m_DownArrow)
            m_DownArrow->SetButtonState(state);
    }
}

void CScrollBarShell::SetSortOrder(SortOrder order) {
    m_SortOrder = order;
    for (Animate* piece : {static_cast<Animate*>(m_TrackPicture), static_cast<Animate*>(m_Thumb)})
        if (piece)
            piece->SetSortOrder(order);
    if (m_Vertical) {
        if (m_UpArrow)
            m_UpArrow->SetSortOrder(order);
        if (m_DownArrow)
            m_DownArrow->SetSortOrder(order);
    }
}

// Takes the pressed look off the other bars of the group, so that one at a time is lit. The array
// is held by pointer and read on each call, so it has to outlive the bars that share it; null
// entries and this bar's own entry are skipped.
void CScrollBarShell::ResetSiblings() {
    if (!m_Siblings)
        return;
    for (int i = 0; i < m_SiblingCount; ++i)
        if (CScrollBarShell* sibling = m_Siblings[i]; sibling && sibling != this)
            sibling->SetPiecesButtonState(ButtonState_Up);
}

void CScrollBarShell::RunOnTarget(int command) {
    if (!m_CommandTarget)
        return;
    CShellCallScope scope; // the target may remove this bar while it runs
    // Copied to a local because the member may no longer be readable after RunState; from there on
    // only the local is used.
    CShell* target = m_CommandTarget;
    if (target->RunState(command) == 0)
        target->AddState(-1);
}

// Follows the pointer over the bar. On a vertical bar exactly one of thumb, upper arrow and lower
// arrow is lit, and the two sides match what a press at that point would send.
void CScrollBarShell::HighlightAt(POINT point) {
    const bool inThumb = PtInRect(&m_ThumbRect, point) != FALSE;
    if (m_Thumb)
        m_Thumb->SetButtonState(inThumb ? ButtonState_Down : ButtonState_Up);
    if (!m_Vertical) {
        ResetSiblings();
        return;
    }
    // Positions are measured from the thumb's top edge, so points within the thumb are ruled out
    // first. In the margins beside the thumb, height alone decides: below its top edge counts as
    // the lower side.
    const bool upSide = !inThumb && PositionFromPoint(point.x, point.y) <= m_Position;
    const bool downSide = !inThumb && !upSide;
    if (m_UpArrow)
        m_UpArrow->SetButtonState(upSide ? ButtonState_Down : ButtonState_Up);
    if (m_DownArrow)
        m_DownArrow->SetButtonState(downSide ? ButtonState_Down : ButtonState_Up);
}

void CScrollBarShell::EndDrag() {
    // Cleared before any command runs, so the target finds the bar at rest and not still in a
    // drag.
    m_Dragging = false;
    if (m_Thumb)
        m_Thumb->SetButtonState(ButtonState_Up);
    // A bar that kept quiet during the drag sends its one move now, ahead of the release, so the
    // target knows the final position first.
    if (m_ReportAtReleaseOnly)
        RunOnTarget(ScrollCmd_ThumbMoved);
    RunOnTarget(ScrollCmd_ThumbReleased);
}

bool CScrollBarShell::OnMouse(MouseInput* input) {
    if (!input || m_Disabled)
        return false;
    const POINT point = input->Point;
    // During a drag the hit test is skipped, so the thumb keeps following after the pointer has
    // left the bar. A bar without a position takes no presses.
    if (m_Position >= 0.0f && (m_Dragging || HitTest(point))) {
        switch (input->Message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (PtInRect(&m_ThumbRect, point)) {
                m_Dragging = true;
                if (m_Thumb)
                    m_Thumb->SetButtonState(ButtonState_Down);
                if (m_Vertical) {
                    if (m_UpArrow)
                        m_UpArrow->SetButtonState(ButtonState_Up);
                    if (m_DownArrow)
                        m_DownArrow->SetButtonState(ButtonState_Up);
                } else {
                    ResetSiblings();
                }
                // Remembers where on the thumb it was gripped, so that it does not jump under the
                // pointer: a thumb with its top at 87 pressed at 95 gives 8.
                m_DragOffset = m_Vertical ? point.y - m_ThumbRect.top : point.x - m_ThumbRect.left;
                RunOnTarget(ScrollCmd_ThumbPressed);
                return true;
            }
            // One command per press; holding the button does not repeat it.
            if (m_Vertical)
                SendCommand(PositionFromPoint(point.x, point.y) <= m_Position ? ScrollCmd_Up : ScrollCmd_Down);
            // A press beside the thumb of a horizontal bar sends nothing, but is still used up
            // here.
            return true;
        case WM_MOUSEMOVE:
            if (m_Dragging) {
                if (input->Buttons & MK_LBUTTON) {
                    // Takes the grip off again to get the thumb's edge. With an offset of 8, a
                    // pointer at 105 means a top of 97; that is (97 - 23) / 127, and MoveThumb
                    // brings it back to 97. Only the coordinate along the bar is corrected,
                    // because the other one plays no part.
                    const POINT grip = m_Vertical ? POINT{point.x, point.y - m_DragOffset}
                                                  : POINT{point.x - m_DragOffset, point.y};
                    MoveThumb(ClampedPositionFromPoint(grip.x, grip.y), 0, CPoint(0, 0));
                    if (!m_ReportAtReleaseOnly)
                        RunOnTarget(ScrollCmd_ThumbMoved);
                } else {
                    EndDrag(); // the button came up somewhere we did not see
                }
                return true;
            }
            HighlightAt(point);
            return CAnimatedControlShell::OnMouse(input);
        case WM_LBUTTONUP:
            if (m_Dragging)
                EndDrag();
            return CAnimatedControlShell::OnMouse(input);
        default:
            return CAnimatedControlShell::OnMouse(input);
        }
    }
    // The pointer is elsewhere or the bar has no position, so whatever HighlightAt lit goes out.
    SetUpIfDown(m_Thumb);
    if (m_Vertical) {
        SetUpIfDown(m_UpArrow);
        SetUpIfDown(m_DownArrow);
    }
    return CAnimatedControlShell::OnMouse(input);
}

void CScrollBarShell::Redisplay() {
    if (!m_Owner)
        return;
    for (Animate* piece : {static_cast<Animate*>(m_TrackPicture), static_cast<Animate*>(m_UpArrow),
                           static_cast<Animate*>(m_DownArrow), static_cast<Animate*>(m_Thumb)})
        m_Owner->AddAnimation(piece);
}

void CScrollBarShell::ShowControl(DWORD) {
    ShowBar();
}

void CScrollBarShell::HideControl(bool) {
    HideBar();
}

bool CScrollBarShell::AutoDelete() {
    return false;
}

void CScrollBarShell::ShowBar() {
    OnShown();
    for (Animate* piece : {static_cast<Animate*>(m_TrackPicture), static_cast<Animate*>(m_UpArrow),
                           static_cast<Animate*>(m_DownArrow), static_cast<Animate*>(m_Thumb)}) {
        if (!piece)
            continue;
        // HideBar takes the pieces out of the owner's animations, so each has to be put back
        // before it is shown.
        if (m_Owner)
            m_Owner->RestartAnimation(piece, 0);
        piece->Show();
    }
}

void CScrollBarShell::HideBar() {
    OnHidden();
    if (m_Owner)
        for (Animate* piece : {static_cast<Animate*>(m_TrackPicture), static_cast<Animate*>(m_UpArrow),
                               static_cast<Animate*>(m_DownArrow), static_cast<Animate*>(m_Thumb)})
            m_Owner->RemoveAnimation(piece);
    // A bar hidden in the middle of a drag must not go on following the pointer once it is shown
    // again.
    m_Dragging = false;
}

// The depth and the callback are ignored: nothing is called when the slide ends.
void CScrollBarShell::MoveAnim(int x, int y, int, DWORD milliseconds, CPoint start, const boost::function<void()>&) {
    // Both are read before PlaceBar, which lays the bar out anew.
    const int width = m_Rect.Width();
    const int height = m_Rect.Height();
    // A style 2 bar is placed right of a rectangle, so x is that rectangle's right edge; the
    // bar and its pieces end up at the same place.
    const CRect rect = m_Style == ScrollBarStyle_VerticalRight ? CRect(x - width, y, x, y + height)
                                                               : CRect(x, y, x + width, y + height);
    // For a VerticalRight bar 21 wide moved to x 200, the rectangle runs from 179 to 200, and
    // PlaceBar puts the bar at its right edge, back at 200 when there is no inset gap.
    PlaceBar(rect);
    if (m_Vertical) {
        Slide(m_TrackPicture, m_TrackPoint, start, milliseconds);
        // The start carries the same 2 pixels that SetPosition adds to the end point, and the
        // lower arrow likewise uses that method's sums, so both arrows keep their distance from
        // the bar's corner during the slide.
        Slide(m_UpArrow, m_UpArrowPoint, CPoint(start.x, start.y + 2), milliseconds);
        Slide(m_DownArrow, m_DownArrowPoint, CPoint(start.x, start.y + height - m_ArrowHeight - 4), milliseconds);
    } else {
        Slide(m_TrackPicture, CPoint(m_UpArrowPoint.x, y + m_TrackYOffset), start, milliseconds);
    }
    MoveThumb(m_Position, milliseconds, start);
}

void CScrollBarShell::FadeIn(DWORD milliseconds) {
    for (Animate* piece : {static_cast<Animate*>(m_TrackPicture), static_cast<Animate*>(m_UpArrow),
                           static_cast<Animate*>(m_DownArrow), static_cast<Animate*>(m_Thumb)})
        if (piece)
            piece->FadeIn(milliseconds);
}

void CScrollBarShell::FadeOut(DWORD milliseconds) {
    for (Animate* piece : {static_cast<Animate*>(m_TrackPicture), static_cast<Animate*>(m_UpArrow),
                           static_cast<Animate*>(m_DownArrow), static_cast<Animate*>(m_Thumb)})
        if (piece)
            piece->FadeOut(milliseconds);
}

void CScrollBarShell::Fade(float level) {
    for (Animate* piece : {static_cast<Animate*>(m_TrackPicture), static_cast<Animate*>(m_UpArrow),
                           static_cast<Animate*>(m_DownArrow), static_cast<Animate*>(m_Thumb)})
        if (piece)
            piece->Fade(level);
}

// --- CPlayerScrollBarShell --------------------------------------------------------------------

CPlayerScrollBarShell::CPlayerScrollBarShell(CAnimatedDisplayShell* owner, CShell* target, CRect rect,
                                             unsigned nameTextId, CScrollBarShell** siblings, int siblingCount,
                                             float xScale, float yScale, bool showValue, float minimum,
                                             float maximum, bool useRange)
    : CScrollBarShell(owner, target, rect, ScrollBarStyle_Horizontal, kSliderTrack, siblings, siblingCount, xScale,
                      yScale),
      m_Minimum(minimum), m_Maximum(maximum), m_ShowValue(showValue), m_UseRange(useRange) {
    CRect nameRect = rect;
    // The name gets a box as wide as the bar, ending 5 pixels left of it: a bar from 100 to 200
    // has its name from -5 to 95.
    nameRect.OffsetRect(-(rect.Width() + 5), 0);
    auto* name = new TextInfo(static_cast<DWORD>(nameTextId), nameRect, 10, 0x26, 0, 0xFFFFFFFF, false, 0.0f);
    name->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    m_NameLabel = MakeLabel(name);
    MakeValueLabel(rect);
}

CPlayerScrollBarShell::CPlayerScrollBarShell(CAnimatedDisplayShell* owner, CShell* target, CRect rect,
                                             const char* nameText, CScrollBarShell** siblings, int siblingCount,
                                             float xScale, float yScale, bool showValue, float minimum,
                                             float maximum, bool useRange)
    : CScrollBarShell(owner, target, rect, ScrollBarStyle_Horizontal, kSliderTrack, siblings, siblingCount, xScale,
                      yScale),
      m_Minimum(minimum), m_Maximum(maximum), m_ShowValue(showValue), m_UseRange(useRange) {
    CRect nameRect = rect;
    nameRect.OffsetRect(-(rect.Width() + 5), 0);
    // A null name becomes an empty text, so the label exists either way.
    auto* name = new TextInfo(nameText ? nameText : "", nameRect, 8, 0x26, 0, 0xFFFFFFFF, false, 0.0f);
    name->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    m_NameLabel = MakeLabel(name);
    MakeValueLabel(rect);
}

CPlayerScrollBarShell::~CPlayerScrollBarShell() {
    delete m_NameLabel;
    delete m_ValueLabel;
}

AnimatedText* CPlayerScrollBarShell::MakeLabel(TextInfo* info) {
    auto* label = new AnimatedText(info);
    label->SetSortOrder(kLabelSortOrder);
    label->AutoDelete(false);
    return label;
}

// Mirrors the name on the other side: a bar from 100 to 200 has its value from 205 to 305. The
// label is made even when values are not shown; it then stays empty, because MoveThumb does not
// write to it.
void CPlayerScrollBarShell::MakeValueLabel(const CRect& rect) {
    CRect valueRect = rect;
    valueRect.OffsetRect(rect.Width() + 5, 0);
    auto* value = new TextInfo("", valueRect, 8, 0x24, 0, 0xFFFFFFFF, false, 0.0f);
    value->SetTextColor(0xFFFFFF);
    m_ValueLabel = MakeLabel(value);
}

float CPlayerScrollBarShell::ValueAt(float position) const {
    const float value = m_Minimum + (m_Maximum - m_Minimum) * position;
    // Halves round up: between 10 and 20 a position of 0.25 is 12.5 and becomes 13, and -2.5
    // becomes -2.
    return m_RoundToWholeNumbers ? std::floor(value + 0.5f) : value;
}

// With a range, the argument is in the range's units and is turned into a position here; without
// one it is the position itself. Not-a-number goes straight to the base in both cases and hides
// the bar.
void CPlayerScrollBarShell::SetScrollPosition(float value) {
    if (m_UseRange && !std::isnan(value)) {
        // The range may run backwards, and std::clamp needs its limits in order. From 100 down to
        // 0, a value of 75 gives (75 - 100) / -100 = 0.25. Because of the clamp, -1 does not hide
        // a bar with a range; it goes to the nearest end.
        const float low = std::min(m_Minimum, m_Maximum);
        const float high = std::max(m_Minimum, m_Maximum);
        value = std::clamp(value, low, high);
        const float range = m_Maximum - m_Minimum;
        // An empty range has one value: the start of the track.
        value = range != 0.0f ? (value - m_Minimum) / range : 0.0f;
        // Very large or infinite limits can make the subtraction or division overflow; the thumb
        // then goes to the start.
        if (!std::isfinite(value))
            value = 0.0f;
    }
    CScrollBarShell::SetScrollPosition(value);
}

// Gives back the units SetScrollPosition takes, so a caller with a range does not see the raw
// position.
float CPlayerScrollBarShell::GetScrollPosition() {
    return m_UseRange ? ValueAt(m_Position)
                      : (m_RoundToWholeNumbers ? std::floor(m_Position + 0.5f) : m_Position);
}

void CPlayerScrollBarShell::MoveThumb(float position, DWORD milliseconds, CPoint start) {
    CScrollBarShell::MoveThumb(position, milliseconds, start);
    // Uses m_Position and not the argument, since the base may have clamped it. A value of 12.5 is
    // shown as 12.500.
    if (m_ShowValue && m_ValueLabel)
        m_ValueLabel->SetText(FormatString("%.3f", static_cast<double>(ValueAt(m_Position))).c_str());
}

void CPlayerScrollBarShell::ShowBar() {
    CScrollBarShell::ShowBar();
    // Undoes the Disable in HideBar; the two have to stay paired, or a bar shown again would
    // ignore the mouse.
    CAnimatedControlShell::Enable();
    for (AnimatedText* label : {m_NameLabel, m_ValueLabel}) {
        if (!label)
            continue;
        if (m_Owner)
            m_Owner->RestartAnimation(label, 0);
        label->Show();
    }
}

void CPlayerScrollBarShell::HideBar() {
    CScrollBarShell::HideBar();
    CAnimatedControlShell::Disable();
    for (AnimatedText* label : {m_NameLabel, m_ValueLabel})
        if (label)
            label->Hide();
}

// --- StateSlider ------------------------------------------------------------------------------

CHighlightBtnShell* StateSlider::ArrowRef::Get() const {
    // The display may have deleted the arrow already, so the stored pointer is used only while the
    // animator still knows it under the generation taken at creation. Callers have to expect null.
    return Drawable && animator::IsLive(Drawable, Generation) ? Button : nullptr;
}

StateSlider::ArrowRef StateSlider::MakeArrow(CAnimatedDisplayShell* owner, StateSlider* slider, int command,
                                             CPoint point, int width, DWORD upPicture, float xScale, float yScale) {
    // The command number also serves as the id of the second picture.
    auto* info = new ButtonInfo(GetBmpInstance(), command, point, CRect(0, 0, width, 17), upPicture,
                                static_cast<DWORD>(command), 0, ButtonState_Up);
    ArrowRef arrow;
    arrow.Button = new CHighlightBtnShell(owner, info, nullptr, nullptr, false, xScale, yScale, 0);
    // A click on the arrow reaches the slider as a state, which Process picks up.
    arrow.Button->SetCommandTarget(slider);
    // Converted while the button is known to exist, so that Get can ask about the address without
    // touching the button.
    arrow.Drawable = static_cast<Animate*>(arrow.Button);
    arrow.Generation = arrow.Drawable->GetGeneration();
    return arrow;
}

void StateSlider::DropArrow(const ArrowRef& arrow) {
    CHighlightBtnShell* button = arrow.Get();
    if (!button)
        return;
    // An arrow that sits in a parent has to be taken out through it, so that the parent is not
    // left holding a deleted child.
    if (auto* parent = dynamic_cast<CGolfShell*>(button->GetParent())) {
        button->HideControl(true);
        parent->RemoveChild(button);
    } else {
        delete button; // never added, or already out of the owner and waiting to be deleted
    }
}

StateSlider::StateSlider(CAnimatedDisplayShell* owner, CShell* target, CRect rect, unsigned nameTextId,
                         int stateCount, CScrollBarShell** siblings, int siblingCount, float xScale, float yScale)
    : CPlayerScrollBarShell(owner, target, rect, nameTextId, siblings, siblingCount, xScale, yScale, false, 0.0f,
                            100.0f, false),
      m_StateCount(stateCount) {
    // The left arrow is 15 wide and ends where the bar begins; the right one starts 2 pixels past
    // its end.
    m_LeftArrow = MakeArrow(owner, this, LeftArrowCommand, CPoint(rect.left - 15, rect.top), 15, 2818, xScale, yScale);
    m_RightArrow = MakeArrow(owner, this, RightArrowCommand, CPoint(rect.right + 2, rect.top), 17, 2820, xScale,
                             yScale);
    auto* state = new TextInfo("", CRect(m_Rect), ToInt(14 * yScale), 5, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    m_StateText = new AnimatedText(state);
    m_StateText->AutoDelete(false);

    // The name stands further left, leaving room for the left arrow.
    delete m_NameLabel;
    CRect nameRect = rect;
    // 20 is the arrow's 15 plus the usual gap of 5: for a bar from 100 to 200 the arrow covers 85
    // to 100 and the name ends at 80.
    nameRect.OffsetRect(-(rect.Width() + 20), 0);
    auto* name = new TextInfo(static_cast<DWORD>(nameTextId), nameRect, 10, 0x26, 0, 0xFFFFFFFF, false, 0.0f);
    name->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    m_NameLabel = MakeLabel(name);
}

StateSlider::~StateSlider() {
    DropArrow(m_LeftArrow);
    DropArrow(m_RightArrow);
    delete m_StateText;
}

void StateSlider::Step(int direction) {
    // States sit at k / (N - 1); the step goes to the neighbouring state exactly, so repeated
    // steps never drift past an end and skip a state.
    float result = 0.0f;
    // With fewer than two states there is nothing to step to and N - 1 would be no usable divisor,
    // so the result stays 0.
    if (m_StateCount >= 2) {
        const int last = m_StateCount - 1;
        const float current = std::max(m_Position, 0.0f);
        // Finds the state nearest to the position. With four states, position 0.667 gives 0.667 *
        // 3 + 0.5, about 2.5, so state 2; a step right goes to 3, position 1, and the next one
        // wraps round to 0.
        int state = std::clamp(ToInt(std::floor(current * static_cast<float>(last) + 0.5f)), 0, last);
        state += direction;
        if (state < 0)
            state = last;
        else if (state > last)
            state = 0;
        result = static_cast<float>(state) / static_cast<float>(last);
    }
    MoveThumb(result, 0, CPoint(0, 0));
    if (m_Owner)
        m_Owner->SetFocusChild(this);
    // Sent after the move, so the target reads the new position.
    RunOnTarget(ScrollCmd_ThumbPressed);
}

unsigned StateSlider::Process() {
    // The arrows' commands arrive here as the slider's own state.
    const int state = GetState();
    if (state == LeftArrowCommand)
        Step(-1);
    else if (state == RightArrowCommand)
        Step(1);
    // Hidden again on each pass, because ShowBar in the base class shows thumb and track along
    // with the rest.
    if (m_Thumb)
        m_Thumb->Hide();
    if (m_TrackPicture)
        m_TrackPicture->Hide();
    return CPlayerScrollBarShell::Process();
}

bool StateSlider::OnMouse(MouseInput* input) {
    return CScrollBarShell::OnMouse(input);
}

void StateSlider::ShowBar() {
    for (const ArrowRef* ref : {&m_LeftArrow, &m_RightArrow}) {
        CHighlightBtnShell* arrow = ref->Get();
        if (!arrow)
            continue;
        // The arrows are controls of their own, so the owner has to be given them separately from
        // the bar.
        if (m_Owner)
            m_Owner->AddControl(arrow, true);
        arrow->Show();
    }
    if (m_StateText) {
        if (m_Owner)
            m_Owner->RestartAnimation(m_StateText, 0);
        m_StateText->Show();
    }
    CPlayerScrollBarShell::ShowBar();
}

void StateSlider::HideBar() {
    for (const ArrowRef* ref : {&m_LeftArrow, &m_RightArrow}) {
        if (CHighlightBtnShell* arrow = ref->Get()) {
            // The arrows are switched off but stay with the owner, unlike the bar's own pieces,
            // which HideBar takes out of the animations.
            arrow->Disable();
            arrow->Hide();
        }
    }
    if (m_StateText)
        m_StateText->Hide();
    CPlayerScrollBarShell::HideBar();
}

void StateSlider::SetStateText(const char* text) {
    if (m_StateText)
        m_StateText->SetText(text);
}

void StateSlider::SetStateTextId(unsigned textId) {
    // The cast selects the SetText that takes a text id rather than a string.
    if (m_StateText)
        m_StateText->SetText(static_cast<DWORD>(textId));
}
