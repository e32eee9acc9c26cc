#pragma once
// The in-round tool bar: a cascading menu of up to three columns (levels) of text buttons that
// rise from a baseline, level 0 at the origin and each deeper level one column to the right.
// Each button's label is the text whose id is its command id; a click runs that id as a state of
// the bar's command target. The buttons are controls of the owner shell, which deletes those
// still attached when it ends; the bar deletes a button only when it removes it.
#include <vector>

#include "shell/controls/HighlightBtnShell.h"

class CAnimatedDisplayShell;
class GolfToolBar;
class TextInfo;

class ToolBarButton : public CHighlightBtnShell {
public:
    ToolBarButton(CAnimatedDisplayShell* owner, int commandId, const CRect& rect, ControlGroupCell* groupCell,
                  TextInfo* label, DWORD firstPicture, DWORD secondPicture);
    ~ToolBarButton() override;

    void Enter() override;
    int Exit() override;
    bool OnMouse(MouseInput* input) override;
    // Keeps the button's distance to the owner's bottom edge.
    void OnParentResized(POINT parentTopLeft, SIZE parentSize) override;
    // The drop buttons give a help line; the other tool-bar buttons no tooltip.
    bool GetToolTip(POINT point, std::string& text) override;

    // Places the button's top-left at (x, y) and notes it as the anchor.
    void MoveTo(int x, int y, DWORD milliseconds);
    void HideAnim();
    int GetCommandId() const;
    // The bar that lists the button: each forgets the other when it goes first.
    void SetToolBar(GolfToolBar* bar) { m_Bar = bar; }

private:
    GolfToolBar* m_Bar = nullptr;
    int m_AnchorX = 0;
    int m_AnchorDistance = 0;
};

class GolfToolBar {
public:
    static constexpr int LevelCount = 3;

    GolfToolBar(CAnimatedDisplayShell* owner, CShell* commandTarget);
    GolfToolBar(const GolfToolBar&) = delete;
    GolfToolBar& operator=(const GolfToolBar&) = delete;
    // Frees the arrays, not the buttons; clears gpToolBar when this is the registered bar.
    virtual ~GolfToolBar();

    // False, with nothing changed, when any level already holds the id, the level is outside
    // 0 to 2 or the position is past the level's count; else inserts (-1 appends) and leaves the
    // whole bar collapsed.
    virtual bool AddButton(int commandId, int level, int position);
    // Removes the button (-1: none) and clears the deeper levels, or the level itself when it
    // held no such button or is left empty; leaves the bar collapsed. A level outside 0 to 2
    // changes nothing.
    void RemoveButton(int level, int commandId);
    // Searches levels 0, 1, 2, each from its last button; hidden buttons count.
    ToolBarButton* FindButton(int commandId);
    int GetButtonCount(int level) const;
    ToolBarButton* GetButton(int level, int index) const;
    // Stores the page unless it is 6; the stored page.
    int SetPage(int page);
    void SetOrigin(int x, int baselineY);
    void ShowAll();
    void HideAll();
    bool IsAnyLevelShown() const;
    bool IsLevelShown(int level) const;
    // False on a collapsed bar; else whether the point (owner coordinates) is on any button.
    bool HitTest(POINT point);
    void AttachAll();
    void DetachAll();
    void LayoutLevel(int level, int last);

    int GetButtonWidth() const { return m_ButtonWidth; }
    int GetButtonHeight() const { return m_ButtonHeight; }
    int GetOriginX() const { return m_OriginX; }
    int GetBaselineY() const { return m_BaselineY; }
    float GetScale() const { return m_Scale; }
    // A button that is being deleted leaves the bar's lists.
    void ForgetButton(ToolBarButton* button);
    // The left edge of a level's column.
    int ColumnX(int level) const { return m_OriginX + level * (m_ButtonWidth + 5); }

protected:
    void ClearFrom(int level);

    std::vector<ToolBarButton*> m_Buttons[LevelCount];
    bool m_Shown[LevelCount] = {};
    ControlGroupCell m_Groups[LevelCount] = {};
    CAnimatedDisplayShell* m_Owner;
    CShell* m_CommandTarget;
    int m_Page = 0;
    int m_OriginX = 0;
    int m_BaselineY = 0;
    int m_ButtonWidth = 0;
    int m_ButtonHeight = 0;
    float m_Scale = 1.0f;
};

// The bar of the shot set-up panel: the same geometry and the same add operation; never
// registered as the program's tool bar.
class ShotSetupButtonBar : public GolfToolBar {
public:
    ShotSetupButtonBar(CAnimatedDisplayShell* owner, CShell* commandTarget);
    ~ShotSetupButtonBar() override;
    bool AddButton(int commandId, int level, int position) override;
};

// The program's in-round tool bar (the menu panel's), or null.
extern GolfToolBar* gpToolBar;
