/*
 * Builds the current profile's save path, makes chains of folders and keeps the pointer to the
 * running HUD.
 */
#include "shell/SaveFolder.h"

#include <cstdio>

#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/WinTypes.h"

char* GetSaveFolderPath(char* buffer) {
    if (!buffer)
        return buffer;
    char dataPath[MAX_PATH] = {};
    GetUserDataPath(dataPath);
    char profile[33] = {};
    GetCurrentProfile(profile, sizeof profile);
    const int length =
        std::snprintf(buffer, MAX_PATH, "%s\\%s\\%s\\%s", dataPath, "Career\\Players", profile, "Save");
    // A cut path would name another folder: none at all instead.
    if (length < 0 || length >= static_cast<int>(MAX_PATH))
        buffer[0] = '\0';
    return buffer;
}

bool MakeFolderPath(const std::string& folder) {
    if (folder.empty())
        return false;
    // The search starts at 1, so a leading backslash yields no empty prefix: "C:\a\b" tries "C:",
    // then "C:\a", and the whole path after the loop. CreateDirectory fails on folders that exist,
    // so its results are ignored and the attributes decide.
    for (std::size_t at = folder.find('\\', 1); at != std::string::npos; at = folder.find('\\', at + 1))
        CreateDirectory(folder.substr(0, at).c_str(), nullptr);
    CreateDirectory(folder.c_str(), nullptr);
    const DWORD attributes = GetFileAttributes(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The running HUD lives beside the save folder: both serve the save screens.
#include "shell/HudAccess.h"

namespace {
CHudAccess* g_RunningHud = nullptr;
}

CHudAccess* GetRunningHud() { return g_RunningHud; }
void SetRunningHud(CHudAccess* hud) { g_RunningHud = hud; }
// Clears the pointer only while it still names this HUD, so a late call for an old one leaves its
// successor registered.
void ForgetRunningHud(CHudAccess* hud) {
    if (g_RunningHud == hud)
        g_RunningHud = nullptr;
}
