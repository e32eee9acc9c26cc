// The command line: each switch leads to its first screen, file arguments open their kind or
// are refused with a message and the usual start, and a backed-up game is offered for resuming.
#include <chrono>
#include <csignal>
#include <string>
#include <optional>

#include "app/AppShell.h"
#include "interfaces/CareerCommand.h"
#include "interfaces/CompositeCourseSettings.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/TBFile.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/Signals.h"
#include "platform/Strings.h"
#include "program/ProgramFixture.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

const char* const LoadErrorTitle = "Load Error";

std::string LoadErrorText(const std::string& file) {
    return FormatString("The saved game \"%s\" could not be loaded.", file.c_str());
}

CGameSettings& Settings() {
    return *CSystemCommand().GetGameSettings();
}

// A saved game as the engine writes it.
void WriteSavedGame(const fs::path& path, PLAYGOLFTYPE type) {
    CGameSettings game;
    game.GameType(type);
    ASSERT_TRUE(game.SaveToFile(path.string().c_str(), true));
}

using CommandLineTest = ProgramTest;

TEST_F(CommandLineTest, EachSwitchLeadsToItsFirstScreen) {
    struct Case {
        const char* Line;
        std::vector<int> Screens;
        bool FrontEnd;
        std::optional<PLAYGOLFTYPE> Type;
        std::optional<bool> Asserts;
        DWORD Box = 0; // the text of the one box shown (0: none)
    };
    const Case cases[] = {
        {"", {Screen_IntroMovie}, true, {}, {}},
        {"/NOINTRO", {Screen_MainMenu}, true, {}, {}},
        // The round's start queues the pairings; the pairing step accepts at once and the round
        // of the profile's golfer begins.
        {"/QUICKSTART", {Screen_StartRound, Screen_Pairings, Screen_BeginRound}, false, {}, {}},
        {"/QUICKSTART /NOINTRO", {Screen_StartRound, Screen_Pairings, Screen_BeginRound}, false, {},
         {}}, // the first switch of the list wins
        {"/COLORMAP", {Screen_CourseSettings}, true, PlayGolf_ColorMap, {}},
        // The online pages open over the frozen front end.
        {"/ONLINE", {Screen_OnlinePlay, Screen_FreezeAnimations}, true, {}, {}},
        // The internet session is built and the connection status screen comes first; the
        // pairings queued by the start follow.
        {"-startnet", {Screen_StartRound, Screen_NetworkConnect, Screen_Pairings, Screen_BeginRound}, false,
         PlayGolf_Internet, {}},
        {"-startnet now", {Screen_IntroMovie}, true, {}, {}}, // compared as the whole line
        {"/ASSERT", {Screen_IntroMovie}, true, {}, true},
        {"/NOASSERT /NOINTRO", {Screen_MainMenu}, true, {}, false}, // holds "/ASSERT" too: off wins
    };
    // The internet game asks for the account's name and password before it connects: the player
    // types a name (these accounts have no password) and goes on.
    AnswerTheAccountDialog("Hal");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        if (c.Asserts)
            SetDisplayAssertShouldShow(!*c.Asserts);
        Boxes.clear();
        ASSERT_TRUE(Start(c.Line));
        // The command line's game type, before any screen ran.
        if (c.Type) {
            EXPECT_EQ(Settings().GameType(), *c.Type);
        }
        ASSERT_TRUE(RunFrames(4));
        // The internet game's password question takes its frames before the connection.
        RunUntil([&] { return ScreenIds.size() >= c.Screens.size(); }, 30);
        EXPECT_EQ(ScreenIds, c.Screens);
        EXPECT_EQ(Root()->IsInFrontEnd(), c.FrontEnd);
        if (c.Asserts) {
            EXPECT_EQ(GetDisplayAssertShouldShow(), *c.Asserts);
        }
        if (c.Box) {
            std::string text;
            GetString(c.Box, text);
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Text, text);
        } else {
            // An internet game with no hub to reach says why its connection could not start.
            if (c.Type == PlayGolf_Internet && Boxes.size() == 1u)
                EXPECT_EQ(Boxes[0].Text.rfind("The network game could not start: ", 0), 0u) << Boxes[0].Text;
            else
                EXPECT_TRUE(Boxes.empty());
        }
        // A round that began left its backup: the next line starts without the resume question.
        Settings().RemoveBackup();
    }
}

TEST_F(CommandLineTest, SpeedTestWithoutItsBenchmarkGameSaysSoAndStartsAsUsual) {
    UseInstallWithoutGolfers();
    std::filesystem::remove_all(Scratch / "install" / "Benchmarks");
    ASSERT_TRUE(Start("-speedtest"));
    ASSERT_TRUE(RunFrames(4));
    EXPECT_EQ(ScreenIds, (std::vector<int>{Screen_SpeedTest, Screen_IntroMovie}));
    EXPECT_EQ(Boxes.size(), 1u) << "the load-error box";
    EXPECT_TRUE(Root()->IsInFrontEnd());
}

TEST_F(CommandLineTest, SavedGameOrReplayOnTheLineIsLoadedAndResumed) {
    for (const char* name : {"round.zsg", "round.rpl"}) {
        SCOPED_TRACE(name);
        const fs::path file = Scratch / name;
        WriteSavedGame(file, PlayGolf_Local);
        ASSERT_TRUE(Start(file.string()));
        ASSERT_TRUE(RunUntil([&] { return ScreenIds.size() >= 2; }));
        EXPECT_EQ(ScreenIds, (std::vector<int>{Screen_LoadGameFromRecordBook, Screen_ResumeRound}));
        EXPECT_TRUE(Boxes.empty());
        EXPECT_EQ(Root()->GetLoadOrigin(), LoadOrigin_RecordBook);
        EXPECT_STREQ(Settings().SaveFile(nullptr), file.string().c_str());
        EXPECT_TRUE(Settings().IsLoadedGame());
        // A saved game without golfers cannot start its round: the way back follows.
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(ScreenIds.back(), Screen_RoundFinished);
    }
}

// Files named on the command line are outside input: whatever is wrong with them, the player
// is told and the program starts as usual.
TEST_F(CommandLineTest, BadFileArgumentsAreRefusedWithAMessageAndTheUsualStart) {
    fs::create_directories(Scratch / "folder.zsg");
    WriteFile(Scratch / "damaged.rpl", "not a saved game at all");
    WriteSavedGame(Scratch / "nobody.bench", PlayGolf_Local); // loads, but names no golfer
    WriteFile(Scratch / "damaged.bench", "");
    for (const fs::path& file : {Scratch / "missing.zsg", Scratch / "folder.zsg", Scratch / "damaged.rpl",
                                 Scratch / "missing.bench", Scratch / "damaged.bench", Scratch / "nobody.bench"}) {
        SCOPED_TRACE(file.string());
        Boxes.clear();
        ASSERT_TRUE(Start(file.string()));
        ASSERT_TRUE(RunFrames(3));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, LoadErrorText(file.string()));
        EXPECT_EQ(Boxes[0].Title, LoadErrorTitle);
        EXPECT_EQ(ScreenIds, std::vector<int>{Screen_IntroMovie});
        EXPECT_TRUE(Root()->IsInFrontEnd());
        EXPECT_STREQ(Settings().SaveFile(nullptr), "");
        EXPECT_FALSE(Settings().DoingBenchmark());
        EXPECT_FALSE(Settings().IsLoadedGame());
    }
}

TEST_F(CommandLineTest, RemoteSavedGameIsRefusedAtLoadingAndGoesToTheMenu) {
    const fs::path file = Scratch / "network.zsg";
    WriteSavedGame(file, PlayGolf_LAN);
    ASSERT_TRUE(Start(file.string()));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(ScreenIds, (std::vector<int>{Screen_LoadGameFromRecordBook, Screen_MainMenu}));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, LoadErrorText(file.string()));
    EXPECT_FALSE(Settings().IsLoadedGame());
    EXPECT_TRUE(Root()->IsInFrontEnd());
}

// The offer to resume a backed-up game, asked by a parse of the running program's root.
class BackupResumeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // An install folder of the test's own, so that course files can go missing.
        Install = Scratch / "install";
        fs::copy(fs::path(std::getenv("VERDANIX_INSTALL_DIR")), Install, fs::copy_options::recursive);
        m_Install = std::make_unique<ScopedEnv>("VERDANIX_INSTALL_DIR", Install.string());
        ASSERT_TRUE(Start());
        ASSERT_TRUE(RunFrames(2));
        CourseInfoC* course = CGolfKernel::GetKernel()->CourseManager()->GetCourseInfo(0);
        ASSERT_NE(course, nullptr);
        CourseGuid = course->GetGuid();
        std::string native;
        ASSERT_TRUE(platform::ToNativePath(course->GetFileName(), native));
        CourseFile = native;
        ASSERT_TRUE(fs::is_regular_file(CourseFile));
    }
    void TearDown() override {
        ProgramTest::TearDown();
        m_Install.reset();
    }

    // Backs up a game of that kind with one golfer selected.
    void BackUp(PLAYGOLFTYPE type, bool withCourse = true, TYPEOFPLAY play = TypeOfPlay_1) {
        CGameSettings& game = Settings();
        game.FlushSelectedPlayers();
        game.GameType(type);
        game.TypeOfPlay(play);
        game.CourseGuid(withCourse ? CourseGuid : GUID{});
        ASSERT_TRUE(game.SaveBackUp());
        game.GetSelectedPlayers()->push_back(new PlayerReference(PlayerType_Human));
    }
    // A fresh parse; the id it queued (it queues exactly one).
    int Parse(const std::string& line = "") {
        Root()->ClearStates();
        Boxes.clear();
        Root()->ParseCommandLine(line.c_str());
        const int first = Root()->PeekState();
        Root()->PopState();
        EXPECT_EQ(Root()->PeekState(), 0) << "more than one screen queued";
        return first;
    }
    int Asked(const std::string& text) const {
        int count = 0;
        for (const ShownBox& box : Boxes)
            count += box.Text == text;
        return count;
    }

    fs::path Install;
    fs::path CourseFile;
    GUID CourseGuid{};

private:
    std::unique_ptr<ScopedEnv> m_Install;
};

TEST_F(BackupResumeTest, YesResumesTheGameNoGoesOnToTheUsualStart) {
    BackUp(PlayGolf_Local);
    Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
    EXPECT_EQ(Parse(), Screen_ResumeRound);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, TextOfId(24127));
    EXPECT_EQ(Boxes[0].Title, "Verdanix");
    EXPECT_EQ(Boxes[0].Style, MessageBoxStyle_YesNo);
    EXPECT_TRUE(Settings().IsLoadedGame());
    EXPECT_TRUE(Settings().IsGameJustLoaded());

    // A switch after a declined offer still counts.
    Settings().SetLoadedGame(false);
    BackUp(PlayGolf_Local);
    Answer = [](const ShownBox&) { return MessageBoxResult_No; };
    EXPECT_EQ(Parse("/NOINTRO"), Screen_MainMenu);
    EXPECT_EQ(Asked(TextOfId(24127)), 1);
    EXPECT_FALSE(Settings().IsLoadedGame());

    // Yes to a game without a course has nothing to resume: the usual start follows.
    BackUp(PlayGolf_Local, false);
    Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
    EXPECT_EQ(Parse(), Screen_IntroMovie);
    EXPECT_EQ(Asked(TextOfId(24127)), 1);
}

TEST_F(BackupResumeTest, GamesThatCannotBeTakenUpAloneAreNeverOffered) {
    Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
    struct Case {
        PLAYGOLFTYPE Type;
        TYPEOFPLAY Play;
    };
    for (const Case& c : {Case{PlayGolf_Internet, TypeOfPlay_1}, Case{PlayGolf_LAN, TypeOfPlay_1},
                          Case{PlayGolf_LANClient, TypeOfPlay_1}, Case{PlayGolf_DirectIP, TypeOfPlay_1},
                          Case{PlayGolf_Local, TypeOfPlay_SkillsCompetition}}) {
        SCOPED_TRACE(c.Type);
        BackUp(c.Type, true, c.Play);
        EXPECT_EQ(Parse(), Screen_IntroMovie);
        EXPECT_TRUE(Boxes.empty());
    }
    // Nor is a backup without a golfer.
    BackUp(PlayGolf_Local);
    Settings().FlushSelectedPlayers();
    EXPECT_EQ(Parse(), Screen_IntroMovie);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(BackupResumeTest, MissingCourseFilesCanBeRetriedOrGivenUp) {
    const std::string saved = ReadFile(CourseFile);
    BackUp(PlayGolf_Local);
    fs::remove(CourseFile);
    // Retry twice; the second time the files are back.
    int retries = 0;
    Answer = [&](const ShownBox& box) {
        if (box.Text != TextOfId(23107))
            return MessageBoxResult_Yes;
        EXPECT_EQ(box.Style, 5u); // Retry/Cancel
        if (++retries == 2)
            WriteFile(CourseFile, saved);
        return MessageBoxResult_Retry;
    };
    EXPECT_EQ(Parse(), Screen_ResumeRound);
    EXPECT_EQ(Asked(TextOfId(23107)), 2);

    // Cancel gives the resume up.
    BackUp(PlayGolf_Local);
    Settings().SetLoadedGame(false);
    fs::remove(CourseFile);
    Answer = [](const ShownBox& box) {
        return box.Text == TextOfId(23107) ? MessageBoxResult_Cancel : MessageBoxResult_Yes;
    };
    EXPECT_EQ(Parse(), Screen_IntroMovie);
    EXPECT_EQ(Asked(TextOfId(23107)), 1);
    EXPECT_FALSE(Settings().IsLoadedGame());
}

// A declined career tournament is played out and the tour saved; a tour file that does not
// load is never written over.
TEST_F(BackupResumeTest, DecliningATourEventFinishesItButNeverOverwritesAnUnreadableTour) {
    const fs::path tourFile = Home / "Career" / "Tour.gcf";
    {
        CareerCommand tour;
        tour.RemoveAll();
        tour.LoadFromFile("Tour"); // no file yet: the career takes it as its own
        tour.Name("Tour");
        ASSERT_EQ(tour.SaveToFile(), 1);
        tour.RemoveAll();
    }
    ASSERT_TRUE(fs::is_regular_file(tourFile));
    Answer = [](const ShownBox&) { return MessageBoxResult_No; };
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);

    struct Case {
        const char* What;
        USERMODE Mode;
        std::string Bytes; // the tour file's content before the parse
        bool Saved;
    };
    const std::string valid = ReadFile(tourFile);
    const Case cases[] = {
        {"career tour", UserMode_Career, valid, true},
        {"team tour", UserMode_TeamTour, valid, true},
        {"damaged career tour", UserMode_Career, "damaged", false},
        {"no career", UserMode_Normal, valid, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteFile(tourFile, c.Bytes);
        fs::last_write_time(tourFile, longAgo);
        BackUp(PlayGolf_Local);
        Settings().UserMode(c.Mode);
        Settings().TourName("Tour");
        ASSERT_TRUE(Settings().SaveBackUp());
        EXPECT_EQ(Parse("/ONLINE"), Screen_OnlinePlay); // the switch still starts its screen
        EXPECT_EQ(fs::last_write_time(tourFile) != longAgo, c.Saved);
        if (!c.Saved) {
            EXPECT_EQ(ReadFile(tourFile), c.Bytes);
        }
    }

    // A tour whose file is missing is not made up from nothing.
    fs::remove(tourFile);
    BackUp(PlayGolf_Local);
    Settings().UserMode(UserMode_Career);
    Settings().TourName("Tour");
    ASSERT_TRUE(Settings().SaveBackUp());
    EXPECT_EQ(Parse(), Screen_IntroMovie);
    EXPECT_FALSE(fs::exists(tourFile));
}

// A close signal (a log-out, Ctrl+C in the terminal) that comes while the start asks whether to go
// on with the backed-up round, or asks for its missing course files, answers neither question:
// the program ends in order, the backup stays as it was, the career event it belongs to is not
// played out as after a No, and the next start asks again.
TEST_F(BackupResumeTest, ASignalWhileTheStartAsksKeepsTheRoundForTheNextStart) {
    const fs::path tourFile = Home / "Career" / "Tour.gcf";
    {
        CareerCommand tour;
        tour.RemoveAll();
        tour.LoadFromFile("Tour");
        tour.Name("Tour");
        ASSERT_EQ(tour.SaveToFile(), 1);
        tour.RemoveAll();
    }
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(tourFile, longAgo);
    // The round of a career event, backed up as a round in play leaves it.
    CGameSettings& game = Settings();
    game.FlushSelectedPlayers();
    game.GameType(PlayGolf_Local);
    game.TypeOfPlay(TypeOfPlay_1);
    game.CourseGuid(CourseGuid);
    game.UserMode(UserMode_Career);
    game.TourName("Tour");
    auto* golfer = new PlayerReference(PlayerType_Human);
    golfer->GetPlayer()->SetName("Ash");
    game.GetSelectedPlayers()->push_back(golfer);
    ASSERT_TRUE(game.SaveBackUp());
    const fs::path backupFile = Home / "Settings" / "GameBackup.dat";
    ASSERT_TRUE(fs::is_regular_file(backupFile));
    const std::string backup = ReadFile(backupFile);
    const std::string courseBytes = ReadFile(CourseFile);

    struct Case {
        const char* What;
        DWORD Question; // the question the signal comes under (the resume question answered Yes before the other)
    };
    const Case cases[] = {{"the resume question", 24127}, {"the missing course files", 23107}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        InstallCloseSignalHandlers();
        bool raised = false;
        Answer = [&](const ShownBox& box) -> int {
            if (box.Text != TextOfId(c.Question)) {
                // Yes to going on, with the course's file gone since the start found the course.
                fs::remove(CourseFile);
                return MessageBoxResult_Yes;
            }
            if (!raised) {
                raised = true;
                raise(SIGTERM);
            }
            return 0; // not answered: the box stays open
        };
        Boxes.clear();
        ASSERT_TRUE(Start());
        const int result = RunToEnd(2000);
        platform::RemoveCloseSignals();
        platform::SetCloseRequestHandler({});
        Answer = nullptr;
        EXPECT_TRUE(raised) << "the question never came";
        EXPECT_EQ(result, 1) << "a normal shutdown";
        ASSERT_TRUE(fs::is_regular_file(backupFile)) << "the round's backup went with the close";
        EXPECT_EQ(ReadFile(backupFile), backup);
        EXPECT_EQ(fs::last_write_time(tourFile), longAgo) << "the event was played out as if declined";
        WriteFile(CourseFile, courseBytes);
    }

    // The next start asks again, and Yes takes the round up.
    Answer = [](const ShownBox&) { return MessageBoxResult_Yes; };
    Boxes.clear();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_ResumeRound); }, 300));
    EXPECT_EQ(Asked(TextOfId(24127)), 1);
}

TEST_F(BackupResumeTest, CourseFilesOfACustomCourseAreThoseOfEachHole) {
    EXPECT_FALSE(CAppShell::CheckCourseFilesExist(nullptr));
    CCourseManager* courses = CGolfKernel::GetKernel()->CourseManager();
    EXPECT_TRUE(CAppShell::CheckCourseFilesExist(courses->GetCourseInfo(0)));

    // A custom course of eighteen holes of the installed course, registered and catalogued.
    const fs::path settingsFile = Home / "Courses" / "Mixed.zcc";
    fs::create_directories(settingsFile.parent_path());
    auto writeCourse = [&](const GUID& holeFiveCourse) {
        CompositeCourseSettings custom;
        custom.SetName("Mixed Links");
        for (int hole = 0; hole < CompositeCourseSettings::NumHoles; ++hole)
            custom.EditHoleSettings(hole)->SetCourseHole(hole == 4 ? holeFiveCourse : CourseGuid, hole + 1);
        TBFile file(settingsFile.string().c_str(), "wb");
        ASSERT_TRUE(custom.Serialize(file, false));
        ASSERT_TRUE(file.Close());
    };
    writeCourse(CourseGuid);
    ASSERT_TRUE(CSystemCommand().CreateCustomCourseRegEntry((std::string(COURSES_REGISTRY_KEY) + "\\Mixed").c_str(),
                                                            "Mixed Links", settingsFile.string().c_str()));
    courses->FindAllCourses(false, true);
    CourseInfoC* mixed = nullptr;
    for (CourseInfoC* info : courses->GetCourseInfoList())
        if (info->IsCompositeCourse())
            mixed = info;
    ASSERT_NE(mixed, nullptr);
    EXPECT_TRUE(CAppShell::CheckCourseFilesExist(mixed));

    writeCourse(GUID{0x12345678, 1, 2, {3}}); // a hole from a course that is not installed
    EXPECT_FALSE(CAppShell::CheckCourseFilesExist(mixed));
    WriteFile(settingsFile, "cut short");
    EXPECT_FALSE(CAppShell::CheckCourseFilesExist(mixed));
    writeCourse(CourseGuid);
    fs::remove(CourseFile); // the hole's own course file is gone
    EXPECT_FALSE(CAppShell::CheckCourseFilesExist(mixed));
}

} // namespace
} // namespace vxtest
