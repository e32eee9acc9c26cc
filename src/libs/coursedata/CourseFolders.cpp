/*
 * Passes the folder lookups on to the platform layer and judges relative paths by their text
 * alone, without touching the disk.
 */
#include "libs/coursedata/CourseFolders.h"

#include "platform/Files.h"

namespace coursedata {

// The platform layer owns where the folders are; the course library only asks.
std::string InstallFolder() { return platform::InstallFolder(); }

std::string UserDataFolder() { return platform::UserDataFolder(); }

bool IsPlainRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        // Only a whole component counts: "a/../b" is refused, "a..b" passes.
        if (part == "..")
            return false;
        // After the last component this goes past path.size() and ends the loop.
        start = end + 1;
    }
    return true;
}

} // namespace coursedata
