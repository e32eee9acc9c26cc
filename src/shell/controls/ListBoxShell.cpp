/*
 * Joins a text list and its scroll bar into one control and keeps the two in agreement. Mouse,
 * keys and the bar's commands end in the virtual scroll and selection methods, which change the
 * AnimatedList and then usually call UpdateScrollBar to pass the new position to the bar. While
 * the thumb is dragged the flow is reversed and the list follows the bar. Moves, fades, showing
 * and hiding are forwarded to the bar, which is a separate drawable. The bar may be deleted before
 * the list, so m_ScrollBar is tested before use.
 */
#include "shell/controls/ListBoxShell.h"

#include "platform/Input.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/controls/ScrollBarShell.h"

// The list's own scroll bar. It tells the list when it goes, so that a list never deletes or
// calls a bar that its owner removed first.
class CListScrollBarShell : public CScrollBarShell {
public:
    CListScrollBarShell(CListBoxShell* list, CAnimatedDisplayShell* owner, const CRect& rect, int trackBitmapId,
                        float xScale, float yScale)
        : CScrollBarShell(owner, list, rect, ScrollBarStyle_VerticalRight, trackBitmapId, nullptr, 0, xScale, yScale),
          m_List(list) {}
    ~CListScrollBarShell() override {
        // Clears the list's pointer only while it still names this bar, so the list's later null
        // tests hold.
        if (m_List && m_List->m_ScrollBar == this)
            m_List->m_ScrollBar = nullptr;
    }
    void Forget() { m_List = nullptr; }

private:
    CListBoxShell* m_List;
};

CListBoxShell::CListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int scrollTrackBitmap,
                             ControlGroupCell* group, float xScale, float yScale, int, float barScale)
    : CAnimatedControlShell(owner), AnimatedList(info), m_XScale(xScale), m_YScale(yScale), m_CommandId(commandId),
      m_GroupCell(group) {
    // The unnamed int parameter is ignored. The bar's scale is a product: an xScale of 2.0 with a
    // barScale of 0.5 gives 1.0.
    m_Layer = 4;
    m_ClickSound = InterfaceSound_ListClick;
    const CRect rect = info ? CRect(info->GetRect()) : CRect(0, 0, 0, 0);
    auto* bar = new CListScrollBarShell(this, owner, rect, scrollTrackBitmap, xScale * barScale, yScale * barScale);
    bar->SetInsetFlag(false);
    m_ScrollBar = bar;
    // Moves the bar from its initial rectangle to the right edge of the text. The MoveAnim called
    // inside is virtual, but during construction it resolves to this class's version, so members
    // of a derived list are not touched before they exist.
    CListBoxShell::SetPosition(rect.TopLeft(), rect.Size());
}

CListBoxShell::~CListBoxShell() {
    if (m_GroupCell && *m_GroupCell == this)
        *m_GroupCell = nullptr;
    if (CScrollBarShell* bar = m_ScrollBar) {
        // The link is cut first, so that the bar's destructor does not reach back into a list that
        // is being destroyed. The cast relies on m_ScrollBar still holding the bar made in the
        // constructor.
        static_cast<CListScrollBarShell*>(bar)->Forget();
        m_ScrollBar = nullptr;
        if (m_Owner)
            m_Owner->RemoveControl(bar, false);
        delete bar;
    }
}

int CListBoxShell::Exit() {
    if (m_Owner)
        m_Owner->RemoveAnimation(this);
    HideScrollBar();
    // A list that leaves its screen no longer holds its group's selection.
    if (m_GroupCell && *m_GroupCell == this)
        *m_GroupCell = nullptr;
    return CAnimatedControlShell::Exit();
}

unsigned CListBoxShell::Process() {
    // The scroll methods are virtual, so a derived list can refresh what it draws beside the text.
    // Frames without a scroll command use the poll to pick up changes made to the list by other
    // means.
    switch (GetState()) {
    case ScrollCmd_Up:
        ScrollLineUp();
        break;
    case ScrollCmd_Down:
        ScrollLineDown();
        break;
    case ScrollCmd_ThumbMoved:
        OnThumbMoved();
        break;
    case ScrollCmd_ThumbReleased:
        OnThumbReleased();
        break;
    default:
        PollScrollBar();
        break;
    }
    return CAnimatedControlShell::Process();
}

bool CListBoxShell::OnKey(KeyboardInput* input) {
    if (m_Disabled || !input)
        return false;
    // The arrow keys need the mouse over the list, a flag that OnMouse updates on each mouse move
    // it handles itself.
    if (m_MouseOver) {
        if (input->Message == WM_KEYDOWN && input->Key == VK_UP) {
            ScrollLineUp();
            return true;
        }
        if (input->Message == WM_KEYDOWN && input->Key == VK_DOWN) {
            ScrollLineDown();
            return true;
        }
        // Windows delivers Ctrl+C as character 3. Unlike the arrows, the copy does not end the
        // handling: the key still goes on to CShell::OnKey.
        if (input->Message == WM_CHAR && input->Key == 3) {
            std::string text;
            AnimatedList::GetSelectedText(text, 0);
            CopyToClipboard(text);
        }
    }
    return CShell::OnKey(input);
}

bool CListBoxShell::OnMouse(MouseInput* input) {
    if (m_Disabled || !input)
        return false;
    // The control and then the bar get the message first; what either of them handles never
    // selects a line.
    if (CAnimatedControlShell::OnMouse(input))
        return true;
    if (m_ScrollBar && m_ScrollBar->OnMouse(input))
        return true;
    const CPoint point(input->Point.x, input->Point.y);
    switch (input->Message) {
    case WM_MOUSEMOVE:
        return SetMouseOver(HitTest(input->Point));
    case WM_LBUTTONDOWN:
        SelectAtPoint(point, static_cast<unsigned>(input->Buttons));
        return true;
    case WM_LBUTTONDBLCLK:
        // Without a double-click command the second press counts as another single press, so fast
        // clicking loses no selection.
        if (m_DoubleClickCommand != 0)
            SendCommand(m_DoubleClickCommand);
        else
            SelectAtPoint(point, static_cast<unsigned>(input->Buttons));
        return true;
    default:
        return false;
    }
}

void CListBoxShell::SetPosition(POINT topLeft, SIZE size) {
    MoveAnim(topLeft.x, topLeft.y, 0, 0, CPoint(0, 0), boost::function<void()>());
    CAnimatedControlShell::SetPosition(topLeft, size);
}

void CListBoxShell::SetFocused(bool gained) {
    if (gained && !m_Disabled && m_GroupCell) {
        // The group cell can hold another kind of control, hence the dynamic_cast. The qualified
        // call clears the other list's selection without going through its own SetSelection, which
        // would also scroll it.
        if (*m_GroupCell && *m_GroupCell != this)
            if (auto* other = dynamic_cast<CListBoxShell*>(*m_GroupCell))
                other->AnimatedList::SetSelection(-1, true);
        *m_GroupCell = this;
    }
    CAnimatedControlShell::SetFocused(gained);
}

RECT* CListBoxShell::GetRect() {
    if (ListBoxInfo* info = GetListInfo())
        return &info->GetRect();
    return CAnimatedControlShell::GetRect();
}

void CListBoxShell::Redisplay() {
    Show();
}

void CListBoxShell::ShowControl(DWORD) {
    Show();
}

void CListBoxShell::HideControl(bool) {
    Hide();
}

void CListBoxShell::Disable() {
    if (!m_Shown) {
        m_RememberedDisabled = true;
        return;
    }
    if (m_ScrollBar)
        m_ScrollBar->Disable();
    CAnimatedControlShell::Disable();
}

void CListBoxShell::Enable() {
    if (!m_Shown) {
        m_RememberedDisabled = false;
        return;
    }
    if (m_ScrollBar)
        m_ScrollBar->Enable();
    CAnimatedControlShell::Enable();
}

bool CListBoxShell::AutoDelete() {
    return CAnimatedControlShell::AutoDelete();
}

bool CListBoxShell::IsScrollBarEnabled() {
    return m_ScrollBarEnabled;
}

void CListBoxShell::EnableScrollBar(bool enable) {
    m_ScrollBarEnabled = enable;
}

void CListBoxShell::EnableSelection(bool enable) {
    m_SelectionEnabled = enable;
}

void CListBoxShell::SetSortOrder(SortOrder order) {
    Animate::SetSortOrder(order);
    if (m_ScrollBar)
        m_ScrollBar->SetSortOrder(order);
}

void CListBoxShell::SetText(const char* text) {
    // Null and non-empty text are both ignored; only an empty string clears the list.
    if (!text || *text)
        return;
    m_ItemValues.clear();
    AnimatedText::SetText("");
}

int CListBoxShell::GetSelectedValue() {
    const int line = GetSelection(0);
    return line < 0 ? -1 : GetItemValue(line);
}

void CListBoxShell::ScrollToSelection() {
    AnimatedList::TopLine(GetSelection(0));
    UpdateScrollBar();
}

void CListBoxShell::SetSelection(int line, bool show) {
    AnimatedList::SetSelection(line, show);
    ScrollToSelection();
}

void CListBoxShell::ScrollLineUp() {
    AnimatedList::Scroll(-1);
    UpdateScrollBar();
}

void CListBoxShell::ScrollLineDown() {
    AnimatedList::Scroll(1);
    UpdateScrollBar();
}

void CListBoxShell::OnThumbMoved() {
    // The bar is not written back here, so the thumb stays where the user holds it.
    if (m_ScrollBar)
        AnimatedList::SetScrollPos(m_ScrollBar->GetScrollPosition());
}

void CListBoxShell::OnThumbReleased() {
    // The list takes the final thumb position, then the bar takes the position the list really
    // has.
    OnThumbMoved();
    UpdateScrollBar();
}

void CListBoxShell::PollScrollBar() {
    ListBoxInfo* info = GetListInfo();
    // A poll during a drag would pull the thumb away from the mouse, and before the record has
    // drawn there is nothing to report.
    if (m_ScrollBar && !m_ScrollBar->IsDragging() && info && info->HasDrawn())
        UpdateScrollBar();
}

int CListBoxShell::LineAtY(int y) {
    ListBoxInfo* info = GetListInfo();
    if (!info)
        return -1;
    for (int line = info->GetTopLine(); line <= info->GetLastLine(); ++line) {
        const CRect rect = info->GetLineRect(line);
        // The bottom edge belongs to the next line: with rows 18 high starting at 50, y 67 is in
        // the first and y 68 in the second. Only lines in view are searched.
        if (y >= rect.top && y < rect.bottom)
            return line;
    }
    return -1;
}

void CListBoxShell::SelectAtPoint(const CPoint& point, unsigned keyFlags) {
    if (!m_SelectionEnabled)
        return;
    const int line = LineAtY(point.y);
    if (line < 0)
        return;
    ListBoxInfo* info = GetListInfo();
    const bool adding = info && info->IsMultiSelect() && (keyFlags & (MK_CONTROL | MK_SHIFT)) != 0;
    // The command is sent only when Select returns true. Ctrl or Shift counts only in a
    // multi-select list; otherwise the flag stays 0.
    if (AnimatedList::Select(line, adding ? 1u : 0u))
        SendCommand(m_CommandId);
}

bool CListBoxShell::SetMouseOver(bool over) {
    m_MouseOver = over;
    return m_MouseOver;
}

void CListBoxShell::UpdateScrollBar() {
    // Without the m_Shown test, a scroll on a hidden list would give the bar a position again
    // after HideScrollBar took it away.
    if (!m_Shown || !m_ScrollBar)
        return;
    if (m_ScrollBarEnabled) {
        if (ListBoxInfo* info = GetListInfo())
            info->DrawTextA();
        m_ScrollBar->SetScrollPosition(AnimatedList::ScrollPos());
    } else {
        m_ScrollBar->SetScrollPosition(-1.0f);
    }
}

void CListBoxShell::HideScrollBar() {
    if (!m_ScrollBar)
        return;
    // Saved and restored around the position change, so that hiding the bar does not alter the
    // state it should return to.
    const bool remembered = m_ScrollBar->GetRememberedDisabled();
    m_ScrollBar->SetScrollPosition(-1.0f);
    m_ScrollBar->SetRememberedDisabled(remembered);
}

void CListBoxShell::MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                             const boost::function<void()>& done) {
    // The bar stands at the text's right edge, at the start of the slide as well as at its end: a
    // list 200 wide moving to x 100 sends its bar to x 300. Only the list receives done, so the
    // callback is not handed over twice.
    const int width = GetListInfo() ? GetListInfo()->GetRect().Width() : 0;
    AnimatedList::MoveAnim(x, y, z, milliseconds, start, done);
    if (m_ScrollBar)
        m_ScrollBar->MoveAnim(x + width, y, z, milliseconds, CPoint(start.x + width, start.y),
                              boost::function<void()>());
}

void CListBoxShell::FadeIn(DWORD milliseconds) {
    AnimatedList::FadeIn(milliseconds);
    if (m_ScrollBar)
        m_ScrollBar->FadeIn(milliseconds);
}

void CListBoxShell::FadeOut(DWORD milliseconds) {
    AnimatedList::FadeOut(milliseconds);
    if (m_ScrollBar)
        m_ScrollBar->FadeOut(milliseconds);
}

void CListBoxShell::Fade(float level) {
    AnimatedList::Fade(level);
    if (m_ScrollBar)
        m_ScrollBar->Fade(level);
}

void CListBoxShell::Show() {
    // Must come before UpdateScrollBar, which does nothing while m_Shown is false.
    OnShown();
    if (m_Owner)
        m_Owner->RestartAnimation(this, 0);
    AnimatedList::Show();
    // A provisional position; UpdateScrollBar then replaces it with the list's own, or with -1
    // when the bar is switched off.
    if (m_ScrollBar)
        m_ScrollBar->SetScrollPosition(1.0f);
    UpdateScrollBar();
}

void CListBoxShell::Hide() {
    OnHidden();
    AnimatedList::Hide();
    // Called directly, since UpdateScrollBar returns early for a hidden list.
    HideScrollBar();
}
