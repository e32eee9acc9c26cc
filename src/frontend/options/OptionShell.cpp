/*
 * Hosts the options page and its four tabs, together with small drawing helpers the tabs share.
 * The page runs in two forms chosen by m_FrontEnd: a front end page with forward and back buttons,
 * or a dialog during a round with its own frames, title, Accept and Cancel. Enter builds the page
 * and activates the course tab, and Process turns button commands into tab changes, defaults,
 * accepting or cancelling. OnBack is the saving path: it applies the tabs, then the machine
 * settings, and writes to the registry. OnCancel reloads what was saved, and m_Ended lets only one
 * of OnAccept and OnCancel take effect.
 */
#include "frontend/options/OptionShell.h"

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/ColoredGrid.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/RManager.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/TextInfo.h"
#include "shell/AppServices.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace {

constexpr int OptionsBackground = 1005;
constexpr int OptionsTitle = 29065;
constexpr int OptionsFadeMs = 600;
// Same depth as the game tab's controls, one above the page's panel at 35.
constexpr int OptionsControlDepth = 36;
// Told to the player when the settings could not be written.
constexpr DWORD Text_OptionsSaveFailed = 29598;

// One tab button. Slot is the index into both m_Tabs and m_TabButtons and differs from the
// creation order: the course button is created first but kept in slot 1. The row that starts as
// ButtonState_Down must be the tab that BuildTabs makes current.
struct OptionsTabButtonRow {
    int Command;
    int Slot; // 0 video, 1 course, 2 game, 3 sound
    int X, Y, Width, Height;
    DWORD Up, Down;
    ButtonState State;
    int Help;
};

// In creation order.
constexpr OptionsTabButtonRow OptionsTabButtons[4] = {
    {OptionsCmd_CourseTab, 1, 33, 214, 147, 20, 2045, 2044, ButtonState_Down, 20077},
    {OptionsCmd_VideoTab, 0, 32, 135, 68, 20, 2043, 2042, ButtonState_Up, 20076},
    {OptionsCmd_GameTab, 2, 31, 293, 90, 25, 2047, 2046, ButtonState_Up, 20078},
    {OptionsCmd_SoundTab, 3, 31, 372, 74, 20, 2049, 2048, ButtonState_Up, 20080},
};

// Maps a tab index to its slot in m_Tabs. The -1 for an unknown index makes SelectTab keep the tab
// it had.
int OptionsSlotOf(int index) {
    switch (index) {
    case OptionsTab_Video:
        return 0;
    case OptionsTab_Course:
        return 1;
    case OptionsTab_Game:
        return 2;
    case OptionsTab_Sound:
        return 3;
    default:
        return -1;
    }
}

} // namespace

namespace optionsui {

bool InFrontEnd() { return GetAppServices().IsInFrontEnd(); }

// The result can be null, and callers test it before use.
CRenderSettings* Render() {
    CSystemCommand system;
    return system.GetRenderSettings();
}

// Converts a rectangle from the 1024 by 768 page layout to screen coordinates, edge by edge.
CRect Scaled(CDialogScreen* screen, const CRect& rect) {
    return CRect(screen->ScaleX(rect.left), screen->ScaleY(rect.top), screen->ScaleX(rect.right),
                 screen->ScaleY(rect.bottom));
}

// Takes unscaled page coordinates. With automatic deletion off, the caller owns the picture and
// has to delete it.
ShowAnimate* MakePicture(CDialogScreen* screen, DWORD pictureId, int x, int y, int order) {
    auto* picture = new ShowAnimate(new SurfaceFrame(pictureId, CPoint(screen->ScaleX(x), screen->ScaleY(y)), 1.0f,
                                                     GetBmpInstance(), nullptr),
                                    static_cast<SortOrder>(order), 1, 0);
    picture->AutoDelete(false);
    return picture;
}

// The rectangle and the text size are both given unscaled; the size follows the vertical scale.
// The caller owns the result, as with MakePicture.
AnimatedText* MakeText(CDialogScreen* screen, DWORD textId, const CRect& rect, int size, unsigned format, DWORD colour,
                       int order) {
    auto* info = new TextInfo(textId, Scaled(screen, rect), static_cast<int>(size * screen->GetScaleY()), format,
                              colour, 0xFFFFFFFF, false, 0.0f);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    text->SetSortOrder(static_cast<SortOrder>(order));
    return text;
}

// Any answer other than Yes counts as a refusal.
bool AskDefaults() {
    CErrorCommand box;
    return box.Show(32535, 24000, MessageBoxStyle_YesNo) == MessageBoxResult_Yes;
}

} // namespace optionsui

// --- PropertyTab ---------------------------------------------------------------------------

PropertyTab::PropertyTab(CDialogScreen* ownerScreen, CMachineSettings* settings, const CRect& rect)
    : TabShell(ownerScreen, rect), m_MachineSettings(settings) {}

bool PropertyTab::ActivateTab() { return TabShell::ActivateTab(); }
bool PropertyTab::DeactivateTab() { return TabShell::DeactivateTab(); }
// These hooks do nothing by default, so a tab overrides only the ones it needs and the page can
// call them on any tab.
void PropertyTab::ApplySettings() {}
void PropertyTab::AfterApply() {}
// Overrides call this after restoring their own values, so the flag is set only once the defaults
// are really in place.
void PropertyTab::RestoreDefaults() { m_DefaultsFlag = true; }
void PropertyTab::RevertSettings() {}

// --- OptionShell ---------------------------------------------------------------------------

OptionShell::OptionShell(bool frontEnd)
    : CFwdBkScreen(GetRootShell(), OptionsBackground, OptionsTitle, CRect(0, 0, 1024, 768), frontEnd, frontEnd),
      m_FrontEnd(frontEnd) {
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    m_MachineSettings = kernel ? kernel->MachineSettings() : nullptr;
    // A copy by value, taken before any tab can edit the settings. OnCancel falls back on it when
    // the registry has nothing to load.
    if (m_MachineSettings)
        m_FoundMachine = *m_MachineSettings;
    m_FoundMetric = InMetric();
    m_FoundGrid = m_MachineSettings ? m_MachineSettings->ShowGrid() : GridShow_Auto;
}

OptionShell::~OptionShell() {
    // Emptied first, because the container refers to m_Panel and must not hold it once it is
    // deleted.
    m_Container.Clear();
    delete m_Panel;
    for (ShowAnimate* frame : m_Frames)
        delete frame;
    delete m_RoundTitle;
}

void OptionShell::Enter() {
    if (!m_FrontEnd) {
        SendRootMessage(GM_FADEOUT, OptionsFadeMs);
        // Each row gives picture id, x, y and sort order. The title goes at 39, above all three
        // frames.
        const int frames[3][4] = {{1022, 0, 0, 37}, {1023, 0, 639, 37}, {1025, 0, 0, 38}};
        for (int i = 0; i < 3; ++i) {
            m_Frames[i] = optionsui::MakePicture(this, static_cast<DWORD>(frames[i][0]), frames[i][1], frames[i][2],
                                                 frames[i][3]);
            ShowAnimation(m_Frames[i]);
        }
        // The page's title on the top frame, where the front end's page shows it.
        m_RoundTitle = optionsui::MakeText(this, OptionsTitle, CRect(400, 5, 1004, 43), 26, 0x26, 0, 39);
        ShowAnimation(m_RoundTitle);
    }
    m_Panel = optionsui::MakePicture(this, 2038, 0, 0, 35);
    ShowAnimation(m_Panel);
    m_Container.AddAnimation(m_Panel);

    m_DefaultsButton = CreateTextButton(this, 1, GetBmpInstance(), 29481, OptionsCmd_Defaults, 794, 666, GetScaleX(),
                                        GetScaleY());
    if (m_DefaultsButton)
        m_DefaultsButton->SetSortOrder(static_cast<SortOrder>(OptionsControlDepth));
    BuildTabs();
    if (m_DefaultsButton) {
        if (m_FrontEnd)
            m_DefaultsButton->SetHelpTextId(20089);
        AddControl(m_DefaultsButton);
    }
    if (!m_FrontEnd) {
        // Only the dialog form has these two buttons, with Escape bound to Cancel. Front end
        // players leave through the page buttons made in AddForwardButton and AddBackButton.
        m_AcceptButton = CreateTextButton(this, 0, GetBmpInstance(), OptionsCmd_Accept, OptionsCmd_Accept, 550, 666,
                                          GetScaleX(), GetScaleY());
        m_CancelButton = CreateTextButton(this, 0, GetBmpInstance(), OptionsCmd_Cancel, OptionsCmd_Cancel, 668, 666,
                                          GetScaleX(), GetScaleY(), VK_ESCAPE);
        for (CHighlightBtnShell* button : {m_AcceptButton, m_CancelButton})
            if (button) {
                button->SetSortOrder(static_cast<SortOrder>(OptionsControlDepth));
                AddControl(button);
            }
    }
    PlayAnimations();
    if (m_FrontEnd) {
        CFwdBkScreen::Enter();
    } else {
        InitDialog(0xFFFF, true);
        // The dialog's own help line, under the tab area.
        if (m_HelpLine) {
            // The line leaves the animation list before it is deleted, so that nothing goes on
            // drawing a freed object.
            RemoveAnimation(m_HelpLine);
            delete m_HelpLine;
        }
        auto* info = new TextInfo("", optionsui::Scaled(this, CRect(324, 568, 789, 768)),
                                  static_cast<int>(12 * GetScaleY()), 0x25, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
        info->SetFont(12, "QVX Sans", false, true, -1);
        m_HelpLine = new AnimatedText(info);
        m_HelpLine->AutoDelete(false);
        m_HelpLine->SetSortOrder(static_cast<SortOrder>(OptionsControlDepth));
        ShowAnimation(m_HelpLine);
    }
    // BuildTabs only marks the first tab as current. It has to be activated here, because
    // SelectTab returns early for an index that is already current.
    if (m_CurrentTab)
        m_CurrentTab->ActivateTab();
    // The point is set while the tab buttons are still outside the container; they join it
    // afterwards.
    m_Container.SetPoint(CPoint(ScaleX(1), ScaleY(1)));
    for (CRadioButtonShell* button : m_TabButtons)
        if (button)
            m_Container.AddAnimation(button);
}

int OptionShell::Exit() { return CFwdBkScreen::Exit(); }

void OptionShell::BuildTabs() {
    // Every tab receives the whole page as its area and places its own controls using the scale
    // factors.
    const CRect rect = optionsui::Scaled(this, CRect(0, 0, 1024, 768));
    const float sx = GetScaleX(), sy = GetScaleY();
    if (!m_Tabs[0])
        m_Tabs[0] = new VideoOptions(this, m_MachineSettings, rect, sx, sy);
    if (!m_Tabs[1])
        m_Tabs[1] = new CourseOptions(this, m_MachineSettings, rect, sx, sy);
    if (!m_Tabs[2])
        m_Tabs[2] = new GameOptions(this, m_MachineSettings, rect, sx, sy);
    if (!m_Tabs[3])
        m_Tabs[3] = new SoundOptions(this, m_MachineSettings, rect, sx, sy);
    // As children, the tabs are handled along with the page whether shown or not, which is why a
    // tab checks IsActive before acting on a command.
    for (PropertyTab* tab : m_Tabs)
        InsertChild(tab);
    // Index, tab pointer and the pressed button in OptionsTabButtons have to name the same tab.
    m_CurrentIndex = OptionsTab_Course;
    m_CurrentTab = m_Tabs[1];

    for (const OptionsTabButtonRow& row : OptionsTabButtons) {
        // Position and size are already scaled here, so the button itself is created with factors
        // of 1.0. All four share m_TabGroup, which makes them one radio group.
        auto* info = new ButtonInfo(GetBmpInstance(), row.Command, CPoint(ScaleX(row.X), ScaleY(row.Y)),
                                    CRect(0, 0, ScaleX(row.Width), ScaleY(row.Height)), row.Up, row.Down, 0, row.State);
        auto* button = new CRadioButtonShell(this, info, &m_TabGroup, nullptr, 1.0f, 1.0f, 0);
        button->SetSortOrder(static_cast<SortOrder>(OptionsControlDepth));
        if (m_FrontEnd)
            button->SetHelpTextId(row.Help);
        AddControl(button);
        m_TabButtons[row.Slot] = button;
    }
}

// Switches tabs by closing the old one before opening the new one. An unknown index leaves
// m_CurrentTab as it was, and that tab is simply activated again.
void OptionShell::SelectTab(int index) {
    if (index == m_CurrentIndex)
        return;
    m_CurrentIndex = index;
    PropertyTab* leaving = m_CurrentTab;
    // Video and sound are applied as soon as the player leaves them. Course and game wait for
    // OnBack, so going from sound to game applies sound, while going from game to sound applies
    // nothing yet.
    if (leaving && leaving != m_Tabs[1] && leaving != m_Tabs[2])
        leaving->ApplySettings();
    if (leaving)
        leaving->DeactivateTab();
    const int slot = OptionsSlotOf(index);
    if (slot >= 0 && m_Tabs[slot])
        m_CurrentTab = m_Tabs[slot];
    if (m_CurrentTab)
        m_CurrentTab->ActivateTab();
}

unsigned OptionShell::Process() {
    switch (GetState()) {
    case OptionsCmd_VideoTab:
        SelectTab(OptionsTab_Video);
        break;
    case OptionsCmd_CourseTab:
        SelectTab(OptionsTab_Course);
        break;
    case OptionsCmd_GameTab:
        SelectTab(OptionsTab_Game);
        break;
    case OptionsCmd_SoundTab:
        SelectTab(OptionsTab_Sound);
        break;
    case OptionsCmd_Defaults:
        // Defaults affect only the tab on view.
        if (m_CurrentTab && m_CurrentTab->IsActive())
            m_CurrentTab->RestoreDefaults();
        break;
    case OptionsCmd_Accept:
        OnAccept();
        break;
    case OptionsCmd_Cancel:
        OnCancel();
        break;
    default:
        break;
    }
    return CFwdBkScreen::Process();
}

// A hole that finishes during the dialog closes it as a cancel, unless it is already ending. The
// message is passed on in either case.
bool OptionShell::OnMessage(MessageInput* input) {
    if (input && input->Code == GM_HOLEFINISHED && !m_Ended)
        OnCancel();
    return CDialogScreen::OnMessage(input);
}

// Saves everything. The tabs must hand over their values before the machine settings are applied,
// and AfterApply runs only once that is done.
bool OptionShell::OnBack() {
    if (m_CurrentTab)
        m_CurrentTab->ApplySettings();
    // Course and game were not applied when the player left them, so they are now. The one on view
    // is skipped because it was applied just above.
    for (PropertyTab* tab : {m_Tabs[1], m_Tabs[2]})
        if (tab && tab != m_CurrentTab)
            tab->ApplySettings();
    if (m_MachineSettings)
        m_MachineSettings->ApplySettings();
    if (m_CurrentTab)
        m_CurrentTab->AfterApply();
    // During a round the renderer and the views are already running, so they are told to pick up
    // the new settings.
    if (!optionsui::InFrontEnd()) {
        if (CourseRender* renderer = GetCourseRender())
            renderer->SettingsChanged();
        SendRootMessage(GM_OVERHEADVIEWCHANGED, 0);
        SendRootMessage(GM_CAMERAMODECHANGED, 0);
        SendRootMessage(GM_RISKMETERSETTING, 0);
    }
    // A failed save is told and logged; the settings stay in effect for this run.
    const bool machineSaved = !m_MachineSettings || m_MachineSettings->SaveToRegistry();
    // The render settings are saved even if the machine settings failed, as neither result stops
    // the other attempt. A missing settings object counts as saved.
    CRenderSettings* render = optionsui::Render();
    const bool renderSaved = !render || render->SaveToRegistry();
    m_SaveFailed = !machineSaved || !renderSaved;
    if (m_SaveFailed) {
        TypedDebugStrings::GetInstance()->Log(0, "Options: saving the %s settings failed\n",
                                              !machineSaved ? "machine" : "render");
        CErrorCommand box;
        box.Show(Text_OptionsSaveFailed, 24000, MessageBoxStyle_OK);
    }
    if (!optionsui::InFrontEnd())
        SendRootMessage(GM_FADEIN, OptionsFadeMs);
    return true;
}

bool OptionShell::OnAccept() {
    if (m_Ended)
        return true;
    // Set before saving, so that a GM_HOLEFINISHED arriving meanwhile cannot start OnCancel and
    // reload the old settings.
    m_Ended = true;
    OnBack();
    return CDialogScreen::OnAccept();
}

// Drops the edits. Tabs write many changes straight into the machine settings, so these have to be
// loaded again from the registry.
bool OptionShell::OnCancel() {
    if (m_Ended)
        return true;
    m_Ended = true;
    if (!m_FrontEnd)
        SendRootMessage(GM_FADEIN, OptionsFadeMs);
    if (m_MachineSettings && !m_MachineSettings->LoadFromRegistry())
        *m_MachineSettings = m_FoundMachine; // nothing saved to go back to: what the screen found
    // The metric flag and the grid's show state live outside the machine settings' record.
    SetMetric(m_FoundMetric);
    // Follows the reload, so the grid takes its state from the restored settings.
    ColoredGrid::SetShowState(m_MachineSettings ? m_MachineSettings->ShowGrid() : m_FoundGrid);
    // SelectTab may already have applied video and sound changes, so those two tabs have to undo
    // them. Course and game have no such step, as they are applied only in OnBack.
    if (m_Tabs[0])
        m_Tabs[0]->RevertSettings();
    if (m_Tabs[3])
        m_Tabs[3]->RevertSettings();
    if (m_FrontEnd)
        return CFwdBkScreen::OnCancel();
    // Names the base class on purpose: this class's own OnBack would save the settings that were
    // just dropped.
    return CFwdBkScreen::OnBack();
}

// The dialog form has its own Accept and Cancel, so page buttons are made only in the front end.
void OptionShell::AddForwardButton(int) {
    if (!m_FrontEnd)
        return;
    if (CHighlightBtnShell* button = CreatePageButton(6, 0, 2, 0))
        button->SetButtonState(ButtonState_Down);
}

void OptionShell::AddBackButton(int) {
    if (m_FrontEnd)
        m_BackButton = CreatePageButton(7, 0, 3, 1);
}

// The page animations belong to the front end form, so the dialog form skips them.
void OptionShell::UpdatePageAnimations() {
    if (m_FrontEnd)
        CFwdBkScreen::UpdatePageAnimations();
}
