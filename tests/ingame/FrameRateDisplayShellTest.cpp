// The round's frame-rate overlay: where its seven lines stand, and the R key that cycles them
// through one line, all seven and none, only while "FrameRate" is set in "Bin\KZ.ini".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "ingame/FrameRateDisplayShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/TextInfo.h"
#include "platform/Input.h"
#include "shell/ShellInput.h"

namespace {

namespace fs = std::filesystem;

// Runs the overlay against a real settings file in a scratch install folder. SetFrameRate rewrites
// that file, PressR hands the overlay a key-down, Process runs a frame, and Shown then reads back
// which lines hold text. The environment variable must be set before the kernel is made, and each
// test builds its own overlay after SetUp.
class FrameRateDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Scratch = vxtest::MakeTempDir("framerate");
        fs::create_directories(m_Scratch / "Bin");
        m_Install = std::make_unique<vxtest::ScopedEnv>("VERDANIX_INSTALL_DIR", m_Scratch.string());
        m_Kernel = std::make_unique<CGolfKernel>();
    }
    void TearDown() override {
        // The kernel goes first, so the install folder setting is still in force while it is
        // destroyed.
        m_Kernel.reset();
        m_Install.reset();
    }
    void SetFrameRate(const std::string& value) {
        vxtest::WriteFile(m_Scratch / "Bin" / "KZ.ini", "[KZ]\nFrameRate=" + value + "\n");
    }
    static bool PressR(FrameRateDisplayShell& overlay) {
        KeyboardInput key;
        key.Message = WM_KEYDOWN;
        key.Key = 'R';
        return overlay.OnKey(&key);
    }
    static std::vector<bool> Shown(FrameRateDisplayShell& overlay) {
        std::vector<bool> shown;
        for (int i = 0; i < FrameRateDisplayShell::NumLines; ++i) {
            // A new string for each line, so text left from the line before cannot count for this
            // one.
            std::string text;
            overlay.GetLine(i)->GetText(text);
            shown.push_back(!text.empty());
        }
        return shown;
    }

    fs::path m_Scratch;
    std::unique_ptr<vxtest::ScopedEnv> m_Install;
    std::unique_ptr<CGolfKernel> m_Kernel;
};

TEST_F(FrameRateDisplayTest, LinesStandAtTheRightEdgeOfTheScreen) {
    FrameRateDisplayShell overlay;
    EXPECT_EQ(overlay.GetMode(), 0);
    const CRect first = overlay.GetLine(0)->GetTextInfo()->GetRect();
    const CRect fourth = overlay.GetLine(3)->GetTextInfo()->GetRect();
    EXPECT_EQ(first.left, 824);
    EXPECT_EQ(first.right, 1024);
    // The fourth line starts 250 pixels left of the first: 824 - 574.
    EXPECT_EQ(fourth.left, 574);
    EXPECT_EQ(fourth.top, 210);
    EXPECT_EQ(fourth.bottom, 232);
}

TEST_F(FrameRateDisplayTest, RCyclesShortFullAndOffOnlyWithFrameRateSet) {
    const std::vector<bool> none(7, false), first = {true, false, false, false, false, false, false},
                                           all(7, true);
    struct Case {
        const char* value;
        std::vector<std::vector<bool>> shown; // after each of three presses
    };
    const Case cases[] = {
        {"1", {first, all, none}},
        {"0", {none, none, none}},
        {"x", {none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetFrameRate(c.value);
        // A new overlay for each value starts again at mode 0, so presses from the last case do
        // not count.
        FrameRateDisplayShell overlay;
        for (const std::vector<bool>& expected : c.shown) {
            EXPECT_FALSE(PressR(overlay)) << "the key also reaches the other shells";
            overlay.Process();
            EXPECT_EQ(Shown(overlay), expected);
        }
    }
}

TEST_F(FrameRateDisplayTest, SwitchingFrameRateOffLeavesTheLinesAsTheyAre) {
    SetFrameRate("1");
    FrameRateDisplayShell overlay;
    PressR(overlay);
    // The second press brings mode 2, all seven lines, without a frame in between.
    PressR(overlay);
    overlay.Process();
    SetFrameRate("0");
    // With the setting still at 1 this third press would have emptied the lines; now the mode
    // stays at 2.
    PressR(overlay);
    overlay.Process();
    EXPECT_EQ(overlay.GetMode(), 2);
    EXPECT_EQ(Shown(overlay), std::vector<bool>(7, true));
    std::string text;
    overlay.GetLine(4)->GetText(text);
    // Searching back from position 0 can match only there, so this tests the prefix and leaves the
    // rest of the text free.
    EXPECT_EQ(text.rfind("SIT:  ", 0), 0u);
}

} // namespace
