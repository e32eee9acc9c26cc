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
    std::snprintf(buffer, MAX_PATH, "%s\\%s\\%s\\%s", dataPath, "Career\\Players", profile, "Save");
    return buffer;
}
