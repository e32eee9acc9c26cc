#include "app/UserData.h"

#include <string>
#include <vector>

#include "interfaces/DebugStrings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/RegEntry.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/Strings.h"

namespace {

// The names of the files matching a pattern; empty when none.
std::vector<std::string> ListFiles(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE || !find)
        return names;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.emplace_back(data.cFileName);
    } while (FindNextFile(find, &data));
    FindClose(find);
    return names;
}

// The name cut at the first occurrence of the extension (matched without case).
std::string StemBefore(const std::string& name, const std::string& extension) {
    for (std::size_t i = 0; i + extension.size() <= name.size(); ++i)
        if (CompareNoCase(name.substr(i, extension.size()), extension) == 0)
            return name.substr(0, i);
    return name;
}

} // namespace

bool SetUpUserData() {
    char buffer[MAX_PATH] = {};
    const std::string folder = GetUserDataPath(buffer);
    const std::string marker = folder + "\\" + UserDataReadyFile;
    if (GetFileAttributes(marker.c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;

    platform::EnsureUserDataFolder();
    char install[MAX_PATH] = {};
    const std::string source = std::string(GetInstallDir(install)) + "Default Files";
    if (!CopyDirectory(source.c_str(), folder.c_str(), "*.*", true)) {
        TypedDebugStrings::GetInstance()->Log(0, "SetUpUserData: could not copy %s\n", source.c_str());
        return false;
    }

    // Golfers: for each "*.plr" under "Career\Players" whose name stem (the name cut at the first
    // ".plr") has at most 32 characters, the engine prepares the career files
    // (PlayerReference::CopyCareerFiles with the stem) here once the player family has that call.

    // Custom courses: each settings file is registered under the courses key by its stem.
    // Its course name is read from the file once the course family reads composite course
    // settings; until then the entry carries the file only.
    CSystemCommand system;
    for (const std::string& name : ListFiles(folder + "\\Courses\\*.zcc")) {
        const std::string stem = StemBefore(name, ".zcc");
        const std::string key = std::string(VERDANIX_REGISTRY_ROOT) + "\\Courses\\" + stem;
        const std::string path = folder + "\\Courses\\" + name;
        system.CreateCustomCourseRegEntry(key.c_str(), "", path.c_str());
    }

    SetCurrentProfile(FeaturedGolferName);
    if (!platform::WriteFileAtomic(marker, "Default Files copied\n"))
        TypedDebugStrings::GetInstance()->Log(0, "SetUpUserData: could not mark %s\n", marker.c_str());
    return true;
}
