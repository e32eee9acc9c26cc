// Penalty drops and the drop a golfer chooses, taken as a player takes them: a human's ball goes
// out of bounds or into water (his ball put where such a shot is on, his club, aim and power set as
// the power swing's clicks would set them, the swing started by the space bar over him), and from
// then on only clicks and keys: the tool bar's drop buttons, Enter and Esc, a click in the scene,
// Tips, the game menu's Take a Drop with its Cancel Drop, and the golfer dragged to where he
// drops. After each drop the golfer stands at his ball, seen from behind, and his strokes are
// those the rules give. A game saved while a drop is due is restored by the next run of the
// program and its drop taken as the round would have taken it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>

#include "app/ScreenIds.h"
#include "ingame/DistanceIndicatorShell.h"
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "ingame/ToolTipShell.h"
#include "interfaces/Body.h"
#include "interfaces/GameManager.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/RemoteMessage.h"
#include "interfaces/TriClickMeter.h"
#include "libs/engine/Clubs.h"
#include "libs/engine/GolfGame.h"
#include "libs/engine/SwingModel.h"
#include "libs/engine/PlayerAccess.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "records/SaveRestoreShell.h"
#include "round/CameraShell.h"
#include "round/GameLevelShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/SessionShell.h"
#include "shell/SaveFolder.h"
#include "shell/controls/EditTextShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

constexpr float DropYard = 36.0f;

// A spot of the hole and a swing from it whose ball comes to rest where the test wants it
// however it rolls, as the engine's shot model plays it.
struct PlannedShot {
    Position Spot;
    int Club = 0;
    float Aim = 0.0f;
    float Power = 0.0f;
};

bool PlayableSpot(DWORD lie) {
    return (lie & (Lie_InFairway | Lie_InRough)) && !(lie & (Lie_InWater | Lie_OutOfBounds | Lie_InBunker | Lie_OnGreen));
}

// The ball's own spot first, then spots along the hole and beside it.
std::vector<Position> SpotsOfTheHole(CGolfGame& game, CPlayer* golfer) {
    std::vector<Position> spots{*golfer->GetBallPosition()};
    const CCourseHole* layout = game.GetLayout(game.GetHoleNumber());
    const APosition pin = game.PinPosition(), tee = golfer->GetBallPosition()->GetLocation();
    const float dx = pin.x - tee.x, dz = pin.z - tee.z;
    const float length = std::max(1.0f, std::hypot(dx, dz));
    for (int step = 2; layout && step <= 8; ++step)
        for (int side : {0, -1, 1, -2, 2}) {
            const float t = static_cast<float>(step) / 10.0f;
            const float x = tee.x + dx * t - dz / length * static_cast<float>(side) * 25.0f * DropYard;
            const float z = tee.z + dz * t + dx / length * static_cast<float>(side) * 25.0f * DropYard;
            if (PlayableSpot(engine::LieAt(*layout, x, z)))
                spots.push_back(engine::PlaceOnHole(*layout, game.Course(), x, z));
        }
    return spots;
}

std::optional<PlannedShot> FindShot(CGolfGame& game, CPlayer* golfer, const std::vector<Position>& spots,
                                    const std::function<bool(DWORD)>& restsWell) {
    const CCourseHole* layout = game.GetLayout(game.GetHoleNumber());
    if (!layout)
        return std::nullopt;
    const APosition pin = game.PinPosition();
    float windDirection = 0.0f, windSpeed = 0.0f;
    game.GetWind(windDirection, windSpeed);
    const engine::PlayConditions conditions = engine::ConditionsOf(game.Settings());
    for (const Position& spot : spots)
        for (int club : {engine::Club_Driver, engine::Club_PitchingWedge - 4, engine::Club_PitchingWedge}) {
            if (!engine::CarriesClub(golfer, club))
                continue;
            for (int direction = 0; direction < 36; ++direction)
                for (int power = 3; power <= 10; ++power) {
                    engine::ShotInput input;
                    input.From = spot.GetLocation();
                    input.FromLie = spot.m_LieFlags;
                    input.Club = club;
                    input.Aim = static_cast<float>(direction) * std::numbers::pi_v<float> / 18.0f;
                    input.Power = static_cast<float>(power) / 10.0f;
                    input.WindDirection = windDirection;
                    input.WindSpeed = windSpeed;
                    input.FullCarry = engine::FullCarry(golfer, club);
                    input.Rough = conditions.Rough;
                    input.Greens = conditions.Greens;
                    input.KeepFlight = false;
                    bool well = true;
                    for (float roll : {0.0f, 0.5f, 1.0f}) {
                        input.RollRandom = roll;
                        well = well && restsWell(engine::PlayShot(*layout, game.Course(), pin, input).Rest.m_LieFlags);
                    }
                    if (well)
                        return PlannedShot{spot, club, input.Aim, input.Power};
                }
        }
    return std::nullopt;
}

class DropRoadTest : public ScreenTest {
protected:
    GameLevelShell* Level() {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        return session ? session->GetLevelShell() : nullptr;
    }
    PlayerControlShell* Control() {
        GameLevelShell* level = Level();
        return level && !level->GetGameList().empty() ? level->GetGameList().front()->GetPlayerControl(0) : nullptr;
    }
    CPlayer* Golfer() { return Control() ? Control()->GetPlayerCommand().GetPlayer() : nullptr; }
    InterfaceControlShell* Hud() { return Level() ? Level()->GetInterfaceControl() : nullptr; }
    GolfToolBar* Bar() { return Hud() && Hud()->GetMenu() ? Hud()->GetMenu()->GetToolBar() : nullptr; }
    CGolfGame* Game() {
        PlayerControlShell* control = Control();
        return control ? CGolfKernel::GetKernel()->GameManager()->GetGame(control->GetGameId()) : nullptr;
    }

    void Shoot(const std::string& name) {
        const fs::path shots = Scratch / "shots";
        fs::create_directories(shots);
        EXPECT_TRUE(platform::SaveScreenshot((shots / (name + ".png")).string()));
        if (const char* keep = std::getenv("VERDANIX_TEST_SHOTS"); keep && *keep)
            platform::SaveScreenshot((fs::path(keep) / ("drop-" + name + ".png")).string());
    }

    // A one-hole round of one human playing the power swing, started from the root.
    void StartRound(int hole = 1) {
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 5000));
        SetUpLocalRound(TypeOfPlay_1, hole, hole, 0, {{PlayerType_Human, "Ash", 0, ControlMethod1024}});
        ASSERT_TRUE(StartRoundFromRoot());
        ASSERT_TRUE(RunUntil([&] { return Control() && Control()->GetState() != 0; }, 5000));
    }

    // While the golfer waits for his first turn his ball is put at the spot (unless it lies
    // there); then he stands there, ready.
    void PutBallAt(const Position& at) {
        if (engine::GroundDistance(Golfer()->GetBallPosition()->GetLocation(), at.GetLocation()) < 1.0f) {
            ASSERT_TRUE(ReadyToSwing());
            return;
        }
        ASSERT_TRUE(RunUntil([&] {
            PlayerControlShell* control = Control();
            return control && control->GetPlayerCommand().GetPlayer()->GetStrokesThisHole() == 0 &&
                   (control->GetState() == PCSHELL_WAITTURN || control->FindState(PCSHELL_WAITTURN, false) >= 0);
        }, 5000));
        Position spot = at;
        Control()->GetPlayerCommand().MoveBall(&spot);
        ASSERT_TRUE(ReadyToSwing()) << "the golfer never stood ready at the spot";
    }

    bool ReadyToSwing() {
        return RunUntil([&] {
            return Bar() && Bar()->FindButton(28285) && Level()->AreCommandsAllowed() &&
                   IsReadyToSwingOnScreen(Level(), Control());
        }, 8000);
    }

    // The planned swing: club and aim as the HUD sets them, the power as the meter's clicks
    // give it (the meter's two clicks made as its bar runs); the space bar over him starts it.
    void Swing(const PlannedShot& shot) {
        CPlayer* golfer = Golfer();
        const int strokes = golfer->GetStrokesThisHole();
        golfer->SetLastClub(static_cast<char>(shot.Club));
        golfer->SetAimAngleDontRotateBody(shot.Aim);
        int meterFrames = 0;
        OnFrame = [&](std::uint64_t) {
            TriClickMeter* meter = golfer->ClickMeter();
            if (!meter || meter->IsIdle())
                return;
            if (!meter->HasSwingOverride())
                meter->SetSwingOverride(shot.Power, 0.0f);
            if (++meterFrames % 20 == 0)
                platform::InjectMouse(WM_LBUTTONDOWN, 500, 400);
        };
        for (int attempt = 0; attempt < 50 && golfer->GetStrokesThisHole() == strokes; ++attempt) {
            MoveMouse(golfer->GetBody()->GetMainDirtyRect().CenterPoint());
            RunFrames(2);
            if (Level()->GetCamera()->CanStartSwing())
                PressKey(VK_SPACE);
            RunFrames(1);
        }
        OnFrame = nullptr;
        ASSERT_GT(golfer->GetStrokesThisHole(), strokes)
            << "the swing was not played: state " << Control()->GetState() << ", can swing "
            << Level()->GetCamera()->CanStartSwing();
    }

    bool WaitingForDrop() { return Control() && Control()->GetState() == PCSHELL_WAITDROP; }

    // The drop buttons shown on the tool bar's first column, in order.
    std::vector<int> ShownDropButtons() {
        std::vector<int> shown;
        GolfToolBar* bar = Bar();
        if (!bar || !bar->IsLevelShown(0))
            return shown;
        for (int i = 0; i < bar->GetButtonCount(0); ++i)
            shown.push_back(bar->GetButton(0, i)->GetCommandId());
        return shown;
    }

    static bool NoticeSays(const std::string& words) {
        for (std::size_t i = 0; i < RemoteMessage::Count(); ++i)
            if (RemoteMessage::Get(i)->GetText().find(words) != std::string::npos)
                return true;
        return false;
    }
    static bool ScreenSays(const std::string& words) {
        for (const platform::DrawItem& item : platform::GetDrawList().Items)
            if (item.Kind == platform::DrawItemKind::Text && item.Alpha > 0.5f &&
                item.Text.find(words) != std::string::npos)
                return true;
        return false;
    }

    // The help line of the drop button: the pointer rests on it until the tip shows.
    std::string HelpLineOf(int command) {
        const std::optional<CRect> rect = ButtonRect(static_cast<DWORD>(command));
        if (!rect)
            return "";
        MoveMouse(rect->CenterPoint());
        RunUntil([] { return ToolTipShell::IsTipShown(); }, 300);
        RunFrames(20);
        const platform::DrawList& list = platform::GetDrawList();
        for (std::size_t index : platform::FindCutTexts(list))
            ADD_FAILURE() << "cut short on screen: \"" << list.Items[index].Text << "\"";
        return ToolTipShell::IsTipShown() ? std::string(FindChild<ToolTipShell>(Root())
                                                             ? FindChild<ToolTipShell>(Root())->GetTipText()
                                                             : "")
                                          : std::string();
    }

    // After the drop: no drop left, the golfer at his ball, drawn large (the camera behind him,
    // not far off), ready to swing.
    void ExpectGolferAtHisBall(const std::string& name) {
        ASSERT_TRUE(ReadyToSwing()) << name << ": the golfer is never ready to play on (state "
                                    << (Control() ? Control()->GetState() : -1) << ")";
        RunFrames(60);
        PlayerCommand& command = Control()->GetPlayerCommand();
        EXPECT_FALSE(command.IsDropRequired());
        EXPECT_FALSE(command.IsDropBegun());
        EXPECT_TRUE(command.AtBallPosition());
        const CRect drawn = Golfer()->GetBody()->GetMainDirtyRect();
        EXPECT_GE(drawn.Height(), 90) << name << ": the golfer is drawn small, the camera far from him";
        // Seen from behind: the ball lies in front of the camera, below the golfer's middle.
        if (const std::optional<POINT> ball = BallInRoundView(Golfer())) {
            EXPECT_GT(ball->y, drawn.top + drawn.Height() / 2) << name;
            EXPECT_LT(std::abs(ball->x - drawn.CenterPoint().x), 300) << name;
        }
        Shoot(name + "-after");
    }
};

struct DropCase {
    const char* Name;
    int Hole;         // hole 1 has out of bounds beside it, hole 3 a pond
    DWORD Lie;        // where the ball is lost
    int Button;       // how the drop is taken
    bool ClickScene;  // a click in the scene first, which closes the tool bar
    bool Tips;        // Tips looked at while the drop is due
    bool ByEnter = false; // Enter takes it (Drop Ball) in place of a click on the button
};

class PenaltyDropTest : public DropRoadTest, public testing::WithParamInterface<DropCase> {};

TEST_P(PenaltyDropTest, TheDropIsOfferedUntilTakenAndTheGolferPlaysOnFromHisBall) {
    const DropCase& drop = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRound(drop.Hole));
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr && Golfer() != nullptr; }, 2000));
    const std::optional<PlannedShot> shot =
        FindShot(*Game(), Golfer(), SpotsOfTheHole(*Game(), Golfer()), [&](DWORD lie) { return (lie & drop.Lie) != 0; });
    ASSERT_TRUE(shot.has_value()) << "no shot on the hole loses the ball that way";
    ASSERT_NO_FATAL_FAILURE(PutBallAt(shot->Spot));
    const Position start = *Golfer()->GetBallPosition();
    ASSERT_NO_FATAL_FAILURE(Swing(*shot));

    // The drop is due: the buttons, a notice naming the lie and the penalty, the lie box.
    ASSERT_TRUE(RunUntil([&] { return WaitingForDrop() && !ShownDropButtons().empty(); }, 3000))
        << "state " << Control()->GetState();
    RunFrames(20);
    EXPECT_TRUE(Control()->GetPlayerCommand().IsDropRequired());
    EXPECT_EQ(Golfer()->GetStrokesThisHole(), 2) << "the stroke and its penalty";
    const std::vector<int> offered = ShownDropButtons();
    EXPECT_EQ(offered.front(), 28211);
    EXPECT_NE(std::find(offered.begin(), offered.end(), 28261), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), 28262), offered.end());
    EXPECT_TRUE(NoticeSays("penalty stroke")) << "nothing says a drop is due";
    EXPECT_TRUE(NoticeSays(Golfer()->GetBallPosition()->GetLieText())) << "the notice names the lie";
    Shoot(std::string(drop.Name) + "-due");
    // The golfer's club is chosen for where the ball will be played, not where it was lost: the
    // club the caddie plans from the drop spot.
    {
        const Position dropSpot = Game()->GetGolfer(0)->DropReference;
        ASSERT_TRUE(dropSpot.IsValid()) << "no drop spot while the drop is due";
        float windDirection = 0.0f, windSpeed = 0.0f;
        Game()->GetWind(windDirection, windSpeed);
        const engine::ShotPlan plan =
            engine::PlanShot(*Game()->GetLayout(Game()->GetHoleNumber()), Game()->Course(), Game()->PinPosition(),
                             Golfer(), dropSpot, windDirection, windSpeed, engine::ConditionsOf(Game()->Settings()));
        const engine::ShotPlan whereLost =
            engine::PlanShot(*Game()->GetLayout(Game()->GetHoleNumber()), Game()->Course(), Game()->PinPosition(),
                             Golfer(), *Golfer()->GetBallPosition(), windDirection, windSpeed,
                             engine::ConditionsOf(Game()->Settings()));
        EXPECT_EQ(Golfer()->GetLastClub(), plan.Club)
            << "the club for where the ball was lost: " << whereLost.Club;
        // The distance beside the club is the one it was chosen for: from the drop spot.
        const APosition pin = Game()->PinPosition();
        std::string fromDrop, fromLost, shown;
        PrintDistance(fromDrop, dropSpot.GetLocation().DistanceFrom(&pin), false);
        PrintDistance(fromLost, Golfer()->GetBallPosition()->GetLocation().DistanceFrom(&pin), false);
        ASSERT_NE(fromDrop, fromLost) << "the case needs a drop spot away from where the ball was lost";
        Hud()->GetDistance()->GetDistanceText()->GetText(shown);
        EXPECT_EQ(shown, fromDrop) << "the lost ball's distance is " << fromLost;
    }

    // The game menu stays in reach while the drop waits: its Save Game and Quit Round, and no
    // second drop.
    EXPECT_EQ(ShownDropButtons().back(), 28285);
    ASSERT_TRUE(ClickButton(28285));
    ASSERT_TRUE(RunUntil([&] { return Bar()->IsLevelShown(1) && Bar()->FindButton(28254) != nullptr; }, 200))
        << "the game menu did not open";
    EXPECT_NE(Bar()->FindButton(28258), nullptr) << "no Save Game";
    EXPECT_EQ(Bar()->FindButton(28201), nullptr) << "Take a Drop offered while a drop is due";
    EXPECT_TRUE(WaitingForDrop());

    // Each drop button has its help line.
    EXPECT_FALSE(HelpLineOf(drop.Button).empty()) << "no help line for " << drop.Button;

    if (drop.ClickScene) {
        // A click in the sky: the tool bar closes, and opens again while the drop is due.
        ClickAt(POINT{512, 120});
        RunFrames(30);
        EXPECT_TRUE(WaitingForDrop());
        EXPECT_FALSE(ShownDropButtons().empty()) << "the drop buttons are gone after a click in the scene";
    }
    if (drop.Tips) {
        const std::optional<RECT> tips = DrawnText("Tips");
        ASSERT_TRUE(tips.has_value());
        ClickAt(CRect(*tips).CenterPoint());
        ASSERT_TRUE(RunUntil([&] { return ScreenSays("Shot Risk Tip"); }, 600));
        RunFrames(30);
        EXPECT_TRUE(ScreenSays("Drop Ball drops")) << "Tips do not say how to take the drop";
        EXPECT_FALSE(ScreenSays("click to swing"));
        Shoot(std::string(drop.Name) + "-tips");
        const std::optional<RECT> close = DrawnText("Close");
        ASSERT_TRUE(close.has_value());
        ClickAt(CRect(*close).CenterPoint());
        RunFrames(30);
        EXPECT_TRUE(WaitingForDrop());
        EXPECT_FALSE(ShownDropButtons().empty()) << "the drop buttons are gone after Tips";
    }

    // One click on the button takes the drop, or Enter (Drop Ball) with the pointer off the bar.
    if (drop.ByEnter) {
        MoveMouse(POINT{512, 120});
        RunFrames(5);
        PressKey(VK_RETURN);
    } else {
        ASSERT_TRUE(ClickButton(static_cast<DWORD>(drop.Button)));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectGolferAtHisBall(drop.Name));
    EXPECT_EQ(Golfer()->GetStrokesThisHole(), 2) << "the drop costs nothing beyond the penalty";
    const Position ball = *Golfer()->GetBallPosition();
    EXPECT_TRUE(ball.Playable());
    EXPECT_FALSE(ball.InWater() || ball.OutOfBounds());
    if (drop.Button == 28261 || (drop.Button == 28211 && drop.Lie == Lie_OutOfBounds)) {
        EXPECT_LT(engine::GroundDistance(ball.GetLocation(), start.GetLocation()), 1.0f)
            << "played again from where the shot was played";
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, PenaltyDropTest,
                         testing::Values(DropCase{"out-of-bounds-drop-ball", 1, Lie_OutOfBounds, 28211, false, true},
                                         DropCase{"out-of-bounds-re-hit", 1, Lie_OutOfBounds, 28261, true, false},
                                         DropCase{"water-drop-ball", 3, Lie_InWater, 28211, false, false},
                                         DropCase{"water-re-hit", 3, Lie_InWater, 28261, false, false},
                                         DropCase{"water-drop-here", 3, Lie_InWater, 28262, true, false},
                                         DropCase{"water-drop-by-enter", 3, Lie_InWater, 28211, true, false, true},
                                         DropCase{"out-of-bounds-drop-by-enter", 1, Lie_OutOfBounds, 28211, false,
                                                  false, true}),
                         [](const testing::TestParamInfo<DropCase>& info) {
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A game saved with Ctrl+S while a drop is due (the ball in the pond), restored
// by the next run of the program from the command line: the drop is still due, its buttons are
// offered, and each choice ends where it ends in the round that was saved: Re-hit plays again
// from where the lost shot was played (not from the water), Drop Ball and Drop Here drop where
// the round drops. A game whose file cannot say where the lost shot was played (a file of the
// second version, read back without it) offers no Re-hit and still drops.
struct SavedDropCase {
    const char* Name;
    int Button;
    bool StrokeKnown = true;
};

class SavedDropTest : public DropRoadTest, public testing::WithParamInterface<SavedDropCase> {
protected:
    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    SaveGameShell* SavePanel() { return FindDirectChild<SaveGameShell>(Root()); }

    // The drop's choice clicked on the tool bar; where the ball and the golfer then are.
    struct Taken {
        APosition StoodBefore; // where the golfer stood while the drop was due
        Position Ball;
        APosition Golfer;
        int Strokes = 0;
    };
    Taken TakeChoice(int button, const std::string& shot) {
        Taken taken;
        Control()->GetPlayerCommand().GetBodyPosition(taken.StoodBefore);
        EXPECT_TRUE(ClickButton(static_cast<DWORD>(button))) << "no button " << button;
        ExpectGolferAtHisBall(shot);
        taken.Ball = *Golfer()->GetBallPosition();
        Control()->GetPlayerCommand().GetBodyPosition(taken.Golfer);
        taken.Strokes = Golfer()->GetStrokesThisHole();
        return taken;
    }
};

TEST_P(SavedDropTest, ADropDueInASavedGameIsTakenAfterARestartAsTheRoundTakesIt) {
    const SavedDropCase& choice = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRound(3));
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr && Golfer() != nullptr; }, 2000));
    const std::optional<PlannedShot> shot =
        FindShot(*Game(), Golfer(), SpotsOfTheHole(*Game(), Golfer()), [](DWORD lie) { return (lie & Lie_InWater) != 0; });
    ASSERT_TRUE(shot.has_value()) << "no shot on the hole finds the pond";
    ASSERT_NO_FATAL_FAILURE(PutBallAt(shot->Spot));
    const Position start = *Golfer()->GetBallPosition();
    ASSERT_NO_FATAL_FAILURE(Swing(*shot));
    ASSERT_TRUE(RunUntil([&] { return WaitingForDrop() && !ShownDropButtons().empty(); }, 3000));
    RunFrames(20);
    const Position lost = *Golfer()->GetBallPosition();
    ASSERT_TRUE(lost.InWater());

    // Ctrl+S saves the game while the drop waits, under a name typed into the panel.
    PressWithControl('S');
    ASSERT_TRUE(RunUntil([&] { return SavePanel() != nullptr; }, 300));
    RunFrames(3);
    Click(CRect(*SavePanel()->GetNameField()->GetRect()).CenterPoint());
    RunFrames(2);
    TypeText("Pond");
    RunFrames(2);
    ASSERT_TRUE(ClickButton(SaveCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return SavePanel() == nullptr; }, 300));
    const fs::path file = SaveFolderNative() / "Pond.zsg";
    ASSERT_TRUE(fs::is_regular_file(file));
    ASSERT_TRUE(RunUntil([&] { return WaitingForDrop() && !ShownDropButtons().empty(); }, 600));
    RunFrames(20);

    // The round that was saved takes the drop: where it ends is where the restored one must.
    Taken inRound;
    if (choice.StrokeKnown)
        inRound = TakeChoice(choice.Button, std::string(choice.Name) + "-in-round");
    ASSERT_FALSE(HasFatalFailure());

    // The next run of the program, on the same user data folder, with the saved game.
    Settings().RemoveBackup();
    bool forgotten = false;
    OnFrame = [&](std::uint64_t) {
        // What reading a file of the second version leaves: no golfer knows where his last
        // stroke was played. Done before the game takes its golfers up.
        if (choice.StrokeKnown || forgotten)
            return;
        for (PlayerReference* ref : *Settings().GetSelectedPlayers())
            if (CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
                golfer && PlayerAccess::SavedStrokeFrom(*golfer).IsValid()) {
                PlayerAccess::SetSavedStroke(*golfer, Position(), Position(), 0);
                forgotten = true;
            }
    };
    ASSERT_TRUE(Start(file.string()));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_ResumeRound); }, 600));
    ASSERT_TRUE(RunUntil([&] { return WaitingForDrop() && !ShownDropButtons().empty(); }, 5000))
        << "the restored drop is not offered";
    OnFrame = nullptr;
    EXPECT_EQ(forgotten, !choice.StrokeKnown);
    RunFrames(20);
    EXPECT_TRUE(Control()->GetPlayerCommand().IsDropRequired());
    EXPECT_EQ(Golfer()->GetStrokesThisHole(), 2) << "the stroke and its penalty";
    EXPECT_LT(engine::GroundDistance(Golfer()->GetBallPosition()->GetLocation(), lost.GetLocation()), 1.0f);
    const std::vector<int> offered = ShownDropButtons();
    const bool reHitOffered = std::find(offered.begin(), offered.end(), 28261) != offered.end();
    EXPECT_EQ(reHitOffered, choice.StrokeKnown) << testing::PrintToString(offered);
    EXPECT_NE(std::find(offered.begin(), offered.end(), 28211), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), 28262), offered.end());
    EXPECT_EQ(NoticeSays("Re-hit"), choice.StrokeKnown) << "the notice names the buttons offered";
    Shoot(std::string(choice.Name) + "-restored-due");

    const Taken restored = TakeChoice(choice.Button, std::string(choice.Name) + "-restored");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(restored.Strokes, 2) << "nothing more than the penalty";
    EXPECT_TRUE(restored.Ball.Playable());
    EXPECT_FALSE(restored.Ball.InWater());
    if (choice.Button == 28261) {
        EXPECT_LT(engine::GroundDistance(restored.Ball.GetLocation(), start.GetLocation()), 1.0f)
            << "played again from where the lost shot was played";
        EXPECT_LT(engine::GroundDistance(restored.Golfer, start.GetLocation()), 2.0f * DropYard)
            << "the golfer stands there, not in the pond";
    }
    if (choice.StrokeKnown) {
        EXPECT_LT(engine::GroundDistance(restored.StoodBefore, inRound.StoodBefore), 1.0f)
            << "the golfer waits for the drop where he stood in the round (not in the pond)";
        EXPECT_LT(engine::GroundDistance(restored.Ball.GetLocation(), inRound.Ball.GetLocation()), 1.0f)
            << "the round dropped it elsewhere";
        EXPECT_EQ(restored.Ball.m_LieFlags, inRound.Ball.m_LieFlags);
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, SavedDropTest,
                         testing::Values(SavedDropCase{"drop-ball", 28211}, SavedDropCase{"re-hit", 28261},
                                         SavedDropCase{"drop-here", 28262},
                                         SavedDropCase{"stroke-unknown-drop-ball", 28211, false}),
                         [](const testing::TestParamInfo<SavedDropCase>& info) {
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A box opened over the round stands over all of it: while a drop is due (the swing meter, the
// drop's notice and the tool bar shown), the Save Game panel (Ctrl+S) and the Tips box are each
// drawn after everything of the round still shown under them, the meter that reaches under the
// Save Game panel's Cancel button among it.
TEST_F(DropRoadTest, BoxesOpenedOverTheRoundAreDrawnOverItsHud) {
    ASSERT_NO_FATAL_FAILURE(StartRound(3));
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr && Golfer() != nullptr; }, 2000));
    const std::optional<PlannedShot> shot =
        FindShot(*Game(), Golfer(), SpotsOfTheHole(*Game(), Golfer()), [](DWORD lie) { return (lie & Lie_InWater) != 0; });
    ASSERT_TRUE(shot.has_value()) << "no shot on the hole finds the pond";
    ASSERT_NO_FATAL_FAILURE(PutBallAt(shot->Spot));
    ASSERT_NO_FATAL_FAILURE(Swing(*shot));
    ASSERT_TRUE(RunUntil([&] { return WaitingForDrop() && !ShownDropButtons().empty(); }, 3000));
    RunFrames(20);
    const std::optional<animator::Drawable> meter = Drawn(Golfer()->ClickMeter());
    ASSERT_TRUE(meter && meter->IsOnScreen()) << "no meter shown while the drop is due";
    auto shownPicture = [](DWORD id) {
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.PictureId == id && d.IsOnScreen())
                return true;
        return false;
    };

    struct BoxCase {
        const char* Name;
        DWORD Panel; // the box's panel picture
        std::function<void()> Open;
        DWORD Close;
        bool OverMeter;
    };
    const BoxCase boxes[] = {
        {"save-game", 13301, [&] { PressWithControl('S'); }, SaveCmd_Cancel, true},
        {"tips", 11143, [&] { Root()->AddState(Screen_ShotRiskTip); }, 25218, false},
    };
    for (const BoxCase& box : boxes) {
        SCOPED_TRACE(box.Name);
        std::set<const Animate*> round;
        for (const animator::Drawable& d : animator::GetDrawables())
            if (d.IsOnScreen())
                round.insert(d.Animation);
        box.Open();
        ASSERT_TRUE(RunUntil([&] { return shownPicture(box.Panel); }, 300)) << "the box did not open";
        RunFrames(30);
        Shoot(std::string("box-over-round-") + box.Name);
        const std::vector<animator::Drawable> drawn = animator::GetDrawables();
        const auto panel = std::find_if(drawn.begin(), drawn.end(), [&](const animator::Drawable& d) {
            return d.PictureId == box.Panel && d.IsOnScreen() && !round.count(d.Animation);
        });
        ASSERT_NE(panel, drawn.end());
        bool meterUnder = false;
        for (auto it = drawn.begin(); it != drawn.end(); ++it) {
            if (!it->IsOnScreen() || !round.count(it->Animation))
                continue;
            EXPECT_LT(it, panel) << typeid(*it->Animation).name() << " at (" << it->Rect.left << ", " << it->Rect.top
                                 << ") is drawn over the box";
            CRect both;
            meterUnder = meterUnder || (it->Animation == Golfer()->ClickMeter() && both.IntersectRect(&it->Rect, &panel->Rect));
        }
        EXPECT_EQ(meterUnder, box.OverMeter) << "the box does not reach over the meter as the case has it";
        ASSERT_TRUE(ClickButton(box.Close));
        ASSERT_TRUE(RunUntil([&] { return !shownPicture(box.Panel); }, 300)) << "the box did not close";
        RunFrames(10);
        EXPECT_TRUE(WaitingForDrop());
    }
}

// Take a Drop from the game menu on a ball in play: its buttons and Cancel Drop; cancelled, the
// golfer plays on; taken where he stands, it costs a stroke and he plays on from the ball.
TEST_F(DropRoadTest, TheDropAGolferChoosesCanBeCancelledOrTakenAndNeverStrandsHim) {
    ASSERT_NO_FATAL_FAILURE(StartRound());
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr && Golfer() != nullptr; }, 2000));
    // A first shot into the fairway or the rough.
    const std::optional<PlannedShot> shot =
        FindShot(*Game(), Golfer(), {*Golfer()->GetBallPosition()}, [](DWORD lie) { return PlayableSpot(lie); });
    ASSERT_TRUE(shot.has_value());
    ASSERT_TRUE(ReadyToSwing());
    ASSERT_NO_FATAL_FAILURE(Swing(*shot));
    ASSERT_TRUE(ReadyToSwing());
    const Position spot = *Golfer()->GetBallPosition();
    ASSERT_TRUE(PlayableSpot(spot.m_LieFlags));
    auto takeADrop = [&] {
        Click(CRect(*Hud()->GetMenu()->GetRect()).CenterPoint());
        ASSERT_TRUE(RunUntil([&] { return Bar()->IsLevelShown(0) && Bar()->FindButton(28285) != nullptr; }, 200));
        ASSERT_TRUE(ClickButton(28285));
        ASSERT_TRUE(RunUntil([&] { return Bar()->FindButton(28201) != nullptr; }, 200)) << "no Take a Drop";
        RunFrames(5);
        ASSERT_TRUE(ClickButton(28201));
        ASSERT_TRUE(RunUntil([&] { return WaitingForDrop() && !ShownDropButtons().empty(); }, 600))
            << "Take a Drop left the golfer in state " << Control()->GetState();
        RunFrames(20);
    };

    ASSERT_NO_FATAL_FAILURE(takeADrop());
    EXPECT_EQ(ShownDropButtons(), (std::vector<int>{28245, 28262, 28285}));
    EXPECT_TRUE(NoticeSays("Cancel Drop")) << "nothing says how to take or cancel the drop";
    Shoot("chosen-drop-due");
    // No swing while the drop is under way, and a click in the scene leaves the buttons.
    ClickAt(POINT{512, 120});
    RunFrames(30);
    EXPECT_TRUE(WaitingForDrop());
    EXPECT_EQ(ShownDropButtons(), (std::vector<int>{28245, 28262, 28285}));
    EXPECT_EQ(Golfer()->GetStrokesThisHole(), 1);

    // Cancel Drop: the ball as it lies, the golfer ready to swing.
    ASSERT_TRUE(ClickButton(28245));
    ASSERT_NO_FATAL_FAILURE(ExpectGolferAtHisBall("chosen-drop-cancelled"));
    EXPECT_EQ(Golfer()->GetStrokesThisHole(), 1) << "a cancelled drop costs nothing";
    EXPECT_LT(engine::GroundDistance(Golfer()->GetBallPosition()->GetLocation(), spot.GetLocation()), 1.0f);

    // Esc cancels it as well.
    ASSERT_NO_FATAL_FAILURE(takeADrop());
    MoveMouse(POINT{512, 120});
    RunFrames(5);
    PressKey(VK_ESCAPE);
    ASSERT_NO_FATAL_FAILURE(ExpectGolferAtHisBall("chosen-drop-escaped"));
    EXPECT_EQ(Golfer()->GetStrokesThisHole(), 1) << "a drop cancelled by Esc costs nothing";
    EXPECT_LT(engine::GroundDistance(Golfer()->GetBallPosition()->GetLocation(), spot.GetLocation()), 1.0f);

    // Dragged before Drop Here: pressed on him, the pointer moved to the right, he walks with it;
    // the drop is taken where he then stands. One stroke, and he plays on from the dropped ball.
    ASSERT_NO_FATAL_FAILURE(takeADrop());
    APosition before;
    Control()->GetPlayerCommand().GetBodyPosition(before);
    const POINT on = Golfer()->GetBody()->GetMainDirtyRect().CenterPoint();
    MoveMouse(on);
    RunFrames(2);
    platform::InjectMouse(WM_LBUTTONDOWN, on.x, on.y);
    RunFrames(2);
    for (int step = 0; step < 40; ++step) {
        POINT at{};
        GetCursorPos(&at);
        platform::InjectMouse(WM_MOUSEMOVE, at.x + 15, at.y);
        RunFrames(1);
    }
    POINT released{};
    GetCursorPos(&released);
    platform::InjectMouse(WM_LBUTTONUP, released.x, released.y);
    RunFrames(10);
    APosition stands;
    Control()->GetPlayerCommand().GetBodyPosition(stands);
    const float walked = engine::GroundDistance(before, stands);
    EXPECT_GT(walked, 2.0f * DropYard) << "inches walked by the drag";
    EXPECT_TRUE(WaitingForDrop()) << "the drag ended the drop";
    Shoot("chosen-drop-dragged");
    ASSERT_TRUE(ClickButton(28262));
    ASSERT_NO_FATAL_FAILURE(ExpectGolferAtHisBall("chosen-drop-taken"));
    EXPECT_EQ(Golfer()->GetStrokesThisHole(), 2) << "relief the golfer chose costs a stroke";
    EXPECT_TRUE(Golfer()->GetBallPosition()->Playable());
    const APosition dropped = Golfer()->GetBallPosition()->GetLocation();
    EXPECT_LT(engine::GroundDistance(dropped, stands), engine::GroundDistance(dropped, before))
        << "dropped nearer where he was walked to than where he stood";
}

} // namespace
} // namespace vxtest
