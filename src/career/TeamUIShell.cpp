/*
 * Shows and edits the career golfer's team tour through five views that take turns on one page.
 * Enter creates the controls once, loads the tour file and queues the events view; after that
 * Process answers a view button with ClearView and then the matching Show method. Controls a view
 * does not need wait in m_Detached instead of being rebuilt. Tour data is reached through
 * m_Command, which works on a currently selected event, team and player, so code here must select
 * before it asks, and select again after a helper has moved the selection.
 */
#include "career/TeamUIShell.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "career/CupLeaderBoardShell.h"
#include "career/TeamTourGameSetup.h"
#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Strings.h"
#include "results/boards/MatchLeaderBoardShell.h"
#include "shell/controls/ComboBoxShell.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/RadioButtonShell.h"

namespace teamui {

constexpr int PageOrder = 32;
constexpr DWORD White = 0xFFFFFF;
constexpr DWORD Black = 0x000000;
// The names, headings and forcing labels stand on the dark panel: white, to be read.
constexpr DWORD PanelWords = 0xFFFFFF;
// These three arrays are read with the same index, and each command number is also the text id of
// its button's caption. Entries 6 and 7, reset and simulate, are addressed by number in ClearView
// and ShowEvents, so reordering the arrays means changing those places too.
constexpr int ButtonCommands[8] = {31610, 31608, 31609, 31611, 31612, 31613, 31614, 31618};
constexpr int ButtonX[8] = {35, 35, 35, 35, 35, 35, 292, 292};
constexpr int ButtonY[8] = {150, 175, 200, 300, 225, 250, 400, 425};
// The order must match the case numbers in RoundLengthHoles, because the combo box's selected
// index is passed there directly.
constexpr unsigned RoundLengthItems[5] = {29180, 29178, 29179, 29182, 29183};
constexpr int HumanControl = 10;
constexpr int ComputerControl = 11;
constexpr unsigned Text_ReleaseLabel = 29226;
constexpr unsigned Text_NoTeam = 31615;
constexpr unsigned Text_ReleaseQuestion = 31616;
constexpr unsigned Text_InvalidEvent = 31471;
constexpr unsigned Text_EventCompleted = 24402;
constexpr unsigned Text_NoFunds = 31486;
constexpr unsigned Text_EntryFee = 31529;
constexpr unsigned Text_Title = 24000;
constexpr int Screen_PairingsId = 107;
constexpr int Screen_TeamMode1Id = 247;

// The attribute lets the compiler check the arguments against the format string. It stands on a
// separate declaration because GCC does not accept it in this position on a definition.
std::string Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Line(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // vsnprintf never writes past the buffer: a longer result is cut to 511 characters and its
    // terminator.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

} // namespace teamui


TeamUIShell::TeamUIShell(CShell* owner)
    : CFwdBkScreen(owner, 1511, 29068, CRect(0, 0, 1024, 768), true, true) {}

TeamUIShell::~TeamUIShell() {
    // Controls the last view took off the page are no children now: they go here; the others
    // go with the page's children.
    for (CAnimatedControlShell* control : m_Detached)
        delete control;
    // Unlike the controls, pictures and texts are deleted here whether or not they are showing at
    // the time.
    for (ShowAnimate*& picture : m_Pictures) {
        delete picture;
        picture = nullptr;
    }
    for (AnimatedText* text : m_RowNames)
        delete text;
    for (AnimatedText* text : m_Headings)
        delete text;
    delete m_ViewHeading;
}

AnimatedText* TeamUIShell::MakeText(const char* text, const CRect& rect, int size, unsigned format, DWORD colour) {
    return pagedraw::MakeText(*this, pagedraw::MakeTextInfo(*this, 0, text, rect, size, format, colour), teamui::PageOrder);
}

CheckBoxShell* TeamUIShell::MakeBox(int command, const CRect& rect) {
    // The label's rectangle starts at the box's own corner, so it is 0, 0, width, height. The box
    // itself is placed on the page in scaled coordinates.
    auto* label = pagedraw::MakeTextInfo(*this, 0, "", CRect(0, 0, rect.Width(), rect.Height()), 10, 0, teamui::Black);
    auto* box = new CheckBoxShell(this, static_cast<WORD>(command), CRect(ScaleX(rect.left), ScaleY(rect.top),
                                                                           ScaleX(rect.right), ScaleY(rect.bottom)),
                                  ButtonState_Up, nullptr, label, 1033, 1032, 1.0f, 1.0f);
    box->SetSortOrder(static_cast<SortOrder>(teamui::PageOrder));
    return box;
}

// Hands ownership back from m_Detached to the page. The erase matters: a control left in the set
// while also on the page would be deleted twice, once by the destructor's loop and once with the
// page's children.
void TeamUIShell::Attach(CAnimatedControlShell* control) {
    if (!control)
        return;
    m_Detached.erase(control);
    AddControl(control);
    ShowControl(control);
}

// A control already in the set is left alone, so ClearView can run on any view without knowing
// which controls that view used. One that was created but not yet entered is just recorded, with
// no removal.
void TeamUIShell::Detach(CAnimatedControlShell* control) {
    if (!control || m_Detached.count(control))
        return;
    if (control->IsControlEntered())
        RemoveControl(control, false);
    m_Detached.insert(control);
}

// Gives null when there is no current player or when that player is not a CareerPlayer, so callers
// test the result before using it.
CareerPlayer* TeamUIShell::CareerGolfer() {
    PlayerCommand players;
    return dynamic_cast<CareerPlayer*>(players.GetPlayer());
}

void TeamUIShell::Enter() {
    CFwdBkScreen::Enter();
    m_Pictures[0] = pagedraw::MakePicture(*this, 1477, 261, 65, teamui::PageOrder);
    m_Pictures[1] = pagedraw::MakePicture(*this, 1500, 0, -255, teamui::PageOrder);
    for (ShowAnimate* picture : m_Pictures)
        ShowAnimation(picture);

    // One list box serves the events, ladder, teams and funds views. Its tab stops line up the
    // columns, which is why those views build their lines with tab characters.
    auto* list = new ListBoxInfo("", CRect(ScaleX(285), ScaleY(150), ScaleX(750), ScaleY(396)), 12, 0x8000, teamui::White,
                                 0xFFFFFFFF, false);
    list->SetFont(12, pagedraw::PageFace, false, true, -1);
    for (unsigned stop : {30u, 200u, 100u})
        list->AddTabStop(stop);
    list->SetLineOffset(25);
    list->SetTextColorOff(teamui::White, 0xFFFFFFFF);
    list->SetTextColorOn(0x4696E6, 0xFFFFFFFF);
    list->MultiSelect(false);
    m_List = new CListBoxShell(this, list, Cmd_List, 1052, nullptr, 1.0f, 1.0f, 20, 1.0f);
    m_List->EnableSelection(true);
    m_List->SetSortOrder(static_cast<SortOrder>(teamui::PageOrder));
    AddControl(m_List);

    m_ViewHeading = MakeText("", CRect(285, 120, 750, 150), 20, 0x21, teamui::White);
    ShowAnimation(m_ViewHeading);

    for (int i = 0; i < 8; ++i)
        m_Buttons[i] = CreateTextButton(this, 1, GetBmpInstance(), static_cast<unsigned>(teamui::ButtonCommands[i]),
                                        teamui::ButtonCommands[i], teamui::ButtonX[i], teamui::ButtonY[i], 1.0f, 1.0f);
    // The combo box is filled only if it was created, and item 0, the full round, starts selected.
    // Later code repeats the null test and falls back to item 0.
    m_RoundLength = CreateComboBox(this, 2, 2, Cmd_RoundLength, 292, 500, 1.0f, 1.0f, false, false);
    if (m_RoundLength) {
        for (unsigned item : teamui::RoundLengthItems)
            m_RoundLength->AnimatedList::AddString(static_cast<DWORD>(item));
        m_RoundLength->SetSelection(0, false);
    }
    // The forcing boxes carry their English labels beside the box.
    auto forceBox = [&](int command, const char* text, int top) {
        // MakeBox is not used for these two because its label is empty and no wider than the box.
        // Here the label is 120 wide against a box of 50, leaving room for the words.
        auto* label = pagedraw::MakeTextInfo(*this, 0, text, CRect(0, 0, 120, 20), 10, 0, teamui::PanelWords);
        auto* box = new CheckBoxShell(this, static_cast<WORD>(command),
                                      CRect(ScaleX(292), ScaleY(top), ScaleX(342), ScaleY(top + 20)), ButtonState_Up,
                                      nullptr, label, 1033, 1032, 1.0f, 1.0f);
        box->SetSortOrder(static_cast<SortOrder>(teamui::PageOrder));
        return box;
    };
    m_ForceWinBox = forceBox(Cmd_ForceWin, "Force Win", 450);
    m_ForceLossBox = forceBox(Cmd_ForceLoss, "Force Loss", 475);
    for (CHighlightBtnShell* button : m_Buttons)
        if (button) {
            button->SetSortOrder(static_cast<SortOrder>(teamui::PageOrder));
            AddControl(button);
        }
    if (m_RoundLength) {
        m_RoundLength->SetSortOrder(static_cast<SortOrder>(teamui::PageOrder));
        AddControl(m_RoundLength);
    }
    AddControl(m_ForceWinBox);
    AddControl(m_ForceLossBox);

    // The team tour of the career golfer.
    m_Command.RemoveAll();
    // Without a career golfer the command stays empty after RemoveAll, and the views are then
    // built from that empty data.
    if (CareerPlayer* golfer = CareerGolfer()) {
        std::string path;
        golfer->GetCareerTeamTourFilePath(path);
        m_Command.LoadFromFile(path.c_str());
    }

    // All four rows are built here, at heights 175, 200, 225 and 250, but their controls are not
    // added to the page. They go straight into m_Detached, so the set owns them until ShowMyTeam
    // attaches them.
    for (int r = 0; r < Rows; ++r) {
        const int y = 175 + 25 * r;
        m_RowNames[r] = MakeText("", CRect(285, y, 750, y + 25), 12, 0x20, teamui::PanelWords);
        m_HumanBoxes[r] = MakeBox(Cmd_Human + r, CRect(550, y, 569, y + 25));
        m_ActiveBoxes[r] = MakeBox(Cmd_Active + r, CRect(650, y, 669, y + 25));
        m_ReleaseButtons[r] =
            CreateTextButton(this, 0, GetBmpInstance(), teamui::Text_ReleaseLabel, Cmd_Release + r, 725, y, 1.0f, 1.0f);
        if (m_ReleaseButtons[r])
            m_ReleaseButtons[r]->SetSortOrder(static_cast<SortOrder>(teamui::PageOrder));
        for (CAnimatedControlShell* control : std::initializer_list<CAnimatedControlShell*>{
                 m_HumanBoxes[r], m_ActiveBoxes[r], m_ReleaseButtons[r]})
            if (control)
                m_Detached.insert(control);
    }
    m_Headings[0] = MakeText("PLAYER NAMES", CRect(285, 150, 750, 175), 12, 0x20, teamui::PanelWords);
    m_Headings[1] = MakeText("HUMAN", CRect(550, 150, 650, 175), 12, 0x20, teamui::PanelWords);
    m_Headings[2] = MakeText("ACTIVE", CRect(650, 150, 750, 175), 12, 0x20, teamui::PanelWords);
    // Only queues the first view. Process draws it when it meets this state, and its ClearView
    // call also takes off the controls that were added above.
    AddState(Cmd_Events);
}

// Returns the page to its bare frame before another view is drawn. The first six buttons stay,
// since they are the way from one view to another. Setting the row players to -1 keeps a late row
// command from acting on a member who is no longer shown, and clearing m_EventsShown stops list
// clicks from changing the selected event.
void TeamUIShell::ClearView() {
    m_EventsShown = false;
    m_View = View_None;
    for (CAnimatedControlShell* control : std::initializer_list<CAnimatedControlShell*>{
             m_List, m_RoundLength, m_Buttons[6], m_Buttons[7], m_ForceWinBox, m_ForceLossBox})
        Detach(control);
    for (AnimatedText* text : m_Headings)
        RemoveAnimation(text);
    for (int r = 0; r < Rows; ++r) {
        RemoveAnimation(m_RowNames[r]);
        Detach(m_HumanBoxes[r]);
        Detach(m_ActiveBoxes[r]);
        Detach(m_ReleaseButtons[r]);
        m_RowPlayers[r] = -1;
    }
}

// Empties the list as well as attaching it, so lines of the previous view do not stay above the
// new ones.
void TeamUIShell::ShowList() {
    Attach(m_List);
    m_List->SetText("");
}

void TeamUIShell::AddLine(const std::string& line) { m_List->AnimatedList::AddString(line.c_str()); }

bool TeamUIShell::HasTeam() { return GetPlayerTeamId() >= 0; }

// Finding the team moves m_Command's team selection to it. A caller that needs another team, or
// works on an event, makes its own selection after this call, as LaunchTeamEvent does.
int TeamUIShell::GetPlayerTeamId() {
    // Team 0 is a team like any other: only a negative id means none.
    CareerPlayer* golfer = CareerGolfer();
    if (!golfer)
        return -1;
    m_Command.SelectTeamWithPlayer(golfer->GetName());
    return m_Command.GetTeamId() >= 0 ? m_Command.GetTeamId() : -1;
}

void TeamUIShell::ShowEvents() {
    ShowList();
    for (CAnimatedControlShell* control : std::initializer_list<CAnimatedControlShell*>{
             m_Buttons[6], m_Buttons[7], m_RoundLength, m_ForceWinBox, m_ForceLossBox})
        Attach(control);
    m_ViewHeading->SetText("EVENTS");
    m_EventsShown = true;
    m_View = View_Events;
    // Looked up before the loop, so the lookup runs once and leaves the golfer's team selected
    // while the events are walked.
    const bool team = HasTeam();
    const int events = m_Command.NumEvents();
    for (int i = 0; i < events; ++i) {
        m_Command.SelectEvent(i);
        const int opponent = m_Command.EventGetTeamOpponent();
        std::string line = teamui::Line("%d\t%s\t%d    %d", i + 1, m_Command.EventName(), m_Command.EventEntranceFee(), opponent);
        // At most one remark is added, and the order decides which: a completed event is not also
        // tested for eligibility, and a golfer without a team gets no eligibility remark.
        if (m_Command.IsEventCompleted())
            line += "\t Event Completed";
        else if (m_Command.IsEventInProgress())
            line += "\t Event In Progress";
        else if (team && !m_Command.TeamEligibleForUpperChallenge(opponent))
            line += "\t Not eligible to play this team";
        AddLine(line);
    }
    // Restores the highlight from m_SelectedEvent, since rebuilding the list has dropped it. Lines
    // are added in event order, one for each event, so a line's index is also its event's index.
    m_List->SetSelection(m_SelectedEvent, true);
}

void TeamUIShell::ShowLadderOrder() {
    ShowList();
    m_ViewHeading->SetText("LADDER ORDER");
    m_View = View_Ladder;
    const int teams = m_Command.NumTeamsInLadder();
    for (int p = 0; p < teams; ++p) {
        // Positions count from 0 in the command but from 1 on the page: position 0 holding team 5
        // gives a line that begins with 1 and then 5. The team has to be selected before its
        // players can be counted.
        const int team = m_Command.GetTeamIdAtLadderPos(p);
        m_Command.SelectTeam(team);
        std::string line = teamui::Line("%d\t%d\t", p + 1, team);
        for (int j = 0; j < m_Command.TeamGetNumPlayers(); ++j) {
            m_Command.SelectPlayer(m_Command.TeamGetPlayerId(j));
            line += std::string(m_Command.PlayerName()) + " ";
        }
        AddLine(line);
    }
}

void TeamUIShell::ShowTeams() {
    ShowList();
    m_ViewHeading->SetText("TEAMS");
    m_View = View_Teams;
    const int teams = m_Command.NumTeams();
    for (int i = 0; i < teams; ++i) {
        m_Command.SelectTeam(i);
        // The second column is the home team id of the team's first player rather than the loop
        // index, so that player is selected before the line is started.
        m_Command.SelectPlayer(m_Command.TeamGetPlayerId(0));
        std::string line = teamui::Line("%d\t%d\t", i + 1, m_Command.PlayerGetHomeTeamId());
        for (int j = 0; j < m_Command.TeamGetNumPlayers(); ++j) {
            m_Command.SelectPlayer(m_Command.TeamGetPlayerId(j));
            line += std::string(m_Command.PlayerName()) + " ";
        }
        AddLine(line);
    }
}

void TeamUIShell::ShowFunds() {
    ShowList();
    m_ViewHeading->SetText(TextOfId(Cmd_Funds).c_str());
    m_View = View_Funds;
    const int team = GetPlayerTeamId();
    // Only a negative id means no team. Team 0 passes this test and has its records listed,
    // followed by the balance.
    if (team < 0) {
        AddLine(TextOfId(teamui::Text_NoTeam));
        return;
    }
    m_Command.SelectTeam(team);
    const int records = m_Command.TeamNumFinanceRecords();
    for (int k = 0; k < records; ++k)
        AddLine(teamui::Line("%s\t\t\t%d", m_Command.TeamGetFinanceRecDescription(k), m_Command.TeamGetFinanceRecCost(k)));
    AddLine(teamui::Line("Team Available Funds:\t\t$%d", m_Command.TeamGetPurseBalance()));
}

void TeamUIShell::ShowMyTeam() {
    m_ViewHeading->SetText("MY TEAM");
    m_View = View_MyTeam;
    // The list is off the page in this view, and is emptied so that it keeps no lines from the
    // view before.
    m_List->SetText("");
    for (AnimatedText* heading : m_Headings)
        ShowAnimation(heading);
    // The name comes from the current profile here, not from CareerGolfer as in GetPlayerTeamId.
    // The array starts zeroed, so it reads as an empty name if nothing is written to it.
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof(profile));
    m_Command.SelectTeamWithPlayer(profile);

    // Enables both boxes each time, because the same row may have been locked when the view was
    // last shown. For the same reason lockRow has to come after showRow; in the other order the
    // lock would be undone.
    auto showRow = [&](int row, const char* name) {
        m_RowNames[row]->SetText(name);
        ShowAnimation(m_RowNames[row]);
        Attach(m_HumanBoxes[row]);
        Attach(m_ActiveBoxes[row]);
        m_HumanBoxes[row]->EnableInState(ButtonState_Up);
        m_ActiveBoxes[row]->EnableInState(ButtonState_Up);
        m_HumanBoxes[row]->Enable();
        m_ActiveBoxes[row]->Enable();
    };
    auto lockRow = [&](int row) {
        m_HumanBoxes[row]->SetButtonState(ButtonState_Down);
        m_ActiveBoxes[row]->SetButtonState(ButtonState_Down);
        m_HumanBoxes[row]->DisableInState(ButtonState_DisabledDown);
        m_ActiveBoxes[row]->DisableInState(ButtonState_DisabledDown);
    };

    // A profile with no team members still gets one row with its own name, ticked and locked. Its
    // m_RowPlayers entry stays -1 and no release button is attached, so the row has nothing to act
    // on.
    if (m_Command.TeamGetNumPlayers() == 0) {
        showRow(0, profile);
        lockRow(0);
        return;
    }
    int row = 0;
    // The index j walks the team's slots and row counts the lines used, so empty slots leave no
    // gap. With slot ids 7, -1, 12, -1, row 0 shows player 7 and row 1 shows player 12.
    for (int j = 0; j < Rows && row < Rows; ++j) {
        const int id = m_Command.TeamGetPlayerId(j);
        if (id < 0)
            continue;
        m_Command.SelectPlayer(id);
        m_RowPlayers[row] = id;
        showRow(row, m_Command.PlayerName());
        if (m_ReleaseButtons[row]) {
            Attach(m_ReleaseButtons[row]);
            m_ReleaseButtons[row]->EnableInState(ButtonState_Up);
            m_ReleaseButtons[row]->Enable();
        }
        if (CompareNoCase(m_Command.PlayerName(), profile) == 0) {
            // The user's own golfer always plays, as a person, and cannot be released.
            lockRow(row);
            m_Command.PlayerSetActiveStatus(1);
            m_Command.PlayerSetControlType(teamui::HumanControl);
            if (m_ReleaseButtons[row])
                m_ReleaseButtons[row]->DisableInState(ButtonState_Up);
        } else {
            // Only the computer value clears the box; any other control type is shown as human.
            m_HumanBoxes[row]->SetButtonState(m_Command.PlayerGetControlType() == teamui::ComputerControl ? ButtonState_Up
                                                                                                  : ButtonState_Down);
            m_ActiveBoxes[row]->SetButtonState(m_Command.PlayerGetActiveStatus() != 0 ? ButtonState_Down
                                                                                       : ButtonState_Up);
        }
        ++row;
    }
}

// Runs after the check box has changed, so it copies the box's new state into the selected player.
// It does not call SaveToFile itself, unlike release, reset and launch.
void TeamUIShell::SetRowMember(int row, int command) {
    // Each row acts on the member it shows.
    const int id = GetRowPlayer(row);
    if (id < 0)
        return;
    m_Command.SelectPlayer(id);
    if (command == Cmd_Human)
        m_Command.PlayerSetControlType(m_HumanBoxes[row]->IsSelected() ? teamui::HumanControl : teamui::ComputerControl);
    else
        m_Command.PlayerSetActiveStatus(m_ActiveBoxes[row]->IsSelected() ? 1 : 0);
}

void TeamUIShell::ReleaseRow(int row) {
    const int id = GetRowPlayer(row);
    CErrorCommand box;
    // An empty row returns before the question is shown, because the id is tested first. Any
    // answer other than 6 leaves the team as it is.
    if (id < 0 || box.Show(teamui::Text_ReleaseQuestion, teamui::Text_Title, 4) != 6)
        return;
    m_Command.SelectPlayer(id);
    m_Command.TeamRemovePlayer();
    m_Command.PlayerReturnToHomeTeam();
    m_Command.SaveToFile();
    // Asks Process for a fresh team view instead of drawing it here, so ClearView runs first and
    // the remaining members move up into the freed row.
    AddState(Cmd_MyTeam);
}

void TeamUIShell::ResetSelectedEvent() {
    // The list index can stand for the event index because the reset button is on the page only in
    // the events view. With no line selected nothing is reset, but the file is still saved and the
    // view redrawn.
    const int line = m_List ? m_List->GetSelection(0) : -1;
    if (line >= 0)
        m_Command.EventReset(line);
    m_Command.SaveToFile();
    ClearView();
    ShowEvents();
}

// Place 3 with a forced win gives a win, and place 1 with a forced loss gives a loss. With both
// boxes ticked the result is a win.
bool TeamUIShell::SimulatedWin(int position, bool forceWin, bool forceLoss) {
    return forceWin || (position == 1 && !forceLoss);
}

// The remainders keep the holes within 1 to 18. For a draw of 20, item 3 gives hole 3 alone (20 %
// 18 + 1) and item 4 gives holes 5 to 7 (20 % 16 + 1). Three-hole rounds start at 16 at the
// latest, so that they end by 18. Anything else, including -1 for no selection, plays all 18.
void TeamUIShell::RoundLengthHoles(int item, int draw, int& first, int& last) {
    switch (item) {
    case 1: first = 1, last = 9; break;
    case 2: first = 10, last = 18; break;
    case 3: first = last = draw % 18 + 1; break;
    case 4: first = draw % 16 + 1, last = first + 2; break;
    default: first = 1, last = 18; break;
    }
}

// Returns true only when a round is ready to be played. Refusals, a failed set-up and a finished
// simulation all return false, which keeps OnAccept from leaving the screen.
bool TeamUIShell::LaunchTeamEvent() {
    CareerPlayer* golfer = CareerGolfer();
    m_Command.SelectEvent(m_SelectedEvent);
    CErrorCommand box;
    if (!m_Command.IsValidEvent()) {
        box.Show(teamui::Text_InvalidEvent, teamui::Text_Title, 0);
        return false;
    }
    if (m_Command.IsEventCompleted()) {
        box.Show(teamui::Text_EventCompleted, teamui::Text_Title, 0);
        return false;
    }
    // The purse is checked before the round is set up, so that a refusal leaves the game
    // settings as they were; the fee is charged once the set-up has succeeded.
    const int team = GetPlayerTeamId();
    m_Command.SelectEvent(m_SelectedEvent);
    // An event already in progress is not charged again, and a golfer without a team is not
    // charged at all.
    const bool charge = !m_Command.IsEventInProgress() && team >= 0;
    const int fee = m_Command.EventEntranceFee();
    if (charge) {
        m_Command.SelectTeam(team);
        const int balance = m_Command.TeamGetPurseBalance();
        // A purse that just covers the fee is enough: with a fee of 500, a balance of 500 passes
        // and 499 is refused.
        if (balance < fee || balance < 0) {
            box.Show(teamui::Text_NoFunds, teamui::Text_Title, 0);
            return false;
        }
    }
    // The opponent's players are chosen before the set-up runs. This leaves the opponent selected,
    // so the charge below has to select the golfer's team again.
    m_Command.SelectTeam(m_Command.EventGetTeamOpponent());
    m_Command.EventTeamSetActivePlayers();

    TeamTourGameSetup setup;
    if (!setup.LaunchCareerEvent(m_Simulate, &m_Command, golfer, UserMode_TeamTour, true))
        return false;
    m_Command.SelectEvent(m_SelectedEvent);

    if (CGameSettings* settings = CSystemCommand().GetGameSettings()) {
        int first = 1, last = 18;
        const int item = m_RoundLength ? m_RoundLength->GetSelection(0) : 0;
        // Applied after the set-up, so the chosen holes replace any range the set-up has written.
        RoundLengthHoles(item, random(0x7FFF), first, last);
        settings->FirstHoleNumber(first);
        settings->LastHoleNumber(last);
        settings->InSuddenDeath(false);
        settings->FourRounds(false);
    }

    if (charge) {
        // The fee is booked as a negative amount under the golfer's team. If the entry text cannot
        // be formatted, the event's name alone describes it.
        m_Command.SelectTeam(team);
        std::string entry;
        if (!FormatTextId(entry, teamui::Text_EntryFee, m_Command.EventName()))
            entry = m_Command.EventName();
        m_Command.TeamFinanceAddEntry(entry.c_str(), -fee);
    }
    m_Command.SaveToFile();

    if (m_Simulate) {
        m_Command.EventFinishSimulated();
        m_Command.SelectLastCompletedEvent();
        if (golfer) {
            // The result is read for the selected player, so the golfer is selected once the
            // finished event is current.
            m_Command.SelectTeamWithPlayer(golfer->GetName());
            m_Command.SelectPlayer(golfer->GetName());
        }
        if (SimulatedWin(m_Command.PlayerResultsPosition(), m_ForceWin, m_ForceLoss)) {
            // A second command looks up the opponent, so m_Command keeps the golfer's team and
            // event selected for the win handling. Players count from 0, so the last of a team of
            // three is number 2; a loss passes the last player of the golfer's own team in the
            // same way.
            TeamTourCommand opponent(0);
            opponent.SelectEvent(m_SelectedEvent);
            opponent.SelectTeam(opponent.EventGetTeamOpponent());
            m_Command.EventTeamPlayerHandleWin(opponent.TeamGetPlayerId(opponent.TeamGetNumPlayers() - 1));
        } else {
            m_Command.EventTeamHandleLoss(m_Command.TeamGetPlayerId(m_Command.TeamGetNumPlayers() - 1));
        }
        m_Command.SaveToFile();
        m_Simulate = false;
        // Queues the events view again so that its remarks are rebuilt from the new result.
        AddState(Cmd_Events);
        return false;
    }
    // A match or cup event gets its leader board as a child screen; another format goes on without
    // one.
    if (m_Command.EventIsMatchChampFormat())
        AddChild(new CMatchLeaderBoardShell(m_SelectedEvent));
    else if (m_Command.EventIsCupPlayFormat())
        AddChild(new CCupLeaderBoardShell());
    SetExitCode(teamui::Screen_PairingsId);
    return true;
}

unsigned TeamUIShell::Process() {
    const int state = GetState();
    switch (state) {
    case Cmd_Events: ClearView(); ShowEvents(); break;
    case Cmd_Ladder: ClearView(); ShowLadderOrder(); break;
    case Cmd_Teams: ClearView(); ShowTeams(); break;
    case Cmd_Funds: ClearView(); ShowFunds(); break;
    case Cmd_MyTeam: ClearView(); ShowMyTeam(); break;
    // Leaves the page with no view: the list comes back only when a view button is pressed, and
    // the ladder button then reads the order afresh.
    case Cmd_Shuffle: ClearView(); m_Command.LadderFixedRandomization(); break;
    case Cmd_Reset: ResetSelectedEvent(); break;
    case Cmd_Simulate:
        m_Simulate = true;
        LaunchTeamEvent();
        // LaunchTeamEvent can return early, before its own reset of the flag. Without this line a
        // refused simulation would turn the next normal launch into a simulated one.
        m_Simulate = false;
        break;
    case Cmd_List:
        // The other views fill the same list with teams or finance lines, whose indexes are not
        // events. A click that selects nothing keeps the earlier event.
        if (m_EventsShown && m_List)
            m_SelectedEvent = m_List->GetSelection(0) >= 0 ? m_List->GetSelection(0) : m_SelectedEvent;
        break;
    case Cmd_ForceWin: m_ForceWin = m_ForceWinBox && m_ForceWinBox->IsSelected(); break;
    case Cmd_ForceLoss: m_ForceLoss = m_ForceLossBox && m_ForceLossBox->IsSelected(); break;
    default:
        // The three ranges sit side by side: 1024 to 1027, 1028 to 1031 and 1032 to 1035. State
        // 1030 is therefore the active box of row 2. With more than four rows the ranges would
        // overlap, so the command bases would have to move as well.
        if (state >= Cmd_Human && state < Cmd_Human + Rows)
            SetRowMember(state - Cmd_Human, Cmd_Human);
        else if (state >= Cmd_Active && state < Cmd_Active + Rows)
            SetRowMember(state - Cmd_Active, Cmd_Active);
        else if (state >= Cmd_Release && state < Cmd_Release + Rows)
            ReleaseRow(state - Cmd_Release);
        break;
    }
    return CFwdBkScreen::Process();
}

bool TeamUIShell::OnMouse(MouseInput* input) { return CFwdBkScreen::OnMouse(input); }

bool TeamUIShell::OnAccept() {
    // The base class accepts only after a successful launch, by which time the exit code for the
    // pairings screen is set.
    if (!LaunchTeamEvent())
        return false;
    return CFwdBkScreen::OnAccept();
}

bool TeamUIShell::OnBack() {
    // The exit code is set first, so it is in place when the base class handles the step back.
    SetExitCode(teamui::Screen_TeamMode1Id);
    return CFwdBkScreen::OnBack();
}
