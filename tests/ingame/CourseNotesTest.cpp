// The course notes file and the caddie book that edits it: the layout the writer leaves, the
// reader over damaged files (a table, then every truncation and thousands of random byte
// changes under the sanitizers), the notes file's name from the course file's path, and the
// book's save: written whole, a damaged file set aside once with a box, a failed save keeping
// the notes modified and the book open after its question.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "ingame/CaddieBookShell.h"
#include "ingame/CourseNotesShell.h"
#include "ingame/NotesOverheadViewShell.h"
#include "interfaces/Animate.h"
#include "interfaces/Animator.h"
#include "interfaces/GUIDUtils.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolferKinds.h"
#include "interfaces/Language.h"
#include "interfaces/MessageManager.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RenderSettings.h"
#include "platform/Files.h"
#include "shell/controls/EditTextShell.h"

namespace hudtest {
namespace {

using Notes = CourseNotesShell::Notes;

// Writes the lowest byte first, whatever the machine's own order: 12 becomes 0C 00 00 00. The
// value is made unsigned before the shift so that negative lengths work too: -5 becomes FB FF FF
// FF.
std::string LengthBytes(std::int32_t value) {
    std::string out;
    for (int b = 0; b < 4; ++b)
        out.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * b)) & 0xFF));
    return out;
}

// The inverse of LengthBytes: it starts at the highest byte and shifts down to the lowest. The
// cast to unsigned char keeps bytes from 0x80 up from spreading their sign into the value. The
// caller must make sure that four bytes exist at the offset.
std::int32_t LengthAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int b = 3; b >= 0; --b)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(b)]);
    return static_cast<std::int32_t>(value);
}

// A file of the given lengths followed by the given body bytes.
std::string NotesBytes(const std::vector<std::int32_t>& lengths, const std::string& body) {
    // Lengths and body are not checked against each other, which is what lets the tables below
    // build damaged files.
    std::string out;
    for (std::int32_t length : lengths)
        out += LengthBytes(length);
    return out + body;
}

// Holes 1, 3, 9 and 18 have notes of 22, 10, 17 and 9 characters. Formatted, that makes 72 bytes
// of lengths, 18 NULs and 58 characters, 148 bytes in all. The note on the last hole makes a cut
// at the very end matter.
Notes SampleNotes() {
    Notes notes(CourseNotesShell::HoleCount);
    notes[0] = "Aim left of the bunker";
    notes[2] = "Short iron";
    notes[8] = "Wind off the lake";
    notes[17] = "Two putts";
    return notes;
}

TEST(CourseNotesFile, TheWriterGivesEachNoteItsLengthWithTheNulAndEmptyNotesOneByte) {
    const std::string empty = CourseNotesShell::FormatNotes(Notes(CourseNotesShell::HoleCount));
    // Eighteen lengths of 4 bytes make 72, and eighteen empty notes of one NUL each bring the file
    // to 90.
    ASSERT_EQ(empty.size(), 90u);
    for (int hole = 0; hole < 18; ++hole)
        EXPECT_EQ(LengthAt(empty, static_cast<std::size_t>(hole) * 4), 1);
    EXPECT_EQ(empty.substr(72), std::string(18, '\0'));

    Notes notes(CourseNotesShell::HoleCount);
    notes[0] = "ab";
    notes[2] = "Eleven char";
    const std::string bytes = CourseNotesShell::FormatNotes(notes);
    // Hole 3 has its length at offset 2 * 4 = 8, and the 11 characters count as 12 with the NUL.
    EXPECT_EQ(LengthAt(bytes, 8), 12);
    // The notes begin at 72; "ab" with its NUL takes 3 bytes and the empty note of hole 2 takes 1,
    // so hole 3 starts at 76.
    EXPECT_EQ(bytes.substr(72 + 3 + 1, 12), std::string("Eleven char") + '\0');

    // The vector starts without elements, so the reader has to give it all 18 holes itself.
    Notes back;
    EXPECT_EQ(CourseNotesShell::ParseNotes(CourseNotesShell::FormatNotes(SampleNotes()), back), NotesRead_Good);
    EXPECT_EQ(back, SampleNotes());
}

// A note's place is the sum of the lengths before it, so a bad length also costs the notes after
// it: with INT32_MIN on hole 1, "cd" on hole 2 is lost too.
TEST(CourseNotesFile, ADamagedFileKeepsItsWholeNotesAndLeavesTheRestEmpty) {
    std::vector<std::int32_t> ones(18, 1);
    const std::string nuls(18, '\0');
    // Takes the lengths by value and returns the changed copy, so the base list stays good for the
    // next case and calls can be nested.
    auto with = [](std::vector<std::int32_t> lengths, int hole, std::int32_t length) {
        lengths[static_cast<std::size_t>(hole)] = length;
        return lengths;
    };
    // "ab" on hole 1, "cd" on hole 2, then empty notes.
    std::vector<std::int32_t> two = ones;
    // Two characters and their NUL make a length of 3. The body is then 3 + 3 + 16 = 22 bytes, as
    // the lengths say.
    two[0] = 3;
    two[1] = 3;
    const std::string twoBody = std::string("ab") + '\0' + "cd" + '\0' + std::string(16, '\0');
    // In the adding case each length of 10 fits by itself, but 3 + 3 + 10 + 10 = 26 is more than
    // the 22 bytes of the body, so the running sum has to be checked. The file of 71 bytes is one
    // short of a full set of lengths. A missing NUL keeps all three characters, "abX", while a NUL
    // inside a note ends its text there.
    const struct {
        const char* name;
        std::string bytes;
        NotesReadResult result;
        std::string hole1, hole2;
    } cases[] = {
        {"a good file", NotesBytes(two, twoBody), NotesRead_Good, "ab", "cd"},
        {"a length of 0", NotesBytes(with(two, 1, 0), twoBody), NotesRead_Damaged, "ab", ""},
        {"a negative length", NotesBytes(with(two, 1, -5), twoBody), NotesRead_Damaged, "ab", ""},
        {"the largest negative length", NotesBytes(with(two, 0, INT32_MIN), twoBody), NotesRead_Damaged, "", ""},
        {"a length past the end", NotesBytes(with(two, 1, 4000), twoBody), NotesRead_Damaged, "ab", ""},
        {"lengths adding past the end", NotesBytes(with(with(two, 2, 10), 3, 10), twoBody), NotesRead_Damaged, "ab", "cd"},
        {"a note without its NUL", NotesBytes(two, std::string("abX") + "cd" + '\0' + std::string(16, '\0')),
         NotesRead_Damaged, "abX", "cd"},
        {"a NUL inside a note", NotesBytes(two, std::string("a") + '\0' + "b" + "cd" + '\0' + std::string(16, '\0')),
         NotesRead_Damaged, "a", "cd"},
        {"bytes after the last note", NotesBytes(two, twoBody + "junk"), NotesRead_Damaged, "ab", "cd"},
        {"a file of 71 bytes", NotesBytes(ones, nuls).substr(0, 71), NotesRead_Damaged, "", ""},
        {"an empty file", std::string(), NotesRead_Damaged, "", ""},
        {"only the lengths", NotesBytes(ones, ""), NotesRead_Damaged, "", ""},
    };
    for (const auto& c : cases) {
        Notes notes;
        EXPECT_EQ(CourseNotesShell::ParseNotes(c.bytes, notes), c.result) << c.name;
        // Damaged or not, the result has 18 entries. The check is fatal because the lines below
        // index into them.
        ASSERT_EQ(notes.size(), 18u) << c.name;
        EXPECT_EQ(notes[0], c.hole1) << c.name;
        EXPECT_EQ(notes[1], c.hole2) << c.name;
        for (std::size_t hole = 2; hole < notes.size(); ++hole)
            EXPECT_EQ(notes[hole], "") << c.name << " hole " << hole + 1;
    }
}

// The first loop cuts the 148 bytes at each size from 0 to 147, and all of these must read as
// damaged. The second changes bytes of the full file, where the content may be anything but the
// limits on each note must hold.
TEST(CourseNotesFile, EveryTruncationAndRandomByteChangesStayWithinTheBytesAndKeepWholeNotes) {
    const Notes good = SampleNotes();
    const std::string bytes = CourseNotesShell::FormatNotes(good);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        // A copy of exactly this size, so the sanitizers see any read past it.
        const std::vector<char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        Notes notes;
        EXPECT_EQ(CourseNotesShell::ParseNotes(std::string_view(cut.data(), cut.size()), notes), NotesRead_Damaged) << size;
        ASSERT_EQ(notes.size(), 18u);
        // Searching backwards from position 0 matches only at the start, so this asks that each
        // note is empty or a beginning of the original. Text from another hole or from outside the
        // buffer would fail.
        for (std::size_t hole = 0; hole < 18; ++hole)
            EXPECT_TRUE(notes[hole].empty() || good[hole].rfind(notes[hole], 0) == 0) << size << " hole " << hole + 1;
    }
    // The seed is fixed and the standard defines this generator's sequence, so a failing round can
    // be repeated.
    std::mt19937 random(20261215u);
    for (int round = 0; round < 3000; ++round) {
        std::vector<char> changed(bytes.begin(), bytes.end());
        // One to four bytes change. Two changes may hit the same byte, and a new byte may equal
        // the old one, so a file can still be good.
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i)
            changed[random() % changed.size()] = static_cast<char>(random() & 0xFF);
        Notes notes;
        const NotesReadResult result = CourseNotesShell::ParseNotes(std::string_view(changed.data(), changed.size()), notes);
        // A changed letter leaves a good file and a changed length mostly does not, so either
        // result is accepted here; the size and content limits are the real check.
        EXPECT_TRUE(result == NotesRead_Good || result == NotesRead_Damaged);
        ASSERT_EQ(notes.size(), 18u);
        for (const std::string& note : notes) {
            EXPECT_LE(note.size(), static_cast<std::size_t>(CourseNotesShell::MaxNoteLength));
            EXPECT_EQ(note.find('\0'), std::string::npos);
        }
    }
}

// Both kinds of slash separate folders. The ending .zcr is replaced only in lower case but
// wherever it occurs, so "Lake.zcr.zcr" gives "Lake.zcn.zcn" and "Lake.ZCR" stays. A file called
// course.crs, in any case, takes its folder's name instead. A path that yields no usable name
// gives an empty string.
TEST(CourseNotesFile, TheNameIsTheCourseFilesLastComponentWithItsOwnEnding) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Courses\\Lake.zcr", "Lake.zcn"},
        {"/opt/courses/Lake.zcr", "Lake.zcn"},
        {"C:\\mixed/slashes\\Lake.zcr", "Lake.zcn"},
        {"Lake.zcr.zcr", "Lake.zcn.zcn"},
        {"Lake.ZCR", "Lake.ZCR"},
        {"Courses\\LarkspurCove\\course.crs", "LarkspurCove.zcn"},
        {"/x/Courses/MorvabyHills/Course.CRS", "MorvabyHills.zcn"},
        {"course.crs", ""},
        {"C:\\Courses\\", ""},
        {"", ""},
        {"..\\..", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CourseNotesShell::NotesFileName(c.path), c.name) << c.path;
}

TEST(CourseNotesFile, AFileOverTheBoundIsReadOnlyUpToItAndAMissingFileIsNoDamage) {
    const std::string folder = platform::ToWindowsPath(platform::UserDataFolder());
    const std::string path = folder + "\\big.zcn";
    // The reader takes the Windows form of the path, while the stream needs the native one.
    std::string native;
    ASSERT_TRUE(platform::ToNativePath(path.c_str(), native));
    {
        // The inner block closes the stream, so everything is on disk before the reader opens the
        // file.
        std::ofstream out(native, std::ios::binary);
        // The filler alone is as long as the bound, so the file exceeds it whatever the bound is.
        // The notes come first and stay within the part that is read.
        out << CourseNotesShell::FormatNotes(SampleNotes()) << std::string(CourseNotesShell::MaxFileSize, 'x');
    }
    Notes notes;
    EXPECT_EQ(CourseNotesShell::ReadNotesFile(path, notes), NotesRead_Damaged);
    EXPECT_EQ(notes, SampleNotes());
    DeleteFile(path.c_str());
    // The vector still holds the sample notes here, so a missing file must replace them with 18
    // empty ones rather than leave them.
    EXPECT_EQ(CourseNotesShell::ReadNotesFile(path, notes), NotesRead_Missing);
    EXPECT_EQ(notes, Notes(18));
}

// The book over a started game on our course.
class CaddieBookTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Message boxes are recorded instead of shown, and answer acts as the button pressed. The
        // handler captures this fixture, so TearDown must replace it before the fixture goes.
        SetMBHandler([this](const std::string& text, const std::string&, DWORD) {
            boxes.push_back(text);
            return answer;
        });
        settings = CSystemCommand().GetGameSettings();
        GUID course{};
        ASSERT_EQ(CGUIDUtils::GUIDFromString("{439FAB7F-8287-46C7-BFFA-8760E32E6666}", &course), S_OK);
        settings->CourseGuid(course);
        settings->TypeOfPlay(TypeOfPlay_1);
        settings->FirstHoleNumber(1);
        settings->LastHoleNumber(9);
        settings->WatchGroup(-1);
        // The golfer has to be in the settings before the game is created and started, and the
        // hole is started last.
        auto* ref = new PlayerReference(PlayerType_Human);
        ref->GetPlayer()->SetName("Ann");
        settings->GetSelectedPlayers()->push_back(ref);
        CGameCommand game;
        game.Create(0);
        ASSERT_EQ(game.StartGame(), 1);
        game.StartHole();
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT may leave the folder read-only, so this is undone
        // here whatever happened.
        platform::SetReadOnlyFolder("");
        // A test that removes the book as its last step must also set the pointer to null, or the
        // book would be removed twice.
        if (book)
            root->RemoveChild(book);
        settings->FlushSelectedPlayers();
        settings->ResetToDefaults();
        SetMBHandler(MessageBoxHandler());
        HudFixture::TearDown();
    }
    // Does not remove a book that is already open: a test must do so first, or the pointer to the
    // old one is lost. The notes file is read as the book opens, so reopening is how a test makes
    // it read new bytes.
    CourseNotesShell* Open() {
        book = new CaddieBookShell(root);
        root->AddChild(book);
        return book->GetNotesPage();
    }
    std::string FileBytes(const std::string& path) {
        std::string bytes;
        platform::ReadWholeFile(path, bytes);
        return bytes;
    }
    // The folder may not exist before the first save, so it is created first; if it is already
    // there, the failed call is ignored.
    void PutFile(const std::string& path, const std::string& bytes) {
        CreateDirectory((platform::ToWindowsPath(platform::UserDataFolder()) + "\\Course Notes").c_str(), nullptr);
        ASSERT_TRUE(platform::WriteFileAtomic(path, bytes));
    }
    // The book's state after a frame of the root.
    bool BookEnded() { return book && book->PeekState() == -1; }
    // Looks the text up by its id, so the comparisons do not depend on the language in use.
    static std::string Text(DWORD id) {
        std::string text;
        GetString(id, text);
        return text;
    }

    CGameSettings* settings = nullptr;
    CaddieBookShell* book = nullptr;
    // The texts of the boxes in the order they appeared. A test that counts them after an earlier
    // box clears the list first.
    std::vector<std::string> boxes;
    int answer = 0;
};

// Covers a save from nothing, then the same file cut short, reopened and saved twice.
TEST_F(CaddieBookTest, SavedNotesHaveTheLayoutAndADamagedFileIsSetAsideOnceWithABox) {
    CourseNotesShell* page = Open();
    ASSERT_NE(page, nullptr);
    const std::string path = page->GetNotesPath();
    ASSERT_FALSE(path.empty());
    EXPECT_NE(path.find("\\Course Notes\\"), std::string::npos) << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".zcn") << path;
    // Removes a file left by an earlier run, so that the page's save has to create it.
    DeleteFile(path.c_str());

    page->GetNoteField()->SetText("Eleven char");
    // One field serves all holes, so changing the hole must first take over the text typed for
    // hole 1. SaveNotes must do the same for hole 3, whose text is still in the field.
    page->SelectHole(3);
    page->GetNoteField()->SetText("Short iron");
    ASSERT_TRUE(page->SaveNotes());
    const std::string bytes = FileBytes(path);
    // The 90 bytes of an empty file plus 11 and 10 characters make 111.
    ASSERT_EQ(bytes.size(), 90u + 11 + 10);
    EXPECT_EQ(LengthAt(bytes, 0), 12);
    EXPECT_EQ(LengthAt(bytes, 8), 11);
    EXPECT_TRUE(boxes.empty());

    // A damaged file: its whole notes show, and the first save keeps it aside and says so once.
    std::string damaged = bytes;
    // The five bytes cut off are the NULs of holes 14 to 18, so both written notes are still
    // whole.
    damaged.resize(bytes.size() - 5);
    PutFile(path, damaged);
    root->RemoveChild(book);
    page = Open();
    EXPECT_TRUE(page->IsDamaged());
    EXPECT_EQ(page->GetNotes()[0], "Eleven char");
    ASSERT_TRUE(page->SaveNotes());
    EXPECT_EQ(FileBytes(path + ".damaged"), damaged);
    // Only empty notes were lost, so the new save gives exactly the bytes from before the damage.
    EXPECT_EQ(FileBytes(path), bytes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Text(25192));
    // The damaged file has already been set aside, so a second save shows no further box.
    ASSERT_TRUE(page->SaveNotes());
    EXPECT_EQ(boxes.size(), 1u);
    DeleteFile((path + ".damaged").c_str());
}

TEST_F(CaddieBookTest, ClosingAsksOnlyAfterEditsNoKeepsTheFileAndAFailedSaveKeepsTheBookOpen) {
    CourseNotesShell* page = Open();
    const std::string path = page->GetNotesPath();
    // The path is known only from an open book, so one is opened to get it. The book is then
    // reopened to start from this good, empty file.
    PutFile(path, CourseNotesShell::FormatNotes(Notes(18)));
    root->RemoveChild(book);
    page = Open();

    // Nothing edited: no question.
    book->OnClose();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(BookEnded());
    root->RemoveChild(book);

    // Edited, and No: the file stays as it was.
    page = Open();
    page->GetNoteField()->SetText("changed");
    // The test sends the edit command itself after setting the text; it is what the page is given
    // to mark the notes modified.
    page->RunState(NotesCmd_NoteEdited);
    EXPECT_TRUE(page->IsModified());
    answer = MessageBoxResult_No;
    book->OnClose();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Text(CaddieBookShell::AskSaveText));
    EXPECT_TRUE(BookEnded());
    EXPECT_EQ(FileBytes(path), CourseNotesShell::FormatNotes(Notes(18)));
    root->RemoveChild(book);

    // Edited, Yes, and the folder cannot be written: a box, the notes stay modified, the book open.
    boxes.clear();
    page = Open();
    page->GetNoteField()->SetText("changed");
    page->RunState(NotesCmd_NoteEdited);
    // The folder is locked only after the book has opened, so that it is the save that fails.
    platform::SetReadOnlyFolder(platform::UserDataFolder());
    answer = MessageBoxResult_Yes;
    book->OnClose();
    // The first box is the question and the second reports the failed save.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], Text(CaddieBookShell::SaveFailedText));
    EXPECT_FALSE(BookEnded());
    EXPECT_TRUE(page->IsModified());
    EXPECT_FALSE(page->SaveNotes());
    EXPECT_TRUE(page->IsModified());

    // Writable again: Yes saves and the book closes.
    platform::SetReadOnlyFolder("");
    // The answer is still Yes, so the same question now leads to a save that works. The edit
    // survived the failure and needs no retyping.
    book->OnClose();
    EXPECT_TRUE(BookEnded());
    EXPECT_FALSE(page->IsModified());
    Notes notes;
    EXPECT_EQ(CourseNotesShell::ReadNotesFile(path, notes), NotesRead_Good);
    EXPECT_EQ(notes[0], "changed");
}

TEST_F(CaddieBookTest, TheFlyOverButtonIsThereOnlyWithDynamicCamerasAndThePageShowsTheGolfersHole) {
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    ASSERT_NE(render, nullptr);
    // The render settings are shared, so the old value is kept and put back at the end.
    const bool was = render->DynamicCameras();
    for (bool dynamic : {true, false}) {
        // The page makes its buttons when it is built, so the setting has to change before the
        // book opens.
        render->DynamicCameras(dynamic);
        CourseNotesShell* page = Open();
        EXPECT_EQ(page->GetFlyOverButton() != nullptr, dynamic);
        EXPECT_NE(page->GetSaveButton(), nullptr);
        EXPECT_NE(page->GetCloseButton(), nullptr);
        EXPECT_EQ(page->GetCurrentHole(), 1);
        std::string line;
        page->GetInfoText(1)->GetText(line);
        EXPECT_EQ(line, "Hole 1");
        EXPECT_TRUE(book->AreBookPicturesShown());
        root->RemoveChild(book);
        // Cleared so that TearDown does not remove the last book again.
        book = nullptr;
    }
    render->DynamicCameras(was);
}

TEST_F(CaddieBookTest, TheMapMarksEachGolferByTurnsOfEightPicturesAndKeepsItsSize) {
    // Replaces the single golfer from SetUp with nine, one more than there are marker pictures, so
    // that the ninth shows the wrap.
    settings->FlushSelectedPlayers();
    for (int i = 0; i < 9; ++i) {
        auto* ref = new PlayerReference(i == 0 ? PlayerType_Human : PlayerType_AI);
        ref->GetPlayer()->SetName(i == 0 ? "Ann" : "Cpu");
        settings->GetSelectedPlayers()->push_back(ref);
    }
    CGameCommand game;
    game.Create(0);
    ASSERT_EQ(game.StartGame(), 1);
    game.StartHole();
    auto* map = new NotesOverheadViewShell(nullptr, screen, CPoint(220, 230), 0.8f, 0.8f);
    screen->AddChild(map);
    map->SetGame(0);
    ASSERT_EQ(map->GetMarkerCount(), 9);
    // Asks the picture to describe itself and reads the id from that, so nothing has to be drawn.
    auto pictureOf = [](ShowAnimate* picture) {
        animator::Drawable drawn;
        picture->Describe(drawn);
        return drawn.PictureId;
    };
    // The id is 12995 plus the golfer's index modulo 8: index 7 gives 13002 and index 8 starts
    // again at 12995.
    EXPECT_EQ(pictureOf(map->GetMarkerPicture(0)), 12995u);
    EXPECT_EQ(pictureOf(map->GetMarkerPicture(7)), 13002u);
    EXPECT_EQ(pictureOf(map->GetMarkerPicture(8)), 12995u);
    // Every ball is still on the tee: no golfer's marker shows.
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(map->IsMarkerVisible(i)) << i;
    EXPECT_EQ(map->GetMapSize(), CSize(307, 307));
    // A size of 50 by 60 is asked for, but the map takes only the position and stays 307 wide.
    map->SetPosition(POINT{10, 10}, SIZE{50, 60});
    EXPECT_EQ(map->GetRect()->right - map->GetRect()->left, 307);
    // Without a rendered hole nothing under the cursor answers.
    EXPECT_TRUE(map->ShowMarkers());
    // The result tells whether anything changed: a second show in a row returns false, and the
    // hide after it returns true again.
    EXPECT_FALSE(map->ShowMarkers());
    EXPECT_FALSE(map->HitTest(POINT{300, 300}));
    EXPECT_TRUE(map->HideMarkers());
    screen->RemoveChild(map);
}

} // namespace
} // namespace hudtest
