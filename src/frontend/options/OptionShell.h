#pragma once
// The options screen (root screen 118) and its four property tabs: video, course detail, game
// and sound. In the front end it is a page with forward (apply and save) and back (put back
// what the screen found); during a round it is a modal dialog over the course with accept and
// cancel buttons, the HUD faded out while it is open.
#include <array>
#include <vector>

#include "interfaces/AnimContainer.h"
#include "interfaces/EngineTypes.h"
#include "interfaces/GridShow.h"
#include "interfaces/MachineSettings.h"
#include "shell/FwdBkScreen.h"
#include "shell/TabShell.h"

class AnimatedText;
class Animate;
class CButtonShell;
class CHighlightBtnShell;
class CRadioButtonShell;
class CRenderSettings;
class CScrollBarShell;
class CheckBoxShell;
class ComboBoxShell;
class ShowAnimate;

// Commands of the options screen.
enum OptionsCommand : int {
    OptionsCmd_VideoTab = 29540,
    OptionsCmd_CourseTab = 29499,
    OptionsCmd_GameTab = 29510,
    OptionsCmd_SoundTab = 29530,
    OptionsCmd_Defaults = 2108,
    OptionsCmd_Accept = 29495,
    OptionsCmd_Cancel = 29496,
};

// Tab indices (3 is not used).
enum OptionsTabIndex : int { OptionsTab_Video = 0, OptionsTab_Course = 1, OptionsTab_Game = 2, OptionsTab_Sound = 4 };

class PropertyTab : public TabShell {
public:
    PropertyTab(CDialogScreen* ownerScreen, CMachineSettings* settings, const CRect& rect);

    bool ActivateTab() override;
    bool DeactivateTab() override;
    // The tab's values into the settings objects.
    virtual void ApplySettings();
    // On the shown tab after the machine settings were applied.
    virtual void AfterApply();
    // The defaults button: the base sets the defaults flag.
    virtual void RestoreDefaults();
    // Undoes the tab's immediate changes after a cancel.
    virtual void RevertSettings();
    int QueryAtPoint(POINT, int) override { return 0; }

    void ClearDefaultsFlag() { m_DefaultsFlag = false; }
    bool IsDefaultsFlagSet() const { return m_DefaultsFlag; }

protected:
    CMachineSettings* m_MachineSettings; // not owned
    bool m_DefaultsFlag = false;
};

class OptionShell : public CFwdBkScreen {
public:
    explicit OptionShell(bool frontEnd);
    ~OptionShell() override;

    void Enter() override;
    int Exit() override;
    unsigned Process() override;
    bool OnMessage(MessageInput* input) override;
    int QueryAtPoint(POINT, int) override { return 0; }
    bool OnAccept() override;
    // Applies every tab and saves the settings.
    bool OnBack() override;
    // Puts back what the screen found.
    bool OnCancel() override;
    void AddForwardButton(int unused) override;
    void AddBackButton(int unused) override;
    void UpdatePageAnimations() override;

    void SelectTab(int index);

    bool IsFrontEnd() const { return m_FrontEnd; }
    int GetCurrentIndex() const { return m_CurrentIndex; }
    PropertyTab* GetCurrentTab() const { return m_CurrentTab; }
    // 0 video, 1 course detail, 2 game, 3 sound.
    PropertyTab* GetTab(int i) const { return i >= 0 && i < 4 ? m_Tabs[i] : nullptr; }
    CRadioButtonShell* GetTabButton(int i) const { return i >= 0 && i < 4 ? m_TabButtons[i] : nullptr; }
    CShell* GetSelectedTabButton() const { return m_TabGroup; }
    CHighlightBtnShell* GetDefaultsButton() const { return m_DefaultsButton; }
    CHighlightBtnShell* GetAcceptButton() const { return m_AcceptButton; }
    CHighlightBtnShell* GetCancelButton() const { return m_CancelButton; }
    // Whether the last save failed (the player was told).
    bool SaveFailed() const { return m_SaveFailed; }

    // The tab being created; for tests that swap in their own tabs before Enter.
    void SetTab(int i, PropertyTab* tab) {
        if (i >= 0 && i < 4)
            m_Tabs[i] = tab;
    }

private:
    void BuildTabs();

    CMachineSettings* m_MachineSettings = nullptr; // the kernel's
    ShowAnimate* m_Panel = nullptr;                // owned
    CRadioButtonShell* m_TabButtons[4] = {};       // video, course, game, sound: children
    PropertyTab* m_Tabs[4] = {};                   // video, course, game, sound: children
    PropertyTab* m_CurrentTab = nullptr;
    int m_CurrentIndex = OptionsTab_Course;
    CHighlightBtnShell* m_DefaultsButton = nullptr;
    CHighlightBtnShell* m_AcceptButton = nullptr;
    CHighlightBtnShell* m_CancelButton = nullptr;
    ControlGroupCell m_TabGroup = nullptr;
    ShowAnimate* m_Frames[3] = {}; // owned; only during a round
    AnimatedText* m_RoundTitle = nullptr; // owned; the title on the top frame during a round
    bool m_FrontEnd;
    AnimContainer m_Container;
    // What the screen found, put back by a cancel when the saved copy cannot be read.
    CMachineSettings m_FoundMachine;
    bool m_FoundMetric = false;
    GridShowE m_FoundGrid = GridShow_Auto;
    bool m_SaveFailed = false;
    bool m_Ended = false;
};

// --- Game tab ------------------------------------------------------------------------------

// Chipping distances in the list: entry i stands for (i + 1) x 5 yards.
constexpr int ChippingEntryCount = 12;
// The list entry of a stored chipping distance in yards; -1 for none (below 5 yards or
// beyond the list).
int ChippingIndexOf(unsigned yards);
unsigned ChippingYardsOf(int index);

class GameOptions : public PropertyTab {
public:
    GameOptions(CDialogScreen* ownerScreen, CMachineSettings* settings, const CRect& rect, float xScale, float yScale);
    ~GameOptions() override;

    void Enter() override {}
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    void ApplySettings() override;
    void RestoreDefaults() override;

    bool IsOptionOff(int command) const;
    void ShowSettings();

    static constexpr int BoxCommands[7] = {29560, 29515, 29516, 29509, 29527, 29528, 29539};
    ComboBoxShell* GetList(int i) const { return i >= 0 && i < 4 ? m_Lists[i] : nullptr; }
    CheckBoxShell* GetBox(int command) const;
    int GetCameraScriptType() const { return m_CameraScriptType; }

private:
    void FillLists();
    void FillCameraList();

    AnimatedText* m_Labels[4] = {}; // owned
    ComboBoxShell* m_Lists[4] = {}; // grid, chipping, camera script, ready play
    CheckBoxShell* m_Boxes[7] = {}; // in BoxCommands order
    int m_CameraScriptType = 0;
    ShowAnimate* m_Panel = nullptr; // owned
};

// --- Course detail tab ---------------------------------------------------------------------

struct DetailSetting {
    int Column;
    int Row;
    int Label;
    int EntryMask;
    int Help;
    int EntryCount;
    float Values[6];
};

constexpr float DetailAuto = -100.0f;
constexpr int DetailSettingCount = 19;
// The nineteen records, for a display with pixel shader 2.0 or better.
const std::array<DetailSetting, DetailSettingCount>& DetailSettingTable();
// The entry a value selects in a record's list: the automatic entry when the bit is set and
// the list has one, else the nearest value (a tie to the earlier; no entries: 0).
int SelectDetailEntry(const DetailSetting& record, float value, bool autoBit);
// The target frame rate at a slider position and back (18 to 35 fps).
int FrameRateAt(float position);
float FrameRatePosition(int rate);
// Writes a record's value (not automatic) into the render settings.
void ApplyDetailValue(CRenderSettings& render, int record, float value);
// Sets or clears the record's auto-set bits.
void SetDetailAutoBits(CRenderSettings& render, int record, bool on);
bool DetailAutoBit(const CRenderSettings& render, int record);

class CourseOptions : public PropertyTab {
public:
    CourseOptions(CDialogScreen* ownerScreen, CMachineSettings* settings, const CRect& rect, float xScale,
                  float yScale);
    ~CourseOptions() override;

    void Enter() override {}
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    void ApplySettings() override;
    void RestoreDefaults() override;

    void ShowSettings();
    void Reload();
    void UpdateControls();
    void ApplyRenderSettings();

    ComboBoxShell* GetList(int record) const;
    int GetSelectedValueIndex(int record) const;
    float GetSelectedValue(int record) const;
    void SetSelection(int record, int index);
    const DetailSetting& GetRecord(int record) const { return m_Records[record]; }
    CheckBoxShell* GetAutoBox() const { return m_AutoBox; }
    CheckBoxShell* GetCustomBox() const { return m_CustomBox; }
    CScrollBarShell* GetSlider() const { return m_Slider; }
    int GetTargetFrameRate() const { return m_TargetFrameRate; }
    bool IsAutomatic() const { return m_Automatic; }

private:
    void SelectValue(int record, float value, bool autoBit);
    void RebuildCourseLife();
    void DisableAndSet(int record, int index);

    CheckBoxShell* m_AutoBox = nullptr;
    CheckBoxShell* m_CustomBox = nullptr;
    CScrollBarShell* m_Slider = nullptr;
    std::vector<ComboBoxShell*> m_Lists[2];
    std::vector<AnimatedText*> m_ListLabels[2]; // owned
    AnimatedText* m_SliderLabels[2] = {};       // owned
    ControlGroupCell m_BoxGroup = nullptr;
    ShowAnimate* m_Picture2040 = nullptr; // owned
    bool m_Automatic = true;
    bool m_StoredAuto = true;
    bool m_StoredDynamic = true;
    bool m_FirstActivation = true;
    int m_TargetFrameRate = 26;
    int m_RowsPerColumn[2] = {9, 10};
    bool m_ListChanged = false;
    AnimContainer m_Container;
    ShowAnimate* m_Picture2039 = nullptr; // owned
    std::array<DetailSetting, DetailSettingCount> m_Records;
};

// --- Sound tab -----------------------------------------------------------------------------

// The percent a slider position stands for (rounded, 0 to 100).
int SoundPercentOf(float position);
// A stored volume: 5 or less is 0, above 98 is 100.
int SnapSoundVolume(int percent);

class SoundOptions : public PropertyTab {
public:
    SoundOptions(CDialogScreen* ownerScreen, CMachineSettings* settings, const CRect& rect, float xScale,
                 float yScale);
    ~SoundOptions() override;

    void Enter() override;
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    void ApplySettings() override;
    void AfterApply() override;
    void RestoreDefaults() override;
    void RevertSettings() override;

    void ShowSettings();
    CScrollBarShell* GetSlider(int i) const { return i >= 0 && i < 4 ? m_Sliders[i] : nullptr; }
    // How many test sounds the tab played.
    int GetTestSoundCount() const { return m_TestSounds; }

private:
    void StoreVolumes();

    CScrollBarShell* m_Sliders[4] = {};
    AnimatedText* m_Names[4] = {};  // owned
    AnimatedText* m_Lows[4] = {};   // owned
    AnimatedText* m_Highs[4] = {};  // owned
    int m_Volumes[4] = {};
    float m_LastTest[4] = {};
    bool m_MusicChanged = false;
    ShowAnimate* m_Panel = nullptr;  // owned
    ShowAnimate* m_Panel2 = nullptr; // owned
    int m_TestSounds = 0;
};

// --- Video tab -----------------------------------------------------------------------------

// The largest mode the video memory affords (1, 3, 5 or 9).
int VideoModeLimit(DWORD videoMemory);

class VideoOptions : public PropertyTab {
public:
    VideoOptions(CDialogScreen* ownerScreen, CMachineSettings* settings, const CRect& rect, float xScale,
                 float yScale);
    ~VideoOptions() override;

    void Enter() override {}
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;
    void ApplySettings() override {}
    void RestoreDefaults() override;
    void RevertSettings() override;

    bool IsModeAllowed(int mode, int depth) const;
    bool IsSelectionAllowed(int modeIndex, int depthIndex) const;
    void ApplySelection();
    void SelectCurrent();
    void ShowGamma();
    void UpdateGamma();

    ComboBoxShell* GetModeList() const { return m_ModeList; }
    ComboBoxShell* GetDepthList() const { return m_DepthList; }
    CScrollBarShell* GetGammaSlider(int i) const { return i >= 0 && i < 4 ? m_Sliders[i] : nullptr; }
    const std::vector<int>& GetModes() const { return m_Modes; }
    bool IsMemoryCheckOn() const { return m_MemoryCheck; }

private:
    void FillLists();
    bool IsModeOffered(int mode) const;
    void SelectModeAndDepth(int mode, int depth);

    ComboBoxShell* m_ModeList = nullptr;
    ComboBoxShell* m_DepthList = nullptr;
    AnimatedText* m_ListLabels[2] = {}; // owned
    CScrollBarShell* m_Sliders[4] = {};
    AnimatedText* m_EndLabels[8] = {}; // owned
    AnimatedText* m_Caption = nullptr; // owned
    float m_Gamma[4] = {};
    int m_AcceptedDepth = 0;
    int m_AcceptedMode = 0;
    bool m_ModeOne = false;
    bool m_MemoryCheck = false;
    std::vector<int> m_Modes;
    ScreenModeE m_SavedMode{};
    BitDepthE m_SavedDepth{};
    bool m_SavedNoDynamic = false;
    ShowAnimate* m_Picture2039 = nullptr; // owned
    ShowAnimate* m_Picture2037 = nullptr; // owned
};

namespace optionsui {
// Whether the options screen belongs to the front end (the root's front-end flag).
bool InFrontEnd();
// The render settings of the engine.
CRenderSettings* Render();
ShowAnimate* MakePicture(CDialogScreen* screen, DWORD pictureId, int x, int y, int order);
// A text in the design-unit rectangle.
AnimatedText* MakeText(CDialogScreen* screen, DWORD textId, const CRect& rect, int size, unsigned format, DWORD colour,
                       int order);
CRect Scaled(CDialogScreen* screen, const CRect& rect);
// Yes/no with the defaults question.
bool AskDefaults();
} // namespace optionsui
