// The developer console hung under the root as a developer would: Ctrl+J shows it and it takes
// the keys, the lines typed fire script responses, repeat, toggle the golfers' motions, and the
// history scrolls once the panel is full; a second Ctrl+J hides it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandPromptShell.h"
#include "app/ScreenIds.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/ScriptCommand.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "shell/controls/EditTextShell.h"

namespace vxtest {
namespace {

class DeveloperConsoleTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CommandInterpretor::ClearLastLine();
        m_Console = Open(new CommandPromptShell);
    }
    void TearDown() override {
        CommandInterpretor::ClearLastLine();
        ScreenTest::TearDown();
    }

    void CtrlJ() {
        platform::InjectKey(VK_CONTROL, true);
        PressKey('J');
        platform::InjectKey(VK_CONTROL, false);
        RunFrames(2);
    }
    void EnterLine(const std::string& line) {
        TypeText(line);
        PressKey(VK_RETURN);
        RunFrames(2);
    }
    std::string InputText() {
        std::string text;
        m_Console->GetInputLine()->AnimatedText::GetText(text);
        return text;
    }
    std::vector<std::string> History() {
        std::vector<std::string> lines;
        for (AnimatedText* line : m_Console->GetHistory()) {
            std::string text;
            line->GetText(text);
            lines.push_back(text);
        }
        return lines;
    }
    std::vector<std::pair<int, int>> Fired() {
        std::vector<std::pair<int, int>> fired;
        for (const ScriptEvent& event : CGolfKernel::GetKernel()->ScriptManager()->GetEvents())
            if (event.Situation == "ResponseInvoke")
                fired.emplace_back(event.Script, event.Argument);
        return fired;
    }

    CommandPromptShell* m_Console = nullptr;
};

TEST_F(DeveloperConsoleTest, CtrlJShowsItAndItsLinesFireResponsesRepeatAndToggle) {
    CProbeShell* probe = AddProbe();
    EXPECT_FALSE(CommandPromptShell::IsShown());
    TypeText("r3");
    RunFrames(2);
    EXPECT_EQ(InputText(), "> ") << "a hidden console takes no keys";

    CtrlJ();
    ASSERT_TRUE(CommandPromptShell::IsShown());
    EXPECT_EQ(GetFocusShell(), m_Console);
    EXPECT_TRUE(m_Console->GetInputLine()->IsEditing());

    EnterLine("s12");
    EnterLine("r5");
    EnterLine("n");
    EXPECT_EQ(Fired(), (std::vector<std::pair<int, int>>{{12, 5}, {12, 6}}));
    EnterLine("!");
    EnterLine("!");
    EXPECT_EQ(Fired(), (std::vector<std::pair<int, int>>{{12, 5}, {12, 6}, {12, 7}, {12, 8}}));
    EXPECT_EQ(CommandInterpretor::GetLastLine(), "> n");
    EnterLine("m");
    EXPECT_EQ(probe->Count(GM_DEBUGTOGGLE), 1);
    EXPECT_EQ(History(), (std::vector<std::string>{"> s12", "> r5", "> n", "> !", "> !", "> m"}));
    EXPECT_EQ(InputText(), "> ");
    EXPECT_TRUE(m_Console->GetInputLine()->IsEditing());

#ifdef VERDANIX_HAVE_SDL
    TypeText("r12");
    RunFrames(2);
    // Saved under VERDANIX_TEST_SHOTS too when that is set, to be looked at.
    const char* shots = std::getenv("VERDANIX_TEST_SHOTS");
    const std::filesystem::path folder = shots && *shots ? std::filesystem::path(shots) : Scratch;
    EXPECT_TRUE(platform::SaveScreenshot((folder / "developer-console.png").string()));
    PressKey(VK_BACK);
    PressKey(VK_BACK);
    PressKey(VK_BACK);
    RunFrames(1);
#endif

    CtrlJ();
    EXPECT_FALSE(CommandPromptShell::IsShown());
    EXPECT_NE(GetFocusShell(), m_Console);
    EXPECT_FALSE(m_Console->GetInputLine()->IsEditing());
    TypeText("r9");
    RunFrames(2);
    EXPECT_EQ(InputText(), "> ") << "hidden again, it takes no keys";
}

TEST_F(DeveloperConsoleTest, TheHistoryScrollsOnceThePanelIsFull) {
    CtrlJ();
    ASSERT_TRUE(CommandPromptShell::IsShown());
    // The input line starts 40 below the panel's top, each line 11 further; a new line needs
    // 11 more above the panel's bottom.
    const int rows = (CommandPromptShell::PanelSize - CommandPromptShell::InputTop - CommandPromptShell::InputHeight -
                      1) / CommandPromptShell::LineStep;
    ASSERT_EQ(rows, 39);
    for (int i = 0; i < rows + 3; ++i)
        EnterLine("x" + std::to_string(i));
    const std::vector<std::string> history = History();
    ASSERT_EQ(history.size(), static_cast<std::size_t>(rows));
    EXPECT_EQ(history.front(), "> x3");
    EXPECT_EQ(history.back(), "> x" + std::to_string(rows + 2));
    // The input line stopped moving: it stays inside the panel.
    const CRect input(m_Console->GetInputLine()->GetTextInfo()->GetRect());
    EXPECT_LT(input.bottom, CommandPromptShell::PanelTop + CommandPromptShell::PanelSize);
}

} // namespace
} // namespace vxtest
