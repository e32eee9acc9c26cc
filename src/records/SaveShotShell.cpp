/*
 * Writes the running round as a replay, either from the save panel or through a direct call of
 * SaveAs. Enter builds the shared panel and sets the InSaveShot mark in the engine's settings,
 * which OnAccept and the base OnCancel take off. OnAccept checks the name, asks about an existing
 * file and reports a failed write, because SaveAs stays silent.
 */
#include "records/SaveShotShell.h"

#include <string>

#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/TBFile.h"
#include "shell/SaveFolder.h"
#include "shell/controls/EditTextShell.h"

namespace {
constexpr DWORD Text_EmptyReplayName = 47312;
constexpr DWORD Text_OverwriteReplay = 29462;
constexpr DWORD Title_OverwriteReplay = 25811;
} // namespace

SaveShotShell::SaveShotShell(CShell* owner) : SaveGameShell(owner) {}

void SaveShotShell::Enter() {
    BuildControls(SaveTitle_Replay);
    if (m_GameSettings)
        m_GameSettings->SetInSaveShot(true);
    AddSaveButtons();
}

void SaveShotShell::FillSaveList() { AddFilesOf(".rpl", true); }

void SaveShotShell::OnSaveSelected() {
    const std::string name = SelectedName();
    if (m_NameField)
        m_NameField->SetText(name.c_str());
    ShowSaveDetails(m_Preview.Load(ListedName(), ".rpl"));
}

// A quick replay's name is emptied so that it fails IsUsable and brings up the same box as an
// empty name.
bool SaveShotShell::OnAccept() {
    std::string name = TakeTrimmedName();
    // The quick replays' names are the round's own.
    if (savenames::IsQuickReplay(name))
        name.clear();
    if (m_GameSettings)
        m_GameSettings->SetInSaveShot(false);
    if (!savenames::IsUsable(name)) {
        CErrorCommand().Show(Text_EmptyReplayName, Title_Common, Box_Ok);
        return false;
    }
    const std::string path = savenames::PathFor(savenames::SaveFolder(), name, ".rpl");
    if (TBFile::Exist(path.c_str()) && !CErrorCommand().ReallyDo(Text_OverwriteReplay, Title_OverwriteReplay))
        return false;
    m_CommandsEnabled = false;
    MakeFolderPath(savenames::SaveFolder());
    const bool saved = SaveAs(path.c_str());
    m_CommandsEnabled = true;
    if (!saved) {
        TypedDebugStrings::GetInstance()->Log(0, "SaveShotShell: the replay \"%s\" was not saved\n", path.c_str());
        CErrorCommand().SaveError(path.c_str());
        return false;
    }
    SaveRestoreShell::OnCancel();
    return true;
}

bool SaveShotShell::SaveAs(const char* path) {
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!settings || !path || !*path)
        return false;
    // Copied into a string before the next line replaces the name, so that it can be put back at
    // the end.
    const std::string previous = settings->SaveFile(nullptr);
    settings->SaveFile(path);
    const bool plain = settings->IsSeasonGame() || settings->IsCareerGameType();
    const PLAYGOLFTYPE type = settings->GameType();
    const USERMODE mode = settings->UserMode();
    if (plain) {
        // User mode 6 becomes a practice game and any other mode a local one. The test uses the
        // mode read above, before it is overwritten.
        settings->GameType(mode == static_cast<USERMODE>(6) ? PlayGolf_Practice : PlayGolf_Local);
        settings->UserMode(static_cast<USERMODE>(1));
    }
    const bool saved = settings->SaveToFile(nullptr, true);
    if (plain) {
        settings->GameType(type);
        settings->UserMode(mode);
    }
    // The result is held in a local so that a failed write passes through the same restoring steps
    // as a good one.
    settings->SaveFile(previous.c_str());
    return saved;
}
