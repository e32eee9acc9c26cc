// The match-play board: seed labels, the seeds' slots round by round, the bracket of a career
// event with the champion's full name and the user's golfer in yellow, the live state of the
// matches in play, the auto-close and the front end's own modal loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/AnimationCommand.h"
#include "interfaces/AnimationManager.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CareerTypes.h"
#include "interfaces/GameCommand.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/CareerKernel.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/HeadlessBackend.h"
#include "results/ResultsFixture.h"
#include "results/boards/MatchLeaderBoardShell.h"
#include "shell/ShellInput.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

using resultstest::ResultsFixture;
using resultstest::TextOf;

// A null text reads as empty, so a missing bracket text fails a comparison with a name and does
// not crash the test.
std::string MatchShown(AnimatedText* text) {
    std::string value;
    if (text)
        text->GetText(value);
    return value;
}

// Without a text or its text info the result is a fixed value, which spares the colour checks a
// null dereference.
DWORD MatchColorOf(AnimatedText* text) {
    return text && text->GetTextInfo() ? text->GetTextInfo()->GetTextColor() : 0xDEADu;
}

// Golfer names by seed; the lower seed wins every match.
std::string MatchSeedName(int seed) {
    // Only seeds 3 and 1 have two words, so only their labels are shortened; the others, such as
    // "Golfer5", keep their whole name.
    return seed == 3 ? "Ash Lowe" : seed == 1 ? "Birch Tallow" : "Golfer" + std::to_string(seed);
}

class MatchLeaderBoardTest : public ResultsFixture {
protected:
    // The profile outlives a test, and the golfer it names is drawn in the user's colour, so it is
    // cleared before the next test opens a board.
    void TearDown() override {
        SetCurrentProfile("");
        ResultsFixture::TearDown();
    }

    // A match championship of 16 seeds over four rounds, played up to the round given (rounds
    // before it decided: the lower seed wins).
    void MakeEvent(int roundsDecided, bool completed = false) {
        engine::CareerData& career = *kernel->CareerManager()->Career(0);
        // Career 0 is replaced as a whole, so nothing from an earlier event stays behind in the
        // kernel.
        career = engine::CareerData();
        career.Valid = true;
        engine::CareerEvent event;
        event.Name = "Quorvane Match Play";
        event.Format = CarFormat_MatchChampionship;
        // Sixteen seeds need four rounds: 16, 8, 4, 2 and then one champion.
        event.Rounds.resize(4);
        event.Status = completed ? TournamentStatus_Completed : TournamentStatus_InProgress;
        for (int seed = 1; seed <= 16; ++seed) {
            engine::CareerGolfer golfer;
            golfer.Name = MatchSeedName(seed);
            career.Players.push_back(golfer);
            engine::CareerResult result;
            // Player is an index into career.Players, which holds because the golfers are pushed
            // in seed order: seed 1 is player 0.
            result.Player = seed - 1;
            result.Seed = seed;
            // One score for each round; 0 stays for a round not decided or not reached.
            result.Scores.assign(4, 0);
            // Alive after round r when the seed is the lowest of its block of 2^r seeds' slots.
            for (int round = 1; round <= roundsDecided; ++round) {
                // Slots meet in pairs 0-1, 2-3 and so on, so flipping the lowest bit gives the
                // opponent's slot. Seed 3 is in slot 3 in round 3 and meets slot 2.
                const int slot = CMatchLeaderBoardShell::SlotOfSeed(seed, round);
                const int opponentSlot = slot ^ 1;
                // Becomes the lowest seed still alive in the two slots; 99 is above every seed.
                // For seed 3 in round 3 the survivors are 3 and 2, so best is 2.
                int best = 99;
                for (int other = 1; other <= 16; ++other)
                    if (CMatchLeaderBoardShell::SlotOfSeed(other, round) == opponentSlot ||
                        CMatchLeaderBoardShell::SlotOfSeed(other, round) == slot)
                        if (WonUpTo(other, round - 1))
                            best = std::min(best, other);
                // A seed already out gets no score for later rounds. A winner is 2 up and the
                // loser 2 down, so seed 3 ends with 2, 2, -2, 0 after four rounds.
                if (WonUpTo(seed, round - 1))
                    result.Scores[static_cast<std::size_t>(round - 1)] = best == seed ? 2 : -2;
            }
            event.Results.push_back(result);
        }
        career.Events.push_back(event);
        // Selects the event just pushed, the only one of this career.
        settings->TournamentEvent(0);
    }
    // The seed won every round up to this one (lower seeds win).
    static bool WonUpTo(int seed, int round) {
        // Seeds that share a slot in round r + 1 come from the same part of the bracket, and one
        // of them gets through round r. A lower seed in that slot means this one is out: seed 3 is
        // lowest in its slot for rounds 2 and 3, but shares round 4's slot 1 with seed 2. Round 0
        // skips the loop and gives true.
        for (int r = 1; r <= round; ++r) {
            const int slot = CMatchLeaderBoardShell::SlotOfSeed(seed, r + 1);
            for (int other = 1; other < seed; ++other)
                if (CMatchLeaderBoardShell::SlotOfSeed(other, r + 1) == slot)
                    return false;
        }
        return true;
    }
    CMatchLeaderBoardShell* Open(bool resultsMode = false) {
        auto* board = new CMatchLeaderBoardShell(0);
        // The mode is set before the board enters the root, because it decides which controls the
        // board has: a footer in results mode, none without it.
        board->SetResultsBoardMode(resultsMode);
        root->AddChild(board);
        return board;
    }

};

TEST_F(MatchLeaderBoardTest, SeedLabelsShortenTheFirstWordAndStayInTheirBuffer) {
    struct Case {
        const char* Name;
        int Seed;
        const char* Label; // text 24516 filled with the seed and this
    };
    // Only the first word shrinks, and only if another follows. A leading space means there is no
    // first word to shorten, and "É" is kept as a whole character though it takes two bytes.
    const Case cases[] = {
        {"Ash Lowe", 3, "A. Lowe"},
        {"Birch", 12, "Birch"},
        {"Mary Ann Smith", 1, "M. Ann Smith"},
        {"", 5, ""},
        {" Lead", 6, " Lead"},
        {"Zoë Ünal", 2, "Z. Ünal"},
        {"Émile Duval", 2, "É. Duval"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string expected;
        // The expected label goes through the same text id, so the test does not depend on that
        // text's wording.
        FormatTextId(expected, 24516, c.Seed, c.Label);
        EXPECT_EQ(CMatchLeaderBoardShell::SeedLabel(c.Name, c.Seed), expected);
    }
    // A name of any length is cut to the 35 characters of the buffer, never inside a character.
    const std::string longName = "Bartholomew " + std::string(60, 'x');
    std::string cut;
    // "B. " and 32 letters make 35. The cut comes after the shortening; cutting the full name
    // first would leave fewer letters.
    FormatTextId(cut, 24516, 9, ("B. " + std::string(32, 'x')).c_str());
    EXPECT_EQ(CMatchLeaderBoardShell::SeedLabel(longName.c_str(), 9), cut);
    std::string wideName = "Q ";
    for (int i = 0; i < 20; ++i)
        wideName += "\xC3\xBC"; // ü
    // The limit counts bytes: "Q. " takes 3 and 16 two-byte characters take 32, which makes 35. A
    // seventeenth would not fit.
    std::string wideCut = "Q. ";
    for (int i = 0; i < 16; ++i)
        wideCut += "\xC3\xBC";
    std::string wideExpected;
    FormatTextId(wideExpected, 24516, 4, wideCut.c_str());
    EXPECT_EQ(CMatchLeaderBoardShell::SeedLabel(wideName.c_str(), 4), wideExpected);
}

TEST_F(MatchLeaderBoardTest, SeedsGoToTheirSlotsRoundByRound) {
    // Each seed's slot in rounds 1 to 4, from the bracket's order.
    const int firstRound[16] = {1, 16, 8, 9, 4, 13, 5, 12, 2, 15, 7, 10, 3, 14, 6, 11};
    // Each round halves the slot number. Seed 3 starts in slot 12 and goes on to 6, 3, 1 and 0. In
    // round 1 the two seeds of a pair add up to 17.
    for (int slot = 0; slot < 16; ++slot) {
        const int seed = firstRound[slot];
        EXPECT_EQ(CMatchLeaderBoardShell::SlotOfSeed(seed, 1), slot);
        EXPECT_EQ(CMatchLeaderBoardShell::SlotOfSeed(seed, 2), slot / 2);
        EXPECT_EQ(CMatchLeaderBoardShell::SlotOfSeed(seed, 3), slot / 4);
        EXPECT_EQ(CMatchLeaderBoardShell::SlotOfSeed(seed, 4), slot / 8);
        // Round 5 is the champion's place, a single slot that every seed maps to.
        EXPECT_EQ(CMatchLeaderBoardShell::SlotOfSeed(seed, 5), 0);
    }
    // Seeds outside 1 to 16 and rounds outside 1 to 5 give -1, so a caller must check before using
    // the slot as an index.
    for (const auto& [seed, round] : {std::pair{0, 1}, {17, 1}, {1, 0}, {1, 6}})
        EXPECT_EQ(CMatchLeaderBoardShell::SlotOfSeed(seed, round), -1);
}

TEST_F(MatchLeaderBoardTest, AFinishedEventShowsEveryRoundAndTheChampionsFullName) {
    SetCurrentProfile("ash lowe"); // the user's golfer, in any letter case
    MakeEvent(4, true);
    CMatchLeaderBoardShell* board = Open();
    EXPECT_EQ(MatchShown(board->GetTitle()), "Quorvane Match Play");
    // Seed 3 won rounds 1 and 2 and lost the third to seed 2.
    const std::string ash = CMatchLeaderBoardShell::SeedLabel("Ash Lowe", 3);
    // The last argument 1 picks the name and 0 the line that goes with it. The user's golfer keeps
    // the colour in each column he reached, the lost third round included.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(MatchShown(board->GetBracketText(3, round, 1)), ash);
        EXPECT_EQ(MatchColorOf(board->GetBracketText(3, round, 1)), CMatchLeaderBoardShell::Color_User);
    }
    EXPECT_EQ(MatchShown(board->GetBracketText(2, 4, 1)), CMatchLeaderBoardShell::SeedLabel("Golfer2", 2));
    EXPECT_EQ(MatchShown(board->GetBracketText(1, 5, 1)), "Birch Tallow") << "the champion's full name";
    // The champion is not the user's golfer here, so even his place has the ordinary colour.
    EXPECT_EQ(MatchColorOf(board->GetBracketText(1, 5, 1)), CMatchLeaderBoardShell::Color_Other);
    EXPECT_EQ(MatchShown(board->GetBracketText(1, 5, 0)), TextOf(24515));
    // Texts are found by slot, not by golfer: seed 16 shares slot 0 of round 2 with seed 1, so
    // asking for 16 gives the winner of their match.
    EXPECT_EQ(MatchShown(board->GetBracketText(16, 2, 1)), CMatchLeaderBoardShell::SeedLabel("Birch Tallow", 1));
    ASSERT_NE(board->GetDoneButton(), nullptr);
    EXPECT_EQ(board->GetFooter(), nullptr);
}

// The matches of the round in play, from the running games: who leads (or all square), holes
// played, one not begun; matches in play are green.
TEST_F(MatchLeaderBoardTest, LiveMatchesShowTheirStateAndColour) {
    // No round is decided, so the career holds only zeros and whatever the board shows as a match
    // state must come from the running games.
    MakeEvent(0);
    settings->TournamentRound(1);
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(18);
    ASSERT_NE(LoadCourse(), nullptr);
    struct Match {
        int Seeds[2];
        int Scores[2];   // holes up
        int HolesPlayed; // 0: not begun
        std::string Name;
        std::string State;
        DWORD Color;
    };
    std::string allSquare = TextOf(24517), inPlay3, won, notStarted = TextOf(24520), up2;
    PrintMatchScore(up2, 2);
    std::string square;
    PrintMatchScore(square, 0);
    FormatTextId(inPlay3, 24518, square, 3);
    // A match with a leader shows the leader's name, a level one the all-square text, and a match
    // not begun is level too, with a state text of its own. The first State is filled in below,
    // once its text has been built.
    std::vector<Match> matches = {
        {{1, 16}, {2, -2}, 5, "Birch Tallow", "", CMatchLeaderBoardShell::Color_InPlay},
        {{8, 9}, {0, 0}, 3, allSquare, inPlay3, CMatchLeaderBoardShell::Color_InPlay},
        {{4, 13}, {0, 0}, 0, allSquare, notStarted, CMatchLeaderBoardShell::Color_InPlay},
    };
    std::string up2Thru5;
    FormatTextId(up2Thru5, 24518, up2, 5);
    matches[0].State = up2Thru5;
    // Every golfer is added before a game is created. The last argument is the match's index, the
    // same number that Create gets below, and it ties the pair to its game.
    for (std::size_t m = 0; m < matches.size(); ++m)
        for (int i = 0; i < 2; ++i)
            AddGolfer(MatchSeedName(matches[m].Seeds[i]).c_str(), 0, 0, static_cast<int>(m));
    // The command object ends with each pass, yet the board opened after the loop still finds the
    // games, so their state must live outside it.
    for (std::size_t m = 0; m < matches.size(); ++m) {
        CGameCommand game;
        ASSERT_EQ(game.Create(static_cast<int>(m)), static_cast<int>(m));
        ASSERT_EQ(game.StartGame(), 1);
        // The hole after those played is the game's hole.
        game.SetHoleNumber(matches[m].HolesPlayed, false);
        for (int i = 0; i < 2; ++i) {
            CPlayer* golfer = game.GetPlayer(i);
            golfer->SetTotalScore(matches[m].Scores[i]);
            // Stroke entries count holes from 1: with 5 played, holes 1 to 5 get 4 strokes each. A
            // match not begun gets none.
            for (int hole = 1; hole <= matches[m].HolesPlayed; ++hole)
                golfer->SetStrokesEntry(hole, 4);
        }
    }
    CMatchLeaderBoardShell* board = Open();
    for (const Match& match : matches) {
        SCOPED_TRACE(match.Name);
        // A round 1 match is shown in the round 2 slot that its winner will take, and either seed
        // of the pair leads to that slot.
        AnimatedText* name = board->GetBracketText(match.Seeds[0], 2, 1);
        AnimatedText* state = board->GetBracketText(match.Seeds[0], 2, 0);
        EXPECT_EQ(MatchShown(name), match.Name);
        EXPECT_EQ(MatchShown(state), match.State);
        EXPECT_EQ(MatchColorOf(name), match.Color);
        EXPECT_EQ(MatchColorOf(state), match.Color);
    }
}

TEST_F(MatchLeaderBoardTest, BetweenHolesTheBoardClosesAfterTenSecondsOrWhenTheNextHoleStarts) {
    MakeEvent(1);
    struct Case {
        const char* Name;
        int Message;
        DWORD OpenFor;
    };
    for (const Case& c : {Case{"ten seconds", 0, 10000}, Case{"hole started", GM_HOLESTARTED, 0}}) {
        SCOPED_TRACE(c.Name);
        auto* board = new CMatchLeaderBoardShell(0);
        // The seconds and the mode are both set before AddChild, so the board enters already
        // knowing that it stands between holes and must not wait for Done.
        board->SetAutoCloseSeconds(10);
        board->SetResultsBoardMode(true);
        root->AddChild(board);
        ASSERT_NE(board->GetFooter(), nullptr);
        EXPECT_FALSE(board->IsModal());
        // The button exists but is hidden, so the pointer may be used in this mode as well.
        EXPECT_FALSE(board->GetDoneButton()->IsControlShown()) << "no Done button between holes";
        if (c.Message) {
            MessageInput message;
            message.Code = c.Message;
            EXPECT_FALSE(board->OnMessage(&message));
        }
        // Both cases share one pattern: a frame at the limit leaves the board open, and one more
        // millisecond closes it. The hole message therefore does not remove the board inside
        // OnMessage.
        platform::AdvanceClock(c.OpenFor);
        Frame();
        EXPECT_EQ(root->GetChildCount(), 1) << "still open";
        platform::AdvanceClock(1);
        Frame();
        Frame();
        EXPECT_EQ(root->GetChildCount(), 0) << "closed";
    }
}

// A board made for a round nobody watches closes at once, and its destructor still frees
// everything it made whatever the watch group has become.
TEST_F(MatchLeaderBoardTest, WithoutAWatchedRoundTheBoardClosesAtOnce) {
    MakeEvent(1);
    CMatchLeaderBoardShell* board = Open(true);
    // The group changes while the board is open, so its removal runs with a different setting from
    // the one it was built with. Cleanup must go by what the board made, not by the current group.
    settings->WatchGroup(-1);
    root->RemoveChild(board);
    Frame();
    EXPECT_EQ(root->GetChildCount(), 0);
    // This board enters with no watched group, and a single frame is enough to take it off the
    // root.
    Open();
    Frame();
    EXPECT_EQ(root->GetChildCount(), 0);
}

// As drawn: the pictures and bracket texts at their layout rectangles, and a screenshot of it
// (written to $VX_SCREENSHOT_DIR when set).
TEST_F(MatchLeaderBoardTest, TheBoardIsDrawnAtItsLayoutRectangles) {
    // Set before the board opens and taken away again at the end, so the drawing and the
    // screenshot have a backend to work with.
    platform::SetBackend(std::make_unique<platform::CHeadlessBackend>());
    SetCurrentProfile("Ash Lowe");
    MakeEvent(4, true);
    Open(true);
    platform::AdvanceClock(600);
    CAnimationCommand().UpdateAnimations();
    // A copy of the list, so the pointers that find returns stay valid whatever is drawn later.
    const std::vector<platform::DrawItem> items = platform::GetDrawList().Items;
    // Images are matched by id and texts by their exact string, and the first match in drawing
    // order wins. Seed 1's label stands in four rounds, so the position expected below is that of
    // the one drawn first, in round 1.
    auto find = [&](platform::DrawItemKind kind, DWORD id, const std::string& text) -> const platform::DrawItem* {
        for (const platform::DrawItem& item : items)
            if (item.Kind == kind && (kind == platform::DrawItemKind::Image ? item.ImageId == id : item.Text == text))
                return &item;
        return nullptr;
    };
    struct Placed {
        platform::DrawItemKind Kind;
        DWORD Id;
        std::string Text;
        LONG Left, Top;
    };
    // The champion's name and the text under it share a left edge, 23 apart in height. Seed 1's
    // label starts 8 right of and 8 below the corner of image 12120.
    const Placed placed[] = {
        {platform::DrawItemKind::Image, 12120, "", 20, 108},
        {platform::DrawItemKind::Image, 12123, "", 2, 58},
        {platform::DrawItemKind::Text, 0, CMatchLeaderBoardShell::SeedLabel("Birch Tallow", 1), 28, 116},
        {platform::DrawItemKind::Text, 0, CMatchLeaderBoardShell::SeedLabel("Golfer11", 11), 869, 614},
        {platform::DrawItemKind::Text, 0, "Birch Tallow", 452, 364},
        {platform::DrawItemKind::Text, 0, TextOf(24515), 452, 387},
        {platform::DrawItemKind::Text, 0, TextOf(25448), 312, 700},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.Text.empty() ? std::to_string(p.Id) : p.Text);
        const platform::DrawItem* item = find(p.Kind, p.Id, p.Text);
        // Stops before the null pointer is read when a picture or text was not drawn.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Rect.left, p.Left);
        EXPECT_EQ(item->Rect.top, p.Top);
    }
    // A variable that is unset or empty leads to a temporary directory, so the screenshot is taken
    // and checked in either case.
    const char* dir = std::getenv("VX_SCREENSHOT_DIR");
    const std::filesystem::path png =
        (dir && *dir ? std::filesystem::path(dir) : vxtest::MakeTempDir("shots")) / "match-board.png";
    EXPECT_TRUE(platform::SaveScreenshot(png.string()));
    // The board goes first, then what the animation manager still holds, and the backend last, so
    // both are released while the backend they were drawn with still exists.
    root->RemoveAllChildren();
    CAnimationManager::Get()->CleanUp();
    platform::SetBackend(nullptr);
}

} // namespace
