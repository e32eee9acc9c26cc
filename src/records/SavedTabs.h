#pragma once
// The record book's saved-games and replays tabs: the files of the profile's save folder, the
// details of the chosen one, delete, and restore (saved games) or play (replays) through the
// root's load screen. The replays list pins the two quick replays at its top.
#include <string>

#include "records/SaveRestoreShell.h"
#include "shell/TabShell.h"
#include "records/FittedListBoxShell.h"

class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;

constexpr int SavedTabCmd_Select = 26522;
constexpr int SavedTabCmd_DeleteGame = 26535;
constexpr int SavedTabCmd_DeleteReplay = 26542;
constexpr int SavedTabCmd_Restore = 26536;

// A list box that records how many lines are pinned at its top (the separator index: the last
// pinned line, -1 none).
class CLineListBoxShell : public CFittedListBoxShell {
public:
    CLineListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int separatorPicture,
                      int scrollTrackBitmap, ControlGroupCell* group);
    // "" also drops the separator.
    void SetText(const char* text) override;
    void SetSeparatorIndex(int index) { m_SeparatorIndex = index; }
    int GetSeparatorIndex() const { return m_SeparatorIndex; }

private:
    int m_SeparatorPicture;
    int m_SeparatorIndex = -1;
};

// The common page of both tabs.
class SaveFilesTab : public TabShell {
public:
    // replays: the ".rpl" tab, else the ".zsg" tab.
    SaveFilesTab(CDialogScreen* ownerScreen, const CRect& rect, bool replays);
    ~SaveFilesTab() override;

    unsigned Process() override;
    bool ActivateTab() override;
    bool DeactivateTab() override;

    void FillSaveList();
    // Loads the chosen line's file into the preview and shows its details.
    void OnSaveSelected();
    void ShowSaveDetails(CGameSettings* settings);
    // Asks, deletes the chosen file, lists the folder again.
    void DeleteSelected();
    // Restores (plays) the previewed file through the root's load screen; false when nothing starts.
    bool OnAccept();

    CListBoxShell* GetList() const { return m_List; }
    CHighlightBtnShell* GetDeleteButton() const { return m_DeleteButton; }
    CHighlightBtnShell* GetRestoreButton() const { return m_RestoreButton; }
    std::string GetDetailLine(int index);
    CGameSettings& GetPreview() { return m_Preview.Settings(); }
    bool IsReplaysTab() const { return m_Replays; }

private:
    const char* Extension() const { return m_Replays ? ".rpl" : ".zsg"; }
    void ClearDetails();

    bool m_Replays;
    SavePreview m_Preview;
    std::string m_SelectedName; // the trimmed line the preview was loaded from
    AnimatedText* m_Texts[6] = {};       // owned: list header, details header, four detail lines
    ShowAnimate* m_Decorations[2] = {};  // owned
    CListBoxShell* m_List = nullptr;     // the record book's control
    CHighlightBtnShell* m_DeleteButton = nullptr;
    CHighlightBtnShell* m_RestoreButton = nullptr;
};

class SavedTab : public SaveFilesTab {
public:
    SavedTab(CDialogScreen* ownerScreen, const CRect& rect) : SaveFilesTab(ownerScreen, rect, false) {}
};

class ReplaysTab : public SaveFilesTab {
public:
    ReplaysTab(CDialogScreen* ownerScreen, const CRect& rect) : SaveFilesTab(ownerScreen, rect, true) {}
};
