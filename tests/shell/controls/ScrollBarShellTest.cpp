// Scroll bars, sliders and state sliders driven through their screen's routing: the geometry of
// the pieces and the thumb, the position a point stands for, the commands a press, a drag and a
// release send, hiding and showing by position, value ranges and their labels, the steps of a
// state slider, and bars too short for their pieces.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "interfaces/AnimatedButton.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RecordingScreen.h"
#include "shell/controls/ScrollBarShell.h"

namespace controltest {
namespace {

// A list's text rectangle: its bar stands right of it, 21 x 200 at scale 1.
const CRect kScrollBarShellListRect(100, 100, 400, 300);
// The bar begins where the list's rectangle ends, at x 400, and shares its top. Expected points
// and rectangles below are built from these two, so they move together if the list does.
constexpr int kBarLeft = 400;
constexpr int kBarTop = 100;
// The vertical thumb's top for position 0 (the up arrow's 21 pixels and 2 more).
constexpr int kThumbTopAtStart = kBarTop + 21 + 2;

// Tells whether the animator knows the piece, which IsShown alone does not say. A hidden bar takes
// its thumb and track out of the animator altogether.
bool ScrollBarShellIsRegistered(const Animate* piece) { return animator::MainAnimator()->IsRegistered(piece); }

class ScrollBarTest : public ScreenFixture {
protected:
    // The page is both the screen and the receiver of the commands, so what the bar sends shows up
    // in page->States. No AddControl call is needed, and the page owns the bar once it has joined.
    CScrollBarShell* AddListBar(float xScale = 1.0f, float yScale = 1.0f, CRect rect = kScrollBarShellListRect) {
        auto* bar = new CScrollBarShell(page, page, rect, ScrollBarStyle_VerticalRight, 1052, nullptr, 0, xScale,
                                        yScale);
        bar->SetScrollPosition(0.0f); // joins the screen, shown
        return bar;
    }
    // The siblings array is passed by address and may still be filled after the bar is built, as
    // GrabbingOneSliderPutsOutTheOthers does. Without one the bar stands alone.
    CScrollBarShell* AddHorizontalBar(CRect rect, CScrollBarShell** siblings = nullptr, int siblingCount = 0) {
        auto* bar = new CScrollBarShell(page, page, rect, ScrollBarStyle_Horizontal, 2057, siblings, siblingCount,
                                        1.0f, 1.0f);
        bar->SetScrollPosition(0.0f);
        return bar;
    }
    static CRect Thumb(CScrollBarShell* bar) { return CRect(bar->GetThumbRect()); }
    // The press, moves and release of a drag, the moves with the left button held.
    void Drag(POINT from, const std::vector<POINT>& moves, bool releaseWithButtonUp = true) {
        MouseAt(WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        for (POINT p : moves)
            MouseAt(WM_MOUSEMOVE, p.x, p.y, MK_LBUTTON);
        // Passing false leaves the drag open for a test that ends it some other way. The release
        // comes at the last move, or at the press point if there were none, so it adds no movement
        // of its own.
        if (releaseWithButtonUp) {
            POINT last = moves.empty() ? from : moves.back();
            MouseAt(WM_LBUTTONUP, last.x, last.y, 0);
        }
    }
};

// The track length is what the thumb can travel: 200 less two arrows of 21, the thumb's 25 and 6
// for gaps, which leaves 127. The thumb starts at y 123 and its top can reach 250.
TEST_F(ScrollBarTest, ListBarStandsRightOfTheListWithItsPieces) {
    CScrollBarShell* bar = AddListBar();
    EXPECT_EQ(CRect(bar->GetRect()), CRect(kBarLeft, kBarTop, kBarLeft + 21, kBarTop + 200));
    EXPECT_EQ(bar->GetLayer(), 2u);
    EXPECT_EQ(bar->GetClickSound(), InterfaceSound_ListClick);
    EXPECT_EQ(bar->GetTrackLength(), 200 - 42 - 25 - 6);
    auto at = [](Animate* piece) {
        return CPoint(static_cast<int>(piece->CPos().x), static_cast<int>(piece->CPos().y));
    };
    EXPECT_EQ(at(bar->GetUpArrow()), CPoint(kBarLeft, kBarTop + 2));
    EXPECT_EQ(at(bar->GetDownArrow()), CPoint(kBarLeft, kBarTop + 200 - 21 - 4));
    EXPECT_EQ(at(bar->GetTrackPicture()), CPoint(kBarLeft + 1, kBarTop + 21));
    EXPECT_EQ(at(bar->GetThumb()), CPoint(kBarLeft + 2, kThumbTopAtStart));
    // The casts give the four pieces one common type, which the braced list needs because they are
    // not declared as the same class.
    for (const Animate* piece : {static_cast<const Animate*>(bar->GetUpArrow()),
                                 static_cast<const Animate*>(bar->GetDownArrow()),
                                 static_cast<const Animate*>(bar->GetThumb()),
                                 static_cast<const Animate*>(bar->GetTrackPicture())}) {
        EXPECT_TRUE(ScrollBarShellIsRegistered(piece));
        EXPECT_TRUE(piece->IsShown());
        EXPECT_EQ(piece->GetSortOrder(), 35);
    }
    EXPECT_EQ(animator::FindButton(ScrollCmd_Up)->Animation, bar->GetUpArrow());
}

// The position is clamped above 1 but kept when negative, since a negative one means that there is
// no position. NaN ends up as -1 too, which also makes it comparable: NaN itself would not equal
// anything.
TEST_F(ScrollBarTest, ThumbFollowsThePositionRoundedToThePixel) {
    struct ThumbCase {
        float Position;
        int Top;           // 0 when there is no thumb
        float StoredAfter;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<ThumbCase> cases = {
        {0.0f, kThumbTopAtStart, 0.0f},
        {0.25f, kThumbTopAtStart + 32, 0.25f}, // 127 x 0.25 = 31.75 rounds to 32
        {0.5f, kThumbTopAtStart + 64, 0.5f},   // 21 + 64 + 2 = 87 below the bar's top
        {1.0f, kThumbTopAtStart + 127, 1.0f},
        {1.5f, kThumbTopAtStart + 127, 1.0f},  // held at the end of the track
        {inf, kThumbTopAtStart + 127, 1.0f},
        {-1.0f, 0, -1.0f},
        {nan, 0, -1.0f},
    };
    CScrollBarShell* bar = AddListBar();
    for (const ThumbCase& c : cases) {
        SCOPED_TRACE(c.Position);
        bar->MoveThumb(c.Position, 0, CPoint(0, 0));
        EXPECT_EQ(bar->GetScrollPosition(), c.StoredAfter);
        // Top 0 marks the cases without a thumb. Their hit rectangle must be empty, and there is
        // no place to compare, so the rest is skipped.
        if (c.Top == 0) {
            EXPECT_TRUE(Thumb(bar).IsRectEmpty());
            continue;
        }
        EXPECT_EQ(Thumb(bar), CRect(kBarLeft + 2, c.Top, kBarLeft + 2 + 17, c.Top + 25));
        // The rectangle used for hits and the place where the picture comes to rest are separate
        // values. Both are checked so that the thumb is grabbed where it is seen.
        EXPECT_EQ(bar->GetThumb()->GetFinalY(), c.Top);
    }
}

// Each size is scaled and cut to whole pixels before the sums are made: at y scale 0.5 an arrow is
// 10 and the thumb 12, so the track is 200 - 20 - 12 - 6 = 162. The thumb's left inset of 2 scales
// with x, to 3 and 1 in the later cases, while the 2 pixels below the arrow stay as they are.
TEST_F(ScrollBarTest, PieceSizesScaleAndTruncate) {
    struct ScaleCase {
        float X, Y;
        int Width;       // the bar's: 21 x y scale
        int TrackLength; // 200 - 2 arrow heights - thumb height - 6
        CRect ThumbAtHalf;
    };
    const std::vector<ScaleCase> cases = {
        {1.0f, 1.0f, 21, 127, CRect(402, 187, 419, 212)},
        // Arrows 31 x 10, thumb 25 x 12: offset (int)(81 + 0.5) + 10.
        {1.5f, 0.5f, 10, 162, CRect(403, 193, 428, 205)},
        // Arrows 15 x 26, thumb 12 x 31: offset (int)(55.5 + 0.5) + 26.
        {0.75f, 1.25f, 26, 111, CRect(401, 184, 413, 215)},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + " x " + std::to_string(c.Y));
        CScrollBarShell* bar = AddListBar(c.X, c.Y);
        EXPECT_EQ(CRect(bar->GetRect()).Width(), c.Width);
        EXPECT_EQ(bar->GetTrackLength(), c.TrackLength);
        bar->SetScrollPosition(0.5f);
        EXPECT_EQ(Thumb(bar), c.ThumbAtHalf);
        // The next case puts its bar in the same place, so this one has to go first.
        page->RemoveControl(bar, true);
    }
}

// Writing the position as 64/127 puts the thumb exactly 64 pixels down its track, at 100 + 21 + 64
// + 2 = 187. The page just notes the commands and does not scroll, so the thumb is still there for
// every case.
TEST_F(ScrollBarTest, PressesAboveAndBelowTheThumbSendOneCommandEach) {
    CScrollBarShell* bar = AddListBar();
    bar->SetScrollPosition(64.0f / 127.0f); // thumb from 187 to 212
    struct PressCase {
        const char* Name;
        POINT Point;
        int Command;
    };
    // The thumb begins 2 pixels inside the bar, so x 400 is beside it even at its own height.
    // There the thumb's top decides: y 187 still counts as above, and 188 as below.
    const std::vector<PressCase> cases = {
        {"on the up arrow", {410, 105}, ScrollCmd_Up},
        {"on the track above the thumb", {410, 150}, ScrollCmd_Up},
        {"beside the thumb at its very position", {kBarLeft, 187}, ScrollCmd_Up},
        {"beside the thumb just below its position", {kBarLeft, 188}, ScrollCmd_Down},
        {"on the track below the thumb", {410, 250}, ScrollCmd_Down},
        {"on the down arrow", {410, 290}, ScrollCmd_Down},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.Name);
        page->States.clear();
        Sounds().ClearRequests();
        EXPECT_TRUE(MouseAt(WM_LBUTTONDOWN, c.Point.x, c.Point.y, MK_LBUTTON));
        MouseAt(WM_LBUTTONUP, c.Point.x, c.Point.y, 0);
        // Comparing the whole vector also proves that the release sent nothing more.
        EXPECT_EQ(page->States, std::vector<int>{c.Command});
        EXPECT_EQ(Played(), std::vector<int>{InterfaceSound_ListClick});
        EXPECT_FALSE(bar->IsDragging());
    }
    // A double click is one more press.
    page->States.clear();
    MouseAt(WM_LBUTTONDBLCLK, 410, 290, MK_LBUTTON);
    EXPECT_EQ(page->States, std::vector<int>{ScrollCmd_Down});
}

// The grab offset is kept for the whole drag. Grabbed at 190, 3 pixels below the thumb's top, a
// move to 200 puts the top at 197, which is 74 pixels from the start at 123 and gives 74/127.
TEST_F(ScrollBarTest, DragReportsEachMoveAndClampsAtTheEnds) {
    CScrollBarShell* bar = AddListBar();
    bar->SetScrollPosition(64.0f / 127.0f);
    MouseAt(WM_LBUTTONDOWN, 410, 190, MK_LBUTTON); // grabbed 3 pixels below the thumb's top
    EXPECT_TRUE(bar->IsDragging());
    EXPECT_EQ(bar->GetThumb()->GetButtonState(), ButtonState_Down);
    EXPECT_EQ(page->States, std::vector<int>{ScrollCmd_ThumbPressed});

    MouseAt(WM_MOUSEMOVE, 410, 200, MK_LBUTTON);
    EXPECT_FLOAT_EQ(bar->GetScrollPosition(), 74.0f / 127.0f);
    EXPECT_EQ(Thumb(bar).top, 197);
    MouseAt(WM_MOUSEMOVE, 700, 580, MK_LBUTTON); // far outside the bar: the drag goes on
    EXPECT_EQ(bar->GetScrollPosition(), 1.0f);
    // Far above the bar the position stops at 0 and does not turn negative, which matters because
    // a negative position would hide the bar.
    MouseAt(WM_MOUSEMOVE, 410, 5, MK_LBUTTON);
    EXPECT_EQ(bar->GetScrollPosition(), 0.0f);
    EXPECT_EQ(Thumb(bar).top, kThumbTopAtStart);
    MouseAt(WM_LBUTTONUP, 410, 5, 0);
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(bar->GetThumb()->GetButtonState(), ButtonState_Up);
    // Three moves give three reports, including those clamped at an end. The release comes at the
    // point of the last move and adds no fourth.
    EXPECT_EQ(page->States, (std::vector<int>{ScrollCmd_ThumbPressed, ScrollCmd_ThumbMoved, ScrollCmd_ThumbMoved,
                                              ScrollCmd_ThumbMoved, ScrollCmd_ThumbReleased}));
    EXPECT_TRUE(Played().empty()) << "drags are silent";
}

// The thumb starts at 123 and is grabbed at 125, so the last move to 180 puts its top at 178, 55
// pixels down the track. The move to 150 goes unreported, and the single report comes between the
// press and the release.
TEST_F(ScrollBarTest, ReportAtReleaseOnlySendsOneMoveAtTheRelease) {
    CScrollBarShell* bar = AddListBar();
    bar->SetReportAtReleaseOnly(true);
    Drag({410, 125}, {{410, 150}, {410, 180}});
    EXPECT_EQ(page->States,
              (std::vector<int>{ScrollCmd_ThumbPressed, ScrollCmd_ThumbMoved, ScrollCmd_ThumbReleased}));
    EXPECT_FLOAT_EQ(bar->GetScrollPosition(), 55.0f / 127.0f);
}

TEST_F(ScrollBarTest, MoveWithoutTheButtonEndsTheDrag) {
    CScrollBarShell* bar = AddListBar();
    // Presses and leaves the button down, so the next move finds a drag still open. That move
    // carries no button, as happens when the release was lost outside the window.
    Drag({410, 125}, {}, false);
    MouseAt(WM_MOUSEMOVE, 410, 150, 0);
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(page->States, (std::vector<int>{ScrollCmd_ThumbPressed, ScrollCmd_ThumbReleased}));
    EXPECT_EQ(bar->GetScrollPosition(), 0.0f) << "the move that ended the drag moved nothing";
}

// A negative position takes the bar off the screen and disables it, so the same press that would
// send a down command is not even taken by the root. Position 0 undoes both, and the thumb is back
// at its start.
TEST_F(ScrollBarTest, NegativePositionHidesTheBarAndZeroBringsItBack) {
    CScrollBarShell* bar = AddListBar();
    bar->SetScrollPosition(0.5f);
    bar->SetScrollPosition(-1.0f);
    EXPECT_FALSE(bar->IsControlShown());
    EXPECT_TRUE(bar->IsDisabled()) << "a hidden bar takes no input";
    EXPECT_FALSE(ScrollBarShellIsRegistered(bar->GetThumb()));
    EXPECT_FALSE(ScrollBarShellIsRegistered(bar->GetTrackPicture()));
    EXPECT_TRUE(Thumb(bar).IsRectEmpty());
    EXPECT_FALSE(MouseAt(WM_LBUTTONDOWN, 410, 290, MK_LBUTTON));
    EXPECT_TRUE(page->States.empty());

    bar->SetScrollPosition(0.0f);
    EXPECT_TRUE(bar->IsControlShown());
    EXPECT_FALSE(bar->IsDisabled());
    EXPECT_TRUE(ScrollBarShellIsRegistered(bar->GetThumb()));
    EXPECT_EQ(Thumb(bar).top, kThumbTopAtStart);
}

TEST_F(ScrollBarTest, WithoutAPositionPressesDoNothingButPutOutLitPieces) {
    CScrollBarShell* bar = AddListBar();
    // MoveThumb takes the position away but leaves the bar on screen, unlike SetScrollPosition
    // with -1. Presses therefore still reach the bar, which is what this test needs.
    bar->MoveThumb(-1.0f, 0, CPoint(0, 0));
    bar->SetPiecesButtonState(ButtonState_Down);
    MouseAt(WM_LBUTTONDOWN, 410, 150, MK_LBUTTON);
    // Presses where the thumb would stand at position 0. With no position there is nothing to
    // grab, so no drag may begin.
    MouseAt(WM_LBUTTONDOWN, 410, kThumbTopAtStart + 1, MK_LBUTTON);
    EXPECT_TRUE(page->States.empty());
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(bar->GetThumb()->GetButtonState(), ButtonState_Up);
    EXPECT_EQ(bar->GetUpArrow()->GetButtonState(), ButtonState_Up);
    EXPECT_EQ(bar->GetDownArrow()->GetButtonState(), ButtonState_Up);
}

TEST_F(ScrollBarTest, DisabledBarIgnoresTheMouse) {
    CScrollBarShell* bar = AddListBar();
    bar->Disable();
    MouseInput press = Mouse(WM_LBUTTONDOWN, 410, 290, MK_LBUTTON);
    // The press goes straight to the bar, past the root and the page, so the refusal checked here
    // is the bar's own and not the routing's.
    EXPECT_FALSE(bar->OnMouse(&press));
    EXPECT_TRUE(page->States.empty());
}

// The lit piece tells what a press there would do: on the track above the thumb the up arrow
// lights, below it the down arrow. The last case follows one that lit the down arrow, so it shows
// that leaving the bar puts a lit piece out.
TEST_F(ScrollBarTest, MovesLightThePieceUnderTheMouse) {
    CScrollBarShell* bar = AddListBar();
    bar->SetScrollPosition(0.5f); // thumb 187 to 212
    struct LightCase {
        POINT Point;
        ButtonState Up, Thumb, Down;
    };
    const std::vector<LightCase> cases = {
        {{410, 190}, ButtonState_Up, ButtonState_Down, ButtonState_Up},
        {{410, 150}, ButtonState_Down, ButtonState_Up, ButtonState_Up},
        {{410, 250}, ButtonState_Up, ButtonState_Up, ButtonState_Down},
        {{600, 250}, ButtonState_Up, ButtonState_Up, ButtonState_Up}, // outside: all out
    };
    for (const LightCase& c : cases) {
        MouseAt(WM_MOUSEMOVE, c.Point.x, c.Point.y, 0);
        EXPECT_EQ(bar->GetUpArrow()->GetButtonState(), c.Up);
        EXPECT_EQ(bar->GetThumb()->GetButtonState(), c.Thumb);
        EXPECT_EQ(bar->GetDownArrow()->GetButtonState(), c.Down);
    }
}

TEST_F(ScrollBarTest, ShortBarHasNoTrackAndNoDivisionByZero) {
    // 10 pixels high: the bar grows to the thumb's 25 (7 above and below) and has no track left.
    CScrollBarShell* bar = AddListBar(1.0f, 1.0f, CRect(100, 100, 400, 110));
    // The list is 10 high and the thumb 25; half the difference, cut to 7, is added at each end,
    // giving y 93 to 117. Two arrows and a thumb do not fit into that, so the track length is held
    // at 0 and not left negative.
    EXPECT_EQ(CRect(bar->GetRect()), CRect(kBarLeft, 93, kBarLeft + 21, 117));
    EXPECT_EQ(bar->GetTrackLength(), 0);
    // The heights lie above the bar, on its first row, inside it, on its last row and below it.
    // Dividing by a track of length 0 would give infinity or NaN at these points, which the finite
    // check would catch.
    for (int y : {80, 93, 100, 116, 200}) {
        const float position = bar->PositionFromPoint(410, y);
        EXPECT_TRUE(std::isfinite(position)) << y;
        const float clamped = bar->ClampedPositionFromPoint(410, y);
        EXPECT_TRUE(clamped >= 0.0f && clamped <= 1.0f) << y;
    }
    bar->SetScrollPosition(1.0f);
    EXPECT_EQ(Thumb(bar).top, 93 + 21 + 2) << "no track: the thumb stays at its start";
    // The thumb's top stays at 116, so y 95 is above it and the bar still sends its up command
    // without a track.
    MouseAt(WM_LBUTTONDOWN, 410, 95, MK_LBUTTON);
    EXPECT_EQ(page->States, std::vector<int>{ScrollCmd_Up});
}

TEST_F(ScrollBarTest, HorizontalBarTracksAlongItsWidth) {
    // 19 high: grown by 3 above and below to the thumb's 25.
    CScrollBarShell* bar = AddHorizontalBar(CRect(100, 400, 300, 419));
    EXPECT_EQ(CRect(bar->GetRect()), CRect(100, 397, 300, 422));
    // A horizontal bar has no arrows, so the thumb's length of 27 is all that comes off the 200.
    // That leaves 173 pixels of travel.
    EXPECT_EQ(bar->GetTrackLength(), 200 - 27);
    EXPECT_EQ(bar->GetUpArrow(), nullptr);
    bar->SetScrollPosition(0.5f);
    EXPECT_EQ(Thumb(bar), CRect(187, 398, 214, 417)); // (int)(86.5 + 0.5) = 87
    // PositionFromPoint reads x alone for a horizontal bar: y 0 is far above it and makes no
    // difference. 187 is 87 pixels from the bar's left edge, the thumb's place at one half.
    EXPECT_FLOAT_EQ(bar->PositionFromPoint(187, 0), 87.0f / 173.0f);

    // A press beside the thumb does nothing; the thumb drags along x.
    EXPECT_TRUE(MouseAt(WM_LBUTTONDOWN, 120, 405, MK_LBUTTON));
    EXPECT_TRUE(page->States.empty());
    // Grabbed 3 pixels inside the thumb and pulled to the bar's left edge, the thumb would begin
    // at 97, so the position is held at 0.
    Drag({190, 405}, {{100, 405}});
    EXPECT_EQ(bar->GetScrollPosition(), 0.0f);
    EXPECT_EQ(page->States,
              (std::vector<int>{ScrollCmd_ThumbPressed, ScrollCmd_ThumbMoved, ScrollCmd_ThumbReleased}));
}

// A slider's 4-pixel track runs through its knob's middle, where the screens lay it out and after
// the bar is moved, at scale 1 and at a screen size that scales it.
TEST_F(ScrollBarTest, SliderTrackRunsThroughTheKnobsMiddle) {
    struct Case {
        float scale;
        CRect rect;
    };
    for (const Case& c : {Case{1.0f, CRect(572, 245, 887, 248)}, Case{1.25f, CRect(715, 306, 1108, 310)}}) {
        SCOPED_TRACE(c.scale);
        auto* bar = new CScrollBarShell(page, page, c.rect, ScrollBarStyle_Horizontal, 2130, nullptr, 0, c.scale,
                                        c.scale);
        bar->SetScrollPosition(0.5f);
        // The track picture is 4 pixels high before scaling.
        auto middleOf = [&c](Animate* track) { return track->CPos().y + 4.0f * c.scale / 2.0f; };
        // The knob's middle is taken as a float, so an odd height keeps its half pixel. The
        // tolerance of one pixel leaves room for scaled sizes being cut to whole pixels.
        const float knob = (Thumb(bar).top + Thumb(bar).bottom) / 2.0f;
        EXPECT_NEAR(middleOf(bar->GetTrackPicture()), knob, 1.0f);
        // Moves the bar 40 pixels down. Comparing the track with the thumb again would also pass
        // if neither had moved, so the last check asks that the track's middle went down by more
        // than 30.
        bar->MoveAnim(c.rect.left, c.rect.top + 40, 0, 0, CPoint(c.rect.left, c.rect.top + 40), {});
        EXPECT_NEAR(middleOf(bar->GetTrackPicture()), (Thumb(bar).top + Thumb(bar).bottom) / 2.0f, 1.0f);
        EXPECT_GT(middleOf(bar->GetTrackPicture()), knob + 30.0f) << "the track moved with the bar";
        page->RemoveControl(bar, true);
    }
}

TEST_F(ScrollBarTest, ShortHorizontalBarHasNoTrack) {
    // 10 pixels wide is less than the thumb's 27, so nothing is left to travel. The thumb starts
    // at the bar's left edge, and the press at 104 does grab it, but neither direction of the drag
    // can change the position.
    CScrollBarShell* bar = AddHorizontalBar(CRect(100, 400, 110, 425));
    EXPECT_EQ(bar->GetTrackLength(), 0);
    Drag({104, 405}, {{300, 405}, {0, 405}});
    EXPECT_EQ(bar->GetScrollPosition(), 0.0f);
    EXPECT_TRUE(std::isfinite(bar->PositionFromPoint(300, 0)));
}

TEST_F(ScrollBarTest, GrabbingOneSliderPutsOutTheOthers) {
    // The entries must start as null: the first bar is built and shown before either is filled in.
    // Both bars hold this array's address and so find each other once the two assignments are
    // done.
    CScrollBarShell* bars[2] = {};
    bars[0] = AddHorizontalBar(CRect(100, 400, 300, 425), bars, 2);
    bars[1] = AddHorizontalBar(CRect(100, 450, 300, 475), bars, 2);
    // Lights the second bar by hand. Grabbing the first must put it out, although the mouse was
    // not over the second at all.
    bars[1]->SetPiecesButtonState(ButtonState_Down);
    MouseAt(WM_LBUTTONDOWN, 105, 405, MK_LBUTTON);
    EXPECT_EQ(bars[0]->GetThumb()->GetButtonState(), ButtonState_Down);
    EXPECT_EQ(bars[1]->GetThumb()->GetButtonState(), ButtonState_Up);
    MouseAt(WM_LBUTTONUP, 105, 405, 0);

    bars[0]->SetPiecesButtonState(ButtonState_Down);
    // The same rule holds for merely moving over a thumb: the second lights up and the first, lit
    // just above, goes out.
    MouseAt(WM_MOUSEMOVE, 105, 455, 0); // over the second bar's thumb
    EXPECT_EQ(bars[1]->GetThumb()->GetButtonState(), ButtonState_Down);
    EXPECT_EQ(bars[0]->GetThumb()->GetButtonState(), ButtonState_Up);
}

// The bar keeps its size of 21 x 200, and its pieces keep their offsets from the new corner: the
// up arrow 2 down, the thumb 2 in and 23 down. The final press at y 340 is below the old bar, so
// it counts just if the hit rectangles moved too.
TEST_F(ScrollBarTest, BarMovedWithItsListIsHitWhereItIsDrawn) {
    CScrollBarShell* bar = AddListBar();
    // The list moves to (200, 150) and takes its bar to its right edge, 300 further.
    bar->MoveAnim(200 + 300, 150, 0, 0, CPoint(0, 0), boost::function<void()>());
    EXPECT_EQ(CRect(bar->GetRect()), CRect(500, 150, 521, 350));
    EXPECT_EQ(bar->GetUpArrow()->GetFinalX(), 500);
    EXPECT_EQ(bar->GetUpArrow()->GetFinalY(), 152);
    EXPECT_EQ(bar->GetDownArrow()->GetFinalY(), 150 + 200 - 21 - 4);
    EXPECT_EQ(Thumb(bar), CRect(502, 173, 519, 198));
    EXPECT_EQ(bar->GetThumb()->GetFinalX(), 502);
    MouseAt(WM_LBUTTONDOWN, 510, 340, MK_LBUTTON);
    EXPECT_EQ(page->States, std::vector<int>{ScrollCmd_Down});
}

TEST_F(ScrollBarTest, InsetFlagPullsAListBarIntoItsList) {
    CScrollBarShell* bar = AddListBar();
    // The flag takes effect when the bar is placed, so each change of it is followed by PlaceBar.
    // Set, it moves the left edge from 400 to 358; cleared, it puts the bar back at the list's
    // edge.
    bar->SetInsetFlag(true);
    bar->PlaceBar(kScrollBarShellListRect);
    EXPECT_EQ(CRect(bar->GetRect()).left, kScrollBarShellListRect.right - 42); // (int)(17 x -2.5)
    bar->SetInsetFlag(false);
    bar->PlaceBar(kScrollBarShellListRect);
    EXPECT_EQ(CRect(bar->GetRect()).left, kScrollBarShellListRect.right);
}

TEST_F(ScrollBarTest, PositionChangesAreTakenOnce) {
    CScrollBarShell* bar = AddListBar();
    // Starts at a value that no bar reports here, so that the first check shows the call wrote to
    // it. The first change is the SetScrollPosition in AddListBar; taking it clears the mark until
    // the next one.
    float position = -2.0f;
    EXPECT_TRUE(bar->TakePositionChange(position));
    EXPECT_EQ(position, 0.0f);
    EXPECT_FALSE(bar->TakePositionChange(position));
    bar->SetScrollPosition(0.75f);
    EXPECT_TRUE(bar->TakePositionChange(position));
    EXPECT_EQ(position, 0.75f);
}

// The bar goes in the middle of a drag. The thumb's pointer is used afterwards to ask the animator
// whether it is still live, and the later move with the button held must find nobody left to
// report to.
TEST_F(ScrollBarTest, RemovedBarTakesItsPiecesOutOfTheAnimator) {
    CScrollBarShell* bar = AddListBar();
    const Animate* thumb = bar->GetThumb();
    MouseAt(WM_LBUTTONDOWN, 410, kThumbTopAtStart + 1, MK_LBUTTON);
    ASSERT_TRUE(bar->IsDragging());
    page->RemoveControl(bar, true);
    EXPECT_FALSE(animator::IsLive(thumb));
    MouseAt(WM_MOUSEMOVE, 410, 200, MK_LBUTTON);
    EXPECT_EQ(page->States, std::vector<int>{ScrollCmd_ThumbPressed});
}

// --- Sliders ----------------------------------------------------------------------------------

const CRect kSliderRect(300, 400, 500, 425);

class SliderTest : public ScreenFixture {
protected:
    // With a range in use, SetScrollPosition takes a value and not a position, so the slider is
    // started at its minimum, which is position 0. Without one it takes the position directly.
    CPlayerScrollBarShell* AddSlider(bool showValue, float minimum, float maximum, bool useRange) {
        auto* slider = new CPlayerScrollBarShell(page, page, kSliderRect, 7u, nullptr, 0, 1.0f, 1.0f, showValue,
                                                 minimum, maximum, useRange);
        slider->SetScrollPosition(useRange ? minimum : 0.0f);
        return slider;
    }
    // The slider has its own GetScrollPosition, which answers with the value. The qualified call
    // gets the plain position from 0 to 1 that the thumb stands at.
    static float Position(CScrollBarShell* bar) { return bar->CScrollBarShell::GetScrollPosition(); }
    static std::string Label(AnimatedText* label) { return label->GetTextInfo()->Text(); }
};

// The position is (given - minimum) / (maximum - minimum), held between 0 and 1: 15 in 10 to 30 is
// 5/20 = 0.25. The formula also serves a reversed range, where 25 in 100 to 0 is -75/-100 = 0.75.
// An empty range would divide by zero and gives position 0 and its minimum instead.
TEST_F(SliderTest, ValuesAndPositions) {
    struct ValueCase {
        const char* Name;
        float Minimum, Maximum;
        bool UseRange, Round;
        float Given;
        float Position;
        float Value;
    };
    const std::vector<ValueCase> cases = {
        {"beyond the maximum", 0, 200, true, false, 250, 1.0f, 200.0f},
        {"below the minimum", 0, 200, true, false, -5, 0.0f, 0.0f},
        {"inside", 0, 200, true, false, 50, 0.25f, 50.0f},
        {"offset range", 10, 30, true, false, 15, 0.25f, 15.0f},
        {"empty range", 10, 10, true, false, 12, 0.0f, 10.0f},
        {"reversed range", 100, 0, true, false, 25, 0.75f, 25.0f},
        {"rounded to a whole number", 0, 10, true, true, 3.3f, 0.33f, 3.0f},
        {"rounded half up", 0, 8, true, true, 4.5f, 0.5625f, 5.0f},
        {"without a range the position itself", 0, 100, false, false, 0.4f, 0.4f, 0.4f},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CPlayerScrollBarShell* slider = AddSlider(false, c.Minimum, c.Maximum, c.UseRange);
        // Rounding changes the value read back and not the position: 3.3 of 10 stays at 0.33 while
        // the value is 3. The thumb therefore does not jump to whole numbers.
        slider->SetRoundToWholeNumbers(c.Round);
        slider->SetScrollPosition(c.Given);
        EXPECT_FLOAT_EQ(Position(slider), c.Position);
        EXPECT_FLOAT_EQ(slider->GetScrollPosition(), c.Value);
        page->RemoveControl(slider, true);
    }
}

// The clamped value has to reach all three places: what the slider answers, the thumb at the end
// of its track, and the label's text.
TEST_F(SliderTest, ThumbAtTheEndForAValueBeyondTheRange) {
    CPlayerScrollBarShell* slider = AddSlider(true, 0, 200, true);
    slider->SetScrollPosition(250.0f);
    EXPECT_EQ(slider->GetScrollPosition(), 200.0f);
    // A 200 x 25 rectangle: the track is 200 - 27 long.
    EXPECT_EQ(CRect(slider->GetThumbRect()).left, kSliderRect.left + 173);
    EXPECT_EQ(Label(slider->GetValueLabel()), "200.000");
}

// Without using the range the slider's own value is the position 0.25, but the label still shows 0
// + 0.25 x 10 = 2.5. MoveThumb is called again after the rounding is switched on because the
// label's text is made when the thumb is placed.
TEST_F(SliderTest, ValueLabelShowsTheRangeEvenWithoutUsingIt) {
    CPlayerScrollBarShell* slider = AddSlider(true, 0, 10, false);
    slider->SetScrollPosition(0.25f);
    EXPECT_EQ(Label(slider->GetValueLabel()), "2.500");
    slider->SetRoundToWholeNumbers(true);
    slider->MoveThumb(0.25f, 0, CPoint(0, 0));
    EXPECT_EQ(Label(slider->GetValueLabel()), "3.000");

    CPlayerScrollBarShell* quiet = AddSlider(false, 0, 10, false);
    quiet->SetScrollPosition(0.5f);
    EXPECT_EQ(Label(quiet->GetValueLabel()), "");
}

TEST_F(SliderTest, DraggingReportsTheValue) {
    // The maximum equals the track length of 173, so one pixel of drag is one unit of value and
    // 100 pixels read as 100.
    CPlayerScrollBarShell* slider = AddSlider(true, 0, 173, true);
    MouseAt(WM_LBUTTONDOWN, kSliderRect.left + 2, 410, MK_LBUTTON); // grabbed 2 pixels in
    MouseAt(WM_MOUSEMOVE, kSliderRect.left + 2 + 100, 410, MK_LBUTTON);
    EXPECT_FLOAT_EQ(slider->GetScrollPosition(), 100.0f);
    MouseAt(WM_LBUTTONUP, kSliderRect.left + 102, 410, 0);
    EXPECT_EQ(page->States,
              (std::vector<int>{ScrollCmd_ThumbPressed, ScrollCmd_ThumbMoved, ScrollCmd_ThumbReleased}));
}

TEST_F(SliderTest, LabelsStandBesideTheBarAndHideWithIt) {
    CPlayerScrollBarShell* slider = AddSlider(true, 0, 1, true);
    const CRect name = slider->GetNameLabel()->GetTextInfo()->GetRect();
    const CRect value = slider->GetValueLabel()->GetTextInfo()->GetRect();
    // Each label has the bar's own rectangle moved sideways by 205 pixels, the name to the left
    // and the value to the right, with the same width and height.
    EXPECT_EQ(name, CRect(kSliderRect.left - 205, kSliderRect.top, kSliderRect.right - 205, kSliderRect.bottom));
    EXPECT_EQ(value, CRect(kSliderRect.left + 205, kSliderRect.top, kSliderRect.right + 205, kSliderRect.bottom));
    EXPECT_EQ(slider->GetNameLabel()->GetTextInfo()->GetPointSize(), 10);
    EXPECT_EQ(slider->GetNameLabel()->GetSortOrder(), 33);
    EXPECT_TRUE(slider->GetNameLabel()->IsShown());
    EXPECT_TRUE(ScrollBarShellIsRegistered(slider->GetValueLabel()));

    // A value slider hides with its screen's controls (a negative value is just below its range).
    page->HideControl(slider);
    EXPECT_FALSE(slider->GetNameLabel()->IsShown());
    EXPECT_FALSE(slider->GetValueLabel()->IsShown());
    EXPECT_TRUE(slider->IsDisabled());
    page->ShowControl(slider);
    EXPECT_TRUE(slider->GetNameLabel()->IsShown());
    EXPECT_FALSE(slider->IsDisabled());

    // This slider is given its name as text and not as a number, and gets the smaller point size
    // of 8. It was not given a position and so has not joined the page, which is why the test
    // deletes it itself.
    auto* named = new CPlayerScrollBarShell(page, page, kSliderRect, "Power", nullptr, 0, 1.0f, 1.0f, false, 0, 1,
                                            false);
    EXPECT_EQ(Label(named->GetNameLabel()), "Power");
    EXPECT_EQ(named->GetNameLabel()->GetTextInfo()->GetPointSize(), 8);
    delete named;
}

// --- State sliders ----------------------------------------------------------------------------

class StateSliderTest : public SliderTest {
protected:
    // Position 0 is the first state; setting it also brings the slider and its two arrows onto the
    // page, so the clicks below have something to hit.
    StateSlider* AddStates(int count) {
        auto* slider = new StateSlider(page, page, kSliderRect, 7u, count, nullptr, 0, 1.0f, 1.0f);
        slider->SetScrollPosition(0.0f);
        return slider;
    }
    // The arrows: the left one 15 pixels left of the bar, the right one 2 pixels right of it.
    void ClickLeft() { Click(kSliderRect.left - 10, kSliderRect.top + 5); }
    void ClickRight() { Click(kSliderRect.right + 5, kSliderRect.top + 5); }
};

// State k of 4 stands at k / 3, so the positions are 0, 1/3, 2/3 and 1. The comparison is exact on
// purpose: a slider that kept adding 1/3 to a float could drift, while one that finds its state's
// number and divides anew lands on the same float in each round.
TEST_F(StateSliderTest, ArrowsStepThroughTheStatesAndWrap) {
    StateSlider* slider = AddStates(4);
    ASSERT_NE(slider->GetLeftArrow(), nullptr);
    EXPECT_EQ(slider->GetLeftArrow()->GetParent(), page);
    EXPECT_EQ(slider->GetRightArrow()->GetCommandTarget(), slider);

    // Round three times: every step lands exactly on k / 3.
    for (int step = 1; step <= 12; ++step) {
        ClickRight();
        EXPECT_EQ(Position(slider), static_cast<float>(step % 4) / 3.0f) << step;
    }
    // Each step is reported like a press on the thumb, once per click, and the slider takes the
    // focus, not the arrow that was hit.
    EXPECT_EQ(page->Count(ScrollCmd_ThumbPressed), 12);
    EXPECT_EQ(page->GetFocusChild(), slider);

    ClickLeft();
    EXPECT_EQ(Position(slider), 1.0f) << "left of the first state is the last";
    ClickRight();
    EXPECT_EQ(Position(slider), 0.0f) << "right of the last state is the first";
    ClickLeft();
    ClickLeft();
    EXPECT_EQ(Position(slider), 2.0f / 3.0f);
}

TEST_F(StateSliderTest, FewerThanTwoStatesNeverDivideByZero) {
    // The step is 1 / (count - 1), so a count of 1 would divide by zero, and 0 or less makes no
    // sense as a number of states. The slider stays at 0 but still reports both clicks.
    for (int count : {1, 0, -3}) {
        SCOPED_TRACE(count);
        page->States.clear();
        StateSlider* slider = AddStates(count);
        ClickRight();
        ClickLeft();
        EXPECT_EQ(Position(slider), 0.0f);
        EXPECT_EQ(page->Count(ScrollCmd_ThumbPressed), 2);
        page->RemoveControl(slider, true);
    }
}

TEST_F(StateSliderTest, ShowsOnlyLabelsArrowsAndStateText) {
    StateSlider* slider = AddStates(3);
    slider->SetStateText("Medium");
    EXPECT_EQ(Label(slider->GetStateText()), "Medium");
    EXPECT_EQ(slider->GetStateText()->GetTextInfo()->GetPointSize(), 14);
    EXPECT_TRUE(slider->GetStateText()->IsShown());
    // The thumb and the track are checked after one frame has run, since the slider keeps them out
    // of sight while it is processed. The labels stay.
    page->ProcessChild(slider); // one frame
    EXPECT_FALSE(slider->GetThumb()->IsShown());
    EXPECT_FALSE(slider->GetTrackPicture()->IsShown());
    EXPECT_TRUE(slider->GetNameLabel()->IsShown());
    EXPECT_EQ(slider->GetNameLabel()->GetTextInfo()->GetRect().left, kSliderRect.left - 220);

    slider->SetScrollPosition(-1.0f);
    EXPECT_FALSE(slider->GetStateText()->IsShown());
    EXPECT_FALSE(slider->GetLeftArrow()->IsShown());
    // The arrows are controls of their own on the page, so hiding the slider must also disable
    // them; otherwise a click would still reach an arrow that nobody sees.
    EXPECT_TRUE(slider->GetRightArrow()->IsDisabled());
    ClickRight();
    EXPECT_TRUE(page->States.empty()) << "hidden arrows take no clicks";
    slider->SetScrollPosition(0.0f);
    EXPECT_TRUE(slider->GetLeftArrow()->IsShown());
    EXPECT_FALSE(slider->GetLeftArrow()->IsDisabled());
}

TEST_F(StateSliderTest, RemovingTheSliderTakesItsArrowsAlong) {
    StateSlider* slider = AddStates(4);
    // The three children are the slider and its two arrows. An ASSERT, because the count of 0
    // afterwards says something just if the arrows had joined the page.
    ASSERT_EQ(page->GetChildCount(), 3);
    page->RemoveControl(slider, true);
    EXPECT_EQ(page->GetChildCount(), 0);
    ClickRight(); // nothing left there to point at the deleted slider
    EXPECT_TRUE(page->States.empty());
}

TEST_F(StateSliderTest, ScreenTornDownWithItsSlider) {
    AddStates(4);
    ClickRight();
    // Here the page destroys the arrows itself, so the slider, going after them, must already know
    // that they are gone and not delete them again.
    root->RemoveChild(page); // the arrows go first, then the slider, each deleted once
    page = nullptr;
    EXPECT_EQ(root->GetChildCount(), 1); // the fixture's own screen
}

TEST_F(StateSliderTest, SliderNeverShownDeletesItsArrows) {
    auto* slider = new StateSlider(page, page, kSliderRect, 7u, 4, nullptr, 0, 1.0f, 1.0f);
    // Neither the slider nor its arrows join the page until a position is set. The page would not
    // delete them in this state, so the arrows belong to the slider.
    EXPECT_EQ(page->GetChildCount(), 0);
    delete slider; // the leak check sees the arrows go
}

} // namespace
} // namespace controltest
