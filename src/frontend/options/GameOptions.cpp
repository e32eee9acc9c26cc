/*
 * Runs the game tab of the options page, where four drop-down lists and seven check boxes edit the
 * machine settings. The constructor creates and fills the controls, ActivateTab shows them and
 * loads their values through ShowSettings, and Process writes changes back as their commands
 * arrive. The camera choice is held apart in m_CameraScriptType until ApplySettings hands it to
 * the render settings. Command numbers tie the parts together: the same number identifies a
 * control, its label text, its case in Process and, for the boxes, its case in IsOptionOff.
 */
#include "frontend/options/OptionShell.h"

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/TextInfo.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/RadioButtonShell.h"

namespace {

// One above the 35 given to m_Panel, so the controls and their labels sort in front of it.
constexpr int GameTabDepth = 36;
// Each number is both the list's command and the text id of its label. Its position here is the
// index into m_Lists and m_Labels.
constexpr int GameListCommands[4] = {29511, 29512, 29513, 29514};

// Three entries in feet, then nine in yards.
struct ChippingEntry {
    int Distance;
    bool Feet;
};
constexpr ChippingEntry ChippingEntries[ChippingEntryCount] = {{15, true}, {30, true}, {45, true}, {20, false},
                                                                {25, false}, {30, false}, {35, false}, {40, false},
                                                                {45, false}, {50, false}, {55, false}, {60, false}};

ButtonState GameBoxState(bool on) { return on ? ButtonState_Down : ButtonState_Up; }

} // namespace

// Rows stand for steps of 5 yards, even those worded in feet: 5 gives 0 (15 feet), 20 gives 3 (20
// yards) and 60 gives 11. Division rounds down, so 23 also gives 3. Values below 5 or past the
// last row give -1.
int ChippingIndexOf(unsigned yards) {
    const int index = static_cast<int>(yards / 5) - 1;
    return index >= 0 && index < ChippingEntryCount ? index : -1;
}

// Inverse of ChippingIndexOf for a valid row: 3 gives 20 yards. Callers check the range first, as
// none is checked here.
unsigned ChippingYardsOf(int index) { return static_cast<unsigned>((index + 1) * 5); }

// Before C++17 a static constexpr array that is indexed at run time needs this definition outside
// the class to have storage.
constexpr int GameOptions::BoxCommands[7];

GameOptions::GameOptions(CDialogScreen* ownerScreen, CMachineSettings* settings, const CRect& rect, float xScale,
                         float yScale)
    : PropertyTab(ownerScreen, settings, rect) {
    m_Panel = optionsui::MakePicture(ownerScreen, 2039, 223, 65, 35);
    const int step = static_cast<int>(40 * yScale);
    for (int i = 0; i < 4; ++i) {
        const int command = GameListCommands[i];
        // The label takes unscaled page coordinates because MakeText scales them itself, while the
        // combo box gets its position together with the scale factors.
        m_Labels[i] = optionsui::MakeText(ownerScreen, static_cast<DWORD>(command),
                                          CRect(355, 171 + 40 * i, 526, 183 + 40 * i), 12, 0x26, 0, GameTabDepth);
        m_Lists[i] = CreateComboBox(ownerScreen, 2, 0, command, 554, 160 + 40 * i, xScale, yScale, false, true);
        if (m_Lists[i])
            m_Lists[i]->SetSortOrder(static_cast<SortOrder>(GameTabDepth));
    }
    // The fourth list can be changed only from the front end; during a round it is shown but
    // disabled.
    if (!optionsui::InFrontEnd() && m_Lists[3])
        m_Lists[3]->Disable();
    // Read before FillLists, because FillCameraList selects the row that matches this value.
    if (CRenderSettings* render = optionsui::Render())
        m_CameraScriptType = render->CameraScriptType();
    FillLists();
    // These coordinates are scaled here, since TextInfo and CheckBoxShell receive the finished
    // rectangle. It starts one step higher than written, so at scale 1 the first box has its top
    // at 343 and the seventh at 583.
    CRect boxRect(static_cast<int>(531 * xScale), static_cast<int>(383 * yScale) - step, static_cast<int>(788 * xScale),
                  static_cast<int>(405 * yScale) - step);
    for (int i = 0; i < 7; ++i) {
        auto* label = new TextInfo(static_cast<DWORD>(BoxCommands[i]), boxRect, static_cast<int>(12 * yScale), 0x24, 0,
                                   0xFFFFFFFF, false, 0.0f);
        m_Boxes[i] = new CheckBoxShell(ownerScreen, static_cast<WORD>(BoxCommands[i]), boxRect, ButtonState_Up, nullptr,
                                       label, 2056, 2055, xScale, yScale);
        m_Boxes[i]->SetSortOrder(static_cast<SortOrder>(GameTabDepth)); // the labels above the panel
        boxRect.OffsetRect(0, step);
    }
}

GameOptions::~GameOptions() {
    for (ComboBoxShell*& list : m_Lists)
        if (list) {
            // A control that is still entered is taken out of the shell before deletion, so that
            // the shell keeps no pointer to it.
            if (list->IsControlEntered())
                RemoveControl(list);
            delete list;
        }
    for (CheckBoxShell*& box : m_Boxes)
        if (box) {
            if (box->IsControlEntered())
                RemoveControl(box);
            delete box;
        }
    // MakePicture and MakeText switch automatic deletion off, which leaves the panel and the
    // labels to be freed here.
    delete m_Panel;
    for (AnimatedText* label : m_Labels)
        delete label;
}

CheckBoxShell* GameOptions::GetBox(int command) const {
    for (int i = 0; i < 7; ++i)
        if (BoxCommands[i] == command)
            return m_Boxes[i];
    return nullptr;
}

void GameOptions::FillLists() {
    if (ComboBoxShell* grid = m_Lists[0]) {
        // Row order matters: ShowSettings and Process cast between the row index and GridShowE, so
        // the four rows must stay in step with values 0 to 3.
        for (DWORD id : {24095u, 29518u, 29517u, 24094u}) {
            std::string text;
            GetString(id, text);
            grid->AnimatedList::AddString(text.c_str());
        }
        grid->SetSelection(1, true);
    }
    if (ComboBoxShell* chipping = m_Lists[1]) {
        std::string word;
        GetString(29484, word);
        for (const ChippingEntry& entry : ChippingEntries) {
            std::string distance;
            // The distance is passed in inches: 15 feet becomes 15 * 12 = 180, and 20 yards
            // becomes 20 * 36 = 720.
            PrintDistance(distance, static_cast<float>(entry.Distance * (entry.Feet ? 12 : 36)), false);
            const std::string line = word + " " + distance;
            chipping->AnimatedList::AddString(line.c_str());
        }
    }
    FillCameraList();
    if (ComboBoxShell* ready = m_Lists[3]) {
        const DWORD ids[3] = {29561, 29562, 29563};
        // The value is stored with the row, so ShowSettings and Process work with the
        // ReadyPlayOptions number and do not depend on the row's position.
        for (int value = 0; value < 3; ++value)
            ready->SetItemValue(ready->AnimatedList::AddString(ids[value]), value);
    }
}

void GameOptions::FillCameraList() {
    ComboBoxShell* list = m_Lists[2];
    if (!list)
        return;
    list->SetText("");
    CRenderSettings* render = optionsui::Render();
    // Values 0 and 1 are offered only with dynamic cameras. Without them value 2 sits in row 0,
    // which is why this list is searched by value and not by row.
    if (render && render->DynamicCameras()) {
        list->SetItemValue(list->AnimatedList::AddString(29470u), 0);
        list->SetItemValue(list->AnimatedList::AddString(29471u), 1);
    }
    list->SetItemValue(list->AnimatedList::AddString(29473u), 2);
    list->SetSelection(list->FindItemValue(m_CameraScriptType), true);
}

// Answers for the check boxes, with the sense reversed: true means the box is shown up. With no
// settings, or for a command not listed, the answer is off.
bool GameOptions::IsOptionOff(int command) const {
    const CMachineSettings* m = m_MachineSettings;
    if (!m)
        return true;
    auto* mutableSettings = const_cast<CMachineSettings*>(m);
    switch (command) {
    case 29509:
        return !m->ShowAutoReplay();
    case 29515:
        return !m->ShowSwingFeedback();
    case 29516:
        return !m->ShowOverhead();
    case 29527:
        // Any frequency other than 0 counts as on, though Process itself writes only 3 or 0. The
        // cast lets this const method make the call through a non-const pointer.
        return mutableSettings->GetMotionFrequency(8, true) == 0;
    case 29528:
        return mutableSettings->GetMotionFrequency(2, true) == 0;
    case 29539:
        return !InMetric();
    case 29560:
        return !m->ShowShotRisk();
    default:
        return true;
    }
}

// Copies the stored values into the controls, both on activation and after defaults are restored.
// The camera row comes from m_CameraScriptType, so a choice not yet applied survives a visit to
// another tab.
void GameOptions::ShowSettings() {
    if (!m_MachineSettings)
        return;
    if (m_Lists[0])
        m_Lists[0]->SetSelection(static_cast<int>(m_MachineSettings->ShowGrid()), true);
    if (m_Lists[1])
        m_Lists[1]->SetSelection(ChippingIndexOf(m_MachineSettings->ChippingDistance()), true);
    if (m_Lists[2])
        m_Lists[2]->SetSelection(m_Lists[2]->FindItemValue(m_CameraScriptType), true);
    if (m_Lists[3])
        m_Lists[3]->SetSelection(m_Lists[3]->FindItemValue(m_MachineSettings->ReadyPlay()), true);
    if (optionsui::InFrontEnd()) {
        const int listHelp[4] = {20102, 20104, 20105, 20017};
        for (int i = 0; i < 4; ++i)
            if (m_Lists[i])
                m_Lists[i]->SetHelpTextId(listHelp[i]);
        const int boxHelp[7] = {20119, 20109, 20110, 20112, 20116, 20117, 20113};
        for (int i = 0; i < 7; ++i)
            m_Boxes[i]->SetHelpTextId(boxHelp[i]);
    }
    for (int i = 0; i < 7; ++i)
        m_Boxes[i]->SetButtonState(GameBoxState(!IsOptionOff(BoxCommands[i])));
}

bool GameOptions::ActivateTab() {
    // The base class decides first; if it refuses, no control is added or shown.
    if (!PropertyTab::ActivateTab())
        return false;
    ShowDrawable(m_Panel);
    for (int i = 0; i < 4; ++i) {
        ShowDrawable(m_Labels[i]);
        if (m_Lists[i]) {
            AddControl(m_Lists[i]);
            ShowControl(m_Lists[i]);
        }
    }
    for (CheckBoxShell* box : m_Boxes) {
        AddControl(box);
        ShowControl(box);
    }
    // Reloads the values on each activation, so changes made while the tab was hidden appear.
    ShowSettings();
    return true;
}

bool GameOptions::DeactivateTab() {
    if (!PropertyTab::DeactivateTab())
        return false;
    HideDrawable(m_Panel);
    for (int i = 0; i < 4; ++i) {
        HideDrawable(m_Labels[i]);
        if (m_Lists[i])
            HideControl(m_Lists[i]);
    }
    for (CheckBoxShell* box : m_Boxes)
        HideControl(box);
    return true;
}

unsigned GameOptions::Process() {
    // An inactive tab must not act on commands, yet the base processing still has to run.
    if (!IsActive() || !m_MachineSettings)
        return CGolfShell::Process();
    CMachineSettings& m = *m_MachineSettings;
    // A command without a box reads as unchecked.
    auto checked = [this](int command) {
        CheckBoxShell* box = GetBox(command);
        return box && box->IsSelected();
    };
    switch (GetState()) {
    case 29509:
        m.ShowAutoReplay(checked(29509));
        break;
    case 29511: {
        const int i = m_Lists[0] ? m_Lists[0]->GetSelection(0) : -1;
        if (i >= 0) {
            m.ShowGrid(static_cast<GridShowE>(i));
            ColoredGrid::SetShowState(static_cast<GridShowE>(i));
            // Only the end rows force the grid at once: row 0 hides it and row 3 shows it. Rows 1
            // and 2 leave its visibility alone.
            if (i == 0 || i == 3) {
                CAnimationCommand animation;
                animation.SetGridVisible(i != 0, true);
            }
        }
        // A change made after RestoreDefaults means the settings are no longer the plain defaults,
        // and ApplySettings passes that on to GeneralOptionChanges.
        ClearDefaultsFlag();
        break;
    }
    case 29512: {
        const int i = m_Lists[1] ? m_Lists[1]->GetSelection(0) : -1;
        if (i >= 0 && i < ChippingEntryCount)
            m.ChippingDistance(ChippingYardsOf(i));
        ClearDefaultsFlag();
        break;
    }
    case 29513:
        // A negative value means there is nothing to take over, so the earlier choice stays. The
        // render settings are not touched until ApplySettings.
        if (m_Lists[2] && m_Lists[2]->GetSelectedValue() >= 0)
            m_CameraScriptType = m_Lists[2]->GetSelectedValue();
        ClearDefaultsFlag();
        break;
    case 29514:
        if (m_Lists[3] && m_Lists[3]->GetSelectedValue() >= 0)
            m.ReadyPlay(static_cast<ReadyPlayOptions>(m_Lists[3]->GetSelectedValue()));
        ClearDefaultsFlag();
        break;
    case 29515:
        m.ShowSwingFeedback(checked(29515));
        break;
    case 29516:
        m.ShowOverhead(checked(29516));
        break;
    case 29527:
        m.SetMotionFrequency(8, checked(29527) ? 3 : 0);
        ClearDefaultsFlag();
        break;
    case 29528:
        m.SetMotionFrequency(2, checked(29528) ? 3 : 0);
        ClearDefaultsFlag();
        break;
    case 29539:
        SetMetric(checked(29539));
        break;
    case 29560:
        m.ShowShotRisk(checked(29560));
        break;
    default:
        break;
    }
    return CGolfShell::Process();
}

void GameOptions::ApplySettings() {
    if (CRenderSettings* render = optionsui::Render())
        render->CameraScriptType(static_cast<CAMERASCRIPTTYPE>(m_CameraScriptType));
    if (m_MachineSettings)
        m_MachineSettings->GeneralOptionChanges(!IsDefaultsFlagSet());
    // The message carries the address of this integer, and static storage keeps that address valid
    // after the function returns.
    static int allIndicators = -1;
    MessageInput refresh;
    refresh.Code = GM_REFRESHINDICATORS;
    refresh.Param = reinterpret_cast<std::intptr_t>(&allIndicators);
    if (CShell* root = GetRootShell())
        root->OnMessage(&refresh);
    PropertyTab::ApplySettings();
}

// Asks the player first and changes nothing unless the answer is yes. The base call at the end
// sets the defaults flag that ApplySettings later reads.
void GameOptions::RestoreDefaults() {
    if (!optionsui::AskDefaults() || !m_MachineSettings)
        return;
    m_MachineSettings->SuggestGame();
    m_MachineSettings->SuggestGolfer();
    CSystemCommand system;
    if (CGameSettings* game = system.GetGameSettings())
        game->UseHandicap(false);
    ShowSettings();
    // Has to follow ShowSettings, which would otherwise move the list back to the row for
    // m_CameraScriptType.
    if (m_Lists[2])
        m_Lists[2]->SetSelection(0, true);
    PropertyTab::RestoreDefaults();
}
