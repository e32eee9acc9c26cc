// The special levels of a round in the whole program: a practice round (its tool bar, the hole
// list, holes loaded behind the wait box, a shot followed by a mulligan from the same spot) and
// the colour-map tool walking from hole 10 to 18 before the quit question.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "app/ScreenFactory.h"
#include "ingame/GolfToolBar.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/MenuIndicatorShell.h"
#include "ingame/OverheadViewShell.h"
#include "ingame/PopupTextShells.h"
#include "frontend/mainmenu/LessonCourse.h"
#include "ingame/ShotLessonShells.h"
#include "ingame/SwingToggleIndicator.h"
#include "interfaces/Body.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/SoundCommand.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/RenderCommand.h"
#include "platform/Backend.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "round/CameraShell.h"
#include "round/ColorMapShell.h"
#include "round/GameShell.h"
#include "round/PlayerControlShell.h"
#include "round/PracticeLevelShell.h"
#include "round/ShotLessonLevelShell.h"
#include "round/SessionShell.h"

namespace vxtest {
namespace {

class PracticeLevelsTest : public ScreenTest {
protected:
    SessionShell* Session() { return Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr; }
    GameLevelShell* Level() { return Session() ? Session()->GetLevelShell() : nullptr; }
    PracticeLevelShell* Practice() { return dynamic_cast<PracticeLevelShell*>(Level()); }
    InterfaceControlShell* Hud() { return Level() ? Level()->GetInterfaceControl() : nullptr; }
    GolfToolBar* Bar() { return Hud() && Hud()->GetMenu() ? Hud()->GetMenu()->GetToolBar() : nullptr; }
    PlayerControlShell* Control() {
        GameLevelShell* level = Level();
        return level && !level->GetGameList().empty() ? level->GetGameList().front()->GetPlayerControl(0) : nullptr;
    }
    std::vector<int> Buttons(int level) {
        std::vector<int> ids;
        for (int i = 0; Bar() && i < Bar()->GetButtonCount(level); ++i)
            ids.push_back(Bar()->GetButton(level, i)->GetCommandId());
        return ids;
    }
    bool Has(int id) { return Bar() && Bar()->FindButton(static_cast<DWORD>(id)) != nullptr; }
    static int Hole() { return CGameCommand(0).GetHoleNumber(); }
    // The golfer at his ball with the practice bar built for his turn.
    bool AtBall() {
        return RunUntil([&] { return Has(28263) && Level()->AreCommandsAllowed() && Control() && Control()->GetState() == PCSHELL_PRESHOT; },
                        8000);
    }

    // The mouse onto the golfer and, once the cursor shows he can swing, a click on him; true
    // when the swing has started (the golfer left the pre-shot state).
    bool ClickOnGolfer() {
        for (int attempt = 0; attempt < 300; ++attempt) {
            CPlayer* golfer = Control() ? Control()->GetPlayerCommand().GetPlayer() : nullptr;
            const CRect drawn = golfer && golfer->GetBody() ? golfer->GetBody()->GetMainDirtyRect() : CRect();
            CameraShell* camera = Level() ? Level()->GetCamera() : nullptr;
            if (camera && camera->CanStartSwing() && !drawn.IsRectEmpty()) {
                MoveMouse(drawn.CenterPoint());
                if (!RunFrames(1))
                    return false;
                if (GetCursor() == CameraShell::GetSwingCursor()) {
                    Click(drawn.CenterPoint());
                    return RunUntil([&] { return Control()->GetState() != PCSHELL_PRESHOT; }, 50);
                }
            }
            if (!RunFrames(1))
                return false;
        }
        return false;
    }
    // The hole-load wait box the level asked the root for: shown, or its screen not built yet.
    // The hole-load wait box the root made, and where it stood (the real box, counted as made).
    int m_WaitBoxesMade = 0;
    int m_WaitBoxTop = -1;
    void CountWaitBoxes() {
        GetScreenFactory().SetScreen(Screen_HoleLoadWait, [this](CAppShell&, const CScreenArgs&) -> CShell* {
            ++m_WaitBoxesMade;
            return new CountedWaitBox(m_WaitBoxTop);
        });
    }
    struct CountedWaitBox : HoleLoadWaitShell {
        explicit CountedWaitBox(int& top) : m_Top(top) {}
        void Enter() override {
            HoleLoadWaitShell::Enter();
            m_Top = GetBoxTopLeft().y;
        }
        int& m_Top;
    };
    bool WaitBoxAsked() { return m_WaitBoxesMade > 0; }

    ShotLessonLevelShell* Lesson() { return dynamic_cast<ShotLessonLevelShell*>(Level()); }
    // The narration files played so far (their names without folder and extension).
    static std::vector<std::string> Narrations() {
        std::vector<std::string> names;
        for (const SoundRequest& request : CGolfKernel::GetKernel()->SoundManager()->GetRequests())
            if (request.What == SoundRequest::PlayFile && request.Path.find("\\Sounds\\Career\\") != std::string::npos) {
                const std::string& path = request.Path;
                const std::size_t from = path.rfind('\\') + 1;
                names.push_back(path.substr(from, path.rfind('.') - from));
            }
        return names;
    }
    // A lesson round of the type for a golfer of the kind, as the lessons screen starts it.
    void StartLesson(int type, BYTE kind) {
        ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
        // On the course the lessons screen gives the lesson, where its start lies.
        const std::string course = CGUIDUtils::StringFromGUID(LessonCourseGuid(type));
        SetUpLocalRound(TypeOfPlay_ShotLesson, 1, 18, 0, {{kind, "Ash", 0, ControlMethod256}}, course.c_str());
        CGameSettings* settings = CSystemCommand().GetGameSettings();
        settings->GameType(PlayGolf_ShotLesson);
        settings->CareerLessonType(static_cast<LESSONTYPE>(type));
        ASSERT_TRUE(StartRoundFromRoot());
        ASSERT_NE(Lesson(), nullptr);
        ASSERT_TRUE(RunUntil([&] { return Control() && Control()->GetState() == PCSHELL_PRESHOT && Level()->AreCommandsAllowed(); }, 8000));
        ReadLessonPanel();
    }
    // The lesson panel opens at the hole's start: the player pages through it to its end.
    void ReadLessonPanel() {
        auto real = [&] { return Lesson() && dynamic_cast<ShotLessonDisplayShell*>(Lesson()->GetLessonPanel()); };
        if (!real())
            return;
        for (int page = 0; page < 8 && real(); ++page) {
            ASSERT_TRUE(ClickButton(ShotLessonDisplayShell::Cmd_Next));
            ASSERT_TRUE(RunFrames(3));
        }
        ASSERT_TRUE(RunUntil([&] { return !Lesson() || Lesson()->GetLessonPanel() == nullptr; }, 50));
    }
};

// Stands in for the lesson panel: it stays until the test closes it, then ends.
class PanelProbe : public CGolfShell {
public:
    explicit PanelProbe(bool& close) : CGolfShell(CRect(0, 0, 10, 10)), m_Close(close) {}
    unsigned Process() override {
        if (m_Close) {
            m_Close = false;
            AddState(-1);
        }
        return CGolfShell::Process();
    }

private:
    bool& m_Close;
};

} // namespace

// A driving lesson of a career golfer goes through its stages: the panel at the hole's start
// and on 28296, the drive (type 10 and the panel again), the approach (2) and the putt (3),
// whose success ends the lesson and, on Yes, the round.
TEST_F(PracticeLevelsTest, ALessonsStagesFollowEachOtherToCompletion) {
    int opened = 0;
    bool close = false;
    ShotLessonLevelShell::SetLessonPanelMaker([&]() -> CShell* {
        ++opened;
        return new PanelProbe(close);
    });
    struct Forget {
        ~Forget() { ShotLessonLevelShell::SetLessonPanelMaker(ShotLessonLevelShell::PopupMaker()); }
    } forget; // the maker refers to this test's locals
    StartLesson(1, PlayerType_Career);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    EXPECT_EQ(opened, 1) << "the panel at the hole's start";
    ASSERT_NE(Lesson()->GetLessonPanel(), nullptr);
    CGolfKernel::GetKernel()->SoundManager()->ClearRequests();
    close = true;
    ASSERT_TRUE(RunUntil([&] { return Lesson()->GetLessonPanel() == nullptr; }, 50));
    EXPECT_EQ(Narrations(), (std::vector<std::string>{"ZJ01_01"})) << "the lesson's narration as its panel closes";
    Level()->SendFocusCommand(28296);
    EXPECT_EQ(opened, 2) << "28296 shows the panel again";
    close = true;
    ASSERT_TRUE(RunUntil([&] { return Lesson()->GetLessonPanel() == nullptr; }, 50));

    Answer = [](const ShownBox&) { return 1; };
    Lesson()->OnLessonSuccess(); // the drive
    EXPECT_EQ(static_cast<int>(settings->CareerLessonType()), 10);
    EXPECT_EQ(opened, 3);
    close = true;
    ASSERT_TRUE(RunUntil([&] { return static_cast<int>(settings->CareerLessonType()) == 2; }, 50));
    EXPECT_TRUE(BoxShown(TextOfId(24368)));
    ASSERT_TRUE(RunUntil([&] { return Control()->GetState() == PCSHELL_PRESHOT; }, 8000));
    Lesson()->OnLessonSuccess(); // the approach
    EXPECT_EQ(static_cast<int>(settings->CareerLessonType()), 3);
    EXPECT_TRUE(BoxShown(TextOfId(24369)));
    EXPECT_FALSE(settings->GameOptionFlags.GetFlag(0x200));
    ASSERT_TRUE(RunUntil([&] { return Control()->GetState() == PCSHELL_PRESHOT; }, 8000));
    Lesson()->OnLessonSuccess(); // the putt
    EXPECT_TRUE(settings->GameOptionFlags.GetFlag(0x200));
    EXPECT_TRUE(BoxShown(TextOfId(24381)));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_RoundFinished); }, 2000));
    EXPECT_EQ(static_cast<int>(settings->CareerLessonType()), 0) << "leaving the level ends the lesson";
}

// A chipping lesson of a career golfer plays its hole from its start; every shot is followed by
// a narration and a mulligan from the same spot until one succeeds; the success grants the
// special shot in the saved golfer, ends the game and the Yes of the last box leaves the round.
TEST_F(PracticeLevelsTest, ALessonShotIsRepeatedFromItsSpotAndItsSuccessGrantsTheShot) {
    StartLesson(4, PlayerType_Career);
    EXPECT_EQ(Hole(), 3) << "lesson 4 opens hole 3 in LessonPositions.ini";
    CPlayer* ash = Control()->GetPlayerCommand().GetPlayer();
    const APosition spot = ash->GetBallPosition()->GetLocation();
    EXPECT_FALSE(ash->GetBallPosition()->OnTheTee()) << "the lesson's start, not the tee";
    EXPECT_EQ(Buttons(0), (std::vector<int>{28252, 28202, 28203, 28254, 28286, 28300}));

    CGolfKernel::GetKernel()->SoundManager()->ClearRequests();
    ASSERT_TRUE(ClickOnGolfer());
    ASSERT_TRUE(RunUntil([&] { return Lesson()->IsMulliganPending(); }, 4000));
    ASSERT_FALSE(Narrations().empty()) << "a narration after the shot";
    ASSERT_TRUE(RunUntil([&] { return Control()->GetState() == PCSHELL_PRESHOT && Level()->AreCommandsAllowed(); }, 8000));
    const bool over = CSystemCommand().GetGameSettings()->GameOptionFlags.GetFlag(0x200);
    if (!over) {
        EXPECT_LT(spot.DistanceFrom(ash->GetBallPosition()->GetLocation()), 1.0f) << "the mulligan puts him back";
        const std::string failed = Narrations().front();
        EXPECT_NE(std::string("ZJ01_08 ZJ02_05 ZJ03_06 ZJ05_04 ZJ08_04 ZJ10_03 ZJ13_05").find(failed), std::string::npos) << failed;
    }

    // The success, as a ball at rest within 5 feet on the green gives it.
    auto* career = dynamic_cast<CareerPlayer*>(ash);
    ASSERT_NE(career, nullptr);
    std::string path;
    career->MakeFileName(path);
    Answer = [](const ShownBox&) { return 1; };
    Lesson()->OnLessonSuccess();
    EXPECT_TRUE(CSystemCommand().GetGameSettings()->GameOptionFlags.GetFlag(0x200));
    EXPECT_TRUE(career->HasShotType(static_cast<LESSONTYPE>(4)));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_RoundFinished); }, 2000)) << "Yes leaves the round";
    PlayerReference saved;
    ASSERT_TRUE(saved.LoadFile(path.c_str()));
    auto* file = dynamic_cast<CareerPlayer*>(saved.GetPlayer());
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->HasShotType(static_cast<LESSONTYPE>(4))) << "the special shot is in the saved golfer";
}

// A golfer who is not a career golfer gets the narration and the end of the game, nothing else.
TEST_F(PracticeLevelsTest, ALessonOfAGolferWhoIsNoCareerGolferOnlyEndsTheGame) {
    StartLesson(4, PlayerType_Human);
    CGolfKernel::GetKernel()->SoundManager()->ClearRequests();
    const std::size_t boxes = Boxes.size();
    Lesson()->OnLessonSuccess();
    EXPECT_TRUE(CSystemCommand().GetGameSettings()->GameOptionFlags.GetFlag(0x200));
    EXPECT_EQ(Narrations().size(), 1u);
    EXPECT_EQ(Boxes.size(), boxes) << "no offer to leave";
    EXPECT_EQ(static_cast<int>(CSystemCommand().GetGameSettings()->CareerLessonType()), 4);
}

// The lesson shows the swing toggle, a click on which switches the golfer's swing control, and
// asks for a swing control (a state of the level, as a child's exit code brings it): the level
// sets it and asks to keep it; No opens the chooser, whose pick comes back to the level and,
// kept with Yes, is the golfer's in his saved file while the lesson moves to its approach and
// the toggle goes.
TEST_F(PracticeLevelsTest, TheControlChooserOpensOnNoAndTheLevelTakesItsPick) {
    StartLesson(11, PlayerType_Career);
    CPlayer* ash = Control()->GetPlayerCommand().GetPlayer();
    auto* career = dynamic_cast<CareerPlayer*>(ash);
    ASSERT_NE(career, nullptr);
    SwingToggleIndicator* toggle = Hud()->GetSwingToggle();
    ASSERT_NE(toggle, nullptr) << "the lesson shows the swing toggle";
    EXPECT_EQ(toggle->GetShownMethod(), static_cast<DWORD>(ControlMethod256));
    Click(CRect(*toggle->GetRect()).CenterPoint());
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(ash->GetControlMethod(false), static_cast<DWORD>(ControlMethod4096)) << "a click switches to the next method";
    EXPECT_EQ(toggle->GetShownMethod(), static_cast<DWORD>(ControlMethod4096));
    std::string path;
    career->MakeFileName(path);
    std::string keep;
    FormatTextId(keep, 24378, TextOfId(24365).c_str());
    int answer = 7; // No
    Answer = [&](const ShownBox&) { return answer; };
    Lesson()->AddState(24365);
    ASSERT_TRUE(RunUntil([&] { return Lesson()->GetControlChooser() != nullptr; }, 50)) << "No opens the chooser";
    EXPECT_TRUE(BoxShown(keep));
    EXPECT_EQ(ash->GetControlMethod(false), static_cast<DWORD>(ControlMethod1024));
    ASSERT_NE(dynamic_cast<ShotLessonChooseControlShell*>(Lesson()->GetControlChooser()), nullptr);
    ASSERT_TRUE(RunFrames(3));
    if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
        platform::SaveScreenshot((std::filesystem::path(shots) / "lesson-control-chooser.png").string());

    answer = 1;
    ASSERT_TRUE(ClickButton(24363));
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    ASSERT_TRUE(RunUntil([&] { return Lesson()->GetControlChooser() == nullptr && static_cast<int>(settings->CareerLessonType()) == 2; }, 50));
    EXPECT_EQ(ash->GetControlMethod(false), static_cast<DWORD>(ControlMethod512)) << "the pick is the golfer's";
    EXPECT_TRUE(BoxShown(TextOfId(24368)));
    PlayerReference saved;
    ASSERT_TRUE(saved.LoadFile(path.c_str()));
    ASSERT_NE(saved.GetPlayer(), nullptr);
    EXPECT_EQ(saved.GetPlayer()->GetControlMethod(false), static_cast<DWORD>(ControlMethod512)) << "and in his saved file";
    EXPECT_EQ(Hud()->GetSwingToggle(), nullptr) << "the kept control removes the toggle";
}

// Where a lesson means its ball to lie at its start.
enum class LessonLie { Tee, Fairway, NearGreen, Green };
struct LessonStartCase {
    int Type;
    LessonLie Lie;
};
std::ostream& operator<<(std::ostream& out, const LessonStartCase& c) { return out << "lesson " << c.Type; }

class LessonStartTest : public PracticeLevelsTest, public ::testing::WithParamInterface<LessonStartCase> {};

// Every lesson starts on the course the lessons screen gives it, from its start in
// LessonPositions.ini: a start the course refuses would leave the golfer on the tee, and a start
// on the wrong ground would teach another shot (a chip from a fairway 200 yards out).
TEST_P(LessonStartTest, TheStartIsTakenOnTheLessonsCourseAndLiesWhereTheLessonMeans) {
    const LessonStartCase& c = GetParam();
    StartLesson(c.Type, PlayerType_Career);
    CPlayer* golfer = Control()->GetPlayerCommand().GetPlayer();
    const Position* ball = golfer->GetBallPosition();
    ASSERT_NE(ball, nullptr);
    const float yards = golfer->GetDistanceFromHole(false) / 36.0f; // inches to yards
    SCOPED_TRACE(testing::Message() << "hole " << Hole() << ", lie 0x" << std::hex << ball->m_LieFlags << std::dec
                                    << ", " << yards << " yards from the pin");
    if (c.Lie == LessonLie::Tee) {
        EXPECT_TRUE(ball->OnTheTee());
        return;
    }
    EXPECT_FALSE(ball->OnTheTee()) << "the start was refused: the golfer stands on the tee";
    switch (c.Lie) {
    case LessonLie::Fairway:
        EXPECT_TRUE(ball->InFairway());
        EXPECT_GT(yards, 40.0f) << "a full shot, not a chip";
        break;
    case LessonLie::NearGreen:
        EXPECT_FALSE(ball->OnGreen()) << "a shot to the green, not a putt";
        EXPECT_FALSE(ball->InWater() || ball->OutOfBounds() || ball->Unplayable());
        EXPECT_LE(yards, 45.0f) << "near the green";
        break;
    case LessonLie::Green:
        EXPECT_TRUE(ball->OnGreen());
        break;
    case LessonLie::Tee:
        break;
    }
}

// Driving lessons (1, 11, 24 and the long drives) start on the tee; the driving lesson's
// approach (2) and putt (3) start off the tee; chips and flops near a green; the shaped and
// spinning full shots on a fairway.
INSTANTIATE_TEST_SUITE_P(EveryLesson, LessonStartTest,
                         ::testing::Values(LessonStartCase{1, LessonLie::Tee}, LessonStartCase{2, LessonLie::Fairway},
                                           LessonStartCase{3, LessonLie::Green}, LessonStartCase{4, LessonLie::NearGreen},
                                           LessonStartCase{5, LessonLie::Tee}, LessonStartCase{6, LessonLie::Fairway},
                                           LessonStartCase{7, LessonLie::NearGreen}, LessonStartCase{8, LessonLie::Fairway},
                                           LessonStartCase{9, LessonLie::Tee}, LessonStartCase{11, LessonLie::Tee},
                                           LessonStartCase{12, LessonLie::Tee}, LessonStartCase{13, LessonLie::NearGreen},
                                           LessonStartCase{14, LessonLie::Fairway}, LessonStartCase{15, LessonLie::Fairway},
                                           LessonStartCase{16, LessonLie::Fairway}, LessonStartCase{17, LessonLie::NearGreen},
                                           LessonStartCase{18, LessonLie::NearGreen}, LessonStartCase{19, LessonLie::Fairway},
                                           LessonStartCase{20, LessonLie::Tee}, LessonStartCase{21, LessonLie::Tee},
                                           LessonStartCase{22, LessonLie::Fairway}, LessonStartCase{23, LessonLie::Tee},
                                           LessonStartCase{24, LessonLie::Tee}));

TEST_F(PracticeLevelsTest, PracticeBarHoleListAndHolesLoadedBehindTheWaitBox) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 18, 0, {{PlayerType_Human, "Ash", 0, ControlMethod256}});
    CSystemCommand().GetGameSettings()->GameType(PlayGolf_Practice);
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_NE(Practice(), nullptr);
    ASSERT_TRUE(AtBall());
    EXPECT_TRUE(Practice()->IsHintShown());
#ifdef VERDANIX_HAVE_SDL
    // The hint shows whole, and it and the panel it stands on keep clear of the panels at the top
    // (the mini scorecard, the shot risk meter).
    ASSERT_TRUE(RunFrames(3));
    std::string hint;
    GetString(24612, hint);
    const platform::DrawList& drawn = platform::GetDrawList();
    constexpr DWORD NoticePanel = 12993;
    std::optional<std::size_t> hintItem;
    for (std::size_t i = 0; i < drawn.Items.size(); ++i)
        if (drawn.Items[i].Kind == platform::DrawItemKind::Text && drawn.Items[i].Text == hint)
            hintItem = i;
    ASSERT_TRUE(hintItem.has_value());
    CRect hintRect(drawn.Items[*hintItem].Rect);
    for (const platform::DrawItem& item : drawn.Items)
        if (item.Kind == platform::DrawItemKind::Image && item.ImageId == NoticePanel)
            hintRect.UnionRect(&hintRect, &item.Rect);
    for (const platform::DrawItem& item : drawn.Items) {
        const CRect panel(item.Rect);
        if (item.Kind != platform::DrawItemKind::Image || item.Alpha <= 0.0f || panel.Width() >= 1000 ||
            item.ImageId == NoticePanel)
            continue;
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(&hintRect, &panel))
            << "the hint runs into a panel at " << panel.left << "," << panel.top << "-" << panel.right << "," << panel.bottom;
    }
    const std::vector<std::size_t> cut = platform::FindCutTexts(drawn);
    EXPECT_EQ(std::count(cut.begin(), cut.end(), *hintItem), 0) << "the hint shows whole";
#endif
    EXPECT_EQ(Buttons(0), (std::vector<int>{28263, 28202, 28203, 28297, 28252, 28300, 28254, 28286}))
        << "no next ball before a shot; the mode button offers the other mode";

    // The hole list opens with holes 18 down to 1 (no practice holes) and closes again.
    Practice()->SendFocusCommand(28263);
    ASSERT_TRUE(RunUntil([&] { return Bar()->GetButtonCount(1) > 0; }, 50));
    std::vector<int> list = Buttons(1);
    ASSERT_EQ(list.size(), 18u);
    EXPECT_EQ(list.front(), 28281);
    EXPECT_EQ(list.back(), 28264);
    Practice()->SendFocusCommand(28263);
    ASSERT_TRUE(RunUntil([&] { return Bar()->GetButtonCount(1) == 0; }, 50));

    // A hole of the list loads behind the wait box and the golfer tees off there.
    struct Case {
        int command;
        int hole;
        bool flagButtons;
    };
    const Case cases[] = {{28266, 3, true}, {28284, 19, false}, {28282, 20, true}};
    CountWaitBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hole);
        m_WaitBoxesMade = 0;
        Practice()->SendFocusCommand(c.command);
        EXPECT_TRUE(WaitBoxAsked());
        EXPECT_EQ(m_WaitBoxTop, 170) << "the box's top edge at 1024 x 768";
        ASSERT_TRUE(RunUntil([&] { return Control()->GetState() != PCSHELL_PRESHOT; }, 200));
        ASSERT_TRUE(RunUntil([&] { return Hole() == c.hole && Control() && Control()->GetState() == PCSHELL_PRESHOT && Has(28263); }, 8000));
        EXPECT_EQ(static_cast<int>(CSystemCommand().GetGameSettings()->PracticeHole()), c.hole);
        EXPECT_EQ(Has(28202), c.flagButtons);
        EXPECT_EQ(Has(28203), c.flagButtons);
        EXPECT_FALSE(Has(28206));
    }
}

// In practice, releasing the held button on the overhead view's drawn hole moves the golfer's
// ball there and the level starts his turn from it.
TEST_F(PracticeLevelsTest, TheOverheadViewMovesThePracticeBallAndTheLevelStartsANewTurn) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 18, 0, {{PlayerType_Human, "Ash", 0, ControlMethod256}});
    CSystemCommand().GetGameSettings()->GameType(PlayGolf_Practice);
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(AtBall());
    ASSERT_NE(Hud(), nullptr);
    OverheadViewShell* view = Hud()->GetOverheadView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(RunUntil([&] { return view->IsShown() && view->GetPictureHole() == Hole(); }, 5000));
    bool newTurn = false;
    OnFrame = [&](std::uint64_t) {
        if (Control() && (Control()->GetState() == PCSHELL_NEWTURN || Control()->FindState(PCSHELL_NEWTURN, false) >= 0))
            newTurn = true;
    };

    // Points up the drawn hole from the ball, until one is a place the ball may go.
    PlayerCommand golfer;
    ASSERT_TRUE(golfer.Select(0, 0));
    APosition before;
    golfer.GetBallPosition(before);
    RenderCommand render;
    const float scale = 1.5f * hud::FullScreen().Width() / 1024.0f;
    int px = 0, py = 0;
    render.GetXYCoordinate(before, scale, scale, px, py);
    const CPoint origin = view->GetPictureOrigin();
    APosition after = before;
    POINT placed{};
    for (int step = 1; step <= 20 && after.DistanceFrom(&before) < 1.0f; ++step) {
        const POINT at{origin.x + px, origin.y + py - static_cast<int>(step * 6 * scale)};
        if (!view->IsOpaqueAt(at))
            continue;
        platform::InjectMouse(WM_MOUSEMOVE, at.x, at.y);
        platform::InjectMouse(WM_LBUTTONDOWN, at.x, at.y);
        ASSERT_TRUE(RunFrames(2));
        platform::InjectMouse(WM_LBUTTONUP, at.x, at.y);
        ASSERT_TRUE(RunFrames(2));
        golfer.GetBallPosition(after);
        placed = at;
    }
    ASSERT_GT(after.DistanceFrom(&before), 1.0f) << "no point up the hole took the ball";
    int tx = 0, ty = 0;
    ASSERT_TRUE(view->TexelAt(placed, tx, ty));
    APosition aimed;
    render.GetWorldCoordinate(tx, ty, aimed);
    EXPECT_NEAR(after.x, aimed.x, 1.0f);
    EXPECT_NEAR(after.z, aimed.z, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return newTurn && Control()->GetState() == PCSHELL_PRESHOT; }, 3000));
    OnFrame = nullptr;
}

TEST_F(PracticeLevelsTest, AShotInTheSameSpotModeIsFollowedByAMulliganAndOffersTheNextBall) {
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }));
    SetUpLocalRound(TypeOfPlay_1, 1, 18, 0, {{PlayerType_Human, "Ash", 0, ControlMethod256}});
    CSystemCommand().GetGameSettings()->GameType(PlayGolf_Practice);
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(AtBall());
    CPlayer* ash = Control()->GetPlayerCommand().GetPlayer();
    const APosition tee = ash->GetBallPosition()->GetLocation();

    // The shot, as the session applies a swing of the focus golfer.
    ASSERT_TRUE(ClickOnGolfer());
    ASSERT_TRUE(RunUntil([&] { return Practice()->IsMulliganPending() || Practice()->IsNextBallAllowed(); }, 4000));
    const APosition rest = ash->GetBallPosition()->GetLocation();
    EXPECT_GT(tee.DistanceFrom(rest), 36.0f * 50) << "the drive went somewhere";
    // The next wait is a mulligan: the golfer is back on the spot of the shot.
    ASSERT_TRUE(RunUntil([&] { return Control()->GetState() == PCSHELL_PRESHOT && Has(28263); }, 8000));
    EXPECT_LT(tee.DistanceFrom(ash->GetBallPosition()->GetLocation()), 1.0f);
    if (Practice()->IsNextBallAllowed()) {
        EXPECT_TRUE(Has(28206));
        // The next ball sends the golfer to where the shot came to rest.
        Practice()->SendFocusCommand(28206);
        ASSERT_TRUE(RunUntil([&] { return ash->GetBallPosition()->GetLocation().DistanceFrom(rest) < 1.0f; }, 4000));
        EXPECT_FALSE(Practice()->IsNextBallAllowed());
    }

    // In the play-it-where-it-lies mode no mulligan follows.
    Practice()->SendFocusCommand(ToolBarCommand_PlayItWhereItLies);
    ASSERT_TRUE(RunUntil([&] { return Practice()->GetPlacementMode() == ToolBarCommand_PlayItWhereItLies; }, 50));
    ASSERT_TRUE(RunUntil([&] { return Control()->GetState() == PCSHELL_PRESHOT; }, 8000));
    EXPECT_TRUE(Has(ToolBarCommand_SameSpotAgain));
    // A shot's end then leaves no mulligan pending.
    Practice()->UpdatePostshotToolbar();
    EXPECT_FALSE(Practice()->IsMulliganPending());
}

TEST_F(PracticeLevelsTest, ColourMapsOfHolesTenToEighteenThenTheQuitQuestion) {
    ASSERT_TRUE(Start("/COLORMAP"));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_CourseSettings); }));
    SetUpLocalRound(TypeOfPlay_1, 10, 18, 0, {{PlayerType_AI, "Ash"}});
    CSystemCommand().GetGameSettings()->GameType(PlayGolf_ColorMap);
    Answer = [](const ShownBox&) { return 7; }; // No: the program stays
    const std::size_t before = Boxes.size();
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_NE(dynamic_cast<ColorMapShell*>(Level()), nullptr);
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<ColorMapShell*>(Level())->IsDone(); }, 20000));
    ASSERT_TRUE(RunUntil([&] { return Boxes.size() > before; }, 400)) << "the close is asked, not done silently";
    EXPECT_FALSE(Ended());
    const std::filesystem::path folder = Home / "ColorMaps" / "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";
    for (int hole = 1; hole <= 18; ++hole) {
        char name[16];
        std::snprintf(name, sizeof name, "Hole%02d.vcm", hole);
        EXPECT_EQ(std::filesystem::exists(folder / name), hole >= 10) << hole;
    }
}

} // namespace vxtest
