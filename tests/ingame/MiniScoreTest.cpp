// The mini scorecard's rules: the arrows' mode steps (skills competition, side bets off,
// practice), the hole and par cells, and which mug-shot names are looked up as files.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "ingame/MiniScoreShell.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/MachineSettings.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "shell/controls/ListBoxShell.h"

namespace hudtest {
namespace {

// StepMode works on plain values, with no panel or settings behind it. Modes 0 to 8 form a ring,
// so 8 steps on to 0 and 0 steps back to 8. In a skills competition either arrow swaps 0 and 7. A
// mode outside the ring, such as 9 or -1, lands on 0. Mode 7 steps to 8 here even though side bets
// may be off: that skip belongs to the panel's NextMode and PreviousMode.
TEST(MiniScoreModes, ArrowsStepThroughTheNineModesAndOnlyScoresAndMoneyInSkills) {
    const struct {
        int mode;
        bool next, skills;
        int to;
    } cases[] = {
        {0, true, false, 1},  {0, false, false, 8}, {3, true, false, 4}, {3, false, false, 2},
        {6, true, false, 7},  {6, false, false, 5}, {7, true, false, 8}, {7, false, false, 6},
        {8, true, false, 0},  {8, false, false, 7}, {0, true, true, 7},  {0, false, true, 7},
        {7, true, true, 0},   {7, false, true, 0},  {9, true, false, 0}, {-1, false, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MiniScoreShell::StepMode(c.mode, c.next, c.skills), c.to)
            << c.mode << (c.next ? " next" : " previous") << (c.skills ? " skills" : "");
}

// Hole 19 gets dashes in place of a number. In the par cell the extra holes are tested before the
// skills flag: hole 21 shows text 29632 even with skills set, while hole 3 shows a dash. A par of
// 2 also gives the dash.
TEST(MiniScoreTexts, HoleAndParCells) {
    const std::string hole = TextOfId(24048), par = TextOfId(24047);
    EXPECT_EQ(MiniScoreShell::HoleText(1), hole + " 1");
    EXPECT_EQ(MiniScoreShell::HoleText(18), hole + " 18");
    EXPECT_EQ(MiniScoreShell::HoleText(19), hole + " --");
    const struct {
        int par, hole;
        bool skills;
        std::string shown;
    } cases[] = {
        {4, 7, false, par + " 4"},         {5, 18, false, par + " 5"}, {2, 3, false, "-"},
        {4, 3, true, "-"},                 {4, 19, false, TextOfId(29630)},
        {4, 20, false, TextOfId(29631)},   {4, 21, true, TextOfId(29632)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MiniScoreShell::ParText(c.par, c.hole, c.skills), c.shown) << c.par << " " << c.hole;
    // Both sides of the comparisons above come from the same text lookup, so they would also agree
    // on a bare "#29630". This line makes sure a real text was found.
    EXPECT_NE(TextOfId(29630), "#29630");
}

// A refused name gives an empty path, not an error. The rows cover null and empty names, both
// kinds of slash, a drive colon, a bare ".." and a control character.
TEST(MiniScorePicture, OnlyAPlainFileNameIsLookedUnderThePlayersFolder) {
    const struct {
        const char* mugShot;
        std::string path;
    } cases[] = {
        {"ann_qv_pic.dds", "data\\players\\ann_qv_pic.dds"},
        {nullptr, ""},
        {"", ""},
        {"..\\..\\Bin\\KZ.ini", ""},
        {"../../etc/passwd", ""},
        {"C:evil.dds", ""},
        {"..", ""},
        {"a\nb.dds", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MiniScoreShell::MugShotPath(c.mugShot), c.path) << (c.mugShot ? c.mugShot : "(null)");
}

class MiniScorePanelTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        UseDisplay(1024, 768);
        settings = CSystemCommand().GetGameSettings();
        // A fatal failure inside SetUp makes gtest skip the test body, so the tests can use this
        // pointer without checking it again.
        ASSERT_NE(settings, nullptr);
        CSystemCommand().GetMachineSettings()->ShowMiniScore(true);
        panel = new MiniScoreShell(screen, CPoint(564, 11));
        screen->AddChild(panel);
    }
    CGameSettings* settings = nullptr;
    MiniScoreShell* panel = nullptr;
};

// The same panel goes through all the rows, so each row first has to bring it back to mode 0. With
// side bets off, seven steps reach mode 7 and the eighth passes over 8 to 0; with them on, the
// eighth stops at 8.
TEST_F(MiniScorePanelTest, StepsSkipSideBetsWhenOffAndPracticeKeepsScores) {
    const struct {
        int gameType;
        bool sideBets;
        int forwardSteps, backwardSteps;
        int mode;
        DWORD title;
    } cases[] = {
        {0, false, 7, 0, 7, 25309},  // up to money
        {0, false, 8, 0, 0, 25302},  // side bets skipped forward
        {0, false, 0, 1, 7, 25309},  // and backward
        {0, true, 8, 0, 8, 25311},   // side bets on: their mode is shown
        {0, true, 0, 1, 8, 25311},
        {2, true, 3, 2, 0, 25302},   // practice: the arrows change nothing
    };
    for (const auto& c : cases) {
        // The ordinary game type must be set before the loop below. Under type 2 the arrows leave
        // the mode alone, so a loop waiting for mode 0 from another mode would not end.
        settings->GameType(static_cast<PLAYGOLFTYPE>(0));
        // The general switch and the low-ball bet are turned on and off together, so no row covers
        // one without the other.
        settings->AllowSideBets(c.sideBets);
        settings->UseLowBall(c.sideBets);
        while (panel->GetMode() != 0)
            panel->NextMode();
        settings->GameType(static_cast<PLAYGOLFTYPE>(c.gameType));
        for (int i = 0; i < c.forwardSteps; ++i)
            panel->NextMode();
        for (int i = 0; i < c.backwardSteps; ++i)
            panel->PreviousMode();
        EXPECT_EQ(panel->GetMode(), c.mode) << c.gameType << " " << c.forwardSteps << "/" << c.backwardSteps;
        std::string title;
        EXPECT_EQ(panel->GetTitle()->GetText(title), TextOfId(c.title));
    }
    settings->GameType(static_cast<PLAYGOLFTYPE>(0));
}

// The settings are changed behind the panel's back, so RebuildList has to run before the title is
// read. Mode 0 then carries title 25313 instead of the 25302 of ordinary play.
TEST_F(MiniScorePanelTest, SkillsCompetitionStepsBetweenScoresAndMoney) {
    settings->TypeOfPlay(TypeOfPlay_SkillsCompetition);
    settings->GameType(static_cast<PLAYGOLFTYPE>(0));
    panel->RebuildList();
    std::string title;
    EXPECT_EQ(panel->GetTitle()->GetText(title), TextOfId(25313));
    panel->PreviousMode();
    EXPECT_EQ(panel->GetMode(), 7);
    panel->NextMode();
    EXPECT_EQ(panel->GetMode(), 0);
    settings->TypeOfPlay(static_cast<TYPEOFPLAY>(1));
}

TEST_F(MiniScorePanelTest, TheArrowsClickedStepTheModeAndAreHandledEverywhere) {
    panel->Show();
    panel->SlideIn(0);
    // The arrow rectangles are read after the panel is shown and slid in, so the clicks use the
    // places the arrows have by then.
    const CRect next = panel->GetNextArrowRect(), previous = panel->GetPreviousArrowRect();
    // The modes carry over from click to click: 0 to 1, to 2, back to 1. The last point lies on
    // neither arrow; the mode stays 1, yet OnMouse still reports the click as handled.
    const struct {
        CPoint at;
        int mode;
    } clicks[] = {{next.CenterPoint(), 1}, {next.CenterPoint(), 2}, {previous.CenterPoint(), 1}, {CPoint(600, 60), 1}};
    for (const auto& c : clicks) {
        MouseInput down;
        down.Message = WM_LBUTTONDOWN;
        down.Point = c.at;
        EXPECT_TRUE(panel->OnMouse(&down));
        EXPECT_EQ(panel->GetMode(), c.mode);
    }
}


// A golfer who left the game (his machine gone) stays on the scores, marked as quit, as on his
// card; a golfer who quit otherwise is not listed.
TEST_F(MiniScorePanelTest, AGolferWhoLeftTheGameStaysOnTheScoresAsQuit) {
    GUID course{};
    ASSERT_EQ(CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course), S_OK);
    settings->CourseGuid(course);
    settings->TypeOfPlay(TypeOfPlay_1);
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(9);
    // The order here fixes the indexes used below: Cy is golfer 1 and Ike golfer 2.
    const std::pair<const char*, BYTE> golfers[] = {
        {"Hal", PlayerType_Human}, {"Cy", PlayerType_RemoteHuman}, {"Ike", PlayerType_AI}};
    for (const auto& [name, kind] : golfers) {
        auto* ref = new PlayerReference(kind);
        ref->GetPlayer()->SetName(name);
        settings->GetSelectedPlayers()->push_back(ref);
    }
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    game.StartHole();
    // Cy is both gone and a quitter, Ike just a quitter. That difference keeps Cy in the list and
    // drops Ike.
    game.GetPlayer(1)->SetGoneFromGame(true);
    game.GetPlayer(1)->MarkQuitter(true);
    game.GetPlayer(2)->MarkQuitter(true);
    panel->SelectPlayer(0);
    panel->RebuildList();
    const std::vector<std::string>& lines = panel->GetList()->GetListInfo()->Lines();
    // Fatal on a wrong count, because the next lines index both entries.
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 makes this a prefix test; the score columns after Hal's
    // name are left open.
    EXPECT_EQ(lines[0].rfind("Hal\t", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "Cy\t" + TextOfId(25312));
    settings->FlushSelectedPlayers();
    settings->ResetToDefaults();
}

} // namespace
} // namespace hudtest
