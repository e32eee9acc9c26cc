/*
 * Fills a full-screen page with a round's side-bet results and holds the list-key helpers that the
 * skills screen uses too. Enter builds the pictures, the close button, the title and the list, and
 * only then fills the list, because AddLine drops its text while there is no list. Closing by key
 * is indirect: Tab leaves Cmd_Close as a state, and Process answers that state with OnBack.
 */
#include "ingame/SideBetDisplayShell.h"

#include "ingame/PopupDrawables.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/TextInfo.h"
#include "platform/Messages.h"
#include "shell/ShellInput.h"
#include "shell/ShellStatics.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/ProgramCursor.h"

namespace {
constexpr int SideBetOrder = 36;
constexpr DWORD Text_SideBetHeading = 30022;
constexpr DWORD Text_SideBetWinners = 30023;
constexpr DWORD Text_SideBetTotal = 30024;
constexpr DWORD Text_SideBetTitle = 25465;
constexpr DWORD Text_FirstBet = 30001;
// Bounds the bet loop and, with it, the text ids: bets 0 to 12 use the texts 30001 to 30013.
constexpr int BetTypeCount = 13;
} // namespace

void SelectListLineAbove(CListBoxShell* list) {
    if (!list)
        return;
    const int selected = list->GetSelection(0);
    list->SetSelection(selected <= 0 ? 0 : selected - 1, true);
}

void SelectListLineBelow(CListBoxShell* list) {
    if (!list)
        return;
    const int selected = list->GetSelection(0);
    // The last line is a stop, not a wrap: with 5 lines last is 4, so a selection of 4 matches
    // neither branch and stays.
    const int last = list->GetNumLines() - 1;
    if (selected < 0)
        list->SetSelection(0, true);
    else if (selected < last)
        list->SetSelection(selected + 1, true);
}

// Only key-down messages count, so releasing an arrow key does not move the selection again. False
// tells the caller to pass the key on to its base class. The list may be null because both helpers
// check for it; the arrows are then still reported as handled.
bool HandleListPopupKey(CShell* popup, CListBoxShell* list, const KeyboardInput* input, int closeCommand) {
    if (!popup || !input || input->Message != WM_KEYDOWN)
        return false;
    switch (input->Key) {
    // The popup's own Process must look for this command; queueing it closes nothing by itself.
    case VK_TAB: popup->AddState(closeCommand); return true;
    case VK_LEFT:
    case VK_UP: SelectListLineAbove(list); return true;
    case VK_RIGHT:
    case VK_DOWN: SelectListLineBelow(list); return true;
    default: return false;
    }
}

SideBetDisplayShell::SideBetDisplayShell(CShell*) : CGameScreen(GetRootShell(), FullScreenRect()) {
    HideCursorFully();
}

// The pictures and the title are owned here. The list was handed over with AddControl and is not
// deleted here.
SideBetDisplayShell::~SideBetDisplayShell() {
    for (ShowAnimate*& picture : m_Pictures) {
        delete picture;
        picture = nullptr;
    }
    delete m_Title;
}

void SideBetDisplayShell::Enter() {
    InitScreen(true, 0);
    const float sx = GetScaleX(), sy = GetScaleY();
    auto rect = [this](int l, int t, int r, int b) { return CRect(ScaleX(l), ScaleY(t), ScaleX(r), ScaleY(b)); };
    m_Pictures[0] = popups::ShowPicture(this, 13300, CPoint(ScaleX(207), ScaleY(18)), sx, sy, SideBetOrder);
    m_Pictures[1] = popups::ShowPicture(this, 13210, CPoint(ScaleX(247), ScaleY(121)), sx, sy, SideBetOrder);
    m_Pictures[2] = popups::ShowPicture(this, 13302, CPoint(ScaleX(381), ScaleY(70)), sx, sy, SideBetOrder);

    m_CloseButton = popups::AddButton(this, Cmd_Close, Cmd_Close, CRect(CPoint(ScaleX(645), ScaleY(660)),
                                      CSize(ScaleX(74), ScaleY(21))), CRect(0, 0, ScaleX(91), ScaleY(21)), 1430, 1429,
                                      ScaleY(10), 0, 0xFFFFFF, SideBetOrder);

    auto* title = new TextInfo(Text_SideBetTitle, rect(731, 78, 804, 89), ScaleY(10), 38, 0, 0xFFFFFFFF, false, 0.0f);
    title->SetFont(ScaleY(10), "QVX Sans", false, true, -1);
    m_Title = popups::ShowText(this, title, SideBetOrder);

    auto* list = new ListBoxInfo("", rect(267, 275, 733, 631), ScaleY(12), 0, 0xFFFFFF, 0xFFFFFFFF, false);
    list->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
    list->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    // The first column only indents the win lines; the golfer and the side game have their own.
    for (int width : {15, 170, 150})
        list->AddTabStop(static_cast<unsigned>(ScaleX(width)));
    list->SetLineOffset(ScaleY(35));
    list->MultiSelect(false);
    m_List = new CListBoxShell(this, list, Cmd_List, 1052, nullptr, sx, sy, 0, 1.0f);
    m_List->SetSortOrder(static_cast<SortOrder>(SideBetOrder));
    AddControl(m_List);
    ShowSideBetResults();
    PlayAnimations();
}

void SideBetDisplayShell::ShowSideBetResults() {
    CSystemCommand system;
    CGameSettings* settings = system.GetGameSettings();
    CGameCommand game;
    const int golfers = game.GetNumPlayers();
    // With side bets off, or with fewer than two golfers, the list stays empty, without even the
    // heading.
    if (!settings || !settings->SideBets() || golfers <= 1)
        return;
    AddLine(TextOfId(Text_SideBetHeading));
    for (int i = 0; i < golfers; ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        if (!golfer)
            continue;
        std::string amount, line;
        PrintSideBetAmount(amount, golfer->GetWinnings());
        // A text that does not take the alias and the amount shows them plainly.
        if (!FormatTextId(line, Text_SideBetTotal, golfer->GetAlias(), amount))
            line = std::string(golfer->GetAlias()) + " " + amount;
        AddLine(line);
    }
    AddLine(" ");
    // The winners' heading waits for the first non-zero amount, so a round without one shows the
    // totals alone.
    bool headed = false;
    for (int i = 0; i < golfers; ++i) {
        CPlayer* golfer = game.GetPlayer(i);
        if (!golfer)
            continue;
        for (int bet = 0; bet < BetTypeCount; ++bet) {
            const int won = game.PlayerWinBetAmount(i, static_cast<BET_TYPES>(bet));
            if (won == 0)
                continue;
            if (!headed) {
                AddLine(TextOfId(Text_SideBetWinners));
                headed = true;
            }
            std::string line;
            // The text id is counted from the first bet: bet 4 uses 30005. The tab goes in front
            // afterwards and sets the line in from the totals above.
            PrintSideBet(line, golfer->GetAlias(), Text_FirstBet + static_cast<DWORD>(bet), won);
            AddLine("\t" + line);
        }
    }
}

void SideBetDisplayShell::AddLine(const std::string& line) {
    if (m_List)
        m_List->AddString(line.c_str());
}

unsigned SideBetDisplayShell::Process() {
    // The base class still gets its pass after the close, and its result is the one returned.
    if (GetState() == Cmd_Close)
        OnBack();
    return CDialogScreen::Process();
}

bool SideBetDisplayShell::OnKey(KeyboardInput* input) {
    if (HandleListPopupKey(this, m_List, input, Cmd_Close))
        return true;
    return CDialogScreen::OnKey(input);
}

bool SideBetDisplayShell::OnMouse(MouseInput* input) { return CDialogScreen::OnMouse(input); }

bool SideBetDisplayShell::OnBack() { return CDialogScreen::OnCancel(); }
