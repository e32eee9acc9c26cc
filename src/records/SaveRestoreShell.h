#pragma once
// The save screens of a round and what the record book's saved-games and replays tabs share
// with them: the save folder's names, a private preview of a saved file and its four detail
// lines.
//   SaveRestoreShell: the panel over the paused round (title, name field, file list, details).
//   SaveGameShell: saves the running game (".zsg") with Save and Cancel.
//   SaveShotShell (SaveShotShell.h): saves the running round's replay (".rpl").
#include <string>

#include "interfaces/GameSettings.h"
#include "shell/GameScreen.h"

class AnimatedText;
class CEditTextShell;
class CHighlightBtnShell;
class CListBoxShell;
class ShowAnimate;

// Commands of the save screens (also the text ids of their labels).
constexpr int SaveCmd_Select = 29452;
constexpr int SaveCmd_Accept = 29455;
constexpr int SaveCmd_Cancel = 29468;
constexpr int SaveTitle_Game = 29451;
constexpr int SaveTitle_Replay = 29453;

// Name rules of saved games and replays.
namespace savenames {
// The name without blanks (spaces and tabs) at either end.
std::string Trim(const std::string& name);
// A trimmed name that names a file: not empty and not made of dots only ("." and "..").
bool IsUsable(const std::string& trimmed);
// One of the two quick replays' names (texts 26544 and 26545), with or without ".rpl", exactly.
bool IsQuickReplay(const std::string& trimmed);
// The folder, a backslash and the name, with the extension (".zsg", ".rpl") appended unless the
// name already ends with it in any case.
std::string PathFor(const std::string& folder, const std::string& name, const char* extension);
// The file of a listed name: the lists show each file's name without its extension, so the
// extension is always put back ("x.zsg" listed is the file "x.zsg.zsg").
std::string ListedPath(const std::string& folder, const std::string& stem, const char* extension);
// The save folder of the current profile.
std::string SaveFolder();
} // namespace savenames

// A saved game or replay loaded for its details, apart from the running game: the kernel's
// golfers, the running game and the engine's settings stay as they are.
class SavePreview {
public:
    SavePreview();
    SavePreview(const SavePreview&) = delete;
    SavePreview& operator=(const SavePreview&) = delete;

    // Loads "<save folder>\<name><extension>"; the loaded settings when the file reads and has at
    // least one selected golfer, else null (the file name stays for the caller's box).
    CGameSettings* Load(const std::string& name, const char* extension);
    CGameSettings& Settings() { return m_Settings; }
    // The loaded file's name ("" when none).
    std::string FileName() { return m_Settings.SaveFile(nullptr); }
    void ClearFileName() { m_Settings.SaveFile(""); }

private:
    CGameSettings m_Settings;
};

// The four detail lines of a saved game: course, hole, game type, golfers.
struct SaveDetailLines {
    std::string Lines[4];
};
// The lines with the four format texts (each takes one %s). Without settings: the course line
// names text 24103, the others are empty. The hole is the settings' saved hole when it is 0 or
// more, else the hole-selection text.
SaveDetailLines DescribeSave(CGameSettings* settings, const DWORD (&formats)[4]);
// The running round's focus golfer's hole into the settings (-1 without a HUD or golfer); the
// hole it recorded.
int RecordFocusHole(CGameSettings& settings);

class SaveRestoreShell : public CGameScreen {
public:
    // mode 0: a save screen of a round; 1: a record-book tab.
    SaveRestoreShell(CShell* owner, int mode);
    ~SaveRestoreShell() override;

    unsigned Process() override;
    int QueryAtPoint(POINT, int) override { return 0; }
    // Runs the cancel, then whether the preview holds a file name.
    bool OnAccept() override;
    // InSaveShot off; the HUD back (mode 0); cancelled and ended, exit code unchanged.
    bool OnCancel() override;

    virtual void BuildControls(int titleTextId);
    virtual void FillSaveList();
    virtual void ShowSaveDetails(CGameSettings* settings);
    virtual void OnSaveSelected();

    // The file list's line as shown, trimmed.
    std::string ListedName();
    std::string SelectedName();
    CEditTextShell* GetNameField() const { return m_NameField; }
    CListBoxShell* GetFileList() const { return m_FileList; }
    std::string GetDetailLine(int index);
    CGameSettings& GetPreview() { return m_Preview.Settings(); }
    bool AreCommandsEnabled() const { return m_CommandsEnabled; }

protected:
    // The name field's text, trimmed, put back into the field.
    std::string TakeTrimmedName();
    // The list's lines from the folder's files of the extension, the file name's last four
    // characters cut; quick replays left out when asked.
    void AddFilesOf(const char* extension, bool skipQuickReplays);
    AnimatedText* MakeText(DWORD textId, const CRect& rect, int size, unsigned format, DWORD on, DWORD onBack,
                           DWORD off, DWORD offBack);
    CRect PanelRect(int left, int top, int right, int bottom) const;

    int m_Mode;
    SavePreview m_Preview;
    CGameSettings* m_GameSettings; // the engine's, not owned
    bool m_CommandsEnabled = true;
    CPoint m_PanelOrigin;
    int m_TitleTextId = SaveTitle_Game;
    AnimatedText* m_Headers[4] = {}; // owned: title, name label, list header, details header
    AnimatedText* m_Details[4] = {}; // owned
    ShowAnimate* m_Frames[4] = {};   // owned
    CEditTextShell* m_NameField = nullptr; // a child
    CListBoxShell* m_FileList = nullptr;   // a child
    bool m_Ended = false;
};

class SaveGameShell : public SaveRestoreShell {
public:
    explicit SaveGameShell(CShell* owner);

    void Enter() override;
    bool OnAccept() override;
    void OnSaveSelected() override;
    // Writes the running game to the path; false (the engine's save-file name cleared, the player
    // told) on failure.
    virtual bool SaveAs(const char* path);

    CHighlightBtnShell* GetSaveButton() const { return m_SaveButton; }
    CHighlightBtnShell* GetCancelButton() const { return m_CancelButton; }

protected:
    void AddSaveButtons();
    // Asks before overwriting, writes, closes on success; false when the screen stays.
    bool SaveUnder(const std::string& path);

    CHighlightBtnShell* m_SaveButton = nullptr;   // a child
    CHighlightBtnShell* m_CancelButton = nullptr; // a child
};
