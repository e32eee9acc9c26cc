/*
 * Runs a book page that keeps one text note per hole of the current course, beside the hole's
 * picture, its lengths from the tees, a map and a small table about a chosen point. Enter builds
 * the page, reads the notes file into m_Notes and selects the golfer's hole. The edit field holds
 * the text of m_CurrentHole only, so StoreCurrentNote must copy it back before the hole changes or
 * the file is written. Process turns the commands and the fly-over's wait state into calls. The
 * page owns its pictures and texts, while the note field and buttons belong to the screen.
 */
#include "ingame/CourseNotesShell.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ingame/CaddieBookShell.h"
#include "ingame/NotesOverheadViewShell.h"
#include "interfaces/AnimFrame.h"
#include "interfaces/AnimatedText.h"
#include "interfaces/Animate.h"
#include "interfaces/Course.h"
#include "interfaces/CourseInfo.h"
#include "interfaces/CourseLayout.h"
#include "interfaces/CourseManager.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/GolfKernel.h"
#include "interfaces/Hole.h"
#include "interfaces/Image.h"
#include "interfaces/Language.h"
#include "interfaces/MessageManager.h"
#include "interfaces/PlayerRecords.h"
#include "interfaces/Position.h"
#include "interfaces/RenderSettings.h"
#include "interfaces/TextInfo.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "shell/DialogScreen.h"
#include "shell/controls/ControlBuilders.h"
#include "shell/controls/EditTextShell.h"
#include "shell/controls/HighlightBtnShell.h"

namespace {

// Sort order of the page's pictures and texts. The note field and the buttons take one more.
constexpr int NotesDepth = 36;
// Dark ink on the book's light pages.
constexpr DWORD NotesInk = 0x1E1E1E;
// Picture of hole 1; the others follow in order, so hole 3 is 12333.
constexpr DWORD NotesHolePicture = 12331;
constexpr DWORD NotesTitleText = 24000;
constexpr DWORD NotesSaveFailedText = 25191;
constexpr DWORD NotesDamagedText = 25192;
// Distances and heights here are in inches, so a length of 400 yards becomes 14400 before it is
// converted for display.
constexpr float NotesYardInches = 36.0f;
constexpr float NotesFarDistance = 36000.0f; // 1000 yards
constexpr float NotesFarHeight = 3600.0f;    // 100 yards
// DrawText's word break, for the note's several lines.
constexpr unsigned NotesWordBreak = 0x10;
const char* const NotesFolder = "Course Notes";
const char* const NotesDamagedSuffix = ".damaged";

// Reads the index-th four-byte length, lowest byte first: the loop starts at the highest byte and
// shifts it up, so 05 01 00 00 gives 261. There is no bounds check; ParseNotes makes sure of the
// size beforehand.
std::uint32_t NotesLength(std::string_view bytes, std::size_t index) {
    std::uint32_t value = 0;
    for (int b = 3; b >= 0; --b)
        value = (value << 8) | static_cast<unsigned char>(bytes[index * 4 + static_cast<std::size_t>(b)]);
    return value;
}

// The inverse of NotesLength: 261 is written as 05 01 00 00 whatever the byte order of the
// machine.
void NotesPutLength(std::string& out, std::uint32_t value) {
    for (int b = 0; b < 4; ++b)
        out.push_back(static_cast<char>((value >> (8 * b)) & 0xFF));
}

// The casts to unsigned char matter, since tolower is undefined for the negative values a plain
// char can hold.
bool NotesEqualsNoCase(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty, as that would match at every
// position.
void NotesReplaceAll(std::string& text, const char* from, const char* to) {
    const std::size_t fromLength = std::strlen(from), toLength = std::strlen(to);
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + toLength))
        text.replace(at, fromLength, to);
}

// A non-null text wins over textId, and an empty string counts as text: this is how the cells that
// are filled later start out blank. AutoDelete is off because ReleaseDrawables deletes the result.
AnimatedText* NotesText(DWORD textId, const char* text, const CRect& rect, int pointSize, unsigned format = 36) {
    TextInfo* info = text ? new TextInfo(text, rect, pointSize, format, NotesInk, 0xFFFFFFFF, false, 0.0f)
                          : new TextInfo(textId, rect, pointSize, format, NotesInk, 0xFFFFFFFF, false, 0.0f);
    auto* drawable = new AnimatedText(info);
    drawable->AutoDelete(false);
    drawable->SetSortOrder(static_cast<SortOrder>(NotesDepth));
    return drawable;
}

// The hole counts from 1. The caller owns the picture and must delete it, as AutoDelete is off.
ShowAnimate* NotesHolePictureOf(int hole, CPoint at, float scaleX, float scaleY) {
    auto* picture = new ShowAnimate(
        new SurfaceFrame(NotesHolePicture + static_cast<DWORD>(hole - 1), at, scaleX, scaleY, GetBmpInstance(), nullptr),
        static_cast<SortOrder>(NotesDepth), 1, 0);
    picture->AutoDelete(false);
    return picture;
}

std::string NotesFormatNumber(DWORD textId, int value) {
    std::string line;
    FormatTextId(line, textId, value);
    return line;
}

} // namespace

CourseNotesShell::CourseNotesShell(CDialogScreen* owner, const CRect& rect)
    : TabShell(owner, rect), m_Owner(owner), m_Notes(HoleCount) {
    if (owner) {
        m_ScaleX = owner->GetScaleX();
        m_ScaleY = owner->GetScaleY();
    }
    // Positions on the page are in design units and scaled here once: at a scale of 0.5 the origin
    // 155, 150 becomes 77, 75.
    m_PageOrigin = CPoint(static_cast<int>(155 * m_ScaleX), static_cast<int>(150 * m_ScaleY));
    // The left page in three places that never meet: the map (at most 205 square) at the
    // left under the hole's lines, the hole's picture to its right, the point table below both.
    const CPoint mapAt(m_PageOrigin.x + static_cast<int>(10 * m_ScaleX), m_PageOrigin.y + static_cast<int>(80 * m_ScaleY));
    m_Map = new NotesOverheadViewShell(this, owner, mapAt, NotesMapScale * m_ScaleX, NotesMapScale * m_ScaleY);
}

CourseNotesShell::~CourseNotesShell() {
    // A map that never joined the page is still ours; the controls belong to the screen.
    if (m_Map && !m_Map->GetParent())
        delete m_Map;
    // After Exit these pointers are null and there is nothing left to delete. Otherwise the
    // drawables go without a call to the owner.
    ReleaseDrawables(false);
}

// Deletes the page's own pictures and texts and nulls the pointers, so a second call does nothing.
// With detach set, each one leaves the screen's animator before it is deleted, so that the
// animator keeps no pointer to a dead object.
void CourseNotesShell::ReleaseDrawables(bool detach) {
    auto drop = [this, detach](auto*& drawable) {
        if (drawable && detach && m_Owner)
            m_Owner->DetachAnimation(drawable);
        delete drawable;
        drawable = nullptr;
    };
    drop(m_HolePicture);
    for (AnimatedText*& text : m_InfoTexts)
        drop(text);
    drop(m_NoteHeading);
    for (AnimatedText*& text : m_GridLabels)
        drop(text);
    for (AnimatedText*& text : m_Values)
        drop(text);
}

int CourseNotesShell::Exit() {
    // The screen's animator still runs: the page's pictures and texts leave it now.
    ReleaseDrawables(true);
    // The field and the buttons are only forgotten here, not deleted. With a null field
    // StoreCurrentNote returns at once and leaves the notes alone.
    m_NoteField = nullptr;
    for (CHighlightBtnShell*& button : m_Buttons)
        button = nullptr;
    return TabShell::Exit();
}

// Forgets the map once it has left the page, so that neither the destructor nor a later call uses
// a stale pointer.
void CourseNotesShell::OnChildRemoved(CShell* child) {
    if (child == m_Map)
        m_Map = nullptr;
    TabShell::OnChildRemoved(child);
}

// ---- The notes file ----

NotesReadResult CourseNotesShell::ParseNotes(std::string_view bytes, Notes& notes) {
    // The file is a table of HoleCount four-byte lengths followed by the notes in hole order, each
    // length counting the note's closing NUL. The vector gets its full size first, so callers can
    // index any hole even when the result is damaged; whatever was read before the damage is kept.
    notes.assign(HoleCount, std::string());
    if (bytes.size() < LengthsSize)
        return NotesRead_Damaged;
    bool damaged = false;
    // The offset never passes the end of the bytes, because a length is accepted only if it fits
    // in what remains. The subtraction in the check below therefore cannot wrap: with 10 bytes
    // left, a length of 10 passes and 11 ends the reading.
    std::size_t offset = LengthsSize;
    for (std::size_t hole = 0; hole < HoleCount; ++hole) {
        const std::uint32_t length = NotesLength(bytes, hole);
        // A length of 0 or "below" (a negative int32) or past the bytes present ends the notes:
        // where the later ones start is unknown.
        if (length == 0 || length > 0x7FFFFFFFu || length > bytes.size() - offset) {
            damaged = true;
            break;
        }
        const std::string_view note = bytes.substr(offset, length);
        // A good note has its first NUL as its last byte. For length 4, "abc" and a NUL gives end
        // 3 and is good; "ab", a NUL and "c" gives end 2, so the note becomes "ab" and the file
        // counts as damaged.
        const std::size_t end = note.find('\0');
        if (end == std::string_view::npos) {
            damaged = true; // the note has no NUL: its bytes are still the note
            notes[hole].assign(note.data(), note.size());
        } else {
            if (end != note.size() - 1)
                damaged = true; // bytes after the NUL are not the writer's
            notes[hole].assign(note.data(), end);
        }
        // The same bound applies to the edit field and to StoreCurrentNote, so a longer note can
        // only come from the file. It is cut, not dropped.
        if (notes[hole].size() > static_cast<std::size_t>(MaxNoteLength)) {
            notes[hole].resize(static_cast<std::size_t>(MaxNoteLength));
            damaged = true;
        }
        offset += length;
    }
    // Bytes behind the last note also count as damage, though the notes themselves were read in
    // full.
    if (offset != bytes.size())
        damaged = true;
    return damaged ? NotesRead_Damaged : NotesRead_Good;
}

// Writes what ParseNotes reads: first the lengths, then the notes with their NULs. Both loops stop
// at a note's first NUL, so lengths and bytes agree. An empty or absent note gets length 1, never
// 0, which the reader takes for damage; "Hi" gets 3.
std::string CourseNotesShell::FormatNotes(const Notes& notes) {
    std::string out;
    for (int hole = 0; hole < HoleCount; ++hole) {
        const std::size_t length = hole < static_cast<int>(notes.size()) ? std::strlen(notes[static_cast<std::size_t>(hole)].c_str()) : 0;
        NotesPutLength(out, static_cast<std::uint32_t>(length + 1));
    }
    for (int hole = 0; hole < HoleCount; ++hole) {
        if (hole < static_cast<int>(notes.size()))
            out.append(notes[static_cast<std::size_t>(hole)].c_str());
        out.push_back('\0');
    }
    return out;
}

// Derives the notes' file name from the last part of the course's path, split at either kind of
// slash. "Courses\Pine\course.crs" gives "Pine.zcn", and "Courses\Bay.zcr" gives "Bay.zcn". An
// empty result means there is no usable name.
std::string CourseNotesShell::NotesFileName(const std::string& courseFilePath) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : courseFilePath) {
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    parts.push_back(part);
    std::string name = parts.back();
    // Our courses are folders that each hold a "course.crs": the folder names the notes.
    if (NotesEqualsNoCase(name, "course.crs")) {
        // A bare "course.crs" has no folder to take a name from.
        if (parts.size() < 2)
            return std::string();
        name = parts[parts.size() - 2] + ".zcn";
    } else {
        NotesReplaceAll(name, ".zcr", ".zcn");
    }
    // Refuses names that would lead out of the notes folder or consist of the extension alone.
    // "\course.crs" arrives here as ".zcn" and "C:\course.crs" as "C:.zcn"; both give an empty
    // name.
    if (name.empty() || name == "." || name == ".." || name == ".zcn" || name.find(':') != std::string::npos)
        return std::string();
    return name;
}

NotesReadResult CourseNotesShell::ReadNotesFile(const std::string& path, Notes& notes) {
    // Cleared before anything can fail, so a missing file leaves HoleCount empty notes rather than
    // those of the last course.
    notes.assign(HoleCount, std::string());
    std::string native;
    if (path.empty() || !platform::ToNativePath(path.c_str(), native))
        return NotesRead_Missing;
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (!file)
        return NotesRead_Missing;
    // Room for one byte more than the bound: if that byte gets filled, the file is too large, and
    // no separate size query is needed.
    std::string bytes(MaxFileSize + 1, '\0');
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    const bool tooLarge = read > MaxFileSize;
    // Only the bytes within the bound are parsed. The notes found there are still handed out, but
    // a file that is too large is reported as damaged whatever ParseNotes says.
    bytes.resize(std::min(read, MaxFileSize));
    const NotesReadResult result = ParseNotes(bytes, notes);
    return tooLarge ? NotesRead_Damaged : result;
}

// Empty when there are no settings, no course or no usable name. ReadNotesFile then reports a
// missing file, and SaveNotes fails.
std::string CourseNotesShell::GetNotesPath() const {
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    CourseInfoC* course = settings ? settings->GetCourseInfo() : nullptr;
    if (!course)
        return std::string();
    const std::string name = NotesFileName(course->GetFileName());
    if (name.empty())
        return std::string();
    char folder[MAX_PATH] = {};
    GetUserDataPath(folder);
    return std::string(folder) + "\\" + NotesFolder + "\\" + name;
}

// True for a damaged file as well, since its readable notes are loaded; m_Damaged tells SaveNotes
// to keep the old file. m_CurrentHole must already be in range here, because it is used as an
// index unchecked.
bool CourseNotesShell::LoadNotes() {
    const NotesReadResult result = ReadNotesFile(GetNotesPath(), m_Notes);
    m_Damaged = result == NotesRead_Damaged;
    if (m_NoteField)
        m_NoteField->SetText(m_Notes[static_cast<std::size_t>(m_CurrentHole - 1)].c_str());
    return result != NotesRead_Missing;
}

// Renames "Pine.zcn" to "Pine.zcn.damaged", replacing an earlier file of that name, and tells the
// player. False means the move failed and the damaged file is still in its place, so the caller
// must not write over it.
bool CourseNotesShell::SetDamagedFileAside(const std::string& path) {
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true; // gone meanwhile: nothing to keep
    const std::string aside = path + NotesDamagedSuffix;
    if (!MoveFileEx(path.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING))
        return false;
    CErrorCommand box;
    box.Show(NotesDamagedText, NotesTitleText, MessageBoxStyle_OK);
    return true;
}

bool CourseNotesShell::SaveNotes() {
    // What was typed last exists only in the field until this call.
    StoreCurrentNote();
    const std::string path = GetNotesPath();
    if (path.empty())
        return false;
    char folder[MAX_PATH] = {};
    GetUserDataPath(folder);
    const std::string notesFolder = std::string(folder) + "\\" + NotesFolder;
    if (GetFileAttributes(notesFolder.c_str()) != FILE_ATTRIBUTE_DIRECTORY && !CreateDirectory(notesFolder.c_str(), nullptr))
        return false;
    // The damaged file is kept beside the new one, under its own name, once.
    if (m_Damaged) {
        if (!SetDamagedFileAside(path))
            return false;
        // Cleared once the old file has moved. If it stayed set, the next save would move the good
        // file over the damaged one that was kept.
        m_Damaged = false;
    }
    if (!platform::WriteFileAtomic(path, FormatNotes(m_Notes)))
        return false;
    // Reached only after the write succeeded; a failed save leaves the notes marked as modified.
    m_Modified = 0;
    return true;
}

// ---- The page ----

void CourseNotesShell::SetGame(int game) {
    m_Game = game;
    if (m_Map)
        m_Map->SetGame(game);
}

void CourseNotesShell::SetInfoText(int index, const std::string& text) {
    if (index >= 0 && index < 8 && m_InfoTexts[index])
        m_InfoTexts[index]->SetText(text.c_str());
}

void CourseNotesShell::BuildPage() {
    if (m_Built)
        return;
    m_Built = true;
    const CPoint o = m_PageOrigin;
    // Both helpers take design units relative to the page and cut off fractions. At a scale of
    // 0.5, 225, 80 becomes 189, 115 on the screen.
    auto at = [this, o](int x, int y) {
        return CPoint(o.x + static_cast<int>(x * m_ScaleX), o.y + static_cast<int>(y * m_ScaleY));
    };
    auto box = [this, o](int left, int top, int right, int bottom) {
        return CRect(o.x + static_cast<int>(left * m_ScaleX), o.y + static_cast<int>(top * m_ScaleY),
                     o.x + static_cast<int>(right * m_ScaleX), o.y + static_cast<int>(bottom * m_ScaleY));
    };
    // Kept in a member because SelectHole creates a new picture at this place for each hole.
    m_HolePictureAt = at(225, 80);
    m_HolePicture = NotesHolePictureOf(1, m_HolePictureAt, m_ScaleX, m_ScaleY);

    // Above the map: the course; the hole, par and handicap on one line; the four tees on two.
    const CRect infoBoxes[8] = {CRect(20, 13, 370, 25),  CRect(20, 30, 100, 42),  CRect(105, 30, 185, 42),
                                CRect(190, 30, 300, 42), CRect(20, 47, 185, 59),  CRect(190, 47, 370, 59),
                                CRect(20, 62, 185, 74),  CRect(190, 62, 370, 74)};
    for (int i = 0; i < 8; ++i)
        m_InfoTexts[i] = NotesText(0, "", box(infoBoxes[i].left, infoBoxes[i].top, infoBoxes[i].right, infoBoxes[i].bottom),
                                   i == 0 ? 12 : 10, 32);
    // The command number of the note field serves as the text id of its heading too.
    m_NoteHeading = NotesText(NotesCmd_NoteEdited, nullptr, box(482, 13, 707, 25), 12);
    // The columns are 54 units apart and the cells 53 wide, so neighbours do not touch.
    const int columns[3] = {NotesTableAt.x + 2, NotesTableAt.x + 56, NotesTableAt.x + 110};
    const int rows[4] = {NotesTableAt.y + 4, NotesTableAt.y + 21, NotesTableAt.y + 39, NotesTableAt.y + 56};
    // The columns' headings: on a screen smaller than the design, as much smaller as their
    // columns, so that they show whole.
    const int headingSize = std::clamp(static_cast<int>(10 * m_ScaleY), 8, 10);
    m_GridLabels[0] = NotesText(25189, nullptr, box(columns[1], rows[0], columns[1] + 53, rows[0] + 17), headingSize);
    m_GridLabels[1] = NotesText(25188, nullptr, box(columns[2], rows[0], columns[2] + 53, rows[0] + 17), headingSize);
    for (int r = 0; r < 3; ++r)
        m_GridLabels[2 + r] =
            NotesText(25185 + static_cast<DWORD>(r), nullptr, box(columns[0] - 20, rows[1 + r], columns[0] + 53, rows[1 + r] + 17), 10);
    // ShowPointInfo relies on this order: 0 and 1 are the distances from the golfer and to the
    // pin, 2 and 3 the height differences below them, and 4 the lie, across both columns.
    m_Values[0] = NotesText(0, "", box(columns[1], rows[1], columns[1] + 53, rows[1] + 17), 10);
    m_Values[1] = NotesText(0, "", box(columns[2], rows[1], columns[2] + 53, rows[1] + 17), 10);
    m_Values[2] = NotesText(0, "", box(columns[1], rows[2], columns[1] + 53, rows[2] + 17), 10);
    m_Values[3] = NotesText(0, "", box(columns[2], rows[2], columns[2] + 53, rows[2] + 17), 10);
    m_Values[4] = NotesText(0, "", box(columns[1], rows[3], columns[1] + 106, rows[3] + 17), 10);

    // The note: several lines, white, as long as the bound allows.
    auto* info = new TextInfo("", box(415, 55, 675, 405), std::max(8, static_cast<int>(10 * m_ScaleY)), NotesWordBreak,
                              NotesInk, 0xFFFFFFFF, false, 0.0f);
    info->SetTextColorOn(NotesInk, 0xFFFFFFFF);
    info->SetTextColorOff(NotesInk, 0xFFFFFFFF);
    info->SetMaxLength(MaxNoteLength);
    m_NoteField = new CEditTextShell(m_Owner, info, NotesCmd_NoteEdited);
    m_NoteField->SetSortOrder(static_cast<SortOrder>(NotesDepth + 1));

    // Buttons on one row: the fly-over only where the cameras can fly.
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    // The buttons get the page's corner in design units, not m_PageOrigin, as the scale factors
    // are passed along with them.
    const int pageX = 155, pageY = 150;
    // Without such cameras m_Buttons[0] stays null, so code that uses it has to check first.
    if (render && render->DynamicCameras())
        m_Buttons[0] = CreateTextButton(m_Owner, 1, GetBmpInstance(), NotesCmd_FlyOver, NotesCmd_FlyOver, pageX + 45,
                                        pageY + 439, m_ScaleX, m_ScaleY);
    m_Buttons[1] = CreateTextButton(m_Owner, 1, GetBmpInstance(), NotesCmd_Save, NotesCmd_Save, pageX + 400, pageY + 439,
                                    m_ScaleX, m_ScaleY);
    m_Buttons[2] = CreateTextButton(m_Owner, 0, GetBmpInstance(), NotesCmd_Close, NotesCmd_Close, pageX + 565,
                                    pageY + 439, m_ScaleX, m_ScaleY);

    // Pictures and texts join the screen's animator, while the field and the buttons are added as
    // controls of the tab.
    if (m_Owner) {
        m_Owner->AddAnimation(m_HolePicture);
        for (AnimatedText* text : m_InfoTexts)
            m_Owner->AddAnimation(text);
        m_Owner->AddAnimation(m_NoteHeading);
        for (AnimatedText* text : m_GridLabels)
            m_Owner->AddAnimation(text);
        for (AnimatedText* text : m_Values)
            m_Owner->AddAnimation(text);
    }
    TabShell::AddControl(m_NoteField);
    for (CHighlightBtnShell* button : m_Buttons)
        if (button) {
            // Over the book's pictures.
            button->Animate::SetSortOrder(static_cast<SortOrder>(NotesDepth + 1));
            TabShell::AddControl(button);
        }
}

void CourseNotesShell::Enter() {
    TabShell::Enter();
    if (m_Map && !m_Map->GetParent())
        AddChild(m_Map);
    // Clamped because the hole minus 1 becomes an index into the notes. m_GolferHole stays at the
    // hole in play while m_CurrentHole follows the player's choice.
    m_CurrentHole = m_GolferHole = std::clamp(CGameCommand(m_Game).GetHoleNumber(), 1, static_cast<int>(HoleCount));
    BuildPage();
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    CourseInfoC* course = settings ? settings->GetCourseInfo() : nullptr;
    const char* courseName = course ? TranslateCourseString(course->GetName()) : nullptr;
    SetInfoText(0, courseName ? courseName : "");
    // Must come after BuildPage and before SelectHole. It puts the current hole's note into the
    // field, and SelectHole begins by storing the field; with the field still empty, the note just
    // read would be lost.
    LoadNotes();
    SelectHole(m_CurrentHole);
    if (m_Map)
        m_Map->HideMarkers();
}

bool CourseNotesShell::ActivateTab() {
    if (!TabShell::ActivateTab())
        return false;
    ShowDrawable(m_HolePicture);
    for (AnimatedText* text : m_InfoTexts)
        ShowDrawable(text);
    ShowDrawable(m_NoteHeading);
    for (AnimatedText* text : m_GridLabels)
        ShowDrawable(text);
    for (AnimatedText* text : m_Values)
        ShowDrawable(text);
    if (m_NoteField)
        ShowControl(m_NoteField);
    for (CHighlightBtnShell* button : m_Buttons)
        if (button)
            ShowControl(button);
    // The markers belong to the hole in play, so they stay hidden while another hole's notes are
    // open.
    if (m_Map && m_CurrentHole == m_GolferHole)
        m_Map->ShowMarkers();
    return true;
}

bool CourseNotesShell::DeactivateTab() {
    if (!TabShell::DeactivateTab())
        return false;
    HideDrawable(m_HolePicture);
    for (AnimatedText* text : m_InfoTexts)
        HideDrawable(text);
    HideDrawable(m_NoteHeading);
    for (AnimatedText* text : m_GridLabels)
        HideDrawable(text);
    for (AnimatedText* text : m_Values)
        HideDrawable(text);
    if (m_NoteField)
        HideControl(m_NoteField);
    for (CHighlightBtnShell* button : m_Buttons)
        if (button)
            HideControl(button);
    if (m_Map)
        m_Map->HideMarkers();
    return true;
}

// Copies the field into m_Notes for m_CurrentHole, cut to the length that ParseNotes accepts. It
// does not touch the file.
void CourseNotesShell::StoreCurrentNote() {
    if (!m_NoteField || m_CurrentHole < 1 || m_CurrentHole > HoleCount)
        return;
    std::string text;
    m_NoteField->GetText(text);
    if (text.size() > static_cast<std::size_t>(MaxNoteLength))
        text.resize(static_cast<std::size_t>(MaxNoteLength));
    m_Notes[static_cast<std::size_t>(m_CurrentHole - 1)] = text;
}

void CourseNotesShell::SelectHole(int hole) {
    if (hole < 1 || hole > HoleCount)
        return;
    // Must run before m_CurrentHole changes, or the old hole's text would be stored under the new
    // one.
    StoreCurrentNote();
    m_CurrentHole = hole;
    if (m_NoteField)
        m_NoteField->SetText(m_Notes[static_cast<std::size_t>(hole - 1)].c_str());
    if (m_HolePicture) {
        // The hole's own picture takes the place of the last one.
        if (m_Owner)
            m_Owner->DetachAnimation(m_HolePicture);
        delete m_HolePicture;
        m_HolePicture = NotesHolePictureOf(hole, m_HolePictureAt, m_ScaleX, m_ScaleY);
        if (IsActive())
            ShowDrawable(m_HolePicture);
    }
    // Markers and fly-over are offered only on the golfer's hole; StartFlyOver checks the same
    // condition again.
    if (hole == m_GolferHole) {
        if (m_Map && IsActive())
            m_Map->ShowMarkers();
        if (m_Buttons[0])
            m_Buttons[0]->EnableInState(ButtonState_Up);
    } else {
        if (m_Map)
            m_Map->HideMarkers();
        if (m_Buttons[0])
            m_Buttons[0]->DisableInState(ButtonState_Up);
    }
    CGameCommand game(m_Game);
    CHole* info = game.GetHole(hole);
    SetInfoText(1, NotesFormatNumber(25174, hole));
    SetInfoText(2, NotesFormatNumber(25175, info ? static_cast<int>(info->Par()) : 0));
    SetInfoText(3, NotesFormatNumber(25176, info ? static_cast<int>(info->Handicaps()) : 0));
    // The tees' lengths as the scorecard gives them: the course's own length of the hole from
    // each tee, rounded, rather than today's tee-to-pin measure.
    CSystemCommand system;
    CGolfKernel* kernel = system.Kernel();
    CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
    CCourse* course = courses ? courses->GetCourse(-1) : nullptr;
    const CCourseHole* layout = course ? course->GetHoleLayout(hole) : nullptr;
    const DWORD teeTexts[4] = {25181, 25180, 25179, 25177};
    for (int tee = 3, line = 4; tee >= 0; --tee, ++line) {
        const unsigned yards = layout ? static_cast<unsigned>(layout->TotalYards(tee))
                               : info ? info->TotalYards(static_cast<TeeType>(tee))
                                      : 0u;
        const float inches = static_cast<float>(yards) * NotesYardInches;
        // Adding 0.5 before the cast rounds to the nearest whole unit instead of cutting off.
        const int length = static_cast<int>(StandardizeDistance(inches, InMetric()) + 0.5f);
        SetInfoText(line, NotesFormatNumber(teeTexts[tee], length));
    }
}

void CourseNotesShell::ShowPointInfo(const APosition& point) {
    // Works on a copy, since the attributes and the elevation are changed below. An invalid point
    // leaves the table as it was.
    Position spot(point);
    if (!spot.IsValid())
        return;
    // The attributes are reset and the hazard check runs before the lie's text is read.
    spot.SetAttributes(0);
    CGameCommand game(m_Game);
    CHole* hole = game.GetHole(0);
    if (hole)
        hole->CheckHazard(&spot);
    if (m_Values[4])
        m_Values[4]->SetText(spot.GetLieText().c_str());
    const float height = spot.SetElevation();
    // Fills one column. If either value reaches its limit, both cells show dashes: 5400 inches
    // away but 3600 higher gives dashes twice, as the height must be below 3600.
    auto fill = [this](int distanceCell, int heightCell, float d, float h) {
        std::string distance = "---", rise = "---";
        if (d < NotesFarDistance && std::fabs(h) < NotesFarHeight) {
            PrintShortDistance(distance, d, false);
            PrintShortDistance(rise, h, true);
        }
        if (m_Values[distanceCell])
            m_Values[distanceCell]->SetText(distance.c_str());
        if (m_Values[heightCell])
            m_Values[heightCell]->SetText(rise.c_str());
    };
    CPlayer* golfer = game.GetPlayer();
    const Position* from = golfer ? golfer->GetPosition() : nullptr;
    if (from) {
        const APosition at = from->GetLocation();
        // The height is the point's minus the golfer's, so a positive value means the point lies
        // higher than the golfer.
        fill(0, 2, at.DistanceFrom(spot.GetLocation()), height - at.y);
    }
    const APosition* pin = hole ? hole->PinPosition() : nullptr;
    // Here the point is the start: a positive value means the pin lies higher than the point. Both
    // columns thus read in the direction of play.
    if (pin)
        fill(1, 3, pin->DistanceFrom(spot.GetLocation()), pin->y - height);
}

void CourseNotesShell::ClearPointInfo() {
    for (AnimatedText* cell : m_Values)
        if (cell)
            cell->SetText("");
}

// Refuses while a flight is under way, on a hole other than the golfer's, or without the fly-over
// button. It hides the page and the book, saves the camera's placing and starts the flight; the
// wait state leads to EndFlyOver.
void CourseNotesShell::StartFlyOver() {
    if (m_FlyingOver || m_CurrentHole != m_GolferHole || !m_Buttons[0])
        return;
    m_FlyingOver = true;
    DeactivateTab();
    if (auto* book = dynamic_cast<CaddieBookShell*>(m_Owner))
        book->ShowBookPictures(false);
    AddState(NotesState_FlyOverWait);
    // The camera's data must be read before FlyOverHole moves it, because EndFlyOver restores the
    // view from these members. The two orbit angles are fetched but not kept.
    m_Camera.Select(0);
    float orbitPitch = 0.0f, orbitYaw = 0.0f;
    m_Camera.GetLastCameraData(m_AttachType, m_TargetType, m_AttachPosition, m_TargetPosition, m_Pan, m_Pitch,
                               orbitPitch, orbitYaw);
    m_Camera.FlyOverHole(2.0f);
}

void CourseNotesShell::EndFlyOver() {
    // While the camera is still moving, the wait state is queued again, so Process comes back here
    // until the flight ends.
    if (m_Camera.IsTransition()) {
        AddState(NotesState_FlyOverWait);
        return;
    }
    // The saved view is set with times of 0, so the camera is back at once rather than travelling,
    // before the book and the page are shown again.
    m_Camera.Attach(m_AttachType, 0.0f, m_AttachPosition, CameraPath_Straight, CameraStart_Now, 0);
    m_Camera.Target(m_TargetType, 0.0f, m_TargetPosition, CameraPath_Straight, CameraStart_Now);
    m_Camera.Pan(m_Pan, 0.0f, CameraStart_Now);
    m_Camera.Pitch(m_Pitch, 0.0f, CameraStart_Now);
    if (auto* book = dynamic_cast<CaddieBookShell*>(m_Owner))
        book->ShowBookPictures(true);
    ActivateTab();
    m_FlyingOver = false;
}

// Handles one state per call and then lets the base class do its part.
unsigned CourseNotesShell::Process() {
    switch (GetState()) {
    case NotesCmd_Close:
        if (auto* book = dynamic_cast<CaddieBookShell*>(m_Owner))
            book->OnClose();
        break;
    case NotesCmd_Save: SaveNotes(); break;
    case NotesCmd_FlyOver: StartFlyOver(); break;
    // Only marks the notes as changed; the text stays in the field until the hole changes or the
    // notes are saved.
    case NotesCmd_NoteEdited: m_Modified = 1; break;
    case NotesState_FlyOverWait: EndFlyOver(); break;
    default: break;
    }
    return CGolfShell::Process();
}
