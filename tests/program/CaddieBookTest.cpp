// The caddie book as a player meets it in a round: Ctrl+B opens it over the round and the HUD
// hides, a note typed for the hole and saved lands in the course's notes file in its layout,
// closing brings the HUD back, and after quitting the round the book of a new round on the same
// course shows the note on its hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ScreenIds.h"
#include "ingame/CaddieBookShell.h"
#include "ingame/CourseNotesShell.h"
#include "ingame/DistanceIndicatorShell.h"
#include "ingame/InterfaceControlShell.h"
#include "ingame/NotesOverheadViewShell.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Animator.h"
#include "interfaces/Course.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseManager.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Language.h"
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
    // A notes file: the first lengths given, the rest 1, little-endian, then the body.
    static std::string NotesFile(std::initializer_list<std::uint32_t> first, const std::string& body) {
        std::string out;
        std::vector<std::uint32_t> lengths(first);
        lengths.resize(18, 1);
        for (std::uint32_t length : lengths)
            for (int b = 0; b < 4; ++b)
                out.push_back(static_cast<char>((length >> (8 * b)) & 0xFF));
        return out + body;
    }
};

TEST_F(CaddieBookTest, ANoteSavedInTheBookIsBackOnItsHoleInTheNextRoundOnTheCourse) {
    // The round starts on hole 3, so the note lands in the third slot of the file.
    SetUpLocalRound(TypeOfPlay_1, 3, 3, 0, {{PlayerType_Human, "Ash"}}, BookCourse);
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(RunUntil([&] { return Hud() && Hud()->GetDistance() && Level()->AreCommandsAllowed(); }, 8000));
    ASSERT_FLOAT_EQ(DistanceAlpha(), 1.0f);

    ASSERT_TRUE(OpenBook());
    EXPECT_TRUE(Took(Screen_CaddieBook));
    EXPECT_LT(DistanceAlpha(), 0.1f) << "the HUD hides under the book";
    CourseNotesShell* page = Book()->GetNotesPage();
    // The golfer's turn starts under the book: the HUD stays hidden all the same.
    RunFrames(60);
    EXPECT_LT(DistanceAlpha(), 0.1f) << "the HUD stays hidden while the book is open";
    EXPECT_EQ(page->GetCurrentHole(), 3);
    {
        // The map shows the engine's drawing of the hole, not its placeholder picture.
        animator::Drawable drawn;
        ASSERT_NE(page->GetMap(), nullptr);
        page->GetMap()->GetMapPicture()->Describe(drawn);
        EXPECT_NE(drawn.Texture, nullptr);
    }
    {
        // The tees' lengths read as on the scorecard: the course's length of the hole from each
        // tee (lines 4 to 7: tees 3 down to 0), not the measure to the day's pin.
        CSystemCommand system;
        CCourse* course = system.Kernel()->CourseManager()->GetCourse(-1);
        ASSERT_NE(course, nullptr);
        const CCourseHole* hole = course->GetHoleLayout(3);
        ASSERT_NE(hole, nullptr);
        for (int tee = 3, line = 4; tee >= 0; --tee, ++line) {
            const int card = static_cast<int>(
                StandardizeDistance(static_cast<float>(hole->TotalYards(tee)) * 36.0f, InMetric()) + 0.5f);
            std::string text;
            page->GetInfoText(line)->GetText(text);
            EXPECT_NE(text.find(": " + std::to_string(card)), std::string::npos) << text << " against " << card;
        }
    }
    {
        // The map keeps to its own square: the point table's labels and values lie outside it.
        const CRect map = *page->GetMap()->GetRect();
        std::vector<AnimatedText*> table;
        for (int i = 0; i < 5; ++i) {
            table.push_back(page->GetValueCell(i));
            table.push_back(page->GetGridLabel(i));
        }
        for (AnimatedText* cell : table) {
            ASSERT_NE(cell, nullptr);
            CRect meet;
            EXPECT_FALSE(meet.IntersectRect(&map, &cell->GetTextInfo()->GetRect()))
                << "the map covers a cell of the point table at " << cell->GetTextInfo()->GetRect().top;
        }
    }
    const std::string path = page->GetNotesPath();
    ASSERT_FALSE(path.empty());
    std::string native;
    ASSERT_TRUE(platform::ToNativePath(path.c_str(), native));

    // Saved before anything is typed: every note empty, 18 lengths of 1 and 18 NULs.
    ASSERT_TRUE(ClickButton(NotesCmd_Save));
    RunFrames(2);
    EXPECT_EQ(Bytes(native), NotesFile({1, 1, 1}, std::string(18, '\0')));

    // Type an 11-character note, then Save and Close with the mouse.
    const CRect field = *page->GetNoteField()->GetRect();
    Click(field.CenterPoint());
    TypeText("Lay up left");
    RunFrames(2);
    if (const char* shots = std::getenv("VERDANIX_TEST_SHOTS"); shots && *shots)
        platform::SaveScreenshot((std::filesystem::path(shots) / "caddie-book.png").string());
    ASSERT_TRUE(ClickButton(NotesCmd_Save));
    RunFrames(2);
    EXPECT_FALSE(page->IsModified());
    ASSERT_TRUE(ClickButton(NotesCmd_Close));
    ASSERT_TRUE(RunUntil([&] { return Book() == nullptr; }, 200));
    EXPECT_TRUE(Boxes.empty()) << "saved notes close without a question";
    RunFrames(2);
    EXPECT_FLOAT_EQ(DistanceAlpha(), 1.0f) << "the HUD is back";
    // Length 12 at offset 8; the text after the two empty notes of holes 1 and 2.
    EXPECT_EQ(Bytes(native), NotesFile({1, 1, 12}, std::string(2, '\0') + "Lay up left" + std::string(16, '\0')));

    // Quit the round from the tool bar's menu page as a player does, and say yes.
    Answer = [](const ShownBox& box) { return box.Title == "Quit Round" ? 6 : 1; };
    platform::InjectKey(VK_MENU, true);
    platform::InjectKey(VK_MENU, false);
    ASSERT_TRUE(RunUntil([&] { return ButtonRect(28285).has_value(); }, 200));
    ASSERT_TRUE(ClickButton(28285));
    ASSERT_TRUE(RunUntil([&] { return ButtonRect(28254).has_value(); }, 200));
    ASSERT_TRUE(ClickButton(28254));
    ASSERT_TRUE(RunUntil([&] { return Took(Screen_MainMenu) && Root()->GetSessionShell() == nullptr; }, 3000));
    EXPECT_TRUE(std::any_of(Boxes.begin(), Boxes.end(), [](const ShownBox& box) { return box.Title == "Quit Round"; }))
        << "the quit asks first";

    // A new round on the same course: the book shows the note on its hole.
    SetUpLocalRound(TypeOfPlay_1, 3, 3, 0, {{PlayerType_Human, "Ash"}}, BookCourse);
    ASSERT_TRUE(StartRoundFromRoot());
    ASSERT_TRUE(RunUntil([&] { return Hud() && Hud()->GetDistance() && Level()->AreCommandsAllowed(); }, 8000));
    ASSERT_TRUE(OpenBook());
    page = Book()->GetNotesPage();
    EXPECT_EQ(page->GetCurrentHole(), 3);
    EXPECT_EQ(page->GetNotes()[2], "Lay up left");
    std::string shown;
    page->GetNoteField()->GetText(shown);
    EXPECT_EQ(shown, "Lay up left");
    const std::size_t boxes = Boxes.size();
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return Book() == nullptr; }, 200));
    EXPECT_EQ(Boxes.size(), boxes) << "an unchanged book closes without a question";
}

} // namespace
} // namespace vxtest
