#include "records/SaveShotShell.h"

#include <string>

#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"

SaveShotShell::SaveShotShell(CShell* owner) {
    (void)owner; // the root; the screen's controls come with the record book's save pages
}

bool SaveShotShell::SaveAs(const char* path) {
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!settings || !path || !*path)
        return false;
    const std::string previous = settings->SaveFile(nullptr);
    settings->SaveFile(path);
    const bool plain = settings->IsSeasonGame() || settings->IsCareerGameType();
    const PLAYGOLFTYPE type = settings->GameType();
    const USERMODE mode = settings->UserMode();
    if (plain) {
        settings->GameType(mode == static_cast<USERMODE>(6) ? PlayGolf_Practice : PlayGolf_Local);
        settings->UserMode(static_cast<USERMODE>(1));
    }
    const bool saved = settings->SaveToFile(nullptr, true);
    if (plain) {
        settings->GameType(type);
        settings->UserMode(mode);
    }
    settings->SaveFile(previous.c_str());
    return saved;
}
