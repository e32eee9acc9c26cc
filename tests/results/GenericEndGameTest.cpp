// The generic end-of-round screen: the watched group's list, the selected golfer's round, the
// winner line, the skins rows and the side-bet button, over rounds played through the engine.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/Display.h"
#include "interfaces/GameCommand.h"
#include "interfaces/Stats.h"
#include "results/ResultsDrawables.h"
#include "results/ResultsFixture.h"
#include "results/endgame/GenericEndGameShell.h"
#include "results/scorecard/ScoreShell.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/ScrollBarShell.h"

namespace {

using resultstest::ResultsFixture;
using resultstest::TextOf;

std::string Shown(AnimatedText* text) {
    std::string out;
    if (text)
        text->GetText(out);
    return out;
}

class GenericEndGameTest : public ResultsFixture {
protected:
    void TearDown() override {
        ResultsFixture::TearDown();
        display.reset();
    }
    void UseDisplay(int width, int height) {
        display = std::make_unique<CDisplay>();
        display->SetScreenSize(static_cast<UINT>(width), static_cast<UINT>(height));
        root->SetRect(CRect(0, 0, width, height));
    }
    std::unique_ptr<CDisplay> display;

    // Plays the game of the watched group over holes 1 to holes, nobody watching the swings.
    void PlayRound(int holes) {
        LoadCourse();
        settings->LastHoleNumber(holes);
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_EQ(game.StartGame(), 1);
        for (int hole = 1; hole <= holes; ++hole) {
            ASSERT_EQ(game.StartHole(), 1);
            ASSERT_EQ(game.FinishHole(), 1);
        }
        game.EndGame();
    }
    GenericEndGameShell* Open() {
        auto* screen = new GenericEndGameShell(root);
        root->AddChild(screen);
        return screen;
    }
    // The winner line as the screen shows it for the golfer (a short name, so whole): the text
    // 25139 with his name, in capitals.
    static std::string WinnerLine(const std::string& name) {
        std::string line;
        FormatTextId(line, 25139, name.c_str());
        for (char& c : line)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return line;
    }
};

TEST_F(GenericEndGameTest, TheWatchedGroupIsListedWithTheSelectedGolfersRound) {
    AddGolfer("Ash", 0, 1, 0);
    AddGolfer("Birch", 0, 2, 0);
    AddGolfer("Cedar", 0, 3, 1);
    PlayRound(3);
    GenericEndGameShell* screen = Open();
    ASSERT_NE(screen->GetGolferList(), nullptr);
    ListBoxInfo* list = screen->GetGolferList()->GetListInfo();
    EXPECT_EQ(list->Lines(), (std::vector<std::string>{"Ash", "Birch"})) << "only the watched group";
    EXPECT_TRUE(list->IsSelected(0));
    // The list and its scroll bar lie inside the list's panel, not down to the screen's bottom.
    std::optional<CRect> panel;
    for (const animator::Drawable& drawable : animator::GetDrawables())
        if (drawable.PictureId == 21057)
            panel = drawable.Rect;
    ASSERT_TRUE(panel.has_value());
    const CRect listRect(list->GetRect());
    EXPECT_GE(listRect.top, panel->top);
    EXPECT_LE(listRect.bottom, panel->bottom);
    ASSERT_NE(screen->GetGolferList()->GetScrollBar(), nullptr);
    const CRect bar(*screen->GetGolferList()->GetScrollBar()->GetRect());
    EXPECT_LE(bar.bottom, panel->bottom) << "the scroll bar ends inside the panel";
    EXPECT_GE(bar.top, panel->top);

    for (int line : {0, 1}) {
        SCOPED_TRACE(line);
        screen->GetGolferList()->SetSelection(line, true);
        screen->RunState(EndGameCmd_GolferChosen);
        CPlayer* golfer = screen->GetGroup()[static_cast<std::size_t>(line)];
        EXPECT_EQ(Shown(screen->GetGolferName()), golfer->GetAlias());
        std::string score;
        settings->GetScoreText(score, golfer->TotalScore(), true);
        EXPECT_EQ(Shown(screen->GetRowValue(0)), score);
        PlayerStats* round = golfer->GetHoleStats(0);
        ASSERT_NE(round, nullptr);
        EXPECT_EQ(Shown(screen->GetRowValue(2)), std::to_string(std::max(round->NumEagles(), 0)));
        EXPECT_EQ(Shown(screen->GetRowValue(3)), std::to_string(std::max(round->NumBirdies(), 0)));
        EXPECT_EQ(Shown(screen->GetRowValue(4)), std::to_string(std::max(round->NumPars(), 0)));
        EXPECT_EQ(Shown(screen->GetRowValue(1)), "0") << "no experience for a computer golfer";
    }

    // The winner line: the one lowest team total of the group, or nothing on a tie.
    const int ash = screen->GetGroup()[0]->TotalScore(), birch = screen->GetGroup()[1]->TotalScore();
    EXPECT_EQ(Shown(screen->GetWinnerText()), ash == birch ? "" : WinnerLine(ash < birch ? "Ash" : "Birch"));
}

TEST_F(GenericEndGameTest, TheWinnerLineNeedsExactlyOneWinner) {
    struct WinnerCase {
        const char* Name;
        TYPEOFPLAY Play;
        std::vector<int> Scores; // team i + 1 each
        std::vector<bool> Out;   // golfer quit (shootout: out; stroke play: its team is out)
        std::string Winner;
    };
    const WinnerCase cases[] = {
        {"stroke play, one lowest", TypeOfPlay_1, {2, -1, 0}, {false, false, false}, "G1"},
        {"stroke play, shared lowest", TypeOfPlay_1, {-1, -1, 0}, {false, false, false}, ""},
        {"stroke play, the quitter's team is left out", TypeOfPlay_1, {-3, -1, 0}, {true, false, false}, "G1"},
        {"a group of one", TypeOfPlay_1, {0}, {false}, ""},
        {"shootout, one still in", TypeOfPlay_Shootout, {0, 0, 0}, {true, false, true}, "G1"},
        {"shootout, two still in", TypeOfPlay_Shootout, {0, 0, 0}, {true, false, false}, ""},
        {"skins has no winner line", TypeOfPlay_Skins, {3, 1}, {false, false}, ""},
    };
    for (const WinnerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings->FlushSelectedPlayers();
        teams.clear();
        settings->TypeOfPlay(c.Play);
        for (std::size_t i = 0; i < c.Scores.size(); ++i) {
            CPlayer* golfer = AddGolfer(("G" + std::to_string(i)).c_str(), c.Scores[i], static_cast<int>(i) + 1);
            golfer->MarkQuitter(c.Out[i]);
        }
        GenericEndGameShell* screen = Open();
        EXPECT_EQ(Shown(screen->GetWinnerText()), c.Winner.empty() ? "" : WinnerLine(c.Winner));
        screen->RunState(EndGameCmd_Continue);
        Frame();
        ASSERT_EQ(root->GetChildCount(), 0);
    }
}

TEST_F(GenericEndGameTest, SkinsShowTheWinningsRowAndSideBetsTheirButton) {
    struct LayoutCase {
        const char* Name;
        TYPEOFPLAY Play;
        bool SideBets;
        int Golfers;
        unsigned ScoreLabel;
        bool WinningsRow;
        bool SideBetButton;
    };
    const LayoutCase cases[] = {
        {"stroke play", TypeOfPlay_1, false, 2, 25468, false, false},
        {"skins", TypeOfPlay_Skins, false, 2, 25492, true, false},
        {"side bets", TypeOfPlay_1, true, 2, 25468, false, true},
        {"side bets with one golfer", TypeOfPlay_1, true, 1, 25468, false, false},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.Name);
        settings->FlushSelectedPlayers();
        teams.clear();
        settings->TypeOfPlay(c.Play);
        settings->AllowSideBets(c.SideBets);
        settings->UseLowBall(c.SideBets);
        for (int i = 0; i < c.Golfers; ++i) {
            CPlayer* golfer = AddGolfer(("G" + std::to_string(i)).c_str(), i, i + 1);
            golfer->SetWinnings(-50);
        }
        PlayRound(1);
        GenericEndGameShell* screen = Open();
        EXPECT_EQ(Shown(screen->GetRowLabel(0)), TextOf(c.ScoreLabel));
        EXPECT_EQ(screen->GetRowLabel(5)->IsShown(), c.WinningsRow);
        EXPECT_EQ(screen->GetRowValue(5)->IsShown(), c.WinningsRow);
        if (c.WinningsRow) {
            std::string zero;
            PrintAmericanMoney(zero, 0);
            EXPECT_EQ(Shown(screen->GetRowValue(5)), zero) << "negative winnings show as 0";
        }
        EXPECT_EQ(screen->IsSideBetButtonAdded(), c.SideBetButton);
        screen->RunState(EndGameCmd_Continue);
        Frame();
        EXPECT_EQ(root->GetChildCount(), 0);
    }
}

// A golfer who quit the round, or whose machine left the game, shows the quitter's mark in
// place of a score; the golfers who played on show theirs.
TEST_F(GenericEndGameTest, AGolferWhoLeftShowsTheQuitMarkForHisScore) {
    CPlayer* ash = AddGolfer("Ash", 7, 1);
    CPlayer* birch = AddGolfer("Birch", 3, 2);
    CPlayer* cedar = AddGolfer("Cedar", 2, 3);
    PlayRound(1);
    birch->MarkQuitter(true);
    cedar->SetGoneFromGame(true);
    GenericEndGameShell* screen = Open();
    const struct {
        CPlayer* Golfer;
        bool Left;
    } rows[] = {{ash, false}, {birch, true}, {cedar, true}};
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(rows[line].Golfer->GetAlias());
        screen->GetGolferList()->SetSelection(line, true);
        screen->RunState(EndGameCmd_GolferChosen);
        std::string score;
        settings->GetScoreText(score, rows[line].Golfer->TotalScore(), true);
        EXPECT_EQ(Shown(screen->GetRowValue(0)), rows[line].Left ? TextOf(25312) : score);
    }
}

// Where golfers of different machines share a name, the one of another machine carries his
// player's name after his own. At every screen size the options offer, each name fits its line
// of the list (clear of its scroll bar) and the golfer's name box, the player's name kept; the
// winner line names him whole within its box, on two lines where one will not hold it.
TEST_F(GenericEndGameTest, NamesToldApartByTheirPlayerFitTheirLines) {
    for (const SIZE size : {SIZE{800, 600}, SIZE{1024, 768}, SIZE{1280, 1024}}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        UseDisplay(size.cx, size.cy);
        settings->FlushSelectedPlayers();
        teams.clear();
        AddGolfer("Zeltu Harvo (Ann)", -2, 1);
        AddGolfer("Zeltu Harvo", 1, 2);
        AddGolfer("Zeltu Harvo (Cy)", 3, 3);
        GenericEndGameShell* screen = Open();
        ListBoxInfo* list = screen->GetGolferList()->GetListInfo();
        const CRect lines(list->GetRect());
        const CRect bar(*screen->GetGolferList()->GetScrollBar()->GetRect());
        EXPECT_LE(lines.right, bar.left);
        const std::vector<std::string> shown = list->Lines();
        ASSERT_EQ(shown.size(), 3u);
        const char* const players[] = {"(Ann)", "", "(Cy)"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(shown[static_cast<std::size_t>(i)]);
            const std::string& line = shown[static_cast<std::size_t>(i)];
            EXPECT_LE(TextPixelWidth(line, list->GetPointSize(), list->GetFontFace()), lines.Width()) << "runs past its line";
            EXPECT_EQ(line.rfind("Zel", 0), 0u) << "the golfer's own name is gone";
            EXPECT_NE(line.find(players[i]), std::string::npos) << "the player's name is gone";
            screen->GetGolferList()->SetSelection(i, true);
            screen->RunState(EndGameCmd_GolferChosen);
            TextInfo* name = screen->GetGolferName()->GetTextInfo();
            EXPECT_LE(TextPixelWidth(Shown(screen->GetGolferName()), name->GetPointSize(), name->GetFontFace()),
                      CRect(name->GetRect()).Width());
        }

        TextInfo* winner = screen->GetWinnerText()->GetTextInfo();
        const std::string line = Shown(screen->GetWinnerText());
        EXPECT_NE(line.find("ZELTU HARVO (ANN)"), std::string::npos) << line;
        const CRect box(winner->GetRect());
        const bool oneLine = (winner->GetFormat() & 0x20) != 0;
        EXPECT_EQ(oneLine, TextPixelWidth(line, winner->GetPointSize(), winner->GetFontFace()) <= box.Width()) << line;
        const CSize extent = winner->GetSize(!oneLine);
        EXPECT_LE(extent.cx, box.Width()) << line;
        EXPECT_LE(extent.cy, box.Height()) << line;
        EXPECT_LT(box.bottom, CRect(screen->GetGolferName()->GetTextInfo()->GetRect()).top) << "over the golfer's name";
        root->RemoveChild(screen);
    }
}

// A name is fitted by its golfer's part; the player's part after it stays while there is room.
TEST(ResultsNames, ANameGivesWayBeforeThePlayerWhoTellsItApart) {
    const std::string face = "QVX Sans";
    const int size = 12;
    const std::string ellipsis = "\xE2\x80\xA6";
    auto width = [&](const std::string& text) { return TextPixelWidth(text, size, face); };
    struct Case {
        const char* Name;
        int Width;
        std::string Expected; // empty: checked by the rules below
    };
    const std::string told = "Zeltu Harvo (Ann)";
    const Case cases[] = {
        {"fits whole", width(told), told},
        {"a pixel short", width(told) - 1, ""},
        {"room for one letter and the player", width("Z" + ellipsis + " (Ann)"), "Z" + ellipsis + " (Ann)"},
        {"no room for the player", width("Zel" + ellipsis), "Zel" + ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string fitted = results::FitName(told, c.Width, size, face);
        EXPECT_LE(width(fitted), c.Width) << fitted;
        if (!c.Expected.empty()) {
            EXPECT_EQ(fitted, c.Expected);
        } else {
            EXPECT_NE(fitted.find(ellipsis + " (Ann)"), std::string::npos) << fitted;
            EXPECT_EQ(fitted.rfind("Zeltu", 0), 0u) << fitted;
        }
    }
    // A name without a player's part loses its end; a multi-byte letter is never split.
    EXPECT_EQ(results::FitName("Zoë Zoë Zoë", width("Zoë Z" + ellipsis), size, face), "Zoë Z" + ellipsis);
    EXPECT_EQ(results::FitName("Zoë Zoë Zoë", width("Zo" + ellipsis), size, face), "Zo" + ellipsis);
}

TEST_F(GenericEndGameTest, AnEmptyWatchedGroupShowsNoGolfer) {
    AddGolfer("Ash", 0, 1, 2);
    GenericEndGameShell* screen = Open();
    ASSERT_NE(screen->GetGolferList(), nullptr);
    EXPECT_EQ(screen->GetGolferList()->GetListInfo()->GetNumLines(), 0);
    EXPECT_EQ(Shown(screen->GetGolferName()), TextOf(25475));
    screen->RunState(EndGameCmd_GolferChosen);
    EXPECT_EQ(Shown(screen->GetRowValue(0)), "");
    EXPECT_EQ(Shown(screen->GetWinnerText()), "");
}

TEST_F(GenericEndGameTest, ScorecardAndLeaderboardOpenOverTheScreen) {
    settings->Tournament(true);
    AddGolfer("Ash", 0, 1);
    AddGolfer("Birch", 1, 2);
    GenericEndGameShell* screen = Open();
    ASSERT_NE(screen->GetLeaderboardButton(), nullptr);
    const int before = screen->GetChildCount();
    screen->RunState(EndGameCmd_Leaderboard);
    EXPECT_EQ(screen->GetChildCount(), before + 1);
    screen->RunState(EndGameCmd_Scorecard);
    EXPECT_EQ(screen->GetChildCount(), before + 2);
    EXPECT_EQ(CScoreShell::Current != nullptr, true);
}

} // namespace

// The list reads a name told apart by its player whole ("Zeltu Harvo (Ann)", not cut in its
// golfer's part) at every screen size the options offer: its letters get smaller, within its
// line.
TEST_F(GenericEndGameTest, ANameToldApartByItsPlayerIsReadWholeInTheList) {
    for (const SIZE size : {SIZE{800, 600}, SIZE{1024, 768}, SIZE{1280, 1024}}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        UseDisplay(size.cx, size.cy);
        settings->FlushSelectedPlayers();
        teams.clear();
        AddGolfer("Zeltu Harvo (Ann)", -2, 1);
        AddGolfer("Zeltu Harvo (Cy)", 3, 2);
        GenericEndGameShell* screen = Open();
        ListBoxInfo* list = screen->GetGolferList()->GetListInfo();
        EXPECT_EQ(list->Lines(), (std::vector<std::string>{"Zeltu Harvo (Ann)", "Zeltu Harvo (Cy)"}));
        for (const std::string& line : list->Lines())
            EXPECT_LE(TextPixelWidth(line, list->GetPointSize(), list->GetFontFace()), CRect(list->GetRect()).Width()) << line;
        EXPECT_GE(list->GetPointSize() * 4, screen->ScaleY(12) * 3) << "letters smaller than three quarters";
        root->RemoveChild(screen);
    }
}
