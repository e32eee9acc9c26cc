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
#include "platform/Registry.h"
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

// The online pages' component is installed with the program: its version, as the online
// screen checks it. Only written when missing or different.
void RecordPageComponent() {
    std::string keyName, valueName;
    GetString(PageComponentKeyText, keyName);
    GetString(PageComponentValueText, valueName);
    CreateRegEntry component(HKEY_LOCAL_MACHINE, (std::string(PageComponentKeyRoot) + keyName).c_str());
    char held[16] = {};
    const DWORD size = component.GetValue(valueName.c_str(), held, sizeof held - 1);
    if (size > 0 && std::strcmp(held, PageComponentVersion) == 0)
        return;
    if (!component.SetValue(valueName.c_str(), PageComponentVersion, static_cast<DWORD>(std::strlen(PageComponentVersion) + 1),
                            REG_SZ))
        TypedDebugStrings::GetInstance()->Log(0, "SetUpUserData: could not record the online pages' component\n");
}

// The default files copied into the user data folder, the career files of the golfers among
// them made and their custom courses registered; false when the copy failed.
bool CopyDefaultFiles(const std::string& folder) {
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
    return true;
}

} // namespace

bool SetUpUserData() {
    char buffer[MAX_PATH] = {};
    const std::string folder = GetUserDataPath(buffer);
    const std::string marker = folder + "\\" + UserDataReadyFile;
    if (GetFileAttributes(marker.c_str()) != INVALID_FILE_ATTRIBUTES) {
        // A folder set up by an older start that ended before its registry was written lacks
        // the component's version; it is mended here.
        RecordPageComponent();
        return true;
    }

    platform::EnsureUserDataFolder();
    // The files and the registry are written first without a sync each (a first start copies
    // over a hundred files, and a sync apiece held the first frame back by over a second), then
    // synced once, then marked. A start killed on the way leaves no marker, and the next start
    // runs the set-up again, keeping every file already copied (each whole: each is renamed
    // into place).
    {
        platform::CBatchedSync batch;
        if (!CopyDefaultFiles(folder))
            return false;
        RecordPageComponent();
        SetCurrentProfile(FeaturedGolferName);
        // The marker ends the set-up for good, so what the set-up registered must be written
        // before it: a start killed before the frame's registry write would otherwise never
        // record it.
        if (RegFlushKey(HKEY_LOCAL_MACHINE) != ERROR_SUCCESS || RegFlushKey(HKEY_CURRENT_USER) != ERROR_SUCCESS) {
            TypedDebugStrings::GetInstance()->Log(0, "SetUpUserData: the registry could not be written\n");
            return true;
        }
        if (!batch.Sync(platform::UserDataFolder())) {
            TypedDebugStrings::GetInstance()->Log(0, "SetUpUserData: what the set-up wrote could not be synced\n");
            return true;
        }
    }
    if (!platform::WriteFileAtomic(marker, "Default Files copied\n"))
        TypedDebugStrings::GetInstance()->Log(0, "SetUpUserData: could not mark %s\n", marker.c_str());
    return true;
}
