// The shot set-up panel and the club panel: the set-up table per shot type and slider value, the
// types offered in lessons, the slider's clicks, drags and its memory per type and place; the
// bag's hit test, the caddie's shot-type rules of a club choice, the club numbers the bag shows,
// and the bag itself: fourteen clubs at most, a slide that ends on a still clock, the hover's
// sound once per club, and a choice that closes the bag.
#include <gtest/gtest.h>

#include <memory>

#include "HudFixture.h"
#include "ingame/ClubIndicatorShell.h"
#include "ingame/GolfToolBar.h"
#include "ingame/ShotSetupIndicatorShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "platform/Input.h"

namespace hudtest {
namespace {

using controltest::Mouse;

TEST(ShotSetupTable, ValuesAtBothEndsAndTheMiddleForEveryType) {
    struct Row {
        int index;
        float atZero[9]; // set-up types 0 to 8 with the slider at 0; at 1 the slope's other side
        float slope[9];
    };
    // Neutral values of the untouched types: 0 for 0-4 and 8, 1 for 5-7.
    const Row rows[] = {
        {0, {-0.05f, 0, 0, 0, 0, 1, 1.12f, 1, 0}, {0.05f, 0, 0, 0, 0, 0, 0, 0, 0}},
        {1, {-0.05f, 0, 0, 0, 0, 1, 1, 1, 0}, {0.05f, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, {-0.05f, 0, 0, 0, 0, 0.85f, 1, 1, 0}, {0.05f, 0, 0, 0, 0, 0.15f, 0, 0, 0}},
        {3, {-0.25f, 0, 0, 0, 0, 1, 1, 3, 0}, {0.25f, 0, 0, 0, 0, 0, 0, 0, 0}},
        {4, {-0.15f, 0, 0, 0, 0, 1, 1, 1, 0}, {0.1f, 0, 0, 0, 0, 0, 0, 0, 0}},
        {5, {-0.13f, 0, 0, 0, 0, 1, 0.7f, 1.33f, 0}, {0.055f, 0, 0, 0, 0, 0, 0.05f, 0, 0}},
        {6, {0.05f, 0.0823529f, 0, 0, 0, 1.05f, 0.56f, 1.5f, 0.25f}, {0.05f, 0, 0, 0, 0, 0, 0, 0, 0.1f}},
        {8, {0, 0, 0, 0, 0, 1.4f, 1, 1, 0}, {0, 0, 0, 0, 0.5f, -0.2f, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        for (float v : {0.0f, 0.5f, 1.0f}) {
            SCOPED_TRACE("index " + std::to_string(row.index) + " at " + std::to_string(v));
            const GolfShotC shot = ShotSetupIndicatorShell::ShotFor(row.index, v);
            for (int k = 0; k < 9; ++k) {
                // atZero holds base - slope; the value is base + slope x (2v - 1).
                const float base = row.atZero[k] + row.slope[k];
                const float expected = k == 4 && row.index != 8 ? 0.0f : base + row.slope[k] * (2 * v - 1);
                EXPECT_NEAR(shot.Get(static_cast<ShotSetupType>(k)), k == 3 ? 0.0f : expected, 1e-5f) << "type " << k;
            }
        }
    }
    // Index 7 has fixed values whatever the slider says; values past the ends are clamped.
    for (float v : {0.0f, 0.3f, 1.0f, 7.0f}) {
        const GolfShotC fixed = ShotSetupIndicatorShell::ShotFor(7, v);
        const float expected[9] = {0, 0, 0, 0, 0, 1, 1, 1.25f, 0};
        for (int k = 0; k < 9; ++k)
            EXPECT_FLOAT_EQ(fixed.Get(static_cast<ShotSetupType>(k)), expected[k]) << "type " << k;
    }
    EXPECT_FLOAT_EQ(ShotSetupIndicatorShell::ShotFor(1, 5.0f).Get(ShotSetup_CarryTrim), 0.05f);
    EXPECT_FLOAT_EQ(ShotSetupIndicatorShell::ShotFor(1, -3.0f).Get(ShotSetup_CarryTrim), -0.05f);
}

TEST(ShotSetupTable, TypesOfferedAndPrescribedByLessons) {
    struct Case {
        int lessonType;
        int offeredMask; // in a shot lesson
        int prescribed;  // the index SetShotType puts in place of 4
    };
    const Case cases[] = {
        {1, 1 << 1, 1},  {10, 1 << 1, 1}, {11, 1 << 1, 1}, {24, 1 << 1, 1}, {12, 0, 1},     {2, 1 << 3, 3},
        {4, 1 << 3, 3},  {13, 0, 3},      {3, 1 << 7, 7},  {15, 0, 7},      {5, 1 << 5, 5}, {14, 0, 5},
        {16, 0, 5},      {6, 1 << 2, 2},  {19, 0, 2},      {22, 0, 2},      {7, 1 << 6, 6}, {17, 0, 6},
        {18, 0, 6},      {8, 1 << 8, 8},  {21, 0, 8},      {9, 1 << 0, 0},  {20, 0, 0},     {23, 0, 0},
        {0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lesson type " + std::to_string(c.lessonType));
        EXPECT_EQ(ShotSetupIndicatorShell::AvailableTypes(nullptr, 13, c.lessonType), c.offeredMask);
        EXPECT_EQ(ShotSetupIndicatorShell::LessonIndex(4, 13, c.lessonType), c.prescribed);
        // Outside a lesson the index stands.
        EXPECT_EQ(ShotSetupIndicatorShell::LessonIndex(4, 1, c.lessonType), 4);
    }
    // Without a golfer: every type of the default rule but power and backspin; never 8.
    EXPECT_EQ(ShotSetupIndicatorShell::AvailableTypes(nullptr, 1, 0), 0xFA);
}

TEST(ClubBagTable, HitTestBySlotWidthAndLockedPutter) {
    const int full[14] = {20, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 1, 0};
    struct Case {
        const char* name;
        int count;
        bool putterLocked;
        POINT at;
        int entry;
    };
    const Case cases[] = {
        {"left of the hit area", 14, false, {40, 250}, -1},
        {"below the hit area", 14, false, {100, 305}, -1},
        {"front row: slot 4 ends short of the point, slot 3 reaches it", 14, false, {100, 240}, 3},
        {"front row slot 4", 14, false, {99, 240}, 4},
        {"front row slot 1 within its width", 14, false, {205, 200}, 1},
        {"past a slot's width minus 10", 14, false, {205, 190}, 1},
        {"bottom-right corner: the first club (the putter)", 14, false, {250, 250}, 0},
        {"bottom-right corner with the putter locked", 14, true, {250, 250}, -1},
        {"middle row", 14, false, {120, 140}, 8},
        {"back row", 14, false, {120, 60}, 12},
        {"back row, top-left", 14, false, {60, 30}, 13},
        {"no club listed", 0, false, {100, 240}, -1},
        {"two clubs: only the first two slots", 2, false, {100, 240}, 1},
        {"a count past the slots is cut to fourteen", 40, false, {60, 30}, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClubIndicatorShell::ListEntryAt(full, c.count, c.putterLocked, c.at), c.entry);
    }
    const struct {
        int club;
        bool locked;
        int width;
    } widths[] = {{0, false, 65}, {1, false, 65}, {2, false, 50}, {7, false, 50}, {8, false, 45},
                  {19, false, 45}, {20, false, 77}, {20, true, 0},  {25, false, 50}};
    for (const auto& w : widths)
        EXPECT_EQ(ClubIndicatorShell::ClubWidth(w.club, w.locked), w.width) << "club " << w.club;
}

TEST(ClubBagTable, ShotTypeAfterAClubChoice) {
    struct Case {
        const char* name;
        int proposed, present, club;
        bool bunker;
        int expected;
        bool keep;
    };
    const Case cases[] = {
        {"flop stays with a wedge", 1, 7, 17, false, 7, false},
        {"flop stays with a variant wedge", 1, 7, 30, false, 7, false},
        {"flop ends with an iron", 1, 7, 12, false, 1, false},
        {"flop from a bunker keeps the type", 1, 7, 17, true, 7, true},
        {"power stays with any club but the putter", 1, 0, 3, false, 0, false},
        {"power ends with the putter", 1, 0, 20, false, 1, false},
        {"type 2 stays from club 8 up", 1, 2, 8, false, 2, false},
        {"type 2 ends below club 8", 1, 2, 7, false, 1, false},
        {"type 4 stays but with the putter", 1, 4, 10, false, 4, false},
        {"type 5 with clubs 17-19 keeps the type", 1, 5, 18, false, 5, true},
        {"type 5 with another club takes the caddie's", 1, 5, 12, false, 1, false},
        {"the caddie's proposal otherwise", 1, 3, 12, false, 1, false},
        {"a bunker keeps any type", 1, 3, 16, true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool keep = false;
        EXPECT_EQ(ClubIndicatorShell::ShotTypeAfterChoice(c.proposed, c.present, c.club, c.bunker, keep), c.expected);
        EXPECT_EQ(keep, c.keep);
    }
}

TEST(ClubBagTable, ClubNumbersPicturesAndTheEnginesBag) {
    const struct {
        int club;
        int picture;
        DWORD icon;
    } cases[] = {{0, 0, 12013}, {1, 1, 12013}, {2, 2, 12014}, {7, 7, 12014}, {8, 8, 12015}, {20, 20, 12016},
                 {21, 8, 12015}, {32, 19, 12015}, {33, 8, 12015}, {44, 19, 12015}, {45, -1, 12015}, {-1, -1, 12015},
                 {1000, -1, 12015}};
    for (const auto& c : cases) {
        SCOPED_TRACE("club " + std::to_string(c.club));
        EXPECT_EQ(ClubIndicatorShell::PictureClub(c.club), c.picture);
        EXPECT_EQ(ClubIndicatorShell::IconFor(c.picture), c.icon);
    }
    // The engine's putter is its club 18; there is no engine club for the bag's 18 and 19.
    EXPECT_EQ(ClubIndicatorShell::FromEngineClub(18), 20);
    EXPECT_EQ(ClubIndicatorShell::ToEngineClub(20), 18);
    EXPECT_EQ(ClubIndicatorShell::ToEngineClub(18), -1);
    EXPECT_EQ(ClubIndicatorShell::ToEngineClub(19), -1);
    for (int club = 0; club <= 17; ++club)
        EXPECT_EQ(ClubIndicatorShell::FromEngineClub(ClubIndicatorShell::ToEngineClub(club)), club);
    EXPECT_EQ(ClubIndicatorShell::FromEngineClub(99), -1);
    // Lessons: the putter locked but in lesson types 3 and 15; woods and long irons barred in some.
    EXPECT_FALSE(ClubIndicatorShell::PutterLocked(false, 5));
    EXPECT_TRUE(ClubIndicatorShell::PutterLocked(true, 5));
    EXPECT_FALSE(ClubIndicatorShell::PutterLocked(true, 15));
    EXPECT_FALSE(ClubIndicatorShell::LessonAllows(3, true, 22));
    EXPECT_TRUE(ClubIndicatorShell::LessonAllows(8, true, 22));
    EXPECT_TRUE(ClubIndicatorShell::LessonAllows(3, true, 5));
    EXPECT_TRUE(ClubIndicatorShell::LessonAllows(3, false, 22));
}

class ShotSetupPanelTest : public HudFixture {};

TEST_F(ShotSetupPanelTest, SliderClicksDragsAndTheMemoryOfEachType) {
    UseDisplay(1024, 768);
    auto* panel = new ShotSetupIndicatorShell(screen, CPoint(57, 700));
    screen->AddChild(panel);
    panel->SelectPlayer(-1);
    EXPECT_EQ(panel->SetShotType(1), 1);
    EXPECT_FLOAT_EQ(panel->GetValue(), 0.5f);
    const CRect track = panel->GetTrackRect();
    ASSERT_GT(track.Width(), 0);

    // A click on the track's left edge gives the least value, not 0.
    MouseInput down = Mouse(WM_LBUTTONDOWN, track.left, track.top + 2);
    EXPECT_TRUE(panel->OnMouse(&down));
    EXPECT_FLOAT_EQ(panel->GetValue(), 0.0001f);
    EXPECT_NEAR(panel->GetShot().Get(ShotSetup_CarryTrim), -0.05f, 1e-5f);
    // Dragging past the right end clamps to 1; the thumb follows.
    MouseInput move = Mouse(WM_MOUSEMOVE, track.right + 80, track.top + 2);
    move.Buttons = MK_LBUTTON;
    EXPECT_TRUE(panel->OnMouse(&move));
    EXPECT_FLOAT_EQ(panel->GetValue(), 1.0f);
    EXPECT_NEAR(panel->GetShot().Get(ShotSetup_CarryTrim), 0.05f, 1e-5f);
    EXPECT_EQ(panel->GetThumbRect().left, track.right - panel->GetThumbRect().Width() / 2);
    MouseInput up = Mouse(WM_LBUTTONUP, track.right + 80, track.top + 2);
    EXPECT_TRUE(panel->OnMouse(&up));

    // Another type starts from its default; coming back finds the value set (same place).
    panel->SetShotType(3);
    EXPECT_FLOAT_EQ(panel->GetValue(), 0.5f);
    EXPECT_TRUE(panel->IsAdjustable());
    panel->SetShotType(1);
    EXPECT_FLOAT_EQ(panel->GetValue(), 1.0f);

    // Index 7: no slider and the fixed values; index 8's button never opens the bar; an index
    // from outside stays within the table.
    panel->SetShotType(7);
    EXPECT_FALSE(panel->IsAdjustable());
    EXPECT_FLOAT_EQ(panel->GetShot().Get(ShotSetup_Release), 1.25f);
    MouseInput onTrack = Mouse(WM_LBUTTONDOWN, track.left + 10, track.top + 2);
    panel->OnMouse(&onTrack);
    EXPECT_FLOAT_EQ(panel->GetValue(), 0.5f) << "no slider for index 7";
    EXPECT_EQ(panel->SetShotType(99), 8);
    CRect button(panel->GetPoint().x + 20, panel->GetPoint().y + 5, 0, 0);
    MouseInput onButton = Mouse(WM_LBUTTONDOWN, button.left, button.top);
    ASSERT_TRUE(panel->IsOverShotTypeButton(onButton.Point));
    panel->OnMouse(&onButton);
    EXPECT_FALSE(panel->GetButtonBar()->IsAnyLevelShown());
    // Another index opens and closes it.
    panel->SetShotType(1);
    panel->OnMouse(&onButton);
    EXPECT_TRUE(panel->GetButtonBar()->IsAnyLevelShown());
    EXPECT_EQ(panel->GetButtonBar()->GetButtonCount(0), 6) << "types 1, 3, 4, 5, 6, 7 without a golfer";
    panel->OnMouse(&onButton);
    EXPECT_FALSE(panel->GetButtonBar()->IsAnyLevelShown());
    screen->RemoveChild(panel);
}

class ClubPanelTest : public HudFixture {
protected:
    void TearDown() override {
        golfer.reset();
        HudFixture::TearDown();
    }
    std::unique_ptr<PlayerReference> golfer;
};

TEST_F(ClubPanelTest, TheBagListsFourteenClubsSlidesOnAStillClockAndLightsEachClubOnce) {
    UseDisplay(1024, 768);
    golfer = std::make_unique<PlayerReference>(PlayerType_Human);
    CPlayer* player = golfer->GetPlayer();
    player->SetLastClub(11);
    auto* panel = new ClubIndicatorShell(screen, CPoint(483, 730));
    screen->AddChild(panel);
    panel->SetPlayer(player, 0, 0);
    // A golfer without a bag of his own plays the standard set: nineteen clubs, fourteen listed
    // from the putter down.
    ASSERT_EQ(panel->GetListCount(), 14);
    EXPECT_EQ(panel->GetListed(0), 20);
    EXPECT_EQ(panel->GetListed(13), 5);
    EXPECT_EQ(panel->GetCurrentClub(), 11);
    std::string name;
    panel->GetNameText()->GetText(name);
    EXPECT_EQ(name, "7 Iron");

    // The slide ends even though no frame step moves it (the clock stands still here).
    ASSERT_TRUE(panel->OpenBag());
    EXPECT_TRUE(panel->IsBagOpen());
    EXPECT_EQ(panel->GetPoint(), CPoint(510, 768 - 339));
    EXPECT_EQ(panel->GetLitPicture(), panel->GetClubPicture(11));
    EXPECT_FALSE(panel->OpenBag());

    // Hovering: another club lights with one sound; staying on it plays nothing more.
    const CPoint p = panel->GetPoint();
    Sounds().ClearRequests();
    MouseInput onPutter = Mouse(WM_MOUSEMOVE, p.x + 250, p.y + 250);
    EXPECT_TRUE(panel->OnMouse(&onPutter));
    EXPECT_EQ(panel->GetLitPicture(), panel->GetClubPicture(20));
    MouseInput stillOnPutter = Mouse(WM_MOUSEMOVE, p.x + 252, p.y + 251);
    panel->OnMouse(&stillOnPutter);
    EXPECT_EQ(Played(), std::vector<int>{4});
    // The club under the cursor is named: on the panel's name line and in its tooltip, with
    // the carry after a club's name.
    panel->GetNameText()->GetText(name);
    EXPECT_EQ(name, TextOfId(29350));
    std::string tip;
    MouseInput onSevenIron = Mouse(WM_MOUSEMOVE, p.x + 140, p.y + 130);
    panel->OnMouse(&onSevenIron);
    panel->GetNameText()->GetText(name);
    EXPECT_EQ(name, "7 Iron");
    ASSERT_TRUE(panel->GetToolTip(onSevenIron.Point, tip));
    EXPECT_EQ(tip.rfind("7 Iron: ", 0), 0u) << tip;
    EXPECT_GT(tip.size(), std::string("7 Iron: ").size()) << "the carry follows the name";

    // Choosing the shown club only closes the bag, back at its place: nothing is queued.
    MouseInput onSeven = Mouse(WM_LBUTTONDOWN, p.x + 140, p.y + 130);
    EXPECT_TRUE(panel->OnMouse(&onSeven));
    EXPECT_FALSE(panel->IsBagOpen());
    EXPECT_EQ(panel->GetPoint(), CPoint(483, 730));
    EXPECT_EQ(screen->PeekState(), 0);

    // ',' steps up to the next club carried, '.' down; the HUD is asked to refresh each time.
    KeyboardInput comma = controltest::Key(WM_KEYDOWN, 188);
    EXPECT_TRUE(panel->OnKey(&comma));
    EXPECT_EQ(panel->GetCurrentClub(), 12);
    EXPECT_EQ(screen->PopState(), ClubIndicatorShell::StateClubChosen);
    // From 17 the next club up is the putter (no 18 or 19 in this bag); past it nothing.
    panel->ChooseClub(17);
    EXPECT_TRUE(panel->NextClub());
    EXPECT_EQ(panel->GetCurrentClub(), 20);
    EXPECT_FALSE(panel->NextClub());
    KeyboardInput dot = controltest::Key(WM_KEYDOWN, 190);
    EXPECT_TRUE(panel->OnKey(&dot));
    EXPECT_EQ(panel->GetCurrentClub(), 17);
    // A club number no bag holds changes nothing.
    panel->ChooseClub(45);
    panel->ChooseClub(19);
    EXPECT_EQ(panel->GetCurrentClub(), 17);
    screen->RemoveChild(panel);
}

// The shot-type button names the shot: a full swing with a club, the putt with the putter in
// hand.
TEST_F(ShotSetupPanelTest, TheButtonNamesThePuttWithThePutterInHand) {
    UseDisplay(1024, 768);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    ASSERT_NE(settings, nullptr);
    GUID course{};
    ASSERT_EQ(CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course), S_OK);
    settings->CourseGuid(course);
    settings->FirstHoleNumber(1);
    settings->LastHoleNumber(1);
    settings->FlushSelectedPlayers();
    auto* ref = new PlayerReference(static_cast<BYTE>(PlayerType_Human));
    ref->GetPlayer()->SetName("Ash");
    settings->GetSelectedPlayers()->push_back(ref);
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    auto* panel = new ShotSetupIndicatorShell(screen, CPoint(57, 700));
    screen->AddChild(panel);
    panel->SelectPlayer(0);
    CPlayer* golfer = CGameCommand(0).GetPlayer(0);
    ASSERT_NE(golfer, nullptr);
    struct Case {
        int EngineClub;
        const char* Name;
    };
    for (const Case& c : {Case{0, "Full Swing"}, Case{18, "Putt"}, Case{8, "Full Swing"}}) {
        SCOPED_TRACE(c.EngineClub);
        golfer->SetLastClub(static_cast<char>(c.EngineClub));
        panel->SetShotType(1);
        std::string name;
        panel->GetNameText()->GetText(name);
        EXPECT_EQ(name, c.Name);
    }
    settings->FlushSelectedPlayers();
}

// Every club's name fits the closed panel's name box, and the box lies inside the panel.
TEST_F(ClubPanelTest, EveryClubNameFitsInsideTheClosedPanel) {
    UseDisplay(1024, 768);
    golfer = std::make_unique<PlayerReference>(PlayerType_Human);
    auto* panel = new ClubIndicatorShell(screen, CPoint(483, 730));
    screen->AddChild(panel);
    panel->SetPlayer(golfer->GetPlayer(), 0, 0);
    TextInfo* name = panel->GetNameText()->GetTextInfo();
    const CRect box = name->GetRect();
    const CRect closed(483, 730, 483 + 95, 730 + 40);
    EXPECT_GE(box.left, closed.left);
    EXPECT_LE(box.right, closed.right - 2) << "the name box stays off the panel's edge";
    for (DWORD id = 29330; id <= 29350; ++id) {
        const std::string text = TextOfId(id);
        SCOPED_TRACE(text);
        EXPECT_LE(TextPixelWidth(text, name->GetPointSize()), box.Width());
    }
    screen->RemoveChild(panel);
}

} // namespace
} // namespace hudtest
