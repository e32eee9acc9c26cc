#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "interfaces/DebugStrings.h"

namespace {

// A fresh log object in a fresh user data folder for each case.
class TypedDebugStringsTest : public testing::Test {
protected:
    TypedDebugStringsTest() : home(vxtest::MakeTempDir("log")), env("VERDANIX_HOME", home.string()) {}
    void TearDown() override { TypedDebugStrings::DestroyInstance(); }
    // The file as it is once the lines said so far are flushed (the main loop flushes at each
    // frame's end).
    std::string LogText() {
        TypedDebugStrings::GetInstance()->Flush();
        return vxtest::ReadFile(home / "debug.log");
    }

    std::filesystem::path home;
    vxtest::ScopedEnv env;
};

} // namespace

TEST_F(TypedDebugStringsTest, WritesEveryChannelToTheLogFile) {
    vxtest::ScopedEnv quiet("VERDANIX_LOG", "");
    TypedDebugStrings* log = TypedDebugStrings::GetInstance();
    EXPECT_EQ(log, TypedDebugStrings::GetInstance());
    ASSERT_TRUE(log->Init());
    log->Log(10, "PlayerControlShell::PlayerNewTurn(%s)\n", "Ann");
    log->Log(23, "LOAD:::STARTROUND\n");
    log->Log(0, "no newline %d", 5);
    EXPECT_EQ(LogText(), "[10] PlayerControlShell::PlayerNewTurn(Ann)\n[23] LOAD:::STARTROUND\n[ 0] no newline 5\n");
    EXPECT_EQ(log->LastLine(10), "PlayerControlShell::PlayerNewTurn(Ann)\n");
    EXPECT_EQ(log->LastLine(11), "");

    // Init starts a fresh file for the run.
    ASSERT_TRUE(log->Init());
    log->Log(6, "level\n");
    EXPECT_EQ(LogText(), "[ 6] level\n");
}

TEST_F(TypedDebugStringsTest, FormatsWithAndWithoutArguments) {
    vxtest::ScopedEnv quiet("VERDANIX_LOG", "");
    TypedDebugStrings* log = TypedDebugStrings::GetInstance();
    ASSERT_TRUE(log->Init());
    log->Log(30, "caught 100%% of it\n");
    EXPECT_EQ(log->LastLine(30), "caught 100% of it\n");
    const char* playerText = "Bob %s%n%d"; // text from outside goes in as an argument
    log->Log(30, "%s and %d%%\n", playerText, 3);
    EXPECT_EQ(log->LastLine(30), "Bob %s%n%d and 3%\n");
    EXPECT_EQ(LogText(), "[30] caught 100% of it\n[30] Bob %s%n%d and 3%\n");
}

TEST_F(TypedDebugStringsTest, EchoesTheChannelsNamedInTheEnvironment) {
    struct Case {
        const char* spec;
        bool echo10, echo23;
    } cases[] = {{"23", false, true}, {" 10 , 23", true, true}, {"all", true, true},
                 {"ALL", true, true}, {"x,,5", false, false},   {"", false, false}};
    for (const Case& c : cases) {
        vxtest::ScopedEnv spec("VERDANIX_LOG", c.spec);
        TypedDebugStrings* log = TypedDebugStrings::GetInstance();
        ASSERT_TRUE(log->Init());
        testing::internal::CaptureStderr();
        log->Log(10, "turn\n");
        log->Log(23, "LOAD:::%s\n", "END");
        std::string echoed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(echoed.find("[10] turn\n") != std::string::npos, c.echo10) << c.spec;
        EXPECT_EQ(echoed.find("[23] LOAD:::END\n") != std::string::npos, c.echo23) << c.spec;
        TypedDebugStrings::DestroyInstance();
    }
}

TEST_F(TypedDebugStringsTest, LogsBeforeInitAndWithoutAWritableFolder) {
    vxtest::ScopedEnv quiet("VERDANIX_LOG", "");
    TypedDebugStrings::GetInstance()->Log(0, "early\n");
    EXPECT_EQ(LogText(), "[ 0] early\n");
    TypedDebugStrings::DestroyInstance();

    vxtest::WriteFile(home / "file", "x");
    vxtest::ScopedEnv blocked("VERDANIX_HOME", (home / "file" / "sub").string());
    TypedDebugStrings* log = TypedDebugStrings::GetInstance();
    EXPECT_FALSE(log->Init());
    log->Log(9, "still kept\n");
    EXPECT_EQ(log->LastLine(9), "still kept\n");
}

// A line said again unchanged on its channel (many are said once a frame) is written once;
// how often it came again is noted before the channel's next different line, and other
// channels in between do not break the run.
TEST_F(TypedDebugStringsTest, ALineSaidAgainUnchangedIsWrittenOnce) {
    vxtest::ScopedEnv quiet("VERDANIX_LOG", "");
    TypedDebugStrings* log = TypedDebugStrings::GetInstance();
    ASSERT_TRUE(log->Init());
    for (int frame = 0; frame < 1000; ++frame) {
        log->Log(0, "Doing PreCache of semi-common took: %d\n", 40);
        if (frame == 500)
            log->Log(6, "level\n");
    }
    EXPECT_EQ(log->LastLine(0), "Doing PreCache of semi-common took: 40\n");
    log->Log(0, "Quitting precache... took: %d\n", 900);
    log->Log(0, "Quitting precache... took: %d\n", 901);
    EXPECT_EQ(LogText(), "[ 0] Doing PreCache of semi-common took: 40\n"
                         "[ 6] level\n"
                         "[ 0] (the last line of this channel came 999 more times)\n"
                         "[ 0] Quitting precache... took: 900\n"
                         "[ 0] Quitting precache... took: 901\n");
}

// Lines that come round again in the same order frame after frame (a camera saying two lines in
// turn) are written once, with a note of how often the cycle came again; a cycle that breaks
// part-way writes the lines it had begun again, so nothing said is lost.
TEST_F(TypedDebugStringsTest, ACycleOfLinesSaidFrameAfterFrameIsWrittenOnce) {
    vxtest::ScopedEnv quiet("VERDANIX_LOG", "");
    struct Case {
        const char* Name;
        std::vector<std::string> Said;
        std::string Written;
    };
    auto repeat = [](std::vector<std::string> cycle, int times) {
        std::vector<std::string> said;
        for (int i = 0; i < times; ++i)
            said.insert(said.end(), cycle.begin(), cycle.end());
        return said;
    };
    const Case cases[] = {
        {"two lines in turn", repeat({"CameraViewSwing()", "IsTransition()"}, 500),
         "[ 6] CameraViewSwing()\n[ 6] IsTransition()\n[ 6] (the last 2 lines of this channel came 499 more times)\n"},
        {"three lines in turn", repeat({"a", "b", "c"}, 4),
         "[ 6] a\n[ 6] b\n[ 6] c\n[ 6] (the last 3 lines of this channel came 3 more times)\n"},
        {"a cycle broken part-way", {"a", "b", "a", "b", "a", "c"},
         "[ 6] a\n[ 6] b\n[ 6] (the last 2 lines of this channel came 1 more times)\n[ 6] a\n[ 6] c\n"},
        {"a line again, never a cycle", {"a", "b", "a", "c"}, "[ 6] a\n[ 6] b\n[ 6] a\n[ 6] c\n"},
        {"one line, then a pair", {"a", "a", "a", "b", "c", "b", "c"},
         "[ 6] a\n[ 6] (the last line of this channel came 2 more times)\n[ 6] b\n[ 6] c\n"
         "[ 6] (the last 2 lines of this channel came 1 more times)\n"},
    };
    TypedDebugStrings* log = TypedDebugStrings::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(log->Init());
        for (const std::string& line : c.Said)
            log->Log(6, "%s\n", line.c_str());
        log->Log(6, "end\n");
        EXPECT_EQ(LogText(), c.Written + "[ 6] end\n");
    }
}

// The lines go to the file in batches: the main loop flushes once a frame.
TEST_F(TypedDebugStringsTest, LinesReachTheFileWhenFlushed) {
    vxtest::ScopedEnv quiet("VERDANIX_LOG", "");
    TypedDebugStrings* log = TypedDebugStrings::GetInstance();
    ASSERT_TRUE(log->Init());
    log->Log(3, "first\n");
    log->Log(3, "second\n");
    EXPECT_EQ(vxtest::ReadFile(home / "debug.log"), "");
    log->Flush();
    EXPECT_EQ(vxtest::ReadFile(home / "debug.log"), "[ 3] first\n[ 3] second\n");
}
