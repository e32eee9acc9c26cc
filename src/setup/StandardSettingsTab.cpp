/*
 * Runs the main settings tab, with lists for tour, holes, mulligans and gimme distance, and a
 * plain tab that shows two texts. Enter fills the lists from the settings and moves the tour
 * groups out of the settings' player lists into m_TourGroups; ApplySettings or, failing that, the
 * destructor through RestorePlayers puts them back. List changes arrive in Process as states and
 * go into the settings at once, except the chosen tour group, which moves only in ApplySettings.
 * MapListValue translates between lines and settings, and EnableList switches a list off and later
 * brings its line back.
 */
#include "setup/StandardSettingsTab.h"

#include <cstring>
#include <string>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "setup/GameSetupShell.h"
#include "setup/SetupDrawables.h"
#include "shell/DialogScreen.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"

namespace {

constexpr int SettingsDepth = 35;
constexpr int SettingsSlideMs = 500;
const CPoint SettingsPoint(261, 65);
constexpr DWORD Text_NoTour = 30061;
constexpr DWORD Text_Unlimited = 30062;
constexpr DWORD Text_NoGimme = 30063;
// The position is the line number: MapListValue searches this table, and HoleRangeOfLine has a
// case for each position. Reorder both together.
constexpr DWORD HolesLineTexts[] = {29180, 29178, 29179, 29182, 29183};
constexpr int MulliganValues[] = {0, 1, 2, 4, 9, 18, 255};
// Indexed by line, with 0 for the no-gimme line. Enter builds the other lines with its own loop
// from 6 to 18, which must yield the same distances in the same order.
constexpr int GimmeDistances[] = {0, 6, 9, 12, 15, 18};

// The name a tour group's line shows.
std::string TourLineName(const char* name) {
    if (std::strcmp(name, "ZOR Tour") == 0)
        return "ZOR TOUR\xC2\xAE";
    if (std::strcmp(name, "Quorvane Tour") == 0)
        return "Quorvane\xE2\x84\xA2 Tour";
    return name;
}

bool IsGroupEntry(const PlayerReference* entry) {
    return entry && entry->GetPlayer() && entry->GetPlayer()->IsAIGroup();
}

} // namespace

// The static array is shared by all tabs of this class and outlives them, so a remembered line
// survives a rebuilt tab. 0 means there is nothing to restore. The reference lets EnableList write
// into the array.
int& CStandardSettingsTab::RememberedSelection(ListId list) {
    static int remembered[List_Count] = {};
    return remembered[list];
}

bool CStandardSettingsTab::OffersTourChoice(int row, bool remoteGame) {
    if (remoteGame)
        return false;
    switch (row) {
    case 1: case 2: case 3: case 4: case 6: case 7: case 8: case 12:
        return false;
    default:
        return true;
    }
}

bool CStandardSettingsTab::HoleRangeOfLine(int line, int& first, int& last) {
    switch (line) {
    case 0: first = 1; last = 18; return true;
    case 1: first = 1; last = 9; return true;
    case 2: first = 10; last = 18; return true;
    case 3: first = last = random(32767) % 18 + 1; return true;
    // The start is drawn from 1 to 16 so that three holes fit: a remainder of 15 gives 16 to 18.
    case 4: first = random(32767) % 16 + 1; last = first + 2; return true;
    default: return false;
    }
}

CStandardSettingsTab::CStandardSettingsTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect)
    : TabShell(page, rect), m_Page(page), m_Settings(settings) {
    if (m_Settings)
        m_Settings->TournamentRound(0);
}

CStandardSettingsTab::~CStandardSettingsTab() {
    // The groups go back while the tab still holds them. After ApplySettings the list is empty, so
    // this adds nothing a second time.
    RestorePlayers();
    m_Group.Clear();
    for (ComboBoxShell*& list : m_Lists) {
        // A list the page took is the page's child and goes with it.
        if (list && !list->IsControlEntered())
            delete list;
        list = nullptr;
    }
    for (AnimatedText*& label : m_Labels) {
        delete label;
        label = nullptr;
    }
    delete m_Panel;
    delete m_DescriptionBox;
    delete m_Heading;
    delete m_Description;
}

void CStandardSettingsTab::Enter() {
    TabShell::Enter();
    m_Panel = setupui::MakePicture(m_Page, 1477, 261, 65, SettingsDepth);
    m_DescriptionBox = setupui::MakePicture(m_Page, 1489, 298, 393, SettingsDepth);
    m_Heading = setupui::MakeText(m_Page, 30060, nullptr, CRect(315, 440, 507, 452), 12, 36, 0xFFFFFF, SettingsDepth);
    m_Description = setupui::MakeText(m_Page, 0, "", CRect(315, 460, 949, 606), 12, 16, 0xFFFFFF, SettingsDepth);
    // List i takes the command, label text and help id that lie i after the first, so these ids
    // must follow the order of ListId. Rows are 50 units apart: list 2 starts at 182 + 100 = 282.
    for (int i = 0; i < List_Count; ++i) {
        m_Labels[i] = setupui::MakeText(m_Page, SettingsCmd_Tour + i, nullptr,
                                        CRect(428, 192 + 50 * i, 525, 204 + 50 * i), 12, 38, 0xFFFFFF, SettingsDepth);
        m_Lists[i] = CreateComboBox(m_Page, 3, 3, SettingsCmd_Tour + i, 533, 182 + 50 * i, 1.0f, 1.0f, false, true);
        if (m_Lists[i]) {
            m_Lists[i]->SetHelpTextId(20013 + i);
            m_Lists[i]->SetCommandTarget(this);
        }
    }

    if (m_Settings) {
        // These are the settings' own lists. The groups taken out of them below have to be
        // returned by ApplySettings or RestorePlayers, or the settings would lose them.
        m_SelectedPlayers = m_Settings->GetSelectedPlayers();
        m_AvailablePlayers = m_Settings->GetAvailablePlayers();
        PlayerReference::SortByName(m_AvailablePlayers);
    }

    // Tour list: "no tour", then the group among the selected golfers, then every group of the
    // available golfers but the team tour's; line n + 1 is TourGroups entry n.
    if (ComboBoxShell* tour = m_Lists[List_Tour]) {
        tour->AnimatedList::AddString(Text_NoTour);
        tour->SetSelection(0, true);
        if (m_SelectedPlayers) {
            for (auto it = m_SelectedPlayers->begin(); it != m_SelectedPlayers->end(); ++it) {
                if (!IsGroupEntry(*it))
                    continue;
                // Remembered so that RestorePlayers can tell which group came from the selected
                // golfers.
                m_ChosenGroup = *it;
                m_TourGroups.push_back(*it);
                m_SelectedPlayers->erase(it);
                tour->AnimatedList::AddString(TourLineName(m_ChosenGroup->GetPlayer()->GetName()).c_str());
                tour->SetSelection(1, true);
                break;
            }
        }
        if (m_AvailablePlayers) {
            for (auto it = m_AvailablePlayers->begin(); it != m_AvailablePlayers->end();) {
                if (IsGroupEntry(*it) && std::strcmp((*it)->GetPlayer()->GetName(), "TeamTour") != 0) {
                    // The entry and its line are added together; one without the other would shift
                    // the numbering that ApplySettings depends on.
                    m_TourGroups.push_back(*it);
                    tour->AnimatedList::AddString(TourLineName((*it)->GetPlayer()->GetName()).c_str());
                    // erase returns the next entry, so the iterator is advanced only when nothing
                    // was removed.
                    it = m_AvailablePlayers->erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Makes Process set the tournament flag and the side games button for the line just
        // selected.
        AddState(SettingsCmd_Tour);
    }

    if (ComboBoxShell* holes = m_Lists[List_Holes]) {
        for (DWORD text : HolesLineTexts)
            holes->AnimatedList::AddString(text);
        // MapListValue also resets the holes in the settings to 1 to 18 when they match none of
        // the lines.
        holes->SetSelection(MapListValue(List_Holes, false), true);
        AddState(SettingsCmd_Holes);
    }

    if (ComboBoxShell* mulligans = m_Lists[List_Mulligans]) {
        for (int i = 0; i < static_cast<int>(std::size(MulliganValues)); ++i) {
            if (MulliganValues[i] == 255)
                mulligans->AnimatedList::AddString(Text_Unlimited);
            else
                mulligans->AnimatedList::AddString(std::to_string(MulliganValues[i]).c_str());
            mulligans->SetItemValue(i, MulliganValues[i]);
        }
        mulligans->SetSelection(m_Settings ? mulligans->FindItemValue(m_Settings->MulligansAllowed()) : -1, true);
    }

    if (ComboBoxShell* gimme = m_Lists[List_Gimme]) {
        gimme->AnimatedList::AddString(Text_NoGimme);
        for (int distance = 6; distance <= 18; distance += 3) {
            std::string text;
            PrintDistance(text, static_cast<float>(distance), false);
            gimme->AnimatedList::AddString(text.c_str());
        }
        gimme->SetSelection(MapListValue(List_Gimme, false), true);
    }

    m_Group.SetPoint(setupui::Scaled(m_Page, SettingsPoint.x, SettingsPoint.y));
    m_Group.AddAnimation(m_Panel);
    m_Group.AddAnimation(m_Heading);
    m_Group.AddAnimation(m_Description);
    for (int i = 0; i < List_Count; ++i) {
        m_Group.AddAnimation(m_Labels[i]);
        if (m_Lists[i])
            m_Group.AddAnimation(m_Lists[i]);
    }
    m_Group.AddAnimation(m_DescriptionBox);
}

bool CStandardSettingsTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    m_Page->PauseAnimations();
    ShowDrawable(m_Panel);
    ShowDrawable(m_DescriptionBox);
    ShowDrawable(m_Heading);
    ShowDrawable(m_Description);
    for (int i = 0; i < List_Count; ++i) {
        if (m_Lists[i]) {
            AddControl(m_Lists[i]);
            ShowControl(m_Lists[i]);
        }
        ShowDrawable(m_Labels[i]);
    }
    m_Page->PlayAnimations();
    setupui::SlideTabIn(m_Page, m_Group, SettingsPoint, SettingsSlideMs);
    return true;
}

bool CStandardSettingsTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    setupui::SlideTabOut(m_Page, m_Group, SettingsPoint, SettingsSlideMs, [this] { HidePage(); });
    return true;
}

void CStandardSettingsTab::HidePage() {
    // A tab shown again before its slide-out ended keeps its drawables.
    if (IsActive())
        return;
    m_Page->PauseAnimations();
    HideDrawable(m_Panel);
    HideDrawable(m_DescriptionBox);
    HideDrawable(m_Heading);
    HideDrawable(m_Description);
    for (int i = 0; i < List_Count; ++i) {
        HideDrawable(m_Labels[i]);
        if (m_Lists[i])
            HideControl(m_Lists[i]);
    }
    m_Page->PlayAnimations();
}

unsigned CStandardSettingsTab::Process() {
    switch (GetState()) {
    case SettingsCmd_Tour:
        if (m_Lists[List_Tour] && m_Settings) {
            const int line = m_Lists[List_Tour]->GetSelection(0);
            m_Settings->Tournament(line != 0);
            if (auto* page = dynamic_cast<GameSetupShell*>(m_Page))
                page->ShowSideGamesButton(line == 0);
        }
        break;
    case SettingsCmd_Holes:
        ApplyHoleChoice();
        break;
    case SettingsCmd_Mulligans:
        if (m_Lists[List_Mulligans] && m_Settings) {
            const int value = m_Lists[List_Mulligans]->GetSelectedValue();
            if (value >= 0)
                m_Settings->MulligansAllowed(value);
        }
        break;
    case SettingsCmd_Gimme:
        if (m_Settings)
            m_Settings->GimmieDistance(MapListValue(List_Gimme, true));
        break;
    default:
        break;
    }
    return CGolfShell::Process();
}

void CStandardSettingsTab::ApplyHoleChoice() {
    if (!m_Lists[List_Holes] || !m_Settings)
        return;
    int first = 0, last = 0;
    if (!HoleRangeOfLine(m_Lists[List_Holes]->GetSelection(0), first, last))
        return;
    m_Settings->FirstHoleNumber(first);
    m_Settings->LastHoleNumber(last);
    // The flags for four rounds and sudden death are cleared with the new range, so neither
    // carries over from earlier settings.
    m_Settings->FourRounds(false);
    m_Settings->InSuddenDeath(false);
}

// With toValue the selected line becomes a setting, without it the setting becomes a line; the
// holes list uses only the second direction. Where nothing matches, a default is returned and also
// written, so a call can change the settings or the list.
int CStandardSettingsTab::MapListValue(ListId list, bool toValue) {
    if (!m_Settings)
        return 0;
    if (list == List_Holes) {
        if (toValue)
            return 0;
        const DWORD text = m_Settings->GetHoleString();
        for (int line = 0; line < static_cast<int>(std::size(HolesLineTexts)); ++line)
            if (HolesLineTexts[line] == text)
                return line;
        m_Settings->FirstHoleNumber(1);
        m_Settings->LastHoleNumber(18);
        m_Settings->FourRounds(false);
        m_Settings->InSuddenDeath(false);
        return 0;
    }
    if (list == List_Gimme) {
        if (toValue) {
            const int line = m_Lists[List_Gimme] ? m_Lists[List_Gimme]->GetSelection(0) : -1;
            if (line >= 0 && line < static_cast<int>(std::size(GimmeDistances)))
                return GimmeDistances[line];
            if (m_Lists[List_Gimme])
                m_Lists[List_Gimme]->SetSelection(1, true);
            return 6;
        }
        const int distance = m_Settings->GimmieDistance();
        for (int line = 0; line < static_cast<int>(std::size(GimmeDistances)); ++line)
            if (GimmeDistances[line] == distance)
                return line;
        m_Settings->GimmieDistance(6);
        return 1;
    }
    return 0;
}

void CStandardSettingsTab::EnableList(ListId list, bool on) {
    ComboBoxShell* box = m_Lists[list];
    if (!box)
        return;
    int& remembered = RememberedSelection(list);
    if (on) {
        if (m_Labels[list])
            m_Labels[list]->Disable(false);
        box->Enable();
        // 0 is skipped so that a list that was not switched off before keeps the line Enter gave
        // it.
        if (remembered != 0)
            box->SetSelection(remembered, true);
    } else {
        if (!box->IsDisabled())
            remembered = box->GetSelection(0);
        if (m_Labels[list])
            m_Labels[list]->Disable(true);
        box->Disable();
        box->SetSelection(0, true);
    }
    // The settings follow the line shown; the holes list's line is shown, not applied.
    if (list == List_Tour)
        AddState(SettingsCmd_Tour);
    else if (list == List_Mulligans)
        AddState(SettingsCmd_Mulligans);
    else if (list == List_Gimme)
        AddState(SettingsCmd_Gimme);
}

void CStandardSettingsTab::EnableTourList(bool on) {
    // A remote game keeps the list off even if the caller asks for it.
    EnableList(List_Tour, on && !(m_Settings && m_Settings->IsRemoteGame()));
}
void CStandardSettingsTab::EnableHolesList(bool on) { EnableList(List_Holes, on); }
void CStandardSettingsTab::EnableMulligansList(bool on) { EnableList(List_Mulligans, on); }
void CStandardSettingsTab::EnableGimmeList(bool on) { EnableList(List_Gimme, on); }

void CStandardSettingsTab::SetDescription(DWORD textId) {
    if (m_Description)
        m_Description->SetText(textId);
}

void CStandardSettingsTab::ApplySettings() {
    if (!m_SelectedPlayers || !m_AvailablePlayers) {
        m_TourGroups.clear();
        return;
    }
    const int line = m_Lists[List_Tour] ? m_Lists[List_Tour]->GetSelection(0) : 0;
    for (int n = 0; n < static_cast<int>(m_TourGroups.size()); ++n)
        (line == n + 1 ? m_SelectedPlayers : m_AvailablePlayers)->push_back(m_TourGroups[n]);
    m_TourGroups.clear();
    m_ChosenGroup = nullptr;
}

void CStandardSettingsTab::RestorePlayers() {
    CSystemCommand system;
    // The lists belong to the settings, so they are touched only while the engine's current
    // settings are still the ones this tab was given.
    if (!m_SelectedPlayers || !m_AvailablePlayers || system.GetGameSettings() != m_Settings) {
        // Without the engine's settings (the program shutting down) the groups go with the tab.
        for (PlayerReference* group : m_TourGroups)
            delete group;
        m_TourGroups.clear();
        m_ChosenGroup = nullptr;
        return;
    }
    // Undoes Enter: the group first found among the selected golfers goes back there, whatever
    // line is chosen now.
    for (PlayerReference* group : m_TourGroups)
        (group == m_ChosenGroup ? m_SelectedPlayers : m_AvailablePlayers)->push_back(group);
    m_TourGroups.clear();
    m_ChosenGroup = nullptr;
}

CNoSettingsTab::CNoSettingsTab(CDialogScreen* page, CGameSettings* settings, const CRect& rect)
    : TabShell(page, rect), m_Page(page), m_Settings(settings) {}

CNoSettingsTab::~CNoSettingsTab() {
    delete m_Heading;
    delete m_Body;
}

void CNoSettingsTab::Enter() {
    TabShell::Enter();
    m_Heading = setupui::MakeText(m_Page, 30060, nullptr, CRect(368, 414, 700, 432), 12, 32, 0xFFFFFF, 35);
    m_Heading->GetTextInfo()->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    m_Heading->GetTextInfo()->SetFormat(37);
    m_Heading->GetTextInfo()->SetFont(12, "QVX Sans", false, true, -1);
    m_Body = setupui::MakeText(m_Page, 30081, nullptr, CRect(368, 435, 695, 536), 10, 32, 0xFFFFFF, 35);
    m_Body->GetTextInfo()->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    m_Body->GetTextInfo()->SetFormat(16);
    m_Body->GetTextInfo()->SetFont(12, "QVX Sans", false, true, -1);
}

bool CNoSettingsTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    m_Page->PauseAnimations();
    ShowDrawable(m_Heading);
    ShowDrawable(m_Body);
    m_Page->PlayAnimations();
    return true;
}

bool CNoSettingsTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    // Hidden at once: this tab has no slide, so there is no callback to wait for.
    HideDrawable(m_Heading);
    HideDrawable(m_Body);
    return true;
}
