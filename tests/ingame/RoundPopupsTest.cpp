// The round's pop-up screens: skills competition, team ball choice, shot lessons, hole-load wait,
// help text, shot-risk tips and side-bet results, each on its own over an engine round.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ingame/InterfaceControlShell.h"
#include "ingame/PopupTextShells.h"
#include "ingame/ShotLessonShells.h"
#include "ingame/SideBetDisplayShell.h"
#include "ingame/SkillsDisplayShell.h"
#include "ingame/ShotShells.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Display.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/NetworkPacket.h"
#include "interfaces/Stats.h"
#include "shell/EngineRoundFixture.h"
#include "shell/ShellInput.h"
#include "shell/controls/HighlightBtnShell.h"
#include "shell/controls/ListBoxShell.h"
#include "shell/controls/ScrollBarShell.h"

namespace {

using shelltest::TextOf;

// A missing text object reads as an empty string, so a test that expects words fails on the
// comparison instead of crashing.
std::string Shown(AnimatedText* text) {
    std::string out;
    if (text)
        text->GetText(out);
    return out;
}

// Returns a copy, so the lines can still be read after the screen has changed or closed. A null
// list and an empty list both give an empty vector; a test that must tell them apart has to check
// the pointer itself.
std::vector<std::string> Lines(CListBoxShell* list) {
    return list ? list->GetListInfo()->Lines() : std::vector<std::string>();
}

// Hands the key straight to the screen's OnKey, past the root, and sends just the press. A test
// that needs the release has to send WM_KEYUP itself.
void Key(CShell* screen, int key) {
    KeyboardInput input;
    input.Message = WM_KEYDOWN;
    input.Key = key;
    screen->OnKey(&input);
}

// Common ground for the pop-up tests. A test sets up golfers and, where needed, a started game,
// puts one screen under the root with Open, drives it by keys, states, messages or the clock, runs
// Frame so that the work is done, and asks IsOpen whether the screen is still there.
class RoundPopupsTest : public shelltest::EngineRoundFixture {
protected:
    // The base fixture comes down first, while the display still exists, so nothing it takes down
    // finds the display already gone.
    void TearDown() override {
        EngineRoundFixture::TearDown();
        display.reset();
    }
    // Replaces the display and stretches the root to the same size, so screens opened afterwards
    // are laid out for it. It has to be called before Open. On a repeated call the new display is
    // constructed before the old one is destroyed.
    void UseDisplay(int width, int height) {
        display = std::make_unique<CDisplay>();
        display->SetScreenSize(static_cast<UINT>(width), static_cast<UINT>(height));
        root->SetRect(CRect(0, 0, width, height));
    }
    // The game of the watched group started (golfers get their balls), no hole played.
    void StartGame() {
        // Golfers must have been added before this call. The assertions below return from this
        // helper alone, so after a failure the calling test still runs on.
        LoadCourse();
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_EQ(game.StartGame(), 1);
    }
    // Returns the pointer with its own type, so the test can create a screen, attach it and then
    // call that screen's methods.
    template <typename T>
    T* Open(T* screen) {
        root->AddChild(screen);
        return screen;
    }
    // Compares addresses and does not look into the screen, so it may be asked about one that has
    // already been closed and removed.
    bool IsOpen(CShell* screen) const {
        for (int i = 0; i < root->GetChildCount(); ++i)
            if (root->GetChildAt(i) == screen)
                return true;
        return false;
    }

    // Stays empty unless a test calls UseDisplay.
    std::unique_ptr<CDisplay> display;
};

// ---------------------------------------------------------------------------------------
// Shot-risk tips, help text, hole-load wait

TEST_F(RoundPopupsTest, ShotRiskTipsFollowTheRiskTable) {
    // Blocks lists the first id of each expected tip block, in the order shot, club, lie. The
    // three low-risk blocks appear together in the 0.29, 0.1, 0.1 row; a low shot beside a raised
    // club or lie, as in 0.2, 0.3, 0.25, brings just the raised one's block.
    struct Case {
        float Shot, Club, Lie;
        std::vector<int> Blocks;
    };
    const Case cases[] = {
        {0.7f, 0.1f, 0.1f, {25831}},                // high shot risk; low club and lie need shot < 0.3
        {0.3f, 0.1f, 0.1f, {25834}},                // 0.3 as a float lies just above the double 0.3
        {0.29f, 0.1f, 0.1f, {25837, 25955, 25846}}, // every risk low
        {0.3f, 0.3f, 0.1f, {25834, 25952}},         // so it counts as medium for shot and club
        {0.6f, 0.1f, 0.1f, {25831}},                // 0.6 as a float is above the double 0.6: high
        {0.35f, 0.7f, 0.5f, {25834, 25849, 25843}},
        {0.2f, 0.3f, 0.25f, {25952}},
        {0.29f, 0.25f, 0.3f, {25843}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Shot << " " << c.Club << " " << c.Lie);
        std::vector<int> expected;
        // A block is two neighbouring ids, so 25831 expands to 25831 and 25832. The comparison
        // below also fixes their order.
        for (int block : c.Blocks) {
            expected.push_back(block);
            expected.push_back(block + 1);
        }
        EXPECT_EQ(ShotRiskTipCandidates(c.Shot, c.Club, c.Lie), expected);
    }
    // Medium shot and club risk with a low lie: nothing applies, the general tips stand in.
    EXPECT_EQ(ShotRiskTipCandidates(0.5f, 0.5f, 0.1f).size(), 4u);
    // With all three risks just over 0.3, the medium blocks are joined into one list of six: shot
    // first, then club, then lie.
    EXPECT_EQ(ShotRiskTipCandidates(0.31f, 0.31f, 0.31f),
              (std::vector<int>{25834, 25835, 25952, 25953, 25843, 25844}));
}

// No golfer has been added, so there are no risks to judge and the tip comes from the fallback
// block. Which of its two ids is shown is left open, and the text is then checked against the id
// the screen reports.
TEST_F(RoundPopupsTest, ShotRiskTipWithoutAGolferShowsAGeneralTip) {
    auto* tip = Open(new ShotRiskTipShell(root, 25830));
    EXPECT_TRUE(tip->GetTipId() == ShotRiskTip_FallbackBlock || tip->GetTipId() == ShotRiskTip_FallbackBlock + 1);
    EXPECT_EQ(Shown(tip->GetTip()), TextOf(static_cast<DWORD>(tip->GetTipId())));
    EXPECT_EQ(Shown(tip->GetTitle()), TextOf(25830));
    EXPECT_TRUE(Lines(tip->GetList()).empty());
}

// The tip's words, wrapped in their box, stay clear of the empty list's scroll bar beside them,
// at every screen size the options offer.
TEST_F(RoundPopupsTest, ShotRiskTipKeepsClearOfTheScrollBar) {
    for (const SIZE size : {SIZE{800, 600}, SIZE{1024, 768}, SIZE{1280, 1024}}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        UseDisplay(size.cx, size.cy);
        auto* tip = Open(new ShotRiskTipShell(root, 25830));
        ASSERT_NE(tip->GetTip(), nullptr);
        ASSERT_NE(tip->GetList()->GetScrollBar(), nullptr);
        const CRect words = tip->GetTip()->GetTextInfo()->GetRect();
        const CRect bar(*tip->GetList()->GetScrollBar()->GetRect());
        // An empty rectangle would make the comparison below say nothing about a real bar.
        EXPECT_FALSE(bar.IsRectEmpty());
        EXPECT_LT(words.right, bar.left) << "the words run under the scroll bar";
        // Taken off before the next size, so the display is not replaced while this tip is still
        // open.
        root->RemoveChild(tip);
    }
}

// The two ids are the first and last line, both included: 25400 to 25445 makes 46 lines.
TEST_F(RoundPopupsTest, HelpTextListsItsLinesAndScrollsWithTheArrows) {
    auto* help = Open(new TextDisplayShell(root, 25219, 25400, 25445));
    const std::vector<std::string> lines = Lines(help->GetList());
    ASSERT_EQ(lines.size(), 46u);
    EXPECT_EQ(lines.front(), TextOf(25400));
    EXPECT_EQ(lines.back(), TextOf(25445));
    CListBoxShell* list = help->GetList();
    // A negative row means that nothing is selected yet.
    EXPECT_LT(list->GetSelection(0), 0);
    Key(help, VK_DOWN);
    EXPECT_EQ(list->GetSelection(0), 0) << "Down with no selection selects the first line";
    Key(help, VK_UP);
    EXPECT_EQ(list->GetSelection(0), 0) << "Up on the first line keeps it";
    Key(help, VK_DOWN);
    // Right acts as Down and Left as Up: the selection goes from 0 to 1 by Down, to 2 by Right and
    // back to 1 by Left.
    Key(help, VK_RIGHT);
    EXPECT_EQ(list->GetSelection(0), 2);
    Key(help, VK_LEFT);
    EXPECT_EQ(list->GetSelection(0), 1);
    Key(help, VK_TAB);
    // Closing is not immediate: the key asks for it and the frames carry it out, so IsOpen is read
    // after they have run.
    Frame();
    Frame();
    EXPECT_FALSE(IsOpen(help)) << "Tab closes as the button does";
}

TEST_F(RoundPopupsTest, HoleLoadBoxStandsAtItsOriginAndGoesWhenTheHoleHasLoaded) {
    // The top edge does not simply scale with the height: 170 at 768 would give about 133 at 600,
    // but the box stands at 103.
    const struct {
        int Width, Height, Top;
    } sizes[] = {{1024, 768, 170}, {800, 600, 103}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.Width);
        UseDisplay(size.Width, size.Height);
        auto* box = Open(new HoleLoadWaitShell());
        EXPECT_EQ(box->GetBoxTopLeft().y, size.Top);
        EXPECT_TRUE(box->IsModal());
        Frame();
        EXPECT_TRUE(IsOpen(box)) << "nothing but the loaded hole closes it";
        // A different game message must leave the box open, so the box has to look at the code and
        // not close on whatever arrives.
        MessageInput other;
        other.Code = GM_HOLESTARTED;
        box->OnMessage(&other);
        Frame();
        EXPECT_TRUE(IsOpen(box));
        MessageInput loaded;
        loaded.Code = GM_HOLELOADED;
        box->OnMessage(&loaded);
        Frame();
        Frame();
        EXPECT_FALSE(IsOpen(box));
    }
}

// ---------------------------------------------------------------------------------------
// Shot lessons

TEST_F(RoundPopupsTest, LessonTextsFollowTheLessonAndTheControlMethod) {
    // The method picks a run of pages inside the lesson. Lesson 1 has three pages for each method
    // tried: 512 starts at 24342, so 256 starts at 24345. Lesson 2 has one page each, 24348 to
    // 24351. Lesson numbers 0 and 25 fall back to title 31540 and page 24362.
    struct Case {
        int Lesson;
        DWORD Method;
        int Title, First, Pages;
    };
    const Case cases[] = {
        {1, 512, 31494, 24342, 3},  {1, 256, 31494, 24345, 3},  {2, 256, 31495, 24349, 1},
        {2, 512, 31495, 24348, 1},  {2, 4096, 31495, 24351, 1}, {2, 1024, 31495, 24350, 1},
        {3, 4096, 31496, 24355, 1}, {3, 0, 31496, 24354, 1},    {10, 512, 31503, 24366, 1},
        {11, 512, 24365, 24372, 3}, {11, 2048, 24365, 24372, 2}, {24, 512, 24336, 24337, 3},
        {8, 512, 31924, 24360, 1},  {23, 256, 31936, 25513, 1}, {0, 512, 31540, 24362, 1},
        {25, 512, 31540, 24362, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lesson " << c.Lesson << " method " << c.Method);
        const ShotLessonPages pages = ShotLessonTexts(c.Lesson, c.Method);
        EXPECT_EQ(pages.TitleId, c.Title);
        EXPECT_EQ(pages.FirstPage, c.First);
        // LastPage is itself a page, hence the 1: pages 24372 to 24373 count as two.
        EXPECT_EQ(pages.LastPage - pages.FirstPage + 1, c.Pages);
    }
}

TEST_F(RoundPopupsTest, LessonPanelStepsThroughItsPagesThenCloses) {
    // The lesson and the golfer's control method are set before the panel is built, since it
    // already shows its title and first page when it opens.
    settings->CareerLessonType(static_cast<LESSONTYPE>(11));
    CPlayer* golfer = AddGolfer("Ash", 0, 0, 0, PlayerType_Human);
    golfer->SetControlMethod(2048);
    auto* panel = Open(new ShotLessonDisplayShell());
    EXPECT_EQ(Shown(panel->GetTitle()), TextOf(24365));
    EXPECT_EQ(Shown(panel->GetBody()), TextOf(24372));
    EXPECT_TRUE(panel->HasMorePages());
    // AddState just queues the command; the following Frame runs it. The first Next moves from
    // 24372 to the last page, 24373, and the second finds no page left and closes the panel.
    panel->AddState(ShotLessonDisplayShell::Cmd_Next);
    Frame();
    EXPECT_EQ(Shown(panel->GetBody()), TextOf(24373)) << "two-click ends on its second page";
    EXPECT_FALSE(panel->HasMorePages());
    EXPECT_TRUE(IsOpen(panel));
    panel->AddState(ShotLessonDisplayShell::Cmd_Next);
    Frame();
    Frame();
    EXPECT_FALSE(IsOpen(panel));

    // Without a selected golfer no control method applies: the general page of the lesson.
    settings->FlushSelectedPlayers();
    settings->CareerLessonType(static_cast<LESSONTYPE>(2));
    auto* general = Open(new ShotLessonDisplayShell());
    EXPECT_EQ(general->GetControlMethod(), 0u);
    EXPECT_EQ(Shown(general->GetBody()), TextOf(24350));
    EXPECT_EQ(general->GetLessonPicture(), nullptr);
}

// For the first four entries the exit code equals the state that was sent. State 24377 stands for
// leaving without a choice, written here as code 0.
TEST_F(RoundPopupsTest, ControlChooserReportsThePickAsItsExitCode) {
    const std::pair<int, int> picks[] = {{24363, 24363}, {24364, 24364}, {24365, 24365}, {24336, 24336}, {24377, 0}};
    for (const auto& [state, code] : picks) {
        SCOPED_TRACE(state);
        auto* chooser = Open(new ShotLessonChooseControlShell());
        // A recognisable value is put in beforehand. A pick has to replace it, and after 24377 the
        // root must not receive it, which is why the check below looks for 77 in that case.
        chooser->SetExitCode(77);
        chooser->AddState(state);
        Frame();
        EXPECT_FALSE(IsOpen(chooser));
        // The root, its parent, takes the exit code as its next state.
        EXPECT_EQ(root->FindState(code == 0 ? 77 : code, true) >= 0, code != 0);
        // Without this, a code left over from one round could satisfy or spoil the check in the
        // next.
        root->ClearStates();
    }
}

// Rules are tried in the order bump, flop, spin, power tee, and give tips 0 to 3. They start at
// shot mastery 5, 8, 18 and 52, so rows with 60 pass each level and fail for another reason. The
// limits are exclusive: a distance of 1080 is too far for the flop, 2880 too near for the spin,
// and a height of 72 too low for the flop.
TEST_F(RoundPopupsTest, CareerShotTipsTakeTheFirstRuleThatHolds) {
    struct Case {
        const char* Name;
        int Mastery;
        int Informed; // bit i: tip i already told
        DWORD Lie;
        bool GreenAhead;
        float Distance, Above;
        int Tip;
    };
    const Case cases[] = {
        {"bump", 5, 0, Lie_InFairway, true, 300.0f, 0.0f, 0},
        {"bump not below its level", 4, 0, Lie_InFairway, true, 300.0f, 0.0f, CareerShotTip_None},
        {"bump not from the green", 60, 0, Lie_OnGreen, true, 300.0f, 0.0f, CareerShotTip_None},
        {"bump needs the green ahead", 60, 0, Lie_InRough, false, 300.0f, 0.0f, CareerShotTip_None},
        {"bump told: no second time", 60, 1, Lie_InRough, true, 300.0f, 0.0f, CareerShotTip_None},
        {"flop", 8, 0, Lie_InRough, false, 800.0f, 80.0f, 1},
        {"bump wins over flop", 60, 0, Lie_InRough, true, 800.0f, 80.0f, 0},
        {"flop told: the next rule", 60, 3, Lie_InRough, true, 800.0f, 80.0f, CareerShotTip_None},
        {"flop not from a bunker", 60, 0, Lie_InBunker, false, 800.0f, 80.0f, CareerShotTip_None},
        {"flop needs the pin high", 60, 0, Lie_InRough, false, 800.0f, 72.0f, CareerShotTip_None},
        {"flop range ends at 1080", 60, 0, Lie_InRough, false, 1080.0f, 80.0f, CareerShotTip_None},
        {"spin", 18, 0, Lie_InFairway, false, 3000.0f, 0.0f, 2},
        {"spin needs the fairway", 60, 0, Lie_InRough, false, 3000.0f, 0.0f, CareerShotTip_None},
        {"spin range starts past 2880", 60, 0, Lie_InFairway, false, 2880.0f, 0.0f, CareerShotTip_None},
        {"power tee", 52, 0, Lie_OnTheTee, false, 15000.0f, 0.0f, 3},
        {"power tee below its level", 51, 0, Lie_OnTheTee, false, 15000.0f, 0.0f, CareerShotTip_None},
        {"power tee told", 60, 8, Lie_OnTheTee, false, 15000.0f, 0.0f, CareerShotTip_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CareerShotTipFacts facts;
        facts.ShotMastery = c.Mastery;
        // Spreads the bits over the four flags: 3 marks the bump and the flop as told, 8 just the
        // power tee.
        for (int i = 0; i < 4; ++i)
            facts.Informed[i] = (c.Informed >> i) & 1;
        facts.BallLie = c.Lie;
        facts.GreenAhead = c.GreenAhead;
        facts.PinDistance = c.Distance;
        facts.PinAbove = c.Above;
        EXPECT_EQ(CareerShotTipRule(facts), c.Tip);
    }
}

// Runs the rule on a live golfer through the HUD and checks that the golfer himself remembers
// having been told.
TEST_F(RoundPopupsTest, CareerGolferIsToldOfAShotOnlyOnce) {
    settings->UserMode(UserMode_Career);
    CPlayer* golfer = AddGolfer("Ash", 0, 0, 0, PlayerType_Career);
    auto* career = dynamic_cast<CareerPlayer*>(golfer);
    ASSERT_NE(career, nullptr);
    // 60 lies above the 52 that the power tee tip needs.
    career->SetAttributeVal(static_cast<AttributeType>(2), 60);
    StartGame();
    CGameCommand game;
    ASSERT_EQ(game.StartHole(), 1);
    // The ball is put on the tee after the hole has started and before the check, because the tip
    // depends on where it lies.
    golfer->UpdateBallPosition(Lie_OnTheTee);
    ASSERT_NE(golfer->GetCurrentHole(), nullptr);
    auto* hud = new InterfaceControlShell(root);
    root->AddChild(hud);
    // The HUD may have children of its own, so the test counts from here instead of from zero.
    const int before = hud->GetChildCount();
    hud->CheckCareerShotTips(golfer);
    ASSERT_EQ(hud->GetChildCount(), before + 1);
    // The new tip is expected as the last child. The cast then proves its type before its ids are
    // read.
    auto* tip = dynamic_cast<ShotLessonInformShell*>(hud->GetChildAt(hud->GetChildCount() - 1));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetTitleId(), CareerShotTip_Title);
    EXPECT_EQ(tip->GetBodyId(), 24386) << "the power tee from the tee";
    EXPECT_TRUE(career->InformedAboutPowerTee());
    hud->CheckCareerShotTips(golfer);
    EXPECT_EQ(hud->GetChildCount(), before + 1) << "told once";
}

TEST_F(RoundPopupsTest, ShotTipShowsItsTextsAndClosesOnOk) {
    auto* tip = new ShotLessonInformShell();
    // The bodies follow one another by tip number, so tip 2 is 24385, just before the power tee's
    // 24386. The ids are set before the screen is opened.
    tip->SetTextIds(CareerShotTip_Title, CareerShotTip_FirstBody + 2);
    Open(tip);
    EXPECT_EQ(Shown(tip->GetTitle()), TextOf(24387));
    EXPECT_EQ(Shown(tip->GetBody()), TextOf(24385));
    tip->AddState(ShotLessonInformShell::Cmd_Ok);
    Frame();
    Frame();
    EXPECT_FALSE(IsOpen(tip));
}

// ---------------------------------------------------------------------------------------
// Skills competition

TEST_F(RoundPopupsTest, SkillDetailClosesAfterFiveSeconds) {
    auto* detail = Open(new CSkillsDetailShell("LONGEST DRIVE", "Hit it far."));
    EXPECT_EQ(Shown(detail->GetTitleText()), "LONGEST DRIVE");
    EXPECT_EQ(Shown(detail->GetDescriptionText()), "Hit it far.");
    // The limit itself still counts as open: at 5000 ms the screen stays, and one millisecond more
    // closes it.
    platform::AdvanceClock(5000);
    Frame();
    EXPECT_TRUE(IsOpen(detail));
    platform::AdvanceClock(1);
    Frame();
    Frame();
    EXPECT_FALSE(IsOpen(detail));
}

// A negative distance and a distance of zero have texts of their own, 24037 and 24049; a positive
// one is printed as a long distance. Headings for the indexes 9 and -1 are empty.
TEST_F(RoundPopupsTest, SkillLineTexts) {
    EXPECT_EQ(SkillDistanceText(-1.0f), TextOf(24037));
    EXPECT_EQ(SkillDistanceText(0.0f), TextOf(24049));
    std::string far;
    PrintLongDistanceFloat(far, 3600.0f, false);
    EXPECT_EQ(SkillDistanceText(3600.0f), far);
    EXPECT_EQ(SkillHeading(9), "");
    EXPECT_EQ(SkillHeading(-1), "");
    std::string upper = TextOf(25130);
    // The cast to unsigned char matters for letters beyond ASCII, because toupper is undefined for
    // negative values other than EOF.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(SkillHeading(0), upper);
}

TEST_F(RoundPopupsTest, SkillsResultsShowTheLeaderAndCloseWithTabOrEscape) {
    settings->TypeOfPlay(TypeOfPlay_SkillsCompetition);
    CPlayer* ash = AddGolfer("Ash", 5, 1, 0);
    CPlayer* birch = AddGolfer("Birch", 5, 2, 0);
    StartGame();
    // Equal totals leave the decision to the winnings, which the rows below vary. If those are
    // equal too, the leader's name gives way to a text: 25141 with money won, 24090 without.
    ash->SetTotalScore(5);
    birch->SetTotalScore(5);
    struct Case {
        const char* Name;
        int AshWins, BirchWins;
        std::string Leader;
        int Money;
    };
    const Case cases[] = {
        {"tied leaders with the same winnings", 300, 300, TextOf(25141), 300},
        {"tied leaders without winnings", 0, 0, TextOf(24090), 0},
        {"tied totals, the richer leads", 100, 400, "Birch", 400},
    };
    // One key per row, taken in step with the cases, so a new row needs a new key here.
    const int keys[] = {VK_TAB, VK_ESCAPE, VK_TAB};
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ash->SetWinnings(c.AshWins);
        birch->SetWinnings(c.BirchWins);
        auto* results = Open(new CSkillsDisplayShell(false));
        EXPECT_EQ(Shown(results->GetText(CSkillsDisplayShell::Text_Leader)), c.Leader);
        std::string money;
        PrintAmericanMoney(money, c.Money);
        EXPECT_EQ(Shown(results->GetText(CSkillsDisplayShell::Text_Winnings)), money);
        EXPECT_EQ(Shown(results->GetText(CSkillsDisplayShell::Text_LeaderLabel)), TextOf(25335));
        EXPECT_TRUE(results->IsModal());
        const int key = keys[k++];
        Key(results, key);
        // Escape is sent as a press and a release, while for Tab the press is enough.
        if (key == VK_ESCAPE) {
            KeyboardInput up;
            up.Message = WM_KEYUP;
            up.Key = VK_ESCAPE;
            results->OnKey(&up);
        }
        Frame();
        Frame();
        Frame();
        EXPECT_FALSE(IsOpen(results));
        EXPECT_EQ(CSkillsDisplayShell::GetTitle(), TextOf(30045)) << "the title comes back after a close";
    }
    // One leader: his name and winnings.
    birch->SetTotalScore(9);
    // Birch keeps the 400 from the last row, so he is ahead both in total, 9 to 5, and in
    // winnings.
    ash->SetWinnings(250);
    // True asks for the end-of-round form: the leader's label becomes 25333 instead of 25335, and
    // cancelling leaves exit code 103.
    auto* results = Open(new CSkillsDisplayShell(true));
    EXPECT_EQ(Shown(results->GetText(CSkillsDisplayShell::Text_Leader)), "Birch");
    EXPECT_EQ(Shown(results->GetText(CSkillsDisplayShell::Text_LeaderLabel)), TextOf(25333));
    results->OnCancel();
    EXPECT_EQ(results->GetExitCode(), 103) << "the end of the round moves on to the round's end";
}

// Covers the short form shown after a single skill: it is not modal, its list has no scroll bar,
// and it closes by the clock, still open at 10000 ms and gone after 10001.
TEST_F(RoundPopupsTest, SingleSkillResultIsShortAndClosesItself) {
    settings->TypeOfPlay(TypeOfPlay_SkillsCompetition);
    AddGolfer("Ash", 0, 1, 0);
    AddGolfer("Birch", 0, 2, 0);
    StartGame();
    // The flag and the title belong to the class, not to one screen, so they must be set before
    // the screen is created.
    CSkillsDisplayShell::SetSingleSkillResult(true);
    CSkillsDisplayShell::SetTitle("ASH WINS");
    auto* result = Open(new CSkillsDisplayShell(false));
    EXPECT_FALSE(result->IsModal());
    EXPECT_EQ(Shown(result->GetText(CSkillsDisplayShell::Text_Title)), "ASH WINS");
    ASSERT_NE(result->GetCloseButton(), nullptr);
    EXPECT_FALSE(result->GetList()->IsScrollBarEnabled());
    platform::AdvanceClock(10000);
    Frame();
    EXPECT_TRUE(IsOpen(result));
    platform::AdvanceClock(1);
    Frame();
    Frame();
    EXPECT_FALSE(IsOpen(result));
    // Closing has to reset the shared flag and title, or the next results screen would open in the
    // short form under this heading.
    EXPECT_FALSE(CSkillsDisplayShell::IsSingleSkillResult());
    EXPECT_EQ(CSkillsDisplayShell::GetTitle(), TextOf(30045));
}

TEST_F(RoundPopupsTest, SkillsResultsWithoutAWatchedGameCloseAtOnce) {
    // With no group watched there is no game to show. The screen builds no list, hence the null
    // check, and a single frame removes it.
    settings->WatchGroup(-1);
    auto* results = Open(new CSkillsDisplayShell(false));
    EXPECT_EQ(results->GetList(), nullptr);
    Frame();
    EXPECT_FALSE(IsOpen(results));
}

// ---------------------------------------------------------------------------------------
// Team ball choice

class TeamChoiceTest : public RoundPopupsTest {
protected:
    // Team 1: Ash, Birch, Cedar; team 2: Dale. Ash has the honours.
    void SetUpTeams() {
        settings->TypeOfPlay(TypeOfPlay_10);
        ash = AddGolfer("Ash", 0, 1, 0);
        birch = AddGolfer("Birch", 0, 1, 0);
        cedar = AddGolfer("Cedar", 0, 1, 0);
        dale = AddGolfer("Dale", 0, 2, 0);
        // All four golfers must be in before the game starts. Their order gives their places: Ash
        // 0, Birch 1, Cedar 2, Dale 3.
        StartGame();
    }
    // A line without a tab comes back whole, since substr then receives npos as its length.
    static std::string NameColumn(const std::string& line) { return line.substr(0, line.find('\t')); }
    std::vector<std::string> Names(CListBoxShell* list) {
        std::vector<std::string> names;
        for (const std::string& line : Lines(list))
            names.push_back(NameColumn(line));
        return names;
    }
    CPlayer* ash = nullptr;
    CPlayer* birch = nullptr;
    CPlayer* cedar = nullptr;
    CPlayer* dale = nullptr;
};

TEST_F(TeamChoiceTest, ChoosingScreenListsTheBallsAndSendsTheGolferARowShows) {
    SetUpTeams();
    // The ball is kept so that it can be given back at the end of this part.
    CGolfBall* ball = birch->GetGolfBall();
    birch->SetGolfBall(nullptr); // a member without a ball is left out...
    auto* choice = Open(new ShotShell(0));
    EXPECT_EQ(Shown(choice->GetTitle()), TextOf(24224));
    EXPECT_EQ(Names(choice->GetList()), (std::vector<std::string>{"Ash", "Cedar"}));
    Frame();
    choice->GetList()->SetSelection(1, true);
    choice->PreviewTeamBall(1);
    EXPECT_EQ(choice->GetPreviewed(), cedar) << "...and the preview passes over it";
    // Row 1 shows Cedar, the game's golfer 2, even though Birch before him has no line; a row
    // past the list is clamped to the last line.
    choice->SendShotSelection(5);
    // Row 5 becomes row 1, Cedar's line, and what is sent is his golfer number, 2, not the row.
    EXPECT_EQ(choice->GetLastSent(), 2);
    Frame();
    EXPECT_FALSE(IsOpen(choice));
    birch->SetGolfBall(ball);

    // The same screen under another type of play carries another title, 24225.
    settings->TypeOfPlay(TypeOfPlay_12);
    auto* other = Open(new ShotShell(0));
    EXPECT_EQ(Shown(other->GetTitle()), TextOf(24225));
    other->SendShotSelection(-3);
    EXPECT_EQ(other->GetLastSent(), 0) << "a negative row is the first line";
}

TEST_F(TeamChoiceTest, WaitingScreenFollowsOnlyItsOwnGamesChoice) {
    SetUpTeams();
    auto* wait = Open(new ShotWaitShell(0));
    EXPECT_EQ(Shown(wait->GetTitle()), TextOf(24228));
    EXPECT_FALSE(wait->OnAccept());
    EXPECT_FALSE(wait->OnCancel());
    Frame();
    EXPECT_TRUE(IsOpen(wait)) << "accept and cancel leave it open";

    // The four payload bytes carry the chosen number. Both packets have the same content and
    // differ in their game id alone, so that must be what decides.
    const std::int32_t value = 1;
    NetworkPacket otherGame(PKT_PLAYER, PacketFlags_None, 4, reinterpret_cast<const unsigned char*>(&value));
    otherGame.SetSubType(SUB_SHOT_SELECTION);
    otherGame.SetGameID(5);
    MessageInput message;
    message.Code = PKT_PLAYER;
    // The message carries the packet's address as an integer, so the packet has to stay alive
    // until OnMessage returns.
    message.Param = reinterpret_cast<std::intptr_t>(&otherGame);
    wait->OnMessage(&message);
    EXPECT_FALSE(wait->HasChoiceArrived()) << "another game's choice";

    NetworkPacket own(PKT_PLAYER, PacketFlags_None, 4, reinterpret_cast<const unsigned char*>(&value));
    own.SetSubType(SUB_SHOT_SELECTION);
    own.SetGameID(0);
    message.Param = reinterpret_cast<std::intptr_t>(&own);
    wait->OnMessage(&message);
    EXPECT_TRUE(wait->HasChoiceArrived());
    // Once the choice has come, the list is locked while the screen stays up a little longer.
    EXPECT_TRUE(wait->GetList()->IsDisabled());
    // The wait runs from the arrival of the choice. Here the limit itself closes the screen: open
    // at 1999 ms, gone at 2000, unlike the skill screens, which need one millisecond more.
    platform::AdvanceClock(1999);
    Frame();
    Frame();
    EXPECT_TRUE(IsOpen(wait)) << "open until 2000 ms after the choice";
    platform::AdvanceClock(1);
    Frame();
    Frame();
    Frame();
    EXPECT_FALSE(IsOpen(wait));
}

TEST_F(TeamChoiceTest, TeamMateScreenCountsUsesAndDisablesOkForAMemberWithout) {
    SetUpTeams();
    CGameCommand game(0);
    // The lines expected below depend on Ash being the one to play, as the current golfer is left
    // out.
    ASSERT_EQ(game.GetPlayer(), ash) << "Ash plays now";
    ASSERT_NE(cedar->GetRoundStats(), nullptr);
    cedar->GetRoundStats()->SetNumShotAttempts(3);
    auto* mates = Open(new PlayerSelectShell(0));
    EXPECT_EQ(Shown(mates->GetTitle()), TextOf(25990));
    const std::vector<std::string> lines = Lines(mates->GetList());
    ASSERT_EQ(lines.size(), 2u) << "the golfer who plays now has no line";
    EXPECT_EQ(NameColumn(lines[0]), "Birch");
    // The text after the last tab is the count of shots used. Birch shows the 3 set above, Cedar
    // 0.
    EXPECT_EQ(lines[0].substr(lines[0].rfind('\t') + 1), "3");
    EXPECT_EQ(lines[1].substr(lines[1].rfind('\t') + 1), "0");
    mates->GetList()->SetSelection(1, true);
    mates->UpdateOkButton();
    EXPECT_TRUE(mates->GetOkButton()->IsDisabled()) << "Cedar has had his three shots";
    mates->SendShotSelection(1);
    EXPECT_EQ(mates->GetLastSent(), ShotShell::NothingSent);
    mates->GetList()->SetSelection(0, true);
    mates->UpdateOkButton();
    EXPECT_FALSE(mates->GetOkButton()->IsDisabled());
    mates->SendShotSelection(0);
    EXPECT_EQ(mates->GetLastSent(), 1) << "Birch's place in the team";
    Frame();
    EXPECT_FALSE(IsOpen(mates));
}

// Ash is alone in his team and is the one left out, so the list is empty. Row 0 then has no golfer
// behind it, nothing is sent, and the screen stays until its close command.
TEST_F(TeamChoiceTest, TeamMateScreenWithNobodyToChooseSendsNothing) {
    settings->TypeOfPlay(TypeOfPlay_10);
    AddGolfer("Ash", 0, 1, 0);
    AddGolfer("Dale", 0, 2, 0);
    StartGame();
    auto* mates = Open(new PlayerSelectShell(0));
    EXPECT_TRUE(Lines(mates->GetList()).empty());
    mates->SendShotSelection(0);
    EXPECT_EQ(mates->GetLastSent(), ShotShell::NothingSent);
    Frame();
    EXPECT_TRUE(IsOpen(mates)) << "the screen stays for its close button";
    mates->AddState(PlayerSelectShell::Cmd_Close);
    Frame();
    Frame();
    EXPECT_FALSE(IsOpen(mates));
}

// ---------------------------------------------------------------------------------------
// Side bets

class SideBetTest : public RoundPopupsTest {
protected:
    // The switch, the three bets and their stakes of 10 are set before the game starts. Front
    // nine, ace and low ball are the bets the lists below are built from.
    void SetUpBets() {
        settings->AllowSideBets(true);
        for (BET_TYPES bet : {BetType_Front9, BetType_Ace, BetType_LowBall}) {
            settings->SideGameFlags.SetFlag(SideGameFlagOf(bet), true);
            settings->BetAmount(bet, 10);
        }
        ash = AddGolfer("Ash", 0, 0, 0);
        birch = AddGolfer("Birch", 0, 0, 0);
        StartGame();
    }
    // Builds the expected line with the same printing function. The bet's name is text 30001 plus
    // the bet's number, and the leading tab sets the line in.
    static std::string Bet(const char* alias, BET_TYPES bet, int amount) {
        std::string line;
        PrintSideBet(line, alias, 30001 + static_cast<DWORD>(bet), amount);
        return "\t" + line;
    }
    // The amount is printed first, because text 30024 takes the alias and the finished money text.
    static std::string Total(const char* alias, int amount) {
        std::string money, line;
        PrintSideBetAmount(money, amount);
        FormatTextId(line, 30024, alias, money);
        return line;
    }
    CPlayer* ash = nullptr;
    CPlayer* birch = nullptr;
};

TEST_F(SideBetTest, ListsTotalsThenEveryWinByGolferInBetOrder) {
    SetUpBets();
    // Ash aces the first hole; Birch takes every other hole of the front nine and the nine.
    for (int hole = 1; hole <= 9; ++hole) {
        // Ash wins hole 1 with his ace, 1 against 4, and loses the other eight, 5 against 4. Low
        // ball at 10 a hole is therefore 80 less 10, or 70, to Birch. The nine goes to Birch by 36
        // strokes to 41, and the ace pays Ash 10.
        ash->SetStrokesEntry(hole, hole == 1 ? 1 : 5);
        birch->SetStrokesEntry(hole, 4);
    }
    // The total lines show the winnings set here and are not summed from the bets below them:
    // Ash's listed bets come to -70, his total line says -60.
    ash->SetWinnings(-60);
    birch->SetWinnings(60);
    auto* bets = Open(new SideBetDisplayShell(root));
    EXPECT_TRUE(bets->IsModal());
    const std::vector<std::string> expected = {
        TextOf(30022),
        Total("Ash", -60),
        Total("Birch", 60),
        " ",
        TextOf(30023),
        Bet("Ash", BetType_Front9, -10),
        Bet("Ash", BetType_Ace, 10),
        Bet("Ash", BetType_LowBall, -70),
        Bet("Birch", BetType_Front9, 10),
        Bet("Birch", BetType_Ace, -10),
        Bet("Birch", BetType_LowBall, 70),
    };
    EXPECT_EQ(Lines(bets->GetList()), expected);
    EXPECT_NE(Total("Ash", -60).find("Ash"), std::string::npos) << "30024 takes the alias and the amount";
    Key(bets, VK_DOWN);
    EXPECT_EQ(bets->GetList()->GetSelection(0), 0);
    Key(bets, VK_UP);
    EXPECT_EQ(bets->GetList()->GetSelection(0), 0);
    Key(bets, VK_TAB);
    Frame();
    Frame();
    EXPECT_FALSE(IsOpen(bets));
}

// No strokes are entered, so no bet is won. The list ends after the totals and the blank line,
// without heading 30023. With side bets switched off, even the first heading is gone.
TEST_F(SideBetTest, WithoutWinsThereIsNoSecondHeadingAndAloneNothingAtAll) {
    SetUpBets();
    auto* bets = Open(new SideBetDisplayShell(root));
    EXPECT_EQ(Lines(bets->GetList()),
              (std::vector<std::string>{TextOf(30022), Total("Ash", 0), Total("Birch", 0), " "}));
    bets->OnBack();
    Frame();
    settings->AllowSideBets(false);
    auto* off = Open(new SideBetDisplayShell(root));
    EXPECT_TRUE(Lines(off->GetList()).empty());
}

} // namespace
