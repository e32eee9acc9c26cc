#pragma once
// The lobby's chat panel: the chat list (the last 300 lines, each with its system flag, 9 in view)
// and the text layouts of the list and of the edit line.
#include <string>
#include <vector>

#include "interfaces/TextInfo.h"
#include "shell/controls/ListBoxShell.h"

class ChatTextInfo : public ListBoxInfo {
public:
    ChatTextInfo(const char* text, const CRect& rect, int size, unsigned flags, DWORD color, DWORD shadow);

    void SetLineFlag(int line, bool flag);
    void RemoveLineFlag(int line);
    void ClearLineFlags() { m_LineFlags.clear(); }
    bool GetLineFlag(int line) const;
    int GetLineFlagCount() const { return static_cast<int>(m_LineFlags.size()); }
    int GetLineCount() { return GetNumLines(); }
    // The selected line without its sender: the text after ":  ", leading spaces removed.
    const char* GetSelectedText(std::string& text, unsigned index) override;
    bool DrawsOwnLines() const override { return true; }

protected:
    // One line, its columns at the tab stops; a system line in pure red.
    void DrawLine(char* text, CRect rect) override;

private:
    std::vector<unsigned char> m_LineFlags;
};

class ChatEditTextInfo : public TextInfo {
public:
    ChatEditTextInfo(const char* text, const CRect& rect, int size, unsigned flags, DWORD color, DWORD shadow)
        : TextInfo(text, rect, size, flags, color, shadow, false, 0.0f) {}
};

class CChatListShell : public CListBoxShell {
public:
    static constexpr int MaxLines = 300;
    static constexpr int VisibleLines = 9;

    CChatListShell(CAnimatedDisplayShell* owner, ChatTextInfo* info);

    // Appends a line (control characters become spaces, so one line stays one line); the view
    // follows when it showed the end.
    void AddChatLine(const std::string& text, bool system);
    void RemoveOldestLines(int count);
    void ClearLines();
    ChatTextInfo* GetChatInfo() const { return m_Info; }

private:
    ChatTextInfo* m_Info;
};
