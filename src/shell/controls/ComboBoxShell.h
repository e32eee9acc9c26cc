#pragma once
// The drop-down list: a one-line list box with a drop button, a frame picture behind the open
// list and an optional decoration picture left of the box. A press on the closed box opens it;
// while open it is the top of the focus stack, so it takes every input: a press on a line picks
// that line (the list's command runs on the screen) and closes it, a press anywhere else closes
// it without a pick. The list's lines lie in the closed rectangle while closed (the selected
// line shows) and in the open rectangle of its ComboBoxInfo while open.
#include "interfaces/AnimContainer.h"
#include "shell/controls/ListBoxShell.h"

class AnimatedButton;
class ComboBoxInfo;
class ShowAnimate;

class ComboBoxShell : public CListBoxShell {
public:
    // The command the drop button runs; 1044 opens the list as well.
    static constexpr int DropCommand = 1045;
    static constexpr int OpenCommand = 1044;

    // The list owns the info. The drop button shows buttonPicture1 up and buttonPicture2 down;
    // framePicture stands behind the open list; decoration adds picture 1012 left of the box.
    ComboBoxShell(CAnimatedDisplayShell* owner, ComboBoxInfo* info, int commandId, unsigned buttonPicture1,
                  unsigned buttonPicture2, unsigned framePicture, ControlGroupCell* group, float xScale, float yScale,
                  bool decoration);
    ~ComboBoxShell() override;
    ComboBoxShell(const ComboBoxShell&) = delete;
    ComboBoxShell& operator=(const ComboBoxShell&) = delete;

    // Opens or closes the list. Opening plays the click sound, shows the frame and the scroll
    // bar beside the open list and pushes the combo on the focus stack; closing takes it off.
    void SetExpanded(bool open);
    bool IsExpanded();

    // 1044 and 1045 open a shown, enabled combo.
    unsigned Process() override;
    // Losing the focus closes an open combo.
    void SetFocused(bool gained) override;
    // An open combo closes first: a disabled or hidden combo never holds the focus stack.
    void Disable() override;
    void Enable() override;
    // Also the drop button's, the frame's and the decoration's draw order.
    void SetSortOrder(SortOrder order) override;
    // Open: a point in the list picks the line under it. Either way the list then toggles.
    void SelectAtPoint(const CPoint& point, unsigned keyFlags) override;
    // The drop button is down while the mouse is over the combo.
    bool SetMouseOver(bool over) override;

    // Drawable: a combo that opens upward stays where it is; any other moves its open rectangle,
    // its pictures and its bar along with the box.
    void MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                  const boost::function<void()>& done) override;
    using CListBoxShell::MoveAnim;
    void Show() override;
    void Hide() override;

    ComboBoxInfo* GetComboInfo() const { return m_Info; }
    AnimatedButton* GetDropButton() const { return m_DropButton; }
    ShowAnimate* GetFramePicture() const { return m_FramePicture; }
    ShowAnimate* GetDecoration() const { return m_Decoration; }

protected:
    // Closed, the box shows only its selected line: the bar stays hidden until the list opens.
    void UpdateScrollBar() override;

private:
    // The bar stands inside the right edge of the open list.
    void PlaceBarBesideOpenList();

    ComboBoxInfo* m_Info;                  // the list's own record
    AnimatedButton* m_DropButton = nullptr; // owned
    ShowAnimate* m_FramePicture = nullptr;  // owned
    ShowAnimate* m_Decoration = nullptr;    // owned; null without decoration
    AnimContainer m_PictureGroup;
};
