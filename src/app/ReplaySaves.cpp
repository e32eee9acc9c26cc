/*
 * Saves the replay of the running round without showing a screen, either under a fixed name or
 * under one stamped with the local time. Both entry points build a full path and pass it to
 * SaveReplayTo, which reports any failure itself; they return null because there is no screen to
 * show.
 */
#include "app/ReplaySaves.h"

#include <cstdio>
#include <ctime>

#include "app/AppShell.h"
#include "app/ScreenFactory.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/ErrorCommand.h"
#include "interfaces/GameSettings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "shell/SaveFolder.h"
#include "shell/SaveTarget.h"

namespace {

constexpr DWORD Text_AutomaticReplay = 26539;
constexpr int MaxNameSuffix = 99;

// Saves the running round's replay through the save-replay screen, built only to save. A
// failure is logged and shown with the engine's save error.
bool SaveReplayTo(CAppShell& root, const std::string& folder, const std::string& path) {
    bool saved = false;
    if (!folder.empty() && MakeFolderPath(folder)) {
        CShell* screen = GetScreenFactory().MakeScreen(root, Screen_SaveShot, CScreenArgs(), SaveScreenVariant_SaveOnly);
        // The cast gives null both for a missing screen and for one that cannot save, and either
        // counts as not saved. The screen is never handed on, so it is deleted here.
        if (auto* target = dynamic_cast<CSaveTarget*>(screen))
            saved = target->SaveAs(path.c_str());
        delete screen;
    }
    if (!saved) {
        TypedDebugStrings::GetInstance()->Log(0, "CAppShell: the replay \"%s\" was not saved\n", path.c_str());
        CErrorCommand().SaveError(path.c_str());
    }
    return saved;
}

std::string SaveFolder() {
    char folder[MAX_PATH] = {};
    GetSaveFolderPath(folder);
    return folder;
}

} // namespace

std::string ReplayTimeStamp(int year, int month, int day, int hour, int minute, int second, bool english) {
    // tm counts years from 1900 and months from 0. 14:07:09 becomes 02_07_09 with the AM/PM mark
    // on an English install, else 14_07_09. Underscores stand in for colons, which Windows does
    // not allow in file names.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    char stamp[128] = {};
    const std::size_t length = std::strftime(stamp, sizeof stamp, english ? "%Y-%m-%d %I_%M_%S%p" : "%Y-%m-%d %H_%M_%S", &tm);
    return std::string(stamp, length);
}

CShell* SaveQuickReplay(CAppShell& root, int nameTextId) {
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    // A practice game has no round to replay.
    if (!settings || settings->IsPracticeTypeGame())
        return nullptr;
    // The path is the same on each call for a given text id, and no free name is looked for,
    // unlike in SaveAutomaticReplay.
    const std::string folder = SaveFolder();
    SaveReplayTo(root, folder, folder + "\\" + TextOfId(static_cast<DWORD>(nameTextId)) + ".rpl");
    return nullptr;
}

CShell* SaveAutomaticReplay(CAppShell& root) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const std::string stamp =
        ReplayTimeStamp(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, IsEnglishInstall());
    const std::string folder = SaveFolder();
    const std::string base = folder + "\\" + TextOfId(Text_AutomaticReplay) + " " + stamp;
    // Another automatic replay of the same second keeps its file: this one takes a suffix.
    std::string path = base + ".rpl";
    // Each pass tests the name made by the pass before, so the first repeat is named "(2)" and the
    // next "(3)".
    for (int suffix = 2; suffix <= MaxNameSuffix && PathFileExists(path.c_str()); ++suffix)
        path = base + " (" + std::to_string(suffix) + ").rpl";
    SaveReplayTo(root, folder, path);
    return nullptr;
}
