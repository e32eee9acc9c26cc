// The caddie book as a player meets it in a round: Ctrl+B opens it over the round and the HUD
// hides, a note typed for the hole and saved lands in the course's notes file in its layout,
// closing brings the HUD back, and the book opened again shows the note.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/ScreenIds.h"
#include "ingame/CaddieBookShell.h"
#include "ingame/CourseNotesShell.h"
#include "ingame/DistanceIndicatorShell.h"
#include "ingame/InterfaceControlShell.h"
#include "interfaces/Animate.h"
#include "interfaces/GolferKinds.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "program/ScreenDriver.h"
#include "round/GameLevelShell.h"
#include "round/SessionShell.h"
#include "shell/controls/EditTextShell.h"

namespace vxtest {
namespace {

constexpr const char* BookCourse = "{439FAB7F-8287-46C7-BFFA-8760E32E6666}";

class CaddieBookTest : public ScreenTest {
protected:
    SessionShell* Session() { return Root() ? dynamic_cast<SessionShell*>(Root()->GetSessionShell()) : nullptr; }
    GameLevelShell* Level() { return Session() ? Session()->GetLevelShell() : nullptr; }
    InterfaceControlShell* Hud() { return Level() ? Level()->GetInterfaceControl() : nullptr; }
    CaddieBookShell* Book() { return dynamic_cast<CaddieBookShell*>(GetFocusShell()); }
    // The distance panel's look: faded out while the book hides the HUD.
    float DistanceAlpha() {
        const std::vector<Animate*>& faded = Hud()->GetDistance()->GetFadedDrawables();
        return faded.empty() ? -1.0f : faded.front()->GetAlpha();
    }

    bool OpenBook() {
        platform::InjectKey(VK_CONTROL, true);
        PressKey('B');
        RunFrames(1); // the level reads Ctrl as it takes the key
        platform::InjectKey(VK_CONTROL, false);
        return RunUntil([&] { return Book() && Book()->GetNotesPage(); }, 400) && RunFrames(2);
    }
    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(CaddieBookTest, CtrlBOpensTheBookOverTheRoundAndASavedNoteIsThereWhenItOpensAgain) {
    SetUpLocalRound(TypeOfPlay_1, 1, 1, 0, {{PlayerType_Human, "Ash"}}, BookCourse);
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(RunUntil([&] { return Hud() && Hud()->GetDistance() && Level()->AreCommandsAllowed(); }, 8000));
    ASSERT_FLOAT_EQ(DistanceAlpha(), 1.0f);

    ASSERT_TRUE(OpenBook());
    EXPECT_TRUE(Took(Screen_CaddieBook));
    EXPECT_LT(DistanceAlpha(), 0.1f) << "the HUD hides under the book";
    CourseNotesShell* page = Book()->GetNotesPage();
    EXPECT_EQ(page->GetCurrentHole(), 1);
    const std::string path = page->GetNotesPath();
    ASSERT_FALSE(path.empty());
    if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
        platform::SaveScreenshot((std::filesystem::path(shots) / "caddie-book.png").string());

    // Type into the note, then Save and Close with the mouse.
    const CRect field = *page->GetNoteField()->GetRect();
    Click(field.CenterPoint());
    TypeText("Lay up short");
    ASSERT_TRUE(ClickButton(NotesCmd_Save));
    RunFrames(2);
    EXPECT_FALSE(page->IsModified());
    ASSERT_TRUE(ClickButton(NotesCmd_Close));
    ASSERT_TRUE(RunUntil([&] { return Book() == nullptr; }, 200));
    EXPECT_TRUE(Boxes.empty()) << "saved notes close without a question";
    RunFrames(2);
    EXPECT_FLOAT_EQ(DistanceAlpha(), 1.0f) << "the HUD is back";

    // The file as the writer leaves it: hole 1's note, every other note empty.
    std::string native;
    ASSERT_TRUE(platform::ToNativePath(path.c_str(), native));
    const std::string bytes = Bytes(native);
    ASSERT_EQ(bytes.size(), 90u + 12);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 13);
    EXPECT_EQ(bytes.substr(72, 13), std::string("Lay up short") + '\0');

    ASSERT_TRUE(OpenBook());
    EXPECT_EQ(Book()->GetNotesPage()->GetNotes()[0], "Lay up short");
    std::string shown;
    Book()->GetNotesPage()->GetNoteField()->GetText(shown);
    EXPECT_EQ(shown, "Lay up short");
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return Book() == nullptr; }, 200));
}

} // namespace
} // namespace vxtest
