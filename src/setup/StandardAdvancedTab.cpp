/*
 * Runs a tab with three check boxes whose state mirrors flags in the game settings. Enter builds
 * the boxes, ActivateTab shows them and sets them again from the settings, and a click comes back
 * as a state that Process copies into the settings at once, so nothing waits for the page to be
 * accepted. The settings pointer may be null: the boxes then read as off and clicks are not
 * stored.
 */
#include "setup/StandardAdvancedTab.h"

#include "interfaces/Animate.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TextInfo.h"
#include "setup/SetupDrawables.h"
#include "shell/DialogScreen.h"
#include "shell/controls/RadioButtonShell.h"

namespace {

constexpr int AdvancedDepth = 35;
constexpr int AdvancedBoxDepth = 36;

ButtonState BoxState(bool on) { return on ? ButtonState_Down : ButtonState_Up; }

} // namespace

CStandardAdvancedTab::CStandardAdvancedTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect)
    : CAdvancedTab(page, rect), m_Settings(settings) {}

CStandardAdvancedTab::~CStandardAdvancedTab() {
    // The group is emptied before its members are deleted. A box the page has taken is left alone,
    // as it goes with the page.
    m_Group.Clear();
    for (CheckBoxShell* box : {m_Handicap, m_Audio, m_Ambience})
        if (box && !box->IsControlEntered())
            delete box;
    delete m_Panel;
}

// The command is used both as the label's text id and as the state Process receives, so the two
// cannot be changed apart.
CheckBoxShell* CStandardAdvancedTab::MakeBox(int command, int top, bool on, int help) {
    const CRect rect = setupui::Scaled(m_Page, CRect(534, top, 764, top + 22));
    auto* label = new TextInfo(static_cast<DWORD>(command), rect, 12, 38, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f);
    auto* box = new CheckBoxShell(m_Page, static_cast<WORD>(command), rect, BoxState(on), nullptr, label, 2056, 2055,
                                  1.0f, 1.0f);
    box->SetHelpTextId(help);
    box->SetSortOrder(static_cast<SortOrder>(AdvancedBoxDepth));
    box->SetCommandTarget(this);
    return box;
}

void CStandardAdvancedTab::Enter() {
    TabShell::Enter();
    m_Panel = setupui::MakePicture(m_Page, 1477, 261, 65, AdvancedDepth);
    const bool handicap = m_Settings && m_Settings->UseHandicap();
    const bool audio = m_Settings && m_Settings->TournamentAudio();
    const bool ambience = m_Settings && m_Settings->TournamentAmbience();
    m_Handicap = MakeBox(AdvancedCmd_Handicap, 300, handicap, 20018);
    m_Audio = MakeBox(AdvancedCmd_Audio, 350, audio, 20062);
    m_Ambience = MakeBox(AdvancedCmd_Ambience, 400, ambience, 20063);
    PlaceGroup();
    m_Group.AddAnimation(m_Handicap);
    m_Group.AddAnimation(m_Panel);
    m_Group.AddAnimation(m_Audio);
    m_Group.AddAnimation(m_Ambience);
}

bool CStandardAdvancedTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    ShowDrawable(m_Panel);
    for (CheckBoxShell* box : {m_Handicap, m_Audio, m_Ambience}) {
        AddControl(box);
        ShowControl(box);
    }
    const bool remote = m_Settings && m_Settings->IsRemoteGame();
    // Enabling comes first so that a box disabled on an earlier activation recovers. A golfer with
    // a handicap below 0 then gets it disabled and up, except in a remote game, where it stays
    // usable.
    m_Handicap->EnableInState(BoxState(m_Settings && m_Settings->UseHandicap()));
    PlayerCommand golfer;
    CPlayer* player = golfer.GetPlayer();
    if (player && player->GetHandicap() < 0 && !remote)
        m_Handicap->DisableInState(ButtonState_Up);
    // Read again because the flags may have changed since Enter made the boxes.
    m_Audio->EnableInState(BoxState(m_Settings && m_Settings->TournamentAudio()));
    m_Ambience->EnableInState(BoxState(m_Settings && m_Settings->TournamentAmbience()));
    SlideIn();
    return true;
}

void CStandardAdvancedTab::HidePage() {
    // An active tab is left as it is, so a late hide cannot blank it.
    if (IsActive())
        return;
    HideDrawable(m_Panel);
    for (CheckBoxShell* box : {m_Handicap, m_Audio, m_Ambience})
        HideControl(box);
}

void CStandardAdvancedTab::ShowExtraOptions(bool show) {
    // Hiding a box does not touch its flag: the setting keeps its last value.
    for (CheckBoxShell* box : {m_Audio, m_Ambience}) {
        if (show) {
            AddControl(box);
            ShowControl(box);
        } else {
            HideControl(box);
        }
    }
}

unsigned CStandardAdvancedTab::Process() {
    // Without settings the switch is skipped, but the base class still does its processing.
    if (m_Settings) {
        switch (GetState()) {
        case AdvancedCmd_Handicap:
            m_Settings->UseHandicap(m_Handicap->IsSelected());
            break;
        case AdvancedCmd_Audio:
            m_Settings->TournamentAudio(m_Audio->IsSelected());
            break;
        case AdvancedCmd_Ambience:
            m_Settings->TournamentAmbience(m_Ambience->IsSelected());
            break;
        default:
            break;
        }
    }
    return CGolfShell::Process();
}
