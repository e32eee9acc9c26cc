// The camera view editor over a main camera: loading the stored views (a fresh profile gets the
// engine's defaults written back), the tenth entry editing view 0, Save and Reset, the direction
// pads and damaged stored records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "interfaces/Display.h"
#include "interfaces/RegEntry.h"
#include "platform/Clock.h"
#include "round/CameraEditShell.h"
#include "round/RoundTestFixture.h"
#include "shell/ShellCallScope.h"
#include "shell/controls/ComboBoxShell.h"

namespace roundtest {
namespace {

// Opens the camera view editor over a real main camera, drives it by commands, keys and mouse
// messages, and compares its state with the records in the registry. SetUp removes the stored
// views and creates the camera, and Open hangs an editor under the root. Store puts a prepared
// record in place, StoredBytes reads one back and Default gives the engine's record to compare
// with. Store must come before Open, because the editor reads view 1 as it opens.
class CameraEditTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        m_Display = std::make_unique<CDisplay>();
        RegEntry key(HKEY_CURRENT_USER, CameraViewsKey);
        // Stored views can outlive the test that wrote them, so the values are deleted before each
        // test to give a fresh profile.
        for (int i = 0; i < ViewSettings::NumStoredViews; ++i)
            key.DeleteValue(std::to_string(i).c_str());
        // This command object ends with SetUp, yet the tests reach the camera through new objects
        // with Select(0), so the camera must not depend on this object's life.
        CCameraCommand main;
        ASSERT_TRUE(main.Create(nullptr));
    }
    void TearDown() override {
        // The test holds only a plain pointer and never deletes the editor, so it forgets it
        // before the base class tears down. The display goes last, the reverse of SetUp.
        m_Editor = nullptr;
        RoundTest::TearDown();
        m_Display.reset();
    }

    CameraEditShell* Open() {
        m_Editor = new CameraEditShell(m_Root, nullptr);
        m_Root->AddChild(m_Editor);
        return m_Editor;
    }

    // The buffer is cut to the size GetValue reports, so a missing view comes back as an empty
    // vector and a record of the wrong length keeps that length. The 128 bytes leave room to
    // notice one that is too long.
    static std::vector<unsigned char> StoredBytes(int view) {
        RegEntry key(HKEY_CURRENT_USER, CameraViewsKey);
        std::vector<unsigned char> bytes(128);
        const DWORD size = key.GetValue(std::to_string(view).c_str(), bytes.data(), static_cast<DWORD>(bytes.size()));
        bytes.resize(size);
        return bytes;
    }

    // The size is separate from the data so that a test can store a cut-off record. A failed
    // ASSERT here leaves only this helper, and the calling test runs on.
    static void Store(int view, const void* data, DWORD size) {
        CreateRegEntry key(HKEY_CURRENT_USER, CameraViewsKey);
        ASSERT_TRUE(key.SetValue(std::to_string(view).c_str(), data, size, 3));
    }

    static ViewSettings Default(int view) {
        ViewSettings record;
        CCameraCommand camera;
        camera.GetDefaultViewSettings(view, &record);
        return record;
    }

    bool Click(int message, POINT point) {
        MouseInput input;
        input.Message = message;
        input.Point = point;
        return m_Editor->OnMouse(&input);
    }

    static POINT Centre(const CRect& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

    std::unique_ptr<CDisplay> m_Display;
    CameraEditShell* m_Editor = nullptr;
};

TEST_F(CameraEditTest, AFreshProfileGetsTheEngineDefaultsWrittenAsViewsAreOpened) {
    Open();
    EXPECT_EQ(m_Editor->GetLayer(), 49u);
    EXPECT_EQ(m_Editor->GetViewNumber(), 1);
    const std::vector<unsigned char> first = StoredBytes(1);
    ASSERT_EQ(first.size(), ViewSettings::Size);
    const ViewSettings expected = Default(1);
    EXPECT_EQ(std::memcmp(first.data(), &expected, ViewSettings::Size), 0);
    EXPECT_TRUE(StoredBytes(2).empty()) << "only views opened are written";
    // The tenth entry edits view 0; keys pick views 1 to 9 and '0' picks nothing.
    ASSERT_NE(m_Editor->GetViewList(), nullptr);
    // List index i stands for view i + 1, as key '3' landing on index 2 shows below, but index 9
    // stands for view 0. Running the View command after the selection makes the editor change
    // views.
    m_Editor->GetViewList()->SetSelection(9, false);
    m_Editor->RunState(CameraEditCmd_View);
    EXPECT_EQ(m_Editor->GetViewNumber(), 0);
    EXPECT_EQ(StoredBytes(0).size(), ViewSettings::Size);
    KeyboardInput key;
    key.Message = WM_KEYDOWN;
    key.Key = '0';
    m_Editor->OnKey(&key);
    EXPECT_EQ(m_Editor->GetViewNumber(), 0);
    key.Key = '3';
    m_Editor->OnKey(&key);
    EXPECT_EQ(m_Editor->GetViewNumber(), 3);
    EXPECT_EQ(m_Editor->GetViewList()->GetSelection(0), 2);
    EXPECT_EQ(StoredBytes(3).size(), ViewSettings::Size);
}

TEST_F(CameraEditTest, SaveWritesTheChoicesAndTheCameraAsItStands) {
    Open();
    m_Editor->GetSixList()->SetSelection(4, false);
    m_Editor->RunState(CameraEditCmd_SixList);
    m_Editor->GetFourList()->SetSelection(2, false);
    m_Editor->RunState(CameraEditCmd_FourList);
    // The record holds the slider position times 300: 0.5 is stored as 150 here, and a stored 60
    // reads back as 0.2 in the next test.
    m_Editor->SetSlider(0.5f);
    // Move the camera first: the saved place is where it stands now.
    CCameraCommand camera;
    camera.Select(0);
    camera.MoveUp(30.0f, 0.0f);
    APosition location;
    float pitch = 0.0f, pan = 0.0f;
    camera.CalculateCameraParamsFromCurrent(location, pitch, pan);
    m_Editor->RunState(CameraEditCmd_Save);
    const std::vector<unsigned char> bytes = StoredBytes(1);
    ASSERT_EQ(bytes.size(), ViewSettings::Size);
    ViewSettings saved;
    std::memcpy(static_cast<void*>(&saved), bytes.data(), ViewSettings::Size);
    EXPECT_FLOAT_EQ(saved.ViewValue, 4.0f / 6.0f);
    EXPECT_EQ(saved.ListChoice, 2);
    EXPECT_EQ(saved.SliderValue, 150);
    const APosition place = saved.Location, second = saved.SecondPosition;
    EXPECT_NEAR(place.y, location.y, 0.01f);
    EXPECT_NEAR(place.x, location.x, 0.01f);
    EXPECT_EQ(second, APosition(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(saved.Param1, pitch);
    EXPECT_FLOAT_EQ(saved.Param2, pan);
    // The fields the editor does not own keep the engine's values.
    const ViewSettings engine = Default(1);
    EXPECT_EQ(saved.Engine0C, engine.Engine0C);
    EXPECT_EQ(saved.Engine10, engine.Engine10);
    EXPECT_EQ(saved.Engine16, engine.Engine16);
}

// Neither command may write to the registry. The stored record holds 2/6, 3 and 60, which must
// show as choices 2 and 3 and slider 0.2. Reset then changes the two choices in the editor only,
// and after Close the stored bytes must still equal the custom record.
TEST_F(CameraEditTest, ResetAndCloseLeaveTheStoredViewAlone) {
    ViewSettings custom = Default(1);
    custom.ViewValue = 2.0f / 6.0f;
    custom.ListChoice = 3;
    custom.SliderValue = 60;
    Store(1, &custom, ViewSettings::Size);
    Open();
    EXPECT_EQ(m_Editor->GetSixChoice(), 2);
    EXPECT_EQ(m_Editor->GetFourChoice(), 3);
    EXPECT_FLOAT_EQ(m_Editor->GetSlider(), 0.2f);
    m_Editor->RunState(CameraEditCmd_Reset);
    const ViewSettings engine = Default(1);
    EXPECT_EQ(m_Editor->GetSixChoice(), CameraEditShell::SixChoiceOf(engine));
    EXPECT_EQ(m_Editor->GetFourChoice(), CameraEditShell::FourChoiceOf(engine));
    EXPECT_FLOAT_EQ(m_Editor->GetSlider(), 0.2f) << "the slider stays";
    m_Editor->RunState(CameraEditCmd_Close);
    EXPECT_EQ(m_Editor->PeekState(), -1) << "the screen ends";
    const std::vector<unsigned char> bytes = StoredBytes(1);
    ASSERT_EQ(bytes.size(), ViewSettings::Size);
    EXPECT_EQ(std::memcmp(bytes.data(), &custom, ViewSettings::Size), 0);
}

TEST_F(CameraEditTest, HoldingThePitchPadStopsTheCameraAtTheLimitWhileTheRecordGrows) {
    Open();
    m_Editor->SetSlider(1.0f); // 11 degrees a frame
    const POINT pad = Centre(m_Editor->GetPadRect(1));
    ASSERT_TRUE(Click(WM_LBUTTONDOWN, pad));
    EXPECT_EQ(m_Editor->GetHighlightedPad(), 1);
    // Twelve frames at 11 degrees add 132 degrees, about 2.3 radians, to the starting pitch. That
    // is enough to take the record past 2.0 while the camera itself has to stop below PitchLimit.
    for (int frame = 0; frame < 12; ++frame)
        m_Editor->RunState(0);
    CCameraCommand camera;
    camera.Select(0);
    ObjectType attachment, target;
    APosition attachmentPosition, targetPosition;
    float pan = 0, pitch = 0, orbitPitch = 0, orbitYaw = 0;
    camera.GetLastCameraData(attachment, target, attachmentPosition, targetPosition, pan, pitch, orbitPitch, orbitYaw);
    EXPECT_LT(pitch, CameraEditShell::PitchLimit);
    EXPECT_GT(pitch, 1.0f);
    EXPECT_GT(m_Editor->GetRecord().Param1, 2.0f) << "the record keeps the pitch asked for";
    // Released outside every pad: the adjustment stops all the same.
    EXPECT_TRUE(Click(WM_LBUTTONUP, POINT{2, 2}));
    const float stopped = m_Editor->GetRecord().Param1;
    m_Editor->RunState(0);
    EXPECT_FLOAT_EQ(m_Editor->GetRecord().Param1, stopped);
    // The highlight is checked only after the clock has moved on and another frame has run, so the
    // test says nothing about the moment of release.
    platform::AdvanceClock(200);
    m_Editor->RunState(0);
    EXPECT_EQ(m_Editor->GetHighlightedPad(), -1);
}

TEST_F(CameraEditTest, MovePadsMoveTheCameraByTheStep) {
    Open();
    // Both slider notes in these tests fit a step of 10 x (slider + 0.1): 0.4 gives 5 and 1.0
    // gives 11.
    m_Editor->SetSlider(0.4f); // a = 10 x 0.5
    CCameraCommand camera;
    camera.Select(0);
    // The position is copied, because GetPosition returns a pointer and the value is needed after
    // the camera has moved.
    const APosition before = *camera.GetPosition();
    // No frame runs between press and release, so the whole step of 5 has to come from the mouse
    // handling itself.
    ASSERT_TRUE(Click(WM_LBUTTONDOWN, Centre(m_Editor->GetPadRect(10))));
    Click(WM_LBUTTONUP, Centre(m_Editor->GetPadRect(10)));
    const APosition after = *camera.GetPosition();
    EXPECT_NEAR(after.y - before.y, 5.0f, 0.01f);
    // The editor may take a press at (2, 2), but no pad may be held after it.
    EXPECT_FALSE(Click(WM_LBUTTONDOWN, Centre(CRect(0, 0, 4, 4))) && m_Editor->IsPadHeld());
}

TEST_F(CameraEditTest, DamagedStoredViewsAreReplacedOrBroughtIntoRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The last three fields are checked only when replaced is false, so the -1 entries are
    // fillers.
    struct Case {
        const char* name;
        DWORD size;
        float pitch;
        float viewValue;
        SHORT listChoice;
        LONG slider;
        bool replaced; // the engine default in place of the record
        int six, four;
        float sliderPosition;
    };
    // A wrong size or a pitch that is not a number costs the whole record, while values out of
    // range are pulled to the nearest end: 1e30 to choice 5, 99 to 3, the largest LONG to slider
    // 1.0, and negative ones to 0. The view value must be limited before it becomes an integer,
    // since 1e30 does not fit one.
    const Case cases[] = {
        {"57 bytes", 57, 0.1f, 0.5f, 1, 150, true, -1, -1, -1.0f},
        {"not-a-number pitch", 58, nan, 0.5f, 1, 150, true, -1, -1, -1.0f},
        {"choices out of range", 58, 0.1f, 1e30f, 99, 2147483647, false, 5, 3, 1.0f},
        {"negative choices", 58, 0.1f, -3.0f, -7, -300, false, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewSettings record = Default(1);
        record.Param1 = c.pitch;
        record.ViewValue = c.viewValue;
        record.ListChoice = c.listChoice;
        record.SliderValue = c.slider;
        unsigned char bytes[64] = {};
        std::memcpy(bytes, &record, ViewSettings::Size);
        Store(1, bytes, c.size);
        Open();
        const ViewSettings engine = Default(1);
        if (c.replaced) {
            EXPECT_EQ(std::memcmp(&m_Editor->GetRecord(), &engine, ViewSettings::Size), 0);
            EXPECT_EQ(m_Editor->GetSixChoice(), CameraEditShell::SixChoiceOf(engine));
        } else {
            EXPECT_EQ(m_Editor->GetSixChoice(), c.six);
            EXPECT_EQ(m_Editor->GetFourChoice(), c.four);
            EXPECT_FLOAT_EQ(m_Editor->GetSlider(), c.sliderPosition);
        }
        if (c.size != ViewSettings::Size) {
            EXPECT_EQ(StoredBytes(1).size(), ViewSettings::Size) << "written back whole";
        }
        // The editor is removed within the call scope and its pointer dropped before the next case
        // opens a new editor under the same root.
        CShellCallScope scope;
        m_Root->RemoveChild(m_Editor);
        m_Editor = nullptr;
    }
}

} // namespace
} // namespace roundtest
