// The settings tweaker: how a slider's value is stored by the item's type, and the overlay over
// a section of its own (items without a control, a value that is not finite, more items than
// command ids, check boxes and buttons), the walk through the tree and the save question.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>

#include "common/TestSupport.h"
#include "interfaces/Display.h"
#include "interfaces/EditorSection.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/RenderSettings.h"
#include "round/EditRenderSettingsShell.h"
#include "round/RoundTestFixture.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"
#include "shell/controls/ScrollBarShell.h"

namespace roundtest {
namespace {

// One slot of each value type.
union TweakSlot {
    // The members share storage, so the item's value type decides which one may be read. An item's
    // Value points at the whole slot, so one slot can serve any type.
    float F;
    bool B;
    std::int32_t I;
    std::uint32_t U;
};

// Widens the member chosen by type to double, which holds every 32-bit signed or unsigned integer
// exactly, so one expected column fits all types. Any type other than the three named is read as
// unsigned.
double SlotValue(const TweakSlot& slot, int type) {
    switch (type) {
    case EditorValue_Float: return slot.F;
    case EditorValue_Bool: return slot.B ? 1.0 : 0.0;
    case EditorValue_Int: return slot.I;
    default: return slot.U;
    }
}

// Each row puts Before into a slot, stores a slider position through the item and checks both the
// returned changed flag and what the slot then holds.
TEST(SettingsTweakerSlider, StoresTheSliderValueByTheItemsTypeWithinItsRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* Name;
        int Type;
        float Minimum, Maximum;
        double Before;
        float Slider;
        double After;
        bool Changed;
    };
    // The integer rows pin down rounding as floor(x + 0.5): -2.6 gives floor(-2.1) = -3 where
    // truncation would give -2, and -2.5 gives floor(-2.0) = -2 where rounding away from zero
    // would give -3. Two rows have ranges wider than the type, so the type's own limits must hold
    // as well: 5e11 stops at INT_MAX and -2.6 at an unsigned 0.
    const Case cases[] = {
        {"float as read", EditorValue_Float, 0.0f, 1.0f, 0.2, 0.75f, 0.75, true},
        {"float unchanged", EditorValue_Float, 0.0f, 1.0f, 0.25, 0.25f, 0.25, false},
        {"bool above half", EditorValue_Bool, 0.0f, 1.0f, 0, 0.51f, 1, true},
        {"bool at half is false", EditorValue_Bool, 0.0f, 1.0f, 1, 0.5f, 0, true},
        {"bool stays false", EditorValue_Bool, 0.0f, 1.0f, 0, 0.2f, 0, false},
        {"signed 2.6", EditorValue_Int, -10.0f, 10.0f, 0, 2.6f, 3, true},
        {"signed 2.4", EditorValue_Int, -10.0f, 10.0f, 0, 2.4f, 2, true},
        {"signed -2.6", EditorValue_Int, -10.0f, 10.0f, 0, -2.6f, -3, true},
        {"signed half goes up", EditorValue_Int, -10.0f, 10.0f, 0, 2.5f, 3, true},
        {"signed negative half goes up", EditorValue_Int, -10.0f, 10.0f, 0, -2.5f, -2, true},
        {"signed minus a half is zero", EditorValue_Int, -10.0f, 10.0f, 4, -0.5f, 0, true},
        {"signed -2.3", EditorValue_Int, -10.0f, 10.0f, 0, -2.3f, -2, true},
        {"signed same", EditorValue_Int, -10.0f, 10.0f, 3, 2.7f, 3, false},
        {"signed above its range", EditorValue_Int, -10.0f, 10.0f, 0, 40.0f, 10, true},
        {"signed beyond int", EditorValue_Int, -1e12f, 1e12f, 0, 5e11f, INT_MAX, true},
        {"unsigned 2.6", EditorValue_UInt, 0.0f, 100.0f, 0, 2.6f, 3, true},
        {"unsigned 2.4", EditorValue_UInt, 0.0f, 100.0f, 7, 2.4f, 2, true},
        {"unsigned half goes up", EditorValue_UInt, 0.0f, 100.0f, 7, 2.5f, 3, true},
        {"unsigned below zero", EditorValue_UInt, -5.0f, 100.0f, 7, -2.6f, 0, true},
        {"not finite stores nothing", EditorValue_Float, 0.0f, 1.0f, 0.5, nan, 0.5, false},
        {"infinite stores nothing", EditorValue_Int, -10.0f, 10.0f, 4, inf, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TweakSlot slot{};
        // Before goes in through the same member SlotValue reads back. Writing an integer row
        // through F would leave a float's bit pattern to be read as an integer.
        switch (c.Type) {
        case EditorValue_Float: slot.F = static_cast<float>(c.Before); break;
        case EditorValue_Bool: slot.B = c.Before != 0; break;
        case EditorValue_Int: slot.I = static_cast<std::int32_t>(c.Before); break;
        default: slot.U = static_cast<std::uint32_t>(c.Before); break;
        }
        EditorItem item;
        item.ValueType = c.Type;
        item.Value = &slot;
        item.Minimum = c.Minimum;
        item.Maximum = c.Maximum;
        EXPECT_EQ(EditRenderSettingsShell::StoreSliderValue(item, c.Slider), c.Changed);
        // Both sides are narrowed to float, so INT_MAX becomes 2147483648 on each side and the
        // comparison still holds.
        EXPECT_FLOAT_EQ(static_cast<float>(SlotValue(slot, c.Type)), static_cast<float>(c.After));
    }
}

TEST(SettingsTweakerSlider, ShowsTheValueOrTheMinimumForOneThatIsNotFinite) {
    TweakSlot slot{};
    // ValueType keeps its default until the bool check below, so the checks on slot.F also depend
    // on that default being the float type.
    EditorItem item;
    item.Minimum = 0.25f;
    item.Maximum = 4.0f;
    EXPECT_FLOAT_EQ(EditRenderSettingsShell::SliderValueOf(item), 0.25f) << "no value";
    item.Value = &slot;
    slot.F = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(EditRenderSettingsShell::SliderValueOf(item), 0.25f);
    slot.F = 1.5f;
    EXPECT_FLOAT_EQ(EditRenderSettingsShell::SliderValueOf(item), 1.5f);
    item.ValueType = EditorValue_Bool;
    slot.B = true;
    EXPECT_FLOAT_EQ(EditRenderSettingsShell::SliderValueOf(item), 1.0f);
    item.ValueType = EditorValue_Int;
    slot.I = -7;
    // -7 lies outside the item's range of 0.25 to 4 and is still returned as it is: reading a
    // value for the slider does not clamp it, while storing one does.
    EXPECT_FLOAT_EQ(EditRenderSettingsShell::SliderValueOf(item), -7.0f);
}

// The overlay under a shell of the round, over a section the test adds to the engine's tree.
class SettingsTweakerShellTest : public RoundTest {
protected:
    // Six more than the 1024 ids that separate the check box commands from the button commands, so
    // the last items have no id of their own.
    static constexpr int FixtureItems = 1030;

    void SetUp() override {
        RoundTest::SetUp();
        // A settings file left by an earlier run would break the save test, which expects no file
        // after the first answer.
        std::filesystem::remove_all(vxtest::HomeDir() / "Settings");
        m_Display = std::make_unique<CDisplay>();
        EditorSection* root = EditSettingsCommand().GetRoot();
        ASSERT_NE(root, nullptr);
        // Taken before AddChild: the count of children so far is the index the appended section
        // gets, and the child command is built from it.
        m_FixtureIndex = root->GetNumChildren();
        EditorSection* fixture = root->AddChild("Fixture");
        // Sized once, before any address is taken. Growing the vector later would move the slots
        // and leave the items' Value pointers dangling.
        m_Slots.resize(FixtureItems);
        m_Calls.assign(FixtureItems, 0);
        for (int i = 0; i < FixtureItems; ++i) {
            auto item = std::make_unique<EditorItem>();
            item->Name = "Item " + std::to_string(i);
            item->ControlKind = EditorControl_Button;
            // The index is captured by value, so each item counts its own calls. The captured this
            // ties the callback to the fixture object, so it must not run once the fixture is
            // gone.
            item->Callback = [this, i](EditorItem&) { ++m_Calls[i]; };
            fixture->AddItem(std::move(item));
        }
        // 0: a float that is not finite; 1: a slider without a value; 2: a kind of control
        // there is none of; 3: a check box; 4: an integer slider.
        auto set = [&](int index, int type, int kind, bool hasValue, float minimum, float maximum) {
            // Overrides the button set up in the loop above; items from 5 on stay plain buttons.
            EditorItem* item = fixture->GetItem(index);
            item->ValueType = type;
            item->ControlKind = kind;
            item->Value = hasValue ? &m_Slots[index] : nullptr;
            item->Minimum = minimum;
            item->Maximum = maximum;
        };
        set(0, EditorValue_Float, EditorControl_Slider, true, 0.25f, 4.0f);
        // The minimum of 0.25 is deliberately not zero, so a slider placed at the minimum can be
        // told from one left at 0.
        m_Slots[0].F = std::numeric_limits<float>::quiet_NaN();
        set(1, EditorValue_Float, EditorControl_Slider, false, 0.0f, 1.0f);
        set(2, EditorValue_Int, 7, true, 0.0f, 1.0f);
        set(3, EditorValue_Bool, EditorControl_CheckBox, true, 0.0f, 1.0f);
        set(4, EditorValue_Int, EditorControl_Slider, true, -10.0f, 10.0f);
        m_Slots[4].I = 2;

        m_Tweaker = new EditRenderSettingsShell(&m_Rect);
        m_Parent->AddChild(m_Tweaker);
    }
    void TearDown() override {
        // The base fixture is torn down while the display still exists, and the settings folder
        // goes last so that anything written until then is removed too.
        RoundTest::TearDown();
        m_Display.reset();
        std::filesystem::remove_all(vxtest::HomeDir() / "Settings");
    }

    CRect m_Rect{0, 0, 1024, 768};
    std::unique_ptr<CDisplay> m_Display;
    std::vector<TweakSlot> m_Slots;
    std::vector<int> m_Calls;
    int m_FixtureIndex = 0;
    EditRenderSettingsShell* m_Tweaker = nullptr;
};

TEST_F(SettingsTweakerShellTest, ItemsGetTheirControlsAndEachControlReachesOnlyItsItem) {
    m_Tweaker->Show();
    EXPECT_TRUE(EditRenderSettingsShell::IsShown());
    EXPECT_EQ(m_Root->Count(GM_FADEOUT), 1);
    // Runs the command of the section's navigation button directly: the child base plus the
    // child's index.
    m_Tweaker->RunState(TweakCmd_Child + m_FixtureIndex);
    ASSERT_NE(m_Tweaker->GetSection(), nullptr);
    EXPECT_EQ(m_Tweaker->GetPathText(), "Settings --> Fixture");

    // The slider of a value that is not finite stands at its minimum.
    auto* nanSlider = dynamic_cast<CPlayerScrollBarShell*>(m_Tweaker->GetItemControl(0));
    ASSERT_NE(nanSlider, nullptr);
    EXPECT_FLOAT_EQ(nanSlider->GetScrollPosition(), 0.25f);
    EXPECT_EQ(m_Tweaker->GetItemControl(1), nullptr) << "no value";
    EXPECT_EQ(m_Tweaker->GetItemControl(2), nullptr) << "no such kind of control";
    EXPECT_NE(dynamic_cast<CheckBoxShell*>(m_Tweaker->GetItemControl(3)), nullptr);
    EXPECT_NE(dynamic_cast<CHighlightBtnShell*>(m_Tweaker->GetItemControl(1023)), nullptr);
    for (int i = EditRenderSettingsShell::MaxItemControls; i < FixtureItems; ++i) {
        EXPECT_EQ(m_Tweaker->GetItemControl(i), nullptr) << "item " << i;
    }

    // Sliders are stored when one is let go; the callback runs only for a changed value, and the
    // value that is not finite is not stored back from where its slider was put.
    auto* intSlider = dynamic_cast<CPlayerScrollBarShell*>(m_Tweaker->GetItemControl(4));
    ASSERT_NE(intSlider, nullptr);
    EXPECT_FLOAT_EQ(intSlider->GetScrollPosition(), 2.0f);
    // Nothing has been moved yet. Item 4 rounds back to its stored 2, and item 0's slider still
    // stands at the 0.25 it was given, which must not replace the stored value.
    m_Tweaker->RunState(TweakCmd_ApplySliders);
    EXPECT_EQ(m_Calls[4], 0);
    EXPECT_EQ(m_Calls[0], 0);
    // A NaN compares unequal even to itself, so an equality check could not show that the slot was
    // left alone.
    EXPECT_TRUE(std::isnan(m_Slots[0].F));
    intSlider->SetScrollPosition(-2.6f);
    m_Tweaker->RunState(TweakCmd_ApplySliders);
    EXPECT_EQ(m_Slots[4].I, -3);
    EXPECT_EQ(m_Calls[4], 1);
    EXPECT_TRUE(std::isnan(m_Slots[0].F));
    nanSlider->SetScrollPosition(1.5f);
    m_Tweaker->RunState(TweakCmd_ApplySliders);
    EXPECT_FLOAT_EQ(m_Slots[0].F, 1.5f);
    EXPECT_EQ(m_Calls[0], 1);
    // Every slider is applied again, but item 4 still yields -3, the value already stored, so its
    // callback does not run a second time.
    EXPECT_EQ(m_Calls[4], 1);

    // The check box stores its state and calls its item; a button calls its item.
    auto* box = dynamic_cast<CheckBoxShell*>(m_Tweaker->GetItemControl(3));
    // The slots start zeroed, so the first click turns the value from false to true.
    box->Click();
    EXPECT_TRUE(m_Slots[3].B);
    EXPECT_EQ(m_Calls[3], 1);
    // Check box 1030 would be command 3078, item button 6's: only item 6 is called.
    m_Tweaker->RunState(TweakCmd_CheckBox + 1030);
    EXPECT_EQ(m_Calls[6], 1);
    // The counters end at index 1029, so the last real item stands in for the one that does not
    // exist.
    EXPECT_EQ(m_Calls[1030 - 1], 0);
    dynamic_cast<CHighlightBtnShell*>(m_Tweaker->GetItemControl(5))->Click();
    EXPECT_EQ(m_Calls[5], 1);
}

TEST_F(SettingsTweakerShellTest, BackAndChildButtonsWalkTheTreeAndBackIsAbsentAtTheRoot) {
    m_Tweaker->Show();
    EditorSection* root = m_Tweaker->GetSection();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(m_Tweaker->GetPathText(), "Settings");
    // One button per child and none for going back; in a section below the root the way back adds
    // one.
    EXPECT_EQ(m_Tweaker->GetNavigationButtons().size(), static_cast<std::size_t>(root->GetNumChildren()));
    m_Tweaker->RunState(TweakCmd_Back);
    EXPECT_EQ(m_Tweaker->GetSection(), root);
    // Indexes start at 0, so the child count is the first index past the end. The command must
    // leave the current section as it is.
    m_Tweaker->RunState(TweakCmd_Child + root->GetNumChildren()); // no such child
    EXPECT_EQ(m_Tweaker->GetSection(), root);

    // The fixture's section is appended after the engine's own, so it does not shift this index.
    m_Tweaker->RunState(TweakCmd_Child + 1); // Machine
    EditorSection* machine = m_Tweaker->GetSection();
    m_Tweaker->RunState(TweakCmd_Child + 0); // its Sound
    EXPECT_EQ(m_Tweaker->GetPathText(), "Settings --> Machine --> Sound");
    EXPECT_EQ(m_Tweaker->GetNavigationButtons().size(), 1u) << "only the way back";
    m_Tweaker->RunState(TweakCmd_Back);
    EXPECT_EQ(m_Tweaker->GetSection(), machine);
    m_Tweaker->RunState(TweakCmd_Back);
    EXPECT_EQ(m_Tweaker->GetSection(), root);
}

TEST_F(SettingsTweakerShellTest, HidingAsksToSaveAndOnlyYesWrites) {
    const std::filesystem::path file = vxtest::HomeDir() / "Settings" / "RenderSettings.dat";
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    // 6 is the answer that saves. 7 has to come first, because the check that no file exists would
    // fail once 6 had written one.
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        m_Boxes.clear();
        // Captured by value, since m_Answer outlives this pass of the loop.
        m_Answer = [answer](const Box&) { return answer; };
        m_Tweaker->Show();
        // A different rate for each answer shows which pass reached the file: 40 is declined and
        // 48 is saved.
        render->SetTargetFrameRate(answer == 6 ? 48 : 40);
        m_Tweaker->Hide();
        EXPECT_FALSE(EditRenderSettingsShell::IsShown());
        ASSERT_EQ(m_Boxes.size(), 1u);
        EXPECT_EQ(m_Boxes[0].Text, "Would you like to save your changes?");
        EXPECT_EQ(m_Boxes[0].Title, "Save Changes");
        EXPECT_EQ(m_Boxes[0].Style, 4u);
        EXPECT_EQ(m_Tweaker->GetItemControl(0), nullptr) << "the controls went with the overlay";
        EXPECT_EQ(std::filesystem::exists(file), answer == 6);
    }
    // One fade-in for each Hide, whichever answer was given.
    EXPECT_EQ(m_Root->Count(GM_FADEIN), 2);
    // A separate object is loaded, so the 48 has to come from what was saved and not from the live
    // settings changed above.
    CRenderSettings saved;
    ASSERT_TRUE(saved.LoadFromRegistry());
    EXPECT_EQ(saved.TargetFrameRate(), 48u);
}

} // namespace
} // namespace roundtest
