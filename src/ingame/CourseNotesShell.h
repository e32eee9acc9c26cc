#pragma once
// The caddie book's page: the hole the golfer plays (picture, number, par, handicap, the length
// from each tee), the player's own note for each hole of the course, the overhead map of the
// hole with the lie, distance and height of the point under the cursor, and buttons to save,
// close and fly over the hole.
//
// The notes of a course live in one file in the user data folder ("Course Notes\<name>"): 18
// little-endian int32 lengths, hole 1 first, then the 18 notes one after the other, each its
// text and one NUL (an empty note is a single NUL, so the smallest file is 90 bytes). The file
// is outside input: the reader stays within the bytes present, keeps every whole note and
// leaves the rest empty; a damaged file is set aside (".damaged") when the first save
// replaces it.
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/APosition.h"
#include "interfaces/Camera.h"
#include "interfaces/CameraCommand.h"
#include "shell/TabShell.h"

class AnimatedText;
class CEditTextShell;
class CHighlightBtnShell;
class NotesOverheadViewShell;
class ShowAnimate;

// Commands of the page.
constexpr int NotesCmd_Close = 25170;
constexpr int NotesCmd_Save = 25171;
constexpr int NotesCmd_FlyOver = 25182;
constexpr int NotesCmd_Narration = 25183;
constexpr int NotesCmd_NoteEdited = 25184;
constexpr int NotesState_FlyOverWait = 100;
// The book's left page (in design units from the page's corner): the hole map's scale (it is
// at most 205 square, under the hole's lines) and the corner of the point table below it.
constexpr float NotesMapScale = 0.53f;
constexpr POINT NotesTableAt = {100, 292};

// What reading a notes file came to.
enum NotesReadResult : int {
    NotesRead_Missing = 0, // no file: every note empty
    NotesRead_Good = 1,    // the file as the writer leaves it
    NotesRead_Damaged = 2, // the whole notes found are kept, the rest are empty
};

class CourseNotesShell : public TabShell {
public:
    static constexpr int HoleCount = 18;
    static constexpr std::size_t LengthsSize = HoleCount * 4;
    static constexpr std::size_t SmallestFileSize = LengthsSize + HoleCount;
    // Only this much of a notes file is read.
    static constexpr std::size_t MaxFileSize = 1u << 20;
    // A note holds at most this many characters, so a full book stays far below the bound.
    static constexpr int MaxNoteLength = 4000;

    using Notes = std::vector<std::string>; // HoleCount entries, hole 1 first

    // The page of the book (owner) over the rectangle.
    CourseNotesShell(CDialogScreen* owner, const CRect& rect);
    ~CourseNotesShell() override;
    CourseNotesShell(const CourseNotesShell&) = delete;
    CourseNotesShell& operator=(const CourseNotesShell&) = delete;

    void Enter() override;
    // The page's drawables leave the screen's animator; the map goes as a child.
    int Exit() override;
    void OnChildRemoved(CShell* child) override;
    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    // The game whose golfer's hole the page shows; passed on to the map.
    void SetGame(int game);
    // True when the file was read (damaged or not).
    bool LoadNotes();
    // True when the file was written; on failure the notes stay in memory and modified.
    bool SaveNotes();
    bool IsModified() const { return m_Modified != 0; }
    // The notes file of the course being played; empty when the course has no usable file name.
    std::string GetNotesPath() const;
    void StoreCurrentNote();
    void SelectHole(int hole);
    void ShowPointInfo(const APosition& point);
    void ClearPointInfo();

    int GetCurrentHole() const { return m_CurrentHole; }
    int GetGolferHole() const { return m_GolferHole; }
    const Notes& GetNotes() const { return m_Notes; }
    bool IsDamaged() const { return m_Damaged; }
    CEditTextShell* GetNoteField() const { return m_NoteField; }
    CHighlightBtnShell* GetFlyOverButton() const { return m_Buttons[0]; }
    CHighlightBtnShell* GetSaveButton() const { return m_Buttons[1]; }
    CHighlightBtnShell* GetCloseButton() const { return m_Buttons[2]; }
    ShowAnimate* GetHolePicture() const { return m_HolePicture; }
    NotesOverheadViewShell* GetMap() const { return m_Map; }
    // The texts of the page: course, hole, par, handicap, four tee lines (tee 3 first).
    AnimatedText* GetInfoText(int index) const { return index >= 0 && index < 8 ? m_InfoTexts[index] : nullptr; }
    // The five value cells: distance from the golfer, to the pin, height from the golfer, to
    // the pin, the lie.
    AnimatedText* GetValueCell(int index) const { return index >= 0 && index < 5 ? m_Values[index] : nullptr; }
    AnimatedText* GetGridLabel(int index) const { return index >= 0 && index < 5 ? m_GridLabels[index] : nullptr; }

    // The file format, for the page and its tests.
    static NotesReadResult ParseNotes(std::string_view bytes, Notes& notes);
    static std::string FormatNotes(const Notes& notes);
    // The name of a course's notes file from the course file's path: its last component (split
    // at '\' and '/') with every ".zcr" made ".zcn"; an installed course's "course.crs" takes
    // its folder's name with ".zcn". Empty when no usable name remains.
    static std::string NotesFileName(const std::string& courseFilePath);
    // Reads a notes file (at most MaxFileSize bytes of it).
    static NotesReadResult ReadNotesFile(const std::string& path, Notes& notes);

private:
    void BuildPage();
    void ReleaseDrawables(bool detach);
    void SetInfoText(int index, const std::string& text);
    void StartFlyOver();
    void EndFlyOver();
    // Puts a damaged file aside before the new one takes its place; false when that failed.
    bool SetDamagedFileAside(const std::string& path);

    CDialogScreen* m_Owner;
    ShowAnimate* m_HolePicture = nullptr;
    CPoint m_HolePictureAt;
    AnimatedText* m_InfoTexts[8] = {};
    AnimatedText* m_NoteHeading = nullptr;
    AnimatedText* m_GridLabels[5] = {};
    AnimatedText* m_Values[5] = {};
    CEditTextShell* m_NoteField = nullptr;
    // Fly-over, save, close (the fly-over only with dynamic cameras).
    CHighlightBtnShell* m_Buttons[3] = {};
    int m_CurrentHole = 1;
    int m_GolferHole = 1;
    int m_Game = 0;
    BYTE m_Modified = 0;
    NotesOverheadViewShell* m_Map = nullptr;
    CPoint m_PageOrigin;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    Notes m_Notes;
    CCameraCommand m_Camera;
    bool m_Damaged = false;
    bool m_Built = false;
    bool m_FlyingOver = false;
    // The view saved for the fly-over.
    ObjectType m_AttachType = CameraObject_Absolute;
    ObjectType m_TargetType = CameraObject_Absolute;
    APosition m_AttachPosition;
    APosition m_TargetPosition;
    float m_Pan = 0.0f;
    float m_Pitch = 0.0f;
};
