/*
 * Lays out columns of command buttons that stack upwards from a baseline, and shows or collapses
 * them together. A change to the lists follows one path: take the buttons out of the owner, edit
 * the list, move the buttons whose row changed, then put them back, which ends with the whole bar
 * hidden. A caller therefore has to call ShowAll after adding or removing buttons. Bar and button
 * point at each other, so whichever goes first clears the other's pointer. Buttons store their
 * distance to the owner's bottom edge and work out their own place again when the owner changes
 * size.
 */
#include "ingame/GolfToolBar.h"

#include <algorithm>
#include <string>

#include "ingame/IndicatorShell.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/TextInfo.h"
#include "interfaces/ToolBarCommandId.h"
#include "shell/AnimatedDisplayShell.h"

GolfToolBar* gpToolBar = nullptr;

namespace {
constexpr DWORD Bitmap_ToolBarLit = 12021;
constexpr DWORD Bitmap_ToolBarNormal = 12020;

int ToolBarOwnerHeight(CShell* owner) {
    if (!owner)
        return 0;
    const CRect rect(*owner->GetRect());
    return rect.Height();
}
} // namespace

ToolBarButton::ToolBarButton(CAnimatedDisplayShell* owner, int commandId, const CRect& rect,
                             ControlGroupCell* groupCell, TextInfo* label, DWORD firstPicture, DWORD secondPicture)
    : CHighlightBtnShell(owner,
                         new ButtonInfo(GetBmpInstance(), commandId, CPoint(0, 0), rect, firstPicture, secondPicture, 0,
                                        ButtonState_Up),
                         groupCell, label, true, 1.0f, 1.0f, 0),
      m_AnchorX(rect.left), m_AnchorDistance(ToolBarOwnerHeight(owner) - rect.top) {
    // The button is deleted by the bar or by the owner shell, so it must not be deleted as a
    // finished animation as well.
    Animate::AutoDelete(false);
    if (label) {
        label->SetFormat(37);
        label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        label->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    }
}

// When the owner deletes the button first, the bar drops its pointer here. Where the bar itself
// deletes a button it clears m_Bar beforehand, so its lists are not edited from inside this
// destructor.
ToolBarButton::~ToolBarButton() {
    if (m_Bar)
        m_Bar->ForgetButton(this);
}

// The owner's height may have changed since the anchor was noted, so the place is worked out again
// from its present rectangle.
void ToolBarButton::Enter() {
    CAnimatedControlShell::Enter();
    if (m_Owner) {
        const CRect rect(*m_Owner->GetRect());
        OnParentResized(POINT{rect.left, rect.top}, SIZE{rect.Width(), rect.Height()});
    }
}

int ToolBarButton::Exit() { return CHighlightBtnShell::Exit(); }

bool ToolBarButton::OnMouse(MouseInput* input) { return CHighlightBtnShell::OnMouse(input); }

// A button placed at y 700 in an owner 768 high keeps a distance of 68, so in an owner 1080 high
// it moves to y 1012. Both base classes are given the same position and must stay in step.
void ToolBarButton::OnParentResized(POINT, SIZE parentSize) {
    const int y = parentSize.cy - m_AnchorDistance;
    CButtonShell::MoveAnim2(m_AnchorX, y, 0, 0, CPoint(m_AnchorX, y), MovingState_Stopped, 0, {});
    Animate::MoveAnim(APosition(static_cast<float>(m_AnchorX), static_cast<float>(y), 0.0f));
}

bool ToolBarButton::GetToolTip(POINT, std::string& text) {
    // The drop buttons say what each way of taking a drop does; the others are their labels.
    DWORD help = 0;
    switch (GetCommandId()) {
    case ToolBarCommand_DropBall: help = 25973; break;
    case ToolBarCommand_Rehit: help = 25974; break;
    case ToolBarCommand_DropHere: help = 25975; break;
    case ToolBarCommand_CancelDrop: help = 25976; break;
    case ToolBarCommand_TakeDrop: help = 25977; break;
    default: return false;
    }
    GetString(help, text);
    // An empty help text counts as no tooltip.
    return !text.empty();
}

// The anchor is stored as a distance from the owner's bottom, the form OnParentResized needs. The
// duration goes to the button shell's move only; the animation position is set without one.
void ToolBarButton::MoveTo(int x, int y, DWORD milliseconds) {
    m_AnchorX = x;
    m_AnchorDistance = ToolBarOwnerHeight(m_Owner) - y;
    CButtonShell::MoveAnim2(x, y, 0, milliseconds, CPoint(x, y), MovingState_Stopped, 0, {});
    Animate::MoveAnim(APosition(static_cast<float>(x), static_cast<float>(y), 0.0f));
}

void ToolBarButton::HideAnim() { Hide(); }

int ToolBarButton::GetCommandId() const {
    ButtonInfo* info = const_cast<ToolBarButton*>(this)->GetButtonInfo();
    return info ? info->GetCommandId() : 0;
}

GolfToolBar::GolfToolBar(CAnimatedDisplayShell* owner, CShell* commandTarget)
    : m_Owner(owner), m_CommandTarget(commandTarget) {
    // Sizes are designed for a screen 1024 wide and truncated after scaling: at 1280 the scale is
    // 1.25 and a button is 143 by 37. The baseline starts at the owner's bottom edge until
    // SetOrigin moves it.
    m_BaselineY = ToolBarOwnerHeight(owner);
    m_Scale = static_cast<float>(hud::FullScreen().Width() / 1024.0);
    m_ButtonWidth = static_cast<int>(115 * m_Scale);
    m_ButtonHeight = static_cast<int>(30 * m_Scale);
}

GolfToolBar::~GolfToolBar() {
    // Buttons still attached outlive the bar (their owner deletes them): they must not keep the
    // bar's group cells or the bar itself.
    for (std::vector<ToolBarButton*>& buttons : m_Buttons)
        for (ToolBarButton* button : buttons) {
            button->SetToolBar(nullptr);
            button->SetGroupCell(nullptr);
        }
    if (gpToolBar == this)
        gpToolBar = nullptr;
}

bool GolfToolBar::AddButton(int commandId, int level, int position) {
    if (level < 0 || level >= LevelCount)
        return false;
    std::vector<ToolBarButton*>& buttons = m_Buttons[level];
    if (position < 0)
        position = static_cast<int>(buttons.size());
    if (position > static_cast<int>(buttons.size()))
        return false;
    // Ids are unique across all levels, not just within one. This and the checks above come before
    // DetachAll, so a refused call leaves the bar as it was, still shown if it was shown.
    if (FindButton(commandId))
        return false;
    DetachAll();
    std::string label;
    GetString(static_cast<DWORD>(commandId), label);
    const CRect rect(0, 0, m_ButtonWidth, m_ButtonHeight);
    // The size follows the screen but stops at 8: a screen 800 wide would give 7.
    const int fontSize = std::max(8, static_cast<int>(9 * m_Scale));
    auto* text = new TextInfo(label.c_str(), rect, fontSize, 37, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    text->SetFont(fontSize, "QVX Sans", false, true, -1);
    // The buttons of a level share one group cell inside the bar, which is why the bar's
    // destructor has to take the cell away from buttons that outlive it.
    auto* button = new ToolBarButton(m_Owner, commandId, rect, &m_Groups[level], text, Bitmap_ToolBarLit,
                                     Bitmap_ToolBarNormal);
    button->SetToolBar(this);
    button->SetCommandTarget(m_CommandTarget);
    button->ScaleAnim(m_Scale);
    buttons.insert(buttons.begin() + position, button);
    // Rows count from the bottom, so buttons after the new one keep their places. Inserting at 1
    // in a column of three moves only indexes 0 and 1.
    LayoutLevel(level, position);
    AttachAll();
    return true;
}

void GolfToolBar::RemoveButton(int level, int commandId) {
    if (level < 0 || level >= LevelCount)
        return;
    DetachAll();
    int clearFrom = level;
    if (commandId >= 0) {
        std::vector<ToolBarButton*>& buttons = m_Buttons[level];
        for (int i = static_cast<int>(buttons.size()) - 1; i >= 0; --i) {
            if (buttons[static_cast<std::size_t>(i)]->GetCommandId() != commandId)
                continue;
            ToolBarButton* button = buttons[static_cast<std::size_t>(i)];
            buttons.erase(buttons.begin() + i);
            // The button has already left the list, so its destructor has nothing to tell the bar.
            button->SetToolBar(nullptr);
            delete button;
            if (!buttons.empty()) {
                // Only the buttons above the gap drop by one row; removing the top one moves
                // nothing.
                if (i > 0)
                    LayoutLevel(level, i - 1);
                // The level survives while it still has buttons. Otherwise clearFrom stays at the
                // level itself, which also resets its flag and group cell.
                clearFrom = level + 1;
            }
            break;
        }
    }
    ClearFrom(clearFrom);
    AttachAll();
}

// Accepts LevelCount, which RemoveButton passes after a removal from the deepest level, and then
// does nothing. The buttons must already be detached from the owner, as they are deleted here.
void GolfToolBar::ClearFrom(int level) {
    if (level >= LevelCount)
        return;
    if (level == 0)
        m_Page = 0;
    for (int l = level; l < LevelCount; ++l) {
        m_Shown[l] = false;
        std::vector<ToolBarButton*> buttons;
        // The list is emptied before the first delete, so the bar holds no pointer to a button
        // that is being destroyed.
        buttons.swap(m_Buttons[l]);
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            (*it)->SetToolBar(nullptr);
            delete *it;
        }
        m_Groups[l] = nullptr;
    }
}

// Only the pointer is compared, as the button is already in its destructor. The remaining buttons
// are not laid out again.
void GolfToolBar::ForgetButton(ToolBarButton* button) {
    for (std::vector<ToolBarButton*>& buttons : m_Buttons)
        buttons.erase(std::remove(buttons.begin(), buttons.end(), button), buttons.end());
}

ToolBarButton* GolfToolBar::FindButton(int commandId) {
    for (const std::vector<ToolBarButton*>& buttons : m_Buttons)
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
            if ((*it)->GetCommandId() == commandId)
                return *it;
    return nullptr;
}

int GolfToolBar::GetButtonCount(int level) const {
    return level >= 0 && level < LevelCount ? static_cast<int>(m_Buttons[level].size()) : 0;
}

ToolBarButton* GolfToolBar::GetButton(int level, int index) const {
    if (level < 0 || level >= LevelCount || index < 0 || index >= GetButtonCount(level))
        return nullptr;
    return m_Buttons[level][static_cast<std::size_t>(index)];
}

int GolfToolBar::SetPage(int page) {
    if (page != 6)
        m_Page = page;
    return m_Page;
}

// An empty level passes -1 as its last index, which LayoutLevel treats as nothing to move.
void GolfToolBar::SetOrigin(int x, int baselineY) {
    m_OriginX = x;
    m_BaselineY = baselineY;
    for (int level = 0; level < LevelCount; ++level)
        LayoutLevel(level, GetButtonCount(level) - 1);
}

void GolfToolBar::ShowAll() {
    for (int level = LevelCount - 1; level >= 0; --level) {
        std::vector<ToolBarButton*>& buttons = m_Buttons[level];
        // An empty level is never marked as shown, so a bar without buttons still counts as
        // collapsed.
        if (m_Shown[level] || buttons.empty())
            continue;
        m_Shown[level] = true;
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            (*it)->Show();
            (*it)->EnableInState(ButtonState_Up);
        }
    }
}

// Ignores the shown flags on purpose: AttachAll relies on this to hide and disable buttons that
// were just added and whose level was not marked as shown.
void GolfToolBar::HideAll() {
    for (int level = LevelCount - 1; level >= 0; --level) {
        m_Shown[level] = false;
        std::vector<ToolBarButton*>& buttons = m_Buttons[level];
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            (*it)->DisableInState(ButtonState_Up);
            (*it)->HideAnim();
        }
    }
}

bool GolfToolBar::IsAnyLevelShown() const { return m_Shown[0] || m_Shown[1] || m_Shown[2]; }

bool GolfToolBar::IsLevelShown(int level) const { return level >= 0 && level < LevelCount && m_Shown[level]; }

bool GolfToolBar::HitTest(POINT point) {
    if (!IsAnyLevelShown())
        return false;
    for (int level = LevelCount - 1; level >= 0; --level) {
        std::vector<ToolBarButton*>& buttons = m_Buttons[level];
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
            if ((*it)->HitTest(point))
                return true;
    }
    return false;
}

void GolfToolBar::AttachAll() {
    if (m_Owner)
        for (int level = LevelCount - 1; level >= 0; --level) {
            std::vector<ToolBarButton*>& buttons = m_Buttons[level];
            for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
                m_Owner->AddControl(*it, true);
        }
    HideAll();
}

// The buttons must survive the removal, because AttachAll hands the same objects back to the
// owner.
void GolfToolBar::DetachAll() {
    if (!m_Owner)
        return;
    for (int level = LevelCount - 1; level >= 0; --level) {
        std::vector<ToolBarButton*>& buttons = m_Buttons[level];
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
            m_Owner->RemoveControl(*it, false);
    }
}

// Moves indexes 0 to last; the rest must already be in place. With baseline 768, height 30 and
// three buttons the tops are 676, 706 and 736, which leaves 2 pixels under the lowest.
void GolfToolBar::LayoutLevel(int level, int last) {
    if (level < 0 || level >= LevelCount)
        return;
    std::vector<ToolBarButton*>& buttons = m_Buttons[level];
    const int n = static_cast<int>(buttons.size());
    last = std::min(last, n - 1);
    for (int i = last; i >= 0; --i)
        buttons[static_cast<std::size_t>(i)]->MoveTo(ColumnX(level), m_BaselineY - 2 - (n - i) * m_ButtonHeight, 0);
}

ShotSetupButtonBar::ShotSetupButtonBar(CAnimatedDisplayShell* owner, CShell* commandTarget)
    : GolfToolBar(owner, commandTarget) {
    m_ButtonWidth = static_cast<int>(115 * m_Scale);
    m_ButtonHeight = static_cast<int>(30 * m_Scale);
}

ShotSetupButtonBar::~ShotSetupButtonBar() = default;

bool ShotSetupButtonBar::AddButton(int commandId, int level, int position) {
    return GolfToolBar::AddButton(commandId, level, position);
}
