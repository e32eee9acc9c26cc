/*
 * Keeps one flag per line and a pair of pictures per slot in view, and joins the two in
 * RefreshImages, which shows the picture that the flag of the slot's present line asks for.
 * AddLine makes the pair as long as slots are left; later lines get only a flag. Scrolling lets
 * the base list move its top line and then refreshes, so the slots stay where they are and only
 * the choice of picture changes. A press in a right-hand column goes through the base list first,
 * and flips the flag only if the line under it ended up selected.
 */
#include "shell/controls/GraphicListBoxShell.h"

#include <algorithm>

#include "interfaces/AnimFrame.h"
#include "interfaces/Image.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

ShowAnimate* MakeLinePicture(int pictureId, CPoint point, float xScale, float yScale, SortOrder order) {
    auto* frame = new SurfaceFrame(static_cast<DWORD>(pictureId), point, xScale, yScale, GetBmpInstance(), nullptr);
    auto* picture = new ShowAnimate(frame, order, 1, 0);
    // The slot vectors own the picture and delete it themselves; a picture that also deleted
    // itself would be freed twice.
    picture->AutoDelete(false);
    return picture;
}

} // namespace

CGraphicListBoxShell::CGraphicListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId,
                                           int firstPicture, int secondPicture, int columnWidth, int lineHeight,
                                           int picturesOnRight, int scrollTrackBitmap, ControlGroupCell* group,
                                           float xScale, float yScale)
    : CListBoxShell(owner, info, commandId, scrollTrackBitmap, group, xScale, yScale, 0, 1.0f),
      m_PicturesOnRight(picturesOnRight), m_VisibleLines(0), m_FirstPicture(firstPicture),
      m_SecondPicture(secondPicture), m_ToggleCommand(commandId) {
    CRect text = info ? CRect(info->GetRect()) : CRect(0, 0, 0, 0);
    // The old left edge is kept before the text moves right, because the picture column takes the
    // room the text gives up. With a left edge of 100 and a column width of 20 the text starts at
    // 120 and the pictures stand at 100. On the right side a text edge of 300 puts the column at
    // 280, and the text rectangle stays as it is.
    const int textLeft = text.left;
    if (!m_PicturesOnRight && info) {
        info->GetRect().left += columnWidth;
        text = info->GetRect();
    }
    // A line height of zero or less would make every line zero high: no picture slots then.
    m_VisibleLines = lineHeight > 0 ? std::max(0, text.Height() / lineHeight) : 0;
    if (info)
        info->SetLineOffset(lineHeight);
    const int columnX = m_PicturesOnRight ? text.right - columnWidth : textLeft;
    // The rectangle has no size: it serves as a point that OffsetRect can shift. Pictures start 2
    // below the top of their line.
    m_BasePicturePos = CRect(columnX, text.top + 2, columnX, text.top + 2);
    m_NextPicturePos = m_BasePicturePos;
    m_PictureGroup.SetPoint(text.TopLeft());
    m_FirstSlots.assign(static_cast<std::size_t>(m_VisibleLines), nullptr);
    m_SecondSlots.assign(static_cast<std::size_t>(m_VisibleLines), nullptr);
    m_ShownPerSlot.assign(static_cast<std::size_t>(m_VisibleLines), -1);
    // The size of m_LineFlags must stay equal to m_FlagCapacity: AddLine and GetLineImage check
    // the capacity alone before they use an index.
    m_LineFlags.assign(static_cast<std::size_t>(kFlagGrowth), 1);
}

CGraphicListBoxShell::~CGraphicListBoxShell() {
    DeletePictures();
}

void CGraphicListBoxShell::DeletePictures() {
    for (std::vector<Animate*>* slots : {&m_FirstSlots, &m_SecondSlots})
        for (Animate*& picture : *slots) {
            // The owner lets go of the picture before the delete, so it does not keep a pointer to
            // freed memory.
            if (picture && m_Owner)
                m_Owner->RemoveAnimation(picture);
            delete picture;
            picture = nullptr;
        }
    std::fill(m_ShownPerSlot.begin(), m_ShownPerSlot.end(), -1);
    m_PictureGroup.Clear();
}

bool CGraphicListBoxShell::OnMouse(MouseInput* input) {
    if (m_Disabled || !input || !m_PicturesOnRight)
        return CListBoxShell::OnMouse(input);
    const int columnX = m_BasePicturePos.left;
    const POINT point = input->Point;
    if (input->Message == WM_LBUTTONDOWN && point.x > columnX && m_ToggleEnabled)
        m_Toggled = true;
    // Double clicks in the column end here, even with toggling disabled, so the base list never
    // sees them.
    if (input->Message == WM_LBUTTONDBLCLK && point.x >= columnX)
        return false;
    // The line is looked up before the base list acts on the press, so it is the one that was
    // under the mouse at that moment. The line count and the selection are checked afterwards: if
    // handling the press emptied the list, nothing is toggled.
    const int lineAtPoint = input->Message == WM_LBUTTONDOWN ? LineAtY(point.y) : -1;
    const bool handled = CListBoxShell::OnMouse(input);
    // Only a press that picked the line under it toggles that line: a press below the last line
    // or on a list that takes no selection leaves every picture as it was.
    const bool picked = m_SelectionEnabled && lineAtPoint >= 0 && lineAtPoint < m_LineCount &&
                        GetSelection(0) == lineAtPoint;
    if (handled && input->Message == WM_LBUTTONDOWN && point.x > columnX && m_ToggleEnabled && picked) {
        ToggleLineImage(lineAtPoint);
        RefreshImages();
        SendCommand(m_ToggleCommand);
        return true;
    }
    return handled;
}

void CGraphicListBoxShell::SetSortOrder(SortOrder order) {
    CListBoxShell::SetSortOrder(order);
    for (std::vector<Animate*>* slots : {&m_FirstSlots, &m_SecondSlots})
        for (Animate* picture : *slots)
            if (picture)
                picture->SetSortOrder(order);
}

void CGraphicListBoxShell::SetText(const char* text) {
    if (!text || *text)
        return;
    DeletePictures();
    m_LineCount = 0;
    m_NextPicturePos = m_BasePicturePos;
    // The lines that come next are new lines: they start with the first picture, whatever the
    // lines of the same index showed before.
    m_FlagCapacity = kFlagGrowth;
    m_LineFlags.assign(static_cast<std::size_t>(kFlagGrowth), 1);
    CListBoxShell::SetText(text);
}

void CGraphicListBoxShell::ScrollLineUp() {
    CListBoxShell::ScrollLineUp();
    RefreshImages();
}

void CGraphicListBoxShell::ScrollLineDown() {
    CListBoxShell::ScrollLineDown();
    RefreshImages();
}

void CGraphicListBoxShell::OnThumbMoved() {
    CListBoxShell::OnThumbMoved();
    RefreshImages();
}

void CGraphicListBoxShell::OnThumbReleased() {
    CListBoxShell::OnThumbReleased();
    RefreshImages();
}

void CGraphicListBoxShell::PollScrollBar() {
    CListBoxShell::PollScrollBar();
    RefreshImages();
}

void CGraphicListBoxShell::MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                                    const boost::function<void()>& done) {
    // The group's old point is read before the move, because the column is shifted by the
    // difference. A group at (120, 50) sent to (180, 50) shifts both positions by 60 to the right,
    // whatever the distance between column and text. OnMouse tests against the same base position,
    // so the area that takes presses moves too. The done callback goes to the base list alone, or
    // it would be handed over twice.
    const CPoint from = m_PictureGroup.GetPoint();
    CListBoxShell::MoveAnim(x, y, z, milliseconds, start, done);
    m_PictureGroup.MoveAnim(x, y, z, milliseconds, start, boost::function<void()>(), false);
    // Pictures made later stand where the column now is.
    m_BasePicturePos.OffsetRect(x - from.x, y - from.y);
    m_NextPicturePos.OffsetRect(x - from.x, y - from.y);
}

void CGraphicListBoxShell::Show() {
    // The base list goes first: RefreshImages returns at once while m_Shown is false.
    CListBoxShell::Show();
    RefreshImages();
}

void CGraphicListBoxShell::Hide() {
    CListBoxShell::Hide();
    for (std::size_t i = 0; i < m_ShownPerSlot.size(); ++i) {
        if (m_FirstSlots[i])
            m_FirstSlots[i]->Hide();
        if (m_SecondSlots[i])
            m_SecondSlots[i]->Hide();
        // Back to "nothing shown", so GetShownPicture gives null while the list is hidden and the
        // next refresh starts afresh.
        m_ShownPerSlot[i] = -1;
    }
}

void CGraphicListBoxShell::AddLine(const char* text) {
    // Flags grow in steps of 100: the 101st line finds a count of 100 equal to the capacity and
    // raises it to 200. The new flags are 1, the first picture.
    if (m_LineCount >= m_FlagCapacity) {
        m_FlagCapacity += kFlagGrowth;
        m_LineFlags.resize(static_cast<std::size_t>(m_FlagCapacity), 1);
    }
    if (m_LineCount < m_VisibleLines) {
        const auto slot = static_cast<std::size_t>(m_LineCount);
        const CPoint at = m_NextPicturePos.TopLeft();
        delete m_FirstSlots[slot];
        delete m_SecondSlots[slot];
        m_FirstSlots[slot] = MakeLinePicture(m_FirstPicture, at, m_XScale, m_YScale, GetSortOrder());
        m_SecondSlots[slot] = MakeLinePicture(m_SecondPicture, at, m_XScale, m_YScale, GetSortOrder());
        m_ShownPerSlot[slot] = -1;
        m_NextPicturePos.OffsetRect(0, GetLineOffSet());
        m_PictureGroup.AddAnimation(m_FirstSlots[slot]);
        m_PictureGroup.AddAnimation(m_SecondSlots[slot]);
        if (m_Owner)
            m_Owner->AddAnimation(m_SecondSlots[slot]);
        m_SecondSlots[slot]->Hide();
        m_FirstSlots[slot]->Hide();
    }
    // The new line must be counted before the refresh, which stops at m_LineCount and would
    // otherwise leave the line without a picture.
    ++m_LineCount;
    AnimatedList::AddString(text);
    RefreshImages();
}

bool CGraphicListBoxShell::SetLineFirstImage(int line) {
    if (line < 0 || line >= m_LineCount)
        return false;
    m_LineFlags[static_cast<std::size_t>(line)] = 1;
    RefreshImages();
    return true;
}

bool CGraphicListBoxShell::SetLineSecondImage(int line) {
    if (line < 0 || line >= m_LineCount)
        return false;
    m_LineFlags[static_cast<std::size_t>(line)] = 0;
    RefreshImages();
    return true;
}

// Flips only the flag; the picture on the screen follows at the next RefreshImages, which the
// caller has to run.
void CGraphicListBoxShell::ToggleLineImage(int line) {
    if (line < 0 || line >= m_LineCount)
        return;
    BYTE& flag = m_LineFlags[static_cast<std::size_t>(line)];
    flag = flag == 1 ? 0 : 1;
}

int CGraphicListBoxShell::GetLineImage(int line) {
    if (line < 0 || line >= m_FlagCapacity)
        return -1;
    return m_LineFlags[static_cast<std::size_t>(line)];
}

void CGraphicListBoxShell::EnableImageToggle(bool enable) {
    m_ToggleEnabled = enable;
}

bool CGraphicListBoxShell::TakeImageToggled() {
    const bool toggled = m_Toggled;
    m_Toggled = false;
    return toggled;
}

Animate* CGraphicListBoxShell::GetShownPicture(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(m_ShownPerSlot.size()))
        return nullptr;
    const auto i = static_cast<std::size_t>(slot);
    if (m_ShownPerSlot[i] == 0)
        return m_FirstSlots[i];
    if (m_ShownPerSlot[i] == 1)
        return m_SecondSlots[i];
    return nullptr;
}

void CGraphicListBoxShell::RefreshImages() {
    // A hidden list shows no pictures; Show brings them back.
    if (!m_Shown)
        return;
    const int top = GetTopLine();
    const int last = GetLastLine();
    for (int line = top; line <= last && line < m_LineCount; ++line) {
        const int slot = line - top;
        if (slot >= m_VisibleLines)
            break;
        const auto i = static_cast<std::size_t>(slot);
        Animate* first = m_FirstSlots[i];
        Animate* second = m_SecondSlots[i];
        if (!first || !second)
            continue;
        if (m_LineFlags[static_cast<std::size_t>(line)] == 1) {
            if (m_Owner)
                m_Owner->AddAnimation(first);
            first->Show();
            // The other picture is hidden only if this slot was showing it; after -1 both are
            // hidden already.
            if (m_ShownPerSlot[i] == 1)
                second->Hide();
            m_ShownPerSlot[i] = 0;
        } else {
            if (m_Owner)
                m_Owner->AddAnimation(second);
            second->Show();
            if (m_ShownPerSlot[i] == 0)
                first->Hide();
            m_ShownPerSlot[i] = 1;
        }
    }
}
