/*
 * Lets the player pick an opposing team from the ladder saved in his team tour file. Enter builds
 * the panel, list and buttons and calls FillTeams, which fills the list box and m_Teams side by
 * side; OnAccept turns the selected line back into a team id through that pairing. Process handles
 * the Cancel command and notices when the help page has gone.
 */
#include "results/boards/InvitePlayerShell.h"

#include <cctype>
#include <string>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "results/ResultsDrawables.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

namespace invite {

// The pop-up stands where the team tour's help pages stand, in the panel of their size.
constexpr int PanelX = 233;
constexpr int PanelY = 210;
constexpr int Depth = 36;
constexpr unsigned Bitmap_Panel = 11132;
constexpr unsigned Text_Title = 31631;   // the team ladder
constexpr unsigned Text_TeamName = 31629; // the captain's name and a word
constexpr unsigned Text_Ok = 29004;
constexpr unsigned Text_Cancel = 29496;
constexpr int Cmd_List = 2000;
constexpr int Cmd_Cancel = CInvitePlayerShell::CancelCommand; // its label's text
constexpr DWORD White = RGB(255, 255, 255);

// Held in a function-local static, so it is built on first use and can be set however early
// SetHelpMaker is called.
CInvitePlayerShell::HelpMaker& Maker() {
    static CInvitePlayerShell::HelpMaker maker;
    return maker;
}

std::string Upper(std::string text) {
    // The cast matters: std::toupper is undefined for a negative char, which bytes above 127 can
    // be.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace invite

void CInvitePlayerShell::SetHelpMaker(const HelpMaker& maker) {
    invite::Maker() = maker;
}

CInvitePlayerShell::CInvitePlayerShell(CShell* owner) : CDialogScreen(owner, CRect(0, 0, 558, 348)) {}

CInvitePlayerShell::~CInvitePlayerShell() {
    // Each drawable leaves the screen's animations before it is deleted, so that no pointer to a
    // deleted object stays there. Both are null if Enter never ran.
    for (Animate* drawable : {static_cast<Animate*>(m_Panel), static_cast<Animate*>(m_Title)}) {
        if (drawable) {
            RemoveAnimation(drawable);
            delete drawable;
        }
    }
}

void CInvitePlayerShell::Enter() {
    InitDialog(0, true);
    m_Panel = results::ShowPicture(this, invite::Bitmap_Panel, invite::PanelX, invite::PanelY, invite::Depth);
    using invite::PanelX;
    using invite::PanelY;
    const CRect title(ScaleX(PanelX + 115), ScaleY(PanelY + 34), ScaleX(PanelX + 535), ScaleY(PanelY + 57));
    m_Title = results::ShowText(this, new TextInfo(invite::Text_Title, title, 12, 0x26, 0, 0xFFFFFFFF, false, 0.0f),
                                invite::Depth);

    const CRect lines(ScaleX(PanelX + 34), ScaleY(PanelY + 72), ScaleX(PanelX + 504), ScaleY(PanelY + 272));
    auto* info = new ListBoxInfo("", lines, 12, 0, invite::White, 0xFFFFFFFF, false);
    info->SetTextColorOff(invite::White, 0xFFFFFFFF);
    info->SetTextColorOn(invite::White, 0xFFFFFFFF);
    info->AddTabStop(50);
    info->SetLineOffset(ScaleY(22));
    info->MultiSelect(false);
    m_List = new CListBoxShell(this, info, invite::Cmd_List, 1052, nullptr, GetScaleX(), GetScaleY(), 0, 1.0f);
    m_List->SetSortOrder(static_cast<SortOrder>(invite::Depth));
    AddControl(m_List);
    // Has to come after the list is made, which FillTeams uses unchecked, and before the OK
    // button, which is disabled when no team was found.
    FillTeams();

    m_Cancel = CreateTextButton(this, 0, GetBmpInstance(), invite::Text_Cancel, invite::Cmd_Cancel, PanelX + 300, PanelY + 285,
                                1.0f, 1.0f, VK_ESCAPE);
    m_Ok = CreateTextButton(this, 0, GetBmpInstance(), invite::Text_Ok, DialogCmd_Accept, PanelX + 408, PanelY + 285, 1.0f,
                            1.0f, VK_RETURN);
    for (CHighlightBtnShell* button : {m_Cancel, m_Ok}) {
        if (button) {
            button->SetSortOrder(static_cast<SortOrder>(invite::Depth));
            AddControl(button);
        }
    }
    if (m_Ok && m_Teams.empty())
        m_Ok->DisableInState(ButtonState_Up);

    // How to choose, over the list until it is closed.
    if (invite::Maker())
        m_Help = invite::Maker()(this, HelpPage);
    if (m_Help)
        AddChild(m_Help);
}

// Every line added to the list box has its team id pushed to m_Teams, so line n is m_Teams[n]. The
// early returns come after both were cleared and leave an empty list.
void CInvitePlayerShell::FillTeams() {
    m_Teams.clear();
    m_List->SetText("");
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    if (!golfer)
        return;
    std::string path;
    golfer->GetCareerTeamTourFilePath(path);
    TeamTourCommand tour(0);
    tour.RemoveAll();
    if (!tour.LoadFromFile(path.c_str()))
        return;
    // If the golfer is in no team, own is -1 and no team is left out on his account.
    const int own = tour.SelectTeamWithPlayer(golfer->GetName()) ? tour.GetTeamId() : -1;
    const int count = tour.NumTeamsInLadder();
    for (int place = 0; place < count; ++place) {
        const int team = tour.GetTeamIdAtLadderPos(place);
        if (team < 0 || team == own || !tour.SelectTeam(team))
            continue;
        tour.SelectPlayer(tour.TeamGetPlayerId(0));
        std::string name;
        FormatTextId(name, invite::Text_TeamName, tour.PlayerName() ? tour.PlayerName() : "", "");
        // The number is the place in the whole ladder, so the golfer's own team leaves a gap: with
        // his team third, the list reads 1, 2, 4.
        m_List->AddString((std::to_string(place + 1) + "\t" + invite::Upper(name)).c_str());
        m_Teams.push_back(team);
    }
}

unsigned CInvitePlayerShell::Process() {
    // The help page ends with code 1 when its button closes it, and leaves the children.
    if (GetState() == invite::Cmd_Cancel)
        OnCancel();
    const unsigned result = CDialogScreen::Process();
    bool open = false;
    // The help pointer is compared with the children but not followed, because the page may
    // already be deleted. Once it is no longer a child the pointer is dropped, so GetHelp does not
    // return a stale one.
    for (int i = 0; m_Help && i < GetChildCount(); ++i)
        open = open || GetChildAt(i) == m_Help;
    if (!open)
        m_Help = nullptr;
    return result;
}

bool CInvitePlayerShell::OnAccept() {
    // With no line selected, or one outside m_Teams, the base accept is not run and m_Chosen stays
    // as it was. The chosen team's id also becomes the exit code.
    const int line = m_List ? m_List->GetSelection(0) : -1;
    if (line < 0 || line >= static_cast<int>(m_Teams.size()))
        return false;
    m_Chosen = m_Teams[static_cast<std::size_t>(line)];
    SetExitCode(m_Chosen);
    return CDialogScreen::OnAccept();
}
