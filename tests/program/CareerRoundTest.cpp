// A career tournament round in the whole program: the round loaded from the tour file, played
// to its end, booked in the tour (round, event, records) with the boxes and trophy-ball pop-ups
// it earns; and a career match left half-way, booked with the quitting side losing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/NewspaperStories.h"
#include "app/ScreenFactory.h"
#include "common/CourseTestSupport.h"
#include "frontend/NewspaperShell.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/Stats.h"
#include "interfaces/UtilFunctions.h"
#include "libs/engine/CareerKernel.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "program/ScreenDriver.h"
#include "records/TrophyDetailShells.h"
#include "results/endgame/EndGameShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/AppServices.h"
#include "shell/TextIdLookup.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* CareerName = "Casey";

class CareerRoundTest : public ScreenTest {
protected:
    void TearDown() override {
        if (CGameSettings* settings = Settings())
            settings->FlushSelectedPlayers();
        ScreenTest::TearDown();
    }
    static CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }
    SessionShell* Session() { return Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr; }
    GameLevelShell* Level() { return Session() ? Session()->GetLevelShell() : nullptr; }
    // The golfer's own tour of his status (the tour file of status 2 and 3, or of 4 to 8), where
    // the career screens and the newspaper find it.
    std::string m_Tour = "ZOR";
    fs::path TourFile() const { return Home / "Career" / "Players" / CareerName / (m_Tour + ".gcf"); }

    // A tour of one event of one eighteen-hole round on our course, made the current event as
    // the career screens leave it, with the records and the winner's trophy given.
    void WriteTour(int typeOfPlay, const std::vector<std::pair<int, engine::CareerRecordEntry>>& records,
                   int trophy = TrophyNone) {
        engine::CareerData tour;
        tour.Name = "Quorvane Tour";
        tour.Started = true;
        engine::CareerEvent event;
        event.Name = "Heath Open";
        event.Year = 2026;
        event.Purse = 100000;
        event.Trophy = trophy;
        engine::CareerRound round;
        ASSERT_EQ(CGUIDUtils::GUIDFromString(QuillonHeathGuid, &round.Course), S_OK);
        round.TypeOfPlay = typeOfPlay;
        round.NumHoles = NumHoles_18;
        event.Rounds.push_back(round);
        tour.Events.push_back(event);
        tour.CurrentEvent = 0;
        for (const auto& [index, entry] : records)
            tour.Records[static_cast<std::size_t>(index)] = entry;
        fs::create_directories(TourFile().parent_path());
        ASSERT_TRUE(engine::SaveCareerFile(TourFile(), tour));
    }

    // The profile's career golfer (tour status given) and the others, in pairing 0, watched.
    CareerPlayer* SetUpCareerRound(TYPEOFPLAY type, int tourStatus, bool withOpponent) {
        SetCurrentProfile(CareerName);
        if (withOpponent) {
            SetUpLocalRound(type, 1, 18, 0, {{PlayerType_Career, CareerName, 0}, {PlayerType_AI, "Ash", 0}});
        } else {
            SetUpLocalRound(type, 1, 18, 0, {{PlayerType_Career, CareerName, 0}});
        }
        Settings()->UserMode(UserMode_Career);
        Settings()->TourName((std::string("Players\\") + CareerName + "\\" + m_Tour).c_str());
        auto* golfer = dynamic_cast<CareerPlayer*>(Settings()->GetSelectedPlayers()->front()->GetPlayer());
        if (golfer)
            golfer->SetTourStatus(static_cast<TourStatus>(tourStatus));
        return golfer;
    }

    // The watched game's holes played out as the level plays a computer game's: every golfer
    // holes out, the hole is finished and the next started, until the round is over.
    void PlayOutWatchedGame() {
        ASSERT_NE(Level(), nullptr);
        ASSERT_FALSE(Level()->GetGameList().empty());
        GameShell* game = Level()->GetGameList().front();
        CGameCommand command(game->GetGameId());
        ASSERT_TRUE(RunUntil([&] { return command.GetHoleNumber() == 1; }, 2000));
        for (int guard = 0; guard < 18; ++guard) {
            const std::vector<PlayerControlShell*> controls(game->GetControls());
            for (PlayerControlShell* control : controls)
                control->RunState(PCSHELL_HOLEOUT);
            game->RunState(GAMESHELL_FINISHHOLE);
            if (command.IsEndOfRound())
                return;
            game->ClearStates();
            game->RunState(GAMESHELL_STARTHOLE);
        }
        FAIL() << "the round never ended";
    }

    std::vector<TrophyBallDetailShell*> TrophyBalls() {
        std::vector<TrophyBallDetailShell*> balls;
        for (int i = 0; Session() && i < Session()->GetChildCount(); ++i)
            if (auto* ball = dynamic_cast<TrophyBallDetailShell*>(Session()->GetChildAt(i)))
                balls.push_back(ball);
        return balls;
    }

    // Record-broken boxes that name the record.
    int RecordBoxes(int record) const {
        const std::string name = TextOfId(static_cast<DWORD>(CareerRecordTextId(record)));
        int count = 0;
        for (const ShownBox& box : Boxes)
            if (box.Title == TextOfId(25695) && box.Text.find("New record: " + name + "!") != std::string::npos)
                ++count;
        return count;
    }
};

// A career tournament of one stroke-play round, played to its end by the profile's golfer: the
// round and the event are booked in the tour file, records fall only to strictly better values
// and name another holder in a box, and each trophy ball and the trophy won open over the round,
// each answered by its close button from inside its own modal loop.
TEST_F(CareerRoundTest, ATournamentRoundPlayedToItsEndIsBookedWithItsRecordsAndTrophies) {
    WriteTour(1,
              {{4, {"Ash", 999.0f}},     // strokes, another golfer's
               {9, {"cASEY", 999.0f}},   // putts, the golfer's own in other letters
               {11, {"Birch", 99.0f}}},  // birdies, out of reach
              4);
    CareerPlayer* golfer = SetUpCareerRound(TypeOfPlay_1, 6, false);
    ASSERT_NE(golfer, nullptr);
    const PlayerReference keepGolfer(*Settings()->GetSelectedPlayers()->front());
    // Every ball before the final one is in the case, the first win's among them, though the
    // first win itself is not yet earned: this round brings the final ball, then the first win.
    for (int ball = 0; ball < NumTrophyBalls; ++ball)
        if (ball != FinalTrophyBall)
            golfer->AwardTrophyBall(static_cast<TROPHYBALLS>(ball), 0);

    // Whatever trophy pop-up has the focus is noted and, once it has faded in, shot and closed
    // as the player would close it.
    std::vector<std::string> shown, unseen, crowded;
    CPopUpScreen* seen = nullptr;
    std::uint64_t seenAt = 0;
    bool clicked = false, stuck = false;
    const char* shots = std::getenv("VERDANIX_TEST_SHOTS");
    const fs::path shotDir = shots && *shots ? fs::path(shots) : Scratch;
    int shotsTaken = 0;
    OnFrame = [&](std::uint64_t frame) {
        auto* ball = dynamic_cast<TrophyBallDetailShell*>(GetFocusShell());
        auto* trophy = dynamic_cast<TrophyCaseDetailShell*>(GetFocusShell());
        CPopUpScreen* popUp = ball ? static_cast<CPopUpScreen*>(ball) : trophy;
        if (!popUp)
            return;
        const std::string name = ball ? "ball " + std::to_string(ball->GetAchievement())
                                      : "trophy " + std::to_string(trophy->GetPictureId());
        if (popUp != seen) {
            seen = popUp;
            seenAt = frame;
            clicked = false;
            shown.push_back(name);
        }
        // A pop-up the click did not close would hold its loop for ever: the program is ended.
        if (clicked && frame > seenAt + 600 && !stuck) {
            stuck = true;
            PostQuitMessage(0);
        }
        if (clicked || frame < seenAt + 40)
            return;
        // Drawn over the round, whose camera is off by now: the player sees what he won.
        const std::string title = ball ? ball->GetTitle() : TextOfId(trophy->GetHeaderId());
        const auto& items = platform::GetDrawList().Items;
        if (std::none_of(items.begin(), items.end(), [&](const platform::DrawItem& item) {
                return item.Kind == platform::DrawItemKind::Text && item.Text == title && item.Alpha > 0.5f;
            }))
            unseen.push_back(name);
        // Alone on the screen: no panel or button of a pop-up or box closed before it.
        const auto count = [&](std::initializer_list<DWORD> ids) {
            return std::count_if(items.begin(), items.end(), [&](const platform::DrawItem& item) {
                return item.Kind == platform::DrawItemKind::Image &&
                       std::find(ids.begin(), ids.end(), item.ImageId) != ids.end();
            });
        };
        if (count({11142}) != 1 || count({1359, 1360}) != 1)
            crowded.push_back(name);
        // The first ball and the trophy.
        if ((shotsTaken == 0 && ball) || (shotsTaken == 1 && trophy))
            shotsTaken += platform::SaveScreenshot(
                              (shotDir / (ball ? "career-trophy-ball.png" : "career-trophy-case.png")).string())
                              ? 1
                              : 0;
        clicked = ClickButton(TrophyCmd_Close);
    };
    ASSERT_TRUE(StartRoundFromRoot());
    PlayOutWatchedGame();
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_EndOfGame); }, 4000));
    OnFrame = nullptr;
    EXPECT_FALSE(stuck) << "a trophy pop-up stayed open after its close button";

    // The end screen shows the golfer's portrait, which the round's interface renders into the
    // golfer's folder.
    std::string folder, portrait;
    golfer->GetRootPlayerDirectory(folder);
    ASSERT_TRUE(platform::ToNativePath((folder + "InGameGolfer.tga").c_str(), portrait));
    fs::create_directories(fs::path(portrait).parent_path());
    EXPECT_FALSE(fs::exists(portrait));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_EndGameDisplay); }, 400));
    RunFrames(2);
    EXPECT_TRUE(fs::exists(portrait));

    // The model's round earns none of the balls for a score; the final ball (round results)
    // opens before the first win and the event's trophy (event results), each answered in turn.
    PlayerStats* round = golfer->GetRoundStats();
    ASSERT_NE(round, nullptr);
    ASSERT_GE(round->NumHoles(), 18);
    ASSERT_GE(round->NumStrokes(), 60);
    ASSERT_GE(golfer->TotalScore(), 0);
    ASSERT_GT(round->NumberBogeys() + round->NumberDoubleBogeys() + round->NumberOther(), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"ball 14", "ball 11", "trophy 4128"}));
    EXPECT_TRUE(unseen.empty()) << "a pop-up the frame never showed";
    EXPECT_TRUE(crowded.empty()) << "a pop-up drawn among what was closed before it";
    EXPECT_TRUE(golfer->EarnedFinalBall());
    EXPECT_TRUE(golfer->EarnedFirstWin());
    EXPECT_TRUE(golfer->WonTrophy(static_cast<TROPHIES>(4)));
    EXPECT_EQ(static_cast<int>(golfer->GetTrophyJustWon()), TrophyNone) << "shown once";
    EXPECT_TRUE(TrophyBalls().empty()) << "every pop-up closed and left the session";
#ifdef VERDANIX_HAVE_SDL
    EXPECT_EQ(shotsTaken, 2);
#endif

    engine::CareerData saved;
    ASSERT_TRUE(engine::LoadCareerFile(TourFile(), saved));
    const engine::CareerEvent& event = saved.Events[0];
    EXPECT_TRUE(event.Rounds[0].Completed);
    EXPECT_EQ(event.Status, TournamentStatus_Completed) << "its one round played, the event is finished";
    ASSERT_EQ(event.Results.size(), 1u);
    EXPECT_EQ(event.Results[0].Position, 1);
    EXPECT_EQ(event.Results[0].Strokes, std::vector<std::int32_t>{static_cast<std::int32_t>(round->NumStrokes())});

    const auto& records = saved.Records;
    EXPECT_EQ(records[4].Holder, CareerName);
    EXPECT_EQ(records[4].Value, static_cast<float>(golfer->InScore() + golfer->OutScore()));
    EXPECT_EQ(records[9].Holder, CareerName);
    EXPECT_EQ(records[9].Value, static_cast<float>(round->NumPutts()));
    EXPECT_EQ(records[11].Holder, "Birch");
    EXPECT_EQ(records[11].Value, 99.0f);
    EXPECT_EQ(RecordBoxes(4), 1) << "Ash hears of it";
    EXPECT_EQ(RecordBoxes(9), 0) << "the golfer's own record";
    EXPECT_EQ(RecordBoxes(11), 0);
}

// A first win on the Quorvane tour, the player's way: the round played to its end, the pop-ups
// it earns closed, Continue on the career end screen. The root passes 103 and 145, and the
// newspaper page shows the story of the win and its headline with the golfer's picture.
TEST_F(CareerRoundTest, ContinueAfterAFirstWinOpensTheNewspaper) {
    m_Tour = "Quorvane";
    WriteTour(1, {});
    CareerPlayer* golfer = SetUpCareerRound(TypeOfPlay_1, 2, false);
    ASSERT_NE(golfer, nullptr);
    const PlayerReference keepGolfer(*Settings()->GetSelectedPlayers()->front());
    std::string folder, portrait;
    golfer->GetRootPlayerDirectory(folder);
    ASSERT_TRUE(platform::ToNativePath((folder + "InGameGolfer.tga").c_str(), portrait));
    fs::create_directories(fs::path(portrait).parent_path());
    // The trophy pop-ups of the round are closed as the player closes them.
    OnFrame = [&](std::uint64_t) {
        if (dynamic_cast<TrophyBallDetailShell*>(GetFocusShell()) ||
            dynamic_cast<TrophyCaseDetailShell*>(GetFocusShell()))
            ClickButton(TrophyCmd_Close);
    };
    ASSERT_TRUE(StartRoundFromRoot());
    PlayOutWatchedGame();
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_EndGameDisplay); }, 4000));
    OnFrame = nullptr;
    ASSERT_TRUE(RunFrames(40));
    const char* shots = std::getenv("VERDANIX_TEST_SHOTS");
    const fs::path shotDir = shots && *shots ? fs::path(shots) : Scratch;

    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(EndGameCmd_Continue));
    auto newspaper = [&]() -> NewspaperShell* {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* page = dynamic_cast<NewspaperShell*>(Root()->GetChildAt(i)))
                return page;
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return newspaper() != nullptr; }, 2000)) << "the newspaper page";
    EXPECT_TRUE(Took(Screen_RoundFinished));
    EXPECT_TRUE(Took(Screen_CareerEventResult));
    ASSERT_TRUE(RunFrames(80));
    ASSERT_FALSE(NewspaperStory.Story.empty());
    ASSERT_FALSE(NewspaperStory.Headline.empty());
    const auto& items = platform::GetDrawList().Items;
    const auto onPage = [&](const std::string& text) {
        return std::any_of(items.begin(), items.end(), [&](const platform::DrawItem& item) {
            return item.Kind == platform::DrawItemKind::Text && item.Text == text && item.Alpha > 0.0f;
        });
    };
    EXPECT_TRUE(onPage(NewspaperStory.Story));
    EXPECT_TRUE(onPage(NewspaperStory.Headline));
    EXPECT_TRUE(newspaper()->ShowsGolferPicture()) << "the portrait the round rendered";
    platform::SaveScreenshot((shotDir / "career-newspaper.png").string());
}

// Leaving a career match half-way books the quitting side as losing.
TEST_F(CareerRoundTest, AMatchLeftHalfWayBooksTheQuittingSideAsLosing) {
    WriteTour(2, {});
    CareerPlayer* golfer = SetUpCareerRound(TypeOfPlay_2, 6, true);
    ASSERT_NE(golfer, nullptr);
    // Held here too: the end of the round lets the settings' golfers go.
    const PlayerReference keepGolfer(*Settings()->GetSelectedPlayers()->front());
    const PlayerReference keepOpponent(*Settings()->GetSelectedPlayers()->back());
    CPlayer* opponent = keepOpponent.GetPlayer();
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_NE(Level(), nullptr);
    CGameCommand game(0);
    ASSERT_TRUE(RunUntil([&] { return game.GetHoleNumber() == 1; }, 2000));

    TourneyCommand tour;
    tour.Select(0);
    tour.UserIsQuitting();
    ASSERT_TRUE(Level()->QuitRound(false));
    ASSERT_TRUE(RunUntil([&] { return Root()->GetSessionShell() == nullptr; }, 400));

    EXPECT_TRUE(golfer->IsQuitter());
    EXPECT_EQ(golfer->TotalScore(), -1) << "the quitting side loses the match";
    EXPECT_EQ(opponent->TotalScore(), 1);
    engine::CareerData saved;
    ASSERT_TRUE(engine::LoadCareerFile(TourFile(), saved));
    EXPECT_NE(saved.Events[0].Status, TournamentStatus_Completed);
}

} // namespace
} // namespace vxtest
