// The match-play board opened from the front end runs its own modal loop, labels its button
// Continue while the event goes on, and ends on Done (its Escape key) inside that loop.
#include "interfaces/CareerTypes.h"
#include "interfaces/GolfKernel.h"
#include "libs/engine/CareerKernel.h"
#include "platform/Input.h"
#include "platform/Messages.h"
#include "program/ProgramFixture.h"
#include "program/ScreenDriver.h"
#include "results/boards/MatchLeaderBoardShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace vxtest {
namespace {

using MatchBoardFrontEndTest = ScreenTest;

TEST_F(MatchBoardFrontEndTest, TheBoardRunsItsOwnLoopUntilDone) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    ASSERT_TRUE(Root()->IsInFrontEnd());
    for (const bool completed : {false, true}) {
        SCOPED_TRACE(completed ? "completed" : "in progress");
        engine::CareerData& career = *CGolfKernel::GetKernel()->CareerManager()->Career(0);
        career = engine::CareerData();
        career.Valid = true;
        engine::CareerEvent event;
        event.Name = "Quorvane Match Play";
        event.Format = CarFormat_MatchChampionship;
        event.Status = completed ? TournamentStatus_Completed : TournamentStatus_InProgress;
        event.Rounds.resize(4);
        career.Events.push_back(event);

        // Done's hot key waits in the queue: only the board's own loop can take it.
        platform::InjectKey(VK_ESCAPE, true);
        platform::InjectKey(VK_ESCAPE, false);
        const int before = Root()->GetChildCount();
        auto* board = new CMatchLeaderBoardShell(0);
        Root()->AddChild(board); // returns once the board's loop has ended
        ASSERT_NE(board->GetDoneButton(), nullptr);
        EXPECT_EQ(board->GetDoneLabel(), completed ? 24057u : 24521u);
        EXPECT_TRUE(board->IsCancelled());
        ASSERT_TRUE(RunFrames(2));
        EXPECT_EQ(Root()->GetChildCount(), before) << "the board has gone";
    }
}

} // namespace
} // namespace vxtest
