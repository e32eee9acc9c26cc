/*
 * Keeps a column of icon pictures in step with the rows of a scrolling text list. The constructor
 * splits the list's rectangle into an icon column and a narrower text area; AddLine then makes a
 * picture for each row that fits and stores an icon id for each line it adds. The pictures stay
 * with their rows: when the view changes, RefreshIcons gives them the ids of the lines now in
 * view. The slots are owned here but drawn by the owner's animator, so they leave it before they
 * are deleted.
 */
#include "shell/controls/IconListBoxShell.h"

#include <algorithm>
#include <string>

#include "interfaces/AnimFrame.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "shell/AnimatedDisplayShell.h"

CIconListBoxShell::CIconListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int firstIcon,
                                     int lastIcon, int textIndent, int lineHeight, int scrollTrackBitmap,
                                     ControlGroupCell* group, float xScale, float yScale)
    : CListBoxShell(owner, info, commandId, scrollTrackBitmap, group, xScale, yScale, 0, 1.0f), m_IconX(0),
      m_VisibleLines(0), m_FirstIcon(firstIcon), m_LastIcon(lastIcon) {
    // The base constructor has already placed the scroll bar by the full rectangle. With left 10
    // and textIndent 30, the icons stand at 10 and the text now starts at 40.
    if (info) {
        m_IconX = info->GetRect().left;
        info->GetRect().left += textIndent;
        // A lineHeight of 18 over a record offset of 16 gives 18, so a rectangle 200 high holds
        // 200 / 18 = 11 slots. A height of zero or less gives no slots instead of dividing by
        // zero.
        const int height = std::max(lineHeight, info->GetLineOffset());
        m_VisibleLines = height > 0 ? std::max(0, info->GetRect().Height() / height) : 0;
        info->SetLineOffset(height);
        m_IconGroup.SetPoint(info->GetRect().TopLeft());
    }
    m_IconSlots.assign(static_cast<std::size_t>(m_VisibleLines), nullptr);
}

CIconListBoxShell::~CIconListBoxShell() {
    DeleteSlots();
}

void CIconListBoxShell::DeleteSlots() {
    for (Animate*& slot : m_IconSlots) {
        if (slot && m_Owner)
            m_Owner->RemoveAnimation(slot);
        delete slot;
        slot = nullptr;
    }
    m_IconGroup.Clear();
}

Animate* CIconListBoxShell::GetIconSlot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(m_IconSlots.size()))
        return nullptr;
    return m_IconSlots[static_cast<std::size_t>(slot)];
}

void CIconListBoxShell::SetText(const char* text) {
    // The same test as in the base method, so icons and lines are cleared together or not at all.
    if (!text || *text)
        return;
    DeleteSlots();
    m_Icons.clear();
    CListBoxShell::SetText(text);
}

void CIconListBoxShell::ScrollLineUp() {
    // The base scrolls first, because RefreshIcons reads the new top line.
    CListBoxShell::ScrollLineUp();
    RefreshIcons();
}

void CIconListBoxShell::ScrollLineDown() {
    CListBoxShell::ScrollLineDown();
    RefreshIcons();
}

void CIconListBoxShell::OnThumbMoved() {
    CListBoxShell::OnThumbMoved();
    RefreshIcons();
}

void CIconListBoxShell::OnThumbReleased() {
    CListBoxShell::OnThumbReleased();
    RefreshIcons();
}

void CIconListBoxShell::MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                                 const boost::function<void()>& done) {
    // Read before the group moves, as the column shifts by the same distance: with the group at 40
    // and m_IconX at 10, a move to 100 makes m_IconX 70.
    const CPoint from = m_IconGroup.GetPoint();
    CListBoxShell::MoveAnim(x, y, z, milliseconds, start, done);
    m_IconGroup.MoveAnim(x, y, z, milliseconds, start, boost::function<void()>(), false);
    // Slots made later stand in the moved column.
    m_IconX += x - from.x;
}

void CIconListBoxShell::Show() {
    CListBoxShell::Show();
    RefreshIcons();
}

void CIconListBoxShell::Hide() {
    // The pictures only leave the animator; m_IconSlots keeps them for the next Show.
    CListBoxShell::Hide();
    if (m_Owner)
        for (Animate* slot : m_IconSlots)
            if (slot)
                m_Owner->RemoveAnimation(slot);
}

int CIconListBoxShell::AddString(const char* text) {
    return AddLine(text, 0);
}

int CIconListBoxShell::AddString(DWORD textId) {
    return AddStringId(textId, 0);
}

int CIconListBoxShell::AddLine(const char* text, unsigned icon) {
    const int n = GetNumLines();
    // n is the index the new line will get. Lines past the last visible row make no picture; they
    // borrow a slot once scrolled into view.
    if (n >= 0 && n < m_VisibleLines) {
        ListBoxInfo* info = GetListInfo();
        const int top = info ? info->GetRect().top : 0;
        auto* frame = new SurfaceFrame(static_cast<DWORD>(m_FirstIcon), CPoint(m_IconX, top + GetLineOffSet() * n),
                                       1.0f, GetBmpInstance(), nullptr);
        auto* slot = new ShowAnimate(frame, GetSortOrder(), 1, static_cast<DWORD>(m_LastIcon - m_FirstIcon));
        if (icon != 0)
            slot->SwapAnim(icon);
        // m_IconSlots owns the picture and DeleteSlots deletes it.
        slot->AutoDelete(false);
        Animate*& place = m_IconSlots[static_cast<std::size_t>(n)];
        if (place && m_Owner)
            m_Owner->RemoveAnimation(place);
        delete place;
        place = slot;
        m_IconGroup.AddAnimation(slot);
    }
    // Lines without an icon store 0 too, which keeps m_Icons indexed by line number.
    m_Icons.push_back(icon);
    const int line = AnimatedList::AddString(text);
    if (m_Shown)
        RefreshIcons();
    return line;
}

int CIconListBoxShell::AddStringId(unsigned textId, unsigned icon) {
    std::string text;
    GetString(textId, text);
    return AddLine(text.c_str(), icon);
}

void CIconListBoxShell::RefreshIcons() {
    if (!m_Shown)
        return;
    const int top = GetTopLine();
    const int last = GetLastLine();
    for (int line = top; line <= last; ++line) {
        const int slot = line - top;
        if (slot >= m_VisibleLines)
            break;
        Animate* picture = m_IconSlots[static_cast<std::size_t>(slot)];
        if (!picture)
            continue;
        const unsigned icon = line < static_cast<int>(m_Icons.size()) ? m_Icons[static_cast<std::size_t>(line)] : 0;
        if (icon != 0) {
            if (m_Owner)
                m_Owner->AddAnimation(picture);
            picture->SwapAnim(icon);
        } else if (m_Owner) {
            m_Owner->RemoveAnimation(picture);
        }
    }
}
