#include "app/UserData.h"

#include <cstring>
#include <string>
#include <vector>

#include "interfaces/CompositeCourseSettings.h"
#include "interfaces/DebugStrings.h"
#include "interfaces/GolfCommand.h"
#include "interfaces/Language.h"
#include "interfaces/PlayerReference.h"
#include "interfaces/RegEntry.h"
#include "interfaces/TBFile.h"
#include "interfaces/UtilFunctions.h"
#include "platform/Files.h"
#include "platform/Strings.h"

namespace {

// Golfers with a longer name stem get no career files.
constexpr std::size_t MaxGolferStem = 32;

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

    // Golfers: the engine prepares the career files of each golfer that came with the defaults.
    for (const std::string& name : ListFiles(folder + "\\Career\\Players\\*.plr")) {
        const std::string stem = StemBefore(name, ".plr");
        if (stem.size() <= MaxGolferStem)
            PlayerReference::CopyCareerFiles(stem.c_str());
    }

    // Custom courses: each settings file that reads is registered under the courses key by its
    // stem, with the course's name; one that does not read is passed over.
    CSystemCommand system;
    for (const std::string& name : ListFiles(folder + "\\Courses\\*.zcc")) {
        const std::string path = folder + "\\Courses\\" + name;
        CompositeCourseSettings course;
        {
            TBFile file(path.c_str(), "rb");
            if (!file.IsOpen() || !course.Serialize(file, true)) {
                TypedDebugStrings::GetInstance()->Log(0, "SetUpUserData: passed over %s\n", path.c_str());
                continue;
            }
        }
        const std::string stem = StemBefore(name, ".zcc");
        const std::string key = std::string(VERDANIX_REGISTRY_ROOT) + "\\Courses\\" + stem;
        system.CreateCustomCourseRegEntry(key.c_str(), course.GetName(), path.c_str());
    }

    // The online pages' component is installed with the program: its version, as the online
    // screen checks it.
    std::string keyName, valueName;
    GetString(PageComponentKeyText, keyName);
    GetString(PageComponentValueText, valueName);
    CreateRegEntry component(HKEY_LOCAL_MACHINE, (std::string(PageComponentKeyRoot) + keyName).c_str());
    if (!component.SetValue(valueName.c_str(), PageComponentVersion, static_cast<DWORD>(std::strlen(PageComponentVersion) + 1),
                            REG_SZ))
        TypedDebugStrings::GetInstance()->Log(0, "SetUpUserData: could not record the online pages' component\n");

    SetCurrentProfile(FeaturedGolferName);
    if (!platform::WriteFileAtomic(marker, "Default Files copied\n"))
        TypedDebugStrings::GetInstance()->Log(0, "SetUpUserData: could not mark %s\n", marker.c_str());
    return true;
}
