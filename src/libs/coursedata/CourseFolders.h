#pragma once
// Folders the course-data library reads from: the install folder and the user data folder,
// found the same way as the rest of the program finds them (environment first).
#include <string>

namespace coursedata {

// Native path of the install folder: VERDANIX_INSTALL_DIR, else "install" beside the program.
std::string InstallFolder();
// Native path of the user data folder: VERDANIX_HOME, else $XDG_DATA_HOME/verdanix, else
// ~/.local/share/verdanix.
std::string UserDataFolder();
// True for a path that names something inside a course folder: relative, without ".."
// components or a drive.
bool IsPlainRelativePath(const std::string& path);

} // namespace coursedata
