#pragma once
// A list that shows one of two pictures on every line (a check mark, a flag) in a picture column
// at its left or right edge, and can toggle a line's picture by a press in that column. Only the
// lines in view have picture slots; scrolling swaps the slots' pictures to the lines in view.
#include <vector>

#include "interfaces/AnimContainer.h"
#include "shell/controls/ListBoxShell.h"

class CGraphicListBoxShell : public CListBoxShell {
public:
    // The picture column is columnWidth wide at the right (picturesOnRight 1) or the left edge
    // of the text; every line is lineHeight high and shows firstPicture (flag 1, the default)
    // or secondPicture (flag 0).
    CGraphicListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int firstPicture,
                         int secondPicture, int columnWidth, int lineHeight, int picturesOnRight,
                         int scrollTrackBitmap, ControlGroupCell* group, float xScale, float yScale);
    ~CGraphicListBoxShell() override;

    // With the pictures on the right and toggling enabled, a press in the picture column
    // selects the line, runs the command, toggles that line's picture and runs it again.
    bool OnMouse(MouseInput* input) override;
    void SetSortOrder(SortOrder order) override;
    // "" also deletes the pictures and sets every line's flag back to the first picture.
    void SetText(const char* text) override;
    void ScrollLineUp() override;
    void ScrollLineDown() override;
    void OnThumbMoved() override;
    void OnThumbReleased() override;
    void PollScrollBar() override;

    void MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                  const boost::function<void()>& done) override;
    using CListBoxShell::MoveAnim;
    void Show() override;
    void Hide() override;

    void AddLine(const char* text);
    // false for a line that was not added.
    bool SetLineFirstImage(int line);
    bool SetLineSecondImage(int line);
    void ToggleLineImage(int line);
    // 1 first picture, 0 second; -1 outside the flags.
    int GetLineImage(int line);
    void EnableImageToggle(bool enable);
    // Whether a press hit the picture column since the last call (cleared by the call).
    bool TakeImageToggled();
    // The slots in view show the pictures of the lines in view (only while shown).
    void RefreshImages();

    int GetLineCount() const { return m_LineCount; }
    int GetVisibleLines() const { return m_VisibleLines; }
    int GetPictureColumnX() const { return m_BasePicturePos.left; }
    // The picture a slot shows now (null when none).
    Animate* GetShownPicture(int slot) const;

protected:
    void DeletePictures();
    static constexpr int kFlagGrowth = 100;

    int m_PicturesOnRight;
    int m_LineCount = 0;
    int m_FlagCapacity = kFlagGrowth;
    int m_VisibleLines;
    int m_FirstPicture;
    int m_SecondPicture;
    int m_ToggleCommand;
    CRect m_NextPicturePos;
    CRect m_BasePicturePos;
    std::vector<Animate*> m_SecondSlots; // owned
    std::vector<Animate*> m_FirstSlots;  // owned
    std::vector<int> m_ShownPerSlot;     // -1 nothing, 0 first picture, 1 second
    std::vector<BYTE> m_LineFlags;       // 1 first picture, 0 second
    bool m_ToggleEnabled = false;
    bool m_Toggled = false;
    AnimContainer m_PictureGroup;
};
