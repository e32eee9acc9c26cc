/*
 * Draws an overlay on top of a live camera for browsing a tree of settings and changing them in
 * place. Showing it starts at the root section and builds the buttons and controls for that
 * section; each control posts a command id that comes back as the shell's state, and the next
 * processing pass turns it into a move through the tree, a stored value or a callback. Three
 * parallel lists tie controls to items by index, so they are filled and cleared together. Values
 * are written straight into the items' memory, and saving is a separate step offered when the
 * overlay is hidden.
 */
#include "round/EditRenderSettingsShell.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "interfaces/AnimatedText.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/EditorSection.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/TextInfo.h"
#include "platform/Input.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"
#include "shell/controls/ScrollBarShell.h"

namespace {

// One flag for all instances, which lets the static IsShown answer without an object. Show sets
// it; Hide, Exit, the constructor and the destructor clear it.
bool g_TweakerShown = false;

constexpr int TweakTitleWidth = 512;
constexpr int TweakTitleHeight = 40;
constexpr int TweakTitleSize = 14;
constexpr int TweakLabelSize = 10;
constexpr int TweakButtonWidth = 118;
constexpr int TweakButtonHeight = 25;
constexpr int TweakButtonGap = 6;
constexpr int TweakBoxSize = 19;
constexpr int TweakColumnWidth = 330;
constexpr int TweakSliderLeft = 150; // the slider's name stands left of it
constexpr int TweakSliderWidth = 150;
constexpr int TweakSliderHeight = 12;
// BuildSection also uses the two steps to tell the kinds of row apart, so this one must stay
// different from TweakRowStep. With equal values, check boxes and buttons would take the slider
// branch.
constexpr int TweakSliderStep = 18;
constexpr int TweakRowStep = 35;
constexpr DWORD TweakButtonUp = 1360;
constexpr DWORD TweakButtonDown = 1359;
constexpr WORD TweakBoxUp = 2056;
constexpr WORD TweakBoxDown = 2055;
constexpr int TweakTextOrder = 40;
const char* const TweakPathJoin = " --> ";

AnimatedText* MakeTweakText(const char* text, const CRect& box, int size) {
    auto* info = new TextInfo(text, box, size, 0x24, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    info->SetFont(size, "QVX Sans", false, true, -1);
    info->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    auto* drawable = new AnimatedText(info);
    // The shell deletes these texts itself after RemoveAnimation, so automatic deletion has to be
    // off or they could be freed twice.
    drawable->AutoDelete(false);
    drawable->SetSortOrder(static_cast<SortOrder>(TweakTextOrder));
    return drawable;
}

// The label and button rectangles start at 0,0 because the place on screen is passed separately in
// the point.
CHighlightBtnShell* MakeTweakButton(CAnimatedDisplayShell* owner, const std::string& name, int command, CPoint at) {
    auto* label = new TextInfo(name.c_str(), CRect(0, 0, TweakButtonWidth, TweakButtonHeight), TweakLabelSize, 0x25,
                               0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    auto* info = new ButtonInfo(nullptr, command, at, CRect(0, 0, TweakButtonWidth, TweakButtonHeight), TweakButtonUp,
                                TweakButtonDown, 0, ButtonState_Up);
    auto* button = new CHighlightBtnShell(owner, info, nullptr, label, true, 1.0f, 1.0f, 0);
    button->SetSortOrder(static_cast<SortOrder>(TweakTextOrder));
    return button;
}

// The whole number nearest the value, a half going up (2.5 gives 3, -2.5 gives -2), within
// [low, high] (already whole numbers). Adding 0.5 and cutting the fraction toward zero would
// give -2 for -2.7; the floor keeps negatives right.
double RoundWithin(float value, double low, double high) {
    const double rounded = std::floor(static_cast<double>(value) + 0.5);
    return std::clamp(rounded, low, high);
}

} // namespace

EditRenderSettingsShell::EditRenderSettingsShell(const CRect* rect) : DynamicCameraShell(rect) {
    // A new tweaker starts hidden, whatever an earlier one left.
    g_TweakerShown = false;
}

EditRenderSettingsShell::~EditRenderSettingsShell() {
    // After Hide or Exit both pointers are null and these deletes do nothing; they matter when the
    // shell is destroyed with its texts still present.
    delete m_Title;
    delete m_Path;
    g_TweakerShown = false;
}

bool EditRenderSettingsShell::IsShown() { return g_TweakerShown; }

CAnimatedControlShell* EditRenderSettingsShell::GetItemControl(int index) const {
    return index >= 0 && index < static_cast<int>(m_ItemControls.size()) ? m_ItemControls[index] : nullptr;
}

int EditRenderSettingsShell::Exit() {
    if (g_TweakerShown) {
        g_TweakerShown = false;
        // The level (or the program) is going: no question and no messages now.
        if (m_Title) {
            RemoveAnimation(m_Title);
            delete m_Title;
            m_Title = nullptr;
        }
        // Clears the path and the controls and gives up the focus that Show took. The title is not
        // part of it, which is why it goes just before.
        TakeDown();
    }
    return DynamicCameraShell::Exit();
}

bool EditRenderSettingsShell::OnKey(KeyboardInput* input) {
    // A negative GetKeyState means the key is held down. A null record fails the first test and
    // goes on to the camera.
    if (input && input->Message == WM_KEYDOWN && input->Key == 'Y' && GetKeyState(VK_SHIFT) < 0 &&
        GetKeyState(VK_CONTROL) < 0) {
        g_TweakerShown ? Hide() : Show();
        return true;
    }
    return DynamicCameraShell::OnKey(input);
}

bool EditRenderSettingsShell::OnSetCursor(MouseInput*) { return false; }
bool EditRenderSettingsShell::UsesSwingMeter(CPlayer*) { return false; }
bool EditRenderSettingsShell::UsesAlternateSwingControl(CPlayer*) { return false; }

unsigned EditRenderSettingsShell::Process() {
    // A control's command id arrives as the current state. RunCommand gets only a copy of the
    // number and does not remove the state, so the camera's own processing runs afterwards in
    // every case.
    RunCommand(GetState());
    return DynamicCameraShell::Process();
}

// Splits a command into a range and an index by testing the highest range first: 4098 is child 1,
// 3075 is item button 3, 2051 is check box 3. Back (4096) must be compared before the ranges,
// since it also lies above the item buttons' start. Other numbers below 2048, apart from the
// slider command, do nothing.
void EditRenderSettingsShell::RunCommand(int command) {
    if (!m_Section)
        return;
    if (command == TweakCmd_ApplySliders) {
        ApplySliders();
    } else if (command == TweakCmd_Back) {
        if (m_Section->GetParent()) {
            m_Section = m_Section->GetParent();
            BuildSection();
        }
    } else if (command >= TweakCmd_Child) {
        if (EditorSection* child = m_Section->GetChild(command - TweakCmd_Child)) {
            m_Section = child;
            BuildSection();
        }
    } else if (command >= TweakCmd_ItemButton) {
        EditorItem* item = m_Section->GetItem(command - TweakCmd_ItemButton);
        if (item && item->Callback)
            item->Callback(*item);
    } else if (command >= TweakCmd_CheckBox) {
        const int index = command - TweakCmd_CheckBox;
        EditorItem* item = m_Section->GetItem(index);
        // An index outside the list gives null, and so does a control that is not a check box, so
        // a stray id ends at the test below.
        auto* box = dynamic_cast<CheckBoxShell*>(GetItemControl(index));
        if (!item || !box || !item->Value || item->ValueType != EditorValue_Bool)
            return;
        *static_cast<bool*>(item->Value) = box->IsSelected();
        if (item->Callback)
            item->Callback(*item);
    }
}

float EditRenderSettingsShell::SliderValueOf(const EditorItem& item) {
    if (!item.Value)
        return item.Minimum;
    switch (item.ValueType) {
    case EditorValue_Float: {
        const float value = *static_cast<const float*>(item.Value);
        return std::isfinite(value) ? value : item.Minimum;
    }
    case EditorValue_Bool: return *static_cast<const bool*>(item.Value) ? 1.0f : 0.0f;
    case EditorValue_Int: return static_cast<float>(*static_cast<const std::int32_t*>(item.Value));
    case EditorValue_UInt: return static_cast<float>(*static_cast<const std::uint32_t*>(item.Value));
    default: return item.Minimum;
    }
}

bool EditRenderSettingsShell::StoreSliderValue(EditorItem& item, float value) {
    if (!item.Value || !std::isfinite(value))
        return false;
    // The limits may be given in either order; std::clamp needs the lower one first.
    const float low = std::min(item.Minimum, item.Maximum);
    const float high = std::max(item.Minimum, item.Maximum);
    switch (item.ValueType) {
    case EditorValue_Float: {
        auto* stored = static_cast<float*>(item.Value);
        const float next = std::clamp(value, low, high);
        // A stored NaN equals nothing, so replacing it counts as a change and the callback runs.
        const bool changed = !(*stored == next);
        *stored = next;
        return changed;
    }
    case EditorValue_Bool: {
        auto* stored = static_cast<bool*>(item.Value);
        const bool next = value > 0.5f;
        const bool changed = *stored != next;
        *stored = next;
        return changed;
    }
    case EditorValue_Int: {
        auto* stored = static_cast<std::int32_t*>(item.Value);
        // The limits are pulled inwards to whole numbers, so rounding cannot leave the range: with
        // 0.5 to 2.7 the limits are 1 and 2, and a value of 2.7 rounds to 3 and is stored as 2. A
        // range such as 0.2 to 0.8 gives 1 and 0, holds no whole number and stores nothing.
        const double lowest = std::max<double>(std::ceil(low), INT_MIN);
        const double highest = std::min<double>(std::floor(high), INT_MAX);
        if (lowest > highest)
            return false;
        const auto next = static_cast<std::int32_t>(RoundWithin(value, lowest, highest));
        const bool changed = *stored != next;
        *stored = next;
        return changed;
    }
    case EditorValue_UInt: {
        auto* stored = static_cast<std::uint32_t*>(item.Value);
        const double lowest = std::max<double>(std::ceil(low), 0.0);
        // Worked out in double because a float cannot hold 4294967295: it would become 4294967296,
        // too large for the cast below.
        const double highest = std::min<double>(std::floor(high), UINT_MAX);
        if (lowest > highest)
            return false;
        const auto next = static_cast<std::uint32_t>(RoundWithin(value, lowest, highest));
        const bool changed = *stored != next;
        *stored = next;
        return changed;
    }
    default: return false;
    }
}

void EditRenderSettingsShell::ApplySliders() {
    // Position i is the same item in the controls, the shown values and the section. Needs a
    // section, which RunCommand has already checked.
    for (int i = 0; i < static_cast<int>(m_ItemControls.size()); ++i) {
        auto* slider = dynamic_cast<CPlayerScrollBarShell*>(m_ItemControls[i]);
        EditorItem* item = m_Section->GetItem(i);
        if (!slider || !item)
            continue;
        const float value = slider->GetScrollPosition();
        // A float that was not finite is stored only once its slider was moved.
        if (item->ValueType == EditorValue_Float &&
            !std::isfinite(*static_cast<const float*>(item->Value)) && value == m_ShownValues[i])
            continue;
        // The callback runs only for items whose stored value changed, so letting go of one slider
        // does not set off the callbacks of items that stay the same.
        if (StoreSliderValue(*item, value) && item->Callback)
            item->Callback(*item);
    }
}

std::string EditRenderSettingsShell::GetPathText() const {
    std::string path;
    // Walks from the section up to the root, putting each name in front. For a section B under
    // root A, the text is first " --> B", then "A --> B". Without a section it stays empty.
    for (const EditorSection* section = m_Section; section; section = section->GetParent())
        path = section->GetParent() ? TweakPathJoin + section->GetName() + path : section->GetName() + path;
    return path;
}

void EditRenderSettingsShell::Show() {
    if (g_TweakerShown)
        return;
    g_TweakerShown = true;
    EditSettingsCommand settings;
    // Each showing starts again at the root. Without a kernel there is no section: the title and
    // an empty path appear, and RunCommand ignores every command.
    m_Section = settings.Kernel() ? settings.GetRoot() : nullptr;
    const CRect rect(m_Rect);
    delete m_Title;
    m_Title = MakeTweakText(Title, CRect(rect.left, rect.top, rect.left + TweakTitleWidth, rect.top + TweakTitleHeight),
                            TweakTitleSize);
    AddAnimation(m_Title);
    BuildSection();
    SendRootMessage(GM_FADEOUT, 0);
    // Paired with RemoveFocusShell, which Hide and TakeDown call; a new way of closing the overlay
    // must do the same.
    PushFocusShell(this);
}

void EditRenderSettingsShell::ClearSection() {
    for (CAnimatedControlShell* button : m_NavButtons)
        RemoveControl(button, true);
    for (CAnimatedControlShell* control : m_ItemControls)
        if (control)
            RemoveControl(control, true);
    m_NavButtons.clear();
    m_ItemControls.clear();
    m_ShownValues.clear();
}

void EditRenderSettingsShell::BuildSection() {
    // The old controls go first, because the lists are about to be refilled for the new section.
    ClearSection();
    const CRect rect(m_Rect);
    const int left = rect.left + 10;
    int y = rect.top + TweakTitleHeight;
    if (!m_Path) {
        m_Path = MakeTweakText("", CRect(left, y, rect.right, y + TweakTitleHeight), TweakTitleSize);
        AddAnimation(m_Path);
    }
    m_Path->SetText(GetPathText().c_str());
    if (!m_Section)
        return;
    y += TweakTitleHeight;

    // The way up, then the way down to each child, in rows.
    int x = left;
    auto placeButton = [&](const std::string& name, int command) {
        // Starts a new row when the button would cross the right edge, but never for the first in
        // a row, however narrow the screen. With a rectangle from 0 to 640, buttons stand at 10,
        // 134, 258, 382 and 506; the sixth would end at 748 and goes to 10, 31 lower.
        if (x + TweakButtonWidth > rect.right && x > left) {
            x = left;
            y += TweakButtonHeight + TweakButtonGap;
        }
        CHighlightBtnShell* button = MakeTweakButton(this, name, command, CPoint(x, y));
        m_NavButtons.push_back(button);
        AddControl(button, true);
        x += TweakButtonWidth + TweakButtonGap;
    };
    if (m_Section->GetParent())
        placeButton("<--", TweakCmd_Back);
    for (int i = 0; i < m_Section->GetNumChildren(); ++i)
        placeButton(m_Section->GetChild(i)->GetName(), TweakCmd_Child + i);
    if (!m_NavButtons.empty())
        y += TweakButtonHeight + TweakButtonGap;

    // One control per item, downwards, in a new column at the screen's bottom.
    const int top = y;
    int column = left;
    for (int i = 0; i < m_Section->GetNumItems(); ++i) {
        EditorItem* item = m_Section->GetItem(i);
        const bool hasValue = item && item->Value;
        const int kind = item ? item->ControlKind : 0;
        int height = 0;
        // The index limit keeps ids apart: item 1024 as a check box would get 2048 + 1024 = 3072,
        // the id of item button 0. Sliders and check boxes need a value to show, while a button
        // works without one.
        if (i < MaxItemControls && hasValue && kind == EditorControl_Slider)
            height = TweakSliderStep;
        else if (i < MaxItemControls && ((hasValue && kind == EditorControl_CheckBox) || kind == EditorControl_Button))
            height = TweakRowStep;
        // With top at 111 and bottom at 480, twenty sliders fit; the next would end at 489 and
        // opens a column 330 to the right. A control at the top of a column is never moved on.
        if (height > 0 && y + height > rect.bottom && y > top) {
            y = top;
            column += TweakColumnWidth;
        }
        CAnimatedControlShell* control = nullptr;
        float shown = 0.0f;
        if (height == TweakSliderStep) {
            auto* slider = new CPlayerScrollBarShell(
                this, this, CRect(column + TweakSliderLeft, y, column + TweakSliderLeft + TweakSliderWidth, y + TweakSliderHeight),
                item->Name.c_str(), nullptr, 0, 1.0f, 1.0f, true, item->Minimum, item->Maximum, true);
            slider->SetRoundToWholeNumbers(item->ValueType == EditorValue_Int || item->ValueType == EditorValue_UInt);
            AddControl(slider, true);
            shown = SliderValueOf(*item);
            slider->SetScrollPosition(shown);
            // Read back because the slider may hold a different number from the one it was given,
            // and ApplySliders compares against the slider's own reading to see whether it was
            // moved.
            shown = slider->GetScrollPosition();
            control = slider;
        } else if (height == TweakRowStep && kind == EditorControl_CheckBox) {
            // The box alone is the button; its name stands right of it.
            const CRect box(column, y, column + TweakBoxSize, y + TweakBoxSize);
            const CRect name(box.right + 2, y, column + TweakColumnWidth - 10, y + TweakBoxSize);
            auto* label = new TextInfo(item->Name.c_str(), name, TweakLabelSize, 0x24, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
            label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
            // Values that are not bool count as ticked above 0.5, the same threshold
            // StoreSliderValue uses for a bool.
            const bool on = item->ValueType == EditorValue_Bool ? *static_cast<const bool*>(item->Value)
                                                                 : SliderValueOf(*item) > 0.5f;
            auto* check = new CheckBoxShell(this, static_cast<WORD>(TweakCmd_CheckBox + i), box,
                                            on ? ButtonState_Down : ButtonState_Up, nullptr, label, TweakBoxUp,
                                            TweakBoxDown, 1.0f, 1.0f);
            check->SetSortOrder(static_cast<SortOrder>(TweakTextOrder));
            AddControl(check, true);
            control = check;
        } else if (height == TweakRowStep) {
            CHighlightBtnShell* button = MakeTweakButton(this, item->Name, TweakCmd_ItemButton + i, CPoint(column, y));
            AddControl(button, true);
            control = button;
        }
        // Items without a control still add a null and a zero, which keeps list positions equal to
        // item indexes.
        m_ItemControls.push_back(control);
        m_ShownValues.push_back(shown);
        y += height;
    }
}

void EditRenderSettingsShell::TakeDown() {
    if (m_Path) {
        RemoveAnimation(m_Path);
        delete m_Path;
        m_Path = nullptr;
    }
    ClearSection();
    RemoveFocusShell(this);
}

void EditRenderSettingsShell::Hide() {
    if (!g_TweakerShown)
        return;
    g_TweakerShown = false;
    if (m_Title) {
        RemoveAnimation(m_Title);
        delete m_Title;
        m_Title = nullptr;
    }
    // The interface is faded in and the overlay removed before the question is asked, while the
    // focus is given up only after the answer.
    SendRootMessage(GM_FADEIN, 0);
    if (m_Path) {
        RemoveAnimation(m_Path);
        delete m_Path;
        m_Path = nullptr;
    }
    ClearSection();
    CErrorCommand ask;
    // Only the answer 6 saves. With another answer the tuned values stay in effect, since they
    // were stored as the controls were used, but they are not written out. Without a kernel or
    // manager nothing is saved.
    if (ask.ShowBlocked("Would you like to save your changes?", "Save Changes", 4) == 6) {
        CGolfKernel* kernel = ask.Kernel();
        if (CEditSettingsManager* manager = kernel ? kernel->EditSettingsManager() : nullptr)
            manager->Save(nullptr, true);
    }
    RemoveFocusShell(this);
}
