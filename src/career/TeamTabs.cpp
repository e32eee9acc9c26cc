/*
 * Builds two display pages, a two-column ranking of teams and a numbered register of payments with
 * a running total. Each constructor creates its pictures, texts and lists and then fills the
 * lists. Activating or deactivating a tab shows or hides those same objects without filling them
 * again, so changed figures appear after another call to the fill method. Both fills write a row
 * as one tab-separated string, whose fields land in the columns set by the tab stops given to
 * MakeList, and keep a copy of the string in m_Lines.
 */
#include "career/TeamTabs.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "frontend/PageDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "shell/DialogScreen.h"
#include "shell/controls/ListBoxShell.h"

namespace teamtabs {

constexpr DWORD TabWhite = RGB(255, 255, 255);
// Ladder indices 0 to 24 go to the left list and 25 upwards to the right one.
constexpr int LadderColumn = 25;

std::string TabUpper(std::string text) {
    // The cast to unsigned char is needed because toupper has undefined behaviour for negative
    // values, which accented letters can have in a signed char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A golfer of the team tour from its file, else from the user data's career golfers.
bool LoadTeamGolfer(PlayerReference& ref, const std::string& name) {
    const std::string plain = name;
    // The name becomes part of both paths below, so empty names, path separators, drive colons and
    // dot directories are refused before any file is opened.
    if (plain.empty() || plain.find_first_of("/\\:") != std::string::npos || plain == "." || plain == "..")
        return false;
    // The team tour folder is tried first, so a golfer found there hides one of the same name in
    // the user data.
    if (ref.LoadFile(("Players\\TeamTour\\" + plain + ".plr").c_str()))
        return true;
    char data[MAX_PATH] = {};
    GetUserDataPath(data);
    return ref.LoadFile((std::string(data) + "\\Career\\Players\\" + plain + ".plr").c_str());
}

// Builds a list that cannot be selected from. The rectangle is passed on as it stands, so callers
// scale it first. The stops are column widths, not positions, and the caller owns the returned
// list.
CListBoxShell* MakeList(CDialogScreen& owner, const CRect& rect, unsigned format, int size,
                        std::initializer_list<unsigned> stops, int lineOffset, DWORD on, int command) {
    auto* info = new ListBoxInfo("", rect, size, format, TabWhite, 0xFFFFFFFF, false);
    info->SetFont(size, pagedraw::PageFace, false, true, -1);
    info->SetTextColorOff(0, 0xFFFFFFFF);
    info->SetTextColorOn(on, 0xFFFFFFFF);
    for (unsigned stop : stops)
        info->AddTabStop(stop);
    info->SetLineOffset(lineOffset);
    info->MultiSelect(false);
    auto* list = new CListBoxShell(&owner, info, command, 1052, nullptr, 1.0f, 1.0f, 0, 1.0f);
    list->EnableSelection(false);
    list->SetSortOrder(static_cast<SortOrder>(32));
    return list;
}

} // namespace teamtabs

using namespace teamtabs;

// The ladder.

TeamLadderTab::TeamLadderTab(CDialogScreen* owner, const CRect& rect, TeamTourCommand* command)
    : TabShell(owner, rect), m_Command(command) {
    // Install language 1 gets a layout whose list starts 25 units further left and whose second
    // column is 250 wide instead of 210. Both layouts end at 460.
    const bool wide = GetInstallLanguage() == static_cast<GAMELANGUAGE>(1);
    const CRect headers[3] = {wide ? CRect(85, 180, 135, 190) : CRect(110, 180, 160, 190),
                              wide ? CRect(150, 180, 373, 190) : CRect(160, 180, 383, 190), CRect(383, 180, 433, 190)};
    const CRect listRect = wide ? CRect(100, 195, 460, 620) : CRect(125, 195, 460, 620);
    const std::string team = TabUpper(TextOfId(24104));
    const std::string texts[3] = {TextOfId(26507), team, TextOfId(31630)};
    // The right half repeats the left one 478 units further on: a list from 125 to 460 becomes one
    // from 603 to 938. Headers 0 to 2 belong to the left half, 3 to 5 to the right.
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 3; ++k) {
            CRect cell = headers[k];
            cell.OffsetRect(478 * side, 0);
            AnimatedText* text = pagedraw::MakeText(
                *owner, pagedraw::MakeTextInfo(*owner, 0, texts[k].c_str(), cell, 10, 37, 0), 32);
            text->FixedFade(0.7f);
            m_Headers[side * 3 + k] = text;
        }
        CRect place = listRect;
        place.OffsetRect(478 * side, 0);
        const CRect scaled(owner->ScaleX(place.left), owner->ScaleY(place.top), owner->ScaleX(place.right),
                           owner->ScaleY(place.bottom));
        m_Lists[side] = MakeList(*owner, scaled, 0, 10, {wide ? 40u : 60u, wide ? 250u : 210u}, 17, TabWhite, 26507);
    }
    m_Titles[0] = pagedraw::MakeText(*owner, pagedraw::MakeTextInfo(*owner, 31631, nullptr, CRect(82, 137, 462, 180), 20, 37, 0), 32);
    m_Titles[1] = pagedraw::MakeText(*owner, pagedraw::MakeTextInfo(*owner, 31632, nullptr, CRect(559, 137, 939, 180), 16, 37, 0), 32);
    for (AnimatedText* title : m_Titles)
        title->FixedFade(0.7f);
    m_Background = pagedraw::MakePicture(*owner, 1510, 0, 0, 31);
    // Comes last because FillLadder writes into both lists, which must exist by then.
    FillLadder();
}

// Everything is taken off the page before it is deleted, so that the page is not left holding a
// pointer to a freed object.
TeamLadderTab::~TeamLadderTab() {
    for (CListBoxShell*& list : m_Lists) {
        if (list) {
            RemoveControl(list);
            delete list;
            list = nullptr;
        }
    }
    for (AnimatedText* text : m_Headers) {
        HideDrawable(text);
        delete text;
    }
    for (AnimatedText* text : m_Titles) {
        HideDrawable(text);
        delete text;
    }
    HideDrawable(m_Background);
    delete m_Background;
}

// The qualified call goes straight to CGolfShell, so a Process of TabShell's own would not run.
unsigned TeamLadderTab::Process() {
    return CGolfShell::Process();
}

// If the base class refuses, nothing has been shown yet and the tab stays as it was. Lists and
// headers get their fade again on every activation, the titles only in the constructor.
bool TeamLadderTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    ShowDrawable(m_Background);
    for (CListBoxShell* list : m_Lists) {
        AddControl(list);
        list->FixedFade(0.7f);
    }
    for (AnimatedText* text : m_Headers) {
        ShowDrawable(text);
        text->FixedFade(0.7f);
    }
    for (AnimatedText* text : m_Titles)
        ShowDrawable(text);
    return true;
}

bool TeamLadderTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    HideDrawable(m_Background);
    for (CListBoxShell* list : m_Lists)
        HideControl(list);
    for (AnimatedText* text : m_Titles)
        HideDrawable(text);
    for (AnimatedText* text : m_Headers)
        HideDrawable(text);
    return true;
}

// Walks the ladder from the top and writes one line per team. The walk moves the team and player
// selection of the owner's command and does not put it back, so later code must select what it
// needs.
void TeamLadderTab::FillLadder() {
    for (int side = 0; side < 2; ++side) {
        m_Lists[side]->SetText("");
        m_Lines[side].clear();
    }
    if (!m_Command)
        return;
    // The player's own team is looked up through a separate command, to be compared with each
    // ladder team below.
    TeamTourCommand own(0);
    const int ownTeam = own.SelectTeamWithCareerPlayer();
    const int count = m_Command->NumTeamsInLadder();
    for (int i = 0; i < count; ++i) {
        const int team = m_Command->GetTeamIdAtLadderPos(i);
        // The member at position 0 stands for the team as its captain. A skipped team leaves a gap
        // in the numbering, because the printed position comes from i and not from the number of
        // lines.
        if (!m_Command->SelectTeam(team) || !m_Command->SelectPlayer(m_Command->TeamGetPlayerId(0)))
            continue;
        const char* captainName = m_Command->PlayerName();
        const std::string captain = captainName ? captainName : "";
        std::string name;
        FormatTextId(name, 31629, captain, " ");
        // Only the displayed text is changed to capitals; captain keeps its spelling for the file
        // lookup.
        name = TabUpper(name);
        PlayerReference ref;
        // A missing captain name arrives here as an empty string, which LoadTeamGolfer refuses, so
        // such a team gets no line.
        if (!LoadTeamGolfer(ref, captain) || !ref.GetPlayer())
            continue;
        std::string country;
        // For the player's own team the country is that of the golfer just loaded; for the others
        // it is the nationality stored with the team.
        const int nationality = team == ownTeam ? static_cast<int>(ref.GetPlayer()->GetNationality())
                                                : static_cast<int>(m_Command->GetTeamNationality(team));
        PrintCountryCode(country, nationality);
        char line[512];
        std::snprintf(line, sizeof(line), "%d\t%s\t%s", i + 1, name.c_str(), country.c_str());
        // Index 24 is printed as 25 at the left, index 25 as 26 at the right.
        const int side = i < LadderColumn ? 0 : 1;
        m_Lists[side]->AddString(line);
        m_Lines[side].push_back(line);
    }
}

// The finances.

TeamFinanceTab::TeamFinanceTab(CDialogScreen* owner, const CRect& rect) : TabShell(owner, rect) {
    m_Command.Select(0);
    m_Background = pagedraw::MakePicture(*owner, 5104, 0, 0, 31);
    m_Frame = pagedraw::MakePicture(*owner, 5119, 2, 58, 31);
    const std::string title = TabUpper(TextOfId(32646));
    m_Title = pagedraw::MakeText(*owner, pagedraw::MakeTextInfo(*owner, 0, title.c_str(), CRect(500, 86, 1002, 110), 12, 38, 0), 32);
    // Seven edges bound six columns: header i runs from edges[i] to edges[i + 1] and takes text
    // 32648 + i.
    const int edges[7] = {39, 153, 212, 620, 731, 842, 952};
    for (int i = 0; i < 6; ++i)
        m_Headers[i] = pagedraw::MakeText(
            *owner,
            pagedraw::MakeTextInfo(*owner, static_cast<DWORD>(32648 + i), nullptr, CRect(edges[i], 164, edges[i + 1], 199),
                                   12, 36, TabWhite),
            32);
    const CRect scaled(owner->ScaleX(39), owner->ScaleY(199), owner->ScaleX(952), owner->ScaleY(690));
    // The stops are the differences between neighbouring edges, 153 - 39 = 114, 212 - 153 = 59 and
    // so on, which keeps the fields under their headers. The last column needs none. A changed
    // edge needs its stops changed too.
    m_List = MakeList(*owner, scaled, 0x8000, 12, {114, 59, 408, 111, 111}, 35, 0x4696E6, 32648);
    FillFinanceList();
}

TeamFinanceTab::~TeamFinanceTab() {
    if (m_List) {
        RemoveControl(m_List);
        delete m_List;
    }
    // The cast to the common base lets one loop handle pictures and text; deleting through it
    // requires a virtual destructor in Animate.
    for (Animate* drawable : {static_cast<Animate*>(m_Background), static_cast<Animate*>(m_Frame),
                              static_cast<Animate*>(m_Title)}) {
        HideDrawable(drawable);
        delete drawable;
    }
    for (AnimatedText* text : m_Headers) {
        HideDrawable(text);
        delete text;
    }
}

unsigned TeamFinanceTab::Process() {
    return CGolfShell::Process();
}

bool TeamFinanceTab::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    ShowDrawable(m_Background);
    ShowDrawable(m_Frame);
    ShowDrawable(m_Title);
    m_Title->FixedFade(0.7f);
    for (AnimatedText* text : m_Headers) {
        ShowDrawable(text);
        text->FixedFade(0.7f);
    }
    AddControl(m_List);
    return true;
}

bool TeamFinanceTab::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    HideDrawable(m_Background);
    HideDrawable(m_Frame);
    HideDrawable(m_Title);
    for (AnimatedText* text : m_Headers)
        HideDrawable(text);
    HideControl(m_List);
    return true;
}

// Rebuilds the register from the first record on, since each line shows the total up to and
// including itself.
void TeamFinanceTab::FillFinanceList() {
    m_List->SetText("");
    m_Lines.clear();
    CareerPlayer* golfer = PlayerCommand().GetCareerPlayer();
    // The team must be selected before its id is read. Without a golfer or a team the register
    // stays empty.
    if (!golfer || !m_Command.SelectTeamWithPlayer(golfer->GetName()) || m_Command.GetTeamId() < 0)
        return;
    long long balance = 0;
    // The number is counted up from the record's index and not stored with it: the third record
    // shows 1030.
    int number = 1028;
    const int records = m_Command.TeamNumFinanceRecords();
    for (int k = 0; k < records; ++k, ++number) {
        const int amount = m_Command.TeamGetFinanceRecCost(k);
        // Amounts of 5000 and then -1200 give totals of 5000 and 3800.
        balance += amount;
        const cf_date date = m_Command.TeamGetFinanceRecDate(k);
        const std::string when = GetDateString(date.Day, date.Month, date.Year);
        std::string money, total;
        PrintAmericanMoney(money, amount);
        PrintAmericanMoney(total, static_cast<int>(balance));
        const char* description = m_Command.TeamGetFinanceRecDescription(k);
        char line[1024];
        // Negative amounts go in the fourth column, zero and positive ones in the fifth. The
        // doubled tab leaves the other column blank, so the total stays in the sixth.
        if (amount < 0)
            std::snprintf(line, sizeof(line), "%s\t%d\t%s\t%s\t\t%s", when.c_str(), number, description ? description : "",
                          money.c_str(), total.c_str());
        else
            std::snprintf(line, sizeof(line), "%s\t%d\t%s\t\t%s\t%s", when.c_str(), number, description ? description : "",
                          money.c_str(), total.c_str());
        m_List->AddString(line);
        m_Lines.push_back(line);
    }
}
