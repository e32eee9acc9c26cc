/*
 * Keeps the lobby's chat lines and paints them, system lines in their own colour. CChatListShell
 * takes a line in, drops the oldest past its limit and keeps the view at the end, while
 * ChatTextInfo holds the flags and draws. Text and flags are separate lists matched by line index
 * alone, so code that adds, removes or clears lines must change both.
 */
#include "lobby/LobbyChat.h"

#include <algorithm>

ChatTextInfo::ChatTextInfo(const char* text, const CRect& rect, int size, unsigned flags, DWORD color, DWORD shadow)
    : ListBoxInfo(text, rect, size, flags, color, shadow, false) {
    m_LineFlags.clear();
}

void ChatTextInfo::SetLineFlag(int line, bool flag) {
    if (line < 0)
        return;
    if (static_cast<std::size_t>(line) >= m_LineFlags.size())
        m_LineFlags.resize(static_cast<std::size_t>(line) + 1, 0);
    m_LineFlags[static_cast<std::size_t>(line)] = flag ? 1 : 0;
}

void ChatTextInfo::RemoveLineFlag(int line) {
    if (line >= 0 && static_cast<std::size_t>(line) < m_LineFlags.size())
        m_LineFlags.erase(m_LineFlags.begin() + line);
}

bool ChatTextInfo::GetLineFlag(int line) const {
    return line >= 0 && static_cast<std::size_t>(line) < m_LineFlags.size() && m_LineFlags[static_cast<std::size_t>(line)] != 0;
}

const char* ChatTextInfo::GetSelectedText(std::string& text, unsigned index) {
    ListBoxInfo::GetSelectedText(text, index);
    // "Ann:  hello" has the mark at 3, keeps "  hello" and ends as "hello". Text of spaces alone
    // comes back empty, since min() turns npos into the size.
    const std::size_t mark = text.find(":  ");
    if (mark != std::string::npos)
        text = text.substr(mark + 1);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    return text.c_str();
}

void ChatTextInfo::DrawLine(char* text, CRect rect) {
    if (!text)
        return;
    constexpr unsigned Centred = 0x1, RightAligned = 0x2, EndEllipsis = 0x8000;
    if (!(m_Format & (Centred | RightAligned)))
        rect.left += 5;
    if (m_Format & RightAligned)
        rect.right -= 5;
    // The colour reaches the drawing through m_TextColor, so it is put back at the end; otherwise
    // lines after a system line would turn red too.
    const DWORD color = m_TextColor;
    if (GetLineFlag(GetCurrentLine()))
        m_TextColor = RGB(255, 0, 0);
    const std::vector<unsigned>& stops = GetTabStops();
    std::string rest(text);
    for (std::size_t column = 0;; ++column) {
        const std::size_t tab = rest.find('\t');
        std::string part = rest.substr(0, tab);
        CRect place = rect;
        // Tab stops are column widths, not positions: with left at 100 and a first stop of 120, an
        // ellipsis column ends at 215 and the next starts at 220.
        if ((m_Format & (Centred | EndEllipsis)) && column < stops.size())
            place.right = rect.left + static_cast<int>(stops[column]) - ((m_Format & EndEllipsis) ? 5 : 0);
        if (m_ShadowColor != 0xFFFFFFFF && (m_ShadowX || m_ShadowY)) {
            CRect shadow = place;
            shadow.OffsetRect(m_ShadowX, m_ShadowY);
            const DWORD own = m_TextColor;
            m_TextColor = m_ShadowColor;
            DrawTextA(part.c_str(), -1, &shadow, m_Format);
            m_TextColor = own;
        }
        DrawTextA(part.c_str(), -1, &place, m_Format);
        if (tab == std::string::npos)
            break;
        if (column < stops.size())
            rect.left += static_cast<int>(stops[column]);
        rest = rest.substr(tab + 1);
    }
    m_TextColor = color;
}

CChatListShell::CChatListShell(CAnimatedDisplayShell* owner, ChatTextInfo* info)
    : CListBoxShell(owner, info, 2746, 2754, nullptr, 1.0f, 1.0f, 0, 1.0f), m_Info(info) {}

void CChatListShell::AddChatLine(const std::string& text, bool system) {
    std::string line = text;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    const int count = GetNumLines();
    // Must be read before the line goes in: top 5 of 14 lines shows the end (5 + 9 >= 14), so the
    // top then moves to 6.
    const bool follow = GetTopLine() + VisibleLines >= count;
    m_Info->SetLineFlag(count, system);
    AnimatedList::AddString(line.c_str());
    if (GetNumLines() > MaxLines)
        RemoveOldestLines(GetNumLines() - MaxLines);
    if (follow) {
        TopLine(std::max(0, GetNumLines() - VisibleLines));
        UpdateScrollBar();
    }
}

void CChatListShell::RemoveOldestLines(int count) {
    if (count < 1)
        return;
    const std::vector<std::string> lines = m_Info->Lines();
    std::string rest;
    for (std::size_t i = static_cast<std::size_t>(count); i < lines.size(); ++i)
        rest += (rest.empty() && i == static_cast<std::size_t>(count) ? "" : "\n") + lines[i];
    // Index 0 each time, because the remaining flags move down by one and so stay level with their
    // lines.
    for (int i = 0; i < count; ++i)
        m_Info->RemoveLineFlag(0);
    const int top = GetTopLine();
    m_Info->SetText(rest.c_str());
    TopLine(std::max(0, top - count));
    UpdateScrollBar();
}

void CChatListShell::ClearLines() {
    m_Info->SetText("");
    m_Info->ClearLineFlags();
    UpdateScrollBar();
}
