#include "results/ResultsScreens.h"

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/PlayerReference.h"
#include "results/ResultsLevel.h"
#include "results/boards/LeaderBoardShell.h"
#include "results/boards/MatchLeaderBoardShell.h"
#include "results/boards/OnlineLeaderBoardShell.h"
#include "results/endgame/CareerEndGameShell.h"
#include "results/endgame/GenericEndGameShell.h"
#include "results/endgame/PlayoffRoutine.h"
#include "results/endgame/TeamTourEndGameShell.h"
#include "results/scorecard/ScoreShell.h"

namespace {

constexpr int ResultsBoardSeconds = 10;
constexpr int ResultsVariant_HoleScoreCard = 1;

CGameSettings* ResultsSettings() {
    CSystemCommand system;
    return system.GetGameSettings();
}

int ArgOr(const CScreenArgs& args, std::size_t index, int fallback) {
    return args.Values.size() > index ? args.Values[index] : fallback;
}

// The root's arguments of a board: {front-end flag, auto-close seconds (0: none), results-board
// mode}; of a card: {flag, auto-close seconds (0: none), golfer}.
constexpr std::size_t Arg_Flag = 0;
constexpr std::size_t Arg_Seconds = 1;
constexpr std::size_t Arg_ResultsMode = 2;
constexpr std::size_t Arg_Golfer = 2;

CShell* MakeLeaderBoard(const CScreenArgs& args, int defaultSeconds, bool defaultResultsMode, bool online = false) {
    CLeaderBoardShell* board = online ? new COnlineLeaderBoardShell(true) : new CLeaderBoardShell(true);
    const int seconds = ArgOr(args, Arg_Seconds, defaultSeconds);
    if (seconds > 0)
        board->SetAutoCloseSeconds(seconds);
    board->SetResultsBoardMode(ArgOr(args, Arg_ResultsMode, defaultResultsMode ? 1 : 0) != 0);
    return board;
}

// The card of the first selected golfer's course, for the golfer the root chose (its index in
// the selected golfers), else for the golfer of the focus game. The root's flag says whether the
// card slides in and out with a live scroll bar (after a hole) or stands still (between holes).
CShell* MakeScoreCard(const CScreenArgs& args, bool defaultSlideIn, int defaultSeconds) {
    CGameSettings* settings = ResultsSettings();
    std::vector<CPlayer*> golfers;
    if (settings)
        golfers = CPlayoffRoutine::SelectedGolfers(*settings);
    CCourse* course = golfers.empty() ? nullptr : golfers.front()->CurrentCourse();
    CPlayer* focus = nullptr;
    PlayerReferenceArray* selected = settings ? settings->GetSelectedPlayers() : nullptr;
    const int chosen = ArgOr(args, Arg_Golfer, -1);
    if (selected && chosen >= 0 && chosen < static_cast<int>(selected->size()) && (*selected)[chosen])
        focus = (*selected)[chosen]->GetPlayer();
    CGameCommand game;
    if (!focus && game.Select(results::FocusGameId()))
        focus = game.GetPlayer();
    if (!focus) {
        const int group = results::FocusGameId();
        for (CPlayer* golfer : golfers)
            if (golfer->Pairing() == group) {
                focus = golfer;
                break;
            }
    }
    const bool slideIn = ArgOr(args, Arg_Flag, defaultSlideIn ? 1 : 0) != 0;
    auto* card = new CScoreShell(course, focus, slideIn);
    const int seconds = ArgOr(args, Arg_Seconds, defaultSeconds);
    if (seconds > 0)
        card->SetAutoCloseSeconds(seconds);
    return card;
}

} // namespace

void AddResultsScreens(CScreenFactory& factory) {
    // The end of the round by the game's user mode: career and team-tour events have their own screens.
    factory.SetScreen(Screen_EndGameDisplay, [](CAppShell& root, const CScreenArgs&) -> CShell* {
        CGameSettings* settings = ResultsSettings();
        if (settings && settings->UserMode() == UserMode_Career)
            return new CareerEndGameShell(&root);
        if (settings && settings->UserMode() == UserMode_TeamTour)
            return new TeamTourEndGameShell(&root);
        return new GenericEndGameShell(&root);
    });
    // The root asks for them by the variant of the round's user mode.
    factory.SetScreen(
        Screen_EndGameDisplay,
        [](CAppShell& root, const CScreenArgs&) -> CShell* { return new CareerEndGameShell(&root); },
        EndGameVariant_Career);
    factory.SetScreen(
        Screen_EndGameDisplay,
        [](CAppShell& root, const CScreenArgs&) -> CShell* { return new TeamTourEndGameShell(&root); },
        EndGameVariant_TeamTour);
    factory.SetScreen(
        Screen_HoleScore,
        [](CAppShell&, const CScreenArgs& args) -> CShell* { return MakeScoreCard(args, true, -1); },
        ResultsVariant_HoleScoreCard);
    factory.SetScreen(Screen_LeaderBoard, [](CAppShell&, const CScreenArgs& args) -> CShell* {
        return MakeLeaderBoard(args, -1, false);
    });
    // The board of an internet game: {1, auto-close seconds (0: none), results-board mode}.
    factory.SetScreen(
        Screen_LeaderBoard,
        [](CAppShell&, const CScreenArgs& args) -> CShell* { return MakeLeaderBoard(args, -1, false, true); },
        LeaderBoardVariant_Online);
    // The match-play board: {tournament event, auto-close seconds (0: none), results-board mode}.
    factory.SetScreen(
        Screen_LeaderBoard,
        [](CAppShell&, const CScreenArgs& args) -> CShell* {
            auto* board = new CMatchLeaderBoardShell(ArgOr(args, 0, 0));
            if (const int seconds = ArgOr(args, 1, 0); seconds > 0)
                board->SetAutoCloseSeconds(seconds);
            board->SetResultsBoardMode(ArgOr(args, 2, 0) != 0);
            return board;
        },
        LeaderBoardVariant_Match);
    factory.SetScreen(Screen_ResultsBoard, [](CAppShell&, const CScreenArgs& args) -> CShell* {
        CGameSettings* settings = ResultsSettings();
        if (settings && settings->Tournament())
            return MakeLeaderBoard(args, ResultsBoardSeconds, true);
        return MakeScoreCard(args, false, ResultsBoardSeconds);
    });
}
