// Shootout and skills competition games as the user watches them: the eliminated golfer's box,
// the chip-off that sends every golfer back to waiting, and the skill holes with their winner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/GameCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "round/PlayerControlShell.h"
#include "round/RoundTestFixture.h"
#include "round/ShootoutShell.h"
#include "round/SkillsCompetitionShell.h"

using namespace roundtest;

namespace {

// Shootout and skills games run here without a full round: the tests set up a game and its
// golfers, start the contest's shell, then step its state queue. Some let the shell reach a state
// by itself, while others clear the queue, set the strokes by hand and queue the state they want
// to see. Golfers are added before the shell starts. Results are read from the next queued state,
// the boxes collected in m_Boxes and the messages counted by m_Root.
class ContestShellTest : public RoundTest {};

std::string ContestText(DWORD id) {
    std::string text;
    GetString(id, text);
    return text;
}

} // namespace

TEST_F(ContestShellTest, EliminatedGolferBoxIsShownOnlyToTheViewer) {
    for (bool viewed : {true, false}) {
        SCOPED_TRACE(viewed ? "viewed" : "not viewed");
        // The framework has already set the fixture up once, so each pass tears down before
        // setting up again. That leaves one live setup for the closing TearDown and no boxes or
        // message counts from the pass before.
        TearDown();
        SetUp();
        UseGame(TypeOfPlay_Shootout, 1, 3);
        m_Settings->WatchGroup(viewed ? 0 : -1);
        for (const char* name : {"Ash", "Birch", "Cedar"})
            AddGolfer(PlayerType_AI, name);
        GameShell* game = StartGameShell(new ShootoutShell(0));
        EXPECT_EQ(Frame(game), GAMESHELL_STARTHOLE);
        CGameCommand& command = game->GetGameCommand();
        HoleOutAll(command);
        // Set after HoleOutAll, so these are the strokes compared. With 3, 6 and 4, Birch alone
        // has the most and is the one eliminated; a shared maximum would lead to a chip-off
        // instead.
        command.GetPlayer(0)->SetStrokesThisHole(3);
        command.GetPlayer(1)->SetStrokesThisHole(6);
        command.GetPlayer(2)->SetStrokesThisHole(4);
        game->ClearStates();
        game->AddState(GAMESHELL_FINISHHOLE);
        EXPECT_EQ(Frame(game), GAMESHELL_FINISHHOLE);
        if (viewed) {
            ASSERT_EQ(m_Boxes.size(), 1u);
            std::string text;
            FormatTextId(text, 24259, "Birch");
            EXPECT_EQ(m_Boxes[0].Text, text);
            EXPECT_EQ(m_Boxes[0].Title, ContestText(30047));
        } else {
            EXPECT_TRUE(m_Boxes.empty());
        }
        // Checked in both passes: the elimination and the finished-hole message do not depend on
        // who is watching, only the box does.
        EXPECT_TRUE(command.GetPlayer(1)->GetBaseFlags().GetFlag(4));
        EXPECT_EQ(m_Root->Count(GM_HOLEFINISHED), 1);
    }
}

TEST_F(ContestShellTest, TieForTheMostStrokesPlaysAChipOff) {
    UseGame(TypeOfPlay_Shootout, 1, 3);
    AddGolfer(PlayerType_Human, "Ash");
    AddGolfer(PlayerType_AI, "Birch");
    AddGolfer(PlayerType_AI, "Cedar");
    GameShell* game = StartGameShell(new ShootoutShell(0));
    EXPECT_EQ(Frame(game), GAMESHELL_STARTHOLE);
    CGameCommand& command = game->GetGameCommand();
    HoleOutAll(command);
    // Ash and Birch share the maximum of 5, so no single golfer can be eliminated.
    command.GetPlayer(0)->SetStrokesThisHole(5);
    command.GetPlayer(1)->SetStrokesThisHole(5);
    command.GetPlayer(2)->SetStrokesThisHole(3);
    for (PlayerControlShell* control : game->GetControls()) {
        control->ClearStates();
        // Queued twice on purpose: the later search for this state must find nothing, which shows
        // that the chip-off removes every copy and not just the first.
        control->AddState(PCSHELL_HOLEDOUT);
        control->AddState(PCSHELL_HOLEDOUT);
    }
    game->ClearStates();
    game->AddState(GAMESHELL_PLAYHOLE);
    game->AddState(GAMESHELL_FINISHHOLE);
    EXPECT_EQ(Frame(game), GAMESHELL_PLAYHOLE);
    // The false argument only looks and leaves the queue alone; -1 means the state is not queued,
    // anything from 0 up that it is.
    EXPECT_EQ(game->FindState(GAMESHELL_FINISHHOLE, false), -1) << "every queued hole finish is removed";
    EXPECT_GE(game->FindState(GAMESHELL_CHIPOFF, false), 0);

    EXPECT_EQ(Frame(game), GAMESHELL_CHIPOFF);
    ASSERT_EQ(m_Boxes.size(), 1u) << "a local human is still in";
    EXPECT_EQ(m_Boxes[0].Text, ContestText(24260));
    EXPECT_EQ(m_Boxes[0].Title, ContestText(30047));
    EXPECT_TRUE(command.IsChipOffInProgress());
    for (PlayerControlShell* control : game->GetControls()) {
        EXPECT_EQ(control->PeekState(), PCSHELL_WAITTURN);
        EXPECT_EQ(control->FindState(PCSHELL_HOLEDOUT, false), -1);
    }
    // After the chip-off is set up, play resumes on the same hole rather than starting a new one.
    EXPECT_EQ(game->PeekState(), GAMESHELL_PLAYHOLE);
}

TEST_F(ContestShellTest, SkillHolesRunInTheirOrderAndAnnounceTheWinner) {
    UseGame(TypeOfPlay_SkillsCompetition, 1, 3);
    m_Settings->WatchGroup(0);
    AddGolfer(PlayerType_AI, "Ash");
    AddGolfer(PlayerType_AI, "Birch");
    GameShell* game = StartGameShell(new SkillsCompetitionShell(0));
    std::vector<int> trace;
    std::vector<std::string> titles;
    // The frame limit keeps a stuck state from hanging the test: 9000 frames of 50 ms are 450
    // seconds on the virtual clock.
    for (int frame = 0; frame < 9000 && game->GetState() != GAMESHELL_ENDROUND; ++frame) {
        const int state = Frame(game);
        // A state that lasts many frames is recorded once, so the trace shows the order of states
        // and not their length.
        if (trace.empty() || trace.back() != state)
            trace.push_back(state);
        // The last skill ends the round without an announcement.
        if (state == GAMESHELL_SKILLRESULT && game->PeekState() == GAMESHELL_HOLERESULTS)
            titles.push_back(SkillsCompetitionShell::GetSkillResultTitle());
        PlayLevelPart(game);
        platform::AdvanceClock(50);
    }
    // The closing 101 is the second hole starting, so these seven entries cover one complete
    // cycle. The size check that follows keeps begin() + 7 inside the trace.
    const std::vector<int> firstHole = {101, 201, 102, 104, 202, 105, 101};
    ASSERT_GE(trace.size(), firstHole.size());
    EXPECT_EQ(std::vector<int>(trace.begin(), trace.begin() + 7), firstHole);
    EXPECT_EQ(trace.back(), GAMESHELL_ENDROUND);
    // Three holes give two titles, because the last one goes to the end of the round without hole
    // results.
    ASSERT_EQ(titles.size(), 2u);
    for (std::size_t hole = 0; hole < titles.size(); ++hole) {
        CGameCommand& command = game->GetGameCommand();
        const SKILLTYPE skill = command.GetSkillPlayedOrder(static_cast<int>(hole));
        const float ash = command.GetSkillStatPlayerDist(skill, 0), birch = command.GetSkillStatPlayerDist(skill, 1);
        std::string expected;
        // For skill 0 the larger value wins, for the others the smaller. With skill 0 and 250
        // against 240, true == true names Ash; with another skill and 5 against 8, false == false
        // names Ash too. Equal values have no winner and use a text without a name.
        if (ash == birch)
            expected = ContestText(25140);
        else
            FormatTextId(expected, 25139, (static_cast<int>(skill) == 0) == (ash > birch) ? "Ash" : "Birch");
        EXPECT_EQ(titles[hole], expected) << "hole " << hole + 1 << ": " << ash << " and " << birch;
    }
    EXPECT_TRUE(SkillsCompetitionShell::IsSingleSkillResult());
    EXPECT_EQ(m_Root->Count(GM_GAMESCORED), 1);
}

TEST_F(ContestShellTest, SkillWithoutAWinnerAnnouncesNobody) {
    // The third skill, fewest putts: two golfers often take as many putts.
    bool tied = false;
    for (unsigned seed = 1; seed <= 30 && !tied; ++seed) {
        TearDown();
        SetUp();
        // Five holes keep the third from being the last, so its result still leads to the hole
        // results checked below.
        UseGame(TypeOfPlay_SkillsCompetition, 1, 5);
        AddGolfer(PlayerType_AI, "Ash");
        AddGolfer(PlayerType_AI, "Birch");
        GameShell* game = StartGameShell(new SkillsCompetitionShell(0));
        CGameCommand& command = game->GetGameCommand();
        PlayHoles(command, 2);
        // A fatal assertion inside a helper only returns from that helper; this check stops the
        // test as well.
        ASSERT_FALSE(HasFatalFailure());
        // Seeded after the first two holes, so each try gives the third hole its own repeatable
        // random sequence.
        randomize(seed);
        EXPECT_EQ(Frame(game), GAMESHELL_STARTHOLE);
        EXPECT_EQ(game->PeekState(), GAMESHELL_BEGINSKILL);
        EXPECT_EQ(command.GetHoleNumber(), 3);
        HoleOutAll(command);
        game->ClearStates();
        game->AddState(GAMESHELL_FINISHHOLE);
        EXPECT_EQ(Frame(game), GAMESHELL_FINISHHOLE);
        EXPECT_EQ(game->PeekState(), GAMESHELL_SKILLRESULT);
        const SKILLTYPE skill = command.GetSkillPlayedOrder(2);
        EXPECT_EQ(static_cast<int>(skill), 2);
        tied = command.GetSkillStatPlayerDist(skill, 0) == command.GetSkillStatPlayerDist(skill, 1);
        // A seed that produces a winner proves nothing here, so the next one is tried. The check
        // after the loop fails if none of the 30 gave a tie.
        if (!tied)
            continue;
        EXPECT_STREQ(command.GetSingleSkillWinnerName(), "");
        EXPECT_EQ(Frame(game), GAMESHELL_SKILLRESULT);
        EXPECT_EQ(SkillsCompetitionShell::GetSkillResultTitle(), ContestText(25140));
        EXPECT_EQ(game->PeekState(), GAMESHELL_HOLERESULTS);
    }
    EXPECT_TRUE(tied) << "no tie in 30 seeds";
}
