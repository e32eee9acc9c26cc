// The developer console's command parser: which rule a line takes, the responses it fires on
// the engine's scripts, the repeat of the last line, the toggle offered to the root, and lines
// that are not what the rules expect.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandInterpretor.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/ScriptCommand.h"
#include "shell/GolfShell.h"

namespace {

using Fired = std::pair<int, int>; // script id, response index

// Feeds lines to a CommandInterpretor and checks what it fires, which script and response it holds
// afterwards and which line it remembers. The letters in a line choose its rule: s comes before r,
// r before the others, and m before n. Script and response belong to one interpretor, but the last
// line is shared by them all, so it is cleared around each test.
class CommandInterpretorTest : public testing::Test {
protected:
    void SetUp() override { CommandInterpretor::ClearLastLine(); }
    void TearDown() override { CommandInterpretor::ClearLastLine(); }

    // Drops other kinds of event and keeps the order of firing, so a test can compare the whole
    // list.
    std::vector<Fired> FiredResponses() {
        std::vector<Fired> fired;
        for (const ScriptEvent& event : kernel.ScriptManager()->GetEvents())
            if (event.Situation == "ResponseInvoke")
                fired.emplace_back(event.Script, event.Argument);
        return fired;
    }

    CGolfKernel kernel;
};

TEST_F(CommandInterpretorTest, EachLineTakesTheFirstRuleWhoseLetterItHolds) {
    struct Case {
        const char* Name;
        std::vector<std::string> Lines;
        std::vector<Fired> Responses;
        int Script;
        int Response;
        std::string Last;
    };
    // A new interpretor starts at script 2, response 0. After "r5" has fired (2, 5), "n" raises
    // the response to 6 and fires (2, 6). At INT_MAX "n" stays there and fires it again, since one
    // more would overflow. A "!" line is not remembered itself, so a second one repeats the same
    // line.
    const Case cases[] = {
        {"r fires, n fires the next", {"r5", "n"}, {{2, 5}, {2, 6}}, 2, 6, "n"},
        {"s only selects", {"s12"}, {}, 12, 0, "s12"},
        {"s then r and n", {"> s12", "> r5", "> n"}, {{12, 5}, {12, 6}}, 12, 6, "> n"},
        {"s wins over r", {"r4s3"}, {}, 3, 0, "r4s3"},
        {"r wins over ! m n", {"nm!r7"}, {{2, 7}}, 2, 7, "nm!r7"},
        {"n from the start", {"n"}, {{2, 1}}, 2, 1, "n"},
        {"! first ever does nothing", {"!"}, {}, 2, 0, ""},
        {"! repeats the last real line, twice", {"r5", "!", "> !"}, {{2, 5}, {2, 5}, {2, 5}}, 2, 5, "r5"},
        {"! repeats n", {"r1", "n", "!"}, {{2, 1}, {2, 2}, {2, 3}}, 2, 3, "n"},
        {"unknown letters do nothing", {"> hello"}, {}, 2, 0, "> hello"},
        {"no number reads 0", {"sx", "r"}, {{0, 0}}, 0, 0, "r"},
        {"blanks and a sign", {"s -4", "r +9"}, {{-4, 9}}, -4, 9, "r +9"},
        {"numbers beyond int are held", {"r99999999999999999999", "n"}, {{2, INT_MAX}, {2, INT_MAX}}, 2, INT_MAX, "n"},
        {"below int too", {"s-99999999999999999999"}, {}, INT_MIN, 0, "s-99999999999999999999"},
        {"format text is only text", {"r%d%n%x%p"}, {{2, 0}}, 2, 0, "r%d%n%x%p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CommandInterpretor::ClearLastLine();
        // The kernel serves all the cases, so events of the case before would otherwise be counted
        // again.
        kernel.ScriptManager()->ClearEvents();
        CommandInterpretor console;
        for (const std::string& line : c.Lines)
            console.Execute(line);
        EXPECT_EQ(FiredResponses(), c.Responses);
        EXPECT_EQ(console.GetScriptId(), c.Script);
        EXPECT_EQ(console.GetResponseIndex(), c.Response);
        EXPECT_EQ(CommandInterpretor::GetLastLine(), c.Last);
    }
}

// A shell that counts the messages offered to it.
class ToggleProbe : public CGolfShell {
public:
    bool OnMessage(MessageInput* input) override {
        if (input && input->Code == GM_DEBUGTOGGLE)
            ++Toggles;
        return false;
    }
    int Toggles = 0;
};

TEST_F(CommandInterpretorTest, MOffersTheDebugToggleToTheRootAndRepeatsWithBang) {
    ToggleProbe root;
    SetRootShell(&root);
    CommandInterpretor console;
    console.Execute("> m");
    EXPECT_EQ(root.Toggles, 1);
    console.Execute("!");
    EXPECT_EQ(root.Toggles, 2);
    console.Execute("mn"); // "m" comes before "n"
    EXPECT_EQ(root.Toggles, 3);
    // The "n" in "mn" was not carried out either, or a response would be listed here.
    EXPECT_TRUE(FiredResponses().empty());
    // Also needed because root is a local: the shell pointer must not outlive it.
    SetRootShell(nullptr);
    console.Execute("m"); // without a root nothing is offered and nothing breaks
    EXPECT_EQ(root.Toggles, 3);
}

} // namespace
