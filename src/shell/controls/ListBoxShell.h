#pragma once
// The scrolling text list of the screens: a control that is also its own list drawable
// (AnimatedList over the ListBoxInfo it owns), with a vertical scroll bar right of its text.
// A left press selects the line under it and runs the list's command on the command target;
// a double click runs the double-click command when one is set. The arrow keys scroll while
// the mouse is over the list, Ctrl+C copies the selected line. Lists sharing a group cell keep
// one selection between them: the list that gains the focus clears the others'.
#include <cstdint>
#include <vector>

#include "interfaces/AnimatedText.h"
#include "shell/controls/AnimatedControlShell.h"

class CScrollBarShell;

class CListBoxShell : public CAnimatedControlShell, public AnimatedList {
public:
    // The drawable owns the list record from now on. The scroll bar (track picture
    // scrollTrackBitmap, 1052 for the standard list) stands right of the text rectangle, its
    // pieces scaled by the scales times barScale (1.0 or 0.5). The int before barScale is not used.
    CListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int scrollTrackBitmap,
                  ControlGroupCell* group, float xScale, float yScale, int unused, float barScale);
    // Takes the scroll bar out of the owner and deletes it.
    ~CListBoxShell() override;

    // Out of the owner's animator, the bar hidden, then the control's exit.
    int Exit() override;
    // The scroll bar's commands scroll the list; every other frame polls the bar.
    unsigned Process() override;
    bool OnKey(KeyboardInput* input) override;
    bool OnMouse(MouseInput* input) override;
    // The list (and its bar) move there at once, then the control.
    void SetPosition(POINT topLeft, SIZE size) override;
    // Gaining the focus in a group clears the selection of the group's other list.
    void SetFocused(bool gained) override;
    // The text rectangle of the list record.
    RECT* GetRect() override;
    void Redisplay() override;
    void ShowControl(DWORD restartFrame = 0) override;
    void HideControl(bool removing) override;
    // While shown the bar follows, then the control; while hidden only the remembered state.
    void Disable() override;
    void Enable() override;
    // false for both bases: only the owner deletes a list.
    bool AutoDelete() override;
    using Animate::AutoDelete;

    virtual bool IsScrollBarEnabled();
    virtual void EnableScrollBar(bool enable);
    virtual void EnableSelection(bool enable);
    // The draw order of the list and of its bar.
    virtual void SetSortOrder(SortOrder order);
    // Only "" acts: the item values and every line go.
    virtual void SetText(const char* text);
    // The item value of the selected line; -1 for none or a line without a value.
    virtual int GetSelectedValue();
    virtual void ScrollToSelection();
    virtual void SetSelection(int line, bool show);
    virtual void ScrollLineUp();
    virtual void ScrollLineDown();
    virtual void OnThumbMoved();
    virtual void OnThumbReleased();
    // Brings the bar in line with the list unless its thumb is being dragged.
    virtual void PollScrollBar();
    // Selects the line under the point (owner coordinates) and runs the list's command; with
    // Ctrl or Shift a line of a multi-select list joins or leaves the selection.
    virtual void SelectAtPoint(const CPoint& point, unsigned keyFlags);
    virtual bool SetMouseOver(bool over);

    // Drawable: the bar goes with the list.
    void MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                  const boost::function<void()>& done) override;
    using Animate::MoveAnim;
    void FadeIn(DWORD milliseconds) override;
    void FadeOut(DWORD milliseconds) override;
    void Fade(float level) override;
    void Show() override;
    void Hide() override;

    void SetDoubleClickCommand(int commandId) { m_DoubleClickCommand = commandId; }
    int GetDoubleClickCommand() const { return m_DoubleClickCommand; }
    int GetCommandId() const { return m_CommandId; }
    CScrollBarShell* GetScrollBar() const { return m_ScrollBar; }
    bool IsMouseOver() const { return m_MouseOver; }
    bool IsSelectionEnabled() const { return m_SelectionEnabled; }
    // The line whose rectangle holds the y (owner coordinates), -1 when none does.
    int LineAtY(int y);

protected:
    // After every scroll, selection move and show: the bar takes the list's scroll position
    // (no position when the bar is switched off). Only while the list is shown. The drop-down
    // list keeps its bar hidden while closed.
    virtual void UpdateScrollBar();
    // The bar's remembered disabled state stays as it was across hiding it.
    void HideScrollBar();

    CScrollBarShell* m_ScrollBar = nullptr; // owned
    float m_XScale;
    float m_YScale;
    bool m_MouseOver = false;
    int m_CommandId;
    int m_DoubleClickCommand = 0;
    ControlGroupCell* m_GroupCell; // not owned: the group's list with the selection
    bool m_ScrollBarEnabled = true;
    bool m_SelectionEnabled = true;

private:
    friend class CListScrollBarShell;
};
