#pragma once
// Radio buttons and their kin. A CRadioButtonShell fires once, when it is selected (a press on a
// selected one does nothing). A CheckBoxShell is a checkable radio button whose box is the
// button and whose label is a text of its own to the right of it: outside a group it flips
// between checked and unchecked and fires each time; in a group it behaves as a radio button.
// LeftIconBtnShell is a toggle with an icon left of its label.
#include "shell/controls/ButtonShell.h"

class AnimatedText;

class CRadioButtonShell : public CButtonShell {
public:
    CRadioButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, ControlGroupCell* groupCell, TextInfo* label,
                      float scaleX, float scaleY, int hotKey);
};

class CheckBoxShell : public CRadioButtonShell {
public:
    // The box picture id is also the command id; the rectangle holds the box and the label.
    CheckBoxShell(CAnimatedDisplayShell* owner, WORD boxPicture, CRect rect, ButtonState initialState,
                  ControlGroupCell* groupCell, TextInfo* label, WORD firstPicture, WORD secondPicture, float scaleX,
                  float scaleY);
    ~CheckBoxShell() override;

    // The box at the left, centred in the rectangle's height; the label 2 pixels right of it.
    void SetPosition(POINT topLeft, SIZE size) override;
    void Disable() override;
    void Enable() override;
    virtual void SetSortOrder(SortOrder order);
    // As the button's, and the label is greyed or restored with the box.
    void DisableInState(ButtonState state);
    void EnableInState(ButtonState state);

    void Show() override;
    void Hide() override;
    // The box moves; the label slides beside it.
    void MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                  const boost::function<void()>& done) override;
    using Animate::MoveAnim;

    AnimatedText* GetLabelText() const { return m_LabelText; }
    int GetBoxWidth() const { return m_BoxWidth; }

protected:
    int m_BoxWidth;
    int m_BoxOffset;                    // of the box from the rectangle's top
    AnimatedText* m_LabelText = nullptr; // owned
};

class LeftIconBtnShell : public CRadioButtonShell {
public:
    LeftIconBtnShell(CAnimatedDisplayShell* owner, WORD commandId, CRect rect, WORD picture, int iconWidth,
                     int iconHeight, ButtonState initialState, TextInfo* label, ControlGroupCell* groupCell,
                     float scaleX, float scaleY);

    // The icon at the left, centred in the rectangle's height; the label 2 pixels right of it.
    void SetPosition(POINT topLeft, SIZE size) override;

protected:
    int m_IconWidth;
    int m_IconHeight;
};
