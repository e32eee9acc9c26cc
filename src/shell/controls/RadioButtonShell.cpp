/*
 * Builds button controls on top of CButtonShell and keeps picture and label placed together.
 * CheckBoxShell gives its label a separate animated text, while LeftIconBtnShell uses the label it
 * hands to the base. Both end construction with their own SetPosition, which lays out picture and
 * label from one corner. Showing, hiding, ordering, disabling or sliding a check box goes to the
 * button first and is then repeated on m_LabelText when there is one.
 */
#include "shell/controls/RadioButtonShell.h"

#include <algorithm>

#include "interfaces/AnimatedText.h"
#include "interfaces/Image.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

constexpr int BoxSize = 22; // the check box picture, in design pixels
constexpr int LabelGap = 2;

// The corner travels as the position, so the rectangle is moved to the origin and carries only the
// size.
ButtonInfo* RectButtonInfo(int commandId, const CRect& rect, WORD first, WORD second, ButtonState state) {
    return new ButtonInfo(GetBmpInstance(), commandId, rect.TopLeft(), CRect(0, 0, rect.Width(), rect.Height()),
                          first, second, 0, state);
}

// A check box's picture keeps the box's own size when its rectangle also holds the label.
int CheckBoxPictureWidth(const CRect& rect, float scaleX) {
    const int box = static_cast<int>(BoxSize * scaleX);
    // At scale 1 the limit is 44: a rectangle 30 wide counts as box alone and gives 30, one 120
    // wide gives 22.
    return rect.Width() <= 2 * box ? rect.Width() : box;
}

ButtonInfo* CheckBoxInfo(int commandId, const CRect& rect, WORD first, WORD second, ButtonState state, float scaleX) {
    return new ButtonInfo(GetBmpInstance(), commandId, rect.TopLeft(),
                          CRect(0, 0, CheckBoxPictureWidth(rect, scaleX), rect.Height()), first, second, 0, state);
}

} // namespace

// --- CRadioButtonShell ----------------------------------------------------------------------

CRadioButtonShell::CRadioButtonShell(CAnimatedDisplayShell* owner, ButtonInfo* info, ControlGroupCell* groupCell,
                                     TextInfo* label, float scaleX, float scaleY, int hotKey)
    : CButtonShell(owner, info, groupCell, label, true, scaleX, scaleY, hotKey) {
    m_ClickSound = InterfaceSound_ButtonClick;
    m_IgnorePressWhileDown = true;
}

// --- CheckBoxShell --------------------------------------------------------------------------

CheckBoxShell::CheckBoxShell(CAnimatedDisplayShell* owner, WORD boxPicture, CRect rect, ButtonState initialState,
                             ControlGroupCell* groupCell, TextInfo* label, WORD firstPicture, WORD secondPicture,
                             float scaleX, float scaleY)
    : CRadioButtonShell(owner, CheckBoxInfo(boxPicture, rect, firstPicture, secondPicture, initialState, scaleX), groupCell,
                        nullptr, scaleX, scaleY, 0),
      m_BoxWidth(CheckBoxPictureWidth(rect, scaleX)), m_BoxOffset((rect.Height() - BoxSize) / 2) {
    m_Checkable = true;
    if (label) {
        // The label stands right of the box, as wide as its words need; the box alone takes clicks.
        label->SetFormat(0x24);
        const int labelLeft = rect.left + m_BoxWidth + LabelGap;
        // Some slack: capitals run wider than the average letter.
        const int needed = TextPixelWidth(label->Text(), label->GetPointSize()) * 5 / 4 + LabelGap;
        // The label takes the larger of the room left and the width its words need: with 60 pixels
        // left and a text measured at 80, needed is 80 * 5 / 4 + 2 = 102, so the label runs past
        // the rectangle's right edge.
        label->GetRect() = CRect(labelLeft, rect.top, labelLeft + std::max<int>(rect.right - labelLeft, needed),
                                 rect.bottom);
        label->DisabledColor(0x373737);
        m_LabelText = new AnimatedText(label);
        // The destructor deletes the label, so nothing else may.
        m_LabelText->AutoDelete(false);
        if (m_Owner)
            m_Owner->AddAnimation(m_LabelText);
        m_LabelText->Hide(); // until the box shows
    }
    // Comes last because it moves the label, which has to exist by then.
    CheckBoxShell::SetPosition(rect.TopLeft(), rect.Size());
}

CheckBoxShell::~CheckBoxShell() {
    delete m_LabelText;
}

void CheckBoxShell::SetPosition(POINT topLeft, SIZE size) {
    CAnimatedControlShell::SetPosition(topLeft, size);
    m_Info->Position = CPoint(topLeft.x, topLeft.y);
    if (m_LabelText)
        m_LabelText->MoveAnim(APosition(topLeft.x + m_BoxWidth + LabelGap, topLeft.y));
    // A rectangle 30 high at construction gave an offset of (30 - 22) / 2 = 4; one lower than the
    // box gives a negative offset, and the max keeps the picture from rising above the corner.
    if (m_Frame)
        m_Frame->Move(topLeft.x, topLeft.y + std::max(0, m_BoxOffset), 0);
    TouchAnim();
}

void CheckBoxShell::Disable() {
    // The current state is passed back in, so disabling does not choose a new one; this class's
    // version is named so that the label follows.
    CheckBoxShell::DisableInState(GetButtonState());
}

void CheckBoxShell::Enable() {
    CheckBoxShell::EnableInState(GetButtonState());
}

void CheckBoxShell::DisableInState(ButtonState state) {
    CButtonShell::DisableInState(state);
    // The flag is read after the base call, so the label shows whatever the button ended up with.
    if (m_LabelText)
        m_LabelText->Disable(m_Disabled);
}

void CheckBoxShell::EnableInState(ButtonState state) {
    CButtonShell::EnableInState(state);
    if (m_LabelText)
        m_LabelText->Disable(m_Disabled);
}

void CheckBoxShell::SetSortOrder(SortOrder order) {
    Animate::SetSortOrder(order);
    if (m_LabelText)
        m_LabelText->SetSortOrder(order);
}

void CheckBoxShell::Show() {
    CButtonShell::Show();
    if (m_LabelText) {
        if (m_Owner)
            m_Owner->AddAnimation(m_LabelText);
        m_LabelText->Show();
    }
}

void CheckBoxShell::Hide() {
    CButtonShell::Hide();
    if (m_LabelText)
        m_LabelText->Hide();
}

void CheckBoxShell::MoveAnim(int x, int y, int z, DWORD milliseconds, const CPoint& start,
                             const boost::function<void()>& done) {
    // Only the box gets the callback; giving it to the label as well would run it twice.
    CButtonShell::MoveAnim2(x, y, z, milliseconds, start, MovingState_Moving, 0, done);
    // Start and end are shifted alike, so the gap holds all the way: with a box 22 wide going from
    // 0 to 100, the label goes from 24 to 124.
    if (m_LabelText)
        m_LabelText->MoveAnim(x + m_BoxWidth + LabelGap, y, z, milliseconds,
                              CPoint(start.x + m_BoxWidth + LabelGap, start.y), boost::function<void()>());
}

// --- LeftIconBtnShell -----------------------------------------------------------------------

LeftIconBtnShell::LeftIconBtnShell(CAnimatedDisplayShell* owner, WORD commandId, CRect rect, WORD picture,
                                   int iconWidth, int iconHeight, ButtonState initialState, TextInfo* label,
                                   ControlGroupCell* groupCell, float scaleX, float scaleY)
    : CRadioButtonShell(owner, RectButtonInfo(commandId, rect, picture, picture, initialState), groupCell, label,
                        scaleX, scaleY, 0),
      m_IconWidth(iconWidth), m_IconHeight(iconHeight) {
    m_Checkable = true;
    m_Toggle = true;
    if (m_Label)
        m_Label->SetFormat(0x24);
    LeftIconBtnShell::SetPosition(rect.TopLeft(), rect.Size());
}

void LeftIconBtnShell::SetPosition(POINT topLeft, SIZE size) {
    CAnimatedControlShell::SetPosition(topLeft, size);
    m_Info->Position = CPoint(topLeft.x, topLeft.y);
    if (m_Label)
        m_Label->Move(topLeft.x + m_IconWidth + LabelGap, topLeft.y);
    // In a height of 40 an icon 24 high sits 8 down; an icon taller than the size stays at the
    // top.
    if (m_Frame)
        m_Frame->Move(topLeft.x, topLeft.y + std::max(0, (static_cast<int>(size.cy) - m_IconHeight) / 2), 0);
    TouchAnim();
}
