#include "libs/coursedata/CourseFolders.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace coursedata {

namespace {
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
} // namespace

std::string InstallFolder() {
    std::string dir = Env("VERDANIX_INSTALL_DIR");
    if (!dir.empty())
        return dir;
    char exe[PATH_MAX + 1] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, PATH_MAX);
    if (n <= 0)
        return "install";
    return (std::filesystem::path(std::string(exe, static_cast<std::size_t>(n))).parent_path() / "install").string();
}

std::string UserDataFolder() {
    std::string dir = Env("VERDANIX_HOME");
    if (!dir.empty())
        return dir;
    dir = Env("XDG_DATA_HOME");
    if (!dir.empty())
        return dir + "/verdanix";
    return Env("HOME") + "/.local/share/verdanix";
}

bool IsPlainRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace coursedata
