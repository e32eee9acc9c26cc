#include "shell/SaveFolder.h"

#include <cstdio>

#include "interfaces/UtilFunctions.h"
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
