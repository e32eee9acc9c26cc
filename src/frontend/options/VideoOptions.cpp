/*
 * Runs the video tab, where the player picks a screen mode and colour depth from two lists and
 * sets four gamma levels with sliders. FillLists asks the display what it offers and builds
 * m_Modes in step with the rows of the mode list, so a row number can be turned into a mode.
 * Process sends list choices to ApplySelection and slider moves to UpdateGamma, and both write
 * straight into the render settings. That is why the constructor records the found values before
 * anything changes, and RevertSettings writes them back after a cancel.
 */
#include "frontend/options/OptionShell.h"

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/Display.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/RenderSettings.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/ScrollBarShell.h"

namespace {

// The two commands also serve as the text ids of the labels beside the lists.
constexpr int VideoCmd_Mode = 29537;
constexpr int VideoCmd_Depth = 29538;
constexpr DWORD Text_ModeRefused = 25292;
// Floor for the fourth gamma slider, enforced in UpdateGamma.
constexpr float LowestOverallGamma = 0.05f;

// Screen modes in the order the list offers them, with their texts.
constexpr int VideoModeEntries[7][2] = {{1, 29544}, {3, 29546}, {5, 29548}, {9, 29549},
                                        {6, 29550}, {7, 29551}, {8, 29552}};

// Without a display no mode counts as offered. Depth is 0 or 1 here, the same numbers as the rows
// of the depth list.
bool DisplayOffers(int mode, int depth, bool checkMemory) {
    return gpDisplay &&
           gpDisplay->IsModeAvailable(static_cast<ScreenModeE>(mode), static_cast<BitDepthE>(depth), checkMemory);
}

} // namespace

// The result is compared with the mode number itself. A card with 48 MB gets 5, which admits modes
// 1, 3 and 5 and shuts out 6 to 9; at 64 MB every mode in the table passes.
int VideoModeLimit(DWORD videoMemory) {
    if (videoMemory >= CDisplay::_64MB)
        return 9;
    if (videoMemory >= CDisplay::_32MB)
        return 5;
    if (videoMemory >= CDisplay::_16MB)
        return 3;
    return 1;
}

VideoOptions::VideoOptions(CDialogScreen* ownerScreen, CMachineSettings* settings, const CRect& rect, float xScale,
                           float yScale)
    : PropertyTab(ownerScreen, settings, rect) {
    m_Picture2039 = optionsui::MakePicture(ownerScreen, 2039, 223, 65, 35);
    m_Picture2037 = optionsui::MakePicture(ownerScreen, 2037, 306, 413, 35);
    CRenderSettings* render = optionsui::Render();
    // Keeps the levels found at construction for RevertSettings; later slider moves do not touch
    // this copy.
    if (render)
        render->GetGammaLevels(m_Gamma[0], m_Gamma[1], m_Gamma[2], m_Gamma[3]);

    const int commands[2] = {VideoCmd_Mode, VideoCmd_Depth};
    ComboBoxShell** lists[2] = {&m_ModeList, &m_DepthList};
    for (int i = 0; i < 2; ++i) {
        *lists[i] = CreateComboBox(ownerScreen, 2, 0, commands[i], 554, 160 + 40 * i, xScale, yScale, false, true);
        if (*lists[i])
            (*lists[i])->SetSortOrder(static_cast<SortOrder>(35));
        m_ListLabels[i] = optionsui::MakeText(ownerScreen, static_cast<DWORD>(commands[i]),
                                              CRect(355, 171 + 40 * i, 526, 183 + 40 * i), 12, 0x26, 0, 36);
    }
    // During a round the mode and depth can be seen but not changed; the gamma sliders stay
    // usable.
    if (!optionsui::InFrontEnd()) {
        if (m_ModeList)
            m_ModeList->Disable();
        if (m_DepthList)
            m_DepthList->Disable();
    }
    // The rows sit 10 lower than the layout's 428, centred in their frame (2037), so that the
    // first thumb clears the frame's top border.
    constexpr int RowTop = 438;
    // As the step is a whole number of pixels, the four tracks are evenly spaced at any scale.
    const int step = static_cast<int>(40 * yScale);
    for (int k = 0; k < 4; ++k) {
        const CRect track(static_cast<int>(490 * xScale), static_cast<int>(RowTop * yScale) + step * k,
                          static_cast<int>(757 * xScale), static_cast<int>((RowTop + 3) * yScale) + step * k);
        m_Sliders[k] = new CScrollBarShell(ownerScreen, this, track, ScrollBarStyle_Horizontal, 2057 + k, m_Sliders, 4,
                                           xScale, yScale);
        m_Sliders[k]->SetSortOrder(static_cast<SortOrder>(35));
    }
    for (int k = 0; k < 4; ++k) {
        // The added 10 moves the end labels down with the tracks. Labels 2k and 2k+1 are the left
        // and right ends of slider k, so slider 1 has entries 2 and 3, at a design height of 473.
        const int d = 40 * k + (RowTop - 428);
        m_EndLabels[2 * k] =
            optionsui::MakeText(ownerScreen, 29557, CRect(423, 423 + d, 481, 435 + d), 12, 0x26, 0, 35);
        m_EndLabels[2 * k + 1] =
            optionsui::MakeText(ownerScreen, 29558, CRect(773, 423 + d, 831, 435 + d), 12, 0x24, 0, 35);
    }
    if (optionsui::InFrontEnd()) {
        if (m_ModeList)
            m_ModeList->SetHelpTextId(20082);
        if (m_DepthList)
            m_DepthList->SetHelpTextId(20083);
    }
    m_Caption = optionsui::MakeText(ownerScreen, 29559, CRect(306, 383, 939, 403), 12, 0x25, 0, 35);
    if (render) {
        m_SavedMode = render->VideoMode();
        m_SavedDepth = render->BitDepth();
        // Stored inverted, and inverted again in RevertSettings.
        m_SavedNoDynamic = !render->DynamicCameras();
    }
    // Needs both lists to exist, and finishes by selecting the current mode and depth in them.
    FillLists();
}

VideoOptions::~VideoOptions() {
    // The cast to the common base lets one loop handle both lists. Either may be null, and one
    // still entered must leave the shell before it is deleted.
    for (CAnimatedControlShell* control : {static_cast<CAnimatedControlShell*>(m_ModeList),
                                           static_cast<CAnimatedControlShell*>(m_DepthList)}) {
        if (control && control->IsControlEntered())
            RemoveControl(control);
        delete control;
    }
    for (CScrollBarShell* slider : m_Sliders) {
        if (slider && slider->IsControlEntered())
            RemoveControl(slider);
        delete slider;
    }
    for (AnimatedText* label : m_ListLabels)
        delete label;
    for (AnimatedText* label : m_EndLabels)
        delete label;
    delete m_Caption;
    delete m_Picture2039;
    delete m_Picture2037;
}

// One depth is enough for a mode to be listed, and memory is not considered; whether the chosen
// pair fits is decided later by IsModeAllowed.
bool VideoOptions::IsModeOffered(int mode) const { return DisplayOffers(mode, 0, false) || DisplayOffers(mode, 1, false); }

bool VideoOptions::IsModeAllowed(int mode, int depth) const {
    if (!DisplayOffers(mode, depth, false))
        return false;
    // With 16 MB the limit is 3, so mode 5 is refused even if the display offers it.
    return mode <= VideoModeLimit(gpDisplay ? gpDisplay->GetTotalVRAM() : 0);
}

bool VideoOptions::IsSelectionAllowed(int modeIndex, int depthIndex) const {
    // When the check is off, FillLists has listed only modes that passed the display's own memory
    // test, so there is nothing left to refuse. When it is on, the list may hold modes too large
    // for the card.
    if (!m_MemoryCheck)
        return true;
    if (modeIndex < 0 || modeIndex >= static_cast<int>(m_Modes.size()))
        return false;
    return IsModeAllowed(m_Modes[modeIndex], depthIndex != 0 ? 1 : 0);
}

// Called once, from the constructor. It empties m_Modes but not the lists, so a second call would
// add rows that no longer match m_Modes.
void VideoOptions::FillLists() {
    CRenderSettings* render = optionsui::Render();
    const bool staticTest = render && render->HWSpeedTestSetStatic();
    // Mode 1 at depth 0 decides how the list is built. If the display offers it, modes are listed
    // at either depth without a memory test and checked on selection; if not, they must pass at
    // depth 0 with the memory test.
    m_ModeOne = DisplayOffers(1, 0, false);
    const bool offers32 = m_ModeOne && DisplayOffers(1, 1, true);
    m_MemoryCheck = m_ModeOne;
    m_Modes.clear();
    for (const auto& entry : VideoModeEntries) {
        const bool offered = m_ModeOne ? IsModeOffered(entry[0]) : DisplayOffers(entry[0], 0, true);
        if (!offered)
            continue;
        if (m_ModeList)
            m_ModeList->AnimatedList::AddString(static_cast<DWORD>(entry[1]));
        // Added for the same entries as the list rows, so row i is m_Modes[i]. If modes 1, 3 and 6
        // are offered, row 2 means mode 6.
        m_Modes.push_back(entry[0]);
    }
    if (m_DepthList) {
        m_DepthList->AnimatedList::AddString(29553u);
        // The second depth row needs mode 1 to be offered at depth 1 with the memory test passed,
        // and is left out when the static speed test flag is set.
        if (offers32 && !staticTest)
            m_DepthList->AnimatedList::AddString(29554u);
    }
    SelectCurrent();
}

void VideoOptions::SelectCurrent() {
    CRenderSettings* render = optionsui::Render();
    if (!render)
        return;
    int depth = static_cast<int>(render->BitDepth());
    // Mirrors the conditions for the second depth row. SelectModeAndDepth also falls back to the
    // first row when the list has just one.
    if (!(m_ModeOne && !render->HWSpeedTestSetStatic()))
        depth = 0;
    SelectModeAndDepth(static_cast<int>(render->VideoMode()), depth);
}

void VideoOptions::SelectModeAndDepth(int mode, int depth) {
    if (m_DepthList) {
        const int entry = depth == 1 && m_DepthList->GetNumLines() > 1 ? 1 : 0;
        m_DepthList->SetSelection(entry, true);
    }
    if (!m_ModeList)
        return;
    // A mode that is not in the list leaves the selection as it was.
    for (int i = 0; i < static_cast<int>(m_Modes.size()); ++i)
        if (m_Modes[i] == mode) {
            m_ModeList->SetSelection(i, true);
            return;
        }
}

void VideoOptions::ApplySelection() {
    const int modeIndex = m_ModeList ? m_ModeList->GetSelection(0) : -1;
    const int depthIndex = m_DepthList ? m_DepthList->GetSelection(0) : -1;
    // No offered mode or nothing chosen: nothing to apply.
    if (modeIndex < 0 || modeIndex >= static_cast<int>(m_Modes.size()) || depthIndex < 0)
        return;
    // A refused pair leaves the render settings untouched, and both lists return to the last
    // accepted rows, since mode and depth are judged together.
    if (!IsSelectionAllowed(modeIndex, depthIndex)) {
        CErrorCommand box;
        box.Show(Text_ModeRefused, 24000, MessageBoxStyle_OK);
        if (m_ModeList)
            m_ModeList->SetSelection(m_AcceptedMode, true);
        if (m_DepthList)
            m_DepthList->SetSelection(m_AcceptedDepth, true);
        return;
    }
    // These are row numbers, not mode values; the mode is looked up in m_Modes just below.
    m_AcceptedMode = modeIndex;
    m_AcceptedDepth = depthIndex;
    if (CRenderSettings* render = optionsui::Render()) {
        render->SetVideoMode(static_cast<ScreenModeE>(m_Modes[modeIndex]));
        render->SetBitDepth(static_cast<BitDepthE>(depthIndex != 0 ? 1 : 0));
    }
}

void VideoOptions::ShowGamma() {
    CRenderSettings* render = optionsui::Render();
    if (!render)
        return;
    float levels[4];
    render->GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
    // Gamma levels are used directly as slider positions, without conversion.
    for (int k = 0; k < 4; ++k)
        m_Sliders[k]->SetScrollPosition(levels[k]);
}

void VideoOptions::UpdateGamma() {
    // Moves the thumb itself, so the slider shows the level that is stored: dragged to 0.02, it
    // returns to 0.05.
    if (m_Sliders[3]->GetScrollPosition() <= LowestOverallGamma)
        m_Sliders[3]->SetScrollPosition(LowestOverallGamma);
    if (CRenderSettings* render = optionsui::Render()) {
        render->SetGammaLevels(m_Sliders[0]->GetScrollPosition(), m_Sliders[1]->GetScrollPosition(),
                               m_Sliders[2]->GetScrollPosition(), m_Sliders[3]->GetScrollPosition());
        // This overload takes no levels, so it has to come after the call that sets them.
        // RestoreDefaults and RevertSettings keep the same order.
        render->SetGammaLevels();
    }
}

bool VideoOptions::ActivateTab() {
    if (PropertyTab::ActivateTab()) {
        ShowDrawable(m_Picture2039);
        ShowDrawable(m_Picture2037);
        for (int i = 0; i < 2; ++i) {
            ComboBoxShell* list = i == 0 ? m_ModeList : m_DepthList;
            if (list) {
                AddControl(list);
                ShowControl(list);
            }
            ShowDrawable(m_ListLabels[i]);
        }
        for (AnimatedText* label : m_EndLabels)
            ShowDrawable(label);
        ShowDrawable(m_Caption);
        for (CScrollBarShell* slider : m_Sliders) {
            AddControl(slider);
            ShowControl(slider);
        }
    }
    ShowGamma();
    // The rows must be recorded before ApplySelection, which goes back to them if it refuses the
    // pair. This part runs, and the result is false, whether or not the base activated the tab.
    m_AcceptedMode = m_ModeList ? m_ModeList->GetSelection(0) : -1;
    m_AcceptedDepth = m_DepthList ? m_DepthList->GetSelection(0) : -1;
    ApplySelection();
    return false;
}

bool VideoOptions::DeactivateTab() {
    if (PropertyTab::DeactivateTab()) {
        HideDrawable(m_Picture2039);
        HideDrawable(m_Picture2037);
        HideDrawable(m_Caption);
        for (int i = 0; i < 2; ++i) {
            ComboBoxShell* list = i == 0 ? m_ModeList : m_DepthList;
            if (list)
                HideControl(list);
            HideDrawable(m_ListLabels[i]);
        }
        for (AnimatedText* label : m_EndLabels)
            HideDrawable(label);
        for (CScrollBarShell* slider : m_Sliders)
            HideControl(slider);
    }
    return false;
}

unsigned VideoOptions::Process() {
    if (IsActive()) {
        switch (GetState()) {
        case VideoCmd_Mode:
        case VideoCmd_Depth:
            // Either list leads here, because a new depth can make the current mode unacceptable
            // and the other way round.
            ApplySelection();
            break;
        case ScrollCmd_ThumbMoved:
            UpdateGamma();
            break;
        default:
            break;
        }
    }
    return CGolfShell::Process();
}

void VideoOptions::RestoreDefaults() {
    if (!optionsui::AskDefaults())
        return;
    CRenderSettings* render = optionsui::Render();
    if (!render)
        return;
    render->RecommendScreenResolution();
    // Dynamic cameras are turned on unless the static speed test flag is set or the display
    // reports a card weak at them.
    render->DynamicCameras(!render->HWSpeedTestSetStatic() && !(gpDisplay && gpDisplay->IsWeakDynamicCameraCard()));
    // Reads the render settings, so it must follow the recommendation above; ShowGamma likewise
    // comes after the default levels are set.
    SelectCurrent();
    render->SetDefaultGammaLevels();
    render->SetGammaLevels();
    ShowGamma();
}

void VideoOptions::RevertSettings() {
    CRenderSettings* render = optionsui::Render();
    if (!render)
        return;
    // Restores what the constructor recorded, however often the tab was shown in between.
    render->SetGammaLevels(m_Gamma[0], m_Gamma[1], m_Gamma[2], m_Gamma[3]);
    render->SetGammaLevels();
    render->SetBitDepth(m_SavedDepth);
    render->SetVideoMode(m_SavedMode);
    render->DynamicCameras(!m_SavedNoDynamic);
    // The restored values are saved as well; a failure is only logged, and the values stay set in
    // memory.
    if (!render->SaveToRegistry())
        TypedDebugStrings::GetInstance()->Log(0, "Options: saving the render settings failed\n");
}
