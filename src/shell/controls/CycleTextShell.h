#pragma once
// A text that steps through a fixed list of entries when it is clicked: a left click shows the
// next entry, a right click the previous one (both wrap), and every click sends the command.
#include <array>
#include <string>

#include "shell/controls/TextShell.h"

class CycleTextShell : public CTextShell {
public:
    static constexpr int MaxEntries = 40;

    // A text already on the TextInfo becomes the first entry.
    CycleTextShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId);
    ~CycleTextShell() override;

    bool OnMouse(MouseInput* input) override;

    // Appends an entry; its index, or -1 when all 40 are in use.
    int AddString(const char* text) override;
    int AddStringId(unsigned textId);
    // Makes an entry current and shows it; an index outside the entries is ignored.
    void SetIndex(int index);
    // Unless disabled: the next entry (after the last, the first) is shown; no command is sent.
    void Next();
    // No entries, index 0, no item values; the text shown stays.
    void Clear();
    // The item value of the current entry (-1 when it has none).
    int GetSelectedValue();

    int GetIndex() const { return m_Index; }
    int GetCount() const { return m_Count; }

private:
    // Moves by one entry either way, wrapping, and shows it; false when there is no entry.
    bool Step(int direction);

    std::array<std::string, MaxEntries> m_Entries;
    int m_Count = 0;
    int m_Index = 0;
    int m_CommandId;
};
