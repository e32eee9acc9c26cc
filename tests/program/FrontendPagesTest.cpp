// The single front-end pages in the running program, reached by clicks and keys: the lessons
// page (its icons, its refusals, a bought lesson played to its end, a missing course), the
// credits, the trailer page, the newspaper page, the trophy lounge, the extras page and the
// closing picture; and a screenshot of each, its items read back at their layout places.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/NewspaperStories.h"
#include "app/ScreenFactory.h"
#include "frontend/CreditShell.h"
#include "shell/MessageBox.h"
#include "frontend/ExtraPages.h"
#include "frontend/FrontendScreens.h"
#include "frontend/LessonsShell.h"
#include "frontend/LoungeShell.h"
#include "frontend/NewspaperShell.h"
#include "frontend/mainmenu/LessonCourse.h"
#include "frontend/mainmenu/MainMenuShell.h"
#ifdef VERDANIX_HAVE_SDL
#include "platform/sdl/SdlFrame.h"
#endif
#include "ingame/ShotLessonShells.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animator.h"
#include "interfaces/Display.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerCommand.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/Files.h"
#include "platform/HeadlessBackend.h"
#include "platform/Input.h"
#include "platform/Messages.h"
#include "platform/MoviePlayback.h"
#include "program/ScreenDriver.h"
#include "records/TrophyDetailShells.h"
#include "round/ShotLessonLevelShell.h"
#include "round/SessionShell.h"
#include "round/GameLevelShell.h"
#include "shell/ShellStatics.h"
#include "shell/controls/IconListBoxShell.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;
using platform::DrawItem;
using platform::DrawItemKind;

constexpr const char* GolferName = "Casey Vance";

class FrontendPagesTest : public ScreenTest {
protected:
    // Started by each test (some first point the install folder elsewhere).
    void SetUp() override {
        ProgramTest::SetUp();
        AddFrontendScreens(GetScreenFactory());
        // The menu comes when a test asks for it (Menu): left to the program's start it would
        // stay under every page the test queues on the root, drawn with them.
        GetScreenFactory().RemoveScreen(Screen_MainMenu);
        platform::SetMoviePlaybackMaker([] { return platform::MakeMoviePlayback("instant"); });
    }
    void TearDown() override {
        platform::SetMoviePlaybackMaker(nullptr);
        SetInstallLanguage(LANGUAGE_ENGLISH);
        if (CGameSettings* settings = CSystemCommand().GetGameSettings())
            settings->FlushSelectedPlayers();
        ScreenTest::TearDown();
    }

    template <class T>
    T* Page() {
        for (int i = 0; Root() && i < Root()->GetChildCount(); ++i)
            if (auto* page = dynamic_cast<T*>(Root()->GetChildAt(i)))
                return page;
        return nullptr;
    }

    // A career golfer of the user's own, saved with its career folder, made the profile's
    // golfer and shown on the main menu.
    struct GolferFacts {
        int Mastery = 0;
        int Purse = 0;
        std::vector<int> Learned;
        std::vector<int> Trophies;
    };
    void MakeGolfer(const GolferFacts& facts) {
        PlayerReference golfer(PlayerType_Career);
        ASSERT_NE(golfer.GetPlayer(), nullptr);
        golfer->SetName(GolferName);
        auto* career = dynamic_cast<CareerPlayer*>(golfer.GetPlayer());
        ASSERT_NE(career, nullptr);
        career->SetAttributeVal(static_cast<AttributeType>(2), facts.Mastery);
        career->m_CareerRecord.Purse = facts.Purse;
        for (int type : facts.Learned)
            career->HasShotType(static_cast<LESSONTYPE>(type), true);
        for (int trophy : facts.Trophies)
            career->AwardTrophy(static_cast<TROPHIES>(trophy));
        ASSERT_TRUE(golfer.SaveFile());
        std::string folder, native;
        career->GetRootPlayerDirectory(folder);
        ASSERT_TRUE(platform::ToNativePath(folder.c_str(), native));
        fs::create_directories(native);
    }
    // The main menu of the profile's golfer, settled: the only one, so that the pages it opens
    // are drawn alone once it has left.
    CMainMenuShell* OpenMenu() {
        SetCurrentProfile(GolferName);
        CSystemCommand system;
        system.GetGameSettings()->FlushSelectedPlayers();
        system.GetGameSettings()->LoadAvailablePlayers();
        PlayerCommand golfer;
        golfer.InitFEGolfer();
        AddFrontendScreens(GetScreenFactory());
        ScreenIds.clear();
        Root()->AddState(Screen_MainMenu);
        if (!RunUntil([&] { return Page<CMainMenuShell>() != nullptr; }, 200))
            return nullptr;
        RunFrames(60);
        Boxes.clear();
        return Page<CMainMenuShell>();
    }
    CareerPlayer* SavedGolfer(PlayerReference& holder) {
        std::string path = (Home / "Players" / (std::string(GolferName) + ".plr")).string();
        for (const auto& entry : fs::recursive_directory_iterator(Home))
            if (entry.path().filename() == std::string(GolferName) + ".plr")
                path = entry.path().string();
        if (!holder.LoadFile(path.c_str()))
            return nullptr;
        return dynamic_cast<CareerPlayer*>(holder.GetPlayer());
    }
    // The profile's golfer as the front end's golfer, without the menu (for pages whose ids the
    // test queues on the root).
    void LoadGolfer() {
        SetCurrentProfile(GolferName);
        PlayerCommand golfer;
        golfer.InitFEGolfer();
    }
    // The lessons page by the menu's clicks: page 3, then lessons.
    LessonsShell* OpenLessons() {
        if (!OpenMenu())
            return nullptr;
        if (!ClickButton(MainMenuCmd_PlayPage) || !RunFrames(40) || !ClickButton(MainMenuCmd_Lessons))
            return nullptr;
        if (!RunUntil([&] { return Page<LessonsShell>() != nullptr; }, 300))
            return nullptr;
        RunFrames(60);
        return Page<LessonsShell>();
    }
    // A click on the list's line.
    bool ClickLine(LessonsShell* page, int line) {
        const CRect rect = page->GetLessonList()->GetListInfo()->GetLineRect(line);
        if (rect.IsRectEmpty())
            return false;
        Click(rect.CenterPoint());
        return RunFrames(3);
    }
    int LineOfType(int type) {
        for (int line = 0; line < LessonCount; ++line)
            if (LessonRowAt(line).ShotType == type)
                return line;
        return -1;
    }
    static const std::vector<DrawItem>& Items() { return platform::GetDrawList().Items; }
    static int CountImages(DWORD id) {
        return static_cast<int>(std::count_if(Items().begin(), Items().end(), [id](const DrawItem& item) {
            return item.Kind == DrawItemKind::Image && item.ImageId == id && item.Alpha > 0.0f;
        }));
    }
    static const DrawItem* FindImage(DWORD id) {
        for (const DrawItem& item : Items())
            if (item.Kind == DrawItemKind::Image && item.ImageId == id && item.Alpha > 0.0f)
                return &item;
        return nullptr;
    }
    static const DrawItem* FindText(const std::string& text) {
        for (const DrawItem& item : Items())
            if (item.Kind == DrawItemKind::Text && item.Text == text && item.Alpha > 0.0f)
                return &item;
        return nullptr;
    }
    // The item's rectangle is the design rectangle on this screen.
    static void ExpectAt(const DrawItem* item, CDialogScreen* page, int left, int top, int right, int bottom) {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Rect.left, page->ScaleX(left));
        EXPECT_EQ(item->Rect.top, page->ScaleY(top));
        EXPECT_EQ(item->Rect.right, page->ScaleX(right));
        EXPECT_EQ(item->Rect.bottom, page->ScaleY(bottom));
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("VERDANIX_TEST_SHOTS");
        const fs::path folder = dir && *dir ? fs::path(dir) : Scratch;
        EXPECT_TRUE(platform::SaveScreenshot((folder / name).string()));
    }
};

// The icons follow the unlock rules, and each refusal is its box, the first failing rule's.
TEST_F(FrontendPagesTest, LessonIconsAndRefusalsFollowTheRules) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer({30, 299, {7}, {}});
    LessonsShell* page = OpenLessons();
    ASSERT_NE(page, nullptr);
    // Unlocked at mastery 30: bump, flop, punch, draw and fade, backspin and low punch; flop is
    // learned. Every other line is locked.
    EXPECT_EQ(CountImages(LessonIcon_Locked), 12);
    EXPECT_EQ(CountImages(LessonIcon_Learned), 1);
    const DrawItem* learned = FindImage(LessonIcon_Learned);
    ASSERT_NE(learned, nullptr);
    const CRect flopLine = page->GetLessonList()->GetListInfo()->GetLineRect(LineOfType(7));
    EXPECT_GE(learned->Rect.bottom, flopLine.top);
    EXPECT_LE(learned->Rect.top, flopLine.bottom);
    // The page at its layout places.
    ExpectAt(FindImage(2794), page, 419, 114, 419 + 605, 114 + 654);
    ASSERT_NE(FindText(TextOfId(31505)), nullptr);
    ExpectAt(FindText(TextOfId(31505)), page, 465, 140, 1009, 153);
    Shot("lessons.png");
    // The page alone: the menu has left, and the only title at the top right is the page's.
    EXPECT_EQ(Page<CMainMenuShell>(), nullptr);
    const CRect titleRect(page->ScaleX(797), page->ScaleY(5), page->ScaleX(1017), page->ScaleY(43));
    std::vector<std::string> titles;
    for (const DrawItem& item : Items())
        if (item.Kind == DrawItemKind::Text && item.Alpha > 0.0f && !item.Text.empty() &&
            CRect().IntersectRect(&titleRect, &item.Rect))
            titles.push_back(item.Text);
    EXPECT_EQ(titles, std::vector<std::string>{"Lessons"});
#ifdef VERDANIX_HAVE_SDL
    // The lessons, the description and the headings stand out from the panels under them.
    {
        const platform::DrawList& list = platform::GetDrawList();
        int measured = 0;
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
            const DrawItem& item = list.Items[c.Item];
            if (item.Text.rfind("Lesson", 0) != 0 && item.Text.rfind("The bump", 0) != 0 && item.Text != TextOfId(31505))
                continue;
            ++measured;
            EXPECT_GE(c.Ratio, 4.5) << "\"" << item.Text << "\" colour 0x" << std::hex << item.Color;
        }
        EXPECT_GE(measured, 18);
    }
#endif

    struct Case {
        int Type;
        DWORD Box;
    };
    const Case cases[] = {{15, 31544}, {16, 31544}, {13, 31543}, {7, 31542}, {4, 31539}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        ASSERT_TRUE(ClickLine(page, LineOfType(c.Type)));
        EXPECT_EQ(page->GetFee(), LessonFee(c.Type));
        EXPECT_EQ(page->IsSelectedLearned(), c.Type == 7);
        Boxes.clear();
        ASSERT_TRUE(ClickButton(DialogCmd_Accept));
        ASSERT_TRUE(RunFrames(3));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, TextOfId(c.Box));
        EXPECT_EQ(Boxes[0].Title, TextOfId(31540));
        EXPECT_EQ(Page<LessonsShell>(), page) << "the page stays";
    }
    PlayerReference holder;
    CareerPlayer* saved = SavedGolfer(holder);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(static_cast<int>(saved->GetCurrentPurse()), 299) << "nothing charged";

    // Back leads to the main menu.
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(DialogCmd_Back));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 300));
}

// A purse equal to the fee buys the bump lesson: the fee is charged and saved, the lesson game
// set up and started from the pairings. The lesson, played as the lesson level is played (its
// panel read, then its success), ends the round; the root comes back to the lessons page, where
// the shot shows learned.
TEST_F(FrontendPagesTest, ABoughtLessonIsPlayedAndComesBackLearned) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer({30, 300, {7}, {}});
    LessonsShell* page = OpenLessons();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ClickLine(page, LineOfType(4)));
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Pairings); }, 300));
    EXPECT_TRUE(Boxes.empty());

    {
        PlayerReference holder;
        CareerPlayer* saved = SavedGolfer(holder);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(static_cast<int>(saved->GetCurrentPurse()), 0) << "the fee is paid and saved";
    }
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    EXPECT_EQ(static_cast<int>(settings->TypeOfPlay()), 16);
    EXPECT_EQ(static_cast<int>(settings->GameType()), 13);
    EXPECT_EQ(static_cast<int>(settings->CareerLessonType()), 4);
    EXPECT_EQ(static_cast<int>(settings->Tee()), 2);
    EXPECT_EQ(static_cast<int>(settings->UserMode()), 1);
    EXPECT_EQ(static_cast<int>(settings->WindSpeed()), 1);
    EXPECT_EQ(static_cast<int>(settings->WeatherSelection()), 1);
    EXPECT_EQ(static_cast<int>(settings->TimeOfDay()), 1);
    EXPECT_TRUE(settings->GreenCond() == 3 || settings->GreenCond() == 4);
    EXPECT_TRUE(settings->RoughLength() >= 1 && settings->RoughLength() <= 3);
    GUID lessonCourse{};
    ASSERT_EQ(CGUIDUtils::GUIDFromString("{CCCD0860-29D9-43D4-9017-910A38D9EEE9}", &lessonCourse), S_OK);
    EXPECT_EQ(settings->CourseGuid(), lessonCourse) << "LessonPositions.ini names no course for lesson 4: course 0";

    // The pairings start the round; the lesson level opens and its panel is read to its end.
    auto lesson = [&]() -> ShotLessonLevelShell* {
        auto* session = Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr;
        return session ? dynamic_cast<ShotLessonLevelShell*>(session->GetLevelShell()) : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_BeginRound) && lesson() && lesson()->AreCommandsAllowed(); }, 8000))
        << "the lesson round begins";
    auto panel = [&] { return lesson() && dynamic_cast<ShotLessonDisplayShell*>(lesson()->GetLessonPanel()); };
    ASSERT_TRUE(RunUntil(panel, 600)) << "the lesson's panel at the hole's start";
    for (int step = 0; step < 8 && panel(); ++step) {
        ASSERT_TRUE(ClickButton(ShotLessonDisplayShell::Cmd_Next));
        ASSERT_TRUE(RunFrames(3));
    }
    ASSERT_FALSE(panel());

    // The success, as a ball at rest near the pin gives it; Yes leaves the round.
    Answer = [](const ShownBox&) { return 1; };
    ScreenIds.clear();
    lesson()->OnLessonSuccess();
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Lessons) && Page<LessonsShell>() != nullptr; }, 4000));
    Answer = nullptr;
    EXPECT_TRUE(Took(Screen_RoundFinished));
    page = Page<LessonsShell>();
    ASSERT_TRUE(RunFrames(60));
    // The page slides in after the round as from the menu (the round's cameras stopped the
    // animation clock on their way out): its purse stands on the screen, not off its corner.
    const APosition purse = page->GetPurseText()->CPos();
    EXPECT_TRUE(purse.x < 1024 && purse.y < 768) << purse.x << "," << purse.y;
    ASSERT_NE(page->GetGolfer(), nullptr);
    EXPECT_EQ(page->GetGolfer()->GetAttributeVal(static_cast<AttributeType>(2)), 30);
    EXPECT_EQ(CountImages(LessonIcon_Learned), 2) << "bump and flop";
    ASSERT_TRUE(ClickLine(page, LineOfType(4)));
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(page->IsSelectedLearned());
    EXPECT_NE(FindImage(2792), nullptr) << "the learned badge";
}

// The lesson's course is not installed: the select-another-course box, nothing charged, the
// page stays.
TEST_F(FrontendPagesTest, AMissingLessonCourseCostsNothing) {
    // The install without the course of lesson 4 (course 0 of the table).
    const fs::path real = platform::InstallFolder();
    const fs::path copy = Scratch / "install";
    fs::create_directories(copy / "Courses");
    for (const fs::directory_entry& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "Courses")
            fs::create_symlink(entry.path(), copy / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "Courses"))
        if (entry.path().filename() != "DwernleyShore")
            fs::create_symlink(entry.path(), copy / "Courses" / entry.path().filename());
    ScopedEnv install("VERDANIX_INSTALL_DIR", copy.string());

    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer({30, 5000, {}, {}});
    LessonsShell* page = OpenLessons();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ClickLine(page, LineOfType(4)));
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(DialogCmd_Accept));
    ASSERT_TRUE(RunFrames(5));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text.find(TextOfId(40006).substr(0, 10)) != std::string::npos ||
                  Boxes[0].Title == TextOfId(40007),
              true)
        << Boxes[0].Text;
    EXPECT_EQ(Page<LessonsShell>(), page);
    EXPECT_FALSE(Took(Screen_Pairings));
    PlayerReference holder;
    CareerPlayer* saved = SavedGolfer(holder);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(static_cast<int>(saved->GetCurrentPurse()), 5000);
}

// "LessonPositions.ini" decides the lesson's course through the launch the two lesson set-ups
// share: no file the built-in table, a missing key or a bad number course 0.
TEST_F(FrontendPagesTest, TheLessonCourseComesFromTheIniOrTheBuiltInTable) {
    const fs::path real = platform::InstallFolder();
    const fs::path copy = Scratch / "install";
    fs::create_directories(copy);
    for (const fs::directory_entry& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "LessonPositions.ini")
            fs::create_symlink(entry.path(), copy / entry.path().filename());
    ScopedEnv install("VERDANIX_INSTALL_DIR", copy.string());
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer({30, 0, {}, {}});
    SetCurrentProfile(GolferName);
    CSystemCommand system;
    system.GetGameSettings()->LoadAvailablePlayers();
    PlayerCommand().InitFEGolfer();

    const char* const courses[12] = {
        "{CCCD0860-29D9-43D4-9017-910A38D9EEE9}", "{68476C36-F4B2-40FB-ADFB-8156B59150BA}",
        "{439FAB7F-8287-46C7-BFFA-8760E32E6666}", "{00490633-A798-436C-9585-FEE03ECB4046}",
        "{502B5428-0F6C-4177-93FF-89CA2E3C2BAD}", "{3BBFAAA7-FB12-4C2A-9D45-DE7C4556434F}",
        "{E7ADE1C6-3972-43EB-AA16-0AEF021CFB32}", "{9E25F42E-5FF7-44A8-A996-A126538D8405}",
        "{BCA496E2-92F3-41ae-B5FE-450590DA1D44}", "{D6CA56E1-4A90-41dd-9F92-EAD232661BCA}",
        "{E5360CF6-E9F2-4524-9221-97F6274D7A0B}", "{E98413EC-6FC9-44f6-A69E-DE822FF1328C}",
    };
    struct Case {
        const char* Ini; // null: no file
        int Lesson;
        int Course;
    };
    const Case cases[] = {
        {nullptr, 17, 4}, {nullptr, 4, 6},  {nullptr, 1, 2},  {nullptr, 99, 3},
        {"[17]\nCourse=5\n", 17, 5}, {"[17]\nHOLE=3\n", 17, 0}, {"[4]\nCourse=12\n", 4, 0},
        {"[4]\nCourse=-1\n", 4, 0},  {"[4]\nCourse=abc\n", 4, 0}, {"[9]\nCourse=11\n", 9, 11},
    };
    CGameSettings* settings = system.GetGameSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Lesson) + (c.Ini ? c.Ini : " no file"));
        fs::remove(copy / "LessonPositions.ini");
        if (c.Ini)
            WriteFile(copy / "LessonPositions.ini", c.Ini);
        settings->CareerLessonType(static_cast<LESSONTYPE>(c.Lesson));
        int paid = 0;
        Boxes.clear();
        const bool launched = LaunchLessonGame(*settings, Tee_2, [&] {
            ++paid;
            return true;
        });
        GUID want{};
        ASSERT_EQ(CGUIDUtils::GUIDFromString(courses[c.Course], &want), S_OK);
        EXPECT_EQ(settings->CourseGuid(), want);
        // The course check decides the rest: paid only when the course is there.
        EXPECT_EQ(paid, launched ? 1 : 0);
        EXPECT_EQ(Boxes.empty(), launched);
        settings->FlushSelectedPlayers();
    }
}

// The credits: the first page with its heading and both columns, the next page 10 s later, a
// heading line in green without its mark; a key slides the page away before the menu.
TEST_F(FrontendPagesTest, CreditsPagesFollowEachOtherAndAKeyLeaves) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer({0, 0, {}, {}});
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_TRUE(ClickButton(MainMenuCmd_ExtrasPage));
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ClickButton(29071));
    ASSERT_TRUE(RunUntil([&] { return Page<CCreditShell>() != nullptr; }, 300));
    CCreditShell* page = Page<CCreditShell>();
    ASSERT_TRUE(RunFrames(60));
    EXPECT_EQ(page->GetPageCounter(), 101);
    ExpectAt(FindText(TextOfId(35000)), page, 55, 80, 475, 110);
    std::string left, right;
    GetString(35002, left);
    GetString(35027, right);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    ExpectAt(FindText(left), page, 220, 169 + 18, 480, 187 + 18);
    ExpectAt(FindText(right), page, 480, 169 + 18, 740, 187 + 18);
    // A "<h>" line: its words alone, in green.
    std::string heading;
    GetString(35001, heading);
    ASSERT_EQ(heading.rfind("<h>", 0), 0u);
    const DrawItem* green = FindText(heading.substr(3));
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->Color, CreditHeadingColor);
    EXPECT_EQ(FindText(heading), nullptr);
    EXPECT_EQ(FindText(left)->Color, 0xFFFFFFu);
    Shot("credits.png");

    // A tenth of a second a frame.
    OnFrame = [](std::uint64_t) { platform::AdvanceClock(84); };
    ASSERT_TRUE(RunUntil([&] { return page->GetPageCounter() == 102; }, 1000));
    OnFrame = nullptr;
    ASSERT_TRUE(RunFrames(2));
    EXPECT_NE(FindText(TextOfId(35051)), nullptr);

    ScreenIds.clear();
    PressKey('A');
    ASSERT_TRUE(RunFrames(5));
    EXPECT_FALSE(Took(Screen_MainMenu)) << "the page slides away first";
    EXPECT_EQ(Page<CCreditShell>(), page);
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 400));
}

#ifdef VERDANIX_HAVE_SDL
// The quit question over the menu, as drawn: its title inside the box's frame, whole and
// readable, and the box's words too.
TEST_F(FrontendPagesTest, TheQuitBoxShowsItsTitleInsideItsFrame) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer({0, 0, {}, {}});
    ASSERT_NE(OpenMenu(), nullptr);
    int passes = 0;
    bool looked = false;
    SetMessageBoxPassHook([&](CMessageBox& box) {
        if (++passes < 20)
            return; // the box draws itself meanwhile
        std::string title;
        box.GetCaption()->GetText(title);
        EXPECT_FALSE(title.empty());
        Shot("quit-box.png");
        const platform::DrawList& list = platform::GetDrawList();
        // The box's panel picture (11144) as drawn.
        CRect panel;
        for (const platform::DrawItem& item : list.Items)
            if (item.Kind == platform::DrawItemKind::Image && item.ImageId == 11144)
                panel = CRect(item.Rect);
        EXPECT_FALSE(panel.IsRectEmpty());
        for (const platform::sdl::TextContrast& c : platform::sdl::MeasureTextContrast(list, SIZE{1024, 768})) {
            const platform::DrawItem& item = list.Items[c.Item];
            if (item.Text == title) {
                looked = true;
                // 20 pixels of the frame and its ring stay clear at the right.
                EXPECT_LE(item.Rect.right, panel.right - 20) << title;
            }
            EXPECT_GE(c.Ratio, 4.5) << "\"" << item.Text << "\"";
        }
        for (std::size_t cut : platform::FindCutTexts(list))
            ADD_FAILURE() << "cut: \"" << list.Items[cut].Text << "\"";
        box.SetExitCode(MessageBoxResult_No);
    });
    PostMessage(Window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(RunFrames(5));
    SetMessageBoxPassHook({});
    EXPECT_TRUE(looked);
    EXPECT_NE(OpenMenu(), nullptr) << "No keeps the game";
}
#endif

// Left alone, the credits run through every page and end on the menu after page 135.
TEST_F(FrontendPagesTest, CreditsLeftAloneEndOnTheMenu) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    ScreenIds.clear();
    Root()->AddState(Screen_Credits);
    ASSERT_TRUE(RunUntil([&] { return Page<CCreditShell>() != nullptr; }, 300));
    CCreditShell* page = Page<CCreditShell>();
    // Half a second a frame: the 35 pages of 10 s in a few hundred frames.
    int last = 0;
    OnFrame = [](std::uint64_t) { platform::AdvanceClock(484); };
    ASSERT_TRUE(RunUntil([&] {
        if (Page<CCreditShell>() == page)
            last = page->GetPageCounter();
        return Took(Screen_MainMenu);
    }, 6000));
    OnFrame = nullptr;
    EXPECT_EQ(last, 136);
}

// The trailer page: four buttons in English, none in French, one otherwise; a trailer whose
// movie is installed plays and comes back, one whose movie is missing is greyed and stays; back
// leads to the menu.
TEST_F(FrontendPagesTest, TrailerButtonsByLanguageAndTheirMovies) {
    // An install with one trailer's movie (Promo1, the trailer of 29110) in its movie folder.
    const fs::path install = Scratch / "install";
    fs::create_directories(install);
    for (const fs::directory_entry& entry : fs::directory_iterator(platform::InstallFolder()))
        fs::create_symlink(entry.path(), install / entry.path().filename());
    WriteFile(install / "Movies" / "Promo1.vxm", "movie");
    ScopedEnv installEnv("VERDANIX_INSTALL_DIR", install.string());
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer({0, 0, {}, {}});
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_TRUE(ClickButton(MainMenuCmd_ExtrasPage));
    ASSERT_TRUE(RunFrames(40));
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(29070));
    ASSERT_TRUE(RunUntil([&] { return Page<CrossSellShell>() != nullptr; }, 300));
    ASSERT_TRUE(RunFrames(40));
    for (int command : {29112, 29110, 29111, 29114})
        EXPECT_TRUE(ButtonRect(static_cast<DWORD>(command)).has_value()) << command;
    for (int command : {29112, 29111, 29114})
        EXPECT_TRUE(animator::FindButton(static_cast<DWORD>(command))->Disabled) << command << ": no movie";
    EXPECT_FALSE(animator::FindButton(29110)->Disabled);
    Shot("trailers.png");
    // The help line says why a greyed trailer is off, and what an installed one does.
    auto helpLine = [&] {
        std::string text;
        Page<CrossSellShell>()->GetHelpLine()->GetText(text);
        return text;
    };
    struct Hover {
        const char* Name;
        POINT Point;
        DWORD Help; // 0: the line is empty
    };
    const Hover hovers[] = {
        {"a greyed trailer", ButtonRect(29112)->CenterPoint(), 20451},
        {"the page beside the buttons", POINT{300, 600}, 0},
        {"another greyed trailer", ButtonRect(29114)->CenterPoint(), 20451},
        {"the installed trailer", ButtonRect(29110)->CenterPoint(), 20450},
        {"back to a greyed one", ButtonRect(29111)->CenterPoint(), 20451},
    };
    for (const Hover& hover : hovers) {
        SCOPED_TRACE(hover.Name);
        MoveMouse(hover.Point);
        RunFrames(2);
        EXPECT_EQ(helpLine(), hover.Help ? TextOfId(hover.Help) : std::string());
        // The line is shown, whole and readable, where the player looks for it.
        RunFrames(20);
        if (hover.Help) {
            const DrawItem* shown = FindText(TextOfId(hover.Help));
            ASSERT_NE(shown, nullptr) << "the help line is not drawn";
            EXPECT_TRUE(CRect(0, 0, 1024, 768).PtInRect(CRect(shown->Rect).CenterPoint()));
            ExpectTextsReadable();
            if (hover.Help == 20451)
                Shot("trailers-help.png");
        } else {
            EXPECT_EQ(FindText(TextOfId(20451)), nullptr);
            EXPECT_EQ(FindText(TextOfId(20450)), nullptr);
        }
    }
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(29112));
    ASSERT_TRUE(RunFrames(20));
    EXPECT_FALSE(Took(200)) << "a greyed trailer does not start";
    EXPECT_NE(Page<CrossSellShell>(), nullptr);
    ExpectAt(FindImage(11142), Page<CrossSellShell>(), 234, 210, 234 + 558, 210 + 348);

    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(29110));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Movie1286) && Page<CrossSellShell>() != nullptr; }, 600));
    EXPECT_TRUE(Took(Screen_CrossSell));
    ASSERT_TRUE(RunFrames(40));
    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(DialogCmd_Back));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu); }, 300));

    struct Case {
        GAMELANGUAGE Language;
        std::vector<int> Shown;
    };
    const Case cases[] = {{LANGUAGE_FRENCH, {}}, {LANGUAGE_GERMAN, {29112}}};
    for (const Case& c : cases) {
        SetInstallLanguage(c.Language);
        Root()->AddState(Screen_CrossSell);
        ASSERT_TRUE(RunUntil([&] { return Page<CrossSellShell>() != nullptr; }, 300));
        ASSERT_TRUE(RunFrames(40));
        for (int command : {29112, 29110, 29111, 29114}) {
            const bool shown = std::find(c.Shown.begin(), c.Shown.end(), command) != c.Shown.end();
            EXPECT_EQ(ButtonRect(static_cast<DWORD>(command)).has_value(), shown) << command;
        }
        ASSERT_TRUE(ClickButton(DialogCmd_Back));
        ASSERT_TRUE(RunUntil([&] { return Page<CrossSellShell>() == nullptr; }, 300));
    }
}

// The extras page (no opener: its id is queued on the root): its buttons lead to the trailers
// and the credits, back to the menu.
TEST_F(FrontendPagesTest, ExtrasButtonsLeadToTrailersAndCredits) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    struct Case {
        int Button;
        int Screen;
    };
    const Case cases[] = {{29070, Screen_CrossSell}, {29071, Screen_Credits}, {DialogCmd_Cancel, Screen_MainMenu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        ScreenIds.clear();
        Root()->AddState(Screen_InsideQv);
        ASSERT_TRUE(RunUntil([&] { return Page<CInsideQvShell>() != nullptr; }, 300));
        ASSERT_TRUE(RunFrames(60));
        if (c.Button == 29070) {
            ExpectAt(FindImage(1418), Page<CInsideQvShell>(), 306, 229, 306 + 255, 229 + 39);
            Shot("extras.png");
        }
        ASSERT_TRUE(ClickButton(static_cast<DWORD>(c.Button)));
        ASSERT_TRUE(RunUntil([&] { return Took(c.Screen); }, 300));
        ASSERT_TRUE(RunUntil([&] { return Page<CInsideQvShell>() == nullptr; }, 300));
        RunFrames(5);
        for (CShell* page : {static_cast<CShell*>(Page<CrossSellShell>()), static_cast<CShell*>(Page<CCreditShell>())})
            if (page)
                page->AddState(-1);
        RunFrames(5);
    }
}

// The closing picture: a key 2 s in ends the program at 5 s; left alone it ends at 20 s.
TEST_F(FrontendPagesTest, ClosingPictureEndsTheProgram) {
    for (bool key : {true, false}) {
        SCOPED_TRACE(key);
        if (!key) {
            TearDown();
            SetUp();
        }
        ASSERT_TRUE(Start("/NOINTRO"));
        ASSERT_TRUE(RunFrames(3));
        Root()->AddState(Screen_DemoExit);
        ASSERT_TRUE(RunUntil([&] { return Page<CDemoExitShell>() != nullptr; }, 300));
        const DWORD shown = GetTickCount();
        if (key) {
            Shot("closing.png");
            ASSERT_TRUE(RunUntil([&] { return GetTickCount() - shown >= 2000; }, 400));
            PressKey('Q');
        }
        DWORD endedAt = 0;
        // A twentieth of a second a frame.
        OnFrame = [&](std::uint64_t) {
            platform::AdvanceClock(34);
            if (!Page<CDemoExitShell>() && endedAt == 0)
                endedAt = GetTickCount();
        };
        EXPECT_EQ(RunToEnd(1000), 1) << "the program's normal end";
        OnFrame = nullptr;
        const DWORD took = (endedAt ? endedAt : GetTickCount()) - shown;
        if (key) {
            EXPECT_GE(took, 5000u);
            EXPECT_LT(took, 5600u);
        } else {
            EXPECT_GE(took, 20000u);
            EXPECT_LT(took, 20600u);
        }
    }
}

// The lounge of a prepared career (queued on the root): the won trophies at their places,
// never trophy 2, a click opens the trophy's pop-up; back leads to the tour or the team mode.
TEST_F(FrontendPagesTest, LoungeShowsTheWonTrophiesAndOpensThem) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer({0, 0, {}, {0, 2, 4, 15}});
    LoadGolfer();
    ScreenIds.clear();
    Root()->AddState(Screen_Lounge2);
    ASSERT_TRUE(RunUntil([&] { return Page<LoungeShell>() != nullptr; }, 300));
    LoungeShell* page = Page<LoungeShell>();
    ASSERT_TRUE(RunFrames(80));
    for (int trophy = 0; trophy < LoungeTrophies; ++trophy) {
        const bool won = trophy == 0 || trophy == 4 || trophy == 15;
        EXPECT_EQ(page->GetTrophyButton(trophy) != nullptr, won) << trophy;
        TrophyPlace place{};
        if (won && LoungeShell::GetTrophyPlace(trophy, place)) {
            ExpectAt(FindImage(place.Picture), page, place.PictureX, place.PictureY, place.PictureX + 96,
                     place.PictureY + 128);
            const std::optional<CRect> button = ButtonRect(static_cast<DWORD>(LoungeCmd_FirstTrophy + trophy));
            ASSERT_TRUE(button.has_value()) << trophy;
            EXPECT_EQ(button->left, page->ScaleX(place.ButtonX));
            EXPECT_EQ(button->top, page->ScaleY(place.ButtonY));
        }
    }
    EXPECT_EQ(CountImages(4157), 0) << "no place for trophy 2, nor a trophy not won";
    Shot("lounge.png");

    // The detail pop-up of the clicked trophy, closed from inside its own loop.
    int openedFor = -1;
    OnFrame = [&](std::uint64_t) {
        auto* detail = dynamic_cast<TrophyCaseDetailShell*>(GetFocusShell());
        if (!detail || openedFor != -1)
            return;
        openedFor = detail->GetPictureId();
        ClickButton(TrophyCmd_Close);
    };
    ASSERT_TRUE(ClickButton(LoungeCmd_FirstTrophy + 4));
    ASSERT_TRUE(RunUntil([&] { return openedFor != -1; }, 600));
    OnFrame = nullptr;
    TrophyCaseDetailShell probe(Root(), static_cast<TROPHIES>(4));
    probe.SetTrophy(static_cast<TROPHIES>(4));
    EXPECT_EQ(openedFor, probe.GetPictureId());
    ASSERT_TRUE(RunFrames(20));

    ASSERT_EQ(Page<LoungeShell>(), page);
    ASSERT_TRUE(ClickButton(DialogCmd_Back));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_ZORTour); }, 300));

    // The team tour's lounge leads back to the team mode.
    ScreenIds.clear();
    GetScreenFactory().RemoveScreen(Screen_TeamMode1);
    Root()->AddState(Screen_Lounge);
    ASSERT_TRUE(RunUntil([&] { return Page<LoungeShell>() != nullptr; }, 300));
    ASSERT_TRUE(RunFrames(40));
    ASSERT_TRUE(ClickButton(DialogCmd_Back));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_TeamMode1); }, 300));
}

// A golfer with no trophies sees the empty room and the back button.
TEST_F(FrontendPagesTest, LoungeWithoutTrophiesIsEmpty) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer({0, 0, {}, {}});
    LoadGolfer();
    Root()->AddState(Screen_Lounge);
    ASSERT_TRUE(RunUntil([&] { return Page<LoungeShell>() != nullptr; }, 300));
    ASSERT_TRUE(RunFrames(40));
    for (int trophy = 0; trophy < LoungeTrophies; ++trophy)
        EXPECT_EQ(Page<LoungeShell>()->GetTrophyButton(trophy), nullptr);
    EXPECT_TRUE(ButtonRect(DialogCmd_Back).has_value());
    EXPECT_NE(FindImage(4153), nullptr) << "the room";
}

class NewspaperPageTest : public FrontendPagesTest {
protected:
    void WriteStory(const std::string& story, const std::string& headline) {
        NewspaperStory.NextScreen = Screen_CareerNewspaper;
        NewspaperStory.Picture = 0;
        NewspaperStory.Story = story;
        NewspaperStory.Headline = headline;
        NewspaperStory.Layout = NewspaperStoryLayout;
    }
    NewspaperShell* Open() {
        GetScreenFactory().SetScreen(Screen_CareerNewspaper, [](CAppShell&, const CScreenArgs&) -> CShell* {
            return nullptr;
        });
        // The page alone: where the story leads (the tour screen) is another test's.
        GetScreenFactory().RemoveScreen(Screen_ZORTour);
        ScreenIds.clear();
        Root()->AddState(Screen_Newspaper);
        if (!RunUntil([&] { return Page<NewspaperShell>() != nullptr; }, 300))
            return nullptr;
        RunFrames(80);
        return Page<NewspaperShell>();
    }
};

// Damaged files of the career golfer: a golfer file that does not read opens the pages without
// his data (every lesson locked and forward refused, no picture, an empty lounge) and is left as
// it was; a damaged "InGameGolfer.tga" leaves the newspaper's picture out and the page shows.
TEST_F(NewspaperPageTest, DamagedGolferFilesLeaveTheirDataOut) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer({30, 5000, {}, {0, 4}});

    // The portrait: bytes that are no picture, then a header that claims a huge picture.
    std::string folder, portrait;
    {
        LoadGolfer();
        PlayerCommand player;
        ASSERT_NE(player.GetCareerPlayer(), nullptr);
        player.GetCareerPlayer()->GetRootPlayerDirectory(folder);
        ASSERT_TRUE(platform::ToNativePath((folder + "InGameGolfer.tga").c_str(), portrait));
    }
    std::string huge(18, '\0');
    huge[2] = 2;
    huge[12] = huge[13] = huge[14] = huge[15] = '\xFF';
    huge[16] = 32;
    for (const std::string& bytes : {std::string("not a picture at all"), huge}) {
        WriteFile(portrait, bytes);
        WriteStory("The story stays on the page.", "Picture Left Out");
        NewspaperShell* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->ShowsGolferPicture());
        EXPECT_NE(FindText(NewspaperStory.Story), nullptr);
        ASSERT_TRUE(ClickButton(DialogCmd_Accept));
        ASSERT_TRUE(RunUntil([&] { return Page<NewspaperShell>() == nullptr; }, 300));
    }

    // The golfer's file damaged: cut short, then not a golfer at all. The pages are queued on
    // the root, and where they lead is not built.
    for (int id : {Screen_TeamMode1, Screen_ZORTour})
        GetScreenFactory().RemoveScreen(id);
    PlayerReference holder;
    ASSERT_NE(SavedGolfer(holder), nullptr);
    fs::path file;
    for (const auto& entry : fs::recursive_directory_iterator(Home))
        if (entry.path().filename() == std::string(GolferName) + ".plr")
            file = entry.path();
    ASSERT_FALSE(file.empty());
    const std::string whole = ReadFile(file);
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string(64, 'x')}) {
        SCOPED_TRACE(damaged.size());
        WriteFile(file, damaged);
        if (CGameSettings* settings = CSystemCommand().GetGameSettings())
            settings->FlushSelectedPlayers();
        PlayerCommand().CleanupFEGolfer();
        LoadGolfer();

        Root()->AddState(Screen_Lessons);
        ASSERT_TRUE(RunUntil([&] { return Page<LessonsShell>() != nullptr; }, 300));
        ASSERT_TRUE(RunFrames(60));
        LessonsShell* lessons = Page<LessonsShell>();
        EXPECT_EQ(lessons->GetGolfer(), nullptr);
        EXPECT_EQ(CountImages(LessonIcon_Locked), LessonCount);
        ASSERT_TRUE(ClickLine(lessons, LineOfType(4)));
        ScreenIds.clear();
        ASSERT_TRUE(ClickButton(DialogCmd_Accept));
        ASSERT_TRUE(RunFrames(5));
        EXPECT_EQ(Page<LessonsShell>(), lessons) << "forward does nothing";
        EXPECT_FALSE(Took(Screen_Pairings));
        ASSERT_TRUE(ClickButton(DialogCmd_Back));
        ASSERT_TRUE(RunUntil([&] { return Page<LessonsShell>() == nullptr; }, 300));

        WriteStory("A story without the golfer.", "No Golfer");
        NewspaperStory.NextScreen = Screen_MainMenu;
        NewspaperShell* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->ShowsGolferPicture());
        ASSERT_TRUE(ClickButton(DialogCmd_Accept));
        ASSERT_TRUE(RunUntil([&] { return Page<NewspaperShell>() == nullptr; }, 300));
        EXPECT_EQ(ReadFile(file), damaged) << "nothing written over the damaged file";
    }
    // The lounge of the damaged golfer: the empty room, none of his two trophies.
    Root()->AddState(Screen_Lounge);
    ASSERT_TRUE(RunUntil([&] { return Page<LoungeShell>() != nullptr; }, 300));
    ASSERT_TRUE(RunFrames(40));
    for (int trophy = 0; trophy < LoungeTrophies; ++trophy)
        EXPECT_EQ(Page<LoungeShell>()->GetTrophyButton(trophy), nullptr) << trophy;
    EXPECT_NE(FindImage(4153), nullptr) << "the room";
    EXPECT_TRUE(ButtonRect(DialogCmd_Back).has_value());
}

// The page shows the story and headline with the golfer's picture; a click on the story zooms
// in; OK leaves for the story's next screen.
TEST_F(NewspaperPageTest, StoryZoomAndOk) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    MakeGolfer({0, 0, {}, {}});
    LoadGolfer();
    WriteStory("Casey Vance won the Heath Open by two strokes on Sunday.", "Vance Takes The Heath");
    NewspaperShell* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsSimpleMode());
    ASSERT_NE(page->GetStoryButton(), nullptr);
    const DrawItem* headline = FindText(NewspaperStory.Headline);
    ASSERT_NE(headline, nullptr) << "the headline, drawn from the page texture";
    const DrawItem* storyShown = FindText(NewspaperStory.Story);
    ASSERT_NE(storyShown, nullptr);
    const DrawItem storyItem = *storyShown;
    const DrawItem* story = &storyItem;
    EXPECT_EQ(story->Rect.left, page->ScaleX(429));
    EXPECT_EQ(story->Rect.top, page->ScaleY(285));
    EXPECT_NE(FindImage(4057), nullptr) << "the page picture";
    EXPECT_EQ(page->GetUsedFillers().size(), 2u);
    EXPECT_NE(page->GetUsedFillers()[0], page->GetUsedFillers()[1]);
    Shot("newspaper.png");
    // The paper's name in the title shows whole.
    {
        const platform::DrawList& list = platform::GetDrawList();
        bool titled = false;
        for (std::size_t i = 0; i < list.Items.size(); ++i)
            if (list.Items[i].Text.find("Herald") != std::string::npos) {
                titled = true;
                const std::vector<std::size_t> cut = platform::FindCutTexts(list);
                EXPECT_EQ(std::count(cut.begin(), cut.end(), i), 0) << "cut short: " << list.Items[i].Text;
            }
        EXPECT_TRUE(titled);
    }

    ASSERT_TRUE(ClickButton(NewspaperCmd_Story));
    ASSERT_TRUE(RunUntil([&] { return page->IsZoomed(); }, 300));
    ASSERT_TRUE(RunFrames(5));
    const DrawItem* zoomed = FindText(NewspaperStory.Story);
    ASSERT_NE(zoomed, nullptr);
    EXPECT_GT(zoomed->PointSize, story->PointSize) << "magnified";
    // The story's point (480, 400) of the page is in the middle of the screen now.
    Shot("newspaper-zoomed.png");

    ScreenIds.clear();
    ASSERT_TRUE(ClickButton(DialogCmd_Accept));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_CareerNewspaper); }, 300));
}

// Little video memory: the page is drawn directly, without a story button; so is it when no
// render target can be made (the story still shows). A long headline pushes the story down.
TEST_F(NewspaperPageTest, PlainPages) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    const std::string longHeadline(300, 'W');
    struct Case {
        DWORD Vram;
        int FailCreations;
        std::string Headline;
    };
    const Case cases[] = {{0x1000000, 0, "Short"}, {0x8000000, 50, "Short"}, {0x1000000, 0, "A Headline That Runs Across The Whole Width Of The Story Column And More"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Headline);
        gpDisplay->SetTotalVRAM(c.Vram);
        WriteStory("The story of the week.", c.Headline);
        if (c.FailCreations)
            gpDisplay->FailNextResourceCreations(c.FailCreations);
        NewspaperShell* page = Open();
        gpDisplay->FailNextResourceCreations(0);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->IsSimpleMode());
        EXPECT_EQ(page->GetStoryButton(), nullptr);
        EXPECT_FALSE(ButtonRect(NewspaperCmd_Story).has_value());
        const DrawItem* story = FindText(NewspaperStory.Story);
        ASSERT_NE(story, nullptr);
        const bool wide = c.Headline.size() > 20;
        EXPECT_EQ(page->HeadlineOverflows(), wide);
        EXPECT_EQ(story->Rect.top, page->ScaleY(285) + (wide ? page->GetHeadlineHeight() : 0));
        ASSERT_TRUE(ClickButton(DialogCmd_Accept));
        ASSERT_TRUE(RunUntil([&] { return Page<NewspaperShell>() == nullptr; }, 300));
    }
}

// A lost and reset device builds the page again through 240, with the same story.
TEST_F(NewspaperPageTest, DeviceResetRebuildsThePage) {
    ASSERT_TRUE(Start("/NOINTRO"));
    ASSERT_TRUE(RunFrames(3));
    WriteStory("After the storm the course reopened.", "Course Reopens");
    NewspaperShell* page = Open();
    ASSERT_NE(page, nullptr);
    ScreenIds.clear();
    gpDisplay->LoseDevice(true);
    ASSERT_EQ(gpDisplay->ResetDevice(), S_OK);
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_Newspaper) && Page<NewspaperShell>() != nullptr; }, 300));
    ASSERT_TRUE(RunFrames(80));
    EXPECT_NE(Page<NewspaperShell>(), nullptr);
    EXPECT_NE(FindText("After the storm the course reopened."), nullptr);
}

} // namespace
} // namespace vxtest
