/*
 * Gives the fuzz entries one temporary folder per process for their input files and one kernel
 * object that their runs share. The folder is made on first use and removed at normal exit.
 * Writing an input also points VERDANIX_HOME below that folder before the path is handed back.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "entries/Readers.h"
#include "interfaces/GolfKernel.h"

namespace fuzz {

namespace {

std::string& ScratchPath() {
    static std::string path;
    return path;
}

void RemoveScratch() {
    std::error_code ec;
    if (!ScratchPath().empty())
        std::filesystem::remove_all(ScratchPath(), ec);
}

} // namespace

std::string ScratchFolder() {
    std::string& path = ScratchPath();
    if (path.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vx-fuzz-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so the path is kept only once it has
        // succeeded.
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort(); // nowhere to put the inputs: nothing can run
        path = pattern;
        // Registered after the static path was constructed, so the handler runs before that string
        // is destroyed.
        std::atexit(RemoveScratch);
    }
    return path;
}

std::string UseScratchHome() {
    std::string home = ScratchFolder() + "/home";
    std::error_code ec;
    std::filesystem::create_directories(home, ec);
    ::setenv("VERDANIX_HOME", home.c_str(), 1);
    return home;
}

std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::filesystem::path path = std::filesystem::path(UseScratchHome()) / name;
    std::error_code ec;
    // The name may hold subfolders, which the stream would not create.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

std::string ReadBack(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

CGolfKernel& FuzzKernel() {
    static CGolfKernel* kernel = new CGolfKernel();
    return *kernel;
}

} // namespace fuzz
