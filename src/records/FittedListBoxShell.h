#pragma once
// The record book's lists: a list whose lines all fit in its rectangle shows no scroll bar, one
// that holds more shows it, as its lines change.
#include "interfaces/TextInfo.h"
#include "shell/controls/ListBoxShell.h"

class CFittedListBoxShell : public CListBoxShell {
public:
    using CListBoxShell::CListBoxShell;

    // Whether the lines go past the rectangle, as the list lays them out.
    bool NeedsScrollBar() {
        ListBoxInfo* info = GetListInfo();
        if (!info)
            return false;
        info->DrawTextA();
        return info->GetNumLines() > info->GetVisibleLines();
    }

protected:
    void UpdateScrollBar() override {
        if (IsControlShown())
            EnableScrollBar(NeedsScrollBar());
        CListBoxShell::UpdateScrollBar();
    }
};
