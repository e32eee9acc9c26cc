#pragma once
// A list that shows an icon, a picture of a strip, left of every line's text (or none).
#include <vector>

#include "interfaces/AnimContainer.h"
#include "shell/controls/ListBoxShell.h"

class CIconListBoxShell : public CListBoxShell {
public:
    // The icons are the pictures firstIcon to lastIcon, in a column at the text's left; the
    // text starts textIndent further right.
    CIconListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int firstIcon, int lastIcon,
                      int textIndent, int lineHeight, int scrollTrackBitmap, ControlGroupCell* group, float xScale,
                      float yScale);
    ~CIconListBoxShell() override;

    void SetText(const char* text) override;
    void ScrollLineUp() override;
    void ScrollLineDown() override;
    void OnThumbMoved() override;
    void OnThumbReleased() override;

    void MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                  const boost::function<void()>& done) override;
    using CListBoxShell::MoveAnim;
    void Show() override;
    void Hide() override;
    // A line without an icon.
    int AddString(const char* text) override;
    int AddString(DWORD textId) override;

    // The icon is a picture id of the strip, 0 for none; returns the line's index.
    int AddLine(const char* text, unsigned icon);
    int AddStringId(unsigned textId, unsigned icon);
    // While shown: the slots in view show the icons of the lines in view.
    void RefreshIcons();

    int GetVisibleLines() const { return m_VisibleLines; }
    Animate* GetIconSlot(int slot) const;

protected:
    void DeleteSlots();

    int m_IconX;
    int m_VisibleLines;
    int m_FirstIcon;
    int m_LastIcon;
    std::vector<Animate*> m_IconSlots; // owned
    std::vector<unsigned> m_Icons;
    AnimContainer m_IconGroup;
};
