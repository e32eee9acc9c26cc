// Message boxes asked for through CErrorCommand reach the manager the kernel was booted with,
// each form in its own operation, with the text, title and style given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/ErrorCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"

namespace {

// A manager that records each request and answers with a chosen button.
class RecordingManager : public CMessageManager {
public:
    // Ids are stored as "id:" text, so a call made with a number and one made with a string can be
    // compared through the same two string fields.
    struct Call {
        std::string Operation; // e.g. "Show(id,id)"
        std::string Text;
        std::string Title;
        DWORD Style = 0;
    };
    std::vector<Call> Calls;
    // Every operation returns this value. Tests change it between calls to play a different button
    // press.
    int Answer = MessageBoxResult_OK;

    // The operation name records which overload was reached. If the command looked an id up itself
    // and passed the text on, the entry would read "Show(str,str)" instead of "Show(id,id)" and
    // the comparison would fail.
    int Show(const char* text, const char* title, DWORD style) override { return Add("Show(str,str)", text, title, style); }
    int Show(const char* text, DWORD title, DWORD style) override { return Add("Show(str,id)", text, Id(title), style); }
    int Show(DWORD text, const char* title, DWORD style) override { return Add("Show(id,str)", Id(text), title, style); }
    int Show(DWORD text, DWORD title, DWORD style) override { return Add("Show(id,id)", Id(text), Id(title), style); }
    int ShowBig(const char* text, const char* title, DWORD style) override {
        return Add("ShowBig(str,str)", text, title, style);
    }
    int ShowBig(const char* text, DWORD title, DWORD style) override { return Add("ShowBig(str,id)", text, Id(title), style); }
    int ShowBig(DWORD text, const char* title, DWORD style) override { return Add("ShowBig(id,str)", Id(text), title, style); }
    int ShowBig(DWORD text, DWORD title, DWORD style) override { return Add("ShowBig(id,id)", Id(text), Id(title), style); }
    int ShowBlocked(const char* text, DWORD title, DWORD style) override {
        return Add("ShowBlocked(str,id)", text, Id(title), style);
    }
    int ShowBlocked(DWORD text, DWORD title, DWORD style) override {
        return Add("ShowBlocked(id,id)", Id(text), Id(title), style);
    }
    int ShowBlocked(const char* text, const char* title, DWORD style) override {
        return Add("ShowBlocked(str,str)", text, title, style);
    }

private:
    // 24000 becomes "id:24000". The quit question test relies on the prefix being exactly three
    // characters long, because it cuts the number out with substr(3).
    static std::string Id(DWORD id) { return "id:" + std::to_string(id); }
    // Text and title are copied into the record, so an entry stays valid after the caller's buffer
    // is gone. Neither may be null, since a std::string is built from them.
    int Add(const char* operation, const std::string& text, const std::string& title, DWORD style) {
        Calls.push_back({operation, text, title, style});
        return Answer;
    }
};

class ErrorCommandTest : public ::testing::Test {
protected:
    // A boot that returns 0 is fatal here, so the test body is not run against a kernel without
    // this manager.
    void SetUp() override { ASSERT_NE(kernel.BootStrap(&manager), 0); }
    CGolfKernel kernel;
    RecordingManager manager;
};

} // namespace

TEST_F(ErrorCommandTest, EachFormReachesItsOwnOperation) {
    CErrorCommand error;
    // The argument types choose the overload: an unsigned number is an id, a literal is text. The
    // order of these calls matters, because each one is compared with the entry at the same index
    // in the expected table.
    error.Show(24000u, 24001u, 0u);
    error.Show("text", 24001u, 1u);
    error.Show("text", "title", 3u);
    error.Show(24000u, "title", 4u);
    error.ShowBig(24000u, 24001u, 0u);
    error.ShowBig("text", 24001u, 1u);
    error.ShowBig("text", "title", 4u);
    error.ShowBlocked(24000u, 24001u, 0u);
    error.ShowBlocked("text", 24001u, 1u);
    error.ShowBlocked("text", "title", 3u);

    const RecordingManager::Call expected[] = {
        {"Show(id,id)", "id:24000", "id:24001", 0},     {"Show(str,id)", "text", "id:24001", 1},
        {"Show(str,str)", "text", "title", 3},          {"Show(id,str)", "id:24000", "title", 4},
        {"ShowBig(id,id)", "id:24000", "id:24001", 0},  {"ShowBig(str,id)", "text", "id:24001", 1},
        {"ShowBig(str,str)", "text", "title", 4},       {"ShowBlocked(id,id)", "id:24000", "id:24001", 0},
        {"ShowBlocked(str,id)", "text", "id:24001", 1}, {"ShowBlocked(str,str)", "text", "title", 3},
    };
    // This must be fatal: the loop below indexes the recorded calls by the length of the expected
    // table and would read past the end if a call were missing.
    ASSERT_EQ(manager.Calls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(manager.Calls[i].Operation, expected[i].Operation) << i;
        EXPECT_EQ(manager.Calls[i].Text, expected[i].Text) << i;
        EXPECT_EQ(manager.Calls[i].Title, expected[i].Title) << i;
        EXPECT_EQ(manager.Calls[i].Style, expected[i].Style) << i;
    }
}

TEST_F(ErrorCommandTest, TheResultIsTheButtonThatClosedTheBox) {
    CErrorCommand error;
    for (int answer : {MessageBoxResult_OK, MessageBoxResult_Cancel, MessageBoxResult_Retry, MessageBoxResult_Yes,
                       MessageBoxResult_No}) {
        // The answer changes while the same command object stays in use, so a result remembered
        // from an earlier call would be noticed.
        manager.Answer = answer;
        EXPECT_EQ(error.Show(1u, 2u, 3u), answer);
    }
}

TEST_F(ErrorCommandTest, QuestionsAreYesNoAndOnlyYesConfirms) {
    CErrorCommand error;
    // Anything other than Yes counts as a refusal, including Cancel and the value 0.
    const std::pair<int, bool> answers[] = {{MessageBoxResult_Yes, true}, {MessageBoxResult_No, false},
                                            {MessageBoxResult_Cancel, false}, {0, false}};
    for (const auto& [answer, confirmed] : answers) {
        manager.Answer = answer;
        EXPECT_EQ(error.ReallyDo(27437, 27402), confirmed) << answer;
        // Calls.back() is the request ReallyDo has just made. The check has to come before
        // ReallyQuit, which adds an entry of its own.
        EXPECT_EQ(manager.Calls.back().Style, MessageBoxStyle_YesNo);
        EXPECT_EQ(error.ReallyQuit(false, false, false), confirmed) << answer;
    }
}

TEST_F(ErrorCommandTest, QuitQuestionFitsTheGame) {
    CErrorCommand error;
    // The flags select the question: none set asks 40001, the first alone asks 40002, and the
    // first with the third asks 40003. The second flag changes the title from 40036 to 40004.
    error.ReallyQuit(false, false, false);
    error.ReallyQuit(true, false, false);
    error.ReallyQuit(true, false, true);
    error.ReallyQuit(false, true, false); // closing the program
    ASSERT_EQ(manager.Calls.size(), 4u);
    EXPECT_EQ(manager.Calls[0].Text, "id:40001");
    EXPECT_EQ(manager.Calls[1].Text, "id:40002");
    EXPECT_EQ(manager.Calls[2].Text, "id:40003");
    // Quitting the round is titled so; only closing the program asks about the game.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(manager.Calls[i].Title, "id:40036") << i;
    EXPECT_EQ(manager.Calls[3].Title, "id:40004");
    for (const auto& call : manager.Calls) {
        // "id:40001" loses its prefix and is parsed back to 40001, which must have an entry in the
        // string table. Otherwise the right id could still lead to a box without wording.
        EXPECT_TRUE(HasString(std::stoul(call.Text.substr(3)))) << call.Text;
        EXPECT_TRUE(HasString(std::stoul(call.Title.substr(3)))) << call.Title;
    }
}

TEST_F(ErrorCommandTest, NamesAreShownAsTextNeverAsFormats) {
    CErrorCommand error;
    // If the finished message were used as a printf format, %s would read an argument that was not
    // passed and %n would write through one. The name must come out unchanged.
    error.SelectAnotherCourse("Pine %s %n Links");
    // With an empty name, any percent sign left in the text would be a placeholder of the message
    // itself that was not filled in.
    error.SelectAnotherCourse("");
    error.LoadError("C:\\Saves\\100%d.zsg");
    ASSERT_EQ(manager.Calls.size(), 3u);
    EXPECT_NE(manager.Calls[0].Text.find("\"Pine %s %n Links\""), std::string::npos) << manager.Calls[0].Text;
    EXPECT_EQ(manager.Calls[1].Text.find("%"), std::string::npos) << manager.Calls[1].Text;
    EXPECT_NE(manager.Calls[2].Text.find("C:\\Saves\\100%d.zsg"), std::string::npos) << manager.Calls[2].Text;
    for (const auto& call : manager.Calls)
        EXPECT_EQ(call.Text.find('#'), std::string::npos) << "text without a table entry: " << call.Text;
}

TEST(ErrorCommandWithoutManager, FallsBackToTheLanguageLibrarysBoxes) {
    CGolfKernel kernel; // not booted
    std::vector<std::string> shown;
    // The handler stands in for the real boxes, so nothing waits for a click. It answers No, which
    // is why ReallyDo is expected to return false below.
    SetMBHandler([&](const std::string& text, const std::string& title, DWORD style) {
        shown.push_back(title + "|" + text + "|" + std::to_string(style));
        return MessageBoxResult_No;
    });
    CErrorCommand error;
    EXPECT_FALSE(error.ReallyDo(40001, 40004));
    EXPECT_EQ(error.Show("plain", "caption", 1), MessageBoxResult_No);
    // The handler holds a reference to the local vector, so it has to be removed before the test
    // ends. Left installed, it would write to a destroyed object on the next message box.
    SetMBHandler(MessageBoxHandler());
    ASSERT_EQ(shown.size(), 2u);
    // By this point the ids have been turned into strings: 40004 is the title and 40001 the text.
    // The trailing 4 is the yes/no style that ReallyDo asks with.
    EXPECT_EQ(shown[0], "Quit Game|Are you sure you want to quit this game?|4");
    EXPECT_EQ(shown[1], "caption|plain|1");
}
