/*
 * Lays out the end-of-round results for the watched group and keeps them in step with the golfer
 * picked in its list. Enter builds the screen through BuildGenericResults, which fills m_Group and
 * the list in the same order, so a list line number is also an index into m_Group. From then on
 * Process reads the shell's state: a chosen golfer rewrites the existing value texts in place, and
 * the side-bet command opens a child shell. The build can stop before it makes a single widget, so
 * the show, hide and delete code has to cope with null pointers.
 */
#include "results/endgame/GenericEndGameShell.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "ingame/SideBetDisplayShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/ButtonInfo.h"
#include "interfaces/Course.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/Stats.h"
#include "interfaces/Team.h"
#include "interfaces/TextInfo.h"
#include "results/ResultsDrawables.h"
#include "results/ResultsLevel.h"
#include "results/endgame/PlayoffRoutine.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"

namespace {

// Indexed by row in the same order as m_RowValues. Entry 0 is replaced by Text_SkinsScoreLabel in
// skins, after the rows are made.
constexpr unsigned Text_RowLabels[6] = {25468, 25529, 25479, 25477, 25478, 25480};
constexpr unsigned Text_SkinsScoreLabel = 25492;
constexpr unsigned Text_NoGolfer = 25475;
constexpr unsigned Text_Caption = 25476;
constexpr unsigned Text_ListHeading = 25481;
constexpr unsigned Text_Winner = 25139;
constexpr unsigned Text_NoSkillsShot = 24037;
constexpr unsigned Text_ZeroSkillsShot = 24049;
// The mini scorecard's mark for a golfer who quit, in place of his score.
constexpr unsigned Text_EndGameQuit = 25312;
constexpr const char* EndGameFace = "QVX Sans";

std::string EndGameUpper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A count below zero is printed as 0, so -1 reads "0".
std::string EndGameNumber(int value) { return std::to_string(std::max(value, 0)); }

} // namespace

GenericEndGameShell::GenericEndGameShell(CShell* root) : EndGameShell(root) {}

// The texts and the background are deleted here. The side-bet button is deleted only while it has
// not been given to AddControl, and the list is left alone because it is added as soon as it is
// made.
GenericEndGameShell::~GenericEndGameShell() {
    for (AnimatedText* text : OwnedTexts())
        delete text;
    delete m_Background;
    if (m_SideBetButton && !m_SideBetButtonAdded)
        delete m_SideBetButton;
}

// Gathers the text pointers and drops the null ones, so callers can loop without tests even when
// nothing has been built. A new text member must be added here, or it is neither shown, hidden nor
// deleted with the rest.
std::vector<AnimatedText*> GenericEndGameShell::OwnedTexts() const {
    std::vector<AnimatedText*> texts = {m_GolferName, m_Caption, m_ListHeading, m_WinnerLine};
    for (int i = 0; i < 6; ++i) {
        texts.push_back(m_RowLabels[i]);
        texts.push_back(m_RowValues[i]);
    }
    texts.erase(std::remove(texts.begin(), texts.end(), nullptr), texts.end());
    return texts;
}

void GenericEndGameShell::Enter() {
    if (!InitResultsScreen())
        return; // ended unseen: the HUD stays as Continue left it
    BuildGenericResults();
    results::HideHud();
}

// This screen's two commands are handled first, and the base class then runs on each call whatever
// the state was.
unsigned GenericEndGameShell::Process() {
    switch (GetState()) {
    case EndGameCmd_GolferChosen: ShowSelectedGolfer(); break;
    case EndGameCmd_SideBets: OpenSideBets(); break;
    default: break;
    }
    return EndGameShell::Process();
}

// The order of steps matters: the texts are made before the list, the list is filled before the
// selected golfer is shown, and the winner line comes last. With no watched group (-1) no widget
// is made.
void GenericEndGameShell::BuildGenericResults() {
    if (!m_Settings || m_Settings->WatchGroup() == -1)
        return;
    // A sudden-death hole that leaves the lead tied gets no results of its own: what the base
    // shows is hidden and the Continue state is added at once, before any widget of this class
    // exists.
    if (m_Settings->InSuddenDeath() && m_TiedForLead) {
        HideResults();
        AddState(EndGameCmd_Continue);
        return;
    }
    const bool skins = m_Settings->TypeOfPlay() == TypeOfPlay_Skins;
    // Gives each text the same colour and font. A text that should not be seen is still made and
    // then hidden, so both row arrays are full after the build and can be written without null
    // tests.
    auto text = [this](TextInfo* info, bool show) {
        info->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        info->SetFont(ScaleY(12), "QVX Sans", false, true, -1);
        AnimatedText* made = MakeText(info);
        if (show)
            ShowAnimation(made);
        else
            made->Hide();
        return made;
    };
    // Positions are written in unscaled layout units; x and y are scaled by their own factors.
    auto rect = [this](int l, int t, int r, int b) { return CRect(ScaleX(l), ScaleY(t), ScaleX(r), ScaleY(b)); };
    const int height = ScaleY(12);

    m_Background = MakePicture(21057, 254, 246);
    {
        auto* info = new ButtonInfo(GetBmpInstance(), EndGameCmd_SideBets, CPoint(ScaleX(612), ScaleY(484)),
                                    CRect(0, 0, ScaleX(155), ScaleY(20)), 1437, 1436, 0, ButtonState_Up);
        auto* label = new TextInfo(EndGameCmd_SideBets, CRect(0, 0, ScaleX(155), ScaleY(20)), ScaleY(10), 0x24, 0,
                                   0xFFFFFFFF, false, 0.0f);
        label->SetTextColorOff(0, 0xFFFFFFFF);
        label->SetTextColorOn(0xFFFFFF, 0xFFFFFFFF);
        m_SideBetButton = new CHighlightBtnShell(this, info, nullptr, label, true, GetScaleX(), GetScaleY(), 0);
        m_SideBetButton->SetSortOrder(static_cast<SortOrder>(35));
    }
    m_ListHeading = text(new TextInfo(Text_ListHeading, rect(321, 228, 447, 240), height, 0x24, 0xFFFFFF, 0xFFFFFFFF,
                                      false, 0.0f), true);
    // The golfer's name, his round's lines and the winner's line are white: the panel is dark.
    m_GolferName = text(new TextInfo(Text_NoGolfer, rect(617, 269, 763, 281), height, 0x25, 0xFFFFFF, 0xFFFFFFFF, false,
                                     0.0f),
                        true);
    m_Caption = text(new TextInfo(Text_Caption, rect(617, 313, 763, 325), height, 0x25, 0xFFFFFF, 0xFFFFFFFF, false,
                                  0.0f), true);
    for (int row = 0; row < 6; ++row) {
        // Rows are 19 units apart from 360, so row 0 covers 360 to 372 and row 5 covers 455 to
        // 467. The last row is shown in skins only.
        const int top = 360 + 19 * row;
        const bool show = row < 5 || skins;
        m_RowLabels[row] = text(new TextInfo(Text_RowLabels[row], rect(610, top, 756, top + 12), height,
                                             row == 0 ? 0x22u : 0x26u, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f),
                                show);
    }
    for (int row = 0; row < 6; ++row) {
        // The same formula as for the labels keeps each value level with its label; change both
        // together.
        const int top = 360 + 19 * row;
        const bool show = row < 5 || skins;
        m_RowValues[row] = text(new TextInfo("", rect(760, top, 887, top + 12), height, row == 0 ? 0x20u : 0x24u,
                                             0xFFFFFF, 0xFFFFFFFF, false, 0.0f),
                                show);
    }
    // The list and its scroll bar stay inside the panel picture (254, 246, 146 x 320), as far from
    // its bottom as the first line is from its top; a list reaching y 796 ran off the screen.
    auto* list = new ListBoxInfo("", rect(278, 279, 384, 246 + 320 - 33), height, 0, 0xFFFFFF, 0xFFFFFFFF, false);
    list->SetTextColorOn(0x0A0ADC, 0xFFFFFFFF);
    list->SetTextColorOff(0xFFFFFF, 0xFFFFFFFF);
    list->SetLineOffset(ScaleY(22));
    list->MultiSelect(false);
    // Made after the name and value texts on purpose: ShowSelectedGolfer tests only m_GolferList
    // and then uses those texts, so a list that exists must mean they exist too.
    m_GolferList = new CListBoxShell(this, list, EndGameCmd_GolferChosen, 1052, nullptr, GetScaleX(), GetScaleY(), 20,
                                     1.0f);
    m_GolferList->SetSortOrder(static_cast<SortOrder>(35));
    AddControl(m_GolferList);

    if (skins)
        m_RowLabels[0]->SetText(static_cast<DWORD>(Text_SkinsScoreLabel));
    FillGolferList();
    // Needs the selection and m_Group that FillGolferList has just set; called earlier, it would
    // show the empty details.
    ShowSelectedGolfer();
    // The winner line across its box, or on two lines when a long name needs them (toward the
    // golfer's name below, which starts at 269).
    CRect winnerBox = rect(617, 228, 763, 240);
    // Only the name is fitted to the box's width. The words around it can still make the whole
    // line too wide, which is why the finished line is measured again below.
    const std::string winner = FormatWinnerLine(FindWinner(), winnerBox.Width(), height);
    unsigned winnerFormat = 0x25;
    if (TextPixelWidth(winner, height, EndGameFace) > winnerBox.Width()) {
        // The box grows downward from the same top, and the format has to change with it for the
        // text to use both lines.
        winnerBox.bottom = winnerBox.top + 2 * TextLineHeight(height);
        winnerFormat = 0x11;
    }
    m_WinnerLine = text(new TextInfo(winner.c_str(), winnerBox, height, winnerFormat, 0xFFFFFF, 0xFFFFFFFF, false, 0.0f),
                        true);
    CGameCommand game;
    // The button was made above in any case, but it becomes a control only when side bets are on
    // and the game has more than one player. m_SideBetButtonAdded records this for the destructor
    // and for showing and hiding.
    if (m_Settings->SideBets() && game.GetNumPlayers() > 1) {
        AddControl(m_SideBetButton);
        m_SideBetButtonAdded = true;
    }
}

void GenericEndGameShell::FillGolferList() {
    // Emptied before the guard, so no golfer pointers from an earlier fill remain if the function
    // returns early.
    m_Group.clear();
    if (!m_GolferList || !m_Settings)
        return;
    m_GolferList->SetText("");
    // Each name fits its line, clear of the list's scroll bar beside it.
    ListBoxInfo* info = m_GolferList->GetListInfo();
    // Without list info the width is INT_MAX, so each name counts as fitting and the letters keep
    // their size.
    const int width = info ? CRect(info->GetRect()).Width() : INT_MAX;
    int size = info ? info->GetPointSize() : ScaleY(12);
    const std::string face = info ? info->GetFontFace() : EndGameFace;
    for (CPlayer* golfer : CPlayoffRoutine::SelectedGolfers(*m_Settings))
        if (golfer->Pairing() == m_Settings->WatchGroup())
            m_Group.push_back(golfer);
    // A name told apart by its player ("Zeltu Harvo (Ann)") is read whole: the lines' letters
    // get smaller (down to three quarters) before a name is cut.
    const auto allFit = [&](int points) {
        return std::all_of(m_Group.begin(), m_Group.end(),
                           [&](CPlayer* golfer) { return TextPixelWidth(golfer->GetAlias(), points, face) <= width; });
    };
    // Integer arithmetic: a size of 16 may shrink to 12, a size of 15 to 11. The lower bound of 1
    // keeps a tiny size from reaching 0.
    const int smallest = std::max(1, size * 3 / 4);
    int fitting = size;
    // Goes down one point at a time and stops at the first size where the whole group fits, or at
    // the smallest allowed.
    while (fitting > smallest && !allFit(fitting))
        --fitting;
    // The smaller font is taken only if it lets all names be read whole. From 16, names that fit
    // at 13 are all drawn at 13; if one is still too wide at 12, the font stays at 16 and FitName
    // deals with the long names at that size.
    if (info && fitting != size && allFit(fitting)) {
        info->SetFont(fitting, face.c_str(), false, true, -1);
        size = fitting;
    }
    // Adds one line for each entry of m_Group, in order. Sorting or skipping here would make
    // ShowSelectedGolfer pick the wrong golfer.
    for (CPlayer* golfer : m_Group)
        m_GolferList->AddString(results::FitName(golfer->GetAlias(), width, size, face).c_str());
    if (!m_Group.empty())
        m_GolferList->SetSelection(0, true);
}

void GenericEndGameShell::ShowSelectedGolfer() {
    if (!m_GolferList || !m_Settings)
        return;
    // The selection may be negative or past the group's end, for instance when the group is empty,
    // so it is checked before it is used as an index.
    const int line = m_GolferList->GetSelection(0);
    if (line < 0 || line >= static_cast<int>(m_Group.size())) {
        // No golfer in the group: the details stay empty.
        m_GolferName->SetText(static_cast<DWORD>(Text_NoGolfer));
        for (AnimatedText* value : m_RowValues)
            value->SetText("");
        return;
    }
    CPlayer* golfer = m_Group[static_cast<std::size_t>(line)];
    // Box width, size and face are read back from the text itself, so the name is fitted to what
    // the build really set.
    TextInfo* nameInfo = m_GolferName->GetTextInfo();
    m_GolferName->SetText(
        results::FitName(golfer->GetAlias(), CRect(nameInfo->GetRect()).Width(), nameInfo->GetPointSize(), nameInfo->GetFontFace())
            .c_str());
    std::string winnings;
    PrintAmericanMoney(winnings, std::max(golfer->GetWinnings(), 0));

    int birdies = 0, pars = 0, eagles = 0;
    CCourse* course = golfer->CurrentCourse();
    // Normally the record of hole 0 serves for the whole round. If the golfer conceded a hole or
    // the course's stats are shared, the counts are summed hole by hole instead, leaving out the
    // holes he conceded. A missing record adds nothing, so the counts stay 0.
    if (golfer->ConcededHoleInRound() || (course && course->IsStatShared())) {
        for (int hole = m_Settings->FirstHoleNumber(); hole <= m_Settings->LastHoleNumber(); ++hole) {
            if (golfer->IsConcededHoleOut(static_cast<DWORD>(hole)))
                continue;
            if (PlayerStats* stats = golfer->GetHoleStats(hole)) {
                birdies += stats->NumBirdies();
                pars += stats->NumPars();
                eagles += stats->NumEagles();
            }
        }
    } else if (PlayerStats* stats = golfer->GetHoleStats(0)) {
        birdies = stats->NumBirdies();
        pars = stats->NumPars();
        eagles = stats->NumEagles();
    }
    m_RowValues[3]->SetText(EndGameNumber(birdies).c_str());
    m_RowValues[4]->SetText(EndGameNumber(pars).c_str());
    m_RowValues[2]->SetText(EndGameNumber(eagles).c_str());
    if (m_Settings->TypeOfPlay() == TypeOfPlay_Skins)
        m_RowValues[5]->SetText(winnings.c_str());
    // A golfer who quit or left the game shows the mark that says so, not a score that would
    // read as a round played to its end.
    if (golfer->IsQuitter() || golfer->GoneFromGame())
        m_RowValues[0]->SetText(static_cast<DWORD>(Text_EndGameQuit));
    else
        m_RowValues[0]->SetText(GetGolferScoreText(golfer).c_str());

    int experience = 0;
    // Golfers who are not career players, shipped players and created pros show 0. For the others
    // the round's points and the trophy-ball points are added: 120 and 30 give 150. A missing
    // record counts as 0 points.
    if (golfer->IsCareerPlayer() && !golfer->IsShippedPlayer()) {
        auto* career = dynamic_cast<CareerPlayer*>(golfer);
        if (career && !career->IsCreatedPro()) {
            PlayerStats* stats = golfer->GetHoleStats(0);
            experience = (stats ? stats->GetNumExpPointsWon() : 0) + career->GetTrophyBallExpThisRound();
        }
    }
    m_RowValues[1]->SetText(std::to_string(experience).c_str());
}

// Most types of play print the golfer's total through the settings. The skills competition ignores
// that total and prints the best shot distance of his team.
std::string GenericEndGameShell::GetGolferScoreText(CPlayer* golfer) {
    std::string text;
    if (!golfer || !m_Settings)
        return text;
    switch (m_Settings->TypeOfPlay()) {
    case TypeOfPlay_Skins: m_Settings->GetScoreText(text, golfer->TotalScore(), false); break;
    case TypeOfPlay_SkillsCompetition: {
        CGameCommand game;
        const float distance = game.GetBestSkillsShotDistance(golfer->GetTeam());
        // Below zero and exactly zero each have a text of their own; only a positive distance is
        // printed as a number.
        if (distance < 0.0f)
            GetString(Text_NoSkillsShot, text);
        else if (distance == 0.0f)
            GetString(Text_ZeroSkillsShot, text);
        else
            PrintLongDistance(text, distance, false);
        break;
    }
    default: m_Settings->GetScoreText(text, golfer->TotalScore(), true); break;
    }
    return text;
}

std::string GenericEndGameShell::FormatWinnerLine(CPlayer* winner, int width, int pointSize) {
    if (!winner)
        return std::string();
    // Uppercase comes before fitting because capitals are usually wider; a name fitted in
    // lowercase could outgrow the box. The whole line is uppercased again below for the words that
    // FormatTextId adds.
    const std::string name = results::FitName(EndGameUpper(winner->GetAlias()), width, pointSize, EndGameFace);
    std::string line;
    FormatTextId(line, Text_Winner, name.c_str());
    return EndGameUpper(line);
}

// Collects the group afresh from the settings, so it does not depend on FillGolferList. Other
// types of play than the two below, and groups of one, give null, which leaves the winner line
// blank.
CPlayer* GenericEndGameShell::FindWinner() {
    if (!m_Settings)
        return nullptr;
    std::vector<CPlayer*> group;
    for (CPlayer* golfer : CPlayoffRoutine::SelectedGolfers(*m_Settings))
        if (golfer->Pairing() == m_Settings->WatchGroup())
            group.push_back(golfer);
    std::vector<CPlayer*> winners;
    const int play = m_Settings->TypeOfPlay();
    auto teamTotal = [](CPlayer* golfer) { return golfer->GetTeam() ? golfer->GetTeam()->TotalScore() : golfer->TotalScore(); };
    // A side whose golfers all quit or left is out of the running; a golfer without a team is
    // his own side.
    auto outOfGame = [](CPlayer* golfer) {
        return golfer->GetTeam() ? golfer->GetTeam()->IsOutOfGame() : golfer->IsQuitter() || golfer->GoneFromGame();
    };
    if (play == TypeOfPlay_1 && group.size() > 1) {
        // Two passes: the lowest total among those still in the game, then whoever has it. Totals
        // of 70 and 72 name the first golfer; 70, 72 and 70 leave two winners and so name nobody.
        // If all are out, no one is collected.
        int best = INT_MAX;
        for (CPlayer* golfer : group)
            if (!outOfGame(golfer))
                best = std::min(best, teamTotal(golfer));
        for (CPlayer* golfer : group)
            if (!outOfGame(golfer) && teamTotal(golfer) == best)
                winners.push_back(golfer);
    } else if (play == TypeOfPlay_Shootout && group.size() > 1) {
        // The shootout has a winner once a single golfer of the group is left without flag 4.
        for (CPlayer* golfer : group)
            if (!golfer->GetBaseFlags().GetFlag(4))
                winners.push_back(golfer);
    }
    return winners.size() == 1 ? winners.front() : nullptr;
}

void GenericEndGameShell::OpenSideBets() { AddChild(new SideBetDisplayShell(this)); }

void GenericEndGameShell::ShowResults() {
    EndGameShell::ShowResults();
    // A button that was never added as a control is left alone, here and in HideResults.
    if (m_SideBetButton && m_SideBetButtonAdded)
        m_SideBetButton->Show();
    for (AnimatedText* text : OwnedTexts())
        text->Show();
    if (m_Background)
        m_Background->Show();
    if (m_GolferList)
        m_GolferList->Show();
}

// BuildGenericResults calls this before it has made any widget, so each pointer is tested and
// OwnedTexts may be empty.
void GenericEndGameShell::HideResults() {
    EndGameShell::HideResults();
    if (m_SideBetButton && m_SideBetButtonAdded)
        m_SideBetButton->Hide();
    for (AnimatedText* text : OwnedTexts())
        text->Hide();
    if (m_Background)
        m_Background->Hide();
    if (m_GolferList)
        m_GolferList->Hide();
}
