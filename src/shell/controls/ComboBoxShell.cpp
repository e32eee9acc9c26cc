/*
 * Runs a list box that shows one line while closed and drops open on demand, keeping a drop
 * button, a frame picture and an optional decoration in step with it. The record in m_Info holds
 * the closed and the open rectangle and the expanded flag that the methods test. Opening and
 * closing go through SetExpanded, whether a press (SelectAtPoint), a command (Process), a lost
 * focus, disabling or hiding is the cause. SetExpanded changes the flag before it updates the
 * scroll bar and the hit area, because both must match the new state.
 */
#include "shell/controls/ComboBoxShell.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedButton.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/Image.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ScrollBarShell.h"

namespace {

constexpr int kComboListTrack = 1052;
constexpr DWORD kDecorationPicture = 1012;
constexpr SortOrder kPictureOrder = SortOrder_Default;
constexpr float kBoxInset = 7.0f;

// The open list stops 10 pixels short of the open rectangle's right edge, leaving room for the
// frame's border. A missing record becomes an empty one, so the combo never works on null.
ComboBoxInfo* PrepareInfo(ComboBoxInfo* info) {
    if (!info)
        info = new ComboBoxInfo("", CRect(0, 0, 0, 0), CRect(0, 0, 0, 0), 12, 0, 0xFFFFFF, 0x0A0ADC);
    // The 10 pixels come off the record itself, so a record passed through here twice would lose
    // 20.
    CRect open = info->GetExpandedRect();
    open.right -= 10;
    info->SetExpandedRect(&open);
    return info;
}

ShowAnimate* MakePicture(DWORD pictureId, CPoint point, float xScale, float yScale) {
    auto* frame = new SurfaceFrame(pictureId, point, xScale, yScale, GetBmpInstance(), nullptr);
    auto* picture = new ShowAnimate(frame, kPictureOrder, 1, 0);
    // The combo keeps ownership: its destructor deletes the picture, so the animation must not
    // delete itself.
    picture->AutoDelete(false);
    return picture;
}

} // namespace

ComboBoxShell::ComboBoxShell(CAnimatedDisplayShell* owner, ComboBoxInfo* info, int commandId, unsigned buttonPicture1,
                             unsigned buttonPicture2, unsigned framePicture, ControlGroupCell* group, float xScale,
                             float yScale, bool decoration)
    : CListBoxShell(owner, PrepareInfo(info), commandId, kComboListTrack, group, xScale, yScale, 0, 1.0f),
      m_Info(static_cast<ComboBoxInfo*>(GetListInfo())) {
    const CRect closed = m_Info->GetRect();
    const CRect open = m_Info->GetExpandedRect();

    // The box is drawn as one line's height in the middle of the closed rectangle (which stays
    // the hit area), around the centred text.
    CRect buttonRect = closed;
    buttonRect.OffsetRect(-3, 0);
    // The inset is taken off top and bottom, but only if more than a 12-unit line stays between.
    // At scale 1 a box 41 high passes (41 > 14 + 12) and the button becomes 27 high; a box 26 high
    // keeps its full height.
    const int band = static_cast<int>(kBoxInset * yScale);
    if (buttonRect.Height() > 2 * band + static_cast<int>(12.0f * yScale))
        buttonRect.DeflateRect(0, band);
    auto* buttonInfo = new ButtonInfo(GetBmpInstance(), DropCommand, buttonRect.TopLeft(),
                                      CRect(0, 0, buttonRect.Width(), buttonRect.Height()), buttonPicture1,
                                      buttonPicture2, 0, ButtonState_Up);
    m_DropButton = new AnimatedButton(buttonInfo, nullptr, true, xScale, yScale);
    m_DropButton->AutoDelete(false);

    m_PictureGroup.SetPoint(closed.TopLeft());

    // An upward list has its frame at the open rectangle's corner, a downward one at the box's own
    // top edge.
    const CPoint framePoint = m_Info->ExpandsUp() ? CPoint(open.left - 3, open.top - 3)
                                                  : CPoint(closed.left - 3, closed.top + 1);
    m_FramePicture = MakePicture(framePicture, framePoint, xScale, yScale);
    if (decoration)
        m_Decoration = MakePicture(kDecorationPicture,
                                   CPoint(closed.left - static_cast<int>(226.0f * xScale),
                                          closed.top + static_cast<int>(4.0f * yScale)),
                                   xScale, yScale);

    // The group lets MoveAnim move the button and the pictures with one call.
    m_PictureGroup.AddAnimation(m_DropButton);
    m_PictureGroup.AddAnimation(m_FramePicture);
    if (m_Decoration)
        m_PictureGroup.AddAnimation(m_Decoration);
}

ComboBoxShell::~ComboBoxShell() {
    // Deleting an animation takes it out of the animator that draws it.
    delete m_DropButton;
    delete m_FramePicture;
    delete m_Decoration;
    m_PictureGroup.Clear();
}

bool ComboBoxShell::IsExpanded() {
    return m_Info->Expanded();
}

// Callers that close check first that the list is open; only opening has its own early return.
void ComboBoxShell::SetExpanded(bool open) {
    if (open) {
        if (m_Info->Expanded())
            return; // already open: no second sound, no second entry on the focus stack
        PlayClickSound();
        if (m_Owner)
            m_Owner->RestartAnimation(m_FramePicture, 0);
        m_Info->Expand(true);
        PlaceBarBesideOpenList();
        m_FramePicture->Show();
        if (m_Owner) {
            // The open list draws above its frame.
            m_Owner->SortAnimation(m_FramePicture);
            m_Owner->SortAnimation(static_cast<AnimatedList*>(this));
        }
        PushFocusShell(this);
    } else {
        m_FramePicture->Hide();
        RemoveFocusShell(this);
        m_Info->Expand(false);
    }
    // Must follow the change of the flag: UpdateScrollBar reads Expanded() to decide whether there
    // is a bar at all.
    UpdateScrollBar();
    // The shell covers what the list shows now, so that presses on the open lines hit it.
    const CRect area = open ? m_Info->GetExpandedRect() : CRect(m_Info->GetRect());
    // The qualified call sets the rectangle through the base control and bypasses any override in
    // the list classes.
    CAnimatedControlShell::SetPosition(area.TopLeft(), area.Size());
}

unsigned ComboBoxShell::Process() {
    const int state = GetState();
    // These commands only open, they never toggle; on an open combo SetExpanded returns at once.
    // The state still goes on to the list box afterwards.
    if (!m_Disabled && m_Shown && (state == OpenCommand || state == DropCommand))
        SetExpanded(true);
    return CListBoxShell::Process();
}

void ComboBoxShell::SetFocused(bool gained) {
    if (!gained && !m_Disabled && m_Info->Expanded())
        SetExpanded(false);
    CListBoxShell::SetFocused(gained);
}

void ComboBoxShell::Disable() {
    if (!m_Shown) {
        m_RememberedDisabled = true;
        return;
    }
    // Closed before the combo is disabled, since SetFocused no longer closes a list once
    // m_Disabled is set.
    if (m_Info->Expanded())
        SetExpanded(false);
    AnimatedText::Disable(true);
    CListBoxShell::Disable();
    Touch(true);
}

void ComboBoxShell::Enable() {
    if (!m_Shown) {
        m_RememberedDisabled = false;
        return;
    }
    AnimatedText::Disable(false);
    CListBoxShell::Enable();
    m_DropButton->FadeIn(0);
    Touch(true);
}

void ComboBoxShell::SetSortOrder(SortOrder order) {
    CListBoxShell::SetSortOrder(order);
    m_DropButton->SetSortOrder(order);
    m_FramePicture->SetSortOrder(order);
    if (m_Decoration)
        m_Decoration->SetSortOrder(order);
}

void ComboBoxShell::SelectAtPoint(const CPoint& point, unsigned keyFlags) {
    // Read before the pick, because the pick can run code that changes the state; the toggle must
    // go by what the user pressed on. Closed: opens without a pick. Open, on a line: picks and
    // closes. Open, outside: only closes.
    const bool wasOpen = m_Info->Expanded();
    if (wasOpen && HitTest(point))
        CListBoxShell::SelectAtPoint(point, keyFlags);
    SetExpanded(!wasOpen);
}

bool ComboBoxShell::SetMouseOver(bool over) {
    if (!m_Disabled) {
        const ButtonState wanted = over ? ButtonState_Down : ButtonState_Up;
        // Set only on a change, so repeated mouse moves over the combo do not set the same state
        // again.
        if (m_DropButton->GetButtonState() != wanted)
            m_DropButton->SetButtonState(wanted);
    }
    return CListBoxShell::SetMouseOver(over);
}

void ComboBoxShell::MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                             const boost::function<void()>& done) {
    if (m_Info->ExpandsUp())
        return;
    // The open rectangle keeps its place relative to the box.
    CRect open = m_Info->GetExpandedRect();
    // The shift is measured from the list's final position, so it must be worked out before the
    // list is given its new target. With a final x of 100 and a target of 140, the open rectangle
    // moves 40 to the right.
    open.OffsetRect(x - AnimatedList::GetFinalX(), y - AnimatedList::GetFinalY());
    m_Info->SetExpandedRect(&open);
    // The list gets an empty callback; done goes to the picture group below, so it is not handed
    // over twice.
    CListBoxShell::MoveAnim(x, y, z, milliseconds, start, boost::function<void()>());
    if (m_Info->Expanded())
        PlaceBarBesideOpenList();
    m_PictureGroup.MoveAnim(x, y, z, milliseconds, start, done, false);
}

// The frame picture is left out here: it belongs to the open list, and SetExpanded shows it.
void ComboBoxShell::Show() {
    OnShown();
    if (m_Owner) {
        if (m_Decoration)
            m_Owner->RestartAnimation(m_Decoration, 0);
        m_Owner->RestartAnimation(m_DropButton, 0);
    }
    if (m_Decoration)
        m_Decoration->Show();
    m_DropButton->Show();
    CListBoxShell::Show();
}

void ComboBoxShell::Hide() {
    // Closing comes before OnHidden, while the combo still counts as shown, because
    // UpdateScrollBar hides the bar only then. It also takes the combo off the focus stack.
    if (m_Info->Expanded())
        SetExpanded(false);
    OnHidden();
    if (m_Decoration)
        m_Decoration->Hide();
    m_DropButton->Hide();
    m_FramePicture->Hide();
    CListBoxShell::Hide();
}

void ComboBoxShell::UpdateScrollBar() {
    // An open list that shows every line has nothing to scroll: no bar over its lines.
    if (!m_Info->Expanded() || m_Info->GetNumLines() <= m_Info->GetVisibleLines()) {
        if (m_Shown)
            HideScrollBar();
        return;
    }
    CListBoxShell::UpdateScrollBar();
}

void ComboBoxShell::PlaceBarBesideOpenList() {
    if (!m_ScrollBar)
        return;
    m_ScrollBar->SetInsetFlag(true);
    m_ScrollBar->PlaceBar(m_Info->GetExpandedRect());
}
