// A replay of a round of computer golfers, kept as the round keeps its Best Shot replay at the
// moment a golfer holes a short putt, and opened by later runs of the program: twice from the
// record book and once from the command line. Each opening shows the round as it was saved: the
// hole, every golfer's card, strokes and ball, the score panel agreeing with them, and no golfer
// plays a shot the round never had. Replay Shot plays the putt again as it was played: the
// golfer strokes it and the ball rolls into the hole, the same at every opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "ingame/MiniScoreShell.h"
#include "interfaces/Body.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/SavedGolfers.h"
#include "libs/engine/SwingModel.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "program/ScreenDriver.h"
#include "records/RecordBookShell.h"
#include "records/SavedTabs.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/SaveFolder.h"
#include "shell/controls/ListBoxShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

// A golfer of the saved round as the card and the score panel give him.
struct CardLine {
    std::string Name;
    std::vector<DWORD> Card; // holes 1 to 3
    int StrokesThisHole = 0;
    int Score = 0; // to par
    APosition Ball;
};

class ReplayRoadTest : public ScreenTest {
protected:
    SessionShell* Session() { return Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr; }
    GameLevelShell* Level() { return Session() ? Session()->GetLevelShell() : nullptr; }
    InterfaceControlShell* Hud() { return Level() ? Level()->GetInterfaceControl() : nullptr; }
    GolfToolBar* Bar() { return Hud() && Hud()->GetMenu() ? Hud()->GetMenu()->GetToolBar() : nullptr; }
    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    PlayerControlShell* ControlAt(int index) {
        GameLevelShell* level = Level();
        return level && !level->GetGameList().empty() ? level->GetGameList().front()->GetPlayerControl(index) : nullptr;
    }
    CGameGolfer* EngineGolfer(int index) {
        CGolfGame* game = CGolfKernel::GetKernel()->GameManager()->GetGame(0);
        return game ? game->GetGolfer(index) : nullptr;
    }



    static std::vector<CardLine> Cards() {
        std::vector<CardLine> lines;
        CGameCommand game;
        if (!game.Select(0))
            return lines;
        for (int i = 0; i < game.GetNumPlayers(); ++i) {
            CPlayer* golfer = game.GetPlayer(i);
            CardLine line;
            line.Name = golfer->GetName();
            for (int hole = 1; hole <= 3; ++hole)
                line.Card.push_back(golfer->GetStrokesEntry(hole));
            line.StrokesThisHole = golfer->GetStrokesThisHole();
            line.Score = golfer->TotalScore();
            line.Ball = golfer->GetBallPosition()->GetLocation();
            lines.push_back(line);
        }
        return lines;
    }

    // The score panel's lines, and the lines the card gives (name, strokes of the hole, to par).
    std::vector<std::string> ScorePanelLines() {
        std::vector<std::string> lines;
        MiniScoreShell* panel = Hud() ? Hud()->GetMiniScore() : nullptr;
        if (!panel)
            return lines;
        for (int i = 0; i < panel->GetList()->GetListInfo()->GetNumLines(); ++i)
            lines.push_back(panel->GetList()->GetListInfo()->Line(i));
        return lines;
    }
    std::vector<std::string> CardPanelLines(const std::vector<CardLine>& cards) {
        std::vector<std::string> lines;
        for (const CardLine& line : cards) {
            std::string score;
            Settings().GetScoreText(score, line.Score, true);
            lines.push_back(line.Name + "\t" + std::to_string(line.StrokesThisHole) + "\t" + score);
        }
        return lines;
    }

    void ExpectAsSaved(const std::vector<CardLine>& saved, const std::string& when) {
        SCOPED_TRACE(when);
        const std::vector<CardLine> now = Cards();
        ASSERT_EQ(now.size(), saved.size());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            SCOPED_TRACE(saved[i].Name);
            EXPECT_EQ(now[i].Name, saved[i].Name);
            EXPECT_EQ(now[i].Card, saved[i].Card);
            EXPECT_EQ(now[i].StrokesThisHole, saved[i].StrokesThisHole) << "a shot the round never had";
            EXPECT_EQ(now[i].Score, saved[i].Score);
        }
        EXPECT_EQ(ScorePanelLines(), CardPanelLines(saved)) << "the score panel and the card disagree";
    }

    void Shoot(const std::string& name) {
        const char* keep = std::getenv("VERDANIX_TEST_SHOTS");
        const fs::path folder = keep && *keep ? fs::path(keep) : Scratch;
        EXPECT_TRUE(platform::SaveScreenshot((folder / ("replay-" + name + ".png")).string())) << name;
    }

    // The round's last shot: a putt of at most 8 feet that ended in the hole.
    static bool LastShotIsAShortPuttHoled() {
        const std::vector<engine::RoundShot>& shots = engine::RoundShots();
        if (shots.empty() || shots.back().Game != 0)
            return false;
        const SWINGINFO_MSG& swing = shots.back().Swing;
        CGameCommand game;
        CPlayer* golfer = game.Select(0) ? game.GetPlayer(shots.back().Golfer) : nullptr;
        return golfer && swing.Telemetry3[1] == 1.0f && swing.Telemetry[10] <= 8.0f * 12.0f &&
               golfer->GetBallPosition()->InTheHole();
    }
};

TEST_F(ReplayRoadTest, AComputerGolfersPuttReplaysAsPlayedAtEveryOpening) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    MakeProfile("Casey");
    SetUpLocalRound(TypeOfPlay_1, 1, 3, 0,
                    {{PlayerType_AI, "Birch"}, {PlayerType_AI, "Cedar"}, {PlayerType_AI, "Dale"}});
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(RunUntil([&] { return LastShotIsAShortPuttHoled(); }, 200000)) << "nobody holed a short putt";
    // The round keeps its Best Shot replay at once, as it does after a shot worth keeping.
    const std::size_t shotsSaved = engine::RoundShots().size();
    Root()->AddState(Screen_SaveReplay);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(engine::RoundShots().size(), shotsSaved) << "a shot was played before the replay was kept";
    const fs::path best = SaveFolderNative() / "Best Shot.rpl";
    ASSERT_TRUE(fs::is_regular_file(best));
    const engine::RoundShot putt = engine::RoundShots().back();
    CGameCommand round;
    ASSERT_TRUE(round.Select(0));
    const int hole = round.GetHoleNumber();
    ASSERT_EQ(putt.Hole, hole);
    const std::vector<CardLine> saved = Cards();
    ASSERT_EQ(saved.size(), 3u);
    const APosition rest(putt.Swing.Telemetry[0], putt.Swing.Telemetry[1], putt.Swing.Telemetry[2]);
    const fs::path file = Scratch / "Best Shot.rpl";
    fs::copy_file(best, file);
    Settings().RemoveBackup();

    std::vector<APosition> replayedRests;
    // One opening: the round as saved, nobody playing on, and Replay Shot playing the putt.
    auto expectReplayAsPlayed = [&](const std::string& opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(RunUntil(
            [&] {
                PlayerControlShell* putter = ControlAt(putt.Golfer);
                return Bar() && Bar()->FindButton(28247) && Level()->AreCommandsAllowed() && putter &&
                       putter->GetState() == PCSHELL_PRESHOT;
            },
            8000))
            << "the replay never stood ready";
        CGameCommand game;
        ASSERT_TRUE(game.Select(0));
        EXPECT_EQ(game.GetHoleNumber(), hole);
        EXPECT_EQ(Settings().GetReplayPlayerID(), putt.Golfer) << "the replay is of the putt";
        EXPECT_FALSE(Settings().BackUpExists()) << "a replay left a round to go on with after a crash";
        ASSERT_NO_FATAL_FAILURE(ExpectAsSaved(saved, "opened"));
        const std::vector<CardLine> opened = Cards();
        Shoot(opening + "-opened");

        // Long enough for any computer golfer to walk to his ball and swing: nobody does.
        ASSERT_TRUE(RunFrames(900));
        ASSERT_NO_FATAL_FAILURE(ExpectAsSaved(saved, "a while later"));
        EXPECT_EQ(engine::RoundShots().size(), shotsSaved) << "a golfer played a new shot";
        const std::vector<CardLine> later = Cards();
        for (std::size_t i = 0; i < later.size(); ++i)
            EXPECT_LT(engine::GroundDistance(later[i].Ball, opened[i].Ball), 1.0f) << later[i].Name << "'s ball moved";

        // Replay, Replay Shot: the golfer strokes the putt, the ball rolls where it rolled.
        PlayerControlShell* control = ControlAt(putt.Golfer);
        CPlayer* putter = control->GetPlayerCommand().GetPlayer();
        if (!Bar()->IsLevelShown(0))
            Click(CRect(*Hud()->GetMenu()->GetRect()).CenterPoint());
        ASSERT_TRUE(RunUntil([&] { return Bar()->IsLevelShown(0); }, 200));
        RunFrames(5);
        ASSERT_TRUE(ClickButton(28209));
        ASSERT_TRUE(RunUntil([&] { return Bar()->FindButton(28221) != nullptr; }, 200));
        RunFrames(5);
        // Where the stroke is seen: the golfer and his ball, as drawn before it.
        const CRect body = putter->GetBody()->GetMainDirtyRect();
        CRect area = body;
        if (const std::optional<POINT> ball = BallInRoundView(putter)) {
            const CRect around(ball->x - 40, ball->y - 40, ball->x + 40, ball->y + 40);
            area.UnionRect(&body, &around);
        }
        const CRect screen(0, 0, 1024, 768), drawn = area;
        area.IntersectRect(&drawn, &screen);
        ASSERT_FALSE(area.IsRectEmpty()) << "the putter is not in view";
        const std::vector<std::uint32_t> before = FramePixels();
        ASSERT_TRUE(ClickButton(28221));
        bool rolled = false, stroked = false;
        int changed = 0;
        APosition replayedRest;
        ASSERT_TRUE(RunUntil(
            [&] {
                rolled = rolled || control->GetPlayerCommand().IsBallInFlight();
                stroked = stroked || control->GetPlayerCommand().IsBodyMoving();
                if (const CGameGolfer* golfer = EngineGolfer(putt.Golfer); golfer && golfer->Replaying)
                    replayedRest = golfer->Pending.Rest.GetLocation();
                if (Settings().IsReplayRunning() && (platform::GetPresentedFrames() % 10) == 0) {
                    const std::vector<std::uint32_t> now = FramePixels();
                    int differing = 0;
                    for (int y = area.top; !now.empty() && y < area.bottom; ++y)
                        for (int x = area.left; x < area.right; ++x)
                            differing += now[static_cast<std::size_t>(y * 1024 + x)] !=
                                                 before[static_cast<std::size_t>(y * 1024 + x)]
                                             ? 1
                                             : 0;
                    changed = std::max(changed, differing);
                    if (differing == changed && differing > 0)
                        Shoot(opening + "-replay-shot");
                }
                return rolled && !Settings().IsReplayRunning() && Bar()->FindButton(28247) != nullptr;
            },
            3000))
            << "the replay never ended: rolled " << rolled << ", stroked " << stroked << ", running "
            << Settings().IsReplayRunning() << ", state " << control->GetState() << ", leave button "
            << (Bar()->FindButton(28247) != nullptr);
        EXPECT_TRUE(rolled) << "the ball never rolled";
        EXPECT_TRUE(stroked) << "the golfer never stroked the putt";
        if (!before.empty()) {
            EXPECT_GT(changed, 100) << "nothing moved where the golfer and his ball are drawn";
        }
        EXPECT_LT(engine::GroundDistance(replayedRest, rest), 1.0f) << "the putt ends elsewhere than in the round";
        replayedRests.push_back(replayedRest);
        RunFrames(30);
        ASSERT_NO_FATAL_FAILURE(ExpectAsSaved(saved, "after the replay"));
        EXPECT_EQ(engine::RoundShots().size(), shotsSaved);
    };

    // The next evening: the record book's replays, opened twice.
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 5000));
    RunFrames(20);
    Root()->AddState(Screen_RecordBook);
    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_TRUE(RunUntil([&] { return FindDirectChild<CRecordBookShell>(Root()) != nullptr; }, 300));
        RunFrames(30);
        CRecordBookShell* book = FindDirectChild<CRecordBookShell>(Root());
        ASSERT_TRUE(ClickButton(RecordBookCmd_Replays));
        RunFrames(5);
        auto* replays = dynamic_cast<ReplaysTab*>(book->GetCurrentTab());
        ASSERT_NE(replays, nullptr);
        int line = -1;
        for (int i = 0; i < replays->GetList()->GetListInfo()->GetNumLines(); ++i)
            if (replays->GetList()->GetListInfo()->Line(i) == "Best Shot")
                line = i;
        ASSERT_GE(line, 0) << "no Best Shot among the replays";
        Click(replays->GetList()->GetListInfo()->GetLineRect(line).CenterPoint());
        RunFrames(3);
        ScreenIds.clear();
        ASSERT_TRUE(ClickButton(SavedTabCmd_Restore));
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_ResumeRound); }, 600));
        ASSERT_NO_FATAL_FAILURE(expectReplayAsPlayed("record-book-" + std::to_string(opening)));
        // Leave Replay: back to the record book, for the next opening.
        ASSERT_TRUE(ClickButton(28247));
        ASSERT_TRUE(RunUntil([&] { return Session() == nullptr; }, 3000));
    }

    // Another evening: the replay named on the command line.
    ASSERT_TRUE(Start(file.string()));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_ResumeRound); }, 600));
    ASSERT_NO_FATAL_FAILURE(expectReplayAsPlayed("command-line"));

    // The program killed while the replay plays: the next start offers no round to go on with.
    ASSERT_TRUE(Start(""));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 5000));
    EXPECT_FALSE(BoxShown(TextOfId(24127))) << "a replay was offered as a round to go on with";

    ASSERT_EQ(replayedRests.size(), 3u);
    for (const APosition& replayed : replayedRests)
        EXPECT_LT(engine::GroundDistance(replayed, replayedRests.front()), 0.01f) << "the openings disagree";
}

} // namespace
} // namespace vxtest
