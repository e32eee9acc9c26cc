// The options screen and its tabs as the screen drives them: which tab is applied when, what
// accept and cancel leave in the settings, and the tables each tab reads and writes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "frontend/options/OptionShell.h"
#include "interfaces/Display.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
#include "interfaces/RenderSettings.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlTestSupport.h"
#include "shell/controls/RadioButtonShell.h"
#include "shell/controls/ScrollBarShell.h"

namespace {

namespace fs = std::filesystem;

// A tab that notes what the screen asks of it in a log shared by the four.
class LoggingTab : public PropertyTab {
public:
    // The log is kept by reference, so the vector must outlive the tab. The tests pass the
    // fixture's Log, which all four tabs append to, and that is what makes the order between tabs
    // visible.
    LoggingTab(CDialogScreen* owner, const char* name, std::vector<std::string>& log)
        : PropertyTab(owner, nullptr, CRect(0, 0, 10, 10)), m_Name(name), m_Log(log) {}
    // The base class does the switching and reports whether anything changed. An entry is written
    // only on a real change, so activating a tab that is already active leaves no trace in the
    // log.
    bool ActivateTab() override {
        const bool changed = PropertyTab::ActivateTab();
        if (changed)
            m_Log.push_back(m_Name + ".activate");
        return changed;
    }
    bool DeactivateTab() override {
        const bool changed = PropertyTab::DeactivateTab();
        if (changed)
            m_Log.push_back(m_Name + ".deactivate");
        return changed;
    }
    // These three overrides do not call the base class, so a logging tab records the request and
    // writes no settings of its own.
    void ApplySettings() override { m_Log.push_back(m_Name + ".apply"); }
    void AfterApply() override { m_Log.push_back(m_Name + ".after"); }
    void RevertSettings() override { m_Log.push_back(m_Name + ".revert"); }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

// A message box as the handler saw it. The title is dropped because no test here checks it.
struct ShownBox {
    std::string Text;
    DWORD Style;
};

std::string OptionsText(DWORD id) {
    std::string text;
    GetString(id, text);
    return text;
}

// Runs the options screen against the kernel's own settings objects. SetUp puts these back to
// defaults, a test changes them before Open when the screen has to find something particular, and
// the checks read the same objects afterwards.
class OptionShellTest : public controltest::ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        std::error_code ec;
        // A settings file left by an earlier test would otherwise be there for this one. The error
        // code form keeps a missing folder from throwing.
        fs::remove_all(vxtest::HomeDir() / "Settings", ec);
        // The handler captures this fixture, so TearDown has to replace it before the fixture goes
        // away. It reads Answer when the box comes up, so a test can change the reply between two
        // boxes.
        SetMBHandler([this](const std::string& text, const std::string&, DWORD style) {
            Boxes.push_back(ShownBox{text, style});
            return Answer;
        });
        // Both pointers are borrowed from the kernel. They are checked before the resets below
        // write through them, and a failed ASSERT in SetUp keeps the test body from running.
        machine = kernel.MachineSettings();
        render = kernel.RenderSettings();
        ASSERT_NE(machine, nullptr);
        ASSERT_NE(render, nullptr);
        *machine = CMachineSettings();
        *render = CRenderSettings();
    }
    void TearDown() override {
        SetMBHandler(MessageBoxHandler());
        // The metric flag is set through a free function and not through the machine settings
        // object, so it is put back separately here.
        SetMetric(false);
        ControlFixture::TearDown();
    }

    // The screen entered under the root; with logging tabs when asked.
    OptionShell* Open(bool frontEnd, bool loggingTabs = false) {
        // The flag is set before the screen is constructed, so that the application state and the
        // constructor argument agree from the start.
        App.InFrontEnd = frontEnd;
        shell = new OptionShell(frontEnd);
        if (loggingTabs) {
            // The order follows the tab indices: 0 video, 1 course, 2 game, 3 sound. The expected
            // log entries rely on these names.
            const char* names[4] = {"video", "course", "game", "sound"};
            for (int i = 0; i < 4; ++i)
                shell->SetTab(i, new LoggingTab(shell, names[i], Log));
        }
        // The tabs are replaced before this call, so the screen is already holding the logging
        // tabs when it is entered.
        root->AddChild(shell);
        return shell;
    }
    // The cast gives null when the screen was opened with logging tabs, because those derive from
    // PropertyTab directly. These four getters are for screens opened with their real tabs.
    GameOptions* Game() { return dynamic_cast<GameOptions*>(shell->GetTab(2)); }
    CourseOptions* Course() { return dynamic_cast<CourseOptions*>(shell->GetTab(1)); }
    SoundOptions* Sound() { return dynamic_cast<SoundOptions*>(shell->GetTab(3)); }
    VideoOptions* Video() { return dynamic_cast<VideoOptions*>(shell->GetTab(0)); }

    // A click on a box of a tab: the box flips, then its command runs on the tab.
    void Toggle(PropertyTab* tab, CheckBoxShell* box, int command) {
        // The state is flipped by hand because RunState goes straight to the tab and no mouse
        // click passes through the box. Without this line the command would run with the box still
        // in its old state.
        box->SetButtonState(box->IsSelected() ? ButtonState_Up : ButtonState_Down);
        tab->RunState(command);
    }

    CMachineSettings* machine = nullptr;
    CRenderSettings* render = nullptr;
    OptionShell* shell = nullptr;
    std::vector<std::string> Log;
    std::vector<ShownBox> Boxes;
    // The reply the next message box gets. The default agrees to the question; the test that
    // refuses sets 7 instead.
    int Answer = 6;
};

// Leaving the video or sound tab applies it; leaving course detail or game does not; the shown
// tab chosen again does nothing.
TEST_F(OptionShellTest, SelectTabAppliesTheVideoAndSoundTabsWhenTheyAreLeft) {
    struct Case {
        int From, To;
        std::vector<std::string> Expected;
    };
    // The expected entries are in order: a tab that must be applied is applied while it is still
    // active, then deactivated, and only then is the new one activated. Video to game gives
    // video.apply, video.deactivate, game.activate.
    const Case cases[] = {
        {OptionsTab_Video, OptionsTab_Game, {"video.apply", "video.deactivate", "game.activate"}},
        {OptionsTab_Sound, OptionsTab_Course, {"sound.apply", "sound.deactivate", "course.activate"}},
        {OptionsTab_Course, OptionsTab_Sound, {"course.deactivate", "sound.activate"}},
        {OptionsTab_Game, OptionsTab_Video, {"game.deactivate", "video.activate"}},
        {OptionsTab_Game, OptionsTab_Game, {}},
        {OptionsTab_Course, OptionsTab_Course, {}},
    };
    Open(false, true);
    // The screen opens on course detail without any tab being chosen.
    EXPECT_EQ(shell->GetCurrentIndex(), OptionsTab_Course);
    EXPECT_EQ(shell->GetSelectedTabButton(), shell->GetTabButton(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.From) + " to " + std::to_string(c.To));
        shell->SelectTab(c.From);
        // Moving to the starting tab can write entries of its own, so the log is emptied before
        // the move under test.
        Log.clear();
        shell->SelectTab(c.To);
        EXPECT_EQ(Log, c.Expected);
        EXPECT_EQ(shell->GetCurrentIndex(), c.To);
    }
}

// Accept applies the shown tab first, then course detail and game unless shown, each once;
// after the machine settings the shown tab's after-apply.
TEST_F(OptionShellTest, AcceptAppliesEachTabOnceThenTheShownTabsAfterApply) {
    struct Case {
        int Shown;
        std::vector<std::string> Expected;
    };
    // With the sound tab shown, the order is sound, course, game, then sound's after-apply. Video
    // is missing there and in the course and game rows, as it is applied only while shown; leaving
    // it has applied it already.
    const Case cases[] = {
        {OptionsTab_Video, {"video.apply", "course.apply", "game.apply", "video.after"}},
        {OptionsTab_Course, {"course.apply", "game.apply", "course.after"}},
        {OptionsTab_Game, {"game.apply", "course.apply", "game.after"}},
        {OptionsTab_Sound, {"sound.apply", "course.apply", "game.apply", "sound.after"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        Open(false, true);
        shell->SelectTab(c.Shown);
        Log.clear();
        shell->RunState(OptionsCmd_Accept);
        std::vector<std::string> applied;
        // Only apply and after-apply entries are compared, so activations or deactivations while
        // the screen closes do not matter here.
        for (const std::string& entry : Log)
            if (entry.find(".apply") != std::string::npos || entry.find(".after") != std::string::npos)
                applied.push_back(entry);
        EXPECT_EQ(applied, c.Expected);
        EXPECT_TRUE(shell->IsAccepted());
        // The screen is taken off the root so that the next row opens a new one with nothing left
        // beside it.
        root->RemoveChild(shell);
    }
}

TEST_F(OptionShellTest, ChippingEntriesAndStoredYardsMapBothWays) {
    struct Case {
        int Index;
        unsigned Yards;
    };
    // The entries go up in steps of 5 yards from 5, so index i stands for 5 * (i + 1): index 3 is
    // 20 yards and index 11 is 60, the last one.
    const Case cases[] = {{0, 5}, {1, 10}, {3, 20}, {5, 30}, {11, 60}};
    for (const Case& c : cases) {
        EXPECT_EQ(ChippingYardsOf(c.Index), c.Yards);
        EXPECT_EQ(ChippingIndexOf(c.Yards), c.Index);
    }
    // Between two entries the lower; below the first or beyond the list (a value from a file)
    // no entry, never an index past the list.
    EXPECT_EQ(ChippingIndexOf(22), 3);
    EXPECT_EQ(ChippingIndexOf(4), -1);
    EXPECT_EQ(ChippingIndexOf(65), -1);
    EXPECT_EQ(ChippingIndexOf(255), -1);

    Open(false);
    // 200 yards lies far beyond the last entry. The list must then show no selection, and the
    // value is set before the game tab is chosen.
    machine->ChippingDistance(200);
    shell->SelectTab(OptionsTab_Game);
    EXPECT_EQ(Game()->GetList(1)->GetSelection(0), -1);
}

// Each box reads its own setting and, clicked, writes only that one.
TEST_F(OptionShellTest, EachGameBoxShowsAndWritesOnlyItsOwnSetting) {
    // Read is a plain function pointer, so the lambdas below cannot capture and get the settings
    // passed in. The metric row ignores its argument because that flag lives outside the machine
    // settings.
    struct Case {
        int Command;
        bool (*Read)(CMachineSettings&);
    };
    const Case cases[] = {
        {29509, [](CMachineSettings& m) { return m.ShowAutoReplay(); }},
        {29515, [](CMachineSettings& m) { return m.ShowSwingFeedback(); }},
        {29516, [](CMachineSettings& m) { return m.ShowOverhead(); }},
        {29527, [](CMachineSettings& m) { return m.GetMotionFrequency(8, true) != 0; }},
        {29528, [](CMachineSettings& m) { return m.GetMotionFrequency(2, true) != 0; }},
        {29539, [](CMachineSettings&) { return InMetric(); }},
        {29560, [](CMachineSettings& m) { return m.ShowShotRisk(); }},
    };
    Open(false);
    shell->SelectTab(OptionsTab_Game);
    GameOptions* game = Game();
    ASSERT_NE(game, nullptr);
    // Reads all seven settings at once, so a box that also changes a neighbour's setting shows up
    // in the comparison.
    auto snapshot = [&] {
        std::vector<bool> values;
        for (const Case& c : cases)
            values.push_back(c.Read(*machine));
        return values;
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Command);
        CheckBoxShell* box = game->GetBox(c.Command);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(game->IsOptionOff(c.Command), !c.Read(*machine));
        EXPECT_EQ(box->IsSelected(), c.Read(*machine));
        // Taken anew for each box, since the toggles of earlier rows stay in effect.
        const std::vector<bool> before = snapshot();
        Toggle(game, box, c.Command);
        std::vector<bool> expected = before;
        expected[i] = !before[i];
        EXPECT_EQ(snapshot(), expected);
        // A setting that was on before the click is now off, so the option's off state equals the
        // old value.
        EXPECT_EQ(game->IsOptionOff(c.Command), before[i]);
    }
    // A command that belongs to no box counts as off.
    EXPECT_TRUE(game->IsOptionOff(12345));
}

TEST_F(OptionShellTest, SelectValueTakesTheNearestTheEarlierOnATieOrTheAutomaticEntry) {
    const auto& table = DetailSettingTable();
    struct Case {
        int Record;
        float Value;
        bool AutoBit;
        int Entry;
    };
    // Worked distances: 0.5 is 0.16 from 0.66 and 0.17 from 0.33, so entry 3 wins. 0.375 is
    // exactly 0.125 from both 0.25 and 0.5, and the earlier entry is kept. Values outside a list,
    // such as 5, take the closest end.
    const Case cases[] = {
        {0, 0.5f, false, 3},  // galleries: 0.66 nearer than 0.33
        {0, 0.2f, false, 2},  // 0.33
        {13, 0.375f, false, 2}, // halfway between 0.25 and 0.5: the earlier
        {13, 0.9f, true, 0},  // automatic bit: the automatic entry
        {6, 1.0f, true, 1},   // waving flag has no automatic entry: the value
        {8, 2.0f, false, 1},  // tree detail lists 2, 1, 0
        {10, -1.2f, false, 2},
        {10, 5.0f, false, 1},
        {4, 2.0f, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Record);
        EXPECT_EQ(SelectDetailEntry(table[c.Record], c.Value, c.AutoBit), c.Entry);
    }
    // A record without any entries must still give index 0 and not search past its end.
    DetailSetting empty{};
    EXPECT_EQ(SelectDetailEntry(empty, 3.0f, false), 0);
}

// The written settings of a value per record, the reflection and lens-flare mappings included.
TEST_F(OptionShellTest, CustomValuesWriteTheSettingsOfTheirRecord) {
    struct Case {
        int Record;
        float Value;
        bool (*Check)(const CRenderSettings&);
    };
    // Record 3 is a ladder: 0 turns reflections off, 1 reflects the sky only, 2 adds trees, and 3
    // and 4 also raise the ripple shader to 1 and 2. Record 4 goes from no flare, to flare alone,
    // to flare hidden by trees and terrain. The gallery density is compared with a tolerance of
    // 0.011, not exactly.
    const Case cases[] = {
        {0, 0.66f, [](const CRenderSettings& r) { return r.Gallery() && std::fabs(r.GalleryDensity() - 0.66f) < 0.011f; }},
        {0, 0.0f, [](const CRenderSettings& r) { return !r.Gallery(); }},
        {3, 0, [](const CRenderSettings& r) { return !r.ShowReflections() && !r.ReflectTrees() && r.RippleShader() == 0; }},
        {3, 1, [](const CRenderSettings& r) { return r.ShowReflections() && r.ReflectSkyDome() && !r.ReflectTrees() && r.RippleShader() == 0; }},
        {3, 2, [](const CRenderSettings& r) { return r.ReflectTrees() && r.RippleShader() == 0; }},
        {3, 3, [](const CRenderSettings& r) { return r.ReflectTrees() && r.RippleShader() == 1; }},
        {3, 4, [](const CRenderSettings& r) { return r.ReflectTrees() && r.RippleShader() == 2; }},
        {4, 0, [](const CRenderSettings& r) { return !r.LensFlare() && !r.OccludeTrees(); }},
        {4, 1, [](const CRenderSettings& r) { return r.LensFlare() && !r.OccludeTrees() && !r.OccludeTerrain(); }},
        {4, 2, [](const CRenderSettings& r) { return r.LensFlare() && r.OccludeTrees() && r.OccludeTerrain(); }},
        {5, 3, [](const CRenderSettings& r) { return r.RockingLeavesLevel() == 3 && r.NumberAnimatedTrees() == 30; }},
        {9, 0.5f, [](const CRenderSettings& r) { return r.TreeLODTransition() == 9000 && r.TreeLOD3Dist() == 12000; }},
        {15, 1, [](const CRenderSettings& r) { return r.AllowFog() && r.FogEffectLOD() == 1; }},
        {16, 2, [](const CRenderSettings& r) { return r.AllowRain() && r.RainEffectLOD() == 2; }},
        {16, 0, [](const CRenderSettings& r) { return !r.AllowRain(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Record) + " = " + std::to_string(c.Value));
        // Each row starts from default settings, so a flag written by one row cannot make the next
        // one pass.
        CRenderSettings settings;
        ApplyDetailValue(settings, c.Record, c.Value);
        EXPECT_TRUE(c.Check(settings));
    }
}

// A list left on its automatic entry changes only that setting's auto-set bit when applied.
TEST_F(OptionShellTest, AnAutomaticEntrySetsOnlyTheAutoBitOfItsSetting) {
    // Both the overall automatic mode and the single bits are cleared before the screen opens, so
    // any bit found later was set by the apply under test.
    render->SetUseAllAutoSettings(false);
    render->RenderAutoSetFlags.Set(0);
    Open(true);
    CourseOptions* course = Course();
    ASSERT_NE(course, nullptr);
    // The lists as the settings show them, then grass on its automatic entry.
    course->ApplyRenderSettings();
    // The copy is taken after a first apply, because that apply may itself move a stored value to
    // its nearest list entry. From here on, only the change to grass can make a difference.
    const CRenderSettings before = *render;
    course->SetSelection(13, 0);
    course->ApplyRenderSettings();
    EXPECT_TRUE(render->AutoSetGrass());
    // The mask covers all 32 bits, so this checks that the grass bit is set and also that no other
    // bit is.
    EXPECT_EQ(render->RenderAutoSetFlags.GetMask(0xFFFFFFFFu), 0x1000u);
    EXPECT_EQ(render->GrassDetail(), before.GrassDetail());
    // The cast is there only to call GetMask on the const copy; nothing is written through it.
    EXPECT_EQ(render->RenderFlags.GetMask(0xFFFFFFFFu),
              const_cast<CRenderSettings&>(before).RenderFlags.GetMask(0xFFFFFFFFu));
}

// The slider covers 18 to 35 frames, a span of 17, so 26 sits at (26 - 18) / 17 = 8/17 and must
// come back as 26.
TEST_F(OptionShellTest, FrameRateSliderEnds) {
    EXPECT_EQ(FrameRateAt(0.0f), 18);
    EXPECT_EQ(FrameRateAt(1.0f), 35);
    EXPECT_FLOAT_EQ(FrameRatePosition(26), 8.0f / 17.0f);
    EXPECT_EQ(FrameRateAt(FrameRatePosition(26)), 26);
    // A stored rate outside 18 to 35 puts the thumb at its end.
    EXPECT_FLOAT_EQ(FrameRatePosition(5), 0.0f);
    EXPECT_FLOAT_EQ(FrameRatePosition(60), 1.0f);
    // NaN fails every ordered comparison, so a plain range clamp can let it through, and
    // converting it to an integer is undefined. It has to end at the lower limit.
    EXPECT_EQ(FrameRateAt(std::numeric_limits<float>::quiet_NaN()), 18);
}

// Greying by the display's capabilities and without dynamic cameras.
TEST_F(OptionShellTest, UpdateControlsGreysByCapabilities) {
    CDisplay display;
    struct Case {
        const char* Name;
        DWORD PixelShader, VertexShader;
        bool Bloom, Weak20, Dynamic;
        std::vector<int> Greyed;
    };
    // Each row after the first changes one thing from the capable card, so the greyed records
    // belong to that one cause. Without dynamic cameras, records 3, 8, 9, 10 and 14 stay usable.
    const Case cases[] = {
        {"capable", D3DPS_VERSION(2, 0), D3DVS_VERSION(2, 0), true, false, true, {}},
        {"old vertex shader", D3DPS_VERSION(2, 0), D3DVS_VERSION(1, 1), true, false, true, {1, 7}},
        {"no bloom", D3DPS_VERSION(2, 0), D3DVS_VERSION(2, 0), false, false, true, {2, 17, 18}},
        {"old pixel shader", D3DPS_VERSION(1, 1), D3DVS_VERSION(2, 0), true, false, true, {11, 12}},
        {"weak card", D3DPS_VERSION(2, 0), D3DVS_VERSION(2, 0), true, true, true, {12}},
        {"static cameras", D3DPS_VERSION(2, 0), D3DVS_VERSION(2, 0), true, false, false,
         {0, 1, 2, 4, 5, 6, 7, 11, 12, 13, 15, 16, 17, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        display.SetPixelShaderVersion(c.PixelShader);
        display.SetVertexShaderVersion(c.VertexShader);
        display.SetWeak20Card(c.Weak20);
        *render = CRenderSettings();
        // Bloom support is held in the render settings and not in the display, so it must be set
        // after the reset above and before the screen opens.
        render->SupportsBloom(c.Bloom);
        render->DynamicCameras(c.Dynamic);
        // Automatic detail greys every list, which would hide the effect of the capabilities.
        render->SetUseAllAutoSettings(false);
        Open(true);
        CourseOptions* course = Course();
        ASSERT_NE(course, nullptr);
        std::vector<int> greyed;
        for (int record = 0; record < DetailSettingCount; ++record)
            if (course->GetList(record)->IsDisabled())
                greyed.push_back(record);
        EXPECT_EQ(greyed, c.Greyed);
        // A greyed list of a missing feature shows its off entry (value 0).
        for (int record : greyed)
            if (record != 17 && record != 18) {
                // Records 17 and 18 are left out: they are greyed with bloom but are not required
                // to show value 0.
                EXPECT_EQ(course->GetSelectedValue(record), 0.0f) << record;
            }
        EXPECT_EQ(course->GetAutoBox()->IsDisabled(), !c.Dynamic);
        root->RemoveChild(shell);
    }
    // Automatic detail greys every list.
    *render = CRenderSettings();
    // Default settings have automatic detail on. The display still has the shader versions of the
    // last row, both 2.0, so they are not what greys the lists.
    Open(true);
    for (int record = 0; record < DetailSettingCount; ++record)
        EXPECT_TRUE(Course()->GetList(record)->IsDisabled()) << record;
}

// Turning automatic detail off asks; No keeps it on and both boxes as they were.
TEST_F(OptionShellTest, TurningAutomaticOffAsksAndNoKeepsIt) {
    Open(true);
    CourseOptions* course = Course();
    ASSERT_TRUE(course->IsAutomatic());
    // 7 is the No reply. The custom box is then pressed down by hand before its command runs, as a
    // click would do.
    Answer = 7;
    course->GetCustomBox()->SetButtonState(ButtonState_Down);
    course->RunState(29566);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, OptionsText(29569));
    EXPECT_TRUE(course->IsAutomatic());
    EXPECT_TRUE(course->GetAutoBox()->IsSelected());
    // The test itself pressed this box down, so the refused change has to release it again as well
    // as keep the mode.
    EXPECT_FALSE(course->GetCustomBox()->IsSelected());
    EXPECT_TRUE(course->GetList(13)->IsDisabled());
    // The same click again, now agreed to: automatic detail goes off and the grass list can be
    // used.
    Answer = 6;
    course->GetCustomBox()->SetButtonState(ButtonState_Down);
    course->RunState(29566);
    EXPECT_FALSE(course->IsAutomatic());
    EXPECT_FALSE(course->GetList(13)->IsDisabled());
}

TEST_F(OptionShellTest, SoundPercentsRoundClampAndSnap) {
    struct Case {
        float Position;
        int Percent, Stored;
    };
    // Two steps: the position is rounded to a whole percent, then the ends snap. 0.054 gives 5,
    // which is stored as 0, while 0.055 gives 6 and stays 6. At the top 0.984 stays 98, but 0.985
    // rounds to 99 and is stored as 100.
    const Case cases[] = {{0.0f, 0, 0},   {0.05f, 5, 0},  {0.054f, 5, 0},  {0.055f, 6, 6},
                          {0.5f, 50, 50}, {0.984f, 98, 98}, {0.985f, 99, 100}, {1.0f, 100, 100},
                          {-0.5f, 0, 0},  {1.7f, 100, 100}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Position);
        EXPECT_EQ(SoundPercentOf(c.Position), c.Percent);
        EXPECT_EQ(SnapSoundVolume(SoundPercentOf(c.Position)), c.Stored);
    }
}

// Releasing plays the test sound once per slider whose level changed since its last test.
TEST_F(OptionShellTest, TheTestSoundPlaysOnlyForSlidersThatChanged) {
    Open(false);
    shell->SelectTab(OptionsTab_Sound);
    SoundOptions* sound = Sound();
    ASSERT_NE(sound, nullptr);
    // A release with no slider moved must stay silent.
    sound->RunState(ScrollCmd_ThumbReleased);
    EXPECT_EQ(sound->GetTestSoundCount(), 0);
    sound->GetSlider(0)->SetScrollPosition(0.3f);
    sound->GetSlider(3)->SetScrollPosition(0.6f);
    sound->RunState(ScrollCmd_ThumbMoved);
    sound->RunState(ScrollCmd_ThumbReleased);
    // One release covers both sliders, ambient at 0 and crowd at 3, and counts one test sound for
    // each.
    EXPECT_EQ(sound->GetTestSoundCount(), 2);
    EXPECT_EQ(machine->AmbientVolume(), 30);
    EXPECT_EQ(machine->CrowdVolume(), 60);
    // The levels are unchanged since the last test, so a second release adds nothing.
    sound->RunState(ScrollCmd_ThumbReleased);
    EXPECT_EQ(sound->GetTestSoundCount(), 2);
}

TEST_F(OptionShellTest, VideoMemoryLimitsTheModesAndARefusedModeIsPutBack) {
    CDisplay display;
    struct Case {
        DWORD Memory;
        int Limit;
    };
    // The limits include their own size: exactly 64 MB allows up to mode 9, one byte less falls
    // back to 5. Below 16 MB, even with no memory reported, mode 1 is still allowed.
    const Case cases[] = {{CDisplay::_64MB, 9}, {CDisplay::_32MB, 5}, {CDisplay::_64MB - 1, 5},
                          {CDisplay::_16MB, 3}, {CDisplay::_12MB, 1}, {0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(VideoModeLimit(c.Memory), c.Limit) << c.Memory;

    for (int mode : {1, 3, 5, 9, 6, 7, 8})
        for (int depth : {0, 1})
            display.SetModeAvailable(static_cast<ScreenModeE>(mode), static_cast<BitDepthE>(depth), true);
    // 32 MB gives a limit of 5, so of the modes made available above, only 1, 3 and 5 may be used.
    display.SetTotalVRAM(CDisplay::_32MB);
    render->SetVideoMode(static_cast<ScreenModeE>(3));
    Open(true);
    VideoOptions* video = Video();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->IsMemoryCheckOn());
    for (int mode : {1, 3, 5})
        EXPECT_TRUE(video->IsModeAllowed(mode, 1)) << mode;
    for (int mode : {9, 6, 7, 8})
        EXPECT_FALSE(video->IsModeAllowed(mode, 1)) << mode;
    shell->SelectTab(OptionsTab_Video);
    ComboBoxShell* modes = video->GetModeList();
    ComboBoxShell* depths = video->GetDepthList();
    // The list keeps this order and not the numeric one, so list indices and mode numbers differ:
    // index 1 is mode 3, index 2 is mode 5 and index 3 is mode 9.
    ASSERT_EQ(video->GetModes(), (std::vector<int>{1, 3, 5, 9, 6, 7, 8}));
    EXPECT_EQ(modes->GetSelection(0), 1);
    // Mode 9 is refused: the box, and both lists go back.
    Boxes.clear();
    modes->SetSelection(3, true);
    // The depth is changed along with the mode, so that the check below can tell whether the
    // refusal restores both lists.
    depths->SetSelection(0, true);
    video->RunState(29537);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, OptionsText(25292));
    EXPECT_EQ(modes->GetSelection(0), 1);
    EXPECT_EQ(depths->GetSelection(0), 1);
    EXPECT_EQ(static_cast<int>(render->VideoMode()), 3);
    // Mode 5 is taken.
    modes->SetSelection(2, true);
    video->RunState(29537);
    // Still the one box from the refusal, so mode 5, which is exactly at the limit, was accepted
    // without a question.
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(static_cast<int>(render->VideoMode()), 5);
}

// A display that offers nothing: the tab still opens with empty lists and applies nothing.
TEST_F(OptionShellTest, AVideoTabWithNoModeOpensAndAppliesNothing) {
    CDisplay display;
    // Every mode from 0 to 9 is withdrawn at both depths, including mode 3, which the settings
    // still name.
    for (int mode = 0; mode < 10; ++mode)
        for (int depth : {0, 1})
            display.SetModeAvailable(static_cast<ScreenModeE>(mode), static_cast<BitDepthE>(depth), false);
    render->SetVideoMode(static_cast<ScreenModeE>(3));
    Open(true);
    shell->SelectTab(OptionsTab_Video);
    VideoOptions* video = Video();
    EXPECT_TRUE(video->GetModes().empty());
    EXPECT_EQ(video->GetModeList()->GetNumLines(), 0);
    // Applying with nothing to select must not turn an empty selection into a mode. The stored
    // mode stays 3 and no box comes up.
    video->RunState(29537);
    EXPECT_EQ(static_cast<int>(render->VideoMode()), 3);
    EXPECT_TRUE(Boxes.empty());
}

// The overall gamma slider never goes below 0.05; the others can reach 0.
TEST_F(OptionShellTest, TheOverallGammaStaysAboveItsFloor) {
    Open(true);
    shell->SelectTab(OptionsTab_Video);
    VideoOptions* video = Video();
    for (int k = 0; k < 4; ++k)
        video->GetGammaSlider(k)->SetScrollPosition(0.0f);
    // All four sliders are set to zero first and then read with a single command. Index 3 is the
    // overall gamma and stops at 0.05, while index 0 reaches 0.
    video->RunState(ScrollCmd_ThumbMoved);
    float levels[4];
    render->GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
    EXPECT_FLOAT_EQ(levels[0], 0.0f);
    EXPECT_FLOAT_EQ(levels[3], 0.05f);
}

// Cancel puts back what the screen found: the machine settings (also when nothing was saved to
// read back), the metric flag, the volumes and the render settings the video tab changes.
TEST_F(OptionShellTest, CancelPutsBackWhatTheScreenFound) {
    // These values are set before Open and differ from what the test later writes, so a restore
    // can be told apart from a change that never happened.
    machine->ChippingDistance(45);
    machine->MusicVolume(70);
    SetMetric(false);
    render->SetGammaLevels(0.4f, 0.5f, 0.6f, 0.7f);
    Open(false);
    shell->SelectTab(OptionsTab_Game);
    Toggle(Game(), Game()->GetBox(29539), 29539);
    Toggle(Game(), Game()->GetBox(29516), 29516);
    ASSERT_TRUE(InMetric());
    shell->SelectTab(OptionsTab_Video);
    Video()->GetGammaSlider(3)->SetScrollPosition(0.2f);
    Video()->RunState(ScrollCmd_ThumbMoved);
    // Leaving the video tab applies it, so by now the gamma change is in the settings and Cancel
    // has to undo something already applied.
    shell->SelectTab(OptionsTab_Sound);
    Sound()->GetSlider(1)->SetScrollPosition(0.2f);
    Sound()->RunState(ScrollCmd_ThumbMoved);
    ASSERT_EQ(machine->MusicVolume(), 20);

    // With no file on disk, the old values can only come from what the screen remembered when it
    // opened.
    ASSERT_FALSE(fs::exists(vxtest::HomeDir() / "Settings" / "MachineSettings.dat"));
    shell->RunState(OptionsCmd_Cancel);
    EXPECT_TRUE(shell->IsCancelled());
    EXPECT_EQ(machine->ChippingDistance(), 45u) << "not the engine's defaults";
    EXPECT_EQ(machine->MusicVolume(), 70);
    // The overhead view is on by default and was switched off above, so true here means the toggle
    // was undone.
    EXPECT_TRUE(machine->ShowOverhead());
    EXPECT_FALSE(InMetric());
    float levels[4];
    render->GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
    EXPECT_FLOAT_EQ(levels[3], 0.7f);
}

// A save that fails is told and logged, never taken as done; the settings stay in effect.
TEST_F(OptionShellTest, AFailedSaveIsToldAndTheSettingsStay) {
    // A file where the settings folder should be: nothing can be written there.
    const fs::path folder = vxtest::HomeDir() / "Settings";
    // SetUp has removed the folder, so its name is free for a plain file. Saving below that path
    // must then fail.
    vxtest::WriteFile(folder, "not a folder");
    Open(false);
    shell->SelectTab(OptionsTab_Game);
    Toggle(Game(), Game()->GetBox(29516), 29516);
    shell->RunState(OptionsCmd_Accept);
    EXPECT_TRUE(shell->SaveFailed());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, OptionsText(29598));
    // The toggle made before Accept is kept in memory although it could not be saved.
    EXPECT_FALSE(machine->ShowOverhead());
    std::error_code ec;
    // The file is removed so that the name is free again for a real settings folder.
    fs::remove(folder, ec);
}

// A finished hole cancels the in-round dialog; the HUD fades out at the start and back in.
TEST_F(OptionShellTest, AFinishedHoleCancelsTheRoundDialog) {
    Open(false);
    // Counts the messages with one code that have reached the root since the test began.
    auto count = [&](int code) {
        int n = 0;
        for (const controltest::Note& note : root->Messages)
            n += note.Code == code;
        return n;
    };
    EXPECT_EQ(count(GM_FADEOUT), 1);
    ASSERT_NE(shell->GetAcceptButton(), nullptr);
    ASSERT_NE(shell->GetCancelButton(), nullptr);
    // The in-round screen closes with accept or cancel and has no back button.
    EXPECT_EQ(shell->GetBackButton(), nullptr);
    MessageInput finished;
    finished.Code = GM_HOLEFINISHED;
    // The message is handed straight to the screen, and the cancel must follow within this call,
    // as no frame is run before the checks.
    shell->OnMessage(&finished);
    EXPECT_TRUE(shell->IsCancelled());
    EXPECT_EQ(count(GM_FADEIN), 1);
}

} // namespace
