/*
 * Keeps one line of text per golfer in key order and turns the lines into a ranked list with ties,
 * in which local golfers are highlighted. RefreshEntries reads the running games into rows, and
 * each row is formatted and inserted in order. FillList then works from the finished lines alone,
 * reading name and score back out by their tabs, so the column order must stay the same in both.
 * Enter builds the controls first, because FillList writes into the list box. Process carries out
 * the refresh and close commands that arrive as shell states, and the timed close.
 */
#include "results/boards/LeaderBoardShell.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <strings.h>

#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "platform/Strings.h"
#include "results/ResultsDrawables.h"
#include "results/ResultsLevel.h"
#include "shell/AppServices.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

namespace {

constexpr int BoardDepth = 36;
constexpr int BoardX = 247;
constexpr int BoardY = 121;
constexpr unsigned Text_Footer = 25448;
constexpr unsigned Text_Label = 24050;
constexpr unsigned Text_Round = 24051;
constexpr unsigned Text_Headers[5] = {24052, 24053, 24054, 24055, 24056};
constexpr unsigned Text_MoneyHeader = 24058;
constexpr unsigned Text_TieFormat = 24059;
// Stands in for the neighbour before the first line and after the last, so that neither end of the
// list reads as a tie.
constexpr const char* NoScore = "-1000";
// The score of a golfer who left the game.
constexpr unsigned Text_Quit = 25312;

CGameSettings* BoardSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

// The text after the last tab of a line.
std::string BoardLastColumn(const std::string& line) {
    // For the columns Ann, 9, 36, -2 this gives "-2"; a line without a tab comes back whole.
    const std::size_t tab = line.rfind('\t');
    return tab == std::string::npos ? line : line.substr(tab + 1);
}

// The text between the first and second tab of a line.
std::string BoardNameColumn(const std::string& line) {
    // Whatever stands before the first tab is skipped, so the name is found both in a stored line
    // and in a listed one with its place in front.
    const std::size_t first = line.find('\t');
    if (first == std::string::npos)
        return std::string();
    const std::size_t second = line.find('\t', first + 1);
    return line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

} // namespace

CLeaderBoardShell::CLeaderBoardShell(bool fromCurrentGame)
    : CGameScreen(GetRootShell(), FullScreenRect()), m_FromCurrentGame(fromCurrentGame) {
    CGameSettings* settings = BoardSettings();
    if (!settings)
        return;
    const int play = settings->TypeOfPlay();
    // For these two types of play the highest total leads. Rows are kept in rising key order all
    // the same; FillList reverses the lines.
    m_SortAscending = play != TypeOfPlay_3 && play != TypeOfPlay_6;
    if (CourseInfoC* course = settings->GetCourseInfo())
        m_CourseName = TranslateCourseString(course->GetName());
    for (PlayerReference* ref : *settings->GetSelectedPlayers()) {
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        // At most 8 local names are kept; a further local golfer would be listed but not
        // highlighted.
        if (golfer && golfer->IsLocalHuman() && m_LocalNameCount < 8)
            m_LocalNames[m_LocalNameCount++] = golfer->GetName();
    }
    m_Career.Select(0);
    m_Career.SelectEvent(settings->TournamentEvent());
}

CLeaderBoardShell::~CLeaderBoardShell() {
    DeleteRows();
    delete m_BoardPicture;
    delete m_TopPicture;
    delete m_SidePicture;
    delete m_Footer;
    for (AnimatedText*& text : m_Texts) {
        delete text;
        text = nullptr;
    }
}

// The board owns the rows. Lines and keys run parallel to them, and m_GoneRows holds the same
// pointers, so all four are emptied together: a stale pointer left in m_GoneRows could match a new
// row at the same address and mark that golfer as quit.
void CLeaderBoardShell::DeleteRows() {
    for (LeaderboardData* row : m_Rows)
        delete row;
    m_Rows.clear();
    m_Lines.clear();
    m_Keys.clear();
    m_GoneRows.clear();
}

void CLeaderBoardShell::SetRowName(LeaderboardData& row, const char* name) {
    // Clearing the whole buffer first means that a null name leaves an empty string.
    std::memset(row.name, 0, sizeof row.name);
    if (name)
        CopyToBuffer(row.name, sizeof row.name, name);
}

void CLeaderBoardShell::Enter() {
    CGameSettings* settings = BoardSettings();
    // FillList does nothing without a watched group, so the board closes at once instead of
    // standing empty.
    if (!settings || settings->WatchGroup() == -1) {
        OnCancel();
        return;
    }
    const int mode = settings->UserMode();
    // Settled before the controls and rows are made, since it picks the third column's header and
    // decides whether holeOrMoney carries prize money or a hole number.
    m_ShowMoney = (mode == UserMode_Career || mode == UserMode_TeamTour) && m_Career.IsValidCareer() &&
                  m_Career.IsEventCompleted() && m_Career.EventPrizesPurse() != 0;
    // The same flag guards ShowHud in OnCancel, so a board that left the HUD alone on opening
    // leaves it alone on closing.
    if (!m_NoHudRestore)
        results::HideHud();
    // A board with an auto-close time gets no close button; a negative value means no timer.
    CreateControls(m_AutoCloseMs < 0);
    RefreshEntries();
    FillList();
    PlayAnimations();
    // The auto-close time counts from here, after the board has been built and filled.
    m_Clock.Stamp(0);
    AddControl(m_List);
}

void CLeaderBoardShell::CreateControls(bool closeButton) {
    CGameSettings* settings = BoardSettings();
    InitScreen(true, 0);

    auto picture = [this](unsigned id, int x, int y) { return results::ShowPicture(this, id, x, y, BoardDepth); };
    // Rectangles relative to the board origin.
    auto boardRect = [this](int l, int t, int r, int b) {
        return CRect(ScaleX(BoardX + l), ScaleY(BoardY + t), ScaleX(BoardX + r), ScaleY(BoardY + b));
    };
    auto text = [this](TextInfo* info) { return results::ShowText(this, info, BoardDepth); };
    m_BoardPicture = picture(12130, BoardX, BoardY);
    // The drop moves the title pictures and the label down together. The front-end board sets it
    // to 54 - 18 = 36, which puts this picture's top at 54.
    m_TopPicture = picture(13300, 207, 18 + m_TitleBandDrop);
    m_SidePicture = picture(13302, 381, 70 + m_TitleBandDrop);
    if (m_ResultsBoardMode)
        m_Footer = text(new TextInfo(Text_Footer, boardRect(180, 520, 400, 550), 16, 0x25, 0xFFFFFF, 0xFFFFFFFF,
                                     false, 0.0f));
    // The label ends inside the light band under it, which ends at 570 of the board's
    // coordinates, so that its last letters do not stand on the plate's dark edge. On a screen
    // smaller than the design its letters are as much smaller as the band, so that it shows whole.
    const int labelSize = std::clamp(static_cast<int>(12 * GetScaleY()), 8, 12);
    m_Texts[0] = text(new TextInfo(Text_Label, boardRect(475, -47 + m_TitleBandDrop, 565, -35 + m_TitleBandDrop),
                                   labelSize, 0x26, 0, 0xFFFFFFFF, false, 0.0f));
    auto* course = new TextInfo(m_CourseName.c_str(), boardRect(13, 34, 390, 101), 18, 0x25, 0xFFFFFF, 0xFFFFFFFF,
                                false, 0.0f);
    course->SetFont(14, "QVX Sans", false, true, -1);
    m_Texts[1] = text(course);

    // Without settings the round is 0, so the reset below is not reached with a null pointer. An
    // out-of-range round is corrected in the settings too, not just on this board.
    int round = settings ? settings->TournamentRound() : 0;
    if (round < 0 || round > 6) {
        settings->TournamentRound(0);
        round = 0;
    }
    // Round 0 gives an empty title, but the text is still created so that its slot is filled.
    std::string roundTitle;
    if (round != 0) {
        std::string label;
        GetString(Text_Round, label);
        roundTitle = label + " " + std::to_string(round);
    }
    auto* roundText = new TextInfo(roundTitle.c_str(), boardRect(13, 79, 390, 91), 18, 0x25, 0xFFFFFF, 0xFFFFFFFF,
                                   false, 0.0f);
    roundText->SetFont(14, "QVX Sans", false, true, -1);
    m_Texts[2] = text(roundText);
    // The headers take slots 3 to 7 of m_Texts, after label, course and round. The front-end board
    // blanks texts 2 and 6, the round and the strokes header, by number, so the order must not
    // change.
    const int headerLeft[5] = {3, 56, 248, 341, 426};
    const int headerRight[5] = {53, 256, 343, 436, 476};
    for (int i = 0; i < 5; ++i) {
        const unsigned id = i == 2 && m_ShowMoney ? Text_MoneyHeader : Text_Headers[i];
        m_Texts[3 + i] = text(new TextInfo(id, boardRect(headerLeft[i], 130, headerRight[i], 142), 12,
                                           i == 4 ? 0x26u : 0x24u, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f));
    }

    auto* list = new ListBoxInfo("", boardRect(6, 155, 486, 505), 12, 0x24, 0xFFFFFF, 0xFFFFFFFF, false);
    list->SetTextColorOn(0x0A0ADC, 0xFFFFFFFF);
    list->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    // One stop for each of the four tabs in a line: they lead to the name, the hole or money, the
    // strokes and the score.
    for (int stop : {50, 200, 95, 95})
        list->AddTabStop(static_cast<unsigned>(ScaleX(stop)));
    list->SetLineOffset(ScaleY(35));
    // Several local golfers can be highlighted at once, and the highlight is the list's selection.
    list->MultiSelect(true);
    // The list is created here but not yet added; Enter does that after filling it.
    m_List = new CListBoxShell(this, list, LeaderBoardCmd_List, 1052, nullptr, GetScaleX(), GetScaleY(), 0, 1.0f);
    m_List->SetSortOrder(static_cast<SortOrder>(BoardDepth));
    m_List->EnableScrollBar(!m_ResultsBoardMode);

    if (closeButton) {
        // Key 27 is Escape. The button's command is picked up as a shell state in Process, which
        // then calls OnCancel.
        m_CloseButton = CreateTextButton(this, 0, GetBmpInstance(), LeaderBoardCmd_Close, LeaderBoardCmd_Close,
                                         BoardX + 405, BoardY + 530, GetScaleX(), GetScaleY(), 27);
        if (m_CloseButton) {
            m_CloseButton->SetSortOrder(static_cast<SortOrder>(BoardDepth));
            AddControl(m_CloseButton);
        }
    }
}

unsigned CLeaderBoardShell::Process() {
    const int state = GetState();
    // A refresh takes precedence in its pass, so a timed close that falls due waits for a later
    // one.
    if (state == LeaderBoardCmd_Refresh) {
        RefreshEntries();
        FillList();
    } else if (state == LeaderBoardCmd_Close) {
        OnCancel();
    } else if (m_AutoCloseMs >= 0 && static_cast<int>(m_Clock.LastStamp(0)) > m_AutoCloseMs) {
        OnCancel();
    }
    return CDialogScreen::Process();
}

bool CLeaderBoardShell::OnMessage(MessageInput* input) {
    // The close is queued as a state for Process to carry out, not done inside the message
    // handler. The result is false whatever the base answers.
    if (input && !m_Cancelled) {
        if (input->Code == GM_CLOSESCOREBOARD)
            AddStateFront(LeaderBoardCmd_Close);
        else if (input->Code == GM_HOLESTARTED)
            SetAutoCloseSeconds(0);
    }
    CDialogScreen::OnMessage(input);
    return false;
}

bool CLeaderBoardShell::OnKey(KeyboardInput* input) { return CDialogScreen::OnKey(input); }

unsigned CLeaderBoardShell::GetLayer() {
    CSystemCommand system;
    // Asked at each call, so the layer follows the system's setting while the board is open.
    return system.ViewsOnTop() ? 50u : CDialogScreen::GetLayer();
}

bool CLeaderBoardShell::OnAccept() { return OnCancel(); }

bool CLeaderBoardShell::OnCancel() {
    // A board that already ended stays ended: a late close message or a second close does nothing.
    if (m_Closing || m_Cancelled)
        return false;
    // The timer is switched off so that it cannot ask for a second close. m_Closing is set only
    // around ShowHud, so a cancel that arrives while the HUD is being shown returns at the check
    // above.
    m_AutoCloseMs = -1;
    m_Closing = true;
    if (!m_NoHudRestore)
        results::ShowHud();
    m_Closing = false;
    return CDialogScreen::OnCancel();
}

void CLeaderBoardShell::RefreshEntries() {
    CGameSettings* settings = BoardSettings();
    // Leaves before DeleteRows, so a board that is not fed from the current game keeps the rows
    // added to it.
    if (!settings || settings->WatchGroup() == -1 || !m_FromCurrentGame)
        return;
    DeleteRows();
    CGameCommand games;
    const int count = games.GetNumTotalGames();
    for (int g = 0; g < count; ++g) {
        CGameCommand game;
        if (!game.Select(g))
            continue;
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            CPlayer* golfer = game.GetPlayer(i);
            // A golfer who left the game stays on the board as on his card, marked as quit;
            // other quitters are not listed.
            const bool gone = golfer && golfer->IsQuitter() && golfer->GoneFromGame();
            if (!golfer || (golfer->IsQuitter() && !gone))
                continue;
            auto* row = new LeaderboardData{};
            SetRowName(*row, golfer->GetName());
            if (m_ShowMoney) {
                m_Career.SelectPlayer(row->name);
                row->holeOrMoney = m_Career.PlayerResultsMoney();
            } else {
                const int hole = golfer->CurrentHoleNumber();
                // Shows the last hole begun: on hole 5 with no stroke yet it is 4, and after the
                // first stroke it is 5. Before the first stroke on hole 1 it is 0.
                row->holeOrMoney = golfer->GetStrokesEntry(hole) == 0 ? hole - 1 : hole;
            }
            row->strokes = golfer->InScore() + golfer->OutScore();
            row->totalScore = golfer->TotalScore();
            if (gone) {
                // Must precede the insert, because AddEntryWithKey formats the line at once and
                // FormatEntryScore looks the row up in this set.
                m_GoneRows.insert(row);
                // Both extremes put the golfer at the bottom: INT_MAX sorts last, while INT_MIN
                // sorts first and is brought to the end when FillList reverses the lines.
                AddEntryWithKey(row, m_SortAscending ? INT_MAX : INT_MIN);
            } else {
                AddEntry(row);
            }
        }
    }
}

void CLeaderBoardShell::FormatEntryScore(const LeaderboardData* row, std::string& out) {
    CGameSettings* settings = BoardSettings();
    std::string score, strokes, third;
    // The score as the game's type of play reads it: strokes, points, skins or holes up.
    if (m_GoneRows.count(row))
        GetString(Text_Quit, score);
    else if (settings)
        settings->GetScoreText(score, row->totalScore, true);
    else
        PrintStrokeScore(score, row->totalScore);
    PrintStrokeScore(strokes, row->strokes);
    if (m_ShowMoney)
        PrintAmericanMoney(third, row->holeOrMoney);
    else
        PrintHoleNumber(third, row->holeOrMoney, settings ? settings->FirstHoleNumber() : 1,
                        settings ? settings->LastHoleNumber() : 18);
    // Copies at most 32 bytes and leaves the last one zero, so the name ends even if the row's
    // buffer is full. The line starts with a tab so that FillList can put the place in front.
    char name[33] = {};
    std::memcpy(name, row->name, sizeof name - 1);
    out = std::string("\t") + name + "\t" + third + "\t" + strokes + "\t" + score;
}

bool CLeaderBoardShell::IsLocalName(const std::string& name) const {
    for (int i = 0; i < m_LocalNameCount; ++i)
        if (::strcasecmp(m_LocalNames[i].c_str(), name.c_str()) == 0)
            return true;
    return false;
}

void CLeaderBoardShell::AddEntry(LeaderboardData* row) {
    if (row)
        AddEntryWithKey(row, row->totalScore);
}

// Inserts before the first greater key, so equal keys keep their order of arrival, except that a
// local golfer goes ahead of his equals. With keys 68, 70, 70, 72, a new 70 lands second for a
// local golfer and fourth for another. The line is made now, so later changes to the row do not
// show until it is added again.
void CLeaderBoardShell::AddEntryWithKey(LeaderboardData* row, int key) {
    if (!row)
        return;
    std::string line;
    FormatEntryScore(row, line);
    const bool local = IsLocalName(BoardNameColumn(line));
    auto rowAt = m_Rows.begin();
    auto lineAt = m_Lines.begin();
    auto keyAt = m_Keys.begin();
    // The three iterators step together so that row, line and key go in at the same index.
    for (; keyAt != m_Keys.end(); ++keyAt, ++rowAt, ++lineAt) {
        if (*keyAt > key || (*keyAt == key && local))
            break;
    }
    m_Rows.insert(rowAt, row);
    m_Lines.insert(lineAt, line);
    m_Keys.insert(keyAt, key);
}

void CLeaderBoardShell::FillList() {
    CGameSettings* settings = BoardSettings();
    if (!settings || settings->WatchGroup() == -1 || !m_List)
        return;
    std::string tieFormat;
    GetString(Text_TieFormat, tieFormat);
    // Remembered before the text is cleared, so that a refresh can put the list back where the
    // reader had scrolled it.
    const int top = m_List->GetTopLine();
    m_List->SetText("");

    std::vector<std::string> ordered(m_Lines.begin(), m_Lines.end());
    if (!m_SortAscending)
        std::reverse(ordered.begin(), ordered.end());
    int count = 0;
    std::size_t first = 0;
    // In the front end the first line is the winner and gets "1" even when level on score with the
    // next. He is not compared with the others, so a second golfer on the same score gets place 2.
    if (GetAppServices().IsInFrontEnd() && !ordered.empty()) {
        m_List->AddString(("1" + ordered[0]).c_str());
        count = 1;
        first = 1;
    }
    int groupPosition = count + 1;
    std::string previous = NoScore, current = NoScore;
    auto tied = [&tieFormat](int position) {
        std::string text;
        FormatTextArgs(text, tieFormat, {TextArg(position)});
        return text;
    };
    std::string quit;
    GetString(Text_Quit, quit);
    // Ties are found by comparing score texts with the lines before and after. Scores -4, -2, -2,
    // +1 give 1, then the tie text for 2 twice, then 4: count runs on through a tie while
    // groupPosition stays at its first place.
    for (std::size_t i = first; i < ordered.size(); ++i) {
        // A golfer who left has no place.
        if (BoardLastColumn(ordered[i]) == quit) {
            // The line goes in without a place, and count, previous and current stay untouched, so
            // the golfers after it are numbered as if it were not there.
            m_List->AddString(ordered[i].c_str());
            continue;
        }
        ++count;
        previous = current;
        current = BoardLastColumn(ordered[i]);
        const std::string next = i + 1 < ordered.size() ? BoardLastColumn(ordered[i + 1]) : std::string(NoScore);
        std::string position;
        if (current == previous) {
            position = tied(groupPosition);
        } else if (current == next) {
            groupPosition = count;
            position = tied(groupPosition);
        } else {
            groupPosition = count;
            position = std::to_string(count);
        }
        m_List->AddString((position + ordered[i]).c_str());
    }

    ListBoxInfo* info = m_List->GetListInfo();
    std::vector<int> found;
    // Stops once as many lines are found as there are local names.
    for (int line = 0; line < info->GetNumLines() && static_cast<int>(found.size()) < m_LocalNameCount; ++line)
        if (IsLocalName(BoardNameColumn(info->Line(line))))
            found.push_back(line);
    // The old selection is cleared first, since toggling a line that was still selected would
    // switch its highlight off.
    info->SelectOnly(-1);
    for (int line : found)
        info->ToggleSelected(line);
    if (!m_ScrolledToLocal && !found.empty()) {
        m_List->TopLine(std::max(found.front() - 5, 0));
        m_ScrolledToLocal = true;
    } else {
        m_List->TopLine(top);
    }
}
