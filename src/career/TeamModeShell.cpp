/*
 * Runs the team tour's hub page: five picture buttons, two of which open tabs inside the page
 * while the other three leave it through an exit code. Enter reloads the tour data, builds the
 * tabs, buttons and trophy pictures, and may start a click-through tour; Process then turns each
 * command state into an exit or a call to ShowTab. A tab counts as open through m_OpenTab, which
 * is cleared only when the closing transition reports done to OnTransitionDone. A member of the
 * golfer's team may also leave on entry, when a progress flag asks for that check. While
 * m_TourStep is not zero, mouse clicks drive the tour instead of the buttons.
 */
#include "career/TeamModeShell.h"

#include <filesystem>
#include <string>

#include "app/ScreenIds.h"
#include "career/TeamTabs.h"
#include "career/TeamTourNewbieShell.h"
#include "frontend/NewbieShell.h"
#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "shell/controls/HighlightBtnShell.h"

namespace teammode {

constexpr int Text_TeamHubTitle = 29016;
constexpr int Text_Hub = 32711;
constexpr int Text_Finances = 32712;
constexpr int Text_Ladder = 32714;
constexpr unsigned Text_TourCompleted = 31668;
constexpr unsigned Text_TeamFileBad = 31671;
constexpr unsigned Title_TeamHub = 24000;
constexpr int Cmd_Map = 5106;
constexpr int Cmd_Ladder = 5108;
constexpr int Cmd_Finance = 5110;
constexpr int Cmd_Lounge = 5112;
constexpr int Cmd_Face = 5114;

// Command is both the state Process switches on and, beside Down, a number handed to MakeButton
// again, so changing one means changing the switch too.
struct HubButton {
    int Command, X, Y, Width, Height, Down, Help, Sort;
};
constexpr HubButton HubButtons[5] = {
    {Cmd_Map, 363, 247, 180, 195, 5105, 20900, 32},   {Cmd_Ladder, 6, 180, 162, 146, 5107, 20901, 32},
    {Cmd_Finance, 0, 339, 287, 210, 5109, 20902, 32}, {Cmd_Lounge, 848, 234, 176, 258, 5111, 20903, 36},
    {Cmd_Face, 560, 251, 287, 321, 5113, 20904, 36},
};
// Entry 0 belongs to tour step 2, because Enter itself shows the opening texts 32642 and 32634 as
// step 1. Target is a point on the 1024x768 page.
constexpr TeamModeShell::TourStep TourSteps[5] = {
    {32643, 32635, {927, 354}}, {32644, 32636, {89, 253}}, {32645, 32637, {691, 402}},
    {32646, 32638, {87, 400}},  {32647, 32639, {448, 355}},
};
// Trophies and TrophyIds share one index, which also picks the picture 4171 + index: index 2 is
// picture 4173 at (852, 232) and stands for trophy 13. Reordering one table alone would show the
// wrong trophy.
constexpr POINT Trophies[6] = {{846, 356}, {846, 368}, {852, 232}, {853, 238}, {905, 232}, {849, 357}};
constexpr int TrophyIds[6] = {9, 10, 13, 14, 15, 16};
// A permutation of the indices 0 to 5. An index left out would be created in Enter but never put
// on the page.
constexpr int TrophyOrder[6] = {4, 5, 3, 0, 1, 2};

// A missing golfer reads as a flag that is not set, so callers that act on an unset flag must test
// the golfer themselves, as Enter does.
bool TipFlag(CareerPlayer* golfer, DWORD bit) {
    return golfer && golfer->m_ProgressFlags.GetFlag(bit);
}
void SetTipFlag(CareerPlayer* golfer, DWORD bit, bool on) {
    if (golfer)
        golfer->m_ProgressFlags.SetFlag(bit, on);
}

// The team tour file of the golfer: loaded into the command; a file that is there and does not
// read is told of and left alone (the engine then saves nothing over it).
void LoadTeamTour(TeamTourCommand& command, CareerPlayer* golfer, bool tell) {
    // Emptied before the golfer is tested, so that without a golfer the command holds nothing from
    // an earlier load.
    command.RemoveAll();
    if (!golfer)
        return;
    std::string path;
    golfer->GetCareerTeamTourFilePath(path);
    std::string native;
    std::error_code missing;
    // Existence is looked up before the load, because a load result of 0 alone cannot tell a
    // golfer who has no file yet from a file that does not read. The error_code overload keeps a
    // failed lookup from throwing.
    const bool present = platform::ToNativePath(path.c_str(), native) && std::filesystem::exists(native, missing);
    if (command.LoadFromFile(path.c_str()) == 0 && present && tell)
        CErrorCommand().Show(Text_TeamFileBad, Title_TeamHub, 0);
}

} // namespace teammode

using namespace teammode;

// Valid for steps 2 to 6, which map to entries 0 to 4; null for any other step is what tells
// AdvanceTour that the tour is over.
const TeamModeShell::TourStep* TeamModeShell::GetTourStep(int step) {
    return step >= 2 && step <= 6 ? &TourSteps[step - 2] : nullptr;
}

POINT TeamModeShell::TrophyPosition(int index) {
    return index >= 0 && index < 6 ? Trophies[index] : POINT{0, 0};
}

// Returns the index of the member who leaves, or -1 with text 0 when nobody does. A member whose
// home team is the opponent goes first; otherwise exactly three losses in a row cost a full team
// of four one member. The pick must be 0 to 2, giving index 1 to 3.
int TeamModeShell::DepartingMember(const std::vector<int>& homeTeams, int opponent, int losses, int pick,
                                   unsigned& text) {
    text = 0;
    int leaving = -1;
    // Starts at 1 so that position 0 can never leave. The last match wins: homes 5, 7, 9, 7
    // against opponent 7 give index 3.
    for (std::size_t j = 1; j < homeTeams.size(); ++j)
        if (homeTeams[j] == opponent)
            leaving = static_cast<int>(j);
    if (leaving > 0) {
        text = 31638;
        return leaving;
    }
    if (losses == 3 && homeTeams.size() == 4) {
        text = 31637;
        return 1 + pick;
    }
    return -1;
}

TeamModeShell::TeamModeShell(CShell* owner, int value)
    : CFwdBkScreen(owner, 5104, Text_TeamHubTitle, CRect(0, 0, 1024, 768), false, true), m_Value(static_cast<BYTE>(value)) {
    m_Golfer = PlayerCommand().GetCareerPlayer();
    LoadTeamTour(m_Command, m_Golfer, false);
    // The default way out; Process and OnBack overwrite it when the page leads elsewhere.
    SetExitCode(Screen_MainMenu);
    CSoundCommand().StartMusic(MusicState_TeamTour);
}

TeamModeShell::~TeamModeShell() {
    // Enter's tour may still be running when the page goes, so the glide and the cursor's clipping
    // are undone here as well as in EndTour.
    m_Glide.Release();
    ClipCursor(nullptr);
    DeleteTour();
    for (ShowAnimate*& trophy : m_Trophies) {
        if (trophy) {
            RemoveAnimation(trophy);
            delete trophy;
            trophy = nullptr;
        }
    }
    // The instance is cleared only if it is still this page's golfer, so that one set by someone
    // else in the meantime stays.
    if (m_Golfer && CareerCommand::GetCareerPlayerInstance() == m_Golfer)
        CareerCommand::SetCareerPlayerInstance(nullptr);
}

void TeamModeShell::Enter() {
    CFwdBkScreen::Enter();
    CareerCommand::SetCareerPlayerInstance(m_Golfer);
    if (m_Golfer)
        m_Golfer->LoadProfileFromDisk(true);
    // Said once, on the page: the file is kept as it is on disk.
    TeamTourCommand probe(0);
    LoadTeamTour(probe, m_Golfer, true);
    LoadTeamTour(m_Command, m_Golfer, false);
    if (m_Title)
        m_Title->SetText(static_cast<DWORD>(Text_Hub));
    CreateTabsAndButtons();
    PlayAnimations();

    // The guide takes precedence: while it is active, neither the tour below starts nor are its
    // flags touched, so the golfer still gets the tour on a later visit.
    if (NewbieShell::IsGuideActive()) {
        AddChild(new NewbieShell(this));
    } else if (m_Golfer && !TipFlag(m_Golfer, 0x4)) {
        if (!TipFlag(m_Golfer, 0x20)) {
            SetTipFlag(m_Golfer, 0x20, true);
            AddChild(new TeamTourNewbieShell(this, 0));
        }
        // Flag 0x4 is set and saved before the first click, so the tour counts as seen even if the
        // player leaves in the middle of it. Flag 0x20 separately limits the extra child page to
        // one showing.
        SetTipFlag(m_Golfer, 0x4, true);
        PlayerReference::SavePlayer(m_Golfer);
        m_TourStep = 1;
        m_TourPicture = pagedraw::MakePicture(*this, 5152, 218, 495, 35);
        m_TourBody = pagedraw::MakeText(
            *this, pagedraw::MakeTextInfo(*this, 32634, nullptr, CRect(342, 572, 968, 672), 12, 16, RGB(255, 255, 255)),
            35);
        m_TourHeadline =
            pagedraw::MakeText(*this, pagedraw::MakeTextInfo(*this, 32642, nullptr, CRect(500, 524, 1000, 545), 12, 38, 0), 35);
        ShowAnimation(m_TourPicture);
        ShowAnimation(m_TourBody);
        ShowAnimation(m_TourHeadline);
    }

    for (int i = 0; i < 6; ++i)
        m_Trophies[i] = pagedraw::MakePicture(*this, static_cast<DWORD>(4171 + i), Trophies[i].x, Trophies[i].y, 35);
    // All are added hidden; ShowWonTrophies then reveals those the golfer has won.
    for (int i : TrophyOrder) {
        AddAnimation(m_Trophies[i]);
        m_Trophies[i]->Hide();
    }
    ShowWonTrophies(true);

    if (UsesTextureTransitions()) {
        // With a shared texture taken over, the fade runs first and the buttons' sequence waits in
        // the queue; otherwise the sequence starts at once.
        if (m_Value == 1 && TookSharedTexture()) {
            QueueTransition(PageTransition_ControlsInSequence, -1);
            StartTransition(PageTransition_FadeOut, -1);
        } else {
            StartTransition(PageTransition_ControlsInSequence, -1);
        }
    }

    // A command of its own, so the selections made here do not move those of m_Command, which the
    // ladder tab uses.
    TeamTourCommand state(0);
    LoadTeamTour(state, m_Golfer, false);
    state.SelectTeamWithCareerPlayer();
    state.SelectCurrentEvent();
    if (m_Golfer)
        state.SelectPlayer(m_Golfer->GetName());
    state.SelectRound(state.EventRoundReference(state.EventNumRounds()));
    if (state.IsModeCompleted()) {
        // With the mode completed the departure flag is not even read, so it stays set.
        CErrorCommand().Show(Text_TourCompleted, Title_TeamHub, 0);
    } else if (TakeDepartureCheck(m_Golfer)) {
        CheckTeamDeparture();
        // Saves the cleared flag; without this the same departure check would run again once the
        // golfer is loaded anew.
        PlayerReference::SavePlayer(m_Golfer);
    }
}

void TeamModeShell::CreateTabsAndButtons() {
    const CRect page(0, 0, 1024, 768);
    m_Ladder = new TeamLadderTab(this, page, &m_Command);
    m_Finance = new TeamFinanceTab(this, page);
    for (TabShell* tab : {static_cast<TabShell*>(m_Ladder), static_cast<TabShell*>(m_Finance)}) {
        AddChild(tab);
        tab->ActivateTab();
        tab->DeactivateTab();
    }
    for (int i = 0; i < 5; ++i) {
        const HubButton& b = HubButtons[i];
        CHighlightBtnShell* button = pagedraw::MakeButton(*this, b.Command, b.X, b.Y, b.Width, b.Height,
                                                         static_cast<DWORD>(b.Command), static_cast<DWORD>(b.Down), nullptr);
        button->SetSortOrder(static_cast<SortOrder>(b.Sort));
        // Only the first button, the map, has a second help text, used once flag 0x1 is set.
        button->SetHelpTextId(i == 0 && TipFlag(m_Golfer, 0x1) ? 20899 : b.Help);
        AddControl(button);
        m_Buttons[i] = button;
        m_Sequence[i] = button;
    }
    m_SequenceList = m_Sequence;
    m_SequenceCount = 5;
}

void TeamModeShell::ShowWonTrophies(bool show) {
    for (int i = 0; i < 6; ++i) {
        if (!m_Trophies[i])
            continue;
        if (show && m_Golfer && m_Golfer->WonTrophy(static_cast<TROPHIES>(TrophyIds[i])))
            m_Trophies[i]->Show();
        else
            m_Trophies[i]->Hide();
    }
}

// Reads and clears the flag in one go, so one setting of it leads to one check. The caller has to
// save the golfer.
bool TeamModeShell::TakeDepartureCheck(CareerPlayer* golfer) {
    if (!TipFlag(golfer, 0x40000))
        return false;
    SetTipFlag(golfer, 0x40000, false);
    return true;
}

// Gathers ids, home teams and names by position first, since each SelectPlayer moves the
// selection; DepartingMember's index then leads back to all three lists.
void TeamModeShell::CheckTeamDeparture() {
    TeamTourCommand team(0);
    team.SelectTeamWithCareerPlayer();
    team.SelectLastCompletedEvent();
    const int opponent = team.EventGetTeamOpponent();
    std::vector<int> homes;
    std::vector<int> ids;
    std::vector<std::string> names;
    const int count = team.TeamGetNumPlayers();
    for (int j = 0; j < count; ++j) {
        const int id = team.TeamGetPlayerId(j);
        ids.push_back(id);
        team.SelectPlayer(id);
        homes.push_back(team.PlayerGetHomeTeamId());
        const char* name = team.PlayerName();
        names.push_back(name ? name : "");
    }
    unsigned text = 0;
    const int leaving = DepartingMember(homes, opponent, team.GetNumConsecutiveLosses(), random(3), text);
    if (!text || leaving <= 0 || leaving >= count)
        return;
    const std::string& name = names[static_cast<std::size_t>(leaving)];
    std::string message;
    // Text 31638 takes the name three times and 31637 twice, so the argument count has to follow
    // the text chosen.
    if (text == 31638)
        FormatTextId(message, text, name, name, name);
    else
        FormatTextId(message, text, name, name);
    CErrorCommand().Show(message.c_str(), Title_TeamHub, 0);
    // The loop left the last member selected, so the leaving one is selected again before the
    // removal and the return to the home team.
    team.SelectPlayer(ids[static_cast<std::size_t>(leaving)]);
    team.TeamRemovePlayer();
    team.PlayerReturnToHomeTeam();
    team.SaveToFile();
}

unsigned TeamModeShell::Process() {
    // Step 1 has no target yet; the glide is first started by the click that leads to step 2.
    if (m_TourStep >= 2)
        m_Glide.Step();
    switch (GetState()) {
    case Cmd_Map:
        SetExitCode(Screen_TeamTourMap);
        AddState(29005);
        break;
    case Cmd_Ladder:
        if (m_Title)
            m_Title->SetText(static_cast<DWORD>(Text_Ladder));
        ShowTab(m_Ladder);
        break;
    case Cmd_Finance:
        if (m_Title)
            m_Title->SetText(static_cast<DWORD>(Text_Finances));
        ShowTab(m_Finance);
        break;
    case Cmd_Lounge:
        SetExitCode(Screen_Lounge);
        AddState(29005);
        break;
    case Cmd_Face:
        SetExitCode(Screen_TeamFace3);
        AddState(29005);
        break;
    default:
        break;
    }
    return CFwdBkScreen::Process();
}

// Opens a tab, or closes the open one when given null. Asking for the tab that is already open, or
// closing when none is, does nothing.
void TeamModeShell::ShowTab(TabShell* tab) {
    if (tab == m_OpenTab)
        return;
    if (!tab) {
        m_PendingTab = nullptr;
        if (m_Title)
            m_Title->SetText(static_cast<DWORD>(Text_Hub));
        StartTransition(PageTransition_ZoomOutFadeIn, -1);
        // When the transition is not running after the start, nobody would report its end, so the
        // closing work is done right here. Until then m_OpenTab keeps the closing tab.
        if (!IsTransitionBusy())
            OnTransitionDone(PageTransition_ZoomOutFadeIn);
        return;
    }
    if (m_OpenTab)
        m_OpenTab->DeactivateTab();
    HideSequenceControls();
    ShowWonTrophies(false);
    if (UsesTextureTransitions()) {
        PreparePageTexture();
        StartTransition(PageTransition_FadeOutZoomIn, -1);
    } else {
        StartTransition(PageTransition_None, -1);
    }
    tab->ActivateTab();
    m_OpenTab = tab;
}

void TeamModeShell::OnTransitionDone(int mode) {
    // Closing ends here: the tab is shut, m_OpenTab takes the pending value, null from ShowTab,
    // and the hub's buttons and trophies come back.
    if (mode == PageTransition_ZoomOutFadeIn && m_OpenTab) {
        m_OpenTab->DeactivateTab();
        m_OpenTab = m_PendingTab;
        ShowSequenceControls();
        ShowWonTrophies(true);
    }
    if (mode != PageTransition_ControlsInSequence && mode != PageTransition_FadeOutZoomIn)
        CFwdBkScreen::OnTransitionDone(mode);
    if (Animate* picture = GetTransitionPicture())
        RemoveAnimation(picture);
}

bool TeamModeShell::OnBack() {
    // With a tab open, back only returns to the hub and the page stays; a second back from the hub
    // itself leaves it.
    if (m_OpenTab) {
        ShowTab(nullptr);
        return true;
    }
    SetExitCode(NewbieShell::IsGuideActive() ? Screen_ZORTour : Screen_MainMenu);
    CSoundCommand().StartMusic(MusicState_Menu);
    return CFwdBkScreen::OnBack();
}

int TeamModeShell::Exit() {
    m_Glide.Release();
    return CFwdBkScreen::Exit();
}

// Left empty on purpose of the override: the page gets no forward button, since its picture
// buttons lead onward.
void TeamModeShell::AddForwardButton(int) {}

void TeamModeShell::AddBackButton(int) {
    m_Back = CreatePageButton(3, 0, 3, 1);
}

// During the tour only mouse moves reach the page; other messages are swallowed, so a click
// advances the tour and cannot press the button under the cursor.
bool TeamModeShell::OnMouse(MouseInput* input) {
    if (m_TourStep == 0 || input->Message == WM_MOUSEMOVE)
        return CFwdBkScreen::OnMouse(input);
    if (input->Message == WM_LBUTTONDOWN)
        AdvanceTour();
    return true;
}

// From step 1, five clicks show steps 2 to 6; the sixth reaches 7, for which GetTourStep gives
// null, and ends the tour.
void TeamModeShell::AdvanceTour() {
    if (m_TourStep <= 0)
        return;
    ++m_TourStep;
    const TourStep* next = GetTourStep(m_TourStep);
    if (!next) {
        EndTour();
        return;
    }
    if (m_TourHeadline)
        m_TourHeadline->SetText(static_cast<DWORD>(next->Headline));
    if (m_TourBody)
        m_TourBody->SetText(static_cast<DWORD>(next->Body));
    // The targets are points of the 1024x768 page: scaled as the page is, so that the cursor
    // lands on the part of the page it explains at any window size.
    m_Glide.Start(next->Target, GetScaleX(), GetScaleY());
}

void TeamModeShell::EndTour() {
    // Finishing the tour posts the map button's command, so Process leaves for the map just as if
    // that button had been pressed.
    AddState(Cmd_Map);
    m_TourStep = 0;
    m_Glide.Release();
    ClipCursor(nullptr);
    DeleteTour();
}

void TeamModeShell::DeleteTour() {
    for (Animate* drawable : {static_cast<Animate*>(m_TourPicture), static_cast<Animate*>(m_TourHeadline),
                              static_cast<Animate*>(m_TourBody)}) {
        if (drawable) {
            RemoveAnimation(drawable);
            delete drawable;
        }
    }
    // Cleared so that the destructor's call after EndTour finds nothing left to delete.
    m_TourPicture = nullptr;
    m_TourHeadline = nullptr;
    m_TourBody = nullptr;
}
